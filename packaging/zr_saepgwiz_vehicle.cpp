// The vehicle packaging wizard's "vehicle setting" group with its stored
// values, and the step's dialog: the three radio boxes, the seating layout
// of a class B vehicle with its range checks, and what an existing vehicle
// with occupants no longer lets the user change.
#include "packaging/zr_saepgwiz_vehicle.h"

#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/rules.h"
#include "host/ui.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

// Registers the group's persistent class under the wizard schema; the header's field list gives
// the five integer attributes that the accessors below read and write, each starting at 0.
ZR_DEFINE_GROUP_CLASS(ZR_SAEPGWIZ_vehicle_group, 0x15, ZR_SAEPGWIZ_SCHEMA)

int ZR_SAEPGWIZ_vehicle_group::askClass() { return OM_ask_int(this, ClassAttId); }
// Class 0 stands for class A in this file. The dialog then fixes the layout at kClassARows by
// kClassAPositions and hides it; any other value is class B, whose layout the user enters.
void ZR_SAEPGWIZ_vehicle_group::setClass(int vehicleClass) { OM_set_int(this, ClassAttId, vehicleClass); }
int ZR_SAEPGWIZ_vehicle_group::askTransType() { return OM_ask_int(this, TransTypeAttId); }
void ZR_SAEPGWIZ_vehicle_group::setTransType(int type) { OM_set_int(this, TransTypeAttId, type); }
int ZR_SAEPGWIZ_vehicle_group::askDriverSide() { return OM_ask_int(this, SideAttId); }
void ZR_SAEPGWIZ_vehicle_group::setDriverSide(int side) { OM_set_int(this, SideAttId, side); }
int ZR_SAEPGWIZ_vehicle_group::askRowNum() { return OM_ask_int(this, RowNumAttId); }
void ZR_SAEPGWIZ_vehicle_group::setRowNum(int rows) { OM_set_int(this, RowNumAttId, rows); }
int ZR_SAEPGWIZ_vehicle_group::askPosNum() { return OM_ask_int(this, PosNumAttId); }
void ZR_SAEPGWIZ_vehicle_group::setPosNum(int positions) { OM_set_int(this, PosNumAttId, positions); }

// The vehicle setting writes nothing itself: the values reach the instance
// with the occupant list or the report.
void ZR_SAEPGWIZ_vehicle_group::apply() { static_cast<ZR_SAEPGWIZ_app*>(askApp())->applyGroup(false); }

// Both the count and the array come from the wizard's shared group actions; the array is picked by
// this group's number.
int ZR_SAEPGWIZ_vehicle_group::askNumMb3Actions() { return ZR_SAEPGWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEPGWIZ_vehicle_group::askMb3Actions() {
  return ZR_SAEPGWIZ_group_actions(askGroupNumber());
}

ZR_DEFINE_STEP_CLASS(ZR_SAEPGWIZ_vehicle_step, 0x18, ZR_SAEPGWIZ_SCHEMA)

}  // namespace Corvane

