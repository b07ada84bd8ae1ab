// The test wizard's step: its items by kind, the dialog handlers that move
// values between the items and the step's attributes, the length check, and
// the class's registration.
#include "testwiz/testwiz_value_step.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "host/ui.h"

namespace Corvane {

ZR_DEFINE_CLASS(TESTWIZ_value_step, ZR_WIZ_design_step, 0x31, "Corvane::ZR_WIZ_design_step", "Corvane::TESTWIZ")

namespace {

const tessun::ClassRegistrar<TESTWIZ_value_step> registrar;

// Which stored value an item shows.
enum Field { kNoField, kLengthField, kMirrorField, kSideField };

struct ItemSpec {
  int stepKind;
  int itemKind;
  const char* label;
  Field field;
};

const char* const kSides[] = {"Left", "Right"};

// The items each kind of step shows after its introduction lines.
const ItemSpec kItems[] = {
    {TESTWIZ_value_step::kWelcome, MT_LABEL, "Press Next to enter the values.", kNoField},
    {TESTWIZ_value_step::kLength, MT_REAL, "Length", kLengthField},
    {TESTWIZ_value_step::kOptions, MT_TOGGLE, "Mirror", kMirrorField},
    {TESTWIZ_value_step::kOptions, MT_OPTION_MENU, "Side", kSideField},
};

Field fieldOf(const MT_item_s& item) {
  for (const ItemSpec& spec : kItems)
    if (spec.itemKind == item.kind && item.label == spec.label) return spec.field;
  return kNoField;
}

bool parseLength(const std::string& text, double* value) {
  const char* start = text.c_str();
  char* end = nullptr;
  *value = std::strtod(start, &end);
  return end != start && *end == '\0';
}

// Opening: the items show the stored values; the dialog is the app's current one.
void fillItems(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<TESTWIZ_value_step*>(client);
  for (int i = 0; i < dialog->count; ++i) {
    MT_item_s& item = dialog->items[i];
    switch (fieldOf(item)) {
      case kLengthField: {
        double value = 0.0;
        parseLength(step->askLength(), &value);
        item.dvalue = value;
        item.text = step->askLength();
        break;
      }
      case kMirrorField: item.ivalue = step->askMirror() ? 1 : 0; break;
      case kSideField: item.ivalue = step->askSide(); break;
      case kNoField: break;
    }
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
}

// Closing: the values go back to the step, which counts as visited.
void storeItems(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<TESTWIZ_value_step*>(client);
  MT_dialog_p dialog = data->dialog;
  for (int i = 0; i < dialog->count; ++i) {
    const MT_item_s& item = dialog->items[i];
    switch (fieldOf(item)) {
      case kLengthField: step->setLength(item.dvalue); break;
      case kMirrorField: step->setMirror(item.ivalue != 0); break;
      case kSideField: step->setSide(item.ivalue); break;
      case kNoField: break;
    }
  }
  step->setStatus(true);
  step->check(false);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(nullptr);
}

}  // namespace

TESTWIZ_value_step* TESTWIZ_value_stepFactory::object(WIZARD_app* app, WIZARD_step_group* group, const char* label,
                                                      int kind, const char** intro, int introCount) {
  auto* step =
      static_cast<TESTWIZ_value_step*>(OM::ObjectFactory::CreateObject(TESTWIZ_value_stepClassId, 1, nullptr));
  step->init_object(app, label, "", 0, 0, false, 0, intro, introCount);
  step->setKind(kind);
  step->setLength("100");
  step->setMirror(false);
  step->setSide(TESTWIZ_value_step::kLeft);
  group->addStep(step);
  return step;
}

int TESTWIZ_value_step::uiMain() {
  int introCount = 0;
  askIntro(nullptr, &introCount);
  // drawIntroArea shows at most two lines.
  int first = introCount < 2 ? introCount : 2;
  std::vector<const ItemSpec*> specs;
  for (const ItemSpec& spec : kItems)
    if (spec.stepKind == askKind()) specs.push_back(&spec);
  std::vector<MT_item_s> items(first + specs.size());
  drawIntroArea(items.data(), 0);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    MT_item_s& item = items[first + i];
    item.kind = specs[i]->itemKind;
    item.label = specs[i]->label;
    if (specs[i]->field == kSideField) item.choices.assign(std::begin(kSides), std::end(kSides));
  }
  WIZ_add_post_constructor(this, fillItems, this);
  WIZ_add_destructor(this, storeItems, this);
  // Every step offers Finish, so that a run can end from any step and the
  // finish check has something to find.
  WIZ_step_enable_finish_button(askDialogDefinition());
  return WIZ_dialog(this, items.data(), static_cast<int>(items.size()));
}

void TESTWIZ_value_step::apply() { check(true); }

bool TESTWIZ_value_step::check(bool report) {
  bool ok = true;
  if (askKind() == kLength) {
    double value = 0.0;
    ok = parseLength(askLength(), &value) && value > 0.0;
    if (!ok && report) {
      const char* lines[] = {"Length must be greater than 0."};
      mtWarningDialog("Input Validation", lines, 1);
    }
  }
  setResult(ok);
  return ok;
}

std::string TESTWIZ_value_step::askLength() { return OM_ask_string(this, LengthAttId); }
void TESTWIZ_value_step::setLength(const char* text) { OM_set_string(this, LengthAttId, text); }
void TESTWIZ_value_step::setLength(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  setLength(text);
}

}  // namespace Corvane
