// Whether a run left a part, and the folder beside it, as they were: two
// saved forms of a part (host::savedPartJson) compared with objects matched
// by name and type, tags ignored, and the files of a folder compared by
// their contents. An object deleted and made again under the same name and
// type is the same object; a reference to it in a rule's parameter is the
// same reference whatever its tag. For tests of every suite that check that
// an edit which changes nothing, or a cancelled run, leaves the part as it
// was.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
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

// What an object is, whatever its tag: its name, type and subtype, and for
// an object without a name its position too.
inline std::string objectKey(const json& o) {
  std::string key = "object \"" + o.value("name", std::string()) + "\" (type " + std::to_string(o.value("type", 0)) +
                    "/" + std::to_string(o.value("subtype", 0)) + ")";
  if (o.value("name", std::string()).empty() && o.contains("pos")) key += " at " + o["pos"].dump();
  return key;
}

// Every tag a part's saved form names, and what it stands for.
inline std::map<unsigned long long, std::string> tagMeanings(const json& part) {
  std::map<unsigned long long, std::string> out;
  if (part.contains("tag")) out[part["tag"].get<unsigned long long>()] = "the part";
  for (const json& o : part.value("objects", json::array()))
    if (o.contains("tag")) out[o["tag"].get<unsigned long long>()] = objectKey(o);
  for (const json& r : part.value("rules", json::array()))
    if (r.contains("tag"))
      out[r["tag"].get<unsigned long long>()] = "rule \"" + r.value("name", std::string()) + "\"";
  return out;
}

// A tag as what it stands for; a tag the part does not name stays a number.
inline std::string meaning(const std::map<unsigned long long, std::string>& tags, const json& tag) {
  if (!tag.is_number_unsigned()) return tag.dump();
  auto it = tags.find(tag.get<unsigned long long>());
  return it == tags.end() ? "tag " + tag.dump() : it->second;
}

// An object's saved form without its tag, the tags it holds given as what
// they stand for.
inline json objectContent(const json& o, const std::map<unsigned long long, std::string>& tags) {
  json out = o;
  out.erase("tag");
  for (const char* field : {"occurrence_of", "part_occurrence", "owner"})
    if (out.contains(field)) out[field] = meaning(tags, out[field]);
  if (out.contains("children")) {
    json children = json::array();
    for (const json& c : out["children"]) children.push_back(meaning(tags, c));
    out["children"] = children;
  }
  return out;
}

// A literal cut at its whole numbers: the text between them and the numbers.
inline void cutAtNumbers(const std::string& text, std::string* skeleton, std::vector<std::string>* numbers) {
  for (std::size_t i = 0; i < text.size();) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      std::size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      numbers->push_back(text.substr(i, j - i));
      *skeleton += '#';
      i = j;
    } else {
      *skeleton += text[i++];
    }
  }
}

// Whether two rule-language literals say the same, a number that is a tag
// in both parts standing for what it names there: an object made again
// under its name and type is the same reference.
inline bool sameLiteral(const std::string& a, const std::string& b,
                        const std::map<unsigned long long, std::string>& tagsA,
                        const std::map<unsigned long long, std::string>& tagsB) {
  if (a == b) return true;
  std::string skeletonA, skeletonB;
  std::vector<std::string> numbersA, numbersB;
  cutAtNumbers(a, &skeletonA, &numbersA);
  cutAtNumbers(b, &skeletonB, &numbersB);
  if (skeletonA != skeletonB || numbersA.size() != numbersB.size()) return false;
  for (std::size_t i = 0; i < numbersA.size(); ++i) {
    if (numbersA[i] == numbersB[i]) continue;
    if (numbersA[i].size() > 10 || numbersB[i].size() > 10) return false;
    auto itA = tagsA.find(std::stoull(numbersA[i]));
    auto itB = tagsB.find(std::stoull(numbersB[i]));
    if (itA == tagsA.end() || itB == tagsB.end() || itA->second != itB->second) return false;
  }
  return true;
}

// A rule's parameters (or outputs) by name: the literal and whether it is a
// child rule.
inline std::map<std::string, std::pair<std::string, bool>> byName(const json& list) {
  std::map<std::string, std::pair<std::string, bool>> out;
  for (const json& p : list)
    if (p.is_array() && p.size() >= 2)
      out[p[0].get<std::string>()] = {p[1].get<std::string>(), p.size() > 2 && p[2] == true};
  return out;
}

// `newCounts`: whether a value the rule has only after counts; an output
// the host's rule class computes when the instance is built again is none
// (a part saved by a host that did not compute it yet lacks it).
inline void compareParameters(const std::string& where, const json& before, const json& after,
                              const std::map<unsigned long long, std::string>& tagsBefore,
                              const std::map<unsigned long long, std::string>& tagsAfter, bool newCounts,
                              std::vector<std::string>* out) {
  const auto a = byName(before), b = byName(after);
  for (const auto& [name, value] : a) {
    auto it = b.find(name);
    if (it == b.end()) {
      out->push_back(where + " " + name + ": " + value.first + " is gone");
    } else if (!sameLiteral(value.first, it->second.first, tagsBefore, tagsAfter) ||
               value.second != it->second.second) {
      out->push_back(where + " " + name + ": " + value.first + " became " + it->second.first);
    }
  }
  if (newCounts)
    for (const auto& [name, value] : b)
      if (!a.count(name)) out->push_back(where + " " + name + ": " + value.first + " is new");
}

}  // namespace part_compare_detail

