// The end of the tire envelope wizard and the routines it shares: when the
// envelope options and finish groups open, the group apply marking only
// the current step done, the finish step's dialog and its listing choice,
// the tag search, the default-clearance callback and the driver sketch
// filter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace evtwiz_finish_test {

using namespace Corvane;

ZR_EVTWIZ_design_step* stepOf(ZR_EVTWIZ_app* app, int group, int step) {
  return dynamic_cast<ZR_EVTWIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(step));
}

// One case: the welcome choices, the motion option, the steps done, and
// whether the envelope options (4) and finish (7) groups are open.
struct Availability {
  const char* name;
  bool motionEnvelope, clearanceBrowser;
  int motionOption;
  std::vector<std::pair<int, int>> done;
  bool envelopeOpen, finishOpen;
};

const Availability kAvailability[] = {
    {"welcome not done", true, true, 3, {{3, 0}, {3, 9}, {4, 2}, {6, 0}}, false, false},
    {"neither choice", false, false, 3, {{0, 0}, {3, 0}, {3, 9}}, false, true},
    {"neither choice, motion not done", false, false, 1, {{0, 0}, {3, 0}, {3, 9}}, false, false},
    {"motion envelope, motion of spindle lines done", true, false, 1, {{0, 0}, {3, 0}, {3, 8}}, true, false},
    {"motion envelope, offsets done", true, false, 0, {{0, 0}, {3, 0}, {3, 1}, {4, 2}}, true, true},
    {"motion envelope, motion path step not done", true, false, 0, {{0, 0}, {3, 1}, {4, 2}}, false, true},
    {"clearance browser alone, motion defined", false, true, 3, {{0, 0}, {3, 0}, {3, 9}}, true, false},
    {"clearance browser alone, components done", false, true, 3, {{0, 0}, {3, 0}, {3, 9}, {6, 0}}, true, true},
    {"both, offsets done but not the components", true, true, 3, {{0, 0}, {3, 0}, {3, 9}, {4, 2}}, true, false},
};

TEST(EvtwizFinish, EnvelopeOptionsAndFinishOpenAfterTheStepsTheChoicesLeadThrough) {
  for (const Availability& c : kAvailability) {
    SCOPED_TRACE(c.name);
    host::resetSession();
    ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
    auto* welcome = dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0));
    welcome->setMotionEnvelope(c.motionEnvelope);
    welcome->setClearanceBrowser(c.clearanceBrowser);
    dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3))->setMotionOption(c.motionOption);
    for (const auto& [g, s] : c.done) stepOf(app, g, s)->setStatus(true);
    EXPECT_EQ(app->getGroupAtIndex(4)->isAvailable(), c.envelopeOpen);
    EXPECT_EQ(app->getGroupAtIndex(7)->isAvailable(), c.finishOpen);
    OM_delete_object(app);
  }
  host::resetSession();
}

TEST(EvtwizFinish, TheGroupApplyMarksOnlyTheCurrentStepDone) {
  host::resetSession();
  ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
  app->setCurrentStepAt(4, 1);
  app->getGroupAtIndex(4)->apply();
  EXPECT_FALSE(stepOf(app, 4, 0)->askStatus());
  EXPECT_TRUE(stepOf(app, 4, 1)->askStatus());
  EXPECT_FALSE(stepOf(app, 4, 2)->askStatus());
  app->setCurrentStepAt(0, 1);
  app->getGroupAtIndex(0)->apply();
  EXPECT_TRUE(stepOf(app, 0, 1)->askStatus());
  EXPECT_FALSE(stepOf(app, 0, 0)->askStatus());
  // The navigator's names and icons are copies it frees.
  auto* envelope = dynamic_cast<ZR_EVTWIZ_envelope_group*>(app->getGroupAtIndex(4));
  char* name = envelope->askChildNodeName(0);
  const char* icon = envelope->askChildNodeIcon(0);
  EXPECT_STREQ(name, "Envelope");
  EXPECT_STREQ(icon, "motion_envelope_sc.bmp");
  SM_free(name);
  SM_free(const_cast<char*>(icon));
  int count = -1;
  tag_t* children = reinterpret_cast<tag_t*>(&count);
  envelope->askChildObjects(&count, &children);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(children, nullptr);
  OM_delete_object(app);
  host::resetSession();
}

