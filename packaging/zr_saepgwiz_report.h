// The vehicle packaging wizard's "Report" group and step. The group keeps
// the report's job header and comment lines; applying it writes the vehicle
// packaging instance. It is available while the part holds exactly one
// vehicle packaging instance.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

class ZR_SAEPGWIZ_report_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_report_group)

 public:
  void apply() override;
  bool isAvailable() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

  // The switch and the four header texts (vehicle code, analyst,
  // department, date) into buffers of ZR_SAEPGWIZ_TEXT_SIZE.
  virtual void askJobHead(bool* on, char* texts[4]);
  virtual void setJobHead(bool on, const char* const texts[4]);
  // The count and new host copies of the lines (none for a count of 0 or
  // without `lines`); the caller frees each line and the array.
  virtual void askRemarks(int* count, char*** lines);
  virtual void setRemarks(int count, const char* const* lines);

  static OM::AttributeId HeadStrAttId;
  static OM::AttributeId RemarksAttId;
  static OM::AttributeId nRemarksAttId;
  static OM::AttributeId JobHeadAttId;

 private:
  char* HeadStr[4];
  OM::VarArray Remarks;
  int nRemarks;
  bool JobHead;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_report_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEPGWIZ_report_group)

class ZR_SAEPGWIZ_report_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_report_step)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_report_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEPGWIZ_report_step)

}  // namespace Corvane
