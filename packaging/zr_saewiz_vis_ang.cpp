// The occupant packaging wizard's "Vision Angle" step: its dialog with the
// angle grid and the two EEC boxes, the range check of the four angles, the
// picture dialog, and the group's write or delete of the occupant's vision
// angle, EEC windshield datum points and no-obstruction area children.
#include "packaging/zr_saewiz_vis_ang.h"

#include <functional>
#include <string>
#include <utility>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_vis_ang_step;

// Items of the dialog, from the step's first item.
enum {
  // The order is the dialog's item order and must stay so. The sensitivity callback enables the
  // ranges kAngleGridBegin–kAngleSeparator2 and kAngleEecWind–kAngleFrameEnd, and the update row
  // expects Update and Illustration right after kAngleButtonRow.
  kAngleIntro = 0,
  kAngleSeparator,
  kGeometry,
  kAngleGridBegin,
  kCorner,
  kWindshieldHeading,
  kBackliteHeading,
  kUpperLabel,
  kA601,
  kA602,
  kLowerLabel,
  kA611,
  kA612,
  kAngleGridEnd,
  kAngleSeparator2,
  kAngleEecWind,
  kAngleEecObstruction,
  kAngleFrame,
  kAngleButtonRow,
  kAngleUpdate,
  kAngleIllustration,
  kAngleButtonRowEnd,
  kAngleFrameEnd,
  kAngleItemCount
};

// The four angles in the step's order: the field, the name in messages, the
// child's parameter and the record's field.
struct Angle {
  // `item` is the angle's text field, `label` the field's label, `name` the text of range messages
  // and `parameter` the name read under "root:CHILD:".
  int item;
  const char* label;
  const char* name;
  const char* parameter;
  // A pointer to member, so that one loop can read or fill any of the four angles of a record.
  double ZR_vpack_vision_angle_data_s::*field;
};

constexpr int kAngleCount = 4;
// The order matches the argument order of askFVValStr and setFVValStr, which storedAngles and the
// loops indexed by i rely on.
constexpr Angle kAngles[kAngleCount] = {
    {kA601, "A60-1", "Vision Angle to Upper DLO - Windshield (A60-1)", "a60_1", &ZR_vpack_vision_angle_data_s::a60_1},
    {kA602, "A60-2", "Vision Angle to Upper DLO - Backlight (A60-2)", "a60_2", &ZR_vpack_vision_angle_data_s::a60_2},
    {kA611, "A61-1", "Vision Angle to Lower DLO - Windshield (A61-1)", "a61_1", &ZR_vpack_vision_angle_data_s::a61_1},
    {kA612, "A61-2", "Vision Angle to Lower DLO - Backlight (A61-2)", "a61_2", &ZR_vpack_vision_angle_data_s::a61_2},
};

// The group's three children: the vision angle, the EEC windshield datum
// points and the EEC no-obstruction area.
constexpr const char* kChildClasses[] = {ZR_SAEWIZ_VISION_ANGLE_CLASS, ZR_SAEWIZ_EEC_WIND_CLASS,
                                         ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS};

// Set by "Illustration": the next display shows the step's own values.
bool angleKeepValues = false;
// The flag goes back to false with the library's state.
const tessun::LibraryStateReset angleReset([] { angleKeepValues = false; });

// The step is taken as the group's first step and cast without a check.
ZR_SAEWIZ_vis_ang_step* angleStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_vis_ang_step*>(group->getStepAtIndex(0));
}

// The stored angles, in the step's order.
void storedAngles(ZR_SAEWIZ_vis_ang_step* step, double values[kAngleCount]) {
  // The copied texts are thrown away; only the evaluated numbers are kept.
  char texts[kAngleCount][ZR_SAEWIZ_TEXT_SIZE];
  step->askFVValStr(texts[0], &values[0], texts[1], &values[1], texts[2], &values[2], texts[3], &values[3]);
}

// What the dialog shows.
struct AngleShown {
  bool geometry = false;
  bool eecWind = false;
  bool eecObstruction = false;
  // Zeroed here, then replaced by the defaults record's vision angle data.
  ZR_vpack_vision_angle_data_s values{};
};

