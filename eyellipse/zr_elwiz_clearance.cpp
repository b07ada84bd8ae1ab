// The two head clearance steps of the options group: their dialogs, the
// point picking of the second step (a point per dimension, for the
// direction of L38 and L39 or for a value snapped to the model), their
// illustrations and their checks. The values live in the options group.
#include "eyellipse/zr_elwiz_clearance.h"

#include <cstdio>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_option.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/display.h"

namespace {
// Set when a step's dialog was closed to show its illustration, so that its
// next showing takes the values just stored.
bool illustrationShown[2] = {false, false};
// Indices into illustrationShown, one per clearance step.
enum { kClearanceFlag = 0, kClearanceTwoFlag = 1 };
}  // namespace

bool ZR_ELWIZ_ask_clearance_illustration_flag(int step) {
  // Indices outside 0..1 give false instead of reading past the array.
  return step >= 0 && step < 2 && illustrationShown[step];
}

// Clears both flags.
void ZR_ELWIZ_reset_clearance_illustration_flags() { illustrationShown[0] = illustrationShown[1] = false; }

// The flags outlive a run that ends after an illustration.
const tessun::LibraryStateReset clearanceIllustrationReset(ZR_ELWIZ_reset_clearance_illustration_flags);

namespace Corvane {

ZR_DEFINE_CLASS(ZR_ELWIZ_clearance_step, ZR_WIZ_design_step, 0x5b, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_ELWIZ")

ZR_DEFINE_CLASS(ZR_ELWIZ_clearance_two_step, ZR_WIZ_design_step, 0x5c, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {
const tessun::ClassRegistrar<ZR_ELWIZ_clearance_step, ZR_ELWIZ_clearance_two_step> clearanceRegistrar;
}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_clearance_step, ZR_ELWIZ_clearance_step)

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_clearance_two_step, ZR_ELWIZ_clearance_two_step)

namespace {

// Both clearance steps show this prompt.
const char* const kPrompt = "Define optional parameters for the head contour";

// A dimension's check text: the label of its message and its rule.
struct Dimension {
  const char* label;
  const char* rule;
};

// The first switched-on value that is not greater than 0 fails.
bool checkValues(const Dimension* dims, const bool* onoff, const double* value, int count) {
  // Stops at the first failing dimension, so one check shows at most one message. Zero, negatives
  // and NaN all fail, because !(v > 0.0) is true for each.
  for (int i = 0; i < count; ++i) {
    if (onoff[i] && !(value[i] > 0.0)) {
      tessun::showRangeError(dims[i].label, {dims[i].rule});
      return false;
    }
  }
  return true;
}

// The modal illustration: a view label above the pictures laid out in
// `columns` columns.
void showIllustration(const char* view, const char* const* pictures, int count, int columns) {
  int result = 0;
  // The item list is a label, a begin group, count pictures, an end group and a close item, so
  // count + 4 items. With 4 pictures the close item is at index 7.
  std::vector<MT_item_s> items(count + 4);
  tessun::setLabel(items[0], view);
  tessun::setBeginGroup(items[1], columns);
  for (int i = 0; i < count; ++i) tessun::setBitmap(items[2 + i], pictures[i], pictures[i]);
  tessun::setEndGroup(items[2 + count]);
  items[3 + count].kind = MT_CLOSE;
  // The close item's result is bound to a local and never read afterwards.
  items[3 + count].bound = &result;
  mtExtendedDialog("Display illustration for head clearance", "Illustration", items.data(),
                   static_cast<int>(items.size()));
}

// ---------------------------------------------------------------------------
// Head clearance step: W27, W35, H35, H61.

enum { kFirstToggle = 3, kClearanceIllustration = 12, kClearanceItems = 13 };
// The rows interleave toggles and fields after the begin group at item 2: toggles at 3, 5, 7 and
// 9, fields at 4, 6, 8 and 10. For example, i = 2 gives toggle 7 and field 8.
int toggleItem(int i) { return kFirstToggle + 2 * i; }
int fieldItem(int i) { return kFirstToggle + 2 * i + 1; }

const Dimension kClearances[4] = {
    {"Head Clearance Diagonal - W27:", "Head Clearance Diagonal must be greater than 0."},
    {"Head Clearance lateral - W35:", "Head Clearance lateral must be greater than 0."},
    {"Head Clearance Vertical - H35:", "Head Clearance Vertical must be greater than 0."},
    {"Effective Head Room - H61:", "Effective Head Room must be greater than 0."},
};

// The toggle switches the field after it.
void clearanceToggled(MT_dialog_p dialog, int item, void*) {
  // By the layout, item + 1 is the field that belongs to this toggle.
  mtChangeItemSensitivity(dialog, item + 1, mtAskItem(dialog, item)->ivalue != 0);
}

void clearanceOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_ELWIZ_clearance_step*>(client);
  // Stored values are also restored right after an illustration, even before the step was entered,
  // so edits made before the dialog closed are shown again.
  if (step->askStatus() || illustrationShown[kClearanceFlag]) {
    bool onoff[4];
    double value[4];
    ZR_ELWIZ_option_group_of(step)->askClearanceParameters(onoff, value);
    for (int i = 0; i < 4; ++i) {
      mtAskItem(dialog, toggleItem(i))->ivalue = onoff[i] ? 1 : 0;
      mtAskItem(dialog, fieldItem(i))->dvalue = value[i];
      mtChangeItemSensitivity(dialog, fieldItem(i), onoff[i]);
    }
    // Clearing the flag makes later openings follow the entered status alone.
    illustrationShown[kClearanceFlag] = false;
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    const double defaults[4] = {rec->hc_w27, rec->hc_w35, rec->hc_h35, rec->hc_h61};
    for (int i = 0; i < 4; ++i) {
      // Before entry every dimension starts off, with its default value shown but not editable.
      mtAskItem(dialog, toggleItem(i))->ivalue = 0;
      mtAskItem(dialog, fieldItem(i))->dvalue = defaults[i];
      mtChangeItemSensitivity(dialog, fieldItem(i), false);
    }
  }
  ZR_ELWIZ_show_step_dialog(step, dialog, kPrompt);
}

void clearanceClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_clearance_step*>(client);
  bool onoff[4];
  double value[4];
  for (int i = 0; i < 4; ++i) {
    // All four toggles and values are stored whether or not each field is sensitive.
    onoff[i] = mtAskItem(data->dialog, toggleItem(i))->ivalue != 0;
    value[i] = mtAskItem(data->dialog, fieldItem(i))->dvalue;
  }
  ZR_ELWIZ_option_group_of(step)->setClearanceParameters(onoff, value);
  tessun::markStepEntered(step);
}

}  // namespace

