// The A-pillar obstruction wizard's report step: each showing checks the
// input and writes the instance, then shows either the result table read
// from the instance's validation checkers with the validation buttons, or,
// when the criteria geometry is limited by eye and head turn angles, the
// form in which every change of the side or an angle writes the instance
// again.
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_validation.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/validation.h"
#include "vision/zr_apowiz_report.h"

namespace {

using namespace Corvane;

// Dialog positions; the callbacks address them.
enum {
  // Fixed dialog positions. Row cells are at 7 + row*4 + column; for example, rowItem(2,3) = 18,
  // just before kTableEnd. The table headings are items 3 to 6, and the form places each label
  // directly before its scale and the criteria label. layout shows items 2–21 or 22–36 as whole
  // blocks, so these ranges must stay contiguous.
  kReportIntro = 0,
  kReportSeparator = 1,
  kTable = 2,
  kReportFirstRow = 7,  // three rows of picture, name, criteria, value
  kTableEnd = 19,
  kSideMessage = 20,
  kObstructionMessage = 21,
  kForm = 22,
  kFormCriteria = 27,
  kEyeScale = 30,
  kEyeField = 31,
  kHeadScale = 33,
  kHeadField = 34,
  kFormEnd = 35,
  kSide = 36,
  kSeparator2 = 37,
  kButtons = 38,
  kReportViewButton = 39,
  kReportViewLabel = 40,
  kReportLogButton = 41,
  kReportLogLabel = 42,
  kButtonsEnd = 43,
  kCount = 44
};

constexpr const char* kPass = "checkgreen_sc";
constexpr const char* kFail = "delete_sc";
constexpr const char* kReportNoValue = "No Value";
// Tolerance for treating the head angle as zero and for the clamp margins.
constexpr double kZero = 1e-10;

struct Row {
  const char* checker;
  const char* name;
  const char* criteria;
  const char* value;
};
// The checker names are matched against the instance's validation checkers. The other texts are
// the labels uiMain first puts into the table, and ZR_APOWIZ_show_results overwrites them for each
// matched checker.
const Row kReportRows[3] = {{"Obstruction_Angle", "Obstruction Angle", "<=6.0", "6.2"},
                      {"Eye_Rotation_Angle", "Eye Rotation Angle", "<=30", "30"},
                      {"Head_Turn_Angle", "Head Turn Angle", "<=60", "43.2"}};

int rowItem(int row, int column) { return kReportFirstRow + row * 4 + column; }

ZR_APOWIZ_app* reportAppOf(ZR_APOWIZ_report_step* step) { return static_cast<ZR_APOWIZ_app*>(step->askApp()); }

int reportStandardOf(ZR_APOWIZ_report_step* step) { return reportAppOf(step)->askStandardStep()->askStandard(); }
// Relies on every SAE standard being numbered below ZR_APOWIZ_EEC.
bool sae(ZR_APOWIZ_report_step* step) { return reportStandardOf(step) < ZR_APOWIZ_EEC; }

bool angleMode(ZR_APOWIZ_report_step* step) {
  ZR_APOWIZ_obstruction_step* obstruction = reportAppOf(step)->askObstructionStep();
  return obstruction->askObstructionMethod() == ZR_APOWIZ_CRITERIA &&
         obstruction->askLimitMethod() == ZR_APOWIZ_LIMIT_ANGLES;
}

MT_item_s& item(MT_dialog_p dialog, int index) { return tessun::dialogItem(dialog, index); }

std::string reportFormat(const char* pattern, double value) { return tessun::ruleNumber(pattern, value); }

// What the validation buttons hand to the foundation: the instance and the
// rule class, in buffers the run keeps.
struct ReportValidationTarget {
  // Global, so the buffers that names points into stay valid for the log button's callback after
  // uiMain fills them.
  char instance[ZR_APOWIZ_TEXT_SIZE];
  char ruleClass[ZR_APOWIZ_TEXT_SIZE];
  char* names[2] = {instance, ruleClass};
};
ReportValidationTarget reportValidationTarget;

// The form shows magnitudes only; the sign of each stored angle encodes the side, which the radio
// box shows instead.
void fillForm(MT_dialog_p dialog, ZR_APOWIZ_report_step* step) {
  const double target = reportAppOf(step)->askObstructionStep()->askObstructionAngle();
  item(dialog, kFormCriteria).label = reportFormat("%.2f", std::fabs(target));
  tessun::selectChoice(item(dialog, kSide), step->askAPillarSide());
  const double head = std::fabs(step->askHeadAngle());
  const double eye = std::fabs(step->askEyeAngle());
  item(dialog, kHeadScale).dvalue = head;
  item(dialog, kHeadField).dvalue = head;
  item(dialog, kEyeScale).dvalue = eye;
  item(dialog, kEyeField).dvalue = eye;
}

// The form into the step: the side, and the signed angles (negative for a
// pillar on the right). Only the SAE standards rotate the eye, and then
// fully as soon as the head turns.
void readBack(MT_dialog_p dialog, ZR_APOWIZ_report_step* step) {
  // Choice 1 ("Right Side") gives the sign -1. For example, head 45 on the right gives head -45;
  // under SAE the eye becomes -30. With head 0 under SAE, an eye field of 12 gives -12, and
  // non-SAE standards always store eye 0.
  const int side = item(dialog, kSide).ivalue;
  const double sign = side == 1 ? -1.0 : 1.0;
  step->setAPillarSide(side);
  const double head = std::fabs(item(dialog, kHeadField).dvalue) * sign;
  step->setHeadAngle(head);
  double eye = 0.0;
  if (sae(step)) eye = std::fabs(head) > kZero ? 30.0 * sign : std::fabs(item(dialog, kEyeField).dvalue) * sign;
  step->setEyeAngle(eye);
}

// The table and the form swap visibility. The eye controls are sensitive only under SAE with the
// head at zero, matching readBack, where any head turn fixes the eye at 30.
void layout(MT_dialog_p dialog, ZR_APOWIZ_report_step* step) {
  const bool angles = angleMode(step);
  for (int i = kTable; i <= kObstructionMessage; ++i) item(dialog, i).visible = !angles;
  for (int i = kForm; i <= kSide; ++i) item(dialog, i).visible = angles;
  item(dialog, kEyeScale).low = 0.0;
  item(dialog, kEyeScale).high = 30.0;
  fillForm(dialog, step);
  const bool eyeFree = sae(step) && std::fabs(step->askHeadAngle()) <= kZero;
  item(dialog, kEyeScale).sensitive = eyeFree;
  item(dialog, kEyeField).sensitive = eyeFree;
}

// Values beyond high by more than kZero become high, and those below -kZero become 0. For example,
// clamp(61, 60) = 60 and clamp(-0.5, 60) = 0, while -1e-12 is kept.
double clamp(double value, double high) {
  if (value > high + kZero) return high;
  if (value < -kZero) return 0.0;
  return value;
}

// Writes the instance from the form. A writing that fails has been undone
// (and an exception reported): the step then goes Back as when it opened.
bool writeFromForm(MT_dialog_p dialog, ZR_APOWIZ_report_step* step) {
  readBack(dialog, step);
  if (ZR_APOWIZ_write_rule(step) == 0) return true;
  mtEndEventLoop(dialog, MT_BACK);
  return false;
}

// The form is refilled from the step after a successful write, so a forced eye angle of 30 appears
// at once.
void rewrite(MT_dialog_p dialog, ZR_APOWIZ_report_step* step) {
  if (!writeFromForm(dialog, step)) return;
  fillForm(dialog, step);
  layout(dialog, step);
}

// readBack reads the fields, not the sliders, so each clamped slider value is copied into its
// field; without this, slider moves would be lost. Changes to a field or to the side go straight
// to the rewrite, because readBack already takes absolute values.
void reportAngleChanged(MT_dialog_p dialog, int index, void* client) {
  auto* step = static_cast<ZR_APOWIZ_report_step*>(client);
  if (index == kHeadScale) {
    item(dialog, kHeadScale).dvalue = clamp(item(dialog, kHeadScale).dvalue, 60.0);
    item(dialog, kHeadField).dvalue = item(dialog, kHeadScale).dvalue;
  } else if (index == kEyeScale) {
    item(dialog, kEyeScale).dvalue = clamp(item(dialog, kEyeScale).dvalue, 30.0);
    item(dialog, kEyeField).dvalue = item(dialog, kEyeScale).dvalue;
  }
  rewrite(dialog, step);
}

// The head limit is 60 under SAE and 90 otherwise. In angle mode, the instance is written from the
// form at once and the validation buttons are hidden; otherwise the result table is filled.
void reportOpenReport(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_APOWIZ_report_step*>(client);
  const bool saeLimits = sae(step);
  item(dialog, kHeadScale).high = saeLimits ? 60.0 : 90.0;
  item(dialog, kEyeScale).high = saeLimits ? 30.0 : 0.0;
  layout(dialog, step);
  const bool angles = angleMode(step);
  if (angles) {
    fillForm(dialog, step);
    writeFromForm(dialog, step);
    item(dialog, kSeparator2).visible = false;
    item(dialog, kButtons).visible = false;
  } else {
    ZR_APOWIZ_show_results(dialog, step);
  }
  fillForm(dialog, step);
  mtPromptArea(angles ? "Change the head/eye angle to update the criteria geometries"
                      : "View the result of A-Pillar obstruction angle and Eye/head rotate angle");
  reportAppOf(step)->setCurrentDialogData(dialog);
}

// ---- result table -----------------------------------------------------------

std::string reportCriterionOf(tag_t requirement) {
  if (requirement == NULL_TAG) return kReportNoValue;
  VALIDATION_requirement_detail_s detail{};
  if (int rc = VALIDATION_APPLICATION_ask_requirement_detail(requirement, &detail)) ERROR_raise(rc);
  const std::string text =
      detail.value_type == REQ_VALUE_TEXT ? (detail.criterion ? detail.criterion : "") : reportFormat("<= %.2f", detail.max);
  VALIDATION_APPLICATION_free_requirement_detail(&detail);
  return text;
}

std::string reportValueOf(const VALIDATION_checker_s& checker) {
  double value = 0.0;
  if (!ZR_UTIL_ask_checker_value(checker, &value)) return kReportNoValue;
  return reportFormat("%.2f", value);
}

// The owner of a checker list the host handed over.
struct ReportCheckers {
  int count = 0;
  VALIDATION_checker_s* list = nullptr;
  ~ReportCheckers() { VALIDATION_APPLICATION_free_checker_objects(count, list); }
};

// Asks the rule value at path + name + ":", for example "Root:<rule name>:obstruction?:".
bool ruleBoolean(const std::string& path, const char* name) {
  bool value = false;
  if (int rc = ZR_RL_ask_boolean((path + name + ":").c_str(), &value)) ERROR_raise(rc);
  return value;
}

}  // namespace

