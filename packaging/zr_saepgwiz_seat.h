// The seat the vehicle packaging wizard hands to the occupant packaging
// wizard: written at each hand-off, read when the occupant wizard creates
// the occupant of that seat. Row 0, position 0 until a seat is handed over.
#pragma once

void ZR_SAEPGWIZ_ask_selected_seat(int* row, int* position);
void ZR_SAEPGWIZ_set_selected_seat(int row, int position);
