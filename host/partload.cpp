// Host part loading and assembly context over the session's parts: loaded
// tests by file, quiet opens and closes that keep the work and displayed
// parts, the part-file chooser through the scripted user, work-part switches
// and occurrence queries.
#include "host/partload.h"

#include <nlohmann/json.hpp>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <set>

#include "host/assembly.h"
#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/geometry.h"
#include "host/internal/modelindex.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/ui.h"
#include "host/internal/undo.h"

namespace {

// Returned for a part tag the session does not know, a closed tag with no remembered file, and a
// work-part target that resolves to no part.
constexpr int kNoPart = 630001;

// The work and displayed parts of the session, kept across an open.
struct Context {
  tag_t work, display, occurrence;
};

Context saveContext() {
  const host::Model& m = host::session().model;
  return {m.workPart, m.displayPart, m.workOccurrence};
}

void restoreContext(const Context& c) {
  // The journal call comes before the fields are overwritten, as in every other place in this file
  // that moves the work or displayed part.
  host::journalWorkParts();
  host::Model& m = host::session().model;
  m.workPart = c.work;
  m.displayPart = c.display;
  m.workOccurrence = c.occurrence;
}

// The displayed assembly's first component that shows the part.
tag_t componentShowing(tag_t part) {
  const host::Model& m = host::session().model;
  const host::Part* assembly = host::findPart(m.displayPart);
  if (!assembly) return NULL_TAG;
  // Scans in the assembly's object order, so with several components of the part the first one
  // wins; no displayed part gives 0.
  for (const auto& [tag, o] : assembly->objects)
    if (o.type == host::kTypeComponent && o.occurrenceOf == part) return tag;
  return NULL_TAG;
}

// Resolves the target: 0 means the displayed part with no occurrence; a component showing a part
// means that part, with the component as occurrence; a part means itself, with the displayed
// assembly's component showing it unless it is the displayed part. Anything else fails the
// findPart test, and nothing changes.
int setWorkPart(tag_t object, bool quiet) {
  host::Model& m = host::session().model;
  tag_t part = NULL_TAG, occurrence = NULL_TAG;
  const host::Entity* o = host::viewObject(object);
  if (object == NULL_TAG) {
    part = m.displayPart;
  } else if (o && o->type == host::kTypeComponent && o->occurrenceOf != NULL_TAG) {
    part = o->occurrenceOf;
    occurrence = object;
  } else if (host::findPart(object)) {
    part = object;
    if (part != m.displayPart) occurrence = componentShowing(part);
  }
  if (!host::findPart(part)) return kNoPart;
  host::journalWorkParts();
  m.workPart = part;
  m.workOccurrence = occurrence;
  // Quiet changes only the transcript; the journal entry and the model change happen either way.
  if (!quiet) host::record({{"work_part", host::findPart(part)->name}});
  return 0;
}

}  // namespace

int PART_is_part_loaded_tol(const char* file, int* status) {
  *status = 0;
  // Unlike the other calls here, an armed fault is reported through *status while the call still
  // returns 0 (not loaded).
  if (int rc = host::fault("PART_is_part_loaded_tol", true)) {
    *status = rc;
    return 0;
  }
  return PART_ask_part_tag(file) != NULL_TAG ? 1 : 0;
}

tag_t PART_ask_part_tag(const char* file) {
  std::string f = file ? file : "";
  if (f.empty()) return NULL_TAG;
  for (const auto& [tag, part] : host::session().model.parts)
    if (part.file == f || (part.file.empty() && part.name == f)) return tag;
  return NULL_TAG;
}

int PART_ask_file_name(tag_t part, char** file) {
  *file = nullptr;
  if (const host::Part* p = host::findPart(part)) {
    *file = SM_string_copy((p->file.empty() ? p->name : p->file).c_str());
    return 0;
  }
  const auto& closed = host::session().closedPartFiles;
  auto it = closed.find(part);
  if (it == closed.end()) return kNoPart;
  *file = SM_string_copy(it->second.c_str());
  return 0;
}

