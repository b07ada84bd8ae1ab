// The occupant packaging application: its registration and stored rule
// name, the module state of a run, the tree of fourteen groups and the
// initialisation of a create or edit run.
#include "packaging/zr_saewiz_app.h"

#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/vehicle.h"
#include "packaging/zr_saepgwiz_seat.h"
#include "packaging/zr_saewiz_dpchecker.h"
#include "packaging/zr_saewiz_eye.h"
#include "packaging/zr_saewiz_head.h"
#include "packaging/zr_saewiz_hpd.h"
#include "packaging/zr_saewiz_hr.h"
#include "packaging/zr_saewiz_occ.h"
#include "packaging/zr_saewiz_rear_view.h"
#include "packaging/zr_saewiz_seat_belt.h"
#include "packaging/zr_saewiz_seat_dim.h"
#include "packaging/zr_saewiz_seat_travel.h"
#include "packaging/zr_saewiz_side_view.h"
#include "packaging/zr_saewiz_steer.h"
#include "packaging/zr_saewiz_vis_ang.h"
#include "packaging/zr_saewiz_vision.h"
#include "packaging/zr_vpack_occupant.h"

namespace {

using zrvpack::readInteger;
using zrvpack::rulePath;

// The launch's slot for the running application, handed out by ZR_SAEWIZ_running_slot; it is null
// while no occupant wizard runs.
Corvane::ZR_WIZ_app* runningApp = nullptr;
// Holds the picks of the Vision - Front View step. ZR_SAEWIZ_free_selection releases its list; the
// library reset below leaves it as it is.
SEL_selection_s selectionHolder;
// The hand-off memo.
bool returningFromHpd = false;
// Set together with returningFromHpd by ZR_SAEWIZ_set_hand_off_memo and read once by
// ZR_SAEWIZ_take_hand_off_memo.
char memoRuleName[ZR_SAEWIZ_TEXT_SIZE] = "";
// The navigator's root-node name of the running application (the seat label).
std::string rootNodeName;

// Returns the running slot, the memo and the root-node name to their starting values when the
// library state is reset.
const tessun::LibraryStateReset reset([] {
  runningApp = nullptr;
  returningFromHpd = false;
  memoRuleName[0] = '\0';
  rootNodeName.clear();
});

// The tree: every group holds one step.
const tessun::TreeGroupRow kTreeGroups[] = {
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_occ_groupFactory>(), "Setting", "questionmark_sc.bmp", "manikin_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_hpd_groupFactory>(), "H-Point Design",
     "questionmark_sc.bmp", "hpd_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_steer_groupFactory>(), "Steering Wheel",
     "questionmark_sc.bmp", "ipv_wheel_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_dpchecker_groupFactory>(), "Posture Checker",
     "questionmark_sc.bmp", "manikin_check_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_eye_groupFactory>(), "Eye Position",
     "questionmark_sc.bmp", "vpack_eyellipse_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_rear_view_groupFactory>(), "Rear View Dimension",
     "questionmark_sc.bmp", "vpack_rear_view_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_side_view_groupFactory>(), "Side View Dimension",
     "questionmark_sc.bmp", "vpack_side_view_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_head_groupFactory>(), "Head Position",
     "questionmark_sc.bmp", "vpack_head_postion_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_hr_groupFactory>(), "Hand Reach Envelope",
     "questionmark_sc.bmp", "handreach_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_seat_travel_groupFactory>(), "Seat Track Travel Graph",
     "questionmark_sc.bmp", "vpack_seat_track_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_seat_dim_groupFactory>(), "Seat Dimension",
     "questionmark_sc.bmp", "vpack_seat_dimension_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_seat_belt_groupFactory>(), "Seat Belt Anchorage",
     "questionmark_sc.bmp", "seatbelt_welcome_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_vis_ang_groupFactory>(), "Vision Angle",
     "questionmark_sc.bmp", "directview_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEWIZ_vision_groupFactory>(), "Vision - Front View",
     "questionmark_sc.bmp", "directview_bc.bmp"},
};
// One step in each group, in the groups' order.
const tessun::TreeStepRow kTreeSteps[] = {
    {0, tessun::stepFactory<Corvane::ZR_SAEWIZ_occ_stepFactory>(), "Setting", "manikin_sc.bmp", 1,
     "This step allows you to choose occupant settings and define seat track travel length."},
    {1, tessun::stepFactory<Corvane::ZR_SAEWIZ_hpd_stepFactory>(), "H-Point Design", "hpd_sc.bmp", 0,
     "This step allows you to create or adjust the H-Point Design Tool."},
    {2, tessun::stepFactory<Corvane::ZR_SAEWIZ_steer_stepFactory>(), "Steering Wheel", "ipv_wheel_sc.bmp", 0,
     "This step allows you to define the steering wheel position and dimensions. "},
    {3, tessun::stepFactory<Corvane::ZR_SAEWIZ_dpchecker_stepFactory>(), "Position Checker", "manikin_check_sc.bmp", 0,
     "This step allows you to create the driving posture checkers. "},
    {4, tessun::stepFactory<Corvane::ZR_SAEWIZ_eye_stepFactory>(), "Eye Position", "eyellipse_sc.bmp", 0,
     "This step allows you to create the Eyellipse and EEC Vision Points features."},
    {5, tessun::stepFactory<Corvane::ZR_SAEWIZ_rear_view_stepFactory>(), "Rear View Dimension", "directview_sc.bmp", 0,
     "This step allows you to define the rear view and egress dimensions. "},
    {6, tessun::stepFactory<Corvane::ZR_SAEWIZ_side_view_stepFactory>(), "Side View Dimension", "directview_sc.bmp", 0,
     "This step allows you to define dimensions for the floor covering and knee clearance. It also "
     "allows you to generate the stomach contour and shin-knee contour for Class B vehicles."},
    {7, tessun::stepFactory<Corvane::ZR_SAEWIZ_head_stepFactory>(), "Head Position", "eyellipse_sc.bmp", 0,
     "This step allows you to create the head contour and define head clearance dimensions. "},
    {8, tessun::stepFactory<Corvane::ZR_SAEWIZ_hr_stepFactory>(), "Hand Reach Envelope", "hr_sc.bmp", 0,
     "This step allows you to create the Hand Reach Zones."},
    {9, tessun::stepFactory<Corvane::ZR_SAEWIZ_seat_travel_stepFactory>(),
     "Seat Track Travel Graph", "seatlines_sc.bmp", 0,
     "This step allows you to define dimensions of the hip point travel path."},
    {10, tessun::stepFactory<Corvane::ZR_SAEWIZ_seat_dim_stepFactory>(), "Seat Dimension", "seatlines_sc.bmp", 0,
     "This step allows you to define dimensions for the seat. "},
    {11, tessun::stepFactory<Corvane::ZR_SAEWIZ_seat_belt_stepFactory>(), "Seat Belt Anchorage", "seatbelt_sc.bmp", 0,
     "This step allows you to create the Seat Belt Anchorage feature. "},
    {12, tessun::stepFactory<Corvane::ZR_SAEWIZ_vis_ang_stepFactory>(), "Vision Angle", "view_plane_sc.bmp", 0,
     "This step allows you to define vision angles to the daylight opening."},
    {13, tessun::stepFactory<Corvane::ZR_SAEWIZ_vision_stepFactory>(), "Vision - Front View", "view_plane_sc.bmp", 0,
     "This step allows you to create selected vision features. You need to select windshield "
     "geometry to create most vision features. You can also directly create criteria geometry for "
     "A-Pillar Obstruction."},
};

