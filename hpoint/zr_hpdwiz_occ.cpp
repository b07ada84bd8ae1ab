// The accelerator shoe group of the H-point design tool: registration, the
// stored values, availability and apply, the navigator node, and the
// computations that place the heel point on pedal and floor and keep the
// SgRP on its curve.
#include "hpoint/zr_hpdwiz_occ.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zrint_util.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/hpd_record.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_group_util.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_navigator.h"
#include "hpoint/zr_hpdwiz_occ_steps.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_HPDWIZ_occ_group, ZR_WIZ_step_group, 0x24, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

namespace {
const tessun::ClassRegistrar<ZR_HPDWIZ_occ_group> occRegistrar;
}  // namespace

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_occ_group, WIZARD_step_group)

// ---------------------------------------------------------------------------
// Stored values.

namespace {

// These are the option and parameter counts given to the shared helpers for this group's
// OptionAttId and ParamAttId values. Every option and parameter index used below must stay under
// them.
constexpr int kNumOptions = 7;
constexpr int kNumParams = 8;

}  // namespace

void ZR_HPDWIZ_occ_group::askOption(int index, int* value) {
  ZR_HPDWIZ_ask_option(this, OptionAttId, kNumOptions, index, value);
}

void ZR_HPDWIZ_occ_group::setOption(int index, int value) {
  ZR_HPDWIZ_set_option(this, OptionAttId, kNumOptions, index, value);
}

// The pedal and floor selections are stored as tag lists. Callers here pass a null `tags` to get
// only the count, or take the host array through tagsOf, which frees it.
void ZR_HPDWIZ_occ_group::askPedalGeometry(int* count, tag_t** tags) {
  ZR_HPDWIZ_ask_tags(this, PedalGeometryAttId, count, tags);
}
void ZR_HPDWIZ_occ_group::setPedalGeometry(int count, const tag_t* tags) {
  ZR_HPDWIZ_set_tags(this, PedalGeometryAttId, count, tags);
}
void ZR_HPDWIZ_occ_group::askFloorGeometry(int* count, tag_t** tags) {
  ZR_HPDWIZ_ask_tags(this, FloorGeometryAttId, count, tags);
}
void ZR_HPDWIZ_occ_group::setFloorGeometry(int count, const tag_t* tags) {
  ZR_HPDWIZ_set_tags(this, FloorGeometryAttId, count, tags);
}

// The typed text goes into a 133-character buffer, and its value is returned alongside.
void ZR_HPDWIZ_occ_group::askParamStr(int index, char text[133], double* value) {
  ZR_HPDWIZ_ask_param_str(this, ParamAttId, kNumParams, index, text, value);
}

void ZR_HPDWIZ_occ_group::setParamStr(int index, const char* text) {
  ZR_HPDWIZ_set_param_str(this, ParamAttId, kNumParams, index, text);
}

void ZR_HPDWIZ_occ_group::askParam(int index, double* value) {
  ZR_HPDWIZ_ask_param(this, ParamAttId, kNumParams, index, value);
}

void ZR_HPDWIZ_occ_group::setParam(int index, double value) {
  ZR_HPDWIZ_set_param(this, ParamAttId, kNumParams, index, value);
}

void ZR_HPDWIZ_occ_group::askAdjustVariable(char** text) {
  *text = const_cast<char*>(OM_ask_string(this, adjust_variableAttId));
}
void ZR_HPDWIZ_occ_group::setAdjustVariable(const char* text) { OM_set_string(this, adjust_variableAttId, text); }

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Availability, apply and the navigator node.

namespace Corvane {

namespace {

ZR_HPDWIZ_app* occAppOf(WIZARD_step_group* group) { return static_cast<ZR_HPDWIZ_app*>(group->askApp()); }

// The three tables are parallel and indexed by step: 0 pedal, 1 heel point, 2 foot. The keys name
// the step expressions looked up under the rule.
const char* const kOccKeys[3] = {"Occ_pedal", "Occ_floor", "Occ_lock"};
const char* const kOccNames[3] = {"Pedal Geometry", "Heel Point", "Foot"};
const char* const kOccIcons[3] = {"hpd_occ_pedal_sc.bmp", "hpd_occ_heel_sc.bmp", "hpd_occ_lock_sc.bmp"};

}  // namespace

// This group is shown only for the driver. Method 1 needs step 0 of the pre-SgRP group done,
// method 0 needs step 0 of the target group done, and any other method hides the group.
bool ZR_HPDWIZ_occ_group::isAvailable() {
  ZR_HPDWIZ_app* app = occAppOf(this);
  if (ZR_HPDWIZ_seating_position(app) != ZR_HPDWIZ_DRIVER) return false;
  int method = 0;
  askOption(ZR_HPDWIZ_OCC_POSITION_METHOD, &method);
  if (method == 1) return ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
  if (method == 0) return ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_TARGET_GROUP, 0);
  return false;
}

