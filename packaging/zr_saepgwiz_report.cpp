// The vehicle packaging wizard's "Report" group with the report's job
// header and comment lines, and its step: the header switch and texts, the
// comment box and the two buttons that write the packaging report.
#include "packaging/zr_saepgwiz_report.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "packaging/zr_saewiz_report.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEPGWIZ_report_group, 0x17, ZR_SAEPGWIZ_SCHEMA)

void ZR_SAEPGWIZ_report_group::askJobHead(bool* on, char* texts[4]) {
  *on = OM_ask_logical(this, JobHeadAttId);
  // Each of the four header elements is copied into the caller's buffer, so `texts` must hold four
  // writable buffers of ZR_SAEPGWIZ_TEXT_SIZE, as the opening handler's stack buffers do; snprintf
  // cuts a longer element and always ends it with a terminator.
  for (int i = 0; i < 4; ++i)
    std::snprintf(texts[i], ZR_SAEPGWIZ_TEXT_SIZE, "%s", OM_ask_string_elem(this, HeadStrAttId, i));
}

void ZR_SAEPGWIZ_report_group::setJobHead(bool on, const char* const texts[4]) {
  OM_set_logical(this, JobHeadAttId, on);
  // The report keeps 132 characters of each text.
  for (int i = 0; i < 4; ++i) {
    char cut[ZR_SAEPGWIZ_TEXT_SIZE];
    // A null array or a null entry stores an empty text. The cut here counts bytes, so it can
    // split a character; ZR_SAEPGWIZ_store_report_fields passes texts already shortened by
    // cutText, so for that caller this cut never applies.
    std::snprintf(cut, sizeof cut, "%s", texts && texts[i] ? texts[i] : "");
    OM_set_string_elem(this, HeadStrAttId, i, cut);
  }
}

// The count is written before `lines` is checked, so a null `lines` asks only for the length and
// allocates nothing.
void ZR_SAEPGWIZ_report_group::askRemarks(int* count, char*** lines) {
  *count = OM_ask_array_length(this, RemarksAttId);
  if (!lines) return;
  *lines = nullptr;
  if (*count == 0) return;
  *lines = static_cast<char**>(SM_alloc(sizeof(char*) * *count));
  for (int i = 0; i < *count; ++i) (*lines)[i] = SM_string_copy(OM_ask_string_elem(this, RemarksAttId, i));
}

void ZR_SAEPGWIZ_report_group::setRemarks(int count, const char* const* lines) {
  // A null array or a negative count empties the list: the length becomes 0 and every stored
  // remark is dropped, as with setRemarks(-1, lines).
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

ZR_DEFINE_STEP_CLASS(ZR_SAEPGWIZ_report_step, 0x1a, ZR_SAEPGWIZ_SCHEMA)

}  // namespace Corvane

namespace {

using Corvane::ZR_SAEPGWIZ_app;
using Corvane::ZR_SAEPGWIZ_report_group;
using Corvane::ZR_SAEPGWIZ_report_step;

// Items of the step, from its first item.
enum {
  kPgReportIntro = 0,
  kPgReportSeparator,
  kJobHeader,
  kHeaderForm,
  kVehicleCode,
  kAnalyst,
  kDepartment,
  kDate,
  kHeaderFormEnd,
  kComments,
  kReportSeparator,
  kReportLabel,
  kPgReportInformation,
  kBrowser,
  kPgReportItemCount
};
// These items follow the order of the group's HeadStr elements and of the labels in uiMain;
// reordering one of the three without the others puts each text under the wrong field.
constexpr int kHeaderItems[4] = {kVehicleCode, kAnalyst, kDepartment, kDate};
// One byte of ZR_SAEPGWIZ_TEXT_SIZE is kept for the terminator, so a cut text fits the group's
// buffers whole.
constexpr std::size_t kTextLength = ZR_SAEPGWIZ_TEXT_SIZE - 1;

// The job header while the step's dialog is shown.
struct ReportFields {
  bool jobHeader = false;
  std::string texts[4];
};
// These values are shared by the opening handler, ZR_SAEPGWIZ_store_report_fields and uiMain.
// uiMain resets them before and after each showing, and the library-state reset below clears them
// too.
ReportFields fields;
const tessun::LibraryStateReset pgReportReset([] { fields = ReportFields(); });

ZR_SAEPGWIZ_report_group* pgReportGroupOf(ZR_SAEPGWIZ_report_step* step) {
  return static_cast<ZR_SAEPGWIZ_report_group*>(step->askGroup());
}

// The first 132 characters of a text; a character of several bytes that
// would not fit whole is left out.
std::string cutText(const std::string& text) {
  // The length is counted in bytes. If the byte at kTextLength is a continuation byte (10xxxxxx),
  // end steps back to the lead byte. For example, a two-byte character that starts at kTextLength
  // - 1 is dropped entirely, and kTextLength - 1 bytes are kept.
  if (text.size() <= kTextLength) return text;
  std::size_t end = kTextLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The report of the application's vehicle after the group wrote it.
void writeReport(ZR_SAEPGWIZ_report_step* step, bool browser) {
  ZR_SAEPGWIZ_report_group* group = pgReportGroupOf(step);
  // Only ReportedFailure is caught here; any other exception passes on to the caller.
  try {
    group->apply();
  } catch (const tessun::ReportedFailure&) {
    // The writer has shown the failure and left the part as it was; a
    // report now would show the old vehicle as if it were the new one.
    return;
  }
  char name[ZR_SAEPGWIZ_TEXT_SIZE];
  // The rule name is the one the opening handler set when the part held exactly one vehicle
  // instance; otherwise it is whatever the application held before.
  static_cast<ZR_SAEPGWIZ_app*>(step->askApp())->askRuleName(name);
  ZR_SAEWIZ_write_report(name, browser);
}

}  // namespace

void ZR_SAEPGWIZ_report_step_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEPGWIZ_report_step*>(client);
  auto* app = static_cast<ZR_SAEPGWIZ_app*>(step->askApp());
  {
    // The instance names live only inside this block, so their holder ends before the dialog items
    // are filled.
    tessun::HostStringArray vehicles;
    zrvpack::check(ZR_RL_ask_rules(ZR_SAEPGWIZ_VEHICLE_CLASS, vehicles.count(), vehicles.strings()));
    // With no vehicle instance, neither branch runs: the rule name stays unchanged and no error is
    // shown.
    if (vehicles.size() == 1) {
      app->setRuleName(vehicles.data()[0]);
    } else if (vehicles.size() > 1) {
      const char* lines[] = {"One part only allows to have one Vehicle Packaging feature."};
      mtErrorDialog("Initializing Error", lines, 1);
    }
  }
  ZR_SAEPGWIZ_report_group* group = pgReportGroupOf(step);
  char buffers[4][ZR_SAEPGWIZ_TEXT_SIZE];
  char* texts[4] = {buffers[0], buffers[1], buffers[2], buffers[3]};
  group->askJobHead(&fields.jobHeader, texts);
  for (int i = 0; i < 4; ++i) fields.texts[i] = texts[i];
  int count = 0;
  char** lines = nullptr;
  group->askRemarks(&count, &lines);
  std::vector<std::string> comments;
  // Each copy is freed as soon as it has been taken into `comments`, and the array is freed after
  // the loop, as askRemarks requires.
  for (int i = 0; i < count; ++i) {
    comments.push_back(lines[i] ? lines[i] : "");
    SM_free(lines[i]);
  }
  SM_free(lines);

