// The import workbook readers: keys looked up in a worksheet's name column,
// their values read as text from the value column the part's units choose,
// and turned into the vehicle, H-point and feature records.
#include "packaging/zr_vpack_import.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"

namespace {

// Title of the error dialog, and the prefix of each error line written to the listing window for a
// silent import.
const char* const kErrorTitle = "Spreadsheet Error";
// Name of the worksheet with the vehicle dimensions, used unless the
// ZR_IMPORT_SPREADSHEET_MAIN_SHEET_NAME default gives a text.
const char* const kMainSheetDefault = "Basic Vehicle Dimension";

// Module state: the column numbers, read once, and the main worksheet of
// the last vehicle read.
struct ImportState {
  // True until ZR_VPACK_ask_import_columns has read the column defaults; a reset sets it true
  // again, so the defaults are read anew.
  bool columnsToRead = true;
  // Column numbers used when no default is configured: names in column 1, millimetre values in 2,
  // inch values in 3.
  int nameColumn = 1;
  int mmColumn = 2;
  int inchColumn = 3;
  // Index of the main worksheet of the last vehicle read, or -1 before any; ZR_VPACK_read_cell
  // reads this sheet from the millimetre column whatever the part's units.
  int mainSheet = -1;
  // Set through ZR_VPACK_set_import_errors_listed; when true, fail writes to the listing window
  // instead of opening a dialog.
  bool listErrors = false;
};

// One state per library load, built on first use; ZR_VPACK_reset_import_state assigns a fresh one.
ImportState& importState() {
  static ImportState s;
  return s;
}

// A host-memory text released at the end of the scope.
struct HostText {
  // Owns a text returned by ZR_VPACK_read_cell or a default read; it is released with SM_free at
  // scope end.
  char* text = nullptr;
  ~HostText() { SM_free(text); }
};

// Shows the one-line error dialog (or, for a silent import, writes it to
// the listing window) and raises the code.
[[noreturn]] void fail(const std::string& message, int code) {
  // The dialog takes an array of lines, so the single line is passed by address with a count of 1.
  const char* line = message.c_str();
  if (importState().listErrors) {
    LW_write_line((std::string(kErrorTitle) + ": " + message).c_str());
  } else {
    mtErrorDialog(kErrorTitle, &line, 1);
  }
  // Does not return, so callers go on only after a successful host call and never use a row or
  // text left unset by a failure.
  ERROR_raise(code);
}

// The number a text begins with: blanks, an optional sign and decimal
// digits; 0 when there is none. Values beyond an int's range stop at its
// bounds.
int leadingInt(const char* text) {
  // A null text and one without digits both give 0.
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  // The sign is consumed here; only '-' makes the result negative.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  // One above the int maximum (2147483648), so that "-2147483648" still reaches the int minimum
  // exactly.
  const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    // Once the value reaches the limit, further digits are skipped, so the long long cannot
    // overflow on a long digit run.
    if (value < limit) value = value * 10 + (*p - '0');
    ++p;
  }
  if (value > limit) value = limit;
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The decimal real number a text begins with (an exponent allowed); 0 when
// there is none. No hexadecimal forms, infinities or not-a-numbers.
double leadingDouble(const char* text) {
  // The accepted characters are copied into `number` before strtod is called, so strtod never sees
  // hexadecimal, "inf" or "nan" forms.
  if (!text) return 0.0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  std::string number;
  if (*p == '+' || *p == '-') number += *p++;
  // Counts digits before and after the point together: "." or "-" alone gives 0, while ".5" and
  // "5." are numbers.
  std::size_t digits = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) number += *p++, ++digits;
  if (*p == '.') {
    number += *p++;
    while (std::isdigit(static_cast<unsigned char>(*p))) number += *p++, ++digits;
  }
  if (digits == 0) return 0.0;
  // The exponent is kept only when a digit follows "e" and its sign: "2e" and "2e+" both read as
  // 2, and "-.5e3x" as -500.
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    std::string exponent = "e";
    if (*e == '+' || *e == '-') exponent += *e++;
    if (std::isdigit(static_cast<unsigned char>(*e))) {
      while (std::isdigit(static_cast<unsigned char>(*e))) exponent += *e++;
      number += exponent;
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // strtod returns an infinity when a value overflows, as with "1e400"; it is clamped to the
  // largest finite double of the same sign.
  if (value > std::numeric_limits<double>::max()) return std::numeric_limits<double>::max();
  if (value < -std::numeric_limits<double>::max()) return -std::numeric_limits<double>::max();
  return value;
}

// A count of the vehicle's layout: a whole number from 1 to `most` as the
// cell holds it, else 0 ("2.5", "1e308", a million rows are no layout and
// must not be cut down to one without a word).
int layoutCount(SS_workbook_t book, int sheet, const char* key, int most) {
  // Counts are read with strtol instead of leadingInt, so a fraction or exponent is refused rather
  // than cut off at its integer part.
  HostText cell{ZR_VPACK_read_cell(book, sheet, key)};
  // A cell returning no text is treated as empty and gives 0.
  const char* text = cell.text ? cell.text : "";
  char* end = nullptr;
  // strtol sets errno only on a range error, so it is cleared first to tell a new ERANGE from an
  // old one.
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // No digits at all, or a value beyond a long's range, is no count.
  if (end == text || errno == ERANGE) return 0;
  while (*end == ' ' || *end == '\t') ++end;
  // Only trailing blanks and tabs may follow the digits: "3 " gives 3, but "2.5" and "1e308" give
  // 0.
  if (*end != '\0') return 0;
  return value >= 1 && value <= most ? static_cast<int>(value) : 0;
}

// An option is on only when the cell's leading integer is exactly 1: "1" and "1.9" are on, while
// "2", an empty cell or a word are off.
bool readOption(SS_workbook_t book, int sheet, const char* key) {
  return ZR_VPACK_read_int(book, sheet, key) == 1;
}

int partUnits() { return PART_ask_units(CONTEXT_ask_work_part()); }

// A length given in millimetres, in the part's units.
double millimetres(double value) { return zr_convert_unit(value, ZR_UNIT_MM, partUnits()); }

// The "%f" text of a number, in host memory.
char* numberText(double value) {
  // The "%f" text is cut to HPD_TEXT_SIZE - 1 characters when longer.
  char text[HPD_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%f", value);
  return SM_string_copy(text);
}

}  // namespace

// Any of the three outputs may be null; the others are still filled.
void ZR_VPACK_ask_import_columns(int* nameColumn, int* mmColumn, int* inchColumn) {
  ImportState& s = importState();
  // The defaults are read on the first call only; later calls return the cached numbers until a
  // reset.
  if (s.columnsToRead) {
    s.columnsToRead = false;
    // The numbers are taken as they stand: a column fills no field of the
    // part, and one the workbook cannot have is refused by the host's read
    // of the cell, which the import reports.
    s.nameColumn = tessun::defaultInteger("ZR_VPACK_IMPORT_NAME_COLUMN", s.nameColumn, tessun::Takes::anything());
    s.mmColumn = tessun::defaultInteger("ZR_VPACK_IMPORT_VALUE_COLUMN_MM", s.mmColumn, tessun::Takes::anything());
    s.inchColumn = tessun::defaultInteger("ZR_VPACK_IMPORT_VALUE_COLUMN_EN", s.inchColumn, tessun::Takes::anything());
  }
  if (nameColumn) *nameColumn = s.nameColumn;
  if (mmColumn) *mmColumn = s.mmColumn;
  if (inchColumn) *inchColumn = s.inchColumn;
}

// Clears the main sheet index and the silent-error flag as well, and makes the next column query
// read the defaults again.
void ZR_VPACK_reset_import_state() { importState() = ImportState(); }

namespace {
// A fresh load of the library reads the column defaults again.
const tessun::LibraryStateReset importStateReset(ZR_VPACK_reset_import_state);
}  // namespace

// Returns the previous setting, so a caller can restore it after a silent import.
bool ZR_VPACK_set_import_errors_listed(bool listed) {
  const bool previous = importState().listErrors;
  importState().listErrors = listed;
  return previous;
}

// Returns the cell text of `key` in host memory; callers release it with SM_free, here through
// HostText.
char* ZR_VPACK_read_cell(SS_workbook_t book, int sheet, const char* key) {
  int nameColumn = 1, mmColumn = 2, inchColumn = 3;
  ZR_VPACK_ask_import_columns(&nameColumn, &mmColumn, &inchColumn);
  // Example: in an inch part an occupant sheet is read from the inch column (3 by default), but
  // the main sheet always from the millimetre column.
  const int column = partUnits() == PART_UNITS_INCH && sheet != importState().mainSheet ? inchColumn : mmColumn;
  const std::string message =
      std::string("Error occurs when reading parameter: ") + (key ? key : "") + " from the spreadsheet.";
  int row = 0;
  // A key missing from the name column fails with a message naming the key and the host's code.
  if (int rc = SS_find_in_column(book, sheet, nameColumn, key, &row)) fail(message, rc);
  int type = SS_CELL_EMPTY;
  char* text = nullptr;
  if (int rc = SS_read_cell(book, sheet, row, column, &type, &text)) fail(message, rc);
  return text;
}

int ZR_VPACK_read_int(SS_workbook_t book, int sheet, const char* key) {
  HostText cell{ZR_VPACK_read_cell(book, sheet, key)};
  return leadingInt(cell.text);
}

double ZR_VPACK_read_double(SS_workbook_t book, int sheet, const char* key) {
  HostText cell{ZR_VPACK_read_cell(book, sheet, key)};
  return leadingDouble(cell.text);
}

// The outputs are cleared first, so on an early return or a failure they show no sheets.
int ZR_VPACK_read_vehicle_sheet(SS_workbook_t book, ZR_vpack_vehicle_data_s* vehicle, int* sheetCount,
                                int** sheets) {
  *sheetCount = 0;
  *sheets = nullptr;
  std::string mainName = kMainSheetDefault;
  {
    HostText configured;
    // The configured text is copied into mainName, and its host memory is freed when the block
    // ends.
    if (tessun::readDefault(nullptr, "ZR_IMPORT_SPREADSHEET_MAIN_SHEET_NAME", ZR_DEFFILE_TEXT, &configured.text,
                            tessun::Takes::anything()) &&
        configured.text)
      mainName = configured.text;
  }
  int mainSheet = -1;
  if (int rc = SS_ask_worksheet_index(book, mainName.c_str(), &mainSheet))
    fail("Can not find worksheet named <" + mainName + "> to read basic vehicle dimensions.", rc);
  // Recorded before the reads below, so that ZR_VPACK_read_cell reads the main sheet from the
  // millimetre column from here on.
  importState().mainSheet = mainSheet;

  vehicle->vehicle_class = ZR_VPACK_read_int(book, mainSheet, "vclass");
  vehicle->transmission_type = ZR_VPACK_read_int(book, mainSheet, "trans_type");
  vehicle->driver_side = ZR_VPACK_read_int(book, mainSheet, "driver_side");
  // The maximum row and position counts bound what layoutCount accepts; anything outside gives 0
  // and fails below.
  vehicle->row_count = layoutCount(book, mainSheet, "row_count", ZR_VPACK_MAX_ROWS);
  // A class 0 vehicle always gets 4 rows and 3 positions, whatever the cells hold; the cells are
  // still read, so a missing key still fails.
  if (vehicle->vehicle_class == 0) vehicle->row_count = 4;
  // A count that is no whole number from 1 to the most a vehicle holds is
  // no layout either.
  if (vehicle->row_count <= 0)
    fail("Invalid value for the Maximum Number of Rows is found in <" + mainName + "> sheet.",
         ZR_VPACK_ERR_INVALID_LAYOUT);
  vehicle->positions_per_row = layoutCount(book, mainSheet, "row_pos", ZR_VPACK_MAX_POSITIONS);
  if (vehicle->vehicle_class == 0) vehicle->positions_per_row = 3;
  if (vehicle->positions_per_row <= 0)
    fail("Invalid value for the Maximum Passenger Amount of each row is found in <" + mainName + "> sheet.",
         ZR_VPACK_ERR_INVALID_LAYOUT);

  // The job header fields are cleared rather than read; the existing comments must be host memory
  // or null, since they are freed here.
  vehicle->job_header = false;
  vehicle->vehicle_code[0] = vehicle->analyst[0] = vehicle->department[0] = vehicle->date[0] = '\0';
  for (int i = 0; i < vehicle->comment_count && vehicle->comments; ++i) SM_free(vehicle->comments[i]);
  SM_free(vehicle->comments);
  vehicle->comment_count = 0;
  vehicle->comments = nullptr;

  // The cell lists the names of the occupant worksheets and is split into separate names below.
  HostText list{ZR_VPACK_read_cell(book, mainSheet, "valid_occ")};
  int count = 0;
  char** names = nullptr;
  // A parse failure is raised with its code directly, without a dialog.
  if (int rc = ZR_phrase_string_to_string_list(list.text, &count, &names)) ERROR_raise(rc);
  // Frees the parsed names when the function's scope ends, after the indices have been looked up.
  struct Names {
    int count;
    char** names;
    ~Names() {
      for (int i = 0; i < count; ++i) SM_free(names[i]);
      SM_free(names);
    }
  } held{count, names};
  // An empty list is a success with no occupant sheets: count 0 and a null array.
  if (count == 0) return 0;
  // Array in host memory that is handed to the caller, who frees it with SM_free, only after every
  // name has been found.
  std::unique_ptr<int, void (*)(void*)> indices(static_cast<int*>(SM_alloc(sizeof(int) * count)), SM_free);
  for (int i = 0; i < count; ++i) {
    if (int rc = SS_ask_worksheet_index(book, names[i], &indices.get()[i]))
      fail(std::string("Can not find worksheet named <") + names[i] + "> to read occupant dimensions.", rc);
  }
  *sheetCount = count;
  *sheets = indices.release();
  return 0;
}

int ZR_VPACK_read_hpd_values(SS_workbook_t book, int sheet, HPD_apf_values_s* v) {
  // The version key is optional and looked for in the first column
  // whatever the name column is.
  int versionRow = 0;
  // The probe looks in column 1 whatever the configured name column is; "not found" only means
  // there is no version.
  const int probe = SS_find_in_column(book, sheet, 1, "Algorithm_version", &versionRow);
  if (probe != 0 && probe != SS_ERR_NOT_FOUND)
    fail("Error occurs when reading parameter: Algorithm_version from the spreadsheet.", probe);
  // Without the key, the version is 0; this selects rt_use_ALPHA below and leaves the adjust
  // variable unread.
  v->algorithm_version = probe == 0 && versionRow > 0 ? ZR_VPACK_read_int(book, sheet, "Algorithm_version") : 0;

  auto integer = [&](const char* key) { return ZR_VPACK_read_int(book, sheet, key); };
  auto real = [&](const char* key) { return ZR_VPACK_read_double(book, sheet, key); };
  // isDriver 1 gives seating position 0 (driver) and isDriver 0 gives 1 (passenger).
  v->seating_position = 1 - integer("isDriver");
  v->layout_row = integer("Layout_row");
  v->layout_pos = integer("Layout_pos");
  v->leg_length_type = integer("LLT");
  v->upper_leg_length = real("UPPER_LLT");
  v->lower_leg_length = real("LOWER_LLT");
  v->cushion_angle = real("A27");
  v->back_angle = real("A40");
  v->lumbar_support = real("l81");
  v->seat_height = real("h30");
  v->sgrp[0] = real("l31");
  v->sgrp[1] = real("w20");
  v->sgrp[2] = real("h70");
  // The left shoe is positioned only when left_leg is exactly 1.
  v->position_left_shoe = integer("left_leg") == 1;
  v->left_shoe.heel_point[0] = real("l98_l");
  v->left_shoe.heel_point[1] = real("frp_ly");
  v->left_shoe.heel_point[2] = real("h98_l");
  v->left_shoe.shoe_angle = real("a48_l");
  v->seat_track_travel = real("tl23");
  v->dpoint_floor_distance = real("h56");
  v->restraint_system_type = integer("restraint_system_type");
  v->male_female_ratio = integer("male_female_ratio");

  HPD_apf_shoe_values_s& rs = v->right_shoe;
  // The driver's right foot is placed from pedal data; a passenger's from a heel point, with an
  // optional second right shoe.
  if (v->seating_position == 0) {
    v->pv_angle = real("pv");
    v->occ_position_method = integer("pedal_leg_method");
    v->lock_type = integer("rt_lock_type");
    // Older workbooks name the use-variable toggle rt_use_ALPHA.
    v->use_adjust_variable = integer(v->algorithm_version == 2 ? "rt_use_deviate" : "rt_use_ALPHA");
    v->clear_interference = integer("rt_clear");
    v->associated_pv_angle = integer("ass_pv");
    rs.shoe_angle = real("a47");
    rs.ankle_angle = real("a46_r");
    rs.heel_point[0] = real("l8");
    rs.heel_point[2] = real("h8");
    rs.heel_point[1] = real("w1");
    v->lateral_offset = real("pw14");
    v->move_along = integer("sgrp_curve");
    // The arc length is kept as "%f" text in the value strings, cut to HPD_TEXT_SIZE, not as a
    // number.
    std::snprintf(v->value_str[HPD_TEXT_SGRP_ARCLENGTH], HPD_TEXT_SIZE, "%f", real("sgrp_arclength"));
    v->distance_off = real("distance_off");
    // The adjust variable is read only for version 2 workbooks with the deviate toggle at 1.
    if (v->use_adjust_variable == 1 && v->algorithm_version == 2) {
      v->variable_type = integer("rt_deviate_type");
      double adjust = 0.0;
      switch (v->variable_type) {
        case 0:
          // Type 0 reuses values read above: lock type 0 gives the a47 shoe angle, lock type 2 the
          // h30 seat height, and any other the a46_r ankle angle.
          adjust = v->lock_type == 0 ? rs.shoe_angle : v->lock_type == 2 ? v->seat_height : rs.ankle_angle;
          break;
        case 1: adjust = real("l53"); break;
        case 2: adjust = real("a42"); break;
        case 3: adjust = real("a57"); break;
        // Types 1 to 3 read l53, a42 and a57; type 4 or any other value reads a44.
        default: adjust = real("a44"); break;
      }
      v->adjust_variable = adjust;
      // The new text is made before the old one is freed, so adjust_variable_str must be host
      // memory or null on entry.
      char* text = numberText(adjust);
      SM_free(v->adjust_variable_str);
      v->adjust_variable_str = text;
    }
  } else {
    rs.heel_point[0] = real("l98_r");
    rs.heel_point[1] = real("frp_ry");
    rs.heel_point[2] = real("h98_r");
    rs.shoe_angle = real("a48_r");
    v->add_second_right_leg = integer("2nd_right_leg") == 1;
    HPD_apf_shoe_values_s& second = v->second_right_shoe;
    second.heel_point[0] = real("l98_r_2nd");
    second.heel_point[1] = real("frp_r_2ndy");
    second.heel_point[2] = real("h98_r_2nd");
    second.shoe_angle = real("a48_r_2nd");
  }
  return 0;
}

void ZR_VPACK_read_steering_wheel(SS_workbook_t book, int sheet, ZR_vpack_steer_data_s* d) {
  // Only the fields of the chosen method are read; ZR_VPACK_import_occupant_features fills the
  // others with fixed values.
  d->geom_option = readOption(book, sheet, "swc_geom");
  d->swc_method = ZR_VPACK_read_int(book, sheet, "swc_way");
  if (d->swc_method == 0) {
    d->swc_input_x = ZR_VPACK_read_double(book, sheet, "swc_x");
    d->swc_input_y = ZR_VPACK_read_double(book, sheet, "swc_y");
    d->swc_input_z = ZR_VPACK_read_double(book, sheet, "swc_z");
  }
  // Read even when method 0 has already put the same cell into swc_input_y.
  d->swc_y = ZR_VPACK_read_double(book, sheet, "swc_y");
  if (d->swc_method == 1) {
    d->ahp_swc_len = ZR_VPACK_read_double(book, sheet, "l11");
    d->ahp_swc_heg = ZR_VPACK_read_double(book, sheet, "h17");
  }
  if (d->swc_method == 2) {
    d->steer_torso_clearance = ZR_VPACK_read_double(book, sheet, "l7");
    d->steer_thigh_clearance = ZR_VPACK_read_double(book, sheet, "h13");
  }
  d->steering_wheel_angle = ZR_VPACK_read_double(book, sheet, "a18");
  d->swc_outside_diameter = ZR_VPACK_read_double(book, sheet, "w9");
  d->cross_section_width = ZR_VPACK_read_double(book, sheet, "cross_section_width");
  d->cross_section_height = ZR_VPACK_read_double(book, sheet, "cross_section_height");
}

void ZR_VPACK_read_eye(SS_workbook_t book, int sheet, ZR_vpack_eye_head_data_s* d) {
  d->standard = ZR_VPACK_read_int(book, sheet, "eye_std");
  d->eye_percentile = ZR_VPACK_read_int(book, sheet, "eye_per");
}

void ZR_VPACK_read_rear_view(SS_workbook_t book, int sheet, ZR_vpack_rear_view_data_s* d) {
  d->rear_view_option = readOption(book, sheet, "rv_geom");
  d->shoulder_room = ZR_VPACK_read_double(book, sheet, "w3");
  d->elbow_room = ZR_VPACK_read_double(book, sheet, "w31");
  d->hip_room = ZR_VPACK_read_double(book, sheet, "W5");
  d->belt_height = ZR_VPACK_read_double(book, sheet, "h25");
  d->armrest_switch = readOption(book, sheet, "arm_option");
  // The armrest height is read only with the armrest on; the importer sets 150 mm otherwise.
  if (d->armrest_switch) d->height_armrest = ZR_VPACK_read_double(book, sheet, "arm_height");
  d->body_width_sgrp = ZR_VPACK_read_double(book, sheet, "w117");
  d->entrance_height = ZR_VPACK_read_double(book, sheet, "h11");
  d->br_plane = ZR_VPACK_read_double(book, sheet, "br_plane");
}

void ZR_VPACK_read_side_view(SS_workbook_t book, int sheet, ZR_vpack_side_view_data_s* d) {
  d->floor_covering_option = readOption(book, sheet, "flo_geom");
  d->knee_clearance_option = readOption(book, sheet, "knee_geom");
  d->depressed_percent = ZR_VPACK_read_double(book, sheet, "flo_per");
  d->undepressed_fct = ZR_VPACK_read_double(book, sheet, "h67");
  d->knee_clearance = ZR_VPACK_read_double(book, sheet, "l62");
}

void ZR_VPACK_read_head(SS_workbook_t book, int sheet, ZR_vpack_eye_head_data_s* d) {
  d->head_option = readOption(book, sheet, "head_geom");
  // With the head option off, the standard, percentile and clearances are left as the caller set
  // them.
  if (!d->head_option) return;
  d->standard = ZR_VPACK_read_int(book, sheet, "head_std");
  d->head_percentile = ZR_VPACK_read_int(book, sheet, "head_per");
  // Each head clearance has an on/off key and a value key; the value is read whether or not its
  // clearance is on.
  static const char* const kPairs[7][2] = {{"w27_opt", "w27"}, {"w35_opt", "w35"}, {"h35_opt", "h35"},
                                           {"h61_opt", "h61"}, {"h41_opt", "h41"}, {"l38_opt", "l38"},
                                           {"l39_opt", "l39"}};
  for (int i = 0; i < 7; ++i) {
    d->clearance_on[i] = readOption(book, sheet, kPairs[i][0]);
    d->clearance_value[i] = ZR_VPACK_read_double(book, sheet, kPairs[i][1]);
  }
}

void ZR_VPACK_read_hand_reach(SS_workbook_t book, int sheet, bool* threeFinger, bool* extendedFinger,
                              bool* fullHand) {
  *threeFinger = readOption(book, sheet, "hand_three_opt");
  *extendedFinger = readOption(book, sheet, "hand_extend_opt");
  *fullHand = readOption(book, sheet, "hand_full_opt");
}

void ZR_VPACK_read_hip_travel(SS_workbook_t book, int sheet, ZR_vpack_hip_travel_data_s* d) {
  d->hip_travel_option = readOption(book, sheet, "hip_travel_opt");
  if (!d->hip_travel_option) return;
  d->hip_travel_which_way = ZR_VPACK_read_int(book, sheet, "hip_way");
  d->hip_travel_len = ZR_VPACK_read_double(book, sheet, "tl1");
  d->seat_track_rise_angle = ZR_VPACK_read_double(book, sheet, "a19");
  // Zero or negative selects the fixed heights 240 mm and 26 mm, with the length, tlb, thc and thd
  // left as the caller set them.
  if (d->hip_travel_which_way <= 0) {
    d->hip_travel_heg = millimetres(240.0);
    d->sgrp_rl_hip_heg = millimetres(26.0);
  } else if (d->hip_travel_which_way == 1) {
    d->hip_travel_heg = ZR_VPACK_read_double(book, sheet, "th1");
    d->sgrp_rl_hip_heg = ZR_VPACK_read_double(book, sheet, "th2");
    d->sgrp_rl_hip_len = millimetres(80.0);
    d->tlb = millimetres(10.0);
    d->thc = millimetres(26.0);
    d->thd = millimetres(50.0);
  } else {
    d->hip_travel_heg = ZR_VPACK_read_double(book, sheet, "th1");
    d->sgrp_rl_hip_heg = ZR_VPACK_read_double(book, sheet, "th2");
    d->sgrp_rl_hip_len = ZR_VPACK_read_double(book, sheet, "tl2");
    d->tlb = ZR_VPACK_read_double(book, sheet, "tlb");
    d->thc = ZR_VPACK_read_double(book, sheet, "thc");
    d->thd = ZR_VPACK_read_double(book, sheet, "thd");
  }
}

void ZR_VPACK_read_seat_dimension(SS_workbook_t book, int sheet, ZR_vpack_seat_dim_data_s* d) {
  d->seat_dim_option = readOption(book, sheet, "seat_dim_opt");
  if (!d->seat_dim_option) return;
  d->cushion_depth = ZR_VPACK_read_double(book, sheet, "sl9");
  d->effective_cushion_depth = ZR_VPACK_read_double(book, sheet, "sl10");
  d->seatback_thickness = ZR_VPACK_read_double(book, sheet, "sl14");
  d->seatback_height = ZR_VPACK_read_double(book, sheet, "sh77");
  d->cushion_width = ZR_VPACK_read_double(book, sheet, "sw16");
  d->cushion_height = ZR_VPACK_read_double(book, sheet, "cush_height");
  d->cushion_deflection = ZR_VPACK_read_double(book, sheet, "sh32");
}

void ZR_VPACK_read_seat_belt(SS_workbook_t book, int sheet, ZR_vpack_seat_belt_data_s* d) {
  d->j383_option = readOption(book, sheet, "j383_opt");
  d->j1369_option = readOption(book, sheet, "j1369_opt");
  d->anchorage_location = ZR_VPACK_read_int(book, sheet, "anch_loc");
  d->belt_routing_type = ZR_VPACK_read_int(book, sheet, "rout_type");
}

void ZR_VPACK_read_vision_angle(SS_workbook_t book, int sheet, ZR_vpack_vision_angle_data_s* d) {
  // The two EEC options are read before the early return, so they count even when the angles are
  // off.
  d->vision_angle_option = readOption(book, sheet, "vis_ang_opt");
  d->eec_windshield_datum_option = readOption(book, sheet, "wdp_opt");
  d->eec_no_obstruction_option = readOption(book, sheet, "noa_opt");
  if (!d->vision_angle_option) return;
  d->a60_1 = ZR_VPACK_read_double(book, sheet, "a60_1");
  d->a60_2 = ZR_VPACK_read_double(book, sheet, "a60_2");
  d->a61_1 = ZR_VPACK_read_double(book, sheet, "a61_1");
  d->a61_2 = ZR_VPACK_read_double(book, sheet, "a61_2");
}

// Each feature is created when its workbook option is on, or its child deleted when off; features
// for other seats or rows are left untouched. Read failures raise, so 0 is the only return.
int ZR_VPACK_import_occupant_features(const ZR_vpack_vehicle_data_s* vehicle, const HPD_apf_values_s* values,
                                      const char* occupant, SS_workbook_t book, int sheet) {
  const bool driver = values->seating_position == 0;
  // Every create and delete below gets the same false update flag.
  const bool update = false;
  auto deleteChild = [&](const char* ruleClass) { ZR_VPACK_delete_child_instance(occupant, ruleClass, update); };

  if (driver) {
    ZR_vpack_steer_data_s steer{};
    ZR_VPACK_read_steering_wheel(book, sheet, &steer);
    // Values of the methods not chosen get fixed ones: for method 1 the input point is (0, swc_y,
    // 0) and the clearances 200 and 220 mm.
    if (steer.swc_method != 0) {
      steer.swc_input_x = 0.0;
      steer.swc_input_z = 0.0;
      steer.swc_input_y = steer.swc_y;
    }
    if (steer.swc_method != 1) {
      steer.ahp_swc_len = millimetres(600.0);
      steer.ahp_swc_heg = millimetres(660.0);
    }
    if (steer.swc_method != 2) {
      steer.steer_torso_clearance = millimetres(200.0);
      steer.steer_thigh_clearance = millimetres(220.0);
    }
    ZR_VPACK_create_steering_wheel(occupant, &steer, update);

    const bool checker = readOption(book, sheet, "dpc_option");
    // The extracted checker child is deleted whichever way the option is set; the SAE checker is
    // deleted only when the option is off.
    deleteChild("%kz_zr_extract_dp_checker");
    if (checker) ZR_VPACK_create_dp_checker(occupant, update);
    else deleteChild("%kz_zr_sae_dp_checker");

    ZR_vpack_eye_head_data_s eye{};
    ZR_VPACK_read_eye(book, sheet, &eye);
    // The driver's eyellipse and EEC points are made without any workbook option.
    ZR_VPACK_create_eyellipse(occupant, &eye, update);
    ZR_VPACK_create_eec_points(occupant, update);
  }

  // Only the outer positions of a row get a rear view: with 3 per row, positions 0 and 2, while
  // position 1 keeps whatever child it has.
  if (values->layout_pos == 0 || values->layout_pos == vehicle->positions_per_row - 1) {
    ZR_vpack_rear_view_data_s rear{};
    ZR_VPACK_read_rear_view(book, sheet, &rear);
    if (!rear.armrest_switch) rear.height_armrest = millimetres(150.0);
    if (rear.rear_view_option) ZR_VPACK_create_rear_view(occupant, &rear, update);
    else deleteChild("%kz_zr_sae_rear_view");
  }

  ZR_vpack_side_view_data_s side{};
  ZR_VPACK_read_side_view(book, sheet, &side);
  if (side.floor_covering_option || side.knee_clearance_option) ZR_VPACK_create_side_view(occupant, &side, update);
  else deleteChild("%kz_zr_sae_side_view");

  // Stomach and shin-knee features are read only for the driver of a class 1 vehicle.
  if (driver && vehicle->vehicle_class == 1) {
    const bool stomach = readOption(book, sheet, "stomach_opt");
    const bool shin = readOption(book, sheet, "shin_opt");
    if (stomach) ZR_VPACK_create_stomach(occupant, update);
    else deleteChild("%kz_zr_extract_stomach");
    if (shin) ZR_VPACK_create_shin_knee(occupant, update);
    else deleteChild("%kz_zr_extract_shin_knee");
  }

  ZR_vpack_eye_head_data_s head{};
  ZR_VPACK_read_head(book, sheet, &head);
  if (head.head_option) ZR_VPACK_create_head_contour(occupant, &head, update);
  else ZR_VPACK_delete_head_contours(occupant, update);

  if (driver) {
    bool three = false, extended = false, full = false;
    ZR_VPACK_read_hand_reach(book, sheet, &three, &extended, &full);
    if (three || extended || full) ZR_VPACK_create_hand_reach(occupant, three, extended, full, update);
    else deleteChild("%kz_zr_extract_hand_reach");
  }

  // Hip travel, and the driver's seatlines, apply only to the first row (layout row 0).
  if (values->layout_row == 0) {
    ZR_vpack_hip_travel_data_s hip{};
    ZR_VPACK_read_hip_travel(book, sheet, &hip);
    if (hip.hip_travel_option) ZR_VPACK_create_hip_travel(occupant, &hip, update);
    else deleteChild("%kz_zr_sae_hip_track_travel_graph");
    if (driver) {
      if (readOption(book, sheet, "spc_opt")) ZR_VPACK_create_seatlines(occupant, update);
      else deleteChild("%kz_zr_extract_seatlines");
    }
  }

  ZR_vpack_seat_dim_data_s seat{};
  ZR_VPACK_read_seat_dimension(book, sheet, &seat);
  if (seat.seat_dim_option) ZR_VPACK_create_seat_dimension(occupant, &seat, update);
  else deleteChild("%kz_zr_sae_seat_position");

  ZR_vpack_seat_belt_data_s belt{};
  ZR_VPACK_read_seat_belt(book, sheet, &belt);
  if (belt.j383_option || belt.j1369_option) ZR_VPACK_create_seat_belt(occupant, &belt, update);
  else deleteChild("%kz_zr_extract_seatbelt");

  // Passengers stop here; the vision angle and EEC features are made or deleted for the driver
  // only.
  if (!driver) return 0;

  ZR_vpack_vision_angle_data_s vision{};
  ZR_VPACK_read_vision_angle(book, sheet, &vision);
  if (vision.vision_angle_option) ZR_VPACK_create_vision_angle(occupant, &vision, update);
  else deleteChild("%kz_zr_sae_vision_angle");
  if (vision.eec_windshield_datum_option) ZR_VPACK_create_eec_vision_wind(occupant, update);
  else deleteChild("%kz_zr_eec_vision_wind");
  if (vision.eec_no_obstruction_option) ZR_VPACK_create_eec_vision_obstruction(occupant, update);
  else deleteChild("%kz_zr_eec_vision_obstruction");
  return 0;
}
