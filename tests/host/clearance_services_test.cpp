// The host's clearance analysis: distances between meshed bodies, zones by
// object and by default, the displaced dataset's configurations from a roll
// file moving its components, and every change undone with the part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/clearance.h"
#include "host/internal/clearance.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/undo.h"

namespace clearance_services_test {

// A unit tetrahedron's mesh at `at`.
host::Entity tetra(const char* name, double x, double y, double z, int type = ZR_TYPE_SOLID) {
  host::Entity e;
  e.type = type;
  e.name = name;
  e.meshVertices = {x, y, z, x + 1, y, z, x, y + 1, z, x, y, z + 1};
  e.meshTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  return e;
}

class ClearanceServices : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("clr", 0);
  }
  void TearDown() override { host::resetSession(); }
  tag_t expression(const char* text) {
    tag_t e = NULL_TAG;
    EXPECT_EQ(HK_MODL_create_exp_tag(text, &e), 0);
    return e;
  }
  tag_t part = NULL_TAG;
};

TEST_F(ClearanceServices, DistancesBetweenMeshesAndTheirPoints) {
  struct Case {
    const char* id;
    double x, y, z;
    double distance;
  };
  // The second body's nearest vertex against the first's faces: along an
  // axis, off the slanted face ((2,2,2) to x+y+z=1), and touching.
  for (const Case& c : {Case{"along x", 3, 0, 0, 2}, Case{"off the slanted face", 2, 2, 2, 5.0 / std::sqrt(3.0)},
                        Case{"touching", 1, 0, 0, 0}}) {
    SCOPED_TRACE(c.id);
    const tag_t a = host::addObject(part, tetra("a", 0, 0, 0));
    const tag_t b = host::addObject(part, tetra("b", c.x, c.y, c.z));
    const host::ClearanceDistance d =
        host::clearanceDistance(host::clearanceMeshes(a, nullptr), host::clearanceMeshes(b, nullptr));
    ASSERT_TRUE(d.measured);
    EXPECT_NEAR(d.distance, c.distance, 1e-12);
  }
}

TEST_F(ClearanceServices, AnAnalysisFindsWhatIsNearerThanItsZone) {
  const tag_t engine = host::addObject(part, tetra("engine", 0, 0, 0));
  const tag_t near = host::addObject(part, tetra("near", 3, 0, 0));   // 2 away
  const tag_t far = host::addObject(part, tetra("far", 20, 0, 0));    // 19 away
  const tag_t touching = host::addObject(part, tetra("touching", 1, 0, 0));
  tag_t dataset = NULL_TAG;
  ASSERT_EQ(CLEAR_create_dataset(part, "EVE", &dataset), 0);
  ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 1, 4, 1, &engine), 0);
  const tag_t targets[] = {near, far, touching};
  ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 2, 4, 3, targets), 0);
  ASSERT_EQ(CLEAR_set_default_clear_zone(dataset, expression("2.5")), 0);
  ASSERT_EQ(HK_CLEAR_set_object_clear_zone(dataset, near, expression("1.5")), 0);
  EXPECT_EQ(HK_CLEAR_set_object_clear_zone(dataset, part, expression("1")), 630004);
  ASSERT_EQ(HK_CLEAR_do_clearance_analysis(dataset), 0);
  const std::vector<host::ClearanceInterference> found = host::clearanceInterferences(*host::findObject(dataset));
  // near keeps its own 1.5 (2 away: clear), far the default; touching is hard.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].second, touching);
  EXPECT_EQ(found[0].text, "Hard");
  ASSERT_EQ(HK_CLEAR_set_object_clear_zone(dataset, near, expression("2.5")), 0);
  ASSERT_EQ(HK_CLEAR_do_clearance_analysis(dataset), 0);
  const std::vector<host::ClearanceInterference> again = host::clearanceInterferences(*host::findObject(dataset));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].second, near);
  EXPECT_EQ(again[0].text, "Soft");
  EXPECT_NEAR(again[0].distance, 2.0, 1e-12);
}

