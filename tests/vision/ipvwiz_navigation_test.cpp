// The instrument panel visibility wizard's tree (groups and steps with
// their classes, labels, pictures and introductions), where Next and Back
// go by the steering wheel's model type and the analysis option, and the
// completeness check a finish runs first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_navigation_test {

using namespace ipvtest;
using namespace Corvane;

// An empty subclass of IpvWizard, so the tree tests run under their own suite name while using the
// fixture's build(), app and position().
class IpvTree : public IpvWizard {};

// Casts the step to the concrete class Step and asks its graphic type. The out value starts at
// SW_GRAPHIC_TYPE_COUNT, so a step that leaves it unset returns that count, which no row of the
// steps table expects.
template <class Step>
int typeOf(ZR_WIZ_design_step* step) {
  SW_GraphicType_t type = SW_GRAPHIC_TYPE_COUNT;
  // The cast is not checked: only the expected value passed to graphicType chooses Step, so the
  // caller must already know which class the step has.
  static_cast<Step*>(step)->askSWGraphicType(&type);
  return type;
}

// The graphic type a steering-wheel step of the expected type holds.
int graphicType(ZR_WIZ_design_step* step, int expected) {
  // Each listed SW_ value picks its step class, and any other value falls to the solid hub class.
  // The steps table passes 0 to 7 to this function in tree order, and a row passes when the step
  // reports back the same number.
  switch (expected) {
    case SW_OUTER_RIM: return typeOf<ZR_IPVWIZ_sw_outerrim_step>(step);
    case SW_INNER_RIM: return typeOf<ZR_IPVWIZ_sw_innerrim_step>(step);
    case SW_RIM_SECTION: return typeOf<ZR_IPVWIZ_sw_section_step>(step);
    case SW_CENTER_POINT: return typeOf<ZR_IPVWIZ_sw_ctpt_step>(step);
    case SW_HUB_CURVES: return typeOf<ZR_IPVWIZ_sw_hub_step>(step);
    case SW_SEETHRU_HOLES: return typeOf<ZR_IPVWIZ_sw_seethru_step>(step);
    case SW_SOLID_RIM: return typeOf<ZR_IPVWIZ_sw_solid_rim_step>(step);
    default: return typeOf<ZR_IPVWIZ_sw_solid_hub_step>(step);
  }
}

