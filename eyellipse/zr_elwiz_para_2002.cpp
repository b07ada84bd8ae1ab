// The SEP2002 class A page 1 step: registration, stored values, the seat
// track travel lists and their codes, the seat position and the fixed-seat
// back angle, and the step's check.
#include "eyellipse/zr_elwiz_para_2002.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"

namespace Corvane {

// The SEP2002 class A page 1 step: uiMain builds a dialog with a seat track travel menu, a seat
// position radio box and three back angle items, all sharing one Para2002Dialog. openPara2002
// turns the stored TL23 and TL23_EEC codes into a travel choice with choiceOfCodes. travelChosen
// and seatChosen show or hide the angle items and the "All Other Rows" choice. closePara2002 turns
// the choice back into codes with codesOfChoice and stores them. check_input needs the step to
// have been entered, range-checks the back angle only for a fixed rear-row seat, and warns about
// small angles under EEC.
ZR_DEFINE_CLASS(ZR_ELWIZ_para_2002_step, ZR_WIZ_design_step, 0x57, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_ELWIZ")

namespace {

const tessun::ClassRegistrar<ZR_ELWIZ_para_2002_step> para2002Registrar;

// Item indices of the dialog; showAngleItems and enableAngleItems loop from k2002AngleLabel to
// k2002AngleText, so these three must stay adjacent, and k2002ItemCount sizes the items array.
enum {
  k2002Intro = 0,
  k2002Separator,
  k2002Travel,
  kSeat,
  k2002AngleLabel,
  k2002AngleSlider,
  k2002AngleText,
  k2002ItemCount
};

// The eyellipse percentile code of the inclusive 95 % eyellipse.
constexpr int kInclusivePercentile = 2;
// TL23 as reported for a fixed seat.
constexpr int kFixedSeat = 2;

// One range for the dialog's angle field (set in uiMain) and for check_input, so both accept the
// same values.
constexpr double kAngleLow = 0.0;
constexpr double kAngleHigh = 30.0;
const char* const kAngleRule = "The Back Angle must be in the range 0-30 degrees.";
// The back angle a fixed seat gets: free (from 30) in the rear rows, 22
// degrees for the front seats.
constexpr double kOtherRowsAngle = 30.0;
constexpr double kFrontAngle = 22.0;

// The radio box lists the seat positions in the order 0, 2, 1.
const std::vector<std::string> kSeatChoices = {"Driver and Front Outboard Passenger", "Front Center Passenger",
                                               "All Other Rows"};
// Radio index to stored code: index 1 (Front Center) stores 2 and index 2 (All Other Rows) stores
// 1, so kOtherRowsChoice is an index, not the code ZR_ELWIZ_SEAT_OTHER_ROWS.
const int kSeatCodeOfChoice[] = {ZR_ELWIZ_SEAT_DRIVER, ZR_ELWIZ_SEAT_FRONT_CENTER, ZR_ELWIZ_SEAT_OTHER_ROWS};
constexpr int kOtherRowsChoice = 2;

// Inverse of kSeatCodeOfChoice; e.g. code 1 gives index 2; an unknown code falls back to index 0,
// the driver's seat.
int seatChoiceOfCode(int code) {
  for (int c = 0; c < 3; ++c)
    if (kSeatCodeOfChoice[c] == code) return c;
  return 0;
}

// Only the percentile is used; the vehicle class read alongside it is ignored.
bool inclusivePercentile(ZR_ELWIZ_app* app) {
  int vehicleClass = 0, percentile = 0;
  app->askClassGroup()->askClassOptions(&vehicleClass, &percentile);
  return percentile == kInclusivePercentile;
}

// EEC gives six travel bands plus "Fixed", inclusive non-EEC gives two entries, otherwise three;
// the last entry is always the fixed seat, which fixedSeatChosen relies on.
std::vector<std::string> travelChoices(bool eec, bool inclusive, bool inch) {
  if (eec) {
    if (inch)
      return {"TL23>6.22inch",          "5.75inch<TL23<6.22inch", "5.24inch<TL23<5.71inch",
              "4.76inch<TL23<5.20inch", "4.25inch<TL23<4.72inch", "0.04inch<TL23<4.25inch",
              "Fixed"};
    return {"TL23>158mm",        "146mm<TL23<158mm", "133mm<TL23<145mm", "121mm<TL23<132mm",
            "108mm<TL23<120mm", "1mm<TL23<108mm",   "Fixed"};
  }
  if (inclusive) return {"Adjustable Seat", "Fixed Seat"};
  if (inch) return {"TL23>5.23inch", "0.04inch<TL23<5.23inch", "Fixed Seat"};
  return {"TL23>133mm", "1mm<TL23<133mm", "Fixed Seat"};
}

// The stored codes of a travel choice.
void codesOfChoice(bool eec, bool inclusive, int choice, int* tl23, int* tl23Eec) {
  // EEC example: choice 4 without inclusive gives TL23 1 and TL23_EEC 4; choice 6 (Fixed) gives
  // TL23 2 and TL23_EEC 5; with inclusive, choices 0-5 give TL23 0 and choice 6 gives 1.
  if (eec) {
    if (inclusive) *tl23 = choice <= 5 ? 0 : 1;
    else *tl23 = choice <= 2 ? 0 : choice <= 5 ? 1 : 2;
    *tl23Eec = choice == 6 ? 5 : choice;
    return;
  }
  *tl23 = choice;
  if (inclusive) *tl23Eec = choice == 0 ? 0 : 5;
  else *tl23Eec = choice == 0 ? 0 : choice == 1 ? 3 : 5;
}

// The travel choice of the codes, TL23 as reported.
int choiceOfCodes(bool eec, bool inclusive, int tl23, int tl23Eec) {
  // askpara2002Parameters reports the inclusive fixed seat as 2; turn it back to 1, its index in
  // the two-entry list.
  if (inclusive && tl23 == kFixedSeat) tl23 = 1;
  if (!eec) return tl23;
  if (inclusive) {
    // Inclusive EEC: TL23 0 selects the band named by TL23_EEC 0-4, otherwise band 5; any other
    // TL23 is "Fixed".
    if (tl23 == 0) return tl23Eec >= 0 && tl23Eec <= 4 ? tl23Eec : 5;
    return 6;
  }
  // Round trip: choice 2 stores TL23 0 and TL23_EEC 2, which is neither 0 nor 1, so it maps back
  // to 2; choice 5 stores 1 and 5 and maps back to 5.
  if (tl23 == 0) return tl23Eec == 0 || tl23Eec == 1 ? tl23Eec : 2;
  if (tl23 == 1) return tl23Eec == 3 || tl23Eec == 4 ? tl23Eec : 5;
  return 6;
}

// Reached by every callback through its client pointer; eec and inclusive are fixed at opening so
// closing decodes the choice against the same list.
struct Para2002Dialog {
  ZR_ELWIZ_para_2002_step* step = nullptr;
  bool eec = false;
  bool inclusive = false;
  ZR_ELWIZ_back_angle_s angle;
};

using tessun::dialogItem;

bool fixedSeatChosen(MT_dialog_p dialog) {
  const MT_item_s& travel = dialogItem(dialog, k2002Travel);
  return travel.ivalue == static_cast<int>(travel.choices.size()) - 1;
}

void showAngleItems(MT_dialog_p dialog, bool visible) {
  for (int i = k2002AngleLabel; i <= k2002AngleText; ++i) mtChangeItemVisibility(dialog, i, visible);
}

void enableAngleItems(MT_dialog_p dialog, bool enabled) {
  for (int i = k2002AngleLabel; i <= k2002AngleText; ++i) mtChangeItemSensitivity(dialog, i, enabled);
}

// The seat position box with all three choices, or without "All Other
// Rows" (which then gives way to the driver's seat).
void offerOtherRows(MT_dialog_p dialog, bool offered) {
  // "All Other Rows" is offered only for a fixed seat; trimming it moves a selected rear-row seat
  // to index 0, the driver.
  MT_item_s& seat = dialogItem(dialog, kSeat);
  if (offered) {
    seat.choices = kSeatChoices;
    return;
  }
  seat.choices.assign(kSeatChoices.begin(), kSeatChoices.begin() + kOtherRowsChoice);
  if (seat.ivalue == kOtherRowsChoice) seat.ivalue = 0;
}

// A fixed seat: the back angle is the user's only in the rear rows.
void setFixedSeatAngle(MT_dialog_p dialog, Para2002Dialog* state) {
  // Each call replaces the shown angle with 30 (rear rows, editable) or 22 (front, disabled),
  // discarding typed text.
  bool otherRows = dialogItem(dialog, kSeat).ivalue == kOtherRowsChoice;
  enableAngleItems(dialog, otherRows);
  ZR_ELWIZ_show_back_angle(dialog, &state->angle, tessun::formatValue(otherRows ? kOtherRowsAngle : kFrontAngle));
}

// Called when the travel choice changes.
void travelChosen(MT_dialog_p dialog, int, void* client) {
  auto* state = static_cast<Para2002Dialog*>(client);
  if (!fixedSeatChosen(dialog)) {
    showAngleItems(dialog, false);
    offerOtherRows(dialog, false);
    return;
  }
  showAngleItems(dialog, true);
  offerOtherRows(dialog, true);
  setFixedSeatAngle(dialog, state);
}

void seatChosen(MT_dialog_p dialog, int, void* client) { setFixedSeatAngle(dialog, static_cast<Para2002Dialog*>(client)); }

void openPara2002(MT_dialog_p dialog, void* client) {
  auto* state = static_cast<Para2002Dialog*>(client);
  ZR_ELWIZ_para_2002_step* step = state->step;
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  state->eec = app->isEecChosen();
  state->inclusive = inclusivePercentile(app);
  MT_item_s& travel = dialogItem(dialog, k2002Travel);
  travel.choices = travelChoices(state->eec, state->inclusive, tessun::isInchPart());

  int tl23 = 0, tl23Eec = 0, seatPosition = 0;
  char l40[133];
  step->askpara2002Parameters(&tl23, &tl23Eec, l40, &seatPosition);
  tessun::selectChoice(travel, choiceOfCodes(state->eec, state->inclusive, tl23, tl23Eec));

  // A fixed front seat always has 22 degrees, whatever L40 held.
  std::string angle = l40;
  if (tl23 == kFixedSeat && seatPosition != ZR_ELWIZ_SEAT_OTHER_ROWS) angle = tessun::formatValue(kFrontAngle);
  ZR_ELWIZ_show_back_angle(dialog, &state->angle, angle);
  dialogItem(dialog, kSeat).ivalue = seatChoiceOfCode(seatPosition);

  // Same layout as travelChosen, but only enables the items instead of calling setFixedSeatAngle,
  // so the stored L40 shown above is kept.
  if (fixedSeatChosen(dialog)) {
    showAngleItems(dialog, true);
    offerOtherRows(dialog, true);
    enableAngleItems(dialog, dialogItem(dialog, kSeat).ivalue == kOtherRowsChoice);
  } else {
    showAngleItems(dialog, false);
    offerOtherRows(dialog, false);
  }
  ZR_ELWIZ_show_step_dialog(step, dialog, ZR_ELWIZ_VEHICLE_PROMPT);
}

void closePara2002(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* state = static_cast<Para2002Dialog*>(client);
  ZR_ELWIZ_para_2002_step* step = state->step;
  MT_dialog_p dialog = data->dialog;
  int tl23 = 0, tl23Eec = 0;
  codesOfChoice(state->eec, state->inclusive, dialogItem(dialog, k2002Travel).ivalue, &tl23, &tl23Eec);
  // Clamped to 0-2 before it indexes kSeatCodeOfChoice.
  int seatChoice = std::min(std::max(dialogItem(dialog, kSeat).ivalue, 0), 2);
  // The angle text is stored even when its items are hidden.
  step->setpara2002Parameters(tl23, tl23Eec, dialogItem(dialog, k2002AngleText).text.c_str(),
                              kSeatCodeOfChoice[seatChoice]);
  // check_input refuses the step until this mark is set.
  tessun::markStepEntered(step);
}

}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_2002_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_2002_step::uiMain() {
  // State lives on this stack frame; its address serves as the client of both callbacks and the
  // dialog run, which returns before it goes away.
  Para2002Dialog state;
  state.step = this;
  state.angle.low = kAngleLow;
  state.angle.high = kAngleHigh;
  state.angle.rule = kAngleRule;

  MT_item_s items[k2002ItemCount];
  drawIntroArea(items, k2002Intro);
  tessun::setSeparator(items[k2002Separator]);
  // Starts without choices; openPara2002 fills them once EEC, percentile and units are known.
  tessun::setChoice(items[k2002Travel], MT_OPTION_MENU, "Seat Track Travel (TL23)", {}, 0);
  items[k2002Travel].valueChanged = travelChosen;
  items[k2002Travel].valueClient = &state;
  tessun::setChoice(items[kSeat], MT_RADIO_BOX, "Seat Position", kSeatChoices, 0);
  items[kSeat].valueChanged = seatChosen;
  items[kSeat].valueClient = &state;
  ZR_ELWIZ_set_back_angle_items(items, k2002AngleLabel, &state.angle);
  return tessun::runStepDialog(this, items, k2002ItemCount, openPara2002, closePara2002, &state);
}

void ZR_ELWIZ_para_2002_step::askpara2002Parameters(int* tl23, int* tl23Eec, char* l40, int* seatPosition) {
  *tl23 = OM_ask_int(this, TL23AttId);
  // With the inclusive eyellipse only two codes are stored, 1 being the
  // fixed seat; readers see the fixed seat as 2 in every case.
  if (*tl23 == 1 && inclusivePercentile(ZR_ELWIZ_app_of(this))) *tl23 = kFixedSeat;
  *tl23Eec = OM_ask_int(this, TL23_EECAttId);
  // Copies at most 132 characters plus the terminator; callers must pass 133-character buffers.
  std::snprintf(l40, 133, "%s", OM_ask_string(this, L40AttId));
  *seatPosition = OM_ask_int(this, Seat_PositionAttId);
}

void ZR_ELWIZ_para_2002_step::setpara2002Parameters(int tl23, int tl23Eec, const char* l40, int seatPosition) {
  OM_set_int(this, TL23AttId, tl23);
  OM_set_int(this, TL23_EECAttId, tl23Eec);
  OM_set_string(this, L40AttId, l40);
  OM_set_int(this, Seat_PositionAttId, seatPosition);
}

bool ZR_ELWIZ_para_2002_step::check_input(bool report) {
  if (!tessun::checkStepEntered(this, "No parameters entered for the 2002 Class A Step.")) return false;
  int tl23 = 0, tl23Eec = 0, seatPosition = 0;
  char l40[133];
  askpara2002Parameters(&tl23, &tl23Eec, l40, &seatPosition);
  // A fixed front seat always uses 22 degrees, so its L40 is not checked.
  if (tl23 == kFixedSeat && seatPosition == ZR_ELWIZ_SEAT_OTHER_ROWS) {
    double a40 = 0.0;
    if (!tessun::checkExpressionTexts({l40}, &a40)) return false;
    if (tessun::outsideRange(a40, kAngleLow, kAngleHigh)) {
      ZR_ELWIZ_show_back_angle_error(kAngleRule);
      return false;
    }
  }
  // The EEC V point is computed with at least 5 degrees; say so, but accept.
  if (ZR_ELWIZ_app_of(this)->isEecChosen() && report && tessun::textValue(l40) < 5.0) {
    const char* lines[] = {"Back Angle - A40(L40):", "The entered value isn't supported by EEC standard.",
                           "The Back Angle will be set to 5.0 degree when calculating EEC V Point."};
    mtWarningDialog("Back Angle A40", lines, 3);
  }
  return true;
}

}  // namespace Corvane

// Returns the reported code, so an inclusive fixed seat reads 2; the other outputs are discarded.
int ZR_ELWIZ_ask_2002_travel_code(Corvane::ZR_ELWIZ_app* app) {
  auto* page = static_cast<Corvane::ZR_ELWIZ_para_2002_step*>(
      app->askStep(Corvane::ZR_ELWIZ_PARAMETER_GROUP, Corvane::ZR_ELWIZ_2002_STEP));
  int tl23 = 0, tl23Eec = 0, seatPosition = 0;
  char l40[133] = "";
  page->askpara2002Parameters(&tl23, &tl23Eec, l40, &seatPosition);
  return tl23;
}
