// What the feature dialogs commit, played as a user plays them: a value a
// dialog refuses with its message never reaches the feature (the block
// keeps its last accepted value, which OK then commits), an accepted change
// does; a dialog whose defaults ask for no output at all keeps OK
// unavailable from the moment it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_HoodVisibility.h"
#include "feature_dialogs/ZRUI_ReflectionData.h"
#include "feature_dialogs/ZRUI_VisionPlane.h"
#include "feature_dialogs/ZRUI_WindshieldDatum.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "tests/feature_dialogs/dialog_test_util.h"
#include "tests/transcript_util.h"

namespace dialog_commit_test {

using dialogtest::Json;

// A dialog, a block it checks, a value its check refuses and one it
// accepts, and the builder property the block commits to.
struct Row {
  const char* title;  // create mode; an edit's is "Edit " and this
  int (*launch)(int, tag_t);
  const char* builder;
  Json before;  // set first, so that the block is shown and can be typed in
  const char* block;
  double refused;
  double accepted;
  const char* property;
  int message;
};

const Row kRows[] = {
    {"Hood Visibility Line", ZR_HoodVisibility_launch, "Corvane::ZR::HoodVisibilityBuilder", Json::object(),
     "Pitch Angle", 0.0, 4.5, "pitchAngle", 3772001},
    {"Vision Planes", ZR_VisionPlane_launch, "Corvane::ZR::VisionPlaneBuilder", {{"Vision Angles", "Custom"}},
     "Front Plane", 90.0, 12.5, "frontPlane", 3771803},
    {"Vision Planes", ZR_VisionPlane_launch, "Corvane::ZR::VisionPlaneBuilder", Json::object(), "Base Size", 0.0,
     1200.0, "baseDim", 3771801},
    {"Windshield Datum Points", ZR_WindshieldDatum_launch, "Corvane::ZR::WindshieldDatumBuilder", Json::object(),
     "Ray Length", 0.0, 2500.0, "rayLength", 3771901},
    {"Windshield Datum Points", ZR_WindshieldDatum_launch, "Corvane::ZR::WindshieldDatumBuilder",
     {{"Vision Angles", "Custom"}}, "Top Angle", 90.0, 8.0, "topAngle", 3771902},
    {"Reflection Data", ZR_ReflectionData_launch, "Corvane::ZR::ReflectionDataBuilder",
     {{"Resolution", "Customized"}}, "Reflect Accuarcy", 0.0, 50.0, "reflectAccuracy", 3771502},
    {"Reflection Data", ZR_ReflectionData_launch, "Corvane::ZR::ReflectionDataBuilder", Json::object(),
     "Index of Refraction", 1.0, 1.6, "refractionIndex", 3771501},
};

class DialogCommit : public dialogtest::DialogTest {
 protected:
  // The part holds an eyellipse the eye dialogs take as their eye.
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "driver_eyellipse", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
  }
  // What a create sets besides the dialog's defaults: the eye dialogs,
  // whose eye feature is required, are given the eyellipse.
  static Json eye(const char* title) {
    const std::string t = title;
    if (t != "Vision Planes" && t != "Windshield Datum Points") return Json::object();
    return {{"Select Vision Points Feature", "driver_eyellipse"}};
  }
  // The feature the row's dialog commits at once, with its defaults.
  tag_t createDefault(const Row& r) {
    run(r.launch, 0, NULL_TAG, Json::array({{{"dialog", r.title}, {"set", eye(r.title)}, {"do", "ok"}}}));
    return dialogtest::builtFeature(r.builder);
  }
  // An edit of the feature with the answers, ended with OK.
  void edit(const Row& r, tag_t feature, Json answers) {
    answers.push_back({{"dialog", std::string("Edit ") + r.title}, {"do", "ok"}});
    run(r.launch, 1, feature, answers);
  }
  static Json set(const Row& r, const Json& values) {
    return {{"dialog", std::string("Edit ") + r.title}, {"set", values}};
  }
  static Json pressOk(const Row& r) { return {{"message", std::string("Edit ") + r.title}, {"press", "OK"}}; }
  static double committed(tag_t feature, const Row& r) { return std::stod(property(feature, r.property)); }
};

TEST_F(DialogCommit, ARefusedValueIsNeverCommittedAndAnAcceptedOneIs) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(r.title) + " " + r.block);
    SetUp();
    const tag_t feature = createDefault(r);
    ASSERT_NE(feature, NULL_TAG);
    const double stored = committed(feature, r);
    ASSERT_NE(stored, r.accepted);

    // The refused value, then OK: the message, and the feature keeps its value.
    edit(r, feature, Json::array({set(r, r.before), set(r, {{r.block, r.refused}}), pressOk(r)}));
    const std::vector<testutil::Message> messages = testutil::messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], testutil::Message(std::string("Edit ") + r.title, {messageText(r.message)}));
    EXPECT_EQ(shown(std::string("Edit ") + r.title)[r.block].get<double>(), stored) << "the block took it back";
    EXPECT_EQ(committed(feature, r), stored);

    // An accepted change, then the refused value, then OK: the change is
    // committed, the refused value is not.
    edit(r, feature, Json::array({set(r, r.before), set(r, {{r.block, r.accepted}}), set(r, {{r.block, r.refused}}),
                                  pressOk(r)}));
    EXPECT_EQ(shown(std::string("Edit ") + r.title)[r.block].get<double>(), r.accepted);
    EXPECT_EQ(committed(feature, r), r.accepted);
  }
}

// Customer defaults that ask for no output: OK is unavailable as the dialog
// opens, a script that presses it fails and nothing is committed; the sweep's
// user gives up; one output switched on lets OK commit.
TEST_F(DialogCommit, DefaultsWithoutAnyOutputKeepOkUnavailableFromTheStart) {
  struct Case {
    const char* title;
    int (*launch)(int, tag_t);
    const char* defaults;
    Json off;
    Json on;  // one output switched on by the user
  } cases[] = {
      {"Vision Planes", ZR_VisionPlane_launch, "ZR_VisionPlane_read_default_value",
       {{"upper_plane", false}, {"middle_plane", false}, {"lower_plane", false}},
       {{"Create Middle Plane(\"1 deg\")", true}}},
      {"Windshield Datum Points", ZR_WindshieldDatum_launch, "ZR_WindDatum_read_default_value",
       {{"show_points", false}, {"show_rays", false}},
       {{"Show Rays", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetUp();
    host::session().outputs[c.defaults] = c.off;
    host::user().addAll(Json::array({{{"dialog", c.title}, {"do", "ok"}}}));
    try {
      c.launch(0, NULL_TAG);
      ADD_FAILURE() << "OK pressed while unavailable";
    } catch (const host::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("OK is not available"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(features().empty());

    SetUp();
    host::session().outputs[c.defaults] = c.off;
    host::user().sweep = true;
    EXPECT_EQ(run(c.launch, 0, NULL_TAG, Json::array({{{"dialog", c.title}, {"do", "ok"}}})), 2);
    host::user().sweep = false;
    EXPECT_TRUE(features().empty());
    const auto events = testutil::events("dialog");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("ok_available", true), false);
    EXPECT_EQ(events[0]["answer"].value("gave_up", false), true);

    SetUp();
    host::session().outputs[c.defaults] = c.off;
    Json on = c.on;
    on.update(eye(c.title));
    EXPECT_EQ(run(c.launch, 0, NULL_TAG, Json::array({{{"dialog", c.title}, {"set", on}, {"do", "ok"}}})), 1);
    EXPECT_EQ(features().size(), 1u);
  }
}

}  // namespace dialog_commit_test
