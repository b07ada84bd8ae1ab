// The values a mirror certification run starts from: every group's
// starting values and the customer defaults in both modes; a new analysis
// takes the next automatic rule name, an edit reads the edited instance
// back into every group and step, marks the steps its route took as done
// with their expressions, and runs the readiness check. A parameter the
// rule engine cannot give ends the launch as a reported failure, never a
// run that would write zeros over the instance. A name that does not fit
// the wizard's name buffers is refused, never cut into another.
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_defaults.h"
#include "mirrors/zr_mcwiz_rule.h"

namespace {

using namespace Corvane;

void loaderCheck(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

template <typename Group>
Group* loaderGroupAt(ZR_MCWIZ_app* app, int index) {
  return static_cast<Group*>(app->getGroupAtIndex(index));
}

ZR_WIZ_eye_step* eyeStep(ZR_MCWIZ_app* app) {
  return static_cast<ZR_WIZ_eye_step*>(app->askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP));
}

// Every group's starting value; the mirror rotation keeps the one its
// group was built with.
void setStartValues(ZR_MCWIZ_app* app) {
  const double origin[3] = {0.0, 0.0, 0.0};
  const double none[2] = {0.0, 0.0};
  ZR_MCWIZ_lsd_group* locstan = app->askLocstanGroup();
  locstan->setLocation(0);
  locstan->setStandard(0);
  ZR_WIZ_eye_step* eye = eyeStep(app);
  char empty[] = "";
  eye->setEyellipse(empty, empty);
  eye->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
  eye->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(0));
  loaderGroupAt<ZR_MCWIZ_elp_group>(app, ZR_MCWIZ_ELLIPSE_GROUP)->setEyePointDist(0);
  auto* sgrp = loaderGroupAt<ZR_MCWIZ_sgrp_group>(app, ZR_MCWIZ_SGRP_GROUP);
  sgrp->setHipPoint(origin);
  sgrp->setHipPointID(NULL_TAG);
  sgrp->setBackAngle(0);
  sgrp->setSeatTrackTravel(0);
  sgrp->setEyeHeadRotate(false);
  ZR_MCWIZ_mpd_group* mirror = app->askMirrorGroup();
  mirror->setMirrorSheet(NULL_TAG);
  mirror->setPivotPoint(origin);
  mirror->setPivotPointID(NULL_TAG);
  mirror->setPrimePoint(origin);
  mirror->setPrimePointID(NULL_TAG);
  mirror->setDriverMirror(NULL_TAG);
  mirror->setSkipAreaCom(false);
  mirror->setBezelCurves(0, nullptr);
  mirror->setBezelSection(NULL_TAG);
  auto* vehicle = loaderGroupAt<ZR_MCWIZ_vpd_group>(app, ZR_MCWIZ_VEHICLE_GROUP);
  vehicle->setGroundWideP(origin);
  vehicle->setGroundWidePID(NULL_TAG);
  vehicle->setWheelProtrusionP(origin);
  vehicle->setWheelProtrusionPID(NULL_TAG);
  vehicle->setGroundPoint(origin);
  vehicle->setGroundPointID(NULL_TAG);
  vehicle->setBackliteSheet(0, nullptr);
  vehicle->setBackliteCollector(NULL_TAG);
  ZR_MCWIZ_aod_group* options = app->askOptionsGroup();
  options->setMirTypeOption(0);
  options->setConvexRadius(0.0);
  options->setDeviateStandard(false);
  options->setDeviateValue(none);
  options->setUseLoading(false);
  options->setDesignRefPoint(origin);
  options->setDesignRefPointID(NULL_TAG);
  options->setFrontLoadPoint(origin);
  options->setFrontLoadPointID(NULL_TAG);
  options->setRearLoadPoint(origin);
  options->setRearLoadPointID(NULL_TAG);
  options->setEMRestrictions(0, nullptr);
  options->setEMCollector(NULL_TAG);
  options->setMTRestrictions(0, nullptr);
  options->setMTCollector(NULL_TAG);
  ZR_MCWIZ_opt_group* output = app->askOutputGroup();
  const int colors[ZR_MCWIZ_COLOR_COUNT] = {};
  output->setObjectColor(colors);
  output->setUserRemarks(0, nullptr);
}

