// The stone impingement wizard end to end through the scripted user: its
// tree, the instance a finish writes, navigation, the check before
// finishing, cancel, host failures, the edit that reads an instance back,
// and the values a create run remembers for the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/om.h"
#include "occupant_checks/zr_siwiz_rule.h"
#include "tests/assembly_util.h"
#include "tests/occupant_checks/si_test_util.h"

namespace si_wizard_test {

using namespace sitest;
using testutil::events;
using testutil::Message;
using testutil::messages;

// Name the first finished create gives its instance in a fresh session; the second create in the
// same session writes kz_zr_stone_impingement2. value(), names() and edit() look the instance up
// by this name.
const char* const kInstance = "kz_zr_stone_impingement1";

// A plain test rather than the fixture, so it resets the session itself and makes a part with no
// faces. It builds the tree for a create and for an edit and checks both against the same rows.
TEST(SiwizTree, FiveGroupsHoldTheSixStepsInOrderWithTheirBitmapsAndIntroLines) {
  host::resetSession();
  host::newPart("fender", PART_UNITS_MM);
  // One step's expected place and texts. Output Options appears in two rows, as steps 0 and 1 of
  // group 4, which is how five groups hold six steps.
  struct Row {
    int group;
    int step;
    const char* groupLabel;
    const char* banner;
    const char* stepLabel;
    const char* intro;
  };
  const Row rows[] = {
      {0, 0, "Welcome", "stone_bc.bmp", "WelcomeStep", "Welcome to Stone Impingement of Zarvan. "},
      {1, 0, "Tire Data", "stone_tire_bc.bmp", "TireStep", "This step allows you to define tire data. "},
      {2, 0, "Body Faces", "stone_body_bc.bmp", "BdfaceStep",
       "This step allows you to select one or more body faces for the analysis."},
      {3, 0, "Blocking Faces", "stone_blocking_bc.bmp", "BkfaceStep",
       "This step allows you to choose blocking options."},
      {4, 0, "Output Options", "display_output_bc.bmp", "Option1Step",
       "This step allows you define output options. "},
      {4, 1, "Output Options", "display_output_bc.bmp", "Option2Step",
       "This step allows you to specify angle criteria for contour curves and color for interval area."},
  };
  // 0 builds the create wizard and 1 the edit wizard. Of the checked texts, only the title differs
  // between them.
  for (int edit : {0, 1}) {
    Corvane::ZR_SIWIZ_app* app = ZR_SIWIZ_build_app(edit);
    EXPECT_STREQ(app->askTitle(), edit ? "Edit Stone Impingement" : "Stone Impingement");
    EXPECT_STREQ(app->askLabel(), "Stone Impingement");
    EXPECT_STREQ(app->askBannerBitmap(), "wizard_stone.bmp");
    // ASSERT, so a wrong group count stops the loop before getGroupAtIndex is asked for an index
    // past the groups.
    ASSERT_EQ(app->askNumGroups(), 5);
    EXPECT_EQ(app->askTotalNumSteps(), 6);
    for (const Row& r : rows) {
      SCOPED_TRACE(r.stepLabel);
      Corvane::WIZARD_step_group* group = app->getGroupAtIndex(r.group);
      EXPECT_STREQ(group->askLabel(), r.groupLabel);
      EXPECT_STREQ(group->askBannerIcon(), r.banner);
      // The cast reaches askResult and drawIntroArea on the design step. The ASSERT stops on a
      // null step before it is dereferenced.
      auto* step = static_cast<Corvane::ZR_WIZ_design_step*>(group->getStepAtIndex(r.step));
      ASSERT_NE(step, nullptr);
      EXPECT_STREQ(step->askLabel(), r.stepLabel);
      // A freshly built step has no result before any run.
      EXPECT_FALSE(step->askResult());
      // Two items are handed to drawIntroArea, and only the first label is compared with the row's
      // intro line.
      MT_item_s intro[2];
      step->drawIntroArea(intro, 0);
      EXPECT_EQ(intro[0].label, r.intro);
    }
    // Each app is deleted before the next is built and before the session reset that follows.
    OM_delete_object(app);
  }
  host::resetSession();
}

TEST_F(SiWizard, AFinishWritesTheTwentyFiveParametersInOrderAndKeepsBothMarks) {
  // Full create run with every default, ending with finish at Option2Step.
  play(createRun());
  // Order matters: the rule instance lists its parameters in exactly this sequence, and the next
  // check ties it to the rule's row table.
  EXPECT_EQ(names(kInstance),
            std::vector<std::string>({"version", "Free_Tire_Diameter", "Static_Load_Radius", "Tire_Patch_Width",
                                      "Full_Thread_Width", "Pass_Ground_Height", "Axle_Cl_Point",
                                      "Axle_Cl_Point_ID", "Body_Faces", "BodyFaceCollector", "Blocking_Faces",
                                      "BlockingFaceCollector", "Blocked_Region", "Blocked_Contour", "Contour_Angle",
                                      "Use_Min_Length", "Generate_Stone_Path", "Generate_Outer_Curves", "Min_Length",
                                      "Apply_color", "Show_Crosshatch", "Start_Angle", "End_angle",
                                      "Angle_Increment", "contour_angle_color"}));
  // The instance is its rows.
  EXPECT_EQ(names(kInstance), tessun::rowNames(ZR_SIWIZ_rule_rows(), ZR_SIWIZ_rule_data()));
  // Values from a run that keeps every default. The axle point is the picked point at scale 1.
  // Body_Faces holds the tags of FENDER and LINER in the order they were picked, and both
  // collector lists stay empty.
  const std::pair<const char*, std::string> expected[] = {
      {"version", "1"},
      {"Free_Tire_Diameter", "686.000000"},
      {"Static_Load_Radius", "318.000000"},
      {"Tire_Patch_Width", "169.400000"},
      {"Full_Thread_Width", "1588.000000"},
      {"Pass_Ground_Height", "158.600000"},
      {"Axle_Cl_Point", "point(1787.000000, -794.000000,481.900000)"},
      {"Axle_Cl_Point_ID", "0"},
      {"Body_Faces", "{" + ref("FENDER") + "," + ref("LINER") + "}"},
      {"BodyFaceCollector", "{}"},
      {"Blocking_Faces", "{}"},
      {"BlockingFaceCollector", "{}"},
      {"Blocked_Region", "false"},
      {"Blocked_Contour", "false"},
      {"Contour_Angle", "15.000000"},
      {"Use_Min_Length", "false"},
      {"Generate_Stone_Path", "false"},
      {"Generate_Outer_Curves", "false"},
      {"Min_Length", "0.000000"},
      {"Apply_color", "false"},
      {"Show_Crosshatch", "false"},
      {"Start_Angle", "10"},
      {"End_angle", "30"},
      {"Angle_Increment", "5"},
      // The dialog's table at the contour angles 10, 15, 20, 25 and 30.
      {"contour_angle_color", "{15,75,37,2,1}"},
  };
  // Streaming the name labels which parameter failed, since all 25 share one loop.
  for (const auto& [name, text] : expected) EXPECT_EQ(value(kInstance, name), text) << name;
  // A finish keeps both undo marks the run set.
  EXPECT_TRUE(hasMark("Stone Impingement"));
  EXPECT_TRUE(hasMark("SI analysis"));
  // A clean run shows no message dialog.
  EXPECT_TRUE(messages().empty());
}

TEST_F(SiWizard, BlockingFacesAreWrittenOnlyWhileABlockingOptionIsOn) {
  struct Case {
    const char* id;
    json answers;
    const char* region;
    std::string faces;
  };
  // In the first case the blocked region is switched on and SHIELD is selected in one answer. In
  // the second, two answers go to the same step: the first switches it on and selects SHIELD, the
  // second switches it off and goes next, so the selection must not be written.
  const Case cases[] = {
      {"region on", json::array({{{"dialog", "BkfaceStep"}, {"set", {{"Show Blocked Region", true}}},
                                  {"select", {"SHIELD"}}, {"do", "next"}}}),
       "true", "{SHIELD}"},
      {"switched off again",
       json::array({{{"dialog", "BkfaceStep"}, {"set", {{"Show Blocked Region", true}}}, {"select", {"SHIELD"}}},
                    step("BkfaceStep", "next", {{"Show Blocked Region", false}})}),
       "false", "{}"},
  };
  // start() makes a fresh session and part per case, so the instance is again
  // kz_zr_stone_impingement1 and the faces have new tags.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    // The case's blocking-step answers are spliced between the shared opening steps and the output
    // steps.
    json answers = json::array({step("WelcomeStep"), pickAxle(), pickBody()});
    for (const json& a : c.answers) answers.push_back(a);
    answers.push_back(step("Option1Step"));
    answers.push_back(step("Option2Step", "finish"));
    play(answers);
    // SHIELD's tag exists only after this iteration's start(), so the expected list is built here
    // from ref(); "{}" is compared as written.
    std::string faces = c.faces == "{SHIELD}" ? "{" + ref("SHIELD") + "}" : c.faces;
    EXPECT_EQ(value(kInstance, "Blocking_Faces"), faces);
    // The collector list is empty whether or not faces were written.
    EXPECT_EQ(value(kInstance, "BlockingFaceCollector"), "{}");
    // Blocked_Region follows the switch's final state, "true" or "false".
    EXPECT_EQ(value(kInstance, "Blocked_Region"), c.region);
  }
}

