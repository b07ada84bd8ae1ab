// The windshield vision zone wizard's wiper system step and its group:
// whether the wiped area is computed and, when it is, the wiper pattern, the
// analysis precision and per wiper the pivot point, the arm and blade
// lengths and the park, wipe and blade angles. The pivots are picked with
// the point dialog and the pattern's illustration shown after the step's
// dialog ends; the step shows again with what the user typed. The group
// checks the values at their bounds.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_point.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/vehicle.h"
#include "host/wizard.h"
#include "windshield/zr_wswiz_load.h"
#include "windshield/zr_wswiz_steps.h"

namespace {

using namespace Corvane;

// Item indices of the step's dialog. The order matters: uiMain fills each wiper block from its
// title index with offsets +1 to +8 (frame, arm, blade, pivot, park, wipe, blade angle, frame
// end), and the layout helpers walk ranges such as kLeftArm through kLeftBladeAngle. The left and
// right blocks must therefore keep the same nine-item shape.
enum {
  kWiperIntro = 0,
  kWiperSeparator = 1,
  kWiperToggle,
  kWiperPattern,
  kWiperPrecision,
  kWiperIllustration,
  kWiperSeparator2,
  kLeftTitle,
  kLeftFrame,
  kLeftArm,
  kLeftBlade,
  kLeftPivot,
  kLeftPark,
  kLeftWipe,
  kLeftBladeAngle,
  kLeftFrameEnd,
  kWiperSeparator3,
  kRightTitle,
  kRightFrame,
  kRightArm,
  kRightBlade,
  kRightPivot,
  kRightPark,
  kRightWipe,
  kRightBladeAngle,
  kRightFrameEnd,
  kWiperItems
};
// Choice index of "Single Arm", the third radio entry after Tandem (0) and Opposite (1). With it
// only the left block is shown and only the left pivot is needed.
constexpr int kSingleArm = 2;

// The thirteen values of the group, in its order.
struct WiperValues {
  // Index 0 of each two-element array is the left wiper and index 1 the right one. With the single
  // arm pattern only index 0 is used for the pivot.
  bool wiped = false;
  int pattern = 0;
  double precision = 0.0;
  double arm[2] = {0, 0}, blade[2] = {0, 0}, park[2] = {0, 0}, wipe[2] = {0, 0}, bladeAngle[2] = {0, 0};
};

// Reads all thirteen stored values into one struct. The pointer order must match the group's
// parameter order exactly, since nothing checks which value lands where.
WiperValues askValues(ZR_WSWIZ_option_group* g) {
  WiperValues v;
  g->askOptionParameters(&v.wiped, &v.pattern, &v.precision, &v.arm[0], &v.arm[1], &v.blade[0], &v.blade[1],
                         &v.park[0], &v.park[1], &v.wipe[0], &v.wipe[1], &v.bladeAngle[0], &v.bladeAngle[1]);
  return v;
}

// Writes the thirteen values back in the same order askValues reads them.
void setValues(ZR_WSWIZ_option_group* g, const WiperValues& v) {
  g->setOptionParameters(v.wiped, v.pattern, v.precision, v.arm[0], v.arm[1], v.blade[0], v.blade[1], v.park[0],
                         v.park[1], v.wipe[0], v.wipe[1], v.bladeAngle[0], v.bladeAngle[1]);
}

// The cast relies on the step's group being the wiper option group.
ZR_WSWIZ_option_group* wiperOf(WIZARD_step* step) { return static_cast<ZR_WSWIZ_option_group*>(step->askGroup()); }

// The default arms of a pattern for the run's driving side.
void patternArms(WIZARD_step* step, int pattern, ZR_ws_wiper_arm_s* left, ZR_ws_wiper_arm_s* right) {
  // Fills both arms from the shared defaults for the given pattern and the current run's driving
  // side.
  wswiz::defaultArms(*ZR_WSWIZ_ask_default_values(), pattern, ZR_WSWIZ_ask_driving_side(wswiz::appOf(step)), left,
                     right);
}

// Returns a reference, so assigning to the result writes straight into the dialog item's real
// value.
double& itemValue(MT_dialog_p dialog, int item) { return tessun::dialogItem(dialog, item).dvalue; }

// Replaces only the six angle fields with the pattern's defaults. Arm and blade lengths keep what
// the user typed.
void showDefaultAngles(MT_dialog_p dialog, WIZARD_step* step, int pattern) {
  ZR_ws_wiper_arm_s left{}, right{};
  patternArms(step, pattern, &left, &right);
  itemValue(dialog, kLeftPark) = left.park_angle;
  itemValue(dialog, kLeftWipe) = left.wipe_angle;
  itemValue(dialog, kLeftBladeAngle) = left.blade_angle;
  itemValue(dialog, kRightPark) = right.park_angle;
  itemValue(dialog, kRightWipe) = right.wipe_angle;
  itemValue(dialog, kRightBladeAngle) = right.blade_angle;
}

// For the single arm pattern this hides everything from the third separator through the right
// blade angle and drops "Left" from the left title and pivot button. Otherwise it shows them and
// restores the left-side wording.
void patternLayout(MT_dialog_p dialog, int pattern) {
  const bool single = pattern == kSingleArm;
  for (int item = kWiperSeparator3; item <= kRightBladeAngle; ++item) mtChangeItemVisibility(dialog, item, !single);
  tessun::dialogItem(dialog, kLeftTitle).label = single ? "Wiper Definition" : "Left Wiper Definition";
  tessun::dialogItem(dialog, kLeftPivot).label = single ? "Select Pivot Point" : "Select Left Pivot Point";
}

// Greys out or enables the pattern, precision, illustration button, both titles and each side's
// arm-to-blade-angle fields, pivot buttons included. The toggle itself always stays usable.
void switchLayout(MT_dialog_p dialog, bool on) {
  for (int item : {kWiperPattern, kWiperPrecision, kWiperIllustration, kLeftTitle, kRightTitle})
    mtChangeItemSensitivity(dialog, item, on);
  for (int item = kLeftArm; item <= kLeftBladeAngle; ++item) mtChangeItemSensitivity(dialog, item, on);
  for (int item = kRightArm; item <= kRightBladeAngle; ++item) mtChangeItemSensitivity(dialog, item, on);
}

// Next is allowed when the wiped area is off, when both pivots are picked, or when the pattern is
// single arm and the left pivot is picked. Example: Opposite pattern (1), on, only the left picked
// gives false.
void nextRule(MT_dialog_p dialog, ZR_WSWIZ_option_group* group, bool on, int pattern) {
  const bool left = group->isSelectPoint1(), right = group->isSelectPoint2();
  WIZ_change_next_sensitivity(dialog, !on || (left && right) || (pattern == kSingleArm && left));
}

// Does nothing when the pivot's position can't be read. The label goes through a std::string
// because the display call takes a non-const char pointer.
void markPivot(tag_t pivot, const char* label) {
  double point[3] = {0, 0, 0};
  if (!wswiz::pointPosition(pivot, point)) return;
  std::string text = label;
  ZR_UTIL_display_point_label(point, &text[0]);
}

// The right pivot is labelled only for two-arm patterns. Each label is drawn only when that pivot
// is flagged as picked and has a tag.
void pivotMarkers(ZR_WSWIZ_option_group* group, int pattern) {
  tag_t left = NULL_TAG, right = NULL_TAG;
  group->askOptionPoints(&left, &right);
  const bool single = pattern == kSingleArm;
  if (group->isSelectPoint1() && left != NULL_TAG) markPivot(left, single ? "Pivot Point" : "Left Pivot Point");
  if (!single && group->isSelectPoint2() && right != NULL_TAG) markPivot(right, "Right Pivot Point");
}

// A picked pivot that is gone (deleted since, say, an earlier run picked
// it) counts as not picked: the user picks it again, from the origin.
void forgetGonePivots(ZR_WSWIZ_option_group* group) {
  // The group is written back only when forgetGonePoints reports a change, so an unchanged pair
  // leaves the stored points and flags untouched.
  tag_t pivots[2] = {NULL_TAG, NULL_TAG};
  group->askOptionPoints(&pivots[0], &pivots[1]);
  bool picked[2] = {group->isSelectPoint1(), group->isSelectPoint2()};
  if (!wswiz::forgetGonePoints(pivots, picked)) return;
  group->setOptionPoints(pivots[0], pivots[1]);
  group->setSelectPoint1(picked[0]);
  group->setSelectPoint2(picked[1]);
}

// The toggle's ivalue is 1 when on. Any other value counts as off.
bool toggleOn(MT_dialog_p dialog) { return tessun::dialogItem(dialog, kWiperToggle).ivalue == 1; }
int shownPattern(MT_dialog_p dialog) { return tessun::dialogItem(dialog, kWiperPattern).ivalue; }

// Runs when the wiped area toggle changes. It re-applies sensitivity and the pattern's layout,
// re-evaluates Next, refreshes the display, and then labels the picked pivots only when the toggle
// is on.
void ZR_WSWIZ_wiped_area_toggle_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const bool on = toggleOn(dialog);
  switchLayout(dialog, on);
  patternLayout(dialog, shownPattern(dialog));
  nextRule(dialog, wiperOf(step), on, shownPattern(dialog));
  DISP_refresh();
  if (on) pivotMarkers(wiperOf(step), shownPattern(dialog));
}

