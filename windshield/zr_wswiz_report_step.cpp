// The windshield vision zone wizard's report step and group: for each test
// area the output shows, the area's colour, the percentage the wipers clear,
// the percentage required and the checker's pass or fail mark, read from
// the checkers "Percent_Wiped_A", "Percent_Wiped_B" and "Percent_Wiped_C"
// of the written instance's validation object; with the buttons that open
// the host's validation navigator and write a validation log file.
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_validation.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/validation.h"
#include "windshield/zr_wswiz_steps.h"

namespace {

using namespace Corvane;

// The rule class under which the instance's validation object is looked up; uiMain also copies it
// into the target that both validation buttons receive.
constexpr const char* kWsRuleClass = "%kz_zr_windshield_vision_zones";
constexpr int kAreas = 3;
// Indexed by area, so "Percent_Wiped_B" feeds area 1; a checker whose name matches none of these
// is skipped.
const char* const kCheckerNames[kAreas] = {"Percent_Wiped_A", "Percent_Wiped_B", "Percent_Wiped_C"};

// Item indices of the report dialog, which must match the order uiMain fills them: the headings
// take 3 to 7, the rows 8 to 22, and the rest follow on, so kRepWipedFrame is 24 and kRepItems is
// 35.
enum {
  kRepIntro = 0,
  kRepSeparator = 1,
  kRepTable,
  kRepHeadings,
  kRepFirstRow = 8,  // three rows of name, colour, actual, required, result
  kRepTableEnd = 23,
  kRepWipedFrame,
  kRepWipedLabel,
  kRepWipedColor,
  kRepWipedFrameEnd,
  kRepSeparator2,
  kRepButtons,
  kRepViewButton,
  kRepViewLabel,
  kRepLogButton,
  kRepLogLabel,
  kRepButtonsEnd,
  kRepItems
};
enum { kColName = 0, kColColor, kColActual, kColRequired, kColResult };
// Cell of a row in the table; for example cell(1, kColActual) = 8 + 5 + 2 = 15, and area C's
// result is 8 + 10 + 4 = 22.
int cell(int area, int column) { return kRepFirstRow + area * 5 + column; }

// What one area's checker says, as the report keeps it for one dialog.
struct AreaResult {
  double actual = 0.0;
  double required = 0.0;
  std::string requiredText;
  bool hasText = false;
  // Only 0 and 3 put a mark in the result cell, so this starting value leaves the cell blank when
  // no checker result is read.
  int result = 4;
};

// The instance and the rule class the validation buttons hand over.
struct WsValidationTarget {
  // Filled by uiMain before its dialog runs; 133 bytes, so longer text is cut to 132 characters.
  char instance[133];
  char ruleClass[133];
  // Points into this object's own buffers, and goes to the log button as its client data.
  char* names[2] = {instance, ruleClass};
};
// One target for the report, read by readCheckers during the dialog's opening and by both buttons.
WsValidationTarget wsValidationTarget;

// Frees whatever checker list readCheckers obtained when that function returns; with nothing
// asked, count 0 and a null list are passed.
struct WsCheckers {
  int count = 0;
  VALIDATION_checker_s* list = nullptr;
  ~WsCheckers() { VALIDATION_APPLICATION_free_checker_objects(count, list); }
};

// Only the greater, at-least, range and text requirement types fill a required value; any other
// type leaves 0. The actual value is read whether or not a requirement exists.
void readChecker(const VALIDATION_checker_s& checker, AreaResult* area) {
  if (checker.requirement != NULL_TAG) {
    VALIDATION_requirement_detail_s detail{};
    if (int rc = VALIDATION_APPLICATION_ask_requirement_detail(checker.requirement, &detail)) ERROR_raise(rc);
    // A percentage the wipers must reach: a one-sided number, or the lower
    // end of the range up to 100 the rule class requires it as.
    if (detail.value_type == REQ_VALUE_GREATER || detail.value_type == REQ_VALUE_AT_LEAST ||
        detail.value_type == REQ_VALUE_RANGE) {
      area->required = detail.min;
    } else if (detail.value_type == REQ_VALUE_TEXT) {
      // A null criterion still sets hasText, so the required cell shows empty text. The string is
      // copied before the detail is freed below.
      area->requiredText = detail.criterion ? detail.criterion : "";
      area->hasText = true;
    }
    VALIDATION_APPLICATION_free_requirement_detail(&detail);
  }
  ZR_UTIL_ask_checker_value(checker, &area->actual);
  // Without a result tag the result keeps its starting value and the cell stays blank.
  if (checker.result != NULL_TAG)
    if (int rc = JAX_VALIDATION_get_check_result(checker.result, &area->result)) ERROR_raise(rc);
}

// The checkers of the instance's validation object, by area; none read
// when the instance has no validation object.
void readCheckers(AreaResult areas[kAreas]) {
  tag_t validation = NULL_TAG;
  if (int rc = ZR_find_validation_app_object(wsValidationTarget.instance, kWsRuleClass, &validation)) ERROR_raise(rc);
  // With no validation object, each area keeps 0 actual, 0 required and no mark, so shown areas
  // read "0.00%".
  if (validation == NULL_TAG) return;
  WsCheckers checkers;
  if (int rc = VALIDATION_APPLICATION_ask_all_checker_objects(validation, &checkers.count, &checkers.list))
    ERROR_raise(rc);
  // Should two checkers share a name, the later one overwrites the fields it reads.
  for (int i = 0; i < checkers.count; ++i) {
    const char* name = checkers.list[i].name ? checkers.list[i].name : "";
    for (int area = 0; area < kAreas; ++area)
      if (std::strcmp(name, kCheckerNames[area]) == 0) readChecker(checkers.list[i], &areas[area]);
  }
}

// Two decimals and a literal percent sign; for example 87.456 gives "87.46%".
std::string percent(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f%%", value);
  return text;
}

// Fills the table when the dialog opens. The colour fields come from the display group, the
// figures from the checkers. The colour fields are made insensitive, so they only show values. The
// buttons and area C's row are hidden as the display and the standard require.
void ZR_WSWIZ_report_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_app* app = wswiz::appOf(step);
  const int standard = wswiz::standardOf(app);
  bool on[kAreas] = {false, false, false}, flat = false;
  int color[kAreas] = {0, 0, 0}, flatColor = 0, wipedColor = 0, offsetColor = 0;
  // Only the three area switches, their colours and the wiped colour are used; the other outputs
  // are read and discarded.
  static_cast<ZR_WSWIZ_display_group*>(app->getGroupAtIndex(ZR_WSWIZ_DISPLAY_GROUP))
      ->askDisplayParameters(&on[0], &color[0], &on[1], &color[1], &on[2], &color[2], &flat, &flatColor,
                             &wipedColor, &offsetColor);
  bool wiped = false;
  int pattern = 0;
  double v[11];
  // Only the wiped flag is used; the pattern and the eleven values are discarded.
  static_cast<ZR_WSWIZ_option_group*>(app->getGroupAtIndex(ZR_WSWIZ_WIPER_GROUP))
      ->askOptionParameters(&wiped, &pattern, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                            &v[10]);
  tessun::dialogItem(dialog, kRepWipedColor).ivalue = wipedColor;
  for (int area = 0; area < kAreas; ++area) tessun::dialogItem(dialog, cell(area, kColColor)).ivalue = color[area];
  const bool shown = on[0] || on[1] || on[2];
  // Without the wiped area computed, or with no area shown, the table keeps its empty labels and
  // blank bitmaps, and the checkers are not read.
  if (wiped && shown) {
    AreaResult areas[kAreas];
    readCheckers(areas);
    for (int area = 0; area < kAreas; ++area) {
      // A hidden area still shows its colour but gets no figures.
      if (!on[area]) continue;
      const AreaResult& a = areas[area];
      // A text requirement is shown as given; a number is shown as a percentage, for example 90
      // gives "90.00%".
      tessun::dialogItem(dialog, cell(area, kColRequired)).label = a.hasText ? a.requiredText : percent(a.required);
      tessun::dialogItem(dialog, cell(area, kColActual)).label = percent(a.actual);
      if (a.result == 0) tessun::dialogItem(dialog, cell(area, kColResult)).bitmap = "checkgreen_sc";
      if (a.result == 3) tessun::dialogItem(dialog, cell(area, kColResult)).bitmap = "delete_sc";
    }
  }
  // With no test area shown, the validation buttons are hidden.
  if (!shown) mtChangeItemVisibility(dialog, kRepButtons, false);
  for (int area = 0; area < kAreas; ++area) mtChangeItemSensitivity(dialog, cell(area, kColColor), false);
  mtChangeItemSensitivity(dialog, kRepWipedColor, false);
  if (wswiz::withoutAreaC(standard))
    for (int column = kColName; column <= kColResult; ++column) mtChangeItemVisibility(dialog, cell(2, column), false);
  app->setCurrentDialogData(dialog);
  mtPromptArea("Check report");
}

}  // namespace

