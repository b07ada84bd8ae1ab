// The "Object Definition" group: its apply (the format change, the step
// expressions, the sampling of the profile curves into the table), when it
// opens, and the sampling of one profile curve in tire coordinates.
#include <cmath>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/csys.h"
#include "host/curve.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/model.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/select.h"
#include "host/sketch.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {

constexpr double kAxisTolerance = 1.0e-4;
// A curve gives at most this many samples.
constexpr int kMaxCurveSamples = 100;

// One sample of a curve: the parameter it was evaluated at and its point in
// tire coordinates.
struct ObjProfileSample {
  double t;
  double p[3];
};

// The host programming interface entered for the life of the guard.
struct ObjApiBracket {
  ObjApiBracket() { ZR_UTIL_begin_api(); }
  ~ObjApiBracket() { ZR_UTIL_end_api(); }
  ObjApiBracket(const ObjApiBracket&) = delete;
  ObjApiBracket& operator=(const ObjApiBracket&) = delete;
};

void objRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

// The curve's point at t in tire coordinates.
ObjProfileSample objEvaluate(tag_t curve, double t, const double toTire[16]) {
  ObjProfileSample s{t, {0, 0, 0}};
  double absolute[3];
  objRaise(HK_CURVE_evaluate_curve(curve, t, absolute));
  HK_MTX4_vec3_multiply(absolute, toTire, s.p);
  return s;
}

// The defining points of a spline with their parameters; false when the
// query fails or gives two points of a degree above 2 (the spline is then
// sampled). `status` receives the query's status.
bool objSplineSamples(tag_t curve, const double toTire[16], std::vector<ObjProfileSample>* samples, int* status) {
  int degree = 0, periodic = 0, count = 0;
  HK_CURVE_pt_slope_crvatr_s* points = nullptr;
  double* parameters = nullptr;
  *status = HK_CURVE_ask_spline_thru_pts(curve, &degree, &periodic, &count, &points, &parameters);
  const bool use = *status == 0 && !(count == 2 && degree > 2);
  // The host hands out the defining points only (a periodic spline's closing
  // entry is its first point again): nothing is read past them.
  for (int i = 0; use && i < count && static_cast<int>(samples->size()) < kMaxCurveSamples; ++i) {
    ObjProfileSample s{parameters[i], {0, 0, 0}};
    HK_MTX4_vec3_multiply(points[i].point, toTire, s.p);
    samples->push_back(s);
  }
  SM_free(points);
  SM_free(parameters);
  return use;
}

// Whether the table holds a point within the tolerance of (x, y).
bool objInTable(const ZR_EVTWIZ_profile_table_s* table, double x, double y) {
  for (int i = 0; i < table->num_profile_points; ++i)
    if (std::fabs(table->profile_points[i][0] - x) <= kAxisTolerance &&
        std::fabs(table->profile_points[i][1] - y) <= kAxisTolerance)
      return true;
  return false;
}

}  // namespace

