// What the occupant packaging wizard's groups and steps share: whether the
// occupant instance exists and the navigator icon that follows it.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "host/wizard.h"

// True when the work part holds the %kz_zr_occupant_packaging instance of
// exactly that name.
bool ZR_SAEWIZ_occupant_exists(const char* ruleName);

// The icon of the Setting and H-Point Design groups: "check_sc" when the
// occupant instance exists, "checkbox_unchecked_sc" when the step has been
// visited, "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_occupant_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                    const char* ruleName);
// The icon of a feature group: the same rule with the occupant's child of
// the rule class in place of the occupant instance.
void ZR_SAEWIZ_update_child_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                 const char* ruleName, const char* childClass);

#include <string>

#include "host/memory.h"

// The occupant's eyellipse-class children carry a list `Options` of three
// flags: element 0 the eyellipse, 1 the head contour, 2 the EEC vision
// points.
#define ZR_SAEWIZ_EYELLIPSE_CLASS "%kz_zr_extract_eyellipse"
#define ZR_SAEWIZ_STEERING_CLASS "%kz_zr_sae_steering_wheel_position"
enum ZR_SAEWIZ_eyellipse_role {
  ZR_SAEWIZ_ROLE_EYELLIPSE = 0,
  ZR_SAEWIZ_ROLE_HEAD_CONTOUR = 1,
  ZR_SAEWIZ_ROLE_EEC_POINTS = 2,
};
// Whether the occupant has at least one child of the rule class.
bool ZR_SAEWIZ_has_child(const char* ruleName, const char* childClass);
// The last of the occupant's eyellipse-class children (in the host's order)
// whose Options element `role` is true; empty when there is none.
std::string ZR_SAEWIZ_ask_role_child(const char* ruleName, int role);
// A push button of a step's bottom row: its label and its bitmap.
void ZR_SAEWIZ_set_bitmap_button(MT_item_s& item, const char* label, const char* bitmap);
// A fresh text of ZR_SAEWIZ_TEXT_SIZE in host memory (SM_free): what the
// navigator takes as a node's name or icon.
char* ZR_SAEWIZ_node_text(const char* text);
// The navigator icon of a feature group or node: "check_sc" when its
// feature exists, "checkbox_unchecked_sc" when the step has been visited,
// "questionmark_sc" otherwise.
const char* ZR_SAEWIZ_feature_icon(Corvane::ZR_WIZ_design_step* step, bool exists);
// The occupant's rule name of the application that owns the group.
std::string ZR_SAEWIZ_group_rule_name(Corvane::WIZARD_step_group* group);
// Copies a stored text (null reads as empty) into a buffer of
// ZR_SAEWIZ_TEXT_SIZE, cut to fit.
void ZR_SAEWIZ_copy_text(const char* stored, char* text);

// Whether the occupant has an eyellipse: the first of its eyellipse-class
// children, in the host's order, whose Options element 0 is true ends the
// search.
bool ZR_SAEWIZ_has_eyellipse(const char* ruleName);

// The first of the occupant's children of the rule class, in the host's
// order; empty when there is none.
std::string ZR_SAEWIZ_first_child(const char* ruleName, const char* childClass);
// The number parameter of an instance ("root:NAME:PARAMETER:"); `fallback`
// when the instance lacks the parameter. Other failures, a missing instance
// among them, are raised.
double ZR_SAEWIZ_read_number(const std::string& instance, const char* parameter, double fallback);
// Element `index` of an instance's boolean list parameter; false when the
// instance lacks the list or it is shorter. Other failures are raised.
bool ZR_SAEWIZ_read_flag(const std::string& instance, const char* parameter, int index);

// The end of a feature step's dialog construction, once its items show the
// step's values: the finish button on, the step's first edit over, the
// dialog the application's current one, and the step's prompt.
void ZR_SAEWIZ_finish_construct(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step, const char* prompt);
// The row of a step's "Update" and "Illustration" buttons, four items from
// `row` on: the row's begin, the two buttons, the row's end.
void ZR_SAEWIZ_set_update_row(MT_item_s* row);
// Answers a press in that row (the dialog's `result`, the row's item index
// `row`): "Update" applies the step's group. True when "Illustration" was
// pressed: the step then keeps its values and shows its illustration.
bool ZR_SAEWIZ_update_row_pressed(Corvane::ZR_WIZ_design_step* step, int result, int row);
// The navigator's count of a group's child nodes: its child objects, none
// when the seat cannot use the group (only a group the seat can use lists,
// and so makes, its markers).
template <class Group>
unsigned int ZR_SAEWIZ_num_child_nodes(Group* group) {
  if (!group->isAvailable()) return 0;
  int count = 0;
  tag_t* objects = nullptr;
  group->askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}
// A typed value that may be 0 but not less: true when it passes; when it is
// negative or no number at all (NaN, a typed value that is not finite),
// false after the range error under the value's name.
bool ZR_SAEWIZ_check_not_negative(const std::string& name, double value);
// The start of a feature group's apply: the step marked visited, its input
// checked and the check's outcome its result; true when the input passed.
template <class Step>
bool ZR_SAEWIZ_input_checked(Step* step) {
  step->setStatus(true);
  const bool passed = step->CheckInput();
  step->setResult(passed);
  return passed;
}