int ZR_ELWIZ_clearance_step::uiMain() {
  static const char* const kToggles[4][2] = {
      {"W27", "sae_w27.bmp"}, {"W35", "sae_w35.bmp"}, {"H35", "sae_h35.bmp"}, {"H61", "sae_h61.bmp"}};
  static const char* const kFields[4] = {"Head Clearance Diagonal (W27)", "Head Clearance Lateral (W35)",
                                         "Head Clearance Vertical (H35)", "Effective Head Room (H61)"};
  MT_item_s items[kClearanceItems];
  drawIntroArea(items, 0);
  tessun::setSeparator(items[1]);
  tessun::setBeginGroup(items[2], 2);
  for (int i = 0; i < 4; ++i) {
    tessun::setToggle(items[toggleItem(i)], kToggles[i][0], false);
    items[toggleItem(i)].bitmap = kToggles[i][1];
    items[toggleItem(i)].valueChanged = clearanceToggled;
    tessun::setRealField(items[fieldItem(i)], kFields[i], 0.0);
  }
  // Item 11 closes the group right after the last field, item 10.
  tessun::setEndGroup(items[11]);
  tessun::setButton(items[kClearanceIllustration], "Illustration >>");
  int rc = tessun::runStepDialog(this, items, kClearanceItems, clearanceOpened, clearanceClosed, this);
  // runStepDialog returns the pressed button as the wizard's item offset plus its index. The
  // illustration is shown after the dialog has closed, and the flag makes the next opening take
  // the values just stored.
  if (rc == WIZ_get_item_offset(this) + kClearanceIllustration) {
    static const char* const kPictures[] = {"illu_sae_w27.bmp", "illu_sae_w35.bmp", "illu_sae_h35.bmp",
                                            "illu_sae_h61.bmp"};
    showIllustration("Rear View", kPictures, 4, 2);
    illustrationShown[kClearanceFlag] = true;
  }
  return rc;
}

