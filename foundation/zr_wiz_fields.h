// Persistent classes declared as tables of their stored fields. One row per
// field gives its kind, name, attribute number and count; from it come the
// attribute id, the member that holds the value, the typed ask and set
// accessors, the attribute row and the registration, so a stored value is
// written once.
//
// A class lists its rows in an X-macro taking two row macros: `F` for a
// field with generated accessors, `G` for one whose accessors the class
// writes itself (several fields read together, a shape of its own):
//
//   #define ZR_XXWIZ_GROUP_FIELDS(F, G)
//     F(INT, Location, 0x2, 0, askLocation, setLocation)
//     F(REALS, HipPoint, 0x5, 3, askHipPoint, setHipPoint)
//     G(TAG_LIST, BezelCurves, 0x13, 0)
//
// (every line of the table but the last ends in a backslash), then
//
//   class ZR_XXWIZ_group : public ZR_WIZ_step_group {
//     ZR_PERSISTENT_CLASS(ZR_XXWIZ_group)
//     ZR_FIELDS(ZR_XXWIZ_GROUP_FIELDS)
//    public:
//     ...
//   };
//
// and the class's source file defines it with `ZR_DEFINE_CLASS`. The rows
// register in the order they are listed; members are laid out in that order.
//
// Kinds and the accessors `F` generates:
//   INT BOOL REAL TAG    void Ask(T* value)            void Set(T value)
//   INT_R BOOL_R REAL_R TAG_R
//                        T Ask()                       void Set(T value)
//   POINTER              void* Ask()                   void Set(void* value)
//   STRING               void Ask(char* text)          void Set(const char* text)
//                        (Count is the size of the caller's buffer; the
//                        stored text is cut to fit, an unset one reads "")
//   INTS REALS BOOLS TAGS (Count elements)
//                        void Ask(T* values)           void Set(const T* values)
//   INTS_I REALS_I BOOLS_I TAGS_I (Count elements)
//                        void Ask(int index, T* value) void Set(int index, T value)
//                        (an index outside 0 to Count - 1 reads and
//                        changes nothing)
//   STRINGS              Count texts (G rows only)
//   TAG_LIST             void Ask(int* count, tag_t** tags)  void Set(int count, tag_t* tags)
//                        (see tessun::askTags and tessun::setTags)
//   TAG_LIST_C           void Ask(int* count, tag_t** tags)  void Set(int count, const tag_t* tags)
//   INT_LIST REAL_LIST STRING_LIST
//                        no generated accessors (G rows only)
//   FREC                 a feature record reference (G rows only)
//   FILE_NEW_UI          a one-way reference to the host's File New
//                        object (G rows only)
//   INT_1 BOOL_1 REAL_1 TAG_1 STRING_1
//                        as INT BOOL REAL TAG STRING, for a single value
//                        that registers as an array of one element
//   STRING_A             void Ask(char** text)         void Set(const char* text)
//                        (a new copy in host memory the caller frees; an
//                        unset text reads "")
//   FILE_NEW_UI          a one-way reference to a File New dialog object
//                        (G rows only)
#pragma once

#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "foundation/zr_wiz_registration.h"
#include "host/memory.h"
#include "host/om.h"

namespace tessun {

// Tag type naming the class whose own rows are asked for: a base class's
// rows take their own tag, so a class without rows never registers its
// base's.
template <class T>
struct FieldsOf {};

template <class T, class = void>
struct HasOwnFields : std::false_type {};
template <class T>
struct HasOwnFields<T, std::void_t<decltype(T::fieldRows(FieldsOf<T>{}, nullptr))>> : std::true_type {};

// The class's own attribute rows and their count; none for a class
// declared without a field table.
template <class T>
const AttributeSpec* fieldRowsOf(int* count) {
  if constexpr (HasOwnFields<T>::value) {
    return T::fieldRows(FieldsOf<T>{}, count);
  } else {
    *count = 0;
    return nullptr;
  }
}

// Sets every attribute id of the rows to its unset value and registers the
// class with them.
Corvane::OM::ClassRegistrant* registerFieldClass(const ClassSpec& cls, const AttributeSpec* rows, int count,
                                                 Corvane::OM::ClassAttributeStruct* table, bool& filled);

}  // namespace tessun

