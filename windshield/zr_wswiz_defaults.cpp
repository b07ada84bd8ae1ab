// Reads the windshield vision zone wizard's customer defaults into the
// library's one record: the ZR_WS_* keys in their fixed order, each with its
// built-in value when it gives none or one its field does not take, the
// lengths in the work part's unit system, then the requirement source and
// the requirement names.
#include "windshield/zr_wswiz_defaults.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_library_state.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/validation.h"

namespace {

ZR_ws_default_value_s wsDefaults;
SEL_selection_s wsSelection;

void resetWsDefaults() {
  std::memset(&wsDefaults, 0, sizeof wsDefaults);
  wsSelection = SEL_selection_s();
}
const tessun::LibraryStateReset kWsDefaultsReset(resetWsDefaults);

using tessun::defaultColour;
using tessun::defaultInteger;
using tessun::defaultLogical;
using tessun::Takes;

// A real key, its name built from a stem and a suffix.
double readWsReal(const std::string& key, double builtin, const Takes& takes) {
  return tessun::defaultReal(key.c_str(), builtin, takes);
}

// What the keys' fields take: the standard, the vehicle class, the vehicle
// width, the V-point method, the windshield type and the wiper pattern are
// items of their steps' choices and lists; a required percent is a
// percentage; the dark band offset is what the dark band step accepts (0 or
// more); the precision, lengths and angles what the wiper step accepts.
const Takes kWsStandards = Takes::itemOf(5);
const Takes kWsVehicleClasses = Takes::itemOf(9);
const Takes kWsVehicleWidths = Takes::itemOf(4);
const Takes kWsVPointMethods = Takes::itemOf(3);
const Takes kWsWindshieldTypes = Takes::itemOf(2);
const Takes kWsWiperPatterns = Takes::itemOf(3);
const Takes kWsPercent = Takes::range(0.0, 100.0);
const Takes kWsOffset = Takes::atLeast(0.0);
const Takes kWsPrecision = Takes::above(0.0);
const Takes kWsWiperLength = Takes::above(0.0);
const Takes kWsParkAngle = Takes::range(-90.0, std::nextafter(270.0, 0.0));
const Takes kWsWipeAngle = Takes::between(0.0, 360.0);
const Takes kWsBladeAngle = Takes::between(-90.0, 90.0);

// The arms' key stems and built-in values, in record order.
struct WiperArm {
  const char* stem;
  double lengthMm, lengthIn;  // arm and blade alike
  double park, wipe, blade;
};
const WiperArm kWiperArms[ZR_WS_WIPER_ARM_COUNT] = {
    {"ZR_WS_WIPER_LHD_TANDEM_LEFT", 500.0, 20.0, 170.0, 90.0, 10.0},
    {"ZR_WS_WIPER_LHD_TANDEM_RIGHT", 500.0, 20.0, 170.0, 90.0, 10.0},
    {"ZR_WS_WIPER_RHD_TANDEM_LEFT", 500.0, 20.0, 10.0, 90.0, -10.0},
    {"ZR_WS_WIPER_RHD_TANDEM_RIGHT", 500.0, 20.0, 10.0, 90.0, -10.0},
    {"ZR_WS_WIPER_OPPOSITE_LEFT", 500.0, 20.0, 170.0, 90.0, 10.0},
    {"ZR_WS_WIPER_OPPOSITE_RIGHT", 500.0, 20.0, 10.0, 90.0, -10.0},
    {"ZR_WS_WIPER_SINGLE", 500.0, 20.0, 10.0, 160.0, -10.0},
};

// One requirement name: its preference key, copied cut to the slot.
void readWsName(const char* key, char* slot) {
  std::snprintf(slot, ZR_WS_TEXT_SIZE, "%s", tessun::preferenceText(key).c_str());
}

// A standard's names: project, properties A to C, identifiers A to C; a
// null key leaves its slot as it is.
void readWsNames(const char* const keys[7], ZR_ws_req_names_s* names) {
  readWsName(keys[0], names->project);
  for (int i = 0; i < 3; ++i)
    if (keys[1 + i]) readWsName(keys[1 + i], names->property[i]);
  for (int i = 0; i < 3; ++i)
    if (keys[4 + i]) readWsName(keys[4 + i], names->id[i]);
}

const char* const kSaeClassANames[7] = {
    "ZR_WS_SAE_CLASSA_PROJ_NAME",
    "ZR_WS_SAE_CLASSA_TEST_AREA_A_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSA_TEST_AREA_B_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSA_TEST_AREA_C_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSA_TEST_AREA_A_ID_REV",
    "ZR_WS_SAE_CLASSA_TEST_AREA_B_ID_REV",
    "ZR_WS_SAE_CLASSA_TEST_AREA_C_ID_REV",
};
const char* const kSaeClassBNames[13] = {
    "ZR_WS_SAE_CLASSB_PROJ_NAME",
    "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_A_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_B_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_C_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_A_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_B_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_C_PROPERTY_NAME",
    "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_A_ID_REV",
    "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_B_ID_REV",
    "ZR_WS_SAE_CLASSB_ONEPIECE_TEST_AREA_C_ID_REV",
    "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_A_ID_REV",
    "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_B_ID_REV",
    "ZR_WS_SAE_CLASSB_MULTIPIECE_TEST_AREA_C_ID_REV",
};
const char* const kEceNames[7] = {
    "ZR_WS_EEC_PROJ_NAME", "ZR_WS_EEC_TEST_AREA_A_PROPERTY_NAME", "ZR_WS_EEC_TEST_AREA_B_PROPERTY_NAME", nullptr,
    "ZR_WS_EEC_TEST_AREA_A_ID_REV", "ZR_WS_EEC_TEST_AREA_B_ID_REV", nullptr,
};
const char* const kFmvssNames[7] = {
    "ZR_WS_FMVSS_PROJ_NAME",
    "ZR_WS_FMVSS_TEST_AREA_A_PROPERTY_NAME",
    "ZR_WS_FMVSS_TEST_AREA_B_PROPERTY_NAME",
    "ZR_WS_FMVSS_TEST_AREA_C_PROPERTY_NAME",
    "ZR_WS_FMVSS_TEST_AREA_A_ID_REV",
    "ZR_WS_FMVSS_TEST_AREA_B_ID_REV",
    "ZR_WS_FMVSS_TEST_AREA_C_ID_REV",
};
const char* const kGbNames[7] = {
    "ZR_WS_GB_PROJ_NAME", "ZR_WS_GB_TEST_AREA_A_PROPERTY_NAME", "ZR_WS_GB_TEST_AREA_B_PROPERTY_NAME", nullptr,
    "ZR_WS_GB_TEST_AREA_A_ID_REV", "ZR_WS_GB_TEST_AREA_B_ID_REV", nullptr,
};

}  // namespace