TEST_F(SiWizard, NextAndBackWalkTheStepsAndTheOutputGroupsTwoSteps) {
  // Every step dialog is answered once; after five backs from Option2Step the run is at
  // WelcomeStep again and walks forward before cancelling.
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                    step("Option2Step", "back"), step("Option1Step", "back"), step("BkfaceStep", "back"),
                    step("BdfaceStep", "back"), step("TireStep", "back"), step("WelcomeStep"), step("TireStep"),
                    step("BdfaceStep"), step("BkfaceStep"), step("Option1Step"), step("Option2Step", "cancel")}));
  // Each showing is recorded, so revisited steps appear again. Back from Option2Step lands on
  // Option1Step, its sibling in Output Options, rather than on the previous group.
  EXPECT_EQ(shownSteps(),
            std::vector<std::string>({"WelcomeStep", "TireStep", "BdfaceStep", "BkfaceStep", "Option1Step",
                                      "Option2Step", "Option1Step", "BkfaceStep", "BdfaceStep", "TireStep",
                                      "WelcomeStep", "TireStep", "BdfaceStep", "BkfaceStep", "Option1Step",
                                      "Option2Step"}));
}

// A create finishes from the last output step only, where the navigator
// brings the user back after an earlier step lost its input; an edit
// finishes from any step.
TEST_F(SiWizard, FinishOpensTheFirstInvalidStepInsteadOfFinishing) {
  // Adds a navigator Edit action on a group node to an answer, so the scripted user jumps to that
  // group instead of pressing a step button.
  auto jump = [](json answer, const char* group) {
    answer["navigator"] = {{"node", group}, {"action", "Edit"}};
    return answer;
  };
  // edit selects a create run first and then an edit of its instance; shown is the one message
  // expected; reopened is the step label the wizard must come back to.
  struct Case {
    const char* id;
    bool edit;
    json answers;
    Message shown;
    const char* reopened;
  };
  // First case: body faces are deselected through a jump, then the run jumps to Output Options and
  // finishes. Second case: an edit finishes from Option1Step with Use Minimum Length on while
  // Min_Length is still 0.000000, as the create wrote it.
  const Case cases[] = {
      {"no body face",
       false,
       json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                    jump({{"dialog", "Option2Step"}}, "Body Faces"),
                    jump({{"dialog", "BdfaceStep"}, {"deselect", {"FENDER", "LINER"}}}, "Output Options"),
                    step("Option1Step"), step("Option2Step", "finish")}),
       Message("No Selection", {"No body face is selected."}), "BdfaceStep"},
      {"minimum length not positive",
       true,
       json::array({step("WelcomeStep"), step("TireStep"), step("BdfaceStep"), step("BkfaceStep"),
                    step("Option1Step", "finish", {{"Use Minimum Length", true}})}),
       Message("Input Validation",
               {"Minimum Length:", "The value is outside the allowed range.", "The value must be positive."}),
       "Option1Step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start();
    // An edit needs a written instance to read.
    if (c.edit) play(createRun());
    // Model and marks are captured after any create, so the checks see only what the refused
    // finish and the cancel change.
    const host::Model before = host::session().model;
    const std::vector<std::string> marks = host::markNames();
    json answers = c.answers;
    // The message answer comes before the reopened step's cancel, the order in which the wizard
    // asks for them.
    answers.push_back(ok(c.shown.title.c_str()));
    answers.push_back(step(c.reopened, "cancel"));
    // The reopened step is cancelled, so the edit returns MT_CANCEL.
    if (c.edit)
      EXPECT_EQ(edit(kInstance, answers), MT_CANCEL);
    else
      play(answers);
    // Exactly one message, the one for the first invalid step.
    EXPECT_EQ(messages(), std::vector<Message>({c.shown}));
    EXPECT_EQ(shownSteps().back(), c.reopened);
    // Nothing is written by the refused finish or the cancel.
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::markNames(), marks);
  }
}

