// Host object manager: class registrants, class ids and attribute ids filled
// when a class is taken in, object creation through registered callbacks,
// typed attribute access by id, deletion, tags, and the stored form of
// objects under their class and schema names.
//
// Attributes live in the objects themselves: a registrant's attribute row
// gives the member's byte offset, type code and element count, and the
// typed access reads and writes the member there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/model.h"

namespace Corvane {
namespace OM {

// An attribute id: unset it holds (0, -1, -1); the host fills it with
// (schema index, class id, attribute index) when it takes in the class.
struct AttributeId {
  int schema = 0;
  int classId = -1;
  int index = -1;
  bool isSet() const { return classId >= 0 && index >= 0; }
};

class Object;

typedef Object* (*CreateCallback)(void* memory, int memoryType, void* data);
typedef std::size_t (*SizeCallback)(void* data);

// Attribute type codes.
enum AttributeType {
  kLogical = 0,
  kInteger = 3,
  kReference = 4,
  kReal = 6,
  kTag = 9,
  kString = 13,
  kPointer = 15,
};

// Element count of an array whose length is set at run time.
constexpr unsigned int kRuntimeArray = 0xFFFFFFFFu;

// The member layout of a run-time array attribute.
struct VarArray {
  unsigned int length = 0;
  void* data = nullptr;
};

// One attribute row of a registrant's table. The row is a record the
// plug-in hands the host, so its layout is binding for every tool: 128
// bytes, pointers 8 bytes, each field at its fixed offset (pinned below);
// the reserved space between the fields stays 0.
struct ClassAttributeStruct {
  int* classId = nullptr;                        // 0
  AttributeId* attributeId = nullptr;            // 8
  AttributeId secondId;                          // 16, 12 bytes
  const char* name = nullptr;                    // 32
  unsigned int number = 0;                       // 40
  unsigned int zero = 0;                         // 44
  int type = 0;                                  // 48
  unsigned int flags = 0;                        // 52
  unsigned int offset = 0;                       // 56: the member's position in the object
  unsigned int elements = 0;                     // 60: 0 single, n fixed, kRuntimeArray
  unsigned char reserved1[24] = {};              // 64
  int numAllowedClasses = 0;                     // 88
  unsigned int reserved2 = 0;                    // 92
  const char* const* allowedClasses = nullptr;   // 96
  unsigned char reserved3[24] = {};              // 104
};
static_assert(sizeof(AttributeId) == 12, "an attribute id is three integers");
static_assert(sizeof(ClassAttributeStruct) == 128, "an attribute row is 128 bytes");
static_assert(offsetof(ClassAttributeStruct, classId) == 0, "class id at 0");
static_assert(offsetof(ClassAttributeStruct, attributeId) == 8, "attribute id at 8");
static_assert(offsetof(ClassAttributeStruct, secondId) == 16, "second attribute id at 16");
static_assert(offsetof(ClassAttributeStruct, name) == 32, "name at 32");
static_assert(offsetof(ClassAttributeStruct, number) == 40, "attribute index at 40");
static_assert(offsetof(ClassAttributeStruct, zero) == 44, "zero at 44");
static_assert(offsetof(ClassAttributeStruct, type) == 48, "type code at 48");
static_assert(offsetof(ClassAttributeStruct, flags) == 52, "flags at 52");
static_assert(offsetof(ClassAttributeStruct, offset) == 56 && sizeof(ClassAttributeStruct::offset) == 4,
              "member position, 4 bytes at 56");
static_assert(offsetof(ClassAttributeStruct, elements) == 60 && sizeof(ClassAttributeStruct::elements) == 4,
              "element count, 4 bytes at 60");
static_assert(offsetof(ClassAttributeStruct, numAllowedClasses) == 88, "referenced-class count at 88");
static_assert(offsetof(ClassAttributeStruct, allowedClasses) == 96, "referenced-class list at 96");

class ClassRegistrant {
 public:
  ClassRegistrant(const char* className, int numOldNames, const char* const* oldNames, int* classId,
                  unsigned int classNumber, unsigned int classFlags, int numAttributes,
                  ClassAttributeStruct* attributes, const char* parentName, const char* schemaName,
                  int numOldSchemas, const char* const* oldSchemas, int zero, CreateCallback create,
                  SizeCallback size, void* allocate, void* destroy);
  static void* operator new(std::size_t, void* memory) { return memory; }
  static void operator delete(void* memory);
  static void operator delete(void*, void*) {}

