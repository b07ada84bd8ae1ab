// The steering-wheel steps that take solid bodies: what they store, that
// an empty step offers no Next and its check says which part is missing,
// and that a body serves one part of the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_sw_solid_steps_test {

using namespace ipvtest;
using namespace Corvane;

struct Part {
  int step;
  const char* label;
  const char* prompt;
  const char* missing;
};
const Part kParts[] = {
    {7, "Steering Wheel Solid Rim Step", "Select a solid that defines the steering wheel rim", "No solid rim is selected"},
    {8, "Steering Wheel Solid Hub Step", "Select solids that define the steering wheel hub", "No solid hub is selected"},
};

TEST_F(IpvWizard, TheSolidStepsStoreTheBodiesPickedAndTheirChecksNameWhatIsMissing) {
  for (const Part& p : kParts) {
    SCOPED_TRACE(p.label);
    start(0);
    build();
    app->askSWGroup()->setModelType(ZR_IPVWIZ_SW_SOLIDS);
    const SW_GraphicType_t type = static_cast<SW_GraphicType_t>(p.step - 1);
    // Nothing stored: no Next, and the check says so.
    drive(ZR_IPVWIZ_SW_GROUP, p.step, json::array({{{"dialog", p.label}, {"next_available", false}, {"do", "cancel"}}}));
    EXPECT_EQ(testutil::events("prompt").back()["prompt"], p.prompt);
    host::session().transcript.clear();
    host::user().add({{"message", "No selection"}, {"press", "OK"}});
    bool passed = true;
    if (p.step == 7) {
      passed = static_cast<ZR_IPVWIZ_sw_solid_rim_step*>(app->askStep(3, 7))->check_input();
    } else {
      passed = static_cast<ZR_IPVWIZ_sw_solid_hub_step*>(app->askStep(3, 8))->check_input();
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(testutil::messages(), std::vector<testutil::Message>({{"No selection", {p.missing}}}));
    host::session().transcript.clear();

    // Two bodies picked, one taken out again: the other is the part's.
    drive(ZR_IPVWIZ_SW_GROUP, p.step,
          json::array({{{"dialog", p.label}, {"select", {"hub_body_1", "hub_body_2"}}},
                       {{"dialog", p.label}, {"deselect", {"hub_body_1"}}, {"do", "next"}},
                       step(p.step == 7 ? "Steering Wheel Solid Hub Step" : "Analysis Type Step", "cancel")}));
    EXPECT_EQ(stored(type), tagsOf({"hub_body_2"}));
    EXPECT_TRUE(app->askStep(ZR_IPVWIZ_SW_GROUP, p.step)->askResult());
    EXPECT_TRUE(testutil::messages().empty());
  }
}

TEST_F(IpvWizard, ABodyOfTheRimCannotBeTakenForTheHub) {
  build();
  app->askSWGroup()->setModelType(ZR_IPVWIZ_SW_SOLIDS);
  store(SW_SOLID_RIM, {tagOf("rim_body")});
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SOLID_HUB_STEP,
        json::array({{{"dialog", kParts[1].label}, {"select", {"rim_body", "hub_body_1"}}, {"do", "cancel"}}}));
  std::vector<bool> accepted;
  for (const json& e : testutil::events("select")) accepted.push_back(e["accepted"]);
  EXPECT_EQ(accepted, std::vector<bool>({false, true}));
  EXPECT_EQ(stored(SW_SOLID_HUB), tagsOf({"hub_body_1"}));
  EXPECT_EQ(stored(SW_SOLID_RIM), tagsOf({"rim_body"}));
}

// A user who defines the wheel by solids goes from the type step through
// the two solid steps to the analysis, back to the solid hub, and finishes.
TEST_F(IpvWizard, ASolidWheelIsWalkedThroughItsTwoStepsAndFinishes) {
  eyellipse("eye_a");
  run(concat({toPanel(), panelStep(),
              step("Steering Wheel Type Step", "next", {{"ipv_sw_solid_lc.bmp", true}}),
              picks(kParts[0].label, {"rim_body"}), picks(kParts[1].label, {"hub_body_1", "hub_body_2"}),
              step("Analysis Type Step", "back"), step(kParts[1].label), step("Analysis Type Step"),
              step("Display Step", "finish")}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Eyellipse Step", "Instrument Panel Step",
                                                    "Steering Wheel Type Step", kParts[0].label, kParts[1].label,
                                                    "Analysis Type Step", kParts[1].label, "Analysis Type Step",
                                                    "Display Step"}));
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_TRUE(hasMark("Instrument Panel Visibility"));
}

}  // namespace ipvwiz_sw_solid_steps_test