TEST_F(SiWizard, CancelUndoesACreateButAnEditKeepsThePartAndDropsItsMark) {
  // Captured after SetUp, so it holds the faces and no instance.
  const host::Model empty = host::session().model;
  // Cancelled at the blocking step, after the axle and faces were answered.
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep", "cancel")}));
  // The cancelled create leaves the model as before and sets no lasting mark.
  EXPECT_TRUE(host::session().model == empty);
  EXPECT_TRUE(host::markNames().empty());

  play(createRun());
  const host::Model written = host::session().model;
  const std::vector<std::string> marks = host::markNames();
  // The edit changes Static Load Radius and cancels at BdfaceStep. The model must equal the
  // written one, and the mark list the one before the edit.
  EXPECT_EQ(edit(kInstance, json::array({step("WelcomeStep"), step("TireStep", "next", {{"Static Load Radius", 300}}),
                                        step("BdfaceStep", "cancel")})),
            MT_CANCEL);
  EXPECT_TRUE(host::session().model == written);
  EXPECT_EQ(host::markNames(), marks);
}

TEST_F(SiWizard, AFailedWriteIsReportedAndTheRunIsUndone) {
  const host::Model before = host::session().model;
  // Arms ZR_RL_create_child_rule to return 12345, so the finish's write fails.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  play(createRun());
  std::vector<json> reported = events("exception");
  // One exception event, carrying that code and the file name.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 12345);
  EXPECT_EQ(reported[0]["file"], "zr_siwiz_app_definitions");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(messages().empty());
  // After the failure no app is left registered as running.
  EXPECT_EQ(ZR_SIWIZ_ask_running_app(), nullptr);

  // In an edit the failure is the run's result.
  play(createRun());
  const host::Model written = host::session().model;
  // Clearing before arming again leaves only this fault active during the edit.
  host::clearFaults();
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  // The edit finishes from BdfaceStep, which an edit may do. The failed write makes it return 0
  // instead of MT_FINISH, and the written instance stays as it was.
  EXPECT_EQ(edit(kInstance, json::array({step("WelcomeStep"), step("TireStep", "next", {{"Static Load Radius", 300}}),
                                        step("BdfaceStep", "finish")})),
            0);
  EXPECT_TRUE(host::session().model == written);
}

