// The H-point design tool's model update: whether the groups differ from the
// rule instance, the write through the rule writers, the naming, prefixing
// and units of the 28 output expressions, the rule's failure code and host
// errors mapped back to the step that holds the value, the instance's
// associated-sheet update flag, and the clearance warning of the
// two-dimensional display.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/hpd.h"
#include "host/hpd_record.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace {

// Source name passed with every mark and error report in this file, so reports from the update,
// the clearance check and the flag write all carry the same origin.
constexpr const char* kUpdateSourceName = "zr_hpdwiz_app_definitions";

// The output expressions in list order: listed name, name after renaming
// (null when it keeps its name); the first 18 are lengths, the rest angles.
const struct {
  // Name the rule writers give the output; the prefix and unit loops in UpdateModelCore pass this
  // name for every entry.
  const char* listed;
  // Name the output is renamed to right after the rule is written; the rename loop skips entries
  // where this is null.
  const char* renamed;
} kOutputs[28] = {
    {"upper_leg_length_exp_output", nullptr}, {"lower_leg_length_exp_output", nullptr},
    {"lumbar_support_exp_output", nullptr},    {"rt_ahp_x_exp_output", "rt_ahp_l_exp_output"},
    {"rt_ahp_y_exp_output", "rt_ahp_w_exp_output"}, {"rt_ahp_z_exp_output", "rt_ahp_h_exp_output"},
    {"rt_lateral_offset_exp_output", nullptr}, {"sgrp_x_exp_output", "sgrp_l_exp_output"},
    {"sgrp_y_exp_output", "sgrp_w_exp_output"}, {"sgrp_z_exp_output", "sgrp_h_exp_output"},
    {"seat_height_exp_output", nullptr},       {"lt_ahp_x_exp_output", "lt_ahp_l_exp_output"},
    {"lt_ahp_y_exp_output", "lt_ahp_w_exp_output"}, {"lt_ahp_z_exp_output", "lt_ahp_h_exp_output"},
    {"rt_2nd_ahp_x_exp_output", "rt_2nd_ahp_l_exp_output"},
    {"rt_2nd_ahp_y_exp_output", "rt_2nd_ahp_w_exp_output"},
    {"rt_2nd_ahp_z_exp_output", "rt_2nd_ahp_h_exp_output"}, {"prp_x_exp", "prp_l_exp"},
    {"back_angle_exp_output", nullptr},        {"cushion_angle_exp_output", nullptr},
    {"rt_shoe_angle_exp_output", nullptr},     {"rt_ankle_angle_exp_output", nullptr},
    {"pv_angle_exp_output", nullptr},          {"lt_shoe_angle_exp_output", nullptr},
    {"rt_2nd_shoe_angle_exp_output", nullptr}, {"rt_hip_angle_exp", nullptr},
    {"rt_thigh_angle_exp", nullptr},           {"rt_knee_angle_exp", nullptr},
};

// Host error codes and the step that holds the value (-1: seating position
// or method decides, see errorStep).
struct ErrorStep {
  // Up to four host codes that lead to one step; unused slots hold 0, and errorStep skips zero
  // slots so that a code of 0 never matches.
  int codes[4];
  // The wizard group and the step within it that errorStep hands back for setCurrentStepAt.
  int group;
  int step;
};

// Whether the clearance warning is armed, and whether it was ever armed:
// kept while the library stays loaded.
bool clearanceArmed = false;
// Set by the first UpdateModel that sees display mode 1; after that, mode 1 no longer re-arms the
// warning, so once it is suppressed it stays silent until the reset below.
bool clearanceSeen = false;
// The registered library-state reset clears both flags, so after a reset the next update in
// display mode 1 arms the warning again.
const tessun::LibraryStateReset clearanceReset([] {
  clearanceArmed = false;
  clearanceSeen = false;
});

// Reads the instance's rule name through the app into a 133-character buffer that starts empty.
std::string rule(Corvane::ZR_HPDWIZ_app* app) {
  char name[133] = "";
  app->askRuleName(name);
  return name;
}

// Builds a rule engine path for one parameter; for example, rule "HPD1" and parameter "rcode" give
// "Root:HPD1:rcode:".
std::string path(const std::string& rule, const char* parameter) { return "Root:" + rule + ":" + parameter + ":"; }

// Any nonzero return from the lookup yields the fallback instead of whatever v holds, so a missing
// parameter reads as 0 by default.
int integerParam(const std::string& rule, const char* name, int fallback = 0) {
  int v = fallback;
  if (ZR_RL_ask_integer(path(rule, name).c_str(), &v) != 0) return fallback;
  return v;
}

