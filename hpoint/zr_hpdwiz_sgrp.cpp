// The SgRP group and step of the H-point design tool, with their
// registrations: the SgRP moved along the SgRP curve or given by point or
// dimensions, the seat height kept consistent with the SgRP height and the
// heel point, and the SgRP-curve functions the posture computations share.
#include "hpoint/zr_hpdwiz_sgrp.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/display.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "hpoint/zr_hpdwiz_welcome.h"

namespace Corvane {

// ---------------------------------------------------------------------------
// SgRP group.

ZR_DEFINE_CLASS(ZR_HPDWIZ_sgrp_group, ZR_WIZ_step_group, 0x26, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_sgrp_group, WIZARD_step_group)

void ZR_HPDWIZ_sgrp_group::askParamStr(int index, char* text, double* value) {
  // An index out of range returns at once and leaves the caller's text and value as they were. The
  // text is cut to fit a 133-byte buffer, which is the size the callers pass.
  if (index < 0 || index >= ZR_HPDWIZ_SGRP_NUM_PARAMS) return;
  const char* stored = OM_ask_string_elem(this, ParamAttId, index);
  std::snprintf(text, 133, "%s", stored);
  *value = tessun::textValue(stored);
}

void ZR_HPDWIZ_sgrp_group::setParamStr(int index, const char* text) {
  if (index < 0 || index >= ZR_HPDWIZ_SGRP_NUM_PARAMS) return;
  OM_set_string_elem(this, ParamAttId, index, text);
}

void ZR_HPDWIZ_sgrp_group::askParam(int index, double* value) {
  if (index < 0 || index >= ZR_HPDWIZ_SGRP_NUM_PARAMS) return;
  *value = tessun::textValue(OM_ask_string_elem(this, ParamAttId, index));
}

void ZR_HPDWIZ_sgrp_group::setParam(int index, double value) {
  if (index < 0 || index >= ZR_HPDWIZ_SGRP_NUM_PARAMS) return;
  // The stored text is read first and written back only when tessun::updateText returns true for
  // the new value.
  std::string text = OM_ask_string_elem(this, ParamAttId, index);
  if (tessun::updateText(text, value)) OM_set_string_elem(this, ParamAttId, index, text.c_str());
}

// Both menu calls share the common edit actions with the tool's other groups.
int ZR_HPDWIZ_sgrp_group::askNumMb3Actions() { return ZR_HPDWIZ_GROUP_NUM_MB3_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_sgrp_group::askMb3Actions() { return ZR_HPDWIZ_group_edit_actions(this); }

// Only step 0 is validated, with messages shown. The group does nothing when that step is not an
// SgRP step. CheckInput already stores the result, and setResult stores it again before the step
// is marked done.
void ZR_HPDWIZ_sgrp_group::apply() {
  auto* step = dynamic_cast<ZR_HPDWIZ_sgrp_step*>(getStepAtIndex(0));
  if (!step) return;
  step->setResult(step->CheckInput(true));
  step->setStatus(true);
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// What the SgRP group and step read from the rest of the tool.

namespace {

using Corvane::ZR_HPDWIZ_app;
using Corvane::ZR_HPDWIZ_sgrp_group;
using Corvane::ZR_HPDWIZ_sgrp_step;

// Parts of the H-point instance the SgRP functions read, after "Root:NAME:".
constexpr const char* kInstanceSgrp[3] = {"sgrp_x_internal", "sgrp_y_internal", "sgrp_z_internal"};

// The class A SgRP curve, x = 913.7 mm + 0.672316 z - 0.0019553/mm z^2.
constexpr double kCurveXMm = 913.7;
// Class A curve in millimetres. For example, at z = 100 mm: x = 913.7 + 67.2316 - 19.553 =
// 961.3786 mm.
constexpr double kCurveLinear = 0.672316;
constexpr double kCurveQuadraticPerMm = 0.0019553;

// The dialog result that asks for the SgRP with the point dialog.
constexpr int kSgrpPointDialogResult = 888;

// A snapshot of the init group and the occupant group's position method. occupantOf builds a new
// one on every call, so it always reflects the current group values.
struct Occupant {
  int seatPosition = 0;
  int vehicleClass = 0;
  int legType = 0;
  int method = 0;  // the accelerator shoe's position method (driver)
  // legs[0] is the upper leg length and legs[1] the lower leg length, as occupantOf reads them.
  double legs[2] = {0.0, 0.0};
  bool passenger() const { return seatPosition == Corvane::ZR_HPDWIZ_PASSENGER; }
  // A driver placed from pedal and heel.
  bool forwardDriver() const { return !passenger() && method == 0; }
  // Whether the SgRP curve governs the SgRP.
  bool curveApplies() const { return forwardDriver() && legType == Corvane::ZR_HPDWIZ_LEG_SGRP; }
};

Occupant occupantOf(ZR_HPDWIZ_app* app) {
  Occupant o;
  Corvane::ZR_HPDWIZ_init_group* type = app->askInitGroup();
  type->askSeatPosition(&o.seatPosition);
  type->askVehicleClass(&o.vehicleClass);
  type->askLegType(&o.legType);
  type->askLegLength(Corvane::ZR_HPDWIZ_UPPER_LEG, &o.legs[0]);
  type->askLegLength(Corvane::ZR_HPDWIZ_LOWER_LEG, &o.legs[1]);
  app->askOccGroup()->askOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, &o.method);
  return o;
}

// Reads the accelerator heel point (AHP) x, y and z from the occupant group, in vehicle
// coordinates.
void accelHeel(ZR_HPDWIZ_app* app, double heel[3]) {
  Corvane::ZR_HPDWIZ_occ_group* occ = app->askOccGroup();
  occ->askParam(Corvane::ZR_HPDWIZ_OCC_AHP_X, &heel[0]);
  occ->askParam(Corvane::ZR_HPDWIZ_OCC_AHP_Y, &heel[1]);
  occ->askParam(Corvane::ZR_HPDWIZ_OCC_AHP_Z, &heel[2]);
}

void shoeHeel(Corvane::ZR_HPDWIZ_shoe_group* shoe, double heel[3]) {
  shoe->askParam(Corvane::ZR_HPDWIZ_SHOE_FRP_X, &heel[0]);
  shoe->askParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Y, &heel[1]);
  shoe->askParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Z, &heel[2]);
}

void setShoeHeel(Corvane::ZR_HPDWIZ_shoe_group* shoe, const double heel[3]) {
  shoe->setParam(Corvane::ZR_HPDWIZ_SHOE_FRP_X, heel[0]);
  shoe->setParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Y, heel[1]);
  shoe->setParam(Corvane::ZR_HPDWIZ_SHOE_FRP_Z, heel[2]);
}

