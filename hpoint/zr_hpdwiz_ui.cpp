// Placeholder of the launch while it is written.
#include "hpoint/zr_hpdwiz_app.h"

namespace Corvane {
int ZR_HPDWIZ_app::doWizard() { return ZR_WIZ_app::doWizard(); }
void ZR_HPDWIZ_app::onNext() { WIZARD_app::onNext(); }
void ZR_HPDWIZ_app::onBack() { WIZARD_app::onBack(); }
void ZR_HPDWIZ_app::onQuit(bool) {}
void ZR_HPDWIZ_app::onFinish() {}
int ZR_HPDWIZ_app::CheckFinishInput() { return 0; }
void ZR_HPDWIZ_app::SetStepBanner() {}
void ZR_HPDWIZ_app::ClearGroupValues() {}
void ZR_HPDWIZ_app::SetDefaultValues() {}
void ZR_HPDWIZ_app::SetValuesFromRecord(const HPD_apf_values_s*) {}
void ZR_HPDWIZ_app::InitRun(int, tag_t) {}
void ZR_HPDWIZ_app::CreateStepExpressions() {}
void ZR_HPDWIZ_app::DeleteStepExpressions() {}
}  // namespace Corvane

namespace {
Corvane::ZR_HPDWIZ_app* currentApp = nullptr;
bool fromPackaging = false;
SEL_selection_s* selection = nullptr;
}  // namespace

Corvane::ZR_HPDWIZ_app* ZR_HPDWIZ_ask_current_app() { return currentApp; }
bool ZR_HPDWIZ_ask_from_packaging() { return fromPackaging; }
SEL_selection_s* ZR_HPDWIZ_ask_selection() { return selection; }
int ZR_HPDWIZ_launch(int, tag_t) { return 0; }
Corvane::ZR_HPDWIZ_app* ZR_HPDWIZ_build_tree() { return nullptr; }
int ZR_HPDWIZ_edit_from_sae(tag_t) { return 0; }
void ZR_HPDWIZ_ui_main() {}
int ZR_HPDWIZ_edit_ui(tag_t, void*, int status[3]) { return status ? status[2] : 0; }