int PART_file_name_for_display(const char* file, int form, char** name) {
  std::string f = file ? file : "";
  // Form 5 strips the directory and one known extension: "parts/seat.part.json" gives "seat"
  // because ".part.json" is tried first; a bare ".json" is kept whole. Other forms copy the file
  // unchanged.
  if (form == 5) {
    std::size_t slash = f.find_last_of("/\\");
    if (slash != std::string::npos) f = f.substr(slash + 1);
    for (const char* ext : {".part.json", ".json", ".prt"}) {
      std::string e = ext;
      if (f.size() > e.size() && f.compare(f.size() - e.size(), e.size(), e) == 0) {
        f.resize(f.size() - e.size());
        break;
      }
    }
  }
  *name = SM_string_copy(f.c_str());
  return 0;
}

int PART_load_part_of_tag(tag_t part) {
  if (int rc = host::fault("PART_load_part_of_tag", true)) return rc;
  if (host::findPart(part)) return 0;
  auto& closed = host::session().closedPartFiles;
  auto it = closed.find(part);
  if (it == closed.end()) return kNoPart;
  // The load must not move the work or displayed part, so the context is put back on both paths;
  // on failure the tag stays among the closed files.
  Context c = saveContext();
  try {
    host::loadPart(it->second);
  } catch (const Corvane::Error::Exception& e) {
    restoreContext(c);
    return e.askCode();
  }
  restoreContext(c);
  // The closed entry is dropped only once the load has worked.
  closed.erase(part);
  return 0;
}

int BASE_open_part_quietly(const char* file, tag_t* part, PART_load_status_s* status) {
  *part = NULL_TAG;
  *status = PART_load_status_s();
  if (int rc = host::fault("BASE_open_part_quietly", true)) return rc;
  std::string f = file ? file : "";
  status->n_parts = 1;
  status->files.push_back(f);
  // An open part is not reloaded; its status says it was already open.
  if (tag_t loaded = PART_ask_part_tag(f.c_str())) {
    *part = loaded;
    status->statuses.push_back(PART_ALREADY_OPEN);
    return 0;
  }
  Context c = saveContext();
  tag_t opened = NULL_TAG;
  try {
    opened = host::loadPart(f);
  } catch (...) {
    restoreContext(c);
    throw;
  }
  restoreContext(c);
  host::session().closedPartFiles.erase(opened);
  *part = opened;
  status->statuses.push_back(0);
  return 0;
}

int base_Part_Close(tag_t part, int option1, int option2) {
  if (int rc = host::fault("base_Part_Close", true)) return rc;
  host::Part* p = host::findPart(part);
  if (!p) return kNoPart;
  // Recorded before closing, while the part's name can still be read.
  host::record({{"close_part", p->name}, {"options", {option1, option2}}});
  host::closePart(part);
  return 0;
}

void host::closePart(tag_t part) {
  Session& s = session();
  const Part* p = findPart(part);
  if (!p) return;
  // Host objects stored in the part are deleted first, while the part still exists.
  for (Corvane::OM::Object* o : liveObjects())
    if (storedPart(o) == part) OM_delete_object(o);
  // The file, or the name for a part without one, is read before the part is erased, since `p`
  // points into the parts erased below.
  s.closedPartFiles[part] = p->file.empty() ? p->name : p->file;
  journalPartLeaving(part);
  journalWorkParts();
  s.model.parts.erase(part);
  indexForget();
  if (s.model.displayPart == part) s.model.displayPart = NULL_TAG;
  if (s.model.workPart == part) {
    // The work part falls back to the displayed part, which is 0 when the closed part was also the
    // displayed one.
    s.model.workPart = s.model.displayPart;
    s.model.workOccurrence = NULL_TAG;
  }
}

int ASSY_ask_load_components() { return host::session().loadComponents; }
void ASSY_set_load_components(int option) { host::session().loadComponents = option; }