// The heel point, shoe angle and plan-view angle the reach checks use: the
// accelerator shoe's for a driver, the right shoe's for a passenger (whose
// plan-view angle is 0).
void reachInputs(ZR_HPDWIZ_app* app, const Occupant& o, double heel[3], double* shoeAngle, double* pvAngle) {
  if (o.passenger()) {
    Corvane::ZR_HPDWIZ_shoe_group* right = app->askShoeGroup(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP);
    shoeHeel(right, heel);
    right->askParam(Corvane::ZR_HPDWIZ_SHOE_A48, shoeAngle);
    *pvAngle = 0.0;
  } else {
    accelHeel(app, heel);
    app->askOccGroup()->askParam(Corvane::ZR_HPDWIZ_OCC_A47, shoeAngle);
    app->askOccGroup()->askParam(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE, pvAngle);
  }
}

// SgRP x, y and z sit at three consecutive parameter indices from ZR_HPDWIZ_SGRP_X. The setter
// writes through setParam, so each text changes only when updateText accepts the value.
void groupSgrp(ZR_HPDWIZ_sgrp_group* group, double sgrp[3]) {
  for (int i = 0; i < 3; ++i) group->askParam(Corvane::ZR_HPDWIZ_SGRP_X + i, &sgrp[i]);
}

void setGroupSgrp(ZR_HPDWIZ_sgrp_group* group, const double sgrp[3]) {
  for (int i = 0; i < 3; ++i) group->setParam(Corvane::ZR_HPDWIZ_SGRP_X + i, sgrp[i]);
}

std::string sgrpRuleNameOf(ZR_HPDWIZ_app* app) {
  // The buffer starts empty, so the name is empty when askRuleName writes nothing.
  char name[133] = "";
  app->askRuleName(name);
  return name;
}

// Example: rule "R" with member "rcode" gives "Root:R:rcode:". With a null member it gives
// "Root:R:".
std::string instancePath(const std::string& rule, const char* member) {
  return "Root:" + rule + ":" + (member ? std::string(member) + ":" : std::string());
}

// A missing step counts as not done.
bool groupStepDone(ZR_HPDWIZ_app* app, int group, int step) {
  Corvane::ZR_WIZ_design_step* s = app->askStep(group, step);
  return s && s->askStatus();
}

void vehicleToAbsolute(ZR_HPDWIZ_app* app, const double vehicle[3], double absolute[3]) {
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, absolute);
}

void absoluteToVehicle(ZR_HPDWIZ_app* app, const double absolute[3], double vehicle[3]) {
  double origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, vehicle);
}

// Asks whether both feet may follow a SgRP beyond their reach; true for OK.
bool askMoveFeet() {
  static const char* const buttons[] = {"OK", "Cancel"};
  const char* const lines[] = {
      "Move Sgrp Point",
      "SGRP:\nSince specified SgRP location exceeds leg length for right \nor left foot, the right and left foot "
      "will be moved together \nwith SgRP. This operation will overwrite current foot position \nand break the "
      "associations between current foot positions and \ntheir defining geometries and/or expressions."};
  // True only when button 0, "OK", is chosen.
  return mtQuestionDialog("Define the SGRP", lines, 2, buttons, 2, 0) == 0;
}

}  // namespace

