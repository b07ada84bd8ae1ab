// The standard group (name, standard revision, outputs) and the "Name &
// Standard" step: its dialog with the revision lists kept in step, the
// reset of later steps when the standard changes, and its check.
#include "eyellipse/zr_elwiz_standard.h"

#include <cstdio>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/wizard.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Standard group.

ZR_DEFINE_CLASS(ZR_ELWIZ_sd_group, ZR_WIZ_step_group, 0x4b, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_ELWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_ELWIZ_sd_group, WIZARD_step_group)

void ZR_ELWIZ_sd_group::apply() {
  // Only the group's first step is checked on apply; if the step at index 0 is not a standard
  // step, nothing is checked.
  if (auto* step = dynamic_cast<ZR_ELWIZ_standard_step*>(getStepAtIndex(0))) ZR_ELWIZ_apply_check(step);
}

int ZR_ELWIZ_sd_group::askNumMb3Actions() { return 1; }

// The group's single right-button action is the edit action built for this group's index and its
// step 0.
WIZ_wiznav_3mb_action_s* ZR_ELWIZ_sd_group::askMb3Actions() { return ZR_ELWIZ_make_edit_action(askIndex(), 0); }

// The group becomes available only after a welcome step has been passed. That step is index 1 when
// the welcome group reports non-associate mode, and index 0 otherwise.
bool ZR_ELWIZ_sd_group::isAvailable() {
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  bool nonAssociate = false;
  app->askWelcomeGroup()->askNonAssociate(&nonAssociate);
  return app->isStepPassed(ZR_ELWIZ_WELCOME_GROUP, nonAssociate ? 1 : 0);
}

void ZR_ELWIZ_sd_group::askStandardOptions(char* name, int* standard) {
  // snprintf copies at most 132 characters plus the terminator, so the caller's buffer must hold
  // 133 bytes; longer names are cut short.
  std::snprintf(name, 133, "%s", OM_ask_string(this, Eyellipse_NameAttId));
  *standard = OM_ask_int(this, Eyellipse_StandardAttId);
}

void ZR_ELWIZ_sd_group::setStandardOptions(const char* name, int standard) {
  OM_set_string(this, Eyellipse_NameAttId, name);
  OM_set_int(this, Eyellipse_StandardAttId, standard);
}

// The three options are kept as elements of one attribute, in the order eye, head, EEC;
// openStandard and closeStandard read them in the same order.
void ZR_ELWIZ_sd_group::askEyeHeadOptions(int options[3]) {
  for (int i = 0; i < 3; ++i) options[i] = OM_ask_int_elem(this, EyeHeadOptionsAttId, i);
}

void ZR_ELWIZ_sd_group::setEyeHeadOptions(const int options[3]) {
  for (int i = 0; i < 3; ++i) OM_set_int_elem(this, EyeHeadOptionsAttId, i, options[i]);
}

// ---------------------------------------------------------------------------
// Standard step.

