// Point picking on the template pages and the option step's dialog, driven
// as a user does: picks fill the page's rows in turn (the last row again
// after the end), a page that cannot pick asks in the point dialog; the
// optional points typed, picked or mirrored through the template's mirror
// plane, the stabilizer bar's Y-sign rule, the zero-point check on Next and
// the motion scenario environment entered without a stabilizer bar.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/internal/ui.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/undo.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_option_step_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

class EvtOption : public ::testing::Test {
 protected:
  void start(int kind) {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
    motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
    dynamic_cast<ZR_EVTWIZ_selection_step*>(motion->getStepAtIndex(1))->setSelIndex(kind);
    motion->setTemplateType(kind);
    page0 = dynamic_cast<ZR_EVTWIZ_template_step*>(motion->getStepAtIndex(2));
    option = dynamic_cast<ZR_EVTWIZ_option_step*>(motion->getStepAtIndex(4));
    SM_free(ZR_EVTWIZ_ask_macpherson()->center_line_curves);
    SM_free(ZR_EVTWIZ_ask_macpherson()->right_line_curves);
    *ZR_EVTWIZ_ask_macpherson() = sMacpherson_Suspension{};
    SM_free(ZR_EVTWIZ_ask_fivelink()->joints);
    *ZR_EVTWIZ_ask_fivelink() = sFiveLinkAxle_Suspension{};
    ASSERT_EQ(HK_ZR_MAC_SUSP_initial(ZR_EVTWIZ_ask_macpherson()), 0);
    ASSERT_EQ(HK_ZR_FLA_SUSP_initial(ZR_EVTWIZ_ask_fivelink()), 0);
    ZR_EVTWIZ_option_current_point = 0;
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    host::resetSession();
  }
  template <class Step>
  int run(Step* step, int group, int index, const std::string& answers) {
    app->setCurrentStepAt(group, index);
    return testutil::playStep(step, Json::parse(answers));
  }
  static std::vector<double> pt(const double* p) { return {p[0], p[1], p[2]}; }
  static std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (const Json& m : testutil::events("message")) out.push_back(m["message"]);
    return out;
  }
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_motion_group* motion = nullptr;
  ZR_EVTWIZ_template_step* page0 = nullptr;
  ZR_EVTWIZ_option_step* option = nullptr;
};

// Three picks on page 0 fill rows 1 to 3; seven picks end on row 6.
TEST_F(EvtOption, PicksFillTheTemplateRowsInTurn) {
  start(0);
  page0->setStatus(true);
  std::string answers = R"([{"dialog": "Template Step", "pick": [1, -11, 1]},
      {"dialog": "Template Step", "pick": [2, -12, 2]},
      {"dialog": "Template Step", "pick": [3, -13, 3], "expect": {"@9": 2, "@10": -12, "@11": 2}, "do": "back"}])";
  EXPECT_EQ(run(page0, 3, 2, answers), MT_BACK);
  const sMacpherson_Suspension* m = ZR_EVTWIZ_ask_macpherson();
  EXPECT_EQ(pt(m->bottom_of_strut), (std::vector<double>{1, -11, 1}));
  EXPECT_EQ(pt(m->ball_joint), (std::vector<double>{2, -12, 2}));
  EXPECT_EQ(pt(m->outer_drive_joint), (std::vector<double>{3, -13, 3}));
  EXPECT_EQ(page0->askPointIndex(), 4);
  answers = "[";
  for (int i = 1; i <= 7; ++i)
    answers += std::string(i > 1 ? "," : "") + R"({"dialog": "Template Step", "pick": [)" + std::to_string(i * 10) +
               ", -50, 5]" + (i == 7 ? R"(, "do": "back"})" : "}");
  answers += "]";
  EXPECT_EQ(run(page0, 3, 2, answers), MT_BACK);
  EXPECT_EQ(pt(m->tirerod_outer), (std::vector<double>{70, -50, 5}));
  EXPECT_EQ(page0->askPointIndex(), 6);
}

