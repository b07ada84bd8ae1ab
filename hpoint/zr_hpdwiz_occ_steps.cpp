// The accelerator shoe steps of the H-point design tool: the pedal step,
// the heel step and the lock step with their dialogs and checks, the
// never-shown occupant-method step, and the selection, collector and
// sensitivity mechanics the shoe steps share.
#include "hpoint/zr_hpdwiz_occ_steps.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util.h"
#include "host/eyedata.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpd_defaults.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_group_util.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "hpoint/zr_hpdwiz_welcome.h"

namespace Corvane {

// Each of the four steps is defined with the same base and the same two scope strings, differing
// only in the class number, and each is followed by a step factory for the same type.
ZR_DEFINE_CLASS(ZR_HPDWIZ_occ_method_step, ZR_WIZ_design_step, 0x2b, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_occ_method_step, ZR_HPDWIZ_occ_method_step)

ZR_DEFINE_CLASS(ZR_HPDWIZ_occ_pedal_step, ZR_WIZ_design_step, 0x2c, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_occ_pedal_step, ZR_HPDWIZ_occ_pedal_step)

ZR_DEFINE_CLASS(ZR_HPDWIZ_occ_heel_step, ZR_WIZ_design_step, 0x2d, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_occ_heel_step, ZR_HPDWIZ_occ_heel_step)

ZR_DEFINE_CLASS(ZR_HPDWIZ_occ_lock_step, ZR_WIZ_design_step, 0x2e, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_HPDWIZ")

ZR_DEFINE_STEP_FACTORY(ZR_HPDWIZ_occ_lock_step, ZR_HPDWIZ_occ_lock_step)

namespace {
// One registrar object names all four step classes; it is built during static initialisation of
// this translation unit.
const tessun::ClassRegistrar<ZR_HPDWIZ_occ_method_step, ZR_HPDWIZ_occ_pedal_step, ZR_HPDWIZ_occ_heel_step,
                             ZR_HPDWIZ_occ_lock_step> registrar;
}  // namespace

// The occupant-method step builds no items and runs no dialog; its result is always 0.
int ZR_HPDWIZ_occ_method_step::uiMain() { return 0; }

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Mechanics the shoe steps share.

namespace {

// Zero-initialised selection that stands in whenever the host has none, so the shoe helpers below
// never receive a null selection.
SEL_selection_s fallbackSelection;

}  // namespace

namespace Corvane {

// Every shoe helper goes through here, so the pedal and heel dialogs operate on one selection: the
// host's when present, otherwise the fallback.
SEL_selection_p ZR_HPDWIZ_shoe_selection() {
  SEL_selection_p selection = ZR_HPDWIZ_ask_selection();
  return selection ? selection : &fallbackSelection;
}

// Selection filter that returns 0 to refuse an object and 1 to accept it. An object is refused
// when it is already listed under the rule's Output_Geometry path. With no step, group or app,
// every object is accepted. Example: with rule name R the list read is "Root:R:Output_Geometry:".
int ZR_HPDWIZ_output_geometry_filter(tag_t object, int, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  auto* app = step && step->askGroup() ? static_cast<ZR_HPDWIZ_app*>(step->askGroup()->askApp()) : nullptr;
  if (!app) return 1;
  // The rule buffer holds up to 132 characters plus its terminator; snprintf cuts the path at 299
  // characters rather than writing past the buffer.
  char rule[133], path[300];
  app->askRuleName(rule);
  std::snprintf(path, sizeof path, "Root:%s:%s:", rule, "Output_Geometry");
  int count = 0;
  tag_t* objects = nullptr;
  bool refused = false;
  // When the list query fails, nothing is refused; otherwise a match anywhere in the list refuses
  // the object.
  if (ZR_RL_ask_objs_list(path, &count, &objects) == 0)
    for (int i = 0; i < count; ++i)
      if (objects[i] == object) refused = true;
  // Freed whether or not the query succeeded.
  SM_free(objects);
  return refused ? 0 : 1;
}

// The step is passed as the client, which is what lets ZR_HPDWIZ_output_geometry_filter reach the
// app and its rule name.
void ZR_HPDWIZ_setup_shoe_selection(SEL_select_cb_f onSelect, WIZARD_step* step) {
  SEL_set_defaults(ZR_HPDWIZ_shoe_selection(), 4, 0, ZR_HPDWIZ_output_geometry_filter, onSelect, step);
}

// Prepares the collector data for the given objects. The toolbar method comes from the host when
// the selection carries collector data; otherwise defaults are loaded. The collector type then
// depends on how the objects classify. Finally the selection list is loaded, with a stored
// collector taking precedence over the individual tags, and collectors are enabled.
void ZR_HPDWIZ_setup_collectors(UI_SC_data_s* data, SEL_selection_p selection, int count, const tag_t* tags,
                                tag_t collector) {
  bool hostData = selection->collectorData != nullptr;
  if (hostData) {
    int method = 0;
    UI_SC_ask_toolbar_method(selection, &method);
    data->kind = method;
  } else {
    ZR_UTIL_init_collector_data_a(data);
  }
  // A result of 1 clears all three filter fields to -1 and a result of 2 forces kind 0. Any other
  // result takes the generic collector type.
  switch (ZR_HPD_classify_faces_or_curves(count, tags)) {
    case 1:
      data->collectorType = 16;
      data->filterType = -1;
      data->filterSubtype = -1;
      data->filterDetail = -1;
      break;
    case 2:
      data->collectorType = 5;
      data->kind = 0;
      break;
    default:
      data->collectorType = 21;
      // Generic defaults are applied only with host data, and only where still unset: a kind of 0
      // becomes 4 with its mask, and a negative filter type becomes 2 with subtype 255.
      if (hostData) {
        if (data->kind == 0) {
          data->kind = 4;
          data->mask = 0x801F;
        }
        if (data->filterType < 0) {
          data->filterType = 2;
          data->filterSubtype = 255;
        }
      }
      break;
  }
  SEL_list_p list = SEL_ask_selected_objects(selection);
  tag_t loaded = NULL_TAG;
  // A stored collector wins over the tags. With neither a collector nor any tags, nothing is
  // loaded and loaded stays NULL_TAG.
  if (collector != NULL_TAG) {
    tag_t one[1] = {collector};
    ZR_UTIL_load_selection_list(list, 1, one, &loaded);
  } else if (count > 0) {
    // The tags are copied into a vector, so the caller's const array is never handed to the loader
    // as writable.
    std::vector<tag_t> copy(tags, tags + count);
    ZR_UTIL_load_selection_list(list, count, copy.data(), &loaded);
  }
  ZR_UTIL_enable_collectors(data, selection, 0);
}

// Does nothing when the selection carries no collector data, the same test
// ZR_HPDWIZ_setup_collectors uses to choose host data.
void ZR_HPDWIZ_disable_collectors(UI_SC_data_s* data, SEL_selection_p selection) {
  if (selection->collectorData) ZR_UTIL_disable_collectors(&data->kind, selection);
}

// Rebuilds the chosen object list. It starts from the stored tags, appends each newly selected tag
// not yet present and removes the first occurrence of each deselected tag. It then writes the
// result back into the selection and reports the collector. Example: stored {A,B}, selected {B,C}
// and deselected {A} give {B,C}.
void ZR_HPDWIZ_update_selection(SEL_selection_p selection, int storedCount, const tag_t* stored,
                                std::vector<tag_t>* objects, tag_t* collector) {
  objects->assign(stored, stored + storedCount);
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(selection, &numSelected, &selected, &numDeselected, &deselected);
  for (int i = 0; i < numSelected; ++i) {
    bool known = false;
    // A linear membership test keeps each selected tag at most once; the cost grows with the
    // product of the list and selection sizes.
    for (tag_t t : *objects) known = known || t == selected[i];
    if (!known) objects->push_back(selected[i]);
  }
  // Only the first matching entry is erased for each deselected tag.
  for (int i = 0; i < numDeselected; ++i)
    for (std::size_t k = 0; k < objects->size(); ++k)
      if ((*objects)[k] == deselected[i]) {
        objects->erase(objects->begin() + static_cast<long>(k));
        break;
      }
  SM_free(selected);
  SM_free(deselected);
  *collector = NULL_TAG;
  // An empty list is passed as a null array with count 0; the collector was reset just before, so
  // the caller sees NULL_TAG unless the store reports one.
  ZR_UTIL_store_selection_list(SEL_ask_selected_objects(selection), static_cast<int>(objects->size()),
                               objects->empty() ? nullptr : objects->data(), NULL_TAG, collector);
}

// Next follows validity alone. Update also needs either the SAE source or an existing rule, so a
// valid step can still show Update greyed out.
void ZR_HPDWIZ_apply_sensitivity(MT_dialog_p dialog, ZR_HPDWIZ_app* app, bool valid, int updateItem) {
  WIZ_change_next_sensitivity(dialog, valid);
  mtChangeItemSensitivity(dialog, updateItem, valid && (app->askFromSAE() || ZR_HPDWIZ_rule_exists(app)));
}

// Wraps ZR_HPDWIZ_update_selection for the shared shoe selection, passing an empty stored list as
// a null array.
void ZR_HPDWIZ_update_shoe_selection(const std::vector<tag_t>& stored, std::vector<tag_t>* objects,
                                     tag_t* collector) {
  ZR_HPDWIZ_update_selection(ZR_HPDWIZ_shoe_selection(), static_cast<int>(stored.size()),
                             stored.empty() ? nullptr : stored.data(), objects, collector);
}

// Highlighting acts on the shared selection's list, so it covers whatever the pedal or heel step
// last loaded there.
void ZR_HPDWIZ_highlight_shoe_selection(bool on) {
  SEL_list_p list = SEL_ask_selected_objects(ZR_HPDWIZ_shoe_selection());
  if (on) SEL_highlight_list(list);
  else SEL_unhighlight_list(list);
}

// Every CheckInput ends here: the status area is cleared and the step's result is set to the
// verdict, even for a silent check.
void ZR_HPDWIZ_finish_check(bool valid, ZR_WIZ_design_step* step) {
  mtClearStatusArea();
  step->setResult(valid);
}

// Item 0 takes the intro area and item 1 a separator, which is why each step's own items start at
// index 2.
void ZR_HPDWIZ_add_intro(ZR_WIZ_design_step* step, MT_item_s* items) {
  step->drawIntroArea(items, 0);
  tessun::setSeparator(items[1]);
}

// Builds the group from first to last. first opens a group of last - first - 1 members, the items
// between start as empty labels, then update (and illustration when positive) become buttons, and
// last closes the group. Example: first 13 and last 17 give a group of three over items 14 to 16,
// with 15 as Update.
void ZR_HPDWIZ_add_button_row(MT_item_s* items, int first, int last, int update, int illustration) {
  tessun::setBeginGroup(items[first], last - first - 1);
  for (int i = first + 1; i < last; ++i) tessun::setLabel(items[i], "");
  tessun::setButton(items[update], "Update");
  items[update].bitmap = "update_arrow_blue";
  if (illustration > 0) tessun::setButton(items[illustration], "Illustration >>");
  tessun::setEndGroup(items[last]);
}

// A value-changed callback always gets the step as its client, which the callbacks cast back to
// their step type.
void ZR_HPDWIZ_set_value_changed(MT_item_s& item, MT_item_cb_f cb, void* client) {
  item.valueChanged = cb;
  item.valueClient = client;
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Common pieces of the three accelerator shoe steps.

namespace Corvane {

namespace {

// Degrees-to-radians factor, pi over 180.
constexpr double kRadiansPerDegree = 0.01745329251994328;

ZR_HPDWIZ_app* appOf(WIZARD_step* step) { return static_cast<ZR_HPDWIZ_app*>(step->askGroup()->askApp()); }
ZR_HPDWIZ_occ_group* occOf(WIZARD_step* step) { return static_cast<ZR_HPDWIZ_occ_group*>(step->askGroup()); }
// Step item indices are relative. Adding the step's offset gives the dialog's absolute index,
// which is also the number a dialog result is compared against.
int item(WIZARD_step* step, int relative) { return WIZ_get_item_offset(step) + relative; }
MT_item_s& at(MT_dialog_p d, WIZARD_step* step, int relative) { return *mtAskItem(d, item(step, relative)); }

// The heel point is held as three occupant-group parameters in the vehicle coordinate system;
// heelMarker maps it to absolute coordinates for display.
void occStepHeelPoint(ZR_HPDWIZ_occ_group* g, double ahp[3]) {
  ahp[0] = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_X);
  ahp[1] = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_Y);
  ahp[2] = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_Z);
}
ZR_HPDWIZ_sgrp_group* sgrpGroup(ZR_HPDWIZ_app* app, int group) { return app->askSgrpGroup(group); }
double sgrpParam(ZR_HPDWIZ_app* app, int group, int index) {
  double value = 0.0;
  sgrpGroup(app, group)->askParam(index, &value);
  return value;
}
void sgrpPoint(ZR_HPDWIZ_app* app, int group, double sgrp[3]) {
  // Relies on the SgRP's X, Y and Z parameter indices being consecutive from ZR_HPDWIZ_SGRP_X.
  for (int i = 0; i < 3; ++i) sgrp[i] = sgrpParam(app, group, ZR_HPDWIZ_SGRP_X + i);
}
// legs[0] is the upper leg and legs[1] the lower; the lock check sums them for its reach limit.
void legLengths(ZR_HPDWIZ_app* app, double legs[2]) {
  app->askInitGroup()->askLegLength(ZR_HPDWIZ_UPPER_LEG, &legs[0]);
  app->askInitGroup()->askLegLength(ZR_HPDWIZ_LOWER_LEG, &legs[1]);
}
double target(ZR_HPDWIZ_app* app, int index) {
  double value = 0.0;
  app->askTargetGroup()->askTargetValue(index, &value);
  return value;
}
// The work part's units are read on every call, so conversions follow the current work part.
int partUnits() { return PART_ask_units(CONTEXT_ask_work_part()); }
double mm(double millimetres) { return zr_convert_unit(millimetres, ZR_UNIT_MM, partUnits()); }
// 77 - 0.08 x H30, the coefficient per millimetre taken into part units.
double recommendedA47(double h30) { return 77.0 - zr_convert_unit(0.08, partUnits(), ZR_UNIT_MM) * h30; }
// Formats one double into at most 199 characters; the pattern must consume exactly one double.
std::string format(const char* pattern, double value) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}
// Copies the pedal or the floor geometry out of the group and frees the host array, so callers own
// the result; an empty vector means none is stored.
std::vector<tag_t> geometry(ZR_HPDWIZ_occ_group* g, bool pedal) {
  int count = 0;
  tag_t* tags = nullptr;
  if (pedal) g->askPedalGeometry(&count, &tags);
  else g->askFloorGeometry(&count, &tags);
  std::vector<tag_t> out(tags, tags + count);
  SM_free(tags);
  return out;
}
bool outside(double value, double low, double high) { return tessun::outsideRange(value, low, high); }

// The PRP of a heel point moved by the lateral offset.
void prpOf(const double ahp[3], double a47, double pv, double pw14, double prp[3]) {
  // The heel point is shifted by PW14 perpendicular to the plan-view direction: at pv 0 only Y
  // grows by PW14, and at pv 90 X drops by PW14. The host then finds the PRP for the shifted
  // point, and any nonzero code goes to ERROR_raise.
  double moved[3] = {ahp[0] - std::sin(pv * kRadiansPerDegree) * pw14,
                     ahp[1] + std::cos(pv * kRadiansPerDegree) * pw14, ahp[2]};
  if (int rc = HK_ZR_HPD_ask_prp_by_ahp_no_offset(moved, a47, pv, prp)) ERROR_raise(rc);
}

}  // namespace

// ---------------------------------------------------------------------------
// Pedal step.

namespace {

// Indices are relative to the step's offset. The gaps are separators, fixed labels and the button
// row's slots, and kPedalItems sizes the item array.
enum {
  kPedalUse = 2,
  kPedalPvByPedal = 3,
  kPedalA47 = 5,
  kPedalPvValue = 7,
  kPedalA46Value = 9,
  kPedalPrpLabel = 11,
  kPedalPrpValue = 12,
  kPedalUpdate = 15,
  kPedalSelection = 18,
  kPedalItems = 19
};

// Collector state at file scope, so it persists between callbacks; setup fills it and disable
// reads the same object.
UI_SC_data_s pedalCollectorData;
UI_SC_data_s floorCollectorData;

// Recomputes what the dialog shows. It reads the heel point, the target back and plan-view angles,
// the seat height, the SgRP and the leg lengths. From these it asks the host for the ankle angle
// and writes that angle to this group and to any existing second or left shoe group. It then fills
// the fields and updates sensitivity.
void pedalRefresh(MT_dialog_p d, ZR_HPDWIZ_occ_pedal_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  double ahp[3], sgrp[3], legs[2];
  occStepHeelPoint(g, ahp);
  double a40 = target(app, ZR_HPDWIZ_TARGET_BACK_ANGLE);
  char pvText[133];
  double pv = 0.0;
  app->askTargetGroup()->askTargetValueStr(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, pvText, &pv);
  double h30 = sgrpParam(app, ZR_HPDWIZ_SGRP_GROUP, ZR_HPDWIZ_SGRP_SEAT_HEIGHT);
  sgrpPoint(app, ZR_HPDWIZ_SGRP_GROUP, sgrp);
  legLengths(app, legs);
  int usePedal = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_USE_PEDAL);
  int pvByPedal = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_PV_BY_PEDAL);
  double a47 = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47);
  double pw14 = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PW14);
  // Without a pedal-defined plan view, the target's text is copied into the group. Otherwise the
  // group's own angle replaces the target value for the calculation below.
  if (pvByPedal == 0) g->setParamStr(ZR_HPDWIZ_OCC_PV_ANGLE, pvText);
  else pv = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PV_ANGLE);

  HPD_apf_shoe_values_s shoe{};
  // A nonzero host code goes to ERROR_raise before any ankle angle is written.
  if (int rc = HK_ZR_HPD_AskAnglesRoom(sgrp, pv, a40, legs, ahp, a47, false, &shoe)) ERROR_raise(rc);
  g->setParam(ZR_HPDWIZ_OCC_A46, shoe.ankle_angle);
  // A shoe group that does not exist comes back null and is skipped.
  for (int group : {ZR_HPDWIZ_SECOND_SHOE_GROUP, ZR_HPDWIZ_LEFT_SHOE_GROUP})
    if (ZR_HPDWIZ_shoe_group* shoeGroup = app->askShoeGroup(group))
      shoeGroup->setParam(ZR_HPDWIZ_SHOE_A46, shoe.ankle_angle);

  at(d, step, kPedalUse).ivalue = usePedal;
  at(d, step, kPedalPvByPedal).ivalue = pvByPedal;
  char label[200];
  // Example in a millimetre part: H30 of 300 shows 77 - 24 = 53.0000 in the label.
  std::snprintf(label, sizeof label, "%s ( 77-0.08*H30 = %.4f )", "Pedal Plane Angle (A47)", recommendedA47(h30));
  at(d, step, kPedalA47).label = label;
  at(d, step, kPedalA47).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_A47);
  at(d, step, kPedalPvValue).label = format("%.4f", pv);
  at(d, step, kPedalA46Value).label = format("%.4f", shoe.ankle_angle);
  // The PRP width is shown and computed only while the existing pedal is used, so prpOf is not
  // called otherwise.
  bool used = usePedal == 1;
  mtChangeItemVisibility(d, item(step, kPedalPrpLabel), used);
  mtChangeItemVisibility(d, item(step, kPedalPrpValue), used);
  if (used) {
    double prp[3];
    prpOf(ahp, a47, pv, pw14, prp);
    at(d, step, kPedalPrpValue).label = format("%.4f", prp[1]);
  }
  // The silent check still sets the step result through ZR_HPDWIZ_finish_check.
  ZR_HPDWIZ_apply_sensitivity(d, app, step->CheckInput(false), item(step, kPedalUpdate));
}

