// The instrument panel visibility wizard's welcome, eyellipse, analysis type
// and display steps: the eyellipses offered, the analysis choice, the
// display rows a first visit shows by analysis, the layer check, and the
// stored values and availability of their groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/defaults.h"
#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_steps_test {

using namespace ipvtest;
using namespace Corvane;

// The four display rows in output order; output 0 owns the items "Layer" and "Color", and output k
// above 0 owns "Layer#k+1" and "Color#k+1".
const char* const kRows[] = {"Instrument Panel Obstruction", "Steering Wheel Vision Faces",
                             "Smart Switches/Levers Obstruction", "Smart Switches/Levers Vision Faces"};
// Labels of the three analysis toggles; toDisplay's argument indexes this array, and index 0 is
// the one that leaves out the switch step.
const char* const kAnalysis[] = {"Steering Wheel Obstruction Analysis", "Smart Switches/levers Obstruction Analysis",
                                 "Combined Obstruction Analysis"};

// The answers up to the display step with the analysis option chosen.
json toDisplay(int analysis) {
  // Answers the welcome, eyellipse and panel steps, with the eyellipse step's item "@6" set to
  // eye_a, then appends the wheel steps.
  json all = concat({step("WelcomeStep"), step("Eyellipse Step", "next", {{"@6", "eye_a"}}), panelStep()});
  all = concat({all, throughWheel()});
  all.push_back(step("Analysis Type Step", "next", {{kAnalysis[analysis], true}}));
  // Only analyses 1 and 2 pass through the switch step, so for analysis 0 the analysis step's
  // answer is the last element; the toggle test relies on that when it erases it.
  if (analysis != 0) all.push_back(switchStep());
  return all;
}

// An item of the items a dialog showed, by name.
json item(const json& items, const std::string& name) {
  // The first item with a matching name wins; an unmatched name gives a null json, so an
  // expectation on it fails rather than finding a stale value.
  for (const json& i : items)
    if (i.value("name", std::string()) == name) return i;
  return json();
}

class IpvSteps : public IpvWizard {
 protected:
  // Every test needs eye_a to exist so the eyellipse step can offer it; the looped tests register
  // it again after each start(0).
  void SetUp() override {
    IpvWizard::SetUp();
    eyellipse("eye_a");
  }
};

TEST_F(IpvSteps, AFirstVisitOfTheDisplayStepShowsTheOutputsOfTheAnalysis) {
  struct Case {
    int analysis;
    int on[4];
  };
  // Per analysis, which rows a first visit turns on: e.g. analysis 0 gives rows 0 and 1 on and
  // both switch rows off, while analysis 2 turns on all four.
  const Case cases[] = {{0, {1, 1, 0, 0}}, {1, {1, 0, 1, 1}}, {2, {1, 1, 1, 1}}};
  // First-visit colour per output in kRows order, whatever the analysis.
  const int colours[4] = {1, 2, 4, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analysis);
    start(0);
    eyellipse("eye_a");
    // Cancelling at the display step keeps its first-visit items as the last ones recorded.
    run(concat({toDisplay(c.analysis), step("Display Step", "cancel")}));
    const json items = lastItems("Display Step");
    ASSERT_EQ(items.size(), 21u);
    for (int output = 0; output < 4; ++output) {
      SCOPED_TRACE(output);
      // Builds the item suffix: output 0 gives "Layer", output 2 gives "Layer#3".
      const std::string n = output == 0 ? "" : "#" + std::to_string(output + 1);
      const json toggle = item(items, kRows[output]);
      EXPECT_EQ(toggle["value"], c.on[output] == 1);
      // The outputs of the switches belong to an analysis of them.
      EXPECT_EQ(toggle.value("sensitive", true), output < 2 || c.analysis != 0);
      EXPECT_EQ(item(items, "Layer" + n)["value"], base_Layer_AskWork());
      EXPECT_EQ(item(items, "Color" + n)["value"], colours[output]);
      // A row's layer and colour fields can be edited only while that row is on.
      EXPECT_EQ(item(items, "Layer" + n).value("sensitive", true), c.on[output] == 1);
      EXPECT_EQ(item(items, "Color" + n).value("sensitive", true), c.on[output] == 1);
    }
  }
}

