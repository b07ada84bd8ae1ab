// The eyellipse wizard's class and percentile group and step: the vehicle
// class (0 A, 1 B), the eyellipse percentile code (0 tangent cut-off 95 %,
// 1 tangent cut-off 99 %, 2 inclusive 95 %, 5 both) and the head contour
// percentile code (0 95 %, 1 99 %, 5 both).
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

#define ZR_ELWIZ_PARA_CLASS_GROUP_FIELDS(F, G) \
  G(INT, Vehicle_Class, 0x9, 0)                \
  G(INT, Eyellipse_Percentile, 0xa, 0)         \
  G(INT, Head_Percentile, 0xb, 0)

// Group 2: the class and percentile step.
class ZR_ELWIZ_para_class_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_group)
  ZR_FIELDS(ZR_ELWIZ_PARA_CLASS_GROUP_FIELDS)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Reachable when the eyellipse or head contour is chosen and the standard
  // step is done and checked.
  bool isAvailable() override;

  virtual void askClassOptions(int* vehicleClass, int* eyellipsePercentile);
  virtual void setClassOptions(int vehicleClass, int eyellipsePercentile);
  virtual void askHeadPercentile(int* headPercentile);
  virtual void setHeadPercentile(int headPercentile);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_group)

ZR_DECLARE_GROUP_FACTORY(ZR_ELWIZ_para_class_group)

// The "Class & Percentile" step.
class ZR_ELWIZ_para_class_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_step)

 public:
  int uiMain() override;
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_class_step)

}  // namespace Corvane
