// The occupant packaging wizard's "H-Point Design" group and step: the
// position method and reference points of the occupant, the posture
// targets, the group's write of the occupant instance and the hand-off to
// the H-point design tool.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

class ZR_SAEWIZ_hpd_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_hpd_group)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_hpd_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_hpd_group)

// The value texts of HPDValue by index.
enum ZR_SAEWIZ_hpd_value {
  ZR_SAEWIZ_HPD_SGRP_X = 0,
  ZR_SAEWIZ_HPD_SGRP_Y = 1,
  ZR_SAEWIZ_HPD_SGRP_Z = 2,
  ZR_SAEWIZ_HPD_SEAT_HEIGHT = 3,   // H30
  ZR_SAEWIZ_HPD_BACK_ANGLE = 4,    // A40
  ZR_SAEWIZ_HPD_LUMBAR = 5,        // L81
  ZR_SAEWIZ_HPD_CUSHION = 6,       // A27
  ZR_SAEWIZ_HPD_DPOINT_FLOOR = 7,  // H56
  ZR_SAEWIZ_HPD_AHP_X = 8,         // AHP (driver) or right FRP (passenger)
  ZR_SAEWIZ_HPD_AHP_Y = 9,
  ZR_SAEWIZ_HPD_AHP_Z = 10,
  ZR_SAEWIZ_HPD_SHOE_ANGLE = 11,   // A47 pedal plane (driver), A48 floor plane (passenger)
  ZR_SAEWIZ_HPD_ANKLE_ANGLE = 12,  // A46
  ZR_SAEWIZ_HPD_VALUE_COUNT = 13,
};

#define ZR_SAEWIZ_HPD_STEP_FIELDS(F, G)                           \
  G(STRINGS, HPDValue, 0x5, ZR_SAEWIZ_HPD_VALUE_COUNT)            \
  F(TAG, SAE_point, 0x6, 0, ask_SAE_point_tag, set_SAE_point_tag) \
  F(TAG, FRP_point, 0x7, 0, ask_FRP_point_tag, set_FRP_point_tag) \
  G(INT, method_option, 0x8, 0)

class ZR_SAEWIZ_hpd_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_hpd_step)
  ZR_FIELDS(ZR_SAEWIZ_HPD_STEP_FIELDS)

 public:
  int uiMain() override;

  // Copies value `index` into a buffer of ZR_SAEWIZ_TEXT_SIZE and evaluates
  // it without a message (0 when it does not evaluate); an index outside
  // 0-12 does nothing.
  virtual void askHPDValueStr(int index, char* text, double* value);
  virtual void setHPDValueStr(int index, const char* text);
  // The step's input check; also sets the check result.
  virtual bool CheckInput(bool showMessages);
  // A passenger's right FRP against the SgRP width, the check the input
  // check runs only with its messages: true when it passes, and for a
  // driver. Sets nothing.
  bool CheckWidth(bool showMessages);
  // 0 "By AHP", 1 "By SgRP".
  virtual void set_method_option(int method);
  virtual void ask_method_option(int* method);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_hpd_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_hpd_step)

}  // namespace Corvane
