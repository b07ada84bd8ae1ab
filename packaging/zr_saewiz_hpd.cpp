// The occupant packaging wizard's "H-Point Design" step dialog, its check
// and the group's write of the occupant instance.
#include "packaging/zr_saewiz_hpd.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/display.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/hpd.h"
#include "host/part.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_occ.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

namespace {

// The step class is registered under the same schema as the group, passed through this constant
// rather than the macro directly.
constexpr const char* kHpdSchema = ZR_SAEWIZ_SCHEMA;

}  // namespace

// H-Point Design group and step.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_hpd_group, 0x44, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_hpd_step, 0x52, kHpdSchema)

void ZR_SAEWIZ_hpd_step::askHPDValueStr(int index, char* text, double* value) {
  // An index outside 0 to ZR_SAEWIZ_HPD_VALUE_COUNT-1 leaves both `text` and `value` untouched, so
  // the callers' own starting values stay: an empty string in valueText and 0 in value.
  if (index < 0 || index >= ZR_SAEWIZ_HPD_VALUE_COUNT) return;
  // The value is stored as text and evaluated again on every ask, so a typed expression is kept as
  // typed. `text` must hold ZR_SAEWIZ_TEXT_SIZE characters.
  ZR_SAEWIZ_copy_text(OM_ask_string_elem(this, HPDValueAttId, index), text);
  *value = tessun::textValue(text);
}
// Out-of-range indices are dropped without notice, as in the ask.
void ZR_SAEWIZ_hpd_step::setHPDValueStr(int index, const char* text) {
  if (index >= 0 && index < ZR_SAEWIZ_HPD_VALUE_COUNT) OM_set_string_elem(this, HPDValueAttId, index, text);
}
// The reference point method as an int: kByAhp (0) or kBySgrp (1), also the radio index of
// kHpdMethod.
void ZR_SAEWIZ_hpd_step::set_method_option(int method) { OM_set_int(this, method_optionAttId, method); }
void ZR_SAEWIZ_hpd_step::ask_method_option(int* method) { *method = OM_ask_int(this, method_optionAttId); }

namespace {

// Items of the H-Point Design step, from the step's first item.
enum {
  // Each result and item number below is an offset from the step's first item; WIZ_get_item_offset
  // turns it into a dialog result. The order must match the items array that uiMain fills and the
  // ranges that openHpd hides.
  kHpdIntro = 0,
  kHpdSeparator1,
  kEnterHpd,
  kEnterHpdLabel,
  kHpdSeparator2,
  kTargetGroup,
  kBackAngle,
  kLumbar,
  kCushion,
  kTargetGroupEnd,
  // openHpd hides kMethodGroup through kMethodGroupEnd for a passenger.
  kMethodGroup,  // driver only
  kHpdMethod,
  kPointLength,
  kPointWidth,
  kPointHeight,
  kSeatHeight,
  kPedalAngle,
  kAnkleAngle,
  kMethodGroupEnd,
  // openHpd hides kSgrpGroup through kFloorAngle, inclusive, for the driver; the button group
  // after it is shown to both.
  kSgrpGroup,  // passenger only, to kFloorAngle
  kSgrpLength,
  kSgrpWidth,
  kSgrpHeight,
  kSgrpPoint,
  kSgrpGroupEnd,
  kFrpGroup,
  kFrpLength,
  kFrpWidth,
  kFrpHeight,
  kFrpPoint,
  kFrpGroupEnd,
  kFloorAngle,
  kHpdButtonGroup,
  kHpdButtonRow,
  kHpdUpdate,
  kHpdInformation,
  kHpdIllustration,
  kHpdButtonRowEnd,
  kHpdButtonGroupEnd,
  // Sizes the items array in uiMain; it must stay last.
  kHpdItemCount
};

// The driver's reference point.
enum { kByAhp = 0, kBySgrp = 1 };

// The dialog result that asks for the SgRP with the point dialog when the
// dialog cannot select in the graphics window.
constexpr int kHpdPointDialogResult = 888;

// The leg lengths the posture checks assume, millimetres.
constexpr double kUpperLegMm = 456.0;
// Both lengths go through fromMillimetres before the target check, so the check gets them in the
// part's unit.
constexpr double kLowerLegMm = 459.0;
// A passenger's default floor reference point lies this far outboard of the
// SgRP, millimetres.
constexpr double kFrpOffsetMm = 148.5;

// Set by the point dialogs (and the picture buttons) before the step is
// shown again, so that the dialog takes its values from the step; cleared
// when the dialog opens.
bool hpdComeBack = false;

// What the dialog's handlers share while it is shown.
struct HpdDialog {
  // The step the dialog edits; uiMain sets it before the dialog runs.
  ZR_SAEWIZ_hpd_step* step = nullptr;
  // Set by openHpd, because the dialog does not exist before that handler runs.
  MT_dialog_p dialog = nullptr;
  // The point selection state; it is armed only for the driver, and disarmed in closeHpd.
  UI_POINT_frame_s frame;
};

// The step's app is taken to be the packaging wizard app; every helper that needs the rule name or
// the vehicle frame goes through this cast.
ZR_SAEWIZ_app* hpdAppOf(ZR_WIZ_design_step* step) { return static_cast<ZR_SAEWIZ_app*>(step->askApp()); }

// The occupant's rule name, copied out of the app's fixed buffer so that it outlives this call.
std::string hpdRuleNameOf(ZR_WIZ_design_step* step) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  hpdAppOf(step)->askRuleName(name);
  return name;
}

// The driver's seat is the first position of the first row; the dialog layout uses this, while
// CheckInput and apply use the defaults' is_driver flag.
bool driverSeat(const ZR_vpack_occupant_data_s& o) { return o.occupant_row == 0 && o.row_position == 0; }

// Reads the occupant instance, which the caller has found, into the
// record; the reader takes the driver's or the passenger's inputs by the
// seat. An instance gone by now is raised rather than read as defaults.
void readOccupant(const std::string& name, bool driver, HPD_apf_values_s* rec) {
  // A nonzero return from the reader is raised, so callers unwind instead of showing a partly
  // filled record.
  constexpr int kInstanceNotFound = 620002;
  rec->seating_position = driver ? 0 : 1;
  if (ZR_HPD_read_rule_values(true, name.c_str(), rec) != 0) ERROR_raise(kInstanceNotFound);
}

// The stored method; the kByAhp start only matters if the ask does not write.
int methodOf(ZR_SAEWIZ_hpd_step* step) {
  int method = kByAhp;
  step->ask_method_option(&method);
  return method;
}

// The evaluated number of value `index`; 0 for an index out of range.
double value(ZR_SAEWIZ_hpd_step* step, int index) {
  char text[ZR_SAEWIZ_TEXT_SIZE];
  double v = 0.0;
  step->askHPDValueStr(index, text, &v);
  return v;
}

// The stored text of value `index`, exactly as typed; empty for an index out of range.
std::string valueText(ZR_SAEWIZ_hpd_step* step, int index) {
  char text[ZR_SAEWIZ_TEXT_SIZE] = "";
  double v = 0.0;
  step->askHPDValueStr(index, text, &v);
  return text;
}

