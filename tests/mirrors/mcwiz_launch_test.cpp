// The mirror certification wizard's launch through its entries: the pages
// of whole runs for an outside and an inside mirror, the mark and the
// undo of cancel in both modes (after the output step wrote the instance
// too), an undo of cancel that fails, host
// exceptions reported and undone unless they ask to keep the work, a mark
// that cannot be set reported with the run going on, names too long for the wizard's buffers refused, and
// no step expression outliving a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "tests/mirrors/mcwiz_test_util.h"
#include "tests/part_compare.h"

namespace mcwiz_launch_test {

using namespace mctest;
using namespace Corvane;
using testutil::events;

const std::vector<const char*> kDriverUsa = {
    "Eyellipse",      "Eye Point Distance",      "Mirror Sheet",          "Pivot Point",
    "Bezel Curves",   "Ground Wide Point",       "Convex & Deviate from Standard",
    "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions", "Output Options", "Report"};

TEST_F(McWizard, WholeCreateRunsShowThePagesTheirRouteTakesAndKeepTheMark) {
  struct Case {
    const char* location;
    const char* standard;
    std::vector<const char*> pages;
  };
  const Case cases[] = {
      {"Driver Side", kUsa, kDriverUsa},
      {"Inside", kUsa,
       {"Eyellipse", "Eye Point Distance", "Mirror Sheet", "Pivot Point", "Ground Point", "Backlite Sheet",
        "Convex & Deviate from Standard", "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions",
        "Output Options", "Report"}},
      {"Driver Side", kJapan,
       {"Hip Point", "Mirror Sheet", "Pivot Point", "Bezel Curves", "Ground Wide Point",
        "Convex & Deviate from Standard", "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions",
        "Output Options", "Report"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.location) + " " + c.standard);
    start(0);
    addFace(kMirrorFace);
    addEyellipse();
    run(concat({step("Welcome"), locstan(c.location, c.standard), through(c.pages, "finish")}));
    std::vector<std::string> expected = {"Welcome", "Location & Standard"};
    expected.insert(expected.end(), c.pages.begin(), c.pages.end());
    EXPECT_EQ(shownSteps(), expected);
    EXPECT_TRUE(hasMark("Mirror Certification"));
    EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
    EXPECT_TRUE(testutil::messages().empty());
    EXPECT_TRUE(expressions("mirror_certification1").empty());
  }
}

TEST_F(McWizard, FinishOnAnEarlierPageOfAnEditWritesTheChangedEyePointDistance) {
  addFace(kMirrorFace);
  addEyellipse();
  json create = concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa, "finish")});
  create[3]["set"] = {{"Method to Calculate the Eye Point Location", "Mean distance"}};
  run(create);
  auto distance = [&] {
    const host::RuleInstance* r = host::findRule(part, "mirror_certification1");
    if (r)
      for (const host::RuleParam& q : r->params)
        if (q.name == "eye_point_distance") return q.value;
    return std::string("<none>");
  };
  ASSERT_EQ(distance(), "2");
  const std::vector<std::string> marks = host::markNames();
  json edit = concat({step("Welcome"), locstan("Driver Side", kUsa), through({"Eyellipse", "Eye Point Distance"}, "finish")});
  edit.back()["set"] = {{"Method to Calculate the Eye Point Location", "Maximum distance"}};
  EXPECT_EQ(runEdit("mirror_certification1", edit), MT_FINISH);
  EXPECT_EQ(distance(), "0");
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_TRUE(expressions("mirror_certification1").empty());
}

