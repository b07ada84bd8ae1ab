// The vision-feature writers: the parameters each writes for geometry given
// as objects or as a selection collector, a new instance per call, the
// refused write for an occupant without an eyellipse, and a host failure
// reported and rolled back (with the caller's collector logged for
// deletion).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "packaging/zr_vpack_vision.h"
#include "tests/packaging/vpack_test_util.h"

namespace vision_writers_test {

using vpacktest::Params;

// Tests the three geometry writers and the A-pillar writer against one vision occupant. SetUp
// builds that occupant with driver side 0, then a head contour and two eyellipse extractions as
// its children, then two plain entities and a separate collector entity. Each test checks the rule
// instances a write leaves, the reports raised, the undo marks left and the session status.
// Table-driven tests call SetUp again for each case, so every case starts from a freshly built
// part and instance numbering starts over.
class VisionTest : public vpacktest::WriterTest {
 protected:
  // The occupant every writer addresses; write() below repeats the literal "occ_v", so the two
  // must change together.
  static constexpr const char* kOcc = "occ_v";

  void SetUp() override {
    WriterTest::SetUp();
    // Driver side 0 matters only to the A-pillar writer, which the APillar test drives with its
    // own occupants.
    addVisionOccupant(0);
    // A head contour comes first and the second eyellipse later: the
    // writers refer to the first eyellipse.
    addChild("head_a", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
    addChild("eye_a", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
    addChild("eye_b", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
    // Fresh entities are added on every SetUp call, so a case that reruns SetUp gets new tags for
    // its geometry.
    for (tag_t& t : objects) t = host::addObject(part, host::Entity{});
    // The collector is its own entity and never one of objects, so the expected lists tell a
    // collector write from a list write.
    collector = host::addObject(part, host::Entity{});
  }

  // On failure, the ASSERT_EQ ends only this helper, not the calling test, so a later failure in
  // the caller is the visible symptom.
  void addVisionOccupant(int driverSide) {
    const std::string side = std::to_string(driverSide);
    const char* names[] = {"vehicle_class", "driver_side"};
    // side outlives the create call, so the pointer from c_str() stays valid while the rule engine
    // reads it.
    const char* values[] = {"1", side.c_str()};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", kOcc, "%hpd_test_instance", 2, names, values), 0);
  }

  // Tags are written as decimal text, the form the writers put into list parameters.
  std::string ref(tag_t t) const { return std::to_string(t); }
  // For example, tags 5 and 6 give "{5,6}", with no space after the comma, unlike the "{True,
  // False, False}" switch value.
  std::string twoObjects() const { return "{" + ref(objects[0]) + "," + ref(objects[1]) + "}"; }
  std::string theCollector() const { return "{" + ref(collector) + "}"; }

  tag_t objects[2] = {NULL_TAG, NULL_TAG};
  tag_t collector = NULL_TAG;
};

// Selects one of the geometry writers for the table cases; the A-pillar writer takes no geometry
// and is called directly.
enum class Writer { Zones, Bands, Dfv };

// count objects are passed as given; a collector of NULL_TAG means none.
void write(Writer w, int count, const tag_t* objects, tag_t collector) {
  switch (w) {
    case Writer::Zones: ZR_VPACK_create_vision_zones("occ_v", count, objects, collector); break;
    case Writer::Bands: ZR_VPACK_create_glazing_shade_bands("occ_v", count, objects, collector); break;
    case Writer::Dfv: ZR_VPACK_create_dfv("occ_v", count, objects, collector); break;
  }
}

// Each geometry writer with an object list and with a collector (which wins
// over a list given with it): class, new name, parameters in order.
TEST_F(VisionTest, GeometryWritersWriteTheirParameters) {
  struct Case {
    Writer writer;
    bool withCollector;
    const char* ruleClass;
    const char* name;
    std::function<Params(const std::string& list, const std::string& coll)> expected;
  };
  // The zones writer quotes the eyellipse name and drops the trailing colon, while bands and dfv
  // write "Root:eye_a:" bare. Every writer names eye_a: the head contour, whose flags differ, is
  // skipped, and eye_b comes after eye_a.
  const auto zones = [](const std::string& list, const std::string& coll) {
    return Params{{"Standard", "1"},
                  {"Wiped_Area_visi", "False"},
                  {"Windshield", list},
                  {"windshield_collector", coll},
                  {"Eyellipse_Instance_Name", "\"Root:eye_a\""}};
  };
  const auto bands = [](const std::string& list, const std::string& coll) {
    return Params{{"glazing_switch", "{True, False, False}"},
                  {"forward_glazing_surface", list},
                  {"forward_collector", coll},
                  {"eyellipse", "Root:eye_a:"}};
  };
  const auto dfv = [](const std::string& list, const std::string& coll) {
    return Params{{"Group_or_Individual?", "0"}, {"CreateChecker?", "False"}, {"Geometry_or_Angle?", "0"},
                  {"edge?", "False"},            {"windshield", list},        {"windshield_collector", coll},
                  {"eye", "Root:eye_a:"}};
  };
  // Each writer runs once with the list alone and once with the list plus the collector. The names
  // always end in 1 because SetUp is rerun per case.
  const Case cases[] = {
      {Writer::Zones, false, "%kz_zr_windshield_vision_zones", "sae_vision_zone1", zones},
      {Writer::Zones, true, "%kz_zr_windshield_vision_zones", "sae_vision_zone1", zones},
      {Writer::Bands, false, "%kz_zr_glazing_shade_bands", "sae_glaze_shade1", bands},
      {Writer::Bands, true, "%kz_zr_glazing_shade_bands", "sae_glaze_shade1", bands},
      {Writer::Dfv, false, "%kz_zr_dfv", "sae_dfv1", dfv},
      {Writer::Dfv, true, "%kz_zr_dfv", "sae_dfv1", dfv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ruleClass) + (c.withCollector ? " collector" : " objects"));
    // The fixture already ran SetUp before the body; this call rebuilds the part so each case sees
    // only its own instance.
    SetUp();
    // The list is passed even with a collector. The expected list is then "{}", which shows the
    // collector wins.
    write(c.writer, 2, objects, c.withCollector ? collector : NULL_TAG);
    const auto made = instancesOf(c.ruleClass);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, c.name);
    // The parent is expected in lower case, unlike the "Root:" in the eyellipse parameters.
    EXPECT_EQ(made[0]->parent, "root:");
    const Params expected =
        c.withCollector ? c.expected("{}", theCollector()) : c.expected(twoObjects(), "{}");
    EXPECT_EQ(params(*made[0]), expected);
    // A successful write leaves no report, no undo mark and no status text.
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_TRUE(host::session().status.empty());
  }
}

// The A-pillar obstruction: its limits follow the occupant's driver side.
TEST_F(VisionTest, APillarLimitsFollowTheDriverSide) {
  struct Case {
    int driverSide;
    const char* limit;
  };
  // Side 0 gives 30, while sides 1 and 2 both give -30.
  for (const Case& c : {Case{0, "30"}, Case{1, "-30"}, Case{2, "-30"}}) {
    SCOPED_TRACE(c.driverSide);
    // This is the base SetUp, not VisionTest's, so the occupant gets this case's side and only
    // eye_a, with no head contour or entities.
    WriterTest::SetUp();
    addVisionOccupant(c.driverSide);
    addChild("eye_a", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
    ZR_VPACK_create_apo(kOcc);
    const auto made = instancesOf("%kz_zr_a_pillar_obstruction_area");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "sae_apo1");
    EXPECT_EQ(params(*made[0]), (Params{{"standard", "1"},
                                        {"EyeMethod", "0"},
                                        {"AnalysisMethod", "1"},
                                        {"LimitMethod", "2"},
                                        {"a_pillar_side_input", std::to_string(c.driverSide)},
                                        {"head_angle_limit", c.limit},
                                        {"eye_angle_limit", c.limit},
                                        {"eyellipse", "Root:eye_a:"}}));
  }
}

// Nothing is updated in place: a second call makes a second instance.
TEST_F(VisionTest, EveryCallMakesANewInstance) {
  ZR_VPACK_create_dfv(kOcc, 1, objects, NULL_TAG);
  // objects + 1 makes the second call's one-element list hold objects[1].
  ZR_VPACK_create_dfv(kOcc, 1, objects + 1, NULL_TAG);
  const auto made = instancesOf("%kz_zr_dfv");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->name, "sae_dfv1");
  EXPECT_EQ(made[1]->name, "sae_dfv2");
  // Index 4 is the fifth dfv parameter, windshield, which shows the second instance got its own
  // list rather than an updated first one.
  EXPECT_EQ(params(*made[1])[4], (std::pair<std::string, std::string>{"windshield", "{" + ref(objects[1]) + "}"}));
}

// An occupant without an eyellipse: every writer reports the missing
// reference and writes nothing, rather than referring to no instance.
TEST_F(VisionTest, AMissingEyellipseIsReportedAndNothingWritten) {
  // The dfv writer also gets the collector, so a refused write is checked with both inputs; the
  // A-pillar writer needs none.
  const std::function<void()> writers[] = {
      [this] { ZR_VPACK_create_vision_zones(kOcc, 2, objects, NULL_TAG); },
      [this] { ZR_VPACK_create_glazing_shade_bands(kOcc, 2, objects, NULL_TAG); },
      [this] { ZR_VPACK_create_dfv(kOcc, 2, objects, collector); },
      [] { ZR_VPACK_create_apo(kOcc); },
  };
  int i = 0;
  for (const auto& w : writers) {
    SCOPED_TRACE(i++);
    WriterTest::SetUp();
    // Only the head contour is added, so the occupant has no eyellipse extraction for the writers
    // to find.
    addVisionOccupant(0);
    addChild("head_a", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
    objects[0] = host::addObject(part, host::Entity{});
    objects[1] = host::addObject(part, host::Entity{});
    collector = host::addObject(part, host::Entity{});
    // The whole model is copied here, so the comparison below catches any instance, parameter or
    // entity left behind.
    const host::Model before = host::session().model;
    EXPECT_NO_THROW(w());
    EXPECT_TRUE(host::session().model == before);
    // Exactly one report: code 3770301 from zr_vpack_util.
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{{3770301, "zr_vpack_util"}}));
    EXPECT_TRUE(host::markNames().empty());
  }
}

