// Occupant utilities of the vehicle packaging tool: deleting a whole
// occupant after the user agrees, and the label that names a seat.
#pragma once

// Asks, then logs the occupant instance for deletion and updates the model.
// There is no undo mark of its own: the deletion joins the caller's mark.
// Host failures reach the caller.
void ZR_VPACK_delete_occupant(const char* occupant);

// Writes the seat's label ("Front Driver", "2nd Left Passenger", ...) into
// `label` (at most 132 characters). The row lies in 0 to 7; `driverSide` 0
// seats the driver first in the front row, 1 last.
void ZR_VPACK_ask_seat_label(int row, int position, int driverSide, int positionsInRow, char* label);
