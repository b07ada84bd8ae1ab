// Whether a run left a part, and the folder beside it, as they were, for
// tests of every suite: two parts compared as their user sees them (the
// objects matched by name and type, rule instances by name, expressions by
// name, and tags ignored), and the files of a folder compared by their
// contents. An object deleted and made again under the same name and type
// is the same object; a number that names the same object in both parts (a
// tag, in a rule's parameter or an object's field) is the same number, and
// a handle the same handle whatever file name its part was saved under.
#pragma once

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/files.h"
#include "host/internal/session.h"
#include "tests/file_text.h"

namespace testutil {

namespace part_compare_detail {

using nlohmann::json;

// What each tag of a part names: "object "NAME" (type T)", "rule NAME",
// "stored CLASS" or "the part".
inline std::map<std::uint64_t, std::string> namesOfTags(const json& part) {
  std::map<std::uint64_t, std::string> names;
  auto tagOf = [](const json& j) -> std::uint64_t {
    auto t = j.find("tag");
    return t != j.end() && t->is_number_unsigned() ? t->get<std::uint64_t>() : 0;
  };
  names[tagOf(part)] = "the part";
  for (const json& o : part.value("objects", json::array()))
    names[tagOf(o)] = "object \"" + o.value("name", "") + "\" (type " + std::to_string(o.value("type", 0)) + ")";
  for (const json& r : part.value("rules", json::array())) names[tagOf(r)] = "rule " + r.value("name", "");
  for (const json& s : part.value("stored_objects", json::array())) names[tagOf(s)] = "stored " + s.value("class", "");
  names.erase(0);
  return names;
}

struct Sides {
  std::map<std::uint64_t, std::string> before, after;
  // Whether two whole numbers name the same object, one in each part.
  bool sameObject(std::uint64_t a, std::uint64_t b) const {
    auto x = before.find(a), y = after.find(b);
    return x != before.end() && y != after.end() && x->second == y->second;
  }
};

// Texts compared run by run: the runs of digits that differ must name the
// same object in both parts, everything else must be equal.
inline bool sameText(const std::string& a, const std::string& b, const Sides& sides) {
  if (a == b) return true;
  auto runs = [](const std::string& text) {
    // A handle names its object by the file its part was saved to; a part
    // saved under another name keeps its handles, so the file is left out.
    static const std::regex handle("HANDLE:([0-9]+):[^:\"]*:");
    const std::string s = std::regex_replace(text, handle, "HANDLE:$1::");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
      const bool digit = std::isdigit(static_cast<unsigned char>(s[i])) != 0;
      std::size_t j = i;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) != 0) == digit) ++j;
      out.push_back(s.substr(i, j - i));
      i = j;
    }
    return out;
  };
  const std::vector<std::string> x = runs(a), y = runs(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] == y[i]) continue;
    const bool digits = std::isdigit(static_cast<unsigned char>(x[i][0])) && std::isdigit(static_cast<unsigned char>(y[i][0]));
    if (!digits || x[i].size() > 18 || y[i].size() > 18) return false;
    if (!sides.sameObject(std::stoull(x[i]), std::stoull(y[i]))) return false;
  }
  return true;
}

// Two values of the saved form: numbers within a part in a thousand
// million of each other (geometry made again from the same values),
// whole numbers naming the same object, texts as sameText.
inline bool same(const json& a, const json& b, const Sides& sides) {
  if (a.is_number_unsigned() && b.is_number_unsigned() && a != b)
    return sides.sameObject(a.get<std::uint64_t>(), b.get<std::uint64_t>());
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x == y || std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  if (a.is_string() && b.is_string()) return sameText(a.get<std::string>(), b.get<std::string>(), sides);
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i], sides)) return false;
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !same(*it, b[it.key()], sides)) return false;
    return true;
  }
  return a == b;
}

// What differs between two members of a kind (an object, a rule, an
// expression) as compared, field by field.
inline std::string fieldsThatDiffer(const json& a, const json& b, const Sides& sides) {
  std::string out;
  auto add = [&](const std::string& key, const json* x, const json* y) {
    out += (out.empty() ? "" : "; ") + key + " " + (x ? x->dump() : "(none)") + " before, " +
           (y ? y->dump() : "(none)") + " after";
  };
  for (auto it = a.begin(); it != a.end(); ++it) {
    if (!b.contains(it.key())) {
      add(it.key(), &*it, nullptr);
    } else if (it->is_object() && b[it.key()].is_object()) {
      // Named pairs: each one that differs.
      const json& other = b[it.key()];
      for (auto p = it->begin(); p != it->end(); ++p)
        if (!other.contains(p.key()) || !same(*p, other[p.key()], sides))
          add(it.key() + " " + p.key(), &*p, other.contains(p.key()) ? &other[p.key()] : nullptr);
      for (auto p = other.begin(); p != other.end(); ++p)
        if (!it->contains(p.key())) add(it.key() + " " + p.key(), nullptr, &*p);
    } else if (!same(*it, b[it.key()], sides)) {
      add(it.key(), &*it, &b[it.key()]);
    }
  }
  for (auto it = b.begin(); it != b.end(); ++it)
    if (!a.contains(it.key())) add(it.key(), nullptr, &*it);
  return out;
}

