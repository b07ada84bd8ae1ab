// The shoe steps of the H-point design tool: the option step (position the
// shoe at all, copy the right shoe's orientation), the heel step (the floor
// reference point) and the floor step (BOF geometry or floor plane angle),
// each working on the shoe group that owns it.
#include "hpoint/zr_hpdwiz_shoe_steps.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/point.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_group_util.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_occ_steps.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "host/hpd.h"

namespace Corvane {

// The three step classes are each defined with their own class number and paired, right after,
// with a step factory for the same class.
ZR_DEFINE_CLASS(ZR_HPDWIZ_shoe_option_step, ZR_WIZ_design_step, 0x2f, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_shoe_option_step, ZR_HPDWIZ_shoe_option_step)

ZR_DEFINE_CLASS(ZR_HPDWIZ_shoe_floor_step, ZR_WIZ_design_step, 0x30, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_shoe_floor_step, ZR_HPDWIZ_shoe_floor_step)

ZR_DEFINE_CLASS(ZR_HPDWIZ_shoe_heel_step, ZR_WIZ_design_step, 0x31, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_shoe_heel_step, ZR_HPDWIZ_shoe_heel_step)

namespace {
// A namespace-scope const object naming all three step classes, so it is constructed during static
// initialization, before any step dialog can run.
const tessun::ClassRegistrar<ZR_HPDWIZ_shoe_option_step, ZR_HPDWIZ_shoe_floor_step, ZR_HPDWIZ_shoe_heel_step>
    shoeStepRegistrar;
}  // namespace

// ---------------------------------------------------------------------------
// Common pieces.

namespace {

// Precondition for these helpers: the step belongs to a shoe group whose app is the H-point app.
// static_cast does no check, so the casts hold only under that precondition.
ZR_HPDWIZ_app* shoeStepAppOf(WIZARD_step* step) { return static_cast<ZR_HPDWIZ_app*>(step->askGroup()->askApp()); }
ZR_HPDWIZ_shoe_group* shoeOf(WIZARD_step* step) { return static_cast<ZR_HPDWIZ_shoe_group*>(step->askGroup()); }
// The group's index tells the steps which shoe they serve. It picks the leg, the position option
// element and the prompts.
int shoeStepGroupOf(WIZARD_step* step) { return step->askGroup()->askIndex(); }
// Dialog items are numbered from the step's offset. For example, an offset of 40 plus kOptionCopy
// (3) addresses item 43. The same sum is the result the dialog returns for a button.
int shoeStepItem(WIZARD_step* step, int relative) { return WIZ_get_item_offset(step) + relative; }
// Returns a reference so that callers write ivalue, text or label straight into the shown item.
// The item must exist at that number.
MT_item_s& shoeStepAt(MT_dialog_p d, WIZARD_step* step, int relative) { return *mtAskItem(d, shoeStepItem(step, relative)); }

// The leg the application's computations take for a shoe group.
int legOf(WIZARD_step* step) {
  // Group 7 maps to the left leg and group 6 to the second right leg. Any other index, group 5
  // included, falls to the right leg.
  switch (shoeStepGroupOf(step)) {
    case ZR_HPDWIZ_LEFT_SHOE_GROUP: return ZR_HPDWIZ_LEFT_LEG;
    case ZR_HPDWIZ_SECOND_SHOE_GROUP: return ZR_HPDWIZ_SECOND_RIGHT_LEG;
    default: return ZR_HPDWIZ_RIGHT_LEG;
  }
}

// Copies the stored BOF or floor list into a vector that owns its own storage, then releases the
// array the group handed out. With a count of 0 the range is empty, so a null array still yields
// an empty vector.
std::vector<tag_t> shoeStepGeometry(ZR_HPDWIZ_shoe_group* g, bool bof) {
  int count = 0;
  tag_t* tags = nullptr;
  if (bof) g->askBOFGeometry(&count, &tags);
  else g->askFloorGeometry(&count, &tags);
  std::vector<tag_t> out(tags, tags + count);
  SM_free(tags);
  return out;
}
// The pattern must take exactly one double. Output longer than the 199 characters the buffer holds
// is truncated by snprintf. Example: "%.4f" with 95.5 gives "95.5000".
std::string shoeStepFormat(const char* pattern, double value) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}
// Callers run this after new values are stored, so the limit is tested against them.
void checkAnkle(ZR_HPDWIZ_shoe_group* g) {
  bool failed = false;  // the limit's own dialogs tell the user
  g->CheckAnkleLimit(true, &failed);
}
// Hands the currently stored list to the selection update, then writes the returned objects and
// collector back to the same pair, BOF or floor. An empty result is stored as count 0 with a null
// pointer rather than data() of an empty vector.
void storeSelection(ZR_HPDWIZ_shoe_group* g, bool bof) {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
  ZR_HPDWIZ_update_shoe_selection(shoeStepGeometry(g, bof), &objects, &collector);
  const tag_t* tags = objects.empty() ? nullptr : objects.data();
  if (bof) {
    g->setBOFGeometry(static_cast<int>(objects.size()), tags);
    g->setBOFGeometry_collector(collector);
  } else {
    g->setFloorGeometry(static_cast<int>(objects.size()), tags);
    g->setFloorGeometry_collector(collector);
  }
}

// These sit at file scope so the collector state survives between the callbacks of one dialog. The
// floor step uses the BOF record and the heel step uses the floor record, while both use the same
// shoe selection.
UI_SC_data_s bofCollectorData;
UI_SC_data_s shoeStepFloorCollectorData;

}  // namespace

