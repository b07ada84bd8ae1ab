// The instrument panel visibility wizard's finish as far as it goes yet:
// the run ends with a finish that succeeded and nothing is written to the
// part.
#include "vision/zr_ipvwiz_app.h"

namespace Corvane {

void ZR_IPVWIZ_app::onFinish() { setFinishResult(true); }

}  // namespace Corvane
