// H-point parameter files: the import reader with its field, quote and value
// rules, the spreadsheet dialog with the file association it keeps in the
// rule instance, and the HTML report written beside the session's temporary
// files and opened in the browser.
#include "hpoint/zr_hpd_spreadsheet.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/error.h"
#include "host/filesystem.h"
#include "host/hpd.h"
#include "host/hpd_record.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/ui.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"

namespace {

// The report's longest path, as every text of the tool.
constexpr std::size_t kMaxReportPath = 132;

// Reads one line of at most ZR_HPD_CSV_LINE_SIZE - 1 characters. The rest of
// a longer line is read and dropped, so it is not taken for a line of its
// own. False at the end of the file.
bool readLine(FILE* file, char line[ZR_HPD_CSV_LINE_SIZE]) {
  if (!std::fgets(line, ZR_HPD_CSV_LINE_SIZE, file)) return false;
  std::size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] != '\n' && n == ZR_HPD_CSV_LINE_SIZE - 1) {
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
    }
  }
  return true;
}

// Removes one trailing line feed, then one trailing carriage return.
void stripLineEnd(char* line) {
  std::size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
}

// The leading decimal number of a text: blanks skipped, then an optional
// sign, digits with an optional fraction and exponent; 0 without one.
double decimalNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  std::string digits;
  if (*p == '+' || *p == '-') digits += *p++;
  bool any = false;
  while (std::isdigit(static_cast<unsigned char>(*p))) digits += *p++, any = true;
  if (*p == '.') {
    digits += *p++;
    while (std::isdigit(static_cast<unsigned char>(*p))) digits += *p++, any = true;
  }
  if (!any) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    std::string exponent = "e";
    if (*q == '+' || *q == '-') exponent += *q++;
    if (std::isdigit(static_cast<unsigned char>(*q))) {
      while (std::isdigit(static_cast<unsigned char>(*q))) exponent += *q++;
      digits += exponent;
    }
  }
  return std::strtod(digits.c_str(), nullptr);
}

// The leading decimal integer of a text; 0 without one.
int decimalInteger(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Finds the first line whose key (field 1, unquoted) equals `key` ignoring
// case and copies its field 3 into `third`; *lineNumber gets the line's
// number from 1. 0, 1 (cannot open) or 2 (no such line, or no field 3).
int findKeyValue(const char* file, const char* key, char third[ZR_HPD_CSV_LINE_SIZE], int* lineNumber) {
  FILE* in = file ? std::fopen(file, "r") : nullptr;
  if (!in) return ZR_HPD_CSV_CANNOT_OPEN;
  char line[ZR_HPD_CSV_LINE_SIZE];
  char first[ZR_HPD_CSV_LINE_SIZE];
  bool found = false;
  int number = 0;
  while (readLine(in, line)) {
    ++number;
    stripLineEnd(line);
    if (line[0] == '\0') continue;
    if (ZR_HPD_csv_field(line, 1, first) != 0) continue;
    char* name = ZR_HPD_unquote(first);
    const bool matches = name && key && strcasecmp(name, key) == 0;
    SM_free(name);
    if (!matches) continue;
    // The first line of the key decides, with a value or without.
    found = ZR_HPD_csv_field(line, 3, third) == 0;
    break;
  }
  std::fclose(in);
  if (lineNumber) *lineNumber = number;
  return found ? ZR_HPD_CSV_OK : ZR_HPD_CSV_NO_VALUE;
}

// Whether a value text is a whole decimal number: blanks around it, an
// optional sign, digits, and nothing else; and an int.
bool wholeInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return false;
  errno = 0;
  const long v = std::strtol(text, nullptr, 10);
  return errno == 0 && v >= INT_MIN && v <= INT_MAX;
}

// Whether a value text is a whole, finite decimal number: blanks around
// it, an optional sign, digits with an optional fraction and exponent.
bool wholeNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
  }
  if (!digits) return false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0' && std::isfinite(decimalNumber(text));
}

