// The occupant packaging wizard's "Seat Belt Anchorage" step dialog with its
// illustrations and check, and the group's write of the occupant's seat-belt
// child and D-point to floor distance.
#include "packaging/zr_saewiz_seat_belt.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "host/ui.h"
#include "occupant_checks/zr_sbawiz_defaults.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_occ.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_seat_belt_step;

constexpr const char* kBeltSchema = ZR_SAEWIZ_SCHEMA;
constexpr const char* kBeltEyellipseClass = "%kz_zr_extract_eyellipse";

// Items of the dialog.
enum {
  kBeltIntro = 0,
  kBeltSeparator,
  kJ383,
  kJ1369,
  kAnchLoc,
  kRouting,
  kH56,
  kBeltButtonGroup,
  kBeltButtonRow,
  kBeltUpdate,
  kZoneButton,
  kTetherButton,
  kBeltButtonRowEnd,
  kBeltButtonGroupEnd,
  kBeltItemCount
};

// Set when an illustration button closed the dialog: the dialog shown
// next takes the step's own values, not those of the child or defaults.
bool beltComeBack = false;

// The lambda clears beltComeBack and is handed to tessun::LibraryStateReset, so each reset of the
// library state starts with the flag off.
const tessun::LibraryStateReset beltReset([] { beltComeBack = false; });

// askApp returns the base application; the cast gives access to askRuleName and getGroupAtIndex,
// which this file needs.
ZR_SAEWIZ_app* beltAppOf(Corvane::WIZARD_step* step) { return static_cast<ZR_SAEWIZ_app*>(step->askApp()); }

// The occupant's rule name, copied out of a fixed ZR_SAEWIZ_TEXT_SIZE buffer into a string.
std::string ruleName(Corvane::WIZARD_step* step) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  beltAppOf(step)->askRuleName(name);
  return name;
}

// Builds a rule path, for example path("occ", "Options") gives "root:occ:Options:".
std::string path(const std::string& instance, const char* parameter) {
  return "root:" + instance + ":" + parameter + ":";
}

// The occupant's children of a class, in the order the host lists them.
std::vector<std::string> beltChildren(const std::string& occupant, const char* ruleClass) {
  // The host fills the count and strings held by HostStringArray; a failed query goes through
  // zrvpack::check before any name is copied.
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(occupant.c_str(), ruleClass, names.count(), names.strings()));
  std::vector<std::string> out;
  for (int i = 0; i < names.size(); ++i) out.push_back(names.data()[i]);
  return out;
}

// Element `index` of a child's boolean list; false when the list is absent
// or shorter.
bool listElement(const std::string& child, const char* parameter, int index) {
  // count starts at 0 and values at null, so a list the host does not fill reads as empty.
  int count = 0;
  bool* values = nullptr;
  if (!tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path(child, parameter).c_str(), &count, &values)))
    return false;
  // held takes the host array, so it is released on every return below, including the out-of-range
  // one.
  tessun::HostArray<bool> held(values);
  return index < count && values && values[index];
}

// Whether the occupant has an eyellipse (not a head contour or EEC points).
bool hasEyellipse(const std::string& occupant) {
  // Reads element 0 of "Options" on each eyellipse child in host order and stops at the first true
  // one; no children gives false.
  for (const std::string& child : beltChildren(occupant, kBeltEyellipseClass))
    if (listElement(child, "Options", 0)) return true;
  return false;
}

// The H56 text as stored on the step.
std::string stepText(ZR_SAEWIZ_seat_belt_step* step) {
  char text[ZR_SAEWIZ_TEXT_SIZE];
  step->askDFDist(text);
  return text;
}

// What the dialog shows.
struct BeltShown {
  // [0] is J383 and [1] is J1369, as in the step's BeltStandard list.
  bool standard[2] = {false, false};
  // location and routing are choice indices of the two option menus; h56 is the number shown in
  // the H56 field.
  int location = 0;
  int routing = 0;
  double h56 = 0.0;
};

