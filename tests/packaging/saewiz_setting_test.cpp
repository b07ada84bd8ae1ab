// The occupant packaging wizard's Setting step through the scripted user:
// what it shows by seat and vehicle class, Update before and after the
// occupant instance exists, the values of an edit, and a negative seat
// track travel, which keeps the user on the step and stays out of the
// instance while the other two settings are written.
#include <string>
#include <vector>

#include "saewiz_test_util.h"

namespace saewiz_setting_test {

using saewiztest::backAngleQuestion;
using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;

const char* const kTravel = "Seat Track Travel(TL23)";
const char* const kRatio = "Male/Female Ratio (for Hand Reach only)";
const char* const kRestraint = "Restraint System Type (for Hand Reach only)";
const char* const kOccupantStatus = "creating/updating H-Point Design Tool...";

const Message kNegativeTravel("Input Validation", {"Seat Track Travel(TL23):", testutil::kOutside,
                                                   "The seat track travel(TL23) must be more than or equal to 0.0."});

class SettingStep : public saewiztest::SaewizWizard {
 protected:
  // A driver created from the menu with these settings, finished on the
  // H-Point Design step.
  void createDriver(json settings) {
    addVehicle();
    play(json::array({step("Setting", "next", std::move(settings)), backAngleQuestion(false),
                      step("H-Point Design", "finish")}));
    ASSERT_EQ(occupants().size(), 1u);
    host::session().transcript.clear();
  }
  int editOccupant(const json& answers) { return edit(occupants().at(0).c_str(), answers); }
};

// The first show takes the defaults: travel 240 mm, ratio and restraint
// from the general and customer defaults; a rear seat has no travel of its
// own, and a class B vehicle's ratio label drops its hand-reach note.
TEST_F(SettingStep, FirstShowBySeatAndVehicleClass) {
  struct Case {
    const char* id;
    int vehicleClass, row, position;
    const char* travel;
    bool travelSensitive;
    const char* ratioLabel;
  } cases[] = {
      {"front driver", 0, 0, 0, "240.000000", true, kRatio},
      {"front passenger", 0, 0, 2, "240.000000", true, kRatio},
      {"rear outboard", 0, 1, 0, "0.000000", false, kRatio},
      {"rear inboard", 0, 1, 1, "0.000000", false, kRatio},
      {"class B driver", 1, 0, 0, "240.000000", true, "Male/Female Ratio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    host::session().vehicle.maleFemaleRatio = 2;
    host::session().customerDefaults["ZR_HR_RESRAIN_SYSTEM"] = "1";
    addVehicle(c.vehicleClass);
    seat(c.row, c.position);
    play(json::array({step("Setting", "cancel")}));
    const std::vector<json> shown = shows("Setting");
    ASSERT_EQ(shown.size(), 1u);
    const Item travel = item(shown[0], kTravel);
    EXPECT_EQ(travel.value, c.travel);
    EXPECT_EQ(travel.sensitive, c.travelSensitive);
    EXPECT_EQ(item(shown[0], c.ratioLabel).value, "90/10");
    EXPECT_EQ(item(shown[0], kRestraint).value, "Wearing lap belt only");
  }
}

// Before the H-point step has made the occupant instance, Update keeps the
// values in the step (shown again as typed values) and writes nothing.
TEST_F(SettingStep, UpdateBeforeTheInstanceExistsWritesNothing) {
  addVehicle();
  play(json::array({step("Setting", "press:Update", {{kTravel, "100+50"}, {kRatio, "75/25"}}),
                    step("Setting", "cancel")}));
  const std::vector<json> shown = shows("Setting");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], kTravel).value, "150.000000");
  EXPECT_EQ(item(shown[1], kRatio).value, "75/25");
  EXPECT_EQ(statusCount(kOccupantStatus), 0);
  EXPECT_TRUE(testutil::events("update").empty());
  EXPECT_TRUE(testutil::messages().empty());
}

