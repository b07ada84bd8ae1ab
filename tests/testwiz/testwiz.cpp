// The test wizard's entry points and its run: a policy row and a tree for
// the foundation's wizard transaction, so that the foundation's tests of
// marks, cancel, undo and failures exercise the product's own launch.
#include "testwiz/testwiz.h"

#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_group.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "testwiz/testwiz_app.h"
#include "testwiz/testwiz_value_step.h"

namespace {

using Corvane::TESTWIZ_app;
using Corvane::TESTWIZ_value_step;

const char* const kMarkName = "Test Wizard";
const char* const kCreateName = "test1";

const char* kWelcomeIntro[] = {"This wizard writes one test rule instance.",
                               "Step through the values and press Finish."};
const char* kLengthIntro[] = {"Enter the length of the test rule."};
const char* kOptionsIntro[] = {"Choose whether to mirror it and on which side."};

// The steps the wizard shows, by group.
struct StepSpec {
  int group;
  const char* label;
  int kind;
  const char** intro;
  int introCount;
};
const char* const kGroups[] = {"Start", "Values"};
const StepSpec kSteps[] = {
    {0, "Welcome", TESTWIZ_value_step::kWelcome, kWelcomeIntro, 2},
    {1, "Length", TESTWIZ_value_step::kLength, kLengthIntro, 1},
    {1, "Options", TESTWIZ_value_step::kOptions, kOptionsIntro, 1},
};

// The rule instance an edited feature belongs to, through the feature's
// knowledge link.
std::string instanceOfFeature(tag_t feature) {
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (feature != NULL_TAG) {
    if (int rc = KLINK_ask_klink_of_object(feature, &klink)) ERROR_raise(rc);
  }
  if (klink) {
    if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  char* name = nullptr;
  if (!instance || KBL_ask_instance_name(instance, &name) != 0 || !name) ERROR_raise(620002);
  std::string text = name;
  SM_free(name);
  return text;
}

void check(int rc) {
  if (rc) ERROR_raise(rc);
}

Corvane::ZR_WIZ_app* buildApp(int) {
  TESTWIZ_app* app = Corvane::TESTWIZ_appFactory::object("Test Wizard", "Test Wizard");
  Corvane::WIZARD_step_group* groups[2];
  for (int g = 0; g < 2; ++g) {
    groups[g] = Corvane::ZR_WIZ_step_groupFactory::object(app, kGroups[g], "", "", false);
    app->addGroup(groups[g]);
  }
  for (const StepSpec& s : kSteps)
    Corvane::TESTWIZ_value_stepFactory::object(app, groups[s.group], s.label, s.kind, s.intro, s.introCount);
  return app;
}

// Create mode writes "test1"; an edit reads the edited instance back.
void initApp(Corvane::ZR_WIZ_app* wizard, int mode, tag_t feature) {
  auto* app = static_cast<TESTWIZ_app*>(wizard);
  bool edit = mode != 0;
  app->setEdit(edit);
  app->setInstanceName(edit ? instanceOfFeature(feature).c_str() : kCreateName);
  if (edit) app->readRule();
  app->initAllStepStatus(edit);
  app->initAllStepResult(edit);
}

// The test wizard's run: a visible mark in both modes whose every failed
// call is raised as the host's code and reported as the run's failure; a
// cancelled create leaves the part as it was, an edit keeps what it wrote
// without a mark of its own; only host exceptions are reported.
const tessun::LaunchPolicy& kLaunch = tessun::declareLaunch("testwiz", kMarkName, [](tessun::LaunchPolicy& p) {
  p.createVisibility = 1;
  p.markInRun = true;
  p.markChecks = tessun::kRaisedMarkChecks;
  p.selectionScope = false;
  p.hostExceptionsOnly = true;
  p.endMarkInRun = true;
  p.eventLoop = tessun::EventLoop::kNone;
});

const tessun::LaunchHooks kHooks = {buildApp, initApp, nullptr, nullptr};

}  // namespace

extern "C" void TESTWIZ_ui_main() { tessun::runCreateEntry(kLaunch, kHooks); }

extern "C" int TESTWIZ_edit_ui(tag_t feature, void*, int status[3]) {
  return tessun::runEditEntry(kLaunch, kHooks, feature, status);
}

extern "C" void TESTWIZ_list() {
  if (!ZR_RL_ask_rule_exist("root:test1:")) ERROR_raise(620002);
  double length = 0.0;
  check(ZR_RL_ask_number("root:test1:Length:", &length));
  bool mirror = false;
  check(ZR_RL_ask_boolean("root:test1:Mirror:", &mirror));
  char* side = nullptr;
  check(ZR_RL_ask_string("root:test1:Side:", &side));
  char line[160];
  std::snprintf(line, sizeof line, "test1: Length %g, Mirror %s, Side %s", length, mirror ? "yes" : "no",
                side ? side : "");
  SM_free(side);
  LW_write_line(line);
}
