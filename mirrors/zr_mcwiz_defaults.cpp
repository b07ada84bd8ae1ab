// Reads the mirror certification customer defaults into the library's one
// record: every key in field order, each with its metric or inch built-in
// value by the work part's units.
#include "mirrors/zr_mcwiz_defaults.h"

#include <cstdio>
#include <string>

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/part.h"

namespace {

using tessun::Takes;

ZR_mc_default_value_s g_values;

// A length built-in in both unit systems. The inch values are written out
// as the customer documentation gives them, not computed, since a few are
// not the plain quotient.
struct Builtin {
  double mm;
  double in;
};

const Builtin kSystemMin = {100, 3.937007874};
const Builtin kSystemMax = {999999, 39370.03937};
constexpr double kInsideAngle = 20;  // degrees, both unit systems

// Inside mirror, per code: target distance, target width (unused by the
// codes with an angle).
struct InsideRow {
  Builtin distance;
  Builtin width;
  bool angle;  // codes 0 and 3 give a target angle instead of a width
};
const InsideRow kInside[ZR_MC_INSIDE_CODES] = {
    {{60960, 2400}, {0, 0}, true},
    {{60000, 2362.204724}, {20000, 787.4015748}, false},
    {{60000, 2362.204724}, {20000, 787.4015748}, false},
    {{60000, 2362.204724}, {0, 0}, true},
    {{60000, 2362.204724}, {20000, 787.4015748}, false},
    {{60000, 2362.204724}, {20000, 787.4015748}, false},
};

// An outside mirror's standard, by code: its key number and built-ins.
struct OutsideRow {
  int k;
  Builtin distance, width, radius, legalMin, legalMax;
};

const Builtin kR1400 = {1400, 55.11811024};
const Builtin kR1200 = {1200, 47.24409449};
const Builtin kR1000 = {1000, 39.37007874};
const Builtin kR100 = {100, 3.937007874};
const Builtin kRMax = {999999, 39370.03937};
const Builtin kD10000 = {10000, 393.7007874};
const Builtin kW2500 = {2500, 98.42519685};

const OutsideRow kDriver[ZR_MC_DRIVER_CODES] = {
    {0, {10668, 420}, {2438, 95.98425197}, {1016, 40}, kR100, kRMax},
    {1, kD10000, kW2500, kR1400, kR1200, kRMax},
    {2, kD10000, kW2500, kR1400, kR1200, kRMax},
    {3, {11000, 433.0708661}, {2400, 94.48818898}, kR1400, kR100, kRMax},
    {4, kD10000, kW2500, kR1200, kR1000, kRMax},
    {14, {4000, 157.48031496}, {1000, 39.37007874}, kR1400, kR1200, kRMax},
    {15, {20000, 787.401574803}, {4000, 157.48031496}, kR1400, kR1200, kRMax},
    {5, kD10000, kW2500, kR1400, kR1200, kRMax},
};

const Builtin kD20000 = {20000, 787.4015748};
const Builtin kW4000 = {4000, 157.48031496};
const Builtin kD4000 = {4000, 157.48031496};
const Builtin kW750 = {750, 29.52759906};
const Builtin kD30000 = {30000, 1181.102362};
const Builtin kW3500 = {3500, 137.7952756};

const OutsideRow kPassenger[ZR_MC_PASSENGER_CODES] = {
    {0, {15240, 600}, {3657.6, 144}, {1016, 40}, {889.01, 35.0003937}, {1650, 64.96062992}},
    {11, kD20000, kW4000, kR1400, kR1200, kRMax},
    {12, kD4000, kW750, kR1400, kR1200, kRMax},
    {13, kD30000, kW3500, kR1400, kR1200, kRMax},
    {2, kD20000, kW4000, kR1400, kR1200, kRMax},
    {3, {15240, 600}, {3657.6, 144}, kR1400, kR1200, kRMax},
    {41, kD4000, kW750, kR1200, kR1000, kRMax},
    {42, {30000, 1181.12362}, kW3500, kR1200, kR1000, kRMax},
    {14, kD4000, {1000, 39.37007874}, kR1400, kR1200, kRMax},
    {15, {20000, 787.40157}, kW4000, kR1400, kR1200, kRMax},
    {51, kD20000, kW4000, kR1400, kR1200, kRMax},
    {52, kD4000, kW750, kR1400, kR1200, kRMax},
    {53, kD30000, kW3500, kR1400, kR1200, kRMax},
};

// What the keys' fields take: a target distance or width and the
// system's radius bounds are lengths, more than 0; a target angle is an
// angle of view, more than 0 and less than a straight angle; a default or
// legal radius is one the convex and deviation step accepts, within the
// system's bounds as read before it.
const Takes kMcLength = Takes::above(0.0);
const Takes kMcViewAngle = Takes::between(0.0, 180.0);

// Reads keys one after the other, keeping the status of the last read.
class KeyReader {
 public:
  explicit KeyReader(bool inch) : inch_(inch) {}