// Reads three consecutive values from `first`, so the X, Y and Z indices must stay adjacent. For
// example, first 8 reads heel point values 8, 9 and 10.
void point(ZR_SAEWIZ_hpd_step* step, int first, double p[3]) {
  for (int i = 0; i < 3; ++i) p[i] = value(step, first + i);
}

// Writes the three coordinates as text through `format`: "%f" gives 1234.500000, while "%.4f"
// gives 1234.5000.
void setPoint(ZR_SAEWIZ_hpd_step* step, int first, const double p[3], const char* format) {
  for (int i = 0; i < 3; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, format, p[i]);
    step->setHPDValueStr(first + i, text);
  }
}

// The step keeps points in vehicle coordinates; graphics and the point dialog use absolute ones,
// mapped through the app's vehicle origin and matrix.
void vehicleToAbsolute(ZR_SAEWIZ_hpd_step* step, const double vehicle[3], double absolute[3]) {
  double origin[3], matrix[9];
  hpdAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, absolute);
}

// The inverse mapping, applied to every picked point before it is stored.
void absoluteToVehicle(ZR_SAEWIZ_hpd_step* step, const double absolute[3], double vehicle[3]) {
  double origin[3], matrix[9];
  hpdAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, vehicle);
}

// A labelled marker at a point given in vehicle coordinates.
void showMarker(ZR_SAEWIZ_hpd_step* step, const double vehicle[3], const char* label) {
  double absolute[3];
  vehicleToAbsolute(step, vehicle, absolute);
  std::string text = label;
  ZR_UTIL_display_point_label(absolute, &text[0]);
}

// A labelled marker at one of the step's points.
void showValueMarker(ZR_SAEWIZ_hpd_step* step, int first, const char* label) {
  double p[3];
  point(step, first, p);
  showMarker(step, p, label);
}

// The seat height in millimetres, for the pedal plane angle formula.
double seatHeightMm(double seatHeight) {
  return tessun::isInchPart() ? zr_convert_unit(seatHeight, ZR_UNIT_INCH, ZR_UNIT_MM) : seatHeight;
}
// For example, a 250 mm seat height gives 77 − 0.08 × 250 = 57 degrees; 10 in becomes 254 mm and
// gives 56.68.
double defaultPedalAngle(double seatHeight) { return 77.0 - 0.08 * seatHeightMm(seatHeight); }

// The driver's coordinate fields show the SgRP or the accelerator heel
// point, by the reference point.
void showReferencePoint(HpdDialog* d, int method) {
  // One row per coordinate field: which value and label it takes under each method. The rows are
  // ordered length, height, width.
  struct Row {
    int item, sgrpValue, ahpValue;
    const char* sgrpLabel;
    const char* ahpLabel;
  };
  static const Row rows[3] = {
      {kPointLength, ZR_SAEWIZ_HPD_SGRP_X, ZR_SAEWIZ_HPD_AHP_X, "SgRP Length Coordinate (L31)",
       "AHP Length Coordinate (L8)"},
      {kPointHeight, ZR_SAEWIZ_HPD_SGRP_Z, ZR_SAEWIZ_HPD_AHP_Z, "SgRP Height Coordinate (H70)",
       "AHP Height Coordinate (H8)"},
      {kPointWidth, ZR_SAEWIZ_HPD_SGRP_Y, ZR_SAEWIZ_HPD_AHP_Y, "SgRP Width Coordinate (W20)",
       "AHP Width Coordinate (W8)"},
  };
  // A method switch changes both the label and the text, so the field always shows the stored
  // value of the point that the method uses.
  for (const Row& r : rows) {
    mtChangeItemLabel(d->dialog, r.item, method == kBySgrp ? r.sgrpLabel : r.ahpLabel);
    mtAskItem(d->dialog, r.item)->text = valueText(d->step, method == kBySgrp ? r.sgrpValue : r.ahpValue);
  }
}

// Applies the same sensitivity to each listed item.
void setSensitive(MT_dialog_p dialog, std::initializer_list<int> items, bool sensitive) {
  for (int item : items) mtChangeItemSensitivity(dialog, item, sensitive);
}

// Update and "Enter HPD Dialog" need input that passes the check.
void showCheck(HpdDialog* d, bool valid) {
  // Only Update and "Enter HPD Dialog" follow the check; Next stays sensitive even when the input
  // fails.
  setSensitive(d->dialog, {kEnterHpd, kHpdUpdate}, valid);
  WIZ_change_next_sensitivity(d->dialog, true);
}

// The floor is defined by geometry when a face or curve floor has at least one geometry, or when a
// point floor has a heel point object.
bool floorByGeometry(const HPD_apf_shoe_values_s& shoe) {
  return (shoe.n_floor_geometry > 0 && shoe.floor_type == HPD_FLOOR_FACE_CURVE) ||
         (shoe.heel_point_object != NULL_TAG && shoe.floor_type == HPD_FLOOR_POINT);
}

// Which coordinate fields the user may type in: those no geometry or
// posture lock defines.
void setCoordinateSensitivity(HpdDialog* d, const HPD_apf_values_s& rec, bool driver, bool exists) {
  // Runs after the values are filled in, and only makes items insensitive except in the
  // new-occupant case, where it sets them either way.
  MT_dialog_p dialog = d->dialog;
  const HPD_apf_shoe_values_s& rs = rec.right_shoe;
  const bool bof = rs.use_bof != 0 && rs.n_bof_geometry > 0;
  const bool sgrpByPoint = rec.sgrp_type == 0 && rec.sgrp_point != NULL_TAG;
  // For a new occupant the ankle angle is never typed, and a coordinate field is locked only when
  // a point object defines that point.
  if (!exists) {
    mtChangeItemSensitivity(dialog, kAnkleAngle, false);
    tag_t sae = NULL_TAG, frp = NULL_TAG;
    d->step->ask_SAE_point_tag(&sae);
    d->step->ask_FRP_point_tag(&frp);
    if (driver) {
      // The driver's three fields show one point, so the object that locks them is the SgRP's
      // under kBySgrp and the floor point's under kByAhp.
      const tag_t current = methodOf(d->step) == kBySgrp ? sae : frp;
      setSensitive(dialog, {kPointLength, kPointWidth, kPointHeight}, current == NULL_TAG);
    } else {
      setSensitive(dialog, {kSgrpLength, kSgrpWidth, kSgrpHeight}, sae == NULL_TAG);
      setSensitive(dialog, {kFrpLength, kFrpWidth, kFrpHeight}, frp == NULL_TAG);
    }
    return;
  }
  // For a passenger, a ball-of-foot floor locks the FRP length and width, and the height too when
  // the floor comes from geometry; a geometry floor alone locks all three.
  if (!driver) {
    if (bof) {
      setSensitive(dialog, {kFrpLength, kFrpWidth}, false);
      if (floorByGeometry(rs)) mtChangeItemSensitivity(dialog, kFrpHeight, false);
    } else if (floorByGeometry(rs)) {
      setSensitive(dialog, {kFrpLength, kFrpWidth, kFrpHeight}, false);
    }
    if (sgrpByPoint) setSensitive(dialog, {kSgrpLength, kSgrpWidth, kSgrpHeight}, false);
    return;
  }
  // For the driver by SgRP, the lock type names the two posture values that are kept, so the
  // remaining one is computed and cannot be typed. The H30 lock also fills in the default pedal
  // angle from the seat height.
  if (rec.occ_position_method == kBySgrp) {
    switch (rec.lock_type) {
      case HPD_LOCK_H30:
        setSensitive(dialog, {kPedalAngle, kAnkleAngle}, false);
        mtAskItem(dialog, kPedalAngle)->text = tessun::formatValue(defaultPedalAngle(rec.seat_height));
        break;
      case HPD_LOCK_A47_H30:
        mtChangeItemSensitivity(dialog, kAnkleAngle, false);
        break;
      case HPD_LOCK_A46_H30:
        mtChangeItemSensitivity(dialog, kPedalAngle, false);
        break;
      case HPD_LOCK_A46_A47:
        mtChangeItemSensitivity(dialog, kSeatHeight, false);
        break;
      default:
        break;
    }
    if (sgrpByPoint) setSensitive(dialog, {kPointLength, kPointWidth, kPointHeight}, false);
    return;
  }
  // For the driver by AHP the ankle angle is never typed. The coordinates lock as for a
  // passenger's FRP, with the same ball-of-foot and geometry rules.
  mtChangeItemSensitivity(dialog, kAnkleAngle, false);
  if (bof && !floorByGeometry(rs))
    setSensitive(dialog, {kPointLength, kPointWidth}, false);
  else if (floorByGeometry(rs))
    setSensitive(dialog, {kPointLength, kPointWidth, kPointHeight}, false);
}