TEST_F(SiWizard, AHostExceptionInTheRunIsReportedAndUndoneUnlessItAsksToKeepTheWork) {
  const host::Model before = host::session().model;
  // play adds no failure only if the WIZ_dialog throw of 4242 comes after both scripted answers
  // are used.
  host::armFault({"WIZ_dialog", 4242, 3, 1, "throw"});
  play(json::array({step("WelcomeStep"), pickAxle()}));
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  // The exception is reported from the ui file, not the definitions file that reported the write
  // failure.
  EXPECT_EQ(reported[0]["file"], "zr_siwiz_ui");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(ZR_SIWIZ_ask_running_app(), nullptr);

  host::clearFaults();
  // Called directly with no answers queued. For this code the test expects the run to keep its
  // first mark: exactly "Stone Impingement" remains.
  host::armFault({"WIZ_dialog", 900000, 1, 1, "throw"});
  ZR_SIWIZ_ui_main();
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Stone Impingement"}));
}

TEST_F(SiWizard, AMarkThatCannotBeSetIsAnInternalErrorOfTheRun) {
  const host::Model before = host::session().model;
  // UNDO_KZ_set_mark returns 77, so the run cannot set its mark.
  host::armFault({"UNDO_KZ_set_mark", 77, 1, 1, "return"});
  ZR_SIWIZ_ui_main();
  std::vector<json> internal = events("internal_error");
  ASSERT_EQ(internal.size(), 1u);
  // The internal error text names the failing call and its code.
  EXPECT_EQ(internal[0]["internal_error"], "Error from UNDO_KZ_set_mark: 77.");
  EXPECT_EQ(internal[0]["file"], "zr_siwiz_ui");
  EXPECT_TRUE(host::session().model == before);
  // The run stops before its first step dialog, so no step was shown.
  EXPECT_TRUE(shownSteps().empty());
}