// The step's own values after an illustration or once the step has been
// entered in this run; on the first display of an edit the children's (each
// box on exactly when its child exists, the angles the vision angle
// child's or the defaults); the defaults otherwise.
AngleShown angleShownValues(ZR_SAEWIZ_vis_ang_step* step, const ZR_SAEWIZ_occupant_defaults_s& record,
                  const std::string& occupant) {
  tessun::HostStringArray children;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(occupant.c_str(), ZR_SAEWIZ_VISION_ANGLE_CLASS, children.count(),
                                              children.strings()));
  // Only the first vision angle child, in the host's order, is used.
  const std::string child = children.size() > 0 ? children.data()[0] : "";
  const bool status = step->askStatus(), firstEdit = step->askFirstEdit();
  AngleShown s;
  s.values = record.vision_angle;
  // The step's own values are used once it has been visited outside its first edit, or right after
  // "Illustration" even on a first edit.
  if ((status && !firstEdit) || angleKeepValues) {
    step->askFVOption(&s.geometry);
    double values[kAngleCount];
    storedAngles(step, values);
    for (int i = 0; i < kAngleCount; ++i) s.values.*kAngles[i].field = values[i];
    step->askEECWOption(&s.eecWind);
    step->askEECOOption(&s.eecObstruction);
  } else if (status) {
    s.geometry = !child.empty();
    for (const Angle& a : kAngles)
      if (!child.empty())
        tessun::ruleParameterFound(
            ZR_RL_ask_number(("root:" + child + ":" + a.parameter + ":").c_str(), &(s.values.*a.field)));
    s.eecWind = ZR_SAEWIZ_has_child(occupant.c_str(), ZR_SAEWIZ_EEC_WIND_CLASS);
    s.eecObstruction = ZR_SAEWIZ_has_child(occupant.c_str(), ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS);
  } else {
    // For a step not yet visited, the boxes come from the defaults record.
    s.geometry = record.vision_angle.vision_angle_option;
    s.eecWind = record.vision_angle.eec_windshield_datum_option;
    s.eecObstruction = record.vision_angle.eec_no_obstruction_option;
  }
  return s;
}

}  // namespace

void ZR_SAEWIZ_vis_ang_sensitivity_cb(MT_dialog_p dialog) {
  const bool geometry = mtAskItem(dialog, kGeometry)->ivalue != 0;
  // The geometry toggle enables or disables the whole grid down to the second separator. The EEC
  // boxes and the button frame stay sensitive either way.
  for (int i = kAngleGridBegin; i <= kAngleSeparator2; ++i) mtChangeItemSensitivity(dialog, i, geometry);
  for (int i = kAngleEecWind; i <= kAngleFrameEnd; ++i) mtChangeItemSensitivity(dialog, i, true);
}

namespace {

// Runs again on each change of the geometry toggle, so the grid follows the box while the dialog
// is open.
void geometryChanged(MT_dialog_p dialog, int, void*) { ZR_SAEWIZ_vis_ang_sensitivity_cb(dialog); }

}  // namespace

void ZR_SAEWIZ_vis_ang_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_vis_ang_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const AngleShown s = angleShownValues(step, record, ZR_SAEWIZ_group_rule_name(step->askGroup()));
  mtAskItem(dialog, kGeometry)->ivalue = s.geometry ? 1 : 0;
  mtAskItem(dialog, kAngleEecWind)->ivalue = s.eecWind ? 1 : 0;
  mtAskItem(dialog, kAngleEecObstruction)->ivalue = s.eecObstruction ? 1 : 0;
  for (const Angle& a : kAngles) mtAskItem(dialog, a.item)->text = tessun::formatValue(s.values.*a.field);
  // Called after the items are filled, so that the grid's sensitivity matches the toggle value
  // just shown.
  ZR_SAEWIZ_vis_ang_sensitivity_cb(dialog);
  // Cleared here, so only the first display after an illustration keeps the step's values.
  angleKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Input the parameters for vision angles ");
}

// Copies the dialog's toggles and texts into the step's fields without checks and marks the group
// ready; apply and CheckInput later read these stored values.
void ZR_SAEWIZ_vis_ang_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_vis_ang_step*>(client);
  MT_dialog_p dialog = data->dialog;
  step->setFVOption(mtAskItem(dialog, kGeometry)->ivalue != 0);
  step->setFVValStr(mtAskItem(dialog, kA601)->text.c_str(), mtAskItem(dialog, kA602)->text.c_str(),
                    mtAskItem(dialog, kA611)->text.c_str(), mtAskItem(dialog, kA612)->text.c_str());
  step->setEECWOption(mtAskItem(dialog, kAngleEecWind)->ivalue != 0);
  step->setEECOOption(mtAskItem(dialog, kAngleEecObstruction)->ivalue != 0);
  step->askGroup()->setReadyForApply(true);
}

