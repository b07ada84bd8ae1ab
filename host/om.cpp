// Host object manager: the class registry, objects and typed attributes.
#include "host/internal/om.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <map>
#include <unordered_map>

#include "host/error.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/undo.h"

using Corvane::OM::AttributeId;
using Corvane::OM::ClassAttributeStruct;
using Corvane::OM::ClassRegistrant;
using Corvane::OM::Object;

const AttributeId OM_null_attribute = {0, -1, -1};

namespace {

// Each code is passed to ERROR_raise by the checks below; the codes are distinct, so a caller can
// tell, for example, a wrong class (600002) from a wrong attribute type (600003).
enum OmError {
  kAttributeUnset = 600001,
  kWrongClass = 600002,
  kAttributeWrongType = 600003,
  kBadIndex = 600004,
  kUnknownObjectClass = 600005,
  kNotCreatable = 600006,
  kNotAnObject = 600007,
};

// Class ids are positions in `classes` plus one, so id 1 is the first class registered. `byName`
// is filled with emplace, which keeps an existing entry, so a second class of the same name is
// never found by name. `schemas` lists each distinct schema name once, and an attribute id's
// schema is a position in it.
struct Registry {
  std::vector<ClassRegistrant*> classes;  // index = class id - 1
  // The first class of each name: every typed attribute access walks the
  // class's ancestors by their names.
  std::unordered_map<std::string, ClassRegistrant*> byName;
  std::vector<std::string> schemas;
};

// The registry is made on first use and never deleted, so it stays valid for as long as the
// process runs.
Registry& registry() {
  static Registry* r = new Registry;  // lives for the process, like registrants
  return *r;
}

// One record per live object. `memory` is the SM_alloc block freed when the object is deleted.
// `part` is set only by storeWithPart. `order` is the creation sequence that liveObjects sorts by.
struct ObjectRecord {
  int classId = -1;
  tag_t tag = NULL_TAG;
  void* memory = nullptr;
  tag_t part = NULL_TAG;
  long order = 0;
};

// The table is keyed by object address, so iterating `records` gives address order, not creation
// order.
struct ObjectTable {
  std::map<const Object*, ObjectRecord> records;
  long nextOrder = 1;
  // Set by CreateObject for the object under construction.
  int pendingClass = -1;
  tag_t pendingTag = NULL_TAG;
  void* pendingMemory = nullptr;
};

ObjectTable& objects() {
  static ObjectTable* t = new ObjectTable;
  return *t;
}

// This is a linear search that appends a name it has not seen. For example, the first schema
// registered gets index 0 and a repeat of it gets 0 again.
int schemaIndex(const std::string& schema) {
  auto& s = registry().schemas;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == schema) return static_cast<int>(i);
  s.push_back(schema);
  return static_cast<int>(s.size() - 1);
}

// Only addresses made through the Object constructor and not yet erased are found; any other
// address raises kNotAnObject.
const ObjectRecord& recordOf(const Object* object) {
  auto it = objects().records.find(object);
  if (it == objects().records.end()) ERROR_raise(kNotAnObject);
  return it->second;
}

// A slot holds the attribute's row and the address of its storage inside the object.
struct Slot {
  const ClassAttributeStruct* row;
  char* base;
};

// The checks run in this order: null object, unset id, unknown class or index past the class's
// attributes, unregistered object, class mismatch, then type mismatch.
Slot slotOf(const Object* object, const AttributeId& id, int type) {
  if (!object) ERROR_raise(kNotAnObject);
  if (!id.isSet()) ERROR_raise(kAttributeUnset);
  const ClassRegistrant* cls = host::classOfId(id.classId);
  if (!cls || id.index >= cls->numAttributes) ERROR_raise(kAttributeUnset);
  const ObjectRecord& rec = recordOf(object);
  // An object of the attribute's own class holds it; another must derive
  // from that class (a walk by names, asked at every typed access).
  if (rec.classId != id.classId && !host::classIsA(rec.classId, cls->name)) ERROR_raise(kWrongClass);
  const ClassAttributeStruct* row = &cls->attributes[id.index];
  // A pointer access is also let through to a reference row, so OM_set_one_way_pointer can write
  // reference attributes.
  bool typeOk = row->type == type || (type == Corvane::OM::kPointer && row->type == Corvane::OM::kReference);
  if (!typeOk) ERROR_raise(kAttributeWrongType);
  return {row, reinterpret_cast<char*>(const_cast<Object*>(object)) + row->offset};
}