// ---------------------------------------------------------------------------
// Option step.

namespace {

// Positions within the option step's item array. kOptionUpdate is the update button and
// kOptionItems the array size. Positions below 2 are filled by ZR_HPDWIZ_add_intro.
enum { kOptionPosition = 2, kOptionCopy = 3, kOptionUpdate = 6, kOptionItems = 9 };
// Radio box order is Yes then No, so a stored option of 1 is shown as ivalue 0.
enum { kYes = 0, kNo = 1 };

// The left shoe group stores its answer in POSITION_LEFT. Every other group stores it in
// ADD_SECOND.
int positionOption(WIZARD_step* step) {
  return shoeStepGroupOf(step) == ZR_HPDWIZ_LEFT_SHOE_GROUP ? ZR_HPDWIZ_SHOE_POSITION_LEFT : ZR_HPDWIZ_SHOE_ADD_SECOND;
}

// The copy question is visible only for the left shoe and sensitive only while positioning is on.
// Finish is sensitive only while the answer is No.
void optionOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_option_step*>(client);
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  bool left = shoeStepGroupOf(step) == ZR_HPDWIZ_LEFT_SHOE_GROUP;
  WIZ_step_enable_finish_button(d);
  mtChangeItemVisibility(d, shoeStepItem(step, kOptionCopy), left);
  // Any nonzero stored value counts as positioned here. uiMain, by contrast, tests for exactly 1.
  bool positioned = ZR_HPDWIZ_group_option(g, positionOption(step)) != 0;
  shoeStepAt(d, step, kOptionPosition).ivalue = positioned ? kYes : kNo;
  // Only a stored 1 shows Yes; any other value shows No.
  shoeStepAt(d, step, kOptionCopy).ivalue = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_COPY_RIGHT) == 1 ? kYes : kNo;
  mtChangeItemSensitivity(d, shoeStepItem(step, kOptionCopy), positioned);
  WIZ_change_finish_sensitivity(d, !positioned);
  shoeStepAppOf(step)->setCurrentDialogData(d);
  mtPromptArea(left ? "Choose whether to add left shoe profile"
                    : "Choose whether to add the second right shoe profile");
}

// Each answer is written to the group at once, so uiMain reads the stored options rather than the
// dialog items. For the left shoe, answering No also clears the stored copy flag.
void optionPositionChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_option_step*>(client);
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  bool yes = shoeStepAt(d, step, kOptionPosition).ivalue == kYes;
  mtChangeItemSensitivity(d, shoeStepItem(step, kOptionCopy), yes);
  if (!yes && shoeStepGroupOf(step) == ZR_HPDWIZ_LEFT_SHOE_GROUP) g->setOption(ZR_HPDWIZ_SHOE_COPY_RIGHT, 0);
  WIZ_change_finish_sensitivity(d, !yes);
  g->setOption(positionOption(step), yes ? 1 : 0);
}

// The copy answer is stored immediately: 1 for Yes, 0 for No.
void optionCopyChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_option_step*>(client);
  shoeOf(step)->setOption(ZR_HPDWIZ_SHOE_COPY_RIGHT, shoeStepAt(d, step, kOptionCopy).ivalue == kYes ? 1 : 0);
}

// Marks the group ready for apply on every close, whichever button ended the dialog.
void optionClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_option_step*>(client);
  WIZ_step_disable_finish_button(data->dialog);
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