// Clicking into a row makes it the one the next pick fills, on either page
// and on the option step; the picks go on from there.
TEST_F(EvtOption, ClickingIntoARowMakesItTheOneAPickFills) {
  start(0);
  page0->setStatus(true);
  const sMacpherson_Suspension* m = ZR_EVTWIZ_ask_macpherson();
  const std::vector<double> first = pt(m->bottom_of_strut);
  EXPECT_EQ(run(page0, 3, 2, R"([{"dialog": "Template Step", "focus": "(4) Inner Drive Joint#2", "pick": [4, -14, 4]},
      {"dialog": "Template Step", "pick": [5, -15, 5]},
      {"dialog": "Template Step", "expect": {"@17": 4, "@18": -14, "@21": 5}, "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(pt(m->inner_drive_joint), (std::vector<double>{4, -14, 4}));
  EXPECT_EQ(pt(m->wheel_centerline), (std::vector<double>{5, -15, 5}));
  EXPECT_EQ(pt(m->bottom_of_strut), first);
  EXPECT_EQ(page0->askPointIndex(), 6);

  auto* page1 = dynamic_cast<ZR_EVTWIZ_template_step*>(motion->getStepAtIndex(3));
  page1->setPageIndex(1);
  const std::vector<double> inner = pt(m->tirerod_inner);
  EXPECT_EQ(run(page1, 3, 3, R"([{"dialog": "Template Step2", "focus": "(8) Strut Center#3", "pick": [8, -18, 8],
      "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(pt(m->strut_center), (std::vector<double>{8, -18, 8}));
  EXPECT_EQ(pt(m->tirerod_inner), inner);
  EXPECT_EQ(page1->askPointIndex(), 3);

  // The option step: with the stabilizer bar the upper link is current;
  // a click into the bushing's row sends the pick there.
  const std::vector<double> upper = pt(m->upper_stabilizer_link);
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "set": {"Use stabilizer bar": true}},
      {"dialog": "Option Step", "focus": "(14) Stabilizer Bushing", "pick": [14, -314, 14], "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(pt(m->stabilizer_bushing), (std::vector<double>{14, -314, 14}));
  EXPECT_EQ(pt(m->upper_stabilizer_link), upper);
  // A hidden row cannot be clicked into: kind 0 shows four rows on page 1.
  app->setCurrentStepAt(3, 3);
  host::user().addAll(Json::parse(R"([{"dialog": "Template Step2", "focus": "@30", "do": "back"}])"));
  EXPECT_THROW(page1->uiMain(), host::ScriptError);
  host::user().clear();
}

// A page that cannot pick ends with 888 and asks for the current row's
// point in the point dialog; the wizard then shows the page again.
TEST_F(EvtOption, APageThatCannotPickAsksInThePointDialog) {
  start(0);
  page0->setStatus(true);
  host::armFault({"UI_POINT_activate_selection", 630001});
  EXPECT_EQ(run(page0, 3, 2, R"([{"point": [5, -55, 15]}])"), 888);
  EXPECT_EQ(pt(ZR_EVTWIZ_ask_macpherson()->bottom_of_strut), (std::vector<double>{5, -55, 15}));
  EXPECT_EQ(page0->askPointIndex(), 2);
}

// MacPherson: a pick goes to the current optional point; switching the
// asymmetric bushing off mirrors the stabilizer bushing through the mirror
// plane; a stabilizer link on the other side is refused on each change and
// on Next, one at y = 0 agrees with either side.
TEST_F(EvtOption, TheStabilizerBarIsPickedMirroredAndChecked) {
  start(0);
  sMacpherson_Suspension* m = ZR_EVTWIZ_ask_macpherson();
  const std::vector<double> bushing = pt(m->stabilizer_bushing);
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "expect": {"Asymmetric inner joint": false},
      "set": {"Use stabilizer bar": true}},
      {"dialog": "Option Step", "pick": [100, -300, 50]},
      {"dialog": "Option Step", "set": {"Asymmetric bushing joint": true}},
      {"dialog": "Option Step", "set": {"Asymmetric bushing joint": false}, "do": "next"}])"),
            MT_NEXT);
  EXPECT_TRUE(m->use_stabilizer_bar);
  EXPECT_TRUE(option->askUseStabBar());
  EXPECT_EQ(pt(m->upper_stabilizer_link), (std::vector<double>{100, -300, 50}));
  EXPECT_EQ(option->askPointIndex(), 3);
  EXPECT_TRUE(m->symmetic_bushing);
  EXPECT_EQ(pt(m->opposite_bushing), (std::vector<double>{bushing[0], -bushing[1], bushing[2]}));
  // The stabilizer bar step comes next: the scenario is not entered.
  EXPECT_TRUE(testutil::events("pre_enter_scenario").empty());

  host::session().transcript = nlohmann::json::array();
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step",
      "set": {"@21": 120, "@22": -320, "@23": 40, "@17": 110, "@19": 45, "@18": 300}},
      {"message": "Y Value Input Validation", "press": "OK"},
      {"dialog": "Option Step", "set": {"Asymmetric bushing joint": true}},
      {"dialog": "Option Step", "set": {"Asymmetric bushing joint": false}, "do": "next"},
      {"message": "Y Value Input Validation", "press": "OK"},
      {"message": "Y Value Input Validation", "press": "OK"}])"),
            0);
  EXPECT_EQ(pt(m->opposite_bushing), (std::vector<double>{120, 320, 40}));
  EXPECT_EQ(pt(m->lower_stabilizer_link), (std::vector<double>{110, 300, 45}));
  // The bushing mirrored again: the upper link is current.
  EXPECT_EQ(ZR_EVTWIZ_option_current_point, 2);

  host::session().transcript = nlohmann::json::array();
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "set": {"@18": 0}, "do": "next"}])"), MT_NEXT);
  EXPECT_TRUE(titles().empty());
  // The current optional point outlives the dialog, until a fresh load.
  EXPECT_EQ(ZR_EVTWIZ_option_current_point, 2);
  ZR_reset_library_state();
  EXPECT_EQ(ZR_EVTWIZ_option_current_point, 0);
}

