// The direct field of view wizard's check report: the rows of the four
// angle checkers of the instance's validation object (criterion, current
// value and result, each shown as "No Value" where the checker has none),
// the check group's navigator actions and its "Info" listing.
#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_validation.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/validation.h"
#include "vision/zr_dfvwiz_app.h"

namespace {

// Shown where a checker has no requirement or no value.
constexpr const char* kNoValue = "No Value";
// Checker names in report row order. The checker at list position i fills row i only when its name
// matches entry i.
const char* const kCheckerNames[4] = {"Driver_Side_Angle", "Passenger_Side_Angle", "Up_Angle", "Down_Angle"};

// A null requirement gives "No Value". A host error while fetching the detail is raised.
std::string criterionOf(tag_t requirement) {
  if (requirement == NULL_TAG) return kNoValue;
  VALIDATION_requirement_detail_s detail{};
  if (int rc = VALIDATION_APPLICATION_ask_requirement_detail(requirement, &detail)) ERROR_raise(rc);
  std::string text;
  char number[64];
  // Text requirements show their criterion. For numeric ones a bound of at least 1e30 counts as
  // open. For example, min 12 with max 1e30 gives ">12.0", min -1e30 with max 8 gives "<8.0", and
  // 5 to 20 gives "5.0 - 20.0".
  if (detail.value_type == REQ_VALUE_TEXT) {
    text = detail.criterion ? detail.criterion : "";
  } else if (detail.max >= 1e30) {
    std::snprintf(number, sizeof number, ">%.1f", detail.min);
    text = number;
  } else if (detail.min <= -1e30) {
    std::snprintf(number, sizeof number, "<%.1f", detail.max);
    text = number;
  } else {
    std::snprintf(number, sizeof number, "%.1f - %.1f", detail.min, detail.max);
    text = number;
  }
  // The text has already been copied into a std::string, so the detail can be freed here.
  VALIDATION_APPLICATION_free_requirement_detail(&detail);
  return text;
}

// The value is shown with two decimals, or as "No Value" when the checker reports none.
std::string valueOf(const VALIDATION_checker_s& checker) {
  double value = 0.0;
  if (!ZR_UTIL_ask_checker_value(checker, &value)) return kNoValue;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The owner of a checker list the host handed over.
struct Checkers {
  // Owns the host's checker list. It is freed when the owner goes out of scope; the count stays 0
  // and the list null if the host never filled them.
  int count = 0;
  VALIDATION_checker_s* list = nullptr;
  ~Checkers() { VALIDATION_APPLICATION_free_checker_objects(count, list); }
};

}  // namespace

// Looks up the validation object by the rule name with the "%kz_zr_dfv" pattern. When none is
// found, the report cells are left as they are.
void ZR_DFVWIZ_fill_check_report(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step) {
  auto* app = static_cast<Corvane::ZR_DFVWIZ_app*>(step->askApp());
  char* name = nullptr;
  app->askRuleName(&name);
  // Frees the name when the function's scope ends. A null name is looked up as "".
  tessun::HostString held(name);
  tag_t validation = NULL_TAG;
  if (int rc = ZR_find_validation_app_object(name ? name : "", "%kz_zr_dfv", &validation)) ERROR_raise(rc);
  if (validation == NULL_TAG) return;
  Checkers checkers;
  if (int rc = VALIDATION_APPLICATION_ask_all_checker_objects(validation, &checkers.count, &checkers.list))
    ERROR_raise(rc);
  // At most four checkers are read, matched to rows by position, not by searching the names.
  for (int i = 0; i < checkers.count && i < 4; ++i) {
    const VALIDATION_checker_s& checker = checkers.list[i];
    // A checker with no name, or the wrong name for its position, leaves its whole row untouched.
    if (!checker.name || checker.name != std::string(kCheckerNames[i])) continue;
    tessun::dialogItem(dialog, ZR_DFVWIZ_report_row_item(i, 2)).label = criterionOf(checker.requirement);
    tessun::dialogItem(dialog, ZR_DFVWIZ_report_row_item(i, 3)).label = valueOf(checker);
    // Without a result the criterion and value are still shown, but the picture stays unchanged.
    if (checker.result == NULL_TAG) continue;
    int result = 0;
    if (int rc = JAX_VALIDATION_get_check_result(checker.result, &result)) ERROR_raise(rc);
    // Result 0 shows the green check, and any other result shows the delete picture.
    tessun::dialogItem(dialog, ZR_DFVWIZ_report_row_item(i, 0)).bitmap =
        result == 0 ? "checkgreen_sc.bmp" : "delete_sc.bmp";
  }
}

// The client argument is not used. Opens the listing window and writes the checker names.
void ZR_DFVWIZ_list_checker_info(void*) {
  LW_open_window();
  LW_write_line("Direct Field of View Checkers");
  LW_write_line("Driver Side Angle, Passenger Side Angle, Up Angle, Down Angle");
}

namespace Corvane {

// Both actions jump to step 0. The "Info" action's callback is then replaced so that it lists the
// checkers.
WIZ_wiznav_3mb_action_s* ZR_DFVWIZ_chk_group::askMb3Actions() {
  static const char* const kLabels[] = {"View", "Info"};
  const int steps[] = {0, 0};
  WIZ_wiznav_3mb_action_s* actions = ZR_DFVWIZ_group_actions(this, 2, kLabels, steps);
  actions[1].callback = ZR_DFVWIZ_list_checker_info;
  return actions;
}

}  // namespace Corvane