// Only Next or the update button changes the leg. Not positioned (any value but 1) removes the leg
// and updates the model. Copy on adds the leg with the copied orientation whether or not it
// exists. Otherwise a leg is added only when none exists. Example: left shoe positioned, copy 0,
// leg already present, so nothing is done.
int ZR_HPDWIZ_shoe_option_step::uiMain() {
  bool left = shoeStepGroupOf(this) == ZR_HPDWIZ_LEFT_SHOE_GROUP;
  MT_item_s items[kOptionItems];
  ZR_HPDWIZ_add_intro(this, items);
  tessun::setChoice(items[kOptionPosition], MT_RADIO_BOX,
                    left ? "Would you like to position the left shoe profile also?"
                         : "Would you like to position the second right shoe profile?",
                    {"Yes", "No"}, kNo);
  tessun::setChoice(items[kOptionCopy], MT_RADIO_BOX, "Would you like to copy the right shoe orientation?",
                    {"Yes", "No"}, kNo);
  ZR_HPDWIZ_add_button_row(items, 4, 8, kOptionUpdate, -1);
  ZR_HPDWIZ_set_value_changed(items[kOptionPosition], optionPositionChanged, this);
  ZR_HPDWIZ_set_value_changed(items[kOptionCopy], optionCopyChanged, this);

  int result = tessun::runStepDialog(this, items, kOptionItems, optionOpen, optionClose, this);
  if (result == MT_NEXT || result == shoeStepItem(this, kOptionUpdate)) {
    ZR_HPDWIZ_app* app = shoeStepAppOf(this);
    ZR_HPDWIZ_shoe_group* g = shoeOf(this);
    int copy = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_COPY_RIGHT);
    int positioned = ZR_HPDWIZ_group_option(g, positionOption(this));
    int blank = 0;
    bool exists = false;
    // Only `exists` is used. `blank` is filled by the call and then ignored.
    app->AskLegStatus(legOf(this), &blank, &exists);
    if (positioned != 1) {
      g->RemoveLeg();
      app->UpdateModel();
    } else if (copy == 1) {
      app->AddLeg(left, true);
    } else if (!exists) {
      app->AddLeg(left, false);
    }
  }
  return result;
}

// Always true, whatever the flag, so the option step never blocks Next.
bool ZR_HPDWIZ_shoe_option_step::CheckInput(bool) { return true; }

// ---------------------------------------------------------------------------
// Floor step.

namespace {

// Positions within the floor step's 13-item array. Position 3 is a separator, 5 the A46 caption,
// and 7 to 11 the button row.
enum { kFloorUseBof = 2, kFloorA48 = 4, kFloorA46Value = 6, kFloorUpdate = 9, kFloorSelection = 12, kFloorItems = 13 };

// The silent check gates both Next and Update with one result. It also passes through
// ZR_HPDWIZ_finish_check, so the step's check state follows every refresh.
void floorSensitivity(MT_dialog_p d, ZR_HPDWIZ_shoe_floor_step* step) {
  bool valid = step->CheckInput(false);
  WIZ_change_next_sensitivity(d, valid);
  mtChangeItemSensitivity(d, shoeStepItem(step, kFloorUpdate), valid);
}

// CalculateAHP runs for this shoe's leg before the values are read, so the A46 label shows the
// ankle angle after that calculation. Example: 95.5 is shown as "95.5000".
void floorRefresh(MT_dialog_p d, ZR_HPDWIZ_shoe_floor_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  shoeStepAppOf(step)->CalculateAHP(legOf(step));
  shoeStepAt(d, step, kFloorUseBof).ivalue = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_USE_BOF);
  shoeStepAt(d, step, kFloorA48).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_SHOE_A48);
  shoeStepAt(d, step, kFloorA46Value).label = shoeStepFormat("%.4f", ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_SHOE_A46));
  floorSensitivity(d, step);
}

// With the BOF toggle on, the A48 field is made insensitive. The toggle's ivalue is read from the
// dialog, not from the group.
void floorToggleState(MT_dialog_p d, ZR_HPDWIZ_shoe_floor_step* step) {
  bool on = shoeStepAt(d, step, kFloorUseBof).ivalue != 0;
  mtChangeItemSensitivity(d, shoeStepItem(step, kFloorA48), !on);
  mtPromptArea(on ? "Select Floor geometry for Ball of Foot Position"
                  : "Input floor plane angle, then choose Next> to continue");
}

