// The H-point design record's defaults, its two rule writers, the reader,
// and the queries on an H-point instance. The writers decide per input
// whether the instance gets an expression ("*_exp_v1") or a plain number,
// so that only what the user may still edit stays associative.
#include "hpoint/zr_hpd_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_rule_params.h"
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

const char kSourceName[] = "zr_hpdwiz_util";
const char kMarkName[] = "Create HPD Rule";

void setText(char* dst, const char* src) { std::snprintf(dst, HPD_TEXT_SIZE, "%s", src ? src : ""); }

// A text that is a finite number as it stands (and so a valid literal):
// "1e999", "inf" and "nan" read as numbers no literal holds.
bool isPlainNumber(const char* text) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  return end && *end == '\0' && end != text && std::isfinite(value);
}

// An expression input that could not be created; carries the code of the
// input and the line that raised it.
struct ExpressionFailure {
  int code;
  int line;
};

// The parameters of an instance as they are collected: names and literals.
class Writer {
 public:
  Writer(const char* instance, bool toolWriter) : instance_(instance ? instance : ""), tool_(toolWriter) {}

  void add(const std::string& name, const std::string& value) { list_.add(name, value); }
  void number(const char* name, double value) { add(name, tessun::ruleNumber(value)); }
  void integ(const char* name, int value) { add(name, tessun::ruleInteger(value)); }
  void boolean(const char* name, bool value) { add(name, tessun::ruleFlag(value, tessun::Spelling::kUpper)); }

  // An expression input: the part expression made from the text; the
  // parameter's value is its name. Returns false when it cannot be made
  // (the expression error dialog has been shown); the tool's writer then
  // raises the input's code.
  bool expression(const char* name, const char* text, int unitType, int code, int line) {
    std::string formula = text ? text : "";
    char* created = nullptr;
    if (ZR_UTIL_create_expression(instance_.c_str(), name, &formula[0], unitType, &created) != 0) {
      if (tool_) throw ExpressionFailure{code, line};
      return false;
    }
    add(name, created);
    SM_free(created);
    return true;
  }

  // An evaluated literal: the text's value, "%f". A text that does not
  // evaluate shows the expression error dialog and counts as 0.0.
  void evaluated(const char* name, const char* text) {
    double value = 0.0;
    char* texts[1] = {const_cast<char*>(text ? text : "")};
    int failing = -1;
    if (ZR_UTIL_check_expression_strings(1, &value, texts, &failing, true) != 0) value = 0.0;
    number(name, value);
  }

  // A geometry list and its collector. Objects outside the work part are
  // extracted into it first.
  void geometry(const char* name, const char* collectorName, int count, const tag_t* tags, tag_t collector,
                Corvane::FEATURE_RECORD* record) {
    std::vector<tag_t> list(tags, tags + (count > 0 && tags ? count : 0));
    int extracted = 0;
    std::vector<tag_t> outside;
    std::vector<std::size_t> where;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] != NULL_TAG && !ZRINT_objs_is_in_work_part(1, &list[i], true)) {
        outside.push_back(list[i]);
        where.push_back(i);
      }
    if (!outside.empty()) {
      if (int rc = ZR_create_extractions(static_cast<int>(outside.size()), outside.data(), record, &extracted))
        ERROR_raise(rc);
      for (std::size_t k = 0; k < outside.size(); ++k) list[where[k]] = outside[k];
    }
    if (!list.empty()) ZRINT_convert_selected_objs_to_work_part(static_cast<int>(list.size()), list.data());
    std::string value = "{";
    bool first = true;
    for (tag_t t : list) {
      if (t == NULL_TAG) continue;
      value += (first ? "" : ",") + tessun::ruleReference(t);
      first = false;
    }
    add(name, value + "}");
    bool withCollector = tool_ ? (extracted == 0 && collector != NULL_TAG) : (extracted > 0 && collector != NULL_TAG);
    add(collectorName, withCollector ? "{" + tessun::ruleReference(collector) + "}" : "{}");
  }

  void point(const char* name, tag_t object) { add(name, "{" + tessun::ruleReference(object) + "}"); }

  // Writes the instance under "root:" and returns the rule engine's result.
  int create(const char* ruleClass) {
    return list_.createChildRule(CONTEXT_ask_work_part(), "root:", instance_, ruleClass);
  }

 private:
  std::string instance_;
  bool tool_;
  tessun::ParameterList list_;
};

// The feature record of the existing instance, which extractions for a
// driver are placed before; none when the instance does not exist yet.
Corvane::FEATURE_RECORD* existingFeatureRecord(const char* name) {
  std::string path = std::string("root:") + name + ":";
  if (!ZR_RL_ask_rule_exist(path.c_str())) return nullptr;
  tag_t feature = NULL_TAG;
  char* featureName = nullptr;
  if (ZR_ask_feature_tag_and_name(path.c_str(), &feature, &featureName) != 0) return nullptr;
  SM_free(featureName);
  return feature != NULL_TAG ? FREC_create_record(feature) : nullptr;
}

// The floor geometry parameters of a shoe by its floor type: faces or
// curves with their collector, or the heel point.
void floorGeometry(Writer& w, const std::string& prefix, const HPD_apf_shoe_values_s& shoe,
                   Corvane::FEATURE_RECORD* record) {
  std::string name = prefix + "floor_geometry", collector = name + "_collector";
  if (shoe.floor_type == HPD_FLOOR_FACE_CURVE)
    w.geometry(name.c_str(), collector.c_str(), shoe.n_floor_geometry, shoe.floor_geometry,
               shoe.floor_geometry_collector, record);
  else if (shoe.floor_type == HPD_FLOOR_POINT && shoe.heel_point_object != NULL_TAG)
    w.point(name.c_str(), shoe.heel_point_object);
}