// v starts false, so a parameter the lookup leaves unwritten reads as false and, in the
// comparisons below, as an unset option.
bool booleanParam(const std::string& rule, const char* name) {
  bool v = false;
  tessun::ruleParameterFound(ZR_RL_ask_boolean(path(rule, name).c_str(), &v));
  return v;
}

// v starts at 0, so an unread number is compared as 0 against the group's value.
double numberParam(const std::string& rule, const char* name) {
  double v = 0;
  tessun::ruleParameterFound(ZR_RL_ask_number(path(rule, name).c_str(), &v));
  return v;
}

// Copies the host's n tags into an owned vector and frees the host array, so callers need no
// SM_free; n of 0 gives an empty list.
std::vector<tag_t> objectsParam(const std::string& rule, const char* name) {
  int n = 0;
  tag_t* tags = nullptr;
  tessun::ruleParameterFound(ZR_RL_ask_objs_list(path(rule, name).c_str(), &n, &tags));
  std::vector<tag_t> out(tags, tags + n);
  SM_free(tags);
  return out;
}

}  // namespace

// Returns 0 when two input texts mean the same and nonzero otherwise; a null on either side counts
// as different. Two plain formulas are compared by value, while anything that names an expression
// of the work part is compared as text.
int ZR_HPDWIZ_compare_exp_text(const char* a, const char* b) {
  if (!a || !b) return 1;
  // A text counts as an expression name when the work part returns a formula for it; the formula
  // itself is freed unused.
  auto isExpressionName = [](const char* text) {
    char* formula = nullptr;
    bool named = EXP_ask_formula(CONTEXT_ask_work_part(), text, &formula) == 0;
    SM_free(formula);
    return named;
  };
  // When neither text names an expression, both strings are evaluated together and values within
  // 1e-4 count as equal: "25.4" against "25.40003" gives 0, while "25.4" against "25.5" gives 1.
  if (!isExpressionName(a) && !isExpressionName(b)) {
    double values[2] = {0, 0};
    char* texts[2] = {const_cast<char*>(a), const_cast<char*>(b)};
    int failing = -1;
    ZR_UTIL_check_expression_strings(2, values, texts, &failing, false);
    return std::fabs(values[0] - values[1]) > 1e-4 ? 1 : 0;
  }
  // At least one text names an expression: the texts are compared after trailing whitespace is
  // stripped, so "a " equals "a" but " a" does not, and the result is strcmp's sign as -1, 0 or 1.
  std::string x = a, y = b;
  while (!x.empty() && std::isspace(static_cast<unsigned char>(x.back()))) x.pop_back();
  while (!y.empty() && std::isspace(static_cast<unsigned char>(y.back()))) y.pop_back();
  int c = std::strcmp(x.c_str(), y.c_str());
  return c == 0 ? 0 : (c < 0 ? -1 : 1);
}

// Different counts always differ. With equal counts, each tag of the first list must appear
// somewhere in the second, in any order, so {a,b} matches {b,a}. A repeated tag needs only one
// match, so {a,a} against {a,b} reports no difference.
bool ZR_HPDWIZ_tags_differ(int count1, const tag_t* tags1, int count2, const tag_t* tags2) {
  if (count1 != count2) return true;
  for (int i = 0; i < count1; ++i)
    if (std::find(tags2, tags2 + count2, tags1[i]) == tags2 + count2) return true;
  return false;
}

bool ZR_HPDWIZ_selection_differs(int count, const tag_t* selected, int storedCount, const tag_t* stored) {
  // Stored objects map back to the objects they were taken from: in this
  // host an object stands for itself (no inter-part links to follow).
  return ZR_HPDWIZ_tags_differ(count, selected, storedCount, stored);
}

