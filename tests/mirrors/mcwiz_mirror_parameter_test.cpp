// The mirror certification wizard's mirror parameter group: the sheet pages
// driven through the scripted user (Next waits for a face, the rotation and
// the area comparison choose the later pages), the navigator's children of
// the done steps for each path, and when the group opens.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_mirror_parameter_test {

using namespace mctest;
using namespace Corvane;

// A second face for the Driver Mirror page, so the passenger-side run has a driver mirror face to
// select apart from the mirror face.
constexpr const char* kDriverFace = "driver_face";

TEST_F(McWizard, MirrorSheetWaitsForAFaceAndItsRotationChoosesThePrimePage) {
  struct Case {
    bool rotation;
    const char* afterPivot;
  };
  const Case cases[] = {{true, "Prime Point"}, {false, "Bezel Curves"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    start(0);
    addFace(kMirrorFace);
    // Next on Mirror Sheet must be unavailable until the face is selected. The rotation box set on
    // that page decides which page follows the pivot point: Prime Point with rotation, Bezel
    // Curves without it.
    run(concat({step("Welcome"), locstan("Driver Side", kJapan),
                json({{"dialog", "Hip Point"}, {"pick", {2800.0, -370.0, 620.0}}, {"do", "next"}}),
                json({{"dialog", "Mirror Sheet"},
                      {"next_available", false},
                      {"set", {{"Allow Mirror Rotation", c.rotation}}},
                      {"select", {kMirrorFace}},
                      {"do", "next"}}),
                json({{"dialog", "Pivot Point"}, {"pick", {1900.0, -900.0, 1000.0}}, {"do", "next"}}),
                step(c.afterPivot, "cancel")}));
    // The Japan standard starts the driver position at the hip point rather than the eyellipse, so
    // no eyellipse is added to the part.
    EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Location & Standard", "Hip Point", "Mirror Sheet",
                                                      "Pivot Point", c.afterPivot}));
  }
}

// Next from the mirror sheet step records it only with a sheet stored.
TEST_F(McWizard, NextFromTheMirrorSheetStepNeedsAStoredSheet) {
  start(0);
  const tag_t face = addFace(kMirrorFace);
  build();
  // The test places the run straight on the mirror sheet step, with no pages shown, so onNext is
  // the only thing that can move it.
  app->setCurrentStepAt(ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_MIRROR_SHEET_STEP);
  app->onNext();
  // The group and step are folded into one number, group * 10 + step: 40 is group 4, step 0. A
  // Next with no sheet stored leaves the run there, with the step not done and no expression made.
  EXPECT_EQ(position().group * 10 + position().step, 40);
  EXPECT_FALSE(app->askStep(4, 0)->askStatus());
  EXPECT_TRUE(expressions("mirror_certification1").empty());
  app->askMirrorGroup()->setMirrorSheet(face);
  app->onNext();
  // With a sheet stored, Next moves on to 41, the next step of the same group. Only then is the
  // step's result set and mc_MirrorSheet created.
  EXPECT_EQ(position().group * 10 + position().step, 41);
  EXPECT_TRUE(app->askStep(4, 0)->askResult());
  EXPECT_EQ(expressions("mirror_certification1"), std::vector<std::string>({"mc_MirrorSheet"}));
}

TEST_F(McWizard, DriverMirrorNeedsAFaceUnlessTheAreaComparisonIsOff) {
  // The page is passed in either of two ways: by selecting the driver face, or by switching the
  // area comparison off with no face selected. Each answer first checks that Next starts out
  // unavailable.
  const json answers[] = {
      json({{"dialog", "Driver Mirror"}, {"next_available", false}, {"select", {kDriverFace}}, {"do", "next"}}),
      json({{"dialog", "Driver Mirror"},
            {"next_available", false},
            {"set", {{"Enable Area Comparison", false}}},
            {"do", "next"}}),
  };
  for (const json& answer : answers) {
    SCOPED_TRACE(answer.dump());
    start(0);
    addFace(kMirrorFace);
    addFace(kDriverFace);
    addEyellipse();
    // Passenger side USA with rotation allowed reaches Driver Mirror through Prime Point. Both
    // answers must then lead to Bezel Curves.
    run(concat({step("Welcome"), locstan("Passenger Side", kUsa), step("Eyellipse"), step("Eye Point Distance"),
                json({{"dialog", "Mirror Sheet"},
                      {"set", {{"Allow Mirror Rotation", true}}},
                      {"select", {kMirrorFace}},
                      {"do", "next"}}),
                json({{"dialog", "Pivot Point"}, {"pick", {1900.0, 900.0, 1000.0}}, {"do", "next"}}),
                json({{"dialog", "Prime Point"}, {"pick", {1900.0, 950.0, 1050.0}}, {"do", "next"}}), answer, step("Bezel Curves", "cancel")}));
    const std::vector<std::string> shown = shownSteps();
    ASSERT_GE(shown.size(), 2u);
    // Only the last two pages are compared, because the earlier route is the same for both
    // answers.
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
              std::vector<std::string>({"Driver Mirror", "Bezel Curves"}));
  }
}

