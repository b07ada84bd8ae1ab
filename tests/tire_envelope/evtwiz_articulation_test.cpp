// The articulation runs on the host's mechanism, whose spindle axis moves by
// a documented function of the drive joints (steering turns it about Z,
// jounce shifts it along Z, the difference of the two sides' heights rolls
// it about X by atan(d / w), w the lever between the two sides): the drive joints' increments per position,
// a step that does not converge, and the five-link roll search, whose
// answers follow from that function.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/partload.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_articulation.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_articulation_test {

constexpr double kPi = 3.14159265358979323846;

// A chassis part with a MacPherson (or five-link) template scenario open.
tag_t openTemplateScenario(bool fiveLink, int units = 0) {
  host::resetSession();
  host::newPart("chassis", units);
  tag_t folder = NULL_TAG;
  EXPECT_EQ(HK_ZR_MOTION_create_scenario_nosave(fiveLink ? "scen_fla_nosteer_1" : "scen_mac_1", &folder), 0);
  if (fiveLink) {
    sFiveLinkAxle_Suspension* r = ZR_EVTWIZ_ask_fivelink();
    SM_free(r->joints);
    *r = sFiveLinkAxle_Suspension{};
    EXPECT_EQ(HK_ZR_FLA_SUSP_initial(r), 0);
    EXPECT_EQ(HK_ZR_FLA_SUSP_build_motion(r), 0);
  } else {
    sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
    EXPECT_EQ(HK_ZR_MAC_SUSP_initial(r), 0);
    EXPECT_EQ(HK_ZR_MAC_SUSP_build_motion(r), 0);
  }
  EXPECT_EQ(KMC_UI_initialize_simulation(), 0);
  tag_t axis = NULL_TAG;
  EXPECT_EQ(HK_OBJ_cycle_by_name("SPINDLE_AXIS", &axis), 0);
  return axis;
}

// The drive joints' displacements after each step of the last articulation.
std::vector<std::pair<double, double>> steps(tag_t a, tag_t b) {
  std::vector<std::pair<double, double>> out;
  for (const auto& sample : host::session().mechanism.samples) {
    out.emplace_back(sample.count(a) ? sample.at(a) : 0.0, sample.count(b) ? sample.at(b) : 0.0);
  }
  return out;
}

