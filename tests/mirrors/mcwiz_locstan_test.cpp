// The mirror certification wizard's location-and-standard page: its first
// showing, a new location keeping the chosen standard where the new list
// has it, and a changed choice on a later visit asking before it loses the
// later input: "No" keeps the old choice, "Yes" takes the new one and
// resets exactly the later steps that were done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_locstan_test {

using namespace mctest;
using namespace Corvane;

constexpr const char* kSaudi = "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422";

TEST_F(McWizard, ANewLocationKeepsTheChosenStandardWhereItsListHasIt) {
  struct Case {
    const char* standard;  // chosen on the driver side
    const char* location;  // then chosen
    const char* shown;     // the standard the page then shows
    const char* next;      // the page Next shows for it
  };
  const Case cases[] = {{kJapan, "Passenger Side", kJapan, "Hip Point"},
                        {kAustralia, "Inside", kAustralia, "Eyellipse"},
                        // The passenger side list splits this standard in two: none matches.
                        {kSaudi, "Passenger Side", kUsa, "Eyellipse"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    start(0);
    json set = {{"@3", c.standard}, {"Rearview Mirror Location", c.location}};
    run(json::array({step("Welcome"),
                     {{"dialog", "Location & Standard"},
                      {"expect", {{"Rearview Mirror Location", "Driver Side"}, {"@3", kUsa}}},
                      {"set", set},
                      {"do", "next"}},
                     step(c.next, "back"),
                     {{"dialog", "Location & Standard"},
                      {"expect", {{"Rearview Mirror Location", c.location}, {"@3", c.shown}}},
                      {"do", "cancel"}}}));
  }
}

TEST_F(McWizard, AChangedChoiceOnALaterVisitAsksBeforeItLosesTheLaterInput) {
  struct Case {
    const char* answer;
    const char* next;  // the page Next then shows
    const char* location;
    const char* standard;
  };
  // Driver side USA uses the eyellipse; passenger side Japan the hip point.
  const Case cases[] = {{"No", "Eyellipse", "Driver Side", kUsa}, {"Yes", "Hip Point", "Passenger Side", kJapan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    start(0);
    run(json::array(
        {step("Welcome"), locstan("Driver Side", kUsa), step("Eyellipse", "back"),
         locstan("Passenger Side", kJapan),
         {{"message", "Loss of Input Data"}, {"press", c.answer}},
         step(c.next, "back"),
         {{"dialog", "Location & Standard"},
          {"expect", {{"Rearview Mirror Location", c.location}, {"@3", c.standard}}},
          {"do", "cancel"}}}));
    const std::vector<testutil::Message> messages = testutil::messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines,
              std::vector<std::string>({"You have changed the mirror location and/or the national standard.",
                                        "This will result in the loss of all input data supplied earlier.",
                                        "Do you want to continue?"}));
  }
}

TEST_F(McWizard, TheSameChoiceOnALaterVisitAsksNothing) {
  run(json::array({step("Welcome"), locstan("Driver Side", kUsa), step("Eyellipse", "back"),
                   locstan("Driver Side", kUsa), step("Eyellipse", "cancel")}));
  EXPECT_TRUE(testutil::messages().empty());
}

TEST_F(McWizard, TheResetTakesExactlyTheLaterStepsThatWereDoneWithTheirSelections) {
  build();
  const char* rule = "mirror_certification1";
  // A run that went as far as the pivot point.
  const int done[] = {ZR_MCWIZ_EXP_LOCSTAN, ZR_MCWIZ_EXP_EYELLIPSE, ZR_MCWIZ_EXP_EYEPOINTDIST,
                      ZR_MCWIZ_EXP_MIRRORSHEET, ZR_MCWIZ_EXP_PIVOT};
  for (int e : done) {
    ZR_MCWIZ_create_step_exp(app, e);
    int group = 0, step = 0;
    ZR_MCWIZ_step_exp_step(e, &group, &step);
    app->askStep(group, step)->setStatus(true);
    app->askStep(group, step)->setResult(true);
  }
  tag_t sheets[] = {101, 102};
  app->askMirrorGroup()->setMirrorSheet(77);
  app->askMirrorGroup()->setBezelCurves(2, sheets);
  app->askOptionsGroup()->setEMRestrictions(2, sheets);
  ZR_MCWIZ_reset_later_steps(app);
  EXPECT_EQ(expressions(rule), std::vector<std::string>({"mc_Locstan"}));
  struct Step {
    int group;
    int step;
    bool done;
  };
  const Step steps[] = {{1, 0, true}, {2, 0, false}, {2, 1, false}, {4, 0, false}, {4, 1, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.group * 10 + s.step);
    EXPECT_EQ(app->askStep(s.group, s.step)->askStatus(), s.done);
    EXPECT_EQ(app->askStep(s.group, s.step)->askResult(), s.done);
  }
  // The mirror sheet's step was done: its sheet goes. The bezel and
  // restriction steps were not: what they hold stays.
  tag_t sheet = 1;
  app->askMirrorGroup()->askMirrorSheet(&sheet);
  EXPECT_EQ(sheet, NULL_TAG);
  int count = 0;
  app->askMirrorGroup()->askBezelCurves(&count, nullptr);
  EXPECT_EQ(count, 2);
  app->askOptionsGroup()->askEMRestrictions(&count, nullptr);
  EXPECT_EQ(count, 2);
}

// A selection the reset takes goes with the smart collector that may stand
// for it: left behind, the collector would be written in place of the
// emptied list.
TEST_F(McWizard, TheResetTakesTheCollectorsWithTheSelections) {
  build();
  const int done[] = {ZR_MCWIZ_EXP_LOCSTAN, ZR_MCWIZ_EXP_BEZEL, ZR_MCWIZ_EXP_BACKLITE, ZR_MCWIZ_EXP_EMRESTRICT,
                      ZR_MCWIZ_EXP_MTRESTRICT};
  for (int e : done) ZR_MCWIZ_create_step_exp(app, e);
  tag_t sheets[] = {101, 102};
  auto* vehicle = static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
  app->askMirrorGroup()->setBezelCurves(2, sheets);
  app->askMirrorGroup()->setBezelSection(201);
  vehicle->setBackliteSheet(2, sheets);
  vehicle->setBackliteCollector(202);
  app->askOptionsGroup()->setEMRestrictions(2, sheets);
  app->askOptionsGroup()->setEMCollector(203);
  app->askOptionsGroup()->setMTRestrictions(2, sheets);
  app->askOptionsGroup()->setMTCollector(204);
  ZR_MCWIZ_reset_later_steps(app);
  tag_t collectors[4] = {1, 1, 1, 1};
  app->askMirrorGroup()->askBezelSection(&collectors[0]);
  vehicle->askBackliteCollector(&collectors[1]);
  app->askOptionsGroup()->askEMCollector(&collectors[2]);
  app->askOptionsGroup()->askMTCollector(&collectors[3]);
  EXPECT_EQ(std::vector<tag_t>(collectors, collectors + 4), std::vector<tag_t>(4, NULL_TAG));
  int counts[4] = {-1, -1, -1, -1};
  app->askMirrorGroup()->askBezelCurves(&counts[0], nullptr);
  vehicle->askBackliteSheet(&counts[1], nullptr);
  app->askOptionsGroup()->askEMRestrictions(&counts[2], nullptr);
  app->askOptionsGroup()->askMTRestrictions(&counts[3], nullptr);
  EXPECT_EQ(std::vector<int>(counts, counts + 4), std::vector<int>(4, 0));
}

}  // namespace mcwiz_locstan_test