void ZR_SAEWIZ_vis_ang_show_illustration() {
  const char* const pictures[][2] = {
      {"vpack_sae_vision_angle_illustration.bmp", "Vision Angle"},
      {"vpack_eec_no_obstruction_area_illustration.bmp", "No Obstruction Area"},
      {"vpack_eec_windshield_points_illustration.bmp", "Windshield Datum Points"},
  };
  // Three pictures plus the close item fill all four items; `n` ends at 4.
  MT_item_s items[4];
  int n = 0;
  for (const auto& picture : pictures) tessun::setBitmap(items[n++], picture[0], picture[1]);
  int result = 0;
  // The close item's result is bound but not read after the dialog.
  items[n].kind = MT_CLOSE;
  items[n++].bound = &result;
  mtExtendedDialog("", "", items, n);
}

namespace Corvane {

// Vision Angle group.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_vis_ang_group, 0x4f, ZR_SAEWIZ_SCHEMA)

int ZR_SAEWIZ_vis_ang_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_vis_ang_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

bool ZR_SAEWIZ_vis_ang_group::isAvailable() {
  // The group is available only with an eyellipse. The icon is refreshed on every call, whatever
  // the answer.
  const bool eyellipse = ZR_SAEWIZ_has_eyellipse(ZR_SAEWIZ_group_rule_name(this).c_str());
  ZR_SAEWIZ_update_vis_ang_icon(this);
  return eyellipse;
}

void ZR_SAEWIZ_vis_ang_group::apply() {
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_vis_ang_step* step = angleStepOf(this);
  // A failed check returns before any child is written or deleted, and it leaves the step's result
  // false.
  if (!ZR_SAEWIZ_input_checked(step)) return;
  const std::string occupant = ZR_SAEWIZ_group_rule_name(this);
  // Zero-initialised, so any field the step does not store stays 0 in what is written.
  ZR_vpack_vision_angle_data_s data{};
  double values[kAngleCount];
  storedAngles(step, values);
  for (int i = 0; i < kAngleCount; ++i) data.*kAngles[i].field = values[i];
  step->askEECWOption(&data.eec_windshield_datum_option);
  step->askEECOOption(&data.eec_no_obstruction_option);
  step->askFVOption(&data.vision_angle_option);
  // Each child follows its own box: written when it is on, deleted when
  // it is off.
  const char* name = occupant.c_str();
  // The lambdas capture `name` and `data` by reference; both outlive the loop below, which is the
  // only place they are called.
  const struct {
    bool on;
    std::function<void()> write;
    const char* ruleClass;
  } children[] = {
      {data.vision_angle_option, [&] { ZR_VPACK_create_vision_angle(name, &data, true); }, kChildClasses[0]},
      {data.eec_windshield_datum_option, [&] { ZR_VPACK_create_eec_vision_wind(name, true); }, kChildClasses[1]},
      {data.eec_no_obstruction_option, [&] { ZR_VPACK_create_eec_vision_obstruction(name, true); },
       kChildClasses[2]},
  };
  // Handled in the order vision angle, windshield datum points, no-obstruction area. An unticked
  // box deletes that child.
  for (const auto& child : children) {
    if (child.on)
      child.write();
    else
      ZR_VPACK_delete_child_instance(name, child.ruleClass, true);
  }
}

// Vision Angle step.
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_vis_ang_step, 0x5d, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_vis_ang_step::askFVValStr(char* a601, double* v601, char* a602, double* v602, char* a611,
                                         double* v611, char* a612, double* v612) {
  // Each attribute is paired with its caller's text buffer (ZR_SAEWIZ_TEXT_SIZE) and number. The
  // number is evaluated from the copied text, so a text cut to fit is evaluated as cut.
  const std::pair<OM::AttributeId*, std::pair<char*, double*>> angles[] = {
      {&A601StrAttId, {a601, v601}}, {&A602StrAttId, {a602, v602}},
      {&A611StrAttId, {a611, v611}}, {&A612StrAttId, {a612, v612}}};
  for (const auto& [id, out] : angles) {
    ZR_SAEWIZ_copy_text(OM_ask_string(this, *id), out.first);
    *out.second = tessun::typedValue(out.first);
  }
}

// Texts are stored as typed; the range check happens only in CheckInput.
void ZR_SAEWIZ_vis_ang_step::setFVValStr(const char* a601, const char* a602, const char* a611, const char* a612) {
  OM_set_string(this, A601StrAttId, a601);
  OM_set_string(this, A602StrAttId, a602);
  OM_set_string(this, A611StrAttId, a611);
  OM_set_string(this, A612StrAttId, a612);
}

// Each angle must lie in 0–90 inclusive; NaN fails both comparisons. Only the first failure is
// shown: A60-1 at 95 reports "Vision Angle to Upper DLO - Windshield (A60-1)" and stops.
bool ZR_SAEWIZ_vis_ang_step::CheckInput() {
  double values[kAngleCount];
  storedAngles(this, values);
  for (int i = 0; i < kAngleCount; ++i) {
    if (values[i] >= 0.0 && values[i] <= 90.0) continue;
    const std::string name = kAngles[i].name;
    tessun::showRangeError(name + ":", {name + " must be in the range - 0 - 90.0 degree."});
    return false;
  }
  return true;
}

int ZR_SAEWIZ_vis_ang_step::uiMain() {
  MT_item_s items[kAngleItemCount];
  drawIntroArea(items, kAngleIntro);
  tessun::setSeparator(items[kAngleSeparator]);
  // The initial states of the toggles and texts are replaced by the construct callback before the
  // dialog shows.
  tessun::setToggle(items[kGeometry], "Display Geometry", false);
  items[kGeometry].valueChanged = geometryChanged;
  // The grid: columns windshield and backlite, rows upper and lower
  // daylight opening.
  tessun::setBeginGroup(items[kAngleGridBegin], 3);
  tessun::setLabel(items[kCorner], "");
  tessun::setLabel(items[kWindshieldHeading], "Windshield");
  tessun::setLabel(items[kBackliteHeading], "Backlite");
  tessun::setLabel(items[kUpperLabel], "Vision Angle to Upper DLO");
  tessun::setLabel(items[kLowerLabel], "Vision Angle to Lower DLO");
  for (const Angle& a : kAngles) tessun::setTextField(items[a.item], a.label, "0.000000");
  tessun::setEndGroup(items[kAngleGridEnd]);
  tessun::setSeparator(items[kAngleSeparator2]);
  tessun::setToggle(items[kAngleEecWind], "Windshield Datum Points(EEC)", false);
  tessun::setToggle(items[kAngleEecObstruction], "No Obstruction Area in Direct Field of View(EEC)", false);
  tessun::setBeginGroup(items[kAngleFrame], 1);
  // The update row takes the four items from kAngleButtonRow to kAngleButtonRowEnd.
  ZR_SAEWIZ_set_update_row(&items[kAngleButtonRow]);
  tessun::setEndGroup(items[kAngleFrameEnd]);

  const int result = tessun::runStepDialog(this, items, kAngleItemCount, ZR_SAEWIZ_vis_ang_step_construct_cb,
                                           ZR_SAEWIZ_vis_ang_step_destroy_cb, this);
  // The flag is set before the picture dialog opens, so the step's next display keeps the values
  // just typed.
  if (ZR_SAEWIZ_update_row_pressed(this, result, kAngleButtonRow)) {
    angleKeepValues = true;
    ZR_SAEWIZ_vis_ang_show_illustration();
  }
  return result;
}

}  // namespace Corvane

// `||` stops at the first child found; any one of the three counts as the feature existing.
void ZR_SAEWIZ_update_vis_ang_icon(Corvane::ZR_SAEWIZ_vis_ang_group* group) {
  const std::string occupant = ZR_SAEWIZ_group_rule_name(group);
  bool exists = false;
  for (const char* ruleClass : kChildClasses) exists = exists || ZR_SAEWIZ_has_child(occupant.c_str(), ruleClass);
  group->setIcon(ZR_SAEWIZ_feature_icon(angleStepOf(group), exists));
}