// Any type not listed, references and pointers included, takes one pointer's width.
std::size_t elementSize(int type) {
  switch (type) {
    case Corvane::OM::kLogical: return sizeof(bool);
    case Corvane::OM::kInteger: return sizeof(int);
    case Corvane::OM::kReal: return sizeof(double);
    case Corvane::OM::kTag: return sizeof(tag_t);
    case Corvane::OM::kString: return sizeof(char*);
    default: return sizeof(void*);
  }
}

// Address of element `index` (0 for single values), checked.
char* elementAt(const Slot& slot, int index) {
  // The `elements` value works like this: kRuntimeArray means the slot holds a VarArray whose data
  // lives elsewhere, 0 means one value, and n means n values inline. For example, index 2 of an
  // inline array of reals lies at base + 16.
  unsigned int n = slot.row->elements;
  std::size_t size = elementSize(slot.row->type);
  if (n == Corvane::OM::kRuntimeArray) {
    auto* arr = reinterpret_cast<Corvane::OM::VarArray*>(slot.base);
    if (index < 0 || static_cast<unsigned int>(index) >= arr->length) ERROR_raise(kBadIndex);
    return static_cast<char*>(arr->data) + size * index;
  }
  unsigned int count = n == 0 ? 1 : n;
  if (index < 0 || static_cast<unsigned int>(index) >= count) ERROR_raise(kBadIndex);
  return slot.base + size * index;
}

// The value is copied bytewise out of the object's raw storage, so one template serves every
// element type.
template <typename T>
T askElem(const Object* o, const AttributeId& id, int type, int index) {
  T v;
  std::memcpy(&v, elementAt(slotOf(o, id, type), index), sizeof(T));
  return v;
}

template <typename T>
void setElem(Object* o, const AttributeId& id, int type, int index, T value) {
  std::memcpy(elementAt(slotOf(o, id, type), index), &value, sizeof(T));
}

// Every attribute row of a class and its ancestors, the ancestors first.
std::vector<const ClassAttributeStruct*> allRows(int classId) {
  std::vector<const ClassRegistrant*> chain;
  for (const ClassRegistrant* c = host::classOfId(classId); c; c = host::findClass(c->parentName))
    chain.insert(chain.begin(), c);
  std::vector<const ClassAttributeStruct*> rows;
  for (const ClassRegistrant* c : chain)
    for (int i = 0; i < c->numAttributes; ++i) rows.push_back(&c->attributes[i]);
  return rows;
}

// Only storage outside the object's block is freed here: each string, and each runtime array's
// data. Inline values of other types go when the block itself is freed. Pointers are nulled and
// lengths zeroed after freeing.
void releaseAttributes(Object* object, int classId) {
  for (const ClassAttributeStruct* row : allRows(classId)) {
    char* base = reinterpret_cast<char*>(object) + row->offset;
    if (row->elements == Corvane::OM::kRuntimeArray) {
      auto* arr = reinterpret_cast<Corvane::OM::VarArray*>(base);
      if (row->type == Corvane::OM::kString)
        for (unsigned int i = 0; i < arr->length; ++i) SM_free(static_cast<char**>(arr->data)[i]);
      SM_free(arr->data);
      arr->data = nullptr;
      arr->length = 0;
    } else if (row->type == Corvane::OM::kString) {
      unsigned int n = row->elements == 0 ? 1 : row->elements;
      char** strings = reinterpret_cast<char**>(base);
      for (unsigned int i = 0; i < n; ++i) {
        SM_free(strings[i]);
        strings[i] = nullptr;
      }
    }
  }
}

}  // namespace

