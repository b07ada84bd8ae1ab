// The mirror certification wizard's report step: the pass or fail state of
// the two checkers of the written instance's validation object that the
// mirror location and standard look at, with the buttons that open the
// host's validation navigator and write a validation log file. The
// instance is written before the report shows: a host failure while the
// rows are filled is reported and leaves the rows it could not fill empty.
#include <cstdio>
#include <string>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_validation.h"
#include "host/error.h"
#include "host/validation.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

constexpr const char* kReportSource = "zr_mcwiz_report_step";
constexpr const char* kRuleClass = "%kz_zr_mirror_certification";
constexpr const char* kPass = "checkgreen_sc.bmp";
constexpr const char* kFail = "delete_sc.bmp";
constexpr const char* kNoValue = "No Value";
constexpr int kRows = 2;

// Dialog positions.
enum {
  kReportIntro = 0,  // two lines
  kReportSeparator = 2,
  kTable = 3,
  kHeadings = 4,
  kFirstRow = 8,  // two rows of status, item, criteria, value
  kTableEnd = 16,
  kReportSeparator2 = 17,
  kButtons = 18,
  kViewButton = 19,
  kViewLabel = 20,
  kLogButton = 21,
  kLogLabel = 22,
  kButtonsEnd = 23,
  kCount = 24
};

int rowItem(int row, int column) { return kFirstRow + row * 4 + column; }

// The two checker names shown for a mirror location and standard code.
struct CheckerNames {
  const char* first;
  const char* second;
};
CheckerNames checkerNames(int location, int code) {
  if (location == ZR_MCWIZ_INSIDE) {
    if (code == 0 || code == 3) return {"Up Ambinocular Angle", "Down Ambinocular Angle"};
    return {"Up Target Width", "Down Target Width"};
  }
  return {"Outboard Deviation", "Inboard Deviation"};
}

std::string format(const char* pattern, double value) { return tessun::ruleNumber(pattern, value); }

// What a checker's requirement asks: a number the value must exceed or
// reach (types "greater" and "at least") shows as ">=" and that number, a
// criterion its text, and a requirement of any other type ">=" and the
// last number shown (`last`, 0 at first). A checker without a requirement
// shows that it has none.
std::string criteriaOf(tag_t requirement, double* last) {
  if (requirement == NULL_TAG) return kNoValue;
  VALIDATION_requirement_detail_s detail{};
  if (int rc = VALIDATION_APPLICATION_ask_requirement_detail(requirement, &detail)) ERROR_raise(rc);
  std::string text;
  if (detail.value_type == REQ_VALUE_TEXT) {
    text = detail.criterion ? detail.criterion : "";
  } else {
    if (detail.value_type == REQ_VALUE_GREATER || detail.value_type == REQ_VALUE_AT_LEAST) *last = detail.min;
    text = format(">=%.1f", *last);
  }
  VALIDATION_APPLICATION_free_requirement_detail(&detail);
  return text;
}

// The value of the checker's expression, by its tag when the checker is
// bound to the expression object (it follows a rename), else by its text.
std::string valueOf(const VALIDATION_checker_s& checker) {
  double value = 0.0;
  if (!ZR_UTIL_ask_checker_value(checker, &value)) return kNoValue;
  return format("%.2f", value);
}

// A checker without a result shows no status picture.
std::string statusOf(const VALIDATION_checker_s& checker) {
  if (checker.result == NULL_TAG) return "";
  int result = 0;
  if (int rc = JAX_VALIDATION_get_check_result(checker.result, &result)) ERROR_raise(rc);
  return result == 0 ? kPass : kFail;
}

// The owner of a checker list the host handed over.
struct Checkers {
  int count = 0;
  VALIDATION_checker_s* list = nullptr;
  ~Checkers() { VALIDATION_APPLICATION_free_checker_objects(count, list); }
};

// What the validation buttons hand to the foundation: the instance and the
// rule class, in buffers the run keeps.
struct ValidationTarget {
  char instance[ZR_MCWIZ_TEXT_SIZE];
  char ruleClass[ZR_MCWIZ_TEXT_SIZE];
  char* names[2] = {instance, ruleClass};
};
ValidationTarget validationTarget;

// A row the report could not fill: no picture and no text, so that nothing
// unread passes for a result.
void emptyRow(MT_dialog_p dialog, int row) {
  tessun::dialogItem(dialog, rowItem(row, 0)).bitmap = "";
  for (int column = 1; column < 4; ++column) tessun::dialogItem(dialog, rowItem(row, column)).label = "";
}

