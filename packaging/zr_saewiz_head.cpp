// The occupant packaging wizard's "Head Position" step dialog with its
// sensitivity rules, point picking and check, and the group's write or
// delete of the occupant's head contour.
#include "packaging/zr_saewiz_head.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/rules.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_head_group;
using Corvane::ZR_SAEWIZ_head_step;

// These two counts size every per-clearance and per-point table below. Clearance index
// ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + p belongs to point p, which has a button and a "Define by
// point" toggle; the clearances below that index have only a switch and a field.
constexpr int kClearances = ZR_SAEWIZ_HEAD_CLEARANCE_COUNT;
constexpr int kPoints = ZR_SAEWIZ_HEAD_POINT_COUNT;
// The percentile value of both head contours; "Both" is the third entry.
constexpr int kHeadBothPercentiles = 5;
// The stored percentile uses 5 for both contours, but "Both" is menu entry 2. The construct
// handler maps 5 to 2 and the destroy handler maps 2 back to 5; entries 0 and 1 pass through
// unchanged. For example, a stored 5 shows "Both", and picking "99%" stores 1.
constexpr int kBothEntry = 2;

// Dialog item indices in layout order. The dialog's result is WIZ_get_item_offset plus one of
// these. ZR_SAEWIZ_head_step_update_sensitivity switches the whole range
// kHeadStandard..kL39ByPoint with the Display toggle, so an item added inside that range follows
// the toggle too.
enum {
  kHeadIntro = 0,
  kHeadSeparator,
  kDisplay,
  kHeadStandard,
  kHeadPercentile,
  kHeadSeparator2,
  kTypedTable,
  kW27Switch,
  kW27Field,
  kW35Switch,
  kW35Field,
  kH35Switch,
  kH35Field,
  kH61Switch,
  kH61Field,
  kTypedTableEnd,
  kPointTable,
  kH41Switch,
  kH41Field,
  kH41Button,
  kH41ByPoint,
  kL38Switch,
  kL38Field,
  kL38Button,
  kL38ByPoint,
  kL39Switch,
  kL39Field,
  kL39Button,
  kL39ByPoint,
  kPointTableEnd,
  kHeadButtonRow,
  kHeadUpdate,
  kHeadIllustration,
  kHeadButtonRowEnd,
  kHeadItemCount
};

// The switch and value field of each clearance, in index order.
const int kSwitchItem[kClearances] = {kW27Switch, kW35Switch, kH35Switch, kH61Switch,
                                      kH41Switch, kL38Switch, kL39Switch};
// Value fields, indexed the same way as kSwitchItem, so one clearance index selects a matching
// pair.
const int kFieldItem[kClearances] = {kW27Field, kW35Field, kH35Field, kH61Field, kH41Field, kL38Field, kL39Field};
// The point button and "Define by point" toggle of each point clearance.
const int kButtonItem[kPoints] = {kH41Button, kL38Button, kL39Button};
// Indexed by point (0 H41, 1 L38, 2 L39), not by clearance.
const int kByPointItem[kPoints] = {kH41ByPoint, kL38ByPoint, kL39ByPoint};
// The method "Define by point" stands for: H41 1, L38 and L39 2.
const int kByPointMethod[kPoints] = {1, 2, 2};

// The switches of the dialog with their bitmaps and the labels the check
// names, by clearance index. W27 is the lateral clearance, W35 the diagonal
// one, in the dialog as in the messages.
struct Clearance {
  // Text of the dialog toggle; H35 and H41 share it and differ only in bitmap and check label.
  const char* switchLabel;
  // Bitmap shown on the toggle.
  const char* bitmap;
  // Label of the value field.
  const char* field;
  // Name used in CheckInput's range error.
  const char* checkLabel;
};
const Clearance kClearance[kClearances] = {
    {"Head Clearance Lateral", "sae_w27", "W27", "Head Clearance Lateral (W27)"},
    {"Head Clearance Diagonal", "sae_w35", "W35", "Head Clearance Diagonal (W35)"},
    {"Head Clearance Vertical", "sae_h35", "H35", "Head Clearance Vertical (H35)"},
    {"Effective Head Room", "sae_h61", "H61", "Effective Head Room (H61)"},
    {"Head Clearance Vertical", "sae_h41", "H41", "Head Clearance Vertical - Two(H41)"},
    {"To Windshield Garnish", "sae_l38", "L38", "Head Clearance to Windshield Garnish (L38)"},
    {"To Backlight Garnish", "sae_l39", "L39", "Head Clearance to Backlight Garnish (L39)"},
};
// H41's label offers only the value because its button is sensitive only when the value is defined
// by the point.
const char* const kButtonLabel[kPoints] = {"Select a point to gain the value",
                                           "Select a point to gain direction or the value",
                                           "Select a point to gain direction or the value"};
