// Posture computations of the H-point design tool: gather a shoe's inputs
// from the step groups, let the host's H-point functions place the shoes and
// the SgRP, and write the results back into the groups; plus the queries on
// the instance's legs that the steps and the navigator use.
#include "hpoint/zr_hpdwiz_app.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zrint_util.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/hpd_record.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_defaults.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace Corvane {

namespace {

// First angles-and-legroom value above which a passenger is offered the
// second right leg.
constexpr double kSecondLegLimit = 129.9999;
// Lateral distance of the left heel point from the SgRP, in millimetres.
constexpr double kLeftShoeOffsetDriver = 148.5;
constexpr double kLeftShoeOffsetPassenger = 127.0;
// Seat-height ranges of the SgRP curve, in millimetres, by vehicle class.
constexpr double kClassASeatHeight[2] = {127.0, 405.0};
constexpr double kClassBSeatHeight[2] = {405.0, 530.0};
// Slack on the seat-height clamp in UpdateSgrpOnCurve: a height is clamped only when it lies
// beyond a range end by more than this.
constexpr double kPostureTolerance = 1e-10;
// The rule engine's status for a list member that is not there.
constexpr int kMissingMember = 620003;

// Rule paths of the three legs, indexed by leg in ask_angles_legroom after its range check; %s
// takes the posture rule's name.
const char* const kLegPaths[3] = {"root:%s:hpd_geometry:right_leg:", "root:%s:HPD_geometry:left_leg:",
                                  "root:%s:HPD_geometry:Right_Leg_2nd:"};

// Converts a millimetre constant into the work part's units, so the offsets and seat-height ranges
// above fit a part kept in other units (148.5 mm is about 5.85 in an inch part).
double partLength(double millimetres) {
  return zr_convert_unit(millimetres, ZR_UNIT_MM, PART_ask_units(CONTEXT_ask_work_part()));
}

// The rule name is filled into a 133-character buffer by the app and returned as a string.
std::string postureRuleName(ZR_HPDWIZ_app* app) {
  char name[133];
  app->askRuleName(name);
  return name;
}

// True when the posture rule has an instance, tested on the path "root:<rule>:".
bool postureInstanceExists(ZR_HPDWIZ_app* app) {
  return ZR_RL_ask_rule_exist(("root:" + postureRuleName(app) + ":").c_str());
}

// Copies a host tag array into a vector and frees the host array, so callers own only the vector;
// a null array gives an empty vector whatever the count.
std::vector<tag_t> takeTags(int count, tag_t* tags) {
  std::vector<tag_t> out(tags, tags + (tags ? count : 0));
  SM_free(tags);
  return out;
}

// A shoe's inputs as one leg of the computations reads them.
struct Shoe {
  // Heel point (AHP) as x, y, z.
  double ahp[3] = {0, 0, 0};
  double shoeAngle = 0.0;
  double ankleAngle = 0.0;
  // Option read from the group; ball-of-foot geometry when used.
  int useBof = 0;
  // Compared with HPD_FLOOR_FACE_CURVE to decide whether floor geometry is prepared at all.
  int floorType = 0;
  std::vector<tag_t> bof;    // the accelerator pedal, or the ball-of-foot floor
  std::vector<tag_t> floor;
};

// The driver's right shoe lives in the occupant group, whose heel is stored as params 4, 3, 5 for
// x, y, z; writeOccHeel and MoveHpd use the same mapping and must stay in step with it.
Shoe readOccShoe(ZR_HPDWIZ_occ_group* occ) {
  Shoe s;
  occ->askParam(4, &s.ahp[0]);
  occ->askParam(3, &s.ahp[1]);
  occ->askParam(5, &s.ahp[2]);
  occ->askParam(0, &s.shoeAngle);
  occ->askParam(2, &s.ankleAngle);
  occ->askOption(1, &s.useBof);
  occ->askOption(2, &s.floorType);
  int count = 0;
  tag_t* tags = nullptr;
  occ->askPedalGeometry(&count, &tags);
  s.bof = takeTags(count, tags);
  occ->askFloorGeometry(&count, &tags);
  s.floor = takeTags(count, tags);
  return s;
}

// A shoe group keeps the heel in params 2 to 4 in order, shoe angle in 0, ankle angle in 1, and
// the ball-of-foot and floor-type options in 0 and 1.
Shoe readShoeGroup(ZR_HPDWIZ_shoe_group* group) {
  Shoe s;
  for (int k = 0; k < 3; ++k) group->askParam(2 + k, &s.ahp[k]);
  group->askParam(0, &s.shoeAngle);
  group->askParam(1, &s.ankleAngle);
  group->askOption(0, &s.useBof);
  group->askOption(1, &s.floorType);
  int count = 0;
  tag_t* tags = nullptr;
  group->askBOFGeometry(&count, &tags);
  s.bof = takeTags(count, tags);
  group->askFloorGeometry(&count, &tags);
  s.floor = takeTags(count, tags);
  return s;
}

// The SgRP point is params 1 to 3 of an SgRP group; param 4 holds the seat height and param 0 the
// curve parameter.
void postureReadPoint(ZR_HPDWIZ_sgrp_group* group, double point[3]) {
  for (int k = 0; k < 3; ++k) group->askParam(1 + k, &point[k]);
}
void writePoint(ZR_HPDWIZ_sgrp_group* group, const double point[3]) {
  for (int k = 0; k < 3; ++k) group->setParam(1 + k, point[k]);
}
void writeShoeHeel(ZR_HPDWIZ_shoe_group* group, const double ahp[3]) {
  for (int k = 0; k < 3; ++k) group->setParam(2 + k, ahp[k]);
}
void writeOccHeel(ZR_HPDWIZ_occ_group* occ, const double ahp[3]) {
  occ->setParam(4, ahp[0]);
  occ->setParam(3, ahp[1]);
  occ->setParam(5, ahp[2]);
}
// Empties both picked-geometry lists so the shoe is held only by its stored values.
void clearShoeSelections(ZR_HPDWIZ_shoe_group* group) {
  group->setBOFGeometry(0, nullptr);
  group->setFloorGeometry(0, nullptr);
}
void clearOccSelections(ZR_HPDWIZ_occ_group* occ) {
  occ->setPedalGeometry(0, nullptr);
  occ->setFloorGeometry(0, nullptr);
}

// The undo mark the posture computation's temporary geometry (extracts,
// mapped copies, combined curves) lives under; undone and deleted when the
// computation ends, also when a host error ends it.
class TemporaryGeometry {
 public:
  // The mark is opened first, then the API bracket; the destructor closes the bracket before the
  // mark member itself is undone.
  TemporaryGeometry() : mark_(kName, true) {
    mark_.scratch().undoingWithStatus();
    ZR_UTIL_begin_api();
  }
  // The lists and the API bracket go first; the mark is undone and
  // deleted after them.
  ~TemporaryGeometry() {
    // A destructor's release steps: their failure is dropped.
    tessun::releaseQuietly([this] { (void)HK_MODL_delete_list(&pedal_); });
    tessun::releaseQuietly([this] { (void)HK_MODL_delete_list(&floor_); });
    tessun::releaseQuietly([] { ZR_UTIL_end_api(); });
  }
  TemporaryGeometry(const TemporaryGeometry&) = delete;
  TemporaryGeometry& operator=(const TemporaryGeometry&) = delete;
  // Host lists filled by the caller from prepareList; the destructor deletes both.
  HK_list_p pedal_ = nullptr;
  HK_list_p floor_ = nullptr;