// The choices of the keys whose integer picks one of a list.
struct KeyChoices {
  const char* key;
  int low, high;
  const char* list;  // as the message names them
};
const KeyChoices kKeyChoices[] = {
    {"SP", 0, 1, "0 (driver) or 1 (passenger)"},
    {"LLT", HPD_LEG_SGRP_STANDARD, HPD_LEG_OTHER, "0, 1 or 2"},
    {"PEDAL_LEG_MEGHOD", 0, 1, "0 (forward) or 1 (reverse engineering)"},
    {"REVERSE_ENG_OPTION", HPD_LOCK_A46_H30, HPD_LOCK_H30, "0, 1, 2 or 3"},
};

// Reads the keys of the import one after the other: a required key that
// fails shows its file message and ends the import with its code. A value
// that is there but is no whole number of its kind (text after the digits,
// no digits, too large, not finite) or out of its key's choices is refused
// for required and optional keys alike, with a "Read File" message naming
// the key, its line and the text, and result 2: it is never read as the
// number before the junk, nor as 0.
class KeyReader {
 public:
  KeyReader(const char* file) : file_(file) {}
  // Required keys: false after the file message of the failure.
  bool integer(const char* key, int* out) { return read(key, ZR_HPD_CSV_INTEGER, out, true); }
  bool number(const char* key, double* out) { return read(key, ZR_HPD_CSV_NUMBER, out, true); }
  // Optional keys: false when the key gives no value; `out` keeps its value.
  // After a refused value code() is 2 and the import ends.
  bool optionalInteger(const char* key, int* out) { return read(key, ZR_HPD_CSV_INTEGER, out, false); }
  bool optionalNumber(const char* key, double* out) { return read(key, ZR_HPD_CSV_NUMBER, out, false); }
  int code() const { return code_; }

 private:
  bool read(const char* key, int kind, void* out, bool required) {
    char text[ZR_HPD_CSV_LINE_SIZE];
    int line = 0;
    const int found = findKeyValue(file_, key, text, &line);
    if (found != ZR_HPD_CSV_OK) {
      if (!required) return false;
      code_ = found;
      ZR_HPD_show_file_message(code_, file_, key);
      return false;
    }
    const bool integer = kind == ZR_HPD_CSV_INTEGER;
    if (!(integer ? wholeInteger(text) : wholeNumber(text)))
      return refuse(key, line, text, integer ? "is not a whole number" : "is not a finite decimal number");
    code_ = ZR_HPD_csv_read_value(file_, key, kind, out);
    if (code_ != ZR_HPD_CSV_OK) {
      ZR_HPD_show_file_message(code_, file_, key);
      return false;
    }
    if (integer)
      for (const KeyChoices& c : kKeyChoices)
        if (strcasecmp(c.key, key) == 0 && (*static_cast<int*>(out) < c.low || *static_cast<int*>(out) > c.high))
          return refuse(key, line, text, (std::string("is not one of ") + c.list).c_str());
    return true;
  }

  bool refuse(const char* key, int line, const char* text, const char* problem) {
    code_ = ZR_HPD_CSV_NO_VALUE;
    std::string message = std::string("Parameter ") + key + " on line " + std::to_string(line) + ": value \"" +
                          text + "\" " + problem;
    const char* lines[] = {message.c_str()};
    mtErrorDialog("Read File", lines, 1);
    return false;
  }

  const char* file_;
  int code_ = ZR_HPD_CSV_OK;
};

// The three coordinates of a point under three keys.
bool readPoint(KeyReader& keys, const char* x, const char* y, const char* z, double point[3]) {
  return keys.number(x, &point[0]) && keys.number(y, &point[1]) && keys.number(z, &point[2]);
}

// A text as the body of a rule-language string literal: quotes and
// backslashes escaped, so that a file name cannot end the literal.
std::string stringLiteral(const char* text) {
  std::string literal = "\"";
  for (const char* p = text; *p; ++p) {
    if (*p == '"' || *p == '\\') literal += '\\';
    literal += *p;
  }
  return literal + "\"";
}

void showReportError(const char* line) {
  const char* lines[] = {line};
  mtErrorDialog("H-Point Report", lines, 1);
}

// The spreadsheet dialog's items.
enum { kModeItem = 0, kNameItem = 1, kBrowseItem = 2, kCloseItem = 3, kSheetItemCount = 4 };

