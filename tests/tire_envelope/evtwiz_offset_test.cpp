// The offset values step driven by the scripted user: fixed offsets that
// make four sections, the spreadsheet session (cells typed, "Save the
// offset data" pressed) read back into the sections, the sheet reader's
// bounds, an unavailable spreadsheet, a failing host call, and the radial
// angles the sections must cover.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "host/part.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_offset_test {

using namespace Corvane;
using testutil::Message;

// A section as the table holds it.
struct Section {
  double angle;
  std::vector<double> values;
  bool operator==(const Section& o) const { return angle == o.angle && values == o.values; }
};

void PrintTo(const Section& s, std::ostream* os) {
  *os << s.angle << ":";
  for (double v : s.values) *os << " " << v;
}

std::vector<Section> sections() {
  const ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  std::vector<Section> out;
  for (int i = 0; i < t->num_sections; ++i)
    out.push_back({t->section_angles[i], std::vector<double>(t->offset_values[i], t->offset_values[i] + t->num_offset_values[i])});
  return out;
}

class EvtwizOffset : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    ZR_EVTWIZ_reset_module_state();
    app = testutil::buildEvtwizTree();
    dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2))->setDefinition(1);
    angles = dynamic_cast<ZR_EVTWIZ_angle_step*>(app->getGroupAtIndex(4)->getStepAtIndex(1));
    // The radial range of -75 to 255 degrees stays within reach of the four default sections at 0,
    // 90, 180 and 270, so Next is accepted on the default table.
    angles->setStartAngle(-75);
    angles->setEndAngle(255);
    step = dynamic_cast<ZR_EVTWIZ_offset_step*>(app->getGroupAtIndex(4)->getStepAtIndex(2));
    // Makes the offset step the wizard's current step, so that uiMain on it consumes the dialog
    // entries scripted for "Offset Values Step".
    app->setCurrentStepAt(4, 2);
  }
  // Resetting the module state here as well as in SetUp keeps one test's profile table from
  // reaching the next test.
  void TearDown() override {
    OM_delete_object(app);
    ZR_EVTWIZ_reset_module_state();
    host::resetSession();
  }
  // Parses the script and queues each entry for the scripted user; uiMain then consumes the
  // entries in order, and host::user().done() checks that none are left over.
  void answer(const std::string& json) { host::user().addAll(nlohmann::ordered_json::parse(json)); }

  // The step pointers point into the tree that app owns, so deleting app in TearDown frees them
  // too.
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_angle_step* angles = nullptr;
  ZR_EVTWIZ_offset_step* step = nullptr;
};

// These are the sections built from the fixed values 20, 6, 15, 6, 10, 10. The section at 0
// carries the first value (20), 90 the second (6), 180 the third (15) and 270 the fourth (6), each
// between the two 10s.
const std::vector<Section> kDefaults = {
    {0, {10, 20, 10}}, {90, {10, 6, 10}}, {180, {10, 15, 10}}, {270, {10, 6, 10}}};

