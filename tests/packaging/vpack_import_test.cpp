// Tests of the import workbook readers on the workbooks of
// tests/packaging/workbooks: the main sheet into the vehicle record with its
// layout checks, occupant sheets into the H-point record (driver, passenger,
// the adjustable variable, the older toggle key), the value column the
// part's units choose, the column defaults, the numbers a cell's text gives,
// and the child instances the feature import writes and deletes.
#include "packaging/zr_vpack_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/vpack_test_util.h"
#include "packaging/workbook_copy.h"

namespace vpack_import_test {

namespace fs = std::filesystem;

// Tests the readers that load an import workbook, on copies of the sedan workbook that each test
// edits before opening. readVehicle and readHpd wrap the main-sheet and occupant-sheet readers; a
// failure is caught as a Corvane exception and returned as its code. errorDialogs pulls from the
// session transcript the "Spreadsheet Error" dialogs the readers show. Most tests read the main
// sheet before an occupant sheet, as the feature import does. SetUp and TearDown both reset the
// import state, because the column defaults are read once and would otherwise carry over between
// tests.
const char* const kMain = "Basic Vehicle Dimension";

// A copy of the sedan workbook, edited row by row before it is opened.
using Workbook = vpacktest::WorkbookCopy;

class ImportTest : public vpacktest::WriterTest {
 protected:
  // user().lenient is set after the base SetUp; inchPart resets the session and must set it again.
  void SetUp() override {
    vpacktest::WriterTest::SetUp();
    ZR_VPACK_reset_import_state();
    host::user().lenient = true;
  }
  // The last HPD record is freed here; the sheet list is freed by the destructor, which runs after
  // TearDown.
  void TearDown() override {
    ZR_HPD_free_values(&hpd);
    ZR_VPACK_reset_import_state();
    vpacktest::WriterTest::TearDown();
  }
  // Replaces the whole session with an inch-unit part, so the part, its occupant and the user
  // setting are all rebuilt.
  void inchPart() {
    host::resetSession();
    part = host::newPart("vehicle_in", PART_UNITS_INCH);
    KBL_init_part(part);
    addOccupant(kOccupant);
    host::user().lenient = true;
  }

  // Reads the main sheet; the code raised, 0 when none.
  int readVehicle(SS_workbook_t book) {
    // The record is reinitialised before every read, and sheets is freed and nulled first. A read
    // that raises then leaves nullptr, not a freed pointer for the destructor to free again.
    ZR_VPACK_init_vehicle_data(&vehicle);
    SM_free(sheets);
    sheets = nullptr;
    try {
      ZR_VPACK_read_vehicle_sheet(book, &vehicle, &sheetCount, &sheets);
    } catch (const Corvane::Error::Exception& e) {
      // Only the code is kept. The dialog text is checked separately through errorDialogs.
      return e.askCode();
    }
    return 0;
  }
  int readHpd(SS_workbook_t book, int sheet) {
    // Freeing before reinitialising lets a test call readHpd repeatedly without leaking the
    // previous record's strings.
    ZR_HPD_free_values(&hpd);
    ZR_HPD_init_values(&hpd);
    try {
      ZR_VPACK_read_hpd_values(book, sheet, &hpd);
    } catch (const Corvane::Error::Exception& e) {
      return e.askCode();
    }
    return 0;
  }

  // The "Spreadsheet Error" dialogs shown, one text per dialog.
  static std::vector<std::string> errorDialogs() {
    std::vector<std::string> out;
    for (const auto& e : host::session().transcript) {
      if (!e.contains("message") || e["message"] != "Spreadsheet Error") continue;
      std::string text;
      // The lines are joined with no separator, so a one-line dialog compares equal to its plain
      // message.
      for (const auto& line : e["lines"]) text += line.get<std::string>();
      out.push_back(text);
    }
    return out;
  }

  // All four members start zeroed or null, so TearDown and the destructor also run when a test
  // never reads.
  ZR_vpack_vehicle_data_s vehicle{};
  HPD_apf_values_s hpd{};
  int sheetCount = 0;
  int* sheets = nullptr;

