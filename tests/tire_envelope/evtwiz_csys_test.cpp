// The CSYS step driven as a user does: the wheel centerline shift checked
// against 25 inch in the part's own units (635 mm in a millimetre part, 25
// in an inch part), and "Specify CSYS" cutting the tire body with the XY
// plane of the picked coordinate system into the profile curves, which
// sample into the envelope table in tire coordinates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/suspension.h"
#include "host/ui.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_csys_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

class EvtCsys : public ::testing::Test {
 protected:
  void start(int units) {
    host::resetSession();
    host::newPart("tire", units);
    KBL_init_part(CONTEXT_ask_work_part());
    app = testutil::buildEvtwizTree();
    group = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
    step = dynamic_cast<ZR_EVTWIZ_csys_step*>(group->getStepAtIndex(2));
    app->setCurrentStepAt(2, 2);
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    host::resetSession();
  }
  int run(const Json& answers) {
    return testutil::playStep(step, answers);
  }
  // A box body from x0..x1, y0..y1, z0..z1 with its six faces.
  tag_t box(double x0, double x1, double y0, double y1, double z0, double z1) {
    const double c[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                            {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    host::Entity body;
    body.type = host::kTypeSolid;
    body.subtype = host::kSolidBody;
    const tag_t part = host::session().model.workPart;
    for (const auto& f : faces) {
      host::Entity face;
      face.type = host::kTypeSolid;
      face.subtype = host::kSolidFace;
      for (int k : f) face.data.insert(face.data.end(), c[k], c[k] + 3);
      body.children.push_back(host::addObject(part, face));
    }
    return host::addObject(part, body);
  }
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_obj_group* group = nullptr;
  ZR_EVTWIZ_csys_step* step = nullptr;
};

struct ShiftCase {
  const char* name;
  int units;
  double value;
  const char* refusal;  // null: accepted
};

const ShiftCase kShifts[] = {
    {"0 mm", PART_UNITS_MM, 0.0, nullptr},
    {"635 mm", PART_UNITS_MM, 635.0, nullptr},
    {"635.1 mm", PART_UNITS_MM, 635.1, "Enter a value between 0.0 and 635.0 mm."},
    {"-0.1 mm", PART_UNITS_MM, -0.1, "Enter a value between 0.0 and 635.0 mm."},
    {"25 inch", PART_UNITS_INCH, 25.0, nullptr},
    {"25.1 inch", PART_UNITS_INCH, 25.1, "Enter a value between 0.0 and 25.0 inch."},
    {"100 inch", PART_UNITS_INCH, 100.0, "Enter a value between 0.0 and 25.0 inch."},
};

// The value is kept either way; a refused one tells the user the range in
// the part's units. With no tire coordinate system yet Next stays off.
TEST_F(EvtCsys, TheWheelShiftRangeFollowsThePartsUnits) {
  for (const ShiftCase& c : kShifts) {
    SCOPED_TRACE(c.name);
    start(c.units);
    Json answers = Json::array({{{"dialog", "CSYS Step"}, {"set", {{"Wheel Ceneterline Shift:", c.value}}}, {"do", "back"}}});
    if (c.refusal) answers.push_back({{"message", "Wheel Centerline Shift"}, {"press", "OK"}});
    EXPECT_EQ(run(answers), MT_BACK);
    EXPECT_EQ(group->askWheelOffset(), c.value);
    const std::vector<Json> shown = testutil::events("message");
    ASSERT_EQ(shown.size(), c.refusal ? 1u : 0u);
    if (c.refusal) { EXPECT_NE(shown[0].dump().find(c.refusal), std::string::npos) << shown[0].dump(); }
    EXPECT_TRUE(step->askStatus());
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(EvtCsys, SpecifyCsysCutsTheTireBodyIntoTheProfile) {
  start(PART_UNITS_MM);
  const tag_t tire = box(-100, 100, 400, 600, -300, 300);
  group->setTireObjs(1, &tire);
  // The tire csys: origin on the body, X along absolute Y (the spindle),
  // Y along absolute Z, so its XY plane is the plane x = 0.
  EXPECT_EQ(run(Json::parse(R"([
      {"dialog": "CSYS Step", "do": "press:Specify CSYS"},
      {"dialog": "Pick the Tire CSYS", "set": {"Origin X": 0, "Origin Y": 500, "Origin Z": 0,
        "X Axis X": 0, "X Axis Y": 1, "X Axis Z": 0, "Y Axis X": 0, "Y Axis Y": 0, "Y Axis Z": 1,
        "Z Axis X": 1, "Z Axis Y": 0, "Z Axis Z": 0}, "do": "ok"}])")),
            2);
  int count = 0;
  tag_t* curves = nullptr;
  group->askProfileCurves(&count, &curves);
  ASSERT_EQ(count, 1);
  ASSERT_NE(group->askTireCSYS(), NULL_TAG);
  ASSERT_NE(step->askIntPlane(), NULL_TAG);
  ZR_EVTWIZ_profile_table_s table;
  std::memset(&table, 0, sizeof table);
  table.mirror = true;
  ZR_EVTWIZ_add_profile_points(curves[0], group->askTireCSYS(), &table, false);
  SM_free(curves);
  // The section is the rectangle y 400..600, z -300..300: in tire
  // coordinates x -100..100, y -300..300; the mirrored half keeps x, y >= 0.
  ASSERT_GT(table.num_profile_points, 1);
  for (int i = 0; i < table.num_profile_points; ++i) {
    EXPECT_GE(table.profile_points[i][0], 0.0);
    EXPECT_GE(table.profile_points[i][1], 0.0);
    EXPECT_LE(table.profile_points[i][0], 100.0 + 1e-9);
    EXPECT_LE(table.profile_points[i][1], 300.0 + 1e-9);
    EXPECT_NEAR(table.profile_points[i][2], 0.0, 1e-9);
  }
  EXPECT_TRUE(testutil::events("message").empty());
}

TEST_F(EvtCsys, APlaneMissingTheTireIsSaid) {
  start(PART_UNITS_MM);
  const tag_t tire = box(-100, 100, 400, 600, -300, 300);
  group->setTireObjs(1, &tire);
  EXPECT_EQ(run(Json::parse(R"([
      {"dialog": "CSYS Step", "do": "press:Specify CSYS"},
      {"dialog": "Pick the Tire CSYS", "set": {"Origin Z": 1000}, "do": "ok"},
      {"message": "No Intersection Found", "press": "OK"}])")),
            2);
  int count = 0;
  tag_t* curves = nullptr;
  group->askProfileCurves(&count, &curves);
  EXPECT_EQ(count, 0);
  EXPECT_NE(group->askTireCSYS(), NULL_TAG);
}

// Next on the CSYS step: the group's apply samples the cut curves into the
// table (the half at x, y >= 0) and records the step expression.
TEST_F(EvtCsys, ApplyingTheCsysStepSamplesTheCutIntoTheTable) {
  start(PART_UNITS_MM);
  app->setEnvelopeName("%tire_env");
  const tag_t tire = box(-100, 100, 400, 600, -300, 300);
  group->setTireObjs(1, &tire);
  EXPECT_EQ(run(Json::parse(R"([
      {"dialog": "CSYS Step", "do": "press:Specify CSYS"},
      {"dialog": "Pick the Tire CSYS", "set": {"Origin Y": 500, "X Axis X": 0, "X Axis Y": 1, "Y Axis X": 0,
        "Y Axis Y": 0, "Y Axis Z": 1, "Z Axis X": 1, "Z Axis Z": 0}, "do": "ok"}])")),
            2);
  group->setCurrentStepInt(2);
  group->apply();
  EXPECT_TRUE(step->askStatus());
  EXPECT_GT(ZR_EVTWIZ_ask_profile_table()->num_profile_points, 1);
  EXPECT_TRUE(ZR_EVTWIZ_ask_profile_table()->mirror);
  EXPECT_TRUE(ZR_ask_step_exp_exist("tire_env", "EVT_CSYS", nullptr));
  EXPECT_TRUE(testutil::events("message").empty());
}

// Leaving the bodies for the 2D profile discards the cut curves, the tire
// csys and the plane: deleted at once in a create, queued in an edit.
TEST_F(EvtCsys, ChangingTheFormatDiscardsWhatTheBodiesBuilt) {
  for (bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit" : "create");
    start(PART_UNITS_MM);
    app->setEdit(edit);
    const tag_t tire = box(-100, 100, 400, 600, -300, 300);
    group->setTireObjs(1, &tire);
    host::user().addAll(Json::parse(R"([
        {"dialog": "CSYS Step", "do": "press:Specify CSYS"},
        {"dialog": "Pick the Tire CSYS", "do": "ok"}])"));
    EXPECT_EQ(step->uiMain(), 2);
    int count = 0;
    tag_t* curves = nullptr;
    group->askProfileCurves(&count, &curves);
    ASSERT_EQ(count, 1);
    const tag_t cut = curves[0];
    SM_free(curves);
    group->setOriginChoice(0);
    group->setDefinition(1);
    group->setCurrentStepInt(0);
    group->apply();
    group->askProfileCurves(&count, &curves);
    EXPECT_EQ(count, 0);
    group->askTireObjs(&count, &curves);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(group->askTireCSYS(), NULL_TAG);
    EXPECT_EQ(host::findObject(cut) != nullptr, edit);
    int cleanCount = 0;
    tag_t* clean = nullptr;
    app->askCleanTags(&cleanCount, &clean);
    bool queued = false;
    for (int i = 0; i < cleanCount; ++i) queued = queued || clean[i] == cut;
    if (cleanCount > 0) SM_free(clean);
    EXPECT_EQ(queued, edit);
    OM_delete_object(app);
    app = nullptr;
  }
}

// The tire csys is made on the wheel csys layer of the defaults (1 without
// the key) and named; the work layer before it comes back; the cut curves
// are named as profile curves.
TEST_F(EvtCsys, TheTireCsysGoesOnItsLayerWithItsName) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("evtwiz_csys_layer_" + std::to_string(::getpid()) + ".def"))
                               .string();
  std::ofstream(path) << "ZR_TE_WHEEL_CSYS_LAYER 42\n";
  for (const std::string& file : {path, std::string("/no/such/defaults.def")}) {
    SCOPED_TRACE(file);
    if (app) OM_delete_object(app);
    app = nullptr;
    start(PART_UNITS_MM);
    host::session().env["KZ_ZR_DEFAULTS_FILE"] = file;
    ASSERT_EQ(HK_LAYER_set_status(5, 1), 0);
    const tag_t tire = box(-100, 100, 400, 600, -300, 300);
    group->setTireObjs(1, &tire);
    EXPECT_EQ(run(Json::parse(R"([
        {"dialog": "CSYS Step", "do": "press:Specify CSYS"},
        {"dialog": "Pick the Tire CSYS", "set": {"Origin Y": 500, "X Axis X": 0, "X Axis Y": 1, "Y Axis X": 0,
          "Y Axis Y": 0, "Y Axis Z": 1, "Z Axis X": 1, "Z Axis Z": 0}, "do": "ok"}])")),
              2);
    const host::Entity* csys = host::findObject(group->askTireCSYS());
    ASSERT_NE(csys, nullptr);
    EXPECT_EQ(csys->name, "TIRE_CSYS");
    EXPECT_EQ(csys->layer, file == path ? 42 : 1);
    int layer = 0;
    ASSERT_EQ(HK_LAYER_ask_work_layer(&layer), 0);
    EXPECT_EQ(layer, 5);
    int count = 0;
    tag_t* curves = nullptr;
    group->askProfileCurves(&count, &curves);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(host::findObject(curves[0])->name, "TIRE_PROFILE_CURVE");
    SM_free(curves);
  }
  std::remove(path.c_str());
}

}  // namespace evtwiz_csys_test
