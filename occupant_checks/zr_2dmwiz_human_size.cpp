// Human sizes of the user-defined 2D manikin and their definition files.
// The reader looks each key up afresh from the start of the file, line by
// line, with the file's comment, quote and continuation rules; the writer
// writes the fixed 32-line layout the reader reads back.
#include "occupant_checks/zr_2dmwiz_human_size.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"

namespace {

const char kSourceName[] = "zr_2dmwiz_util";

const double kMillimetresPerInch = 25.4;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isCommentStart(char c) { return c == '!' || c == '#' || c == ';'; }

std::string trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string trimmedEnd(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && isBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool endsWithLineFeedEscape(const std::string& text) {
  return text.size() >= 2 && text.compare(text.size() - 2, 2, "\\n") == 0;
}

// Copies a value into a record's text, cut to its size.
void copyValue(const std::string& value, char out[ZR_2DM_DEF_VALUE_SIZE]) {
  const std::size_t n = std::min<std::size_t>(value.size(), ZR_2DM_DEF_VALUE_SIZE - 1);
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
}

// Reads one definition-file line: the line without its leading white space
// and its comment, and whether it is a comment line (empty, or beginning
// with a comment character). `quotes` counts the double quotes of the lines
// read so far in this key search: a character stands between double quotes
// when that count plus the quotes to its right in the line is odd, and a
// comment character between double quotes starts no comment. False at the
// end of the file.
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}

  bool next(std::string* line, bool* comment) {
    char piece[ZR_2DM_DEF_LINE_SIZE];
    if (!std::fgets(piece, sizeof piece, file_)) return false;
    std::string text(piece, std::strlen(piece));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    text.erase(0, start);
    *comment = text.empty() || isCommentStart(text[0]);
    if (!*comment) text = withoutComment(text);
    *line = text;
    return true;
  }

 private:
  std::string withoutComment(const std::string& text) {
    std::size_t cut = text.size();
    long right = quotes_;
    // The first character is never a comment start.
    for (std::size_t i = text.size(); i-- > 1;) {
      if (text[i] == '"') ++right;
      else if (isCommentStart(text[i]) && right % 2 == 0) cut = i;
    }
    if (text[0] == '"') ++right;
    quotes_ = right;
    return text.substr(0, cut);
  }

  std::FILE* file_;
  long quotes_ = 0;
};

// Splits a line at its first "=" or ":" (those at its very beginning
// skipped). False when it has no separator or nothing after it.
bool splitLine(const std::string& line, std::string* key, std::string* value) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == '=' || line[start] == ':')) ++start;
  const std::size_t separator = line.find_first_of("=:", start);
  if (separator == std::string::npos || separator + 1 >= line.size()) return false;
  *key = line.substr(start, separator - start);
  *value = line.substr(separator + 1);
  return true;
}

// The number at the start of a value: optional blanks and sign, digits with
// an optional fraction and exponent. Text after it is ignored; a value
// without a decimal number at its start (hexadecimal, "inf", "nan" or none
// at all) reads 0, as does one beyond the range of a double.
double leadingNumber(const char* text) {
  const char* p = text;
  while (isBlank(*p)) ++p;
  const char* begin = p;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  }
  if (p == digits || (p == digits + 1 && *digits == '.')) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (std::isdigit(static_cast<unsigned char>(*exponent))) {
      p = exponent;
      while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
  }
  const std::string number(begin, p);
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

// The work part's unit as a size unit.
int partUnit() {
  return PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? ZR_2DM_UNIT_INCH : ZR_2DM_UNIT_MM;
}

// The factor that takes a size's lengths to the work part's unit: 25.4 for
// an inch size in a metric part, 1/25.4 for a millimetre size in an inch
// part, otherwise 1.
double toPartUnits(int unit) {
  const int part = partUnit();
  if (unit == ZR_2DM_UNIT_INCH && part == ZR_2DM_UNIT_MM) return kMillimetresPerInch;
  if (unit == ZR_2DM_UNIT_MM && part == ZR_2DM_UNIT_INCH) return 1.0 / kMillimetresPerInch;
  return 1.0;
}

// The eight lengths of a record.
double ZR_2dm_human_size_s::*const kLengthFields[] = {
    &ZR_2dm_human_size_s::leg_length,     &ZR_2dm_human_size_s::thigh_length,
    &ZR_2dm_human_size_s::forearm_length, &ZR_2dm_human_size_s::arm_length,
    &ZR_2dm_human_size_s::torso_length,   &ZR_2dm_human_size_s::hand_length,
    &ZR_2dm_human_size_s::hand_grip_length, &ZR_2dm_human_size_s::shoulder_to_hip_length,
};

