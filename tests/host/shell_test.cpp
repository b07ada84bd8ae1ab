// Tests of the host shell and session files: cadhost run on session files
// written to a temporary folder (exit statuses, the one error line, the
// transcript), entries and show, saving and opening parts, and in-process
// the session-file checks and the stored objects' older names.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "host/filesystem.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "testwiz/testwiz.h"
#include "testwiz/testwiz_app.h"

namespace shell_test {

using nlohmann::json;
namespace fs = std::filesystem;

// Reads the whole file as bytes by streaming its buffer into a string. A file that cannot be
// opened yields no characters, so the result is an empty string and the caller's comparison fails
// on it rather than throwing.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Single-quotes a word for the POSIX shell that std::system starts. Each embedded quote becomes
// '\'' (close the quote, add an escaped quote, reopen), so it's becomes 'it'\''s' and paths with
// spaces or quotes reach the program unchanged.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Builds one scripted answer from the dialog's label and the action pressed. The null default
// marks "no values", so answer("Welcome", "next") has exactly the two keys dialog and do, and
// "set" is added only when values are given.
json answer(const char* dialog, const char* action, json set = nullptr) {
  json a = {{"dialog", dialog}, {"do", action}};
  if (!set.is_null()) a["set"] = set;
  return a;
}

// A create run through every step.
json createRun(double length = 120) {
  // Walks the test wizard's three steps in order: Welcome, then Length set to the argument, then
  // Options set to Mirror true and Side "Right" before finish. The default of 120 is the value the
  // first test looks for in the transcript and in show's listing.
  return {{"call", "TESTWIZ_ui_main"},
          {"answers",
           {answer("Welcome", "next"), answer("Length", "next", {{"Length", length}}),
            answer("Options", "finish", {{"Mirror", true}, {"Side", "Right"}})}}};
}

// Outcome of one run of the shell. The status is -1 unless the process exited normally, and out
// and err hold the full text it wrote.
struct Shell {
  int status = -1;
  std::string out, err;
};

// Each test gets a fresh temporary folder holding its session files, the parts they save,
// transcripts and the captured output. The shell is run with that folder as its working directory.
// The in-process session is also cleared before and after, as the other fixtures do.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    // mkdtemp replaces the trailing six X's in place and creates the folder, so the buffer then
    // holds the folder's unique name. A null return means nothing was created and the test stops
    // there.
    std::string pattern = (fs::path(::testing::TempDir()) / "cadhost-shell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    host::resetSession();
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Writes the session with two-space indentation. The temporary stream is closed at the end of
  // the statement, so the file is complete before its path is handed to the shell.
  std::string write(const std::string& name, const json& session) const {
    std::ofstream(path(name)) << session.dump(2);
    return path(name);
  }

  // std::system returns a wait status, and WIFEXITED/WEXITSTATUS turn it into the exit code, with
  // a kill by signal giving -1. Both output files are overwritten by every call, so out and err
  // reflect only this run. Standard input comes from /dev/null, so nothing can wait on the
  // terminal.
  Shell run(const std::vector<std::string>& args) const {
    // The shell runs in the test's folder, where sessions save their parts.
    std::string command = "cd " + quote(dir_.string()) + " && " + quote(CADHOST_BIN);
    for (const std::string& a : args) command += " " + quote(a);
    command += " >" + quote(path("stdout.txt")) + " 2>" + quote(path("stderr.txt")) + " </dev/null";
    int rc = std::system(command.c_str());
    Shell r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = readText(path("stdout.txt"));
    r.err = readText(path("stderr.txt"));
    return r;
  }

  // Plays a session with the test wizard.
  Shell play(const json& session, std::vector<std::string> extra = {}) const {
    // Every play writes session.json, replacing the previous one, and passes the test wizard's
    // plug-in. Extra options go after it.
    std::vector<std::string> args = {"run", write("session.json", session), "--plugin", TESTWIZ_PLUGIN};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }

  // Set once in SetUp from mkdtemp's result; every path the tests build lies under it.
  fs::path dir_;
};

TEST_F(ShellTest, ACreateSessionRunsSavesAndShowsTheInstance) {
  // The part is saved by a relative name, which lands in the test folder because the shell runs
  // there.
  json session = {{"part", {{"units", "mm"}}}, {"run", json::array({createRun()})}, {"save", "front.part.json"}};
  Shell r = play(session, {"--transcript", path("transcript.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The printed transcript: one line per event, values at fixed precision.
  EXPECT_NE(r.out.find(">> TESTWIZ_ui_main\n"
                       "dialog \"Welcome\" (group \"Start\") [label \"This wizard writes one test rule instance.\"; label \"Step "
                       "through the values and press Finish.\"; label \"Press Next to enter the values.\"] -> next\n"
                       "dialog \"Length\" (group \"Values\") [label \"Enter the length of the test rule.\"; Length (real) = 100] set "
                       "{Length: 120} -> next\n"
                       "dialog \"Options\" (group \"Values\") [label \"Choose whether to mirror it and on which side.\"; Mirror (toggle) "
                       "= false; Side (option) = \"Left\" of Left|Right] set {Mirror: true, Side: \"Right\"} -> "
                       "finish\n"
                       "<< TESTWIZ_ui_main\n"),
            std::string::npos)
      << r.out;
  // The save is reported on standard output after the transcript lines.
  EXPECT_NE(r.out.find("wrote front.part.json\n"), std::string::npos) << r.out;

  const std::string written = readText(path("transcript.json"));
  // The comparison that follows is byte for byte, so a difference in indentation or a missing
  // final newline fails it even when the events are the same.
  json transcript = json::parse(written);
  // Written as the run goes, in the form of the whole list's dump.
  EXPECT_EQ(written, transcript.dump(2) + "\n");
  std::vector<std::string> dialogs;
  for (const json& e : transcript)
    if (e.contains("dialog")) dialogs.push_back(e["dialog"]);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"Welcome", "Length", "Options"}));
  // The first event is the call, the one before last its return, and the last the part written.
  // Index 2 is the Length dialog, after the call at 0 and Welcome at 1.
  EXPECT_EQ(transcript.front(), json({{"call", "TESTWIZ_ui_main"}}));
  EXPECT_EQ(transcript[transcript.size() - 2], json({{"entry", "TESTWIZ_ui_main"}}));
  EXPECT_EQ(transcript.back(), json({{"written", "front.part.json"}}));
  const json& length = transcript[2];
  EXPECT_EQ(length["group"], "Values");
  // Item 0 of the dialog is its label. Item 1 shows the value the dialog opened with, the wizard's
  // 100, not the 120 the answer then set.
  EXPECT_EQ(length["items"][1], json({{"kind", "real"}, {"name", "Length"}, {"value", 100.0}}));

  // A second process reads the saved part and lists the instance and its three parameters as the
  // run left them.
  Shell shown = run({"show", path("front.part.json")});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("rule root:test1 (%test_rule), feature "), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("  Length = 120\n  Mirror = True\n  Side = \"Right\"\n"), std::string::npos) << shown.out;
}

