// The shoe groups of the H-point design tool (passenger right shoe, second
// right shoe, left shoe): registration, stored values, availability and
// apply, the navigator node, the ankle angle limit, the geometry check, the
// heel point's reach and the removal of the leg.
#include "hpoint/zr_hpdwiz_shoe.h"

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
#include "host/partload.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_group_util.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_navigator.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_shoe_steps.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace Corvane {

// Implements the three shoe groups (right, second right, left) as one class that branches on
// askIndex(). Options, parameters and geometry lists go through the ZR_HPDWIZ helper functions
// with fixed counts, while the two collectors are plain tag attributes. Availability, apply and
// the navigator's child nodes and right-button actions depend on the app's seating position,
// display mode, occupant options and leg status. CheckAnkleLimit, CheckGeomtry and CheckAHP test
// the heel point against the 130 degree ankle limit, the chosen geometry and the leg reach, and
// can rewrite this group's or the pre-SgRP group's parameters. RemoveLeg clears a shoe back to
// unpositioned.
ZR_DEFINE_CLASS(ZR_HPDWIZ_shoe_group, ZR_WIZ_step_group, 0x25, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_HPDWIZ")

namespace {
// Namespace-scope object, so it is constructed during static initialization, before any group is
// created.
const tessun::ClassRegistrar<ZR_HPDWIZ_shoe_group> shoeRegistrar;
}  // namespace

ZR_DEFINE_GROUP_FACTORY(ZR_HPDWIZ_shoe_group, WIZARD_step_group)

// ---------------------------------------------------------------------------
// Stored values.

namespace {

// These bounds are passed to every option and parameter helper below, so an index at or past 5
// options or 7 parameters is checked against them.
constexpr int kShoeNumOptions = 5;
constexpr int kShoeNumParams = 7;

}  // namespace

void ZR_HPDWIZ_shoe_group::askOption(int index, int* value) {
  ZR_HPDWIZ_ask_option(this, OptionAttId, kShoeNumOptions, index, value);
}

void ZR_HPDWIZ_shoe_group::setOption(int index, int value) {
  ZR_HPDWIZ_set_option(this, OptionAttId, kShoeNumOptions, index, value);
}

void ZR_HPDWIZ_shoe_group::askBOFGeometry(int* count, tag_t** tags) {
  ZR_HPDWIZ_ask_tags(this, BOFGeometryAttId, count, tags);
}
void ZR_HPDWIZ_shoe_group::setBOFGeometry(int count, const tag_t* tags) {
  ZR_HPDWIZ_set_tags(this, BOFGeometryAttId, count, tags);
}
void ZR_HPDWIZ_shoe_group::askFloorGeometry(int* count, tag_t** tags) {
  ZR_HPDWIZ_ask_tags(this, FloorGeometryAttId, count, tags);
}
void ZR_HPDWIZ_shoe_group::setFloorGeometry(int count, const tag_t* tags) {
  ZR_HPDWIZ_set_tags(this, FloorGeometryAttId, count, tags);
}

void ZR_HPDWIZ_shoe_group::askParamStr(int index, char text[133], double* value) {
  ZR_HPDWIZ_ask_param_str(this, ParamAttId, kShoeNumParams, index, text, value);
}

void ZR_HPDWIZ_shoe_group::setParamStr(int index, const char* text) {
  ZR_HPDWIZ_set_param_str(this, ParamAttId, kShoeNumParams, index, text);
}

void ZR_HPDWIZ_shoe_group::askParam(int index, double* value) {
  ZR_HPDWIZ_ask_param(this, ParamAttId, kShoeNumParams, index, value);
}

void ZR_HPDWIZ_shoe_group::setParam(int index, double value) {
  ZR_HPDWIZ_set_param(this, ParamAttId, kShoeNumParams, index, value);
}

void ZR_HPDWIZ_shoe_group::setBOFGeometry_collector(tag_t collector) {
  OM_set_tag(this, bof_geometry_collectorAttId, collector);
}
// Reads the attribute directly; unlike the list accessors, there is no count and nothing is
// allocated for the caller.
void ZR_HPDWIZ_shoe_group::askBOFGeometry_collector(tag_t* collector) {
  *collector = OM_ask_tag(this, bof_geometry_collectorAttId);
}
void ZR_HPDWIZ_shoe_group::setFloorGeometry_collector(tag_t collector) {
  OM_set_tag(this, floor_geometry_collectorAttId, collector);
}
void ZR_HPDWIZ_shoe_group::askFloorGeometry_collector(tag_t* collector) {
  *collector = OM_ask_tag(this, floor_geometry_collectorAttId);
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Availability, apply and the navigator node.

namespace Corvane {

namespace {

ZR_HPDWIZ_app* shoeAppOf(WIZARD_step_group* group) { return static_cast<ZR_HPDWIZ_app*>(group->askApp()); }

// Returns 0 when the app has no occupant group, so callers treat a missing group like option value
// 0.
int occOption(ZR_HPDWIZ_app* app, int index) {
  int value = 0;
  if (ZR_HPDWIZ_occ_group* occ = app->askOccGroup()) occ->askOption(index, &value);
  return value;
}

struct ShoeNodes {
  int count;
  const char* keys[3];
  const char* names[3];
  const char* icons[3];
};

// The right shoe has only the heel and floor nodes, while the second and left shoes have a
// position-option node first. Any group index other than second or left gets the right-shoe table.
const ShoeNodes& nodesOf(int group) {
  static const ShoeNodes right = {2,
                                  {"Rtsh_heel", "Rtsh_floor", nullptr},
                                  {"Heel Point", "Floor Geometry", nullptr},
                                  {"hpd_shoe_heel_sc.bmp", "hpd_shoe_floor_sc.bmp", nullptr}};
  static const ShoeNodes second = {3,
                                   {"Rtsh_2nd_option", "Rtsh_2nd_heel", "Rtsh_2nd_floor"},
                                   {"Position Option", "Heel Point", "Floor Geometry"},
                                   {"choose_options_sc.bmp", "hpd_shoe_heel_sc.bmp", "hpd_shoe_floor_sc.bmp"}};
  static const ShoeNodes left = {3,
                                 {"Ltsh_option", "Ltsh_heel", "Ltsh_floor"},
                                 {"Position Option", "Heel Point", "Floor Geometry"},
                                 {"choose_options_sc.bmp", "hpd_shoe_heel_sc.bmp", "hpd_shoe_floor_sc.bmp"}};
  if (group == ZR_HPDWIZ_SECOND_SHOE_GROUP) return second;
  if (group == ZR_HPDWIZ_LEFT_SHOE_GROUP) return left;
  return right;
}

}  // namespace

// setLabel runs before the final availability test, so the label is set even when the group then
// reports unavailable. A left shoe positioned from the pedal (driver, position method 0) waits on
// occupant step 0 when the pedal option is 1 and on step 1 otherwise; every other left shoe waits
// on the pre-SgRP group.
bool ZR_HPDWIZ_shoe_group::isAvailable() {
  ZR_HPDWIZ_app* app = shoeAppOf(this);
  switch (askIndex()) {
    case ZR_HPDWIZ_RIGHT_SHOE_GROUP:
      if (ZR_HPDWIZ_seating_position(app) != ZR_HPDWIZ_PASSENGER) return false;
      setLabel("Right Shoe");
      return ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
    case ZR_HPDWIZ_SECOND_SHOE_GROUP:
      if (!ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_TARGET_GROUP, 0)) return false;
      setLabel("2nd Right Shoe");
      return app->IsSecondRightLegAvailable();
    case ZR_HPDWIZ_LEFT_SHOE_GROUP: {
      int mode = 0, reference = 0;
      app->AskDisplayMode(&mode, &reference);
      if (mode == 1) return false;
      setLabel("Left Shoe");
      if (ZR_HPDWIZ_seating_position(app) != ZR_HPDWIZ_DRIVER || occOption(app, ZR_HPDWIZ_OCC_POSITION_METHOD) != 0)
        return ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_PRE_SGRP_GROUP, 0);
      return ZR_HPDWIZ_step_done(app, ZR_HPDWIZ_OCC_GROUP, occOption(app, ZR_HPDWIZ_OCC_USE_PEDAL) == 1 ? 0 : 1);
    }
    default:
      return false;
  }
}

// Acts only when the app's current step belongs to this group and is a design step. On the heel
// and floor steps, the step's own CheckInput decides the result, with messages. A left shoe copied
// from the right is marked invalid there. Other steps, such as the option step, clear the status
// area and count as valid. Ready-for-apply is always cleared at the end.
void ZR_HPDWIZ_shoe_group::apply() {
  WIZARD_step* current = askApp()->getCurrentStep();
  if (!current || current->askGroup() != this) return;
  auto* step = dynamic_cast<ZR_WIZ_design_step*>(current);
  if (!step) return;
  int group = askIndex();
  int index = current->askIndex();
  // The heel and floor steps are steps 0 and 1 of the right shoe, 1 and 2 of
  // the others.
  int heelIndex = group == ZR_HPDWIZ_RIGHT_SHOE_GROUP ? 0 : 1;
  bool valid = true;
  if (index == heelIndex || index == heelIndex + 1) {
    int copy = 0;
    askOption(ZR_HPDWIZ_SHOE_COPY_RIGHT, &copy);
    if (group == ZR_HPDWIZ_LEFT_SHOE_GROUP && copy == 1) {
      valid = false;
    } else if (auto* heel = dynamic_cast<ZR_HPDWIZ_shoe_heel_step*>(step)) {
      valid = heel->CheckInput(true);
    } else if (auto* floor = dynamic_cast<ZR_HPDWIZ_shoe_floor_step*>(step)) {
      valid = floor->CheckInput(true);
    }
  } else {
    mtClearStatusArea();
  }
  step->setResult(valid);
  step->setStatus(true);
  setReadyForApply(false);
}

namespace {

// Groups 6 and 7 show only their option child while their shoe is not
// positioned on its own.
bool onlyOption(ZR_HPDWIZ_shoe_group* group) {
  int option = 0;
  switch (group->askIndex()) {
    case ZR_HPDWIZ_SECOND_SHOE_GROUP:
      group->askOption(ZR_HPDWIZ_SHOE_ADD_SECOND, &option);
      return option == 0;
    case ZR_HPDWIZ_LEFT_SHOE_GROUP: {
      int copy = 0;
      group->askOption(ZR_HPDWIZ_SHOE_POSITION_LEFT, &option);
      group->askOption(ZR_HPDWIZ_SHOE_COPY_RIGHT, &copy);
      return option == 0 || copy == 1;
    }
    default:
      return false;
  }
}

// Resets all three slots first, so a group with two nodes still has a null, non-existing third
// slot.
void stepObjects(ZR_HPDWIZ_shoe_group* group, tag_t tags[3], bool exists[3]) {
  const ShoeNodes& nodes = nodesOf(group->askIndex());
  for (int i = 0; i < 3; ++i) {
    tags[i] = NULL_TAG;
    exists[i] = false;
  }
  ZR_HPDWIZ_step_objects(shoeAppOf(group), nodes.count, nodes.keys, tags, exists);
}

// Lists children from the last node to the first, skipping ones that do not exist. For example, a
// left shoe with all three yields floor, heel, option. When onlyOption holds, just the option node
// (slot 0) is returned.
std::vector<tag_t> childTags(ZR_HPDWIZ_shoe_group* group) {
  tag_t tags[3];
  bool exists[3];
  stepObjects(group, tags, exists);
  int count = nodesOf(group->askIndex()).count;
  std::vector<tag_t> children;
  if (onlyOption(group)) {
    if (exists[0]) children.push_back(tags[0]);
    return children;
  }
  for (int i = count - 1; i >= 0; --i)
    if (exists[i]) children.push_back(tags[i]);
  return children;
}

}  // namespace

// Clears the outputs before delegating, so an empty child list leaves count 0 and a null array.
void ZR_HPDWIZ_shoe_group::askChildObjects(int* count, OM::Object*** objects) {
  *count = 0;
  if (objects) *objects = nullptr;
  ZR_HPDWIZ_child_objects(childTags(this), count, objects);
}

unsigned int ZR_HPDWIZ_shoe_group::askNumChildNodes() { return static_cast<unsigned int>(childTags(this).size()); }

namespace {

// The icon (or name) of child node `child`; a group showing only its option
// child answers for that child alone.
char* nodeText(ZR_HPDWIZ_shoe_group* group, tag_t child, bool icon) {
  tag_t tags[3];
  bool exists[3];
  stepObjects(group, tags, exists);
  // Slots 1 and 2 are hidden here so that the heel and floor objects get no text while only the
  // option node is shown, matching childTags.
  if (onlyOption(group)) exists[1] = exists[2] = false;
  const ShoeNodes& nodes = nodesOf(group->askIndex());
  for (int i = 0; i < nodes.count; ++i)
    if (exists[i] && tags[i] == child) return ZR_HPDWIZ_node_text(icon ? nodes.icons[i] : nodes.names[i]);
  return nullptr;
}

}  // namespace

char* ZR_HPDWIZ_shoe_group::askChildNodeIconOfTag(tag_t child) { return nodeText(this, child, true); }

char* ZR_HPDWIZ_shoe_group::askChildNodeNameOfTag(tag_t child) { return nodeText(this, child, false); }

const char* ZR_HPDWIZ_shoe_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(ZR_HPDWIZ_child_at(childTags(this), index));
}

