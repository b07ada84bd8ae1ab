// The reflection data wizard's groups: what each checks when applied (the
// step's status and check result, on which the next group's availability
// and Next depend), the order in which they become available, and the
// navigator's "Edit" action that jumps to a group's step.
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "mirrors/zr_rdwiz_app.h"

namespace Corvane {

namespace {

// The group's step marked done, with the check's result.
void markDone(WIZARD_step_group* group, bool result) {
  auto* step = static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(0));
  step->setStatus(true);
  step->setResult(result);
}

// A group is available once the step of the group before it is done and
// its check passed.
bool previousDone(WIZARD_step_group* group) {
  WIZARD_app* app = group->askApp();
  WIZARD_step_group* previous = app->getGroupAtIndex(group->askGroupNumber() - 1);
  if (!previous) return false;
  auto* step = static_cast<ZR_WIZ_design_step*>(previous->getStepAtIndex(0));
  return step && step->askStatus() && step->askResult();
}

// The jump an "Edit" action carries.
struct Jump {
  int group;
  int step;
};

void ZR_RDWIZ_jump_cb(void* client) {
  const Jump* jump = static_cast<const Jump*>(client);
  ZR_RDWIZ_jump_to_step(jump->group, jump->step);
}

}  // namespace

void ZR_RDWIZ_wel_group::apply() { markDone(this, true); }
bool ZR_RDWIZ_wel_group::isAvailable() { return true; }

void ZR_RDWIZ_eye_group::apply() {
  tag_t point = NULL_TAG;
  askEyePoint(&point);
  markDone(this, point != NULL_TAG);
}
bool ZR_RDWIZ_eye_group::isAvailable() { return previousDone(this); }

void ZR_RDWIZ_face_group::apply() {
  markDone(this, true);
  int count = 0;
  askFaceObjs(&count, nullptr);
  double index = 0.0, thickness = 0.0;
  askFaceParameters(&index, &thickness);
  bool result = true;
  if (!(index > 1.0)) {
    tessun::showInputError({"Index of refraction:", "The entered value is outside the allowed range.",
                            "The refraction index must be greater than 1.0."});
    result = false;
  }
  if (count <= 0) result = false;
  static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0))->setResult(result);
}
bool ZR_RDWIZ_face_group::isAvailable() { return previousDone(this); }

void ZR_RDWIZ_data_group::apply() {
  int count = 0;
  askDataObjs(&count, nullptr);
  markDone(this, count > 0);
}
bool ZR_RDWIZ_data_group::isAvailable() { return previousDone(this); }

void ZR_RDWIZ_display_group::apply() { markDone(this, true); }
bool ZR_RDWIZ_display_group::isAvailable() { return previousDone(this); }

#define ZR_RDWIZ_EDIT_ACTION(Group)                                                                  \
  int Group::askNumMb3Actions() { return 1; }                                                        \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_RDWIZ_edit_action(askGroupNumber()); }

ZR_RDWIZ_EDIT_ACTION(ZR_RDWIZ_eye_group)
ZR_RDWIZ_EDIT_ACTION(ZR_RDWIZ_face_group)
ZR_RDWIZ_EDIT_ACTION(ZR_RDWIZ_data_group)
ZR_RDWIZ_EDIT_ACTION(ZR_RDWIZ_display_group)

#undef ZR_RDWIZ_EDIT_ACTION

}  // namespace Corvane

WIZ_wiznav_3mb_action_s* ZR_RDWIZ_edit_action(int group) {
  using namespace Corvane;
  auto* jump = static_cast<Jump*>(SM_alloc_persistent(sizeof(Jump)));
  *jump = {group, 0};
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_RDWIZ_jump_cb;
  actions[0].client = jump;
  actions[0].byteFlag2 = 1;
  return actions;
}

void ZR_RDWIZ_jump_to_step(int group, int step) {
  // Whatever the selecting steps had selected does not follow the user to
  // another step.
  SEL_free_list(SEL_ask_selected_objects(ZR_RDWIZ_ask_selection()));
  tessun::jumpToStep(ZR_RDWIZ_ask_running_app(), group, step);
}