// Covers switching offsets on, editing the fixed fields, leaving by Back, and switching offsets
// off, with the table checked after each stage.
TEST_F(EvtwizOffset, FixedOffsetsMakeFourSectionsRebuiltOnLeaving) {
  // First visit: offsets off, nothing to edit.
  answer(R"([{"dialog": "Offset Values Step", "expect": {"Apply Offsets": false, "@12": "20.000000"},
              "set": {"Apply Offsets": true}, "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(step->askEnvelopeOffset());
  EXPECT_FALSE(step->askCustomerOffset());
  EXPECT_TRUE(step->askStatus());
  // The four sections exist as soon as the step is left with offsets on.
  EXPECT_EQ(sections(), kDefaults);
  // Back on the step: a text that is no number reads as 0.000000 once
  // entered; leaving rebuilds the sections from the fields and stores them.
  answer(R"([{"dialog": "Offset Values Step", "expect": {"Apply Offsets": true, "@12": "20.000000"},
              "set": {"@12": "abc", "@7": "8.5"}, "enter": "@12",
              "do": "back"}])");
  EXPECT_EQ(step->uiMain(), MT_BACK);
  double left, up, right, bottom, inboard, outboard;
  step->askOffset(&left, &up, &right, &bottom, &inboard, &outboard);
  // The field "@12" holds the first fixed value, so typing "abc" there sets it to 0. The field
  // "@7" holds the second, which becomes 8.5.
  EXPECT_EQ((std::vector<double>{left, up, right, bottom, inboard, outboard}),
            (std::vector<double>{0, 8.5, 15, 6, 10, 10}));
  // Traced through: the first value is now 0, so section 0 becomes {10, 0, 10}, and section 90
  // takes 8.5 as its middle value.
  EXPECT_EQ(sections()[0], (Section{0, {10, 0, 10}}));
  EXPECT_EQ(sections()[1], (Section{90, {10, 8.5, 10}}));
  // The last dialog event is the redisplay after "@12" is entered, and it must show the
  // non-numeric text as 0.000000.
  const auto shown = testutil::events("dialog").back()["items"];
  EXPECT_NE(shown.dump().find("0.000000"), std::string::npos);
  // Switched off: no sections.
  answer(R"([{"dialog": "Offset Values Step", "set": {"Apply Offsets": false}, "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_EQ(ZR_EVTWIZ_ask_profile_table()->num_sections, 0);
  EXPECT_TRUE(host::user().done());
}

// With definition 0 the scripted attempt to set "Apply Offsets" fails, and the scripted user
// raises host::ScriptError. Offsets stay off and the table stays empty.
TEST_F(EvtwizOffset, ATireOfBodiesCannotSwitchOffsetsOn) {
  dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2))->setDefinition(0);
  answer(R"([{"dialog": "Offset Values Step", "set": {"Apply Offsets": true}, "do": "next"}])");
  EXPECT_THROW(step->uiMain(), host::ScriptError);
  EXPECT_FALSE(step->askEnvelopeOffset());
  EXPECT_EQ(ZR_EVTWIZ_ask_profile_table()->num_sections, 0);
}

// Sheet row 1 holds the headers, rows 2 to 5 hold the sections in table order, and column 0 holds
// the angle. An "x" in row 3's angle drops the 90 section. The empty cell at R4C2 ends the 180
// row, so the 12 after it is not read. Row 6 adds a section at 45.
TEST_F(EvtwizOffset, TheSpreadsheetSessionEditsAndSavesTheSections) {
  // Populate opens the sheet on the default sections; the user adds a row
  // at 45 degrees with five values, types "x" in a row's angle, ends a row
  // at an empty cell and saves.
  answer(R"([
    {"dialog": "Offset Values Step", "set": {"Apply Offsets": true}, "do": "press:Populate Offset Data"},
    {"spreadsheet": "Tire_Envelope", "actions": [
      {"expect": {"R1C0": "Radial Section", "R1C1": "Inboard", "R1C3": "Outboard", "R2C0": 0, "R2C2": 20,
                  "R5C0": 270, "R5C3": 10}},
      {"set": {"R3C0": "x", "R6C0": 45, "R6C1": 4, "R6C2": 5, "R6C3": 6, "R6C4": 7, "R6C5": 8,
               "R4C2": "", "R4C3": 12}},
      {"press": "Save the offset data"}]},
    {"dialog": "Offset Values Step", "expect": {"@12": " "}, "do": "next"}])");
  // While sheet offsets are in use, the first fixed field shows " " instead of its number.
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(step->askCustomerOffset());
  // Sections keep the sheet's row order and are not sorted by angle, so 45 comes last.
  EXPECT_EQ(sections(), (std::vector<Section>{{0, {10, 20, 10}}, {180, {10}}, {270, {10, 6, 10}}, {45, {4, 5, 6, 7, 8}}}));
  // The six fixed values stay as they were when the sheet was opened.
  double left, up, right, bottom, inboard, outboard;
  step->askOffset(&left, &up, &right, &bottom, &inboard, &outboard);
  EXPECT_DOUBLE_EQ(left, 20);
  // Back on the step, "Edit Offset Data" shows the saved sections; "Delete
  // Offset Data" goes back to the four default sections.
  answer(R"([
    {"dialog": "Offset Values Step", "do": "press:Edit Offset Data"},
    {"spreadsheet": "Tire_Envelope", "actions": [
      {"expect": {"R1C3": "Outboard", "R5C0": 45, "R5C5": 8, "R3C1": 10, "R3C2": ""}}]},
    {"dialog": "Offset Values Step", "do": "press:Delete Offset Data"},
    {"dialog": "Offset Values Step", "expect": {"@12": "20.000000"}, "do": "next"}])");
  // The reopened sheet lists the saved sections in four rows, so 45 is now in row 5, and the 180
  // row shows its single value with C2 empty.
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_FALSE(step->askCustomerOffset());
  EXPECT_EQ(sections(), kDefaults);
}

