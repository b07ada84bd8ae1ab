// The mirror certification wizard's finish: it applies the current group
// (on the output step that writes the rule instance) and removes the run's
// step expressions. In an edit the loop has taken a step before the output
// group already, and written the instance.
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

void ZR_MCWIZ_app::onFinish() {
  auto* step = getCurrentStep();
  if (step && (!isEdit() || step->askGroup()->askGroupNumber() >= ZR_MCWIZ_OUTPUT_GROUP)) step->askGroup()->apply();
  ZR_MCWIZ_delete_step_exps(this);
}

}  // namespace Corvane
