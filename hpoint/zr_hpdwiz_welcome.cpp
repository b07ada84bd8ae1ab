// The welcome group and step of the H-point design tool, their
// registrations, and the navigator "Edit" action that the welcome, type,
// targets, SgRP and report groups share.
#include "hpoint/zr_hpdwiz_welcome.h"

#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_defaults.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_navigator.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// Welcome group.

ZR_DEFINE_CLASS(ZR_HPDWIZ_welcome_group, ZR_WIZ_step_group, 0x21, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_welcome_group, WIZARD_step_group)

void ZR_HPDWIZ_welcome_group::apply() {
  // Only step 0 is touched, and only if it is a ZR_WIZ_design_step; if the dynamic_cast fails, the
  // result and status stay unset.
  if (auto* step = dynamic_cast<ZR_WIZ_design_step*>(getStepAtIndex(0))) {
    step->setResult(true);
    step->setStatus(true);
  }
}

// The welcome group is offered in every state; nothing in it depends on earlier input.
bool ZR_HPDWIZ_welcome_group::isAvailable() { return true; }
int ZR_HPDWIZ_welcome_group::askNumMb3Actions() { return ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS; }
// Each call builds a fresh array and data record through ZR_HPDWIZ_group_edit_actions, so the
// count returned just above must stay equal to that array's length.
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_welcome_group::askMb3Actions() { return ZR_HPDWIZ_group_edit_actions(this); }

// ---------------------------------------------------------------------------
// Welcome step.

ZR_DEFINE_CLASS(ZR_HPDWIZ_welcome_step, ZR_WIZ_design_step, 0x28, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_welcome_step, ZR_WIZ_design_step)

namespace {

// Constructed at load time at namespace scope, so both welcome classes are registered before any
// welcome object is built.
const tessun::ClassRegistrar<ZR_HPDWIZ_welcome_group, ZR_HPDWIZ_welcome_step> welcomeRegistrar;

// Slots of the dialog's item array in display order; kItemCount (3) sizes the array in uiMain.
enum { kIntro = 0, kSeparator, kText, kItemCount };

const char* const kWelcomeText =
    "This wizard enables you to create and modify HPD(H-Point Design Tool) as a feature according to the Driver "
    "Designated Seating Position Design Procedure and the Design Procedure for 2nd and 3rd Row Outboard Seating "
    "Position in J4002 Feb2004. \nThe HPD is a simplified CAD version of HPM(H-Point Machine), and is used during "
    "design to establish key reference points within the vehicle, including the SgRP(Seating Reference Point) for "
    "each occupant position, heel points(accelerator heel point for the driver and floor reference points for "
    "passengers). These points are then used to configure and measure many aspects of the interior "
    "compartment.\nIt meets the recommendation of SAE J4002 Feb2004. It applies to both Class A vehicle and Class "
    "B vehicle.";

// The client is the step that uiMain passes as the last argument of runStepDialog. The open
// callback hands the dialog to the application as its current dialog data, then sets the prompt.
void openWelcome(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_welcome_step*>(client);
  static_cast<ZR_HPDWIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose Next > to begin the H-Point Design Tool");
}

// On close, marks the owning group ready for apply; the close data and the destruct callback are
// ignored.
void closeWelcome(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  static_cast<ZR_HPDWIZ_welcome_step*>(client)->askGroup()->setReadyForApply(true);
}

}  // namespace

// Items are filled by slot index: the intro area at 0, a separator at 1, the fixed text at 2. The
// value returned is runStepDialog's own result.
int ZR_HPDWIZ_welcome_step::uiMain() {
  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setLabel(items[kText], kWelcomeText);
  return tessun::runStepDialog(this, items, kItemCount, openWelcome, closeWelcome, this);
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Shared pieces of the tool's simple groups.

WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_group_edit_actions(Corvane::WIZARD_step_group* group) {
  // The record comes from persistent memory and is reset by ZR_HPD_init_mb3_action. It is then
  // aimed at this group's number and step 0, which is what the navigator callback receives as
  // client data.
  auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(SM_alloc_persistent(sizeof(ZR_HPDWIZ_nav_action_data)));
  ZR_HPD_init_mb3_action(data);
  data->group = group->askGroupNumber();
  data->step = 0;
  // The length is ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS (1), so filling only element 0 covers the whole
  // array.
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(
      SM_alloc(sizeof(WIZ_wiznav_3mb_action_s) * ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS));
  // Value-initialising clears every field not set below before the Edit action is filled in.
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_HPDWIZ_navigator_cb;
  actions[0].client = data;
  actions[0].byteFlag2 = 1;
  return actions;
}

bool ZR_HPDWIZ_rule_exists(Corvane::ZR_HPDWIZ_app* app) {
  // The name buffer is 133 characters. The longest path, "root:" plus 132 characters plus ":", is
  // 138 characters, which fits in 160, so snprintf never truncates. For example, the name hpd1
  // gives "root:hpd1:".
  char name[133] = "";
  app->askRuleName(name);
  char path[160];
  std::snprintf(path, sizeof path, "root:%s:", name);
  return ZR_RL_ask_rule_exist(path);
}