void bofAndFloorGeometry(Writer& w, const std::string& prefix, const HPD_apf_shoe_values_s& shoe,
                         Corvane::FEATURE_RECORD* record) {
  std::string bof = prefix + "BOF_geometry", collector = bof + "_collector";
  w.geometry(bof.c_str(), collector.c_str(), shoe.n_bof_geometry, shoe.bof_geometry, shoe.bof_geometry_collector,
             record);
  floorGeometry(w, prefix, shoe, record);
}

// The heel point parameters: per axis an expression of the text or the
// number, as the caller decides.
void heelPoint(Writer& w, const std::string& prefix, const HPD_apf_shoe_values_s& shoe, const bool asExpression[3],
               const int codes[3], int line) {
  const char* axes[3] = {"x", "y", "z"};
  for (int k = 0; k < 3; ++k) {
    std::string name = prefix + "ahp_" + axes[k];
    if (asExpression[k])
      w.expression((name + "_exp_v1").c_str(), shoe.heel_point_str[k], EXP_UNIT_LENGTH, codes[k], line);
    else
      w.number(name.c_str(), shoe.heel_point[k]);
  }
}

void collectHpdParameters(Writer& w, const HPD_apf_values_s* v, const char* name) {
  const bool driver = v->seating_position == 0;
  w.integ("Algorithm_version", v->algorithm_version);
  w.integ("seating_position", v->seating_position);
  w.integ("vehicle_class", v->vehicle_class);
  w.integ("male_female_ratio", v->male_female_ratio);
  w.integ("UI_leg_length_type", v->leg_length_type);
  if (v->leg_length_type == HPD_LEG_OTHER) {
    w.expression("upper_leg_length_exp_v1", v->value_str[HPD_TEXT_UPPER_LEG], EXP_UNIT_LENGTH, ZR_HPD_ERR_UPPER_LEG,
                 __LINE__);
    w.expression("lower_leg_length_exp_v1", v->value_str[HPD_TEXT_LOWER_LEG], EXP_UNIT_LENGTH, ZR_HPD_ERR_LOWER_LEG,
                 __LINE__);
  } else {
    w.number("upper_leg_length", v->upper_leg_length);
    w.number("lower_leg_length", v->lower_leg_length);
  }
  w.expression("back_angle_exp_v1", v->value_str[HPD_TEXT_BACK_ANGLE], EXP_UNIT_ANGLE, ZR_HPD_ERR_BACK_ANGLE,
               __LINE__);
  w.expression("lumbar_support_exp_v1", v->value_str[HPD_TEXT_LUMBAR_SUPPORT], EXP_UNIT_LENGTH,
               ZR_HPD_ERR_LUMBAR_SUPPORT, __LINE__);
  w.expression("cushion_angle_exp_v1", v->value_str[HPD_TEXT_CUSHION_ANGLE], EXP_UNIT_ANGLE,
               ZR_HPD_ERR_CUSHION_ANGLE, __LINE__);
  w.number("target_pv_angle", v->pv_angle);
  if (!driver) w.number("pv_angle", v->pv_angle);

  if (driver) {
    const HPD_apf_shoe_values_s& rs = v->right_shoe;
    const int method = v->occ_position_method, lock = v->lock_type, floor = rs.floor_type;
    const bool bof = rs.use_bof != 0;
    w.integ("occ_position_method", method);
    w.boolean("rt_use_BOF?", bof);
    w.integ("rt_shoe_floor_type", floor);
    w.boolean("rt_clear_interference?", v->clear_interference != 0);
    w.integ("rt_lock_type", lock);
    w.boolean("AssociatedPVAngle?", v->associated_pv_angle != 0);
    if ((method == 0 && !bof) || (method == 1 && (lock == HPD_LOCK_A47_H30 || lock == HPD_LOCK_A46_A47)))
      w.expression("rt_shoe_angle_exp_v1", rs.shoe_angle_str, EXP_UNIT_ANGLE, ZR_HPD_ERR_SHOE_ANGLE, __LINE__);
    else
      w.number("rt_shoe_angle", rs.shoe_angle);
    if (v->associated_pv_angle)
      w.number("pv_angle", v->pv_angle);
    else
      w.expression("pv_angle_exp_v1", v->value_str[HPD_TEXT_PV_ANGLE], EXP_UNIT_ANGLE, ZR_HPD_ERR_PV_ANGLE,
                   __LINE__);
    if (method == 1 && (lock == HPD_LOCK_A46_H30 || lock == HPD_LOCK_A46_A47))
      w.expression("rt_ankle_angle_exp_v1", rs.ankle_angle_str, EXP_UNIT_ANGLE, ZR_HPD_ERR_ANKLE_ANGLE, __LINE__);
    else
      w.number("rt_ankle_angle", rs.ankle_angle);
    bool heel[3] = {false, false, false};
    if (method == 0) {
      if (bof && floor == HPD_FLOOR_DIMENSIONS) heel[2] = true;
      if (!bof && floor == HPD_FLOOR_DIMENSIONS) heel[0] = heel[1] = heel[2] = true;
      if (!bof && floor == HPD_FLOOR_FACE_CURVE) heel[0] = heel[1] = true;
    }
    const int codes[3] = {ZR_HPD_ERR_AHP_X, ZR_HPD_ERR_AHP_Y, ZR_HPD_ERR_AHP_Z};
    heelPoint(w, "rt_", rs, heel, codes, __LINE__);
    if (method == 0 && v->clear_interference)
      w.expression("rt_lateral_offset_exp_v1", rs.lateral_offset_str, EXP_UNIT_LENGTH, ZR_HPD_ERR_LATERAL_OFFSET,
                   __LINE__);
    else
      w.evaluated("rt_lateral_offset", rs.lateral_offset_str);
    Corvane::FEATURE_RECORD* record = existingFeatureRecord(name);
    bofAndFloorGeometry(w, "rt_", rs, record);
    w.integ("use_variable_toggle", v->use_adjust_variable);
    w.integ("variable_type", v->variable_type);
    if (v->use_adjust_variable)
      w.expression("adjust_variable_exp", v->adjust_variable_str, EXP_UNIT_LENGTH, ZR_HPD_ERR_ADJUST_VARIABLE,
                   __LINE__);
    else
      w.add("adjust_variable", isPlainNumber(v->adjust_variable_str) ? std::string(v->adjust_variable_str)
                                                                     : tessun::ruleNumber(v->adjust_variable));
  } else {
    const HPD_apf_shoe_values_s& rs = v->right_shoe;
    const int floor = rs.floor_type;
    const bool bof = rs.use_bof != 0;
    w.boolean("rt_use_BOF?", bof);
    w.integ("rt_shoe_floor_type", floor);
    w.number("rt_ankle_angle", rs.ankle_angle);
    bool heel[3] = {false, false, false};
    if (bof) {
      w.number("rt_shoe_angle", rs.shoe_angle);
      if (floor == HPD_FLOOR_DIMENSIONS) heel[2] = true;
    } else {
      w.expression("rt_shoe_angle_exp_v1", rs.shoe_angle_str, EXP_UNIT_ANGLE, ZR_HPD_ERR_PASS_SHOE_ANGLE, __LINE__);
      if (floor == HPD_FLOOR_DIMENSIONS) heel[0] = heel[1] = heel[2] = true;
      if (floor == HPD_FLOOR_FACE_CURVE) heel[0] = heel[1] = true;
    }
    const int codes[3] = {ZR_HPD_ERR_PASS_AHP_X, ZR_HPD_ERR_PASS_AHP_Y, ZR_HPD_ERR_PASS_AHP_Z};
    heelPoint(w, "rt_", rs, heel, codes, __LINE__);
    bofAndFloorGeometry(w, "rt_", rs, nullptr);

    const HPD_apf_shoe_values_s& s2 = v->second_right_shoe;
    const bool added = v->add_second_right_leg;
    const bool bof2 = s2.use_bof != 0;
    w.boolean("rt_2nd_use_BOF?", bof2);
    w.integ("rt_2nd_shoe_floor_type", s2.floor_type);
    w.boolean("add_2nd_right_leg?", added);
    if (added && !bof2)
      w.expression("rt_2nd_shoe_angle_exp_v1", s2.shoe_angle_str, EXP_UNIT_ANGLE, ZR_HPD_ERR_2ND_SHOE_ANGLE,
                   __LINE__);
    else
      w.evaluated("rt_2nd_shoe_angle", s2.shoe_angle_str);
    const bool planar = added && !bof2 && (s2.floor_type == HPD_FLOOR_FACE_CURVE || s2.floor_type == HPD_FLOOR_DIMENSIONS);
    if (planar) {
      w.expression("rt_2nd_ahp_x_exp_v1", s2.heel_point_str[0], EXP_UNIT_LENGTH, ZR_HPD_ERR_2ND_AHP_X, __LINE__);
      w.expression("rt_2nd_ahp_y_exp_v1", s2.heel_point_str[1], EXP_UNIT_LENGTH, ZR_HPD_ERR_2ND_AHP_Y, __LINE__);
    } else {
      w.evaluated("rt_2nd_ahp_x", s2.heel_point_str[0]);
      w.evaluated("rt_2nd_ahp_y", s2.heel_point_str[1]);
    }
    if (added && s2.floor_type == HPD_FLOOR_DIMENSIONS)
      w.expression("rt_2nd_ahp_z_exp_v1", s2.heel_point_str[2], EXP_UNIT_LENGTH, ZR_HPD_ERR_2ND_AHP_Z, __LINE__);
    else
      w.evaluated("rt_2nd_ahp_z", s2.heel_point_str[2]);
    bofAndFloorGeometry(w, "rt_2nd_", s2, nullptr);
  }

  w.integ("is_copy_right_shoe_orientation", v->copy_right_shoe_orientation);
  const HPD_apf_shoe_values_s& ls = v->left_shoe;
  const bool positioned = v->position_left_shoe;
  const bool copying = v->copy_right_shoe_orientation != 0;
  const bool free = positioned && !copying && !ls.use_bof;
  w.boolean("lt_use_BOF?", ls.use_bof != 0);
  w.integ("lt_shoe_floor_type", ls.floor_type);
  w.boolean("position_left_shoe?", positioned);
  if (free)
    w.expression("lt_shoe_angle_exp_v1", ls.shoe_angle_str, EXP_UNIT_ANGLE, ZR_HPD_ERR_LT_SHOE_ANGLE, __LINE__);
  else
    w.number("lt_shoe_angle", ls.shoe_angle);
  bool heel[3] = {false, false, false};
  heel[0] = heel[1] = free && (ls.floor_type == HPD_FLOOR_FACE_CURVE || ls.floor_type == HPD_FLOOR_DIMENSIONS);
  heel[2] = positioned && !copying && ls.floor_type == HPD_FLOOR_DIMENSIONS;
  const int codes[3] = {ZR_HPD_ERR_LT_AHP_X, ZR_HPD_ERR_LT_AHP_Y, ZR_HPD_ERR_LT_AHP_Z};
  heelPoint(w, "lt_", ls, heel, codes, __LINE__);
  bofAndFloorGeometry(w, "lt_", ls, nullptr);

  const bool moveAlong = driver && v->move_along != 0;
  w.boolean("UI_move_along_SgRP_curve?", moveAlong);
  w.evaluated("UI_SgRP_arclength", v->value_str[HPD_TEXT_SGRP_ARCLENGTH]);
  w.evaluated("UI_distance_off", v->value_str[HPD_TEXT_DISTANCE_OFF]);
  if ((driver && v->occ_position_method == 0 && moveAlong) || v->sgrp_type != 1) {
    w.number("input_sgrp_x", v->sgrp[0]);
    w.number("input_sgrp_y", v->sgrp[1]);
    w.number("input_sgrp_z", v->sgrp[2]);
  } else {
    w.expression("sgrp_x_exp_v1", v->value_str[HPD_TEXT_SGRP_X], EXP_UNIT_LENGTH, ZR_HPD_ERR_SGRP_X, __LINE__);
    w.expression("sgrp_y_exp_v1", v->value_str[HPD_TEXT_SGRP_Y], EXP_UNIT_LENGTH, ZR_HPD_ERR_SGRP_Y, __LINE__);
    w.expression("sgrp_z_exp_v1", v->value_str[HPD_TEXT_SGRP_Z], EXP_UNIT_LENGTH, ZR_HPD_ERR_SGRP_Z, __LINE__);
  }
  const int lock = v->lock_type;
  const bool seatExpression =
      driver && ((v->occ_position_method == 1 && lock != HPD_LOCK_A46_A47) || (v->occ_position_method == 0 && moveAlong));
  if (seatExpression)
    w.expression("seat_height_exp_v1", v->value_str[HPD_TEXT_SEAT_HEIGHT], EXP_UNIT_LENGTH, ZR_HPD_ERR_SEAT_HEIGHT,
                 __LINE__);
  else
    w.number("Input_Seat_Height", v->seat_height);
  if (v->sgrp_point != NULL_TAG) w.point("sgrp_point_tag", v->sgrp_point);
  w.integ("select_sgrp_type", v->sgrp_type);
  w.add("Invoke_UI?", "True");
  w.add("inTree?", "FALSE");
}