  // What the registrant declared, as the host took it in.
  const char* name;
  std::vector<std::string> oldNames;
  const char* const* oldNameList;
  const char* const* oldSchemaList;
  int* classId;
  unsigned int classNumber;
  unsigned int classFlags;
  int numAttributes;
  ClassAttributeStruct* attributes;
  std::string parentName;
  std::string schemaName;
  std::vector<std::string> oldSchemas;
  int zero;
  CreateCallback create;
  SizeCallback size;
};

// Root of every object-manager class. Constructed with the host's two
// construction arguments, which it hands to CustomConstructObjectFunction.
class Object {
 public:
  Object(int memoryType, void* data);
  virtual ~Object();
  static void CustomConstructObjectFunction(Object* object, int memoryType, void* data);
  // The class id the object was created with, -1 for objects the host did
  // not create.
  int askClassId() const;
  tag_t askTag() const;
  static void* operator new(std::size_t, void* memory) { return memory; }
  static void operator delete(void*, void*) {}
  static void operator delete(void*) {}
};

class MethodicObject : public Object {
 public:
  MethodicObject(int memoryType, void* data) : Object(memoryType, data) {}
};
class StorableObject : public MethodicObject {
 public:
  StorableObject(int memoryType, void* data) : MethodicObject(memoryType, data) {}
};
class TaggedObject : public StorableObject {
 public:
  TaggedObject(int memoryType, void* data) : StorableObject(memoryType, data) {}
};

// model: logs the object for undo in the current undo step before a member
// of it is written directly (UNDO_KZ_log_object); raises the undo log's code.
void OM__log(Object* object);
// Whether the object is already logged in the current undo step.
bool OM__is_logged(const Object* object);

struct ObjectFactory {
  // model: allocates an object of the class with its size callback, builds it
  // with its create callback and gives it a tag. Raises when the class is
  // unknown or cannot be created (no size callback).
  static Object* CreateObject(int classId, int memoryType, void* data);
};

}  // namespace OM
}  // namespace Corvane

// The value the second attribute id of every attribute row holds.
extern const Corvane::OM::AttributeId OM_null_attribute;

// model: deletes an object: releases its strings and run-time arrays, runs
// its destructor and frees its memory. Null does nothing.
void OM_delete_object(Corvane::OM::Object* object);
Corvane::OM::Object* OM_object_of_tag(tag_t tag);

// Typed access. Each raises when the id is unset, belongs to a class the
// object is not of, or the type does not match the attribute's.
bool OM_ask_logical(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_logical(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, bool value);
bool OM_ask_logical_elem(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index);
void OM_set_logical_elem(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index, bool value);
int OM_ask_int(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_int(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int value);
int OM_ask_int_elem(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index);
void OM_set_int_elem(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index, int value);
double OM_ask_real(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_real(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, double value);
double OM_ask_real_elem(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index);
void OM_set_real_elem(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index, double value);
tag_t OM_ask_tag(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_tag(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, tag_t value);
tag_t OM_ask_tag_elem(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index);
void OM_set_tag_elem(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index, tag_t value);
// The string attribute's text (owned by the object; "" when unset).
const char* OM_ask_string(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_string(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, const char* value);
const char* OM_ask_string_elem(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index);
void OM_set_string_elem(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int index, const char* value);
// Untyped pointers and object references.
void* OM_ask_pointer(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_pointer(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, void* value);
void OM_set_one_way_pointer(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id,
                            Corvane::OM::Object* value);
// A run-time string array as a whole: its length, and with `strings` new
// copies in host memory (the array and each text; the caller frees them),
// left untouched when the array is empty. Setting replaces the array.
int OM_ask_strings(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, char*** strings);
void OM_set_strings(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int count,
                    const char* const* strings);
// Run-time arrays.
int OM_ask_array_length(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id);
void OM_set_array_length(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int length);
