// The H-point design record's defaults, its two rule writers, the reader,
// and the queries on an H-point instance. The writers decide per input
// whether the instance gets an expression ("*_exp_v1") or a plain number,
// so that only what the user may still edit stays associative.
#include "hpoint/zr_hpd_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_select.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "host/wizard.h"

namespace {

// Source name handed to the error report when ZR_HPD_create_hpd_rule catches a failure, together
// with the line of the step that was under way.
const char kSourceName[] = "zr_hpdwiz_util";
// Name of the undo mark set around writing the tool's instance, so one undo takes back the whole
// write and its update.
const char kMarkName[] = "Create HPD Rule";

// Copies into a fixed text field of HPD_TEXT_SIZE bytes, cutting longer texts and always ending
// with a terminator; a null source writes an empty text.
void setText(char* dst, const char* src) { std::snprintf(dst, HPD_TEXT_SIZE, "%s", src ? src : ""); }

// A text that is a finite number as it stands (and so a valid literal):
// "1e999", "inf" and "nan" read as numbers no literal holds.
bool isPlainNumber(const char* text) {
  // A null or empty text is never a plain number.
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtod reads the longest numeric prefix; trailing blanks and tabs are then skipped, so "12.5 "
  // passes but "12.5mm" stops at 'm' and fails.
  const double value = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // The whole text must be consumed and the value finite: "1e999" overflows to infinity and is
  // rejected, so it goes through the formatted number instead.
  return end && *end == '\0' && end != text && std::isfinite(value);
}

// An evaluated literal: the text's value, "%f". A text that does not
// evaluate shows the expression error dialog and counts as 0.0.
double evaluatedText(const char* text) {
  // Starts at 0.0 so that a failed evaluation answers 0.0.
  double value = 0.0;
  // The check takes a writable array of texts; a null text is checked as an empty one.
  char* texts[1] = {const_cast<char*>(text ? text : "")};
  int failing = -1;
  // Any non-zero code discards whatever the check wrote into `value`, so a failure always reads as
  // 0.0.
  if (ZR_UTIL_check_expression_strings(1, &value, texts, &failing, true) != 0) value = 0.0;
  return value;
}

// "{reference}": a single object as the rule classes read it.
std::string objectList(tag_t object) { return "{" + tessun::ruleReference(object) + "}"; }

// A geometry list and its collector. Objects outside the work part are
// extracted into it first (in front of `record`'s feature when given). The
// tool's own instance keeps its collector only when nothing was extracted;
// the occupant's only when something was.
std::pair<std::string, std::string> geometryValues(int count, const tag_t* tags, tag_t collector,
                                                   Corvane::FEATURE_RECORD* record, bool toolWriter) {
  // A null array or a count of zero or less gives an empty list, and then the result is {"{}",
  // collector or "{}"}.
  std::vector<tag_t> list(tags, tags + (count > 0 && tags ? count : 0));
  int extracted = 0;
  std::vector<tag_t> outside;
  std::vector<std::size_t> where;
  // Null tags stay in place here and are skipped when the text is built; each object outside the
  // work part is collected together with its position in the list.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] != NULL_TAG && !ZRINT_objs_is_in_work_part(1, &list[i], true)) {
      outside.push_back(list[i]);
      where.push_back(i);
    }
  if (!outside.empty()) {
    // The extraction call gets the outside objects as a writable array; a non-zero code is raised,
    // so nothing is returned for a half-extracted list.
    if (int rc = ZR_create_extractions(static_cast<int>(outside.size()), outside.data(), record, &extracted))
      ERROR_raise(rc);
    // Whatever the extraction left in the array is copied back to the positions the objects came
    // from, so the list keeps its order.
    for (std::size_t k = 0; k < outside.size(); ++k) list[where[k]] = outside[k];
  }
  // Every remaining entry is converted to its work-part occurrence before references are taken.
  if (!list.empty()) ZRINT_convert_selected_objs_to_work_part(static_cast<int>(list.size()), list.data());
  // Builds "{a,b}" from the non-null tags; for tags {a, NULL_TAG, b} the text is "{ra,rb}" and no
  // empty slot or stray comma is written.
  std::string value = "{";
  bool first = true;
  for (tag_t t : list) {
    if (t == NULL_TAG) continue;
    value += (first ? "" : ",") + tessun::ruleReference(t);
    first = false;
  }
  // Example: one object extracted gives extracted = 1, so the tool writer drops its collector
  // ("{}") while the occupant writer keeps it; with nothing extracted it is the other way round. A
  // null collector is never written.
  const bool withCollector =
      toolWriter ? (extracted == 0 && collector != NULL_TAG) : (extracted > 0 && collector != NULL_TAG);
  // The collector is written as a one-object list, "{reference}", like any other single object.
  return {value + "}", withCollector ? objectList(collector) : "{}"};
}

// The occupant instance's parameters as they are collected: names and
// literals.
class Writer {
 public:
  // A null instance name is kept as an empty name.
  explicit Writer(const char* instance) : instance_(instance ? instance : "") {}

  // Parameters are kept in the order they are added; create() writes them all at once.
  void add(const std::string& name, const std::string& value) { list_.add(name, value); }
  // Numbers, integers and flags are written as the rule literals of the tessun helpers; flags use
  // the upper-case spelling.
  void number(const char* name, double value) { add(name, tessun::ruleNumber(value)); }
  void integ(const char* name, int value) { add(name, tessun::ruleInteger(value)); }
  void boolean(const char* name, bool value) { add(name, tessun::ruleFlag(value, tessun::Spelling::kUpper)); }

  // An expression input: the part expression made from the text; the
  // parameter's value is its name. Returns false when it cannot be made
  // (the expression error dialog has been shown).
  bool expression(const char* name, const char* text, int unitType) {
    std::string formula = text ? text : "";
    char* created = nullptr;
    // The formula is handed over as a writable buffer; a non-zero code leaves nothing added, so
    // the caller decides what the parameter gets instead.
    if (ZR_UTIL_create_expression(instance_.c_str(), name, &formula[0], unitType, &created) != 0) return false;
    // The parameter's value is the created expression's name; it is copied into the list before
    // the name is freed below.
    add(name, created);
    SM_free(created);
    return true;
  }

  // Writes the evaluated number, not an expression, so the occupant instance holds no link to the
  // text; a text that fails evaluation writes 0.0.
  void evaluated(const char* name, const char* text) { number(name, evaluatedText(text)); }

  // A geometry list and its collector.
  void geometry(const char* name, const char* collectorName, int count, const tag_t* tags, tag_t collector,
                Corvane::FEATURE_RECORD* record) {
    // `false` selects the occupant writer's collector rule: the collector is kept only when
    // something was extracted.
    const std::pair<std::string, std::string> values = geometryValues(count, tags, collector, record, false);
    add(name, values.first);
    add(collectorName, values.second);
  }

  // A single object written as a one-object list.
  void point(const char* name, tag_t object) { add(name, objectList(object)); }

  // Writes the instance under "root:" and returns the rule engine's result.
  int create(const char* ruleClass) {
    // The rule engine's code is returned, not raised; the caller decides whether it is fatal.
    return list_.createChildRule(CONTEXT_ask_work_part(), "root:", instance_, ruleClass);
  }

 private:
  std::string instance_;
  tessun::ParameterList list_;
};

// The feature record of the existing instance, which extractions for a
// driver are placed before; none when the instance does not exist yet.
Corvane::FEATURE_RECORD* existingFeatureRecord(const char* name) {
  // The instance path, e.g. "root:HPD1:" for the name "HPD1".
  std::string path = std::string("root:") + name + ":";
  // No instance yet means no record, and extractions are then made without a place in front of a
  // feature.
  if (!ZR_RL_ask_rule_exist(path.c_str())) return nullptr;
  tag_t feature = NULL_TAG;
  char* featureName = nullptr;
  // A failed lookup also gives no record rather than raising; the feature name is not needed and
  // is freed.
  if (ZR_ask_feature_tag_and_name(path.c_str(), &feature, &featureName) != 0) return nullptr;
  SM_free(featureName);
  // A null feature gives no record as well.
  return feature != NULL_TAG ? FREC_create_record(feature) : nullptr;
}

// The floor geometry parameters of a shoe by its floor type: faces or
// curves with their collector, or the heel point.
void floorGeometry(Writer& w, const std::string& prefix, const HPD_apf_shoe_values_s& shoe,
                   Corvane::FEATURE_RECORD* record) {
  // Names like "rt_floor_geometry" and "rt_floor_geometry_collector" for the prefix "rt_".
  std::string name = prefix + "floor_geometry", collector = name + "_collector";
  // Faces or curves write the list and its collector; a point floor writes its heel object only
  // when there is one. Any other floor type, dimensions included, writes neither parameter.
  if (shoe.floor_type == HPD_FLOOR_FACE_CURVE)
    w.geometry(name.c_str(), collector.c_str(), shoe.n_floor_geometry, shoe.floor_geometry,
               shoe.floor_geometry_collector, record);
  else if (shoe.floor_type == HPD_FLOOR_POINT && shoe.heel_point_object != NULL_TAG)
    w.point(name.c_str(), shoe.heel_point_object);
}

// The BOF list and its collector are written whatever use_bof says; the floor geometry then
// follows its floor type.
void bofAndFloorGeometry(Writer& w, const std::string& prefix, const HPD_apf_shoe_values_s& shoe,
                         Corvane::FEATURE_RECORD* record) {
  // With prefix "lt_" the names are "lt_BOF_geometry" and "lt_BOF_geometry_collector".
  std::string bof = prefix + "BOF_geometry", collector = bof + "_collector";
  w.geometry(bof.c_str(), collector.c_str(), shoe.n_bof_geometry, shoe.bof_geometry, shoe.bof_geometry_collector,
             record);
  floorGeometry(w, prefix, shoe, record);
}

