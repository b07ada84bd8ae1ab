// The load of a windshield vision zone run. Create: the customer defaults,
// a new automatic rule name and the default vehicle coordinate system.
// Edit: the edited instance read back with the writer's rows where a row
// holds the value the step keeps, the expressions of the calculated V
// points by the names of the instance's algorithm version, the object lists
// from the rule class's "_used" outputs, and the step expressions made to
// match. A value the instance does not have keeps its initial value; a
// rule engine that fails to answer is raised, never read as a missing
// value.
#include "windshield/zr_wswiz_load.h"

#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "windshield/zr_wswiz_defaults.h"
#include "windshield/zr_wswiz_step_exps.h"
#include "windshield/zr_wswiz_steps.h"
#include "windshield/zr_wswiz_writer.h"

using namespace Corvane;

namespace {

// The engine's answers for an instance that does not exist, a parameter it
// does not have and a parameter of another kind.
constexpr int kNoRuleInstance = 620002;
constexpr int kNoRuleParameter = 620003;
constexpr int kWrongRuleType = 620004;

// The values an edit holds before it reads the instance: what stays where
// the instance gives none.
ZR_WSWIZ_rule_data loadStartValues(const ZR_ws_default_value_s& defaults) {
  ZR_WSWIZ_rule_data d;
  d.version = 0;
  d.leftSide = true;
  d.offset = 25.4;
  d.offsetBoundaryColor = 1;
  d.wipedArea = true;
  d.wipedAreaColor = 1;
  // An instance that shows the wiped area without a precision takes the
  // default precision.
  d.precision = defaults.wiper_precision;
  d.areaA = d.areaB = d.areaC = d.curvesFlat = true;
  d.colorA = d.colorB = d.colorC = d.curvesFlatColor = 1;
  return d;
}

class InstanceReader {
 public:
  explicit InstanceReader(std::string name) : name_(std::move(name)) {}

  std::string path(const char* parameter) const { return tessun::instanceRulePath("root:", name_, parameter); }
  // Reads the named rows (those written for `d` as read so far) into `d`.
  void rows(std::initializer_list<const char*> names, ZR_WSWIZ_rule_data* d) const {
    tessun::readRows(
        ZR_WSWIZ_rule_rows(), names, [this](const char* p) { return path(p); },
        [](int rc) { return tessun::ruleParameterFound(rc); }, d);
  }
  // The formula of the expression a parameter names; "" without one.
  std::string expression(const char* parameter) const {
    char* text = nullptr;
    const int rc = ZR_ask_rl_expression_str(path(parameter).c_str(), &text);
    tessun::HostString held(text);
    return tessun::ruleParameterFound(rc) && text ? text : "";
  }
  // An object parameter, mapped into the displayed part; none without one.
  tag_t object(const char* parameter) const {
    tag_t object = NULL_TAG;
    if (!tessun::ruleParameterFound(ZR_RL_ask_object(path(parameter).c_str(), &object))) return NULL_TAG;
    if (object != NULL_TAG) ZRINT_get_selected_objs_in_display_part(1, &object);
    return object;
  }
  // An object list, mapped into the displayed part.
  std::vector<tag_t> objects(const char* parameter) const {
    return ZRINT_ask_rule_objs_in_display_part(path(parameter).c_str());
  }
  // A collector list stands for its collector when it holds exactly one.
  tag_t collector(const char* parameter) const { return ZRINT_ask_rule_collector(path(parameter).c_str()); }

