// Host assembly services over the occurrence fields of the session's
// objects: the occurrence test and the walk up the component tree.
#include "host/assembly.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/memory.h"

bool OCC_is_occurrence(tag_t object) {
  const host::Entity* o = host::viewObject(object);
  return o && o->occurrenceOf != NULL_TAG;
}

bool HK_ASSEM_is_occurrence(tag_t object) { return OCC_is_occurrence(object); }

// A component is its own part occurrence; any other object, or an unknown tag, gives NULL_TAG.
tag_t HK_ASSEM_ask_part_occ_of_inst(tag_t instance) {
  const host::Entity* o = host::viewObject(instance);
  return o && o->type == host::kTypeComponent ? instance : NULL_TAG;
}

// The mapping is the identity on components, so the inverse is the same test.
tag_t HK_ASSEM_ask_inst_of_part_occ(tag_t partOccurrence) { return HK_ASSEM_ask_part_occ_of_inst(partOccurrence); }

namespace {

constexpr const char* kHandlePrefix = "HANDLE:";
// The kind of every handle this host gives out: an object of a part (the
// part itself included).
constexpr int kHandleOfPartObject = 1;
// Returned by TAG_decompose_handle and TAG_compose_handle for text or arguments that make no
// handle.
constexpr int kNotAHandle = 630006;

// The file text a handle carries for a part: the simple name of its file
// (without folder), its name while it has none.
std::string handleFileOf(const host::Part& part) { return host::partFileName(part); }

// A whole unsigned decimal number up to the highest tag; false otherwise.
bool handleNumber(const std::string& text, unsigned int* value) {
  // Ten digits always fit the 64-bit sum; the check below then caps it, so "4294967295" passes and
  // "4294967296" is refused. Empty text is refused, so "HANDLE::1:2" fails on its kind.
  if (text.empty() || text.size() > 10) return false;
  unsigned long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n > 0xFFFFFFFFull) return false;
  *value = static_cast<unsigned int>(n);
  return true;
}

struct HandleParts {
  int kind = 0;
  std::string file;
  unsigned int tag = 0;
  unsigned int type = 0;
};

// Splits "HANDLE:<kind>:<file>:<tag>:<type>"; the file text may hold colons
// of its own, so the numbers are taken from the right.
bool splitHandle(const std::string& text, HandleParts* parts) {
  const std::string prefix = kHandlePrefix;
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  // kindEnd is the first colon after the prefix, typeStart the last colon and tagStart the one
  // before it; both must lie after kindEnd. For "HANDLE:1:a:b.prt:42:70" the kind is 1, the file
  // "a:b.prt", the tag 42 and the type 70; the file may be empty.
  const std::size_t kindEnd = text.find(':', prefix.size());
  const std::size_t typeStart = text.rfind(':');
  if (kindEnd == std::string::npos || typeStart == std::string::npos || typeStart <= kindEnd) return false;
  const std::size_t tagStart = text.rfind(':', typeStart - 1);
  if (tagStart == std::string::npos || tagStart <= kindEnd) return false;
  unsigned int kind = 0;
  // Kinds above 255 are refused, the same range TAG_compose_handle accepts.
  if (!handleNumber(text.substr(prefix.size(), kindEnd - prefix.size()), &kind) || kind > 255) return false;
  if (!handleNumber(text.substr(tagStart + 1, typeStart - tagStart - 1), &parts->tag)) return false;
  if (!handleNumber(text.substr(typeStart + 1), &parts->type)) return false;
  parts->kind = static_cast<int>(kind);
  parts->file = text.substr(kindEnd + 1, tagStart - kindEnd - 1);
  return true;
}

// Nothing is escaped; a file text with colons still splits back the same because splitHandle reads
// the two numbers from the right.
std::string joinHandle(int kind, const std::string& file, unsigned int tag, unsigned int type) {
  return kHandlePrefix + std::to_string(kind) + ":" + file + ":" + std::to_string(tag) + ":" + std::to_string(type);
}

// The handle of a live object or of a loaded part; "" for neither.
std::string handleOf(tag_t object) {
  // Part tags are checked first, so a part's handle always carries kTypePart; an entity whose
  // owner is not a loaded part gets an empty file text.
  if (const host::Part* part = host::findPart(object))
    return joinHandle(kHandleOfPartObject, handleFileOf(*part), object, host::kTypePart);
  const host::Entity* o = host::viewObject(object);
  // Removed objects get no handle, which askHandle reports as 630001.
  if (!o || !o->alive) return "";
  const host::Part* owner = host::findPart(o->part);
  return joinHandle(kHandleOfPartObject, owner ? handleFileOf(*owner) : "", object, static_cast<unsigned int>(o->type));
}

