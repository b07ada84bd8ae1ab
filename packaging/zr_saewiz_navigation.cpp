// The occupant packaging wizard's loop with the hand-off to the H-point
// design tool, the moves between its groups by seat role, the finish, quit
// with the step markers, and the step-status list kept in the occupant
// instance.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_head.h"
#include "packaging/zr_saewiz_hpd.h"
#include "packaging/zr_saewiz_occ.h"
#include "packaging/zr_saewiz_rear_view.h"
#include "packaging/zr_saewiz_report.h"
#include "packaging/zr_saewiz_seat_belt.h"
#include "packaging/zr_saewiz_seat_dim.h"
#include "packaging/zr_saewiz_seat_travel.h"
#include "packaging/zr_saewiz_side_view.h"
#include "packaging/zr_saewiz_steer.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_saewiz_vis_ang.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

namespace {

// Whether the occupant has a steering wheel.
bool hasSteeringWheel(const char* ruleName) {
  return ZR_SAEWIZ_has_child(ruleName, "%kz_zr_sae_steering_wheel_position");
}

// After a hand-off: the H-Point Design step is current, it and the Setting
// step count as done and valid, and the Setting group takes back what the
// occupant instance now holds (no longer a first show of an edit).
void takeBackFromHpd(ZR_SAEWIZ_app* app, const char* name) {
  app->setCurrentStepAt(ZR_SAEWIZ_HPD_GROUP, 0);
  for (int g : {ZR_SAEWIZ_SETTING_GROUP, ZR_SAEWIZ_HPD_GROUP}) {
    ZR_WIZ_design_step* step = app->askStepOfGroup(g);
    step->setStatus(true);
    step->setResult(true);
  }
  app->setRuleName(name);
  int ratio = 0, restraint = 0;
  double travel = 0.0;
  tessun::ruleParameterFound(ZR_RL_ask_integer(zrvpack::rulePath(name, "male_female_ratio").c_str(), &ratio));
  tessun::ruleParameterFound(ZR_RL_ask_number(zrvpack::rulePath(name, "seat_track_travel").c_str(), &travel));
  tessun::ruleParameterFound(ZR_RL_ask_integer(zrvpack::rulePath(name, "restraint_system_type").c_str(), &restraint));
  auto* setting = static_cast<ZR_SAEWIZ_occ_group*>(app->getGroupAtIndex(ZR_SAEWIZ_SETTING_GROUP));
  setting->setTL23Str(tessun::formatValue(travel).c_str());
  setting->setMFRatio(ratio);
  setting->setRestraintType(restraint);
  // The group holds the occupant's values now: the Setting step shows them
  // as one already shown in this run, and a TL23 typed on the Seat Track
  // Travel Graph step before it is shown is the group's too.
  app->askStepOfGroup(ZR_SAEWIZ_SETTING_GROUP)->setFirstEdit(false);
}

// The group Next leads to from group g, by the seat role and whether the
// occupant has a steering wheel; g itself where Next stays.
int nextGroup(int g, const ZR_vpack_occupant_data_s& o, const char* name) {
  const bool frontRow = o.occupant_row == 0;
  const bool driver = frontRow && o.row_position == 0;
  switch (g) {
    case ZR_SAEWIZ_SETTING_GROUP:
      return ZR_SAEWIZ_HPD_GROUP;
    case ZR_SAEWIZ_HPD_GROUP:
      if (frontRow)
        return o.row_position == 0   ? ZR_SAEWIZ_STEER_GROUP
               : o.row_position == 1 ? ZR_SAEWIZ_REAR_VIEW_GROUP
                                     : ZR_SAEWIZ_SIDE_VIEW_GROUP;
      return o.row_position == 0 ? ZR_SAEWIZ_REAR_VIEW_GROUP : ZR_SAEWIZ_SIDE_VIEW_GROUP;
    case ZR_SAEWIZ_STEER_GROUP:
      return ZR_SAEWIZ_DPCHECKER_GROUP;
    case ZR_SAEWIZ_DPCHECKER_GROUP:
      return ZR_SAEWIZ_EYE_GROUP;
    case ZR_SAEWIZ_EYE_GROUP:
      return o.row_position == 0 ? ZR_SAEWIZ_REAR_VIEW_GROUP : ZR_SAEWIZ_HEAD_GROUP;
    case ZR_SAEWIZ_REAR_VIEW_GROUP:
      return ZR_SAEWIZ_SIDE_VIEW_GROUP;
    case ZR_SAEWIZ_SIDE_VIEW_GROUP:
      return driver && !hasSteeringWheel(name) ? ZR_SAEWIZ_SEAT_TRAVEL_GROUP : ZR_SAEWIZ_HEAD_GROUP;
    case ZR_SAEWIZ_HEAD_GROUP:
      if (!frontRow) return ZR_SAEWIZ_SEAT_DIM_GROUP;
      if (!driver) return ZR_SAEWIZ_SEAT_TRAVEL_GROUP;
      return hasSteeringWheel(name) ? ZR_SAEWIZ_HAND_REACH_GROUP : ZR_SAEWIZ_SEAT_TRAVEL_GROUP;
    case ZR_SAEWIZ_HAND_REACH_GROUP:
      return frontRow ? ZR_SAEWIZ_SEAT_TRAVEL_GROUP : ZR_SAEWIZ_SEAT_DIM_GROUP;
    case ZR_SAEWIZ_SEAT_TRAVEL_GROUP:
      return ZR_SAEWIZ_SEAT_DIM_GROUP;
    case ZR_SAEWIZ_SEAT_DIM_GROUP:
      return ZR_SAEWIZ_SEAT_BELT_GROUP;
    case ZR_SAEWIZ_SEAT_BELT_GROUP:
      return driver ? ZR_SAEWIZ_VISION_ANGLE_GROUP : ZR_SAEWIZ_SEAT_BELT_GROUP;
    case ZR_SAEWIZ_VISION_ANGLE_GROUP:
      return ZR_SAEWIZ_VISION_GROUP;
    default:
      return g;
  }
}

// The group Back leads to from group g.
int previousGroup(int g, const ZR_vpack_occupant_data_s& o, const char* name) {
  const bool frontRow = o.occupant_row == 0;
  const bool driver = frontRow && o.row_position == 0;
  switch (g) {
    case ZR_SAEWIZ_SETTING_GROUP:
      return g;
    case ZR_SAEWIZ_REAR_VIEW_GROUP:
      return driver ? ZR_SAEWIZ_EYE_GROUP : ZR_SAEWIZ_HPD_GROUP;
    case ZR_SAEWIZ_SIDE_VIEW_GROUP:
      return o.row_position == 0 ? ZR_SAEWIZ_REAR_VIEW_GROUP : ZR_SAEWIZ_HPD_GROUP;
    case ZR_SAEWIZ_HEAD_GROUP:
      return ZR_SAEWIZ_SIDE_VIEW_GROUP;
    case ZR_SAEWIZ_SEAT_TRAVEL_GROUP:
      if (!driver) return ZR_SAEWIZ_HEAD_GROUP;
      return hasSteeringWheel(name) ? ZR_SAEWIZ_HAND_REACH_GROUP : ZR_SAEWIZ_SIDE_VIEW_GROUP;
    case ZR_SAEWIZ_SEAT_DIM_GROUP:
      return frontRow ? ZR_SAEWIZ_SEAT_TRAVEL_GROUP : ZR_SAEWIZ_HEAD_GROUP;
    default:
      return g - 1;
  }
}

// The Steering Wheel step takes the defaults and, when they pass its check,
// the steering wheel is written. True when it was.
bool createDefaultSteeringWheel(ZR_SAEWIZ_app* app, const char* name, const ZR_vpack_steer_data_s& steer) {
  auto* step = static_cast<ZR_SAEWIZ_steer_step*>(app->askStepOfGroup(ZR_SAEWIZ_STEER_GROUP));
  step->setGeomOption(steer.geom_option);
  step->setSteerMethod(steer.swc_method);
  const struct {
    int index;
    double value;
  } values[] = {{0, steer.swc_input_x},
                {1, steer.swc_input_y},
                {2, steer.swc_input_z},
                {3, steer.ahp_swc_len},
                {4, steer.ahp_swc_heg},
                {5, steer.steer_torso_clearance},
                {7, steer.steering_wheel_angle},
                {8, steer.swc_outside_diameter},
                {9, steer.cross_section_width},
                {10, steer.cross_section_height}};
  for (const auto& v : values) step->setSteerValueStr(v.index, tessun::formatValue(v.value).c_str());
  if (!step->CheckInput()) return false;
  ZR_VPACK_create_steering_wheel(name, &steer, true);
  return true;
}

// The step's input check, when its class has one: true, and *passed its
// outcome.
template <class Step>
bool checkedAs(WIZARD_step* step, bool* passed) {
  auto* typed = dynamic_cast<Step*>(step);
  if (!typed) return false;
  *passed = typed->CheckInput();
  return true;
}

// A step the user has been on, checked at Finish as its group's apply
// checks it before writing: the step's input check with its message, its
// outcome the step's check result. A step without an input check passes.
// The H-Point Design step's check also asks the user questions about values
// it takes (where the seat or the foot goes): it is checked quietly first
// (a passenger's width too, which the quiet check leaves out), and with its
// messages only when it refuses, so that a group the finish then applies
// asks them once; refused, it stands as its group's apply leaves it (the
// step's status set), so that it shows again what the user typed rather
// than the defaults.
bool checkStepForFinish(WIZARD_step* step) {
  bool passed = true;
  if (auto* hpd = dynamic_cast<ZR_SAEWIZ_hpd_step*>(step)) {
    passed = hpd->CheckInput(false) && hpd->CheckWidth(false);
    if (!passed) {
      hpd->setStatus(true);
      passed = hpd->CheckInput(true);
    }
  } else {
    checkedAs<ZR_SAEWIZ_occ_step>(step, &passed) || checkedAs<ZR_SAEWIZ_steer_step>(step, &passed) ||
        checkedAs<ZR_SAEWIZ_rear_view_step>(step, &passed) || checkedAs<ZR_SAEWIZ_side_view_step>(step, &passed) ||
        checkedAs<ZR_SAEWIZ_head_step>(step, &passed) || checkedAs<ZR_SAEWIZ_seat_travel_step>(step, &passed) ||
        checkedAs<ZR_SAEWIZ_seat_dim_step>(step, &passed) || checkedAs<ZR_SAEWIZ_seat_belt_step>(step, &passed) ||
        checkedAs<ZR_SAEWIZ_vis_ang_step>(step, &passed);
  }
  static_cast<ZR_WIZ_design_step*>(step)->setResult(passed);
  return passed;
}

// The step markers the steps make to show temporary results; they go when
// the wizard is left, by Finish as by Cancel or the hand-off.
void deleteStepMarkers(ZR_SAEWIZ_app* app) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  app->askRuleName(name);
  static const char* const kMarkers[] = {"EYE_NODE_STR",      "EEC_NODE_STR",      "FLOOR_COVERING",
                                         "KNEE_CLEARANCE",    "STOMACH_CONTOUR",   "SHIN_KNEE_CONTOUR",
                                         "SEAT_TRAVEL_STR",   "SEAT_LINES_STR"};
  for (const char* marker : kMarkers) zrvpack::check(ZR_delete_step_exp(name, marker));
}