TEST_F(SiWizard, AnEditReadsTheUsedFacesBackAndDropsACollectorListOfTwo) {
  play(createRun());
  host::RuleInstance* r = host::findRule(part, kInstance);
  ASSERT_NE(r, nullptr);
  // What the rule class says it used wins over the written face list; a
  // collector list of two names no collector.
  host::setRuleOutput(*r, "Body_Faces_used", "{" + ref("FLAP") + "}");
  // Two tags joined by ", " in the collector list; the edit is expected to write "{}" back.
  for (host::RuleParam& p : r->params)
    if (p.name == "BodyFaceCollector") p.value = "{" + ref("FENDER") + ", " + ref("LINER") + "}";
  // Walks every step without changes and finishes, so the instance is rewritten from what the edit
  // read.
  EXPECT_EQ(edit(kInstance, json::array({step("WelcomeStep"), step("TireStep"), step("BdfaceStep"),
                                        step("BkfaceStep"), step("Option1Step"), step("Option2Step", "finish")})),
            MT_FINISH);
  // FLAP, from Body_Faces_used, replaces the FENDER and LINER that were written.
  EXPECT_EQ(value(kInstance, "Body_Faces"), "{" + ref("FLAP") + "}");
  EXPECT_EQ(value(kInstance, "BodyFaceCollector"), "{}");
  // The point and the colour table come through the read-back and rewrite unchanged.
  EXPECT_EQ(value(kInstance, "Axle_Cl_Point"), "point(1787.000000, -794.000000,481.900000)");
  EXPECT_EQ(value(kInstance, "contour_angle_color"), "{15,75,37,2,1}");
}

