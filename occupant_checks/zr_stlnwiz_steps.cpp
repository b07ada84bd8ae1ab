// The seat position lines wizard's three pages (welcome, vehicle class,
// input parameters with the reference point typed or picked) and its two
// group classes.
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/point.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_stlnwiz_app.h"

namespace {

using Corvane::ZR_STLNWIZ_app;

const char* const kStlnWelcomeText =
    "This tool describes where certain percentages of drivers position their horizontally adjustable seats in a "
    "variety of workspace arrangements.  The lines created can be used as a design tool to estimate the location "
    "and length of seat travel aft of an appropriate reference point that accommodates a given percentage of "
    "drivers. They may also be used in reverse to predict the level of accommodation provided by a given seat "
    "track.";

// Item indices of the welcome dialog; the last enumerator is the item count and sizes the item
// array.
enum { kWelcomeIntro = 0, kWelcomeSeparator, kWelcomeText1, kWelcomeText2, kWelcomeCount };
// Vehicle class items: the two toggles, each with its picture and label, sit between a two-column
// group start and its end; the callbacks address the toggles as kClassA and kClassB.
enum {
  kClassIntro = 0,
  kClassSeparator,
  kTableStart,
  kClassA,
  kClassAPicture,
  kClassALabel,
  kClassB,
  kClassBPicture,
  kClassBLabel,
  kTableEnd,
  kClassHint,
  kClassCount
};
// kLength, kWidth and kHeight must stay consecutive and in reference point text order, because the
// fill and close loops address them as kLength + i.
enum { kInputIntro = 0, kInputSeparator, kStlnIllustration, kLength, kWidth, kHeight, kInputHint, kRatio, kInputCount };

// The result that asks for the reference point with the point dialog when
// the dialog cannot select in the graphics window.
constexpr int kStlnPointDialogResult = 888;

ZR_STLNWIZ_app* stlnAppOf(Corvane::WIZARD_step* step) { return static_cast<ZR_STLNWIZ_app*>(step->askApp()); }

// The stored class option; 0 is class A, and the callers here treat any other value as class B.
int classOf(ZR_STLNWIZ_app* app) {
  int vehicleClass = 0;
  app->askClassOption(&vehicleClass);
  return vehicleClass;
}

// ---- welcome --------------------------------------------------------------

void stlnOpenWelcome(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  stlnAppOf(step)->setCurrentDialogData(dialog);
  // Setting the welcome step's status makes the class group available, since a group needs the
  // first step of the group before it to have its status.
  step->setStatus(true);
  mtPromptArea("Choose Next> to begin the Driver Select Seat Position design");
}

// ---- vehicle class --------------------------------------------------------

void classAToggled(MT_dialog_p dialog, int, void*) {
  // Keeps the toggles exclusive: class A on gives class B 0, class A off gives class B 1.
  mtAskItem(dialog, kClassB)->ivalue = mtAskItem(dialog, kClassA)->ivalue ? 0 : 1;
}

void classBToggled(MT_dialog_p dialog, int, void*) {
  mtAskItem(dialog, kClassA)->ivalue = mtAskItem(dialog, kClassB)->ivalue ? 0 : 1;
}

void openClass(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  // Any stored class other than 0 opens with class B checked.
  const bool classA = classOf(stlnAppOf(step)) == 0;
  mtAskItem(dialog, kClassA)->ivalue = classA ? 1 : 0;
  mtAskItem(dialog, kClassB)->ivalue = classA ? 0 : 1;
  stlnAppOf(step)->setCurrentDialogData(dialog);
  // Marks the group ready, so onNext applies it and gives this step its status.
  step->askGroup()->setReadyForApply(true);
  mtPromptArea("Choose vehicle class");
}

void closeClass(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(client);
  // Class A checked stores 0, otherwise 1.
  stlnAppOf(step)->setClassOption(mtAskItem(data->dialog, kClassA)->ivalue ? 0 : 1);
}

// ---- input parameters -----------------------------------------------------

struct InputDialog {
  // The point selection frame lives in uiMain's local InputDialog for the whole dialog; the
  // callbacks reach it through the client pointer.
  UI_POINT_frame_s frame;
  MT_dialog_p dialog = nullptr;
  Corvane::ZR_STLNWIZ_input_step* step = nullptr;
};

void labelReference(double point[3]) {
  char text[] = "Reference Point";
  ZR_UTIL_display_point_label(point, text);
}

// Copies each reference point text into its field; the assignment copies the text before the held
// guard frees the host copy at the end of the iteration.
void stlnFillItems(MT_dialog_p dialog, ZR_STLNWIZ_app* app) {
  for (int i = 0; i < Corvane::ZR_STLNWIZ_DIM_COUNT; ++i) {
    char* text = nullptr;
    app->askDimStr(i, &text);
    tessun::HostString held(text);
    mtAskItem(dialog, kLength + i)->text = text ? text : "";
  }
  int ratio = 0;
  app->askRatioOption(&ratio);
  tessun::selectChoice(*mtAskItem(dialog, kRatio), ratio);
}

// Declared ahead because this callback and stlnActivateSelection call each other: each pick arms
// the next selection.
void referencePicked(UI_POINT_frame_s* frame, const double point[3], void* client);

void stlnActivateSelection(InputDialog* d, const char* prompt) {
  // When selection in the graphics window cannot be started, the dialog ends with 888, and uiMain
  // then opens the point dialog.
  if (UI_POINT_activate_selection(&d->frame, prompt, referencePicked, d) != 0)
    mtEndEventLoop(d->dialog, kStlnPointDialogResult);
}

void referencePicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* d = static_cast<InputDialog*>(client);
  ZR_STLNWIZ_app* app = stlnAppOf(d->step);
  // The pick is absolute; it is mapped to vehicle coordinates for storage, while the label keeps
  // the absolute point.
  double absolute[3] = {point[0], point[1], point[2]}, vehicle[3], origin[3], matrix[9];
  app->askVehicleCsys(origin, matrix);
  ZR_map_point_abs2csys(origin, matrix, absolute, vehicle);
  ZR_STLNWIZ_set_reference_point(app, vehicle);
  // Refreshes the text fields at once, so the typed values show the picked point.
  stlnFillItems(d->dialog, app);
  DISP_refresh();
  labelReference(absolute);
  // Ends the finished selection and arms a new one with a shorter prompt, so the user can pick
  // again.
  UI_POINT_deactivate_selection(frame);
  stlnActivateSelection(d, "Define Seat Position Lines Reference Point");
}