// The finish step's dialog: its text follows the motion envelope choice,
// its listing toggle starts off on a first visit and shows the stored
// choice once the step was applied, and the user's choice is stored.
TEST(EvtwizFinish, TheFinishStepStoresTheListingChoice) {
  for (bool motionEnvelope : {true, false}) {
    SCOPED_TRACE(motionEnvelope);
    host::resetSession();
    ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
    dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0))->setMotionEnvelope(motionEnvelope);
    auto* finish = dynamic_cast<ZR_EVTWIZ_finish_step*>(stepOf(app, 7, 0));
    finish->setOutputListWin(true);  // not applied yet: the toggle starts off
    app->setCurrentStepAt(7, 0);
    host::user().addAll(nlohmann::ordered_json::parse(R"([
      {"dialog": "Finish Step", "expect": {"Write all inputs to listing window": false},
       "set": {"Write all inputs to listing window": true}, "do": "finish"}])"));
    EXPECT_EQ(finish->uiMain(), MT_FINISH);
    EXPECT_TRUE(finish->askOutputListWin());
    EXPECT_EQ(app->askCurrentDialogData() != nullptr, true);
    const std::vector<nlohmann::ordered_json> shown = testutil::events("dialog");
    ASSERT_FALSE(shown.empty());
    const std::string text = shown.back().dump();
    EXPECT_NE(text.find(motionEnvelope ? "tire motion envelope or browse to any\\nstep"
                                       : "You have chosen not to create a tire motion envelope."),
              std::string::npos)
        << text;

    finish->setStatus(true);
    host::user().addAll(nlohmann::ordered_json::parse(R"([
      {"dialog": "Finish Step", "expect": {"Write all inputs to listing window": true},
       "set": {"Write all inputs to listing window": false}, "do": "back"}])"));
    EXPECT_EQ(finish->uiMain(), MT_BACK);
    EXPECT_FALSE(finish->askOutputListWin());
    EXPECT_TRUE(host::user().done());
    OM_delete_object(app);
  }
  host::resetSession();
}

// The quick check step (registered, placed in no wizard) keeps its answer
// in its group; an applied step shows the stored answer.
TEST(EvtwizFinish, TheQuickCheckAnswerIsKeptInItsGroup) {
  host::resetSession();
  ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
  const char* intro[] = {"Quick Check", ""};
  ZR_EVTWIZ_check_step* check =
      ZR_EVTWIZ_check_stepFactory::object(app, "Check Step", "tire_sc.bmp", 0, 0, false, 0, intro, 2);
  check->setStatus(false);
  auto* group = dynamic_cast<ZR_EVTWIZ_check_group*>(app->getGroupAtIndex(7));
  group->addStep(check);
  app->setCurrentStepAt(7, 1);
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Check Step", "set": {"Do you want to turn on Quick Check?": "No"}, "do": "next"}])"));
  EXPECT_EQ(check->uiMain(), MT_NEXT);
  EXPECT_FALSE(group->askQuickCheck());
  EXPECT_TRUE(group->askReadyForApply());
  check->setStatus(true);
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Check Step", "expect": {"Do you want to turn on Quick Check?": "No"}, "set": {"Do you want to turn on Quick Check?": "Yes"}, "do": "next"}])"));
  EXPECT_EQ(check->uiMain(), MT_NEXT);
  EXPECT_TRUE(group->askQuickCheck());
  EXPECT_TRUE(host::user().done());
  OM_delete_object(app);
  host::resetSession();
}