// The lengths in the order of the file's keys, after the unit and the name.
struct LengthKey {
  const char* key;
  double ZR_2dm_human_size_s::*field;
};
const LengthKey kLengthKeys[] = {
    {"LEG_LENGTH", &ZR_2dm_human_size_s::leg_length},
    {"THIGH_LENGTH", &ZR_2dm_human_size_s::thigh_length},
    {"FOREARM_LENGTH", &ZR_2dm_human_size_s::forearm_length},
    {"ARM_LENGTH", &ZR_2dm_human_size_s::arm_length},
    {"TORSO_LENGTH", &ZR_2dm_human_size_s::torso_length},
    {"HAND_LENGTH", &ZR_2dm_human_size_s::hand_length},
    {"HAND_GRIP_LENGTH", &ZR_2dm_human_size_s::hand_grip_length},
    {"SHOULDER_TO_HIP_LENGTH", &ZR_2dm_human_size_s::shoulder_to_hip_length},
};

// Reads the ten keys of an open file into the record. With `report` a
// failure goes to the host's defaults-file error report. False at the
// first key that is missing or invalid.
bool readSize(std::FILE* file, ZR_2dm_human_size_s* size, bool report) {
  auto fail = [&](const char* key, int code) {
    if (report) ZR_DEFFILE_report_error(key, code);
    return false;
  };
  char value[ZR_2DM_DEF_VALUE_SIZE];
  if (!ZR_2DMWIZ_read_def_key(file, "UNIT", true, value)) return fail("UNIT", ZR_DEFFILE_KEY_MISSING);
  const std::string unit = upper(value);
  size->unit = unit == "MM" ? ZR_2DM_UNIT_MM : unit == "INCH" ? ZR_2DM_UNIT_INCH : ZR_2DM_UNIT_INVALID;
  if (size->unit == ZR_2DM_UNIT_INVALID) return fail("UNIT", ZR_DEFFILE_INVALID_VALUE);
  if (!ZR_2DMWIZ_read_def_key(file, "PERCENTILE", true, value))
    return fail("PERCENTILE", ZR_DEFFILE_KEY_MISSING);
  copyValue(value, size->percentile);
  for (const LengthKey& k : kLengthKeys) {
    if (!ZR_2DMWIZ_read_def_key(file, k.key, false, value)) return fail(k.key, ZR_DEFFILE_KEY_MISSING);
    const double length = leadingNumber(value);
    if (!(length > 0.0)) return fail(k.key, ZR_DEFFILE_INVALID_VALUE);
    size->*k.field = length;
  }
  return true;
}

// The PERCENTILE line of a name: a line feed in the name is written as
// backslash and "n" ending the line, the rest of the name going on over the
// next lines.
std::vector<std::string> percentileLines(const char* name) {
  std::vector<std::string> lines;
  std::string line = "PERCENTILE:   ";
  for (const char* p = name; *p; ++p) {
    if (*p == '\n') {
      lines.push_back(line + "\\n");
      line.clear();
    } else {
      line += *p;
    }
  }
  lines.push_back(line);
  return lines;
}

std::string lengthLine(const char* key, double value) {
  char text[64 + ZR_2DM_DEF_VALUE_SIZE];
  std::snprintf(text, sizeof text, "%s:   %.2f", key, value);
  return text;
}

// The lines of a written file, in their order.
std::vector<std::string> sizeFileLines(const ZR_2dm_human_size_s& size) {
  std::vector<std::string> lines = {"! This is a human size definition file", " ", "! must be mm or inch",
                                    size.unit != ZR_2DM_UNIT_MM ? "UNIT:   inch" : "UNIT:   mm", " ",
                                    "!could be any string"};
  for (const std::string& line : percentileLines(size.percentile)) lines.push_back(line);
  const struct {
    const char* comment;
    const char* key;
    double value;
  } lengths[] = {
      {"!must be number", "THIGH_LENGTH", size.thigh_length},
      {"!must be number", "LEG_LENGTH", size.leg_length},
      {"!must be number", "ARM_LENGTH", size.arm_length},
      {"!must be number(calculated)", "FOREARM_LENGTH", size.forearm_length},
      {"!must be number(calculated)", "TORSO_LENGTH", size.torso_length},
      {"!must be number", "SHOULDER_TO_HIP_LENGTH", size.shoulder_to_hip_length},
      {"!must be number", "HAND_LENGTH", size.hand_length},
      {"!must be number", "HAND_GRIP_LENGTH", size.hand_grip_length},
  };
  for (const auto& l : lengths) {
    lines.push_back(" ");
    lines.push_back(l.comment);
    lines.push_back(lengthLine(l.key, l.value));
  }
  lines.push_back(" ");
  return lines;
}

}  // namespace

void ZR_2DMWIZ_init_human_size(ZR_2dm_human_size_s* size) {
  *size = ZR_2dm_human_size_s{};
  size->unit = ZR_2DM_UNIT_MM;
  ZR_2DMWIZ_set_size_name(size, "SAE J826 99%");
  size->leg_length = 436.82;
  size->thigh_length = 469.26;
  size->forearm_length = 268.83;
  size->arm_length = 296.12;
  size->torso_length = 563.0;
  size->hand_length = 244.09;
  size->hand_grip_length = 120.89;
  size->shoulder_to_hip_length = 442.0;
  size->valid = true;
}

void ZR_2DMWIZ_set_size_name(ZR_2dm_human_size_s* size, const char* name) {
  copyValue(name ? name : "", size->percentile);
}

