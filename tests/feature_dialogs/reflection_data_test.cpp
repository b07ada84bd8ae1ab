// The reflection data dialog driven through its entries: its launcher's own
// mark and result, its value checks at and beyond their bounds, the
// resolution table, the face normal shown at the first reflecting face, and
// the reverse handler without a face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_ReflectionData.h"
#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "host/rules.h"
#include "tests/feature_dialogs/dialog_test_util.h"
#include "tests/transcript_util.h"

namespace reflection_data_test {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

// Each test starts from the base fixture's part with two named points and the tilted windshield
// face; the helpers script the dialog's answers as JSON, then read back the committed feature and
// the recorded events.
class ReflectionDataTest : public dialogtest::DialogTest {
 protected:
  ReflectionDataTest() : DialogTest("glass") {}
  // Looped tests call this again so that each case starts afresh, so everything added here is
  // rebuilt for every case.
  void SetUp() override {
    DialogTest::SetUp();
    dialogtest::addPoint(part, "EYE", 2500, 1200);
    dialogtest::addPoint(part, "HOOD_POINT", 1000, 950);
    // A windshield tilted back: its normal (0.8, 0, -0.6), its centre
    // (1550, 0, 1100).
    dialogtest::addFace(part, "WINDSHIELD", {1400, -600, 900, 1400, 600, 900, 1700, 600, 1300, 1700, -600, 1300});
  }
  void create(const Json& answers) { runMain(ZR_ReflectionData_ui_main, answers); }
  // Builds one scripted answer for the Reflection Data dialog. An expect block, when given, names
  // the values the dialog must be showing at that answer. The set values are then entered, and the
  // optional action presses a button; with no action the dialog is shown again.
  static Json dialog(Json set, const char* action = nullptr, Json expect = Json()) {
    Json a = {{"dialog", "Reflection Data"}};
    if (!expect.is_null()) a["expect"] = expect;
    a["set"] = set;
    if (action) a["do"] = action;
    return a;
  }
  static tag_t feature() { return dialogtest::builtFeature("Corvane::ZR::ReflectionDataBuilder"); }
  static std::string property(const char* name) { return DialogTest::property(feature(), name); }
  // The last dialog event's block of that name.
  static Json shown(const char* name) {
    // Later matches overwrite found, so the result is the last dialog's block of that name, or
    // null when no dialog showed it.
    Json found;
    for (const auto& d : testutil::events("dialog"))
      if (d.contains("items"))
        for (const auto& item : d["items"])
          if (item["name"] == name) found = item;
    return found;
  }
};

TEST_F(ReflectionDataTest, BothModesRunInsideTheMarkReflectDataWhichIsGoneAfterwardsAndTheLauncherAnswers0) {
  create(Json::array({dialog({{"Eye Point", "EYE"}, {"Select Face or Plane", Json::array({"WINDSHIELD"})}}, "ok")}));
  ASSERT_NE(feature(), NULL_TAG);
  EXPECT_EQ(host::markNames(), Lines{}) << "deleted to, with the commit's mark after it";
  // The create leaves one pair of ui_special events around it; the edit below adds a second pair,
  // giving the four checked at the end.
  auto brackets = testutil::events("ui_special");
  EXPECT_EQ(brackets.size(), 2u);

  // The create set no thickness, so the edit must open on the committed 5 before 6 is entered.
  host::user().addAll(Json::array({{{"dialog", "Edit Reflection Data"},
                                    {"expect", {{"Thickness", 5}}},
                                    {"set", {{"Thickness", 6}}},
                                    {"do", "ok"}}}));
  // The launcher returns 0 and fills this array; status[1] is left unchecked.
  int status[3] = {0, 0, 0};
  EXPECT_EQ(ZR_ReflectionData_edit_ui(feature(), nullptr, status), 0);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], 0) << "the launcher answers 0, whatever the dialog did";
  EXPECT_EQ(property("thickness"), "6");
  EXPECT_EQ(host::markNames(), Lines{});
  EXPECT_EQ(testutil::events("ui_special").size(), 4u) << "an edit runs inside the bracket too";
}

TEST_F(ReflectionDataTest, AFailedBuilderIsReportedFromTheEntryAndUndoneAndTheLauncherAnswers0) {
  // The whole model is copied so that the undo of the failed entry can be checked by equality
  // afterwards.
  const host::Model before = host::session().model;
  // The builder's creation is made to fail with error 777; the entry must report it under its own
  // file name and leave no mark.
  host::armFault({"JA_FEATURE_create_reflection_data_builder", 777, 1, 1, "auto"});
  EXPECT_EQ(ZR_ReflectionData_launch(0, NULL_TAG), 0);
  auto reports = testutil::events("exception");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["exception"], 777);
  EXPECT_EQ(reports[0]["text"], "Create ReflectionData Feature Builder Failed");
  EXPECT_EQ(reports[0]["file"], "ZRUI_ReflectionData_entry");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{});
}