TEST(EvtwizArticulation, TwoDriverRunMovesEachJointByItsAxisValues) {
  const struct {
    const char* name;
    int graph;
    bool xToY;
    bool oneJoint;
    std::vector<std::pair<double, double>> rackStrut;  // after each step, sample 0 first
  } cases[] = {
      {"grid", 1, true, false, {{0, 0}, {-30, -50}, {30, -50}, {-30, 50}, {30, 50}}},
      // With XtoY clear the X values drive joint 2 (the strut).
      {"axes exchanged", 1, false, false, {{0, 0}, {-50, -30}, {-50, 30}, {50, -30}, {50, 30}}},
      // Graph 6 moves the Y joint at the first position only.
      {"sweep", 6, true, false, {{0, 0}, {-30, 25}, {30, 25}}},
      // One joint for both roles moves along the X values alone.
      {"one joint", 1, true, true, {{0, 0}, {-30, 0}, {30, 0}, {-30, 0}, {30, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tag_t axis = openTemplateScenario(false);
    const sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
    const tag_t joint2 = c.oneJoint ? r->rack_joint : r->strut_center_joint;
    EXPECT_EQ(ZR_EVTWIZ_run_two_driver_motion(nullptr, axis, r->rack_joint, joint2, c.graph, c.xToY, 30, -30, 0, 50,
                                              -50, 0, 75, 0, 0, NULL_TAG),
              0);
    EXPECT_EQ(steps(r->rack_joint, r->strut_center_joint), c.rackStrut);
    const ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
    EXPECT_EQ(m->failed, 0);
    EXPECT_EQ(m->five_link, 0);
    EXPECT_EQ(host::session().mechanism.motionOpen, 0) << "the motion services are closed again";
    EXPECT_EQ(HK_OBJ_cycle_objs_in_part(CONTEXT_ask_work_part(), ZR_TYPE_MOTION_TRACE, NULL_TAG), NULL_TAG);
    ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
  }
  host::resetSession();
}

TEST(EvtwizArticulation, AStepThatDoesNotConvergeStopsTheRunOnceTold) {
  const tag_t axis = openTemplateScenario(false);
  const sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
  host::armFault({"kmp_ipc_step", 17, 3, 1, "auto"});
  host::user().addAll(nlohmann::ordered_json::parse(R"([{"message": "Kinematics Failure", "press": "&OK"}])"));
  ZR_EVTWIZ_run_two_driver_motion(nullptr, axis, r->rack_joint, r->strut_center_joint, 1, true, 30, -30, 0, 50, -50,
                                  0, 0, 0, 0, NULL_TAG);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->failed, 1);
  // Two steps made, the third failed and reported, the fourth never tried.
  EXPECT_EQ(host::session().mechanism.samples.size(), 3u);
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 3185001);
  ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
  host::resetSession();
}

TEST(EvtwizArticulation, TraceSamplesFollowTheDocumentedAxisMotion) {
  const tag_t axis = openTemplateScenario(false);
  const sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
  ASSERT_EQ(HK_MOTION_init_articulation(), 0);
  HK_MOTION_trace_desc_s d;
  HK_MOTION_init_trace_desc(&d);
  d.object = axis;
  tag_t trace = NULL_TAG;
  ASSERT_EQ(HK_MOTION_create_trace(&d, &trace), 0);
  ASSERT_EQ(HK_MOTION_edit_artic_step_size(r->rack_joint, 90), 0);
  ASSERT_EQ(HK_MOTION_edit_artic_step_size(r->strut_center_joint, 10), 0);
  int status = -1;
  ASSERT_EQ(kmp_ipc_step(1, &status), 0);
  EXPECT_EQ(status, 0);
  tag_t sample = NULL_TAG;
  ASSERT_EQ(HK_ZR_MOTION_ask_trace_sample(trace, 1, &sample), 0);
  double start[3], end[3], design[3][2];
  ASSERT_EQ(HK_CURVE_ask_line_ends(sample, start, end), 0);
  double s0[3], e0[3];
  ASSERT_EQ(HK_CURVE_ask_line_ends(axis, s0, e0), 0);
  (void)design;
  // Turned 90 degrees about Z around its start, then 10 up.
  EXPECT_NEAR(start[0], s0[0], 1e-9);
  EXPECT_NEAR(start[2], s0[2] + 10, 1e-9);
  EXPECT_NEAR(end[0], s0[0] - (e0[1] - s0[1]), 1e-9);
  EXPECT_NEAR(end[1], s0[1], 1e-9);
  EXPECT_NEAR(end[2], s0[2] + 10, 1e-9);
  host::resetSession();
}

TEST(EvtwizArticulation, FiveLinkJounceAndRollFindTheKnownDisplacements) {
  const tag_t axis = openTemplateScenario(true);
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  ZR_EVTWIZ_clear_positions(m);
  m->five_link = 1;
  m->failed = 0;
  m->jounce = 90;
  m->rebound = -60;
  const ZR_EVTWIZ_five_link_joints_s src = ZR_EVTWIZ_five_link_template_joints();
  double travels[4] = {0, 0, 0, 0};
  ZR_EVTWIZ_run_five_link_jounce(nullptr, nullptr, axis, 20, src, travels);
  EXPECT_EQ(m->failed, 0);
  // Both sides rise from the rebound (the first position) to the jounce.
  EXPECT_NEAR(travels[0], 90, 1e-9);
  EXPECT_NEAR(travels[1], 60, 1e-9);
  EXPECT_NEAR(travels[2], 90, 1e-9);
  // Roll of side 1: the left shock searched with the right bumper held at
  // its jounce travel; the spindle makes 3 degrees with the axle where the
  // heights differ by w·tan(3°), w the lever between the template's two
  // lower shock centres (y = -580 and its mirror); then the right bumper
  // comes back level.
  const double roll = 3.0, lever = 1160;
  double results[2] = {0, 0};
  ASSERT_EQ(ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 20, roll, travels[2], travels[3], src, results), 0);
  const double x1 = 90 - lever * std::tan(roll * kPi / 180);
  EXPECT_NEAR(results[0], x1, 1e-3);
  EXPECT_NEAR(results[1], x1, 0.002 * lever);
  EXPECT_EQ(m->failed, 0);
  // A roll the shock range cannot reach fails its search and is told.
  host::user().addAll(nlohmann::ordered_json::parse(R"([{"message": "Kinematics Failure", "press": "&OK"}])"));
  EXPECT_EQ(ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 20, 45, travels[2], travels[3], src, results), -1);
  EXPECT_EQ(m->failed, 1);
  EXPECT_TRUE(host::user().done());
  ZR_EVTWIZ_clear_positions(m);
  host::resetSession();
}

