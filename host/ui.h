// Host user-interface toolkit: dialog items, dialogs and their event loop,
// message dialogs, status and prompt areas, help contexts and selection
// scopes -- and the scripted user who answers everything shown.
//
// Every interaction goes through the scripted user: it holds answers in
// order (the JSON form the session files use), hands the next one to what
// is shown, and fails at once, naming both, when the next answer is not for
// it. The transcript records every dialog, message and answer.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane {
class WIZARD_step;
}

// Dialog results shared by the toolkit and the wizard framework.
enum {
  MT_FINISH = -2,  // also OK of a plain dialog
  MT_CANCEL = -3,
  MT_BACK = -4,
  MT_NEXT = -5,
};

// Item kinds of the toolkit.
enum MT_item_kind {
  MT_LABEL = 1,
  MT_SEPARATOR = 2,
  MT_TOGGLE = 3,
  MT_INTEGER = 4,
  MT_REAL = 5,
  MT_TEXT = 6,
  MT_OPTION_MENU = 7,
  MT_RADIO_BOX = 8,
  MT_LIST = 9,
  MT_BUTTON = 10,
  MT_SELECTION = 11,
  MT_SCALE = 12,        // a slider over [low, high]; dvalue
  MT_BEGIN_GROUP = 13,  // starts a group of items laid out in `columns` columns
  MT_END_GROUP = 14,
  MT_BITMAP = 19,
  MT_CLOSE = 21,
  // A text box of several lines; its value is `lines`. A session's "set"
  // gives the whole box as a list of texts, one per line, empty lines
  // included (["First", "", "Third"]); the transcript shows the value as
  // such a list.
  MT_MULTI_TEXT = 22,
};

struct MT_dialog_s;
typedef MT_dialog_s* MT_dialog_p;
// An item callback: the dialog, the item's index and the client data.
typedef void (*MT_item_cb_f)(MT_dialog_p dialog, int item, void* client);

struct MT_item_s {
  int kind = 0;
  std::string label;
  std::string bitmap;
  int ivalue = 0;            // toggles 0/1, integers, choice index
  double dvalue = 0.0;       // reals
  std::string text;          // text fields (numeric fields keep their text)
  std::vector<std::string> lines;  // multi-line text: its lines, empty ones included
  std::vector<std::string> choices;
  bool sensitive = true;
  bool visible = true;
  bool intro = false;        // part of a step's introduction area
  int* bound = nullptr;      // closing item: receives the dialog's result
  MT_item_cb_f valueChanged = nullptr;
  void* valueClient = nullptr;
  // Runs when the user activates the item: a button's press (instead of
  // ending the dialog), a toggle's click (after its value-change callback).
  MT_item_cb_f activate = nullptr;
  void* activateClient = nullptr;
  // Runs when the user clicks into the field (a session answer's "focus"):
  // a table tells by it which of its rows the user works in, each field of
  // a row carrying its row's callback.
  MT_item_cb_f focus = nullptr;
  void* focusClient = nullptr;
  void* selection = nullptr; // selection item: its host selection
  double low = 0.0;          // slider range
  double high = 0.0;
  std::string lowLabel;      // slider: the texts at its two ends
  std::string highLabel;
  int decimals = -1;         // slider: the decimals it shows; -1 none set
  int columns = 1;           // group: its columns
  // Choices shown with pictures: the picture of each choice, in the order
  // of `choices` (empty: plain choices).
  std::vector<std::string> choicePictures;
  int row = -1;              // the layout row a frame is placed in; -1: after the items before it
  // A list that takes several entries: the selected entries' indexes, in
  // list order (`ivalue` is then unused). Its value is the list of their
  // texts; the user sets it with a list of texts (or one text).
  bool multiple = false;
  std::vector<int> picked;
  // Choices of a radio box or option menu the user cannot choose now.
  std::vector<int> insensitiveChoices;
};

