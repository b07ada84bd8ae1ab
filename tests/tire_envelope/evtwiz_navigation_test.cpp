// The tire envelope application's Next and Back: from each step, with the
// welcome choices, study part option, tire format, motion option, profile
// points, offsets, drive joints and group availability of the row, the
// wizard lands on the row's group and step; stepping off a scenario step
// leaves the scenario; a failed articulation holds the driver step once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/motion.h"
#include "host/internal/session.h"
#include "host/motion.h"
#include "host/om.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_navigation_test {

using namespace Corvane;

// The choices of one row; unset fields keep the wizard's first values.
struct Choices {
  // Welcome choice; when false, Next from the welcome step and from the spindle file selection
  // both land on the finish group 7, and Back from the finish returns to the welcome step.
  bool motionEnvelope = true;
  bool clearanceBrowser = false;
  // 0 keeps the work part and skips the master part step; 1 is a new study part, which passes
  // through the master part step on Next and on Back.
  int partOption = 0;
  int definition = 0;  // 0 bodies, 1 2D profile
  // Motion option as the rows use it: 0 an existing spindle file, 1 spindle lines, 2 a scenario
  // model, 3 the template, which is the default here.
  int motionOption = 3;
  bool useStabBar = false;
  int driveJointCount = 2;    // the driver step's
  int scenarioJoints = 2;     // the host's drive joints of the scenario
  // False makes Next on the driver step stay put, without leaving the scenario.
  bool symCheck = true;
  // Copied into the shared motion results before navigating; 1 stands for a failed articulation,
  // and the driver step then holds once.
  int failed = 0;
  // Profile point count of the shared profile table; the rows use 1 and 0 as "without a profile",
  // which sends Next from the csys and wheel options steps back to an earlier step.
  int profilePoints = 5;
  bool envelopeOffset = false;
  // Written only to the last of the second section's three offset values; 0 leaves every offset
  // zero, 2.5 makes one set and turns the offsets' Next toward the tire body.
  double offsetValue = 0.0;
  bool newTireBody = false;
  // Applied as the status of every step of every group, not just the envelope options group.
  bool envelopeDone = true;   // the envelope options group is available
};

// One navigation case: the group and step it starts on, the button it presses, and the group and
// step it must land on.
struct Row {
  const char* name;
  Choices choices;
  int group, step;
  bool next;  // Next, else Back
  int toGroup, toStep;
  // When true, the scenario UI must be gone afterwards and the root part must be the master again.
  bool leavesScenario = false;
};

// Builds a row's Choices from the defaults; a captureless lambda converts to this function
// pointer, so each row can change just the fields it needs.
Choices with(void (*f)(Choices&)) {
  Choices c;
  f(c);
  return c;
}