ZR_DEFINE_CLASS(ZR_ELWIZ_standard_step, ZR_WIZ_design_step, 0x52, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_ELWIZ")

namespace {

// Registers the standard step as a class belonging to the standard group.
const tessun::ClassRegistrar<ZR_ELWIZ_sd_group, ZR_ELWIZ_standard_step> standardRegistrar;

// Dialog items of the standard step.
enum {
  // Each enumerator is the index of its item in the array that uiMain fills. Adding or reordering
  // entries moves every later item, and kStandardItemCount sizes that array.
  kStandardIntro = 0,
  kStandardSeparator,
  kStandardBeginColumns,
  kStandardHeading,
  kRevisionHeading,
  kEyeToggle,
  kEyeList,
  kHeadToggle,
  kHeadList,
  kEecToggle,
  kEecList,
  kStandardEndColumns,
  kNote,
  kStandardItemCount
};

// OCT1985 is the only entry added to or removed from the eye list at run time.
const char* const kOct1985 = "OCT1985";

using tessun::dialogItem;

// Toggles and lists both keep their state in ivalue: nonzero means on for a toggle, and the
// selected index (-1 for none) for a list.
bool standardIsOn(MT_dialog_p dialog, int toggle) { return dialogItem(dialog, toggle).ivalue != 0; }
int selected(MT_dialog_p dialog, int list) { return dialogItem(dialog, list).ivalue; }
void select(MT_dialog_p dialog, int list, int index) { dialogItem(dialog, list).ivalue = index; }
void enable(MT_dialog_p dialog, int index, bool on) { mtChangeItemSensitivity(dialog, index, on); }

// "OCT1985" is offered only while neither the head contour nor the EEC
// points are chosen: it is the J941 list's third entry when present.
bool offersOct1985(MT_dialog_p dialog) { return dialogItem(dialog, kEyeList).choices.size() == 3; }
// Only a three-entry list loses its last entry. A selection left past the end is cleared: ivalue 2
// with three entries becomes -1 once the list has two.
void removeOct1985(MT_dialog_p dialog) {
  MT_item_s& list = dialogItem(dialog, kEyeList);
  if (list.choices.size() == 3) list.choices.pop_back();
  if (list.ivalue >= static_cast<int>(list.choices.size())) list.ivalue = -1;
}
void appendOct1985(MT_dialog_p dialog) {
  MT_item_s& list = dialogItem(dialog, kEyeList);
  // The size check keeps repeated calls from adding OCT1985 twice.
  if (list.choices.size() == 2) list.choices.push_back(kOct1985);
}

// In edit mode a revision other than the stored one resets the instance's
// parameters; the user is warned and the class step must be passed again.
void warnStandardChange(ZR_ELWIZ_standard_step* step, int index) {
  // The list index is the stored standard number, because closeStandard saves the selected index
  // as the standard. The warning is shown only in edit mode, and only when the choice differs from
  // the stored standard.
  if (!step->isAppEdit()) return;
  if (index == ZR_ELWIZ_app_of(step)->askStandard()) return;
  const char* lines[] = {"If you change the standard associated with this eyellipse,",
                         "all parameters used to define the eyellipse are reset to", "default values."};
  mtWarningDialog("Change Standard", lines, 3);
  // The class step is marked not passed, so the user has to go through it again after the reset.
  if (ZR_WIZ_design_step* classStep = ZR_ELWIZ_app_of(step)->askStep(ZR_ELWIZ_CLASS_GROUP, 0))
    classStep->setStatus(false);
}

void eyeToggled(MT_dialog_p dialog, int, void*) {
  if (!standardIsOn(dialog, kEyeToggle)) {
    enable(dialog, kEyeList, false);
    return;
  }
  enable(dialog, kEyeList, true);
  // When the eye list is turned on, it takes the head list's revision so both name the same year.
  // If the head list has no selection, both start on their first entry.
  if (selected(dialog, kHeadList) < 0) {
    select(dialog, kHeadList, 0);
    select(dialog, kEyeList, 0);
  } else {
    select(dialog, kEyeList, selected(dialog, kHeadList));
  }
}

void eyeRevisionChosen(MT_dialog_p dialog, int, void* client) {
  int index = selected(dialog, kEyeList);
  // Index 2 is OCT1985. It turns the head toggle off and greys out the head and EEC lists. Any
  // other revision re-enables both toggles and copies the index into the head list.
  if (index == 2) {
    dialogItem(dialog, kHeadToggle).ivalue = 0;
    enable(dialog, kHeadList, false);
    enable(dialog, kEecList, false);
  } else {
    enable(dialog, kHeadToggle, true);
    enable(dialog, kEecToggle, true);
    select(dialog, kHeadList, index);
  }
  warnStandardChange(static_cast<ZR_ELWIZ_standard_step*>(client), index);
}

void headToggled(MT_dialog_p dialog, int, void*) {
  if (!standardIsOn(dialog, kHeadToggle)) {
    // When the head toggle goes off, OCT1985 returns to the eye list only if the EEC toggle is
    // also off.
    if (!standardIsOn(dialog, kEecToggle)) appendOct1985(dialog);
    enable(dialog, kHeadList, false);
    return;
  }
  // The eye selection is read before removeOct1985 runs, because that call resets a selection of 2
  // to -1. Without this, a previous OCT1985 choice could not be told apart from no choice.
  int before = selected(dialog, kEyeList);
  removeOct1985(dialog);
  enable(dialog, kHeadList, true);
  if (before < 0 || before == 2) {
    select(dialog, kEyeList, 0);
    select(dialog, kHeadList, 0);
  } else {
    select(dialog, kHeadList, before);
  }
}

void headRevisionChosen(MT_dialog_p dialog, int, void* client) {
  int index = selected(dialog, kHeadList);
  // The head list has only two entries, so index is 0, 1 or -1, and each value is valid in the eye
  // list as well.
  select(dialog, kEyeList, index);
  warnStandardChange(static_cast<ZR_ELWIZ_standard_step*>(client), index);
}

void eecToggled(MT_dialog_p dialog, int, void*) {
  if (standardIsOn(dialog, kEecToggle)) {
    if (!standardIsOn(dialog, kHeadToggle)) {
      // Turning EEC on while the head contour is off drops OCT1985 from the eye list. An eye list
      // that was on OCT1985 moves to the first entry rather than being left with no selection.
      bool wasOct1985 = selected(dialog, kEyeList) == 2;
      removeOct1985(dialog);
      if (wasOct1985) select(dialog, kEyeList, 0);
    }
    select(dialog, kEecList, 0);
    enable(dialog, kEecList, true);
  } else {
    if (!standardIsOn(dialog, kHeadToggle) && dialogItem(dialog, kEyeList).choices.size() == 2) appendOct1985(dialog);
    // Turning EEC off clears its only entry and greys out its list.
    select(dialog, kEecList, -1);
    enable(dialog, kEecList, false);
  }
}

void openStandard(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_ELWIZ_standard_step*>(client);
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  // The lists are rebuilt in full each time the dialog opens and then trimmed, so entries removed
  // in an earlier session return.
  dialogItem(dialog, kEyeList).choices = {"SEP2002", "JUN1997", kOct1985};
  dialogItem(dialog, kHeadList).choices = {"AUG2002", "APR1997"};
  dialogItem(dialog, kEecList).choices = {"77/649"};

  int options[3] = {0, 0, 0};
  int standard = 0;
  // A passed step shows the stored settings; otherwise the defaults are shown. A default standard
  // of 2 becomes 0 when the head contour or EEC is chosen, since OCT1985 is not offered with them.
  if (step->askStatus()) {
    standard = app->askStandard();
    app->askStandardGroup()->askEyeHeadOptions(options);
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    options[0] = rec->option_eye;
    options[1] = rec->option_head;
    options[2] = rec->option_eec;
    int vehicleClass = 0;
    ZR_ELWIZ_ask_standard_and_class(rec->eyellipse_type, &standard, &vehicleClass);
    if (standard == 2 && (options[1] || options[2])) standard = 0;
  }

  enable(dialog, kEyeList, options[0] != 0);
  enable(dialog, kHeadList, options[1] != 0);
  enable(dialog, kEecList, options[2] != 0);
  if (options[1] || options[2]) removeOct1985(dialog);
  dialogItem(dialog, kEyeToggle).ivalue = options[0] ? 1 : 0;
  dialogItem(dialog, kHeadToggle).ivalue = options[1] ? 1 : 0;
  dialogItem(dialog, kEecToggle).ivalue = options[2] ? 1 : 0;
  // Standards 0 and 1 select the same index in both lists. Standard 2 selects OCT1985 in the eye
  // list if it is still offered and clears the head list.
  if (standard < 2) {
    select(dialog, kEyeList, standard);
    select(dialog, kHeadList, standard);
  } else {
    select(dialog, kEyeList, offersOct1985(dialog) ? 2 : -1);
    select(dialog, kHeadList, -1);
  }
  // The EEC list always selects its one entry, even while its toggle is off.
  select(dialog, kEecList, 0);

  ZR_ELWIZ_show_step_dialog(step, dialog, "Choose what to create and choose an standard");
}

void closeStandard(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_standard_step*>(client);
  MT_dialog_p dialog = data->dialog;
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  ZR_ELWIZ_sd_group* group = app->askStandardGroup();
  int options[3] = {standardIsOn(dialog, kEyeToggle) ? 1 : 0, standardIsOn(dialog, kHeadToggle) ? 1 : 0,
                    standardIsOn(dialog, kEecToggle) ? 1 : 0};

  bool changed = false;
  if (options[0] || options[1]) {
    int stored = app->askStandard();
    // The standard is read from the eye list when the eye toggle is on, else from the head list.
    // No selection (-1) counts as 1. When only EEC is on, neither the name nor the standard is
    // written and changed stays false.
    int index = selected(dialog, options[0] ? kEyeList : kHeadList);
    int standard = index < 0 ? 1 : index;
    changed = standard != stored;
    group->setStandardOptions("EYELLIPSE", standard);
  }
  group->setEyeHeadOptions(options);
  if (changed) {
    // Mode 1 keeps the standard and outputs just chosen.
    app->init_parameters(1);
    app->reset_step_status(1);
  }
  // The step is marked passed and the group ready for apply whether or not anything changed.
  step->setStatus(true);
  group->setReadyForApply(true);
}

}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_standard_step, ZR_WIZ_design_step)

