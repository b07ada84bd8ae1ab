// The class B steps of the eyellipse vehicle-parameter group: registration,
// stored values, dialogs and checks.
#include "eyellipse/zr_elwiz_para_class_b.h"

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

namespace Corvane {

ZR_DEFINE_CLASS(ZR_ELWIZ_para_class_b1_step, ZR_WIZ_design_step, 0x55, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

ZR_DEFINE_CLASS(ZR_ELWIZ_para_class_b2_step, ZR_WIZ_design_step, 0x56, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {
// A namespace-scope object, so both class B step classes are registered when this module's static
// objects are constructed.
const tessun::ClassRegistrar<ZR_ELWIZ_para_class_b1_step, ZR_ELWIZ_para_class_b2_step> classBRegistrar;

// What the standard group says the run makes.
struct ClassBChoices {
  // The standard as the app reports it; compared against ZR_ELWIZ_OCT1985 to pick the travel list
  // and the travel codes.
  int standard = 0;
  bool eyeOrHead = false;
  bool eec = false;
};

// Reads the app afresh on each call, so uiMain, the opening handler and check_input each see the
// standard group's current choices rather than a copy taken earlier.
ClassBChoices choicesOf(ZR_WIZ_design_step* step) {
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  ClassBChoices c;
  c.standard = app->askStandard();
  c.eyeOrHead = app->isEyeOrHeadChosen();
  c.eec = app->isEecChosen();
  return c;
}

using tessun::dialogItem;

// Passed to checkStepEntered by both pages' checks, so an unvisited page 1 or page 2 fails with
// the same message.
const char* const kClassBMissing = "No parameters entered for the Class B Step.";

// ---------------------------------------------------------------------------
// Page 1: SgRP, back angle and seat track travel.

namespace page1 {

using namespace ZR_ELWIZ_sgrp_page;

// The back angle of a class B eyellipse or head contour is held to 11-18
// degrees; the EEC points alone allow 5-40.
struct AngleRange {
  double low, high;
  const char* rule;
};
const AngleRange kEyeHeadAngle = {11.0, 18.0, "The Back Angle must be in the range 11-18 degrees."};
const AngleRange kEecAngle = {5.0, 40.0, "The Back Angle must be in the range 5-40 degrees."};
// Only the eyellipse/head choice decides the range: a run with EEC points alone gets 5-40, and any
// run with an eyellipse or head contour gets 11-18, with or without EEC points.
const AngleRange& angleRangeOf(const ClassBChoices& c) { return c.eyeOrHead ? kEyeHeadAngle : kEecAngle; }

// Set when the illustration was just shown; the next opening then takes
// the stored values and clears it.
bool classBIllustrationShown = false;

// The four seat-track-travel lists of the page.
enum ClassBTravelCase { kOnlyEec, kNoEec, kWithEec, kClassBOct1985 };

// Order matters: a run without eyellipse or head is kOnlyEec even under OCT1985, and OCT1985 with
// an eyellipse or head takes its own list whether or not EEC points are on. For example, JUN1997
// with eyellipse and EEC gives kWithEec; without EEC it gives kNoEec.
ClassBTravelCase classBTravelCaseOf(const ClassBChoices& c) {
  if (!c.eyeOrHead) return kOnlyEec;
  if (c.standard == ZR_ELWIZ_OCT1985) return kClassBOct1985;
  return c.eec ? kWithEec : kNoEec;
}

// A choice's index in the returned list is what classBCodesOfChoice turns into codes: kOnlyEec,
// kWithEec and kClassBOct1985 give six entries, kNoEec two.
std::vector<std::string> classBTravelChoices(ClassBTravelCase travel, bool inch) {
  // The five longer fine (EEC) bands every fine list starts with.
  const std::vector<std::string> fineMm = {"TL23>158mm", "146mm<TL23<158mm", "133mm<TL23<145mm",
                                           "121mm<TL23<132mm", "108mm<TL23<120mm"};
  const std::vector<std::string> fineInch = {"TL23>6.22inch", "5.75inch<TL23<6.22inch", "5.24inch<TL23<5.71inch",
                                             "4.76inch<TL23<5.20inch", "4.25inch<TL23<4.72inch"};
  std::vector<std::string> list;
  switch (travel) {
    case kOnlyEec:
      list = inch ? fineInch : fineMm;
      list.push_back(inch ? "TL23<4.25inch" : "TL23<108mm");
      break;
    case kWithEec:
      list = inch ? fineInch : fineMm;
      list.push_back(inch ? "3.94inch<TL23<4.25inch" : "100mm<TL23<108mm");
      break;
    case kNoEec:
      if (inch) list = {"TL23> 5.23inch", "3.94inch<TL23<5.23 inch"};
      else list = {"TL23>133mm", "100mm<TL23<133mm"};
      break;
    case kClassBOct1985:
      if (inch) list = {"6.5 inch", "6.0 inch", "5.5 inch", "5.0 inch", "4.5 inch", "4.0 inch"};
      else list = {"165mm", "152mm", "140mm", "127mm", "114mm", "102mm"};
      break;
  }
  return list;
}

// The TL23 code and fine band behind a choice.
void classBCodesOfChoice(ClassBTravelCase travel, int standard, int choice, int* tl23, int* tl23Eec) {
  // Example: kWithEec, choice 3 gives TL23 1 and fine band 3; choices 0-2 give TL23 0. kNoEec,
  // choice 1 gives TL23 1 and fine band 3. kOnlyEec keeps the choice as TL23 only under OCT1985,
  // otherwise it folds it into 0 or 1 like kWithEec.
  switch (travel) {
    case kOnlyEec:
      *tl23 = standard == ZR_ELWIZ_OCT1985 ? choice : choice <= 2 ? 0 : 1;
      *tl23Eec = choice;
      return;
    case kNoEec:
      *tl23 = choice;
      *tl23Eec = choice == 0 ? 0 : 3;
      return;
    case kWithEec:
      *tl23 = choice <= 2 ? 0 : 1;
      *tl23Eec = choice;
      return;
    case kClassBOct1985:
      *tl23 = choice;
      *tl23Eec = choice;
      return;
  }
}

// The fine lists show the fine band, the others the TL23 code.
int classBChoiceOfCodes(ClassBTravelCase travel, int tl23, int tl23Eec) {
  // The inverse of classBCodesOfChoice for each list: kWithEec choice 4 stores fine band 4 and
  // shows 4 again; kNoEec choice 1 stores TL23 1 and shows 1 again.
  return travel == kOnlyEec || travel == kWithEec ? tl23Eec : tl23;
}

// Lives on uiMain's stack and is the handlers' client data; the lambdas below capture a pointer to
// it, so they are valid only while the dialog runs.
struct ClassBDialog {
  ZR_ELWIZ_sgrp_page_s page;
  ClassBChoices choices;
  ClassBTravelCase travel = kNoEec;
};

// Runs at each opening, so the travel list and the length-coordinate sensitivity follow the
// standard group as it stands when the page is shown.
void openClassB(MT_dialog_p dialog, void* client) {
  auto* state = static_cast<ClassBDialog*>(client);
  state->choices = choicesOf(state->page.step);
  state->travel = classBTravelCaseOf(state->choices);
  // The SgRP length coordinate is needed only for the EEC points.
  mtChangeItemSensitivity(dialog, kL31, state->travel == kOnlyEec || state->travel == kWithEec);
  // The list's units follow the work part: inch texts when the part is in inches, millimetres
  // otherwise.
  state->page.travelChoices = classBTravelChoices(state->travel, tessun::isInchPart());
  state->page.choiceOfCodes = [state](int tl23, int tl23Eec) { return classBChoiceOfCodes(state->travel, tl23, tl23Eec); };
  state->page.codesOfChoice = [state](int choice, int* tl23, int* tl23Eec) {
    classBCodesOfChoice(state->travel, state->choices.standard, choice, tl23, tl23Eec);
  };
  // An eyellipse or head contour holds the back angle to its range.
  state->page.angleShown = [state](const std::string& stored) {
    // Only values above 18 are replaced: a stored "20" shows as "18.0000", while a stored "9"
    // shows unchanged and is left to check_input's range check. Because closing stores the fields,
    // an unchanged page then writes back "18.0000".
    if (state->choices.eyeOrHead && tessun::textValue(stored) > kEyeHeadAngle.high) return std::string("18.0000");
    return stored;
  };
  // Called last because it reads the travel list and both conversions set just above.
  ZR_ELWIZ_open_sgrp_page(dialog, &state->page);
}

// Only the dialog is used from the callback data; the destructor callback argument is ignored.
void closeClassB(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_ELWIZ_close_sgrp_page(data->dialog, &static_cast<ClassBDialog*>(client)->page);
}

}  // namespace page1

// ---------------------------------------------------------------------------
// Page 2: accelerator heel point and male/female ratio.

namespace page2 {

// Item indices of page 2, from the wizard's first item; kB2ItemCount sizes the item array in
// uiMain.
enum { kB2Intro = 0, kB2Separator, kL8, kB2H8, kRatioSeparator, kRatio, kB2Illustration, kB2Selection, kB2ItemCount };

const char* const kAhpPrompt = "Define heel point (AHP) for the eyellipse";
const char* const kAhpMarker = "AHP Point";

// Page 2's own flag, separate from page 1's, so showing one page's illustration does not make the
// other page's next opening take its stored values.
bool classBIllustrationShown = false;

// The SgRP of page 1, which page 2 measures the heel point against.
void page1Values(ZR_WIZ_design_step* step, double* l31, double* w20, double* h70) {
  // Null when the stored step is not page 1's class; the texts then stay empty when converted.
  auto* page1 = dynamic_cast<ZR_ELWIZ_para_class_b1_step*>(
      ZR_ELWIZ_app_of(step)->askStep(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP));
  char tl31[133] = "", tw20[133] = "", th70[133] = "", tl40[133] = "";
  int tl23 = 0, tl23Eec = 0;
  if (page1) page1->askparaclassb1Parameters(tl31, tw20, th70, tl40, &tl23, &tl23Eec);
  // Each output is optional: page 2's opening asks only W20, its check only L31 and H70.
  if (l31) *l31 = tessun::textValue(tl31);
  if (w20) *w20 = tessun::textValue(tw20);
  if (h70) *h70 = tessun::textValue(th70);
}

struct ClassBDialog {
  ZR_ELWIZ_para_class_b2_step* step = nullptr;
  ZR_ELWIZ_point_pick_s pick;
};

void openClassB(MT_dialog_p dialog, void* client) {
  auto* state = static_cast<ClassBDialog*>(client);
  ZR_ELWIZ_para_class_b2_step* step = state->step;
  ZR_ELWIZ_start_point_pick(dialog, &state->pick);
  // A visited step (status set) or one returning from its illustration shows what was stored; a
  // first visit shows the defaults record's heel point and ratio through the app's opening values.
  if (step->askStatus() || classBIllustrationShown) {
    char l8[133], h8[133];
    int ratio = 0;
    step->askparaclassb2Parameters(l8, h8, &ratio);
    dialogItem(dialog, kL8).text = l8;
    dialogItem(dialog, kB2H8).text = h8;
    dialogItem(dialog, kRatio).ivalue = ratio;
  } else {
    const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
    ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
    dialogItem(dialog, kL8).text = app->openingValue("Heel_Point_X_exp_v1", tessun::formatValue(rec->heel_x));
    dialogItem(dialog, kB2H8).text = app->openingValue("Heel_Point_Z_exp_v1", tessun::formatValue(rec->heel_z));
    dialogItem(dialog, kRatio).ivalue = app->openingValue("Male_Female_Ratio", rec->male_female_ratio);
  }
  // Cleared after use, so a later opening without the illustration goes by the status alone.
  classBIllustrationShown = false;

  // Page 2 keeps no width coordinate, so the marker's Y is taken from page 1's W20 and L8 and H8
  // give X and Z.
  double ahp[3] = {tessun::textValue(dialogItem(dialog, kL8).text), 0.0,
                   tessun::textValue(dialogItem(dialog, kB2H8).text)};
  page1Values(step, nullptr, &ahp[1], nullptr);
  ZR_ELWIZ_show_point_marker(step, ahp, kAhpMarker);
  ZR_ELWIZ_show_step_dialog(step, dialog, ZR_ELWIZ_VEHICLE_PROMPT);
}

// Stores what the fields hold whenever the dialog closes, whatever result it ends with, then
// removes the temporary markers and counts the step as visited.
void closeClassB(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* state = static_cast<ClassBDialog*>(client);
  ZR_ELWIZ_para_class_b2_step* step = state->step;
  MT_dialog_p dialog = data->dialog;
  ZR_ELWIZ_stop_point_pick(&state->pick);
  step->setparaclassb2Parameters(dialogItem(dialog, kL8).text.c_str(), dialogItem(dialog, kB2H8).text.c_str(),
                                 dialogItem(dialog, kRatio).ivalue);
  DSS_TEMP_erase_temp_display();
  tessun::markStepEntered(step);
}

}  // namespace page2

}  // namespace

// ---------------------------------------------------------------------------
// Page 1.

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_class_b1_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_class_b1_step::uiMain() {
  using namespace page1;
  // On the stack: the page record, its lambdas and the handlers' client pointer all end with this
  // call.
  ClassBDialog state;
  ZR_ELWIZ_sgrp_page_s& page = state.page;
  page.step = this;
  // The back-angle range is fixed from the standard group when the page is built; the opening
  // handler recomputes choices only for the travel list.
  const AngleRange& range = angleRangeOf(choicesOf(this));
  page.angle.low = range.low;
  page.angle.high = range.high;
  page.angle.rule = range.rule;
  // Points at page 1's flag; ZR_ELWIZ_run_sgrp_page sets it after the illustration is shown and
  // the next opening clears it.
  page.illustrationShown = &classBIllustrationShown;
  page.ask = [this](ZR_ELWIZ_sgrp_values_s* v) {
    askparaclassb1Parameters(v->l31, v->w20, v->h70, v->l40, &v->tl23, &v->tl23Eec);
  };
  page.store = [this](const ZR_ELWIZ_sgrp_values_s& v) {
    setparaclassb1Parameters(v.l31, v.w20, v.h70, v.l40, v.tl23, v.tl23Eec);
  };
  // Returns the dialog result so the wizard loop can show the page again after the illustration or
  // the point-dialog fallback.
  return ZR_ELWIZ_run_sgrp_page(&page, openClassB, closeClassB, &state);
}

void ZR_ELWIZ_para_class_b1_step::askparaclassb1Parameters(char* l31, char* w20, char* h70, char* l40, int* tl23,
                                                           int* tl23Eec) {
  ZR_ELWIZ_ask_sgrp_values(this, l31, w20, h70, l40, tl23, tl23Eec);
}

void ZR_ELWIZ_para_class_b1_step::setparaclassb1Parameters(const char* l31, const char* w20, const char* h70,
                                                           const char* l40, int tl23, int tl23Eec) {
  ZR_ELWIZ_set_sgrp_values(this, l31, w20, h70, l40, tl23, tl23Eec);
}

bool ZR_ELWIZ_para_class_b1_step::check_input(bool report) {
  // An unvisited step fails before its texts are read.
  if (!tessun::checkStepEntered(this, kClassBMissing)) return false;
  char l31[133], w20[133], h70[133], l40[133];
  int tl23 = 0, tl23Eec = 0;
  askparaclassb1Parameters(l31, w20, h70, l40, &tl23, &tl23Eec);
  double values[4] = {0.0, 0.0, 0.0, 0.0};
  // Values follow the text order: values[1] is W20 and values[3] the back angle. An unparsable
  // text fails here.
  if (!tessun::checkExpressionTexts({l31, w20, h70, l40}, values)) return false;
  const page1::AngleRange& range = page1::angleRangeOf(choicesOf(this));
  // Example: an eyellipse run with back angle 20 is outside 11-18 and fails; the same 20 passes
  // for EEC points alone (5-40).
  if (tessun::outsideRange(values[3], range.low, range.high)) {
    ZR_ELWIZ_show_back_angle_error(range.rule);
    return false;
  }
  bool leftSide = false;
  // The stored side is read first so that, when W20 is zero and no report is asked for, the side
  // stays as it was.
  askleftside(&leftSide);
  // The returned value is always true and is not used; a cancel at the side question sets the
  // step's check result but this check still passes.
  ZR_ELWIZ_decide_driver_side(this, values[1], report, &leftSide);
  setleftside(leftSide);
  return true;
}

// ---------------------------------------------------------------------------
// Page 2.

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_para_class_b2_step, ZR_WIZ_design_step)

int ZR_ELWIZ_para_class_b2_step::uiMain() {
  using namespace page2;
  ClassBDialog state;
  state.step = this;
  // Y is -1 because page 2 keeps no width coordinate: a pick writes only L8 and H8.
  ZR_ELWIZ_init_point_pick(&state.pick, this, kAhpPrompt, kAhpMarker, kL8, -1, kB2H8);

  MT_item_s items[kB2ItemCount];
  drawIntroArea(items, kB2Intro);
  tessun::setSeparator(items[kB2Separator]);
  tessun::setTextField(items[kL8], "AHP Length Coordinate (L8)", "");
  tessun::setTextField(items[kB2H8], "AHP Height Coordinate (H8)", "");
  tessun::setSeparator(items[kRatioSeparator]);
  tessun::setChoice(items[kRatio], MT_OPTION_MENU, "Male/Female Ratio", {"50/50", "75/25", "90/10 or 95/5"}, 0);
  tessun::setButton(items[kB2Illustration], "Illustration >>", ZR_ELWIZ_illustration_cb, this);
  tessun::setSelection(items[kB2Selection]);

  // Ends with the illustration button's index, ZR_ELWIZ_POINT_DIALOG_RESULT when picking could not
  // start, or the dialog's own result.
  int result = tessun::runStepDialog(this, items, kB2ItemCount, openClassB, closeClassB, &state);
  if (result == kB2Illustration) {
    ZR_ELWIZ_show_step_illustration("illu_sae_parameter1.bmp", &classBIllustrationShown);
  } else if (result == ZR_ELWIZ_POINT_DIALOG_RESULT) {
    char l8[133], h8[133];
    int ratio = 0;
    askparaclassb2Parameters(l8, h8, &ratio);
    // The fallback edits these copies; the store lambda writes them back with the stored ratio
    // unchanged. It captures by reference, so it is valid only during this call.
    std::string ahp[2] = {l8, h8};
    std::string* const texts[3] = {&ahp[0], nullptr, &ahp[1]};
    ZR_ELWIZ_ask_point_texts(this, kAhpPrompt, kAhpMarker, texts,
                             [&] { setparaclassb2Parameters(ahp[0].c_str(), ahp[1].c_str(), ratio); });
  }
  return result;
}

void ZR_ELWIZ_para_class_b2_step::askparaclassb2Parameters(char* l8, char* h8, int* ratio) {
  // Texts longer than 132 characters are truncated to fit the caller's 133-character buffers.
  std::snprintf(l8, 133, "%s", OM_ask_string(this, L8AttId));
  std::snprintf(h8, 133, "%s", OM_ask_string(this, H8AttId));
  *ratio = OM_ask_int(this, MF_RatioAttId);
}

void ZR_ELWIZ_para_class_b2_step::setparaclassb2Parameters(const char* l8, const char* h8, int ratio) {
  OM_set_string(this, L8AttId, l8);
  OM_set_string(this, H8AttId, h8);
  OM_set_int(this, MF_RatioAttId, ratio);
}

// The report flag is not used: this page asks no questions.
bool ZR_ELWIZ_para_class_b2_step::check_input(bool) {
  if (!tessun::checkStepEntered(this, kClassBMissing)) return false;
  char l8[133], h8[133];
  int ratio = 0;
  askparaclassb2Parameters(l8, h8, &ratio);
  double values[2] = {0.0, 0.0};
  if (!tessun::checkExpressionTexts({l8, h8}, values)) return false;

  double l31 = 0.0, h70 = 0.0;
  page2::page1Values(this, &l31, nullptr, &h70);
  // The limits are millimetres; the defaults record says the part's units.
  bool inch = ZR_ELWIZ_ask_default_parameters()->units == 1;
  double scale = inch ? 1.0 / 25.4 : 1.0;
  // Example in millimetres: SgRP height 900 and heel height 430 give 470, inside 405-530; heel
  // height 300 gives 600 and fails.
  if (tessun::outsideRange(h70 - values[1], 405.0 * scale, 530.0 * scale)) {
    if (inch)
      tessun::showRangeError("Z Coordinate of Heel Point:",
                             {"The vertical distance between SgRP and Heel Point\n"
                              "(Z Coordinate of SgRP - Z Coordinate of Heel Point)\n"
                              "must be in the range 15.9449-20.8661 inch."});
    else
      tessun::showRangeError("Z Coordinate of Heel Point:",
                             {"The vertical distance between SgRP and Heel Point",
                              "(Z Coordinate of SgRP - Z Coordinate of Heel Point)",
                              "must be in the range 405-530 mm."});
    return false;
  }
  ClassBChoices c = choicesOf(this);
  // Checked only when both an eyellipse or head contour and EEC points are made. The SgRP X must
  // be strictly greater: L31 1200 with L8 800 passes, equal values fail.
  if (c.eyeOrHead && c.eec && !(l31 > values[0])) {
    tessun::showRangeError("X Coordinate of Heel Point:", {"The X Coordinate of SgRP must be greater than\n"
                                                           "the X Coordinate of Heel Point."});
    return false;
  }
  return true;
}

}  // namespace Corvane
