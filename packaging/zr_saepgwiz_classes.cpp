// The registration of the vehicle packaging wizard's classes at load: the
// application, the three groups, then the three steps.
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "packaging/zr_saepgwiz_occ.h"
#include "packaging/zr_saepgwiz_report.h"
#include "packaging/zr_saepgwiz_vehicle.h"

namespace Corvane {

namespace {
struct PgRegistrar {
  PgRegistrar() {
    ZR_SAEPGWIZ_app::registerClass();
    ZR_SAEPGWIZ_vehicle_group::registerClass();
    ZR_SAEPGWIZ_occ_group::registerClass();
    ZR_SAEPGWIZ_report_group::registerClass();
    ZR_SAEPGWIZ_vehicle_step::registerClass();
    ZR_SAEPGWIZ_occ_step::registerClass();
    ZR_SAEPGWIZ_report_step::registerClass();
  }
} pgRegistrar;
}  // namespace

}  // namespace Corvane
