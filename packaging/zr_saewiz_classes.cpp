// The registration of the occupant packaging wizard's groups and steps at
// load, in the order of the wizard's tree.
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_dpchecker.h"
#include "packaging/zr_saewiz_eye.h"
#include "packaging/zr_saewiz_head.h"
#include "packaging/zr_saewiz_hpd.h"
#include "packaging/zr_saewiz_hr.h"
#include "packaging/zr_saewiz_occ.h"
#include "packaging/zr_saewiz_rear_view.h"
#include "packaging/zr_saewiz_seat_belt.h"
#include "packaging/zr_saewiz_seat_dim.h"
#include "packaging/zr_saewiz_seat_travel.h"
#include "packaging/zr_saewiz_side_view.h"
#include "packaging/zr_saewiz_steer.h"
#include "packaging/zr_saewiz_vis_ang.h"
#include "packaging/zr_saewiz_vision.h"

namespace Corvane {

namespace {
// Registers the groups and steps at load, in the order of the wizard's
// tree: each group, then its step.
struct Registrar {
  Registrar() {
    ZR_SAEWIZ_occ_group::registerClass();
    ZR_SAEWIZ_occ_step::registerClass();
    ZR_SAEWIZ_hpd_group::registerClass();
    ZR_SAEWIZ_hpd_step::registerClass();
    ZR_SAEWIZ_steer_group::registerClass();
    ZR_SAEWIZ_steer_step::registerClass();
    ZR_SAEWIZ_dpchecker_group::registerClass();
    ZR_SAEWIZ_dpchecker_step::registerClass();
    ZR_SAEWIZ_eye_group::registerClass();
    ZR_SAEWIZ_eye_step::registerClass();
    ZR_SAEWIZ_rear_view_group::registerClass();
    ZR_SAEWIZ_rear_view_step::registerClass();
    ZR_SAEWIZ_side_view_group::registerClass();
    ZR_SAEWIZ_side_view_step::registerClass();
    ZR_SAEWIZ_head_group::registerClass();
    ZR_SAEWIZ_head_step::registerClass();
    ZR_SAEWIZ_hr_group::registerClass();
    ZR_SAEWIZ_hr_step::registerClass();
    ZR_SAEWIZ_seat_travel_group::registerClass();
    ZR_SAEWIZ_seat_travel_step::registerClass();
    ZR_SAEWIZ_seat_dim_group::registerClass();
    ZR_SAEWIZ_seat_dim_step::registerClass();
    ZR_SAEWIZ_seat_belt_group::registerClass();
    ZR_SAEWIZ_seat_belt_step::registerClass();
    ZR_SAEWIZ_vis_ang_group::registerClass();
    ZR_SAEWIZ_vis_ang_step::registerClass();
    ZR_SAEWIZ_vision_group::registerClass();
    ZR_SAEWIZ_vision_step::registerClass();
  }
} registrar;
}  // namespace

}  // namespace Corvane
