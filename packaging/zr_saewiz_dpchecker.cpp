// The occupant packaging wizard's "Posture Checker" step: its dialog with
// the toggle and the result table of the checker child's validation object,
// the validation buttons, and the group's write or delete of the child.
#include "packaging/zr_saewiz_dpchecker.h"

#include <cstdio>
#include <string>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_validation.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/part.h"
#include "host/validation.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_dpchecker_group;
using Corvane::ZR_SAEWIZ_dpchecker_step;

constexpr const char* kOlderCheckerClass = "%kz_zr_extract_dp_checker";
constexpr const char* kValidationSuffix = "Driver_Posture";

// A result row as the dialog first shows it: the icon and value are
// placeholders, hidden until results exist.
struct Row {
  const char* icon;
  const char* item;
  const char* criteria;
  const char* value;
};
const Row kCheckerRows[ZR_SAEWIZ_DPCHECKER_ROWS] = {
    {"checkgreen_sc", "Angle\n-Hip Point", "50.67 ~ 69.64", "55.2"},
    {"checkgreen_sc", "Angle\n-SWC", "80.55 ~ 85.55", "83.1"},
    {"checkgreen_sc", "Angle\n-Heel", "45.00 ~ 55.00", "47.9"},
    {"delete_sc", "Dist.\n-Heel-SWC", "720.4 ~ 810.8 ", "800.2"},
};

// The rows the host's checkers fill, by their place in the host's order:
// its posture checker class makes them hip point, heel, steering wheel
// centre, heel to steering wheel centre.
const int kRowOfChecker[ZR_SAEWIZ_DPCHECKER_ROWS] = {0, 2, 1, 3};

// The checkers whose results the rows show; a checker of another name
// leaves its row as it is.
const char* const kCheckerNames[] = {"Hip_Point_Angle", "SWC_Point_Angle", "Heel_Point_Angle", "Heel_SWC_Distance"};

bool knownChecker(const char* name) {
  for (const char* known : kCheckerNames)
    if (name && std::string(name) == known) return true;
  return false;
}

enum {
  kCheckerIntro = 0,
  kCheckerSeparator1,
  kCheckerOption,
  kTableBegin,
  kHeadings,
  kFirstRow = kHeadings + 4,
  kTableEnd = kFirstRow + ZR_SAEWIZ_DPCHECKER_ROWS * ZR_SAEWIZ_DPCHECKER_ROW_ITEMS,
  kCheckerButtonRow,
  kCheckerUpdate,
  kCheckerIllustration,
  kCheckerButtonRowEnd,
  kCheckerSeparator2,
  kValidationBegin,
  kViewResults,
  kViewLabel,
  kWriteLog,
  kWriteLogLabel,
  kValidationEnd,
  kCheckerItemCount
};

// Set by "Illustration": the next display shows the step's own toggle.
bool checkerKeepValues = false;
const tessun::LibraryStateReset checkerReset([] { checkerKeepValues = false; });

ZR_SAEWIZ_dpchecker_step* checkerStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_dpchecker_step*>(group->getStepAtIndex(0));
}

std::string checkerChild(Corvane::WIZARD_step_group* group) {
  return ZR_SAEWIZ_first_child(ZR_SAEWIZ_group_rule_name(group).c_str(), ZR_SAEWIZ_DPCHECKER_CLASS);
}

// The validation object the checker child's rule class makes.
std::string validationName(const std::string& child) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  std::snprintf(name, sizeof name, "%s_%s", child.c_str(), kValidationSuffix);
  return name;
}

std::string format2(double value) { return tessun::ruleNumber("%.2f", value); }

// The checker records go back to the host however the filling ends.
struct Checkers {
  int count = 0;
  VALIDATION_checker_s* records = nullptr;
  ~Checkers() { VALIDATION_APPLICATION_free_checker_objects(count, records); }
};

// The criteria text of a requirement: its text for a text criterion, else
// its range.
std::string criteriaOf(tag_t requirement) {
  VALIDATION_requirement_detail_s detail{};
  zrvpack::check(VALIDATION_APPLICATION_ask_requirement_detail(requirement, &detail));
  std::string text;
  if (detail.value_type == REQ_VALUE_TEXT) {
    text = detail.criterion ? detail.criterion : "";
  } else {
    char range[160];
    std::snprintf(range, sizeof range, "%.2f ~ %.2f", detail.min, detail.max);
    text = range;
  }
  VALIDATION_APPLICATION_free_requirement_detail(&detail);
  return text;
}

