// cadhost: the host shell. Loads a plug-in library by name, plays session
// files through the scripted user and prints what the user was shown; lists
// the entry points a plug-in exports and the contents of a saved part.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/filesystem.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "host/internal/transcriptfile.h"
#include "host/internal/ui.h"
#include "shell/elf_symbols.h"

#ifndef TESSUN_DEFAULT_PLUGIN
#error "TESSUN_DEFAULT_PLUGIN must name the default plug-in library"
#endif

namespace {

using nlohmann::json;

// Exit statuses: a run that failed (an entry, an expectation, a save) and
// a session or command that could not be played at all.
constexpr int kRunFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage: cadhost run SESSION.json [--plugin PATH] [--out PART.json] [--transcript FILE] [--lenient]\n"
    "       cadhost entries [--plugin PATH]\n"
    "       cadhost show PART.json\n"
    "       cadhost expect PART.json\n";

int usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "cadhost: %s\n", problem.c_str());
  std::fputs(kUsageText, stderr);
  return kUsage;
}

// One "cadhost: " line per line of the problem.
int fail(int status, const std::string& problem) {
  std::istringstream lines(problem);
  std::string line;
  while (std::getline(lines, line)) std::fprintf(stderr, "cadhost: %s\n", line.c_str());
  return status;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// Reads a regular file whole; "" or why it cannot.
std::string readFile(const std::string& path, std::string* text) { return host::readRegularFile(path, text); }

// ---- Values printed at a fixed precision --------------------------------

std::string format(const json& v) {
  char buf[64];
  switch (v.type()) {
    case json::value_t::number_float:
      std::snprintf(buf, sizeof buf, "%.6g", v.get<double>());
      return buf;
    case json::value_t::string: return json(v.get<std::string>()).dump();
    case json::value_t::array: {
      std::string s = "[";
      for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + format(v[i]);
      return s + "]";
    }
    case json::value_t::object: {
      std::string s = "{";
      bool first = true;
      for (const auto& [k, x] : v.items()) {
        s += (first ? "" : ", ") + k + ": " + format(x);
        first = false;
      }
      return s + "}";
    }
    default: return v.dump();
  }
}

std::string text(const json& v) { return v.is_string() ? v.get<std::string>() : format(v); }
std::string quoted(const json& v) { return "\"" + text(v) + "\""; }

std::string resultName(int result) {
  switch (result) {
    case MT_FINISH: return "finish";
    case MT_CANCEL: return "cancel";
    case MT_BACK: return "back";
    case MT_NEXT: return "next";
    default: return std::to_string(result);
  }
}

// ---- The transcript, one line per event -----------------------------------

std::string dialogLine(const json& e) {
  std::string s = host::dialogName(text(e["dialog"]), text(e.value("group", json("")))) + " [";
  bool first = true;
  for (const json& item : e.value("items", json::array())) {
    std::string kind = item.value("kind", std::string("item"));
    std::string one;
    if (item.contains("name")) {
      one = item["name"].get<std::string>() + " (" + kind + ")";
      if (item.contains("value")) one += " = " + format(item["value"]);
      if (item.contains("choices")) {
        std::string c;
        for (const json& x : item["choices"]) c += (c.empty() ? "" : "|") + text(x);
        one += " of " + c;
      }
      if (item.contains("text")) one += " " + quoted(item["text"]);
    } else if (item.contains("text")) {
      one = kind + " " + quoted(item["text"]);
    } else {
      continue;
    }
    if (item.value("sensitive", true) == false) one += " (insensitive)";
    if (item.value("visible", true) == false) one += " (hidden)";
    s += (first ? "" : "; ") + one;
    first = false;
  }
  s += "]";
  const json answer = e.value("answer", json::object());
  if (answer.contains("set")) s += " set " + format(answer["set"]);
  if (e.contains("result")) s += " -> " + resultName(e["result"].get<int>());
  return s;
}

std::string messageLine(const json& e) {
  std::string s = "message " + quoted(e["message"]);
  if (e.contains("kind")) s += " (" + text(e["kind"]) + ")";
  std::string lines;
  for (const json& l : e.value("lines", json::array())) lines += (lines.empty() ? "" : " / ") + text(l);
  s += ": " + lines;
  std::string buttons;
  for (const json& b : e.value("buttons", json::array())) buttons += (buttons.empty() ? "" : "|") + text(b);
  s += " [" + buttons + "]";
  if (e.contains("press")) s += " -> " + text(e["press"]);
  if (e.value("lenient", false)) s += " (lenient: default button)";
  return s;
}

std::string eventLine(const json& e) {
  if (!e.is_object()) return format(e);
  if (e.contains("call")) {
    std::string s = ">> " + text(e["call"]);
    if (e.contains("object")) s += " on " + quoted(e["object"]);
    return s;
  }
  if (e.contains("entry")) {
    std::string s = "<< " + text(e["entry"]);
    if (e.contains("object")) s += " " + quoted(e["object"]);
    if (e.contains("removed")) {
      // What went: the first few by name, then how many more (an envelope
      // body takes hundreds of faces along).
      const json& removed = e["removed"];
      std::string names;
      for (std::size_t i = 0; i < removed.size() && i < 4; ++i) names += (i ? ", " : "") + text(removed[i]);
      if (removed.size() > 4) names += " and " + std::to_string(removed.size() - 4) + " more";
      s += ": removed " + (names.empty() ? std::string("nothing") : names);
    }
    if (e.contains("result")) s += " result " + format(e["result"]);
    if (e.contains("error")) s += " failed: " + text(e["error"]);
    return s;
  }
  if (e.contains("dialog")) return dialogLine(e);
  if (e.contains("message")) return messageLine(e);
  if (e.contains("exception"))
    return "exception " + format(e["exception"]) + " " + quoted(e.value("text", json(""))) + " reported at " +
           text(e.value("file", json(""))) + ":" + format(e.value("line", json(0)));
  if (e.contains("internal_error"))
    return "internal error " + quoted(e["internal_error"]) + " at " + text(e.value("file", json(""))) + ":" +
           format(e.value("line", json(0)));
  if (e.contains("written")) return "wrote " + text(e["written"]);
  if (e.contains("expect_part")) {
    std::string s = "expect_part: " + format(e["expect_part"]) + " values checked";
    if (e.contains("differences")) s += ", " + std::to_string(e["differences"].size()) + " differ";
    return s;
  }
  if (e.contains("header") && e.contains("title"))
    return "extended dialog " + quoted(e["title"]) + " headed " + quoted(e["header"]);
  if (e.contains("lenient")) return "lenient: unexpected messages are answered with their default button";
  for (const char* area : {"status", "prompt", "listing", "browser"})
    if (e.contains(area) && e.size() == 1) return std::string(area) + ": " + text(e[area]);
  return format(e);
}

// The transcript as the run goes: each event printed as its line and
// written to the transcript file when it happens, both flushed at once, so
// that a long run holds none of it in memory and a run that stops on the
// way (a failure, a crash) leaves everything up to then; the file is a
// whole JSON list after every event (host::TranscriptFile).
class TranscriptStream {
 public:
  explicit TranscriptStream(const std::string& path) : writing_(!path.empty()) {
    if (writing_) file_.open(path);
  }
  void operator()(const json& e) {
    std::printf("%s\n", eventLine(e).c_str());
    std::fflush(stdout);
    if (writing_) file_.add(e);
  }
  // Ends the list; false when the file could not be written.
  bool close() {
    std::fflush(stdout);
    return !writing_ || file_.close();
  }

 private:
  host::TranscriptFile file_;
  bool writing_ = false;
};

// ---- The plug-in ------------------------------------------------------------

// The library a session names by file name: beside the default plug-in,
// then in the build tree's tests/ folder. A name with a folder in it is
// taken relative to the session file.
std::string findPlugin(const std::string& name, const std::string& sessionDir, std::string* error) {
  if (name.find('/') != std::string::npos) {
    std::string path = name[0] == '/' ? name : sessionDir + "/" + name;
    if (fileExists(path)) return path;
    *error = "plug-in \"" + path + "\" not found";
    return std::string();
  }
  const std::string home = folderOf(TESSUN_DEFAULT_PLUGIN);
  for (const std::string& dir : {home, home + "/tests"})
    if (fileExists(dir + "/" + name)) return dir + "/" + name;
  *error = "plug-in \"" + name + "\" not found in " + home + " nor in " + home + "/tests";
  return std::string();
}

// ---- Commands ---------------------------------------------------------------

struct Options {
  std::vector<std::string> args;
  std::string plugin, out, transcript;
  bool lenient = false;
};

bool parseOptions(int argc, char** argv, int first, Options* o, std::string* problem) {
  for (int i = first; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) {
        *problem = a + " needs a value";
        return false;
      }
      *into = argv[++i];
      return true;
    };
    if (a == "--plugin") {
      if (!value(&o->plugin)) return false;
    } else if (a == "--out") {
      if (!value(&o->out)) return false;
    } else if (a == "--transcript") {
      if (!value(&o->transcript)) return false;
    } else if (a == "--lenient") {
      o->lenient = true;
    } else if (a.rfind("--", 0) == 0) {
      *problem = "unknown option " + a;
      return false;
    } else {
      o->args.push_back(a);
    }
  }
  return true;
}