char* ZR_HPDWIZ_shoe_group::askChildNodeName(unsigned int index) {
  return askChildNodeNameOfTag(ZR_HPDWIZ_child_at(childTags(this), index));
}

int ZR_HPDWIZ_shoe_group::askNumLeafMb3Actions() { return 1; }

// Unlike nodeText, this does not apply onlyOption; it passes all existing step objects.
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_shoe_group::askLeafMb3ActionsOfTag(tag_t child) {
  tag_t tags[3];
  bool exists[3];
  stepObjects(this, tags, exists);
  return ZR_HPDWIZ_edit_child_action(askIndex(), nodesOf(askIndex()).count, tags, exists, child);
}

WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_shoe_group::askLeafMb3Actions(unsigned int index) {
  return askLeafMb3ActionsOfTag(ZR_HPDWIZ_child_at(childTags(this), index));
}

// Must agree with the number of entries askMb3Actions fills: second shoe 2, left shoe 2 when its
// leg exists and 3 otherwise, any other group 1.
int ZR_HPDWIZ_shoe_group::askNumMb3Actions() {
  switch (askIndex()) {
    case ZR_HPDWIZ_SECOND_SHOE_GROUP:
      return 2;
    case ZR_HPDWIZ_LEFT_SHOE_GROUP: {
      int blank = 0;
      bool exists = false;
      shoeAppOf(this)->AskLegStatus(ZR_HPDWIZ_LEFT_LEG, &blank, &exists);
      return exists ? 2 : 3;
    }
    default:
      return 1;
  }
}