// Each group the road leads through that the user left with a change not
// yet written (ready for apply) is applied, in group order, whichever step
// the user is on: a change left with Back is written too. The road is taken
// as the user's choices lay it before anything is written. The Vision -
// Front View group makes its features only by its own Create or Next.
void applyChangedGroups(ZR_SAEWIZ_app* app) {
  const std::vector<WIZARD_step*> road =
      ZR_WIZ_app::roadOf(app, [app](WIZARD_step* step) { return app->stepAfter(step); });
  for (int g = 0; g < ZR_SAEWIZ_VISION_GROUP; ++g) {
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    if (group->askReadyForApply() && std::find(road.begin(), road.end(), group->getStepAtIndex(0)) != road.end())
      group->apply();
  }
}

}  // namespace

int ZR_SAEWIZ_app::doWizard() {
  // The wizard window keeps its size for the run and the undo button stays
  // locked; a finish whose checks passed ends the run, whatever it wrote.
  // Finish, and the hand-off to the H-point design tool, first check every
  // step the user has been on that the road still leads through, as its
  // group's apply would: a value a check refuses takes the user to its step
  // with the check's message, and nothing is written.
  static const LoopPolicy kLoop = {false, 170, 20, 0, 0, true, true, true, FinishApply::kStep, -1,
                                   ZR_SAEWIZ_HAND_OFF};
  LoopHooks hooks;
  hooks.beforeStep = [this] {
    char name[ZR_SAEWIZ_TEXT_SIZE];
    if (ZR_SAEWIZ_take_hand_off_memo(name)) takeBackFromHpd(this, name);
  };
  hooks.checkStep = [](WIZARD_step* step, bool) { return checkStepForFinish(step); };
  // "Enter HPD Dialog", every step having passed its check: the H-Point
  // Design group is written as the button asks, and with it every other
  // change not yet written, as the finish writes them, so that neither the
  // tool nor the run after it (which reads everything back from the
  // instance) loses one. The occupant goes to the tool when the H-point
  // design then holds and the occupant exists (without a vehicle packaging
  // instance the group writes none, and the step stays); the step-status
  // list is written and the step markers go.
  hooks.endsLoop = [this](int result) {
    if (result != ZR_SAEWIZ_HAND_OFF) return false;
    getGroupAtIndex(ZR_SAEWIZ_HPD_GROUP)->setReadyForApply(true);
    applyChangedGroups(this);
    char name[ZR_SAEWIZ_TEXT_SIZE];
    askRuleName(name);
    if (!askStepOfGroup(ZR_SAEWIZ_HPD_GROUP)->askResult() || !ZR_SAEWIZ_occupant_exists(name)) return false;
    ZR_SAEWIZ_set_hand_off_memo(name);
    createStepStatus();
    onQuit(false);
    return true;
  };
  return runStepLoop(kLoop, hooks);
}

