// The "Offset Values Step": the offsets that widen the theoretical tire
// motion envelope, six fixed values that make four radial sections, or
// sections of any number of values edited in the host spreadsheet. The
// sections live in the module table; the six values in the step.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

void ZR_EVTWIZ_set_default_offset_sections(double r0, double r90, double r180, double r270, double inboard,
                                           double outboard) {
  // Replaces the module table's sections with exactly four, at 0, 90, 180 and 270 degrees. Each
  // gets three values: inboard, the radial value for its angle, and outboard. For example, r90 = 6
  // makes section 1 sit at 90 degrees with values {inboard, 6, outboard}. Entries past the fourth
  // stay in the arrays but fall outside num_sections.
  ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  const double radial[4] = {r0, r90, r180, r270};
  table->num_sections = 4;
  for (int i = 0; i < 4; ++i) {
    table->section_angles[i] = 90.0 * i;
    table->num_offset_values[i] = 3;
    table->offset_values[i][0] = inboard;
    table->offset_values[i][1] = radial[i];
    table->offset_values[i][2] = outboard;
  }
}

namespace {

// The nearest section on one side of `a`: below (a - s in (0.1, 90)) or
// above (a - s < 0.1 and |a - s| < 90), the sections shifted by `shift`
// degrees. Whether there is one.
bool offsetNeighbour(const ZR_EVTWIZ_profile_table_s* t, double a, double shift, bool below) {
  // The count is clamped to ZR_EVTWIZ_MAX_SECTIONS, so a larger num_sections never indexes past
  // the section arrays.
  const int n = t->num_sections < ZR_EVTWIZ_MAX_SECTIONS ? t->num_sections : ZR_EVTWIZ_MAX_SECTIONS;
  for (int i = 0; i < n; ++i) {
    // d is how far `a` lies past the shifted section. For example, with a = 350 and section 0
    // shifted by +360, d = -10, which counts as a section above.
    const double d = a - (t->section_angles[i] + shift);
    // The "above" test uses d < 0.1, so a section within 0.1 degrees of `a` counts as above. The
    // "below" test needs a gap of more than 0.1 degrees.
    if (below ? (d > 0.1 && d < 90.0) : (d < 0.1 && std::fabs(d) < 90.0)) return true;
  }
  return false;
}

}  // namespace

// An angle is covered when a section is within 0.1 degrees of it, or when it has a section less
// than 90 degrees below and one less than 90 degrees above, wrapping through 0/360. With the
// default sections, a = 45 has 0 below (d = 45) and 90 above (d = -45), so it is covered. With
// only 0 and 180, a = 45 finds nothing above, so it is not covered.
bool ZR_EVTWIZ_is_angle_covered(const ZR_EVTWIZ_profile_table_s* t, double a) {
  const int n = t->num_sections < ZR_EVTWIZ_MAX_SECTIONS ? t->num_sections : ZR_EVTWIZ_MAX_SECTIONS;
  for (int i = 0; i < n; ++i)
    if (std::fabs(a - t->section_angles[i]) < 0.1) return true;
  // The -360 shift lets a section near 360 count as below a small angle. For example, section 300
  // is 70 degrees below a = 10.
  if (!offsetNeighbour(t, a, 0.0, true) && !offsetNeighbour(t, a, -360.0, true)) return false;
  // The +360 shift lets a section near 0 count as above an angle near 360.
  return offsetNeighbour(t, a, 0.0, false) || offsetNeighbour(t, a, 360.0, false);
}