int ZR_EVTWIZ_add_profile_points(tag_t curve, tag_t csys, ZR_EVTWIZ_profile_table_s* table, bool wheel_options) {
  const int n = wheel_options ? 11 : 22;
  ObjApiBracket api;
  tag_t matrix = NULL_TAG;
  double origin[3], frame[9];
  objRaise(HK_CSYS_ask_csys_info(csys, &matrix, origin));
  objRaise(HK_CSYS_ask_matrix_values(matrix, frame));
  const double absOrigin[3] = {0, 0, 0}, absX[3] = {1, 0, 0}, absY[3] = {0, 1, 0};
  double toTire[16];
  objRaise(HK_MTX4_csys_to_csys(origin, frame, frame + 3, absOrigin, absX, absY, toTire));
  int type = 0, subtype = 0;
  objRaise(RM_ask_entity_type_and_subtype(curve, &type, &subtype));

  int status = 0;
  std::vector<ObjProfileSample> samples;
  const bool definingPoints = type == ZR_TYPE_SPLINE && objSplineSamples(curve, toTire, &samples, &status);
  if (!definingPoints) {
    double range[2];
    int periodic = 0;
    objRaise(HK_CURVE_ask_parameterization(curve, range, &periodic));
    const double t0 = range[0], t1 = range[1];
    if (type == ZR_TYPE_LINE) {
      samples.push_back(objEvaluate(curve, t0, toTire));
      samples.push_back(objEvaluate(curve, t1, toTire));
    } else if (type == ZR_TYPE_SPLINE || type == 5 || type == 6 || type == ZR_TYPE_CURVE) {
      // Equal steps from t0 while below t1, then t1 itself.
      const double step = (t1 - t0) / (n - 1);
      for (double t = t0; t < t1 && static_cast<int>(samples.size()) < kMaxCurveSamples - 1; t += step)
        samples.push_back(objEvaluate(curve, t, toTire));
      samples.push_back(objEvaluate(curve, t1, toTire));
    } else {
      for (double t : {t0, (t0 + t1) / 2.0, t1}) samples.push_back(objEvaluate(curve, t, toTire));
    }
  }

  // The samples by x: on the tire Y axis, nearest on the positive side and
  // nearest on the negative side.
  bool onAxis = false;
  double minPositive = 10000.0, pPositive = 1.0, maxNegative = -10000.0, pNegative = 0.0;
  for (ObjProfileSample& s : samples) {
    if (std::fabs(s.p[0]) < kAxisTolerance) {
      s.p[0] = 0.0;
      onAxis = true;
    } else if (s.p[0] >= kAxisTolerance) {
      if (s.p[0] < minPositive) {
        minPositive = s.p[0];
        pPositive = s.t;
      }
    } else if (s.p[0] > maxNegative) {
      maxNegative = s.p[0];
      pNegative = s.t;
    }
  }
  if (!onAxis && std::fabs(minPositive - 10000.0) > kAxisTolerance &&
      std::fabs(maxNegative + 10000.0) > kAxisTolerance) {
    double t = (pNegative + pPositive) / 2.0;
    ObjProfileSample at{};
    for (;;) {
      at = objEvaluate(curve, t, toTire);
      if (std::fabs(at.p[0]) < kAxisTolerance) break;
      if (at.p[0] >= 0.0)
        pPositive = t;
      else
        pNegative = t;
      t = (pNegative + pPositive) / 2.0;
      if (std::fabs(t - pPositive) < 4.0e-6) break;
    }
    samples.push_back({t, {0.0, at.p[1], 0.0}});
  }

  for (const ObjProfileSample& s : samples) {
    const double x = s.p[0], y = s.p[1];
    if (y < 0.0 || (table->mirror && x < 0.0)) continue;
    if (objInTable(table, x, y)) continue;
    // The table is full: the rest of the profile is dropped (the status area
    // says so).
    if (!ZR_EVTWIZ_add_profile_point(table, s.p)) break;
  }
  return status;
}

