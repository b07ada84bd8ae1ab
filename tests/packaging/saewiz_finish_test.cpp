// The occupant packaging wizard's finish: the features of the groups the
// user did not visit, made from the defaults by seat role, and the
// step-status list; nothing when the H-point design is not valid.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/undo.h"
#include "host/stepexp.h"
#include "saewiz_test_util.h"

namespace saewiz_finish_test {

using saewiztest::json;
using saewiztest::step;

class SaewizFinish : public saewiztest::SaewizWizard {
 protected:
  // The part's instances by rule class, the occupant's included.
  static std::map<std::string, int> classes() {
    std::map<std::string, int> out;
    for (const host::RuleInstance& r : host::workPart().rules) ++out[r.ruleClass];
    return out;
  }
};

// Finish from the H-Point Design step, the only groups visited Setting and
// H-Point Design: the features of the other groups the seat has.
TEST_F(SaewizFinish, MakesTheUnvisitedGroupsFeaturesFromTheDefaults) {
  struct Case {
    const char* id;
    int row, position;
    std::map<std::string, int> made;  // child instances by rule class
    const char* stepStatus;
  };
  const std::map<std::string, int> common = {{"%kz_zr_occupant_packaging", 1},
                                             {"%kz_zr_sae_packaging_guideline", 1},
                                             {"%kz_zr_sae_side_view", 1},
                                             {"%kz_zr_sae_seat_position", 1},
                                             {"%kz_zr_extract_seatbelt", 1}};
  auto with = [&](std::map<std::string, int> more) {
    std::map<std::string, int> all = common;
    for (const auto& [c, n] : more) all[c] = n;
    return all;
  };
  const Case cases[] = {
      {"the driver: every feature, the head contour with the eyellipse and EEC points", 0, 0,
       with({{"%kz_zr_sae_steering_wheel_position", 1},
             {"%kz_zr_sae_dp_checker", 1},
             {"%kz_zr_extract_eyellipse", 3},
             {"%kz_zr_sae_rear_view", 1},
             {"%kz_zr_sae_hip_track_travel_graph", 1},
             {"%kz_zr_extract_seatlines", 1},
             {"%kz_zr_sae_vision_angle", 1},
             {"%kz_zr_eec_vision_wind", 1},
             {"%kz_zr_eec_vision_obstruction", 1}}),
       "{True,True,True,True,True,True,True,True,True,True,True,True,True,False}"},
      {"the front outboard passenger: no driver's features", 0, 2,
       with({{"%kz_zr_extract_eyellipse", 1}, {"%kz_zr_sae_rear_view", 1}, {"%kz_zr_sae_hip_track_travel_graph", 1}}),
       "{True,True,False,False,False,True,True,True,False,True,True,True,False,False}"},
      {"the front inboard passenger: no rear view", 0, 1,
       with({{"%kz_zr_extract_eyellipse", 1}, {"%kz_zr_sae_hip_track_travel_graph", 1}}),
       "{True,True,False,False,False,False,True,True,False,True,True,True,False,False}"},
      {"a rear seat: no hip-point travel", 1, 0, with({{"%kz_zr_extract_eyellipse", 1}, {"%kz_zr_sae_rear_view", 1}}),
       "{True,True,False,False,False,True,True,True,False,False,True,True,False,False}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    seat(c.row, c.position);
    json answers = json::array({step("Setting", "next")});
    if (c.row == 0 && c.position == 0) answers.push_back(saewiztest::backAngleQuestion(true));
    answers.push_back(step("H-Point Design", "finish"));
    play(answers);
    EXPECT_EQ(classes(), c.made);
    EXPECT_EQ(occupantValue("step_status"), c.stepStatus);
    EXPECT_TRUE(testutil::events("exception").empty());
  }
}

// A child the rule engine refuses during the finish: the writer reports it
// and rolls back its own write; the finish goes on with the other groups,
// so the occupant, its other children and the step-status list stay.
TEST_F(SaewizFinish, AChildWriteThatFailsLeavesTheRestOfTheFinish) {
  addVehicle();
  // The occupant is the first instance written, the steering wheel the
  // second, the posture checker the third.
  host::armFault({"ZR_RL_create_child_rule", 4711, 3, 1, "return"});
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  EXPECT_TRUE(host::faultsNeverFired().empty());
  EXPECT_EQ(classes(), (std::map<std::string, int>{{"%kz_zr_occupant_packaging", 1},
                                                    {"%kz_zr_sae_packaging_guideline", 1},
                                                    {"%kz_zr_sae_side_view", 1},
                                                    {"%kz_zr_sae_seat_position", 1},
                                                    {"%kz_zr_extract_seatbelt", 1},
                                                    {"%kz_zr_sae_steering_wheel_position", 1},
                                                    {"%kz_zr_extract_eyellipse", 3},
                                                    {"%kz_zr_sae_rear_view", 1},
                                                    {"%kz_zr_sae_hip_track_travel_graph", 1},
                                                    {"%kz_zr_extract_seatlines", 1},
                                                    {"%kz_zr_sae_vision_angle", 1},
                                                    {"%kz_zr_eec_vision_wind", 1},
                                                    {"%kz_zr_eec_vision_obstruction", 1}}));
  EXPECT_EQ(occupantValue("step_status"),
            "{True,True,True,True,True,True,True,True,True,True,True,True,True,False}");
  const std::vector<json> reports = testutil::events("exception");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["exception"], 4711);
  // The launch's mark alone: the writer's own is gone.
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Occupant Packaging"});
}

// A front seat's belt has the J383 zones alone, whatever the standard.
TEST_F(SaewizFinish, AFrontSeatBeltHasTheJ383ZonesAlone) {
  host::session().customerDefaults["ZR_SBA_STANDARD"] = "2";
  addVehicle();
  seat(0, 2);
  play(json::array({step("Setting", "next"), step("H-Point Design", "finish")}));
  const std::vector<std::string> belts = [] {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (r.ruleClass == "%kz_zr_extract_seatbelt") out.push_back(r.name);
    return out;
  }();
  ASSERT_EQ(belts.size(), 1u);
  EXPECT_EQ(value(belts[0].c_str(), "options"), "{True, False}");
}

TEST_F(SaewizFinish, WithoutAValidHPointDesignNothingIsWritten) {
  addVehicle();
  const host::Model before = host::session().model;
  // The driver's back angle out of its range: the group's write is refused
  // and the user stays on the step, then leaves the wizard.
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(false),
                    step("H-Point Design", "finish", {{"Target Back Angle (A40)", "95"}}),
                    saewiztest::press("Input Validation"), step("H-Point Design", "cancel")}));
  EXPECT_TRUE(occupants().empty());
  EXPECT_EQ(classes(), (std::map<std::string, int>{{"%kz_zr_sae_packaging_guideline", 1}}));
  // The step shows again what the user typed, not the defaults.
  const std::vector<json> shown = shows("H-Point Design");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], "Target Back Angle (A40)").value, "95.000000");
}

