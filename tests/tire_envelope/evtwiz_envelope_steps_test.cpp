// The smoothness, radial angle and comment steps driven by the scripted
// user: their defaults from the defaults file, the angles refused with
// their messages (the step shown again), the values stored whatever closes
// the dialog, and the comment lines the welcome group keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_envelope_steps_test {

using namespace Corvane;
using testutil::Message;

class EvtwizEnvelopeSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
  }
  void TearDown() override {
    OM_delete_object(app);
    if (!defaults.empty()) std::filesystem::remove(defaults);
    host::resetSession();
  }
  // A defaults file of these lines, named by KZ_ZR_DEFAULTS_FILE.
  void useDefaults(const std::string& lines) {
    defaults = (std::filesystem::temp_directory_path() /
                ("evtwiz_envelope_steps_" + std::to_string(::getpid()) + ".def"))
                   .string();
    std::ofstream(defaults) << lines;
    host::session().env["KZ_ZR_DEFAULTS_FILE"] = defaults;
  }
  template <class Step>
  Step* step(int group, int index) {
    app->setCurrentStepAt(group, index);
    return dynamic_cast<Step*>(app->getGroupAtIndex(group)->getStepAtIndex(index));
  }
  void answer(const char* json) { host::user().addAll(nlohmann::ordered_json::parse(json)); }

  ZR_EVTWIZ_app* app = nullptr;
  std::string defaults;
};

TEST_F(EvtwizEnvelopeSteps, DefaultAnglesAreCutToStepsOf15AndStoredOnNext) {
  useDefaults("ZR_TE_RADIAL_ANGSTART -80\nZR_TE_RADIAL_ANGEND 260\n");
  auto* angles = step<ZR_EVTWIZ_angle_step>(4, 1);
  answer(R"([{"dialog": "Radial Angle Step", "expect": {"Start Angle:": -75, "End Angle:": 255},
              "next_available": true, "do": "next"}])");
  EXPECT_EQ(angles->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_DOUBLE_EQ(angles->askStartAngle(), -75);
  EXPECT_DOUBLE_EQ(angles->askEndAngle(), 255);
  EXPECT_TRUE(app->getGroupAtIndex(4)->askReadyForApply());
}