// Builds the new-instance wizard and checks its title, label and bitmaps, then its seven groups,
// then its fifteen steps in tree order. It then rebuilds the wizard with argument 1 and expects
// the edit title.
TEST_F(IpvTree, TheTreeHoldsSevenGroupsOfFifteenStepsWithTheirClassesLabelsAndPictures) {
  // The expected values for one group: class id, label, icon (small) and banner icon.
  struct Group {
    int classId;
    const char* label;
    const char* small;
    const char* banner;
  };
  // Rows are in group-index order, so row g is compared with getGroupAtIndex(g).
  const Group groups[] = {
      {ZR_IPVWIZ_wel_groupClassId, "Welcome", "ipv_sc.bmp", "ipv_bc.bmp"},
      {ZR_IPVWIZ_elp_groupClassId, "Eyellipse", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
      {ZR_IPVWIZ_ip_groupClassId, "Instrument Panel", "ipv_face_plane_sc.bmp", "ipv_face_plane_bc.bmp"},
      {ZR_IPVWIZ_sw_groupClassId, "Steering Wheel", "ipv_wheel_sc.bmp", "ipv_wheel_bc.bmp"},
      {ZR_IPVWIZ_analysis_groupClassId, "Analysis Type", "ipv_analysis_type_sc.bmp", "ipv_analysis_type_bc.bmp"},
      {ZR_IPVWIZ_ssl_groupClassId, "Smart Switch Levers", "ipv_ssl_sc.bmp", "ipv_ssl_bc.bmp"},
      {ZR_IPVWIZ_display_groupClassId, "Display/Output Options", "display_output_sc.bmp", "display_output_bc.bmp"},
  };
  // One expected step. group indexes into groups, and rows are in step order within each group, so
  // a counter kept per group gives each step's index.
  struct Step {
    int group;
    int classId;
    const char* label;
    const char* intro;
    int graphicType;  // -1: not a graphic step
  };
  // The counts per group are 1, 1, 1, 9, 1, 1 and 1, which makes 15. Group 3 holds the type step
  // first, then eight graphic steps with types 0 to 7.
  const Step steps[] = {
      {0, ZR_IPVWIZ_welcome_stepClassId, "WelcomeStep", "Welcome to the Instrument Panel Visibility of Zarvan. ", -1},
      {1, ZR_IPVWIZ_ellipse_stepClassId, "Eyellipse Step", "This step allows you to define eyellipse data. ", -1},
      {2, ZR_IPVWIZ_ip_stepClassId, "Instrument Panel Step", "This step allows you to define the Instrument Panel. ",
       -1},
      {3, ZR_IPVWIZ_sw_type_stepClassId, "Steering Wheel Type Step",
       "This step allows you to define the steering wheel model type.", -1},
      {3, ZR_IPVWIZ_sw_outerrim_stepClassId, "Steering Wheel Outer Rim Step",
       "This step allows you to define the outer rim of the steering wheel.", 0},
      {3, ZR_IPVWIZ_sw_innerrim_stepClassId, "Steering Wheel Inner Rim Step",
       "This step allows you to define the inner rim of the steering wheel.", 1},
      {3, ZR_IPVWIZ_sw_section_stepClassId, "Steering Wheel Rim Section Step",
       "This step allows you to define the rim section of the steering wheel.", 2},
      {3, ZR_IPVWIZ_sw_ctpt_stepClassId, "Steering Wheel Center Point Step",
       "This step allows you to define the center point of the steering wheel.", 3},
      {3, ZR_IPVWIZ_sw_hub_stepClassId, "Steering Wheel Hub Curve Step",
       "This step allows you to define the hub curves of the steering wheel.", 4},
      {3, ZR_IPVWIZ_sw_seethru_stepClassId, "Steering Wheel Seethru Curves Step",
       "In this step you may define openings in the hub that allow a partial view of the instrument panel.", 5},
      {3, ZR_IPVWIZ_sw_solid_rim_stepClassId, "Steering Wheel Solid Rim Step",
       "This step allows you to define the rim of the steering wheel as solid body.", 6},
      {3, ZR_IPVWIZ_sw_solid_hub_stepClassId, "Steering Wheel Solid Hub Step",
       "This step allows you to define the hub of the steering wheel as solid bodies. ", 7},
      {4, ZR_IPVWIZ_analysis_stepClassId, "Analysis Type Step", "This step allows you to define the analysis type.",
       -1},
      {5, ZR_IPVWIZ_ssl_stepClassId, "Steering Wheel Smart Swtich Step",
       "This step allows you to select geometry representing smart switches or other levers that may obscure the "
       "view of the instrument panel.",
       -1},
      {6, ZR_IPVWIZ_display_stepClassId, "Display Step",
       "This step allows you to define the display of the output geometry.", -1},
  };
  build();
  EXPECT_STREQ(app->askTitle(), "Instrument Panel Visibility");
  EXPECT_STREQ(app->askLabel(), "Instrument Panel Visibility");
  EXPECT_STREQ(app->askSmallBitmap(), "ipv_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_ipv.bmp");
  // Stopping here if the count differs keeps the loop below from indexing a group that is not
  // there.
  ASSERT_EQ(app->askNumGroups(), 7);
  for (int g = 0; g < 7; ++g) {
    SCOPED_TRACE(groups[g].label);
    WIZARD_step_group* group = app->getGroupAtIndex(g);
    EXPECT_EQ(group->askClassId(), groups[g].classId);
    EXPECT_STREQ(group->askLabel(), groups[g].label);
    EXPECT_STREQ(group->askIcon(), groups[g].small);
    EXPECT_STREQ(group->askBannerIcon(), groups[g].banner);
    EXPECT_FALSE(group->askFlag());
  }
  // The total has to equal the 15 rows of steps before the rows are walked by index.
  ASSERT_EQ(app->askTotalNumSteps(), 15);
  // The post-increment hands each group's first step index 0. For example, the outer rim row is
  // the second row of group 3, so it reads getStepAtIndex(1) after the type step took 0.
  int inGroup[7] = {};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    auto* step = static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(s.group)->getStepAtIndex(inGroup[s.group]++));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->askClassId(), s.classId);
    EXPECT_STREQ(step->askLabel(), s.label);
    // Every step shows the wizard's small bitmap and not its group's icon.
    EXPECT_STREQ(step->askBitmap(), "ipv_sc.bmp");
    const char** intro = nullptr;
    int count = 0;
    // askIntro fills an array of count strings. Each step has exactly two: its own text and an
    // empty line.
    step->askIntro(&intro, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(intro[0], s.intro);
    EXPECT_STREQ(intro[1], "");
    // The welcome step starts the wizard: the first of the host's values.
    EXPECT_EQ(step->askSetting(0), s.group == 0 ? 1 : 0);
    // A freshly built step has neither a result nor a status.
    EXPECT_FALSE(step->askResult());
    EXPECT_FALSE(step->askStatus());
    // Rows marked -1 have no graphic type to ask, so the check for them ends here.
    if (s.graphicType < 0) continue;
    EXPECT_EQ(graphicType(step, s.graphicType), s.graphicType);
  }
  OM_delete_object(app);
  // Argument 1 builds the edit form of the wizard, and only its title differs here.
  app = ZR_IPVWIZ_build_wizard(1);
  EXPECT_STREQ(app->askTitle(), "Edit Instrument Panel Visibility");
}