ZR_ws_default_value_s* ZR_WSWIZ_ask_default_values() { return &wsDefaults; }

SEL_selection_p ZR_WSWIZ_ask_selection_data() { return &wsSelection; }

void ZR_WSWIZ_read_default_values(ZR_ws_default_value_s* v) {
  v->standard = defaultInteger("ZR_WS_STANDARD", 0, kWsStandards);
  v->vehicle_type = defaultInteger("ZR_WS_VEHICLE_TYPE", 0, kWsVehicleClasses);
  v->input_method = defaultInteger("ZR_WS_INPUT_METHOD", 0, kWsVPointMethods);
  v->windshield_type = defaultInteger("ZR_WS_WINDSHIELD_TYPE", 0, kWsWindshieldTypes);
  v->offset_boundary_color = defaultColour("ZR_WS_OFFSET_BOUNDARY_COLOR", 4);
  v->wiped_area = defaultLogical("ZR_WS_WIPED_AREA", 0);
  v->wiped_area_color = defaultColour("ZR_WS_WIPED_AREA_COLOR", 4);
  v->wiper_system_type = defaultInteger("ZR_WS_WIPER_SYSTEM_TYPE", 0, kWsWiperPatterns);
  v->wiper_precision = readWsReal("ZR_WS_WIPER_PRECISION", 1.0, kWsPrecision);
  v->test_area_a = defaultLogical("ZR_WS_TEST_AREA_A", 0);
  v->test_area_a_color = defaultColour("ZR_WS_TEST_AREA_A_COLOR", 1);
  v->test_area_b = defaultLogical("ZR_WS_TEST_AREA_B", 0);
  v->test_area_b_color = defaultColour("ZR_WS_TEST_AREA_B_COLOR", 1);
  v->test_area_c = defaultLogical("ZR_WS_TEST_AREA_C", 0);
  v->test_area_c_color = defaultColour("ZR_WS_TEST_AREA_C_COLOR", 1);
  v->percent_onepiece[0] = readWsReal("ZR_WS_TEST_AREA_A_PERCENT_ONEPIECE", 80, kWsPercent);
  v->percent_onepiece[1] = readWsReal("ZR_WS_TEST_AREA_B_PERCENT_ONEPIECE", 94, kWsPercent);
  v->percent_onepiece[2] = readWsReal("ZR_WS_TEST_AREA_C_PERCENT_ONEPIECE", 99, kWsPercent);
  v->percent_multipiece[0] = readWsReal("ZR_WS_TEST_AREA_A_PERCENT_MULTIPIECE", 65, kWsPercent);
  v->percent_multipiece[1] = readWsReal("ZR_WS_TEST_AREA_B_PERCENT_MULTIPIECE", 70, kWsPercent);
  v->percent_multipiece[2] = readWsReal("ZR_WS_TEST_AREA_C_PERCENT_MULTIPIECE", 84, kWsPercent);
  v->percent_eec[0] = readWsReal("ZR_WS_TEST_AREA_A_PERCENT_EEC", 98, kWsPercent);
  v->percent_eec[1] = readWsReal("ZR_WS_TEST_AREA_B_PERCENT_EEC", 80, kWsPercent);
  v->vehicle_overall_width = defaultInteger("ZR_WS_VEHICLE_OVERALL_WIDTH", 0, kWsVehicleWidths);
  v->curves_flat = defaultLogical("ZR_WS_CURVES_FLAT", 0);
  v->curves_flat_color = defaultColour("ZR_WS_CURVES_FLAT_COLOR", 6);

  // Lengths in the part's unit system only.
  if (v->units == 0 || v->units == 1) {
    const bool inch = v->units == 1;
    const std::string unit = inch ? "_EU" : "_MU";
    v->dark_band_offset = readWsReal("ZR_WS_DARK_BAND_OFFSET" + unit, inch ? 1.0 : 25.4, kWsOffset);
    for (int i = 0; i < ZR_WS_WIPER_ARM_COUNT; ++i) {
      const WiperArm& arm = kWiperArms[i];
      const double length = inch ? arm.lengthIn : arm.lengthMm;
      v->wiper[i].arm_length = readWsReal(std::string(arm.stem) + "_ARM_LENGTH" + unit, length, kWsWiperLength);
      v->wiper[i].blade_length = readWsReal(std::string(arm.stem) + "_BLADE_LENGTH" + unit, length, kWsWiperLength);
    }
  }
  for (int i = 0; i < ZR_WS_WIPER_ARM_COUNT; ++i) {
    const WiperArm& arm = kWiperArms[i];
    v->wiper[i].park_angle = readWsReal(std::string(arm.stem) + "_PARK_ANG", arm.park, kWsParkAngle);
    v->wiper[i].wipe_angle = readWsReal(std::string(arm.stem) + "_WIPE_ANG", arm.wipe, kWsWipeAngle);
    v->wiper[i].blade_angle = readWsReal(std::string(arm.stem) + "_BLADE_ANG", arm.blade, kWsBladeAngle);
  }

  int source = 0;
  if (int rc = ZR_read_def_validation_req_source_type("ZR_REQUIREMENT_SETTING_WVZ_TYPE_WIN",
                                                      "ZR_REQUIREMENT_SETTING_WVZ_TYPE_UNX", &source))
    ERROR_raise(rc);
  v->req_source_type = source;

  readWsNames(kSaeClassANames, &v->sae_class_a);
  ZR_ws_req_names_class_b_s& b = v->sae_class_b;
  readWsName(kSaeClassBNames[0], b.project);
  for (int i = 0; i < 3; ++i) readWsName(kSaeClassBNames[1 + i], b.property_onepiece[i]);
  for (int i = 0; i < 3; ++i) readWsName(kSaeClassBNames[4 + i], b.property_multipiece[i]);
  for (int i = 0; i < 3; ++i) readWsName(kSaeClassBNames[7 + i], b.id_onepiece[i]);
  for (int i = 0; i < 3; ++i) readWsName(kSaeClassBNames[10 + i], b.id_multipiece[i]);
  readWsNames(kEceNames, &v->ece);
  readWsNames(kFmvssNames, &v->fmvss);
  readWsNames(kGbNames, &v->gb);
}
