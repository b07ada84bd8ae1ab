// The values an A-pillar obstruction run starts from: the tool's customer
// defaults in both modes, a new automatic name and the default vehicle
// frame in a create run, and in an edit run the parameters of the edited
// instance. A parameter the instance does not hold takes a fixed fallback
// (0, 0.0, none, an empty list), never what a reader left behind; a failure
// of the rule engine itself fails the run.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "vision/zr_apowiz_app.h"
#include "vision/zr_apowiz_rule.h"

namespace {

using namespace Corvane;
using tessun::ruleParameterFound;

// What the keys' fields take: the standard, eye method, analysis method,
// limit method and side are items of their steps' choices; the angles are
// real fields without limits (the report step shows them unsigned and
// clamps only what its scales are moved to).
const tessun::Takes kApoStandards = tessun::Takes::itemOf(4);
const tessun::Takes kApoEyeMethods = tessun::Takes::itemOf(3);
const tessun::Takes kApoAnalysisMethods = tessun::Takes::itemOf(2);
const tessun::Takes kApoLimitMethods = tessun::Takes::itemOf(3);
const tessun::Takes kApoSides = tessun::Takes::itemOf(2);
const tessun::Takes kApoAngles = tessun::Takes::anything();

// The turn angles carry the side: positive on the left, negative on the
// right, whatever sign the key gave.
double sidedAngle(double value, int side) { return side == 0 ? std::fabs(value) : -std::fabs(value); }

// The eyellipse percentile choice of the general vehicle defaults.
ZR_eye_percentile_type_t percentileOf(int code) {
  return code == 1 ? ZR_EYE_PERCENTILE_99 : ZR_EYE_PERCENTILE_95;
}

// Reads the parameters of one instance by its rule path ("root:NAME:").
class InstanceReader {
 public:
  explicit InstanceReader(std::string path) : path_(std::move(path)) {}

  // The instance's field parameters of these names, as the writer's rows
  // read them, into `d` (decided again after them); one the instance lacks
  // keeps its value.
  void rows(ZR_APOWIZ_rule_data* d, std::initializer_list<const char*> names) {
    tessun::readRows(
        ZR_APOWIZ_rule_rows(), names, [this](const char* name) { return at(name); }, ruleParameterFound, d);
    ZR_APOWIZ_rule_decide(d);
  }
  void point(const char* name, double out[3]) {
    double value[3] = {0.0, 0.0, 0.0};
    if (!ruleParameterFound(ZR_RL_ask_point(at(name).c_str(), value)))
      for (double& v : value) v = 0.0;
    for (int i = 0; i < 3; ++i) out[i] = value[i];
  }
  // An object as the displayed part holds it; none when absent.
  tag_t object(const char* name) {
    tag_t value = NULL_TAG;
    if (!ruleParameterFound(ZR_RL_ask_object(at(name).c_str(), &value))) return NULL_TAG;
    if (value != NULL_TAG) ZRINT_get_selected_objs_in_display_part(1, &value);
    return value;
  }
  // Objects as the displayed part holds them; empty when absent.
  std::vector<tag_t> objects(const char* name) {
    int count = 0;
    tag_t* tags = nullptr;
    const bool found = ruleParameterFound(ZR_RL_ask_objs_list(at(name).c_str(), &count, &tags));
    tessun::HostArray<tag_t> held(tags);
    std::vector<tag_t> out;
    if (!found || !tags || count <= 0) return out;
    out.assign(tags, tags + count);
    ZRINT_get_selected_objs_in_display_part(count, out.data());
    return out;
  }
  // The only object of a stored collector list, or none.
  tag_t collector(const char* name) {
    std::vector<tag_t> list = objects(name);
    return list.size() == 1 ? list[0] : NULL_TAG;
  }
  // The rule name of the instance a reference parameter names, also when
  // that instance is gone; empty when absent.
  std::string instanceName(const char* name) { return ZR_WIZ_ask_referenced_instance(at(name).c_str()); }