// ---------------------------------------------------------------------------
// Reading an instance.

class Reader {
 public:
  explicit Reader(const char* name) : name_(name ? name : "") {}

  std::string path(const char* param) const { return "Root:" + name_ + ":" + param + ":"; }

  // A parameter the instance lacks (older releases lack some) reads as
  // absent; any other failure of the rule engine is raised.
  bool integ(const char* param, int* out) const {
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
    if (!boolean(param, &b)) return false;
    *out = b ? 1 : 0;
    return true;
  }
  // A number into the value and, "%f", its text.
  bool numberText(const char* param, double* out, char* text) const {
    if (!number(param, out)) return false;
    setText(text, tessun::ruleNumber(*out).c_str());
    return true;
  }
  // A number formatted into a text only.
  bool text(const char* param, char* out) const {
    double v = 0.0;
    if (!number(param, &v)) return false;
    setText(out, tessun::ruleNumber(v).c_str());
    return true;
  }
  // The formula of the expression a parameter names.
  bool expressionText(const char* param, char* out) const {
    char* text = nullptr;
    if (ZR_ask_rl_expression_str(path(param).c_str(), &text) != 0 || !text) return false;
    setText(out, text);
    SM_free(text);
    return true;
  }
  // The text of an input as this version stores it; *isExpression tells
  // whether it is an expression's formula.
  bool input(int version, const char* oldName, const char* valueName, char* out, bool* isExpression = nullptr) const {
    std::string newName = std::string(oldName) + "_v1";
    char* text = nullptr;
    bool expression = false;
    if (!tessun::ruleParameterFound(ZR_ask_input_expression_str(name_.c_str(), version, oldName, newName.c_str(),
                                                                valueName, &text, &expression)) ||
        !text)
      return false;
    setText(out, text);
    SM_free(text);
    if (isExpression) *isExpression = expression;
    return true;
  }
  // An object list, replacing the record's array.
  bool objects(const char* param, int* count, tag_t** tags, bool inDisplayPart) const {
    int n = 0;
    tag_t* list = nullptr;
    if (!tessun::ruleParameterFound(ZR_RL_ask_objs_list(path(param).c_str(), &n, &list))) return false;
    if (inDisplayPart && n > 0) ZRINT_get_selected_objs_in_display_part(n, list);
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
    tag_t t = n > 0 ? list[0] : NULL_TAG;
    SM_free(list);
    return t;
  }
  // The object of a list that holds exactly one.
  bool singleObject(const char* param, tag_t* out) const {
    int n = 0;
    tag_t* list = nullptr;
    if (ZR_RL_ask_objs_list(path(param).c_str(), &n, &list) != 0) return false;
    bool one = n == 1;
    if (one) *out = list[0];
    SM_free(list);
    return one;
  }
  // Point i of "AHPs", mapped into the reference frame.
  bool heelPoint(int index, const HPD_apf_values_s* v, double out[3]) const {
    int n = 0;
    double* points = nullptr;
    if (!tessun::ruleParameterFound(ZR_RL_ask_point_list(path("AHPs").c_str(), &n, &points))) return false;
    bool found = index < n;
    if (found) ZR_map_point_abs2csys(v->frame_origin, v->frame_matrix, points + 3 * index, out);
    SM_free(points);
    return found;
  }

