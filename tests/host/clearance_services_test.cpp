// The host's clearance analysis: distances between meshed bodies, zones by
// object and by default, the displaced dataset's configurations from a roll
// file moving its components, a dataset deleted with the zone expressions
// it owns, and every change undone with the part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/clearance.h"
#include "host/internal/clearance.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/rules.h"
#include "host/undo.h"

namespace clearance_services_test {

// A unit tetrahedron's mesh at `at`.
host::Entity tetra(const char* name, double x, double y, double z, int type = ZR_TYPE_SOLID) {
  host::Entity e;
  e.type = type;
  e.name = name;
  // Four corners: (x, y, z), then one unit along x, along y and along z. The slanted face through
  // the last three lies on the plane where the coordinate sum is x + y + z + 1.
  e.meshVertices = {x, y, z, x + 1, y, z, x, y + 1, z, x, y, z + 1};
  // One index triple per face. The last, (1, 2, 3), is the slanted face.
  e.meshTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  return e;
}

// Each test gets a fresh session with one part, "clr". Every tag it makes lives in that part until
// TearDown resets the session.
class ClearanceServices : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("clr", 0);
  }
  void TearDown() override { host::resetSession(); }
  // Creates an expression from its text and returns its tag. A failed create is reported through
  // EXPECT_EQ and does not stop the test.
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
    // Each case adds two more objects to the same part. Objects from earlier cases stay, but only
    // this case's a and b are measured.
    const tag_t a = host::addObject(part, tetra("a", 0, 0, 0));
    const tag_t b = host::addObject(part, tetra("b", c.x, c.y, c.z));
    const host::ClearanceDistance d =
        host::clearanceDistance(host::clearanceMeshes(a, nullptr), host::clearanceMeshes(b, nullptr));
    ASSERT_TRUE(d.measured);
    // Worked numbers: "along x" has b's corner (3,0,0) against a's (1,0,0), giving 2. "Off the
    // slanted face" gives (2+2+2-1)/sqrt(3) = 5/sqrt(3), about 2.887.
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
  // The engine goes in list 1 and the three targets in list 2. Interferences are reported against
  // list 2 members.
  ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 1, 4, 1, &engine), 0);
  const tag_t targets[] = {near, far, touching};
  ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 2, 4, 3, targets), 0);
  ASSERT_EQ(CLEAR_set_default_clear_zone(dataset, expression("2.5")), 0);
  ASSERT_EQ(HK_CLEAR_set_object_clear_zone(dataset, near, expression("1.5")), 0);
  // The part tag is in neither list, so setting a zone for it fails with 630004 and adds no zone.
  EXPECT_EQ(HK_CLEAR_set_object_clear_zone(dataset, part, expression("1")), 630004);
  ASSERT_EQ(HK_CLEAR_do_clearance_analysis(dataset), 0);
  const std::vector<host::ClearanceInterference> found = host::clearanceInterferences(*host::findObject(dataset));
  // near keeps its own 1.5 (2 away: clear), far the default; touching is hard.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].second, touching);
  EXPECT_EQ(found[0].text, "Hard");
  // Raising near's zone to 2.5 puts its distance of 2 inside the zone, so it now counts as a Soft
  // interference.
  ASSERT_EQ(HK_CLEAR_set_object_clear_zone(dataset, near, expression("2.5")), 0);
  ASSERT_EQ(HK_CLEAR_do_clearance_analysis(dataset), 0);
  const std::vector<host::ClearanceInterference> again = host::clearanceInterferences(*host::findObject(dataset));
  // Two hits: near is first, at distance 2, and touching still follows.
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].second, near);
  EXPECT_EQ(again[0].text, "Soft");
  EXPECT_NEAR(again[0].distance, 2.0, 1e-12);
}

