// The occupant packaging wizard's entries as a user meets them: a cancel
// after the occupant was written leaves the part as it was; a host failure
// is reported once and undone; the edit entry answers in its status block;
// the vehicle packaging wizard's runner leaves no mark of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/undo.h"
#include "saewiz_test_util.h"

namespace saewiz_launch_test {

using saewiztest::json;
using saewiztest::step;

class SaewizLaunch : public saewiztest::SaewizWizard {};

// The H-Point Design step's "Update" writes the occupant; Cancel then
// undoes the whole launch, the H-point design tool's work included.
TEST_F(SaewizLaunch, ACancelAfterTheOccupantWasWrittenLeavesThePartAsItWas) {
  addVehicle();
  const host::Model before = host::session().model;
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true),
                    step("H-Point Design", "press:Update", {{"Target Lumbar Support (L81)", "10"}}),
                    step("H-Point Design", "press:Enter HPD Dialog"),
                    step("WelcomeStep", "finish"), step("H-Point Design", "cancel")}));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(SaewizLaunch, AFinishedCreateKeepsItsMarkAsTheUsersUndoPoint) {
  addVehicle();
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  EXPECT_EQ(occupants().size(), 1u);
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Occupant Packaging"});
}

// The rule engine refuses the occupant's write: the failure is reported
// once and the part is as before the entry.
TEST_F(SaewizLaunch, AHostFailureIsReportedOnceAndUndone) {
  addVehicle();
  const host::Model before = host::session().model;
  host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  EXPECT_TRUE(host::session().model == before);
  const std::vector<json> reports = testutil::events("exception");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["exception"], 4711);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(SaewizLaunch, TheEditEntryAnswersInItsStatusBlockAndLeavesNoMark) {
  addVehicle();
  play(json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  ASSERT_EQ(occupants().size(), 1u);
  // Each edit run releases the edited feature's record with its
  // application: nothing of the object manager's is left.
  EXPECT_EQ(edit(occupants()[0].c_str(), json::array({step("Setting", "cancel")})), MT_CANCEL);
  EXPECT_TRUE(host::liveObjects().empty());
  EXPECT_EQ(edit(occupants()[0].c_str(), json::array({step("Setting", "next"), step("H-Point Design", "finish")})),
            MT_FINISH);
  EXPECT_TRUE(host::liveObjects().empty());
  // The create's mark alone.
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Occupant Packaging"});
}

TEST_F(SaewizLaunch, TheRunnerOfTheVehiclePackagingWizardLeavesNoMarkOfItsOwn) {
  addVehicle();
  host::user().addAll(
      json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  ZR_SAEWIZ_run_for_vehicle_packaging(0, NULL_TAG);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(occupants().size(), 1u);
  EXPECT_TRUE(host::markNames().empty());
}

namespace {

// The runner tells the vehicle packaging wizard of a failure it reported,
// its own work undone, so that the caller does not go on as if it had
// finished.
TEST_F(SaewizLaunch, TheRunnerAnswersAFailureWithZero) {
  addVehicle();
  const host::Model before = host::session().model;
  host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
  host::user().addAll(
      json::array({step("Setting", "next"), saewiztest::backAngleQuestion(true), step("H-Point Design", "finish")}));
  EXPECT_EQ(ZR_SAEWIZ_run_for_vehicle_packaging(0, NULL_TAG), 0);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(host::session().model == before);
  host::user().addAll(json::array({step("Setting", "cancel")}));
  EXPECT_EQ(ZR_SAEWIZ_run_for_vehicle_packaging(0, NULL_TAG), MT_CANCEL);
}

}  // namespace

}  // namespace saewiz_launch_test