 private:
  // Name of the undo mark.
  static constexpr const char* kName = "HPD_ask_frp";
  tessun::InnerMark mark_;
};

// The objects prepared for the host (extracted into the work part and
// mapped into the vehicle coordinate system), as a host list.
HK_list_p prepareList(const std::vector<tag_t>& objects, const double origin[3], const double matrix[9],
                      std::vector<tag_t>* prepared) {
  *prepared = ZR_HPDWIZ_prepare_geometry(static_cast<int>(objects.size()), objects.data(), true, origin, matrix);
  // The prepared tags are handed back through `prepared` because the caller also passes them to
  // the host as an array; a failed list conversion raises the host status.
  HK_list_p list = nullptr;
  if (int rc = change_array_to_list(prepared->data(), static_cast<int>(prepared->size()), &list)) ERROR_raise(rc);
  return list;
}

}  // namespace

// Places one leg's heel and shoe angle: it gathers the shoe from the group that owns that leg, the
// SgRP and seat height by seat and method, prepares the pedal and floor geometry under a temporary
// mark, runs the host function that fits the case, and writes heel, angles and SgRP back into the
// groups.
void ZR_HPDWIZ_app::CalculateAHP(int leg) {
  ZR_HPDWIZ_occ_group* occ = askOccGroup();
  ZR_HPDWIZ_init_group* init = askInitGroup();
  double pv = 0.0;
  int method = 0, seat = 0;
  // The occupant group's param 1 is the pv value used for every leg, passenger or driver.
  occ->askParam(1, &pv);
  occ->askOption(0, &method);
  init->askSeatPosition(&seat);
  // Seat position 0 is the driver; any other value takes the passenger paths.
  const bool driver = seat == 0;
  ZR_HPDWIZ_shoe_group* shoeGroup = nullptr;
  Shoe shoe;
  if (leg == ZR_HPDWIZ_LEFT_LEG || leg == ZR_HPDWIZ_SECOND_RIGHT_LEG) {
    shoeGroup = askShoeGroup(leg == ZR_HPDWIZ_LEFT_LEG ? ZR_HPDWIZ_LEFT_SHOE_GROUP : ZR_HPDWIZ_SECOND_SHOE_GROUP);
    shoe = readShoeGroup(shoeGroup);
  } else if (driver) {
    shoe = readOccShoe(occ);
  } else {
    shoeGroup = askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP);
    shoe = readShoeGroup(shoeGroup);
  }

  // The SgRP: a forward-positioned driver's from the SgRP group, everyone
  // else's from the pre-SgRP group.
  ZR_HPDWIZ_sgrp_group* sgrpGroup = askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP);
  ZR_HPDWIZ_sgrp_group* preSgrp = askSgrpGroup(ZR_HPDWIZ_PRE_SGRP_GROUP);
  double sgrp[3], seatHeight = 0.0;
  int moveAlong = 0;
  if (driver && method == 0) {
    postureReadPoint(sgrpGroup, sgrp);
    sgrpGroup->askParam(4, &seatHeight);
    sgrpGroup->askMoveAlong(&moveAlong);
  } else {
    postureReadPoint(preSgrp, sgrp);
    // A passenger's seat height is the SgRP height above the heel, e.g. SgRP z 600 and heel z 250
    // give 350.
    if (driver) preSgrp->askParam(4, &seatHeight);
    else seatHeight = sgrp[2] - shoe.ahp[2];
  }

  double origin[3], matrix[9];
  askVehicleCsys(origin, matrix);
  int vehicleClass = 0, ratio = 0;
  init->askVehicleClass(&vehicleClass);
  init->askMaleFemaleRatio(&ratio);
  double legs[2], back = 0.0;
  init->askLegLength(0, &legs[0]);
  init->askLegLength(1, &legs[1]);
  askTargetGroup()->askTargetValue(0, &back);

  HPD_apf_shoe_values_s result;
  // Zeroed so fields the host does not fill read as 0.
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  {
    // Scope of the temporary geometry: it is undone before any result is written to the groups
    // below.
    TemporaryGeometry temporary;
    std::vector<tag_t> pedalObjects, floorObjects;
    temporary.pedal_ = prepareList(shoe.bof, origin, matrix, &pedalObjects);
    double prp[3] = {0, 0, 0};
    // No pedal object (1) leaves the PRP and the shoe angle as they are.
    const int init = HK_ZR_HPD_ask_init_prp(matrix, origin, static_cast<int>(pedalObjects.size()),
                                            pedalObjects.data(), prp, &shoe.shoeAngle, pv);
    // Status 1 means no pedal object and is accepted; every other non-zero status ends the run.
    if (init != 0 && init != 1) ERROR_raise(init);
    tag_t pedalCurve = NULL_TAG, floorCurve = NULL_TAG;
    if (int rc = HK_ZR_HPD_combine_curves(temporary.pedal_, prp, 0.0, &pedalCurve)) ERROR_raise(rc);
    // Only a face or curve floor is prepared; otherwise floorCurve stays NULL_TAG and no floor
    // list is made.
    if (shoe.floorType == HPD_FLOOR_FACE_CURVE) {
      temporary.floor_ = prepareList(shoe.floor, origin, matrix, &floorObjects);
      if (int rc = HK_ZR_HPD_combine_curves(temporary.floor_, shoe.ahp, pv, &floorCurve)) ERROR_raise(rc);
    }

    // Left, second right and passenger legs take the shoe target; a driver's right leg takes the
    // occupant target under method 0 and reverse engineering under any other method.
    if (leg == ZR_HPDWIZ_LEFT_LEG || leg == ZR_HPDWIZ_SECOND_RIGHT_LEG || !driver) {
      if (leg == ZR_HPDWIZ_RIGHT_LEG) {
        // A passenger's right shoe starts from the standard target until the
        // instance has been written once.
        ZR_HPD_default_values_s defaults;
        ZR_HPD_read_default_values(&defaults, vehicleClass);
        // Only before the instance exists; afterwards the stored heel and shoe angle are the
        // start.
        if (!postureInstanceExists(this))
          if (int rc = HK_ZR_HPD_ask_right_shoe_target(seat, sgrp, back, legs, defaults.seat_height, pv, shoe.ahp,
                                                       &shoe.shoeAngle, vehicleClass, ratio))
            ERROR_raise(rc);
      }
      if (int rc =
              HK_ZR_HPD_ask_shoe_target(1, pedalCurve, &shoe.shoeAngle, shoe.floorType, floorCurve, shoe.ahp, pv, sgrp))
        ERROR_raise(rc);
    } else if (method == 0) {
      double offset = 0.0;
      // Occupant param 6 is the offset passed to the occupant target and to the move along the
      // SgRP curve.
      occ->askParam(6, &offset);
      if (int rc = HK_ZR_HPD_ask_occ_target(1, pedalCurve, &shoe.shoeAngle, shoe.floorType, floorCurve, shoe.ahp, pv,
                                            sgrp, offset))
        ERROR_raise(rc);
      // With move-along 1 the host moves the SgRP along its curve in place, so the point written
      // afterwards is the moved one.
      if (moveAlong == 1)
        if (int rc = HK_ZR_HPD_ask_sgrp_on_curve(shoe.ahp, shoe.shoeAngle, seatHeight, pv, sgrp, offset, vehicleClass,
                                                 ratio))
          ERROR_raise(rc);
    } else {
      int lock = 0, useVariable = 0, kind = 0;
      occ->askOption(4, &lock);
      occ->askOption(5, &useVariable);
      occ->askVariableKind(&kind);
      char* stored = nullptr;
      occ->askAdjustVariable(&stored);
      preSgrp->askParam(4, &seatHeight);
      // An unset adjustable variable is evaluated as an empty expression.
      std::string text = stored ? stored : "";
      double adjust = 0.0;
      // The expression evaluator reads the string through a pointer into this std::string's own
      // buffer.
      char* texts[] = {&text[0]};
      int failing = -1;
      ZR_UTIL_check_expression_strings(1, &adjust, texts, &failing, true);
      double ankle = 0.0;
      occ->askParam(2, &ankle);
      double lockValues[2];
      // The lock decides which two values are held: H30 alone holds the seat height (second value
      // 0), A47_H30 the shoe angle and seat height, A46_H30 the ankle angle and seat height, and
      // any other lock the ankle and shoe angles.
      switch (lock) {
        case HPD_LOCK_H30:
          lockValues[0] = seatHeight;
          lockValues[1] = 0.0;
          break;
        case HPD_LOCK_A47_H30:
          lockValues[0] = shoe.shoeAngle;
          lockValues[1] = seatHeight;
          break;
        case HPD_LOCK_A46_H30:
          lockValues[0] = ankle;
          lockValues[1] = seatHeight;
          break;
        default:
          lockValues[0] = ankle;
          lockValues[1] = shoe.shoeAngle;
          break;
      }
      if (int rc = HK_ZR_HPD_reverse_engineering(lock, sgrp, pv, legs, lockValues, shoe.ahp, useVariable, kind, adjust,
                                                 &shoe.shoeAngle, back, vehicleClass, &seatHeight, ratio))
        ERROR_raise(rc);
      // Reverse engineering can change the seat height, so it is stored back into the pre-SgRP
      // group.
      preSgrp->setParam(4, seatHeight);
    }
    // The ankle angle written below is the query's: a failed query stops
    // the run rather than writing an angle of 0.
    if (int rc = HK_ZR_HPD_AskAnglesRoom(sgrp, pv, back, legs, shoe.ahp, shoe.shoeAngle, false, &result))
      ERROR_raise(rc);
  }

  // Left and second right legs write heel and ankle angle but not the shoe angle, and copy the
  // SgRP into both SgRP groups; a passenger's right leg also writes the shoe angle but only the
  // pre-SgRP; the driver writes the occupant heel and ankle and the SgRP into the group matching
  // the method.
  if (leg == ZR_HPDWIZ_LEFT_LEG || leg == ZR_HPDWIZ_SECOND_RIGHT_LEG) {
    writeShoeHeel(shoeGroup, shoe.ahp);
    shoeGroup->setParam(1, result.ankle_angle);
    writePoint(preSgrp, sgrp);
    writePoint(sgrpGroup, sgrp);
  } else if (!driver) {
    writeShoeHeel(shoeGroup, shoe.ahp);
    shoeGroup->setParam(0, shoe.shoeAngle);
    shoeGroup->setParam(1, result.ankle_angle);
    writePoint(preSgrp, sgrp);
  } else {
    writeOccHeel(occ, shoe.ahp);
    occ->setParam(2, result.ankle_angle);
    writePoint(method == 0 ? sgrpGroup : preSgrp, sgrp);
  }
}