// ---- kinds ------------------------------------------------------------------
// Each kind gives its stored member, its attribute type, flags and element
// count, an allowed class for references, and its accessors.

#define ZR_FK_STORE_INT(Name, Count) int Name
#define ZR_FK_STORE_BOOL(Name, Count) bool Name
#define ZR_FK_STORE_REAL(Name, Count) double Name
#define ZR_FK_STORE_TAG(Name, Count) tag_t Name
#define ZR_FK_STORE_INT_R ZR_FK_STORE_INT
#define ZR_FK_STORE_BOOL_R ZR_FK_STORE_BOOL
#define ZR_FK_STORE_REAL_R ZR_FK_STORE_REAL
#define ZR_FK_STORE_TAG_R ZR_FK_STORE_TAG
#define ZR_FK_STORE_POINTER(Name, Count) void* Name
#define ZR_FK_STORE_STRING(Name, Count) char* Name
#define ZR_FK_STORE_FREC(Name, Count) FEATURE_RECORD* Name
#define ZR_FK_STORE_FILE_NEW_UI(Name, Count) Corvane::OM::Object* Name
#define ZR_FK_STORE_INTS(Name, Count) int Name[Count]
#define ZR_FK_STORE_REALS(Name, Count) double Name[Count]
#define ZR_FK_STORE_BOOLS(Name, Count) bool Name[Count]
#define ZR_FK_STORE_TAGS(Name, Count) tag_t Name[Count]
#define ZR_FK_STORE_STRINGS(Name, Count) char* Name[Count]
#define ZR_FK_STORE_INTS_I ZR_FK_STORE_INTS
#define ZR_FK_STORE_REALS_I ZR_FK_STORE_REALS
#define ZR_FK_STORE_BOOLS_I ZR_FK_STORE_BOOLS
#define ZR_FK_STORE_TAGS_I ZR_FK_STORE_TAGS
#define ZR_FK_STORE_TAG_LIST(Name, Count) Corvane::OM::VarArray Name
#define ZR_FK_STORE_INT_LIST ZR_FK_STORE_TAG_LIST
#define ZR_FK_STORE_REAL_LIST ZR_FK_STORE_TAG_LIST
#define ZR_FK_STORE_STRING_LIST ZR_FK_STORE_TAG_LIST
#define ZR_FK_STORE_TAG_LIST_C ZR_FK_STORE_TAG_LIST
#define ZR_FK_STORE_INT_1 ZR_FK_STORE_INT
#define ZR_FK_STORE_BOOL_1 ZR_FK_STORE_BOOL
#define ZR_FK_STORE_REAL_1 ZR_FK_STORE_REAL
#define ZR_FK_STORE_TAG_1 ZR_FK_STORE_TAG
#define ZR_FK_STORE_STRING_1 ZR_FK_STORE_STRING
#define ZR_FK_STORE_STRING_A ZR_FK_STORE_STRING
#define ZR_FK_STORE_FILE_NEW_UI(Name, Count) Corvane::OM::Object* Name

