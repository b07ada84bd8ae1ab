// The seat position lines wizard through the scripted user: its tree, the
// rule instance of each vehicle class, the values of a new run, the input
// step's labels, ratio box, picks and check, reading an instance back in an
// edit, cancel, and host failures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_stlnwiz_app.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace stln_wizard_test {

using json = nlohmann::ordered_json;
using testutil::events;
using testutil::Message;

json step(const char* label, const char* action = "next", json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

json press(const char* title, const char* button = "OK") { return {{"message", title}, {"press", button}}; }

json session(json classSet = json(), json input = json(), const char* last = "finish") {
  return json::array({step("Welcome"), step("Vehicle Class", "next", std::move(classSet)),
                      step("Input Parameters", last, std::move(input))});
}

class StlnWizard : public testutil::WizardFixture {
 protected:
  StlnWizard() : WizardFixture("lines", ZR_STLNWIZ_create_ui, ZR_STLNWIZ_edit_ui) {}
};

// Each of the two modes, create (0) and edit (1), builds its own wizard. Both must give the same
// three groups, one step per group, with the same labels and bitmaps. Only the title differs
// between them.
TEST_F(StlnWizard, TheTreeHasThreeGroupsOfOneStepEach) {
  // One row per group, in group order. It holds the label shared by the group and its step, the
  // step's small bitmap, the group's banner icon, and the first of the step's intro lines.
  struct Row {
    const char* label;
    const char* small;
    const char* banner;
    const char* intro;
  } rows[] = {
      {"Welcome", "seatlines_sc.bmp", "seatlines_bc.bmp", "Welcome to Driver Selected Seat Position Lines of Zarvan."},
      {"Vehicle Class", "vehicle_class_sc.bmp", "vehicle_class_bc.bmp",
       "This step allows you to select the type of vehicle to be considered."},
      {"Input Parameters", "geometry_manikin_sc.bmp", "geometry_manikin_bc.bmp",
       "This step allows you to define the parameters used in the analysis."},
  };
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // The built app belongs to the test and is deleted once its mode's checks finish. That way the
    // second mode starts from a wizard of its own.
    Corvane::ZR_STLNWIZ_app* app = ZR_STLNWIZ_build_wizard(mode);
    EXPECT_STREQ(app->askTitle(),
                 mode ? "Edit Driver Selected Seat Position Lines" : "Driver Selected Seat Position Lines");
    EXPECT_STREQ(app->askLabel(), "Driver Selected Seat Position Lines");
    EXPECT_STREQ(app->askBannerBitmap(), "wizard_seatlines.bmp");
    ASSERT_EQ(app->askNumGroups(), 3);
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(rows[g].label);
      Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
      EXPECT_STREQ(group->askLabel(), rows[g].label);
      EXPECT_STREQ(group->askBannerIcon(), rows[g].banner);
      ASSERT_EQ(group->askNumSteps(), 1);
      // The cast relies on every step of these groups being a ZR_WIZ_design_step. Only through
      // that type can the bitmap and intro be read.
      auto* s = static_cast<Corvane::ZR_WIZ_design_step*>(group->getStepAtIndex(0));
      EXPECT_STREQ(s->askLabel(), rows[g].label);
      EXPECT_STREQ(s->askBitmap(), rows[g].small);
      const char** intro = nullptr;
      int count = 0;
      // Each step reports exactly two intro lines, but only the first is compared with the row.
      s->askIntro(&intro, &count);
      ASSERT_EQ(count, 2);
      EXPECT_STREQ(intro[0], rows[g].intro);
    }
    // The welcome group is a plain group.
    EXPECT_EQ(app->getGroupAtIndex(0)->askClassId(), Corvane::ZR_WIZ_step_groupClassId);
    OM_delete_object(app);
  }
}