 private:
  std::string name_;
};

// The reference frame {point(origin), vector(X), vector(Y), vector(Z)}.
void readFrame(const Reader& r, HPD_apf_values_s* v) {
  double origin[3], matrix[9];
  if (!tessun::ruleParameterFound(ZR_RL_ask_frame(r.path("referenceFrame").c_str(), origin, matrix))) return;
  std::memcpy(v->frame_origin, origin, sizeof origin);
  std::memcpy(v->frame_matrix, matrix, sizeof matrix);
}

void readFloor(const Reader& r, const std::string& prefix, int version, HPD_apf_shoe_values_s* shoe) {
  std::string name = prefix + "floor_geometry", collector = name + "_collector";
  if (shoe->floor_type == HPD_FLOOR_FACE_CURVE) {
    r.objects(name.c_str(), &shoe->n_floor_geometry, &shoe->floor_geometry, false);
    if (version >= 2) shoe->floor_geometry_collector = r.firstObject(collector.c_str());
  } else if (shoe->floor_type == HPD_FLOOR_POINT) {
    r.singleObject(name.c_str(), &shoe->heel_point_object);
  }
}

void readBof(const Reader& r, const std::string& prefix, int version, HPD_apf_shoe_values_s* shoe) {
  std::string name = prefix + "BOF_geometry", collector = name + "_collector";
  r.objects(name.c_str(), &shoe->n_bof_geometry, &shoe->bof_geometry, true);
  shoe->bof_geometry_collector = version >= 2 ? r.firstObject(collector.c_str()) : NULL_TAG;
}

