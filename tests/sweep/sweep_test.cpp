// The fault sweep: every example session is played once as written, then
// once per fault point that run reached -- each host call that can fail, at
// each occurrence -- with that one call failing the way its interface says
// it fails, the host session reset between runs.
//
// A point is clean when either
//   - the run reports the failure (an unexpected message, a reported host
//     exception or internal error, a failed entry, or an edit result other
//     than the normal run's) and the part right after the entry the fault
//     hit is exactly the part before that entry; or
//   - the failure is harmless: the run goes on to the end and the part is
//     the normal run's; or
//   - the run recovered: it showed the user the failure, undid what the
//     failed call had begun to an undo mark set inside the entry before the
//     call (a writer's own mark) -- or had begun nothing to undo: the
//     failed call changes nothing even when it succeeds (a query, setting
//     or deleting an undo mark), or the model was, when the fault fired, as
//     the newest mark keeps it -- and went on
//     to the end without failing. The user's other work stays, so the part
//     is neither of the two above. These points are counted apart
//     ("recovered"), so they stay visible.
// Anything else -- above all a different part after a success -- is a
// finding, and so is a point whose run crashes (std::terminate, a signal)
// or leaks. The points play in child processes, a batch a child, so that a
// crash is put to its point and the leak checker, run in the child before
// it exits, sees only what its points' runs left unreachable. Findings not
// mended yet are listed in known_faults.txt; the sweep fails on a finding
// not listed and on a listed point that is clean now, so the list only
// shrinks.
//
// TESSUN_SWEEP_MODE picks the passes: "auto" (the default) fails each call
// the way its interface says; "throw" makes the calls that return a code
// throw instead (the others throw in both passes), where only a crash or a
// leak is a finding; "auto,throw" plays both. TESSUN_SWEEP_POINT="CALL N"
// plays one point alone and prints its transcript.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWEEP_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SWEEP_LSAN 1
#endif
#ifdef SWEEP_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "host/internal/ui.h"
#include "tests/plugin_entries.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The code the sweep's faults fail with: one no tool maps to a step.
constexpr int kSweepCode = 999001;

std::string identifier(const std::string& name) {
  std::string id = name;
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return id;
}