// Declared ahead because hpdArmSelection registers it, and it in turn arms the selection again.
void hpdPointPicked(UI_POINT_frame_s* frame, const double picked[3], void* client);

// Point selection in the dialog; a dialog that cannot select ends so that
// the point dialog asks instead.
void hpdArmSelection(HpdDialog* d, const char* cue) {
  // A nonzero return means the dialog cannot select, so the event loop ends with
  // kHpdPointDialogResult and uiMain asks for the SgRP with the point dialog instead.
  if (UI_POINT_activate_selection(&d->frame, cue, hpdPointPicked, d) != 0)
    mtEndEventLoop(d->dialog, kHpdPointDialogResult);
}

// A point picked in the graphics window becomes the driver's reference
// point, and the point object picked (none for a position alone) the
// method's point object.
void hpdPointPicked(UI_POINT_frame_s* frame, const double picked[3], void* client) {
  auto* d = static_cast<HpdDialog*>(client);
  ZR_SAEWIZ_hpd_step* step = d->step;
  // The picked object is read before the selection is deactivated; it is NULL_TAG when only a
  // position was picked.
  const tag_t object = UI_POINT_ask_picked_point(frame);
  double vehicle[3];
  absoluteToVehicle(step, picked, vehicle);
  // Deactivating and arming again keeps the window ready for the next pick while the dialog stays
  // open.
  UI_POINT_deactivate_selection(frame);
  hpdArmSelection(d, "Define SgRP Point");
  // The temporary display is erased so that only the new marker is shown.
  DSS_TEMP_erase_temp_display();
  const int method = methodOf(step);
  // Exactly one point object is kept: picking under one method clears the other method's object.
  if (method == kBySgrp) {
    setPoint(step, ZR_SAEWIZ_HPD_SGRP_X, vehicle, "%f");
    showMarker(step, vehicle, "SgRP");
    step->set_SAE_point_tag(object);
    step->set_FRP_point_tag(NULL_TAG);
  } else {
    setPoint(step, ZR_SAEWIZ_HPD_AHP_X, vehicle, "%f");
    showMarker(step, vehicle, "AHP");
    step->set_FRP_point_tag(object);
    step->set_SAE_point_tag(NULL_TAG);
  }
  // A picked point defines the coordinates, so they can no longer be typed.
  setSensitive(d->dialog, {kPointLength, kPointWidth, kPointHeight}, false);
  showReferencePoint(d, method);
}

// Checks the step's input; the back angle field shows the standard angle
// when the user has taken it.
void checkAndShow(HpdDialog* d, bool showMessages) {
  // CheckInput may replace the back angle with the standard 22 degrees. The field is rewritten
  // only when the stored text changed, so the user's other typing stays.
  const std::string before = valueText(d->step, ZR_SAEWIZ_HPD_BACK_ANGLE);
  const bool valid = d->step->CheckInput(showMessages);
  const std::string after = valueText(d->step, ZR_SAEWIZ_HPD_BACK_ANGLE);
  if (after != before) mtAskItem(d->dialog, kBackAngle)->text = after;
  showCheck(d, valid);
}

// Shared by every text field; each change is checked with messages.
void valueChanged(MT_dialog_p, int, void* client) { checkAndShow(static_cast<HpdDialog*>(client), true); }

void hpdMethodChanged(MT_dialog_p dialog, int item, void* client) {
  auto* d = static_cast<HpdDialog*>(client);
  // The radio index is the method itself: 0 By AHP, 1 By SgRP.
  const int method = mtAskItem(dialog, item)->ivalue;
  d->step->set_method_option(method);
  DISP_refresh();
  showReferencePoint(d, method);
  if (method == kBySgrp)
    showValueMarker(d->step, ZR_SAEWIZ_HPD_SGRP_X, "SgRP Point");
  else
    showValueMarker(d->step, ZR_SAEWIZ_HPD_AHP_X, "Heel Point");
  // After a switch all three coordinate fields are editable again, whatever point object the step
  // holds.
  setSensitive(dialog, {kPointLength, kPointWidth, kPointHeight}, true);
}