int askHandle(const char* call, tag_t object, char** handle) {
  *handle = nullptr;
  if (int rc = host::fault(call, true)) return rc;
  const std::string text = handleOf(object);
  if (text.empty()) return 630001;
  *handle = SM_string_copy(text.c_str());
  return 0;
}

// The live object a handle names: one of the tag and type in a loaded part
// known by the file text (its file, or one it was saved under or loaded
// from before, so that saving a part under another name breaks no handle);
// a handle of an older part ("HANDLE:<tag>") names the object by its tag
// alone.
tag_t objectOfHandle(const std::string& text) {
  HandleParts parts;
  // A part tag resolves only when the handle's type is kTypePart; an entity must be alive, of the
  // same type, and owned by a loaded part known by the file text.
  if (splitHandle(text, &parts)) {
    if (const host::Part* part = host::findPart(parts.tag))
      return parts.type == host::kTypePart && host::partKnownAs(*part, parts.file) ? parts.tag : NULL_TAG;
    const host::Entity* o = host::viewObject(parts.tag);
    if (!o || !o->alive || static_cast<unsigned int>(o->type) != parts.type) return NULL_TAG;
    const host::Part* owner = host::findPart(o->part);
    return owner && host::partKnownAs(*owner, parts.file) ? parts.tag : NULL_TAG;
  }
  // Reached only when the text does not split; the rest after the prefix must be one plain number.
  const std::string prefix = kHandlePrefix;
  unsigned int tag = 0;
  if (text.compare(0, prefix.size(), prefix) != 0 || !handleNumber(text.substr(prefix.size()), &tag)) return NULL_TAG;
  const host::Entity* o = host::viewObject(tag);
  return o && o->alive ? tag : NULL_TAG;
}

}  // namespace

int ZR_ask_tag_handle(tag_t object, char** handle) { return askHandle("ZR_ask_tag_handle", object, handle); }

int TAG_ask_handle_of_tag(tag_t object, char** handle) { return askHandle("TAG_ask_handle_of_tag", object, handle); }

int ZR_ask_handle_tag(const char* handle, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("ZR_ask_handle_tag", true)) return rc;
  *object = objectOfHandle(handle ? handle : "");
  return 0;
}

tag_t WCS_ask_tag() { return host::session().model.workPart; }

int TAG_decompose_handle(const char* handle, int* kind, char** file, unsigned int* tag, unsigned int* type) {
  *kind = 0;
  *file = nullptr;
  *tag = 0;
  *type = 0;
  if (int rc = host::fault("TAG_decompose_handle", true)) return rc;
  HandleParts parts;
  if (!splitHandle(handle ? handle : "", &parts)) return kNotAHandle;
  *kind = parts.kind;
  *file = SM_string_copy(parts.file.c_str());
  *tag = parts.tag;
  *type = parts.type;
  return 0;
}

int TAG_compose_handle(int kind, const char* file, unsigned int tag, unsigned int type, char** handle) {
  *handle = nullptr;
  if (int rc = host::fault("TAG_compose_handle", true)) return rc;
  // Only the kind and the file are checked; any tag and type compose.
  if (kind < 0 || kind > 255 || !file) return kNotAHandle;
  *handle = SM_string_copy(joinHandle(kind, file, tag, type).c_str());
  return 0;
}

int HK_ASSEM_reposition_instance(tag_t instance, const double origin[3], const double axes[6]) {
  if (int rc = host::fault("HK_ASSEM_reposition_instance", true)) return rc;
  const host::Entity* found = host::viewObject(instance);
  if (!found || found->type != host::kTypeComponent) return 630001;
  // Inputs are checked before use so no infinite or NaN value reaches the component.
  if (!host::geom::finite(origin) || !host::geom::finite(axes, 6)) return host::kNotFiniteCoordinate;
  const host::geom::Vec3 x{axes[0], axes[1], axes[2]}, y{axes[3], axes[4], axes[5]};
  const host::geom::Vec3 z = host::geom::cross(x, y);
  // Parallel or zero axes give a near-zero cross product and are refused; x=(1,0,0), y=(0,1,0)
  // gives z=(0,0,1). The axes are stored as given, neither normalised nor made orthogonal.
  if (!(host::geom::norm(z) > 1e-12)) return 630001;
  // A cross product of finite but huge axes can overflow, which this second check catches.
  if (!host::geom::finite(z.data())) return host::kNotFiniteCoordinate;
  // The mutable lookup comes after viewObject has shown the component exists.
  host::Entity* c = host::findObject(instance);
  for (int k = 0; k < 3; ++k) c->pos[k] = origin[k];
  c->data = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
  host::record({{"reposition", c->name}, {"origin", {origin[0], origin[1], origin[2]}}});
  return 0;
}

tag_t OCC_ask_real_occurrence(tag_t occurrence) {
  return OCC_is_occurrence(occurrence) ? occurrence : NULL_TAG;
}