namespace Corvane {

namespace {

ZR_EVTWIZ_design_step* objStep(WIZARD_app* app, int group, int step) {
  WIZARD_step_group* g = app ? app->getGroupAtIndex(group) : nullptr;
  return g ? dynamic_cast<ZR_EVTWIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

void objSetStatus(WIZARD_app* app, int step, bool status) {
  if (ZR_EVTWIZ_design_step* s = objStep(app, 2, step)) s->setStatus(status);
}

// Discards objects a format built: at once in create mode, onto the
// application's clean-up list in edit mode.
void objDiscard(ZR_EVTWIZ_app* app, const std::vector<tag_t>& objects) {
  for (tag_t t : objects) {
    if (t == NULL_TAG) continue;
    if (app->isEdit())
      app->addCleanTags(1, &t);
    else
      objRaise(HK_OBJ_delete_object(t));
  }
}

std::vector<tag_t> objProfileCurves(ZR_EVTWIZ_obj_group* group) {
  int count = 0;
  tag_t* curves = nullptr;
  group->askProfileCurves(&count, &curves);
  std::vector<tag_t> out(curves, curves + (count > 0 ? count : 0));
  if (count > 0) SM_free(curves);
  return out;
}

// Samples every profile curve into the table; one point or none is the
// profile failure.
void objSampleProfile(ZR_EVTWIZ_obj_group* group, bool mirror, bool wheelOptions) {
  ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  table->mirror = mirror;
  table->num_profile_points = 0;
  // Without a tire coordinate system nothing can be sampled.
  if (group->askTireCSYS() != NULL_TAG)
    for (tag_t curve : objProfileCurves(group))
      ZR_EVTWIZ_add_profile_points(curve, group->askTireCSYS(), table, wheelOptions);
  if (table->num_profile_points <= 1) {
    const char* lines[] = {"Profile curve that needs to be mirrored must be in the first quadrant.",
                           "Please select another curve."};
    const char* buttons[] = {"&OK"};
    mtMessageDialog("error", "Profile Failure", lines, 2, buttons, 1, 0);
  }
}

// The frame of the tire csys of a 2D profile: the placement of the sketch
// the profile comes from (the linked sketch of another part, or the first
// picked curve's sketch), else the work coordinate system.
void objProfileFrame(ZR_EVTWIZ_obj_group* group, double origin[3], double matrix[9]) {
  auto* profileStep = dynamic_cast<ZR_EVTWIZ_profile_step*>(group->getStepAtIndex(3));
  tag_t sketch = NULL_TAG;
  if (profileStep && profileStep->askProfileOption() == 1) {
    char* file = nullptr;
    char* sketchName = nullptr;
    profileStep->askProfilePart(&file);
    profileStep->askSketchName(&sketchName);
    const std::string partName = file ? file : "";
    const std::string name = sketchName ? sketchName : "";
    SM_free(file);
    SM_free(sketchName);
    char* orvi = nullptr;
    objRaise(ZR_ask_orvi_name(partName.c_str(), &orvi));
    const std::string loadedName = orvi ? orvi : "";
    SM_free(orvi);
    const tag_t part = PART_ask_part_tag(loadedName.c_str());
    if (part != NULL_TAG && !name.empty())
      objRaise(HK_OBJ_cycle_by_name_and_type(part, name.c_str(), HK_SKETCH_TYPE, &sketch));
  } else {
    for (tag_t curve : objProfileCurves(group)) {
      bool inSketch = false;
      objRaise(ZR_EVT_is_curve_in_sketch(curve, &inSketch));
      if (!inSketch) continue;
      objRaise(ZR_EVT_ask_curve_sketch(curve, &sketch));
      if (sketch != NULL_TAG) break;
    }
  }
  if (sketch != NULL_TAG)
    objRaise(HK_SKET_ask_sketch_info(sketch, origin, matrix));
  else
    objRaise(HK_CSYS_ask_wcs(origin, matrix));
}

// Builds the tire csys of a 2D profile in its sketch's frame. The csys in
// place goes onto the clean-up list only once the new one stands, so that a
// host failure, reported here, leaves the tire csys as it was.
void objBuildProfileCsys(ZR_EVTWIZ_obj_group* group, ZR_EVTWIZ_app* app) {
  try {
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    objProfileFrame(group, origin, matrix);
    const tag_t csys = ZR_EVTWIZ_create_tire_csys(origin, matrix);
    tag_t previous = group->askTireCSYS();
    if (previous != NULL_TAG) app->addCleanTags(1, &previous);
    group->setTireCSYS(csys);
  } catch (const Corvane::Error::Exception& e) {
    e.report("zr_evtwiz_obj_group_definitions", __LINE__);
  }
}

void objStepExpression(const std::string& envelope, const char* key) {
  tag_t expression = NULL_TAG;
  objRaise(ZR_create_step_exp(envelope.c_str(), key, true, &expression));
}

}  // namespace

void ZR_EVTWIZ_obj_group::apply() {
  auto* app = dynamic_cast<ZR_EVTWIZ_app*>(askApp());
  auto* current = dynamic_cast<ZR_EVTWIZ_design_step*>(getCurrentStep());
  if (!app || !current) return;
  current->setStatus(true);
  char* name = nullptr;
  app->askEnvelopeName(&name);
  std::string envelope = name ? name : "";
  SM_free(name);
  if (!envelope.empty() && envelope[0] == '%') envelope.erase(0, 1);
  switch (getCurrentStepInt()) {
    case 0: {
      if (askDefinition() == askOriginChoice()) return;
      auto* csysStep = dynamic_cast<ZR_EVTWIZ_csys_step*>(getStepAtIndex(2));
      auto* profileStep = dynamic_cast<ZR_EVTWIZ_profile_step*>(getStepAtIndex(3));
      if (askOriginChoice() == 0) {
        int count = 0;
        tag_t* bodies = nullptr;
        askTireObjs(&count, &bodies);
        if (count > 0) {
          removeTireObjs(count, bodies);
          SM_free(bodies);
        }
        objSetStatus(app, 1, false);
        std::vector<tag_t> made = objProfileCurves(this);
        made.push_back(askTireCSYS());
        made.push_back(csysStep ? csysStep->askIntPlane() : NULL_TAG);
        objDiscard(app, made);
        setTireCSYS(NULL_TAG);
        if (csysStep) csysStep->setIntPlane(NULL_TAG);
        objSetStatus(app, 2, false);
      } else {
        std::vector<tag_t> made;
        if (profileStep && profileStep->askProfileOption() == 1) made = objProfileCurves(this);
        made.push_back(askTireCSYS());
        objDiscard(app, made);
        setTireCSYS(NULL_TAG);
        objSetStatus(app, 3, false);
        objSetStatus(app, 4, false);
      }
      clearProfileCurves();
      return;
    }
    case 1:
      objStepExpression(envelope, "EVT_OBJ");
      return;
    case 2:
      objSampleProfile(this, true, false);
      objStepExpression(envelope, "EVT_CSYS");
      return;
    case 3:
      objStepExpression(envelope, "EVT_PROF");
      return;
    default: {
      objBuildProfileCsys(this, app);
      auto* wheel = dynamic_cast<ZR_EVTWIZ_wheel_step*>(getStepAtIndex(4));
      objSampleProfile(this, wheel && wheel->askRimMirror(), true);
      objStepExpression(envelope, "EVT_WHEEL");
    }
  }
}

namespace {

// The navigator children of the group with their names: nothing until the
// format step was done; then the format's two step expressions, the later
// step's first, or the earlier step's alone while the later one has none.
std::vector<std::pair<tag_t, const char*>> objChildren(ZR_EVTWIZ_obj_group* group) {
  std::vector<std::pair<tag_t, const char*>> out;
  ZR_EVTWIZ_design_step* format = objStep(group->askApp(), 2, 0);
  auto* app = dynamic_cast<ZR_EVTWIZ_app*>(group->askApp());
  if (!format || !format->askStatus() || !app) return out;
  char* name = nullptr;
  app->askEnvelopeName(&name);
  std::string envelope = name ? name : "";
  SM_free(name);
  if (!envelope.empty() && envelope[0] == '%') envelope.erase(0, 1);
  const bool bodies = group->askDefinition() == 0;
  const char* laterKey = bodies ? "EVT_CSYS" : "EVT_WHEEL";
  const char* earlierKey = bodies ? "EVT_OBJ" : "EVT_PROF";
  const char* laterName = bodies ? "Coordinate System" : "Wheel Options";
  const char* earlierName = bodies ? "Object Selection" : "Tire Profile";
  tag_t later = NULL_TAG, earlier = NULL_TAG;
  const bool hasLater = ZR_ask_step_exp_exist(envelope.c_str(), laterKey, &later);
  const bool hasEarlier = ZR_ask_step_exp_exist(envelope.c_str(), earlierKey, &earlier);
  if (hasLater) {
    out.emplace_back(later, laterName);
    out.emplace_back(earlier, earlierName);
  } else if (hasEarlier) {
    out.emplace_back(earlier, earlierName);
  }
  return out;
}

// A navigator text in a new buffer of 133 characters.
char* objNodeText(const char* text) {
  auto* buffer = static_cast<char*>(SM_alloc(133));
  std::snprintf(buffer, 133, "%s", text);
  return buffer;
}

}  // namespace

void ZR_EVTWIZ_obj_group::askChildObjects(int* count, tag_t** objects) {
  const auto children = objChildren(this);
  *count = static_cast<int>(children.size());
  *objects = nullptr;
  if (children.empty()) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * children.size()));
  for (std::size_t i = 0; i < children.size(); ++i) (*objects)[i] = children[i].first;
}

unsigned int ZR_EVTWIZ_obj_group::askNumChildNodes() {
  return static_cast<unsigned int>(objChildren(this).size());
}

char* ZR_EVTWIZ_obj_group::askChildNodeName(unsigned int index) {
  const auto children = objChildren(this);
  return index < children.size() ? objNodeText(children[index].second) : nullptr;
}

const char* ZR_EVTWIZ_obj_group::askChildNodeIcon(unsigned int) { return objNodeText("tire_define_sc.bmp"); }

bool ZR_EVTWIZ_obj_group::isAvailable() {
  WIZARD_app* app = askApp();
  ZR_EVTWIZ_design_step* partStep = objStep(app, 1, 0);
  if (!partStep || !partStep->askStatus()) return false;
  auto* study = dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1));
  if (study && study->askPartOption() == 0) return true;
  ZR_EVTWIZ_design_step* master = objStep(app, 1, 1);
  return master && master->askStatus();
}

}  // namespace Corvane