// Next rows first, then Back rows; each name becomes the test name, so names must stay unique
// after sanitizing.
const Row kRows[] = {
    {"welcome with a choice goes to the comment", {}, 0, 0, true, 0, 1},
    {"welcome without a choice goes to the finish",
     with([](Choices& c) { c.motionEnvelope = false; }), 0, 0, true, 7, 0},
    {"comment goes to the study", {}, 0, 1, true, 1, 0},
    {"work part skips the master part", {}, 1, 0, true, 2, 0},
    {"new study part goes to the master part", with([](Choices& c) { c.partOption = 1; }), 1, 0, true, 1, 1},
    {"2D profile skips the object step", with([](Choices& c) { c.definition = 1; }), 2, 0, true, 2, 3},
    {"bodies go to the object step", {}, 2, 0, true, 2, 1},
    {"csys with a profile leaves the group", {}, 2, 2, true, 3, 0},
    {"csys without a profile goes back to the object step",
     with([](Choices& c) { c.profilePoints = 1; }), 2, 2, true, 2, 1},
    {"wheel options without a profile goes back to the profile step",
     with([](Choices& c) { c.profilePoints = 0; }), 2, 4, true, 2, 3},
    {"motion path with spindle lines", with([](Choices& c) { c.motionOption = 1; }), 3, 0, true, 3, 8},
    {"motion path otherwise", {}, 3, 0, true, 3, 1},
    {"selection of a spindle file leaves the group", with([](Choices& c) { c.motionOption = 0; }), 3, 1, true,
     4, 0},
    {"selection of a spindle file without choices goes to the finish",
     with([](Choices& c) { c.motionOption = 0; c.motionEnvelope = false; }), 3, 1, true, 7, 0},
    {"selection of a scenario model goes to the spindle axis", with([](Choices& c) { c.motionOption = 2; }), 3,
     1, true, 3, 6},
    {"selection of a template", {}, 3, 1, true, 3, 2},
    {"option with a stabilizer bar", with([](Choices& c) { c.useStabBar = true; }), 3, 4, true, 3, 5},
    {"option without a stabilizer bar", {}, 3, 4, true, 3, 9},
    {"spindle axis with two drive joints skips the choose step", with([](Choices& c) { c.motionOption = 2; }),
     3, 6, true, 3, 9},
    {"spindle axis with three drive joints",
     with([](Choices& c) { c.motionOption = 2; c.scenarioJoints = 3; }), 3, 6, true, 3, 7},
    {"driver leaves the group and the scenario", {}, 3, 9, true, 4, 0, true},
    {"driver with a failed articulation stays and leaves the scenario",
     with([](Choices& c) { c.failed = 1; }), 3, 9, true, 3, 9, true},
    {"driver not symmetric stays", with([](Choices& c) { c.symCheck = false; }), 3, 9, true, 3, 9},
    {"offsets without the clearance browser go to the finish", {}, 4, 2, true, 7, 0},
    {"offsets of bodies all zero go to the tire position",
     with([](Choices& c) { c.clearanceBrowser = true; c.envelopeOffset = true; }), 4, 2, true, 5, 1},
    {"offsets of bodies that are set go to the tire body",
     with([](Choices& c) { c.clearanceBrowser = true; c.envelopeOffset = true; c.offsetValue = 2.5; }), 4, 2,
     true, 5, 0},
    {"offsets of a 2D profile go to the tire body",
     with([](Choices& c) { c.clearanceBrowser = true; c.definition = 1; }), 4, 2, true, 5, 0},
    {"tire position goes to the clearance", {}, 5, 1, true, 6, 0},
    {"clearance tolerances go to the finish", {}, 6, 1, true, 7, 0},

    {"back from the study goes to the comment", {}, 1, 0, false, 0, 1},
    {"back from the format to the part step", {}, 2, 0, false, 1, 0},
    {"back from the format to the master step", with([](Choices& c) { c.partOption = 1; }), 2, 0, false, 1, 1},
    {"back from the profile to the format", {}, 2, 3, false, 2, 0},
    {"back from the motion path of bodies", {}, 3, 0, false, 2, 2},
    {"back from the motion path of a 2D profile", with([](Choices& c) { c.definition = 1; }), 3, 0, false, 2,
     4},
    {"back from the spindle axis leaves the scenario", with([](Choices& c) { c.motionOption = 2; }), 3, 6,
     false, 3, 1, true},
    {"back from the spindle lines", with([](Choices& c) { c.motionOption = 1; }), 3, 8, false, 3, 0},
    {"back from the template driver to the option step", {}, 3, 9, false, 3, 4, true},
    {"back from the template driver to the stabilizer bar", with([](Choices& c) { c.useStabBar = true; }), 3,
     9, false, 3, 5, true},
    {"back from the scenario driver with two joints", with([](Choices& c) { c.motionOption = 2; }), 3, 9,
     false, 3, 6},
    {"back from the scenario driver with three joints",
     with([](Choices& c) { c.motionOption = 2; c.driveJointCount = 3; }), 3, 9, false, 3, 7},
    {"back from the smoothness to the spindle file selection", with([](Choices& c) { c.motionOption = 0; }), 4,
     0, false, 3, 1},
    {"back from the smoothness to the spindle lines", with([](Choices& c) { c.motionOption = 1; }), 4, 0,
     false, 3, 8},
    {"back from the tire position of bodies to the offsets", {}, 5, 1, false, 4, 2},
    {"back from the tire position of a new tire body", with([](Choices& c) { c.newTireBody = true; }), 5, 1,
     false, 5, 0},
    {"back from the tire body without envelope options",
     with([](Choices& c) { c.envelopeDone = false; }), 5, 0, false, 3, 9},
    {"back from the finish without choices", with([](Choices& c) { c.motionEnvelope = false; }), 7, 0, false,
     0, 0},
    {"back from the finish to the clearance tolerances", with([](Choices& c) { c.clearanceBrowser = true; }), 7,
     0, false, 6, 1},
};

class EvtwizNavigation : public ::testing::TestWithParam<Row> {
 protected:
  // Resets here too, because an ASSERT failing part-way returns before the test's own cleanup.
  void TearDown() override { host::resetSession(); }
};