// "Mode" changed: the associative mode shows the file associated already.
void modeChanged(MT_dialog_p dialog, int item, void* client) {
  auto* data = static_cast<ZR_HPD_spreadsheet_data_s*>(client);
  MT_item_s* mode = mtAskItem(dialog, item);
  if (!mode || mode->ivalue != ZR_HPD_ASSOCIATIVE) return;
  char rule[133];
  data->app->askRuleName(rule);
  char* associated = AskAssociatedSheetName(rule, data->import);
  if (associated && *associated) mtAskItem(dialog, kNameItem)->text = associated;
  SM_free(associated);
}

}  // namespace

// ---------------------------------------------------------------------------
// Parameter files.

int ZR_HPD_csv_field(const char* line, int n, char* field) {
  field[0] = '\0';
  if (!line || n < 1) return -1;
  const std::size_t length = std::strlen(line);
  std::size_t start = 0;
  int separators = 0;
  bool quoted = false;
  // Find where field n starts: after the (n-1)-th separating comma.
  std::size_t i = 0;
  for (; i < length && separators < n - 1; ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == ',' && !quoted) {
      ++separators;
      start = i + 1;
    }
  }
  if (separators < n - 1) return -1;
  std::size_t end = start;
  for (; end < length; ++end) {
    if (line[end] == '"') quoted = !quoted;
    else if (line[end] == ',' && !quoted) break;
  }
  // The empty last field of a line that ends with a comma is no field.
  if (end == length && end == start && n > 1) return -1;
  std::size_t size = end - start;
  if (size > ZR_HPD_CSV_LINE_SIZE - 1) size = ZR_HPD_CSV_LINE_SIZE - 1;
  std::memcpy(field, line + start, size);
  field[size] = '\0';
  return 0;
}

char* ZR_HPD_unquote(const char* text) {
  if (!text) return nullptr;
  const char* open = std::strchr(text, '"');
  if (!open) return SM_string_copy(text);
  const char* close = std::strchr(open + 1, '"');
  std::size_t size = close ? static_cast<std::size_t>(close - open - 1) : std::strlen(open + 1);
  char* out = static_cast<char*>(SM_alloc(size + 1));
  std::memcpy(out, open + 1, size);
  out[size] = '\0';
  return out;
}

int ZR_HPD_csv_read_value(const char* file, const char* key, int kind, void* value) {
  char third[ZR_HPD_CSV_LINE_SIZE];
  const int found = findKeyValue(file, key, third, nullptr);
  if (found != ZR_HPD_CSV_OK) return found;
  switch (kind) {
    case ZR_HPD_CSV_TEXT:
      std::snprintf(static_cast<char*>(value), ZR_HPD_CSV_LINE_SIZE, "%s", third);
      break;
    case ZR_HPD_CSV_INTEGER:
      *static_cast<int*>(value) = decimalInteger(third);
      break;
    default:
      *static_cast<double*>(value) = decimalNumber(third);
      break;
  }
  return ZR_HPD_CSV_OK;
}

void ZR_HPD_show_file_message(int kind, const char* file, const char* key) {
  char text[ZR_HPD_CSV_LINE_SIZE + 80];
  const char* lines[] = {text};
  if (kind == ZR_HPD_CSV_CANNOT_OPEN) {
    std::snprintf(text, sizeof text, "Could not open file %s", file ? file : "");
    mtErrorDialog("Open File", lines, 1);
  } else if (kind == ZR_HPD_CSV_NO_VALUE) {
    std::snprintf(text, sizeof text, "Required parameter %s is missing or no value is provided", key ? key : "");
    mtErrorDialog("Read File", lines, 1);
  }
}