// The parameters of the edited instance, by name.
class Reader {
 public:
  explicit Reader(const char* chain) : chain_(chain) {}

  std::string path(const char* parameter) const {
    return tessun::readerRulePath(chain_, parameter, ZR_MCWIZ_TEXT_SIZE);
  }
  // The instance's field parameters of these names, as the writer's rows
  // read them, into `d`.
  void rows(ZR_MCWIZ_rule_data* d, std::initializer_list<const char*> names) const {
    tessun::readRows(
        ZR_MCWIZ_rule_rows(), names, [this](const char* parameter) { return path(parameter); },
        [](int rc) {
          loaderCheck(rc);
          return true;
        },
        d);
  }
  bool boolean(const char* parameter) const {
    bool value = false;
    loaderCheck(ZR_RL_ask_boolean(path(parameter).c_str(), &value));
    return value;
  }
  tag_t object(const char* parameter) const {
    tag_t value = NULL_TAG;
    loaderCheck(ZR_RL_ask_object(path(parameter).c_str(), &value));
    return value;
  }
  // The list's objects; with `expand` solid bodies become their faces. As
  // objects of the displayed part.
  std::vector<tag_t> objects(const char* parameter, bool expand) const {
    int count = 0;
    tag_t* tags = nullptr;
    const int rc = ZR_RL_ask_objs_list(path(parameter).c_str(), &count, &tags);
    tessun::HostArray<tag_t> held(tags);
    loaderCheck(rc);
    std::vector<tag_t> out;
    if (!tags || count <= 0) return out;
    if (expand) {
      int faceCount = 0;
      tag_t* faces = nullptr;
      ZR_UTIL_expand_bodies_to_faces(count, tags, &faceCount, &faces);
      tessun::HostArray<tag_t> heldFaces(faces);
      if (faces && faceCount > 0) out.assign(faces, faces + faceCount);
    } else {
      out.assign(tags, tags + count);
    }
    if (!out.empty()) ZRINT_get_selected_objs_in_display_part(static_cast<int>(out.size()), out.data());
    return out;
  }
  // A collector list stands for its collector when it holds exactly one.
  tag_t collector(const char* parameter) const {
    std::vector<tag_t> list = objects(parameter, false);
    return list.size() == 1 ? list.front() : NULL_TAG;
  }
  // The first object of a sheet list, expanded.
  tag_t sheet(const char* parameter) const {
    std::vector<tag_t> list = objects(parameter, true);
    return list.empty() ? NULL_TAG : list.front();
  }

 private:
  const char* chain_;
};

tag_t* data(std::vector<tag_t>& list) { return list.empty() ? nullptr : list.data(); }
int size(const std::vector<tag_t>& list) { return static_cast<int>(list.size()); }

void readEyellipse(const Reader& read, ZR_MCWIZ_rule_data* d, ZR_WIZ_eye_step* eye) {
  // The eyellipse is named also when it is gone, so that the edit can say
  // which; only a live one has a feature.
  const std::string instance = ZR_WIZ_ask_referenced_instance(read.path("eyellipse").c_str());
  if (!tessun::checkNameFits(instance.c_str(), "name of the eyellipse", ZR_MCWIZ_TEXT_SIZE))
    throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
  std::string shown;
  if (!instance.empty() && ZR_RL_ask_rule_exist(("root:" + instance + ":").c_str())) {
    tag_t feature = NULL_TAG;
    char* featureName = nullptr;
    const int found = ZR_ask_feature_tag_and_name(instance.c_str(), &feature, &featureName);
    tessun::HostString heldFeature(featureName);
    loaderCheck(found);
    shown = featureName ? featureName : "";
  }
  std::vector<char> featureText(shown.begin(), shown.end()), instanceText(instance.begin(), instance.end());
  featureText.push_back('\0');
  instanceText.push_back('\0');
  eye->setEyellipse(featureText.data(), instanceText.data());
  read.rows(d, {"eye_percentile"});
  eye->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(d->eyePercentile));
}