TEST_F(ShellTest, AFailedRunExitsWithOneLineNamingEntryAndExpectation) {
  // A complete run that sets nothing, so test1 is created with its defaults. It is placed as run 1
  // wherever run 2 needs an instance to edit.
  json finish = {{"call", "TESTWIZ_ui_main"},
                 {"answers", {answer("Welcome", "next"), answer("Length", "next"), answer("Options", "finish")}}};
  struct Case {
    const char* id;
    json run;
    std::string line;
  };
  // Each case holds the runs and the expected line without the "cadhost: " prefix. In "a message",
  // Length 0 raises Input Validation where a second Length dialog was scripted. In "another
  // result", cancelling the edit at Welcome returns -3 while the session expects -2.
  const Case cases[] = {
      {"a skipped step",
       {{{"call", "TESTWIZ_ui_main"}, {"answers", {answer("Welcome", "next"), answer("Options", "finish")}}}},
       "entry TESTWIZ_ui_main (run 1): unexpected dialog \"Length\": the script expected dialog \"Options\""},
      {"a message the answers do not expect",
       {{{"call", "TESTWIZ_ui_main"},
         {"answers",
          {answer("Welcome", "next"), answer("Length", "next", {{"Length", 0}}), answer("Length", "next")}}}},
       "entry TESTWIZ_ui_main (run 1): unexpected message \"Input Validation\": the script expected dialog \"Length\""},
      {"no answer left",
       {{{"call", "TESTWIZ_ui_main"}, {"answers", json::array({answer("Welcome", "next")})}}},
       "entry TESTWIZ_ui_main (run 1): unexpected dialog \"Length\": no answer left"},
      {"an answer left over",
       {{{"call", "TESTWIZ_ui_main"},
         {"answers", {answer("Welcome", "next"), answer("Length", "finish"), answer("Options", "finish")}}}},
       "entry TESTWIZ_ui_main (run 1): answer left over after the entry returned: dialog \"Options\""},
      {"another result",
       {finish,
        {{"call", "TESTWIZ_edit_ui"}, {"object", "test1"}, {"answers", json::array({answer("Welcome", "cancel")})},
         {"expect", {{"result", -2}}}}},
       "entry TESTWIZ_edit_ui (run 2): result -3, expected -2"},
      {"an entry the plug-in does not export",
       {{{"call", "TESTWIZ_nothing"}}},
       "entry TESTWIZ_nothing (run 1): the plug-in exports no entry of that name"},
      {"an entry misspelt",
       {{{"call", "TESTWIZ_ui_mian"}}},
       "entry TESTWIZ_ui_mian (run 1): the plug-in exports no entry of that name (did you mean \"TESTWIZ_ui_main\"?)"},
      {"an unknown object",
       {{{"call", "TESTWIZ_edit_ui"}, {"object", "nope"}}},
       "entry TESTWIZ_edit_ui (run 1): no rule instance or object named \"nope\" in the work part"},
      {"a host exception that escapes",
       {{{"call", "TESTWIZ_list"}}},
       "entry TESTWIZ_list (run 1): host exception 620002: Rule instance not found"},
  };
  // The same transcript file is reused across cases. Each run rewrites it, so what is parsed is
  // that case's transcript.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Shell r = play({{"part", {{"units", "mm"}}}, {"run", c.run}}, {"--transcript", path("t.json")});
    EXPECT_EQ(r.status, 1);
    // Exactly one stderr line: the prefix, the case's line and a newline, with nothing else.
    EXPECT_EQ(r.err, "cadhost: " + c.line + "\n");
    // The transcript is still written, and ends with the failed entry.
    json transcript = json::parse(readText(path("t.json")));
    ASSERT_FALSE(transcript.empty());
    // Even on failure the file parses as a whole list, and its last event carries "error".
    EXPECT_TRUE(transcript.back().contains("error")) << transcript.back().dump();
  }
}

// A delete entry deletes what it names as a user does; a run that fails on
// the way leaves its transcript up to the failure, a whole list.
TEST_F(ShellTest, ADeleteEntryRemovesTheInstanceAndAFailingRunLeavesItsTranscript) {
  // A run step may be {"delete": NAME} instead of a call. This session creates test1, deletes it,
  // and then saves.
  json deleted = {{"part", {{"units", "mm"}}},
                  {"run", {createRun(), {{"delete", "test1"}}}},
                  {"save", "a.part.json"}};
  Shell r = play(deleted, {"--transcript", path("t.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("<< TESTWIZ_ui_main\n>> delete on \"test1\"\n<< delete \"test1\": removed test1\n"),
            std::string::npos)
      << r.out;
  json part = json::parse(readText(path("a.part.json")));
  // The saved part may omit "rules" or hold an empty list. Only a non-empty list fails, and no
  // object may keep the name test1.
  EXPECT_FALSE(part.contains("rules") && !part["rules"].empty()) << part.dump();
  for (const json& o : part.value("objects", json::array())) EXPECT_NE(o["name"], "test1") << o.dump();
  json transcript = json::parse(readText(path("t.json")));
  EXPECT_EQ(transcript[transcript.size() - 2],
            json({{"entry", "delete"}, {"object", "test1"}, {"removed", {"test1"}}}));

  // The second delete names test1 after the first removed it, so run 3 fails. The save after it
  // never happens, which the file check below confirms.
  json failing = {{"part", {{"units", "mm"}}},
                  {"run", {createRun(), {{"delete", "test1"}}, {{"delete", "test1"}}}},
                  {"save", "b.part.json"}};
  Shell f = play(failing, {"--transcript", path("t.json")});
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.err, "cadhost: delete test1 (run 3): no rule instance or object named \"test1\" in the work part\n");
  EXPECT_FALSE(fs::exists(path("b.part.json")));
  transcript = json::parse(readText(path("t.json")));
  std::vector<json> ends;
  for (const json& e : transcript)
    if (e.contains("call") || e.contains("entry")) ends.push_back(e);
  // Only call and return events are kept. The failed delete is recorded as a return that carries
  // "error" where a successful one carries "removed".
  EXPECT_EQ(ends, (std::vector<json>{
                      {{"call", "TESTWIZ_ui_main"}},
                      {{"entry", "TESTWIZ_ui_main"}},
                      {{"call", "delete"}, {"object", "test1"}},
                      {{"entry", "delete"}, {"object", "test1"}, {"removed", {"test1"}}},
                      {{"call", "delete"}, {"object", "test1"}},
                      {{"entry", "delete"},
                       {"object", "test1"},
                       {"error", "no rule instance or object named \"test1\" in the work part"}},
                  }));
}