int ZR_HPD_import_csv(const char* file, HPD_apf_values_s* record) {
  KeyReader keys(file);
  HPD_apf_values_s& r = *record;
  const int units = PART_ask_units(CONTEXT_ask_work_part());

  if (!keys.integer("UNIT", &r.file_units)) return keys.code();
  if (r.file_units != units) {
    ZR_HPD_show_message(ZR_HPD_CSV_UNIT_ERROR);
    return ZR_HPD_CSV_UNIT_ERROR;
  }
  if (!keys.optionalInteger("VERSION", &r.algorithm_version)) {
    if (keys.code() != ZR_HPD_CSV_OK) return keys.code();
    r.algorithm_version = 1;
  }
  const bool version2 = r.algorithm_version == 2;
  if (!keys.integer("SP", &r.seating_position)) return keys.code();
  if (!keys.integer("LLT", &r.leg_length_type)) return keys.code();
  if (r.leg_length_type == HPD_LEG_SGRP_STANDARD) {
    r.upper_leg_length = zr_convert_unit(456.0, ZR_UNIT_MM, units);
    r.lower_leg_length = zr_convert_unit(459.0, ZR_UNIT_MM, units);
  } else if (r.leg_length_type == HPD_LEG_MID_SIZE_MALE) {
    r.upper_leg_length = zr_convert_unit(431.5, ZR_UNIT_MM, units);
    r.lower_leg_length = zr_convert_unit(417.5, ZR_UNIT_MM, units);
  } else if (!keys.number("UPPER_LLT", &r.upper_leg_length) || !keys.number("LOWER_LLT", &r.lower_leg_length)) {
    return keys.code();
  }
  if (!keys.number("A27", &r.cushion_angle) || !keys.number("A40", &r.back_angle) ||
      !keys.number("L81", &r.lumbar_support))
    return keys.code();

  const bool driver = r.seating_position == 0;
  if (driver) {
    if (!keys.number("PV", &r.pv_angle)) return keys.code();
  } else {
    r.pv_angle = 0.0;
  }

  if (!driver) {
    HPD_apf_shoe_values_s& right = r.right_shoe;
    if (!readPoint(keys, "L98_R", "FRP_RY", "H98_R", right.heel_point) || !keys.number("A48_R", &right.shoe_angle))
      return keys.code();
    int second = 0;
    if (!keys.integer("2ND_RIGHT_LEG", &second)) return keys.code();
    r.add_second_right_leg = second != 0;
    HPD_apf_shoe_values_s& secondShoe = r.second_right_shoe;
    if (r.add_second_right_leg &&
        (!readPoint(keys, "L98_R_2ND", "FRP_R_2NDY", "H98_R_2ND", secondShoe.heel_point) ||
         !keys.number("A48_R_2ND", &secondShoe.shoe_angle)))
      return keys.code();
  } else {
    HPD_apf_shoe_values_s& shoe = r.right_shoe;
    if (!keys.integer("PEDAL_LEG_MEGHOD", &r.occ_position_method)) return keys.code();
    if (r.occ_position_method != 0) {
      if (!keys.integer("REVERSE_ENG_OPTION", &r.lock_type)) return keys.code();
      if ((r.lock_type == HPD_LOCK_A46_H30 || r.lock_type == HPD_LOCK_A46_A47) &&
          !keys.number("A46", &shoe.ankle_angle))
        return keys.code();
      if ((r.lock_type == HPD_LOCK_A47_H30 || r.lock_type == HPD_LOCK_A46_A47) &&
          !keys.number("A47", &shoe.shoe_angle))
        return keys.code();
      if (version2) {
        keys.optionalInteger("USE_DEVATE_VARIABLE", &r.use_adjust_variable);
        if (keys.code() == ZR_HPD_CSV_OK) keys.optionalInteger("REVERSE_ENG_DEVITE_VAR_NAME", &r.variable_type);
        if (keys.code() == ZR_HPD_CSV_OK) keys.optionalNumber("REVERSE_ENG_DEVITE_VAR_VALUE", &r.adjust_variable);
        if (keys.code() != ZR_HPD_CSV_OK) return keys.code();
      }
    } else {
      if (!keys.number("A47", &shoe.shoe_angle) || !keys.number("L8", &shoe.heel_point[0]) ||
          !keys.number("W1", &r.prp_values[1]) || !keys.number("H8", &shoe.heel_point[2]) ||
          !keys.number("PW14", &r.lateral_offset))
        return keys.code();
      // The last integer read stands in for a missing curve lock.
      int lastInteger = 0;
      if (version2) {
        if (!keys.integer("Reference Option", &r.clear_interference)) return keys.code();
        lastInteger = r.clear_interference;
      } else {
        r.clear_interference = std::fabs(r.lateral_offset) > 1e-10 ? 1 : 0;
      }
      if (!keys.optionalInteger("LOCK_ON_SgRP_CURVE", &r.move_along)) {
        if (keys.code() != ZR_HPD_CSV_OK) return keys.code();
        r.move_along = lastInteger;
      }
    }
    if (version2 && !keys.number("H30", &r.seat_height)) return keys.code();
  }

  int leftLeg = 0;
  if (!keys.integer("LEFT_LEG", &leftLeg)) return keys.code();
  if (leftLeg == 0) {
    r.position_left_shoe = false;
  } else if (leftLeg == 1 || leftLeg == 2) {
    r.position_left_shoe = true;
    r.copy_right_shoe_orientation = 0;
  }
  HPD_apf_shoe_values_s& left = r.left_shoe;
  if (r.position_left_shoe &&
      (!readPoint(keys, "L98_L", "FRP_LY", "H98_L", left.heel_point) || !keys.number("A48_L", &left.shoe_angle)))
    return keys.code();
  if (!readPoint(keys, "L31", "W20", "H70", r.sgrp)) return keys.code();
  return ZR_HPD_CSV_OK;
}

