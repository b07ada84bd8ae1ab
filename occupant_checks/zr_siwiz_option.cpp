// The stone impingement wizard's output option steps: the minimum-length
// filter, stone paths and outer tyre curves; then the contour angles (start,
// end, increment) with a colour per contour and the colouring and
// crosshatching of the interval areas.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "occupant_checks/zr_siwiz_app.h"

namespace {

using namespace Corvane;

// The display group behind both option steps.
ZR_SIWIZ_display_group* groupOf(WIZARD_step* step) { return static_cast<ZR_SIWIZ_display_group*>(step->askGroup()); }
ZR_WIZ_app* siOptionAppOf(WIZARD_step* step) { return static_cast<ZR_WIZ_app*>(step->askApp()); }

// ---- first step -------------------------------------------------------------

enum {
  // Item indices of the first option dialog; kO1Count sizes its item array.
  kO1Intro = 0,
  kO1Separator,
  kO1Heading,
  kO1MinText,
  kO1PathText,
  kO1Separator2,
  kO1UseMin,
  kO1MinLength,
  kO1Paths,
  kO1Outer,
  kO1Count
};

void ZR_SIWIZ_update_min_length_sensitivity(MT_dialog_p dialog) {
  // The minimum length field is editable only while Use Minimum Length is on.
  mtChangeItemSensitivity(dialog, kO1MinLength, mtAskItem(dialog, kO1UseMin)->ivalue != 0);
}

// Option 1 slots are 0 use minimum length, 1 stone paths and 2 outer tyre curves. The length is
// stored even while its field is insensitive.
void ZR_SIWIZ_option1_store_values(MT_dialog_p dialog, WIZARD_step* step) {
  ZR_SIWIZ_display_group* group = groupOf(step);
  group->setOption1(0, mtAskItem(dialog, kO1UseMin)->ivalue);
  group->setOption1(1, mtAskItem(dialog, kO1Paths)->ivalue);
  group->setMinLen(mtAskItem(dialog, kO1MinLength)->dvalue);
  group->setOption1(2, mtAskItem(dialog, kO1Outer)->ivalue);
}

// Registered on the Use Minimum Length and stone path toggles only; it updates sensitivity and
// stores nothing.
void ZR_SIWIZ_option1_toggle_cb(MT_dialog_p dialog, int, void*) { ZR_SIWIZ_update_min_length_sensitivity(dialog); }

void ZR_SIWIZ_min_length_activate_cb(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_SIWIZ_option1_step*>(client);
  // The values are stored first because check_input reads the group. A failed check shows its
  // error and leaves the value stored.
  ZR_SIWIZ_option1_store_values(dialog, step);
  step->check_input();
}

void ZR_SIWIZ_option1_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SIWIZ_option1_step*>(client);
  ZR_SIWIZ_display_group* group = groupOf(step);
  const int items[3] = {kO1UseMin, kO1Paths, kO1Outer};
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    group->askOption1(i, &value);
    // Stored options show as 0 or 1, whatever nonzero value the group holds.
    mtAskItem(dialog, items[i])->ivalue = value ? 1 : 0;
  }
  double length = 0.0;
  group->askMinLen(&length);
  mtAskItem(dialog, kO1MinLength)->dvalue = length;
  ZR_SIWIZ_update_min_length_sensitivity(dialog);
  siOptionAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Define output options");
}

void ZR_SIWIZ_option1_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SIWIZ_option1_step*>(client);
  // Every closing leaves the group ready and stores the dialog's values; the check runs
  // separately.
  step->askGroup()->setReadyForApply(true);
  ZR_SIWIZ_option1_store_values(data->dialog, step);
}

// ---- second step ------------------------------------------------------------

enum { kO2Intro = 0, kO2Separator, kO2Start, kO2End, kO2Increment, kO2Separator2, kO2Apply, kO2FirstColor };

// The colour table covers the whole angles 1 to 90; index 0 is unused.
constexpr int kTableSize = 90;

// The step's process-wide values: what a create run's dialog shows, and
// what an edit run loads.
struct Option2Values {
  int angles[3];
  // The apply colours toggle; 0 is off.
  int apply;
  int crosshatch;
  int table[kTableSize + 1];  // entry k for the whole angle k, 1 to 90
  int crosshatchItem;         // the crosshatch toggle of the dialog shown
};