namespace Corvane {
namespace OM {

// The registrant registers itself on construction. Its class id is its 1-based position in the
// registry; that id is written through `classIdGlobal` and into every attribute id, together with
// the attribute's index and the schema's index.
ClassRegistrant::ClassRegistrant(const char* className, int numOldNames, const char* const* oldNameList,
                                 int* classIdGlobal, unsigned int number, unsigned int flags, int numAtts,
                                 ClassAttributeStruct* atts, const char* parent, const char* schema,
                                 int numOldSchemas, const char* const* oldSchemaList, int zeroArg,
                                 CreateCallback createCb, SizeCallback sizeCb, void*, void*)
    : name(className),
      oldNameList(oldNameList),
      oldSchemaList(oldSchemaList),
      classId(classIdGlobal),
      classNumber(number),
      classFlags(flags),
      numAttributes(numAtts),
      attributes(atts),
      parentName(parent ? parent : ""),
      schemaName(schema ? schema : ""),
      zero(zeroArg),
      create(createCb),
      size(sizeCb) {
  for (int i = 0; i < numOldNames; ++i) oldNames.push_back(oldNameList[i]);
  for (int i = 0; i < numOldSchemas; ++i) oldSchemas.push_back(oldSchemaList[i]);
  // Take the class in: give it the next class id and fill its attribute ids.
  Registry& r = registry();
  r.classes.push_back(this);
  r.byName.emplace(name ? name : "", this);
  int id = static_cast<int>(r.classes.size());
  *classId = id;
  int schemaIdx = schemaIndex(schemaName);
  for (int i = 0; i < numAttributes; ++i) {
    attributes[i].attributeId->schema = schemaIdx;
    attributes[i].attributeId->classId = id;
    attributes[i].attributeId->index = i;
  }
}

// Memory is returned to CppMemory, the allocator registerHostClass takes it from.
void ClassRegistrant::operator delete(void* memory) { Corvane::Memory::CppMemory::deallocate(memory); }

// The pending class, tag and memory set by CreateObject are recorded for the object being built.
Object::Object(int memoryType, void* data) { CustomConstructObjectFunction(this, memoryType, data); }

// After the destructor the object is unknown to the table, so OM_delete_object's later erase finds
// nothing.
Object::~Object() { objects().records.erase(this); }

void Object::CustomConstructObjectFunction(Object* object, int, void*) {
  ObjectTable& t = objects();
  ObjectRecord rec;
  rec.classId = t.pendingClass;
  rec.tag = t.pendingTag;
  rec.memory = t.pendingMemory;
  // The counter rises with each construction, so later objects sort after earlier ones in
  // liveObjects.
  rec.order = t.nextOrder++;
  t.records[object] = rec;
}

int Object::askClassId() const {
  auto it = objects().records.find(this);
  return it == objects().records.end() ? -1 : it->second.classId;
}

tag_t Object::askTag() const {
  auto it = objects().records.find(this);
  return it == objects().records.end() ? NULL_TAG : it->second.tag;
}

// The object's tag is logged with undo; a null object logs the null tag. Any nonzero code is
// raised.
void OM__log(Object* object) {
  if (int rc = UNDO_KZ_log_object(object ? object->askTag() : NULL_TAG)) ERROR_raise(rc);
}

bool OM__is_logged(const Object* object) { return object && UNDO_KZ_ask_object_logged(object->askTag()); }

// The flow is: size the object from `data`, take an SM_alloc block, set the pending values the
// Object constructor reads, then let the class's create callback build the object in that block.
Object* ObjectFactory::CreateObject(int classId, int memoryType, void* data) {
  const ClassRegistrant* cls = host::classOfId(classId);
  if (!cls) ERROR_raise(kUnknownObjectClass);
  if (!cls->create || !cls->size) ERROR_raise(kNotCreatable);
  std::size_t size = cls->size(data);
  void* memory = SM_alloc(size);
  ObjectTable& t = objects();
  t.pendingClass = classId;
  t.pendingTag = host::newTag();
  t.pendingMemory = memory;
  Object* object = nullptr;
  try {
    object = cls->create(memory, memoryType, data);
  } catch (...) {
    t.pendingClass = -1;
    t.pendingTag = NULL_TAG;
    t.pendingMemory = nullptr;
    SM_free(memory);
    throw;
  }
  // The pending values are cleared so a later construction outside CreateObject does not reuse
  // this object's tag.
  t.pendingClass = -1;
  t.pendingTag = NULL_TAG;
  t.pendingMemory = nullptr;
  return object;
}

}  // namespace OM
}  // namespace Corvane