// Resets the posture to its standard start: SgRP at the origin with seat height 0, the right shoe
// at the host's standard target, the left heel offset sideways from it, and the second shoe's
// option 2 cleared.
void ZR_HPDWIZ_app::AskTarget() {
  ZR_HPDWIZ_init_group* init = askInitGroup();
  ZR_HPDWIZ_target_group* targets = askTargetGroup();
  int seat = 0, vehicleClass = 0, ratio = 0, legType = 0;
  init->askSeatPosition(&seat);
  init->askVehicleClass(&vehicleClass);
  init->askMaleFemaleRatio(&ratio);
  init->askLegType(&legType);
  double legs[2], back = 0.0, pv = 0.0;
  init->askLegLength(0, &legs[0]);
  init->askLegLength(1, &legs[1]);
  targets->askTargetValue(0, &back);
  targets->askTargetValue(3, &pv);
  ZR_HPD_default_values_s defaults;
  ZR_HPD_read_default_values(&defaults, vehicleClass);
  // A passenger (seat 1) never moves along the SgRP curve; other seats take the class default.
  const int moveAlong = seat == 1 ? 0 : defaults.move_along;

  ZR_HPDWIZ_sgrp_group* sgrpGroup = askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP);
  const double sgrp[3] = {0.0, 0.0, 0.0};
  writePoint(sgrpGroup, sgrp);
  sgrpGroup->setParam(4, 0.0);
  sgrpGroup->setMoveAlong(moveAlong);

  double ahp[3], shoeAngle = 0.0;
  if (int rc = HK_ZR_HPD_ask_right_shoe_target(seat, sgrp, back, legs, 0.0, pv, ahp, &shoeAngle, vehicleClass, ratio))
    ERROR_raise(rc);
  HPD_apf_shoe_values_s result;
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  if (int rc = HK_ZR_HPD_AskAnglesRoom(sgrp, pv, back, legs, ahp, shoeAngle, false, &result)) ERROR_raise(rc);

  if (seat != 0) {
    ZR_HPDWIZ_shoe_group* right = askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP);
    right->setParam(0, shoeAngle);
    right->setParam(1, result.ankle_angle);
    writeShoeHeel(right, ahp);
    right->setParam(6, 0.0);
    // Ball-of-foot, floor-type and option 4 of the passenger's right shoe are reset.
    for (int option : {0, 1, 4}) right->setOption(option, 0);
    clearShoeSelections(right);
  } else {
    ZR_HPDWIZ_occ_group* occ = askOccGroup();
    occ->setParam(0, shoeAngle);
    occ->setParam(1, pv);
    occ->setParam(2, result.ankle_angle);
    writeOccHeel(occ, ahp);
    occ->setParam(6, 0.0);
    // The default occupant method is used only with leg type 0; any other leg type gets method 0.
    occ->setOption(0, legType == 0 ? defaults.occ_position_method : 0);
    for (int option : {1, 2, 3}) occ->setOption(option, 0);
    // Occupant option 4 is the lock read by reverse engineering, reset to 1.
    occ->setOption(4, 1);
    for (int option : {5, 6}) occ->setOption(option, 0);
    clearOccSelections(occ);
  }

  ZR_HPDWIZ_shoe_group* left = askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP);
  // The left heel sits the seat's offset beside the SgRP; with the SgRP at y 0 in a millimetre
  // part, a driver's left heel gets y = -148.5.
  double leftAhp[3] = {ahp[0],
                       sgrp[1] - partLength(seat == 0 ? kLeftShoeOffsetDriver : kLeftShoeOffsetPassenger), ahp[2]};
  writeShoeHeel(left, leftAhp);
  left->setParam(0, shoeAngle);
  left->setOption(0, 0);
  left->setOption(1, 0);
  clearShoeSelections(left);
  // Option 2 is the one AddLeg sets to 1 when a leg is added.
  askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP)->setOption(2, 0);
}

