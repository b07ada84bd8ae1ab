// The emulator's own side of host/blockui.h: the builder kit. A feature
// builder class is declared once as a table of properties; its factory
// (JA_FEATURE_create_<kind>_builder) is one call of createFeatureBuilder.
// Plug-in code never includes it.
#pragma once

#include <string>
#include <vector>

#include "host/blockui.h"
#include "host/internal/model.h"

namespace host {

// One property of a builder class: its name (the block that binds to it
// has the same name), its kind and its default as a literal.
struct FeatureBuilderProperty {
  const char* name;
  Corvane::BlockValueKind kind;
  const char* fallback;
};

// A builder class of the kit.
struct FeatureBuilderClass {
  const char* className;    // the host class, "Corvane::ZR::HoodVisibilityBuilder"
  int* classId;             // its ThisClassId
  const char* typeName;     // the type name errors give, and the feature's builder
  const char* featureName;  // committed features are named "<featureName>(n)"
  const char* title;        // the undo mark of a commit: the dialog's create-mode title
  std::vector<FeatureBuilderProperty> properties;
  // The class's own create and size callbacks (builderCallbacks<T>).
  Corvane::OM::CreateCallback create = nullptr;
  Corvane::OM::SizeCallback size = nullptr;
  // The check of a committed feature's inputs the model update runs: what
  // the feature lost of what it was made from, "" while it is up to date
  // (null: none).
  std::string (*inputs)(const Part& part, const Entity& feature) = nullptr;
};

template <class T>
Corvane::OM::Object* createBuilderOf(void* memory, int type, void* data) {
  return memory ? new (memory) T(type, data) : nullptr;
}
template <class T>
std::size_t sizeOfBuilderOf(void*) {
  return sizeof(T);
}

// Declares a builder class at load: registers it with the object manager
// (parent Corvane::JA_FEATURE_BUILDER) and keeps its table.
void declareFeatureBuilder(const FeatureBuilderClass& cls);
const FeatureBuilderClass* findFeatureBuilderClass(const std::string& className);
// What a committed feature lost of its inputs by its builder class's check
// (the class its `builder` names): "" while it is up to date, or when it is
// no builder's feature or its class checks none.
std::string featureInputs(const Part& part, const Entity& feature);

// model: a builder of the class on a part: the declared defaults, or the
// values of `feature` when one is given. Returns 0 with the builder's tag;
// the armed fault's code of `call`; 580002 for an undeclared class; 630001
// for a feature that is none of this class's.
int createFeatureBuilder(const char* call, const char* className, tag_t part, tag_t feature, tag_t* builder);

// model: commits a builder: its first commit makes the feature, named
// "<featureName>(n)" with n one more than the part's features of the class,
// later ones (and an edit's) write its values into the feature. Returns 0,
// 630007 for a value that is not finite (nothing written), or an armed
// fault's code (fault name "JA_FEATURE_BUILDER_commit").
// Transcript: {"commit": type name, "feature": name}.
int commitFeatureBuilder(Corvane::JA_FEATURE_BUILDER* builder);

// user: a block dialog's create or edit command (UIFW_create_command,
// UIFW_edit_command).
int runBlockDialogCommand(const char* className, tag_t object, bool editing);

// The property a builder class binds its "Associative" toggle to: while it
// is off, a commit keeps the feature's points as coordinates only.
constexpr const char* kAssociativeProperty = "assoToggle";

// A value as the feature keeps it: "25", "true", "point(x,y,z)" (a point
// given by coordinates), "{point(x,y,z),NAME}" (a point picked as a point
// object), "{}" (a point nobody gave), "vector(x,y,z)", "{NAME,NAME}"
// (objects by name, "#tag" without one); and back. A picked point read back
// takes its object's position while the object lives, else keeps the
// coordinates it was committed with, without the object.
std::string builderLiteral(Corvane::BlockValueKind kind, const Corvane::BlockValue& value);
Corvane::BlockValue builderValue(Corvane::BlockValueKind kind, const std::string& literal, tag_t part);

}  // namespace host
