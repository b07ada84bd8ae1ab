// The welcome group (non-associative choice, creation method and the
// feature to copy) and the welcome step's dialog and check, with their
// registrations.
#include "eyellipse/zr_elwiz_welcome.h"

#include <cstdio>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_non_associate.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/wizard.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Welcome group.

ZR_DEFINE_CLASS(ZR_ELWIZ_wel_group, ZR_WIZ_step_group, 0x4a, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_ELWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_ELWIZ_wel_group, WIZARD_step_group)

void ZR_ELWIZ_wel_group::apply() {
  // Checks only when the current step belongs to this group; a step of another group keeps its
  // result.
  WIZARD_step* current = askApp()->getCurrentStep();
  if (!current || current->askGroup() != this) return;
  // The check's outcome, with reporting on, becomes the step's result. A current step of any other
  // type in this group is left alone.
  if (auto* welcome = dynamic_cast<ZR_ELWIZ_welcome_step*>(current)) {
    welcome->setResult(welcome->check_input(true));
  } else if (auto* nonAssociate = dynamic_cast<ZR_ELWIZ_non_associate_step*>(current)) {
    nonAssociate->setResult(nonAssociate->check_input(true));
  }
}

// The welcome group opens the wizard, so it is always reachable.
bool ZR_ELWIZ_wel_group::isAvailable() { return true; }

// Both buffers must hold 133 bytes; a longer stored string is cut to 132 characters plus the
// terminator.
void ZR_ELWIZ_wel_group::askEyellipse(char* feature, char* instance) {
  std::snprintf(feature, 133, "%s", OM_ask_string(this, Feature_NameAttId));
  std::snprintf(instance, 133, "%s", OM_ask_string(this, Instance_NameAttId));
}

void ZR_ELWIZ_wel_group::setEyellipse(const char* feature, const char* instance) {
  OM_set_string(this, Feature_NameAttId, feature);
  OM_set_string(this, Instance_NameAttId, instance);
}

// ---------------------------------------------------------------------------
// Welcome step.

ZR_DEFINE_CLASS(ZR_ELWIZ_welcome_step, ZR_WIZ_design_step, 0x50, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_ELWIZ")

namespace {

// Registers the welcome group and welcome step classes with the persistence layer.
const tessun::ClassRegistrar<ZR_ELWIZ_wel_group, ZR_ELWIZ_welcome_step> welcomeRegistrar;

// Dialog items of the welcome step.
enum { kWelcomeIntro = 0, kWelcomeSeparator, kEyellipseText, kHeadText, kEecText, kNonAssociateToggle, kWelcomeItemCount };

// Opens the welcome dialog. The toggle is restored from the group only once the step has a result;
// otherwise it keeps the "off" set in uiMain.
void openWelcome(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_ELWIZ_welcome_step*>(client);
  auto* group = static_cast<ZR_ELWIZ_wel_group*>(step->askGroup());
  MT_item_s* toggle = mtAskItem(dialog, kNonAssociateToggle);
  if (step->askResult()) {
    bool nonAssociate = false;
    group->askNonAssociate(&nonAssociate);
    toggle->ivalue = nonAssociate ? 1 : 0;
  }
  // An edited eyellipse stays associative.
  if (step->isAppEdit()) {
    toggle->ivalue = 0;
    mtChangeItemVisibility(dialog, kNonAssociateToggle, false);
  }
  // Recording this dialog lets ZR_ELWIZ_jump_to_step_cb end its event loop when the user jumps to
  // another step.
  ZR_ELWIZ_app_of(step)->setCurrentDialogData(dialog);
  // The Next button is enabled at once, since this step has nothing that must be filled in.
  WIZ_change_next_sensitivity(dialog, true);
  mtPromptArea("Choose next to begin");
}

// Writes the toggle back to the group and marks the step entered, which is what check_input tests.
void closeWelcome(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_welcome_step*>(client);
  auto* group = static_cast<ZR_ELWIZ_wel_group*>(step->askGroup());
  // In an edit the toggle was forced to 0 on open, so the group is stored as associative.
  group->setNonAssociate(mtAskItem(data->dialog, kNonAssociateToggle)->ivalue != 0);
  tessun::markStepEntered(step);
}

}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_welcome_step, ZR_WIZ_design_step)

int ZR_ELWIZ_welcome_step::uiMain() {
  // One item per enum entry; kWelcomeItemCount sizes the array.
  MT_item_s items[kWelcomeItemCount];
  drawIntroArea(items, kWelcomeIntro);
  tessun::setSeparator(items[kWelcomeSeparator]);
  tessun::setLabel(items[kEyellipseText],
                   "The eyellipses are developed by the statistical analysis of photogrammetric data of the "
                   "drivers' eye locations. The result meets the recommendations of SAE J941 Sep2002, Jun1997 "
                   "and Oct1985.");
  tessun::setLabel(items[kHeadText],
                   "Head contours are useful in establishing accommodation requirements for head space. The result "
                   "meets recommendations of SAE J1052 Aug02 and Apr97.");
  tessun::setLabel(items[kEecText],
                   "The EEC Vision Points( V, P and E) are used for verifying compliance with the field of vision "
                   "requirements. The result meets recommendations of EEC 77/649.");
  tessun::setToggle(items[kNonAssociateToggle], "Create a non-associate Eye/Head geometry", false);
  // openWelcome runs as the dialog appears and closeWelcome as it closes, both with this step as
  // client.
  return tessun::runStepDialog(this, items, kWelcomeItemCount, openWelcome, closeWelcome, this);
}

// Passes once closeWelcome has marked the step entered, whatever the flag says.
bool ZR_ELWIZ_welcome_step::check_input(bool) {
  return tessun::checkStepEntered(this, "No parameters entered for the Welcome Step.");
}

}  // namespace Corvane