// Shoe angle and heel point of a shoe: the input texts in expression mode,
// the computed values in value mode (the heel point from "AHPs" when
// `ahpIndex` is not negative, else from the "_internal" values).
void readShoeInputs(const Reader& r, bool valueMode, int version, const std::string& prefix, int ahpIndex,
                    const HPD_apf_values_s* v, HPD_apf_shoe_values_s* shoe) {
  const char* axes[3] = {"x", "y", "z"};
  std::string angle = prefix + "shoe_angle_exp", angleValue = prefix + "shoe_angle_internal";
  if (!valueMode) {
    r.input(version, angle.c_str(), angleValue.c_str(), shoe->shoe_angle_str);
    for (int k = 0; k < 3; ++k) {
      std::string old = prefix + "ahp_" + axes[k] + "_exp", value = prefix + "ahp_" + axes[k] + "_internal";
      r.input(version, old.c_str(), value.c_str(), shoe->heel_point_str[k]);
    }
    return;
  }
  r.numberText(angleValue.c_str(), &shoe->shoe_angle, shoe->shoe_angle_str);
  if (ahpIndex >= 0) {
    double p[3];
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
  const int version = v->algorithm_version;
  HPD_apf_shoe_values_s* rs = &v->right_shoe;
  readBof(r, "rt_", version, rs);
  // Shoe angle, plan-view angle, ankle angle, heel y, x, z, lateral offset.
  struct Input {
    const char* oldName;
    const char* valueName;
    char* text;
    double* value;
  };
  const Input inputs[7] = {
      {"rt_shoe_angle_exp", "rt_shoe_angle_internal", rs->shoe_angle_str, &rs->shoe_angle},
      {"pv_angle_exp", "pv_angle_internal", v->value_str[HPD_TEXT_PV_ANGLE], &v->pv_angle},
      {"rt_ankle_angle_exp", "rt_ankle_angle_internal", rs->ankle_angle_str, &rs->ankle_angle},
      {"rt_ahp_y_exp", "rt_ahp_y_internal", rs->heel_point_str[1], &rs->heel_point[1]},
      {"rt_ahp_x_exp", "rt_ahp_x_internal", rs->heel_point_str[0], &rs->heel_point[0]},
      {"rt_ahp_z_exp", "rt_ahp_z_internal", rs->heel_point_str[2], &rs->heel_point[2]},
      {"rt_lateral_offset_exp", "rt_lateral_offset_internal", rs->lateral_offset_str, &v->lateral_offset},
  };
  for (int i = 0; i < 7; ++i) {
    bool heel = i >= 3 && i <= 5;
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
  r.integ("occ_position_method", &v->occ_position_method);
  r.boolInt("rt_use_BOF?", &rs->use_bof);
  r.boolInt("rt_use_floor?", &rs->floor_type);
  r.boolInt("rt_clear_interference?", &v->clear_interference);
  r.integ("rt_lock_type", &v->lock_type);
  r.integ("use_variable_toggle", &v->use_adjust_variable);
  r.boolInt("AssociatedPVAngle?", &v->associated_pv_angle);
  r.integ("rt_shoe_floor_type", &rs->floor_type);
  if (v->occ_position_method == 1) {
    r.integ("use_variable_toggle", &v->use_adjust_variable);
    r.integ("variable_type", &v->variable_type);
    char text[HPD_TEXT_SIZE] = "";
    bool found = false;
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
    if (found) {
      SM_free(v->adjust_variable_str);
      v->adjust_variable_str = SM_string_copy(text);
    }
  }
  readFloor(r, "rt_", version, rs);
}

void readPassenger(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  const int version = v->algorithm_version;
  HPD_apf_shoe_values_s* rs = &v->right_shoe;
  readBof(r, "rt_", version, rs);
  r.text("rt_ankle_angle_internal", rs->ankle_angle_str);
  readShoeInputs(r, valueMode, version, "rt_", 0, v, rs);
  r.boolInt("rt_use_BOF?", &rs->use_bof);
  r.boolInt("rt_use_floor?", &rs->floor_type);
  r.integ("rt_shoe_floor_type", &rs->floor_type);
  readFloor(r, "rt_", version, rs);

  HPD_apf_shoe_values_s* s2 = &v->second_right_shoe;
  readBof(r, "rt_2nd_", version, s2);
  readShoeInputs(r, valueMode, version, "rt_2nd_", -1, v, s2);
  r.boolInt("rt_2nd_use_BOF?", &s2->use_bof);
  r.boolInt("rt_2nd_use_floor?", &s2->floor_type);
  bool added = false;
  if (r.boolean("add_2nd_right_leg?", &added)) v->add_second_right_leg = added;
  r.integ("rt_2nd_shoe_floor_type", &s2->floor_type);
  readFloor(r, "rt_2nd_", version, s2);
}

void readLeft(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  const int version = v->algorithm_version;
  HPD_apf_shoe_values_s* ls = &v->left_shoe;
  readBof(r, "lt_", version, ls);
  readShoeInputs(r, valueMode, version, "lt_", 1, v, ls);
  r.boolInt("lt_use_BOF?", &ls->use_bof);
  r.boolInt("lt_use_floor?", &ls->floor_type);
  bool positioned = false;
  if (r.boolean("position_left_shoe?", &positioned)) v->position_left_shoe = positioned;
  r.integ("lt_shoe_floor_type", &ls->floor_type);
  r.integ("is_copy_right_shoe_orientation", &v->copy_right_shoe_orientation);
  readFloor(r, "lt_", version, ls);
}

void readSgrp(const Reader& r, bool valueMode, HPD_apf_values_s* v) {
  const int version = v->algorithm_version;
  if (valueMode) {
    r.numberText("update_sgrp_x", &v->sgrp[0], v->value_str[HPD_TEXT_SGRP_X]);
    r.numberText("update_sgrp_y", &v->sgrp[1], v->value_str[HPD_TEXT_SGRP_Y]);
    r.numberText("update_sgrp_z", &v->sgrp[2], v->value_str[HPD_TEXT_SGRP_Z]);
    r.numberText("chair_height", &v->seat_height, v->value_str[HPD_TEXT_SEAT_HEIGHT]);
    return;
  }
  r.input(version, "sgrp_x_exp", "update_sgrp_x", v->value_str[HPD_TEXT_SGRP_X]);
  r.input(version, "sgrp_y_exp", "update_sgrp_y", v->value_str[HPD_TEXT_SGRP_Y]);
  r.input(version, "sgrp_z_exp", "update_sgrp_z", v->value_str[HPD_TEXT_SGRP_Z]);
  bool isExpression = false;
  r.input(version, "seat_height_exp", "update_seat_height", v->value_str[HPD_TEXT_SEAT_HEIGHT], &isExpression);
  const bool lockedDriver = v->seating_position == 0 && v->occ_position_method == 1 &&
                            v->lock_type == HPD_LOCK_A46_A47 && v->variable_type != 0;
  if (!isExpression && (v->seating_position != 0 || lockedDriver))
    r.text("chair_height", v->value_str[HPD_TEXT_SEAT_HEIGHT]);
}

bool equalNoCase(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

}  // namespace

// ---------------------------------------------------------------------------

void ZR_HPD_init_values(HPD_apf_values_s* v) {
  std::memset(v, 0, sizeof *v);
  v->lower_leg_length = 400.0;
  v->upper_leg_length = 445.0;
  for (HPD_apf_shoe_values_s* shoe : {&v->right_shoe, &v->left_shoe, &v->second_right_shoe}) {
    shoe->shoe_angle = 51.0;
    shoe->host_value_3 = 325.0;
    for (auto& text : shoe->heel_point_str) setText(text, "0.0");
    shoe->host_flag = true;
    shoe->floor_type = HPD_FLOOR_DIMENSIONS;
    setText(shoe->shoe_angle_str, "90.0");
    setText(shoe->ankle_angle_str, "51.0");
    setText(shoe->lateral_offset_str, "0.0");
  }
  v->back_angle = 22.0;
  const char* texts[HPD_VALUE_TEXT_COUNT] = {"445", "400", "22.0", "0.0", "0.0", "0.0",
                                             "0.0", "0.0", "0.0",  "0.0", "0.0", "0.0"};
  for (int i = 0; i < HPD_VALUE_TEXT_COUNT; ++i) setText(v->value_str[i], texts[i]);
  v->sgrp_type = 1;
  v->move_along = 1;
  v->variable_type = 1;
  v->lock_type = HPD_LOCK_A47_H30;
  v->adjust_variable = 800.0;
  v->adjust_variable_str = SM_string_copy("800.0");
  setText(v->reserved_str, "250");
  v->seat_track_travel = 120.0;
  v->dpoint_floor_distance = 285.0;
}

void ZR_HPD_free_values(HPD_apf_values_s* v) {
  for (HPD_apf_shoe_values_s* shoe : {&v->right_shoe, &v->left_shoe, &v->second_right_shoe}) {
    SM_free(shoe->floor_geometry);
    SM_free(shoe->bof_geometry);
    shoe->floor_geometry = shoe->bof_geometry = nullptr;
    shoe->n_floor_geometry = shoe->n_bof_geometry = 0;
  }
  SM_free(v->adjust_variable_str);
  v->adjust_variable_str = nullptr;
}

void ZR_HPD_values_free::operator()(HPD_apf_values_s* values) const noexcept {
  if (!values) return;
  ZR_HPD_free_values(values);
  SM_free(values);
}

ZR_HPD_values_ptr ZR_HPD_new_values() {
  ZR_HPD_values_ptr values(static_cast<HPD_apf_values_s*>(SM_alloc(sizeof(HPD_apf_values_s))));
  ZR_HPD_init_values(values.get());
  return values;
}

int ZR_HPD_create_hpd_rule(HPD_apf_values_s* values, const char* name) {
  // A mark that cannot be set raises its code to the caller, which reports
  // it; nothing is written.
  tessun::InnerMark mark(kMarkName, true);
  mark.deletingLaterMarks();
  int result = 0;
  int line = __LINE__;
  try {
    try {
      Writer w(name, true);
      collectHpdParameters(w, values, name);
      line = __LINE__ + 1;
      result = w.create(ZR_HPD_RULE_CLASS);
      line = __LINE__ + 1;
      if (int rc = UPDATE_do_update()) ERROR_raise(rc);
      mark.restoreImportance();
    } catch (const ExpressionFailure& failure) {
      line = failure.line;
      ERROR_raise(failure.code);
    }
  } catch (const Corvane::Error::Exception& e) {
    e.report(kSourceName, line);
    mark.undo();
    mark.end();
    mtClearStatusArea();
    throw;
  }
  mark.keep();
  mark.end();
  mtClearStatusArea();
  return result;
}

int ZR_HPD_create_occupant_packaging_rule(int mode, HPD_apf_values_s* v, const char* name) {
  HPD_apf_shoe_values_s& rs = v->right_shoe;
  if (mode == ZR_HPD_OCC_FROM_OCCUPANT_SHEET) {
    rs.floor_type = rs.heel_point_object != NULL_TAG ? HPD_FLOOR_POINT
                    : rs.n_floor_geometry > 0        ? HPD_FLOOR_FACE_CURVE
                                                     : HPD_FLOOR_DIMENSIONS;
    v->sgrp_type = v->sgrp_point == NULL_TAG ? 1 : 0;
  }
  Writer w(name, false);
  int count = 0;
  char** vehicles = nullptr;
  if (int rc = ZR_RL_ask_rules("%kz_zr_sae_packaging_guideline", &count, &vehicles)) ERROR_raise(rc);
  if (count > 0) w.add("vehicle_setting", std::string(vehicles[0]) + ":");
  for (int i = 0; i < count; ++i) SM_free(vehicles[i]);
  SM_free(vehicles);

  std::string stepStatus;
  bool haveStepStatus = false;
  const std::string existing = std::string("root:") + (name ? name : "") + ":";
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
    if (tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path.c_str(), &n, &flags))) {
      haveStepStatus = true;
      stepStatus = "{";
      for (int i = 0; i < n; ++i) stepStatus += std::string(i ? "," : "") + (flags[i] ? "True" : "False");
      stepStatus += "}";
    }
    SM_free(flags);
  }

  const bool driver = v->seating_position == 0;
  w.add("Algorithm_version", "3");
  w.integ("layout_row", v->layout_row);
  w.integ("layout_pos", v->layout_pos);
  w.integ("male_female_ratio", v->male_female_ratio);
  w.number("seat_track_travel", v->seat_track_travel);
  w.integ("restraint_system_type", v->restraint_system_type);
  w.number("dis_dpoint_floor", v->dpoint_floor_distance);
  if (haveStepStatus) w.add("step_status", stepStatus);
  w.integ("UI_leg_length_type", v->leg_length_type);
  w.number("upper_leg_length", v->upper_leg_length);
  w.number("lower_leg_length", v->lower_leg_length);
  w.number("target_back_angle", v->back_angle);
  w.number("target_lumbar_support", v->lumbar_support);
  w.number("target_cushion_angle", v->cushion_angle);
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
    bofAndFloorGeometry(w, "rt_", rs, nullptr);
    w.integ("use_variable_toggle", v->use_adjust_variable);
    w.integ("variable_type", v->variable_type);
    bool plain = !v->use_adjust_variable;
    if (v->use_adjust_variable &&
        !w.expression("adjust_variable_exp", v->adjust_variable_str, EXP_UNIT_LENGTH, ZR_HPD_ERR_ADJUST_VARIABLE,
                      __LINE__)) {
      // The user has seen the expression error; the occupant keeps the
      // variable's number so the instance stays complete, and the caller
      // learns that the expression was not made.
      result = ZR_HPD_ERR_ADJUST_VARIABLE;
      w.number("adjust_variable", v->adjust_variable);
    }
    if (plain)
      w.add("adjust_variable", isPlainNumber(v->adjust_variable_str) ? std::string(v->adjust_variable_str)
                                                                     : tessun::ruleNumber(v->adjust_variable));
  } else {
    w.boolean("rt_use_BOF?", rs.use_bof != 0);
    w.integ("rt_shoe_floor_type", rs.floor_type);
    w.number("rt_ankle_angle", rs.ankle_angle);
    w.number("rt_shoe_angle", rs.shoe_angle);
    w.number("rt_ahp_x", rs.heel_point[0]);
    w.number("rt_ahp_y", rs.heel_point[1]);
    w.number("rt_ahp_z", rs.heel_point[2]);
    bofAndFloorGeometry(w, "rt_", rs, nullptr);
  }
  const HPD_apf_shoe_values_s& ls = v->left_shoe;
  w.boolean("lt_use_BOF?", ls.use_bof != 0);
  w.integ("lt_shoe_floor_type", ls.floor_type);
  w.boolean("position_left_shoe?", v->position_left_shoe);
  w.number("lt_shoe_angle", ls.shoe_angle);
  w.number("lt_ahp_x", ls.heel_point[0]);
  w.number("lt_ahp_y", ls.heel_point[1]);
  w.number("lt_ahp_z", ls.heel_point[2]);
  bofAndFloorGeometry(w, "lt_", ls, nullptr);

  w.boolean("UI_move_along_SgRP_curve?", driver && v->move_along != 0);
  w.evaluated("UI_SgRP_arclength", v->value_str[HPD_TEXT_SGRP_ARCLENGTH]);
  w.number("UI_distance_off", v->distance_off);
  w.number("input_sgrp_x", v->sgrp[0]);
  w.number("input_sgrp_y", v->sgrp[1]);
  w.number("input_sgrp_z", v->sgrp[2]);
  w.number("Input_Seat_Height", v->seat_height);
  if (v->sgrp_point != NULL_TAG) w.point("sgrp_point_tag", v->sgrp_point);
  w.integ("select_sgrp_type", v->sgrp_type);
  w.add("inTree?", "FALSE");

  if (int rc = w.create(ZR_HPD_OCCUPANT_RULE_CLASS)) ERROR_raise(rc);
  if (mode == ZR_HPD_OCC_FROM_OCCUPANT_SHEET || mode == ZR_HPD_OCC_FROM_HPD_TOOL)
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
  return result;
}