// A null object does nothing; an object unknown to the table raises kNotAnObject. Attributes are
// released before the destructor runs, and the block is freed last.
void OM_delete_object(Object* object) {
  if (!object) return;
  auto it = objects().records.find(object);
  if (it == objects().records.end()) ERROR_raise(kNotAnObject);
  // The record is copied rather than referenced because the destructor erases the table entry,
  // which would leave a reference dangling.
  ObjectRecord rec = it->second;
  releaseAttributes(object, rec.classId);
  object->~Object();
  objects().records.erase(object);
  SM_free(rec.memory);
}

// This is a linear scan of every live object; the null tag gives null without scanning.
Object* OM_object_of_tag(tag_t tag) {
  if (tag == NULL_TAG) return nullptr;
  for (auto& [obj, rec] : objects().records)
    if (rec.tag == tag) return const_cast<Object*>(obj);
  return nullptr;
}

bool OM_ask_logical(const Object* o, const AttributeId& id) { return askElem<bool>(o, id, Corvane::OM::kLogical, 0); }
void OM_set_logical(Object* o, const AttributeId& id, bool v) { setElem<bool>(o, id, Corvane::OM::kLogical, 0, v); }
bool OM_ask_logical_elem(const Object* o, const AttributeId& id, int i) {
  return askElem<bool>(o, id, Corvane::OM::kLogical, i);
}
void OM_set_logical_elem(Object* o, const AttributeId& id, int i, bool v) {
  setElem<bool>(o, id, Corvane::OM::kLogical, i, v);
}
int OM_ask_int(const Object* o, const AttributeId& id) { return askElem<int>(o, id, Corvane::OM::kInteger, 0); }
void OM_set_int(Object* o, const AttributeId& id, int v) { setElem<int>(o, id, Corvane::OM::kInteger, 0, v); }
int OM_ask_int_elem(const Object* o, const AttributeId& id, int i) { return askElem<int>(o, id, Corvane::OM::kInteger, i); }
void OM_set_int_elem(Object* o, const AttributeId& id, int i, int v) { setElem<int>(o, id, Corvane::OM::kInteger, i, v); }
double OM_ask_real(const Object* o, const AttributeId& id) { return askElem<double>(o, id, Corvane::OM::kReal, 0); }
void OM_set_real(Object* o, const AttributeId& id, double v) { setElem<double>(o, id, Corvane::OM::kReal, 0, v); }
double OM_ask_real_elem(const Object* o, const AttributeId& id, int i) {
  return askElem<double>(o, id, Corvane::OM::kReal, i);
}
void OM_set_real_elem(Object* o, const AttributeId& id, int i, double v) {
  setElem<double>(o, id, Corvane::OM::kReal, i, v);
}
tag_t OM_ask_tag(const Object* o, const AttributeId& id) { return askElem<tag_t>(o, id, Corvane::OM::kTag, 0); }
void OM_set_tag(Object* o, const AttributeId& id, tag_t v) { setElem<tag_t>(o, id, Corvane::OM::kTag, 0, v); }
tag_t OM_ask_tag_elem(const Object* o, const AttributeId& id, int i) { return askElem<tag_t>(o, id, Corvane::OM::kTag, i); }
void OM_set_tag_elem(Object* o, const AttributeId& id, int i, tag_t v) { setElem<tag_t>(o, id, Corvane::OM::kTag, i, v); }

// An unset string reads as "".
const char* OM_ask_string_elem(const Object* o, const AttributeId& id, int i) {
  const char* s = askElem<char*>(o, id, Corvane::OM::kString, i);
  return s ? s : "";
}
// The new string is copied before the old one is freed, so passing the attribute's own current
// string still works.
void OM_set_string_elem(Object* o, const AttributeId& id, int i, const char* v) {
  char* old = askElem<char*>(o, id, Corvane::OM::kString, i);
  setElem<char*>(o, id, Corvane::OM::kString, i, SM_string_copy(v ? v : ""));
  SM_free(old);
}
const char* OM_ask_string(const Object* o, const AttributeId& id) { return OM_ask_string_elem(o, id, 0); }
void OM_set_string(Object* o, const AttributeId& id, const char* v) { OM_set_string_elem(o, id, 0, v); }