// Validates only a current step that belongs to this group and is one of its three step types. For
// anything else, the status area is cleared and no result is recorded.
void ZR_HPDWIZ_occ_group::apply() {
  WIZARD_step* current = askApp()->getCurrentStep();
  bool own = current && current->askGroup() == this;
  auto* step = own ? dynamic_cast<ZR_WIZ_design_step*>(current) : nullptr;
  bool valid = true;
  if (auto* pedal = dynamic_cast<ZR_HPDWIZ_occ_pedal_step*>(step)) valid = pedal->CheckInput(true);
  else if (auto* heel = dynamic_cast<ZR_HPDWIZ_occ_heel_step*>(step)) valid = heel->CheckInput(true);
  else if (auto* lock = dynamic_cast<ZR_HPDWIZ_occ_lock_step*>(step)) valid = lock->CheckInput(true);
  else step = nullptr;
  // Readiness is cleared in both cases, before the step's status and result are set.
  setReadyForApply(false);
  if (!step) {
    mtClearStatusArea();
    return;
  }
  step->setStatus(true);
  step->setResult(valid);
}

void ZR_HPDWIZ_step_objects(ZR_HPDWIZ_app* app, int count, const char* const* keys, tag_t* tags, bool* exists) {
  char rule[133];
  app->askRuleName(rule);
  // For each key, reports whether the step expression exists under the rule and fills in its tag.
  for (int i = 0; i < count; ++i) exists[i] = ZR_ask_step_exp_exist(rule, keys[i], &tags[i]);
}

// The order of this vector is the order of the child nodes that ZR_HPDWIZ_child_at indexes. Method
// 0 gives [heel, pedal] once the heel step is done, or else [pedal] once the pedal step is done.
// Any other method gives [foot] once step 2 is done.
std::vector<tag_t> ZR_HPDWIZ_occ_child_tags(ZR_HPDWIZ_occ_group* group) {
  ZR_HPDWIZ_app* app = occAppOf(group);
  tag_t tags[3];
  bool exists[3];
  ZR_HPDWIZ_step_objects(app, 3, kOccKeys, tags, exists);
  int method = 0;
  group->askOption(ZR_HPDWIZ_OCC_POSITION_METHOD, &method);
  std::vector<tag_t> children;
  if (method == 0) {
    if (exists[1] && ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_OCC_GROUP, 1)) {
      children.push_back(tags[1]);
      if (exists[0]) children.push_back(tags[0]);
    } else if (exists[0] && ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_OCC_GROUP, 0)) {
      children.push_back(tags[0]);
    }
  } else if (exists[2] && ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_OCC_GROUP, 2)) {
    children.push_back(tags[2]);
  }
  return children;
}

void ZR_HPDWIZ_occ_group::askChildObjects(int* count, OM::Object*** objects) {
  *count = 0;
  // The outputs are cleared first, so an empty child list leaves a count of 0 and a null array.
  if (objects) *objects = nullptr;
  ZR_HPDWIZ_child_objects(ZR_HPDWIZ_occ_child_tags(this), count, objects);
}

unsigned int ZR_HPDWIZ_occ_group::askNumChildNodes() {
  return static_cast<unsigned int>(ZR_HPDWIZ_occ_child_tags(this).size());
}

char* ZR_HPDWIZ_occ_group::askChildNodeIconOfTag(tag_t child) {
  ZR_HPDWIZ_app* app = occAppOf(this);
  tag_t tags[3];
  bool exists[3];
  ZR_HPDWIZ_step_objects(app, 3, kOccKeys, tags, exists);
  // The search runs from the foot to the pedal and, unlike the name lookup below, also requires
  // the step to be done.
  for (int i = 2; i >= 0; --i)
    if (exists[i] && ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_OCC_GROUP, i) && tags[i] == child)
      return ZR_HPDWIZ_node_text(kOccIcons[i]);
  return nullptr;
}

char* ZR_HPDWIZ_occ_group::askChildNodeNameOfTag(tag_t child) {
  ZR_HPDWIZ_app* app = occAppOf(this);
  tag_t tags[3];
  bool exists[3];
  ZR_HPDWIZ_step_objects(app, 3, kOccKeys, tags, exists);
  for (int i = 2; i >= 0; --i)
    if (exists[i] && tags[i] == child) return ZR_HPDWIZ_node_text(kOccNames[i]);
  return nullptr;
}

const char* ZR_HPDWIZ_occ_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(ZR_HPDWIZ_child_at(ZR_HPDWIZ_occ_child_tags(this), index));
}

char* ZR_HPDWIZ_occ_group::askChildNodeName(unsigned int index) {
  return askChildNodeNameOfTag(ZR_HPDWIZ_child_at(ZR_HPDWIZ_occ_child_tags(this), index));
}

int ZR_HPDWIZ_occ_group::askNumLeafMb3Actions() { return 1; }

