// The mirror certification wizard's moves: where Next and Back go for each
// location, standard, mirror rotation and vehicle loading; Next stays on a
// step not done; Back from the report marks it done with its expression.
#include <gtest/gtest.h>

#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_navigation_test {

using namespace mctest;
using namespace Corvane;

// The three location codes get short names so that each case below fits on one line.
constexpr int kIn = ZR_MCWIZ_INSIDE;
constexpr int kDriver = ZR_MCWIZ_DRIVER_SIDE;
constexpr int kPassenger = ZR_MCWIZ_PASSENGER_SIDE;

// Standard 0 is eye based at every location, 3 only inside or on the driver side, and 5 only on
// the passenger side. The other codes tried here (1, 4, 12) never are, whatever the location.
TEST(McwizRoute, EyeBasedStandardsAreCodeZeroAndThreeInsideOrDriverSideAndFivePassengerSide) {
  struct Case {
    int location;
    int standard;
    bool eye;
  };
  // Each row is a location, a standard code and the expected answer. For example, {kPassenger, 3}
  // must be false while {kPassenger, 5} must be true.
  const Case cases[] = {{kIn, 0, true},        {kDriver, 0, true},       {kPassenger, 0, true},
                        {kIn, 3, true},        {kDriver, 3, true},       {kPassenger, 3, false},
                        {kIn, 5, false},       {kDriver, 5, false},      {kPassenger, 5, true},
                        {kIn, 1, false},       {kDriver, 4, false},      {kPassenger, 12, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ZR_MCWIZ_is_eye_based(c.location, c.standard), c.eye) << c.location << "/" << c.standard;
}

// One expected move: the four route inputs, the position left and the position that Next or Back
// must reach.
struct Move {
  int location;
  int standard;
  bool rotation;
  bool loading;
  ZR_MCWIZ_position_s from;
  ZR_MCWIZ_position_s to;
};

// Each move's location, standard, rotation and loading are packed into a route. The flag then
// chooses whether ZR_MCWIZ_next_position or ZR_MCWIZ_back_position is asked from the move's start
// position.
void expectMoves(const std::vector<Move>& moves, bool next) {
  for (const Move& m : moves) {
    const ZR_MCWIZ_route_s route = {m.location, m.standard, m.rotation, m.loading};
    const ZR_MCWIZ_position_s to = next ? ZR_MCWIZ_next_position(m.from, route) : ZR_MCWIZ_back_position(m.from, route);
    // Group and step are folded into one number so a failure shows both at once; group 4, step 2
    // reads 42. This only works while every step stays below 10, as it does in these tables.
    EXPECT_EQ(to.group * 10 + to.step, m.to.group * 10 + m.to.step)
        << (next ? "next" : "back") << " from " << m.from.group << "." << m.from.step << " location " << m.location
        << " standard " << m.standard << " rotation " << m.rotation << " loading " << m.loading;
  }
}

// Eye-based routes enter group 2 from group 1, and others jump to 3.0. Without rotation, the
// driver side goes from 4.1 to 4.4, skipping 4.2 and 4.3. Inside, 4.1 goes straight to 5.2. The
// last rows show that 7.1 and 9.0 map to themselves.
TEST(McwizRoute, NextSkipsTheStepsTheLocationStandardRotationAndLoadingLeaveOut) {
  expectMoves(
      {
          {kDriver, 0, true, false, {0, 0}, {1, 0}},
          {kDriver, 0, true, false, {1, 0}, {2, 0}},
          {kPassenger, 5, true, false, {1, 0}, {2, 0}},
          {kDriver, 1, true, false, {1, 0}, {3, 0}},
          {kPassenger, 3, true, false, {1, 0}, {3, 0}},
          {kDriver, 0, true, false, {2, 0}, {2, 1}},
          {kDriver, 0, true, false, {2, 1}, {4, 0}},
          {kDriver, 1, true, false, {3, 0}, {4, 0}},
          {kDriver, 0, true, false, {4, 0}, {4, 1}},
          {kIn, 0, true, false, {4, 1}, {5, 2}},
          {kDriver, 0, true, false, {4, 1}, {4, 2}},
          {kDriver, 0, false, false, {4, 1}, {4, 4}},
          {kPassenger, 5, false, false, {4, 1}, {4, 3}},
          {kPassenger, 1, false, false, {4, 1}, {4, 4}},
          {kPassenger, 0, true, false, {4, 2}, {4, 3}},
          {kDriver, 0, true, false, {4, 2}, {4, 4}},
          {kPassenger, 0, true, false, {4, 3}, {4, 4}},
          {kDriver, 0, true, false, {4, 4}, {5, 0}},
          {kPassenger, 4, true, false, {5, 0}, {5, 1}},
          {kDriver, 4, true, false, {5, 0}, {6, 0}},
          {kPassenger, 4, true, false, {5, 1}, {6, 0}},
          {kIn, 0, true, false, {5, 2}, {5, 3}},
          {kIn, 0, true, false, {5, 3}, {6, 0}},
          {kDriver, 0, true, false, {6, 0}, {6, 1}},
          {kDriver, 0, true, true, {6, 1}, {6, 2}},
          {kDriver, 0, true, false, {6, 1}, {6, 5}},
          {kDriver, 0, true, true, {6, 2}, {6, 3}},
          {kDriver, 0, true, true, {6, 4}, {6, 5}},
          {kDriver, 0, true, true, {6, 5}, {6, 6}},
          {kDriver, 0, true, true, {6, 6}, {7, 0}},
          {kDriver, 0, true, true, {7, 0}, {7, 1}},
          {kDriver, 0, true, true, {7, 1}, {7, 1}},
          {kDriver, 0, true, true, {9, 0}, {9, 0}},
      },
      true);
}

TEST(McwizRoute, BackRetracesThePathThatLedToTheStep) {
  expectMoves(
      {
          {kDriver, 0, true, false, {0, 0}, {0, 0}},
          {kDriver, 0, true, false, {1, 0}, {0, 0}},
          {kDriver, 0, true, false, {2, 0}, {1, 0}},
          {kDriver, 0, true, false, {2, 1}, {2, 0}},
          {kDriver, 1, true, false, {3, 0}, {1, 0}},
          {kDriver, 3, true, false, {4, 0}, {2, 1}},
          {kIn, 0, true, false, {4, 0}, {2, 1}},
          {kPassenger, 5, true, false, {4, 0}, {2, 0}},
          {kPassenger, 3, true, false, {4, 0}, {3, 0}},
          {kDriver, 0, true, false, {4, 1}, {4, 0}},
          {kDriver, 0, true, false, {4, 2}, {4, 1}},
          {kPassenger, 0, true, false, {4, 3}, {4, 2}},
          {kPassenger, 0, false, false, {4, 3}, {4, 1}},
          {kPassenger, 5, true, false, {4, 4}, {4, 3}},
          {kDriver, 0, true, false, {4, 4}, {4, 2}},
          {kDriver, 0, false, false, {4, 4}, {4, 1}},
          {kDriver, 0, true, false, {5, 0}, {4, 4}},
          {kPassenger, 4, true, false, {5, 1}, {5, 0}},
          {kIn, 0, true, false, {5, 2}, {4, 1}},
          {kIn, 0, true, false, {5, 3}, {5, 2}},
          {kIn, 0, true, false, {6, 0}, {5, 3}},
          {kPassenger, 4, true, false, {6, 0}, {5, 1}},
          {kDriver, 4, true, false, {6, 0}, {5, 0}},
          {kDriver, 0, true, false, {6, 1}, {6, 0}},
          {kDriver, 0, true, true, {6, 3}, {6, 2}},
          {kDriver, 0, true, true, {6, 5}, {6, 4}},
          {kDriver, 0, true, false, {6, 5}, {6, 1}},
          {kDriver, 0, true, false, {6, 6}, {6, 5}},
          {kDriver, 0, true, false, {7, 0}, {6, 6}},
          {kDriver, 0, true, false, {7, 1}, {7, 0}},
      },
      false);
}

// The position is only checked after initialize, which must come after build and before the first
// onNext.
TEST_F(McWizard, NextAppliesTheGroupAndLeavesOnlyAStepThatIsDone) {
  build();
  app->initialize();
  ASSERT_EQ(position().group, 0);
  // The welcome group's apply marks the welcome done: Next leaves it.
  app->onNext();
  EXPECT_EQ(position().group, 1);
  EXPECT_TRUE(app->askStep(0, 0)->askResult());
  // The location and standard group's apply marks its step done and makes
  // its expression.
  app->askLocstanGroup()->setLocation(kPassenger);
  // Passenger side with standard 5 is eye based, as the table above shows. So this Next lands on
  // 2.0 rather than 3.0.
  app->askLocstanGroup()->setStandard(5);
  app->onNext();
  EXPECT_EQ(position().group * 10 + position().step, 20);
  EXPECT_EQ(expressions("mirror_certification1"), std::vector<std::string>({"mc_Locstan"}));
  // A step of a group whose apply does not mark it done stays.
  app->onNext();
  EXPECT_EQ(position().group * 10 + position().step, 20);
}

TEST_F(McWizard, BackFromTheReportMarksItDoneWithItsExpression) {
  build();
  // The application is placed straight on the report step, 7.1, without running the pages before
  // it.
  app->setCurrentStepAt(ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_REPORT_STEP);
  // Back moves to 7.0, yet still marks 7.1 with both status and result and adds only the mc_report
  // expression.
  app->onBack();
  EXPECT_EQ(position().group * 10 + position().step, 70);
  EXPECT_TRUE(app->askStep(7, 1)->askStatus());
  EXPECT_TRUE(app->askStep(7, 1)->askResult());
  EXPECT_EQ(expressions("mirror_certification1"), std::vector<std::string>({"mc_report"}));
}

}  // namespace mcwiz_navigation_test
