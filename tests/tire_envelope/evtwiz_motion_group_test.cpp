// The motion group's apply on the driver step of a MacPherson template: the
// generation with its work files and motion result, and what a failure
// leaves: a range check that did not pass, no KZII_TMP_DIR, a host failure
// in the middle of the generation (the step not done, nothing of an earlier
// motion kept), and the apply of the selection step (a spindle file's
// lines, one that fails half-way and one the host cannot read).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/om.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/select.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_motion_group_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

struct MotionRun {
  ZR_EVTWIZ_app* app;
  ZR_EVTWIZ_motion_group* group;
  ZR_EVTWIZ_driver_step* step;
  std::string dir;
};

// A template run standing on the driver step, its dialog left with the
// given answer.
MotionRun driverStepLeft(const char* answer, bool withTempDir = true) {
  host::resetSession();
  host::newPart("chassis", 0);
  MotionRun r;
  r.dir = (fs::temp_directory_path() / ("evtwiz_motion_" + std::to_string(::getpid()))).string();
  fs::remove_all(r.dir);
  fs::create_directories(r.dir);
  if (withTempDir) host::session().env["KZII_TMP_DIR"] = r.dir;
  r.app = testutil::buildEvtwizTree();
  r.app->setEnvelopeName("%Tire_Envelope_1");
  ZR_EVTWIZ_current_app = r.app;
  r.group = dynamic_cast<ZR_EVTWIZ_motion_group*>(r.app->getGroupAtIndex(3));
  r.step = dynamic_cast<ZR_EVTWIZ_driver_step*>(r.group->getStepAtIndex(9));
  r.app->setCurrentStepAt(3, 9);
  r.group->setMotionOption(3);
  r.group->setTemplateType(0);
  r.group->setMasterPartTag(CONTEXT_ask_work_part());
  EXPECT_EQ(HK_ZR_MAC_SUSP_initial(ZR_EVTWIZ_ask_macpherson()), 0);
  host::user().addAll(Json::parse(answer));
  EXPECT_EQ(r.step->uiMain(), MT_NEXT);
  return r;
}

void finish(MotionRun& r) {
  ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
  ZR_EVTWIZ_current_app = nullptr;
  OM_delete_object(r.app);
  fs::remove_all(r.dir);
  host::resetSession();
}

std::string motionFile(ZR_EVTWIZ_motion_group* group) {
  char* file = nullptr;
  group->askMotionFile(&file);
  std::string out = file ? file : "";
  SM_free(file);
  return out;
}

int lines(const std::string& path) {
  std::ifstream in(path);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

constexpr const char* kFourCorners =
    R"([{"dialog": "Driver Step", "set": {"@12": 1, "@16": 1}, "do": "next"}])";

TEST(EvtwizMotionGroup, TheDriverStepGeneratesThePositionsAndTheWorkFiles) {
  MotionRun r = driverStepLeft(kFourCorners);
  r.group->setMotionOptionChanged(true);
  r.group->apply();
  EXPECT_TRUE(r.step->askStatus());
  const std::string spindle = r.dir + "/spindle_file.txt";
  EXPECT_EQ(motionFile(r.group), spindle);
  EXPECT_FALSE(r.group->askMotionOptionChanged());
  // The design record and one record per sample: before the first step
  // and after each of the four corners.
  EXPECT_EQ(lines(spindle), 6);
  EXPECT_TRUE(fs::exists(r.dir + "/joints_disp_file.txt"));
  EXPECT_EQ(fs::status(spindle).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  const ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  ASSERT_EQ(m->count, 4);
  EXPECT_EQ(m->failed, 0);
  EXPECT_EQ(m->values1[3], 50);
  EXPECT_EQ(m->values2[3], 50);
  EXPECT_EQ(m->lower1, -50);
  // The unsaved template scenario leaves no folder in the part.
  EXPECT_EQ(r.group->askScenarioTag(), NULL_TAG);
  EXPECT_EQ(testutil::events("remove_scenario_folder").size(), 1u);
  finish(r);
}

TEST(EvtwizMotionGroup, ExistingWorkFilesAreNeverReusedTheNextNumberIsTaken) {
  MotionRun r = driverStepLeft(kFourCorners);
  std::ofstream(r.dir + "/spindle_file.txt") << "kept\n";
  std::ofstream(r.dir + "/joints_disp_file.txt") << "kept\n";
  r.group->apply();
  EXPECT_EQ(motionFile(r.group), r.dir + "/spindle_file_0.txt");
  EXPECT_TRUE(fs::exists(r.dir + "/joints_disp_file_1.txt"));
  std::ifstream kept(r.dir + "/spindle_file.txt");
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "kept");
  finish(r);
}

TEST(EvtwizMotionGroup, AnAsymmetricRangeGeneratesNothing) {
  MotionRun r = driverStepLeft(R"([{"dialog": "Driver Step", "set": {"@10": -30}, "do": "next"},
    {"message": "X Lower and Upper Limit", "press": "OK"}])");
  r.group->setMotionFile("earlier.txt");
  r.group->apply();
  EXPECT_EQ(motionFile(r.group), "earlier.txt");
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->count, 0);
  EXPECT_FALSE(fs::exists(r.dir + "/spindle_file.txt"));
  // The unsaved scenario's folder goes all the same.
  EXPECT_EQ(r.group->askScenarioTag(), NULL_TAG);
  finish(r);
}