// Label drawn beside a picked point when the dialog is redisplayed with the step's values.
const char* const kPointLabel[kPoints] = {"Clearance H41 Point", "Clearance L38 Point", "Clearance L39 Point"};
// The measured values of the head contour that replace a value defined by
// a point, and the method that makes them count.
const char* const kMeasured[kPoints] = {"Head_Vertical_Two_Point", "Head_Windshield_Point", "Head_Backlight_Point"};

// Set by "Illustration" and the point buttons: the next display shows the
// step's own values.
bool headKeepValues = false;
// Registers a reset of headKeepValues to false with tessun::LibraryStateReset.
const tessun::LibraryStateReset headReset([] { headKeepValues = false; });

// What the dialog shows.
struct HeadValues {
  // The "Display Head Contour" toggle.
  bool option = false;
  // Index of the "Standard" menu entry.
  int standard = 0;
  // Stored percentile: 0, 1, or kHeadBothPercentiles.
  int percent = 0;
  // Switch state per clearance.
  bool on[kClearances] = {};
  // Value per clearance.
  double value[kClearances] = {};
  // Method code per point: kByPointMethod[p] means defined by point, 0 means typed, and 1 on L38
  // or L39 means typed with the direction taken from the picked point.
  int method[kPoints] = {};
};

// The static_cast relies on the group's head step being at index 0.
ZR_SAEWIZ_head_step* headStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_head_step*>(group->getStepAtIndex(0));
}

// A toggle counts as on for any nonzero ivalue.
bool headIsOn(MT_dialog_p dialog, int item) { return mtAskItem(dialog, item)->ivalue != 0; }

// For example, child "occ1" with parameter "Standard" gives "root:occ1:Standard:".
std::string headChildPath(const std::string& child, const char* parameter) {
  return "root:" + child + ":" + parameter + ":";
}

// The values the head contour child holds; what it lacks stays as given.
void readChild(const std::string& child, HeadValues* v) {
  v->option = true;
  tessun::ruleParameterFound(ZR_RL_ask_integer(headChildPath(child, "Standard").c_str(), &v->standard));
  tessun::ruleParameterFound(ZR_RL_ask_integer(headChildPath(child, "Headp_Percentile").c_str(), &v->percent));
  // count is reused by every list query; each query sets it anew.
  int count = 0;
  bool* on = nullptr;
  if (tessun::ruleParameterFound(ZR_RL_ask_boolean_list(headChildPath(child, "Clearance_Onoff").c_str(), &count, &on))) {
    tessun::HostArray<bool> held(on);
    for (int i = 0; i < count && i < kClearances && on; ++i) v->on[i] = on[i];
  }
  double* values = nullptr;
  if (tessun::ruleParameterFound(
          ZR_RL_ask_number_list(headChildPath(child, "Clearance_value").c_str(), &count, &values))) {
    tessun::HostArray<double> held(values);
    for (int i = 0; i < count && i < kClearances && values; ++i) v->value[i] = values[i];
  }
  int* methods = nullptr;
  if (tessun::ruleParameterFound(
          ZR_RL_ask_integer_list(headChildPath(child, "Clearance_Position").c_str(), &count, &methods))) {
    tessun::HostArray<int> held(methods);
    for (int i = 0; i < count && i < kPoints && methods; ++i) v->method[i] = methods[i];
  }
  // A clearance defined by its point shows what the contour measured.
  for (int p = 0; p < kPoints; ++p) {
    // A measured value replaces the stored one only when the clearance is on and uses the by-point
    // method. For example, L38 on with method 2 takes the first entry of Head_Windshield_Point,
    // while L38 with method 1 keeps its typed value.
    const int index = ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + p;
    if (!v->on[index] || v->method[p] != kByPointMethod[p]) continue;
    double* measured = nullptr;
    if (!tessun::ruleParameterFound(
            ZR_RL_ask_number_list(headChildPath(child, kMeasured[p]).c_str(), &count, &measured)))
      continue;
    tessun::HostArray<double> held(measured);
    if (count > 0 && measured) v->value[index] = measured[0];
  }
}

