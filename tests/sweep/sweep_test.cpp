// The fault sweep: every example session is played once as written, then
// once per fault point that run reached -- each host call that can fail, at
// each occurrence -- with that one call failing the way its interface says
// it fails. All in this process, the host session reset between runs.
//
// A point is clean when either
//   - the run reports the failure (an unexpected message, a reported host
//     exception or internal error, a failed entry, or an edit result other
//     than the normal run's) and the part right after the entry the fault
//     hit is exactly the part before that entry; or
//   - the failure is harmless: the run goes on to the end and the part is
//     the normal run's.
// Anything else -- above all a different part after a success -- is a
// finding. Findings not mended yet are listed in known_faults.txt; the
// sweep fails on a finding not listed and on a listed point that is clean
// now, so the list only shrinks.
#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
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

#include "host/error.h"
#include "host/files.h"
#include "host/session.h"
#include "host/sessionfile.h"
#include "host/ui.h"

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

// A point of a session: the call and its occurrence.
using PointKey = std::tuple<std::string, std::string, int>;  // session, call, nth

// known_faults.txt: "SESSION CALL NTH what was wrong", '#' starts a comment.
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
    known[{session, call, nth}] = note.empty() ? note : note.substr(1);
  }
  return known;
}

// Every part of the model in its saved form, and which one is the work part.
json modelJson() {
  json parts = json::object();
  for (const auto& [tag, part] : host::session().model.parts)
    parts[part.name + "#" + std::to_string(tag)] = host::savedPartJson(tag);
  return {{"work", host::session().model.workPart}, {"parts", parts}};
}

// What one play of a session left. Only the entry a fault hits is
// watched: the model before and after it is kept (taking every part's saved
// form is a good share of a run's time).
struct Play {
  std::vector<std::size_t> start;  // the transcript's length before each entry
  std::vector<int> results;        // each returned entry's result (0 without one)
  std::optional<int> failedEntry;  // the entry that failed, if one did
  std::string error;               // and why
  bool stopped = false;            // the run ended after the watched entry
  bool reported = false;           // the watched entry showed a failure
  json beforeWatched, afterWatched;
  json finalModel;
};