// What the tool's instance is written from: the record, and the few
// decisions that say which inputs stay associative (written as expressions)
// and which are fixed numbers, per seat, method and floor type.
struct HpdToolInstance {
  // The record being written or read into; the rows read through it.
  const HPD_apf_values_s* v = nullptr;
  const char* name = nullptr;
  bool driver = false;
  bool passenger = false;
  // Set for leg length type HPD_LEG_OTHER: only then are the leg lengths written as expressions.
  bool legOther = false;
  // The driver's inputs.
  bool driverShoeExpression = false;
  bool driverPvNumber = false;
  bool driverAnkleExpression = false;
  bool driverHeelExpression[3] = {false, false, false};
  bool driverHeelX = false, driverHeelY = false, driverHeelZ = false;
  bool lateralExpression = false;
  bool adjustExpression = false;
  bool driverFloorFaces = false, driverFloorPoint = false;
  // The passenger's right and second right shoe.
  bool passengerShoeExpression = false;
  bool passengerHeelX = false, passengerHeelY = false, passengerHeelZ = false;
  bool passengerFloorFaces = false, passengerFloorPoint = false;
  bool secondShoeExpression = false;
  // Both the second shoe's x and y heel expressions hang on this one flag.
  bool secondPlanar = false;
  bool secondZExpression = false;
  bool secondFloorFaces = false, secondFloorPoint = false;
  // The left shoe.
  bool leftShoeExpression = false;
  bool leftHeelXY = false, leftHeelZ = false;
  bool leftFloorFaces = false, leftFloorPoint = false;
  // The SgRP and seat height.
  bool moveAlong = false;
  // Set means the SgRP is written as numbers; clear means as expressions.
  bool sgrpNumbers = false;
  bool seatExpression = false;
  // Set when the record has an SgRP point object.
  bool hasSgrpPoint = false;
  // The existing instance's feature record, asked once where the driver's
  // geometry is written.
  mutable bool recordAsked = false;
  mutable Corvane::FEATURE_RECORD* record = nullptr;
};

HpdToolInstance decideHpdInstance(const HPD_apf_values_s* v, const char* name) {
  // Every flag starts false, and only the branch for the seat sets its own flags.
  HpdToolInstance h;
  h.v = v;
  h.name = name;
  h.driver = v->seating_position == 0;
  h.passenger = !h.driver;
  // Example: leg length type HPD_LEG_OTHER gives legOther, so the leg lengths go out as
  // expressions and their number rows are skipped.
  h.legOther = v->leg_length_type == HPD_LEG_OTHER;
  // A faces-or-curves floor writes its list; a point floor counts only when a heel object is set.
  const auto floorFaces = [](const HPD_apf_shoe_values_s& s) { return s.floor_type == HPD_FLOOR_FACE_CURVE; };
  const auto floorPoint = [](const HPD_apf_shoe_values_s& s) {
    return s.floor_type == HPD_FLOOR_POINT && s.heel_point_object != NULL_TAG;
  };
  const HPD_apf_shoe_values_s& rs = v->right_shoe;
  // Method, lock and floor type are all taken from the right shoe and the record's settings.
  const int method = v->occ_position_method, lock = v->lock_type, floor = rs.floor_type;
  const bool bof = rs.use_bof != 0;
  if (h.driver) {
    // Example: method 0 without BOF, or method 1 with lock A47_H30 or A46_A47, keeps the shoe
    // angle an expression; method 1 with lock A46_H30 writes it as a number.
    h.driverShoeExpression =
        (method == 0 && !bof) || (method == 1 && (lock == HPD_LOCK_A47_H30 || lock == HPD_LOCK_A46_A47));
    // An associated plan-view angle is written as a plain number and its expression row is
    // skipped.
    h.driverPvNumber = v->associated_pv_angle != 0;
    // The ankle angle stays an expression only under method 1 with a lock that includes A46.
    h.driverAnkleExpression = method == 1 && (lock == HPD_LOCK_A46_H30 || lock == HPD_LOCK_A46_A47);
    // Only method 0 makes heel coordinates associative. Example: a faces floor without BOF gives x
    // and y expressions and a z number; a dimensions floor gives all three as expressions.
    if (method == 0) {
      h.driverHeelZ = floor == HPD_FLOOR_DIMENSIONS;
      h.driverHeelX = h.driverHeelY = !bof && (floor == HPD_FLOOR_DIMENSIONS || floor == HPD_FLOOR_FACE_CURVE);
    }
    // The lateral offset is an expression only under method 0 with interference clearing on.
    h.lateralExpression = method == 0 && v->clear_interference;
    h.adjustExpression = v->use_adjust_variable != 0;
    h.driverFloorFaces = floorFaces(rs);
    h.driverFloorPoint = floorPoint(rs);
  } else {
    // The passenger's shoe angle and planar heel coordinates lose their expressions as soon as BOF
    // is used; the height follows the dimensions floor alone.
    h.passengerShoeExpression = !bof;
    h.passengerHeelZ = floor == HPD_FLOOR_DIMENSIONS;
    h.passengerHeelX = h.passengerHeelY = !bof && (floor == HPD_FLOOR_DIMENSIONS || floor == HPD_FLOOR_FACE_CURVE);
    h.passengerFloorFaces = floorFaces(rs);
    h.passengerFloorPoint = floorPoint(rs);
    // The second right shoe gets expressions only when the second leg is added; its floor geometry
    // flags follow the floor type alone.
    const HPD_apf_shoe_values_s& s2 = v->second_right_shoe;
    const bool added = v->add_second_right_leg;
    h.secondShoeExpression = added && !s2.use_bof;
    h.secondPlanar = added && !s2.use_bof &&
                     (s2.floor_type == HPD_FLOOR_FACE_CURVE || s2.floor_type == HPD_FLOOR_DIMENSIONS);
    h.secondZExpression = added && s2.floor_type == HPD_FLOOR_DIMENSIONS;
    h.secondFloorFaces = floorFaces(s2);
    h.secondFloorPoint = floorPoint(s2);
  }
  const HPD_apf_shoe_values_s& ls = v->left_shoe;
  const bool positioned = v->position_left_shoe;
  const bool copying = v->copy_right_shoe_orientation != 0;
  // Copying the right shoe's orientation or leaving the left shoe unpositioned writes every left
  // input as a number.
  h.leftShoeExpression = positioned && !copying && !ls.use_bof;
  h.leftHeelXY =
      h.leftShoeExpression && (ls.floor_type == HPD_FLOOR_FACE_CURVE || ls.floor_type == HPD_FLOOR_DIMENSIONS);
  h.leftHeelZ = positioned && !copying && ls.floor_type == HPD_FLOOR_DIMENSIONS;
  h.leftFloorFaces = floorFaces(ls);
  h.leftFloorPoint = floorPoint(ls);
  // Moving along the SgRP curve applies to a driver only; for a passenger the record's flag is
  // ignored.
  h.moveAlong = h.driver && v->move_along != 0;
  // Example: a passenger with sgrp_type 1 writes SgRP expressions; any sgrp_type other than 1, or
  // a method-0 driver moving along the curve, writes numbers.
  h.sgrpNumbers = (h.driver && method == 0 && h.moveAlong) || v->sgrp_type != 1;
  // The seat height stays an expression for a method-1 driver without lock A46_A47, or for a
  // method-0 driver moving along the curve; a passenger always writes the number.
  h.seatExpression = h.driver && ((method == 1 && lock != HPD_LOCK_A46_A47) || (method == 0 && h.moveAlong));
  h.hasSgrpPoint = v->sgrp_point != NULL_TAG;
  return h;
}

// The lookup runs at most once per instance, on the first driver geometry row, and both driver
// geometry rows then share the same record. For a passenger it is never asked.
Corvane::FEATURE_RECORD* driverRecord(const HpdToolInstance& h) {
  if (!h.recordAsked) {
    h.record = existingFeatureRecord(h.name);
    h.recordAsked = true;
  }
  return h.record;
}

// `true` selects the tool writer's collector rule: the collector is kept only when nothing was
// extracted.
std::pair<std::string, std::string> toolGeometry(int count, const tag_t* tags, tag_t collector,
                                                 Corvane::FEATURE_RECORD* record) {
  return geometryValues(count, tags, collector, record, true);
}

// The record a row's value is held in. A reader's instance points at the
// record it reads into; the writer only reads through it.
HPD_apf_values_s& heldRecord(HpdToolInstance& h) { return *const_cast<HPD_apf_values_s*>(h.v); }