// The H-point step creates the occupant with the Setting step's values; an
// edit shows them back from the instance, and Update writes a change at
// once (the finish of the edit keeps it).
TEST_F(SettingStep, EditShowsTheInstanceAndUpdateWritesIt) {
  createDriver({{kTravel, "300"}, {kRatio, "75/25"}, {kRestraint, "Wearing lap belt only"}});
  EXPECT_EQ(occupantValue("seat_track_travel"), "300.000000");
  EXPECT_EQ(occupantValue("male_female_ratio"), "1");
  EXPECT_EQ(occupantValue("restraint_system_type"), "1");

  const int rc = editOccupant(json::array({step("Setting", "press:Update", {{kTravel, "280"}, {kRatio, "50/50"}}),
                                           step("Setting", "finish")}));
  EXPECT_EQ(rc, -2);
  const std::vector<json> shown = shows("Setting");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[0], kTravel).value, "300.000000");
  EXPECT_EQ(item(shown[0], kRatio).value, "75/25");
  EXPECT_EQ(item(shown[0], kRestraint).value, "Wearing lap belt only");
  EXPECT_EQ(item(shown[1], kTravel).value, "280.000000");
  // Update wrote before the step was shown again: one write for Update, one
  // for the finish.
  EXPECT_EQ(statusCount(kOccupantStatus), 2);
  EXPECT_EQ(occupantValue("seat_track_travel"), "280.000000");
  EXPECT_EQ(occupantValue("male_female_ratio"), "0");
}

// A negative travel: the "Input Validation" dialog, the user stays on the
// step (after Next, Update and Finish alike), and the travel never reaches
// the instance, while the ratio and the restraint type, which have nothing
// to fail, are written once the user types the travel again.
TEST_F(SettingStep, NegativeTravelStaysOnTheStepAndIsNotWritten) {
  createDriver({{kTravel, "300"}});
  const int rc = editOccupant(json::array({step("Setting", "next", {{kTravel, "-1"}}), press("Input Validation"),
                                           step("Setting", "press:Update", {{kRatio, "90/10"}}),
                                           press("Input Validation"),
                                           step("Setting", "finish", {{kRestraint, "Wearing lap belt only"}}),
                                           press("Input Validation"),
                                           step("Setting", "finish", {{kTravel, "300"}})}));
  EXPECT_EQ(rc, -2);
  EXPECT_EQ(testutil::messages(), (std::vector<Message>{kNegativeTravel, kNegativeTravel, kNegativeTravel}));
  // Next stayed on the step, which shows the travel as the user gave it.
  const std::vector<json> shown = shows("Setting");
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(item(shown[1], kTravel).value, "-1.000000");
  EXPECT_TRUE(shows("H-Point Design").empty());
  EXPECT_EQ(occupantValue("seat_track_travel"), "300.000000");
  EXPECT_EQ(occupantValue("male_female_ratio"), "2");
  EXPECT_EQ(occupantValue("restraint_system_type"), "1");
}

// A travel of 0 is valid: no message interrupts the run.
TEST_F(SettingStep, ZeroTravelPasses) {
  createDriver({{kTravel, "0"}});
  EXPECT_EQ(occupantValue("seat_track_travel"), "0.000000");
}

// The navigator: the Setting group is always available, the H-Point
// Design group once the Setting step has been applied; both show
// "check_sc" once the occupant instance exists, "checkbox_unchecked_sc"
// when their step has been visited, "questionmark_sc" otherwise.
TEST_F(SettingStep, NavigatorAvailabilityAndIcons) {
  struct Case {
    const char* id;
    bool settingDone, hpdDone, instance;
    bool hpdAvailable;
    const char* settingIcon;
    const char* hpdIcon;
  } cases[] = {
      {"fresh", false, false, false, false, "questionmark_sc", "questionmark_sc"},
      {"setting applied", true, false, false, true, "checkbox_unchecked_sc", "questionmark_sc"},
      {"both visited", true, true, false, true, "checkbox_unchecked_sc", "checkbox_unchecked_sc"},
      {"instance written", true, true, true, true, "check_sc", "check_sc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    addVehicle();
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(0);
    ZR_SAEWIZ_init_app(app, 0, NULL_TAG);
    app->askStepOfGroup(ZR_SAEWIZ_SETTING_GROUP)->setStatus(c.settingDone);
    app->askStepOfGroup(ZR_SAEWIZ_HPD_GROUP)->setStatus(c.hpdDone);
    if (c.instance) {
      char name[ZR_SAEWIZ_TEXT_SIZE];
      app->askRuleName(name);
      ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ZR_SAEWIZ_OCCUPANT_CLASS, 0, nullptr, nullptr), 0);
    }
    WIZ_navigator_s* navigator = app->setupNavigator();
    EXPECT_TRUE(navigator->groups[ZR_SAEWIZ_SETTING_GROUP].available);
    EXPECT_EQ(navigator->groups[ZR_SAEWIZ_HPD_GROUP].available, c.hpdAvailable);
    EXPECT_EQ(navigator->groups[ZR_SAEWIZ_SETTING_GROUP].icon, c.settingIcon);
    EXPECT_EQ(navigator->groups[ZR_SAEWIZ_HPD_GROUP].icon, c.hpdIcon);
    app->cleanupNavigator();
    OM_delete_object(app);
  }
}

}  // namespace saewiz_setting_test
