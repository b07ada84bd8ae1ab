// The wizard framework's navigator: an action of a group's node, or of a
// child node under it, runs only while the group is available, availability
// being asked as the user chooses the action; the sweep's user gives up
// where its script would enter a group the run left unavailable.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zr_wiz_fields.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/wizard.h"
#include "host/memory.h"

namespace Corvane {

// A wizard of two groups, "Start" and "Later", of one step each.
class NAVTEST_app : public WIZARD_app {
  ZR_PERSISTENT_CLASS(NAVTEST_app)
};
ZR_PERSISTENT_CLASS_GLOBALS(NAVTEST_app)
ZR_DEFINE_CLASS(NAVTEST_app, WIZARD_app, 1, "Corvane::WIZARD_app", "Corvane::NAVTEST")

// A group whose availability the test sets; its node has one "Edit" action
// and one child node "Page" with a "View" action. Each action counts its
// runs.
class NAVTEST_group : public WIZARD_step_group {
  ZR_PERSISTENT_CLASS(NAVTEST_group)

 public:
  bool isAvailable() override {
    ++asked;
    return available;
  }
  int askNumMb3Actions() override { return 1; }
  WIZ_wiznav_3mb_action_s* askMb3Actions() override { return action("Edit", &edits); }
  unsigned int askNumChildNodes() override { return 1; }
  WIZ_wiznav_child_node_data_s* addChildNode(unsigned int index) override {
    auto* node = static_cast<WIZ_wiznav_child_node_data_s*>(SM_alloc(sizeof(WIZ_wiznav_child_node_data_s)));
    WIZNAV_init_wiznav_child_data(node);
    node->name = SM_string_copy("Page");
    node->childIndex = index;
    node->numLeafMb3Actions = 1;
    node->leafMb3Actions = action("View", &views);
    return node;
  }

  bool available = true;
  int asked = 0, edits = 0, views = 0;

 private:
  // One enabled action counting into `counter`; the navigator frees the
  // record and its client data.
  static WIZ_wiznav_3mb_action_s* action(const char* label, int* counter) {
    auto* a = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc(sizeof(WIZ_wiznav_3mb_action_s)));
    auto** client = static_cast<int**>(SM_alloc(sizeof(int*)));
    *client = counter;
    *a = {1, WIZ_3MB_ENABLED, label, [](void* c) { ++**static_cast<int**>(c); }, client, 0, 1};
    return a;
  }
};
ZR_PERSISTENT_CLASS_GLOBALS(NAVTEST_group)
ZR_DEFINE_CLASS(NAVTEST_group, WIZARD_step_group, 2, "Corvane::WIZARD_step_group", "Corvane::NAVTEST")

// A step whose toggle "Later ready" makes the "Later" group available or
// not while its dialog is shown.
class NAVTEST_step : public WIZARD_step {
  ZR_PERSISTENT_CLASS(NAVTEST_step)

 public:
  int uiMain() override {
    MT_item_s items[1];
    items[0].kind = MT_TOGGLE;
    items[0].label = "Later ready";
    items[0].ivalue = later->available ? 1 : 0;
    items[0].valueClient = later;
    items[0].valueChanged = [](MT_dialog_p d, int item, void* group) {
      static_cast<NAVTEST_group*>(group)->available = d->items[item].ivalue != 0;
    };
    return WIZ_dialog(this, items, 1);
  }
  NAVTEST_group* later = nullptr;
};
ZR_PERSISTENT_CLASS_GLOBALS(NAVTEST_step)
ZR_DEFINE_CLASS(NAVTEST_step, WIZARD_step, 3, "Corvane::WIZARD_step", "Corvane::NAVTEST")

namespace wizard_navigator_test {
struct Registrar {
  Registrar() {
    NAVTEST_app::registerClass();
    NAVTEST_group::registerClass();
    NAVTEST_step::registerClass();
  }
} registrar;
}  // namespace wizard_navigator_test

}  // namespace Corvane

namespace wizard_navigator_test {

using Corvane::NAVTEST_app;
using Corvane::NAVTEST_group;
using Corvane::NAVTEST_step;
using nlohmann::json;

class WizardNavigator : public ::testing::Test {
 protected:
  void SetUp() override { build(); }
  void TearDown() override { destroy(); }

