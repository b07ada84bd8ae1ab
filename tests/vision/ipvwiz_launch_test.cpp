// The instrument panel visibility wizard's launch through its entries: the
// steps of a whole run, the mark in create and edit mode, cancel undone in
// both modes, an edit that changes nothing or is cancelled leaving the part
// (and the user's wheel centre) as it was, host exceptions reported and undone unless they ask to keep
// the work, a mark that cannot be set, a temporary plane removed on quit,
// names too long for the wizard's buffers refused, and the navigator's
// "Edit" actions with the jump they make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/select.h"
#include "host/vehicle.h"
#include "tests/part_compare.h"
#include "tests/vision/ipvwiz_test_util.h"
#include "vision/zr_ipvwiz_selection.h"

namespace ipvwiz_launch_test {

using namespace ipvtest;
using namespace Corvane;
using testutil::events;

TEST_F(IpvWizard, AWholeCreateRunShowsTheStepsInTreeOrderAndKeepsItsMark) {
  eyellipse("eye_a");
  run(wholeRun());
  std::vector<std::string> expected = {"WelcomeStep", "Eyellipse Step", "Instrument Panel Step"};
  for (const std::string& s : curveWheelSteps()) expected.push_back(s);
  expected.insert(expected.end(), {"Analysis Type Step", "Display Step"});
  EXPECT_EQ(shownSteps(), expected);
  EXPECT_TRUE(hasMark("Instrument Panel Visibility"));
  EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
  EXPECT_TRUE(testutil::messages().empty());
}

// A whole run through every kind of step, on the built application so that
// what the steps kept can be read at the end: the panel's plane, the
// wheel's curves and centre, the switches' body when the analysis takes
// them.
TEST_F(IpvWizard, AWholeRunThroughTheSwitchesKeepsWhatEveryStepSelected) {
  const struct {
    const char* analysis;
    bool switches;
  } cases[] = {{"Steering Wheel Obstruction Analysis", false},
               {"Smart Switches/levers Obstruction Analysis", true},
               {"Combined Obstruction Analysis", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.analysis);
    start(0);
    eyellipse("eye_a");
    json answers =
        concat({toPanel(), panelStep(), throughWheel(), step("Analysis Type Step", "next", {{c.analysis, true}})});
    if (c.switches) answers.push_back(switchStep());
    answers.push_back(step("Display Step", "finish"));
    drive(0, 0, answers);
    std::vector<std::string> expected = {"WelcomeStep", "Eyellipse Step", "Instrument Panel Step"};
    for (const std::string& s : curveWheelSteps()) expected.push_back(s);
    expected.push_back("Analysis Type Step");
    if (c.switches) expected.push_back("Steering Wheel Smart Swtich Step");
    expected.push_back("Display Step");
    EXPECT_EQ(shownSteps(), expected);
    tag_t plane = NULL_TAG;
    app->askIPGroup()->askIPplane(&plane);
    EXPECT_EQ(plane, tagOf(kPanelPlane));
    EXPECT_EQ(stored(SW_OUTER_RIM), tagsOf(lineNames("outer_rim", 4)));
    EXPECT_EQ(stored(SW_HUB_CURVES), tagsOf(lineNames("hub", 2)));
    EXPECT_EQ(stored(SW_CENTER_POINT), std::vector<tag_t>({tagOf("wheel_center")}));
    int count = 0;
    tag_t* bodies = nullptr;
    app->askSSLGroup()->askSSLGraphics(SSL_BODIES, &count, &bodies);
    const std::vector<tag_t> kept = ZR_IPVWIZ_take_tags(count, bodies);
    EXPECT_EQ(kept, c.switches ? std::vector<tag_t>({tagOf(kSwitchBody)}) : std::vector<tag_t>());
    EXPECT_TRUE(testutil::messages().empty());
  }
}

TEST_F(IpvWizard, ACancelledCreateIsUndoneAndEveryEditDeletesItsMark) {
  struct Case {
    int mode;
    const char* action;
    int result;
    bool markKept;
  };
  const Case cases[] = {{0, "cancel", MT_CANCEL, false},
                        {0, "finish", MT_FINISH, true},
                        {1, "cancel", MT_CANCEL, false},
                        {1, "finish", MT_FINISH, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.action);
    start(0);
    eyellipse("eye_a");
    editable("ipv1");
    const host::Model before = host::session().model;
    // A run that goes as far as the display step, where it ends.
    const json answers = concat({toPanel(), panelStep(), throughWheel(), step("Analysis Type Step"),
                                 step("Display Step", c.action)});
    int result = 0;
    if (c.mode == 0) {
      run(answers);
      result = c.action[0] == 'c' ? MT_CANCEL : MT_FINISH;
    } else {
      // The instance has no inputs: the edit starts with the readiness
      // check's warnings about the missing panel.
      result = runEdit("ipv1", concat({noPanelWarnings(), answers}));
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(hasMark("Instrument Panel Visibility"), c.markKept);
    EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
    if (c.action[0] == 'c') {
      EXPECT_TRUE(host::session().model == before);
    } else if (c.mode == 1) {
      // A finished edit writes the instance again under its name.
      ASSERT_NE(host::findRule(part, "ipv1"), nullptr);
      EXPECT_EQ(host::findRule(part, "ipv1")->ruleClass, "%kz_zr_ip_visibility");
    }
  }
}

// An edit of a finished analysis leaves the part as it was when it changes
// nothing (finished on its first step or after Next through every step, in
// the same sitting or on the saved part opened again) and when it is
// cancelled after changes: the instance keeps following the user's centre
// point, and no point is left behind.
TEST_F(IpvWizard, AnEditThatChangesNothingOrIsCancelledLeavesThePartAsItWas) {
  const json nextToTheEnd = concat({json::array({step("WelcomeStep"), step("Eyellipse Step"),
                                                 step("Instrument Panel Step"), step("Steering Wheel Type Step"),
                                                 step("Steering Wheel Outer Rim Step"),
                                                 step("Steering Wheel Inner Rim Step"),
                                                 step("Steering Wheel Rim Section Step"),
                                                 step("Steering Wheel Center Point Step"),
                                                 step("Steering Wheel Hub Curve Step"),
                                                 step("Steering Wheel Seethru Curves Step"),
                                                 step("Analysis Type Step")}),
                                    json::array({step("Display Step", "finish")})});
  // Two changes (the combined analysis with its switch body, a layer),
  // then Cancel on the last step.
  json cancelled = json::array();
  for (std::size_t i = 0; i < 10; ++i) cancelled.push_back(nextToTheEnd[i]);
  cancelled.push_back(step("Analysis Type Step", "next", {{"Combined Obstruction Analysis", true}}));
  cancelled.push_back(switchStep());
  cancelled.push_back(step("Display Step", "cancel", {{"Layer", 30}}));
  struct Case {
    const char* id;
    bool reopen;
    json answers;
    int result;
  };
  const Case cases[] = {
      {"finished on the first step", false, json::array({step("WelcomeStep", "finish")}), MT_FINISH},
      {"finished after Next to the end", false, nextToTheEnd, MT_FINISH},
      {"finished on the first step of the part opened again", true, json::array({step("WelcomeStep", "finish")}),
       MT_FINISH},
      {"finished after Next to the end of the part opened again", true, nextToTheEnd, MT_FINISH},
      {"cancelled after two changes", false, cancelled, MT_CANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    eyellipse("eye_a");
    run(wholeRun());
    const tag_t centre = tagOf("wheel_center");
    ASSERT_NE(host::findRule(part, "kz_zr_ipv1"), nullptr);
    if (c.reopen) part = testutil::reopenSavedPart(::testing::TempDir() + "ipv-reopened.part.json");
    const nlohmann::json before = host::savedPartJson(part);
    EXPECT_EQ(runEdit("kz_zr_ipv1", c.answers), c.result);
    EXPECT_EQ(testutil::partChanges(before, host::savedPartJson(part)), std::vector<std::string>());
    tag_t id = NULL_TAG;
    EXPECT_EQ(ZR_RL_ask_object("root:kz_zr_ipv1:sw_center_id:", &id), 0);
    EXPECT_EQ(id, centre);
  }
}

TEST_F(IpvWizard, AHostExceptionInTheRunIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  struct Case {
    int code;
    bool undone;
  };
  for (const Case& c : {Case{4242, true}, Case{900000, false}}) {
    SCOPED_TRACE(c.code);
    start(0);
    // The part has its vehicle coordinate system, which a create run asks for.
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    const host::Model before = host::session().model;
    host::armFault({"WIZ_dialog", c.code, 2, 1, "throw"});
    run(json::array({step("WelcomeStep")}));
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_ipvwiz_ui");
    EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames().empty(), c.undone);
  }
}

// A mark the host cannot set, or cannot delete at the end of an edit, is
// reported as an internal error with the host's code, and the run goes on:
// the create runs without its mark and writes its instance, the edit
// returns its own result with its instance written.
TEST_F(IpvWizard, AFailedMarkIsReportedWithItsCodeAndTheRunGoesOn) {
  struct Case {
    int mode;
    const char* call;
    const char* text;
    bool markLeft;
  };
  const Case cases[] = {{0, "UNDO_KZ_set_mark", "Error from UNDO_KZ_set_mark: 77.", false},
                        {1, "UNDO_KZ_delete_to_mark", "Error from UNDO_KZ_delete_to_mark: 77.", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    start(0);
    eyellipse("eye_a");
    editable("ipv1");
    host::armFault({c.call, 77, 1, 1, "return"});
    if (c.mode == 0) {
      run(wholeRun());
    } else {
      EXPECT_EQ(runEdit("ipv1", concat({noPanelWarnings(), toPanel(), panelStep(), throughWheel(),
                                        step("Analysis Type Step"), step("Display Step", "finish")})),
                MT_FINISH);
    }
    std::vector<json> internal = events("internal_error");
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(internal[0]["internal_error"], c.text);
    EXPECT_EQ(internal[0]["file"], "zr_ipvwiz_ui");
    EXPECT_EQ(events("exception").size(), 1u) << "shown to the user";
    EXPECT_EQ(shownSteps().back(), "Display Step");
    int written = 0;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (r.ruleClass == "%kz_zr_ip_visibility") ++written;
    EXPECT_EQ(written, 1);
    EXPECT_EQ(hasMark("Instrument Panel Visibility"), c.markLeft);
    EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
  }
}

// The launch makes its mark important for the run; a finished create keeps
// the mark as the user's undo point with the importance it had before.
TEST_F(IpvWizard, AFinishedCreateKeepsItsMarkWithItsFormerImportance) {
  eyellipse("eye_a");
  run(wholeRun());
  ASSERT_EQ(host::session().marks.size(), 1u);
  EXPECT_EQ(host::session().marks[0].name, "Instrument Panel Visibility");
  EXPECT_EQ(host::session().marks[0].importance, 0);
}

TEST_F(IpvWizard, QuitRemovesThePlaneTheWizardMadeAndKeepsAPlaneOfThePart) {
  for (bool temporary : {true, false}) {
    SCOPED_TRACE(temporary);
    start(0);
    host::Entity e;
    e.type = host::kTypeCurve;
    e.name = "PLANE";
    const tag_t plane = host::addObject(part, e);
    build();
    app->askIPGroup()->setIPplane(plane);
    app->askIPGroup()->setDefineTemp(temporary);
    app->onQuit(false);
    int type = 0, subtype = 0;
    EXPECT_EQ(RM_ask_entity_type_and_subtype(plane, &type, &subtype) != 0, temporary);
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(IpvWizard, AnEditedInstanceWhoseNameDoesNotFitTheNameBuffersIsRefusedNotCut) {
  struct Case {
    std::size_t length;
    bool refused;
    const char* rule;  // the second line of the refusal
  };
  // A name fits the rule name buffer up to 132 characters; the paths the
  // edit reads ("root:<name>:sw_rim_section_collector:") fit up to 101.
  const Case cases[] = {{101, false, ""},
                        {102, true, "The rule path may have at most 132 characters."},
                        {132, true, "The rule path may have at most 132 characters."},
                        {133, true, "The rule name may have at most 132 characters."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    start(0);
    const std::string name(c.length, 'n');
    editable(name.c_str());
    const host::Model before = host::session().model;
    const json answers = c.refused ? json::array({{{"message", "Name Too Long"}, {"press", "OK"}}})
                                   : concat({noPanelWarnings(), step("WelcomeStep", "cancel")});
    const int result = runEdit(name.c_str(), answers);
    EXPECT_EQ(result, c.refused ? 0 : MT_CANCEL);
    EXPECT_EQ(shownSteps().empty(), c.refused);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    if (!c.refused) continue;
    ASSERT_EQ(testutil::messages().size(), 1u);
    EXPECT_EQ(testutil::messages()[0].lines[1], c.rule);
  }
}

TEST_F(IpvWizard, ARulePathThatDoesNotFitIsRefusedAndLeftEmpty) {
  struct Case {
    std::size_t chain;  // characters of the name chain, colon included
    bool fits;
  };
  // "<chain>panel:" adds six characters.
  for (const Case& c : {Case{126, true}, Case{127, false}}) {
    SCOPED_TRACE(c.chain);
    host::session().transcript.clear();
    const std::string chain = std::string(c.chain - 1, 'c') + ":";
    if (!c.fits) host::user().add({{"message", "Name Too Long"}, {"press", "OK"}});
    char path[ZR_IPVWIZ_TEXT_SIZE];
    EXPECT_EQ(ZR_IPVWIZ_rule_path(chain.c_str(), "panel", path), c.fits);
    EXPECT_EQ(std::string(path), c.fits ? chain + "panel:" : "");
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(testutil::messages().size(), c.fits ? 0u : 1u);
  }
}

TEST_F(IpvWizard, TheGroupsOfferTheirEditActionToTheirFirstStep) {
  build();
  const bool offers[ZR_IPVWIZ_GROUP_COUNT] = {false, true, true, false, true, true, true};
  for (int g = 0; g < ZR_IPVWIZ_GROUP_COUNT; ++g) {
    SCOPED_TRACE(g);
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    ASSERT_EQ(group->askNumMb3Actions(), offers[g] ? 1 : 0);
    if (!offers[g]) continue;
    WIZ_wiznav_3mb_action_s* action = group->askMb3Actions();
    EXPECT_STREQ(action[0].label, "Edit");
    EXPECT_EQ(action[0].type, 1);
    const auto* jump = static_cast<const ZR_IPVWIZ_jump_s*>(action[0].client);
    EXPECT_EQ(jump->group, g);
    EXPECT_EQ(jump->step, 0);
    freeAction(action);
  }
}

TEST_F(IpvWizard, TheNavigatorsEditActionShowsTheGroupsFirstStepInARun) {
  eyellipse("eye_a");
  editable("ipv1");
  EXPECT_EQ(runEdit("ipv1", concat({noPanelWarnings(),
                                    {{"dialog", "WelcomeStep"},
                                     {"navigator", {{"node", "Analysis Type"}, {"action", "Edit"}}}},
                                    step("Analysis Type Step", "back"),
                                    step("Steering Wheel Seethru Curves Step", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Analysis Type Step",
                                                    "Steering Wheel Seethru Curves Step"}));
}

TEST_F(IpvWizard, AJumpWithoutARunningWizardIsRefused) {
  ASSERT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
  const ZR_IPVWIZ_jump_s jump = {0, ZR_IPVWIZ_SW_GROUP, 0};
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  ZR_IPVWIZ_navigator_edit_cb(const_cast<ZR_IPVWIZ_jump_s*>(&jump));
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(testutil::messages(),
            std::vector<testutil::Message>(
                {{"Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}}}));
  EXPECT_TRUE(shownSteps().empty());
}

}  // namespace ipvwiz_launch_test
