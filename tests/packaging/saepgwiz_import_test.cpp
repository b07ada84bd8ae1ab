// The vehicle packaging wizard's workbook import, driven as a user does:
// the navigator's "Import from Spreadsheet" with its dialog, what lands in
// the part (the vehicle packaging instance with the spreadsheet occupants,
// the occupants with their H-point data and children), the refusals and
// roll-backs, the choice between occupants of one seat; and the silent
// re-import of the kept workbook, which shows no dialog and reports through
// its result and the listing window.
#include <filesystem>
#include <string>
#include <vector>

#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/sheet.h"
#include "host/undo.h"
#include "hpoint/zr_hpd_checks.h"
#include "packaging/workbook_copy.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_spreadsheet.h"
#include "packaging/zr_vpack_import.h"
#include "saewiz_test_util.h"

namespace saepgwiz_import_test {

using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;
using vpacktest::WorkbookCopy;

constexpr const char* kVehicle = "vehicle setting";
constexpr const char* kOccupants = "occupant list";
constexpr const char* kImport = "Import from Spreadsheet";
constexpr const char* kName = "Spreadsheet Name";
constexpr const char* kKeep = "Keep Associativity";
constexpr const char* kUpdateSame = "Update the occupant with same seating position if it exists";
constexpr const char* kSelect = "Select Occupant Feature";
constexpr const char* kDriverSheet = "Driver";
constexpr const char* kPassengerSheet = "Front Passenger";
constexpr const char* kMain = "Basic Vehicle Dimension";

class ImportWizard : public saewiztest::SaewizWizard {
 protected:
  ImportWizard() : SaewizWizard(ZR_SAEPGWIZ_ui_main, ZR_SAEPGWIZ_edit_ui) {}
  void SetUp() override {
    SaewizWizard::SetUp();
    ZR_VPACK_reset_import_state();
  }
  void TearDown() override {
    ZR_VPACK_reset_import_state();
    SaewizWizard::TearDown();
  }

  // The navigator's import on the vehicle setting step, with the dialog's
  // answer.
  static json importAnswers(const std::string& path, bool keep, bool updateSame, const char* on = kVehicle) {
    return json::array(
        {{{"dialog", on}, {"navigator", kImport}},
         {{"dialog", kImport}, {"set", {{kName, path}, {kKeep, keep}, {kUpdateSame, updateSame}}}, {"do", "ok"}}});
  }
  // The answers of whole runs: imports, then Next and Finish on the
  // occupant list.
  static json run(std::initializer_list<json> imports) {
    json answers = json::array();
    for (const json& part : imports)
      for (const json& a : part) answers.push_back(a);
    answers.push_back(step(kVehicle, "next"));
    answers.push_back(step(kOccupants, "finish"));
    return answers;
  }

  std::vector<std::string> instancesOf(const char* ruleClass) const {
    std::vector<std::string> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, ruleClass)) out.push_back(r.name);
    return out;
  }
  std::vector<std::string> occupantNames() const { return instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS); }
  std::string vehicleValue(const char* parameter) {
    const std::vector<std::string> names = instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS);
    if (names.size() != 1) return "<" + std::to_string(names.size()) + " vehicles>";
    return value(names[0].c_str(), parameter);
  }
  // The child instances that belong to an occupant.
  std::vector<std::string> childrenOf(const std::string& occupant) const {
    std::vector<std::string> out;
    const std::string reference = "Root:" + occupant + ":";
    for (const host::RuleInstance& r : host::workPart().rules)
      for (const host::RuleParam& p : r.params)
        if (host::sameName(p.name, "hpd") && host::sameName(p.value, reference)) out.push_back(r.ruleClass);
    return out;
  }
  // Everything the part's rule instances hold, to compare a part before and
  // after.
  static std::string partText() {
    std::string out;
    for (const host::RuleInstance& r : host::workPart().rules) {
      out += r.name + " (" + r.ruleClass + ")\n";
      for (const host::RuleParam& p : r.params) out += "  " + p.name + " = " + p.value + "\n";
    }
    for (const auto& [name, e] : host::workPart().expressions) out += name + " := " + e.formula + "\n";
    return out;
  }
  static std::vector<std::string> listing() {
    std::vector<std::string> out;
    for (const json& e : testutil::events("listing")) out.push_back(e["listing"]);
    return out;
  }
  static std::vector<int> reportedCodes() {
    std::vector<int> out;
    for (const json& e : testutil::events("exception")) out.push_back(e["exception"]);
    return out;
  }
  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }
};

