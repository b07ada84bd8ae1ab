// The tire envelope wizard's launch and entries driven as a user does
// through the scripted user, and the wizard it builds with the navigator's
// "Edit" jump: the mark a run leaves, what a cancel or a failure leaves in
// the part, the edit entry's status, the tree, and where a jump lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/motion.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "tests/answer_util.h"
#include "tests/assembly_util.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_build.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace zr_evtwiz_launch_test {

using Json = nlohmann::ordered_json;

// The welcome step with both choices switched off: Next leads to the
// finish step.
Json welcomeNeither() {
  return testutil::step("Welcome Step", "next", {{"Create Motion Envelope", false}, {"Load Clearance Browser", false}});
}

class EvtLaunch : public testutil::WizardFixture {
 protected:
  EvtLaunch() : WizardFixture("front", ZR_EVTWIZ_create_ui, ZR_EVTWIZ_edit_ui, true) {}
  void SetUp() override {
    WizardFixture::SetUp();
    host::session().env["KZ_VPACK_DIR"] = "/vpack";
  }
  // A rule instance the edit entry is given.
  tag_t instance(const char* name) {
    const char* names[] = {"Comment"};
    const char* values[] = {"\"none\""};
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_test", 1, names, values), 0);
    host::RuleInstance* r = host::findRule(part, name);
    return r ? r->tag : NULL_TAG;
  }
  // An envelope to edit, in a part that has its vehicle coordinate system
  // (the create that made the envelope made it).
  tag_t envelope(const char* name) {
    double origin[3], matrix[9];
    int type = 0;
    EXPECT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    return instance(name);
  }
  int editEntry(tag_t object, const Json& answers, int status[3]) {
    host::user().addAll(answers);
    return testutil::scripted([&] { return ZR_EVTWIZ_edit_ui(object, nullptr, status); }, 99);
  }
  static nlohmann::json saved() { return host::partToJson(host::workPart()); }
  static int eventLoops() { return static_cast<int>(testutil::events("event_loop").size()); }
  static std::vector<nlohmann::ordered_json> reports() { return testutil::events("exception"); }
  static std::vector<std::string> dialogs() {
    std::vector<std::string> shown;
    for (const auto& e : testutil::events("dialog")) shown.push_back(e["dialog"].get<std::string>());
    return shown;
  }
};

TEST_F(EvtLaunch, WithoutVpackDirNoWizardRunsAndTheMarkStays) {
  host::session().env.erase("KZ_VPACK_DIR");
  const tag_t edited = instance("envelope1");
  const nlohmann::json before = saved();
  run(Json::array());
  EXPECT_EQ(host::session().status, "Environment variable KZ_VPACK_DIR is not set.");
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Tire_Envelope"}));
  int status[3] = {0, 0, 0};
  EXPECT_EQ(editEntry(edited, Json::array(), status), -1);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], -2);
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Tire_Envelope", "Tire_Envelope"}));
  EXPECT_EQ(eventLoops(), 0);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_EQ(saved(), before);
}

