// Next on the Wheel Options Step builds the tire csys of a 2D profile in
// the frame of the sketch it comes from (the linked sketch of a part file,
// or the sketch of a picked curve), else in the work coordinate system, on
// the wheel csys layer, and samples the profile in it; a host failure while
// building is reported and leaves the tire csys in place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/csys.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/sketch.h"
#include "host/stepexp.h"
#include "host/suspension.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_wheel_csys_test {

using namespace Corvane;

// A sketch frame apart from the absolute one: origin (10, 500, 20), X along
// absolute Y, Y along absolute Z, Z along absolute X.
constexpr double kSketchOrigin[3] = {10, 500, 20};
constexpr double kSketchMatrix[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};

class EvtWheelCsys : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(work);
    layerFile = (std::filesystem::temp_directory_path() / ("evtwiz_wheel_csys_" + std::to_string(::getpid()) + ".def"))
                    .string();
    std::ofstream(layerFile) << "ZR_TE_WHEEL_CSYS_LAYER 42\n";
    host::session().env["KZ_ZR_DEFAULTS_FILE"] = layerFile;
    ASSERT_EQ(HK_LAYER_set_status(5, 1), 0);
    app = testutil::buildEvtwizTree();
    app->setEnvelopeName("%tire_env");
    group = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
    profile = dynamic_cast<ZR_EVTWIZ_profile_step*>(group->getStepAtIndex(3));
    dynamic_cast<ZR_EVTWIZ_wheel_step*>(group->getStepAtIndex(4))->setRimMirror(true);
    app->setCurrentStepAt(2, 4);
    group->setCurrentStepInt(4);
    group->setDefinition(1);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
    std::remove(layerFile.c_str());
    if (!partFile.empty()) std::remove(partFile.c_str());
  }
  // A line of a part between two absolute points.
  static tag_t line(tag_t part, const double a[3], const double b[3]) {
    host::Entity e;
    e.type = host::kTypeLine;
    for (int k = 0; k < 3; ++k) e.pos[k] = a[k];
    e.data = {b[0], b[1], b[2]};
    return host::addObject(part, e);
  }
  static tag_t sketch(tag_t part, const char* name, std::vector<tag_t> curves) {
    host::Entity e;
    e.type = HK_SKETCH_TYPE;
    e.name = name;
    for (int k = 0; k < 3; ++k) e.pos[k] = kSketchOrigin[k];
    e.data.assign(kSketchMatrix, kSketchMatrix + 9);
    e.children = std::move(curves);
    return host::addObject(part, e);
  }
  // The profile line whose ends lie at (0, 100, 0) and (60, 150, 0) in the
  // sketch frame, in absolute coordinates (origin + x X + y Y).
  static tag_t sketchFrameLine(tag_t part) {
    const double a[3] = {10, 500, 120}, b[3] = {10, 560, 170};
    return line(part, a, b);
  }
  // A tire csys already in place: the absolute system.
  tag_t absoluteCsys() {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 0};
    tag_t matrix = NULL_TAG, csys = NULL_TAG;
    EXPECT_EQ(HK_CSYS_create_matrix(identity, &matrix), 0);
    EXPECT_EQ(HK_CSYS_create_csys(origin, matrix, &csys), 0);
    return csys;
  }
  // The coordinate systems and matrix objects of the work part.
  int framesInPart() const {
    int n = 0;
    for (const auto& [tag, o] : host::findPart(work)->objects) n += o.type == host::kTypeCsys || o.type == 55 ? 1 : 0;
    return n;
  }
  std::vector<tag_t> cleanTags() {
    int count = 0;
    tag_t* tags = nullptr;
    app->askCleanTags(&count, &tags);
    std::vector<tag_t> out(tags, tags + (count > 0 ? count : 0));
    if (count > 0) SM_free(tags);
    return out;
  }
  // The new tire csys stands at the frame, named, on layer 42, the old one
  // queued for clean-up, and the work layer is 5 again.
  void expectTireCsysAt(tag_t old, const double origin[3], const double matrix[9]) {
    const tag_t csys = group->askTireCSYS();
    ASSERT_NE(csys, old);
    const host::Entity* e = host::findObject(csys);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "TIRE_CSYS");
    EXPECT_EQ(e->layer, 42);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(e->pos[k], origin[k]) << k;
    tag_t matrixTag = NULL_TAG;
    double o[3], values[9];
    ASSERT_EQ(HK_CSYS_ask_csys_info(csys, &matrixTag, o), 0);
    ASSERT_EQ(HK_CSYS_ask_matrix_values(matrixTag, values), 0);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(values[k], matrix[k], 1e-12) << k;
    EXPECT_EQ(cleanTags(), std::vector<tag_t>{old});
    EXPECT_NE(host::findObject(old), nullptr);
    int layer = 0;
    ASSERT_EQ(HK_LAYER_ask_work_layer(&layer), 0);
    EXPECT_EQ(layer, 5);
  }
  // The profile table holds exactly these (x, y, z).
  static void expectTable(const std::vector<std::vector<double>>& points) {
    const ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
    ASSERT_EQ(table->num_profile_points, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(table->profile_points[i][k], points[i][k], 1e-9) << i << "," << k;
  }
  tag_t work = NULL_TAG;
  std::string layerFile, partFile;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_obj_group* group = nullptr;
  ZR_EVTWIZ_profile_step* profile = nullptr;
};

