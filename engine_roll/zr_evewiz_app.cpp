// The engine roll wizard's application: its wizard loop, the order of the
// steps by the portions of the wizard the user chose and what the
// clearance steps hold, and the clean-up of a cancelled run.
#include <cstdio>
#include <string>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_wiz_app.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/rules.h"

namespace Corvane {

bool ZR_EVEWIZ_finish_ok = true;

namespace {

// The loop: the host's undo button is unlocked when it ends; a finish ends
// it only when it succeeded, and first checks every step the user has been
// on (the roll file step's is the only check that looks at what a step
// stores; the others check as their dialogs close).
const ZR_WIZ_app::LoopPolicy kEveLoop = {false, 0, 0, 0, 0, false, true, false, ZR_WIZ_app::FinishApply::kStep};

// A position of the wizard: group and step.
struct EvePosition {
  int group;
  int step;
};

// Whether either clearance list holds an entry: the clearance group's
// components or the clearance-analysis step's bodies.
bool clearanceListsHold(const ZR_EVEWIZ_app* app) {
  auto* group = static_cast<ZR_EVEWIZ_clearance_group*>(app->groupAt(ZR_EVEWIZ_CLEARANCE_GROUP));
  auto* step = static_cast<ZR_EVEWIZ_clranalysis_step*>(app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 0));
  int components = 0, bodies = 0;
  tag_t* tags = nullptr;
  group->askCompsObj(&components, &tags);
  SM_free(tags);
  tags = nullptr;
  step->askEveClrObjs(&bodies, &tags);
  SM_free(tags);
  return components > 0 || bodies > 0;
}

// Drops the File New object the study part group holds, if any.
void dropFileNew(ZR_EVEWIZ_app* app) {
  auto* study = static_cast<ZR_EVEWIZ_cs_group*>(app->groupAt(ZR_EVEWIZ_STUDY_GROUP));
  if (Vestibel::FileNewUiType* fileNew = study->GetFileNewUi()) {
    OM_delete_object(fileNew);
    study->SetFileNewUi(nullptr);
  }
}

}  // namespace

std::string ZR_EVEWIZ_app::ruleName() const {
  const char* stored = OM_ask_string(this, rule_nameAttId);
  return stored ? stored : "";
}

// ---- positions -------------------------------------------------------------------------

int ZR_EVEWIZ_app::currentGroupIndex() const {
  WIZARD_step* step = getCurrentStep();
  return step && step->askGroup() ? step->askGroup()->askIndex() : -1;
}

int ZR_EVEWIZ_app::currentStepIndex() const {
  WIZARD_step* step = getCurrentStep();
  return step ? step->askIndex() : -1;
}

ZR_EVEWIZ_step_group* ZR_EVEWIZ_app::groupAt(int group) const {
  return static_cast<ZR_EVEWIZ_step_group*>(getGroupAtIndex(group));
}

ZR_EVEWIZ_design_step* ZR_EVEWIZ_app::stepAt(int group, int step) const {
  return static_cast<ZR_EVEWIZ_design_step*>(getGroupAtIndex(group)->getStepAtIndex(step));
}

// ---- the loop and its moves --------------------------------------------------------------

int ZR_EVEWIZ_app::doWizard() {
  ZR_WIZ_app::LoopHooks hooks;
  hooks.finishResult = [] { return ZR_EVEWIZ_finish_ok; };
  hooks.checkStep = [this](WIZARD_step* step, bool) {
    return step != stepAt(ZR_EVEWIZ_MOTION_GROUP, 1) || ZR_EVEWIZ_roll_file_accepted(this);
  };
  hooks.stepAfter = [this](WIZARD_step* step) { return stepAfter(step); };
  return ZR_WIZ_app::runStepLoopOf(this, kEveLoop, hooks);
}

void ZR_EVEWIZ_app::onNext() {
  const int g = currentGroupIndex(), s = currentStepIndex();
  WIZARD_step* step = getCurrentStep();
  WIZARD_step_group* group = getGroupAtIndex(g);
  if (group->askReadyForApply()) group->apply();
  switch (g * 10 + s) {
    case 10:
      dropFileNew(this);
      break;
    case 30:
      // The offset step keeps the user until it holds its offsets.
      if (!stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0)->askStatus()) return;
      break;
    default:
      break;
  }
  WIZARD_step* next = stepAfter(step);
  if (next && next != step) setCurrentStepAt(next->askGroup()->askIndex(), next->askIndex());
}