// A plain TEST: next and back positions are pure functions of the position, the model type and the
// analysis option, so no wizard is built.
TEST(IpvwizNavigation, NextAndBackGoByTheModelTypeAndTheAnalysisOption) {
  // Per the completeness cases' own labels, model type 0 is the curve wheel and 1 the solid wheel.
  // Analysis 0 leaves out the switch group (group 5), while 1 and 2 include it.
  struct Case {
    ZR_IPVWIZ_position_s from;
    int modelType;
    int analysis;
    ZR_IPVWIZ_position_s next;
    ZR_IPVWIZ_position_s back;
  };
  // The curve wheel walks (3,1) to (3,6), then (4,0). The solid wheel jumps from (3,0) to (3,7),
  // then (3,8), then (4,0). Back from (4,0) lands on the last step of the wheel that was walked:
  // (3,6) or (3,8). Analysis 0 sends (4,0) straight to (6,0), and back from (6,0) to (4,0). The
  // ends stay put: back from (0,0) and next from (6,0). The position (3,9) lies past the wheel
  // group's last step and maps to itself both ways.
  const Case cases[] = {
      {{0, 0}, 0, 0, {1, 0}, {0, 0}},
      {{1, 0}, 0, 0, {2, 0}, {0, 0}},
      {{2, 0}, 0, 0, {3, 0}, {1, 0}},
      {{3, 0}, 0, 0, {3, 1}, {2, 0}},
      {{3, 0}, 1, 0, {3, 7}, {2, 0}},
      {{3, 1}, 0, 0, {3, 2}, {3, 0}},
      {{3, 2}, 0, 0, {3, 3}, {3, 1}},
      {{3, 3}, 0, 0, {3, 4}, {3, 2}},
      {{3, 4}, 0, 0, {3, 5}, {3, 3}},
      {{3, 5}, 0, 0, {3, 6}, {3, 4}},
      {{3, 6}, 0, 0, {4, 0}, {3, 5}},
      {{3, 7}, 1, 0, {3, 8}, {3, 0}},
      {{3, 8}, 1, 0, {4, 0}, {3, 7}},
      {{3, 9}, 0, 0, {3, 9}, {3, 9}},
      {{4, 0}, 0, 0, {6, 0}, {3, 6}},
      {{4, 0}, 1, 1, {5, 0}, {3, 8}},
      {{4, 0}, 0, 2, {5, 0}, {3, 6}},
      {{5, 0}, 0, 1, {6, 0}, {4, 0}},
      {{6, 0}, 0, 0, {6, 0}, {4, 0}},
      {{6, 0}, 0, 2, {6, 0}, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.group << "," << c.from.step << ") model " << c.modelType
                                    << " analysis " << c.analysis);
    const ZR_IPVWIZ_position_s next = ZR_IPVWIZ_next_position(c.from, c.modelType, c.analysis);
    const ZR_IPVWIZ_position_s back = ZR_IPVWIZ_back_position(c.from, c.modelType, c.analysis);
    EXPECT_EQ(next.group, c.next.group);
    EXPECT_EQ(next.step, c.next.step);
    EXPECT_EQ(back.group, c.back.group);
    EXPECT_EQ(back.step, c.back.step);
  }
}

