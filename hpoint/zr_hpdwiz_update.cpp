// Placeholder of the model update while it is written.
#include "hpoint/zr_hpdwiz_app.h"

namespace Corvane {
int ZR_HPDWIZ_app::UpdateModel() { return 0; }
void ZR_HPDWIZ_app::SetAssociatedUpdateFlag(bool) {}
bool ZR_HPDWIZ_app::askParamChangeStatus() { return false; }
int ZR_HPDWIZ_app::UpdateModelCore() { return 0; }
void ZR_HPDWIZ_app::FillRecord(HPD_apf_values_s*) {}
}  // namespace Corvane
