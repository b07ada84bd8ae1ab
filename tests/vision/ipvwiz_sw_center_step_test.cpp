// The steering wheel's centre point step: a point picked in the dialog
// replaces any earlier one, the point dialog asks when the dialog cannot
// take picks or cannot take another after a pick (a cancel there keeps
// the point), and a wheel without a
// centre fails its check with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/point.h"
#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_sw_center_step_test {

using namespace ipvtest;
using namespace Corvane;

const char* const kLabel = "Steering Wheel Center Point Step";

class IpvCenter : public IpvWizard {
 protected:
  ZR_IPVWIZ_sw_ctpt_step* centerStep() {
    return static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP));
  }
  std::vector<double> pointData() {
    double xyz[3];
    centerStep()->askPointData(xyz);
    return {xyz[0], xyz[1], xyz[2]};
  }
  static std::vector<double> coordinates(tag_t point) {
    double xyz[3] = {0, 0, 0};
    EXPECT_EQ(HK_POINT_ask_coordinates(point, xyz), 0);
    return {xyz[0], xyz[1], xyz[2]};
  }
};

TEST_F(IpvCenter, APickedCentreReplacesTheEarlierOne) {
  host::Entity other;
  other.type = host::kTypePoint;
  other.name = "other_center";
  other.pos[0] = 4.0;
  other.pos[1] = 5.0;
  other.pos[2] = 6.0;
  const tag_t otherTag = host::addObject(host::workPart().tag, other);
  build();
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP,
        json::array({{{"dialog", kLabel}, {"next_available", false}, {"pick", {1.0, 2.0, 3.0}}},
                     {{"dialog", kLabel}, {"next_available", true}, {"do", "cancel"}}}));
  // A position picked in the open makes a point there.
  std::vector<tag_t> center = stored(SW_CENTER_POINT);
  ASSERT_EQ(center.size(), 1u);
  EXPECT_EQ(coordinates(center[0]), std::vector<double>({1.0, 2.0, 3.0}));
  EXPECT_EQ(pointData(), std::vector<double>({1.0, 2.0, 3.0}));
  EXPECT_EQ(testutil::events("create_point").size(), 1u);
  // An existing point picked next replaces it.
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP,
        json::array({{{"dialog", kLabel}, {"next_available", true}, {"pick", "other_center"}, {"do", "next"}},
                     step("Steering Wheel Hub Curve Step", "cancel")}));
  center = stored(SW_CENTER_POINT);
  EXPECT_EQ(center, std::vector<tag_t>({otherTag}));
  EXPECT_EQ(pointData(), std::vector<double>({4.0, 5.0, 6.0}));
  EXPECT_TRUE(centerStep()->askStatus());
  EXPECT_TRUE(centerStep()->askResult());
}

TEST_F(IpvCenter, ADialogThatCannotTakePicksAsksThroughThePointDialog) {
  struct Case {
    const char* what;
    json answer;  // the point dialog's answer
    bool taken;
  };
  const Case cases[] = {{"accepted", {{"point", {7.0, 8.0, 9.0}}}, true}, {"cancelled", {{"point", "cancel"}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    build();
    defineWheel();
    const tag_t before = stored(SW_CENTER_POINT)[0];
    host::armFault({"UI_POINT_activate_selection", 1});
    // The dialog ends at once; the point dialog asks; the step shows again.
    drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP,
          json::array({c.answer, step(kLabel, "cancel")}));
    const std::vector<tag_t> center = stored(SW_CENTER_POINT);
    ASSERT_EQ(center.size(), 1u);
    EXPECT_EQ(center[0] != before, c.taken);
    const std::vector<double> expected =
        c.taken ? std::vector<double>({7.0, 8.0, 9.0})
                : std::vector<double>({kWheelCenter[0], kWheelCenter[1], kWheelCenter[2]});
    EXPECT_EQ(pointData(), expected);
    EXPECT_EQ(coordinates(center[0]), expected);
    std::vector<std::string> prompts;
    for (const json& e : testutil::events("point")) prompts.push_back(e["point"]);
    EXPECT_EQ(prompts, std::vector<std::string>({"Steering Wheel Center"}));
  }
}

// Once a centre is picked, a selection that cannot be armed again ends
// the dialog as one that cannot take picks: the point dialog asks, its
// point replaces the picked one, its cancel keeps it, and the step shows
// again. Nothing is reported as a failure.
TEST_F(IpvCenter, ASelectionThatCannotBeArmedAgainAfterAPickAsksThroughThePointDialog) {
  struct Case {
    const char* what;
    json answer;  // the point dialog's answer
    bool replaced;
  };
  const Case cases[] = {{"accepted", {{"point", {7.0, 8.0, 9.0}}}, true},
                        {"cancelled", {{"point", "cancel"}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    build();
    host::armFault({"UI_POINT_activate_selection", 78, 2, 1, "return"});
    drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP,
          json::array({{{"dialog", kLabel}, {"pick", "wheel_center"}}, c.answer,
                       {{"dialog", kLabel}, {"next_available", true}, {"do", "cancel"}}}));
    const std::vector<tag_t> center = stored(SW_CENTER_POINT);
    ASSERT_EQ(center.size(), 1u);
    EXPECT_EQ(center[0] != tagOf("wheel_center"), c.replaced);
    const std::vector<double> expected =
        c.replaced ? std::vector<double>({7.0, 8.0, 9.0})
                   : std::vector<double>({kWheelCenter[0], kWheelCenter[1], kWheelCenter[2]});
    EXPECT_EQ(pointData(), expected);
    EXPECT_TRUE(centerStep()->askStatus());
    std::vector<std::string> prompts;
    for (const json& e : testutil::events("point")) prompts.push_back(e["point"]);
    EXPECT_EQ(prompts, std::vector<std::string>({"Steering Wheel Center"}));
    EXPECT_TRUE(testutil::events("exception").empty());
  }
}

TEST_F(IpvCenter, AStoredCentreIsShownAndMakesTheStepDoneWithoutACentreItFails) {
  build();
  defineWheel();
  centerStep()->setStatus(true);
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP, json::array({step(kLabel, "cancel")}));
  EXPECT_TRUE(centerStep()->askResult());
  std::vector<std::string> labels;
  for (const json& e : testutil::events("text")) labels.push_back(e["text"]);
  EXPECT_EQ(labels, std::vector<std::string>({"Steering Wheel Center"}));

  store(SW_CENTER_POINT, {});
  host::session().transcript.clear();
  host::user().add({{"message", "No selection"}, {"press", "OK"}});
  EXPECT_FALSE(centerStep()->check_input());
  EXPECT_FALSE(centerStep()->askResult());
  EXPECT_EQ(testutil::messages(),
            std::vector<testutil::Message>({{"No selection", {"The center point of steering wheel is not defined."}}}));
}

}  // namespace ipvwiz_sw_center_step_test