namespace Corvane {

namespace {

// These are indexes into the item array built in uiMain, and kOffsetItemCount is that array's
// size. They must agree with the layout built there.
enum {
  kOffsetToggleItem = 1,
  kOffsetUpItem = 7,
  kOffsetForeItem = 12,
  kOffsetAftItem = 14,
  kOffsetDownItem = 16,
  kOffsetInboardItem = 22,
  kOffsetOutboardItem = 23,
  kOffsetPopulateItem = 24,
  kOffsetDeleteItem = 25,
  kOffsetEditItem = 26,
  kOffsetItemCount = 27
};

// The six value fields in the order of the step's offsets: left (Fore),
// up, right (Aft), bottom (Down), inboard, outboard.
const int kOffsetFields[6] = {kOffsetForeItem, kOffsetUpItem,      kOffsetAftItem,
                              kOffsetDownItem, kOffsetInboardItem, kOffsetOutboardItem};

// Holds the six offsets in kOffsetFields order while they move between the dialog fields, the step
// and the section table.
struct OffsetSix {
  double v[6];
};

// A field's number: the decimal number its text begins with, 0.0 for text
// that is no number (and for one that is no finite number).
double offsetFieldNumber(const std::string& text) {
  // strtod with no end pointer takes the leading number, so "12.5mm" gives 12.5 and "abc" gives
  // 0.0. isfinite maps infinities and NaN to 0.0.
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

OffsetSix offsetReadFields(MT_dialog_p dialog) {
  OffsetSix six{};
  for (int k = 0; k < 6; ++k) six.v[k] = offsetFieldNumber(mtAskItem(dialog, kOffsetFields[k])->text);
  return six;
}

void offsetShowFields(MT_dialog_p dialog, const OffsetSix& six) {
  for (int k = 0; k < 6; ++k) {
    char text[64];
    // "%f" writes six decimals, so 6 becomes "6.000000", the same form as the defaults set in
    // uiMain.
    std::snprintf(text, sizeof text, "%f", six.v[k]);
    mtAskItem(dialog, kOffsetFields[k])->text = text;
  }
}

void offsetBlankFields(MT_dialog_p dialog) {
  // Blanks every value field, shown while the spreadsheet holds the offsets.
  for (int item : kOffsetFields) mtAskItem(dialog, item)->text = " ";
}

OffsetSix offsetStored(ZR_EVTWIZ_offset_step* step) {
  OffsetSix six{};
  step->askOffset(&six.v[0], &six.v[1], &six.v[2], &six.v[3], &six.v[4], &six.v[5]);
  return six;
}

void offsetStore(ZR_EVTWIZ_offset_step* step, const OffsetSix& six) {
  step->setOffset(six.v[0], six.v[1], six.v[2], six.v[3], six.v[4], six.v[5]);
}

// Sections at 0, 90, 180 and 270 degrees from left, up, right and bottom.
void offsetDefaultSections(const OffsetSix& six) {
  // Fore maps to 0 degrees, Up to 90, Aft to 180 and Down to 270. Inboard and outboard go into
  // every section.
  ZR_EVTWIZ_set_default_offset_sections(six.v[0], six.v[1], six.v[2], six.v[3], six.v[4], six.v[5]);
}

// `populate` drives the Populate button, `sheet` drives Delete and Edit together, and `fields`
// drives the six value fields. The Apply Offsets toggle is left alone.
void offsetSensitivity(MT_dialog_p dialog, bool populate, bool sheet, bool fields) {
  mtChangeItemSensitivity(dialog, kOffsetPopulateItem, populate);
  mtChangeItemSensitivity(dialog, kOffsetDeleteItem, sheet);
  mtChangeItemSensitivity(dialog, kOffsetEditItem, sheet);
  for (int item : kOffsetFields) mtChangeItemSensitivity(dialog, item, fields);
}

// The spreadsheet's offsets: the sheet buttons available, the fields blank.
void offsetSheetMode(MT_dialog_p dialog) {
  offsetSensitivity(dialog, false, true, false);
  offsetBlankFields(dialog);
}

// Returns null when there is no app or when group 2 is not a ZR_EVTWIZ_obj_group. In that case
// offsetOpened leaves the toggle's sensitivity unchanged.
ZR_EVTWIZ_obj_group* offsetObjGroup(ZR_EVTWIZ_offset_step* step) {
  WIZARD_app* app = step->askApp();
  return app ? dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2)) : nullptr;
}

void offsetOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_offset_step*>(client);
  ZR_EVTWIZ_obj_group* objects = offsetObjGroup(step);
  if (objects && objects->askDefinition() == 0) mtChangeItemSensitivity(dialog, kOffsetToggleItem, false);
  // askStatus is set only by offsetClosed, so here it marks a step that was already visited.
  if (step->askStatus() && step->askEnvelopeOffset()) {
    mtAskItem(dialog, kOffsetToggleItem)->ivalue = 1;
    if (step->askCustomerOffset()) {
      offsetSheetMode(dialog);
    } else {
      offsetSensitivity(dialog, true, false, true);
      offsetShowFields(dialog, offsetStored(step));
    }
  } else {
    // On a revisit with offsets off, the sections are cleared. On a first visit, both flags are
    // reset instead, and the table is left untouched.
    if (step->askStatus()) {
      ZR_EVTWIZ_ask_profile_table()->num_sections = 0;
    } else {
      step->setEnvelopeOffset(false);
      step->setCustomerOffset(false);
    }
    offsetSensitivity(dialog, false, false, false);
  }
  // Registers the dialog with the app only when the app is a ZR_WIZ_app.
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Enter offsets to be applied to the theoretical tire motion envelope");
}