Option2Values initialValues() {
  static const int kColors[40] = {47,  96,  101, 100, 13,  103, 170, 211, 213, 15, 58, 101, 137, 180,
                                  75,  112, 149, 192, 204, 37,  73,  116, 188, 202, 2,  4,  6,   46,
                                  48,  1,   87,  130, 173, 216, 39,  76,  113, 150, 162, 210};
  // v{} zero-fills, so apply and crosshatch start off and table entry 0 stays 0.
  Option2Values v{};
  // The default setting is start 10, end 30 and increment 5, giving the contour angles 10, 15, 20,
  // 25 and 30.
  v.angles[0] = 10;
  v.angles[1] = 30;
  v.angles[2] = 5;
  // Entry k takes default colour (k - 1) mod 40, so the 40 defaults repeat: entries 1 and 41 share
  // one.
  for (int k = 1; k <= kTableSize; ++k) v.table[k] = kColors[(k - 1) % 40];
  return v;
}

// Initialised once at load; edits and dialogs update it, and ZR_SIWIZ_reset_option2_values
// restores it.
Option2Values option2 = initialValues();

// The contour angles of a setting: start, start + increment, ... while they
// do not pass the end; none for an increment that is not positive.
std::vector<int> contourAngles(int start, int end, int increment) {
  std::vector<int> angles;
  // A positive increment also keeps the loop finite. Example: 10, 30, 5 gives five angles from 10
  // to 30, while 10, 12, 5 gives 10 alone.
  if (increment <= 0) return angles;
  for (int angle = start; angle <= end; angle += increment) angles.push_back(angle);
  return angles;
}

// Angles outside 1 to 90 fall back to entry 1 rather than reading out of range.
int tableEntry(const int* table, int angle) { return angle >= 1 && angle <= kTableSize ? table[angle] : table[1]; }

// The dialog of one build: the table it shows and the step.
struct Option2Dialog {
  ZR_SIWIZ_option2_step* step = nullptr;
  int* table = nullptr;
  // The number of colour items the dialog was built with; store_values reads no more items than
  // this.
  int colorCount = 0;
};

void ZR_SIWIZ_option2_store_values(MT_dialog_p dialog, Option2Dialog* d) {
  ZR_SIWIZ_display_group* group = groupOf(d->step);
  MT_item_s* apply = mtAskItem(dialog, kO2Apply);
  MT_item_s* crosshatch = mtAskItem(dialog, option2.crosshatchItem);
  // Crosshatching is forced off in the dialog whenever colours are not applied.
  if (apply->ivalue == 0) crosshatch->ivalue = 0;
  option2.apply = apply->ivalue;
  option2.crosshatch = crosshatch->ivalue;
  group->setOption2(0, option2.apply);
  group->setOption2(1, option2.crosshatch);
  for (int i = 0; i < 3; ++i) {
    option2.angles[i] = mtAskItem(dialog, kO2Start + i)->ivalue;
    group->setAngle(i, option2.angles[i]);
  }
  // The colour items belong to the contour angles the dialog was built for.
  std::vector<int> colors;
  std::vector<int> angles = contourAngles(option2.angles[0], option2.angles[1], option2.angles[2]);
  // Both limits apply, because typed angles may give fewer contour angles than the built dialog
  // has items. Example: a dialog built for 10 to 30 by 5 with the end now 20 reads 3 colours, from
  // items 7, 9 and 11.
  for (int i = 0; i < d->colorCount && i < static_cast<int>(angles.size()); ++i)
    colors.push_back(mtAskItem(dialog, kO2FirstColor + 2 * i)->ivalue);
  // With no contour angles, the stored colours are left as they were.
  if (!angles.empty()) group->setColor(static_cast<int>(colors.size()), colors.data());
  // The colour fields, their angle labels and the crosshatch toggle follow the apply toggle.
  for (int item = kO2FirstColor; item <= option2.crosshatchItem; ++item)
    mtChangeItemSensitivity(dialog, item, option2.apply != 0);
}

void ZR_SIWIZ_option2_toggle_cb(MT_dialog_p dialog, int, void* client) {
  ZR_SIWIZ_option2_store_values(dialog, static_cast<Option2Dialog*>(client));
}

// An angle confirmed: a setting that fails its check takes the angles back;
// the dialog is built again for the new contour angles.
void ZR_SIWIZ_angle_activate_cb(MT_dialog_p dialog, int item, void* client) {
  auto* d = static_cast<Option2Dialog*>(client);
  ZR_SIWIZ_display_group* group = groupOf(d->step);
  int noted[3];
  // The group's angles before this edit, kept for rolling back.
  for (int i = 0; i < 3; ++i) group->askAngle(i, &noted[i]);
  ZR_SIWIZ_option2_store_values(dialog, d);
  if (!d->step->check_input()) {
    // A failing setting rolls the dialog back and is stored again, so the group and option2 keep
    // the last angles that passed.
    for (int i = 0; i < 3; ++i) mtAskItem(dialog, kO2Start + i)->ivalue = noted[i];
    ZR_SIWIZ_option2_store_values(dialog, d);
  }
  int field = kO2Start;
  // Finds which angle field fired; its index ends the event loop, and uiMain rebuilds the dialog
  // for the new angles.
  for (int i = kO2Start; i <= kO2Increment; ++i)
    if (mtAskItem(dialog, i) == &dialog->items[item]) field = i;
  mtEndEventLoop(dialog, field);
}

