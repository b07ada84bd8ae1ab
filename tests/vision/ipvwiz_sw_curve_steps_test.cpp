// The steering-wheel steps that take curves: what each stores, the loop
// check of each part with its message, one object per part of the wheel,
// Next only while curves are stored, the see-through step's choice, and
// no collectors left on in the library's load state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "host/internal/select.h"
#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_sw_curve_steps_test {

using namespace ipvtest;
using namespace Corvane;

const char* const kSeeThru = "Steering Wheel Seethru Curves Step";
const char* const kChoice = "Do you wish to consider hub openings in the analysis?";

// The label of the steering-wheel step at an index.
std::string labelOf(int step) {
  static const char* const labels[] = {"Steering Wheel Type Step",         "Steering Wheel Outer Rim Step",
                                       "Steering Wheel Inner Rim Step",    "Steering Wheel Rim Section Step",
                                       "Steering Wheel Center Point Step", "Steering Wheel Hub Curve Step",
                                       kSeeThru};
  return labels[step];
}

json allOf(std::initializer_list<json> groups) {
  json all = json::array();
  for (const json& g : groups)
    for (const json& n : g) all.push_back(n);
  return all;
}

class IpvCurves : public IpvWizard {
 protected:
  // The step (3, index) with the choice of hub openings set first when given.
  json pickOn(int index, const json& names, const char* choice = nullptr) {
    json a = picks(labelOf(index).c_str(), names);
    if (choice) a["set"] = {{kChoice, choice}};
    return a;
  }
};