bool ZR_ELWIZ_clearance_step::check_input(bool) {
  // The entry check comes first; after it, only switched-on values are range-checked.
  if (!tessun::checkStepEntered(this, "No parameters entered for the Head Clearance Step.")) return false;
  bool onoff[4];
  double value[4];
  ZR_ELWIZ_option_group_of(this)->askClearanceParameters(onoff, value);
  return checkValues(kClearances, onoff, value, 4);
}

// ---------------------------------------------------------------------------
// Head clearance two step: H41, L38, L39.

namespace {

// Dimension indices into kRows and ClearanceTwo, plus the item indices of the illustration button
// and the item count.
enum { kH41 = 0, kL38 = 1, kL39 = 2, kIllustrationTwo = 22, kClearanceTwoItems = 23 };

// The items of a dimension's row and its texts.
struct Row {
  // Each row uses begin group at on - 1, then on, value and button, the end group at button + 1,
  // snap at button + 2 and a separator at snap + 1. For H41 that is 2, 3, 4, 5, 6, 7 and 8, and
  // L39's snap at 21 is followed by the illustration at 22.
  int on, value, button, snap;
  const char* switchLabel;
  const char* picture;
  const char* fieldLabel;
  const char* buttonLabel;
  const char* snapLabel;
  const char* marker;
};
const Row kRows[3] = {
    {3, 4, 5, 7, "H41", "sae_h41.bmp", "Head Clearance Vertical - Two(H41)", "Select a point to gain the value",
     "Snap to actual point to gain the value", "Clearance H41 Point"},
    {10, 11, 12, 14, "L38", "sae_l38.bmp", "Head Clearance to Windshield Garnish (L38)",
     "Select a point to gain the direction or the value", "Snap to an actual point to gain the value",
     "Clearance L38 Point"},
    {17, 18, 19, 21, "L39", "sae_l39.bmp", "Head Clearance to Backlight Garnish (L39)",
     "Select a point to gain the direction or the value", "Snap to an actual point to gain the value",
     "Clearance L39 Point"},
};

const Dimension kClearancesTwo[3] = {
    {"Head Clearance Vertical Two - H41:", "Head Clearance H41 must be greater than 0."},
    {"Head Clearance to Windshield Garnish - L38:", "Head Clearance L38 must be greater than 0."},
    {"Head Clearance to Backlight Garnish - L39:", "Head Clearance L39 must be greater than 0."},
};

// The position a snapping dimension stores: 1 for H41, 2 for L38 and L39.
int snapPosition(int d) { return d == kH41 ? 1 : 2; }

// The stored clearance-two values, as one record.
struct ClearanceTwo {
  bool onoff[3];
  int position[3];
  // One point per dimension, indexed by kH41, kL38 and kL39.
  double points[3][3];
  double value[3];