// Follows the dialog's toggle. When it is on, the collectors are seeded with the stored BOF list
// and collector; when off, they are disabled.
void bofCollectors(MT_dialog_p d, ZR_HPDWIZ_shoe_floor_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  SEL_selection_p selection = ZR_HPDWIZ_shoe_selection();
  if (shoeStepAt(d, step, kFloorUseBof).ivalue != 0) {
    std::vector<tag_t> bof = shoeStepGeometry(g, true);
    tag_t collector = NULL_TAG;
    g->askBOFGeometry_collector(&collector);
    ZR_HPDWIZ_setup_collectors(&bofCollectorData, selection, static_cast<int>(bof.size()),
                               bof.empty() ? nullptr : bof.data(), collector);
  } else {
    ZR_HPDWIZ_disable_collectors(&bofCollectorData, selection);
  }
}

void floorStore(MT_dialog_p d, ZR_HPDWIZ_shoe_floor_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  g->setOption(ZR_HPDWIZ_SHOE_USE_BOF, shoeStepAt(d, step, kFloorUseBof).ivalue);
  g->setParamStr(ZR_HPDWIZ_SHOE_A48, shoeStepAt(d, step, kFloorA48).text.c_str());
}

// The refresh loads the toggle from the group first, so the toggle state and collectors below act
// on the stored choice.
void floorOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_floor_step*>(client);
  floorRefresh(d, step);
  floorToggleState(d, step);
  bofCollectors(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
  floorSensitivity(d, step);
  shoeStepAppOf(step)->setCurrentDialogData(d);
}

// The new toggle value is stored before floorRefresh runs. floorRefresh reloads the toggle from
// the group, so the reverse order would put the old value back.
void floorUseChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_floor_step*>(client);
  floorStore(d, step);
  floorToggleState(d, step);
  bofCollectors(d, step);
  floorRefresh(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(shoeStepAt(d, step, kFloorUseBof).ivalue != 0);
  floorSensitivity(d, step);
}

// The ankle limit runs with its own dialogs, the input check reports, and then the refresh shows
// the A46 that results.
void floorAngleChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_floor_step*>(client);
  floorStore(d, step);
  checkAnkle(shoeOf(step));
  step->CheckInput(true);
  floorRefresh(d, step);
}

// A new BOF pick is stored, then checked with reporting, and the collectors are rebuilt from the
// stored list.
void floorSelected(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_floor_step*>(client);
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  storeSelection(g, true);
  floorRefresh(d, step);
  g->CheckGeomtry(0, true);
  bofCollectors(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
}

// In a context call the dialog's values are not written back. The BOF collectors are disabled on
// every close.
void floorClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_floor_step*>(client);
  SEL_free_list(SEL_ask_selected_objects(ZR_HPDWIZ_shoe_selection()));
  if (!shoeStepAppOf(step)->AskIsContextCall()) floorStore(data->dialog, step);
  ZR_HPDWIZ_disable_collectors(&bofCollectorData, ZR_HPDWIZ_shoe_selection());
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

// The "100.0000" label is only a placeholder until floorOpen refreshes it. After Next or Update
// the model is updated only when the reporting check passes.
int ZR_HPDWIZ_shoe_floor_step::uiMain() {
  MT_item_s items[kFloorItems];
  ZR_HPDWIZ_add_intro(this, items);
  tessun::setToggle(items[kFloorUseBof], "Use Floor Geometry for Ball of Foot", false);
  tessun::setSeparator(items[3]);
  tessun::setTextField(items[kFloorA48], "Floor Plane Angle (A48)", "");
  tessun::setLabel(items[5], "Ankle Angle(A46)");
  tessun::setLabel(items[kFloorA46Value], "100.0000");
  ZR_HPDWIZ_add_button_row(items, 7, 11, kFloorUpdate, -1);
  tessun::setSelection(items[kFloorSelection]);
  items[kFloorSelection].selection = ZR_HPDWIZ_shoe_selection();
  ZR_HPDWIZ_set_value_changed(items[kFloorUseBof], floorUseChanged, this);
  ZR_HPDWIZ_set_value_changed(items[kFloorA48], floorAngleChanged, this);
  ZR_HPDWIZ_setup_shoe_selection(floorSelected, this);

  int result = tessun::runStepDialog(this, items, kFloorItems, floorOpen, floorClose, this);
  if (result == MT_NEXT || result == shoeStepItem(this, kFloorUpdate)) {
    checkAnkle(shoeOf(this));
    if (CheckInput(true)) shoeStepAppOf(this)->UpdateModel();
  }
  return result;
}

// The first failing case decides. Example: BOF on with an empty list shows message 21 and skips
// the geometry check. BOF on with geometry that passes still runs the range test, so an A48 of 95
// fails with message 23 and the bounds -15 and 90.
bool ZR_HPDWIZ_shoe_floor_step::CheckInput(bool report) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(this);
  bool useBof = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_USE_BOF) != 0;
  bool valid = true;
  if (useBof && shoeStepGeometry(g, true).empty()) {
    if (report) ZR_HPD_show_message(21);
    valid = false;
  } else if (useBof && !g->CheckGeomtry(0, report)) {
    valid = false;
  } else if (tessun::outsideRange(ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_SHOE_A48), -15.0, 90.0)) {
    // Checked with the BOF geometry too: a stored angle out of range fails.
    if (report) ZR_HPD_show_range_message(23, -15.0, 90.0);
    valid = false;
  }
  // Reached on every path, silent checks included, so the step's recorded state always matches the
  // latest check.
  ZR_HPDWIZ_finish_check(valid, this);
  return valid;
}

