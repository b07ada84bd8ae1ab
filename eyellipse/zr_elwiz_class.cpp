// The class and percentile group and the "Class & Percentile" step: the
// class toggles acting as radio buttons, the percentile boxes with their
// choice-to-code tables, and the reset of later steps when the class or
// the inclusive eyellipse is switched.
#include "eyellipse/zr_elwiz_class.h"

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/wizard.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Class and percentile group.

ZR_DEFINE_CLASS(ZR_ELWIZ_para_class_group, ZR_WIZ_step_group, 0x4c, "Corvane::ZR_WIZ_step_group",
                "Corvane::ZR_ELWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_ELWIZ_para_class_group, WIZARD_step_group)

void ZR_ELWIZ_para_class_group::apply() {
  // The cast yields null when step 0 is not a class step, and then no result is recorded;
  // otherwise the step's check outcome becomes its result.
  auto* step = dynamic_cast<ZR_ELWIZ_para_class_step*>(getStepAtIndex(0));
  if (step) step->setResult(step->check_input(true));
}

// One right-button action, matching the single entry askMb3Actions builds.
int ZR_ELWIZ_para_class_group::askNumMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_ELWIZ_para_class_group::askMb3Actions() {
  // The one action is the edit action built from this group's own index.
  return ZR_ELWIZ_make_edit_action(askIndex(), 0);
}

bool ZR_ELWIZ_para_class_group::isAvailable() {
  // Both conditions must hold: the eyellipse or head contour chosen, and step 0 of the standard
  // group passed.
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  if (!app->isEyeOrHeadChosen()) return false;
  return app->isStepPassed(ZR_ELWIZ_STANDARD_GROUP, 0);
}

// Reads the class and eyellipse code from the group's persistent fields into the caller's
// out-pointers.
void ZR_ELWIZ_para_class_group::askClassOptions(int* vehicleClass, int* eyellipsePercentile) {
  *vehicleClass = OM_ask_int(this, Vehicle_ClassAttId);
  *eyellipsePercentile = OM_ask_int(this, Eyellipse_PercentileAttId);
}

void ZR_ELWIZ_para_class_group::setClassOptions(int vehicleClass, int eyellipsePercentile) {
  // No range check here; closeClass maps radio choices to codes before calling.
  OM_set_int(this, Vehicle_ClassAttId, vehicleClass);
  OM_set_int(this, Eyellipse_PercentileAttId, eyellipsePercentile);
}

void ZR_ELWIZ_para_class_group::askHeadPercentile(int* headPercentile) {
  *headPercentile = OM_ask_int(this, Head_PercentileAttId);
}

void ZR_ELWIZ_para_class_group::setHeadPercentile(int headPercentile) {
  OM_set_int(this, Head_PercentileAttId, headPercentile);
}

// ---------------------------------------------------------------------------
// Class and percentile step.

ZR_DEFINE_CLASS(ZR_ELWIZ_para_class_step, ZR_WIZ_design_step, 0x53, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {

const tessun::ClassRegistrar<ZR_ELWIZ_para_class_group, ZR_ELWIZ_para_class_step> classRegistrar;

// Dialog items of the step.
enum {
  // Each enumerator is the index of its item in the items array that uiMain builds, and
  // kClassItemCount is that array's size.
  kClassIntro = 0,
  kClassSeparator,
  // Between the begin and end items the toggles and labels fall into two columns, one row per
  // class.
  kClassBeginColumns,
  kClassAToggle,
  kClassALabel,
  kClassBToggle,
  kClassBLabel,
  kClassEndColumns,
  kEyePercentile,
  kHeadPercentile,
  kClassItemCount
};

// Radio choices and stored codes: the boxes list "Both" before the
// inclusive eyellipse.
const int kEyeCodeOfChoice[] = {0, 1, 5, 2};
// Head choice index to code: choice 2, "Both", stores 5.
const int kHeadCodeOfChoice[] = {0, 1, 5};
const char* const kInclusive = "Inclusive Eyellipse 95%";
// The inclusive eyellipse is the fourth radio choice and is stored as code 2.
constexpr int kInclusiveChoice = 3;
constexpr int kInclusiveCode = 2;

// Linear reverse lookup in kEyeCodeOfChoice: code 5 gives choice 2 and code 2 gives choice 3. An
// unknown code falls back to choice 0.
int eyeChoiceOfCode(int code) {
  for (int c = 0; c < 4; ++c)
    if (kEyeCodeOfChoice[c] == code) return c;
  return 0;
}
// Code 5 becomes choice 2; codes 0 and 1 pass through unchanged.
int headChoiceOfCode(int code) { return code == 5 ? 2 : code; }
// The defaults' percentile where the inclusive eyellipse is not offered:
// "Both" for code 5, any other code read as the choice itself.
int plainChoiceOfCode(int code) { return code == 5 ? 2 : code; }

// What the step's handlers keep from the opening to the closing.
struct ClassDialog {
  // The struct lives on uiMain's stack, so these pointers are valid only while runStepDialog runs.
  ZR_ELWIZ_para_class_step* step;
  // Filled by openClass and read by the toggle handlers to decide whether the inclusive choice is
  // offered.
  int standard;
  // Eye and head flags from the standard group, indexed by ZR_ELWIZ_OPTION_HEAD.
  int options[3];
};

using tessun::dialogItem;

void showInclusive(MT_dialog_p dialog) {
  MT_item_s& box = dialogItem(dialog, kEyePercentile);
  // The choice is appended only when exactly three are present, so repeated calls never add it
  // twice.
  if (box.choices.size() == 3) box.choices.push_back(kInclusive);
}

// Class B, or a revision before SEP2002, has no inclusive eyellipse: a
// current inclusive choice falls back to the defaults' percentile.
void hideInclusive(MT_dialog_p dialog) {
  MT_item_s& box = dialogItem(dialog, kEyePercentile);
  // The value is moved off the inclusive choice before that choice is removed, so the box is never
  // left pointing at a missing entry. For example, a default code of 5 gives choice 2.
  if (box.ivalue == kInclusiveChoice) box.ivalue = plainChoiceOfCode(ZR_ELWIZ_ask_default_parameters()->eyellipse_percentile);
  // The choice is removed only when all four are present.
  if (box.choices.size() == 4) box.choices.pop_back();
}

void classAToggled(MT_dialog_p dialog, int, void* client) {
  auto* state = static_cast<ClassDialog*>(client);
  // Clearing the only set class leaves it set.
  dialogItem(dialog, kClassAToggle).ivalue = 1;
  dialogItem(dialog, kClassBToggle).ivalue = 0;
  // Switching to class A offers the inclusive choice again only under SEP2002.
  if (state->standard == ZR_ELWIZ_SEP2002) showInclusive(dialog);
}

void classBToggled(MT_dialog_p dialog, int, void* client) {
  auto* state = static_cast<ClassDialog*>(client);
  dialogItem(dialog, kClassBToggle).ivalue = 1;
  dialogItem(dialog, kClassAToggle).ivalue = 0;
  // Switching to class B under SEP2002 withdraws the inclusive choice.
  if (state->standard == ZR_ELWIZ_SEP2002) hideInclusive(dialog);
}

void openClass(MT_dialog_p dialog, void* client) {
  auto* state = static_cast<ClassDialog*>(client);
  ZR_ELWIZ_para_class_step* step = state->step;
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  // The standard is stored in the state first, because the toggle handlers read it as soon as the
  // dialog is live.
  state->standard = app->askStandard();
  app->askStandardGroup()->askEyeHeadOptions(state->options);
  // The head percentile box is hidden when the head contour was not chosen in the standard step.
  if (!state->options[ZR_ELWIZ_OPTION_HEAD]) mtChangeItemVisibility(dialog, kHeadPercentile, false);

  bool classA = true;
  int eyeChoice = 0;
  int headChoice = 0;
  // Once the step has been entered, the group's stored codes are restored; otherwise the defaults
  // are used.
  if (step->askStatus()) {
    int vehicleClass = 0, eyeCode = 0, headCode = 0;
    app->askClassGroup()->askClassOptions(&vehicleClass, &eyeCode);
    app->askClassGroup()->askHeadPercentile(&headCode);
    classA = vehicleClass == 0;
    eyeChoice = eyeChoiceOfCode(eyeCode);
    headChoice = headChoiceOfCode(headCode);
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    int type = rec->eyellipse_type;
    // Default types below 5 mean class A.
    classA = type < 5;
    bool inclusiveType = type == 1 || type == 2 || type == 4;
    // Types 1, 2 and 4 under SEP2002 read the percentile through the inclusive table, so a default
    // code of 2 gives choice 3. Otherwise code 2 stays choice 2.
    eyeChoice = state->standard == ZR_ELWIZ_SEP2002 && inclusiveType ? eyeChoiceOfCode(rec->eyellipse_percentile)
                                                                    : plainChoiceOfCode(rec->eyellipse_percentile);
    headChoice = headChoiceOfCode(rec->head_percentile);
  }
  dialogItem(dialog, kClassAToggle).ivalue = classA ? 1 : 0;
  dialogItem(dialog, kClassBToggle).ivalue = classA ? 0 : 1;
  dialogItem(dialog, kEyePercentile).ivalue = eyeChoice;
  dialogItem(dialog, kHeadPercentile).ivalue = headChoice;
  // The values are set before this call, so hideInclusive can move an inclusive choice to another
  // one under class B or an older revision.
  if (state->standard == ZR_ELWIZ_SEP2002 && classA) showInclusive(dialog);
  else hideInclusive(dialog);

  ZR_ELWIZ_show_step_dialog(step, dialog, "Choose vehicle class and eyellipse percentile");
}

// Converts the dialog back to stored codes and resets later parameters when the class or inclusive
// state changed.
void closeClass(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* state = static_cast<ClassDialog*>(client);
  ZR_ELWIZ_para_class_step* step = state->step;
  MT_dialog_p dialog = data->dialog;
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  ZR_ELWIZ_para_class_group* group = app->askClassGroup();

  // A set class A toggle stores class 0; anything else stores 1.
  int vehicleClass = dialogItem(dialog, kClassAToggle).ivalue ? 0 : 1;
  int eyeChoice = dialogItem(dialog, kEyePercentile).ivalue;
  int headChoice = dialogItem(dialog, kHeadPercentile).ivalue;
  // Out-of-range choices store code 0.
  int eyeCode = eyeChoice >= 0 && eyeChoice < 4 ? kEyeCodeOfChoice[eyeChoice] : 0;
  int headCode = headChoice >= 0 && headChoice < 3 ? kHeadCodeOfChoice[headChoice] : 0;

  int storedClass = 0, storedEyeCode = 0;
  // The old codes are read before they are overwritten, because the reset decision compares old
  // and new.
  group->askClassOptions(&storedClass, &storedEyeCode);
  group->setClassOptions(vehicleClass, eyeCode);
  group->setHeadPercentile(headCode);
  // The inclusive eyellipse has bands and parameters of its own; a move
  // among the tangent cut-off percentiles keeps what was entered.
  bool reinitialise = vehicleClass != storedClass || (eyeCode == kInclusiveCode) != (storedEyeCode == kInclusiveCode);
  // For example, moving from code 0 to code 1 keeps later entries, while class A to B, or 0 to 2,
  // resets them.
  if (reinitialise) {
    app->init_parameters(2);
    app->reset_step_status(2);
  }
  // setStatus runs after the reset, so this step always ends marked entered.
  step->setStatus(true);
  // Marks the group ready for apply, which then records check_input's result.
  group->setReadyForApply(true);
}

}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_class_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_class_step::uiMain() {
  // Both the handlers and runStepDialog receive pointers to this stack object.
  ClassDialog state = {this, 0, {0, 0, 0}};
  MT_item_s items[kClassItemCount];
  drawIntroArea(items, kClassIntro);
  tessun::setSeparator(items[kClassSeparator]);
  tessun::setBeginGroup(items[kClassBeginColumns], 2);
  // Class A starts set; openClass overwrites both toggles.
  tessun::setToggle(items[kClassAToggle], "", true);
  items[kClassAToggle].bitmap = "class_a";
  tessun::setLabel(items[kClassALabel], "Class A Vehicle");
  tessun::setToggle(items[kClassBToggle], "", false);
  items[kClassBToggle].bitmap = "class_b";
  tessun::setLabel(items[kClassBLabel], "Class B Vehicle");
  tessun::setEndGroup(items[kClassEndColumns]);
  // The box is built with all four choices; openClass removes the inclusive one where it does not
  // apply.
  tessun::setChoice(items[kEyePercentile], MT_RADIO_BOX, "Eyellipse Percentile",
                    {"Tangent Cutoff Eyellipse 95%", "Tangent Cutoff Eyellipse 99%", "Both", kInclusive}, 0);
  tessun::setChoice(items[kHeadPercentile], MT_RADIO_BOX, "Head Contour Percentile",
                    {"95% head position contour", "99% head position contour", "Both"}, 0);
  items[kClassAToggle].valueChanged = classAToggled;
  items[kClassAToggle].valueClient = &state;
  items[kClassBToggle].valueChanged = classBToggled;
  items[kClassBToggle].valueClient = &state;
  // openClass and closeClass get &state as their client, as the toggle handlers do.
  return tessun::runStepDialog(this, items, kClassItemCount, openClass, closeClass, &state);
}

bool ZR_ELWIZ_para_class_step::check_input(bool) {
  // Only checks that the step was entered; the report flag is not used.
  return tessun::checkStepEntered(this, "No parameters entered for the Parameter Class Step.");
}

}  // namespace Corvane