// A member as compared: without its tag, its named pairs (a rule's
// parameters and outputs, a feature's properties) by name, whatever their
// order.
inline json comparable(json j) {
  j.erase("tag");
  for (const char* list : {"parameters", "outputs", "properties"}) {
    auto it = j.find(list);
    if (it == j.end() || !it->is_array()) continue;
    json named = json::object();
    for (const json& p : *it) {
      if (!p.is_array() || p.empty() || !p[0].is_string()) continue;
      json rest = json::array();
      for (std::size_t i = 1; i < p.size(); ++i) rest.push_back(p[i]);
      // A name given twice keeps both, the second as "NAME#2".
      std::string name = p[0].get<std::string>();
      for (int n = 2; named.contains(name); ++n) name = p[0].get<std::string>() + "#" + std::to_string(n);
      named[name] = rest.size() == 1 ? rest[0] : rest;
    }
    *it = named;
  }
  return j;
}

// The members of one list of the saved form, grouped by what matches them.
inline std::map<std::string, std::vector<json>> grouped(json& part, const char* list, std::string (*key)(const json&)) {
  std::map<std::string, std::vector<json>> out;
  auto members = part.find(list);
  if (members == part.end() || !members->is_array()) return out;
  for (json& m : *members) {
    const std::string k = key(m);
    out[k].push_back(comparable(std::move(m)));
  }
  for (auto& [k, members] : out)
    std::sort(members.begin(), members.end(), [](const json& x, const json& y) { return x.dump() < y.dump(); });
  return out;
}

}  // namespace part_compare_detail

// What differs between a part before and after (both in their saved form,
// host::savedPartJson), one line each; empty when they are the same.
// Compared: the part's name, units and work layer; its objects matched by
// name and type; its rule instances by name; its expressions by name; the
// stored objects by class. Not compared: tags, and the counters that
// number what is made as tags do (the last object number, the automatic
// names' counters), nor an output a rule class computed that the other
// part's instance does not hold. Lines read
//   object "P" (type 2): pos [0,0,0] before, [1,0,0] after
//   object "" (type 55): 1 before, 2 after
//   rule hr1: parameters HR_W9_exp_v1 "370" before, "380" after
inline std::vector<std::string> partChanges(nlohmann::json before, nlohmann::json after) {
  using namespace part_compare_detail;
  Sides sides{namesOfTags(before), namesOfTags(after)};
  // What a rule class computed is compared where both parts hold it: a
  // part saved before the host computed an output holds none until its
  // instance is built again.
  auto names = [](const json& rule) {
    std::map<std::string, int> out;
    for (const json& q : rule.value("outputs", json::array())) out[q[0].get<std::string>()] = 1;
    return out;
  };
  auto keepOnly = [](json& rule, const std::map<std::string, int>& kept) {
    if (!rule.contains("outputs")) return;
    json outputs = json::array();
    for (const json& q : rule["outputs"])
      if (kept.count(q[0].get<std::string>())) outputs.push_back(q);
    if (outputs.empty()) rule.erase("outputs");
    else rule["outputs"] = outputs;
  };
  for (json& x : before["rules"])
    for (json& y : after["rules"])
      if (x.value("name", "") == y.value("name", "")) {
        const std::map<std::string, int> a = names(x), b = names(y);
        keepOnly(x, b);
        keepOnly(y, a);
      }
  std::vector<std::string> lines;
  for (const char* field : {"name", "units", "work_layer"})
    if (before.value(field, json()) != after.value(field, json()))
      lines.push_back(std::string("part ") + field + " " + before.value(field, json()).dump() + " before, " +
                      after.value(field, json()).dump() + " after");
  struct Kind {
    const char* list;
    std::string (*key)(const json&);
  };
  const Kind kinds[] = {
      {"objects",
       [](const json& o) {
         return "object \"" + o.value("name", "") + "\" (type " + std::to_string(o.value("type", 0)) + ")";
       }},
      {"rules", [](const json& r) { return "rule " + r.value("name", "") + " (" + r.value("class", "") + ")"; }},
      {"expressions", [](const json& x) { return "expression " + x.value("name", ""); }},
      {"stored_objects", [](const json& s) { return "stored object " + s.value("class", ""); }},
  };
  for (const Kind& kind : kinds) {
    auto x = grouped(before, kind.list, kind.key), y = grouped(after, kind.list, kind.key);
    for (const auto& [key, members] : x) {
      const std::vector<json> others = y.count(key) ? y[key] : std::vector<json>();
      if (members.size() != others.size()) {
        lines.push_back(key + ": " + std::to_string(members.size()) + " before, " + std::to_string(others.size()) +
                        " after");
        continue;
      }
      // Of several members that match alike, each is paired with one equal
      // to it where there is one; the rest pair in order.
      std::vector<bool> taken(others.size(), false);
      std::vector<const json*> unmatched;
      for (const json& m : members) {
        bool found = false;
        for (std::size_t i = 0; i < others.size() && !found; ++i)
          if (!taken[i] && same(m, others[i], sides)) taken[i] = found = true;
        if (!found) unmatched.push_back(&m);
      }
      std::size_t next = 0;
      for (const json* m : unmatched) {
        while (taken[next]) ++next;
        taken[next] = true;
        lines.push_back(key + ": " + fieldsThatDiffer(*m, others[next], sides));
      }
    }
    for (const auto& [key, members] : y)
      if (!x.count(key)) lines.push_back(key + ": 0 before, " + std::to_string(members.size()) + " after");
  }
  return lines;
}