// Adds a left or second right leg, either copied from the instance's right leg or at the standard
// target, and rebuilds the model.
void ZR_HPDWIZ_app::AddLeg(bool left, bool copy) {
  ZR_HPDWIZ_init_group* init = askInitGroup();
  ZR_HPDWIZ_occ_group* occ = askOccGroup();
  int seat = 0, vehicleClass = 0, ratio = 0, method = 0;
  init->askSeatPosition(&seat);
  init->askVehicleClass(&vehicleClass);
  init->askMaleFemaleRatio(&ratio);
  double legs[2];
  init->askLegLength(0, &legs[0]);
  init->askLegLength(1, &legs[1]);
  occ->askOption(0, &method);

  double sgrp[3], seatHeight = 0.0;
  // A passenger or a driver not under method 0 measures seat height from the pre-SgRP down to the
  // right heel.
  if (seat != 0 || method != 0) {
    postureReadPoint(askSgrpGroup(ZR_HPDWIZ_PRE_SGRP_GROUP), sgrp);
    double rightZ = 0.0;
    if (seat != 0) askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP)->askParam(4, &rightZ);
    else occ->askParam(5, &rightZ);
    seatHeight = sgrp[2] - rightZ;
  } else {
    ZR_HPDWIZ_sgrp_group* sgrpGroup = askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP);
    postureReadPoint(sgrpGroup, sgrp);
    sgrpGroup->askParam(4, &seatHeight);
  }
  double back = 0.0, pv = 0.0;
  askTargetGroup()->askTargetValue(0, &back);
  // A passenger takes pv from target value 3, a driver from the occupant group.
  if (seat == 1) askTargetGroup()->askTargetValue(3, &pv);
  else occ->askParam(1, &pv);

  double ahp[3] = {0, 0, 0}, shoeAngle = 0.0;
  if (copy) {
    ask_ahp_and_a47(ZR_HPDWIZ_RIGHT_LEG, &shoeAngle, ahp);
    // The copied heel is taken out of the pv-rotated frame so the left offset below is applied
    // unrotated, then rotated back at the next transform.
    HPD_transform_point_to_pv(ahp, sgrp, -pv, ahp);
  } else {
    if (int rc = HK_ZR_HPD_ask_right_shoe_target(seat, sgrp, back, legs, seatHeight, pv, ahp, &shoeAngle, vehicleClass,
                                                 ratio))
      ERROR_raise(rc);
  }
  if (left) ahp[1] = sgrp[1] - partLength(seat == 0 ? kLeftShoeOffsetDriver : kLeftShoeOffsetPassenger);
  // Both the copied and the target heel are rotated into the pv frame here.
  HPD_transform_point_to_pv(ahp, sgrp, pv, ahp);

  ZR_HPDWIZ_shoe_group* group = askShoeGroup(left ? ZR_HPDWIZ_LEFT_SHOE_GROUP : ZR_HPDWIZ_SECOND_SHOE_GROUP);
  // The new leg is held by dimensions rather than ball-of-foot or floor geometry; option 2 marks
  // it as added.
  group->setOption(0, 0);
  group->setOption(1, HPD_FLOOR_DIMENSIONS);
  group->setOption(2, 1);
  group->setParam(0, shoeAngle);
  writeShoeHeel(group, ahp);
  UpdateModel();
}