// Each host call a writer makes, failing: reported once, not passed on, the
// part as before, the caller's mark alone left; a collector the caller made
// is logged for deletion, and only then.
TEST_F(VisionTest, AHostFailureIsReportedAndRolledBack) {
  // call is the host function made to fail, and withCollector says whether the caller passed its
  // collector.
  struct Case {
    const char* call;
    bool withCollector;
    std::function<void()> write;
  };
  // Failures are placed at several points in each writer, from naming and reading through creating
  // and updating; UPDATE_do_update is failed both with and without a collector.
  const Case cases[] = {
      {"CK_RL_auto_get_next_rule_name", false, [this] { write(Writer::Zones, 2, objects, NULL_TAG); }},
      {"ZR_RL_ask_integer", true, [this] { write(Writer::Zones, 2, objects, collector); }},
      {"ZR_RL_ask_boolean_list", true, [this] { write(Writer::Bands, 2, objects, collector); }},
      {"UPDATE_do_update", false, [this] { write(Writer::Dfv, 2, objects, NULL_TAG); }},
      {"ZR_SAEWIZ_ask_child_instance", true, [this] { write(Writer::Dfv, 2, objects, collector); }},
      {"ZR_RL_create_child_rule", true, [this] { write(Writer::Bands, 2, objects, collector); }},
      {"UPDATE_do_update", true, [this] { write(Writer::Zones, 2, objects, collector); }},
      {"ZR_RL_ask_integer", false, [] { ZR_VPACK_create_apo(kOcc); }},
      {"ZR_RL_create_child_rule", false, [] { ZR_VPACK_create_apo(kOcc); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + (c.withCollector ? " collector" : ""));
    SetUp();
    int callerMark = 0;
    // A caller's mark set before the write lets the test check that the writer removes only marks
    // of its own.
    ASSERT_EQ(UNDO_KZ_set_mark(1, "Caller", &callerMark), 0);
    const host::Model before = host::session().model;
    // Arms the named host call to fail with code 4711.
    host::armFault({c.call, 4711, 1, 1, "return"});
    EXPECT_NO_THROW(c.write());
    // After the failure, the part must match the snapshot taken before the write, showing the
    // write was rolled back.
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{{4711, "zr_vpack_util"}}));
    // Only the caller's mark is left, so the writer removed its own mark in the failure path too.
    EXPECT_EQ(host::markNames(), std::vector<std::string>{"Caller"});
    EXPECT_TRUE(host::session().status.empty());
    std::vector<tag_t> logged;
    // Collects every tag the transcript shows logged for deletion. The collector must appear
    // exactly when it was passed, and nothing else may be logged.
    for (const auto& e : host::session().transcript)
      if (e.contains("log_delete")) logged.push_back(e["log_delete"].get<tag_t>());
    EXPECT_EQ(logged, c.withCollector ? std::vector<tag_t>{collector} : std::vector<tag_t>{});
  }
}

}  // namespace vision_writers_test