// With pedal use off, the plan-view-by-pedal toggle is forced off and greyed, and A47 becomes
// editable; with pedal use on, A47 is greyed.
void pedalToggleState(MT_dialog_p d, ZR_HPDWIZ_occ_pedal_step* step) {
  bool on = at(d, step, kPedalUse).ivalue != 0;
  if (!on) at(d, step, kPedalPvByPedal).ivalue = 0;
  mtChangeItemSensitivity(d, item(step, kPedalPvByPedal), on);
  mtChangeItemSensitivity(d, item(step, kPedalA47), !on);
  mtChangeItemVisibility(d, item(step, kPedalPrpLabel), on);
  mtChangeItemVisibility(d, item(step, kPedalPrpValue), on);
  mtPromptArea(on ? "Choose pedal geometry" : "Define pedal parameters");
}

// Stores the A47 text and both toggles, exactly as the dialog holds them.
void pedalStore(MT_dialog_p d, ZR_HPDWIZ_occ_pedal_step* step) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  g->setParamStr(ZR_HPDWIZ_OCC_A47, at(d, step, kPedalA47).text.c_str());
  g->setOption(ZR_HPDWIZ_OCC_PV_BY_PEDAL, at(d, step, kPedalPvByPedal).ivalue);
  g->setOption(ZR_HPDWIZ_OCC_USE_PEDAL, at(d, step, kPedalUse).ivalue);
}