TEST_F(EvtLaunch, ACancelledCreateLeavesThePartAsItWasAndDeletesItsMark) {
  const nlohmann::json before = saved();
  run({welcomeNeither(), testutil::step("Finish Step", "cancel")});
  // The run made the part's default vehicle coordinate system; the cancel
  // takes it back with everything else the run made.
  EXPECT_EQ(saved(), before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(eventLoops(), 1);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(ZR_EVTWIZ_current_app, nullptr);
  EXPECT_EQ(host::session().helpContexts.size(), 0u);
}

// With neither welcome choice, Next leads from the welcome step to the
// finish step; Finish there.
Json welcomeThenFinish() {
  return Json::array({welcomeNeither(), testutil::step("Finish Step", "finish")});
}

TEST_F(EvtLaunch, AFinishedCreateKeepsItsMark) {
  run(welcomeThenFinish());
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Tire_Envelope"}));
  EXPECT_EQ(eventLoops(), 1);
}

// The edit returns the run's result and leaves -2 in status[2] whatever it
// is; element 1 is not touched.
TEST_F(EvtLaunch, AnEditReturnsItsResultLeavesMinusTwoAndDeletesItsMark) {
  struct Case {
    const char* id;
    const char* action;
    int result;
  };
  const Case cases[] = {{"cancelled", "cancel", -3}, {"finished", nullptr, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().env["KZ_VPACK_DIR"] = "/vpack";
    const tag_t edited = envelope("envelope1");
    const nlohmann::json before = saved();
    int status[3] = {0, 5, 0};
    const Json answers = c.action ? Json::array({testutil::step("Welcome Step", c.action)}) : welcomeThenFinish();
    EXPECT_EQ(editEntry(edited, answers, status), c.result);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[1], 5);
    EXPECT_EQ(status[2], -2);
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(eventLoops(), 0);
    EXPECT_EQ(saved(), before);
  }
}

TEST_F(EvtLaunch, AFailureIsReportedAndUndoneUnlessItsCodeKeepsTheWork) {
  struct Case {
    const char* id;
    int mode;
    int code;
    bool undone;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {"create, undone", 0, 4711, true, {}},
      {"create, kept", 0, 900000, false, {"Tire_Envelope"}},
      {"edit, undone", 1, 4711, true, {}},
      // The edit keeps what it did: the step markers its reading of the
      // envelope made.
      {"edit, kept: the mark still goes", 1, 900000, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().env["KZ_VPACK_DIR"] = "/vpack";
    const tag_t edited = c.mode == 1 ? envelope("envelope1") : NULL_TAG;
    const nlohmann::json before = saved();
    // The step dialog fails once the run has made the default vehicle
    // coordinate system (create mode).
    host::armFault({"WIZ_dialog", c.code, 1, 1, "throw"});
    int status[3] = {0, 0, 0};
    const int result = c.mode == 0 ? (run(Json::array()), 0) : editEntry(edited, Json::array(), status);
    EXPECT_EQ(result, 0);
    if (c.mode == 1) { EXPECT_EQ(status[2], -2); }
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]["exception"], c.code);
    EXPECT_EQ(reports()[0]["file"], "zr_evtwiz_ui");
    EXPECT_EQ(host::markNames(), c.marks);
    if (c.undone) { EXPECT_EQ(saved(), before); }
    if (!c.undone) { EXPECT_NE(saved(), before); }
    if (!c.undone && c.mode == 1) {
      for (const char* marker : {"envelope1:EVT_OBJ", "envelope1:EVT_CSYS", "envelope1:EVT_SEL"})
        EXPECT_NE(testutil::objectTag(marker), NULL_TAG) << marker;
    }
    EXPECT_EQ(eventLoops(), c.mode == 0 ? 1 : 0);
    EXPECT_EQ(ZR_EVTWIZ_current_app, nullptr);
  }
}

// A cancelled create whose undo fails: the failure is reported inside the
// entry, the run's work undone once more, and the event loop runs.
TEST_F(EvtLaunch, AFailedUndoOfACancelledCreateIsReportedAndTheEventLoopRuns) {
  const nlohmann::json before = saved();
  host::armFault({"UNDO_KZ_undo_to_mark_no_status", 4711, 1, 1, "return"});
  run({welcomeNeither(), testutil::step("Finish Step", "cancel")});
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0]["file"], "zr_evtwiz_ui");
  EXPECT_EQ(reports()[0]["text"], "Error from UNDO_KZ_undo_to_mark_no_status: 4711.");
  EXPECT_EQ(saved(), before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(eventLoops(), 1);
  EXPECT_EQ(ZR_EVTWIZ_current_app, nullptr);
}

// An edit of an object that is no rule instance opens the wizard unfilled,
// in edit mode, as a create would start; its finish writes a new envelope
// under a new envelope's name.
TEST_F(EvtLaunch, AnEditOfAnObjectWithoutARuleRunsUnfilled) {
  struct Case {
    const char* id;
    bool line;  // a line of the part, else no object at all
    bool finish;
  };
  const Case cases[] = {{"a line, cancelled", true, false}, {"no object, cancelled", false, false},
                        {"a line, finished", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().env["KZ_VPACK_DIR"] = "/vpack";
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    tag_t edited = NULL_TAG;
    if (c.line) {
      host::Entity e;
      e.type = host::kTypeLine;
      e.name = "SPINDLE";
      edited = host::addObject(part, e);
    }
    const nlohmann::json before = saved();
    int status[3] = {0, 0, 0};
    const Json welcome = {{"dialog", "Welcome Step"},
                          {"expect", {{"Create Motion Envelope", true}, {"Load Clearance Browser", true}}},
                          {"do", c.finish ? "next" : "cancel"}};
    Json answers = Json::array({welcome});
    if (c.finish) {
      answers.push_back(testutil::step("Comment Step", "next"));
      answers.push_back(testutil::step("Part Step", "next"));
      answers.push_back(testutil::step("Format Step", "finish"));
    }
    EXPECT_EQ(editEntry(edited, answers, status), c.finish ? -2 : -3);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], -2);
    EXPECT_TRUE(reports().empty()) << (reports().empty() ? "" : reports()[0].dump());
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(eventLoops(), 0);
    // The edit form of the welcome step: its listing button is offered.
    const std::string shown = testutil::events("dialog").at(0).dump();
    EXPECT_NE(shown.find("Write inputs to listing window"), std::string::npos);
    if (c.finish) {
      const host::RuleInstance* r = host::findRule(part, "%Tire_Envelope_0");
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->ruleClass, "%kz_zr_evt_envelope");
    } else {
      EXPECT_EQ(saved(), before);
    }
  }
}