// Shifts the SgRP to `newSgrp` and the right and left heels by the same vector; e.g. SgRP (100, 0,
// 500) to (120, 0, 490) moves a heel (900, -20, 250) to (920, -20, 240).
void ZR_HPDWIZ_app::MoveHpd(const double newSgrp[3]) {
  int seat = 0;
  askInitGroup()->askSeatPosition(&seat);
  ZR_HPDWIZ_sgrp_group* sgrpGroup = askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP);
  double old[3], shift[3];
  postureReadPoint(sgrpGroup, old);
  HK_VEC3_sub(newSgrp, old, shift);
  writePoint(sgrpGroup, newSgrp);

  auto moveShoe = [&](ZR_HPDWIZ_shoe_group* group) {
    double ahp[3];
    for (int k = 0; k < 3; ++k) group->askParam(2 + k, &ahp[k]);
    for (int k = 0; k < 3; ++k) ahp[k] += shift[k];
    writeShoeHeel(group, ahp);
    // The picked geometry is dropped with the move, so the moved heel values stand.
    clearShoeSelections(group);
  };
  if (seat == 0) {
    ZR_HPDWIZ_occ_group* occ = askOccGroup();
    double ahp[3];
    occ->askParam(4, &ahp[0]);
    occ->askParam(3, &ahp[1]);
    occ->askParam(5, &ahp[2]);
    for (int k = 0; k < 3; ++k) ahp[k] += shift[k];
    writeOccHeel(occ, ahp);
    clearOccSelections(occ);
  } else {
    moveShoe(askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP));
  }
  // The second right shoe stays where it is.
  moveShoe(askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP));
  // The pre-SgRP group is not moved here.
  UpdateModel();
}