// The field is editable only when the switch is on and "Define by point" is off, and the toggle
// follows the switch. For example, H41 on and typed has its button off, while L38 on and typed has
// its field and button both on.
void setRowSensitivity(MT_dialog_p dialog, int point) {
  const bool on = headIsOn(dialog, kSwitchItem[ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + point]);
  const bool byPoint = headIsOn(dialog, kByPointItem[point]);
  mtChangeItemSensitivity(dialog, kFieldItem[ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + point], on && !byPoint);
  // H41's button only serves a value defined by the point; the buttons of
  // L38 and L39 also give a typed value its direction.
  mtChangeItemSensitivity(dialog, kButtonItem[point], on && (point != 0 || byPoint));
  mtChangeItemSensitivity(dialog, kByPointItem[point], on);
}

// A typed clearance's field follows its switch.
void typedSwitched(MT_dialog_p dialog, int index) {
  mtChangeItemSensitivity(dialog, kFieldItem[index], headIsOn(dialog, kSwitchItem[index]));
}

// Next is recomputed because switching on a by-point clearance that has no picked point blocks it.
void pointSwitched(MT_dialog_p dialog, int point, void* client) {
  setRowSensitivity(dialog, point);
  ZR_SAEWIZ_head_step_update_next(dialog, static_cast<ZR_SAEWIZ_head_step*>(client));
}

// Does not read the switch, because the toggle is sensitive only while its switch is on. The L38
// and L39 buttons serve both modes, so only H41's button follows the toggle.
void byPointToggled(MT_dialog_p dialog, int point, void* client) {
  const bool byPoint = headIsOn(dialog, kByPointItem[point]);
  mtChangeItemSensitivity(dialog, kFieldItem[ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + point], !byPoint);
  if (point == 0) mtChangeItemSensitivity(dialog, kButtonItem[point], byPoint);
  ZR_SAEWIZ_head_step_update_next(dialog, static_cast<ZR_SAEWIZ_head_step*>(client));
}

// Display changes the sensitivity of the whole form, so every rule is re-applied.
void displayToggled(MT_dialog_p dialog, int, void*) { ZR_SAEWIZ_head_step_update_sensitivity(dialog); }

}  // namespace

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_head_group, 0x4a, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_head_step, 0x54, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_head_step::askClearOptions(int index, bool* on) {
  // An out-of-range index leaves *on as the caller set it.
  if (index >= 0 && index < kClearances) *on = OM_ask_logical_elem(this, ClearOptionsAttId, index);
}
void ZR_SAEWIZ_head_step::setClearOptions(int index, bool on) {
  if (index >= 0 && index < kClearances) OM_set_logical_elem(this, ClearOptionsAttId, index, on);
}

// text must hold ZR_SAEWIZ_TEXT_SIZE characters. A null stored string reads as empty, and the
// value is parsed from the copied text. An out-of-range index leaves both outputs untouched.
void ZR_SAEWIZ_head_step::askClearValusStr(int index, char* text, double* value) {
  if (index < 0 || index >= kClearances) return;
  const char* stored = OM_ask_string_elem(this, ClearValueAttId, index);
  std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : "");
  *value = tessun::typedValue(text);
}
void ZR_SAEWIZ_head_step::setClearValusStr(int index, const char* text) {
  if (index >= 0 && index < kClearances) OM_set_string_elem(this, ClearValueAttId, index, text);
}

// Reads and writes all three method codes with no index check.
void ZR_SAEWIZ_head_step::askSnapOptions(int methods[3]) {
  for (int p = 0; p < kPoints; ++p) methods[p] = OM_ask_int_elem(this, SnapOptionsAttId, p);
}
void ZR_SAEWIZ_head_step::setSnapOptions(const int methods[3]) {
  for (int p = 0; p < kPoints; ++p) OM_set_int_elem(this, SnapOptionsAttId, p, methods[p]);
}

