// The occupant packaging wizard's "Steering Wheel" step: its dialog with the
// centre picked in the graphics window or in the point dialog, the range
// checks, and the group's write of the occupant's steering wheel child.
#include "packaging/zr_saewiz_steer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/display.h"
#include "host/packaging.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_STEER_VALUE_COUNT;

constexpr const char* kSteeringClass = "%kz_zr_sae_steering_wheel_position";
constexpr const char* kSteerIllustration = "vpack_steering_wheel_illustration.bmp";

// The result with which the dialog asks for the centre in the point dialog
// because it cannot select in the graphics window.
constexpr int kSteerPointDialogResult = 888;

// Set by "Illustration" and the point dialog: the next display takes the
// step's own values.
bool steerKeepValues = false;
// Set when the group wrote the child: the next display shows the centre and
// the four position values the child computed from what was written. A
// write that failed (reported and rolled back) leaves it clear.
bool steerShowComputed = false;

const tessun::LibraryStateReset steerReset([] {
  steerKeepValues = false;
  steerShowComputed = false;
});

// Items of the dialog, from the step's first item.
enum {
  kSteerIntro = 0,
  kIntro2,
  kSteerSeparator1,
  kGeomOption,
  kSteerMethod,
  kSteerSeparator2,
  kCentreBegin,
  kL,
  kW,
  kH,
  kCentreEnd,
  kSeparator3,
  kL11,
  kH17,
  kSeparator4,
  kL7,
  kH13,
  kSeparator5,
  kA18,
  kW9,
  kWidth,
  kHeight,
  kSteerButtonsBegin,
  kSteerUpdate,
  kSteerInformation,
  kIllustrationButton,
  kSteerButtonsEnd,
  kSteerSelection,
  kSteerItemCount
};

// The field of each value, in value order.
constexpr int kValueItems[ZR_SAEWIZ_STEER_VALUE_COUNT] = {kL,  kW,  kH,  kL11,   kH17,   kL7,
                                                          kH13, kA18, kW9, kWidth, kHeight};

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_steer_step;

// One display of the step's dialog.
struct SteerDialog {
  ZR_SAEWIZ_steer_step* step = nullptr;
  MT_dialog_p dialog = nullptr;
  UI_POINT_frame_s frame;
};

ZR_SAEWIZ_app* steerAppOf(ZR_SAEWIZ_steer_step* step) { return static_cast<ZR_SAEWIZ_app*>(step->askApp()); }

std::string steerRuleNameOf(ZR_SAEWIZ_steer_step* step) {
  char name[ZR_SAEWIZ_TEXT_SIZE] = "";
  steerAppOf(step)->askRuleName(name);
  return name;
}

// The occupant's first steering wheel child; empty when it has none.
std::string steeringChild(const std::string& rule) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(rule.c_str(), kSteeringClass, names.count(), names.strings()));
  return names.size() > 0 ? std::string(names.data()[0]) : std::string();
}

std::string steerChildPath(const std::string& child, const char* parameter) {
  return "root:" + child + ":" + parameter + ":";
}

void toVehicle(ZR_SAEWIZ_steer_step* step, const double absolute[3], double vehicle[3]) {
  double origin[3], matrix[9];
  steerAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, vehicle);
}

void toAbsolute(ZR_SAEWIZ_steer_step* step, const double vehicle[3], double absolute[3]) {
  double origin[3], matrix[9];
  steerAppOf(step)->askVehicleCsys(origin, matrix);
  ZR_map_point_csys2abs(origin, matrix, vehicle, absolute);
}

bool byCoordinates(int method) { return method == Corvane::ZR_SAEWIZ_STEER_BY_COORDINATES; }

// A marker with its label at a point of the vehicle coordinate system, the
// earlier temporary display gone.
void showCentre(ZR_SAEWIZ_steer_step* step, const double vehicle[3], const char* label) {
  double absolute[3];
  toAbsolute(step, vehicle, absolute);
  DSS_TEMP_erase_temp_display();
  std::string text = label;
  ZR_UTIL_display_point_label(absolute, text.data());
}

// The fields each method takes; the others are insensitive. W always counts.
void setMethodSensitivity(MT_dialog_p dialog, int method) {
  if (method < 0 || method > 2) return;
  const bool coordinates = method == 0, ahp = method == 1, torso = method == 2;
  for (int i : {kL, kH}) mtChangeItemSensitivity(dialog, i, coordinates);
  for (int i : {kL11, kH17}) mtChangeItemSensitivity(dialog, i, ahp);
  for (int i : {kL7, kH13}) mtChangeItemSensitivity(dialog, i, torso);
}