void openInput(MT_dialog_p dialog, void* client) {
  auto* d = static_cast<InputDialog*>(client);
  d->dialog = dialog;
  ZR_STLNWIZ_app* app = stlnAppOf(d->step);
  app->setCurrentDialogData(dialog);
  double reference[3];
  ZR_STLNWIZ_ask_reference_point(app, reference);
  labelReference(reference);
  stlnFillItems(dialog, app);
  // Sets up the frame with this dialog before the first selection is armed.
  UI_POINT_set_reset_frame(&d->frame, false);
  UI_POINT_set_dialog_data(&d->frame, dialog);
  UI_POINT_set_method(&d->frame, 0);
  UI_POINT_set_point_type(&d->frame, 0);
  stlnActivateSelection(d, "Define parameters, Finish> to create the lines for diver selected seat position");
}

void closeInput(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* d = static_cast<InputDialog*>(client);
  ZR_STLNWIZ_app* app = stlnAppOf(d->step);
  // Ends the graphics selection before the field values are stored.
  UI_POINT_deactivate_selection(&d->frame);
  for (int i = 0; i < Corvane::ZR_STLNWIZ_DIM_COUNT; ++i)
    app->setDimStr(i, mtAskItem(data->dialog, kLength + i)->text.c_str());
  const int ratio = mtAskItem(data->dialog, kRatio)->ivalue;
  // A ratio other than 1 or 2 is stored as 0, the first choice.
  app->setRatioOption(ratio == 1 || ratio == 2 ? ratio : 0);
}

// Lets the user give the reference point with the point dialog.
void pickReferencePoint(ZR_STLNWIZ_app* app) {
  double point[3], vehicle[3], origin[3], matrix[9];
  ZR_STLNWIZ_ask_reference_point(app, point);
  int response = 0;
  ZR_UTIL_pick_point_location("Select location for reference point", point, &response);
  // A cancelled pick leaves the stored texts unchanged.
  if (response == MT_CANCEL) return;
  app->askVehicleCsys(origin, matrix);
  // Maps the point into vehicle coordinates in the same way as a graphics pick.
  ZR_map_point_abs2csys(origin, matrix, point, vehicle);
  ZR_STLNWIZ_set_reference_point(app, vehicle);
}

Corvane::ZR_WIZ_design_step* firstStep(Corvane::WIZARD_step_group* group) {
  return static_cast<Corvane::ZR_WIZ_design_step*>(group->getStepAtIndex(0));
}

// The step of the group before has its status.
bool stlnPreviousVisited(Corvane::WIZARD_step_group* group) {
  // The group before is at askGroupNumber() - 1; a group is available only if that group exists
  // and its first step has its status.
  Corvane::WIZARD_step_group* before = group->askApp()->getGroupAtIndex(group->askGroupNumber() - 1);
  return before && firstStep(before)->askStatus();
}

}  // namespace

