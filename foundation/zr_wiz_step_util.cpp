// Shared mechanics of the library's step dialogs.
#include "foundation/zr_wiz_step_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "foundation/zr_wiz_app.h"
#include "foundation/zrint_util_expression.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/wizard.h"

namespace tessun {

// Each setter first resets the item to a default value, so no field from an earlier kind lingers
// in it; a null label or text becomes "".
void setLabel(MT_item_s& item, const char* text) {
  item = MT_item_s();
  item.kind = MT_LABEL;
  item.label = text ? text : "";
}

void setSeparator(MT_item_s& item) {
  item = MT_item_s();
  item.kind = MT_SEPARATOR;
}

void setToggle(MT_item_s& item, const char* label, bool on) {
  item = MT_item_s();
  item.kind = MT_TOGGLE;
  item.label = label ? label : "";
  item.ivalue = on ? 1 : 0;
}

void setTextField(MT_item_s& item, const char* label, const char* text) {
  item = MT_item_s();
  item.kind = MT_TEXT;
  item.label = label ? label : "";
  item.text = text ? text : "";
}

void setRealField(MT_item_s& item, const char* label, double value) {
  item = MT_item_s();
  item.kind = MT_REAL;
  item.label = label ? label : "";
  item.dvalue = value;
}

void setIntegerField(MT_item_s& item, const char* label, int value) {
  item = MT_item_s();
  item.kind = MT_INTEGER;
  item.label = label ? label : "";
  item.ivalue = value;
}

// The caller picks which choice widget `kind` is, and `current` is stored unchecked; selectChoice
// is the setter that clamps.
void setChoice(MT_item_s& item, int kind, const char* label, const std::vector<std::string>& choices,
               int current) {
  item = MT_item_s();
  item.kind = kind;
  item.label = label ? label : "";
  item.choices = choices;
  item.ivalue = current;
}

void setMultiText(MT_item_s& item, const char* label, const std::vector<std::string>& lines) {
  item = MT_item_s();
  item.kind = MT_MULTI_TEXT;
  item.label = label ? label : "";
  item.lines = lines;
}

void setButton(MT_item_s& item, const char* label, MT_item_cb_f activate, void* client) {
  item = MT_item_s();
  item.kind = MT_BUTTON;
  item.label = label ? label : "";
  item.activate = activate;
  item.activateClient = client;
}

void setBitmap(MT_item_s& item, const char* bitmap, const char* caption) {
  item = MT_item_s();
  item.kind = MT_BITMAP;
  item.bitmap = bitmap ? bitmap : "";
  item.label = caption ? caption : "";
}

void setSlider(MT_item_s& item, double low, double high, double value) {
  item = MT_item_s();
  item.kind = MT_SCALE;
  item.low = low;
  item.high = high;
  item.dvalue = value;
}

void setBeginGroup(MT_item_s& item, int columns) {
  item = MT_item_s();
  item.kind = MT_BEGIN_GROUP;
  item.columns = columns;
}

void setEndGroup(MT_item_s& item) {
  item = MT_item_s();
  item.kind = MT_END_GROUP;
}

void setSelection(MT_item_s& item) {
  item = MT_item_s();
  item.kind = MT_SELECTION;
}

MT_item_s& dialogItem(MT_dialog_p dialog, int index) { return *mtAskItem(dialog, index); }

void selectChoice(MT_item_s& item, int index) {
  // With 3 choices, -2 becomes 0 and 5 becomes 2; with no choices the result is -1.
  item.ivalue = std::min(std::max(index, 0), static_cast<int>(item.choices.size()) - 1);
}

int runStepDialog(Corvane::ZR_WIZ_design_step* step, MT_item_s* items, int count, MT_post_constructor_f open,
                  MT_destructor_f close, void* client) {
  // The edit mode comes from the step's own isAppEdit.
  return runStepDialog(step, step->isAppEdit(), items, count, open, close, client);
}

int runStepDialog(Corvane::WIZARD_step* step, bool edit, MT_item_s* items, int count, MT_post_constructor_f open,
                  MT_destructor_f close, void* client) {
  // In edit mode the dialog definition is switched before the callbacks are added and the dialog
  // runs.
  if (edit) WIZ_set_to_da2_dialog(step->askDialogDefinition());
  if (open) WIZ_add_post_constructor(step, open, client);
  if (close) WIZ_add_destructor(step, close, client);
  return WIZ_dialog(step, items, count);
}

int runFinishingStepDialog(Corvane::ZR_WIZ_design_step* step, MT_item_s* items, int count,
                           MT_post_constructor_f open, MT_destructor_f close, void* client) {
  // The finish button is enabled only while this dialog runs and is disabled again after it
  // returns.
  WIZ_step_enable_finish_button(step->askDialogDefinition());
  const int result = runStepDialog(step, items, count, open, close, client);
  WIZ_step_disable_finish_button(step->askDialogDefinition());
  return result;
}

// Marks the step as entered and makes its group ready for apply; checkStepEntered reads this
// status.
void markStepEntered(Corvane::ZR_WIZ_design_step* step) {
  step->setStatus(true);
  step->askGroup()->setReadyForApply(true);
}

namespace {

// The host's code for an expression whose value is no finite number.
constexpr int kExpressionNotFinite = 1050009;

// Whether the whole text (blanks around it allowed) reads as one number that
// is not finite: "inf", "-Infinity", "nan", "1e999".
bool nonFiniteNumberText(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtod skips leading blanks and turns "1e999" into infinity; if `end` does not move, no number
  // was read.
  const double value = std::strtod(start, &end);
  if (end == start) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything after the number other than blanks rejects the text, so "inf x" gives false.
  return *end == '\0' && !std::isfinite(value);
}

}  // namespace

double typedValue(const std::string& text) {
  double value = 0.0;
  int failing = -1;
  // The checker takes mutable C strings, so the text is copied into a NUL-terminated buffer.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  char* texts[] = {buffer.data()};
  const int code = ZR_UTIL_check_expression_strings(1, &value, texts, &failing, false);
  if (code == 0) return value;
  // Results: a valid expression gives its value, a non-finite one ("nan", or code 1050009) gives
  // NaN, and any other failure gives 0.0.
  if (code == kExpressionNotFinite || nonFiniteNumberText(text)) return std::numeric_limits<double>::quiet_NaN();
  return 0.0;
}

double textValue(const std::string& text) {
  const double value = typedValue(text);
  // Turns NaN into 0, so callers get a plain number in every case.
  return std::isnan(value) ? 0.0 : value;
}

bool checkFiniteText(const std::string& text) {
  // Only non-finite texts are rejected; other invalid texts pass here with the value 0.
  if (!std::isnan(typedValue(text))) return true;
  std::vector<char> shown(text.begin(), text.end());
  shown.push_back('\0');
  ZR_UTIL_show_expression_error(shown.data(), kExpressionNotFinite);
  return false;
}

std::string formatValue(double value) {
  // "%f" of a large value has hundreds of digits: the text is sized to it,
  // never cut to a number of another magnitude.
  const int size = std::snprintf(nullptr, 0, "%f", value);
  // A negative size from a formatting error gives an empty string; 1.5 measures 8 characters for
  // "1.500000", and the second snprintf writes those plus the terminator that std::string has room
  // for.
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(&text[0], text.size() + 1, "%f", value);
  return text;
}

bool updateText(std::string& text, double value) {
  // The text is rewritten only when its value differs by more than the tolerance, which keeps what
  // the user typed; the result says whether it changed.
  if (std::fabs(textValue(text) - value) <= kRangeTolerance) return false;
  text = formatValue(value);
  return true;
}

bool outsideRange(double value, double low, double high) {
  // Written as the range's complement, so that NaN (no finite value) lies
  // outside every range.
  return !(value >= low - kRangeTolerance && value <= high + kRangeTolerance);
}

bool isInchPart() { return PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH; }

double fromMillimetres(double millimetres) {
  // In an inch work part, 25.4 mm comes back as 1.
  return isInchPart() ? zr_convert_unit(millimetres, ZR_UNIT_MM, ZR_UNIT_INCH) : millimetres;
}

void showInputError(const std::vector<std::string>& lines) {
  // The pointers point into `lines`, which stays alive for the whole call.
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  mtErrorDialog("Input Validation", texts.data(), static_cast<int>(texts.size()));
}

bool checkStepEntered(Corvane::ZR_WIZ_design_step* step, const char* missing) {
  if (step->askStatus()) return true;
  showInputError({missing});
  return false;
}

void showRangeError(const std::string& label, const std::vector<std::string>& rule) {
  // The error reads as the label, then the fixed sentence, then the rule's lines in order.
  std::vector<std::string> lines = {label, "The entered value is outside the allowed range."};
  lines.insert(lines.end(), rule.begin(), rule.end());
  showInputError(lines);
}

bool checkExpressionTexts(const std::vector<std::string>& texts, double* values) {
  std::vector<std::vector<char>> buffers;
  std::vector<char*> pointers;
  // Each buffer copies the text together with its terminator, so it is a separate mutable C
  // string; the pointers are collected only after every buffer exists.
  for (const std::string& t : texts) buffers.emplace_back(t.c_str(), t.c_str() + t.size() + 1);
  for (std::vector<char>& b : buffers) pointers.push_back(b.data());
  int failing = -1;
  // True only when the checker returns 0; `values` gets one result for each text.
  return ZR_UTIL_check_expression_strings(static_cast<int>(pointers.size()), values, pointers.data(), &failing,
                                          true) == 0;
}

namespace {

struct JumpTarget {
  // This holds the address of the app pointer, so the app is looked up when the action is chosen,
  // not when it is built.
  Corvane::ZR_WIZ_app* const* running;
  int group;
  int step;
};

void jumpChosen(void* client) {
  auto* target = static_cast<JumpTarget*>(client);
  jumpToStep(*target->running, target->group, target->step);
}

}  // namespace

WIZ_wiznav_3mb_action_s* editActionRecord(WIZ_3mb_cb_f callback, void* client) {
  WIZ_wiznav_3mb_action_s* action = nullptr;
  try {
    // If the allocation throws, `client` is freed before the exception goes on, so from this call
    // on the record owns the client.
    action = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  } catch (...) {
    SM_free(client);
    throw;
  }
  *action = WIZ_wiznav_3mb_action_s();
  action->type = 1;
  action->flags = WIZ_3MB_ENABLED;
  action->label = "Edit";
  action->callback = callback;
  action->client = client;
  action->byteFlag2 = 1;
  return action;
}

WIZ_wiznav_3mb_action_s* jumpAction(Corvane::ZR_WIZ_app* const* running, int group, int step) {
  // The target is kept in persistent memory for as long as the action record is, and it becomes
  // the record's client.
  auto* target = static_cast<JumpTarget*>(SM_alloc_persistent(sizeof(JumpTarget)));
  *target = {running, group, step};
  return editActionRecord(jumpChosen, target);
}

void jumpToStep(Corvane::ZR_WIZ_app* running, int group, int step) {
  // With no running app, an error dialog is shown and nothing else changes.
  if (!running) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  running->setCurrentStepAt(group, step);
  // Ends the event loop of the dialog that the welcome callback stored as current dialog data, so
  // the wizard leaves it for the chosen step.
  mtEndEventLoop(static_cast<MT_dialog_p>(running->askCurrentDialogData()), 0);
}

}  // namespace tessun

void ZR_WIZ_step_dialog_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  // `client` is the step; closing its dialog makes its group ready for apply.
  static_cast<Corvane::WIZARD_step*>(client)->askGroup()->setReadyForApply(true);
}

void ZR_WIZ_refresh_and_ready_group_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  Corvane::WIZARD_step_group* group = static_cast<Corvane::WIZARD_step*>(client)->askGroup();
  // The display is refreshed before the group is marked ready.
  DISP_refresh();
  group->setReadyForApply(true);
}

void ZR_WIZ_welcome_post_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::WIZARD_step*>(client);
  // This stores the dialog that jumpToStep later closes through askCurrentDialogData.
  static_cast<Corvane::ZR_WIZ_app*>(step->askGroup()->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose next to begin");
}

// Always answers true, for a group that is always open.
bool ZR_WIZ_return_true() { return true; }