// Refreshes the seat height as SgRP z minus heel z, and with move-along 1 and a curve present also
// puts the SgRP on the curve at that height.
void ZR_HPDWIZ_app::UpdateSgrpOnCurve() {
  ZR_HPDWIZ_sgrp_group* sgrpGroup = askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP);
  int moveAlong = 0, vehicleClass = 0;
  double sgrpZ = 0.0, ahpZ = 0.0;
  sgrpGroup->askMoveAlong(&moveAlong);
  sgrpGroup->askParam(3, &sgrpZ);
  askOccGroup()->askParam(5, &ahpZ);
  askInitGroup()->askVehicleClass(&vehicleClass);
  double h = sgrpZ - ahpZ;
  // Written before either early return, so the seat height is refreshed even without a move along
  // the curve.
  sgrpGroup->setParam(4, h);

  const std::string rule = postureRuleName(this);
  if (moveAlong != 1) return;
  const tag_t curve = ZR_HPD_sgrp_curve(rule.c_str());
  if (curve == NULL_TAG) return;

  // Class 0 uses range A, every other class range B; e.g. h 450 mm in class A is clamped to 405.
  const double* range = vehicleClass == 0 ? kClassASeatHeight : kClassBSeatHeight;
  const double low = partLength(range[0]), high = partLength(range[1]);
  if (h > high + kPostureTolerance) h = high;
  else if (h < low - kPostureTolerance) h = low;

  double point[3], absolute[3], origin[3], matrix[9], parameter = 0.0;
  // The curve point is in the vehicle system; it is mapped to absolute only to find its curve
  // parameter, and the vehicle-system point is what gets stored.
  ZR_HPD_ask_sgrp_curve_point(rule.c_str(), h, point);
  askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, point, absolute);
  ZR_HPD_ask_curve_parameter(curve, absolute, &parameter);
  // The parameter is stored scaled by 100.
  sgrpGroup->setParam(0, parameter * 100.0);
  writePoint(sgrpGroup, point);
  sgrpGroup->setParam(4, h);
}