// Turning the toggle off clears the sections and disables every offset item. Turning it on always
// returns to six-value mode and rebuilds the four default sections.
void offsetToggled(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_offset_step*>(client);
  const bool on = mtAskItem(dialog, item)->ivalue != 0;
  step->setEnvelopeOffset(on);
  if (!on) {
    ZR_EVTWIZ_ask_profile_table()->num_sections = 0;
    offsetSensitivity(dialog, false, false, false);
    return;
  }
  OffsetSix six{};
  // If the spreadsheet was in use, its sections are replaced by the four built from the stored six
  // values, and those values are shown. Otherwise the fields as typed are used.
  if (step->askCustomerOffset()) {
    six = offsetStored(step);
    offsetShowFields(dialog, six);
    step->setCustomerOffset(false);
  } else {
    six = offsetReadFields(dialog);
  }
  offsetSensitivity(dialog, true, false, true);
  offsetDefaultSections(six);
}

// Rewrites every field in normalised form. For example, "7" becomes "7.000000" and "abc" becomes
// "0.000000".
void offsetFieldEntered(MT_dialog_p dialog, int, void*) { offsetShowFields(dialog, offsetReadFields(dialog)); }

// The six fields are stored in the step first, so Delete can later return to them. The four
// default sections seed the spreadsheet before it opens.
void offsetPopulate(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_offset_step*>(client);
  const OffsetSix six = offsetReadFields(dialog);
  offsetStore(step, six);
  offsetDefaultSections(six);
  ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_ask_profile_table());
  // The spreadsheet flag is set only after the editor call returns.
  step->setCustomerOffset(true);
  offsetSheetMode(dialog);
}

// Returns to six-value mode from the values stored at Populate or at the last close. The default
// sections it rebuilds overwrite the spreadsheet's sections.
void offsetDelete(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_offset_step*>(client);
  step->setCustomerOffset(false);
  const OffsetSix six = offsetStored(step);
  offsetShowFields(dialog, six);
  offsetDefaultSections(six);
  offsetSensitivity(dialog, true, false, true);
}

// Reopens the spreadsheet on the current table without changing any flag.
void offsetEdit(MT_dialog_p, int, void*) { ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_ask_profile_table()); }

void offsetClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_offset_step*>(client);
  const OffsetSix six = offsetReadFields(data->dialog);
  // In six-value mode, the fields become the stored values and the four sections. In spreadsheet
  // mode, the fields are blank and the table keeps the spreadsheet's sections.
  if (step->askEnvelopeOffset() && !step->askCustomerOffset()) {
    offsetDefaultSections(six);
    offsetStore(step, six);
  }
  // Status is set however the dialog closed, so the next offsetOpened treats the step as visited.
  step->setStatus(true);
}

