// The vehicle packaging wizard driven through the scripted user: the
// vehicle setting step with its layout and range checks, the vehicle
// packaging instance it leads to, cancel, the edit entry, and the hand-off
// of a seat to the occupant packaging wizard and back.
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "saepgwiz_test_util.h"

namespace saepgwiz_wizard_test {

using saewiztest::backAngleQuestion;
using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;

constexpr const char* kClass = "Vehicle Classfication";
constexpr const char* kTransmission = "Transmission Type";
constexpr const char* kSide = "Driver Side";
constexpr const char* kRows = "Total Row Count";
constexpr const char* kPositions = "Position Count for Every Row";

using saepgwiztest::kOccupants;
using saepgwiztest::kVehicle;
using VehicleWizard = saepgwiztest::VehicleWizard;

// The first show takes the general defaults; a class A vehicle hides its
// fixed layout, a class B vehicle shows its own.
TEST_F(VehicleWizard, TheFirstShowTakesTheGeneralDefaults) {
  for (int vehicleClass : {0, 1}) {
    SCOPED_TRACE(vehicleClass);
    restart();
    host::session().vehicle.vehicleClass = vehicleClass;
    host::session().vehicle.driverSide = 1;
    host::session().vehicle.transmissionType = 1;
    host::session().vehicle.rowCount = 6;
    host::session().vehicle.positionsPerRow = 2;
    play(json::array({step(kVehicle, "cancel")}));
    const std::vector<json> shown = shows(kVehicle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(item(shown[0], kClass).value, vehicleClass ? "Class B" : "Class A");
    EXPECT_EQ(item(shown[0], kTransmission).value, "Without Clutch Pedal");
    EXPECT_EQ(item(shown[0], kSide).value, "Right Side");
    const Item rows = item(shown[0], kRows);
    EXPECT_EQ(rows.visible, vehicleClass == 1);
    EXPECT_EQ(rows.value, vehicleClass ? 6 : 4);
    EXPECT_EQ(item(shown[0], kPositions).value, vehicleClass ? 2 : 3);
    // A cancelled create leaves the part as it was, then the host's event
    // loop runs.
    EXPECT_TRUE(instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS).empty());
    EXPECT_EQ(testutil::events("event_loop").size(), 1u);
  }
}

// The vehicle setting writes nothing; Finish on the occupant list writes
// the vehicle with what the user chose.
TEST_F(VehicleWizard, FinishOnTheOccupantListWritesTheVehicle) {
  play(json::array({step(kVehicle, "next",
                         {{kClass, "Class B"},
                          {kTransmission, "Without Clutch Pedal"},
                          {kSide, "Right Side"},
                          {kRows, 6},
                          {kPositions, 2}}),
                    step(kOccupants, "finish")}));
  EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS), std::vector<std::string>{"packaging_guideline1"});
  EXPECT_EQ(vehicleValue("vehicle_class"), "1");
  EXPECT_EQ(vehicleValue("transmission_type"), "1");
  EXPECT_EQ(vehicleValue("driver_side"), "1");
  EXPECT_EQ(vehicleValue("row_acount"), "6");
  EXPECT_EQ(vehicleValue("pos_acount"), "2");
  EXPECT_EQ(vehicleValue("job_header?"), "False");
  EXPECT_EQ(dialogsShown(), (std::vector<std::string>{kVehicle, kOccupants}));
  EXPECT_TRUE(testutil::messages().empty());
}

// Next on the occupant list writes the vehicle and leads to the report,
// whose Finish writes it again with the report's data.
TEST_F(VehicleWizard, TheReportFollowsTheOccupantListAndFinishWritesTheVehicle) {
  addVehicle(1, 6, 2, "packaging_guideline1");
  const int rc = edit("packaging_guideline1",
                      json::array({step(kVehicle, "next", {{kTransmission, "Without Clutch Pedal"}}),
                                   step(kOccupants, "next"), step("report", "finish")}));
  EXPECT_EQ(rc, -2);
  EXPECT_EQ(dialogsShown(), (std::vector<std::string>{kVehicle, kOccupants, "report"}));
  EXPECT_EQ(vehicleValue("transmission_type"), "1");
  EXPECT_EQ(statusCount("creating/updating Vehicle Packaging..."), 2);
}

