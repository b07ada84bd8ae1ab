// Contract tests of the host services a face-analysing tool relies on: the
// side of the vehicle an object lies on, the extraction table of a feature's
// objects, a point object's coordinates, automatic names from a rule class,
// the faces a stone impingement instance uses through a smart collector,
// and the ownership of the objects of a loaded part.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/memory.h"
#include "host/point.h"
#include "host/vehicle.h"
#include "host_test_util.h"

namespace face_services_test {

class FaceServices : public hosttest::FreshPartTest {
 protected:
  // pos must hold at least three values. When no part is given, the object goes into the fixture's
  // part; the name defaults to F.
  tag_t object(int type, int subtype, std::vector<double> pos, tag_t in = NULL_TAG, const char* name = "F") {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.name = name;
    for (int k = 0; k < 3; ++k) e.pos[k] = pos[static_cast<std::size_t>(k)];
    return host::addObject(in ? in : part, e);
  }
};

TEST_F(FaceServices, AnObjectIsLeftOfTheVehicleWhenItsYInVehicleCoordinatesIsNegative) {
  const double origin[3] = {0, 0, 0};
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // A vehicle turned half a turn about Z: its Y runs along the absolute -Y.
  const double turned[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  struct Case {
    const char* id;
    double y;
    const double* matrix;
    bool left;
  };
  const Case cases[] = {
      {"negative Y", -800.0, identity, true},
      {"positive Y", 800.0, identity, false},
      {"on the centre line", 0.0, identity, false},
      {"negative Y of a turned vehicle", 800.0, turned, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const tag_t face = object(host::kTypeSolid, host::kSolidFace, {1600.0, c.y, 600.0});
    // left starts as the opposite of the expected value, so the check fails unless the call writes
    // it.
    bool left = !c.left;
    EXPECT_EQ(HK_ZR_SI_is_data_on_left(face, origin, c.matrix, &left), 0);
    EXPECT_EQ(left, c.left);
  }
  bool left = true;
  // For an unknown tag, the call returns 630001 and also sets left to false.
  EXPECT_EQ(HK_ZR_SI_is_data_on_left(9999, origin, identity, &left), 630001);
  EXPECT_FALSE(left);
  // The fields are the call, the code, the first occurrence to fail and how many to fail; the
  // fault-point tests show {.., 5, 2, 2, "return"} failing the second and third calls. Here only
  // the next call returns 42.
  host::armFault({"HK_ZR_SI_is_data_on_left", 42, 1, 1, "return"});
  EXPECT_EQ(HK_ZR_SI_is_data_on_left(object(host::kTypeSolid, 2, {0, -1, 0}), origin, identity, &left), 42);
}

TEST_F(FaceServices, AnExtractionTableMapsObjectsOfOtherPartsToTheirExtracts) {
  const tag_t other = host::newPart("wheelhouse", 0, false);
  const tag_t own = object(host::kTypeSolid, host::kSolidFace, {1, 2, 3});
  const tag_t foreign = object(host::kTypeSolid, host::kSolidFace, {4, 5, 6}, other, "LINER");
  const tag_t objects[] = {own, foreign};
  DIEDES_extraction_table_p table = nullptr;
  ASSERT_EQ(DIEDES_UTILS_create_extraction_table(nullptr, 2, objects, &table), 0);
  ASSERT_NE(table, nullptr);
  tag_t mapped[3] = {};
  const tag_t asked[] = {foreign, own, 4242};
  // The foreign face maps to a new extract in the fixture's part, named after the source object;
  // the own face maps to itself, and so does a tag the table does not hold.
  ASSERT_EQ(ZR_map_from_extraction_table(table, 3, asked, mapped), 0);
  const host::Entity* extract = host::findObject(mapped[0]);
  ASSERT_NE(extract, nullptr);
  EXPECT_EQ(extract->name, "EXTRACT(LINER)");
  EXPECT_EQ(extract->part, part);
  EXPECT_EQ(mapped[1], own);
  EXPECT_EQ(mapped[2], 4242u);  // not in the table: itself
  DIEDES_UTILS_free_extraction_table(table);
  // Freeing a null table is allowed.
  DIEDES_UTILS_free_extraction_table(nullptr);

  EXPECT_EQ(ZR_map_from_extraction_table(nullptr, 1, asked, mapped), 630001);
  host::armFault({"DIEDES_UTILS_create_extraction_table", 42, 1, 1, "return"});
  EXPECT_EQ(DIEDES_UTILS_create_extraction_table(nullptr, 2, objects, &table), 42);
  // A failed creation leaves the output table null.
  EXPECT_EQ(table, nullptr);
}

// An occurrence of a work-part object, seen in the displayed assembly, is
// the work part's own object: nothing is extracted for it, and it maps to
// itself.
TEST_F(FaceServices, AnOccurrenceOfAWorkPartObjectIsNotExtracted) {
  const tag_t liner = host::newPart("liner", 0, false);
  const tag_t face = object(host::kTypeSolid, host::kSolidFace, {4, 5, 6}, liner, "LINER");
  host::Entity shown;
  shown.type = host::kTypeSolid;
  shown.subtype = host::kSolidFace;
  shown.name = "LINER_SHOWN";
  shown.occurrenceOf = face;
  const tag_t occurrence = host::addObject(part, shown);
  // Making liner the work part makes the shown object an occurrence of the work part's own face.
  host::session().model.workPart = liner;
  // The object count is taken before and compared after, to show that building the table added
  // nothing to liner.
  const std::size_t objectsBefore = host::findPart(liner)->objects.size();
  DIEDES_extraction_table_p table = nullptr;
  ASSERT_EQ(DIEDES_UTILS_create_extraction_table(nullptr, 1, &occurrence, &table), 0);
  tag_t mapped = NULL_TAG;
  ASSERT_EQ(ZR_map_from_extraction_table(table, 1, &occurrence, &mapped), 0);
  EXPECT_EQ(mapped, occurrence);
  EXPECT_EQ(host::findPart(liner)->objects.size(), objectsBefore);
  DIEDES_UTILS_free_extraction_table(table);
}

TEST_F(FaceServices, APointObjectGivesItsCoordinatesAndOtherObjectsNone) {
  double xyz[3] = {7, 7, 7};
  ASSERT_EQ(HK_POINT_ask_coordinates(object(host::kTypePoint, 0, {1, 2, 3}), xyz), 0);
  EXPECT_EQ(std::vector<double>(xyz, xyz + 3), std::vector<double>({1, 2, 3}));
  // A solid is not a point, so it fails with 630001 and leaves xyz as the previous call wrote it,
  // with 1 in xyz[0].
  EXPECT_EQ(HK_POINT_ask_coordinates(object(host::kTypeSolid, 2, {4, 5, 6}), xyz), 630001);
  EXPECT_EQ(xyz[0], 1.0);
}

TEST_F(FaceServices, ARuleClassAsTheBaseOfAnAutomaticNameLosesItsPercentSign) {
  KBL_init_part(part);
  struct Case {
    const char* prefix;
    const char* name;
  };
  // The leading % is dropped and the first free number, 1, is appended; a prefix without % is only
  // numbered.
  for (const Case& c : {Case{"%kz_zr_stone_impingement", "kz_zr_stone_impingement1"}, Case{"hr", "hr1"}}) {
    char* name = nullptr;
    ASSERT_EQ(CK_RL_auto_get_next_rule_name(c.prefix, &name), 0);
    EXPECT_STREQ(name, c.name);
    SM_free(name);
  }
}

TEST_F(FaceServices, AStoneImpingementInstanceUsesTheFacesOfItsSingleCollector) {
  KBL_init_part(part);
  const tag_t a = object(host::kTypeSolid, 2, {1, -1, 0});
  const tag_t b = object(host::kTypeSolid, 2, {2, -1, 0});
  UI_SC_rules_s rules;
  rules.texts.push_back(host::ruleText(0, {a, b}));
  // The collector is built from one rule text that holds both faces; its tag, written as a
  // one-element list, is given to both collector parameters.
  const tag_t collector = SC_collectorFactory::from_rules(a, &rules);
  const std::string one = "{" + std::to_string(collector) + "}";
  const char* names[] = {"Body_Faces", "BodyFaceCollector", "Blocking_Faces", "BlockingFaceCollector",
                         "Blocked_Contour"};
  const char* values[] = {"{}", one.c_str(), "{}", one.c_str(), "true"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "si1", "%kz_zr_stone_impingement", 5, names, values), 0);
  const std::string both = "{" + std::to_string(a) + ", " + std::to_string(b) + "}";
  host::RuleInstance* r = host::findRule(part, "si1");
  ASSERT_NE(r, nullptr);
  // The _used outputs list the collector's faces, a and b, as "{a, b}", even though Body_Faces and
  // Blocking_Faces are empty lists.
  EXPECT_EQ(*host::ruleValue(*r, "Body_Faces_used"), both);
  EXPECT_EQ(*host::ruleValue(*r, "Blocking_Faces_used"), both);
}

TEST_F(FaceServices, TheObjectsOfALoadedPartAreOwnedByIt) {
  const nlohmann::json saved = {
      {"name", "fender"},
      {"tag", 500u},
      {"units", "mm"},
      {"objects", {{{"tag", 501u}, {"type", 70}, {"subtype", 2}, {"name", "FENDER"}, {"pos", {1, -1, 0}}}}}};
  // The session is reset before loading, so tag 501 can only come from the saved part.
  host::resetSession();
  tag_t loaded = NULL_TAG;
  try {
    loaded = host::openSavedPart(saved, "fender.json");
  } catch (const std::exception& e) {
    // openSavedPart reports failures by throwing, so the message is shown as a test failure
    // instead of ending the run.
    FAIL() << e.what();
  }
  ASSERT_NE(host::findObject(501), nullptr);
  EXPECT_EQ(host::findObject(501)->part, loaded);
}

}  // namespace face_services_test
