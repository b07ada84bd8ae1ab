// Customer defaults read in one place, each with what its field takes.
#include "foundation/zr_wiz_defaults.h"

#include <cmath>

#include "host/memory.h"

namespace tessun {

// std::nextafter toward -kHuge gives the largest double under `high`, so the inclusive range takes
// every value below it and not `high` itself.
Takes Takes::below(double high) { return Takes(kRange, -kHuge, std::nextafter(high, -kHuge)); }

// Each end moves one representable double toward the other end, which turns the inclusive range
// check into an exclusive one.
Takes Takes::between(double low, double high) {
  return Takes(kRange, std::nextafter(low, high), std::nextafter(high, low));
}

// A NaN fails every comparison, so of the three kinds only kAny holds it.
bool Takes::holds(double value) const {
  switch (kind_) {
    case kAny: return true;
    case kRange: return value >= low_ && value <= high_;
    case kAbove: return value > low_;
  }
  return false;
}

// *out is written only after every check passes. Integer and colour values are tested as doubles,
// and a colour must also fall in the colour table whatever `takes` allows. Logical and text keys
// skip `takes`.
bool readDefault(const char* file, const char* key, ZR_DEFFILE_value_type_t type, void* out, const Takes& takes) {
  switch (type) {
    case ZR_DEFFILE_INTEGER:
    case ZR_DEFFILE_COLOR: {
      int value = 0;
      if (ZR_DEFFILE_read_value(file, key, type, &value) != 0) return false;
      if (!takes.holds(value) || (type == ZR_DEFFILE_COLOR && !Takes::colour().holds(value))) return false;
      *static_cast<int*>(out) = value;
      return true;
    }
    case ZR_DEFFILE_REAL: {
      double value = 0;
      if (ZR_DEFFILE_read_value(file, key, type, &value) != 0 || !takes.holds(value)) return false;
      *static_cast<double*>(out) = value;
      return true;
    }
    case ZR_DEFFILE_LOGICAL:
    case ZR_DEFFILE_TEXT:
      return ZR_DEFFILE_read_value(file, key, type, out) == 0;
  }
  return false;
}

int defaultLogical(const char* key, int builtIn) {
  // The host writes a single byte for a logical key; any nonzero byte reads as 1.
  unsigned char value = 0;
  if (!readDefault(nullptr, key, ZR_DEFFILE_LOGICAL, &value, Takes::anything())) return builtIn;
  return value != 0 ? 1 : 0;
}

int defaultInteger(const char* key, int builtIn, const Takes& takes) {
  int value = builtIn;
  return readDefault(nullptr, key, ZR_DEFFILE_INTEGER, &value, takes) ? value : builtIn;
}

int defaultColour(const char* key, int builtIn) {
  int value = builtIn;
  return readDefault(nullptr, key, ZR_DEFFILE_COLOR, &value, Takes::colour()) ? value : builtIn;
}

double defaultReal(const char* key, double builtIn, const Takes& takes) {
  double value = builtIn;
  return readDefault(nullptr, key, ZR_DEFFILE_REAL, &value, takes) ? value : builtIn;
}

double preferenceReal(const char* key, double otherwise, const Takes& takes) {
  // An unset key reads as 0.0, so with Takes::above(0) it gives `otherwise`.
  const double value = PMAN_ask_real(key);
  return takes.holds(value) ? value : otherwise;
}

std::string preferenceText(const char* key) {
  char* text = PMAN_ask_string(key);
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

}  // namespace tessun