// ---------------------------------------------------------------------------
// Heel step.

namespace {

// Positions within the heel step's 14-item array. Position 3 is the source radio, 5 to 7 the X, Y
// and Z fields, 10 the update button and 13 the selection.
enum { kShoeStepHeelSource = 3, kShoeStepHeelX = 5, kShoeStepHeelY = 6, kShoeStepHeelZ = 7, kShoeStepHeelUpdate = 10, kShoeStepHeelSelection = 13, kShoeStepHeelItems = 14 };
// Same order as the radio box and as the values stored in the group's HEEL_SOURCE option.
enum { kShoeStepFaceCurve = 0, kShoeStepPoint = 1, kShoeStepDimensions = 2 };
// uiMain takes this result as the request to open the host's point dialog.
constexpr int kShoeStepPointDialogResult = 888;

// What the heel dialog's callbacks share while it is shown.
struct ShoeStepHeelDialogRecord {
  // uiMain assigns a fresh record before and after each dialog, so no frame, dialog or step
  // carries over.
  int source = 0;
  char x[133] = "";
  char y[133] = "";
  char z[133] = "";
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_HPDWIZ_shoe_heel_step* step = nullptr;
};

// File scope lets the point callbacks, which receive only the step, reach the shared frame.
ShoeStepHeelDialogRecord shoeStepHeelRecord;
UI_POINT_options_s shoeStepHeelPointOptions;

void shoeStepHeelPoint(ZR_HPDWIZ_shoe_group* g, double heel[3]) {
  // Relies on FRP_X, FRP_Y and FRP_Z being consecutive elements, 2 to 4.
  for (int i = 0; i < 3; ++i) heel[i] = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_SHOE_FRP_X + i);
}

// The heel is stored in vehicle coordinates and is mapped to absolute ones before its label is
// placed.
void frpMarker(ZR_HPDWIZ_shoe_heel_step* step) {
  double origin[3], matrix[9], heel[3], absolute[3];
  shoeStepAppOf(step)->askVehicleCsys(origin, matrix);
  shoeStepHeelPoint(shoeOf(step), heel);
  ZR_map_point_csys2abs(origin, matrix, heel, absolute);
  DISP_refresh();
  char label[] = "FRP Point";
  ZR_UTIL_display_point_label(absolute, label);
}

void shoeStepHeelSensitivity(MT_dialog_p d, ZR_HPDWIZ_shoe_heel_step* step) {
  ZR_HPDWIZ_apply_sensitivity(d, shoeStepAppOf(step), step->CheckInput(false), shoeStepItem(step, kShoeStepHeelUpdate));
}

void shoeStepHeelRefresh(MT_dialog_p d, ZR_HPDWIZ_shoe_heel_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  shoeStepAt(d, step, kShoeStepHeelSource).ivalue = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_HEEL_SOURCE);
  shoeStepAppOf(step)->CalculateAHP(legOf(step));
  shoeStepAt(d, step, kShoeStepHeelX).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_SHOE_FRP_X);
  shoeStepAt(d, step, kShoeStepHeelY).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_SHOE_FRP_Y);
  shoeStepAt(d, step, kShoeStepHeelZ).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_SHOE_FRP_Z);
  frpMarker(step);
  shoeStepHeelSensitivity(d, step);
}

// X and Y are editable for Face/Curve and for Dimensions, and Z only for Dimensions. For Point,
// all three are insensitive.
void shoeStepHeelSourceState(MT_dialog_p d, ZR_HPDWIZ_shoe_heel_step* step) {
  int source = shoeStepAt(d, step, kShoeStepHeelSource).ivalue;
  mtChangeItemSensitivity(d, shoeStepItem(step, kShoeStepHeelX), source != kShoeStepPoint);
  mtChangeItemSensitivity(d, shoeStepItem(step, kShoeStepHeelY), source != kShoeStepPoint);
  mtChangeItemSensitivity(d, shoeStepItem(step, kShoeStepHeelZ), source == kShoeStepDimensions);
  mtPromptArea(source == kShoeStepFaceCurve ? "Select floor geometry and adjust heel location if desired"
                                    : source == kShoeStepPoint ? "Define Heel Point" : "Input point value");
}

