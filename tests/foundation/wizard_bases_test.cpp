// The wizard loop, the finish check, the step base's stored flags and intro
// area, and the navigator child nodes, driven through the scripted user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"

namespace Corvane {

// An application that counts its handlers and can fail its finish.
class BASES_test_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(BASES_test_app)
 public:
  void onNext() override { ++nexts; WIZARD_app::onNext(); }
  void onBack() override { ++backs; WIZARD_app::onBack(); }
  void onQuit(bool) override { ++quits; }
  void onFinish() override {
    ++finishes;
    setFinishResult(finishes > failFinishes);
  }
  int nexts = 0, backs = 0, quits = 0, finishes = 0, failFinishes = 0;
};
ZR_PERSISTENT_CLASS_GLOBALS(BASES_test_app)
ZR_DEFINE_PERSISTENT_CLASS(BASES_test_app, ZR_WIZ_app)
void BASES_test_app::registerClass() {
  const tessun::ClassSpec cls = {"Corvane::BASES_test_app", &BASES_test_appClassId, 0x1, 0x1000,
                                 "Corvane::ZR_WIZ_app", "Corvane::BASES_TEST", true,
                                 CreateBASES_test_appCallback, SizeOfBASES_test_appCallback};
  static bool filled = false;
  tessun::registerClass(cls, nullptr, 0, nullptr, filled);
}

// A step whose dialog holds its intro area, a "Stay" button that ends the
// dialog with 0 and a "Hand Off" button that ends it with 7; its group's
// apply records that it ran. What it does with
// the wizard's Finish is the test's choice: by default it offers Finish, so
// that the bases' loop is tried from every step.
class BASES_test_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(BASES_test_step)
 public:
  enum Offer {
    kOfferBefore,       // sets the finish flag before its dialog runs
    kNoOffer,           // leaves the flag as it is
    kOfferOpening,      // offers Finish from its dialog's opening handler
    kOfferWhileShown,   // sets the flag before its dialog and clears it on closing
    kWithdrawOpening,   // withdraws the offer from its dialog's opening handler
    kInsensitive,       // leaves the flag, greys Finish out while shown
  };
  Offer offer = kOfferBefore;

  int uiMain() override {
    MT_item_s items[5];
    drawIntroArea(items, 0);
    items[2].kind = MT_BUTTON;
    items[2].label = "Stay";
    items[2].activate = [](MT_dialog_p d, int, void*) { mtEndEventLoop(d, 0); };
    items[3].kind = MT_TOGGLE;
    items[3].label = "Valid";
    items[3].ivalue = askResult() ? 1 : 0;
    items[4].kind = MT_BUTTON;
    items[4].label = "Hand Off";
    items[4].activate = [](MT_dialog_p d, int, void*) { mtEndEventLoop(d, 7); };
    WIZ_add_post_constructor(this, [](MT_dialog_p d, void* client) {
      switch (static_cast<BASES_test_step*>(client)->offer) {
        case kOfferOpening: WIZ_step_enable_finish_button(d); break;
        case kWithdrawOpening: WIZ_step_disable_finish_button(d); break;
        case kInsensitive: WIZ_change_finish_sensitivity(d, false); break;
        default: break;
      }
    }, this);
    WIZ_add_destructor(this, [](DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
      auto* step = static_cast<BASES_test_step*>(client);
      step->setStatus(true);
      step->setResult(data->dialog->items[3].ivalue != 0);
      if (step->offer == kOfferWhileShown) WIZ_step_disable_finish_button(data->dialog);
    }, this);
    if (offer == kOfferBefore || offer == kOfferWhileShown) WIZ_step_enable_finish_button(askDialogDefinition());
    return WIZ_dialog(this, items, 5);
  }
};
ZR_PERSISTENT_CLASS_GLOBALS(BASES_test_step)
ZR_DEFINE_PERSISTENT_CLASS(BASES_test_step, ZR_WIZ_design_step)
void BASES_test_step::registerClass() {
  const tessun::ClassSpec cls = {"Corvane::BASES_test_step", &BASES_test_stepClassId, 0x2, 0x1000,
                                 "Corvane::ZR_WIZ_design_step", "Corvane::BASES_TEST", true,
                                 CreateBASES_test_stepCallback, SizeOfBASES_test_stepCallback};
  static bool filled = false;
  tessun::registerClass(cls, nullptr, 0, nullptr, filled);
}

