// The windshield vision zone wizard's Next and Back on a built tree, by
// standard and V-point method: where each goes, the step expressions Next
// writes (and leaves alone when they read so already), Back writing none,
// and a step whose check fails keeping the user where they are.
#include <gtest/gtest.h>

#include <string>

#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_navigation_test {

using namespace wstest;

constexpr int kOther = 7;  // a standard or a method with no road of its own

TEST_F(WsWizard, NextGoesWhereTheStandardAndMethodSayAndWritesTheirStepExpressions) {
  struct Case {
    const char* id;
    int standard, method;
    const char* before;  // the step expressions before Next
    Pos from, to;
    const char* after;
  };
  const Case cases[] = {
      {"welcome", 0, 0, "0000000", {0, 0}, {1, 0}, "0000000"},
      {"SAE class A", 0, 0, "0000000", {1, 0}, {2, 2}, "0010000"},
      {"SAE class B", 1, 0, "0000000", {1, 0}, {2, 0}, "1000000"},
      {"ECE", 2, 0, "0000000", {1, 0}, {2, 3}, "0001000"},
      {"FMVSS No. 104", 3, 0, "0000000", {1, 0}, {2, 1}, "0100000"},
      {"GB", 4, 0, "0000000", {1, 0}, {2, 3}, "0001000"},
      {"SAE class A after the eyellipse step", 0, 0, "0010100", {1, 0}, {2, 2}, "0010100"},
      {"ECE after SAE class A", 2, 0, "0010000", {1, 0}, {2, 3}, "0001000"},
      {"GB after ECE with method 0", 4, 0, "0001100", {1, 0}, {2, 3}, "0001100"},
      {"SAE class B again", 1, 0, "1010000", {1, 0}, {2, 0}, "1010000"},
      {"FMVSS again", 3, 0, "0110000", {1, 0}, {2, 1}, "0110000"},
      {"a standard without a road", kOther, 0, "0010000", {1, 0}, {1, 0}, "0010000"},
      {"vehicle class", 1, 0, "1000000", {2, 0}, {2, 2}, "1010000"},
      {"car width", 3, 0, "0100000", {2, 1}, {2, 2}, "0110000"},
      {"method 0", 2, 0, "0001000", {2, 3}, {2, 4}, "0001100"},
      {"method 1", 2, 1, "0001000", {2, 3}, {2, 5}, "0001010"},
      {"method 2", 4, 2, "0001000", {2, 3}, {2, 6}, "0001001"},
      {"another method", 2, kOther, "0001000", {2, 3}, {2, 3}, "0001000"},
      {"eyellipse", 0, 0, "0010000", {2, 2}, {3, 0}, "0010000"},
      {"calculate V points", 2, 0, "0001100", {2, 4}, {3, 0}, "0001100"},
      {"select V points", 2, 1, "0001010", {2, 5}, {3, 0}, "0001010"},
      {"EEC points feature", 2, 2, "0001001", {2, 6}, {3, 0}, "0001001"},
      {"windshield", 0, 0, "0010000", {3, 0}, {3, 1}, "0010000"},
      {"dark band", 0, 0, "0010000", {3, 1}, {4, 0}, "0010000"},
      {"wiper system", 0, 0, "0010000", {4, 0}, {5, 0}, "0010000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    build(c.standard, c.method);
    readyVPoints();
    readyEyellipses();
    setFlags(kRule, c.before);
    // The windshield group passes with a windshield picked.
    static_cast<Corvane::ZR_WSWIZ_ws_group*>(app->getGroupAtIndex(ZR_WSWIZ_WINDSHIELD_GROUP))
        ->setWindshieldObjs(1, &windshield);
    at(c.from);
    app->onNext();
    EXPECT_EQ(position(), c.to);
    EXPECT_EQ(flags(kRule), c.after);
    // Next applied the group: its step is done.
    EXPECT_TRUE(stepAt(c.from.group, c.from.step)->askResult());
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(WsWizard, NextFromAStepWhoseCheckFailsStaysAndWritesNothing) {
  build(2, 0);
  setFlags(kRule, "0010000");
  // The standard step's dialog has not been left: its group is not ready
  // and its check result is false.
  app->setCurrentStepAt(1, 0);
  app->onNext();
  EXPECT_EQ(position(), (Pos{1, 0}));
  EXPECT_EQ(flags(kRule), "0010000");
}

TEST_F(WsWizard, NextFromTheOutputStepWithTheWipedAreaOffStays) {
  build();
  setWipedArea(false);
  setTestAreas(true, true, true);
  at({5, 0});
  stepAt(5, 0)->setResult(true);
  app->onNext();
  EXPECT_EQ(position(), (Pos{5, 0}));
  // The output group was not applied: nothing was written.
  EXPECT_TRUE(app->getGroupAtIndex(5)->askReadyForApply());
}

// Next from the output step with the wiped area on writes the instance
// and goes on to the report; a write that fails keeps the user on the
// output step, the failure shown.
TEST_F(WsWizard, NextFromTheOutputStepWritesAndGoesOnOnlyWhenTheWriteSucceeded) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "fails" : "writes");
    start(0);
    build();
    setWipedArea(true);
    setTestAreas(true, false, false);
    at({5, 0});
    if (fails) {
      host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
      host::user().addAll(json::array({{{"message", "Error"}, {"press", "OK"}}}));
    }
    app->onNext();
    EXPECT_EQ(position(), fails ? (Pos{5, 0}) : (Pos{6, 0}));
    EXPECT_EQ(host::findRule(part, kRule) != nullptr, !fails);
    EXPECT_EQ(app->askFinishResult(), !fails);
    EXPECT_TRUE(host::user().done());
    OM_delete_object(app);
    app = nullptr;
  }
}