void ZR_SAEWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  // Leaving the H-Point Design step, the steering-wheel defaults take the
  // SgRP width the H-point design fixed.
  if (group->askGroupNumber() == ZR_SAEWIZ_HPD_GROUP) updateSgrpY();
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

WIZARD_step* ZR_SAEWIZ_app::stepAfter(WIZARD_step* step) {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  char name[ZR_SAEWIZ_TEXT_SIZE];
  askRuleName(name);
  const int g = step->askGroup()->askGroupNumber();
  const int next = nextGroup(g, record.occupant, name);
  return next == g ? nullptr : askStepOfGroup(next);
}

void ZR_SAEWIZ_app::onBack() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  char name[ZR_SAEWIZ_TEXT_SIZE];
  askRuleName(name);
  WIZARD_step* step = getCurrentStep();
  const int g = step->askGroup()->askGroupNumber();
  if (g == ZR_SAEWIZ_SETTING_GROUP) return;
  setCurrentStepAt(previousGroup(g, record.occupant, name), 0);
}

void ZR_SAEWIZ_app::onQuit(bool) {
  deleteStepMarkers(this);
  mtClearStatusArea();
  ZR_SAEWIZ_free_selection();
}

// Every step the user has been on that the road leads through has passed
// its check (the loop's). Each group on the road the user left with a
// change not yet written is applied, whichever step Finish was pressed on.
// Then, with a valid H-Point Design step and the occupant instance it
// wrote, the default features and the step-status list (without a vehicle
// packaging instance there is no occupant, and nothing more to write); the
// step markers go as the wizard is left.
void ZR_SAEWIZ_app::onFinish() {
  applyChangedGroups(this);
  char name[ZR_SAEWIZ_TEXT_SIZE];
  askRuleName(name);
  if (askStepOfGroup(ZR_SAEWIZ_HPD_GROUP)->askResult() && ZR_SAEWIZ_occupant_exists(name)) {
    createDefaultFeatures();
    createStepStatus();
  }
  deleteStepMarkers(this);
}