TEST_F(EvtLaunch, ATireBodyInstanceIsNotEdited) {
  const tag_t body = instance("evt_tirebody");
  int status[3] = {0, 0, 0};
  EXPECT_EQ(editEntry(body, Json::array(), status), 1);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], -2);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(eventLoops(), 0);
  EXPECT_EQ(ZR_EVTWIZ_is_tire_body_instance(0, body), 0);
  EXPECT_EQ(ZR_EVTWIZ_is_tire_body_instance(1, instance("evt_tirebody2")), 0);
}

// ---------------------------------------------------------------------------
// The tree and the "Edit" jump

class EvtJump : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    master = host::newPart("master", PART_UNITS_MM);
    KBL_init_part(master);
    ZR_EVTWIZ_reset_module_state();
    app = ZR_EVTWIZ_build_wizard();
    ZR_EVTWIZ_current_app = app;
    dialog.running = true;
    app->setCurrentDialogData(&dialog);
    motion()->setMasterPartTag(master);
  }
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    OM_delete_object(app);
    ZR_EVTWIZ_reset_module_state();
    host::resetSession();
  }
  Corvane::ZR_EVTWIZ_motion_group* motion() {
    return static_cast<Corvane::ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
  }
  // Chooses the "Edit" action of a group's node, or of its child `child`.
  void edit(int group, int child = -1) {
    Corvane::WIZARD_step_group* g = app->getGroupAtIndex(group);
    WIZ_wiznav_3mb_action_s* a = child < 0 ? g->askMb3Actions() : g->askLeafMb3Actions(child);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->label, "Edit");
    EXPECT_EQ(a->type, 1);
    EXPECT_TRUE(a->flags & WIZ_3MB_ENABLED);
    EXPECT_EQ(a->byteFlag2, 1);
    const auto* data = static_cast<const ZR_EVTWIZ_action_data_s*>(a->client);
    EXPECT_EQ(data->group, group);
    EXPECT_EQ(data->child, child < 0 ? 0 : child);
    a->callback(a->client);
    SM_free(a->client);
    SM_free(a);
  }
  std::pair<int, int> at() {
    const Corvane::WIZARD_step* s = app->getCurrentStep();
    return {s->askGroup()->askIndex(), s->askIndex()};
  }
  tag_t master = NULL_TAG;
  Corvane::ZR_EVTWIZ_app* app = nullptr;
  MT_dialog_s dialog;
};

