// The hood visibility line dialog driven through its entries: its pitch
// angle check at and beyond its bounds (a refused angle never committed), its defaults, and the Associative
// toggle an edit hides and forces on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_HoodVisibility.h"
#include "host/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "host/rules.h"
#include "tests/feature_dialogs/dialog_test_util.h"
#include "tests/transcript_util.h"

namespace hood_visibility_test {

using Json = nlohmann::ordered_json;

class HoodVisibilityTest : public dialogtest::DialogTest {
 protected:
  HoodVisibilityTest() : DialogTest("hood") {}
  void SetUp() override {
    DialogTest::SetUp();
    dialogtest::addPoint(part, "EYE", 2500, 1200);
    dialogtest::addFace(part, "HOOD", {200, -700, 850, 1300, -700, 950, 1300, 700, 950, 200, 700, 850});
  }
  void create(const Json& answers) { runMain(ZR_HoodVisibility_ui_main, answers); }
  static tag_t feature() { return dialogtest::builtFeature("Corvane::ZR::HoodVisibilityBuilder"); }
  static std::string property(const char* name) { return DialogTest::property(feature(), name); }
  static std::vector<std::string> shownNames(const char* title) {
    std::vector<std::string> names;
    for (const auto& d : testutil::events("dialog"))
      if (d["dialog"] == title && d.contains("items")) {
        names.clear();
        for (const auto& item : d["items"]) names.push_back(item["name"]);
      }
    return names;
  }
};

// A pitch angle beyond its bounds is refused as it is typed: the message,
// and the block keeps the value it had, which OK commits.
TEST_F(HoodVisibilityTest, ThePitchAngleIsAcceptedWithinItsBoundsAndRefusedBeyondThemWith3772001) {
  struct Case {
    double angle;
    bool accepted;
  };
  const Case cases[] = {
      {1e-10, true}, {0.0, false}, {89.9999999999, true}, {89.9999999999 + 1e-10, false}, {45, true}, {-5, false},
  };
  char text[133];
  ASSERT_EQ(ERROR_decode(tessun::kHoodPitchAngleMessage, text), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    SetUp();
    Json answers = Json::array({{{"dialog", "Hood Visibility Line"}, {"set", {{"Pitch Angle", c.angle}}}}});
    if (!c.accepted) answers.push_back({{"message", "Hood Visibility Line"}, {"press", "OK"}});
    // A refused angle leaves the block with the default it held.
    const double kept = c.accepted ? c.angle : 3.0;
    answers.push_back({{"dialog", "Hood Visibility Line"}, {"expect", {{"Pitch Angle", kept}}}, {"do", "ok"}});
    create(answers);
    auto messages = testutil::events("message");
    ASSERT_EQ(messages.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(messages[0]["lines"], Json::array({text}));
    }
    EXPECT_DOUBLE_EQ(std::stod(property("pitchAngle")), kept) << "a refused angle is never committed";
  }
}

TEST_F(HoodVisibilityTest, ACreateTakesItsDefaultsAndShowsTheAssociativeToggleOn) {
  create(Json::array({{{"dialog", "Hood Visibility Line"},
                       {"expect", {{"Pitch Angle", 3}, {"Associative", true}}},
                       {"set", {{"Specify Eye Point", "EYE"}, {"Hood", Json::array({"HOOD"})}}},
                       {"do", "ok"}}}));
  EXPECT_EQ(host::findObject(feature())->name, "HOOD_VISIBILITY_LINE(1)");
  EXPECT_EQ(property("eyePoint"), "{point(2500,0,1200),EYE}") << "associative: the point picked, with its object";
  EXPECT_EQ(property("selectFace"), "{HOOD}");
  EXPECT_EQ(property("pitchAngle"), "3");
  EXPECT_EQ(property("assoToggle"), "true");

  // The host's default reader decides the pitch angle.
  SetUp();
  host::session().outputs = {{"ZR_HoodVisi_read_default_value", {{"pitch_angle", 6.5}}}};
  create(Json::array({{{"dialog", "Hood Visibility Line"}, {"do", "ok"}}}));
  EXPECT_EQ(property("pitchAngle"), "6.5");
}

TEST_F(HoodVisibilityTest, AnEditHidesTheAssociativeToggleAndForcesItOn) {
  create(Json::array({{{"dialog", "Hood Visibility Line"},
                       {"set", {{"Pitch Angle", 5}, {"Associative", false}}},
                       {"do", "ok"}}}));
  ASSERT_EQ(property("assoToggle"), "false");
  EXPECT_EQ(shownNames("Hood Visibility Line"),
            (std::vector<std::string>{"Eye Point", "Specify Eye Point", "Hood", "Hood", "Settings", "Pitch Angle",
                                      "Associative"}));
  host::user().addAll(Json::array({{{"dialog", "Edit Hood Visibility Line"},
                                    {"expect", {{"Pitch Angle", 5}}},
                                    {"set", {{"Pitch Angle", 8}}},
                                    {"do", "ok"}}}));
  int status[3] = {0, 0, 0};
  EXPECT_EQ(ZR_HoodVisibility_edit_ui(feature(), nullptr, status), 1);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], 1);
  EXPECT_EQ(shownNames("Edit Hood Visibility Line"),
            (std::vector<std::string>{"Eye Point", "Specify Eye Point", "Hood", "Hood", "Settings", "Pitch Angle"}));
  EXPECT_EQ(property("assoToggle"), "true");
  EXPECT_EQ(property("pitchAngle"), "8");
}

// The committed feature keeps the eye point picked, with its object, while
// it is associative; an edit hands the object back and shows where the
// point is now. A feature that is not associative keeps the coordinates.
TEST_F(HoodVisibilityTest, TheAssociativeFeatureKeepsThePickedEyePointAndAnEditFollowsIt) {
  struct Case {
    bool associative;
    const char* committed;
    Json shownInEdit;  // where the eye point shows after the point moved
    Json picked;       // the object the edit's eye point block holds
  } cases[] = {
      {true, "{point(2500,0,1200),EYE}", {2600.0, 0.0, 1250.0}, "EYE"},
      {false, "point(2500,0,1200)", {2500.0, 0.0, 1200.0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.associative);
    SetUp();
    create(Json::array({{{"dialog", "Hood Visibility Line"},
                         {"set", {{"Specify Eye Point", "EYE"}, {"Hood", Json::array({"HOOD"})},
                                  {"Associative", c.associative}}},
                         {"do", "ok"}}}));
    EXPECT_EQ(property("eyePoint"), c.committed);
    // The point moves; the edit shows the feature's eye point.
    for (auto& [tag, o] : host::session().model.parts.at(part).objects)
      if (o.name == "EYE") {
        o.pos[0] = 2600;
        o.pos[2] = 1250;
      }
    host::user().addAll(Json::array({{{"dialog", "Edit Hood Visibility Line"}, {"do", "ok"}}}));
    int status[3] = {0, 0, 0};
    EXPECT_EQ(ZR_HoodVisibility_edit_ui(feature(), nullptr, status), 1);
    Json eye;
    for (const auto& d : testutil::events("dialog"))
      if (d["dialog"] == "Edit Hood Visibility Line")
        for (const auto& item : d["items"])
          if (item["name"] == "Specify Eye Point") eye = item;
    EXPECT_EQ(eye["value"], c.shownInEdit);
    EXPECT_EQ(eye.contains("picked") ? eye["picked"] : Json(), c.picked);
  }
}

}  // namespace hood_visibility_test
