// Tests of the 2D manikin wizard's "Check" and "Report" steps and groups,
// driven through the scripted user: the tables filled from the instance's
// validation objects (checker order, unknown names, text criteria, rows
// whose checker lacks a result, requirement or expression), Next and
// Finish by the report option, the "View Validation Results", log file
// and illustration buttons, the groups' availability, apply and navigator
// actions.
#include "occupant_checks/zr_2dmwiz_checkers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/expr.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/validation.h"
#include "host/wizard.h"
#include "occupant_checks/zr_2dmwiz_app.h"
#include "occupant_checks/zr_2dmwiz_requirement_server.h"
#include "occupant_checks/zr_2dmwiz_requirements.h"
#include "occupant_test_util.h"

namespace checkers_test {

using json = nlohmann::ordered_json;
using Corvane::ZR_WIZ_design_step;

// The rule class under which every validation object and child rule in these tests is made.
const char kClass[] = "%kz_zr_2dmanikin";

// A table row as the dialog showed it when it closed.
struct Row {
  std::string status, item, criteria, value;
  // Compares all four columns, so EXPECT_EQ can compare whole vectors of rows.
  bool operator==(const Row& o) const {
    return status == o.status && item == o.item && criteria == o.criteria && value == o.value;
  }
};
// Lets gtest print a row that fails a comparison, with its columns split by bars.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.status << " | " << r.item << " | " << r.criteria << " | " << r.value << "}";
}

// What a step dialog held when it closed.
struct Shown {
  // rows holds the table as read at close; next and finish hold whether those buttons were
  // enabled; count is the dialog's number of items, which tests check against the step's item
  // count.
  std::vector<Row> rows;
  bool next = false, finish = false;
  int count = 0;
};

// Registered by run as the step's destructor, it reads the dialog as it closes, since the items
// are no longer there once uiMain has returned.
void capture(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  // client is the Shown that run passed to WIZ_add_destructor; it lives on run's stack until
  // uiMain returns.
  auto* shown = static_cast<Shown*>(client);
  MT_dialog_p d = data->dialog;
  shown->count = d->count;
  shown->next = d->nextEnabled;
  shown->finish = d->finishEnabled;
  // Rows start at ZR_2DMWIZ_TABLE_FIRST_ROW and take ZR_2DMWIZ_TABLE_ROW_ITEMS items each: a
  // status bitmap, then item, criteria and value labels. Reading stops at the first row whose
  // first item is not a bitmap, or when fewer than four items are left.
  for (int i = ZR_2DMWIZ_TABLE_FIRST_ROW; i + 3 < d->count && d->items[i].kind == MT_BITMAP;
       i += ZR_2DMWIZ_TABLE_ROW_ITEMS)
    shown->rows.push_back({d->items[i].bitmap, d->items[i + 1].label, d->items[i + 2].label, d->items[i + 3].label});
}

class Checkers : public occtest::OccupantTest {
 protected:
  // Each test gets a fresh wizard with no instance loaded (NULL_TAG), the rule named m1, and both
  // the posture and the report option on, so Next is offered on the check step.
  void SetUp() override {
    occtest::OccupantTest::SetUp();
    // The requirement server is reset first, so that requirements from an earlier test are not
    // carried into this one.
    ZR_2DMWIZ_requirement_server() = ZR_2dm_requirement_server_s();
    app_ = ZR_2DMWIZ_build_wizard(0);
    ZR_2DMWIZ_init_wizard_data(app_, 0, NULL_TAG);
    app_->setRuleName("m1");
    app_->setPosOption(true);
    app_->setReportOption(true);
  }
  // The wizard is deleted before the base fixture tears the session down.
  void TearDown() override {
    OM_delete_object(app_);
    occtest::OccupantTest::TearDown();
  }

