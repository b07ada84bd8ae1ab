// The mirror certification wizard's mirror parameter group: what Next
// records for each of its five steps, when the group opens, and the done
// steps it shows in the navigator with an "Edit" action each.
#include <cstring>

#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

ZR_MCWIZ_app* mpdAppOf(ZR_MCWIZ_mpd_group* group) { return static_cast<ZR_MCWIZ_app*>(group->askApp()); }

// The steps of the group that belong to the job, as their expressions in
// path order: they depend on the location, the standard code and whether
// the mirror may rotate (taken as allowed until the mirror sheet is done).
int pathOf(ZR_MCWIZ_mpd_group* group, int path[5]) {
  ZR_MCWIZ_app* app = mpdAppOf(group);
  const int location = app->askLocation();
  const int standard = app->askStandard();
  bool rotation = true;
  if (ZR_MCWIZ_ask_step_exp(app, ZR_MCWIZ_EXP_MIRRORSHEET) != NULL_TAG) group->askMirrorRotation(&rotation);
  int n = 0;
  path[n++] = ZR_MCWIZ_EXP_MIRRORSHEET;
  path[n++] = ZR_MCWIZ_EXP_PIVOT;
  if (location == ZR_MCWIZ_INSIDE) return n;
  if (rotation) path[n++] = ZR_MCWIZ_EXP_PRIME;
  if (location == ZR_MCWIZ_PASSENGER_SIDE && (standard == 0 || standard == 5)) path[n++] = ZR_MCWIZ_EXP_DRIVERM;
  path[n++] = ZR_MCWIZ_EXP_BEZEL;
  return n;
}

// The children's expressions, newest first: every step of the path up to
// the last one done. A step on the way whose expression is missing (a later
// visit changed the path) is left out by the children helper.
int childExpressions(ZR_MCWIZ_mpd_group* group, int newestFirst[5]) {
  ZR_MCWIZ_app* app = mpdAppOf(group);
  int path[5];
  const int n = pathOf(group, path);
  int last = n - 1;
  while (last >= 0 && ZR_MCWIZ_ask_step_exp(app, path[last]) == NULL_TAG) --last;
  for (int i = 0; i <= last; ++i) newestFirst[i] = path[last - i];
  return last + 1;
}

void mpdChildrenOf(ZR_MCWIZ_mpd_group* group, int* count, tag_t** objects, int** steps) {
  int expressions[5];
  const int n = childExpressions(group, expressions);
  ZR_MCWIZ_step_exp_children(mpdAppOf(group), expressions, n, count, objects, steps);
}

// The step child `index` stands for; -1 when there is no such child.
int mpdStepOfChild(ZR_MCWIZ_mpd_group* group, unsigned int index) {
  int expressions[5];
  const int n = childExpressions(group, expressions);
  return ZR_MCWIZ_step_exp_child_step(mpdAppOf(group), expressions, n, index);
}

struct MpdNode {
  const char* name;
  const char* icon;
};

// By step index.
const MpdNode kMpdNodes[] = {
    {"Mirror Sheet", "mirror_sheet_sc.bmp"},
    {"Pivot Point", "mirror_pivot_sc.bmp"},
    {"Prime Point", "mirror_prime_sc.bmp"},
    {"Driver Mirror Sheet", "mirror_sheet_sc.bmp"},
    {"Bezel Curves", "mirror_bezel_sc.bmp"},
};

}  // namespace

namespace Corvane {

void ZR_MCWIZ_mpd_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  ZR_MCWIZ_app* app = mpdAppOf(this);
  int index = -1;
  for (int i = 0; i < askNumSteps(); ++i)
    if (getStepAtIndex(i) == step) index = i;
  switch (index) {
    case ZR_MCWIZ_MIRROR_SHEET_STEP: {
      tag_t sheet = NULL_TAG;
      askMirrorSheet(&sheet);
      if (sheet == NULL_TAG) {
        step->setStatus(false);
        return;
      }
      step->setStatus(true);
      step->setResult(true);
      ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_MIRRORSHEET);
      return;
    }
    case ZR_MCWIZ_PIVOT_STEP:
      if (step->askStatus()) ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_PIVOT);
      return;
    case ZR_MCWIZ_PRIME_STEP:
      if (step->askStatus())
        ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_PRIME);
      else
        step->setResult(false);
      return;
    case ZR_MCWIZ_DRIVERM_STEP: {
      bool skip = false;
      tag_t driver = NULL_TAG;
      askSkipAreaCom(&skip);
      askDriverMirror(&driver);
      if (!skip && driver == NULL_TAG) {
        step->setStatus(false);
        return;
      }
      step->setStatus(true);
      step->setResult(true);
      ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_DRIVERM);
      return;
    }
    case ZR_MCWIZ_BEZEL_STEP:
      if (!step->askStatus()) return;
      step->setResult(true);
      ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_BEZEL);
      return;
    default:
      return;
  }
}

// Open once either driver position group is done: the hip point, or the
// eye point distance after the eyellipse.
bool ZR_MCWIZ_mpd_group::isAvailable() {
  ZR_MCWIZ_app* app = mpdAppOf(this);
  return app->askStep(ZR_MCWIZ_SGRP_GROUP, 0)->askResult() ||
         app->askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYEDIST_STEP)->askResult();
}

void ZR_MCWIZ_mpd_group::askChildObjects(int* count, tag_t** objects) {
  mpdChildrenOf(this, count, objects, nullptr);
}

unsigned int ZR_MCWIZ_mpd_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

char* ZR_MCWIZ_mpd_group::askChildNodeName(unsigned int index) {
  const int step = mpdStepOfChild(this, index);
  return step < 0 ? nullptr : ZR_MCWIZ_node_text(kMpdNodes[step].name);
}

const char* ZR_MCWIZ_mpd_group::askChildNodeIcon(unsigned int index) {
  const int step = mpdStepOfChild(this, index);
  return step < 0 ? nullptr : ZR_MCWIZ_node_text(kMpdNodes[step].icon);
}

int ZR_MCWIZ_mpd_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_mpd_group::askLeafMb3Actions(unsigned int index) {
  const int step = mpdStepOfChild(this, index);
  return ZR_MCWIZ_edit_action(askGroupNumber(), step < 0 ? 0 : step);
}

}  // namespace Corvane