// Builds a child node's single Edit action. Its step is the index of the first existing key whose
// tag equals the child, or 0 when none matches.
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_edit_child_action(int groupNumber, int count, const tag_t* tags,
                                                     const bool* exists, tag_t child) {
  ZR_HPDWIZ_nav_action_data* data = ZR_HPDWIZ_new_nav_action_data();
  data->child = static_cast<int>(child);
  data->group = groupNumber;
  data->step = 0;
  for (int i = 0; i < count; ++i)
    if (exists[i] && tags[i] == child) {
      data->step = i;
      break;
    }
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  // "Edit" is passed as it is, not as a host copy.
  ZR_HPDWIZ_fill_nav_action(&actions[0], "Edit", true, data);
  return actions;
}

WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_occ_group::askLeafMb3ActionsOfTag(tag_t child) {
  tag_t tags[3];
  bool exists[3];
  ZR_HPDWIZ_step_objects(occAppOf(this), 3, kOccKeys, tags, exists);
  return ZR_HPDWIZ_edit_child_action(ZR_HPDWIZ_OCC_GROUP, 3, tags, exists, child);
}

WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_occ_group::askLeafMb3Actions(unsigned int index) {
  return askLeafMb3ActionsOfTag(ZR_HPDWIZ_child_at(ZR_HPDWIZ_occ_child_tags(this), index));
}

void ZR_HPDWIZ_current_position(ZR_HPDWIZ_app* app, int* group, int* step) {
  *group = 0;
  *step = 0;
  WIZARD_step* current = app->getCurrentStep();
  if (!current || !current->askGroup()) return;
  *group = current->askGroup()->askIndex();
  *step = current->askIndex();
}

// A negative target group means the action keeps the current group and step, which are read when
// the record is built.
ZR_HPDWIZ_nav_action_data* ZR_HPDWIZ_leg_action_data(ZR_HPDWIZ_app* app, int targetGroup, int targetStep,
                                                     int nodeGroup, int action, int leg) {
  ZR_HPDWIZ_nav_action_data* data = ZR_HPDWIZ_new_nav_action_data();
  data->group = targetGroup;
  data->step = targetStep;
  if (targetGroup < 0) ZR_HPDWIZ_current_position(app, &data->group, &data->step);
  data->kind = ZR_HPDWIZ_NAV_LEG_ACTION;
  data->node_group = nodeGroup;
  data->action = action;
  data->root = 0;
  data->leg = leg;
  return data;
}