// A host failure in the middle of a run leaves it, passed on, with the
// motion services, the articulation and the run's trace ended all the same
// (an end that failed is tried again on the way out).
TEST(EvtwizArticulation, AFailureInTheMiddleOfARunStillEndsTheMotionAndTheArticulation) {
  enum Run { kTwoDriver, kJounce, kRoll, kRestore };
  const struct {
    const char* id;
    Run run;
    const char* call;
    int nth;
    const char* mode;
  } cases[] = {
      {"two drivers, an increment (code)", kTwoDriver, "HK_MOTION_edit_artic_step_size", 3, "return"},
      {"two drivers, an increment (thrown)", kTwoDriver, "HK_MOTION_edit_artic_step_size", 3, "throw"},
      {"two drivers, the trace's deletion", kTwoDriver, "HK_MOTION_delete_trace", 1, "return"},
      {"two drivers, the end of the motion services", kTwoDriver, "HK_MOTION_terminate", 1, "return"},
      // An articulation that cannot be ended is the run's failure, not a
      // result nobody reads.
      {"two drivers, the end of the articulation", kTwoDriver, "HK_MOTION_terminate_articulation", 1, "return"},
      {"jounce, the end of the articulation", kJounce, "HK_MOTION_terminate_articulation", 1, "return"},
      {"jounce, a joint's origin", kJounce, "KMC_get_joint_origin", 1, "return"},
      {"jounce, the displacement results", kJounce, "HK_MOTION_ask_trans_displacement_results", 2, "throw"},
      {"roll, a search sample", kRoll, "HK_ZR_MOTION_ask_trace_sample", 3, "throw"},
      {"roll, the search's vector angle", kRoll, "HK_MODL_ask_vector_angle", 2, "return"},
      {"roll, the driver kinds", kRoll, "KMC_set_motion_driver", 2, "return"},
      {"restoring the drivers", kRestore, "KMC_set_motion_driver", 2, "throw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const bool fiveLink = c.run != kTwoDriver;
    const tag_t axis = openTemplateScenario(fiveLink);
    ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
    ZR_EVTWIZ_clear_positions(m);
    m->five_link = fiveLink ? 1 : 0;
    m->failed = 0;
    m->jounce = 90;
    m->rebound = -60;
    host::armFault({c.call, 4711, c.nth, 1, c.mode});
    const sMacpherson_Suspension* mac = ZR_EVTWIZ_ask_macpherson();
    double travels[4] = {0, 0, 0, 0}, results[2] = {0, 0};
    EXPECT_THROW(
        {
          switch (c.run) {
            case kTwoDriver:
              ZR_EVTWIZ_run_two_driver_motion(nullptr, axis, mac->rack_joint, mac->strut_center_joint, 1, true, 30,
                                              -30, 2, 50, -50, 2, 0, 0, 0, NULL_TAG);
              break;
            case kJounce:
              ZR_EVTWIZ_run_five_link_jounce(nullptr, nullptr, axis, 5, ZR_EVTWIZ_five_link_template_joints(),
                                             travels);
              break;
            case kRoll:
              ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 10, 3.0, 90, 60,
                                           ZR_EVTWIZ_five_link_template_joints(), results);
              break;
            case kRestore:
              ZR_EVTWIZ_restore_five_link_drivers(ZR_EVTWIZ_five_link_template_joints());
              break;
          }
        },
        Corvane::Error::Exception);
    EXPECT_EQ(host::session().mechanism.motionOpen, 0);
    EXPECT_FALSE(host::session().mechanism.articulating);
    EXPECT_EQ(HK_OBJ_cycle_objs_in_part(CONTEXT_ask_work_part(), ZR_TYPE_MOTION_TRACE, NULL_TAG), NULL_TAG);
    ZR_EVTWIZ_clear_positions(m);
  }
  host::resetSession();
}

// The built-in shock range and roll angle of the driver step, in either
// unit system: both sides find their roll, and nobody is told of a
// failure.
TEST(EvtwizArticulation, TheBuiltInShockRangeReachesTheBuiltInRollOnBothSides) {
  struct Case {
    const char* id;
    int units;
    double jounce, rebound, lever;
  };
  for (const Case& c : {Case{"millimetres", 0, 87.95, -64.34, 1160}, Case{"inches", 1, 3.46, -2.53, 1160 / 25.4}}) {
    SCOPED_TRACE(c.id);
    const tag_t axis = openTemplateScenario(true, c.units);
    ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
    ZR_EVTWIZ_clear_positions(m);
    m->five_link = 1;
    m->failed = 0;
    m->jounce = c.jounce;
    m->rebound = c.rebound;
    const ZR_EVTWIZ_five_link_joints_s src = ZR_EVTWIZ_five_link_template_joints();
    double travels[4] = {0, 0, 0, 0};
    ZR_EVTWIZ_run_five_link_jounce(nullptr, nullptr, axis, 20, src, travels);
    double results[2] = {0, 0};
    const double x1 = c.jounce - c.lever * std::tan(7.0 * kPi / 180);
    EXPECT_EQ(ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 20, 7.0, travels[2], travels[3], src, results),
              0);
    EXPECT_NEAR(results[0], x1, 1e-3 * c.lever / 1160);
    EXPECT_EQ(ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 2, 20, 7.0, travels[0], travels[1], src, results),
              0);
    EXPECT_NEAR(results[0], x1, 1e-3 * c.lever / 1160);
    EXPECT_EQ(m->failed, 0);
    EXPECT_TRUE(testutil::events("message").empty());
    ZR_EVTWIZ_clear_positions(m);
  }
  host::resetSession();
}