TEST_F(IpvSteps, ALayerOutsideOneTo256IsRefusedOnlyForAnOutputThatIsSaved) {
  struct Case {
    const char* what;
    json set;
    bool refused;
  };
  // Layer 0 and 257 fail on a saved row, 256 passes as the top of the range, and 0 on output 1
  // passes because that row's toggle is turned off.
  const Case cases[] = {
      {"0 on", {{"Layer", 0}}, true},
      {"257 on", {{"Layer#2", 257}}, true},
      {"256 on", {{"Layer", 256}}, false},
      {"0 off", {{"Layer#2", 0}, {kRows[1], false}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    eyellipse("eye_a");
    json answers = concat({toDisplay(0), step("Display Step", "finish", c.set)});
    if (c.refused)
      answers = concat({answers, {{"message", "Invalid Layer"}, {"press", "OK"}}, step("Display Step", "cancel")});
    run(answers);
    const std::vector<testutil::Message> said = testutil::messages();
    ASSERT_EQ(said.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      // The message's first line names the row whose layer failed, so a failure in Layer#2 names
      // the wheel vision face.
      const bool second = c.set.contains("Layer#2");
      EXPECT_EQ(said[0].lines, std::vector<std::string>(
                                   {second ? "Layer of steering wheel vision face:" : "Layer of steering whell obstruction:",
                                    "The value of layer entered is outside the allowed range.",
                                    "The value of layer should be in range of 1 - 256, please\nmodify the entered value "
                                    "of layer"}));
    }
    // A refused finish stays on the display step and ends undone.
    EXPECT_EQ(hasMark("Instrument Panel Visibility"), !c.refused);
  }
}

// A layer the check refused takes the user back to the display step, which
// shows the rows as the user left them (the refused layer to correct, the
// other rows' layers and colours as chosen), never the first visit's; the
// corrected rows are what Finish writes.
TEST_F(IpvSteps, ARefusedLayerKeepsTheRowsTheUserLeftForCorrection) {
  // Output 0 gets an out-of-range layer while output 1's layer and colour are changed, so the
  // second visit can show whether those edits survive.
  const json set = {{"Layer", 300}, {"Layer#2", 7}, {"Color#2", 9}};
  // Next runs the same layer check as Finish; the corrected finish then sets only output 0's
  // layer.
  run(concat({toDisplay(0), step("Display Step", "next", set), {{"message", "Invalid Layer"}, {"press", "OK"}},
              step("Display Step", "finish", {{"Layer", 12}})}));
  std::vector<json> visits;
  for (const json& d : testutil::events("dialog"))
    if (d["dialog"] == "Display Step") visits.push_back(d["items"]);
  // Two visits: the first, and the return after the refusal.
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(item(visits[1], "Layer")["value"], 300);
  EXPECT_EQ(item(visits[1], "Layer#2")["value"], 7);
  EXPECT_EQ(item(visits[1], "Color#2")["value"], 9);
  // Finish stores the values as strings under kz_zr_ipv1: 12 from the correction, 7 and 9 kept
  // from the earlier answer.
  EXPECT_EQ(value("kz_zr_ipv1", "layer_of_sw_obstruction"), "12");
  EXPECT_EQ(value("kz_zr_ipv1", "layer_of_sw_vision_face"), "7");
  EXPECT_EQ(value("kz_zr_ipv1", "color_of_sw_vision_face"), "9");
}

TEST_F(IpvSteps, ChoosingTheWheelAloneAfterAVisitTurnsTheSwitchOutputsOff) {
  // Visits the display step under the combined analysis, goes back to choose the wheel alone,
  // visits again, then goes back and forward without changing the analysis for a third visit.
  run(concat({toDisplay(2), step("Display Step", "back"), step("Steering Wheel Smart Swtich Step", "back"),
              step("Analysis Type Step", "next", {{kAnalysis[0], true}}), step("Display Step", "back"),
              step("Analysis Type Step", "next"), step("Display Step", "cancel")}));
  std::vector<json> visits;
  for (const json& d : testutil::events("dialog"))
    if (d["dialog"] == "Display Step") visits.push_back(d["items"]);
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(item(visits[0], kRows[2])["value"], true);
  // After the wheel-alone choice both later visits keep the wheel row on, show the switch rows
  // off, and grey out the last one.
  for (std::size_t v = 1; v < 3; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(item(visits[v], kRows[1])["value"], true);
    EXPECT_EQ(item(visits[v], kRows[2])["value"], false);
    EXPECT_EQ(item(visits[v], kRows[3])["value"], false);
    EXPECT_EQ(item(visits[v], kRows[3]).value("sensitive", true), false);
  }
}

TEST_F(IpvSteps, TheAnalysisTogglesActAsOneChoiceAndTheChoiceDecidesTheSwitchStep) {
  struct Case {
    json set;
    bool switches;
  };
  // Setting a toggle false leaves the analysis unchanged, and among several clicks the last set
  // toggle is the choice; the second answer therefore still leads through the switch step.
  const Case cases[] = {
      // Clicking the set toggle again leaves it set.
      {{{kAnalysis[0], false}}, false},
      {{{kAnalysis[2], true}, {kAnalysis[2], false}}, true},
      {{{kAnalysis[1], true}}, true},
      {{{kAnalysis[1], true}, {kAnalysis[0], true}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.dump());
    start(0);
    eyellipse("eye_a");
    json answers = concat({toDisplay(0)});
    // Drops toDisplay(0)'s analysis answer so the case's clicks replace it.
    answers.erase(answers.size() - 1);
    answers.push_back(step("Analysis Type Step", "next", c.set));
    // The next dialog shows whether the switch step was chosen; answering back returns to the
    // analysis step so its final state can be read.
    if (c.switches) answers.push_back(step("Steering Wheel Smart Swtich Step", "back"));
    else answers.push_back(step("Display Step", "back"));
    answers.push_back(step("Analysis Type Step", "cancel"));
    run(answers);
    const json items = lastItems("Analysis Type Step");
    int set = 0;
    // Counts the toggles that are set; exactly one must remain.
    for (const char* label : kAnalysis) set += item(items, label)["value"].get<bool>() ? 1 : 0;
    EXPECT_EQ(set, 1);
  }
}

TEST_F(IpvSteps, OnlyEyellipsesDrawnAsEllipsesAreOffered) {
  for (bool ellipses : {true, false}) {
    SCOPED_TRACE(ellipses);
    start(0);
    // The second argument decides whether eye_a is drawn as an ellipse.
    eyellipse("eye_a", ellipses);
    run(json::array({step("WelcomeStep"), step("Eyellipse Step", "cancel")}));
    bool listed = false;
    for (const json& i : lastItems("Eyellipse Step"))
      if (i.contains("choices"))
        for (const json& choice : i["choices"]) listed = listed || choice == "eye_a";
    EXPECT_EQ(listed, ellipses);
  }
}

TEST_F(IpvSteps, TheAnalysisAndDisplayGroupsBecomeAvailableWhenTheStepBeforeThemIsDone) {
  struct Case {
    int modelType;
    int analysis;
    ZR_IPVWIZ_position_s done;
    bool analysisAvailable;
    bool displayAvailable;
  };
  // Each case marks one (group, step) as done: for model type 0 the analysis group opens after
  // (3,6) but not after (3,8), which opens it for model type 1; the display group opens after
  // (4,0) with analysis 0, not with analysis 1, and after (5,0) with analysis 2.
  const Case cases[] = {
      {0, 0, {3, 6}, true, false}, {0, 0, {3, 8}, false, false}, {1, 0, {3, 8}, true, false},
      {0, 0, {4, 0}, false, true}, {0, 1, {4, 0}, false, false}, {0, 2, {5, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modelType << " " << c.analysis << " (" << c.done.group << ","
                                    << c.done.step << ")");
    // Each case builds a fresh application so that only this case's step is marked done.
    if (app) OM_delete_object(app);
    build();
    app->askSWGroup()->setModelType(c.modelType);
    app->askAnalysisGroup()->setAnalysisOption(c.analysis);
    app->askStep(c.done.group, c.done.step)->setStatus(true);
    EXPECT_EQ(app->askAnalysisGroup()->isAvailable(), c.analysisAvailable);
    EXPECT_EQ(app->askDisplayGroup()->isAvailable(), c.displayAvailable);
  }
}

TEST_F(IpvSteps, TheDisplayGroupHoldsFourOutputsOnceSetAndSkipsNegativeSwitchesAndColours) {
  build();
  ZR_IPVWIZ_display_group* group = app->askDisplayGroup();
  int on = 0, layer = 0, colour = 0;
  group->askDisplayOptions(0, &on, &layer, &colour);
  // An output that was never set reports -1 for all three values.
  EXPECT_EQ(std::vector<int>({on, layer, colour}), std::vector<int>({-1, -1, -1}));
  group->setDisplayOptions(2, 1, 7, 5);
  // A -1 for on or colour leaves that value as it was, so only the layer changes from 7 to 9.
  group->setDisplayOptions(2, -1, 9, -1);
  group->askDisplayOptions(2, &on, &layer, &colour);
  EXPECT_EQ(std::vector<int>({on, layer, colour}), std::vector<int>({1, 9, 5}));
  // Null pointers skip the layer and colour; output 3 reports 0 for on, while output 4 is outside
  // the four outputs and reports -1.
  group->askDisplayOptions(3, &on, nullptr, nullptr);
  EXPECT_EQ(on, 0);
  group->askDisplayOptions(4, &on, nullptr, nullptr);
  EXPECT_EQ(on, -1);
}

TEST_F(IpvSteps, TheGraphicsArraysKeepTheirTypesApartAndRefuseAnUnknownType) {
  build();
  ZR_IPVWIZ_sw_group* wheel = app->askSWGroup();
  tag_t rim[] = {11, 12, 13};
  tag_t more[] = {14, 15};
  tag_t hub[] = {21};
  wheel->setSWGraphics(SW_OUTER_RIM, 3, rim);
  wheel->addSWGraphics(SW_OUTER_RIM, 2, more);
  wheel->setSWGraphics(SW_HUB_CURVES, 1, hub);
  // A count of -1 leaves the hub curves as {21}, as the combined list below shows.
  wheel->setSWGraphics(SW_HUB_CURVES, -1, rim);
  int count = 0;
  tag_t* tags = nullptr;
  // With a null tags pointer only the count is returned: 3 set plus 2 added.
  wheel->askSWGraphics(SW_OUTER_RIM, &count, nullptr);
  EXPECT_EQ(count, 5);
  wheel->askAllGraphics(&count, &tags);
  // The combined list gives rim before hub; the caller frees it with SM_free.
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), std::vector<tag_t>({11, 12, 13, 14, 15, 21}));
  SM_free(tags);
  EXPECT_TRUE(wheel->Isselected(21));
  EXPECT_FALSE(wheel->Isselected(NULL_TAG));
  try {
    // A type value outside the known ones throws ZR_IPVWIZ_BAD_GRAPHIC_TYPE instead of being
    // stored.
    wheel->setSWGraphics(static_cast<SW_GraphicType_t>(8), 1, hub);
    ADD_FAILURE() << "an unknown type was stored";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), ZR_IPVWIZ_BAD_GRAPHIC_TYPE);
  }
  ZR_IPVWIZ_ssl_group* switches = app->askSSLGroup();
  switches->setSSLGraphics(SSL_FACES, 3, rim);
  tag_t gone[] = {12, 99};
  // Tag 99 was never stored and is ignored; only 12 is taken out.
  switches->removeSSLGraphics(SSL_FACES, 2, gone);
  tags = nullptr;
  switches->askSSLGraphics(SSL_FACES, &count, &tags);
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), std::vector<tag_t>({11, 13}));
  SM_free(tags);
}

}  // namespace ipvwiz_steps_test