  tessun::dialogItem(dialog, kJobHeader).ivalue = fields.jobHeader ? 1 : 0;
  for (int i = 0; i < 4; ++i) tessun::dialogItem(dialog, kHeaderItems[i]).text = fields.texts[i];
  // When there are no remarks, the item keeps the empty list that uiMain gave it.
  if (!comments.empty()) tessun::dialogItem(dialog, kComments).lines = comments;
  // The navigator's right-button actions read this dialog back in order to end its event loop.
  app->setCurrentDialogData(dialog);
  mtPromptArea("");
}

void ZR_SAEPGWIZ_store_report_fields(MT_dialog_p dialog, ZR_SAEPGWIZ_report_group* group) {
  fields.jobHeader = tessun::dialogItem(dialog, kJobHeader).ivalue != 0;
  const char* texts[4];
  for (int i = 0; i < 4; ++i) {
    fields.texts[i] = cutText(tessun::dialogItem(dialog, kHeaderItems[i]).text);
    texts[i] = fields.texts[i].c_str();
  }
  group->setJobHead(fields.jobHeader, texts);
  std::vector<const char*> comments;
  for (const std::string& line : tessun::dialogItem(dialog, kComments).lines)
    if (!line.empty()) comments.push_back(line.c_str());
  group->setRemarks(static_cast<int>(comments.size()), comments.data());
}

void ZR_SAEPGWIZ_report_step_done_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEPGWIZ_report_step*>(client);
  // This handler runs before uiMain looks at the result, so a report button applies the header and
  // comments that were just typed.
  ZR_SAEPGWIZ_store_report_fields(data->dialog, pgReportGroupOf(step));
  tessun::markStepEntered(step);
}

namespace Corvane {

int ZR_SAEPGWIZ_report_step::uiMain() {
  // Clearing the fields here keeps values from an earlier showing out of this one.
  fields = ReportFields();
  MT_item_s items[kPgReportItemCount];
  drawIntroArea(items, kPgReportIntro);
  tessun::setSeparator(items[kPgReportSeparator]);
  tessun::setToggle(items[kJobHeader], "Job Header", false);
  tessun::setBeginGroup(items[kHeaderForm], 2);
  const char* labels[4] = {"Vehicle Code", "Analyst", "Department", "Date"};
  for (int i = 0; i < 4; ++i) tessun::setTextField(items[kHeaderItems[i]], labels[i], "");
  tessun::setEndGroup(items[kHeaderFormEnd]);
  tessun::setMultiText(items[kComments], "Comments", {});
  tessun::setSeparator(items[kReportSeparator]);
  tessun::setLabel(items[kReportLabel], "Generate Report and Display");
  tessun::setButton(items[kPgReportInformation], "Display in information window");
  items[kPgReportInformation].bitmap = "information";
  tessun::setButton(items[kBrowser], "Display in web browser");
  items[kBrowser].bitmap = "ant_export_to_browser";
  const int result = tessun::runStepDialog(this, items, kPgReportItemCount, ZR_SAEPGWIZ_report_step_init_cb,
                                           ZR_SAEPGWIZ_report_step_done_cb, this);
  const int offset = WIZ_get_item_offset(this);
  // Item codes come back shifted by the step's offset. Only the browser button passes true, so
  // "Information" writes to the listing window.
  if (result == offset + kPgReportInformation || result == offset + kBrowser)
    writeReport(this, result == offset + kBrowser);
  fields = ReportFields();
  return result;
}

}  // namespace Corvane
