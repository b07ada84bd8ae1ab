// The host's H-point design interface: stand-ins for the vehicle-design
// library's posture functions, the plain geometry they rest on (plan-view
// rotation, distances, curve points), and the report, result and
// parameter-file services of an H-point instance.
#include "host/hpd.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/expr.h"
#include "host/geometry.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/lists.h"
#include "host/internal/numbers.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/internal/undo.h"
#include "host/vehicle.h"

namespace {

// Returned when an object tag resolves to nothing or its geometry cannot give an answer; it is the
// same code the header gives for an unknown tag.
constexpr int kHpdNoObject = 630001;
// Returned by the report and result functions when instanceOf resolves no rule instance;
// HK_ZR_HPD_OutputReport also returns it for a null file.
constexpr int kHpdNoInstance = 620002;
// Returned by the spreadsheet writer for a null file name or record, and when the file cannot be
// opened.
constexpr int kHpdCannotWrite = 650001;

using host::geom::cross;
using host::geom::kRadiansPerDegree;
using host::geom::put;
using host::geom::turnPlanView;
using Point = host::geom::Vec3;

// ---------------------------------------------------------------------------
// Session overrides of stand-in results.

// A session's override of a declared stand-in (host/standins.cpp).
const nlohmann::json* overrideOf(const char* call) { return host::standInOverride(call); }

// Accepts only a three-element array whose items are all numbers, and checks every item before
// writing any, so a malformed value leaves out exactly as it was.
bool jsonPoint(const nlohmann::json& j, double out[3]) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int k = 0; k < 3; ++k)
    if (!j[k].is_number()) return false;
  for (int k = 0; k < 3; ++k) out[k] = j[k].get<double>();
  return true;
}

// Applies {"key": [x, y, z]} or {"key": number} of an override object.
void overridePoint(const nlohmann::json* o, const char* key, double out[3]) {
  // A null override, one that is not a JSON object, or one without the key leaves out as computed;
  // a present but malformed point also leaves it, because jsonPoint checks before it writes.
  if (o && o->is_object() && o->contains(key)) jsonPoint((*o)[key], out);
}
// Only a numeric value replaces *out; integers count too, since is_number covers them, so
// {"shoe_angle": 60} sets 60.0.
void overrideNumber(const nlohmann::json* o, const char* key, double* out) {
  if (o && o->is_object() && o->contains(key) && (*o)[key].is_number()) *out = (*o)[key].get<double>();
}

// ---------------------------------------------------------------------------
// Units of the work part.

int workUnits() {
  // When the work part tag names no part, the unit falls back to millimetres, so mm() and toMm()
  // then convert from millimetres to millimetres.
  tag_t work = CONTEXT_ask_work_part();
  return host::findPart(work) ? PART_ask_units(work) : PART_UNITS_MM;
}
// A length given in millimetres, in the work part's unit.
double mm(double value) { return zr_convert_unit(value, ZR_UNIT_MM, workUnits()); }
// A length of the work part, in millimetres.
double toMm(double value) { return zr_convert_unit(value, workUnits(), ZR_UNIT_MM); }

// The class B SgRP curve (see ZR_HPDWIZ_SGRPX_B): the published SgRP line
// of a 50:50 driver population, x = 900.23 mm - 0.471 H30 aft of the heel
// point (SAE J1517). It stays within reach of the standard legs over the
// whole class B seat-height range.
double sgrpxB(double seatHeight, int ratio) {
  (void)ratio;
  // A session override that is a plain number replaces the whole result for every seat height and
  // ratio; an override of any other kind is ignored and the line is used.
  if (const nlohmann::json* o = overrideOf("ZR_HPDWIZ_SGRPX_B"))
    if (o->is_number()) return o->get<double>();
  // The offset is converted to part units while the slope has no unit, so seat height can stay in
  // part units; in a millimetre part a seat height of 300 gives 900.23 - 141.3 = 758.93.
  return mm(900.23) - 0.471 * seatHeight;
}

// ---------------------------------------------------------------------------
// Geometry of objects.

// Finds the polyline of an object, or the guess point standing for it.
bool geometryOf(tag_t object, int guessGiven, const double guess[3], std::vector<Point>* points) {
  // With no object, the caller's guess stands for a single point, but only when it is marked as
  // given and not null; otherwise there is no geometry and callers return kHpdNoObject.
  if (object == NULL_TAG) {
    if (!guessGiven || !guess) return false;
    *points = {host::geom::vec(guess)};
    return true;
  }
  const host::Entity* e = host::viewObject(object);
  if (!e) return false;
  *points = host::geom::polylineOf(*e);
  return true;
}

// ---------------------------------------------------------------------------
// Curves this module makes.

// Fills a curve entity of the work part with a polyline.
void setCurvePoints(host::Entity* curve, const std::vector<Point>& points) {
  // The data is a flat x, y, z, x, y, z list; clearing it first keeps an update with fewer points
  // from leaving stale coordinates behind.
  curve->data.clear();
  for (const Point& p : points) curve->data.insert(curve->data.end(), p.begin(), p.end());
  // The entity's position follows the first point; an empty polyline leaves the position as it
  // was.
  if (!points.empty()) put(points.front(), curve->pos);
}

// Raises 630007, nothing made, for a point that is not finite.
tag_t newCurve(const std::string& name, const std::vector<Point>& points) {
  // The check comes before addObject, so a polyline with a non-finite coordinate raises without
  // any object reaching the part.
  if (!host::geom::finite(points)) ERROR_raise(host::kNotFiniteCoordinate);
  host::Entity e;
  e.type = host::kTypeCurve;
  e.name = name;
  // The curve is added with no points and then filled through its tag, so the points are written
  // on the object the part holds.
  tag_t tag = host::addObject(host::session().model.workPart, e);
  setCurvePoints(host::findObject(tag), points);
  return tag;
}

// The points of the SgRP curve in absolute coordinates (see hpd.h).
std::vector<Point> sgrpCurvePoints(bool classA, double baseX, double y, double ahpZ, double pvAngle, int ratio,
                                   const double origin[3], const double matrix[9], const double ahp[3]) {
  // Seat-height range in part units: 127 to 405 mm for class A, 405 to 530 mm for class B, sampled
  // every 10 mm; class B gives 405, 415, ..., 525 and then 530, fourteen points.
  const double low = mm(classA ? 127.0 : 405.0), high = mm(classA ? 405.0 : 530.0), step = mm(10.0);
  // The quadratic coefficient multiplies a squared length, so it has the unit of one over a length
  // and is converted the opposite way to mm(); in an inch part it grows by the inch-to-millimetre
  // factor.
  const double c = zr_convert_unit(0.0019553, workUnits(), ZR_UNIT_MM);
  std::vector<Point> points;
  for (double h = low;; h += step) {
    // The last step is clamped to the top of the range, so the curve ends exactly there even when
    // the range is not a whole number of steps; the 1e-9 margin keeps rounding drift from adding a
    // near-duplicate point.
    if (h > high - 1e-9) h = high;
    // Class A measures x from baseX (callers pass the PRP x) with a quadratic in seat height;
    // class B measures from baseX (the heel x) plus sgrpxB.
    double x = classA ? baseX + mm(913.7) + 0.672316 * h - c * h * h : baseX + sgrpxB(h, ratio);
    // Each point is built in the leg's side view, at fixed y and at the heel z plus seat height;
    // it is then turned about the heel point by the plan-view angle and mapped from the instance
    // frame to absolute coordinates.
    double p[3] = {x, y, ahpZ + h}, turned[3], absolute[3];
    turnPlanView(p, ahp, pvAngle, turned);
    ZR_map_point_csys2abs(origin, matrix, turned, absolute);
    points.push_back(host::geom::vec(absolute));
    // The loop stops only after the clamped top point has been pushed, so the top of the range is
    // always on the curve.
    if (h >= high) break;
  }
  return points;
}

// The pedal reference point of a heel point and back (see hpd.h).
void prpOfAhp(const double ahp[3], double shoeAngle, double pvAngle, double prp[3]) {
  // The PRP lies 200 mm (in part units) along the shoe from the heel: x drops by along·cos and z
  // rises by along·sin, so a 90-degree shoe puts it 200 mm straight above the heel and a 0-degree
  // shoe puts it 200 mm toward −x.
  const double a = shoeAngle * kRadiansPerDegree, along = mm(200.0);
  const double p[3] = {ahp[0] - along * std::cos(a), ahp[1], ahp[2] + along * std::sin(a)};
  turnPlanView(p, ahp, pvAngle, prp);
}
// Works the other way from a PRP, with the plan-view turn written out; at a plan-view angle of 0
// and a 60-degree shoe the heel is the PRP plus (100, 0, −173.2) mm, the reverse of prpOfAhp's
// offsets before its turn.
void ahpOfPrp(const double prp[3], double shoeAngle, double pvAngle, double ahp[3]) {
  const double a = shoeAngle * kRadiansPerDegree, along = mm(200.0);
  // The heel point lies back along the shoe from the PRP, in the plan view
  // turned by the angle.
  ahp[0] = prp[0] + along * std::cos(a) * std::cos(pvAngle * kRadiansPerDegree);
  ahp[1] = prp[1] + along * std::cos(a) * std::sin(pvAngle * kRadiansPerDegree);
  ahp[2] = prp[2] - along * std::sin(a);
}