// A group that counts its applies and names its children.
class BASES_test_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(BASES_test_group)
 public:
  void apply() override { ++applies; }
  bool isAvailable() override { return available; }
  unsigned int askNumChildNodes() override { return children; }
  int applies = 0;
  bool available = true;
  unsigned int children = 0;
};
ZR_PERSISTENT_CLASS_GLOBALS(BASES_test_group)
ZR_DEFINE_PERSISTENT_CLASS(BASES_test_group, ZR_WIZ_step_group)
void BASES_test_group::registerClass() {
  const tessun::ClassSpec cls = {"Corvane::BASES_test_group", &BASES_test_groupClassId, 0x3, 0x1000,
                                 "Corvane::ZR_WIZ_step_group", "Corvane::BASES_TEST", true,
                                 CreateBASES_test_groupCallback, SizeOfBASES_test_groupCallback};
  static bool filled = false;
  tessun::registerClass(cls, nullptr, 0, nullptr, filled);
}

namespace wizard_bases_test {
struct Registrar {
  Registrar() {
    BASES_test_app::registerClass();
    BASES_test_step::registerClass();
    BASES_test_group::registerClass();
  }
} registrar;

}  // namespace Corvane

namespace {

using Corvane::BASES_test_app;
using Corvane::BASES_test_group;
using Corvane::BASES_test_step;
using nlohmann::json;

// Two groups, three steps: "One" in group A, "Two" and "Three" in group B.
class WizardBases : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("test", 0);
    app = static_cast<BASES_test_app*>(
        Corvane::OM::ObjectFactory::CreateObject(Corvane::BASES_test_appClassId, 1, nullptr));
    app->init_object("Test", "Test", "s.bmp", "b.bmp");
    const char* labels[] = {"One", "Two", "Three"};
    const char* intro2[] = {"First line", "Second line"};
    const char* intro1[] = {"Only line"};
    for (int g = 0; g < 2; ++g) {
      groups[g] = static_cast<BASES_test_group*>(
          Corvane::OM::ObjectFactory::CreateObject(Corvane::BASES_test_groupClassId, 1, nullptr));
      groups[g]->init_object(app, g ? "B" : "A", "s.bmp", g ? "banner_b.bmp" : "banner_a.bmp", false);
      app->addGroup(groups[g]);
    }
    for (int s = 0; s < 3; ++s) {
      steps[s] = static_cast<BASES_test_step*>(
          Corvane::OM::ObjectFactory::CreateObject(Corvane::BASES_test_stepClassId, 1, nullptr));
      steps[s]->init_object(app, labels[s], "step.bmp", 0, 0, false, 0, s == 2 ? intro1 : intro2, s == 2 ? 1 : 2);
      groups[s == 0 ? 0 : 1]->addStep(steps[s]);
    }
  }
  void TearDown() override { OM_delete_object(app); }

  std::vector<json> events(const char* key) {
    std::vector<json> out;
    for (const json& e : host::session().transcript)
      if (e.contains(key)) out.push_back(e);
    return out;
  }

  BASES_test_app* app = nullptr;
  BASES_test_group* groups[2] = {nullptr, nullptr};
  BASES_test_step* steps[3] = {nullptr, nullptr, nullptr};
};

