// The mirror certification wizard's vehicle parameter group: what Next
// records for its point and backlite steps, when the group opens, and the
// done steps it shows in the navigator with an "Edit" action each. An
// outside mirror uses the ground wide point (and, on the passenger side of
// the one dual-target standard, the wheel protrusion point); an inside
// mirror the ground point and the backlite sheet.
#include <cstring>

#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// The passenger side standard with dual targets, which adds the wheel
// protrusion point.
constexpr int kDualTargetStandard = 4;

ZR_MCWIZ_app* vpdAppOf(ZR_MCWIZ_vpd_group* group) { return static_cast<ZR_MCWIZ_app*>(group->askApp()); }

// The group's expressions in navigator order (newest step first) for the
// run's location and standard.
int expressionsOf(ZR_MCWIZ_vpd_group* group, int expressions[2]) {
  ZR_MCWIZ_app* app = vpdAppOf(group);
  const int location = app->askLocation();
  int n = 0;
  if (location == ZR_MCWIZ_INSIDE) {
    expressions[n++] = ZR_MCWIZ_EXP_BACKLITE;
    expressions[n++] = ZR_MCWIZ_EXP_GROUNDP;
    return n;
  }
  if (location == ZR_MCWIZ_PASSENGER_SIDE && app->askStandard() == kDualTargetStandard)
    expressions[n++] = ZR_MCWIZ_EXP_WHEELP;
  expressions[n++] = ZR_MCWIZ_EXP_GROUNDWIDE;
  return n;
}

void vpdChildrenOf(ZR_MCWIZ_vpd_group* group, int* count, tag_t** objects, int** steps) {
  int expressions[2];
  const int n = expressionsOf(group, expressions);
  ZR_MCWIZ_step_exp_children(vpdAppOf(group), expressions, n, count, objects, steps);
}

// The step child `index` stands for; -1 when there is no such child.
int vpdStepOfChild(ZR_MCWIZ_vpd_group* group, unsigned int index) {
  int expressions[2];
  const int n = expressionsOf(group, expressions);
  return ZR_MCWIZ_step_exp_child_step(vpdAppOf(group), expressions, n, index);
}

struct VpdNode {
  const char* name;
  const char* icon;
};

// By step index.
const VpdNode kVpdNodes[] = {
    {"Ground Wide Point", "mirror_groundwide_sc.bmp"},
    {"Wheel Protrusion Point", "mirror_wheel_sc.bmp"},
    {"Ground Point", "mirror_ground_sc.bmp"},
    {"Backlite Sheet", "mirror_backlite_sc.bmp"},
};

// The expression a point step makes once it holds a point.
const int kPointExpressions[] = {ZR_MCWIZ_EXP_GROUNDWIDE, ZR_MCWIZ_EXP_WHEELP, ZR_MCWIZ_EXP_GROUNDP};

}  // namespace

namespace Corvane {

void ZR_MCWIZ_vpd_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  ZR_MCWIZ_app* app = vpdAppOf(this);
  int index = -1;
  for (int i = 0; i < askNumSteps(); ++i)
    if (getStepAtIndex(i) == step) index = i;
  switch (index) {
    case ZR_MCWIZ_GROUNDWIDE_STEP:
    case ZR_MCWIZ_WHEELP_STEP:
    case ZR_MCWIZ_GROUNDP_STEP:
      // The point steps mark themselves done when a point is picked.
      if (step->askStatus()) ZR_MCWIZ_create_step_exp(app, kPointExpressions[index]);
      return;
    case ZR_MCWIZ_BACKLITE_STEP: {
      int count = 0;
      askBackliteSheet(&count, nullptr);
      if (!step->askStatus() || count <= 0) {
        step->setStatus(false);
        return;
      }
      step->setResult(true);
      ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_BACKLITE);
      return;
    }
    default:
      return;
  }
}

// Open once the mirror parameter group's last step is done: the bezel
// curves of an outside mirror, the pivot point of an inside one.
bool ZR_MCWIZ_vpd_group::isAvailable() {
  ZR_MCWIZ_app* app = vpdAppOf(this);
  const int last = app->askLocation() == ZR_MCWIZ_INSIDE ? ZR_MCWIZ_EXP_PIVOT : ZR_MCWIZ_EXP_BEZEL;
  return ZR_MCWIZ_ask_step_exp(app, last) != NULL_TAG;
}

void ZR_MCWIZ_vpd_group::askChildObjects(int* count, tag_t** objects) {
  vpdChildrenOf(this, count, objects, nullptr);
}

unsigned int ZR_MCWIZ_vpd_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

char* ZR_MCWIZ_vpd_group::askChildNodeName(unsigned int index) {
  const int step = vpdStepOfChild(this, index);
  return step < 0 ? nullptr : ZR_MCWIZ_node_text(kVpdNodes[step].name);
}

const char* ZR_MCWIZ_vpd_group::askChildNodeIcon(unsigned int index) {
  const int step = vpdStepOfChild(this, index);
  return step < 0 ? nullptr : ZR_MCWIZ_node_text(kVpdNodes[step].icon);
}

int ZR_MCWIZ_vpd_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_vpd_group::askLeafMb3Actions(unsigned int index) {
  const int step = vpdStepOfChild(this, index);
  return ZR_MCWIZ_edit_action(askGroupNumber(), step < 0 ? 0 : step);
}

}  // namespace Corvane