// The record the dialog shows: what the step holds when the user has been
// here (or comes back from a point dialog), the occupant instance on the
// first show of an edit, else the occupant defaults.
void fillRecord(ZR_SAEWIZ_hpd_step* step, const ZR_SAEWIZ_occupant_defaults_s& defaults, bool exists,
                HPD_apf_values_s* rec) {
  // The occupant defaults supply the starting values for a new occupant.
  const ZR_vpack_occupant_data_s& o = defaults.occupant;
  HPD_apf_shoe_values_s& rs = rec->right_shoe;
  tag_t sae = NULL_TAG, frp = NULL_TAG;
  step->ask_SAE_point_tag(&sae);
  step->ask_FRP_point_tag(&frp);
  const bool status = step->askStatus();
  // On a later visit, or on a return from a point dialog or button, the values come from the step.
  // The lock is fixed to A47_H30 and the SgRP object to none.
  if ((status && !step->askFirstEdit()) || hpdComeBack) {
    point(step, ZR_SAEWIZ_HPD_SGRP_X, rec->sgrp);
    rec->seat_height = value(step, ZR_SAEWIZ_HPD_SEAT_HEIGHT);
    rec->back_angle = value(step, ZR_SAEWIZ_HPD_BACK_ANGLE);
    rec->lumbar_support = value(step, ZR_SAEWIZ_HPD_LUMBAR);
    rec->cushion_angle = value(step, ZR_SAEWIZ_HPD_CUSHION);
    point(step, ZR_SAEWIZ_HPD_AHP_X, rs.heel_point);
    rs.shoe_angle = value(step, ZR_SAEWIZ_HPD_SHOE_ANGLE);
    rs.ankle_angle = value(step, ZR_SAEWIZ_HPD_ANKLE_ANGLE);
    rec->occ_position_method = methodOf(step);
    rs.heel_point_object = frp;
    rec->lock_type = HPD_LOCK_A47_H30;
    rec->dpoint_floor_distance = o.dis_dpoint_floor;
    rec->sgrp_point = NULL_TAG;
  } else if (status && exists) {
    // The first show of an edit reads the instance and returns before the resets below, so the
    // instance's floor type, ball-of-foot use and SgRP type are kept.
    readOccupant(hpdRuleNameOf(step), o.is_driver == 1, rec);
    return;
  } else {
    rec->dpoint_floor_distance = o.dis_dpoint_floor;
    rec->cushion_angle = o.target_cushion_angle;
    rec->back_angle = o.target_back_angle;
    rec->seat_height = o.seat_height;
    for (int i = 0; i < 3; ++i) rec->sgrp[i] = o.sgrp[i];
    rec->lumbar_support = o.target_lumbar_support;
    // The defaults hold the heel point as length, height, width.
    rs.heel_point[0] = o.ahp[0];
    // The defaults hold the heel point as length, height, width, so indices 1 and 2 are swapped
    // into the record's length, width, height order.
    rs.heel_point[2] = o.ahp[1];
    // Only the first seat takes its default heel width. Any other seat goes 148.5 mm outboard of
    // its SgRP, for example SgRP width 370 mm gives 518.5 mm.
    rs.heel_point[1] =
        o.layout_row == 0 && o.layout_pos == 0 ? o.ahp[2] : o.sgrp[1] + tessun::fromMillimetres(kFrpOffsetMm);
    // A new occupant starts at a 90 degree ankle angle, by AHP, with the pedal angle from the seat
    // height formula.
    rs.ankle_angle = 90.0;
    rec->occ_position_method = kByAhp;
    rs.shoe_angle = defaultPedalAngle(rec->seat_height);
    rec->sgrp_point = sae;
    rs.heel_point_object = frp;
  }
  // Without geometry, ball-of-foot use or an SgRP given by point object, setCoordinateSensitivity
  // treats the floor and the SgRP as typed.
  rs.n_bof_geometry = 0;
  rs.floor_type = HPD_FLOOR_DIMENSIONS;
  rs.use_bof = 0;
  rec->sgrp_type = 1;
}

void openHpd(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<HpdDialog*>(client);
  // The dialog handle is known only from here on, so the helpers below use it through `d`.
  d->dialog = dialog;
  ZR_SAEWIZ_hpd_step* step = d->step;
  ZR_SAEWIZ_occupant_defaults_s defaults;
  ZR_SAEWIZ_ask_occupant_defaults(&defaults);
  const bool driver = driverSeat(defaults.occupant);
  // Everything is shown first, then each seat's half is hidden, so a step reused for another seat
  // does not keep the other half hidden.
  for (int i = kMethodGroup; i <= kFloorAngle; ++i) mtChangeItemVisibility(dialog, i, true);
  for (int i = kMethodGroup; i <= kMethodGroupEnd; ++i)
    if (!driver) mtChangeItemVisibility(dialog, i, false);
  for (int i = kSgrpGroup; i <= kFloorAngle; ++i)
    if (driver) mtChangeItemVisibility(dialog, i, false);

  const std::string name = hpdRuleNameOf(step);
  const bool exists = ZR_SAEWIZ_occupant_exists(name.c_str());
  ZR_HPD_values_ptr rec = ZR_HPD_new_values();
  // The record decides the method. The method is written back into the step so that methodOf, and
  // every helper using it, agrees with what is shown.
  fillRecord(step, defaults, exists, rec.get());
  step->set_method_option(rec->occ_position_method);
  const int method = methodOf(step);

  // Only the driver picks in the graphics window; a passenger uses the point dialog buttons.
  if (driver) {
    UI_POINT_set_reset_frame(&d->frame, false);
    UI_POINT_set_dialog_data(&d->frame, dialog);
    UI_POINT_set_method(&d->frame, 0);
    UI_POINT_set_point_type(&d->frame, 2);
    hpdArmSelection(d, method == kBySgrp ? "Select SgRP" : "Select AHP");
  }

  // For an existing occupant, the D-point to floor distance is taken from the rule parameter
  // `dis_dpoint_floor` under the occupant's name.
  if (exists) {
    const std::string path = std::string("Root:") + name + ":dis_dpoint_floor:";
    tessun::ruleParameterFound(ZR_RL_ask_number(path.c_str(), &rec->dpoint_floor_distance));
  } else {
    rec->dpoint_floor_distance = defaults.occupant.dis_dpoint_floor;
  }

  const HPD_apf_shoe_values_s& rs = rec->right_shoe;
  // The order must match the value indices 0 to 12: SgRP X, Y, Z, seat height, back angle, lumbar,
  // cushion, D-point distance, heel X, Y, Z, shoe angle and ankle angle.
  const double values[ZR_SAEWIZ_HPD_VALUE_COUNT] = {
      rec->sgrp[0],       rec->sgrp[1],         rec->sgrp[2],         rec->seat_height,   rec->back_angle,
      rec->lumbar_support, rec->cushion_angle, rec->dpoint_floor_distance, rs.heel_point[0], rs.heel_point[1],
      rs.heel_point[2],   rs.shoe_angle,        rs.ankle_angle};
  // The formatted values go into the step first, and the fields are then filled from the step, so
  // field and step hold the same text.
  for (int i = 0; i < ZR_SAEWIZ_HPD_VALUE_COUNT; ++i) step->setHPDValueStr(i, tessun::formatValue(values[i]).c_str());
  const std::pair<int, int> shown[] = {
      {kSgrpLength, ZR_SAEWIZ_HPD_SGRP_X}, {kSgrpWidth, ZR_SAEWIZ_HPD_SGRP_Y},
      {kSgrpHeight, ZR_SAEWIZ_HPD_SGRP_Z}, {kBackAngle, ZR_SAEWIZ_HPD_BACK_ANGLE},
      {kLumbar, ZR_SAEWIZ_HPD_LUMBAR},     {kCushion, ZR_SAEWIZ_HPD_CUSHION},
      {kSeatHeight, ZR_SAEWIZ_HPD_SEAT_HEIGHT}, {kPedalAngle, ZR_SAEWIZ_HPD_SHOE_ANGLE},
      {kFloorAngle, ZR_SAEWIZ_HPD_SHOE_ANGLE}, {kFrpLength, ZR_SAEWIZ_HPD_AHP_X},
      {kFrpWidth, ZR_SAEWIZ_HPD_AHP_Y},    {kFrpHeight, ZR_SAEWIZ_HPD_AHP_Z},
      {kAnkleAngle, ZR_SAEWIZ_HPD_ANKLE_ANGLE}};
  for (const auto& [item, index] : shown) mtAskItem(dialog, item)->text = valueText(step, index);
  showReferencePoint(d, method);
  mtAskItem(dialog, kHpdMethod)->ivalue = method == kBySgrp ? 1 : 0;

  // A passenger sees both points; the driver sees only the point of the current method.
  if (!driver) {
    showValueMarker(step, ZR_SAEWIZ_HPD_SGRP_X, "SgRp");
    showValueMarker(step, ZR_SAEWIZ_HPD_AHP_X, "FRP");
  } else if (method == kBySgrp) {
    showValueMarker(step, ZR_SAEWIZ_HPD_SGRP_X, "SgRp");
  } else {
    showValueMarker(step, ZR_SAEWIZ_HPD_AHP_X, "AHP");
  }

  // Information describes an existing instance, so it is insensitive for a new occupant.
  if (!exists) mtChangeItemSensitivity(dialog, kHpdInformation, false);
  hpdAppOf(step)->setCurrentDialogData(dialog);
  setCoordinateSensitivity(d, *rec, driver, exists);
  // The first check runs without messages, so opening the dialog raises no dialogs.
  checkAndShow(d, false);
  WIZ_step_enable_finish_button(dialog);

  // Both are cleared so that a later open reads the step's values, not the instance or the
  // defaults, unless a button sets hpdComeBack again.
  hpdComeBack = false;
  step->setFirstEdit(false);
  mtPromptArea(step->askStatus() ? "Modify H-POINT DESIGN by H-POINT DESIGN wizard"
                                 : "Initial SgRP location and define target values to create H-POINT DESIGN");
}

