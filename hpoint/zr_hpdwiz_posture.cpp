// Placeholder of the posture computations while they are written.
#include "hpoint/zr_hpdwiz_app.h"

namespace Corvane {
void ZR_HPDWIZ_app::AskTarget() {}
int ZR_HPDWIZ_app::ask_angles_legroom(int, double values[5]) {
  for (int i = 0; i < 5; ++i) values[i] = 0.0;
  return -1;
}
int ZR_HPDWIZ_app::ask_ahp_and_a47(int, double*, double*) { return -1; }
void ZR_HPDWIZ_app::ask_increment(double increment[2]) {
  increment[0] = OM_ask_real_elem(this, incrementAttId, 0);
  increment[1] = OM_ask_real_elem(this, incrementAttId, 1);
}
void ZR_HPDWIZ_app::set_increment(const double increment[2]) {
  OM_set_real_elem(this, incrementAttId, 0, increment[0]);
  OM_set_real_elem(this, incrementAttId, 1, increment[1]);
}
void ZR_HPDWIZ_app::MoveHpd(const double*) {}
void ZR_HPDWIZ_app::AddLeg(bool, bool) {}
bool ZR_HPDWIZ_app::IsSecondRightLegAvailable() { return false; }
void ZR_HPDWIZ_app::UpdateSgrpOnCurve() {}
bool ZR_HPDWIZ_app::IsSgRPAdjust() { return false; }
void ZR_HPDWIZ_app::CalculateAHP(int) {}
}  // namespace Corvane
