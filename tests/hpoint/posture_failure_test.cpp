// Host failures of the H-point design tool's posture queries and reach
// checks, played through the scripted user: whichever call of a driver's or
// a passenger's run fails, the run stops, the failure is reported and the
// part is left as it was -- no ankle angle of 0 written, no heel point or
// SgRP moved as if out of reach, no input passed as within reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/undo.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "tests/transcript_util.h"

namespace posture_failure_test {

using json = nlohmann::ordered_json;

constexpr int kFailure = 999001;

json step(const char* action = "next") { return {{"dialog", "WelcomeStep"}, {"do", action}}; }

// A driver positioned by the accelerator pedal, through every step.
json driverRun() {
  return json::array({step(), step(), {{"message", "Input Validation"}, {"press", "&Standard Back Angle"}},
                      {{"dialog", "WelcomeStep"}, {"set", {{"Target Back Angle (A40)", "22"}}}, {"do", "next"}},
                      step(), step(), step(), step(), step("finish")});
}

// A passenger: type, targets, SgRP, right shoe heel and floor, left shoe
// option, report.
json passengerRun() {
  json answers = json::array(
      {step(), {{"dialog", "WelcomeStep"}, {"set", {{"Seating Position", "Passenger"}}}, {"do", "next"}}});
  for (int i = 0; i < 5; ++i) answers.push_back(step());
  answers.push_back(step("finish"));
  return answers;
}

class HpdHostFailure : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { host::resetSession(); }
  void fresh() {
    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::newPart("front", 0);
    KBL_init_part(part);
  }
  // Plays the tool's create entry with the answers. With a fault armed the
  // user gives up where the run leaves the script, as the fault sweep's does.
  void play(const json& answers, bool sweep) {
    host::user().sweep = sweep;
    host::user().addAll(answers);
    try {
      ZR_HPDWIZ_ui_main();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << "the run left the script: " << e.what();
    }
  }
  tag_t part = NULL_TAG;
};

// Whether the run reported the failure of `code` as a host exception.
bool reported(int code) {
  for (const json& e : testutil::events("exception"))
    if (e["exception"] == code) return true;
  return false;
}

TEST_F(HpdHostFailure, AFailedPostureQueryOrReachCheckStopsTheRunReportedAndUndone) {
  struct Case {
    const char* run;
    json (*answers)();
    const char* call;
  } cases[] = {
      {"driver", driverRun, "HK_ZR_HPD_AskAnglesRoom"},
      {"driver", driverRun, "HK_ZR_HPD_check_hpd_length"},
      {"driver", driverRun, "HK_ZR_HPD_check_hpd_width"},
      {"driver", driverRun, "HK_ZR_HPD_ask_prp_by_ahp_no_offset"},
      {"driver", driverRun, "HK_ZR_HPD_ask_sgrp_curve"},
      {"passenger", passengerRun, "HK_ZR_HPD_check_hpd_length"},
      {"passenger", passengerRun, "HK_ZR_HPD_check_hpd_width"},
  };
  for (const Case& c : cases) {
    // Every call the normal run makes fails once in a run of its own.
    fresh();
    play(c.answers(), false);
    ASSERT_TRUE(host::user().done()) << c.run << " does not play as written";
    ASSERT_NE(host::findRule(part, "hpd1"), nullptr) << c.run;
    const int calls = host::callCount(c.call);
    EXPECT_GT(calls, 0) << c.run << " never calls " << c.call;
    for (int nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::string(c.run) + ": " + c.call + " call " + std::to_string(nth));
      fresh();
      const host::Model before = host::session().model;
      host::armFault({c.call, kFailure, nth, 1, "auto"});
      play(c.answers(), true);
      EXPECT_EQ(host::callCount(c.call), nth) << "the run went on past the failure";
      EXPECT_TRUE(reported(kFailure));
      EXPECT_TRUE(host::session().model == before);
      EXPECT_EQ(ZR_HPDWIZ_ask_current_app(), nullptr);
    }
  }
}

}  // namespace posture_failure_test
