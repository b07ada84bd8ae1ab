// The SEP2002 class A page 2 steps: registration and stored values of the
// adjustable-seat and fixed-seat steps, their dialogs (with the four-point
// "Select Point" sequence of the adjustable seat) and their checks.
#include "eyellipse/zr_elwiz_para_2002_pages.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util.h"
#include "host/display.h"
#include "host/select.h"

namespace Corvane {

// The SEP2002 class A page 2 steps, one for adjustable and one for fixed seats. The adjustable
// step's dialog takes six values and a transmission type, or fills them by picking four reference
// points in turn. It keeps the picked points in temporary attributes and marks them while the
// fields still match them. The fixed step takes the three SgRP coordinates through the shared
// point-pick helpers. Each dialog loads stored values when the step has status or an illustration
// has just been shown, otherwise defaults. Closing stores the texts and marks the step entered.
// check_input then parses the texts, range-checks the adjustable values, and records the seat side
// from W20.
ZR_DEFINE_CLASS(ZR_ELWIZ_para_2002_as_step, ZR_WIZ_design_step, 0x58, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

ZR_DEFINE_CLASS(ZR_ELWIZ_para_2002_fs_step, ZR_WIZ_design_step, 0x59, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {

const tessun::ClassRegistrar<ZR_ELWIZ_para_2002_as_step, ZR_ELWIZ_para_2002_fs_step> pagesRegistrar;

// Shared by both checks, so either step reports a missing entry with the same text.
const char* const kMissing2002 = "No parameters entered for the 2002 Class A Step.";

using tessun::dialogItem;

// ---------------------------------------------------------------------------
// Adjustable seat.

namespace adjustable {

// The runStepDialog result is compared with kIllustration and kSelectPoint, so these indices
// double as dialog results.
enum {
  kIntro = 0,
  kSeparator,
  kSelectLabel,
  kSelectPoint,
  kPrpLength,   // attribute L31
  kSgrpLength,  // attribute L1
  kW20,
  kH8,
  kH30,
  kL6,
  kTransmission,
  kIllustration,
  kItemCount
};

// Its address goes to ZR_ELWIZ_show_step_illustration; opening treats it like stored status,
// loading saved values rather than defaults, then clears it.
bool pagesIllustrationShown = false;

// The four reference points, in the order they are picked.
enum { kPrp = 0, kSgrp, kAhp, kSwc, kPointCount };
// Indexed by the same enum as the points, so marker i labels point i.
const char* const kMarkers[kPointCount] = {"PRP Point", "SgRP Point", "AHP Point", "SWC Point"};
const char* const kPrompts[kPointCount] = {"Define PRP point", "Define SgRP point", "Define AHP point",
                                           "Define the Steering Wheel Center"};

// Clears the temporary display and marks the first `count` points (vehicle
// coordinates).
void showMarkers(ZR_WIZ_design_step* step, const double points[][3], int count) {
  // Erasing first keeps markers from an earlier pass from staying on screen.
  DSS_TEMP_erase_temp_display();
  for (int i = 0; i < count; ++i) ZR_ELWIZ_show_point_marker(step, points[i], kMarkers[i]);
}

struct Dialog {
  ZR_ELWIZ_para_2002_as_step* step = nullptr;
};

void opening(MT_dialog_p dialog, void* client) {
  ZR_ELWIZ_para_2002_as_step* step = static_cast<Dialog*>(client)->step;
  bool eec = ZR_ELWIZ_app_of(step)->isEecChosen();
  // Stored values when the step has status or the illustration was just shown; otherwise defaults.
  if (step->askStatus() || pagesIllustrationShown) {
    char l1[133], l31[133], w20[133], h8[133], h30[133], l6[133];
    int transmission = 0;
    step->askpara2002asParameters(l1, l31, w20, h8, h30, l6, &transmission);
    dialogItem(dialog, kPrpLength).text = l31;
    dialogItem(dialog, kSgrpLength).text = l1;
    dialogItem(dialog, kW20).text = w20;
    dialogItem(dialog, kH8).text = h8;
    dialogItem(dialog, kH30).text = h30;
    dialogItem(dialog, kL6).text = l6;
    dialogItem(dialog, kTransmission).ivalue = transmission;
  } else {
    // Each field shows openingValue for its row, given the defaults record's value as text.
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
    const struct {
      int item;
      const char* row;
      double value;
    } fields[] = {
        {kPrpLength, "PRP_X_exp_v1", rec->prp_x},        {kSgrpLength, "Hip_Point_X_exp_v1", rec->sgrp_x},
        {kW20, "Hip_Point_Y_exp_v1", rec->sgrp_y},       {kH8, "Heel_Point_Z_exp_v1", rec->heel_z},
        {kH30, "Chair_Height_exp_v1", rec->seat_height}, {kL6, "PRP_SWC_Length_exp_v1", rec->prp_to_swc},
    };
    for (const auto& f : fields)
      dialogItem(dialog, f.item).text = app->openingValue(f.row, tessun::formatValue(f.value));
    dialogItem(dialog, kTransmission).ivalue = app->openingValue("Transmission_Type", rec->transmission_type);
    const double zero[3] = {0.0, 0.0, 0.0};
    // Zeroed temporary points make the agreement test below compare the default fields with the
    // origin.
    step->setTempPoint(zero, zero, zero, zero);
  }
  pagesIllustrationShown = false;

  // The picked points are marked only while the fields still describe them.
  double points[kPointCount][3];
  step->askTempPoint(points[kPrp], points[kSgrp], points[kAhp], points[kSwc]);
  // Example: with PRP x 1200, SgRP z 650, AHP z 300 and SWC x 1700, the fields must read 1200, 350
  // for H30 and 500 for L6 (each within the distance tolerance) for the markers to appear; one
  // edited field hides all four.
  double prpLength = tessun::textValue(dialogItem(dialog, kPrpLength).text);
  double w20 = tessun::textValue(dialogItem(dialog, kW20).text);
  double h8 = tessun::textValue(dialogItem(dialog, kH8).text);
  double h30 = tessun::textValue(dialogItem(dialog, kH30).text);
  double l6 = tessun::textValue(dialogItem(dialog, kL6).text);
  double tolerance = TOLER_ask_distance_tol();
  bool agree = std::fabs(prpLength - points[kPrp][0]) < tolerance &&
               std::fabs(w20 - points[kSgrp][1]) < tolerance && std::fabs(h8 - points[kAhp][2]) < tolerance &&
               std::fabs(h30 - (points[kSgrp][2] - points[kAhp][2])) < tolerance &&
               std::fabs(l6 - (points[kSwc][0] - points[kPrp][0])) < tolerance;
  if (agree) showMarkers(step, points, kPointCount);

  // Without EEC the SgRP length field is disabled, matching check_input, which parses it only
  // under EEC.
  if (!eec) mtChangeItemSensitivity(dialog, kSgrpLength, false);
  ZR_ELWIZ_show_step_dialog(step, dialog, ZR_ELWIZ_VEHICLE_PROMPT);
}

void closing(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_ELWIZ_para_2002_as_step* step = static_cast<Dialog*>(client)->step;
  MT_dialog_p dialog = data->dialog;
  step->setpara2002asParameters(dialogItem(dialog, kSgrpLength).text.c_str(),
                                dialogItem(dialog, kPrpLength).text.c_str(), dialogItem(dialog, kW20).text.c_str(),
                                dialogItem(dialog, kH8).text.c_str(), dialogItem(dialog, kH30).text.c_str(),
                                dialogItem(dialog, kL6).text.c_str(), dialogItem(dialog, kTransmission).ivalue);
  // Markers exist only while the dialog is open.
  DSS_TEMP_erase_temp_display();
  tessun::markStepEntered(step);
}

// Ends the dialog with the pressed item's index, so uiMain sees kSelectPoint and runs
// selectPoints.
void endWithItem(MT_dialog_p dialog, int item, void*) { mtEndEventLoop(dialog, item); }

// "Select Point": the PRP, SgRP, heel point and steering wheel centre in
// turn. Back returns to the previous point; Cancel, or Back at the first,
// abandons the sequence and nothing is stored.
void selectPoints(ZR_ELWIZ_para_2002_as_step* step) {
  double points[kPointCount][3];
  // Starting from the stored temporary points makes each prompt offer the last location, converted
  // to work coordinates.
  step->askTempPoint(points[kPrp], points[kSgrp], points[kAhp], points[kSwc]);
  int index = 0;
  while (index < kPointCount) {
    double work[3];
    ZR_ELWIZ_vehicle_to_work(step, points[index], work);
    int response = 0;
    ZR_UTIL_pick_point_location(kPrompts[index], work, &response);
    // Points picked so far are dropped and the attributes are untouched.
    if (response == MT_CANCEL) return;
    if (response == MT_BACK) {
      if (index == 0) return;
      --index;
      continue;
    }
    // Back in vehicle coordinates, the same frame as the stored points and fields.
    ZR_ELWIZ_work_to_vehicle(step, work, points[index]);
    ++index;
    // Redraws markers for every point picked so far, including the new one.
    showMarkers(step, points, index);
  }
  // Reached only after all four points; storing them lets the next opening's agreement test show
  // the markers.
  step->setTempPoint(points[kPrp], points[kSgrp], points[kAhp], points[kSwc]);
  char l1[133], l31[133], w20[133], h8[133], h30[133], l6[133];
  int transmission = 0;
  // Read only so the stored transmission type is kept.
  step->askpara2002asParameters(l1, l31, w20, h8, h30, l6, &transmission);
  // Derived values: H30 is SgRP z minus AHP z (650 - 300 = 350) and L6 is SWC x minus PRP x (1700
  // - 1200 = 500); the l1 argument gets SgRP x and l31 gets PRP x.
  step->setpara2002asParameters(tessun::formatValue(points[kSgrp][0]).c_str(),
                                tessun::formatValue(points[kPrp][0]).c_str(),
                                tessun::formatValue(points[kSgrp][1]).c_str(),
                                tessun::formatValue(points[kAhp][2]).c_str(),
                                tessun::formatValue(points[kSgrp][2] - points[kAhp][2]).c_str(),
                                tessun::formatValue(points[kSwc][0] - points[kPrp][0]).c_str(), transmission);
  // Status makes the next opening load these stored texts instead of defaults.
  step->setStatus(true);
}

}  // namespace adjustable

// ---------------------------------------------------------------------------
// Fixed seat.

namespace fixed {

enum { kIntro = 0, kSeparator, kL31, kW20, kH70, kIllustration, kSelection, kItemCount };

const char* const kOpenMarker = "SGRP Point";

// Same role as the adjustable page's flag, kept separately for this page.
bool pagesIllustrationShown = false;

struct Dialog {
  ZR_ELWIZ_para_2002_fs_step* step = nullptr;
  ZR_ELWIZ_point_pick_s pick;
};

void opening(MT_dialog_p dialog, void* client) {
  auto* state = static_cast<Dialog*>(client);
  ZR_ELWIZ_para_2002_fs_step* step = state->step;
  // The pick is started before the fields are filled.
  ZR_ELWIZ_start_point_pick(dialog, &state->pick);
  if (step->askStatus() || pagesIllustrationShown) {
    char l31[133], w20[133], h70[133];
    step->askpara2002fsParameters(l31, w20, h70);
    const char* const sgrp[3] = {l31, w20, h70};
    ZR_ELWIZ_show_sgrp_fields(dialog, &state->pick, sgrp);
  } else {
    ZR_ELWIZ_show_sgrp_fields(dialog, &state->pick, nullptr);
  }
  pagesIllustrationShown = false;
  ZR_ELWIZ_mark_pick_fields(dialog, &state->pick, kOpenMarker);
  ZR_ELWIZ_show_step_dialog(step, dialog, ZR_ELWIZ_VEHICLE_PROMPT);
}

void closing(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* state = static_cast<Dialog*>(client);
  ZR_ELWIZ_para_2002_fs_step* step = state->step;
  MT_dialog_p dialog = data->dialog;
  // Picking is stopped before the field texts are read and stored.
  ZR_ELWIZ_stop_point_pick(&state->pick);
  step->setpara2002fsParameters(dialogItem(dialog, kL31).text.c_str(), dialogItem(dialog, kW20).text.c_str(),
                                dialogItem(dialog, kH70).text.c_str());
  DSS_TEMP_erase_temp_display();
  tessun::markStepEntered(step);
}

}  // namespace fixed

}  // namespace

// ---------------------------------------------------------------------------
// Adjustable-seat step.

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_2002_as_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_2002_as_step::uiMain() {
  using namespace adjustable;
  Dialog state;
  state.step = this;

  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setLabel(items[kSelectLabel], "Select PRP, SgRP,AHP, Steering Wheel Center\nor input the value directly:");
  tessun::setButton(items[kSelectPoint], "Select Point", endWithItem, this);
  items[kSelectPoint].bitmap = "pointset";
  tessun::setTextField(items[kPrpLength], "PRP Length Coordinate (L1)", "");
  tessun::setTextField(items[kSgrpLength], "SgRP Length Coordinate (L31)", "");
  tessun::setTextField(items[kW20], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kH8], "AHP Height Coordinate (H8)", "");
  tessun::setTextField(items[kH30], "Seat Height (H30)", "");
  tessun::setTextField(items[kL6], "PRP to SWC Length (L6)", "");
  tessun::setChoice(items[kTransmission], MT_RADIO_BOX, "Transmission Type",
                    {"With Clutch Pedal", "Without Clutch Pedal"}, 0);
  tessun::setButton(items[kIllustration], "Illustration >>", ZR_ELWIZ_illustration_cb, this);

  // Illustration and Select Point end the dialog; their work runs after it closes.
  int result = tessun::runStepDialog(this, items, kItemCount, opening, closing, &state);
  if (result == kIllustration) {
    ZR_ELWIZ_show_step_illustration("illu_eye_sae1.bmp", &pagesIllustrationShown);
  } else if (result == kSelectPoint) {
    selectPoints(this);
  }
  return result;
}

void ZR_ELWIZ_para_2002_as_step::askpara2002asParameters(char* l1, char* l31, char* w20, char* h8, char* h30,
                                                         char* l6, int* transmission) {
  // Each value is truncated to 132 characters; buffers must hold 133.
  std::snprintf(l1, 133, "%s", OM_ask_string(this, L1AttId));
  std::snprintf(l31, 133, "%s", OM_ask_string(this, L31AttId));
  std::snprintf(w20, 133, "%s", OM_ask_string(this, W20AttId));
  std::snprintf(h8, 133, "%s", OM_ask_string(this, H8AttId));
  std::snprintf(h30, 133, "%s", OM_ask_string(this, H30AttId));
  std::snprintf(l6, 133, "%s", OM_ask_string(this, L6AttId));
  *transmission = OM_ask_int(this, Transmission_TypeAttId);
}

void ZR_ELWIZ_para_2002_as_step::setpara2002asParameters(const char* l1, const char* l31, const char* w20,
                                                         const char* h8, const char* h30, const char* l6,
                                                         int transmission) {
  OM_set_string(this, L1AttId, l1);
  OM_set_string(this, L31AttId, l31);
  OM_set_string(this, W20AttId, w20);
  OM_set_string(this, H8AttId, h8);
  OM_set_string(this, H30AttId, h30);
  OM_set_string(this, L6AttId, l6);
  OM_set_int(this, Transmission_TypeAttId, transmission);
}

// Each point is three elements of a real attribute, read element by element.
void ZR_ELWIZ_para_2002_as_step::askTempPoint(double prp[3], double sgrp[3], double ahp[3], double swc[3]) {
  for (int i = 0; i < 3; ++i) {
    prp[i] = OM_ask_real_elem(this, tempprpAttId, i);
    sgrp[i] = OM_ask_real_elem(this, tempsgrpAttId, i);
    ahp[i] = OM_ask_real_elem(this, tempahpAttId, i);
    swc[i] = OM_ask_real_elem(this, tempswcAttId, i);
  }
}

void ZR_ELWIZ_para_2002_as_step::setTempPoint(const double prp[3], const double sgrp[3], const double ahp[3],
                                              const double swc[3]) {
  for (int i = 0; i < 3; ++i) {
    OM_set_real_elem(this, tempprpAttId, i, prp[i]);
    OM_set_real_elem(this, tempsgrpAttId, i, sgrp[i]);
    OM_set_real_elem(this, tempahpAttId, i, ahp[i]);
    OM_set_real_elem(this, tempswcAttId, i, swc[i]);
  }
}

bool ZR_ELWIZ_para_2002_as_step::check_input(bool) {
  if (!tessun::checkStepEntered(this, kMissing2002)) return false;
  char l1[133], l31[133], w20[133], h8[133], h30[133], l6[133];
  int transmission = 0;
  askpara2002asParameters(l1, l31, w20, h8, h30, l6, &transmission);
  // The SgRP length coordinate is needed only for the EEC points.
  std::vector<std::string> texts = {l31};
  if (ZR_ELWIZ_app_of(this)->isEecChosen()) texts.push_back(l1);
  texts.insert(texts.end(), {w20, h8, h30, l6});
  std::vector<double> values(texts.size(), 0.0);
  if (!tessun::checkExpressionTexts(texts, values.data())) return false;
  std::size_t n = values.size();
  // With EEC six values, so W20 is at 2; without, five, so W20 is at 1; H30 and L6 are always the
  // last two.
  double w20Value = values[n - 4], h30Value = values[n - 2], l6Value = values[n - 1];

  // The limits are millimetres; the defaults record says the part's units.
  bool inch = ZR_ELWIZ_ask_default_parameters()->units == 1;
  // Example: in inch the H30 range 127-405 mm becomes 5-15.9449 inch.
  double scale = inch ? 1.0 / 25.4 : 1.0;
  if (tessun::outsideRange(h30Value, 127.0 * scale, 405.0 * scale)) {
    if (inch)
      tessun::showRangeError("AHP to SgRP Vertical Distance - H30:",
                             {"The vertical distance between AHP and SgRP (H30)\n"
                              "must be in the range 5-15.9449 inch."});
    else
      tessun::showRangeError("AHP to SgRP Vertical Distance - H30:",
                             {"The vertical distance between AHP and SgRP (H30)", "must be in the range 127-405 mm."});
    return false;
  }
  // Written as a negated test so zero and negative values are both refused.
  if (!(l6Value > 0.0)) {
    tessun::showRangeError("PRP to Steering Wheel Center Horizontal Distance - L6:",
                           {"The horizontal distance between PRP and Steering Wheel Center\n"
                            "must be greater than zero."});
    return false;
  }
  // No question at W20 = 0: a centred seat counts as the left side.
  setleftside(!(w20Value > 0.0));
  return true;
}

// ---------------------------------------------------------------------------
// Fixed-seat step.

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_2002_fs_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_2002_fs_step::uiMain() {
  using namespace fixed;
  Dialog state;
  state.step = this;
  // Tells the pick which text items receive the SgRP length, width and height.
  ZR_ELWIZ_init_point_pick(&state.pick, this, ZR_ELWIZ_SGRP_PROMPT, ZR_ELWIZ_SGRP_MARKER, kL31, kW20, kH70);

  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setTextField(items[kL31], "SgRP Length Coordinate (L31)", "");
  tessun::setTextField(items[kW20], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kH70], "SgRP Height Coordinate (H70)", "");
  tessun::setButton(items[kIllustration], "Illustration >>", ZR_ELWIZ_illustration_cb, this);
  tessun::setSelection(items[kSelection]);

  int result = tessun::runStepDialog(this, items, kItemCount, opening, closing, &state);
  if (result == kIllustration) {
    ZR_ELWIZ_show_step_illustration("illu_eye_sae2.bmp", &pagesIllustrationShown);
  } else if (result == ZR_ELWIZ_POINT_DIALOG_RESULT) {
    char l31[133], w20[133], h70[133];
    askpara2002fsParameters(l31, w20, h70);
    std::string sgrp[3] = {l31, w20, h70};
    std::string* const texts[3] = {&sgrp[0], &sgrp[1], &sgrp[2]};
    // The lambda captures sgrp by reference, so it must not be kept past this call.
    ZR_ELWIZ_ask_point_texts(this, ZR_ELWIZ_SGRP_PROMPT, ZR_ELWIZ_SGRP_MARKER, texts,
                             [&] { setpara2002fsParameters(sgrp[0].c_str(), sgrp[1].c_str(), sgrp[2].c_str()); });
  }
  return result;
}

void ZR_ELWIZ_para_2002_fs_step::askpara2002fsParameters(char* l31, char* w20, char* h70) {
  // Each value is truncated to 132 characters; buffers must hold 133.
  std::snprintf(l31, 133, "%s", OM_ask_string(this, L31AttId));
  std::snprintf(w20, 133, "%s", OM_ask_string(this, W20AttId));
  std::snprintf(h70, 133, "%s", OM_ask_string(this, H70AttId));
}

void ZR_ELWIZ_para_2002_fs_step::setpara2002fsParameters(const char* l31, const char* w20, const char* h70) {
  OM_set_string(this, L31AttId, l31);
  OM_set_string(this, W20AttId, w20);
  OM_set_string(this, H70AttId, h70);
}

bool ZR_ELWIZ_para_2002_fs_step::check_input(bool) {
  if (!tessun::checkStepEntered(this, kMissing2002)) return false;
  char l31[133], w20[133], h70[133];
  askpara2002fsParameters(l31, w20, h70);
  double values[3] = {0.0, 0.0, 0.0};
  // values keeps the order L31, W20, H70, so values[1] is W20.
  if (!tessun::checkExpressionTexts({l31, w20, h70}, values)) return false;
  // The SgRP has no range here; a centred seat counts as the left side.
  setleftside(!(values[1] > 0.0));
  return true;
}

}  // namespace Corvane