// ---------------------------------------------------------------------------
// Reading an H-point instance.

host::RuleInstance* instanceOf(const char* instance) {
  // A null name resolves to no instance.
  if (!instance) return nullptr;
  std::string path = instance;
  std::string lowered = path;
  for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The prefix test ignores case; a bare name such as "seat1" becomes "root:seat1:", while paths
  // starting with "root:" or "@root:" are resolved as given.
  if (lowered.rfind("root:", 0) != 0 && lowered.rfind("@root:", 0) != 0) path = "root:" + path + ":";
  std::string param;
  host::RuleInstance* inst = host::resolveRulePath(path, &param);
  // A path that resolves to a parameter of an instance, not to the instance itself, is rejected as
  // well as one that resolves to nothing.
  return inst && param.empty() ? inst : nullptr;
}

// A missing parameter and a literal that fails to parse both give false; the parse exception is
// swallowed, so every reader built on this falls back to the value the record already holds.
bool literalOf(const host::RuleInstance& inst, const char* name, host::RuleValue* value) {
  const std::string* text = host::ruleValue(inst, name);
  if (!text) return false;
  try {
    *value = host::parseRuleLiteral(*text);
  } catch (const Corvane::Error::Exception&) {
    return false;
  }
  return true;
}

// The first of the names that holds a number (computed values first).
bool numberOf(const host::RuleInstance& inst, const std::vector<const char*>& names, double* out) {
  // Names are tried in order, and a name that is missing or holds something other than a number or
  // integer does not end the search: with {"x_internal", "x"}, x is used when x_internal is absent
  // or holds text.
  for (const char* name : names) {
    host::RuleValue v;
    if (!literalOf(inst, name, &v)) continue;
    if (v.kind == host::RuleValue::kNumber) *out = v.number;
    else if (v.kind == host::RuleValue::kInteger) *out = static_cast<double>(v.integer);
    else continue;
    return true;
  }
  return false;
}

// Rounds to the nearest integer with halves away from zero, so 2.5 reads as 3 and −2.5 as −3.
bool integerOf(const host::RuleInstance& inst, const char* name, int* out) {
  double v = 0.0;
  if (!numberOf(inst, {name}, &v)) return false;
  *out = static_cast<int>(std::lround(v));
  return true;
}

// Booleans read as they are, integers as true when nonzero, and names or strings as true only when
// they equal "true" in any case; other text reads as false rather than failing, while a real
// number fails.
bool flagOf(const host::RuleInstance& inst, const char* name, bool* out) {
  host::RuleValue v;
  if (!literalOf(inst, name, &v)) return false;
  if (v.kind == host::RuleValue::kBoolean) *out = v.boolean;
  else if (v.kind == host::RuleValue::kInteger) *out = v.integer != 0;
  else if (v.kind == host::RuleValue::kName || v.kind == host::RuleValue::kString) {
    std::string t = v.text;
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    *out = t == "true";
  } else {
    return false;
  }
  return true;
}

// The item of a list of points or numbers.
bool listPoint(const host::RuleInstance& inst, const char* name, std::size_t index, double out[3]) {
  host::RuleValue v;
  if (!literalOf(inst, name, &v) || v.kind != host::RuleValue::kList || index >= v.items.size()) return false;
  const host::RuleValue& item = v.items[index];
  if (item.kind != host::RuleValue::kPoint) return false;
  for (int k = 0; k < 3; ++k) out[k] = item.xyz[k];
  return true;
}
// Like listPoint, but the item must be a number or integer; an integer item is widened to double.
bool listNumber(const host::RuleInstance& inst, const char* name, std::size_t index, double* out) {
  host::RuleValue v;
  if (!literalOf(inst, name, &v) || v.kind != host::RuleValue::kList || index >= v.items.size()) return false;
  const host::RuleValue& item = v.items[index];
  if (item.kind == host::RuleValue::kNumber) *out = item.number;
  else if (item.kind == host::RuleValue::kInteger) *out = static_cast<double>(item.integer);
  else return false;
  return true;
}