TEST(EvtwizMotionGroup, WithoutTheTemporaryFolderTheUserIsToldAndTheStepIsNotDone) {
  MotionRun r = driverStepLeft(kFourCorners, false);
  r.group->setMotionFile("earlier.txt");
  host::user().addAll(Json::parse(R"([{"message": "Work File", "press": "OK"}])"));
  r.group->apply();
  EXPECT_TRUE(host::user().done());
  const std::string told = testutil::events("message").back().dump();
  EXPECT_NE(told.find("KZII_TMP_DIR"), std::string::npos) << told;
  EXPECT_FALSE(r.step->askStatus());
  EXPECT_EQ(motionFile(r.group), "");
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->count, 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->failed, 1) << "the user stays on the driver step";
  finish(r);
}

TEST(EvtwizMotionGroup, AHostFailureInTheGenerationLeavesNoEarlierMotionInUse) {
  MotionRun r = driverStepLeft(kFourCorners);
  // A motion generated before.
  r.group->apply();
  ASSERT_EQ(ZR_EVTWIZ_ask_motion_results()->count, 4);
  ASSERT_FALSE(motionFile(r.group).empty());
  // The next generation fails when the host cannot start the articulation.
  host::armFault({"HK_MOTION_init_articulation", 630002, 1, 1, "throw"});
  r.group->apply();
  const auto reported = testutil::events("exception");
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back()["file"], "zr_evtwiz_motion_group_definitions");
  EXPECT_FALSE(r.step->askStatus());
  EXPECT_EQ(motionFile(r.group), "");
  EXPECT_TRUE(r.group->askMotionOptionChanged());
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->count, 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->failed, 1);
  finish(r);
}

TEST(EvtwizMotionGroup, TheSelectionStepOfAnotherOptionOnlyRecordsItself) {
  MotionRun r = driverStepLeft(kFourCorners);
  r.app->setCurrentStepAt(3, 1);
  auto* selection = dynamic_cast<ZR_EVTWIZ_design_step*>(r.group->getStepAtIndex(1));
  r.group->apply();
  EXPECT_TRUE(selection->askStatus());
  tag_t expression = NULL_TAG;
  EXPECT_TRUE(ZR_ask_step_exp_exist("Tire_Envelope_1", "EVT_SEL", &expression));
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->count, 0);
  EXPECT_EQ(motionFile(r.group), "");
  // The navigator shows it once the motion path step is done.
  int count = 0;
  tag_t* children = nullptr;
  r.group->askChildObjects(&count, &children);
  EXPECT_EQ(count, 0);
  dynamic_cast<ZR_EVTWIZ_design_step*>(r.group->getStepAtIndex(0))->setStatus(true);
  r.group->askChildObjects(&count, &children);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(children[0], expression);
  SM_free(children);
  finish(r);
}

// The selection step standing with a changed existing spindle file of the
// given records, chosen for the motion.
ZR_EVTWIZ_selection_step* existingFileChosen(MotionRun& r, const char* records, std::string* path) {
  ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
  r.group->setMotionOption(0);
  r.app->setCurrentStepAt(3, 1);
  auto* selection = dynamic_cast<ZR_EVTWIZ_selection_step*>(r.group->getStepAtIndex(1));
  *path = r.dir + "/user.spindle";
  std::ofstream(*path) << records;
  selection->setSpindleFile(path->c_str());
  selection->setExistingFileChanged(true);
  return selection;
}

TEST(EvtwizMotionGroup, AChangedSpindleFileBecomesLinesTheFirstColouredAnUnchangedOneMakesNone) {
  MotionRun r = driverStepLeft(kFourCorners);
  std::string path;
  auto* selection = existingFileChosen(r, "0 -760 0 0 -610 0\n10 -760 20 10 -610 20\n", &path);
  r.group->apply();
  EXPECT_EQ(motionFile(r.group), path);
  EXPECT_FALSE(selection->askExistingFileChanged());
  int count = 0;
  tag_t* lines = nullptr;
  r.group->askSpindles(&count, &lines);
  ASSERT_EQ(count, 2);
  const std::vector<tag_t> made(lines, lines + count);
  SM_free(lines);
  // Each line runs from the record's wheel end to its spindle end.
  double start[3], end[3];
  ASSERT_EQ(HK_CURVE_ask_line_ends(made[1], start, end), 0);
  EXPECT_EQ(start[0], 10);
  EXPECT_EQ(start[1], -760);
  EXPECT_EQ(end[1], -610);
  EXPECT_EQ(host::findObject(made[0])->color, 5);
  int handles = 0;
  char** texts = nullptr;
  r.group->askSpindlesHandle(&handles, &texts);
  ASSERT_EQ(handles, 2);
  tag_t back = NULL_TAG;
  EXPECT_EQ(ZR_ask_handle_tag(texts[1], &back), 0);
  EXPECT_EQ(back, made[1]);
  for (int i = 0; i < handles; ++i) SM_free(texts[i]);
  SM_free(texts);
  // Applied again with the file unchanged: no new lines.
  r.group->apply();
  r.group->askSpindles(&count, &lines);
  EXPECT_EQ(std::vector<tag_t>(lines, lines + count), made);
  SM_free(lines);
  // A changed file replaces them: the old lines go at the next update.
  selection->setExistingFileChanged(true);
  r.group->apply();
  EXPECT_FALSE(host::findObject(made[0])->alive);
  finish(r);
}

