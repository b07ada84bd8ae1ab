// The direct field of view wizard's output options step (sightline
// extension, the boundary curves and the vision face with layer and colour,
// the requirement checkers) and its check report step (the four angles with
// their criteria, values and results, and the validation buttons).
#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_validation.h"
#include "host/memory.h"
#include "vision/zr_dfvwiz_app.h"

namespace {

using Corvane::ZR_DFVWIZ_app;
using Corvane::ZR_WIZ_design_step;

// The step's app is held as the wizard's base app type and cast to the direct field of view app
// that every callback here needs.
ZR_DFVWIZ_app* outputAppOf(Corvane::WIZARD_step* step) { return static_cast<ZR_DFVWIZ_app*>(step->askApp()); }

// ---- output options ---------------------------------------------------------

enum {
  kOutIntro = 0,
  kOutSeparator,
  kExtension,
  kLength,
  kBoundary,
  kBoundaryTable,
  kBoundaryLayer,
  kBoundaryColor,
  kBoundaryColorButton,
  kBoundaryTableEnd,
  kOutSeparator2,
  kFace,
  kFaceTable,
  kFaceLayer,
  kFaceColor,
  kFaceColorButton,
  kFaceTableEnd,
  kCheckers,
  kOutCount
};

// A row: its toggle, its layer field, the "Color" label and the colour
// button, which shows the colour the row is written with and lets the user
// choose another.
struct OutputRow {
  int toggle;
  int layer;
  int color;
  int colorButton;
};
// Row 0 is the boundary curves and row 1 the vision face; that row number is the index the app's
// display options are read and written with.
const OutputRow kRows[2] = {{kBoundary, kBoundaryLayer, kBoundaryColor, kBoundaryColorButton},
                            {kFace, kFaceLayer, kFaceColor, kFaceColorButton}};

// Whether the dialog shows checkers on for a view through an aperture: Next
// goes on only then.
bool checkerState = false;

// The app's limit type option, 0 when the view is limited by an aperture; any other value hides
// the checkers.
int outputLimitType(ZR_DFVWIZ_app* app) {
  int option = 0;
  app->askLimitTypeOption(&option);
  return option;
}

// Runs on open, on every value change and on close, so the app always holds what the dialog shows.
// A limit type other than 0 forces the extension on and greys it out, hides the checkers and
// clears checkerState without touching the app's stored check option. Limit type 0 makes the
// length editable only while the extension is ticked and stores the checker toggle in the app. For
// each row, its layer, label and colour button are greyed out while its toggle is off.
void updateOutputOptions(MT_dialog_p dialog, ZR_DFVWIZ_app* app) {
  MT_item_s& extension = tessun::dialogItem(dialog, kExtension);
  MT_item_s& checkers = tessun::dialogItem(dialog, kCheckers);
  if (outputLimitType(app) != 0) {
    extension.ivalue = 1;
    extension.sensitive = false;
    checkers.visible = false;
    checkerState = false;
    tessun::dialogItem(dialog, kLength).sensitive = true;
  } else {
    extension.sensitive = true;
    checkers.visible = true;
    tessun::dialogItem(dialog, kLength).sensitive = extension.ivalue != 0;
    checkerState = checkers.ivalue != 0;
    app->setCheckOption(checkerState ? 1 : 0);
  }
  // Next stays insensitive unless checkers are on, since the check report step follows only then.
  WIZ_change_next_sensitivity(dialog, checkerState);
  app->setExtensionOptions(extension.ivalue != 0 ? 1 : 0, tessun::dialogItem(dialog, kLength).dvalue);
  for (int row = 0; row < 2; ++row) {
    const bool on = tessun::dialogItem(dialog, kRows[row].toggle).ivalue != 0;
    app->setDisplayOptions(row, on ? 1 : 0, tessun::dialogItem(dialog, kRows[row].layer).ivalue,
                           tessun::dialogItem(dialog, kRows[row].colorButton).ivalue);
    for (int item : {kRows[row].layer, kRows[row].color, kRows[row].colorButton})
      tessun::dialogItem(dialog, item).sensitive = on;
  }
}

void outputChanged(MT_dialog_p dialog, int, void* client) {
  updateOutputOptions(dialog, outputAppOf(static_cast<ZR_WIZ_design_step*>(client)));
}

// Fills the items from the app, then calls updateOutputOptions so the sensitivities match and the
// values shown are written back through the same path a user change takes.
void openOutput(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_DFVWIZ_app* app = outputAppOf(step);
  int extension = 0, check = 0;
  double length = 0.0;
  app->askExtensionOptions(&extension, &length);
  app->askCheckOption(&check);
  tessun::dialogItem(dialog, kExtension).ivalue = extension ? 1 : 0;
  tessun::dialogItem(dialog, kLength).dvalue = length;
  for (int row = 0; row < 2; ++row) {
    int on = 0, layer = 0, colour = 0;
    app->askDisplayOptions(row, &on, &layer, &colour);
    // A stored row flag above zero counts as on; zero or a negative value shows the toggle off.
    tessun::dialogItem(dialog, kRows[row].toggle).ivalue = on > 0 ? 1 : 0;
    tessun::dialogItem(dialog, kRows[row].layer).ivalue = layer;
    tessun::dialogItem(dialog, kRows[row].colorButton).ivalue = colour;
  }
  tessun::dialogItem(dialog, kCheckers).ivalue = check ? 1 : 0;
  WIZ_step_enable_finish_button(dialog);
  app->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Choose options for the output");
  updateOutputOptions(dialog, app);
}

// Updates once more on close so the last edit, even one that did not raise a change callback,
// reaches the app before apply runs.
void closeOutput(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  updateOutputOptions(data->dialog, outputAppOf(static_cast<ZR_WIZ_design_step*>(client)));
  // Finish was this step's offer only.
  WIZ_step_disable_finish_button(data->dialog);
}

// ---- check report -----------------------------------------------------------

enum {
  kChkIntro = 0,
  kChkSeparator,
  kReportTable,
  kHeadStatus,
  kHeadAngle,
  kHeadCriteria,
  kHeadValue,
  kOutputFirstRow,
  kReportTableEnd = kOutputFirstRow + 16,
  kChkSeparator2,
  kButtonTable,
  kViewButton,
  kViewLabel,
  kLogButton,
  kLogLabel,
  kButtonTableEnd,
  kChkCount
};

struct ReportRow {
  const char* picture;
  const char* angle;
  const char* criterion;
};
// Starting text for each report row; the fill call in openReport sets the values shown once the
// dialog opens.
const ReportRow kReport[4] = {{"checkgreen_sc.bmp", "Driver Side Angle", ">30"},
                              {"checkgreen_sc.bmp", "Passenger Side Angle", ">30"},
                              {"checkgreen_sc.bmp", "Up Angle", ">17"},
                              {"delete_sc.bmp", "Down Angle", ">4"}};

// What the validation buttons hand to the foundation: the instance and the
// rule class, in buffers the run keeps.
struct ValidationTarget {
  char instance[Corvane::ZR_DFVWIZ_TEXT_SIZE];
  char ruleClass[Corvane::ZR_DFVWIZ_TEXT_SIZE];
  // The two pointers point into this object's own buffers, so the log button's client sees
  // whatever uiMain writes into them.
  char* names[2] = {instance, ruleClass};
};
ValidationTarget validationTarget;

// Next is sensitive in a create, and in an edit only once Apply has been clicked.
void openReport(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_DFVWIZ_app* app = outputAppOf(step);
  app->setCurrentDialogData(dialog);
  step->askGroup()->setReadyForApply(true);
  WIZ_change_next_sensitivity(dialog, !app->isEdit() || app->askClickApply());
  mtPromptArea("View report of checkers for angles");
  ZR_DFVWIZ_fill_check_report(dialog, step);
}

}  // namespace