TEST_F(McWizard, ACancelledCreateIsUndoneAndEveryEditDeletesItsMark) {
  struct Case {
    int mode;
    const char* action;
    int result;
    bool markKept;
  };
  // A create offers no Finish at the pivot point (it finishes from the
  // output step); an edit finishes from any step.
  const Case cases[] = {{0, "cancel", MT_CANCEL, false},
                        {1, "cancel", MT_CANCEL, false},
                        {1, "finish", MT_FINISH, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.action);
    start(0);
    addFace(kMirrorFace);
    addEyellipse();
    editable("mc1");
    const host::Model before = host::session().model;
    // The run goes as far as the pivot point, where it ends.
    json answers = concat({step("Welcome"), locstan("Driver Side", kUsa),
                           through({"Eyellipse", "Eye Point Distance", "Mirror Sheet", "Pivot Point"}, c.action)});
    answers.back()["finish_available"] = c.mode == 1;
    // The edited instance names no eyellipse: an edit chooses none for the
    // user, who picks one.
    if (c.mode == 1) answers[2]["set"] = {{"@6", kEye}};
    int result = 0;
    if (c.mode == 0) {
      run(answers);
      result = c.action[0] == 'c' ? MT_CANCEL : MT_FINISH;
    } else {
      result = runEdit("mc1", answers);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(hasMark("Mirror Certification"), c.markKept);
    EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
    EXPECT_TRUE(expressions(c.mode == 0 ? "mirror_certification1" : "mc1").empty());
    if (c.result == MT_CANCEL) {
      EXPECT_TRUE(host::session().model == before);
    } else {
      // The edit's Finish wrote the instance from the step it was pressed on.
      const host::RuleInstance* written = host::findRule(part, "mc1");
      ASSERT_NE(written, nullptr);
      EXPECT_GT(written->params.size(), 1u);
    }
  }
}

// Leaving the output step writes the instance; a Cancel on the report step
// after that takes the write back with everything else the edit did: the
// part is as it was before the edit, the eye point distance and the
// remarks the user discarded are not kept.
TEST_F(McWizard, ACancelAfterTheOutputStepWroteTheInstanceLeavesThePartAsItWas) {
  addFace(kMirrorFace);
  addEyellipse();
  json create = concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa, "finish")});
  create[3]["set"] = {{"Method to Calculate the Eye Point Location", "Mean distance"}};
  create[12]["set"] = {{"User Remarks", json::array({"first"})}};
  run(create);
  ASSERT_NE(host::findRule(part, "mirror_certification1"), nullptr);
  const std::vector<std::string> marks = host::markNames();
  const nlohmann::json created = host::savedPartJson(part);
  json edit = concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa, "cancel")});
  edit[3]["set"] = {{"Method to Calculate the Eye Point Location", "Maximum distance"}};
  edit[12]["set"] = {{"User Remarks", json::array({"second"})}};
  EXPECT_EQ(runEdit("mirror_certification1", edit), MT_CANCEL);
  EXPECT_EQ(testutil::partChanges(created, host::savedPartJson(part)), std::vector<std::string>());
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_TRUE(expressions("mirror_certification1").empty());
}

// An undo of a cancelled create that fails is reported with its code, not
// taken for a clean cancel; the run's step expressions go with the run all
// the same, so the part is as it was.
TEST_F(McWizard, ACancelledCreateWhoseUndoFailsIsReportedWithItsCode) {
  start(0);
  addFace(kMirrorFace);
  addEyellipse();
  const host::Model before = host::session().model;
  host::armFault({"UNDO_KZ_undo_to_mark_no_status", 4321, 1, 1, "return"});
  // The failure leaves the entry for the host to report.
  try {
    play(concat({step("Welcome"), locstan("Driver Side", kUsa),
                 through({"Eyellipse", "Eye Point Distance", "Mirror Sheet", "Pivot Point"}, "cancel")}));
    ADD_FAILURE() << "the cancel ended as if undone";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Error from UNDO_KZ_undo_to_mark_no_status: 4321.");
  }
  EXPECT_FALSE(hasMark("Mirror Certification"));
  EXPECT_TRUE(expressions("mirror_certification1").empty());
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
}

TEST_F(McWizard, AHostExceptionInTheRunIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  struct Case {
    int code;
    bool undone;
  };
  for (const Case& c : {Case{4242, true}, Case{900000, false}}) {
    SCOPED_TRACE(c.code);
    start(0);
    const host::Model before = host::session().model;
    // The third page fails to show, after the location and standard made
    // its expression.
    host::armFault({"WIZ_dialog", c.code, 3, 1, "throw"});
    run(json::array({step("Welcome"), locstan("Driver Side", kUsa)}));
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_mcwiz_ui");
    EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
    EXPECT_EQ(host::markNames().empty(), c.undone);
    if (c.undone) {
      EXPECT_TRUE(host::session().model == before);
    }
  }
}