 public:
  ~ImportTest() override { SM_free(sheets); }
};

TEST_F(ImportTest, MainSheetFillsTheVehicleAndFindsTheOccupantSheets) {
  Workbook wb;
  SS_workbook_t book = wb.open();
  ZR_VPACK_init_vehicle_data(&vehicle);
  // These fields are filled before the read to show which ones it resets: job header, analyst and
  // comments come back empty, while manager_mode keeps 1.
  vehicle.job_header = true;
  std::snprintf(vehicle.analyst, sizeof vehicle.analyst, "someone");
  vehicle.comment_count = 1;
  vehicle.comments = static_cast<char**>(SM_alloc(sizeof(char*)));
  vehicle.comments[0] = SM_string_copy("a comment");
  vehicle.manager_mode = 1;
  ASSERT_EQ(ZR_VPACK_read_vehicle_sheet(book, &vehicle, &sheetCount, &sheets), 0);
  EXPECT_EQ(vehicle.vehicle_class, 1);
  EXPECT_EQ(vehicle.transmission_type, 1);
  EXPECT_EQ(vehicle.driver_side, 0);
  EXPECT_EQ(vehicle.row_count, 2);
  EXPECT_EQ(vehicle.positions_per_row, 2);
  EXPECT_FALSE(vehicle.job_header);
  EXPECT_STREQ(vehicle.analyst, "");
  EXPECT_EQ(vehicle.comment_count, 0);
  EXPECT_EQ(vehicle.comments, nullptr);
  EXPECT_EQ(vehicle.manager_mode, 1);
  // Sheet indices are listed in the order of the main sheet's occupant list, the driver first,
  // then Rear Right.
  ASSERT_EQ(sheetCount, 2);
  EXPECT_EQ(sheets[0], wb.sheet("Driver"));
  EXPECT_EQ(sheets[1], wb.sheet("Rear Right"));
  EXPECT_TRUE(errorDialogs().empty());
}

TEST_F(ImportTest, MainSheetLayoutAndLookupFailuresAreShownAndRaised) {
  struct Case {
    const char* name;
    std::function<void(Workbook&)> edit;
    int code;
    // rows and positions are checked only when message is null.
    const char* message;  // null: no dialog, the vehicle read
    int rows, positions;
  };
  const char* const kRows = "Invalid value for the Maximum Number of Rows is found in <Basic Vehicle Dimension> sheet.";
  const char* const kPositions =
      "Invalid value for the Maximum Passenger Amount of each row is found in <Basic Vehicle Dimension> sheet.";
  // A cell text of "a,b" fills the value columns in order, mm then inch. Class B accepts whole
  // counts up to 8 rows and 5 positions; 9 rows, 6 positions, zero, negatives, text, fractions and
  // exponents are all refused.
  const Case cases[] = {
      {"class B, no rows", [](Workbook& w) { w.set(kMain, "row_count", "0,0"); }, 3770202, kRows, 0, 0},
      {"class B, negative rows", [](Workbook& w) { w.set(kMain, "row_count", "-1,"); }, 3770202, kRows, 0, 0},
      {"class B, no positions", [](Workbook& w) { w.set(kMain, "row_pos", "0,"); }, 3770202, kPositions, 0, 0},
      {"class B, negative positions", [](Workbook& w) { w.set(kMain, "row_pos", "-3,"); }, 3770202, kPositions, 0, 0},
      {"class B, text rows", [](Workbook& w) { w.set(kMain, "row_count", "many,"); }, 3770202, kRows, 0, 0},
      // Counts beyond a vehicle's layout, or no whole number, are refused,
      // not cut down to what their text begins with.
      {"class B, nine rows", [](Workbook& w) { w.set(kMain, "row_count", "9,"); }, 3770202, kRows, 0, 0},
      {"class B, a million rows", [](Workbook& w) { w.set(kMain, "row_count", "1000000,"); }, 3770202, kRows, 0, 0},
      {"class B, rows beyond an int", [](Workbook& w) { w.set(kMain, "row_count", "2147483648,"); }, 3770202, kRows,
       0, 0},
      {"class B, a fraction of rows", [](Workbook& w) { w.set(kMain, "row_count", "2.5,"); }, 3770202, kRows, 0, 0},
      {"class B, rows in an exponent", [](Workbook& w) { w.set(kMain, "row_count", "1e308,"); }, 3770202, kRows, 0,
       0},
      {"class B, six positions", [](Workbook& w) { w.set(kMain, "row_pos", "6,"); }, 3770202, kPositions, 0, 0},
      {"class B, the most there can be",
       [](Workbook& w) {
         w.set(kMain, "row_count", "8,");
         w.set(kMain, "row_pos", "5,");
       },
       0, nullptr, 8, 5},
      {"class A takes 4 by 3 over bad counts",
       [](Workbook& w) {
         w.set(kMain, "vclass", "0,");
         w.set(kMain, "row_count", "-2,");
         w.set(kMain, "row_pos", "0,");
       },
       0, nullptr, 4, 3},
      {"class A takes 4 by 3 over good counts", [](Workbook& w) { w.set(kMain, "vclass", "0,"); }, 0, nullptr, 4, 3},
      {"class A still needs the row key",
       [](Workbook& w) {
         w.set(kMain, "vclass", "0,");
         w.remove(kMain, "row_pos");
       },
       SS_ERR_NOT_FOUND, "Error occurs when reading parameter: row_pos from the spreadsheet.", 0, 0},
      {"no main sheet", [](Workbook& w) { w.drop(kMain); }, SS_ERR_NO_SHEET,
       "Can not find worksheet named <Basic Vehicle Dimension> to read basic vehicle dimensions.", 0, 0},
      {"occupant sheet missing", [](Workbook& w) { w.set(kMain, "valid_occ", "\"Driver;Front Right\","); },
       SS_ERR_NO_SHEET, "Can not find worksheet named <Front Right> to read occupant dimensions.", 0, 0},
      {"missing key", [](Workbook& w) { w.remove(kMain, "driver_side"); }, SS_ERR_NOT_FOUND,
       "Error occurs when reading parameter: driver_side from the spreadsheet.", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The transcript is cleared so errorDialogs sees only this case's dialogs.
    host::session().transcript.clear();
    Workbook wb;
    c.edit(wb);
    EXPECT_EQ(readVehicle(wb.open()), c.code);
    if (c.message) {
      EXPECT_EQ(errorDialogs(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(errorDialogs().empty());
      EXPECT_EQ(vehicle.row_count, c.rows);
      EXPECT_EQ(vehicle.positions_per_row, c.positions);
    }
  }
}

TEST_F(ImportTest, MainSheetNameComesFromTheCustomerDefault) {
  // The workbook keeps its "Basic Vehicle Dimension" sheet, so renaming the main sheet through the
  // default makes the lookup fail and the dialog name "Vehicle".
  host::session().customerDefaults["ZR_IMPORT_SPREADSHEET_MAIN_SHEET_NAME"] = "Vehicle";
  Workbook wb;
  EXPECT_EQ(readVehicle(wb.open()), SS_ERR_NO_SHEET);
  EXPECT_EQ(errorDialogs(),
            std::vector<std::string>{"Can not find worksheet named <Vehicle> to read basic vehicle dimensions."});
}

TEST_F(ImportTest, DriverSheetFillsTheHpointRecord) {
  Workbook wb;
  SS_workbook_t book = wb.open();
  ASSERT_EQ(readVehicle(book), 0);
  ASSERT_EQ(readHpd(book, wb.sheet("Driver")), 0);
  EXPECT_EQ(hpd.algorithm_version, 2);
  EXPECT_EQ(hpd.seating_position, 0);
  EXPECT_EQ(hpd.layout_row, 0);
  EXPECT_EQ(hpd.layout_pos, 0);
  EXPECT_DOUBLE_EQ(hpd.upper_leg_length, 445.0);
  EXPECT_DOUBLE_EQ(hpd.back_angle, 22.0);
  EXPECT_DOUBLE_EQ(hpd.seat_height, 300.0);
  EXPECT_DOUBLE_EQ(hpd.sgrp[0], 2500.0);
  EXPECT_DOUBLE_EQ(hpd.sgrp[1], -370.0);
  EXPECT_DOUBLE_EQ(hpd.sgrp[2], 600.0);
  EXPECT_DOUBLE_EQ(hpd.seat_track_travel, 240.0);
  EXPECT_EQ(hpd.male_female_ratio, 2);
  EXPECT_DOUBLE_EQ(hpd.pv_angle, 13.5);
  EXPECT_EQ(hpd.occ_position_method, 1);
  EXPECT_EQ(hpd.lock_type, 2);
  EXPECT_EQ(hpd.use_adjust_variable, 1);
  EXPECT_EQ(hpd.clear_interference, 1);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.shoe_angle, 87.0);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.ankle_angle, 92.0);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.heel_point[0], 1600.0);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.heel_point[1], -380.0);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.heel_point[2], 250.0);
  EXPECT_DOUBLE_EQ(hpd.lateral_offset, 5.0);
  // The arclength is kept as text with six decimals, like adjust_variable_str; 44.5 there is l53,
  // because this sheet's variable type is 1.
  EXPECT_STREQ(hpd.value_str[HPD_TEXT_SGRP_ARCLENGTH], "12.500000");
  EXPECT_DOUBLE_EQ(hpd.distance_off, 3.0);
  EXPECT_EQ(hpd.variable_type, 1);
  EXPECT_STREQ(hpd.adjust_variable_str, "44.500000");
}

