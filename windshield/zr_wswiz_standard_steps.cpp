// The windshield vision zone wizard's standard step, with its group's
// apply, availability and navigator "Edit" action, and the two steps that
// refine the vehicle for a standard: the SAE class B vehicle classification
// by F dimension and the FMVSS No. 104 overall width class, each listed in
// the part's units. A step not yet applied starts from the customer
// defaults, an applied one from what it stored.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/wizard.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_defaults.h"

namespace {

using namespace Corvane;

// ---- standard ---------------------------------------------------------------------

enum { kStandardIntro = 0, kStandardSeparator, kStandardChoice, kStandardItems };

const std::vector<std::string> kStandardLabels = {"SAE (Class A) - US Standard", "SAE (Class B) - US Standard",
                                                  "ECE - European Standard", "FMVSS - Standard No. 104",
                                                  "GB - Chinese Standard"};

void ZR_WSWIZ_standard_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  int standard = ZR_WSWIZ_ask_default_values()->standard;
  if (step->askStatus()) static_cast<ZR_WSWIZ_sd_group*>(step->askGroup())->askStandard(&standard);
  tessun::selectChoice(tessun::dialogItem(dialog, kStandardChoice), standard);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose a standard for windshield vision zones ");
}

// ---- vehicle class and overall width ------------------------------------------------

enum { kListIntro = 0, kListSeparator, kListTitle, kList };
enum { kVclassGlossary = kList + 1, kVclassGlossaryCae, kVclassGlossaryCoe, kVclassItems };
enum { kWidthItems = kList + 1 };

const std::vector<std::string> kVehicleClassesMm = {
    "Truck, CBE and CAE  (0-1020 mm)",
    "Truck, CBE and CAE  (1020-1270 mm)",
    "Truck, CBE and CAE  (1270-Up mm)",
    "Buses, CBE-School and Commercial  (1270-1520 mm)",
    "Buses, Forward Control, School and Commercial  (1270-1520 mm)",
    "Forward Control or Multipurpose  (All)",
    "Light-Duty Utility Vehicle  (All)",
    "Van, Multistop  (Open)",
    "Trucks, COE  (1020-Up mm)"};
const std::vector<std::string> kVehicleClassesInch = {
    "Truck, CBE and CAE  (0-40 in)",
    "Truck, CBE and CAE  (40-50 in)",
    "Truck, CBE and CAE  (50-Up in)",
    "Buses, CBE-School and Commercial  (50-60 in)",
    "Buses, Forward Control, School and Commercial  (50-60 in)",
    "Forward Control or Multipurpose  (All)",
    "Light-Duty Utility Vehicle  (All)",
    "Van, Multistop  (Open)",
    "Trucks, COE  (40-Up in)"};
const std::vector<std::string> kWidthsMm = {"W116 < 1520 mm", "1520 mm <= W116 < 1630 mm",
                                            "1630 mm <= W116 < 1730 mm", "W116 >=1730 mm"};
const std::vector<std::string> kWidthsInch = {"W116 < 60 in", "60 in <= W116 < 64 in", "64 in <= W116 < 68 in",
                                              "W116 >= 68 in"};

// Fills the page's list with the part's labels and selects the stored row,
// or the customer default's before the step was applied.
void fillList(MT_dialog_p dialog, ZR_WIZ_design_step* step, const std::vector<std::string>& mm,
              const std::vector<std::string>& inch, int stored, int preset, const char* prompt) {
  MT_item_s& list = tessun::dialogItem(dialog, kList);
  list.choices = tessun::isInchPart() ? inch : mm;
  tessun::selectChoice(list, step->askStatus() ? stored : preset);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea(prompt);
}

void ZR_WSWIZ_vclass_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WSWIZ_sae_vclass_step*>(client);
  int stored = 0;
  step->askVehicleType(&stored);
  fillList(dialog, step, kVehicleClassesMm, kVehicleClassesInch, stored, ZR_WSWIZ_ask_default_values()->vehicle_type,
           "Choose a vehicle classification");
}

void ZR_WSWIZ_width_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WSWIZ_fmvss_std_step*>(client);
  int stored = 0;
  step->askCarWidth(&stored);
  fillList(dialog, step, kWidthsMm, kWidthsInch, stored, ZR_WSWIZ_ask_default_values()->vehicle_overall_width,
           "Choose the vehicle overall width");
}