// What differs between a part's saved form before and after (one line
// each; empty when the part is as it was). Objects are matched by name and
// type (an unnamed one by its position too), rules by name and class,
// expressions by name, the objects stored with the part in their order;
// tags are ignored wherever they stand for what they name. A rule's output
// that only the part after has is no difference: the host's rule class
// computes its outputs whenever the instance is built.
inline std::vector<std::string> partDifferences(const nlohmann::json& before, const nlohmann::json& after) {
  using namespace part_compare_detail;
  std::vector<std::string> out;
  const auto tagsBefore = tagMeanings(before), tagsAfter = tagMeanings(after);
  for (const char* field : {"name", "units", "work_layer", "auto_names", "last_object_number"})
    if (before.value(field, json()) != after.value(field, json()))
      out.push_back(std::string("part ") + field + ": " + before.value(field, json()).dump() + " became " +
                    after.value(field, json()).dump());
  // Objects, grouped by what they are.
  std::map<std::string, std::vector<std::string>> objectsBefore, objectsAfter;
  for (const json& o : before.value("objects", json::array()))
    objectsBefore[objectKey(o)].push_back(objectContent(o, tagsBefore).dump());
  for (const json& o : after.value("objects", json::array()))
    objectsAfter[objectKey(o)].push_back(objectContent(o, tagsAfter).dump());
  for (auto& [key, list] : objectsBefore) {
    std::vector<std::string> now = objectsAfter.count(key) ? objectsAfter[key] : std::vector<std::string>();
    std::sort(list.begin(), list.end());
    std::sort(now.begin(), now.end());
    if (now.empty())
      out.push_back(key + " is gone");
    else if (now.size() != list.size())
      out.push_back(key + ": " + std::to_string(list.size()) + " became " + std::to_string(now.size()));
    else if (now != list)
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != now[i]) out.push_back(key + ": " + list[i] + " became " + now[i]);
  }
  for (const auto& [key, list] : objectsAfter)
    if (!objectsBefore.count(key)) out.push_back(key + " is new" + (list.size() > 1 ? " (" + std::to_string(list.size()) + ")" : ""));
  // Rule instances.
  std::map<std::string, json> rulesBefore, rulesAfter;
  for (const json& r : before.value("rules", json::array()))
    rulesBefore[r.value("name", std::string()) + " (" + r.value("class", std::string()) + ")"] = r;
  for (const json& r : after.value("rules", json::array()))
    rulesAfter[r.value("name", std::string()) + " (" + r.value("class", std::string()) + ")"] = r;
  for (const auto& [key, r] : rulesBefore) {
    auto it = rulesAfter.find(key);
    if (it == rulesAfter.end()) {
      out.push_back("rule " + key + " is gone");
      continue;
    }
    if (r.value("parent", std::string()) != it->second.value("parent", std::string()))
      out.push_back("rule " + key + ": parent " + r.value("parent", std::string()) + " became " +
                    it->second.value("parent", std::string()));
    if (meaning(tagsBefore, r.value("feature", json())) != meaning(tagsAfter, it->second.value("feature", json())))
      out.push_back("rule " + key + ": its feature " + meaning(tagsBefore, r.value("feature", json())) + " became " +
                    meaning(tagsAfter, it->second.value("feature", json())));
    compareParameters("rule " + key + " parameter", r.value("parameters", json::array()),
                      it->second.value("parameters", json::array()), tagsBefore, tagsAfter, true, &out);
    compareParameters("rule " + key + " output", r.value("outputs", json::array()),
                      it->second.value("outputs", json::array()), tagsBefore, tagsAfter, false, &out);
  }
  for (const auto& [key, r] : rulesAfter)
    if (!rulesBefore.count(key)) out.push_back("rule " + key + " is new");
  // Expressions.
  std::map<std::string, json> expressionsBefore, expressionsAfter;
  for (const json& e : before.value("expressions", json::array())) expressionsBefore[e.value("name", std::string())] = e;
  for (const json& e : after.value("expressions", json::array())) expressionsAfter[e.value("name", std::string())] = e;
  for (const auto& [name, e] : expressionsBefore) {
    auto it = expressionsAfter.find(name);
    if (it == expressionsAfter.end())
      out.push_back("expression " + name + " (" + e.value("formula", std::string()) + ") is gone");
    else if (it->second != e)
      out.push_back("expression " + name + ": " + e.dump() + " became " + it->second.dump());
  }
  for (const auto& [name, e] : expressionsAfter)
    if (!expressionsBefore.count(name))
      out.push_back("expression " + name + " (" + e.value("formula", std::string()) + ") is new");
  // The objects stored with the part, in their order, without their tags.
  const json storedBefore = before.value("stored_objects", json::array());
  const json storedAfter = after.value("stored_objects", json::array());
  for (std::size_t i = 0; i < std::max(storedBefore.size(), storedAfter.size()); ++i) {
    json a = i < storedBefore.size() ? storedBefore[i] : json(), b = i < storedAfter.size() ? storedAfter[i] : json();
    if (a.is_object()) a.erase("tag");
    if (b.is_object()) b.erase("tag");
    if (a != b) out.push_back("stored object " + std::to_string(i) + ": " + a.dump() + " became " + b.dump());
  }
  return out;
}

// The files under a folder, by their path relative to it, with their
// contents.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file())
      out[std::filesystem::relative(it->path(), folder).string()] = fileText(it->path().string());
  return out;
}

// What differs between two takes of a folder's files (one line each).
inline std::vector<std::string> folderDifferences(const std::map<std::string, std::string>& before,
                                                  const std::map<std::string, std::string>& after) {
  std::vector<std::string> out;
  for (const auto& [path, text] : before) {
    auto it = after.find(path);
    if (it == after.end())
      out.push_back("file " + path + " is gone");
    else if (it->second != text)
      out.push_back("file " + path + " was rewritten");
  }
  for (const auto& [path, text] : after)
    if (!before.count(path)) out.push_back("file " + path + " is new");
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
