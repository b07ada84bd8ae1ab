// The eyellipse wizard end to end, driven through the scripted user: what a
// finished run writes for each standard revision and class, cancel and
// edit, reading an instance back, navigation, and host failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_rule.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "host/vehicle.h"
#include "tests/eyellipse/elwiz_test_util.h"

namespace wizard_test {

using json = nlohmann::ordered_json;
using elwiz_test::events;

// Each scripted answer names the dialog it expects; the welcome step is passed with Next and no
// field changes.
json welcome() { return {{"dialog", "Welcome"}, {"do", "next"}}; }
// Answers the Name & Standard step with the given field settings, then presses Next.
json standard(json set) { return {{"dialog", "Name & Standard"}, {"set", set}, {"do", "next"}}; }
// next and finish leave out the "set" key when no fields are given, so the answer holds only the
// dialog and the action; ordered_json keeps the keys in the order dialog, set, do.
json next(const char* dialog, json set = json::object()) {
  json a = {{"dialog", dialog}};
  if (!set.empty()) a["set"] = set;
  a["do"] = "next";
  return a;
}
json finish(const char* dialog, json set = json::object()) {
  json a = {{"dialog", dialog}};
  if (!set.empty()) a["set"] = set;
  a["do"] = "finish";
  return a;
}
// Answers the message box raised when OCT1985 is picked by pressing Yes; every OCT1985 script
// below places it right after the standard step.
json oldStandard() { return {{"message", "Choose Old Standard?"}, {"press", "Yes"}}; }
const char* kDisplay = "Output & Disaply";

// Fixture for runs through the scripted user: each test works on a fresh session and a new part,
// queues answers, runs the wizard, then reads back the rule instance it wrote.
class EyellipseWizard : public ::testing::Test {
 protected:
  // Every test starts with units 0; a test that needs an inch part calls start(1) again, which
  // resets the session first.
  void SetUp() override { start(0); }
  void start(int units) {
    // Resetting before the part is made lets looped cases each begin from their own session, so
    // each finds its instance under eyellipse1.
    host::resetSession();
    part = host::newPart("front", units);
    // The entries make the rule engine ready before their undo mark.
    KBL_init_part(part);
  }
  // Queues the answers and runs the create entry point; a ScriptError becomes a fatal failure, and
  // FAIL() returns from play, so the left-over check below is skipped in that case.
  void play(const json& answers) {
    host::user().addAll(answers);
    try {
      ZR_ELWIZ_ui_main();
    } catch (const host::ScriptError& e) {
      FAIL() << e.what();
    }
    // Every queued answer must be used: a script that stops short, or a wizard that closes early,
    // shows up here with the next unused answer.
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  // Runs the edit entry point on an existing instance's feature and returns its result code; the
  // answers are queued first because the edit opens its dialogs within the call.
  int edit(const char* instance, const json& answers) {
    host::user().addAll(answers);
    // The call fills status; the test requires its first entry to be 7 and its third to equal the
    // returned code.
    int status[3] = {0, 0, 0};
    host::RuleInstance* r = host::findRule(part, instance);
    EXPECT_NE(r, nullptr);
    // A missing instance is already recorded as a failure above, and the edit then gets NULL_TAG
    // rather than a read through the null pointer.
    int rc = ZR_ELWIZ_edit_ui(r ? r->feature : NULL_TAG, nullptr, status);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], rc);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return rc;
  }
  // Parameter names of the instance in stored order; an unknown instance gives an empty list, so
  // the comparison fails with a readable diff.
  std::vector<std::string> names(const char* instance) {
    std::vector<std::string> out;
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& p : r->params) out.push_back(p.name);
    return out;
  }
  std::string value(const char* instance, const char* parameter) {
    const std::string* v = host::ruleValue(*host::findRule(part, instance), parameter);
    return v ? *v : "<none>";
  }
  // The instance's parameters with expression names replaced by formulas.
  std::vector<std::pair<std::string, std::string>> resolved(const char* instance) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const host::RuleParam& p : host::findRule(part, instance)->params) {
      // A parameter whose value is a key of the part's expressions becomes "=" plus that
      // expression's formula; any other keeps its literal. So Back_Angle_exp_v1 naming an
      // expression with formula 12.5 reads "=12.5", and two instances compare equal even when
      // their expressions carry different names.
      auto e = host::workPart().expressions.find(p.value);
      out.push_back({p.name, e == host::workPart().expressions.end() ? p.value : "=" + e->second.formula});
    }
    return out;
  }
  // The part made by start; every helper looks instances up in it.
  tag_t part = NULL_TAG;
};

// Summary parameters that each case with an eyellipse expects after its seating rows; the EEC-only
// cases leave them out.
const std::vector<std::string> kSummary = {"Standard", "Options", "Vehicle_Class", "Unit", "Population_Percentile",
                                           "Headp_Percentile"};
// Display parameters of the eyellipse geometry; EEC points and head contours use their own eec_
// and headp_ triples.
const std::vector<std::string> kEyeDisplay = {"entity_visible", "entity_color", "entity_layer"};
const std::vector<std::string> kOct1985Options = {"Use_Lean", "Use_Head_Movement"};