 private:
  std::string name_;
};

tag_t* dataOf(std::vector<tag_t>& list) { return list.empty() ? nullptr : list.data(); }

void setStepStatus(ZR_WSWIZ_app* app, int index, bool status) {
  ZR_WSWIZ_parameter_step<ZR_WIZ_design_step>(app, index)->setStatus(status);
}

void clearEyeStep(ZR_WIZ_eye_step* eye) {
  eye->setPercentItemOnoff(false);
  eye->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
  char empty[] = "";
  eye->setEyellipse(empty, empty);
}

// The hip point's X, Y, Z and the back angle as the formulas of the
// instance's expressions. Instances written before the algorithm version
// (version 0) name them without the "_v1" of the current names.
void readHipPoint(const InstanceReader& read, int version, std::string formulas[4]) {
  static const char* const kCurrent[4] = {"Hip_Point_X_exp_v1", "Hip_Point_Y_exp_v1", "Hip_Point_Z_exp_v1",
                                          "Back_Angle_exp_v1"};
  static const char* const kFirstVersion[4] = {"Hip_Point_X_exp", "Hip_Point_Y_exp", "Hip_Point_Z_exp",
                                               "Back_Angle_exp"};
  for (int i = 0; i < 4; ++i) formulas[i] = read.expression(version >= 1 ? kCurrent[i] : kFirstVersion[i]);
}

void loadEdit(ZR_WSWIZ_app* app, const std::string& name, const ZR_ws_default_value_s& defaults) {
  const InstanceReader read(name);
  ZR_WSWIZ_rule_data d = loadStartValues(defaults);
  read.rows({"Algorithm_version", "Required_Percent_Source_Type", "Standard"}, &d);
  app->setReqSourceType(d.sourceType);
  ZR_WSWIZ_standard_group(app)->setStandard(d.standard);
  d.classB = d.standard == 1;
  d.fmvss = d.standard == 3;
  d.ece = d.standard == 2 || d.standard == 4;

  // The parameter steps the standard uses.
  read.rows({"Vehicle_Type", "Car_Width", "Input_Method"}, &d);
  if (d.classB) ZR_WSWIZ_parameter_step<ZR_WSWIZ_sae_vclass_step>(app, 0)->setVehicleType(d.vehicleType);
  else setStepStatus(app, 0, false);
  if (d.fmvss) ZR_WSWIZ_parameter_step<ZR_WSWIZ_fmvss_std_step>(app, 1)->setCarWidth(d.carWidth);
  else setStepStatus(app, 1, false);
  if (d.ece) ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_method_step>(app, 3)->setVPointMethod(d.inputMethod);
  else setStepStatus(app, 3, false);
  const int method = d.inputMethod;

  // The eyellipse goes to the eyellipse step, or to the EEC points feature
  // step for ECE and GB by such a feature.
  const bool eecFeature = d.ece && method == 2;
  d.eyellipse = !d.ece || eecFeature;
  read.rows({"Eyellipse_Instance_Name"}, &d);
  char feature[] = "";
  ZR_WIZ_eye_step* eye = nullptr;
  if (!d.ece) eye = ZR_WSWIZ_parameter_step<ZR_WSWIZ_sae_eye_step>(app, 2);
  else if (eecFeature) eye = ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_feature_step>(app, 6);
  else setStepStatus(app, 2, false);
  if (eye) {
    eye->setEyellipse(feature, &d.eyellipseName[0]);
    eye->reviewLoadedChoice("Windshield Vision Zones");
  }

  const std::string rule = name;
  ZR_WSWIZ_create_step_exps(rule.c_str());
  switch (d.standard) {
    case 0:
      ZR_WSWIZ_set_step_exps(rule.c_str(), false, false, true, false, false, false, false);
      break;
    case 1:
      ZR_WSWIZ_set_step_exps(rule.c_str(), true, false, true, false, false, false, false);
      break;
    case 3:
      ZR_WSWIZ_set_step_exps(rule.c_str(), false, true, true, false, false, false, false);
      break;
    default:
      if (method >= 0 && method <= 2)
        ZR_WSWIZ_set_step_exps(rule.c_str(), false, false, false, true, method == 0, method == 1, method == 2);
      break;
  }

  // The V points: calculated from the hip point and back angle, or picked.
  d.hipPoint = d.ece && method == 0;
  d.vPoints = d.ece && method == 1;
  if (d.hipPoint) {
    std::string formulas[4];
    readHipPoint(read, d.version, formulas);
    read.rows({"ECE_Left_Side"}, &d);
    auto* para = ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_para_step>(app, 4);
    para->setECEParameters(formulas[0].c_str(), formulas[1].c_str(), formulas[2].c_str(), formulas[3].c_str());
    para->setleftside(d.leftSide);
  } else {
    setStepStatus(app, 4, false);
  }
  if (d.vPoints) {
    const tag_t v1 = read.object("V1_Point");
    const tag_t v2 = read.object("V2_Point");
    read.rows({"ECE_Left_Side"}, &d);
    auto* points = ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_point_step>(app, 5);
    points->setECEVPoints(v1, v2);
    points->setleftside(d.leftSide);
    points->setSelectPoint1(true);
    points->setSelectPoint2(true);
  } else {
    setStepStatus(app, 5, false);
  }

  // The windshield: the objects in use, read from the rule class.
  ZR_WSWIZ_ws_group* ws = ZR_WSWIZ_windshield_group(app);
  read.rows({"Windshield_Type"}, &d);
  ws->setWindsheildType(d.windshieldType);
  std::vector<tag_t> windshield = read.objects("Windshield_used");
  ws->setWindshieldObjs(static_cast<int>(windshield.size()), dataOf(windshield));
  ws->setWindCollector(read.collector("windshield_collector"));
  std::vector<tag_t> band = read.objects("Dark_Band_Curves_used");
  ws->setDarkBandCurves(static_cast<int>(band.size()), dataOf(band));
  ws->setDarkBandCollector(read.collector("dark_band_collector"));
  read.rows({"Offset_Value"}, &d);
  ws->setOffsetValue(d.offset);

  // The wiper system: as written with the wiped area shown, else the
  // defaults of the pattern for the driving side.
  read.rows({"Wiped_Area_visi"}, &d);
  tag_t left = NULL_TAG, right = NULL_TAG;
  if (d.wipedArea) {
    read.rows({"Wiped_Area_color", "Wiper_System_Type", "Wiper_Precision", "Wiper_Left_Arm_Length",
               "Wiper_Right_Arm_Length", "Wiper_Left_Blade_Length", "Wiper_Right_Blade_Length",
               "Wiper_Left_Park_Angle", "Wiper_Right_Park_Angle", "Wiper_Left_Wipe_Angle", "Wiper_Right_Wipe_Angle",
               "Wiper_Left_Blade_Angle", "Wiper_Right_Blade_Angle"},
              &d);
    left = read.object("Wiper_Left_Pivot_Point");
    if (d.wiperSystemType != 2) right = read.object("Wiper_Right_Pivot_Point");
  } else {
    d.wiperSystemType = defaults.wiper_system_type;
    d.precision = defaults.wiper_precision;
    d.wipedAreaColor = defaults.wiped_area_color;
    ZR_ws_wiper_arm_s l{}, r{};
    wswiz::defaultArms(defaults, d.wiperSystemType, ZR_WSWIZ_ask_driving_side(app), &l, &r);
    d.leftArm = l.arm_length;
    d.rightArm = r.arm_length;
    d.leftBlade = l.blade_length;
    d.rightBlade = r.blade_length;
    d.leftPark = l.park_angle;
    d.rightPark = r.park_angle;
    d.leftWipe = l.wipe_angle;
    d.rightWipe = r.wipe_angle;
    d.leftBladeAngle = l.blade_angle;
    d.rightBladeAngle = r.blade_angle;
  }
  ZR_WSWIZ_option_group* wiper = ZR_WSWIZ_wiper_group(app);
  wiper->setOptionParameters(d.wipedArea, d.wiperSystemType, d.precision, d.leftArm, d.rightArm, d.leftBlade,
                             d.rightBlade, d.leftPark, d.rightPark, d.leftWipe, d.rightWipe, d.leftBladeAngle,
                             d.rightBladeAngle);
  wiper->setOptionPoints(left, right);
  if (left != NULL_TAG) wiper->setSelectPoint1(true);
  if (right != NULL_TAG) wiper->setSelectPoint2(true);

  // The output.
  read.rows({"Offset_Boundary_Color", "Area_A_visi", "Area_A_color", "Area_B_visi", "Area_B_color", "Area_C_visi",
             "Area_C_color", "Curves_Flat_visi", "Curves_Flat_color"},
            &d);
  ZR_WSWIZ_display_group* output = ZR_WSWIZ_output_group(app);
  output->setDisplayParameters(d.areaA, d.colorA, d.areaB, d.colorB, d.areaC, d.colorC, d.curvesFlat,
                               d.curvesFlatColor, d.wipedAreaColor, d.offsetBoundaryColor);
  // Without the wiped area the output step must be confirmed again.
  if (!d.wipedArea) static_cast<ZR_WIZ_design_step*>(output->getStepAtIndex(0))->setResult(false);
}

}  // namespace