std::vector<std::string> exampleSessions() {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSUN_SOURCE_DIR) / "examples")) {
    std::string file = entry.path().filename().string();
    if (entry.is_regular_file() && entry.path().extension() == ".json" &&
        file.find(".part.json") == std::string::npos)
      paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string stem(const std::string& path) { return fs::path(path).stem().string(); }

// A point of a session: the call, its occurrence and the pass's mode.
using PointKey = std::tuple<std::string, std::string, int, std::string>;  // session, call, nth, mode

// The tag a known fault of the throw pass carries after its NTH.
constexpr const char* kThrowTag = "(throw)";

// known_faults.txt: "SESSION CALL NTH what was wrong" for the auto pass,
// "SESSION CALL NTH (throw) what was wrong" for the throw pass; '#' starts
// a comment.
std::map<PointKey, std::string> knownFaults() {
  std::map<PointKey, std::string> known;
  std::ifstream in(fs::path(TESSUN_SOURCE_DIR) / "tests" / "sweep" / "known_faults.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    std::string session, call, note;
    int nth = 0;
    if (!(s >> session >> call >> nth)) continue;
    std::getline(s, note);
    if (!note.empty()) note = note.substr(1);
    std::string mode = "auto";
    if (note.compare(0, std::strlen(kThrowTag), kThrowTag) == 0) {
      mode = "throw";
      note = note.substr(std::min(note.size(), std::strlen(kThrowTag) + 1));
    }
    known[{session, call, nth, mode}] = note;
  }
  return known;
}

// The model as the sweep compares it: every part, with the saved form of
// the objects stored with it, and which one is the work part. Two models
// are the same when their work parts are and every part's saved form is
// (savedPartJson). The parts are kept as values: their saved forms cost
// about as much to build, copy and free as the runs themselves.
struct ModelState {
  tag_t work = NULL_TAG;
  std::map<tag_t, host::Part> parts;
  std::map<tag_t, json> stored;
};

ModelState modelState() {
  ModelState state;
  const host::Model& model = host::session().model;
  state.work = model.workPart;
  state.parts = model.parts;
  for (const auto& [tag, part] : model.parts) state.stored[tag] = host::storedObjectsJson(tag);
  return state;
}

// Whether two parts' saved forms (host::partToJson) certainly differ: a
// field the saved form writes as it is differs, compared as the saved
// form's JSON compares it. False when none does, which leaves the forms
// themselves to compare: this never claims a difference they would not show.
bool savedFormsDiffer(const host::Part& a, const host::Part& b) {
  if (a.tag != b.tag || a.name != b.name || (a.units == 1) != (b.units == 1) || a.workLayer != b.workLayer ||
      a.lastObjectNumber != b.lastObjectNumber || a.earlierFiles != b.earlierFiles ||
      a.autoNameCounters != b.autoNameCounters || a.objects.size() != b.objects.size() ||
      a.expressions.size() != b.expressions.size() || !(a.rules == b.rules))
    return true;
  // A mesh is saved as its whole vertex and triangle triples, when it has
  // either.
  auto meshDiffers = [](const host::Entity& x, const host::Entity& y) {
    const bool hasX = !x.meshVertices.empty() || !x.meshTriangles.empty();
    const bool hasY = !y.meshVertices.empty() || !y.meshTriangles.empty();
    if (hasX != hasY) return true;
    auto differ = [](const auto& u, const auto& v) {
      const std::size_t whole = u.size() / 3 * 3;
      return whole != v.size() / 3 * 3 || !std::equal(u.begin(), u.begin() + whole, v.begin());
    };
    return differ(x.meshVertices, y.meshVertices) || differ(x.meshTriangles, y.meshTriangles);
  };
  for (auto x = a.objects.begin(), y = b.objects.begin(); x != a.objects.end(); ++x, ++y) {
    const host::Entity& o = x->second;
    const host::Entity& q = y->second;
    if (o.tag != q.tag || o.type != q.type || o.subtype != q.subtype || o.name != q.name || o.pos[0] != q.pos[0] ||
        o.pos[1] != q.pos[1] || o.pos[2] != q.pos[2] || o.layer != q.layer || o.color != q.color ||
        o.data != q.data || o.children != q.children || o.rules != q.rules || o.occurrenceOf != q.occurrenceOf ||
        o.partOccurrence != q.partOccurrence || o.partFile != q.partFile || o.owner != q.owner ||
        o.alive != q.alive || o.builder != q.builder || o.properties != q.properties || o.outOfDate != q.outOfDate ||
        meshDiffers(o, q))
      return true;
  }
  for (auto x = a.expressions.begin(), y = b.expressions.begin(); x != a.expressions.end(); ++x, ++y) {
    const host::Expression& e = x->second;
    const host::Expression& f = y->second;
    if (e.name != f.name || e.formula != f.formula || e.unitType != f.unitType || e.childRule != f.childRule ||
        e.outputOf != f.outputOf || (!e.outputOf.empty() && e.outputOfClass != f.outputOfClass))
      return true;
  }
  return false;
}

// Whether two parts, with the saved forms of their stored objects, have
// the same saved form (host::savedPartJson). Parts of the same contents
// have; parts whose contents differ are mostly told apart field by field,
// and only what is left builds the saved forms.
bool sameSavedPart(const host::Part& a, const json& storedA, const host::Part& b, const json& storedB) {
  if (storedA != storedB) return false;
  if (a.sameContents(b)) return true;
  if (savedFormsDiffer(a, b)) return false;
  return host::savedPartJson(a, storedA) == host::savedPartJson(b, storedB);
}

// Whether `kept` and the parts `parts` (with the work part `work` and the
// stored objects `storedOf` gives) are the same model.
template <typename StoredOf>
bool sameModel(const ModelState& kept, tag_t work, const std::map<tag_t, host::Part>& parts, StoredOf storedOf) {
  if (kept.work != work || kept.parts.size() != parts.size()) return false;
  for (const auto& [tag, part] : kept.parts) {
    auto other = parts.find(tag);
    if (other == parts.end() || !sameSavedPart(part, kept.stored.at(tag), other->second, storedOf(tag)))
      return false;
  }
  return true;
}

bool sameModel(const ModelState& a, const ModelState& b) {
  return sameModel(a, b.work, b.parts, [&](tag_t tag) { return b.stored.at(tag); });
}

// Whether the session's model is now `kept`.
bool modelIs(const ModelState& kept) {
  const host::Model& model = host::session().model;
  return sameModel(kept, model.workPart, model.parts, [](tag_t tag) { return host::storedObjectsJson(tag); });
}

// What one play of a session left. Only the entry a fault hits is
// watched: whether it left the model as it found it, and whether the run
// ended with the normal run's model. Up to the fault the run is the normal
// run, so the model before the watched entry is the one the normal run had
// there; only a normal run keeps models.
struct Play {
  std::vector<std::size_t> start;  // the transcript's length before each entry
  std::vector<int> results;        // each returned entry's result (0 without one)
  std::optional<int> failedEntry;  // the entry that failed, if one did
  std::string error;               // and why
  bool stopped = false;            // the run ended after the watched entry
  bool reported = false;           // the watched entry showed a failure
  bool shown = false;              // ... to the user, in a message or report
  bool rolledBack = false;         // ... and undid to a mark of its own (or began nothing to undo)
  int firstMarkOfWatched = 0;      // the first undo mark id the watched entry can set
  bool watchedKeptModel = false;   // the watched entry left the model as it was before it
  bool endedAsNormal = false;      // a play with a fault: it ended with the normal run's model
  std::vector<ModelState> beforeEntry;  // a normal run: the model before each entry
  ModelState finalModel;                // ... and the model it ended with
};

void* resolveEntry(const std::string& call) { return testutil::pluginEntry(call); }

int lastResult(const json& transcript, std::size_t from) {
  for (std::size_t i = transcript.size(); i-- > from;)
    if (transcript[i].contains("entry")) return transcript[i].value("result", 0);
  return 0;
}

// Whether the transcript from `from` on shows the user a failure: a
// reported exception, a message or dialog the script did not expect (the
// sweep's user gave up on it: the road the failure took asked the user
// something), or a failed entry.
bool reportsFailure(const json& transcript, std::size_t from) {
  for (std::size_t i = from; i < transcript.size(); ++i) {
    const json& e = transcript[i];
    if (e.contains("exception") || e.contains("internal_error")) return true;
    if (e.contains("gave_up")) return true;
    if (e.contains("answer") && e["answer"].is_object() && e["answer"].contains("gave_up")) return true;
    if (e.contains("entry") && e.contains("error")) return true;
  }
  return false;
}

// Whether, after the fault fired, the run undid to an undo mark that was
// open when it fired and that the watched entry had set (ids from
// `firstMark` on): the rollback of what the failed call began.
bool rolledBackInside(int firstMark) {
  const host::Session& s = host::session();
  for (int undone : s.marksUndoneAfterFault)
    if (undone >= firstMark &&
        std::find(s.marksOpenAtFault.begin(), s.marksOpenAtFault.end(), undone) != s.marksOpenAtFault.end())
      return true;
  return false;
}

// Plays a session: normally (recording the fault points reached) when
// `fault` is null, else with that fault armed and the sweep's user,
// watching entry `watch`. A watched entry that reports the failure (or
// returns another result than `normal`'s) and leaves the model as it was
// ends the run there.
Play play(const host::SessionFile& file, const host::Fault* fault, int watch, const Play* normal,
          std::vector<host::ReachedFaultPoint>* reached) {
  host::resetSession();
  // Every play starts in an empty folder: a file an earlier play wrote (a
  // definition file a session saves and opens again) must not change the
  // road the next one takes.
  const fs::path here = fs::current_path();
  if (here.filename().string().rfind("tessun-sweep-", 0) == 0)
    for (const fs::directory_entry& e : fs::directory_iterator(here)) fs::remove_all(e.path());
  testutil::resetPluginState();
  host::applySessionSetup(file);
  host::clearFaults();
  Play p;
  if (fault) {
    host::armFault(*fault);
    host::user().sweep = true;
  } else {
    host::startRecordingFaultPoints();
  }
  const json& transcript = host::session().transcript;
  // The model before the watched entry: the normal run's there, else taken.
  const ModelState* beforeWatched = nullptr;
  ModelState taken;
  host::EntryHooks hooks;
  hooks.before = [&](int entry) {
    p.start.push_back(transcript.size());
    if (!fault) {
      p.beforeEntry.push_back(modelState());
      host::markFaultPoints(entry);
    }
    if (entry == watch) p.firstMarkOfWatched = host::session().nextMarkId;
    if (entry == watch) {
      if (normal && entry < static_cast<int>(normal->beforeEntry.size())) {
        beforeWatched = &normal->beforeEntry[entry];
      } else {
        taken = modelState();
        beforeWatched = &taken;
      }
    }
  };
  hooks.after = [&](int entry) {
    p.results.push_back(lastResult(transcript, p.start[entry]));
    if (entry != watch) return true;
    p.watchedKeptModel = modelIs(*beforeWatched);
    p.shown = reportsFailure(transcript, p.start[entry]);
    p.rolledBack = fault && (rolledBackInside(p.firstMarkOfWatched) || host::session().unchangedSinceMarkAtFault ||
                             host::faultLeavesModel(fault->call));
    p.reported = p.shown ||
                 (normal && entry < static_cast<int>(normal->results.size()) &&
                  p.results[entry] != normal->results[entry]);
    p.stopped = p.reported && p.watchedKeptModel;
    return !p.stopped;
  };
  try {
    host::runSessionEntries(file, resolveEntry, &hooks);
  } catch (const host::RunError& e) {
    p.failedEntry = static_cast<int>(p.start.size()) - 1;
    p.error = e.what();
    if (*p.failedEntry == watch) {
      p.watchedKeptModel = beforeWatched && modelIs(*beforeWatched);
      p.reported = true;
    }
  }
  if (reached) *reached = host::stopRecordingFaultPoints();
  if (!p.stopped) {
    if (!fault)
      p.finalModel = modelState();
    else if (normal)
      p.endedAsNormal = modelIs(normal->finalModel);
  }
  return p;
}

struct Verdict {
  bool clean = false;
  std::string what;
  bool recovered = false;  // clean through the recovery the tool gives
};

Verdict sweepPoint(const host::SessionFile& file, const Play& normal, const host::ReachedFaultPoint& point,
                   const std::string& mode) {
  host::Fault f;
  f.call = point.call;
  f.nth = point.nth;
  f.code = kSweepCode;
  f.mode = mode;
  const int hit = point.mark;
  Play p = play(file, &f, hit, &normal, nullptr);
  bool fired = false;
  for (const host::ArmedFault& a : host::session().faults) fired = fired || a.fired > 0;
  if (!fired) return {false, "the fault never fired (the run took another road before it)"};
  if (static_cast<int>(p.start.size()) <= hit) return {false, "the run ended before the entry the fault hits"};
  if (p.reported && p.watchedKeptModel) return {true, ""};
  // Harmless: the run went on to the end (or failed only in a later entry,
  // as the normal run would not) and the part is the normal run's.
  if (p.endedAsNormal && (!p.failedEntry || *p.failedEntry > hit)) return {true, ""};
  // Recovered: told the user, rolled back its own mark, went on.
  if (p.shown && p.rolledBack && !p.failedEntry) return {true, "", true};
  if (p.shown && !p.failedEntry)
    return {false, "reported and went on, but what was begun before the failed call was not undone to a mark of its own"};
  if (p.reported) return {false, "reported, but the part differs from the part before the entry"};
  return {false, p.failedEntry ? "the run failed later, unreported at the entry, with another part"
                               : "not reported, and the part differs from the normal run's"};
}

// Whether blocks nothing reaches are left now; the leak checker reports
// them on standard error. Always false in a build without it.
bool leaksNow() {
#ifdef SWEEP_LSAN
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

// What one point's run came to, told by the child that played it.
struct Outcome {
  Verdict verdict;
  bool leaked = false;
  std::string crash;  // empty when the run ended as it should
};

// The child's end of the pipe, for its terminate handler.
int childReport = -1;

void writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// A child tells its parent what happens, one record a line: "P" before
// each point it plays, "V" and the verdict after it ("1", or "0" and what
// was wrong), "T" and the exception's text when a run ends in
// std::terminate, "L" when the leak check at its end finds blocks, "E" when
// it got there.
[[noreturn]] void terminated() {
  std::string what = "an exception of an unknown type";
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      what = std::string("std::exception \"") + x.what() + "\"";
    } catch (const host::ScriptError& x) {
      what = std::string("script error \"") + x.what() + "\"";
    } catch (...) {
    }
  } else {
    what = "no exception";
  }
  writeAll(childReport, "T" + oneLine(what) + "\n");
  _exit(3);
}