// onNext from the wheel type step with the solid wheel chosen moves only once the step's result is
// true. Being ready for apply is not enough on its own.
TEST_F(IpvTree, NextMovesOnlyOnceTheCurrentStepsCheckResultHolds) {
  build();
  app->setCurrentStepAt(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP);
  app->askSWGroup()->setModelType(ZR_IPVWIZ_SW_SOLIDS);
  // Its result false: the step stays, applied or not.
  app->onNext();
  EXPECT_EQ(position().group, ZR_IPVWIZ_SW_GROUP);
  EXPECT_EQ(position().step, ZR_IPVWIZ_SW_TYPE_STEP);
  app->askSWGroup()->setReadyForApply(true);
  app->onNext();
  EXPECT_EQ(position().step, ZR_IPVWIZ_SW_TYPE_STEP);
  // Closing its dialog marks the type step done: it moves to the solid rim.
  app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP)->setResult(true);
  app->onNext();
  EXPECT_EQ(position().step, ZR_IPVWIZ_SW_SOLID_RIM_STEP);
  // Back from the solid rim returns to the type step and passes over the curve steps, as the (3,7)
  // navigation case does.
  app->onBack();
  EXPECT_EQ(position().step, ZR_IPVWIZ_SW_TYPE_STEP);
}

// Each case builds a complete solid or curve wizard and leaves one step undone. checkAllSteps must
// then go to the first incomplete step that the model type and analysis option ask for, and show
// only the expected message.
TEST_F(IpvTree, TheCompletenessCheckSendsTheUserToTheFirstIncompleteStep) {
  struct Case {
    const char* what;
    int modelType;
    int analysis;
    ZR_IPVWIZ_position_s undone;  // the step left undone; group -1: none
    ZR_IPVWIZ_position_s target;  // where the check goes; group -1: complete
    const char* message;          // the failing check's message, if it shows one
  };
  const Case cases[] = {
      {"complete curves", 0, 0, {-1, 0}, {-1, 0}, nullptr},
      {"complete solids", 1, 2, {-1, 0}, {-1, 0}, nullptr},
      {"instrument panel", 0, 0, {2, 0}, {2, 0}, "No selection"},
      // An empty curve selection fails without a message.
      {"outer rim", 0, 0, {3, 1}, {3, 1}, nullptr},
      {"see-through", 0, 0, {3, 6}, {3, 6}, nullptr},
      {"solid hub", 1, 0, {3, 8}, {3, 8}, "No selection"},
      // The curve steps are not asked of a solid wheel, nor the solid steps
      // of a curve wheel.
      {"outer rim of solids", 1, 0, {3, 1}, {-1, 0}, nullptr},
      {"solid rim of curves", 0, 0, {3, 7}, {-1, 0}, nullptr},
      {"smart switches", 0, 1, {5, 0}, {5, 0}, "No Selection"},
      {"smart switches unused", 0, 0, {5, 0}, {-1, 0}, nullptr},
      {"display", 0, 2, {6, 0}, {6, 0}, "Invalid Layer"},
      // Without an eyellipse the analysis has nothing to look from.
      {"eyellipse", 0, 0, {1, 0}, {1, 0}, "Input Data not Ready"},
  };
  // The eyellipse eye_a is set up once, before the loop, so every rebuilt wizard can choose it by
  // name further down.
  eyellipse("eye_a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a freshly built wizard, and the previous case's app is deleted first.
    if (app) OM_delete_object(app);
    build();
    markAllDone();
    defineWheel();
    // These display options pass the check. The display case instead sets the third value to 0,
    // which the check reports as Invalid Layer.
    app->askDisplayGroup()->setDisplayOptions(0, 1, 1, 1);
    app->askSWGroup()->setModelType(c.modelType);
    app->askAnalysisGroup()->setAnalysisOption(c.analysis);
    // The instrument panel and the switches are complete with their
    // geometry; an undone one has none.
    tag_t plane = c.undone.group == ZR_IPVWIZ_IP_GROUP ? NULL_TAG : 101;
    tag_t body = 102;
    app->askIPGroup()->setIPplane(plane);
    app->askSSLGroup()->setSSLOption(SSL_OPTION_SOLIDS);
    app->askSSLGroup()->setSSLGraphics(SSL_BODIES, c.undone.group == ZR_IPVWIZ_SSL_GROUP ? 0 : 1, &body);
    // Clearing the step's status marks it undone, besides removing its geometry.
    if (c.undone.group >= 0) app->askStep(c.undone.group, c.undone.step)->setStatus(false);
    // A part of the wheel is undone when it holds nothing; hub openings only
    // when they are to be considered.
    if (c.undone.group == ZR_IPVWIZ_SW_GROUP) store(static_cast<SW_GraphicType_t>(c.undone.step - 1), {});
    // Empty see-through curves only fail when openings are to be defined, so that case turns
    // DefineSeeThrHoles on for step (3,6).
    if (c.undone.group == ZR_IPVWIZ_SW_GROUP && c.undone.step == ZR_IPVWIZ_SW_SEETHRU_STEP)
      static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(3, 6))->setDefineSeeThrHoles(1);
    if (c.undone.group == ZR_IPVWIZ_DISPLAY_GROUP) app->askDisplayGroup()->setDisplayOptions(0, 1, 0, 1);
    char chosen[] = "eye_a";
    // The eyellipse case passes a null name and leaves no eyellipse chosen.
    app->askEllipseStep()->setEyellipse(nullptr, c.undone.group == ZR_IPVWIZ_ELLIPSE_GROUP ? nullptr : chosen);
    // The failing check says why.
    if (c.message) host::user().add({{"message", c.message}, {"press", "OK"}});
    // The check runs from the welcome step, so a complete wizard is seen staying at group 0.
    app->setCurrentStepAt(0, 0);
    const int rc = app->checkAllSteps();
    // All scripted answers must be used up. A case with a message must show it, and a case without
    // one shows no dialog that needs answering.
    EXPECT_TRUE(host::user().done());
    // checkAllSteps returns 0 when complete and -1 when it moved to an incomplete step.
    EXPECT_EQ(rc, c.target.group < 0 ? 0 : -1);
    if (c.target.group < 0) {
      EXPECT_EQ(position().group, 0);
      EXPECT_TRUE(testutil::messages().empty());
      continue;
    }
    EXPECT_EQ(position().group, c.target.group);
    EXPECT_EQ(position().step, c.target.step);
    // The silent failures, outer rim and see-through, add no message at all.
    EXPECT_EQ(testutil::messages().size(), c.message ? 1u : 0u);
    // Clearing the transcript between cases keeps one case's messages from being counted in the
    // next.
    host::session().transcript.clear();
  }
}