// Dialog callbacks the wizard framework runs when a dialog opens and closes.
struct DLG_cb_data_s {
  MT_dialog_p dialog;
};
struct KZUI_item_destruct_cb_t {
  int reason;  // 0 the dialog ended normally
};
typedef void (*MT_post_constructor_f)(MT_dialog_p dialog, void* client);
typedef void (*MT_destructor_f)(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// The OK check of a modal dialog: false keeps the dialog open.
typedef bool (*MT_ok_cb_f)(MT_dialog_p dialog, void* client);

struct MT_dialog_s {
  std::string title;
  MT_item_s* items = nullptr;
  int count = 0;
  Corvane::WIZARD_step* step = nullptr;
  bool running = false;
  int result = 0;
  bool nextEnabled = true;
  bool backEnabled = true;
  bool finishEnabled = true;  // Finish (or OK) is sensitive
  // A step dialog offers Finish only where its wizard's finish flag is set,
  // in the edit form or on the wizard's last step (host/wizard.h); a plain
  // dialog's OK is always there.
  bool finishOffered = true;
  std::vector<std::pair<MT_post_constructor_f, void*>> postConstructors;
  std::vector<std::pair<MT_destructor_f, void*>> destructors;
  void* pointFrame = nullptr;  // the point frame whose selection is active (host/point.h)
  // Checked when OK (or Finish) is pressed: false keeps the dialog open.
  MT_ok_cb_f okCheck = nullptr;
  void* okClient = nullptr;
};

// user: runs a dialog over the items: opening handlers, the scripted
// answers, closing handlers. Returns the result (-2 OK or Finish, -3
// Cancel, -4 Back, -5 Next, or the code a callback ended the loop with).
int mtRunDialog(MT_dialog_s* dialog);
// user: the toolkit's modal extended dialog with a header line.
int mtExtendedDialog(const char* header, const char* title, MT_item_s* items, int count);
// user: the same over a dialog the caller set up (title, items and the
// callbacks: opening handlers, the OK check, closing handlers).
int mtRunExtendedDialog(const char* header, MT_dialog_s* dialog);
// user: ends the dialog's event loop with a result.
void mtEndEventLoop(MT_dialog_p dialog, int result);
MT_item_s* mtAskItem(MT_dialog_p dialog, int item);
void mtChangeItemSensitivity(MT_dialog_p dialog, int item, bool sensitive);
void mtChangeItemVisibility(MT_dialog_p dialog, int item, bool visible);
void mtChangeItemLabel(MT_dialog_p dialog, int item, const char* label);
// Fills an item as a label.
void addMtLabel(MT_item_s* items, int index, const char* text);

// user: message dialogs. Return the index of the pressed button.
int mtMessageDialog(const char* kind, const char* title, const char* const* lines, int count,
                    const char* const* buttons, int numButtons, int defaultButton);
int mtWarningDialog(const char* title, const char* const* lines, int count);
int mtErrorDialog(const char* title, const char* const* lines, int count);
int mtInformationDialog(const char* title, const char* const* lines, int count);
int mtQuestionDialog(const char* title, const char* const* lines, int count, const char* const* buttons,
                     int numButtons, int defaultButton);
// user: a message the user can switch off for good: unless switched off
// under `key` earlier in the session, shows `text` (its lines joined with
// "\n") with an "OK" button and the box "Do not show this message again".
// An answer {"message": title, "press": "OK", "switch_off": true} ticks the
// box: the key's message is not shown again. Returns 0 when shown, 1 when
// switched off. Transcript: the message event with "kind": "user
// controlled" and its "key" (and "switch_off" when the answer gave it), or
// {"message_switched_off": key, "title": title}.
int mtUserControlledMessage(const char* key, const char* title, const char* text);
// user: a question the user can switch off for good: as
// mtUserControlledMessage, with the given buttons in place of "OK". Returns
// the index of the pressed button; once switched off under `key`, the
// question is not shown and the default button's index is returned.
// Transcript: as mtUserControlledMessage's.
int mtUserControlledQuestion(const char* key, const char* title, const char* text, const char* const* buttons,
                             int numButtons, int defaultButton);

// user: status and prompt areas.
void mtStatusArea(const char* text);
void mtPromptArea(const char* text);
void mtClearStatusArea();
// user: switches the host's busy indicator on (true) or off while a long
// operation runs. Transcript: {"working": on} when it changes.
void MT_set_working_indicator(bool on);
// model: the listing window. A line written (the text as one line) opens
// the window when it is closed; it completes a line that LW_write_text left
// open. Each line is recorded in the transcript ({"listing": line}) once it
// is complete.
void LW_write_line(const char* text);
// compute: whether the listing window is open.
bool LW_ask_window_open();
// model: opens the listing window; an open window keeps what it shows.
void LW_open_window();
// model: closes the listing window; a line LW_write_text left open is
// complete (and recorded). What it showed stays listed; the next line
// written opens it again.
void LW_close_window();
// model: writes text into the listing window as it is: every line feed ends
// a line, and text after the last one stays open for the next write to
// continue. Opens the window when it is closed.
void LW_write_text(const char* text);

// The same listing window under the programming interface's names:
// HK_UI_open_listing_window is LW_open_window, HK_UI_write_listing_window
// LW_write_text.
void HK_UI_open_listing_window();
void HK_UI_write_listing_window(const char* text);

// model: help contexts and the default selection scope.
void HELP_push_context(const char* context);
void HELP_pop_context();
void SEL_push_default_scope();
void SEL_pop_default_scope();
// user: hands control back to the host's user-interface event loop after a
// command (the scripted session simply goes on).
void UI_APP_event_loop();
// user: opens a file in the host's web browser.
void HELP__display_inbrowser(const char* path);
// user: the toolkit's file box: a cue, a title, a filter (such as "*.csv")
// and the start name. Takes the scripted user's answer {"file": PATH} (OK:
// *response UI_FILEBOX_OK, *file the path in host memory) or {"file":
// "cancel"} (*response UI_FILEBOX_CANCEL, *file null). Returns 0, or the code
// of an armed fault (fault name "UI_create_filebox"). Transcript:
// {"file_box": title, "cue": cue, "filter": filter, "start": name, "answer": a}.
enum { UI_FILEBOX_OK = 1, UI_FILEBOX_CANCEL = 2 };
[[nodiscard]] int UI_create_filebox(const char* cue, const char* title, const char* filter, const char* start,
                                    char** file, int* response);

// user: the host's input-validation message: a title, one line of text and
// an "OK" button. Returns the index of the pressed button (0).
int MT_input_validation_message(const char* title, const char* text);