// Concatenates the lists in the given order and keeps duplicates, so an expected list reads as
// blocks of the written order.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(EyellipseWizard, FinishWritesTheParametersOfEachRevisionAndClass) {
  // Block shared by the older class A layout and, with the ratio and heel rows added, by class B.
  const std::vector<std::string> hips = {"Hip_Point_X_exp_v1", "Hip_Point_Y_exp_v1", "Hip_Point_Z_exp_v1"};
  const std::vector<std::string> olderA = join({{"Algorithm_version", "Back_Angle_exp_v1", "Seat_Track_Travel",
                                                 "Seat_Track_Travel_EEC"},
                                                hips, {"Left_Side"}});
  // Class B writes the older class A block followed by the ratio and two heel rows, for each
  // revision shown.
  const std::vector<std::string> classB =
      join({olderA, {"Male_Female_Ratio", "Heel_Point_X_exp_v1", "Heel_Point_Z_exp_v1"}});
  // Seven option rows that only the OCT1985 cases expect, placed between the summary and the
  // display rows.
  const std::vector<std::string> options1985 = {"Use_Lean", "Shoulder_Room", "Steering_Center_Y",
                                                "Use_Head_Movement", "Head_Movement_Dir", "Angle", "Distance"};
  // One create script and the exact parameter list, in order, that it must leave on eyellipse1.
  struct Case {
    const char* id;
    json answers;
    std::vector<std::string> names;
  } cases[] = {
      {"SEP2002 class A adjustable seat",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}}), next("Class & Percentile"), next("Class A Parameter"),
        next("Class A Parameter"), finish(kDisplay, {{"Surface(3D)", true}})},
       join({{"Algorithm_version", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "PRP_X_exp_v1", "Hip_Point_Y_exp_v1",
              "Left_Side", "Heel_Point_Z_exp_v1", "Chair_Height_exp_v1", "PRP_SWC_Length_exp_v1",
              "Transmission_Type", "Seat_Position"},
             kSummary, kEyeDisplay})},
      {"SEP2002 class A fixed seat",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}}), next("Class & Percentile"),
        next("Class A Parameter", {{"Seat Track Travel (TL23)", "Fixed Seat"}}), next("Class A Parameter"),
        finish(kDisplay)},
       join({{"Algorithm_version", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "Seat_Position"}, hips,
             {"Left_Side"}, kSummary, kEyeDisplay})},
      {"SEP2002 class B",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}}), next("Class & Percentile", {{"class_b", true}}),
        next("Class B Parameter"), next("Class B Parameter"), finish(kDisplay)},
       join({classB, kSummary, kEyeDisplay})},
      {"JUN1997 class A",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}), next("Class & Percentile"),
        next("Class A Parameter"), finish(kDisplay)},
       join({olderA, kSummary, kEyeDisplay})},
      {"JUN1997 class B",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}),
        next("Class & Percentile", {{"class_b", true}}), next("Class B Parameter"), next("Class B Parameter"),
        finish(kDisplay)},
       join({classB, kSummary, kEyeDisplay})},
      {"OCT1985 class A",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "OCT1985"}}), oldStandard(),
        next("Class & Percentile"), next("Class A Parameter"), next("Options"), finish(kDisplay)},
       join({olderA, kSummary, options1985, kEyeDisplay})},
      {"OCT1985 class B",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "OCT1985"}}), oldStandard(),
        next("Class & Percentile", {{"class_b", true}}), next("Class B Parameter"), next("Class B Parameter"),
        next("Options"), finish(kDisplay)},
       join({classB, kSummary, options1985, kEyeDisplay})},
      {"EEC vision points only",
       {welcome(), standard({{"EEC Vision Points", true}}), next("Class B Parameter"),
        finish(kDisplay, {{"V Points", true}})},
       join({{"Algorithm_version", "Options", "Back_Angle_exp_v1", "Seat_Track_Travel_EEC"}, hips,
             {"Left_Side", "eec_visible", "eec_color", "eec_layer"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // start(0) per case gives a new session, so each script writes its instance as eyellipse1.
    start(0);
    play(c.answers);
    EXPECT_EQ(names("eyellipse1"), c.names);
    ASSERT_NE(host::findRule(part, "eyellipse1"), nullptr);
    // Every case, the EEC-only one included, writes the same rule class.
    EXPECT_EQ(host::findRule(part, "eyellipse1")->ruleClass, "%kz_zr_eyellipse");
    // A finished create keeps the launch's mark as the user's undo point.
    std::vector<std::string> marks = host::markNames();
    EXPECT_NE(std::find(marks.begin(), marks.end(), "Eyellipse"), marks.end());
  }
}

// The rows the finish walks, for each page that holds the seating
// reference point and the options, name the parameters the finish writes
// for them (the same lists as above).
TEST(EyellipseRows, TheRowsOfEachPageAndOptionNameTheWrittenParameters) {
  using Corvane::ZR_ELWIZ_rule_data;
  const std::vector<std::string> hips = {"Hip_Point_X_exp_v1", "Hip_Point_Y_exp_v1", "Hip_Point_Z_exp_v1"};
  const std::vector<std::string> olderA = join(
      {{"Algorithm_version", "Back_Angle_exp_v1", "Seat_Track_Travel", "Seat_Track_Travel_EEC"}, hips, {"Left_Side"}});
  // Each case sets decision flags on its own rule data and names the rows expected, in order.
  struct Case {
    const char* id;
    void (*set)(ZR_ELWIZ_rule_data&);
    std::vector<std::string> names;
  } cases[] = {
      {"2002 adjustable seat", [](ZR_ELWIZ_rule_data& d) { d.adjustable = d.eye = true; },
       join({{"Algorithm_version", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "PRP_X_exp_v1", "Hip_Point_Y_exp_v1",
              "Left_Side", "Heel_Point_Z_exp_v1", "Chair_Height_exp_v1", "PRP_SWC_Length_exp_v1", "Transmission_Type",
              "Seat_Position"},
             kSummary,
             kEyeDisplay})},
      {"2002 adjustable seat with EEC points", [](ZR_ELWIZ_rule_data& d) { d.adjustable = d.eye = d.eec = true; },
       join({{"Algorithm_version", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "PRP_X_exp_v1", "Hip_Point_X_exp_v1",
              "Hip_Point_Y_exp_v1", "Left_Side", "Heel_Point_Z_exp_v1", "Chair_Height_exp_v1", "PRP_SWC_Length_exp_v1",
              "Transmission_Type", "Seat_Position"},
             kSummary,
             kEyeDisplay,
             {"headp_visible", "headp_color", "headp_layer"},
             {"eec_visible", "eec_color", "eec_layer"}})},
      {"2002 fixed seat", [](ZR_ELWIZ_rule_data& d) { d.fixed = d.eye = true; },
       join({{"Algorithm_version", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "Seat_Position"},
             hips,
             {"Left_Side"},
             kSummary,
             kEyeDisplay})},
      {"2002 fixed seat in position 1",
       [](ZR_ELWIZ_rule_data& d) {
         // Seat position 1 is what adds Back_Angle_exp_v1 before Seat_Position, compared with the
         // plain fixed-seat case; the fixed rear seat edit test relies on that row.
         d.fixed = d.eye = true;
         d.seatPosition = 1;
       },
       join({{"Algorithm_version", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "Back_Angle_exp_v1", "Seat_Position"},
             hips,
             {"Left_Side"},
             kSummary,
             kEyeDisplay})},
      {"class A", [](ZR_ELWIZ_rule_data& d) { d.classA = d.eye = true; }, join({olderA, kSummary, kEyeDisplay})},
      {"class B of OCT1985",
       [](ZR_ELWIZ_rule_data& d) {
         // Standard 2 is OCT1985, which brings the seven option rows; the navigation table uses
         // the same index for OCT1985.
         d.classB = d.eye = true;
         d.standard = 2;
       },
       join({olderA,
             {"Male_Female_Ratio", "Heel_Point_X_exp_v1", "Heel_Point_Z_exp_v1"},
             kSummary,
             {"Use_Lean", "Shoulder_Room", "Steering_Center_Y", "Use_Head_Movement", "Head_Movement_Dir", "Angle",
              "Distance"},
             kEyeDisplay})},
      {"EEC vision points only", [](ZR_ELWIZ_rule_data& d) { d.eecOnly = d.eec = true; },
       join({{"Algorithm_version", "Options", "Back_Angle_exp_v1", "Seat_Track_Travel_EEC"},
             hips,
             {"Left_Side", "eec_visible", "eec_color", "eec_layer"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ZR_ELWIZ_rule_data d;
    c.set(d);
    // The row names are taken only after ZR_ELWIZ_rule_decide has run on the flags the case set.
    Corvane::ZR_ELWIZ_rule_decide(&d);
    EXPECT_EQ(tessun::rowNames(Corvane::ZR_ELWIZ_rule_rows(), d), c.names);
  }
}

// An edit reads every expression parameter under the name its instance's
// version holds: the row's name, or for an instance of an older release
// the name without "_v1".
TEST(ElwizExpressionNames, EachExpressionRowIsReadUnderItsVersionsName) {
  // Older names in row order, one per expression row; Back_Angle_exp appears twice because two
  // expression rows are read under it.
  const std::vector<std::string> older = {"Back_Angle_exp",   "Back_Angle_exp",    "PRP_X_exp",
                                          "Hip_Point_X_exp",  "Hip_Point_Y_exp",   "Hip_Point_Z_exp",
                                          "Heel_Point_X_exp", "Heel_Point_Z_exp",  "Chair_Height_exp",
                                          "PRP_SWC_Length_exp"};
  std::vector<std::string> read;
  // Only expression rows are renamed: version 1 keeps the row name as it is, version 0 gives the
  // older name.
  for (const auto& row : Corvane::ZR_ELWIZ_rule_rows()) {
    if (row.literal != tessun::Literal::kExpression) continue;
    EXPECT_EQ(Corvane::ZR_ELWIZ_expression_name(row.name, 1), row.name);
    read.push_back(Corvane::ZR_ELWIZ_expression_name(row.name, 0));
  }
  EXPECT_EQ(read, older);
  // A name that is not an expression row passes through unchanged, even for version 0.
  EXPECT_EQ(Corvane::ZR_ELWIZ_expression_name("Standard", 0), "Standard");
}

TEST_F(EyellipseWizard, WrittenValuesFollowTheChoices) {
  start(1);  // an inch part
  // Eye and head with a fixed seat: the script passes both class A pages, both head clearance
  // steps (titled Options) and both display pages before finishing.
  play({welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Head Position Contour(SAE J1052)", true}}),
        next("Class & Percentile"), next("Class A Parameter", {{"Seat Track Travel (TL23)", "Fixed Seat"}}),
        next("Class A Parameter"), next("Options", {{"W27", true}}), next("Options"), next(kDisplay),
        finish(kDisplay)});
  // The Fixed Seat choice is stored as travel code 2, the same code that leads the navigation
  // table to the fixed-seat page.
  EXPECT_EQ(value("eyellipse1", "Seat_Track_Travel"), "2");
  // Three flags, of which the first two are set here, where eye and head were ticked and EEC was
  // not.
  EXPECT_EQ(value("eyellipse1", "Options"), "{True, True, False}");
  // start(1) made an inch part, and the unit is stored as 1.
  EXPECT_EQ(value("eyellipse1", "Unit"), "1");
  // After ticking W27, only the first of the seven clearance flags is set.
  EXPECT_EQ(value("eyellipse1", "Clearance_Onoff"), "{True, False, False, False, False, False, False}");
  EXPECT_EQ(value("eyellipse1", "Clearance_Direction"), "{135.000000, 45.000000}");
  EXPECT_EQ(value("eyellipse1", "Clearance_Point"),
            "{ Point(0.000000, 0.000000, 0.000000), Point(0.000000, 0.000000, 0.000000), "
            "Point(0.000000, 0.000000, 0.000000) }");
  // The head colours carry a blank before the last value.
  EXPECT_EQ(value("eyellipse1", "headp_color").substr(value("eyellipse1", "headp_color").rfind(',')), ", 3}");
  // Expression parameters name part expressions.
  std::string hip = value("eyellipse1", "Hip_Point_X_exp_v1");
  EXPECT_EQ(host::workPart().expressions.count(hip), 1u);
}

TEST_F(EyellipseWizard, CancelInCreateModeUndoesEverythingAndRemovesTheMark) {
  // The whole model is copied before the run and compared after it, so any object, rule or
  // expression left behind fails the test.
  host::Model before = host::session().model;
  // The cancel comes on the class step, after the standard step was passed.
  play({welcome(), standard({{"Eyellipse(SAE J941)", true}}), {{"dialog", "Class & Percentile"}, {"do", "cancel"}}});
  EXPECT_TRUE(host::session().model == before);
  // No mark is left: the cancel also removes the launch's undo mark.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(EyellipseWizard, EditCancelUndoesNothingAndDeletesItsMark) {
  // A JUN1997 class A create whose model and marks the cancelled edit must leave as they are.
  play({welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}), next("Class & Percentile"),
        next("Class A Parameter"), finish(kDisplay)});
  host::Model after = host::session().model;
  std::vector<std::string> marks = host::markNames();
  // The edit is cancelled on its very first step.
  EXPECT_EQ(edit("eyellipse1", {{{"dialog", "Welcome"}, {"do", "cancel"}}}), MT_CANCEL);
  EXPECT_TRUE(host::session().model == after);
  // The create's marks are still there, and nothing of the edit's own mark remains.
  EXPECT_EQ(host::markNames(), marks);
}

TEST_F(EyellipseWizard, EditReadsTheInstanceBackAndWritesItAgainUnchanged) {
  // Each create script; the edit that follows finishes straight away on the welcome step.
  struct Case {
    const char* id;
    json create;
  } cases[] = {
      {"SEP2002 adjustable, eye and head",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Head Position Contour(SAE J1052)", true}}),
        next("Class & Percentile"), next("Class A Parameter"), next("Class A Parameter"),
        next("Options", {{"W27", true}}), next("Options"), next(kDisplay, {{"Surface(3D)", true}}),
        finish(kDisplay)}},
      {"OCT1985 class B",
       {welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "OCT1985"}}), oldStandard(),
        next("Class & Percentile", {{"class_b", true}}), next("Class B Parameter"), next("Class B Parameter"),
        next("Options"), finish(kDisplay)}},
      {"EEC only",
       {welcome(), standard({{"EEC Vision Points", true}}), next("Class B Parameter"),
        finish(kDisplay, {{"V Points", true}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    play(c.create);
    // Compared through resolved, so the check holds on formulas rather than on expression names.
    auto before = resolved("eyellipse1");
    std::size_t expressions = host::workPart().expressions.size();
    // Finishing from Welcome writes the instance again purely from what the edit read back.
    EXPECT_EQ(edit("eyellipse1", {{{"dialog", "Welcome"}, {"do", "finish"}}}), MT_FINISH);
    EXPECT_EQ(resolved("eyellipse1"), before);
    // The old instance's expressions that the new parameters do not use are gone.
    EXPECT_EQ(host::workPart().expressions.size(), expressions);
    // The edit replaces the instance rather than adding one: the part still holds a single rule.
    EXPECT_EQ(host::workPart().rules.size(), 1u);
  }
}

TEST_F(EyellipseWizard, AFixedRearSeatKeepsItsBackAngleWhenEdited) {
  // The first Class A answer has no "do": it only switches to Fixed Seat, and the next answer on
  // the same dialog sets the seat row and the second back angle field before Next.
  play({welcome(), standard({{"Eyellipse(SAE J941)", true}}), next("Class & Percentile"),
        {{"dialog", "Class A Parameter"}, {"set", {{"Seat Track Travel (TL23)", "Fixed Seat"}}}},
        next("Class A Parameter", {{"Seat Position", "All Other Rows"}, {"Back Angle (A40)#2", "12.5"}}),
        next("Class A Parameter"), finish(kDisplay)});
  auto before = resolved("eyellipse1");
  // All Other Rows is stored as seat position 1, the case in which the row table writes
  // Back_Angle_exp_v1 for a fixed seat.
  ASSERT_EQ(value("eyellipse1", "Seat_Position"), "1");
  EXPECT_EQ(edit("eyellipse1", {{{"dialog", "Welcome"}, {"do", "finish"}}}), MT_FINISH);
  EXPECT_EQ(resolved("eyellipse1"), before);
  auto params = resolved("eyellipse1");
  // written stays false when the parameter is missing, so an edit that drops the row fails below
  // instead of passing an empty loop.
  bool written = false;
  for (const auto& p : params) {
    if (p.first != "Back_Angle_exp_v1") continue;
    written = true;
    EXPECT_EQ(p.second, "=12.5");
  }
  EXPECT_TRUE(written);
}

TEST_F(EyellipseWizard, OlderInstancesReadTheirExpressionsWithoutTheSuffix) {
  // The old-named expressions, without _v1, are made before the instance that refers to them.
  KBL_init_part(part);
  host::workPart().expressions["Hip_Point_X_exp"] = {"Hip_Point_X_exp", "2900", "length"};
  host::workPart().expressions["Hip_Point_Y_exp"] = {"Hip_Point_Y_exp", "-350", "length"};
  host::workPart().expressions["Hip_Point_Z_exp"] = {"Hip_Point_Z_exp", "610", "length"};
  host::workPart().expressions["Back_Angle_exp"] = {"Back_Angle_exp", "24", "angle"};
  // Parameters as an older instance with Algorithm_version 0 stores them; each expression
  // parameter's value is the old expression's name.
  const char* names[] = {"Algorithm_version", "Standard", "Options", "Vehicle_Class", "Population_Percentile",
                         "Headp_Percentile", "Left_Side", "Hip_Point_X_exp", "Hip_Point_Y_exp", "Hip_Point_Z_exp",
                         "Back_Angle_exp", "Seat_Track_Travel", "Seat_Track_Travel_EEC", "entity_visible",
                         "entity_layer", "entity_color"};
  // Each value pairs by position with the name above it.
  const char* values[] = {"0", "1", "{True, False, False}", "0", "0", "0", "True", "Hip_Point_X_exp",
                          "Hip_Point_Y_exp", "Hip_Point_Z_exp", "Back_Angle_exp", "0", "0",
                          "{True,False,False,False,False,False,False,False,False,False,False,False,False,False}",
                          "{1,2,3,3,1,2,3,3,1,2,3,3,3,3}", "{2,3,6,4,15,3,6,4,1,3,6,4,9,10}"};
  // 16 is the count of names and of values; the instance is made as old1, a child of root:.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "old1", "%kz_zr_eyellipse", 16, names, values), 0);
  double origin[3], matrix[9];
  EXPECT_EQ(0, ZR_create_csys_by_default(part, origin, matrix, nullptr));
  // The edit reads old1 under the old names and finishes at once.
  EXPECT_EQ(edit("old1", {{{"dialog", "Welcome"}, {"do", "finish"}}}), MT_FINISH);
  // Written again in the current form, with the values of the old one.
  EXPECT_EQ(value("old1", "Algorithm_version"), "1");
  auto params = resolved("old1");
  auto find = [&](const char* n) {
    for (auto& p : params)
      if (p.first == n) return p.second;
    return std::string("<none>");
  };
  // The old expression's formula 2900 is now found under the current Hip_Point_X_exp_v1 parameter,
  // and 24 under Back_Angle_exp_v1.
  EXPECT_EQ(find("Hip_Point_X_exp_v1"), "=2900");
  EXPECT_EQ(find("Back_Angle_exp_v1"), "=24");
}

TEST_F(EyellipseWizard, AHostFailureInTheRunIsReportedAndUndone) {
  // ui_main is called without play and with no answers queued: the armed fault throws from the
  // first WIZ_dialog call, so the run ends before any answer is needed.
  host::Model before = host::session().model;
  host::armFault({"WIZ_dialog", 4242, 1, 1, "throw"});
  ZR_ELWIZ_ui_main();
  EXPECT_TRUE(host::session().model == before);  // the vehicle csys made at launch is gone too
  EXPECT_TRUE(host::markNames().empty());
  // Exactly one exception event, carrying the thrown code and naming zr_elwiz_ui as its file.
  std::vector<json> reported = events<json>("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  EXPECT_EQ(reported[0]["file"], "zr_elwiz_ui");
}

TEST_F(EyellipseWizard, AFailureWithTheNoUndoCodeIsNotUndone) {
  // The same thrown failure with the code the test name calls the no-undo code; this time the run
  // keeps its work.
  host::armFault({"WIZ_dialog", 900000, 1, 1, "throw"});
  ZR_ELWIZ_ui_main();
  // The launch's Eyellipse mark remains as the only mark.
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Eyellipse"}));
  EXPECT_FALSE(host::workPart().objects.empty());  // the vehicle csys stays
}

TEST_F(EyellipseWizard, AFailedFinishKeepsTheWizardOpenOnItsStep) {
  // The first rule create returns 12345 instead of throwing, so the failure comes only when the
  // script reaches the finish.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  host::Model before = host::session().model;
  // After the Error message is dismissed the wizard is back on the display step, where the script
  // cancels.
  play({welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}), next("Class & Percentile"),
        next("Class A Parameter"), finish(kDisplay), {{"message", "Error"}, {"press", "OK"}},
        {{"dialog", kDisplay}, {"do", "cancel"}}});
  std::vector<json> errors = events<json>("message");
  ASSERT_FALSE(errors.empty());
  // The last message shows the returned code.
  EXPECT_EQ(errors.back()["lines"], json({"Error code 12345"}));
  EXPECT_TRUE(host::session().model == before);
  // No expression from the failed finish is left in the part.
  EXPECT_TRUE(host::workPart().expressions.empty());
}

TEST_F(EyellipseWizard, AnExpressionErrorSendsTheUserToTheStepThatHoldsTheValue) {
  // The heel point height is the sixth expression a class B finish writes
  // and the third of a SEP2002 adjustable seat; its error code is the same.
  struct Case {
    const char* id;
    json answers;
    int nth;
    const char* expected;
  } cases[] = {
      {"class B", {welcome(), standard({{"Eyellipse(SAE J941)", true}}), next("Class & Percentile", {{"class_b", true}}),
                   next("Class B Parameter"), next("Class B Parameter"), finish(kDisplay)},
       6, "Class B Parameter"},
      {"SEP2002 adjustable seat", {welcome(), standard({{"Eyellipse(SAE J941)", true}}), next("Class & Percentile"),
                                   next("Class A Parameter"), next("Class A Parameter"), finish(kDisplay)},
       3, "Class A Parameter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // start(0) per case, so the fault counters and events begin anew for each script.
    start(0);
    // The nth expression create returns 1050001; nth is chosen so it hits the heel point height in
    // each case.
    host::armFault({"ZR_create_expression_value_units", 1050001, c.nth, 1, "return"});
    json answers = c.answers;
    // The appended answers expect an Expression message, then the step that holds the value, where
    // the run is cancelled.
    answers.push_back({{"message", "Expression"}, {"press", "OK"}});
    answers.push_back({{"dialog", c.expected}, {"do", "cancel"}});
    // Queued directly rather than through play, so the run is called here and the left-over check
    // below names the next unused answer.
    host::user().addAll(answers);
    // Check which step is current when the wizard shows the step again.
    ZR_ELWIZ_ui_main();
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    // The failure is reported once and the user sees it once: in the
    // expression dialog, with no "Error" dialog after it.
    std::vector<json> reported = events<json>("exception");
    ASSERT_EQ(reported.size(), 1u);
    // The reported code and file are not the injected ones: the test expects 3772105 from
    // zr_elwiz_app_definitions.
    EXPECT_EQ(reported.front()["exception"], 3772105);
    EXPECT_EQ(reported.front()["file"], "zr_elwiz_app_definitions");
    std::vector<json> messages = events<json>("message");
    // Exactly one message, so no further Error message follows the Expression one.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["message"], "Expression");
    std::vector<json> dialogs = events<json>("dialog");
    // At least two dialogs were shown; the last one is the step the user was sent to.
    ASSERT_GE(dialogs.size(), 2u);
    // The step shown after the failed finish holds the heel point height.
    bool found = false;
    for (const json& item : dialogs.back()["items"])
      if (item.value("name", "") == "AHP Height Coordinate (H8)") found = true;
    EXPECT_TRUE(found) << dialogs.back().dump();
  }
}

// Navigation: where Next and Back lead from each step, by the choices.
struct Navigation {
  const char* id;
  // Group and step index of the step the case stands on.
  int from[2];
  // Revision index: 0 for SEP2002, 1 for JUN1997, 2 for OCT1985, as the case ids show.
  int standard;
  // Eye, head and EEC flags of the standard step.
  int options[3];
  // 0 for class A, 1 for class B.
  int vehicleClass;
  // The welcome step's non-associate choice.
  bool nonAssociate;
  int travelCode;  // the SEP2002 page 1's TL23 code
  // Group and step expected after Next, then after Back.
  int next[2];
  int back[2];
};

// Rows are {group, step} pairs. For example, "class, SEP2002 A" stands on {2,0} with standard 0
// and class 0: Next goes to {3,3}, the SEP2002 page 1, and Back to the standard step {1,0}. From
// {3,3}, travel code 2 leads Next to the fixed-seat page {3,5}, and code 0 to the adjustable page
// {3,4}.
const Navigation kNavigation[] = {
    {"welcome, associative", {0, 0}, 0, {1, 0, 0}, 0, false, 0, {1, 0}, {0, 0}},
    {"welcome, non-associative", {0, 0}, 0, {1, 0, 0}, 0, true, 0, {0, 1}, {0, 0}},
    {"non-associate step", {0, 1}, 0, {1, 0, 0}, 0, true, 0, {1, 0}, {0, 0}},
    {"standard, eye", {1, 0}, 0, {1, 0, 0}, 0, false, 0, {2, 0}, {0, 0}},
    {"standard, EEC only", {1, 0}, 0, {0, 0, 1}, 0, false, 0, {3, 1}, {0, 0}},
    {"standard after non-associative", {1, 0}, 0, {1, 0, 0}, 0, true, 0, {2, 0}, {0, 1}},
    {"class, JUN1997 A", {2, 0}, 1, {1, 0, 0}, 0, false, 0, {3, 0}, {1, 0}},
    {"class, B", {2, 0}, 0, {1, 0, 0}, 1, false, 0, {3, 1}, {1, 0}},
    {"class, SEP2002 A", {2, 0}, 0, {1, 0, 0}, 0, false, 0, {3, 3}, {1, 0}},
    {"class A page, OCT1985", {3, 0}, 2, {1, 0, 0}, 0, false, 0, {4, 0}, {2, 0}},
    {"class A page, head", {3, 0}, 1, {1, 1, 0}, 0, false, 0, {4, 1}, {2, 0}},
    {"class A page, eye", {3, 0}, 1, {1, 0, 0}, 0, false, 0, {5, 0}, {2, 0}},
    {"class B page 1, eye", {3, 1}, 1, {1, 0, 0}, 1, false, 0, {3, 2}, {2, 0}},
    {"class B page 1, EEC only", {3, 1}, 1, {0, 0, 1}, 1, false, 0, {5, 1}, {1, 0}},
    {"class B page 2, eye", {3, 2}, 1, {1, 0, 0}, 1, false, 0, {5, 0}, {3, 1}},
    {"SEP2002 page 1, fixed seat", {3, 3}, 0, {1, 0, 0}, 0, false, 2, {3, 5}, {2, 0}},
    {"SEP2002 page 1, adjustable", {3, 3}, 0, {1, 0, 0}, 0, false, 0, {3, 4}, {2, 0}},
    {"SEP2002 adjustable page, head", {3, 4}, 0, {0, 1, 0}, 0, false, 0, {4, 1}, {3, 3}},
    {"SEP2002 fixed page, eye", {3, 5}, 0, {1, 0, 0}, 0, false, 2, {5, 0}, {3, 3}},
    {"options, head", {4, 0}, 2, {1, 1, 0}, 0, false, 0, {4, 1}, {3, 0}},
    {"options, class B", {4, 0}, 2, {1, 0, 0}, 1, false, 0, {5, 0}, {3, 2}},
    {"head clearance, OCT1985", {4, 1}, 2, {1, 1, 0}, 0, false, 0, {4, 2}, {4, 0}},
    {"head clearance, SEP2002 fixed", {4, 1}, 0, {1, 1, 0}, 0, false, 2, {4, 2}, {3, 5}},
    {"head clearance two, eye", {4, 2}, 0, {1, 1, 0}, 0, false, 0, {5, 0}, {4, 1}},
    {"head clearance two, head only", {4, 2}, 0, {0, 1, 0}, 0, false, 0, {5, 1}, {4, 1}},
    {"eyellipse display, head", {5, 0}, 1, {1, 1, 0}, 0, false, 0, {5, 1}, {4, 2}},
    {"eyellipse display, OCT1985", {5, 0}, 2, {1, 0, 0}, 0, false, 0, {5, 1}, {4, 0}},
    {"eyellipse display, class B eye", {5, 0}, 1, {1, 0, 0}, 1, false, 0, {5, 1}, {3, 2}},
    {"head display, eye", {5, 1}, 0, {1, 1, 0}, 0, false, 0, {5, 1}, {5, 0}},
    {"head display, head only", {5, 1}, 0, {0, 1, 0}, 0, false, 0, {5, 1}, {4, 1}},
    {"head display, EEC only", {5, 1}, 0, {0, 0, 1}, 0, false, 0, {5, 1}, {3, 1}},
};

TEST_F(EyellipseWizard, NextAndBackFollowTheNavigationTables) {
  for (const Navigation& n : kNavigation) {
    SCOPED_TRACE(n.id);
    start(0);
    // A bare application that is never run through doWizard, so the choices are set directly on
    // its groups and steps.
    Corvane::ZR_ELWIZ_app* app = ZR_ELWIZ_create_app(0);
    ZR_ELWIZ_init_app(app, 0, NULL_TAG);
    app->askStandardGroup()->setStandardOptions("EYELLIPSE", n.standard);
    app->askStandardGroup()->setEyeHeadOptions(n.options);
    app->askClassGroup()->setClassOptions(n.vehicleClass, 0);
    app->askWelcomeGroup()->setNonAssociate(n.nonAssociate);
    char angle[] = "22.0";
    // Step {3,3} is the SEP2002 page 1; its travel code picks the fixed or the adjustable page.
    dynamic_cast<Corvane::ZR_ELWIZ_para_2002_step*>(app->askStep(3, 3))->setpara2002Parameters(n.travelCode, 0, angle, 0);
    // Pass 0 checks Next and pass 1 checks Back, each starting from the same step.
    for (int step = 0; step < 2; ++step) {
      // The start is set again before Back, because Next moved the current step.
      app->setCurrentStepAt(n.from[0], n.from[1]);
      // The step's check passes, so navigation is not held on it.
      app->askStep(n.from[0], n.from[1])->setResult(true);
      if (step == 0) app->onNext();
      else app->onBack();
      const int* expected = step == 0 ? n.next : n.back;
      Corvane::WIZARD_step* current = app->getCurrentStep();
      EXPECT_EQ(current->askGroup()->askIndex(), expected[0]) << (step == 0 ? "next" : "back");
      EXPECT_EQ(current->askIndex(), expected[1]) << (step == 0 ? "next" : "back");
    }
    // Each case creates its own application and deletes it.
    OM_delete_object(app);
  }
}

TEST_F(EyellipseWizard, NextStaysOnAStepThatFailedItsCheck) {
  Corvane::ZR_ELWIZ_app* app = ZR_ELWIZ_create_app(0);
  ZR_ELWIZ_init_app(app, 0, NULL_TAG);
  // The class step's check fails, so Next must leave the current step where it is.
  app->setCurrentStepAt(2, 0);
  app->askStep(2, 0)->setResult(false);
  app->onNext();
  EXPECT_EQ(app->getCurrentStep(), app->askStep(2, 0));
  OM_delete_object(app);
}

TEST_F(EyellipseWizard, FinishCheckStopsAtAHeadClearanceStepNeverVisited) {
  // A user reaches the head display step only through both head clearance
  // steps: the navigator keeps the display group closed until the second
  // was checked. The finish check guards it all the same: an application
  // that stands on the display step, the second head clearance step never
  // visited, finishes there.
  Corvane::ZR_ELWIZ_app* app = ZR_ELWIZ_create_app(0);
  ZR_ELWIZ_init_app(app, 0, NULL_TAG);
  // Head contour only, with revision APR1997, up to the first Options step; the last answer
  // expects Finish to be unavailable and tries to enter the display group through the navigator.
  host::user().addAll(json::array(
      {welcome(), standard({{"Head Position Contour(SAE J1052)", true}, {"Revision#2", "APR1997"}}),
       next("Class & Percentile"), next("Class A Parameter"), next("Options"),
       {{"dialog", "Options"}, {"finish_available", false}, {"navigator", {{"node", "Output & Display"}, {"action", "Edit"}}}}}));
  try {
    app->doWizard();
    ADD_FAILURE() << "the navigator entered the display group";
  } catch (const host::UnplayableAnswer& e) {
    EXPECT_NE(std::string(e.what()).find("cannot enter group \"Output & Display\""), std::string::npos) << e.what();
  }
  // Drops the answers left after the refused one.
  host::user().clear();
  // Stands on display group step 1, the head display, with the second head clearance step never
  // visited.
  app->setCurrentStepAt(Corvane::ZR_ELWIZ_DISPLAY_GROUP, 1);
  host::user().addAll(json::array(
      {finish(kDisplay), {{"message", "Input Validation"}, {"press", "OK"}}, {{"dialog", "Options"}, {"do", "cancel"}}}));
  app->doWizard();
  EXPECT_TRUE(host::user().done());
  OM_delete_object(app);
  std::vector<json> messages = events<json>("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["lines"], json({"No parameters entered for the Head Clearance Step."}));
  // The step shown after it is the second head clearance step.
  bool h41 = false;
  std::vector<json> dialogs = events<json>("dialog");
  for (const json& item : dialogs.back()["items"]) h41 = h41 || item.value("name", "") == "H41";
  EXPECT_TRUE(h41);
  // The failed finish wrote no rule instance.
  EXPECT_TRUE(host::workPart().rules.empty());
}

// Non-associative geometry: the instance is written, its geometry gathered
// into the group "eye_head", and the instance and its expressions removed.
const host::Entity* groupNamed(const char* name) {
  for (const auto& [tag, e] : host::workPart().objects)
    if (e.type == host::kTypeGroup && e.name == name) return &e;
  return nullptr;
}

TEST_F(EyellipseWizard, NonAssociativeInputLeavesPlainGeometryInAGroup) {
  // The first Welcome answer ticks non-associative geometry; Next then leads to the non-associate
  // step {0,1} of the navigation table, whose dialog is also titled Welcome, and Method Input is
  // picked there.
  play({{{"dialog", "Welcome"}, {"set", {{"Create a non-associate Eye/Head geometry", true}}}, {"do", "next"}},
        {{"dialog", "Welcome"}, {"set", {{"Method", "Input"}}}, {"do", "next"}},
        standard({{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}), next("Class & Percentile"),
        next("Class A Parameter"), finish(kDisplay, {{"Surface(3D)", true}})});
  // After the geometry is built, the instance and its expressions are removed.
  EXPECT_TRUE(host::workPart().rules.empty());
  EXPECT_TRUE(host::workPart().expressions.empty());
  const host::Entity* group = groupNamed("eye_head");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->children.size(), 2u);  // the left eyellipse surface and the origin line
  // The first child is a solid that is still alive after the instance was removed.
  EXPECT_EQ(host::findObject(group->children[0])->type, host::kTypeSolid);
  EXPECT_TRUE(host::findObject(group->children[0])->alive);
}

TEST_F(EyellipseWizard, NonAssociativeCopyTakesTheValuesOfAnExistingFeatureAndLeavesItUntouched) {
  // An ordinary JUN1997 instance with its length coordinate set, to serve as the feature that is
  // copied.
  play({welcome(), standard({{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}), next("Class & Percentile"),
        next("Class A Parameter", {{"SgRP Length Coordinate (L31)", "2950"}}),
        finish(kDisplay, {{"Surface(3D)", true}})});
  auto original = resolved("eyellipse1");
  std::size_t expressions = host::workPart().expressions.size();
  // Copy picks eyellipse1 and finishes on the non-associate step itself.
  play({{{"dialog", "Welcome"}, {"set", {{"Create a non-associate Eye/Head geometry", true}}}, {"do", "next"}},
        {{"dialog", "Welcome"},
         {"set", {{"Method", "Copy"}, {"The Existing Eye/Head Feature", "eyellipse1"}}},
         {"do", "finish"}}});
  // The copied feature, the rule count and the expression count are all as they were before the
  // copy.
  EXPECT_EQ(resolved("eyellipse1"), original);
  EXPECT_EQ(host::workPart().rules.size(), 1u);
  EXPECT_EQ(host::workPart().expressions.size(), expressions);
  ASSERT_NE(groupNamed("eye_head"), nullptr);
  // The copy's geometry came from the copied values: its surface exists.
  bool copiedSurface = false;
  for (tag_t t : groupNamed("eye_head")->children)
    copiedSurface = copiedSurface || host::findObject(t)->name == "eyellipse2_0";
  EXPECT_TRUE(copiedSurface);
}

TEST_F(EyellipseWizard, JumpWithoutARunningWizardSaysSo) {
  // Group 2, step 0, asked for while no wizard is running.
  ZR_ELWIZ_jump_s jump = {2, 0};
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  ZR_ELWIZ_jump_to_step_cb(&jump);
  ASSERT_EQ(events<json>("message").size(), 1u);
  // The message box names the jump failure.
  EXPECT_EQ(events<json>("message")[0]["lines"], json({"Error occurred while jumping to selected step."}));
}

}  // namespace wizard_test