// The value of the expression a checker is bound to, by its tag or by its
// name; false when it is bound to none.
bool checkerValue(const VALIDATION_checker_s& checker, double* value) {
  if (checker.expression != NULL_TAG) {
    char* name = nullptr;
    zrvpack::check(EXP_ask_variable_name(checker.expression, &name));
    tessun::HostString held(name);
    zrvpack::check(EXP_ask_value(CONTEXT_ask_work_part(), held.get(), value));
    return true;
  }
  if (!checker.expression_text || !*checker.expression_text) return false;
  zrvpack::check(EXP_ask_value(CONTEXT_ask_work_part(), checker.expression_text, value));
  return true;
}

// Fills one row from its checker. What the checker lacks (requirement,
// value expression, result) leaves that part of the row as it is.
void fillRow(MT_dialog_p dialog, int first, const VALIDATION_checker_s& checker) {
  if (checker.requirement != NULL_TAG)
    mtChangeItemLabel(dialog, first + 2, criteriaOf(checker.requirement).c_str());
  double value = 0.0;
  if (checkerValue(checker, &value)) {
    mtChangeItemLabel(dialog, first + 3, format2(value).c_str());
    mtChangeItemVisibility(dialog, first + 3, true);
  }
  if (checker.result != NULL_TAG) {
    int result = 0;
    zrvpack::check(JAX_VALIDATION_get_check_result(checker.result, &result));
    mtAskItem(dialog, first)->bitmap = result == 0 ? "checkgreen_sc" : "delete_sc";
    mtChangeItemVisibility(dialog, first, true);
  }
}

}  // namespace

int ZR_SAEWIZ_dpchecker_row_item(int row) { return kFirstRow + row * ZR_SAEWIZ_DPCHECKER_ROW_ITEMS; }

int ZR_SAEWIZ_dpchecker_row_of(int checker) {
  return checker >= 0 && checker < ZR_SAEWIZ_DPCHECKER_ROWS ? kRowOfChecker[checker] : -1;
}

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_dpchecker_group, 0x46, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_dpchecker_step, 0x56, ZR_SAEWIZ_SCHEMA)

int ZR_SAEWIZ_dpchecker_step::uiMain() {
  // The validation buttons work on the validation object of the checker
  // child as it is now. The host names that object after the child
  // ("<child>_Driver_Posture") and finds it by that name, so the buttons
  // are given the object's name, not the child's.
  std::string validation = validationName(checkerChild(askGroup()));
  std::string ruleClass = ZR_SAEWIZ_DPCHECKER_CLASS;
  char* logClient[2] = {validation.data(), ruleClass.data()};

  MT_item_s items[kCheckerItemCount];
  drawIntroArea(items, kCheckerIntro);
  tessun::setSeparator(items[kCheckerSeparator1]);
  tessun::setToggle(items[kCheckerOption], "Create driving posture checkers", false);
  tessun::setBeginGroup(items[kTableBegin], 4);
  const char* const headings[] = {"Status", "Check Item", "Criteria", "Value"};
  for (int i = 0; i < 4; ++i) tessun::setLabel(items[kHeadings + i], headings[i]);
  for (int r = 0; r < ZR_SAEWIZ_DPCHECKER_ROWS; ++r) {
    const int first = ZR_SAEWIZ_dpchecker_row_item(r);
    tessun::setBitmap(items[first], kCheckerRows[r].icon);
    items[first].visible = false;
    tessun::setLabel(items[first + 1], kCheckerRows[r].item);
    tessun::setLabel(items[first + 2], kCheckerRows[r].criteria);
    tessun::setLabel(items[first + 3], kCheckerRows[r].value);
    items[first + 3].visible = false;
  }
  tessun::setEndGroup(items[kTableEnd]);
  ZR_SAEWIZ_set_update_row(&items[kCheckerButtonRow]);
  tessun::setSeparator(items[kCheckerSeparator2]);
  tessun::setBeginGroup(items[kValidationBegin], 2);
  ZR_SAEWIZ_set_bitmap_button(items[kViewResults], "", "vetmark_results");
  tessun::setLabel(items[kViewLabel], "View Validation Results");
  tessun::setButton(items[kWriteLog], "", ZR_UTIL_write_validation_log, logClient);
  items[kWriteLog].bitmap = "textfile";
  tessun::setLabel(items[kWriteLogLabel], "Generate Validation Log File");
  tessun::setEndGroup(items[kValidationEnd]);

  const int result = tessun::runStepDialog(this, items, kCheckerItemCount, ZR_SAEWIZ_dpchecker_step_construct_cb,
                                           ZR_SAEWIZ_dpchecker_step_destroy_cb, this);
  if (ZR_SAEWIZ_update_row_pressed(this, result, kCheckerButtonRow)) {
    checkerKeepValues = true;
    char bitmap[] = "vpack_posture_checker_illustration.bmp";
    ZR_UTIL_show_illustration(bitmap);
  } else if (result == WIZ_get_item_offset(this) + kViewResults) {
    ZR_UTIL_open_validation(validation.data(), ruleClass.data());
  }
  return result;
}

