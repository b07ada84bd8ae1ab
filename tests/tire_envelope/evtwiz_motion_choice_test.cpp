// The motion path choice, the choose step and the stabilizer bar step,
// driven by the scripted user: what each dialog offers, what Next allows,
// and what lands in the motion group's and the steps' stored values and in
// the MacPherson template record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/internal/error.h"
#include "host/internal/motion.h"
#include "host/mechanism.h"
#include "host/motion.h"
#include "host/om.h"
#include "host/part.h"
#include "host/select.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_motion_choice_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class MotionChoice : public ::testing::Test {
 protected:
  // Each test starts from a reset host session with a new "front" work part in millimetres and a
  // fresh wizard tree, so no objects, stubbed hook outputs or transcript entries carry over from
  // an earlier test.
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
    // An identity matrix at the origin makes the vehicle frame equal the part frame, so the y
    // values given to entities below are the ones the XZ-plane checks compare.
    double origin[3] = {0, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    app->setVehicleCsys(origin, matrix);
    // The global is cleared in TearDown before the tree is deleted, so it never points at a
    // deleted app between tests.
    ZR_EVTWIZ_current_app = app;
    // Group 3 of the built tree is the motion group, with the motion path step at 0 and the
    // selection step at 1; a different tree layout would leave these casts null.
    group = dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
    motion = dynamic_cast<ZR_EVTWIZ_motion_step*>(group->getStepAtIndex(0));
    selection = dynamic_cast<ZR_EVTWIZ_selection_step*>(group->getStepAtIndex(1));
    // The process id in the directory name keeps test processes running at the same time from
    // sharing spindle files; TearDown removes the directory.
    dir = fs::temp_directory_path() / ("evtwiz_motion_choice_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  // The app is deleted before the session reset, while the host objects it refers to still exist.
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    OM_delete_object(app);
    host::resetSession();
    fs::remove_all(dir);
  }
  // Makes (g, s) the current step, queues the scripted answers and runs the step's dialog loop; g
  // and s must be the step's own place in the tree. After a normal return every queued answer must
  // have been used, so a script with unused entries fails the test.
  int run(WIZARD_step* step, int g, int s, const char* answers) {
    app->setCurrentStepAt(g, s);
    host::user().addAll(Json::parse(answers));
    int rc = 0;
    try {
      rc = step->uiMain();
    } catch (...) {
      const auto& t = host::session().transcript;
      // On a throw, the last up to three transcript entries are reported before rethrowing; with 5
      // entries that is entries 2, 3 and 4, with 2 entries it is 0 and 1.
      for (std::size_t i = t.size() > 3 ? t.size() - 3 : 0; i < t.size(); ++i) ADD_FAILURE() << t[i].dump();
      throw;
    }
    EXPECT_TRUE(host::user().done());
    return rc;
  }
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before its path is returned.
  std::string spindleFile(const char* name, const char* text) {
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // The last dialog of a label as shown: its items.
  static Json lastDialog(const char* label) {
    // Stays null when no dialog of that label was shown, so a caller indexing into it finds no
    // items.
    Json found;
    for (const Json& d : testutil::events("dialog"))
      if (d["dialog"] == label) found = d;
    return found;
  }
  // Adds a named line to the work part whose end in data is (100, y, 0); its y is fixed only at
  // that end, while the other end's y comes from pos[1].
  tag_t curve(const char* name, double y) {
    host::Entity e;
    e.type = host::kTypeLine;
    e.name = name;
    e.pos[1] = y;
    e.data = {100, y, 0};
    return host::addObject(work, e);
  }
  // The step pointers point into the tree owned by app and are valid only until TearDown deletes
  // it.
  tag_t work = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_motion_group* group = nullptr;
  ZR_EVTWIZ_motion_step* motion = nullptr;
  ZR_EVTWIZ_selection_step* selection = nullptr;
  fs::path dir;
};

// ---- the motion step --------------------------------------------------------------

TEST_F(MotionChoice, TheScenarioChoiceNeedsAScenarioAndTheMotionPathObjectIsNeverOffered) {
  // With no scenario in the part, choices 4 and 2 of the radio box are insensitive; picking the
  // spindle file choice stores option 0 and the work part as the master part.
  EXPECT_EQ(run(motion, 3, 0, R"([{"dialog": "Motion Path Step", "set": {"@1": "Existing Spindle File"},
                                  "do": "next"}])"),
            MT_NEXT);
  // Item 3 of the motion path dialog is the radio box whose insensitive choices are read here.
  Json radio = lastDialog("Motion Path Step")["items"][3];
  EXPECT_EQ(radio["insensitive_choices"], Json::parse("[4, 2]"));
  EXPECT_EQ(group->askMotionOption(), 0);
  EXPECT_EQ(group->askMasterPartTag(), work);
  EXPECT_TRUE(group->askReadyForApply());
  // The part has a scenario now: it is offered, and on a done step a new
  // choice is marked as a change.
  host::session().outputs["HK_ZR_MOTION_locate_scenarios"] = Json::parse(R"({"front": ["scen_front_1"]})");
  // Marking the step done is what makes the switch from option 0 to option 2 count as a change.
  motion->setStatus(true);
  EXPECT_EQ(run(motion, 3, 0, R"([{"dialog": "Motion Path Step", "expect": {"@1": "Existing Spindle File"},
                                  "set": {"@1": "Existing Scenario Motion Model"}, "do": "next"}])"),
            MT_NEXT);
  radio = lastDialog("Motion Path Step")["items"][3];
  EXPECT_EQ(radio["insensitive_choices"], Json::parse("[4]"));
  EXPECT_EQ(group->askMotionOption(), 2);
  EXPECT_TRUE(group->askMotionOptionChanged());
}