// The import creates the vehicle packaging instance from the main worksheet
// and both front occupants with their H-point data and children; the
// vehicle keeps the workbook and the occupants the import made.
TEST_F(ImportWizard, TheImportCreatesTheVehicleAndItsOccupants) {
  WorkbookCopy book("two-row");
  play(run({importAnswers(book.path(), true, true)}));
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS), std::vector<std::string>{"packaging_guideline1"});
  EXPECT_EQ(vehicleValue("vehicle_class"), "1");
  EXPECT_EQ(vehicleValue("row_acount"), "2");
  EXPECT_EQ(vehicleValue("pos_acount"), "2");
  EXPECT_EQ(vehicleValue("spreadsheet_path"), quoted(book.path()));
  EXPECT_EQ(vehicleValue("sht_instance_row"), "{0,0}");
  EXPECT_EQ(vehicleValue("sht_instance_pos"), "{0,1}");
  EXPECT_EQ(vehicleValue("sht_instances"), "{\"occupant_packaging1\",\"occupant_packaging2\"}");
  EXPECT_EQ(vehicleValue("tavomanager_mode"), "0");

  ASSERT_EQ(occupantNames(), (std::vector<std::string>{"occupant_packaging1", "occupant_packaging2"}));
  EXPECT_EQ(value("occupant_packaging1", "layout_pos"), "0");
  EXPECT_EQ(value("occupant_packaging2", "layout_pos"), "1");
  EXPECT_EQ(value("occupant_packaging1", "Input_Seat_Height"), "450.000000");
  EXPECT_EQ(value("occupant_packaging2", "Input_Seat_Height"), "420.000000");
  EXPECT_EQ(value("occupant_packaging1", "target_back_angle"), "15.000000");
  EXPECT_EQ(value("occupant_packaging2", "vehicle_setting"), "packaging_guideline1:");
  EXPECT_FALSE(childrenOf("occupant_packaging1").empty());
  EXPECT_FALSE(childrenOf("occupant_packaging2").empty());

  // The vehicle setting step shows the imported vehicle; the import's mark
  // joined the wizard's.
  const std::vector<json> shown = shows(kVehicle);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[1], "Vehicle Classfication").value, "Class B");
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Vehicle Packaging"});
}

// The dialog offers the kept workbook again, with "Keep Associativity" on;
// the product-data-management choice is hidden while the host runs without
// its product-data manager.
TEST_F(ImportWizard, TheDialogOffersTheKeptWorkbook) {
  WorkbookCopy book("two-row");
  json answers = importAnswers(book.path(), true, true);
  answers.push_back({{"dialog", kVehicle}, {"navigator", kImport}});
  answers.push_back({{"dialog", kImport}, {"do", "cancel"}});
  answers.push_back(step(kVehicle, "next"));
  answers.push_back(step(kOccupants, "finish"));
  play(answers);
  const std::vector<json> shown = shows(kImport);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(item(shown[0], kName).value, "");
  EXPECT_EQ(item(shown[0], kKeep).value, false);
  EXPECT_EQ(item(shown[0], kUpdateSame).value, true);
  EXPECT_FALSE(item(shown[0], "File System").visible);
  EXPECT_EQ(item(shown[1], kName).value, book.path());
  EXPECT_EQ(item(shown[1], kKeep).value, true);
  EXPECT_EQ(occupantNames().size(), 2u);
}