// A non-zero rcode leaves the table exactly as uiMain built it. Checkers are matched to rows by
// name and unmatched ones are skipped; the side message is always set, and the obstruction message
// only when measuring.
void ZR_APOWIZ_show_results(MT_dialog_p dialog, ZR_APOWIZ_report_step* step) {
  ZR_APOWIZ_app* app = reportAppOf(step);
  char name[ZR_APOWIZ_TEXT_SIZE];
  app->askRuleName(name);
  const std::string path = std::string("Root:") + name + ":";
  int rcode = 0;
  if (int rc = ZR_RL_ask_integer((path + "rcode:").c_str(), &rcode)) ERROR_raise(rc);
  if (rcode != 0) return;
  tag_t validation = NULL_TAG;
  if (int rc = ZR_find_validation_app_object(name, ZR_APOWIZ_RULE_CLASS, &validation)) ERROR_raise(rc);
  if (validation != NULL_TAG) {
    ReportCheckers checkers;
    if (int rc = VALIDATION_APPLICATION_ask_all_checker_objects(validation, &checkers.count, &checkers.list))
      ERROR_raise(rc);
    for (int i = 0; i < checkers.count; ++i) {
      const VALIDATION_checker_s& checker = checkers.list[i];
      int row = -1;
      for (int r = 0; r < 3; ++r)
        if (checker.name && checker.name == std::string(kReportRows[r].checker)) row = r;
      if (row < 0) continue;
      // Each row shows what its own checker holds: a checker without a
      // requirement, value or result shows that it has none.
      std::string status;
      if (checker.result != NULL_TAG) {
        int result = 0;
        if (int rc = JAX_VALIDATION_get_check_result(checker.result, &result)) ERROR_raise(rc);
        // A check result of 0 shows the pass bitmap and anything else the fail bitmap; a checker
        // without a result gets an empty bitmap.
        status = result == 0 ? kPass : kFail;
      }
      item(dialog, rowItem(row, 0)).bitmap = status;
      item(dialog, rowItem(row, 2)).label = reportCriterionOf(checker.requirement);
      item(dialog, rowItem(row, 3)).label = reportValueOf(checker);
    }
  }
  item(dialog, kSideMessage).label = ruleBoolean(path, "left_side_a_pillar?")
                                         ? "Selected A-Pillar is located at the left side of the eye."
                                         : "Selected A-Pillar is located at the right side of the eye.";
  if (app->askObstructionStep()->askObstructionMethod() == ZR_APOWIZ_MEASURE)
    item(dialog, kObstructionMessage).label = ruleBoolean(path, "obstruction?")
                                                  ? "The A-pillar geometries form obstruction"
                                                  : "The A-pillar geometries do not form obstruction";
  // Non-SAE standards have no eye rotation criterion, so the four cells of row 1 (items 11–14) are
  // hidden.
  if (!sae(step))
    for (int i = rowItem(1, 0); i <= rowItem(1, 3); ++i) item(dialog, i).visible = false;
}