  // Each group here has a single design step, at index 0.
  ZR_WIZ_design_step* step(int group) {
    return static_cast<ZR_WIZ_design_step*>(app_->getGroupAtIndex(group)->getStepAtIndex(0));
  }
  // Runs a step's dialog with the given answers; what it showed, and its result.
  Shown run(int group, const std::vector<json>& answers, int* result = nullptr) {
    Shown shown;
    for (const json& a : answers) host::user().add(a);
    WIZ_add_destructor(step(group), capture, &shown);
    const int rc = step(group)->uiMain();
    if (result) *result = rc;
    return shown;
  }
  static json answer(const char* dialog, const char* action) { return {{"dialog", dialog}, {"do", action}}; }
  // Puts the expression straight into the work part's table under its name, replacing any
  // expression of the same name.
  static void expression(const char* name, const char* formula) {
    host::Expression e;
    e.name = name;
    e.formula = formula;
    host::workPart().expressions[name] = e;
  }
  // Only min and max are set; every other field stays zero-initialised.
  static VALIDATION_requirement_s range(double min, double max) {
    VALIDATION_requirement_s r{};
    r.min = min;
    r.max = max;
    return r;
  }
  // The driving posture object of m1, its checkers as given.
  struct Checker {
    const char* name;
    // Index into the requirements given to postureObject; a negative index binds the checker to
    // NULL_TAG.
    int requirement;  // index into the requirements, -1 none
    // Name of the expression that gives the value; the tests pass "" for a checker with none.
    const char* expression;
  };
  // EXPECT is used here rather than ASSERT, because gtest's ASSERT macros can only be used in
  // functions that return void. The requirements are set first, and the handles they return are
  // what the checkers are bound to.
  static tag_t postureObject(const std::vector<VALIDATION_requirement_s>& requirements,
                             const std::vector<Checker>& checkers) {
    tag_t object = NULL_TAG;
    EXPECT_EQ(ZR_create_validation_app_object("root:m1:", "m1_Driver_Posture", "Driver_Posture", kClass, &object), 0);
    std::vector<tag_t> handles(requirements.size());
    EXPECT_EQ(VALIDATION_APPLICATION_set_requirements(object, static_cast<int>(requirements.size()),
                                                      requirements.data(), handles.data()),
              0);
    std::vector<tag_t> bound;
    std::vector<const char*> names, expressions;
    for (const Checker& c : checkers) {
      // Here a requirement index becomes a handle. Example: with three requirements, index 1 gives
      // handles[1], and -1 gives NULL_TAG.
      bound.push_back(c.requirement < 0 ? NULL_TAG : handles[c.requirement]);
      names.push_back(c.name);
      expressions.push_back(c.expression);
    }
    EXPECT_EQ(VALIDATION_APPLICATION_eval_results(object, static_cast<int>(checkers.size()), bound.data(),
                                                  expressions.data(), names.data()),
              0);
    return object;
  }
  // Counts the transcript events that carry the key; each contains() adds 0 or 1.
  static int count(const char* key) {
    int n = 0;
    for (const auto& e : host::session().transcript) n += e.contains(key);
    return n;
  }

  Corvane::ZR_2DMWIZ_app* app_ = nullptr;
};

// The texts the posture table shows before any validation object fills it. The trailing space in
// the distance criteria belongs to the text and is compared with it.
const std::vector<Row> kPostureStart = {
    {"checkgreen_sc", "Angle\n-Hip Point", "52.67 ~ 65.64", "55.2"},
    {"checkgreen_sc", "Angle\n-SWC", "81.45 ~ 85.55", "83.1"},
    {"checkgreen_sc", "Angle\n-Heel", "45.00 ~ 55.00", "47.9"},
    {"delete_sc", "Dist.\n-Heel-SWC", "720.4 ~ 810.8 ", "820.2"},
};

// Rows are refilled from the checkers in their order. Unknown_Checker fills no row, and a row
// whose checker lacks a requirement or an expression is shown empty.
TEST_F(Checkers, ThePostureTableShowsCheckersInTheirOrderAndEmptiesWhatACheckerLacks) {
  expression("heel_exp", "47.9");
  expression("dist_exp", "820");
  expression("swc_exp", "83");
  VALIDATION_requirement_s text = range(0, 0);
  text.value_type = REQ_VALUE_TEXT;
  text.criterion = "as drawn";
  postureObject({text, range(720, 810), range(80, 90)},
                {{"Heel_Point_Angle", 0, "heel_exp"},
                 {"Unknown_Checker", 1, "dist_exp"},
                 {"Hip_Point_Angle", -1, ""},
                 {"Heel_SWC_Distance", 1, "dist_exp"},
                 {"SWC_Point_Angle", 2, "swc_exp"}});
  const Shown shown = run(Corvane::ZR_2DMWIZ_CHECK_GROUP, {answer("Driving Posture Check", "next")});
  ASSERT_EQ(shown.count, ZR_2DMWIZ_CHECK_ITEM_COUNT);
  // A text requirement shows its criterion as it stands, while a range shows two decimals. For
  // example, range(720, 810) with dist_exp = 820 shows "720.00 ~ 810.00" and "820.00", with the
  // delete_sc status, since 820 lies above 810.
  const std::vector<Row> want = {
      {"checkgreen_sc", "Angle\n-Hip Point", "as drawn", "47.90"},
      kPostureStart[1],
      {"", "Angle\n-Heel", "", ""},
      {"delete_sc", "Dist.\n-Heel-SWC", "720.00 ~ 810.00", "820.00"},
  };
  EXPECT_EQ(shown.rows, want);
}