// ---- the selection step: a spindle file -----------------------------------------

TEST_F(MotionChoice, ASpindleFileIsTakenOnlyWhenItExistsAndPassesTheCheck) {
  // The good file's two points (0,-700,0) and (0,-550,0) differ in y, so their vector crosses the
  // XZ plane; the flat file's (0,-700,0) and (50,-700,0) share y = -700, so its vector lies
  // parallel to that plane and is refused.
  const std::string good = spindleFile("good.spindle", "0 -700 0 0 -550 0\n");
  const std::string flat = spindleFile("flat.spindle", "0 -700 0 50 -700 0\n");
  // This path is never written, so the first entry is refused as a file that does not exist.
  const std::string missing = (dir / "missing.spindle").string();
  // The script enters the missing file, then the flat one, answers each refusal, and finally
  // leaves by Back, checking that Next is not offered.
  const std::string answers = Json::array({
      {{"dialog", "Selection Step"}, {"set", {{"Existing Spindle File:", missing}}}, {"enter", "Existing Spindle File:"}},
      {{"message", "Spindle File"}, {"press", "OK"}},
      {{"dialog", "Selection Step"}, {"set", {{"Existing Spindle File:", flat}}}, {"enter", "Existing Spindle File:"}},
      {{"message", "Spindle Vector"}, {"press", "OK"}},
      {{"dialog", "Selection Step"}, {"next_available", false}, {"do", "back"}},
  }).dump();
  // While the file is refused Next is not available.
  EXPECT_EQ(run(selection, 3, 1, answers.c_str()), MT_BACK);
  EXPECT_EQ(testutil::messages(),
            (std::vector<testutil::Message>{{"Spindle File", {"File does not exist, please reinput the spindle file"}},
                                            {"Spindle Vector", {"Error: First spindle vector is parallel to XZ plane"}}}));
  char* stored = nullptr;
  selection->askSpindleFile(&stored);
  // A refused file still stays as the stored text of the field.
  EXPECT_STREQ(stored, flat.c_str());  // the field as the dialog closed
  SM_free(stored);

  // Clearing the transcript keeps the earlier run's messages and dialogs out of the checks that
  // follow.
  host::session().transcript.clear();
  const std::string take = Json::array({{{"dialog", "Selection Step"},
                                         {"set", {{"Existing Spindle File:", good}}},
                                         {"enter", "Existing Spindle File:"},
                                         {"do", "next"}}})
                               .dump();
  // Emptying the stored path first makes the good file a change from nothing.
  selection->setSpindleFile("");
  EXPECT_EQ(run(selection, 3, 1, take.c_str()), MT_NEXT);
  selection->askSpindleFile(&stored);
  EXPECT_STREQ(stored, good.c_str());
  SM_free(stored);
  EXPECT_TRUE(selection->askExistingFileChanged());
  // Taking a spindle file leaves the group's scenario-save flag off.
  EXPECT_FALSE(group->askScenarioSave());

  // A revisit of the done step: the same file again is no change.
  selection->setStatus(true);
  EXPECT_EQ(run(selection, 3, 1, take.c_str()), MT_NEXT);
  EXPECT_FALSE(selection->askExistingFileChanged());
}

// In edit mode a done step whose stored file is gone asks whether to use the saved spindle data;
// answering Yes lets Next go on without marking the file as changed.
TEST_F(MotionChoice, InEditModeAMissingFileMayKeepTheSavedSpindleData) {
  app->setEdit(true);
  selection->setStatus(true);
  selection->setSpindleFile((dir / "gone.spindle").c_str());
  EXPECT_EQ(run(selection, 3, 1, R"([{"message": "Spindle Point File", "press": "Yes"},
                                     {"dialog": "Selection Step", "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(testutil::messages(), (std::vector<testutil::Message>{
                                      {"Spindle Point File",
                                       {"The specified spindle point file doesn't exist.",
                                        "Do you want to use the saved spindle data?"}}}));
  EXPECT_FALSE(selection->askExistingFileChanged());
}

