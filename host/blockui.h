// Host block-dialog framework: the feature dialog base class and the host
// builder objects a dialog may hold.
#pragma once

#include "host/om.h"

namespace Corvane {

// A host feature builder.
class JA_BUILDER : public OM::TaggedObject {
 public:
  JA_BUILDER(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
};
extern int JA_BUILDERClassId;

// The base of block dialogs over host feature builders.
class UICOMP_feature : public OM::TaggedObject {
 public:
  UICOMP_feature(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
  JA_BUILDER* askBuilder() const { return builder_; }
  void setBuilder(JA_BUILDER* builder) { builder_ = builder; }

 private:
  JA_BUILDER* builder_ = nullptr;
};
extern int UICOMP_featureClassId;

}  // namespace Corvane

// user: opens and closes the bracket around a block dialog's create or
// edit command; each is one transcript entry ("ui_special": "begin" or
// "end").
void kzUIbeginSpecial();
void kzUIendSpecial();

// model: destroys a builder object.
void JA_BUILDER_destroy(Corvane::JA_BUILDER* builder);