int ZR_HPDWIZ_occ_group::askNumMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_occ_group::askMb3Actions() {
  ZR_HPDWIZ_app* app = occAppOf(this);
  int mode = 0, reference = 0;
  app->AskDisplayMode(&mode, &reference);
  // A nonzero display mode uses the centre leg instead of the right leg.
  int leg = mode != 0 ? ZR_HPDWIZ_CENTER_LEG : ZR_HPDWIZ_RIGHT_LEG;
  int blank = 0;
  bool exists = false;
  app->AskLegStatus(leg, &blank, &exists);
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  // AskLegStatus resets `blank` to 1 first, so a missing leg reads as blanked. The action is
  // offered only when the leg exists.
  ZR_HPDWIZ_fill_nav_action(&actions[0], blank == 1 ? "Show" : "Hide", exists,
                            ZR_HPDWIZ_leg_action_data(app, -1, 0, ZR_HPDWIZ_OCC_GROUP, 0, leg));
  return actions;
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Computations.

namespace Corvane {

namespace {

// 180/π, for turning the host's vector angle from radians into degrees.
constexpr double kDegreesPerRadian = 57.29577951308235;
constexpr double kOccRadiansPerDegree = 0.01745329251994328;
// A heel point that moves by no more than this in a pass has settled.
constexpr double kSettled = 1e-4;

// The work part's units. occMm turns a length given in millimetres into those units, so fixed
// lengths such as 148.5 mm follow the part.
int occPartUnits() { return PART_ask_units(CONTEXT_ask_work_part()); }
double occMm(double millimetres) { return zr_convert_unit(millimetres, ZR_UNIT_MM, occPartUnits()); }

double distance(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void copy3(const double in[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = in[i];
}

// Scratch geometry under an important mark, undone and deleted when it
// goes; a mark that cannot be set raises the host's code.
struct TemporaryMark : tessun::InnerMark {
  // The mark's scratch undo runs with status checks. Geometry made while the mark lives is undone
  // when the mark goes out of scope.
  explicit TemporaryMark(const char* name) : InnerMark(name, true) { scratch().undoingWithStatus(); }
};

// One curve of the objects (0 when they do not combine); the list is
// released here, also when the host raises.
tag_t combine(const std::vector<tag_t>& objects, const double seed[3], double angle) {
  // An empty vector is passed as a null array with a count of 0. Host failures are raised.
  HK_list_p made = nullptr;
  if (int rc =
          change_array_to_list(objects.empty() ? nullptr : objects.data(), static_cast<int>(objects.size()), &made))
    ERROR_raise(rc);
  tessun::HostList list(made);
  tag_t curve = NULL_TAG;
  if (int rc = HK_ZR_HPD_combine_curves(list.get(), seed, angle, &curve)) ERROR_raise(rc);
  return curve;
}

// Faces (type 70 subtype 2) and curves (other types, subtype not 2) mixed.
bool facesAndCurvesMixed(const std::vector<tag_t>& objects) {
  bool faces = false, curves = false;
  for (tag_t object : objects) {
    int type = 0, subtype = 0;
    if (RM_ask_entity_type_and_subtype(object, &type, &subtype) != 0) continue;
    if (type == ZR_TYPE_SOLID && subtype == ZR_SOLID_FACE) faces = true;
    else if (type != ZR_TYPE_SOLID && subtype != ZR_SOLID_FACE) curves = true;
  }
  return faces && curves;
}

// Copies the host array into a vector and frees it, so callers never free the array themselves.
std::vector<tag_t> tagsOf(int count, tag_t* tags) {
  std::vector<tag_t> out;
  for (int i = 0; i < count; ++i) out.push_back(tags[i]);
  SM_free(tags);
  return out;
}

ZR_HPDWIZ_sgrp_group* occSgrpGroup(ZR_HPDWIZ_app* app) { return app->askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP); }

}  // namespace

// Null tags are dropped, and an empty result returns at once. With `extract`, extractions are
// created for the list when any object lies outside the work part. Each object is then mapped into
// the vehicle coordinate system unless that system is the identity; a failed mapping keeps the
// original tag.
std::vector<tag_t> ZR_HPDWIZ_prepare_geometry(int count, const tag_t* tags, bool extract, const double origin[3],
                                              const double matrix[9]) {
  std::vector<tag_t> objects;
  for (int i = 0; i < count; ++i)
    if (tags[i] != NULL_TAG) objects.push_back(tags[i]);
  if (objects.empty()) return objects;
  if (extract) {
    bool foreign = false;
    for (tag_t& object : objects)
      if (!ZRINT_objs_is_in_work_part(1, &object, true)) foreign = true;
    int extracted = 0;
    if (foreign) {
      if (int rc = ZR_create_extractions(static_cast<int>(objects.size()), objects.data(), nullptr, &extracted))
        ERROR_raise(rc);
    }
  }
  if (!ZR_csys_is_identity(matrix)) {
    for (tag_t& object : objects) {
      tag_t mapped = NULL_TAG;
      if (ZR_map_geom_abs2csys(object, origin, matrix, &mapped) == 0 && mapped != NULL_TAG) object = mapped;
    }
  }
  return objects;
}

// Runs passes until the heel point moves by no more than kSettled, in part units, or until
// maxPasses passes have run, and returns the number run. If it moves 0.5 and then 0.00005, it
// stops after 2. A maxPasses of 0 runs no pass.
int ZR_HPDWIZ_iterate_heel_point(double ahp[3], int maxPasses, ZR_HPDWIZ_pass_f pass, void* client) {
  int passes = 0;
  while (passes < maxPasses) {
    double before[3];
    copy3(ahp, before);
    pass(ahp, client);
    ++passes;
    if (distance(before, ahp) <= kSettled) break;
  }
  return passes;
}

// Returns -1 without pedal geometry, and -2 with message 26 when `report` is set and the pedal
// does not combine into one curve. Otherwise it returns 0 with the PRP and A47 set.
int ZR_HPDWIZ_occ_group::AskInitPrp(double prp[3], double* a47, bool report) {
  double origin[3], matrix[9];
  occAppOf(this)->askVehicleCsys(origin, matrix);
  int count = 0;
  tag_t* tags = nullptr;
  askPedalGeometry(&count, &tags);
  std::vector<tag_t> pedal = tagsOf(count, tags);
  if (pedal.empty()) return -1;

  TemporaryMark mark("init_prp");
  std::vector<tag_t> objects =
      ZR_HPDWIZ_prepare_geometry(static_cast<int>(pedal.size()), pedal.data(), true, origin, matrix);
  double box[6] = {0, 0, 0, 0, 0, 0};
  bool first = true;
  // Takes the union of the objects' bounding boxes and skips objects whose box cannot be read. Its
  // centre seeds the combination; if no box reads, the seed is the origin.
  for (tag_t object : objects) {
    double b[6];
    if (HK_MODL_ask_bounding_box(object, b) != 0) continue;
    for (int i = 0; i < 3; ++i) {
      box[i] = first ? b[i] : std::min(box[i], b[i]);
      box[i + 3] = first ? b[i + 3] : std::max(box[i + 3], b[i + 3]);
    }
    first = false;
  }
  double seed[3] = {(box[0] + box[3]) / 2, (box[1] + box[4]) / 2, (box[2] + box[5]) / 2};
  tag_t curve = combine(objects, seed, 0.0);
  mark.restoreImportance();
  if (curve == NULL_TAG) {
    if (report) ZR_HPD_show_message(26);
    return -2;
  }

  // The PRP is the curve's point nearest to the centre of its own box; A47
  // is the tangent's angle to the horizontal there.
  double cb[6] = {0, 0, 0, 0, 0, 0};
  if (int rc = HK_MODL_ask_bounding_box(curve, cb)) ERROR_raise(rc);
  double centre[3] = {(cb[0] + cb[3]) / 2, (cb[1] + cb[4]) / 2, (cb[2] + cb[5]) / 2};
  double dist = 0.0, onCurve[3], other[3];
  if (int rc = HK_MODL_ask_minimum_dist(curve, NULL_TAG, 0, nullptr, 1, centre, &dist, onCurve, other)) ERROR_raise(rc);
  copy3(onCurve, prp);
  double parameter = 0.0, curvePoint[3];
  if (int rc = HK_MODL_ask_curve_parm(curve, prp, &parameter, curvePoint)) ERROR_raise(rc);
  double point[3], tangent[3] = {0, 0, 1}, normal[3], binormal[3], torsion = 0, radius = 0;
  if (int rc = HK_MODL_ask_curve_props(curve, parameter, point, tangent, normal, binormal, &torsion, &radius))
    ERROR_raise(rc);
  const double up[3] = {0, 0, 1};
  double angle = 0.0;
  if (int rc = HK_MODL_ask_vector_angle(up, tangent, &angle)) ERROR_raise(rc);
  *a47 = 90.0 - angle * kDegreesPerRadian;
  return 0;
}

// `which` 0 checks the pedal and any other value checks the floor. Mixed faces and curves fail
// with message 27 when `report` is set.
bool ZR_HPDWIZ_occ_group::CheckGeomtry(int which, bool report) {
  double ahp[3];
  askParam(ZR_HPDWIZ_OCC_AHP_X, &ahp[0]);
  askParam(ZR_HPDWIZ_OCC_AHP_Y, &ahp[1]);
  askParam(ZR_HPDWIZ_OCC_AHP_Z, &ahp[2]);
  int count = 0;
  tag_t* tags = nullptr;
  if (which == 0) askPedalGeometry(&count, &tags);
  else askFloorGeometry(&count, &tags);
  std::vector<tag_t> objects = tagsOf(count, tags);
  if (facesAndCurvesMixed(objects)) {
    if (report) ZR_HPD_show_message(27);
    return false;
  }
  if (which == 0) {
    int usePedal = 0;
    askOption(ZR_HPDWIZ_OCC_USE_PEDAL, &usePedal);
    // The pedal must yield a PRP only when the use-pedal option is 1. The A47 found by the check
    // is discarded.
    if (usePedal != 1) return true;
    double prp[3], a47 = 0.0;
    askParam(ZR_HPDWIZ_OCC_A47, &a47);
    return AskInitPrp(prp, &a47, report) == 0;
  }
  int source = 0;
  askOption(ZR_HPDWIZ_OCC_HEEL_SOURCE, &source);
  // Heel source 2 needs no floor geometry, so it always passes.
  if (source == 2) return true;
  double origin[3], matrix[9], pv = 0.0;
  occAppOf(this)->askVehicleCsys(origin, matrix);
  askParam(ZR_HPDWIZ_OCC_PV_ANGLE, &pv);
  bool valid = true;
  tessun::InnerMark mark("UpdateByPedalGeom", false);
  mark.scratch().deletingLaterMarks();
  std::vector<tag_t> mapped =
      ZR_HPDWIZ_prepare_geometry(static_cast<int>(objects.size()), objects.data(), false, origin, matrix);
  // An empty floor selection passes without a combination attempt. Otherwise the mapped floor must
  // combine into a curve, seeded at the stored heel point with the plan-view angle.
  if (!objects.empty() && combine(mapped, ahp, pv) == NULL_TAG) {
    if (report) ZR_HPD_show_message(26);
    valid = false;
  }
  return valid;
}

namespace {

// One pass of the final heel point: the pedal and floor curves, then the
// host's occupant target.
struct FinalAhpPass {
  // These point to the caller's vectors and arrays, which must outlive the iteration. A47 is
  // written through `a47`.
  const std::vector<tag_t>* pedal;
  const std::vector<tag_t>* floor;
  const double* prp;
  const double* sgrp;
  double* a47;
  int usePedal;
  int source;
  double pv;
  double offset;
};

void finalAhpPass(double ahp[3], void* client) {
  auto* p = static_cast<FinalAhpPass*>(client);
  // Both curves are rebuilt each pass. The floor curve is seeded at the current heel point, so it
  // follows the heel point as it moves.
  tag_t pedalCurve = combine(*p->pedal, p->prp, 0.0);
  tag_t floorCurve = combine(*p->floor, ahp, p->pv);
  double sgrp[3];
  // The host receives a copy of the SgRP, so the caller's SgRP array is not written through the
  // pass.
  copy3(p->sgrp, sgrp);
  if (int rc = HK_ZR_HPD_ask_occ_target(p->usePedal == 1, pedalCurve, p->a47, p->source, floorCurve, ahp, p->pv, sgrp,
                                        p->offset))
    ERROR_raise(rc);
}

}  // namespace

void ZR_HPDWIZ_occ_group::GetFinalAHP(const double sgrp[3], double ahp[3], double* a47) {
  double origin[3], matrix[9];
  occAppOf(this)->askVehicleCsys(origin, matrix);
  int count = 0;
  tag_t* tags = nullptr;
  askPedalGeometry(&count, &tags);
  std::vector<tag_t> pedalTags = tagsOf(count, tags);
  askFloorGeometry(&count, &tags);
  std::vector<tag_t> floorTags = tagsOf(count, tags);
  FinalAhpPass pass{};
  askOption(ZR_HPDWIZ_OCC_HEEL_SOURCE, &pass.source);
  askOption(ZR_HPDWIZ_OCC_USE_PEDAL, &pass.usePedal);
  askParam(ZR_HPDWIZ_OCC_PV_ANGLE, &pass.pv);

  TemporaryMark mark("GetFinalAHP");
  std::vector<tag_t> pedal =
      ZR_HPDWIZ_prepare_geometry(static_cast<int>(pedalTags.size()), pedalTags.data(), true, origin, matrix);
  std::vector<tag_t> floor;
  // Heel source 0 uses the floor geometry and source 1 uses the AHP point. Any other source leaves
  // the floor list empty.
  if (pass.source == 0) {
    floor = ZR_HPDWIZ_prepare_geometry(static_cast<int>(floorTags.size()), floorTags.data(), true, origin, matrix);
  } else if (pass.source == 1) {
    tag_t point = NULL_TAG;
    ask_AHP_Point_tag(&point);
    if (point != NULL_TAG) floor = ZR_HPDWIZ_prepare_geometry(1, &point, false, origin, matrix);
  }
  askParam(ZR_HPDWIZ_OCC_PW14, &pass.offset);
  double prp[3] = {0, 0, 0};
  // The return code is not checked. On failure, the PRP stays at the origin and A47 stays as the
  // caller passed it.
  AskInitPrp(prp, a47, true);

  pass.pedal = &pedal;
  pass.floor = &floor;
  pass.prp = prp;
  pass.sgrp = sgrp;
  pass.a47 = a47;
  // A case that does not settle must not hold the user-interface thread:
  // after the most passes the last heel point stands.
  ZR_HPDWIZ_iterate_heel_point(ahp, kMaxPasses, finalAhpPass, &pass);
}

// Class 0 computes x from the seat height h30 plus the PRP's x. Any other class computes it with
// ZR_HPDWIZ_SGRPX_B plus the heel's x. The point sits dy to the side of the PRP and h30 above the
// heel, and is then turned by pv about the PRP.
void ZR_HPDWIZ_occ_group::AskSgrpFromAhp(const double ahp[3], double a47, double pv, double dy, int vehicleClass,
                                         int ratio, double sgrp[3]) {
  double h30 = 0.0;
  occSgrpGroup(occAppOf(this))->askParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, &h30);
  double prp[3];
  if (int rc = HK_ZR_HPD_ask_prp_by_ahp_no_offset(ahp, a47, pv, prp)) ERROR_raise(rc);
  double x = 0.0;
  if (vehicleClass == 0) {
    // The 913.7 term is converted from millimetres to part units, while this coefficient of h30²
    // is converted the opposite way. This keeps the whole sum in part units.
    double c = zr_convert_unit(0.0019553, occPartUnits(), ZR_UNIT_MM);
    x = occMm(913.7) + 0.672316 * h30 - c * h30 * h30 + prp[0];
  } else {
    x = ZR_HPDWIZ_SGRPX_B(h30, ratio) + ahp[0];
  }
  double point[3] = {x, prp[1] - dy, ahp[2] + h30};
  HPD_transform_point_to_pv(point, prp, pv, sgrp);
}

namespace {

struct SgrpPass {
  ZR_HPDWIZ_occ_group* group;
  bool adjust;
  double* sgrp;
  double* a47;
  double pv;
  double dx;
  double dy;
  int vehicleClass;
  int ratio;
};

}  // namespace

// Nothing is written unless the SgRP is being adjusted or pv comes from the pedal. Otherwise the
// SgRP and heel point are refined together, the heel point, A47 and SgRP are stored, and an
// adjusted SgRP is put back on its curve.
void ZR_HPDWIZ_occ_group::UpdateSgrp(bool useRuleOffset) {
  ZR_HPDWIZ_app* app = occAppOf(this);
  bool adjust = app->IsSgRPAdjust();
  double ahp[3], a47 = 0.0, h30 = 0.0, sgrp[3], pv = 0.0;
  askParam(ZR_HPDWIZ_OCC_AHP_X, &ahp[0]);
  askParam(ZR_HPDWIZ_OCC_AHP_Y, &ahp[1]);
  askParam(ZR_HPDWIZ_OCC_AHP_Z, &ahp[2]);
  askParam(ZR_HPDWIZ_OCC_A47, &a47);
  int pvByPedal = 0;
  askOption(ZR_HPDWIZ_OCC_PV_BY_PEDAL, &pvByPedal);
  ZR_HPDWIZ_sgrp_group* sgrpG = occSgrpGroup(app);
  sgrpG->askParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, &h30);
  for (int i = 0; i < 3; ++i) sgrpG->askParam(ZR_HPDWIZ_SGRP_X + i, &sgrp[i]);
  app->askTargetGroup()->askTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, &pv);
  int vehicleClass = 0, ratio = 0;
  app->askInitGroup()->askVehicleClass(&vehicleClass);
  app->askInitGroup()->askMaleFemaleRatio(&ratio);
  int seat = ZR_HPDWIZ_seating_position(app);

  if (!adjust && pvByPedal != 1) return;
  int pedalCount = 0;
  askPedalGeometry(&pedalCount, nullptr);
  // The accelerator group's own pv replaces the target's only when pv comes from the pedal and
  // pedal geometry is selected.
  if (pvByPedal == 1 && pedalCount > 0) askParam(ZR_HPDWIZ_OCC_PV_ANGLE, &pv);

  char rule[133];
  app->askRuleName(rule);
  char path[300];
  double dx = 0.0, dy = 0.0;
  if (useRuleOffset) {
    std::snprintf(path, sizeof path, "root:%s:HPD_geometry:init_rt_ahp_to_sgrp_Y:", rule);
    tessun::ruleParameterFound(ZR_RL_ask_number(path, &dy));
  } else {
    double turned[3];
    // The heel point is turned by −pv about the current SgRP, so dx is measured along the
    // plan-view direction.
    HPD_transform_point_to_pv(ahp, sgrp, -pv, turned);
    // The default side offset is 148.5 mm for the driver and 127 mm otherwise, converted to part
    // units.
    dy = occMm(seat == ZR_HPDWIZ_DRIVER ? 148.5 : 127.0);
    // The SgRP lies behind the heel by the plan-view distance (as the
    // rule's rt_L31 gives it: SgRP x less AHP x).
    dx = sgrp[0] - turned[0];
  }
  std::snprintf(path, sizeof path, "root:%s:HPD_geometry:rt_L31:", rule);
  double ruleDx = 0.0;
  // A readable rt_L31 overrides dx in both branches, including the dx that was just measured.
  if (ZR_RL_ask_number(path, &ruleDx) == 0) dx = ruleDx;

  SgrpPass pass{this, adjust, sgrp, &a47, pv, dx, dy, vehicleClass, ratio};
  // When adjusting, the SgRP comes from AskSgrpFromAhp. Otherwise it is placed dx ahead of and dy
  // beside the heel point, keeps its own z, and is turned by pv about the heel point.
  auto place = [](const double at[3], SgrpPass* p) {
    if (p->adjust) {
      p->group->AskSgrpFromAhp(at, *p->a47, p->pv, p->dy, p->vehicleClass, p->ratio, p->sgrp);
    } else {
      double placed[3] = {p->dx + at[0], at[1] - p->dy, p->sgrp[2]};
      HPD_transform_point_to_pv(placed, at, p->pv, p->sgrp);
    }
  };
  // The iteration accepts only a plain function and a void pointer. The capture-free lambdas
  // convert to function pointers, and this struct carries both the state and the placing function.
  struct Client {
    SgrpPass* pass;
    void (*place)(const double*, SgrpPass*);
  } client{&pass, place};
  // Each pass places the SgRP from the heel point, recomputes the heel point against it, then
  // places the SgRP again. This way the stored SgRP matches the final heel point.
  auto onePass = [](double at[3], void* c) {
    auto* cl = static_cast<Client*>(c);
    cl->place(at, cl->pass);
    cl->pass->group->GetFinalAHP(cl->pass->sgrp, at, cl->pass->a47);
    cl->place(at, cl->pass);
  };
  // Bounded like the heel point's own loop: the last pass's values stand.
  ZR_HPDWIZ_iterate_heel_point(ahp, kMaxPasses, onePass, &client);

  setParam(ZR_HPDWIZ_OCC_AHP_X, ahp[0]);
  setParam(ZR_HPDWIZ_OCC_AHP_Y, ahp[1]);
  setParam(ZR_HPDWIZ_OCC_AHP_Z, ahp[2]);
  setParam(ZR_HPDWIZ_OCC_A47, a47);
  if (adjust) {
    double offset = 0.0;
    askParam(ZR_HPDWIZ_OCC_PW14, &offset);
    if (int rc = HK_ZR_HPD_ask_sgrp_on_curve(ahp, a47, h30, pv, sgrp, offset, vehicleClass, ratio)) ERROR_raise(rc);
  }
  for (int i = 0; i < 3; ++i) sgrpG->setParam(ZR_HPDWIZ_SGRP_X + i, sgrp[i]);
}