// The dialog's items, in order, with its cue; Browse opens the file box for
// workbooks and puts the chosen path into the name field.
TEST_F(ImportWizard, TheDialogItemsAndTheFileBox) {
  WorkbookCopy book("two-row");
  json answers = json::array({{{"dialog", kVehicle}, {"navigator", kImport}},
                              {{"dialog", kImport}, {"do", "press:Browse..."}},
                              {{"file", book.path()}},
                              {{"dialog", kImport}, {"do", "ok"}}});
  for (const json& a : run({})) answers.push_back(a);
  play(answers);
  struct Item {
    const char* kind;
    const char* name;
    std::vector<std::string> choices;
  };
  const Item expected[] = {{"radio", "File System", {"Native", "Wardlin Integration for Tavo"}},
                           {"text", kName, {}},
                           {"button", "Browse...", {}},
                           {"toggle", kKeep, {}},
                           {"toggle", kUpdateSame, {}}};
  const std::vector<json> shown = shows(kImport);
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(shown[0].size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(shown[0][i]["kind"], expected[i].kind);
    EXPECT_EQ(shown[0][i]["name"], expected[i].name);
    EXPECT_EQ(shown[0][i].value("choices", std::vector<std::string>()), expected[i].choices);
  }
  const std::vector<json> headers = testutil::events("header");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["header"], "Specify the file name to import");
  EXPECT_EQ(headers[0]["title"], kImport);
  const std::vector<json> boxes = testutil::events("file_box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["file_box"], "Choose a File");
  EXPECT_EQ(boxes[0]["cue"], "Choose spreadsheet file to import");
  EXPECT_EQ(boxes[0]["filter"], "*.xls");
  // The path the box gave was imported.
  EXPECT_EQ(occupantNames().size(), 2u);
}

// Under the product-data manager the "File System" choice is offered; with
// its second entry Browse opens the item browser instead of the file box,
// the chosen item goes into the name field (a cancelled browser leaves it),
// and the import takes the item and keeps the manager mode.
TEST_F(ImportWizard, UnderTheProductDataManagerBrowseOpensItsItemBrowser) {
  WorkbookCopy book("two-row");
  host::session().outputs["ZR_ask_pdm_mode"] = true;
  constexpr const char* kFileSystem = "File System";
  constexpr const char* kWardlin = "Wardlin Integration for Tavo";
  json answers = json::array({{{"dialog", kVehicle}, {"navigator", kImport}},
                              {{"dialog", kImport}, {"set", {{kFileSystem, kWardlin}}}, {"do", "press:Browse..."}},
                              {{"pdm", "cancel"}},
                              {{"dialog", kImport}, {"do", "press:Browse..."}},
                              {{"pdm", book.path()}},
                              {{"dialog", kImport}, {"do", "ok"}}});
  for (const json& a : run({})) answers.push_back(a);
  play(answers);
  const std::vector<json> shown = shows(kImport);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(item(shown[0], kFileSystem).visible);
  EXPECT_EQ(item(shown[0], kFileSystem).value, "Native");
  EXPECT_EQ(item(shown[1], kName).value, "");
  EXPECT_EQ(item(shown[2], kName).value, book.path());
  EXPECT_TRUE(testutil::events("file_box").empty());
  const std::vector<json> browsers = testutil::events("pdm_browser");
  ASSERT_EQ(browsers.size(), 2u);
  EXPECT_EQ(browsers[0]["filter"], "*.xls");
  EXPECT_EQ(occupantNames().size(), 2u);
  EXPECT_EQ(vehicleValue("tavomanager_mode"), "1");
}

// Without "Keep Associativity" the path is not kept, the occupant list is.
TEST_F(ImportWizard, WithoutAssociativityThePathIsEmpty) {
  WorkbookCopy book("two-row");
  play(run({importAnswers(book.path(), false, true)}));
  EXPECT_EQ(vehicleValue("spreadsheet_path"), "\"\"");
  EXPECT_EQ(vehicleValue("sht_instances"), "{\"occupant_packaging1\",\"occupant_packaging2\"}");
  // Nothing to re-import.
  const std::string before = partText();
  EXPECT_EQ(ZR_SAE_vpack_external_update(), 0);
  EXPECT_EQ(partText(), before);
}