// Defaults the steering wheel's check refuses: no steering wheel, and so
// nothing after it.
TEST_F(SaewizFinish, ADriverWithoutASteeringWheelGetsNothingMore) {
  host::session().vehicle.steeringW9 = 600.0;
  addVehicle();
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish"),
                    saewiztest::press("Input Validation")}));
  EXPECT_EQ(classes(), (std::map<std::string, int>{{"%kz_zr_occupant_packaging", 1},
                                                    {"%kz_zr_sae_packaging_guideline", 1}}));
  EXPECT_EQ(occupantValue("step_status"),
            "{True,True,False,False,False,False,False,False,False,False,False,False,False,False}");
}

// The eye group's navigator makes the occupant's markers EYE_NODE_STR and
// EEC_NODE_STR while the wizard runs; they go as the wizard is left, by
// Finish as by Cancel, so that an edit that changes nothing leaves the part
// as it was.
TEST_F(SaewizFinish, TheStepMarkersGoWhenTheWizardIsLeft) {
  addVehicle();
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  const std::vector<std::string> made = occupants();
  ASSERT_EQ(made.size(), 1u);
  for (const char* action : {"finish", "cancel"}) {
    SCOPED_TRACE(action);
    const host::Model before = host::session().model;
    edit(made[0].c_str(), json::array({step("Setting", action)}));
    for (const char* marker : {"EYE_NODE_STR", "EEC_NODE_STR"})
      EXPECT_FALSE(ZR_ask_step_exp_exist(made[0].c_str(), marker, nullptr)) << marker;
    EXPECT_TRUE(host::session().model == before);
  }
}

namespace {

// A travel that fails its check, left through the navigator once the
// setting step was passed: Finish on the H-Point Design step takes the user
// back to the Setting step with its message and writes nothing; corrected
// there, the next Finish writes it.
TEST_F(SaewizFinish, ATravelThatFailedItsCheckIsNeverWrittenByTheFinish) {
  for (const bool corrected : {false, true}) {
    SCOPED_TRACE(corrected ? "corrected" : "cancelled");
    SetUp();
    addVehicle();
    json answers = json::array(
        {step("Setting", "next"), saewiztest::backAngleQuestion(true),
         {{"dialog", "H-Point Design"}, {"navigator", {{"node", "Setting"}, {"action", "Edit"}}}},
         {{"dialog", "Setting"},
          {"set", {{"Seat Track Travel(TL23)", "-1"}}},
          {"navigator", {{"node", "H-Point Design"}, {"action", "Edit"}}}},
         step("H-Point Design", "finish"), saewiztest::press("Input Validation")});
    if (corrected) {
      answers.push_back(step("Setting", "next", {{"Seat Track Travel(TL23)", "200"}}));
      answers.push_back(step("H-Point Design", "finish"));
    } else {
      answers.push_back(step("Setting", "cancel"));
    }
    run(answers);
    int refused = 0;
    for (const testutil::Message& m : testutil::messages())
      if (m.lines == std::vector<std::string>{"Seat Track Travel(TL23):", testutil::kOutside,
                                              "The seat track travel(TL23) must be more than or equal to 0.0."})
        ++refused;
    EXPECT_EQ(refused, 1);
    if (corrected) {
      EXPECT_EQ(occupantValue("seat_track_travel"), "200.000000");
    } else {
      EXPECT_TRUE(occupants().empty());
    }
  }
}

}  // namespace

}  // namespace saewiz_finish_test