int runCommand(const Options& o) {
  if (o.args.size() != 1) return usage("run takes one session file");
  const std::string& sessionPath = o.args[0];
  host::resetSession();
  host::SessionFile file;
  try {
    file = host::readSessionFile(sessionPath);
  } catch (const host::SessionFileError& e) {
    return fail(kUsage, sessionPath + ": " + e.what());
  }
  std::string plugin = o.plugin;
  if (plugin.empty() && !file.plugin.empty()) {
    std::string error;
    plugin = findPlugin(file.plugin, file.dir, &error);
    if (plugin.empty()) return fail(kUsage, sessionPath + ": " + error);
  }
  if (plugin.empty()) plugin = TESSUN_DEFAULT_PLUGIN;
  // The plug-in's registrants run as it loads, before any part is opened.
  void* library = dlopen(plugin.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!library) return fail(kUsage, "cannot load the plug-in " + plugin + ": " + dlerror());
  // Only the functions the plug-in itself defines and exports are entries:
  // looked up through the library's handle, a name also reaches what the
  // libraries it links carry (the C library's free, abort or exit), which
  // would end the shell.
  std::vector<std::string> entries;
  std::string unreadable;
  if (!shell::exportedEntries(plugin, &entries, &unreadable))
    return fail(kUsage, "cannot list the entries of the plug-in " + plugin + ": " + unreadable);
  const std::set<std::string> own(entries.begin(), entries.end());
  // Most entries are exported under their plain names; the few exported
  // under their decorated C++ names take no arguments.
  auto resolve = [library, &own](const std::string& call) -> void* {
    if (!own.count(call)) return nullptr;
    void* address = dlsym(library, call.c_str());
    if (!address) address = dlsym(library, ("_Z" + std::to_string(call.size()) + call + "v").c_str());
    return address;
  };
  // An entry called without the arguments it takes would read what is not
  // there: refused before anything runs, now that the plug-in has bound
  // its rule-language functions. An entry exported only under a decorated
  // name that takes arguments is one too.
  int number = 0;
  for (const host::RunEntry& run : file.runs) {
    ++number;
    std::string problem = host::entryArgumentsProblem(run);
    if (problem.empty() && !run.deletes && own.count(run.call) && !resolve(run.call))
      problem = "the plug-in exports " + run.call + " taking arguments: a session cannot call it";
    if (!problem.empty())
      return fail(kUsage, sessionPath + ": run " + std::to_string(number) + " (" + run.call + "): " + problem);
  }

  auto transcript = std::make_shared<TranscriptStream>(o.transcript);
  host::writeTranscriptTo([transcript](const json& e) { (*transcript)(e); });
  host::user().lenient = o.lenient;
  if (o.lenient) host::record({{"lenient", true}});
  std::string failure;
  int status = 0;
  try {
    host::applySessionSetup(file);
    try {
      host::runSessionEntries(file, resolve);
    } catch (const host::RunError& e) {
      // An entry the plug-in does not export: the closest one it does.
      for (const host::RunEntry& run : file.runs) {
        if (run.deletes || resolve(run.call)) continue;
        const std::string best = host::closestName(run.call, entries);
        if (!best.empty()) throw host::RunError(std::string(e.what()) + " (did you mean \"" + best + "\"?)");
        break;
      }
      throw;
    }
    host::saveSessionPart(file);
    if (!o.out.empty()) {
      try {
        host::savePart(host::session().model.workPart, o.out);
      } catch (const Corvane::Error::Exception& e) {
        throw host::RunError("--out \"" + o.out + "\": " + e.what());
      }
    }
    host::checkSessionExpectations(file);
  } catch (const host::SessionFileError& e) {
    failure = sessionPath + ": " + e.what();
    status = kUsage;
  } catch (const host::RunError& e) {
    failure = e.what();
    status = kRunFailed;
  } catch (const Corvane::Error::Exception& e) {
    failure = "host exception " + std::to_string(e.askCode()) + ": " + e.what();
    status = kRunFailed;
  } catch (const std::exception& e) {
    failure = std::string("exception: ") + e.what();
    status = kRunFailed;
  }
  host::session().transcriptWriter = nullptr;
  if (!transcript->close() && status == 0) {
    failure = "cannot write the transcript " + o.transcript;
    status = kUsage;
  }
  // Ending the session removes its temporary folder.
  host::endSession();
  if (status) return fail(status, failure);
  return 0;
}