TEST_F(ClearanceServices, ADisplacedDatasetMovesItsComponentsThroughTheLoadCases) {
  // The process id keeps the roll file name apart from other test processes running at once.
  const std::string roll = "/tmp/tessun_clr_" + std::to_string(::getpid()) + ".roll";
  // Each line is a case name, then origin, x point and y point. "forward" is the "rest" frame
  // shifted by 9 along x.
  std::ofstream(roll) << "rest 0 0 0 1 0 0 0 1 0\nforward 9 0 0 10 0 0 9 1 0\n";
  host::Entity component;
  component.type = host::kTypeComponent;
  component.name = "engine";
  const tag_t engine = host::addObject(part, component);
  host::Entity body = tetra("engine_body", 0, 0, 0);
  // Ties the body to the engine component, so the body moves with the component in each
  // configuration.
  body.partOccurrence = engine;
  body.occurrenceOf = NULL_TAG;
  host::addObject(part, body);
  const tag_t wall = host::addObject(part, tetra("wall", 12, 0, 0));
  tag_t dataset = NULL_TAG;
  ASSERT_EQ(CLEAR_create_displaced_dataset(part, "EVE_NAV", &dataset), 0);
  int mark = 0;
  // The mark comes before the roll file is read, so undoing to it drops the configurations and the
  // list 2 contents added below.
  ASSERT_EQ(UNDO_KZ_set_mark(1, "clr", &mark), 0);
  ASSERT_EQ(ENGINE_ROLL_process_displace_file(dataset, roll.c_str()), 0);
  // A roll file that cannot be opened fails with 630005.
  EXPECT_EQ(ENGINE_ROLL_process_displace_file(dataset, "/nonexistent.roll"), 630005);
  ASSERT_EQ(ENGINE_ROLL_add_objects_to_list(dataset, 2, 1, &wall), 0);
  ASSERT_EQ(ENGINE_ROLL_copy_moving_comp(part, dataset, &engine, 1), 0);
  // The wall is a solid, not a component, and is refused with 630003.
  EXPECT_EQ(ENGINE_ROLL_copy_moving_comp(part, dataset, &wall, 1), 630003);
  ASSERT_EQ(ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list(dataset, 1, 1, &engine), 0);
  ASSERT_EQ(CLEAR_set_default_clear_zone(dataset, expression("5")), 0);
  bool found = false;
  ASSERT_EQ(CLEAR_find_clear_object(dataset, wall, &found), 0);
  EXPECT_TRUE(found);
  // Trace with the default zone of 5: at rest the body reaches x = 1 and the wall starts at 12, so
  // the gap is 11 and it is clear. Forward, the body reaches 10, the gap is 2 and it is a hit.
  // Configurations are numbered from 1, so "forward" is 2 here and index 1 below.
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

// A deleted dataset takes the zone expressions it names along, but those
// something else of the part uses (another dataset's zone, a rule
// parameter, another expression's formula); an undo brings back all.
TEST_F(ClearanceServices, ADeletedDatasetTakesTheZonesNothingElseUses) {
  std::vector<tag_t> objects;
  for (const char* name : {"a", "b", "c", "d"})
    objects.push_back(host::addObject(part, tetra(name, 3.0 * static_cast<double>(objects.size()), 0, 0)));
  const tag_t moving = host::addObject(part, tetra("moving", 0, 5, 0));
  tag_t gone = NULL_TAG, kept = NULL_TAG;
  ASSERT_EQ(CLEAR_create_dataset(part, "gone", &gone), 0);
  ASSERT_EQ(CLEAR_create_dataset(part, "kept", &kept), 0);
  for (tag_t dataset : {gone, kept}) {
    ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 1, 4, 1, &moving), 0);
    ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 2, 4, 4, objects.data()), 0);
  }
  // Its own default and the zone of a; b's zone is the other dataset's
  // default, c's a rule parameter names, d's another expression's formula
  // uses.
  const tag_t own = expression("20.0"), ownObject = expression("12.5"), shared = expression("5.0"),
              named = expression("7.5"), referred = expression("2.5");
  ASSERT_EQ(CLEAR_set_default_clear_zone(gone, own), 0);
  const tag_t zones[] = {ownObject, shared, named, referred};
  for (std::size_t i = 0; i < objects.size(); ++i)
    ASSERT_EQ(CLEAR_set_object_clearance_zone(gone, objects[i], zones[i]), 0);
  ASSERT_EQ(CLEAR_set_default_clear_zone(kept, shared), 0);
  auto nameOf = [](tag_t t) { return host::findObject(t)->name; };
  // The rule parameter and the formula refer to the expressions by name. The names are read before
  // anything is deleted.
  const std::string namedName = nameOf(named), referredName = nameOf(referred);
  const char* names[] = {"zone"};
  const char* values[] = {namedName.c_str()};
  // Rules can only be made once the part's rule tree is set up.
  KBL_init_part(part);
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "holder", "%test", 1, names, values), 0);
  const tag_t twice = expression((referredName + " * 2").c_str());
  // A snapshot of the whole model, compared after the undo to show that every change returns.
  const host::Model before = host::session().model;
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "delete", &mark), 0);

  ASSERT_EQ(CLEAR_delete_dataset(gone), 0);

  EXPECT_EQ(host::findObject(gone), nullptr);
  EXPECT_EQ(host::findObject(own), nullptr);
  EXPECT_EQ(host::findObject(ownObject), nullptr);
  for (tag_t used : {shared, named, referred, twice}) EXPECT_NE(host::findObject(used), nullptr) << used;
  // p1 and p2 are the names the two deleted expressions held.
  EXPECT_EQ(host::workPart().expressions.count("p1"), 0u);
  EXPECT_EQ(host::workPart().expressions.count("p2"), 0u);
  // Six expressions existed (five zones plus the doubling formula). The dataset's own default and
  // a's zone go, leaving 4.
  EXPECT_EQ(host::workPart().expressions.size(), 4u);
  // kept has no object zone of its own, so objects[0] falls back to kept's default, 5.0.
  EXPECT_DOUBLE_EQ(host::clearanceZone(*host::findObject(kept), objects[0]), 5.0);
  // New zones take the names that were freed.
  EXPECT_EQ(nameOf(expression("1.0")), "p1");
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "delete"), 0);
  EXPECT_EQ(host::session().model, before);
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
  // Depth first: piston, under block, comes before head, the engine's second child.
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), std::vector<tag_t>({engine, block, piston, head}));
  // The tag array is allocated by the call and released with SM_free.
  SM_free(tags);
  ASSERT_EQ(ZR_EVTWIZ_ask_child_part_tags(head, &count, &tags), 0);
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), std::vector<tag_t>({head}));
  SM_free(tags);
  // Sixteen bytes hold the 13 letters and the terminator.
  char upper[16];
  ZR_convert_char_toupper("eve_Envelope1", upper);
  EXPECT_STREQ(upper, "EVE_ENVELOPE1");
}

}  // namespace clearance_services_test
