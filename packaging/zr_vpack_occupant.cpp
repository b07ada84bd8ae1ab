// Occupant utilities: the occupant deletion and the seat label.
#include "packaging/zr_vpack_occupant.h"

#include <cstdio>
#include <string>

#include "host/error.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"

namespace {

// Raises any nonzero host code as the host error, so a failed host call ends the deletion at that
// step and the error reaches the caller.
void occupantCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// Picks the seat word from the row, position and driver side, e.g. a front row of 3 with
// driverSide 1: position 2 gives "Driver", 0 "Left Passenger", 1 "Inboard Passenger".
const char* seatWord(int row, int position, int driverSide, int positionsInRow) {
  const int last = positionsInRow - 1;
  if (row == 0) {
    if (position == 0 && driverSide == 0) return "Driver";
    if (position == last && driverSide == 1) return "Driver";
    if (position == last && driverSide == 0) return "Right Passenger";
    if (position == 0 && driverSide == 1) return "Left Passenger";
    return "Inboard Passenger";
  }
  if (position == 0) return "Left Passenger";
  if (position == last) return "Right Passenger";
  return "Inboard Passenger";
}

}  // namespace

void ZR_VPACK_delete_occupant(const char* occupant) {
  static const char* const lines[] = {"Deleting Occupant Instance maybe affect the other features.",
                                      "Do you want to continue?"};
  static const char* const buttons[] = {"OK", "Cancel"};
  // The dialog returns the index of the pressed button, so 0 is "OK".
  const int pressed = mtMessageDialog("warning", "Notification", lines, 2, buttons, 2, 0);
  mtClearStatusArea();
  // Cancel, or any answer other than "OK", leaves the model untouched.
  if (pressed != 0) return;
  tag_t instance = NULL_TAG;
  // The instance is looked up by its "root:<occupant>:" name.
  occupantCheck(KBL_ask_tag_from_name((std::string("root:") + occupant + ":").c_str(), &instance));
  occupantCheck(UPDATE_log_entity_to_delete(instance));
  occupantCheck(UPDATE_do_update());
}

// `label` must hold at least 133 characters, the size passed to snprintf, which truncates a longer
// label.
void ZR_VPACK_ask_seat_label(int row, int position, int driverSide, int positionsInRow, char* label) {
  static const char* const rows[] = {"Front", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  // Guards the row table below, which names exactly rows 0 to 7.
  if (row < 0 || row > 7) ERROR_internal("zr_vpack_occupant", __LINE__, "no seat row %d", row);
  std::snprintf(label, 133, "%s %s", rows[row], seatWord(row, position, driverSide, positionsInRow));
}