TEST_F(ImportTest, AdjustableVariableFollowsVariableAndLockType) {
  struct Case {
    int variableType, lockType;
    const char* text;
  };
  // a47 87, h30 300, a46_r 92, l53 44.5, a42 95, a57 20, a44 120.
  const Case cases[] = {
      {0, 0, "87.000000"},  {0, 2, "300.000000"}, {0, 1, "92.000000"}, {0, 3, "92.000000"},
      {1, 0, "44.500000"},  {1, 2, "44.500000"},  {2, 1, "95.000000"}, {3, 2, "20.000000"},
      {4, 0, "120.000000"}, {-1, 2, "120.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variableType) + "/" + std::to_string(c.lockType));
    Workbook wb;
    wb.set("Driver", "rt_deviate_type", std::to_string(c.variableType) + ",");
    wb.set("Driver", "rt_lock_type", std::to_string(c.lockType) + ",");
    SS_workbook_t book = wb.open();
    ASSERT_EQ(readVehicle(book), 0);
    ASSERT_EQ(readHpd(book, wb.sheet("Driver")), 0);
    EXPECT_STREQ(hpd.adjust_variable_str, c.text);
  }
}

TEST_F(ImportTest, UseVariableToggleComesFromTheKeyOfTheVersion) {
  struct Case {
    const char* version;  // null: no version key
    const char* deviate;  // null: no rt_use_deviate key
    const char* alpha;    // null: no rt_use_ALPHA key
    int code, toggle;
    bool adjustRead;
  };
  // With version 2 the toggle comes from rt_use_deviate; with version 1 or no version key it comes
  // from rt_use_ALPHA. When the key the version calls for is missing, the read raises, even if the
  // other key is there.
  const Case cases[] = {
      {"2", "1", nullptr, 0, 1, true},
      {"2", "0", "1", 0, 0, false},
      {nullptr, nullptr, "1", 0, 1, false},
      {nullptr, "1", "0", 0, 0, false},
      {"1", nullptr, "1", 0, 1, false},
      {"2", nullptr, "1", SS_ERR_NOT_FOUND, 0, false},
      {nullptr, "1", nullptr, SS_ERR_NOT_FOUND, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version ? c.version : "-") + (c.deviate ? c.deviate : "-") + (c.alpha ? c.alpha : "-"));
    Workbook wb;
    if (c.version) wb.set("Driver", "Algorithm_version", std::string(c.version) + ",");
    else wb.remove("Driver", "Algorithm_version");
    if (c.deviate) wb.set("Driver", "rt_use_deviate", std::string(c.deviate) + ",");
    else wb.remove("Driver", "rt_use_deviate");
    if (c.alpha) wb.set("Driver", "rt_use_ALPHA", std::string(c.alpha) + ",");
    else wb.remove("Driver", "rt_use_ALPHA");
    SS_workbook_t book = wb.open();
    ASSERT_EQ(readVehicle(book), 0);
    // The transcript is cleared after the main read, so the dialog check sees only the occupant
    // read.
    host::session().transcript.clear();
    ASSERT_EQ(readHpd(book, wb.sheet("Driver")), c.code);
    if (c.code) continue;
    EXPECT_TRUE(errorDialogs().empty());
    EXPECT_EQ(hpd.algorithm_version, c.version ? std::stoi(c.version) : 0);
    EXPECT_EQ(hpd.use_adjust_variable, c.toggle);
    // The adjustable variable is read only with version 2 and the toggle on. Every other case
    // leaves "800.0", including the one with no version and the ALPHA toggle on.
    EXPECT_STREQ(hpd.adjust_variable_str, c.adjustRead ? "44.500000" : "800.0");
  }
}