namespace {

// The selection test: a stored object list against a group's selection.
bool selectionDiffers(const std::string& rule, const char* name, int count, const tag_t* selected) {
  // The stored tags go to ZRINT_get_selected_objs_in_display_part before the comparison; an empty
  // stored list skips that call.
  std::vector<tag_t> stored = objectsParam(rule, name);
  if (!stored.empty()) ZRINT_get_selected_objs_in_display_part(static_cast<int>(stored.size()), stored.data());
  // A matching selection returns false at once; only a differing one reaches the second
  // comparison.
  if (!ZR_HPDWIZ_tags_differ(count, selected, static_cast<int>(stored.size()), stored.data())) return false;
  return ZR_HPDWIZ_selection_differs(count, selected, static_cast<int>(stored.size()), stored.data());
}

// An input of the instance against a group's text: 2 when it differs, 0 when
// not or when the lookup fails (only expressions count when `onlyExpression`).
int inputDiffers(const std::string& rule, int version, const char* oldName, const char* newName,
                 const char* valueName, const char* text, bool onlyExpression) {
  char* found = nullptr;
  bool isExpression = false;
  // The instance's stored text is looked up by algorithm version, both expression names and the
  // value name; a failed lookup counts as no difference.
  if (!tessun::ruleParameterFound(
          ZR_ask_input_expression_str(rule.c_str(), version, oldName, newName, valueName, &found, &isExpression)))
    return 0;
  // The host string is owned here from this point, so it is released on every return below.
  tessun::HostString stored(found);
  // With onlyExpression set, an input stored as a plain value never counts as different, whatever
  // the group holds.
  if (onlyExpression && !isExpression) return 0;
  return ZR_HPDWIZ_compare_exp_text(stored.get(), text) != 0 ? 2 : 0;
}

// The comparison of one shoe group (5 passenger right, 6 second right, 7 left).
int shoeChangeStatus(Corvane::ZR_HPDWIZ_app* app, int group, const std::string& rule, int version,
                     bool fromPackaging) {
  // Returns 0 for no difference, 1 for an option difference that still lets the rest be compared,
  // and 2 for a difference that ends the caller's comparison at once.
  Corvane::ZR_HPDWIZ_shoe_group* g = app->askShoeGroup(group);
  // The prefix selects the group's parameter names: "lt_" for the left group, "rt_" for the right,
  // and "rt_2nd_" for any other; for example, the left group reads "lt_shoe_angle".
  const char* prefix = group == Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP ? "rt_"
                       : group == Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP ? "lt_"
                                                                      : "rt_2nd_";
  auto name = [&](const char* n) { return std::string(prefix) + n; };
  // Without an instance there is nothing stored to compare, so the result is 0.
  if (!ZR_RL_ask_rule_exist(("root:" + rule + ":").c_str())) return 0;
  // The left and second-right shoes are optional. Option slot 2 (left) or 4 (second) says whether
  // the shoe is used and is compared with the stored boolean; a mismatch is decisive, and a shoe
  // unused on both sides skips every other check.
  if (group != Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP) {
    int option = 0;
    g->askOption(group == Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP ? 2 : 4, &option);
    bool stored = booleanParam(rule, group == Corvane::ZR_HPDWIZ_LEFT_SHOE_GROUP ? "position_left_shoe?"
                                                                                 : "add_2nd_right_leg?");
    if (stored != (option == 1)) return 2;
    if (!stored) return 0;
  }
  int n = 0;
  tag_t* tags = nullptr;
  // The base-of-foot selection is compared with "<prefix>BOF_geometry", and the host array is
  // freed before the result is acted on.
  g->askBOFGeometry(&n, &tags);
  bool differs = selectionDiffers(rule, name("BOF_geometry").c_str(), n, tags);
  SM_free(tags);
  if (differs) return 2;
  // Each row holds the number compared in packaging runs, the old and new expression names, and
  // the value name.
  const char* params[4][4] = {{"shoe_angle", "shoe_angle_exp", "shoe_angle_exp_v1", "shoe_angle_v1"},
                              {"ahp_x", "ahp_x_exp", "ahp_x_exp_v1", "ahp_x_v1"},
                              {"ahp_y", "ahp_y_exp", "ahp_y_exp_v1", "ahp_y_v1"},
                              {"ahp_z", "ahp_z_exp", "ahp_z_exp_v1", "ahp_z_v1"}};
  // The group's parameter slots read for the four rows, in row order; slot 1 is not compared here.
  const int index[4] = {0, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    char text[133];
    double value = 0;
    g->askParamStr(index[i], text, &value);
    // In packaging runs the numbers must agree within 1e-10; otherwise the stored input text is
    // compared, and any nonzero result counts as a difference.
    if (fromPackaging) {
      if (std::fabs(numberParam(rule, name(params[i][0]).c_str()) - value) > 1e-10) return 2;
    } else if (inputDiffers(rule, version, name(params[i][1]).c_str(), name(params[i][2]).c_str(),
                            name(params[i][3]).c_str(), text, false)) {
      return 2;
    }
  }
  // Differences in use_BOF? or floor type only mark the group changed (1), so the floor geometry
  // below is still compared.
  bool changed = false;
  int useBof = 0, floorType = 0;
  g->askOption(0, &useBof);
  g->askOption(1, &floorType);
  if (booleanParam(rule, name("use_BOF?").c_str()) != (useBof == 1)) changed = true;
  int storedFloor = integerParam(rule, name("shoe_floor_type").c_str());
  if (!changed && storedFloor != floorType) changed = true;
  // The branch follows the stored floor type: type 0 compares the floor selection, type 1 compares
  // the stored list with the heel point, and any other type compares nothing.
  if (storedFloor == 0) {
    g->askFloorGeometry(&n, &tags);
    differs = selectionDiffers(rule, name("floor_geometry").c_str(), n, tags);
    SM_free(tags);
    if (differs) return 2;
  } else if (storedFloor == 1) {
    tag_t heel = NULL_TAG;
    g->ask_shoe_FRP_Point_tag(&heel);
    std::vector<tag_t> stored = objectsParam(rule, name("floor_geometry").c_str());
    // A missing heel (NULL_TAG) counts as an empty list: stored {} with no heel matches, and
    // stored {p} with heel p matches.
    if (ZR_HPDWIZ_tags_differ(static_cast<int>(stored.size()), stored.data(), heel ? 1 : 0, &heel)) return 2;
  }
  return changed ? 1 : 0;
}

}  // namespace

