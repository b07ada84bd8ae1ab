// The host session and its part and object helpers.
#include "host/internal/session.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <utility>

#include "host/filesystem.h"
#include "host/internal/filesystem.h"
#include "host/internal/geometry.h"
#include "host/internal/modelindex.h"
#include "host/internal/om.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/om.h"
#include "host/ui.h"
#include "host/undo.h"

namespace host {

namespace {
Session*& current() {
  static Session* s = nullptr;
  return s;
}

// A process that ends with a session still open (a test that never resets
// it) removes that session's temporary folder too. Only the folder: the
// session's objects may belong to a plug-in already unloaded by then.
struct TemporaryFolderAtExit {
  ~TemporaryFolderAtExit() {
    if (current()) removeTemporaryDirectory(current()->tempDir);
  }
} temporaryFolderAtExit;
}  // namespace

Session::Session() : checkUndoJournal(std::getenv("TESSUN_CHECK_UNDO") != nullptr), user(new ScriptedUser) {}
Session::~Session() {
  for (auto& [memory, release] : keptAfterFailedRelease) release();
  removeTemporaryDirectory(tempDir);
}

Session& session() {
  if (!current()) current() = new Session;
  return *current();
}

void resetSession() {
  endSession();
  current() = new Session;
}

void endSession() {
  deleteAllObjects();
  delete current();
  current() = nullptr;
}

tag_t newTag() { return session().nextTag++; }

void record(const nlohmann::json& event) {
  Session& s = session();
  if (s.transcriptWriter)
    s.transcriptWriter(event);
  else
    s.transcript.push_back(event);
}

void record(nlohmann::json&& event) {
  Session& s = session();
  if (s.transcriptWriter)
    s.transcriptWriter(event);
  else
    s.transcript.push_back(std::move(event));
}

void writeTranscriptTo(std::function<void(const nlohmann::json&)> writer) {
  Session& s = session();
  nlohmann::json kept = nlohmann::json::array();
  kept.swap(s.transcript);
  s.transcriptWriter = std::move(writer);
  for (const nlohmann::json& event : kept) record(event);
}

Part* findPart(tag_t part) {
  auto& parts = session().model.parts;
  auto it = parts.find(part);
  return it == parts.end() ? nullptr : &it->second;
}

Part& workPart() {
  Part* p = findPart(session().model.workPart);
  if (!p) ERROR_raise(630002);
  return *p;
}

Entity* findObject(tag_t tag) {
  if (tag == NULL_TAG) return nullptr;
  for (auto& [t, part] : session().model.parts) {
    auto it = part.objects.find(tag);
    if (it == part.objects.end()) continue;
    // The caller may change the object: the journal keeps it first.
    journalObject(t, tag);
    return &it->second;
  }
  return nullptr;
}

const Entity* viewObject(tag_t tag) {
  if (tag == NULL_TAG) return nullptr;
  for (const auto& [t, part] : session().model.parts) {
    auto it = part.objects.find(tag);
    if (it != part.objects.end()) return &it->second;
  }
  return nullptr;
}

tag_t newPart(const std::string& name, int units, bool makeWork) {
  Part p;
  p.tag = newTag();
  p.name = name;
  p.units = units;
  tag_t t = p.tag;
  journalPart(t);
  session().model.parts[t] = p;
  if (makeWork) {
    journalWorkParts();
    session().model.workPart = t;
    session().model.displayPart = t;
    session().model.workOccurrence = NULL_TAG;
  }
  return t;
}

tag_t addObject(tag_t part, Entity object) {
  Part* p = findPart(part);
  if (!p) ERROR_raise(630001);
  // No model call puts what could not be saved and read back into a part.
  if (!geom::finite(object)) ERROR_raise(kNotFiniteCoordinate);
  const tag_t tag = newTag();
  object.tag = tag;
  object.part = part;
  journalObject(part, tag);
  // Moved in: a body's mesh is copied once at most, by the caller.
  indexObjectAdded(part, p->objects[tag] = std::move(object));
  return tag;
}

void removeObject(tag_t tag) {
  for (auto& [t, part] : session().model.parts) {
    if (!part.objects.count(tag)) continue;
    journalObject(t, tag);
    indexObjectRemoving(t, part.objects[tag]);
    part.objects.erase(tag);
    return;
  }
  ERROR_raise(630001);
}

const char* envValue(const char* name) {
  auto& env = session().env;
  auto it = env.find(name);
  return it == env.end() ? nullptr : it->second.c_str();
}

}  // namespace host

const char* ZR_ask_env_value(const char* name) { return name ? host::envValue(name) : nullptr; }
const char* ENV_translate_variable(const char* name) { return ZR_ask_env_value(name); }
