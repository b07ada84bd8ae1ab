// The wizard transaction with an application that derives from the host's
// wizard class directly, not from the foundation's: the launch builds it,
// keeps it in the tool's pointer, runs it and deletes it, and ends the run's
// mark as for any other wizard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_wiz_registration.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/error.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/internal/session.h"
#include "host/undo.h"
#include "host/wizard.h"
#include "testwiz/testwiz_app.h"
#include "transcript_util.h"

namespace Corvane {

// An application of the host's wizard class alone: its loop writes a rule
// instance, then ends with the result the case asks for or fails.
class DIRECT_test_app : public WIZARD_app {
  ZR_PERSISTENT_CLASS(DIRECT_test_app)
 public:
  int doWizard() override;
};
ZR_PERSISTENT_CLASS_GLOBALS(DIRECT_test_app)
ZR_DEFINE_PERSISTENT_CLASS(DIRECT_test_app, WIZARD_app)
void DIRECT_test_app::registerClass() {
  const tessun::ClassSpec cls = {"Corvane::DIRECT_test_app", &DIRECT_test_appClassId, 0x1, 0x1000,
                                 "Corvane::WIZARD_app", "Corvane::DIRECT_TEST", true,
                                 CreateDIRECT_test_appCallback, SizeOfDIRECT_test_appCallback};
  static bool filled = false;
  tessun::registerClass(cls, nullptr, 0, nullptr, filled);
}

}  // namespace Corvane

namespace direct_wizard_launch_test {

using Corvane::DIRECT_test_app;
using Lines = std::vector<std::string>;

struct Registrar {
  Registrar() { DIRECT_test_app::registerClass(); }
} registrar;

// What the running case asks of the application, and what it saw.
int wizardResult = -2;
bool wizardFails = false;
DIRECT_test_app* running = nullptr;
bool sawItselfRunning = false;
int initMode = -1;

}  // namespace direct_wizard_launch_test

namespace Corvane {

int DIRECT_test_app::doWizard() {
  using namespace direct_wizard_launch_test;
  sawItselfRunning = running == this;
  const char* names[] = {"Length", "Mirror", "Side"};
  const char* values[] = {"40", "False", "\"Left\""};
  if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", "direct1", kTestRuleClass, 3, names,
                                       values))
    ERROR_raise(rc);
  if (wizardFails) ERROR_raise(12345);
  return wizardResult;
}

}  // namespace Corvane

namespace direct_wizard_launch_test {

DIRECT_test_app* build(int) {
  auto* app = static_cast<DIRECT_test_app*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::DIRECT_test_appClassId, 1, nullptr));
  app->init_object("Direct", "Direct", "", "");
  return app;
}

void init(DIRECT_test_app*, int mode, tag_t) { initMode = mode; }

const tessun::BasicLaunchHooks<DIRECT_test_app> kHooks = {build, init, nullptr, &running};

tessun::LaunchPolicy policy() {
  tessun::LaunchPolicy p;
  p.sourceName = "direct_test";
  p.markName = "Direct";
  p.helpContext = "HELP_direct";
  return p;
}

TEST(DirectWizardLaunchTest, AnApplicationOfTheHostsWizardClassRunsInTheTransaction) {
  struct Case {
    const char* id;
    int mode;
    int result;       // what the wizard's loop returns
    bool fails;       // the loop fails after writing
    int launch;       // what the launch returns
    bool kept;        // the instance stays in the part
    Lines marks;      // the marks after the launch
    int reports;      // failures reported
  };
  const Case cases[] = {
      {"a finished create keeps its work and its mark", 0, -2, false, -2, true, {"Direct"}, 0},
      {"a cancelled create is undone", 0, -3, false, -3, false, {}, 0},
      {"a finished edit keeps its work and deletes its mark", 1, -2, false, -2, true, {}, 0},
      {"a failure is reported and undone", 0, -2, true, 0, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    tag_t part = host::newPart("direct", PART_UNITS_MM);
    KBL_init_part(part);
    wizardResult = c.result;
    wizardFails = c.fails;
    sawItselfRunning = false;
    initMode = -1;
    EXPECT_EQ(tessun::launchWizard(policy(), kHooks, c.mode, NULL_TAG), c.launch);
    EXPECT_EQ(initMode, c.mode);
    EXPECT_TRUE(sawItselfRunning) << "the tool's pointer holds the application while it runs";
    EXPECT_EQ(running, nullptr);
    EXPECT_TRUE(host::liveObjects().empty()) << "the application is deleted";
    EXPECT_TRUE(host::session().helpContexts.empty());
    EXPECT_EQ(host::session().selectionScopes, 0);
    EXPECT_EQ(host::findRule(part, "direct1") != nullptr, c.kept);
    EXPECT_EQ(host::markNames(), c.marks);
    auto reports = testutil::events("exception");
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.reports));
    if (c.reports) {
      EXPECT_EQ(reports[0]["exception"], 12345);
      EXPECT_EQ(reports[0]["file"], "direct_test");
    }
  }
  host::resetSession();
}

}  // namespace direct_wizard_launch_test
