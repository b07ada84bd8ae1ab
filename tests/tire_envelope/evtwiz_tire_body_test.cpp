// The "Tire Body" group and its position step: the tire-body part made with
// its one-position spindle file and placed at the design wheel position,
// moved to any position of the spindle file with a known transform and put
// back when the step is left; the rule's value with names escaped; and the
// failures the user is told of.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/internal/files.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace evtwiz_tire_body_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Three wheel positions of a right wheel: the design position, a jounce
// and a steer. Each record: the wheel end, then the spindle end.
const char* const kSpindleFile =
    "# spindle file\n######\n"
    "1000.000000 800.000000 300.000000 1000.000000 700.000000 300.000000\n"
    "1000.000000 800.000000 350.000000 1000.000000 700.000000 330.000000\n"
    "1010.000000 800.000000 300.000000 1000.000000 700.000000 300.000000\n";

class EvtTireBodyPart : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    folder = fs::temp_directory_path() / ("evtwiz_tire_body_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    host::session().env["KZII_TMP_DIR"] = folder.string();
    work = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(work);
    app = testutil::buildEvtwizTree();
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    app->setVehicleCsys(origin, matrix);
    ZR_EVTWIZ_current_app = app;
    ZR_EVTWIZ_reset_module_state();
    group = dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5));
    spindleFile = (folder / "spindle_file.txt").string();
    std::ofstream(spindleFile) << kSpindleFile;
    dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0))->setClearanceBrowser(true);
    auto* obj = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
    obj->setDefinition(1);
    obj->setWheelOffset(10.0);
    auto* motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
    motion->setMotionFile(spindleFile.c_str());
    tireFile = (folder / "tire_body.prt").string();
    bodyStep()->setTireFilename(tireFile.c_str());
    // A profile of two points, which the envelope class sweeps into a body.
    const double p1[3] = {0, 300, 0}, p2[3] = {100, 320, 0};
    ZR_EVTWIZ_add_profile_point(ZR_EVTWIZ_ask_profile_table(), p1);
    ZR_EVTWIZ_add_profile_point(ZR_EVTWIZ_ask_profile_table(), p2);
    group->setAssemblyPartTag(work);
    group->setNewTireBody(true);
  }
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    OM_delete_object(app);
    host::resetSession();
    fs::remove_all(folder);
  }
  ZR_EVTWIZ_tirebody_step* bodyStep() {
    return dynamic_cast<ZR_EVTWIZ_tirebody_step*>(app->getGroupAtIndex(5)->getStepAtIndex(0));
  }
  ZR_EVTWIZ_position_step* positionStep() {
    return dynamic_cast<ZR_EVTWIZ_position_step*>(app->getGroupAtIndex(5)->getStepAtIndex(1));
  }
  // The group's apply from the Tire Body Step.
  void applyBody() {
    app->setCurrentStepAt(5, 0);
    group->setCurrentStepInt(0);
    group->apply();
  }
  const host::Entity& component() { return *host::findObject(group->askMovingCompInstTag()); }
  static std::string text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder;
  std::string spindleFile, tireFile;
  tag_t work = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_analysis_group* group = nullptr;
};

void expectNear(const double* got, std::vector<double> want, const char* what) {
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << what << " [" << k << "]";
}

