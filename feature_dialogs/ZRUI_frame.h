// What every feature dialog shares: its class as a table of blocks with the
// class's registration, the making of its builder, the lookup of a builder
// by tag, the message display, and the create and edit entries over the
// foundation's feature-dialog road.
#pragma once

#include <cstddef>

#include "feature_dialogs/zr_dialog_value_checks.h"
#include "foundation/zr_wiz_registration.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/blockui.h"
#include "host/error.h"

// ---- a dialog class's blocks --------------------------------------------------
//
// A dialog lists its blocks once, in attribute order, as
//   #define ZRUI_<DIALOG>_BLOCKS(B) B(eyeGroup, Corvane::UICOMP_group) B(eyePoint, Corvane::UICOMP_point) ...
// ZRUI_FEATURE_DIALOG(Class, LIST) in the class body declares the class id,
// one member `m_<block>` and one attribute id `m_<block>AttId` per block,
// the registration and the constructor; ZRUI_DEFINE_FEATURE_DIALOG(Class,
// LIST) in its source defines them. Each block registers as a reference
// (type 4, flags 0x10001, one element) to its host block class, numbered
// 0x80000000 + its index; the class follows as 0x80000000 + blocks, with
// the block-dialog flags 0x1200, parent "Corvane::UICOMP_feature" and its
// own name as schema, without older names.

