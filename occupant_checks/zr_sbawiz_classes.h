// The seat-belt anchorage wizard's persistent groups and steps: their
// registration under the ZR_SBAWIZ schema, their stored values with
// accessors, and their factories. What each step shows and checks lives
// with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Length of a text buffer: 132 characters and the terminator.
constexpr int ZR_SBAWIZ_TEXT_SIZE = 133;

// Step markers of the option steps the user has completed.
constexpr const char* ZR_SBAWIZ_GENERAL_MARKER = "SBA_GENERAL_OPTIONS";
constexpr const char* ZR_SBAWIZ_CHILD_MARKER = "SBA_CHILD_OPTIONS";

// The welcome group: applies the welcome step's check; always available.
class ZR_SBAWIZ_welcome_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_welcome_group)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_welcome_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SBAWIZ_welcome_group)

// The options group: its apply records the current option step as
// completed with a step marker; the existing markers are its navigator
// children, each with an "Edit" action that jumps to its step.
class ZR_SBAWIZ_options_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_options_group)

 public:
  void apply() override;
  bool isAvailable() override;
  unsigned int askNumChildNodes() override;
  // The marker objects that exist: the child options marker first, then
  // the general options marker. The array is host memory (SM_free).
  virtual void askChildObjects(int* count, tag_t** objects);
  // Name and icon of a child (new host strings, null for none); by the
  // navigator's child index, and by the marker's tag.
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeNameOfTag(tag_t child);
  char* askChildNodeIconOfTag(tag_t child);
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3ActionsOfTag(tag_t child);
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_options_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SBAWIZ_options_group)

// The occupant position group: available once the option step the
// standard needs has passed.
class ZR_SBAWIZ_parameters_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_parameters_group)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_parameters_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SBAWIZ_parameters_group)

// The standard: 0 SAE J383, 1 SAE J1369, 2 both, -1 none chosen.
#define ZR_SBAWIZ_WELCOME_STEP_FIELDS(F, G) F(INT, Standard, 1, 0, askStandard, setStandard)

class ZR_SBAWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_welcome_step)
  ZR_FIELDS(ZR_SBAWIZ_WELCOME_STEP_FIELDS)

 public:
  int uiMain() override;
  // Whether the step was visited and a standard chosen; shows why not.
  virtual bool CheckInput();
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_welcome_step)
ZR_DECLARE_STEP_FACTORY(ZR_SBAWIZ_welcome_step)

// The pelvic-restraint options: anchorage location, belt routing type and
// seat type, as positions in their lists.
#define ZR_SBAWIZ_GEN_OPT_STEP_FIELDS(F, G) \
  G(INT, AnchoragesLocation, 2, 0)           \
  G(INT, RountingType, 3, 0)                 \
  G(INT, SeatType, 4, 0)

class ZR_SBAWIZ_gen_opt_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_gen_opt_step)
  ZR_FIELDS(ZR_SBAWIZ_GEN_OPT_STEP_FIELDS)

 public:
  int uiMain() override;
  virtual void askGeneralOptions(int* location, int* routing, int* seatType);
  virtual void setGeneralOptions(int location, int routing, int seatType);
  // Always true.
  virtual bool CheckInput();
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_gen_opt_step)
ZR_DECLARE_STEP_FACTORY(ZR_SBAWIZ_gen_opt_step)

// The child restraint's seating position: 0 left, 1 right, 2 non-outboard.
#define ZR_SBAWIZ_CHI_OPT_STEP_FIELDS(F, G) F(INT, SeatPosition, 5, 0, askChildOptions, setChildOptions)

class ZR_SBAWIZ_chi_opt_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_chi_opt_step)
  ZR_FIELDS(ZR_SBAWIZ_CHI_OPT_STEP_FIELDS)

 public:
  int uiMain() override;
  // Always true.
  virtual bool CheckInput();
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_chi_opt_step)
ZR_DECLARE_STEP_FACTORY(ZR_SBAWIZ_chi_opt_step)

// The occupant position as five expression texts: 0 L31, 1 W20, 2 H70
// (part units), 3 A40 (degrees), 4 the floor (part units).
#define ZR_SBAWIZ_PARAMETERS_STEP_FIELDS(F, G) G(STRINGS, PARAM, 6, kParamCount)

class ZR_SBAWIZ_parameters_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SBAWIZ_parameters_step)

 public:
  static constexpr int kParamCount = 5;
  ZR_FIELDS(ZR_SBAWIZ_PARAMETERS_STEP_FIELDS)

 public:
  int uiMain() override;
  // Copies text `index` into a buffer of ZR_SBAWIZ_TEXT_SIZE; other
  // indexes leave it untouched.
  virtual void askParameters(int index, char* text);
  // Other indexes are ignored.
  virtual void setParameters(int index, const char* text);
  // Evaluates the texts and checks the back angle; shows the first fault,
  // sets and returns the check result.
  virtual bool CheckInput();

  // The user's picks after the dialog: the SgRP, the floor, and the zone
  // illustration of the chosen options.
  void pickSgRP();
  void pickFloor();
  void showZoneIllustration();
};
ZR_PERSISTENT_CLASS_GLOBALS(ZR_SBAWIZ_parameters_step)
ZR_DECLARE_STEP_FACTORY(ZR_SBAWIZ_parameters_step)

}  // namespace Corvane
