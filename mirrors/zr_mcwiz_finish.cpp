// The mirror certification wizard's finish, and its certification check as
// far as it goes yet: the finish applies the current group (on the output
// step that writes the rule instance) and removes the run's step
// expressions; every mirror counts as one that may be certified.
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

void ZR_MCWIZ_app::onFinish() {
  auto* step = getCurrentStep();
  if (step) step->askGroup()->apply();
  ZR_MCWIZ_delete_step_exps(this);
}

bool ZR_MCWIZ_app::isCertify() { return true; }

}  // namespace Corvane
