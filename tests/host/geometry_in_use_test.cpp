// Objects no rule uses, and deleting objects: a rule that names an object,
// alone or in a list, keeps it; a tag of no object is no candidate; the
// deletion goes in order and stops at a tag of no object; a coordinate
// system goes with its orientation matrix unless another holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/csys.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/undo.h"

namespace geometry_in_use_test {

class GeometryInUse : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("frame", 0);
    KBL_init_part(part);
  }
  void TearDown() override { host::resetSession(); }
  tag_t point(double x) {
    const double xyz[3] = {x, 0, 0};
    tag_t t = NULL_TAG;
    EXPECT_EQ(HK_CURVE_create_point(xyz, &t), 0);
    return t;
  }
  tag_t part = NULL_TAG;
};

TEST_F(GeometryInUse, ObjectsNamedByARuleAreInUse) {
  const tag_t alone = point(1), listed = point(2), free1 = point(3), free2 = point(4);
  const std::string a = std::to_string(alone), l = "{" + std::to_string(free2 + 100) + "," + std::to_string(listed) + "}";
  const char* names[] = {"csys", "curves"};
  const char* values[] = {a.c_str(), l.c_str()};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "envelope", "%test", 2, names, values), 0);
  const tag_t candidates[] = {free2, alone, 999999, listed, free1};
  int count = -1;
  tag_t* unused = nullptr;
  ASSERT_EQ(ZR_EVT_check_geometry_used_by_rules(nullptr, 5, candidates, &count, &unused), 0);
  EXPECT_EQ(std::vector<tag_t>(unused, unused + count), (std::vector<tag_t>{free2, free1}));
  SM_free(unused);
  // The named rule's own use does not count.
  ASSERT_EQ(ZR_EVT_check_geometry_used_by_rules("envelope", 5, candidates, &count, &unused), 0);
  EXPECT_EQ(count, 4);
  SM_free(unused);
}

TEST_F(GeometryInUse, DeletionGoesInOrderAndStopsAtATagOfNoObject) {
  const tag_t p1 = point(1), p2 = point(2), p3 = point(3);
  const tag_t objects[] = {p1, 999999, p2};
  EXPECT_EQ(HK_OBJ_delete_array_of_objects(3, objects), 630001);
  EXPECT_EQ(host::findObject(p1), nullptr);
  EXPECT_NE(host::findObject(p2), nullptr);
  const tag_t rest[] = {p2, p3};
  EXPECT_EQ(HK_OBJ_delete_array_of_objects(2, rest), 0);
  EXPECT_EQ(host::findObject(p2), nullptr);
  EXPECT_EQ(host::findObject(p3), nullptr);
}

TEST_F(GeometryInUse, ACsysGoesWithItsMatrixUnlessAnotherCsysHoldsIt) {
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 0};
  auto matrix = [&] {
    tag_t m = NULL_TAG;
    EXPECT_EQ(HK_CSYS_create_matrix(identity, &m), 0);
    return m;
  };
  auto csys = [&](tag_t m) {
    tag_t c = NULL_TAG;
    EXPECT_EQ(HK_CSYS_create_csys(origin, m, &c), 0);
    return c;
  };
  auto matrices = [] {
    int n = 0;
    for (const auto& [tag, o] : host::workPart().objects) n += o.type == host::kTypeMatrix ? 1 : 0;
    return n;
  };
  const tag_t own = matrix(), shared = matrix();
  const tag_t alone = csys(own), first = csys(shared), second = csys(shared);
  const host::Model before = host::session().model;
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "delete", &mark), 0);

  ASSERT_EQ(HK_OBJ_delete_object(alone), 0);
  EXPECT_EQ(host::findObject(own), nullptr);
  ASSERT_EQ(HK_OBJ_delete_object(first), 0);
  EXPECT_NE(host::findObject(shared), nullptr);
  // Listed after the csys it went with, the matrix is passed over.
  const tag_t listed[] = {second, shared};
  ASSERT_EQ(HK_OBJ_delete_array_of_objects(2, listed), 0);
  EXPECT_EQ(host::findObject(shared), nullptr);
  EXPECT_EQ(matrices(), 0);

  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "delete"), 0);
  EXPECT_EQ(host::session().model, before);
  EXPECT_EQ(matrices(), 2);
  // A matrix alone is deleted as any object.
  ASSERT_EQ(HK_OBJ_delete_object(alone), 0);
  ASSERT_EQ(HK_OBJ_delete_object(shared), 0);
  EXPECT_NE(host::findObject(first), nullptr);
}

}  // namespace geometry_in_use_test
