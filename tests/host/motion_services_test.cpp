// The curve, motion and clearance services the tire envelope wizard uses:
// the spline through points against a cubic spline computed here, the
// scenario left for the master part, clearance datasets (undone with their
// part) and the navigator, component instances, and the rule-instance
// manager's last object number.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../assembly_util.h"
#include "../spline_reference.h"
#include "host/assembly.h"
#include "host/curve.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/filesystem.h"
#include "host/internal/error.h"
#include "host/internal/motion.h"
#include "host/internal/session.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/undo.h"
#include "host_test_util.h"

namespace motion_services_test {

using testutil::Points;
using testutil::referenceSpline;

// Passes only the points: each slope and curvature entry is zeroed. The creation's code is
// returned, and the new tag is written through spline.
int makeSpline(const Points& points, tag_t* spline, int degree = 3, int periodic = 0) {
  std::vector<HK_CURVE_pt_slope_crvatr_s> data(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    data[i] = HK_CURVE_pt_slope_crvatr_s{};
    for (int k = 0; k < 3; ++k) data[i].point[k] = points[i][k];
  }
  return HK_CURVE_create_spline_thru_pts(degree, periodic, static_cast<int>(points.size()), data.data(), nullptr, 0,
                                         spline);
}

using MotionServices = hosttest::FreshPartTest;

// The spindle axis rolls about X by atan((hL - hR) / w): w is the lever the
// scenario's definition gives, else a track of 1500 mm in the part's units.
TEST_F(MotionServices, TheRollFollowsTheDefinitionsLeverOrTheTrack) {
  // lever is null when the definition gives no roll_lever; expected is the lever w the roll should
  // use.
  struct Case {
    const char* id;
    int units;
    nlohmann::json lever;
    double expected;
  };
  // A lever of zero falls back on the track, as if no lever were given.
  const Case cases[] = {{"the track, millimetres", PART_UNITS_MM, nullptr, 1500},
                        {"the track, inches", PART_UNITS_INCH, nullptr, 1500 / 25.4},
                        {"the definition's lever", PART_UNITS_MM, 1000, 1000},
                        {"a lever of zero", PART_UNITS_MM, 0, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // Joints L and R stand 1000 apart across Y and are both driven; the spindle axis runs 100
    // along Y, from y -700 to -600.
    nlohmann::json definition = {
        {"joints",
         {{{"name", "L"}, {"origin", {0, -500, 0}}, {"role", 3}, {"side", 1}, {"drive", true}},
          {{"name", "R"}, {"origin", {0, 500, 0}}, {"role", 3}, {"side", 2}, {"drive", true}}}},
        {"axis", {{"name", "SPINDLE_AXIS"}, {"start", {0, -700, 0}}, {"end", {0, -600, 0}}}},
        {"five_link", true}};
    if (!c.lever.is_null()) definition["roll_lever"] = c.lever;
    host::addScenarioFolder(part, "scen_1", definition);
    tag_t folder = NULL_TAG;
    ASSERT_EQ(SFMOD_open_scenario_from_root("scen_1", &folder), 0);
    tag_t axis = NULL_TAG, left = NULL_TAG;
    ASSERT_EQ(HK_OBJ_cycle_by_name("SPINDLE_AXIS", &axis), 0);
    ASSERT_EQ(HK_OBJ_cycle_by_name("L", &left), 0);
    ASSERT_EQ(HK_MOTION_init_articulation(), 0);
    HK_MOTION_trace_desc_s description;
    HK_MOTION_init_trace_desc(&description);
    description.object = axis;
    tag_t trace = NULL_TAG;
    ASSERT_EQ(HK_MOTION_create_trace(&description, &trace), 0);
    // L moves 10 per step, so after one step hL - hR is 10, which is what the expected roll below
    // assumes.
    ASSERT_EQ(HK_MOTION_edit_artic_step_size(left, 10), 0);
    int status = -1;
    // A status of 0 means the step went through.
    ASSERT_EQ(kmp_ipc_step(1, &status), 0);
    EXPECT_EQ(status, 0);
    tag_t sample = NULL_TAG;
    // Sample 1 is the traced axis after the first step.
    ASSERT_EQ(HK_ZR_MOTION_ask_trace_sample(trace, 1, &sample), 0);
    double start[3], end[3];
    ASSERT_EQ(HK_CURVE_ask_line_ends(sample, start, end), 0);
    // The axis (100 long along Y) turned about its start by the roll.
    const double roll = std::atan(10 / c.expected);
    EXPECT_NEAR(end[1] - start[1], 100 * std::cos(roll), 1e-9);
    EXPECT_NEAR(end[2] - start[2], 100 * std::sin(roll), 1e-9);
    EXPECT_EQ(HK_MOTION_terminate_articulation(), 0);
  }
}

// The spline spans parameters 0 to 1, is not periodic, and at every u in steps of 0.05 matches
// testutil::referenceSpline within 1e-9.
TEST_F(MotionServices, SplineThroughPointsIsTheNaturalCubicSpline) {
  const Points profile = {{0, 10, 0}, {3, 11, 0}, {7, 14, 1}, {8, 20, 0}, {6, 27, 0}, {2, 30, -1}, {0, 31, 0}};
  tag_t spline = NULL_TAG;
  ASSERT_EQ(makeSpline(profile, &spline), 0);
  ASSERT_NE(spline, NULL_TAG);
  double range[2] = {-1, -1};
  int periodic = -1;
  ASSERT_EQ(HK_CURVE_ask_parameterization(spline, range, &periodic), 0);
  EXPECT_EQ(range[0], 0.0);
  EXPECT_EQ(range[1], 1.0);
  EXPECT_EQ(periodic, 0);
  // The 1e-12 slack lets the summed steps still reach u = 1 despite rounding.
  for (double u = 0.0; u <= 1.0 + 1e-12; u += 0.05) {
    double at[3];
    ASSERT_EQ(HK_CURVE_evaluate_curve(spline, u, at), 0);
    const auto want = referenceSpline(profile, u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(at[k], want[k], 1e-9) << "u " << u << " coordinate " << k;
  }
  double end[3];
  ASSERT_EQ(HK_CURVE_evaluate_curve(spline, 1.0, end), 0);
  EXPECT_NEAR(end[1], 31.0, 1e-12);
  ASSERT_EQ(HK_OBJ_delete_object(spline), 0);
  // A deleted spline is refused with 630001.
  EXPECT_EQ(HK_CURVE_evaluate_curve(spline, 0.5, end), 630001);
}

// Two points give the straight segment: u = 0.25 is a quarter of (4, 8, 2), that is (1, 2, 0.5).
TEST_F(MotionServices, TwoPointsGiveTheSegment) {
  tag_t spline = NULL_TAG;
  ASSERT_EQ(makeSpline({{0, 0, 0}, {4, 8, 2}}, &spline), 0);
  double at[3];
  ASSERT_EQ(HK_CURVE_evaluate_curve(spline, 0.25, at), 0);
  EXPECT_NEAR(at[0], 1.0, 1e-12);
  EXPECT_NEAR(at[1], 2.0, 1e-12);
  EXPECT_NEAR(at[2], 0.5, 1e-12);
}

// Each refusal leaves the spline out-parameter at NULL_TAG and adds no object; a point that is not
// finite has its own code, 630007.
TEST_F(MotionServices, SplinesTheHostCannotMakeAreRefusedWithNothingMade) {
  struct Case {
    const char* id;
    Points points;
    int degree, periodic, code;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"one point", {{0, 0, 0}}, 3, 0, 630001},
      {"degree 2", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 2, 0, 630001},
      {"periodic", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3, 1, 630001},
      {"repeated point", {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}}, 3, 0, 630001},
      {"not finite", {{0, 0, 0}, {inf, 1, 0}}, 3, 0, 630007},
  };
  const std::size_t before = host::workPart().objects.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Preset to 99 so the test sees the refusal reset it.
    tag_t spline = 99;
    EXPECT_EQ(makeSpline(c.points, &spline, c.degree, c.periodic), c.code);
    EXPECT_EQ(spline, NULL_TAG);
  }
  EXPECT_EQ(host::workPart().objects.size(), before);
  // An armed fault's code, 77, is returned as it stands.
  host::armFault({"HK_CURVE_create_spline_thru_pts", 77});
  tag_t spline = 99;
  EXPECT_EQ(makeSpline({{0, 0, 0}, {1, 1, 0}}, &spline), 77);
  EXPECT_EQ(spline, NULL_TAG);
}