// The class set and input given to each case fill the Vehicle Class and Input Parameters steps. An
// empty class set leaves the default, class A. The expected name list is six long exactly for
// class B, where the instance gains Ratio.
TEST_F(StlnWizard, EachVehicleClassWritesItsParameters) {
  struct Case {
    const char* id;
    json classSet;
    json input;
    std::vector<std::string> names;
    const char* length;
    const char* lengthFormula;
    const char* ratio;
  } cases[] = {
      {"class A", json(), json(),
       {"Algorithm_version", "Vehicle_Class", "X_AHP_exp_v1", "Y_AHP_exp_v1", "Z_AHP_exp_v1"},
       "PRP Length Coordinate (L1)", "2200.000000", "<none>"},
      {"class B",
       {{"Class B", true}},
       json::object(),
       {"Algorithm_version", "Vehicle_Class", "X_AHP_exp_v1", "Y_AHP_exp_v1", "Z_AHP_exp_v1", "Ratio"},
       "AHP Length Coordinate (L8)", "2200.000000", "0"},
      {"class B 75 : 25",
       {{"Class B", true}},
       {{"Male/Female ratio", "75 : 25"}, {"AHP Length Coordinate (L8)", "2100"}},
       {"Algorithm_version", "Vehicle_Class", "X_AHP_exp_v1", "Y_AHP_exp_v1", "Z_AHP_exp_v1", "Ratio"},
       "AHP Length Coordinate (L8)", "2100", "1"},
      {"class B then class A again",
       {{"Class B", true}, {"class A", true}},
       json(),
       {"Algorithm_version", "Vehicle_Class", "X_AHP_exp_v1", "Y_AHP_exp_v1", "Z_AHP_exp_v1"},
       "PRP Length Coordinate (L1)", "2200.000000", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts a fresh create run before playing. The checks then read only this case's
    // ZR_STLN1.
    start(0);
    play(session(c.classSet, c.input));
    EXPECT_EQ(names("ZR_STLN1"), c.names);
    EXPECT_EQ(host::findRule(part, "ZR_STLN1")->ruleClass, "%kz_zr_seatlines");
    // Vehicle_Class is "1" only for the cases with six names, which are the class B ones.
    EXPECT_EQ(value("ZR_STLN1", "Vehicle_Class"), c.names.size() == 6 ? "1" : "0");
    EXPECT_EQ(value("ZR_STLN1", "Ratio"), c.ratio);
    // A typed coordinate is kept as typed ("2100"). The default is written with six decimals
    // ("2200.000000").
    EXPECT_EQ(formula("ZR_STLN1", "X_AHP_exp_v1"), c.lengthFormula);
    EXPECT_EQ(formula("ZR_STLN1", "Y_AHP_exp_v1"), "-370.000000");
    EXPECT_EQ(formula("ZR_STLN1", "Z_AHP_exp_v1"), "330.000000");
    // Reads the items of the last showing of Input Parameters. Item 3's name switches from the L1
    // to the L8 label with the class, and item 7 is sensitive only for class B.
    json items = lastItems("Input Parameters");
    EXPECT_EQ(items.at(3).value("name", std::string()), c.length);
    EXPECT_EQ(items.at(7).value("sensitive", true), c.names.size() == 6);
    // The finish's own mark joins the run's, which stays.
    EXPECT_EQ(host::markNames(), std::vector<std::string>({"Seat Lines"}));
  }
}

TEST_F(StlnWizard, AClassBVehicleStartsFromTheHeelPointAndItsRatio) {
  // The session's vehicle is preset to class B with ratio 2 before the run. The wizard then opens
  // with these values, and X starts at 2150 instead of the 2200 used above.
  host::session().vehicle.vehicleClass = 1;
  host::session().vehicle.maleFemaleRatio = 2;
  play(session());
  EXPECT_EQ(value("ZR_STLN1", "Vehicle_Class"), "1");
  EXPECT_EQ(value("ZR_STLN1", "Ratio"), "2");
  EXPECT_EQ(formula("ZR_STLN1", "X_AHP_exp_v1"), "2150.000000");
}

TEST_F(StlnWizard, AnInvalidCoordinateStopsTheFinishAtTheInputStep) {
  // "w20+" cannot be made into an expression. Finish shows an "Expression" message, whose first
  // line echoes the text, and returns to the input step. There the script cancels.
  json answers = session(json(), {{"SgRP Width Coordinate (W20)", "w20+"}});
  answers.push_back(press("Expression"));
  answers.push_back(step("Input Parameters", "cancel"));
  host::Model before = host::session().model;
  play(answers);
  EXPECT_EQ(host::findRule(part, "ZR_STLN1"), nullptr);
  ASSERT_EQ(testutil::messages().size(), 1u);
  EXPECT_EQ(testutil::messages()[0].lines.at(0), "w20+");
  // The failed finish and the cancel leave the model equal to its copy taken before the run, and
  // leave no undo mark.
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(StlnWizard, APickedReferencePointFillsTheThreeCoordinates) {
  json input = step("Input Parameters", "finish");
  // A picked point sets all three coordinates at once. Each is written with six decimals, so
  // -380.0 becomes "-380.000000".
  input["pick"] = json::array({2300.0, -380.0, 320.0});
  play(json::array({step("Welcome"), step("Vehicle Class"), input}));
  EXPECT_EQ(formula("ZR_STLN1", "X_AHP_exp_v1"), "2300.000000");
  EXPECT_EQ(formula("ZR_STLN1", "Y_AHP_exp_v1"), "-380.000000");
  EXPECT_EQ(formula("ZR_STLN1", "Z_AHP_exp_v1"), "320.000000");
}

TEST_F(StlnWizard, WhenTheDialogCannotSelectThePointDialogAsks) {
  // The in-dialog selection fails to start: the point dialog asks, and the
  // step shows again with the point taken.
  host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
  // The "point" answer is given between the Vehicle Class step and the second showing of Input
  // Parameters. It is taken by the point dialog that opens when the in-dialog selection fails.
  play(json::array({step("Welcome"), step("Vehicle Class"), {{"point", json::array({2250.0, -360.0, 300.0})}},
                    step("Input Parameters", "finish")}));
  EXPECT_EQ(formula("ZR_STLN1", "X_AHP_exp_v1"), "2250.000000");
  EXPECT_EQ(formula("ZR_STLN1", "Z_AHP_exp_v1"), "300.000000");
}

TEST_F(StlnWizard, AnEditReadsTheInstanceAndAVersionZeroOneFromItsOldNames) {
  // Each value is written under its version 0 name, without the _v1 suffix. An edit must carry it
  // over to the matching _v1 name.
  const std::pair<const char*, const char*> old[] = {{"X_AHP_exp", "2120"}, {"Y_AHP_exp", "-350"}, {"Z_AHP_exp", "310"}};
  std::vector<std::string> given = {"Algorithm_version", "Vehicle_Class"};
  std::vector<std::string> values = {"0", "1"};
  for (const auto& [name, number] : old) {
    // Each old value is made through a temporary expression named old_<name>. The text the call
    // returns becomes the rule value, and after the edit no expression of that name may remain.
    std::string expression = std::string("old_") + name;
    std::string text = number;
    char* created = nullptr;
    // The call takes a writable char*, so the number is copied into a std::string and passed as
    // &text[0].
    ASSERT_EQ(ZR_create_expression_value_units("", expression.c_str(), &text[0], EXP_UNIT_LENGTH, &created), 0);
    given.push_back(name);
    // The returned text is copied into values before SM_free releases it.
    values.push_back(created);
    SM_free(created);
  }
  given.push_back("Ratio");
  values.push_back("1");
  // n and v hold c_str() pointers into given and values. Neither vector may change after this
  // loop, or the pointers would dangle.
  std::vector<const char*> n, v;
  for (std::size_t i = 0; i < given.size(); ++i) {
    n.push_back(given[i].c_str());
    v.push_back(values[i].c_str());
  }
  // The instance is created directly as a child rule named lines7. Algorithm_version "0" marks it
  // as written with the old names.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "lines7", "%kz_zr_seatlines", static_cast<int>(n.size()),
                                    n.data(), v.data()),
            0);
  // The part has the vehicle coordinate system the release that wrote the
  // instance made.
  double origin[3], matrix[9];
  int type = 0;
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  // In an edit every step counts as visited: straight to finish.
  EXPECT_EQ(edit("lines7", json::array({step("Welcome", "finish")})), MT_FINISH);
  // After the finish the instance holds the version 1 names in the wizard's order, with Ratio
  // last.
  EXPECT_EQ(names("lines7"), std::vector<std::string>({"Algorithm_version", "Vehicle_Class", "X_AHP_exp_v1",
                                                       "Y_AHP_exp_v1", "Z_AHP_exp_v1", "Ratio"}));
  EXPECT_EQ(value("lines7", "Vehicle_Class"), "1");
  EXPECT_EQ(value("lines7", "Ratio"), "1");
  for (const auto& [name, number] : old) {
    SCOPED_TRACE(name);
    EXPECT_EQ(formula("lines7", (std::string(name) + "_v1").c_str()), number);
    EXPECT_EQ(host::workPart().expressions.count(std::string("old_") + name), 0u);
  }
  // An edit that finishes leaves no undo mark, unlike the "Seat Lines" mark a create keeps.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(StlnWizard, CancellingACreateUndoesItAndCancellingAnEditKeepsThePart) {
  host::Model before = host::session().model;
  // A cancelled create restores the model exactly and removes its mark.
  play(session(json(), json(), "cancel"));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());

  play(session());
  // A snapshot of the model after a finished create. The later cancelled edit, which switched to
  // class B, must leave the model equal to it.
  host::Model written = host::session().model;
  EXPECT_EQ(edit("ZR_STLN1", json::array({step("Welcome"), step("Vehicle Class", "next", {{"Class B", true}}),
                                           step("Input Parameters", "cancel")})),
            MT_CANCEL);
  EXPECT_TRUE(host::session().model == written);
  // Cancelling the edit keeps the create's "Seat Lines" mark.
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Seat Lines"}));
}