// Attribute type, flags and elements of a row.
#define ZR_FK_ROW_INT(Count, Offset) Corvane::OM::kInteger, tessun::kAttFlagsValue, Offset, 0, nullptr
#define ZR_FK_ROW_BOOL(Count, Offset) Corvane::OM::kLogical, tessun::kAttFlagsValue, Offset, 0, nullptr
#define ZR_FK_ROW_REAL(Count, Offset) Corvane::OM::kReal, tessun::kAttFlagsValue, Offset, 0, nullptr
#define ZR_FK_ROW_TAG(Count, Offset) Corvane::OM::kTag, tessun::kAttFlagsTag, Offset, 0, nullptr
#define ZR_FK_ROW_INT_R ZR_FK_ROW_INT
#define ZR_FK_ROW_BOOL_R ZR_FK_ROW_BOOL
#define ZR_FK_ROW_REAL_R ZR_FK_ROW_REAL
#define ZR_FK_ROW_TAG_R ZR_FK_ROW_TAG
#define ZR_FK_ROW_POINTER(Count, Offset) Corvane::OM::kPointer, tessun::kAttFlagsValue, Offset, 0, nullptr
#define ZR_FK_ROW_STRING(Count, Offset) Corvane::OM::kString, tessun::kAttFlagsString, Offset, 0, nullptr
#define ZR_FK_ROW_FREC(Count, Offset) Corvane::OM::kReference, tessun::kAttFlagsFeatureRecord, Offset, 0, "Corvane::FEATURE_RECORD"
#define ZR_FK_ROW_FILE_NEW_UI(Count, Offset) \
  Corvane::OM::kReference, tessun::kAttFlagsValue, Offset, 0, "Corvane::Vestibel::FileNewUiType"
#define ZR_FK_ROW_INTS(Count, Offset) Corvane::OM::kInteger, tessun::kAttFlagsValue, Offset, Count, nullptr
#define ZR_FK_ROW_REALS(Count, Offset) Corvane::OM::kReal, tessun::kAttFlagsValue, Offset, Count, nullptr
#define ZR_FK_ROW_BOOLS(Count, Offset) Corvane::OM::kLogical, tessun::kAttFlagsValue, Offset, Count, nullptr
#define ZR_FK_ROW_TAGS(Count, Offset) Corvane::OM::kTag, tessun::kAttFlagsTag, Offset, Count, nullptr
#define ZR_FK_ROW_STRINGS(Count, Offset) Corvane::OM::kString, tessun::kAttFlagsString, Offset, Count, nullptr
#define ZR_FK_ROW_INTS_I ZR_FK_ROW_INTS
#define ZR_FK_ROW_REALS_I ZR_FK_ROW_REALS
#define ZR_FK_ROW_BOOLS_I ZR_FK_ROW_BOOLS
#define ZR_FK_ROW_TAGS_I ZR_FK_ROW_TAGS
#define ZR_FK_ROW_TAG_LIST(Count, Offset) Corvane::OM::kTag, tessun::kAttFlagsTagArray, Offset, Corvane::OM::kRuntimeArray, nullptr
#define ZR_FK_ROW_INT_LIST(Count, Offset) Corvane::OM::kInteger, tessun::kAttFlagsString, Offset, Corvane::OM::kRuntimeArray, nullptr
#define ZR_FK_ROW_REAL_LIST(Count, Offset) Corvane::OM::kReal, tessun::kAttFlagsString, Offset, Corvane::OM::kRuntimeArray, nullptr
#define ZR_FK_ROW_STRING_LIST(Count, Offset) Corvane::OM::kString, tessun::kAttFlagsString, Offset, Corvane::OM::kRuntimeArray, nullptr
#define ZR_FK_ROW_TAG_LIST_C ZR_FK_ROW_TAG_LIST
#define ZR_FK_ROW_INT_1(Count, Offset) Corvane::OM::kInteger, tessun::kAttFlagsValue, Offset, 1, nullptr
#define ZR_FK_ROW_BOOL_1(Count, Offset) Corvane::OM::kLogical, tessun::kAttFlagsValue, Offset, 1, nullptr
#define ZR_FK_ROW_REAL_1(Count, Offset) Corvane::OM::kReal, tessun::kAttFlagsValue, Offset, 1, nullptr
#define ZR_FK_ROW_TAG_1(Count, Offset) Corvane::OM::kTag, tessun::kAttFlagsTag, Offset, 1, nullptr
#define ZR_FK_ROW_STRING_1(Count, Offset) Corvane::OM::kString, tessun::kAttFlagsString, Offset, 1, nullptr
#define ZR_FK_ROW_STRING_A ZR_FK_ROW_STRING
#define ZR_FK_ROW_FILE_NEW_UI(Count, Offset) \
  Corvane::OM::kReference, tessun::kAttFlagsValue, Offset, 0, "Corvane::Vestibel::FileNewUiType"