// Runs when the pattern changes. The six angle fields are reset to the new pattern's defaults
// before the layout and the Next rule are updated, so typed angles for the old pattern are lost.
void ZR_WSWIZ_wiper_pattern_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  const int pattern = shownPattern(dialog);
  showDefaultAngles(dialog, step, pattern);
  patternLayout(dialog, pattern);
  nextRule(dialog, wiperOf(step), toggleOn(dialog), pattern);
  DISP_refresh();
  if (toggleOn(dialog)) pivotMarkers(wiperOf(step), pattern);
}

// Fills the dialog before it shows. Stored values are kept when the step was done before, or when
// a pivot pick or the illustration has set a flag; that is the case when the step shows again
// after one of those. Otherwise the defaults seed every field and all pivots and flags are
// cleared.
void ZR_WSWIZ_option_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_WSWIZ_option_group* group = wiperOf(step);
  WiperValues v;
  if (step->askStatus() || group->isSelectPoint1() || group->isSelectPoint2() || group->isIllustration()) {
    // Gone pivots are cleared before the values are read, so the flags tested by nextRule and
    // pivotMarkers below match what still exists.
    forgetGonePivots(group);
    v = askValues(group);
    if (!v.wiped) {
      // The angles of a switched-off wiper are the pattern's defaults.
      ZR_ws_wiper_arm_s left{}, right{};
      patternArms(step, v.pattern, &left, &right);
      v.park[0] = left.park_angle, v.wipe[0] = left.wipe_angle, v.bladeAngle[0] = left.blade_angle;
      v.park[1] = right.park_angle, v.wipe[1] = right.wipe_angle, v.bladeAngle[1] = right.blade_angle;
    }
  } else {
    // First showing: pattern, toggle, precision and both arms all come from the defaults.
    // wiped_area must be exactly 1 to start with the toggle on.
    const ZR_ws_default_value_s& d = *ZR_WSWIZ_ask_default_values();
    v.pattern = d.wiper_system_type;
    v.wiped = d.wiped_area == 1;
    v.precision = d.wiper_precision;
    ZR_ws_wiper_arm_s arms[2];
    patternArms(step, v.pattern, &arms[0], &arms[1]);
    for (int i = 0; i < 2; ++i) {
      v.arm[i] = arms[i].arm_length, v.blade[i] = arms[i].blade_length;
      v.park[i] = arms[i].park_angle, v.wipe[i] = arms[i].wipe_angle, v.bladeAngle[i] = arms[i].blade_angle;
    }
    // Next starts off because no pivot has been picked yet. The clears below make isSelectPoint1/2
    // false, so the later nextRule call agrees unless the toggle starts off.
    WIZ_change_next_sensitivity(dialog, false);
    group->setOptionPoints(NULL_TAG, NULL_TAG);
    group->setSelectPoint1(false);
    group->setSelectPoint2(false);
    group->setIllustration(false);
  }
  // Writes the chosen values into the dialog.
  tessun::dialogItem(dialog, kWiperToggle).ivalue = v.wiped ? 1 : 0;
  tessun::selectChoice(tessun::dialogItem(dialog, kWiperPattern), v.pattern);
  itemValue(dialog, kWiperPrecision) = v.precision;
  // Maps each side's five values to their items, row 0 left and row 1 right, in the same field
  // order as the values array below.
  const int fields[2][5] = {{kLeftArm, kLeftBlade, kLeftPark, kLeftWipe, kLeftBladeAngle},
                            {kRightArm, kRightBlade, kRightPark, kRightWipe, kRightBladeAngle}};
  for (int i = 0; i < 2; ++i) {
    const double values[5] = {v.arm[i], v.blade[i], v.park[i], v.wipe[i], v.bladeAngle[i]};
    for (int f = 0; f < 5; ++f) itemValue(dialog, fields[i][f]) = values[f];
  }
  // The pattern layout runs before the switch layout, and the toggle's state decides whether the
  // pivot labels are drawn.
  patternLayout(dialog, v.pattern);
  switchLayout(dialog, v.wiped);
  if (v.wiped) pivotMarkers(group, v.pattern);
  nextRule(dialog, group, v.wiped, v.pattern);
  // Records this dialog as the app's current dialog data.
  wswiz::appOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Define optional parameters for the wiper system");
}

