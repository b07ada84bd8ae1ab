// Host defaults services: customer defaults read from the session, the
// vehicle-design library's general defaults, the work layer and the
// creation display settings.
#include "host/defaults.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/memory.h"
#include "host/part.h"

namespace {

// Strips leading and trailing whitespace as std::isspace sees it, so a line read with a trailing
// "\r" loses it; text that is all blanks gives an empty string.
std::string trimmed(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

// Lowers each byte through std::tolower, casting to unsigned char first so bytes above 127 do not
// give a negative argument.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Takes base-10 text only when strtol consumes all of it and the result fits an int. For example,
// "2147483648" fails the range test and "12x" stops at 'x'. *value is written only on success.
bool parseInteger(const std::string& text, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno only on overflow, so a stale ERANGE from an earlier call would otherwise
  // reject a good number.
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L) return false;
  *value = static_cast<int>(v);
  return true;
}

// Accepts any strtod form that uses the whole text, such as "2.5" or "1e3". *value is left
// untouched on failure.
bool parseReal(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // "1e999", "inf" and "nan" are no value a tool can take for a length.
  if (*end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// A colour is a non-negative palette index given as digits, with no upper bound checked, or one of
// the names below in any case. For example, "RED" gives 2 and "Gray" and "grey" both give 9.
bool parseColour(const std::string& text, int* value) {
  static const struct {
    const char* name;
    int index;
  } palette[] = {{"black", 0}, {"white", 1},   {"red", 2},    {"green", 3}, {"blue", 4},  {"yellow", 5},
                 {"cyan", 6},  {"magenta", 7}, {"orange", 8}, {"grey", 9},  {"gray", 9}};
  int n = 0;
  if (parseInteger(text, &n)) {
    // Negative numbers fail here and are not tried as names.
    if (n < 0) return false;
    *value = n;
    return true;
  }
  std::string name = lowered(text);
  for (const auto& p : palette)
    if (name == p.name) {
      *value = p.index;
      return true;
    }
  return false;
}

// Accepts four spellings each for true and false, in any case. Any other text, including an empty
// one, fails and leaves *value as it was.
bool parseLogical(const std::string& text, unsigned char* value) {
  std::string t = lowered(text);
  if (t == "1" || t == "true" || t == "yes" || t == "on") {
    *value = 1;
    return true;
  }
  if (t == "0" || t == "false" || t == "no" || t == "off") {
    *value = 0;
    return true;
  }
  return false;
}

}  // namespace

// Builds a message for the three known codes and a generic one for any other, then records the
// name, code and text in the session log. A null name is recorded as empty.
void ZR_DEFFILE_report_error(const char* name, int code) {
  const std::string what = name ? name : "";
  std::string text;
  switch (code) {
    case ZR_DEFFILE_NOT_OPENED: text = "Cannot open the file " + what; break;
    case ZR_DEFFILE_KEY_MISSING: text = "The key " + what + " is missing"; break;
    case ZR_DEFFILE_INVALID_VALUE: text = "The key " + what + " has an invalid value"; break;
    default: text = "Error " + std::to_string(code) + " reading " + what; break;
  }
  host::record({{"deffile_error", what}, {"code", code}, {"text", text}});
}

namespace {
// The value of `key` in a named defaults file: the first line that starts
// with the key followed by "=", a blank or a tab; false when the file cannot
// be read or holds no such line.
bool defaultsFileValue(const char* file, const std::string& key, std::string* value) {
  // Opened in binary mode, so line ends are not translated; trimmed() later removes any "\r" left
  // at the end of a line.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = trimmed(line);
    // Blank lines and lines starting with '#' or '!' are comments and never match a key.
    if (text.empty() || text[0] == '#' || text[0] == '!') continue;
    // The key must be a prefix and must be followed by something. With the separator test below,
    // key "width" does not match the line "widthMax=3".
    if (text.compare(0, key.size(), key) != 0 || text.size() == key.size()) continue;
    const char after = text[key.size()];
    if (after != '=' && after != ' ' && after != '\t') continue;
    std::string rest = trimmed(text.substr(key.size()));
    // Handles both "key = v" and "key v" and removes only one '='. "key==v" therefore yields "=v".
    if (!rest.empty() && rest[0] == '=') rest = trimmed(rest.substr(1));
    *value = rest;
    return true;
  }
  return false;
}
}  // namespace

// Returns the fault's code if one is armed. Returns 1 for a null or empty key, a null out, an
// unreadable file or an absent key. Returns 2 for a value its type cannot parse, 3 for an unknown
// type and 0 on success. A null file reads the session's customer defaults. *out is written only
// on success.
int ZR_DEFFILE_read_value(const char* file, const char* key, ZR_DEFFILE_value_type_t type, void* out) {
  if (int rc = host::fault("ZR_DEFFILE_read_value", true)) return rc;
  if (!key || !out || !*key) return 1;
  std::string text;
  if (file) {
    if (!defaultsFileValue(file, key, &text)) return 1;
  } else {
    const auto& defaults = host::session().customerDefaults;
    auto it = defaults.find(key);
    if (it == defaults.end()) return 1;
    // Session values are trimmed here; file values come back from defaultsFileValue already
    // trimmed.
    text = trimmed(it->second);
  }
  switch (type) {
    case ZR_DEFFILE_INTEGER:
      return parseInteger(text, static_cast<int*>(out)) ? 0 : 2;
    case ZR_DEFFILE_REAL:
      return parseReal(text, static_cast<double*>(out)) ? 0 : 2;
    case ZR_DEFFILE_COLOR:
      return parseColour(text, static_cast<int*>(out)) ? 0 : 2;
    case ZR_DEFFILE_LOGICAL:
      return parseLogical(text, static_cast<unsigned char*>(out)) ? 0 : 2;
    case ZR_DEFFILE_TEXT:
      *static_cast<char**>(out) = SM_string_copy(text.c_str());
      return 0;
  }
  // Reached only for a type value outside the five cases above.
  return 3;
}

// The preference service reads the same settings as the customer-default
// reader; it has no failure of its own to report.
namespace {
// Returns a pointer into the session's map, or null for a null or absent key. The pointer is valid
// only while that map is unchanged.
const std::string* preference(const char* key) {
  if (!key) return nullptr;
  const auto& defaults = host::session().customerDefaults;
  auto it = defaults.find(key);
  return it == defaults.end() ? nullptr : &it->second;
}
}  // namespace

// Always returns a fresh host-memory copy. A missing key gives an empty string, not null.
char* PMAN_ask_string(const char* key) {
  const std::string* text = preference(key);
  return SM_string_copy(text ? trimmed(*text).c_str() : "");
}

// A missing or unparsable value gives 0.0, which a caller cannot tell from a stored 0.
double PMAN_ask_real(const char* key) {
  const std::string* text = preference(key);
  double value = 0.0;
  return text && parseReal(trimmed(*text), &value) ? value : 0.0;
}

namespace {
// The session gives the vehicle's lengths in millimetres; the host hands
// them out in the work part's units.
double length(double millimetres) {
  // When the work part's units field is 1, the millimetre value is divided by 25.4, so 254 mm
  // becomes 10. When no work part is found, the value stays in millimetres.
  const host::Part* p = host::findPart(host::session().model.workPart);
  return p && p->units == 1 ? millimetres / 25.4 : millimetres;
}
}  // namespace

// Copies the session's vehicle defaults into *values, which must not be null. Lengths pass through
// length(); classes, angles, percentiles, ratios and option flags are copied unchanged. The only
// failure is an armed fault.
int ZR_read_general_default_value(ZR_default_value_s* values) {
  if (int rc = host::fault("ZR_read_general_default_value", true)) return rc;
  const host::VehicleDefaults& v = host::session().vehicle;
  values->standard = v.standard;
  values->vehicle_class = v.vehicleClass;
  values->seat_position = v.seatPosition;
  values->eyellipse_percentile = v.eyellipsePercentile;
  values->head_percentile = v.headPercentile;
  values->transmission_type = v.transmissionType;
  values->male_female_ratio = v.maleFemaleRatio;
  values->occupant = v.occupant;
  values->back_angle = v.backAngle;
  // All three SGRP coordinates are lengths and are converted.
  for (int i = 0; i < 3; ++i) values->sgrp[i] = length(v.sgrp[i]);
  values->prp_x = length(v.prpX);
  values->heel_z = length(v.heelZ);
  values->seat_height = length(v.seatHeight);
  values->prp_to_swc = length(v.prpToSwc);
  values->heel_x = length(v.heelX);
  values->seat_track_travel = length(v.seatTrackTravel);
  values->shoulder_room = length(v.shoulderRoom);
  values->steering_center_y = length(v.steeringCenterY);
  values->heel_to_sgrp_x = length(v.heelToSgrpX);
  values->steering_l11 = length(v.steeringL11);
  values->steering_h17 = length(v.steeringH17);
  values->steering_w9 = length(v.steeringW9);
  values->steering_a18 = v.steeringA18;
  values->hip_angle_a42 = v.hipAngleA42;
  values->heel_y = length(v.heelY);
  values->lumbar_support = length(v.lumbarSupport);
  values->cushion_angle = v.cushionAngle;
  values->pedal_angle = v.pedalAngle;
  values->driver_side = v.driverSide;
  values->positions_per_row = v.positionsPerRow;
  values->row_count = v.rowCount;
  values->row_spacing = length(v.rowSpacing);
  values->dpoint_to_floor = length(v.dpointToFloor);
  values->head_option = v.headOption;
  values->seat_dim_option = v.seatDimOption;
  values->hip_travel_option = v.hipTravelOption;
  values->rear_view_option = v.rearViewOption;
  values->floor_covering_option = v.floorCoveringOption;
  values->knee_clearance_option = v.kneeClearanceOption;
  values->vision_angle_option = v.visionAngleOption;
  values->eec_windshield_datum_option = v.eecWindshieldDatumOption;
  values->eec_no_obstruction_option = v.eecNoObstructionOption;
  values->dp_checker_option = v.dpCheckerOption;
  values->stomach_option = v.stomachOption;
  values->shin_knee_option = v.shinKneeOption;
  values->seatlines_option = v.seatlinesOption;
  // Copies all four vision feature flags unchanged.
  for (int i = 0; i < 4; ++i) values->vision_feature_options[i] = v.visionFeatureOptions[i];
  values->steer_torso_clearance = length(v.steerTorsoClearance);
  values->steer_thigh_clearance = length(v.steerThighClearance);
  values->rim_section_width = length(v.rimSectionWidth);
  values->rim_section_height = length(v.rimSectionHeight);
  values->cushion_deflection = length(v.cushionDeflection);
  values->seatback_height = length(v.seatbackHeight);
  values->seatback_thickness = length(v.seatbackThickness);
  values->cushion_depth = length(v.cushionDepth);
  values->effective_cushion_depth = length(v.effectiveCushionDepth);
  values->cushion_width = length(v.cushionWidth);
  values->cushion_height = length(v.cushionHeight);
  values->hip_travel_which_way = v.hipTravelWhichWay;
  values->hip_travel_len = length(v.hipTravelLength);
  values->hip_travel_heg = length(v.hipTravelHeight);
  values->sgrp_rl_hip_len = length(v.sgrpToRearLength);
  values->sgrp_rl_hip_heg = length(v.sgrpToRearHeight);
  values->seat_track_rise_angle = v.seatTrackRiseAngle;
  values->hip_travel_tlb = length(v.hipTravelTlb);
  values->hip_travel_thc = length(v.hipTravelThc);
  values->hip_travel_thd = length(v.hipTravelThd);
  values->elbow_room = length(v.elbowRoom);
  values->hip_room = length(v.hipRoom);
  values->belt_height = length(v.beltHeight);
  values->armrest_height = length(v.armrestHeight);
  values->body_width_sgrp = length(v.bodyWidthAtSgrp);
  values->entrance_height = length(v.entranceHeight);
  values->undepressed_fct = length(v.undepressedFloorCovering);
  values->depressed_percent = v.depressedPercent;
  values->knee_clearance = length(v.kneeClearance);
  values->a60_1 = v.a60_1;
  values->a60_2 = v.a60_2;
  values->a61_1 = v.a61_1;
  values->a61_2 = v.a61_2;
  return 0;
}

// Any non-zero class selects the second set of class values. Only the class, back angle, seat
// height, SGRP x and z and heel-to-SGRP x are overwritten; every other field of *values, sgrp[1]
// included, keeps its value.
int ZR_reset_general_default_value_by_vehicle_class(int vehicleClass, ZR_default_value_s* values) {
  if (int rc = host::fault("ZR_reset_general_default_value_by_vehicle_class", true)) return rc;
  const host::VehicleDefaults& v = host::session().vehicle;
  int c = vehicleClass == 0 ? 0 : 1;
  values->vehicle_class = c;
  values->back_angle = v.classBackAngle[c];
  values->seat_height = length(v.classSeatHeight[c]);
  values->sgrp[0] = length(v.classSgrpX[c]);
  values->sgrp[2] = length(v.classSgrpZ[c]);
  values->heel_to_sgrp_x = length(v.classHeelToSgrpX[c]);
  return 0;
}

int base_Layer_AskWork() {
  // The fault's return is discarded, since this service returns the layer number and has no
  // failure code.
  host::fault("base_Layer_AskWork", false);
  return host::workPart().workLayer;
}

// Returns 630001 for a tag that is no part. Otherwise picks a colour from the object type and
// selector, then lets a session override replace it. Font is always 1 and width 0. Null output
// pointers are skipped. The third argument is not read.
int ES_ask_creation_display_data(tag_t part, int objectType, int /*minusOne*/, int selector, int* colour,
                                 int* font, int* width) {
  if (int rc = host::fault("ES_ask_creation_display_data", true)) return rc;
  if (!host::findPart(part)) return 630001;
  int c = 1;
  // A solid takes colour 87 only with the face selector; any other solid selector falls through to
  // the default 1.
  if (objectType == host::kTypeSolid && selector == host::kSolidFace) c = 87;
  else if (objectType == host::kTypeArc) c = 36;
  else if (objectType == host::kTypeDatumAxis) c = 108;
  else if (objectType == host::kTypePoint) c = 181;
  // Override entries are keyed "type:selector", such as "5:0". Only an integer entry replaces the
  // colour; any other kind of value is ignored.
  const nlohmann::json* call = host::standInOverride("ES_ask_creation_display_data");
  if (call && call->is_object()) {
    auto it = call->find(std::to_string(objectType) + ":" + std::to_string(selector));
    if (it != call->end() && it->is_number_integer()) c = it->get<int>();
  }
  if (colour) *colour = c;
  if (font) *font = 1;
  if (width) *width = 0;
  return 0;
}

// Forwards to ES_ask_creation_display_data with the work part. That callee does not read minusOne,
// so its value has no effect.
int ES_ask_work_creation_disp_data(int objectType, int minusOne, int selector, int* colour, int* font, int* width) {
  return ES_ask_creation_display_data(CONTEXT_ask_work_part(), objectType, minusOne, selector, colour, font, width);
}