namespace Corvane {

// The pre-SgRP group is offered to a passenger or a method-1 driver once target step 0 is done.
// The main group is offered only to a driver placed from pedal and heel, once the occupant step
// that gives the heel point is done.
bool ZR_HPDWIZ_sgrp_group::isAvailable() {
  auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
  Occupant o = occupantOf(app);
  if (askGroupNumber() == ZR_HPDWIZ_PRE_SGRP_GROUP) {
    if (!o.passenger() && o.method != 1) return false;
    return groupStepDone(app, ZR_HPDWIZ_TARGET_GROUP, 0);
  }
  if (!o.forwardDriver()) return false;
  // The pedal step gives the heel point when the pedal is used, else the
  // heel step does.
  int usePedal = 0;
  app->askOccGroup()->askOption(ZR_HPDWIZ_OCC_USE_PEDAL, &usePedal);
  return usePedal == 1 ? groupStepDone(app, ZR_HPDWIZ_OCC_GROUP, 0) : groupStepDone(app, ZR_HPDWIZ_OCC_GROUP, 1);
}

// Runs only for a passenger whose instance exists and reports rcode 0. The instance's SgRP and
// point are read first so that Cancel can put them back.
void ZR_HPDWIZ_sgrp_group::CheckSgRP() {
  auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
  Occupant o = occupantOf(app);
  if (!o.passenger()) return;
  const std::string rule = sgrpRuleNameOf(app);
  if (!ZR_RL_ask_rule_exist(instancePath(rule, nullptr).c_str())) return;
  int rcode = -1;
  // rcode starts at -1, so a failed read also ends the check.
  if (ZR_RL_ask_integer(instancePath(rule, "rcode").c_str(), &rcode) != 0 || rcode != 0) return;

  double current[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < 3; ++i)
    tessun::ruleParameterFound(ZR_RL_ask_number(instancePath(rule, kInstanceSgrp[i]).c_str(), &current[i]));
  tag_t currentPoint = NULL_TAG;
  int numPoints = 0;
  tag_t* points = nullptr;
  // Only the first listed object is used. The list is freed whether or not the read succeeded.
  if (ZR_RL_ask_objs_list(instancePath(rule, "sgrp_point_tag").c_str(), &numPoints, &points) == 0 && numPoints > 0)
    currentPoint = points[0];
  SM_free(points);

  // Cancel: the instance's SgRP comes back.
  auto restore = [&] {
    setGroupSgrp(this, current);
    int type = ZR_HPDWIZ_SGRP_BY_DIMENSIONS;
    // When the type is not reported, dimensions is assumed, and no point tag is restored.
    askSelectSgrpType(&type);
    if (type == ZR_HPDWIZ_SGRP_BY_POINT) set_SGRP_Point_tag(currentPoint);
  };
  // OK: the heel point keeps its offset from the SgRP; it is given by
  // dimensions from now on.
  auto follow = [&](ZR_HPDWIZ_shoe_group* shoe, const double sgrp[3], const double heel[3]) {
    double moved[3];
    // The heel keeps its offset from the old SgRP. For example, old SgRP x 1000, heel x 600 and
    // new SgRP x 1100 give a heel x of 1100 - 400 = 700.
    for (int i = 0; i < 3; ++i) moved[i] = sgrp[i] - (current[i] - heel[i]);
    setShoeHeel(shoe, moved);
    shoe->setOption(ZR_HPDWIZ_SHOE_HEEL_SOURCE, 2);
  };

  ZR_HPDWIZ_shoe_group* right = app->askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP);
  double sgrp[3], heel[3], shoeAngle = 0.0;
  groupSgrp(this, sgrp);
  shoeHeel(right, heel);
  right->askParam(ZR_HPDWIZ_SHOE_A48, &shoeAngle);
  // The right foot moves when its heel is out of leg reach, or when the heel lies ahead of the
  // SgRP (heel x greater than SgRP x).
  if (!ZR_HPD_heel_within_leg_length(heel, sgrp, 0.0, o.legs, shoeAngle, false) || heel[0] > sgrp[0]) {
    if (askMoveFeet())
      follow(right, sgrp, heel);
    else
      restore();
  }

  ZR_HPDWIZ_shoe_group* left = app->askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP);
  int positioned = 0;
  left->askOption(ZR_HPDWIZ_SHOE_POSITION_LEFT, &positioned);
  // The left foot is checked only when the left shoe is positioned.
  if (positioned != 1) return;
  // The SgRP is read again because Cancel may have restored it during the right-foot check.
  groupSgrp(this, sgrp);
  shoeHeel(left, heel);
  const double reach = o.legs[0] + o.legs[1];
  const double dx = sgrp[0] - heel[0], dz = sgrp[2] - heel[2];
  // A plain x-z distance test against the sum of the legs. For example, legs of 450 and 450 give a
  // reach of 900, squared 810000. With dx 800 and dz 500 the squared distance is 890000, so the
  // foot is out of reach.
  if (reach * reach < dx * dx + dz * dz || sgrp[0] < heel[0]) {
    if (askMoveFeet())
      follow(left, sgrp, heel);
    else
      restore();
  }
}

// ---------------------------------------------------------------------------
// SgRP step.

ZR_DEFINE_CLASS(ZR_HPDWIZ_sgrp_step, ZR_WIZ_design_step, 0x32, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_sgrp_step, ZR_WIZ_design_step)