TEST_F(WizardBases, NewStepStartsUncheckedButValid) {
  EXPECT_FALSE(steps[0]->askStatus());
  EXPECT_TRUE(steps[0]->askResult());
  app->initAllStepStatus(true);
  app->initAllStepResult(false);
  for (auto* s : steps) {
    EXPECT_TRUE(s->askStatus());
    EXPECT_FALSE(s->askResult());
  }
}

TEST_F(WizardBases, NextBackAndFinishWalkTheSteps) {
  host::user().addAll(json::array({
      {{"dialog", "One"}, {"do", "next"}},
      {{"dialog", "Two"}, {"do", "back"}},
      {{"dialog", "One"}, {"do", "next"}},
      {{"dialog", "Two"}, {"do", "next"}},
      {{"dialog", "Three"}, {"do", "finish"}},
  }));
  EXPECT_EQ(app->doWizard(), MT_FINISH);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(app->nexts, 3);
  EXPECT_EQ(app->backs, 1);
  EXPECT_EQ(app->finishes, 1);
  EXPECT_EQ(app->quits, 0);
}

TEST_F(WizardBases, CancelQuitsTheLoop) {
  host::user().add({{"dialog", "One"}, {"do", "cancel"}});
  EXPECT_EQ(app->doWizard(), MT_CANCEL);
  EXPECT_EQ(app->quits, 1);
}

TEST_F(WizardBases, OtherResultShowsTheSameStepAgainWithoutAHandler) {
  host::user().addAll(json::array({
      {{"dialog", "One"}, {"do", "press:Stay"}},
      {{"dialog", "One"}, {"do", "cancel"}},
  }));
  EXPECT_EQ(app->doWizard(), MT_CANCEL);
  EXPECT_EQ(app->nexts + app->backs + app->finishes, 0);
}

TEST_F(WizardBases, FailedFinishKeepsTheLoopRunning) {
  app->failFinishes = 1;
  host::user().addAll(json::array({
      {{"dialog", "One"}, {"do", "finish"}},
      {{"dialog", "One"}, {"do", "finish"}},
  }));
  EXPECT_EQ(app->doWizard(), MT_FINISH);
  EXPECT_EQ(app->finishes, 2);
}