TEST_F(SiWizard, ACreateStartsFromTheLastCreateThatReachedItsFinish) {
  // First run: a radius of 310, stone paths, contours to 40 degrees.
  play(json::array({step("WelcomeStep"), pickAxle("next", {{"Static Load Radius", 310}}), pickBody(),
                    step("BkfaceStep"), step("Option1Step", "next", {{"Generate Stone Paths", true}}),
                    step("Option2Step", "", {{"End Angle", 40}}), step("Option2Step", "finish")}));
  // Start 10, increment 5 and end 40 give the angles 10, 15, …, 40, seven in all, so seven
  // colours.
  EXPECT_EQ(value(kInstance, "contour_angle_color"), "{15,75,37,2,1,39,210}");
  // A cancelled create changes nothing it remembers.
  play(json::array({step("WelcomeStep"), pickAxle("next", {{"Static Load Radius", 200}}), step("BdfaceStep", "cancel")}));
  // The process remembers ten colours, the run's seven first.
  const ZR_SIWIZ_remembered_s* record = ZR_SIWIZ_ask_remembered_values();
  // ZR_SIWIZ_REMEMBERED_COLORS entries are compared; the first seven are the first run's table.
  EXPECT_EQ(std::vector<int>(record->colors, record->colors + ZR_SIWIZ_REMEMBERED_COLORS),
            std::vector<int>({15, 75, 37, 2, 1, 39, 210, 98, 134, 1}));
  // The second run keeps the output steps as they open: its angles are the
  // remembered ones, and the colours the table shows for them.
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                    step("Option2Step", "finish")}));
  const char* second = "kz_zr_stone_impingement2";
  // 310 from the finished run, not the cancelled run's 200.
  EXPECT_EQ(value(second, "Static_Load_Radius"), "310.000000");
  // Generate Stone Paths, switched on in the first run's Option1Step, carries over.
  EXPECT_EQ(value(second, "Generate_Stone_Path"), "true");
  EXPECT_EQ(value(second, "End_angle"), "40");
  EXPECT_EQ(value(second, "contour_angle_color"), "{15,75,37,2,1,39,210}");
}

// The built-in tyre, ground and axle point are millimetres: an inch part
// shows them in inches, also after a cancelled create in a millimetre part,
// and takes an axle point picked above that ground.
TEST_F(SiWizard, AnInchPartStartsFromTheFirstRunValuesInInches) {
  // Inches per millimetre; every expected value is a millimetre default times this.
  const double inch = 1.0 / 25.4;
  for (bool afterMillimetres : {false, true}) {
    SCOPED_TRACE(afterMillimetres ? "after a cancelled create in a millimetre part" : "first run");
    start();
    // In the second pass a millimetre-part create is cancelled at TireStep before the inch part is
    // made.
    if (afterMillimetres) play(json::array({step("WelcomeStep"), step("TireStep", "cancel")}));
    // startPart, not start, so the process state from the cancelled run is kept.
    startPart(PART_UNITS_INCH);
    // The axle pick is scaled to inches, above the inch ground.
    play(json::array({step("WelcomeStep"), pickAxle("next", json(), inch), pickBody(), step("BkfaceStep"),
                      step("Option1Step"), step("Option2Step", "finish")}));
    std::vector<std::pair<std::string, double>> shown;
    // Only items with a value are kept, as name and value pairs in the order the tire step shows
    // them.
    for (const json& item : lastItems("TireStep"))
      if (item.contains("value")) shown.emplace_back(item["name"].get<std::string>(), item["value"].get<double>());
    const std::pair<std::string, double> expected[] = {{"Free Tire Diameter", 686.0 * inch},
                                                       {"Static Load Radius", 318.0 * inch},
                                                       {"Tire Patch Width", 169.4 * inch},
                                                       {"Full Tread Width", 1588.0 * inch},
                                                       {"Z Coordinate of Ground (One Passenger)", 158.6 * inch}};
    // ASSERT first, so the indexed loop cannot read past either list.
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].first, expected[i].first);
      EXPECT_NEAR(shown[i].second, expected[i].second, 1e-9) << expected[i].first;
    }
    EXPECT_TRUE(messages().empty());
    // 686 / 25.4 = 27.007874 and 158.6 / 25.4 = 6.244094 at six decimals.
    EXPECT_EQ(value(kInstance, "Free_Tire_Diameter"), "27.007874");
    EXPECT_EQ(value(kInstance, "Pass_Ground_Height"), "6.244094");
    // Each coordinate is divided by 25.4; for example 1787 / 25.4 = 70.354331.
    EXPECT_EQ(value(kInstance, "Axle_Cl_Point"), "point(70.354331, -31.259843,18.972441)");
  }
}

