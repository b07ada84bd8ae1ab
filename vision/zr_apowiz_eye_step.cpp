// The A-pillar obstruction wizard's eye steps: how the driver's eye is
// found (eye points of an eyellipse, a picked pivot point or the eyellipse
// point closest to the pillar), restricted by the standard, with the pivot
// point picked in the dialog or, when the dialog cannot pick, with the
// point dialog; and the eyellipse filter of the eyellipse step.
#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/point.h"
#include "host/wizard.h"
#include "vision/zr_apowiz_app.h"

namespace {

using Corvane::ZR_APOWIZ_app;
using Corvane::ZR_APOWIZ_eye_step;

enum { kEyeStepIntro = 0, kEyeStepSeparator, kMethod, kNoteSeparator, kNote, kEyeStepIllustration, kEyellipseLabel, kEyeStepItemCount };

// The result that asks for the pivot point with the point dialog.
constexpr int kEyeStepPointDialogResult = 888;

UI_POINT_options_s eyePointOptions;

struct EyeDialog {
  MT_dialog_p dialog = nullptr;
  // The point selection lives with its dialog: it refers to the dialog.
  UI_POINT_frame_s frame;
  ZR_APOWIZ_eye_step* step = nullptr;
};

ZR_APOWIZ_app* eyeAppOf(ZR_APOWIZ_eye_step* step) { return static_cast<ZR_APOWIZ_app*>(step->askApp()); }
int standardOf(ZR_APOWIZ_eye_step* step) { return eyeAppOf(step)->askStandardStep()->askStandard(); }

void markPivot(const double point[3], const char* text) {
  double at[3] = {point[0], point[1], point[2]};
  char label[16];
  std::snprintf(label, sizeof label, "%s", text);
  ZR_UTIL_display_point_label(at, label);
}

// The method the dialog stands for: SAE class B always takes the closest
// eyellipse point, whatever its one choice's index.
void storeMethod(EyeDialog* d) {
  const int method = standardOf(d->step) == Corvane::ZR_APOWIZ_SAE_CLASS_B ? Corvane::ZR_APOWIZ_EYE_CLOSEST
                                                                          : mtAskItem(d->dialog, kMethod)->ivalue;
  d->step->setEyeMethod(method);
}

void eyeUpdateNext(EyeDialog* d) {
  WIZ_change_next_sensitivity(d->dialog, d->step->askEyeMethod() != Corvane::ZR_APOWIZ_EYE_PIVOT ||
                                             d->step->askEyePointTag() != NULL_TAG);
}

void eyeRefresh(EyeDialog* d) {
  DISP_refresh();
  const int method = d->step->askEyeMethod();
  tessun::selectChoice(*mtAskItem(d->dialog, kMethod), method);
  const bool pivot = method == Corvane::ZR_APOWIZ_EYE_PIVOT;
  mtChangeItemVisibility(d->dialog, kNote, pivot);
  mtChangeItemVisibility(d->dialog, kEyeStepIllustration, pivot);
  mtChangeItemVisibility(d->dialog, kEyellipseLabel, !pivot);
  if (pivot && d->step->askEyePointTag() != NULL_TAG) {
    double point[3];
    d->step->askEyePoint(point);
    markPivot(point, "P point");
  }
}

void pivotPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

void startSelection(EyeDialog* d, const char* prompt) {
  if (UI_POINT_activate_selection(&d->frame, prompt, pivotPicked, d) != 0)
    mtEndEventLoop(d->dialog, kEyeStepPointDialogResult);
}

void eyeSetUpSelection(EyeDialog* d) {
  if (standardOf(d->step) == Corvane::ZR_APOWIZ_SAE_CLASS_B ||
      mtAskItem(d->dialog, kMethod)->ivalue != Corvane::ZR_APOWIZ_EYE_PIVOT) {
    UI_POINT_deactivate_selection(&d->frame);
    return;
  }
  ZR_UTIL_init_point_frame(&d->frame, d->dialog, &eyePointOptions);
  startSelection(d, "Define P point");
  for (int item = kNote; item <= kEyellipseLabel; ++item) mtChangeItemSensitivity(d->dialog, item, true);
}

// A point object picked through the toolbar is the pivot point: its
// position and its object are kept, Next follows, and the selection is
// armed again for another pick (a dialog that cannot take it ends so that
// the point dialog asks). A bare position is not yet a point object of the
// part: the dialog ends so that the point dialog, starting at that
// position, makes the pivot point whose object the rule follows.
void pivotPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<EyeDialog*>(client);
  const tag_t picked = UI_POINT_ask_picked_point(frame);
  double at[3] = {point[0], point[1], point[2]};
  if (picked != NULL_TAG)
    if (int rc = ES_ask_coordinates_of_point(picked, at)) ERROR_raise(rc);
  markPivot(at, "P Point");
  d->step->setEyePoint(at);
  UI_POINT_deactivate_selection(frame);
  if (picked == NULL_TAG) {
    mtEndEventLoop(d->dialog, kEyeStepPointDialogResult);
    return;
  }
  d->step->setEyePointTag(picked);
  eyeUpdateNext(d);
  startSelection(d, "");
}

