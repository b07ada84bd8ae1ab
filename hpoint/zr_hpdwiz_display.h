// The H-point design tool's report group ("Report") and its step: the
// current result in the information window or the web browser, and the
// creation of features associated with the design (eyellipse, head contour,
// EEC vision points).
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// The report group's options.
enum { ZR_HPDWIZ_REPORT_EYELLIPSE = 0, ZR_HPDWIZ_REPORT_HEAD_CONTOUR = 1, ZR_HPDWIZ_REPORT_EEC_POINTS = 2 };

// Group 9.
#define ZR_HPDWIZ_DISPLAY_GROUP_FIELDS(F, G) \
  G(INTS, Option, 0x1F, 3)

class ZR_HPDWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_display_group)
  ZR_FIELDS(ZR_HPDWIZ_DISPLAY_GROUP_FIELDS)

 public:
  // Sets the report step's check result and status true.
  void apply() override;
  // Once the rule instance exists.
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // The three creation options (0 off, 1 on).
  virtual void askOption(int options[3]);
  // Index 0 to 2; other indices do nothing.
  virtual void setOption(int index, int value);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_display_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_display_group)

class ZR_HPDWIZ_display_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_display_step)

 public:
  int uiMain() override;
  // Always true.
  virtual bool CheckInput(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_display_step)

ZR_DECLARE_STEP_FACTORY(ZR_HPDWIZ_display_step)

}  // namespace Corvane
