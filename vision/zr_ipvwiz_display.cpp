// The instrument panel visibility wizard's display and output options: for
// each of the four outputs of the analysis whether it is saved, its layer
// and its colour. The outputs of the smart switches and levers are offered
// only when the analysis includes them; the check refuses a layer outside
// 1 to 256 of an output that is saved.
#include "foundation/zr_wiz_step_util.h"
#include "host/defaults.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

using namespace Corvane;

// Items: the intro line, a separator, then per output a row of five items
// (toggle, layer, "Color" text, colour, and a separator but after the last).
constexpr int kFirstRow = 2;
constexpr int kRowSize = 5;
constexpr int kDisplayItemCount = kFirstRow + ZR_IPVWIZ_OUTPUT_COUNT * kRowSize - 1;
enum { kToggle = 0, kLayer, kColorText, kColor, kRowSeparator };

struct Output {
  const char* label;       // the row's toggle
  const char* checkLabel;  // what the layer check names
  int colour;              // the colour of a first visit
};
const Output kOutputs[ZR_IPVWIZ_OUTPUT_COUNT] = {
    {"Instrument Panel Obstruction", "Layer of steering whell obstruction:", 1},
    {"Steering Wheel Vision Faces", "Layer of steering wheel vision face:", 2},
    {"Smart Switches/Levers Obstruction", "Layer of smart switch/level obstruction:", 4},
    {"Smart Switches/Levers Vision Faces", "Layer of smart switch/level vision face:", 3},
};

int itemOf(int output, int part) { return kFirstRow + output * kRowSize + part; }
int outputOf(int item) { return (item - kFirstRow) / kRowSize; }

ZR_IPVWIZ_app* displayAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_IPVWIZ_app*>(step->askApp()); }
ZR_IPVWIZ_display_group* displayGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_IPVWIZ_display_group*>(step->askGroup());
}
// The outputs of the smart switches and levers (2 and 3) belong to an
// analysis that includes them.
bool offered(int output, int analysis) { return output < 2 || analysis != ZR_IPVWIZ_ANALYSIS_WHEEL; }

// A row's layer, text and colour are available exactly while it is on.
void showRowSensitivity(MT_dialog_p dialog, int output) {
  const bool on = tessun::dialogItem(dialog, itemOf(output, kToggle)).ivalue != 0;
  for (int part : {kLayer, kColorText, kColor}) mtChangeItemSensitivity(dialog, itemOf(output, part), on);
}

void storeRow(MT_dialog_p dialog, ZR_WIZ_design_step* step, int output) {
  displayGroupOf(step)->setDisplayOptions(output, tessun::dialogItem(dialog, itemOf(output, kToggle)).ivalue != 0 ? 1 : 0,
                                   tessun::dialogItem(dialog, itemOf(output, kLayer)).ivalue,
                                   tessun::dialogItem(dialog, itemOf(output, kColor)).ivalue);
}

void storeRows(MT_dialog_p dialog, ZR_WIZ_design_step* step) {
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output) storeRow(dialog, step, output);
}

void ZR_IPVWIZ_display_toggled_cb(MT_dialog_p dialog, int item, void* client) {
  const int output = outputOf(item);
  storeRow(dialog, static_cast<ZR_WIZ_design_step*>(client), output);
  showRowSensitivity(dialog, output);
}