#define ZRUI_BLOCK_ID_(Name, Type) static inline Corvane::OM::AttributeId m_##Name##AttId{0, -1, -1};
#define ZRUI_BLOCK_MEMBER_(Name, Type) Type* m_##Name = nullptr;
#define ZRUI_BLOCK_COUNT_(Name, Type) +1
#define ZRUI_BLOCK_ROW_(Name, Type)                                                                  \
  {&m_##Name##AttId, "m_" #Name, 0, Corvane::OM::kReference, tessun::kAttFlagsBlockReference,         \
   offsetof(ZruiSelf, m_##Name), 1, #Type},

#define ZRUI_FEATURE_DIALOG(Class, LIST)                                                           \
 public:                                                                                           \
  using ZruiSelf = Class;                                                                          \
  static int& ThisClassId;                                                                         \
  static constexpr int kBlockCount = 0 LIST(ZRUI_BLOCK_COUNT_);                                    \
  static void registerClass();                                                                     \
  ~Class() override;                                                                               \
  LIST(ZRUI_BLOCK_ID_)                                                                             \
  LIST(ZRUI_BLOCK_MEMBER_)                                                                         \
                                                                                                   \
 protected:                                                                                        \
  Class(int memoryType, void* data);                                                               \
  friend Corvane::OM::Object* Create##Class##Callback(void* memory, int memoryType, void* data);   \
  static const tessun::AttributeSpec* blockRows() {                                               \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")       \
    static tessun::AttributeSpec rows[] = {LIST(ZRUI_BLOCK_ROW_)};                                 \
    _Pragma("GCC diagnostic pop")                                                                  \
    for (int i = 0; i < kBlockCount; ++i) rows[i].number = static_cast<unsigned int>(i);           \
    return rows;                                                                                   \
  }                                                                                                \
                                                                                                   \
 private:

// At namespace level, beside the class.
#define ZRUI_FEATURE_DIALOG_GLOBALS(Class)                                                  \
  extern int Class##ClassId;                                                               \
  Corvane::OM::Object* Create##Class##Callback(void* memory, int memoryType, void* data);  \
  std::size_t SizeOf##Class##Callback(void* data);

// In the class's namespace, in its source file.
#define ZRUI_DEFINE_FEATURE_DIALOG(Class, FullName)                                             \
  int Class##ClassId = 0;                                                                       \
  int& Class::ThisClassId = Class##ClassId;                                                     \
  Class::Class(int memoryType, void* data) : Corvane::UICOMP_feature(memoryType, data) {}       \
  Class::~Class() {}                                                                            \
  Corvane::OM::Object* Create##Class##Callback(void* memory, int memoryType, void* data) {     \
    if (!memory) return nullptr;                                                                \
    return new (memory) Class(memoryType, data);                                                \
  }                                                                                             \
  std::size_t SizeOf##Class##Callback(void*) { return sizeof(Class); }                          \
  void Class::registerClass() {                                                                 \
    static Corvane::OM::ClassAttributeStruct table[kBlockCount];                                \
    static bool filled = false;                                                                 \
    tessun::registerClass({FullName, &Class##ClassId, kBlockCount, tessun::kClassFlagsBlockDialog, \
                           "Corvane::UICOMP_feature", FullName, false, Create##Class##Callback,  \
                           SizeOf##Class##Callback},                                            \
                          blockRows(), kBlockCount, table, filled);                             \
  }

namespace tessun {

// What a dialog over a host feature builder makes its builder with.
struct FeatureDialogBuilder {
  const char* title;   // the create-mode title; an edit's is "Edit " and this
  const char* source;  // the source name failures are raised with
  // JA_FEATURE_create_<kind>_builder
  int (*factory)(tag_t part, tag_t feature, tag_t* builder);
  const char* failure;  // "Create <Kind> Feature Builder Failed"
  // The dialog's ask_builder_of_tag.
  Corvane::JA_BUILDER* (*lookup)(tag_t builder);
};

// What a dialog declares of the values it commits. A dialog never commits
// a value it refused, and OK and Apply wait while it lacks what its feature
// needs, from the moment it opens.
struct FeatureDialogPolicy {
  // The blocks whose typed values are checked: a value outside its range
  // shows the block's message and is refused, so that the block keeps its
  // last accepted value.
  const DialogValueCheck* checks;
  std::size_t checkCount;
  // Whether the dialog still lacks what its feature needs (null: never).
  bool (*inputMissing)(Corvane::UICOMP_feature* dialog);
};

template <std::size_t N>
constexpr FeatureDialogPolicy featureDialogPolicy(const DialogValueCheck (&checks)[N],
                                                  bool (*inputMissing)(Corvane::UICOMP_feature*) = nullptr) {
  return {checks, N, inputMissing};
}

// The frame's value_changed of a dialog with that policy: false, after the
// message, for a typed value its block's check refuses; else true.
bool takeTypedValue(const FeatureDialogPolicy& policy, Corvane::UICOMP_block* changed, const double* value);
// The same for one check: false, after its message, for a value outside its
// range.
bool takeCheckedValue(const DialogValueCheck& check, double value);

// Says whether the dialog still asks for input: its step status becomes 0,
// which keeps OK and Apply unavailable, while the policy finds input
// missing. Run when the dialog opens and at the end of each update.
void askForMissingInput(Corvane::UICOMP_feature* dialog, const FeatureDialogPolicy& policy);

// The frame's implement_init: at a checking level, has the host check the
// feature; makes the builder on the work part for the feature (0 in a
// create; a failure is raised with its code, the source, line and the
// row's failure text); gives the dialog the builder found by its tag;
// builds the block tree (editing when a feature is given); runs `adjust`
// (the dialog's own visibility and edit-mode changes, may be null), sets
// the final title and, with a policy, says whether input is still missing.
// Catches nothing.
void implementFeatureDialogInit(Corvane::UICOMP_feature* dialog, tag_t feature, const FeatureDialogBuilder& row,
                                void (*adjust)(Corvane::UICOMP_feature* dialog, bool editing),
                                const FeatureDialogPolicy* policy = nullptr);

// The builder lookup: none for tag 0; at a checking level the host checks
// the tag's class; the tag's object, which must be of `classId` or a class
// derived from it, else host error 580014 "tag %u is not of type %s" with
// the tag and `typeName`, raised with `source`.
Corvane::JA_BUILDER* askBuilderOfTag(tag_t tag, int classId, const char* typeName, const char* source);

// Whether the user goes on without the point objects an edited feature
// followed that are gone: for each shown point block that holds only the
// coordinates of such an object (deleted, or no longer a point), a question
// titled with the dialog's title names the object and the block: "Keep
// Coordinates" goes on, so that the feature keeps those coordinates only;
// "Back" (the default) returns to the dialog to specify another point.
// True when no point is lost or the user kept every one.
bool keepLostPoints(Corvane::UICOMP_feature* dialog);
// The frame's on_apply of a dialog whose points an edit may find gone: the
// commit runs (the base's on_apply, which OK runs too) once the user keeps
// the lost points' coordinates; otherwise nothing is committed and the
// dialog stays open (kStayOpen).
constexpr int kStayOpen = 1;
int applyKeepingLostPoints(Corvane::UICOMP_feature* dialog);

// The message display: the host's text for `code` shown through the block
// framework of the running dialog. Nothing else changes.
void showFeatureDialogMessage(int code);

// The edit entry of a feature dialog: the feature the object's knowledge
// link stands for, status[0] 7 and status[2] -2, then `launch` in mode 1
// on it; status[2] and the result are the launch's.
int runFeatureDialogEdit(int (*launch)(int mode, tag_t feature), tag_t object, int status[3]);

// A dialog's create or edit command by its class name (a constant of
// static storage), the command a FeatureDialogLaunch row runs.
template <const char* ClassName>
int runFeatureDialogCommand(int mode, tag_t feature) {
  return mode == 0 ? UIFW_create_command(ClassName, nullptr, nullptr)
                   : UIFW_edit_command(ClassName, feature, nullptr);
}

}  // namespace tessun