int ZR_ELWIZ_standard_step::uiMain() {
  MT_item_s items[kStandardItemCount];
  drawIntroArea(items, kStandardIntro);
  tessun::setSeparator(items[kStandardSeparator]);
  tessun::setBeginGroup(items[kStandardBeginColumns], 2);
  tessun::setLabel(items[kStandardHeading], "Standard");
  tessun::setLabel(items[kRevisionHeading], "Revision");
  tessun::setToggle(items[kEyeToggle], "Eyellipse(SAE J941)", false);
  tessun::setChoice(items[kEyeList], MT_LIST, "", {}, -1);
  tessun::setToggle(items[kHeadToggle], "Head Position Contour(SAE J1052)", false);
  tessun::setChoice(items[kHeadList], MT_LIST, "", {}, -1);
  tessun::setToggle(items[kEecToggle], "EEC Vision Points", false);
  tessun::setChoice(items[kEecList], MT_LIST, "", {}, -1);
  tessun::setEndGroup(items[kStandardEndColumns]);
  tessun::setLabel(items[kNote],
                   "Note: If selected, the revision of head position contour (SAE J1052) must be at the same "
                   "year as that of Eyellipse (SAE J941).");
  // Only the list callbacks get the step as client, because only they call warnStandardChange. The
  // toggle callbacks ignore their client.
  items[kEyeToggle].valueChanged = eyeToggled;
  items[kEyeList].valueChanged = eyeRevisionChosen;
  items[kEyeList].valueClient = this;
  items[kHeadToggle].valueChanged = headToggled;
  items[kHeadList].valueChanged = headRevisionChosen;
  items[kHeadList].valueClient = this;
  items[kEecToggle].valueChanged = eecToggled;

  WIZARD_dialog_definition_s* definition = askDialogDefinition();
  // The window is enlarged while this step's dialog runs and restored to its former height
  // afterwards.
  WIZ_change_window_size(definition, 160, 15);
  int result = tessun::runStepDialog(this, items, kStandardItemCount, openStandard, closeStandard, this);
  WIZ_change_window_size(definition, 160, 14);
  return result;
}