void* OM_ask_pointer(const Object* o, const AttributeId& id) { return askElem<void*>(o, id, Corvane::OM::kPointer, 0); }
void OM_set_pointer(Object* o, const AttributeId& id, void* v) { setElem<void*>(o, id, Corvane::OM::kPointer, 0, v); }
void OM_set_one_way_pointer(Object* o, const AttributeId& id, Object* v) {
  setElem<void*>(o, id, Corvane::OM::kPointer, 0, static_cast<void*>(v));
}

// A single value reports 1, an inline array its declared count, and a runtime array its current
// length. The object is checked through slotOf with the row's own type.
int OM_ask_array_length(const Object* o, const AttributeId& id) {
  if (!id.isSet()) ERROR_raise(kAttributeUnset);
  const ClassRegistrant* cls = host::classOfId(id.classId);
  if (!cls || id.index >= cls->numAttributes) ERROR_raise(kAttributeUnset);
  const ClassAttributeStruct& row = cls->attributes[id.index];
  Slot slot = slotOf(o, id, row.type);
  if (row.elements != Corvane::OM::kRuntimeArray) return row.elements == 0 ? 1 : static_cast<int>(row.elements);
  return static_cast<int>(reinterpret_cast<Corvane::OM::VarArray*>(slot.base)->length);
}

// Only runtime arrays can be resized; a negative length raises kBadIndex. For example, shrinking a
// string array from 3 to 1 frees strings 1 and 2 and copies element 0. A length of 0 leaves data
// null.
void OM_set_array_length(Object* o, const AttributeId& id, int length) {
  if (!id.isSet()) ERROR_raise(kAttributeUnset);
  const ClassRegistrant* cls = host::classOfId(id.classId);
  if (!cls || id.index >= cls->numAttributes) ERROR_raise(kAttributeUnset);
  const ClassAttributeStruct& row = cls->attributes[id.index];
  if (row.elements != Corvane::OM::kRuntimeArray || length < 0) ERROR_raise(kBadIndex);
  Slot slot = slotOf(o, id, row.type);
  auto* arr = reinterpret_cast<Corvane::OM::VarArray*>(slot.base);
  std::size_t size = elementSize(row.type);
  unsigned int n = static_cast<unsigned int>(length);
  if (row.type == Corvane::OM::kString)
    for (unsigned int i = n; i < arr->length; ++i) SM_free(static_cast<char**>(arr->data)[i]);
  void* data = n ? SM_alloc(size * n) : nullptr;
  if (arr->data && data) std::memcpy(data, arr->data, size * std::min(n, arr->length));
  SM_free(arr->data);
  arr->data = data;
  arr->length = n;
}

// The count comes back even when `strings` is null. When the count is 0, *strings is not written.
// Otherwise the array and each copied string are newly allocated for the caller.
int OM_ask_strings(const Object* o, const AttributeId& id, char*** strings) {
  int count = OM_ask_array_length(o, id);
  if (!strings || count <= 0) return count;
  char** out = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<std::size_t>(count)));
  for (int i = 0; i < count; ++i) out[i] = SM_string_copy(OM_ask_string_elem(o, id, i));
  *strings = out;
  return count;
}

// A null list or a count of 0 or less empties the array.
void OM_set_strings(Object* o, const AttributeId& id, int count, const char* const* strings) {
  int n = strings && count > 0 ? count : 0;
  OM_set_array_length(o, id, n);
  for (int i = 0; i < n; ++i) OM_set_string_elem(o, id, i, strings[i]);
}