// The points a child plays in one process: one fork and one leak check
// serve them all (a fork and a check under the sanitizers cost about a
// second), and a batch that leaks is played again a point a child.
constexpr std::size_t kBatch = 128;

// Plays points [from, to) of `todo` in a child process and records what
// they came to in `outcomes`. The parent holds no unreachable block when
// it forks (it checked after the normal runs), so what the child's leak
// check finds is its points'. Returns the ranges still to play: the points
// after one that crashed, the points before it (whose leaks went unchecked)
// and, when the batch leaked, each of its points alone. The child leaves
// by _exit, past every exit handler.
std::vector<std::pair<std::size_t, std::size_t>> playApart(const host::SessionFile& file, const Play& normal,
                                                            const std::vector<host::ReachedFaultPoint>& todo,
                                                            const std::string& mode, const std::string& label,
                                                            std::size_t from, std::size_t to,
                                                            std::vector<Outcome>& outcomes) {
  std::fflush(stdout);
  std::fflush(stderr);
  int fds[2];
  if (pipe(fds) != 0) {
    outcomes[from].crash = std::string("cannot make a pipe: ") + std::strerror(errno);
    return {{from + 1, to}};
  }
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    outcomes[from].crash = std::string("cannot fork: ") + std::strerror(errno);
    return {{from + 1, to}};
  }
  if (child == 0) {
    close(fds[0]);
    childReport = fds[1];
    std::set_terminate(terminated);
    for (std::size_t i = from; i < to; ++i) {
      writeAll(childReport, "P" + std::to_string(i) + "\n");
      std::string report;
      try {
        Verdict v = sweepPoint(file, normal, todo[i], mode);
        report = "V" + std::string(v.recovered ? "R" : v.clean ? "1" : "0") + oneLine(v.what);
      } catch (const std::exception& e) {
        report = "V0the sweep's play threw std::exception \"" + oneLine(e.what()) + "\"";
      } catch (const host::ScriptError& e) {
        report = "V0the sweep's play threw a script error \"" + oneLine(e.what()) + "\"";
      }
      writeAll(childReport, report + "\n");
    }
    host::resetSession();
    // A batch's report would only be repeated by its points' own runs.
    const int keep = dup(2);
    if (to - from > 1) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 2);
      close(quiet);
    }
    const bool leaked = leaksNow();
    dup2(keep, 2);
    close(keep);
    if (leaked && to - from == 1)
      std::fprintf(stderr, "sweep: the leaks above are of %s %s %d (%s pass)\n", label.c_str(),
                   todo[from].call.c_str(), todo[from].nth, mode.c_str());
    std::fflush(stderr);
    writeAll(childReport, std::string(leaked ? "L\n" : "") + "E\n");
    close(childReport);
    _exit(0);
  }
  close(fds[1]);
  std::string told;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    told.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  std::size_t open = to;  // a point begun and not ended (`to`: none)
  std::string terminate;
  bool leaked = false, ended = false;
  std::istringstream lines(told);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    switch (line[0]) {
      case 'P':
        open = std::stoul(line.substr(1));
        break;
      case 'V':
        if (open < to && line.size() >= 2)
          outcomes[open].verdict = {line[1] == '1' || line[1] == 'R', line.substr(2), line[1] == 'R'};
        open = to;
        break;
      case 'T':
        terminate = line.substr(1);
        break;
      case 'L':
        leaked = true;
        break;
      case 'E':
        ended = true;
        break;
    }
  }
  if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (!leaked) return {};
    if (to - from == 1) {
      outcomes[from].leaked = true;
      return {};
    }
    std::vector<std::pair<std::size_t, std::size_t>> alone;
    for (std::size_t i = from; i < to; ++i) alone.push_back({i, i + 1});
    return alone;
  }
  // The child ended early: the point it had begun is the one that crashed.
  // Past its last point (in the leak check) the crash is played again a
  // point a child to find its point.
  if (open == to && terminate.empty() && to - from > 1 && told.find('P') != std::string::npos) {
    std::vector<std::pair<std::size_t, std::size_t>> alone;
    for (std::size_t i = from; i < to; ++i) alone.push_back({i, i + 1});
    return alone;
  }
  const std::size_t crashed = open < to ? open : from;
  std::string& crash = outcomes[crashed].crash;
  if (!terminate.empty())
    crash = "the run ended in std::terminate (" + terminate + ")";
  else if (WIFSIGNALED(status))
    crash = "the run crashed (signal " + std::to_string(WTERMSIG(status)) + ", " + strsignal(WTERMSIG(status)) + ")";
  else
    crash = "the run ended with exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  std::vector<std::pair<std::size_t, std::size_t>> rest;
  if (crashed > from) rest.push_back({from, crashed});
  if (crashed + 1 < to) rest.push_back({crashed + 1, to});
  return rest;
}

