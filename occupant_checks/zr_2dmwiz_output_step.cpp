// The "Analysis Options" step of the 2D manikin wizard and the output
// group's availability and navigator action. Without an analysis the step
// offers Finish, which writes the instance; with one it offers Next, which
// writes the instance on leaving the step and goes on to the check or the
// report.
#include "occupant_checks/zr_2dmwiz_steps.h"

#include "foundation/zr_wiz_step_util.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "occupant_checks/zr_2dmwiz_app.h"

namespace {

using Corvane::ZR_2DMWIZ_app;

enum { kOutputIntro = 0, kOutputSeparator = 2, kOutputTitle, kPosture, kReport, kOutputItemCount };

// Set by the dialog's handlers: the driving posture check is offered (a
// driver of a percentile other than the smallest), and an analysis is
// chosen.
bool postureOffered = false;
bool analysisChosen = false;

ZR_2DMWIZ_app* outputAppOf(void* step) {
  return static_cast<ZR_2DMWIZ_app*>(static_cast<Corvane::ZR_WIZ_design_step*>(step)->askApp());
}

}  // namespace

void ZR_2DMWIZ_output_read_items(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step) {
  ZR_2DMWIZ_app* app = outputAppOf(step);
  const bool posture = postureOffered && mtAskItem(dialog, kPosture)->ivalue != 0;
  const bool report = mtAskItem(dialog, kReport)->ivalue != 0;
  app->setPosOption(posture);
  app->setReportOption(report);
  analysisChosen = posture || report;
  WIZ_change_next_sensitivity(dialog, analysisChosen);
  WIZ_change_finish_sensitivity(dialog, !analysisChosen);
  step->askGroup()->setReadyForApply(analysisChosen);
}

void ZR_2DMWIZ_output_value_changed_cb(MT_dialog_p dialog, int, void* client) {
  ZR_2DMWIZ_output_read_items(dialog, static_cast<Corvane::ZR_WIZ_design_step*>(client));
}

void ZR_2DMWIZ_output_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  ZR_2DMWIZ_app* app = outputAppOf(step);
  app->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Choose options for output and analysis");
  int type = 0, perc = 0;
  app->askTypeOption(&type);
  app->askPercOption(&perc);
  postureOffered = type == Corvane::ZR_2DM_TYPE_DRIVER && perc != 2;
  mtChangeItemVisibility(dialog, kPosture, postureOffered);
  if (postureOffered) {
    bool pos = false;
    app->askPosOption(&pos);
    mtAskItem(dialog, kPosture)->ivalue = pos ? 1 : 0;
  }
  bool report = false;
  app->askReportOption(&report);
  mtAskItem(dialog, kReport)->ivalue = report ? 1 : 0;
  ZR_2DMWIZ_output_read_items(dialog, step);
}

namespace Corvane {

int ZR_2DMWIZ_output_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_2DMWIZ_output_group::askMb3Actions() { return ZR_2DMWIZ_group_edit_action(this); }

// Available once the last posture step of the manikin's type has been
// applied: the heel point step for a passenger, the steering wheel step for
// a driver.
bool ZR_2DMWIZ_output_group::isAvailable() {
  int type = 0;
  auto* app = static_cast<ZR_2DMWIZ_app*>(askApp());
  app->askTypeOption(&type);
  const int last = type == ZR_2DM_TYPE_PASSENGER ? ZR_2DMWIZ_AHP_STEP : ZR_2DMWIZ_SW_STEP;
  return static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(ZR_2DMWIZ_POSTURE_GROUP)->getStepAtIndex(last))
      ->askStatus();
}

int ZR_2DMWIZ_output_step::uiMain() {
  MT_item_s items[kOutputItemCount];
  drawIntroArea(items, kOutputIntro);
  tessun::setSeparator(items[kOutputSeparator]);
  tessun::setLabel(items[kOutputTitle], "Analysis Options");
  tessun::setToggle(items[kPosture], "Driving Posture Check (2D) - Triangular Method  (CybErg, 1999)", false);
  tessun::setToggle(items[kReport], "Joint Angle Report (2D)", false);
  for (int item : {kPosture, kReport}) {
    items[item].valueChanged = ZR_2DMWIZ_output_value_changed_cb;
    items[item].valueClient = this;
  }
  // Without an analysis the run finishes here.
  const int rc = tessun::runFinishingStepDialog(this, items, kOutputItemCount, ZR_2DMWIZ_output_step_construct_cb,
                                                nullptr, this);
  // Next leads on only to an analysis; without one the step stays.
  if (rc == MT_NEXT && !analysisChosen) return 0;
  return rc;
}

}  // namespace Corvane
