// The steering wheel's model type step: the two toggles act as one choice,
// Next goes to the first step of the chosen model, and leaving with the
// other model than the step was entered with discards every part of the
// wheel and marks the parts' steps undone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_sw_type_step_test {

using namespace ipvtest;
using namespace Corvane;

const char* const kCurves = "ipv_sw_curve_lc.bmp";
const char* const kSolids = "ipv_sw_solid_lc.bmp";

TEST_F(IpvWizard, LeavingWithTheOtherModelTypeDiscardsTheWheelsPartsAndOnlyThen) {
  struct Case {
    const char* what;
    int entry;      // the model type the step is entered with
    json clicks;    // the toggles the user sets, in order
    int chosen;     // the model type it leaves with
    bool curvesOn;  // the curves toggle as the dialog closed
  };
  const Case cases[] = {
      {"curves to solids", 0, json::array({json::object({{kSolids, true}})}), 1, false},
      {"solids to curves", 1, json::array({json::object({{kCurves, true}})}), 0, true},
      {"there and back", 0, json::array({json::object({{kSolids, true}}), json::object({{kCurves, true}})}), 0, true},
      // Switching the chosen toggle off leaves it on.
      {"curves off", 0, json::array({json::object({{kCurves, false}})}), 0, true},
      {"solids kept", 1, json::array(), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    build();
    markAllDone();
    defineWheel();
    app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP)->setStatus(false);
    app->askSWGroup()->setModelType(c.entry);
    json answers = json::array();
    for (const json& click : c.clicks) answers.push_back({{"dialog", "Steering Wheel Type Step"}, {"set", click}});
    answers.push_back(step("Steering Wheel Type Step"));
    answers.push_back(step(c.chosen == 0 ? "Steering Wheel Outer Rim Step" : "Steering Wheel Solid Rim Step", "cancel"));
    drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP, answers);

    const json items = lastItems("Steering Wheel Type Step");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[2]["value"], c.curvesOn);
    EXPECT_EQ(items[4]["value"], !c.curvesOn);
    int modelType = -1;
    app->askSWGroup()->askModelType(&modelType);
    EXPECT_EQ(modelType, c.chosen);
    auto* typeStep = app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP);
    EXPECT_TRUE(typeStep->askStatus());
    EXPECT_TRUE(typeStep->askResult());
    const bool discarded = c.chosen != c.entry;
    for (int index = 1; index <= 8; ++index) {
      SCOPED_TRACE(index);
      EXPECT_EQ(stored(static_cast<SW_GraphicType_t>(index - 1)).empty(), discarded);
      EXPECT_EQ(app->askStep(ZR_IPVWIZ_SW_GROUP, index)->askStatus(), !discarded);
      EXPECT_EQ(app->askStep(ZR_IPVWIZ_SW_GROUP, index)->askResult(), !discarded);
    }
  }
}

TEST_F(IpvWizard, TheTypeStepShowsItsTwoPicturesWithTheirTextsAndAsksForTheType) {
  build();
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP, json::array({step("Steering Wheel Type Step", "cancel")}));
  const json items = lastItems("Steering Wheel Type Step");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]["text"], "This step allows you to define the steering wheel model type.");
  EXPECT_EQ(items[2]["picture"], kCurves);
  EXPECT_EQ(items[3]["text"], "Define Steering Wheel using Curves");
  EXPECT_EQ(items[4]["picture"], kSolids);
  EXPECT_EQ(items[5]["text"], "Define Steering Wheel using Solids");
  EXPECT_EQ(testutil::events("prompt").back()["prompt"], "Choose steering wheel model type");
}

}  // namespace ipvwiz_sw_type_step_test