// Runs on every close, whatever the result, so the step always gets the fields' last texts.
void closeHpd(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<HpdDialog*>(client);
  ZR_SAEWIZ_hpd_step* step = d->step;
  MT_dialog_p dialog = data->dialog;
  // The graphics selection must not outlive the dialog that owns `d`.
  UI_POINT_deactivate_selection(&d->frame);
  ZR_SAEWIZ_occupant_defaults_s defaults;
  ZR_SAEWIZ_ask_occupant_defaults(&defaults);
  // Only fields visible for the seat are stored; hidden fields keep whatever text they last had.
  std::vector<std::pair<int, int>> stored = {{kBackAngle, ZR_SAEWIZ_HPD_BACK_ANGLE},
                                             {kLumbar, ZR_SAEWIZ_HPD_LUMBAR},
                                             {kCushion, ZR_SAEWIZ_HPD_CUSHION}};
  if (!driverSeat(defaults.occupant)) {
    stored.insert(stored.end(), {{kSgrpLength, ZR_SAEWIZ_HPD_SGRP_X},
                                 {kSgrpHeight, ZR_SAEWIZ_HPD_SGRP_Z},
                                 {kSgrpWidth, ZR_SAEWIZ_HPD_SGRP_Y},
                                 {kFrpLength, ZR_SAEWIZ_HPD_AHP_X},
                                 {kFrpWidth, ZR_SAEWIZ_HPD_AHP_Y},
                                 {kFrpHeight, ZR_SAEWIZ_HPD_AHP_Z},
                                 {kFloorAngle, ZR_SAEWIZ_HPD_SHOE_ANGLE}});
  } else {
    const bool bySgrp = methodOf(step) == kBySgrp;
    // The driver's shared coordinate fields go back into the SgRP or the heel point values, by the
    // method the step holds at close.
    stored.insert(stored.end(), {{kPointLength, bySgrp ? ZR_SAEWIZ_HPD_SGRP_X : ZR_SAEWIZ_HPD_AHP_X},
                                 {kPointHeight, bySgrp ? ZR_SAEWIZ_HPD_SGRP_Z : ZR_SAEWIZ_HPD_AHP_Z},
                                 {kPointWidth, bySgrp ? ZR_SAEWIZ_HPD_SGRP_Y : ZR_SAEWIZ_HPD_AHP_Y},
                                 {kSeatHeight, ZR_SAEWIZ_HPD_SEAT_HEIGHT},
                                 {kPedalAngle, ZR_SAEWIZ_HPD_SHOE_ANGLE},
                                 {kAnkleAngle, ZR_SAEWIZ_HPD_ANKLE_ANGLE}});
  }
  for (const auto& [item, index] : stored) step->setHPDValueStr(index, mtAskItem(dialog, item)->text.c_str());
  DISP_refresh();
  // The group is marked ready even when the check failed; apply checks again.
  step->askGroup()->setReadyForApply(true);
}

// The point dialog for the SgRP (first value 0) or the floor reference
// point (first value 8); a given point replaces the step's and the input
// is checked again.
void pickReferencePoint(ZR_SAEWIZ_hpd_step* step, const char* cue, int first, const char* label) {
  double vehicle[3], absolute[3];
  // The stored point seeds the point dialog, mapped into absolute coordinates.
  point(step, first, vehicle);
  vehicleToAbsolute(step, vehicle, absolute);
  int response = 0;
  const tag_t picked = ZR_UTIL_pick_associative_point(cue, absolute, &response);
  // Only OK replaces the point and its object; any other response leaves the step as it was.
  if (response == UI_POINT_OK) {
    absoluteToVehicle(step, absolute, vehicle);
    setPoint(step, first, vehicle, "%.4f");
    if (first == ZR_SAEWIZ_HPD_SGRP_X)
      step->set_SAE_point_tag(picked);
    else
      step->set_FRP_point_tag(picked);
    std::string text = label;
    ZR_UTIL_display_point_label(absolute, &text[0]);
  }
  // Set whatever the response, so the reopened dialog takes the step's values. The check with
  // messages may open the move dialog for a passenger.
  hpdComeBack = true;
  step->CheckInput(true);
}

// The SgRP from the point dialog, when the dialog could not select.
void pickSgrpInstead(ZR_SAEWIZ_hpd_step* step) {
  // Set before the response is known, so even a cancel keeps the step's values when the dialog
  // opens again.
  hpdComeBack = true;
  double vehicle[3], absolute[3];
  point(step, ZR_SAEWIZ_HPD_SGRP_X, vehicle);
  vehicleToAbsolute(step, vehicle, absolute);
  int response = 0;
  const tag_t picked = ZR_UTIL_pick_associative_point("Define SgRP point", absolute, &response);
  // Cancel and Back leave the SgRP and its object as they were.
  if (response == UI_POINT_CANCEL || response == UI_POINT_BACK) return;
  absoluteToVehicle(step, absolute, vehicle);
  setPoint(step, ZR_SAEWIZ_HPD_SGRP_X, vehicle, "%f");
  DSS_TEMP_erase_temp_display();
  char text[] = "SgRP";
  ZR_UTIL_display_point_label(absolute, text);
  step->set_SAE_point_tag(picked);
}