int entriesCommand(const Options& o) {
  if (!o.args.empty() || o.lenient || !o.out.empty() || !o.transcript.empty())
    return usage("entries takes only --plugin");
  const std::string plugin = o.plugin.empty() ? std::string(TESSUN_DEFAULT_PLUGIN) : o.plugin;
  std::vector<std::string> names;
  std::string error;
  if (!shell::exportedEntries(plugin, &names, &error)) return fail(kUsage, error);
  for (const std::string& n : names) std::printf("%s\n", n.c_str());
  return 0;
}

// Reads the one part file a command takes, with the same reader and checks
// as a session that loads the part. Returns 0, or the exit status after
// saying what is wrong.
int readPartArgument(const Options& o, const char* command, json* part) {
  if (o.args.size() != 1 || !o.plugin.empty() || o.lenient || !o.out.empty() || !o.transcript.empty())
    return usage(std::string(command) + " takes one part file");
  const std::string& path = o.args[0];
  std::string content;
  if (const std::string problem = readFile(path, &content); !problem.empty())
    return fail(kUsage, problem == "cannot be read" ? "cannot read " + path : path + " " + problem);
  try {
    *part = host::readSavedPartText(content);
  } catch (const Corvane::Error::Exception& e) {
    return fail(kUsage, path + ": " + e.what());
  }
  return 0;
}