void readHipPoint(const Reader& read, ZR_MCWIZ_rule_data* d, ZR_MCWIZ_sgrp_group* sgrp) {
  read.rows(d, {"hip_point"});
  sgrp->setHipPoint(d->hipPoint);
  sgrp->setHipPointID(read.object("hip_point_id"));
  read.rows(d, {"back_angle", "seat_track_travel", "eye_head_rotate_sw"});
  sgrp->setBackAngle(d->backAngle);
  sgrp->setSeatTrackTravel(d->seatTrackTravel);
  sgrp->setEyeHeadRotate(d->eyeHeadRotate);
}

void readMirror(const Reader& read, ZR_MCWIZ_rule_data* d, ZR_MCWIZ_mpd_group* mirror) {
  mirror->setMirrorSheet(read.sheet("mirror_sheet"));
  read.rows(d, {"mirror_rotate_sw", "pivot_point"});
  mirror->setMirrorRotation(d->mirrorRotate);
  mirror->setPivotPoint(d->pivotPoint);
  mirror->setPivotPointID(read.object("pivot_point_id"));
  if (d->outside) {
    read.rows(d, {"prime_point"});
    mirror->setPrimePoint(d->primePoint);
    mirror->setPrimePointID(read.object("prime_point_id"));
  }
  if (d->comparesDriver) {
    read.rows(d, {"skip_area_comparison"});
    mirror->setSkipAreaCom(d->skipAreaComparison);
    if (!d->skipAreaComparison) mirror->setDriverMirror(read.sheet("driver_sheet"));
  }
  if (d->outside) {
    read.rows(d, {"bezel_curve_num"});
    if (d->bezelCurveCount > 0) {
      std::vector<tag_t> curves = read.objects("bezel_curves_used", false);
      mirror->setBezelCurves(size(curves), data(curves));
    }
    mirror->setBezelSection(read.collector("bezel_section"));
  }
}

void readVehicle(const Reader& read, ZR_MCWIZ_rule_data* d, ZR_MCWIZ_vpd_group* vehicle) {
  if (d->outside) {
    read.rows(d, {"ground_wide_point"});
    vehicle->setGroundWideP(d->groundWidePoint);
    vehicle->setGroundWidePID(read.object("ground_wide_point_id"));
  }
  if (d->wheelPoint) {
    read.rows(d, {"wheel_protrution_point"});
    vehicle->setWheelProtrusionP(d->wheelProtrusionPoint);
    vehicle->setWheelProtrusionPID(read.object("wheel_protrution_point_id"));
  }
  if (d->inside) {
    read.rows(d, {"ground_point"});
    vehicle->setGroundPoint(d->groundPoint);
    vehicle->setGroundPointID(read.object("ground_point_id"));
    std::vector<tag_t> faces = read.objects("backlite_sheet_used", true);
    vehicle->setBackliteSheet(size(faces), data(faces));
    vehicle->setBackliteCollector(read.collector("backlite_collector"));
  }
}

void readOptions(const Reader& read, ZR_MCWIZ_rule_data* d, ZR_MCWIZ_aod_group* options) {
  read.rows(d, {"mirror_type", "convex_radiu", "deviate_from_standard_sw", "target_distance", "target_width_angular",
                "vechile_loading_sw"});
  options->setMirTypeOption(d->mirrorType);
  options->setConvexRadius(d->convexRadius);
  options->setDeviateStandard(d->deviate);
  const double targets[2] = {d->targetDistance, d->targetWidth};
  options->setDeviateValue(targets);
  options->setUseLoading(d->loading);
  if (d->loading) {
    read.rows(d, {"design_reference_point"});
    options->setDesignRefPoint(d->designReferencePoint);
    options->setDesignRefPointID(read.object("design_reference_point_id"));
    read.rows(d, {"front_load_point"});
    options->setFrontLoadPoint(d->frontLoadPoint);
    options->setFrontLoadPointID(read.object("front_load_point_id"));
    read.rows(d, {"rear_load_point"});
    options->setRearLoadPoint(d->rearLoadPoint);
    options->setRearLoadPointID(read.object("rear_load_point_id"));
  }
  read.rows(d, {"eye_mirror_sheet_num"});
  if (d->eyeMirrorCount > 0) {
    std::vector<tag_t> faces = read.objects("eye_mirror_sheets_used", true);
    options->setEMRestrictions(size(faces), data(faces));
    options->setEMCollector(read.collector("eye_mirror_collector"));
  }
  read.rows(d, {"mirror_target_restrict_num"});
  if (d->mirrorTargetCount > 0) {
    std::vector<tag_t> faces = read.objects("mirror_target_sheets_used", true);
    options->setMTRestrictions(size(faces), data(faces));
    options->setMTCollector(read.collector("mirror_target_collector"));
  }
}