// An entry that takes arguments, called without them, would read what is
// not there (the engine roll's delete action once ended the shell with a
// segmentation fault): the session is refused before anything runs, with
// status 2 and a line naming the entry.
TEST_F(ShellTest, AnEntryCalledWithoutTheArgumentsItTakesExitsWithStatusTwoNamingIt) {
  // Run 1 is a valid call cancelled at its first dialog. The refusal names run 2 and standard
  // output stays empty, so the whole session is checked before run 1 plays. No --plugin is given,
  // so these entries come from the plug-in the shell loads when none is named.
  struct Case {
    const char* call;
    std::string problem;
  };
  const Case cases[] = {
      {"ZR_EVEWIZ_on_delete",
       "the host calls ZR_EVEWIZ_on_delete with an instance of %kz_zr_eve_envelope and a status block when it "
       "deletes the instance: delete it with {\"delete\": NAME}"},
      {"ZR_SAE_create_report",
       "the rule language calls ZR_SAE_create_report with an instance and a status block, from a rule's formula: a "
       "session cannot call it"},
      {"ZR_EVT_save_joints_displacement_into_file_fla",
       "the plug-in exports ZR_EVT_save_joints_displacement_into_file_fla taking arguments: a session cannot call it"},
      {"ZR_EVEWIZ_edit_ui", "an edit entry takes the feature it edits: name it in \"object\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    json session = {{"part", {{"units", "mm"}}},
                    {"run", {{{"call", "ZR_EVEWIZ_create_ui"}, {"answers", {{{"dialog", "Welcome Step"}, {"do", "cancel"}}}}},
                             {{"call", c.call}}}}};
    Shell r = run({"run", write("refused.json", session), "--transcript", path("t.json")});
    EXPECT_EQ(r.status, 2);
    // The line starts with the session's full path, then the run's number and the entry it calls.
    EXPECT_EQ(r.err, "cadhost: " + path("refused.json") + ": run 2 (" + c.call + "): " + c.problem + "\n");
    EXPECT_EQ(r.out, "") << "nothing ran";
  }
}