// ---------------------------------------------------------------------------
// Association of a file with the instance.

void ZR_HPD_set_associated_sheet_name(const char* instance, int import, const char* file) {
  const std::string parent = std::string("root:") + (instance ? instance : "") + ":";
  if (!ZR_RL_ask_rule_exist(parent.c_str())) return;
  const char* name = file ? file : "";
  char* current = AskAssociatedSheetName(instance, import);
  const bool same = current && std::strcmp(current, name) == 0;
  SM_free(current);
  if (same) return;
  if (int rc = ZR_RL_create_rule(parent.c_str(), import ? "ImportAssociatedSheetName" : "ExportAssociatedSheetName",
                                 "String", stringLiteral(name).c_str()))
    ERROR_raise(rc);
}

bool ZR_HPD_confirm_association(const char* instance, int import, int mode, const char* file) {
  static const char* const buttons[] = {"&Yes, I do", "&No, Abort the change"};
  char* associated = AskAssociatedSheetName(instance, import);
  const std::string current = associated ? associated : "";
  SM_free(associated);
  const bool associative = mode == ZR_HPD_ASSOCIATIVE;
  if (current.empty()) {
    ZR_HPD_set_associated_sheet_name(instance, import, associative ? file : "");
    return true;
  }
  if (strcasecmp(current.c_str(), file) != 0) {
    if (!associative) return true;
    const char* lines[] = {
        "There is an existing spreadsheet file associated with current HPD\n\nDo you really want to change the "
        "associated file?"};
    if (mtMessageDialog("warning", "Change Associated File?", lines, 1, buttons, 2, 0) != 0) return false;
    ZR_HPD_set_associated_sheet_name(instance, import, file);
    return true;
  }
  if (associative) return true;
  const char* lines[] = {
      "The spreadsheet file is associated with current HPD. \n\nDo you really want to break the association?"};
  if (mtMessageDialog("warning", "Break association?", lines, 1, buttons, 2, 0) != 0) return false;
  ZR_HPD_set_associated_sheet_name(instance, import, "");
  return true;
}

// ---------------------------------------------------------------------------
// The spreadsheet dialog.

