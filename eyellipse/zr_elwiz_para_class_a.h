// The eyellipse wizard's vehicle-parameter group, the mechanics its steps
// share (point picking with the point-dialog fallback, the illustration
// button, the back-angle slider, the driver-side question) and the class A
// step of the JUN1997 and OCT1985 revisions.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/om.h"
#include "host/point.h"
#include "host/ui.h"

namespace Corvane {

// Group 3: the six vehicle-parameter steps (ZR_ELWIZ_parameter_step_index).
class ZR_ELWIZ_para_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_group)

 public:
  // Sets the current step's check result from its check (steps 0 to 5).
  void apply() override;
  int askNumMb3Actions() override;
  // "Edit": jumps to the first parameter step of the chosen standard and class.
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_group)

ZR_DECLARE_GROUP_FACTORY(ZR_ELWIZ_para_group)

// The class A step of JUN1997 and OCT1985: SgRP, back angle, seat track travel.
#define ZR_ELWIZ_PARA_CLASS_A_STEP_FIELDS(F, G)         \
  G(STRING, L31, 0x1e, 0)                               \
  G(STRING, W20, 0x1f, 0)                               \
  G(STRING, H70, 0x20, 0)                               \
  G(STRING, L40, 0x21, 0)                               \
  G(INT, TL23, 0x22, 0)                                 \
  G(INT, TL23_EEC, 0x23, 0)                             \
  F(BOOL, Left_Side, 0x24, 0, askleftside, setleftside)

class ZR_ELWIZ_para_class_a_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_a_step)
  ZR_FIELDS(ZR_ELWIZ_PARA_CLASS_A_STEP_FIELDS)

 public:
  int uiMain() override;

  // The four texts into caller buffers of 133 characters, and the TL23 code
  // and fine (EEC) band.
  virtual void askparaclassaParameters(char* L31, char* W20, char* H70, char* L40, int* TL23, int* TL23_EEC);
  virtual void setparaclassaParameters(const char* L31, const char* W20, const char* H70, const char* L40,
                                       int TL23, int TL23_EEC);
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_a_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_class_a_step)

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Mechanics shared by the vehicle-parameter steps.

// The stored SgRP and back-angle texts (buffers of 133 characters) and
// travel codes of the steps that keep them under the same attributes: the
// class A step and class B page 1.
template <class Step>
void ZR_ELWIZ_ask_sgrp_values(Step* step, char* l31, char* w20, char* h70, char* l40, int* tl23, int* tl23Eec) {
  std::snprintf(l31, 133, "%s", OM_ask_string(step, Step::L31AttId));
  std::snprintf(w20, 133, "%s", OM_ask_string(step, Step::W20AttId));
  std::snprintf(h70, 133, "%s", OM_ask_string(step, Step::H70AttId));
  std::snprintf(l40, 133, "%s", OM_ask_string(step, Step::L40AttId));
  *tl23 = OM_ask_int(step, Step::TL23AttId);
  *tl23Eec = OM_ask_int(step, Step::TL23_EECAttId);
}
template <class Step>
void ZR_ELWIZ_set_sgrp_values(Step* step, const char* l31, const char* w20, const char* h70, const char* l40,
                              int tl23, int tl23Eec) {
  OM_set_string(step, Step::L31AttId, l31);
  OM_set_string(step, Step::W20AttId, w20);
  OM_set_string(step, Step::H70AttId, h70);
  OM_set_string(step, Step::L40AttId, l40);
  OM_set_int(step, Step::TL23AttId, tl23);
  OM_set_int(step, Step::TL23_EECAttId, tl23Eec);
}

// Texts the parameter steps share.
constexpr const char* ZR_ELWIZ_VEHICLE_PROMPT = "Define vehicle parameters for the eyellipse";
constexpr const char* ZR_ELWIZ_SGRP_PROMPT = "Define hip point (SgRP) for the eyellipse";
constexpr const char* ZR_ELWIZ_SGRP_MARKER = "SgRP Point";

// The result a parameter step's dialog ends with when point selection in
// the graphics window cannot start; the step then asks through the point
// dialog and the wizard loop shows it again.
constexpr int ZR_ELWIZ_POINT_DIALOG_RESULT = 888;

