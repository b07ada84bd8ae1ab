// Placeholder of the navigator actions while they are written.
#include "hpoint/zr_hpdwiz_app.h"

namespace Corvane {
void ZR_HPDWIZ_app::createRootNode(WIZ_wiznav_root_node_s* root) { WIZARD_app::createRootNode(root); }
void ZR_HPDWIZ_app::ChangeDisplayMode(bool) {}
void ZR_HPDWIZ_app::AskDisplayMode(int* displayMode, int* referenceSet) {
  *displayMode = 0;
  *referenceSet = 1;
}
void ZR_HPDWIZ_app::ShowLeg(int, int) {}
void ZR_HPDWIZ_app::AskLegStatus(int, int* blank, bool* exists) {
  *blank = 0;
  *exists = false;
}
void ZR_HPDWIZ_app::ChangeLegStatus(bool) {}
int ZR_HPDWIZ_app::Export(const char*) { return 0; }
int ZR_HPDWIZ_app::Import(const char*) { return 0; }
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_app::CreateRootNodeActions() { return nullptr; }
void ZR_HPDWIZ_app::SetImportedValues(const HPD_apf_values_s*) {}
void ZR_HPDWIZ_app::AdjustStepAfterImport() {}
bool ZR_HPDWIZ_app::HasAssociatedSheet(int) { return false; }
}  // namespace Corvane