// Fills the rows from the checkers of the instance's validation object. The
// checker at list position 0 fills the first row, the one at position 1 the
// second, when its name is one of the location's two; each row shows what
// its own checker holds. A host failure is reported and empties the rows it
// keeps from being filled (both when the checkers cannot be listed), and
// the instance the output group wrote stays.
void fillRows(MT_dialog_p dialog, ZR_MCWIZ_app* app) {
  Checkers checkers;
  try {
    tag_t validation = NULL_TAG;
    if (int rc = ZR_find_validation_app_object(validationTarget.instance, kRuleClass, &validation)) ERROR_raise(rc);
    if (validation == NULL_TAG) return;
    if (int rc = VALIDATION_APPLICATION_ask_all_checker_objects(validation, &checkers.count, &checkers.list))
      ERROR_raise(rc);
  } catch (const Error::Exception& failure) {
    failure.report(kReportSource, __LINE__);
    for (int row = 0; row < kRows; ++row) emptyRow(dialog, row);
    return;
  }
  const CheckerNames names = checkerNames(app->askLocation(), app->askStandard());
  double last = 0.0;
  for (int i = 0; i < checkers.count && i < kRows; ++i) {
    const VALIDATION_checker_s& checker = checkers.list[i];
    const std::string name = checker.name ? checker.name : "";
    if (name != names.first && name != names.second) continue;
    try {
      double number = last;
      const std::string criteria = criteriaOf(checker.requirement, &number);
      const std::string value = valueOf(checker);
      const std::string status = statusOf(checker);
      last = number;
      tessun::dialogItem(dialog, rowItem(i, 0)).bitmap = status;
      tessun::dialogItem(dialog, rowItem(i, 1)).label = name;
      tessun::dialogItem(dialog, rowItem(i, 2)).label = criteria;
      tessun::dialogItem(dialog, rowItem(i, 3)).label = value;
    } catch (const Error::Exception& failure) {
      failure.report(kReportSource, __LINE__);
      emptyRow(dialog, i);
    }
  }
}

void openReport(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_MCWIZ_report_step*>(client);
  auto* app = static_cast<ZR_MCWIZ_app*>(step->askApp());
  app->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("View report of checkers for angles");
  fillRows(dialog, app);
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_report_step::uiMain() {
  auto* app = static_cast<ZR_MCWIZ_app*>(askApp());
  app->askRuleName(validationTarget.instance);
  std::snprintf(validationTarget.ruleClass, sizeof validationTarget.ruleClass, "%s", kRuleClass);
  MT_item_s items[kCount];
  drawIntroArea(items, kReportIntro);
  tessun::setSeparator(items[kReportSeparator]);
  tessun::setBeginGroup(items[kTable], 4);
  const char* headings[4] = {"Status", "Item", "Criteria", "Value"};
  for (int i = 0; i < 4; ++i) tessun::setLabel(items[kHeadings + i], headings[i]);
  const char* initial[kRows] = {"Outboard Deviations", "Inboard Deviations"};
  for (int row = 0; row < kRows; ++row) {
    tessun::setBitmap(items[rowItem(row, 0)], kPass);
    tessun::setLabel(items[rowItem(row, 1)], initial[row]);
    tessun::setLabel(items[rowItem(row, 2)], ">=0.0");
    tessun::setLabel(items[rowItem(row, 3)], kNoValue);
  }
  tessun::setEndGroup(items[kTableEnd]);
  tessun::setSeparator(items[kReportSeparator2]);
  tessun::setBeginGroup(items[kButtons], 2);
  tessun::setButton(items[kViewButton], "");
  items[kViewButton].bitmap = "vetmark_results";
  tessun::setLabel(items[kViewLabel], "View Validation Results");
  tessun::setButton(items[kLogButton], "", ZR_UTIL_write_validation_log, validationTarget.names);
  items[kLogButton].bitmap = "textfile";
  tessun::setLabel(items[kLogLabel], "Generate Validation Log File");
  tessun::setEndGroup(items[kButtonsEnd]);
  const int result = tessun::runStepDialog(this, items, kCount, openReport, nullptr, this);
  if (result == kViewButton) ZR_UTIL_open_validation(validationTarget.instance, validationTarget.ruleClass);
  return result;
}

}  // namespace Corvane