const std::vector<tessun::ParamRow<HpdToolInstance>>& hpdToolRows() {
  using H = HpdToolInstance;
  using L = tessun::Literal;
  using V = tessun::RuleValue;
  using Row = tessun::ParamRow<H>;
  // Built once on first use and shared by the writer and the reader. Each input has an expression
  // row and a number row that hang on the same flag, one as its condition and one through
  // unless(), so the input is written in only one form. Rows that repeat a name, such as
  // "rt_use_BOF?" or "pv_angle", hang on driver, passenger or disjoint flags.
  static const std::vector<Row> rows = {
      Row::held("Algorithm_version", L::kInteger, [](H& h) -> int& { return heldRecord(h).algorithm_version; }),
      Row::held("seating_position", L::kInteger, [](H& h) -> int& { return heldRecord(h).seating_position; }),
      Row::held("vehicle_class", L::kInteger, [](H& h) -> int& { return heldRecord(h).vehicle_class; }),
      Row::held("male_female_ratio", L::kInteger, [](H& h) -> int& { return heldRecord(h).male_female_ratio; }),
      Row::held("UI_leg_length_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).leg_length_type; }),
      Row::expression("upper_leg_length_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_UPPER_LEG]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_UPPER_LEG, &H::legOther),
      Row::expression("lower_leg_length_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_LOWER_LEG]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_LOWER_LEG, &H::legOther),
      Row{"upper_leg_length", L::kNumber, [](const H& h) { return V(h.v->upper_leg_length); }}.unless(&H::legOther),
      Row{"lower_leg_length", L::kNumber, [](const H& h) { return V(h.v->lower_leg_length); }}.unless(&H::legOther),
      Row::expression("back_angle_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_BACK_ANGLE]); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_BACK_ANGLE),
      Row::expression("lumbar_support_exp_v1",
                      [](const H& h) { return V(h.v->value_str[HPD_TEXT_LUMBAR_SUPPORT]); }, EXP_UNIT_LENGTH,
                      ZR_HPD_ERR_LUMBAR_SUPPORT),
      Row::expression("cushion_angle_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_CUSHION_ANGLE]); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_CUSHION_ANGLE),
      {"target_pv_angle", L::kNumber, [](const H& h) { return V(h.v->pv_angle); }},
      {"pv_angle", L::kNumber, [](const H& h) { return V(h.v->pv_angle); }, &H::passenger},

      // The driver's accelerator shoe.
      Row::held("occ_position_method", L::kInteger, [](H& h) -> int& { return heldRecord(h).occ_position_method; },
                &H::driver),
      Row::held("rt_use_BOF?", L::kFlagUpper, [](H& h) -> int& { return heldRecord(h).right_shoe.use_bof; },
                &H::driver),
      Row::held("rt_shoe_floor_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).right_shoe.floor_type; },
                &H::driver),
      Row::held("rt_clear_interference?", L::kFlagUpper, [](H& h) -> int& { return heldRecord(h).clear_interference; },
                &H::driver),
      Row::held("rt_lock_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).lock_type; }, &H::driver),
      Row::held("AssociatedPVAngle?", L::kFlagUpper, [](H& h) -> int& { return heldRecord(h).associated_pv_angle; },
                &H::driver),
      Row::expression("rt_shoe_angle_exp_v1", [](const H& h) { return V(h.v->right_shoe.shoe_angle_str); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_SHOE_ANGLE, &H::driverShoeExpression),
      Row{"rt_shoe_angle", L::kNumber, [](const H& h) { return V(h.v->right_shoe.shoe_angle); }, &H::driver}.unless(
          &H::driverShoeExpression),
      {"pv_angle", L::kNumber, [](const H& h) { return V(h.v->pv_angle); }, &H::driverPvNumber},
      Row::expression("pv_angle_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_PV_ANGLE]); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_PV_ANGLE, &H::driver)
          .unless(&H::driverPvNumber),
      Row::expression("rt_ankle_angle_exp_v1", [](const H& h) { return V(h.v->right_shoe.ankle_angle_str); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_ANKLE_ANGLE, &H::driverAnkleExpression),
      Row{"rt_ankle_angle", L::kNumber, [](const H& h) { return V(h.v->right_shoe.ankle_angle); }, &H::driver}
          .unless(&H::driverAnkleExpression),
      Row::expression("rt_ahp_x_exp_v1", [](const H& h) { return V(h.v->right_shoe.heel_point_str[0]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_AHP_X, &H::driverHeelX),
      Row{"rt_ahp_x", L::kNumber, [](const H& h) { return V(h.v->right_shoe.heel_point[0]); }, &H::driver}.unless(
          &H::driverHeelX),
      Row::expression("rt_ahp_y_exp_v1", [](const H& h) { return V(h.v->right_shoe.heel_point_str[1]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_AHP_Y, &H::driverHeelY),
      Row{"rt_ahp_y", L::kNumber, [](const H& h) { return V(h.v->right_shoe.heel_point[1]); }, &H::driver}.unless(
          &H::driverHeelY),
      Row::expression("rt_ahp_z_exp_v1", [](const H& h) { return V(h.v->right_shoe.heel_point_str[2]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_AHP_Z, &H::driverHeelZ),
      Row{"rt_ahp_z", L::kNumber, [](const H& h) { return V(h.v->right_shoe.heel_point[2]); }, &H::driver}.unless(
          &H::driverHeelZ),
      Row::expression("rt_lateral_offset_exp_v1", [](const H& h) { return V(h.v->right_shoe.lateral_offset_str); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_LATERAL_OFFSET, &H::lateralExpression),
      Row{"rt_lateral_offset", L::kNumber,
          [](const H& h) { return V(evaluatedText(h.v->right_shoe.lateral_offset_str)); }, &H::driver}
          .unless(&H::lateralExpression),
      // The driver's geometry of other parts is extracted in front of the
      // existing instance's feature.
      Row::pair("rt_BOF_geometry", "rt_BOF_geometry_collector",
                [](const H& h) {
                  // The driver's geometry goes in front of the existing instance's feature when
                  // there is one.
                  const HPD_apf_shoe_values_s& s = h.v->right_shoe;
                  return toolGeometry(s.n_bof_geometry, s.bof_geometry, s.bof_geometry_collector, driverRecord(h));
                },
                &H::driver),
      Row::pair("rt_floor_geometry", "rt_floor_geometry_collector",
                [](const H& h) {
                  // Same record as the BOF row, taken from driverRecord's single lookup.
                  const HPD_apf_shoe_values_s& s = h.v->right_shoe;
                  return toolGeometry(s.n_floor_geometry, s.floor_geometry, s.floor_geometry_collector,
                                      driverRecord(h));
                },
                &H::driverFloorFaces),
      {"rt_floor_geometry", L::kText, [](const H& h) { return V(objectList(h.v->right_shoe.heel_point_object)); },
       &H::driverFloorPoint},
      Row::held("use_variable_toggle", L::kInteger, [](H& h) -> int& { return heldRecord(h).use_adjust_variable; },
                &H::driver),
      Row::held("variable_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).variable_type; }, &H::driver),
      Row::expression("adjust_variable_exp", [](const H& h) { return V(h.v->adjust_variable_str); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_ADJUST_VARIABLE, &H::adjustExpression),
      // A text that is a plain number is written as it stands.
      Row{"adjust_variable", L::kText,
          [](const H& h) {
            // A text that reads as a finite number is written exactly as typed; any other text is
            // written as the record's number.
            return V(isPlainNumber(h.v->adjust_variable_str) ? std::string(h.v->adjust_variable_str)
                                                             : tessun::ruleNumber(h.v->adjust_variable));
          },
          &H::driver}
          .unless(&H::adjustExpression),

      // The passenger's right shoe.
      Row::held("rt_use_BOF?", L::kFlagUpper, [](H& h) -> int& { return heldRecord(h).right_shoe.use_bof; },
                &H::passenger),
      Row::held("rt_shoe_floor_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).right_shoe.floor_type; },
                &H::passenger),
      {"rt_ankle_angle", L::kNumber, [](const H& h) { return V(h.v->right_shoe.ankle_angle); }, &H::passenger},
      Row{"rt_shoe_angle", L::kNumber, [](const H& h) { return V(h.v->right_shoe.shoe_angle); }, &H::passenger}
          .unless(&H::passengerShoeExpression),
      Row::expression("rt_shoe_angle_exp_v1", [](const H& h) { return V(h.v->right_shoe.shoe_angle_str); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_PASS_SHOE_ANGLE, &H::passengerShoeExpression),
      Row::expression("rt_ahp_x_exp_v1", [](const H& h) { return V(h.v->right_shoe.heel_point_str[0]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_PASS_AHP_X, &H::passengerHeelX),
      Row{"rt_ahp_x", L::kNumber, [](const H& h) { return V(h.v->right_shoe.heel_point[0]); }, &H::passenger}
          .unless(&H::passengerHeelX),
      Row::expression("rt_ahp_y_exp_v1", [](const H& h) { return V(h.v->right_shoe.heel_point_str[1]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_PASS_AHP_Y, &H::passengerHeelY),
      Row{"rt_ahp_y", L::kNumber, [](const H& h) { return V(h.v->right_shoe.heel_point[1]); }, &H::passenger}
          .unless(&H::passengerHeelY),
      Row::expression("rt_ahp_z_exp_v1", [](const H& h) { return V(h.v->right_shoe.heel_point_str[2]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_PASS_AHP_Z, &H::passengerHeelZ),
      Row{"rt_ahp_z", L::kNumber, [](const H& h) { return V(h.v->right_shoe.heel_point[2]); }, &H::passenger}
          .unless(&H::passengerHeelZ),
      Row::pair("rt_BOF_geometry", "rt_BOF_geometry_collector",
                [](const H& h) {
                  // A passenger's extractions get no feature to be placed in front of.
                  const HPD_apf_shoe_values_s& s = h.v->right_shoe;
                  return toolGeometry(s.n_bof_geometry, s.bof_geometry, s.bof_geometry_collector, nullptr);
                },
                &H::passenger),
      Row::pair("rt_floor_geometry", "rt_floor_geometry_collector",
                [](const H& h) {
                  const HPD_apf_shoe_values_s& s = h.v->right_shoe;
                  return toolGeometry(s.n_floor_geometry, s.floor_geometry, s.floor_geometry_collector, nullptr);
                },
                &H::passengerFloorFaces),
      {"rt_floor_geometry", L::kText, [](const H& h) { return V(objectList(h.v->right_shoe.heel_point_object)); },
       &H::passengerFloorPoint},

      // The passenger's second right shoe.
      Row::held("rt_2nd_use_BOF?", L::kFlagUpper, [](H& h) -> int& { return heldRecord(h).second_right_shoe.use_bof; },
                &H::passenger),
      Row::held("rt_2nd_shoe_floor_type", L::kInteger,
                [](H& h) -> int& { return heldRecord(h).second_right_shoe.floor_type; },
                &H::passenger),
      Row::held("add_2nd_right_leg?", L::kFlagUpper, [](H& h) -> bool& { return heldRecord(h).add_second_right_leg; },
                &H::passenger),
      Row::expression("rt_2nd_shoe_angle_exp_v1", [](const H& h) { return V(h.v->second_right_shoe.shoe_angle_str); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_2ND_SHOE_ANGLE, &H::secondShoeExpression),
      Row{"rt_2nd_shoe_angle", L::kNumber,
          [](const H& h) { return V(evaluatedText(h.v->second_right_shoe.shoe_angle_str)); }, &H::passenger}
          .unless(&H::secondShoeExpression),
      Row::expression("rt_2nd_ahp_x_exp_v1", [](const H& h) { return V(h.v->second_right_shoe.heel_point_str[0]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_2ND_AHP_X, &H::secondPlanar),
      Row::expression("rt_2nd_ahp_y_exp_v1", [](const H& h) { return V(h.v->second_right_shoe.heel_point_str[1]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_2ND_AHP_Y, &H::secondPlanar),
      Row{"rt_2nd_ahp_x", L::kNumber,
          [](const H& h) { return V(evaluatedText(h.v->second_right_shoe.heel_point_str[0])); }, &H::passenger}
          .unless(&H::secondPlanar),
      Row{"rt_2nd_ahp_y", L::kNumber,
          [](const H& h) { return V(evaluatedText(h.v->second_right_shoe.heel_point_str[1])); }, &H::passenger}
          .unless(&H::secondPlanar),
      Row::expression("rt_2nd_ahp_z_exp_v1", [](const H& h) { return V(h.v->second_right_shoe.heel_point_str[2]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_2ND_AHP_Z, &H::secondZExpression),
      Row{"rt_2nd_ahp_z", L::kNumber,
          [](const H& h) { return V(evaluatedText(h.v->second_right_shoe.heel_point_str[2])); }, &H::passenger}
          .unless(&H::secondZExpression),
      Row::pair("rt_2nd_BOF_geometry", "rt_2nd_BOF_geometry_collector",
                [](const H& h) {
                  // The second shoe's lists are written for every passenger, whether or not the
                  // second leg is added.
                  const HPD_apf_shoe_values_s& s = h.v->second_right_shoe;
                  return toolGeometry(s.n_bof_geometry, s.bof_geometry, s.bof_geometry_collector, nullptr);
                },
                &H::passenger),
      Row::pair("rt_2nd_floor_geometry", "rt_2nd_floor_geometry_collector",
                [](const H& h) {
                  const HPD_apf_shoe_values_s& s = h.v->second_right_shoe;
                  return toolGeometry(s.n_floor_geometry, s.floor_geometry, s.floor_geometry_collector, nullptr);
                },
                &H::secondFloorFaces),
      {"rt_2nd_floor_geometry", L::kText,
       [](const H& h) { return V(objectList(h.v->second_right_shoe.heel_point_object)); }, &H::secondFloorPoint},

      // The left shoe.
      Row::held("is_copy_right_shoe_orientation", L::kInteger,
                [](H& h) -> int& { return heldRecord(h).copy_right_shoe_orientation; }),
      Row::held("lt_use_BOF?", L::kFlagUpper, [](H& h) -> int& { return heldRecord(h).left_shoe.use_bof; }),
      Row::held("lt_shoe_floor_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).left_shoe.floor_type; }),
      Row::held("position_left_shoe?", L::kFlagUpper, [](H& h) -> bool& { return heldRecord(h).position_left_shoe; }),
      Row::expression("lt_shoe_angle_exp_v1", [](const H& h) { return V(h.v->left_shoe.shoe_angle_str); },
                      EXP_UNIT_ANGLE, ZR_HPD_ERR_LT_SHOE_ANGLE, &H::leftShoeExpression),
      Row{"lt_shoe_angle", L::kNumber, [](const H& h) { return V(h.v->left_shoe.shoe_angle); }}.unless(
          &H::leftShoeExpression),
      Row::expression("lt_ahp_x_exp_v1", [](const H& h) { return V(h.v->left_shoe.heel_point_str[0]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_LT_AHP_X, &H::leftHeelXY),
      Row{"lt_ahp_x", L::kNumber, [](const H& h) { return V(h.v->left_shoe.heel_point[0]); }}.unless(&H::leftHeelXY),
      Row::expression("lt_ahp_y_exp_v1", [](const H& h) { return V(h.v->left_shoe.heel_point_str[1]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_LT_AHP_Y, &H::leftHeelXY),
      Row{"lt_ahp_y", L::kNumber, [](const H& h) { return V(h.v->left_shoe.heel_point[1]); }}.unless(&H::leftHeelXY),
      Row::expression("lt_ahp_z_exp_v1", [](const H& h) { return V(h.v->left_shoe.heel_point_str[2]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_LT_AHP_Z, &H::leftHeelZ),
      Row{"lt_ahp_z", L::kNumber, [](const H& h) { return V(h.v->left_shoe.heel_point[2]); }}.unless(&H::leftHeelZ),
      Row::pair("lt_BOF_geometry", "lt_BOF_geometry_collector",
                [](const H& h) {
                  // The left shoe's BOF pair has no condition and is written for either seat.
                  const HPD_apf_shoe_values_s& s = h.v->left_shoe;
                  return toolGeometry(s.n_bof_geometry, s.bof_geometry, s.bof_geometry_collector, nullptr);
                }),
      Row::pair("lt_floor_geometry", "lt_floor_geometry_collector",
                [](const H& h) {
                  // The left floor list is written only for a faces-or-curves floor, the point
                  // form only when a heel object is set.
                  const HPD_apf_shoe_values_s& s = h.v->left_shoe;
                  return toolGeometry(s.n_floor_geometry, s.floor_geometry, s.floor_geometry_collector, nullptr);
                },
                &H::leftFloorFaces),
      {"lt_floor_geometry", L::kText, [](const H& h) { return V(objectList(h.v->left_shoe.heel_point_object)); },
       &H::leftFloorPoint},

      // The SgRP and the seat height.
      {"UI_move_along_SgRP_curve?", L::kFlagUpper, [](const H& h) { return V(h.moveAlong); }},
      {"UI_SgRP_arclength", L::kNumber,
       [](const H& h) { return V(evaluatedText(h.v->value_str[HPD_TEXT_SGRP_ARCLENGTH])); }},
      {"UI_distance_off", L::kNumber,
       [](const H& h) { return V(evaluatedText(h.v->value_str[HPD_TEXT_DISTANCE_OFF])); }},
      {"input_sgrp_x", L::kNumber, [](const H& h) { return V(h.v->sgrp[0]); }, &H::sgrpNumbers},
      {"input_sgrp_y", L::kNumber, [](const H& h) { return V(h.v->sgrp[1]); }, &H::sgrpNumbers},
      {"input_sgrp_z", L::kNumber, [](const H& h) { return V(h.v->sgrp[2]); }, &H::sgrpNumbers},
      Row::expression("sgrp_x_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_SGRP_X]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_SGRP_X)
          .unless(&H::sgrpNumbers),
      Row::expression("sgrp_y_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_SGRP_Y]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_SGRP_Y)
          .unless(&H::sgrpNumbers),
      Row::expression("sgrp_z_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_SGRP_Z]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_SGRP_Z)
          .unless(&H::sgrpNumbers),
      Row::expression("seat_height_exp_v1", [](const H& h) { return V(h.v->value_str[HPD_TEXT_SEAT_HEIGHT]); },
                      EXP_UNIT_LENGTH, ZR_HPD_ERR_SEAT_HEIGHT, &H::seatExpression),
      Row{"Input_Seat_Height", L::kNumber, [](const H& h) { return V(h.v->seat_height); }}.unless(
          &H::seatExpression),
      {"sgrp_point_tag", L::kText, [](const H& h) { return V(objectList(h.v->sgrp_point)); }, &H::hasSgrpPoint},
      Row::held("select_sgrp_type", L::kInteger, [](H& h) -> int& { return heldRecord(h).sgrp_type; }),
      {"Invoke_UI?", L::kText, [](const H&) { return V("True"); }},
      {"inTree?", L::kText, [](const H&) { return V("FALSE"); }},
  };
  // The same vector is returned on every call.
  return rows;
}

// ---------------------------------------------------------------------------
// Reading an instance.

class Reader {
 public:
  // `rows`: the record being read, as the tool's instance is written from
  // it, for the parameters read back through the instance's rows.
  explicit Reader(const char* name, HpdToolInstance* rows = nullptr) : name_(name ? name : ""), rows_(rows) {}

  // Example: name "HPD1" and param "AHPs" give "Root:HPD1:AHPs:".
  std::string path(const char* param) const { return "Root:" + name_ + ":" + param + ":"; }

  // The rows of these names that the instance is written with for the seat
  // read so far, into the record; a parameter the instance lacks leaves
  // its value as it is.
  void rows(std::initializer_list<const char*> names) const {
    // The record pointer given at construction is handed to readRows along with the path builder
    // and the found test.
    tessun::readRows(
        hpdToolRows(), names, [this](const char* param) { return path(param); }, tessun::ruleParameterFound, rows_);
  }

  // A parameter the instance lacks (older releases lack some) reads as
  // absent; any other failure of the rule engine is raised.
  bool integ(const char* param, int* out) const {
    // Absent means the output is left as it was, so the record's earlier value stands.
    return tessun::ruleParameterFound(ZR_RL_ask_integer(path(param).c_str(), out));
  }
  bool number(const char* param, double* out) const {
    return tessun::ruleParameterFound(ZR_RL_ask_number(path(param).c_str(), out));
  }
  bool boolean(const char* param, bool* out) const {
    return tessun::ruleParameterFound(ZR_RL_ask_boolean(path(param).c_str(), out));
  }
  bool boolInt(const char* param, int* out) const {
    bool b = false;
    // An absent flag leaves the integer untouched; a present one writes 1 or 0.
    if (!boolean(param, &b)) return false;
    *out = b ? 1 : 0;
    return true;
  }
  // A number into the value and, "%f", its text.
  bool numberText(const char* param, double* out, char* text) const {
    // On success both the number and its text are replaced; otherwise neither is.
    if (!number(param, out)) return false;
    setText(text, tessun::ruleNumber(*out).c_str());
    return true;
  }
  // A number formatted into a text only.
  bool text(const char* param, char* out) const {
    // The number is only used to build the text and is not kept.
    double v = 0.0;
    if (!number(param, &v)) return false;
    setText(out, tessun::ruleNumber(v).c_str());
    return true;
  }
  // The formula of the expression a parameter names.
  bool expressionText(const char* param, char* out) const {
    char* text = nullptr;
    // A failed lookup or a null formula leaves the text unchanged.
    if (ZR_ask_rl_expression_str(path(param).c_str(), &text) != 0 || !text) return false;
    setText(out, text);
    SM_free(text);
    return true;
  }
  // The text of an input as this version stores it; *isExpression tells
  // whether it is an expression's formula.
  bool input(int version, const char* oldName, const char* valueName, char* out, bool* isExpression = nullptr) const {
    // Example: "back_angle_exp" gives "back_angle_exp_v1"; the lookup is handed both names and the
    // value parameter along with the version.
    std::string newName = std::string(oldName) + "_v1";
    char* text = nullptr;
    bool expression = false;
    if (!tessun::ruleParameterFound(ZR_ask_input_expression_str(name_.c_str(), version, oldName, newName.c_str(),
                                                                valueName, &text, &expression)) ||
        !text)
      return false;
    setText(out, text);
    SM_free(text);
    // The flag is written only when asked for and only when the text was found.
    if (isExpression) *isExpression = expression;
    return true;
  }
  // An object list, replacing the record's array.
  bool objects(const char* param, int* count, tag_t** tags, bool inDisplayPart) const {
    int n = 0;
    tag_t* list = nullptr;
    // An absent list leaves the record's array and count unchanged.
    if (!tessun::ruleParameterFound(ZR_RL_ask_objs_list(path(param).c_str(), &n, &list))) return false;
    // BOF lists are converted to their display-part occurrences; floor lists are not.
    if (inDisplayPart && n > 0) ZRINT_get_selected_objs_in_display_part(n, list);
    // The record's old array is freed and the new one takes its place; ZR_HPD_free_values releases
    // it later.
    SM_free(*tags);
    *tags = list;
    *count = n;
    return true;
  }
  // The first object of a list, 0 for none.
  tag_t firstObject(const char* param) const {
    int n = 0;
    tag_t* list = nullptr;
    if (!tessun::ruleParameterFound(ZR_RL_ask_objs_list(path(param).c_str(), &n, &list))) return NULL_TAG;
    // An empty list answers NULL_TAG; the list is freed either way.
    tag_t t = n > 0 ? list[0] : NULL_TAG;
    SM_free(list);
    return t;
  }
  // The object of a list that holds exactly one.
  bool singleObject(const char* param, tag_t* out) const {
    int n = 0;
    tag_t* list = nullptr;
    // Unlike the other readers, any non-zero code answers false here instead of going through the
    // found test.
    if (ZR_RL_ask_objs_list(path(param).c_str(), &n, &list) != 0) return false;
    // Zero objects or several leave the output unchanged.
    bool one = n == 1;
    if (one) *out = list[0];
    SM_free(list);
    return one;
  }
  // Point i of "AHPs", mapped into the reference frame.
  bool heelPoint(int index, const HPD_apf_values_s* v, double out[3]) const {
    int n = 0;
    double* points = nullptr;
    // The points come as a flat array of x, y, z triples, so point i starts at 3 * index.
    if (!tessun::ruleParameterFound(ZR_RL_ask_point_list(path("AHPs").c_str(), &n, &points))) return false;
    // Example: index 1 with only one point answers false and the output is left unset.
    bool found = index < n;
    // The point is mapped from absolute coordinates into the record's frame, so readFrame must run
    // before any heel point is read.
    if (found) ZR_map_point_abs2csys(v->frame_origin, v->frame_matrix, points + 3 * index, out);
    SM_free(points);
    return found;
  }

 private:
  std::string name_;
  HpdToolInstance* rows_;
};

// The reference frame {point(origin), vector(X), vector(Y), vector(Z)}.
void readFrame(const Reader& r, HPD_apf_values_s* v) {
  double origin[3], matrix[9];
  // An absent frame leaves the record's frame as it was.
  if (!tessun::ruleParameterFound(ZR_RL_ask_frame(r.path("referenceFrame").c_str(), origin, matrix))) return;
  // Both parts are copied only after the whole frame was read, so the record never holds an origin
  // from one read and a matrix from another.
  std::memcpy(v->frame_origin, origin, sizeof origin);
  std::memcpy(v->frame_matrix, matrix, sizeof matrix);
}

void readFloor(const Reader& r, const std::string& prefix, int version, HPD_apf_shoe_values_s* shoe) {
  // The floor type must already have been read, since it picks which parameters are read.
  std::string name = prefix + "floor_geometry", collector = name + "_collector";
  if (shoe->floor_type == HPD_FLOOR_FACE_CURVE) {
    r.objects(name.c_str(), &shoe->n_floor_geometry, &shoe->floor_geometry, false);
    // Versions before 2 have no collector parameter; the record's collector then keeps its earlier
    // value.
    if (version >= 2) shoe->floor_geometry_collector = r.firstObject(collector.c_str());
  } else if (shoe->floor_type == HPD_FLOOR_POINT) {
    // A point floor reads its heel object only when the list holds exactly one object.
    r.singleObject(name.c_str(), &shoe->heel_point_object);
  }
}

void readBof(const Reader& r, const std::string& prefix, int version, HPD_apf_shoe_values_s* shoe) {
  // The BOF list is read for every floor type.
  std::string name = prefix + "BOF_geometry", collector = name + "_collector";
  r.objects(name.c_str(), &shoe->n_bof_geometry, &shoe->bof_geometry, true);
  // Unlike the floor collector, the BOF collector is reset to NULL_TAG for versions before 2.
  shoe->bof_geometry_collector = version >= 2 ? r.firstObject(collector.c_str()) : NULL_TAG;
}

// Shoe angle and heel point of a shoe: the input texts in expression mode,
// the computed values in value mode (the heel point from "AHPs" when
// `ahpIndex` is not negative, else from the "_internal" values).
void readShoeInputs(const Reader& r, bool valueMode, int version, const std::string& prefix, int ahpIndex,
                    const HPD_apf_values_s* v, HPD_apf_shoe_values_s* shoe) {
  // Parameter names are built from the prefix, e.g. "lt_ahp_x_exp" and "lt_ahp_x_internal" for
  // "lt_".
  const char* axes[3] = {"x", "y", "z"};
  std::string angle = prefix + "shoe_angle_exp", angleValue = prefix + "shoe_angle_internal";
  // Expression mode reads only texts, so the shoe's numbers keep their earlier values.
  if (!valueMode) {
    r.input(version, angle.c_str(), angleValue.c_str(), shoe->shoe_angle_str);
    for (int k = 0; k < 3; ++k) {
      std::string old = prefix + "ahp_" + axes[k] + "_exp", value = prefix + "ahp_" + axes[k] + "_internal";
      r.input(version, old.c_str(), value.c_str(), shoe->heel_point_str[k]);
    }
    return;
  }
  // Value mode reads the computed shoe angle into both the number and its text.
  r.numberText(angleValue.c_str(), &shoe->shoe_angle, shoe->shoe_angle_str);
  // The right passenger shoe uses AHPs point 0 and the left shoe point 1; the second right shoe
  // passes -1 and reads its "_internal" values.
  if (ahpIndex >= 0) {
    double p[3];
    // A missing point leaves all three coordinates and texts unchanged.
    if (r.heelPoint(ahpIndex, v, p))
      for (int k = 0; k < 3; ++k) {
        shoe->heel_point[k] = p[k];
        setText(shoe->heel_point_str[k], tessun::ruleNumber(p[k]).c_str());
      }
    return;
  }
  for (int k = 0; k < 3; ++k) {
    std::string value = prefix + "ahp_" + axes[k] + "_internal";
    r.numberText(value.c_str(), &shoe->heel_point[k], shoe->heel_point_str[k]);
  }
}

void readDriver(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  // The version was read from the instance before this is called; it picks the parameter names and
  // whether collectors exist.
  const int version = v->algorithm_version;
  HPD_apf_shoe_values_s* rs = &v->right_shoe;
  // BOF first; the floor geometry waits until the floor type is known.
  readBof(r, "rt_", version, rs);
  // Shoe angle, plan-view angle, ankle angle, heel y, x, z, lateral offset.
  struct Input {
    const char* oldName;
    const char* valueName;
    char* text;
    double* value;
  };
  // Old and value parameter names of each input, with the text and number they fill; entries 3 to
  // 5 are the heel point.
  const Input inputs[7] = {
      {"rt_shoe_angle_exp", "rt_shoe_angle_internal", rs->shoe_angle_str, &rs->shoe_angle},
      {"pv_angle_exp", "pv_angle_internal", v->value_str[HPD_TEXT_PV_ANGLE], &v->pv_angle},
      {"rt_ankle_angle_exp", "rt_ankle_angle_internal", rs->ankle_angle_str, &rs->ankle_angle},
      {"rt_ahp_y_exp", "rt_ahp_y_internal", rs->heel_point_str[1], &rs->heel_point[1]},
      {"rt_ahp_x_exp", "rt_ahp_x_internal", rs->heel_point_str[0], &rs->heel_point[0]},
      {"rt_ahp_z_exp", "rt_ahp_z_internal", rs->heel_point_str[2], &rs->heel_point[2]},
      {"rt_lateral_offset_exp", "rt_lateral_offset_internal", rs->lateral_offset_str, &v->lateral_offset},
  };
  // In value mode the heel entries are skipped here and taken from AHPs point 0 below; the other
  // four read their computed numbers.
  for (int i = 0; i < 7; ++i) {
    bool heel = i >= 3 && i <= 5;
    // In expression mode all seven texts are read and the numbers stay as they were.
    if (!valueMode) r.input(version, inputs[i].oldName, inputs[i].valueName, inputs[i].text);
    else if (!heel) r.numberText(inputs[i].valueName, inputs[i].value, inputs[i].text);
  }
  if (valueMode) {
    double p[3];
    if (r.heelPoint(0, v, p))
      for (int k = 0; k < 3; ++k) {
        rs->heel_point[k] = p[k];
        setText(rs->heel_point_str[k], tessun::ruleNumber(p[k]).c_str());
      }
  }
  // The method is read here, before the adjust-variable branch below depends on it.
  r.rows({"occ_position_method", "rt_use_BOF?"});
  // An older release's floor flag.
  r.boolInt("rt_use_floor?", &rs->floor_type);
  r.rows({"rt_clear_interference?", "rt_lock_type", "use_variable_toggle", "AssociatedPVAngle?", "rt_shoe_floor_type"});
  // Only method 1 carries an adjust variable.
  if (v->occ_position_method == 1) {
    r.rows({"use_variable_toggle", "variable_type"});
    char text[HPD_TEXT_SIZE] = "";
    bool found = false;
    // Toggle 1 reads the expression's formula; any other value reads the plain number and formats
    // it.
    if (v->use_adjust_variable == 1) {
      found = r.expressionText("adjust_variable_exp", text);
    } else {
      double value = 0.0;
      found = r.number("adjust_variable", &value);
      if (found) {
        v->adjust_variable = value;
        setText(text, tessun::ruleNumber(value).c_str());
      }
    }
    // The owned text is replaced only when something was found, so a missing parameter keeps the
    // old one.
    if (found) {
      SM_free(v->adjust_variable_str);
      v->adjust_variable_str = SM_string_copy(text);
    }
  }
  // The floor geometry is read last, once the floor type is final.
  readFloor(r, "rt_", version, rs);
}

void readPassenger(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  const int version = v->algorithm_version;
  HPD_apf_shoe_values_s* rs = &v->right_shoe;
  readBof(r, "rt_", version, rs);
  // Only the ankle angle's text is read; its number keeps its earlier value.
  r.text("rt_ankle_angle_internal", rs->ankle_angle_str);
  // The passenger's right heel point comes from AHPs point 0.
  readShoeInputs(r, valueMode, version, "rt_", 0, v, rs);
  r.rows({"rt_use_BOF?"});
  // The older floor flag comes first and the newer floor type row overrides it when present, as
  // for the driver.
  r.boolInt("rt_use_floor?", &rs->floor_type);
  r.rows({"rt_shoe_floor_type"});
  readFloor(r, "rt_", version, rs);

  HPD_apf_shoe_values_s* s2 = &v->second_right_shoe;
  readBof(r, "rt_2nd_", version, s2);
  // The second right shoe passes -1 and so takes its heel point from its "_internal" values.
  readShoeInputs(r, valueMode, version, "rt_2nd_", -1, v, s2);
  r.rows({"rt_2nd_use_BOF?"});
  r.boolInt("rt_2nd_use_floor?", &s2->floor_type);
  // "add_2nd_right_leg?" is read whether or not the second shoe's values were found.
  r.rows({"add_2nd_right_leg?", "rt_2nd_shoe_floor_type"});
  readFloor(r, "rt_2nd_", version, s2);
}

void readLeft(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  const int version = v->algorithm_version;
  HPD_apf_shoe_values_s* ls = &v->left_shoe;
  readBof(r, "lt_", version, ls);
  // The left shoe takes AHPs point 1, the one after the right shoe's.
  readShoeInputs(r, valueMode, version, "lt_", 1, v, ls);
  r.rows({"lt_use_BOF?"});
  r.boolInt("lt_use_floor?", &ls->floor_type);
  // The older flag, then the rows, in the same order as for the right shoe.
  r.rows({"position_left_shoe?", "lt_shoe_floor_type", "is_copy_right_shoe_orientation"});
  readFloor(r, "lt_", version, ls);
}

void readSgrp(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  const int version = v->algorithm_version;
  // Value mode reads the computed SgRP and chair height into both numbers and texts.
  if (valueMode) {
    r.numberText("update_sgrp_x", &v->sgrp[0], v->value_str[HPD_TEXT_SGRP_X]);
    r.numberText("update_sgrp_y", &v->sgrp[1], v->value_str[HPD_TEXT_SGRP_Y]);
    r.numberText("update_sgrp_z", &v->sgrp[2], v->value_str[HPD_TEXT_SGRP_Z]);
    r.numberText("chair_height", &v->seat_height, v->value_str[HPD_TEXT_SEAT_HEIGHT]);
    return;
  }
  // Expression mode reads the texts the way this version stores them; the numbers stay as they
  // were.
  r.input(version, "sgrp_x_exp", "update_sgrp_x", v->value_str[HPD_TEXT_SGRP_X]);
  r.input(version, "sgrp_y_exp", "update_sgrp_y", v->value_str[HPD_TEXT_SGRP_Y]);
  r.input(version, "sgrp_z_exp", "update_sgrp_z", v->value_str[HPD_TEXT_SGRP_Z]);
  bool isExpression = false;
  r.input(version, "seat_height_exp", "update_seat_height", v->value_str[HPD_TEXT_SEAT_HEIGHT], &isExpression);
  // Uses lock_type and variable_type, so the driver's settings must have been read before this
  // runs.
  const bool lockedDriver = v->seating_position == 0 && v->occ_position_method == 1 &&
                            v->lock_type == HPD_LOCK_A46_A47 && v->variable_type != 0;
  // Example: a passenger whose seat height was stored as a number gets its text from
  // "chair_height" instead of the stored input.
  if (!isExpression && (v->seating_position != 0 || lockedDriver))
    r.text("chair_height", v->value_str[HPD_TEXT_SEAT_HEIGHT]);
}

// A null text on either side never matches.
bool equalNoCase(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

}  // namespace

// ---------------------------------------------------------------------------

void ZR_HPD_init_values(HPD_apf_values_s* v) {
  // Zeroes every field, so arrays start null and counts at 0 before the defaults below are set.
  std::memset(v, 0, sizeof *v);
  // These two numbers match the first two value texts ("445" and "400") set below.
  v->lower_leg_length = 400.0;
  v->upper_leg_length = 445.0;
  // All three shoes start from the same defaults.
  for (HPD_apf_shoe_values_s* shoe : {&v->right_shoe, &v->left_shoe, &v->second_right_shoe}) {
    shoe->shoe_angle = 51.0;
    shoe->host_value_3 = 325.0;
    for (auto& text : shoe->heel_point_str) setText(text, "0.0");
    shoe->host_flag = true;
    // New shoes start on a dimensions floor, which writes no floor geometry parameter.
    shoe->floor_type = HPD_FLOOR_DIMENSIONS;
    setText(shoe->shoe_angle_str, "90.0");
    setText(shoe->ankle_angle_str, "51.0");
    setText(shoe->lateral_offset_str, "0.0");
  }
  v->back_angle = 22.0;
  // Indexed by the HPD_TEXT_* slots; the first three match the upper leg, lower leg and back angle
  // numbers.
  const char* texts[HPD_VALUE_TEXT_COUNT] = {"445", "400", "22.0", "0.0", "0.0", "0.0",
                                             "0.0", "0.0", "0.0",  "0.0", "0.0", "0.0"};
  for (int i = 0; i < HPD_VALUE_TEXT_COUNT; ++i) setText(v->value_str[i], texts[i]);
  v->sgrp_type = 1;
  v->move_along = 1;
  v->variable_type = 1;
  v->lock_type = HPD_LOCK_A47_H30;
  v->adjust_variable = 800.0;
  // An owned copy; ZR_HPD_free_values releases it.
  v->adjust_variable_str = SM_string_copy("800.0");
  setText(v->reserved_str, "250");
  v->seat_track_travel = 120.0;
  v->dpoint_floor_distance = 285.0;
}

void ZR_HPD_free_values(HPD_apf_values_s* v) {
  for (HPD_apf_shoe_values_s* shoe : {&v->right_shoe, &v->left_shoe, &v->second_right_shoe}) {
    // The arrays are freed, and pointers and counts reset, so a later read or a second free finds
    // empty lists.
    SM_free(shoe->floor_geometry);
    SM_free(shoe->bof_geometry);
    shoe->floor_geometry = shoe->bof_geometry = nullptr;
    shoe->n_floor_geometry = shoe->n_bof_geometry = 0;
  }
  // The text is set to null after it is freed.
  SM_free(v->adjust_variable_str);
  v->adjust_variable_str = nullptr;
}

void ZR_HPD_values_free::operator()(HPD_apf_values_s* values) const noexcept {
  // A null pointer is ignored.
  if (!values) return;
  ZR_HPD_free_values(values);
  // The arrays inside are released first, then the block itself.
  SM_free(values);
}

ZR_HPD_values_ptr ZR_HPD_new_values() {
  // The raw block is taken from the host allocator and filled by ZR_HPD_init_values rather than by
  // a constructor.
  ZR_HPD_values_ptr values(static_cast<HPD_apf_values_s*>(SM_alloc(sizeof(HPD_apf_values_s))));
  ZR_HPD_init_values(values.get());
  return values;
}

int ZR_HPD_create_hpd_rule(HPD_apf_values_s* values, const char* name) {
  // A mark that cannot be set raises its code to the caller, which reports
  // it; nothing is written.
  tessun::InnerMark mark(kMarkName, true);
  // Later undo marks are removed when this mark is resolved.
  mark.deletingLaterMarks();
  int result = 0;
  // Tracks the step under way; each assignment names the next line, so a report points at the call
  // that failed.
  int line = __LINE__;
  try {
    const std::string instance = name ? name : "";
    tessun::ParameterList list;
    line = __LINE__ + 1;
    // The decisions are made from the record once and drive every row of the write.
    tessun::writeRows(hpdToolRows(), decideHpdInstance(values, name), &list, instance);
    line = __LINE__ + 1;
    // The engine's code is returned to the caller rather than raised.
    result = list.createChildRule(CONTEXT_ask_work_part(), "root:", instance, ZR_HPD_RULE_CLASS);
    line = __LINE__ + 1;
    // A failed update is raised and caught below, so the instance written above is undone as well.
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    mark.restoreImportance();
  } catch (const Corvane::Error::Exception& e) {
    // On any host exception the failure is reported, the work is undone and the mark ended, and
    // the exception is then passed on to the caller.
    e.report(kSourceName, line);
    mark.undo();
    mark.end();
    mtClearStatusArea();
    throw;
  }
  // Reached only on success: the mark is kept and ended, so the write stays as one undo step.
  mark.keep();
  mark.end();
  mtClearStatusArea();
  return result;
}

int ZR_HPD_create_occupant_packaging_rule(int mode, HPD_apf_values_s* v, const char* name) {
  HPD_apf_shoe_values_s& rs = v->right_shoe;
  // From the occupant sheet the floor type is derived: a heel object gives a point floor,
  // otherwise any floor geometry gives faces or curves, otherwise dimensions.
  if (mode == ZR_HPD_OCC_FROM_OCCUPANT_SHEET) {
    rs.floor_type = rs.heel_point_object != NULL_TAG ? HPD_FLOOR_POINT
                    : rs.n_floor_geometry > 0        ? HPD_FLOOR_FACE_CURVE
                                                     : HPD_FLOOR_DIMENSIONS;
    // No SgRP point gives sgrp_type 1, a point gives 0.
    v->sgrp_type = v->sgrp_point == NULL_TAG ? 1 : 0;
  }
  Writer w(name);
  int count = 0;
  char** vehicles = nullptr;
  // Only the first guideline instance found is used; a failed query is raised.
  if (int rc = ZR_RL_ask_rules("%kz_zr_sae_packaging_guideline", &count, &vehicles)) ERROR_raise(rc);
  // Written as "name:", a reference to that instance; with none found the parameter is left out.
  if (count > 0) w.add("vehicle_setting", std::string(vehicles[0]) + ":");
  // Every returned name is freed, and then the array itself.
  for (int i = 0; i < count; ++i) SM_free(vehicles[i]);
  SM_free(vehicles);

  std::string stepStatus;
  bool haveStepStatus = false;
  const std::string existing = std::string("root:") + (name ? name : "") + ":";
  // Only when called from the H-point tool and the instance already exists are these values read
  // back, so an earlier occupant's settings override the record's; absent parameters keep the
  // record's values.
  if (mode == ZR_HPD_OCC_FROM_HPD_TOOL && ZR_RL_ask_rule_exist(existing.c_str())) {
    Reader r(name);
    r.integ("layout_row", &v->layout_row);
    r.integ("layout_pos", &v->layout_pos);
    r.integ("male_female_ratio", &v->male_female_ratio);
    r.number("seat_track_travel", &v->seat_track_travel);
    r.integ("restraint_system_type", &v->restraint_system_type);
    r.number("dis_dpoint_floor", &v->dpoint_floor_distance);
    r.integ("seating_position", &v->seating_position);
    r.integ("vehicle_class", &v->vehicle_class);
    int n = 0;
    bool* flags = nullptr;
    std::string path = std::string("root:") + (name ? name : "") + ":step_status:";
    // Example: flags {true, false} become "{True,False}".
    if (tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path.c_str(), &n, &flags))) {
      haveStepStatus = true;
      stepStatus = "{";
      for (int i = 0; i < n; ++i) stepStatus += std::string(i ? "," : "") + (flags[i] ? "True" : "False");
      stepStatus += "}";
    }
    // Freed whether or not the list was found.
    SM_free(flags);
  }

  const bool driver = v->seating_position == 0;
  // The version is always written as 3, whatever the record holds.
  w.add("Algorithm_version", "3");
  w.integ("layout_row", v->layout_row);
  w.integ("layout_pos", v->layout_pos);
  w.integ("male_female_ratio", v->male_female_ratio);
  w.number("seat_track_travel", v->seat_track_travel);
  w.integ("restraint_system_type", v->restraint_system_type);
  w.number("dis_dpoint_floor", v->dpoint_floor_distance);
  // Written only when it was read from an existing instance.
  if (haveStepStatus) w.add("step_status", stepStatus);
  w.integ("UI_leg_length_type", v->leg_length_type);
  w.number("upper_leg_length", v->upper_leg_length);
  w.number("lower_leg_length", v->lower_leg_length);
  w.number("target_back_angle", v->back_angle);
  w.number("target_lumbar_support", v->lumbar_support);
  w.number("target_cushion_angle", v->cushion_angle);
  // The targets are written as plain numbers for either seat.
  w.number("target_pv_angle", v->pv_angle);

  int result = 0;
  if (driver) {
    w.integ("occ_position_method", v->occ_position_method);
    w.boolean("rt_use_BOF?", rs.use_bof != 0);
    w.integ("rt_shoe_floor_type", rs.floor_type);
    w.boolean("rt_clear_interference?", v->clear_interference != 0);
    w.integ("rt_lock_type", v->lock_type);
    w.boolean("AssociatedPVAngle?", v->associated_pv_angle != 0);
    w.number("rt_lateral_offset", v->lateral_offset);
    w.number("rt_shoe_angle", rs.shoe_angle);
    w.number("pv_angle", v->pv_angle);
    w.number("rt_ankle_angle", rs.ankle_angle);
    w.number("rt_ahp_x", rs.heel_point[0]);
    w.number("rt_ahp_y", rs.heel_point[1]);
    w.number("rt_ahp_z", rs.heel_point[2]);
    // No feature record is given, so extractions are made without a place, and the occupant writer
    // keeps a collector only when something was extracted.
    bofAndFloorGeometry(w, "rt_", rs, nullptr);
    w.integ("use_variable_toggle", v->use_adjust_variable);
    w.integ("variable_type", v->variable_type);
    // Taken before the expression attempt, so a failed expression does not also add the
    // plain-number parameter below.
    bool plain = !v->use_adjust_variable;
    // Example: toggle on with a formula that cannot be made writes the variable's number instead
    // and returns ZR_HPD_ERR_ADJUST_VARIABLE, while the instance is still created.
    if (v->use_adjust_variable &&
        !w.expression("adjust_variable_exp", v->adjust_variable_str, EXP_UNIT_LENGTH)) {
      // The user has seen the expression error; the occupant keeps the
      // variable's number so the instance stays complete, and the caller
      // learns that the expression was not made.
      result = ZR_HPD_ERR_ADJUST_VARIABLE;
      w.number("adjust_variable", v->adjust_variable);
    }
    // Toggle off writes a plain-number text as it stands; any other text writes the record's
    // number.
    if (plain)
      w.add("adjust_variable", isPlainNumber(v->adjust_variable_str) ? std::string(v->adjust_variable_str)
                                                                     : tessun::ruleNumber(v->adjust_variable));
  } else {
    // A passenger writes its right shoe as numbers only; its second right shoe is not written to
    // the occupant.
    w.boolean("rt_use_BOF?", rs.use_bof != 0);
    w.integ("rt_shoe_floor_type", rs.floor_type);
    w.number("rt_ankle_angle", rs.ankle_angle);
    w.number("rt_shoe_angle", rs.shoe_angle);
    w.number("rt_ahp_x", rs.heel_point[0]);
    w.number("rt_ahp_y", rs.heel_point[1]);
    w.number("rt_ahp_z", rs.heel_point[2]);
    bofAndFloorGeometry(w, "rt_", rs, nullptr);
  }
  // The left shoe is written for either seat.
  const HPD_apf_shoe_values_s& ls = v->left_shoe;
  w.boolean("lt_use_BOF?", ls.use_bof != 0);
  w.integ("lt_shoe_floor_type", ls.floor_type);
  w.boolean("position_left_shoe?", v->position_left_shoe);
  w.number("lt_shoe_angle", ls.shoe_angle);
  w.number("lt_ahp_x", ls.heel_point[0]);
  w.number("lt_ahp_y", ls.heel_point[1]);
  w.number("lt_ahp_z", ls.heel_point[2]);
  bofAndFloorGeometry(w, "lt_", ls, nullptr);

  // Moving along the curve is written as false for any passenger.
  w.boolean("UI_move_along_SgRP_curve?", driver && v->move_along != 0);
  // The arclength text is evaluated to a number; the distance comes from the record's number, not
  // its text.
  w.evaluated("UI_SgRP_arclength", v->value_str[HPD_TEXT_SGRP_ARCLENGTH]);
  w.number("UI_distance_off", v->distance_off);
  w.number("input_sgrp_x", v->sgrp[0]);
  w.number("input_sgrp_y", v->sgrp[1]);
  w.number("input_sgrp_z", v->sgrp[2]);
  w.number("Input_Seat_Height", v->seat_height);
  // The point parameter is left out when there is no SgRP point.
  if (v->sgrp_point != NULL_TAG) w.point("sgrp_point_tag", v->sgrp_point);
  w.integ("select_sgrp_type", v->sgrp_type);
  w.add("inTree?", "FALSE");

  // Here, unlike in the tool's writer, a non-zero engine code is raised.
  if (int rc = w.create(ZR_HPD_OCCUPANT_RULE_CLASS)) ERROR_raise(rc);
  // Only these two modes update the model; any other mode leaves the update to the caller.
  if (mode == ZR_HPD_OCC_FROM_OCCUPANT_SHEET || mode == ZR_HPD_OCC_FROM_HPD_TOOL)
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
  return result;
}

int ZR_HPD_read_rule_values(bool valueMode, const char* name, HPD_apf_values_s* v) {
  std::string instance = std::string("Root:") + (name ? name : "") + ":";
  // Answers 1 when no instance of that name exists, and 0 once the reading has run.
  if (!ZR_RL_ask_rule_exist(instance.c_str())) return 1;
  // The parameters the tool writes are read back through its rows, the
  // seat's as the seat read says.
  HpdToolInstance rows;
  // Only the record, name and seat flags are set; every other decision stays false.
  rows.v = v;
  rows.name = name;
  Reader r(name, &rows);
  readFrame(r, v);
  // These rows have no seat condition, so they can be read before the seat is known.
  r.rows({"Algorithm_version", "seating_position", "vehicle_class", "male_female_ratio", "UI_leg_length_type"});
  // The seat flags are set from the seating position just read, before any seat-specific row is
  // read.
  rows.driver = v->seating_position == 0;
  rows.passenger = !rows.driver;
  // Version 0 instances use the old expression names without "_v1".
  const int version = v->algorithm_version;

  char* upperText = v->value_str[HPD_TEXT_UPPER_LEG];
  char* lowerText = v->value_str[HPD_TEXT_LOWER_LEG];
  // Value mode reads the computed lengths into numbers and texts; the expression paths fill only
  // texts.
  if (valueMode) {
    r.numberText("upper_leg_length_internal", &v->upper_leg_length, upperText);
    r.numberText("lower_leg_length_internal", &v->lower_leg_length, lowerText);
  } else if (version == 0) {
    r.expressionText("upper_leg_length_exp", upperText);
    r.expressionText("lower_leg_length_exp", lowerText);
  } else {
    // Lengths typed by the user (leg length type 2) are stored as
    // expressions rather than numbers.
    if (!r.text("upper_leg_length", upperText)) r.expressionText("upper_leg_length_exp_v1", upperText);
    if (!r.text("lower_leg_length", lowerText)) r.expressionText("lower_leg_length_exp_v1", lowerText);
  }
  // Read in every mode, both number and text.
  r.numberText("target_pv_angle", &v->pv_angle, v->value_str[HPD_TEXT_PV_ANGLE]);

  struct Target {
    const char* v0;
    const char* v1;
    const char* value;
    double* number;
    char* text;
  };
  const Target targets[3] = {
      {"back_angle_exp", "back_angle_exp_v1", "target_back_angle_internal", &v->back_angle,
       v->value_str[HPD_TEXT_BACK_ANGLE]},
      {"lumbar_support_exp", "lumbar_support_exp_v1", "target_lumbar_support_internal", &v->lumbar_support,
       v->value_str[HPD_TEXT_LUMBAR_SUPPORT]},
      {"cushion_angle_exp", "cushion_angle_exp_v1", "target_cushion_angle_internal", &v->cushion_angle,
       v->value_str[HPD_TEXT_CUSHION_ANGLE]},
  };
  // For version 0 the expression names without "_v1" are used, e.g. "back_angle_exp" rather than
  // "back_angle_exp_v1".
  for (const Target& t : targets) {
    if (valueMode) r.numberText(t.value, t.number, t.text);
    else r.expressionText(version == 0 ? t.v0 : t.v1, t.text);
  }

  // The seat picks the reader, so the right-shoe parameters are read only in the layout that seat
  // writes.
  if (v->seating_position == 0) readDriver(r, valueMode, v);
  else readPassenger(r, valueMode, v);
  readLeft(r, valueMode, v);

  // Read as an integer first; when that is absent the flag form is tried.
  if (!r.integ("UI_move_along_SgRP_curve?", &v->move_along)) r.boolInt("UI_move_along_SgRP_curve?", &v->move_along);
  r.text("UI_SgRP_arclength", v->value_str[HPD_TEXT_SGRP_ARCLENGTH]);
  r.text("UI_distance_off", v->value_str[HPD_TEXT_DISTANCE_OFF]);
  // Runs after the seat reader, because its locked-driver test uses the lock and variable type
  // read there.
  readSgrp(r, valueMode, v);
  // The SgRP point is read only when its list holds exactly one object.
  r.singleObject("sgrp_point_tag", &v->sgrp_point);
  r.rows({"select_sgrp_type"});
  return 0;
}

void ZR_HPD_ask_leg_geometry(const char* name, int leg, int* count, tag_t** objects, bool* isLeg) {
  *count = 0;
  *objects = nullptr;
  *isLeg = false;
  // Leg indices 0 to 4 pick these member names; any other index returns empty.
  static const char* const kLegs[5] = {"Right_Leg", "Left_Leg", "Right_Leg_2nd", "Center_Leg", "Center_Leg_2nd"};
  std::string instance = std::string("root:") + (name ? name : "") + ":";
  if (!ZR_RL_ask_rule_exist(instance.c_str())) return;
  if (leg < 0 || leg > 4) return;
  std::string path = instance + "HPD_geometry:" + kLegs[leg] + ":";
  // A leg without display geometry returns empty.
  if (!ZR_HPD_rule_has_member(path.c_str(), "Display_Geometry")) return;
  char* ruleClass = nullptr;
  if (HK_RL_ask_instance_class(path.c_str(), &ruleClass) != 0) return;
  // The class name is compared without regard to case and freed before the test is used.
  bool leggy = equalNoCase(ruleClass, ZR_HPD_LEG_RULE_CLASS);
  SM_free(ruleClass);
  if (!leggy) return;
  *isLeg = true;
  // The caller gets the list and its count; an absent list leaves them empty.
  tessun::ruleParameterFound(ZR_RL_ask_objs_list((path + "Display_Geometry:").c_str(), count, objects));
}

bool ZR_HPD_rule_has_member(const char* instancePath, const char* member) {
  // Without a work part the answer is always false.
  if (CONTEXT_ask_work_part() == NULL_TAG) return false;
  char* ruleClass = nullptr;
  // A member declared by the instance's class counts at once; otherwise the member is evaluated.
  if (HK_RL_ask_instance_class(instancePath, &ruleClass) == 0) {
    bool declared = HK_RL_is_rule_in_class(ruleClass, member);
    SM_free(ruleClass);
    if (declared) return true;
  }
  std::string path = std::string(instancePath ? instancePath : "") + (member ? member : "") + ":";
  KBL_rule_value_t value;
  int rc = KBL_evaluate_rule_to_value(path.c_str(), &value);
  // Any result but these two codes, success or another failure, counts as the member being
  // present.
  return rc != 620002 && rc != 620003;
}

bool ZR_HPD_is_output_geometry(tag_t object, const char* name) {
  std::string instance = std::string("Root:") + (name ? name : "") + ":";
  // A missing instance answers false.
  if (!ZR_RL_ask_rule_exist(instance.c_str())) return false;
  int n = 0;
  tag_t* list = nullptr;
  // Any failure of the list query answers false.
  if (ZR_RL_ask_objs_list((instance + "Output_Geometry:").c_str(), &n, &list) != 0) return false;
  bool found = false;
  // A linear scan of the output list; the list is freed before the answer is returned.
  for (int i = 0; i < n; ++i) found = found || list[i] == object;
  SM_free(list);
  return found;
}