// A row's finishing result (a hand-off to another tool) ends the loop as
// Finish would: every step the user has been on is checked first, and one
// that refuses takes the user to it while the loop goes on, the result
// never handed on; a row without one hands the result on unchecked.
TEST_F(WizardBases, AFinishingResultEndsTheLoopOnlyOnceEveryStepPassed) {
  constexpr int kHandOff = 7;
  const struct Case {
    const char* id;
    int finishingResult;
    bool twoValid;  // as the user leaves step "Two" with Back
    std::vector<std::string> shown;
    int result;
    int handedOn;
  } cases[] = {
      {"every step passes: handed on", kHandOff, true, {"One", "Two", "One"}, kHandOff, 1},
      {"a step left refused: the user taken there", kHandOff, false, {"One", "Two", "One", "Two"}, MT_CANCEL, 0},
      {"no finishing result: handed on unchecked", 0, false, {"One", "Two", "One"}, kHandOff, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    Corvane::ZR_WIZ_app::LoopPolicy policy = Corvane::ZR_WIZ_app::kBaseLoop;
    policy.finishApply = Corvane::ZR_WIZ_app::FinishApply::kStep;
    policy.finishingResult = c.finishingResult;
    int handedOn = 0;
    Corvane::ZR_WIZ_app::LoopHooks hooks;
    hooks.endsLoop = [&handedOn](int result) {
      if (result != kHandOff) return false;
      ++handedOn;
      return true;
    };
    json answers = json::array({{{"dialog", "One"}, {"do", "next"}},
                                {{"dialog", "Two"}, {"set", {{"Valid", c.twoValid}}}, {"do", "back"}},
                                {{"dialog", "One"}, {"do", "press:Hand Off"}}});
    if (c.result == MT_CANCEL) answers.push_back({{"dialog", "Two"}, {"do", "cancel"}});
    host::user().addAll(answers);
    EXPECT_EQ(app->runStepLoop(policy, hooks), c.result);
    EXPECT_TRUE(host::user().done());
    std::vector<std::string> shown;
    for (const json& e : events("dialog")) shown.push_back(e["dialog"]);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(handedOn, c.handedOn);
    EXPECT_EQ(app->finishes, 0);
  }
}

TEST_F(WizardBases, LoopSetsBannerOfTheCurrentGroup) {
  host::user().addAll(json::array({{{"dialog", "One"}, {"do", "next"}}, {{"dialog", "Two"}, {"do", "cancel"}}}));
  app->doWizard();
  EXPECT_STREQ(app->askDialogDefinition()->bannerIcon, "banner_b.bmp");
}

TEST_F(WizardBases, IntroAreaDrawsOneOrTwoLines) {
  MT_item_s items[3];
  steps[0]->drawIntroArea(items, 0);
  EXPECT_EQ(items[0].label, "First line");
  EXPECT_EQ(items[1].label, "Second line");
  EXPECT_EQ(items[1].kind, MT_LABEL);
  MT_item_s one[3];
  steps[2]->drawIntroArea(one, 1);
  EXPECT_EQ(one[1].label, "Only line");
  EXPECT_EQ(one[2].kind, 0);  // untouched
}

TEST_F(WizardBases, FinishCheckPassesWithoutVisitedStepsAndShowsNothing) {
  for (bool report : {false, true}) {
    SCOPED_TRACE(report);
    EXPECT_TRUE(app->checkReadyforFinish(report));
  }
  steps[1]->setStatus(true);  // visited and valid
  EXPECT_TRUE(app->checkReadyforFinish(true));
  EXPECT_TRUE(events("message").empty());
}

TEST_F(WizardBases, FinishCheckReportsEveryInvalidStepInOneDialog) {
  steps[0]->setStatus(true);
  steps[0]->setResult(false);
  steps[2]->setStatus(true);
  steps[2]->setResult(false);
  steps[1]->setResult(false);  // not visited: does not count
  EXPECT_FALSE(app->checkReadyforFinish(false));
  EXPECT_TRUE(events("message").empty());

  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  EXPECT_FALSE(app->checkReadyforFinish(true));
  std::vector<json> shown = events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], json({"One", "Three", "-------------------------",
                                     "Some parameters in above steps are invalid.",
                                     "Please fix them before jump to finish."}));
}

TEST_F(WizardBases, FinishCheckAppliesEveryAvailableGroupEvenWhenItFails) {
  groups[1]->available = false;
  steps[0]->setStatus(true);
  steps[0]->setResult(false);
  EXPECT_FALSE(app->checkReadyforFinish(false));
  EXPECT_EQ(groups[0]->applies, 1);
  EXPECT_EQ(groups[1]->applies, 0);
}

TEST_F(WizardBases, VehicleCsysAndStoredValuesRoundTrip) {
  double origin[3] = {1, 2, 3};
  double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  app->setVehicleCsys(origin, matrix);
  double o[3], m[9];
  app->askVehicleCsys(o, m);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(o[i], origin[i]);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m[i], matrix[i]);
  app->setVehicleCsysType(4);
  int type = 0;
  app->askVehicleCsysType(&type);
  EXPECT_EQ(type, 4);
  int data = 0;
  app->setCurrentDialogData(&data);
  EXPECT_EQ(app->askCurrentDialogData(), &data);
  app->setEdit(true);
  EXPECT_TRUE(steps[1]->isAppEdit());
  steps[1]->setFirstEdit(true);
  EXPECT_TRUE(steps[1]->askFirstEdit());
}