void readOutput(const Reader& read, ZR_MCWIZ_rule_data* d, ZR_MCWIZ_opt_group* output) {
  int count = 0;
  int* values = nullptr;
  const int rc = ZR_RL_ask_integer_list(read.path("geometry_color").c_str(), &count, &values);
  tessun::HostArray<int> held(values);
  loaderCheck(rc);
  int colors[ZR_MCWIZ_COLOR_COUNT] = {};
  for (int i = 0; i < count && i < ZR_MCWIZ_COLOR_COUNT; ++i) colors[i] = values[i];
  output->setObjectColor(colors);
  read.rows(d, {"user_remarks_num"});
  if (d->remarkCount <= 0) return;
  tessun::HostStringArray lines;
  loaderCheck(ZR_RL_ask_string_list(read.path("user_remarks").c_str(), lines.count(), lines.strings()));
  output->setUserRemarks(lines.size(), lines.data());
}

// The steps an edited instance's route took, done with their expressions;
// the others not done. The report counts only for a certified instance.
void markSteps(ZR_MCWIZ_app* app, int location, int code, bool loading, bool certified) {
  const bool outside = location == ZR_MCWIZ_DRIVER_SIDE || location == ZR_MCWIZ_PASSENGER_SIDE;
  const bool eyeBased = ZR_MCWIZ_is_eye_based(location, code);
  const bool comparesDriver = location == ZR_MCWIZ_PASSENGER_SIDE && (code == 0 || code == 5);
  const bool wheelPoint = location == ZR_MCWIZ_PASSENGER_SIDE && code == 4;
  struct Row {
    int expression;
    bool done;
  };
  const Row rows[] = {
      {ZR_MCWIZ_EXP_LOCSTAN, true},         {ZR_MCWIZ_EXP_EYELLIPSE, eyeBased},
      {ZR_MCWIZ_EXP_EYEPOINTDIST, eyeBased}, {ZR_MCWIZ_EXP_HIPPOINT, !eyeBased},
      {ZR_MCWIZ_EXP_MIRRORSHEET, true},     {ZR_MCWIZ_EXP_PIVOT, true},
      {ZR_MCWIZ_EXP_PRIME, outside},        {ZR_MCWIZ_EXP_DRIVERM, comparesDriver},
      {ZR_MCWIZ_EXP_BEZEL, outside},        {ZR_MCWIZ_EXP_GROUNDWIDE, outside},
      {ZR_MCWIZ_EXP_WHEELP, wheelPoint},    {ZR_MCWIZ_EXP_GROUNDP, !outside},
      {ZR_MCWIZ_EXP_BACKLITE, !outside},    {ZR_MCWIZ_EXP_CONDEV, true},
      {ZR_MCWIZ_EXP_LOADING, true},         {ZR_MCWIZ_EXP_DESIGNREF, loading},
      {ZR_MCWIZ_EXP_FRONTLOAD, loading},    {ZR_MCWIZ_EXP_REARLOAD, loading},
      {ZR_MCWIZ_EXP_EMRESTRICT, true},      {ZR_MCWIZ_EXP_MTRESTRICT, true},
      {ZR_MCWIZ_EXP_OUTPUT, true},
  };
  ZR_WIZ_design_step* welcome = app->askStep(ZR_MCWIZ_WELCOME_GROUP, 0);
  welcome->setStatus(true);
  welcome->setResult(true);
  for (const Row& row : rows) {
    int group = 0, index = 0;
    ZR_MCWIZ_step_exp_step(row.expression, &group, &index);
    ZR_WIZ_design_step* step = app->askStep(group, index);
    step->setStatus(row.done);
    step->setResult(row.done);
    if (row.done) ZR_MCWIZ_create_step_exp(app, row.expression);
  }
  if (certified) {
    ZR_WIZ_design_step* report = app->askStep(ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_REPORT_STEP);
    report->setStatus(true);
    report->setResult(true);
    ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_REPORT);
  }
}

