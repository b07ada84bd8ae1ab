// Registration of the library's persistent classes with the host object
// manager: the class-id globals, the attribute rows and the registrant, built
// the same way for every class. Each class's own file lists its rows.
#pragma once

#include <cstddef>

#include "host/om.h"

// Declares, inside a persistent class, what every such class has: its class
// id reference, its registration function, the protected constructor the
// host builds it with, and a virtual destructor.
#define ZR_PERSISTENT_CLASS(Class)                                                     \
 public:                                                                               \
  using ZrFieldSelf = Class;                                                           \
  static int& ThisClassId;                                                             \
  static void registerClass();                                                         \
  ~Class() override;                                                                   \
                                                                                       \
 protected:                                                                            \
  Class(int memoryType, void* data);                                                   \
  friend Corvane::OM::Object* Create##Class##Callback(void* memory, int memoryType, void* data); \
                                                                                       \
 private:

// Declares at namespace level the class-id global and the two callbacks.
#define ZR_PERSISTENT_CLASS_GLOBALS(Class)                                   \
  extern int Class##ClassId;                                                 \
  Corvane::OM::Object* Create##Class##Callback(void* memory, int memoryType, void* data); \
  std::size_t SizeOf##Class##Callback(void* data);

// Defines, at namespace level, the class-id global, the constructor, the
// destructor and the create and size callbacks.
#define ZR_DEFINE_PERSISTENT_CLASS(Class, Parent)                                          \
  int Class##ClassId = 0;                                                                  \
  int& Class::ThisClassId = Class##ClassId;                                                \
  Class::Class(int memoryType, void* data) : Parent(memoryType, data) {}                  \
  Class::~Class() {}                                                                       \
  Corvane::OM::Object* Create##Class##Callback(void* memory, int memoryType, void* data) { \
    if (!memory) return nullptr;                                                           \
    return new (memory) Class(memoryType, data);                                           \
  }                                                                                        \
  std::size_t SizeOf##Class##Callback(void*) { return sizeof(Class); }

// The factory of a wizard's step group: creates the object by its class id
// and initialises it with `Init`'s init_object (the class or a base).
#define ZR_DECLARE_GROUP_FACTORY(Class)                                                                 \
  struct Class##Factory {                                                                              \
    static Class* object(WIZARD_app* app, const char* label, const char* smallBitmap,                  \
                         const char* bannerBitmap, bool flag);                                         \
  };
#define ZR_DEFINE_GROUP_FACTORY(Class, Init)                                                           \
  Class* Class##Factory::object(WIZARD_app* app, const char* label, const char* smallBitmap,           \
                                const char* bannerBitmap, bool flag) {                                 \
    return tessun::createObjectAs<Class, Init>(Class##ClassId, app, label, smallBitmap, bannerBitmap, flag); \
  }

// The factory of a wizard's step, the same way.
#define ZR_DECLARE_STEP_FACTORY(Class)                                                                  \
  struct Class##Factory {                                                                              \
    static Class* object(WIZARD_app* app, const char* label, const char* bitmap, int setting1,        \
                         int setting2, bool flag, int setting3, const char** intro, int introCount);   \
  };
#define ZR_DEFINE_STEP_FACTORY(Class, Init)                                                            \
  Class* Class##Factory::object(WIZARD_app* app, const char* label, const char* bitmap, int setting1,  \
                                int setting2, bool flag, int setting3, const char** intro,             \
                                int introCount) {                                                      \
    return tessun::createObjectAs<Class, Init>(Class##ClassId, app, label, bitmap, setting1, setting2, \
                                               flag, setting3, intro, introCount);                     \
  }

namespace tessun {

// Attribute numbers and class numbers of a schema run from this base.
constexpr unsigned int kSchemaNumberBase = 0x80000000u;

// Class flags.
constexpr unsigned int kClassFlagsOrdinary = 0x1000;
constexpr unsigned int kClassFlagsStepBase = 0x1001;
constexpr unsigned int kClassFlagsBlockDialog = 0x1200;

// Attribute flags.
constexpr unsigned int kAttFlagsValue = 0x1;
constexpr unsigned int kAttFlagsString = 0x201;
constexpr unsigned int kAttFlagsTag = 0x1000001;
constexpr unsigned int kAttFlagsTagArray = 0x1000201;
constexpr unsigned int kAttFlagsBlockReference = 0x10001;
constexpr unsigned int kAttFlagsFeatureRecord = 0x1404001;

// One attribute row as a class lists it.
struct AttributeSpec {
  Corvane::OM::AttributeId* id;
  const char* name;
  unsigned int number;  // n of 0x80000000 + n
  int type;
  unsigned int flags;
  std::size_t offset;
  unsigned int elements;           // 0 single, n fixed, kRuntimeArray
  const char* allowedClass;        // references only
};

// A class as it registers.
struct ClassSpec {
  const char* name;                // namespace-qualified
  int* classId;
  unsigned int number;             // n of 0x80000000 + n
  unsigned int flags;
  const char* parent;
  const char* schema;
  bool wizardNames;                // old names: the unqualified class and schema names
  Corvane::OM::CreateCallback create;
  Corvane::OM::SizeCallback size;  // null for the step bases
};

// Fills `table` from `rows` the first time (`filled` remembers it), then
// allocates and constructs the class's registrant and returns it. Before
// calling, the class's attribute ids hold (0, -1, -1).
Corvane::OM::ClassRegistrant* registerClass(const ClassSpec& cls, const AttributeSpec* rows, int count,
                                            Corvane::OM::ClassAttributeStruct* table, bool& filled);

// Registers the classes at load, in the order listed: a file's registrar
// is one `const ClassRegistrar<A, B, ...> name;` in its anonymous namespace.
template <class... Classes>
struct ClassRegistrar {
  ClassRegistrar() { (Classes::registerClass(), ...); }
};

// What every class factory does: creates an object of the class by its id
// (memory type 1) and initialises it with the factory's arguments.
template <class T, class... Args>
T* createObject(int classId, Args... args) {
  auto* object = static_cast<T*>(Corvane::OM::ObjectFactory::CreateObject(classId, 1, nullptr));
  object->init_object(args...);
  return object;
}

// The same with the initialisation of a base class.
template <class T, class Base, class... Args>
T* createObjectAs(int classId, Args... args) {
  auto* object = static_cast<T*>(Corvane::OM::ObjectFactory::CreateObject(classId, 1, nullptr));
  object->Base::init_object(args...);
  return object;
}

// A stored tag array: its length, and with `tags` a new copy in host
// memory (the caller frees it), null when the array is empty.
void askTags(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int* count, tag_t** tags);
// Replaces a stored tag array with `count` tags; a negative count leaves
// it, null tags empty it.
void setTags(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int count, const tag_t* tags);
// The same for a stored array of reals.
void askReals(const Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int* count, double** values);
void setReals(Corvane::OM::Object* object, const Corvane::OM::AttributeId& id, int count, const double* values);

}  // namespace tessun