namespace Corvane {

// Returns true when the wizard's groups differ from the stored rule instance or no instance
// exists. Any input difference returns at once, while option and version differences only set
// changed and let the remaining lookups run.
bool ZR_HPDWIZ_app::askParamChangeStatus() {
  std::string name = rule(this);
  // With no instance, true sends UpdateModel on to UpdateModelCore, which writes the instance.
  if (!ZR_RL_ask_rule_exist(("root:" + name + ":").c_str())) return true;
  bool fromSae = askFromSAE();
  int version = integerParam(name, "Algorithm_version");
  // Packaging runs expect version 3 and wizard runs version 2; any other stored version counts as
  // changed. For example, a wizard run on a version-0 instance counts as changed.
  bool changed = version != (fromSae ? 3 : 2);
  int seat = 0, legType = 0, vehicleClass = 0, ratio = 0;
  askInitGroup()->askSeatPosition(&seat);
  askInitGroup()->askLegType(&legType);
  askInitGroup()->askVehicleClass(&vehicleClass);
  askInitGroup()->askMaleFemaleRatio(&ratio);
  // The four setup values are compared as integers, and a missing parameter reads as 0.
  changed = changed || seat != integerParam(name, "seating_position") ||
            legType != integerParam(name, "UI_leg_length_type") ||
            vehicleClass != integerParam(name, "vehicle_class") || ratio != integerParam(name, "male_female_ratio");

  char text[133];
  double value = 0;
  const char* legs[2][4] = {{"upper_leg_length", "upper_leg_length_exp", "upper_leg_length_exp_v1",
                             "upper_leg_length_internal"},
                            {"lower_leg_length", "lower_leg_length_exp", "lower_leg_length_exp_v1",
                             "lower_leg_length_internal"}};
  // For leg lengths, packaging runs compare the stored number, while wizard runs compare the
  // stored text only when the instance holds it as an expression.
  for (int i = 0; i < 2; ++i) {
    askInitGroup()->askLegLengthStr(i, text, &value);
    if (fromSae ? std::fabs(numberParam(name, legs[i][0]) - value) > 1e-10
                : inputDiffers(name, version, legs[i][1], legs[i][2], legs[i][3], text, true) != 0)
      return true;
  }
  const char* targets[3][3] = {{"target_back_angle", "back_angle_exp", "back_angle_exp_v1"},
                               {"target_lumbar_support", "lumbar_support_exp", "lumbar_support_exp_v1"},
                               {"target_cushion_angle", "cushion_angle_exp", "cushion_angle_exp_v1"}};
  // For the targets, the value-name column reuses the number name, and plain values are compared
  // too (onlyExpression is false).
  for (int i = 0; i < 3; ++i) {
    askTargetGroup()->askTargetValueStr(i, text, &value);
    if (fromSae ? std::fabs(numberParam(name, targets[i][0]) - value) > 1e-10
                : inputDiffers(name, version, targets[i][1], targets[i][2], targets[i][0], text, false) != 0)
      return true;
  }

  int method = 0;
  askOccGroup()->askOption(0, &method);
  // Seating position 0 is compared through the occupant group; every other position goes through
  // the shoe groups in the else branch.
  if (seat == 0) {
    ZR_HPDWIZ_occ_group* occ = askOccGroup();
    const char* optionNames[7] = {"occ_position_method", "rt_use_BOF?", "rt_shoe_floor_type",
                                  "rt_clear_interference?", "rt_lock_type", "use_variable_toggle",
                                  "AssociatedPVAngle?"};
    // isFlag marks the options stored as booleans, which are read as 1 or 0 so they compare with
    // the option's integer; the first mismatch sets changed and ends the option loop.
    const bool isFlag[7] = {false, true, false, true, false, false, true};
    for (int i = 0; i < 7; ++i) {
      int option = 0;
      occ->askOption(i, &option);
      int stored = isFlag[i] ? (booleanParam(name, optionNames[i]) ? 1 : 0) : integerParam(name, optionNames[i]);
      if (stored != option) {
        changed = true;
        break;
      }
    }
    const char* params[7][4] = {
        {"rt_shoe_angle", "rt_shoe_angle_exp", "rt_shoe_angle_exp_v1", "rt_shoe_angle_internal"},
        {"pv_angle", "pv_angle_exp", "pv_angle_exp_v1", "pv_angle_internal"},
        {"rt_ankle_angle", "rt_ankle_angle_exp", "rt_ankle_angle_exp_v1", "rt_ankle_angle_internal"},
        {"", "rt_ahp_y_exp", "rt_ahp_y_exp_v1", "rt_ahp_y_internal"},
        {"", "rt_ahp_x_exp", "rt_ahp_x_exp_v1", "rt_ahp_x_internal"},
        {"", "rt_ahp_z_exp", "rt_ahp_z_exp_v1", "rt_ahp_z_internal"},
        {"rt_lateral_offset", "rt_lateral_offset_exp", "rt_lateral_offset_exp_v1", "rt_lateral_offset_internal"}};
    for (int i = 0; i < 7; ++i) {
      occ->askParamStr(i, text, &value);
      if (fromSae) {
        double stored = 0;
        // In packaging runs the AHP coordinates come from the first point of the "AHPs" list: slot
        // 3 takes its second value, slot 4 its first and slot 5 its third. For example, (1200,
        // -370, 250) gives -370 for slot 3; an empty list gives 0.
        if (i >= 3 && i <= 5) {
          int n = 0;
          double* points = nullptr;
          tessun::ruleParameterFound(ZR_RL_ask_point_list(path(name, "AHPs").c_str(), &n, &points));
          const int coordinate[3] = {1, 0, 2};
          stored = n > 0 ? points[coordinate[i - 3]] : 0.0;
          SM_free(points);
        } else {
          stored = numberParam(name, params[i][0]);
        }
        if (std::fabs(stored - value) > 1e-10) return true;
      } else if (inputDiffers(name, version, params[i][1], params[i][2], params[i][3], text, true) != 0) {
        return true;
      }
    }
    int n = 0;
    tag_t* tags = nullptr;
    // The pedal selection is compared with "rt_BOF_geometry".
    occ->askPedalGeometry(&n, &tags);
    bool differs = selectionDiffers(name, "rt_BOF_geometry", n, tags);
    SM_free(tags);
    if (differs) return true;
    int floorType = 0;
    occ->askOption(2, &floorType);
    // The floor is compared by the group's current floor type (option 2): type 0 compares the
    // floor selection, and type 1 compares the AHP point with the stored list.
    if (floorType == 0) {
      occ->askFloorGeometry(&n, &tags);
      differs = selectionDiffers(name, "rt_floor_geometry", n, tags);
      SM_free(tags);
      if (differs) return true;
    } else if (floorType == 1) {
      tag_t ahp = NULL_TAG;
      occ->ask_AHP_Point_tag(&ahp);
      std::vector<tag_t> stored = objectsParam(name, "rt_floor_geometry");
      if (ZR_HPDWIZ_tags_differ(static_cast<int>(stored.size()), stored.data(), ahp ? 1 : 0, &ahp)) return true;
    }
    // A different variable kind only marks changed; the adjust-variable text is compared whether
    // stored as a plain value or an expression, and a null text is compared as empty.
    int kind = 0;
    occ->askVariableKind(&kind);
    if (kind != integerParam(name, "variable_type")) changed = true;
    char* adjust = nullptr;
    occ->askAdjustVariable(&adjust);
    if (inputDiffers(name, version, "adjust_variable_exp", "adjust_variable_exp", "adjust_variable",
                     adjust ? adjust : "", false) != 0)
      return true;
  } else {
    // For a nonzero seating position, a result of 2 from the right shoe returns at once, and 1
    // marks changed.
    int right = shoeChangeStatus(this, ZR_HPDWIZ_RIGHT_SHOE_GROUP, name, version, fromSae);
    if (right == 2) return true;
    changed = changed || right == 1;
    int add = 0;
    // The second-right use option (slot 4) is compared here as well; shoeChangeStatus then returns
    // 0 for the second shoe when it is unused on both sides.
    askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP)->askOption(4, &add);
    if (booleanParam(name, "add_2nd_right_leg?") != (add == 1)) changed = true;
    int second = shoeChangeStatus(this, ZR_HPDWIZ_SECOND_SHOE_GROUP, name, version, fromSae);
    if (second == 2) return true;
    changed = changed || second == 1;
  }
  int copy = 0;
  // The left shoe's copy option (slot 3) is compared as an integer; when it is 1, the left shoe
  // copies the right orientation and its own inputs are not compared.
  askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->askOption(3, &copy);
  if (integerParam(name, "is_copy_right_shoe_orientation") != copy) changed = true;
  if (copy != 1) {
    int left = shoeChangeStatus(this, ZR_HPDWIZ_LEFT_SHOE_GROUP, name, version, fromSae);
    if (left == 2) return true;
    changed = changed || left == 1;
  }