// The closing handler of both list pages: the selected row goes to the
// step's own value and the group becomes ready for apply.
template <class Step, void (Step::*Set)(int)>
void ZR_WSWIZ_store_list_choice_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Step*>(client);
  (step->*Set)(tessun::dialogItem(data->dialog, kList).ivalue);
  step->askGroup()->setReadyForApply(true);
}

// Runs a list page under the vehicle-class banner, the group's banner
// coming back when the page closes.
int runListPage(ZR_WIZ_design_step* step, MT_item_s* items, int count, MT_post_constructor_f open,
                MT_destructor_f close) {
  WIZARD_dialog_definition_s* definition = step->askDialogDefinition();
  const char* banner = definition->bannerIcon;
  definition->bannerIcon = "vehicle_class_bc.bmp";
  struct Restore {
    WIZARD_dialog_definition_s* definition;
    const char* banner;
    ~Restore() { definition->bannerIcon = banner; }
  } restore{definition, banner};
  return tessun::runStepDialog(step, items, count, open, close, step);
}

}  // namespace

namespace Corvane {

int ZR_WSWIZ_standard_step::uiMain() {
  MT_item_s items[kStandardItems];
  drawIntroArea(items, kStandardIntro);
  tessun::setSeparator(items[kStandardSeparator]);
  tessun::setChoice(items[kStandardChoice], MT_RADIO_BOX, "Standard", kStandardLabels, 0);
  return tessun::runStepDialog(this, items, kStandardItems, ZR_WSWIZ_standard_dialog_init_cb,
                               ZR_WIZ_store_choice_in_group_cb<ZR_WSWIZ_sd_group, &ZR_WSWIZ_sd_group::setStandard>,
                               this);
}

void ZR_WSWIZ_sd_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  step->setStatus(true);
  step->setResult(true);
  char rule[133];
  static_cast<ZR_WSWIZ_app*>(askApp())->askRuleName(rule);
  // Every optional step starts out of the run; Next marks the ones the
  // chosen standard's road takes.
  ZR_WSWIZ_create_step_exps(rule);
}

bool ZR_WSWIZ_sd_group::isAvailable() {
  auto* welcome =
      static_cast<ZR_WIZ_design_step*>(askApp()->getGroupAtIndex(ZR_WSWIZ_WELCOME_GROUP)->getStepAtIndex(0));
  return welcome->askStatus() && welcome->askResult();
}

int ZR_WSWIZ_sd_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_sd_group::askMb3Actions() { return ZR_WSWIZ_edit_action(askGroupNumber(), 0); }

int ZR_WSWIZ_sae_vclass_step::uiMain() {
  MT_item_s items[kVclassItems];
  drawIntroArea(items, kListIntro);
  tessun::setSeparator(items[kListSeparator]);
  tessun::setLabel(items[kListTitle], "Vehicle Classification  (F Dimension)");
  tessun::setChoice(items[kList], MT_LIST, "", {}, 0);
  tessun::setLabel(items[kVclassGlossary], "Glossary: CBE - Cab-behind-engine motor truck;");
  tessun::setLabel(items[kVclassGlossaryCae], "                CAE - Cab-alongside-engine motor truck;");
  tessun::setLabel(items[kVclassGlossaryCoe], "                COE - Cab-over-engine motor truck.");
  return runListPage(
      this, items, kVclassItems, ZR_WSWIZ_vclass_dialog_init_cb,
      ZR_WSWIZ_store_list_choice_cb<ZR_WSWIZ_sae_vclass_step, &ZR_WSWIZ_sae_vclass_step::setVehicleType>);
}

int ZR_WSWIZ_fmvss_std_step::uiMain() {
  MT_item_s items[kWidthItems];
  drawIntroArea(items, kListIntro);
  tessun::setSeparator(items[kListSeparator]);
  tessun::setLabel(items[kListTitle], "Vehicle Overall Width (W116)");
  tessun::setChoice(items[kList], MT_LIST, "", {}, 0);
  return runListPage(this, items, kWidthItems, ZR_WSWIZ_width_dialog_init_cb,
                     ZR_WSWIZ_store_list_choice_cb<ZR_WSWIZ_fmvss_std_step, &ZR_WSWIZ_fmvss_std_step::setCarWidth>);
}

}  // namespace Corvane