// A cancelled file chooser leaves the field empty, and a chosen file fills the field and is stored
// on Next.
TEST_F(MotionChoice, TheBrowseButtonTakesTheChosenFileAndACancelChangesNothing) {
  const std::string good = spindleFile("browsed.spindle", "0 -700 0 0 -550 0\n");
  const std::string answers = Json::array({
      {{"dialog", "Selection Step"}, {"do", "press:Browse..."}},
      {{"file", "cancel"}},
      {{"dialog", "Selection Step"}, {"expect", {{"Existing Spindle File:", ""}}}, {"do", "press:Browse..."}},
      {{"file", good}},
      {{"dialog", "Selection Step"}, {"expect", {{"Existing Spindle File:", good}}}, {"do", "next"}},
  }).dump();
  EXPECT_EQ(run(selection, 3, 1, answers.c_str()), MT_NEXT);
  char* stored = nullptr;
  selection->askSpindleFile(&stored);
  EXPECT_STREQ(stored, good.c_str());
  SM_free(stored);
}

// ---- the selection step: a suspension template ----------------------------------

TEST_F(MotionChoice, AnotherSuspensionTemplateResetsItsStepsAndTheMechanism) {
  // Option 3 is the template route. Beforehand the mechanism is marked initialised and steps 2, 3,
  // 4 and 9 are marked done, so the test can see what picking a template resets.
  group->setMotionOption(3);
  KMC_set_mech_initialized(true);
  for (int s : {2, 3, 4, 9}) dynamic_cast<ZR_EVTWIZ_design_step*>(group->getStepAtIndex(s))->setStatus(true);
  // Next is not offered before a template is picked; the fourth entry of the list, index 3, is
  // chosen.
  EXPECT_EQ(run(selection, 3, 1, R"([{"dialog": "Selection Step", "next_available": false,
                                      "set": {"@1": "Five-Link Solid Axle without Steering"},
                                      "do": "next"}])"),
            MT_NEXT);
  // The template type stored in the group equals the list index of the chosen entry.
  EXPECT_EQ(group->askTemplateType(), 3);
  EXPECT_EQ(selection->askSelIndex(), 3);
  char* item = nullptr;
  selection->askItemName(&item);
  EXPECT_STREQ(item, "Five-Link Solid Axle without Steering");
  SM_free(item);
  for (int s : {2, 3, 4, 9})
    EXPECT_FALSE(dynamic_cast<ZR_EVTWIZ_design_step*>(group->getStepAtIndex(s))->askStatus()) << "step " << s;
  // Step 5 was never marked done, so this only shows that picking a template does not mark it
  // done.
  EXPECT_TRUE(dynamic_cast<ZR_EVTWIZ_design_step*>(group->getStepAtIndex(5))->askStatus() == false);
  EXPECT_FALSE(KMC_ask_mech_initialized());
  // Unlike the spindle file route, the template route sets the group's scenario-save flag.
  EXPECT_TRUE(group->askScenarioSave());
  // Back on the done step: the stored template shows, Next is available.
  selection->setStatus(true);
  EXPECT_EQ(run(selection, 3, 1, R"([{"dialog": "Selection Step", "next_available": true,
                                      "expect": {"@1": "Five-Link Solid Axle without Steering"},
                                      "do": "next"}])"),
            MT_NEXT);
}

// ---- the choose step -------------------------------------------------------------

TEST_F(MotionChoice, TheChooseStepTakesOneOrTwoJointsAndRestoresByIndex) {
  // Step 7 is the choose step, and the hook supplies three drive joints for its list.
  auto* choose = dynamic_cast<ZR_EVTWIZ_choose_step*>(group->getStepAtIndex(7));
  host::session().outputs["HK_ZR_MOTION_ask_articulation_drive_joints"] =
      Json::parse(R"(["J_RACK", "J_STRUTCENTER", "J_KNUCKLE"])");
  // Three joints: Next is refused and nothing is stored; one joint drives both.
  EXPECT_EQ(run(choose, 3, 7, R"([{"dialog": "Choose Step", "next_available": false,
                                   "set": {"@1": ["J_RACK", "J_STRUTCENTER", "J_KNUCKLE"]}, "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(choose->askSelIndex1(), 0);
  char* name = nullptr;
  choose->askSelName1(&name);
  EXPECT_TRUE(!name || !*name);
  SM_free(name);
  // With one joint chosen, both stored indexes take that joint's list position: J_KNUCKLE is
  // third, so both are 2.
  EXPECT_EQ(run(choose, 3, 7, R"([{"dialog": "Choose Step", "set": {"@1": ["J_KNUCKLE"]}, "do": "next"}])"), MT_NEXT);
  EXPECT_EQ(choose->askSelIndex1(), 2);
  EXPECT_EQ(choose->askSelIndex2(), 2);
  // With two joints chosen, the first goes to slot 1 (J_RACK, index 0) and the second to slot 2
  // (J_KNUCKLE, index 2).
  EXPECT_EQ(run(choose, 3, 7, R"([{"dialog": "Choose Step", "set": {"@1": ["J_RACK", "J_KNUCKLE"]}, "do": "next"}])"),
            MT_NEXT);
  choose->askSelName2(&name);
  EXPECT_STREQ(name, "J_KNUCKLE");
  SM_free(name);
  // A done step selects the stored indexes and names them from the list.
  choose->setStatus(true);
  choose->setSelName1("stale");
  EXPECT_EQ(run(choose, 3, 7, R"([{"dialog": "Choose Step", "next_available": true,
                                   "expect": {"@1": ["J_RACK", "J_KNUCKLE"]}, "do": "next"}])"),
            MT_NEXT);
  choose->askSelName1(&name);
  EXPECT_STREQ(name, "J_RACK");
  SM_free(name);
}

