// A wizard's tree written as tables: one row per step group and one per
// step, the same row types for every wizard, and the two calls that make
// a row's group and a row's step.
#pragma once

#include "foundation/zr_wiz_step_util.h"

namespace tessun {

// A step group of a wizard's tree.
struct TreeGroupRow {
  GroupFactory make;
  const char* label;
  const char* small;   // the group's small bitmap
  const char* banner;  // the group's banner bitmap
};

// A step of a wizard's tree and the group it goes into; `Step` is the
// wizard's step base.
template <class Step>
struct TreeStepRowOf {
  int group;  // the group's index in the tree
  StepFactoryOf<Step> make;
  const char* label;
  const char* bitmap;
  int firstSetting;   // the step's first setting (1 for a welcome step)
  const char* intro;  // the introduction line
};
using TreeStepRow = TreeStepRowOf<Corvane::ZR_WIZ_design_step>;

// Makes the row's group (not a multiple one).
Corvane::WIZARD_step_group* makeTreeGroup(Corvane::WIZARD_app* app, const TreeGroupRow& row);
// Makes the row's step with the settings every wizard's steps share and two
// introduction lines: the row's and an empty one.
template <class Step>
Step* makeTreeStep(Corvane::WIZARD_app* app, const TreeStepRowOf<Step>& row) {
  const char* intro[] = {row.intro, ""};
  return row.make(app, row.label, row.bitmap, row.firstSetting, 1, true, 2, intro, 2);
}

}  // namespace tessun
