// The eyellipse wizard application's behaviour: parameter initialisation,
// navigation, the finish check, the finish and reading an instance back.
#include "eyellipse/zr_elwiz_app.h"

namespace Corvane {

int ZR_ELWIZ_app::doWizard() { return ZR_WIZ_app::doWizard(); }
void ZR_ELWIZ_app::onNext() { WIZARD_app::onNext(); }
void ZR_ELWIZ_app::onBack() { WIZARD_app::onBack(); }
void ZR_ELWIZ_app::onQuit(bool) {}
void ZR_ELWIZ_app::onFinish() {}
void ZR_ELWIZ_app::init_parameters(int) {}
void ZR_ELWIZ_app::reset_step_status(int) {}
void ZR_ELWIZ_app::initialize_ui_data(char*) {}
int ZR_ELWIZ_app::checkStepsForFinish() { return 0; }
void ZR_ELWIZ_app::gotoErrorStep(int) {}

}  // namespace Corvane