// Point picking in a parameter step's dialog: the step fills the record
// before it runs its dialog and calls start from its opening handler and
// stop from its closing handler. A pick writes the point, in vehicle
// coordinates, into the fields as "%f" and shows the labelled marker.
struct ZR_ELWIZ_point_pick_s {
  Corvane::ZR_WIZ_design_step* step = nullptr;
  const char* prompt = nullptr;       // "Define hip point (SgRP) for the eyellipse"
  const char* marker = nullptr;       // "SgRP Point"
  int fields[3] = {-1, -1, -1};       // items receiving X, Y, Z; -1 not written
  UI_POINT_frame_s frame;
};
// Shows the snap toolbar, sets the frame up (no reset, the dialog, method
// 0, point type 0) and activates selection; ends the dialog with
// ZR_ELWIZ_POINT_DIALOG_RESULT when activation fails.
// Fills the record for `step`: its prompt and marker, and the items that
// receive X, Y and Z (-1 for a coordinate the step does not keep).
void ZR_ELWIZ_init_point_pick(ZR_ELWIZ_point_pick_s* pick, Corvane::ZR_WIZ_design_step* step, const char* prompt,
                              const char* marker, int x, int y, int z);
void ZR_ELWIZ_start_point_pick(MT_dialog_p dialog, ZR_ELWIZ_point_pick_s* pick);
void ZR_ELWIZ_stop_point_pick(ZR_ELWIZ_point_pick_s* pick);

// Points between the work part and the application's vehicle coordinate system.
void ZR_ELWIZ_vehicle_to_work(Corvane::ZR_WIZ_design_step* step, const double vehicle[3], double work[3]);
void ZR_ELWIZ_work_to_vehicle(Corvane::ZR_WIZ_design_step* step, const double work[3], double vehicle[3]);
// Shows a marker labelled `text` at a point given in vehicle coordinates.
void ZR_ELWIZ_show_point_marker(Corvane::ZR_WIZ_design_step* step, const double vehicle[3], const char* text);
// The point-dialog fallback: asks with `prompt` from `vehicle` (vehicle
// coordinates). On acceptance writes the point into `vehicle` and returns
// true; a cancel returns false and changes nothing.
bool ZR_ELWIZ_ask_point_by_dialog(Corvane::ZR_WIZ_design_step* step, const char* prompt, double vehicle[3]);
// The point-dialog fallback of a step that keeps its point as texts: asks
// from the point the texts give (a null text is a coordinate the step does
// not keep: asked from 0, never written). On acceptance the texts receive
// the answer as "%f", `store` keeps them, the step's status is set and the
// answer is marked with `marker`; a cancel changes nothing.
void ZR_ELWIZ_ask_point_texts(Corvane::ZR_WIZ_design_step* step, const char* prompt, const char* marker,
                              std::string* const texts[3], const std::function<void()>& store);

// Shows the SgRP in the pick's three fields: the stored texts, or with
// `stored` null the defaults record's SgRP as "%f" (in an edit of an
// instance that follows an H-point design, what the instance holds there).
void ZR_ELWIZ_show_sgrp_fields(MT_dialog_p dialog, const ZR_ELWIZ_point_pick_s* pick, const char* const* stored);
// Marks the point the pick's three fields hold (vehicle coordinates).
void ZR_ELWIZ_mark_pick_fields(MT_dialog_p dialog, const ZR_ELWIZ_point_pick_s* pick, const char* marker);

// The illustration button's callback: ends the dialog with the button's
// item index. The step then shows its picture (ZR_UTIL_show_illustration)
// and returns that index.
void ZR_ELWIZ_illustration_cb(MT_dialog_p dialog, int item, void* client);
// What a step does when its dialog ended with the illustration button:
// notes in `shown` that the picture was shown (its next opening then takes
// the stored values) and shows the picture.
void ZR_ELWIZ_show_step_illustration(const char* bitmap, bool* shown);

