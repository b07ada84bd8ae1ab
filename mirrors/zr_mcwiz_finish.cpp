// The mirror certification wizard's finish: it applies the current group
// (on the output step that writes the rule instance) and removes the run's
// step expressions.
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

void ZR_MCWIZ_app::onFinish() {
  auto* step = getCurrentStep();
  if (step) step->askGroup()->apply();
  ZR_MCWIZ_delete_step_exps(this);
}

}  // namespace Corvane
