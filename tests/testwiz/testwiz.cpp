// The test wizard's entry points and launcher: the run inside an undo mark,
// create and edit modes, and the error handling every wizard entry has.
#include "testwiz/testwiz.h"

#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_group.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/session.h"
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

// The rule instance an edited feature belongs to. The host offers no
// query from a feature to its instance yet, so the wizard looks through the
// work part's instances.
std::string instanceOfFeature(tag_t feature) {
  if (feature != NULL_TAG)
    for (const host::RuleInstance& r : host::workPart().rules)
      if (r.feature == feature) return r.name;
  ERROR_raise(620002);
}

// Deletes the application (and with it its groups and steps) however the
// run ends, a script mismatch included.
struct AppHolder {
  TESTWIZ_app* app = nullptr;
  ~AppHolder() {
    try {
      OM_delete_object(app);
    } catch (...) {
    }
  }
};

void check(int rc) {
  if (rc) ERROR_raise(rc);
}

TESTWIZ_app* buildApp(AppHolder& holder) {
  TESTWIZ_app* app = holder.app = Corvane::TESTWIZ_appFactory::object("Test Wizard", "Test Wizard");
  Corvane::WIZARD_step_group* groups[2];
  for (int g = 0; g < 2; ++g) {
    groups[g] = Corvane::ZR_WIZ_step_groupFactory::object(app, kGroups[g], "", "", false);
    app->addGroup(groups[g]);
  }
  for (const StepSpec& s : kSteps)
    Corvane::TESTWIZ_value_stepFactory::object(app, groups[s.group], s.label, s.kind, s.intro, s.introCount);
  return app;
}

// Runs the wizard in create mode (edit false) or on an edited feature.
// Returns the wizard's result: -2 finished, -3 cancelled, 0 after an error.
int launch(bool edit, tag_t feature) {
  int mark = 0;
  int result = 0;
  AppHolder holder;
  try {
    KBL_init_part(CONTEXT_ask_work_part());
    check(UNDO_KZ_set_mark(1, kMarkName, &mark));
    TESTWIZ_app* app = buildApp(holder);
    app->setEdit(edit);
    app->setInstanceName(edit ? instanceOfFeature(feature).c_str() : kCreateName);
    if (edit) app->readRule();
    app->initAllStepStatus(edit);
    app->initAllStepResult(edit);
    result = app->doWizard();
    // A cancelled create leaves the part as it was; an edit keeps what it
    // wrote without a mark of its own.
    if (result == MT_CANCEL && !edit) check(UNDO_KZ_undo_to_mark_no_status(mark, kMarkName));
    if (result == MT_CANCEL || edit) check(UNDO_KZ_delete_mark(mark, kMarkName));
  } catch (const Corvane::Error::Exception& e) {
    e.report("testwiz", __LINE__);
    if (e.askCode() != ERROR_NO_UNDO_CODE && mark && UNDO_KZ_ask_mark_exist(mark)) {
      UNDO_KZ_undo_to_mark_no_status(mark, kMarkName);
      UNDO_KZ_delete_mark(mark, kMarkName);
    }
    result = 0;
  }
  return result;
}

}  // namespace

extern "C" void TESTWIZ_ui_main() { launch(false, NULL_TAG); }

extern "C" int TESTWIZ_edit_ui(tag_t feature, void*, int status[3]) {
  status[0] = 7;
  status[2] = -2;
  int result = launch(true, feature);
  status[2] = result;
  return result;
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