void ZR_SAEWIZ_steer_step_method_cb(MT_dialog_p dialog, int item, void*) { setMethodSensitivity(dialog, mtAskItem(dialog, item)->ivalue); }

void ZR_SAEWIZ_steer_step_point_cb(UI_POINT_frame_s* frame, const double point[3], void* client);

// Arms the dialog's point selection; a dialog that cannot select ends so
// that the point dialog asks instead.
void steerArmSelection(SteerDialog* d, const char* prompt) {
  if (UI_POINT_activate_selection(&d->frame, prompt, ZR_SAEWIZ_steer_step_point_cb, d) != 0)
    mtEndEventLoop(d->dialog, kSteerPointDialogResult);
}

// A point picked in the graphics window gives L, W and H, whichever of them
// the method uses.
void ZR_SAEWIZ_steer_step_point_cb(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<SteerDialog*>(client);
  const bool coordinates = byCoordinates(mtAskItem(d->dialog, kSteerMethod)->ivalue);
  const double picked[3] = {point[0], point[1], point[2]};
  double vehicle[3];
  toVehicle(d->step, picked, vehicle);
  for (int i = 0; i < 3; ++i) mtAskItem(d->dialog, kValueItems[i])->text = tessun::formatValue(vehicle[i]);
  showCentre(d->step, vehicle, coordinates ? "Steering Wheel Center Point" : "SWC W Coordinate Point");
  UI_POINT_deactivate_selection(frame);
  steerArmSelection(d, coordinates ? "Define SWC Point" : "Define W Coordinate for SWC Point");
}

// What the dialog shows: the step's values after a step button or once the
// step has been entered in this run, the child's on the first display of an
// edit, the defaults otherwise. The centre and the four position values are
// those the child computed on the first display of an edit and after the
// group wrote the child; on any other display (after "Illustration", the
// point dialog or a failed check) they are what the user left in them.
struct SteerShown {
  bool geomOption = false;
  int method = 0;
  double values[ZR_SAEWIZ_STEER_VALUE_COUNT] = {};
};

SteerShown steerShownValues(ZR_SAEWIZ_steer_step* step, const std::string& child) {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool status = step->askStatus(), firstEdit = step->askFirstEdit();
  SteerShown s;
  if ((status && !firstEdit) || steerKeepValues) {
    step->askGeomOption(&s.geomOption);
    step->askSteerMethod(&s.method);
    char text[ZR_SAEWIZ_TEXT_SIZE];
    for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i) step->askSteerValueStr(i, text, &s.values[i]);
  } else if (status && firstEdit && !child.empty()) {
    tessun::ruleParameterFound(ZR_RL_ask_boolean(steerChildPath(child, "geom_option").c_str(), &s.geomOption));
    tessun::ruleParameterFound(ZR_RL_ask_integer(steerChildPath(child, "swc_method").c_str(), &s.method));
    const std::pair<int, const char*> numbers[] = {{Corvane::ZR_SAEWIZ_STEER_A18, "steering_wheel_angle"},
                                                   {Corvane::ZR_SAEWIZ_STEER_W9, "swc_outside_diameter"},
                                                   {Corvane::ZR_SAEWIZ_STEER_WIDTH, "cross_section_width"},
                                                   {Corvane::ZR_SAEWIZ_STEER_HEIGHT, "cross_section_height"}};
    for (const auto& [index, parameter] : numbers)
      tessun::ruleParameterFound(ZR_RL_ask_number(steerChildPath(child, parameter).c_str(), &s.values[index]));
  } else {
    const ZR_vpack_steer_data_s& r = record.steer;
    s.geomOption = r.geom_option;
    s.method = r.swc_method;
    const double values[ZR_SAEWIZ_STEER_VALUE_COUNT] = {
        r.swc_input_x,           byCoordinates(r.swc_method) ? r.swc_input_y : r.swc_y,
        r.swc_input_z,           r.ahp_swc_len,
        r.ahp_swc_heg,           r.steer_torso_clearance,
        r.steer_thigh_clearance, r.steering_wheel_angle,
        r.swc_outside_diameter,  r.cross_section_width,
        r.cross_section_height};
    for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i) s.values[i] = values[i];
  }
  if (!child.empty() && (firstEdit || steerShowComputed)) {
    double absolute[3] = {0.0, 0.0, 0.0};
    if (tessun::ruleParameterFound(ZR_RL_ask_point(steerChildPath(child, "SWC").c_str(), absolute)))
      toVehicle(step, absolute, &s.values[Corvane::ZR_SAEWIZ_STEER_L]);
    int count = 0;
    double* computed = nullptr;
    const bool found =
        tessun::ruleParameterFound(ZR_RL_ask_number_list(steerChildPath(child, "Calculate_Param").c_str(), &count, &computed));
    tessun::HostArray<double> held(computed);
    for (int i = 0; found && computed && i < 4 && i < count; ++i) s.values[Corvane::ZR_SAEWIZ_STEER_L11 + i] = computed[i];
  }
  return s;
}