int MENU_select_part_filename(const char* title, MENU_part_filter_f filter, void* client, char** file,
                              int* response) {
  *file = nullptr;
  *response = MENU_PART_CANCEL;
  std::string t = title ? title : "";
  nlohmann::json offered = nlohmann::json::array();
  std::vector<const host::Part*> parts;
  std::vector<const host::Part*> withheld;
  // Without a filter every loaded part is offered; otherwise the filter splits the parts into
  // offered and withheld.
  for (const auto& [tag, part] : host::session().model.parts)
    if (!filter || filter(tag, client)) {
      offered.push_back(part.name);
      parts.push_back(&part);
    } else {
      withheld.push_back(&part);
    }
  nlohmann::ordered_json a = host::user().take("file", t);
  host::requireAnswerKeys(a, "file box", "part chooser \"" + t + "\"");
  std::string answer = a["file"].is_string() ? a["file"].get<std::string>() : a["file"].dump();
  // The chooser lists only the parts its filter lets through: a person
  // cannot choose one it withheld from the list (a file browsed to is
  // another matter).
  std::error_code ignored;
  for (const host::Part* p : withheld)
    if (answer != "cancel" && p->name == answer && !std::filesystem::is_regular_file(answer, ignored)) {
      a = host::refusedBoxAnswer(
          {{"part_chooser", t}, {"parts", offered}, {"answer", a}}, "file",
          "part chooser \"" + t + "\": cannot choose \"" + answer + "\": the chooser does not offer it");
      answer = "cancel";
    }
  host::record({{"part_chooser", t}, {"parts", offered}, {"answer", a}});
  if (answer == "cancel") return 0;
  std::string chosen = answer;
  // An offered part's name is turned into its file; any other answer, such as a path, is returned
  // as typed. With duplicate names the last offered part wins.
  for (const host::Part* p : parts)
    if (p->name == answer) chosen = p->file;
  *file = SM_string_copy(chosen.c_str());
  *response = MENU_PART_OK;
  return 0;
}

int ASSY_set_work_part(tag_t partOrOccurrence) {
  if (int rc = host::fault("ASSY_set_work_part", true)) return rc;
  return setWorkPart(partOrOccurrence, false);
}

int CONTEXT_set_work_part_quiet(tag_t partOrOccurrence) {
  if (int rc = host::fault("CONTEXT_set_work_part_quiet", true)) return rc;
  return setWorkPart(partOrOccurrence, true);
}

bool ASSY_is_assembly(tag_t part) {
  const host::Part* p = host::findPart(part);
  if (!p) return false;
  for (const auto& [tag, o] : p->objects)
    if (o.type == host::kTypeComponent) return true;
  return false;
}

tag_t OCC_ask_prototype(tag_t occurrence) {
  const host::Entity* o = host::viewObject(occurrence);
  return o ? o->occurrenceOf : NULL_TAG;
}

