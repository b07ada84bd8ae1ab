// Customer defaults, read in one place. Each key is read with what its
// field takes (a layer, an item of a list, a colour of the host's table, a
// positive length, a step's own range): a value outside it is no value for
// the field, and the key reads as one without a value, as text that is no
// number does. A key the customer has not set, or one the host cannot
// read, gives the built-in value.
#pragma once

#include <string>

#include "host/defaults.h"

namespace tessun {

// What a key's field takes, declared where the key is read.
class Takes {
 public:
  // Any value of the key's type (a logical, a text, a number of a field
  // without limits).
  static Takes anything() { return Takes(kAny, 0, 0); }
  // From `low` to `high`, both included.
  static Takes range(double low, double high) { return Takes(kRange, low, high); }
  // More than `low` ("a positive tolerance": above(0)).
  static Takes above(double low) { return Takes(kAbove, low, 0); }
  // Less than `high`.
  static Takes below(double high);
  // Between `low` and `high`, neither included.
  static Takes between(double low, double high);
  // `low` or more.
  static Takes atLeast(double low) { return Takes(kRange, low, kHuge); }
  // An item of a list of `count` items, by its position from 0.
  static Takes itemOf(int count) { return Takes(kRange, 0, count - 1); }
  // A layer of the part.
  static Takes layer() { return Takes(kRange, ZR_LAYER_FIRST, ZR_LAYER_LAST); }
  // A number of the host's colour table.
  static Takes colour() { return Takes(kRange, ZR_COLOR_FIRST, ZR_COLOR_LAST); }

  // Whether the field takes the value.
  bool holds(double value) const;

 private:
  enum Kind { kAny, kRange, kAbove };
  static constexpr double kHuge = 1.7976931348623157e308;
  Takes(Kind kind, double low, double high) : kind_(kind), low_(low), high_(high) {}
  Kind kind_;
  double low_, high_;
};

// The one reader of customer defaults: the session's (`file` null) or a
// defaults file's (the one KZ_ZR_DEFAULTS_FILE names). True with the value
// in *out; false, with *out untouched, when the key has no value, its text
// is no value of its type, or the field does not take the value (integer,
// colour and real keys). A logical key writes one byte; a text key a copy
// in host memory (SM_free).
bool readDefault(const char* file, const char* key, ZR_DEFFILE_value_type_t type, void* out, const Takes& takes);

// A logical key of the session, as 0 or 1.
int defaultLogical(const char* key, int builtIn);
// An integer key of the session that its field takes, else `builtIn`.
int defaultInteger(const char* key, int builtIn, const Takes& takes);
// A colour key of the session: a number of the host's colour table.
int defaultColour(const char* key, int builtIn);
// A finite number of the session that its field takes, else `builtIn`.
double defaultReal(const char* key, double builtIn, const Takes& takes);

// The host's preference service reads the same settings without built-in
// values (a number is 0.0 where the key has none). A preference's number,
// `otherwise` when its field does not take it.
double preferenceReal(const char* key, double otherwise, const Takes& takes);
// A preference's text, "" where the key has none.
std::string preferenceText(const char* key);

}  // namespace tessun