// A mark that cannot be set is reported with its code, and the run goes
// on without it: the pages show and a finish writes the instance.
TEST_F(McWizard, AMarkThatCannotBeSetIsReportedWithItsCodeAndTheRunGoesOn) {
  start(0);
  addFace(kMirrorFace);
  addEyellipse();
  host::armFault({"UNDO_KZ_set_mark", 77, 1, 1, "return"});
  run(concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa, "finish")}));
  std::vector<json> internal = events("internal_error");
  ASSERT_EQ(internal.size(), 1u);
  EXPECT_EQ(internal[0]["internal_error"], "Error from UNDO_KZ_set_mark: 77.");
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_mcwiz_ui");
  std::vector<std::string> expected = {"Welcome", "Location & Standard"};
  expected.insert(expected.end(), kDriverUsa.begin(), kDriverUsa.end());
  EXPECT_EQ(shownSteps(), expected);
  EXPECT_NE(host::findRule(part, "mirror_certification1"), nullptr);
  EXPECT_FALSE(hasMark("Mirror Certification"));
  EXPECT_TRUE(expressions("mirror_certification1").empty());
  EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
}

TEST_F(McWizard, TheLaunchRegistersTheDebugTokenAndAFailedRegistrationRunsNothing) {
  start(0);
  run(concat({step("Welcome"), locstan("Driver Side", kUsa), through({"Eyellipse"}, "cancel")}));
  EXPECT_EQ(host::session().debugTokens, (std::vector<std::string>{"MIRROR_CERT"}));

  const host::Model before = host::session().model;
  const std::size_t shownBefore = shownSteps().size();
  host::armFault({"DEBUG_register_token", 78, 1, 1, "return"});
  ZR_MCWIZ_ui_main();
  EXPECT_EQ(shownSteps().size(), shownBefore);
  EXPECT_FALSE(events("exception").empty());
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
}

TEST_F(McWizard, AnEditedInstanceWhoseNameDoesNotFitTheNameBuffersIsRefusedNotCut) {
  struct Case {
    std::size_t length;
    bool refused;
  };
  for (const Case& c : {Case{132, false}, Case{133, true}}) {
    SCOPED_TRACE(c.length);
    start(0);
    const std::string name(c.length, 'n');
    editable(name.c_str());
    const host::Model before = host::session().model;
    const json answers = c.refused ? json::array({{{"message", "Name Too Long"}, {"press", "OK"}}})
                                   : json::array({step("Welcome", "cancel")});
    const int result = runEdit(name.c_str(), answers);
    EXPECT_EQ(result, c.refused ? 0 : MT_CANCEL);
    EXPECT_EQ(shownSteps().empty(), c.refused);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    if (!c.refused) continue;
    ASSERT_EQ(testutil::messages().size(), 1u);
    EXPECT_EQ(testutil::messages()[0].lines[1], "The edit name may have at most 132 characters.");
  }
}

TEST_F(McWizard, ANameThatDoesNotFitIsRefusedAndTheStoredNameStays) {
  struct Case {
    bool rule;
    std::size_t length;
    bool fits;
  };
  const Case cases[] = {{true, 132, true}, {true, 133, false}, {false, 132, true}, {false, 200, false}};
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.rule ? "rule " : "edit ") << c.length);
    host::session().transcript.clear();
    const std::string name(c.length, c.rule ? 'r' : 'e');
    char before[ZR_MCWIZ_TEXT_SIZE];
    c.rule ? app->askRuleName(before) : app->askEditName(before);
    if (!c.fits) host::user().add({{"message", "Name Too Long"}, {"press", "OK"}});
    bool raised = false;
    try {
      c.rule ? app->setRuleName(name.c_str()) : app->setEditName(name.c_str());
    } catch (const Corvane::Error::Exception&) {
      raised = true;
    }
    EXPECT_EQ(raised, !c.fits);
    EXPECT_TRUE(host::user().done());
    char after[ZR_MCWIZ_TEXT_SIZE];
    c.rule ? app->askRuleName(after) : app->askEditName(after);
    EXPECT_EQ(std::string(after), c.fits ? name : std::string(before));
  }
}

}  // namespace mcwiz_launch_test
