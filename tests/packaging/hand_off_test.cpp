// The packaging wizards' hand-offs through the scripted user: the occupant
// packaging wizard's "Enter HPD Dialog" writes every change the user made
// in the run, a change left with Back included, before the H-point design
// tool takes the occupant, and hands nothing over while a step the user has
// been on refuses its value; the vehicle packaging wizard's changes made
// before it hands a seat over reach its own finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "saepgwiz_test_util.h"

namespace hand_off_test {

using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;

constexpr const char* kSetting = "Setting";
constexpr const char* kHpd = "H-Point Design";
constexpr const char* kSteer = "Steering Wheel";
constexpr const char* kTool = "WelcomeStep";
constexpr const char* kTravel = "Seat Track Travel(TL23)";
constexpr const char* kA18 = "Steering Wheel Angle (A18)";
constexpr const char* kWheelClass = "%kz_zr_sae_steering_wheel_position";

// A step left through the navigator's "Edit" action on another group.
json leave(const char* label, json set, const char* node) {
  return {{"dialog", label}, {"set", std::move(set)}, {"navigator", {{"node", node}, {"action", "Edit"}}}};
}

json enterHpd() { return step(kHpd, "press:Enter HPD Dialog"); }

class OccupantHandOff : public saewiztest::SaewizWizard {
 protected:
  // The driver's occupant, finished from the H-Point Design step with the
  // default features (the steering wheel at A18 23 among them); its name.
  std::string made() {
    addVehicle();
    play(json::array({step(kSetting, "next"), saewiztest::backAngleQuestion(true), step(kHpd, "finish")}));
    const std::vector<std::string> names = occupants();
    EXPECT_EQ(names.size(), 1u);
    host::session().transcript.clear();
    return names.empty() ? std::string() : names[0];
  }
  // A parameter of the occupant's only child of the class.
  std::string childValue(const char* ruleClass, const char* parameter) {
    std::vector<std::string> children;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) children.push_back(r.name);
    if (children.size() != 1) return "<" + std::to_string(children.size()) + " children>";
    return value(children[0].c_str(), parameter);
  }
  // An edit whose script ends before the run does: the part stays as the
  // run left it when the next dialog showed.
  void editUntilTheScriptEnds(const std::string& name, const json& answers) {
    host::RuleInstance* r = host::findRule(part, name.c_str());
    ASSERT_NE(r, nullptr);
    host::user().addAll(answers);
    int status[3] = {0, 0, 0};
    EXPECT_THROW(ZR_SAEWIZ_edit_ui(r->feature, nullptr, status), host::ScriptError);
    EXPECT_TRUE(host::user().done());
  }
  // The step dialogs shown, in order.
  static std::vector<std::string> dialogsShown() {
    std::vector<std::string> out;
    for (const json& d : testutil::events("dialog"))
      if (d.contains("items")) out.push_back(d["dialog"]);
    return out;
  }
};

// A change on a step, left with Next, Back or the navigator, then "Enter
// HPD Dialog", the tool's run finished and the occupant wizard's Finish:
// the occupant holds the change.
TEST_F(OccupantHandOff, EveryChangeOfTheRunReachesTheInstance) {
  struct Case {
    const char* id;
    json answers;  // up to the H-Point Design step that hands off
    const char* ruleClass;  // null: the occupant itself
    const char* parameter;
    const char* written;
  };
  const Case cases[] = {
      {"TL23 on Setting, left with Next",
       json::array({step(kSetting, "next", {{kTravel, "200"}})}),
       nullptr, "seat_track_travel", "200.000000"},
      {"TL23 on Setting, left through the navigator",
       json::array({leave(kSetting, {{kTravel, "200"}}, kHpd)}),
       nullptr, "seat_track_travel", "200.000000"},
      {"A18 on Steering Wheel, left with Back",
       json::array({step(kSetting, "next"), step(kHpd, "next"), step(kSteer, "back", {{kA18, "25"}})}),
       kWheelClass, "steering_wheel_angle", "25.000000"},
      {"A18 on Steering Wheel, left through the navigator",
       json::array({step(kSetting, "next"), step(kHpd, "next"), leave(kSteer, {{kA18, "25"}}, kHpd)}),
       kWheelClass, "steering_wheel_angle", "25.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    const std::string name = made();
    json answers = c.answers;
    for (const json& a : {enterHpd(), step(kTool, "finish"), step(kHpd, "finish")}) answers.push_back(a);
    EXPECT_EQ(runEdit(name.c_str(), answers), MT_FINISH);
    EXPECT_EQ(c.ruleClass ? childValue(c.ruleClass, c.parameter) : occupantValue(c.parameter), c.written);
    EXPECT_TRUE(testutil::messages().empty());
    // The tool ran once, and the wizard opened again on the step.
    const std::vector<std::string> shown = dialogsShown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()), (std::vector<std::string>{kTool, kHpd}));
  }
}

