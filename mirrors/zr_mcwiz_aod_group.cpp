// The mirror certification wizard's analysis options group: what Next
// records for each of its seven steps, when the group opens, and the done
// convex, loading and restriction steps it shows in the navigator with an
// "Edit" action each.
#include <cstring>

#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

ZR_MCWIZ_app* appOf(ZR_MCWIZ_aod_group* group) { return static_cast<ZR_MCWIZ_app*>(group->askApp()); }

// The steps the navigator shows, newest first. The load point steps never
// show: they belong to the loading choice.
const int kChildExpressions[] = {ZR_MCWIZ_EXP_MTRESTRICT, ZR_MCWIZ_EXP_EMRESTRICT, ZR_MCWIZ_EXP_LOADING,
                                 ZR_MCWIZ_EXP_CONDEV};
constexpr int kChildCount = static_cast<int>(sizeof kChildExpressions / sizeof kChildExpressions[0]);

// The step child `index` stands for; -1 when there is no such child.
int stepOfChild(ZR_MCWIZ_aod_group* group, unsigned int index) {
  return ZR_MCWIZ_step_exp_child_step(appOf(group), kChildExpressions, kChildCount, index);
}

struct Node {
  int step;
  const char* name;
  const char* outsideIcon;
  const char* insideIcon;
};

const Node kNodes[] = {
    {ZR_MCWIZ_CONDEV_STEP, "Mirror Construction & Deviate from Standard", "mirror_condev_sc.bmp",
     "mirror_condev_sc.bmp"},
    {ZR_MCWIZ_LOADING_STEP, "Vehicle Loading", "mirror_loading_sc.bmp", "mirror_loading_sc.bmp"},
    {ZR_MCWIZ_EMRESTRICT_STEP, "Eye-Mirrror Restrictions", "mirror_outer_restrict1_sc.bmp",
     "mirror_inner_restrict1_sc.bmp"},
    {ZR_MCWIZ_MTRESTRICT_STEP, "Mirror-Target Restrictions", "mirror_outer_restrict2_sc.bmp",
     "mirror_inner_restrict2_sc.bmp"},
};

const Node* nodeOf(int step) {
  for (const Node& n : kNodes)
    if (n.step == step) return &n;
  return nullptr;
}

}  // namespace

namespace Corvane {

// The convex and loading steps decide their own status in their dialogs;
// their check result is set even when the status is false, so that the
// page shows the user's entries again. A load point step counts only with
// its point; the restriction steps are optional and done by leaving them.
void ZR_MCWIZ_aod_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  ZR_MCWIZ_app* app = appOf(this);
  int index = -1;
  for (int i = 0; i < askNumSteps(); ++i)
    if (getStepAtIndex(i) == step) index = i;
  struct Row {
    int step;
    int expression;
    bool needsStatus;
    bool completes;
  };
  static const Row kRows[] = {
      {ZR_MCWIZ_CONDEV_STEP, ZR_MCWIZ_EXP_CONDEV, false, false},
      {ZR_MCWIZ_LOADING_STEP, ZR_MCWIZ_EXP_LOADING, false, false},
      {ZR_MCWIZ_DESIGNREF_STEP, ZR_MCWIZ_EXP_DESIGNREF, true, false},
      {ZR_MCWIZ_FRONTLOAD_STEP, ZR_MCWIZ_EXP_FRONTLOAD, true, false},
      {ZR_MCWIZ_REARLOAD_STEP, ZR_MCWIZ_EXP_REARLOAD, true, false},
      {ZR_MCWIZ_EMRESTRICT_STEP, ZR_MCWIZ_EXP_EMRESTRICT, false, true},
      {ZR_MCWIZ_MTRESTRICT_STEP, ZR_MCWIZ_EXP_MTRESTRICT, false, true},
  };
  for (const Row& row : kRows) {
    if (row.step != index) continue;
    if (row.needsStatus && !step->askStatus()) return;
    if (row.completes) step->setStatus(true);
    step->setResult(true);
    ZR_MCWIZ_create_step_exp(app, row.expression);
    return;
  }
}

// Open once the last step of the vehicle group for the location and
// standard is done.
bool ZR_MCWIZ_aod_group::isAvailable() {
  ZR_MCWIZ_app* app = appOf(this);
  const int location = app->askLocation();
  int last = ZR_MCWIZ_EXP_GROUNDWIDE;
  if (location == ZR_MCWIZ_INSIDE)
    last = ZR_MCWIZ_EXP_BACKLITE;
  else if (location == ZR_MCWIZ_PASSENGER_SIDE && app->askStandard() == 4)
    last = ZR_MCWIZ_EXP_WHEELP;
  return ZR_MCWIZ_ask_step_exp(app, last) != NULL_TAG;
}

void ZR_MCWIZ_aod_group::askChildObjects(int* count, tag_t** objects) {
  ZR_MCWIZ_step_exp_children(appOf(this), kChildExpressions, kChildCount, count, objects, nullptr);
}

unsigned int ZR_MCWIZ_aod_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

char* ZR_MCWIZ_aod_group::askChildNodeName(unsigned int index) {
  const Node* node = nodeOf(stepOfChild(this, index));
  return node ? ZR_MCWIZ_node_text(node->name) : nullptr;
}

// The restriction icons show which side of the car the mirror is on.
const char* ZR_MCWIZ_aod_group::askChildNodeIcon(unsigned int index) {
  const Node* node = nodeOf(stepOfChild(this, index));
  if (!node) return nullptr;
  return ZR_MCWIZ_node_text(appOf(this)->askLocation() == ZR_MCWIZ_INSIDE ? node->insideIcon : node->outsideIcon);
}

int ZR_MCWIZ_aod_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_aod_group::askLeafMb3Actions(unsigned int index) {
  const int step = stepOfChild(this, index);
  return ZR_MCWIZ_edit_action(askGroupNumber(), step < 0 ? 0 : step);
}

}  // namespace Corvane