// Fills the five angles-and-legroom values of a leg from the instance; values stay 0 and -1 is
// returned for a leg outside the range, a missing member, a failed query or a list not of exactly
// five numbers.
int ZR_HPDWIZ_app::ask_angles_legroom(int leg, double values[5]) {
  for (int i = 0; i < 5; ++i) values[i] = 0.0;
  if (leg < ZR_HPDWIZ_RIGHT_LEG || leg > ZR_HPDWIZ_SECOND_RIGHT_LEG) return -1;
  char path[300];
  std::snprintf(path, sizeof path, kLegPaths[leg], postureRuleName(this).c_str());
  if (!ZR_HPD_rule_has_member(path, "angles_and_legroom")) return -1;
  const std::string member = std::string(path) + "angles_and_legroom:";
  int count = 0;
  double* numbers = nullptr;
  const int rc = ZR_RL_ask_number_list(member.c_str(), &count, &numbers);
  const bool complete = rc == 0 && count == 5;
  if (complete)
    for (int i = 0; i < 5; ++i) values[i] = numbers[i];
  SM_free(numbers);
  return complete ? 0 : -1;
}

int ZR_HPDWIZ_app::ask_ahp_and_a47(int leg, double* shoeAngle, double ahp[3]) {
  const std::string rule = postureRuleName(this);
  const std::string prefix = "root:" + rule + ":";
  // Instance lists are read one-based: leg 1 gives member 2 and points[3] to points[5].
  const int member = leg + 1;
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Without a reference frame the identity frame at the origin is kept.
  tessun::ruleParameterFound(ZR_RL_ask_frame((prefix + "referenceFrame:").c_str(), origin, matrix));

  int count = 0;
  double* points = nullptr;
  int rc = ZR_RL_ask_point_list((prefix + "AHPs:").c_str(), &count, &points);
  // A leg beyond the list's length reports the rule engine's missing-member status instead of
  // reading past it.
  if (rc == 0 && (member < 1 || member > count)) rc = kMissingMember;
  if (rc == 0) ZR_map_point_abs2csys(origin, matrix, &points[3 * (member - 1)], ahp);
  SM_free(points);
  if (rc != 0) return rc;

  double* numbers = nullptr;
  rc = ZR_RL_ask_number_list((prefix + "A47s:").c_str(), &count, &numbers);
  if (rc == 0 && (member < 1 || member > count)) rc = kMissingMember;
  if (rc == 0) *shoeAngle = numbers[member - 1];
  SM_free(numbers);
  return rc;
}

// True for a passenger whose instance has the second right leg already, or whose right leg's first
// angles-and-legroom value is above 129.9999, e.g. 130.0 but not 129.99; always false for the
// driver or without an instance.
bool ZR_HPDWIZ_app::IsSecondRightLegAvailable() {
  int seat = 0;
  askInitGroup()->askSeatPosition(&seat);
  if (seat == 0 || !postureInstanceExists(this)) return false;
  int blank = 1;
  bool exists = false;
  AskLegStatus(ZR_HPDWIZ_SECOND_RIGHT_LEG, &blank, &exists);
  if (exists) return true;
  // Without the right leg's values there is nothing to judge the legroom by.
  double values[5];
  if (ask_angles_legroom(ZR_HPDWIZ_RIGHT_LEG, values) != 0) return false;
  return values[0] > kSecondLegLimit;
}

// True only with leg type 0 and a non-zero move-along setting.
bool ZR_HPDWIZ_app::IsSgRPAdjust() {
  int legType = 0, moveAlong = 0;
  askInitGroup()->askLegType(&legType);
  askSgrpGroup(ZR_HPDWIZ_SGRP_GROUP)->askMoveAlong(&moveAlong);
  return legType == 0 && moveAlong != 0;
}

}  // namespace Corvane