void ZR_SIWIZ_option2_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<Option2Dialog*>(client);
  siOptionAppOf(d->step)->setCurrentDialogData(dialog);
  mtPromptArea("Choose Finish to begin analysis");
}

void ZR_SIWIZ_option2_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<Option2Dialog*>(client);
  d->step->askGroup()->setReadyForApply(true);
  // Closing marks the step visited and stores the dialog's values.
  d->step->setStatus(true);
  ZR_SIWIZ_option2_store_values(data->dialog, d);
}

// Loads the process-wide values from the group for an edit, and a copy of
// the table with the group's colours at their contour angles.
std::vector<int> editTable(ZR_SIWIZ_display_group* group) {
  for (int i = 0; i < 3; ++i) group->askAngle(i, &option2.angles[i]);
  group->askOption2(0, &option2.apply);
  group->askOption2(1, &option2.crosshatch);
  std::vector<int> table(option2.table, option2.table + kTableSize + 1);
  int count = 0;
  int* colors = nullptr;
  group->askColor(&count, &colors);
  tessun::HostArray<int> held(colors);
  // A start below 1 is taken as 1, so the table indices stay positive.
  const int start = option2.angles[0] <= 0 ? 1 : option2.angles[0];
  for (int k = 0; k < count; ++k) {
    // long keeps k times the increment from overflowing int.
    const long angle = start + static_cast<long>(k) * option2.angles[2];
    // Example: start 10, end 30, increment 5 and 5 colours fill entries 10, 15, 20, 25 and 30; a
    // sixth colour would land on 35 and ends the loop. A non-positive increment writes the first
    // colour only.
    if (angle > option2.angles[1] || angle > kTableSize || (k > 0 && option2.angles[2] <= 0)) break;
    table[static_cast<std::size_t>(angle)] = colors[k];
  }
  return table;
}

}  // namespace

void ZR_SIWIZ_reset_option2_values() { option2 = initialValues(); }