// The leg whose status is read depends on the group and the display mode: a nonzero mode switches
// the right and second shoes to their centre legs. The left shoe always uses the left leg.
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_shoe_group::askMb3Actions() {
  ZR_HPDWIZ_app* app = shoeAppOf(this);
  int group = askIndex();
  int mode = 0, reference = 0;
  app->AskDisplayMode(&mode, &reference);
  int leg = ZR_HPDWIZ_RIGHT_LEG;
  if (group == ZR_HPDWIZ_RIGHT_SHOE_GROUP) leg = mode != 0 ? ZR_HPDWIZ_CENTER_LEG : ZR_HPDWIZ_RIGHT_LEG;
  if (group == ZR_HPDWIZ_SECOND_SHOE_GROUP)
    leg = mode != 0 ? ZR_HPDWIZ_SECOND_CENTER_LEG : ZR_HPDWIZ_SECOND_RIGHT_LEG;
  if (group == ZR_HPDWIZ_LEFT_SHOE_GROUP) leg = ZR_HPDWIZ_LEFT_LEG;
  int blank = 0;
  bool exists = false;
  app->AskLegStatus(leg, &blank, &exists);

  int count = askNumMb3Actions();
  auto* actions =
      static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s) * count));
  // A blank status of 1 offers Show, any other value offers Hide. A target group of -1 below marks
  // these show/hide entries.
  const char* showHide = blank == 1 ? "Show" : "Hide";
  auto fill = [&](int index, const char* label, bool active, int targetGroup, int targetStep) {
    ZR_HPDWIZ_fill_nav_action(&actions[index], label, active,
                              ZR_HPDWIZ_leg_action_data(app, targetGroup, targetStep, group, index, leg));
  };
  if (group == ZR_HPDWIZ_SECOND_SHOE_GROUP) {
    if (exists) fill(0, "Delete", true, ZR_HPDWIZ_SECOND_SHOE_GROUP, 0);
    else fill(0, "Add and Position", true, ZR_HPDWIZ_SECOND_SHOE_GROUP, 1);
    fill(1, showHide, exists, -1, 0);
  } else if (group == ZR_HPDWIZ_LEFT_SHOE_GROUP) {
    if (exists) {
      fill(0, "Delete", true, ZR_HPDWIZ_LEFT_SHOE_GROUP, 0);
      fill(1, showHide, true, -1, 0);
    } else {
      fill(0, "Add and Position", true, ZR_HPDWIZ_LEFT_SHOE_GROUP, 1);
      // Same test as in isAvailable: unless the left shoe is positioned from the pedal, the copy
      // is made through the display group instead of the SgRP group.
      bool sgrpFirst =
          ZR_HPDWIZ_seating_position(app) != ZR_HPDWIZ_DRIVER || occOption(app, ZR_HPDWIZ_OCC_POSITION_METHOD) != 0;
      fill(1, "Add as a Copy", true, sgrpFirst ? ZR_HPDWIZ_DISPLAY_GROUP : ZR_HPDWIZ_SGRP_GROUP, 0);
      fill(2, showHide, false, -1, 0);
    }
  } else {
    fill(0, blank != 0 ? "Show Right Leg" : "Hide Right Leg", true, -1, 0);
  }
  return actions;
}