  // A length key: the name, then `_MU` or `_EU` by the part's units.
  void length(const std::string& name, const Builtin& builtin, double* field, const Takes& takes) {
    plain(name + (inch_ ? "_EU" : "_MU"), inch_ ? builtin.in : builtin.mm, field, takes);
  }
  // A key without a unit suffix.
  void plain(const std::string& key, double builtin, double* field, const Takes& takes) {
    double value = builtin;
    status_ = tessun::readDefault(nullptr, key.c_str(), ZR_DEFFILE_REAL, &value, takes) ? 0 : 1;
    *field = status_ == 0 ? value : builtin;
  }
  void logical(const char* key, bool builtin, bool* field) {
    unsigned char value = 0;  // the reader writes one byte
    status_ = tessun::readDefault(nullptr, key, ZR_DEFFILE_LOGICAL, &value, Takes::anything()) ? 0 : 1;
    *field = status_ == 0 ? value != 0 : builtin;
  }
  int status() const { return status_; }

 private:
  bool inch_;
  int status_ = 0;
};

std::string numbered(const char* prefix, int k, const char* suffix = "") {
  char key[64];
  std::snprintf(key, sizeof key, "%s%d%s", prefix, k, suffix);
  return key;
}

// The fields of one outside location, read family by family in field order.
void readOutside(KeyReader& r, const OutsideRow* rows, int count, const char* side, const Takes& radii,
                 double (*target)[2], double* radius, double* legalMin, double* legalMax) {
  const std::string tar = std::string("ZR_MC_") + side + "TAR_DATA_";
  for (int c = 0; c < count; ++c) {
    r.length(numbered(tar.c_str(), rows[c].k, "D"), rows[c].distance, &target[c][0], kMcLength);
    r.length(numbered(tar.c_str(), rows[c].k, "W"), rows[c].width, &target[c][1], kMcLength);
  }
  const std::string def = std::string("ZR_MC_") + side + "DEF_RADIUS_";
  for (int c = 0; c < count; ++c) r.length(numbered(def.c_str(), rows[c].k), rows[c].radius, &radius[c], radii);
  const std::string min = std::string("ZR_MC_") + side + "LEGMIN_RADIUS_";
  for (int c = 0; c < count; ++c)
    r.length(numbered(min.c_str(), rows[c].k), rows[c].legalMin, &legalMin[c], radii);
  const std::string max = std::string("ZR_MC_") + side + "LEGMAX_RADIUS_";
  for (int c = 0; c < count; ++c)
    r.length(numbered(max.c_str(), rows[c].k), rows[c].legalMax, &legalMax[c], radii);
}

}  // namespace

int ZR_MCWIZ_read_default_values(ZR_mc_default_value_s* values) {
  values->units = PART_ask_units(CONTEXT_ask_work_part());
  KeyReader r(values->units != PART_UNITS_MM);
  r.logical("ZR_MC_ALLOW_MIRROR_ROTATION", true, &values->allow_mirror_rotation);
  r.length("ZR_MC_SYSTEMRAD_MIN", kSystemMin, &values->system_radius_min, kMcLength);
  r.length("ZR_MC_SYSTEMRAD_MAX", kSystemMax, &values->system_radius_max, kMcLength);
  const Takes radii = Takes::range(values->system_radius_min, values->system_radius_max);
  for (int c = 0; c < ZR_MC_INSIDE_CODES; ++c) {
    r.length(numbered("ZR_MC_INTAR_DATA_", c, "D"), kInside[c].distance, &values->inside_target[c][0], kMcLength);
    if (kInside[c].angle)
      r.plain(numbered("ZR_MC_INTAR_DATA_", c, "A"), kInsideAngle, &values->inside_target[c][1], kMcViewAngle);
    else
      r.length(numbered("ZR_MC_INTAR_DATA_", c, "W"), kInside[c].width, &values->inside_target[c][1], kMcLength);
  }
  readOutside(r, kDriver, ZR_MC_DRIVER_CODES, "DR", radii, values->driver_target, values->driver_default_radius,
              values->driver_legal_min, values->driver_legal_max);
  readOutside(r, kPassenger, ZR_MC_PASSENGER_CODES, "PA", radii, values->passenger_target,
              values->passenger_default_radius, values->passenger_legal_min, values->passenger_legal_max);
  return r.status();
}

ZR_mc_default_value_s* ZR_MCWIZ_ask_default_values() { return &g_values; }