// Index of a report cell, four cells to a row: with kOutputFirstRow at 7, row 2 column 3 is 7 + 8
// + 3 = 18, and the last cell, row 3 column 3, is 22, just before kReportTableEnd at 23.
int ZR_DFVWIZ_report_row_item(int row, int column) { return kOutputFirstRow + row * 4 + column; }

namespace Corvane {

// Builds the output step's items and runs the dialog. A Next with checkers off returns 0 in place
// of MT_NEXT; every other result is passed on unchanged.
int ZR_DFVWIZ_output_step::uiMain() {
  MT_item_s items[kOutCount];
  drawIntroArea(items, kOutIntro);
  tessun::setSeparator(items[kOutSeparator]);
  tessun::setToggle(items[kExtension], "Allow Extension", false);
  tessun::setRealField(items[kLength], "Extension Length =", 0.0);
  tessun::setToggle(items[kBoundary], "Boundary Curves", false);
  // The colour buttons answer to their heading "Color" ("Color#2" for the
  // vision face).
  tessun::setBeginGroup(items[kBoundaryTable], 3);
  tessun::setIntegerField(items[kBoundaryLayer], "Layer", 1);
  tessun::setLabel(items[kBoundaryColor], "Color");
  tessun::setIntegerField(items[kBoundaryColorButton], "", 0);
  tessun::setEndGroup(items[kBoundaryTableEnd]);
  tessun::setSeparator(items[kOutSeparator2]);
  tessun::setToggle(items[kFace], "Vision Face", false);
  tessun::setBeginGroup(items[kFaceTable], 3);
  tessun::setIntegerField(items[kFaceLayer], "Layer", 1);
  tessun::setLabel(items[kFaceColor], "Color");
  tessun::setIntegerField(items[kFaceColorButton], "", 0);
  tessun::setEndGroup(items[kFaceTableEnd]);
  tessun::setToggle(items[kCheckers], "Add Requirement Checkers", false);
  // The "Color" labels are left out because they are never edited.
  for (int index : {kExtension, kLength, kBoundary, kBoundaryLayer, kBoundaryColorButton, kFace, kFaceLayer,
                    kFaceColorButton, kCheckers}) {
    items[index].valueChanged = outputChanged;
    items[index].valueClient = this;
  }
  const int result = tessun::runStepDialog(this, items, kOutCount, openOutput, closeOutput, this);
  if (result == MT_NEXT && !checkerState) return 0;
  return result;
}

// The output checks, the first failure shown: a positive extension length
// when the extension is on, and layers 1 to 256 for the rows that are on.
void ZR_DFVWIZ_output_step::apply() {
  ZR_DFVWIZ_app* app = outputAppOf(this);
  int extension = 0;
  double length = 0.0;
  app->askExtensionOptions(&extension, &length);
  bool ok = true;
  if (extension != 0 && !(length > 0.0)) {
    ZR_DFVWIZ_show_input_error(2, 0);
    ok = false;
  }
  for (int row = 0; row < 2 && ok; ++row) {
    int on = 0, layer = 0;
    app->askDisplayOptions(row, &on, &layer, nullptr);
    if (on > 0 && (layer < 1 || layer > 256)) {
      ZR_DFVWIZ_show_input_error(1, row);
      ok = false;
    }
  }
  setResult(ok);
  // A failed check also withdraws the group's readiness to apply, which the open callbacks had
  // set.
  askGroup()->setReadyForApply(ok);
}

int ZR_DFVWIZ_chk_step::uiMain() {
  MT_item_s items[kChkCount];
  drawIntroArea(items, kChkIntro);
  tessun::setSeparator(items[kChkSeparator]);
  tessun::setBeginGroup(items[kReportTable], 4);
  tessun::setLabel(items[kHeadStatus], "Status");
  tessun::setLabel(items[kHeadAngle], "Checked Angle");
  tessun::setLabel(items[kHeadCriteria], "Criteria");
  tessun::setLabel(items[kHeadValue], "Current Value");
  for (int row = 0; row < 4; ++row) {
    tessun::setBitmap(items[ZR_DFVWIZ_report_row_item(row, 0)], kReport[row].picture);
    tessun::setLabel(items[ZR_DFVWIZ_report_row_item(row, 1)], kReport[row].angle);
    tessun::setLabel(items[ZR_DFVWIZ_report_row_item(row, 2)], kReport[row].criterion);
    tessun::setLabel(items[ZR_DFVWIZ_report_row_item(row, 3)], "No Value");
  }
  tessun::setEndGroup(items[kReportTableEnd]);
  tessun::setSeparator(items[kChkSeparator2]);
  tessun::setBeginGroup(items[kButtonTable], 2);
  // The rule name is owned by held until this call returns, and it is copied into the instance
  // buffer before then; a null name gives an empty instance and a long one is cut to the buffer
  // size.
  char* name = nullptr;
  outputAppOf(this)->askRuleName(&name);
  tessun::HostString held(name);
  std::snprintf(validationTarget.instance, sizeof validationTarget.instance, "%s", name ? name : "");
  // The text is passed through "%s", so its leading '%' is copied as is and not read as a
  // conversion.
  std::snprintf(validationTarget.ruleClass, sizeof validationTarget.ruleClass, "%s", "%kz_zr_dfv");
  tessun::setButton(items[kViewButton], "View Validation Results");
  items[kViewButton].bitmap = "vetmark_results";
  tessun::setLabel(items[kViewLabel], "View Validation Results");
  tessun::setButton(items[kLogButton], "Generate Validation Log File", ZR_UTIL_write_validation_log,
                    validationTarget.names);
  items[kLogButton].bitmap = "textfile";
  tessun::setLabel(items[kLogLabel], "Generate Validation Log File");
  tessun::setEndGroup(items[kButtonTableEnd]);
  const int result = tessun::runStepDialog(this, items, kChkCount, openReport, nullptr, this);
  // The validation results are opened after the dialog has closed, only when the View button ended
  // it.
  if (result == kViewButton) ZR_UTIL_open_validation(validationTarget.instance, validationTarget.ruleClass);
  return result;
}

}  // namespace Corvane
