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

// A step of a wizard's tree and the group it goes into, for a wizard whose
// steps derive from `Step` (the foundation's step base, or a tool's own on
// the host's step class).
template <typename Step>
struct BasicTreeStepRow {
  int group;  // the group's index in the tree
  Step* (*make)(Corvane::WIZARD_app*, const char*, const char*, int, int, bool, int, const char**, int);
  const char* label;
  const char* bitmap;
  int firstSetting;   // the step's first setting (1 for a welcome step)
  const char* intro;  // the introduction line
};
using TreeStepRow = BasicTreeStepRow<Corvane::ZR_WIZ_design_step>;

// The factory `F` of a step class behind the row's pointer type.
template <typename Step, typename F>
auto basicStepFactory() -> decltype(BasicTreeStepRow<Step>::make) {
  return [](Corvane::WIZARD_app* app, const char* label, const char* bitmap, int s1, int s2, bool flag, int s3,
            const char** intro, int count) -> Step* {
    return F::object(app, label, bitmap, s1, s2, flag, s3, intro, count);
  };
}

// Makes the row's group (not a multiple one).
Corvane::WIZARD_step_group* makeTreeGroup(Corvane::WIZARD_app* app, const TreeGroupRow& row);
// Makes the row's step with the settings every wizard's steps share and two
// introduction lines: the row's and an empty one.
template <typename Step>
Step* makeTreeStep(Corvane::WIZARD_app* app, const BasicTreeStepRow<Step>& row) {
  const char* intro[] = {row.intro, ""};
  return row.make(app, row.label, row.bitmap, row.firstSetting, 1, true, 2, intro, 2);
}

}  // namespace tessun