// The same in a create: the steering wheel made on Next and changed on its
// step, left with Back.
TEST_F(OccupantHandOff, ACreatesChangeLeftWithBackReachesTheInstance) {
  addVehicle();
  run(json::array({step(kSetting, "next"), saewiztest::backAngleQuestion(true), step(kHpd, "next"),
                   step(kSteer, "back", {{kA18, "25"}}), enterHpd(), step(kTool, "finish"), step(kHpd, "finish")}));
  EXPECT_EQ(childValue(kWheelClass, "steering_wheel_angle"), "25.000000");
}

// A value the Steering Wheel step refuses, left with Back, then "Enter HPD
// Dialog": the step's message, the user on the step, no hand-off and
// nothing written; corrected there, the hand-off writes it.
TEST_F(OccupantHandOff, ARefusedValueLeftWithBackHandsNothingOver) {
  const json toHpd = json::array({step(kSetting, "next"), step(kHpd, "next"), step(kSteer, "back", {{kA18, "91"}})});
  // The part as the H-Point Design step shows again: the script ends there.
  editUntilTheScriptEnds(made(), toHpd);
  const host::Model shownAgain = host::session().model;
  EXPECT_TRUE(testutil::messages().empty());

  // The press: the script ends as the user is taken to the step.
  restart(0);
  json answers = toHpd;
  answers.push_back(enterHpd());
  answers.push_back(press("Input Validation"));
  editUntilTheScriptEnds(made(), answers);
  EXPECT_TRUE(host::session().model == shownAgain);
  EXPECT_EQ(testutil::messages(),
            std::vector<Message>({{"Input Validation",
                                   {"Steering Wheel Angle (A18):", testutil::kOutside,
                                    "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg."}}}));
  std::vector<std::string> shown = dialogsShown();
  EXPECT_EQ(shown, (std::vector<std::string>{kSetting, kHpd, kSteer, kHpd, kSteer}));

  // Corrected on the step and left with Back again: handed over, written.
  restart(0);
  const std::string name = made();
  answers.push_back(step(kSteer, "back", {{kA18, "45"}}));
  for (const json& a : {enterHpd(), step(kTool, "finish"), step(kHpd, "finish")}) answers.push_back(a);
  EXPECT_EQ(runEdit(name.c_str(), answers), MT_FINISH);
  EXPECT_EQ(childValue(kWheelClass, "steering_wheel_angle"), "45.000000");
  shown = dialogsShown();
  EXPECT_EQ(shown, (std::vector<std::string>{kSetting, kHpd, kSteer, kHpd, kSteer, kHpd, kTool, kHpd}));
}

using saepgwiztest::kOccupants;
using saepgwiztest::kVehicle;

