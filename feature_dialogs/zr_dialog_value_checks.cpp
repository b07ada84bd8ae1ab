// The feature dialogs' value checks.
#include "feature_dialogs/zr_dialog_value_checks.h"

#include <cstring>

namespace tessun {

bool dialogValueAccepted(const DialogValueCheck& check, double value) {
  return value >= check.low && value <= check.high;  // false for a value that is not a number
}

int dialogCheckMessage(const DialogValueCheck* checks, std::size_t count, const char* block, double value) {
  for (std::size_t i = 0; i < count; ++i)
    if (std::strcmp(checks[i].block, block) == 0) return dialogValueAccepted(checks[i], value) ? 0 : checks[i].message;
  return 0;
}

}  // namespace tessun
