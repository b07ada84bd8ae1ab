// What the location-and-standard step needs of the wizard's standard
// tables: the list each location offers and the mapping between a row of
// that list and the standard's code.
#pragma once

#include <string>
#include <vector>

// The rows of a location's standard list (0 inside, 1 driver side, 2
// passenger side); an unknown location offers none.
const std::vector<std::string>& ZR_MCWIZ_locstan_rows(int location);
// The code of a row, and the row of a code; -1 when the location has no
// such row or code.
int ZR_MCWIZ_locstan_code_of_row(int location, int row);
int ZR_MCWIZ_locstan_row_of_code(int location, int code);