// A checker bound to its expression by tag (its record gives the tag and no
// text) shows the value of that expression object.
TEST_F(Checkers, ACheckerBoundByTagShowsItsExpressionObjectsValue) {
  char formula[] = "58";
  char* made = nullptr;
  char* second = nullptr;
  tag_t hip = NULL_TAG;
  // The call hands back two strings, which the test frees with SM_free; hip is the tag the checker
  // is bound to.
  ASSERT_EQ(ZR_create_expression_value_units2("m1", "hip_exp", formula, EXP_UNIT_ANGLE, &made, &hip, &second), 0);
  SM_free(made);
  SM_free(second);
  ASSERT_NE(hip, NULL_TAG);
  tag_t object = NULL_TAG;
  ASSERT_EQ(ZR_create_validation_app_object("root:m1:", "m1_Driver_Posture", "Driver_Posture", kClass, &object), 0);
  const VALIDATION_requirement_s requirements[] = {range(50, 60)};
  tag_t handle = NULL_TAG;
  ASSERT_EQ(VALIDATION_APPLICATION_set_requirements(object, 1, requirements, &handle), 0);
  const char* names[] = {"Hip_Point_Angle"};
  // The checker is bound by the expression's tag rather than by name. The value 58 lies inside 50
  // to 60, so the row is green, with two decimals.
  ASSERT_EQ(VALIDATION_APPLICATION_eval_results_by_tag(object, 1, &handle, &hip, names), 0);
  const Shown shown = run(Corvane::ZR_2DMWIZ_CHECK_GROUP, {answer("Driving Posture Check", "next")});
  ASSERT_FALSE(shown.rows.empty());
  EXPECT_EQ(shown.rows[0], (Row{"checkgreen_sc", "Angle\n-Hip Point", "50.00 ~ 60.00", "58.00"}));
}

TEST_F(Checkers, WithoutAValidationObjectThePostureTableKeepsItsFirstTexts) {
  const Shown shown = run(Corvane::ZR_2DMWIZ_CHECK_GROUP, {answer("Driving Posture Check", "next")});
  EXPECT_EQ(shown.rows, kPostureStart);
}

// The fourteen values of Joint_Required_Data give the seven rows their criteria as min/max pairs:
// 20,30 for the first row and 179,181 for the last.
TEST_F(Checkers, TheJointTableShowsTheCheckersTheUpdateMade) {
  const char* names[] = {"Joint_Required_Source_Type", "Joint_Required_Data"};
  const char* values[] = {"0", "{20, 30, 0, 1, 0, 360, 0, 360, 0, 360, 0, 360, 179, 181}"};
  KBL_init_part(CONTEXT_ask_work_part());
  ASSERT_EQ(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", "m1", kClass, 2, names, values), 0);
  // The checkers are made from the rule m1, so the update only runs once the child rule exists.
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  int rc = 0;
  const Shown shown = run(Corvane::ZR_2DMWIZ_REPORT_GROUP, {answer("Joint Angles Report", "finish")}, &rc);
  // Finish gives -2. The report step's status names carry ".bmp", unlike those of the check step.
  EXPECT_EQ(rc, -2);
  ASSERT_EQ(shown.count, ZR_2DMWIZ_REPORT_ITEM_COUNT);
  ASSERT_EQ(shown.rows.size(), 7u);
  EXPECT_EQ(shown.rows[0], (Row{"checkgreen_sc.bmp", "Back Angle(A40)", "20.00 ~ 30.00", "25.00"}));
  EXPECT_EQ(shown.rows[1].status, "delete_sc.bmp");
  EXPECT_EQ(shown.rows[1].criteria, "0.00 ~ 1.00");
  EXPECT_EQ(shown.rows[6], (Row{"checkgreen_sc.bmp", "Hand Angle(Ah)", "179.00 ~ 181.00", "180.00"}));
  EXPECT_EQ(host::session().prompt, "View check report for joint angles at side view");
}

TEST_F(Checkers, TheCheckStepOffersNextWithTheReportAndFinishWithoutIt) {
  struct Case {
    bool report;
    const char* action;
    int result;
  };
  // With the report on, the check step offers Next, which gives -5; without it, Finish is offered
  // and gives -2.
  for (const Case& c : {Case{true, "next", -5}, Case{false, "finish", -2}}) {
    app_->setReportOption(c.report);
    int rc = 0;
    const Shown shown = run(Corvane::ZR_2DMWIZ_CHECK_GROUP, {answer("Driving Posture Check", c.action)}, &rc);
    EXPECT_EQ(rc, c.result) << c.report;
    EXPECT_EQ(shown.next, c.report);
    EXPECT_EQ(shown.finish, !c.report);
    EXPECT_EQ(ZR_2DMWIZ_check_step_next_allowed(), c.report);
    EXPECT_TRUE(app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_CHECK_GROUP)->askReadyForApply());
    EXPECT_EQ(host::session().prompt, "View report of checkers for driving posture");
  }
  // Without the report a Next is not offered at all.
  host::user().add(answer("Driving Posture Check", "next"));
  EXPECT_THROW(step(Corvane::ZR_2DMWIZ_CHECK_GROUP)->uiMain(), host::ScriptError);
}