TEST_F(MotionChoice, AMechanismWithoutDriveJointsIsSaid) {
  auto* choose = dynamic_cast<ZR_EVTWIZ_choose_step*>(group->getStepAtIndex(7));
  // A hook output of 0 gives no joint list; the step shows the error, never offers Next, and
  // Cancel ends it with MT_CANCEL.
  host::session().outputs["HK_ZR_MOTION_ask_articulation_drive_joints"] = 0;
  EXPECT_EQ(run(choose, 3, 7, R"([{"message": "Error", "press": "OK"},
                                   {"dialog": "Choose Step", "next_available": false, "do": "cancel"}])"),
            MT_CANCEL);
  EXPECT_EQ(testutil::messages(), (std::vector<testutil::Message>{
                                      {"Error",
                                       {"Not enough articulation drive joints in current mechanism!",
                                        "There should be equal or more than two drive joints."}}}));
}

// ---- the stabilizer bar step -------------------------------------------------------

std::vector<tag_t> tagsOf(ZR_EVTWIZ_stabilizer_step* step, bool right) {
  int count = -1;
  tag_t* tags = nullptr;
  if (right)
    step->askRightLineCurves(&count, &tags);
  else
    step->askCenterLineCurves(&count, &tags);
  std::vector<tag_t> out(tags, tags + (count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

// Step 5 is the stabilizer bar step. The three lines end at y -300, 300 and 0, and BAR_MID is only
// there to be picked and then dropped.
TEST_F(MotionChoice, StabilizerCurvesGoToTheChosenHalfAndNextNeedsBoth) {
  auto* stab = dynamic_cast<ZR_EVTWIZ_stabilizer_step*>(group->getStepAtIndex(5));
  const tag_t left = curve("BAR_LEFT", -300), right = curve("BAR_RIGHT", 300), extra = curve("BAR_MID", 0);
  // In the starting mode a selection goes to the center line list; with only that list filled,
  // Next is not offered.
  EXPECT_EQ(run(stab, 3, 5, R"([{"dialog": "Stabilizer Bar Step", "select": ["BAR_LEFT"],
                                 "next_available": false, "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(tagsOf(stab, false), std::vector<tag_t>{left});
  EXPECT_TRUE(tagsOf(stab, true).empty());
  // The last transcript entry carries no prompt text, while an earlier prompt asked for both
  // halves.
  EXPECT_EQ(host::session().transcript.back().value("prompt", ""), "");
  bool said = false;
  for (const Json& p : testutil::events("prompt"))
    said = said || p["prompt"] == "Please select curves for both left and right stabilizer bar";
  EXPECT_TRUE(said);

  // On the done step the right-bar mode is chosen; BAR_RIGHT and BAR_MID are picked, then BAR_MID
  // is deselected, leaving only BAR_RIGHT in the right list.
  stab->setStatus(true);
  EXPECT_EQ(run(stab, 3, 5, R"([{"dialog": "Stabilizer Bar Step", "set": {"Select Curves Position": "Right Stabilize bar curves"},
                                 "select": ["BAR_RIGHT", "BAR_MID"]},
                                {"dialog": "Stabilizer Bar Step", "deselect": ["BAR_MID"], "do": "next"}])"),
            MT_NEXT);
  // The center list keeps the curve from the first run, because picks in the right-bar mode do not
  // touch it.
  EXPECT_EQ(tagsOf(stab, false), std::vector<tag_t>{left});
  EXPECT_EQ(tagsOf(stab, true), std::vector<tag_t>{right});
  (void)extra;
  // The template record holds a copy of both lists.
  const sMacpherson_Suspension* record = ZR_EVTWIZ_ask_macpherson();
  ASSERT_EQ(record->num_center_line_curves, 1);
  EXPECT_EQ(record->center_line_curves[0], left);
  ASSERT_EQ(record->num_right_line_curves, 1);
  EXPECT_EQ(record->right_line_curves[0], right);
}

TEST_F(MotionChoice, StabilizerListAccessorsIgnoreEmptyCallsAndRemoveEveryMatch) {
  auto* stab = dynamic_cast<ZR_EVTWIZ_stabilizer_step*>(group->getStepAtIndex(5));
  // The list holds 11 twice, so the remove below can show that every matching entry goes.
  const tag_t a[] = {11, 12, 11, 13};
  stab->setCenterLineCurves(4, a);
  // A set with count 0 is ignored, so the four tags stay.
  stab->setCenterLineCurves(0, a);
  EXPECT_EQ(tagsOf(stab, false), std::vector<tag_t>(a, a + 4));
  const tag_t gone[] = {11};
  // Removing 11 takes out both copies, leaving {12, 13}.
  stab->removeCenterLineCurves(1, gone);
  EXPECT_EQ(tagsOf(stab, false), (std::vector<tag_t>{12, 13}));
  // Add appends even tags already present: {12, 13} plus {11, 12} gives {12, 13, 11, 12}.
  stab->addCenterLineCurves(2, a);
  EXPECT_EQ(tagsOf(stab, false), (std::vector<tag_t>{12, 13, 11, 12}));
  const tag_t all[] = {11, 12, 13};
  stab->removeCenterLineCurves(3, all);
  EXPECT_TRUE(tagsOf(stab, false).empty());
  int count = -1;
  // An empty right list reports count 0 and leaves the caller's pointer as it was.
  tag_t untouched[1] = {77};
  tag_t* tags = untouched;
  stab->askRightLineCurves(&count, &tags);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(tags, untouched);
}

// ---- the spindle axis step -----------------------------------------------------------

TEST_F(MotionChoice, TheSpindleAxisMustCrossTheXZPlaneAndBelongToTheOnlyMechanism) {
  // Step 6 is the spindle axis step. FLAT keeps one y value, so it is refused as parallel to the
  // XZ plane. FREE_AXIS runs from y -500 to -350 but is in no mechanism link, and SPINDLE_AXIS
  // runs from y -700 to -550 and is listed.
  auto* axisStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(6));
  host::Entity flat;
  flat.type = host::kTypeLine;
  flat.name = "FLAT";
  flat.data = {100, 0, 50};  // differs only in x and z
  host::addObject(work, flat);
  host::Entity other;
  other.type = host::kTypeLine;
  other.name = "FREE_AXIS";
  other.pos[1] = -500;
  other.data = {10, -350, 5};
  const tag_t free = host::addObject(work, other);
  host::Entity across;
  across.type = host::kTypeLine;
  across.name = "SPINDLE_AXIS";
  across.pos[1] = -700;
  across.data = {0, -550, 0};
  const tag_t axis = host::addObject(work, across);
  (void)free;
  // One mechanism whose link list names ARM and SPINDLE_AXIS, so with a single mechanism only
  // lines in that list pass.
  host::session().outputs["HK_ZR_MOTION_ask_mechanisms"] = Json::parse(R"([["ARM", "SPINDLE_AXIS"]])");
  // A refused pick keeps Next unavailable; only the accepted SPINDLE_AXIS makes Next available.
  EXPECT_EQ(run(axisStep, 3, 6, R"([{"dialog": "Spindle Axis Step", "next_available": false, "select": ["FLAT"]},
                                    {"message": "Spindle Vector", "press": "OK"},
                                    {"dialog": "Spindle Axis Step", "select": ["FREE_AXIS"]},
                                    {"message": "Input Validation", "press": "OK"},
                                    {"dialog": "Spindle Axis Step", "next_available": false, "select": ["SPINDLE_AXIS"]},
                                    {"dialog": "Spindle Axis Step", "next_available": true, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(testutil::messages(),
            (std::vector<testutil::Message>{{"Spindle Vector", {"Error: Spindle vector is parallel to XZ plane"}},
                                            {"Input Validation",
                                             {" Spindle Axis:", "The selected spindle axis doesn't belong to a link.",
                                              "Please re-select the spindle axis."}}}));
  EXPECT_EQ(axisStep->askSpindle(), axis);
  // The handle finds the axis again when the done step opens; with two
  // mechanisms any crossing line is taken.
  axisStep->setSpindle(NULL_TAG);
  axisStep->setStatus(true);
  // Two mechanisms: the link check is not made, so FREE_AXIS, which crosses the XZ plane, is
  // taken.
  host::session().outputs["HK_ZR_MOTION_ask_mechanisms"] = Json::parse(R"([["ARM"], ["SPINDLE_AXIS"]])");
  EXPECT_EQ(run(axisStep, 3, 6, R"([{"dialog": "Spindle Axis Step", "next_available": true, "select": ["FREE_AXIS"],
                                     "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(axisStep->askSpindle(), free);
  // The stored handle resolves back to FREE_AXIS through ZR_ask_handle_tag.
  char* handle = nullptr;
  axisStep->askSpindleHandle(&handle);
  tag_t found = NULL_TAG;
  EXPECT_EQ(ZR_ask_handle_tag(handle, &found), 0);
  EXPECT_EQ(found, free);
  SM_free(handle);
  // A text that is no handle names no object.
  EXPECT_EQ(ZR_ask_handle_tag("front#999999", &found), 0);
  EXPECT_EQ(found, NULL_TAG);
}

// A line of another part is picked where the displayed assembly shows it,
// as its occurrence (named as its prototype): the spindle axis and the
// design spindle keep the occurrence.
TEST_F(MotionChoice, ALineOfAnotherPartIsTakenAsTheOccurrencePicked) {
  // The arm part holds the prototype line; the work part gets a component of it and an occurrence
  // of that line moved to x = 1000, and both lines carry the name ARM_AXIS.
  const tag_t arm = host::newPart("arm", PART_UNITS_MM, false);
  host::Entity proto;
  proto.type = host::kTypeLine;
  proto.name = "ARM_AXIS";
  proto.pos[1] = -700;
  proto.data = {0, -550, 0};
  const tag_t protoTag = host::addObject(arm, proto);
  host::Entity component;
  component.type = host::kTypeComponent;
  component.name = "ARM";
  component.occurrenceOf = arm;
  const tag_t componentTag = host::addObject(work, component);
  host::Entity occurrence = proto;
  occurrence.occurrenceOf = protoTag;
  occurrence.partOccurrence = componentTag;
  occurrence.pos[0] = 1000;
  occurrence.data = {1000, -550, 0};
  const tag_t occurrenceTag = host::addObject(work, occurrence);

  auto* axisStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(6));
  EXPECT_EQ(run(axisStep, 3, 6, R"([{"dialog": "Spindle Axis Step", "select": ["ARM_AXIS"]},
      {"dialog": "Spindle Axis Step", "next_available": true, "do": "next"}])"),
            MT_NEXT);
  // Picking by that name stores the occurrence tag, not the prototype's.
  EXPECT_EQ(axisStep->askSpindle(), occurrenceTag);

  // The design spindle; its wheel end is the occurrence's end, shown while
  // it is given and taken off the display when the mode changes.
  auto* lines = dynamic_cast<ZR_EVTWIZ_spinlines_step*>(group->getStepAtIndex(8));
  // The transcript is emptied so the marker and erase events counted below come only from this
  // run.
  host::session().transcript = nlohmann::json::array();
  // The pick at (1000, -550, 0) is the occurrence's data end, which the step records as wheel end
  // 1.
  EXPECT_EQ(run(lines, 3, 8, R"([
      {"dialog": "Spindle Lines Step", "select": ["ARM_AXIS"]},
      {"dialog": "Spindle Lines Step", "set": {"Select spindle lines": "Wheel End"}},
      {"dialog": "Spindle Lines Step", "pick": [1000, -550, 0]},
      {"dialog": "Spindle Lines Step", "next_available": true, "set": {"Select spindle lines": "Spindle Lines"}},
      {"dialog": "Spindle Lines Step", "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(lines->askSpindleDesign(), occurrenceTag);
  EXPECT_EQ(lines->askWheelEnd(), 1);
  // One marker is drawn for the wheel end, and the single erase removes that same label when the
  // mode goes back to Spindle Lines.
  const std::vector<Json> markers = testutil::events("marker");
  ASSERT_EQ(markers.size(), 1u);
  ASSERT_TRUE(markers[0].contains("label"));
  const std::vector<Json> erased = testutil::events("erase_label");
  ASSERT_EQ(erased.size(), 1u);
  EXPECT_EQ(erased[0]["erase_label"], markers[0]["label"]);
}

// ---- the spindle lines step -------------------------------------------------------------

TEST_F(MotionChoice, SpindleLinesTakeTheDesignSpindleItsWheelEndAndTheArticulatedLines) {
  auto* lines = dynamic_cast<ZR_EVTWIZ_spinlines_step*>(group->getStepAtIndex(8));
  // Each line runs from (x, y0) at pos to (x, y1, 10) at its data end.
  auto line = [&](const char* name, double x, double y0, double y1) {
    host::Entity e;
    e.type = host::kTypeLine;
    e.name = name;
    e.pos[0] = x;
    e.pos[1] = y0;
    e.data = {x, y1, 10};
    return host::addObject(work, e);
  };
  // DESIGN and MOVED change in y, so both cross the XZ plane; FLAT keeps y = -600 and is refused
  // as an articulated line.
  const tag_t design = line("DESIGN", 0, -550, -700);
  const tag_t moved = line("MOVED", 5, -552, -701);
  host::Entity flat;
  flat.type = host::kTypeLine;
  flat.name = "FLAT";
  flat.pos[1] = -600;
  flat.data = {40, -600, 0};
  host::addObject(work, flat);
  // The first pick, (0, -625, 5), lies halfway along DESIGN and is refused as no end. The pick (0,
  // -700, 10) is DESIGN's data end and gives wheel end 1; from then on Next is offered. Of MOVED
  // and FLAT, only MOVED is kept.
  EXPECT_EQ(run(lines, 3, 8, R"([
      {"dialog": "Spindle Lines Step", "next_available": false, "select": ["DESIGN"]},
      {"dialog": "Spindle Lines Step", "next_available": false, "set": {"Select spindle lines": "Wheel End"}},
      {"dialog": "Spindle Lines Step", "pick": [0, -625, 5]},
      {"message": "Wheel End Point", "press": "OK"},
      {"dialog": "Spindle Lines Step", "next_available": false, "pick": [0, -700, 10]},
      {"dialog": "Spindle Lines Step", "next_available": true, "set": {"Select spindle lines": "Spindle Lines"}},
      {"dialog": "Spindle Lines Step", "select": ["MOVED", "FLAT"]},
      {"message": "Spindle Lines in Articulated Location", "press": "OK"},
      {"dialog": "Spindle Lines Step", "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(lines->askSpindleDesign(), design);
  EXPECT_EQ(lines->askWheelEnd(), 1);
  int count = 0;
  tag_t* tags = nullptr;
  lines->askSpinLines(&count, &tags);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(tags[0], moved);
  SM_free(tags);
  // Each stored line has a handle string that resolves back to its tag.
  char** handles = nullptr;
  lines->askSpinLinesHandle(&count, &handles);
  ASSERT_EQ(count, 1);
  tag_t found = NULL_TAG;
  EXPECT_EQ(ZR_ask_handle_tag(handles[0], &found), 0);
  EXPECT_EQ(found, moved);
  // Each handle string is freed before the array that holds them.
  SM_free(handles[0]);
  SM_free(handles);
  // Back on the done step: every stored line is listed, Next is available
  // and no mode is chosen; deselecting the articulated line takes it and
  // its handle out.
  lines->setStatus(true);
  EXPECT_EQ(run(lines, 3, 8, R"([
      {"dialog": "Spindle Lines Step", "next_available": true, "set": {"Select spindle lines": "Spindle Lines"}},
      {"dialog": "Spindle Lines Step", "deselect": ["MOVED"], "do": "next"}])"),
            MT_NEXT);
  lines->askSpinLines(&count, &tags);
  EXPECT_EQ(count, 0);
  lines->askSpinLinesHandle(&count, nullptr);
  EXPECT_EQ(count, 0);
}

// ---- the spindle axis step: the scenario it opens ---------------------------------

// A new study part whose work part has no scenario: the master part is
// shown, and the motion group's scenario is opened from it with the
// simulation initialised before the axis is asked for.
TEST_F(MotionChoice, ANewStudyPartShowsTheMasterPartAndOpensTheGroupsScenarioFromIt) {
  // Part option 1 in group 1 with its master step pointing at the master file: entering the axis
  // step shows the master part first and then opens the group's scenario from it, with the
  // simulation initialised.
  auto* axisStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(6));
  const tag_t master = host::newPart("master", PART_UNITS_MM, false);
  host::findPart(master)->file = (dir / "master.prt").string();
  host::addScenarioFolder(master, "scen_master_1", Json::object());
  dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1))->setPartOption(1);
  dynamic_cast<ZR_EVTWIZ_master_step*>(app->getGroupAtIndex(1)->getStepAtIndex(1))
      ->setMasterPart(host::findPart(master)->file.c_str());
  group->setScenarioName("scen_master_1");
  host::session().transcript.clear();
  EXPECT_EQ(run(axisStep, 3, 6, R"([{"dialog": "Spindle Axis Step", "do": "back"}])"), MT_BACK);
  SFMOD_scen_ui_s* ui = nullptr;
  ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
  ASSERT_NE(ui, nullptr);
  EXPECT_STREQ(ui->name, "scen_master_1");
  EXPECT_EQ(ui->root, master);
  // After the scenario opens, the work part is the scenario's part, which is why a second visit
  // finds nothing to open.
  EXPECT_EQ(CONTEXT_ask_work_part(), ui->part);
  EXPECT_TRUE(KMC_ask_mech_initialized());
  // The master part was shown before the scenario opened from it.
  std::vector<std::string> order;
  for (const auto& e : host::session().transcript) {
    if (e.contains("display_part")) order.push_back("display " + e["display_part"].get<std::string>());
    if (e.contains("open_scenario")) order.push_back("open " + e["open_scenario"].get<std::string>());
  }
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "display master");
  EXPECT_EQ(order.back(), "open scen_master_1");
  // Opened, the scenario's part is the work part: a second visit opens
  // nothing more.
  host::session().transcript.clear();
  // With part option 0 and the scenario already open, neither a display nor an open event is
  // recorded.
  dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1))->setPartOption(0);
  EXPECT_EQ(run(axisStep, 3, 6, R"([{"dialog": "Spindle Axis Step", "do": "back"}])"), MT_BACK);
  EXPECT_TRUE(testutil::events("open_scenario").empty());
  EXPECT_TRUE(testutil::events("display_part").empty());
}

// Without a loaded master part the group's scenario is opened only when the
// root part has it; a new study part whose work part has scenarios of its
// own keeps its display.
TEST_F(MotionChoice, WithoutTheMasterPartTheScenarioOpensOnlyWhenItExists) {
  // Part option 1 with no master part set: only a scenario the work part has is opened, and the
  // display never changes.
  auto* axisStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(6));
  dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1))->setPartOption(1);
  host::addScenarioFolder(work, "scen_front_1", Json::object());
  struct Case {
    const char* scenario;
    bool opened;
  };
  // The missing name runs first, so its check of no open scenario is not affected by the case that
  // opens one.
  for (const Case& c : {Case{"scen_front_9", false}, Case{"scen_front_1", true}}) {
    SCOPED_TRACE(c.scenario);
    group->setScenarioName(c.scenario);
    host::session().transcript.clear();
    EXPECT_EQ(run(axisStep, 3, 6, R"([{"dialog": "Spindle Axis Step", "do": "back"}])"), MT_BACK);
    EXPECT_TRUE(testutil::events("display_part").empty());
    SFMOD_scen_ui_s* ui = nullptr;
    ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
    EXPECT_EQ(ui != nullptr, c.opened);
    EXPECT_EQ(KMC_ask_mech_initialized(), c.opened);
  }
}

// A host call of the entry that fails leaves the step with its code, as
// the wizard's other host failures do, and opens nothing.
TEST_F(MotionChoice, AFailingScenarioCallOnEntryIsRaisedWithItsCode) {
  // Each named host call is made to fail in turn with code 777001; the step must raise that code
  // and leave the mechanism not initialised.
  auto* axisStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(6));
  host::addScenarioFolder(work, "scen_front_1", Json::object());
  group->setScenarioName("scen_front_1");
  // The last call fails with the scenario open: it comes last.
  for (const char* call : {"SFMOD_ask_scen_ui", "HK_ZR_MOTION_is_scenario_exist", "SFMOD_open_scenario_from_root",
                           "KMC_UI_initialize_simulation"}) {
    SCOPED_TRACE(call);
    host::armFault({call, 777001, 1, 1, "return"});
    // run() is not used, since it rethrows and requires the script to be used up, while here
    // uiMain ends before the dialog takes its answer.
    app->setCurrentStepAt(3, 6);
    host::user().addAll(Json::parse(R"([{"dialog": "Spindle Axis Step", "do": "back"}])"));
    try {
      axisStep->uiMain();
      ADD_FAILURE() << "the failure passes on";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 777001);
    }
    EXPECT_FALSE(KMC_ask_mech_initialized());
    // The unused answer is dropped so it does not reach the next case.
    host::user().clear();
  }
}