// Returns the AskInitPrp codes -1 or -2 before anything is stored. Otherwise it stores the final
// heel point, A47 and SgRP, and returns 0.
int ZR_HPDWIZ_occ_group::InitLocation() {
  ZR_HPDWIZ_app* app = occAppOf(this);
  ZR_HPDWIZ_sgrp_group* sgrpG = occSgrpGroup(app);
  double sgrp[3], h30 = 0.0;
  for (int i = 0; i < 3; ++i) sgrpG->askParam(ZR_HPDWIZ_SGRP_X + i, &sgrp[i]);
  sgrpG->askParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, &h30);
  int moveAlong = 0, vehicleClass = 0, ratio = 0, usePedal = 0;
  sgrpG->askMoveAlong(&moveAlong);
  app->askInitGroup()->askVehicleClass(&vehicleClass);
  app->askInitGroup()->askMaleFemaleRatio(&ratio);
  int pedalCount = 0;
  askPedalGeometry(&pedalCount, nullptr);
  askOption(ZR_HPDWIZ_OCC_USE_PEDAL, &usePedal);
  double offset = 0.0, pv = 0.0, a47 = 0.0, ahp[3];
  askParam(ZR_HPDWIZ_OCC_PW14, &offset);

  // With the pedal in use, pv is refreshed first, and the heel point comes from the pedal's PRP.
  // Otherwise the stored heel point and A47 are used, and pv stays 0.
  if (usePedal == 1 && pedalCount > 0) {
    UpdatePVAngle();
    askParam(ZR_HPDWIZ_OCC_PV_ANGLE, &pv);
    double prp[3];
    askParam(ZR_HPDWIZ_OCC_A47, &a47);
    int rc = AskInitPrp(prp, &a47, true);
    if (rc != 0) return rc;
    if (int rc = HK_ZR_HPD_ask_ahp_by_prp_no_offset(prp, a47, pv, ahp)) ERROR_raise(rc);
    // Shifts the heel point sideways by PW14 along the plan view. With pv 0 and an offset of 10, x
    // is unchanged and y drops by 10.
    ahp[0] += std::sin(pv * kOccRadiansPerDegree) * offset;
    ahp[1] -= std::cos(pv * kOccRadiansPerDegree) * offset;
  } else {
    askParam(ZR_HPDWIZ_OCC_AHP_X, &ahp[0]);
    askParam(ZR_HPDWIZ_OCC_AHP_Y, &ahp[1]);
    askParam(ZR_HPDWIZ_OCC_AHP_Z, &ahp[2]);
    askParam(ZR_HPDWIZ_OCC_A47, &a47);
  }
  GetFinalAHP(sgrp, ahp, &a47);
  // The SgRP is moved onto its curve only when move-along is 1. Otherwise the SgRP group's point
  // is stored back unchanged.
  if (moveAlong == 1) {
    if (int rc = HK_ZR_HPD_ask_sgrp_on_curve(ahp, a47, h30, pv, sgrp, offset, vehicleClass, ratio)) ERROR_raise(rc);
  }

  setParam(ZR_HPDWIZ_OCC_AHP_X, ahp[0]);
  setParam(ZR_HPDWIZ_OCC_AHP_Y, ahp[1]);
  setParam(ZR_HPDWIZ_OCC_AHP_Z, ahp[2]);
  setParam(ZR_HPDWIZ_OCC_A47, a47);
  for (int i = 0; i < 3; ++i) sgrpG->setParam(ZR_HPDWIZ_SGRP_X + i, sgrp[i]);
  return 0;
}