TEST_F(Checkers, ViewOpensTheValidationNavigatorAndTheLogButtonWritesTheLog) {
  expression("swc_exp", "83");
  const tag_t object = postureObject({range(80, 90)}, {{"SWC_Point_Angle", 0, "swc_exp"}});
  int rc = 0;
  // The log button is pressed first and keeps the dialog open; View then closes it with
  // ZR_2DMWIZ_CHECK_VIEW_BUTTON as its result.
  run(Corvane::ZR_2DMWIZ_CHECK_GROUP,
      {{{"dialog", "Driving Posture Check"}, {"do", "press:textfile"}},
       {{"dialog", "Driving Posture Check"}, {"do", "press:vetmark_results"}}},
      &rc);
  EXPECT_EQ(rc, ZR_2DMWIZ_CHECK_VIEW_BUTTON);
  EXPECT_EQ(count("file_written"), 1);
  // rfind at position 0 returns 0 only when the status begins with the prefix.
  EXPECT_EQ(host::session().status.rfind("Generated Log File: ", 0), 0u) << host::session().status;
  json select;
  // The last navigator selection is kept, and it must be the posture object.
  for (const auto& e : host::session().transcript)
    if (e.contains("partnav_select")) select = e;
  EXPECT_EQ(select["partnav_select"], object);
  EXPECT_EQ(count("menu_button"), 1);
}