// Collectors are set up only while the pedal is in use, preferring a stored collector over the
// stored tags; otherwise they are disabled.
void pedalCollectors(ZR_HPDWIZ_occ_pedal_step* step) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  SEL_selection_p selection = ZR_HPDWIZ_shoe_selection();
  if (ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_USE_PEDAL) == 1) {
    std::vector<tag_t> pedal = geometry(g, true);
    tag_t collector = NULL_TAG;
    g->askPedalGeometry_collector(&collector);
    ZR_HPDWIZ_setup_collectors(&pedalCollectorData, selection, static_cast<int>(pedal.size()),
                               pedal.empty() ? nullptr : pedal.data(), collector);
  } else {
    ZR_HPDWIZ_disable_collectors(&pedalCollectorData, selection);
  }
}

// Values are filled first, then the toggle state (which may clear the plan-view toggle), then
// collectors and highlighting; last, the dialog is registered with the app.
void pedalOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_pedal_step*>(client);
  WIZ_step_disable_finish_button(d);
  pedalRefresh(d, step);
  pedalToggleState(d, step);
  pedalCollectors(step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
  appOf(step)->setCurrentDialogData(d);
}

// The reporting check shows any range message; the refresh then re-checks silently to set
// sensitivities.
void pedalA47Changed(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_pedal_step*>(client);
  pedalStore(d, step);
  step->CheckInput(true);
  pedalRefresh(d, step);
}

// Highlighting follows the group's pedal option, which the correction below can set back to 1 even
// when the dialog toggle was cleared.
void pedalUseChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_pedal_step*>(client);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  pedalStore(d, step);
  // The plan-view angle cannot come from a pedal that is not used: the pedal
  // stays in use and the plan-view angle goes back to the target.
  if (ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_USE_PEDAL) == 0 &&
      ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_PV_BY_PEDAL) == 1) {
    g->setOption(ZR_HPDWIZ_OCC_USE_PEDAL, 1);
    g->setOption(ZR_HPDWIZ_OCC_PV_BY_PEDAL, 0);
    // The angle is refreshed and the SgRP updated, so the corrected options take effect before the
    // dialog is redrawn.
    g->UpdatePVAngle();
    g->UpdateSgrp(false);
  }
  pedalRefresh(d, step);
  pedalToggleState(d, step);
  pedalCollectors(step);
  ZR_HPDWIZ_highlight_shoe_selection(ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_USE_PEDAL) == 1);
}

// The plan-view angle is updated from what the group held before the new toggles are stored; the
// SgRP follows only when InitLocation returns 0.
void pedalPvChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_pedal_step*>(client);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  g->UpdatePVAngle();
  pedalStore(d, step);
  if (g->InitLocation() == 0) g->UpdateSgrp(false);
  pedalRefresh(d, step);
  pedalCollectors(step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
}

// Merges the selection change into the stored pedal tags and stores the tags and the collector.
// When the geometry check passes, it re-derives the location and the SgRP inside a mark.
void pedalSelected(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_pedal_step*>(client);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
  ZR_HPDWIZ_update_shoe_selection(geometry(g, true), &objects, &collector);
  g->setPedalGeometry(static_cast<int>(objects.size()), objects.empty() ? nullptr : objects.data());
  g->setPedalGeometry_collector(collector);
  if (g->CheckGeomtry(0, true)) {
    // The new heel point and SgRP stay: only the mark goes.
    tessun::InnerMark mark("UpdateByPedalGeom", false);
    if (g->InitLocation() == 0) g->UpdateSgrp(false);
    mark.keep();
  }
  pedalRefresh(d, step);
  pedalCollectors(step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
}

// In a context call the dialog values are not written back. In every case collectors are disabled,
// the group is flagged ready for apply, and the shared selection's list is freed.
void pedalClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_occ_pedal_step*>(client);
  if (!appOf(step)->AskIsContextCall()) pedalStore(data->dialog, step);
  ZR_HPDWIZ_disable_collectors(&pedalCollectorData, ZR_HPDWIZ_shoe_selection());
  step->askGroup()->setReadyForApply(true);
  SEL_free_list(SEL_ask_selected_objects(ZR_HPDWIZ_shoe_selection()));
}

}  // namespace

