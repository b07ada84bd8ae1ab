// The engine roll wizard's offset step: one offset per load case of the
// roll file, by which the engine's shape is enlarged at that position. A
// default for every case is entered first, then single cases are changed.
// The list shows at most 1024 cases; a longer roll file keeps an offset
// for every case all the same (the cases after the 1024th take the
// default), so that the envelope has one for each and nothing reads past
// what is stored.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_envelope.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

enum { kOffsetAbout = 0, kOffsetDefault, kOffsetList, kOffsetCase, kOffsetItems };

constexpr const char* kOffsetPrompt = "Choose offset values for the engine motion envelope";

ZR_EVEWIZ_app* offsetAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }

bool differs(double a, double b) { return std::fabs(a - b) > kZrEvewizOffsetEpsilon; }

// The default offset of the work part's unit system: 20 mm, or 1 inch.
double defaultOffset() {
  int units = 1;
  ZR_UTIL_begin_api();
  const int rc = HK_PART_ask_units(CONTEXT_ask_work_part(), &units);
  ZR_UTIL_end_api();
  if (rc) ERROR_raise(rc);
  return units == 1 ? 20.0 : 1.0;
}

std::vector<double> storedOffsets(ZR_EVEWIZ_offset_step* step) {
  int count = 0;
  double* values = nullptr;
  step->askOffset(&count, &values);
  std::vector<double> out(values, values + std::max(count, 0));
  SM_free(values);
  return out;
}

void storeOffsets(ZR_EVEWIZ_offset_step* step, const std::vector<double>& values) {
  step->setOffset(static_cast<int>(values.size()), values.data());
}

void openOffsets(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_offset_step*>(client);
  ZR_EVEWIZ_app* app = offsetAppOf(step);
  app->setCurrentDialogData(dialog);
  app->groupAt(ZR_EVEWIZ_ENVELOPE_GROUP)->setReadyForApply(true);
  mtPromptArea(kOffsetPrompt);
  bool masterChanged = false;
  static_cast<ZR_EVEWIZ_cs_group*>(app->groupAt(ZR_EVEWIZ_STUDY_GROUP))->isMasterChange(&masterChanged);
  if (masterChanged) step->setStatus(true);
  const ZR_EVEWIZ_load_cases cases = ZR_EVEWIZ_read_load_cases(
      static_cast<ZR_EVEWIZ_motion_group*>(app->groupAt(ZR_EVEWIZ_MOTION_GROUP))->askrollfilename());
  const std::size_t n = cases.names.size();
  if (n > static_cast<std::size_t>(kZrEvewizListedCases)) {
    const std::string line = "Warning: too many load cases. \nOnly the first " +
                             std::to_string(kZrEvewizListedCases) + " load cases are displayed.";
    const char* lines[] = {line.c_str()};
    mtWarningDialog("Number of load cases", lines, 1);
  }
  MT_item_s* list = mtAskItem(dialog, kOffsetList);
  const std::size_t listed = std::min(n, static_cast<std::size_t>(kZrEvewizListedCases));
  list->choices.assign(cases.names.begin(), cases.names.begin() + static_cast<long>(listed));
  if (listed > 0) {
    list->ivalue = 0;
    mtChangeItemLabel(dialog, kOffsetCase, cases.names[0].c_str());
  }
  const double fallback = mtAskItem(dialog, kOffsetDefault)->dvalue;
  std::vector<double> table(n, fallback);
  if (step->askStatus()) {
    const std::vector<double> stored = storedOffsets(step);
    if (!stored.empty()) mtAskItem(dialog, kOffsetCase)->dvalue = stored[0];
    // Another count of load cases than the offsets kept: the envelope is
    // built again, in a new envelope as in an edit.
    if (stored.size() != n) app->setUpdate(true);
    std::copy(stored.begin(), stored.begin() + static_cast<long>(std::min(n, stored.size())), table.begin());
  }
  storeOffsets(step, table);
}

// A default entered: every case takes it.
void defaultEntered(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_offset_step*>(client);
  const double x = mtAskItem(dialog, item)->dvalue;
  std::vector<double> values = storedOffsets(step);
  bool changed = false;
  for (double& v : values) {
    changed = changed || differs(v, x);
    v = x;
  }
  if (changed) offsetAppOf(step)->setUpdate(true);
  mtAskItem(dialog, kOffsetCase)->dvalue = x;
  storeOffsets(step, values);
}

// A case chosen in the list: its offset is shown under its name.
void caseSelected(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_offset_step*>(client);
  MT_item_s* list = mtAskItem(dialog, item);
  const int k = list->ivalue;
  const std::vector<double> values = storedOffsets(step);
  if (k >= 0 && static_cast<std::size_t>(k) < values.size()) mtAskItem(dialog, kOffsetCase)->dvalue = values[k];
  if (k >= 0 && static_cast<std::size_t>(k) < list->choices.size())
    mtChangeItemLabel(dialog, kOffsetCase, list->choices[static_cast<std::size_t>(k)].c_str());
}

// A value entered for the chosen case.
void caseEntered(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_offset_step*>(client);
  const int k = mtAskItem(dialog, kOffsetList)->ivalue;
  const double x = mtAskItem(dialog, item)->dvalue;
  std::vector<double> values = storedOffsets(step);
  if (k < 0 || static_cast<std::size_t>(k) >= values.size()) return;
  if (differs(values[static_cast<std::size_t>(k)], x)) offsetAppOf(step)->setUpdate(true);
  values[static_cast<std::size_t>(k)] = x;
  storeOffsets(step, values);
}

void closeOffsets(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  ZR_EVEWIZ_restore_static_position(offsetAppOf(static_cast<ZR_EVEWIZ_offset_step*>(client)));
}

}  // namespace

namespace Corvane {

int ZR_EVEWIZ_offset_step::uiMain() {
  const double fallback = defaultOffset();
  MT_item_s items[kOffsetItems];
  tessun::setLabel(items[kOffsetAbout],
                   "Your roll file contains the following load cases. An offset to the \nengine shape at each "
                   "position is used in constructing the motion \nenvelope. Enter a default value to be assigned to "
                   "all load cases \nand then modify those load conditions that have a different \nvalue. ");
  tessun::setRealField(items[kOffsetDefault], "Default Clearance Value", fallback);
  items[kOffsetDefault].activate = defaultEntered;
  items[kOffsetDefault].activateClient = this;
  tessun::setChoice(items[kOffsetList], MT_LIST, "", {}, -1);
  items[kOffsetList].valueChanged = caseSelected;
  items[kOffsetList].valueClient = this;
  tessun::setRealField(items[kOffsetCase], "Load Case", fallback);
  items[kOffsetCase].activate = caseEntered;
  items[kOffsetCase].activateClient = this;
  return tessun::runStepDialog(this, isAppEdit(), items, kOffsetItems, openOffsets, closeOffsets, this);
}

}  // namespace Corvane