void ZR_WSWIZ_load_parameters(ZR_WSWIZ_app* app, int mode, tag_t object) {
  ZR_ws_default_value_s* defaults = ZR_WSWIZ_ask_default_values();
  ZR_default_value_s general{};
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  for (int i = 0; i < 3; ++i) defaults->sgrp[i] = general.sgrp[i];
  defaults->back_angle = static_cast<int>(general.back_angle);
  const tag_t part = CONTEXT_ask_work_part();
  defaults->units = PART_ask_units(part);
  ZR_WSWIZ_read_default_values(defaults);

  const bool edit = mode == 1;
  app->setFrec(edit && object != NULL_TAG ? FREC_create_record(object) : nullptr);
  clearEyeStep(ZR_WSWIZ_parameter_step<ZR_WIZ_eye_step>(app, 2));
  clearEyeStep(ZR_WSWIZ_parameter_step<ZR_WIZ_eye_step>(app, 6));

  double origin[3] = {0.0, 0.0, 0.0}, matrix[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int type = 0;
  if (!edit) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    char* name = nullptr;
    if (int rc = CK_RL_auto_get_next_rule_name(ZR_WSWIZ_RULE_PREFIX, &name)) ERROR_raise(rc);
    tessun::HostString held(name);
    app->setRuleName(name);
    app->setReqSourceType(defaults->req_source_type);
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    return;
  }

  app->setEdit(true);
  app->initAllStepStatus(true);
  app->initAllStepResult(true);
  ZR_WSWIZ_output_group(app)->setClickApply(false);
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (object != NULL_TAG) {
    if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
    if (klink != NULL_TAG)
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  // Without an instance the run writes a new one: it takes the next
  // automatic name now, as a create does, so that the step expressions the
  // run makes are named by it and go with it.
  if (instance == NULL_TAG) {
    char* next = nullptr;
    if (int rc = CK_RL_auto_get_next_rule_name(ZR_WSWIZ_RULE_PREFIX, &next)) ERROR_raise(rc);
    tessun::HostString held(next);
    app->setRuleName(next);
    return;
  }
  if (int rc = ZR_get_csys(part, origin, matrix, &type)) ERROR_raise(rc);
  app->setVehicleCsys(origin, matrix);
  char* chain = nullptr;
  if (int rc = KBL_ask_instance_namechain(instance, &chain)) ERROR_raise(rc);
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  if (int rc = ZR_ask_rule_string(chain, &name)) ERROR_raise(rc);
  tessun::HostString heldName(name);
  if (!tessun::checkNameFits(name ? name : "", "rule name"))
    throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
  app->setRuleName(name ? name : "");
  loadEdit(app, name ? name : "", *defaults);
}

bool ZR_WSWIZ_ask_driving_side(ZR_WSWIZ_app* app) {
  int standard = 0;
  ZR_WSWIZ_standard_group(app)->askStandard(&standard);
  bool left = true;
  if (standard == 2 || standard == 4) {
    int method = 0;
    ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_method_step>(app, 3)->askVPointMethod(&method);
    if (method == 0) ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_para_step>(app, 4)->askleftside(&left);
    else if (method == 1) ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_point_step>(app, 5)->askleftside(&left);
    return left;
  }
  char *feature = nullptr, *instance = nullptr;
  ZR_WSWIZ_parameter_step<ZR_WSWIZ_sae_eye_step>(app, 2)->askEyellipse(&feature, &instance);
  tessun::HostString heldFeature(feature), heldInstance(instance);
  if (!instance) return true;
  const std::string path = tessun::instanceRulePath("root:", instance, "Driving_Side");
  bool value = true;
  const int rc = ZR_RL_ask_boolean(path.c_str(), &value);
  if (rc == 0) return value;
  // A side that cannot be read, for whatever reason, is left-hand drive.
  // An eyellipse that is gone, or has no driving side, is simply so; a
  // failure of the host is told the user on the way.
  if (rc != kNoRuleInstance && rc != kNoRuleParameter && rc != kWrongRuleType)
    Corvane::Error::Exception(rc).report("zr_wswiz_load", __LINE__);
  return true;
}
