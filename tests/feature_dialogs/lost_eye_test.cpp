// The feature dialogs edited after the eye they were made from is gone,
// played as a user plays them: the eyellipse of a vision planes or
// windshield datum feature deleted leaves the required eye feature empty,
// and OK waits for another; the eye point of a hood visibility line or of
// windshield datum points or of reflection data deleted (or no longer
// usable) is named in a question at OK, and the feature keeps the point's
// coordinates only when the user goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_HoodVisibility.h"
#include "feature_dialogs/ZRUI_ReflectionData.h"
#include "feature_dialogs/ZRUI_VisionPlane.h"
#include "feature_dialogs/ZRUI_WindshieldDatum.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "host/internal/ui.h"
#include "tests/feature_dialogs/dialog_test_util.h"
#include "tests/transcript_util.h"

namespace lost_eye_test {

using dialogtest::Json;

class LostEye : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialogtest::addPoint(part, "EYE", 2500, 1200);
    dialogtest::addPoint(part, "NEW_EYE", 2600, 1250);
    dialogtest::addPoint(part, "HOOD_POINT", 1000, 900);
    dialogtest::addFace(part, "HOOD", {200, -700, 850, 1300, -700, 950, 1300, 700, 950, 200, 700, 850});
    dialogtest::addFace(part, "WINDSHIELD", {1500, -700, 1000, 2200, -700, 1400, 2200, 700, 1400, 1500, 700, 1000});
    for (const char* name : {"driver_eyellipse", "passenger_eyellipse"})
      ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
  }
  // Deletes an object or instance of the work part as a user deletes it.
  static void userDeletes(const char* name) { host::deleteNamed(name, nullptr); }
  // The object of that name; 0 when none.
  static tag_t object(const char* name) {
    for (const auto& [tag, o] : host::workPart().objects)
      if (o.name == name) return tag;
    return NULL_TAG;
  }
  // The feature's edit, its answers all taken; its result.
  int edit(int (*launch)(int, tag_t), tag_t feature, const Json& answers) {
    host::session().transcript.clear();
    return run(launch, 1, feature, answers);
  }
  // The item the dialog showed under that name as it opened (a group
  // titled so is none: its first member shows the title too).
  static Json firstItem(const std::string& title, const char* name) {
    for (const Json& e : testutil::events("dialog"))
      if (e["dialog"] == title && e.contains("items")) {
        for (const Json& i : e["items"])
          if (i["name"] == name && i.value("kind", "") != "group") return i;
        break;
      }
    return Json();
  }
};

// A dialog whose eye is given by a point.
struct PointDialog {
  const char* title;  // create mode; an edit's is "Edit " and this
  int (*launch)(int, tag_t);
  const char* builder;
  Json create;        // what the create sets
  const char* block;  // the point block
  const char* property;
  bool zeroResult;  // the launcher returns 0 however the dialog ended
  // The launcher's result for a dialog that ended with this result.
  int result(int ended) const { return zeroResult ? 0 : ended; }
};
const PointDialog kPointDialogs[] = {
    {"Hood Visibility Line", ZR_HoodVisibility_launch, "Corvane::ZR::HoodVisibilityBuilder",
     {{"Specify Eye Point", "EYE"}, {"Hood", Json::array({"HOOD"})}}, "Specify Eye Point", "eyePoint", false},
    {"Windshield Datum Points", ZR_WindshieldDatum_launch, "Corvane::ZR::WindshieldDatumBuilder",
     {{"Eye Definition Type", "V1 Point"}, {"Specify Point V1", "EYE"}, {"Select Face for Windshield", "WINDSHIELD"}},
     "Specify Point V1", "pointV1", false},
    // The eye point block leads its group and shows the group's title.
    {"Reflection Data", ZR_ReflectionData_launch, "Corvane::ZR::ReflectionDataBuilder",
     {{"Eye Point", "EYE"}, {"Select Curve or Point", Json::array({"HOOD_POINT"})},
      {"Select Face or Plane", Json::array({"WINDSHIELD"})}},
     "Eye Point", "eyePoint", true},
};