bool ZR_HPDWIZ_sgrp_step::CheckInput(bool report) {
  // The checks run in order: seat height, then an arclength within 0 to 100, then heel reach. Each
  // runs only while the earlier ones passed, and reach is checked only when the instance rule
  // exists. The status area is cleared and the result stored whatever the outcome.
  auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
  auto* group = static_cast<ZR_HPDWIZ_sgrp_group*>(askGroup());
  Occupant o = occupantOf(app);
  double seatHeight = 0.0, arclength = 0.0, cushionAngle = 0.0;
  group->askParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, &seatHeight);
  group->askParam(ZR_HPDWIZ_SGRP_ARCLENGTH, &arclength);
  app->askTargetGroup()->askTargetValue(ZR_HPDWIZ_TARGET_CUSHION_ANGLE, &cushionAngle);

  bool valid = ZR_HPD_check_seat_height(o.seatPosition, o.vehicleClass, seatHeight, o.legs[0], o.legs[1],
                                        o.legType, cushionAngle, report);
  if (valid && tessun::outsideRange(arclength, 0.0, 100.0)) {
    if (report) ZR_HPD_show_message(24);
    valid = false;
  }
  if (valid && (o.passenger() || o.forwardDriver()) &&
      ZR_RL_ask_rule_exist(("root:" + sgrpRuleNameOf(app) + ":").c_str())) {
    double heel[3], sgrp[3], shoeAngle = 0.0, pvAngle = 0.0;
    // reachInputs uses the right shoe for a passenger and the accelerator shoe for a driver.
    reachInputs(app, o, heel, &shoeAngle, &pvAngle);
    groupSgrp(group, sgrp);
    valid = ZR_HPD_heel_within_reach(heel, sgrp, pvAngle, o.legs, shoeAngle, report);
  }
  mtClearStatusArea();
  setResult(valid);
  return valid;
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// The SgRP step's dialog.

