// The "Wheel Options Step": the standard rims of the customer defaults and
// the value limit of the rim diameter and the wheel centreline shift.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/curvecheck.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {

// The non-empty pieces of `text` between any of `separators`, each without
// its trailing white space.
std::vector<std::string> wheelSplit(const std::string& text, const char* separators) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\n' ||
                              piece.back() == '\r'))
      piece.pop_back();
    if (!piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  return pieces;
}

}  // namespace

bool ZR_EVTWIZ_read_rim_sizes(bool inch, std::vector<double>* sizes) {
  sizes->clear();
  std::string text;
  if (!ZR_EVTWIZ_read_default_text(inch ? "ZR_TE_STANDARD_SIZES_EU" : "ZR_TE_STANDARD_SIZES_MU", &text)) return false;
  for (const std::string& piece : wheelSplit(text, ", \t")) sizes->push_back(std::strtod(piece.c_str(), nullptr));
  return true;
}

bool ZR_EVTWIZ_read_rim_list(bool inch, std::vector<std::string>* entries, std::vector<double>* sizes,
                             bool* fewerSizes) {
  entries->clear();
  sizes->clear();
  *fewerSizes = false;
  std::string names;
  std::vector<double> allSizes;
  const bool read =
      ZR_EVTWIZ_read_default_text("ZR_TE_STANDARD_NAMES", &names) && ZR_EVTWIZ_read_rim_sizes(inch, &allSizes);
  if (read) {
    const std::vector<std::string> allNames = wheelSplit(names, ",");
    *fewerSizes = allSizes.size() < allNames.size();
    for (std::size_t i = 0; i < allNames.size() && i < allSizes.size(); ++i) {
      entries->push_back(allNames[i]);
      sizes->push_back(allSizes[i]);
    }
  }
  entries->push_back("Custom");
  return read;
}

double ZR_EVTWIZ_wheel_limit(bool inch) { return inch ? 25.0 : 25.0 * 25.4; }

bool ZR_EVTWIZ_wheel_value_ok(double value, bool inch) {
  return value >= 0.0 && value <= ZR_EVTWIZ_wheel_limit(inch);
}

std::string ZR_EVTWIZ_wheel_range_message(bool inch) {
  char text[64];
  std::snprintf(text, sizeof text, "Enter a value between 0.0 and %.1f %s.", ZR_EVTWIZ_wheel_limit(inch),
                inch ? "inch" : "mm");
  return text;
}

void ZR_EVTWIZ_show_wheel_illustration() {
  MT_item_s items[7];
  int result = 0;
  tessun::setBitmap(items[0], "wheel_options_revisedXY.bmp");
  tessun::setBitmap(items[1], "dim_d_uppercase.bmp");
  tessun::setLabel(items[2], "- Rim Diameter.");
  tessun::setBitmap(items[3], "delta_12x12.bmp");
  tessun::setLabel(items[4],
                   "- Wheel Centerline Shift.\n  Wheel Centerline Shift\n  is a shift in the distance\n  between the "
                   "mounting\n  face on the hub and\n  the wheel centerline.");
  tessun::setLabel(items[5], "Tire Profile Sketch must be\n drawn in x-y plane.");
  items[6].kind = MT_CLOSE;
  items[6].bound = &result;
  mtExtendedDialog("Display illustration for vehicle parameters", "Illustration", items, 7);
}

// ---- the step's dialog --------------------------------------------------------