void ZR_SAEWIZ_steer_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<SteerDialog*>(client);
  d->dialog = dialog;
  ZR_SAEWIZ_steer_step* step = d->step;
  WIZ_step_enable_finish_button(dialog);
  UI_POINT_set_reset_frame(&d->frame, false);
  UI_POINT_set_dialog_data(&d->frame, dialog);
  UI_POINT_set_method(&d->frame, 0);
  UI_POINT_set_point_type(&d->frame, 0);
  steerArmSelection(d, "Define SWC Point");

  const std::string child = steeringChild(steerRuleNameOf(step));
  const SteerShown s = steerShownValues(step, child);
  mtAskItem(dialog, kGeomOption)->ivalue = s.geomOption ? 1 : 0;
  tessun::selectChoice(*mtAskItem(dialog, kSteerMethod), s.method);
  for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i)
    mtAskItem(dialog, kValueItems[i])->text = tessun::formatValue(s.values[i]);
  setMethodSensitivity(dialog, s.method);
  if (child.empty()) mtChangeItemSensitivity(dialog, kSteerInformation, false);

  steerKeepValues = false;
  steerShowComputed = false;
  step->setFirstEdit(false);
  steerAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Input parameters steering wheel center and shape");
}

void ZR_SAEWIZ_steer_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<SteerDialog*>(client);
  UI_POINT_deactivate_selection(&d->frame);
  ZR_SAEWIZ_steer_step* step = d->step;
  step->setGeomOption(mtAskItem(data->dialog, kGeomOption)->ivalue != 0);
  step->setSteerMethod(mtAskItem(data->dialog, kSteerMethod)->ivalue);
  for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i)
    step->setSteerValueStr(i, mtAskItem(data->dialog, kValueItems[i])->text.c_str());
  step->askGroup()->setReadyForApply(true);
}

}  // namespace

namespace Corvane {

// Steering Wheel group.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_steer_group, 0x45, ZR_SAEWIZ_SCHEMA)

int ZR_SAEWIZ_steer_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_steer_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

bool ZR_SAEWIZ_steer_group::isAvailable() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  char name[ZR_SAEWIZ_TEXT_SIZE] = "";
  static_cast<ZR_SAEWIZ_app*>(askApp())->askRuleName(name);
  const bool exists = ZR_SAEWIZ_occupant_exists(name);
  ZR_SAEWIZ_update_steer_icon(this);
  return exists && record.occupant.occupant_row == 0 && record.occupant.row_position == 0;
}

void ZR_SAEWIZ_steer_group::apply() {
  ZR_WIZ_step_group::apply();
  auto* step = static_cast<ZR_SAEWIZ_steer_step*>(getStepAtIndex(0));
  step->setStatus(true);
  if (!step->CheckInput()) {
    step->setResult(false);
    return;
  }
  step->setResult(true);
  ZR_vpack_steer_data_s data{};
  step->askGeomOption(&data.geom_option);
  step->askSteerMethod(&data.swc_method);
  double v[ZR_SAEWIZ_STEER_VALUE_COUNT];
  char text[ZR_SAEWIZ_TEXT_SIZE];
  for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i) step->askSteerValueStr(i, text, &v[i]);
  data.swc_input_x = v[ZR_SAEWIZ_STEER_L];
  data.swc_input_y = v[ZR_SAEWIZ_STEER_W];
  data.swc_input_z = v[ZR_SAEWIZ_STEER_H];
  data.swc_y = v[ZR_SAEWIZ_STEER_W];
  data.ahp_swc_len = v[ZR_SAEWIZ_STEER_L11];
  data.ahp_swc_heg = v[ZR_SAEWIZ_STEER_H17];
  data.steer_torso_clearance = v[ZR_SAEWIZ_STEER_L7];
  data.steer_thigh_clearance = v[ZR_SAEWIZ_STEER_H13];
  data.steering_wheel_angle = v[ZR_SAEWIZ_STEER_A18];
  data.swc_outside_diameter = v[ZR_SAEWIZ_STEER_W9];
  data.cross_section_width = v[ZR_SAEWIZ_STEER_WIDTH];
  data.cross_section_height = v[ZR_SAEWIZ_STEER_HEIGHT];
  // Only a child written from these values has computed what the step
  // shows next; after a failed write the step keeps what the user typed.
  if (ZR_VPACK_create_steering_wheel(steerRuleNameOf(step).c_str(), &data, true)) steerShowComputed = true;
}