namespace {

// A namespace-scope object, constructed during static initialization, that registers the group and
// step classes.
const tessun::ClassRegistrar<ZR_HPDWIZ_sgrp_group, ZR_HPDWIZ_sgrp_step> sgrpRegistrar;

// Items of the SgRP step, from the wizard's first item.
enum {
  kSgrpDialogIntro = 0,
  kMoveAlong,
  kArclength,
  kScale,
  kSgrpSeparator1,
  kLocation,
  kSgrpL31,
  kSgrpW20,
  kSgrpH70,
  kSgrpH30,
  kSgrpSeparator2,
  kDistanceLabel,
  kDistance,
  kSgrpUpdate,
  kSgrpItemCount
};

// One run of the step's dialog.
struct SgrpDialog {
  ZR_HPDWIZ_sgrp_step* step = nullptr;
  MT_dialog_p dialog = nullptr;
  // The point selection frame. Its address is handed to the selection calls, so the SgrpDialog
  // must live for the whole dialog run; uiMain keeps it on its stack.
  UI_POINT_frame_s frame;
  int marker = 0;       // the temporary display label of the SgRP marker
  bool picked = false;  // a point was picked in this run (the frame gives no point object)
};

// Guards the coordinate callback while it runs.
bool coordinateBusy = false;

ZR_HPDWIZ_app* sgrpAppOf(SgrpDialog* d) { return static_cast<ZR_HPDWIZ_app*>(d->step->askApp()); }
ZR_HPDWIZ_sgrp_group* sgrpGroupOf(SgrpDialog* d) { return static_cast<ZR_HPDWIZ_sgrp_group*>(d->step->askGroup()); }
MT_item_s* sgrpItem(SgrpDialog* d, int index) { return mtAskItem(d->dialog, index); }

// The SgRP counts as set by a point when the group holds a point object, or when a point was
// picked in this run.
bool pointIsSet(SgrpDialog* d) {
  tag_t point = NULL_TAG;
  sgrpGroupOf(d)->ask_SGRP_Point_tag(&point);
  return point != NULL_TAG || d->picked;
}

int selectTypeOf(ZR_HPDWIZ_sgrp_group* group) {
  int type = Corvane::ZR_HPDWIZ_SGRP_BY_DIMENSIONS;
  group->askSelectSgrpType(&type);
  return type;
}

void sgrpStoreDialogValues(SgrpDialog* d) {
  ZR_HPDWIZ_sgrp_group* group = sgrpGroupOf(d);
  group->setMoveAlong(sgrpItem(d, kMoveAlong)->ivalue);
  group->setParamStr(Corvane::ZR_HPDWIZ_SGRP_ARCLENGTH, sgrpItem(d, kArclength)->text.c_str());
  group->setSelectSgrpType(sgrpItem(d, kLocation)->ivalue);
  const int fields[4] = {kSgrpL31, kSgrpW20, kSgrpH70, kSgrpH30};
  // The four fields go to SGRP_X + 0 to 3. The seat height (H30) therefore sits right after SgRP
  // z.
  for (int i = 0; i < 4; ++i) group->setParamStr(Corvane::ZR_HPDWIZ_SGRP_X + i, sgrpItem(d, fields[i])->text.c_str());
}

void drawMarker(SgrpDialog* d) {
  // A marker of 0 means none has been drawn yet. Otherwise the old label is deleted so that only
  // one SgRP marker shows.
  if (d->marker) DSS_TEMP_delete_label(d->marker);
  double sgrp[3], absolute[3];
  groupSgrp(sgrpGroupOf(d), sgrp);
  vehicleToAbsolute(sgrpAppOf(d), sgrp, absolute);
  DSS_TEMP_open_label(&d->marker);
  char text[] = "SgRP";
  ZR_UTIL_display_point_label(absolute, text);
  DSS_TEMP_close_label(d->marker);
}

// Whether the SgRP is defined: on the curve, by dimensions, or by a point.
bool sgrpDefined(SgrpDialog* d, const Occupant& o) {
  int moveAlong = 0;
  sgrpGroupOf(d)->askMoveAlong(&moveAlong);
  return (o.forwardDriver() && moveAlong == 1) || selectTypeOf(sgrpGroupOf(d)) == Corvane::ZR_HPDWIZ_SGRP_BY_DIMENSIONS ||
         pointIsSet(d);
}

void setSensitivities(SgrpDialog* d) {
  ZR_HPDWIZ_app* app = sgrpAppOf(d);
  Occupant o = occupantOf(app);
  // Every item is first made visible and sensitive. The three cases below then hide or disable
  // items, so no state is left over from an earlier call.
  for (int i = kMoveAlong; i < kSgrpItemCount; ++i) {
    mtChangeItemSensitivity(d->dialog, i, true);
    mtChangeItemVisibility(d->dialog, i, true);
  }
  const bool byDimensions = sgrpItem(d, kLocation)->ivalue == Corvane::ZR_HPDWIZ_SGRP_BY_DIMENSIONS;
  // When the curve does not govern the SgRP, "move along" is forced to 0 in both the dialog item
  // and the group.
  if (!o.curveApplies()) {
    sgrpItem(d, kMoveAlong)->ivalue = 0;
    for (int i : {kMoveAlong, kArclength, kScale, kSgrpSeparator1, kSgrpSeparator2, kDistanceLabel, kDistance})
      mtChangeItemVisibility(d->dialog, i, false);
    if (o.passenger() || o.method == 1) mtChangeItemVisibility(d->dialog, kSgrpH30, false);
    if (!byDimensions)
      for (int i : {kSgrpL31, kSgrpW20, kSgrpH70}) mtChangeItemSensitivity(d->dialog, i, false);
    sgrpGroupOf(d)->setMoveAlong(0);
  } else if (sgrpItem(d, kMoveAlong)->ivalue == 1) {
    for (int i : {kSgrpL31, kSgrpW20, kSgrpH70, kLocation}) mtChangeItemSensitivity(d->dialog, i, false);
  } else {
    mtChangeItemSensitivity(d->dialog, kArclength, false);
    mtChangeItemSensitivity(d->dialog, kScale, false);
    for (int i : {kSgrpL31, kSgrpW20, kSgrpH70}) mtChangeItemSensitivity(d->dialog, i, byDimensions);
  }
  // Next, and for a forward driver also Finish, are enabled only when the input passes CheckInput
  // (without messages) and the SgRP is defined.
  const bool ready = d->step->CheckInput(false) && sgrpDefined(d, o);
  WIZ_change_next_sensitivity(d->dialog, ready);
  if (o.forwardDriver()) WIZ_change_finish_sensitivity(d->dialog, ready);
  // Update is enabled when the tool runs from SAE, or when the rule exists and the input is ready.
  mtChangeItemSensitivity(d->dialog, kSgrpUpdate, app->askFromSAE() || (ZR_HPDWIZ_rule_exists(app) && ready));
}

void refreshValues(SgrpDialog* d) {
  ZR_HPDWIZ_app* app = sgrpAppOf(d);
  ZR_HPDWIZ_sgrp_group* group = sgrpGroupOf(d);
  // The occupant location is initialized again before the values are read.
  app->askOccGroup()->InitLocation();
  char texts[Corvane::ZR_HPDWIZ_SGRP_NUM_PARAMS][133];
  double values[Corvane::ZR_HPDWIZ_SGRP_NUM_PARAMS];
  for (int i = 0; i < Corvane::ZR_HPDWIZ_SGRP_NUM_PARAMS; ++i) group->askParamStr(i, texts[i], &values[i]);
  int moveAlong = 0;
  group->askMoveAlong(&moveAlong);
  sgrpItem(d, kMoveAlong)->ivalue = moveAlong;
  sgrpItem(d, kArclength)->text = texts[Corvane::ZR_HPDWIZ_SGRP_ARCLENGTH];
  // The slider keeps to its 0 to 100 range: for example, 130 shows as 100 and -5 shows as 0.
  sgrpItem(d, kScale)->dvalue = std::fmin(100.0, std::fmax(0.0, values[Corvane::ZR_HPDWIZ_SGRP_ARCLENGTH]));
  const int fields[4] = {kSgrpL31, kSgrpW20, kSgrpH70, kSgrpH30};
  for (int i = 0; i < 4; ++i) sgrpItem(d, fields[i])->text = texts[Corvane::ZR_HPDWIZ_SGRP_X + i];

  const std::string rule = sgrpRuleNameOf(app);
  const tag_t curve = ZR_HPD_sgrp_curve(rule.c_str());
  if (curve != NULL_TAG) {
    // Indices 1 to 3 hold SgRP x, y and z, following the arclength at index 0, as in the record's
    // table.
    double sgrp[3] = {values[1], values[2], values[3]}, absolute[3];
    vehicleToAbsolute(app, sgrp, absolute);
    double distance = 0.0, onCurve[3], atPoint[3];
    // The distance label is updated only when the distance is found. Otherwise it keeps its
    // earlier text.
    if (HK_MODL_ask_minimum_dist(curve, NULL_TAG, 0, nullptr, 1, absolute, &distance, onCurve, atPoint) == 0) {
      char text[64];
      std::snprintf(text, sizeof text, "%.4f", distance);
      sgrpItem(d, kDistance)->label = text;
    }
    // Where the SgRP height puts it on the curve, in percent of its length.
    double heel[3], point[3];
    accelHeel(app, heel);
    // The height above the accelerator heel picks the curve point. Parameter starts at -1 and
    // stays there when no parameter is found, so the arclength is replaced only when a value was
    // set: for example, 0.42 shows as 42 percent.
    if (ZR_HPD_ask_sgrp_curve_point(rule.c_str(), values[3] - heel[2], point) == 0) {
      double pointAbsolute[3], parameter = -1.0;
      vehicleToAbsolute(app, point, pointAbsolute);
      ZR_HPD_ask_curve_parameter(curve, pointAbsolute, &parameter);
      if (parameter >= 0.0) {
        sgrpItem(d, kArclength)->text = tessun::formatValue(100.0 * parameter);
        sgrpItem(d, kScale)->dvalue = 100.0 * parameter;
      }
    }
  }
  sgrpItem(d, kLocation)->ivalue = selectTypeOf(group);
  drawMarker(d);
  setSensitivities(d);
}

// Declared ahead because startSelection passes it as the selection callback.
void pointPicked(UI_POINT_frame_s*, const double point[3], void* client);

// Point selection runs unless the SgRP follows the curve.
void startSelection(SgrpDialog* d) {
  // Any earlier selection is stopped first. When selection cannot start, the dialog ends with the
  // point-dialog result, which uiMain handles.
  UI_POINT_deactivate_selection(&d->frame);
  Occupant o = occupantOf(sgrpAppOf(d));
  int moveAlong = 0;
  sgrpGroupOf(d)->askMoveAlong(&moveAlong);
  if (o.curveApplies() && moveAlong == 1) return;
  if (UI_POINT_activate_selection(&d->frame, "Define heel point", pointPicked, d) != 0)
    mtEndEventLoop(d->dialog, kSgrpPointDialogResult);
}

// A point given by the user becomes the SgRP. Returns whether it was taken.
bool takePoint(ZR_HPDWIZ_sgrp_step* step, const double absolute[3], tag_t point) {
  // For a forward driver, CheckInput looks at the group's values as they stand before the point is
  // stored. A failed check drops the point.
  auto* app = static_cast<ZR_HPDWIZ_app*>(step->askApp());
  auto* group = static_cast<ZR_HPDWIZ_sgrp_group*>(step->askGroup());
  Occupant o = occupantOf(app);
  double vehicle[3];
  absoluteToVehicle(app, absolute, vehicle);
  if (o.forwardDriver() && !step->CheckInput(true)) return false;
  // The point object is kept only when the location is chosen by point. It is null when the point
  // came from a pick in the graphics window.
  group->set_SGRP_Point_tag(selectTypeOf(group) == Corvane::ZR_HPDWIZ_SGRP_BY_POINT ? point : NULL_TAG);
  setGroupSgrp(group, vehicle);
  // CheckSgRP may ask to move the feet, or may put the instance's SgRP back.
  group->CheckSgRP();
  int moveAlong = 0;
  group->askMoveAlong(&moveAlong);
  if (o.forwardDriver() && moveAlong == 1) app->UpdateSgrpOnCurve();
  return true;
}

void pointPicked(UI_POINT_frame_s*, const double point[3], void* client) {
  auto* d = static_cast<SgrpDialog*>(client);
  if (!takePoint(d->step, point, NULL_TAG)) return;
  // A pick gives no point object, so the flag records that a point now defines the SgRP.
  d->picked = selectTypeOf(sgrpGroupOf(d)) == Corvane::ZR_HPDWIZ_SGRP_BY_POINT;
  refreshValues(d);
}

void moveAlongChanged(MT_dialog_p, int, void* client) {
  auto* d = static_cast<SgrpDialog*>(client);
  sgrpStoreDialogValues(d);
  // Turning the curve on drops any point. Selection is restarted afterwards because it depends on
  // "move along".
  if (sgrpItem(d, kMoveAlong)->ivalue == 1) {
    sgrpGroupOf(d)->set_SGRP_Point_tag(NULL_TAG);
    d->picked = false;
  }
  sgrpAppOf(d)->UpdateSgrpOnCurve();
  d->step->CheckInput(true);
  refreshValues(d);
  startSelection(d);
}

// The SgRP moves to the arclength on the instance's SgRP curve; the seat
// height follows from the accelerator heel point.
void arclengthChanged(MT_dialog_p, int which, void* client) {
  auto* d = static_cast<SgrpDialog*>(client);
  ZR_HPDWIZ_app* app = sgrpAppOf(d);
  ZR_HPDWIZ_sgrp_group* group = sgrpGroupOf(d);
  sgrpStoreDialogValues(d);
  if (which == kScale) group->setParam(Corvane::ZR_HPDWIZ_SGRP_ARCLENGTH, sgrpItem(d, kScale)->dvalue);
  double arclength = 0.0;
  group->askParam(Corvane::ZR_HPDWIZ_SGRP_ARCLENGTH, &arclength);
  if (tessun::outsideRange(arclength, 0.0, 100.0)) {
    ZR_HPD_show_message(24);
  } else {
    const tag_t curve = ZR_HPD_sgrp_curve(sgrpRuleNameOf(app).c_str());
    if (curve != NULL_TAG) {
      double absolute[3], tangent[3], normal[3], binormal[3], torsion = 0.0, radius = 0.0;
      if (HK_MODL_ask_curve_props(curve, arclength / 100.0, absolute, tangent, normal, binormal, &torsion,
                                  &radius) == 0) {
        double sgrp[3], heel[3];
        absoluteToVehicle(app, absolute, sgrp);
        accelHeel(app, heel);
        setGroupSgrp(group, sgrp);
        group->setParam(Corvane::ZR_HPDWIZ_SGRP_SEAT_HEIGHT, sgrp[2] - heel[2]);
      }
    }
  }
  refreshValues(d);
}

void locationChanged(MT_dialog_p, int, void* client) {
  auto* d = static_cast<SgrpDialog*>(client);
  sgrpGroupOf(d)->setSelectSgrpType(sgrpItem(d, kLocation)->ivalue);
  refreshValues(d);
  startSelection(d);
}

// A typed coordinate. The SgRP height and the seat height stay linked
// through the heel height for a passenger and a driver placed from pedal
// and heel.
void coordinateEntered(MT_dialog_p, int which, void* client) {
  if (coordinateBusy) return;
  coordinateBusy = true;
  auto* d = static_cast<SgrpDialog*>(client);
  ZR_HPDWIZ_app* app = sgrpAppOf(d);
  ZR_HPDWIZ_sgrp_group* group = sgrpGroupOf(d);
  Occupant o = occupantOf(app);
  sgrpStoreDialogValues(d);
  double heel[3];
  if (o.passenger())
    shoeHeel(app->askShoeGroup(Corvane::ZR_HPDWIZ_RIGHT_SHOE_GROUP), heel);
  else
    accelHeel(app, heel);
  const bool linked = o.passenger() || o.method != 1;
  if (linked && which == kSgrpH70) {
    double h70 = 0.0;
    group->askParam(Corvane::ZR_HPDWIZ_SGRP_Z, &h70);
    group->setParam(Corvane::ZR_HPDWIZ_SGRP_SEAT_HEIGHT, h70 - heel[2]);
  } else if (linked && which == kSgrpH30) {
    double h30 = 0.0;
    group->askParam(Corvane::ZR_HPDWIZ_SGRP_SEAT_HEIGHT, &h30);
    group->setParam(Corvane::ZR_HPDWIZ_SGRP_Z, h30 + heel[2]);
  }
  group->CheckSgRP();
  d->step->CheckInput(true);
  if (linked) app->UpdateSgrpOnCurve();
  refreshValues(d);
  coordinateBusy = false;
}

void openSgrp(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<SgrpDialog*>(client);
  d->dialog = dialog;
  // Cleared on every open so that a run which ended inside the callback cannot block this one.
  coordinateBusy = false;
  ZR_HPDWIZ_app* app = sgrpAppOf(d);
  // Finish is available only to a driver placed from pedal and heel.
  if (occupantOf(app).forwardDriver())
    WIZ_step_enable_finish_button(dialog);
  else
    WIZ_step_disable_finish_button(dialog);
  UI_POINT_frame_p frame = &d->frame;
  UI_POINT_show_toolbar(frame);
  UI_POINT_set_reset_frame(frame, false);
  UI_POINT_set_dialog_data(frame, dialog);
  UI_POINT_set_method(frame, 0);
  UI_POINT_set_point_type(frame, 0);
  ZR_UTIL_init_point_options(UI_POINT_ask_options_ptr(frame));
  refreshValues(d);
  startSelection(d);
  app->setCurrentDialogData(dialog);
  mtPromptArea("Adjust SgRP position");
}

void closeSgrp(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<SgrpDialog*>(client);
  UI_POINT_deactivate_selection(&d->frame);
  // The dialog values are stored unless this is a context call. The group is marked ready for
  // apply when the SgRP is defined.
  if (!sgrpAppOf(d)->AskIsContextCall()) sgrpStoreDialogValues(d);
  if (sgrpDefined(d, occupantOf(sgrpAppOf(d)))) d->step->askGroup()->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

int ZR_HPDWIZ_sgrp_step::uiMain() {
  auto* app = static_cast<ZR_HPDWIZ_app*>(askApp());
  const Occupant o = occupantOf(app);
  SgrpDialog d;
  d.step = this;

  MT_item_s items[kSgrpItemCount];
  addMtLabel(items, kSgrpDialogIntro,
             o.curveApplies() ? "This step allows you to position the H-Point Design Tool on the SgRP curve or "
                                "adjust the hip point(SgRP) location."
                              : "This step allows you to define the hip point(SgRP) location.");
  items[kSgrpDialogIntro].intro = true;
  tessun::setToggle(items[kMoveAlong], "Move Along SgRP Curve", false);
  tessun::setTextField(items[kArclength], "%Arclength", "0.000000");
  tessun::setSlider(items[kScale], 0.0, 100.0, 0.0);
  tessun::setSeparator(items[kSgrpSeparator1]);
  tessun::setChoice(items[kLocation], MT_OPTION_MENU, "Define SgRP Location By", {"Point", "Dimensions"},
                    ZR_HPDWIZ_SGRP_BY_DIMENSIONS);
  tessun::setTextField(items[kSgrpL31], "SgRP Length Coordinate (L31)", "");
  tessun::setTextField(items[kSgrpW20], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kSgrpH70], "SgRP Height Coordinate (H70)", "");
  tessun::setTextField(items[kSgrpH30], "Seat Height (H30)", "");
  tessun::setSeparator(items[kSgrpSeparator2]);
  tessun::setLabel(items[kDistanceLabel], "Distance from SgRP Curve");
  tessun::setLabel(items[kDistance], "0.0000");
  tessun::setButton(items[kSgrpUpdate], "Update");
  items[kSgrpUpdate].bitmap = "update_arrow_blue";

  const std::pair<int, MT_item_cb_f> callbacks[] = {
      {kMoveAlong, moveAlongChanged}, {kArclength, arclengthChanged}, {kScale, arclengthChanged},
      {kLocation, locationChanged},   {kSgrpL31, coordinateEntered},      {kSgrpW20, coordinateEntered},
      {kSgrpH70, coordinateEntered},      {kSgrpH30, coordinateEntered}};
  // Every callback gets the address of d on this stack frame, which stays valid while
  // runStepDialog runs.
  for (const auto& [index, callback] : callbacks) {
    items[index].valueChanged = callback;
    items[index].valueClient = &d;
  }

  int result = tessun::runStepDialog(this, items, kSgrpItemCount, openSgrp, closeSgrp, &d);
  auto* group = static_cast<ZR_HPDWIZ_sgrp_group*>(askGroup());
  // The point dialog opens at the current SgRP in absolute coordinates. Its point is taken unless
  // the user cancels or goes back.
  if (result == kSgrpPointDialogResult) {
    // The dialog could not select in the graphics window: the point dialog
    // asks instead, and the step shows again.
    double sgrp[3], absolute[3];
    groupSgrp(group, sgrp);
    vehicleToAbsolute(app, sgrp, absolute);
    int response = 0;
    tag_t point = ZR_UTIL_pick_point_location("Select sgrp Point", absolute, &response);
    if (response != MT_CANCEL && response != MT_BACK) takePoint(this, absolute, point);
  } else if (result == MT_NEXT) {
    if (o.passenger()) group->CheckSgRP();
    if (o.passenger() || o.method == 1) app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
    if (CheckInput(true)) app->UpdateModel();
  } else if (result == WIZ_get_item_offset(this) + kSgrpUpdate) {
    if (CheckInput(true)) app->UpdateModel();
  }
  return result;
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// SgRP curve functions.

tag_t ZR_HPD_sgrp_curve(const char* instance) {
  constexpr int kNoCurve = 1;
  tag_t curve = NULL_TAG;
  const int rc = HK_ZR_HPD_ask_sgrp_curve(instance, &curve);
  // A return code of 1 means the instance has no curve and gives NULL_TAG. Any other nonzero code
  // is raised as an error.
  if (rc == kNoCurve) return NULL_TAG;
  if (rc != 0) ERROR_raise(rc);
  return curve;
}

int ZR_HPD_ask_sgrp_curve_point(const char* instance, double z, double point[3]) {
  const std::string rule = instance ? instance : "";
  // Returns -1 only when the instance does not exist. Before each read, the values start as an
  // identity frame, a zero center, a plan-view angle of 0, class 0 and a ratio of 0.
  if (!ZR_RL_ask_rule_exist(instancePath(rule, nullptr).c_str())) return -1;
  double pvAngle = 0.0;
  double origin[3] = {0.0, 0.0, 0.0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double centerAbsolute[3] = {0.0, 0.0, 0.0}, center[3];
  int vehicleClass = 0, ratio = 0;
  tessun::ruleParameterFound(ZR_RL_ask_number(instancePath(rule, "pv_angle_internal").c_str(), &pvAngle));
  tessun::ruleParameterFound(
      ZR_RL_ask_frame(instancePath(rule, "HPD_geometry:ReferenceFrame").c_str(), origin, matrix));
  tessun::ruleParameterFound(ZR_RL_ask_point(instancePath(rule, "HPD_geometry:Init_center").c_str(), centerAbsolute));
  // The center is taken into the instance's reference frame. The curve point is then placed
  // relative to it and turned by the plan-view angle about it.
  ZR_map_point_abs2csys(origin, matrix, centerAbsolute, center);
  tessun::ruleParameterFound(ZR_RL_ask_integer(instancePath(rule, "vehicle_class").c_str(), &vehicleClass));
  tessun::ruleParameterFound(ZR_RL_ask_integer(instancePath(rule, "Male_Female_Ratio").c_str(), &ratio));

  double x = 0.0;
  if (vehicleClass == 0) {
    // The class A curve is given in millimetres; its quadratic coefficient
    // is per millimetre.
    const bool inch = tessun::isInchPart();
    // In an inch part, the per-millimetre quadratic coefficient is multiplied by millimetres per
    // inch (25.4) to give a per-inch value. The linear term has no unit; the constant is converted
    // from millimetres.
    const double perUnit = inch ? kCurveQuadraticPerMm * zr_convert_unit(1.0, ZR_UNIT_INCH, ZR_UNIT_MM)
                                : kCurveQuadraticPerMm;
    x = tessun::fromMillimetres(kCurveXMm) + kCurveLinear * z - perUnit * z * z;
  } else {
    x = ZR_HPDWIZ_SGRPX_B(z, ratio);
  }
  // Before the plan-view turn, the point lies at x and z from the center and at the center's y.
  const double onCurve[3] = {center[0] + x, center[1], center[2] + z};
  HPD_transform_point_to_pv(onCurve, center, pvAngle, point);
  return 0;
}

void ZR_HPD_ask_curve_parameter(tag_t curve, double point[3], double* parameter) {
  double distance = 0.0, onCurve[3], atPoint[3];
  // On any failure, parameter and point are left as they were; refreshValues relies on this for
  // its -1 start. On success, point is replaced by the point found on the curve.
  if (HK_MODL_ask_minimum_dist(curve, NULL_TAG, 0, nullptr, 1, point, &distance, onCurve, atPoint) != 0) return;
  double curvePoint[3];
  if (HK_MODL_ask_curve_parm(curve, point, parameter, curvePoint) != 0) return;
  for (int i = 0; i < 3; ++i) point[i] = curvePoint[i];
}