// The roll's own articulation, ended last, that cannot be ended: raised, so
// that side 2 is not left out without a word, and ended on the way out.
TEST(EvtwizArticulation, ARollWhoseArticulationCannotBeEndedIsRaised) {
  double results[2] = {0, 0};
  auto roll = [&](tag_t axis) {
    ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
    m->five_link = 1;
    m->failed = 0;
    m->jounce = 90;
    m->rebound = -60;
    return ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 10, 3.0, 90, 60,
                                        ZR_EVTWIZ_five_link_template_joints(), results);
  };
  tag_t axis = openTemplateScenario(true);
  const int before = host::callCount("HK_MOTION_terminate_articulation");
  ASSERT_EQ(roll(axis), 0);
  const int ends = host::callCount("HK_MOTION_terminate_articulation") - before;
  ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
  axis = openTemplateScenario(true);
  host::armFault({"HK_MOTION_terminate_articulation", 4711, ends, 1, "return"});
  EXPECT_THROW(roll(axis), Corvane::Error::Exception);
  EXPECT_EQ(host::session().mechanism.motionOpen, 0);
  EXPECT_FALSE(host::session().mechanism.articulating);
  ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
  host::resetSession();
}

// A roll whose articulation cannot be ended at its close is raised, in
// either way the host fails it: the caller would otherwise take it for a
// roll the search did not reach and silently leave out the other side.
TEST(EvtwizArticulation, ARollWhoseArticulationCannotEndIsRaised) {
  for (const char* mode : {"auto", "throw"}) {
    SCOPED_TRACE(mode);
    ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
    const auto roll = [&](tag_t axis) {
      ZR_EVTWIZ_clear_positions(m);
      m->five_link = 1;
      m->failed = 0;
      m->jounce = 87.95;
      m->rebound = -64.34;
      const ZR_EVTWIZ_five_link_joints_s src = ZR_EVTWIZ_five_link_template_joints();
      double results[2] = {0, 0};
      return ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 20, 7.0, 87.95, 87.95, src, results);
    };
    // The roll's last end of an articulation, counted on a normal run.
    tag_t axis = openTemplateScenario(true);
    host::startRecordingFaultPoints();
    ASSERT_EQ(roll(axis), 0);
    int last = 0;
    for (const host::ReachedFaultPoint& p : host::stopRecordingFaultPoints())
      if (p.call == "HK_MOTION_terminate_articulation") last = p.nth;
    ASSERT_GT(last, 0);
    axis = openTemplateScenario(true);
    host::Fault fault;
    fault.call = "HK_MOTION_terminate_articulation";
    fault.nth = last;
    fault.code = 4712;
    fault.mode = mode;
    host::armFault(fault);
    try {
      roll(axis);
      ADD_FAILURE() << "the failed end was taken as the roll's result";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 4712);
    }
    ZR_EVTWIZ_clear_positions(m);
  }
  host::resetSession();
}

TEST(EvtwizArticulation, RollSearchWithTwoPositionsFailsOnTheFirstOvershoot) {
  const tag_t axis = openTemplateScenario(true);
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  m->five_link = 1;
  m->jounce = 90;
  m->rebound = -60;
  const ZR_EVTWIZ_five_link_joints_s src = ZR_EVTWIZ_five_link_template_joints();
  host::user().addAll(nlohmann::ordered_json::parse(R"([{"message": "Kinematics Failure", "press": "&OK"}])"));
  double results[2] = {0, 0};
  EXPECT_EQ(ZR_EVTWIZ_run_five_link_roll(nullptr, nullptr, axis, 1, 2, 3.0, 90, 50, src, results), -1);
  EXPECT_TRUE(host::user().done());
  ZR_EVTWIZ_clear_positions(m);
  host::resetSession();
}

}  // namespace evtwiz_articulation_test