// The values of the dialog's first show: the step's own after a first
// display or an illustration, the defaults before the step was ever
// applied, and on the first show of an edit the seat-belt child's (all off
// without one).
BeltShown beltShownValues(ZR_SAEWIZ_seat_belt_step* step, const ZR_SAEWIZ_occupant_defaults_s& record,
                  const std::string& occupant) {
  // H56 starts as the occupant's dis_dpoint_floor, read only when the occupant rule exists. A
  // missing parameter leaves 0.0. Only the first branch below replaces it.
  BeltShown v;
  if (ZR_RL_ask_rule_exist(("root:" + occupant + ":").c_str()))
    tessun::ruleParameterFound(ZR_RL_ask_number(path(occupant, "dis_dpoint_floor").c_str(), &v.h56));
  const std::vector<std::string> belts = beltChildren(occupant, ZR_SAEWIZ_SEAT_BELT_CLASS);
  const bool status = step->askStatus(), firstEdit = step->askFirstEdit();
  // Branches: applied and not the first edit, or just back from an illustration, uses the step's
  // values. Never applied uses the defaults record. The first show of an edit uses the first
  // seat-belt child. With no child, both standards stay off and location and routing come from the
  // record.
  if ((status && !firstEdit) || beltComeBack) {
    step->askBeltStandard(v.standard);
    step->askAnchLoc(&v.location);
    step->askRoutingType(&v.routing);
    v.h56 = tessun::typedValue(stepText(step));
  } else if (!status) {
    v.standard[0] = record.seat_belt.j383_option;
    v.standard[1] = record.seat_belt.j1369_option;
    v.location = record.seat_belt.anchorage_location;
    v.routing = record.seat_belt.belt_routing_type;
  } else if (!belts.empty()) {
    const std::string& child = belts[0];
    // Only the first seat-belt child is read, elements 0 and 1 of its "options" list.
    v.standard[0] = listElement(child, "options", 0);
    v.standard[1] = listElement(child, "options", 1);
    tessun::ruleParameterFound(ZR_RL_ask_integer(path(child, "anchorage_location").c_str(), &v.location));
    tessun::ruleParameterFound(ZR_RL_ask_integer(path(child, "belt_routing_type").c_str(), &v.routing));
  } else {
    v.location = record.seat_belt.anchorage_location;
    v.routing = record.seat_belt.belt_routing_type;
  }
  return v;
}

// J383 enables the pelvic-restraint options, either standard the floor
// distance; each illustration follows its standard.
void standardChanged(MT_dialog_p dialog, int, void*) {
  const bool j383 = mtAskItem(dialog, kJ383)->ivalue != 0;
  const bool j1369 = mtAskItem(dialog, kJ1369)->ivalue != 0;
  mtChangeItemSensitivity(dialog, kAnchLoc, j383);
  mtChangeItemSensitivity(dialog, kRouting, j383);
  // H56 is used by either standard. For example, J383 off and J1369 on disables location and
  // routing but keeps H56 active.
  mtChangeItemSensitivity(dialog, kH56, j383 || j1369);
  // Every button is first switched on, then the two illustrations are switched off again when
  // their standard is off. This way a standard turned back on re-enables its button.
  for (int i = kBeltButtonGroup; i <= kBeltButtonGroupEnd; ++i) mtChangeItemSensitivity(dialog, i, true);
  if (!j383) mtChangeItemSensitivity(dialog, kZoneButton, false);
  if (!j1369) mtChangeItemSensitivity(dialog, kTetherButton, false);
}

void openDialog(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_seat_belt_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string occupant = ruleName(step);
  BeltShown v = beltShownValues(step, record, occupant);
  // Tether anchorages are for rear seats only.
  const bool frontRow = record.occupant.occupant_row == 0;
  // A front-row occupant never shows J1369 on. Its toggle is hidden below, so closeDialog stores
  // false for it.
  if (frontRow) v.standard[1] = false;

  mtAskItem(dialog, kJ383)->ivalue = v.standard[0] ? 1 : 0;
  mtAskItem(dialog, kJ1369)->ivalue = v.standard[1] ? 1 : 0;
  tessun::selectChoice(*mtAskItem(dialog, kAnchLoc), v.location);
  tessun::selectChoice(*mtAskItem(dialog, kRouting), v.routing);
  mtAskItem(dialog, kH56)->text = tessun::formatValue(v.h56);
  // The handler is called directly so the first sensitivities match the values just placed in the
  // items.
  standardChanged(dialog, kJ383, nullptr);
  if (frontRow) mtChangeItemVisibility(dialog, kJ1369, false);
  // The vision steps after this one need the eyellipse.
  WIZ_change_next_sensitivity(dialog, hasEyellipse(occupant));
  WIZ_step_enable_finish_button(dialog);

  // The flag only covers the one show right after an illustration. Clearing firstEdit makes later
  // shows of this edit take the step's own values.
  beltComeBack = false;
  step->setFirstEdit(false);
  // The dialog is registered on the application as its current dialog.
  beltAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Create seat belt anchorage feature");
}

