// The vehicle packaging wizard's "Report" group with the report's job
// header and comment lines. Its step shows the introduction for now.
#include "packaging/zr_saepgwiz_report.h"

#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/ui.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_classes.h"

namespace Corvane {

ZR_SAEPGWIZ_DEFINE_GROUP(ZR_SAEPGWIZ_report_group)

OM::AttributeId ZR_SAEPGWIZ_report_group::HeadStrAttId;
OM::AttributeId ZR_SAEPGWIZ_report_group::RemarksAttId;
OM::AttributeId ZR_SAEPGWIZ_report_group::nRemarksAttId;
OM::AttributeId ZR_SAEPGWIZ_report_group::JobHeadAttId;

void ZR_SAEPGWIZ_report_group::registerClass() {
  using G = ZR_SAEPGWIZ_report_group;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int text = tessun::kAttFlagsString, value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&HeadStrAttId, "HeadStr", ZR_SAEPGWIZ_ATT_HEAD_STR, OM::kString, text, ZR_MEMBER_OFFSET(G, HeadStr), 4,
       nullptr},
      {&RemarksAttId, "Remarks", ZR_SAEPGWIZ_ATT_REMARKS, OM::kString, text, ZR_MEMBER_OFFSET(G, Remarks),
       OM::kRuntimeArray, nullptr},
      {&nRemarksAttId, "nRemarks", ZR_SAEPGWIZ_ATT_N_REMARKS, OM::kInteger, value, ZR_MEMBER_OFFSET(G, nRemarks), 0,
       nullptr},
      {&JobHeadAttId, "JobHead", ZR_SAEPGWIZ_ATT_JOB_HEAD, OM::kLogical, value, ZR_MEMBER_OFFSET(G, JobHead), 0,
       nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_SAEPGWIZ_report_group", &ZR_SAEPGWIZ_report_groupClassId, 0x17,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_step_group", ZR_SAEPGWIZ_SCHEMA, true,
                                 CreateZR_SAEPGWIZ_report_groupCallback, SizeOfZR_SAEPGWIZ_report_groupCallback};
  registrant = tessun::registerClass(cls, rows, 4, table, filled);
}

void ZR_SAEPGWIZ_report_group::askJobHead(bool* on, char* texts[4]) {
  *on = OM_ask_logical(this, JobHeadAttId);
  for (int i = 0; i < 4; ++i)
    std::snprintf(texts[i], ZR_SAEPGWIZ_TEXT_SIZE, "%s", OM_ask_string_elem(this, HeadStrAttId, i));
}

void ZR_SAEPGWIZ_report_group::setJobHead(bool on, const char* const texts[4]) {
  OM_set_logical(this, JobHeadAttId, on);
  // The report keeps 132 characters of each text.
  for (int i = 0; i < 4; ++i) {
    char cut[ZR_SAEPGWIZ_TEXT_SIZE];
    std::snprintf(cut, sizeof cut, "%s", texts && texts[i] ? texts[i] : "");
    OM_set_string_elem(this, HeadStrAttId, i, cut);
  }
}

void ZR_SAEPGWIZ_report_group::askRemarks(int* count, char*** lines) {
  *count = OM_ask_array_length(this, RemarksAttId);
  if (!lines) return;
  *lines = nullptr;
  if (*count == 0) return;
  *lines = static_cast<char**>(SM_alloc(sizeof(char*) * *count));
  for (int i = 0; i < *count; ++i) (*lines)[i] = SM_string_copy(OM_ask_string_elem(this, RemarksAttId, i));
}

void ZR_SAEPGWIZ_report_group::setRemarks(int count, const char* const* lines) {
  if (!lines || count < 0) count = 0;
  OM_set_array_length(this, RemarksAttId, count);
  for (int i = 0; i < count; ++i) OM_set_string_elem(this, RemarksAttId, i, lines[i]);
}

void ZR_SAEPGWIZ_report_group::apply() { static_cast<ZR_SAEPGWIZ_app*>(askApp())->applyGroup(true); }

// The report is of the part's single vehicle packaging instance.
bool ZR_SAEPGWIZ_report_group::isAvailable() { return ZR_SAEPGWIZ_count_vehicles() == 1; }

int ZR_SAEPGWIZ_report_group::askNumMb3Actions() { return ZR_SAEPGWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEPGWIZ_report_group::askMb3Actions() {
  return ZR_SAEPGWIZ_group_actions(askGroupNumber());
}

ZR_SAEPGWIZ_DEFINE_PLAIN_STEP(ZR_SAEPGWIZ_report_step, 0x1a)

// The introduction alone for now; closing it makes the group ready, so
// that Next or Finish writes the vehicle.
int ZR_SAEPGWIZ_report_step::uiMain() {
  MT_item_s items[2];
  drawIntroArea(items, 0);
  struct Open {
    static void run(MT_dialog_p dialog, void* client) {
      auto* step = static_cast<ZR_SAEPGWIZ_report_step*>(client);
      static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
      mtPromptArea("");
    }
  };
  return tessun::runStepDialog(this, items, 2, Open::run, ZR_WIZ_step_dialog_destroy_cb, this);
}

}  // namespace Corvane