// Each edit leaves a sheet that cannot be read as sections, and saving it leaves the table
// unchanged.
TEST_F(EvtwizOffset, ASheetWithoutTwoNumericRowsOrThreeColumnsSavesNothing) {
  const char* sheets[] = {
      R"({"set": {"R3C0": null, "R4C0": null, "R5C0": null}})",                     // one numeric row left
      R"({"set": {"R1C3": null, "R2C3": null, "R3C3": null, "R4C3": null, "R5C3": null,
                  "R2C2": null, "R3C2": null, "R4C2": null, "R5C2": null}})",      // two columns
  };
  for (const char* edit : sheets) {
    SCOPED_TRACE(edit);
    // Restoring the defaults on each pass means that each sheet starts from the same four
    // sections.
    ZR_EVTWIZ_set_default_offset_sections(20, 6, 15, 6, 10, 10);
    answer(std::string(R"([{"spreadsheet": "Tire_Envelope", "actions": [)") + edit +
           R"(, {"press": "Save the offset data"}]}])");
    // Calls the sheet editor directly on the module's table, without the step's dialog.
    ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_ask_profile_table());
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(sections(), kDefaults);
  }
}

// Row r has angle r*10, and cell C holds r + C/100.
TEST_F(EvtwizOffset, TheSheetReaderKeepsWithinTheTablesBounds) {
  // 40 numeric rows of 90 values each: 36 sections of 80 values are kept,
  // and the status area says what was dropped.
  nlohmann::ordered_json cells = nlohmann::ordered_json::object();
  for (int r = 0; r < 40; ++r) {
    cells["R" + std::to_string(r + 2) + "C0"] = r * 10;
    // Worked example: the kept value at index 79 comes from column 80, so it is s + 0.8.
    for (int c = 1; c <= 90; ++c) cells["R" + std::to_string(r + 2) + "C" + std::to_string(c)] = r + c / 100.0;
  }
  nlohmann::ordered_json set = nlohmann::ordered_json::object();
  set["set"] = cells;
  nlohmann::ordered_json save = nlohmann::ordered_json::object();
  save["press"] = "Save the offset data";
  nlohmann::ordered_json sheet = nlohmann::ordered_json::object();
  sheet["spreadsheet"] = "Tire_Envelope";
  sheet["actions"] = nlohmann::ordered_json::array({set, save});
  // A single spreadsheet entry is queued with add rather than addAll.
  host::user().add(sheet);
  ZR_EVTWIZ_set_default_offset_sections(20, 6, 15, 6, 10, 10);
  ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_ask_profile_table());
  EXPECT_TRUE(host::user().done());
  const ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  // ASSERT stops the test here, so the loop never indexes past a table of the wrong size.
  ASSERT_EQ(t->num_sections, ZR_EVTWIZ_MAX_SECTIONS);
  for (int s = 0; s < t->num_sections; ++s) {
    EXPECT_EQ(t->num_offset_values[s], ZR_EVTWIZ_MAX_SECTION_VALUES) << s;
    EXPECT_DOUBLE_EQ(t->section_angles[s], s * 10.0);
    EXPECT_DOUBLE_EQ(t->offset_values[s][79], s + 0.8);
  }
  std::vector<std::string> said;
  for (const auto& e : testutil::events("status")) said.push_back(e["status"].get<std::string>());
  EXPECT_NE(std::find(said.begin(), said.end(), "Only the first 36 offset sections are kept; the rest are ignored."),
            said.end());
  EXPECT_NE(std::find(said.begin(), said.end(),
                      "Only the first 80 offset values of a section are kept; the rest are ignored."),
            said.end());
}