// The part being shown cannot be unloaded (630002). Once the master is shown the scenario part is
// unloaded and gone, its UI is deleted, root and work part return to the master, and the unloaded
// part can no longer be shown (630001).
TEST_F(MotionServices, LeavingAScenarioUnloadsItsPartAndShowsTheMaster) {
  const tag_t master = part;
  const tag_t scenario = host::newPart("scen_front_1", PART_UNITS_MM, false);
  host::openScenario(scenario, "scen_front_1");
  EXPECT_EQ(CONTEXT_ask_root_part(), scenario);
  SFMOD_scen_ui_s* ui = nullptr;
  ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->part, scenario);
  // A part being shown is not unloaded.
  EXPECT_EQ(SFMOD_unload_part(scenario), 630002);
  ASSERT_EQ(HK_PART_set_display_part(master), 0);
  ASSERT_EQ(SFMOD_unload_part(scenario), 0);
  EXPECT_EQ(host::findPart(scenario), nullptr);
  ASSERT_EQ(SFMOD_delete_scen_ui(ui), 0);
  ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
  EXPECT_EQ(ui, nullptr);
  ASSERT_EQ(CONTEXT_set_root_part(master), 0);
  ASSERT_EQ(CONTEXT_set_work_part(master), 0);
  EXPECT_EQ(host::session().model.displayPart, master);
  EXPECT_EQ(host::session().model.workPart, master);
  EXPECT_EQ(HK_PART_set_display_part(scenario), 630001);
}