TEST_F(WizardBases, PlainGroupChildNodeHasNoName) {
  groups[0]->children = 2;
  WIZ_navigator_s* nav = app->setupNavigator();
  ASSERT_EQ(nav->groups.size(), 2u);
  ASSERT_EQ(nav->groups[0].children.size(), 2u);
  WIZ_wiznav_child_node_data_s* node = nav->groups[0].children[1];
  EXPECT_EQ(node->name, nullptr);
  EXPECT_EQ(node->childIndex, 1u);
  EXPECT_EQ(node->field1, 0);
  EXPECT_EQ(node->field2, 0);
  EXPECT_FALSE(node->flag);
  EXPECT_EQ(node->numLeafMb3Actions, 0);
  app->cleanupNavigator();
}

// Where the host's wizard dialogs offer Finish: on a step dialog while the
// wizard's finish flag is set (by a step before its dialog, or from a
// running dialog, until a step clears it), on every step of the edit form,
// and on the wizard's last step; nowhere else, and an offered Finish a step
// greys out cannot be pressed either.
TEST_F(WizardBases, FinishIsOfferedWhereTheFlagTheEditFormOrTheLastStepOffersIt) {
  using Offer = BASES_test_step::Offer;
  const Offer none = BASES_test_step::kNoOffer;
  struct Case {
    const char* id;
    Offer offers[3];
    bool edit;
    bool available[3];  // on "One", "Two" and "Three"
  };
  const Case cases[] = {
      {"no flag: the last step only", {none, none, none}, false, {false, false, true}},
      {"a flag set before the dialog stays for the steps after it",
       {BASES_test_step::kOfferBefore, none, none}, false, {true, true, true}},
      {"a flag set from the running dialog", {none, BASES_test_step::kOfferOpening, none}, false, {false, true, true}},
      {"a flag cleared on closing", {BASES_test_step::kOfferWhileShown, none, none}, false, {true, false, true}},
      {"withdrawn from the last step's running dialog",
       {BASES_test_step::kOfferBefore, none, BASES_test_step::kWithdrawOpening}, false, {true, true, false}},
      {"withdrawn from a running dialog of the edit form", {none, BASES_test_step::kWithdrawOpening, none}, true,
       {true, false, true}},
      {"withdrawn from a running dialog", {BASES_test_step::kOfferBefore, BASES_test_step::kWithdrawOpening, none},
       false, {true, false, true}},
      {"the edit form: every step", {none, none, none}, true, {true, true, true}},
      {"greyed out on the last step", {none, none, BASES_test_step::kInsensitive}, false, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    for (int i = 0; i < 3; ++i) steps[i]->offer = c.offers[i];
    if (c.edit) WIZ_set_to_da2_dialog(app->askDialogDefinition());
    json answers = json::array();
    const char* labels[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i)
      answers.push_back({{"dialog", labels[i]}, {"finish_available", c.available[i]}, {"do", i < 2 ? "next" : "cancel"}});
    host::user().addAll(answers);
    EXPECT_NO_THROW(EXPECT_EQ(app->doWizard(), MT_CANCEL));
    EXPECT_TRUE(host::user().done());
  }
}

// Finish pressed where the dialog does not offer it stops the script, as a
// button the user cannot press; the loop never sees it.
TEST_F(WizardBases, AFinishTheDialogDoesNotOfferCannotBePressed) {
  steps[0]->offer = BASES_test_step::kNoOffer;
  host::user().add({{"dialog", "One"}, {"do", "finish"}});
  try {
    app->doWizard();
    FAIL() << "expected a script error";
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(e.what(), "dialog \"One\": Finish is not available");
  }
  EXPECT_EQ(app->finishes, 0);
}

TEST_F(WizardBases, UnexpectedDialogStopsTheRunNamingBoth) {
  host::user().add({{"dialog", "Two"}, {"do", "next"}});
  try {
    app->doWizard();
    FAIL() << "expected a script error";
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(e.what(), "unexpected dialog \"One\": the script expected dialog \"Two\"");
  }
}

}  // namespace

}  // namespace wizard_bases_test