// The points are stored flat, three reals each; for example, point 1's y is element 4.
void ZR_SAEWIZ_head_step::askSnapValus(int point, double xyz[3]) {
  if (point < 0 || point >= kPoints) return;
  for (int i = 0; i < 3; ++i) xyz[i] = OM_ask_real_elem(this, SnapValuesAttId, 3 * point + i);
}
void ZR_SAEWIZ_head_step::setSnapValus(int point, const double xyz[3]) {
  if (point < 0 || point >= kPoints) return;
  for (int i = 0; i < 3; ++i) OM_set_real_elem(this, SnapValuesAttId, 3 * point + i, xyz[i]);
}

// Maps a point index to its own picked flag; any other index returns false.
bool ZR_SAEWIZ_head_step::askPointPicked(int point) {
  bool picked = false;
  if (point == 0) askIsH41Point(&picked);
  else if (point == 1) askIsL38Point(&picked);
  else if (point == 2) askIsL39Point(&picked);
  return picked;
}

// Any other index is ignored.
void ZR_SAEWIZ_head_step::setPointPicked(int point, bool picked) {
  if (point == 0) setIsH41Point(picked);
  else if (point == 1) setIsL38Point(picked);
  else if (point == 2) setIsL39Point(picked);
}

// Checks the values stored in the step, not the dialog, for every clearance whether switched on or
// not. It stops at the first value that is not above zero: a W35 of "0" shows "Head Clearance
// Diagonal (W35) must be more than 0.0." and returns false.
bool ZR_SAEWIZ_head_step::CheckInput() {
  for (int i = 0; i < kClearances; ++i) {
    char text[ZR_SAEWIZ_TEXT_SIZE];
    double value = 0.0;
    askClearValusStr(i, text, &value);
    if (value > 0.0) continue;
    const std::string label = kClearance[i].checkLabel;
    tessun::showRangeError(label + ":", {label + " must be more than 0.0."});
    return false;
  }
  return true;
}

