// The value checks the feature dialogs declare: per checked block, the
// closed range a typed value must lie in and the host message that says
// it does not. The frame refuses a value outside as it is typed
// (ZRUI_frame.h), so that a dialog never commits a value it refused.
#pragma once

#include <cstddef>
#include <limits>

namespace tessun {

// The bounds the dialogs' checks share.
constexpr double kDialogLeastValue = 1e-10;         // a size, length, angle or count above 0
constexpr double kDialogMostAngle = 89.9999999999;  // an angle below a right angle
constexpr double kDialogNoBound = std::numeric_limits<double>::infinity();

// One checked block: its name, the range it accepts (both ends included)
// and the host message shown for a value outside.
struct DialogValueCheck {
  const char* block;
  double low;
  double high;
  int message;
};

// Whether a value lies in the check's range; a value that is not a number
// never does.
bool dialogValueAccepted(const DialogValueCheck& check, double value);

// The message of the check of `block` that `value` fails; 0 when the value
// is accepted or the block has no check.
int dialogCheckMessage(const DialogValueCheck* checks, std::size_t count, const char* block, double value);
template <std::size_t N>
int dialogCheckMessage(const DialogValueCheck (&checks)[N], const char* block, double value) {
  return dialogCheckMessage(checks, N, block, value);
}

}  // namespace tessun