bool OCC_is_descendant_of_part_occ(tag_t occurrence, tag_t partOccurrence) {
  const host::Entity* o = host::viewObject(occurrence);
  if (!o || o->occurrenceOf == NULL_TAG) return false;
  // NULL_TAG stands for the root, which every occurrence descends from.
  if (partOccurrence == NULL_TAG) return true;
  // The visited set ends a malformed cycle of parents.
  std::set<tag_t> seen;
  // The walk starts at the parent, so an occurrence is a descendant only of components above it; a
  // parent that cannot be found ends it with false.
  for (tag_t c = o->partOccurrence; c != NULL_TAG && seen.insert(c).second;) {
    if (c == partOccurrence) return true;
    const host::Entity* component = host::viewObject(c);
    if (!component) return false;
    c = component->partOccurrence;
  }
  return false;
}

tag_t OCC_ask_part_occurrence(tag_t occurrence) {
  const host::Entity* o = host::viewObject(occurrence);
  return o && o->occurrenceOf != NULL_TAG ? o->partOccurrence : NULL_TAG;
}

tag_t HK_ASSEM_ask_prototype_of_occ(tag_t occurrence) {
  const host::Entity* o = host::viewObject(occurrence);
  return o ? o->occurrenceOf : NULL_TAG;
}

tag_t OCC_find_occurrence(tag_t partOccurrence, tag_t prototype) {
  if (prototype == NULL_TAG) return NULL_TAG;
  // The first match in the order of parts and then of tags is returned.
  for (const auto& [partTag, part] : host::session().model.parts)
    for (const auto& [tag, o] : part.objects)
      if (o.occurrenceOf == prototype && o.partOccurrence == partOccurrence) return tag;
  return NULL_TAG;
}

namespace {

constexpr int kNoInstance = 630001;

const host::Entity* componentOf(tag_t instance) {
  const host::Entity* e = host::viewObject(instance);
  return e && e->type == host::kTypeComponent ? e : nullptr;
}

}  // namespace

tag_t HK_ASSEM_cycle_inst_of_part(tag_t part, tag_t instance) {
  // The fault is raised rather than returned because the result is a tag.
  if (int rc = host::fault("HK_ASSEM_cycle_inst_of_part", false)) ERROR_raise(rc);
  const host::Part* p = host::findPart(part);
  if (!p) return NULL_TAG;
  // Returns the next component after instance in the part's tag-ordered objects, so feeding each
  // result back visits every component once and ends with NULL_TAG.
  for (auto it = p->objects.upper_bound(instance); it != p->objects.end(); ++it)
    if (it->second.type == host::kTypeComponent) return it->first;
  return NULL_TAG;
}

int HK_ASSEM_ask_component_data(tag_t instance, HK_ASSEM_component_data_s* data) {
  *data = HK_ASSEM_component_data_s{};
  if (int rc = host::fault("HK_ASSEM_ask_component_data", true)) return rc;
  const host::Entity* c = componentOf(instance);
  if (!c) return kNoInstance;
  // The part's file: the loaded part's, else the one the component names.
  std::string file = c->partFile;
  // A loaded prototype's file wins over the file the component names; a part without a file gives
  // its name.
  if (const host::Part* p = host::findPart(c->occurrenceOf)) file = p->file.empty() ? p->name : p->file;
  // snprintf truncates names longer than the fixed fields.
  std::snprintf(data->part_name, sizeof data->part_name, "%s", file.c_str());
  std::snprintf(data->instance_name, sizeof data->instance_name, "%s", c->name.c_str());
  for (int k = 0; k < 3; ++k) data->origin[k] = c->pos[k];
  // Without nine stored entries the identity matrix is given: k%4==0 picks the diagonal entries 0,
  // 4 and 8.
  for (int k = 0; k < 9; ++k) data->csys_matrix[k] = c->data.size() == 9 ? c->data[k] : (k % 4 == 0 ? 1.0 : 0.0);
  return 0;
}

int HK_ASSEM_remove_instance(tag_t instance) {
  if (int rc = host::fault("HK_ASSEM_remove_instance", true)) return rc;
  const host::Entity* c = componentOf(instance);
  if (!c) return kNoInstance;
  // Recorded before removal, while the component's name can still be read.
  host::record({{"remove_instance", c->name}});
  const host::Part* p = host::findPart(c->part);
  // Tags are gathered before removing so the part's objects are not changed while being walked;
  // the instance and everything under it in its part go, or only the instance when its part is not
  // loaded.
  std::vector<tag_t> gone;
  if (p)
    for (const auto& [tag, o] : p->objects)
      if (tag == instance || OCC_is_descendant_of_part_occ(tag, instance)) gone.push_back(tag);
  if (!p) gone.push_back(instance);
  for (tag_t t : gone) host::removeObject(t);
  return 0;
}