// Without optional points Next enters the scenario environment inside its
// own undo mark, which is gone afterwards.
TEST_F(EvtOption, WithoutAStabilizerBarNextEntersTheScenario) {
  start(0);
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "expect": {"Use stabilizer bar": false}, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(testutil::events("pre_enter_scenario").size(), 1u);
  EXPECT_TRUE(titles().empty());
  EXPECT_TRUE(host::markNames().empty());
  // A failing entry undoes to its mark, which stays, and passes the
  // failure on to the launch.
  host::armFault({"SFMOD_pre_enter_scenario", 4711});
  app->setCurrentStepAt(3, 4);
  host::user().addAll(Json::parse(R"([{"dialog": "Option Step", "do": "next"}])"));
  EXPECT_THROW(option->uiMain(), Corvane::Error::Exception);
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"ZR Enter Scenario"});
  host::clearFaults();
  // An asymmetric inner joint left at the origin is refused.
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "set": {"Asymmetric inner joint": true}, "do": "next"},
      {"message": "Point Value Input Validation", "press": "OK"}])"),
            0);
  EXPECT_FALSE(ZR_EVTWIZ_ask_macpherson()->symmetic_inner_joint);
}

// A mark that cannot be set is reported and Next still enters the scenario,
// the points the user entered kept, instead of a failure that undoes the
// whole run.
TEST_F(EvtOption, AMarkThatCannotBeSetIsReportedAndTheScenarioIsEntered) {
  start(0);
  const std::vector<double> before = pt(ZR_EVTWIZ_ask_macpherson()->ball_joint);
  host::armFault({"UNDO_KZ_set_mark", 4711, 1, 1, "return"});
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "do": "next"}])"), MT_NEXT);
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_evtwiz_option_step_definitions");
  const std::string text = reported[0].dump();
  EXPECT_NE(text.find("Failed to set UNDO mark - code  4711"), std::string::npos) << text;
  EXPECT_EQ(testutil::events("pre_enter_scenario").size(), 1u);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(pt(ZR_EVTWIZ_ask_macpherson()->ball_joint), before);
}

// Next brings the model up to date when updates are pending, whether the
// stabilizer bar step or the scenario comes next.
TEST_F(EvtOption, NextRunsThePendingModelUpdate) {
  for (bool stabilizer : {false, true}) {
    SCOPED_TRACE(stabilizer ? "with a stabilizer bar" : "without a stabilizer bar");
    start(0);
    host::Entity line;
    line.type = host::kTypeLine;
    line.data = {10, 0, 0};
    const tag_t doomed = host::addObject(host::session().model.workPart, line);
    ASSERT_EQ(UPDATE_log_entity_to_delete(doomed), 0);
    const std::string set = stabilizer ? R"(, "set": {"Use stabilizer bar": true})" : "";
    EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step")" + set + R"(, "do": "next"}])"), MT_NEXT);
    const host::Entity* left = host::findObject(doomed);
    EXPECT_TRUE(left == nullptr || !left->alive);
    EXPECT_FALSE(UPDATE_ask_update_pending());
    EXPECT_EQ(testutil::events("update").size(), 1u);
    EXPECT_EQ(testutil::events("pre_enter_scenario").size(), stabilizer ? 0u : 1u);
    // Nothing pending: no update.
    host::session().transcript = nlohmann::json::array();
    EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "do": "next"}])"), MT_NEXT);
    EXPECT_TRUE(testutil::events("update").empty());
    OM_delete_object(app);
    app = nullptr;
  }
}

// Five-link: "Asymmetric bumper joints" with the lower bumper left at the
// origin is refused; switched off, the bumpers are the mirrors of the
// same-side bumpers.
TEST_F(EvtOption, FiveLinkBumpersAreCheckedOrMirrored) {
  start(3);
  sFiveLinkAxle_Suspension* f = ZR_EVTWIZ_ask_fivelink();
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "set": {"Asymmetric bumper joints": true,
      "@17": 10, "@18": 20, "@19": 30}, "do": "next"},
      {"message": "Point Value Input Validation", "press": "OK"}])"),
            0);
  EXPECT_FALSE(f->symmetic_bumper);
  EXPECT_EQ(run(option, 3, 4, R"([{"dialog": "Option Step", "set": {"Asymmetric bumper joints": false},
      "do": "next"}])"),
            MT_NEXT);
  EXPECT_TRUE(f->symmetic_bumper);
  const double* lower = f->bumper_center_lower;
  EXPECT_EQ(pt(f->opposite_bumper_lower), (std::vector<double>{lower[0], -lower[1], lower[2]}));
}

}  // namespace evtwiz_option_step_test
