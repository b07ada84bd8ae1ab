// Host part files: the saved form of a part with its stored objects, and
// opening it again under the same tags.
#include "host/internal/files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "host/error.h"
#include "host/filesystem.h"
#include "host/internal/error.h"
#include "host/internal/filesystem.h"
#include "host/internal/jsontext.h"
#include "host/internal/modelindex.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/internal/undo.h"

namespace {

enum FileError {
  kCannotWrite = 650001,
  kNotASavedPart = 650002,
  kTagsInUse = 650003,
  kCannotRead = 650004,
  kNotFiniteNumber = 650007,
};

using Corvane::OM::ClassAttributeStruct;
using Corvane::OM::Object;

// Every tag a part's saved form gives out or refers to.
std::set<tag_t> tagsOf(const host::Part& part, const nlohmann::json& stored) {
  std::set<tag_t> tags = {part.tag};
  for (const auto& [tag, o] : part.objects) {
    tags.insert(tag);
    tags.insert(o.children.begin(), o.children.end());
    for (tag_t t : {o.occurrenceOf, o.partOccurrence, o.owner}) tags.insert(t);
  }
  for (const host::RuleInstance& r : part.rules) {
    tags.insert(r.feature);
    tags.insert(r.tag);
  }
  for (const auto& s : stored) tags.insert(s.value("tag", NULL_TAG));
  tags.erase(NULL_TAG);
  return tags;
}

// Parts saved before rule instances carried a tag of their own name an
// instance's feature only from the instance: such an instance gets a tag at
// load, and its feature the knowledge link back to it.
void linkRuleFeatures(host::Part& part) {
  for (host::RuleInstance& r : part.rules) {
    if (r.tag == NULL_TAG) r.tag = host::newTag();
    auto feature = part.objects.find(r.feature);
    if (feature != part.objects.end() && feature->second.owner == NULL_TAG) feature->second.owner = r.tag;
  }
}

// Whether a tag the part gives out is taken in the session already.
bool tagInUse(tag_t tag) {
  return host::findPart(tag) || host::viewObject(tag) || OM_object_of_tag(tag);
}

// Object references travel as tags; once every stored object exists again
// they are pointed at the objects of those tags.
void resolveReferences(Object* object, const nlohmann::json& stored) {
  const nlohmann::json atts = stored.value("attributes", nlohmann::json::object());
  for (const Corvane::OM::ClassRegistrant* c = host::classOfId(object->askClassId()); c;
       c = host::findClass(c->parentName)) {
    for (int i = 0; i < c->numAttributes; ++i) {
      const ClassAttributeStruct& row = c->attributes[i];
      if (row.type != Corvane::OM::kReference || row.elements != 0 || !atts.contains(row.name)) continue;
      const nlohmann::json& v = atts[row.name];
      tag_t tag = v.is_number_unsigned() ? v.get<tag_t>() : NULL_TAG;
      OM_set_one_way_pointer(object, *row.attributeId, OM_object_of_tag(tag));
    }
  }
}

// The place of the first number in `j` that is not finite, from `j` down
// ("" for `j` itself, "[2]", ".origin[0]"); none when every number is finite.
std::optional<std::string> nonFinitePlace(const nlohmann::json& j) {
  if (j.is_number_float() && !std::isfinite(j.get<double>())) return std::string();
  if (j.is_array())
    for (std::size_t i = 0; i < j.size(); ++i)
      if (std::optional<std::string> inner = nonFinitePlace(j[i])) return "[" + std::to_string(i) + "]" + *inner;
  if (j.is_object())
    for (const auto& [key, value] : j.items())
      if (std::optional<std::string> inner = nonFinitePlace(value)) return "." + key + *inner;
  return std::nullopt;
}

// What holds a number that is not finite in a part's saved form, named as
// a user finds it ("object \"ZR_2DM1_elbow\" (tag 40), pos[0]"); none when
// nothing does. The reader takes no such number, so the part could not be
// opened again.
std::optional<std::string> nonFiniteHolder(const nlohmann::json& saved) {
  static const std::map<std::string, std::string> kinds = {
      {"objects", "object"}, {"rules", "rule instance"}, {"expressions", "expression"},
      {"stored_objects", "stored object"}};
  for (const auto& [key, value] : saved.items()) {
    auto kind = kinds.find(key);
    if (kind == kinds.end() || !value.is_array()) {
      if (std::optional<std::string> place = nonFinitePlace(value)) return key + *place;
      continue;
    }
    for (const nlohmann::json& item : value) {
      std::optional<std::string> place = nonFinitePlace(item);
      if (!place) continue;
      std::string holder = kind->second;
      if (item.contains("name") && item["name"].is_string()) holder += " \"" + item["name"].get<std::string>() + "\"";
      if (item.contains("class") && item["class"].is_string() && key == "stored_objects")
        holder += " of class \"" + item["class"].get<std::string>() + "\"";
      if (item.contains("tag")) holder += " (tag " + item["tag"].dump() + ")";
      return holder + ", " + place->substr(place->empty() || (*place)[0] != '.' ? 0 : 1);
    }
  }
  return std::nullopt;
}

}  // namespace