// The wizard loop sizes the window for the run, goes from the welcome
// step without a choice straight to the finish step, and ends there with
// Finish even when the finish did not succeed; Cancel ends it with -3
// after the quit handler's clean-up.
TEST(EvtwizFinish, TheWizardLoopEndsAtFinishWhateverTheFinishAchieved) {
  host::resetSession();
  host::newPart("chassis", 0);
  ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
  app->setFinishResult(false);
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Welcome Step", "set": {"Create Motion Envelope": false, "Load Clearance Browser": false}, "do": "next"},
    {"dialog": "Finish Step", "do": "finish"}])"));
  EXPECT_EQ(app->doWizard(), MT_FINISH);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(app->askDialogDefinition()->width, 150);
  EXPECT_EQ(app->askDialogDefinition()->height, 16);
  EXPECT_EQ(app->getCurrentGroupInt(), 7);

  app->setCurrentStepAt(0, 0);
  host::user().addAll(nlohmann::ordered_json::parse(R"([{"dialog": "Welcome Step", "do": "cancel"}])"));
  EXPECT_EQ(app->doWizard(), MT_CANCEL);
  EXPECT_TRUE(host::user().done());
  OM_delete_object(app);
  host::resetSession();
}

TEST(EvtwizFinish, TagSearchLooksAtTheFirstCountEntriesOnly) {
  const tag_t tags[] = {4, 9, 12};
  EXPECT_TRUE(ZR_is_tag_in_list(tags, 3, 12));
  EXPECT_FALSE(ZR_is_tag_in_list(tags, 2, 12));
  EXPECT_FALSE(ZR_is_tag_in_list(tags, 0, 4));
  EXPECT_FALSE(ZR_is_tag_in_list(tags, -1, 4));
  EXPECT_FALSE(ZR_is_tag_in_list(tags, 3, 5));
}

// The default clearance goes into the fifth item and every component's
// zone offset; without components the offsets stay empty.
TEST(EvtwizFinish, TheDefaultClearanceReachesEveryComponent) {
  for (int components : {3, 0}) {
    SCOPED_TRACE(components);
    host::resetSession();
    auto* zone = static_cast<ZR_EVTWIZ_zone_step*>(
        OM::ObjectFactory::CreateObject(ZR_EVTWIZ_zone_stepClassId, 1, nullptr));
    const double offsets[] = {1.0, 2.0, 3.0};
    zone->setClearanceZoneOffset(components, offsets);
    MT_item_s items[5];
    items[2].kind = MT_REAL;
    items[2].dvalue = 4.5;
    items[4].kind = MT_REAL;
    MT_dialog_s dialog;
    dialog.items = items;
    dialog.count = 5;
    ZR_zone_step_apply_default_cb<ZR_EVTWIZ_zone_step>(&dialog, 2, zone);
    EXPECT_EQ(items[4].dvalue, 4.5);
    int count = -1;
    double* values = nullptr;
    zone->askClearanceZoneOffset(&count, &values);
    EXPECT_EQ(count, components);
    for (int i = 0; i < count; ++i) EXPECT_EQ(values[i], 4.5);
    SM_free(values);
    OM_delete_object(zone);
  }
  host::resetSession();
}

TEST(EvtwizFinish, TheDriverSketchIsPickedOnlyForDriverGraphFive) {
  host::resetSession();
  auto* driver = static_cast<ZR_EVTWIZ_driver_step*>(
      OM::ObjectFactory::CreateObject(ZR_EVTWIZ_driver_stepClassId, 1, nullptr));
  for (int graph = 1; graph <= 6; ++graph) {
    driver->setGraphNo(graph);
    EXPECT_EQ(ZR_EVTWIZ_driver_sketch_filter(7, 0, driver), graph == 5 ? 1 : 0) << graph;
  }
  OM_delete_object(driver);
  host::resetSession();
}

}  // namespace evtwiz_finish_test