TEST_P(EvtwizNavigation, LandsOnTheStepTheChoicesLeave) {
  const Row& row = GetParam();
  const Choices& c = row.choices;
  // Each row starts from a fresh session, so parts, outputs and faults of an earlier row cannot
  // steer this one.
  host::resetSession();
  tag_t master = host::newPart("master", 0);
  tag_t scenario = host::newPart("scenario", 0, false);
  // Clears the module's shared tables before the tree is built, so profile and motion values come
  // only from this row.
  ZR_EVTWIZ_reset_module_state();
  ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
  auto* welcome = dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0));
  welcome->setMotionEnvelope(c.motionEnvelope);
  welcome->setClearanceBrowser(c.clearanceBrowser);
  dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1))->setPartOption(c.partOption);
  dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2))->setDefinition(c.definition);
  auto* motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
  motion->setMotionOption(c.motionOption);
  motion->setMasterPartTag(master);
  // The stabilizer bar choice sits on the option step (group 3, step 4) and decides whether Next
  // goes through step 5 or straight to the driver.
  dynamic_cast<ZR_EVTWIZ_option_step*>(app->getGroupAtIndex(3)->getStepAtIndex(4))->setUseStabBar(c.useStabBar);
  auto* driver = dynamic_cast<ZR_EVTWIZ_driver_step*>(app->getGroupAtIndex(3)->getStepAtIndex(9));
  // The driver step's own joint count decides Back from a scenario driver (2 goes to step 6, 3 to
  // step 7); the host's count at 521 decides Next from the spindle axis instead.
  driver->setDriveJointCount(c.driveJointCount);
  driver->setSymCheck(c.symCheck);
  dynamic_cast<ZR_EVTWIZ_offset_step*>(app->getGroupAtIndex(4)->getStepAtIndex(2))
      ->setEnvelopeOffset(c.envelopeOffset);
  dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5))->setNewTireBody(c.newTireBody);
  // The envelope options group is available once the motion's last step
  // and the welcome step were applied.
  for (int g = 0; g < app->askNumGroups(); ++g)
    for (int s = 0; s < app->getGroupAtIndex(g)->askNumSteps(); ++s)
      dynamic_cast<ZR_EVTWIZ_design_step*>(app->getGroupAtIndex(g)->getStepAtIndex(s))->setStatus(c.envelopeDone);
  ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  table->num_profile_points = c.profilePoints;
  // Two sections of three offsets each, so offset_values[1][2] set from offsetValue is the last
  // value read.
  table->num_sections = 2;
  table->num_offset_values[0] = 3;
  table->num_offset_values[1] = 3;
  table->offset_values[1][2] = c.offsetValue;
  // Set before the press; the check below expects it back at 0 in every row, which is what lets a
  // failed articulation hold the driver only once.
  ZR_EVTWIZ_ask_motion_results()->failed = c.failed;
  // The host's drive joint count of the scenario, read when leaving the spindle axis: 2 skips the
  // choose step (to 9), 3 goes to step 7.
  host::session().outputs["HK_ZR_MOTION_ask_articulation_drive_joints"] = c.scenarioJoints;
  // An open scenario is needed so that leaving it can be seen through the scenario UI and the root
  // part.
  host::openScenario(scenario, "suspension_sim");

  // Puts the wizard on the row's start step without running any step's UI, so only onNext or
  // onBack moves it.
  app->setCurrentStepAt(row.group, row.step);
  if (row.next) app->onNext();
  else app->onBack();

  EXPECT_EQ(app->getCurrentGroupInt(), row.toGroup);
  EXPECT_EQ(app->getCurrentGroup()->getCurrentStepInt(), row.toStep);
  SFMOD_scen_ui_s* ui = nullptr;
  // A null UI pointer after a successful query means no scenario remains open.
  ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
  EXPECT_EQ(ui == nullptr, row.leavesScenario);
  if (row.leavesScenario) {
    // Leaving the scenario must give the master part back as the root part.
    EXPECT_EQ(CONTEXT_ask_root_part(), master);
  }
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->failed, 0);
  // Deleting the tree here leaves only the session for TearDown.
  OM_delete_object(app);
}

// Test names allow only letters, digits and underscores, so every other character becomes an
// underscore, e.g. "comment goes to the study" gives comment_goes_to_the_study.
INSTANTIATE_TEST_SUITE_P(Rows, EvtwizNavigation, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

}  // namespace evtwiz_navigation_test