// ---------------------------------------------------------------------------
// Ankle angle limit, geometry, reach and removal.

namespace {

// Both checks use a tolerance of 1e-4 around this limit. An angle of 130.00005 is neither over the
// limit nor below 129.9999, so nothing happens for it.
constexpr double kAnkleLimit = 130.0;
const char* const kOverLimitError =
    "According to the standard, the ankle angle should be 130 degrees or less for\ndetermining FRP and floor plane "
    "angle. Current ankle angle is %.4f\ndegrees and exceeds 130 degrees. \n\nSolution:\n1. Deselect floor "
    "geometries or BOF geometries \n2. Move the FRP rearward \n3. Move the SgRP forward ";
const char* const kOverLimitQuestion =
    "According to the standard, the ankle angle should be 130 degrees or less for\ndetermining FRP and floor plane "
    "angle. Current ankle angle is %.4f\ndegrees and exceeds 130 degrees.\n\nDo you want to position the shoe by "
    "making ankle angle equal\n130 degree?";
const char* const kRemoveSecondQuestion =
    "Current ankle angle is %.4f and smaller than\n130 degrees.\n\nDo you want to remove the second right leg?";
const char* const kReachText =
    "FRP:\nThe specified FRP location exceeds the leg length with the \ncurrent SgRP location. The SgRP will be "
    "moved together with \nthe FRP. This operation will overwrite the current SgRP position\nand break the "
    "association between the SgRP and its defining \ngeometry or expressions.";

// The formatted text is cut to 1023 characters by snprintf.
std::string shoeFormat(const char* pattern, double value) {
  char text[1024];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// True only when the first button (Yes, index 0) is chosen.
bool askYesNo(const char* title, const std::string& text) {
  const char* lines[] = {text.c_str()};
  const char* buttons[] = {"&Yes", "&No"};
  return mtMessageDialog("warning", title, lines, 1, buttons, 2, 0) == 0;
}

void showOverLimit(double a46) {
  std::string text = shoeFormat(kOverLimitError, a46);
  const char* lines[] = {text.c_str()};
  mtErrorDialog("Error Occured", lines, 1);
}

void shoeLegLengths(ZR_HPDWIZ_app* app, double legs[2]) {
  app->askInitGroup()->askLegLength(ZR_HPDWIZ_UPPER_LEG, &legs[0]);
  app->askInitGroup()->askLegLength(ZR_HPDWIZ_LOWER_LEG, &legs[1]);
}

// Reads parameters X, Y and Z (indices 1 to 3) of the pre-SgRP group in that order.
void preSgrp(ZR_HPDWIZ_app* app, double sgrp[3]) {
  ZR_HPDWIZ_sgrp_group* g = app->askSgrpGroup(ZR_HPDWIZ_PRE_SGRP_GROUP);
  for (int i = 0; i < 3; ++i) g->askParam(ZR_HPDWIZ_SGRP_X + i, &sgrp[i]);
}

// Copies the host-allocated array and then frees it, so callers must not use or free `tags`
// afterwards.
std::vector<tag_t> shoeTagsOf(int count, tag_t* tags) {
  std::vector<tag_t> out;
  for (int i = 0; i < count; ++i) out.push_back(tags[i]);
  SM_free(tags);
  return out;
}

}  // namespace

// Applies only to passengers, never to the second shoe, and to the left shoe only when its
// position option is 1. A room-computation failure shows message 17 (right) or 18 (left) but
// leaves *failed false.
void ZR_HPDWIZ_shoe_group::CheckAnkleLimit(bool ask, bool* failed) {
  *failed = false;
  ZR_HPDWIZ_app* app = shoeAppOf(this);
  int group = askIndex();
  if (ZR_HPDWIZ_seating_position(app) != ZR_HPDWIZ_PASSENGER || group == ZR_HPDWIZ_SECOND_SHOE_GROUP) return;
  int positioned = 0;
  askOption(ZR_HPDWIZ_SHOE_POSITION_LEFT, &positioned);
  if (group == ZR_HPDWIZ_LEFT_SHOE_GROUP && positioned != 1) return;

  double legs[2], a40 = 0.0, pv = 0.0, heel[3], shoe = 0.0, sgrp[3];
  shoeLegLengths(app, legs);
  app->askTargetGroup()->askTargetValue(ZR_HPDWIZ_TARGET_BACK_ANGLE, &a40);
  app->askTargetGroup()->askTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, &pv);
  for (int i = 0; i < 3; ++i) askParam(ZR_HPDWIZ_SHOE_FRP_X + i, &heel[i]);
  askParam(ZR_HPDWIZ_SHOE_A48, &shoe);
  preSgrp(app, sgrp);
  HPD_apf_shoe_values_s result{};
  if (HK_ZR_HPD_AskAnglesRoom(sgrp, pv, a40, legs, heel, shoe, false, &result) != 0) {
    HK_ZR_HPD_display_failmessage(group == ZR_HPDWIZ_RIGHT_SHOE_GROUP ? 17 : 18);
    return;
  }
  double a46 = result.ankle_angle;
  // With both BOF and floor geometry chosen, nothing can be adjusted, so this is reported as an
  // error. Otherwise the user may lock the angle at 130.
  if (a46 > kAnkleLimit + 1e-4) {
    int bofCount = 0, floorCount = 0;
    askBOFGeometry(&bofCount, nullptr);
    askFloorGeometry(&floorCount, nullptr);
    if (bofCount > 0 && floorCount > 0) {
      showOverLimit(a46);
      *failed = true;
      return;
    }
    if (askYesNo("Position Shoe by Ankle Angle Limit?", shoeFormat(kOverLimitQuestion, a46))) {
      int rc = 0;
      // The adjustment follows what is chosen: keep the BOF location if there is BOF geometry,
      // otherwise change the shoe angle if there is floor geometry, otherwise move the heel
      // coordinates. Only a successful lock writes the new A48 and heel back without marking
      // failure.
      if (bofCount > 0)
        rc = HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location(sgrp, pv, kAnkleLimit, legs, heel, &shoe);
      else if (floorCount > 0)
        rc = HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment(sgrp, pv, kAnkleLimit, legs, heel, &shoe);
      else
        rc = HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment(sgrp, pv, &shoe, kAnkleLimit, legs, heel);
      if (rc == 0) {
        setParam(ZR_HPDWIZ_SHOE_A48, shoe);
        for (int i = 0; i < 3; ++i) setParam(ZR_HPDWIZ_SHOE_FRP_X + i, heel[i]);
      } else {
        showOverLimit(a46);
        *failed = true;
      }
    } else {
      // The shoe goes back to where the model's right leg has it.
      double ahp[3] = {heel[0], heel[1], heel[2]};
      app->ask_ahp_and_a47(ZR_HPDWIZ_RIGHT_LEG, &shoe, ahp);
      setParam(ZR_HPDWIZ_SHOE_A48, shoe);
      for (int i = 0; i < 3; ++i) setParam(ZR_HPDWIZ_SHOE_FRP_X + i, ahp[i]);
      *failed = true;
    }
    return;
  }
  // Reached only when not over the limit. An angle below 129.9999 on the right shoe lets the user
  // remove an existing second right leg, and only when `ask` is set.
  if (!ask || group != ZR_HPDWIZ_RIGHT_SHOE_GROUP || a46 >= kAnkleLimit - 1e-4) return;
  int blank = 0;
  bool exists = false;
  app->AskLegStatus(ZR_HPDWIZ_SECOND_RIGHT_LEG, &blank, &exists);
  if (!exists) return;
  if (askYesNo("move the second right leg?", shoeFormat(kRemoveSecondQuestion, a46)))
    app->askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP)->RemoveLeg();
}