// Builds the items, runs the dialog and acts on the item that ended it. Every switch and toggle
// gets the step as valueClient, which the point callbacks use to recompute Next.
int ZR_SAEWIZ_head_step::uiMain() {
  MT_item_s items[kHeadItemCount];
  drawIntroArea(items, kHeadIntro);
  tessun::setSeparator(items[kHeadSeparator]);
  tessun::setToggle(items[kDisplay], "Display Head Contour", false);
  items[kDisplay].valueChanged = displayToggled;
  tessun::setChoice(items[kHeadStandard], MT_OPTION_MENU, "Standard", {"J1052 Aug 2002", "J1052 Apr 1997"}, 0);
  tessun::setChoice(items[kHeadPercentile], MT_OPTION_MENU, "Head Contour Percentile", {"95%", "99%", "Both"}, 0);
  tessun::setSeparator(items[kHeadSeparator2]);

  // Both tables follow kClearance's order, one callback per switch or point.
  static const MT_item_cb_f kSwitchCallbacks[kClearances] = {
      ZR_SAEWIZ_head_step_w27_cb, ZR_SAEWIZ_head_step_w35_cb, ZR_SAEWIZ_head_step_h35_cb,
      ZR_SAEWIZ_head_step_h61_cb, ZR_SAEWIZ_head_step_h41_cb, ZR_SAEWIZ_head_step_l38_cb,
      ZR_SAEWIZ_head_step_l39_cb};
  static const MT_item_cb_f kByPointCallbacks[kPoints] = {ZR_SAEWIZ_head_step_h41_by_point_cb,
                                                          ZR_SAEWIZ_head_step_l38_by_point_cb,
                                                          ZR_SAEWIZ_head_step_l39_by_point_cb};
  tessun::setBeginGroup(items[kTypedTable], 4);
  tessun::setEndGroup(items[kTypedTableEnd]);
  tessun::setBeginGroup(items[kPointTable], 4);
  tessun::setEndGroup(items[kPointTableEnd]);
  // Each field starts at "0.000000"; the construct handler overwrites it with the chosen values.
  for (int i = 0; i < kClearances; ++i) {
    MT_item_s& sw = items[kSwitchItem[i]];
    tessun::setToggle(sw, kClearance[i].switchLabel, false);
    sw.bitmap = kClearance[i].bitmap;
    sw.valueChanged = kSwitchCallbacks[i];
    sw.valueClient = this;
    tessun::setTextField(items[kFieldItem[i]], kClearance[i].field, "0.000000");
  }
  for (int p = 0; p < kPoints; ++p) {
    tessun::setButton(items[kButtonItem[p]], kButtonLabel[p]);
    items[kButtonItem[p]].bitmap = "topointdialog";
    MT_item_s& byPoint = items[kByPointItem[p]];
    tessun::setToggle(byPoint, "Define by point", false);
    byPoint.valueChanged = kByPointCallbacks[p];
    byPoint.valueClient = this;
  }
  tessun::setBeginGroup(items[kHeadButtonRow], 2);
  ZR_SAEWIZ_set_bitmap_button(items[kHeadUpdate], "Update", "update_arrow_blue");
  ZR_SAEWIZ_set_bitmap_button(items[kHeadIllustration], "Illustration", "select_resulttype");
  tessun::setEndGroup(items[kHeadButtonRowEnd]);

  const int result = tessun::runStepDialog(this, items, kHeadItemCount, ZR_SAEWIZ_head_step_construct_cb,
                                           ZR_SAEWIZ_head_step_destroy_cb, this);
  const int offset = WIZ_get_item_offset(this);
  // Update applies the group at once, writing or deleting the contour, and returns so the step is
  // shown again.
  if (result == offset + kHeadUpdate) {
    askGroup()->apply();
    return result;
  }
  // headKeepValues makes the next construct handler show the step's values, which the destroy
  // handler stored from the dialog, instead of the occupant defaults.
  for (int p = 0; p < kPoints; ++p) {
    if (result != offset + kButtonItem[p]) continue;
    headKeepValues = true;
    ZR_SAEWIZ_head_step_pick_point(this, p);
    return result;
  }
  if (result == offset + kHeadIllustration) {
    headKeepValues = true;
    // A writable char array holding the name is what gets passed.
    char bitmap[] = "vpack_head_position_illustration.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return result;
}

// Marks the step visited and records the check's outcome as its result. A failed check writes
// nothing. Otherwise the stored values are gathered and the contour is created when Display is on,
// or the contours are deleted when it is off.
void ZR_SAEWIZ_head_group::apply() {
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_head_step* step = headStepOf(this);
  step->setStatus(true);
  if (!step->CheckInput()) {
    step->setResult(false);
    return;
  }
  step->setResult(true);
  // Zero-initialised, so any field left unfilled stays zero.
  ZR_vpack_eye_head_data_s data = {};
  step->askHeadStandard(&data.standard);
  step->askHeadOption(&data.head_option);
  step->askHeadPercent(&data.head_percentile);
  for (int i = 0; i < kClearances; ++i) {
    char text[ZR_SAEWIZ_TEXT_SIZE];
    step->askClearOptions(i, &data.clearance_on[i]);
    step->askClearValusStr(i, text, &data.clearance_value[i]);
  }
  step->askSnapOptions(data.clearance_position);
  for (int p = 0; p < kPoints; ++p) step->askSnapValus(p, data.clearance_point[p]);
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  if (data.head_option) ZR_VPACK_create_head_contour(name.c_str(), &data, true);
  else ZR_VPACK_delete_head_contours(name.c_str(), true);
}

int ZR_SAEWIZ_head_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_head_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

// A driver needs a steering wheel child, and other occupants only need to exist. Each availability
// query also refreshes the icon.
bool ZR_SAEWIZ_head_group::isAvailable() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  const bool available = record.occupant.is_driver == 1
                             ? ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_STEERING_CLASS)
                             : ZR_SAEWIZ_occupant_exists(name.c_str());
  ZR_SAEWIZ_update_head_icon(this);
  return available;
}

}  // namespace Corvane

// The icon depends on whether the head contour child exists and, through the step, on whether the
// step was visited.
void ZR_SAEWIZ_update_head_icon(Corvane::ZR_SAEWIZ_head_group* group) {
  const bool exists = !ZR_SAEWIZ_ask_role_child(ZR_SAEWIZ_group_rule_name(group).c_str(), ZR_SAEWIZ_ROLE_HEAD_CONTOUR).empty();
  group->setIcon(ZR_SAEWIZ_feature_icon(headStepOf(group), exists));
}

