// The test wizard's application: navigation checks, the finish that writes
// the rule instance, reading it back for an edit, and the class's
// registration.
#include "testwiz/testwiz_app.h"

#include <string>

#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "testwiz/testwiz_value_step.h"

namespace Corvane {

// Keeps the rule instance name as a string attribute of the wizard object and finds value steps by
// their kind. It writes one child rule under the work part on finish and reads an existing one
// back for an edit. Finish clears its result first, and in create mode it runs the current step's
// check and the readiness check before writing. readRule reads Length, Mirror and Side from paths
// of the form "root:<name>:<param>:" and pushes them into the Length and Options steps. Side is
// written as quoted "Left" or "Right" and mapped back to index 0 or 1.
ZR_DEFINE_CLASS(TESTWIZ_app, ZR_WIZ_app, 0x30, "Corvane::ZR_WIZ_app", "Corvane::TESTWIZ")

namespace {

const tessun::ClassRegistrar<TESTWIZ_app> registrar;

const char* const kSideTexts[] = {"Left", "Right"};

void check(int rc) {
  if (rc) ERROR_raise(rc);
}

}  // namespace

TESTWIZ_app* TESTWIZ_appFactory::object(const char* title, const char* label) {
  auto* app = static_cast<TESTWIZ_app*>(OM::ObjectFactory::CreateObject(TESTWIZ_appClassId, 1, nullptr));
  app->init_object(title, label, "", "");
  return app;
}

std::string TESTWIZ_app::askInstanceName() { return OM_ask_string(this, InstanceNameAttId); }
void TESTWIZ_app::setInstanceName(const char* name) { OM_set_string(this, InstanceNameAttId, name); }

// Scans every step in total-index order and returns the first one whose kind matches, or null. In
// the test wizard's tree, kOptions finds the third step.
TESTWIZ_value_step* TESTWIZ_app::findStep(int kind) {
  for (int i = 0; i < askTotalNumSteps(); ++i) {
    auto* step = dynamic_cast<TESTWIZ_value_step*>(getStepAtTotalIndex(i));
    if (step && step->askKind() == kind) return step;
  }
  return nullptr;
}

void TESTWIZ_app::onNext() {
  auto* step = dynamic_cast<TESTWIZ_value_step*>(getCurrentStep());
  // A step that is not a value step lets navigation pass. A value step whose result is false keeps
  // the wizard on the current step.
  if (step && !step->askResult()) return;
  ZR_WIZ_app::onNext();
}

int TESTWIZ_app::doWizard() { return runBaseLoop(FinishApply::kStep, -1); }

void TESTWIZ_app::onFinish() {
  // Because the result is cleared first, each early return reports a failed finish. Edit mode
  // skips both checks and writes directly.
  setFinishResult(false);
  if (!isEdit()) {
    auto* step = dynamic_cast<TESTWIZ_value_step*>(getCurrentStep());
    if (step && !step->check(true)) return;
    if (!checkReadyforFinish(true)) return;
  }
  writeRule();
  setFinishResult(true);
}

void TESTWIZ_app::readRule() {
  const std::string base = "root:" + askInstanceName() + ":";
  double length = 0.0;
  check(ZR_RL_ask_number((base + "Length:").c_str(), &length));
  bool mirror = false;
  check(ZR_RL_ask_boolean((base + "Mirror:").c_str(), &mirror));
  char* side = nullptr;
  check(ZR_RL_ask_string((base + "Side:").c_str(), &side));
  std::string sideText = side ? side : "";
  SM_free(side);
  // The last matching index wins, so "Right" gives 1. Any other text leaves -1 and raises 620004
  // before any step is changed.
  int sideIndex = -1;
  for (int i = 0; i < 2; ++i)
    if (sideText == kSideTexts[i]) sideIndex = i;
  if (sideIndex < 0) ERROR_raise(620004);
  // A missing step is skipped silently here, whereas writeRule raises an internal error when a
  // step is missing.
  if (TESTWIZ_value_step* s = findStep(TESTWIZ_value_step::kLength)) s->setLength(length);
  if (TESTWIZ_value_step* s = findStep(TESTWIZ_value_step::kOptions)) {
    s->setMirror(mirror);
    s->setSide(sideIndex);
  }
}

void TESTWIZ_app::writeRule() {
  TESTWIZ_value_step* lengthStep = findStep(TESTWIZ_value_step::kLength);
  TESTWIZ_value_step* options = findStep(TESTWIZ_value_step::kOptions);
  if (!lengthStep || !options)
    ERROR_internal("testwiz", __LINE__, "the wizard has no %s step", lengthStep ? "Options" : "Length");
  const std::string length = lengthStep->askLength();
  const std::string mirror = options->askMirror() ? "True" : "False";
  // Any side other than kRight maps to index 0, "Left". The side text is wrapped in double quotes,
  // and Mirror is written as True or False.
  const int sideIndex = options->askSide() == TESTWIZ_value_step::kRight ? 1 : 0;
  const std::string side = std::string("\"") + kSideTexts[sideIndex] + "\"";
  const char* names[] = {"Length", "Mirror", "Side"};
  const char* values[] = {length.c_str(), mirror.c_str(), side.c_str()};
  const std::string name = askInstanceName();
  check(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), kTestRuleParent, name.c_str(), kTestRuleClass, 3, names,
                                values));
}

}  // namespace Corvane