// ---- the spindle lines step's point tool --------------------------------------

TEST_F(MotionChoice, TheWheelEndPointToolTakesGestures3And24AlwaysAndOthersOutsideTheDesignMode) {
  // Mode 0 takes only gestures 3 and 24; each other mode in the table takes any gesture, including
  // 0 and 7.
  struct Case {
    int mode, gesture;
    bool taken;
  };
  for (const Case& c : {Case{0, 3, true}, Case{0, 24, true}, Case{0, 0, false}, Case{0, 5, false},
                        Case{1, 5, true}, Case{2, 0, true}, Case{-1, 7, true}})
    EXPECT_EQ(ZR_EVTWIZ_spinlines_gesture_taken(c.mode, c.gesture), c.taken) << c.mode << " " << c.gesture;
  // In the dialog the tool is a toolbar from the start, and in the wheel
  // end mode a pick of another gesture is taken.
  auto* lines = dynamic_cast<ZR_EVTWIZ_spinlines_step*>(group->getStepAtIndex(8));
  host::Entity e;
  e.type = host::kTypeLine;
  e.name = "DESIGN";
  e.pos[1] = -550;
  e.data = {0, -700, 10};
  host::addObject(work, e);
  host::session().transcript.clear();
  EXPECT_EQ(run(lines, 3, 8, R"([
      {"dialog": "Spindle Lines Step", "next_available": false, "select": ["DESIGN"]},
      {"dialog": "Spindle Lines Step", "set": {"Select spindle lines": "Wheel End"}},
      {"dialog": "Spindle Lines Step", "next_available": false, "pick": [0, -550, 0], "gesture": 5},
      {"dialog": "Spindle Lines Step", "next_available": true, "do": "next"}])"),
            MT_NEXT);
  // One point toolbar event shows the tool was made once, at the start of the dialog.
  EXPECT_EQ(testutil::events("point_toolbar").size(), 1u);
  EXPECT_EQ(lines->askWheelEnd(), 0);
  const auto picks = testutil::events("pick");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0]["gesture"], 5);
  EXPECT_FALSE(picks[0].contains("refused"));
}

}  // namespace evtwiz_motion_choice_test