void ZR_IPVWIZ_display_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_IPVWIZ_display_group* group = displayGroupOf(step);
  const int analysis = displayAppOf(step)->askAnalysisOption();
  int stored = 0;
  group->askDisplayOptions(ZR_IPVWIZ_OUTPUT_COUNT - 1, &stored, nullptr, nullptr);
  // A step whose group holds no values yet starts from the work layer and
  // the outputs the analysis makes. A step its check refused (its status
  // false) shows again what the user left in it, to be corrected: the rows
  // are never put back to the first visit's, which a Finish would write.
  const bool firstVisit = stored < 0;
  const int workLayer = firstVisit ? base_Layer_AskWork() : 0;
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output) {
    int on = 0, layer = 0, colour = 0;
    if (firstVisit) {
      on = output == 0 || (output == 1 ? analysis != ZR_IPVWIZ_ANALYSIS_SWITCHES : analysis != ZR_IPVWIZ_ANALYSIS_WHEEL);
      layer = workLayer;
      colour = kOutputs[output].colour;
    } else {
      group->askDisplayOptions(output, &on, &layer, &colour);
    }
    if (!offered(output, analysis)) on = 0;
    tessun::dialogItem(dialog, itemOf(output, kToggle)).ivalue = on > 0 ? 1 : 0;
    tessun::dialogItem(dialog, itemOf(output, kLayer)).ivalue = layer;
    tessun::dialogItem(dialog, itemOf(output, kColor)).ivalue = colour;
    mtChangeItemSensitivity(dialog, itemOf(output, kToggle), offered(output, analysis));
    showRowSensitivity(dialog, output);
  }
  storeRows(dialog, step);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Set the display and output options");
  displayAppOf(step)->setCurrentDialogData(dialog);
}

void ZR_IPVWIZ_display_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  step->askGroup()->setReadyForApply(true);
  storeRows(data->dialog, step);
  step->askGroup()->setReadyForApply(true);
  step->setStatus(true);
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_display_step::uiMain() {
  MT_item_s items[kDisplayItemCount];
  drawIntroArea(items, 0);
  tessun::setSeparator(items[1]);
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output) {
    MT_item_s& toggle = items[itemOf(output, kToggle)];
    tessun::setToggle(toggle, kOutputs[output].label, false);
    toggle.valueChanged = ZR_IPVWIZ_display_toggled_cb;
    toggle.valueClient = this;
    // The layer answers to "Layer" and the colour to its heading "Color"
    // (then "Layer#2", "Color#2", ...) in the order of the outputs.
    tessun::setIntegerField(items[itemOf(output, kLayer)], "Layer", 0);
    tessun::setLabel(items[itemOf(output, kColorText)], "Color");
    tessun::setIntegerField(items[itemOf(output, kColor)], "", 0);
    if (output + 1 < ZR_IPVWIZ_OUTPUT_COUNT) tessun::setSeparator(items[itemOf(output, kRowSeparator)]);
  }
  return tessun::runStepDialog(this, items, kDisplayItemCount, ZR_IPVWIZ_display_construct_cb, ZR_IPVWIZ_display_destroy_cb,
                               this);
}

bool ZR_IPVWIZ_display_step::check_input() {
  auto* group = static_cast<ZR_IPVWIZ_display_group*>(askGroup());
  bool result = true;
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT && result; ++output) {
    int on = 0, layer = 0;
    group->askDisplayOptions(output, &on, &layer, nullptr);
    if (on != 1 || (layer >= 1 && layer <= 256)) continue;
    mtClearStatusArea();
    mtStatusArea("Invalid Layer");
    const char* lines[] = {kOutputs[output].checkLabel, "The value of layer entered is outside the allowed range.",
                           "The value of layer should be in range of 1 - 256, please\nmodify the entered value of layer"};
    mtErrorDialog("Invalid Layer", lines, 3);
    result = false;
  }
  setStatus(result);
  return result;
}

void ZR_IPVWIZ_display_group::apply() {
  auto* step = static_cast<ZR_IPVWIZ_display_step*>(getStepAtIndex(0));
  step->setStatus(true);
  step->setStatus(step->check_input());
}

// Available once the step before it is done: the smart switch/lever step
// when the analysis includes them, else the analysis step.
bool ZR_IPVWIZ_display_group::isAvailable() {
  auto* app = static_cast<ZR_IPVWIZ_app*>(askApp());
  const bool switches = app->askAnalysisOption() != ZR_IPVWIZ_ANALYSIS_WHEEL;
  ZR_WIZ_design_step* step = app->askStep(switches ? ZR_IPVWIZ_SSL_GROUP : ZR_IPVWIZ_ANALYSIS_GROUP, 0);
  return step && step->askStatus();
}

int ZR_IPVWIZ_display_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_display_group::askMb3Actions() {
  return ZR_IPVWIZ_edit_action(NULL_TAG, askGroupNumber(), 0);
}

}  // namespace Corvane
