// The "Clearance Tolerances Step": the clearance value of each checked
// component, kept by position as the components come and go.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_steps.h"

double ZR_EVTWIZ_default_clearance(bool inch) { return inch ? 1.0 : 20.0; }

std::vector<double> ZR_EVTWIZ_zone_values(bool stored, const std::vector<double>& values, int count,
                                          double builtIn) {
  std::vector<double> result(static_cast<std::size_t>(std::max(count, 0)), builtIn);
  if (stored)
    for (std::size_t i = 0; i < result.size() && i < values.size(); ++i) result[i] = values[i];
  return result;
}

double ZR_EVTWIZ_zone_smallest(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// ---- the step's dialog --------------------------------------------------------

namespace Corvane {

namespace {

constexpr const char* kZoneSource = "zr_evtwiz_zone_step_definitions";
constexpr int kZoneItemCount = 5;
constexpr int kZoneDefaultItem = 2;
constexpr int kZoneListItem = 3;
constexpr int kZoneValueItem = 4;

MT_item_s* zoneItem(MT_dialog_p dialog, int item) {
  return mtAskItem(dialog, (dialog->step ? WIZ_get_item_offset(dialog->step) : 0) + item);
}

std::vector<double> zoneStored(ZR_EVTWIZ_zone_step* step) {
  int count = 0;
  double* values = nullptr;
  step->askClearanceZoneOffset(&count, &values);
  std::vector<double> stored(values, values + (values ? count : 0));
  ZR_EVTWIZ_free_values(values);
  return stored;
}

void zoneRelabel(MT_dialog_p dialog, const std::string& name) {
  const std::string label = "Clearance value for " + name.substr(0, 132);
  mtChangeItemLabel(dialog, (dialog->step ? WIZ_get_item_offset(dialog->step) : 0) + kZoneValueItem, label.c_str());
}

// The part's units (1 metric, 2 inch); a failure is reported and the part
// counts as metric.
bool zoneInchPart() {
  int units = 1;
  if (int rc = HK_PART_ask_units(CONTEXT_ask_work_part(), &units)) {
    Corvane::Error::Exception(rc).report(kZoneSource, __LINE__);
    units = 1;
  }
  return units != 1;
}

void zoneOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_zone_step*>(client);
  auto* group = dynamic_cast<ZR_EVTWIZ_clearance_group*>(step->askGroup());
  if (group) group->setReadyForApply(true);
  int count = 0;
  tag_t* held = nullptr;
  if (group) group->askCompObjs(&count, &held);
  // Copied at once: a host call below that raises leaves nothing to release.
  const std::vector<tag_t> components(held, held + (held && count > 0 ? count : 0));
  if (count > 0) SM_free(held);
  if (count > 0)
    if (int rc = ZR_EVT_load_fixing_components_fully(count, components.data()))
      Corvane::Error::Exception(rc).report(kZoneSource, __LINE__);
  MT_item_s* list = zoneItem(dialog, kZoneListItem);
  list->choices.clear();
  for (int i = 0; i < count; ++i) {
    char* name = nullptr;
    if (int rc = HK_OBJ_ask_name(components[i], &name)) Corvane::Error::Exception(rc).report(kZoneSource, __LINE__);
    list->choices.push_back(name ? name : "");
    SM_free(name);
    if (i == 0) zoneRelabel(dialog, list->choices[0]);
  }
  list->ivalue = 0;
  const double builtIn = ZR_EVTWIZ_default_clearance(zoneInchPart());
  const std::vector<double> stored = zoneStored(step);
  if (step->askStatus()) {
    if (!stored.empty()) zoneItem(dialog, kZoneValueItem)->dvalue = stored[0];
    zoneItem(dialog, kZoneDefaultItem)->dvalue = ZR_EVTWIZ_zone_smallest(stored);
  }
  const std::vector<double> values = ZR_EVTWIZ_zone_values(step->askStatus(), stored, count, builtIn);
  step->setClearanceZoneOffset(static_cast<int>(values.size()), values.data());
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Specify tolerance to use for clearance checking");
}

void zoneComponentChosen(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_zone_step*>(client);
  const MT_item_s* list = zoneItem(dialog, kZoneListItem);
  const std::vector<double> stored = zoneStored(step);
  if (list->ivalue < 0 || list->ivalue >= static_cast<int>(list->choices.size())) return;
  if (list->ivalue < static_cast<int>(stored.size())) zoneItem(dialog, kZoneValueItem)->dvalue = stored[list->ivalue];
  zoneRelabel(dialog, list->choices[list->ivalue]);
}

void zoneComponentValue(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_zone_step*>(client);
  const MT_item_s* list = zoneItem(dialog, kZoneListItem);
  std::vector<double> stored = zoneStored(step);
  if (list->ivalue < 0 || list->ivalue >= static_cast<int>(stored.size())) return;
  stored[list->ivalue] = zoneItem(dialog, kZoneValueItem)->dvalue;
  step->setClearanceZoneOffset(static_cast<int>(stored.size()), stored.data());
}

}  // namespace

int ZR_EVTWIZ_zone_step::uiMain() {
  ZR_UTIL_begin_api();
  const bool inch = zoneInchPart();
  ZR_UTIL_end_api();
  const double initial = ZR_EVTWIZ_default_clearance(inch);
  MT_item_s items[kZoneItemCount];
  tessun::setLabel(items[0],
                   "Clearance checking is performed by repositioning the tire body component and comparing that "
                   "position against the fixed position components.");
  tessun::setLabel(items[1],
                   "Specify a default clearance zone for all components and then modify the value for any specific "
                   "component.");
  tessun::setRealField(items[kZoneDefaultItem], "Default Clearance Value", initial);
  items[kZoneDefaultItem].valueChanged = ZR_zone_step_apply_default_cb<ZR_EVTWIZ_zone_step>;
  items[kZoneDefaultItem].valueClient = this;
  tessun::setChoice(items[kZoneListItem], MT_LIST, "", {}, 0);
  items[kZoneListItem].valueChanged = zoneComponentChosen;
  items[kZoneListItem].valueClient = this;
  tessun::setRealField(items[kZoneValueItem], "Clearance value for Component", initial);
  items[kZoneValueItem].valueChanged = zoneComponentValue;
  items[kZoneValueItem].valueClient = this;
  return tessun::runStepDialog(this, isAppEdit(), items, kZoneItemCount, zoneOpened, nullptr, this);
}

}  // namespace Corvane
