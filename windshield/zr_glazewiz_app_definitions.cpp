// The glazing shade band application: its own wizard loop (locked undo
// button; Finish runs the finish check and then ends the run whatever the
// finish did), the moves between the glazing areas the user chose, the
// quit, and the finish that writes the %kz_zr_glazing_shade_bands instance
// under a mark of its own. A failed write is reported, undone to that mark
// and shown in the "Error" dialog; a finish that cannot write tells the
// user why.
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_rule_selection.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "windshield/zr_glazewiz_app.h"

bool& ZR_GLAZEWIZ_rule_data::on(int area) { return area == 0 ? forwardOn : area == 1 ? sideOn : rearOn; }
std::string& ZR_GLAZEWIZ_rule_data::surface(int area) {
  return area == 0 ? forwardSurface : area == 1 ? sideSurface : rearSurface;
}
std::string& ZR_GLAZEWIZ_rule_data::collector(int area) {
  return area == 0 ? forwardCollector : area == 1 ? sideCollector : rearCollector;
}

namespace {

tessun::RuleValue glazeSwitchList(const ZR_GLAZEWIZ_rule_data& d) {
  using tessun::ruleFlag;
  using tessun::Spelling;
  return tessun::ruleList({ruleFlag(d.forwardOn, Spelling::kTitle), ruleFlag(d.sideOn, Spelling::kTitle),
                           ruleFlag(d.rearOn, Spelling::kTitle)});
}

}  // namespace

const std::vector<tessun::ParamRow<ZR_GLAZEWIZ_rule_data>>& ZR_GLAZEWIZ_rule_rows() {
  using D = ZR_GLAZEWIZ_rule_data;
  using L = tessun::Literal;
  static const std::vector<tessun::ParamRow<D>> rows = {
      {"eyellipse", L::kText, &D::eyellipse},
      {"glazing_switch", L::kText, glazeSwitchList},
      {"forward_glazing_surface", L::kText, &D::forwardSurface, &D::forwardOn},
      {"forward_collector", L::kText, &D::forwardCollector, &D::forwardOn},
      {"fixed_glazing_surface", L::kText, &D::sideSurface, &D::sideOn},
      {"side_collector", L::kText, &D::sideCollector, &D::sideOn},
      {"rear_glazing_surface", L::kText, &D::rearSurface, &D::rearOn},
      {"rear_collector", L::kText, &D::rearCollector, &D::rearOn},
      {"upper_view_switch", L::kFlagTitle, &D::upperViewSwitch},
      {"upper_view_height", L::kNumber, &D::upperViewHeight},
  };
  return rows;
}

using namespace Corvane;