// Runs whenever the dialog ends, including when a pivot button or the illustration button ends it.
// Every field is read back whatever the toggle's state and stored in the group, so the typed
// values survive into the step's next showing. The group is then marked ready for apply.
void ZR_WSWIZ_option_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  MT_dialog_p dialog = data->dialog;
  DISP_refresh();
  WiperValues v;
  v.wiped = toggleOn(dialog);
  v.pattern = shownPattern(dialog);
  v.precision = itemValue(dialog, kWiperPrecision);
  v.arm[0] = itemValue(dialog, kLeftArm), v.arm[1] = itemValue(dialog, kRightArm);
  v.blade[0] = itemValue(dialog, kLeftBlade), v.blade[1] = itemValue(dialog, kRightBlade);
  v.park[0] = itemValue(dialog, kLeftPark), v.park[1] = itemValue(dialog, kRightPark);
  v.wipe[0] = itemValue(dialog, kLeftWipe), v.wipe[1] = itemValue(dialog, kRightWipe);
  v.bladeAngle[0] = itemValue(dialog, kLeftBladeAngle), v.bladeAngle[1] = itemValue(dialog, kRightBladeAngle);
  setValues(wiperOf(step), v);
  step->askGroup()->setReadyForApply(true);
}

// Picks the left (0) or right (1) pivot, starting at the stored one.
void pickPivot(ZR_WSWIZ_option_group* group, int side) {
  // Only the pattern is used here, to word the prompt.
  const WiperValues v = askValues(group);
  tag_t pivots[2] = {NULL_TAG, NULL_TAG};
  group->askOptionPoints(&pivots[0], &pivots[1]);
  double point[3] = {0, 0, 0};
  // The pick starts at the stored pivot. When its position can't be read, the start stays at the
  // origin zeros.
  wswiz::pointPosition(pivots[side], point);
  // Side 1 is always the right pivot. Side 0 is called just "the pivot" under the single arm
  // pattern.
  const char* prompt = side == 1                    ? "Define the right pivot point of wiper system"
                       : v.pattern == kSingleArm ? "Define the pivot point of wiper system"
                                                 : "Define the left pivot point of wiper system";
  int response = 0;
  const tag_t picked = ZR_UTIL_pick_associative_point(prompt, point, &response);
  // Cancel or Back leaves the stored pivots and flags as they were.
  if (response == MT_CANCEL || response == MT_BACK) return;
  pivots[side] = picked;
  // Only the chosen side's tag is replaced. The other pivot stays as stored.
  group->setOptionPoints(pivots[0], pivots[1]);
  if (side == 0)
    group->setSelectPoint1(true);
  else
    group->setSelectPoint2(true);
}