// A second import updates the occupants of the same seats, or with the
// choice off makes new ones.
TEST_F(ImportWizard, ASecondImportUpdatesOrAddsOccupants) {
  struct Case {
    bool updateSame;
    std::vector<std::string> occupants;
    const char* stored;
  };
  const Case cases[] = {
      {true, {"occupant_packaging1", "occupant_packaging2"}, "{\"occupant_packaging1\",\"occupant_packaging2\"}"},
      {false,
       {"occupant_packaging1", "occupant_packaging2", "occupant_packaging3", "occupant_packaging4"},
       "{\"occupant_packaging3\",\"occupant_packaging4\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.updateSame);
    restart(0);
    WorkbookCopy book("two-row");
    play(run({importAnswers(book.path(), true, true)}));
    book.set(kDriverSheet, "h30", "470,18.5");
    play(run({importAnswers(book.path(), true, c.updateSame)}));
    EXPECT_EQ(occupantNames(), c.occupants);
    EXPECT_EQ(vehicleValue("sht_instances"), c.stored);
    EXPECT_EQ(value("occupant_packaging1", "Input_Seat_Height"), c.updateSame ? "470.000000" : "450.000000");
  }
}

// With occupants in the part, a workbook whose layout or class differs is
// refused and nothing changes; a differing transmission is taken.
TEST_F(ImportWizard, ConflictingVehicleDataAreRefused) {
  struct Case {
    const char* key;
    const char* cells;
  };
  const Case refused[] = {{"row_count", "3,3"}, {"row_pos", "3,3"}, {"driver_side", "1,1"}, {"vclass", "0,0"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.key);
    restart(0);
    WorkbookCopy book("two-row");
    play(run({importAnswers(book.path(), true, true)}));
    const std::string before = partText();
    book.set(kMain, c.key, c.cells);
    json answers = importAnswers(book.path(), true, true);
    answers.push_back(press("Input Validation"));
    answers.push_back(step(kVehicle, "cancel"));
    host::session().transcript.clear();
    play(answers);
    EXPECT_EQ(testutil::messages(),
              (std::vector<Message>{{"Input Validation",
                                     {"The vehicle data from spreadsheet are conflict with those from the existing "
                                      "feature.",
                                      "Creating or Updating is stopped."}}}));
    EXPECT_EQ(reportedCodes(), std::vector<int>{ZR_SAEPGWIZ_ERR_VEHICLE_CONFLICT});
    EXPECT_EQ(partText(), before);
  }

  restart(0);
  WorkbookCopy book("two-row");
  play(run({importAnswers(book.path(), true, true)}));
  book.set(kMain, "trans_type", "1,1");
  play(run({importAnswers(book.path(), true, true)}));
  EXPECT_EQ(vehicleValue("transmission_type"), "1");
  EXPECT_EQ(occupantNames().size(), 2u);
}

// A file that is not there is refused before anything is written.
TEST_F(ImportWizard, AMissingFileIsRefused) {
  WorkbookCopy book("two-row");
  json answers = importAnswers(book.path() + "/no-such-workbook.xls", true, true);
  answers.push_back(press("Input Validation"));
  answers.push_back(step(kVehicle, "cancel"));
  play(answers);
  EXPECT_EQ(testutil::messages(), (std::vector<Message>{{"Input Validation", {"File does not exist."}}}));
  EXPECT_TRUE(host::workPart().rules.empty());
}

// A workbook past the spreadsheet service's limits is refused with the
// cell and the limit it passed, before anything is written.
TEST_F(ImportWizard, AWorkbookPastTheLimitsNamesTheCellAndTheLimit) {
  WorkbookCopy book("two-row");
  book.write("Notes", "key,value\nremark," + std::string(SS_MAX_CELL_TEXT, 'x') + "\n");
  json answers = importAnswers(book.path(), true, true);
  answers.push_back(press("Input Validation"));
  answers.push_back(step(kVehicle, "cancel"));
  play(answers);
  EXPECT_EQ(testutil::messages(),
            (std::vector<Message>{{"Input Validation",
                                   {"The workbook exceeds the spreadsheet service's limits: worksheet \"Notes\", "
                                    "cell B2's text is past the limit of 1023 bytes"}}}));
  EXPECT_TRUE(host::workPart().rules.empty());
}

// An occupant whose targets are out of range stops the import: what it
// wrote before (the vehicle, the first occupant) is rolled back.
TEST_F(ImportWizard, AnOccupantOutOfRangeRollsEverythingBack) {
  WorkbookCopy book("two-row");
  book.set(kMain, "valid_occ", "\"Front Passenger, Driver\",");
  book.set(kDriverSheet, "h30", "300,11.81");
  json answers = importAnswers(book.path(), true, true);
  answers.push_back(press("Input Validation"));
  answers.push_back(step(kVehicle, "cancel"));
  play(answers);
  const std::vector<Message> shown = testutil::messages();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].lines.size(), 3u);
  EXPECT_EQ(shown[0].lines[1], testutil::kOutside);
  EXPECT_EQ(reportedCodes(), std::vector<int>{-1});
  EXPECT_TRUE(host::workPart().rules.empty());
  EXPECT_EQ(shows(kVehicle).size(), 2u);
}