TEST_F(Checkers, TheReportStepsButtonsOpenTheNavigatorAndTheIllustration) {
  const char* names[] = {"Joint_Required_Source_Type"};
  const char* values[] = {"0"};
  KBL_init_part(CONTEXT_ask_work_part());
  ASSERT_EQ(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", "m1", kClass, 1, names, values), 0);
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  int rc = 0;
  // The illustration button opens its own dialog, answered with ok, before the step returns with
  // the button's code.
  run(Corvane::ZR_2DMWIZ_REPORT_GROUP,
      {{{"dialog", "Joint Angles Report"}, {"do", "press:Illustration >>"}}, {{"dialog", "Illustration"}, {"do", "ok"}}},
      &rc);
  EXPECT_EQ(rc, ZR_2DMWIZ_REPORT_ILLUSTRATION_BUTTON);
  rc = 0;
  run(Corvane::ZR_2DMWIZ_REPORT_GROUP, {{{"dialog", "Joint Angles Report"}, {"do", "press:vetmark_results"}}}, &rc);
  EXPECT_EQ(rc, ZR_2DMWIZ_REPORT_VIEW_BUTTON);
  EXPECT_EQ(count("menu_button"), 1);
}

// "Info" lists its two lines alone, whatever the validation objects hold,
// in a listing window it opens and closes again.
TEST_F(Checkers, InfoListsItsHeadingAndSummaryLine) {
  expression("swc_exp", "83");
  postureObject({range(80, 90), range(0, 1)},
                {{"SWC_Point_Angle", 0, "swc_exp"}, {"Heel_SWC_Distance", 1, "swc_exp"}, {"Hip_Point_Angle", 0, ""}});
  const struct {
    void (*info)();
    std::vector<std::string> lines;
  } cases[] = {
      {ZR_2DMWIZ_list_checker_info, {"2D Manikin Infomation", "Checker summary content"}},
      {ZR_2DMWIZ_list_report_info, {"2D Manikin Infomation", "Summary content"}},
  };
  for (const auto& c : cases) {
    // The listing is cleared before each call, so each case's lines are compared on their own.
    host::session().listing.clear();
    c.info();
    EXPECT_EQ(host::session().listing, c.lines);
    EXPECT_FALSE(LW_ask_window_open());
  }
}

TEST_F(Checkers, TheGroupsAreAvailableOnceTheInstanceIsWrittenAndTheirAnalysisIsWanted) {
  struct Case {
    bool written, pos, report, check, reportShown;
  };
  // The check group needs the instance written and the posture option on; the report group needs
  // the instance written and the report option on.
  const Case cases[] = {{false, true, true, false, false},
                        {true, true, false, true, false},
                        {true, false, true, false, true},
                        {true, true, true, true, true}};
  for (const Case& c : cases) {
    // Setting the status of the output group's step stands for the instance having been written.
    step(Corvane::ZR_2DMWIZ_OUTPUT_GROUP)->setStatus(c.written);
    app_->setPosOption(c.pos);
    app_->setReportOption(c.report);
    EXPECT_EQ(app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_CHECK_GROUP)->isAvailable(), c.check);
    EXPECT_EQ(app_->getGroupAtIndex(Corvane::ZR_2DMWIZ_REPORT_GROUP)->isAvailable(), c.reportShown);
  }
}

TEST_F(Checkers, ApplySetsTheStepsStatus) {
  for (int group : {Corvane::ZR_2DMWIZ_CHECK_GROUP, Corvane::ZR_2DMWIZ_REPORT_GROUP}) {
    step(group)->setStatus(false);
    app_->getGroupAtIndex(group)->apply();
    EXPECT_TRUE(step(group)->askStatus()) << group;
  }
}

TEST_F(Checkers, TheGroupsOfferViewAndInfoInTheNavigator) {
  for (int group : {Corvane::ZR_2DMWIZ_CHECK_GROUP, Corvane::ZR_2DMWIZ_REPORT_GROUP}) {
    Corvane::WIZARD_step_group* g = app_->getGroupAtIndex(group);
    ASSERT_EQ(g->askNumMb3Actions(), 2);
    WIZ_wiznav_3mb_action_s* actions = g->askMb3Actions();
    EXPECT_STREQ(actions[0].label, "View");
    EXPECT_EQ(actions[0].type, 1);
    EXPECT_EQ(actions[0].flags & WIZ_3MB_ENABLED, WIZ_3MB_ENABLED);
    EXPECT_EQ(actions[0].byteFlag1, 0);
    EXPECT_EQ(actions[0].byteFlag2, 1);
    // View's client names the group's first step as the place to jump to.
    const auto* target = static_cast<const ZR_2DMWIZ_jump_target_s*>(actions[0].client);
    EXPECT_EQ(target->group, group);
    EXPECT_EQ(target->step, 0);
    EXPECT_EQ(actions[0].callback, ZR_2DMWIZ_jump_to_step_cb);
    EXPECT_STREQ(actions[1].label, "Info");
    EXPECT_EQ(actions[1].byteFlag1, 1);
    EXPECT_EQ(actions[1].byteFlag2, 0);
    EXPECT_EQ(actions[1].client, nullptr);
    // Without a running wizard, Info lists its heading and View cannot jump.
    host::session().listing.clear();
    // Info is called with no client and no running wizard, and still lists both lines.
    actions[1].callback(nullptr);
    const std::vector<std::string> want = {
        "2D Manikin Infomation", group == Corvane::ZR_2DMWIZ_CHECK_GROUP ? "Checker summary content" : "Summary content"};
    EXPECT_EQ(host::session().listing, want);
    // With no wizard running, View cannot jump, so its message is answered here before the
    // callback runs.
    host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
    actions[0].callback(actions[0].client);
    // The caller owns what askMb3Actions returns: the jump target and the actions array are both
    // freed with SM_free.
    SM_free(actions[0].client);
    SM_free(actions);
  }
}

}  // namespace checkers_test
