// Registration, stored values, factories and group behaviour of the A-pillar
// obstruction wizard's application, groups and steps. Every class registers
// at load under the ZR_APOWIZ schema, with its unqualified name and the
// unqualified schema as the older names, in the order of the tree.
#include "vision/zr_apowiz_classes.h"

#include "host/memory.h"
#include "vision/zr_apowiz_app.h"

namespace Corvane {

namespace {

constexpr const char* kApoSchema = "Corvane::ZR_APOWIZ";
constexpr const char* kApoGroupBase = "Corvane::ZR_WIZ_step_group";
constexpr const char* kApoStepBase = "Corvane::ZR_WIZ_design_step";

using tessun::askTags;
using tessun::setTags;

ZR_WIZ_design_step* apoStepOf(WIZARD_step_group* group, int index) {
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
}

ZR_WIZ_design_step* stepAt(WIZARD_step_group* group, int groupIndex, int stepIndex) {
  WIZARD_step_group* other = group->askApp()->getGroupAtIndex(groupIndex);
  return other ? apoStepOf(other, stepIndex) : nullptr;
}

bool statusOf(ZR_WIZ_design_step* step) { return step && step->askStatus(); }

ZR_APOWIZ_app* apoAppOf(WIZARD_step_group* group) { return static_cast<ZR_APOWIZ_app*>(group->askApp()); }

// The group's step the wizard shows, or its first.
ZR_WIZ_design_step* currentStep(WIZARD_step_group* group) {
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return apoStepOf(group, i);
  return apoStepOf(group, 0);
}

void markDone(ZR_WIZ_design_step* step) {
  if (!step) return;
  step->setResult(true);
  step->setStatus(true);
}

}  // namespace

int ZR_APOWIZ_eye_step_of_standard(int standard) {
  return standard == ZR_APOWIZ_SAE_CLASS_A ? 0 : standard == ZR_APOWIZ_SAE_CLASS_B ? 1 : 2;
}

// ---- application ------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_APOWIZ_app, ZR_WIZ_app, 0x13, "Corvane::ZR_WIZ_app", kApoSchema)

ZR_APOWIZ_app* ZR_APOWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_APOWIZ_app, ZR_WIZ_app>(ZR_APOWIZ_appClassId, title, label, smallBitmap,
                                                           bannerBitmap);
}

// ---- groups -----------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_APOWIZ_wel_group, ZR_WIZ_step_group, 0x14, kApoGroupBase, kApoSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_APOWIZ_wel_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_APOWIZ_standard_group, ZR_WIZ_step_group, 0x15, kApoGroupBase, kApoSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_APOWIZ_standard_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_APOWIZ_eye_group, ZR_WIZ_step_group, 0x16, kApoGroupBase, kApoSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_APOWIZ_eye_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_APOWIZ_obstruction_group, ZR_WIZ_step_group, 0x17, kApoGroupBase, kApoSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_APOWIZ_obstruction_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_APOWIZ_report_group, ZR_WIZ_step_group, 0x18, kApoGroupBase, kApoSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_APOWIZ_report_group, WIZARD_step_group)

#define ZR_APOWIZ_EDIT_ACTION(Group)                           \
  int Group::askNumMb3Actions() { return 1; }                  \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_APOWIZ_group_edit_actions(this); }

ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_wel_group)
ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_standard_group)
ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_obstruction_group)
ZR_APOWIZ_EDIT_ACTION(ZR_APOWIZ_report_group)

#undef ZR_APOWIZ_EDIT_ACTION

bool ZR_APOWIZ_wel_group::isAvailable() { return true; }
void ZR_APOWIZ_wel_group::apply() { markDone(apoStepOf(this, 0)); }

bool ZR_APOWIZ_standard_group::isAvailable() { return statusOf(stepAt(this, ZR_APOWIZ_WELCOME_GROUP, 0)); }
void ZR_APOWIZ_standard_group::apply() { markDone(apoStepOf(this, 0)); }

bool ZR_APOWIZ_eye_group::isAvailable() { return statusOf(stepAt(this, ZR_APOWIZ_STANDARD_GROUP, 0)); }

bool ZR_APOWIZ_obstruction_group::isAvailable() { return statusOf(apoAppOf(this)->askEyeStep()); }
void ZR_APOWIZ_obstruction_group::apply() { markDone(currentStep(this)); }

bool ZR_APOWIZ_report_group::isAvailable() {
  ZR_APOWIZ_app* app = apoAppOf(this);
  const bool eec = app->askStandardStep()->askStandard() == ZR_APOWIZ_EEC &&
                   app->askObstructionStep()->askObstructionMethod() == ZR_APOWIZ_MEASURE;
  return statusOf(stepAt(this, ZR_APOWIZ_OBSTRUCTION_GROUP, eec ? ZR_APOWIZ_EEC_STEP : ZR_APOWIZ_OBSTRUCTION_STEP));
}
void ZR_APOWIZ_report_group::apply() { markDone(apoStepOf(this, 0)); }

// ---- steps ------------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_APOWIZ_welcome_step, ZR_WIZ_design_step, 0x19, kApoStepBase, kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_welcome_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_APOWIZ_standard_step, ZR_WIZ_design_step, 0x1a, kApoStepBase, kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_standard_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_APOWIZ_eye_step, ZR_WIZ_design_step, 0x1b, kApoStepBase, kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_eye_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_APOWIZ_eyellipse_step, ZR_WIZ_eye_step, 0x1c, "Corvane::ZR_WIZ_eye_step", kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_eyellipse_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_APOWIZ_obstruction_step, ZR_WIZ_design_step, 0x1d, kApoStepBase, kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_obstruction_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_APOWIZ_obstr_eec_step, ZR_WIZ_design_step, 0x1e, kApoStepBase, kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_obstr_eec_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_APOWIZ_report_step, ZR_WIZ_design_step, 0x1f, kApoStepBase, kApoSchema)
ZR_DEFINE_STEP_FACTORY(ZR_APOWIZ_report_step, ZR_WIZ_design_step)

namespace {
const tessun::ClassRegistrar<ZR_APOWIZ_app, ZR_APOWIZ_wel_group, ZR_APOWIZ_standard_group, ZR_APOWIZ_eye_group,
                             ZR_APOWIZ_obstruction_group, ZR_APOWIZ_report_group, ZR_APOWIZ_welcome_step,
                             ZR_APOWIZ_standard_step, ZR_APOWIZ_eye_step, ZR_APOWIZ_eyellipse_step,
                             ZR_APOWIZ_obstruction_step, ZR_APOWIZ_obstr_eec_step, ZR_APOWIZ_report_step>
    apoRegistrar;
}  // namespace

}  // namespace Corvane