// The first of the radial angle step's start and end angles that the
// sections do not cover; false when both are covered.
bool offsetUncoveredAngle(ZR_EVTWIZ_offset_step* step, double* angle) {
  // The radial angle step is looked up as step 1 of app group 4. Without it, no angle is reported.
  WIZARD_app* app = step->askApp();
  WIZARD_step_group* envelope = app ? app->getGroupAtIndex(4) : nullptr;
  auto* radial = envelope ? dynamic_cast<ZR_EVTWIZ_angle_step*>(envelope->getStepAtIndex(1)) : nullptr;
  if (!radial) return false;
  const ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  // The start angle is checked first, so it is the one reported when both are uncovered.
  for (double a : {radial->askStartAngle(), radial->askEndAngle()})
    if (!ZR_EVTWIZ_is_angle_covered(table, a)) {
      *angle = a;
      return true;
    }
  return false;
}

}  // namespace

int ZR_EVTWIZ_offset_step::uiMain() {
  MT_item_s items[kOffsetItemCount];
  tessun::setLabel(items[0],
                   "Variable offsets can be applied to the theoretical tire motion envelope to produce the final "
                   "motion envelope. Specify the radial offsets at the 0, 90, 180, and 270 degree positions and the "
                   "inboard and outboard offset values.");
  tessun::setToggle(items[kOffsetToggleItem], "Apply Offsets", false);
  items[kOffsetToggleItem].valueChanged = offsetToggled;
  items[kOffsetToggleItem].valueClient = this;
  tessun::setBeginGroup(items[2], 3);
  // Rows 3 to 20 are first filled with blank labels. Some get texts next, and items 7, 12, 14 and
  // 16 are then replaced by the value fields. This order lets the fields override the blanks.
  for (int i = 3; i <= 20; ++i) tessun::setLabel(items[i], "");
  tessun::setLabel(items[4], "Up");
  tessun::setLabel(items[9], "Fore(-X)");
  tessun::setLabel(items[11], "Aft(+X)");
  tessun::setBitmap(items[13], "illu_tire_offset");
  tessun::setLabel(items[19], "Down");
  tessun::setEndGroup(items[21]);
  tessun::setTextField(items[kOffsetUpItem], "", "6.000000");
  tessun::setTextField(items[kOffsetForeItem], "", "20.000000");
  tessun::setTextField(items[kOffsetAftItem], "", "15.000000");
  tessun::setTextField(items[kOffsetDownItem], "", "6.000000");
  tessun::setTextField(items[kOffsetInboardItem], "Inboard Offset:", "10.000000");
  tessun::setTextField(items[kOffsetOutboardItem], "Outboard Offset:", "10.000000");
  for (int item : kOffsetFields) {
    items[item].activate = offsetFieldEntered;
    items[item].activateClient = this;
  }
  tessun::setButton(items[kOffsetPopulateItem], "Populate Offset Data", offsetPopulate, this);
  tessun::setButton(items[kOffsetDeleteItem], "Delete Offset Data", offsetDelete, this);
  tessun::setButton(items[kOffsetEditItem], "Edit Offset Data", offsetEdit, this);
  // offsetOpened and offsetClosed run with this step as client, around the user's interaction.
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kOffsetItemCount, offsetOpened, offsetClosed, this);
  double angle = 0.0;
  // Coverage is checked only on Next with offsets applied. Returning 0 instead of MT_NEXT reports
  // the first uncovered angle, for example "section 45.00".
  if (result == MT_NEXT && askEnvelopeOffset() && offsetUncoveredAngle(this, &angle)) {
    char line[133];
    std::snprintf(line, sizeof line, "ERROR:  Offset was not specified for section %.2f", angle);
    tessun::showInputError({line, "and the nearest specified section is greater than 90 deg away."});
    return 0;
  }
  return result;
}

}  // namespace Corvane