// Datasets are counted and listed in the order they were made; the caller frees the returned array
// and name with SM_free.
TEST_F(MotionServices, DatasetsAreObjectsOfThePartAndUndoBringsThemBack) {
  KBL_init_part(part);
  const tag_t body = host::addClearanceDataset(part, "TIRE_BODY");
  const tag_t envelope = host::addClearanceDataset(part, "TIRE_ENVELOPE");
  int count = 0;
  ASSERT_EQ(CLEAR_count_datasets(part, &count), 0);
  EXPECT_EQ(count, 2);
  tag_t* datasets = nullptr;
  ASSERT_EQ(CLEAR_ask_dataset_array(part, &datasets), 0);
  ASSERT_NE(datasets, nullptr);
  EXPECT_EQ(datasets[0], body);
  EXPECT_EQ(datasets[1], envelope);
  SM_free(datasets);
  char* name = nullptr;
  int length = 0;
  ASSERT_EQ(CLEAR_ask_dataset_name(envelope, &name, &length), 0);
  EXPECT_STREQ(name, "TIRE_ENVELOPE");
  // The length counts the 13 characters of TIRE_ENVELOPE.
  EXPECT_EQ(length, 13);
  SM_free(name);

  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "datasets", &mark), 0);
  ASSERT_EQ(CLEAR_delete_dataset(body), 0);
  ASSERT_EQ(CLEAR_count_datasets(part, &count), 0);
  EXPECT_EQ(count, 1);
  // Deleting the same dataset again fails with 630001, since it is gone.
  EXPECT_EQ(CLEAR_delete_dataset(body), 630001);
  // Undoing to the mark brings the deleted dataset back.
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "datasets"), 0);
  ASSERT_EQ(CLEAR_count_datasets(part, &count), 0);
  EXPECT_EQ(count, 2);
}

// No navigator exists before CLNAV_open, and analysing with a null one gives 630001.
TEST_F(MotionServices, TheNavigatorAnalysesUnderBothSpellings) {
  const tag_t envelope = host::addClearanceDataset(part, "TIRE_ENVELOPE");
  EXPECT_EQ(CLNAV_ask_current_navigator(), nullptr);
  EXPECT_EQ(CLNAV_analyze_dataset(nullptr, envelope), 630001);
  ASSERT_EQ(CLNAV_open(envelope, 1), 0);
  // Both spellings return the same navigator and every analysis counts, so two calls make two
  // analyses and two transcript entries.
  CLNAV_nav_s* nav = CLNAV__ask_current_navigator();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav, CLNAV_ask_current_navigator());
  ASSERT_EQ(CLNAV_analyze_dataset(nav, envelope), 0);
  ASSERT_EQ(CLNAV__analyze_dataset(nav, envelope), 0);
  EXPECT_EQ(nav->analyses, 2);
  // Closing leaves no current navigator.
  ASSERT_EQ(CLNAV_close(), 0);
  EXPECT_EQ(CLNAV_ask_current_navigator(), nullptr);
  int analyses = 0;
  for (const auto& e : host::session().transcript)
    if (e.contains("clearance_analysis")) ++analyses;
  EXPECT_EQ(analyses, 2);
}