TEST_F(EvtJump, AFreshWizardHasItsEightGroupsAndTwentySevenSteps) {
  const std::vector<std::vector<std::string>> labels = {
      {"Welcome Step", "Comment Step"},
      {"Part Step", "Master Step"},
      {"Format Step", "Object Step", "CSYS Step", "Profile Step", "Wheel Options Step"},
      {"Motion Path Step", "Selection Step", "Template Step", "Template Step2", "Option Step", "Stabilizer Bar Step",
       "Spindle Axis Step", "Choose Step", "Spindle Lines Step", "Driver Step"},
      {"Smoothness Step", "Radial Angle Step", "Offset Values Step"},
      {"Tire Body Step", "Tire Position Step"},
      {"Components Checking Step", "Clearance Tolerances Step"},
      {"Finish Step"}};
  const char* groups[] = {"Welcome",   "Construct Study", "Object Definition", "Motion Path",
                          "Envelope Options", "Tire Body", "Clearance Browser", "Finish"};
  EXPECT_FALSE(app->isEdit());
  EXPECT_STREQ(app->askTitle(), "Tire Envelope");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_tire.bmp");
  ASSERT_EQ(app->askNumGroups(), 8);
  int steps = 0;
  for (int g = 0; g < 8; ++g) {
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    EXPECT_STREQ(group->askLabel(), groups[g]);
    ASSERT_EQ(group->askNumSteps(), static_cast<int>(labels[g].size()));
    for (int s = 0; s < group->askNumSteps(); ++s, ++steps) {
      auto* step = static_cast<Corvane::ZR_EVTWIZ_design_step*>(group->getStepAtIndex(s));
      EXPECT_EQ(step->askLabel(), labels[g][s]);
      EXPECT_FALSE(step->askStatus());
      EXPECT_EQ(step->askSetting(0), 0);
    }
  }
  EXPECT_EQ(steps, 27);
  auto page = [&](int s) {
    return static_cast<Corvane::ZR_EVTWIZ_template_step*>(motion()->getStepAtIndex(s))->askPageIndex();
  };
  EXPECT_EQ(page(2), 0);
  EXPECT_EQ(page(3), 1);
  EXPECT_EQ(motion()->askTemplateType(), 0);
  EXPECT_FALSE(motion()->askTemplateDone());
  const char** intro = nullptr;
  int count = 0;
  motion()->getStepAtIndex(7)->askIntro(&intro, &count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(intro[0], "Choose Drivers");
  EXPECT_STREQ(intro[1], "");
}

TEST_F(EvtJump, LeavingTheDriverStepForAnotherGroupLeavesTheScenario) {
  const tag_t scenario = host::newPart("scen_master_1", PART_UNITS_MM, false);
  host::openScenario(scenario, "scen_master_1");
  app->setCurrentStepAt(3, 9);
  edit(3, 0);  // the motion group's current step: the driver step itself
  EXPECT_EQ(at(), std::make_pair(3, 9));
  EXPECT_NE(host::findPart(scenario), nullptr);
  // The jump ended the dialog shown and forgets it.
  EXPECT_EQ(app->askCurrentDialogData(), nullptr);
  dialog.running = true;
  app->setCurrentDialogData(&dialog);
  app->setCurrentStepAt(3, 9);
  host::session().model.displayPart = scenario;
  edit(0);
  EXPECT_EQ(at(), std::make_pair(0, 0));
  EXPECT_FALSE(dialog.running);
  EXPECT_EQ(dialog.result, 0);
  EXPECT_EQ(host::findPart(scenario), nullptr);
  EXPECT_EQ(host::session().model.displayPart, master);
  EXPECT_EQ(host::session().model.workPart, master);
  EXPECT_EQ(host::session().scenario, nullptr);
}

TEST_F(EvtJump, TheTireBodyGroupOfATireGivenAsObjectsLandsOnItsPosition) {
  struct Case {
    const char* id;
    int definition;
    bool envelopeOffset;
    double sectionValue;
    int landsOn;
  };
  const Case cases[] = {
      {"objects, no offsets", 0, false, 0.0, 1},
      {"objects, offsets on but all zero", 0, true, 0.0, 1},
      {"objects, offsets off with a section value", 0, false, 2.0, 1},
      {"objects, a section offset", 0, true, 2.0, 0},
      {"profile", 1, false, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ZR_EVTWIZ_reset_module_state();
    static_cast<Corvane::ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2))->setDefinition(c.definition);
    static_cast<Corvane::ZR_EVTWIZ_offset_step*>(app->getGroupAtIndex(4)->getStepAtIndex(2))
        ->setEnvelopeOffset(c.envelopeOffset);
    const double values[] = {0.0, c.sectionValue};
    ASSERT_TRUE(ZR_EVTWIZ_add_section(ZR_EVTWIZ_ask_profile_table(), 0.0, 2, values));
    app->setCurrentStepAt(0, 0);
    edit(5);
    EXPECT_EQ(at(), std::make_pair(5, c.landsOn));
  }
}