int ZR_HPDWIZ_occ_pedal_step::uiMain() {
  MT_item_s items[kPedalItems];
  ZR_HPDWIZ_add_intro(this, items);
  tessun::setToggle(items[kPedalUse], "Use Existing Accelerator Pedal Geometry", false);
  tessun::setToggle(items[kPedalPvByPedal], "Define Plan View Angle by Accelerator Pedal Geometry", false);
  tessun::setSeparator(items[4]);
  tessun::setTextField(items[kPedalA47], "Pedal Plane Angle(A47) (expected = 77-0.08*H30)", "");
  tessun::setLabel(items[6], "Plan View Angle");
  tessun::setLabel(items[kPedalPvValue], "0.0");
  tessun::setLabel(items[8], "Ankle Angle(A46)");
  tessun::setLabel(items[kPedalA46Value], "85.0000");
  tessun::setSeparator(items[10]);
  tessun::setLabel(items[kPedalPrpLabel], "PRP Width Coordinate (W1)");
  tessun::setLabel(items[kPedalPrpValue], "-150.00");
  ZR_HPDWIZ_add_button_row(items, 13, 17, kPedalUpdate, -1);
  tessun::setSelection(items[kPedalSelection]);
  items[kPedalSelection].selection = ZR_HPDWIZ_shoe_selection();
  ZR_HPDWIZ_set_value_changed(items[kPedalUse], pedalUseChanged, this);
  ZR_HPDWIZ_set_value_changed(items[kPedalPvByPedal], pedalPvChanged, this);
  ZR_HPDWIZ_set_value_changed(items[kPedalA47], pedalA47Changed, this);
  ZR_HPDWIZ_setup_shoe_selection(pedalSelected, this);

  // Next and Update both validate and rebuild the model, but only when the pedal is used or a rule
  // exists; the reporting check also sets the step result.
  int result = tessun::runStepDialog(this, items, kPedalItems, pedalOpen, pedalClose, this);
  if (result == MT_NEXT || result == item(this, kPedalUpdate)) {
    ZR_HPDWIZ_app* app = appOf(this);
    if ((ZR_HPDWIZ_group_option(occOf(this), ZR_HPDWIZ_OCC_USE_PEDAL) == 1 || ZR_HPDWIZ_rule_exists(app)) &&
        CheckInput(true))
      app->UpdateModel();
  }
  return result;
}

// The first failing rule decides: a used pedal with no stored geometry, else A47 outside 0 to 77.
// Example: A47 of 80 with no pedal shows the range message with bounds 0 and 77.
bool ZR_HPDWIZ_occ_pedal_step::CheckInput(bool report) {
  ZR_HPDWIZ_occ_group* g = occOf(this);
  bool valid = true;
  if (ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_USE_PEDAL) == 1 && geometry(g, true).empty()) {
    if (report) ZR_HPD_show_message(10);
    valid = false;
  } else if (outside(ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47), 0.0, 77.0)) {
    if (report) ZR_HPD_show_range_message(11, 0.0, 77.0);
    valid = false;
  }
  ZR_HPDWIZ_finish_check(valid, this);
  return valid;
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Heel step.

namespace Corvane {

namespace {

enum {
  kHeelSource = 3,
  kHeelL8 = 5,
  kHeelW8 = 6,
  kHeelH8 = 7,
  kHeelClear = 10,
  kHeelPw14 = 11,
  kHeelPrpLabel = 12,
  kHeelPrpValue = 13,
  kHeelSelection = 14,
  kHeelUpdate = 17,
  kHeelItems = 20
};
// Heel point sources in the radio box's order; these values are also what the group's heel-source
// option stores.
enum { kFaceCurve = 0, kPoint = 1, kDimensions = 2 };
// Dialog result that ends the heel dialog so that uiMain opens the host's point dialog instead.
constexpr int kPointDialogResult = 888;

// What the heel dialog's callbacks share while it is shown.
struct HeelDialogRecord {
  int source = 0;
  char l8[133] = "";
  char w8[133] = "";
  char h8[133] = "";
  int clearInterference = 0;
  char pw14[133] = "";
  // frame is the in-dialog point picker; dialog is set when point picking is activated.
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  ZR_HPDWIZ_occ_heel_step* step = nullptr;
};

// File-scope record, so the pick callback and heelClose reach the same frame that heelActivate
// armed.
HeelDialogRecord heelRecord;
UI_POINT_options_s heelPointOptions;

bool pedalUsed(ZR_HPDWIZ_occ_group* g) { return ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_USE_PEDAL) == 1; }

// Maps the heel point from the vehicle coordinate system to absolute coordinates and labels it
// after a display refresh.
void heelMarker(ZR_HPDWIZ_occ_heel_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  double origin[3], matrix[9], ahp[3], absolute[3];
  app->askVehicleCsys(origin, matrix);
  occStepHeelPoint(occOf(step), ahp);
  ZR_map_point_csys2abs(origin, matrix, ahp, absolute);
  DISP_refresh();
  char label[] = "Heel Point";
  ZR_UTIL_display_point_label(absolute, label);
}

// Finish follows validity only when the pedal is used, matching heelOpen, which enables Finish
// only then.
void heelSensitivity(MT_dialog_p d, ZR_HPDWIZ_occ_heel_step* step) {
  bool valid = step->CheckInput(false);
  ZR_HPDWIZ_apply_sensitivity(d, appOf(step), valid, item(step, kHeelUpdate));
  if (pedalUsed(occOf(step))) WIZ_change_finish_sensitivity(d, valid);
}

// The heel point is recalculated for the right leg and the SgRP updated before the fields are read
// back, so the fields show the recomputed model.
void heelRefresh(MT_dialog_p d, ZR_HPDWIZ_occ_heel_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
  g->UpdateSgrp(false);
  at(d, step, kHeelSource).ivalue = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_HEEL_SOURCE);
  at(d, step, kHeelClear).ivalue = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE);
  at(d, step, kHeelPw14).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_PW14);
  at(d, step, kHeelL8).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_AHP_X);
  at(d, step, kHeelH8).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_AHP_Z);
  at(d, step, kHeelW8).text = ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_AHP_Y);
  heelMarker(step);
  heelSensitivity(d, step);
}

// L8 and W8 are editable only for Face/Curve or Dimensions without the pedal; H8 is editable only
// for Dimensions. Example: source Point greys all three.
void heelSourceState(MT_dialog_p d, ZR_HPDWIZ_occ_heel_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  bool pedal = pedalUsed(g);
  int source = at(d, step, kHeelSource).ivalue;
  bool planar = source != kPoint && !pedal;
  mtChangeItemSensitivity(d, item(step, kHeelL8), planar);
  mtChangeItemSensitivity(d, item(step, kHeelW8), planar);
  mtChangeItemSensitivity(d, item(step, kHeelH8), source == kDimensions);
  mtPromptArea(source == kFaceCurve ? "Choose floor geometry"
                                    : source == kPoint ? "Define Heel Point" : "Input point value");
  app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
  mtChangeItemVisibility(d, item(step, kHeelPrpLabel), !pedal);
  mtChangeItemVisibility(d, item(step, kHeelPrpValue), !pedal);
  // With the pedal, L8 and W8 show the group's plain numbers and the W8 label gains its formula;
  // without it, the PRP width is computed from the heel point.
  if (pedal) {
    at(d, step, kHeelW8).text = format("%f", ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_Y));
    at(d, step, kHeelL8).text = format("%f", ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_X));
    // The width follows the pedal: W8 = W1 - PW14.
    std::string label = "AHP Width Coordinate (W8)";
    // pop_back drops the closing parenthesis, so the label reads "AHP Width Coordinate (W8 = W1 -
    // PW14)".
    label.pop_back();
    at(d, step, kHeelW8).label = label + " = W1 - PW14)";
  } else {
    double ahp[3], prp[3];
    occStepHeelPoint(g, ahp);
    prpOf(ahp, ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47), ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PV_ANGLE),
          ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PW14), prp);
    at(d, step, kHeelPrpValue).label = format("%5.2f", prp[1]);
  }
  // With Clear Interference off, the PW14 text is forced to 0 and greyed.
  bool clear = at(d, step, kHeelClear).ivalue != 0;
  if (!clear) at(d, step, kHeelPw14).text = format("%f", 0.0);
  mtChangeItemSensitivity(d, item(step, kHeelPw14), clear);
}