// A value of a part's saved form, as its literal; null when the part holds
// none. `check` names it: {"expression": NAME} (the formula),
// {"feature": NAME, "property": P} (a committed feature's property), or a
// rule instance's parameter {"rule": NAME, "parameter": P} (or the first
// instance of {"class": CLASS}).
inline nlohmann::json savedValue(const nlohmann::json& part, const nlohmann::json& check) {
  using nlohmann::json;
  if (check.contains("expression")) {
    for (const json& x : part.value("expressions", json::array()))
      if (x.value("name", "") == check["expression"].get<std::string>()) return x.value("formula", "");
    return nullptr;
  }
  if (check.contains("feature")) {
    for (const json& o : part.value("objects", json::array()))
      if (o.value("name", "") == check["feature"].get<std::string>() && o.contains("builder"))
        for (const json& p : o.value("properties", json::array()))
          if (p.is_array() && p.size() == 2 && p[0] == check["property"].get<std::string>()) return p[1];
    return nullptr;
  }
  for (const json& r : part.value("rules", json::array())) {
    const bool named = check.contains("rule") ? r.value("name", "") == check["rule"].get<std::string>()
                                              : r.value("class", "") == check["class"].get<std::string>();
    if (!named) continue;
    for (const json& p : r.value("parameters", json::array()))
      if (p.is_array() && p.size() >= 2 && p[0] == check["parameter"].get<std::string>()) return p[1];
  }
  return nullptr;
}

// What `check` names, for a test's trace.
inline std::string savedValueName(const nlohmann::json& check) {
  if (check.contains("expression")) return "expression " + check["expression"].get<std::string>();
  if (check.contains("feature"))
    return "feature " + check["feature"].get<std::string>() + " " + check["property"].get<std::string>();
  return "rule " + check.value("rule", check.value("class", std::string())) + " " +
         check["parameter"].get<std::string>();
}

// A folder's files, each by its path under the folder, with its bytes.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file())
      out[std::filesystem::relative(it->path(), folder).string()] = fileText(it->path().string());
  return out;
}

// What differs between two takes of a folder's files, one line each. A
// part file written again is compared as the parts are (partChanges: tags
// ignored).
inline std::vector<std::string> folderDifferences(const std::map<std::string, std::string>& before,
                                                  const std::map<std::string, std::string>& after) {
  auto asPart = [](const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() && j.contains("objects") && j.contains("units") ? j : nlohmann::json();
  };
  std::vector<std::string> out;
  for (const auto& [path, text] : before) {
    auto it = after.find(path);
    if (it == after.end()) {
      out.push_back("file " + path + " removed");
    } else if (it->second != text) {
      const nlohmann::json was = asPart(text), is = asPart(it->second);
      if (was.is_null() || is.is_null()) {
        out.push_back("file " + path + " rewritten");
        continue;
      }
      for (const std::string& l : partChanges(was, is)) out.push_back("file " + path + ": " + l);
    }
  }
  for (const auto& [path, text] : after)
    if (!before.count(path)) out.push_back("file " + path + " made");
  return out;
}

// The work part saved to `path` and opened again in a new session, as a
// user opens a saved part another day: the session's customer defaults,
// environment, vehicle defaults and stand-in outputs stay; the model, its
// undo marks and the transcript start anew. The part opened (its tag is
// the one saved).
inline tag_t reopenSavedPart(const std::string& path) {
  host::writePart(host::session().model.workPart, path);
  const std::map<std::string, std::string> defaults = host::session().customerDefaults;
  const std::map<std::string, std::string> env = host::session().env;
  const host::VehicleDefaults vehicle = host::session().vehicle;
  const nlohmann::json outputs = host::session().outputs;
  host::resetSession();
  host::session().customerDefaults = defaults;
  host::session().env = env;
  host::session().vehicle = vehicle;
  host::session().outputs = outputs;
  return host::loadPart(path);
}

}  // namespace testutil