// Accessors.
#define ZR_FK_SCALAR_ACCESS_(T, Om, Name, Ask, Set)                          \
  virtual void Ask(T* value) { *value = OM_ask_##Om(this, Name##AttId); } \
  virtual void Set(T value) { OM_set_##Om(this, Name##AttId, value); }
#define ZR_FK_RETURN_ACCESS_(T, Om, Name, Ask, Set)            \
  virtual T Ask() { return OM_ask_##Om(this, Name##AttId); } \
  virtual void Set(T value) { OM_set_##Om(this, Name##AttId, value); }
#define ZR_FK_ARRAY_ACCESS_(T, Om, Name, Count, Ask, Set)                                    \
  virtual void Ask(T* values) {                                                            \
    for (int i = 0; i < (Count); ++i) values[i] = OM_ask_##Om##_elem(this, Name##AttId, i); \
  }                                                                                        \
  virtual void Set(const T* values) {                                                      \
    for (int i = 0; i < (Count); ++i) OM_set_##Om##_elem(this, Name##AttId, i, values[i]); \
  }
#define ZR_FK_INDEX_ACCESS_(T, Om, Name, Count, Ask, Set)                                        \
  virtual void Ask(int index, T* value) {                                                      \
    if (index >= 0 && index < (Count)) *value = OM_ask_##Om##_elem(this, Name##AttId, index);  \
  }                                                                                            \
  virtual void Set(int index, T value) {                                                       \
    if (index >= 0 && index < (Count)) OM_set_##Om##_elem(this, Name##AttId, index, value);    \
  }

#define ZR_FK_ACCESS_INT(Name, Count, Ask, Set) ZR_FK_SCALAR_ACCESS_(int, int, Name, Ask, Set)
#define ZR_FK_ACCESS_BOOL(Name, Count, Ask, Set) ZR_FK_SCALAR_ACCESS_(bool, logical, Name, Ask, Set)
#define ZR_FK_ACCESS_REAL(Name, Count, Ask, Set) ZR_FK_SCALAR_ACCESS_(double, real, Name, Ask, Set)
#define ZR_FK_ACCESS_TAG(Name, Count, Ask, Set) ZR_FK_SCALAR_ACCESS_(tag_t, tag, Name, Ask, Set)
#define ZR_FK_ACCESS_INT_R(Name, Count, Ask, Set) ZR_FK_RETURN_ACCESS_(int, int, Name, Ask, Set)
#define ZR_FK_ACCESS_BOOL_R(Name, Count, Ask, Set) ZR_FK_RETURN_ACCESS_(bool, logical, Name, Ask, Set)
#define ZR_FK_ACCESS_REAL_R(Name, Count, Ask, Set) ZR_FK_RETURN_ACCESS_(double, real, Name, Ask, Set)
#define ZR_FK_ACCESS_TAG_R(Name, Count, Ask, Set) ZR_FK_RETURN_ACCESS_(tag_t, tag, Name, Ask, Set)
#define ZR_FK_ACCESS_POINTER(Name, Count, Ask, Set) ZR_FK_RETURN_ACCESS_(void*, pointer, Name, Ask, Set)
#define ZR_FK_ACCESS_STRING(Name, Count, Ask, Set)                                           \
  virtual void Ask(char* text) {                                                           \
    const char* stored = OM_ask_string(this, Name##AttId);                                 \
    std::snprintf(text, (Count), "%s", stored ? stored : "");                              \
  }                                                                                        \
  virtual void Set(const char* text) { OM_set_string(this, Name##AttId, text); }
#define ZR_FK_ACCESS_STRING_A(Name, Count, Ask, Set)                                        \
  virtual void Ask(char** text) { *text = SM_string_copy(OM_ask_string(this, Name##AttId)); } \
  virtual void Set(const char* text) { OM_set_string(this, Name##AttId, text); }
#define ZR_FK_ACCESS_INT_1 ZR_FK_ACCESS_INT
#define ZR_FK_ACCESS_BOOL_1 ZR_FK_ACCESS_BOOL
#define ZR_FK_ACCESS_REAL_1 ZR_FK_ACCESS_REAL
#define ZR_FK_ACCESS_TAG_1 ZR_FK_ACCESS_TAG
#define ZR_FK_ACCESS_STRING_1 ZR_FK_ACCESS_STRING
#define ZR_FK_ACCESS_INTS(Name, Count, Ask, Set) ZR_FK_ARRAY_ACCESS_(int, int, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_REALS(Name, Count, Ask, Set) ZR_FK_ARRAY_ACCESS_(double, real, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_BOOLS(Name, Count, Ask, Set) ZR_FK_ARRAY_ACCESS_(bool, logical, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_TAGS(Name, Count, Ask, Set) ZR_FK_ARRAY_ACCESS_(tag_t, tag, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_INTS_I(Name, Count, Ask, Set) ZR_FK_INDEX_ACCESS_(int, int, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_REALS_I(Name, Count, Ask, Set) ZR_FK_INDEX_ACCESS_(double, real, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_BOOLS_I(Name, Count, Ask, Set) ZR_FK_INDEX_ACCESS_(bool, logical, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_TAGS_I(Name, Count, Ask, Set) ZR_FK_INDEX_ACCESS_(tag_t, tag, Name, Count, Ask, Set)
#define ZR_FK_ACCESS_TAG_LIST(Name, Count, Ask, Set)                                                    \
  virtual void Ask(int* count, tag_t** tags) { tessun::askTags(this, Name##AttId, count, tags); } \
  virtual void Set(int count, tag_t* tags) { tessun::setTags(this, Name##AttId, count, tags); }
#define ZR_FK_ACCESS_TAG_LIST_C(Name, Count, Ask, Set)                                                  \
  virtual void Ask(int* count, tag_t** tags) { tessun::askTags(this, Name##AttId, count, tags); } \
  virtual void Set(int count, const tag_t* tags) { tessun::setTags(this, Name##AttId, count, tags); }

// ---- the table's expansions -------------------------------------------------

#define ZR_FIELD_ID_G_(Kind, Name, Number, Count) static inline Corvane::OM::AttributeId Name##AttId{0, -1, -1};
#define ZR_FIELD_ID_F_(Kind, Name, Number, Count, Ask, Set) \
  ZR_FIELD_ID_G_(Kind, Name, Number, Count)                 \
  ZR_FK_ACCESS_##Kind(Name, Count, Ask, Set)
#define ZR_FIELD_STORE_G_(Kind, Name, Number, Count) ZR_FK_STORE_##Kind(Name, Count);
#define ZR_FIELD_STORE_F_(Kind, Name, Number, Count, Ask, Set) ZR_FIELD_STORE_G_(Kind, Name, Number, Count)
#define ZR_FIELD_ROW_G_(Kind, Name, Number, Count) \
  {&Name##AttId, #Name, Number, ZR_FK_ROW_##Kind(Count, offsetof(ZrFieldSelf, Name))},
#define ZR_FIELD_ROW_F_(Kind, Name, Number, Count, Ask, Set) ZR_FIELD_ROW_G_(Kind, Name, Number, Count)

// The stored members are reached by the object manager through their
// offsets, so the compiler sees no use of them.
#if defined(__clang__)
#define ZR_FIELDS_STORAGE_BEGIN_ \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wunused-private-field\"")
#define ZR_FIELDS_STORAGE_END_ _Pragma("clang diagnostic pop")
#else
#define ZR_FIELDS_STORAGE_BEGIN_
#define ZR_FIELDS_STORAGE_END_
#endif

// Declares, inside a persistent class after ZR_PERSISTENT_CLASS, the
// attribute ids and accessors (public), the stored members (private) and
// the class's rows. Leaves the access private.
#define ZR_FIELDS(LIST)                                                                             \
 public:                                                                                            \
  LIST(ZR_FIELD_ID_F_, ZR_FIELD_ID_G_)                                                              \
  static const tessun::AttributeSpec* fieldRows(tessun::FieldsOf<ZrFieldSelf>, int* count) {         \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")        \
    static const tessun::AttributeSpec rows[] = {LIST(ZR_FIELD_ROW_F_, ZR_FIELD_ROW_G_){}};         \
    _Pragma("GCC diagnostic pop")                                                                   \
    if (count) *count = static_cast<int>(sizeof rows / sizeof rows[0]) - 1;                         \
    return rows;                                                                                    \
  }                                                                                                 \
                                                                                                    \
 private:                                                                                           \
  ZR_FIELDS_STORAGE_BEGIN_                                                                          \
  LIST(ZR_FIELD_STORE_F_, ZR_FIELD_STORE_G_)                                                        \
  ZR_FIELDS_STORAGE_END_

// Defines, at namespace level in the class's source file, the class-id
// global, constructor, destructor, create and size callbacks and the
// registration: class number `Number` (n of 0x80000000 + n), parent class
// `ParentName`, schema `Schema`, ordinary flags, and the unqualified class
// and schema names as the older names. The class registers as
// "Corvane::Class".
#define ZR_DEFINE_CLASS(Class, Parent, Number, ParentName, Schema) \
  ZR_DEFINE_CLASS_FLAGS(Class, Parent, Number, tessun::kClassFlagsOrdinary, ParentName, Schema, true)

#define ZR_DEFINE_CLASS_FLAGS(Class, Parent, Number, Flags, ParentName, Schema, OlderNames) \
  ZR_DEFINE_CLASS_SIZED(Class, Parent, Number, Flags, ParentName, Schema, OlderNames, SizeOf##Class##Callback)

// The same with the size callback given: a base never created on its own
// registers without one (nullptr).
#define ZR_DEFINE_CLASS_SIZED(Class, Parent, Number, Flags, ParentName, Schema, OlderNames, Size)             \
  ZR_DEFINE_PERSISTENT_CLASS(Class, Parent)                                                                  \
  void Class::registerClass() {                                                                              \
    static bool filled = false;                                                                              \
    int count = 0;                                                                                           \
    const tessun::AttributeSpec* rows = tessun::fieldRowsOf<Class>(&count);                                  \
    static Corvane::OM::ClassAttributeStruct* table = new Corvane::OM::ClassAttributeStruct[count ? count : 1]; \
    const tessun::ClassSpec cls = {"Corvane::" #Class, &Class##ClassId, Number, Flags,                        \
                                   ParentName, Schema, OlderNames, Create##Class##Callback,                  \
                                   Size};                                                                    \
    [[maybe_unused]] static Corvane::OM::ClassRegistrant* registrant = nullptr;                               \
    registrant = tessun::registerFieldClass(cls, rows, count, table, filled);                                             \
  }

// A wizard's step group or step of the ordinary bases, with its factory.
#define ZR_DEFINE_GROUP_CLASS(Group, Number, Schema)                                     \
  ZR_DEFINE_CLASS(Group, ZR_WIZ_step_group, Number, "Corvane::ZR_WIZ_step_group", Schema) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)
#define ZR_DEFINE_STEP_CLASS(Step, Number, Schema)                                        \
  ZR_DEFINE_CLASS(Step, ZR_WIZ_design_step, Number, "Corvane::ZR_WIZ_design_step", Schema) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)
