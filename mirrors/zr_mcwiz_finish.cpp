// The mirror certification wizard's finish, and its rule writing and
// certification check as far as they go yet: the finish applies the
// current group and removes the run's step expressions; nothing is written
// to the part and no instance is certified.
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

void ZR_MCWIZ_app::onFinish() {
  auto* step = getCurrentStep();
  if (step) step->askGroup()->apply();
  ZR_MCWIZ_delete_step_exps(this);
}

void ZR_MCWIZ_app::createMirrorRule() {}

}  // namespace Corvane
