// The standard list of each mirror location as the location-and-standard
// step shows it, with the code behind each row: a view of the wizard's
// standard tables.
#include "mirrors/zr_mcwiz_locstan_lists.h"

#include "mirrors/zr_mcwiz_standards.h"

namespace {

// The location's rows, or none for a location the step does not offer.
const ZR_mc_standard_row_s* rowsOf(int location, int* count) {
  *count = 0;
  if (location < ZR_MC_INSIDE || location > ZR_MC_PASSENGER_SIDE) return nullptr;
  return ZR_MCWIZ_ask_standard_list(location, count);
}

std::vector<std::string> textsOf(int location) {
  std::vector<std::string> texts;
  int count = 0;
  const ZR_mc_standard_row_s* rows = rowsOf(location, &count);
  for (int i = 0; i < count; ++i) texts.emplace_back(rows[i].text);
  return texts;
}

}  // namespace

const std::vector<std::string>& ZR_MCWIZ_locstan_rows(int location) {
  static const std::vector<std::string> kLists[3] = {textsOf(ZR_MC_INSIDE), textsOf(ZR_MC_DRIVER_SIDE),
                                                     textsOf(ZR_MC_PASSENGER_SIDE)};
  static const std::vector<std::string> kNone;
  return location >= ZR_MC_INSIDE && location <= ZR_MC_PASSENGER_SIDE ? kLists[location] : kNone;
}

int ZR_MCWIZ_locstan_code_of_row(int location, int row) {
  int count = 0;
  const ZR_mc_standard_row_s* rows = rowsOf(location, &count);
  return row >= 0 && row < count ? rows[row].code : -1;
}

int ZR_MCWIZ_locstan_row_of_code(int location, int code) {
  int count = 0;
  const ZR_mc_standard_row_s* rows = rowsOf(location, &count);
  for (int row = 0; row < count; ++row)
    if (rows[row].code == code) return row;
  return -1;
}