void shoeStepHeelStore(MT_dialog_p d, ZR_HPDWIZ_shoe_heel_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  g->setOption(ZR_HPDWIZ_SHOE_HEEL_SOURCE, shoeStepAt(d, step, kShoeStepHeelSource).ivalue);
  g->setParamStr(ZR_HPDWIZ_SHOE_FRP_X, shoeStepAt(d, step, kShoeStepHeelX).text.c_str());
  g->setParamStr(ZR_HPDWIZ_SHOE_FRP_Y, shoeStepAt(d, step, kShoeStepHeelY).text.c_str());
  g->setParamStr(ZR_HPDWIZ_SHOE_FRP_Z, shoeStepAt(d, step, kShoeStepHeelZ).text.c_str());
}

// Face/Curve seeds the collectors with the stored floor list. Otherwise an existing collector
// keeps only its toolbar method, and without one the data is initialized.
void shoeStepFloorCollectors(MT_dialog_p d, ZR_HPDWIZ_shoe_heel_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  SEL_selection_p selection = ZR_HPDWIZ_shoe_selection();
  if (shoeStepAt(d, step, kShoeStepHeelSource).ivalue == kShoeStepFaceCurve) {
    std::vector<tag_t> floor = shoeStepGeometry(g, false);
    tag_t collector = NULL_TAG;
    g->askFloorGeometry_collector(&collector);
    ZR_HPDWIZ_setup_collectors(&shoeStepFloorCollectorData, selection, static_cast<int>(floor.size()),
                               floor.empty() ? nullptr : floor.data(), collector);
  } else if (selection->collectorData) {
    UI_SC_ask_toolbar_method(selection, &shoeStepFloorCollectorData.kind);
  } else {
    ZR_UTIL_init_collector_data_a(&shoeStepFloorCollectorData);
  }
}

void shoeStepHeelPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Any earlier point selection is deactivated first, so at most one stays active. Face/Curve uses
// the collectors instead. If activation fails, the loop ends with 888 and uiMain falls back to the
// host's point dialog.
void shoeStepHeelActivate(MT_dialog_p d, ZR_HPDWIZ_shoe_heel_step* step) {
  UI_POINT_deactivate_selection(&shoeStepHeelRecord.frame);
  if (shoeStepAt(d, step, kShoeStepHeelSource).ivalue == kShoeStepFaceCurve) {
    shoeStepFloorCollectors(d, step);
    return;
  }
  shoeStepHeelRecord.dialog = d;
  ZR_UTIL_init_point_frame(&shoeStepHeelRecord.frame, d, &shoeStepHeelPointOptions);
  if (UI_POINT_activate_selection(&shoeStepHeelRecord.frame, "Define Heel Point", shoeStepHeelPicked, step) != 0)
    mtEndEventLoop(d, kShoeStepPointDialogResult);
}

// A heel point given in absolute coordinates: the height always, length and
// width only where the BOF geometry does not place the shoe.
void shoeStepStoreHeelPoint(ZR_HPDWIZ_shoe_heel_step* step, const double absolute[3]) {
  // Converts to vehicle coordinates first. Example: with BOF on, only the height is written.
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  double origin[3], matrix[9], local[3];
  shoeStepAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, local);
  if (ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_USE_BOF) == 0) {
    g->setParam(ZR_HPDWIZ_SHOE_FRP_X, local[0]);
    g->setParam(ZR_HPDWIZ_SHOE_FRP_Y, local[1]);
  }
  g->setParam(ZR_HPDWIZ_SHOE_FRP_Z, local[2]);
}

// Selection is reactivated with an empty prompt so that further picks keep arriving. CheckAHP may
// move the stored heel, and the refresh then shows whatever it left.
void shoeStepHeelPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_heel_step*>(client);
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  MT_dialog_p d = frame->dialog;
  UI_POINT_deactivate_selection(frame);
  if (UI_POINT_activate_selection(frame, "", shoeStepHeelPicked, step) != 0) mtEndEventLoop(d, kShoeStepPointDialogResult);
  // A pick inside the dialog hands over a position, no point object.
  g->set_shoe_FRP_Point_tag(NULL_TAG);
  shoeStepStoreHeelPoint(step, point);
  g->CheckAHP();
  checkAnkle(g);
  step->CheckInput(true);
  shoeStepHeelRefresh(d, step);
}

