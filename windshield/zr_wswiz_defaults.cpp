// Reads the windshield vision zone wizard's customer defaults into the
// library's one record: the ZR_WS_* keys in their fixed order, each with its
// built-in value when it gives none, the lengths in the work part's unit
// system, then the requirement source and the requirement names.
#include "windshield/zr_wswiz_defaults.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_library_state.h"
#include "foundation/zrint_util_api.h"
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

// An integer, colour or logical key into an int.
int readWsInt(const char* key, ZR_DEFFILE_value_type_t type, int builtin) {
  if (type == ZR_DEFFILE_LOGICAL) return tessun::defaultLogical(key, builtin);
  return type == ZR_DEFFILE_COLOR ? tessun::defaultColour(key, builtin) : tessun::defaultInteger(key, builtin);
}

double readWsReal(const std::string& key, double builtin) { return tessun::defaultReal(key.c_str(), builtin); }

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
  tessun::HostString text(PMAN_ask_string(key));
  std::snprintf(slot, ZR_WS_TEXT_SIZE, "%s", text ? text.get() : "");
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
  v->standard = readWsInt("ZR_WS_STANDARD", ZR_DEFFILE_INTEGER, 0);
  v->vehicle_type = readWsInt("ZR_WS_VEHICLE_TYPE", ZR_DEFFILE_INTEGER, 0);
  v->input_method = readWsInt("ZR_WS_INPUT_METHOD", ZR_DEFFILE_INTEGER, 0);
  v->windshield_type = readWsInt("ZR_WS_WINDSHIELD_TYPE", ZR_DEFFILE_INTEGER, 0);
  v->offset_boundary_color = readWsInt("ZR_WS_OFFSET_BOUNDARY_COLOR", ZR_DEFFILE_COLOR, 4);
  v->wiped_area = readWsInt("ZR_WS_WIPED_AREA", ZR_DEFFILE_LOGICAL, 0);
  v->wiped_area_color = readWsInt("ZR_WS_WIPED_AREA_COLOR", ZR_DEFFILE_COLOR, 4);
  v->wiper_system_type = readWsInt("ZR_WS_WIPER_SYSTEM_TYPE", ZR_DEFFILE_INTEGER, 0);
  v->wiper_precision = readWsReal("ZR_WS_WIPER_PRECISION", 1.0);
  v->test_area_a = readWsInt("ZR_WS_TEST_AREA_A", ZR_DEFFILE_LOGICAL, 0);
  v->test_area_a_color = readWsInt("ZR_WS_TEST_AREA_A_COLOR", ZR_DEFFILE_COLOR, 1);
  v->test_area_b = readWsInt("ZR_WS_TEST_AREA_B", ZR_DEFFILE_LOGICAL, 0);
  v->test_area_b_color = readWsInt("ZR_WS_TEST_AREA_B_COLOR", ZR_DEFFILE_COLOR, 1);
  v->test_area_c = readWsInt("ZR_WS_TEST_AREA_C", ZR_DEFFILE_LOGICAL, 0);
  v->test_area_c_color = readWsInt("ZR_WS_TEST_AREA_C_COLOR", ZR_DEFFILE_COLOR, 1);
  v->percent_onepiece[0] = readWsReal("ZR_WS_TEST_AREA_A_PERCENT_ONEPIECE", 80);
  v->percent_onepiece[1] = readWsReal("ZR_WS_TEST_AREA_B_PERCENT_ONEPIECE", 94);
  v->percent_onepiece[2] = readWsReal("ZR_WS_TEST_AREA_C_PERCENT_ONEPIECE", 99);
  v->percent_multipiece[0] = readWsReal("ZR_WS_TEST_AREA_A_PERCENT_MULTIPIECE", 65);
  v->percent_multipiece[1] = readWsReal("ZR_WS_TEST_AREA_B_PERCENT_MULTIPIECE", 70);
  v->percent_multipiece[2] = readWsReal("ZR_WS_TEST_AREA_C_PERCENT_MULTIPIECE", 84);
  v->percent_eec[0] = readWsReal("ZR_WS_TEST_AREA_A_PERCENT_EEC", 98);
  v->percent_eec[1] = readWsReal("ZR_WS_TEST_AREA_B_PERCENT_EEC", 80);
  v->vehicle_overall_width = readWsInt("ZR_WS_VEHICLE_OVERALL_WIDTH", ZR_DEFFILE_INTEGER, 0);
  v->curves_flat = readWsInt("ZR_WS_CURVES_FLAT", ZR_DEFFILE_LOGICAL, 0);
  v->curves_flat_color = readWsInt("ZR_WS_CURVES_FLAT_COLOR", ZR_DEFFILE_COLOR, 6);

  // Lengths in the part's unit system only.
  if (v->units == 0 || v->units == 1) {
    const bool inch = v->units == 1;
    const std::string unit = inch ? "_EU" : "_MU";
    v->dark_band_offset = readWsReal("ZR_WS_DARK_BAND_OFFSET" + unit, inch ? 1.0 : 25.4);
    for (int i = 0; i < ZR_WS_WIPER_ARM_COUNT; ++i) {
      const WiperArm& arm = kWiperArms[i];
      const double length = inch ? arm.lengthIn : arm.lengthMm;
      v->wiper[i].arm_length = readWsReal(std::string(arm.stem) + "_ARM_LENGTH" + unit, length);
      v->wiper[i].blade_length = readWsReal(std::string(arm.stem) + "_BLADE_LENGTH" + unit, length);
    }
  }
  for (int i = 0; i < ZR_WS_WIPER_ARM_COUNT; ++i) {
    const WiperArm& arm = kWiperArms[i];
    v->wiper[i].park_angle = readWsReal(std::string(arm.stem) + "_PARK_ANG", arm.park);
    v->wiper[i].wipe_angle = readWsReal(std::string(arm.stem) + "_WIPE_ANG", arm.wipe);
    v->wiper[i].blade_angle = readWsReal(std::string(arm.stem) + "_BLADE_ANG", arm.blade);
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