// Picks one source for the form. The step's values are used after a visit outside a first edit, or
// after Update-free returns flagged by headKeepValues. Otherwise the occupant defaults are used,
// overlaid on a first edit by the existing contour child; without that child, the picked points
// are cleared and reset to the defaults.
void ZR_SAEWIZ_head_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_head_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(step->askGroup());
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();
  const std::string child = ZR_SAEWIZ_ask_role_child(name.c_str(), ZR_SAEWIZ_ROLE_HEAD_CONTOUR);

  HeadValues v;
  if ((status && !firstEdit) || headKeepValues) {
    step->askHeadOption(&v.option);
    step->askHeadStandard(&v.standard);
    step->askHeadPercent(&v.percent);
    for (int i = 0; i < kClearances; ++i) {
      char text[ZR_SAEWIZ_TEXT_SIZE];
      step->askClearOptions(i, &v.on[i]);
      step->askClearValusStr(i, text, &v.value[i]);
    }
    step->askSnapOptions(v.method);
    // The points picked in this run are marked where they count.
    for (int p = 0; p < kPoints; ++p) {
      // Only clearances that are on and have a point picked in this run get a label.
      if (!v.on[ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + p] || !step->askPointPicked(p)) continue;
      double point[3];
      step->askSnapValus(p, point);
      char label[ZR_SAEWIZ_TEXT_SIZE];
      // The label is copied into a writable buffer for the call.
      std::snprintf(label, sizeof label, "%s", kPointLabel[p]);
      ZR_UTIL_display_point_label(point, label);
    }
  } else {
    const ZR_vpack_eye_head_data_s& d = record.eye_head;
    v.option = d.head_option;
    v.standard = d.standard;
    v.percent = d.head_percentile;
    for (int i = 0; i < kClearances; ++i) {
      v.on[i] = d.clearance_on[i];
      v.value[i] = d.clearance_value[i];
    }
    for (int p = 0; p < kPoints; ++p) v.method[p] = d.clearance_position[p];
    if (status && firstEdit && !child.empty()) {
      // The first display of an edit shows what the head contour holds.
      readChild(child, &v);
    } else {
      // A first edit with no contour child starts with Display off.
      if (status && firstEdit) v.option = false;
      for (int p = 0; p < kPoints; ++p) {
        step->setPointPicked(p, false);
        step->setSnapValus(p, d.clearance_point[p]);
      }
    }
  }

  mtAskItem(dialog, kDisplay)->ivalue = v.option ? 1 : 0;
  tessun::selectChoice(*mtAskItem(dialog, kHeadStandard), v.standard);
  // Converts the stored percentile to its menu entry (5 becomes 2).
  tessun::selectChoice(*mtAskItem(dialog, kHeadPercentile), v.percent == kHeadBothPercentiles ? kBothEntry : v.percent);
  for (int i = 0; i < kClearances; ++i) {
    mtAskItem(dialog, kSwitchItem[i])->ivalue = v.on[i] ? 1 : 0;
    mtAskItem(dialog, kFieldItem[i])->text = tessun::formatValue(v.value[i]);
  }
  // The toggle is on only for the by-point code, so L38 with method 1 (direction only) shows it
  // off.
  for (int p = 0; p < kPoints; ++p) mtAskItem(dialog, kByPointItem[p])->ivalue = v.method[p] == kByPointMethod[p];
  WIZ_step_enable_finish_button(dialog);
  ZR_SAEWIZ_head_step_update_sensitivity(dialog);
  ZR_SAEWIZ_head_step_update_next(dialog, step);

  // The flag is used up here, and clearing firstEdit makes later displays show the step's own
  // values.
  headKeepValues = false;
  step->setFirstEdit(false);
  static_cast<ZR_SAEWIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Create head contour feature and/or head clearance demensions");
}

// Stores every control into the step, converting menu entry 2 back to 5, and then marks the group
// ready for apply.
void ZR_SAEWIZ_head_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_head_step*>(client);
  MT_dialog_p dialog = data->dialog;
  step->setHeadOption(headIsOn(dialog, kDisplay));
  step->setHeadStandard(mtAskItem(dialog, kHeadStandard)->ivalue);
  const int entry = mtAskItem(dialog, kHeadPercentile)->ivalue;
  step->setHeadPercent(entry == kBothEntry ? kHeadBothPercentiles : entry);
  for (int i = 0; i < kClearances; ++i) {
    step->setClearOptions(i, headIsOn(dialog, kSwitchItem[i]));
    step->setClearValusStr(i, mtAskItem(dialog, kFieldItem[i])->text.c_str());
  }
  // Without "Define by point" a picked L38 or L39 point gives the typed
  // value its direction.
  int methods[kPoints];
  // By-point uses its method code. Otherwise L38 or L39 with a picked point gets 1 and anything
  // else gets 0, so H41 typed is always 0. For example, L38 typed with a picked point stores 1.
  for (int p = 0; p < kPoints; ++p) {
    if (headIsOn(dialog, kByPointItem[p])) methods[p] = kByPointMethod[p];
    else methods[p] = p > 0 && step->askPointPicked(p) ? 1 : 0;
  }
  step->setSnapOptions(methods);
  DISP_refresh();
  step->askGroup()->setReadyForApply(true);
}