// Starts from the target's plan-view angle. When pv comes from the pedal and pedal geometry
// exists, the angle is derived from the pedal, or set to 0 when no PRP is found (with no message
// shown). The result is always stored.
void ZR_HPDWIZ_occ_group::UpdatePVAngle() {
  ZR_HPDWIZ_app* app = occAppOf(this);
  double angle = 0.0;
  app->askTargetGroup()->askTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, &angle);
  int count = 0;
  tag_t* tags = nullptr;
  askPedalGeometry(&count, &tags);
  std::vector<tag_t> pedal = tagsOf(count, tags);
  int pvByPedal = 0;
  askOption(ZR_HPDWIZ_OCC_PV_BY_PEDAL, &pvByPedal);
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  if (pvByPedal == 1 && !pedal.empty()) {
    double prp[3], a47 = 0.0;
    askParam(ZR_HPDWIZ_OCC_A47, &a47);
    if (AskInitPrp(prp, &a47, false) != 0) {
      angle = 0.0;
    } else {
      TemporaryMark mark("Update PV Angle");
      std::vector<tag_t> objects =
          ZR_HPDWIZ_prepare_geometry(static_cast<int>(pedal.size()), pedal.data(), true, origin, matrix);
      if (int rc = HK_ZR_HPD_ask_pv_angle(static_cast<int>(objects.size()), objects.data(), prp, &angle))
        ERROR_raise(rc);
    }
  }
  setParam(ZR_HPDWIZ_OCC_PV_ANGLE, angle);
}

}  // namespace Corvane