  // The pre-SgRP group is used when the seat or method is nonzero, otherwise the SgRP group; for
  // example, seat 0 with method 1 reads the pre-SgRP group.
  ZR_HPDWIZ_sgrp_group* sgrp =
      askSgrpGroup(seat != 0 || method != 0 ? ZR_HPDWIZ_PRE_SGRP_GROUP : ZR_HPDWIZ_SGRP_GROUP);
  int moveAlong = 0;
  sgrp->askMoveAlong(&moveAlong);
  if (booleanParam(name, "UI_move_along_SgRP_curve?") != (moveAlong == 1)) changed = true;
  const char* sgrpNames[4][4] = {{"input_sgrp_x", "sgrp_x_exp", "sgrp_x_exp_v1", "update_sgrp_x"},
                                 {"input_sgrp_y", "sgrp_y_exp", "sgrp_y_exp_v1", "update_sgrp_y"},
                                 {"input_sgrp_z", "sgrp_z_exp", "sgrp_z_exp_v1", "update_sgrp_z"},
                                 {"Input_Seat_Height", "seat_height_exp", "seat_height_exp_v1", "update_seat_height"}};
  for (int i = 0; i < 4; ++i) {
    // Group slots 1 to 4 hold the SgRP x, y and z and the seat height, matching the rows above.
    sgrp->askParamStr(1 + i, text, &value);
    if (fromSae) {
      if (std::fabs(numberParam(name, sgrpNames[i][0]) - value) > 1e-10) return true;
    } else if (inputDiffers(name, version, sgrpNames[i][1], sgrpNames[i][2], sgrpNames[i][3], text, false) != 0) {
      return true;
    }
  }
  tag_t point = NULL_TAG;
  sgrp->ask_SGRP_Point_tag(&point);
  std::vector<tag_t> storedPoint = objectsParam(name, "sgrp_point_tag");
  // A missing SgRP point counts as an empty list, so it matches an empty stored list.
  if (ZR_HPDWIZ_tags_differ(static_cast<int>(storedPoint.size()), storedPoint.data(), point ? 1 : 0, &point))
    return true;
  int type = 0;
  sgrp->askSelectSgrpType(&type);
  // The selection type is compared last, so it decides the result only when nothing earlier
  // returned true.
  return changed || type != integerParam(name, "select_sgrp_type");
}