int ZR_HPD_read_rule_values(bool valueMode, const char* name, HPD_apf_values_s* v) {
  std::string instance = std::string("Root:") + (name ? name : "") + ":";
  if (!ZR_RL_ask_rule_exist(instance.c_str())) return 1;
  Reader r(name);
  readFrame(r, v);
  r.integ("Algorithm_version", &v->algorithm_version);
  r.integ("seating_position", &v->seating_position);
  r.integ("vehicle_class", &v->vehicle_class);
  r.integ("male_female_ratio", &v->male_female_ratio);
  r.integ("UI_leg_length_type", &v->leg_length_type);
  const int version = v->algorithm_version;

  char* upperText = v->value_str[HPD_TEXT_UPPER_LEG];
  char* lowerText = v->value_str[HPD_TEXT_LOWER_LEG];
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
  for (const Target& t : targets) {
    if (valueMode) r.numberText(t.value, t.number, t.text);
    else r.expressionText(version == 0 ? t.v0 : t.v1, t.text);
  }

  if (v->seating_position == 0) readDriver(r, valueMode, v);
  else readPassenger(r, valueMode, v);
  readLeft(r, valueMode, v);

  if (!r.integ("UI_move_along_SgRP_curve?", &v->move_along)) r.boolInt("UI_move_along_SgRP_curve?", &v->move_along);
  r.text("UI_SgRP_arclength", v->value_str[HPD_TEXT_SGRP_ARCLENGTH]);
  r.text("UI_distance_off", v->value_str[HPD_TEXT_DISTANCE_OFF]);
  readSgrp(r, valueMode, v);
  r.singleObject("sgrp_point_tag", &v->sgrp_point);
  r.integ("select_sgrp_type", &v->sgrp_type);
  return 0;
}