TEST_F(ReflectionDataTest, EachValueIsCheckedAtAndBeyondItsBoundWithItsMessageAndARefusedOneIsNeverCommitted) {
  struct Case {
    const char* block;
    double value;
    int message;  // 0: accepted
  };
  // The index's bound is 1.0000000001: that value passes and one 1e-10 below it is refused. The
  // accuracy must be at least 1, so 0 and -3 are refused.
  const Case cases[] = {
      {"Index of Refraction", 1.0000000001, 0},
      {"Index of Refraction", 1.0000000001 - 1e-10, tessun::kRefractionIndexMessage},
      {"Index of Refraction", 1.52, 0},
      {"Reflect Accuarcy", 1, 0},
      {"Reflect Accuarcy", 0, tessun::kReflectAccuracyMessage},
      {"Reflect Accuarcy", -3, tessun::kReflectAccuracyMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.value));
    // A fresh SetUp also empties the event log, which the per-case message count below relies on.
    SetUp();
    // A refused value goes back to the default the block held, and OK
    // commits that.
    const double kept = c.message ? std::string(c.block) == "Index of Refraction" ? 1.52 : 20 : c.value;
    // Customized is chosen first because only then is the accuracy block left to the user, as the
    // resolution test shows.
    Json answers = Json::array({dialog({{"Resolution", "Customized"}}), dialog({{c.block, c.value}})});
    // A refused value raises a message box, which the script dismisses before the final OK.
    if (c.message) answers.push_back({{"message", "Reflection Data"}, {"press", "OK"}});
    answers.push_back(dialog(Json::object(), "ok", {{c.block, kept}}));
    create(answers);
    EXPECT_DOUBLE_EQ(std::stod(property(std::string(c.block) == "Index of Refraction" ? "refractionIndex"
                                                                                       : "reflectAccuracy")),
                     kept);
    auto messages = testutil::events("message");
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      // The decoded text of the message number must be the message's only line.
      char text[133];
      ASSERT_EQ(ERROR_decode(c.message, text), 0);
      EXPECT_EQ(messages[0]["lines"], Json::array({text}));
    }
  }
}

TEST_F(ReflectionDataTest, TheResolutionFixesTheAccuracyAndOnlyCustomizedLeavesItToTheUser) {
  struct Case {
    const char* resolution;
    int accuracy;
    bool sensitive;
  };
  // In the order a user goes: each row after the one before.
  const Case cases[] = {
      {"High", 40, false}, {"Customized", 40, true}, {"Low", 10, false}, {"Medium", 20, false}, {"Customized", 20, true},
  };
  // Every answer is queued directly on the host user before the dialog opens, so create is given
  // an empty list.
  Json answers = Json::array();
  for (const Case& c : cases) answers.push_back(dialog({{"Resolution", c.resolution}}));
  answers.push_back(dialog(Json::object(), "cancel"));
  host::user().addAll(answers);
  create(Json::array());
  auto dialogs = testutil::events("dialog");
  // Six answers use six showings: the five resolution choices and the final cancel.
  ASSERT_EQ(dialogs.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].resolution);
    // Each event shows the dialog before its answer: the next one shows the
    // answer's result.
    for (const auto& item : dialogs[i + 1]["items"])
      if (item["name"] == "Reflect Accuarcy") {
        EXPECT_EQ(item["value"], cases[i].accuracy);
        // An editable block carries no sensitive key, so the key's absence must match the case's
        // flag.
        EXPECT_EQ(!item.contains("sensitive"), cases[i].sensitive);
      }
  }
}

TEST_F(ReflectionDataTest, AFaceShowsItsNormalAtItsCentreAndClearingItGreysOutTheDirection) {
  // The face is picked first. Reverse is then pressed while the face normal is shown, and the face
  // is cleared while the reversed direction is shown.
  create(Json::array({dialog({{"Select Face or Plane", Json::array({"WINDSHIELD"})}}),
                      dialog({{"reverseDir", "reverse"}}, nullptr, {{"reverseDir", Json::array({0.8, 0, -0.6})}}),
                      dialog({{"Select Face or Plane", Json::array()}}, nullptr, {{"reverseDir", Json::array({-0.8, 0, 0.6})}}),
                      dialog(Json::object(), "cancel")}));
  // Two cones are drawn: one when the face is picked and one on reverse. Clearing the face draws
  // none.
  auto cones = testutil::events("conehead");
  ASSERT_EQ(cones.size(), 2u);
  for (const auto& cone : cones) {
    // The centre is the mean of the four corners: x = (1400+1400+1700+1700)/4 = 1550, z =
    // (900+900+1300+1300)/4 = 1100.
    const double centre[3] = {1550, 0, 1100};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(cone["conehead"][k].get<double>(), centre[k], 1e-9);
  }
  // The first edge (0,1200,0) crossed with the second (300,0,400) gives (480000,0,-360000);
  // divided by its length 600000, that is (0.8,0,-0.6).
  const double normal[3] = {0.8, 0, -0.6};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(cones[0]["direction"][k].get<double>(), normal[k], 1e-12) << "the face's normal";
    EXPECT_NEAR(cones[1]["direction"][k].get<double>(), -normal[k], 1e-12) << "the reversed direction";
  }
  // The last showing comes after the face was cleared and carries a sensitive key for the
  // direction.
  EXPECT_FALSE(shown("reverseDir")["sensitive"].is_null()) << "insensitive without a face";
  EXPECT_EQ(testutil::events("display_refresh").size(), 1u);
}

TEST_F(ReflectionDataTest, TheReverseHandlerWithoutAFaceShowsNothing) {
  // The dialog is made directly through the object factory with no launcher, so init and update
  // can be driven by hand.
  auto* d = static_cast<Corvane::ZRUI::ReflectionData*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::ZRUI::ReflectionDataClassId, 1, nullptr));
  // Initialised with no feature, the direction block starts insensitive.
  d->init(NULL_TAG);
  ASSERT_NE(d->m_reverseDir, nullptr);
  EXPECT_FALSE(d->m_reverseDir->isSensitive());
  // Updating the direction with no face selected asks for no face normal and draws no cone.
  d->update(d->m_reverseDir);
  EXPECT_EQ(host::callCount("ZR_ReflectionData_ask_face_normal"), 0);
  EXPECT_TRUE(testutil::events("conehead").empty());
  // The builder is fetched before the dialog is deleted, and it is deleted separately afterwards.
  Corvane::JA_BUILDER* builder = d->askBuilder();
  OM_delete_object(d);
  OM_delete_object(builder);
}

}  // namespace reflection_data_test