TEST_F(ImportTest, PassengerSheetNeedsNoDriverKeys) {
  Workbook wb;
  SS_workbook_t book = wb.open();
  ASSERT_EQ(readVehicle(book), 0);
  ASSERT_EQ(readHpd(book, wb.sheet("Rear Right")), 0);
  // The passenger sheet gives version 0 and row 1, position 1, with the left shoe placed and no
  // second right leg.
  EXPECT_EQ(hpd.algorithm_version, 0);
  EXPECT_EQ(hpd.seating_position, 1);
  EXPECT_EQ(hpd.layout_row, 1);
  EXPECT_EQ(hpd.layout_pos, 1);
  EXPECT_TRUE(hpd.position_left_shoe);
  EXPECT_DOUBLE_EQ(hpd.left_shoe.heel_point[0], 2700.0);
  EXPECT_DOUBLE_EQ(hpd.left_shoe.shoe_angle, 30.0);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.heel_point[1], 420.0);
  EXPECT_DOUBLE_EQ(hpd.right_shoe.shoe_angle, 28.0);
  EXPECT_FALSE(hpd.add_second_right_leg);
  EXPECT_TRUE(errorDialogs().empty());
}

TEST_F(ImportTest, MissingOccupantKeyIsShownAndRaised) {
  Workbook wb;
  wb.remove("Rear Right", "a48_r");
  SS_workbook_t book = wb.open();
  ASSERT_EQ(readVehicle(book), 0);
  EXPECT_EQ(readHpd(book, wb.sheet("Rear Right")), SS_ERR_NOT_FOUND);
  EXPECT_EQ(errorDialogs(), std::vector<std::string>{"Error occurs when reading parameter: a48_r from the spreadsheet."});
}

