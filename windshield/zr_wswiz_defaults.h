// The windshield vision zone wizard's customer defaults: one record for the
// library, refilled at the start of every run, that the steps take their
// first values from and the rule writer its required percentages and
// requirement names; and the one selection the windshield and dark band
// steps share.
#pragma once

#include "host/select.h"

// Texts of the record hold up to 132 characters.
constexpr int ZR_WS_TEXT_SIZE = 133;

// One wiper arm: lengths in part units, angles in degrees.
struct ZR_ws_wiper_arm_s {
  double arm_length;
  double blade_length;
  double park_angle;
  double wipe_angle;
  double blade_angle;
};

// The wiper arms, in record order: left-hand-drive tandem, right-hand-drive
// tandem, opposite (each left and right), single arm.
enum ZR_ws_wiper_arm_t {
  ZR_WS_LHD_TANDEM_LEFT = 0,
  ZR_WS_LHD_TANDEM_RIGHT = 1,
  ZR_WS_RHD_TANDEM_LEFT = 2,
  ZR_WS_RHD_TANDEM_RIGHT = 3,
  ZR_WS_OPPOSITE_LEFT = 4,
  ZR_WS_OPPOSITE_RIGHT = 5,
  ZR_WS_SINGLE = 6,
  ZR_WS_WIPER_ARM_COUNT = 7,
};

// The requirement names of one standard: the project, then per test area
// A, B, C the property name and the product-data identifier with revision.
// A standard without test area C keeps its C slots empty.
struct ZR_ws_req_names_s {
  char project[ZR_WS_TEXT_SIZE];
  char property[3][ZR_WS_TEXT_SIZE];
  char id[3][ZR_WS_TEXT_SIZE];
};

// SAE class B names the one-piece and the multipiece windshield apart.
struct ZR_ws_req_names_class_b_s {
  char project[ZR_WS_TEXT_SIZE];
  char property_onepiece[3][ZR_WS_TEXT_SIZE];
  char property_multipiece[3][ZR_WS_TEXT_SIZE];
  char id_onepiece[3][ZR_WS_TEXT_SIZE];
  char id_multipiece[3][ZR_WS_TEXT_SIZE];
};

// Switches hold 0 or 1; colours are colour numbers.
struct ZR_ws_default_value_s {
  int units;                  // the work part's units: 0 millimetres, 1 inches
  int standard;               // 0 SAE class A, 1 SAE class B, 2 ECE, 3 FMVSS No. 104, 4 GB
  int vehicle_type;
  int vehicle_overall_width;
  int input_method;           // V-point method
  int back_angle;             // general vehicle defaults, degrees truncated toward zero
  double sgrp[3];             // general vehicle defaults: L31, W20, H70
  int windshield_type;        // 0 one piece, 1 multipiece
  double dark_band_offset;    // part units
  int offset_boundary_color;
  int wiped_area;
  int wiped_area_color;
  int wiper_system_type;
  double wiper_precision;
  int test_area_a, test_area_a_color;
  int test_area_b, test_area_b_color;
  int test_area_c, test_area_c_color;
  int curves_flat, curves_flat_color;
  double percent_onepiece[3];    // required wiped percent of test areas A, B, C
  double percent_multipiece[3];
  double percent_eec[2];         // ECE and GB, test areas A and B
  int req_source_type;           // REQ_source_types
  ZR_ws_req_names_s sae_class_a;
  ZR_ws_req_names_class_b_s sae_class_b;
  ZR_ws_req_names_s ece;
  ZR_ws_req_names_s fmvss;
  ZR_ws_req_names_s gb;
  ZR_ws_wiper_arm_s wiper[ZR_WS_WIPER_ARM_COUNT];
};

// The library's one record (zero at load).
ZR_ws_default_value_s* ZR_WSWIZ_ask_default_values();

// The selection the windshield and dark band steps share.
SEL_selection_p ZR_WSWIZ_ask_selection_data();

// Fills the record from the ZR_WS_* customer defaults, the requirement
// source setting and the requirement name preferences; a key that gives no
// value, or one its field does not take (a choice the step's list does not
// have, a length or angle the wiper step refuses), takes its built-in
// value. The caller sets the units, back angle and SgRP first; lengths are
// read in the units' variant (neither for another units code). A failing
// requirement source query is raised.
void ZR_WSWIZ_read_default_values(ZR_ws_default_value_s* values);
