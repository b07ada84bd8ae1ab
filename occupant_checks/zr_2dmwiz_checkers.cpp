// The "Check" and "Report" groups of the 2D manikin wizard and their steps,
// which show the results of the instance's validation checkers: the driving
// posture check (four checkers) and the joint angles (seven), each in a
// table, with the validation navigator and a log file at hand.
#include "occupant_checks/zr_2dmwiz_checkers.h"

#include <cstdio>
#include <string>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_validation.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/validation.h"
#include "occupant_checks/zr_2dmwiz_app.h"

namespace {

using Corvane::ZR_2DMWIZ_app;
using Corvane::ZR_WIZ_design_step;

char kRuleClass[] = "%kz_zr_2dmanikin";
constexpr int kTextSize = 133;

bool nextAllowed = true;
const tessun::LibraryStateReset nextAllowedReset([] { nextAllowed = true; });

// One row of a table as the dialog first shows it.
struct Row {
  const char* status;
  const char* item;
  const char* criteria;
  const char* value;
};

const Row kPostureRows[] = {
    {"checkgreen_sc", "Angle\n-Hip Point", "52.67 ~ 65.64", "55.2"},
    {"checkgreen_sc", "Angle\n-SWC", "81.45 ~ 85.55", "83.1"},
    {"checkgreen_sc", "Angle\n-Heel", "45.00 ~ 55.00", "47.9"},
    {"delete_sc", "Dist.\n-Heel-SWC", "720.4 ~ 810.8 ", "820.2"},
};
const Row kJointRows[] = {
    {"checkgreen_sc.bmp", "Back Angle(A40)", "10-35 deg", "No Value"},
    {"checkgreen_sc.bmp", "Shoulder Angle(As)", "10-50 deg", "No Value"},
    {"checkgreen_sc.bmp", "Elbow Angle(Ae)", "80-160 deg", "No Value"},
    {"delete_sc.bmp", "Hip Angle(A42)", "90-125 deg", "No Value"},
    {"delete_sc.bmp", "Knee Angle(A44)", "95-155 deg", "No Value"},
    {"delete_sc.bmp", "Ankle Angle(A46)", "85-110 deg", "No Value"},
    {"delete_sc.bmp", "Hand Angle(Ah)", "170-190 deg", "No Value"},
};
const char* const kPostureCheckers[] = {"Hip_Point_Angle", "SWC_Point_Angle", "Heel_Point_Angle",
                                        "Heel_SWC_Distance"};
const char* const kJointCheckers[] = {"Back_Angle", "Shoulder_Angle", "Elbow_Angle", "Hip_Angle",
                                      "Knee_Angle", "Ankle_Angle",    "Hand_Angle"};

// What a table shows and where its results come from.
struct Table {
  const char* objectSuffix;
  const char* const* checkers;
  int rows;
  const char* passBitmap;
  const char* failBitmap;
};
const Table kPostureTable = {"Driver_Posture", kPostureCheckers, 4, "checkgreen_sc", "delete_sc"};
const Table kJointTable = {"Joint_Angle", kJointCheckers, 7, "checkgreen_sc.bmp", "delete_sc.bmp"};

ZR_2DMWIZ_app* checkerAppOf(Corvane::WIZARD_step* step) { return static_cast<ZR_2DMWIZ_app*>(step->askApp()); }

// The validation object's name of the application's instance.
std::string objectName(ZR_2DMWIZ_app* app, const char* suffix) {
  char* rule = nullptr;
  app->askRuleName(&rule);
  tessun::HostString held(rule);
  char name[kTextSize];
  std::snprintf(name, sizeof name, "%s_%s", rule ? rule : "", suffix);
  return name;
}

// The items of a step: intro, the table, the two validation buttons.
// Returns the index after the last item built.
int buildItems(ZR_WIZ_design_step* step, MT_item_s* items, const char* itemHeader, const Row* rows, int rowCount,
               char** logClient) {
  step->drawIntroArea(items, 0);
  int n = 2;
  tessun::setSeparator(items[n++]);
  tessun::setBeginGroup(items[n++], 4);
  for (const char* header : {"Status", itemHeader, "Criteria", "Value"}) tessun::setLabel(items[n++], header);
  for (int r = 0; r < rowCount; ++r) {
    tessun::setBitmap(items[n++], rows[r].status);
    tessun::setLabel(items[n++], rows[r].item);
    tessun::setLabel(items[n++], rows[r].criteria);
    tessun::setLabel(items[n++], rows[r].value);
  }
  tessun::setEndGroup(items[n++]);
  tessun::setSeparator(items[n++]);
  tessun::setBeginGroup(items[n++], 2);
  tessun::setButton(items[n], "");
  items[n++].bitmap = "vetmark_results";
  tessun::setLabel(items[n++], "View Validation Results");
  tessun::setButton(items[n], "", ZR_UTIL_write_validation_log, logClient);
  items[n++].bitmap = "textfile";
  tessun::setLabel(items[n++], "Generate Validation Log File");
  tessun::setEndGroup(items[n++]);
  return n;
}

std::string format2(double value) { return tessun::ruleNumber("%.2f", value); }

// The criteria text of a checker's requirement; "" without one.
std::string criteriaOf(tag_t requirement) {
  if (!requirement) return "";
  VALIDATION_requirement_detail_s detail{};
  if (VALIDATION_APPLICATION_ask_requirement_detail(requirement, &detail) != 0) return "";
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

// The value of a checker's expression: by its expression object when the
// checker is bound to one (it follows a rename), else by evaluating its
// expression text in the work part; "" without one or when it does not
// evaluate.
std::string valueOf(const VALIDATION_checker_s& checker) {
  double value = 0.0;
  if (checker.expression != NULL_TAG) {
    char* name = nullptr;
    const int rc = EXP_ask_variable_name(checker.expression, &name);
    tessun::HostString held(name);
    const tag_t owner = EXP_ask_part_of_exp_part(checker.expression);
    if (rc == 0 && name && EXP_ask_value(owner, name, &value) == 0) return format2(value);
    return "";
  }
  if (checker.expression_text && *checker.expression_text &&
      EXP_ask_value(CONTEXT_ask_work_part(), checker.expression_text, &value) == 0)
    return format2(value);
  return "";
}

// The status bitmap of a checker's result; "" (no bitmap) without one.
std::string statusOf(const VALIDATION_checker_s& checker, const Table& table) {
  int result = 0;
  if (!checker.result || JAX_VALIDATION_get_check_result(checker.result, &result) != 0) return "";
  return result == 0 ? table.passBitmap : table.failBitmap;
}

bool known(const Table& table, const char* name) {
  for (int i = 0; i < table.rows; ++i)
    if (name && std::string(name) == table.checkers[i]) return true;
  return false;
}

// Fills the rows of a table from the validation object. The table only
// shows results: a host call that fails leaves the rows as they are.
void fillTable(MT_dialog_p dialog, ZR_WIZ_design_step* step, const Table& table) {
  const std::string name = objectName(checkerAppOf(step), table.objectSuffix);
  tag_t object = NULL_TAG;
  if (ZR_find_validation_app_object(name.c_str(), kRuleClass, &object) != 0 || object == NULL_TAG) return;
  // The checker records go back to the host however the filling ends.
  struct Checkers {
    int count = 0;
    VALIDATION_checker_s* records = nullptr;
    ~Checkers() { VALIDATION_APPLICATION_free_checker_objects(count, records); }
  } held;
  if (VALIDATION_APPLICATION_ask_all_checker_objects(object, &held.count, &held.records) != 0) return;
  const int count = held.count;
  const VALIDATION_checker_s* checkers = held.records;
  const int offset = WIZ_get_item_offset(step);
  for (int i = 0; i < count && i < table.rows; ++i) {
    const VALIDATION_checker_s& checker = checkers[i];
    if (!known(table, checker.name)) continue;
    const int row = offset + ZR_2DMWIZ_TABLE_FIRST_ROW + i * ZR_2DMWIZ_TABLE_ROW_ITEMS;
    mtAskItem(dialog, row)->bitmap = statusOf(checker, table);
    mtChangeItemLabel(dialog, row + 2, criteriaOf(checker.requirement).c_str());
    mtChangeItemLabel(dialog, row + 3, valueOf(checker).c_str());
  }
}

// The "Info" listing: the window opened, its two lines, and closed again.
void listInfo(const char* summary) {
  LW_open_window();
  LW_write_line("2D Manikin Infomation");
  LW_write_line(summary);
  LW_close_window();
}

void checkerInfoAction(void*) { ZR_2DMWIZ_list_checker_info(); }
void reportInfoAction(void*) { ZR_2DMWIZ_list_report_info(); }

// The two navigator actions of the check and report groups: "View" jumps
// to the group's step, "Info" lists its results.
WIZ_wiznav_3mb_action_s* viewAndInfo(Corvane::WIZARD_step_group* group, WIZ_3mb_cb_f info) {
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(2 * sizeof(WIZ_wiznav_3mb_action_s)));
  WIZ_wiznav_3mb_action_s* edit = ZR_2DMWIZ_group_edit_action(group);
  actions[0] = *edit;
  SM_free(edit);
  actions[0].label = "View";
  actions[1] = WIZ_wiznav_3mb_action_s();
  actions[1].type = 1;
  // Enabled, so that the navigator offers it.
  actions[1].flags = WIZ_3MB_ENABLED;
  actions[1].label = "Info";
  actions[1].callback = info;
  actions[1].byteFlag1 = 1;
  return actions;
}

// Whether the output step has written the instance and the analysis is wanted.
bool analysisShown(Corvane::WIZARD_step_group* group, bool wanted) {
  auto* app = static_cast<ZR_2DMWIZ_app*>(group->askApp());
  auto* output = static_cast<ZR_WIZ_design_step*>(
      app->getGroupAtIndex(Corvane::ZR_2DMWIZ_OUTPUT_GROUP)->getStepAtIndex(0));
  return output->askStatus() && wanted;
}

void markApplied(Corvane::WIZARD_step_group* group) {
  static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(0))->setStatus(true);
  group->setReadyForApply(false);
}

}  // namespace

