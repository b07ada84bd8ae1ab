// The reflection data wizard's welcome and output-and-display steps: the
// welcome page, and the resolution with its accuracy and the four outputs
// (reflected and refracted data, reflected and refracted trace curves),
// each with its colour and layer. A step not yet done starts from the
// customer defaults; a done one from its group.
#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "mirrors/zr_rdwiz_app.h"
#include "mirrors/zr_rdwiz_defaults.h"

namespace {

using namespace Corvane;

// Hands the step's dialog to its application, which keeps it as the current dialog; the construct
// callback calls this once the items hold their values.
void setCurrentDialog(ZR_WIZ_design_step* step, MT_dialog_p dialog) {
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

// ---- welcome --------------------------------------------------------------------

enum { kWelcomeIntro = 0, kWelcomeSeparator, kWelcomeText, kWelcomeItems };

// ---- output and display -----------------------------------------------------------

enum {
  // The order is relied on by offset: each data or trace toggle is followed by its colour (+1) and
  // layer (+2), and a data toggle's trace toggle sits at +3. For example, reflect data is 6, its
  // colour 7, layer 8, and its trace toggle 9.
  kDisplayIntro = 0,
  kDisplaySeparator1,
  kResolution,
  kAccuracy,
  kDisplaySeparator2,
  kReflectBegin,
  kReflectData,
  kReflectDataColor,
  kReflectDataLayer,
  kReflectTrace,
  kReflectTraceColor,
  kReflectTraceLayer,
  kReflectEnd,
  kSeparator3,
  kRefractBegin,
  kRefractData,
  kRefractDataColor,
  kRefractDataLayer,
  kRefractTrace,
  kRefractTraceColor,
  kRefractTraceLayer,
  kRefractEnd,
  kDisplayItems,
};
// Matches the fourth entry, "Customized", of the resolution choice built in uiMain.
enum { kCustomized = 3 };

// Each output's toggle (colour and layer follow it), by ZR_RDWIZ_output.
const int kToggles[4] = {kReflectData, kRefractData, kReflectTrace, kRefractTrace};
// The accuracy each resolution choice stands for; the customised one is
// typed.
const int kAccuracies[3] = {10, 20, 40};

MT_item_s& item(MT_dialog_p dialog, int index) { return tessun::dialogItem(dialog, index); }
// Any nonzero value counts as on, whereas the destroy callback records an output as created only
// when the value is exactly 1.
bool on(MT_dialog_p dialog, int index) { return item(dialog, index).ivalue != 0; }

// Next once at least one output is made.
void applyNextRule(MT_dialog_p dialog) {
  WIZ_change_next_sensitivity(
      dialog, on(dialog, kRefractTrace) || on(dialog, kReflectTrace) || on(dialog, kRefractData) || on(dialog, kReflectData));
}

// A data toggle and its trace toggle: the data's colour, layer and trace
// toggle follow the data toggle; the trace's colour and layer follow both.
void showSensitivity(MT_dialog_p dialog, int data) {
  // With kRefractData (15), trace is 18, the data's colour and layer are 16 and 17, and the
  // trace's colour and layer are 19 and 20.
  const int trace = data + 3;
  const bool dataOn = on(dialog, data);
  for (int i : {data + 1, data + 2, trace}) mtChangeItemSensitivity(dialog, i, dataOn);
  // A trace toggle left on under a data toggle that is off still greys out its colour and layer.
  const bool traceOn = dataOn && on(dialog, trace);
  for (int i : {trace + 1, trace + 2}) mtChangeItemSensitivity(dialog, i, traceOn);
}

// A preset choice writes its fixed accuracy and locks the field; for example, Medium (1) gives 20.
// Customized only unlocks the field and keeps whatever value it already holds. Any other value
// changes nothing.
void ZR_RDWIZ_resolution_cb(MT_dialog_p dialog, int, void*) {
  const int choice = item(dialog, kResolution).ivalue;
  if (choice >= 0 && choice < kCustomized) {
    item(dialog, kAccuracy).ivalue = kAccuracies[choice];
    mtChangeItemSensitivity(dialog, kAccuracy, false);
  } else if (choice == kCustomized) {
    mtChangeItemSensitivity(dialog, kAccuracy, true);
  }
}

// The host passes the toggled item's index, which is the data toggle, so index + 3 is its trace
// toggle.
void ZR_RDWIZ_data_toggle_cb(MT_dialog_p dialog, int index, void*) {
  // Switching the data off also switches its trace curves off.
  if (!on(dialog, index)) item(dialog, index + 3).ivalue = 0;
  showSensitivity(dialog, index);
  applyNextRule(dialog);
}

// The host passes the trace toggle's index; minus 3 gives its data toggle, for example 9 to 6.
void ZR_RDWIZ_trace_toggle_cb(MT_dialog_p dialog, int index, void*) {
  showSensitivity(dialog, index - 3);
  applyNextRule(dialog);
}

// output indexes kToggles, whose order (reflect data, refract data, reflect trace, refract trace)
// differs from the dialog's item order.
void setOutput(MT_dialog_p dialog, int output, bool create, int color, int layer) {
  const int toggle = kToggles[output];
  item(dialog, toggle).ivalue = create ? 1 : 0;
  item(dialog, toggle + 1).ivalue = color;
  item(dialog, toggle + 2).ivalue = layer;
}

// Runs when the dialog is built. A step marked done reloads the choices its group stored at the
// last destroy; otherwise the customer defaults are read afresh.
void ZR_RDWIZ_display_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  if (step->askStatus()) {
    const ZR_RDWIZ_display_s d = static_cast<ZR_RDWIZ_display_group*>(step->askGroup())->askDisplay();
    tessun::selectChoice(item(dialog, kResolution), d.resolution);
    item(dialog, kAccuracy).ivalue = d.accuracy;
    for (int output = 0; output < 4; ++output) setOutput(dialog, output, d.create[output], d.color[output], d.layer[output]);
    applyNextRule(dialog);
  } else {
    const ZR_rd_default_value_s* r = ZR_RDWIZ_ask_default_values();
    tessun::selectChoice(item(dialog, kResolution), r->resolution);
    // Only a customised default carries a typed accuracy; for a preset, the field keeps the value
    // set in uiMain.
    if (r->resolution == kCustomized) item(dialog, kAccuracy).ivalue = r->accuracy;
    setOutput(dialog, ZR_RDWIZ_REFLECT_DATA, r->reflect_data != 0, r->reflect_data_color, r->reflect_data_layer);
    setOutput(dialog, ZR_RDWIZ_REFRACT_DATA, r->refract_data != 0, r->refract_data_color, r->refract_data_layer);
    setOutput(dialog, ZR_RDWIZ_REFLECT_TRACE, r->reflect_trace != 0, r->reflect_trace_color, r->reflect_trace_layer);
    setOutput(dialog, ZR_RDWIZ_REFRACT_TRACE, r->refract_trace != 0, r->refract_trace_color, r->refract_trace_layer);
  }
  // Sensitivity is worked out only after both branches have written the toggles, so greyed items
  // match the loaded values.
  showSensitivity(dialog, kReflectData);
  showSensitivity(dialog, kRefractData);
  mtChangeItemSensitivity(dialog, kAccuracy, item(dialog, kResolution).ivalue == kCustomized);
  setCurrentDialog(step, dialog);
  mtPromptArea("Please set the display and output options");
}

// Copies every displayed value back into the group whatever the user did. Marking the group ready
// and the step done makes the next construct take the group branch.
void ZR_RDWIZ_display_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  MT_dialog_p dialog = data->dialog;
  ZR_RDWIZ_display_s d;
  d.resolution = item(dialog, kResolution).ivalue;
  d.accuracy = item(dialog, kAccuracy).ivalue;
  for (int output = 0; output < 4; ++output) {
    const int toggle = kToggles[output];
    // Only an exact 1 counts as created, the value setOutput and the host toggle write.
    d.create[output] = item(dialog, toggle).ivalue == 1;
    d.color[output] = item(dialog, toggle + 1).ivalue;
    d.layer[output] = item(dialog, toggle + 2).ivalue;
  }
  static_cast<ZR_RDWIZ_display_group*>(step->askGroup())->setDisplay(d);
  step->askGroup()->setReadyForApply(true);
  step->setStatus(true);
}