// A full scripted run where the first finish fails on the emptied panel step, returns the user
// there, and the second finish after reselecting succeeds.
TEST_F(IpvWizard, FinishingWithAnIncompleteStepShowsThatStepAndFinishesOnceItIsDone) {
  eyellipse("eye_a");
  // Walked once to the display step, the user goes back to the panel step
  // through the navigator, takes the panel out and jumps to the display
  // step again.
  const json toDisplay = {{"node", "Display/Output Options"}, {"action", "Edit"}};
  run(concat({toPanel(), panelStep(), throughWheel(), step("Analysis Type Step"),
              {{"dialog", "Display Step"}, {"navigator", {{"node", "Instrument Panel"}, {"action", "Edit"}}}},
              {{"dialog", "Instrument Panel Step"}, {"deselect", json::array({kPanelPlane})},
               {"navigator", toDisplay}},
              step("Display Step", "finish"),
              {{"message", "No selection"}, {"press", "OK"}},
              {{"dialog", "Instrument Panel Step"}, {"select", json::array({kPanelPlane})},
               {"navigator", toDisplay}},
              step("Display Step", "finish")}));
  // Exactly one message over the whole run: the first finish's. The second finish raises none.
  EXPECT_EQ(testutil::messages(),
            std::vector<testutil::Message>({{"No selection", {"No instrument panel selected."}}}));
  // The finish kept its mark as the user's undo point.
  EXPECT_TRUE(hasMark("Instrument Panel Visibility"));
  // A successful finish leaves no running wizard.
  EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
}

}  // namespace ipvwiz_navigation_test