// A passenger's SgRP and floor reference point out of leg reach: the user
// keeps one of them and the other is computed from it, or leaves both.
void askMoveSgrpOrFoot(ZR_SAEWIZ_hpd_step* step, const ZR_SAEWIZ_occupant_defaults_s& defaults, double sgrp[3],
                       double frp[3]) {
  static const char* const buttons[] = {"Use SgRP Location", "Use Foot Location", "CANCEL"};
  const char* const lines[] = {
      "The specified SgRP and FRP locations exceed the leg lengths. You may choose to use \neither SgRP or FRP "
      "locations and let the system calculate the location\nof the other reference point. Please note that this "
      "operation will \noverwrite the location of the calculated reference point and break the\nassociation with "
      "its defining geometry or expressions."};
  // The answer is the index of the button: 0 keeps the SgRP, 1 keeps the FRP, and anything else
  // changes nothing.
  const int choice = mtMessageDialog("warning", "Move SgRP or Foot", lines, 1, buttons, 3, 2);
  const ZR_vpack_occupant_data_s& o = defaults.occupant;
  const double legs[2] = {o.upper_leg_length, o.lower_leg_length};
  const double floorAngle = value(step, ZR_SAEWIZ_HPD_SHOE_ANGLE);
  // For example, an SgRP height of 600 with an FRP height of 300 gives a rise of 300, which is
  // used as the kept seat height.
  const double rise = sgrp[2] - frp[2];
  const int vehicleClass = defaults.vehicle.vehicle_class;
  if (choice == 0) {
    // Locked by floor angle and height: the floor reference point follows.
    const double locks[2] = {floorAngle, rise};
    // The SgRP is copied so that the calculation cannot move it; only `frp` is written, and then
    // stored as the heel point values.
    double shoeAngle = floorAngle, seatHeight = rise;
    double kept[3] = {sgrp[0], sgrp[1], sgrp[2]};
    if (int rc = HK_ZR_HPD_reverse_engineering(HPD_LOCK_A47_H30, kept, 0.0, legs, locks, frp, 0, 0, 0.0,
                                               &shoeAngle, value(step, ZR_SAEWIZ_HPD_BACK_ANGLE), vehicleClass,
                                               &seatHeight, o.male_female_ratio))
      ERROR_raise(rc);
    setPoint(step, ZR_SAEWIZ_HPD_AHP_X, frp, "%.4f");
  } else if (choice == 1) {
    // A freshly initialized record supplies only the default lateral offset, and is freed at once.
    HPD_apf_values_s fresh;
    ZR_HPD_init_values(&fresh);
    const double lateralOffset = fresh.lateral_offset;
    ZR_HPD_free_values(&fresh);
    if (int rc = HK_ZR_HPD_ask_sgrp_on_curve(frp, floorAngle, rise, 0.0, sgrp, lateralOffset, vehicleClass,
                                             o.male_female_ratio))
      ERROR_raise(rc);
    // Only the step's values change here; the point objects and markers stay until the dialog
    // shows again.
    setPoint(step, ZR_SAEWIZ_HPD_SGRP_X, sgrp, "%.4f");
  }
}

}  // namespace

int ZR_SAEWIZ_hpd_step::uiMain() {
  ZR_SAEWIZ_occupant_defaults_s defaults;
  ZR_SAEWIZ_ask_occupant_defaults(&defaults);
  const bool driver = driverSeat(defaults.occupant);
  // `d` lives on this stack frame and goes to every handler as its client, so it is valid only
  // while runStepDialog runs.
  HpdDialog d;
  d.step = this;
  // The point options are set up before the toolbar is shown and before openHpd arms the
  // selection.
  ZR_UTIL_init_point_options(UI_POINT_ask_options_ptr(&d.frame));
  UI_POINT_show_toolbar(&d.frame);

  // Filled in item order; the texts set here are replaced by the step's values in openHpd.
  MT_item_s items[kHpdItemCount];
  drawIntroArea(items, kHpdIntro);
  tessun::setSeparator(items[kHpdSeparator1]);
  tessun::setButton(items[kEnterHpd], "Enter HPD Dialog");
  items[kEnterHpd].bitmap = "hpd";
  tessun::setLabel(items[kEnterHpdLabel], "Invoke H Point Design Tool Wizard");
  tessun::setSeparator(items[kHpdSeparator2]);
  tessun::setBeginGroup(items[kTargetGroup], 1);
  items[kTargetGroup].label = "Target Values";
  tessun::setTextField(items[kBackAngle], "Target Back Angle (A40)", "0.000000");
  tessun::setTextField(items[kLumbar], "Target Lumbar Support (L81)", "0.000000");
  tessun::setTextField(items[kCushion], "Target Cushion Angle (A27)", "0.000000");
  tessun::setEndGroup(items[kTargetGroupEnd]);
  tessun::setBeginGroup(items[kMethodGroup], 1);
  items[kMethodGroup].label = "Position Method";
  tessun::setChoice(items[kHpdMethod], MT_RADIO_BOX, "Reference Point", {"By AHP", "By SgRP"}, kByAhp);
  tessun::setTextField(items[kPointLength], "AHP Length Coordinate (L8)", "0.000000");
  tessun::setTextField(items[kPointWidth], "AHP Width Coordinate (W8)", "0.000000");
  tessun::setTextField(items[kPointHeight], "AHP Height Coordinate (H8)", "0.000000");
  tessun::setTextField(items[kSeatHeight], "Seat Height (H30)", "0.000000");
  tessun::setTextField(items[kPedalAngle], "Pedal Plane Angle (A47)", "0.000000");
  tessun::setTextField(items[kAnkleAngle], "Ankle Angle (A46)", "0.000000");
  tessun::setEndGroup(items[kMethodGroupEnd]);
  tessun::setBeginGroup(items[kSgrpGroup], 1);
  items[kSgrpGroup].label = "SgRP";
  tessun::setTextField(items[kSgrpLength], "L(L31)", "0.000000");
  tessun::setTextField(items[kSgrpWidth], "W(W20)", "0.000000");
  tessun::setTextField(items[kSgrpHeight], "H(H70)", "0.000000");
  tessun::setButton(items[kSgrpPoint], "");
  items[kSgrpPoint].bitmap = "topointdialog";
  tessun::setEndGroup(items[kSgrpGroupEnd]);
  tessun::setBeginGroup(items[kFrpGroup], 1);
  items[kFrpGroup].label = "Right FRP";
  tessun::setTextField(items[kFrpLength], "L(L98)", "0.000000");
  tessun::setTextField(items[kFrpWidth], "W", "0.000000");
  tessun::setTextField(items[kFrpHeight], "H(H98)", "0.000000");
  tessun::setButton(items[kFrpPoint], "");
  items[kFrpPoint].bitmap = "topointdialog";
  tessun::setEndGroup(items[kFrpGroupEnd]);
  tessun::setTextField(items[kFloorAngle], "Floor Plane Angle (A48)", "0.000000");
  tessun::setBeginGroup(items[kHpdButtonGroup], 1);
  tessun::setBeginGroup(items[kHpdButtonRow], 3);
  tessun::setButton(items[kHpdUpdate], "Update");
  items[kHpdUpdate].bitmap = "update_arrow_blue";
  tessun::setButton(items[kHpdInformation], "Information");
  items[kHpdInformation].bitmap = "information";
  tessun::setButton(items[kHpdIllustration], "Illustration");
  items[kHpdIllustration].bitmap = "select_resulttype";
  tessun::setEndGroup(items[kHpdButtonRowEnd]);
  tessun::setEndGroup(items[kHpdButtonGroupEnd]);
  // Every text field shares one handler, so each change is checked again at once.
  for (int item : {kBackAngle, kLumbar, kCushion, kPointLength, kPointWidth, kPointHeight, kSeatHeight, kPedalAngle,
                   kAnkleAngle, kSgrpLength, kSgrpWidth, kSgrpHeight, kFrpLength, kFrpWidth, kFrpHeight,
                   kFloorAngle}) {
    items[item].valueChanged = valueChanged;
    items[item].valueClient = &d;
  }
  items[kHpdMethod].valueChanged = hpdMethodChanged;
  items[kHpdMethod].valueClient = &d;

  // openHpd and closeHpd run inside this call; the result is a button's item plus the offset, or
  // kHpdPointDialogResult.
  int result = tessun::runStepDialog(this, items, kHpdItemCount, openHpd, closeHpd, &d);
  // Button results carry the step's item offset, while kHpdPointDialogResult is compared as it
  // stands.
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kHpdUpdate) {
    // Update writes the occupant at once, and then the step is shown again with the stored values.
    askGroup()->apply();
  } else if (result == kHpdPointDialogResult) {
    pickSgrpInstead(this);
  } else if (result == offset + kEnterHpd) {
    // The hand-off: the wizard's loop checks every step the user has been
    // on first, and only then writes this group, with every other change,
    // and hands the occupant over (ZR_SAEWIZ_app::doWizard).
    result = ZR_SAEWIZ_HAND_OFF;
  } else if (result == offset + kHpdInformation) {
    // Information and Illustration set hpdComeBack so that the dialog reopens with the values just
    // stored.
    hpdComeBack = true;
    if (int rc = HK_ZR_HPD_DisplayResultInWindow(hpdRuleNameOf(this).c_str())) HK_ZR_HPD_display_failmessage(rc);
  } else if (result == offset + kSgrpPoint) {
    pickReferencePoint(this, "Select SgRP", ZR_SAEWIZ_HPD_SGRP_X, "SgRP");
  } else if (result == offset + kFrpPoint) {
    pickReferencePoint(this, "Select FRP", ZR_SAEWIZ_HPD_AHP_X, "FRP");
  } else if (result == offset + kHpdIllustration) {
    hpdComeBack = true;
    char bitmap[64];
    std::snprintf(bitmap, sizeof bitmap, "%s",
                  driver ? "illu_hpd_target_driver.bmp" : "illu_hpd_target_passenger.bmp");
    ZR_UTIL_show_illustration(bitmap);
  }
  // The wizard decides from the result whether to show this step again, move on, or hand off.
  return result;
}