namespace {

// The run keeps the wizard window's size and locks the undo button for the
// loop; Finish ends the run once the finish has run, whatever it answers.
const ZR_WIZ_app::LoopPolicy kGlazeLoop = {false, 0, 0, 0, 0, true, true, true};

constexpr const char* kGlazeRuleClass = "%kz_zr_glazing_shade_bands";
const tessun::FinishPolicy kGlazeFinish = {"zr_glazewiz_app_definitions", "Create Glazing", "glazing_shade_bands",
                                           true, true, false};

void glazeWriterCheck(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

void glazeSwitches(ZR_GLAZEWIZ_app* app, bool options[ZR_GLAZEWIZ_AREA_COUNT]) {
  ZR_GLAZEWIZ_type_group_of(app)->askOptions(options);
}

ZR_WIZ_design_step* glazeCurrentStep(ZR_GLAZEWIZ_app* app) {
  return static_cast<ZR_WIZ_design_step*>(app->getCurrentStep());
}

void glazeMove(ZR_GLAZEWIZ_app* app, int group, int step) { app->setCurrentStepAt(group, step); }

// The first chosen area from `from` on; -1 when none.
int glazeNextArea(const bool options[ZR_GLAZEWIZ_AREA_COUNT], int from) {
  for (int area = from; area < ZR_GLAZEWIZ_AREA_COUNT; ++area)
    if (options[area]) return area;
  return -1;
}

// The last chosen area before `before`; -1 when none.
int glazePreviousArea(const bool options[ZR_GLAZEWIZ_AREA_COUNT], int before) {
  for (int area = before - 1; area >= 0; --area)
    if (options[area]) return area;
  return -1;
}

// An area's objects with the collector that stands for them.
tessun::RuleSelection glazeSelection(ZR_GLAZEWIZ_geometry_group* geometry, int area) {
  const ZR_GLAZEWIZ_area_s& a = ZR_GLAZEWIZ_areas[area];
  int count = 0;
  tag_t* tags = nullptr;
  (geometry->*a.askSurface)(&count, &tags);
  tag_t collector = NULL_TAG;
  (geometry->*a.askCollector)(&collector);
  return tessun::heldSelection(count, tags, collector);
}

// Gathers what the instance says from the groups and writes it under the
// rule name. Collectors that cannot stand for their objects (objects of
// another part) or belong to an area switched off are logged for deletion
// once the instance is written, so that a failed write leaves none pending.
void glazeWrite(ZR_GLAZEWIZ_app* app, const char* ruleName) {
  char* feature = nullptr;
  char* eyellipse = nullptr;
  ZR_GLAZEWIZ_eye_step_of(app)->askEyellipse(&feature, &eyellipse);
  tessun::HostString heldFeature(feature), heldEyellipse(eyellipse);
  bool options[ZR_GLAZEWIZ_AREA_COUNT];
  glazeSwitches(app, options);
  ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);

  ZR_GLAZEWIZ_rule_data d;
  d.eyellipse = std::string("Root:") + (eyellipse ? eyellipse : "") + ":";
  tessun::RuleSelection selections[ZR_GLAZEWIZ_AREA_COUNT];
  std::vector<tag_t> all, dropped;
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area) {
    d.on(area) = options[area];
    tessun::RuleSelection& s = selections[area];
    s = glazeSelection(geometry, area);
    if (options[area])
      tessun::keepCollectorInWork(&s, &all, &dropped);
    else if (s.collector != NULL_TAG)
      dropped.push_back(s.collector);
  }
  tessun::ExtractionTableHold table;
  glazeWriterCheck(DIEDES_UTILS_create_extraction_table(app->askFrec(), static_cast<int>(all.size()),
                                                        all.empty() ? nullptr : all.data(), &table.table));
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area) {
    if (!options[area]) continue;
    tessun::mapSelection(&selections[area], table.table);
    d.surface(area) = tessun::selectionListText(selections[area]);
    d.collector(area) = tessun::selectionCollectorText(selections[area]);
  }
  if (options[2]) {
    geometry->askRearViewSwitch(&d.upperViewSwitch);
    if (d.upperViewSwitch) geometry->askRearViewHeight(&d.upperViewHeight);
  }

  tessun::ParameterList p;
  tessun::writeRows(ZR_GLAZEWIZ_rule_rows(), d, &p);
  // A code from the rule engine is a failure like any other: no instance
  // was written.
  glazeWriterCheck(p.createChildRule(CONTEXT_ask_work_part(), "Root:", ruleName, kGlazeRuleClass));
  for (tag_t dead : dropped) glazeWriterCheck(UPDATE_log_entity_to_delete(dead));
  ZR_GLAZEWIZ_delete_step_exps(ruleName);
  glazeWriterCheck(UPDATE_do_update());
  DISP_refresh();
  DISP_regenerate_display();
}

}  // namespace

int ZR_GLAZEWIZ_check_ready_for_finish(ZR_GLAZEWIZ_app* app) {
  // The areas are checked against the eyellipse: without one they cannot
  // be, and the user is told which is missing.
  ZR_GLAZEWIZ_eye_step* eye = ZR_GLAZEWIZ_eye_step_of(app);
  if (!eye->checkChoiceReady()) {
    eye->setResult(false);
    glazeMove(app, ZR_GLAZEWIZ_EYE_GROUP, 0);
    return -1;
  }
  ZR_GLAZEWIZ_type_step* type = ZR_GLAZEWIZ_type_step_of(app);
  if (!type->check_input()) {
    type->setResult(false);
    glazeMove(app, ZR_GLAZEWIZ_TYPE_GROUP, 0);
    return -1;
  }
  bool options[ZR_GLAZEWIZ_AREA_COUNT];
  glazeSwitches(app, options);
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area) {
    if (!options[area]) continue;
    ZR_GLAZEWIZ_geometry_step* step = ZR_GLAZEWIZ_geometry_step_of(app, area);
    if (step->askResult() && step->check_input(area)) continue;
    step->setResult(false);
    glazeMove(app, ZR_GLAZEWIZ_GEOMETRY_GROUP, area);
    return -1;
  }
  return 0;
}

