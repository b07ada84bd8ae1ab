// The glazing shade band wizard's persistent application, groups and
// steps: the values each keeps with their accessors, and the factories.
// The classes register under the ZR_GLAZEWIZ schema, their single values
// as arrays of one element. What the application, the groups and the steps
// do lives with the wizard's launch, groups and dialogs.
#pragma once

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// ---- application --------------------------------------------------------------

// The name of the rule instance the run creates or edits, asked into a
// buffer of 1024 characters (cut to fit).
#define ZR_GLAZEWIZ_APP_FIELDS(F, G) F(STRING_1, rule_name, 0x0, 1024, askRuleName, setRuleName)

class ZR_GLAZEWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_GLAZEWIZ_app)
  ZR_FIELDS(ZR_GLAZEWIZ_APP_FIELDS)

 public:
  // The wizard's own loop, navigation, quit and finish (the writer of the
  // rule instance), in windshield/zr_glazewiz_app_definitions.
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;
  // The step Next leads to: the glazing areas chosen, one after the other.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_GLAZEWIZ_app)

struct ZR_GLAZEWIZ_appFactory {
  static ZR_GLAZEWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                                 const char* bannerBitmap);
};

// ---- groups -------------------------------------------------------------------

// Each group is available once the step before it passed its check; the
// eyellipse and glazing types groups offer the navigator's "Edit" action.
// What the groups do lives in windshield/zr_glazewiz_steps.
class ZR_GLAZEWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_GLAZEWIZ_wel_group)

 public:
  void apply() override;
  bool isAvailable() override;
};

class ZR_GLAZEWIZ_eye_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_GLAZEWIZ_eye_group)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  bool isAvailable() override;
};

// The glazing switches by area: 0 forward, 1 fixed side, 2 rear.
#define ZR_GLAZEWIZ_TYPE_GROUP_FIELDS(F, G) F(BOOLS, Options, 0x1, 3, askOptions, setOptions)

class ZR_GLAZEWIZ_type_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_GLAZEWIZ_type_group)
  ZR_FIELDS(ZR_GLAZEWIZ_TYPE_GROUP_FIELDS)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  bool isAvailable() override;
};

// The upper view boundary height (vehicle Z, part units) and whether it is
// used; the forward, fixed side and rear glazing objects with their smart
// collectors (0 = none). A list's ask gives its length and, with `tags`, a
// new copy (host memory) when it holds any tag. The three counts are
// stored and never used.
#define ZR_GLAZEWIZ_GEOMETRY_GROUP_FIELDS(F, G)                                     \
  F(REAL_1, RearViewHeight, 0xc, 0, askRearViewHeight, setRearViewHeight)           \
  F(TAG_LIST, ForwardSurface, 0x3, 0, askForwardSurface, setForwardSurface)         \
  F(TAG_LIST, SideSurface, 0x6, 0, askSideSurface, setSideSurface)                  \
  F(TAG_LIST, RearSurface, 0x9, 0, askRearSurface, setRearSurface)                  \
  G(INT_1, nForwardSurface, 0x2, 0)                                                 \
  F(TAG_1, ForwardCollector, 0x4, 0, askForwardCollector, setForwardCollector)      \
  G(INT_1, nSideSurface, 0x5, 0)                                                    \
  F(TAG_1, SideCollector, 0x7, 0, askSideCollector, setSideCollector)               \
  G(INT_1, nRearSurface, 0x8, 0)                                                    \
  F(TAG_1, RearCollector, 0xa, 0, askRearCollector, setRearCollector)               \
  F(BOOL_1, RearViewSwitch, 0xb, 0, askRearViewSwitch, setRearViewSwitch)

// The navigator shows one child node per glazing area that passed its
// check (its step expression), rear first, each with an "Edit" action.
class ZR_GLAZEWIZ_geometry_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_GLAZEWIZ_geometry_group)
  ZR_FIELDS(ZR_GLAZEWIZ_GEOMETRY_GROUP_FIELDS)

 public:
  void apply() override;
  // The step expressions of the areas that exist, rear first; a new array
  // (host memory, null when there is none).
  void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  const char* askChildNodeIcon(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  bool isAvailable() override;
  char* askChildNodeName(unsigned int index) override;
};

#define ZR_GLAZEWIZ_GROUP_GLOBALS(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)     \
  ZR_DECLARE_GROUP_FACTORY(Group)
ZR_GLAZEWIZ_GROUP_GLOBALS(ZR_GLAZEWIZ_wel_group)
ZR_GLAZEWIZ_GROUP_GLOBALS(ZR_GLAZEWIZ_eye_group)
ZR_GLAZEWIZ_GROUP_GLOBALS(ZR_GLAZEWIZ_type_group)
ZR_GLAZEWIZ_GROUP_GLOBALS(ZR_GLAZEWIZ_geometry_group)
#undef ZR_GLAZEWIZ_GROUP_GLOBALS

// ---- steps --------------------------------------------------------------------

// The steps' dialogs and checks live in windshield/zr_glazewiz_steps.
#define ZR_GLAZEWIZ_DECLARE_STEP(Step, Base, ...) \
  class Step : public Base {                      \
    ZR_PERSISTENT_CLASS(Step)                     \
                                                  \
   public:                                        \
    __VA_ARGS__                                   \
  };                                              \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)               \
  ZR_DECLARE_STEP_FACTORY(Step)

ZR_GLAZEWIZ_DECLARE_STEP(ZR_GLAZEWIZ_welcome_step, ZR_WIZ_design_step, int uiMain() override;)
// checkEyellipse: only class A eyellipses given as ellipses, not of the
// 99th percentile alone.
ZR_GLAZEWIZ_DECLARE_STEP(ZR_GLAZEWIZ_eye_step, ZR_WIZ_eye_step,
                         bool checkEyellipse(bool allowLinked, char* instance) override;)
// check_input: whether the chosen glazing areas may be written.
ZR_GLAZEWIZ_DECLARE_STEP(ZR_GLAZEWIZ_type_step, ZR_WIZ_design_step, int uiMain() override;
                         virtual bool check_input();)
// check_input: whether the area's glazing (0 forward, 1 fixed side, 2 rear)
// may be written.
ZR_GLAZEWIZ_DECLARE_STEP(ZR_GLAZEWIZ_geometry_step, ZR_WIZ_design_step, int uiMain() override;
                         virtual bool check_input(int area);)

#undef ZR_GLAZEWIZ_DECLARE_STEP

}  // namespace Corvane