bool ZR_SAEWIZ_hpd_step::CheckInput(bool showMessages) {
  // A value that is no finite number is refused as the expression it is,
  // before the target checks, which would take it as 0.
  for (int i = 0; i < ZR_SAEWIZ_HPD_VALUE_COUNT; ++i) {
    const std::string text = valueText(this, i);
    // With messages the text is checked, and reported, by checkFiniteText; without them any text
    // that gives no NaN passes silently.
    if (showMessages ? tessun::checkFiniteText(text) : !std::isnan(tessun::typedValue(text))) continue;
    // A refused value fails the step before the target check, and the status area is cleared.
    mtClearStatusArea();
    setResult(false);
    return false;
  }
  ZR_SAEWIZ_occupant_defaults_s defaults;
  ZR_SAEWIZ_ask_occupant_defaults(&defaults);
  // Here the driver is taken from the is_driver flag, not from the seat.
  const bool passenger = defaults.occupant.is_driver != 1;
  bool standardBackAngle = false;
  bool valid = ZR_HPD_check_target_values(
      passenger ? 1 : 0, defaults.vehicle.vehicle_class, value(this, ZR_SAEWIZ_HPD_SEAT_HEIGHT),
      tessun::fromMillimetres(kUpperLegMm), tessun::fromMillimetres(kLowerLegMm), HPD_LEG_SGRP_STANDARD,
      value(this, ZR_SAEWIZ_HPD_BACK_ANGLE), &standardBackAngle, value(this, ZR_SAEWIZ_HPD_LUMBAR),
      value(this, ZR_SAEWIZ_HPD_CUSHION), 0.0, showMessages);
  // When the check reports that the standard back angle applies, that angle replaces the typed one
  // as text.
  if (standardBackAngle) setHPDValueStr(ZR_SAEWIZ_HPD_BACK_ANGLE, "22.000000");
  // The width and reach checks run only with messages, because the move dialog they may open needs
  // the user.
  if (passenger && valid && showMessages) {
    valid = CheckWidth(true);
    double sgrp[3], frp[3];
    point(this, ZR_SAEWIZ_HPD_SGRP_X, sgrp);
    point(this, ZR_SAEWIZ_HPD_AHP_X, frp);
    // Out of reach is an SgRP length more than twice the upper leg beyond the FRP, or ahead of it.
    // For example, with a 456 mm upper leg and lengths 1000 and 50, the 950 mm gap exceeds 912.
    if (valid && (sgrp[0] - frp[0] > 2.0 * defaults.occupant.upper_leg_length || sgrp[0] < frp[0]))
      askMoveSgrpOrFoot(this, defaults, sgrp, frp);
  }
  mtClearStatusArea();
  // The step's result follows the last check, including the width check.
  setResult(valid);
  return valid;
}

bool ZR_SAEWIZ_hpd_step::CheckWidth(bool showMessages) {
  ZR_SAEWIZ_occupant_defaults_s defaults;
  ZR_SAEWIZ_ask_occupant_defaults(&defaults);
  // The driver's width is not checked.
  if (defaults.occupant.is_driver == 1) return true;
  double sgrp[3], frp[3];
  point(this, ZR_SAEWIZ_HPD_SGRP_X, sgrp);
  point(this, ZR_SAEWIZ_HPD_AHP_X, frp);
  // 1 is the check's own answer (out of reach); any other code is a
  // failure of the call.
  const int rc = HK_ZR_HPD_check_hpd_width(frp, sgrp, 0.0, showMessages);
  // Returns true only for 0; 1 fails quietly, and any other code is raised.
  if (rc != 0 && rc != 1) ERROR_raise(rc);
  return rc == 0;
}