namespace Corvane {

int ZR_WSWIZ_report_step::uiMain() {
  // The target must be filled before the dialog runs, because its opening callback and both
  // buttons read it.
  wswiz::appOf(this)->askRuleName(wsValidationTarget.instance);
  std::snprintf(wsValidationTarget.ruleClass, sizeof wsValidationTarget.ruleClass, "%s", kWsRuleClass);
  MT_item_s items[kRepItems];
  drawIntroArea(items, kRepIntro);
  tessun::setSeparator(items[kRepSeparator]);
  // The 5 matches the five headings and the five cells per row that follow, in the order cell()
  // gives.
  tessun::setBeginGroup(items[kRepTable], 5);
  const char* headings[5] = {"Test Area", "Color", "Actual Percent", "Required Percent", "Result"};
  for (int i = 0; i < 5; ++i) tessun::setLabel(items[kRepHeadings + i], headings[i]);
  const char* rows[kAreas] = {"Area A", "Area B", "Area C"};
  for (int area = 0; area < kAreas; ++area) {
    tessun::setLabel(items[cell(area, kColName)], rows[area]);
    // The colour fields start at 0 and are labelled, for example, "Area A Color"; the opening
    // callback then sets the display group's colours.
    tessun::setIntegerField(items[cell(area, kColColor)], (std::string(rows[area]) + " Color").c_str(), 0);
    tessun::setLabel(items[cell(area, kColActual)], "");
    tessun::setLabel(items[cell(area, kColRequired)], "");
    tessun::setBitmap(items[cell(area, kColResult)], "blank");
  }
  tessun::setEndGroup(items[kRepTableEnd]);
  tessun::setBeginGroup(items[kRepWipedFrame], 2);
  tessun::setLabel(items[kRepWipedLabel], "Wiped Area Color");
  tessun::setIntegerField(items[kRepWipedColor], "Wiped Area Color", 0);
  tessun::setEndGroup(items[kRepWipedFrameEnd]);
  tessun::setSeparator(items[kRepSeparator2]);
  tessun::setBeginGroup(items[kRepButtons], 2);
  // This button has no callback; when the dialog ends with this item's index as its result, uiMain
  // opens the validation navigator.
  tessun::setButton(items[kRepViewButton], "View Validation Results");
  items[kRepViewButton].bitmap = "vetmark_results";
  tessun::setLabel(items[kRepViewLabel], "View Validation Results");
  tessun::setButton(items[kRepLogButton], "Generate Validation Log File", ZR_UTIL_write_validation_log,
                    wsValidationTarget.names);
  items[kRepLogButton].bitmap = "textfile";
  tessun::setLabel(items[kRepLogLabel], "Generate Validation Log File");
  tessun::setEndGroup(items[kRepButtonsEnd]);
  const int result = tessun::runStepDialog(this, items, kRepItems, ZR_WSWIZ_report_dialog_init_cb,
                                           ZR_WIZ_step_dialog_destroy_cb, this);
  // The result is returned the same whether or not the navigator was opened.
  if (result == kRepViewButton) ZR_UTIL_open_validation(wsValidationTarget.instance, wsValidationTarget.ruleClass);
  return result;
}

void ZR_WSWIZ_report_group::apply() {
  // Does nothing when the application's current step belongs to another group.
  if (ZR_WIZ_design_step* step = wswiz::currentStepOf(this)) wswiz::markDone(step);
}

// Open once the output passed with the wiped area computed and a test area
// shown.
bool ZR_WSWIZ_report_group::isAvailable() {
  auto* app = static_cast<ZR_WSWIZ_app*>(askApp());
  bool on[3] = {false, false, false}, flat = false;
  // Receives the six colours; none of them are used.
  int colors[7];
  auto* display = static_cast<ZR_WSWIZ_display_group*>(app->getGroupAtIndex(ZR_WSWIZ_DISPLAY_GROUP));
  display->askDisplayParameters(&on[0], &colors[0], &on[1], &colors[1], &on[2], &colors[2], &flat, &colors[3],
                                &colors[4], &colors[5]);
  bool wiped = false;
  int pattern = 0;
  double v[11];
  static_cast<ZR_WSWIZ_option_group*>(app->getGroupAtIndex(ZR_WSWIZ_WIPER_GROUP))
      ->askOptionParameters(&wiped, &pattern, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                            &v[10]);
  // The display group's first step must have been applied with success. That is the status and
  // result pair that markDone sets.
  auto* output = static_cast<ZR_WIZ_design_step*>(display->getStepAtIndex(0));
  return wiped && (on[0] || on[1] || on[2]) && output->askStatus() && output->askResult();
}

int ZR_WSWIZ_report_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_report_group::askMb3Actions() {
  // The first action is labelled "Display" in place of the label it was built with.
  WIZ_wiznav_3mb_action_s* actions = ZR_WSWIZ_edit_action(askGroupNumber(), 0);
  actions[0].label = "Display";
  return actions;
}

}  // namespace Corvane
