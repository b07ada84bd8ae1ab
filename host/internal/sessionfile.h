// Session files: the JSON a user writes to drive the host -- the part to
// start from, customer defaults, environment variables, host knobs, the
// plug-in entries to call with the scripted user's answers, and the file to
// save. The shell plays them; tests play them in-process with their own
// entry resolver.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/model.h"

namespace host {

// A session file that cannot be played as written: unreadable JSON, an
// unknown key, a value of the wrong kind, a part file that does not open.
class SessionFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run that failed: an entry the plug-in does not export, a script
// mismatch, an answer left over, a result other than the expected one, a
// host exception that escaped an entry, or a save that failed. The text
// names the entry and what went wrong.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry of "run": a call of an exported entry ({"call": NAME}), or a
// delete ({"delete": NAME}): the host deletes the named feature, rule
// instance or object as a user does (deleteNamed), calling its class's
// delete action on the way.
struct RunEntry {
  std::string call;    // the entry called; "" for a delete
  std::string object;  // the instance or object an object entry receives, or that a delete deletes; "" none
  bool deletes = false;
  nlohmann::ordered_json answers = nlohmann::ordered_json::array();
  bool checkResult = false;
  int expectedResult = 0;
};

struct SessionFile {
  std::string name;    // the session's name (the file's stem)
  std::string dir;     // where relative paths start (the file's folder)
  std::string plugin;  // top-level "plugin": a library file name; "" none
  nlohmann::ordered_json doc;
  std::vector<RunEntry> runs;
  std::string save;    // the file to save, relative to where the session is played; "" none
  PartExpectation expectPart;  // "expect_part": what the work part must hold after the run
};

// Reads and checks a session file. Throws SessionFileError.
SessionFile readSessionFile(const std::string& path);
// The same for the session file's text. Throws SessionFileError.
SessionFile readSessionText(const std::string& text, const std::string& dir, const std::string& name);
// Checks a session's JSON; `dir` is where its relative paths start and
// `name` names a new part. Throws SessionFileError.
SessionFile parseSession(const nlohmann::ordered_json& doc, const std::string& dir, const std::string& name);

// Whether an entry is an edit entry: its name ends in "_edit_ui". Edit
// entries take (tag_t object, void* unused, int status[3]) and their result
// is status[2]; every other entry takes nothing and has no result.
bool isEditEntry(const std::string& call);
// Why a session cannot call an entry as it names it, "" when it can: an
// edit entry without "object", the delete action of a rule class (the host
// calls it when it deletes an instance: {"delete": NAME}), and, once the
// plug-in is loaded, a function it bound for the rule language
// (KBL_register_external_function). Each takes arguments that a call
// without them would leave undefined.
std::string entryArgumentsProblem(const RunEntry& entry);
// Whether an entry takes nothing and answers an integer: the host binds the
// few such entries of the plug-in's external interface by name (the silent
// re-import of a vehicle package's workbook). Their result is recorded as an
// edit entry's is, and `expect.result` checks it.
bool isIntegerEntry(const std::string& call);

// model: applies "inputs" (copies the files a session brings, named
// relative to the session file, into the folder it is played in),
// "part", "defaults", "env" and "host" to the current
// session; faults are armed last, so that they count the plug-in's calls
// only. Throws SessionFileError.
void applySessionSetup(const SessionFile& session);

// The address of an exported entry by name, null when there is none.
using EntryResolver = std::function<void*(const std::string& call)>;

// user: calls the run entries in order with their answers and records
// {"call": name} before and {"entry": name, "result": r} after each (no
// "result" for entries without one; an "error" too for one that failed);
// a delete records {"call": "delete", "object": name} before and {"entry":
// "delete", "object": name, "removed": [names]} after it, and its class's
// delete action as an entry of its own between them.
// Throws RunError at the first entry that fails; its text reads
// "entry NAME (run N): WHAT" ("delete NAME (run N): WHAT" for a delete). A
// call that `resolve` finds no entry for fails so before any entry runs,
// recorded as {"entry": name, "error": ...} alone. An
// answer that holds a key the kind of what it met does not take
// (UnplayableAnswer), and an entry called without the arguments it takes
// (entryArgumentsProblem), throw SessionFileError, with the same text: the
// session cannot be played as written.
//
// `hooks`, when given, are called around each entry with its index (from
// 0): `before` before its {"call"} event, `after` once it has returned and
// its checks passed; `after` returning false ends the run there (the fault
// sweep stops after the entry a fault hit).
struct EntryHooks {
  std::function<void(int entry)> before;
  std::function<bool(int entry)> after;
};
void runSessionEntries(const SessionFile& session, const EntryResolver& resolve,
                       const EntryHooks* hooks = nullptr);

// model and user: deletes the named rule instance, feature or object of
// the work part as a user deletes it in the host. An instance (named, or
// its feature named) whose class has a delete action: the plug-in's entry
// of that name (resolved by `resolve`) is called first with the instance's
// feature, a null pointer and a status block, as the host's delete action
// calls it, and recorded as an entry ({"call": entry, "object": name},
// {"entry": entry, "result": r}). Then the instance goes with its feature
// and what it owns (deleteAsUser). Returns the names of what went. Throws
// RunError for a name the work part does not hold, a delete action the
// plug-in does not export or an exception that escapes it (nothing is then
// removed); a failure of the plug-in's own it reports is its own, and the
// removal goes on as the host's does.
std::vector<std::string> deleteNamed(const std::string& name, const EntryResolver& resolve);

// model: writes "save" when the session has one. Throws RunError.
void saveSessionPart(const SessionFile& session);

// compute: checks what the session expects of the finished run: the work
// part against "expect_part" (as saved), and that every fault "host.fail"
// armed fired. Records {"expect_part": N} (N values checked, with
// "differences" when some differ). Throws RunError whose text has one line
// per problem, each starting "expect_part: " or "host.fail: ".
void checkSessionExpectations(const SessionFile& session);

// All four in order, on the current session.
void playSession(const SessionFile& session, const EntryResolver& resolve);

}  // namespace host