TEST_F(ImportTest, InchPartReadsOccupantSheetsFromTheInchColumn) {
  inchPart();
  Workbook wb;
  // The main sheet's inch column would give another layout.
  wb.set(kMain, "row_count", "2,7");
  wb.set(kMain, "row_pos", "2,5");
  SS_workbook_t book = wb.open();
  ASSERT_EQ(readVehicle(book), 0);
  EXPECT_EQ(vehicle.row_count, 2);
  EXPECT_EQ(vehicle.positions_per_row, 2);
  ASSERT_EQ(readHpd(book, wb.sheet("Driver")), 0);
  // The occupant values come from the inch column, as written in the sheet, for example 11.81 for
  // seat height.
  EXPECT_DOUBLE_EQ(hpd.seat_height, 11.81);
  EXPECT_DOUBLE_EQ(hpd.upper_leg_length, 17.52);
  EXPECT_STREQ(hpd.adjust_variable_str, "1.750000");
}

TEST_F(ImportTest, ColumnDefaultsAreReadOnceAndMoveTheVersionProbeOut) {
  host::session().customerDefaults["ZR_VPACK_IMPORT_NAME_COLUMN"] = "2";
  host::session().customerDefaults["ZR_VPACK_IMPORT_VALUE_COLUMN_MM"] = "3";
  host::session().customerDefaults["ZR_VPACK_IMPORT_VALUE_COLUMN_EN"] = "1";
  int name = 0, mm = 0, inch = 0;
  // The first ask reads the defaults; after that they are cached until
  // ZR_VPACK_reset_import_state.
  ZR_VPACK_ask_import_columns(&name, &mm, &inch);
  EXPECT_EQ(std::vector<int>({name, mm, inch}), std::vector<int>({2, 3, 1}));
  // This later change is ignored, so the name column stays 2.
  host::session().customerDefaults["ZR_VPACK_IMPORT_NAME_COLUMN"] = "5";
  ZR_VPACK_ask_import_columns(&name, &mm, &inch);
  EXPECT_EQ(name, 2);

  Workbook wb;
  // With the name in column 2 and the value in column 3, "x,Algorithm_version,2" is found by key,
  // and read_int returns 2.
  wb.write("Seat", "x,Algorithm_version,2\nx,isDriver,0\n");
  SS_workbook_t book = wb.open();
  EXPECT_EQ(ZR_VPACK_read_int(book, wb.sheet("Seat"), "Algorithm_version"), 2);
  ZR_HPD_init_values(&hpd);
  try {
    ZR_VPACK_read_hpd_values(book, wb.sheet("Seat"), &hpd);
  } catch (const Corvane::Error::Exception&) {
    // The passenger keys are not in this sheet: the version is read first.
  }
  // isDriver 0 makes this a passenger sheet, so algorithm_version stays 0 even though the key
  // holds 2 under the moved columns.
  EXPECT_EQ(hpd.algorithm_version, 0);
}