// A profile linked from a sketch of a part file: the tire csys takes the
// sketch's frame and the profile comes out in it, (0, 100) and (60, 150).
TEST_F(EvtWheelCsys, ALinkedSketchGivesTheTireCsysItsFrame) {
  partFile = (std::filesystem::temp_directory_path() / ("evtwiz_wheel_profiles_" + std::to_string(::getpid()) + ".prt"))
                 .string();
  std::ofstream(partFile) << "{}";
  const tag_t other = host::newPart(partFile, PART_UNITS_MM, false);
  host::findPart(other)->file = partFile;
  // A sketch of another name, in the absolute frame, comes first.
  const tag_t decoy = sketch(other, "OTHER", {});
  host::findObject(decoy)->data = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  host::findObject(decoy)->pos[1] = 0;
  sketch(other, "HALF", {sketchFrameLine(other)});
  const tag_t linked = sketchFrameLine(work);
  group->setProfileCurves(1, const_cast<tag_t*>(&linked));
  profile->setProfileOption(1);
  profile->setProfilePart(partFile.c_str());
  profile->setSketchName("HALF");
  const tag_t old = absoluteCsys();
  group->setTireCSYS(old);
  group->apply();
  expectTireCsysAt(old, kSketchOrigin, kSketchMatrix);
  expectTable({{0, 100, 0}, {60, 150, 0}});
  EXPECT_TRUE(ZR_ask_step_exp_exist("tire_env", "EVT_WHEEL", nullptr));
  EXPECT_TRUE(testutil::events("exception").empty());
  EXPECT_TRUE(testutil::events("message").empty());
}

// Picked curves: the first one lying in a sketch gives the frame; with none
// in a sketch (or a linked sketch that is not there) the tire csys copies
// the work coordinate system.
TEST_F(EvtWheelCsys, PickedCurvesTakeTheirSketchElseTheWcs) {
  const double wcsOrigin[3] = {1, 2, 3}, wcsMatrix[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
  struct Case {
    const char* name;
    int option;  // ProfileOption
    bool inSketch;
  };
  for (const Case& c : {Case{"picked in a sketch", 0, true}, Case{"picked, no sketch", 0, false},
                        Case{"linked sketch missing", 1, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (int k = 0; k < 3; ++k) host::session().wcsOrigin[k] = wcsOrigin[k];
    for (int k = 0; k < 9; ++k) host::session().wcsMatrix[k] = wcsMatrix[k];
    const double a[3] = {500, 400, 500}, b[3] = {600, 400, 500};
    const tag_t loose = line(work, a, b);
    const tag_t sketched = sketchFrameLine(work);
    if (c.inSketch) sketch(work, "SKETCH_000", {sketched});
    const tag_t curves[] = {loose, sketched};
    group->setProfileCurves(2, const_cast<tag_t*>(curves));
    profile->setProfileOption(c.option);
    if (c.option == 1) {
      profile->setProfilePart("/no/such/profiles.prt");
      profile->setSketchName("SKETCH_000");
    }
    const tag_t old = absoluteCsys();
    group->setTireCSYS(old);
    group->apply();
    const bool sketchFrame = c.inSketch && c.option == 0;
    expectTireCsysAt(old, sketchFrame ? kSketchOrigin : wcsOrigin, sketchFrame ? kSketchMatrix : wcsMatrix);
    if (sketchFrame) {
      // The loose line lies at x < 0 in the sketch frame: only the sketched one counts.
      expectTable({{0, 100, 0}, {60, 150, 0}});
    }
  }
}

// A failing host call while the csys is built is reported with this
// source's name; nothing half made stays, the tire csys in place stays
// (not queued for clean-up),
// the work layer comes back, and the profile is sampled with the old csys.
TEST_F(EvtWheelCsys, AHostFailureKeepsTheTireCsysAndSamples) {
  for (const char* call : {"ZR_EVT_is_curve_in_sketch", "ZR_EVT_ask_curve_sketch", "HK_SKET_ask_sketch_info",
                           "HK_CSYS_ask_wcs", "HK_LAYER_set_status", "HK_CSYS_create_matrix", "HK_CSYS_create_csys",
                           "ES_add_entity_name"}) {
    SCOPED_TRACE(call);
    TearDown();
    SetUp();
    const double a[3] = {0, 100, 0}, b[3] = {60, 150, 0};
    const tag_t curve = line(work, a, b);
    const bool viaWcs = std::string(call) == "HK_CSYS_ask_wcs";
    if (!viaWcs) sketch(work, "SKETCH_000", {curve});
    group->setProfileCurves(1, const_cast<tag_t*>(&curve));
    profile->setProfileOption(0);
    const tag_t old = absoluteCsys();
    group->setTireCSYS(old);
    host::Fault f;
    f.call = call;
    f.code = 777003;
    const int frames = framesInPart();
    host::armFault(f);
    group->apply();
    // Nothing half made stays in the part.
    EXPECT_EQ(framesInPart(), frames);
    EXPECT_TRUE(host::faultsNeverFired().empty());
    EXPECT_EQ(group->askTireCSYS(), old);
    EXPECT_TRUE(cleanTags().empty());
    int layer = 0;
    ASSERT_EQ(HK_LAYER_ask_work_layer(&layer), 0);
    EXPECT_EQ(layer, 5);
    const auto reports = testutil::events("exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["exception"], 777003);
    EXPECT_EQ(reports[0]["file"], "zr_evtwiz_obj_group_definitions");
    expectTable({{0, 100, 0}, {60, 150, 0}});
    EXPECT_TRUE(ZR_ask_step_exp_exist("tire_env", "EVT_WHEEL", nullptr));
  }
}

}  // namespace evtwiz_wheel_csys_test