TEST_F(EvtJump, AChildNodeJumpsToItsGroupsCurrentStepWhateverTheChild) {
  app->setCurrentStepAt(2, 3);
  edit(2, 1);
  EXPECT_EQ(at(), std::make_pair(2, 3));
  app->setCurrentStepAt(0, 1);
  edit(2, 4);  // the wizard stands elsewhere: the step the group last stood on
  EXPECT_EQ(at(), std::make_pair(2, 3));
  app->setCurrentStepAt(0, 1);
  edit(1, 0);  // a group never entered: its first step
  EXPECT_EQ(at(), std::make_pair(1, 0));
  // Choose, from the driver step, stays in the scenario: no part is unloaded.
  const tag_t scenario = host::newPart("scen_master_2", PART_UNITS_MM, false);
  host::openScenario(scenario, "scen_master_2");
  app->setCurrentStepAt(3, 9);
  ZR_EVTWIZ_action_data_s choose = {0, 3, 7};
  ZR_EVTWIZ_jump_to_step(&choose);
  EXPECT_EQ(at(), std::make_pair(3, 7));
  EXPECT_NE(host::findPart(scenario), nullptr);
  EXPECT_NE(host::session().scenario, nullptr);
}

// ---------------------------------------------------------------------------
// Removing the tire body with its clearance datasets

using EvtRemoveTireBody = EvtLaunch;

TEST_F(EvtRemoveTireBody, TheBodyDatasetAndTheMovingCopyGoAndTheEnvelopeIsAnalysedAgain) {
  const tag_t keep = host::addClearanceDataset(part, "TIRE_ENVELOPE");
  const tag_t body = host::addClearanceDataset(part, "TIRE_BODY");
  const tag_t bodyAgain = host::addClearanceDataset(part, "TIRE_BODY");
  tag_t wheel = NULL_TAG, copy = NULL_TAG;
  testutil::addComponentPart(part, "wheel", "WHEEL_1", &wheel);
  testutil::addComponentPart(part, "tire_body", "ROLL_MOVING_COMP_COPY_0", &copy);
  host::user().addAll(Json::array({{{"message", "Tire Envelope"}, {"press", "OK"}}}));
  EXPECT_EQ(testutil::scripted([] { return ZR_EVTWIZ_remove_tire_body(0); }, 99), 0);
  EXPECT_EQ(host::findObject(body), nullptr);
  EXPECT_EQ(host::findObject(bodyAgain), nullptr);
  EXPECT_NE(host::findObject(keep), nullptr);
  EXPECT_EQ(host::findObject(copy), nullptr);
  EXPECT_NE(host::findObject(wheel), nullptr);
  ASSERT_NE(CLNAV_ask_current_navigator(), nullptr);
  EXPECT_EQ(CLNAV_ask_current_navigator()->dataset, keep);
  EXPECT_EQ(CLNAV_ask_current_navigator()->analyses, 1);
  const auto messages = testutil::events("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["lines"],
            nlohmann::ordered_json({"The tire body component is deleted from the assembly part.",
                            "The 'TIRE_BODY' dataset for the clearance browser is\nremoved by the wizard."}));
}

TEST_F(EvtRemoveTireBody, WithoutABodyDatasetOnlyTheOneLineWarningIsShown) {
  struct Case {
    const char* id;
    std::vector<std::string> datasets;
  };
  const Case cases[] = {{"no datasets", {}}, {"no body dataset", {"TIRE_ENVELOPE", "tire_body"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    for (const std::string& name : c.datasets) host::addClearanceDataset(part, name);
    tag_t copy = NULL_TAG;
    testutil::addComponentPart(part, "tire_body", "ROLL_MOVING_COMP_COPY_0", &copy);
    const nlohmann::json before = saved();
    host::user().addAll(Json::array({{{"message", "Tire Envelope"}, {"press", "OK"}}}));
    EXPECT_EQ(testutil::scripted([] { return ZR_EVTWIZ_remove_tire_body(0); }, 99), 0);
    EXPECT_EQ(saved(), before);
    const auto messages = testutil::events("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["lines"], nlohmann::ordered_json({"The tire body component is deleted from the assembly part."}));
    EXPECT_EQ(CLNAV_ask_current_navigator(), nullptr);
  }
  // Skipped: nothing at all.
  start(0);
  host::addClearanceDataset(part, "TIRE_BODY");
  const nlohmann::json before = saved();
  EXPECT_EQ(ZR_EVTWIZ_remove_tire_body(1), 0);
  EXPECT_EQ(saved(), before);
  EXPECT_TRUE(testutil::events("message").empty());
}

TEST_F(EvtRemoveTireBody, LeavingWithoutAScenarioChangesNothing) {
  const nlohmann::json before = saved();
  ZR_EVTWIZ_leave_scenario(part, part);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(host::session().model.displayPart, part);
}

}  // namespace zr_evtwiz_launch_test
