// The standard list of each mirror location as the location-and-standard
// step shows it, with the code behind each row.
#include "mirrors/zr_mcwiz_locstan_lists.h"

namespace {

struct List {
  std::vector<std::string> rows;
  std::vector<int> codes;
};

const List& listOf(int location) {
  static const List kInside = {{"USA - Canada..........................FMVSS111 - CMVSS111",
                                "Europe..................................2003/97/EC - ECE R46.02",
                                "Japan...................................Article 44/TRIAS 29/TRIAS 39",
                                "Australia................................ADR 14/02",
                                "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422",
                                "China..................................GB 15084 - 1994"},
                               {0, 1, 2, 3, 4, 5}};
  static const List kDriver = {{"USA - Canada..........................FMVSS111 - CMVSS111",
                                "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02",
                                "Europe (M1/N1 & Class III Mirror) far....2003/97/EC - ECE R46.02",
                                "Europe..................................71/127/EU - ECE R46.01(Superceded)",
                                "Japan...................................Article 44/TRIAS 29/TRIAS 39",
                                "Australia................................ADR 14/02",
                                "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422",
                                "China..................................GB 15084 - 1994"},
                               {0, 5, 6, 1, 2, 3, 4, 7}};
  static const List kPassenger = {{"USA - Canada..........................FMVSS111 - CMVSS111",
                                   "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02",
                                   "Europe (M1/N1 & Class III Mirror) far....2003/97/EC - ECE R46.02",
                                   "Europe(M1/N1 only)...................71/127/EU - ECE R46.01(Superceded)",
                                   "Europe(Not M1/N1) near..............71/127/EU - ECE R46.01(Superceded)",
                                   "Europe(Not M1/N1) far................71/127/EU - ECE R46.01(Superceded)",
                                   "Japan...................................Article 44/TRIAS 29/TRIAS 39",
                                   "Australia................................ADR 14/02",
                                   "Saudi Arabia - Gulf States (near)....SSA 770/771 GS 421/422",
                                   "Saudi Arabia - Gulf States (far)......SSA 770/771 GS 421/422",
                                   "China(M1/N1 only)...........................GB 15084 - 1994",
                                   "China(Not M1/N1) near.......................GB 15084 - 1994",
                                   "China(Not M1/N1) far........................GB 15084 - 1994"},
                                  {0, 8, 9, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12}};
  static const List kNone;
  switch (location) {
    case 0:
      return kInside;
    case 1:
      return kDriver;
    case 2:
      return kPassenger;
    default:
      return kNone;
  }
}

}  // namespace

const std::vector<std::string>& ZR_MCWIZ_locstan_rows(int location) { return listOf(location).rows; }

int ZR_MCWIZ_locstan_code_of_row(int location, int row) {
  const List& list = listOf(location);
  return row >= 0 && row < static_cast<int>(list.codes.size()) ? list.codes[static_cast<std::size_t>(row)] : -1;
}

int ZR_MCWIZ_locstan_row_of_code(int location, int code) {
  const List& list = listOf(location);
  for (std::size_t row = 0; row < list.codes.size(); ++row)
    if (list.codes[row] == code) return static_cast<int>(row);
  return -1;
}