void ZR_HPD_ask_leg_geometry(const char* name, int leg, int* count, tag_t** objects, bool* isLeg) {
  *count = 0;
  *objects = nullptr;
  *isLeg = false;
  static const char* const kLegs[5] = {"Right_Leg", "Left_Leg", "Right_Leg_2nd", "Center_Leg", "Center_Leg_2nd"};
  std::string instance = std::string("root:") + (name ? name : "") + ":";
  if (!ZR_RL_ask_rule_exist(instance.c_str())) return;
  if (leg < 0 || leg > 4) return;
  std::string path = instance + "HPD_geometry:" + kLegs[leg] + ":";
  if (!ZR_HPD_rule_has_member(path.c_str(), "Display_Geometry")) return;
  char* ruleClass = nullptr;
  if (HK_RL_ask_instance_class(path.c_str(), &ruleClass) != 0) return;
  bool leggy = equalNoCase(ruleClass, ZR_HPD_LEG_RULE_CLASS);
  SM_free(ruleClass);
  if (!leggy) return;
  *isLeg = true;
  tessun::ruleParameterFound(ZR_RL_ask_objs_list((path + "Display_Geometry:").c_str(), count, objects));
}

bool ZR_HPD_rule_has_member(const char* instancePath, const char* member) {
  if (CONTEXT_ask_work_part() == NULL_TAG) return false;
  char* ruleClass = nullptr;
  if (HK_RL_ask_instance_class(instancePath, &ruleClass) == 0) {
    bool declared = HK_RL_is_rule_in_class(ruleClass, member);
    SM_free(ruleClass);
    if (declared) return true;
  }
  std::string path = std::string(instancePath ? instancePath : "") + (member ? member : "") + ":";
  KBL_rule_value_t value;
  int rc = KBL_evaluate_rule_to_value(path.c_str(), &value);
  return rc != 620002 && rc != 620003;
}

bool ZR_HPD_is_output_geometry(tag_t object, const char* name) {
  std::string instance = std::string("Root:") + (name ? name : "") + ":";
  if (!ZR_RL_ask_rule_exist(instance.c_str())) return false;
  int n = 0;
  tag_t* list = nullptr;
  if (ZR_RL_ask_objs_list((instance + "Output_Geometry:").c_str(), &n, &list) != 0) return false;
  bool found = false;
  for (int i = 0; i < n; ++i) found = found || list[i] == object;
  SM_free(list);
  return found;
}