// The navigator's root actions: the import, cancelled in its dialog,
// changes nothing and shows the same step again; "Edit" of a group jumps to
// its step.
TEST_F(VehicleWizard, TheNavigatorImportShowsTheSameStepAgain) {
  play(json::array({{{"dialog", kVehicle}, {"navigator", "Import from Spreadsheet"}},
                    {{"dialog", "Import from Spreadsheet"}, {"do", "cancel"}},
                    step(kVehicle, "next"),
                    {{"dialog", kOccupants}, {"navigator", {{"node", "vehicle setting"}, {"action", "Edit"}}}},
                    step(kVehicle, "cancel")}));
  EXPECT_EQ(dialogsShown(),
            (std::vector<std::string>{kVehicle, "Import from Spreadsheet", kVehicle, kOccupants, kVehicle}));
  EXPECT_TRUE(instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS).empty());
}

// Class A always stores 4 rows of 3; switching to class A and back to B
// shows 4 and 3 until the user changes them.
TEST_F(VehicleWizard, ClassATakesItsFixedLayout) {
  addVehicle(1, 6, 2, "packaging_guideline1");
  const int rc = edit("packaging_guideline1",
                      json::array({step(kVehicle, nullptr, {{kClass, "Class A"}}),
                                   step(kVehicle, nullptr, {{kClass, "Class B"}}), step(kVehicle, "next"),
                                   step(kOccupants, "finish")}));
  EXPECT_EQ(rc, -2);
  const std::vector<json> answers = testutil::events("dialog");
  ASSERT_GE(answers.size(), 3u);
  EXPECT_EQ(item(answers[0]["items"], kRows).value, 6);
  EXPECT_FALSE(item(answers[1]["items"], kRows).visible);
  EXPECT_EQ(item(answers[2]["items"], kRows).value, 4);
  EXPECT_EQ(item(answers[2]["items"], kPositions).value, 3);
  EXPECT_EQ(vehicleValue("vehicle_class"), "1");
  EXPECT_EQ(vehicleValue("row_acount"), "4");
  EXPECT_EQ(vehicleValue("pos_acount"), "3");

  restart();
  addVehicle(0, 6, 2, "packaging_guideline1");
  edit("packaging_guideline1", json::array({step(kVehicle, "next"), step(kOccupants, "finish")}));
  EXPECT_EQ(item(shows(kVehicle)[0], kRows).value, 4);
  EXPECT_EQ(vehicleValue("row_acount"), "4");
  EXPECT_EQ(vehicleValue("pos_acount"), "3");
}

// A count outside its range is shown and held to the nearer bound.
TEST_F(VehicleWizard, TheCountsAreHeldToTheirRanges) {
  const Message rowRange("Input Validation",
                         {"Total Row Count:", testutil::kOutside, "The count must be in the range 1-8."});
  const Message posRange("Input Validation", {"Position Count for Every Row:", testutil::kOutside,
                                              "The count must be in the range 1-5."});
  const struct {
    const char* field;
    int typed;
    const char* parameter;
    const char* stored;
    const Message* message;
  } cases[] = {
      {kRows, 0, "row_acount", "1", &rowRange},      {kRows, -3, "row_acount", "1", &rowRange},
      {kRows, 9, "row_acount", "8", &rowRange},      {kRows, 8, "row_acount", "8", nullptr},
      {kRows, 1, "row_acount", "1", nullptr},        {kPositions, 0, "pos_acount", "1", &posRange},
      {kPositions, 6, "pos_acount", "5", &posRange}, {kPositions, 5, "pos_acount", "5", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.typed));
    restart();
    host::session().vehicle.vehicleClass = 1;
    json answers = json::array({step(kVehicle, nullptr, {{c.field, c.typed}})});
    if (c.message) answers.push_back(press("Input Validation"));
    answers.push_back(step(kVehicle, "next"));
    answers.push_back(step(kOccupants, "finish"));
    play(answers);
    EXPECT_EQ(vehicleValue(c.parameter), c.stored);
    const std::vector<Message> shown = testutil::messages();
    if (c.message)
      EXPECT_EQ(shown, std::vector<Message>{*c.message});
    else
      EXPECT_TRUE(shown.empty());
  }
}