TEST_F(StlnWizard, AnExpressionThatCannotBeMadeReturnsToTheInputStep) {
  struct Case {
    int nth, code;
  } cases[] = {{1, 3772103}, {2, 3772104}, {3, 3772105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Every case restarts the run and takes its own snapshot. A case is then compared only with
    // its own before-state.
    start(0);
    host::Model before = host::session().model;
    // After the failure the message is answered with OK and the input step is cancelled. So the
    // model must match the snapshot, and exactly one message is shown.
    host::armFault({"ZR_create_expression_value_units", 1050001, c.nth, 1, "return"});
    json answers = session();
    answers.push_back(press("Expression"));
    answers.push_back(step("Input Parameters", "cancel"));
    play(answers);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_stlnwiz_app_definitions");
    EXPECT_EQ(testutil::messages().size(), 1u);
    EXPECT_TRUE(host::session().model == before);
  }
}

TEST_F(StlnWizard, AFailedWriteShowsTheHostErrorAndAHostExceptionEndsTheRunUndone) {
  host::Model before = host::session().model;
  // The rule write returns 12345. The user sees it as an "Error" message reading "Error code
  // 12345", and the run goes back to the input step, where the script cancels.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  json answers = session();
  answers.push_back(press("Error"));
  answers.push_back(step("Input Parameters", "cancel"));
  play(answers);
  ASSERT_EQ(testutil::messages().size(), 1u);
  EXPECT_EQ(testutil::messages()[0], Message("Error", {"Error code 12345"}));
  EXPECT_TRUE(host::session().model == before);

  // The transcript is cleared so that the events and messages read below come from the second run
  // only.
  host::session().transcript.clear();
  // A throw from the dialog call ends the whole run rather than returning to a step. The script
  // therefore stops after Vehicle Class.
  host::armFault({"WIZ_dialog", 4242, 3, 1, "throw"});
  play(json::array({step("Welcome"), step("Vehicle Class")}));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  EXPECT_EQ(reported[0]["file"], "zr_stlnwiz_ui");
  // After the exception no wizard is left running.
  EXPECT_EQ(ZR_STLNWIZ_ask_running_app(), nullptr);
}

TEST_F(StlnWizard, TheNavigatorsEditActionOpensTheChosenStep) {
  play(session());
  host::session().transcript.clear();
  // From Welcome the navigator jumps forward to Input Parameters, and from there back to Vehicle
  // Class, where the edit is cancelled.
  EXPECT_EQ(edit("ZR_STLN1", json::array({{{"dialog", "Welcome"},
                                           {"navigator", {{"node", "Input Parameters"}, {"action", "Edit"}}}},
                                          {{"dialog", "Input Parameters"},
                                           {"navigator", {{"node", "Vehicle Class"}, {"action", "Edit"}}}},
                                          step("Vehicle Class", "cancel")})),
            MT_CANCEL);
  std::vector<std::string> shown;
  // Only dialog events that carry items count as a shown step, so the list records the order the
  // three steps appeared.
  for (const json& d : events("dialog"))
    if (d.contains("items")) shown.push_back(d["dialog"]);
  EXPECT_EQ(shown, std::vector<std::string>({"Welcome", "Input Parameters", "Vehicle Class"}));
  // Without a running wizard the jump says why it cannot.
  host::user().add(press("Can Not Jump to Specified Step"));
  ZR_STLNWIZ_jump_to_step(1, 0);
  EXPECT_EQ(testutil::messages().back(),
            Message("Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}));
}

}  // namespace stln_wizard_test