// The seat's role in the row of a create run (the vehicle's driver side, n
// positions in the row).
void seatRole(int row, int position, int driverSide, int n, ZR_vpack_occupant_data_s* o) {
  // Rows behind the front row have no driver. The outer seats (first or last position) get
  // row_position 0 and the inner ones 1; with n = 3, position 1 is inner.
  if (row != 0) {
    o->row_position = position == 0 || position == n - 1 ? 0 : 1;
    o->is_driver = 0;
    return;
  }
  // In the front row the driver's seat is role 0, the opposite outer seat 1 and any other seat 2.
  // Driver side 0 puts the driver at position 0 and side 1 at position n - 1: with n = 3 and side
  // 1, position 2 is the driver and position 0 gets 1. Any other side leaves every seat at role 2
  // with no driver.
  int role = 2;
  if (driverSide == 0) role = position == 0 ? 0 : position == n - 1 ? 1 : 2;
  else if (driverSide == 1) role = position == n - 1 ? 0 : position == 0 ? 1 : 2;
  o->row_position = role;
  o->is_driver = role == 0 ? 1 : 0;
}

// The host builds the seat label from row, position, driver side and row size. The title puts the
// verb ("Create " or "Edit ") in front, and the navigator's root node shows the bare label.
void applySeatLabel(Corvane::ZR_SAEWIZ_app* app, const char* verb, int row, int position, int driverSide, int n) {
  char label[ZR_SAEWIZ_TEXT_SIZE] = "";
  ZR_VPACK_ask_seat_label(row, position, driverSide, n, label);
  app->setTitle((std::string(verb) + label).c_str());
  app->setRootNodeName(label);
}