namespace Corvane {

// Both the input check and the instance write run before the dialog is built, and either failure
// returns MT_BACK. The five form controls share reportAngleChanged with this step as client, and
// the validation target is filled before the log button receives its names.
int ZR_APOWIZ_report_step::uiMain() {
  if (ZR_APOWIZ_check_inputs(this) != 0) return MT_BACK;
  if (ZR_APOWIZ_write_rule(this) != 0) return MT_BACK;
  MT_item_s items[kCount];
  drawIntroArea(items, kReportIntro);
  items[kReportIntro].label = angleMode(this)
                            ? "This step allows you to modify the head/eye angle to update criteria geometries."
                            : "This step shows the result of the A-pillar obstruction analysis.";
  tessun::setSeparator(items[kReportSeparator]);
  tessun::setBeginGroup(items[kTable], 4);
  const char* headings[4] = {"Status", "Check Item", "Criteria", "Current Value"};
  for (int i = 0; i < 4; ++i) tessun::setLabel(items[kTable + 1 + i], headings[i]);
  for (int row = 0; row < 3; ++row) {
    tessun::setBitmap(items[rowItem(row, 0)], kPass);
    tessun::setLabel(items[rowItem(row, 1)], kReportRows[row].name);
    tessun::setLabel(items[rowItem(row, 2)], kReportRows[row].criteria);
    tessun::setLabel(items[rowItem(row, 3)], kReportRows[row].value);
  }
  tessun::setEndGroup(items[kTableEnd]);
  tessun::setLabel(items[kSideMessage], "");
  tessun::setLabel(items[kObstructionMessage], "");
  tessun::setBeginGroup(items[kForm], 3);
  tessun::setLabel(items[kForm + 1], "");
  tessun::setLabel(items[kForm + 2], "Criteria");
  tessun::setLabel(items[kForm + 3], "Current Value");
  tessun::setLabel(items[kFormCriteria - 1], "Obstruction Angle");
  tessun::setLabel(items[kFormCriteria], "6.0");
  tessun::setLabel(items[kFormCriteria + 1], "");
  tessun::setLabel(items[kEyeScale - 1], "Eye Rotation Angle");
  tessun::setSlider(items[kEyeScale], 0.0, 30.0, 0.0);
  tessun::setRealField(items[kEyeField], "", 0.0);
  tessun::setLabel(items[kHeadScale - 1], "Head Turn Angle");
  tessun::setSlider(items[kHeadScale], 0.0, 60.0, 0.0);
  tessun::setRealField(items[kHeadField], "", 0.0);
  tessun::setEndGroup(items[kFormEnd]);
  tessun::setChoice(items[kSide], MT_RADIO_BOX, "At Which Side of Driver is the A Pillar Located?",
                    {"Left side", "Right Side"}, 0);
  for (int index : {kEyeScale, kEyeField, kHeadScale, kHeadField, kSide}) {
    items[index].valueChanged = reportAngleChanged;
    items[index].valueClient = this;
  }
  tessun::setSeparator(items[kSeparator2]);
  tessun::setBeginGroup(items[kButtons], 2);
  ZR_APOWIZ_app* app = reportAppOf(this);
  app->askRuleName(reportValidationTarget.instance);
  std::snprintf(reportValidationTarget.ruleClass, sizeof reportValidationTarget.ruleClass, "%s", ZR_APOWIZ_RULE_CLASS);
  tessun::setButton(items[kReportViewButton], "");
  items[kReportViewButton].bitmap = "vetmark_results";
  tessun::setLabel(items[kReportViewLabel], "View Validation Results");
  tessun::setButton(items[kReportLogButton], "", ZR_UTIL_write_validation_log, reportValidationTarget.names);
  items[kReportLogButton].bitmap = "textfile";
  tessun::setLabel(items[kReportLogLabel], "Generate Validation Log File");
  tessun::setEndGroup(items[kButtonsEnd]);
  const int result = tessun::runStepDialog(this, items, kCount, reportOpenReport, ZR_WIZ_step_dialog_destroy_cb, this);
  // The view button's index ends the dialog, and validation is then opened with the names kept in
  // the global target.
  if (result == kReportViewButton) ZR_UTIL_open_validation(reportValidationTarget.instance, reportValidationTarget.ruleClass);
  return result;
}

}  // namespace Corvane