// The output step offers Next (to the report) only with the wiped area on
// and a test area shown; otherwise Finish.
TEST_F(WsWizard, TheOutputStepOffersNextOnlyWithTheWipedAreaAndATestArea) {
  struct Case {
    bool wiped, a, b, c;
    bool next;
  };
  const Case cases[] = {{true, true, false, false, true},   {true, false, true, false, true},
                        {true, false, false, true, true},   {true, false, false, false, false},
                        {false, true, true, true, false},   {false, false, false, false, false}};
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wiped << c.a << c.b << c.c);
    setWipedArea(c.wiped);
    MT_item_s items[17];
    items[ZR_WSWIZ_AREA_A_TOGGLE].ivalue = c.a;
    items[ZR_WSWIZ_AREA_B_TOGGLE].ivalue = c.b;
    items[ZR_WSWIZ_AREA_C_TOGGLE].ivalue = c.c;
    MT_dialog_s dialog;
    dialog.items = items;
    dialog.count = 17;
    dialog.nextEnabled = !c.next;
    dialog.finishEnabled = c.next;
    ZR_WSWIZ_display_update_navigation(&dialog, stepAt(5, 0));
    EXPECT_EQ(dialog.nextEnabled, c.next);
    EXPECT_EQ(dialog.finishEnabled, !c.next);
  }
}

TEST_F(WsWizard, BackRetracesTheRoadOfTheStandardAndMethodAndWritesNothing) {
  struct Case {
    const char* id;
    int standard, method;
    Pos from, to;
  };
  const Case cases[] = {
      {"standard", 0, 0, {1, 0}, {0, 0}},
      {"vehicle class", 1, 0, {2, 0}, {1, 0}},
      {"car width", 3, 0, {2, 1}, {1, 0}},
      {"V points method", 2, 0, {2, 3}, {1, 0}},
      {"eyellipse, SAE class A", 0, 0, {2, 2}, {1, 0}},
      {"eyellipse, SAE class B", 1, 0, {2, 2}, {2, 0}},
      {"eyellipse, FMVSS", 3, 0, {2, 2}, {2, 1}},
      {"eyellipse, ECE", 2, 0, {2, 2}, {2, 2}},
      {"calculate V points", 2, 0, {2, 4}, {2, 3}},
      {"select V points", 4, 1, {2, 5}, {2, 3}},
      {"EEC points feature", 2, 2, {2, 6}, {2, 3}},
      {"windshield, SAE class A", 0, 0, {3, 0}, {2, 2}},
      {"windshield, FMVSS", 3, 0, {3, 0}, {2, 2}},
      {"windshield, ECE method 0", 2, 0, {3, 0}, {2, 4}},
      {"windshield, ECE method 1", 2, 1, {3, 0}, {2, 5}},
      {"windshield, GB method 2", 4, 2, {3, 0}, {2, 6}},
      {"windshield, another method", 2, kOther, {3, 0}, {3, 0}},
      {"dark band", 0, 0, {3, 1}, {3, 0}},
      {"wiper system", 0, 0, {4, 0}, {3, 1}},
      {"output", 0, 0, {5, 0}, {4, 0}},
      {"report", 0, 0, {6, 0}, {5, 0}},
      {"welcome", 0, 0, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    build(c.standard, c.method);
    setFlags(kRule, "0110101");
    at(c.from);
    app->onBack();
    EXPECT_EQ(position(), c.to);
    EXPECT_EQ(flags(kRule), "0110101");
    // No group was applied.
    EXPECT_FALSE(stepAt(c.from.group, c.from.step)->askResult());
    OM_delete_object(app);
    app = nullptr;
  }
}

// The step expressions' operations: made with value 0, written and read as
// flags, a missing one read as false, all seven deleted, and a host
// failure of a write raised.
TEST_F(WsWizard, StepExpressionsAreMadeWrittenReadAndDeleted) {
  ZR_WSWIZ_create_step_exps(kRule);
  EXPECT_EQ(expressionCount(kRule), 7);
  EXPECT_EQ(flags(kRule), "0000000");
  ZR_WSWIZ_set_step_exps(kRule, true, false, true, false, false, false, true);
  EXPECT_EQ(flags(kRule), "1010001");
  bool f[7];
  EXPECT_TRUE(ZR_WSWIZ_ask_step_exps(kRule, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]));
  EXPECT_EQ(flags("another"), "0000000");

  host::armFault({"ZR_edit_step_exp", 4711, 3, 1, "return"});
  try {
    setFlags(kRule, "1111111");
    ADD_FAILURE() << "a failed write passed";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 4711);
  }
  ZR_WSWIZ_delete_step_exps(kRule);
  EXPECT_EQ(expressionCount(kRule), 0);
  // Writing what does not exist is the host's error, raised.
  EXPECT_THROW(setFlags(kRule, "0000000"), Corvane::Error::Exception);
}

}  // namespace wswiz_navigation_test
