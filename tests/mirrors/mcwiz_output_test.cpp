// The mirror certification wizard's output group and step through the
// scripted user: the colours of a first visit and the ones a location
// shows, the remark lines as the step keeps them, the stored values shown
// again on a second visit, the group's availability and its navigator
// children with their "Edit" actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory.h"
#include "mirrors/zr_mcwiz_rule.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_output_test {

using namespace mctest;
using namespace Corvane;

// Pages the scripted user passes, in order, between the location step and Output Options for a
// driver side mirror under the USA standard; through() walks them.
const std::vector<const char*> kDriverUsa = {
    "Eyellipse",       "Eye Point Distance",      "Mirror Sheet",    "Pivot Point",
    "Bezel Curves",    "Ground Wide Point",       "Convex & Deviate from Standard",
    "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions"};
// The inside walk differs from the driver side one only where Ground Point and Backlite Sheet take
// the places of Bezel Curves and Ground Wide Point.
const std::vector<const char*> kInsideUsa = {
    "Eyellipse",      "Eye Point Distance",           "Mirror Sheet",    "Pivot Point",
    "Ground Point",   "Backlite Sheet",               "Convex & Deviate from Standard",
    "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions"};
// Colour field names in the order shownColors reports them, so position 0 is General, 1 and 2 the
// two eyes, and 3 to 6 the up and down eye fields.
const char* const kColorNames[ZR_MCWIZ_COLOR_COUNT] = {"General",       "Left Eye",     "Right Eye",
                                                        "Left Eye-Up",   "Left Eye-Down", "Right Eye-Up",
                                                        "Right Eye-Down"};

class Output : public McWizard {
 protected:
  void begin() {
    start(0);
    addFace(kMirrorFace);
    addEyellipse();
  }
  // The colour fields of the last output page: value, or -1 when hidden.
  static std::vector<int> shownColors() {
    std::vector<int> out;
    for (const char* name : kColorNames) {
      // A name missing from the page keeps -100, which differs from the -1 of a hidden field, so a
      // missing field fails the comparison.
      int value = -100;
      for (const json& item : lastItems("Output Options"))
        if (item.value("name", "") == name) value = item.value("visible", true) ? item["value"].get<int>() : -1;
      out.push_back(value);
    }
    return out;
  }
  static std::vector<std::string> shownRemarks() {
    for (const json& item : lastItems("Output Options"))
      if (item.value("name", "") == "User Remarks") return item["value"].get<std::vector<std::string>>();
    return {};
  }
};

TEST_F(Output, AFirstVisitShowsColourTwoForTheFieldsItsLocationUses) {
  struct Case {
    const char* location;
    std::vector<const char*> pages;
    std::vector<int> colors;
  };
  // Driver side shows General and both eyes; inside shows General and the four up and down eye
  // fields, with every other field hidden.
  const Case cases[] = {{"Driver Side", kDriverUsa, {2, 2, 2, -1, -1, -1, -1}},
                        {"Inside", kInsideUsa, {2, -1, -1, 2, 2, 2, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    begin();
    // Cancelling on Output Options ends the walk, so that page's first showing is the last one
    // recorded.
    run(concat({step("Welcome"), locstan(c.location, kUsa), through(c.pages), step("Output Options", "cancel")}));
    EXPECT_EQ(shownColors(), c.colors);
    EXPECT_TRUE(shownRemarks().empty());
  }
}

// Back from the report shows what the output step stored.
TEST_F(Output, ASecondVisitShowsTheStoredColoursAndRemarks) {
  begin();
  // Three remark lines go in; by the cleaning rules of the test below they become one, two and an
  // empty line, and the list shown later has no empty line.
  const json set = {{"General", 4}, {"Left Eye", 5}, {"Right Eye", 6}, {"User Remarks", {"one", "\"two\";", ";"}}};
  run(concat({step("Welcome"), locstan("Driver Side", kUsa), through(kDriverUsa),
              step("Output Options", "next", set), step("Report", "back"), step("Output Options", "cancel")}));
  EXPECT_EQ(shownColors(), (std::vector<int>{4, 5, 6, -1, -1, -1, -1}));
  EXPECT_EQ(shownRemarks(), (std::vector<std::string>{"one", "two"}));
}

TEST(McwizOutputRemark, ALineLosesOneEndingSemicolonThenItsEnclosingQuotes) {
  struct Case {
    const char* line;
    const char* kept;
  };
  // A line opening with a quote loses its first and last characters whether or not the last is a
  // quote: an unclosed quoted word keeps unclose.
  const Case cases[] = {
      {"plain", "plain"},
      {"ends;", "ends"},
      {"two;;", "two;"},
      {"\"quoted\";", "quoted"},
      {"\"quoted\"", "quoted"},
      {"\"unclosed", "unclose"},
      {";", ""},
      {"\"", ""},
      {"\";", ""},
      {"", ""},
      {"mid \"quote\" kept", "mid \"quote\" kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ZR_MCWIZ_clean_remark(c.line), c.kept);
  }
}

TEST_F(McWizard, TheOutputGroupOpensWithTheMirrorTargetRestrictionsResult) {
  build();
  WIZARD_step_group* output = app->getGroupAtIndex(ZR_MCWIZ_OUTPUT_GROUP);
  ZR_WIZ_design_step* restrictions = app->askStep(ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_MTRESTRICT_STEP);
  // Availability follows the restriction step's result for both values, false first.
  for (bool result : {false, true}) {
    SCOPED_TRACE(result);
    restrictions->setResult(result);
    EXPECT_EQ(output->isAvailable(), result);
  }
}

// The children are the report's and the output's expressions that exist,
// report first, each with its name, icon and the step its "Edit" action
// jumps to.
TEST_F(McWizard, TheOutputGroupShowsTheDoneOutputAndReportInTheNavigator) {
  build();
  ZR_MCWIZ_opt_group* output = app->askOutputGroup();
  struct Child {
    std::string name;
    std::string icon;
    int step;
  };
  auto children = [&] {
    std::vector<Child> out;
    for (unsigned int i = 0; i < output->askNumChildNodes(); ++i) {
      char* name = output->askChildNodeName(i);
      const char* icon = output->askChildNodeIcon(i);
      WIZ_wiznav_3mb_action_s* action = output->askLeafMb3Actions(i);
      // A null name or icon becomes an empty string; the first action's client holds the jump
      // whose step the Edit action targets.
      out.push_back({name ? name : "", icon ? icon : "", static_cast<ZR_MCWIZ_jump_s*>(action[0].client)->step});
      SM_free(name);
      SM_free(const_cast<char*>(icon));
      freeAction(action);
    }
    return out;
  };
  // Before any expression exists there are no children, yet the group still reports one leaf
  // action.
  EXPECT_TRUE(children().empty());
  EXPECT_EQ(output->askNumLeafMb3Actions(), 1);
  ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_OUTPUT);
  std::vector<Child> one = children();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, "Output Options");
  EXPECT_EQ(one[0].icon, "display_output_sc.bmp");
  EXPECT_EQ(one[0].step, ZR_MCWIZ_OUTPUT_STEP);
  // The report expression, though created second, is listed before the output one.
  ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_REPORT);
  std::vector<Child> two = children();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].name, "Report");
  EXPECT_EQ(two[0].icon, "report_sc.bmp");
  EXPECT_EQ(two[0].step, ZR_MCWIZ_REPORT_STEP);
  EXPECT_EQ(two[1].name, "Output Options");
  ZR_MCWIZ_delete_step_exps(app);
}

}  // namespace mcwiz_output_test