// Sets the illustration flag first so that the step's next init keeps the stored values. The
// picture defaults to tandem and switches to the rhd variant for pattern 0 when the driving side
// query returns false. Patterns 1 and 2 choose their own name and picture.
void showIllustration(WIZARD_step* step) {
  ZR_WSWIZ_option_group* group = wiperOf(step);
  group->setIllustration(true);
  const int pattern = askValues(group).pattern;
  const char* name = "Tandem Pattern";
  const char* picture = "illu_wiper_system_tandem.bmp";
  if (pattern == 0 && !ZR_WSWIZ_ask_driving_side(wswiz::appOf(step))) picture = "illu_wiper_system_tandem_rhd.bmp";
  if (pattern == 1) name = "Opposite Pattern", picture = "illu_wiper_system_opposite.bmp";
  if (pattern == kSingleArm) name = "Single Pattern", picture = "illu_wiper_system_single.bmp";
  int result = 0;
  MT_item_s items[7];
  tessun::setLabel(items[0], "A -  Parking Angle. It is measured from  -Y axis in counterclockwise direction.");
  tessun::setLabel(items[1], "B - Wiped Angle. It is measured from parking position in shown direction.");
  tessun::setLabel(items[2],
                   "T - Blade Angle, the angle between arm and blade. It is positive when measured\nfrom arm to "
                   "blade in counterclockwise direction, otherwise negative.");
  tessun::setSeparator(items[3]);
  tessun::setLabel(items[4], name);
  tessun::setBitmap(items[5], picture);
  // The close item is bound to a local result that is never read.
  items[6].kind = MT_CLOSE;
  items[6].bound = &result;
  mtExtendedDialog("Display illustration for wiper pattern", "Illustration", items, 7);
}