int OCC_ask_occs_of_entity_in_part(tag_t part, tag_t entity, int* count, tag_t** occurrences) {
  *count = 0;
  *occurrences = nullptr;
  if (int rc = host::fault("OCC_ask_occs_of_entity_in_part", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoPart;
  std::vector<tag_t> found;
  // Entity 0 finds nothing, and the call returns 0 with no array.
  if (entity != NULL_TAG)
    for (const auto& [partTag, q] : host::session().model.parts)
      for (const auto& [tag, o] : q.objects) {
        // Every part is searched for objects that show the entity; components themselves are
        // skipped.
        if (o.occurrenceOf != entity || o.type == host::kTypeComponent) continue;
        // The occurrence's component must belong to the part's assembly.
        std::set<tag_t> seen;
        tag_t c = o.partOccurrence;
        // Climbs the chain of parent components; the seen set stops a chain that loops, and the
        // first component lying in `part` accepts the occurrence.
        while (c != NULL_TAG && seen.insert(c).second) {
          const host::Entity* comp = host::viewObject(c);
          if (!comp) break;
          if (comp->part == part) {
            found.push_back(tag);
            break;
          }
          c = comp->partOccurrence;
        }
      }
  // No match leaves *count 0 and *occurrences null; nothing is allocated for the caller to free.
  if (found.empty()) return 0;
  *occurrences = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
  for (std::size_t i = 0; i < found.size(); ++i) (*occurrences)[i] = found[i];
  *count = static_cast<int>(found.size());
  return 0;
}

int OCC_ask_transform_of_part_occ(tag_t component, double rotation[9], double translation[3]) {
  if (int rc = host::fault("OCC_ask_transform_of_part_occ", true)) return rc;
  const host::Entity* o = host::viewObject(component);
  if (!o || o->type != host::kTypeComponent) return kNoPart;
  // A component without nine stored values reports the identity: i % 4 == 0 picks 0, 4 and 8, the
  // diagonal of the row-major 3x3 matrix.
  for (int i = 0; i < 9; ++i) rotation[i] = o->data.size() == 9 ? o->data[i] : (i % 4 == 0 ? 1.0 : 0.0);
  for (int i = 0; i < 3; ++i) translation[i] = o->pos[i];
  return 0;
}

int XFORM_assy_context_parms_create(tag_t from, tag_t to, int option, XFORM_context_s** context) {
  *context = static_cast<XFORM_context_s*>(SM_alloc(sizeof(XFORM_context_s)));
  (*context)->from = from;
  (*context)->to = to;
  (*context)->option = option;
  return 0;
}

void XFORM_free_context(XFORM_context_s* context) { SM_free(context); }

void SYSLOG_write_note(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Longer notes are cut to 511 characters, the buffer keeping the terminator.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  host::record({{"syslog", text}});
}

// ---- new parts, the displayed part and the part dialogs ------------------------------

namespace {
constexpr int kPartNameTaken = 641001;
constexpr int kBadNewPart = 641002;
}  // namespace

int HK_PART_set_display_part(tag_t part) {
  if (int rc = host::fault("HK_PART_set_display_part", true)) return rc;
  host::Part* p = host::findPart(part);
  if (!p) return kNoPart;
  host::journalWorkParts();
  host::Model& m = host::session().model;
  m.displayPart = part;
  // Displaying a part also makes it the work part, at the top with no occurrence.
  m.workPart = part;
  m.workOccurrence = NULL_TAG;
  host::record({{"display_part", p->name}});
  return 0;
}

int HK_PART_new(const char* name, int units, tag_t* part) {
  *part = NULL_TAG;
  if (int rc = host::fault("HK_PART_new", true)) return rc;
  const std::string n = name ? name : "";
  if (n.empty() || (units != 1 && units != 2)) return kBadNewPart;
  // The name is checked as PART_ask_part_tag matches it; afterwards unit code 1 is stored as 0
  // (mm) and 2 as 1 (inch).
  if (PART_ask_part_tag(n.c_str()) != NULL_TAG) return kPartNameTaken;
  *part = host::newPart(n, units == 2 ? 1 : 0, true);
  // The file is set to the name, so PART_ask_part_tag finds the part by file and HK_PART_save
  // writes to that name.
  host::findPart(*part)->file = n;
  host::record({{"new_part", n}, {"units", units == 2 ? "in" : "mm"}});
  return 0;
}

int HK_PART_save(tag_t part) {
  if (int rc = host::fault("HK_PART_save", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return 630001;
  // Same fallback as PART_ask_file_name: a part without a file is written under its name; a write
  // error's code is returned.
  const std::string file = p->file.empty() ? p->name : p->file;
  try {
    host::writePart(part, file);
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return 0;
}

tag_t HK_OBJ_cycle_objs_in_part(tag_t part, int type, tag_t object) {
  const host::Part* p = host::findPart(part);
  if (!p) return NULL_TAG;
  // Returns the next live object after `object` in tag order that has the type; occurrences are
  // skipped except for components. Feeding each result back walks them until 0 comes back.
  for (auto it = p->objects.upper_bound(object); it != p->objects.end(); ++it)
    if (it->second.type == type && (it->second.occurrenceOf == NULL_TAG || type == ZR_TYPE_COMPONENT) &&
        it->second.alive)
      return it->first;
  return NULL_TAG;
}

bool bui_Part_using_new_filenew() {
  const nlohmann::json* o = host::standInOverride("bui_Part_using_new_filenew");
  // Defaults to true; only a boolean false override turns it off.
  return !o || !o->is_boolean() || o->get<bool>();
}

bool bui_Part_needs_templates_installed() {
  const nlohmann::json* o = host::standInOverride("bui_Part_needs_templates_installed");
  // Defaults to false; only a boolean true override turns it on.
  return o && o->is_boolean() && o->get<bool>();
}

int UI_PART_display_create_dialog(const char* title, int fileType, int* units, char** name, int* response) {
  *name = nullptr;
  *response = MT_CANCEL;
  if (int rc = host::fault("UI_PART_display_create_dialog", true)) return rc;
  const std::string t = title ? title : "";
  nlohmann::ordered_json a = host::user().take("file", t);
  host::requireAnswerKeys(a, "new part dialog", "new part dialog \"" + t + "\"");
  host::record({{"new_part_dialog", t}, {"file_type", fileType}, {"answer", a}});
  const std::string answer = a["file"].is_string() ? a["file"].get<std::string>() : a["file"].dump();
  if (answer == "cancel") return 0;
  // Units are written only when the answer gives them: "in" gives 2, any other value 1; otherwise
  // the caller's value stays.
  if (a.contains("units")) *units = a["units"] == "in" ? 2 : 1;
  *name = SM_string_copy(answer.c_str());
  *response = MT_FINISH;
  return 0;
}

int UI_PART_display_open_dialog(const char* title, int fileType, char** name, int* response) {
  *name = nullptr;
  *response = MT_CANCEL;
  if (int rc = host::fault("UI_PART_display_open_dialog", true)) return rc;
  const std::string t = title ? title : "";
  nlohmann::ordered_json a = host::user().take("file", t);
  host::requireAnswerKeys(a, "file box", "part-open dialog \"" + t + "\"");
  std::string answer = a["file"].is_string() ? a["file"].get<std::string>() : a["file"].dump();
  // The dialog opens a part file that is there (or a part the session has
  // loaded): a person cannot accept a name that names nothing.
  std::error_code ignored;
  // An answer that names neither a loaded part nor a regular file is refused and treated as
  // cancel.
  if (answer != "cancel" && PART_ask_part_tag(answer.c_str()) == NULL_TAG &&
      !std::filesystem::is_regular_file(answer, ignored)) {
    a = host::refusedBoxAnswer({{"open_part_dialog", t}, {"file_type", fileType}, {"answer", a}}, "file",
                               "part-open dialog \"" + t + "\": cannot open \"" + answer + "\": no such file");
    answer = "cancel";
  }
  host::record({{"open_part_dialog", t}, {"file_type", fileType}, {"answer", a}});
  if (answer == "cancel") return 0;
  *name = SM_string_copy(answer.c_str());
  *response = MT_FINISH;
  return 0;
}

// ---- components ---------------------------------------------------------------------

namespace {
constexpr int kBadComponent = 641003;

// A component or occurrence under `parent` in the assembly showing what
// `source` shows (an occurrence of the master part) or `source` itself (one
// of the master part's own bodies).
tag_t addOccurrence(tag_t assembly, const host::Entity& source, tag_t parent, bool own) {
  // With `own`, the copy shows the master's body itself and takes no geometry; otherwise it shows
  // what the source shows and copies its file, data and position.
  host::Entity o;
  o.type = source.type;
  o.subtype = source.subtype;
  o.name = source.name;
  o.occurrenceOf = own ? source.tag : source.occurrenceOf;
  o.partOccurrence = parent;
  o.layer = source.layer;
  o.color = source.color;
  if (!own) {
    o.partFile = source.partFile;
    o.data = source.data;
    std::copy(source.pos, source.pos + 3, o.pos);
  }
  return host::addObject(assembly, o);
}
}  // namespace

int ZR_EVEWIZ_add_part_to_assy(tag_t assembly, const char* partName, const char* refset, const char* instanceName,
                               const double transform[16], tag_t* instance) {
  *instance = NULL_TAG;
  if (int rc = host::fault("ZR_EVEWIZ_add_part_to_assy", true)) return rc;
  if (!host::findPart(assembly)) return kNoPart;
  // Every check comes before any load, so a refused call loads nothing.
  if (!host::geom::finite(transform, 16)) return host::kNotFiniteCoordinate;
  const std::string file = partName ? partName : "";
  if (file.empty()) return kBadComponent;
  tag_t master = PART_ask_part_tag(file.c_str());
  if (master == NULL_TAG) {
    // Loading the master keeps the work and displayed parts, as BASE_open_part_quietly does; an
    // error's code is returned with nothing added.
    Context c = saveContext();
    try {
      master = host::loadPart(file);
    } catch (const Corvane::Error::Exception& e) {
      restoreContext(c);
      return e.askCode();
    }
    restoreContext(c);
    host::session().closedPartFiles.erase(master);
  }
  if (master == assembly) return kBadComponent;
  // The master's contents as they are now: adding to the assembly may move
  // the session's parts.
  const host::Part source = *host::findPart(master);
  host::Entity component;
  component.type = host::kTypeComponent;
  component.name = instanceName ? instanceName : "";
  component.occurrenceOf = master;
  // The transform is a row-major 4x4: the first three columns of the first three rows become the
  // rotation, and transform[3], [7] and [11] give the position.
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) component.data.push_back(transform[r * 4 + k]);
    component.pos[r] = transform[r * 4 + 3];
  }
  const tag_t top = host::addObject(assembly, component);
  // The master's occurrences, each under the copy of its own component:
  // parents first, whatever their tags.
  std::map<tag_t, tag_t> copies;
  // Each pass copies every occurrence whose parent component is already copied, and passes repeat
  // until one adds nothing; an occurrence whose parent never gets copied is left out.
  for (bool added = true; added;) {
    added = false;
    for (const auto& [tag, o] : source.objects) {
      if (o.occurrenceOf == NULL_TAG || copies.count(tag)) continue;
      // An occurrence with no parent component hangs straight under the new component.
      tag_t parent = top;
      if (o.partOccurrence != NULL_TAG) {
        auto it = copies.find(o.partOccurrence);
        if (it == copies.end()) continue;
        parent = it->second;
      }
      copies[tag] = addOccurrence(assembly, o, parent, false);
      added = true;
    }
  }
  // The master's own solid bodies, which are not occurrences, each get an occurrence under the new
  // component.
  for (const auto& [tag, o] : source.objects)
    if (o.type == host::kTypeSolid && o.subtype == host::kSolidBody && o.occurrenceOf == NULL_TAG)
      addOccurrence(assembly, o, top, true);
  host::record({{"add_component", component.name}, {"part", file}, {"refset", refset ? refset : ""}});
  *instance = top;
  return 0;
}

int ASSY_remove_component(tag_t component) {
  if (int rc = host::fault("ASSY_remove_component", true)) return rc;
  const host::Entity* c = host::viewObject(component);
  if (!c || c->type != host::kTypeComponent) return kNoPart;
  // The name is copied because the component is removed before the transcript is written.
  const std::string name = c->name;
  const host::Part* assembly = host::findPart(c->part);
  std::vector<tag_t> gone;
  // Descendants are collected before anything is removed, so the scan does not see the part change
  // under it.
  for (const auto& [tag, o] : assembly->objects)
    if (OCC_is_descendant_of_part_occ(tag, component)) gone.push_back(tag);
  gone.push_back(component);
  for (tag_t tag : gone) host::removeObject(tag);
  host::record({{"remove_component", name}});
  return 0;
}

int ZR_EVEWIZ_adjust_view(tag_t part) {
  if (int rc = host::fault("ZR_EVEWIZ_adjust_view", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoPart;
  host::record({{"fit_view", p->name}});
  return 0;
}