// A driver whose back angle lies above 22 degrees within its class range
// imports without the standard back angle question, whether or not it was
// asked before in this load of the library.
TEST_F(ImportWizard, TheBackAngleQuestionIsNeverAsked) {
  for (bool askedBefore : {false, true}) {
    SCOPED_TRACE(askedBefore);
    restart(0);
    if (askedBefore) {
      host::user().add(saewiztest::backAngleQuestion(false));
      bool standard = false;
      EXPECT_FALSE(ZR_HPD_check_target_values(0, 0, 300.0, 456.0, 459.0, 0, 25.0, &standard, 0.0, 10.0, 0.0, true));
    }
    WorkbookCopy book("two-row");
    book.set(kMain, "vclass", "0,0");
    book.set(kDriverSheet, "A40", "25,25");
    book.set(kDriverSheet, "h30", "300,11.81");
    book.set(kPassengerSheet, "h30", "300,11.81");
    host::session().transcript.clear();
    play(run({importAnswers(book.path(), true, true)}));
    EXPECT_TRUE(testutil::messages().empty());
    EXPECT_EQ(occupantNames().size(), 2u);
    EXPECT_EQ(ZR_SAE_vpack_external_update(), 0);
    EXPECT_TRUE(testutil::messages().empty());
  }
}

// Two occupants on one seat: the interactive import asks which to update;
// cancelling the choice updates nothing and shows no error.
TEST_F(ImportWizard, TwoOccupantsOnASeatAreChosenBetween) {
  WorkbookCopy book("two-row");
  play(run({importAnswers(book.path(), true, false), importAnswers(book.path(), true, false)}));
  ASSERT_EQ(occupantNames().size(), 4u);
  char* feature = nullptr;
  tag_t tag = NULL_TAG;
  ASSERT_EQ(ZR_ask_feature_tag_and_name("occupant_packaging3", &tag, &feature), 0);
  const std::string third = feature;
  SM_free(feature);

  // Cancel.
  const std::string before = partText();
  book.set(kDriverSheet, "h30", "470,18.5");
  host::session().transcript.clear();
  json answers = importAnswers(book.path(), true, true);
  answers.push_back({{"dialog", kSelect}, {"do", "cancel"}});
  answers.push_back(step(kVehicle, "cancel"));
  play(answers);
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_TRUE(reportedCodes().empty());
  EXPECT_EQ(partText(), before);

  // Choose the third for the driver's seat, take the first offered for the
  // passenger's.
  answers = importAnswers(book.path(), true, true);
  answers.push_back({{"dialog", kSelect}, {"set", {{"@0", third}}}, {"do", "ok"}});
  answers.push_back({{"dialog", kSelect}, {"do", "ok"}});
  for (const json& a : run({})) answers.push_back(a);
  host::session().transcript.clear();
  play(answers);
  EXPECT_EQ(occupantNames().size(), 4u);
  EXPECT_EQ(value("occupant_packaging3", "Input_Seat_Height"), "470.000000");
  EXPECT_EQ(value("occupant_packaging1", "Input_Seat_Height"), "450.000000");
  EXPECT_EQ(vehicleValue("sht_instances"), "{\"occupant_packaging3\",\"occupant_packaging2\"}");
  const std::vector<json> lists = shows(kSelect);
  ASSERT_EQ(lists.size(), 2u);
}

// ---------------------------------------------------------------------------
// The silent re-import.

// Without a vehicle packaging instance there is nothing to do: 0, and no
// undo mark is set.
TEST_F(ImportWizard, TheSilentImportWithoutAVehicleDoesNothing) {
  EXPECT_EQ(ZR_SAE_vpack_external_update(), 0);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(host::workPart().rules.empty());
  EXPECT_TRUE(host::session().transcript.empty());
}