void ZR_SAEWIZ_head_step_update_sensitivity(MT_dialog_p dialog) {
  const bool display = headIsOn(dialog, kDisplay);
  // Display off disables everything from Standard through L39's toggle, while Update and
  // Illustration stay usable.
  for (int item = kHeadStandard; item <= kL39ByPoint; ++item) mtChangeItemSensitivity(dialog, item, display);
  if (!display) return;
  // With Display on, the per-switch rules apply again on top.
  for (int i = 0; i < ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE; ++i) typedSwitched(dialog, i);
  for (int p = 0; p < kPoints; ++p) setRowSensitivity(dialog, p);
}

void ZR_SAEWIZ_head_step_update_next(MT_dialog_p dialog, ZR_SAEWIZ_head_step* step) {
  // Next stays enabled unless a switched-on, by-point clearance has no picked point. For example,
  // L39 on, by point and not picked disables Next.
  bool ready = true;
  for (int p = 0; p < kPoints; ++p) {
    const bool on = headIsOn(dialog, kSwitchItem[ZR_SAEWIZ_HEAD_FIRST_POINT_CLEARANCE + p]);
    if (on && headIsOn(dialog, kByPointItem[p]) && !step->askPointPicked(p)) ready = false;
  }
  WIZ_change_next_sensitivity(dialog, ready);
}

// The typed-clearance callbacks ignore the client.
void ZR_SAEWIZ_head_step_w27_cb(MT_dialog_p dialog, int, void*) { typedSwitched(dialog, ZR_SAEWIZ_HEAD_W27); }
void ZR_SAEWIZ_head_step_w35_cb(MT_dialog_p dialog, int, void*) { typedSwitched(dialog, ZR_SAEWIZ_HEAD_W35); }
void ZR_SAEWIZ_head_step_h35_cb(MT_dialog_p dialog, int, void*) { typedSwitched(dialog, ZR_SAEWIZ_HEAD_H35); }
void ZR_SAEWIZ_head_step_h61_cb(MT_dialog_p dialog, int, void*) { typedSwitched(dialog, ZR_SAEWIZ_HEAD_H61); }
void ZR_SAEWIZ_head_step_h41_cb(MT_dialog_p dialog, int, void* client) { pointSwitched(dialog, 0, client); }
void ZR_SAEWIZ_head_step_l38_cb(MT_dialog_p dialog, int, void* client) { pointSwitched(dialog, 1, client); }
void ZR_SAEWIZ_head_step_l39_cb(MT_dialog_p dialog, int, void* client) { pointSwitched(dialog, 2, client); }
void ZR_SAEWIZ_head_step_h41_by_point_cb(MT_dialog_p dialog, int, void* client) {
  byPointToggled(dialog, 0, client);
}
void ZR_SAEWIZ_head_step_l38_by_point_cb(MT_dialog_p dialog, int, void* client) {
  byPointToggled(dialog, 1, client);
}
void ZR_SAEWIZ_head_step_l39_by_point_cb(MT_dialog_p dialog, int, void* client) {
  byPointToggled(dialog, 2, client);
}

// xyz is loaded with the stored point before the pick and stored after it. Cancel changes nothing.
// A typed L38 or L39 (method 0) becomes method 1, while H41 and by-point methods keep their code.
void ZR_SAEWIZ_head_step_pick_point(ZR_SAEWIZ_head_step* step, int point) {
  int methods[kPoints];
  step->askSnapOptions(methods);
  double xyz[3];
  step->askSnapValus(point, xyz);
  int response = 0;
  ZR_UTIL_pick_point_location("Snap to an actual point", xyz, &response);
  if (response == MT_CANCEL) return;
  // A point picked for a typed L38 or L39 gives it its direction.
  if (point > 0 && methods[point] == 0) methods[point] = 1;
  step->setSnapOptions(methods);
  step->setSnapValus(point, xyz);
  step->setPointPicked(point, true);
}