TEST_F(SiWizard, ARunOfEightyNineColoursRemembersTheFirstTenOnly) {
  ZR_SIWIZ_remembered_s* record = ZR_SIWIZ_ask_remembered_values();
  // The centre's x before the run, compared after it.
  const double centre = record->centerPoint[0];
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                    step("Option2Step", "", {{"Start Angle", 1}}), step("Option2Step", "", {{"End Angle", 89}}),
                    step("Option2Step", "", {{"Angle Increment", 1}}), step("Option2Step", "finish")}));
  std::string colors = value(kInstance, "contour_angle_color");
  // 88 commas separate 89 entries.
  EXPECT_EQ(std::count(colors.begin(), colors.end(), ',') + 1, 89);
  // The record is the same record, its colours the first ten of the run and
  // what follows them untouched.
  EXPECT_EQ(ZR_SIWIZ_ask_remembered_values(), record);
  EXPECT_EQ(std::vector<int>(record->colors, record->colors + ZR_SIWIZ_REMEMBERED_COLORS),
            std::vector<int>({47, 96, 101, 100, 13, 103, 170, 211, 213, 15}));
  // angles holds start, end and increment: 1, 89 and 1 here.
  EXPECT_EQ(record->angles[0], 1);
  EXPECT_EQ(record->angles[1], 89);
  EXPECT_EQ(record->angles[2], 1);
  EXPECT_EQ(record->centerPoint[0], centre);
  // y is the picked axle's -794; x must equal its value before the run.
  EXPECT_EQ(record->centerPoint[1], -794.0);

  // A finish that fails is remembered too.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  play(json::array({step("WelcomeStep"), pickAxle("next", {{"Free Tire Diameter", 700}}), pickBody(),
                    step("BkfaceStep"), step("Option1Step"), step("Option2Step", "finish")}));
  EXPECT_EQ(record->tireData[0], 700.0);
}

// An edit shows the instance's colours at their contour angles; a create
// shows the table of the process, which an edit does not change.
TEST_F(SiWizard, AnEditShowsTheInstancesColoursAndACreateTheProcessTable) {
  // Colour of a named item in the last Option2Step showing, or -1 when there is no such item.
  auto colourOf = [&](const char* name) {
    for (const json& item : lastItems("Option2Step"))
      if (item.value("name", "") == name) return item["value"].get<int>();
    return -1;
  };
  // The last answer is swapped for a finish that switches colours on and sets Color#2 to 186.
  json answers = createRun("");
  answers.back() = step("Option2Step", "finish", {{"Apply Colors for Interval Areas", true}, {"Color#2", 186}});
  play(answers);
  // 186 replaces the 75 that Color#2 otherwise shows.
  EXPECT_EQ(value(kInstance, "contour_angle_color"), "{15,186,37,2,1}");
  EXPECT_EQ(edit(kInstance, json::array({step("WelcomeStep"), step("TireStep"), step("BdfaceStep"),
                                        step("BkfaceStep"), step("Option1Step"), step("Option2Step", "cancel")})),
            MT_CANCEL);
  // The edit shows the instance's 186.
  EXPECT_EQ(colourOf("Color#2"), 186);
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody(), step("BkfaceStep"), step("Option1Step"),
                    step("Option2Step", "cancel")}));
  // The create right after shows 75 at Color#2, not the instance's 186.
  EXPECT_EQ(colourOf("Color#2"), 75);
}

