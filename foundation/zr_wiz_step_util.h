// Shared mechanics of the library's step dialogs: building toolkit items,
// running a step's dialog with its opening and closing handlers, typed
// numeric values kept as the text the user typed, range tests with the
// library's tolerance, and the "Input Validation" message.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_wiz_design_step.h"
#include "host/ui.h"

namespace Corvane {
class ZR_WIZ_app;
}  // namespace Corvane

namespace tessun {

// Item builders: each resets the item and fills it.
void setLabel(MT_item_s& item, const char* text);
void setSeparator(MT_item_s& item);
void setToggle(MT_item_s& item, const char* label, bool on);
// A numeric field that keeps the text the user typed (a number or an
// expression).
void setTextField(MT_item_s& item, const char* label, const char* text);
void setRealField(MT_item_s& item, const char* label, double value);
void setIntegerField(MT_item_s& item, const char* label, int value);
// A text box of several lines.
void setMultiText(MT_item_s& item, const char* label, const std::vector<std::string>& lines);
// An option menu (MT_OPTION_MENU), radio box (MT_RADIO_BOX) or list (MT_LIST).
void setChoice(MT_item_s& item, int kind, const char* label, const std::vector<std::string>& choices,
               int current);
void setButton(MT_item_s& item, const char* label, MT_item_cb_f activate = nullptr, void* client = nullptr);
void setBitmap(MT_item_s& item, const char* bitmap, const char* caption = nullptr);
// A slider over [low, high], and the start and end of a group of items laid
// out in columns.
void setSlider(MT_item_s& item, double low, double high, double value);
void setBeginGroup(MT_item_s& item, int columns);
void setEndGroup(MT_item_s& item);
// The selection item that lets a dialog take picks in the graphics window.
void setSelection(MT_item_s& item);

// An item of a shown dialog, by index.
MT_item_s& dialogItem(MT_dialog_p dialog, int index);
// Selects entry `index` of a choice item, held to its choices.
void selectChoice(MT_item_s& item, int index);

// Runs a step's dialog: in edit mode the dialog definition is first switched
// to its edit form; the opening and closing handlers are registered with
// `client` (usually the step) and the dialog is run. Returns its result.
int runStepDialog(Corvane::ZR_WIZ_design_step* step, MT_item_s* items, int count, MT_post_constructor_f open,
                  MT_destructor_f close, void* client);
// The same for a step of a base of its own, whose edit mode the caller tells.
int runStepDialog(Corvane::WIZARD_step* step, bool edit, MT_item_s* items, int count, MT_post_constructor_f open,
                  MT_destructor_f close, void* client);
// The same for a step whose dialog offers the wizard's Finish: the dialog
// definition's finish flag is set before the dialog runs and cleared once it
// has ended.
int runFinishingStepDialog(Corvane::ZR_WIZ_design_step* step, MT_item_s* items, int count,
                           MT_post_constructor_f open, MT_destructor_f close, void* client);
// What a closing handler does once it has stored the dialog's values: the
// step counts as visited and its group becomes ready for apply.
void markStepEntered(Corvane::ZR_WIZ_design_step* step);

// The value of a typed numeric text: a number or an expression of the work
// part. A text that does not evaluate counts as 0.0, and so does one whose
// value is no finite number. What a dialog shows or a picker starts from.
double textValue(const std::string& text);
// The value of a typed numeric text that a check and a writer take: as
// textValue, but NaN for a text whose value is no finite number ("1e999",
// "-1e999", "inf", "nan", "1e200*1e200"). NaN lies in no range, so the
// field's own check refuses it with its message, where a 0 in its place
// would pass and be written.
double typedValue(const std::string& text);
// The check of a typed numeric text that has no range of its own: a text
// whose value is no finite number is shown in the "Expression" error dialog
// with the host's message for such a value and false is returned; any other
// text passes (one that does not evaluate counts as 0).
bool checkFiniteText(const std::string& text);
// Stores `value` into `text` as "%f" only when it differs from the text's
// current value by more than 1e-10. Returns whether it stored.
bool updateText(std::string& text, double value);
// "%f" of a value, as the library writes typed values: all its digits, however
// large the value.
std::string formatValue(double value);

// The tolerance of every range test.
constexpr double kRangeTolerance = 1e-10;
// True when `value` lies more than the tolerance below `low` or above `high`,
// and for NaN.
bool outsideRange(double value, double low, double high);
// A length given in millimetres, in the work part's units.
double fromMillimetres(double millimetres);
// Whether the work part is an inch part.
bool isInchPart();

// Shows the "Input Validation" error dialog with these lines.
void showInputError(const std::vector<std::string>& lines);
// The first test of every step's check: whether the step was visited. A
// step never visited shows `missing` in the "Input Validation" dialog.
bool checkStepEntered(Corvane::ZR_WIZ_design_step* step, const char* missing);
// The usual range message: the field's label, "The entered value is outside
// the allowed range." and the rule's lines.
void showRangeError(const std::string& label, const std::vector<std::string>& rule);

// Evaluates typed numeric texts in order into `values` (one per text). The
// first text that does not evaluate is shown in the expression error dialog
// and false is returned.
bool checkExpressionTexts(const std::vector<std::string>& texts, double* values);

// Factories of a wizard's groups and steps behind one pointer type each, so
// that a wizard's tree can be written as a table of rows.
using GroupFactory = Corvane::WIZARD_step_group* (*)(Corvane::WIZARD_app*, const char*, const char*, const char*,
                                                     bool);
// A wizard whose steps derive from a step base of its own names it.
template <class Step = Corvane::ZR_WIZ_design_step>
using StepFactoryOf = Step* (*)(Corvane::WIZARD_app*, const char*, const char*, int, int, bool, int, const char**,
                                int);
using StepFactory = StepFactoryOf<>;

template <typename F>
GroupFactory groupFactory() {
  return [](Corvane::WIZARD_app* app, const char* label, const char* small, const char* banner,
            bool flag) -> Corvane::WIZARD_step_group* { return F::object(app, label, small, banner, flag); };
}

template <typename F, class Step = Corvane::ZR_WIZ_design_step>
StepFactoryOf<Step> stepFactory() {
  return [](Corvane::WIZARD_app* app, const char* label, const char* bitmap, int s1, int s2, bool flag, int s3,
            const char** intro, int count) -> Step* {
    return F::object(app, label, bitmap, s1, s2, flag, s3, intro, count);
  };
}

// The navigator's "Edit" action of a wizard: makes (group, step) current
// in the wizard `*running` points to when the action is chosen. The action
// array and its data are persistent host memory the navigator frees.
// One navigator "Edit" action (type 1, enabled, in the navigator's memory)
// that runs `callback` with `client`; the navigator frees both. When the
// record cannot be made, `client` is freed and the failure passes on.
WIZ_wiznav_3mb_action_s* editActionRecord(WIZ_3mb_cb_f callback, void* client);
WIZ_wiznav_3mb_action_s* jumpAction(Corvane::ZR_WIZ_app* const* running, int group, int step);
// Makes (group, step) current in the running wizard and ends the dialog it
// shows with 0, so that its loop shows that step; with no running wizard
// shows why it cannot.
void jumpToStep(Corvane::ZR_WIZ_app* running, int group, int step);

}  // namespace tessun

// The closing handler of step dialogs that store nothing: the step's group
// becomes ready for apply. `client` is the step (any wizard step).
void ZR_WIZ_step_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);

// Callbacks several wizards register for their step dialogs; `client` is
// the step. The closing handler that refreshes the display and readies the
// step's group for apply:
void ZR_WIZ_refresh_and_ready_group_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// The opening handler of welcome pages: the dialog becomes the
// application's current dialog and the prompt says how to begin.
void ZR_WIZ_welcome_post_construct_cb(MT_dialog_p dialog, void* client);
// A group that is always available.
bool ZR_WIZ_return_true();
// The closing handler of a page whose one-of-N choice (item 2, after the
// introduction and a separator) is the group's own value: the chosen index
// goes to the group's setter and the group becomes ready for apply.
template <class Group, void (Group::*Setter)(int)>
void ZR_WIZ_store_choice_in_group_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  constexpr int kChoiceItem = 2;
  auto* group = static_cast<Group*>(static_cast<Corvane::WIZARD_step*>(client)->askGroup());
  (group->*Setter)(tessun::dialogItem(data->dialog, kChoiceItem).ivalue);
  group->setReadyForApply(true);
}
