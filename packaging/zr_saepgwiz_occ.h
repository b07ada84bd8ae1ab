// The vehicle packaging wizard's "Occupant List" group and step. The group
// keeps the chosen seat, the chosen occupant and whether the hand-off edits
// it; applying it writes the vehicle packaging instance. The step offers
// the hand-off to the occupant packaging wizard: Create for the chosen
// seat, Edit for the chosen occupant.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

class ZR_SAEPGWIZ_occ_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_occ_group)

 public:
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  virtual void askRowPos(int* row, int* position);
  virtual void setRowPos(int row, int position);
  virtual bool askIsEditOcc();
  virtual void setIsEditOcc(bool edit);
  // Copies OccInst into a buffer of ZR_SAEPGWIZ_TEXT_SIZE.
  virtual void askOccInst(char* name);
  virtual void setOccInst(const char* name);

  static OM::AttributeId OccInstAttId;
  static OM::AttributeId RowAttId;
  static OM::AttributeId PosAttId;
  static OM::AttributeId IsEditOccAttId;

 private:
  char* OccInst;
  int Row;
  int Pos;
  bool IsEditOcc;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_occ_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEPGWIZ_occ_group)

class ZR_SAEPGWIZ_occ_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_occ_step)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_occ_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEPGWIZ_occ_step)

}  // namespace Corvane