// A spindle file whose lines cannot all be made: the failure is said and
// what the selection step's apply made goes back to its mark, so no line
// is left that the group does not hold; the step stays done.
TEST(EvtwizMotionGroup, ASpindleFileWhoseLinesFailHalfWayLeavesNoneOfThem) {
  MotionRun r = driverStepLeft(kFourCorners);
  std::string path;
  auto* selection =
      existingFileChosen(r, "0 -760 0 0 -610 0\n10 -760 20 10 -610 20\n20 -760 40 20 -610 40\n", &path);
  auto lineCount = [] {
    int n = 0;
    for (const auto& [tag, object] : host::workPart().objects) n += object.alive && object.type == host::kTypeLine;
    return n;
  };
  const int before = lineCount();
  host::session().transcript = nlohmann::json::array();
  host::armFault({"HK_CURVE_create_line", 4711, 2});
  r.group->apply();
  EXPECT_EQ(testutil::events("exception").size(), 1u);
  EXPECT_EQ(lineCount(), before);
  int count = 0;
  tag_t* lines = nullptr;
  r.group->askSpindles(&count, &lines);
  EXPECT_EQ(count, 0);
  tag_t expression = NULL_TAG;
  EXPECT_FALSE(ZR_ask_step_exp_exist("Tire_Envelope_1", "EVT_SEL", &expression));
  EXPECT_TRUE(selection->askStatus());
  EXPECT_TRUE(selection->askExistingFileChanged());
  host::clearFaults();
  finish(r);
}

// A changed spindle file the host cannot read: the user is told as the
// position step tells, and the lines of the file chosen before stay, in the
// part and in the group; the file still counts as changed, its lines not
// made yet.
TEST(EvtwizMotionGroup, AnUnreadableSpindleFileIsReportedAndTheEarlierLinesStay) {
  MotionRun r = driverStepLeft(kFourCorners);
  std::string path;
  auto* selection = existingFileChosen(r, "0 -760 0 0 -610 0\n10 -760 20 10 -610 20\n", &path);
  r.group->apply();
  int count = 0;
  tag_t* lines = nullptr;
  r.group->askSpindles(&count, &lines);
  ASSERT_EQ(count, 2);
  const std::vector<tag_t> earlier(lines, lines + count);
  SM_free(lines);
  existingFileChosen(r, "0 -700 0 0 -600 0\n", &path);
  host::session().transcript = nlohmann::json::array();
  host::armFault({"ZR_EVTWIZ_read_spindle_file", 650004, 1});
  host::user().addAll(Json::parse(R"([{"message": "Spindle Points File", "press": "OK"}])"));
  r.group->apply();
  EXPECT_TRUE(host::user().done()) << host::user().describeNext();
  EXPECT_EQ(testutil::messages(),
            (std::vector<testutil::Message>{{"Spindle Points File", {"Cannot read spindle points file"}}}));
  ASSERT_EQ(UPDATE_do_update(), 0);
  for (tag_t line : earlier) {
    const host::Entity* kept = host::findObject(line);
    EXPECT_TRUE(kept && kept->alive);
  }
  r.group->askSpindles(&count, &lines);
  EXPECT_EQ(std::vector<tag_t>(lines, lines + count), earlier);
  SM_free(lines);
  int handles = 0;
  char** texts = nullptr;
  r.group->askSpindlesHandle(&handles, &texts);
  EXPECT_EQ(handles, 2);
  for (int i = 0; i < handles; ++i) SM_free(texts[i]);
  SM_free(texts);
  EXPECT_TRUE(selection->askExistingFileChanged());
  EXPECT_TRUE(selection->askStatus());
  // The file stays the motion's: it is the one the user chose.
  EXPECT_EQ(motionFile(r.group), path);
  host::clearFaults();
  // Read at the next apply, it replaces the earlier lines.
  r.group->apply();
  r.group->askSpindles(&count, &lines);
  EXPECT_EQ(count, 1);
  SM_free(lines);
  EXPECT_FALSE(selection->askExistingFileChanged());
  const host::Entity* gone = host::findObject(earlier[0]);
  EXPECT_TRUE(!gone || !gone->alive);
  finish(r);
}

}  // namespace evtwiz_motion_group_test