// The navigator's children of the mirror group for a location, standard,
// rotation and set of done steps: their names, newest first.
TEST_F(McWizard, NavigatorListsTheDoneStepsOfThePathNewestFirst) {
  struct Case {
    const char* what;
    int location;
    int standard;
    bool rotation;
    std::vector<int> done;
    std::vector<std::string> names;
  };
  const int kSheet = ZR_MCWIZ_EXP_MIRRORSHEET, kPivot = ZR_MCWIZ_EXP_PIVOT, kPrime = ZR_MCWIZ_EXP_PRIME,
            kDriverm = ZR_MCWIZ_EXP_DRIVERM, kBezel = ZR_MCWIZ_EXP_BEZEL;
  // The expected names are the path's done steps in reverse order. For example, driver side
  // without rotation drops Prime Point even though its expression exists. A gap on the path, such
  // as a missing pivot, simply leaves that node out.
  const Case cases[] = {
      {"inside ignores the bezel", ZR_MCWIZ_INSIDE, 0, true, {kSheet, kPivot, kBezel}, {"Pivot Point", "Mirror Sheet"}},
      {"inside sheet only", ZR_MCWIZ_INSIDE, 0, true, {kSheet}, {"Mirror Sheet"}},
      {"no rotation skips the prime", ZR_MCWIZ_DRIVER_SIDE, 0, false, {kSheet, kPivot, kPrime, kBezel},
       {"Bezel Curves", "Pivot Point", "Mirror Sheet"}},
      {"rotation keeps the prime", ZR_MCWIZ_DRIVER_SIDE, 0, true, {kSheet, kPivot, kPrime, kBezel},
       {"Bezel Curves", "Prime Point", "Pivot Point", "Mirror Sheet"}},
      {"passenger compares", ZR_MCWIZ_PASSENGER_SIDE, 5, true, {kSheet, kPivot, kPrime, kDriverm},
       {"Driver Mirror Sheet", "Prime Point", "Pivot Point", "Mirror Sheet"}},
      {"passenger other standard ignores the driver mirror", ZR_MCWIZ_PASSENGER_SIDE, 1, true,
       {kSheet, kPivot, kPrime, kDriverm}, {"Prime Point", "Pivot Point", "Mirror Sheet"}},
      {"a missing step on the way is left out", ZR_MCWIZ_DRIVER_SIDE, 0, true, {kSheet, kBezel},
       {"Bezel Curves", "Mirror Sheet"}},
      {"nothing done", ZR_MCWIZ_DRIVER_SIDE, 0, true, {}, {}},
  };
  // Indexed by the jump's step within the mirror group. Step 3, the driver mirror, reuses the
  // mirror sheet icon.
  const char* const kIcons[] = {"mirror_sheet_sc.bmp", "mirror_pivot_sc.bmp", "mirror_prime_sc.bmp",
                                "mirror_sheet_sc.bmp", "mirror_bezel_sc.bmp"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    build();
    app->askLocstanGroup()->setLocation(c.location);
    app->askLocstanGroup()->setStandard(c.standard);
    ZR_MCWIZ_mpd_group* group = app->askMirrorGroup();
    group->setMirrorRotation(c.rotation);
    for (int e : c.done) ZR_MCWIZ_create_step_exp(app, e);
    // The child count must match exactly: no placeholder node is counted for a step that is not
    // done.
    ASSERT_EQ(group->askNumChildNodes(), c.names.size());
    for (unsigned int i = 0; i < c.names.size(); ++i) {
      // The name and icon are both released with SM_free below, so each call hands the caller its
      // own buffer.
      char* name = group->askChildNodeName(i);
      const char* icon = group->askChildNodeIcon(i);
      ASSERT_NE(name, nullptr);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(std::string(name), c.names[i]);
      // The Edit action jumps to the step the node stands for.
      WIZ_wiznav_3mb_action_s* action = group->askLeafMb3Actions(i);
      const auto* jump = static_cast<const ZR_MCWIZ_jump_s*>(action[0].client);
      EXPECT_EQ(jump->group, ZR_MCWIZ_MIRROR_GROUP);
      // The step is bounded to 0..4 before it indexes kIcons, so a wrong step fails the test
      // instead of reading past the array.
      ASSERT_GE(jump->step, 0);
      ASSERT_LT(jump->step, 5);
      EXPECT_STREQ(icon, kIcons[jump->step]);
      EXPECT_STREQ(action[0].label, "Edit");
      freeAction(action);
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    // One index past the last child must give no name.
    EXPECT_EQ(group->askChildNodeName(static_cast<unsigned int>(c.names.size())), nullptr);
    // Every case builds its own wizard, so the object is deleted and the pointer cleared before
    // the next start.
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(McWizard, GroupOpensOnceEitherDriverPositionGroupIsDone) {
  struct Case {
    bool hipPoint;
    bool eyeDistance;
    bool eyellipse;
    bool available;
  };
  // The cases show that the hip point step or the eye point distance step alone opens the group. A
  // done eyellipse step alone, as in the fourth case, does not.
  const Case cases[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, true},
                        {false, false, true, false}, {true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hipPoint << c.eyeDistance << c.eyellipse);
    start(0);
    build();
    // Only the results are set, not the statuses, so availability is decided by the steps' results
    // alone.
    app->askStep(ZR_MCWIZ_SGRP_GROUP, 0)->setResult(c.hipPoint);
    app->askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYEDIST_STEP)->setResult(c.eyeDistance);
    app->askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP)->setResult(c.eyellipse);
    EXPECT_EQ(app->askMirrorGroup()->isAvailable(), c.available);
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace mcwiz_mirror_parameter_test