namespace Corvane {

int ZR_SIWIZ_option1_step::uiMain() {
  MT_item_s items[kO1Count];
  drawIntroArea(items, kO1Intro);
  tessun::setSeparator(items[kO1Separator]);
  tessun::setLabel(items[kO1Heading], "Output options:");
  tessun::setLabel(items[kO1MinText], "Use Minimum Length: Only impingement with X coordinate greater than specified "
                                      "value will be shown.");
  tessun::setLabel(items[kO1PathText], "Generate Stone Paths: Paths created on body faces from the stone emanating "
                                       "from horizontal paths across the tire.");
  tessun::setSeparator(items[kO1Separator2]);
  tessun::setToggle(items[kO1UseMin], "Use Minimum Length", false);
  // The minimum length's field has no label of its own.
  tessun::setRealField(items[kO1MinLength], "", 0.0);
  items[kO1MinLength].valueChanged = ZR_SIWIZ_min_length_activate_cb;
  items[kO1MinLength].valueClient = this;
  tessun::setToggle(items[kO1Paths], "Generate Stone Paths", false);
  tessun::setToggle(items[kO1Outer], "Generate Outer Tire Curves", false);
  // The outer tyre curves toggle has no callback; its value is read on close.
  for (int item : {kO1UseMin, kO1Paths}) {
    items[item].valueChanged = ZR_SIWIZ_option1_toggle_cb;
    items[item].valueClient = this;
  }
  return tessun::runStepDialog(this, items, kO1Count, ZR_SIWIZ_option1_step_construct_cb,
                               ZR_SIWIZ_option1_step_destroy_cb, this);
}

bool ZR_SIWIZ_option1_step::check_input() {
  ZR_SIWIZ_display_group* group = groupOf(this);
  int use = 0;
  double length = 0.0;
  group->askOption1(0, &use);
  group->askMinLen(&length);
  // Example: with the option on, a length of 0 fails; with the option off, any length passes.
  const bool ok = !(use && length <= 0.0);
  if (!ok) tessun::showInputError({"Minimum Length:", "The value is outside the allowed range.", "The value must be positive."});
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

int ZR_SIWIZ_option2_step::uiMain() {
  std::vector<int> copy;
  Option2Dialog d;
  d.step = this;
  // A create run shows the shared table. An edit run loads option2 from the group and shows a copy
  // with the group's colours, leaving the shared table as it was.
  d.table = option2.table;
  if (isAppEdit()) {
    copy = editTable(groupOf(this));
    d.table = copy.data();
  }
  // Each pass builds the dialog for the current angles; confirming an angle ends the pass, and the
  // next pass rebuilds.
  for (;;) {
    std::vector<int> angles = contourAngles(option2.angles[0], option2.angles[1], option2.angles[2]);
    const int count = static_cast<int>(angles.size());
    d.colorCount = count;
    // The items are the fixed ones up to kO2FirstColor, a colour and a label per contour angle,
    // then the crosshatch toggle. Example: 5 angles put colours and labels at 7 to 16 and
    // crosshatch at 17, for 18 items.
    std::vector<MT_item_s> items(static_cast<std::size_t>(kO2FirstColor + 2 * count + 1));
    drawIntroArea(items.data(), kO2Intro);
    tessun::setSeparator(items[kO2Separator]);
    static const char* const kAngleLabels[3] = {"Start Angle", "End Angle", "Angle Increment"};
    for (int i = 0; i < 3; ++i) {
      tessun::setIntegerField(items[static_cast<std::size_t>(kO2Start + i)], kAngleLabels[i], option2.angles[i]);
      items[static_cast<std::size_t>(kO2Start + i)].valueChanged = ZR_SIWIZ_angle_activate_cb;
      items[static_cast<std::size_t>(kO2Start + i)].valueClient = &d;
    }
    tessun::setSeparator(items[kO2Separator2]);
    tessun::setToggle(items[kO2Apply], "Apply Colors for Interval Areas", option2.apply != 0);
    const bool on = option2.apply != 0;
    // A colour answers to "Color#n", the nth contour angle; its angle is
    // the label after it.
    for (int i = 0; i < count; ++i) {
      MT_item_s& color = items[static_cast<std::size_t>(kO2FirstColor + 2 * i)];
      tessun::setIntegerField(color, "Color", tableEntry(d.table, angles[static_cast<std::size_t>(i)]));
      color.sensitive = on;
      MT_item_s& label = items[static_cast<std::size_t>(kO2FirstColor + 2 * i + 1)];
      tessun::setLabel(label, std::to_string(angles[static_cast<std::size_t>(i)]).c_str());
      label.sensitive = on;
    }
    // Kept in option2 so the callbacks can find the crosshatch toggle, whose index moves with the
    // count.
    option2.crosshatchItem = kO2FirstColor + 2 * count;
    MT_item_s& crosshatch = items[static_cast<std::size_t>(option2.crosshatchItem)];
    tessun::setToggle(crosshatch, "Show Interval Areas Crosshatched", option2.crosshatch != 0);
    crosshatch.sensitive = on;
    for (int item : {static_cast<int>(kO2Apply), option2.crosshatchItem}) {
      items[static_cast<std::size_t>(item)].valueChanged = ZR_SIWIZ_option2_toggle_cb;
      items[static_cast<std::size_t>(item)].valueClient = &d;
    }
    const int result = tessun::runStepDialog(this, items.data(), static_cast<int>(items.size()),
                                             ZR_SIWIZ_option2_step_construct_cb, ZR_SIWIZ_option2_step_destroy_cb, &d);
    // An angle field's index as the result means rebuild; any other result goes back to the
    // wizard.
    if (result == kO2Start || result == kO2End || result == kO2Increment) continue;
    return result;
  }
}

bool ZR_SIWIZ_option2_step::check_input() {
  ZR_SIWIZ_display_group* group = groupOf(this);
  int start = 0, end = 0, increment = 0;
  // The angles are read from the group, so callers store the dialog's values first.
  group->askAngle(0, &start);
  group->askAngle(1, &end);
  group->askAngle(2, &increment);
  static const char* const kRange = "The value is outside the allowed range.";
  // The tests run in order and only the first failing one is shown. Example: 10, 30, 25 passes the
  // first four and fails the last, since 25 is at least 20.
  const struct {
    bool fails;
    std::vector<std::string> lines;
  } kTests[] = {
      {start < 1 || start > 89, {"Start Angle:", kRange}},
      {end < 2 || end > 89, {"End Angle:", kRange}},
      {increment <= 0, {"Angle Increment:", kRange, "The value must be positive. "}},
      {end <= start, {"End Angle", kRange, "The value must be larger than the start angle. "}},
      {increment >= end - start,
       {"Angle Increment", "The value is outside the allowed range. The angle increment\nmust be smaller than "
                           "difference in start angle and end angle."}},
  };
  bool ok = true;
  // Stops at the first failure, so each check shows at most one error message.
  for (const auto& test : kTests) {
    if (!test.fails) continue;
    tessun::showInputError(test.lines);
    ok = false;
    break;
  }
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

}  // namespace Corvane