// Refresh loads the stored source before the source state and activation read it from the dialog.
void shoeStepHeelOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_heel_step*>(client);
  shoeStepHeelRefresh(d, step);
  shoeStepHeelSourceState(d, step);
  shoeStepHeelActivate(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
  shoeStepHeelSensitivity(d, step);
  shoeStepAppOf(step)->setCurrentDialogData(d);
}

// Storing first matters because the refresh reloads the source and fields from the group.
// Activation precedes the refresh so the new source's selection is live when the dialog updates.
void shoeStepHeelSourceChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_heel_step*>(client);
  shoeStepHeelStore(d, step);
  shoeStepHeelSourceState(d, step);
  shoeStepHeelActivate(d, step);
  shoeStepHeelRefresh(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(shoeStepAt(d, step, kShoeStepHeelSource).ivalue == kShoeStepFaceCurve);
  shoeStepHeelSensitivity(d, step);
}

// All four values are stored together, whichever field changed. The refresh comes last so the
// fields show the heel after CheckAHP.
void shoeStepHeelFieldChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_heel_step*>(client);
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  shoeStepHeelStore(d, step);
  g->CheckAHP();
  checkAnkle(g);
  step->CheckInput(true);
  shoeStepHeelRefresh(d, step);
}

// The floor pick is stored and checked with reporting before the reach and ankle checks, then the
// collectors are rebuilt from the stored list.
void shoeStepHeelSelected(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_heel_step*>(client);
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  storeSelection(g, false);
  shoeStepHeelRefresh(d, step);
  g->CheckGeomtry(1, true);
  g->CheckAHP();
  checkAnkle(g);
  step->CheckInput(true);
  shoeStepFloorCollectors(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
  shoeStepHeelSensitivity(d, step);
}

// Deactivating the point selection here keeps it from outliving the dialog. In a context call the
// values are not stored.
void shoeStepHeelClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_shoe_heel_step*>(client);
  SEL_free_list(SEL_ask_selected_objects(ZR_HPDWIZ_shoe_selection()));
  ZR_HPDWIZ_disable_collectors(&shoeStepFloorCollectorData, ZR_HPDWIZ_shoe_selection());
  UI_POINT_deactivate_selection(&shoeStepHeelRecord.frame);
  if (!shoeStepAppOf(step)->AskIsContextCall()) shoeStepHeelStore(data->dialog, step);
  step->askGroup()->setReadyForApply(true);
  DISP_refresh();
}

// The host's point dialog in place of the in-dialog selection.
void shoeStepHeelPointDialog(ZR_HPDWIZ_shoe_heel_step* step) {
  ZR_HPDWIZ_shoe_group* g = shoeOf(step);
  double origin[3], matrix[9], heel[3], point[3];
  shoeStepAppOf(step)->askVehicleCsys(origin, matrix);
  shoeStepHeelPoint(g, heel);
  ZR_map_point_csys2abs(origin, matrix, heel, point);
  int response = 0;
  tag_t picked = ZR_UTIL_pick_associative_point("Select Heel Point", point, &response);
  bool byPoint = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_HEEL_SOURCE) == kShoeStepPoint;
  g->set_shoe_FRP_Point_tag(byPoint ? picked : NULL_TAG);
  if (response != MT_CANCEL) {
    if (byPoint) {
      char label[] = "Point";
      ZR_UTIL_display_point_label(point, label);
    }
    shoeStepStoreHeelPoint(step, point);
  }
  g->CheckAHP();
  checkAnkle(g);
  shoeStepAppOf(step)->CalculateAHP(legOf(step));
  frpMarker(step);
}

}  // namespace