TEST_F(SiWizard, TheNavigatorsEditActionJumpsToTheGroupsFirstStep) {
  play(createRun());
  // From WelcomeStep the navigator's Edit on Output Options opens Option1Step, the group's first
  // step, which is then cancelled.
  EXPECT_EQ(edit(kInstance, json::array({{{"dialog", "WelcomeStep"},
                                          {"navigator", {{"node", "Output Options"}, {"action", "Edit"}}}},
                                         step("Option1Step", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps().back(), "Option1Step");
}

}  // namespace si_wizard_test

namespace si_wizard_test {

// The finish writes the faces as work-part objects: a face of the work part
// picked as its occurrence in the displayed assembly is written as the face
// itself, a face of another part as its extract; then the model is updated
// and the display refreshed and regenerated.
TEST_F(SiWizard, PickedFacesAreWrittenAsWorkPartObjectsAndTheDisplayRegenerated) {
  // The displayed part "fender" holds the component "liner", the work part.
  tag_t linerComponent = NULL_TAG;
  // The fender part gets a component holding the part "liner"; linerComponent receives the
  // component's tag.
  const tag_t liner = testutil::addComponentPart(part, "liner", "LINER_COMPONENT", &linerComponent);
  host::Entity inner;
  inner.type = host::kTypeSolid;
  inner.subtype = host::kSolidFace;
  inner.name = "INNER";
  inner.pos[0] = 1787.0;
  inner.pos[1] = -700.0;
  inner.pos[2] = 700.0;
  // INNER lies in the liner part, not in the displayed fender part.
  const tag_t innerFace = host::addObject(liner, inner);
  // INNER_SHOWN is the occurrence of INNER that the fender assembly shows, and is the name the
  // user picks.
  const tag_t innerOccurrence = testutil::addOccurrence(part, linerComponent, innerFace, "INNER_SHOWN");
  // The liner becomes the work part, so the instance is written there.
  testutil::makeWork(liner, linerComponent);
  // A face of another part, "arch", as the assembly shows it through the
  // component "ARCH_COMPONENT": the fender's face moved into that part.
  tag_t archComponent = NULL_TAG;
  const tag_t arch = testutil::addComponentPart(part, "arch", "ARCH_COMPONENT", &archComponent);
  // A copy of FENDER's entity, renamed ARCH, is added to the arch part and shown through
  // ARCH_COMPONENT.
  host::Entity archFace = *host::findObject(faces["FENDER"]);
  archFace.name = "ARCH";
  testutil::addOccurrence(part, archComponent, host::addObject(arch, archFace), "ARCH");

  // The occurrence names are picked in place of the fixture's faces.
  play(json::array({step("WelcomeStep"), pickAxle(), pickBody({"INNER_SHOWN", "ARCH"}), step("BkfaceStep"),
                    step("Option1Step"), step("Option2Step", "finish")}));
  // Looked up in the liner, the work part, not in the displayed part.
  host::RuleInstance* r = host::findRule(liner, kInstance);
  ASSERT_NE(r, nullptr);
  const std::string* faces = host::ruleValue(*r, "Body_Faces");
  ASSERT_NE(faces, nullptr);
  // Splits the written list into its tag strings, in pick order.
  const std::vector<std::string> refs = testutil::listItems(*faces);
  ASSERT_EQ(refs.size(), 2u);
  // The occurrence was picked, yet the face itself is written.
  EXPECT_EQ(refs[0], std::to_string(innerFace));
  EXPECT_NE(refs[0], std::to_string(innerOccurrence));
  // The arch's face lies in another part: its extract in the work part.
  const host::Entity* extract = host::findObject(static_cast<tag_t>(std::stoul(refs[1])));
  ASSERT_NE(extract, nullptr);
  EXPECT_EQ(extract->part, liner);
  EXPECT_EQ(extract->name, "EXTRACT(ARCH)");

  // The update comes before the display is refreshed and regenerated.
  std::vector<std::string> order;
  // Collects refresh and regenerate events in transcript order.
  for (const auto& e : host::session().transcript)
    for (const char* key : {"refresh", "regenerate"})
      if (e.contains(key)) order.push_back(key);
  ASSERT_GE(order.size(), 2u);
  // The last two such events must be refresh then regenerate.
  EXPECT_EQ(order[order.size() - 2], "refresh");
  EXPECT_EQ(order.back(), "regenerate");
}

}  // namespace si_wizard_test