TEST_F(EvtTireBodyPart, TheBodyIsMadeAndPlacedAtTheDesignWheelPosition) {
  applyBody();
  // A new part of the file's name with the one-position spindle file: the
  // wheel point at the origin, the spindle point relative to it.
  const tag_t body = PART_ask_part_tag(tireFile.c_str());
  ASSERT_NE(body, NULL_TAG);
  const std::string one = (folder / "evt_onespindle_file.txt").string();
  // Its rule: the envelope's class on the one-position file, whose content
  // it keeps; the file itself does not stay in the work folder.
  EXPECT_FALSE(fs::exists(one));
  const host::Part* bodyPart = host::findPart(body);
  ASSERT_EQ(bodyPart->rules.size(), 1u);
  const host::RuleInstance& rule = bodyPart->rules[0];
  EXPECT_EQ(rule.name, "%evt_tirebody");
  EXPECT_EQ(rule.ruleClass, "%kz_zr_evt_envelope");
  auto value = [&](const char* name) {
    for (const host::RuleParam& q : rule.params)
      if (q.name == name) return q.value;
    return std::string("<none>");
  };
  EXPECT_EQ(value("motion_file"), "\"" + one + "\"");
  EXPECT_EQ(value("tire_points"), "{ { 0.000000, 300.000000 }, { 100.000000, 320.000000 } }");
  EXPECT_EQ(value("rim_diameter"), "0.000000");
  EXPECT_EQ(value("surface_layer"), "101");
  EXPECT_EQ(value("stored_motion_file"), "{\"0.000000 0.000000 0.000000 0.000000 -100.000000 0.000000\"}");
  // The rule built a body, so the part was saved.
  EXPECT_TRUE(fs::exists(tireFile));
  // The component at W + s·u with identity axes, in the assembly part.
  ASSERT_NE(group->askMovingCompInstTag(), NULL_TAG);
  EXPECT_EQ(component().part, work);
  EXPECT_EQ(component().name, "tire_body");
  EXPECT_EQ(testutil::messages().size(), 0u);
  EXPECT_EQ(component().occurrenceOf, body);
  expectNear(component().pos, {1000, 810, 300}, "origin");
  expectNear(component().data.data(), {1, 0, 0, 0, 1, 0}, "axes");
  EXPECT_EQ(host::session().model.displayPart, work);
}

// The one-position file cannot be deleted once the rule holds it: the user
// is told, the file stays in the folder and the tire body is made, saved
// and placed as it is without the failure; the deletion's own mark is
// undone (it began nothing) and goes.
TEST_F(EvtTireBodyPart, AOnePositionFileThatCannotBeDeletedIsReportedAndTheBodyStays) {
  const std::vector<std::string> marks = host::markNames();
  host::armFault({"CFI_delete_file", 650020, 1});
  applyBody();
  // The deletion's own mark, the newest when it failed, is the one undone.
  const host::Session& session = host::session();
  ASSERT_FALSE(session.marksOpenAtFault.empty());
  EXPECT_EQ(session.marksUndoneAfterFault, std::vector<int>{session.marksOpenAtFault.back()});
  host::clearFaults();
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 650020);
  EXPECT_EQ(reported[0]["file"], "zr_evtwiz_analysis_group_definitions");
  const std::string one = (folder / "evt_onespindle_file.txt").string();
  EXPECT_TRUE(fs::exists(one));
  const tag_t body = PART_ask_part_tag(tireFile.c_str());
  ASSERT_NE(body, NULL_TAG);
  const host::Part* bodyPart = host::findPart(body);
  ASSERT_EQ(bodyPart->rules.size(), 1u);
  EXPECT_EQ(*host::ruleValue(bodyPart->rules[0], "motion_file"), "\"" + one + "\"");
  EXPECT_EQ(*host::ruleValue(bodyPart->rules[0], "stored_motion_file"),
            "{\"0.000000 0.000000 0.000000 0.000000 -100.000000 0.000000\"}");
  EXPECT_TRUE(fs::exists(tireFile));
  ASSERT_NE(group->askMovingCompInstTag(), NULL_TAG);
  expectNear(component().pos, {1000, 810, 300}, "origin");
  EXPECT_EQ(host::markNames(), marks);
}