// `which` 0 checks the BOF list, and only when the BOF option is on; any other value checks the
// floor list. An empty list passes.
bool ZR_HPDWIZ_shoe_group::CheckGeomtry(int which, bool report) {
  int count = 0, useBof = 0;
  tag_t* tags = nullptr;
  if (which == 0) {
    askOption(ZR_HPDWIZ_SHOE_USE_BOF, &useBof);
    if (useBof == 0) return true;
    askBOFGeometry(&count, &tags);
  } else {
    askFloorGeometry(&count, &tags);
  }
  std::vector<tag_t> objects = shoeTagsOf(count, tags);
  if (objects.empty()) return true;
  // Objects outside the work part are replaced by their prototype when they have one, so type
  // checks and preparation see the underlying entity.
  for (tag_t& object : objects)
    if (!ZRINT_objs_is_in_work_part(1, &object, true)) {
      tag_t proto = OCC_ask_prototype(object);
      if (proto != NULL_TAG) object = proto;
    }
  bool faces = false, curves = false;
  for (tag_t object : objects) {
    int type = 0, subtype = 0;
    // Objects whose type cannot be read are skipped. A mix of solid faces and other entities fails
    // with message 27.
    if (RM_ask_entity_type_and_subtype(object, &type, &subtype) != 0) continue;
    if (type == ZR_TYPE_SOLID && subtype == ZR_SOLID_FACE) faces = true;
    else if (type != ZR_TYPE_SOLID && subtype != ZR_SOLID_FACE) curves = true;
  }
  if (faces && curves) {
    if (report) ZR_HPD_show_message(27);
    return false;
  }
  double origin[3], matrix[9], heel[3];
  shoeAppOf(this)->askVehicleCsys(origin, matrix);
  for (int i = 0; i < 3; ++i) askParam(ZR_HPDWIZ_SHOE_FRP_X + i, &heel[i]);
  bool valid = true;
  // The mapped geometry and combined curve are built under this inner mark.
  tessun::InnerMark mark("UpdateByFloorGeom", false);
  mark.scratch().deletingLaterMarks();
  // Geometry is mapped with the vehicle coordinate system, and the heel point is given as the
  // reference to the curve combination.
  std::vector<tag_t> mapped =
      ZR_HPDWIZ_prepare_geometry(static_cast<int>(objects.size()), objects.data(), false, origin, matrix);
  HK_list_p list = nullptr;
  if (int rc = change_array_to_list(mapped.empty() ? nullptr : mapped.data(), static_cast<int>(mapped.size()), &list))
    ERROR_raise(rc);
  tag_t curve = NULL_TAG;
  // The list goes whether or not the curves combine.
  const int combined = HK_ZR_HPD_combine_curves(list, heel, 0.0, &curve);
  // The list is deleted before either error is raised, so a combine failure does not skip the
  // deletion. A combine error takes precedence over a delete error.
  const int deleted = HK_MODL_delete_list(&list);
  if (combined) ERROR_raise(combined);
  if (deleted) ERROR_raise(deleted);
  if (curve == NULL_TAG) {
    if (report) ZR_HPD_show_message(26);
    valid = false;
  }
  return valid;
}

