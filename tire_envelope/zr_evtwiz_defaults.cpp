// The tire envelope's customer-default keys, one row each, and their
// readers on the defaults file KZ_ZR_DEFAULTS_FILE names (the session's
// customer defaults when it names none).
#include "tire_envelope/zr_evtwiz_defaults.h"

#include <cstring>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/filesystem.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {

using tessun::Takes;

// The driver step's limit check: a lower limit below -1e-10, an upper one
// above 1e-10.
const Takes kDriverLowerLimit = Takes::below(-1e-10);
const Takes kDriverUpperLimit = Takes::above(1e-10);

const std::vector<ZR_EVTWIZ_default_key_s>& keyTable() {
  static const std::vector<ZR_EVTWIZ_default_key_s> keys = {
      // The rim list and the comment are texts the steps split themselves.
      {"ZR_TE_STANDARD_NAMES", ZR_DEFFILE_TEXT, Takes::anything()},
      {"ZR_TE_STANDARD_SIZES_MU", ZR_DEFFILE_TEXT, Takes::anything()},
      {"ZR_TE_STANDARD_SIZES_EU", ZR_DEFFILE_TEXT, Takes::anything()},
      {"ZR_TE_COMMENTS", ZR_DEFFILE_TEXT, Takes::anything()},
      // The radial angle step cuts each angle to whole degrees in steps of
      // 15 and refuses a pair it cannot take when Next is pressed.
      {"ZR_TE_RADIAL_ANGSTART", ZR_DEFFILE_REAL, Takes::anything()},
      {"ZR_TE_RADIAL_ANGEND", ZR_DEFFILE_REAL, Takes::anything()},
      // The smoothness step holds what its scale shows within 0.01 and 1.
      {"ZR_TE_CONCAVITY_SENS", ZR_DEFFILE_REAL, Takes::anything()},
      // The wheel options step's value limit of the shift.
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", ZR_DEFFILE_REAL, Takes::range(0.0, ZR_EVTWIZ_wheel_limit(false))},
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_EU", ZR_DEFFILE_REAL, Takes::range(0.0, ZR_EVTWIZ_wheel_limit(true))},
      // 1 puts the envelope's wireframe on one layer, any other value each
      // item on its own layer.
      {"ZR_TE_LAYER_OPTION", ZR_DEFFILE_INTEGER, Takes::anything()},
      {"ZR_TE_WIREFRAME_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_SECTION_1_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_SURFACE_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_PROFILE_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_SPINDLE_LINE_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_WHEEL_CSYS_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_TEMPLATE_GEOMETRY_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      {"ZR_TE_COMMENTS_LAYER", ZR_DEFFILE_INTEGER, Takes::layer()},
      // The envelope rule's trim distance and surface tolerance: lengths.
      {"ZR_TE_TRIM_DIST_SPINDLE_MU", ZR_DEFFILE_REAL, Takes::above(0.0)},
      {"ZR_TE_TRIM_DIST_SPINDLE_EU", ZR_DEFFILE_REAL, Takes::above(0.0)},
      {"ZR_TE_SURFACE_TOL_MU", ZR_DEFFILE_REAL, Takes::above(0.0)},
      {"ZR_TE_SURFACE_TOL_EU", ZR_DEFFILE_REAL, Takes::above(0.0)},
      // The driver step's checks: a number of steps of at least 1, limits
      // on their own side of 0, a location percentage from 0 to 100.
      {"ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", ZR_DEFFILE_INTEGER, Takes::atLeast(1)},
      {"ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", ZR_DEFFILE_REAL, kDriverLowerLimit},
      {"ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_EU", ZR_DEFFILE_REAL, kDriverLowerLimit},
      {"ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", ZR_DEFFILE_REAL, kDriverUpperLimit},
      {"ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_EU", ZR_DEFFILE_REAL, kDriverUpperLimit},
      {"ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", ZR_DEFFILE_REAL, Takes::range(0.0, 100.0)},
      {"ZR_TE_WHEEL_DRIVER_LOCATIONA", ZR_DEFFILE_REAL, Takes::range(0.0, 100.0)},
      {"ZR_TE_WHEEL_DRIVER_LOCATIONB", ZR_DEFFILE_REAL, Takes::range(0.0, 100.0)},
      // The five-link shock driver: the step checks its number of steps
      // alone; its travels and roll angle take any value.
      {"ZR_TE_FLA_DRIVER_DEFAULT_STEPS", ZR_DEFFILE_INTEGER, Takes::atLeast(1)},
      {"ZR_TE_FLA_DRIVER_JOUNCE_MU", ZR_DEFFILE_REAL, Takes::anything()},
      {"ZR_TE_FLA_DRIVER_JOUNCE_EU", ZR_DEFFILE_REAL, Takes::anything()},
      {"ZR_TE_FLA_DRIVER_REBOUND_MU", ZR_DEFFILE_REAL, Takes::anything()},
      {"ZR_TE_FLA_DRIVER_REBOUND_EU", ZR_DEFFILE_REAL, Takes::anything()},
      {"ZR_TE_FLA_DRIVER_ROLLANGLE", ZR_DEFFILE_REAL, Takes::anything()},
  };
  return keys;
}

// Reads a declared key of `type` into `out`.
bool readKey(const char* key, ZR_DEFFILE_value_type_t type, void* out) {
  const ZR_EVTWIZ_default_key_s* row = ZR_EVTWIZ_find_default_key(key);
  if (!row || row->type != type) return false;
  return tessun::readDefault(ZR_ask_env_value("KZ_ZR_DEFAULTS_FILE"), key, type, out, row->takes);
}

}  // namespace

const ZR_EVTWIZ_default_key_s* ZR_EVTWIZ_default_keys(int* count) {
  *count = static_cast<int>(keyTable().size());
  return keyTable().data();
}

const ZR_EVTWIZ_default_key_s* ZR_EVTWIZ_find_default_key(const char* key) {
  if (!key) return nullptr;
  for (const ZR_EVTWIZ_default_key_s& row : keyTable())
    if (std::strcmp(row.key, key) == 0) return &row;
  return nullptr;
}

bool ZR_EVTWIZ_read_default_integer(const char* key, int* out) { return readKey(key, ZR_DEFFILE_INTEGER, out); }

bool ZR_EVTWIZ_read_default_real(const char* key, double* out) { return readKey(key, ZR_DEFFILE_REAL, out); }

bool ZR_EVTWIZ_read_default_text(const char* key, std::string* out) {
  char* text = nullptr;
  if (!readKey(key, ZR_DEFFILE_TEXT, &text)) return false;
  tessun::HostString held(text);
  *out = text ? text : "";
  return true;
}

int ZR_EVTWIZ_default_integer(const char* key, int builtIn) {
  int value = builtIn;
  return ZR_EVTWIZ_read_default_integer(key, &value) ? value : builtIn;
}

double ZR_EVTWIZ_default_real(const char* key, double builtIn) {
  double value = builtIn;
  return ZR_EVTWIZ_read_default_real(key, &value) ? value : builtIn;
}