namespace Corvane {

int ZR_GLAZEWIZ_app::doWizard() {
  LoopHooks hooks;
  hooks.readyToFinish = [this](WIZARD_step* step) {
    WIZARD_step_group* group = step->askGroup();
    if (group->askReadyForApply()) group->apply();
    return ZR_GLAZEWIZ_check_ready_for_finish(this) == 0;
  };
  return runStepLoop(kGlazeLoop, hooks);
}

void ZR_GLAZEWIZ_app::onNext() {
  ZR_WIZ_design_step* step = glazeCurrentStep(this);
  step->askGroup()->apply();
  if (!step->askResult()) return;
  if (WIZARD_step* next = stepAfter(step)) setCurrentStep(next);
}

WIZARD_step* ZR_GLAZEWIZ_app::stepAfter(WIZARD_step* step) {
  bool options[ZR_GLAZEWIZ_AREA_COUNT];
  glazeSwitches(this, options);
  const int group = step->askGroup()->askGroupNumber();
  WIZARD_step_group* geometry = getGroupAtIndex(ZR_GLAZEWIZ_GEOMETRY_GROUP);
  switch (group) {
    case ZR_GLAZEWIZ_WELCOME_GROUP:
    case ZR_GLAZEWIZ_EYE_GROUP:
      return getGroupAtIndex(group + 1)->getStepAtIndex(0);
    case ZR_GLAZEWIZ_TYPE_GROUP: {
      // With no area chosen the rear glazing step follows.
      const int area = glazeNextArea(options, 0);
      return geometry->getStepAtIndex(area < 0 ? 2 : area);
    }
    default: {
      const int area = glazeNextArea(options, step->askIndex() + 1);
      return area < 0 ? nullptr : geometry->getStepAtIndex(area);
    }
  }
}

void ZR_GLAZEWIZ_app::onBack() {
  ZR_WIZ_design_step* step = glazeCurrentStep(this);
  const int group = step->askGroup()->askGroupNumber();
  if (group == ZR_GLAZEWIZ_WELCOME_GROUP) return;
  if (group != ZR_GLAZEWIZ_GEOMETRY_GROUP) {
    glazeMove(this, group - 1, 0);
    return;
  }
  bool options[ZR_GLAZEWIZ_AREA_COUNT];
  glazeSwitches(this, options);
  const int area = glazePreviousArea(options, step->askIndex());
  if (area >= 0)
    glazeMove(this, ZR_GLAZEWIZ_GEOMETRY_GROUP, area);
  else
    glazeMove(this, ZR_GLAZEWIZ_TYPE_GROUP, 0);
}

void ZR_GLAZEWIZ_app::onQuit(bool) {
  char rule[1024];
  askRuleName(rule);
  ZR_GLAZEWIZ_delete_step_exps(rule);
  mtClearStatusArea();
}

void ZR_GLAZEWIZ_app::onFinish() {
  ZR_WIZ_design_step* step = glazeCurrentStep(this);
  step->askGroup()->apply();
  if (!step->askStatus()) {
    // The run ends with Finish; the user learns that nothing was written.
    const std::string line = std::string("The step \"") + step->askLabel() + "\" has no input.";
    const char* lines[] = {"The glazing shade bands were not written.", line.c_str(),
                           isEdit() ? "The edited glazing shade bands stay as they were."
                                    : "No glazing shade bands were created."};
    glazeMove(this, ZR_GLAZEWIZ_GEOMETRY_GROUP, 2);
    mtErrorDialog("Glazing Shade Bands", lines, 3);
    return;
  }
  char rule[1024];
  askRuleName(rule);
  auto write = [this, &rule](tessun::FinishWrite&) { glazeWrite(this, rule); };
  // The failure is reported and undone to the finish's mark; in a create
  // the collectors the run made go with the work that failed.
  auto failed = [this](int) {
    if (isEdit()) return false;
    ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(this);
    for (const ZR_GLAZEWIZ_area_s& area : ZR_GLAZEWIZ_areas) {
      tag_t collector = NULL_TAG;
      (geometry->*area.askCollector)(&collector);
      if (collector != NULL_TAG) glazeWriterCheck(UPDATE_log_entity_to_delete(collector));
    }
    return false;
  };
  tessun::runFinish(this, kGlazeFinish, isEdit(), rule, write, failed);
}

}  // namespace Corvane