// Every output starts switched on with layer 1; the caller chooses only the colour and the
// callback.
void setOutputItems(MT_item_s* items, int toggle, const char* label, int color, MT_item_cb_f changed) {
  tessun::setToggle(items[toggle], label, true);
  items[toggle].valueChanged = changed;
  // The colour answers to "Color" (then "Color#2", ...) in item order.
  tessun::setIntegerField(items[toggle + 1], "Color", color);
  tessun::setIntegerField(items[toggle + 2], "Layer", 1);
}

}  // namespace

namespace Corvane {

// Builds the intro, a separator and the description text, and runs them with the shared welcome
// construct and the generic step destroy.
int ZR_RDWIZ_welcome_step::uiMain() {
  MT_item_s items[kWelcomeItems];
  drawIntroArea(items, kWelcomeIntro);
  tessun::setSeparator(items[kWelcomeSeparator]);
  tessun::setLabel(items[kWelcomeText],
                   "This function allows you to reflect data onto one or more existing faces using a specified eye "
                   "point. In this case both the data and the eye point are located on the same side of the face. "
                   "Light from the data is reflected off the face to the eye point, and trace curves representing "
                   "the reflected light rays may be created.");
  return tessun::runStepDialog(this, items, kWelcomeItems, ZR_WIZ_welcome_post_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

// The items are filled in enum order. The initial Medium choice with 20 matches kAccuracies[1],
// and the construct callback overwrites these starting values before the dialog is shown.
int ZR_RDWIZ_display_step::uiMain() {
  MT_item_s items[kDisplayItems];
  drawIntroArea(items, kDisplayIntro);
  tessun::setSeparator(items[kDisplaySeparator1]);
  tessun::setChoice(items[kResolution], MT_OPTION_MENU, "Resolution", {"Low", "Medium", "High", "Customized"}, 1);
  items[kResolution].valueChanged = ZR_RDWIZ_resolution_cb;
  tessun::setIntegerField(items[kAccuracy], "Reflect Accuracy", 20);
  tessun::setSeparator(items[kDisplaySeparator2]);
  tessun::setBeginGroup(items[kReflectBegin], 1);
  setOutputItems(items, kReflectData, "Create Reflect Data", 4, ZR_RDWIZ_data_toggle_cb);
  setOutputItems(items, kReflectTrace, "Create Reflect Trace Curves", 1, ZR_RDWIZ_trace_toggle_cb);
  tessun::setEndGroup(items[kReflectEnd]);
  tessun::setSeparator(items[kSeparator3]);
  tessun::setBeginGroup(items[kRefractBegin], 1);
  setOutputItems(items, kRefractData, "Create Refract Data", 3, ZR_RDWIZ_data_toggle_cb);
  setOutputItems(items, kRefractTrace, "Create Refract Trace Curves", 6, ZR_RDWIZ_trace_toggle_cb);
  tessun::setEndGroup(items[kRefractEnd]);
  // The dialog's result goes straight back to the wizard, and this step is the client of both
  // callbacks.
  return tessun::runStepDialog(this, items, kDisplayItems, ZR_RDWIZ_display_construct_cb, ZR_RDWIZ_display_destroy_cb,
                               this);
}

}  // namespace Corvane