bool ZR_ELWIZ_standard_step::check_input(bool report) {
  if (!tessun::checkStepEntered(this, "No parameters entered for the Standard Step.")) return false;
  ZR_ELWIZ_sd_group* group = ZR_ELWIZ_app_of(this)->askStandardGroup();
  int options[3];
  group->askEyeHeadOptions(options);
  // An EEC-only choice is accepted at once, without status messages even when report is true.
  // Choosing none of the three is an error.
  if (!options[0] && !options[1]) {
    if (options[2]) return true;
    tessun::showInputError({"No Standard has been chosen.", "You must choose one or more standards."});
    return false;
  }
  if (!report) return true;
  int standard = ZR_ELWIZ_app_of(this)->askStandard();
  mtClearStatusArea();
  // Standard 1 only posts a status message. Standard 2 asks the user to confirm and passes only
  // when "Yes", button 0, is pressed.
  if (standard == 1) {
    mtStatusArea(
        "You have chosen an old standard for the eyellipse (Jun 1997 SAE J941) and/or the head contour (APR 1997 "
        "SAE J1052)");
    return true;
  }
  if (standard == 2) {
    mtStatusArea("You have chosen an old standard for the eyellipse (Oct 1985 SAE J941)");
    const char* lines[] = {"You have chosen an old standard for the eyellipse (Oct 1985 SAE J941).",
                           "Do you want to continue?"};
    const char* buttons[] = {"Yes", "No"};
    return mtMessageDialog("warning", "Choose Old Standard?", lines, 2, buttons, 2, 0) == 0;
  }
  return true;
}

}  // namespace Corvane