 private:
  std::string at(const char* name) const { return path_ + name + ":"; }
  std::string path_;
};

tag_t* dataOrNull(std::vector<tag_t>& list) { return list.empty() ? nullptr : list.data(); }

// Loads the edited instance into the steps; returns the step the eye
// group shows for it: the standard's eye step for a picked pivot point,
// else the eyellipse step.
int loadInstance(ZR_APOWIZ_app* app, const std::string& path) {
  InstanceReader read(path);
  ZR_APOWIZ_standard_step* standardStep = app->askStandardStep();
  ZR_APOWIZ_rule_data d;
  read.rows(&d, {"standard"});
  const int standard = d.standard;
  standardStep->setStandard(standard);
  ZR_APOWIZ_eye_step* eye = app->askEyeStep();

  read.rows(&d, {"EyeMethod"});
  const int eyeMethod = d.eyeMethod;
  eye->setEyeMethod(eyeMethod);
  if (d.pivot) {
    double point[3];
    read.point("Existing_P_point", point);
    eye->setEyePoint(point);
    eye->setEyePointTag(read.object("Existing_P_point_input"));
  } else {
    ZR_APOWIZ_eyellipse_step* eyellipse = app->askEyellipseStep();
    std::string instance = read.instanceName("eyellipse");
    char feature[] = "";
    eyellipse->setEyellipse(feature, instance.data());
    read.rows(&d, {"eyellipse_percentile"});
    eyellipse->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(d.eyellipsePercentile));
  }

  ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
  read.rows(&d, {"AnalysisMethod"});
  obstruction->setObstructionMethod(d.analysisMethod);
  if (d.criteria) {
    read.rows(&d, {"LimitMethod"});
    obstruction->setLimitMethod(d.limitMethod);
    read.rows(&d, {"TargetAngle"});
    obstruction->setObstructionAngle(d.targetAngle);
    if (d.limitPoint) {
      double point[3];
      read.point("LimitPoint", point);
      obstruction->setLimitPoint(point);
      obstruction->setLimitPointTag(read.object("LimitPoint_input"));
    } else {
      std::vector<tag_t> geometry = read.objects("LimitGeometry_used");
      obstruction->setLimitationGeom(static_cast<int>(geometry.size()), dataOrNull(geometry));
      obstruction->setLimitationGeomCollector(read.collector("LimitGeometry_collector"));
    }
  } else {
    std::vector<tag_t> geometry = read.objects("APillarGeom_used");
    int count = 0;
    tag_t* faces = nullptr;
    ZR_UTIL_expand_bodies_to_faces(static_cast<int>(geometry.size()), dataOrNull(geometry), &count, &faces);
    tessun::HostArray<tag_t> heldFaces(faces);
    obstruction->setAPillarGeom(faces ? count : 0, faces);
    obstruction->setAPillarGeomCollector(read.collector("APillarGeom_collector"));
    if (standard == ZR_APOWIZ_EEC || standard == ZR_APOWIZ_GB) {
      ZR_APOWIZ_obstr_eec_step* eec = app->askEecStep();
      std::vector<tag_t> additional = read.objects("AdditionalGeometry_used");
      eec->setAdditionalGeom(static_cast<int>(additional.size()), dataOrNull(additional));
      eec->setAdditionalGeomCollector(read.collector("AdditionalGeometry_collector"));
    }
  }

  ZR_APOWIZ_report_step* report = app->askReportStep();
  read.rows(&d, {"a_pillar_side_input", "head_angle_limit", "eye_angle_limit"});
  report->setAPillarSide(d.pillarSide);
  report->setHeadAngle(d.headAngle);
  report->setEyeAngle(d.eyeAngle);
  return eyeMethod == ZR_APOWIZ_EYE_PIVOT ? ZR_APOWIZ_eye_step_of_standard(standard) : ZR_APOWIZ_EYELLIPSE_STEP;
}

}  // namespace

