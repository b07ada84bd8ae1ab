// Customer defaults read with a built-in value.
#include "foundation/zr_wiz_defaults.h"

#include "host/defaults.h"

namespace tessun {

int defaultLogical(const char* key, int builtIn) {
  unsigned char value = 0;
  if (ZR_DEFFILE_read_value(nullptr, key, ZR_DEFFILE_LOGICAL, &value) != 0) return builtIn;
  return value != 0 ? 1 : 0;
}

int defaultInteger(const char* key, int builtIn) {
  int value = builtIn;
  return ZR_DEFFILE_read_value(nullptr, key, ZR_DEFFILE_INTEGER, &value) == 0 ? value : builtIn;
}

int defaultColour(const char* key, int builtIn) {
  int value = builtIn;
  return ZR_DEFFILE_read_value(nullptr, key, ZR_DEFFILE_COLOR, &value) == 0 ? value : builtIn;
}

double defaultReal(const char* key, double builtIn) {
  double value = builtIn;
  return ZR_DEFFILE_read_value(nullptr, key, ZR_DEFFILE_REAL, &value) == 0 ? value : builtIn;
}

}  // namespace tessun