// The point's object deleted, or still there but no longer usable: OK asks
// whether to keep its coordinates only. "Keep Coordinates" commits them
// without the object; "Back", the default, returns to the dialog, whose
// Cancel leaves the feature as it was, and another point picked there is
// committed without a question.
TEST_F(LostEye, OkNamesAGonePointAndKeepsItsCoordinatesOnlyWhenTheUserGoesOn) {
  struct Way {
    const char* id;
    void (*lose)();
  };
  const Way ways[] = {
      {"deleted", [] { userDeletes("EYE"); }},
      {"no longer usable", [] { host::findObject(object("EYE"))->alive = false; }},
  };
  struct Choice {
    const char* id;
    Json after;  // the answers after the question
    int result;
    const char* committed;  // the point property after the edit
  };
  const Choice choices[] = {
      {"keep the coordinates", Json::array({{{"message", ""}, {"press", "Keep Coordinates"}}}), 1,
       "point(2500,0,1200)"},
      {"back, then cancel",
       Json::array({{{"message", ""}, {"press", "Back"}}, {{"dialog", ""}, {"do", "cancel"}}}), 2,
       "{point(2500,0,1200),EYE}"},
      // The question's default is Back: an answer that presses no button
      // takes it.
      {"the default, then cancel", Json::array({{{"message", ""}}, {{"dialog", ""}, {"do", "cancel"}}}), 2,
       "{point(2500,0,1200),EYE}"},
      {"back, another point, OK",
       Json::array({{{"message", ""}, {"press", "Back"}}, {{"dialog", ""}, {"set", {{"", "NEW_EYE"}}}, {"do", "ok"}}}),
       1, "{point(2600,0,1250),NEW_EYE}"},
  };
  for (const PointDialog& d : kPointDialogs)
    for (const Way& way : ways)
      for (const Choice& choice : choices) {
        SCOPED_TRACE(std::string(d.title) + ", the point " + way.id + ", " + choice.id);
        SetUp();
        ASSERT_EQ(run(d.launch, 0, NULL_TAG, Json::array({{{"dialog", d.title}, {"set", d.create}, {"do", "ok"}}})),
                  d.result(1));
        const tag_t feature = dialogtest::builtFeature(d.builder);
        ASSERT_EQ(property(feature, d.property), "{point(2500,0,1200),EYE}");
        way.lose();

        const std::string title = std::string("Edit ") + d.title;
        Json answers = Json::array({{{"dialog", title}, {"do", "ok"}}});
        for (Json a : choice.after) {
          if (a.contains("message")) a["message"] = title;
          if (a.contains("dialog")) a["dialog"] = title;
          if (a.contains("set")) a["set"] = {{d.block, "NEW_EYE"}};
          answers.push_back(a);
        }
        EXPECT_EQ(edit(d.launch, feature, answers), d.result(choice.result));
        // The dialog opened on the coordinates, naming the object lost.
        const Json shown = firstItem(title, d.block);
        EXPECT_EQ(shown.value("value", Json()), Json::array({2500.0, 0.0, 1200.0})) << shown.dump();
        EXPECT_EQ(shown.value("lost", Json()), "EYE") << shown.dump();
        EXPECT_FALSE(shown.contains("picked")) << shown.dump();
        const std::vector<testutil::Message> messages = testutil::messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  testutil::Message(title, {"The point \"EYE\" of \"" + std::string(d.block) + "\" is gone.",
                                            "Keep Coordinates keeps its coordinates (2500, 0, 1200) only: the "
                                            "feature no longer follows a point.",
                                            "Back returns to the dialog to specify another point."}));
        EXPECT_EQ(testutil::events("message")[0]["buttons"], Json::array({"Keep Coordinates", "Back"}));
        EXPECT_EQ(property(feature, d.property), choice.committed);
      }
}

// A point that lives on is no question: the edit commits as before.
TEST_F(LostEye, APointThatLivesOnAsksNothing) {
  for (const PointDialog& d : kPointDialogs) {
    SCOPED_TRACE(d.title);
    SetUp();
    ASSERT_EQ(run(d.launch, 0, NULL_TAG, Json::array({{{"dialog", d.title}, {"set", d.create}, {"do", "ok"}}})),
              d.result(1));
    const tag_t feature = dialogtest::builtFeature(d.builder);
    EXPECT_EQ(edit(d.launch, feature, Json::array({{{"dialog", std::string("Edit ") + d.title}, {"do", "ok"}}})),
              d.result(1));
    EXPECT_TRUE(testutil::messages().empty());
    EXPECT_EQ(property(feature, d.property), "{point(2500,0,1200),EYE}");
  }
}