// Writes the dialog fields into the groups, then keeps the SgRP and the seat height consistent
// with the new heel height.
void heelStore(MT_dialog_p d, ZR_HPDWIZ_occ_heel_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  g->setOption(ZR_HPDWIZ_OCC_HEEL_SOURCE, at(d, step, kHeelSource).ivalue);
  g->setOption(ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE, at(d, step, kHeelClear).ivalue);
  g->setParamStr(ZR_HPDWIZ_OCC_PW14, at(d, step, kHeelPw14).text.c_str());
  if (!pedalUsed(g)) {
    // The typed length is the PRP's; the heel point lies the lateral offset
    // off it in the plan view.
    g->setParamStr(ZR_HPDWIZ_OCC_AHP_X, at(d, step, kHeelL8).text.c_str());
    double pv = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PV_ANGLE);
    // Example: L8 of 1000, pv of 10 and PW14 of 20 give AHP X = 1000 - sin(10 deg) * 20, about
    // 996.53.
    g->setParam(ZR_HPDWIZ_OCC_AHP_X,
                ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_X) -
                    std::sin(pv * kRadiansPerDegree) * ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PW14));
    g->setParamStr(ZR_HPDWIZ_OCC_AHP_Y, at(d, step, kHeelW8).text.c_str());
  }
  g->setParamStr(ZR_HPDWIZ_OCC_AHP_Z, at(d, step, kHeelH8).text.c_str());
  ZR_HPDWIZ_sgrp_group* sgrp = sgrpGroup(app, ZR_HPDWIZ_SGRP_GROUP);
  int moveAlong = 0;
  sgrp->askMoveAlong(&moveAlong);
  double ahpZ = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_AHP_Z);
  // When the SgRP moves with the heel, its Z becomes seat height plus heel Z. Otherwise the SgRP
  // stays and the seat height becomes SgRP Z minus heel Z. Example: SgRP Z 500 and heel Z 150 give
  // H30 350.
  if (moveAlong == 1)
    sgrp->setParam(ZR_HPDWIZ_SGRP_Z, sgrpParam(app, ZR_HPDWIZ_SGRP_GROUP, ZR_HPDWIZ_SGRP_SEAT_HEIGHT) + ahpZ);
  else
    sgrp->setParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, sgrpParam(app, ZR_HPDWIZ_SGRP_GROUP, ZR_HPDWIZ_SGRP_Z) - ahpZ);
}

// Loads the stored floor tags, or the floor collector when one is stored, into the shared
// selection.
void floorCollectors(ZR_HPDWIZ_occ_heel_step* step) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  std::vector<tag_t> floor = geometry(g, false);
  tag_t collector = NULL_TAG;
  g->askFloorGeometry_collector(&collector);
  ZR_HPDWIZ_setup_collectors(&floorCollectorData, ZR_HPDWIZ_shoe_selection(), static_cast<int>(floor.size()),
                             floor.empty() ? nullptr : floor.data(), collector);
}

// Declared ahead because heelActivate registers it as the pick callback.
void heelPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Any running point pick is stopped first. Face/Curve sets up the floor collectors instead.
// Otherwise point picking starts, and a failure to start ends the dialog with kPointDialogResult.
void heelActivate(MT_dialog_p d, ZR_HPDWIZ_occ_heel_step* step) {
  UI_POINT_deactivate_selection(&heelRecord.frame);
  if (at(d, step, kHeelSource).ivalue == kFaceCurve) {
    floorCollectors(step);
    return;
  }
  heelRecord.dialog = d;
  ZR_UTIL_init_point_frame(&heelRecord.frame, d, &heelPointOptions);
  if (UI_POINT_activate_selection(&heelRecord.frame, "Define heel point", heelPicked, step) != 0)
    mtEndEventLoop(d, kPointDialogResult);
}

// Stores a heel point given in absolute coordinates: the height always, the
// length and width only where the pedal does not set them.
void storeHeelPoint(ZR_HPDWIZ_occ_heel_step* step, const double absolute[3], const char* pattern) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  double origin[3], matrix[9], local[3];
  appOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, local);
  int source = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_HEEL_SOURCE);
  bool planar = !pedalUsed(g) && (source == kPoint || source == kDimensions);
  // With a pattern the values are stored as formatted text, otherwise as raw doubles. Example:
  // pattern "%.4f" and Z 152.34567 store "152.3457".
  if (pattern) {
    if (planar) {
      g->setParamStr(ZR_HPDWIZ_OCC_AHP_X, format(pattern, local[0]).c_str());
      g->setParamStr(ZR_HPDWIZ_OCC_AHP_Y, format(pattern, local[1]).c_str());
    }
    g->setParamStr(ZR_HPDWIZ_OCC_AHP_Z, format(pattern, local[2]).c_str());
  } else {
    g->setParam(ZR_HPDWIZ_OCC_AHP_Z, local[2]);
    if (planar) {
      g->setParam(ZR_HPDWIZ_OCC_AHP_X, local[0]);
      g->setParam(ZR_HPDWIZ_OCC_AHP_Y, local[1]);
    }
  }
}

// Each pick re-arms the picker with an empty prompt, so picking can continue; a failure to re-arm
// ends the dialog with kPointDialogResult.
void heelPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  MT_dialog_p d = frame->dialog;
  ZR_HPDWIZ_occ_group* g = occOf(step);
  UI_POINT_deactivate_selection(frame);
  if (UI_POINT_activate_selection(frame, "", heelPicked, step) != 0) mtEndEventLoop(d, kPointDialogResult);
  // A pick inside the dialog hands over a position, no point object.
  g->set_AHP_Point_tag(NULL_TAG);
  storeHeelPoint(step, point, "%.4f");
  // The SgRP follows only a heel point that passes the reporting check; the refresh recalculates
  // in either case.
  if (step->CheckInput(true)) g->UpdateSgrp(false);
  heelRefresh(d, step);
}

// Finish is enabled only while the pedal is used. The refresh runs before the source state, and
// the source state before activation, which reads the radio value.
void heelOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  if (pedalUsed(occOf(step))) WIZ_step_enable_finish_button(d);
  else WIZ_step_disable_finish_button(d);
  heelRefresh(d, step);
  heelSourceState(d, step);
  heelActivate(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
  appOf(step)->setCurrentDialogData(d);
}

// The source is stored after the state update reads the dialog and before activation, so the
// picker or the collectors match it; highlighting is on only for Face/Curve.
void heelSourceChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  DISP_refresh();
  heelSourceState(d, step);
  int source = at(d, step, kHeelSource).ivalue;
  occOf(step)->setOption(ZR_HPDWIZ_OCC_HEEL_SOURCE, source);
  heelActivate(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(source == kFaceCurve);
  heelMarker(step);
  heelSensitivity(d, step);
}

// Store, then a reporting check, then refresh and source state, so the fields show the recomputed
// heel point.
void heelFieldChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  heelStore(d, step);
  step->CheckInput(true);
  heelRefresh(d, step);
  heelSourceState(d, step);
}

// Turning Clear Interference off sets PW14 to 0 in the group itself, not only in the field.
void heelClearChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  int on = at(d, step, kHeelClear).ivalue;
  if (!on) g->setParam(ZR_HPDWIZ_OCC_PW14, 0.0);
  g->setOption(ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE, on);
  heelSourceState(d, step);
  heelRefresh(d, step);
}

// Merges the selection into the floor tags. When the geometry check passes, the location is
// re-derived and the SgRP updated inside a mark, whatever InitLocation returns, and the reporting
// check runs after the mark's scope closes.
void heelSelected(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
  ZR_HPDWIZ_update_shoe_selection(geometry(g, false), &objects, &collector);
  g->setFloorGeometry(static_cast<int>(objects.size()), objects.empty() ? nullptr : objects.data());
  g->setFloorGeometry_collector(collector);
  if (g->CheckGeomtry(1, true)) {
    {
      tessun::InnerMark mark("UpdateByPedalGeom", false);
      mark.scratch().deletingLaterMarks();
      g->InitLocation();
      g->UpdateSgrp(true);
    }
    step->CheckInput(true);
  }
  heelRefresh(d, step);
  heelActivate(d, step);
  ZR_HPDWIZ_highlight_shoe_selection(true);
}

// Picking and collectors are stopped before storing. Outside a context call the fields are stored
// and the SgRP updated, and the group is always flagged ready for apply.
void heelClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_occ_heel_step*>(client);
  SEL_free_list(SEL_ask_selected_objects(ZR_HPDWIZ_shoe_selection()));
  ZR_HPDWIZ_disable_collectors(&floorCollectorData, ZR_HPDWIZ_shoe_selection());
  UI_POINT_deactivate_selection(&heelRecord.frame);
  if (!appOf(step)->AskIsContextCall()) {
    heelStore(data->dialog, step);
    occOf(step)->UpdateSgrp(false);
  }
  step->askGroup()->setReadyForApply(true);
  DISP_refresh();
}

// The host's point dialog in place of the in-dialog selection.
void heelPointDialog(ZR_HPDWIZ_occ_heel_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  double origin[3], matrix[9], ahp[3], point[3];
  app->askVehicleCsys(origin, matrix);
  occStepHeelPoint(g, ahp);
  ZR_map_point_csys2abs(origin, matrix, ahp, point);
  int response = 0;
  // The point array goes in holding the current heel point in absolute coordinates. The returned
  // tag is stored even on cancel; the position is stored only when the user did not cancel.
  tag_t picked = ZR_UTIL_pick_associative_point("Select Hell Point", point, &response);
  g->set_AHP_Point_tag(picked);
  if (response != MT_CANCEL) storeHeelPoint(step, point, nullptr);
  if (step->CheckInput(true)) g->UpdateSgrp(false);
  // The heel point is recalculated and the SgRP updated again, so the SgRP follows the final heel
  // point whether or not the check passed.
  app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
  g->UpdateSgrp(false);
  heelMarker(step);
}

}  // namespace

