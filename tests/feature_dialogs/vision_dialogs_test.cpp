// The vision planes and windshield datum points dialogs driven as a user
// drives them: typed values at and beyond their bounds with the host
// message each shows (a refused value taken back), the eye blocks by eye type, the custom angles by
// vision type, the windshield toggles' greying, the step status with no
// output asked for, the eyellipse filter of the eye blocks, and an edit of
// standard angles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_VisionPlane.h"
#include "feature_dialogs/ZRUI_WindshieldDatum.h"
#include "host/builders.h"
#include "host/internal/blockui.h"
#include "host/internal/rules.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "tests/feature_dialogs/dialog_test_util.h"

namespace vision_dialogs_test {

using dialogtest::Json;

// One of the two dialogs.
struct Dialog {
  const char* title;
  int (*launch)(int, tag_t);
};
const Dialog kVision = {"Vision Planes", ZR_VisionPlane_launch};
const Dialog kDatum = {"Windshield Datum Points", ZR_WindshieldDatum_launch};

class VisionDialogs : public dialogtest::DialogTest {
 protected:
  // A create that sets `set` (with the answers `more` taken while it is
  // set), shows the dialog once more and cancels.
  void createAndLook(const Dialog& d, const Json& set, const Json& more = Json::array()) {
    Json answers = Json::array({{{"dialog", d.title}, {"set", set}}});
    for (const Json& a : more) answers.push_back(a);
    answers.push_back({{"dialog", d.title}, {"do", "cancel"}});
    EXPECT_EQ(run(d.launch, 0, NULL_TAG, answers), 2);
  }
  // An eyellipse instance of that name; its feature's name.
  std::string eyellipse(const std::string& name, const char* ruleClass = "%kz_zr_eyellipse") {
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name.c_str(), ruleClass, 0, nullptr, nullptr), 0);
    tag_t feature = NULL_TAG;
    char* featureName = nullptr;
    EXPECT_EQ(ZR_ask_feature_tag_and_name(name.c_str(), &feature, &featureName), 0);
    std::string out = featureName ? featureName : "";
    SM_free(featureName);
    return out;
  }
};

// A value outside its range shows its message and is refused: the block
// takes back the value it had.
TEST_F(VisionDialogs, ATypedValueOutsideItsRangeShowsItsMessageAndIsRefused) {
  struct Case {
    const Dialog* dialog;
    const char* block;
    double value;
    int message;  // 0: accepted silently
  } cases[] = {
      {&kVision, "Base Size", 0.0, 3771801},
      {&kVision, "Base Size", 1e-10, 0},
      {&kVision, "Front Size", 1e-10 - 1e-11, 3771802},
      {&kVision, "Front Size", 1e-10, 0},
      {&kVision, "Front Plane", 90.0, 3771803},
      {&kVision, "Front Plane", 89.9999999999, 0},
      {&kVision, "Driver Side Plane", 89.9999999999 + 1e-10, 3771804},
      {&kVision, "Passenger Side Plane", 0.0, 3771805},
      {&kVision, "Passenger Side Plane", 1e-10, 0},
      {&kVision, "Middle Plane", 90.0, 3771806},
      {&kDatum, "Ray Length", 0.0, 3771901},
      {&kDatum, "Ray Length", 1e-10, 0},
      {&kDatum, "Top Angle", 90.0, 3771902},
      {&kDatum, "Top Angle", 89.9999999999, 0},
      {&kDatum, "Bottom Angle", 1e-10 - 1e-11, 3771903},
      {&kDatum, "Bottom Angle", 1e-10, 0},
      {&kDatum, "Horizontal Angle", 89.9999999999 + 1e-10, 3771904},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog->title) + " " + c.block + " " + std::to_string(c.value));
    SetUp();
    Json more = Json::array({{{"dialog", c.dialog->title}, {"set", {{c.block, c.value}}}}});
    if (c.message) more.push_back({{"message", c.dialog->title}, {"press", "OK"}});
    createAndLook(*c.dialog, {{"Vision Angles", "Custom"}}, more);
    const double before = shown(c.dialog->title, 1)[c.block].get<double>();
    const std::vector<testutil::Message> messages = testutil::messages();
    if (c.message) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], testutil::Message(c.dialog->title, {messageText(c.message)}));
    } else {
      EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(shown(c.dialog->title)[c.block].get<double>(), c.message ? before : c.value);
  }
}

