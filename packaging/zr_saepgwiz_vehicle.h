// The vehicle packaging wizard's "vehicle setting" group and step: vehicle
// class, transmission type, driver side and, for a class B vehicle, the
// seating layout. The group keeps the values; they reach the vehicle
// packaging instance when the occupant list or the report is applied.
#pragma once

#include "packaging/zr_saepgwiz_classes.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

#define ZR_SAEPGWIZ_VEHICLE_GROUP_FIELDS(F, G)     \
  G(INT, Class, ZR_SAEPGWIZ_ATT_CLASS, 0)          \
  G(INT, TransType, ZR_SAEPGWIZ_ATT_TRANS_TYPE, 0) \
  G(INT, Side, ZR_SAEPGWIZ_ATT_SIDE, 0)            \
  G(INT, RowNum, ZR_SAEPGWIZ_ATT_ROW_NUM, 0)       \
  G(INT, PosNum, ZR_SAEPGWIZ_ATT_POS_NUM, 0)

class ZR_SAEPGWIZ_vehicle_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_vehicle_group)
  ZR_FIELDS(ZR_SAEPGWIZ_VEHICLE_GROUP_FIELDS)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  virtual int askClass();
  virtual void setClass(int vehicleClass);
  virtual int askTransType();
  virtual void setTransType(int type);
  virtual int askDriverSide();
  virtual void setDriverSide(int side);
  virtual int askRowNum();
  virtual void setRowNum(int rows);
  virtual int askPosNum();
  virtual void setPosNum(int positions);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_vehicle_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEPGWIZ_vehicle_group)

class ZR_SAEPGWIZ_vehicle_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_vehicle_step)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_vehicle_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEPGWIZ_vehicle_step)

}  // namespace Corvane

// The value callbacks of the class radio box and the two count fields.
void ZR_SAEPGWIZ_class_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEPGWIZ_row_count_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEPGWIZ_pos_count_cb(MT_dialog_p dialog, int item, void* client);
