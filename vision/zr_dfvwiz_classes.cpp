// Registration and factories of the direct field of view wizard's groups
// and steps under the ZR_DFVWIZ schema (unqualified names as the older
// ones), and what the groups of the eye position, view limitation and check
// do: their apply, availability and navigator actions.
#include "vision/zr_dfvwiz_app.h"

#include "foundation/zr_wiz_step_util.h"

namespace Corvane {

namespace {

constexpr const char* kDfvSchema = "Corvane::ZR_DFVWIZ";

ZR_DFVWIZ_app* dfvAppOf(WIZARD_step_group* group) { return static_cast<ZR_DFVWIZ_app*>(group->askApp()); }

ZR_WIZ_design_step* stepOf(WIZARD_step_group* group, int index) {
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
}

// The group's step the wizard shows, or -1 when it shows another group's.
int currentIndex(WIZARD_step_group* group) {
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return i;
  return -1;
}

// The step of a group that an option chooses: 2 for an option other than
// 0, else 1.
int chosenStep(int option) { return option != 0 ? 2 : 1; }

int eyeType(ZR_DFVWIZ_app* app) {
  int option = 0;
  app->askEyeTypeOption(&option);
  return option;
}

int limitType(ZR_DFVWIZ_app* app) {
  int option = 0;
  app->askLimitTypeOption(&option);
  return option;
}

WIZ_wiznav_3mb_action_s* editAndRedefine(WIZARD_step_group* group, int option) {
  static const char* const kLabels[] = {"Edit", "Redefine"};
  const int steps[] = {chosenStep(option), 0};
  return ZR_DFVWIZ_group_actions(group, 2, kLabels, steps);
}

void setCurrentDone(WIZARD_step_group* group) {
  const int index = currentIndex(group);
  if (index >= 0) stepOf(group, index)->setStatus(true);
}

}  // namespace

ZR_DEFINE_CLASS(ZR_DFVWIZ_eye_group, ZR_WIZ_step_group, 0x19, "Corvane::ZR_WIZ_step_group", kDfvSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_DFVWIZ_eye_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_DFVWIZ_limit_group, ZR_WIZ_step_group, 0x1a, "Corvane::ZR_WIZ_step_group", kDfvSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_DFVWIZ_limit_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_DFVWIZ_output_group, ZR_WIZ_step_group, 0x1b, "Corvane::ZR_WIZ_step_group", kDfvSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_DFVWIZ_output_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_DFVWIZ_chk_group, ZR_WIZ_step_group, 0x1c, "Corvane::ZR_WIZ_step_group", kDfvSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_DFVWIZ_chk_group, WIZARD_step_group)

ZR_DEFINE_CLASS(ZR_DFVWIZ_welcome_step, ZR_WIZ_design_step, 0x1d, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_welcome_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_eye_type_step, ZR_WIZ_design_step, 0x1e, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_eye_type_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_eye_pt_step, ZR_WIZ_design_step, 0x20, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_eye_pt_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_limit_type_step, ZR_WIZ_design_step, 0x21, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_limit_type_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_limit_geo_step, ZR_WIZ_design_step, 0x22, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_limit_geo_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_limit_para_step, ZR_WIZ_design_step, 0x23, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_limit_para_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_output_step, ZR_WIZ_design_step, 0x24, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_output_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_DFVWIZ_chk_step, ZR_WIZ_design_step, 0x25, "Corvane::ZR_WIZ_design_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_chk_step, ZR_WIZ_design_step)

ZR_DEFINE_CLASS(ZR_DFVWIZ_eye_ellipse_step, ZR_WIZ_eye_step, 0x1f, "Corvane::ZR_WIZ_eye_step", kDfvSchema)
ZR_DEFINE_STEP_FACTORY(ZR_DFVWIZ_eye_ellipse_step, ZR_WIZ_design_step)

// ---- eye position -----------------------------------------------------------

// Leaving the eyellipse step links an eyellipse of another part into the
// work part; a failed link leaves the step not done.
void ZR_DFVWIZ_eye_group::apply() {
  const int index = currentIndex(this);
  if (index != 1) {
    setCurrentDone(this);
    return;
  }
  auto* step = static_cast<ZR_DFVWIZ_eye_ellipse_step*>(stepOf(this, 1));
  if (!step->askStatus()) return;
  if (step->createLinkEyellipse(dfvAppOf(this)->askFrec()) != 0) step->setStatus(false);
}
int ZR_DFVWIZ_eye_group::askNumMb3Actions() { return 2; }
WIZ_wiznav_3mb_action_s* ZR_DFVWIZ_eye_group::askMb3Actions() { return editAndRedefine(this, eyeType(dfvAppOf(this))); }
bool ZR_DFVWIZ_eye_group::isAvailable() { return true; }

// ---- view limitation --------------------------------------------------------

void ZR_DFVWIZ_limit_group::apply() { setCurrentDone(this); }
int ZR_DFVWIZ_limit_group::askNumMb3Actions() { return 2; }
WIZ_wiznav_3mb_action_s* ZR_DFVWIZ_limit_group::askMb3Actions() {
  return editAndRedefine(this, limitType(dfvAppOf(this)));
}
// Available once the eye position's chosen step is done.
bool ZR_DFVWIZ_limit_group::isAvailable() {
  ZR_DFVWIZ_app* app = dfvAppOf(this);
  return stepOf(app->getGroupAtIndex(ZR_DFVWIZ_EYE_GROUP), chosenStep(eyeType(app)))->askStatus();
}

// ---- output -----------------------------------------------------------------

int ZR_DFVWIZ_output_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_DFVWIZ_output_group::askMb3Actions() {
  static const char* const kLabels[] = {"Edit"};
  const int steps[] = {0};
  return ZR_DFVWIZ_group_actions(this, 1, kLabels, steps);
}
// Available once the view limitation's chosen step is done.
bool ZR_DFVWIZ_output_group::isAvailable() {
  ZR_DFVWIZ_app* app = dfvAppOf(this);
  return stepOf(app->getGroupAtIndex(ZR_DFVWIZ_LIMIT_GROUP), chosenStep(limitType(app)))->askStatus();
}

// ---- check ------------------------------------------------------------------

void ZR_DFVWIZ_chk_group::apply() { setCurrentDone(this); }
int ZR_DFVWIZ_chk_group::askNumMb3Actions() { return 2; }
// Only a view through an aperture has checkers, once the output is done
// with checkers on.
bool ZR_DFVWIZ_chk_group::isAvailable() {
  ZR_DFVWIZ_app* app = dfvAppOf(this);
  if (limitType(app) != 0) return false;
  int check = 0;
  app->askCheckOption(&check);
  return stepOf(app->getGroupAtIndex(ZR_DFVWIZ_OUTPUT_GROUP), 0)->askStatus() && check != 0;
}

namespace {
const tessun::ClassRegistrar<ZR_DFVWIZ_eye_group, ZR_DFVWIZ_limit_group, ZR_DFVWIZ_output_group, ZR_DFVWIZ_chk_group,
                             ZR_DFVWIZ_welcome_step, ZR_DFVWIZ_eye_type_step, ZR_DFVWIZ_eye_ellipse_step,
                             ZR_DFVWIZ_eye_pt_step, ZR_DFVWIZ_limit_type_step, ZR_DFVWIZ_limit_geo_step,
                             ZR_DFVWIZ_limit_para_step, ZR_DFVWIZ_output_step, ZR_DFVWIZ_chk_step> dfvRegistrar;
}  // namespace

}  // namespace Corvane
