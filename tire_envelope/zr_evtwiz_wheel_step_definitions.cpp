// The "Wheel Options Step": the standard rims of the customer defaults and
// the value limit of the rim diameter and the wheel centreline shift.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/defaults.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {

// A text customer default of the tire envelope defaults file, whatever its
// length; false when it cannot be read.
bool wheelReadText(const char* key, std::string* value) {
  char* text = nullptr;
  if (ZR_DEFFILE_read_value(ZR_ask_env_value("KZ_ZR_DEFAULTS_FILE"), key, ZR_DEFFILE_TEXT, &text) != 0) return false;
  *value = text ? text : "";
  SM_free(text);
  return true;
}

// The non-empty pieces of `text` between any of `separators`, each without
// its trailing white space.
std::vector<std::string> wheelSplit(const std::string& text, const char* separators) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\n' ||
                              piece.back() == '\r'))
      piece.pop_back();
    if (!piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  return pieces;
}

}  // namespace

bool ZR_EVTWIZ_read_rim_sizes(bool inch, std::vector<double>* sizes) {
  sizes->clear();
  std::string text;
  if (!wheelReadText(inch ? "ZR_TE_STANDARD_SIZES_EU" : "ZR_TE_STANDARD_SIZES_MU", &text)) return false;
  for (const std::string& piece : wheelSplit(text, ", \t")) sizes->push_back(std::strtod(piece.c_str(), nullptr));
  return true;
}

bool ZR_EVTWIZ_read_rim_list(bool inch, std::vector<std::string>* entries, std::vector<double>* sizes,
                             bool* fewerSizes) {
  entries->clear();
  sizes->clear();
  *fewerSizes = false;
  std::string names;
  std::vector<double> allSizes;
  const bool read = wheelReadText("ZR_TE_STANDARD_NAMES", &names) && ZR_EVTWIZ_read_rim_sizes(inch, &allSizes);
  if (read) {
    const std::vector<std::string> allNames = wheelSplit(names, ",");
    *fewerSizes = allSizes.size() < allNames.size();
    for (std::size_t i = 0; i < allNames.size() && i < allSizes.size(); ++i) {
      entries->push_back(allNames[i]);
      sizes->push_back(allSizes[i]);
    }
  }
  entries->push_back("Custom");
  return read;
}

double ZR_EVTWIZ_wheel_limit(bool inch) { return inch ? 25.0 : 25.0 * 25.4; }

bool ZR_EVTWIZ_wheel_value_ok(double value, bool inch) {
  return value >= 0.0 && value <= ZR_EVTWIZ_wheel_limit(inch);
}

std::string ZR_EVTWIZ_wheel_range_message(bool inch) {
  char text[64];
  std::snprintf(text, sizeof text, "Enter a value between 0.0 and %.1f %s.", ZR_EVTWIZ_wheel_limit(inch),
                inch ? "inch" : "mm");
  return text;
}