// The third option cleared is the left group's position option, or the add-second option for any
// other group; afterwards onlyOption is true for the second and left shoes.
void ZR_HPDWIZ_shoe_group::RemoveLeg() {
  setOption(ZR_HPDWIZ_SHOE_USE_BOF, 0);
  setOption(ZR_HPDWIZ_SHOE_HEEL_SOURCE, 0);
  setOption(askIndex() == ZR_HPDWIZ_LEFT_SHOE_GROUP ? ZR_HPDWIZ_SHOE_POSITION_LEFT : ZR_HPDWIZ_SHOE_ADD_SECOND, 0);
  setBOFGeometry(0, nullptr);
  setFloorGeometry(0, nullptr);
}

// Compares the shoe's heel with the leg reach from the pre-SgRP. The rule's internal AHP and floor
// objects are read first so that either dialog answer can use them. Rule lookups that fail leave
// the internal values at 0 and the floor list empty.
void ZR_HPDWIZ_shoe_group::CheckAHP() {
  ZR_HPDWIZ_app* app = shoeAppOf(this);
  if (ZR_HPDWIZ_seating_position(app) != ZR_HPDWIZ_PASSENGER) return;
  int source = 0;
  askOption(ZR_HPDWIZ_SHOE_HEEL_SOURCE, &source);
  double heel[3], shoe = 0.0, sgrp[3], legs[2];
  for (int i = 0; i < 3; ++i) askParam(ZR_HPDWIZ_SHOE_FRP_X + i, &heel[i]);
  askParam(ZR_HPDWIZ_SHOE_A48, &shoe);
  preSgrp(app, sgrp);
  shoeLegLengths(app, legs);
  char rule[133], path[300];
  app->askRuleName(rule);
  double internal[3] = {0, 0, 0};
  const char* const names[3] = {"rt_ahp_x_internal", "rt_ahp_y_internal", "rt_ahp_z_internal"};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(path, sizeof path, "Root:%s:%s:", rule, names[i]);
    tessun::ruleParameterFound(ZR_RL_ask_number(path, &internal[i]));
  }
  int floorCount = 0;
  tag_t* floorObjects = nullptr;
  std::snprintf(path, sizeof path, "Root:%s:%s:", rule, "rt_floor_geometry");
  if (ZR_RL_ask_objs_list(path, &floorCount, &floorObjects) != 0) floorCount = 0;
  std::vector<tag_t> ruleFloor = shoeTagsOf(floorCount, floorObjects);

  // No action when the heel is within leg length and not ahead of the SgRP in x.
  if (ZR_HPD_heel_within_leg_length(heel, sgrp, 0.0, legs, shoe, false) && heel[0] <= sgrp[0]) return;

  const char* lines[] = {"Move Heel Point", kReachText};
  const char* buttons[] = {"OK", "Cancel"};
  int answer = mtMessageDialog("question", "Define the SGRP nad AHP", lines, 2, buttons, 2, 0);
  if (answer == 0) {
    ZR_HPDWIZ_sgrp_group* g = app->askSgrpGroup(ZR_HPDWIZ_PRE_SGRP_GROUP);
    // OK moves the pre-SgRP by the heel's offset from the rule's internal AHP. For example, SgRP x
    // 1000, heel x 1200, internal x 1100 gives a new x of 1100. The SgRP is then switched to being
    // given by dimensions.
    for (int i = 0; i < 3; ++i) g->setParam(ZR_HPDWIZ_SGRP_X + i, sgrp[i] + heel[i] - internal[i]);
    g->setSelectSgrpType(ZR_HPDWIZ_SGRP_BY_DIMENSIONS);
    return;
  }
  // Cancel puts the heel back to the rule's internal AHP. Heel source 1 restores the point tag,
  // but only when the rule lists exactly one object. Source 0 restores the whole floor list.
  for (int i = 0; i < 3; ++i) setParam(ZR_HPDWIZ_SHOE_FRP_X + i, internal[i]);
  if (source == 1) {
    set_shoe_FRP_Point_tag(ruleFloor.size() == 1 ? ruleFloor[0] : NULL_TAG);
  } else if (source == 0) {
    setFloorGeometry(static_cast<int>(ruleFloor.size()), ruleFloor.empty() ? nullptr : ruleFloor.data());
  }
}

}  // namespace Corvane