// The default seat geometry: the last seat of a row mirrors the default
// widths, inboard seats sit on the centre line, and rear rows move back by
// the row spacing.
void applySeatGeometry(ZR_SAEWIZ_occupant_defaults_s* r) {
  ZR_vpack_occupant_data_s& o = r->occupant;
  // Position 0 keeps the default widths. The last position, when it is not position 0, negates the
  // SgRP y and both steering-wheel y values; any other position puts them on y = 0.
  if (o.layout_pos != 0) {
    if (o.layout_pos == o.positions_in_row - 1) {
      o.sgrp[1] = -o.sgrp[1];
      r->steer.swc_input_y = -r->steer.swc_input_y;
      r->steer.swc_y = -r->steer.swc_y;
    } else {
      o.sgrp[1] = 0.0;
      r->steer.swc_input_y = 0.0;
      r->steer.swc_y = 0.0;
    }
  }
  // Every seat moves back along x by its row: layout_row 2 with row_spacing 900 adds 1800 to both
  // sgrp[0] and ahp[0], while the front row (0) stays put.
  o.sgrp[0] += o.layout_row * o.row_spacing;
  o.ahp[0] += o.layout_row * o.row_spacing;
}

}  // namespace

namespace Corvane {

ZR_DEFINE_CLASS(ZR_SAEWIZ_app, ZR_WIZ_app, 0x42, "Corvane::ZR_WIZ_app", "Corvane::ZR_SAEWIZ")

namespace {
// A file-scope object registers the application class while the module's static objects are built,
// before any factory call creates an instance.
struct AppRegistrar {
  AppRegistrar() {
    ZR_SAEWIZ_app::registerClass();
  }
} appRegistrar;
}  // namespace

ZR_SAEWIZ_app* ZR_SAEWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObject<ZR_SAEWIZ_app>(ZR_SAEWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

// A missing stored name gives an empty string; longer names are cut to ZR_SAEWIZ_TEXT_SIZE - 1
// characters and always terminated.
void ZR_SAEWIZ_app::askRuleName(char* name) {
  const char* stored = OM_ask_string(this, rule_nameAttId);
  std::snprintf(name, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : "");
}

void ZR_SAEWIZ_app::setRuleName(const char* name) { OM_set_string(this, rule_nameAttId, name); }

// ZR_SAEWIZ_build_app adds exactly one step to each group, so step 0 is the group's only step; the
// index follows ZR_SAEWIZ_group_index.
ZR_WIZ_design_step* ZR_SAEWIZ_app::askStepOfGroup(int index) {
  return static_cast<ZR_WIZ_design_step*>(getGroupAtIndex(index)->getStepAtIndex(0));
}

// The name lives in module state, not in the object, so every ZR_SAEWIZ_app shares it and the
// library reset clears it; null stores an empty name.
void ZR_SAEWIZ_app::setRootNodeName(const char* name) { rootNodeName = name ? name : ""; }
const char* ZR_SAEWIZ_app::askRootNodeLabel() const { return rootNodeName.c_str(); }

}  // namespace Corvane

Corvane::ZR_SAEWIZ_app* ZR_SAEWIZ_ask_running_app() { return static_cast<Corvane::ZR_SAEWIZ_app*>(runningApp); }
Corvane::ZR_WIZ_app** ZR_SAEWIZ_running_slot() { return &runningApp; }

SEL_selection_s* ZR_SAEWIZ_ask_selection() { return &selectionHolder; }
// Frees the selected list of the shared holder; the holder itself stays in place for the next
// picks.
void ZR_SAEWIZ_free_selection() { SEL_free_list(&selectionHolder.selected); }

// A null name stores an empty one; the flag makes the memo available to exactly one take.
void ZR_SAEWIZ_set_hand_off_memo(const char* ruleName) {
  std::snprintf(memoRuleName, sizeof memoRuleName, "%s", ruleName ? ruleName : "");
  returningFromHpd = true;
}

// Copies the memo and clears the flag, so a second call without a new set answers false and leaves
// ruleName untouched.
bool ZR_SAEWIZ_take_hand_off_memo(char ruleName[ZR_SAEWIZ_TEXT_SIZE]) {
  if (!returningFromHpd) return false;
  std::snprintf(ruleName, ZR_SAEWIZ_TEXT_SIZE, "%s", memoRuleName);
  returningFromHpd = false;
  return true;
}

Corvane::ZR_SAEWIZ_app* ZR_SAEWIZ_build_app(int mode) {
  using namespace Corvane;
  // Mode 1 titles the wizard as an edit; ZR_SAEWIZ_init_app later replaces the title with the
  // seat's label.
  ZR_SAEWIZ_app* app = ZR_SAEWIZ_appFactory::object(mode == 1 ? "Edit Front Driver" : "Create Front Driver",
                                                    "Occupant Packaging", "sphere_sc.bmp", "wizard_vpack.bmp");
  WIZARD_step_group* groups[ZR_SAEWIZ_GROUP_COUNT];
  ZR_WIZ_design_step* steps[ZR_SAEWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) groups[i] = tessun::makeTreeGroup(app, kTreeGroups[i]);
  // Every step starts with result and status false; an edit run restores them from the stored
  // step-status list in ZR_SAEWIZ_init_app.
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) {
    steps[i] = tessun::makeTreeStep(app, kTreeSteps[i]);
    steps[i]->setResult(false);
    steps[i]->setStatus(false);
  }
  // Steps go to the group their row names, and groups join the application in table order, so
  // group i is the one ZR_SAEWIZ_group_index numbers i.
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) groups[kTreeSteps[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

void ZR_SAEWIZ_init_app(Corvane::ZR_SAEWIZ_app* app, int mode, tag_t feature) {
  const tag_t part = CONTEXT_ask_work_part();
  tessun::HostStringArray vehicles;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEWIZ_VEHICLE_CLASS, vehicles.count(), vehicles.strings()));
  // Only the first vehicle packaging rule is used. Without any, class 0 selects the defaults, and
  // the create path falls back to three positions.
  const char* vehicle = vehicles.size() > 0 ? vehicles.data()[0] : nullptr;
  const int vehicleClass = vehicle ? readInteger(vehicle, "vehicle_class") : 0;

  ZR_SAEWIZ_occupant_defaults_s* record = ZR_SAEWIZ_module_defaults();
  // The module's defaults record is refilled for the vehicle class and adjusted below; the steps
  // share this record.
  ZR_SAEWIZ_read_default_values(vehicleClass, record);
  ZR_vpack_occupant_data_s& o = record->occupant;
  // A null feature leaves the application without a feature record.
  app->setFrec(feature != NULL_TAG ? FREC_create_record(feature) : nullptr);

  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  if (mode == 1) {
    app->setEdit(true);
    tag_t klink = NULL_TAG, instance = NULL_TAG;
    zrvpack::check(KLINK_ask_klink_of_object(feature, &klink));
    if (klink) zrvpack::check(KLINK_ask_instance_of_klink(klink, &instance));
    // A feature whose knowledge link gives no instance is edited as the front driver: row 0,
    // position 0, driver side 0 in a row of three, with default geometry and no vehicle coordinate
    // system set.
    if (!instance) {
      // No instance behind the feature: the front driver's label.
      applySeatLabel(app, "Edit ", 0, 0, 0, 3);
      applySeatGeometry(record);
      return;
    }
    // A part without a vehicle coordinate system works in the one the host
    // gives by default.
    if (ZR_get_csys(part, origin, matrix, &type) != 0)
      zrvpack::check(ZR_create_csys_by_default(part, origin, matrix, &type));
    app->setVehicleCsys(origin, matrix);
    char* found = nullptr;
    zrvpack::check(KBL_ask_instance_name(instance, &found));
    tessun::HostString instanceName(found);
    found = nullptr;
    zrvpack::check(ZR_ask_rule_string(instanceName.get(), &found));
    tessun::HostString rule(found);
    const char* name = rule ? rule.get() : "";
    app->setRuleName(name);
    // The occupant's own rule carries the layout values it was created with, so an edit does not
    // depend on the vehicle packaging rule.
    record->vehicle.vehicle_class = readInteger(name, "vehicle_class");
    const int driverSide = readInteger(name, "driver_side");
    o.positions_in_row = readInteger(name, "pos_acount");
    o.layout_row = readInteger(name, "layout_row");
    o.layout_pos = readInteger(name, "layout_pos");
    o.occupant_row = readInteger(name, "occupant_row");
    o.row_position = readInteger(name, "row_position");
    int count = 0;
    bool* flags = nullptr;
    // The stored flags restore each step's status and result. Flags beyond the fourteen groups are
    // ignored, and groups without a flag keep false from ZR_SAEWIZ_build_app; a missing list
    // leaves every step as built.
    if (tessun::ruleParameterFound(ZR_RL_ask_boolean_list(rulePath(name, "step_status").c_str(), &count, &flags))) {
      tessun::HostArray<bool> held(flags);
      for (int i = 0; i < count && i < ZR_SAEWIZ_GROUP_COUNT; ++i) {
        Corvane::ZR_WIZ_design_step* step = app->askStepOfGroup(i);
        step->setStatus(flags[i]);
        step->setResult(flags[i]);
        step->setFirstEdit(true);
      }
    }
    // Unlike the create path, the driver is recomputed from the stored occupant row and row
    // position alone: only row 0, position 0 is the driver.
    o.is_driver = o.occupant_row == 0 && o.row_position == 0 ? 1 : 0;
    applySeatLabel(app, "Edit ", o.layout_row, o.layout_pos, driverSide, o.positions_in_row);
  } else {
    char* next = nullptr;
    // A create run takes the next rule name the host generates for occupant_packaging; a null
    // answer stores an empty name.
    zrvpack::check(CK_RL_auto_get_next_rule_name("occupant_packaging", &next));
    tessun::HostString name(next);
    app->setRuleName(name ? name.get() : "");
    app->setEdit(false);
    // A create always works in the host's default vehicle coordinate system.
    zrvpack::check(ZR_create_csys_by_default(part, origin, matrix, &type));
    app->setVehicleCsys(origin, matrix);
    // The seat comes from the vehicle packaging wizard's selection. With a vehicle, its rule
    // supplies the class, driver side and row size, and seatRole fills in the role.
    ZR_SAEPGWIZ_ask_selected_seat(&o.layout_row, &o.layout_pos);
    int driverSide = 0;
    if (vehicle) {
      record->vehicle.vehicle_class = readInteger(vehicle, "vehicle_class");
      driverSide = readInteger(vehicle, "driver_side");
      o.positions_in_row = readInteger(vehicle, "pos_acount");
      o.occupant_row = o.layout_row;
      seatRole(o.layout_row, o.layout_pos, driverSide, o.positions_in_row, &o);
    } else {
      // Without a vehicle packaging instance the row has the three
      // positions the label assumes.
      o.positions_in_row = 3;
      // occupant_row and row_position here are whatever the defaults record holds, so is_driver
      // follows the defaults, and driverSide stays 0 for the label.
      o.is_driver = o.occupant_row == 0 && o.row_position == 0 ? 1 : 0;
    }
    // No step of a create run counts as a first edit.
    for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i) app->askStepOfGroup(i)->setFirstEdit(false);
    applySeatLabel(app, "Create ", o.layout_row, o.layout_pos, driverSide, o.positions_in_row);
  }
  // The seat geometry comes last on both paths that reach here, since it reads layout_row,
  // layout_pos and positions_in_row set above.
  applySeatGeometry(record);
}

void ZR_SAEWIZ_ask_occupant_feature(Corvane::ZR_SAEWIZ_app* app, tag_t* feature) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  app->askRuleName(name);
  // The occupant instance's rule is looked up under root: by its name; when that rule is absent,
  // or the host finds no feature, `feature` keeps its value.
  if (!ZR_RL_ask_rule_exist((std::string("root:") + name + ":").c_str())) return;
  tag_t found = NULL_TAG;
  zrvpack::check(ZR_ask_feature_tag_and_name(name, &found, nullptr));
  if (found) *feature = found;
}