// A File New object the user did not accept for the step's name makes no
// part: the apply makes the part of the name the step holds.
TEST_F(EvtTireBodyPart, AFileNewNotAcceptedForTheNameMakesThePartOfTheName) {
  const struct {
    const char* id;
    const char* answer;
  } cases[] = {{"cancelled", R"([{"file": "cancel"}])"},
               {"accepted for another name", R"([{"file": "other_body.prt", "units": "mm"}])"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    host::user().addAll(Json::parse(c.answer));
    int units = 1;
    char* chosen = nullptr;
    OM::Object* made = nullptr;
    ZR_UTIL_file_new_dialog("Create New Part", &units, &chosen, &made);
    SM_free(chosen);
    ASSERT_NE(made, nullptr);
    bodyStep()->SetFileNewUi(static_cast<Vestibel::FileNewUiType*>(made));
    applyBody();
    EXPECT_TRUE(testutil::events("exception").empty());
    EXPECT_NE(PART_ask_part_tag(tireFile.c_str()), NULL_TAG);
    EXPECT_EQ(PART_ask_part_tag("other_body.prt"), NULL_TAG);
    EXPECT_EQ(bodyStep()->GetFileNewUi(), nullptr);
    ASSERT_NE(group->askMovingCompInstTag(), NULL_TAG);
    EXPECT_EQ(component().name, "tire_body");
  }
}

TEST_F(EvtTireBodyPart, AReappliedSavedBodyMovesTheComponentItHas) {
  applyBody();
  const tag_t first = group->askMovingCompInstTag();
  ASSERT_TRUE(fs::exists(tireFile));
  auto* obj = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  obj->setWheelOffset(20.0);
  applyBody();
  EXPECT_EQ(group->askMovingCompInstTag(), first);
  int components = 0;
  for (const auto& [tag, o] : host::findPart(work)->objects) components += o.type == host::kTypeComponent;
  EXPECT_EQ(components, 1);
  expectNear(component().pos, {1000, 820, 300}, "origin");
  // The rule was written again on the saved part, still one instance.
  EXPECT_EQ(host::findPart(PART_ask_part_tag(tireFile.c_str()))->rules.size(), 1u);
  // Neither apply left its one-position file in the work folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    EXPECT_NE(entry.path().filename().string().rfind("evt_onespindle_file", 0), 0u) << entry.path();
}

struct PositionCase {
  const char* name;
  int row;
  std::vector<double> origin;
  std::vector<double> yAxis;
};

TEST_F(EvtTireBodyPart, EachPositionCarriesTheDesignPlacement) {
  applyBody();
  const tag_t instance = group->askMovingCompInstTag();
  const double jounce = std::sqrt(100.0 * 100.0 + 20.0 * 20.0), steer = std::sqrt(10.0 * 10.0 + 100.0 * 100.0);
  const PositionCase cases[] = {
      {"design", 0, {1000, 810, 300}, {0, 1, 0}},
      {"jounce", 1, {1000, 800 + 10 * 100 / jounce, 350 + 10 * 20 / jounce}, {0, 100 / jounce, 20 / jounce}},
      {"steer", 2, {1010 + 10 * 10 / steer, 800 + 10 * 100 / steer, 300}, {10 / steer, 100 / steer, 0}},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZR_EVTWIZ_move_tire_body_to_position(spindleFile.c_str(), c.row, 10.0, instance);
    const host::Entity& e = component();
    expectNear(e.pos, c.origin, "origin");
    expectNear(e.data.data() + 3, c.yAxis, "Y axis");
    // The axes stay a right-handed orthonormal frame.
    const double* x = e.data.data();
    EXPECT_NEAR(x[0] * x[0] + x[1] * x[1] + x[2] * x[2], 1.0, 1e-9);
    EXPECT_NEAR(x[0] * c.yAxis[0] + x[1] * c.yAxis[1] + x[2] * c.yAxis[2], 0.0, 1e-9);
  }
}

TEST_F(EvtTireBodyPart, ThePositionStepListsTheLoadsAndPutsTheTireBack) {
  applyBody();
  host::user().addAll(Json::parse(R"([
    {"dialog": "Tire Position Step", "set": {"@1": "LOAD 3"}, "do": "next"}])"));
  app->setCurrentStepAt(5, 1);
  EXPECT_EQ(positionStep()->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  const Json shown = testutil::events("dialog").back();
  EXPECT_NE(shown.dump().find("LOAD 3"), std::string::npos) << shown.dump();
  std::vector<std::vector<double>> moves;
  for (const Json& e : testutil::events("reposition")) moves.push_back(e["origin"].get<std::vector<double>>());
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_NEAR(moves[0][0], 1010 + 100 / std::sqrt(10100.0), 1e-6);
  // Leaving the step: the design position again.
  expectNear(moves[1].data(), {1000, 810, 300}, "back");
  expectNear(component().data.data(), {1, 0, 0, 0, 1, 0}, "axes");
}

// The user's own tire component whose part is not loaded: the position
// step loads the part before it looks up the named points, then adds the
// copy and moves it.
TEST_F(EvtTireBodyPart, ATirePartNotLoadedIsLoadedBeforeItsNamedPoints) {
  auto* obj = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  obj->setDefinition(0);
  group->setNewTireBody(false);
  const tag_t tirePart = host::newPart("tire_user", PART_UNITS_MM, false);
  const std::string tireFile = (folder / "tire_user.prt").string();
  host::findPart(tirePart)->file = tireFile;
  auto point = [&](const char* name, double y) {
    host::Entity p;
    p.type = host::kTypePoint;
    p.name = name;
    p.pos[1] = y;
    return host::addObject(tirePart, p);
  };
  point("SPINDLE_POINT", -100);
  point("WHEEL_POINT", -50);
  host::Entity body;
  body.type = host::kTypeSolid;
  body.name = "TREAD";
  const tag_t bodyTag = host::addObject(tirePart, body);
  host::writePart(tirePart, tireFile);
  host::Entity tire;
  tire.type = host::kTypeComponent;
  tire.name = "TIRE";
  tire.occurrenceOf = tirePart;
  const tag_t componentTag = host::addObject(work, tire);
  host::Entity occurrence = body;
  occurrence.occurrenceOf = bodyTag;
  occurrence.partOccurrence = componentTag;
  tag_t occurrenceTag = host::addObject(work, occurrence);
  obj->setTireObjs(1, &occurrenceTag);
  host::closePart(tirePart);
  ASSERT_EQ(host::findPart(tirePart), nullptr);

  host::user().addAll(Json::parse(R"([
    {"dialog": "Tire Position Step", "next_available": true, "set": {"@1": "LOAD 2"}, "do": "next"}])"));
  app->setCurrentStepAt(5, 1);
  int result = 0;
  EXPECT_NO_THROW(result = positionStep()->uiMain());
  EXPECT_EQ(result, MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(testutil::messages().empty());
  ASSERT_NE(host::findPart(tirePart), nullptr);
  EXPECT_EQ(CONTEXT_ask_work_part(), work);
  ASSERT_NE(group->askMovingCompInstTag(), NULL_TAG);
  EXPECT_EQ(component().name, "tire_body_copy");
  // The copy was moved to the load and back to the design position.
  EXPECT_EQ(testutil::events("reposition").size(), 2u);
}

TEST_F(EvtTireBodyPart, AnInboardFirstRecordTurnsEveryDirection) {
  std::ofstream(spindleFile) << "1000 -800 300 1000 -700 300\n1000 -800 350 1000 -700 330\n";
  applyBody();
  // W lies nearer the centre plane than S in vehicle Y: u = S - W.
  expectNear(component().pos, {1000, -790, 300}, "origin");
  ZR_EVTWIZ_move_tire_body_to_position(spindleFile.c_str(), 1, 10.0, group->askMovingCompInstTag());
  const double n = std::sqrt(100.0 * 100.0 + 20.0 * 20.0);
  expectNear(component().pos, {1000, -800 + 10 * 100 / n, 350 - 10 * 20 / n}, "origin");
}

TEST_F(EvtTireBodyPart, TheRuleValueEscapesThePathAndKeepsTheTableOrder) {
  ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  const double values[2] = {5, 6};
  ZR_EVTWIZ_add_section(table, 90, 2, values);
  ZR_EVTWIZ_tire_body_inputs_s in;
  in.motionFile = "/tmp/a \"quoted\" dir\\evt_onespindle_file.txt";
  in.envelopeOffset = true;
  const std::string value = ZR_EVTWIZ_tire_body_rule_value(in);
  EXPECT_EQ(value,
            "{ class, %kz_zr_evt_envelope, comment, {\"\"}, motion_file, \"/tmp/a \\\"quoted\\\" "
            "dir\\\\evt_onespindle_file.txt\", tire_points, { { 0.000000, 300.000000 }, { 100.000000, 320.000000 } }, "
            "concav_sens, 0.000000, radial_angstart, 0.000000, radial_angend, 0.000000, wheel_cl_offset, 0.000000, "
            "rim_diameter, 0.0, mirror_flag, TRUE, envelope_offset, TRUE, offvalues, { { 90.000000, 5.000000, "
            "6.000000 } }, layer_option, 1, wireframe_layer, 1, sec_1_layer, 1, surface_layer, 101, profile_layer, "
            "201, spindle_line_layer, 200, trim_dist_spindle, 75.000000, surface_tol, 1.000000 }");
  in.inch = true;
  in.profile = true;
  in.rimDiameter = 15.5;
  in.envelopeOffset = false;
  in.motionFile.clear();
  const std::string inch = ZR_EVTWIZ_tire_body_rule_value(in);
  EXPECT_NE(inch.find("rim_diameter, 15.500000, mirror_flag, FALSE"), std::string::npos) << inch;
  EXPECT_NE(inch.find("trim_dist_spindle, 3.000000, surface_tol, 0.040000"), std::string::npos) << inch;
  EXPECT_EQ(inch.find("motion_file"), std::string::npos) << inch;
}

TEST_F(EvtTireBodyPart, AnUnsetTemporaryDirectoryIsSaidPlainly) {
  host::session().env.erase("KZII_TMP_DIR");
  host::user().addAll(Json::parse(R"([{"message": "Work File", "press": "OK"}])"));
  std::string path;
  double w[3], s[3];
  EXPECT_EQ(ZR_EVTWIZ_write_one_position_spindle_file(spindleFile.c_str(), &path, w, s), -1);
  EXPECT_TRUE(path.empty());
  const std::vector<testutil::Message> shown = testutil::messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Work File");
  EXPECT_EQ(shown[0].lines[0], "The environment variable KZII_TMP_DIR is not set.");
}

TEST_F(EvtTireBodyPart, ABadFirstRecordIsReportedAndNoFileWritten) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"five numbers", "1 2 3 4 5\n", {"Badly formatted existing spindle file.\nSpindle points record does not have 6 numbers."}},
      {"a word", "1 2 3 4 5 6 x\n", {"Badly formatted existing spindle file."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::session().transcript.clear();
    host::user().addAll(Json::parse(R"([{"message": "Spindle Points Record", "press": "OK"}])"));
    std::ofstream(spindleFile) << c.text;
    std::string path;
    double w[3], s[3];
    EXPECT_EQ(ZR_EVTWIZ_write_one_position_spindle_file(spindleFile.c_str(), &path, w, s), -1);
    ASSERT_EQ(testutil::messages().size(), 1u);
    EXPECT_EQ(testutil::messages()[0], testutil::Message("Spindle Points Record", c.lines));
    EXPECT_FALSE(fs::exists(folder / "evt_onespindle_file.txt"));
  }
  std::string path;
  double w[3], s[3];
  EXPECT_EQ(ZR_EVTWIZ_write_one_position_spindle_file((folder / "none.txt").c_str(), &path, w, s), -1);
}

TEST_F(EvtTireBodyPart, AvailableOnlyWithTheClearanceBrowserAndTheMotionDone) {
  auto* welcome = dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0));
  auto step = [&](int g, int s) { return dynamic_cast<ZR_EVTWIZ_design_step*>(app->getGroupAtIndex(g)->getStepAtIndex(s)); };
  auto* motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
  EXPECT_FALSE(group->isAvailable());
  step(0, 0)->setStatus(true);
  step(3, 0)->setStatus(true);
  motion->setMotionOption(0);
  EXPECT_FALSE(group->isAvailable());
  step(3, 1)->setStatus(true);
  EXPECT_TRUE(group->isAvailable());
  motion->setMotionOption(1);
  EXPECT_FALSE(group->isAvailable());
  step(3, 8)->setStatus(true);
  EXPECT_TRUE(group->isAvailable());
  welcome->setClearanceBrowser(false);
  EXPECT_FALSE(group->isAvailable());
  welcome->setMotionEnvelope(true);
  welcome->setClearanceBrowser(true);
  EXPECT_FALSE(group->isAvailable());
  step(4, 2)->setStatus(true);
  EXPECT_TRUE(group->isAvailable());
  welcome->setClearanceBrowser(false);
  EXPECT_FALSE(group->isAvailable());
}

}  // namespace evtwiz_tire_body_test