// The re-import updates the occupants of the kept workbook, silently.
TEST_F(ImportWizard, TheSilentImportUpdatesTheSameOccupants) {
  WorkbookCopy book("two-row");
  play(run({importAnswers(book.path(), true, true)}));
  book.set(kDriverSheet, "h30", "470,18.5");
  book.set(kPassengerSheet, "h30", "430,16.93");
  host::session().transcript.clear();
  const std::vector<std::string> marks = host::markNames();
  EXPECT_EQ(ZR_SAE_vpack_external_update(), 0);
  EXPECT_TRUE(testutil::events("message").empty());
  EXPECT_TRUE(testutil::events("dialog").empty());
  EXPECT_EQ(occupantNames(), (std::vector<std::string>{"occupant_packaging1", "occupant_packaging2"}));
  EXPECT_EQ(value("occupant_packaging1", "Input_Seat_Height"), "470.000000");
  EXPECT_EQ(value("occupant_packaging2", "Input_Seat_Height"), "430.000000");
  EXPECT_EQ(host::markNames(), marks);
}

// A failed re-import answers non-zero, shows no dialog, says so in the
// listing window and leaves the part as it was.
TEST_F(ImportWizard, AFailedSilentImportLeavesThePart) {
  struct Case {
    const char* id;
    void (*edit)(WorkbookCopy& book);
    int code;
  };
  const Case cases[] = {
      {"occupant out of range", [](WorkbookCopy& b) { b.set(kDriverSheet, "h30", "300,11.81"); }, -1},
      {"missing key", [](WorkbookCopy& b) { b.remove(kPassengerSheet, "a48_r"); }, SS_ERR_NOT_FOUND},
      {"conflicting layout", [](WorkbookCopy& b) { b.set(kMain, "row_count", "3,3"); },
       ZR_SAEPGWIZ_ERR_VEHICLE_CONFLICT},
      {"no worksheets left",
       [](WorkbookCopy& b) {
         for (const char* sheet : {kMain, kDriverSheet, kPassengerSheet}) b.drop(sheet);
       },
       SS_ERR_CANNOT_OPEN},
      {"workbook gone",
       [](WorkbookCopy& b) {
         for (const char* sheet : {kMain, kDriverSheet, kPassengerSheet}) b.drop(sheet);
         std::filesystem::remove(b.path());
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart(0);
    WorkbookCopy book("two-row");
    play(run({importAnswers(book.path(), true, true)}));
    c.edit(book);
    const std::string before = partText();
    const std::vector<std::string> marks = host::markNames();
    host::session().transcript.clear();
    const int rc = ZR_SAE_vpack_external_update();
    EXPECT_EQ(rc, c.code);
    EXPECT_TRUE(testutil::events("message").empty());
    EXPECT_TRUE(testutil::events("dialog").empty());
    EXPECT_FALSE(listing().empty());
    EXPECT_EQ(partText(), before);
    EXPECT_EQ(host::markNames(), marks);
  }
}

// Two occupants on one seat: the re-import takes the one the last import
// stored for the seat.
TEST_F(ImportWizard, TheSilentImportTakesTheStoredOccupantOfASharedSeat) {
  WorkbookCopy book("two-row");
  play(run({importAnswers(book.path(), true, false), importAnswers(book.path(), true, false)}));
  ASSERT_EQ(vehicleValue("sht_instances"), "{\"occupant_packaging3\",\"occupant_packaging4\"}");
  book.set(kDriverSheet, "h30", "470,18.5");
  EXPECT_EQ(ZR_SAE_vpack_external_update(), 0);
  EXPECT_EQ(occupantNames().size(), 4u);
  EXPECT_EQ(value("occupant_packaging3", "Input_Seat_Height"), "470.000000");
  EXPECT_EQ(value("occupant_packaging1", "Input_Seat_Height"), "450.000000");
  EXPECT_EQ(vehicleValue("sht_instances"), "{\"occupant_packaging3\",\"occupant_packaging4\"}");
}

}  // namespace saepgwiz_import_test