// Help is asked for in the usual ways and answered on standard output.
TEST_F(ShellTest, HelpPrintsTheUsage) {
  // All three spellings must print the usage on standard output with status 0 and nothing on
  // stderr.
  for (const char* ask : {"help", "--help", "-h"}) {
    SCOPED_TRACE(ask);
    Shell r = run({ask});
    EXPECT_EQ(r.status, 0);
    // rfind with start 0 checks for a prefix: the output must begin with the usage line.
    EXPECT_EQ(r.out.rfind("usage: cadhost run SESSION.json", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
  Shell unknown = run({"hepl"});
  EXPECT_EQ(unknown.status, 2);
  // An unknown command exits 2, naming the command and then the usage, all on stderr.
  EXPECT_EQ(unknown.err.rfind("cadhost: unknown command \"hepl\"\nusage: cadhost run", 0), 0u) << unknown.err;
}

TEST_F(ShellTest, ASessionThatCannotBePlayedExitsWithStatusTwo) {
  struct Case {
    const char* id;
    json session;
    std::string problem;
  };
  // Each case must be refused before any run with status 2, the session's path and the problem.
  // The missing part file is reported under the test folder's full path. The misspelt fault point
  // gets a suggestion of the nearest declared name.
  const Case cases[] = {
      {"an unknown key", {{"parts", {{"units", "mm"}}}}, "the session: unknown key \"parts\""},
      {"units", {{"part", {{"units", "cm"}}}}, "part.units must be \"mm\" or \"in\""},
      {"a result on an entry without one",
       {{"run", {{{"call", "TESTWIZ_ui_main"}, {"expect", {{"result", -2}}}}}}},
       "run 1 (TESTWIZ_ui_main): \"expect.result\" needs an edit entry; TESTWIZ_ui_main returns no result"},
      {"a part file that is missing",
       {{"part", {{"load", "missing.part.json"}}}},
       "part: cannot open \"" + path("missing.part.json") + "\": The file cannot be read"},
      {"a fault on a call the host does not declare",
       {{"host", {{"fail", {{{"call", "UNDO_KZ_set_mrk"}, {"code", 1}}}}}}},
       "host.fail: no fault point \"UNDO_KZ_set_mrk\" (did you mean \"UNDO_KZ_set_mark\"?)"},
      {"an expectation of the part without its class",
       {{"expect_part", {{"rules", {{{"name", "test1"}, {"parameters", {{"Length", 1}}}}}}}}},
       "expect_part: rules[0] needs \"class\", the instance's rule class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Shell r = play(c.session);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "cadhost: " + path("session.json") + ": " + c.problem + "\n");
  }
}

// A block dialog takes its eye point and faces through its blocks; "pick"
// and "select", which other dialogs take, would be passed over and the
// feature saved without them. Only the dialog shown tells that the answer
// met a block dialog: the run stops there, as a session that cannot be
// played, naming the key.
TEST_F(ShellTest, ABlockDialogsAnswerWithAKeyItDoesNotTakeCannotBePlayed) {
  // An example part from the source tree, loaded by absolute path since the shell runs in the test
  // folder.
  const std::string hood = std::string(TESSUN_SOURCE_DIR) + "/examples/parts/hood.json";
  // Builds a session that loads the hood part, plays one answer on the hood entry, and saves
  // hood.part.json. The save file is the sign of whether the run got through.
  auto session = [&](json answer) {
    return json{{"part", {{"load", hood}}},
                {"run", {{{"call", "ZR_HoodVisibility_ui_main"}, {"answers", {answer}}}}},
                {"save", "hood.part.json"}};
  };
  const json picked = {{"dialog", "Hood Visibility Line"},
                       {"pick", "EYE"},
                       {"select", {"HOOD_FRONT", "HOOD_REAR"}},
                       {"set", {{"Pitch Angle", 4.5}}},
                       {"do", "ok"}};
  Shell r = run({"run", write("picked.json", session(picked)), "--plugin", TESSUN_PLUGIN});
  // Status 2 even though the refusal happens during the run, and the message lists the four keys
  // such an answer does take.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "cadhost: " + path("picked.json") +
                       ": entry ZR_HoodVisibility_ui_main (run 1): dialog \"Hood Visibility Line\" is a block dialog: "
                       "its answer takes no key \"pick\"; it takes \"expect\", \"set\", \"do\" and \"dialog\"\n");
  EXPECT_FALSE(fs::exists(path("hood.part.json"))) << "nothing saved";

  // Given through its blocks, the same answer plays.
  const json set = {{"dialog", "Hood Visibility Line"},
                    {"set", {{"Specify Eye Point", "EYE"}, {"Hood", {"HOOD_FRONT", "HOOD_REAR"}}, {"Pitch Angle", 4.5}}},
                    {"do", "ok"}};
  Shell ok = run({"run", write("set.json", session(set)), "--plugin", TESSUN_PLUGIN});
  EXPECT_EQ(ok.status, 0) << ok.err;

  // A key no dialog takes is refused as the session is read.
  json misspelt = picked;
  misspelt.erase("pick");
  misspelt.erase("select");
  misspelt["slect"] = {"HOOD_FRONT"};
  Shell read = run({"run", write("misspelt.json", session(misspelt)), "--plugin", TESSUN_PLUGIN});
  EXPECT_EQ(read.status, 2);
  EXPECT_EQ(read.err.rfind("cadhost: " + path("misspelt.json") +
                               ": run 1 (ZR_HoodVisibility_ui_main): answer 1: a dialog answer takes no key \"slect\" "
                               "(did you mean \"select\"?); it takes \"select\", ",
                           0),
            0u)
      << read.err;
}

// The navigator enters only a group that is available when the user
// chooses the action: a session that jumps from the tire envelope's format
// step to its finish group, which opens only once the steps before it were
// passed, cannot be played as written; the shell exits 2 naming the group.
TEST_F(ShellTest, ASessionThatEntersAGroupNotAvailableCannotBePlayed) {
  const std::string front = std::string(TESSUN_SOURCE_DIR) + "/examples/parts/eyellipse-front.json";
  const json session = {
      {"part", {{"load", front}}},
      {"env", {{"KZ_VPACK_DIR", "vpack"}}},
      {"run",
       {{{"call", "ZR_EVTWIZ_create_ui"},
         {"answers",
          {answer("Welcome Step", "next"), answer("Comment Step", "next"), answer("Part Step", "next"),
           {{"dialog", "Format Step"}, {"navigator", {{"node", "Finish"}, {"action", "Edit"}}}},
           answer("Finish Step", "finish")}}}}},
      {"save", "front.part.json"}};
  Shell r = run({"run", write("jump.json", session), "--plugin", TESSUN_PLUGIN});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "cadhost: " + path("jump.json") +
                       ": entry ZR_EVTWIZ_create_ui (run 1): dialog \"Format Step\": the navigator cannot enter "
                       "group \"Finish\", which is not available\n");
  EXPECT_FALSE(fs::exists(path("front.part.json"))) << "nothing saved";
}

// A pick the framework never lets a person make is refused as a session
// that cannot be played: the shell exits 2 naming what was tried, and
// nothing is saved.
TEST_F(ShellTest, APickAPersonCannotMakeExitsWithStatusTwoNamingIt) {
  const std::string hood = std::string(TESSUN_SOURCE_DIR) + "/examples/parts/hood.json";
  // A null said marks a case expected to fail as the script's own error, status 1, with no message
  // checked. The type and subtype in the first message are quoted as the shell prints them.
  const struct {
    const char* id;
    json set;
    const char* said;
  } cases[] = {
      {"a point where the block takes faces", {{"Specify Eye Point", "EYE"}, {"Hood", {"EYE"}}},
       "block \"Hood\" cannot take \"EYE\" (type 2, subtype 0): it takes faces"},
      {"an object the part does not hold", {{"Specify Eye Point", "EYE"}, {"Hood", {"HOOD_FRONT", "HOOD_SIDE"}}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const json session = {{"part", {{"load", hood}}},
                          {"run",
                           {{{"call", "ZR_HoodVisibility_ui_main"},
                             {"answers", {{{"dialog", "Hood Visibility Line"}, {"set", c.set}, {"do", "ok"}}}}}}},
                          {"save", "hood.part.json"}};
    Shell r = run({"run", write("refused.json", session), "--plugin", TESSUN_PLUGIN});
    // Checked first, for both cases, before the status decides which branch follows.
    EXPECT_FALSE(fs::exists(path("hood.part.json"))) << "nothing saved";
    if (!c.said) {
      // What names nothing is the script's own error, as before.
      EXPECT_EQ(r.status, 1) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "cadhost: " + path("refused.json") +
                         ": entry ZR_HoodVisibility_ui_main (run 1): dialog \"Hood Visibility Line\": " + c.said + "\n");
  }
}

TEST_F(ShellTest, AfterTheRunTheSessionChecksItsPartAndItsFaults) {
  // The values the create run sets, with Side as the quoted string the part stores.
  const json holds = {{"rules",
                       {{{"class", "%test_rule"},
                         {"name", "test1"},
                         {"parameters", {{"Length", 120.0}, {"Mirror", true}, {"Side", "\"Right\""}}}}}}};
  json differs = holds;
  // Length and Side differ and Mirror "TRUE" is written in another form. The result "2 differ" out
  // of 3 shows Mirror compared equal to true.
  differs["rules"][0]["parameters"] = {{"Length", "121"}, {"Mirror", "TRUE"}, {"Side", "\"Left\""}};
  struct Case {
    const char* id;
    json keys;  // added to a create session that saves its part
    int status;
    std::string err;
    std::string line;  // a line of the printed transcript
  };
  // A fault with nth 1 fires on the first create after setup: the exception appears in the
  // transcript and the run still exits 0. With nth 2 only one call is made, and times 2 from nth 3
  // covers calls 3 to 4, none of which happen. Those exit 1 even though the part was written.
  const Case cases[] = {
      {"the part holds what is expected", {{"expect_part", holds}}, 0, "", "expect_part: 3 values checked\n"},
      {"values differ", {{"expect_part", differs}}, 1,
       "cadhost: expect_part: rule test1 (%test_rule): Length expected 121, found 120\n"
       "cadhost: expect_part: rule test1 (%test_rule): Side expected \"Left\", found \"Right\"\n",
       "expect_part: 3 values checked, 2 differ\n"},
      {"a fault that fired", {{"host", {{"fail", {{{"call", "ZR_RL_create_child_rule"}, {"code", 7}, {"nth", 1}}}}}}},
       0, "", "exception 7"},
      {"faults that never fired",
       {{"host",
         {{"fail",
           {{{"call", "ZR_RL_create_child_rule"}, {"code", 7}, {"nth", 2}},
            {{"call", "HK_VIEW_fit_view"}, {"code", 7}, {"nth", 3}, {"times", 2}}}}}}},
       1,
       "cadhost: host.fail: the fault on ZR_RL_create_child_rule (call 2) never fired; the call was made 1 time "
       "after setup\n"
       "cadhost: host.fail: the fault on HK_VIEW_fit_view (calls 3 to 4) never fired; the call was made 0 times after "
       "setup\n",
       "wrote front.part.json\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    json session = {{"part", {{"units", "mm"}}}, {"run", json::array({createRun()})}, {"save", "front.part.json"}};
    // update merges at top level, replacing a key the base session already holds.
    session.update(c.keys);
    Shell r = play(session);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
  }
}

TEST_F(ShellTest, LenientRunsAnswerUnexpectedMessagesWithTheirDefaultButton) {
  // Length 0 makes the wizard show Input Validation between the two Length dialogs, and no answer
  // is scripted for it.
  json session = {{"part", {{"units", "mm"}}},
                  {"run",
                   {{{"call", "TESTWIZ_ui_main"},
                     {"answers",
                      {answer("Welcome", "next"), answer("Length", "next", {{"Length", 0}}),
                       answer("Length", "next", {{"Length", 10}}), answer("Options", "finish")}}}}}};
  EXPECT_EQ(play(session).status, 1) << "strict by default";
  // With --lenient the message is pressed with its default button, so the run reaches Options and
  // exits 0.
  Shell r = play(session, {"--lenient", "--transcript", path("t.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  json transcript = json::parse(readText(path("t.json")));
  EXPECT_EQ(transcript.front(), json({{"lenient", true}}));
  json message;
  // Keeps the last message event; this run has one.
  for (const json& e : transcript)
    if (e.contains("message")) message = e;
  EXPECT_EQ(message["message"], "Input Validation");
  EXPECT_EQ(message["press"], "OK");
  EXPECT_EQ(message["lenient"], true);
  EXPECT_NE(r.out.find("message \"Input Validation\" (warning): Length must be greater than 0. [OK] -> OK (lenient: "
                       "default button)\n"),
            std::string::npos)
      << r.out;
}

TEST_F(ShellTest, EntriesListsThePlainNamesThePlugInExports) {
  Shell r = run({"entries", "--plugin", TESTWIZ_PLUGIN});
  ASSERT_EQ(r.status, 0) << r.err;
  // Exactly these three names, each on its own line, in this order.
  EXPECT_EQ(r.out, "TESTWIZ_edit_ui\nTESTWIZ_list\nTESTWIZ_ui_main\n");

  // Plain text under a library's name is refused with status 2, naming the file.
  std::ofstream(path("not-a-library.so")) << "text";
  Shell bad = run({"entries", "--plugin", path("not-a-library.so")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "cadhost: " + path("not-a-library.so") + " is not an ELF file\n");
}

// The plug-in's menu and edit entries of each wizard are among the plain
// names the shell can call.
TEST_F(ShellTest, EntriesListEachWizardsMenuAndEditEntry) {
  // No plug-in option: the shell's default one. A set is used so the order of the output does not
  // matter, and each entry must appear once.
  Shell r = run({"entries"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::set<std::string> listed;
  for (std::string line; std::getline(lines, line);) listed.insert(line);
  const char* const entries[] = {"ZR_IPVWIZ_ui_main", "ZR_IPVWIZ_edit_ui", "ZR_MCWIZ_ui_main", "ZR_MCWIZ_edit_ui",
                                 "ZR_RDWIZ_ui_main",  "ZR_RDWIZ_edit_ui"};
  for (const char* entry : entries) EXPECT_EQ(listed.count(entry), 1u) << entry << " in\n" << r.out;
}

TEST_F(ShellTest, ASavedPartOpensAgainAsTheSamePart) {
  // Inches and a part name are set so the reopened files can show both survived.
  json create = {{"part", {{"units", "in"}, {"name", "front"}}},
                 {"run", json::array({createRun(4.5)})},
                 {"save", "a.part.json"}};
  ASSERT_EQ(play(create).status, 0);
  json reopen = {{"part", {{"load", "a.part.json"}}}, {"save", "b.part.json"}};
  // --out writes a second copy alongside the session's own save. Both copies must equal the first
  // save exactly.
  Shell r = play(reopen, {"--out", path("c.part.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  json a = json::parse(readText(path("a.part.json")));
  EXPECT_EQ(a["units"], "in");
  EXPECT_EQ(a["name"], "front");
  // Parameters are stored as [name, value] pairs with the value as text, so 4.5 becomes "4.5".
  EXPECT_EQ(a["rules"][0]["parameters"][0], json({"Length", "4.5"}));
  EXPECT_EQ(json::parse(readText(path("b.part.json"))), a);
  EXPECT_EQ(json::parse(readText(path("c.part.json"))), a);

  // An edit of the opened part reaches the saved instance through its tag.
  json edit = {{"part", {{"load", "a.part.json"}}},
               {"run",
                {{{"call", "TESTWIZ_edit_ui"},
                  {"object", "test1"},
                  {"answers", {answer("Welcome", "next"), answer("Length", "finish", {{"Length", 6}})}},
                  {"expect", {{"result", -2}}}}}},
               {"save", "d.part.json"}};
  ASSERT_EQ(play(edit).status, 0);
  json d = json::parse(readText(path("d.part.json")));
  EXPECT_EQ(d["rules"][0]["parameters"][0], json({"Length", "6"}));
  // The edited instance keeps the feature value it was saved with.
  EXPECT_EQ(d["rules"][0]["feature"], a["rules"][0]["feature"]);
}

TEST_F(ShellTest, ASessionNamesItsPlugInByFileName) {
  // "plugin" in the session names a library by file name instead of the --plugin option.
  json session = {{"plugin", "libtestwiz.so"}, {"run", json::array({createRun()})}};
  Shell r = run({"run", write("named.json", session)});
  EXPECT_EQ(r.status, 0) << r.err;

  session["plugin"] = "libnothing.so";
  Shell missing = run({"run", write("missing.json", session)});
  EXPECT_EQ(missing.status, 2);
  // Only the start is checked, since the message goes on to list the places searched.
  EXPECT_EQ(missing.err.rfind("cadhost: " + path("missing.json") + ": plug-in \"libnothing.so\" not found in ", 0), 0u)
      << missing.err;
}

// A stand-in override the host does not declare would silently keep its
// default: the session is refused, naming every such name.
TEST_F(ShellTest, AnUndeclaredStandInOverrideExitsWithStatusTwoNamingIt) {
  struct Case {
    const char* id;
    json outputs;
    std::string problem;
  };
  // In the last case SWC is accepted and only SCW is named, so every unknown name, and only
  // unknown names, is listed.
  const Case cases[] = {
      {"a misspelt class output",
       {{"%kz_zr_eyellipse", {{"Hip_Pont_X", "1.0"}}}},
       "host.outputs: no stand-in \"%kz_zr_eyellipse\".\"Hip_Pont_X\""},
      {"an unknown function and an unknown class",
       {{"TOLER_ask_distance", 0.1}, {"%kz_zr_mirror", {{"is_certify", "TRUE"}}}},
       "host.outputs: no stand-in \"%kz_zr_mirror\", \"TOLER_ask_distance\""},
      {"one good and one misspelt name",
       {{"%kz_zr_hand_reach", {{"SWC", "point(1, 2, 3)"}, {"SCW", "point(1, 2, 3)"}}}},
       "host.outputs: no stand-in \"%kz_zr_hand_reach\".\"SCW\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Shell r = play({{"host", {{"outputs", c.outputs}}}, {"run", json::array({createRun()})}});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "cadhost: " + path("session.json") + ": " + c.problem + "\n");
  }
  // The class output is given in a different case from the declared name and still accepted.
  json declared = {{"TOLER_ask_angular_tol", 1.0}, {"%kz_zr_eyellipse", {{"hip_point_x", "1.0"}}}};
  Shell r = play({{"host", {{"outputs", declared}}}, {"run", json::array({createRun()})}});
  EXPECT_EQ(r.status, 0) << "declared names, in any case of a class output: " << r.err;
}

// ---- In-process: session files and stored objects --------------------------

class SessionFileTest : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  void TearDown() override { host::resetSession(); }

  // Maps the three test entries to the functions linked into this test, returning nullptr for any
  // other name as an unexported entry. The map is static, so the lambda needs no capture.
  static host::EntryResolver testWizard() {
    static const std::map<std::string, void*> entries = {
        {"TESTWIZ_ui_main", reinterpret_cast<void*>(&TESTWIZ_ui_main)},
        {"TESTWIZ_edit_ui", reinterpret_cast<void*>(&TESTWIZ_edit_ui)},
        {"TESTWIZ_list", reinterpret_cast<void*>(&TESTWIZ_list)},
    };
    return [](const std::string& call) -> void* {
      auto it = entries.find(call);
      return it == entries.end() ? nullptr : it->second;
    };
  }
};

TEST_F(SessionFileTest, SetupAppliesDefaultsEnvironmentVehicleOutputsAndFaults) {
  json doc = {{"part", {{"units", "in"}}},
              {"defaults", {{"ZR_EL_SEAT_TRACK_TRAVEL_MU", "240"}, {"ZR_COUNT", 3}}},
              {"env", {{"KZII_TMP_DIR", "tmp"}}},
              {"host",
               {{"outputs", {{"%kz_zr_eyellipse", {{"Head_Windshield_Point", "{80.0}"}}}}},
                {"vehicle", {{"backAngle", 22.5}, {"seatPosition", 2}, {"sgrp", {1.0, 2.0, 3.0}}}},
                {"fail", {{{"call", "ZR_RL_create_child_rule"}, {"code", 12345}, {"nth", 2}, {"mode", "throw"}}}}}}};
  // The second argument is the session's folder. The third becomes the part's name when "part"
  // gives none, as the check of "setup" below shows.
  host::SessionFile file = host::parseSession(doc, ".", "setup");
  host::applySessionSetup(file);
  host::Session& s = host::session();
  EXPECT_EQ(host::findPart(s.model.workPart)->units, PART_UNITS_INCH);
  EXPECT_EQ(host::findPart(s.model.workPart)->name, "setup");
  EXPECT_EQ(s.customerDefaults["ZR_EL_SEAT_TRACK_TRAVEL_MU"], "240");
  // A number default is kept as its text, 3 as "3".
  EXPECT_EQ(s.customerDefaults["ZR_COUNT"], "3");
  EXPECT_STREQ(host::envValue("KZII_TMP_DIR"), "tmp");
  EXPECT_EQ(s.outputs["%kz_zr_eyellipse"]["Head_Windshield_Point"], "{80.0}");
  EXPECT_EQ(s.vehicle.backAngle, 22.5);
  EXPECT_EQ(s.vehicle.seatPosition, 2);
  EXPECT_EQ(s.vehicle.sgrp[2], 3.0);
  EXPECT_EQ(s.vehicle.heelZ, host::VehicleDefaults().heelZ) << "fields not given keep their values";
  ASSERT_EQ(s.faults.size(), 1u);
  EXPECT_EQ(s.faults[0].fault.code, 12345);
  EXPECT_EQ(s.faults[0].fault.mode, "throw");
}

// Each document must throw SessionFileError with exactly its message. A parse that returns is
// reported as accepted.
TEST_F(SessionFileTest, MalformedSessionsAreRefusedWithTheirProblem) {
  const std::pair<json, std::string> cases[] = {
      {json::array(), "the session must be an object"},
      {{{"part", {{"units", "mm"}, {"load", "x.json"}}}}, "part needs either \"units\" or \"load\""},
      {{{"defaults", {{"KEY", json::array()}}}}, "defaults: \"KEY\" must be a string, number or boolean"},
      {{{"host", {{"vehicle", {{"wheelBase", 2700}}}}}}, "host.vehicle: unknown field \"wheelBase\""},
      {{{"host", {{"vehicle", {{"sgrp", {1, 2}}}}}}}, "host.vehicle.sgrp must be a list of 3 numbers"},
      {{{"host", {{"fail", {{{"call", "X"}}}}}}}, "host.fail entry needs \"code\", a whole number"},
      {{{"host", {{"fail", {{{"call", "WIZ_dialog"}, {"code", 1}, {"mode", "sometimes"}}}}}}},
       "host.fail: \"mode\" must be \"auto\", \"throw\" or \"return\""},
      {{{"run", {{{"answers", json::array()}}}}},
       "run 1 needs \"call\", the name of an exported entry, or \"delete\", the name of what to delete"},
      {{{"run", {{{"call", "TESTWIZ_ui_main"}, {"object", "test1"}}}}},
       "run 1 (TESTWIZ_ui_main): \"object\" is for edit entries (names ending in _edit_ui)"},
      {{{"run", {{{"call", "TESTWIZ_edit_ui"}, {"answers", {"Welcome"}}}}}},
       "run 1 (TESTWIZ_edit_ui): every answer must be an object"},
      {{{"run", {{{"call", "TESTWIZ_ui_main"}, {"answers", {{{"group", "Start"}, {"message", "Welcome"}}}}}}}},
       "run 1 (TESTWIZ_ui_main): answer 1: a message answer takes no key \"group\"; it takes \"press\", "
       "\"message\" and \"switch_off\""},
      {{{"run", {{{"call", "TESTWIZ_ui_main"}, {"answers", {{{"group", 1}, {"dialog", "Welcome"}}}}}}}},
       "run 1 (TESTWIZ_ui_main): \"group\" names the step group of a \"dialog\" answer"},
  };
  for (const auto& [doc, problem] : cases) {
    SCOPED_TRACE(problem);
    try {
      host::parseSession(doc, ".", "bad");
      ADD_FAILURE() << "accepted";
    } catch (const host::SessionFileError& e) {
      EXPECT_EQ(std::string(e.what()), problem);
    }
  }
}

// Entries by the kind of call the host binds: edit entries by their
// suffix, the integer entries by name; only these two answer a result that
// a session may expect.
TEST_F(SessionFileTest, EntriesAreBoundByTheirKind) {
  struct Case {
    const char* call;
    bool edit;
    bool integer;
  };
  // Edit entries are known by the _edit_ui suffix. The integer entry is known by its exact name,
  // so the same name with _ui appended is neither kind.
  const Case cases[] = {{"TESTWIZ_edit_ui", true, false},
                        {"ZR_SAE_vpack_external_update", false, true},
                        {"ZR_SAEPGWIZ_ui_main", false, false},
                        {"ZR_SAE_vpack_external_update_ui", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(host::isEditEntry(c.call), c.edit);
    EXPECT_EQ(host::isIntegerEntry(c.call), c.integer);
  }
  // Only an entry of one of the two kinds may carry expect.result. Here it is accepted and marks
  // the run to check its result.
  const host::SessionFile file =
      host::parseSession({{"run", {{{"call", "ZR_SAE_vpack_external_update"}, {"expect", {{"result", 0}}}}}}}, ".",
                         "integer");
  ASSERT_EQ(file.runs.size(), 1u);
  EXPECT_TRUE(file.runs[0].checkResult);
}

TEST_F(SessionFileTest, PlayingASessionInProcessRunsItsEntries) {
  // Run 1 creates test1 with Length 3. Run 2 cancels its edit, expecting -3. Run 3 lists the part.
  json doc = {{"run",
               {{{"call", "TESTWIZ_ui_main"},
                 {"answers", {answer("Welcome", "next"), answer("Length", "next", {{"Length", 3}}),
                              answer("Options", "finish")}}},
                {{"call", "TESTWIZ_edit_ui"},
                 {"object", "test1"},
                 {"answers", json::array({answer("Welcome", "cancel")})},
                 {"expect", {{"result", -3}}}},
                {{"call", "TESTWIZ_list"}}}}};
  host::playSession(host::parseSession(doc, ".", "inprocess"), testWizard());
  EXPECT_EQ(host::findRule(host::session().model.workPart, "test1")->params[0].value, "3");
  // The list entry fills the session's listing rather than the transcript.
  EXPECT_EQ(host::session().listing, std::vector<std::string>{"test1: Length 3, Mirror no, Side Left"});
  std::vector<json> ends;
  for (const json& e : host::session().transcript)
    if (e.contains("entry")) ends.push_back(e);
  // Only return events are kept. The edit's return carries its result, and the other two carry
  // none.
  EXPECT_EQ(ends, (std::vector<json>{{{"entry", "TESTWIZ_ui_main"}},
                                     {{"entry", "TESTWIZ_edit_ui"}, {"result", -3}},
                                     {{"entry", "TESTWIZ_list"}}}));
}

TEST_F(SessionFileTest, StepsAnswerToTheirLabelOrToTheirGroupAndLabel) {
  // Plays one create call with the given answers in the current session.
  auto run = [](json answers) {
    json doc = {{"run", {{{"call", "TESTWIZ_ui_main"}, {"answers", answers}}}}};
    host::playSession(host::parseSession(doc, ".", "groups"), testWizard());
  };
  // The third answer gives no group and still matches. Group is checked only where an answer names
  // one.
  run({{{"group", "Start"}, {"dialog", "Welcome"}, {"do", "next"}},
       {{"group", "Values"}, {"dialog", "Length"}, {"set", {{"Length", 3}}}, {"do", "next"}},
       answer("Options", "finish")});
  EXPECT_EQ(host::findRule(host::session().model.workPart, "test1")->params[0].value, "3");
  std::vector<json> groups;
  for (const json& e : host::session().transcript)
    if (e.contains("dialog")) groups.push_back(e.value("group", json()));
  // A dialog event without a group would appear here as null; all three carry their group.
  EXPECT_EQ(groups, (std::vector<json>{"Start", "Values", "Values"}));

  // Cleared so the first play's test1 and transcript do not carry into the failing play.
  host::resetSession();
  try {
    // Welcome belongs to group Start, so naming Values passes the parse but fails during play with
    // RunError.
    run({{{"group", "Values"}, {"dialog", "Welcome"}, {"do", "next"}}});
    ADD_FAILURE() << "played";
  } catch (const host::RunError& e) {
    EXPECT_STREQ(e.what(),
                 "entry TESTWIZ_ui_main (run 1): unexpected dialog \"Welcome\" (group \"Start\"): the script "
                 "expected dialog \"Welcome\" (group \"Values\")");
  }
}

TEST_F(SessionFileTest, ASessionsTemporaryFolderGoesWithTheSession) {
  // Both reset and end must delete the folder, with files inside it.
  for (void (*end)() : {&host::resetSession, &host::endSession}) {
    char* directory = nullptr;
    // The folder name is returned in allocated memory, which the caller frees with SM_free.
    ASSERT_EQ(CFI_ask_temporary_directory(&directory), 0);
    const fs::path folder = directory;
    SM_free(directory);
    ASSERT_TRUE(fs::is_directory(folder));
    fs::create_directory(folder / "logs");
    std::ofstream(folder / "logs" / "check.xml") << "<log/>";
    char* again = nullptr;
    ASSERT_EQ(CFI_ask_temporary_directory(&again), 0);
    EXPECT_EQ(folder, fs::path(again)) << "one folder per session";
    SM_free(again);
    end();
    EXPECT_FALSE(fs::exists(folder));
  }
  // A process that exits with its session open removes the folder as well.
  // Named by process, so that test programs run side by side never share it.
  const fs::path note =
      fs::path(::testing::TempDir()) / ("open_session_folder_" + std::to_string(getpid()) + ".txt");
  // EXPECT_EXIT runs the block in a child process that exits without ending its session. The child
  // writes the folder's path to the note, and its exit code is 0 only if the folder existed. The
  // parent then reads the path and checks that the folder is gone.
  EXPECT_EXIT(
      {
        char* directory = nullptr;
        EXPECT_EQ(0, CFI_ask_temporary_directory(&directory));
        std::ofstream(note) << directory;
        std::exit(fs::is_directory(directory) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  const std::string folder = readText(note);
  fs::remove(note);
  ASSERT_FALSE(folder.empty());
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SessionFileTest, TheFilesASessionBringsArePutWhereItIsPlayed) {
  // Inputs are named relative to the session's folder (beside) and copied into the current
  // directory (played).
  const fs::path beside = fs::path(::testing::TempDir()) / ("inputs_" + std::to_string(getpid()));
  const fs::path played = beside / "played";
  fs::create_directories(beside / "sizes");
  fs::create_directories(played);
  std::ofstream(beside / "sizes" / "tall.def") << "UNIT: mm\n";
  std::ofstream(beside / "sizes" / "empty.def");
  const fs::path home = fs::current_path();
  // Changed here and restored at the end. The assertions in between are non-fatal, so the restore
  // is reached.
  fs::current_path(played);
  host::SessionFile file =
      host::parseSession({{"inputs", {"sizes/tall.def", "sizes/empty.def"}}}, beside.string(), "inputs");
  host::applySessionSetup(file);
  EXPECT_EQ(readText(played / "tall.def"), "UNIT: mm\n");
  EXPECT_TRUE(fs::exists(played / "empty.def"));
  // A file already where the session is played stays as it is: copied onto
  // itself it would be emptied.
  host::resetSession();
  std::ofstream(played / "own.def") << "UNIT: in\n";
  // The session's folder is the played folder itself, so source and destination are the same file.
  host::applySessionSetup(host::parseSession({{"inputs", {"own.def"}}}, played.string(), "inputs"));
  EXPECT_EQ(readText(played / "own.def"), "UNIT: in\n");
  fs::current_path(home);
  // A file that is not there refuses the session before it is played.
  try {
    // A missing input is found while the session is parsed, before any setup is applied.
    host::parseSession({{"inputs", {"sizes/none.def"}}}, beside.string(), "inputs");
    ADD_FAILURE() << "a missing input was taken";
  } catch (const host::SessionFileError& e) {
    EXPECT_NE(std::string(e.what()).find("inputs: cannot read"), std::string::npos) << e.what();
  }
  fs::remove_all(beside);
}

TEST_F(SessionFileTest, ArmedFaultsCountOnlyThePlugInsCalls) {
  // The fault fails the first create after setup: the run is undone and reported.
  json doc = {{"host", {{"fail", {{{"call", "ZR_RL_create_child_rule"}, {"code", 4711}}}}}},
              {"run", {{{"call", "TESTWIZ_ui_main"}, {"answers", json::array({answer("Welcome", "finish")})}}}}};
  host::playSession(host::parseSession(doc, ".", "fault"), testWizard());
  EXPECT_EQ(host::findRule(host::session().model.workPart, "test1"), nullptr);
  bool reported = false;
  for (const json& e : host::session().transcript)
    reported = reported || (e.contains("exception") && e["exception"] == 4711 && e["file"] == "testwiz");
  EXPECT_TRUE(reported);
}

class StoredPartTest : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  void TearDown() override { host::resetSession(); }
};

TEST_F(StoredPartTest, ObjectsStoredUnderOlderNamesLoadAsTheCurrentClass) {
  struct Case {
    const char* id;
    bool testWizard;  // a TESTWIZ_app, else a ZR_WIZ_app
    const char* storedClass;
    const char* storedSchema;
  };
  // Each case rewrites the stored class and schema in the saved JSON to mimic an object stored
  // under other names.
  const Case cases[] = {
      {"current names", true, "Corvane::TESTWIZ_app", "Corvane::TESTWIZ"},
      {"old class and schema", true, "TESTWIZ_app", "TESTWIZ"},
      {"old class, current schema", true, "TESTWIZ_app", "Corvane::TESTWIZ"},
      {"wizard base, old names", false, "ZR_WIZ_app", "ZR_WIZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    tag_t part = host::newPart("stored", PART_UNITS_MM);
    Corvane::ZR_WIZ_app* app = nullptr;
    if (c.testWizard) {
      auto* t = Corvane::TESTWIZ_appFactory::object("Test", "Test");
      t->setInstanceName("front");
      app = t;
    } else {
      app = Corvane::ZR_WIZ_appFactory::object("Base", "Base", "", "");
    }
    app->setEdit(true);
    app->setVehicleCsysType(4);
    // Storing ties the object to the part and gives it a tag, read next.
    host::storeWithPart(app, part);
    const tag_t tag = app->askTag();
    json saved = host::savedPartJson(part);
    // The part holds exactly the one object stored.
    ASSERT_EQ(saved["stored_objects"].size(), 1u);
    saved["stored_objects"][0]["class"] = c.storedClass;
    saved["stored_objects"][0]["schema"] = c.storedSchema;

    // Everything is cleared before opening, so what is checked below comes only from the JSON. The
    // part and the object must return at their old tags, with later tags numbered past them.
    host::resetSession();
    EXPECT_EQ(host::openSavedPart(saved, "stored.part.json"), part);
    EXPECT_EQ(host::session().model.workPart, part);
    EXPECT_EQ(host::session().model.displayPart, part);
    EXPECT_GT(host::session().nextTag, tag);
    Corvane::OM::Object* loaded = OM_object_of_tag(tag);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(host::storedPart(loaded), part);
    if (c.testWizard) {
      auto* t = dynamic_cast<Corvane::TESTWIZ_app*>(loaded);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->askClassId(), Corvane::TESTWIZ_appClassId);
      EXPECT_EQ(t->askInstanceName(), "front");
    } else {
      EXPECT_EQ(loaded->askClassId(), Corvane::ZR_WIZ_appClassId);
    }
    auto* base = dynamic_cast<Corvane::ZR_WIZ_app*>(loaded);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isEdit());
    int type = 0;
    base->askVehicleCsysType(&type);
    EXPECT_EQ(type, 4);
    // Saved again, it is stored under its current names.
    json again = host::savedPartJson(part);
    EXPECT_EQ(again["stored_objects"][0]["class"],
              c.testWizard ? "Corvane::TESTWIZ_app" : "Corvane::ZR_WIZ_app");
  }
}

TEST_F(StoredPartTest, APartThatCannotOpenLeavesTheSessionAsItWas) {
  tag_t part = host::newPart("stored", PART_UNITS_MM);
  Corvane::ZR_WIZ_app* app = Corvane::ZR_WIZ_appFactory::object("Base", "Base", "", "");
  host::storeWithPart(app, part);
  const json saved = host::savedPartJson(part);

  struct Case {
    const char* id;
    json saved;
    int code;
    bool fresh;  // opened in a fresh session
  };
  // Three variants of a valid saved part: an unknown class, unknown units, and a value that is not
  // a part at all.
  json unknown = saved;
  unknown["stored_objects"][0]["class"] = "NoSuch_app";
  json inches = saved;
  inches["units"] = "cm";
  // The first case is not fresh: the saved part is still open, so its tags are taken. The codes
  // are compared as the host raises them.
  const Case cases[] = {
      {"tags in use", saved, 650003, false},
      {"an unknown stored class", unknown, 600005, true},
      {"unknown units", inches, 650002, true},
      {"not a part", json::array({1, 2}), 650002, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.fresh) host::resetSession();
    // Snapshot of the model, the live object count and the next tag. After a failed open all three
    // must be unchanged, so nothing is left half loaded.
    const host::Model before = host::session().model;
    const std::size_t objects = host::liveObjects().size();
    const tag_t nextTag = host::session().nextTag;
    try {
      host::openSavedPart(c.saved, "x.part.json");
      ADD_FAILURE() << "opened";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), c.code);
    }
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::liveObjects().size(), objects);
    EXPECT_EQ(host::session().nextTag, nextTag);
  }
}

namespace {

// Items are set in the order a session file lists them, so a toggle that
// enables a field can come before the field.
TEST(SessionFileOrder, AnswersKeepTheOrderOfTheirItems) {
  std::string path = ::testing::TempDir() + "order_session.json";
  {
    std::ofstream out(path);
    // Zeta comes before Alpha in the file. A container ordered by key would yield Alpha first, so
    // reading must keep the file's order.
    out << R"({"run": [{"call": "X", "answers": [{"dialog": "D", "set": {"Zeta": true, "Alpha": 1}}]}]})";
  }
  // Read from disk through the same path the shell uses. The file is removed right after, whatever
  // the checks find.
  host::SessionFile file = host::readSessionFile(path);
  std::remove(path.c_str());
  ASSERT_EQ(file.runs.size(), 1u);
  const auto& set = file.runs[0].answers[0]["set"];
  std::vector<std::string> keys;
  for (auto it = set.begin(); it != set.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, std::vector<std::string>({"Zeta", "Alpha"}));
}

}  // namespace

// A transcript handed to a writer: what was kept goes first, then every
// event as it is recorded, and the session keeps none of them.
TEST(TranscriptWriter, TakesTheKeptEventsAndThenEachEventAsItHappens) {
  host::resetSession();
  // Two events recorded before any writer exists are kept in the session's transcript.
  host::record({{"status", "one"}});
  host::record({{"status", "two"}});
  std::vector<json> written;
  // Setting the writer hands it the kept events in order and empties the session's list. Later
  // events go straight to the writer.
  host::writeTranscriptTo([&written](const json& e) { written.push_back(e); });
  EXPECT_TRUE(host::session().transcript.empty());
  EXPECT_EQ(written, (std::vector<json>{{{"status", "one"}}, {{"status", "two"}}}));
  host::record({{"status", "three"}});
  EXPECT_EQ(written.size(), 3u);
  EXPECT_EQ(written.back(), json({{"status", "three"}}));
  EXPECT_TRUE(host::session().transcript.empty());
  // This test has no fixture, so it clears the session itself.
  host::resetSession();
}

}  // namespace shell_test