namespace Corvane {

int ZR_STLNWIZ_welcome_step::uiMain() {
  MT_item_s items[kWelcomeCount];
  drawIntroArea(items, kWelcomeIntro);
  tessun::setSeparator(items[kWelcomeSeparator]);
  tessun::setLabel(items[kWelcomeText1], kStlnWelcomeText);
  tessun::setLabel(items[kWelcomeText2], "This function is consistent with SAE standard J1516 revised in December 1998.");
  // No destroy callback: this step stores nothing.
  return tessun::runStepDialog(this, items, kWelcomeCount, stlnOpenWelcome, nullptr, this);
}

int ZR_STLNWIZ_class_step::uiMain() {
  MT_item_s items[kClassCount];
  drawIntroArea(items, kClassIntro);
  tessun::setSeparator(items[kClassSeparator]);
  tessun::setBeginGroup(items[kTableStart], 2);
  tessun::setToggle(items[kClassA], "class A", true);
  tessun::setBitmap(items[kClassAPicture], "class_a.bmp", "class_a.bmp");
  tessun::setLabel(items[kClassALabel], "Class A Vehicle");
  tessun::setToggle(items[kClassB], "Class B", false);
  tessun::setBitmap(items[kClassBPicture], "class_b.bmp", "class_b.bmp");
  tessun::setLabel(items[kClassBLabel], "Class B Vehicle");
  tessun::setEndGroup(items[kTableEnd]);
  tessun::setLabel(items[kClassHint], "Hint: F3 hides the wizard dialog");
  items[kClassA].valueChanged = classAToggled;
  items[kClassB].valueChanged = classBToggled;
  return tessun::runStepDialog(this, items, kClassCount, openClass, closeClass, this);
}

int ZR_STLNWIZ_input_step::uiMain() {
  // The class is read once, when the page is built, so the length label and the ratio's
  // sensitivity follow the class stored on entry.
  ZR_STLNWIZ_app* app = stlnAppOf(this);
  const int vehicleClass = classOf(app);
  InputDialog d;
  d.step = this;
  MT_item_s items[kInputCount];
  drawIntroArea(items, kInputIntro);
  tessun::setSeparator(items[kInputSeparator]);
  tessun::setButton(items[kStlnIllustration], "Illustration>>");
  tessun::setTextField(items[kLength], vehicleClass == 0 ? "PRP Length Coordinate (L1)" : "AHP Length Coordinate (L8)",
                       "");
  tessun::setTextField(items[kWidth], "SgRP Width Coordinate (W20)", "");
  tessun::setTextField(items[kHeight], "AHP Height Coordinate (H8)", "");
  tessun::setLabel(items[kInputHint], "Hint: F3 hides the wizard dialog.");
  tessun::setChoice(items[kRatio], MT_RADIO_BOX, "Male/Female ratio", {"50 : 50", "75 : 25", "90:10 to 95:5"}, 0);
  // The ratio can be changed only for class B, matching the rule row that is written only for
  // class B.
  items[kRatio].sensitive = vehicleClass != 0;

  // The options are set before the dialog runs, because openInput arms the selection as soon as
  // the dialog opens.
  UI_POINT_options_s* options = UI_POINT_ask_options_ptr(&d.frame);
  UI_POINT_init_options(options);
  options->contextPart = CONTEXT_ask_work_part();
  UI_POINT_show_toolbar(&d.frame);

  const int result = tessun::runStepDialog(this, items, kInputCount, openInput, closeInput, &d);
  // After the point dialog, the same result is returned rather than Finish, so the page does not
  // finish.
  if (result == kStlnPointDialogResult) {
    pickReferencePoint(app);
    return kStlnPointDialogResult;
  }
  // A button result is the step's item offset plus the item index.
  if (result == WIZ_get_item_offset(this) + kStlnIllustration) {
    char bitmap[] = "illu_seatline_sae.bmp";
    ZR_UTIL_show_illustration(bitmap);
    return result;
  }
  // Any result other than Finish is passed through without checking the texts.
  if (result != MT_FINISH) return result;
  setResult(true);
  // Stops at the first text that fails, so only one error dialog appears; if the length text
  // fails, width and height are not checked.
  for (int i = 0; i < ZR_STLNWIZ_DIM_COUNT && askResult(); ++i) {
    char* text = nullptr;
    app->askDimStr(i, &text);
    tessun::HostString held(text);
    if (!app->validateDim(text)) setResult(false);
  }
  // Returns 0 rather than Finish, which keeps the wizard on this page after an invalid text.
  return askResult() ? MT_FINISH : 0;
}

// apply clears ready-for-apply, so a later Next applies the group again only after the page
// reopens, and gives the current step its status, which makes the following group available.
#define ZR_STLNWIZ_GROUP_COMMON(Group)                                                          \
  void Group::apply() {                                                                        \
    setReadyForApply(false);                                                                   \
    if (auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep())) step->setStatus(true); \
  }                                                                                            \
  bool Group::isAvailable() { return stlnPreviousVisited(this); }                              \
  int Group::askNumMb3Actions() { return 1; }                                                  \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_STLNWIZ_edit_action(askGroupNumber()); }

ZR_STLNWIZ_GROUP_COMMON(ZR_STLNWIZ_class_group)
ZR_STLNWIZ_GROUP_COMMON(ZR_STLNWIZ_input_group)

#undef ZR_STLNWIZ_GROUP_COMMON

}  // namespace Corvane