// A point of an eye type the dialog no longer shows is not in use: its
// object gone asks nothing, and OK commits as before.
TEST_F(LostEye, APointOfAnEyeTypeNotShownAsksNothing) {
  ASSERT_EQ(run(ZR_WindshieldDatum_launch, 0, NULL_TAG,
                Json::array({{{"dialog", "Windshield Datum Points"}, {"set", kPointDialogs[1].create}, {"do", "ok"}}})),
            1);
  const tag_t feature = dialogtest::builtFeature("Corvane::ZR::WindshieldDatumBuilder");
  ASSERT_EQ(edit(ZR_WindshieldDatum_launch, feature,
                 Json::array({{{"dialog", "Edit Windshield Datum Points"},
                               {"set", {{"Eye Definition Type", "Eye Feature"},
                                        {"Select Vision Points Feature", "driver_eyellipse"}}},
                               {"do", "ok"}}})),
            1);
  ASSERT_EQ(property(feature, "pointV1"), "{point(2500,0,1200),EYE}");
  userDeletes("EYE");
  EXPECT_EQ(edit(ZR_WindshieldDatum_launch, feature,
                 Json::array({{{"dialog", "Edit Windshield Datum Points"}, {"do", "ok"}}})),
            1);
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(property(feature, "eyeFeature"), "{driver_eyellipse}");
}

// A dialog whose eye is the eyellipse feature.
struct FeatureDialog {
  const char* title;
  int (*launch)(int, tag_t);
  const char* builder;
  Json create;
};
const FeatureDialog kFeatureDialogs[] = {
    {"Vision Planes", ZR_VisionPlane_launch, "Corvane::ZR::VisionPlaneBuilder",
     {{"Select Vision Points Feature", "driver_eyellipse"}}},
    {"Windshield Datum Points", ZR_WindshieldDatum_launch, "Corvane::ZR::WindshieldDatumBuilder",
     {{"Select Vision Points Feature", "driver_eyellipse"}, {"Select Face for Windshield", "WINDSHIELD"}}},
};

// The eyellipse deleted: the edit shows the required eye feature empty and
// OK unavailable; a script that presses OK fails naming the block and the
// feature keeps what it had; the sweep's user gives up; another eyellipse
// picked lets OK commit it.
TEST_F(LostEye, OkWaitsForAnEyeFeatureWhileTheDeletedOnesBlockIsEmpty) {
  for (const FeatureDialog& d : kFeatureDialogs) {
    SCOPED_TRACE(d.title);
    SetUp();
    ASSERT_EQ(run(d.launch, 0, NULL_TAG, Json::array({{{"dialog", d.title}, {"set", d.create}, {"do", "ok"}}})), 1);
    const tag_t feature = dialogtest::builtFeature(d.builder);
    ASSERT_EQ(property(feature, "eyeFeature"), "{driver_eyellipse}");
    userDeletes("driver_eyellipse");
    const std::string title = std::string("Edit ") + d.title;

    host::session().transcript.clear();
    host::user().addAll(Json::array({{{"dialog", title}, {"do", "ok"}}}));
    try {
      d.launch(1, feature);
      ADD_FAILURE() << "OK taken with an empty eye feature";
    } catch (const host::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "dialog \"" + title +
                                           "\": OK is not available: required input missing: \"Select Vision Points "
                                           "Feature\"");
    }
    host::user().clear();
    EXPECT_EQ(property(feature, "eyeFeature"), "{driver_eyellipse}");

    host::user().sweep = true;
    EXPECT_EQ(edit(d.launch, feature, Json::array({{{"dialog", title}, {"do", "ok"}}})), 2);
    host::user().sweep = false;
    EXPECT_EQ(property(feature, "eyeFeature"), "{driver_eyellipse}");
    const std::vector<Json> shown = testutil::events("dialog");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["answer"].value("gave_up", false), true);
    EXPECT_EQ(shown[0].value("ok_available", true), false);
    EXPECT_EQ(shown[0].value("required", Json()), Json::array({"Select Vision Points Feature"}));

    EXPECT_EQ(edit(d.launch, feature,
                   Json::array({{{"dialog", title},
                                 {"set", {{"Select Vision Points Feature", "passenger_eyellipse"}}},
                                 {"do", "ok"}}})),
              1);
    EXPECT_EQ(property(feature, "eyeFeature"), "{passenger_eyellipse}");
  }
}

}  // namespace lost_eye_test