TEST_F(ImportTest, ValuesAreTheNumbersTheirTextsBeginWith) {
  struct Case {
    const char* cell;
    int integer;
    double real;
  };
  // The integer is the leading integer text, clamped to int range, while the real is the leading
  // decimal text, with 1e999 clamped to the largest double. For example, "1.5e2x" gives 1 and 150;
  // hex, inf, nan and a bare sign give 0.
  const Case cases[] = {
      {"12", 12, 12.0},         {"  -7.9", -7, -7.9},      {"+3abc", 3, 3.0},     {"1.5e2x", 1, 150.0},
      {"2e", 2, 2.0},           {"abc", 0, 0.0},           {"", 0, 0.0},          {".5", 0, 0.5},
      {"0x10", 0, 0.0},         {"inf", 0, 0.0},           {"nan", 0, 0.0},       {"-", 0, 0.0},
      {"99999999999", 2147483647, 99999999999.0},          {"-99999999999", -2147483648, -99999999999.0},
      {"1e999", 1, 1.7976931348623157e308},
  };
  Workbook wb;
  std::string text;
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    text += "k" + std::to_string(i) + ",\"" + cases[i].cell + "\"\n";
  wb.write("Values", text);
  SS_workbook_t book = wb.open();
  const int sheet = wb.sheet("Values");
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(cases[i].cell);
    const std::string key = "k" + std::to_string(i);
    EXPECT_EQ(ZR_VPACK_read_int(book, sheet, key.c_str()), cases[i].integer);
    EXPECT_DOUBLE_EQ(ZR_VPACK_read_double(book, sheet, key.c_str()), cases[i].real);
  }
}

TEST_F(ImportTest, AFailedLookupRaisesTheServiceCode) {
  Workbook wb;
  SS_workbook_t book = wb.open();
  for (const char* call : {"SS_find_in_column", "SS_read_cell"}) {
    SCOPED_TRACE(call);
    host::session().transcript.clear();
    // Only call and code are set, so the other fault fields keep their defaults.
    host::Fault f;
    f.call = call;
    f.code = 4711;
    host::armFault(f);
    try {
      ZR_VPACK_read_int(book, wb.sheet("Driver"), "LLT");
      ADD_FAILURE() << "no error raised";
    } catch (const Corvane::Error::Exception& e) {
      // The raised code is the failing service's own 4711, not a reader code, and one dialog names
      // the key.
      EXPECT_EQ(e.askCode(), 4711);
    }
    // Cleared so the next iteration's fault is the only one armed.
    host::clearFaults();
    EXPECT_EQ(errorDialogs(), std::vector<std::string>{"Error occurs when reading parameter: LLT from the spreadsheet."});
  }
}