int ZR_HPDWIZ_occ_heel_step::uiMain() {
  MT_item_s items[kHeelItems];
  ZR_HPDWIZ_add_intro(this, items);
  tessun::setLabel(items[2], "Select Floor Geometry for Accelerator Heel Point(AHP) Location");
  tessun::setChoice(items[kHeelSource], MT_RADIO_BOX, "", {"Face/Curve", "Point", "Dimensions"}, 0);
  tessun::setSeparator(items[4]);
  tessun::setTextField(items[kHeelL8], "AHP Length Coordinate (L8)", "");
  tessun::setTextField(items[kHeelW8], "AHP Width Coordinate (W8)", "");
  tessun::setTextField(items[kHeelH8], "AHP Height Coordinate (H8)", "");
  tessun::setSeparator(items[8]);
  tessun::setLabel(items[9], "If there is interference, you may adjust the lateral offset to clear it.");
  tessun::setToggle(items[kHeelClear], "Clear Interference", false);
  tessun::setTextField(items[kHeelPw14], "AHP to PRP Lateral Offset(PW14)", "");
  tessun::setLabel(items[kHeelPrpLabel], "PRP Width Coordinate(W1= W8+PW14)");
  tessun::setLabel(items[kHeelPrpValue], "20.00");
  tessun::setSelection(items[kHeelSelection]);
  items[kHeelSelection].selection = ZR_HPDWIZ_shoe_selection();
  ZR_HPDWIZ_add_button_row(items, 15, 19, kHeelUpdate, -1);
  ZR_HPDWIZ_set_value_changed(items[kHeelSource], heelSourceChanged, this);
  for (int field : {kHeelL8, kHeelW8, kHeelH8, kHeelPw14}) ZR_HPDWIZ_set_value_changed(items[field], heelFieldChanged, this);
  ZR_HPDWIZ_set_value_changed(items[kHeelClear], heelClearChanged, this);
  ZR_HPDWIZ_setup_shoe_selection(heelSelected, this);

  // The shared record is reset and bound to this step before the dialog runs, and reset again
  // afterwards.
  heelRecord = HeelDialogRecord();
  heelRecord.step = this;
  ZR_UTIL_init_point_options(&heelPointOptions);
  UI_POINT_show_toolbar(&heelRecord.frame);

  int result = tessun::runStepDialog(this, items, kHeelItems, heelOpen, heelClose, this);
  // The point-dialog result skips the Next handling; the host's point dialog runs and the model is
  // not rebuilt here.
  if (result == kPointDialogResult) {
    heelPointDialog(this);
  } else if (result == MT_NEXT || result == item(this, kHeelUpdate)) {
    // The model is rebuilt even when the check fails; the check only reports and sets the step
    // result.
    CheckInput(true);
    appOf(this)->UpdateModel();
  }
  heelRecord = HeelDialogRecord();
  return result;
}

// Checks in order: Face/Curve needs stored floor geometry that passes the geometry check; Point
// needs a point object; PW14 may not be negative beyond the tolerance. Last, when a rule exists
// and the SgRP does not move with the heel, the heel must be within leg reach of the SgRP.
bool ZR_HPDWIZ_occ_heel_step::CheckInput(bool report) {
  ZR_HPDWIZ_app* app = appOf(this);
  ZR_HPDWIZ_occ_group* g = occOf(this);
  bool valid = true;
  int source = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_HEEL_SOURCE);
  tag_t point = NULL_TAG;
  g->ask_AHP_Point_tag(&point);
  if (source == kFaceCurve && geometry(g, false).empty()) {
    if (report) ZR_HPD_show_message(16);
    valid = false;
  } else if (source == kFaceCurve && !g->CheckGeomtry(1, report)) {
    valid = false;
  } else if (source == kPoint && point == NULL_TAG) {
    if (report) ZR_HPD_show_message(17);
    valid = false;
  } else if (ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PW14) < -tessun::kRangeTolerance) {
    if (report) ZR_HPD_show_message(28);
    valid = false;
  } else {
    int moveAlong = 0;
    sgrpGroup(app, ZR_HPDWIZ_SGRP_GROUP)->askMoveAlong(&moveAlong);
    if (ZR_HPDWIZ_rule_exists(app) && moveAlong != 1) {
      double ahp[3], sgrp[3], legs[2];
      occStepHeelPoint(g, ahp);
      sgrpPoint(app, ZR_HPDWIZ_SGRP_GROUP, sgrp);
      legLengths(app, legs);
      double pv = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PV_ANGLE);
      valid = ZR_HPD_heel_within_reach(ahp, sgrp, pv, legs, ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47), report);
    }
  }
  ZR_HPDWIZ_finish_check(valid, this);
  return valid;
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Lock step.

namespace Corvane {

namespace {

// Indices relative to the step's offset. kLockFrameFirst to kLockFrameLast is the range that
// Deviate enables.
enum {
  kLockPosture = 3,
  kLockFirst = 4,
  kLockSecond = 5,
  kLockRecommended = 7,
  kLockDeviate = 10,
  kLockFrameFirst = 11,
  kLockVariable = 12,
  kLockValue = 13,
  kLockDistance = 14,
  kLockFrameLast = 15,
  kLockUpdate = 18,
  kLockIllustration = 19,
  kLockItems = 22
};

// What a control field holds.
enum ControlValue { kA46, kA47, kH30, kNone };

// One row per lock type: which values the control fields hold, and the five names in the
// additional-variable menu. kNone hides the second field.
struct Posture {
  const char* name;
  ControlValue first;
  ControlValue second;
  const char* entries[5];
};

// The row index equals the stored lock type. Only the first menu entry changes between rows; the
// other four are the same in every row.
const Posture kPostures[4] = {
    {"A46 & H30", kA46, kH30, {"A47", "L53", "A42", "A57", "A44"}},
    {"A47 & H30", kA47, kH30, {"A46", "L53", "A42", "A57", "A44"}},
    {"A46 & A47", kA46, kA47, {"H30", "L53", "A42", "A57", "A44"}},
    {"H30 only(A47 = alpha)", kH30, kNone, {"A46", "L53", "A42", "A57", "A44"}},
};

// kH30 and kNone both give "H30"; lockLabels asks for the second name only when it is not kNone.
const char* controlName(ControlValue v) { return v == kA46 ? "A46" : v == kA47 ? "A47" : "H30"; }

// An out-of-range stored type falls back to 0, so kPostures is never indexed outside its four
// rows.
int postureOf(ZR_HPDWIZ_occ_group* g) {
  int posture = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_LOCK_TYPE);
  return posture < 0 || posture > 3 ? 0 : posture;
}

// Clamped to 0 to 4 so it always indexes one of the five menu entries.
int variableOf(ZR_HPDWIZ_occ_group* g) {
  int variable = 0;
  g->askVariableKind(&variable);
  return variable < 0 || variable > 4 ? 0 : variable;
}

// A46 and A47 come from the occupant group; H30 comes as text from the pre-SgRP group.
std::string controlText(ZR_HPDWIZ_occ_lock_step* step, ControlValue v) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  if (v == kA46) return ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_A46);
  if (v == kA47) return ZR_HPDWIZ_group_param_text(g, ZR_HPDWIZ_OCC_A47);
  char text[133];
  double value = 0.0;
  sgrpGroup(appOf(step), ZR_HPDWIZ_PRE_SGRP_GROUP)->askParamStr(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, text, &value);
  return text;
}

double controlValue(ZR_HPDWIZ_occ_lock_step* step, ControlValue v) {
  if (v == kA46) return ZR_HPDWIZ_group_param(occOf(step), ZR_HPDWIZ_OCC_A46);
  if (v == kA47) return ZR_HPDWIZ_group_param(occOf(step), ZR_HPDWIZ_OCC_A47);
  return sgrpParam(appOf(step), ZR_HPDWIZ_PRE_SGRP_GROUP, ZR_HPDWIZ_SGRP_SEAT_HEIGHT);
}

// kNone stores nothing.
void storeControl(ZR_HPDWIZ_occ_lock_step* step, ControlValue v, const std::string& text) {
  if (v == kA46) occOf(step)->setParamStr(ZR_HPDWIZ_OCC_A46, text.c_str());
  else if (v == kA47) occOf(step)->setParamStr(ZR_HPDWIZ_OCC_A47, text.c_str());
  else if (v == kH30)
    sgrpGroup(appOf(step), ZR_HPDWIZ_PRE_SGRP_GROUP)->setParamStr(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, text.c_str());
}

// The posture the host reverse-engineers from the control values, with its
// joint angles: A46, A42, A44, A47, A57.
struct ShoeValues {
  double a46 = 0, a42 = 0, a44 = 0, a47 = 0, a57 = 0;
};