void ZR_SAEWIZ_app::createStepStatus() {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  askRuleName(name);
  const std::string path = std::string("root:") + name + ":step_status:";
  int count = 0;
  bool* stored = nullptr;
  tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path.c_str(), &count, &stored));
  tessun::HostArray<bool> held(stored);
  std::string text = "{";
  bool differs = false;
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) {
    const bool status = askStepOfGroup(i)->askStatus();
    text += std::string(i ? "," : "") + (status ? "True" : "False");
    // A stored list shorter than the groups differs where it has no entry.
    if (i >= count || !stored || stored[i] != status) differs = true;
  }
  text += "}";
  if (!differs) return;
  zrvpack::check(ZR_RL_create_rule((std::string("root:") + name + ":").c_str(), "step_status",
                                   "List Modifiable Parameter", text.c_str()));
  zrvpack::check(UPDATE_do_update());
}

void ZR_SAEWIZ_app::updateSgrpY() {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  askRuleName(name);
  if (!ZR_RL_ask_rule_exist((std::string("root:") + name + ":").c_str())) return;
  double y = 0.0;
  if (!tessun::ruleParameterFound(
          ZR_RL_ask_number((std::string("root:") + name + ":update_sgrp_y:").c_str(), &y)))
    return;
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  record.steer.swc_input_y = y;
  record.steer.swc_y = y;
  ZR_SAEWIZ_store_sgrp_y(&record);
}

