// The hand-off seat of the vehicle packaging wizard.
#include "packaging/zr_saepgwiz_seat.h"

#include "foundation/zr_library_state.h"

namespace {
int selectedRow = 0;
int selectedPosition = 0;
// When the library state is reset, the handed-over seat goes back to row 0, position 0.
const tessun::LibraryStateReset seatReset([] {
  selectedRow = 0;
  selectedPosition = 0;
});
}  // namespace

// Both out-pointers must be non-null; they receive the last seat set.
void ZR_SAEPGWIZ_ask_selected_seat(int* row, int* position) {
  *row = selectedRow;
  *position = selectedPosition;
}

void ZR_SAEPGWIZ_set_selected_seat(int row, int position) {
  selectedRow = row;
  selectedPosition = position;
}
