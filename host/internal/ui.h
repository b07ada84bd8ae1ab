// The emulator's own side of host/ui.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "host/ui.h"

namespace host {

// A mismatch between what the plug-in showed and what the script expected.
// It is no std::exception on purpose: the plug-in's handlers catch host
// exceptions (and, at a launch, std::exception), so a script error passes
// them untouched and reaches the test or the shell, which catch it by this
// type; the plug-in only releases what it holds on the way.
class ScriptError {
 public:
  explicit ScriptError(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept { return what_.c_str(); }

 private:
  std::string what_;
};

// A script's answer that holds a key the kind of answer it met does not
// take (a block dialog's answer with "pick"): the session cannot be played
// as written, as when it is read, though only what the plug-in showed tells
// which kind the answer meets. The shell exits 2 for it, naming the key.
class UnplayableAnswer : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// An answer that does what the framework never lets a person do: picks an
// object that is not in the work part or is deleted, sets an item inside a
// hidden or unavailable group, chooses a part the chooser withheld. The
// session cannot be played as written (the shell exits 2, naming what was
// tried); the sweep's user, whose run took another road, gives up instead:
// it cancels the dialog or box that refused the answer.
class RefusedAnswer : public UnplayableAnswer {
 public:
  using UnplayableAnswer::UnplayableAnswer;
};

// The answer of a box (point or plane dialog, part chooser, part-open
// dialog) that a person could not give: records `event` with the error and
// throws RefusedAnswer(why); in sweep mode returns instead the answer the
// sweep's user gives, the box's cancel ({KIND: "cancel"}, `kind` "point",
// "plane" or "file"), marked "gave_up" and "refused".
nlohmann::ordered_json refusedBoxAnswer(nlohmann::json event, const std::string& kind, const std::string& why);

class ScriptedUser {
 public:
  // Answers keep the order of their keys: items are set in the order the
  // answer gives them, as a user would fill them in.
  void add(const nlohmann::ordered_json& answer);
  void addAll(const nlohmann::ordered_json& answers);
  // The next answer for something shown. `kind` is "dialog", "message",
  // "point", "select", "file" or "plane"; `title` what it is called;
  // `group` the step group of a step dialog ("" for others). A dialog answer matches by
  // title, and by group too when it names one ("group" key). Throws
  // ScriptError when the next answer is for something else or none is left.
  // In lenient mode an unexpected message gets a null answer instead. In
  // sweep mode the user gives up instead of failing (see `sweep`).
  nlohmann::ordered_json take(const std::string& kind, const std::string& title,
                              const std::string& group = std::string());
  bool done() const;
  std::string describeNext() const;
  void clear();
  bool lenient = false;
  // Sweep mode: the user of the fault sweep, whose script was written for a
  // run without faults. When a fault takes the wizard another road than the
  // script, this user behaves like one who gives up: an unexpected message
  // gets its default button (its event is marked "gave_up"), an unexpected
  // dialog or step is cancelled (as is one whose button the answer presses
  // is not available, or whose navigator action is on a group that is not
  // available), a point or file box is cancelled -- also
  // when the script has run out. The answers it makes up carry "gave_up":
  // true, so the transcript shows where the run left the script. Answers
  // that match are taken as in a normal run.
  bool sweep = false;

  ScriptedUser();
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

 private:
  // The answers not yet taken; kept out of line so that the plug-in's
  // headers need no JSON library.
  struct Queue;
  std::unique_ptr<Queue> answers_;
};

ScriptedUser& user();

// How messages name a dialog: "dialog "TITLE"", followed by
// " (group "GROUP")" when a step group is given.
std::string dialogName(const std::string& title, const std::string& group);

// What is wrong with an answer as a session file gives it, "" when nothing:
// it needs one of "dialog", "message", "point", "select", "file",
// "plane", "pdm" or "spreadsheet"; a dialog, message or spreadsheet answer
// names it by text; "actions" is a list; "set" is an object; "do", "press", "units", "file", "enter" and
// "focus" are texts; "point" is
// "cancel", "back" or [x, y, z]; "plane" is "cancel", "back",
// {"select": NAME} or {"origin": [x, y, z], "normal": [x, y, z]}; "pick"
// is [x, y, z] or a point's name; "next_available" and
// "finish_available" are true or false; "select" is a name or a list of names; "navigator" is a label or an
// object of texts; every key is one that some kind the answer's naming key
// names takes (answerKeys; for a dialog answer those of a toolkit or step
// dialog, whose keys include a block dialog's), and each spreadsheet action
// holds one of its keys. Checked when the session is read, so that the
// scripted user never meets an answer it cannot take and no key is passed
// over in silence; what the plug-in shows narrows the kind further
// (requireAnswerKeys).
std::string answerProblem(const nlohmann::ordered_json& answer);

// The keys an answer of a kind takes, by the kind's name: "dialog" (a
// toolkit dialog or a wizard's step), "block dialog", "message", "user-controlled
// message", "point", "select", "file box", "new part dialog" (the
// dialogs that make a part, which take "units"), "plane", "pdm",
// "spreadsheet" and "spreadsheet action" (each action holds one of its
// keys). Throws std::invalid_argument for another name.
const std::vector<std::string>& answerKeys(const std::string& kind);
// Throws UnplayableAnswer when the script's answer holds a key that `kind`,
// the kind of what the plug-in shows (`shown`, as messages name it), does
// not take; the text names the key and the keys the kind takes, the
// closest first. An answer the sweep's user made up passes.
void requireAnswerKeys(const nlohmann::ordered_json& answer, const std::string& kind, const std::string& shown);

// The name an item answers to in `set`, as the transcript lists it.
std::vector<std::string> itemNames(const MT_item_s* items, int count);

// Why the user cannot reach a dialog's item: "" when it is shown and
// sensitive and so is every group (frame) that holds it; otherwise "is
// hidden", "is not sensitive", "lies in the hidden group "TITLE"" or "lies
// in the unavailable group "TITLE"".
std::string itemUnavailable(const MT_dialog_s& dialog, int item);

}  // namespace host
