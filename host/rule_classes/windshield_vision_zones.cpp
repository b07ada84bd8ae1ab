// The windshield vision zones rule class (%kz_zr_windshield_vision_zones):
// the windshield objects and dark band curves an instance uses (from its
// lists or their smart collectors), read back by the wizard's edit, and,
// with the wiped area shown and a requirement source the validation
// application knows, the validation object named as the instance with one
// checker per test area ("Percent_Wiped_A", "Percent_Wiped_B" and, outside
// ECE and GB, "Percent_Wiped_C"). The percentage of each test area the
// wipers clear is computed where the part gives the geometry: the test
// area seen from the eyes on the windshield's faces, against the area the
// wiper blades sweep; without it (no faces with a boundary, no eyes, no
// pivot, a test area off the glass) the output keeps its plausible default.
// A session replaces the percentages as it replaces any output; a
// percentage that is no number leaves its checker without a value and
// without a result.
#include <string>
#include <vector>

#include <cmath>

#include "host/internal/curvecheck.h"
#include "host/internal/eyedata.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/internal/validation.h"
#include "host/internal/vehicle.h"
#include "host/part.h"
#include "host/select.h"
#include "host/rule_classes/kit.h"

namespace {
namespace wsvz {

using namespace host;

constexpr const char* kClass = "%kz_zr_windshield_vision_zones";

// A checker: its name (also the output holding its wiped percent), the
// output naming the part expression it reads, the percent's default and
// the parameter giving the required percent.
struct Checker {
  const char* name;
  const char* output;
  const char* percent;
  const char* required;
};
// Defaults that meet every standard's built-in requirement (SAE 80/94/99,
// ECE and GB 98/80).
const Checker kChecks[3] = {
    {"Percent_Wiped_A", "Percent_Wiped_A_exp", "98.500000", "Area_A_Required_Percent"},
    {"Percent_Wiped_B", "Percent_Wiped_B_exp", "95.000000", "Area_B_Required_Percent"},
    {"Percent_Wiped_C", "Percent_Wiped_C_exp", "99.500000", "Area_C_Required_Percent"},
};
constexpr double kFull = 100.0;

using geom::Vec3;
constexpr double kDegree = geom::kRadiansPerDegree;

// The angles that bound one test area seen from the eyes, in degrees, for
// a driver on the left: left of straight ahead, right of it, above and
// below; with `mirroredRight` the right bound is the left one mirrored
// across the vehicle's centre plane.
struct AreaAngles {
  double left, right, up, down;
  bool mirroredRight;
};
// FMVSS No. 104 S4.1.2, Tables I to IV (areas A, B and C by the vehicle's
// overall width: below 1520 mm, to 1630, to 1730, above); SAE J903 and J198
// take the widest row here.
const AreaAngles kFmvssAreas[4][3] = {
    {{16, 49, 7, 5, false}, {13, 46, 4, 3, false}, {7, 15, 3, 1, false}},
    {{17, 51, 8, 5, false}, {13, 49, 4, 3, false}, {8, 15, 4, 1, false}},
    {{17, 53, 9, 5, false}, {14, 51, 5, 3, false}, {9, 15, 5, 1, false}},
    {{18, 56, 10, 5, false}, {14, 53, 5, 3, false}, {10, 15, 5, 1, false}},
};
// EEC 78/318 Annex III (ECE and GB): vision field A 3 degrees up from V1, 1
// down from V2, 13 left from V1 and 20 right from V2; field B 7 up, 5 down,
// 17 left and its mirror image to the right.
const AreaAngles kEceAreas[2] = {{13, 20, 3, 1, false}, {17, 17, 7, 5, true}};
// EEC 77/649 Annex IV: V1 and V2 from the R point for a 25 degree back
// angle (x rearward, y outboard for a driver on the left), in millimetres;
// the table's corrections for other back angles are not applied here.
const double kV1FromR[3] = {68, -5, 665};
const double kV2FromR[3] = {68, -5, 589};

// Where the driver looks from, in the vehicle system, mirrored into a
// left-hand drive when the driver sits on the right: the eyes the left,
// right, upper and lower bounds are seen from.
struct Eyes {
  Vec3 left{}, right{}, upper{}, lower{};
  bool rightHand = false;
};

Vec3 toVehicle(const double origin[3], const double matrix[9], const Vec3& p) {
  double in[3] = {p[0], p[1], p[2]}, out[3];
  geom::toFrame(origin, matrix, in, out);
  return {out[0], out[1], out[2]};
}
Vec3 mirrored(Vec3 p) {
  p[1] = -p[1];
  return p;
}

// The eyes of an eyellipse: its left and right centroid, the upper and
// lower bounds seen from their middle; false without eyellipse data.
bool eyellipseEyes(const std::string& name, const double origin[3], const double matrix[9], Eyes* eyes) {
  ZR_eyellipse_param_s data;
  if (name.empty() || host::eyellipseData(name.c_str(), &data) != 0) return false;
  Vec3 a = toVehicle(origin, matrix, geom::vec(data.centroid[0]));
  Vec3 b = toVehicle(origin, matrix, geom::vec(data.centroid[1]));
  eyes->rightHand = a[1] + b[1] > 0;
  if (eyes->rightHand) a = mirrored(a), b = mirrored(b);
  eyes->left = a[1] <= b[1] ? a : b;
  eyes->right = a[1] <= b[1] ? b : a;
  eyes->upper = eyes->lower = geom::scale(geom::add(a, b), 0.5);
  return true;
}

// The eyes of the instance's standard: the eyellipse's for SAE and FMVSS;
// V1 (left and upper bounds) and V2 (right and lower) for ECE and GB, as
// picked, from the R point, or from an EEC points feature's eyellipse.
bool eyesOf(const Part& part, const RuleInstance& inst, int standard, const double origin[3], const double matrix[9],
            Eyes* eyes) {
  const std::string eyellipse = kit::text(inst, "Eyellipse_Instance_Name");
  if (standard != 2 && standard != 4) return eyellipseEyes(eyellipse, origin, matrix, eyes);
  const double mm = part.units == PART_UNITS_INCH ? 1.0 / geom::kMillimetresPerInch : 1.0;
  const int method = kit::whole(part, inst, {"Input_Method"}, 0);
  Vec3 v1{}, v2{};
  bool left = true;
  if (const std::string* side = ruleValue(inst, "ECE_Left_Side")) left = !sameName(*side, "False");
  if (method == 1) {
    const Entity* p1 = findObject(kit::tagOf(inst, "V1_Point"));
    const Entity* p2 = findObject(kit::tagOf(inst, "V2_Point"));
    if (!p1 || !p2) return false;
    v1 = toVehicle(origin, matrix, geom::vec(p1->pos));
    v2 = toVehicle(origin, matrix, geom::vec(p2->pos));
  } else if (method == 0) {
    const Vec3 r = {kit::expressionFormula(part, inst, {"Hip_Point_X_exp_v1", "Hip_Point_X_exp"}, 0.0),
                    kit::expressionFormula(part, inst, {"Hip_Point_Y_exp_v1", "Hip_Point_Y_exp"}, 0.0),
                    kit::expressionFormula(part, inst, {"Hip_Point_Z_exp_v1", "Hip_Point_Z_exp"}, 0.0)};
    const double side = left ? 1.0 : -1.0;
    v1 = {r[0] + kV1FromR[0] * mm, r[1] + side * kV1FromR[1] * mm, r[2] + kV1FromR[2] * mm};
    v2 = {r[0] + kV2FromR[0] * mm, r[1] + side * kV2FromR[1] * mm, r[2] + kV2FromR[2] * mm};
  } else {
    Eyes feature;
    if (!eyellipseEyes(eyellipse, origin, matrix, &feature)) return false;
    left = !feature.rightHand;
    v1 = feature.rightHand ? mirrored(feature.upper) : feature.upper;
    v2 = {v1[0], v1[1], v1[2] - (kV1FromR[2] - kV2FromR[2]) * mm};
  }
  eyes->rightHand = !left;
  if (eyes->rightHand) v1 = mirrored(v1), v2 = mirrored(v2);
  eyes->left = eyes->upper = v1;
  eyes->right = eyes->lower = v2;
  return true;
}

// Whether a point of the vehicle system (mirrored like the eyes) lies in a
// test area: ahead of every eye and within every bound.
bool inArea(const Vec3& p, const Eyes& eyes, const AreaAngles& a) {
  auto ahead = [&](const Vec3& eye) { return eye[0] - p[0]; };
  for (const Vec3* eye : {&eyes.left, &eyes.right, &eyes.upper, &eyes.lower})
    if (!(ahead(*eye) > 0)) return false;
  const double left = std::atan2(eyes.left[1] - p[1], ahead(eyes.left)) / kDegree;
  const double right = a.mirroredRight ? std::atan2(eyes.left[1] + p[1], ahead(eyes.left)) / kDegree
                                       : std::atan2(p[1] - eyes.right[1], ahead(eyes.right)) / kDegree;
  const double up = std::atan2(p[2] - eyes.upper[2], ahead(eyes.upper)) / kDegree;
  const double down = std::atan2(eyes.lower[2] - p[2], ahead(eyes.lower)) / kDegree;
  return left <= a.left && right <= (a.mirroredRight ? a.left : a.right) && up <= a.up && down <= a.down;
}

// One wiper as the instance gives it, in the windshield's plane.
struct Wiper {
  Vec3 pivot{};
  double arm = 0, blade = 0, park = 0, wipe = 0, bladeAngle = 0;
};

// Whether a blade sweeps a point: `x`, `y` its place from the pivot in the
// glass's axes (across toward the vehicle's right, up the glass), so that
// the park angle is measured from -Y counterclockwise seen by the driver;
// the arm wipes from its park position the way that first goes up. The
// blade's middle sits at the arm's end, turned from the arm by the blade
// angle; a blade point keeps its distance from the pivot as the arm turns,
// so the point is swept when a blade point at its distance passes its
// direction within the wipe.
bool swept(const Wiper& w, double x, double y) {
  const double r = std::hypot(x, y);
  const double t = w.bladeAngle * kDegree;
  const double under = r * r - w.arm * w.arm * std::sin(t) * std::sin(t);
  if (under < 0) return false;
  const double park = 180.0 + w.park;
  const double turn = std::cos(park * kDegree) >= 0 ? 1.0 : -1.0;
  const double direction = std::atan2(y, x) / kDegree;
  for (double sign : {-1.0, 1.0}) {
    const double s = -w.arm * std::cos(t) + sign * std::sqrt(under);
    if (std::fabs(s) > w.blade / 2) continue;
    const double offset = std::atan2(s * std::sin(t), w.arm + s * std::cos(t)) / kDegree;
    const double from = std::fmod(std::fmod((direction - offset - park) * turn, 360.0) + 360.0, 360.0);
    if (from <= w.wipe + 1e-9) return true;
  }
  return false;
}

// The percentage of each test area the wipers clear, where the part gives
// the geometry: the windshield's faces sampled on a grid of their mean
// plane; of the samples a test area holds, those a blade sweeps. False for
// an area without geometry to judge it by.
void wipedPercents(Part& part, const RuleInstance& inst, int standard, int areas, double percent[3],
                   bool known[3]) {
  for (int i = 0; i < 3; ++i) known[i] = false;
  const double tolerance = TOLER_ask_distance_tol();
  const std::vector<tag_t> glass = kit::objectsUsed(inst, "Windshield", "windshield_collector");
  WindshieldSheet sheet;
  if (!windshieldSheet(static_cast<int>(glass.size()), glass.data(), tolerance, &sheet)) return;
  double origin[3], matrix[9];
  vehicleFrame(part.tag, origin, matrix);
  Eyes eyes;
  if (!eyesOf(part, inst, standard, origin, matrix, &eyes)) return;
  const AreaAngles* angles = nullptr;
  if (standard == 2 || standard == 4) {
    angles = kEceAreas;
  } else {
    const int width = standard == 3 ? kit::whole(part, inst, {"Car_Width"}, 3) : 3;
    angles = kFmvssAreas[width >= 0 && width < 4 ? width : 3];
  }
  // The glass's axes: across toward the vehicle's right, and up the glass.
  const Vec3 across = {matrix[3], matrix[4], matrix[5]}, upward = {matrix[6], matrix[7], matrix[8]};
  Vec3 e1 = geom::sub(across, geom::scale(sheet.normal, geom::dot(across, sheet.normal)));
  if (!(geom::norm(e1) > 1e-9)) return;
  e1 = geom::scale(e1, 1.0 / geom::norm(e1));
  Vec3 e2 = geom::cross(sheet.normal, e1);
  if (geom::dot(e2, upward) < 0) e2 = geom::scale(e2, -1.0);
  std::vector<Wiper> wipers;
  const int pattern = kit::whole(part, inst, {"Wiper_System_Type"}, 0);
  const char* sides[2][6] = {{"Wiper_Left_Pivot_Point", "Wiper_Left_Arm_Length", "Wiper_Left_Blade_Length",
                              "Wiper_Left_Park_Angle", "Wiper_Left_Wipe_Angle", "Wiper_Left_Blade_Angle"},
                             {"Wiper_Right_Pivot_Point", "Wiper_Right_Arm_Length", "Wiper_Right_Blade_Length",
                              "Wiper_Right_Park_Angle", "Wiper_Right_Wipe_Angle", "Wiper_Right_Blade_Angle"}};
  for (int side = 0; side < (pattern == 2 ? 1 : 2); ++side) {
    const Entity* pivot = findObject(kit::tagOf(inst, sides[side][0]));
    if (!pivot) continue;
    Wiper w;
    w.pivot = geom::vec(pivot->pos);
    w.arm = kit::number(part, inst, {sides[side][1]}, 0.0);
    w.blade = kit::number(part, inst, {sides[side][2]}, 0.0);
    w.park = kit::number(part, inst, {sides[side][3]}, 0.0);
    w.wipe = kit::number(part, inst, {sides[side][4]}, 0.0);
    w.bladeAngle = kit::number(part, inst, {sides[side][5]}, 0.0);
    wipers.push_back(w);
  }
  if (wipers.empty()) return;
  constexpr int kGrid = 100;
  WindshieldSheet::Point2 low, high;
  sheet.bounds(&low, &high);
  int inside[3] = {0, 0, 0}, cleared[3] = {0, 0, 0};
  for (int i = 0; i <= kGrid; ++i)
    for (int j = 0; j <= kGrid; ++j) {
      const WindshieldSheet::Point2 q = {low[0] + (high[0] - low[0]) * i / kGrid,
                                          low[1] + (high[1] - low[1]) * j / kGrid};
      if (!sheet.contains(q, tolerance)) continue;
      const Vec3 at = sheet.fromPlane(q);
      Vec3 seen = toVehicle(origin, matrix, at);
      if (eyes.rightHand) seen = mirrored(seen);
      bool isSwept = false;
      bool tested = false;
      for (int area = 0; area < areas; ++area) {
        if (!inArea(seen, eyes, angles[area])) continue;
        ++inside[area];
        if (!tested) {
          tested = true;
          for (const Wiper& w : wipers) {
            const Vec3 d = geom::sub(at, w.pivot);
            isSwept = isSwept || swept(w, geom::dot(d, e1), geom::dot(d, e2));
          }
        }
        if (isSwept) ++cleared[area];
      }
    }
  for (int area = 0; area < areas; ++area) {
    if (inside[area] == 0) continue;
    known[area] = true;
    percent[area] = kFull * cleared[area] / inside[area];
  }
}

// The validation object: each test area's wiped percent checked to be at
// least its required percent. Without the wiped area, or with a source the
// validation application does not know, there is none.
void percentValidation(host::Part& part, host::RuleInstance& inst) {
  const int source = host::kit::whole(part, inst, {"Required_Percent_Source_Type"}, -1);
  const bool known = source == REQ_SOURCE_DATA || source == REQ_SOURCE_SPREADSHEET || source == REQ_SOURCE_SERVER ||
                     source == REQ_SOURCE_XML || source == REQ_SOURCE_PDM;
  if (!host::kit::flag(inst, "Wiped_Area_visi") || !known) {
    host::removeValidation(part, inst.name.c_str(), kClass);
    return;
  }
  const int standard = host::kit::whole(part, inst, {"Standard"}, 0);
  const std::size_t count = standard == 2 || standard == 4 ? 2 : 3;
  double computed[3] = {0, 0, 0};
  bool computable[3] = {false, false, false};
  wipedPercents(part, inst, standard, static_cast<int>(count), computed, computable);
  const std::vector<std::string> properties = host::kit::texts(inst, "Required_Percent_Property_Names");
  const std::vector<std::string> ids = host::kit::texts(inst, "Required_PQ_Ids");
  const std::string project = host::kit::text(inst, "Required_Percent_Project_Name");
  std::vector<VALIDATION_requirement_s> reqs(count);
  std::vector<std::string> minText(count), maxText(count), property(count), expressions(count);
  std::vector<const char*> expressionNames(count), checkerNames(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Checker& c = kChecks[i];
    double percent = 0.0;
    const std::string fallback = computable[i] ? host::kit::fmt(computed[i]) : std::string(c.percent);
    const bool valued = host::kit::outputNumber(part, inst, c.name, fallback.c_str(), &percent);
    if (valued) host::kit::outputExpression(part, inst, c.output, percent, "none");
    VALIDATION_requirement_s& r = reqs[i];
    const std::vector<std::string>& names = source == REQ_SOURCE_PDM ? ids : properties;
    property[i] = i < names.size() ? names[i] : "";
    r.source_type = source == REQ_SOURCE_PDM ? REQ_SOURCE_DATA : source;
    r.name = property[i].empty() ? c.name : property[i].c_str();
    r.project_name = project.c_str();
    r.property_name = property[i].c_str();
    r.value_type = REQ_VALUE_RANGE;
    r.login = true;
    r.min = host::kit::number(part, inst, {c.required}, 0.0);
    r.max = kFull;
    minText[i] = host::kit::fmt(r.min);
    maxText[i] = host::kit::fmt(r.max);
    r.min_text = minText[i].c_str();
    r.max_text = maxText[i].c_str();
    expressions[i] = valued ? host::kit::text(inst, c.output) : "";
    expressionNames[i] = expressions[i].c_str();
    checkerNames[i] = c.name;
  }
  const std::string path = "root:" + inst.name + ":";
  tag_t object = NULL_TAG;
  std::vector<tag_t> handles(count, NULL_TAG);
  const int n = static_cast<int>(count);
  if (int rc = host::createValidation(part, path.c_str(), inst.name.c_str(), "Windshield_Vision_Zones", kClass,
                                      &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, n, reqs.data(), handles.data())) ERROR_raise(rc);
  if (int rc = host::evalValidation(object, n, handles.data(), expressionNames.data(), checkerNames.data()))
    ERROR_raise(rc);
}

void buildWindshieldVisionZones(host::Part& part, host::RuleInstance& inst) {
  host::setRuleOutput(inst, "Windshield_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "Windshield", "windshield_collector")));
  host::setRuleOutput(inst, "Dark_Band_Curves_used",
                      host::kit::tagList(host::kit::objectsUsed(inst, "Dark_Band_Curves", "dark_band_collector")));
  percentValidation(part, inst);
}

const char* const kPercent =
    " percent of the test area the wipers clear: computed from the windshield's faces, the eyes (the eyellipse's "
    "centroids, or V1 and V2), the test area's angles and the area the wiper blades sweep; a value that is no "
    "number leaves its checker without a value and without a result";
const char* const kPercentExpression =
    " as the name of a part expression, with the wiped area shown only; its checker in the validation object "
    "named as the instance reads it";
const char* const kUsed = ": the objects the rules of the single collector in \"";

}  // namespace wsvz
}  // namespace

namespace {
// The model update's check: the eyellipse the instance was made from:
// for ECE and GB an EEC points feature (lines); else ellipses of the
// standard's vehicle class, not of the 99th percentile alone nor moved for
// head movement.
std::string wsvzEyellipseInputs(const host::Part& part, const host::RuleInstance& inst) {
  const int standard = host::kit::whole(part, inst, {"Standard"}, 0);
  host::kit::EyellipseNeeds needs;
  if (standard == 2 || standard == 4) {
    needs.lineForm = 1;
  } else {
    needs.ellipseForm = 1;
    needs.vehicleClass = standard == 1 ? 1 : 0;
    needs.offers95 = true;
    needs.fixedHead = true;
  }
  return host::kit::eyellipseInputs(part, inst, "Eyellipse_Instance_Name", nullptr, needs);
}
}  // namespace

HOST_RULE_CLASS(WindshieldVisionZones,
                {wsvz::kClass,
                 "the test areas A, B and C and the wiped area of a windshield: with Wiped_Area_visi True and "
                 "Required_Percent_Source_Type one of 0, 1, 2, 3 and 5, the validation object named as the "
                 "instance with the checkers Percent_Wiped_A, Percent_Wiped_B and (Standard other than 2 and 4) "
                 "Percent_Wiped_C, in this order, each passing at or above its Area_X_Required_Percent",
                 {
                     {"Windshield_used",
                      std::string("the windshield objects") + wsvz::kUsed +
                          "windshield_collector\" select, else the objects of \"Windshield\"",
                      "{}"},
                     {"Dark_Band_Curves_used",
                      std::string("the dark band curves") + wsvz::kUsed +
                          "dark_band_collector\" select, else the objects of \"Dark_Band_Curves\"",
                      "{}"},
                     {"Percent_Wiped_A", std::string("test area A: the") + wsvz::kPercent + " (cannot be computed: 98.5)"},
                     {"Percent_Wiped_B", std::string("test area B: the") + wsvz::kPercent + " (cannot be computed: 95.0)"},
                     {"Percent_Wiped_C", std::string("test area C (Standard other than 2 and 4): the") + wsvz::kPercent +
                                             " (cannot be computed: 99.5)"},
                     {"Percent_Wiped_A_exp", std::string("Percent_Wiped_A") + wsvz::kPercentExpression},
                     {"Percent_Wiped_B_exp", std::string("Percent_Wiped_B") + wsvz::kPercentExpression},
                     {"Percent_Wiped_C_exp", std::string("Percent_Wiped_C") + wsvz::kPercentExpression},
                 },
                 {},
                 wsvz::buildWindshieldVisionZones, false, nullptr, wsvzEyellipseInputs})