int ZR_HPD_spreadsheet_dialog(Corvane::ZR_HPDWIZ_app* app, int import) {
  ZR_HPD_spreadsheet_data_s data{};
  data.mode = ZR_HPD_NON_ASSOCIATIVE;
  data.import = import;
  data.app = app;
  if (!import) {
    char* file = nullptr;
    char* leaf = nullptr;
    if (PART_ask_file_name(CONTEXT_ask_displayed_part(), &file) == 0 &&
        PART_file_name_for_display(file, 5, &leaf) == 0 && leaf)
      std::snprintf(data.file, sizeof data.file, "%s.csv", leaf);
    SM_free(leaf);
    SM_free(file);
  }
  char rule[133];
  app->askRuleName(rule);
  const char* cue = import ? "Choose the associtivity mode and specify the file name to import"
                           : "Choose the associtivity mode and specify the file name to export";
  const char* title = import ? "Import from Spreadsheet" : "Export to Spreadsheet";

  for (;;) {
    MT_item_s items[kSheetItemCount];
    items[kModeItem].kind = MT_OPTION_MENU;
    items[kModeItem].label = "Mode";
    items[kModeItem].choices = {"Associative", "Non-associative"};
    items[kModeItem].ivalue = data.mode;
    items[kModeItem].valueChanged = modeChanged;
    items[kModeItem].valueClient = &data;
    items[kNameItem].kind = MT_TEXT;
    items[kNameItem].label = "Spreadsheet Name";
    items[kNameItem].text = data.file;
    items[kBrowseItem].kind = MT_BUTTON;
    items[kBrowseItem].label = "Browse...";
    items[kCloseItem].kind = MT_CLOSE;
    mtPromptArea(cue);
    const int result = mtExtendedDialog(cue, title, items, kSheetItemCount);
    data.mode = items[kModeItem].ivalue;
    std::snprintf(data.file, sizeof data.file, "%s", items[kNameItem].text.c_str());

    if (result == kBrowseItem) {
      char* chosen = nullptr;
      int response = UI_FILEBOX_CANCEL;
      const char* boxCue = import ? "Choose spreadsheet file to import" : "Choose spreadsheet file to export";
      if (UI_create_filebox(boxCue, "Choose a File", "*.csv", data.file, &chosen, &response) == 0 &&
          response == UI_FILEBOX_OK && chosen)
        std::snprintf(data.file, sizeof data.file, "%s", chosen);
      SM_free(chosen);
      continue;
    }
    if (result == MT_CANCEL || result == MT_BACK) return result;
    if (result != MT_FINISH) continue;

    char* message = nullptr;
    char* validated = nullptr;
    const int invalid = HK_ZR_HPD_validate_file_name(data.file, import, &message, &validated);
    if (invalid || !validated) {
      const char* lines[] = {message ? message : ""};
      mtErrorDialog("Input Validation", lines, 1);
      SM_free(message);
      SM_free(validated);
      continue;
    }
    SM_free(message);
    const std::string name = validated;
    SM_free(validated);
    if (!ZR_HPD_confirm_association(rule, import, data.mode, name.c_str())) continue;
    if (import) app->Import(name.c_str());
    else app->Export(name.c_str());
    return MT_FINISH;
  }
}

// ---------------------------------------------------------------------------
// The HTML report.

namespace {

// Writes one character of report text as HTML text: the five characters
// that mean markup become their entities.
void putHtmlText(int c, FILE* out) {
  switch (c) {
    case '&': std::fputs("&amp;", out); break;
    case '<': std::fputs("&lt;", out); break;
    case '>': std::fputs("&gt;", out); break;
    case '"': std::fputs("&quot;", out); break;
    case '\'': std::fputs("&#39;", out); break;
    default: std::fputc(c, out);
  }
}

// The host's report text of the instance, escaped into the open report. The
// host writes plain text (parameter values, file names a user typed) into a
// file of its own first, so none of it can stand in the page as markup; the
// page's own markup around it is written as it is. Returns the host's code.
int writeReportText(const char* instance, FILE* out) {
  FILE* text = std::tmpfile();
  if (!text) return 0;
  const int rc = HK_ZR_HPD_OutputReport(instance, text);
  if (rc == 0) {
    std::rewind(text);
    for (int c = std::fgetc(text); c != EOF; c = std::fgetc(text)) putHtmlText(c, out);
  }
  std::fclose(text);
  return rc;
}

}  // namespace

void ZR_HPD_write_html_report(const char* instance) {
  const char* folder = ZR_ask_env_value("KZII_TMP_DIR");
  if (!folder || !*folder) {
    showReportError("The report cannot be written: the environment variable KZII_TMP_DIR is not set.");
    return;
  }
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += "report.html";
  if (path.size() > kMaxReportPath) {
    showReportError("The report cannot be written: its path is longer than 132 characters.");
    return;
  }
  // Replace the report without following whatever stands at its path: the
  // old file or a link planted there is removed, and the new file is made
  // fresh; if anything is in the way after that, no report is written.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::unlink(path.c_str()) != 0) return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  FILE* out = ::fdopen(fd, "w");
  if (!out) {
    ::close(fd);
    return;
  }
  std::fprintf(out, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n");
  std::fprintf(out, "<HTML><HEAD>\n");
  std::fprintf(out, "<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\"></HEAD>\n");
  std::fprintf(out, "<BODY><PRE>\n");
  const int rc = writeReportText(instance, out);
  std::fprintf(out, "</pre></BODY></HTML>\n");
  std::fclose(out);
  // The host's failure to give the report is raised once the page is closed.
  if (rc) ERROR_raise(rc);
  HELP__display_inbrowser(path.c_str());
}