int showCommand(const Options& o) {
  json part;
  if (int status = readPartArgument(o, "show", &part)) return status;
  const std::string& path = o.args[0];
  try {
    std::printf("part %s (%s), tag %s\n", quoted(part.value("name", json(""))).c_str(), text(part["units"]).c_str(),
                format(part.value("tag", json(0))).c_str());
    for (const json& o : part.value("objects", json::array()))
      std::printf("object %s: type %s/%s %s\n", format(o.value("tag", json(0))).c_str(),
                  format(o.value("type", json(0))).c_str(), format(o.value("subtype", json(0))).c_str(),
                  quoted(o.value("name", json(""))).c_str());
    for (const json& r : part.value("rules", json::array())) {
      std::printf("rule %s%s (%s), feature %s\n", text(r.value("parent", json("root:"))).c_str(),
                  text(r.value("name", json(""))).c_str(), text(r.value("class", json(""))).c_str(),
                  format(r.value("feature", json(0))).c_str());
      for (const json& p : r.value("parameters", json::array()))
        std::printf("  %s = %s\n", text(p.at(0)).c_str(), text(p.at(1)).c_str());
    }
    for (const json& e : part.value("expressions", json::array())) {
      std::string unit = text(e.value("unit", json("")));
      std::printf("expression %s = %s%s\n", text(e.value("name", json(""))).c_str(),
                  text(e.value("formula", json(""))).c_str(), unit.empty() ? "" : (" (" + unit + ")").c_str());
    }
    for (const json& s : part.value("stored_objects", json::array())) {
      std::printf("stored %s [%s], tag %s\n", text(s.value("class", json(""))).c_str(),
                  text(s.value("schema", json(""))).c_str(), format(s.value("tag", json(0))).c_str());
      const json attributes = s.value("attributes", json::object());
      for (const auto& [name, value] : attributes.items())
        std::printf("  %s = %s\n", name.c_str(), format(value).c_str());
    }
  } catch (const json::exception&) {
    return fail(kUsage, path + " is not a saved part");
  }
  return 0;
}

// Prints what a saved part holds as a session's "expect_part": every rule
// instance's parameters by class and name, and every expression's formula,
// to paste into a session once its part is checked by eye.
int expectCommand(const Options& o) {
  json part;
  if (int status = readPartArgument(o, "expect", &part)) return status;
  const std::string& path = o.args[0];
  nlohmann::ordered_json expected = nlohmann::ordered_json::object();
  try {
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (const json& r : part.value("rules", json::array())) {
      nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
      for (const json& p : r.value("parameters", json::array())) parameters[text(p.at(0))] = text(p.at(1));
      rules.push_back({{"class", text(r.at("class"))}, {"name", text(r.at("name"))}, {"parameters", parameters}});
    }
    if (!rules.empty()) expected["rules"] = rules;
    nlohmann::ordered_json expressions = nlohmann::ordered_json::object();
    for (const json& e : part.value("expressions", json::array()))
      expressions[text(e.at("name"))] = text(e.value("formula", json("")));
    if (!expressions.empty()) expected["expressions"] = expressions;
  } catch (const json::exception&) {
    return fail(kUsage, path + " is not a saved part");
  }
  std::printf("%s\n", nlohmann::ordered_json({{"expect_part", expected}}).dump(2).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage("");
  const std::string command = argv[1];
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsageText, stdout);
    return 0;
  }
  Options o;
  std::string problem;
  if (!parseOptions(argc, argv, 2, &o, &problem)) return usage(problem);
  if (command == "run") return runCommand(o);
  if (command == "entries") return entriesCommand(o);
  if (command == "show") return showCommand(o);
  if (command == "expect") return expectCommand(o);
  return usage("unknown command \"" + command + "\"");
}