void methodChanged(MT_dialog_p, int, void* client) {
  auto* d = static_cast<EyeDialog*>(client);
  storeMethod(d);
  eyeRefresh(d);
  eyeSetUpSelection(d);
  eyeUpdateNext(d);
}

void eyeOpen(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<EyeDialog*>(client);
  d->dialog = dialog;
  mtPromptArea("Choose the method to define the eye location and select a vision point or an Eyellipse");
  MT_item_s& method = *mtAskItem(dialog, kMethod);
  const int standard = standardOf(d->step);
  if (standard == Corvane::ZR_APOWIZ_SAE_CLASS_B) {
    // Only the closest eyellipse point remains; its index is the method's.
    method.choices = {"", "", method.choices[2]};
    mtChangeItemSensitivity(dialog, kNote, false);
    mtChangeItemSensitivity(dialog, kEyeStepIllustration, false);
  } else if (standard != Corvane::ZR_APOWIZ_SAE_CLASS_A) {
    method.choices.pop_back();
  }
  eyeRefresh(d);
  eyeSetUpSelection(d);
  eyeUpdateNext(d);
  eyeAppOf(d->step)->setCurrentDialogData(dialog);
}

void eyeClose(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<EyeDialog*>(client);
  UI_POINT_deactivate_selection(&d->frame);
  storeMethod(d);
  DISP_refresh();
  d->step->askGroup()->setReadyForApply(true);
}

void pickPivot(ZR_APOWIZ_eye_step* step) {
  double point[3];
  step->askEyePoint(point);
  int response = 0;
  const tag_t picked = ZR_UTIL_pick_associative_point("Define P point", point, &response);
  if (response == MT_CANCEL || response == MT_BACK) return;
  step->setEyePoint(point);
  step->setEyePointTag(picked);
}

}  // namespace

namespace Corvane {

int ZR_APOWIZ_eye_step::uiMain() {
  EyeDialog d;
  d.step = this;
  MT_item_s items[kEyeStepItemCount];
  drawIntroArea(items, kEyeStepIntro);
  ZR_UTIL_init_point_options(&eyePointOptions);
  tessun::setSeparator(items[kEyeStepSeparator]);
  tessun::setChoice(items[kMethod], MT_OPTION_MENU, "How would you like to define the Eye-Point?",
                    {"Use the Eye/Pivot Points in the Eyellipse/EEC points feature", "By selecting Pivot Point",
                     "Use the closest point on the Eyellipse to the A-pillar section"},
                    0);
  items[kMethod].valueChanged = methodChanged;
  items[kMethod].valueClient = &d;
  tessun::setSeparator(items[kNoteSeparator]);
  tessun::setLabel(items[kNote],
                   "To analyze the obstruction formed by \nthe driver-side A-pillar, select P1; \nfor the passenger "
                   "side A-pillar, select P2.");
  tessun::setButton(items[kEyeStepIllustration], "Illustration");
  tessun::setLabel(items[kEyellipseLabel], "Go to next step to choose eyellipse");
  UI_POINT_show_toolbar(&d.frame);
  const int result = tessun::runStepDialog(this, items, kEyeStepItemCount, eyeOpen, eyeClose, &d);
  if (result == kEyeStepPointDialogResult) pickPivot(this);
  else if (result == WIZ_get_item_offset(this) + kEyeStepIllustration) {
    char bitmap[] = "illu_apo_pivot_point.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return result;
}

bool ZR_APOWIZ_eye_step::CheckInput() {
  if (askEyeMethod() == ZR_APOWIZ_EYE_PIVOT && askEyePointTag() == NULL_TAG) {
    HK_ZR_APO_display_failmessage(10);
    return false;
  }
  return true;
}

bool ZR_APOWIZ_eyellipse_step::checkEyellipse(bool allowLinked, char* instance) {
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data) || !data.valid) return false;
  auto* app = static_cast<ZR_APOWIZ_app*>(askApp());
  const int standard = app->askStandardStep()->askStandard();
  const int method = app->askEyeStep()->askEyeMethod();
  switch (standard) {
    case ZR_APOWIZ_SAE_CLASS_A:
      return data.ellipseForm && data.vehicleClass == 0 && (method != ZR_APOWIZ_EYE_POINTS || data.saeEyePoints);
    case ZR_APOWIZ_SAE_CLASS_B:
      return data.ellipseForm && data.vehicleClass == 1;
    default:
      return data.lineForm && (method != ZR_APOWIZ_EYE_POINTS || data.eecEyePoints);
  }
}

}  // namespace Corvane