namespace {

using Corvane::ZR_SAEPGWIZ_vehicle_group;
using Corvane::ZR_SAEPGWIZ_vehicle_step;

// Items of the step, from its first item.
enum {
  // Each value is both an index into the items array built in uiMain and the item number passed to
  // mtAskItem and the visibility and sensitivity calls, so this order must match the order in
  // which the items are filled.
  kVehicleIntro = 0,
  kVehicleSeparator,
  kClass,
  kTransmission,
  kSide,
  kLayoutSeparator,
  kVehicleRows,
  kPositions,
  kVehicleItemCount
};

// A class A vehicle's fixed layout.
constexpr int kClassARows = 4;
constexpr int kClassAPositions = 3;

// The cast assumes the step sits in a vehicle setting group; both dialog callbacks reach the
// stored values through it.
ZR_SAEPGWIZ_vehicle_group* vehicleGroupOf(ZR_SAEPGWIZ_vehicle_step* step) {
  return static_cast<ZR_SAEPGWIZ_vehicle_group*>(step->askGroup());
}

// Only the layout separator and the two count fields change; the three radio boxes stay visible.
void showLayout(MT_dialog_p dialog, bool shown) {
  for (int i : {kLayoutSeparator, kVehicleRows, kPositions}) mtChangeItemVisibility(dialog, i, shown);
}

// A count outside [low, high]: the message, then the nearer bound.
void holdCount(MT_dialog_p dialog, int item, int low, int high, const char* label) {
  MT_item_s* field = mtAskItem(dialog, item);
  if (field->ivalue >= low && field->ivalue <= high) return;
  const std::string range = "The count must be in the range " + std::to_string(low) + "-" + std::to_string(high) + ".";
  tessun::showInputError({std::string(label) + ":", "The entered value is outside the allowed range.", range});
  // Clamps to the bound on the side that was crossed. With rows limited to 1-8, an entry of 0
  // becomes 1 and 12 becomes 8, after the error lines name the field and the range.
  field->ivalue = field->ivalue < low ? low : high;
}

void openVehicleSetting(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEPGWIZ_vehicle_step*>(client);
  ZR_SAEPGWIZ_vehicle_group* group = vehicleGroupOf(step);
  // More than one vehicle packaging feature only raises an error dialog; the step still opens with
  // the group's values.
  const int vehicles = ZR_SAEPGWIZ_count_vehicles();
  if (vehicles > 1) {
    const char* lines[] = {"Only one Vehicle Packaging feature allowed in a part file."};
    mtErrorDialog("Initializing Error", lines, 1);
  }
  const int vehicleClass = group->askClass();
  const bool classA = vehicleClass == 0;
  tessun::selectChoice(*mtAskItem(dialog, kClass), vehicleClass);
  tessun::selectChoice(*mtAskItem(dialog, kTransmission), group->askTransType());
  tessun::selectChoice(*mtAskItem(dialog, kSide), group->askDriverSide());
  // For class A the fields show 4 and 3 whatever the group stored, matching what
  // closeVehicleSetting writes back.
  mtAskItem(dialog, kVehicleRows)->ivalue = classA ? kClassARows : group->askRowNum();
  mtAskItem(dialog, kPositions)->ivalue = classA ? kClassAPositions : group->askPosNum();
  // Occupants of an existing vehicle sit in its layout: only the
  // transmission can change.
  if (vehicles == 1) {
    tessun::HostStringArray occupants;
    // Any rule of the occupant packaging class counts as an occupant; with none, every item stays
    // editable even for an existing vehicle.
    zrvpack::check(ZR_RL_ask_rules(ZR_SAEPGWIZ_OCCUPANT_CLASS, occupants.count(), occupants.strings()));
    if (occupants.size() > 0)
      for (int i : {kClass, kSide, kVehicleRows, kPositions}) mtChangeItemSensitivity(dialog, i, false);
  }
  if (classA) showLayout(dialog, false);
  static_cast<Corvane::ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("");
}

void closeVehicleSetting(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEPGWIZ_vehicle_step*>(client);
  ZR_SAEPGWIZ_vehicle_group* group = vehicleGroupOf(step);
  // Every value is read back from the dialog, including items greyed for an existing vehicle,
  // which still hold what openVehicleSetting put there.
  const int vehicleClass = mtAskItem(data->dialog, kClass)->ivalue;
  group->setClass(vehicleClass);
  group->setTransType(mtAskItem(data->dialog, kTransmission)->ivalue);
  group->setDriverSide(mtAskItem(data->dialog, kSide)->ivalue);
  const bool classA = vehicleClass == 0;
  // Class A stores the fixed 4 by 3 layout, whatever its hidden fields hold.
  group->setRowNum(classA ? kClassARows : mtAskItem(data->dialog, kVehicleRows)->ivalue);
  group->setPosNum(classA ? kClassAPositions : mtAskItem(data->dialog, kPositions)->ivalue);
  tessun::markStepEntered(step);
}

}  // namespace

void ZR_SAEPGWIZ_class_cb(MT_dialog_p dialog, int, void*) {
  // Class B just shows the layout with the current counts. Switching to class A first resets both
  // counts to 4 and 3, so a later switch back to B starts from that layout.
  if (mtAskItem(dialog, kClass)->ivalue != 0) {
    showLayout(dialog, true);
    return;
  }
  mtAskItem(dialog, kVehicleRows)->ivalue = kClassARows;
  mtAskItem(dialog, kPositions)->ivalue = kClassAPositions;
  showLayout(dialog, false);
}

void ZR_SAEPGWIZ_row_count_cb(MT_dialog_p dialog, int item, void*) {
  // Rows run from 1 to 8; the next callback allows 1 to 5 positions per row.
  holdCount(dialog, item, 1, 8, "Total Row Count");
}

void ZR_SAEPGWIZ_pos_count_cb(MT_dialog_p dialog, int item, void*) {
  holdCount(dialog, item, 1, 5, "Position Count for Every Row");
}

namespace Corvane {

int ZR_SAEPGWIZ_vehicle_step::uiMain() {
  MT_item_s items[kVehicleItemCount];
  drawIntroArea(items, kVehicleIntro);
  tessun::setSeparator(items[kVehicleSeparator]);
  // These default selections and counts only fill the items; openVehicleSetting replaces them with
  // the group's stored values when the dialog opens.
  tessun::setChoice(items[kClass], MT_RADIO_BOX, "Vehicle Classfication", {"Class A", "Class B"}, 0);
  items[kClass].valueChanged = ZR_SAEPGWIZ_class_cb;
  tessun::setChoice(items[kTransmission], MT_RADIO_BOX, "Transmission Type",
                    {"With Clutch Pedal", "Without Clutch Pedal"}, 0);
  tessun::setChoice(items[kSide], MT_RADIO_BOX, "Driver Side", {"Left Side", "Right Side"}, 0);
  tessun::setSeparator(items[kLayoutSeparator]);
  tessun::setIntegerField(items[kVehicleRows], "Total Row Count", kClassARows);
  items[kVehicleRows].valueChanged = ZR_SAEPGWIZ_row_count_cb;
  tessun::setIntegerField(items[kPositions], "Position Count for Every Row", kClassAPositions);
  items[kPositions].valueChanged = ZR_SAEPGWIZ_pos_count_cb;
  // The layout is set before any occupant is placed: Finish waits for the
  // occupant list.
  struct Open {
    // A static member of a local struct gives the dialog the plain function it needs as its open
    // callback, with the step passed as client data.
    static void run(MT_dialog_p dialog, void* client) {
      WIZ_step_disable_finish_button(dialog);
      openVehicleSetting(dialog, client);
    }
  };
  // The step is the client of both the open and the close callback, which is how they find its
  // group.
  return tessun::runStepDialog(this, items, kVehicleItemCount, Open::run, closeVehicleSetting, this);
}

}  // namespace Corvane