void* resolveEntry(const std::string& call) {
  static void* library = [] {
    void* l = dlopen(TESSUN_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
    if (!l) ADD_FAILURE() << "cannot load the plug-in: " << dlerror();
    return l;
  }();
  if (!library) return nullptr;
  void* address = dlsym(library, call.c_str());
  if (!address) address = dlsym(library, ("_Z" + std::to_string(call.size()) + call + "v").c_str());
  return address;
}

int lastResult(const json& transcript, std::size_t from) {
  for (std::size_t i = transcript.size(); i-- > from;)
    if (transcript[i].contains("entry")) return transcript[i].value("result", 0);
  return 0;
}

// Whether the transcript from `from` on shows the user a failure.
bool reportsFailure(const json& transcript, std::size_t from) {
  for (std::size_t i = from; i < transcript.size(); ++i) {
    const json& e = transcript[i];
    if (e.contains("exception") || e.contains("internal_error")) return true;
    if (e.contains("message") && e.contains("gave_up")) return true;
    if (e.contains("entry") && e.contains("error")) return true;
  }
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
  // What the plug-in keeps for the life of its library goes back to how a
  // fresh load has it: the H-point tool asks about the standard back angle
  // once per load.
  using Reset = void (*)();
  if (auto reset = reinterpret_cast<Reset>(resolveEntry("ZR_HPD_reset_back_angle_prompt"))) reset();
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
  host::EntryHooks hooks;
  hooks.before = [&](int entry) {
    p.start.push_back(transcript.size());
    if (entry == watch) p.beforeWatched = modelJson();
    if (!fault) host::markFaultPoints(entry);
  };
  hooks.after = [&](int entry) {
    p.results.push_back(lastResult(transcript, p.start[entry]));
    if (entry != watch) return true;
    p.afterWatched = modelJson();
    p.reported = reportsFailure(transcript, p.start[entry]) ||
                 (normal && entry < static_cast<int>(normal->results.size()) &&
                  p.results[entry] != normal->results[entry]);
    p.stopped = p.reported && p.afterWatched == p.beforeWatched;
    return !p.stopped;
  };
  try {
    host::runSessionEntries(file, resolveEntry, &hooks);
  } catch (const host::RunError& e) {
    p.failedEntry = static_cast<int>(p.start.size()) - 1;
    p.error = e.what();
    if (*p.failedEntry == watch) {
      p.afterWatched = modelJson();
      p.reported = true;
    }
  }
  if (reached) *reached = host::stopRecordingFaultPoints();
  if (!p.stopped) p.finalModel = modelJson();
  return p;
}

struct Verdict {
  bool clean = false;
  std::string what;
};

Verdict sweepPoint(const host::SessionFile& file, const Play& normal, const host::ReachedFaultPoint& point,
                   const std::string& mode) {
  host::Fault f;
  f.call = point.call;
  f.nth = point.nth;
  f.code = kSweepCode;
  f.mode = mode;
  const int hit = point.mark;
#ifdef SWEEP_LSAN
  // What a fault path leaks is not checked yet: the leak checker at exit
  // could not tell which point leaked (see the report of the sweep in
  // docs/architecture.md). The normal runs stay checked.
  __lsan::ScopedDisabler leaksOfFaultPaths;
#endif
  Play p = play(file, &f, hit, &normal, nullptr);
  bool fired = false;
  for (const host::ArmedFault& a : host::session().faults) fired = fired || a.fired > 0;
  if (!fired) return {false, "the fault never fired (the run took another road before it)"};
  if (static_cast<int>(p.start.size()) <= hit) return {false, "the run ended before the entry the fault hits"};
  if (p.reported && p.afterWatched == p.beforeWatched) return {true, ""};
  // Harmless: the run went on to the end (or failed only in a later entry,
  // as the normal run would not) and the part is the normal run's.
  if (p.finalModel == normal.finalModel && (!p.failedEntry || *p.failedEntry > hit)) return {true, ""};
  if (p.reported) return {false, "reported, but the part differs from the part before the entry"};
  return {false, p.failedEntry ? "the run failed later, unreported at the entry, with another part"
                               : "not reported, and the part differs from the normal run's"};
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
  ASSERT_EQ(second.finalModel, normal.finalModel) << name << " ends with another part the second time";

  const std::map<PointKey, std::string> known = knownFaults();
  int clean = 0, listed = 0;
  std::string unlisted, nowClean, listedText;
  std::set<PointKey> seen;
  // TESSUN_SWEEP_SHARD="I/N" sweeps every Nth point from the Ith (CTest
  // splits a session so; the shards run side by side).
  int shard = 1, shards = 1;
  if (const char* text = std::getenv("TESSUN_SWEEP_SHARD")) {
    ASSERT_EQ(std::sscanf(text, "%d/%d", &shard, &shards), 2) << "TESSUN_SWEEP_SHARD must read I/N";
  }
  ASSERT_TRUE(shards >= 1 && shard >= 1 && shard <= shards);
  int index = 0, swept = 0;
  for (const host::ReachedFaultPoint& point : points) {
    PointKey key{name, point.call, point.nth};
    seen.insert(key);
    if (index++ % shards != shard - 1) continue;
    ++swept;
    Verdict v = sweepPoint(file, normal, point, "auto");
    auto k = known.find(key);
    std::string line = name + " " + point.call + " " + std::to_string(point.nth);
    if (v.clean) {
      ++clean;
      if (k != known.end()) nowClean += "  " + line + "\n";
    } else if (k != known.end()) {
      ++listed;
      listedText += "  " + line + " " + k->second + "\n";
    } else {
      unlisted += line + " " + v.what + "\n";
    }
  }
  std::string stale;
  for (const auto& [key, note] : known)
    if (std::get<0>(key) == name && !seen.count(key))
      stale += "  " + std::get<1>(key) + " " + std::to_string(std::get<2>(key)) + "\n";

  if (shard != 1) stale.clear();  // the first shard checks the list's stale points
  std::printf("sweep %s (shard %d of %d): %zu points, %d swept here, %d clean, %d listed\n", name.c_str(), shard,
              shards, points.size(), swept, clean, listed);
  if (!listedText.empty()) std::printf("known faults tolerated:\n%s", listedText.c_str());
  std::fflush(stdout);
  EXPECT_EQ(unlisted, "") << "fault points of " << name
                          << " that do not fail cleanly (lines for tests/sweep/known_faults.txt):\n"
                          << unlisted;
  EXPECT_EQ(nowClean, "") << "listed fault points that are clean now; remove them from known_faults.txt:\n"
                          << nowClean;
  EXPECT_EQ(stale, "") << "listed fault points of " << name << " that the session no longer reaches:\n" << stale;
}

INSTANTIATE_TEST_SUITE_P(Examples, Sweep, ::testing::ValuesIn(exampleSessions()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return identifier(stem(info.param)); });

}  // namespace