  void build() {
    host::resetSession();
    host::newPart("navigator", 0);
    app = static_cast<NAVTEST_app*>(Corvane::OM::ObjectFactory::CreateObject(Corvane::NAVTEST_appClassId, 1, nullptr));
    app->init_object("Navigator", "Navigator", "", "");
    const char* labels[] = {"Start", "Later"};
    for (int g = 0; g < 2; ++g) {
      groups[g] =
          static_cast<NAVTEST_group*>(Corvane::OM::ObjectFactory::CreateObject(Corvane::NAVTEST_groupClassId, 1, nullptr));
      groups[g]->init_object(app, labels[g], "", "", false);
      app->addGroup(groups[g]);
      auto* step =
          static_cast<NAVTEST_step*>(Corvane::OM::ObjectFactory::CreateObject(Corvane::NAVTEST_stepClassId, 1, nullptr));
      step->init_object(app, labels[g], "", 0, 0, false, 0, nullptr, 0);
      groups[g]->addStep(step);
    }
    for (int g = 0; g < 2; ++g) static_cast<NAVTEST_step*>(groups[g]->getStepAtIndex(0))->later = groups[1];
  }
  void destroy() {
    if (app) OM_delete_object(app);
    app = nullptr;
    host::resetSession();
  }

  NAVTEST_app* app = nullptr;
  NAVTEST_group* groups[2] = {nullptr, nullptr};
};

const char* const kRefused =
    "unplayable: dialog \"Start\": the navigator cannot enter group \"Later\", which is not available";

TEST_F(WizardNavigator, AnActionRunsOnlyWhileItsGroupIsAvailableAsTheUserChoosesIt) {
  struct Case {
    const char* id;
    bool availableAtSetup;  // the "Later" group as the navigator is set up
    json answer;            // an answer to the "Start" step
    std::string error;      // "" when the action runs
    int edits, views;       // the runs of the "Later" node's actions
  } cases[] = {
      {"Edit on an available group", true,
       {{"dialog", "Start"}, {"navigator", {{"node", "Later"}, {"action", "Edit"}}}, {"do", "next"}}, "", 1, 0},
      {"Edit on an unavailable group", false,
       {{"dialog", "Start"}, {"navigator", {{"node", "Later"}, {"action", "Edit"}}}}, kRefused, 0, 0},
      {"a child node's action under an unavailable group", false,
       {{"dialog", "Start"}, {"navigator", {{"node", "Later"}, {"child", "Page"}, {"action", "View"}}}}, kRefused, 0,
       0},
      {"a child node's action under an available group", true,
       {{"dialog", "Start"}, {"navigator", {{"node", "Later"}, {"child", "Page"}, {"action", "View"}}}, {"do", "next"}},
       "", 0, 1},
      {"the group became available while the step was shown", false,
       {{"dialog", "Start"}, {"set", {{"Later ready", true}}},
        {"navigator", {{"node", "Later"}, {"action", "Edit"}}}, {"do", "next"}},
       "", 1, 0},
      {"the group stopped being available while the step was shown", true,
       {{"dialog", "Start"}, {"set", {{"Later ready", false}}}, {"navigator", {{"node", "Later"}, {"action", "Edit"}}}},
       kRefused, 0, 0},
      {"an action the node does not have is no refusal of the group", true,
       {{"dialog", "Start"}, {"navigator", {{"node", "Later"}, {"action", "Display"}}}},
       "dialog \"Start\": navigator has no action \"Display\" on node \"Later\"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    destroy();
    build();
    groups[1]->available = c.availableAtSetup;
    json answers = json::array({c.answer});
    // Next from "Start" shows "Later" when it is available.
    if (c.error.empty()) answers.push_back({{"dialog", "Later"}, {"do", "back"}});
    host::user().clear();
    host::user().addAll(answers);
    host::user().add({{"dialog", "Start"}, {"do", "cancel"}});
    std::string error;
    try {
      app->doWizard();
    } catch (const host::UnplayableAnswer& e) {
      error = std::string("unplayable: ") + e.what();
    } catch (const host::ScriptError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(groups[1]->edits, c.edits);
    EXPECT_EQ(groups[1]->views, c.views);
    if (c.error.empty()) {
      EXPECT_TRUE(host::user().done());
    }
  }
}

// The sweep's user, whose script was written for another road, gives up on
// the step rather than enter a group that road left unavailable.
TEST_F(WizardNavigator, TheSweepsUserGivesUpWhereTheGroupIsNotAvailable) {
  groups[1]->available = false;
  host::user().sweep = true;
  host::user().add({{"dialog", "Start"}, {"navigator", {{"node", "Later"}, {"action", "Edit"}}}, {"do", "next"}});
  EXPECT_EQ(app->doWizard(), MT_CANCEL);
  EXPECT_EQ(groups[1]->edits, 0);
  bool gaveUp = false;
  for (const json& e : host::session().transcript)
    if (e.contains("answer") && e["answer"].is_object() && e["answer"].value("gave_up", false)) gaveUp = true;
  EXPECT_TRUE(gaveUp);
}

}  // namespace wizard_navigator_test