TEST_F(EvtwizEnvelopeSteps, RefusedAnglesKeepTheUserOnTheStepAndAreStillStored) {
  struct Case {
    int start, end;
    Message message;
  };
  const Case cases[] = {
      {0, 360, {"Start and end angle difference",
                {"The difference between start angle and end angle should be less than 360 degrees."}}},
      {45, 45, {"Start angle", {"Enter a value less than end angle. "}}},
      {10, 90, {"Angle values", {"Enter a value by increment of 15 degree. "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    OM_delete_object(app);
    SetUp();
    auto* angles = step<ZR_EVTWIZ_angle_step>(4, 1);
    const std::string typed = R"({"Start Angle:": )" + std::to_string(c.start) + R"(, "End Angle:": )" +
                              std::to_string(c.end) + "}";
    // Enter in the end field checks both; Next is then unavailable, and a
    // Back leaves with the refused values stored.
    answer((R"([{"dialog": "Radial Angle Step", "set": )" + typed +
            R"(, "enter": "End Angle:", "next_available": true},
               {"message": ")" + c.message.title + R"(", "press": "OK"},
               {"dialog": "Radial Angle Step", "next_available": false, "do": "back"}])")
               .c_str());
    EXPECT_EQ(angles->uiMain(), MT_BACK);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(testutil::messages(), std::vector<Message>{c.message});
    EXPECT_DOUBLE_EQ(angles->askStartAngle(), c.start);
    EXPECT_DOUBLE_EQ(angles->askEndAngle(), c.end);
    EXPECT_FALSE(ZR_EVTWIZ_radial_angles_hold());
    // Applied once, the step opens on its stored angles through the same
    // check: the refusal is told at once (a miss of the 15-degree steps
    // naming "the increment" as read back), and Next stays unavailable
    // until the user enters angles that hold.
    angles->setStatus(true);
    host::session().transcript.clear();
    const Message readBack = c.start % 15 == 0 && c.end % 15 == 0
                                 ? c.message
                                 : Message("Angle values", {"Enter a value by the increment of 15 degree. "});
    answer((R"([{"message": ")" + readBack.title + R"(", "press": "OK"},
               {"dialog": "Radial Angle Step", "next_available": false,
                "set": {"Start Angle:": 15, "End Angle:": 90}, "enter": "Start Angle:", "do": "next"}])")
               .c_str());
    EXPECT_EQ(angles->uiMain(), MT_NEXT);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(testutil::messages(), std::vector<Message>{readBack});
    EXPECT_DOUBLE_EQ(angles->askStartAngle(), 15);
    EXPECT_DOUBLE_EQ(angles->askEndAngle(), 90);
    EXPECT_TRUE(ZR_EVTWIZ_radial_angles_hold());
  }
}

// Angles typed without entering them are taken by Next through the same
// check as entered ones: a refused pair is told and keeps the user on the
// step, with the angles stored as the fields hold them.
TEST_F(EvtwizEnvelopeSteps, NextChecksTheAnglesTheFieldsHold) {
  struct Case {
    int start, end;
    Message message;
  };
  const Case cases[] = {
      {-70, 255, {"Angle values", {"Enter a value by increment of 15 degree. "}}},
      {90, 90, {"Start angle", {"Enter a value less than end angle. "}}},
      {-90, 270, {"Start and end angle difference",
                  {"The difference between start angle and end angle should be less than 360 degrees."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    OM_delete_object(app);
    SetUp();
    auto* angles = step<ZR_EVTWIZ_angle_step>(4, 1);
    const std::string typed = R"({"Start Angle:": )" + std::to_string(c.start) + R"(, "End Angle:": )" +
                              std::to_string(c.end) + "}";
    answer((R"([{"dialog": "Radial Angle Step", "set": )" + typed + R"(, "next_available": true, "do": "next"},
               {"message": ")" + c.message.title + R"(", "press": "OK"}])")
               .c_str());
    EXPECT_EQ(angles->uiMain(), 0);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(testutil::messages(), std::vector<Message>{c.message});
    EXPECT_DOUBLE_EQ(angles->askStartAngle(), c.start);
    EXPECT_FALSE(ZR_EVTWIZ_radial_angles_hold());
    // Shown again on the angles typed, told once, Next unavailable until
    // angles that hold are entered.
    host::session().transcript.clear();
    answer((R"([{"dialog": "Radial Angle Step", "expect": )" + typed + R"(, "next_available": false,
                 "set": {"Start Angle:": -60, "End Angle:": 240}, "enter": "End Angle:", "do": "next"}])")
               .c_str());
    EXPECT_EQ(angles->uiMain(), MT_NEXT);
    EXPECT_TRUE(host::user().done());
    EXPECT_TRUE(testutil::messages().empty());
    EXPECT_DOUBLE_EQ(angles->askStartAngle(), -60);
    EXPECT_DOUBLE_EQ(angles->askEndAngle(), 240);
    EXPECT_TRUE(ZR_EVTWIZ_radial_angles_hold());
  }
}

TEST_F(EvtwizEnvelopeSteps, SensitivityComesFromTheDefaultsUntilTheStepIsApplied) {
  useDefaults("ZR_TE_CONCAVITY_SENS 0.25\n");
  auto* smooth = step<ZR_EVTWIZ_smooth_step>(4, 0);
  answer(R"([{"dialog": "Smoothness Step", "expect": {"@1": 0.25}, "do": "next"}])");
  EXPECT_EQ(smooth->uiMain(), MT_NEXT);
  EXPECT_DOUBLE_EQ(smooth->askConCavSensi(), 0.25);
  EXPECT_TRUE(app->getGroupAtIndex(4)->askReadyForApply());
  smooth->setStatus(true);
  answer(R"([{"dialog": "Smoothness Step", "expect": {"@1": 0.25}, "set": {"@1": 0.01}, "do": "back"}])");
  EXPECT_EQ(smooth->uiMain(), MT_BACK);
  EXPECT_DOUBLE_EQ(smooth->askConCavSensi(), 0.01);
  EXPECT_TRUE(host::user().done());
}

// A default sensitivity outside the scale's 0.01 to 1 is held to the
// scale's end when the step stores it.
TEST_F(EvtwizEnvelopeSteps, ADefaultSensitivityOutsideTheScaleIsStoredAtItsEnd) {
  const struct {
    const char* value;
    double stored;
  } cases[] = {{"-5", 0.01}, {"0", 0.01}, {"7", 1.0}, {"99999999", 1.0}, {"0.7", 0.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    useDefaults(std::string("ZR_TE_CONCAVITY_SENS ") + c.value + "\n");
    auto* smooth = step<ZR_EVTWIZ_smooth_step>(4, 0);
    answer(R"([{"dialog": "Smoothness Step", "do": "next"}])");
    EXPECT_EQ(smooth->uiMain(), MT_NEXT);
    EXPECT_DOUBLE_EQ(smooth->askConCavSensi(), c.stored);
  }
  EXPECT_TRUE(host::user().done());
}

std::vector<std::string> storedComment(ZR_EVTWIZ_app* app) {
  int count = 0;
  char** lines = nullptr;
  dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0))->askComment(&count, &lines);
  std::vector<std::string> out;
  for (int i = 0; lines && i < count; ++i) {
    out.push_back(lines[i]);
    SM_free(lines[i]);
  }
  SM_free(lines);
  return out;
}

TEST_F(EvtwizEnvelopeSteps, CommentLinesGoToTheWelcomeGroup) {
  // A defaults file keeps one line a key; a value with line feeds comes from
  // the session's own defaults, which the reader takes without the file.
  host::session().customerDefaults["ZR_TE_COMMENTS"] = "front axle\n\nrev B";
  auto* comment = step<ZR_EVTWIZ_comment_step>(0, 1);
  answer(R"([{"dialog": "Comment Step", "expect": {"Enter comments to be stored with the envelope feature.":
              ["front axle", "rev B"]}, "do": "back"}])");
  EXPECT_EQ(comment->uiMain(), MT_BACK);
  EXPECT_TRUE(comment->askStatus());
  EXPECT_EQ(storedComment(app), (std::vector<std::string>{"front axle", "rev B"}));
  answer(R"([{"dialog": "Comment Step", "expect": {"Enter comments to be stored with the envelope feature.":
              ["front axle", "rev B"]},
              "set": {"Enter comments to be stored with the envelope feature.": ["Tire 235/45R18", "", "check"]},
              "do": "next"}])");
  EXPECT_EQ(comment->uiMain(), MT_NEXT);
  EXPECT_EQ(storedComment(app), (std::vector<std::string>{"Tire 235/45R18", "", "check"}));
  EXPECT_TRUE(host::user().done());
}

}  // namespace evtwiz_envelope_steps_test