namespace Corvane {

namespace {

constexpr int kWheelItemCount = 6;
constexpr int kWheelRimItem = 1;
constexpr int kWheelDiameterItem = 2;
constexpr int kWheelMirrorItem = 3;
constexpr int kWheelShiftItem = 4;
constexpr int kWheelIllustrationItem = 5;

// Set when the illustration is shown; the dialog that opens next restores
// the stored values and clears it.
bool wheelBackFromIllustration = false;

bool wheelInchPart() { return PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH; }

MT_item_s* wheelItem(MT_dialog_p dialog, int item) { return mtAskItem(dialog, item); }

ZR_EVTWIZ_obj_group* wheelGroup(ZR_EVTWIZ_wheel_step* step) {
  return dynamic_cast<ZR_EVTWIZ_obj_group*>(step->askGroup());
}

void wheelError(const char* title, const char* line) {
  const char* lines[] = {line};
  mtErrorDialog(title, lines, 1);
}

// Whether a curve of the group's profile begins on the YC axis of its
// sketch. A check the host cannot make is raised: taking it for "not on
// the axis" would write an envelope that is not mirrored.
bool wheelProfileOnAxis(ZR_EVTWIZ_wheel_step* step) {
  ZR_EVTWIZ_obj_group* group = wheelGroup(step);
  int count = 0;
  tag_t* curves = nullptr;
  if (group) group->askProfileCurves(&count, &curves);
  const tessun::HostArray<tag_t> held(count > 0 ? curves : nullptr);
  bool onAxis = false;
  for (int i = 0; i < count && !onAxis; ++i) {
    const int rc = ZR_EVT_check_curve_begin_Y_axis(curves[i]);
    if (rc == 0) onAxis = true;
    else if (rc != 1) ERROR_raise(rc);
  }
  return onAxis;
}

void wheelUpdateNext(MT_dialog_p dialog, ZR_EVTWIZ_wheel_step* step) {
  const bool inch = wheelInchPart();
  bool next = ZR_EVTWIZ_wheel_value_ok(wheelItem(dialog, kWheelDiameterItem)->dvalue, inch) &&
              ZR_EVTWIZ_wheel_value_ok(wheelItem(dialog, kWheelShiftItem)->dvalue, inch);
  if (next && wheelItem(dialog, kWheelMirrorItem)->ivalue) next = wheelProfileOnAxis(step);
  WIZ_change_next_sensitivity(dialog, next);
}

bool wheelIsCustom(const MT_item_s* rim) {
  if (rim->ivalue < 0 || rim->ivalue >= static_cast<int>(rim->choices.size())) return false;
  std::string text = rim->choices[rim->ivalue];
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "custom";
}

void wheelCheckRange(MT_dialog_p dialog, int item, const char* title) {
  const bool inch = wheelInchPart();
  if (!ZR_EVTWIZ_wheel_value_ok(wheelItem(dialog, item)->dvalue, inch))
    MT_input_validation_message(title, ZR_EVTWIZ_wheel_range_message(inch).c_str());
}

void wheelRimChosen(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_wheel_step*>(client);
  MT_item_s* rim = wheelItem(dialog, kWheelRimItem);
  std::vector<double> sizes;
  if (!ZR_EVTWIZ_read_rim_sizes(wheelInchPart(), &sizes)) {
    wheelError("Standard Sizes", "Error in reading default values for standard sizes from default file.");
  } else if (rim->ivalue >= 0 && rim->ivalue + 1 < static_cast<int>(rim->choices.size()) &&
             rim->ivalue < static_cast<int>(sizes.size())) {
    wheelItem(dialog, kWheelDiameterItem)->dvalue = sizes[rim->ivalue];
  }
  mtChangeItemSensitivity(dialog, kWheelDiameterItem, wheelIsCustom(rim));
  wheelUpdateNext(dialog, step);
}

void wheelDiameterChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_wheel_step*>(client);
  step->setRimDiameter(wheelItem(dialog, kWheelDiameterItem)->dvalue);
  wheelCheckRange(dialog, kWheelDiameterItem, "Rim Diameter");
  wheelUpdateNext(dialog, step);
}

void wheelShiftChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_wheel_step*>(client);
  if (!wheelBackFromIllustration) {
    if (ZR_EVTWIZ_obj_group* group = wheelGroup(step))
      group->setWheelOffset(wheelItem(dialog, kWheelShiftItem)->dvalue);
    wheelCheckRange(dialog, kWheelShiftItem, "Wheel Centerline Shift");
  }
  wheelUpdateNext(dialog, step);
}

void wheelMirrorChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_wheel_step*>(client);
  const bool on = wheelItem(dialog, kWheelMirrorItem)->ivalue != 0;
  step->setRimMirror(on);
  if (on && !wheelProfileOnAxis(step)) wheelError("Profile Y Axis", "Profile must begin on YC axis of sketch.");
  wheelUpdateNext(dialog, step);
}

void wheelOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_wheel_step*>(client);
  const bool inch = wheelInchPart();
  std::vector<std::string> entries;
  std::vector<double> sizes;
  bool fewer = false;
  if (ZR_EVTWIZ_read_rim_list(inch, &entries, &sizes, &fewer) && fewer)
    wheelError("Standard Sizes", "There should be more standard sizes than the standard names in default file.");
  MT_item_s* rim = wheelItem(dialog, kWheelRimItem);
  rim->choices = entries;
  const double shift =
      ZR_EVTWIZ_default_real(inch ? "ZR_TE_WHEEL_CENTERLINE_SHIFT_EU" : "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", 0.0);
  ZR_EVTWIZ_obj_group* group = wheelGroup(step);
  if (step->askStatus() || wheelBackFromIllustration) {
    tessun::selectChoice(*rim, step->askRimOption());
    wheelItem(dialog, kWheelDiameterItem)->dvalue = step->askRimDiameter();
    wheelItem(dialog, kWheelMirrorItem)->ivalue = step->askRimMirror() ? 1 : 0;
    wheelItem(dialog, kWheelShiftItem)->dvalue = group ? group->askWheelOffset() : 0.0;
    wheelBackFromIllustration = false;
  } else {
    tessun::selectChoice(*rim, static_cast<int>(entries.size()) - 1);
    std::vector<double> allSizes;
    const bool haveSizes = ZR_EVTWIZ_read_rim_sizes(inch, &allSizes) && !allSizes.empty();
    wheelItem(dialog, kWheelDiameterItem)->dvalue = haveSizes ? allSizes.back() : inch ? 15.0 : 381.0;
    wheelItem(dialog, kWheelShiftItem)->dvalue = shift;
  }
  mtChangeItemSensitivity(dialog, kWheelDiameterItem, wheelIsCustom(rim));
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  wheelItem(dialog, kWheelMirrorItem)->ivalue = wheelProfileOnAxis(step) ? 1 : 0;
  wheelUpdateNext(dialog, step);
  mtPromptArea("Specify the Rim Diameter");
}

void wheelClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_wheel_step*>(client);
  MT_dialog_p dialog = data->dialog;
  step->setRimOption(wheelItem(dialog, kWheelRimItem)->ivalue);
  step->setRimDiameter(wheelItem(dialog, kWheelDiameterItem)->dvalue);
  step->setRimMirror(wheelItem(dialog, kWheelMirrorItem)->ivalue != 0);
  if (ZR_EVTWIZ_obj_group* group = wheelGroup(step))
    group->setWheelOffset(wheelItem(dialog, kWheelShiftItem)->dvalue);
  step->setStatus(true);
}

}  // namespace

}  // namespace Corvane

bool ZR_EVTWIZ_wheel_values_hold(Corvane::ZR_EVTWIZ_wheel_step* step, bool rim) {
  using namespace Corvane;
  const bool inch = wheelInchPart();
  ZR_EVTWIZ_obj_group* group = wheelGroup(step);
  const struct {
    bool checked;
    double value;
    const char* title;
  } values[] = {{rim, step->askRimDiameter(), "Rim Diameter"},
                {true, group ? group->askWheelOffset() : 0.0, "Wheel Centerline Shift"}};
  for (const auto& v : values) {
    if (!v.checked || ZR_EVTWIZ_wheel_value_ok(v.value, inch)) continue;
    MT_input_validation_message(v.title, ZR_EVTWIZ_wheel_range_message(inch).c_str());
    return false;
  }
  return true;
}

namespace Corvane {

int ZR_EVTWIZ_wheel_step::uiMain() {
  MT_item_s items[kWheelItemCount];
  tessun::setLabel(items[0], ("Rim Diameter:" + std::string(70, ' ')).c_str());
  tessun::setChoice(items[kWheelRimItem], MT_OPTION_MENU, "", {"custom"}, 0);
  items[kWheelRimItem].valueChanged = wheelRimChosen;
  items[kWheelRimItem].valueClient = this;
  tessun::setRealField(items[kWheelDiameterItem], "", 430.0);
  items[kWheelDiameterItem].valueChanged = wheelDiameterChanged;
  items[kWheelDiameterItem].valueClient = this;
  tessun::setToggle(items[kWheelMirrorItem], "Mirror Profile about Centerline (Y)", true);
  items[kWheelMirrorItem].valueChanged = wheelMirrorChanged;
  items[kWheelMirrorItem].valueClient = this;
  tessun::setRealField(items[kWheelShiftItem], "Wheel Centerline Shift:", 20.0);
  items[kWheelShiftItem].valueChanged = wheelShiftChanged;
  items[kWheelShiftItem].valueClient = this;
  tessun::setButton(items[kWheelIllustrationItem], "Illustration >>");
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kWheelItemCount, wheelOpened, wheelClosed, this);
  if (result == kWheelIllustrationItem) {
    wheelBackFromIllustration = true;
    ZR_EVTWIZ_show_wheel_illustration();
  }
  return result;
}

}  // namespace Corvane