void ZR_APOWIZ_read_defaults(ZR_APOWIZ_app* app) {
  using tessun::defaultInteger;
  using tessun::defaultReal;
  app->askStandardStep()->setStandard(defaultInteger("ZR_APO_STANDARD", 0, kApoStandards));
  const int eyeMethod = defaultInteger("ZR_APO_EYE_METHOD", 0, kApoEyeMethods);
  app->askEyeStepAt(0)->setEyeMethod(eyeMethod);
  app->askEyeStepAt(1)->setEyeMethod(ZR_APOWIZ_EYE_CLOSEST);
  app->askEyeStepAt(2)->setEyeMethod(eyeMethod < 2 ? eyeMethod : 0);
  for (int i = 0; i < 3; ++i) app->askEyeStepAt(i)->setEyePointTag(NULL_TAG);

  ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
  obstruction->setObstructionMethod(defaultInteger("ZR_APO_ANALYSIS_METHOD", 0, kApoAnalysisMethods));
  obstruction->setLimitMethod(defaultInteger("ZR_APO_LIMIT_METHOD", 0, kApoLimitMethods));
  obstruction->setObstructionAngle(defaultReal("ZR_APO_TARGET_OBSTRUCTION_ANGLE", 6.0, kApoAngles));
  obstruction->setAPillarGeomCollector(NULL_TAG);
  obstruction->setLimitationGeomCollector(NULL_TAG);
  app->askEecStep()->setAdditionalGeomCollector(NULL_TAG);

  ZR_APOWIZ_report_step* report = app->askReportStep();
  const int side = defaultInteger("ZR_APO_A_PILLAR_SIDE", 0, kApoSides);
  report->setAPillarSide(side);
  report->setHeadAngle(sidedAngle(defaultReal("ZR_APO_DEFAULT_HEAD_ANGLE", 0.0, kApoAngles), side));
  report->setEyeAngle(sidedAngle(defaultReal("ZR_APO_DEFAULT_EYE_ANGLE", 0.0, kApoAngles), side));

  ZR_default_value_s general{};
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  ZR_APOWIZ_eyellipse_step* eyellipse = app->askEyellipseStep();
  eyellipse->setEyePercentile(percentileOf(general.eyellipse_percentile));
  eyellipse->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
  char empty[] = "";
  eyellipse->setEyellipse(empty, empty);
}

void ZR_APOWIZ_init_values(ZR_APOWIZ_app* app, int mode, tag_t object) {
  app->setFrec(mode == 1 && object != NULL_TAG ? FREC_create_record(object) : nullptr);
  app->askEyellipseStep()->setPercentItemOnoff(true);
  if (mode == 0) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    char* name = nullptr;
    if (int rc = CK_RL_auto_get_next_rule_name("apo", &name)) ERROR_raise(rc);
    tessun::HostString heldName(name);
    app->setRuleName(name);
    double origin[3], matrix[9];
    int type = 0;
    if (int rc = ZR_create_csys_by_default(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
  }
  ZR_APOWIZ_read_defaults(app);
  if (mode != 1) return;

  app->setEdit(true);
  app->initAllStepStatus(true);
  app->initAllStepResult(true);
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (object != NULL_TAG) {
    if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
    if (klink != NULL_TAG)
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  if (klink == NULL_TAG || instance == NULL_TAG) return;
  char* chain = nullptr;
  if (int rc = KBL_ask_instance_namechain(instance, &chain)) ERROR_raise(rc);
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  if (int rc = ZR_ask_rule_string(chain, &name)) ERROR_raise(rc);
  tessun::HostString heldName(name);
  app->setRuleName(name);
  double origin[3], matrix[9];
  int type = 0;
  if (int rc = ZR_get_csys(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
  app->setVehicleCsys(origin, matrix);
  const int eyeStep = loadInstance(app, chain);
  if (eyeStep == ZR_APOWIZ_EYELLIPSE_STEP) app->askEyellipseStep()->reviewLoadedChoice("A-Pillar Obstruction");
  // The eye group applies by the step it shows, so the readiness check
  // judges the loaded eye choice. This host keeps one current step for the
  // whole wizard: it stands at the eye group's step for the check, and the
  // run then starts where it would have.
  WIZARD_step* start = app->getCurrentStep();
  app->setCurrentStepAt(ZR_APOWIZ_EYE_GROUP, eyeStep);
  app->checkReadyforFinish(true);
  app->setCurrentStep(start);
}