// Tests the left and right value with the same predicate. When either fails it shows one range
// error naming the field and its rule and returns false.
bool checkAll(const double values[2], bool (*bad)(double), const char* field, const char* rule) {
  if (!bad(values[0]) && !bad(values[1])) return true;
  tessun::showRangeError(field, {rule});
  return false;
}

}  // namespace

namespace Corvane {

// Builds the dialog and runs it. A pivot button or the illustration button ends the dialog with
// its item index, and the matching action runs after the dialog is gone. The result is returned to
// the wizard, which shows the step again.
int ZR_WSWIZ_option_step::uiMain() {
  MT_item_s items[kWiperItems];
  drawIntroArea(items, kWiperIntro);
  tessun::setSeparator(items[kWiperSeparator]);
  tessun::setToggle(items[kWiperToggle], "Wiped Area", false);
  items[kWiperToggle].valueChanged = ZR_WSWIZ_wiped_area_toggle_cb;
  items[kWiperToggle].valueClient = this;
  tessun::setChoice(items[kWiperPattern], MT_RADIO_BOX, "Pattern Type", {"Tandem", "Opposite", "Single Arm"}, 0);
  items[kWiperPattern].valueChanged = ZR_WSWIZ_wiper_pattern_cb;
  items[kWiperPattern].valueClient = this;
  tessun::setRealField(items[kWiperPrecision], "Analysis Precision(in degree)", 0.0);
  tessun::setButton(items[kWiperIllustration], "Illustration >>");
  tessun::setSeparator(items[kWiperSeparator2]);
  tessun::setSeparator(items[kWiperSeparator3]);
  const int titles[2] = {kLeftTitle, kRightTitle};
  const char* titleTexts[2] = {"Left Wiper Definition", "Right Wiper Definition"};
  const char* pivotTexts[2] = {"Select Left Pivot Point", "Select Right Pivot Point"};
  // Both blocks share the same offsets from their title, which is why the enum keeps the left and
  // right items in the same order.
  for (int side = 0; side < 2; ++side) {
    const int base = titles[side];
    tessun::setLabel(items[base], titleTexts[side]);
    tessun::setBeginGroup(items[base + 1], 1);
    tessun::setRealField(items[base + 2], "Arm Length", 0.0);
    tessun::setRealField(items[base + 3], "Blade Length", 0.0);
    tessun::setButton(items[base + 4], pivotTexts[side]);
    // Shows the point dialog icon on the pivot button.
    items[base + 4].bitmap = "topointdialog";
    tessun::setRealField(items[base + 5], "Park Angle", 0.0);
    tessun::setRealField(items[base + 6], "Wipe Angle", 0.0);
    tessun::setRealField(items[base + 7], "Blade Angle", 0.0);
    tessun::setEndGroup(items[base + 8]);
  }
  WIZARD_dialog_definition_s* definition = askDialogDefinition();
  // The window is enlarged only while this step's dialog runs and is set back to 160 by 14
  // afterwards.
  WIZ_change_window_size(definition, 160, 17);
  const int result = tessun::runStepDialog(this, items, kWiperItems, ZR_WSWIZ_option_dialog_init_cb,
                                           ZR_WSWIZ_option_dialog_destroy_cb, this);
  WIZ_change_window_size(definition, 160, 14);
  if (result == kLeftPivot) pickPivot(wiperOf(this), 0);
  if (result == kRightPivot) pickPivot(wiperOf(this), 1);
  if (result == kWiperIllustration) showIllustration(this);
  return result;
}

// Checks in a fixed order. Missing pivots fail silently, then precision, then pivot order for
// two-arm patterns, then arm length, which stops early. The remaining ranges all run so that every
// failing field reports. With the wiped area off the step is marked done and no result is set.
void ZR_WSWIZ_option_group::apply() {
  ZR_WIZ_design_step* step = wswiz::currentStepOf(this);
  if (!step) return;
  wswiz::markDone(step);
  const WiperValues v = askValues(this);
  if (!v.wiped) return;
  const bool single = v.pattern == kSingleArm;
  if (!isSelectPoint1() || (!single && !isSelectPoint2())) return step->setResult(false);
  // Written as a negated comparison so that NaN also fails, like the range checks below.
  if (!(v.precision > 0.0)) {
    tessun::showRangeError("Wiper Angle Precision:", {"The Wiper Angle Precision must be greater than zero."});
    return step->setResult(false);
  }
  if (!single) {
    tag_t pivots[2] = {NULL_TAG, NULL_TAG};
    askOptionPoints(&pivots[0], &pivots[1]);
    double origin[3], matrix[9], vehicle[2][3];
    static_cast<ZR_WIZ_app*>(askApp())->askVehicleCsys(origin, matrix);
    for (int i = 0; i < 2; ++i) {
      double absolute[3] = {0, 0, 0};
      // A pivot that is gone is missing: picked again, no message.
      if (!wswiz::pointPosition(pivots[i], absolute)) return step->setResult(false);
      ZR_map_point_abs2csys(origin, matrix, absolute, vehicle[i]);
    }
    // Both pivots are compared in the vehicle coordinate system. If the left pivot's Y exceeds the
    // right one's, for example 350 against -350, the picks are reported as swapped.
    if (vehicle[0][1] > vehicle[1][1]) {
      tessun::showRangeError("Wiper Left Pivot Point, Wiper Right Pivot Point:",
                             {"The selected order of left and right pivot point must be reversed."});
      return step->setResult(false);
    }
  }
  // Every rule is negated so that NaN fails. Park may be -90 but not 270, while wipe and blade
  // angle exclude both ends. A park of 270 fails.
  if (!checkAll(v.arm, [](double x) { return !(x > 0.0); }, "Wiper Arm Length:",
                "The Wiper Arm Length must be greater than zero."))
    return step->setResult(false);
  // These three use &= instead of returning, so each failing field shows its own message before
  // the result is set.
  bool passed = checkAll(v.blade, [](double x) { return !(x > 0.0); }, "Wiper Blade Length:",
                         "The Wiper Blade Length must be greater than zero.");
  passed &= checkAll(v.park, [](double x) { return !(x >= -90.0 && x < 270.0); }, "Wiper Park Angle:",
                     "The Wiper Park Angle must be between -90 and 270.");
  passed &= checkAll(v.wipe, [](double x) { return !(x > 0.0 && x < 360.0); }, "Wiper Wipe Angle:",
                     "The Wiper Wipe Angle must be between 0 and 360.");
  passed &= checkAll(v.bladeAngle, [](double x) { return !(x > -90.0 && x < 90.0); }, "Wiper Blade Angle:",
                     "The Wiper Blade Angle must be between -90 and 90.");
  step->setResult(passed);
}

// Open once both windshield steps passed.
bool ZR_WSWIZ_option_group::isAvailable() {
  // Both steps must have a status and a passing result. The casts assume the windshield group's
  // steps are design steps.
  WIZARD_step_group* windshield = askApp()->getGroupAtIndex(ZR_WSWIZ_WINDSHIELD_GROUP);
  for (int index : {ZR_WSWIZ_WINDSHIELD_STEP, ZR_WSWIZ_DARK_BAND_STEP}) {
    auto* step = static_cast<ZR_WIZ_design_step*>(windshield->getStepAtIndex(index));
    if (!step->askStatus() || !step->askResult()) return false;
  }
  return true;
}

// Exactly one right-click action: the group's edit action with step 0.
int ZR_WSWIZ_option_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_option_group::askMb3Actions() {
  return ZR_WSWIZ_edit_action(askGroupNumber(), 0);
}

}  // namespace Corvane