void closeDialog(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_seat_belt_step*>(client);
  MT_dialog_p dialog = data->dialog;
  // A standard counts as wanted only when its toggle value is exactly 1.
  const bool standard[2] = {mtAskItem(dialog, kJ383)->ivalue == 1, mtAskItem(dialog, kJ1369)->ivalue == 1};
  step->setBeltStandard(standard);
  step->setAnchLoc(mtAskItem(dialog, kAnchLoc)->ivalue);
  step->setRoutingType(mtAskItem(dialog, kRouting)->ivalue);
  step->setDFDist(mtAskItem(dialog, kH56)->text.c_str());
  // The group becomes ready to apply only after the dialog values are stored on the step.
  step->askGroup()->setReadyForApply(true);
}

// The J383 illustration for the options stored when the dialog closed and
// the travel the Setting group holds.
void showZoneIllustration(ZR_SAEWIZ_seat_belt_step* step) {
  // uiMain calls this after the dialog has closed, so these are the values closeDialog has just
  // stored.
  int location = 0, routing = 0;
  step->askAnchLoc(&location);
  step->askRoutingType(&routing);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  auto* setting = static_cast<Corvane::ZR_SAEWIZ_occ_group*>(beltAppOf(step)->getGroupAtIndex(ZR_SAEWIZ_SETTING_GROUP));
  char text[ZR_SAEWIZ_TEXT_SIZE];
  double travel = 0.0;
  // Only the number is used; the text buffer is filled and dropped.
  setting->askTL23Str(text, &travel);
  ZR_SBAWIZ_display_zone_illustration(
      ZR_SAEWIZ_seat_belt_picture(location, routing, record.occupant.occupant_row == 0, travel),
      "Display illustration for pelvic restraint and upper torso restraint.", "Illustration");
}

}  // namespace

int ZR_SAEWIZ_seat_belt_picture(int anchorageLocation, int beltRoutingType, bool frontRow, double travel) {
  // Traced: (1, any) gives 4; (0, 1) gives 3; (0, 0, front, 0.5) gives 0; (0, 0, front, 0.1) gives
  // 2, since 0.1 is not above 0.1; (2, any) gives 0.
  if (anchorageLocation == 1) return 4;
  if (anchorageLocation != 0) return 0;
  if (beltRoutingType == 1) return 3;
  return frontRow && travel > 0.1 ? 0 : 2;
}

namespace Corvane {

// Seat Belt Anchorage group.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_seat_belt_group, 0x4e, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_seat_belt_group::apply() {
  // Readiness is cleared first, so when the check fails the group stays not ready until the dialog
  // closes again.
  setReadyForApply(false);
  auto* step = static_cast<ZR_SAEWIZ_seat_belt_step*>(getStepAtIndex(0));
  // Status is set even when the check fails, so the next show takes the step's values, not the
  // defaults.
  step->setStatus(true);
  if (!step->CheckInput()) {
    step->setResult(false);
    return;
  }
  step->setResult(true);
  bool standard[2] = {false, false};
  step->askBeltStandard(standard);
  ZR_vpack_seat_belt_data_s belt = {};
  belt.j383_option = standard[0];
  belt.j1369_option = standard[1];
  step->askAnchLoc(&belt.anchorage_location);
  step->askRoutingType(&belt.belt_routing_type);
  const double h56 = tessun::typedValue(stepText(step));
  const std::string occupant = ruleName(step);
  // With either standard on, H56 is written into the occupant and the seat-belt child is created
  // or rewritten. With neither on, the child is deleted and the occupant's H56 is left as it is.
  if (belt.j383_option || belt.j1369_option) {
    ZR_VPACK_update_dpoint_floor(occupant.c_str(), h56);
    ZR_VPACK_create_seat_belt(occupant.c_str(), &belt, true);
  } else {
    ZR_VPACK_delete_child_instance(occupant.c_str(), ZR_SAEWIZ_SEAT_BELT_CLASS, true);
  }
}

bool ZR_SAEWIZ_seat_belt_group::isAvailable() {
  // The design-step cast is enough here, because ruleName only needs askApp.
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  const std::string occupant = ruleName(step);
  // The navigator icon is refreshed on each availability query, whether or not the occupant
  // exists.
  ZR_SAEWIZ_update_child_icon(this, step, occupant.c_str(), ZR_SAEWIZ_SEAT_BELT_CLASS);
  return ZR_SAEWIZ_occupant_exists(occupant.c_str());
}