void ZR_SAEWIZ_app::createDefaultFeatures() {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  askRuleName(name);
  updateSgrpY();
  ZR_SAEWIZ_occupant_defaults_s r;
  ZR_SAEWIZ_ask_occupant_defaults(&r);
  if (!ZR_SAEWIZ_occupant_exists(name)) return;
  const ZR_vpack_occupant_data_s& o = r.occupant;
  const bool driver = o.is_driver == 1;
  const bool driverSeat = o.occupant_row == 0 && o.row_position == 0;
  bool updateLater = false;
  auto done = [this](int group) { askStepOfGroup(group)->setStatus(true); };
  for (int j = 0; j < ZR_SAEWIZ_GROUP_COUNT; ++j) {
    const bool st = askStepOfGroup(j)->askStatus();
    switch (j) {
      case ZR_SAEWIZ_STEER_GROUP:
        if (driver && !st) {
          if (createDefaultSteeringWheel(this, name, r.steer)) done(j);
          // Without a steering wheel nothing after it is made.
          if (!hasSteeringWheel(name)) return;
        }
        break;
      case ZR_SAEWIZ_DPCHECKER_GROUP:
        if (driver && !st) {
          if (!hasSteeringWheel(name)) return;
          if (r.dp_checker_option) {
            ZR_VPACK_create_dp_checker(name, false);
            updateLater = true;
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_EYE_GROUP:
        if (driver && !st) {
          ZR_VPACK_create_eyellipse(name, &r.eye_head, true);
          ZR_VPACK_create_eec_points(name, false);
          updateLater = true;
          done(j);
        }
        break;
      case ZR_SAEWIZ_REAR_VIEW_GROUP:
        if (o.layout_pos == 0 || o.layout_pos == o.positions_in_row - 1) {
          if (r.rear_view.rear_view_option && !st) {
            ZR_VPACK_create_rear_view(name, &r.rear_view, false);
            updateLater = true;
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_SIDE_VIEW_GROUP:
        if (!st) {
          // The side-view writer updates by itself when it makes a new
          // instance.
          if (r.side_view.floor_covering_option || r.side_view.knee_clearance_option)
            ZR_VPACK_create_side_view(name, &r.side_view, false);
          if (r.vehicle.vehicle_class == 1 && driverSeat) {
            if (r.stomach_option) {
              ZR_VPACK_create_stomach(name, false);
              updateLater = true;
            }
            if (r.shin_knee_option) {
              ZR_VPACK_create_shin_knee(name, false);
              updateLater = true;
            }
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_HEAD_GROUP:
        if (r.eye_head.head_option && !st) {
          ZR_VPACK_create_head_contour(name, &r.eye_head, false);
          updateLater = true;
        }
        done(j);
        break;
      case ZR_SAEWIZ_HAND_REACH_GROUP:
        if (driver && !st) {
          if (r.hand_reach[0] || r.hand_reach[1] || r.hand_reach[2]) {
            ZR_VPACK_create_hand_reach(name, r.hand_reach[0], r.hand_reach[1], r.hand_reach[2], false);
            updateLater = true;
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_SEAT_TRAVEL_GROUP:
        if (o.layout_row == 0 && !st) {
          if (r.hip_travel.hip_travel_option) {
            ZR_VPACK_create_hip_travel(name, &r.hip_travel, false);
            updateLater = true;
          }
          if (driverSeat && r.seatlines_option) {
            ZR_VPACK_create_seatlines(name, false);
            updateLater = true;
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_SEAT_DIM_GROUP:
        if (!st) {
          if (r.seat_dim.seat_dim_option) {
            ZR_VPACK_create_seat_dimension(name, &r.seat_dim, false);
            updateLater = true;
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_SEAT_BELT_GROUP:
        if (!st) {
          ZR_vpack_seat_belt_data_s belt = r.seat_belt;
          // A front seat gets the J383 zones alone.
          const bool write = o.occupant_row != 0 ? belt.j383_option || belt.j1369_option : belt.j383_option;
          if (o.occupant_row == 0) belt.j1369_option = false;
          if (write) {
            ZR_VPACK_create_seat_belt(name, &belt, false);
            updateLater = true;
          }
          done(j);
        }
        break;
      case ZR_SAEWIZ_VISION_ANGLE_GROUP:
        if (driver && !st) {
          if (r.vision_angle.vision_angle_option) {
            ZR_VPACK_create_vision_angle(name, &r.vision_angle, false);
            updateLater = true;
          }
          if (r.vision_angle.eec_windshield_datum_option) {
            ZR_VPACK_create_eec_vision_wind(name, false);
            updateLater = true;
          }
          if (r.vision_angle.eec_no_obstruction_option) {
            ZR_VPACK_create_eec_vision_obstruction(name, false);
            updateLater = true;
          }
          done(j);
        }
        break;
      default:
        break;
    }
  }
  if (updateLater) zrvpack::check(UPDATE_do_update());
}

void ZR_SAEWIZ_app::createRootNode(WIZ_wiznav_root_node_s* root) {
  ZR_WIZ_app::createRootNode(root);
  root->name = askRootNodeLabel();
  ZR_SAEWIZ_build_root_actions(this, root);
}

}  // namespace Corvane

namespace {

ZR_SAEWIZ_action_s* newActionRecord(int group, int step, int action, bool root, int child = -1) {
  auto* record = static_cast<ZR_SAEWIZ_action_s*>(SM_alloc_persistent(sizeof(ZR_SAEWIZ_action_s)));
  *record = {group, step, action, root, child};
  return record;
}

WIZ_wiznav_3mb_action_s* newActions(const char* label, bool enabled, ZR_SAEWIZ_action_s* record) {
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = enabled ? WIZ_3MB_ENABLED : 0u;
  actions[0].label = label;
  actions[0].callback = ZR_SAEWIZ_navigator_action_cb;
  actions[0].client = record;
  actions[0].byteFlag2 = 1;
  return actions;
}

}  // namespace

WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_group_actions(int group) {
  return newActions("Edit", true, newActionRecord(group, 0, 0, false));
}

WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_child_actions(int group, int child) {
  return newActions("Edit", true, newActionRecord(group, 0, 0, false, child));
}

void ZR_SAEWIZ_build_root_actions(Corvane::ZR_SAEWIZ_app* app, WIZ_wiznav_root_node_s* root) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  app->askRuleName(name);
  const bool exists = ZR_RL_ask_rule_exist((std::string("root:") + name + ":").c_str());
  int group = 0, step = 0;
  if (Corvane::WIZARD_step* current = app->getCurrentStep()) {
    group = current->askGroup()->askGroupNumber();
    step = current->askIndex();
  }
  // The navigator frees the root action's label with it.
  root->actions = newActions(SM_string_copy("Display Current Result"), exists, newActionRecord(group, step, 0, true));
  root->numActions = 1;
  root->numShownActions = 1;
}

void ZR_SAEWIZ_navigator_action_cb(void* client) {
  const auto* record = static_cast<const ZR_SAEWIZ_action_s*>(client);
  ZR_SAEWIZ_free_selection();
  Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_ask_running_app();
  if (!app) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  app->setCurrentStepAt(record->group, record->step);
  mtEndEventLoop(static_cast<MT_dialog_p>(app->askCurrentDialogData()), 0);
  if (record->root && record->action == 0) {
    char name[ZR_SAEWIZ_TEXT_SIZE];
    app->askRuleName(name);
    ZR_SAEWIZ_report_occupant(name, nullptr);
  }
}