// Plays every point of `todo`, a batch a child.
std::vector<Outcome> sweepPoints(const host::SessionFile& file, const Play& normal,
                                 const std::vector<host::ReachedFaultPoint>& todo, const std::string& mode,
                                 const std::string& label) {
  std::vector<Outcome> outcomes(todo.size());
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t i = 0; i < todo.size(); i += kBatch) ranges.push_back({i, std::min(todo.size(), i + kBatch)});
  std::reverse(ranges.begin(), ranges.end());
  while (!ranges.empty()) {
    auto [from, to] = ranges.back();
    ranges.pop_back();
    auto rest = playApart(file, normal, todo, mode, label, from, to, outcomes);
    ranges.insert(ranges.end(), rest.rbegin(), rest.rend());
  }
  return outcomes;
}

// What is wrong with a point in a pass, empty when nothing is. The throw
// pass makes calls throw that their interface has return a code, so its
// part is not judged: only a crash or a leak counts there.
std::string problems(const Outcome& o, const std::string& mode) {
  std::vector<std::string> found;
  if (!o.crash.empty()) found.push_back(o.crash);
  else if (mode == "auto" && !o.verdict.clean) found.push_back(o.verdict.what);
  if (o.leaked) found.push_back("leaks (the leak checker's report is above)");
  std::string text;
  for (const std::string& f : found) text += (text.empty() ? "" : "; ") + f;
  return text;
}