// Steering Wheel step.
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_steer_step, 0x55, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_steer_step::askSteerValueStr(int index, char* text, double* value) {
  if (index < 0 || index >= ZR_SAEWIZ_STEER_VALUE_COUNT) return;
  const char* stored = OM_ask_string_elem(this, SteerValueAttId, index);
  std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : "");
  *value = tessun::textValue(text);
}

void ZR_SAEWIZ_steer_step::setSteerValueStr(int index, const char* text) {
  if (index >= 0 && index < ZR_SAEWIZ_STEER_VALUE_COUNT) OM_set_string_elem(this, SteerValueAttId, index, text);
}

bool ZR_SAEWIZ_steer_step::CheckInput() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  int method = 0;
  askSteerMethod(&method);
  // The values as a check takes them: one that is no finite number is NaN,
  // which every range below refuses with its own message.
  double v[ZR_SAEWIZ_STEER_VALUE_COUNT];
  std::string texts[ZR_SAEWIZ_STEER_VALUE_COUNT];
  char text[ZR_SAEWIZ_TEXT_SIZE];
  for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i) {
    askSteerValueStr(i, text, &v[i]);
    texts[i] = text;
    v[i] = tessun::typedValue(texts[i]);
  }

  // A value that must be more than 0.0.
  auto positive = [&](int index, const char* label, const char* rule) {
    if (v[index] > 0.0) return true;
    tessun::showRangeError(label, {rule});
    return false;
  };
  auto within = [&](int index, double low, double high, const char* label, const char* rule) {
    if (!tessun::outsideRange(v[index], low, high)) return true;
    tessun::showRangeError(label, {rule});
    return false;
  };

  if (method == ZR_SAEWIZ_STEER_BY_AHP &&
      (!positive(ZR_SAEWIZ_STEER_L11, "AHP to SWC X (L11):", "AHP to SWC X(L11) must be more than 0.0.") ||
       !positive(ZR_SAEWIZ_STEER_H17, "AHP to SWC Z (H17):", "AHP to SWC Z(H17) must be more than 0.0.")))
    return false;
  if (method == ZR_SAEWIZ_STEER_BY_TORSO_THIGH &&
      (!positive(ZR_SAEWIZ_STEER_L7, "Steering Wheel Torso Clearance (L7):",
                 "Steering Wheel Torso Clearance (L7) must be more than 0.0.") ||
       !positive(ZR_SAEWIZ_STEER_H13, "Steering Wheel to Thigh Line (H13):",
                 "Steering Wheel to Thigh Line (H13) must be more than 0.0.")))
    return false;
  if (!within(ZR_SAEWIZ_STEER_A18, 0.0, 90.0, "Steering Wheel Angle (A18):",
              "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg."))
    return false;
  const bool classA = record.vehicle.vehicle_class == 0;
  if (!within(ZR_SAEWIZ_STEER_W9, tessun::fromMillimetres(classA ? 0.0 : 450.0),
              tessun::fromMillimetres(classA ? 450.0 : 560.0), "Outside Diameter (W9):",
              classA ? "Outside Diameter (W9) must be in the range - 0 - 450 mm."
                     : "Outside Diameter (W9) must be in the range - 450 - 560 mm."))
    return false;
  if (!positive(ZR_SAEWIZ_STEER_WIDTH, "Cross Section Width:", "Cross Section Width must be more than 0.0.") ||
      !positive(ZR_SAEWIZ_STEER_HEIGHT, "Cross Section Height:", "Cross Section Height must be more than 0.0."))
    return false;
  // Every value is written, also those without a range for this method (the
  // coordinates, and the other methods' distances): one of them that is no
  // finite number is refused as the expression it is.
  for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i)
    if (std::isnan(v[i]) && !tessun::checkFiniteText(texts[i])) return false;
  return true;
}

