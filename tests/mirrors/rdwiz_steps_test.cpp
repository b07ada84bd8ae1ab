// The reflection data wizard's steps as the user meets them: the groups
// opening one after the other, the resolution and its accuracy, the
// outputs' toggles with Next, the eye point given through the point dialog
// when picking cannot start, the target filter, and the navigator's jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory.h"
#include "host/point.h"
#include "tests/assembly_util.h"
#include "tests/mirrors/rdwiz_test_util.h"

namespace rdwiz_steps_test {

using namespace rdtest;
using namespace Corvane;
using testutil::messages;

class RdSteps : public RdWizard {
 protected:
  // The display step shown once on the answers (ending in cancel), then
  // what its group keeps; the script error's text when the answers fail.
  std::string display(const std::vector<json>& answers, ZR_RDWIZ_display_s* kept) {
    build();
    app->setCurrentStepAt(ZR_RDWIZ_DISPLAY_GROUP, 0);
    for (const json& a : answers) host::user().add(a);
    std::string error;
    try {
      app->doWizard();
    } catch (const host::ScriptError& e) {
      error = e.what();
    }
    *kept = app->askDisplayGroup()->askDisplay();
    return error;
  }
};

TEST_F(RdSteps, TheResolutionSetsTheAccuracyAndOnlyACustomisedOneIsTyped) {
  struct Case {
    const char* id;
    std::vector<json> answers;
    int resolution;
    int accuracy;
  };
  const Case cases[] = {
      {"low", {step(kDisplay, "cancel", {{"Resolution", "Low"}})}, 0, 10},
      {"high", {step(kDisplay, "cancel", {{"Resolution", "High"}})}, 2, 40},
      {"customised after high keeps 40",
       {step(kDisplay, nullptr, {{"Resolution", "High"}}), step(kDisplay, "cancel", {{"Resolution", "Customized"}})},
       3,
       40},
      {"customised and typed", {step(kDisplay, "cancel", {{"Resolution", "Customized"}, {"Reflect Accuracy", 77}})},
       3,
       77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    ZR_RDWIZ_display_s kept;
    EXPECT_EQ(display(c.answers, &kept), "");
    EXPECT_EQ(kept.resolution, c.resolution);
    EXPECT_EQ(kept.accuracy, c.accuracy);
  }
  // A resolution other than the customised one locks the accuracy.
  start(0);
  ZR_RDWIZ_display_s kept;
  EXPECT_NE(display({step(kDisplay, "cancel", {{"Resolution", "High"}, {"Reflect Accuracy", 77}})}, &kept)
                .find("\"Reflect Accuracy\" is not sensitive"),
            std::string::npos);
}

// Switching the data off switches its trace curves off; switching it on
// again leaves them off. Once the user changes a toggle, Next needs at least
// one output.
TEST_F(RdSteps, ADataToggleTakesItsTraceCurvesWithItAndNextNeedsAnOutput) {
  ZR_RDWIZ_display_s kept;
  EXPECT_EQ(display({step(kDisplay, nullptr, {{"Create Reflect Data", true}, {"Create Reflect Trace Curves", true}}),
                     step(kDisplay, nullptr, {{"Create Reflect Data", false}}),
                     step(kDisplay, "cancel", {{"Create Reflect Data", true}})},
                    &kept),
            "");
  EXPECT_TRUE(kept.create[ZR_RDWIZ_REFLECT_DATA]);
  EXPECT_FALSE(kept.create[ZR_RDWIZ_REFLECT_TRACE]);
  // The trace toggle is locked while its data is off.
  start(0);
  EXPECT_NE(display({step(kDisplay, "cancel", {{"Create Refract Trace Curves", true}})}, &kept)
                .find("is not sensitive"),
            std::string::npos);
  // A change that leaves all four off takes Next away.
  start(0);
  EXPECT_NE(display({step(kDisplay, nullptr, {{"Create Refract Data", true}}),
                     step(kDisplay, "next", {{"Create Refract Data", false}})},
                    &kept)
                .find("Next is not available"),
            std::string::npos);
}

// A group opens once the step before it is done with its check passed;
// Next moves on only then, Back goes to the group before.
TEST_F(RdSteps, TheGroupsOpenOneAfterTheOther) {
  build();
  auto available = [&] {
    std::vector<bool> out;
    for (int g = 0; g < ZR_RDWIZ_GROUP_COUNT; ++g) out.push_back(app->getGroupAtIndex(g)->isAvailable());
    return out;
  };
  EXPECT_EQ(available(), std::vector<bool>({true, false, false, false, false}));
  app->setCurrentStepAt(ZR_RDWIZ_WELCOME_GROUP, 0);
  app->getGroupAtIndex(ZR_RDWIZ_WELCOME_GROUP)->setReadyForApply(true);
  app->onNext();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(ZR_RDWIZ_EYE_GROUP));
  EXPECT_EQ(available(), std::vector<bool>({true, true, false, false, false}));
  // No eye point: the check fails and Next stays.
  app->askEyeGroup()->setReadyForApply(true);
  app->onNext();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(ZR_RDWIZ_EYE_GROUP));
  EXPECT_EQ(available(), std::vector<bool>({true, true, false, false, false}));
  app->askEyeGroup()->setEyePoint(tagOf("eye"));
  app->askEyeGroup()->setReadyForApply(true);
  app->onNext();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(ZR_RDWIZ_FACE_GROUP));
  EXPECT_EQ(available(), std::vector<bool>({true, true, true, false, false}));
  app->onBack();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(ZR_RDWIZ_EYE_GROUP));
  app->setCurrentStepAt(ZR_RDWIZ_WELCOME_GROUP, 0);
  app->onBack();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(ZR_RDWIZ_WELCOME_GROUP));
}

