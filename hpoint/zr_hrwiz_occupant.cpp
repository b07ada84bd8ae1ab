// The occupant position step of the hand reach wizard: the seven seating
// values (typed, derived from a picked SgRP and AHP, or taken from an
// H-point design instance the step then refers to), their checks, the
// question of the driver's side, and the dialog that picks the instance.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hrwiz_app.h"
#include "hpoint/zr_hrwiz_defaults.h"

namespace {

using Corvane::ZR_HRWIZ_occupant_step;

// The rule class whose instances are listed and looked up by name in the instance dialog.
constexpr const char* kHpdClass = "%kz_zr_H_point_design_tool";
// The module type the host's satisfied-instance queries take for H-point
// designs.
constexpr int kHpdModule = 7;
// The seven seating values: A40, A42, H30, L53, L8, W20 and H70, in the order of the value indices
// below.
constexpr int kParaCount = ZR_HRWIZ_occupant_step::kParaCount;

// Value indices.
enum { kA40 = 0, kA42, kHrOccupantH30, kL53, kL8, kHrOccupantW20, kHrOccupantH70 };

// Items of the step's dialog.
enum {
  kHrOccupantIntro = 0,
  kHrOccupantSeparator,
  kHeading,
  kSelectHpd,
  kSelectPoints,
  kHrOccupantIllustration,
  kFirstField,
  // The seven text fields follow the fixed items, so value i sits at dialog item kFirstField + i;
  // the count covers both.
  kHrOccupantItemCount = kFirstField + kParaCount
};

// Base labels by value index; openOccupant adds the range and unit to the labelled ones.
const char* const kFieldLabels[kParaCount] = {"Back Angle (A40)",
                                              "Hip Angle (A42)",
                                              "Seat Height (H30)",
                                              "SgRP to AHP (L53)",
                                              "AHP Length Coordinate (L8)",
                                              "SgRP Width Coordinate (W20)",
                                              "SgRP Height Coordinate (H70)"};

// The ranges of the checked values, in checking order; index 0 of each pair
// for millimetre parts, 1 for inch parts. Labelled ranges are also shown in
// their field's label.
struct Range {
  // Index of the value in the seven-value array that the range applies to.
  int index;
  double low[2];
  double high[2];
  const char* unit[2];
  int code;
  bool labelled;
};
// L53 has only a lower bound of zero; an infinite upper bound lets any non-negative length pass.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
const Range kRanges[] = {
    {kA40, {9.0, 9.0}, {33.0, 33.0}, {"deg", "deg"}, ZR_HRWIZ_MSG_A40, true},
    {kA42, {0.0, 0.0}, {180.0, 180.0}, {"deg", "deg"}, ZR_HRWIZ_MSG_A42, true},
    {kHrOccupantH30, {130.0, 5.12}, {520.0, 20.5}, {"mm", "in"}, ZR_HRWIZ_MSG_H30, true},
    {kL53, {0.0, 0.0}, {kNoLimit, kNoLimit}, {"", ""}, ZR_HRWIZ_MSG_L53, false},
};

// Shown when W20 lies within the range tolerance of zero, where the answer sets the driver side.
const char* const kDriverSideText =
    "It's not possible to determine which side of the vehicle the\ndriver is on when \"W20-1 - SgRP Y Coordinate - "
    "Front\"\nis set to zero. Please choose which side the driver is on or\nchoose Cancel to return to this step and "
    "redefine the input.";

// Whether a zero W20 still asks for the driver's side. Every launch sets it
// again, so one run's answer does not decide the next run's driver side.
bool askDriverSide = true;

// The step's app gives the vehicle coordinate system that every mapping between vehicle and
// absolute coordinates here uses.
Corvane::ZR_WIZ_app* hrOccupantAppOf(ZR_HRWIZ_occupant_step* step) { return static_cast<Corvane::ZR_WIZ_app*>(step->askApp()); }

void vehicleFrame(ZR_HRWIZ_occupant_step* step, double origin[3], double matrix[9]) {
  hrOccupantAppOf(step)->askVehicleCsys(origin, matrix);
}

// Reads the step's text for one value into a fixed buffer of ZR_HRWIZ_TEXT_SIZE and returns it as
// a string.
std::string paraText(ZR_HRWIZ_occupant_step* step, int index) {
  char text[Corvane::ZR_HRWIZ_TEXT_SIZE] = "";
  step->askParaArray(index, text);
  return text;
}

MT_item_s* field(MT_dialog_p dialog, int index) { return mtAskItem(dialog, kFirstField + index); }

// Copies every field's text into the step, so the step and the dialog agree before a check or when
// the dialog closes.
void storeFields(MT_dialog_p dialog, ZR_HRWIZ_occupant_step* step) {
  for (int i = 0; i < kParaCount; ++i) step->setParaArray(i, field(dialog, i)->text.c_str());
}

// The list of objects currently selected by the shared hand reach selection; freeing it clears the
// highlight.
SEL_list_p sharedSelected() { return SEL_ask_selected_objects(ZR_HRWIZ_ask_selection()); }

// Gives an empty string when the feature is NULL_TAG or the name lookup fails or returns no name.
std::string instanceOfFeature(tag_t feature) {
  char* name = nullptr;
  std::string out;
  if (feature != NULL_TAG && ZR_ask_instance_name_by_feature_tag(feature, &name) == 0 && name) out = name;
  SM_free(name);
  return out;
}

// Values, tests and question of the check, without its closing steps.
bool checkValues(ZR_HRWIZ_occupant_step* step) {
  // Each text is evaluated on its own; the first one that fails ends the check with false before
  // any range is tested.
  double values[kParaCount];
  for (int i = 0; i < kParaCount; ++i) {
    std::string text = paraText(step, i);
    // The expression check takes non-const char*, so the text is copied into a writable buffer
    // with a terminating null.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    char* texts[] = {buffer.data()};
    int failing = -1;
    if (ZR_UTIL_check_expression_strings(1, &values[i], texts, &failing, true) != 0) return false;
  }
  // Index 0 selects the millimetre bounds and 1 the inch bounds, e.g. H30 must lie in 5.12–20.5 in
  // an inch part and 130–520 in a millimetre part.
  const int unit = tessun::isInchPart() ? 1 : 0;
  // Ranges are tried in table order and only the first value out of range shows its message.
  for (const Range& r : kRanges) {
    const double v = values[r.index];
    if (v < r.low[unit] || v > r.high[unit]) {
      ZR_HRWIZ_show_input_message(r.code);
      return false;
    }
  }
  // Asked only once per launch: after an answer askDriverSide is false until
  // ZR_HRWIZ_reset_driver_side_question sets it again.
  if (std::fabs(values[kHrOccupantW20]) <= tessun::kRangeTolerance && askDriverSide) {
    const char* lines[] = {kDriverSideText};
    const char* buttons[] = {"Left", "Right", "Cancel"};
    const int answer = mtMessageDialog("warning", "Driver on Which Side?", lines, 1, buttons, 3, 0);
    // Cancel, or any answer other than Left or Right, fails the check without recording a side.
    if (answer != 0 && answer != 1) return false;
    // Left, answer 0, passes true; Right, answer 1, passes false.
    step->setDriverSide(answer == 0);
    askDriverSide = false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The step's dialog.

void showMarkers(ZR_HRWIZ_occupant_step* step) {
  // Uses the step's current numeric values, so the markers follow the last stored texts, not
  // unconfirmed field edits.
  double values[kParaCount], vehicle[2][3], origin[3], matrix[9];
  step->askAllParaValue(values);
  ZR_HRWIZ_ask_occupant_points(values, vehicle[0], vehicle[1]);
  vehicleFrame(step, origin, matrix);
  char sgrpText[] = "SgRP";
  char ahpText[] = "AHP";
  char* texts[2] = {sgrpText, ahpText};
  for (int i = 0; i < 2; ++i) {
    double absolute[3];
    // The points come out of ZR_HRWIZ_ask_occupant_points in vehicle coordinates and are mapped to
    // absolute coordinates before being labelled.
    ZR_map_point_csys2abs(origin, matrix, vehicle[i], absolute);
    ZR_UTIL_display_point_label(absolute, texts[i]);
  }
}

// With an H-point design referred to, its values replace the typed ones
// and the fields stay locked; values that cannot be read leave the texts.
void lockToDesign(MT_dialog_p dialog, ZR_HRWIZ_occupant_step* step, tag_t feature) {
  // The design's instance is highlighted and the point picking and all seven fields are made
  // insensitive before its data is read, so the fields stay locked even when the read fails.
  const std::string instance = instanceOfFeature(feature);
  ZR_UTIL_select_rule_instance(instance.c_str(), ZR_HRWIZ_ask_selection());
  mtChangeItemSensitivity(dialog, kSelectPoints, false);
  for (int i = 0; i < kParaCount; ++i) mtChangeItemSensitivity(dialog, kFirstField + i, false);
  ZR_hpd_param_s data{};
  // No valid data leaves the step's texts as they were; otherwise all seven texts are overwritten
  // with the design's values.
  if (instance.empty() || ZR_ask_hpd_data(instance.c_str(), &data) != 0 || !data.valid) return;
  const double values[kParaCount] = {data.back_angle, data.hip_angle, data.seat_height, data.sgrp_to_ahp,
                                     data.ahp_x,      data.sgrp_y,    data.sgrp_z};
  for (int i = 0; i < kParaCount; ++i) step->setParaArray(i, tessun::formatValue(values[i]).c_str());
}

// Runs as the dialog opens; the design lock comes first so that the fields below show the design's
// values rather than the typed ones.
void openOccupant(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_HRWIZ_occupant_step*>(client);
  tag_t feature = NULL_TAG;
  step->askHpdTag(&feature);
  if (feature != NULL_TAG) lockToDesign(dialog, step, feature);
  for (int i = 0; i < kParaCount; ++i) field(dialog, i)->text = paraText(step, i);
  // Only labelled ranges get a range in their label; for H30 in an inch part "%.1f" turns 5.12
  // into "Seat Height (H30) ( 5.1 - 20.5 in )".
  const int unit = tessun::isInchPart() ? 1 : 0;
  for (const Range& r : kRanges) {
    if (!r.labelled) continue;
    char label[200];
    std::snprintf(label, sizeof label, "%s ( %.1f - %.1f %s )", kFieldLabels[r.index], r.low[unit], r.high[unit],
                  r.unit[unit]);
    mtChangeItemLabel(dialog, kFirstField + r.index, label);
  }
  DISP_refresh();
  showMarkers(step);
  // Registers this dialog with the app as the current step dialog.
  hrOccupantAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Define parameters associated with occupant position");
}

// Clears the highlight, marks the group ready for apply and keeps the last field texts in the
// step.
void closeOccupant(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HRWIZ_occupant_step*>(client);
  SEL_free_list(sharedSelected());
  step->askGroup()->setReadyForApply(true);
  DISP_refresh();
  storeFields(data->dialog, step);
}

// A confirmed field: the texts go into the step and are checked at once.
void fieldConfirmed(MT_dialog_p dialog, int, void* client) {
  // Every confirmed field stores all seven texts, not only the changed one, then runs the full
  // check, which may ask the driver-side question.
  auto* step = static_cast<ZR_HRWIZ_occupant_step*>(client);
  storeFields(dialog, step);
  step->CheckInput();
}

// ---------------------------------------------------------------------------
// The instance dialog.

enum { kSelectionItem = 0, kListItem, kInformationItem, kBreakItem, kHpdItemCount };

// What the instance dialog works on: the chosen feature, and the list entry
// that stands for a referred design the satisfied list does not hold.
struct HpdChoice {
  // The chosen H-point design feature; NULL_TAG after Break Association or when nothing is chosen.
  tag_t tag = NULL_TAG;
  // List index of the "(?)" entry, -1 when the list has none.
  int unlisted = -1;
  tag_t unlistedTag = NULL_TAG;
};

// The feature an entry stands for, 0 for none.
tag_t entryTag(const MT_item_s& list, const HpdChoice& choice, int index) {
  // Out-of-range indices, including -1 for no selection, stand for no feature.
  if (index < 0 || index >= static_cast<int>(list.choices.size())) return NULL_TAG;
  // The "(?)" entry's text is not a feature name, so its feature comes from the record instead of
  // a name lookup.
  if (index == choice.unlisted) return choice.unlistedTag;
  tag_t feature = NULL_TAG;
  // A failing name lookup raises an error rather than returning NULL_TAG.
  if (int rc = ZR_ask_feature_tag_by_name(list.choices[index].c_str(), kHpdClass, &feature)) ERROR_raise(rc);
  return feature;
}

void highlightFeature(tag_t feature) {
  const std::string instance = instanceOfFeature(feature);
  ZR_UTIL_select_rule_instance(instance.c_str(), ZR_HRWIZ_ask_selection());
}

// Brings the list and the highlight in line. Mode 0 takes the feature from
// the selected entry and returns it; mode 1 selects the entry of `tag`.
tag_t synchroniseList(MT_item_s& list, const HpdChoice& choice, int mode, tag_t tag) {
  // Every call first clears the old highlight, so at most the one feature found here stays
  // highlighted.
  SEL_free_list(sharedSelected());
  if (mode == 0) {
    tag = entryTag(list, choice, list.ivalue);
    if (tag != NULL_TAG) highlightFeature(tag);
    return tag;
  }
  // In mode 1 the selection is cleared first and stays -1 when no entry resolves to the tag, so a
  // stale index never stays selected.
  list.ivalue = -1;
  if (tag == NULL_TAG) return tag;
  // Resolves every entry in turn, so each listed name is looked up until a match is found.
  for (int i = 0; i < static_cast<int>(list.choices.size()); ++i)
    if (entryTag(list, choice, i) == tag) {
      list.ivalue = i;
      highlightFeature(tag);
      break;
    }
  return tag;
}

// Rebuilds the list from the satisfied designs of kHpdClass and clears the "(?)" record before it
// is possibly set again below.
void refreshList(MT_item_s& list, HpdChoice& choice) {
  list.choices.clear();
  list.ivalue = -1;
  choice.unlisted = -1;
  choice.unlistedTag = NULL_TAG;
  int count = 0;
  char** names = nullptr;
  tag_t* features = nullptr;
  // The host returns allocated name and tag arrays; each name and both arrays are freed after the
  // names are copied into the list.
  if (int rc = ZR_ask_all_rules_satisfied(kHpdClass, kHpdModule, &count, &names, &features)) ERROR_raise(rc);
  int remembered = -1;
  for (int i = 0; i < count; ++i) {
    list.choices.push_back(names[i]);
    if (choice.tag != NULL_TAG && features[i] == choice.tag) remembered = i;
    SM_free(names[i]);
  }
  SM_free(names);
  SM_free(features);
  // A referred design that is not satisfied is still shown, marked "(?)".
  const std::string instance = instanceOfFeature(choice.tag);
  ZR_hpd_param_s data{};
  if (remembered < 0 && !instance.empty() && ZR_ask_hpd_data(instance.c_str(), &data) == 0 && data.valid) {
    tag_t feature = NULL_TAG;
    char* featureName = nullptr;
    if (int rc = ZR_ask_feature_tag_and_name(instance.c_str(), &feature, &featureName)) ERROR_raise(rc);
    char entry[Corvane::ZR_HRWIZ_TEXT_SIZE];
    std::snprintf(entry, sizeof entry, "(?)%s", featureName ? featureName : "");
    SM_free(featureName);
    list.choices.push_back(entry);
    remembered = choice.unlisted = static_cast<int>(list.choices.size()) - 1;
    choice.unlistedTag = choice.tag;
  }
  list.ivalue = remembered;
  // Selects and highlights the entry of the chosen tag, including the "(?)" entry through
  // unlistedTag.
  synchroniseList(list, choice, 1, choice.tag);
}

// Clears the highlight, the list selection and the chosen tag; finishing the dialog after this
// returns NULL_TAG.
void breakAssociation(MT_dialog_p dialog, HpdChoice* choice) {
  SEL_free_list(sharedSelected());
  mtAskItem(dialog, kListItem)->ivalue = -1;
  choice->tag = NULL_TAG;
}

void listChosen(MT_dialog_p dialog, int, void* client) {
  auto* choice = static_cast<HpdChoice*>(client);
  // Mode 0 takes the feature from the list's selected entry, NULL_TAG when none is selected.
  choice->tag = synchroniseList(*mtAskItem(dialog, kListItem), *choice, 0, NULL_TAG);
}

void informationPressed(MT_dialog_p, int, void* client) {
  auto* choice = static_cast<HpdChoice*>(client);
  // Without a chosen design the button does nothing.
  if (choice->tag == NULL_TAG) return;
  if (int rc = HK_ZR_HPD_DisplayResultInWindow(instanceOfFeature(choice->tag).c_str())) ERROR_raise(rc);
}

void breakPressed(MT_dialog_p dialog, int, void* client) { breakAssociation(dialog, static_cast<HpdChoice*>(client)); }

// The picked object is first converted to its work-part object, then the instance that owns it is
// looked up; empty when none is found.
std::string owningInstance(tag_t object) {
  ZRINT_convert_selected_objs_to_work_part(1, &object);
  char* name = nullptr;
  std::string out;
  if (ZR_ask_instance_name_by_child_object(object, &name) == 0 && name) out = name;
  SM_free(name);
  return out;
}

// Graphics picks: only objects of a satisfied H-point design of the work part.
int acceptsDesignObject(tag_t object, int, void*) {
  if (!ZR_UTIL_is_in_work_part(object)) return 0;
  const std::string instance = owningInstance(object);
  return !instance.empty() && ZR_is_hpd_satisfied(instance.c_str(), kHpdModule) ? 1 : 0;
}

void designPicked(MT_dialog_p dialog, void* client) {
  auto* choice = static_cast<HpdChoice*>(client);
  const tag_t object = ZR_UTIL_ask_last_selected(dialog, kSelectionItem);
  // A selection that ends with no object is handled like Break Association.
  if (object == NULL_TAG) {
    breakAssociation(dialog, choice);
    return;
  }
  tag_t feature = NULL_TAG;
  const std::string instance = owningInstance(object);
  if (!instance.empty()) {
    // An object with no owning instance leaves the feature NULL_TAG, so the choice is cleared and
    // the list is left alone.
    if (int rc = ZR_ask_feature_tag_and_name(instance.c_str(), &feature, nullptr)) ERROR_raise(rc);
  }
  choice->tag = feature;
  if (feature != NULL_TAG) synchroniseList(*mtAskItem(dialog, kListItem), *choice, 1, feature);
}

}  // namespace

namespace Corvane {

// The dialog items are laid out in the order of the item enum; the run's result is returned so the
// wizard can act on which item ended the dialog.
int ZR_HRWIZ_occupant_step::uiMain() {
  MT_item_s items[kHrOccupantItemCount];
  drawIntroArea(items, kHrOccupantIntro);
  tessun::setSeparator(items[kHrOccupantSeparator]);
  tessun::setLabel(items[kHeading], "Select an HPD, or select SgRP and AHP,\nor input the following values directly:");
  tessun::setButton(items[kSelectHpd], "Select HPD");
  items[kSelectHpd].bitmap = "hpd_lc";
  tessun::setButton(items[kSelectPoints], "Select Points");
  items[kSelectPoints].bitmap = "pointset";
  tessun::setButton(items[kHrOccupantIllustration], "Illustration >>");
  for (int i = 0; i < kParaCount; ++i) {
    tessun::setTextField(items[kFirstField + i], kFieldLabels[i], "");
    items[kFirstField + i].valueChanged = fieldConfirmed;
    items[kFirstField + i].valueClient = this;
  }
  const int result = tessun::runStepDialog(this, items, kHrOccupantItemCount, openOccupant, closeOccupant, this);
  // Button results arrive offset by the step's item offset, so they are compared as offset plus
  // item index.
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kHrOccupantIllustration) {
    ZR_HRWIZ_show_illustration("illu_hr_sae.bmp", "Display illustration for occupant position parameters",
                               "Illustration-Dimensions Definition");
  } else if (result == offset + kSelectPoints) {
    DISP_refresh();
    // Picking points checks the input first and may end without changing any value.
    ZR_HRWIZ_pick_sgrp_ahp(this);
  } else if (result == offset + kSelectHpd) {
    tag_t tag = NULL_TAG;
    askHpdTag(&tag);
    // The HPD dialog returns the current tag unless it is finished, so Cancel keeps the step's
    // reference.
    setHpdTag(ZR_HRWIZ_select_hpd_dialog(tag));
  }
  return result;
}

// The check's result is also kept in the step through setResult, which the occupant group's apply
// passes on.
bool ZR_HRWIZ_occupant_step::CheckInput() {
  const bool ok = checkValues(this);
  mtClearStatusArea();
  setResult(ok);
  return ok;
}

}  // namespace Corvane

// Lets the next launch ask the driver-side question again.
void ZR_HRWIZ_reset_driver_side_question() { askDriverSide = true; }

// With L8=1200, W20=370, H70=600, H30=250 and L53=850 the AHP is (1200, 370, 350) and the SgRP is
// (2050, 370, 600); A40 and A42 play no part.
void ZR_HRWIZ_ask_occupant_points(const double values[7], double sgrp[3], double ahp[3]) {
  ahp[0] = values[kL8];
  ahp[1] = values[kHrOccupantW20];
  ahp[2] = values[kHrOccupantH70] - values[kHrOccupantH30];
  sgrp[0] = values[kL8] + values[kL53];
  sgrp[1] = values[kHrOccupantW20];
  sgrp[2] = values[kHrOccupantH70];
}

void ZR_HRWIZ_pick_sgrp_ahp(Corvane::ZR_HRWIZ_occupant_step* step) {
  // The picks start at the points of the current values, so those values must pass the check
  // first.
  if (!step->CheckInput()) return;
  double values[kParaCount], vehicle[2][3], origin[3], matrix[9], points[2][3];
  step->askAllParaValue(values);
  ZR_HRWIZ_ask_occupant_points(values, vehicle[0], vehicle[1]);
  vehicleFrame(step, origin, matrix);
  for (int i = 0; i < 2; ++i) ZR_map_point_csys2abs(origin, matrix, vehicle[i], points[i]);

  static const char* const prompts[2] = {"Define SgRP point", "Define AHP point"};
  // Back from the AHP pick returns to the SgRP pick and keeps the points already picked; Back from
  // the SgRP pick or Cancel at any time ends without changing any value.
  for (int which = 0; which < 2;) {
    double point[3] = {points[which][0], points[which][1], points[which][2]};
    int response = 0;
    ZR_UTIL_pick_point_location(prompts[which], point, &response);
    if (response == MT_CANCEL) return;
    if (response == MT_BACK) {
      if (which == 0) return;
      which = 0;
      continue;
    }
    for (int k = 0; k < 3; ++k) points[which][k] = point[k];
    ++which;
  }

  double sgrp[3], ahp[3];
  // Both picks are mapped back to vehicle coordinates before the values are derived from them.
  ZR_map_point_abs2csys(origin, matrix, points[0], sgrp);
  ZR_map_point_abs2csys(origin, matrix, points[1], ahp);
  // The inverse of ZR_HRWIZ_ask_occupant_points: with SgRP (2050, 370, 600) and AHP (1200, 370,
  // 350) it sets H30=250, L53=850, L8=1200, W20=370 and H70=600; the AHP's y and the angles A40
  // and A42 are not set.
  const std::pair<int, double> derived[] = {
      {kHrOccupantH30, sgrp[2] - ahp[2]}, {kL53, sgrp[0] - ahp[0]}, {kL8, ahp[0]}, {kHrOccupantW20, sgrp[1]}, {kHrOccupantH70, sgrp[2]}};
  for (const auto& [index, value] : derived) step->setParaArray(index, tessun::formatValue(value).c_str());
}

tag_t ZR_HRWIZ_select_hpd_dialog(tag_t current) {
  // The record lives on this stack frame and the selection and list handlers reach it through
  // their client pointer, so it must outlast the dialog.
  HpdChoice choice;
  choice.tag = current;
  SEL_selection_p selection = ZR_HRWIZ_ask_selection();
  SEL_set_defaults(selection, 132, 0, acceptsDesignObject, designPicked, &choice);
  const SEL_filter_triple_s triples[] = {{70, 3, 1}, {3, -1, -1}, {5, -1, -1}, {6, -1, -1}, {7, -1, -1}, {9, -1, -1}};
  SEL_enable_filter_triples(selection, 6, triples);

  MT_item_s items[kHpdItemCount];
  items[kSelectionItem].kind = MT_SELECTION;
  items[kSelectionItem].selection = selection;
  tessun::setChoice(items[kListItem], MT_LIST, "", {}, -1);
  items[kListItem].valueChanged = listChosen;
  items[kListItem].valueClient = &choice;
  tessun::setButton(items[kInformationItem], "Information", informationPressed, &choice);
  items[kInformationItem].bitmap = "information.bmp";
  tessun::setButton(items[kBreakItem], "Break Association", breakPressed, &choice);
  items[kBreakItem].bitmap = "breaklink.bmp";

  // The list is filled as the dialog opens and the highlight goes as it
  // closes, whatever ends it.
  refreshList(items[kListItem], choice);
  // The selection list is freed on both exits, so the highlight never outlives the dialog.
  int result = MT_CANCEL;
  try {
    result = mtExtendedDialog("Select a HPD from the list", "HPD list", items, kHpdItemCount);
  } catch (...) {
    SEL_free_list(SEL_ask_selected_objects(selection));
    throw;
  }
  SEL_free_list(SEL_ask_selected_objects(selection));
  // Only Finish returns the chosen tag, which may be NULL_TAG after Break Association; any other
  // ending returns the tag passed in.
  return result == MT_FINISH ? choice.tag : current;
}
