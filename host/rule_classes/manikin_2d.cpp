// The 2D manikin rule class (%kz_zr_2dmanikin): a side-view manikin of a
// standard size (SAE J833 or J826) or of a user-defined one, seated in the
// posture its parameters give (SgRP, heel point, back and pedal angles and,
// for a driver, the steering wheel centre). It draws the manikin as joint
// points and segment lines, and gives the segment lengths, reference points
// and joint angles it used. Also the rule function
// kz_zr_2dmanikin_query_segment_length, the standard sizes' segment lengths.
#include <cmath>
#include <string>
#include <vector>

#include "host/internal/geometry.h"
#include "host/internal/validation.h"
#include "host/rule_classes/kit.h"

namespace {

using host::kit::Output;

using host::geom::kMillimetresPerInch;

// Segment lengths in millimetres, in the order leg, thigh, forearm, arm,
// torso, shoulder to hip, hand minus hand grip, hand. Leg and thigh of the
// SAE J826 (Jul 1995) templates are the published 10th, 50th and 95th
// percentile lengths; the J833 large, medium and small humans are a little
// wider apart. The upper body lengths are in the same proportions.
struct SizeRow {
  int standard;            // 0 SAE J833, 1 SAE J826
  const char* percentile;  // "95", "50" or "10" (J833: large, medium, small)
  double lengths[8];
};
const SizeRow kSizes[] = {
    {0, "95", {470.0, 465.0, 290.0, 375.0, 560.0, 545.0, 112.0, 208.0}},
    {0, "50", {425.0, 440.0, 270.0, 345.0, 525.0, 515.0, 102.0, 192.0}},
    {0, "10", {380.0, 400.0, 240.0, 305.0, 480.0, 470.0, 92.0, 172.0}},
    {1, "95", {459.0, 456.0, 285.0, 370.0, 550.0, 540.0, 110.0, 205.0}},
    {1, "50", {417.9, 432.0, 265.0, 340.0, 520.0, 510.0, 100.0, 190.0}},
    {1, "10", {391.9, 407.9, 245.0, 315.0, 495.0, 485.0, 95.0, 175.0}},
};

const SizeRow* sizeOf(int standard, const std::string& percentile) {
  for (const SizeRow& row : kSizes)
    if (row.standard == standard && percentile == row.percentile) return &row;
  return nullptr;
}

// kz_zr_2dmanikin_query_segment_length(percentile text, standard): the
// eight lengths in millimetres; an empty list for a size the host has no
// table for (a user-defined standard, another percentile).
std::string querySegmentLength(const std::vector<host::RuleValue>& args) {
  if (args.size() != 2 || args[0].kind != host::RuleValue::kString || args[1].kind != host::RuleValue::kInteger)
    ERROR_raise(620005);
  const SizeRow* row = sizeOf(static_cast<int>(args[1].integer), args[0].text);
  std::string list = "{";
  for (int i = 0; row && i < 8; ++i) list += (i ? "," : "") + host::kit::fmt(row->lengths[i]);
  return list + "}";
}

struct FunctionRegistrar {
  FunctionRegistrar() { host::registerRuleFunction("kz_zr_2dmanikin_query_segment_length", querySegmentLength); }
} functionRegistrar;

// The segment lengths of an instance, in part units: the user-defined size
// (usr_def_para, part units) for standard 2, else the standard's table for
// Percentage_acc (1 95th, 2 50th, 3 10th); the J833 large human when the
// instance names no size the table has.
void segmentLengths(const host::Part& part, const host::RuleInstance& inst, double lengths[8]) {
  const int standard = host::kit::whole(part, inst, {"Standard"}, 0);
  if (standard == 2) {
    std::vector<host::RuleValue> user = host::kit::list(inst, "usr_def_para");
    if (user.size() >= 8) {
      for (int i = 0; i < 8; ++i) lengths[i] = user[i].number;
      return;
    }
  }
  static const char* const kPercentiles[] = {"95", "50", "10"};
  const int option = host::kit::whole(part, inst, {"Percentage_acc"}, 1);
  const SizeRow* row = option >= 1 && option <= 3 ? sizeOf(standard, kPercentiles[option - 1]) : nullptr;
  if (!row) row = &kSizes[0];
  const double scale = part.units == 1 ? 1.0 / kMillimetresPerInch : 1.0;
  for (int i = 0; i < 8; ++i) lengths[i] = row->lengths[i] * scale;
}

// A posture value: the "_v1" parameter, the older name, or the vehicle's
// usual value (millimetres, degrees) when the instance has neither.
double posture(const host::Part& part, const host::RuleInstance& inst, const char* name, double fallback) {
  const std::string v1 = std::string(name) + "_v1";
  return host::kit::number(part, inst, {v1.c_str(), name}, fallback);
}

using P2 = host::geom::SidePoint;
P2 along(P2 from, double length, double angle) {
  return {from.x + length * std::cos(angle * host::geom::kRadiansPerDegree),
          from.z + length * std::sin(angle * host::geom::kRadiansPerDegree)};
}
double distance(P2 a, P2 b) { return std::hypot(b.x - a.x, b.z - a.z); }
// The angle at `at` between the directions to a and b, degrees; straight
// when a segment has no length.
double jointAngle(P2 at, P2 a, P2 b) { return host::geom::angleAt(at, a, b, 180.0); }
// The middle joint of a two-segment chain from `a` (segment la) to `b`
// (segment lb), bent upward (knee) or downward (elbow); stretched towards b
// when b is out of reach.
P2 middleJoint(P2 a, P2 b, double la, double lb, bool up) {
  const double d = distance(a, b);
  if (d <= 1e-12) return {a.x, a.z + (up ? la : -la)};
  const double ux = (b.x - a.x) / d, uz = (b.z - a.z) / d;
  if (d >= la + lb) return {a.x + ux * la, a.z + uz * la};
  // One segment longer than the other and the span together (a size far
  // beyond a human's): the joint stands on the line, the chain stretched
  // as far as it goes, where the triangle's formula would overflow.
  if (d <= std::fabs(la - lb)) {
    const double along = la >= lb ? la : -la;
    return {a.x + ux * along, a.z + uz * along};
  }
  const double foot = (la * la - lb * lb + d * d) / (2.0 * d);
  const double h = std::sqrt(std::fmax(0.0, la * la - foot * foot));
  // Of the two normals of the chord, the one on the side the joint bends to.
  double nx = -uz, nz = ux;
  if ((nz < 0.0) == up) nx = -nx, nz = -nz;
  return {a.x + ux * foot + nx * h, a.z + uz * foot + nz * h};
}

const char* const kAngleOutputs[] = {"Back_Angle_exp", "Shoulder_Angle_exp", "Elbow_Angle_exp", "Hip_Angle_exp",
                                     "Knee_Angle_exp", "Ankle_Angle_exp",    "Hand_Angle_exp"};

// The driving posture check (triangular method): the triangle of SgRP,
// steering wheel centre and heel point, by its three angles and the heel
// to steering-wheel-centre distance.
const char* const kPostureCheckers[] = {"Hip_Point_Angle", "SWC_Point_Angle", "Heel_Point_Angle",
                                        "Heel_SWC_Distance"};
const char* const kPostureOutputs[] = {"Hip_Point_Angle_exp", "SWC_Point_Angle_exp", "Heel_Point_Angle_exp",
                                       "Heel_SWC_Distance_exp"};

// The text of a string (or name) parameter or output; "" when absent or no
// text.
std::string textOrEmpty(const host::RuleInstance& inst, const char* name) {
  const std::string* v = host::ruleValue(inst, name);
  if (!v) return "";
  try {
    return host::parseRuleLiteral(*v).text;
  } catch (const Corvane::Error::Exception&) {
    return "";
  }
}

// The validation object "<instance>_Driver_Posture" of a driver's instance
// that asks for the driving posture check: its four checkers bound to the
// requirements of the DP_Required_* parameters and to the posture values.
// An instance that does not ask for it has none.
void drivingPostureValidation(host::Part& part, host::RuleInstance& inst, bool wanted, const double values[4]) {
  const std::string name = inst.name + "_Driver_Posture";
  if (!wanted) {
    host::removeValidation(part, name.c_str(), "%kz_zr_2dmanikin");
    return;
  }
  for (int i = 0; i < 4; ++i)
    host::kit::outputExpression(part, inst, kPostureOutputs[i], values[i], i == 3 ? "length" : "angle");
  const int source = host::kit::whole(part, inst, {"DP_Required_Source_Type"}, 0);
  const std::vector<host::RuleValue> data = host::kit::list(inst, "DP_Required_Data");
  const std::vector<std::string> properties = host::kit::texts(inst, "DP_Required_Property_Names");
  const std::vector<std::string> ids = host::kit::texts(inst, "DP_Required_PQ_Ids");
  const std::string project = textOrEmpty(inst, "DP_Required_Project_Name");
  std::string minText[4], maxText[4], property[4];
  VALIDATION_requirement_s reqs[4] = {};
  for (int i = 0; i < 4; ++i) {
    VALIDATION_requirement_s& r = reqs[i];
    const bool numbers = source == REQ_SOURCE_DATA || source == REQ_SOURCE_PDM;
    r.source_type = numbers ? REQ_SOURCE_DATA : source;
    if (source == REQ_SOURCE_PDM)
      property[i] = i < static_cast<int>(ids.size()) ? ids[i] : "";
    else
      property[i] = i < static_cast<int>(properties.size()) ? properties[i] : kPostureCheckers[i];
    r.name = property[i].empty() ? kPostureCheckers[i] : property[i].c_str();
    r.project_name = project.c_str();
    r.property_name = property[i].c_str();
    r.value_type = REQ_VALUE_RANGE;
    r.login = true;
    if (numbers && 2 * i + 1 < static_cast<int>(data.size())) {
      r.min = data[2 * i].number;
      r.max = data[2 * i + 1].number;
    }
    minText[i] = host::kit::fmt(r.min);
    maxText[i] = host::kit::fmt(r.max);
    r.min_text = minText[i].c_str();
    r.max_text = maxText[i].c_str();
  }
  tag_t object = NULL_TAG, handles[4] = {};
  const std::string path = "root:" + inst.name + ":";
  if (int rc = host::createValidation(part, path.c_str(), name.c_str(), "Manikin_Driving_Posture", "%kz_zr_2dmanikin",
                                      &object))
    ERROR_raise(rc);
  if (int rc = host::setValidationRequirements(object, 4, reqs, handles)) ERROR_raise(rc);
  std::string expressions[4];
  const char* expressionNames[4];
  for (int i = 0; i < 4; ++i) {
    expressions[i] = textOrEmpty(inst, kPostureOutputs[i]);
    expressionNames[i] = expressions[i].c_str();
  }
  if (int rc = host::evalValidation(object, 4, handles, expressionNames, kPostureCheckers)) ERROR_raise(rc);
}

void build2dManikin(host::Part& part, host::RuleInstance& inst) {
  double len[8];
  segmentLengths(part, inst, len);
  const double leg = len[0], thigh = len[1], forearm = len[2], arm = len[3], torso = len[4], shoulderHip = len[5],
               handLessGrip = len[6];
  const bool driver = host::kit::whole(part, inst, {"Occ_Location"}, 1) != 2;
  const double y = posture(part, inst, "W20_exp", -370.0);
  const P2 hip{posture(part, inst, "L31_exp", 3000.0), posture(part, inst, "H70_exp", 600.0)};
  const P2 heel{posture(part, inst, "AHP_X_exp", 2150.0), posture(part, inst, "AHP_Z_exp", 330.0)};
  const double back = posture(part, inst, "L40_exp", 25.0);
  const double pedal = posture(part, inst, "Theta_AHP_exp", 55.0);

  // Vehicle x grows rearward. The torso runs up the back line, tilted
  // rearward from the vertical by the back angle; the shoe runs forward and
  // up from the heel at the pedal angle.
  const P2 shoulder = along(hip, shoulderHip, 90.0 - back);
  const P2 head = along(hip, torso, 90.0 - back);
  const P2 knee = middleJoint(hip, heel, thigh, leg, true);
  const P2 toe = along(heel, 200.0 * (part.units == 1 ? 1.0 / kMillimetresPerInch : 1.0), 180.0 - pedal);
  P2 grip{0.0, 0.0};
  if (driver) {
    grip = {heel.x + posture(part, inst, "L11_exp", 400.0), heel.z + posture(part, inst, "H17_exp", 620.0)};
  } else {
    // A passenger's hands rest forward on the thighs.
    grip = along(along(shoulder, arm, -100.0), forearm + handLessGrip, 190.0);
  }
  const P2 elbow = middleJoint(shoulder, grip, arm, forearm + handLessGrip, false);

  const double angles[7] = {back,
                            jointAngle(shoulder, hip, elbow),
                            jointAngle(elbow, shoulder, grip),
                            jointAngle(hip, shoulder, knee),
                            jointAngle(knee, hip, heel),
                            jointAngle(heel, knee, toe),
                            180.0};
  for (int i = 0; i < 7; ++i) host::kit::outputExpression(part, inst, kAngleOutputs[i], angles[i], "angle");

  std::string lengths = "{";
  for (int i = 0; i < 8; ++i) lengths += (i ? ", " : "") + host::kit::fmt(len[i]);
  host::setRuleOutput(inst, "Segment_Lengths", lengths + "}");
  const double sgrp3[3] = {hip.x, y, hip.z}, ahp3[3] = {heel.x, y, heel.z};
  host::setRuleOutput(inst, "SgRP", host::kit::pointLiteral(sgrp3));
  host::setRuleOutput(inst, "AHP", host::kit::pointLiteral(ahp3));
  host::setRuleOutput(inst, "Seat_Height", host::kit::fmt(hip.z - heel.z));
  if (driver) {
    const double swc3[3] = {grip.x, y, grip.z};
    host::setRuleOutput(inst, "SWC", host::kit::pointLiteral(swc3));
  }
  // Older releases asked for the posture check as add_checker?.
  const bool checkWanted = driver && (host::kit::flag(inst, "add_validation_checker?") ||
                                      host::kit::flag(inst, "add_checker?"));
  const double triangle[4] = {jointAngle(hip, heel, grip), jointAngle(grip, hip, heel), jointAngle(heel, hip, grip),
                              distance(heel, grip)};
  drivingPostureValidation(part, inst, checkWanted, triangle);

  // The outline: a point per joint, a line per segment.
  struct Joint {
    const char* name;
    P2 at;
  };
  const Joint joints[] = {{"head", head},   {"shoulder", shoulder}, {"elbow", elbow}, {"hand", grip},
                          {"hip", hip},     {"knee", knee},         {"heel", heel},   {"toe", toe}};
  std::vector<tag_t> made;
  for (const Joint& j : joints) {
    const double p[3] = {j.at.x, y, j.at.z};
    made.push_back(host::kit::makeEntity(part, inst, host::kTypePoint, j.name, p, true));
  }
  const int segments[][2] = {{0, 4}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}};
  for (const auto& s : segments) {
    const Joint &a = joints[s[0]], &b = joints[s[1]];
    const double p[3] = {a.at.x, y, a.at.z};
    made.push_back(host::kit::makeEntity(part, inst, host::kTypeLine, std::string(a.name) + "_" + b.name, p, true,
                                         {b.at.x, y, b.at.z}));
  }
  host::setRuleOutput(inst, "Output_Geometry", host::kit::tagList(made));
}