// When the point selection cannot start, the eye step asks for the point in
// the point dialog and shows itself again; a cancelled point dialog keeps
// nothing.
TEST_F(RdSteps, TheEyePointComesFromThePointDialogWhenPickingCannotStart) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled);
    start(0);
    build();
    host::armFault({"UI_POINT_activate_selection", 5, 1, 1, "return"});
    json answers =
        json::array({{{"point", cancelled ? json("cancel") : json::array({4, 5, 6})}}, step(kEye, "cancel")});
    EXPECT_EQ(drive(ZR_RDWIZ_EYE_GROUP, answers), MT_CANCEL);
    tag_t eye = NULL_TAG;
    app->askEyeGroup()->askEyePoint(&eye);
    if (cancelled) {
      EXPECT_EQ(eye, NULL_TAG);
      continue;
    }
    double xyz[3] = {0, 0, 0};
    ASSERT_EQ(ES_ask_coordinates_of_point(eye, xyz), 0);
    EXPECT_EQ(std::vector<double>(xyz, xyz + 3), std::vector<double>({4, 5, 6}));
  }
}

// When the point selection cannot start again after a pick, the eye step
// reports the host's failure and asks in the point dialog as well: the
// picked point stays unless the dialog gives another, and nothing is
// raised.
TEST_F(RdSteps, ASelectionThatCannotStartAgainAfterAPickAsksInThePointDialog) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled);
    start(0);
    build();
    // The page's first activation works; the one after the pick fails.
    host::armFault({"UI_POINT_activate_selection", 5, 2, 1, "return"});
    json answers = json::array({{{"dialog", kEye}, {"pick", "eye"}, {"do", "next"}},
                                {{"point", cancelled ? json("cancel") : json::array({4, 5, 6})}},
                                {{"dialog", kEye}, {"next_available", true}, {"do", "cancel"}}});
    EXPECT_EQ(drive(ZR_RDWIZ_EYE_GROUP, answers), MT_CANCEL);
    const std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 5);
    EXPECT_EQ(testutil::events("point").size(), 1u);
    tag_t eye = NULL_TAG;
    app->askEyeGroup()->askEyePoint(&eye);
    if (cancelled) {
      EXPECT_EQ(eye, tagOf("eye"));
      continue;
    }
    double xyz[3] = {0, 0, 0};
    ASSERT_EQ(ES_ask_coordinates_of_point(eye, xyz), 0);
    EXPECT_EQ(std::vector<double>(xyz, xyz + 3), std::vector<double>({4, 5, 6}));
  }
}

// A plane of another part is refused; a face of another part is taken.
// Both are picked where the displayed assembly shows them.
TEST_F(RdSteps, TheTargetFilterRefusesAPlaneOfAnotherPart) {
  const tag_t assembly = testutil::showWorkPartIn("assembly", "RD");
  tag_t component = NULL_TAG;
  const tag_t otherPart = testutil::addComponentPart(assembly, "other", "OTHER", &component);
  host::Entity plane;
  plane.type = host::kTypePlane;
  plane.name = "far_plane";
  plane.data = {0, 0, 1};
  testutil::addOccurrence(assembly, component, host::addObject(otherPart, plane), "far_plane");
  host::Entity face;
  face.type = host::kTypeSolid;
  face.subtype = host::kSolidFace;
  face.name = "far_face";
  face.data = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const tag_t farFace = testutil::addOccurrence(assembly, component, host::addObject(otherPart, face), "far_face");
  build();
  app->askStep(ZR_RDWIZ_FACE_GROUP)->setStatus(false);
  EXPECT_EQ(drive(ZR_RDWIZ_FACE_GROUP, json::array({{{"dialog", kTarget}, {"select", {"far_plane", "far_face"}}},
                                                    step(kTarget, "cancel")})),
            MT_CANCEL);
  int count = 0;
  tag_t* targets = nullptr;
  app->askFaceGroup()->askFaceObjs(&count, &targets);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(targets[0], farFace);
  SM_free(targets);
}

TEST_F(RdSteps, TheNavigatorsEditShowsTheGroupsStepAndNeedsARunningWizard) {
  run(wholeRun());
  host::session().transcript.clear();
  EXPECT_EQ(runEdit("kz_zr_reflection_data1",
                    json::array({{{"dialog", kWelcome}, {"navigator", {{"node", "Data to Reflect"}, {"action", "Edit"}}}},
                                 step(kData, "back"), step(kTarget, "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({kWelcome, kData, kTarget}));
  build();
  for (int g = ZR_RDWIZ_EYE_GROUP; g < ZR_RDWIZ_GROUP_COUNT; ++g) EXPECT_EQ(app->getGroupAtIndex(g)->askNumMb3Actions(), 1);
  EXPECT_EQ(app->getGroupAtIndex(ZR_RDWIZ_WELCOME_GROUP)->askNumMb3Actions(), 0);
  host::session().transcript.clear();
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  ZR_RDWIZ_jump_to_step(ZR_RDWIZ_FACE_GROUP, 0);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(messages(), std::vector<testutil::Message>(
                            {{"Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}}}));
}

}  // namespace rdwiz_steps_test