WIZARD_step* ZR_EVEWIZ_app::stepAfter(WIZARD_step* step) const {
  if (!step || !step->askGroup()) return nullptr;
  const int g = step->askGroup()->askIndex(), s = step->askIndex();
  const int portions = static_cast<ZR_EVEWIZ_wel_group*>(groupAt(ZR_EVEWIZ_WELCOME_GROUP))->askDefinition();
  const bool envelopeOnly = portions == ZR_EVEWIZ_PORTIONS_NONE || portions == ZR_EVEWIZ_PORTIONS_ENVELOPE;
  EvePosition to = {-1, -1};
  switch (g * 10 + s) {
    case 0: to = {0, 1}; break;
    case 1: to = {1, 0}; break;
    case 10: to = {1, 1}; break;
    case 11: to = {1, 2}; break;
    case 12: to = {2, 0}; break;
    case 20: to = {2, 1}; break;
    case 21: to = portions == ZR_EVEWIZ_PORTIONS_CLEARANCE ? EvePosition{5, 0} : EvePosition{3, 0}; break;
    case 22: to = {3, 0}; break;
    case 30: to = {4, 0}; break;
    case 40: to = envelopeOnly ? EvePosition{6, 1} : EvePosition{5, 0}; break;
    case 50: to = clearanceListsHold(this) ? EvePosition{5, 1} : EvePosition{6, 1}; break;
    case 51: to = portions >= 1 && portions <= 3 ? EvePosition{6, 0} : EvePosition{6, 1}; break;
    case 60: to = {6, 1}; break;
    default: break;
  }
  return to.group < 0 ? nullptr : getGroupAtIndex(to.group)->getStepAtIndex(to.step);
}

void ZR_EVEWIZ_app::onBack() {
  const int g = currentGroupIndex(), s = currentStepIndex();
  const int portions = static_cast<ZR_EVEWIZ_wel_group*>(groupAt(ZR_EVEWIZ_WELCOME_GROUP))->askDefinition();
  EvePosition to = {g, s};
  if (g == 3) {
    to = {2, 1};
  } else if (g == 4) {
    to = {3, 0};
  } else {
    switch (g * 10 + s) {
      case 1: to = {0, 0}; break;
      case 10: to = {0, 1}; break;
      case 11: to = {1, 0}; break;
      case 12: to = {1, 1}; break;
      case 20: to = {1, 2}; break;
      case 21: to = {2, 0}; break;
      case 22: to = {2, 1}; break;
      case 50: to = portions == ZR_EVEWIZ_PORTIONS_CLEARANCE ? EvePosition{2, 1} : EvePosition{4, 0}; break;
      case 51: to = {5, 0}; break;
      case 60: to = {5, 1}; break;
      case 61:
        if (portions == ZR_EVEWIZ_PORTIONS_NONE || portions == ZR_EVEWIZ_PORTIONS_ENVELOPE)
          to = {4, 0};
        else
          to = clearanceListsHold(this) ? EvePosition{6, 0} : EvePosition{5, 0};
        break;
      default: break;
    }
  }
  if (to.group != g || to.step != s) setCurrentStepAt(to.group, to.step);
}

void ZR_EVEWIZ_app::onQuit(bool) {
  dropFileNew(this);
  const tag_t root = CONTEXT_ask_root_part();
  for (const char* name : {"expression_name_0", "expression_name_1"}) {
    tag_t expression = NULL_TAG;
    if (int rc = EXP_ask_exp_tag_of_var(root, name, &expression)) throw Error::Exception(rc);
    if (expression == NULL_TAG) continue;
    if (int rc = EXP_delete_exp_tag(expression)) throw Error::Exception(rc);
  }
  bool edit = false;
  isEdit(&edit);
  if (!edit) {
    const std::string rule = ruleName();
    if (!rule.empty()) {
      ZR_EVEWIZ_delete_point_lists_at("Root:" + rule + ":");
      ZR_EVEWIZ_delete_root_rule(rule);
    }
  }
  if (int rc = UPDATE_do_update()) throw Error::Exception(rc);
}

}  // namespace Corvane