void ZR_SAEWIZ_dpchecker_group::apply() {
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_dpchecker_step* step = checkerStepOf(this);
  bool option = false;
  step->askOption(&option);
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  ZR_VPACK_delete_child_instance(name.c_str(), kOlderCheckerClass, true);
  if (option)
    ZR_VPACK_create_dp_checker(name.c_str(), true);
  else
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_DPCHECKER_CLASS, true);
  step->setStatus(true);
  step->setResult(true);
}

bool ZR_SAEWIZ_dpchecker_group::isAvailable() {
  const bool wheel = ZR_SAEWIZ_has_child(ZR_SAEWIZ_group_rule_name(this).c_str(), ZR_SAEWIZ_STEERING_CLASS);
  ZR_SAEWIZ_update_dpchecker_icon(this);
  return wheel;
}

int ZR_SAEWIZ_dpchecker_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_dpchecker_group::askMb3Actions() {
  return ZR_SAEWIZ_group_actions(askGroupNumber());
}

}  // namespace Corvane

void ZR_SAEWIZ_update_dpchecker_icon(Corvane::ZR_SAEWIZ_dpchecker_group* group) {
  ZR_SAEWIZ_update_child_icon(group, checkerStepOf(group), ZR_SAEWIZ_group_rule_name(group).c_str(),
                              ZR_SAEWIZ_DPCHECKER_CLASS);
}

void ZR_SAEWIZ_dpchecker_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_dpchecker_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();
  const bool exists = !checkerChild(step->askGroup()).empty();
  const int offset = WIZ_get_item_offset(step);
  for (int item : {kViewResults, kWriteLog}) mtChangeItemSensitivity(dialog, offset + item, exists);

  bool option = record.dp_checker_option;
  if ((status && !firstEdit) || checkerKeepValues)
    step->askOption(&option);
  else if (status)
    option = exists;  // the first display of an edit shows what the occupant has
  mtAskItem(dialog, offset + kCheckerOption)->ivalue = option ? 1 : 0;
  ZR_SAEWIZ_dpchecker_step_show_results(dialog, step);
  checkerKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Check driver posture");
}

void ZR_SAEWIZ_dpchecker_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_dpchecker_step*>(client);
  step->setOption(mtAskItem(data->dialog, WIZ_get_item_offset(step) + kCheckerOption)->ivalue != 0);
  step->askGroup()->setReadyForApply(true);
}

void ZR_SAEWIZ_dpchecker_step_show_results(MT_dialog_p dialog, Corvane::ZR_SAEWIZ_dpchecker_step* step) {
  const int offset = WIZ_get_item_offset(step);
  for (int r = 0; r < ZR_SAEWIZ_DPCHECKER_ROWS; ++r) {
    const int first = offset + ZR_SAEWIZ_dpchecker_row_item(r);
    mtChangeItemVisibility(dialog, first, false);
    mtChangeItemVisibility(dialog, first + 3, false);
  }
  const std::string child = checkerChild(step->askGroup());
  if (child.empty()) return;
  tag_t object = NULL_TAG;
  zrvpack::check(ZR_find_validation_app_object(validationName(child).c_str(), ZR_SAEWIZ_DPCHECKER_CLASS, &object));
  if (object == NULL_TAG) return;
  Checkers held;
  zrvpack::check(VALIDATION_APPLICATION_ask_all_checker_objects(object, &held.count, &held.records));
  // The first four checkers, in the host's order, fill the rows of their
  // places; a checker of a name the step does not know fills none, and
  // rows beyond the checkers the object has stay as they are.
  for (int i = 0; held.records && i < held.count && i < ZR_SAEWIZ_DPCHECKER_ROWS; ++i) {
    if (!knownChecker(held.records[i].name)) continue;
    fillRow(dialog, offset + ZR_SAEWIZ_dpchecker_row_item(ZR_SAEWIZ_dpchecker_row_of(i)), held.records[i]);
  }
}