int ZR_SAEWIZ_seat_belt_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }

WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_seat_belt_group::askMb3Actions() {
  return ZR_SAEWIZ_group_actions(askGroupNumber());
}

// Seat Belt Anchorage step.
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_seat_belt_step, 0x59, kBeltSchema)

void ZR_SAEWIZ_seat_belt_step::askBeltStandard(bool standard[2]) {
  // The BeltStandard list has two elements, read by index.
  for (int i = 0; i < 2; ++i) standard[i] = OM_ask_logical_elem(this, BeltStandardAttId, i);
}
void ZR_SAEWIZ_seat_belt_step::setBeltStandard(const bool standard[2]) {
  for (int i = 0; i < 2; ++i) OM_set_logical_elem(this, BeltStandardAttId, i, standard[i]);
}
void ZR_SAEWIZ_seat_belt_step::askRoutingType(int* routing) { *routing = OM_ask_int(this, RoutingTypeAttId); }
void ZR_SAEWIZ_seat_belt_step::setRoutingType(int routing) { OM_set_int(this, RoutingTypeAttId, routing); }
void ZR_SAEWIZ_seat_belt_step::askDFDist(char* text) {
  const char* stored = OM_ask_string(this, DFDistAttId);
  // A null stored string is copied as empty text. Longer text is cut to fit ZR_SAEWIZ_TEXT_SIZE
  // including its terminator.
  std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : "");
}
void ZR_SAEWIZ_seat_belt_step::setDFDist(const char* text) { OM_set_string(this, DFDistAttId, text); }

bool ZR_SAEWIZ_seat_belt_step::CheckInput() {
  // Zero and negative distances fail the check.
  if (tessun::typedValue(stepText(this)) > 0.0) return true;
  tessun::showRangeError("Distance from D-point to floor(H56):",
                         {"Distance from D-point to floor(H56) must be more than 0.0."});
  return false;
}

int ZR_SAEWIZ_seat_belt_step::uiMain() {
  // The items are filled in enum order; the enum values index this array.
  MT_item_s items[kBeltItemCount];
  drawIntroArea(items, kBeltIntro);
  tessun::setSeparator(items[kBeltSeparator]);
  tessun::setToggle(items[kJ383], "J383", false);
  tessun::setToggle(items[kJ1369], "J1369", false);
  items[kJ383].valueChanged = standardChanged;
  items[kJ1369].valueChanged = standardChanged;
  tessun::setChoice(items[kAnchLoc], MT_OPTION_MENU, "Anchorage Location",
                    {"On Vehicle Structure", "On Seat Assembly"}, 0);
  tessun::setChoice(items[kRouting], MT_OPTION_MENU, "Belt Routing Type",
                    {"Belt Outside Seat or Through Seat Springs", "Seat Belt Routing to Anchorages"}, 0);
  tessun::setTextField(items[kH56], "D-point to Floor(H56)", "0.000000");
  tessun::setBeginGroup(items[kBeltButtonGroup], 1);
  tessun::setBeginGroup(items[kBeltButtonRow], 3);
  tessun::setButton(items[kBeltUpdate], "Update");
  items[kBeltUpdate].bitmap = "update_arrow_blue";
  tessun::setButton(items[kZoneButton], "J383 Illustration");
  items[kZoneButton].bitmap = "select_resulttype";
  tessun::setButton(items[kTetherButton], "J1369 Illustration");
  items[kTetherButton].bitmap = "select_resulttype";
  tessun::setEndGroup(items[kBeltButtonRowEnd]);
  tessun::setEndGroup(items[kBeltButtonGroupEnd]);

  // The returned value identifies the item that closed the dialog and is compared with the step's
  // item offset plus an enum index.
  const int result = tessun::runStepDialog(this, items, kBeltItemCount, openDialog, closeDialog, this);
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kBeltUpdate) {
    // Update applies the group at once with the values closeDialog stored.
    askGroup()->apply();
  } else if (result == offset + kZoneButton) {
    // The flag is set before the illustration so that the dialog shown next keeps what the user
    // typed, not the child's values or the defaults.
    beltComeBack = true;
    showZoneIllustration(this);
  } else if (result == offset + kTetherButton) {
    beltComeBack = true;
    ZR_SBAWIZ_display_tether_illustration();
  }
  return result;
}

}  // namespace Corvane