int ZR_SAEWIZ_steer_step::uiMain() {
  SteerDialog d;
  d.step = this;

  MT_item_s items[kSteerItemCount];
  drawIntroArea(items, kSteerIntro);
  tessun::setSeparator(items[kSteerSeparator1]);
  tessun::setToggle(items[kGeomOption], "Create Steering Wheel Criteria Geometry", false);
  tessun::setChoice(items[kSteerMethod], MT_OPTION_MENU, "Define steering wheel center by",
                    {"Coordinates", "AHP", "Torso/Thigh"}, 0);
  items[kSteerMethod].valueChanged = ZR_SAEWIZ_steer_step_method_cb;
  items[kSteerMethod].valueClient = &d;
  tessun::setSeparator(items[kSteerSeparator2]);
  tessun::setBeginGroup(items[kCentreBegin], 3);
  const char* const labels[ZR_SAEWIZ_STEER_VALUE_COUNT] = {
      "L", "W", "H", "AHP to SWC Length (L11)", "AHP to SWC Height (H17)", "SW Torso Clearance(L7)",
      "SW to Thigh Line(H13)", "Steering Wheel Angle (A18)", "Steering Wheel Diameter (W9)", "Cross Section Width",
      "Cross Section Height"};
  for (int i = 0; i < ZR_SAEWIZ_STEER_VALUE_COUNT; ++i)
    tessun::setTextField(items[kValueItems[i]], labels[i], "0.000000");
  tessun::setEndGroup(items[kCentreEnd]);
  for (int i : {kSeparator3, kSeparator4, kSeparator5}) tessun::setSeparator(items[i]);
  tessun::setBeginGroup(items[kSteerButtonsBegin], 3);
  const std::pair<int, const char*> buttons[] = {
      {kSteerUpdate, "update_arrow_blue"}, {kSteerInformation, "information"}, {kIllustrationButton, "select_resulttype"}};
  const char* const buttonLabels[] = {"Update", "Information", "Illustration"};
  for (int i = 0; i < 3; ++i) {
    tessun::setButton(items[buttons[i].first], buttonLabels[i]);
    items[buttons[i].first].bitmap = buttons[i].second;
  }
  tessun::setEndGroup(items[kSteerButtonsEnd]);
  tessun::setSelection(items[kSteerSelection]);

  ZR_UTIL_init_point_options(UI_POINT_ask_options_ptr(&d.frame));
  UI_POINT_show_toolbar(&d.frame);

  const int result = tessun::runStepDialog(this, items, kSteerItemCount, ZR_SAEWIZ_steer_step_construct_cb, ZR_SAEWIZ_steer_step_destroy_cb, &d);
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kSteerUpdate) {
    askGroup()->apply();
  } else if (result == kSteerPointDialogResult) {
    steerKeepValues = true;
    ZR_SAEWIZ_steer_step_pick_point(this);
  } else if (result == offset + kSteerInformation) {
    ZR_VPACK_inquire_child_dialog(steerRuleNameOf(this).c_str(), 0);
  } else if (result == offset + kIllustrationButton) {
    steerKeepValues = true;
    std::string bitmap = kSteerIllustration;
    ZR_UTIL_show_illustration(bitmap.data());
  }
  return result;
}

}  // namespace Corvane

void ZR_SAEWIZ_update_steer_icon(Corvane::ZR_SAEWIZ_steer_group* group) {
  char name[ZR_SAEWIZ_TEXT_SIZE] = "";
  static_cast<ZR_SAEWIZ_app*>(group->askApp())->askRuleName(name);
  ZR_SAEWIZ_update_child_icon(group, static_cast<Corvane::ZR_WIZ_design_step*>(group->getStepAtIndex(0)), name,
                              kSteeringClass);
}

void ZR_SAEWIZ_steer_step_pick_point(Corvane::ZR_SAEWIZ_steer_step* step) {
  int method = 0;
  step->askSteerMethod(&method);
  const bool coordinates = byCoordinates(method);
  double vehicle[3], point[3];
  char text[ZR_SAEWIZ_TEXT_SIZE];
  for (int i = 0; i < 3; ++i) step->askSteerValueStr(i, text, &vehicle[i]);
  toAbsolute(step, vehicle, point);
  int response = 0;
  ZR_UTIL_pick_point_location(coordinates ? "Define SWC Point" : "Define SWC Y Coordinate", point, &response);
  if (response == MT_CANCEL || response == MT_BACK) return;
  toVehicle(step, point, vehicle);
  for (int i = 0; i < 3; ++i) step->setSteerValueStr(i, tessun::formatValue(vehicle[i]).c_str());
  showCentre(step, vehicle, coordinates ? "Steering Wheel Center Point" : "SWC Y Coordinate Point");
}