// The passes TESSUN_SWEEP_MODE asks for: "auto" (the default), "throw",
// or both, comma-separated.
std::vector<std::string> sweepModes() {
  const char* text = std::getenv("TESSUN_SWEEP_MODE");
  std::string modes = text && *text ? text : "auto";
  std::vector<std::string> out;
  std::istringstream s(modes);
  std::string mode;
  while (std::getline(s, mode, ','))
    if (!mode.empty()) out.push_back(mode);
  return out;
}

// Each sweep plays in a folder of its own, where what its sessions write
// (spreadsheets, reports) lands: shards running side by side must not read
// each other's files.
class Sweep : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "tessun-sweep-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    home_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    host::resetSession();
    fs::current_path(home_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_, home_;
};

TEST_P(Sweep, EveryFaultPointFailsCleanly) {
  const std::string path = GetParam();
  const std::string name = stem(path);
  host::SessionFile file = host::readSessionFile(path);
  // An example states what its run writes, so that a normal run that
  // writes something else fails too.
  ASSERT_FALSE(file.expectPart.empty()) << name << " does not state what its run writes (\"expect_part\")";

  std::vector<host::ReachedFaultPoint> points;
  Play normal = play(file, nullptr, -1, nullptr, &points);
  ASSERT_FALSE(normal.failedEntry) << name << " does not play as written: " << normal.error;
  // Every run must start from the same state: a second normal run reaches
  // the same points and ends with the same part.
  std::vector<host::ReachedFaultPoint> again;
  Play second = play(file, nullptr, -1, nullptr, &again);
  ASSERT_EQ(again.size(), points.size()) << name << " plays differently the second time";
  for (std::size_t i = 0; i < points.size(); ++i)
    ASSERT_TRUE(again[i].call == points[i].call && again[i].nth == points[i].nth)
        << name << " plays differently the second time: point " << i << " is " << again[i].call << " "
        << again[i].nth << ", was " << points[i].call << " " << points[i].nth;
  ASSERT_TRUE(sameModel(second.finalModel, normal.finalModel)) << name << " ends with another part the second time";

  // TESSUN_SWEEP_SHARD="I/N" sweeps every Nth point from the Ith (CTest
  // splits a session so; the shards run side by side).
  int shard = 1, shards = 1;
  if (const char* text = std::getenv("TESSUN_SWEEP_SHARD")) {
    ASSERT_EQ(std::sscanf(text, "%d/%d", &shard, &shards), 2) << "TESSUN_SWEEP_SHARD must read I/N";
  }
  ASSERT_TRUE(shards >= 1 && shard >= 1 && shard <= shards);
  // Every part the run leaves loads again, alone in a new session, and
  // holds the same rule instances and expressions (the first shard checks).
  if (shard == 1) {
    for (const auto& [partTag, part] : normal.finalModel.parts) {
      const std::string key = part.name + "#" + std::to_string(partTag);
      const json saved = host::savedPartJson(part, normal.finalModel.stored.at(partTag));
      host::resetSession();
      try {
        const tag_t tag = host::openSavedPart(saved, key + ".part.json");
        const json again = host::savedPartJson(tag);
        for (const char* field : {"rules", "expressions"})
          EXPECT_EQ(again.value(field, json()), saved.value(field, json()))
              << name << ": part " << key << " reads back with other " << field;
      } catch (const Corvane::Error::Exception& e) {
        ADD_FAILURE() << name << ": part " << key << " does not load again: " << e.what();
      }
    }
  }
  // The children fork from here: with the session put away and nothing
  // left unreachable, whatever a child's leak check finds is its point's.
  host::resetSession();
  ASSERT_FALSE(leaksNow()) << name << "'s normal runs leak (the leak checker's report is above)";

  const std::map<PointKey, std::string> known = knownFaults();
  const std::vector<std::string> modes = sweepModes();
  for (const std::string& mode : modes)
    ASSERT_TRUE(mode == "auto" || mode == "throw") << "TESSUN_SWEEP_MODE: no pass \"" << mode << "\"";

  for (const std::string& mode : modes) {
    std::set<PointKey> seen;
    std::vector<host::ReachedFaultPoint> todo;
    int index = 0;
    // TESSUN_SWEEP_POINT="CALL N" plays that one point and prints what the
    // run showed (a developer's look at one finding).
    const char* only = std::getenv("TESSUN_SWEEP_POINT");
    for (const host::ReachedFaultPoint& point : points) {
      // A call without a result code throws in either pass; a call whose
      // result code is an answer ("no value") fails only by throwing.
      if (mode == "throw" && !point.returnsCode) continue;
      if (mode == "auto" && host::faultIsAnswer(point.call)) continue;
      if (only) {
        if (point.call + " " + std::to_string(point.nth) != only) continue;
        host::Fault f;
        f.call = point.call;
        f.nth = point.nth;
        f.code = kSweepCode;
        f.mode = mode;
        play(file, &f, point.mark, &normal, nullptr);
        std::printf("%s\n", host::session().transcript.dump(1).c_str());
        return;
      }
      seen.insert({name, point.call, point.nth, mode});
      if (index++ % shards == shard - 1) todo.push_back(point);
    }
    // TESSUN_SWEEP_MAX=M keeps at most M of the shard's points, spread
    // evenly over the session: CI's budget for the long sessions, whose
    // points are mostly the same calls again in a loop.
    if (const char* text = std::getenv("TESSUN_SWEEP_MAX")) {
      const std::size_t most = std::strtoul(text, nullptr, 10);
      if (most > 0 && todo.size() > most) {
        std::vector<host::ReachedFaultPoint> spread;
        for (std::size_t i = 0; i < most; ++i) spread.push_back(todo[i * todo.size() / most]);
        todo.swap(spread);
      }
    }
    const std::vector<Outcome> outcomes = sweepPoints(file, normal, todo, mode, name);

    int clean = 0, recovered = 0, listed = 0;
    const int swept = static_cast<int>(todo.size());
    std::string unlisted, nowClean, listedText;
    const std::string tag = mode == "auto" ? "" : std::string(" ") + kThrowTag;
    for (std::size_t i = 0; i < todo.size(); ++i) {
      const host::ReachedFaultPoint& point = todo[i];
      const std::string what = problems(outcomes[i], mode);
      auto k = known.find({name, point.call, point.nth, mode});
      std::string line = name + " " + point.call + " " + std::to_string(point.nth) + tag;
      if (what.empty()) {
        ++clean;
        if (outcomes[i].verdict.recovered && outcomes[i].crash.empty()) ++recovered;
        if (k != known.end()) nowClean += "  " + line + "\n";
      } else if (k != known.end()) {
        ++listed;
        listedText += "  " + line + " " + k->second + "\n";
      } else {
        unlisted += line + " " + what + "\n";
      }
    }
    std::string stale;
    for (const auto& [key, note] : known)
      if (std::get<0>(key) == name && std::get<3>(key) == mode && !seen.count(key))
        stale += "  " + std::get<1>(key) + " " + std::to_string(std::get<2>(key)) + tag + "\n";

    if (shard != 1) stale.clear();  // the first shard checks the list's stale points
    std::printf("sweep %s, %s pass (shard %d of %d): %d points, %d swept here, %d clean (%d recovered), %d listed\n",
                name.c_str(), mode.c_str(), shard, shards, index, swept, clean, recovered, listed);
    if (!listedText.empty()) std::printf("known faults tolerated:\n%s", listedText.c_str());
    std::fflush(stdout);
    EXPECT_EQ(unlisted, "") << "fault points of " << name << " (" << mode
                            << " pass) that do not fail cleanly (lines for tests/sweep/known_faults.txt):\n"
                            << unlisted;
    EXPECT_EQ(nowClean, "") << "listed fault points that are clean now; remove them from known_faults.txt:\n"
                            << nowClean;
    EXPECT_EQ(stale, "") << "listed fault points of " << name << " that the session no longer reaches:\n"
                         << stale;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, Sweep, ::testing::ValuesIn(exampleSessions()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return identifier(stem(info.param)); });

}  // namespace
