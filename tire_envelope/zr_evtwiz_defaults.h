// The tire envelope's customer defaults: every key of the defaults file
// KZ_ZR_DEFAULTS_FILE names that the wizard reads, declared once with its
// type and what its field takes, and the readers its steps, writers and
// listing share. A value its field does not take reads as a key without a
// value, so the step's or writer's built-in value is used, as for text that
// is no number.
#pragma once

#include <string>

#include "foundation/zr_wiz_defaults.h"

// One key of the defaults file: its name, its type and what its field
// takes.
struct ZR_EVTWIZ_default_key_s {
  const char* key;
  ZR_DEFFILE_value_type_t type;
  tessun::Takes takes;
};

// The declared keys, `*count` of them.
const ZR_EVTWIZ_default_key_s* ZR_EVTWIZ_default_keys(int* count);
// The row of `key`; null for a key the wizard does not declare.
const ZR_EVTWIZ_default_key_s* ZR_EVTWIZ_find_default_key(const char* key);

// The value of an integer, real or text key as its row declares it: true
// with the value in *out; false, *out untouched, when the key is missing,
// its text is no value of its type, its field does not take the value, or
// the key is not declared with that type.
bool ZR_EVTWIZ_read_default_integer(const char* key, int* out);
bool ZR_EVTWIZ_read_default_real(const char* key, double* out);
bool ZR_EVTWIZ_read_default_text(const char* key, std::string* out);

// The value of a key, `builtIn` when it gives none.
int ZR_EVTWIZ_default_integer(const char* key, int builtIn);
double ZR_EVTWIZ_default_real(const char* key, double builtIn);