namespace {

// A parameter of the first instance of a class, as a number.
double paramOf(const char* ruleClass, const char* name) {
  // Only the first instance of the class is read; a value that is not a number makes std::stod
  // throw.
  for (const host::RuleInstance& r : host::workPart().rules) {
    if (!host::sameName(r.ruleClass, ruleClass)) continue;
    for (const host::RuleParam& p : r.params)
      if (p.name == name) return std::stod(p.value);
  }
  // Returning -1 after recording the failure keeps the caller's EXPECT_NEAR running.
  ADD_FAILURE() << ruleClass << " has no " << name;
  return -1.0;
}

// The feature import on the sedan's sheets: which children the occupant has
// afterwards, from an occupant that already had children of classes the
// sheet switches off, does not apply to, or (the posture checker's
// extraction) a driver sheet always deletes; and the built-in lengths the
// writers get in the part's units.
TEST_F(ImportTest, FeatureImportWritesTheSeatsBlocksAndDeletesTheOnesSwitchedOff) {
  struct Case {
    const char* sheet;
    bool inch;
    std::map<std::string, int> children;  // class -> count afterwards
    std::vector<std::pair<const char*, std::vector<std::pair<const char*, double>>>> values;
  };
  // These children exist before the import. A driver sheet deletes all but the rear view, and Rear
  // Right keeps all but the rear view.
  const std::vector<const char*> before = {
      "%kz_zr_extract_dp_checker", "%kz_zr_extract_shin_knee", "%kz_zr_sae_seat_position", "%kz_zr_extract_seatlines",
      "%kz_zr_sae_rear_view",      "%kz_zr_extract_seatbelt",  "%kz_zr_sae_vision_angle",
  };
  const std::map<std::string, int> driver = {
      {"%hpd_test_instance", 1},    {"%kz_zr_extract_eyellipse", 2}, {"%kz_zr_extract_hand_reach", 1},
      {"%kz_zr_extract_stomach", 1}, {"%kz_zr_sae_dp_checker", 1},   {"%kz_zr_sae_hip_track_travel_graph", 1},
      {"%kz_zr_sae_rear_view", 1},  {"%kz_zr_sae_side_view", 1},     {"%kz_zr_sae_steering_wheel_position", 1},
  };
  // In the inch case, the built-in lengths are converted: 240 mm gives 9.448819 (240/25.4), and
  // 26, 150 and 200 mm give 1.023622, 5.905512 and 7.874016. hip_travel_len 9.45 and the steering
  // values 22.83 and 25.2 come from the sheet's inch column instead.
  const Case cases[] = {
      {"Driver", false, driver,
       {{"%kz_zr_sae_hip_track_travel_graph",
         {{"hip_travel_heg", 240.0}, {"sgrp_rl_hip_heg", 26.0}, {"sgrp_rl_hip_len", 0.0}, {"tlb", 0.0},
          {"thc", 0.0}, {"thd", 0.0}, {"hip_travel_len", 240.0}}},
        {"%kz_zr_sae_rear_view", {{"height_armrest", 150.0}}},
        {"%kz_zr_sae_steering_wheel_position",
         {{"ahp_swc_len", 580.0}, {"ahp_swc_heg", 640.0}, {"steer_torso_clearance", 200.0}}}}},
      {"Driver", true, driver,
       {{"%kz_zr_sae_hip_track_travel_graph",
         {{"hip_travel_heg", 9.448819}, {"sgrp_rl_hip_heg", 1.023622}, {"sgrp_rl_hip_len", 0.0},
          {"hip_travel_len", 9.45}}},
        {"%kz_zr_sae_rear_view", {{"height_armrest", 5.905512}}},
        {"%kz_zr_sae_steering_wheel_position",
         {{"ahp_swc_len", 22.83}, {"ahp_swc_heg", 25.2}, {"steer_torso_clearance", 7.874016}}}}},
      {"Rear Right", false,
       {{"%hpd_test_instance", 1},
        {"%kz_zr_extract_dp_checker", 1},
        {"%kz_zr_extract_eyellipse", 1},
        {"%kz_zr_extract_seatbelt", 1},
        {"%kz_zr_extract_seatlines", 1},
        {"%kz_zr_extract_shin_knee", 1},
        {"%kz_zr_sae_seat_position", 1},
        {"%kz_zr_sae_vision_angle", 1}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + (c.inch ? " inch" : " mm"));
    // Both branches rebuild the part, so each case starts with only the occupant and the children
    // added below.
    if (c.inch) inchPart();
    else SetUp();
    int n = 0;
    for (const char* child : before) addChild("old_" + std::to_string(n++), child, kOccupant);
    Workbook wb;
    SS_workbook_t book = wb.open();
    ASSERT_EQ(readVehicle(book), 0);
    ASSERT_EQ(readHpd(book, wb.sheet(c.sheet)), 0);
    EXPECT_EQ(ZR_VPACK_import_occupant_features(&vehicle, &hpd, kOccupant, book, wb.sheet(c.sheet)), 0);
    std::map<std::string, int> after;
    // All rule instances in the part are counted, the occupant included, so any leftover or extra
    // child breaks the comparison.
    for (const host::RuleInstance& r : host::workPart().rules) after[r.ruleClass]++;
    EXPECT_EQ(after, c.children);
    for (const auto& instance : c.values)
      for (const auto& value : instance.second)
        EXPECT_NEAR(paramOf(instance.first, value.first), value.second, 1e-6) << instance.first << " " << value.first;
    EXPECT_TRUE(errorDialogs().empty());
  }
}

// A block whose write the rule engine refuses: the writer reports it and
// rolls back its own write, and the import goes on with the next blocks.
TEST_F(ImportTest, ABlockThatFailsIsReportedAndTheImportGoesOn) {
  Workbook wb;
  SS_workbook_t book = wb.open();
  ASSERT_EQ(readVehicle(book), 0);
  ASSERT_EQ(readHpd(book, wb.sheet("Driver")), 0);
  // The steering wheel is the first instance written, the posture checker
  // the second.
  host::armFault({"ZR_RL_create_child_rule", 4711, 2, 1, "return"});
  EXPECT_EQ(ZR_VPACK_import_occupant_features(&vehicle, &hpd, kOccupant, book, wb.sheet("Driver")), 0);
  // An empty list proves the armed fault actually fired during the import.
  EXPECT_TRUE(host::faultsNeverFired().empty());
  std::map<std::string, int> after;
  for (const host::RuleInstance& r : host::workPart().rules) after[r.ruleClass]++;
  EXPECT_EQ(after, (std::map<std::string, int>{{"%hpd_test_instance", 1},
                                               {"%kz_zr_extract_eyellipse", 2},
                                               {"%kz_zr_extract_hand_reach", 1},
                                               {"%kz_zr_extract_stomach", 1},
                                               {"%kz_zr_sae_hip_track_travel_graph", 1},
                                               {"%kz_zr_sae_rear_view", 1},
                                               {"%kz_zr_sae_side_view", 1},
                                               {"%kz_zr_sae_steering_wheel_position", 1}}));
  // One report for the failed block, and no undo mark left behind.
  EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{{4711, "zr_vpack_util"}}));
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(ImportTest, FeatureImportNeedsOnlyTheKeysOfTheBlocksThatApply) {
  // A passenger in the middle of a rear row: no driver, rear-view or
  // hip-travel keys; the blocks switched off need none of their values.
  Workbook wb;
  // Three positions per row make Layout_pos 1 the middle seat of the row.
  wb.set(kMain, "row_pos", "3,");
  // Every listed key is 0, and no other key exists, so any extra lookup by a switched-off block
  // would raise and show a dialog.
  wb.write("Middle",
           "Name,mm,in\nisDriver,0,\nLayout_row,1,\nLayout_pos,1,\nLLT,0,\nUPPER_LLT,0,\nLOWER_LLT,0,\n"
           "A27,0,\nA40,0,\nl81,0,\nh30,0,\nl31,0,\nw20,0,\nh70,0,\nleft_leg,0,\nl98_l,0,\nfrp_ly,0,\n"
           "h98_l,0,\na48_l,0,\ntl23,0,\nh56,0,\nrestraint_system_type,0,\nmale_female_ratio,0,\nl98_r,0,\n"
           "frp_ry,0,\nh98_r,0,\na48_r,0,\n2nd_right_leg,0,\nl98_r_2nd,0,\nfrp_r_2ndy,0,\nh98_r_2nd,0,\n"
           "a48_r_2nd,0,\nflo_geom,0,\nknee_geom,0,\nflo_per,0,\nh67,0,\nl62,0,\nhead_geom,0,\n"
           "seat_dim_opt,0,\nj383_opt,0,\nj1369_opt,0,\nanch_loc,0,\nrout_type,0,\n");
  SS_workbook_t book = wb.open();
  ASSERT_EQ(readVehicle(book), 0);
  ASSERT_EQ(readHpd(book, wb.sheet("Middle")), 0);
  addChild("old_rear", "%kz_zr_sae_rear_view", kOccupant);
  EXPECT_EQ(ZR_VPACK_import_occupant_features(&vehicle, &hpd, kOccupant, book, wb.sheet("Middle")), 0);
  EXPECT_TRUE(errorDialogs().empty());
  // The existing rear view child is counted again: still exactly one after the import.
  EXPECT_EQ(instancesOf("%kz_zr_sae_rear_view").size(), 1u);
}

}  // namespace

}  // namespace vpack_import_test