TEST_F(VisionDialogs, TheEyeTypeShowsItsOneEyeBlockAndTheVisionTypeTheCustomAngles) {
  struct Case {
    const char* eyeType;
    const char* shownBlock;
  } cases[] = {{"Eye Feature", "Select Vision Points Feature"},
               {"V1 Point", "Specify Point V1"},
               {"V2 Point", "Specify Point V2"}};
  for (const Dialog* d : {&kVision, &kDatum})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(d->title) + " " + c.eyeType);
      SetUp();
      createAndLook(*d, {{"Eye Definition Type", c.eyeType}});
      const Json shown = this->shown(d->title);
      for (const char* block : {"Select Vision Points Feature", "Specify Point V1", "Specify Point V2"})
        EXPECT_EQ(shown.contains(block), std::string(block) == c.shownBlock) << block;
    }
  for (const Dialog* d : {&kVision, &kDatum})
    for (const char* type : {"Standard", "Custom"}) {
      SCOPED_TRACE(std::string(d->title) + " " + type);
      SetUp();
      createAndLook(*d, {{"Vision Angles", "Custom"}},
                    Json::array({{{"dialog", d->title}, {"set", {{"Vision Angles", type}}}}}));
      const char* angle = d == &kVision ? "Front Plane" : "Top Angle";
      EXPECT_EQ(this->shown(d->title).contains(angle), std::string(type) == "Custom");
    }
}

TEST_F(VisionDialogs, WithNoOutputAskedForTheStepStatusSaysInputIsRequired) {
  struct Case {
    const Dialog* dialog;
    Json set;
    int status;
  } cases[] = {
      {&kVision, {{"Create Upper Plane", false}, {"Create Lower Plane", false}}, 1},
      {&kVision, {{"Create Upper Plane", false}, {"Create Middle Plane(\"1 deg\")", false}, {"Create Lower Plane", false}}, 0},
      {&kDatum, {{"Show Points", false}}, 1},
      {&kDatum, {{"Show Rays", false}}, 1},
      {&kDatum, {{"Show Points", false}, {"Show Rays", false}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog->title) + " " + c.set.dump());
    SetUp();
    createAndLook(*c.dialog, c.set);
    EXPECT_EQ(stepStatus(c.dialog->title), c.status);
  }
}

// OK and Apply wait for the output the dialog asks for: a script that
// presses them while the step status is 0 fails and commits nothing; the
// sweep's user gives up instead; once an output is on again, OK commits.
TEST_F(VisionDialogs, OkAndApplyAreUnavailableWhileNoOutputIsAskedFor) {
  struct Case {
    const Dialog* dialog;
    Json none;   // every output off
    Json again;  // one output back on
  } cases[] = {
      {&kVision,
       {{"Create Upper Plane", false}, {"Create Middle Plane(\"1 deg\")", false}, {"Create Lower Plane", false}},
       {{"Create Lower Plane", true}}},
      {&kDatum, {{"Show Points", false}, {"Show Rays", false}}, {{"Show Rays", true}}},
  };
  for (const Case& c : cases) {
    for (const char* action : {"ok", "apply"}) {
      SCOPED_TRACE(std::string(c.dialog->title) + " " + action);
      SetUp();
      const host::Model before = host::session().model;
      host::user().addAll(Json::array({{{"dialog", c.dialog->title}, {"set", c.none}, {"do", action}}}));
      try {
        c.dialog->launch(0, NULL_TAG);
        ADD_FAILURE() << "pressed while unavailable";
      } catch (const host::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string(action == std::string("ok") ? "OK" : "Apply") +
                                             " is not available"),
                  std::string::npos)
            << e.what();
      }
      EXPECT_TRUE(features().empty());
      EXPECT_TRUE(host::session().model == before) << "the default coordinate system goes too";

      // The sweep's user, whose road left OK unavailable, gives up.
      SetUp();
      host::user().sweep = true;
      EXPECT_EQ(run(c.dialog->launch, 0, NULL_TAG,
                    Json::array({{{"dialog", c.dialog->title}, {"set", c.none}, {"do", action}}})),
                2);
      host::user().sweep = false;
      EXPECT_TRUE(features().empty());
      const auto events = testutil::events("dialog");
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back()["answer"].value("gave_up", false), true);
    }
    // An output on again (and the eye feature the dialog requires given):
    // the dialog asks for nothing more, and OK commits.
    SCOPED_TRACE(c.dialog->title);
    SetUp();
    Json again = c.again;
    again["Select Vision Points Feature"] = eyellipse("driver_eyellipse");
    EXPECT_EQ(run(c.dialog->launch, 0, NULL_TAG,
                  Json::array({{{"dialog", c.dialog->title}, {"set", c.none}},
                               {{"dialog", c.dialog->title}, {"set", again}, {"do", "ok"}}})),
              1);
    EXPECT_EQ(features().size(), 1u);
    const auto events = testutil::events("dialog");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].value("ok_available", true), false) << "shown with OK unavailable";
  }
}

TEST_F(VisionDialogs, TheWindshieldTogglesGreyTheFaceAndTheRayLength) {
  struct Case {
    bool points, rays;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + std::to_string(c.rays));
    SetUp();
    createAndLook(kDatum, {{"Show Points", c.points}, {"Show Rays", c.rays}});
    const Json shown = this->shown(kDatum.title);
    EXPECT_EQ(shown.contains("Select Face for Windshield:sensitive"), !c.points);
    EXPECT_EQ(shown.contains("Ray Length:sensitive"), !c.rays);
  }
}