namespace {

// The step the wizard makes current for a host error during the write.
bool errorStep(int code, int seat, int method, int* group, int* step) {
  // other is true when the seat or method is nonzero; it chooses the step for the codes handled
  // before the table.
  bool other = seat != 0 || method != 0;
  static const ErrorStep table[] = {
      {{3772103, 3772104, 3772105, 3772138}, 4, 1},
      {{3772112, 3772113, 3772114, 0}, 5, 0},
      {{3772123, 3772135, 3772136, 3772137}, 2, 0},
      {{3772126, 3772139, 0, 0}, 4, 2},
      {{3772128, 0, 0, 0}, 5, 1},
      {{3772133, 3772134, 0, 0}, 1, 0},
      {{3772140, 3772141, 3772142, 0}, 6, 1},
      {{3772143, 0, 0, 0}, 6, 2},
      {{3772144, 3772145, 3772146, 0}, 7, 1},
      {{3772147, 0, 0, 0}, 7, 2},
  };
  // For example, code 3772107 with seat 0 and method 0 gives group 8, step 0, and with seat 2
  // gives group 3, step 0.
  if (code >= 3772106 && code <= 3772108) {
    *group = other ? 3 : 8;
    *step = 0;
    return true;
  }
  if (code == 3772109) {
    *group = other ? 4 : 8;
    *step = other ? 2 : 0;
    return true;
  }
  if (code == 3772127) {
    *group = 4;
    *step = other ? 2 : 0;
    return true;
  }
  // Other codes are looked up in the table in order; a code found nowhere returns false, and the
  // caller shows an error dialog instead.
  for (const ErrorStep& e : table)
    for (int c : e.codes)
      if (c != 0 && c == code) {
        *group = e.group;
        *step = e.step;
        return true;
      }
  return false;
}

// The instance's expressions that the update removes once they are no
// longer used: those of its feature, less the rule engine's child-rule
// expressions when the instance is of algorithm version 0, which keeps
// them. The list is host memory the caller frees; returns 0 or the code of
// the host call that failed (the list then holds what was gathered so far).
int removableExpressions(const std::string& rule, int* count, char*** names) {
  // If the first lookup fails, its code is returned with count and names as the host call left
  // them.
  if (int rc = ZR_ask_expressions_of_rl_feature(rule.c_str(), count, names)) return rc;
  // An instance without the version predates the versions: version 0, as
  // the record's reader takes it.
  int version = 0;
  // If the version lookup raises, its code is returned, and the full list stays in *names for the
  // caller to free.
  try {
    tessun::ruleParameterFound(ZR_RL_ask_integer(path(rule, "Algorithm_version").c_str(), &version));
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  // For any nonzero version, every expression of the feature stays in the list.
  if (version != 0) return 0;
  int kept = 0, rc = 0;
  // Compacts the list in place: kept names move forward and dropped ones are freed. For example,
  // [a,b,c] with b a child-rule expression becomes [a,c] with count 2; if the check on b fails, b
  // and c are freed and the count is 1.
  for (int i = 0; i < *count; ++i) {
    bool childRule = false;
    if (rc == 0) rc = ZR_RL_is_child_rule_expression((*names)[i], &childRule);
    if (rc != 0 || childRule) SM_free((*names)[i]);
    else (*names)[kept++] = (*names)[i];
  }
  *count = kept;
  return rc;
}

}  // namespace

int ZR_HPDWIZ_app::UpdateModelCore() {
  bool fromSae = askFromSAE();
  std::string name = rule(this);
  // The record and the expression names are held so that a host error
  // leaving the update releases them.
  ZR_HPD_values_ptr record = ZR_HPD_new_values();
  // The record is filled from the groups, and then its version is set to 2 whatever FillRecord
  // wrote.
  FillRecord(record.get());
  record->algorithm_version = 2;
  tessun::HostStringArray expressions;
  // A failure while gathering the list fails the write below, before
  // anything is written: an update that went on would keep expressions it
  // must remove, or remove the child-rule expressions it must keep.
  int gathered = 0;
  // Only an existing wizard instance is checked and pruned; packaging runs and first creation go
  // straight to the write.
  if (!fromSae && ZR_RL_ask_rule_exist(("Root:" + name + ":").c_str())) {
    // When nothing differs, 0 is returned before the mark is set, so the undo list is left
    // untouched.
    if (!askParamChangeStatus()) return 0;
    gathered = removableExpressions(name, expressions.count(), expressions.strings());
  }
  // The mark deletes later marks, so undoing it returns the model to its state before this update.
  tessun::InnerMark mark("UPDATEHPD", true, tessun::MarkSetFailure::kReport, kUpdateSourceName, __LINE__);
  mark.deletingLaterMarks();
  int result = 0;
  bool failed = false;
  try {
    // A gathering failure is raised inside the try, so it goes through the same report, undo and
    // step mapping as a failed write.
    if (gathered) ERROR_raise(gathered);
    if (fromSae) {
      ZR_HPD_create_occupant_packaging_rule(2, record.get(), name.c_str());
      // A successful write from the packaging wizard lets Next work again
      // after a failed update, as the tool's own writer does.
      setUpdateModelStatus(true);
    } else {
      // The rule engine's refusal, and every failed renaming, prefixing or
      // unit of an output expression, is a failure of the write: half
      // renamed outputs would swap names and values between expressions.
      if (int written = ZR_HPD_create_hpd_rule(record.get(), name.c_str())) ERROR_raise(written);
      for (const auto& o : kOutputs)
        if (o.renamed)
          if (int rc = ZR_rename_rl_expression_name(name.c_str(), o.listed, o.renamed)) ERROR_raise(rc);
      // Entries 0 to 17 get length units and 18 to 27 angle units.
      for (int i = 0; i < 28; ++i) {
        if (int rc = ZR_add_prefix_to_rl_expression_name(name.c_str(), kOutputs[i].listed, name.c_str()))
          ERROR_raise(rc);
        if (int rc = ZR_set_rl_expression_units(name.c_str(), kOutputs[i].listed,
                                                i < 18 ? EXP_UNIT_LENGTH : EXP_UNIT_ANGLE))
          ERROR_raise(rc);
      }
      // Removal runs only on a non-empty list; packaging runs and new instances gather nothing.
      if (expressions.size() > 0)
        if (int rc = ZR_remove_unused_rl_feature_expressions(expressions.size(), expressions.data())) ERROR_raise(rc);
      setUpdateModelStatus(true);
    }
  } catch (const Corvane::Error::Exception& e) {
    e.report(kUpdateSourceName, __LINE__);
    mark.undo();
    // Marks the update failed until a later successful write sets the status again.
    setUpdateModelStatus(false);
    result = e.askCode();
    failed = true;
    int group = 0, step = 0;
    // The record's seating position and method choose the step; a mapped code makes that step
    // current, and any other code is shown in an error dialog.
    if (errorStep(result, record->seating_position, record->occ_position_method, &group, &step)) {
      setCurrentStepAt(group, step);
    } else {
      char message[133];
      // The host's decoded text is used when decoding succeeds, otherwise the exception text,
      // which snprintf cuts to 132 characters.
      if (ERROR_decode(result, message) != 0) std::snprintf(message, sizeof message, "%s", e.what());
      const char* lines[] = {message};
      mtErrorDialog("Error", lines, 1);
    }
  }
  mark.restoreImportance();
  expressions.clear();
  if (!failed) {
    // The rule's own failure code is read only after a successful write. 0 and -1 pass, and so
    // does a missing rcode, which reads as 0; any other code is undone, and its message is shown
    // only when Invoke_UI? is true.
    int rcode = integerParam(name, "rcode");
    bool invoke = booleanParam(name, "Invoke_UI?");
    if (rcode != 0 && rcode != -1) {
      if (invoke) HK_ZR_HPD_display_failmessage(rcode);
      mark.undo();
      setUpdateModelStatus(false);
      result = rcode;
    }
  }
  // The record is released and the mark kept on every path that gets here, including failures
  // already undone.
  record.reset();
  mark.keep();
  // Run from the occupant packaging wizard, a write that failed (reported
  // and undone above) ends the tool's run as a failure: the occupant's
  // launch then ends undone rather than going on without this write.
  if (failed && fromSae) throw tessun::ReportedFailure(result);
  return result;
}

// Shows the clearance warning when armed, then writes only when askParamChangeStatus reports a
// difference; otherwise it returns 0.
int ZR_HPDWIZ_app::UpdateModel() {
  tessun::InnerMark mark("CheckAfterUpdateModel", false, tessun::MarkSetFailure::kReport, kUpdateSourceName, __LINE__);
  // Warn about clearances in the two-dimensional model.
  int displayMode = 0, reference = 0;
  AskDisplayMode(&displayMode, &reference);
  // Arms the warning only the first time display mode 1 is seen; later calls depend on the armed
  // flag alone.
  if (displayMode == 1 && !clearanceSeen) {
    clearanceSeen = true;
    clearanceArmed = true;
  }
  if (clearanceArmed) {
    const char* lines[] = {"Please check for 3D interference/clearance after adjusting\n                            "
                           "the 2D model"};
    const char* buttons[] = {"OK", "Suppress this Message"};
    // Button 1 is "Suppress this Message" and disarms the warning until the library reset; "OK"
    // keeps it for later updates.
    if (mtMessageDialog("warning", "Check clearance in 3D model", lines, 1, buttons, 2, 0) == 1)
      clearanceArmed = false;
  }
  int result = askParamChangeStatus() ? UpdateModelCore() : 0;
  mark.keep();
  return result;
}

// Writes UpdateAssociatedSheet? only when the instance exists and the flag is missing or
// different; for example, a stored True with update true writes nothing.
void ZR_HPDWIZ_app::SetAssociatedUpdateFlag(bool update) {
  tessun::InnerMark mark("Create Update Rule", true, tessun::MarkSetFailure::kReport, kUpdateSourceName, __LINE__);
  mark.deletingLaterMarks();
  std::string name = rule(this);
  std::exception_ptr failure;
  try {
    if (ZR_RL_ask_rule_exist(("root:" + name + ":").c_str())) {
      bool stored = false;
      // has is false when the boolean cannot be read, which counts as missing and creates the
      // rule.
      bool has = ZR_RL_ask_boolean(("root:" + name + ":UpdateAssociatedSheet?:").c_str(), &stored) == 0;
      if (!has || stored != update)
        if (int rc = ZR_RL_create_rule(("root:" + name + ":").c_str(), "UpdateAssociatedSheet?", "Boolean",
                                       update ? "True" : "False"))
          ERROR_raise(rc);
    }
    mark.restoreImportance();
  } catch (const Corvane::Error::Exception& e) {
    e.report(kUpdateSourceName, __LINE__);
    // A failed undo is reported as an internal error on top of the original report.
    if (mark.undo() != 0) ERROR_internal(kUpdateSourceName, __LINE__, "Operation failed to undo");
    // A run that went on would save the design without the flag it asked
    // for: the failure, reported here, goes on to the run, which undoes it.
    failure = std::make_exception_ptr(tessun::ReportedFailure(e.askCode(), e.what()));
  }
  mark.keep();
  mark.end();
  mtClearStatusArea();
  // The failure is rethrown only after keep, end and the status-area clear, so those steps run on
  // the failing path too.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace Corvane