namespace {

// The displayed part's components directly under a part occurrence.
std::vector<tag_t> componentsUnder(tag_t partOccurrence) {
  std::vector<tag_t> out;
  // Only live components of the displayed part count, whatever part the occurrence belongs to.
  if (const host::Part* p = host::findPart(host::session().model.displayPart))
    for (const auto& [tag, o] : p->objects)
      if (o.type == host::kTypeComponent && o.partOccurrence == partOccurrence && o.alive) out.push_back(tag);
  return out;
}

void walkComponents(tag_t partOccurrence, std::vector<tag_t>& out, std::set<tag_t>& seen) {
  for (tag_t c : componentsUnder(partOccurrence)) {
    // Depth-first in tag order, each component before those under it; a component seen before is
    // skipped with its subtree.
    if (!seen.insert(c).second) continue;
    out.push_back(c);
    walkComponents(c, out, seen);
  }
}
}  // namespace

// Returns the count; no array is allocated when there are none, and no fault is consulted.
int HK_ASSEM_ask_part_occ_children(tag_t partOccurrence, tag_t** children) {
  *children = nullptr;
  const std::vector<tag_t> found = componentsUnder(partOccurrence);
  if (found.empty()) return 0;
  *children = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
  std::copy(found.begin(), found.end(), *children);
  return static_cast<int>(found.size());
}

tag_t PART_ask_occ_part_of_part(tag_t part) {
  const host::Part* assembly = host::findPart(host::session().model.displayPart);
  // The displayed part itself, or no displayed part, has no occurrence.
  if (!assembly || part == assembly->tag) return NULL_TAG;
  for (const auto& [tag, o] : assembly->objects)
    if (o.type == host::kTypeComponent && o.occurrenceOf == part) return tag;
  return NULL_TAG;
}

tag_t OCC_ask_instance_of_name(tag_t partOccurrence, const char* name) {
  const std::string n = name ? name : "";
  // Names must match exactly; a null name matches only an empty one.
  for (tag_t c : componentsUnder(partOccurrence))
    if (host::viewObject(c)->name == n) return c;
  return NULL_TAG;
}

int ZR_ask_all_component_name(tag_t** tags, char*** names, int* count, int) {
  *tags = nullptr;
  *names = nullptr;
  *count = 0;
  if (int rc = host::fault("ZR_ask_all_component_name", true)) return rc;
  std::vector<tag_t> all;
  std::set<tag_t> seen;
  // Top-level components are those whose parent occurrence is NULL_TAG.
  walkComponents(NULL_TAG, all, seen);
  if (all.empty()) return 0;
  *count = static_cast<int>(all.size());
  *tags = static_cast<tag_t*>(SM_alloc(all.size() * sizeof(tag_t)));
  *names = static_cast<char**>(SM_alloc(all.size() * sizeof(char*)));
  for (std::size_t i = 0; i < all.size(); ++i) {
    (*tags)[i] = all[i];
    (*names)[i] = SM_string_copy(host::viewObject(all[i])->name.c_str());
  }
  return 0;
}

// Only checks that every tag is a component; the first bad one gives 630001 and nothing else is
// loaded.
int ZR_EVT_load_fixing_components_fully(int count, const tag_t* components) {
  if (int rc = host::fault("ZR_EVT_load_fixing_components_fully", true)) return rc;
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::viewObject(components[i]);
    if (!e || e->type != host::kTypeComponent) return 630001;
  }
  return 0;
}

int HK_ASSEM_ask_prototype_of_occ(tag_t occurrence, tag_t* prototype) {
  *prototype = NULL_TAG;
  if (int rc = host::fault("HK_ASSEM_ask_prototype_of_occ", true)) return rc;
  const host::Entity* o = host::viewObject(occurrence);
  // A non-occurrence is not an error: 0 with NULL_TAG.
  if (!o || o->occurrenceOf == NULL_TAG) return 0;
  // A component's prototype is given only when it is a loaded part, any other occurrence's only
  // when that prototype object exists.
  if (o->type == host::kTypeComponent) {
    if (host::findPart(o->occurrenceOf)) *prototype = o->occurrenceOf;
  } else if (host::viewObject(o->occurrenceOf)) {
    *prototype = o->occurrenceOf;
  }
  return 0;
}

int HK_OBJ_ask_owning_part(tag_t object, tag_t* part) {
  *part = NULL_TAG;
  if (int rc = host::fault("HK_OBJ_ask_owning_part", true)) return rc;
  // A part owns itself; an unknown tag gives 630001.
  if (host::findPart(object)) {
    *part = object;
    return 0;
  }
  const host::Entity* o = host::viewObject(object);
  if (!o) return 630001;
  *part = o->part;
  return 0;
}