TEST_F(VisionDialogs, TheEyeFeatureBlockTakesOnlyValidEyellipsesAndThePointBlocksNoFeature) {
  struct Case {
    const char* id;
    const char* eyeType;
    const char* block;
    const char* instance;  // the eyellipse instance whose feature is picked
    bool taken;
  } cases[] = {
      {"an eyellipse", "Eye Feature", "Select Vision Points Feature", "driver_eyellipse", true},
      {"a name without eyellipse", "Eye Feature", "Select Vision Points Feature", "DRIVER_EYE", false},
      {"a name longer than 143 characters", "Eye Feature", "Select Vision Points Feature", nullptr, true},
      {"a feature in the V1 block", "V1 Point", "Specify Point V1", "driver_eyellipse", false},
  };
  // "eyellipse" only after the 143rd character of the instance name.
  const std::string longName = std::string(150, 'x') + "_eyellipse";
  for (const Dialog* d : {&kVision, &kDatum})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(d->title) + " " + c.id);
      SetUp();
      const std::string feature = eyellipse(c.instance ? c.instance : longName);
      const Json set = {{"Eye Definition Type", c.eyeType}, {c.block, feature}};
      if (c.taken) {
        createAndLook(*d, set);
        EXPECT_EQ(shown(d->title)[c.block], Json::array({feature}));
        continue;
      }
      host::user().addAll(Json::array({{{"dialog", d->title}, {"set", set}}}));
      try {
        d->launch(0, NULL_TAG);
        ADD_FAILURE() << "the pick was taken";
      } catch (const host::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("does not take \"" + feature + "\""), std::string::npos) << e.what();
      }
    }
}

TEST_F(VisionDialogs, AnEditOfStandardAnglesShowsTheDefaultAnglesAndRayLength) {
  // Features made with the builders' own values: standard angles of 0
  // degrees, the rays off with no length.
  tag_t tag = NULL_TAG;
  ASSERT_EQ(JA_FEATURE_create_vision_plane_builder(part, NULL_TAG, &tag), 0);
  auto* builder = static_cast<Corvane::JA_FEATURE_BUILDER*>(TAG_ask_pointer_of_tag(tag));
  builder->askProperty("upperPlane")->numbers = {1};
  ASSERT_EQ(host::commitFeatureBuilder(builder), 0);
  const tag_t planes = builder->askFeature();
  OM_delete_object(builder);
  ASSERT_EQ(JA_FEATURE_create_windshield_datum_builder(part, NULL_TAG, &tag), 0);
  builder = static_cast<Corvane::JA_FEATURE_BUILDER*>(TAG_ask_pointer_of_tag(tag));
  builder->askProperty("showPoints")->numbers = {1};
  // The eye feature the dialog requires for OK.
  eyellipse("driver_eyellipse");
  builder->askProperty("eyeFeature")->objects = {host::findRule(part, "driver_eyellipse")->feature};
  ASSERT_EQ(host::commitFeatureBuilder(builder), 0);
  const tag_t datum = builder->askFeature();
  OM_delete_object(builder);

  int status[3] = {0, 0, 0};
  host::user().addAll(Json::array({{{"dialog", "Edit Vision Planes"}, {"set", {{"Vision Angles", "Custom"}}}},
                                   {{"dialog", "Edit Vision Planes"}, {"do", "cancel"}}}));
  EXPECT_EQ(ZR_VisionPlane_edit_ui(planes, nullptr, status), 2);
  Json shown = this->shown("Edit Vision Planes");
  EXPECT_EQ(shown["Front Plane"], 10.0);
  EXPECT_EQ(shown["Driver Side Plane"], 45.0);
  EXPECT_EQ(shown["Passenger Side Plane"], 45.0);
  EXPECT_EQ(shown["Middle Plane"], 1.0);
  EXPECT_FALSE(shown.contains("Associative")) << "an edit keeps the feature associative, the toggle hidden";

  host::user().addAll(Json::array({{{"dialog", "Edit Windshield Datum Points"}, {"set", {{"Vision Angles", "Custom"}}}},
                                   {{"dialog", "Edit Windshield Datum Points"}, {"do", "ok"}}}));
  EXPECT_EQ(ZR_WindshieldDatum_edit_ui(datum, nullptr, status), 1);
  shown = this->shown("Edit Windshield Datum Points");
  EXPECT_EQ(shown["Top Angle"], 7.0);
  EXPECT_EQ(shown["Bottom Angle"], 5.0);
  EXPECT_EQ(shown["Horizontal Angle"], 17.0);
  EXPECT_EQ(shown["Ray Length"], 2000.0);
  EXPECT_EQ(shown["Ray Length:sensitive"], false);
  EXPECT_EQ(property(datum, "rayLength"), "2000");
  EXPECT_EQ(property(datum, "assoToggle"), "true");
}

}  // namespace vision_dialogs_test