// Back from the tool's run, on the H-Point Design step: a TL23 typed on the
// Seat Track Travel Graph step, reached through the navigator, is the one
// the Setting step shows, and the one the travel step shows when the user
// comes to it again; the finish writes it.
TEST_F(OccupantHandOff, ATravelTypedAfterTheToolsRunIsShownOnEveryStepThatShowsIt) {
  constexpr const char* kTravelStep = "Seat Track Travel Graph";
  const json typed = {{"TL23", "200"}};
  struct Case {
    const char* id;
    json answers;  // from the travel step, where TL23 is typed
  };
  const Case cases[] = {
      {"shown on the Setting step",
       json::array({leave(kTravelStep, typed, kSetting),
                    {{"dialog", kSetting}, {"expect", {{kTravel, "200.000000"}}}, {"do", "finish"}}})},
      {"shown again on the travel step",
       json::array({leave(kTravelStep, typed, kHpd), leave(kHpd, json::object(), kTravelStep),
                    {{"dialog", kTravelStep}, {"expect", {{"TL23", "200.000000"}}}, {"do", "finish"}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    const std::string name = made();
    json answers = json::array({step(kSetting, "next"), enterHpd(), step(kTool, "finish"),
                                leave(kHpd, json::object(), kTravelStep)});
    for (const json& a : c.answers) answers.push_back(a);
    EXPECT_EQ(runEdit(name.c_str(), answers), MT_FINISH);
    EXPECT_EQ(occupantValue("seat_track_travel"), "200.000000");
    EXPECT_TRUE(testutil::messages().empty());
  }
}

class VehicleHandOff : public saepgwiztest::VehicleWizard {};

// A change on the vehicle packaging wizard's steps, then a seat handed to
// the occupant packaging wizard, that occupant finished, and the vehicle
// packaging wizard finished at its occupant list: the vehicle holds it.
TEST_F(VehicleHandOff, AChangeMadeBeforeTheHandOffReachesTheFinish) {
  const json withoutClutch = {{"Transmission Type", "Without Clutch Pedal"}};
  const json occupant = json::array({step(kSetting, "next"), saewiztest::backAngleQuestion(false),
                                     step(kHpd, "finish")});
  struct Case {
    const char* id;
    bool edit;     // the edit entry, on a vehicle with an occupant
    json answers;  // up to the occupant list's hand-off, pressed
    const char* parameter;
    const char* written;
  };
  const Case cases[] = {
      {"a create, Transmission Type left with Next, Create", false,
       json::array({step(kVehicle, "next", withoutClutch), step(kOccupants, "press:Create")}),
       "transmission_type", "1"},
      {"a create, Transmission Type left through the navigator, Create", false,
       json::array({step(kVehicle, "next"), leave(kOccupants, json::object(), "vehicle setting"),
                    leave(kVehicle, withoutClutch, "Occupant List"),
                    step(kOccupants, "press:Create")}),
       "transmission_type", "1"},
      {"a create, the vehicle code left with Back, Create", false,
       json::array({step(kVehicle, "next"), step(kOccupants, "next"),
                    step("report", "back", {{"Job Header", true}, {"Vehicle Code", "V12"}}),
                    step(kOccupants, "press:Create")}),
       "vehicle_code", "\"V12\""},
      {"an edit, Transmission Type left with Next, Edit", true,
       json::array({step(kVehicle, "next", withoutClutch), step(kOccupants, "press:Edit")}),
       "transmission_type", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart();
    json answers = c.answers;
    if (c.edit) {
      // The vehicle and its driver, made as a user makes them.
      play(json::array({step(kVehicle, "next"), step(kOccupants, "press:Create"), step(kSetting, "next"),
                        saewiztest::backAngleQuestion(false), step(kHpd, "finish"), step(kOccupants, "finish")}));
      ASSERT_EQ(vehicleValue("transmission_type"), "0");
      answers.push_back(step(kSetting, "next"));
      answers.push_back(step(kHpd, "finish"));
    } else {
      for (const json& a : occupant) answers.push_back(a);
    }
    answers.push_back(step(kOccupants, "finish"));
    if (c.edit) {
      const std::vector<std::string> vehicles = instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS);
      ASSERT_EQ(vehicles.size(), 1u);
      EXPECT_EQ(runEdit(vehicles[0].c_str(), answers), MT_FINISH);
    } else {
      run(answers);
    }
    EXPECT_EQ(vehicleValue(c.parameter), c.written);
    EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS).size(), 1u);
  }
}

}  // namespace hand_off_test
