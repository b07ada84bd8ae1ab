// The standard lists of the three mirror locations, the row/code mapping and
// the legal-value lookup that the mirror certification steps share.
#include "mirrors/zr_mcwiz_standards.h"

namespace {

// The dotted fill is part of each text: the list shows the texts as they
// stand.
const ZR_mc_standard_row_s kInsideStandards[ZR_MC_INSIDE_CODES] = {
    {0, 0, "USA - Canada..........................FMVSS111 - CMVSS111"},
    {1, 1, "Europe..................................2003/97/EC - ECE R46.02"},
    {2, 2, "Japan...................................Article 44/TRIAS 29/TRIAS 39"},
    {3, 3, "Australia................................ADR 14/02"},
    {4, 4, "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422"},
    {5, 5, "China..................................GB 15084 - 1994"},
};

const ZR_mc_standard_row_s kDriverStandards[ZR_MC_DRIVER_CODES] = {
    {0, 0, "USA - Canada..........................FMVSS111 - CMVSS111"},
    {5, 14, "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02"},
    {6, 15, "Europe (M1/N1 & Class III Mirror) far....2003/97/EC - ECE R46.02"},
    {1, 1, "Europe..................................71/127/EU - ECE R46.01(Superceded)"},
    {2, 2, "Japan...................................Article 44/TRIAS 29/TRIAS 39"},
    {3, 3, "Australia................................ADR 14/02"},
    {4, 4, "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422"},
    {7, 5, "China..................................GB 15084 - 1994"},
};

const ZR_mc_standard_row_s kPassengerStandards[ZR_MC_PASSENGER_CODES] = {
    {0, 0, "USA - Canada..........................FMVSS111 - CMVSS111"},
    {8, 14, "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02"},
    {9, 15, "Europe (M1/N1 & Class III Mirror) far....2003/97/EC - ECE R46.02"},
    {1, 11, "Europe(M1/N1 only)...................71/127/EU - ECE R46.01(Superceded)"},
    {2, 12, "Europe(Not M1/N1) near..............71/127/EU - ECE R46.01(Superceded)"},
    {3, 13, "Europe(Not M1/N1) far................71/127/EU - ECE R46.01(Superceded)"},
    {4, 2, "Japan...................................Article 44/TRIAS 29/TRIAS 39"},
    {5, 3, "Australia................................ADR 14/02"},
    {6, 41, "Saudi Arabia - Gulf States (near)....SSA 770/771 GS 421/422"},
    {7, 42, "Saudi Arabia - Gulf States (far)......SSA 770/771 GS 421/422"},
    {10, 51, "China(M1/N1 only)...........................GB 15084 - 1994"},
    {11, 52, "China(Not M1/N1) near.......................GB 15084 - 1994"},
    {12, 53, "China(Not M1/N1) far........................GB 15084 - 1994"},
};

// The mapping of an outside list: the two 2003/97/EC rows (1 and 2) hold
// the codes that follow the older ones, the rows between them and `last`
// hold codes 1 up, and row 0 and the rows from `last` on keep their number.
int rowToCode(int row, int newCodeOffset, int last) {
  if (row == 1 || row == 2) return row + newCodeOffset;
  if (row >= 3 && row < last) return row - 2;
  return row;
}

int codeToRow(int code, int newCodeOffset, int last) {
  if (code == 1 + newCodeOffset || code == 2 + newCodeOffset) return code - newCodeOffset;
  if (code >= 1 && code <= last - 3) return code + 2;
  return code;
}

}  // namespace

const ZR_mc_standard_row_s* ZR_MCWIZ_ask_standard_list(int location, int* count) {
  switch (location) {
    case ZR_MC_INSIDE:
      *count = ZR_MC_INSIDE_CODES;
      return kInsideStandards;
    case ZR_MC_DRIVER_SIDE:
      *count = ZR_MC_DRIVER_CODES;
      return kDriverStandards;
    default:
      *count = ZR_MC_PASSENGER_CODES;
      return kPassengerStandards;
  }
}

void ZR_MCWIZ_map_standard_index(bool rowToCodeWanted, int location, int* code, int* row) {
  // Driver side: rows 1, 2 hold codes 5, 6 and rows 3 to 6 codes 1 to 4;
  // passenger side: rows 1, 2 hold codes 8, 9 and rows 3 to 9 codes 1 to 7.
  const int offset = location == ZR_MC_DRIVER_SIDE ? 4 : 7;
  const int last = location == ZR_MC_DRIVER_SIDE ? 7 : 10;
  if (rowToCodeWanted)
    *code = location == ZR_MC_INSIDE ? *row : rowToCode(*row, offset, last);
  else
    *row = location == ZR_MC_INSIDE ? *code : codeToRow(*code, offset, last);
}

void ZR_MCWIZ_ask_legal_values(int location, int code, const ZR_mc_default_value_s* values,
                               ZR_mc_legal_values_s* legal) {
  if (location == ZR_MC_INSIDE) {
    legal->legal_radius_min = 0.0;
    legal->legal_radius_max = 0.0;
    if (code < 0 || code >= ZR_MC_INSIDE_CODES) return;
    legal->standard_distance = values->inside_target[code][0];
    legal->standard_width_angular = values->inside_target[code][1];
  } else if (location == ZR_MC_DRIVER_SIDE) {
    if (code < 0 || code >= ZR_MC_DRIVER_CODES) return;
    legal->legal_radius_min = values->driver_legal_min[code];
    legal->legal_radius_max = values->driver_legal_max[code];
    legal->standard_distance = values->driver_target[code][0];
    legal->standard_width_angular = values->driver_target[code][1];
  } else {
    if (code < 0 || code >= ZR_MC_PASSENGER_CODES) return;
    legal->legal_radius_min = values->passenger_legal_min[code];
    legal->legal_radius_max = values->passenger_legal_max[code];
    legal->standard_distance = values->passenger_target[code][0];
    legal->standard_width_angular = values->passenger_target[code][1];
  }
}