// What an existing vehicle lets the user change: with an occupant only the
// transmission; two vehicles are an error and lock nothing.
TEST_F(VehicleWizard, OccupantsLockTheLayout) {
  const struct {
    const char* id;
    int vehicles;
    bool occupant;
    bool locked;
    bool error;
  } cases[] = {
      {"vehicle alone", 1, false, false, false},
      {"vehicle with an occupant", 1, true, true, false},
      {"two vehicles", 2, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    restart();
    addVehicle(1, 6, 2, "packaging_guideline1");
    if (c.vehicles == 2) addVehicle(1, 5, 2, "packaging_guideline2");
    if (c.occupant) addOccupant("occupant_packaging1");
    json answers = json::array();
    if (c.error) answers.push_back(press("Initializing Error"));
    answers.push_back(step(kVehicle, "cancel"));
    play(answers);
    const std::vector<json> shown = shows(kVehicle);
    ASSERT_EQ(shown.size(), 1u);
    for (const char* name : {kClass, kSide, kRows, kPositions})
      EXPECT_EQ(item(shown[0], name).sensitive, !c.locked) << name;
    EXPECT_TRUE(item(shown[0], kTransmission).sensitive);
    const std::vector<Message> messages = testutil::messages();
    const Message twoVehicles("Initializing Error", {"Only one Vehicle Packaging feature allowed in a part file."});
    if (c.error)
      EXPECT_EQ(messages, std::vector<Message>{twoVehicles});
    else
      EXPECT_TRUE(messages.empty());
  }
}

// Create on the occupant list writes the vehicle, runs the occupant
// packaging wizard for the seat and comes back at the occupant list; Edit
// then edits that occupant. Finish keeps all of it.
TEST_F(VehicleWizard, TheHandOffRunsTheOccupantWizardAndComesBack) {
  play(json::array({step(kVehicle, "next"), step(kOccupants, "press:Create"), step("Setting", "next"),
                    backAngleQuestion(false), step("H-Point Design", "finish"), step(kOccupants, "press:Edit"),
                    step("Setting", "cancel"), step(kOccupants, "finish")}));
  EXPECT_EQ(dialogsShown(), (std::vector<std::string>{kVehicle, kOccupants, "Setting", "H-Point Design", kOccupants,
                                                      "Setting", kOccupants}));
  const std::vector<std::string> occupants = instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS);
  ASSERT_EQ(occupants.size(), 1u);
  EXPECT_EQ(value(occupants[0].c_str(), "layout_row"), "0");
  EXPECT_EQ(value(occupants[0].c_str(), "layout_pos"), "0");
  EXPECT_EQ(vehicleValue("vehicle_class"), "0");
  // The occupant wizard's edit shows the occupant it was given.
  const std::vector<json> settings = shows("Setting");
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(testutil::events("event_loop").size(), 1u);
}

// Cancel after hand-offs rolls back the vehicle and the occupants made
// during them.
TEST_F(VehicleWizard, CancelUndoesTheHandOffsToo) {
  play(json::array({step(kVehicle, "next"), step(kOccupants, "press:Create"), step("Setting", "next"),
                    backAngleQuestion(false), step("H-Point Design", "finish"), step(kOccupants, "cancel")}));
  EXPECT_TRUE(instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS).empty());
  EXPECT_TRUE(instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS).empty());
}