// Reads the edited instance into the groups and steps and marks the steps.
void loadInstance(ZR_MCWIZ_app* app, const char* chain) {
  const Reader read(chain);
  // One check for the longest path read, so that a chain too long for the
  // paths is refused once, before anything is read.
  read.path("mirror_target_sheets_used");
  // The location and the standard decide which parameters the instance
  // holds, as they did for the writer.
  ZR_MCWIZ_rule_data d;
  read.rows(&d, {"location", "standard"});
  ZR_MCWIZ_rule_decide(&d);
  app->askLocstanGroup()->setLocation(d.location);
  app->askLocstanGroup()->setStandard(d.standard);
  if (d.eyeBased) {
    readEyellipse(read, &d, eyeStep(app));
    read.rows(&d, {"eye_point_distance"});
    loaderGroupAt<ZR_MCWIZ_elp_group>(app, ZR_MCWIZ_ELLIPSE_GROUP)->setEyePointDist(d.eyePointDistance);
  } else {
    readHipPoint(read, &d, loaderGroupAt<ZR_MCWIZ_sgrp_group>(app, ZR_MCWIZ_SGRP_GROUP));
  }
  readMirror(read, &d, app->askMirrorGroup());
  readVehicle(read, &d, loaderGroupAt<ZR_MCWIZ_vpd_group>(app, ZR_MCWIZ_VEHICLE_GROUP));
  readOptions(read, &d, app->askOptionsGroup());
  readOutput(read, &d, app->askOutputGroup());
  const bool certified = read.boolean("is_certify");
  markSteps(app, d.location, d.standard, d.loading, certified);
}

}  // namespace

void ZR_MCWIZ_load_edit_values(Corvane::ZR_MCWIZ_app* app, int mode, tag_t feature) {
  const bool edit = mode == 1;
  setStartValues(app);
  // Every run reads the customer defaults afresh, in the work part's units.
  ZR_MCWIZ_read_default_values(ZR_MCWIZ_ask_default_values());
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  eyeStep(app)->setPercentItemOnoff(true);
  app->setEdit(edit);
  app->initAllStepStatus(false);
  app->initAllStepResult(false);
  if (!edit) {
    double origin[3], matrix[9];
    int type = 0;
    loaderCheck(ZR_create_csys_by_default(CONTEXT_ask_work_part(), origin, matrix, &type));
    char* name = nullptr;
    loaderCheck(CK_RL_auto_get_next_rule_name("mirror_certification", &name));
    tessun::HostString held(name);
    app->setRuleName(name);
    return;
  }
  if (feature == NULL_TAG) return;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  loaderCheck(KLINK_ask_klink_of_object(feature, &klink));
  if (klink != NULL_TAG) loaderCheck(KLINK_ask_instance_of_klink(klink, &instance));
  if (instance == NULL_TAG) return;
  char* chain = nullptr;
  loaderCheck(KBL_ask_instance_namechain(instance, &chain));
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  loaderCheck(ZR_ask_rule_string(chain, &name));
  tessun::HostString heldName(name);
  app->setEditName(name);
  app->setRuleName(name);
  // An instance of another class has no parameters of this one to read.
  if (!ZR_is_instance_of_class(chain, ZR_MCWIZ_RULE_CLASS)) return;
  loadInstance(app, chain);
  if (ZR_MCWIZ_is_eye_based(app->askLocation(), app->askStandard()))
    eyeStep(app)->reviewLoadedChoice("Edit Mirror Certification");
  // The groups apply for the current step: the run starts on the welcome
  // step, so the check applies each group as a run at its start would.
  if (!app->getCurrentStep()) app->setCurrentStepAt(ZR_MCWIZ_WELCOME_GROUP, 0);
  app->checkReadyforFinish(true);
}