const char* const kAngleMeaning =
    "a joint angle of the seated manikin in degrees, as the name of a part expression: ";

}  // namespace

HOST_RULE_CLASS(Manikin2d,
                {"%kz_zr_2dmanikin",
                 "a 2D manikin of a standard or user-defined size in a seated posture",
                 {
                     {"Segment_Lengths",
                      "the eight segment lengths drawn (leg, thigh, forearm, arm, torso, shoulder to hip, hand minus "
                      "hand grip, hand), part units: usr_def_para for standard 2, else the SAE J833 or J826 size of "
                      "Percentage_acc",
                      "{470.0, 465.0, 290.0, 375.0, 560.0, 545.0, 112.0, 208.0}"},
                     {"SgRP", "the SgRP (L31, W20, H70), vehicle coordinates",
                      "point(3000.0, -370.0, 600.0)"},
                     {"AHP", "the accelerator heel point (AHP x, W20, AHP z), vehicle coordinates",
                      "point(2150.0, -370.0, 330.0)"},
                     {"SWC",
                      "a driver's steering wheel centre (AHP x + L11, W20, AHP z + H17), vehicle coordinates; a "
                      "passenger's instance has none",
                      nullptr, Output::kRebuilt},
                     {"Seat_Height", "the seat height H30 = H70 - AHP z, part units", "270.0"},
                     {"Back_Angle_exp", std::string(kAngleMeaning) + "the back angle A40"},
                     {"Shoulder_Angle_exp", std::string(kAngleMeaning) + "torso to upper arm"},
                     {"Elbow_Angle_exp", std::string(kAngleMeaning) + "upper arm to forearm"},
                     {"Hip_Angle_exp", std::string(kAngleMeaning) + "torso to thigh (A42)"},
                     {"Knee_Angle_exp", std::string(kAngleMeaning) + "thigh to leg (A44)"},
                     {"Ankle_Angle_exp", std::string(kAngleMeaning) + "leg to the shoe line (A46)"},
                     {"Hand_Angle_exp", std::string(kAngleMeaning) + "forearm to hand, 180 (a straight wrist)"},
                     {"Hip_Point_Angle_exp",
                      "driving posture check: the angle at the SgRP between heel point and steering wheel centre, "
                      "degrees, as the name of a part expression; a driver's instance with add_validation_checker? "
                      "only, whose validation object <instance>_Driver_Posture checks it"},
                     {"SWC_Point_Angle_exp",
                      "driving posture check: the angle at the steering wheel centre between SgRP and heel point, "
                      "degrees, as the name of a part expression (as Hip_Point_Angle_exp)"},
                     {"Heel_Point_Angle_exp",
                      "driving posture check: the angle at the heel point between SgRP and steering wheel centre, "
                      "degrees, as the name of a part expression (as Hip_Point_Angle_exp)"},
                     {"Heel_SWC_Distance_exp",
                      "driving posture check: the heel point to steering wheel centre distance, part units, as the "
                      "name of a part expression (as Hip_Point_Angle_exp)"},
                     {"Output_Geometry",
                      "the outline: points <instance>_head, _shoulder, _elbow, _hand, _hip, _knee, _heel, _toe and "
                      "the lines between them (<instance>_head_hip, ...)",
                      nullptr, Output::kMade},
                 },
                 {"Algorithm_version", "occ_udf_version", "Occ_Location", "Standard", "Percentage_acc",
                  "Vehicle_class", "add_report?", "add_validation_checker?", "add_checker?", "checker_instance",
                  "DP_Required_Source_Type", "DP_Required_Data", "DP_Required_Project_Name",
                  "DP_Required_Property_Names", "DP_Required_PQ_Ids", "Joint_Required_Source_Type",
                  "Joint_Required_Data", "Joint_Required_Project_Name", "Joint_Required_Property_Names",
                  "Joint_Required_PQ_Ids", "L31_exp_v1", "W20_exp_v1", "H70_exp_v1", "AHP_X_exp_v1",
                  "AHP_Z_exp_v1", "L40_exp_v1", "Theta_AHP_exp_v1", "L11_exp_v1", "H17_exp_v1", "W9_exp_v1",
                  "H18_exp_v1", "L31_exp", "W20_exp", "H70_exp", "AHP_X_exp", "AHP_Z_exp", "L40_exp",
                  "Theta_AHP_exp", "L11_exp", "H17_exp", "W9_exp", "H18_exp", "usr_def_file", "Percentage_usr",
                  "usr_def_para"},
                 build2dManikin})