// The record is reset before and after the dialog. A 888 result opens the host point dialog
// without updating the model. Next or Update runs the reach and ankle checks and updates the model
// only if the reporting check passes.
int ZR_HPDWIZ_shoe_heel_step::uiMain() {
  MT_item_s items[kShoeStepHeelItems];
  ZR_HPDWIZ_add_intro(this, items);
  tessun::setLabel(items[2], "Select Floor Geometry for Floor Reference Point(FRP) Location");
  tessun::setChoice(items[kShoeStepHeelSource], MT_RADIO_BOX, "", {"Face/Curve", "Point", "Dimensions"}, 0);
  tessun::setSeparator(items[4]);
  tessun::setTextField(items[kShoeStepHeelX], "FRP Length Coordinate (L98)", "");
  tessun::setTextField(items[kShoeStepHeelY], "FRP Width Coordinate", "");
  tessun::setTextField(items[kShoeStepHeelZ], "FRP Height Coordinate (H98)", "");
  ZR_HPDWIZ_add_button_row(items, 8, 12, kShoeStepHeelUpdate, -1);
  tessun::setSelection(items[kShoeStepHeelSelection]);
  items[kShoeStepHeelSelection].selection = ZR_HPDWIZ_shoe_selection();
  ZR_HPDWIZ_set_value_changed(items[kShoeStepHeelSource], shoeStepHeelSourceChanged, this);
  // All three fields share one callback, which stores every field.
  for (int field : {kShoeStepHeelX, kShoeStepHeelY, kShoeStepHeelZ}) ZR_HPDWIZ_set_value_changed(items[field], shoeStepHeelFieldChanged, this);
  ZR_HPDWIZ_setup_shoe_selection(shoeStepHeelSelected, this);

  shoeStepHeelRecord = ShoeStepHeelDialogRecord();
  shoeStepHeelRecord.step = this;
  ZR_UTIL_init_point_options(&shoeStepHeelPointOptions);
  UI_POINT_show_toolbar(&shoeStepHeelRecord.frame);

  int result = tessun::runStepDialog(this, items, kShoeStepHeelItems, shoeStepHeelOpen, shoeStepHeelClose, this);
  if (result == kShoeStepPointDialogResult) {
    shoeStepHeelPointDialog(this);
  } else if (result == MT_NEXT || result == shoeStepItem(this, kShoeStepHeelUpdate)) {
    ZR_HPDWIZ_shoe_group* g = shoeOf(this);
    g->CheckAHP();
    checkAnkle(g);
    if (CheckInput(true)) shoeStepAppOf(this)->UpdateModel();
  }
  shoeStepHeelRecord = ShoeStepHeelDialogRecord();
  return result;
}

// Leg lengths come from the init group. The position method and PV angle stay 0 when no occupant
// group exists.
bool ZR_HPDWIZ_shoe_heel_step::CheckInput(bool report) {
  ZR_HPDWIZ_app* app = shoeStepAppOf(this);
  ZR_HPDWIZ_shoe_group* g = shoeOf(this);
  int seat = 0, method = 0;
  app->askInitGroup()->askSeatPosition(&seat);
  double legs[2], pv = 0.0, heel[3], sgrp[3];
  app->askInitGroup()->askLegLength(ZR_HPDWIZ_UPPER_LEG, &legs[0]);
  app->askInitGroup()->askLegLength(ZR_HPDWIZ_LOWER_LEG, &legs[1]);
  if (ZR_HPDWIZ_occ_group* occ = app->askOccGroup()) {
    occ->askOption(ZR_HPDWIZ_OCC_POSITION_METHOD, &method);
    occ->askParam(ZR_HPDWIZ_OCC_PV_ANGLE, &pv);
  }
  int source = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_SHOE_HEEL_SOURCE);
  tag_t point = NULL_TAG;
  g->ask_shoe_FRP_Point_tag(&point);
  shoeStepHeelPoint(g, heel);
  double shoe = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_SHOE_A48);
  // A passenger, or any seat with position method 1, is measured against the pre-SgRP group. Every
  // other case uses the SgRP group.
  int sgrpGroup = seat == ZR_HPDWIZ_PASSENGER || method == 1 ? ZR_HPDWIZ_PRE_SGRP_GROUP : ZR_HPDWIZ_SGRP_GROUP;
  for (int i = 0; i < 3; ++i) app->askSgrpGroup(sgrpGroup)->askParam(ZR_HPDWIZ_SGRP_X + i, &sgrp[i]);

  bool valid = true;
  // Cases in order: Face/Curve with no floor geometry gives message 16. Face/Curve whose geometry
  // passes is accepted without the reach test. Point without a point object gives message 18.
  // Point with one, and Dimensions, go to the reach test.
  if (source == kShoeStepFaceCurve && shoeStepGeometry(g, false).empty()) {
    if (report) ZR_HPD_show_message(16);
    valid = false;
  } else if (source == kShoeStepFaceCurve && !g->CheckGeomtry(1, report)) {
    valid = false;
  } else if (source == kShoeStepPoint && point == NULL_TAG) {
    if (report) ZR_HPD_show_message(18);
    valid = false;
  } else {
    valid = ZR_HPD_heel_within_reach(heel, sgrp, pv, legs, shoe, report);
  }
  ZR_HPDWIZ_finish_check(valid, this);
  return valid;
}

}  // namespace Corvane