TEST_F(IpvCurves, EachCurvePartStoresItsCurvesAndPassesOnlyTheLoopsItNeeds) {
  struct Case {
    const char* what;
    int step;
    json names;
    const char* choice;  // the see-through step's choice
    const char* title;   // the loop check's error dialog; null: it passes
    std::vector<std::string> lines;
  };
  const std::vector<std::string> rimLines = {"Please modify your selection so that the curves form a closed loop."};
  const Case cases[] = {
      {"outer rim closed", 1, lineNames("outer_rim", 4), nullptr, nullptr, {}},
      {"outer rim open", 1, lineNames("open", 2), nullptr, "Open Loop of Curves",
       {"The definition of the outer rim is required to be a closed\nloop of curves. The selected curves form an "
        "open loop of curves.",
        rimLines[0]}},
      {"inner rim open", 2, lineNames("inner_rim", 3), nullptr, "Open Loop of curves",
       {"The definition of the inner rim is required to be a closed\nloop of curves. The selected curves form an "
        "open loop of curves.",
        rimLines[0]}},
      {"rim section closed", 3, lineNames("rim_section", 3), nullptr, nullptr, {}},
      {"rim section of two loops", 3, allOf({lineNames("hole_a", 3), lineNames("hole_b", 3)}), nullptr,
       "Open Loop of Curves",
       {"The definition of the rim section is required to be a closed\nloop of curves. The selected curves form an "
        "open loop of curves.",
        rimLines[0]}},
      {"hub open", 5, lineNames("hub", 2), nullptr, nullptr, {}},
      {"hub closed", 5, lineNames("inner_rim", 4), nullptr, "Closed Loop of Curves",
       {"The definition of the hub is required to be a open loop of curves.",
        "The selected curves form a closed loop of curves. Please modify your\nselection so that the curves form an "
        "open loop."}},
      {"two hub openings", 6, allOf({lineNames("hole_a", 3), lineNames("hole_b", 3)}), "Yes", nullptr, {}},
      {"one hub opening", 6, lineNames("hole_a", 3), "Yes", nullptr, {}},
      {"open hub opening", 6, lineNames("open", 2), "Yes", "Open Loop of Curves",
       {"The definition of the see-through holes are required to be one or\nmore closed loops of curves. Some of "
        "the selected curves form\nan open loop of curves. Please modify your selection so that\nthe curves form "
        "closed loops."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    json answers = json::array({pickOn(c.step, c.names, c.choice)});
    if (c.title) {
      answers.push_back({{"message", c.title}, {"press", "OK"}});
      answers.push_back(step(labelOf(c.step).c_str(), "cancel"));
    } else {
      answers.push_back(step(c.step == 6 ? "Analysis Type Step" : labelOf(c.step + 1).c_str(), "cancel"));
    }
    drive(ZR_IPVWIZ_SW_GROUP, c.step, answers);
    EXPECT_EQ(stored(static_cast<SW_GraphicType_t>(c.step - 1)), tagsOf(c.names));
    auto* s = app->askStep(ZR_IPVWIZ_SW_GROUP, c.step);
    EXPECT_TRUE(s->askStatus());
    EXPECT_EQ(s->askResult(), c.title == nullptr);
    const std::vector<testutil::Message> said = testutil::messages();
    ASSERT_EQ(said.size(), c.title ? 1u : 0u);
    if (c.title) {
      EXPECT_EQ(said[0].lines, c.lines);
    }
    // Picks are plain lines: no collector is made of them.
    tag_t collector = 1;
    app->askSWGroup()->askOuterRimCollector(&collector);
    EXPECT_EQ(collector, NULL_TAG);
  }
}

TEST_F(IpvCurves, AnObjectServesOnePartOfTheWheelAndLeavesItsOwnPartWhenDeselected) {
  build();
  store(SW_OUTER_RIM, tagsOf(lineNames("outer_rim", 4)));
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_INNER_RIM_STEP,
        json::array({{{"dialog", labelOf(2)}, {"select", {"outer_rim_1", "inner_rim_1", "inner_rim_2"}}},
                     {{"dialog", labelOf(2)}, {"deselect", {"inner_rim_1"}}, {"select", {"inner_rim_2"}},
                      {"do", "cancel"}}}));
  std::vector<std::pair<std::string, bool>> offered;
  for (const json& e : testutil::events("select")) offered.push_back({e["select"], e["accepted"]});
  EXPECT_EQ(offered, (std::vector<std::pair<std::string, bool>>(
                         {{"outer_rim_1", false}, {"inner_rim_1", true}, {"inner_rim_2", true}, {"inner_rim_2", true}})));
  EXPECT_EQ(stored(SW_INNER_RIM), tagsOf({"inner_rim_2"}));
  EXPECT_EQ(stored(SW_OUTER_RIM), tagsOf(lineNames("outer_rim", 4)));
}

// Next is offered once the step holds curves and no longer once the last
// one is deselected; an empty step's check fails without a message.
TEST_F(IpvCurves, NextIsOfferedOnlyWhileTheStepHoldsCurves) {
  build();
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_HUB_STEP,
        json::array({{{"dialog", labelOf(5)}, {"next_available", false}, {"select", {"hub_1"}}},
                     {{"dialog", labelOf(5)}, {"next_available", true}, {"do", "next"}},
                     step(kSeeThru, "back"),
                     {{"dialog", labelOf(5)}, {"next_available", true}, {"deselect", {"hub_1"}}},
                     {{"dialog", labelOf(5)}, {"next_available", false}, {"do", "cancel"}}}));
  EXPECT_TRUE(stored(SW_HUB_CURVES).empty());
  EXPECT_FALSE(static_cast<ZR_IPVWIZ_sw_hub_step*>(app->askStep(3, 5))->check_input());
  EXPECT_TRUE(testutil::messages().empty());
}