// The back angle: the label "Back Angle (A40)", a slider over the step's
// range and an unlabelled text field, kept showing the same value.
struct ZR_ELWIZ_back_angle_s {
  int slider = -1;                    // item indices in the dialog
  int text = -1;
  double low = 5.0;
  double high = 40.0;
  const char* rule = nullptr;         // "The Back Angle must be in the range 5-40 degrees."
};
// Builds the label, slider and text items at `first`, first + 1, first + 2
// and records their indices in `angle` (which must outlive the dialog).
void ZR_ELWIZ_set_back_angle_items(MT_item_s* items, int first, ZR_ELWIZ_back_angle_s* angle);
// Shows a value: the text as given, the slider at its value (held to its range).
void ZR_ELWIZ_show_back_angle(MT_dialog_p dialog, const ZR_ELWIZ_back_angle_s* angle, const std::string& text);
// The "Input Validation" message of an out-of-range back angle.
void ZR_ELWIZ_show_back_angle_error(const char* rule);

// The driver side from W20: negative is left, positive right. At zero, with
// `report`, the user is asked: "Left" or "Right" decide it, "Cancel" sets
// the step's check result false (the check still passes, so the user stays
// on the step); without `report` the side is left as it was. Always true.
bool ZR_ELWIZ_decide_driver_side(Corvane::ZR_WIZ_design_step* step, double w20, bool report, bool* leftSide);

// The SgRP page the class A step and class B page 1 share: the SgRP, the
// back angle and the seat track travel, with point picking. Item indices
// from the wizard's first item:
namespace ZR_ELWIZ_sgrp_page {
enum {
  kIntro = 0,
  kSeparator,
  kL31,
  kW20,
  kH70,
  kAngleSeparator,
  kAngleLabel,
  kAngleSlider,
  kAngleText,
  kTravel,
  kIllustration,
  kSelection,
  kItemCount
};
}  // namespace ZR_ELWIZ_sgrp_page

// The values the page keeps: texts of up to 132 characters and the TL23
// code and fine (EEC) band.
struct ZR_ELWIZ_sgrp_values_s {
  char l31[133] = "", w20[133] = "", h70[133] = "", l40[133] = "";
  int tl23 = 0, tl23Eec = 0;
};

// What the page's dialog works with. The step fills `step`, `angle`'s
// range, `illustrationShown` and the two accessors before running it; its
// opening handler fills the travel list and the conversions before calling
// ZR_ELWIZ_open_sgrp_page.
struct ZR_ELWIZ_sgrp_page_s {
  Corvane::ZR_WIZ_design_step* step = nullptr;
  ZR_ELWIZ_point_pick_s pick;
  ZR_ELWIZ_back_angle_s angle;
  // Set when the page's illustration was just shown: the next opening then
  // takes the stored values.
  bool* illustrationShown = nullptr;
  std::function<void(ZR_ELWIZ_sgrp_values_s*)> ask;
  std::function<void(const ZR_ELWIZ_sgrp_values_s&)> store;
  std::vector<std::string> travelChoices;
  // The travel choice that shows stored codes, and the codes of a choice.
  std::function<int(int tl23, int tl23Eec)> choiceOfCodes;
  std::function<void(int choice, int* tl23, int* tl23Eec)> codesOfChoice;
  // The stored back angle as the page shows it; unset: as stored.
  std::function<std::string(const std::string&)> angleShown;
};

// Builds the page's items and runs its dialog with the step's handlers
// (`client` their client data). After the dialog the illustration button
// shows "illu_eye_sae2.bmp", and a dialog that could not pick in the
// graphics window asks the SgRP through the point dialog. Returns the
// dialog's result.
int ZR_ELWIZ_run_sgrp_page(ZR_ELWIZ_sgrp_page_s* page, MT_post_constructor_f open, MT_destructor_f close,
                           void* client);
// The opening handler's common part: starts picking, shows the travel list,
// the stored values (once the step was visited or its illustration shown)
// or the defaults, marks the SgRP and shows the step's prompt.
void ZR_ELWIZ_open_sgrp_page(MT_dialog_p dialog, ZR_ELWIZ_sgrp_page_s* page);
// The closing handler: stops picking, stores the fields and the codes of
// the travel choice, and counts the step as visited.
void ZR_ELWIZ_close_sgrp_page(MT_dialog_p dialog, ZR_ELWIZ_sgrp_page_s* page);