// A write of the vehicle that fails on Next, after a hand-off: the writer
// reports it and rolls back its own write; the wizard goes on to the
// report, whose finish writes the vehicle, and the occupant made during the
// hand-off stays.
TEST_F(VehicleWizard, AVehicleWriteThatFailsOnNextKeepsTheHandedOffOccupant) {
  const json toList = json::array({step(kVehicle, "next"), step(kOccupants, "press:Create"), step("Setting", "next"),
                                   backAngleQuestion(false), step("H-Point Design", "finish")});
  // The instances written until the occupant list shows again.
  json dry = toList;
  dry.push_back(step(kOccupants, "cancel"));
  const int before = host::callCount("ZR_RL_create_child_rule");
  play(dry);
  const int written = host::callCount("ZR_RL_create_child_rule") - before;
  restart();
  host::armFault({"ZR_RL_create_child_rule", 4711, written + 1, 1, "return"});
  json answers = toList;
  answers.push_back(step(kOccupants, "next"));
  answers.push_back(step("report", "finish"));
  play(answers);
  EXPECT_TRUE(host::faultsNeverFired().empty());
  const std::vector<json> reports = testutil::events("exception");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["exception"], 4711);
  EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS).size(), 1u);
  EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS).size(), 1u);
  EXPECT_EQ(dialogsShown().back(), "report");
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Vehicle Packaging"});
}

// The menu entry's mark is important while its runs go on and has its
// former importance back after them; the edit entry leaves it as it is. A
// script that runs out stops the run where it is.
TEST_F(VehicleWizard, TheMenuEntryMakesItsMarkImportantWhileItRuns) {
  auto importance = [] {
    const std::vector<host::UndoMark>& marks = host::session().marks;
    return marks.empty() ? -1 : marks.back().importance;
  };
  host::user().addAll(json::array({step(kVehicle, "next")}));
  EXPECT_THROW(ZR_SAEPGWIZ_ui_main(), host::ScriptError);
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Vehicle Packaging"});
  EXPECT_EQ(importance(), 1);

  restart();
  play(json::array({step(kVehicle, "next"), step(kOccupants, "finish")}));
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Vehicle Packaging"});
  EXPECT_EQ(importance(), 0);

  restart();
  addVehicle(1, 6, 2, "packaging_guideline1");
  host::user().addAll(json::array({step(kVehicle, "next")}));
  int status[3] = {0, 0, 0};
  EXPECT_THROW(ZR_SAEPGWIZ_edit_ui(NULL_TAG, nullptr, status), host::ScriptError);
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Vehicle Packaging"});
  EXPECT_EQ(importance(), 0);
}

// The edit entry edits the part's vehicle whatever object it is given and
// answers with the last run's code; a cancelled edit is undone.
TEST_F(VehicleWizard, TheEditEntryAnswersWithTheLastRunsCode) {
  addVehicle(1, 6, 2, "packaging_guideline1");
  int rc = edit("packaging_guideline1", json::array({step(kVehicle, "next", {{kTransmission, "Without Clutch Pedal"}}),
                                                     step(kOccupants, "finish")}));
  EXPECT_EQ(rc, -2);
  EXPECT_EQ(vehicleValue("transmission_type"), "1");
  rc = edit("packaging_guideline1",
            json::array({step(kVehicle, "next", {{kSide, "Right Side"}}), step(kOccupants, "press:Create"),
                         step("Setting", "cancel"), step(kOccupants, "cancel")}));
  EXPECT_EQ(rc, -3);
  EXPECT_EQ(vehicleValue("driver_side"), "0");
  EXPECT_EQ(vehicleValue("transmission_type"), "1");
  EXPECT_TRUE(testutil::events("event_loop").empty());
}

}  // namespace saepgwiz_wizard_test