void ZR_2DMWIZ_size_to_part_units(ZR_2dm_human_size_s* size) {
  const double factor = toPartUnits(size->unit);
  for (double ZR_2dm_human_size_s::*field : kLengthFields) size->*field *= factor;
  size->unit = partUnit();
}

void ZR_2DMWIZ_human_size_to_para(const ZR_2dm_human_size_s* size, double para[8]) {
  const double f = toPartUnits(size->unit);
  para[0] = size->leg_length * f;
  para[1] = size->thigh_length * f;
  para[2] = size->forearm_length * f;
  para[3] = size->arm_length * f;
  para[4] = size->torso_length * f;
  para[5] = size->shoulder_to_hip_length * f;
  para[6] = (size->hand_length - size->hand_grip_length) * f;
  para[7] = size->hand_length * f;
}

bool ZR_2DMWIZ_read_def_key(std::FILE* file, const char* key, bool continuation,
                            char value[ZR_2DM_DEF_VALUE_SIZE]) {
  value[0] = '\0';
  if (!file) return false;
  std::rewind(file);
  const std::string wanted = upper(trimmed(key ? key : ""));
  LineReader lines(file);
  std::string line;
  bool comment = false;
  std::string lineKey;
  std::string text;
  for (;;) {
    if (!lines.next(&line, &comment)) return false;
    if (comment || !splitLine(line, &lineKey, &text)) continue;
    if (upper(trimmed(lineKey)) == wanted) break;
  }
  text = trimmed(text);
  if (text.empty()) return false;
  while (continuation && endsWithLineFeedEscape(text)) {
    text.replace(text.size() - 2, 2, "\n");
    // The value is cut to the record's size: once it is full, what would
    // follow is cut anyway.
    if (text.size() >= ZR_2DM_DEF_VALUE_SIZE - 1) break;
    if (!lines.next(&line, &comment) || comment) break;
    text += trimmedEnd(line);
  }
  copyValue(text, value);
  return true;
}

bool ZR_2DMWIZ_read_human_size_file(const char* path, ZR_2dm_human_size_s* size) {
  size->valid = true;
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (!file) {
    ZR_DEFFILE_report_error(path, ZR_DEFFILE_NOT_OPENED);
    SYSLOG_write_note("The File %s can not open or not found.", path ? path : "");
    size->valid = false;
    return false;
  }
  try {
    size->valid = readSize(file, size, true);
  } catch (const std::exception& failure) {
    tessun::reportRunFailure(failure, kSourceName, __LINE__);
    size->valid = false;
  }
  std::fclose(file);
  return size->valid;
}

int ZR_2DMWIZ_write_human_size_file(const char* path, const ZR_2dm_size_dialog_s* record) {
  std::string target = path ? path : "";
  if (!CFI_is_file_of_type(target.c_str(), CFI_TYPE_DEF)) {
    char* withExtension = nullptr;
    const int rc = CFI_add_type_extension(target.c_str(), CFI_TYPE_DEF, &withExtension);
    if (rc == 0 && withExtension) target = withExtension;
    SM_free(withExtension);
    // Without its extension the file would not be found again as a size file.
    if (rc != 0) return ZR_2DM_WRITE_CANNOT_OPEN;
  }
  int exists = 0;
  if (CFI_ask_file_exist(target.c_str(), &exists) != 0) return ZR_2DM_WRITE_CANNOT_OPEN;
  if (exists) {
    int writable = 0;
    if (CFI_ask_file_write_permission(target.c_str(), &writable) != 0 || !writable) return ZR_2DM_WRITE_READ_ONLY;
  }
  TEXT_file_p file = nullptr;
  if (TEXT_open_for_write(target.c_str(), &file) != 0 || !file) return ZR_2DM_WRITE_CANNOT_OPEN;
  bool written = true;
  try {
    for (const std::string& line : sizeFileLines(record->size))
      if (written && TEXT_write_line(file, line.c_str()) != 0) written = false;
  } catch (...) {
    // The file is closed on every way out.
    // The failure being passed on is the one to report.
    tessun::releaseQuietly([&] { (void)TEXT_close(file); });
    throw;
  }
  if (TEXT_close(file) != 0) written = false;
  return written ? ZR_2DM_WRITE_OK : ZR_2DM_WRITE_CANNOT_OPEN;
}

bool ZR_2DMWIZ_size_name_storable(const char* name) {
  if (!name || std::strlen(name) >= ZR_2DM_DEF_VALUE_SIZE) return false;
  std::FILE* file = std::tmpfile();
  if (!file) return false;
  ZR_2dm_human_size_s size;
  ZR_2DMWIZ_init_human_size(&size);
  ZR_2DMWIZ_set_size_name(&size, name);
  for (const std::string& line : sizeFileLines(size)) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
  }
  ZR_2dm_human_size_s back;
  ZR_2DMWIZ_init_human_size(&back);
  const bool read = readSize(file, &back, false);
  std::fclose(file);
  if (!read || std::strcmp(back.percentile, name) != 0) return false;
  // Nor may the name's lines stand for another key.
  for (double ZR_2dm_human_size_s::*field : kLengthFields)
    if (back.*field != size.*field) return false;
  return true;
}