  void read(ZR_ELWIZ_option_group* group) {
    // The points are passed as rows in the fixed order H41, L38, L39.
    group->askClearanceTwoParameters(onoff, position, points[kH41], points[kL38], points[kL39], value);
  }
  void write(ZR_ELWIZ_option_group* group) const {
    group->setClearanceTwoParameters(onoff, position, points[kH41], points[kL38], points[kL39], value);
  }
};

// The picked flags are kept on the step, not in the group. An unknown d gives false.
bool picked(ZR_ELWIZ_clearance_two_step* step, int d) {
  bool flag = false;
  if (d == kH41) step->askIsH41Point(&flag);
  if (d == kL38) step->askIsL38Point(&flag);
  if (d == kL39) step->askIsL39Point(&flag);
  return flag;
}

void setPicked(ZR_ELWIZ_clearance_two_step* step, int d, bool flag) {
  if (d == kH41) step->setIsH41Point(flag);
  if (d == kL38) step->setIsL38Point(flag);
  if (d == kL39) step->setIsL39Point(flag);
}

bool isOn(MT_dialog_p dialog, int item) { return mtAskItem(dialog, item)->ivalue != 0; }

// A row's availability: off, nothing of it; on, the snap toggle, the value
// unless snapping, and the point button (H41 only while snapping, its point
// giving only a value).
void applyRow(MT_dialog_p dialog, int d) {
  const Row& r = kRows[d];
  bool on = isOn(dialog, r.on);
  bool snap = isOn(dialog, r.snap);
  mtChangeItemSensitivity(dialog, r.snap, on);
  // For example, L38 on with snap off makes the snap toggle, the value and the button sensitive.
  // H41 on with snap off leaves its button insensitive.
  mtChangeItemSensitivity(dialog, r.value, on && !snap);
  mtChangeItemSensitivity(dialog, r.button, on && (d != kH41 || snap));
}

// Next waits for a point wherever a switched-on dimension snaps without one.
void updateNext(MT_dialog_p dialog, ZR_ELWIZ_clearance_two_step* step) {
  // For example, if L39 is on and snapping but has no picked point, Next turns insensitive until a
  // point is picked.
  bool available = true;
  for (int d = 0; d < 3; ++d)
    if (isOn(dialog, kRows[d].on) && isOn(dialog, kRows[d].snap) && !picked(step, d)) available = false;
  WIZ_change_next_sensitivity(dialog, available);
}

// Only the on and snap toggles map to a row; any other item gives -1 and is ignored by rowChanged.
int rowOfItem(int item) {
  for (int d = 0; d < 3; ++d)
    if (item == kRows[d].on || item == kRows[d].snap) return d;
  return -1;
}

void rowChanged(MT_dialog_p dialog, int item, void* client) {
  int d = rowOfItem(item);
  if (d < 0) return;
  applyRow(dialog, d);
  updateNext(dialog, static_cast<ZR_ELWIZ_clearance_two_step*>(client));
}

void clearanceTwoOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_ELWIZ_clearance_two_step*>(client);
  ZR_ELWIZ_option_group* group = ZR_ELWIZ_option_group_of(step);
  if (step->askStatus() || illustrationShown[kClearanceTwoFlag]) {
    ClearanceTwo stored;
    stored.read(group);
    for (int d = 0; d < 3; ++d) {
      const Row& r = kRows[d];
      mtAskItem(dialog, r.on)->ivalue = stored.onoff[d] ? 1 : 0;
      mtAskItem(dialog, r.value)->dvalue = stored.value[d];
      // A marker is drawn only for dimensions that are on and have a picked point.
      if (stored.onoff[d] && picked(step, d)) {
        char text[64];
        std::snprintf(text, sizeof text, "%s", r.marker);
        ZR_UTIL_display_point_label(stored.points[d], text);
      }
      // The snap toggle is set when the stored position equals the snap position. L38 at position
      // 2 snaps, while position 1 leaves it off.
      mtAskItem(dialog, r.snap)->ivalue = stored.position[d] == snapPosition(d) ? 1 : 0;
      // Sensitivity is applied after the row's values are set, and Next after all rows, so each
      // reads the restored state.
      applyRow(dialog, d);
    }
    updateNext(dialog, step);
    illustrationShown[kClearanceTwoFlag] = false;
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    const double defaults[3] = {rec->hc_h41, rec->hc_l38, rec->hc_l39};
    // Before entry, the picked flags are cleared and a zeroed record replaces the group's stored
    // points and positions.
    ClearanceTwo cleared = {};
    for (int d = 0; d < 3; ++d) {
      const Row& r = kRows[d];
      mtAskItem(dialog, r.on)->ivalue = 0;
      mtAskItem(dialog, r.snap)->ivalue = 0;
      mtAskItem(dialog, r.value)->dvalue = defaults[d];
      mtChangeItemSensitivity(dialog, r.value, false);
      mtChangeItemSensitivity(dialog, r.button, false);
      mtChangeItemSensitivity(dialog, r.snap, false);
      setPicked(step, d, false);
    }
    cleared.write(group);
  }
  ZR_ELWIZ_show_step_dialog(step, dialog, kPrompt);
}

void clearanceTwoClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_clearance_two_step*>(client);
  ZR_ELWIZ_option_group* group = ZR_ELWIZ_option_group_of(step);
  MT_dialog_p dialog = data->dialog;
  ClearanceTwo values;
  // The stored record is read first so the points, which the dialog does not show, are kept.
  values.read(group);
  for (int d = 0; d < 3; ++d) {
    const Row& r = kRows[d];
    values.onoff[d] = isOn(dialog, r.on);
    values.value[d] = mtAskItem(dialog, r.value)->dvalue;
    // Position order: snapping stores the snap position; an L38 or L39 row with a picked point
    // stores 1; everything else, H41 without snapping included, stores 0.
    if (isOn(dialog, r.snap)) values.position[d] = snapPosition(d);
    else values.position[d] = d != kH41 && picked(step, d) ? 1 : 0;
  }
  values.write(group);
  // The markers of the picked points go with the dialog.
  DSS_TEMP_erase_temp_display();
  // Marks the step entered, as clearanceClosed does for the first step.
  tessun::markStepEntered(step);
}

// After a point button: the user gives the dimension's point, starting from
// the stored one. A cancel changes nothing.
void pickDimensionPoint(ZR_ELWIZ_clearance_two_step* step, int d) {
  ZR_ELWIZ_option_group* group = ZR_ELWIZ_option_group_of(step);
  ClearanceTwo values;
  values.read(group);
  // Picking starts from the stored point.
  double point[3] = {values.points[d][0], values.points[d][1], values.points[d][2]};
  int response = 0;
  ZR_UTIL_pick_point_location("Snap to an actual point", point, &response);
  // A cancel returns before the record or the picked flag is touched.
  if (response == MT_CANCEL) return;
  for (int i = 0; i < 3; ++i) values.points[d][i] = point[i];
  // A new L38 or L39 point at position 0 gets position 1; a snap position already stored is kept.
  if (d != kH41 && values.position[d] == 0) values.position[d] = 1;
  values.write(group);
  // The flag is set after the write, so updateNext sees a point that is already stored.
  setPicked(step, d, true);
}

}  // namespace

int ZR_ELWIZ_clearance_two_step::uiMain() {
  MT_item_s items[kClearanceTwoItems];
  drawIntroArea(items, 0);
  tessun::setSeparator(items[1]);
  for (int d = 0; d < 3; ++d) {
    const Row& r = kRows[d];
    // Each row's begin group sits just before its toggle and lays out toggle, field and button in
    // three columns.
    tessun::setBeginGroup(items[r.on - 1], 3);
    tessun::setToggle(items[r.on], r.switchLabel, false);
    items[r.on].bitmap = r.picture;
    items[r.on].valueChanged = rowChanged;
    items[r.on].valueClient = this;
    tessun::setRealField(items[r.value], r.fieldLabel, 0.0);
    tessun::setButton(items[r.button], r.buttonLabel);
    items[r.button].bitmap = "topointdialog";
    tessun::setEndGroup(items[r.button + 1]);
    tessun::setToggle(items[r.snap], r.snapLabel, false);
    items[r.snap].valueChanged = rowChanged;
    items[r.snap].valueClient = this;
    // Separators follow only the first two rows, at items 8 and 15.
    if (d < 2) tessun::setSeparator(items[r.snap + 1]);
  }
  tessun::setButton(items[kIllustrationTwo], "Illustration >>");
  int rc = tessun::runStepDialog(this, items, kClearanceTwoItems, clearanceTwoOpened, clearanceTwoClosed, this);
  // Subtracting the wizard's item offset turns the return code into an item index. The point pick
  // and the illustration both run after the dialog has closed.
  int item = rc - WIZ_get_item_offset(this);
  for (int d = 0; d < 3; ++d)
    if (item == kRows[d].button) pickDimensionPoint(this, d);
  if (item == kIllustrationTwo) {
    static const char* const kPictures[] = {"illu_sae_h41.bmp", "illu_sae_l38.bmp", "illu_sae_l39.bmp"};
    // The side view pictures are laid out in one column.
    showIllustration("Side View", kPictures, 3, 1);
    illustrationShown[kClearanceTwoFlag] = true;
  }
  return rc;
}

bool ZR_ELWIZ_clearance_two_step::check_input(bool) {
  if (!tessun::checkStepEntered(this, "No parameters entered for the Head Clearance Step.")) return false;
  ClearanceTwo values;
  values.read(ZR_ELWIZ_option_group_of(this));
  // Only switched-on values must be greater than 0, checked in the order H41, L38, L39.
  return checkValues(kClearancesTwo, values.onoff, values.value, 3);
}

}  // namespace Corvane
