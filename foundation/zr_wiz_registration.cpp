// Builds attribute tables and registrants for the library's classes.
#include "foundation/zr_wiz_registration.h"

#include <cstring>
#include <string>

#include "host/memory.h"

namespace tessun {

namespace {

// The unqualified form of a namespace-qualified name, kept for the life of
// the process (registrants refer to it).
const char* unqualified(const char* name) {
  // strrchr finds the last ':', so "Corvane::ZR_WIZ" gives "ZR_WIZ" and a name with no colon comes
  // back whole; the result points into `name` itself, so it lives as long as that string does.
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

}  // namespace

// The table is filled from the rows, then the registrant is placed in host memory; with
// `wizardNames` the class also registers its unqualified names as old names.
Corvane::OM::ClassRegistrant* registerClass(const ClassSpec& cls, const AttributeSpec* rows, int count,
                                            Corvane::OM::ClassAttributeStruct* table, bool& filled) {
  // Rows are written only on the first call for a table, and `filled` then stays true, so later
  // calls reuse the table as it stands.
  if (!filled) {
    for (int i = 0; i < count; ++i) {
      Corvane::OM::ClassAttributeStruct& r = table[i];
      r.classId = cls.classId;
      r.attributeId = rows[i].id;
      r.secondId = OM_null_attribute;
      r.name = rows[i].name;
      // Row numbers are offsets from the schema base, so a row number of 3 is stored as
      // 0x80000003.
      r.number = kSchemaNumberBase + rows[i].number;
      r.zero = 0;
      r.type = rows[i].type;
      r.flags = rows[i].flags;
      r.offset = static_cast<unsigned int>(rows[i].offset);
      r.elements = rows[i].elements;
      // A reference attribute gets a one-entry allowed-class list in persistent memory; nothing
      // here frees it.
      if (rows[i].allowedClass) {
        r.numAllowedClasses = 1;
        const char** allowed = static_cast<const char**>(SM_alloc_persistent(sizeof(const char*)));
        allowed[0] = rows[i].allowedClass;
        r.allowedClasses = allowed;
      } else {
        r.numAllowedClasses = 0;
        r.allowedClasses = nullptr;
      }
    }
    filled = true;
  }
  int numOld = 0;
  const char** oldNames = nullptr;
  int numOldSchemas = 0;
  const char** oldSchemas = nullptr;
  // For a class "Corvane::ZR_WIZ_step_group" in schema "Corvane::ZR_WIZ", the old name is
  // "ZR_WIZ_step_group" and the old schemas are "Corvane::ZR_WIZ" and "ZR_WIZ".
  if (cls.wizardNames) {
    numOld = 1;
    oldNames = static_cast<const char**>(SM_alloc_persistent(sizeof(const char*)));
    oldNames[0] = unqualified(cls.name);
    numOldSchemas = 2;
    oldSchemas = static_cast<const char**>(SM_alloc_persistent(2 * sizeof(const char*)));
    oldSchemas[0] = cls.schema;
    oldSchemas[1] = unqualified(cls.schema);
  }
  // The memory is allocated first and the registrant is built in it; if the constructor throws,
  // the class's operator delete releases the memory and the exception goes on to the caller.
  void* memory = Corvane::Memory::CppMemory::allocate(sizeof(Corvane::OM::ClassRegistrant));
  try {
    return new (memory) Corvane::OM::ClassRegistrant(
        cls.name, numOld, oldNames, cls.classId, kSchemaNumberBase + cls.number, cls.flags, count,
        count ? table : nullptr, cls.parent, cls.schema, numOldSchemas, oldSchemas, 0, cls.create, cls.size,
        nullptr, nullptr);
  } catch (...) {
    Corvane::OM::ClassRegistrant::operator delete(memory);
    throw;
  }
}

Corvane::OM::ClassRegistrant* registerFieldClass(const ClassSpec& cls, const AttributeSpec* rows, int count,
                                                 Corvane::OM::ClassAttributeStruct* table, bool& filled) {
  // Every attribute id is reset to (0, -1, -1) before registering, which meets registerClass's
  // precondition.
  for (int i = 0; i < count; ++i) *rows[i].id = Corvane::OM::AttributeId{0, -1, -1};
  return registerClass(cls, rows, count, table, filled);
}

void askTags(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int* count, tag_t** tags) {
  *count = OM_ask_array_length(object, id);
  // The length is always reported; a null `tags` asks for the count only.
  if (!tags) return;
  *tags = nullptr;
  if (*count <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*tags)[i] = OM_ask_tag_elem(object, id, i);
}

void setTags(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int count, const tag_t* tags) {
  if (count < 0) return;
  // Null tags set the length to 0, and the loop condition then skips every element.
  OM_set_array_length(object, id, tags ? count : 0);
  for (int i = 0; tags && i < count; ++i) OM_set_tag_elem(object, id, i, tags[i]);
}

void askReals(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int* count, double** values) {
  *count = OM_ask_array_length(object, id);
  if (!values) return;
  *values = nullptr;
  if (*count <= 0) return;
  *values = static_cast<double*>(SM_alloc(sizeof(double) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*values)[i] = OM_ask_real_elem(object, id, i);
}

void setReals(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int count, const double* values) {
  if (count < 0) return;
  OM_set_array_length(object, id, values ? count : 0);
  for (int i = 0; values && i < count; ++i) OM_set_real_elem(object, id, i, values[i]);
}

}  // namespace tessun