// The spreadsheet application cannot start, yet "Populate" still selects sheet offsets over the
// default sections, and no spreadsheet session is recorded.
TEST_F(EvtwizOffset, AnUnavailableSpreadsheetStillSwitchesToSheetOffsets) {
  host::session().outputs["XS_start_application"] = false;
  answer(R"([{"dialog": "Offset Values Step", "set": {"Apply Offsets": true}, "do": "press:Populate Offset Data"},
             {"dialog": "Offset Values Step", "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(step->askCustomerOffset());
  EXPECT_EQ(sections(), kDefaults);
  EXPECT_TRUE(testutil::events("spreadsheet").empty());
}

// A failure of XS_ask_number with code 999001 is armed before the sheet is read back.
TEST_F(EvtwizOffset, AFailingSheetCallIsReportedAndTheTableKeepsItsSections) {
  ZR_EVTWIZ_set_default_offset_sections(20, 6, 15, 6, 10, 10);
  host::armFault({"XS_ask_number", 999001, 3});
  answer(R"([{"spreadsheet": "Tire_Envelope", "actions": [{"set": {"R2C1": 99}},
             {"press": "Save the offset data"}]}])");
  ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_ask_profile_table());
  EXPECT_TRUE(host::user().done());
  // The failed read leaves the default sections in place and is reported as exactly one exception
  // event carrying the armed code.
  EXPECT_EQ(sections(), kDefaults);
  ASSERT_EQ(testutil::events("exception").size(), 1u);
  EXPECT_EQ(testutil::events("exception")[0]["exception"], 999001);
  // The spreadsheet ended: the next one starts.
  host::clearFaults();
  // An entry with no actions, consumed after the fault is cleared, shows that a new sheet session
  // starts after the failed one.
  answer(R"([{"spreadsheet": "Tire_Envelope"}])");
  ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_ask_profile_table());
  EXPECT_TRUE(host::user().done());
}

TEST_F(EvtwizOffset, RadialAnglesOutsideTheSectionsKeepTheUserOnTheStep) {
  // Sections at 0 and 180 only: 90 lies exactly 90 degrees from both.
  angles->setStartAngle(90);
  // Clearing rows 3 and 5 removes the 90 and 270 sections and leaves only 0 and 180.
  answer(R"([
    {"dialog": "Offset Values Step", "set": {"Apply Offsets": true}, "do": "press:Populate Offset Data"},
    {"spreadsheet": "Tire_Envelope", "actions": [
      {"set": {"R3C0": null, "R3C1": null, "R3C2": null, "R3C3": null,
               "R5C0": null, "R5C1": null, "R5C2": null, "R5C3": null}},
      {"press": "Save the offset data"}]},
    {"dialog": "Offset Values Step", "do": "next"},
    {"message": "Input Validation", "press": "OK"}])");
  // A return of 0 means the validation message kept the user on the step, neither Next nor Back.
  EXPECT_EQ(step->uiMain(), 0);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(testutil::messages(),
            std::vector<Message>{Message("Input Validation", {"ERROR:  Offset was not specified for section 90.00",
                                                             "and the nearest specified section is greater than 90 deg away."})});
  // The start angle covered, the end angle is tested next.
  angles->setStartAngle(0);
  angles->setEndAngle(255);
  // Clearing the transcript makes the next validation message the first one recorded.
  host::session().transcript.clear();
  answer(R"([{"dialog": "Offset Values Step", "do": "next"}, {"message": "Input Validation", "press": "OK"}])");
  EXPECT_EQ(step->uiMain(), 0);
  EXPECT_EQ(testutil::messages()[0].lines[0], "ERROR:  Offset was not specified for section 255.00");
  // With the range now 0 to 180, both ends fall on saved sections and Next succeeds.
  angles->setEndAngle(180);
  answer(R"([{"dialog": "Offset Values Step", "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
}

}  // namespace evtwiz_offset_test