// Asks the host to reverse-engineer A47 and H30 for the posture from its control values, then
// computes the angles with the resulting A47. The host writes only into local copies, so this
// function leaves the groups unchanged.
ShoeValues shoeValues(ZR_HPDWIZ_occ_lock_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  double legs[2], sgrp[3], ahp[3];
  legLengths(app, legs);
  int vehicleClass = 0, ratio = 0;
  app->askInitGroup()->askVehicleClass(&vehicleClass);
  app->askInitGroup()->askMaleFemaleRatio(&ratio);
  double a40 = target(app, ZR_HPDWIZ_TARGET_BACK_ANGLE);
  // The host's queries take the plan-view angle here, as the pedal step
  // passes it; the lumbar support is no angle of the leg's plan view.
  double pv = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PV_ANGLE);
  sgrpPoint(app, ZR_HPDWIZ_PRE_SGRP_GROUP, sgrp);
  double h30 = sgrpParam(app, ZR_HPDWIZ_PRE_SGRP_GROUP, ZR_HPDWIZ_SGRP_SEAT_HEIGHT);
  occStepHeelPoint(g, ahp);
  double a47 = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47);
  int posture = postureOf(g);
  const Posture& p = kPostures[posture];
  // Posture 3 has no second control, so 0 is passed in its place. Example: posture 1 passes {A47,
  // H30}.
  double controls[2] = {controlValue(step, p.first), p.second == kNone ? 0.0 : controlValue(step, p.second)};
  if (int rc = HK_ZR_HPD_reverse_engineering(posture, sgrp, pv, legs, controls, ahp, 0, 0, 0.0, &a47, a40, vehicleClass,
                                             &h30, ratio))
    ERROR_raise(rc);
  HPD_apf_shoe_values_s result{};
  if (int rc = HK_ZR_HPD_AskAnglesRoom(sgrp, pv, a40, legs, ahp, a47, false, &result)) ERROR_raise(rc);
  ShoeValues v;
  v.a46 = result.ankle_angle;
  // The host's array slots map to A42, A44 and A57 as assigned here.
  v.a42 = result.host_values_1[0];
  v.a44 = result.host_values_1[1];
  v.a47 = result.shoe_angle;
  v.a57 = result.host_values_2[0];
  return v;
}

// The distance of the SgRP from the SgRP curve of the heel point.
double distanceToSgrpCurve(ZR_HPDWIZ_occ_lock_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  int vehicleClass = 0, ratio = 0;
  app->askInitGroup()->askVehicleClass(&vehicleClass);
  app->askInitGroup()->askMaleFemaleRatio(&ratio);
  double ahp[3], sgrp[3], origin[3], matrix[9], absolute[3];
  occStepHeelPoint(g, ahp);
  double a47 = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47);
  double pv = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_PV_ANGLE);
  sgrpPoint(app, ZR_HPDWIZ_PRE_SGRP_GROUP, sgrp);
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, sgrp, absolute);
  double prp[3], turned[3];
  double dist = 0.0;
  int prpResult = 0;
  {
    tessun::InnerMark mark("HPD_ask_dis", false);
    mark.scratch().undoingWithStatus();
    ZR_UTIL_begin_api();
    prpResult = HK_ZR_HPD_ask_prp_by_ahp_no_offset(ahp, a47, 0.0, prp);
    if (prpResult == 0) {
      const double up[3] = {0, 0, 1};
      prpResult = HK_ZR_vec3_rotate_point(ahp, sgrp, up, -pv, turned);
    }
    if (prpResult == 0) {
      // Vehicle class 0 uses curve A with PRP length, rotated width and heel height; other classes
      // use curve B with the male/female ratio.
      tag_t curve = vehicleClass == 0 ? ZR_HPD_update_sgrp_curve_A(prp[0], turned[1], ahp[2], pv, origin, matrix, ahp)
                                      : ZR_HPD_update_sgrp_curve_B(turned[1], pv, ratio, origin, matrix, ahp);
      double p1[3], p2[3];
      // The distance is measured to the SgRP in absolute coordinates.
      prpResult = HK_MODL_ask_minimum_dist(curve, NULL_TAG, 0, nullptr, 1, absolute, &dist, p1, p2);
    }
    ZR_UTIL_end_api();
  }
  // Without the pedal reference point there is no curve to measure from:
  // the failure is raised once the temporary curve is gone.
  if (prpResult != 0) ERROR_raise(prpResult);
  return dist;
}

// Deviate enables the whole frame. The labels and menu entries follow the posture, and the value
// field's label is the chosen entry's name. Example: posture 2 with variable 0 labels the fields
// A46 and A47 and the value field H30.
void lockLabels(MT_dialog_p d, ZR_HPDWIZ_occ_lock_step* step) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  bool deviate = at(d, step, kLockDeviate).ivalue != 0;
  for (int i = kLockFrameFirst; i <= kLockFrameLast; ++i) mtChangeItemSensitivity(d, item(step, i), deviate);
  const Posture& p = kPostures[postureOf(g)];
  at(d, step, kLockFirst).label = controlName(p.first);
  if (p.second != kNone) at(d, step, kLockSecond).label = controlName(p.second);
  mtChangeItemVisibility(d, item(step, kLockSecond), p.second != kNone);
  MT_item_s& menu = at(d, step, kLockVariable);
  // The menu entries are replaced each time because each posture has its own first entry.
  menu.choices.assign(p.entries, p.entries + 5);
  menu.ivalue = variableOf(g);
  at(d, step, kLockValue).label = p.entries[variableOf(g)];
}

// Fills the fields from the groups. Every refresh recalculates the heel point and then builds and
// measures temporary geometry for the distance label.
void lockRefresh(MT_dialog_p d, ZR_HPDWIZ_occ_lock_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  int posture = postureOf(g);
  const Posture& p = kPostures[posture];
  at(d, step, kLockDeviate).ivalue = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_DEVIATE);
  at(d, step, kLockPosture).ivalue = posture;
  at(d, step, kLockVariable).ivalue = variableOf(g);
  at(d, step, kLockFirst).text = controlText(step, p.first);
  if (p.second != kNone) at(d, step, kLockSecond).text = controlText(step, p.second);
  char* adjust = nullptr;
  g->askAdjustVariable(&adjust);
  // A null adjust string is shown as empty.
  at(d, step, kLockValue).text = adjust ? adjust : "";
  app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
  char text[200];
  std::snprintf(text, sizeof text, "%s:       %.4f", "Actual Distance to SgRP curve", distanceToSgrpCurve(step));
  at(d, step, kLockDistance).label = text;
  double h30 = sgrpParam(app, ZR_HPDWIZ_PRE_SGRP_GROUP, ZR_HPDWIZ_SGRP_SEAT_HEIGHT);
  std::snprintf(text, sizeof text, "%s:               %.4f deg", "Recommended Pedal Angle(A47)", recommendedA47(h30));
  at(d, step, kLockRecommended).label = text;
  ZR_HPDWIZ_apply_sensitivity(d, app, step->CheckInput(false), item(step, kLockUpdate));
}

// The chosen additional variable's value in the current posture.
void lockCurrentValue(MT_dialog_p d, ZR_HPDWIZ_occ_lock_step* step) {
  ZR_HPDWIZ_app* app = appOf(step);
  ZR_HPDWIZ_occ_group* g = occOf(step);
  // Runs only with Deviate on. The value comes from the reverse-engineered posture: L53 is SgRP X
  // minus heel X, and H30 is SgRP Z minus heel Z. Example: SgRP X 1200 and heel X 400 give L53
  // 800.0000, stored in both field and group.
  if (ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_DEVIATE) != 1) return;
  ShoeValues v = shoeValues(step);
  std::string name = kPostures[postureOf(g)].entries[variableOf(g)];
  double ahp[3], sgrp[3];
  occStepHeelPoint(g, ahp);
  sgrpPoint(app, ZR_HPDWIZ_PRE_SGRP_GROUP, sgrp);
  double value = name == "A46"   ? v.a46
                 : name == "A42" ? v.a42
                 : name == "A44" ? v.a44
                 : name == "A47" ? v.a47
                 : name == "A57" ? v.a57
                 : name == "L53" ? sgrp[0] - ahp[0]
                                 : sgrp[2] - ahp[2];
  std::string text = format("%.4f", value);
  at(d, step, kLockValue).text = text;
  g->setAdjustVariable(text.c_str());
}

// Out-of-range dialog values are not stored. The control fields are stored under the posture held
// in the group, which is the dialog's whenever the dialog's is valid.
void lockStore(MT_dialog_p d, ZR_HPDWIZ_occ_lock_step* step) {
  ZR_HPDWIZ_occ_group* g = occOf(step);
  int posture = at(d, step, kLockPosture).ivalue;
  if (posture >= 0 && posture <= 3) g->setOption(ZR_HPDWIZ_OCC_LOCK_TYPE, posture);
  const Posture& p = kPostures[postureOf(g)];
  storeControl(step, p.first, at(d, step, kLockFirst).text);
  if (p.second != kNone) storeControl(step, p.second, at(d, step, kLockSecond).text);
  g->setOption(ZR_HPDWIZ_OCC_DEVIATE, at(d, step, kLockDeviate).ivalue);
  g->setAdjustVariable(at(d, step, kLockValue).text.c_str());
  int variable = at(d, step, kLockVariable).ivalue;
  if (variable >= 0 && variable <= 4) g->setVariableKind(variable);
}

