// The "Options" group (the stored values of the options and head clearance
// steps, its availability, apply and navigator action) and the options step
// of an OCT1985 eyellipse: lean with W3 and W7, head movement.
#include "eyellipse/zr_elwiz_option.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_clearance.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_2002_pages.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_para_class_b.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"

namespace Corvane {

// Keeps the options group's stored values and runs the options step of an OCT1985 eyellipse. The
// group's ask/set pairs read and write persistent attributes: the lean and head movement values of
// the options step, four head clearance switches with values, and three further clearance entries
// with their points. The head contour display step reads the clearance switches to decide which
// rows it offers. isAvailable and askMb3Actions choose by standard, and apply runs the check of
// whichever of the group's three steps is current. The options step loads stored values once it
// has been entered and the defaults record before that, writes every item back on close, and
// check_input tests W3 and W7 against the shoulder-room range and the W20 text of the
// vehicle-parameter step that holds it.
ZR_DEFINE_CLASS(ZR_ELWIZ_option_group, ZR_WIZ_step_group, 0x4e, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_ELWIZ")

ZR_DEFINE_CLASS(ZR_ELWIZ_option_step, ZR_WIZ_design_step, 0x5a, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_ELWIZ")

namespace {
const tessun::ClassRegistrar<ZR_ELWIZ_option_group, ZR_ELWIZ_option_step> optionRegistrar;
}  // namespace

ZR_DEFINE_GROUP_FACTORY(ZR_ELWIZ_option_group, WIZARD_step_group)

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_option_step, ZR_ELWIZ_option_step)

ZR_ELWIZ_option_group* ZR_ELWIZ_option_group_of(ZR_WIZ_design_step* step) {
  // The cast holds only for steps whose group is the options group.
  return static_cast<ZR_ELWIZ_option_group*>(step->askGroup());
}

// ---------------------------------------------------------------------------
// Group accessors.

void ZR_ELWIZ_option_group::askOptionParameters(bool* lean, double* w3, double* w7, bool* headMovement,
                                                int* direction, double* angle, double* distance) {
  *lean = OM_ask_logical(this, Lean_OnOffAttId);
  *w3 = OM_ask_real(this, Shoulder_Room_W3AttId);
  *w7 = OM_ask_real(this, Steering_Wheel_Center_Y_W7AttId);
  *headMovement = OM_ask_logical(this, Head_Movement_OnOffAttId);
  *direction = OM_ask_int(this, Movement_DirectionAttId);
  *angle = OM_ask_real(this, AngleAttId);
  *distance = OM_ask_real(this, DistanceAttId);
}

void ZR_ELWIZ_option_group::setOptionParameters(bool lean, double w3, double w7, bool headMovement, int direction,
                                                double angle, double distance) {
  OM_set_logical(this, Lean_OnOffAttId, lean);
  OM_set_real(this, Shoulder_Room_W3AttId, w3);
  OM_set_real(this, Steering_Wheel_Center_Y_W7AttId, w7);
  OM_set_logical(this, Head_Movement_OnOffAttId, headMovement);
  OM_set_int(this, Movement_DirectionAttId, direction);
  OM_set_real(this, AngleAttId, angle);
  OM_set_real(this, DistanceAttId, distance);
}

// Reads elements 0 to 3 of both attributes; the head contour display step reads the switches as
// W27, W35, H35 and H61.
void ZR_ELWIZ_option_group::askClearanceParameters(bool onoff[4], double value[4]) {
  for (int i = 0; i < 4; ++i) {
    onoff[i] = OM_ask_logical_elem(this, Clearance_OnoffAttId, i);
    value[i] = OM_ask_real_elem(this, Clearance_ValueAttId, i);
  }
}

// Writes elements 0 to 3 of both attributes, element by element.
void ZR_ELWIZ_option_group::setClearanceParameters(const bool onoff[4], const double value[4]) {
  for (int i = 0; i < 4; ++i) {
    OM_set_logical_elem(this, Clearance_OnoffAttId, i, onoff[i]);
    OM_set_real_elem(this, Clearance_ValueAttId, i, value[i]);
  }
}

// Reads element i of each of the six attributes, for i from 0 to 2; the head contour display step
// reads the switches as H41, L38 and L39.
void ZR_ELWIZ_option_group::askClearanceTwoParameters(bool onoff[3], int position[3], double h41Point[3],
                                                      double l38Point[3], double l39Point[3], double value[3]) {
  for (int i = 0; i < 3; ++i) {
    onoff[i] = OM_ask_logical_elem(this, ClearanceTwo_OnoffAttId, i);
    position[i] = OM_ask_int_elem(this, ClearanceTwo_PositionAttId, i);
    h41Point[i] = OM_ask_real_elem(this, ClearanceH41_PointAttId, i);
    l38Point[i] = OM_ask_real_elem(this, ClearanceL38_PointAttId, i);
    l39Point[i] = OM_ask_real_elem(this, ClearanceL39_PointAttId, i);
    value[i] = OM_ask_real_elem(this, ClearanceTwo_ValueAttId, i);
  }
}

void ZR_ELWIZ_option_group::setClearanceTwoParameters(const bool onoff[3], const int position[3],
                                                      const double h41Point[3], const double l38Point[3],
                                                      const double l39Point[3], const double value[3]) {
  for (int i = 0; i < 3; ++i) {
    OM_set_logical_elem(this, ClearanceTwo_OnoffAttId, i, onoff[i]);
    OM_set_int_elem(this, ClearanceTwo_PositionAttId, i, position[i]);
    OM_set_real_elem(this, ClearanceH41_PointAttId, i, h41Point[i]);
    OM_set_real_elem(this, ClearanceL38_PointAttId, i, l38Point[i]);
    OM_set_real_elem(this, ClearanceL39_PointAttId, i, l39Point[i]);
    OM_set_real_elem(this, ClearanceTwo_ValueAttId, i, value[i]);
  }
}

// ---------------------------------------------------------------------------
// Group operations.

bool ZR_ELWIZ_option_group::isAvailable() {
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  int options[3];
  app->askStandardGroup()->askEyeHeadOptions(options);
  auto parameterChecked = [app](int step) { return app->isStepChecked(ZR_ELWIZ_PARAMETER_GROUP, step); };
  // For OCT1985, the group is available once the class A or class B2 parameter step is checked,
  // whatever the head option. Other standards also need head option 1, and accept either 2002
  // parameter step as well.
  if (app->askStandard() == ZR_ELWIZ_OCT1985)
    return parameterChecked(ZR_ELWIZ_CLASS_A_STEP) || parameterChecked(ZR_ELWIZ_CLASS_B2_STEP);
  if (options[ZR_ELWIZ_OPTION_HEAD] != 1) return false;
  return parameterChecked(ZR_ELWIZ_CLASS_A_STEP) || parameterChecked(ZR_ELWIZ_CLASS_B2_STEP) ||
         parameterChecked(ZR_ELWIZ_2002_AS_STEP) || parameterChecked(ZR_ELWIZ_2002_FS_STEP);
}

void ZR_ELWIZ_option_group::apply() {
  // Acts only when the wizard's current step belongs to this group. The step's index picks its
  // type for the check; an index other than 0 to 2 does nothing.
  WIZARD_step* current = askApp()->getCurrentStep();
  if (!current || current->askGroup() != this) return;
  switch (current->askIndex()) {
    case 0:
      ZR_ELWIZ_apply_check(static_cast<ZR_ELWIZ_option_step*>(current));
      break;
    case 1:
      ZR_ELWIZ_apply_check(static_cast<ZR_ELWIZ_clearance_step*>(current));
      break;
    case 2:
      ZR_ELWIZ_apply_check(static_cast<ZR_ELWIZ_clearance_two_step*>(current));
      break;
    default:
      break;
  }
}

// The single navigator action built by askMb3Actions, "Edit".
int ZR_ELWIZ_option_group::askNumMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_ELWIZ_option_group::askMb3Actions() {
  // "Edit" opens step 0, the options step, for OCT1985, and step 1, the head clearance step, for
  // other standards.
  int step = ZR_ELWIZ_app_of(this)->askStandard() == ZR_ELWIZ_OCT1985 ? 0 : 1;
  return ZR_ELWIZ_make_edit_action(askGroupNumber(), step);
}

// ---------------------------------------------------------------------------
// The options step.

namespace {

// Item numbers of the options dialog. Items 0 and 1 are the intro and its separator, and items 9
// and 11 are the labels of the angle and distance sliders. The sensitivity ranges run from
// kW3Label to kW7Field (items 3 to 6) and from kDirection to kDistanceScale (items 8 to 12, the
// labels included).
enum {
  kLean = 2,
  kW3Label = 3,
  kW3Scale = 4,
  kW3Field = 5,
  kW7Field = 6,
  kHeadMovement = 7,
  kDirection = 8,
  kAngleScale = 10,
  kDistanceScale = 12,
  kOptionItemCount = 13,
};

const char* const kW3Message = "Shoulder Room - W3:";
const char* const kOutsideLine = "The entered value is outside the allowed range.";
const char* const kW7Label = "Y Coordinate of Steering Wheel Center - W7:";

// Lengths of the options in millimetres are divided by this in an inch part.
double unitDivisor() { return tessun::isInchPart() ? 25.4 : 1.0; }

// The inch texts are the millimetre limits divided by 25.4, the same limits that w3OutsideRange
// tests.
const char* w3RangeRule() {
  return tessun::isInchPart() ? "The Shoulder Room must be in the range 47.2441-74.8031 inch."
                              : "The Shoulder Room must be in the range 1200-1900 mm.";
}

bool w3OutsideRange(double w3) {
  double u = unitDivisor();
  // In an inch part the range is 1200/25.4 ≈ 47.244 to 1900/25.4 ≈ 74.803.
  return tessun::outsideRange(w3, 1200.0 / u, 1900.0 / u);
}

void showW3Error() { tessun::showInputError({kW3Message, kOutsideLine, w3RangeRule()}); }

ZR_ELWIZ_option_step* stepOf(void* client) { return static_cast<ZR_ELWIZ_option_step*>(client); }

void setRangeSensitivity(MT_dialog_p dialog, int first, int last, bool on) {
  for (int i = first; i <= last; ++i) mtChangeItemSensitivity(dialog, i, on);
}

void leanChanged(MT_dialog_p dialog, int item, void*) {
  // Items 3 to 6 (the W3 label, slider and field, and W7) are available only while the toggle is
  // on.
  setRangeSensitivity(dialog, kW3Label, kW7Field, mtAskItem(dialog, item)->ivalue != 0);
}

void headMovementChanged(MT_dialog_p dialog, int item, void*) {
  // Items 8 to 12 (direction, angle and distance with their labels) are available only while the
  // toggle is on.
  setRangeSensitivity(dialog, kDirection, kDistanceScale, mtAskItem(dialog, item)->ivalue != 0);
}

// W3 is shown twice: the slider follows the field only with a value inside
// the range; the field always follows the slider.
void w3ScaleChanged(MT_dialog_p dialog, int, void*) {
  mtAskItem(dialog, kW3Field)->dvalue = mtAskItem(dialog, kW3Scale)->dvalue;
}

void w3FieldEntered(MT_dialog_p dialog, bool activation) {
  double w3 = mtAskItem(dialog, kW3Field)->dvalue;
  // An out-of-range value leaves the slider where it is. The error is shown only on activation,
  // not on each change, so partial values can be typed without messages.
  if (w3OutsideRange(w3)) {
    if (activation) showW3Error();
    return;
  }
  mtAskItem(dialog, kW3Scale)->dvalue = w3;
}

void w3FieldChanged(MT_dialog_p dialog, int, void*) { w3FieldEntered(dialog, false); }
void w3FieldActivated(MT_dialog_p dialog, int, void*) { w3FieldEntered(dialog, true); }

// A slider's limits, the texts at its ends and the decimals it shows.
struct ScaleSetting {
  double low, high;
  const char* lowLabel;
  const char* highLabel;
  int decimals;
};

void applyScaleSetting(MT_item_s* item, const ScaleSetting& s) {
  item->low = s.low;
  item->high = s.high;
  item->lowLabel = s.lowLabel;
  item->highLabel = s.highLabel;
  item->decimals = s.decimals;
}

// The slider settings by the part's units: W3 and the head movement
// distance; the angle keeps -90 to 90 in both.
void setScaleLimits(MT_dialog_p dialog) {
  // Index 0 is millimetres and index 1 is inches. The inch distance limit of 3.0 is 76.2/25.4, and
  // inch values show more decimals.
  static const ScaleSetting kW3[] = {{1200.0, 1900.0, "1200.0", "1900.0", 1}, {47.244, 74.803, "47.244", "74.803", 3}};
  static const ScaleSetting kDistance[] = {{0.0, 76.2, "0.0", "76.2", 1}, {0.0, 3.0, "0.0", "3.0", 2}};
  const int units = tessun::isInchPart() ? 1 : 0;
  applyScaleSetting(mtAskItem(dialog, kW3Scale), kW3[units]);
  applyScaleSetting(mtAskItem(dialog, kDistanceScale), kDistance[units]);
  MT_item_s* angle = mtAskItem(dialog, kAngleScale);
  angle->low = -90.0;
  // Only the angle's limits are set; its end texts and decimals are left as setScale cleared them.
  angle->high = 90.0;
}

void optionOpened(MT_dialog_p dialog, void* client) {
  ZR_ELWIZ_option_step* step = stepOf(client);
  setScaleLimits(dialog);

  bool lean = false, headMovement = false;
  double w3 = 0.0, w7 = 0.0, angle = 0.0, distance = 0.0;
  int direction = 0;
  // Values stored by a previous close are used once the step has been entered; otherwise the
  // defaults record supplies them.
  if (step->askStatus()) {
    ZR_ELWIZ_option_group_of(step)->askOptionParameters(&lean, &w3, &w7, &headMovement, &direction, &angle, &distance);
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    lean = rec->use_lean != 0;
    w3 = rec->shoulder_room;
    w7 = rec->steering_center_y;
    headMovement = rec->use_head_movement != 0;
    direction = rec->head_movement_dir;
    angle = rec->head_movement_angle;
    distance = rec->head_movement_distance;
  }
  mtAskItem(dialog, kLean)->ivalue = lean ? 1 : 0;
  mtAskItem(dialog, kW3Scale)->dvalue = w3;
  mtAskItem(dialog, kW3Field)->dvalue = w3;
  mtAskItem(dialog, kW7Field)->dvalue = w7;
  mtAskItem(dialog, kHeadMovement)->ivalue = headMovement ? 1 : 0;
  mtAskItem(dialog, kDirection)->ivalue = direction;
  mtAskItem(dialog, kAngleScale)->dvalue = angle;
  mtAskItem(dialog, kDistanceScale)->dvalue = distance;

  // Availability follows the loaded toggles, because the change handlers run only when a toggle
  // changes.
  setRangeSensitivity(dialog, kW3Label, kW7Field, lean);
  setRangeSensitivity(dialog, kDirection, kDistanceScale, headMovement);

  ZR_ELWIZ_show_step_dialog(step, dialog, "Define optional parameters for the eyellipse");
}

void optionClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_ELWIZ_option_step* step = stepOf(client);
  MT_dialog_p dialog = data->dialog;
  // W3 is taken from the field, not the slider, so an out-of-range typed value is still stored and
  // is caught only by check_input.
  ZR_ELWIZ_option_group_of(step)->setOptionParameters(
      mtAskItem(dialog, kLean)->ivalue != 0, mtAskItem(dialog, kW3Field)->dvalue,
      mtAskItem(dialog, kW7Field)->dvalue, mtAskItem(dialog, kHeadMovement)->ivalue != 0,
      mtAskItem(dialog, kDirection)->ivalue, mtAskItem(dialog, kAngleScale)->dvalue,
      mtAskItem(dialog, kDistanceScale)->dvalue);
  // Marked after storing, so checkStepEntered in check_input passes from then on.
  tessun::markStepEntered(step);
}

void setScale(MT_item_s& item, MT_item_cb_f changed, void* client) {
  // Resets the whole item first, so no earlier setting survives; limits come later from
  // setScaleLimits when the dialog opens.
  item = MT_item_s();
  item.kind = MT_SCALE;
  item.valueChanged = changed;
  item.valueClient = client;
}

// The W20 text of the vehicle-parameter page that holds it for the run's
// standard and class; empty for a class no page serves.
std::string w20Text(ZR_ELWIZ_app* app, int standard, int vehicleClass) {
  // Every page call needs all its buffers, but only the W20 text is returned.
  char l31[133] = "", w20[133] = "", h70[133] = "", l40[133] = "";
  char sgrpX[133] = "", prpX[133] = "", h8[133] = "", h30[133] = "", l6[133] = "";
  int tl23 = 0, tl23Eec = 0, transmission = 0;
  // Page choice: a non-SEP2002 standard with class 0 uses the class A page, class 1 uses the class
  // B1 page, and SEP2002 with class 0 uses the 2002 FS page for travel code 2, else the 2002 AS
  // page. Any other class leaves the text empty.
  if (standard != ZR_ELWIZ_SEP2002 && vehicleClass == 0) {
    auto* page = static_cast<ZR_ELWIZ_para_class_a_step*>(app->askStep(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP));
    page->askparaclassaParameters(l31, w20, h70, l40, &tl23, &tl23Eec);
  } else if (vehicleClass == 1) {
    auto* page =
        static_cast<ZR_ELWIZ_para_class_b1_step*>(app->askStep(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP));
    page->askparaclassb1Parameters(l31, w20, h70, l40, &tl23, &tl23Eec);
  } else if (vehicleClass == 0) {
    if (ZR_ELWIZ_ask_2002_travel_code(app) == 2) {
      auto* page =
          static_cast<ZR_ELWIZ_para_2002_fs_step*>(app->askStep(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_FS_STEP));
      page->askpara2002fsParameters(l31, w20, h70);
    } else {
      auto* page =
          static_cast<ZR_ELWIZ_para_2002_as_step*>(app->askStep(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_AS_STEP));
      page->askpara2002asParameters(sgrpX, prpX, w20, h8, h30, l6, &transmission);
    }
  }
  return w20;
}

}  // namespace

int ZR_ELWIZ_option_step::uiMain() {
  MT_item_s items[kOptionItemCount];
  drawIntroArea(items, 0);
  tessun::setSeparator(items[1]);
  tessun::setToggle(items[kLean], "Lean (not part of SAE)", false);
  items[kLean].valueChanged = leanChanged;
  tessun::setLabel(items[kW3Label], "Shoulder Room - W3");
  setScale(items[kW3Scale], w3ScaleChanged, this);
  tessun::setRealField(items[kW3Field], "", 0.0);
  items[kW3Field].valueChanged = w3FieldChanged;
  items[kW3Field].activate = w3FieldActivated;
  tessun::setRealField(items[kW7Field], "Y Coordinate of Steering Wheel Center - W7", 0.0);
  tessun::setToggle(items[kHeadMovement], "Head Movement (not part of SAE)", false);
  items[kHeadMovement].valueChanged = headMovementChanged;
  tessun::setChoice(items[kDirection], MT_OPTION_MENU, "Direction", {"Left", "Right"}, 0);
  tessun::setLabel(items[9], "Angle");
  // The angle and distance sliders have no handlers; their values are only read on close.
  setScale(items[kAngleScale], nullptr, nullptr);
  tessun::setLabel(items[11], "Distance");
  setScale(items[kDistanceScale], nullptr, nullptr);
  return tessun::runStepDialog(this, items, kOptionItemCount, optionOpened, optionClosed, this);
}

bool ZR_ELWIZ_option_step::check_input(bool) {
  if (!tessun::checkStepEntered(this, "No parameters entered for the  85 Option Step.")) return false;
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  bool lean = false, headMovement = false;
  double w3 = 0.0, w7 = 0.0, angle = 0.0, distance = 0.0;
  int direction = 0;
  ZR_ELWIZ_option_group_of(this)->askOptionParameters(&lean, &w3, &w7, &headMovement, &direction, &angle, &distance);
  int standard = app->askStandard();
  int vehicleClass = 0, percentile = 0;
  app->askClassGroup()->askClassOptions(&vehicleClass, &percentile);
  // W20 is read before the lean test, so the page lookup runs even when lean is off.
  double w20 = tessun::textValue(w20Text(app, standard, vehicleClass));

  // With lean off, nothing beyond the entry check applies, so W3 and W7 may hold any value.
  if (!lean) return true;
  if (w3OutsideRange(w3)) {
    showW3Error();
    return false;
  }
  // |W7| may exceed half of |W3| only by the tolerance. With W3 = 1500, |W7| may be up to 750.
  if (std::fabs(w7) > std::fabs(0.5 * w3) + tessun::kRangeTolerance) {
    tessun::showInputError({kW7Label, kOutsideLine,
                            "The absolute value of W7 must be less than half of the\nabsolute value of shoulder "
                            "room (W3)."});
    return false;
  }
  // (|W20| - 0.075 W3) / 0.85, as the product with 1/0.85.
  double limit = (std::fabs(w20) - 0.075 * w3) * 1.1764705882352942;
  // For W20 = 400 and W3 = 1500, the limit is (400 − 112.5)/0.85 ≈ 338.24, so |W7| must be at
  // least about 338.24. A small |W20| gives a negative limit, which any W7 passes.
  if (std::fabs(w7) < limit - tessun::kRangeTolerance) {
    char line[133];
    // %f prints the limit with six decimals, such as 338.235294.
    std::snprintf(line, sizeof line, "Enter a value whose absolute value larger than %f", limit);
    tessun::showInputError(
        {kW7Label, kOutsideLine, line, "This limit value is calculated as follows:", "|W7|>(|W20|-0.075*W3)/0.85"});
    return false;
  }
  // Only opposite signs fail; a zero W7 or W20 makes the product 0 and passes.
  if (w7 * w20 < 0.0) {
    tessun::showInputError({kW7Label, kOutsideLine, "W7 and W20 must both the positive, or both negative."});
    return false;
  }
  return true;
}

}  // namespace Corvane