namespace host {

const ClassRegistrant* findClass(const std::string& name) {
  const auto& byName = registry().byName;
  auto found = byName.find(name);
  return found != byName.end() ? found->second : nullptr;
}

// Valid ids run from 1 to the number of registered classes; anything else gives null.
const ClassRegistrant* classOfId(int classId) {
  auto& c = registry().classes;
  if (classId < 1 || classId > static_cast<int>(c.size())) return nullptr;
  return c[classId - 1];
}

// A class matches when the stored name equals its name or any of its old names, and the same holds
// for the schema. Classes are tried in registration order, so the first match wins.
const ClassRegistrant* resolveStoredClass(const std::string& className, const std::string& schemaName) {
  for (ClassRegistrant* c : registry().classes) {
    bool nameOk = className == c->name;
    for (const std::string& old : c->oldNames) nameOk = nameOk || old == className;
    bool schemaOk = schemaName == c->schemaName;
    for (const std::string& old : c->oldSchemas) schemaOk = schemaOk || old == schemaName;
    if (nameOk && schemaOk) return c;
  }
  return nullptr;
}

// The class itself counts as its own ancestor.
bool classIsA(int classId, const std::string& ancestorName) {
  for (const ClassRegistrant* c = classOfId(classId); c; c = findClass(c->parentName))
    if (ancestorName == c->name) return true;
  return false;
}

std::vector<const ClassRegistrant*> registeredClasses() {
  return std::vector<const ClassRegistrant*>(registry().classes.begin(), registry().classes.end());
}

// Entries are sorted by creation order, because the table itself iterates in address order.
std::vector<Object*> liveObjects() {
  std::vector<std::pair<long, Object*>> v;
  for (auto& [obj, rec] : objects().records) v.push_back({rec.order, const_cast<Object*>(obj)});
  std::sort(v.begin(), v.end());
  std::vector<Object*> out;
  for (auto& p : v) out.push_back(p.second);
  return out;
}

void storeWithPart(Object* object, tag_t part) {
  auto it = objects().records.find(object);
  if (it == objects().records.end()) ERROR_raise(kNotAnObject);
  it->second.part = part;
}

tag_t storedPart(const Object* object) {
  auto it = objects().records.find(object);
  return it == objects().records.end() ? NULL_TAG : it->second.part;
}

// The JSON gives class, schema, tag and every row, ancestors included. A single value is stored as
// a scalar and an array as a list. A reference is stored as its target's tag, and an untyped
// pointer as null.
nlohmann::json objectToJson(const Object* object) {
  const ObjectRecord& rec = recordOf(object);
  const ClassRegistrant* cls = classOfId(rec.classId);
  nlohmann::json j;
  j["class"] = cls ? cls->name : "";
  j["schema"] = cls ? cls->schemaName : "";
  j["tag"] = rec.tag;
  nlohmann::json atts = nlohmann::json::object();
  for (const ClassAttributeStruct* row : allRows(rec.classId)) {
    const char* base = reinterpret_cast<const char*>(object) + row->offset;
    unsigned int n = row->elements;
    const char* data = base;
    if (n == Corvane::OM::kRuntimeArray) {
      auto* arr = reinterpret_cast<const Corvane::OM::VarArray*>(base);
      n = arr->length;
      data = static_cast<const char*>(arr->data);
    }
    auto one = [&](unsigned int i) -> nlohmann::json {
      const char* p = data + elementSize(row->type) * i;
      switch (row->type) {
        case Corvane::OM::kLogical: { bool v; std::memcpy(&v, p, sizeof v); return v; }
        case Corvane::OM::kInteger: { int v; std::memcpy(&v, p, sizeof v); return v; }
        case Corvane::OM::kReal: { double v; std::memcpy(&v, p, sizeof v); return v; }
        case Corvane::OM::kTag: { tag_t v; std::memcpy(&v, p, sizeof v); return v; }
        case Corvane::OM::kString: { const char* v; std::memcpy(&v, p, sizeof v); return v ? v : ""; }
        case Corvane::OM::kReference: {
          const Object* v; std::memcpy(&v, p, sizeof v);
          return v ? v->askTag() : NULL_TAG;
        }
        default: break;  // untyped pointers are not stored
      }
      return nullptr;
    };
    if (row->elements == 0) {
      atts[row->name] = one(0);
    } else {
      nlohmann::json arr = nlohmann::json::array();
      for (unsigned int i = 0; i < n; ++i) arr.push_back(one(i));
      atts[row->name] = arr;
    }
  }
  j["attributes"] = atts;
  return j;
}

// The stored attribute values of an object, set by their rows.
static void fillAttributes(Object* object, const ClassRegistrant& cls, const nlohmann::json& atts) {
  // A row missing from the stored attributes keeps whatever the create callback left. Reference
  // and pointer rows are skipped, since stored tags are not turned back into objects here.
  for (const ClassAttributeStruct* row : allRows(*cls.classId)) {
    if (!atts.contains(row->name)) continue;
    const nlohmann::json& v = atts[row->name];
    if (row->type == Corvane::OM::kReference || row->type == Corvane::OM::kPointer) continue;
    std::vector<nlohmann::json> values;
    if (row->elements == 0) values.push_back(v);
    else for (const auto& e : v) values.push_back(e);
    // A runtime array is first resized to the stored count; an inline array stops at its declared
    // count, and extra stored values are ignored.
    if (row->elements == Corvane::OM::kRuntimeArray)
      OM_set_array_length(object, *row->attributeId, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      int idx = static_cast<int>(i);
      if (row->elements != Corvane::OM::kRuntimeArray && row->elements != 0 && i >= row->elements) break;
      const AttributeId& id = *row->attributeId;
      // A stored value must be of the row's kind: a number with a fraction,
      // or out of range, is no stored integer nor tag.
      const nlohmann::json& v = values[i];
      const bool fits = row->type == Corvane::OM::kLogical   ? v.is_boolean()
                        : row->type == Corvane::OM::kInteger ? v.is_number_integer() && v >= INT_MIN && v <= INT_MAX
                        : row->type == Corvane::OM::kReal    ? v.is_number()
                        : row->type == Corvane::OM::kTag     ? v.is_number_unsigned() && v <= UINT_MAX
                        : row->type == Corvane::OM::kString  ? v.is_string()
                                                             : true;
      // objectFromJson catches this and deletes the half-filled object before the exception goes
      // on.
      if (!fits) throw std::invalid_argument(std::string("attribute \"") + row->name + "\" holds a value of the wrong kind");
      switch (row->type) {
        case Corvane::OM::kLogical: OM_set_logical_elem(object, id, idx, values[i].get<bool>()); break;
        case Corvane::OM::kInteger: OM_set_int_elem(object, id, idx, values[i].get<int>()); break;
        case Corvane::OM::kReal: OM_set_real_elem(object, id, idx, values[i].get<double>()); break;
        case Corvane::OM::kTag: OM_set_tag_elem(object, id, idx, values[i].get<tag_t>()); break;
        case Corvane::OM::kString:
          OM_set_string_elem(object, id, idx, values[i].get<std::string>().c_str());
          break;
        default: break;
      }
    }
  }
}

// The object is created with memory type 1 and no data, then filled from the stored attributes.
Object* objectFromJson(const nlohmann::json& stored) {
  const ClassRegistrant* cls =
      resolveStoredClass(stored.value("class", std::string()), stored.value("schema", std::string()));
  if (!cls) ERROR_raise(kUnknownObjectClass);
  Object* object = Corvane::OM::ObjectFactory::CreateObject(*cls->classId, 1, nullptr);
  // A record without "attributes" gives an empty object, so every row keeps its constructed value.
  const nlohmann::json& atts = stored.value("attributes", nlohmann::json::object());
  // A stored value of the wrong kind stops the load: the half-filled object
  // goes before the JSON library's exception travels on.
  try {
    fillAttributes(object, *cls, atts);
  } catch (...) {
    OM_delete_object(object);
    throw;
  }
  return object;
}


// Each host class gets the next number, starting at 0x1000, and no attributes. Its schema is also
// listed as its one old schema, so stored records of that schema resolve to it.
void registerHostClass(const char* name, const char* parent, int* classId, Corvane::OM::CreateCallback create,
                       Corvane::OM::SizeCallback size) {
  static const char* const schemas[] = {"Corvane::HOST"};
  static unsigned int number = 0x1000;
  void* memory = Corvane::Memory::CppMemory::allocate(sizeof(ClassRegistrant));
  new (memory) ClassRegistrant(name, 0, nullptr, classId, number++, 0x1000, 0, nullptr, parent, "Corvane::HOST", 1,
                               schemas, 0, create, size, nullptr, nullptr);
}

// The live list is taken again on every pass because a destructor may already have deleted other
// objects. The oldest live object is always deleted first.
void deleteAllObjects() {
  // Delete applications before their parts: an object whose destructor
  // deletes others (a wizard its groups) removes them from the table itself.
  for (;;) {
    std::vector<Object*> live = liveObjects();
    if (live.empty()) break;
    OM_delete_object(live.front());
  }
}

}  // namespace host