// Refresh before labels, so the menu value and the texts exist before the labels and sensitivity
// are set.
void lockOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_lock_step*>(client);
  lockRefresh(d, step);
  lockLabels(d, step);
  appOf(step)->setCurrentDialogData(d);
  mtPromptArea("Define reverse engineering option");
}

// The posture is written first, so labels, the recomputed value and the refresh all read the new
// posture.
void lockPostureChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_lock_step*>(client);
  occOf(step)->setOption(ZR_HPDWIZ_OCC_LOCK_TYPE, at(d, step, kLockPosture).ivalue);
  lockLabels(d, step);
  lockCurrentValue(d, step);
  lockRefresh(d, step);
}

// The reporting check runs last, after the refresh's silent check has set the sensitivities.
void lockFieldChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_lock_step*>(client);
  lockStore(d, step);
  lockRefresh(d, step);
  lockLabels(d, step);
  step->CheckInput(true);
}

// The variable is stored before the labels and the recomputed value read it back.
void lockVariableChanged(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_HPDWIZ_occ_lock_step*>(client);
  occOf(step)->setVariableKind(at(d, step, kLockVariable).ivalue);
  lockLabels(d, step);
  lockCurrentValue(d, step);
  lockRefresh(d, step);
}

// Outside a context call the dialog is stored; the group is always flagged ready for apply.
void lockClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_HPDWIZ_occ_lock_step*>(client);
  if (!appOf(step)->AskIsContextCall()) lockStore(data->dialog, step);
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

int ZR_HPDWIZ_occ_lock_step::uiMain() {
  MT_item_s items[kLockItems];
  ZR_HPDWIZ_add_intro(this, items);
  tessun::setBeginGroup(items[2], 1);
  items[2].label = "Recommended Foot position";
  tessun::setChoice(items[kLockPosture], MT_OPTION_MENU, "Control Posture By",
                    {kPostures[0].name, kPostures[1].name, kPostures[2].name, kPostures[3].name}, 0);
  tessun::setTextField(items[kLockFirst], "A46", "");
  tessun::setTextField(items[kLockSecond], "H30", "");
  tessun::setSeparator(items[6]);
  tessun::setLabel(items[kLockRecommended], "Recommended pedal Angle(A47):               51.0 deg");
  tessun::setLabel(items[8], "Recommended Horizontal Distance(SgRP - PRP):  1350.0");
  tessun::setEndGroup(items[9]);
  tessun::setToggle(items[kLockDeviate], "Deviate from Recommended Foot Position", false);
  tessun::setBeginGroup(items[kLockFrameFirst], 1);
  tessun::setChoice(items[kLockVariable], MT_OPTION_MENU, "Additional Adjustable Variable",
                    {kPostures[0].entries, kPostures[0].entries + 5}, 0);
  tessun::setTextField(items[kLockValue], "SgRP to Heel(L53)", "");
  tessun::setLabel(items[kLockDistance], "Actual Distance to SgRP curve:       0");
  tessun::setEndGroup(items[kLockFrameLast]);
  // The button row spans 16 to 21, with Update at 18 and Illustration at 19.
  ZR_HPDWIZ_add_button_row(items, 16, 21, kLockUpdate, kLockIllustration);
  ZR_HPDWIZ_set_value_changed(items[kLockPosture], lockPostureChanged, this);
  for (int field : {kLockFirst, kLockSecond, kLockValue, kLockDeviate})
    ZR_HPDWIZ_set_value_changed(items[field], lockFieldChanged, this);
  ZR_HPDWIZ_set_value_changed(items[kLockVariable], lockVariableChanged, this);

  int result = tessun::runStepDialog(this, items, kLockItems, lockOpen, lockClose, this);
  // The illustration result only shows the bitmap and does not rebuild the model.
  if (result == item(this, kLockIllustration)) {
    char bitmap[] = "illu_hpd_lock.bmp";
    ZR_UTIL_show_illustration(bitmap);
  } else if (result == MT_NEXT || result == item(this, kLockUpdate)) {
    ZR_HPDWIZ_app* app = appOf(this);
    // The heel point is recalculated before the reporting check, so the check sees the current
    // model.
    app->CalculateAHP(ZR_HPDWIZ_RIGHT_LEG);
    if (CheckInput(true)) app->UpdateModel();
  }
  return result;
}

bool ZR_HPDWIZ_occ_lock_step::CheckInput(bool report) {
  ZR_HPDWIZ_app* app = appOf(this);
  ZR_HPDWIZ_occ_group* g = occOf(this);
  // The adjustable variable's text: a bad expression is shown even in a
  // silent check, and counts as 0.
  char* adjust = nullptr;
  g->askAdjustVariable(&adjust);
  char text[133];
  std::snprintf(text, sizeof text, "%s", adjust ? adjust : "");
  char* texts[] = {text};
  double value = 0.0;
  int failing = -1;
  if (ZR_UTIL_check_expression_strings(1, &value, texts, &failing, true) != 0) value = 0.0;

  double legs[2];
  legLengths(app, legs);
  int vehicleClass = 0;
  app->askInitGroup()->askVehicleClass(&vehicleClass);
  double h30 = sgrpParam(app, ZR_HPDWIZ_PRE_SGRP_GROUP, ZR_HPDWIZ_SGRP_SEAT_HEIGHT);
  double a46 = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A46), a47 = ZR_HPDWIZ_group_param(g, ZR_HPDWIZ_OCC_A47);
  double a40 = target(app, ZR_HPDWIZ_TARGET_BACK_ANGLE);
  // lmax is the remaining side of a right triangle whose hypotenuse is the summed leg length and
  // whose height is H30 less 107 mm. Example in millimetres: legs of 450 and 450 with H30 507 give
  // a height of 400 and lmax = sqrt(810000 - 160000), about 806.2.
  double lift = h30 - mm(107.0);
  double lmax = std::sqrt((legs[0] + legs[1]) * (legs[0] + legs[1]) - lift * lift);
  // Vehicle class 0 allows H30 from 127 to 405 mm, other classes from 405 to 530 mm, converted to
  // part units.
  double h30Low = mm(vehicleClass == 0 ? 127.0 : 405.0), h30High = mm(vehicleClass == 0 ? 405.0 : 530.0);
  int posture = postureOf(g);

  // Each range in order; the first one that fails decides.
  struct Range {
    bool applies;
    double value, low, high;
    int message;  // range message code, or a plain message code when `plain`
    bool plain;
  };
  bool deviate = ZR_HPDWIZ_group_option(g, ZR_HPDWIZ_OCC_DEVIATE) == 1;
  std::string entry = kPostures[posture].entries[variableOf(g)];
  bool firstEntry = variableOf(g) == 0;
  // The posture checks come first: H30 unless posture 2, A47 for postures 1 and 2, A46 for
  // postures 0 and 2. Then, with Deviate on, the additional value is checked against its entry's
  // range. The three first-entry rows apply only at menu index 0, the one slot that varies by
  // posture. Example: Deviate on, L53 chosen, value 900 and lmax 806 fail with the L53 message.
  const Range ranges[] = {
      {posture != 2, h30, h30Low, h30High, 5, false},
      {posture == 1 || posture == 2, a47, 0.0, 77.0, 11, false},
      {posture == 0 || posture == 2, a46, 30.0, 180.0, 15, false},
      {deviate && firstEntry && entry == "A47", value, 0.0, 77.0, 11, false},
      {deviate && firstEntry && entry == "A46", value, 30.0, 180.0, 15, false},
      {deviate && firstEntry && entry == "H30", value, h30Low, h30High, 5, false},
      {deviate && entry == "L53", value, 0.0, lmax, 32, true},
      {deviate && entry == "A42", value, a40, a40 + 180.0, 33, true},
      {deviate && entry == "A57", value, -90.0, 90.0, 34, true},
      {deviate && entry == "A44", value, 0.0, 180.0, 35, true},
  };
  bool valid = true;
  for (const Range& r : ranges) {
    // Rows that do not apply or are in range are skipped; the first failure is reported when asked
    // and stops the loop.
    if (!r.applies || !outside(r.value, r.low, r.high)) continue;
    if (report) {
      if (r.plain) ZR_HPD_show_message(r.message);
      else ZR_HPD_show_range_message(r.message, r.low, r.high);
    }
    valid = false;
    break;
  }
  ZR_HPDWIZ_finish_check(valid, this);
  return valid;
}

}  // namespace Corvane