namespace host {

nlohmann::json savedPartJson(tag_t part) {
  Part* p = findPart(part);
  if (!p) ERROR_raise(630001);
  return savedPartJson(*p, storedObjectsJson(part));
}

nlohmann::json savedPartJson(const Part& part, const nlohmann::json& stored) {
  nlohmann::json j = partToJson(part);
  j["stored_objects"] = stored;
  return j;
}

nlohmann::json storedObjectsJson(tag_t part) {
  nlohmann::json stored = nlohmann::json::array();
  for (Object* o : liveObjects())
    if (storedPart(o) == part) stored.push_back(objectToJson(o));
  return stored;
}

void savePart(tag_t part, const std::string& path) {
  fault("savePart", false);
  writePart(part, path);
}

void writePart(tag_t part, const std::string& path) {
  nlohmann::json j = savedPartJson(part);
  // Saved under another name, the part keeps the names it had: the handles
  // given out under them still name its objects.
  const std::vector<std::string> earlier = earlierFilesAfterSave(*findPart(part), path);
  if (earlier.empty())
    j.erase("earlier_files");
  else
    j["earlier_files"] = earlier;
  // What the reader refuses is not written: the file stays as it was.
  if (const std::optional<std::string> holder = nonFiniteHolder(j))
    throw Corvane::Error::Exception(kNotFiniteNumber, "The part holds a number that is not finite: " + *holder);
  // Written beside its name and renamed over it: a link planted at the name
  // is replaced, not followed, and a failed write keeps the part saved before.
  if (!replaceFile(path, j.dump(2) + '\n')) ERROR_raise(kCannotWrite);
  journalPartFields(part);
  findPart(part)->file = path;
  findPart(part)->earlierFiles = earlier;
  record({{"written", path}});
}

Part checkSavedPart(const nlohmann::json& saved) {
  auto notAPart = [](const std::string& why) {
    throw Corvane::Error::Exception(kNotASavedPart, "The file is not a saved part: " + why);
  };
  if (!saved.is_object()) notAPart("it is no JSON object");
  if (!saved.contains("units")) notAPart("it has no \"units\"");
  if (!saved.contains("tag")) notAPart("it has no \"tag\"");
  Part part;
  try {
    part = partFromJson(saved);
  } catch (const PartFormError& e) {
    notAPart(e.what());
  }
  if (part.tag == NULL_TAG) notAPart("tag must not be 0");
  auto stored = saved.find("stored_objects");
  if (stored != saved.end()) {
    if (!stored->is_array()) notAPart("stored_objects must be a list");
    for (std::size_t i = 0; i < stored->size(); ++i) {
      const nlohmann::json& s = (*stored)[i];
      const std::string where = "stored_objects[" + std::to_string(i) + "]";
      if (!s.is_object()) notAPart(where + " must be an object");
      if (!s.contains("tag") || !s["tag"].is_number_unsigned() || s["tag"].get<std::uint64_t>() == 0 ||
          s["tag"].get<std::uint64_t>() > kMaxSavedTag)
        notAPart(where + ".tag must be a tag (a whole number from 1 to 2147483647)");
      for (const char* key : {"class", "schema"})
        if (s.contains(key) && !s[key].is_string()) notAPart(where + "." + key + " must be a text");
      if (s.contains("attributes") && !s["attributes"].is_object())
        notAPart(where + ".attributes must be an object");
    }
  }
  // Each object the part holds has a tag of its own: the part, its
  // entities, its rule instances (0 for one saved without) and its stored
  // objects.
  std::map<tag_t, std::string> owner = {{part.tag, "the part"}};
  auto own = [&](tag_t tag, const std::string& where) {
    if (tag == NULL_TAG) return;
    auto [it, added] = owner.emplace(tag, where);
    if (!added) notAPart("tag " + std::to_string(tag) + " is given to both " + it->second + " and " + where);
  };
  auto each = [&](const char* list, const std::function<void(const nlohmann::json&, const std::string&)>& f) {
    auto l = saved.find(list);
    if (l == saved.end()) return;
    for (std::size_t i = 0; i < l->size(); ++i) f((*l)[i], std::string(list) + "[" + std::to_string(i) + "]");
  };
  each("objects", [&](const nlohmann::json& o, const std::string& where) { own(o["tag"].get<tag_t>(), where); });
  each("rules", [&](const nlohmann::json& r, const std::string& where) { own(r.value("tag", NULL_TAG), where); });
  each("stored_objects",
       [&](const nlohmann::json& o, const std::string& where) { own(o["tag"].get<tag_t>(), where); });
  return part;
}

nlohmann::json readSavedPartText(const std::string& text) {
  nlohmann::json j;
  try {
    j = parseJsonText(text);
  } catch (const JsonTextError& e) {
    throw Corvane::Error::Exception(kNotASavedPart, std::string("The file is not a saved part: ") + e.what());
  }
  checkSavedPart(j);
  return j;
}

tag_t openSavedPart(const nlohmann::json& saved, const std::string& file) {
  Part part = checkSavedPart(saved);
  const nlohmann::json stored = saved.value("stored_objects", nlohmann::json::array());
  std::set<tag_t> tags = tagsOf(part, stored);
  std::set<tag_t> given = {part.tag};
  for (const auto& [tag, o] : part.objects) given.insert(tag);
  for (const auto& s : stored) given.insert(s["tag"].get<tag_t>());
  if (given.size() != 1 + part.objects.size() + stored.size()) ERROR_raise(kNotASavedPart);
  for (tag_t t : given)
    if (tagInUse(t)) ERROR_raise(kTagsInUse);

  Session& s = session();
  part.file = file;
  // The rule instances a part holds come with their rules: its rule engine
  // runs from the load on, as after KBL_init_part.
  part.ruleEngineReady = !part.rules.empty();
  // A component's part file is named from the saved part's folder.
  const std::size_t slash = file.rfind('/');
  for (auto& [tag, o] : part.objects)
    if (!o.partFile.empty() && o.partFile[0] != '/' && slash != std::string::npos)
      o.partFile = file.substr(0, slash + 1) + o.partFile;
  tag_t partTag = part.tag;
  journalPart(partTag);
  s.model.parts[partTag] = part;
  indexForget();
  const tag_t before = s.nextTag;
  const tag_t nextTag = std::max(s.nextTag, *tags.rbegin() + 1);
  std::vector<std::pair<Object*, const nlohmann::json*>> made;
  try {
    for (const auto& j : stored) {
      // The object manager gives a new object the session's next tag: hand
      // it the stored one.
      s.nextTag = j["tag"].get<tag_t>();
      Object* o = nullptr;
      try {
        o = objectFromJson(j);
      } catch (const Corvane::Error::Exception&) {
        throw;
      } catch (const std::exception& e) {
        throw Corvane::Error::Exception(kNotASavedPart, "The file is not a saved part: stored_objects[" +
                                                            std::to_string(made.size()) + "] (class \"" +
                                                            j.value("class", std::string()) + "\"): " + e.what());
      }
      made.push_back({o, &j});
      storeWithPart(o, partTag);
    }
    for (auto& [o, j] : made) resolveReferences(o, *j);
  } catch (...) {
    for (auto& m : made) OM_delete_object(m.first);
    s.model.parts.erase(partTag);
    indexForget();
    s.nextTag = before;
    throw;
  }
  s.nextTag = nextTag;
  linkRuleFeatures(s.model.parts[partTag]);
  journalWorkParts();
  s.model.workPart = partTag;
  s.model.displayPart = partTag;
  s.model.workOccurrence = NULL_TAG;
  return partTag;
}

namespace {

// The saved form of a part file's text (readSavedPartText), kept for the
// text read last: the fault sweep reads a session's part again at each of
// its runs, and parsing a part that holds an engine's meshes is a good
// share of a run. Shared, so that a part whose loading loads another part
// keeps its own.
std::shared_ptr<const nlohmann::json> savedPartOfText(const std::string& text) {
  static std::string lastText;
  static std::shared_ptr<const nlohmann::json> last;
  if (!last || text != lastText) {
    last = std::make_shared<const nlohmann::json>(readSavedPartText(text));
    lastText = text;
  }
  return last;
}

}  // namespace

tag_t loadPart(const std::string& path) {
  fault("loadPart", false);
  std::string text;
  const std::string problem = readRegularFile(path, &text);
  if (!problem.empty()) throw Corvane::Error::Exception(kCannotRead, "The file " + problem);
  const std::shared_ptr<const nlohmann::json> saved = savedPartOfText(text);
  return openSavedPart(*saved, path);
}

}  // namespace host