// Cycling from NULL_TAG gives the first instance, each instance then gives the next, and the last
// gives NULL_TAG.
TEST_F(MotionServices, InstancesAreCycledAskedAndRemovedWithTheirOccurrences) {
  tag_t first = NULL_TAG, second = NULL_TAG;
  const tag_t wheel = testutil::addComponentPart(part, "wheel", "WHEEL_1", &first);
  testutil::addComponentPart(part, "tire", "ROLL_MOVING_COMP_COPY_0", &second);
  host::Entity point;
  point.type = host::kTypePoint;
  const tag_t prototype = host::addObject(wheel, point);
  // An occurrence of the wheel's point, seen through the first instance.
  const tag_t shown = testutil::addOccurrence(part, first, prototype, "P");

  EXPECT_EQ(HK_ASSEM_cycle_inst_of_part(part, NULL_TAG), first);
  EXPECT_EQ(HK_ASSEM_cycle_inst_of_part(part, first), second);
  EXPECT_EQ(HK_ASSEM_cycle_inst_of_part(part, second), NULL_TAG);
  HK_ASSEM_component_data_s data;
  ASSERT_EQ(HK_ASSEM_ask_component_data(second, &data), 0);
  EXPECT_STREQ(data.instance_name, "ROLL_MOVING_COMP_COPY_0");
  EXPECT_STREQ(data.part_name, "tire");
  // An occurrence is not an instance, so it has no component data: 630001.
  EXPECT_EQ(HK_ASSEM_ask_component_data(shown, &data), 630001);

  // Removing an instance also removes its occurrences, while the prototype stays in the wheel
  // part.
  ASSERT_EQ(HK_ASSEM_remove_instance(first), 0);
  EXPECT_EQ(host::findObject(first), nullptr);
  EXPECT_EQ(host::findObject(shown), nullptr);
  EXPECT_NE(host::findObject(prototype), nullptr);
  EXPECT_EQ(HK_ASSEM_cycle_inst_of_part(part, NULL_TAG), second);
  host::armFault({"HK_ASSEM_cycle_inst_of_part", 55});
  // An armed fault here throws Corvane::Error::Exception instead of returning the code.
  EXPECT_THROW(HK_ASSEM_cycle_inst_of_part(part, NULL_TAG), Corvane::Error::Exception);
}

// The number is 0 before any instance and 2 after two child rules; a null part gives 630001.
TEST_F(MotionServices, LastObjectNumberFollowsTheInstancesOfThePart) {
  KBL_init_part(part);
  int number = -1;
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 0);
  const char* names[] = {"Length"};
  const char* values[] = {"1"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "a", "%kz_test", 1, names, values), 0);
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "b", "%kz_test", 1, names, values), 0);
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(KBL_ask_last_object_number(NULL_TAG, &number), 630001);
}

TEST_F(MotionServices, DisplaySwitchesNestAndEnvironmentIsTranslated) {
  EXPECT_TRUE(HK_DISP_ask_display());
  // Suppression nests: after two suppressions one unsuppression still leaves display off, and the
  // second turns it back on.
  HK_DISP_set_display(HK_DISP_SUPPRESS_DISPLAY);
  HK_DISP_set_display(HK_DISP_SUPPRESS_DISPLAY);
  HK_DISP_set_display(HK_DISP_UNSUPPRESS_DISPLAY);
  EXPECT_FALSE(HK_DISP_ask_display());
  HK_DISP_set_display(HK_DISP_UNSUPPRESS_DISPLAY);
  EXPECT_TRUE(HK_DISP_ask_display());
  // An unset variable translates to nullptr; a value set in the session's env is returned.
  EXPECT_EQ(ENV_translate_variable("KZ_VPACK_DIR"), nullptr);
  host::session().env["KZ_VPACK_DIR"] = "/vpack";
  EXPECT_STREQ(ENV_translate_variable("KZ_VPACK_DIR"), "/vpack");
}

}  // namespace motion_services_test