// The instance's "referenceFrame": {point(origin), vector(X), vector(Y),
// vector(Z)} or twelve numbers; the absolute frame when it has none.
void frameOf(const host::RuleInstance& inst, double origin[3], double matrix[9]) {
  // The absolute frame is written first, so a missing frame, a non-list, or a list of any size
  // other than 4 or 12 leaves origin zero and the identity matrix.
  static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 3; ++k) origin[k] = 0.0;
  std::memcpy(matrix, identity, sizeof identity);
  host::RuleValue v;
  if (!literalOf(inst, "referenceFrame", &v) || v.kind != host::RuleValue::kList) return;
  // Four items: item 0 gives the origin and items 1 to 3 give the matrix rows in order.
  if (v.items.size() == 4) {
    for (int k = 0; k < 3; ++k) origin[k] = v.items[0].xyz[k];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) matrix[3 * r + k] = v.items[r + 1].xyz[k];
  } else if (v.items.size() == 12) {
    double n[12];
    for (int i = 0; i < 12; ++i)
      n[i] = v.items[i].kind == host::RuleValue::kInteger ? static_cast<double>(v.items[i].integer) : v.items[i].number;
    for (int k = 0; k < 3; ++k) origin[k] = n[k];
    for (int i = 0; i < 9; ++i) matrix[i] = n[3 + i];
  }
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127; only single-byte
// letters are lowered.
std::string lowerText(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// ---------------------------------------------------------------------------
// Filling a record. The record's defaults are the plug-in's: the host starts
// from the record as the caller hands it in.

void formatText(char* to, double value) {
  // "%f" gives six decimals, so 12.5 becomes "12.500000"; snprintf cuts longer text at
  // HPD_TEXT_SIZE and always ends it with a terminator.
  std::snprintf(to, HPD_TEXT_SIZE, "%f", value);
}

// Empties a shoe's tag lists (the host hands out none).
void releaseShoe(HPD_apf_shoe_values_s* shoe) {
  // Both lists are freed and then nulled with zero counts, so releasing the same shoe a second
  // time frees nothing again.
  SM_free(shoe->floor_geometry);
  SM_free(shoe->bof_geometry);
  shoe->floor_geometry = nullptr;
  shoe->n_floor_geometry = 0;
  shoe->bof_geometry = nullptr;
  shoe->n_bof_geometry = 0;
}

// One shoe of an instance: computed values first, then the written ones.
void readShoe(const host::RuleInstance& inst, const std::string& prefix, int member, const double origin[3],
              const double matrix[9], HPD_apf_shoe_values_s* shoe) {
  // Builds a prefixed parameter name, for example "rt_" and "shoe_angle" give "rt_shoe_angle".
  auto name = [&](const char* what) { return prefix + what; };
  double v = 0.0;
  // The member-th entry of the A47s list comes first (callers pass 0 right, 1 left, 2 second
  // right), then the prefixed computed and written names; when none of them reads, the record
  // keeps the angle it was handed.
  if (listNumber(inst, "A47s", member, &v) ||
      numberOf(inst, {name("shoe_angle_internal").c_str(), name("shoe_angle").c_str()}, &v))
    shoe->shoe_angle = v;
  if (numberOf(inst, {name("ankle_angle_internal").c_str(), name("ankle_angle").c_str()}, &v)) shoe->ankle_angle = v;
  double absolute[3];
  // AHPs holds absolute points, which are mapped into the instance frame; the prefixed ahp_x/y/z
  // fallback is read axis by axis, so a single missing axis keeps that axis from the record.
  if (listPoint(inst, "AHPs", member, absolute)) {
    ZR_map_point_abs2csys(origin, matrix, absolute, shoe->heel_point);
  } else {
    const char* axes[3] = {"x", "y", "z"};
    for (int k = 0; k < 3; ++k) {
      std::string computed = prefix + "ahp_" + axes[k] + "_internal", written = prefix + "ahp_" + axes[k];
      if (numberOf(inst, {computed.c_str(), written.c_str()}, &v)) shoe->heel_point[k] = v;
    }
  }
  // The text fields are always rewritten from the final numbers, whether those were read from the
  // instance or left as handed in.
  for (int k = 0; k < 3; ++k) formatText(shoe->heel_point_str[k], shoe->heel_point[k]);
  formatText(shoe->shoe_angle_str, shoe->shoe_angle);
  formatText(shoe->ankle_angle_str, shoe->ankle_angle);
  int i = 0;
  if (integerOf(inst, name("shoe_floor_type").c_str(), &i)) shoe->floor_type = i;
  bool b = false;
  // use_bof, like floor_type above, keeps the record's value when the flag cannot be read.
  if (flagOf(inst, name("use_BOF?").c_str(), &b)) shoe->use_bof = b ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The report.

std::vector<std::string> reportLines(const host::RuleInstance& inst) {
  // A header line, then "name = value" for each parameter and then each output, in the order the
  // instance holds them.
  std::vector<std::string> lines = {"H-Point Design Tool Result: " + inst.name};
  for (const host::RuleParam& q : inst.params) lines.push_back(q.name + " = " + q.value);
  for (const host::RuleParam& q : inst.outputs) lines.push_back(q.name + " = " + q.value);
  return lines;
}

// ---------------------------------------------------------------------------
// Parameter files.

std::string number(double v) { return host::fixedText(v); }

// The test ignores case, so "run.CSV" counts; names shorter than four characters never do.
bool hasCsvExtension(const std::string& name) {
  return name.size() >= 4 && lowerText(name.substr(name.size() - 4)) == ".csv";
}

// A path that stat cannot reach, such as one that does not exist, counts as no directory.
bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Likewise a path stat cannot reach counts as no regular file; a directory is also rejected here.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// ---------------------------------------------------------------------------
// Vectors and geometry.

void HK_VEC3_sub(const double a[3], const double b[3], double out[3]) {
  host::fault("HK_VEC3_sub", false);
  // Component by component: (5, 2, 1) minus (1, 1, 1) gives (4, 1, 0).
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}

void HPD_transform_point_to_pv(const double point[3], const double center[3], double angle, double out[3]) {
  host::fault("HPD_transform_point_to_pv", false);
  turnPlanView(point, center, angle, out);
}

int HK_ZR_vec3_rotate_point(const double point[3], const double axisPoint[3], const double axisDirection[3],
                            double angle, double out[3]) {
  // An armed fault's code is returned before out is written.
  if (int rc = host::fault("HK_ZR_vec3_rotate_point", true)) return rc;
  Point r;
  const bool turned = host::geom::rotateAboutAxis(host::geom::vec(point), host::geom::vec(axisPoint),
                                                  host::geom::vec(axisDirection), angle, &r);
  put(r, out);
  // out is written even when the rotation reports failure, and the call then returns kHpdNoObject.
  return turned ? 0 : kHpdNoObject;
}

// The angle is zeroed before the fault check, so it holds a defined value on every return path.
int HK_MODL_ask_vector_angle(const double a[3], const double b[3], double* angle) {
  *angle = 0.0;
  if (int rc = host::fault("HK_MODL_ask_vector_angle", true)) return rc;
  *angle = host::geom::angleBetween(host::geom::vec(a), host::geom::vec(b));
  return 0;
}

// Distance is zeroed first; when either object gives no geometry the call returns kHpdNoObject
// with both points untouched.
int HK_MODL_ask_minimum_dist(tag_t object1, tag_t object2, int guess1Given, const double guess1[3],
                             int guess2Given, const double guess2[3], double* distance, double point1[3],
                             double point2[3]) {
  *distance = 0.0;
  if (int rc = host::fault("HK_MODL_ask_minimum_dist", true)) return rc;
  std::vector<Point> a, b;
  if (!geometryOf(object1, guess1Given, guess1, &a) || !geometryOf(object2, guess2Given, guess2, &b))
    return kHpdNoObject;
  Point onA, onB;
  *distance = host::geom::minimumDistance(a, b, &onA, &onB);
  put(onA, point1);
  put(onB, point2);
  return 0;
}

// Box layout is minimum x, y, z at 0 to 2 and maximum at 3 to 5, seeded from the first point;
// points (0, 0, 0) and (2, −1, 3) give {0, −1, 0, 2, 0, 3}.
int HK_MODL_ask_bounding_box(tag_t object, double box[6]) {
  if (int rc = host::fault("HK_MODL_ask_bounding_box", true)) return rc;
  const host::Entity* e = host::viewObject(object);
  if (!e) return kHpdNoObject;
  std::vector<Point> points = host::geom::polylineOf(*e);
  for (int k = 0; k < 3; ++k) {
    box[k] = points[0][k];
    box[k + 3] = points[0][k];
  }
  for (const Point& p : points)
    for (int k = 0; k < 3; ++k) {
      box[k] = std::min(box[k], p[k]);
      box[k + 3] = std::max(box[k + 3], p[k]);
    }
  return 0;
}

// The parameter is zeroed first; an unknown curve, or closestParameter finding nothing, returns
// kHpdNoObject with curvePoint untouched.
int HK_MODL_ask_curve_parm(tag_t curve, const double point[3], double* parameter, double curvePoint[3]) {
  *parameter = 0.0;
  if (int rc = host::fault("HK_MODL_ask_curve_parm", true)) return rc;
  const host::Entity* e = host::viewObject(curve);
  if (!e) return kHpdNoObject;
  Point closest;
  if (!host::geom::closestParameter(host::geom::polylineOf(*e), host::geom::vec(point), parameter, &closest))
    return kHpdNoObject;
  put(closest, curvePoint);
  return 0;
}

// Torsion and radius are zeroed and never set otherwise; a curve of fewer than two points returns
// kHpdNoObject with the vector outputs untouched.
int HK_MODL_ask_curve_props(tag_t curve, double parameter, double point[3], double tangent[3], double normal[3],
                            double binormal[3], double* torsion, double* radius) {
  *torsion = 0.0;
  *radius = 0.0;
  if (int rc = host::fault("HK_MODL_ask_curve_props", true)) return rc;
  const host::Entity* e = host::viewObject(curve);
  if (!e) return kHpdNoObject;
  std::vector<Point> points = host::geom::polylineOf(*e);
  if (points.size() < 2) return kHpdNoObject;
  Point at, direction;
  host::geom::pointAt(points, parameter, &at, &direction);
  // The normal is taken across the tangent and the binormal as their cross product, completing the
  // frame at the parameter.
  const Point n = host::geom::normalAcross(direction);
  put(at, point);
  put(direction, tangent);
  put(n, normal);
  put(cross(direction, n), binormal);
  return 0;
}

// The copy is a new object of the work part named "MAPPED(<name>)", with no children, no
// occurrence links and marked alive; *mapped stays null on any failure.
int ZR_map_geom_abs2csys(tag_t object, const double origin[3], const double matrix[9], tag_t* mapped) {
  *mapped = NULL_TAG;
  if (int rc = host::fault("ZR_map_geom_abs2csys", true)) return rc;
  const host::Entity* source = host::viewObject(object);
  if (!source || !host::findPart(host::session().model.workPart)) return kHpdNoObject;
  host::Entity copy = *source;
  copy.name = "MAPPED(" + source->name + ")";
  copy.children.clear();
  copy.occurrenceOf = NULL_TAG;
  copy.partOccurrence = NULL_TAG;
  copy.alive = true;
  ZR_map_point_abs2csys(origin, matrix, source->pos, copy.pos);
  // A point keeps its data unmapped; other types map their data one x, y, z triple at a time,
  // which needs a whole number of triples, and for a line the loop stops after its first triple.
  // Data that fails the test is copied unmapped.
  const bool points = copy.type == host::kTypeLine ? copy.data.size() >= 3 : copy.data.size() % 3 == 0;
  if (copy.type != host::kTypePoint && points)
    for (std::size_t i = 0; i + 2 < copy.data.size() && (copy.type != host::kTypeLine || i < 3); i += 3) {
      double out[3];
      // Coordinates are read from the source and written into the copy, so each triple is mapped
      // from the original values.
      ZR_map_point_abs2csys(origin, matrix, &source->data[i], out);
      for (int k = 0; k < 3; ++k) copy.data[i + k] = out[k];
    }
  // A frame not finite, or one that maps the object past what a number
  // holds, maps nothing.
  if (!host::geom::finite(copy)) return host::kNotFiniteCoordinate;
  *mapped = host::addObject(host::session().model.workPart, copy);
  return 0;
}

int HK_MODL_ask_face_feats(tag_t face, HK_list_p* features) {
  *features = nullptr;
  // The list is made before the face is looked up, so even the kHpdNoObject return hands the
  // caller a list, empty.
  if (int rc = host::fault("HK_MODL_ask_face_feats", true)) return rc;
  *features = host::newList();
  const host::Entity* e = host::viewObject(face);
  if (!e) return kHpdNoObject;
  // A face whose direct owner is a feature gives that feature alone.
  if (const host::Entity* owner = host::viewObject(e->owner))
    if (owner->type == host::kTypeFeature) {
      host::listItems(*features).push_back(e->owner);
      return 0;
    }
  // Otherwise the feature that lists the face, or the body holding it.
  const host::Part* part = host::findPart(e->part);
  if (!part) return 0;
  tag_t body = NULL_TAG;
  // Finds the solid body listing the face among its children; when several do, the last one in the
  // part's iteration order is kept.
  for (const auto& [tag, o] : part->objects)
    if (o.type == host::kTypeSolid && o.subtype == host::kSolidBody &&
        std::find(o.children.begin(), o.children.end(), face) != o.children.end())
      body = tag;
  // Adds only the first feature, in the part's iteration order, that lists either the face or that
  // body; none found leaves the list empty with success.
  for (const auto& [tag, o] : part->objects)
    if (o.type == host::kTypeFeature &&
        std::any_of(o.children.begin(), o.children.end(),
                    [&](tag_t c) { return c == face || (body != NULL_TAG && c == body); })) {
      host::listItems(*features).push_back(tag);
      break;
    }
  return 0;
}

// ---------------------------------------------------------------------------
// Posture and target functions.

int HK_ZR_HPD_ask_init_prp(const double matrix[9], const double origin[3], int count, const tag_t* objects,
                           double prp[3], double* shoeAngle, double pvAngle) {
  (void)matrix, (void)origin, (void)pvAngle;
  // matrix, origin and pvAngle are unused; the PRP is the centre of the box around every point of
  // the objects given, so points (0, 0, 0) and (10, 4, 2) give (5, 2, 1).
  if (int rc = host::fault("HK_ZR_HPD_ask_init_prp", true)) return rc;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  for (int i = 0; i < count; ++i) {
    // A null array or an unknown tag is skipped, not an error.
    const host::Entity* e = objects ? host::viewObject(objects[i]) : nullptr;
    if (!e) continue;
    for (const Point& p : host::geom::polylineOf(*e)) {
      for (int k = 0; k < 3; ++k) {
        // The first point seeds both corners; later points widen them.
        lo[k] = any ? std::min(lo[k], p[k]) : p[k];
        hi[k] = any ? std::max(hi[k], p[k]) : p[k];
      }
      any = true;
    }
  }
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_init_prp");
  // No geometry and no override returns 1 with prp and the shoe angle untouched; an override alone
  // is enough, and then prp keeps the caller's value unless the override sets it.
  if (!any && !o) return 1;
  if (any)
    for (int k = 0; k < 3; ++k) prp[k] = (lo[k] + hi[k]) / 2.0;
  overridePoint(o, "prp", prp);
  // The shoe angle changes only through the override.
  overrideNumber(o, "shoe_angle", shoeAngle);
  return 0;
}

int HK_ZR_HPD_combine_curves(HK_list_p list, const double seed[3], double pvAngle, tag_t* curve) {
  (void)seed;
  (void)pvAngle;
  *curve = NULL_TAG;
  if (int rc = host::fault("HK_ZR_HPD_combine_curves", true)) return rc;
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_combine_curves");
  // An override of false gives success with no curve.
  if (o && o->is_boolean() && !o->get<bool>()) return 0;
  // A null list or no work part also gives success with no curve.
  if (!list || !host::findPart(host::session().model.workPart)) return 0;
  std::vector<Point> points;
  for (tag_t t : host::listItems(list)) {
    const host::Entity* e = host::viewObject(t);
    // Points are skipped; the other polylines are joined end to end in list order, with no
    // reordering or reversal.
    if (!e || e->type == host::kTypePoint) continue;
    std::vector<Point> more = host::geom::polylineOf(*e);
    points.insert(points.end(), more.begin(), more.end());
  }
  if (points.empty()) return 0;
  // A single point is doubled so the curve has two points.
  if (points.size() == 1) points.push_back(points.front());
  if (!host::geom::finite(points)) return host::kNotFiniteCoordinate;
  *curve = newCurve("COMBINED_CURVE", points);
  return 0;
}

int HK_ZR_HPD_ask_shoe_target(int useBof, tag_t bofCurve, double* shoeAngle, int floorType, tag_t floorCurve,
                              double ahp[3], double pvAngle, double sgrp[3]) {
  (void)useBof, (void)bofCurve, (void)floorType, (void)floorCurve, (void)pvAngle;
  if (int rc = host::fault("HK_ZR_HPD_ask_shoe_target", true)) return rc;
  // The targets come back as given unless a session override object supplies shoe_angle, ahp or
  // sgrp.
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_shoe_target");
  overrideNumber(o, "shoe_angle", shoeAngle);
  overridePoint(o, "ahp", ahp);
  overridePoint(o, "sgrp", sgrp);
  return 0;
}

int HK_ZR_HPD_ask_occ_target(int usePedal, tag_t pedalCurve, double* shoeAngle, int floorType, tag_t floorCurve,
                             double ahp[3], double pvAngle, double sgrp[3], double lateralOffset) {
  (void)usePedal, (void)pedalCurve, (void)floorType, (void)floorCurve, (void)pvAngle, (void)lateralOffset;
  if (int rc = host::fault("HK_ZR_HPD_ask_occ_target", true)) return rc;
  // As for the shoe target: inputs stay as given unless the override sets them.
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_occ_target");
  overrideNumber(o, "shoe_angle", shoeAngle);
  overridePoint(o, "ahp", ahp);
  overridePoint(o, "sgrp", sgrp);
  return 0;
}

int HK_ZR_HPD_ask_right_shoe_target(int seatingPosition, const double sgrp[3], double backAngle,
                                    const double legLengths[2], double seatHeight, double pvAngle, double ahp[3],
                                    double* shoeAngle, int vehicleClass, int ratio) {
  (void)backAngle, (void)legLengths, (void)vehicleClass, (void)ratio;
  if (int rc = host::fault("HK_ZR_HPD_ask_right_shoe_target", true)) return rc;
  (void)pvAngle;
  // A seat height that is zero or negative is replaced by 270 mm in part units.
  const double h = seatHeight > 0.0 ? seatHeight : mm(270.0);
  // The heel sits 850 mm toward −x from the SgRP, at its y and one seat height below: SgRP (1000,
  // 300, 600) with H30 270 in a millimetre part gives (150, 300, 330).
  ahp[0] = sgrp[0] - mm(850.0);
  ahp[1] = sgrp[1];
  ahp[2] = sgrp[2] - h;
  *shoeAngle = seatingPosition == 0 ? 77.0 - 0.08 * toMm(h) : 87.0;
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_right_shoe_target");
  overridePoint(o, "ahp", ahp);
  overrideNumber(o, "shoe_angle", shoeAngle);
  return 0;
}

int HK_ZR_HPD_AskAnglesRoom(const double sgrp[3], double pvAngle, double backAngle, const double legLengths[2],
                            const double ahp[3], double shoeAngle, bool report, HPD_apf_shoe_values_s* result) {
  (void)sgrp, (void)pvAngle, (void)backAngle, (void)legLengths, (void)report;
  if (int rc = host::fault("HK_ZR_HPD_AskAnglesRoom", true)) return rc;
  // Defaults in output order: ankle angle, host_values_1[0], host_values_1[1], the given shoe
  // angle, host_values_2[0]; an override array replaces them by position, a shorter array only a
  // prefix, and non-numeric entries are skipped.
  double angles[5] = {87.0, 95.0, 120.0, shoeAngle, 22.0};
  if (const nlohmann::json* o = overrideOf("HK_ZR_HPD_AskAnglesRoom"))
    if (o->is_array())
      for (std::size_t i = 0; i < 5 && i < o->size(); ++i)
        if ((*o)[i].is_number()) angles[i] = (*o)[i].get<double>();
  result->ankle_angle = angles[0];
  result->host_values_1[0] = angles[1];
  result->host_values_1[1] = angles[2];
  result->shoe_angle = angles[3];
  result->host_values_2[0] = angles[4];
  // The heel point is copied in; fields of result not named here keep their values.
  for (int k = 0; k < 3; ++k) result->heel_point[k] = ahp[k];
  return 0;
}

int HK_ZR_HPD_ask_sgrp_on_curve(const double ahp[3], double shoeAngle, double seatHeight, double pvAngle,
                                double sgrp[3], double lateralOffset, int vehicleClass, int ratio) {
  (void)lateralOffset;
  if (int rc = host::fault("HK_ZR_HPD_ask_sgrp_on_curve", true)) return rc;
  // Work in the leg's side view: the heel point and the SgRP turned back
  // about the heel point by the plan-view angle.
  double sgrpBack[3], prp[3];
  // The SgRP is turned back about the heel point so that its y can be read in the leg's side view.
  turnPlanView(sgrp, ahp, -pvAngle, sgrpBack);
  // The PRP is taken at plan-view angle 0 because the work is already in the side view.
  prpOfAhp(ahp, shoeAngle, 0.0, prp);
  const double h = seatHeight;
  double x;
  // Class 0 measures x from the PRP with the quadratic; any other class measures from the heel x
  // with sgrpxB.
  if (vehicleClass == 0) {
    const double c = zr_convert_unit(0.0019553, workUnits(), ZR_UNIT_MM);
    x = prp[0] + mm(913.7) + 0.672316 * h - c * h * h;
  } else {
    x = ahp[0] + sgrpxB(h, ratio);
  }
  // The point on the curve has the turned-back y and sits one seat height above the heel, and is
  // turned forward again into sgrp; sgrp was already read, so writing it here is sound.
  const double onCurve[3] = {x, sgrpBack[1], ahp[2] + h};
  turnPlanView(onCurve, ahp, pvAngle, sgrp);
  overridePoint(overrideOf("HK_ZR_HPD_ask_sgrp_on_curve"), "sgrp", sgrp);
  return 0;
}

int HK_ZR_HPD_ask_prp_by_ahp_no_offset(const double ahp[3], double shoeAngle, double pvAngle, double prp[3]) {
  if (int rc = host::fault("HK_ZR_HPD_ask_prp_by_ahp_no_offset", true)) return rc;
  prpOfAhp(ahp, shoeAngle, pvAngle, prp);
  overridePoint(overrideOf("HK_ZR_HPD_ask_prp_by_ahp_no_offset"), "prp", prp);
  return 0;
}

int HK_ZR_HPD_ask_ahp_by_prp_no_offset(const double prp[3], double shoeAngle, double pvAngle, double ahp[3]) {
  if (int rc = host::fault("HK_ZR_HPD_ask_ahp_by_prp_no_offset", true)) return rc;
  ahpOfPrp(prp, shoeAngle, pvAngle, ahp);
  overridePoint(overrideOf("HK_ZR_HPD_ask_ahp_by_prp_no_offset"), "ahp", ahp);
  return 0;
}

int HK_ZR_HPD_ask_ahp_y_no_offset(double w1, double shoeAngle, double pvAngle, double* ahpY) {
  if (int rc = host::fault("HK_ZR_HPD_ask_ahp_y_no_offset", true)) return rc;
  // The PRP is put at (0, w1, 0), so the result is w1 + 200·cos(shoe)·sin(pv) mm: 0 plan-view
  // angle gives w1, and a 60-degree shoe at 30 degrees gives w1 + 50.
  const double prp[3] = {0.0, w1, 0.0};
  double ahp[3];
  ahpOfPrp(prp, shoeAngle, pvAngle, ahp);
  *ahpY = ahp[1];
  return 0;
}

int HK_ZR_HPD_ask_pv_angle(int count, const tag_t* objects, const double prp[3], double* angle) {
  (void)count, (void)objects, (void)prp;
  if (int rc = host::fault("HK_ZR_HPD_ask_pv_angle", true)) return rc;
  *angle = 0.0;
  if (const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_pv_angle"))
    if (o->is_number()) *angle = o->get<double>();
  return 0;
}

int HK_ZR_HPD_reverse_engineering(int lockType, double sgrp[3], double pvAngle, const double legLengths[2],
                                  const double lockValues[2], double ahp[3], int useVariable, int variableKind,
                                  double adjustValue, double* shoeAngle, double backAngle, int vehicleClass,
                                  double* seatHeight, int ratio) {
  (void)legLengths, (void)useVariable, (void)variableKind, (void)adjustValue, (void)backAngle, (void)vehicleClass,
      (void)ratio;
  if (int rc = host::fault("HK_ZR_HPD_reverse_engineering", true)) return rc;
  // The stand-in's result does not depend on the plan-view angle; the
  // transcript shows which one it was given.
  host::record({{"HK_ZR_HPD_reverse_engineering", {{"lock_type", lockType}, {"pv_angle", pvAngle}}}});
  switch (lockType) {
    // H30 lock: seat height from the first lock value and shoe angle 77 − 0.08·H30 in millimetres,
    // so 300 mm gives 53 degrees.
    case HPD_LOCK_H30:
      *seatHeight = lockValues[0];
      *shoeAngle = 77.0 - 0.08 * toMm(*seatHeight);
      break;
    case HPD_LOCK_A47_H30:
      *shoeAngle = lockValues[0];
      *seatHeight = lockValues[1];
      break;
    // Here only the seat height changes; the shoe angle stays as passed in.
    case HPD_LOCK_A46_H30:
      *seatHeight = lockValues[1];
      break;
    // Any other lock type takes the shoe angle from the second lock value and keeps the seat
    // height as passed in.
    default:
      *shoeAngle = lockValues[1];
      break;
  }
  // Only the heel z follows, at one seat height below the SgRP; heel x and y stay as passed in.
  ahp[2] = sgrp[2] - *seatHeight;
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_reverse_engineering");
  overridePoint(o, "sgrp", sgrp);
  overridePoint(o, "ahp", ahp);
  overrideNumber(o, "shoe_angle", shoeAngle);
  overrideNumber(o, "seat_height", seatHeight);
  return 0;
}

double ZR_HPDWIZ_SGRPX_B(double seatHeight, int ratio) {
  host::fault("ZR_HPDWIZ_SGRPX_B", false);
  return sgrpxB(seatHeight, ratio);
}

tag_t ZR_HPD_update_sgrp_curve_A(double prpX, double y, double ahpZ, double pvAngle, const double origin[3],
                                 const double matrix[9], const double ahp[3]) {
  // Each call adds a new curve named "SGRP_CURVE", class A measured from the PRP x with ratio 0.
  host::fault("ZR_HPD_update_sgrp_curve_A", false);
  return newCurve("SGRP_CURVE", sgrpCurvePoints(true, prpX, y, ahpZ, pvAngle, 0, origin, matrix, ahp));
}

tag_t ZR_HPD_update_sgrp_curve_B(double y, double pvAngle, int ratio, const double origin[3], const double matrix[9],
                                 const double ahp[3]) {
  host::fault("ZR_HPD_update_sgrp_curve_B", false);
  // Class B measures from the heel x and sits at the heel z; like class A, every call adds a new
  // curve.
  return newCurve("SGRP_CURVE", sgrpCurvePoints(false, ahp[0], y, ahp[2], pvAngle, ratio, origin, matrix, ahp));
}

int HK_ZR_HPD_ask_sgrp_curve(const char* instance, tag_t* curve) {
  *curve = NULL_TAG;
  if (int rc = host::fault("HK_ZR_HPD_ask_sgrp_curve", true)) return rc;
  const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_sgrp_curve");
  // An override of false returns 1 with no curve.
  if (o && o->is_boolean() && !o->get<bool>()) return 1;
  host::RuleInstance* inst = instanceOf(instance);
  host::Part* work = host::findPart(host::session().model.workPart);
  if (!inst || !work) return 1;
  host::RuleValue made;
  // When the instance's SgRP_curve parameter holds an integer tag of an existing object, that
  // object is returned as it is, without rebuilding.
  if (literalOf(*inst, "SgRP_curve", &made) && made.kind == host::RuleValue::kInteger &&
      host::viewObject(static_cast<tag_t>(made.integer))) {
    *curve = static_cast<tag_t>(made.integer);
    return 0;
  }
  double absolute[3], a47 = 0.0;
  // The right shoe's heel (item 0) and its shoe angle are both required; either missing returns 1.
  if (!listPoint(*inst, "AHPs", 0, absolute)) return 1;
  if (!listNumber(*inst, "A47s", 0, &a47) && !numberOf(*inst, {"rt_shoe_angle_internal", "rt_shoe_angle"}, &a47))
    return 1;
  double origin[3], matrix[9], ahp[3], prp[3], pv = 0.0;
  frameOf(*inst, origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, ahp);
  // Missing values default to plan-view angle 0, vehicle class 0 and ratio 0, so an instance
  // without a class gets the class A curve.
  numberOf(*inst, {"pv_angle_internal", "target_pv_angle"}, &pv);
  int vehicleClass = 0, ratio = 0;
  integerOf(*inst, "vehicle_class", &vehicleClass);
  integerOf(*inst, "male_female_ratio", &ratio);
  // The PRP is taken at plan-view angle 0 because sgrpCurvePoints turns every point itself.
  prpOfAhp(ahp, a47, 0.0, prp);
  std::vector<Point> points = vehicleClass == 0
                                  ? sgrpCurvePoints(true, prp[0], ahp[1], ahp[2], pv, ratio, origin, matrix, ahp)
                                  : sgrpCurvePoints(false, ahp[0], ahp[1], ahp[2], pv, ratio, origin, matrix, ahp);
  if (!host::geom::finite(points)) return host::kNotFiniteCoordinate;
  // One curve per instance, brought up to date on every call.
  const std::string name = inst->name + "_SgRP_curve";
  // The first curve of the work part named "<instance>_SgRP_curve" is reused and its points
  // rewritten, so repeated calls keep one curve instead of adding more.
  for (auto& [tag, e] : work->objects)
    if (e.type == host::kTypeCurve && e.name == name) {
      // journalObject is called before the points change, so anything it captures sees the old
      // points.
      host::journalObject(work->tag, tag);
      setCurvePoints(&e, points);
      *curve = tag;
      return 0;
    }
  *curve = newCurve(name, points);
  return 0;
}

int HK_ZR_HPD_check_hpd_length(const double ahp[3], const double sgrp[3], double pvAngle,
                               const double legLengths[2], double shoeAngle, bool report) {
  (void)shoeAngle;
  if (int rc = host::fault("HK_ZR_HPD_check_hpd_length", true)) return rc;
  // An integer override is returned as the check's result, even a nonzero one, and no dialog is
  // shown.
  if (const nlohmann::json* o = overrideOf("HK_ZR_HPD_check_hpd_length"))
    if (o->is_number_integer()) return o->get<int>();
  double back[3];
  // The heel is turned back about the SgRP and the reach is measured in x and z only: dx 600 and
  // dz 300 give 670.8, within legs of 450 + 432 = 882.
  turnPlanView(ahp, sgrp, -pvAngle, back);
  const double dx = sgrp[0] - back[0], dz = sgrp[2] - back[2];
  // The 1e-10 margin counts an exact reach as in reach.
  if (std::sqrt(dx * dx + dz * dz) <= legLengths[0] + legLengths[1] + 1e-10) return 0;
  // The dialog appears only when report is set; the result is 1 either way.
  if (report) {
    const char* lines[] = {"Leg Length:", "The SgRP is out of reach of the heel point for the given leg lengths."};
    mtErrorDialog("Input Validation", lines, 2);
  }
  return 1;
}

int HK_ZR_HPD_check_hpd_width(const double ahp[3], const double sgrp[3], double pvAngle, bool report) {
  if (int rc = host::fault("HK_ZR_HPD_check_hpd_width", true)) return rc;
  if (const nlohmann::json* o = overrideOf("HK_ZR_HPD_check_hpd_width"))
    if (o->is_number_integer()) return o->get<int>();
  double back[3];
  turnPlanView(ahp, sgrp, -pvAngle, back);
  // After the same turn the sideways gap may be at most 250 mm in part units; in a millimetre part
  // 260 fails and 250 passes.
  if (std::fabs(sgrp[1] - back[1]) <= mm(250.0) + 1e-10) return 0;
  if (report) {
    const char* lines[] = {"W20:", "The entered value will result that body and leg are separate."};
    mtErrorDialog("Input Validation", lines, 2);
  }
  return 1;
}

int HK_ZR_HPD_ask_valid_h30_for_target_posture(int seatingPosition, double upperLeg, double lowerLeg,
                                                double postureAngle, double* upperLimit, double* lowerLimit,
                                                int vehicleClass) {
  (void)seatingPosition, (void)upperLeg, (void)lowerLeg, (void)postureAngle;
  if (int rc = host::fault("HK_ZR_HPD_ask_valid_h30_for_target_posture", true)) return rc;
  *upperLimit = mm(vehicleClass == 0 ? 405.0 : 530.0);
  *lowerLimit = mm(vehicleClass == 0 ? 127.0 : 405.0);
  if (const nlohmann::json* o = overrideOf("HK_ZR_HPD_ask_valid_h30_for_target_posture"))
    if (o->is_array() && o->size() == 2 && (*o)[0].is_number() && (*o)[1].is_number()) {
      *upperLimit = (*o)[0].get<double>();
      *lowerLimit = (*o)[1].get<double>();
    }
  return 0;
}

namespace {
// The three ways of bringing a passenger's ankle angle within its limit.
int lockAnkle(const char* call, double heel[3], double* shoeAngle) {
  // Shared body of the three ankle locks: an integer override is returned as the code with nothing
  // changed, and an object override may set the shoe angle and heel; no other input is read.
  if (int rc = host::fault(call, true)) return rc;
  const nlohmann::json* o = overrideOf(call);
  if (o && o->is_number_integer()) return o->get<int>();
  overrideNumber(o, "shoe_angle", shoeAngle);
  overridePoint(o, "heel", heel);
  return 0;
}
}  // namespace

int HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location(const double sgrp[3], double pvAngle, double limit,
                                                         const double legLengths[2], double heel[3],
                                                         double* shoeAngle) {
  (void)sgrp, (void)pvAngle, (void)limit, (void)legLengths;
  return lockAnkle("HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location", heel, shoeAngle);
}

int HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment(const double sgrp[3], double pvAngle, double limit,
                                                             const double legLengths[2], double heel[3],
                                                             double* shoeAngle) {
  (void)sgrp, (void)pvAngle, (void)limit, (void)legLengths;
  return lockAnkle("HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment", heel, shoeAngle);
}

int HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment(const double sgrp[3], double pvAngle,
                                                             double* shoeAngle, double limit,
                                                             const double legLengths[2], double heel[3]) {
  (void)sgrp, (void)pvAngle, (void)limit, (void)legLengths;
  return lockAnkle("HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment", heel, shoeAngle);
}

int HK_HPD_parse_reverse_option(int lockValue, int* lockType) {
  if (int rc = host::fault("HK_HPD_parse_reverse_option", true)) return rc;
  *lockType = lockValue >= 0 && lockValue <= 3 ? lockValue : HPD_LOCK_A47_H30;
  return 0;
}

// ---------------------------------------------------------------------------
// Results, reports and parameter files.

void HK_ZR_HPD_display_failmessage(int code) {
  host::fault("HK_ZR_HPD_display_failmessage", false);
  // ERROR_decode writes into this buffer; a code it cannot decode gets a general line, so 42 shows
  // "H-point design failed (code 42).".
  char text[133];
  std::string line;
  if (ERROR_decode(code, text) == 0) {
    line = text;
  } else {
    line = "H-point design failed (code " + std::to_string(code) + ").";
  }
  const char* lines[] = {line.c_str()};
  mtErrorDialog("H-Point Design Tool", lines, 1);
}

int HK_ZR_HPD_DisplayResultInWindow(const char* instance) {
  if (int rc = host::fault("HK_ZR_HPD_DisplayResultInWindow", true)) return rc;
  const host::RuleInstance* inst = instanceOf(instance);
  if (!inst) return kHpdNoInstance;
  // Each report line becomes one line of the listing window.
  for (const std::string& line : reportLines(*inst)) LW_write_line(line.c_str());
  return 0;
}

int HK_ZR_HPD_OutputReport(const char* instance, FILE* file) {
  if (int rc = host::fault("HK_ZR_HPD_OutputReport", true)) return rc;
  const host::RuleInstance* inst = instanceOf(instance);
  // A null file is reported with the missing-instance code.
  if (!inst || !file) return kHpdNoInstance;
  for (const std::string& line : reportLines(*inst)) std::fprintf(file, "%s\n", line.c_str());
  return 0;
}

namespace {
// Declared here so HK_ZR_HPD_ask_result can use it; the definition follows later in the same
// unnamed namespace.
bool outputValue(const std::string& instance, const char* output, double* value);
}  // namespace

int HK_ZR_HPD_ask_result(const char* instance, HPD_apf_values_s* record) {
  if (int rc = host::fault("HK_ZR_HPD_ask_result", true)) return rc;
  const host::RuleInstance* found = instanceOf(instance);
  if (!found) return kHpdNoInstance;
  const host::RuleInstance& inst = *found;
  // The three shoes' tag lists are freed first; every other field keeps the value the caller
  // handed in unless the instance supplies one.
  releaseShoe(&record->right_shoe);
  releaseShoe(&record->left_shoe);
  releaseShoe(&record->second_right_shoe);
  HPD_apf_values_s& r = *record;

  int i = 0;
  double v = 0.0;
  bool b = false;
  if (integerOf(inst, "Algorithm_version", &i)) r.algorithm_version = i;
  int row = 0, role = 0;
  // An explicit seating_position wins; an occupant packaging instance without one is driver (0)
  // only for row 0, role 0, and passenger (1) otherwise.
  if (integerOf(inst, "seating_position", &i)) {
    r.seating_position = i;
  } else if (host::sameName(inst.ruleClass, "%kz_zr_occupant_packaging") && integerOf(inst, "occupant_row", &row) &&
             integerOf(inst, "row_position", &role)) {
    // An occupant packaging instance holds its seat, not a seating
    // position: the front row's driver seat is the driver's.
    r.seating_position = row == 0 && role == 0 ? 0 : 1;
  }
  if (integerOf(inst, "vehicle_class", &i)) r.vehicle_class = i;
  if (integerOf(inst, "male_female_ratio", &i)) r.male_female_ratio = i;
  if (integerOf(inst, "UI_leg_length_type", &i)) r.leg_length_type = i;
  frameOf(inst, r.frame_origin, r.frame_matrix);
  // file_units always follows the work part, or millimetres when there is none.
  r.file_units = workUnits();

  // Each numeric field with the names tried in order and its text slot; the text is written only
  // when a value is read, so an unread field keeps both its number and its text.
  const struct {
    std::vector<const char*> names;
    double* value;
    int text;
  } numbers[] = {
      {{"upper_leg_length_internal", "upper_leg_length"}, &r.upper_leg_length, HPD_TEXT_UPPER_LEG},
      {{"lower_leg_length_internal", "lower_leg_length"}, &r.lower_leg_length, HPD_TEXT_LOWER_LEG},
      {{"target_back_angle_internal", "target_back_angle"}, &r.back_angle, HPD_TEXT_BACK_ANGLE},
      {{"target_lumbar_support_internal", "target_lumbar_support"}, &r.lumbar_support, HPD_TEXT_LUMBAR_SUPPORT},
      {{"target_cushion_angle_internal", "target_cushion_angle"}, &r.cushion_angle, HPD_TEXT_CUSHION_ANGLE},
      {{"pv_angle_internal", "target_pv_angle", "pv_angle"}, &r.pv_angle, HPD_TEXT_PV_ANGLE},
      {{"update_sgrp_x", "sgrp_x_internal", "input_sgrp_x"}, &r.sgrp[0], HPD_TEXT_SGRP_X},
      {{"update_sgrp_y", "sgrp_y_internal", "input_sgrp_y"}, &r.sgrp[1], HPD_TEXT_SGRP_Y},
      {{"update_sgrp_z", "sgrp_z_internal", "input_sgrp_z"}, &r.sgrp[2], HPD_TEXT_SGRP_Z},
      {{"chair_height", "update_seat_height", "Input_Seat_Height"}, &r.seat_height, HPD_TEXT_SEAT_HEIGHT},
      {{"UI_distance_off"}, &r.distance_off, HPD_TEXT_DISTANCE_OFF},
  };
  for (const auto& n : numbers)
    if (numberOf(inst, n.names, &v)) {
      *n.value = v;
      formatText(r.value_str[n.text], v);
    }
  // The arc length has no numeric field in the record; only its text is set.
  if (numberOf(inst, {"UI_SgRP_arclength"}, &v)) formatText(r.value_str[HPD_TEXT_SGRP_ARCLENGTH], v);

  // Members 0, 1 and 2 select the items of the AHPs and A47s lists for each shoe.
  readShoe(inst, "rt_", 0, r.frame_origin, r.frame_matrix, &r.right_shoe);
  readShoe(inst, "lt_", 1, r.frame_origin, r.frame_matrix, &r.left_shoe);
  readShoe(inst, "rt_2nd_", 2, r.frame_origin, r.frame_matrix, &r.second_right_shoe);
  // The lateral offset's text is formatted even when the offset was not read, from the record's
  // value.
  if (numberOf(inst, {"rt_lateral_offset_internal", "rt_lateral_offset"}, &v)) r.lateral_offset = v;
  formatText(r.right_shoe.lateral_offset_str, r.lateral_offset);
  if (integerOf(inst, "occ_position_method", &i)) r.occ_position_method = i;
  if (flagOf(inst, "rt_clear_interference?", &b)) r.clear_interference = b ? 1 : 0;
  if (integerOf(inst, "rt_lock_type", &i)) r.lock_type = i;
  if (integerOf(inst, "use_variable_toggle", &i)) r.use_adjust_variable = i;
  if (integerOf(inst, "variable_type", &i)) r.variable_type = i;
  if (flagOf(inst, "AssociatedPVAngle?", &b)) r.associated_pv_angle = b ? 1 : 0;
  if (numberOf(inst, {"adjust_variable_internal", "adjust_variable"}, &v)) {
    r.adjust_variable = v;
    // The old text is freed before the new copy replaces it.
    SM_free(r.adjust_variable_str);
    r.adjust_variable_str = SM_string_copy(host::fixedText(v).c_str());
  }
  if (flagOf(inst, "position_left_shoe?", &b)) r.position_left_shoe = b;
  if (flagOf(inst, "add_2nd_right_leg?", &b)) r.add_second_right_leg = b;
  if (integerOf(inst, "is_copy_right_shoe_orientation", &i)) r.copy_right_shoe_orientation = i;
  if (flagOf(inst, "UI_move_along_SgRP_curve?", &b)) r.move_along = b ? 1 : 0;
  if (integerOf(inst, "select_sgrp_type", &i)) r.sgrp_type = i;

  // L1, W1, H1: the PRP of the accelerator shoe, its heel point moved by the
  // lateral offset; W1 as the instance holds it where it does.
  const double pv = r.pv_angle * kRadiansPerDegree;
  // The heel is moved sideways across the plan-view direction, by (−sin, cos) times the offset: at
  // angle 0 an offset of 20 only adds 20 to y.
  const double moved[3] = {r.right_shoe.heel_point[0] - std::sin(pv) * r.lateral_offset,
                           r.right_shoe.heel_point[1] + std::cos(pv) * r.lateral_offset,
                           r.right_shoe.heel_point[2]};
  double prp[3];
  prpOfAhp(moved, r.right_shoe.shoe_angle, r.pv_angle, prp);
  // The instance's W1 (or prp_y_internal) is preferred for y; x and z always come from the
  // computed PRP.
  if (!numberOf(inst, {"W1", "prp_y_internal"}, &v)) v = prp[1];
  r.prp_values[0] = prp[0];
  r.prp_values[1] = v;
  r.prp_values[2] = prp[2];

  // The right leg's posture as the design solved it: hip angle A42, knee
  // angle A44 and the effective leg room (L51 of a driver, L34 of a
  // passenger) from the leg child the display mode shows; the thigh angle
  // A57 from its output expression.
  for (const char* leg :
       {"HPD_geometry:Right_Leg:angles_and_legroom", "HPD_geometry:Center_Leg:angles_and_legroom"}) {
    double angles[5];
    bool read = true;
    // Once one item fails, the && stops later reads and the whole leg is skipped.
    for (std::size_t k = 0; k < 5; ++k) read = read && listNumber(inst, leg, k, &angles[k]);
    if (!read) continue;
    r.right_shoe.host_values_1[0] = angles[0];
    r.right_shoe.host_values_1[1] = angles[1];
    r.right_shoe.host_values_2[1] = angles[4];
    break;
  }
  // The thigh angle keeps the record's value when the output expression cannot be read.
  if (outputValue(inst.name, "rt_thigh_angle_exp", &v)) r.right_shoe.host_values_2[0] = v;
  return 0;
}

int HK_ZR_HPD_write_spreadsheet_value(const char* file, const HPD_apf_values_s* record) {
  if (int rc = host::fault("HK_ZR_HPD_write_spreadsheet_value", true)) return rc;
  // Null arguments are rejected before any file is opened.
  if (!file || !record) return kHpdCannotWrite;
  const HPD_apf_values_s& r = *record;
  const HPD_apf_shoe_values_s& rt = r.right_shoe;
  const HPD_apf_shoe_values_s& lt = r.left_shoe;
  const HPD_apf_shoe_values_s& nd = r.second_right_shoe;
  auto integer = [](int i) { return std::to_string(i); };
  // Fixed rows of key, description and value; several keys repeat one field, such as L98_R and L8
  // for the right heel x, and A48_R and A47 for the right shoe angle.
  const std::vector<std::array<std::string, 3>> rows = {
      {"UNIT", "Part units (0 mm; 1 inch)", integer(workUnits())},
      {"VERSION", "Algorithm version", integer(r.algorithm_version)},
      {"SP", "Seating position (0 driver; 1 passenger)", integer(r.seating_position)},
      {"LLT", "Leg length type", integer(r.leg_length_type)},
      {"UPPER_LLT", "Upper leg length", number(r.upper_leg_length)},
      {"LOWER_LLT", "Lower leg length", number(r.lower_leg_length)},
      {"A27", "Cushion angle", number(r.cushion_angle)},
      {"A40", "Back angle", number(r.back_angle)},
      {"L81", "Lumbar support", number(r.lumbar_support)},
      {"PV", "Plan view angle", number(r.pv_angle)},
      {"L98_R", "Right shoe heel point X", number(rt.heel_point[0])},
      {"FRP_RY", "Right shoe heel point Y", number(rt.heel_point[1])},
      {"H98_R", "Right shoe heel point Z", number(rt.heel_point[2])},
      {"A48_R", "Right shoe floor plane angle", number(rt.shoe_angle)},
      {"2ND_RIGHT_LEG", "Second right leg (0 no; 1 yes)", integer(r.add_second_right_leg ? 1 : 0)},
      {"L98_R_2ND", "Second right shoe heel point X", number(nd.heel_point[0])},
      {"FRP_R_2NDY", "Second right shoe heel point Y", number(nd.heel_point[1])},
      {"H98_R_2ND", "Second right shoe heel point Z", number(nd.heel_point[2])},
      {"A48_R_2ND", "Second right shoe floor plane angle", number(nd.shoe_angle)},
      {"PEDAL_LEG_MEGHOD", "Occupant position method", integer(r.occ_position_method)},
      {"REVERSE_ENG_OPTION", "Reverse engineering option", integer(r.lock_type)},
      {"A46", "Ankle angle", number(rt.ankle_angle)},
      {"A47", "Pedal plane angle", number(rt.shoe_angle)},
      {"USE_DEVATE_VARIABLE", "Use adjustable variable", integer(r.use_adjust_variable)},
      {"REVERSE_ENG_DEVITE_VAR_NAME", "Adjustable variable", integer(r.variable_type)},
      {"REVERSE_ENG_DEVITE_VAR_VALUE", "Adjustable variable value", number(r.adjust_variable)},
      {"L8", "Accelerator heel point X", number(rt.heel_point[0])},
      {"W1", "PRP Y", number(r.prp_values[1])},
      {"H8", "Accelerator heel point Z", number(rt.heel_point[2])},
      {"PW14", "AHP to PRP lateral offset", number(r.lateral_offset)},
      {"Reference Option", "Clear interference", integer(r.clear_interference)},
      {"LOCK_ON_SgRP_CURVE", "Move along SgRP curve", integer(r.move_along)},
      {"H30", "Seat height", number(r.seat_height)},
      {"LEFT_LEG", "Left shoe (0 none; 1 positioned)", integer(r.position_left_shoe ? 1 : 0)},
      {"L98_L", "Left shoe heel point X", number(lt.heel_point[0])},
      {"FRP_LY", "Left shoe heel point Y", number(lt.heel_point[1])},
      {"H98_L", "Left shoe heel point Z", number(lt.heel_point[2])},
      {"A48_L", "Left shoe floor plane angle", number(lt.shoe_angle)},
      {"L31", "SgRP X", number(r.sgrp[0])},
      {"W20", "SgRP Y", number(r.sgrp[1])},
      {"H70", "SgRP Z", number(r.sgrp[2])},
  };
  // Opening with "w" empties an existing file; the descriptions use semicolons, not commas, so
  // each row keeps three fields.
  FILE* out = std::fopen(file, "w");
  if (!out) return kHpdCannotWrite;
  for (const auto& row : rows) std::fprintf(out, "%s,%s,%s\n", row[0].c_str(), row[1].c_str(), row[2].c_str());
  std::fclose(out);
  // The path is recorded in the transcript only after the file is closed.
  host::record({{"written", file}});
  return 0;
}

int HK_ZR_HPD_validate_file_name(const char* name, int import, char** message, char** validated) {
  *message = nullptr;
  *validated = nullptr;
  if (int rc = host::fault("HK_ZR_HPD_validate_file_name", true)) return rc;
  // Only trailing spaces and tabs are trimmed; leading whitespace stays in the name.
  std::string file = name ? name : "";
  while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.pop_back();
  std::string problem;
  if (file.empty()) {
    problem = "Specify a spreadsheet file name.";
  } else {
    // ".csv" is added unless the name already ends in it in any case: "run" becomes "run.csv",
    // "run.CSV" stays.
    if (!hasCsvExtension(file)) file += ".csv";
    if (import) {
      // For import the file must exist as a regular file.
      if (!isRegularFile(file)) problem = "The spreadsheet file " + file + " does not exist.";
    } else {
      std::size_t slash = file.find_last_of('/');
      // For export the folder must exist: "a.csv" checks ".", "/a.csv" checks "/", and "d/e/a.csv"
      // checks "d/e".
      std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
      if (!isDirectory(folder)) problem = "The folder of " + file + " does not exist.";
    }
  }
  // On failure only *message is set and 1 returned; on success only *validated is set; both are
  // host-memory copies.
  if (!problem.empty()) {
    *message = SM_string_copy(problem.c_str());
    return 1;
  }
  *validated = SM_string_copy(file.c_str());
  return 0;
}

char* AskAssociatedSheetName(const char* instance, int import) {
  host::fault("AskAssociatedSheetName", false);
  // The instance name is put under "root:" as given, without instanceOf's case handling, so a null
  // instance gives "root::ImportAssociatedSheetName:".
  std::string path = std::string("root:") + (instance ? instance : "") + ":" +
                     (import ? "ImportAssociatedSheetName" : "ExportAssociatedSheetName") + ":";
  char* text = nullptr;
  // A failed query or a null result gives a fresh empty copy, so the caller always gets a
  // host-memory string to free.
  if (ZR_RL_ask_string(path.c_str(), &text) != 0 || !text) {
    SM_free(text);
    return SM_string_copy("");
  }
  return text;
}

// ---------------------------------------------------------------------------
// What other tools read of an H-point design instance.

namespace {
// The rule class an instance must have before ZR_ask_hpd_data and ZR_is_hpd_satisfied read it.
constexpr const char* kHpdClass = "%kz_zr_H_point_design_tool";

// The value of the expression an output of the instance names.
bool outputValue(const std::string& instance, const char* output, double* value) {
  char* found = nullptr;
  // The output counts as named only when the lookup succeeds and hands back a name.
  const bool named = ZR_ask_rl_expression_name(instance.c_str(), output, &found) == 0 && found;
  // The name goes also when the value's query throws.
  const std::string name = found ? found : "";
  SM_free(found);
  // The value is read from the expression of that name in the current work part.
  return named && EXP_ask_value(CONTEXT_ask_work_part(), name.c_str(), value) == 0;
}
}  // namespace

int ZR_ask_hpd_data(const char* instance, ZR_hpd_param_s* data) {
  *data = ZR_hpd_param_s{};
  // The record is reset before the fault check, so a fault also leaves valid at 0.
  if (int rc = host::fault("ZR_ask_hpd_data", true)) return rc;
  const host::RuleInstance* inst = instanceOf(instance);
  if (!inst) return kHpdNoInstance;
  // An instance of another class returns success with the reset record, valid still 0.
  if (!ZR_is_instance_of_class(inst->name.c_str(), kHpdClass)) return 0;
  double sgrpX = 0.0;
  ZR_hpd_param_s read{};
  const std::pair<const char*, double*> outputs[] = {
      {"back_angle_exp_output", &read.back_angle}, {"rt_hip_angle_exp", &read.hip_angle},
      {"seat_height_exp_output", &read.seat_height}, {"rt_ahp_x_exp_output", &read.ahp_x},
      {"sgrp_x_exp_output", &sgrpX},               {"sgrp_y_exp_output", &read.sgrp_y},
      {"sgrp_z_exp_output", &read.sgrp_z}};
  // Values are gathered into a local record; one unreadable output returns success with *data
  // still reset, so a partly read set is never handed out.
  for (const auto& [output, value] : outputs)
    if (!outputValue(inst->name, output, value)) return 0;
  // The SgRP-to-heel distance is SgRP x minus heel x: 1200 and 350 give 850.
  read.sgrp_to_ahp = sgrpX - read.ahp_x;
  read.valid = 1;
  *data = read;
  return 0;
}

bool ZR_is_hpd_satisfied(const char* instance, int) {
  // An armed fault reads as not satisfied.
  if (host::fault("ZR_is_hpd_satisfied", true)) return false;
  const host::RuleInstance* inst = instanceOf(instance);
  if (!inst || !ZR_is_instance_of_class(inst->name.c_str(), kHpdClass)) return false;
  host::RuleValue satisfied;
  // Satisfied unless the instance holds a boolean false; a missing or non-boolean value counts as
  // satisfied. The second argument is not read.
  return !(literalOf(*inst, "satisfied", &satisfied) && satisfied.kind == host::RuleValue::kBoolean &&
           !satisfied.boolean);
}