void ZR_SAEWIZ_hpd_group::apply() {
  // The setting group, the vehicle class and the step all come through the app.
  auto* app = static_cast<ZR_SAEWIZ_app*>(askApp());
  auto* step = static_cast<ZR_SAEWIZ_hpd_step*>(getStepAtIndex(0));
  ZR_SAEWIZ_occupant_defaults_s defaults;
  ZR_SAEWIZ_ask_occupant_defaults(&defaults);
  const ZR_vpack_occupant_data_s& o = defaults.occupant;
  const std::string name = hpdRuleNameOf(step);
  tessun::HostStringArray vehicles;
  // The list of vehicle rules decides below whether there is a layout to write into.
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEWIZ_VEHICLE_CLASS, vehicles.count(), vehicles.strings()));
  ZR_HPD_values_ptr rec = ZR_HPD_new_values();
  const bool driver = o.is_driver == 1;
  // An existing occupant is read first, so values this step does not set, such as its lock type
  // and pedal angle offset, are kept.
  if (ZR_SAEWIZ_occupant_exists(name.c_str())) readOccupant(name, driver, rec.get());
  // The occupant belongs to the vehicle packaging layout; without one there
  // is nothing to write it into.
  if (vehicles.size() == 0) return;

  // The step counts as visited before the check, so its icon and later visits read it as touched
  // even when the check fails.
  step->setStatus(true);
  if (!step->CheckInput(true)) {
    step->setResult(false);
    return;
  }
  step->setResult(true);

  auto* setting = static_cast<ZR_SAEWIZ_occ_group*>(app->getGroupAtIndex(ZR_SAEWIZ_SETTING_GROUP));
  char travel[ZR_SAEWIZ_TEXT_SIZE];
  double typed = 0.0;
  // A negative `typed` marks a travel that did not evaluate or failed the Setting step.
  setting->askTL23Str(travel, &typed);
  // A travel that fails the Setting step's check (reached here through the
  // navigator) is not written: the occupant keeps its own, a new one takes
  // the default.
  if (typed >= 0.0) rec->seat_track_travel = typed;
  else if (!ZR_SAEWIZ_occupant_exists(name.c_str()) ||
           !tessun::ruleParameterFound(ZR_RL_ask_number(("root:" + name + ":seat_track_travel:").c_str(),
                                                        &rec->seat_track_travel)))
    rec->seat_track_travel = o.seat_track_travel;
  // The restraint type and the male to female ratio always come from the Setting step.
  setting->askRestraintType(&rec->restraint_system_type);
  setting->askMFRatio(&rec->male_female_ratio);
  // The writer gets a fixed algorithm version and the step's current method.
  rec->algorithm_version = 3;
  rec->occ_position_method = methodOf(step);
  rec->layout_row = o.layout_row;
  rec->layout_pos = o.layout_pos;
  rec->seating_position = driver ? 0 : 1;
  HPD_apf_shoe_values_s& rs = rec->right_shoe;
  rec->seat_height = value(step, ZR_SAEWIZ_HPD_SEAT_HEIGHT);
  rec->back_angle = value(step, ZR_SAEWIZ_HPD_BACK_ANGLE);
  rec->lumbar_support = value(step, ZR_SAEWIZ_HPD_LUMBAR);
  rec->cushion_angle = value(step, ZR_SAEWIZ_HPD_CUSHION);
  rec->dpoint_floor_distance = value(step, ZR_SAEWIZ_HPD_DPOINT_FLOOR);
  rs.shoe_angle = value(step, ZR_SAEWIZ_HPD_SHOE_ANGLE);
  rs.ankle_angle = value(step, ZR_SAEWIZ_HPD_ANKLE_ANGLE);
  // NULL_TAG tags leave the points as typed.
  step->ask_SAE_point_tag(&rec->sgrp_point);
  step->ask_FRP_point_tag(&rs.heel_point_object);
  rec->upper_leg_length = o.upper_leg_length;
  rec->lower_leg_length = o.lower_leg_length;

  point(step, ZR_SAEWIZ_HPD_SGRP_X, rec->sgrp);
  point(step, ZR_SAEWIZ_HPD_AHP_X, rs.heel_point);
  const double legs[2] = {rec->upper_leg_length, rec->lower_leg_length};
  const int vehicleClass = defaults.vehicle.vehicle_class;
  // For the driver, the point that the method does not keep is computed: by SgRP the heel point
  // follows, by AHP the SgRP follows. A passenger keeps both points as typed.
  if (driver && rec->occ_position_method == kBySgrp) {
    // The heel point follows from the SgRP and the two values the lock
    // keeps.
    double locks[2] = {rs.shoe_angle, rec->seat_height};
    // A46_A47 keeps the ankle angle and the left shoe's angle, A46_H30 the ankle angle and the
    // seat height; other locks keep the shoe angle and the seat height.
    if (rec->lock_type == HPD_LOCK_A46_A47) {
      locks[0] = rs.ankle_angle;
      locks[1] = rec->left_shoe.shoe_angle;
    } else if (rec->lock_type == HPD_LOCK_A46_H30) {
      locks[0] = rs.ankle_angle;
    }
    double heel[3] = {rs.heel_point[0], rs.heel_point[1], rs.heel_point[2]};
    double shoeAngle = rs.shoe_angle, seatHeight = rec->seat_height;
    if (int rc = HK_ZR_HPD_reverse_engineering(rec->lock_type, rec->sgrp, rec->pv_angle, legs, locks, heel,
                                               rec->use_adjust_variable, rec->variable_type, rec->adjust_variable,
                                               &shoeAngle, rec->back_angle, vehicleClass, &seatHeight,
                                               rec->male_female_ratio))
      ERROR_raise(rc);
    // The computed heel point is mapped from absolute into vehicle coordinates before it is
    // written.
    absoluteToVehicle(step, heel, rs.heel_point);
  } else if (driver) {
    // For the driver by AHP, the SgRP is placed from the heel point, the shoe angle and the seat
    // height.
    if (int rc = HK_ZR_HPD_ask_sgrp_on_curve(rs.heel_point, rs.shoe_angle, rec->seat_height, rec->pv_angle,
                                             rec->sgrp, rec->lateral_offset, vehicleClass, rec->male_female_ratio))
      ERROR_raise(rc);
  }
  // Writes the whole record, new or existing, under the occupant's rule name.
  const int rc = ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_OCCUPANT_SHEET, rec.get(), name.c_str());
  // The writer has shown why an input was left out; the step stays.
  if (rc != 0) step->setResult(false);
}

// Besides answering, this updates the group's icon from the occupant's state.
bool ZR_SAEWIZ_hpd_group::isAvailable() {
  auto* app = static_cast<ZR_SAEWIZ_app*>(askApp());
  const std::string name = hpdRuleNameOf(app->askStepOfGroup(ZR_SAEWIZ_HPD_GROUP));
  ZR_SAEWIZ_update_occupant_icon(this, static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0)), name.c_str());
  // Available once the Setting step has been visited.
  return app->askStepOfGroup(ZR_SAEWIZ_SETTING_GROUP)->askStatus();
}

int ZR_SAEWIZ_hpd_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
// The actions shared by every wizard group, chosen by this group's number.
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_hpd_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

}  // namespace Corvane
