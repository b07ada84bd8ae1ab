// Every tool's launch policy, field by field: the rows the library declares
// at load must be exactly the rows below, so that a change to how a row is
// written (or to a default) cannot move a value of any tool's launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"

namespace launch_policy_test {

using tessun::EventLoop;
using tessun::LaunchPolicy;
using tessun::MarkCheck;

// Null prints as null and any other value is quoted, so a null and an empty string give different
// row texts.
std::string text(const char* value) { return value ? std::string("\"") + value + "\"" : "null"; }
// Booleans print as the words true and false, matching the table's flags.
std::string flag(bool value) { return value ? "true" : "false"; }

// c.kind indexes kKinds directly, so the names must stay in the order of the kind values. The text
// is printed as stored, format specifiers included.
std::string check(const MarkCheck& c) {
  static const char* const kKinds[] = {"ignore", "internal", "raise", "report"};
  return std::string(kKinds[c.kind]) + "(" + text(c.text) + ")";
}

// "?" appears only for a value outside the three cases. Such a policy could never equal a table
// row, because every row's eventLoop is one of the three names.
std::string loop(EventLoop e) {
  switch (e) {
    case EventLoop::kNone:
      return "none";
    case EventLoop::kAfterCreateRun:
      return "afterCreateRun";
    case EventLoop::kAfterEveryCreate:
      return "afterEveryCreate";
  }
  return "?";
}

// One row as text, every field named.
std::string describe(const LaunchPolicy& p) {
  // The fields are joined in a fixed order with single spaces. describe(Row) must build the same
  // text field for field, because the test compares whole strings.
  return "sourceName=" + text(p.sourceName) + " markName=" + text(p.markName) +
         " createVisibility=" + std::to_string(p.createVisibility) +
         " editVisibility=" + std::to_string(p.editVisibility) + " markImportant=" + flag(p.markImportant) +
         " markInRun=" + flag(p.markInRun) + " set=" + check(p.markChecks.set) + " undo=" + check(p.markChecks.undo) +
         " remove=" + check(p.markChecks.remove) + " helpContext=" + text(p.helpContext) +
         " selectionScope=" + flag(p.selectionScope) + " undoCancelledEdit=" + flag(p.undoCancelledEdit) +
         " hostExceptionsOnly=" + flag(p.hostExceptionsOnly) + " endMarkAfterFailure=" + flag(p.endMarkAfterFailure) +
         " endMarkInRun=" + flag(p.endMarkInRun) + " eventLoop=" + loop(p.eventLoop) +
         " keepFinishedCreateMark=" + flag(p.keepFinishedCreateMark) + " debugToken=" + text(p.debugToken) +
         " undoCancelledCreate=" + flag(p.undoCancelledCreate) +
         " restoreFinishedImportance=" + flag(p.restoreFinishedImportance) +
         " keepReturnedResult=" + flag(p.keepReturnedResult) +
         " createMarkImportantForRuns=" + flag(p.createMarkImportantForRuns) +
         " initRuleEngine=" + flag(p.initRuleEngine) + " editStatusHoldsResult=" + flag(p.editStatusHoldsResult) +
         " markEndReported=" + flag(p.markEndReported);
}

// One expected policy, with its fields in the order describe prints them. The three mark checks
// and the event loop are held as their printed text rather than as values.
struct Row {
  const char* source;
  const char* mark;
  // Printed with std::to_string, so the table's numbers must equal the policy's ints exactly.
  int createVisibility, editVisibility;
  bool markImportant, markInRun;
  // Each of set, undo and remove is the text that check() gives for the policy, such as kCantSet
  // below.
  const char* set;
  const char* undo;
  const char* remove;
  // Null only in the testwiz row, where it prints as null.
  const char* help;
  bool selectionScope, undoCancelledEdit, hostExceptionsOnly, endMarkAfterFailure, endMarkInRun;
  // One of "none", "afterCreateRun" or "afterEveryCreate", the names that loop() gives.
  const char* eventLoop;
  bool keepFinishedCreateMark;
  // Null in every row except the Mirror Certification one.
  const char* debugToken;
  bool undoCancelledCreate, restoreFinishedImportance, keepReturnedResult, createMarkImportantForRuns;
  bool initRuleEngine, editStatusHoldsResult, markEndReported;
};

// Same fields, order and spacing as describe(LaunchPolicy). set, undo, remove and eventLoop are
// inserted as they stand because they are already text.
std::string describe(const Row& r) {
  return "sourceName=" + text(r.source) + " markName=" + text(r.mark) +
         " createVisibility=" + std::to_string(r.createVisibility) +
         " editVisibility=" + std::to_string(r.editVisibility) + " markImportant=" + flag(r.markImportant) +
         " markInRun=" + flag(r.markInRun) + " set=" + r.set + " undo=" + r.undo + " remove=" + r.remove +
         " helpContext=" + text(r.help) + " selectionScope=" + flag(r.selectionScope) +
         " undoCancelledEdit=" + flag(r.undoCancelledEdit) + " hostExceptionsOnly=" + flag(r.hostExceptionsOnly) +
         " endMarkAfterFailure=" + flag(r.endMarkAfterFailure) + " endMarkInRun=" + flag(r.endMarkInRun) +
         " eventLoop=" + r.eventLoop + " keepFinishedCreateMark=" + flag(r.keepFinishedCreateMark) +
         " debugToken=" + text(r.debugToken) + " undoCancelledCreate=" + flag(r.undoCancelledCreate) +
         " restoreFinishedImportance=" + flag(r.restoreFinishedImportance) +
         " keepReturnedResult=" + flag(r.keepReturnedResult) +
         " createMarkImportantForRuns=" + flag(r.createMarkImportantForRuns) +
         " initRuleEngine=" + flag(r.initRuleEngine) + " editStatusHoldsResult=" + flag(r.editStatusHoldsResult) +
         " markEndReported=" + flag(r.markEndReported);
}

// The failed mark calls as the rows answer them.
const char* const kCantSet = "internal(\"Can't set undo mark\")";
// The %d is part of the expected text, since check() prints a policy's text as stored. For
// example, kSetError matches an internal check whose text is "Error from UNDO_KZ_set_mark: %d.".
const char* const kCantDelete = "internal(\"Can't delete undo mark\")";
const char* const kSetError = "internal(\"Error from UNDO_KZ_set_mark: %d.\")";
const char* const kUndoError = "internal(\"Error from UNDO_KZ_undo_to_mark_no_status: %d.\")";
const char* const kDeleteError = "internal(\"Error from UNDO_KZ_delete_to_mark: %d.\")";
const char* const kSetReported = "report(\"Error from UNDO_KZ_set_mark: %d.\")";
const char* const kDeleteReported = "report(\"Error from UNDO_KZ_delete_to_mark: %d.\")";
const char* const kUndoReported = "report(\"Error from UNDO_KZ_undo_to_mark_no_status: %d.\")";
// Ignore and raise carry no text, so they print null.
const char* const kIgnored = "ignore(null)";
const char* const kRaised = "raise(null)";

// clang-format off
const Row kRows[] = {
  // source, mark, visibility create/edit, important, in run, set, undo, delete, help, scope, undo cancelled edit,
  // host exceptions only, end after failure, end in run, event loop, keep finished create mark, debug token,
  // undo cancelled create, restore finished importance, keep returned result, create mark important for runs,
  // initialise the rule engine, the edit status holds the result, mark end reported
  {"zr_saewiz_ui", "Occupant Packaging", 0, 1, false, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_occupant_packaging", true, true, false, true, false, "none", true, nullptr, true, false, false, false, true, true, false},
  {"zr_saewiz_ui", "Occupant Packaging", 1, 1, false, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_occupant_packaging", true, true, false, true, false, "none", false, nullptr, true, false, false, false, true, true, false},
  {"zr_saepgwiz_ui", "Vehicle Packaging", 0, 1, false, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_vehicle_packaging", true, true, false, true, false, "afterEveryCreate", true, nullptr, true, false, false,
   true, true, true, false},
  {"zr_elwiz_ui", "Eyellipse", 0, 1, false, true, kSetError, kUndoError, kDeleteError,
   "DSN_zr_eyellipse", true, false, false, false, false, "afterCreateRun", true, nullptr, true, false, false, false, true, true, false},
  {"zr_hpdwiz_ui", "H-Point Design Tool", 0, 1, false, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_H_point_design_tool", true, true, false, true, false, "afterEveryCreate", true, nullptr, true, false, false,
   false, true, true, false},
  {"zr_hrwiz_ui", "Driver Hand Control Reach", 0, 1, true, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_maximum_reach_zone", true, true, false, false, false, "afterEveryCreate", true, nullptr, true, false, false,
   false, true, true, false},
  {"zr_siwiz_ui", "Stone Impingement", 0, 1, false, true, kSetError, kUndoError, kDeleteError,
   "DSN_zr_stone_impingement", true, false, true, true, false, "afterEveryCreate", true, nullptr, true, false, false,
   false, true, true, false},
  {"zr_stlnwiz_ui", "Seat Lines", 0, 0, true, false, kSetError, kUndoError, kDeleteError,
   "DSN_zr_seatlines", true, false, false, false, false, "afterEveryCreate", true, nullptr, true, false, false, false, true, true, false},
  {"zr_2dmwiz_ui", "2D Manikin", 0, 1, true, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_2dmanikin", true, true, false, true, false, "afterEveryCreate", true, nullptr, true, false, false, false, true, true, false},
  {"zr_sbawiz_ui", "Seat Belt Anchorages Position", 0, 1, true, false, kCantSet, kUndoError, kCantDelete,
   "DSN_zr_seat_belt_anchorages", false, false, false, false, false, "afterEveryCreate", true, nullptr, true, false,
   false, false, true, true, false},
  {"testwiz", "Test Wizard", 1, 1, false, true, kRaised, kRaised, kRaised,
   nullptr, false, false, true, false, true, "none", true, nullptr, true, false, false, false, true, true, false},
  {"zr_mcwiz_ui", "Mirror Certification", 0, 1, false, true, kSetReported, kUndoError, kDeleteError,
   "DSN_zr_mirror_certification", true, false, false, false, false, "afterEveryCreate", true, "MIRROR_CERT", true,
   false, false, false, true, true, false},
  {"zr_rdwiz_ui", "Reflect Data", 0, 1, false, true, kSetReported, kIgnored, kDeleteError,
   "DSN_zr_reflect_data", true, false, false, true, false, "afterEveryCreate", true, nullptr, false, false, false,
   false, true, true, false},
  {"zr_ipvwiz_ui", "Instrument Panel Visibility", 0, 1, true, false, kSetReported, kIgnored, kDeleteReported,
   "DSN_zr_instrument_panel_visibility", true, false, false, false, false, "afterEveryCreate", true, nullptr, true,
   true, false, false, true, true, false},
  {"zr_apowiz_ui", "A-Pillar Obstruction Area", 0, 1, false, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_a_pillar_obstruction", true, true, false, true, false, "afterEveryCreate", true, nullptr, true, false, true,
   false, true, true, false},
  {"zr_wswiz_ui", "Windshield Vision Zone", 0, 1, true, true, kSetReported, kUndoError, kDeleteReported,
   "DSN_zr_windshield_vision_zone", true, true, false, true, false, "afterEveryCreate", true, nullptr, true, false,
   false, false, true, true, false},
  {"zr_evewiz_ui", "Engine Envelope", 0, 1, true, true, kSetReported, kUndoReported, kDeleteReported,
   "DSN_zr_engine_motion_envelope", false, true, false, true, false, "afterEveryCreate", true, nullptr, true, false,
   false, false, false, false, false},
  {"zr_evtwiz_ui", "Tire_Envelope", 0, 1, false, false, kSetReported, kUndoError, kDeleteReported,
   "DSN_zr_tire_motion_envelope", false, true, false, true, false, "afterEveryCreate", true, nullptr, true, false,
   true, false, true, true, true},
  {"zr_dfvwiz_ui", "Direct Field of View", 0, 1, true, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_direct_field_of_view", true, true, true, false, false, "afterEveryCreate", true, nullptr, true, false,
   false, false, true, true, false},
  {"zr_glazewiz_ui", "Glazing Shade Bands", 0, 1, false, false, kCantSet, kIgnored, kCantDelete,
   "DSN_zr_glazing_shade_bands", true, true, false, true, false, "afterEveryCreate", true, nullptr, true, false,
   true, false, true, true, false},
};
// clang-format on

// The library's rows are the table's, each once, whatever the order of
// declaration at load.
TEST(LaunchPolicyTest, EveryToolsRowIsPinnedFieldByField) {
  // Both sides become one string per row, so a row and a policy match only when every field
  // matches.
  std::vector<std::string> expected, declared;
  for (const Row& r : kRows) expected.push_back(describe(r));
  // The library's declared policies, in whatever order they were declared at load.
  for (const LaunchPolicy* p : tessun::declaredLaunches()) declared.push_back(describe(*p));
  // Sorting both sides makes the declaration order irrelevant. The two Occupant Packaging rows
  // differ only in createVisibility and keepFinishedCreateMark, so they stay distinct strings.
  std::sort(expected.begin(), expected.end());
  std::sort(declared.begin(), declared.end());
  // Equal sizes plus equal sorted entries means each row is declared exactly once: a duplicate in
  // place of a missing row would break one pair. ASSERT stops before the loop could index past the
  // shorter side.
  ASSERT_EQ(declared.size(), expected.size());
  // A mismatch prints both full strings, so the differing field can be read off.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(declared[i], expected[i]);
}

}  // namespace launch_policy_test