TEST_F(ClearanceServices, ADisplacedDatasetMovesItsComponentsThroughTheLoadCases) {
  const std::string roll = "/tmp/tessun_clr_" + std::to_string(::getpid()) + ".roll";
  std::ofstream(roll) << "rest 0 0 0 1 0 0 0 1 0\nforward 9 0 0 10 0 0 9 1 0\n";
  host::Entity component;
  component.type = host::kTypeComponent;
  component.name = "engine";
  const tag_t engine = host::addObject(part, component);
  host::Entity body = tetra("engine_body", 0, 0, 0);
  body.partOccurrence = engine;
  body.occurrenceOf = NULL_TAG;
  host::addObject(part, body);
  const tag_t wall = host::addObject(part, tetra("wall", 12, 0, 0));
  tag_t dataset = NULL_TAG;
  ASSERT_EQ(CLEAR_create_displaced_dataset(part, "EVE_NAV", &dataset), 0);
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "clr", &mark), 0);
  ASSERT_EQ(ENGINE_ROLL_process_displace_file(dataset, roll.c_str()), 0);
  EXPECT_EQ(ENGINE_ROLL_process_displace_file(dataset, "/nonexistent.roll"), 630005);
  ASSERT_EQ(ENGINE_ROLL_add_objects_to_list(dataset, 2, 1, &wall), 0);
  ASSERT_EQ(ENGINE_ROLL_copy_moving_comp(part, dataset, &engine, 1), 0);
  EXPECT_EQ(ENGINE_ROLL_copy_moving_comp(part, dataset, &wall, 1), 630003);
  ASSERT_EQ(ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list(dataset, 1, 1, &engine), 0);
  ASSERT_EQ(CLEAR_set_default_clear_zone(dataset, expression("5")), 0);
  bool found = false;
  ASSERT_EQ(CLEAR_find_clear_object(dataset, wall, &found), 0);
  EXPECT_TRUE(found);
  ASSERT_EQ(HK_CLEAR_do_clearance_analysis(dataset), 0);
  const std::vector<host::ClearanceInterference> hits = host::clearanceInterferences(*host::findObject(dataset));
  // At rest the body is 11 from the wall; moved forward by 9 it is 2 away.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].configuration, 2);
  EXPECT_NEAR(hits[0].distance, 2.0, 1e-9);
  EXPECT_EQ(host::clearanceConfigurations(*host::findObject(dataset))[1].name, "forward");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "clr"), 0);
  EXPECT_TRUE(host::clearanceConfigurations(*host::findObject(dataset)).empty());
  EXPECT_TRUE(host::clearanceList(*host::findObject(dataset), 2).empty());
  std::remove(roll.c_str());
}

TEST_F(ClearanceServices, PartTagsAreTheComponentThenThoseUnderIt) {
  host::Entity c;
  c.type = host::kTypeComponent;
  c.name = "engine";
  const tag_t engine = host::addObject(part, c);
  c.name = "block";
  c.partOccurrence = engine;
  const tag_t block = host::addObject(part, c);
  c.name = "piston";
  c.partOccurrence = block;
  const tag_t piston = host::addObject(part, c);
  c.name = "head";
  c.partOccurrence = engine;
  const tag_t head = host::addObject(part, c);
  int count = 0;
  tag_t* tags = nullptr;
  ASSERT_EQ(ZR_EVEWIZ_ask_child_part_tags(engine, &count, &tags), 0);
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), std::vector<tag_t>({engine, block, piston, head}));
  SM_free(tags);
  ASSERT_EQ(ZR_EVTWIZ_ask_child_part_tags(head, &count, &tags), 0);
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), std::vector<tag_t>({head}));
  SM_free(tags);
  char upper[16];
  ZR_convert_char_toupper("eve_Envelope1", upper);
  EXPECT_STREQ(upper, "EVE_ENVELOPE1");
}

}  // namespace clearance_services_test