void ZR_2DMWIZ_list_checker_info() { listInfo("Checker summary content"); }
void ZR_2DMWIZ_list_report_info() { listInfo("Summary content"); }

bool ZR_2DMWIZ_check_step_next_allowed() { return nextAllowed; }

void ZR_2DMWIZ_fill_posture_check_table(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step) {
  fillTable(dialog, step, kPostureTable);
}

void ZR_2DMWIZ_fill_joint_angle_table(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step) {
  fillTable(dialog, step, kJointTable);
}

void ZR_2DMWIZ_chk_triang_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_2DMWIZ_app* app = checkerAppOf(step);
  app->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("View report of checkers for driving posture");
  bool report = false;
  app->askReportOption(&report);
  // Without the joint report the check step is the wizard's last.
  nextAllowed = report;
  WIZ_change_next_sensitivity(dialog, report);
  WIZ_change_finish_sensitivity(dialog, !report);
  ZR_2DMWIZ_fill_posture_check_table(dialog, step);
}

void ZR_2DMWIZ_rept_pos_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  checkerAppOf(step)->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  ZR_2DMWIZ_fill_joint_angle_table(dialog, step);
  mtPromptArea("View check report for joint angles at side view");
}

namespace Corvane {

void ZR_2DMWIZ_chk_group::apply() { markApplied(this); }
int ZR_2DMWIZ_chk_group::askNumMb3Actions() { return 2; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_chk_group::askMb3Actions() { return viewAndInfo(this, checkerInfoAction); }
bool ZR_2DMWIZ_chk_group::isAvailable() {
  bool pos = false;
  static_cast<ZR_2DMWIZ_app*>(askApp())->askPosOption(&pos);
  return analysisShown(this, pos);
}

void ZR_2DMWIZ_report_group::apply() { markApplied(this); }
int ZR_2DMWIZ_report_group::askNumMb3Actions() { return 2; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_report_group::askMb3Actions() { return viewAndInfo(this, reportInfoAction); }
bool ZR_2DMWIZ_report_group::isAvailable() {
  bool report = false;
  static_cast<ZR_2DMWIZ_app*>(askApp())->askReportOption(&report);
  return analysisShown(this, report);
}

int ZR_2DMWIZ_chk_triang_step::uiMain() {
  std::string name = objectName(checkerAppOf(this), "Driver_Posture");
  char* logClient[2] = {&name[0], kRuleClass};
  MT_item_s items[ZR_2DMWIZ_CHECK_ITEM_COUNT];
  buildItems(this, items, "Check Item", kPostureRows, 4, logClient);
  // Without the joint report the run finishes here.
  bool report = false;
  checkerAppOf(this)->askReportOption(&report);
  if (!report) WIZ_step_enable_finish_button(askDialogDefinition());
  int rc = tessun::runStepDialog(this, items, ZR_2DMWIZ_CHECK_ITEM_COUNT, ZR_2DMWIZ_chk_triang_step_construct_cb,
                                 nullptr, this);
  WIZ_step_disable_finish_button(askDialogDefinition());
  if (rc == WIZ_get_item_offset(this) + ZR_2DMWIZ_CHECK_VIEW_BUTTON) ZR_UTIL_open_validation(&name[0], kRuleClass);
  if (rc == MT_NEXT && !nextAllowed) rc = 0;
  return rc;
}

int ZR_2DMWIZ_rept_pos_step::uiMain() {
  std::string name = objectName(checkerAppOf(this), "Joint_Angle");
  char* logClient[2] = {&name[0], kRuleClass};
  MT_item_s items[ZR_2DMWIZ_REPORT_ITEM_COUNT];
  const int n = buildItems(this, items, "Item", kJointRows, 7, logClient);
  tessun::setButton(items[n], "Illustration >>");
  int rc = tessun::runStepDialog(this, items, ZR_2DMWIZ_REPORT_ITEM_COUNT, ZR_2DMWIZ_rept_pos_step_construct_cb,
                                 nullptr, this);
  const int offset = WIZ_get_item_offset(this);
  if (rc == offset + ZR_2DMWIZ_REPORT_VIEW_BUTTON) ZR_UTIL_open_validation(&name[0], kRuleClass);
  if (rc == offset + ZR_2DMWIZ_REPORT_ILLUSTRATION_BUTTON) {
    char bitmap[] = "illu_manikin_joint_angle.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return rc;
}

}  // namespace Corvane
