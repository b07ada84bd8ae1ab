// The vehicle packaging wizard's "Report" group and step. The group keeps
// the report's job header and comment lines; applying it writes the vehicle
// packaging instance. It is available while the part holds exactly one
// vehicle packaging instance. The step edits the job header and comments
// and writes the packaging report to the listing window or the browser.
#pragma once

#include "packaging/zr_saepgwiz_classes.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/ui.h"

namespace Corvane {

#define ZR_SAEPGWIZ_REPORT_GROUP_FIELDS(F, G)         \
  G(STRINGS, HeadStr, ZR_SAEPGWIZ_ATT_HEAD_STR, 4)    \
  G(STRING_LIST, Remarks, ZR_SAEPGWIZ_ATT_REMARKS, 0) \
  G(INT, nRemarks, ZR_SAEPGWIZ_ATT_N_REMARKS, 0)      \
  G(BOOL, JobHead, ZR_SAEPGWIZ_ATT_JOB_HEAD, 0)

class ZR_SAEPGWIZ_report_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_report_group)
  ZR_FIELDS(ZR_SAEPGWIZ_REPORT_GROUP_FIELDS)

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
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_report_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEPGWIZ_report_group)

class ZR_SAEPGWIZ_report_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEPGWIZ_report_step)

 public:
  // The job header and comments, then the two report buttons. A button
  // applies the group (which writes the vehicle packaging instance with
  // what was just typed) and writes the report of the application's rule
  // name; its item code is returned, so the loop shows the step again. A
  // write that failed has been reported and rolled back by the writer: no
  // report follows it.
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEPGWIZ_report_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEPGWIZ_report_step)

}  // namespace Corvane

// The step dialog's opening handler (`client` the step): with exactly one
// vehicle packaging instance in the part its name becomes the rule name;
// with more, "Initializing Error" is shown and the rule name stays. Then
// the group's switch, header texts and comment lines fill the items.
void ZR_SAEPGWIZ_report_step_init_cb(MT_dialog_p dialog, void* client);
// The closing handler, for every exit of the dialog: stores the fields,
// then the step counts as entered and its group is ready for apply.
void ZR_SAEPGWIZ_report_step_done_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// Takes the switch and header texts of the dialog into the module's fields
// and stores them in the group, each text cut to 132 characters (never
// inside a character), with the comment lines less the empty ones.
void ZR_SAEPGWIZ_store_report_fields(MT_dialog_p dialog, Corvane::ZR_SAEPGWIZ_report_group* group);