TEST_F(IpvCurves, WithoutHubOpeningsTheSeeThroughStepPassesAndKeepsItsCurves) {
  build();
  store(SW_SEETHRU_HOLES, tagsOf(lineNames("open", 2)));
  auto* seeThru = static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(3, 6));
  seeThru->setDefineSeeThrHoles(1);
  // "No" passes whatever is stored and makes nothing selectable.
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP,
        json::array({{{"dialog", kSeeThru}, {"set", {{kChoice, "No"}}}, {"do", "next"}},
                     step("Analysis Type Step", "cancel")}));
  int define = -1;
  seeThru->askDefineSeeThrHoles(&define);
  EXPECT_EQ(define, 0);
  EXPECT_TRUE(seeThru->askResult());
  EXPECT_EQ(stored(SW_SEETHRU_HOLES), tagsOf(lineNames("open", 2)));
  std::vector<std::string> prompts;
  for (const json& e : testutil::events("prompt")) prompts.push_back(e["prompt"]);
  EXPECT_EQ(prompts, std::vector<std::string>({"Select the closed loops of curves that define the see-through holes",
                                               "Click next to continue", "Select the type of obstruction analysis"}));
  EXPECT_TRUE(ZR_IPVWIZ_ask_selection()->pick->triples.empty());
  // "Yes" with nothing stored: Next is not offered and the check fails
  // without a message.
  store(SW_SEETHRU_HOLES, {});
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP,
        json::array({{{"dialog", kSeeThru}, {"next_available", true}, {"set", {{kChoice, "Yes"}}}},
                     {{"dialog", kSeeThru}, {"next_available", false}, {"do", "cancel"}}}));
  EXPECT_FALSE(seeThru->check_input());
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(testutil::events("prompt").back()["prompt"],
            "Select the closed loops of curves that define the see-through holes");
}

// A stored collector is what the step loads; it is replaced only when the
// selection changed during the visit.
TEST_F(IpvCurves, AStoredCollectorIsLoadedAndRemadeOnlyAfterAChange) {
  build();
  const std::vector<tag_t> rim = tagsOf(lineNames("outer_rim", 4));
  UI_SC_rules_s rules;
  rules.texts.push_back(host::ruleText(SC_RULE_CURVES, rim));
  const tag_t old = SC_collectorFactory::from_rules(rim[0], &rules);
  store(SW_OUTER_RIM, rim);
  app->askSWGroup()->setOuterRimCollector(old);
  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_OUTER_RIM_STEP,
        json::array({step(labelOf(1).c_str(), "next"), step(labelOf(2).c_str(), "cancel")}));
  tag_t collector = NULL_TAG;
  app->askSWGroup()->askOuterRimCollector(&collector);
  EXPECT_EQ(collector, old);
  // The list came from the collector's rule, highlighted.
  const json highlights = testutil::events("highlight");
  ASSERT_FALSE(highlights.empty());
  EXPECT_EQ(highlights.front()["highlight"], json(rim));

  drive(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_OUTER_RIM_STEP,
        json::array({{{"dialog", labelOf(1)}, {"select", {"open_1"}}, {"do", "cancel"}}}));
  app->askSWGroup()->askOuterRimCollector(&collector);
  EXPECT_NE(collector, old);
  EXPECT_NE(collector, NULL_TAG);
  EXPECT_EQ(RM_ask_alive_state(old), 0);
}

// A run that a failure ends while a curve step's collectors are on leaves
// them on in the wizard's selection; the library's load state has them
// off, so that no filter asks a step gone with that run.
TEST_F(IpvWizard, TheLibrarysLoadStateHasNoCollectorsLeftOnByARunAFailureEnded) {
  eyellipse("eye_a");
  host::armFault({"RM_ask_entity_type_and_subtype", 79, 1, 1, "return"});
  json answers = concat({toPanel(), panelStep()});
  answers.push_back(step("Steering Wheel Type Step"));
  answers.push_back(picks("Steering Wheel Outer Rim Step", lineNames("outer_rim", 4)));
  run(answers);
  const std::vector<json> reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 79);
  ASSERT_TRUE(ZR_IPVWIZ_ask_selection()->collectorsEnabled);
  ZR_reset_library_state();
  EXPECT_FALSE(ZR_IPVWIZ_ask_selection()->collectorsEnabled);
  EXPECT_EQ(ZR_IPVWIZ_ask_selection()->collectorData, nullptr);
  EXPECT_EQ(SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection())->entries.size(), 0u);
}

}  // namespace ipvwiz_sw_curve_steps_test
