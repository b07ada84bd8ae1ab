// Host block-dialog framework.
#include "host/blockui.h"

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/session.h"

namespace Corvane {

int JA_BUILDERClassId = 0;
int UICOMP_featureClassId = 0;

namespace {
OM::Object* createBuilder(void* memory, int type, void* data) {
  return memory ? new (memory) JA_BUILDER(type, data) : nullptr;
}
std::size_t sizeOfBuilder(void*) { return sizeof(JA_BUILDER); }
OM::Object* createFeatureDialog(void* memory, int type, void* data) {
  return memory ? new (memory) UICOMP_feature(type, data) : nullptr;
}
std::size_t sizeOfFeatureDialog(void*) { return sizeof(UICOMP_feature); }

struct Classes {
  Classes() {
    host::registerHostClass("Corvane::JA_BUILDER", "Corvane::OM::TaggedObject", &JA_BUILDERClassId, createBuilder,
                            sizeOfBuilder);
    host::registerHostClass("Corvane::UICOMP_feature", "Corvane::OM::TaggedObject", &UICOMP_featureClassId,
                            createFeatureDialog, sizeOfFeatureDialog);
  }
} classes;
}  // namespace

}  // namespace Corvane

void JA_BUILDER_destroy(Corvane::JA_BUILDER* builder) {
  host::fault("JA_BUILDER_destroy", false);
  OM_delete_object(builder);
}

void kzUIbeginSpecial() { host::record({{"ui_special", "begin"}}); }
void kzUIendSpecial() { host::record({{"ui_special", "end"}}); }
