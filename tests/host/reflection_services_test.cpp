// Contract tests of the host services the reflection data wizard relies on:
// a plane's origin and normal, the parameters, point and normal of a planar
// face, the cone arrow of the temporary display, one rule added to an
// instance without an update, vector parameters, and the reflection data
// rule class's outputs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/face.h"
#include "host/internal/display.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/rule_classes/kit.h"
#include "host_test_util.h"

namespace reflection_services_test {

class ReflectionServices : public hosttest::FreshPartTest {
 protected:
  void start(int units) override {
    FreshPartTest::start(units);
    KBL_init_part(part);
  }
  tag_t add(int type, int subtype, std::vector<double> data, std::vector<double> pos = {0, 0, 0}) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.data = std::move(data);
    for (int k = 0; k < 3; ++k) e.pos[k] = pos[k];
    return host::addObject(part, e);
  }
};

TEST_F(ReflectionServices, APlaneGivesItsOriginAndNormalAndOtherObjectsAreRefused) {
  const tag_t plane = add(host::kTypePlane, 0, {0, 1, 0}, {1, 2, 3});
  const tag_t face = add(host::kTypeSolid, host::kSolidFace, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  double origin[3] = {9, 9, 9}, normal[3] = {9, 9, 9};
  ASSERT_EQ(ES_ask_plane_data(plane, origin, normal), 0);
  EXPECT_EQ(std::vector<double>(origin, origin + 3), std::vector<double>({1, 2, 3}));
  EXPECT_EQ(std::vector<double>(normal, normal + 3), std::vector<double>({0, 1, 0}));
  EXPECT_EQ(ES_ask_plane_data(face, origin, normal), FACE_ERR_NOT_A_PLANE);
  EXPECT_EQ(ES_ask_plane_data(NULL_TAG, origin, normal), FACE_ERR_NOT_A_PLANE);
  host::armFault({"ES_ask_plane_data", 55, 1, 1, "return"});
  EXPECT_EQ(ES_ask_plane_data(plane, origin, normal), 55);
}

// A face's nearest point is the projection onto its plane; its props at
// those parameters give the same point and the boundary's unit normal.
TEST_F(ReflectionServices, APlanarFaceGivesTheNearestPointAndItsNormal) {
  struct Case {
    const char* id;
    std::vector<double> boundary;
    double from[3];
    double point[3];
    double normal[3];
  };
  const Case cases[] = {
      {"square in z = 0, counter-clockwise", {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}, {3, 4, 7}, {3, 4, 0}, {0, 0, 1}},
      {"the same clockwise", {0, 0, 0, 0, 10, 0, 10, 10, 0, 10, 0, 0}, {3, 4, -7}, {3, 4, 0}, {0, 0, -1}},
      {"triangle in x = 5", {5, 0, 0, 5, 8, 0, 5, 0, 8}, {20, 1, 1}, {5, 1, 1}, {1, 0, 0}},
      {"beyond the boundary", {0, 0, 0, 10, 0, 0, 10, 10, 0}, {30, -5, 2}, {30, -5, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const tag_t face = add(host::kTypeSolid, host::kSolidFace, c.boundary);
    double parm[2], nearest[3], point[3], normal[3];
    ASSERT_EQ(MODL_ask_face_parm(face, c.from, parm, nearest), 0);
    ASSERT_EQ(MODL_ask_face_props(face, parm, point, normal), 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(nearest[k], c.point[k], 1e-12);
      EXPECT_NEAR(point[k], c.point[k], 1e-12);
      EXPECT_NEAR(normal[k], c.normal[k], 1e-12);
    }
  }
}

TEST_F(ReflectionServices, AFaceQueryRefusesWhatIsNoPlanarFace) {
  const double from[3] = {0, 0, 0};
  double parm[2] = {0, 0}, point[3], normal[3];
  const tag_t body = add(host::kTypeSolid, host::kSolidBody, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  const tag_t line = add(host::kTypeSolid, host::kSolidFace, {0, 0, 0, 1, 0, 0, 2, 0, 0});
  const tag_t two = add(host::kTypeSolid, host::kSolidFace, {0, 0, 0, 1, 0, 0});
  for (tag_t t : {body, line, two, NULL_TAG}) {
    EXPECT_EQ(MODL_ask_face_parm(t, from, parm, point), FACE_ERR_NOT_A_FACE) << t;
    EXPECT_EQ(MODL_ask_face_props(t, parm, point, normal), FACE_ERR_NOT_A_FACE) << t;
  }
  const tag_t face = add(host::kTypeSolid, host::kSolidFace, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  host::armFault({"MODL_ask_face_parm", 56, 1, 1, "return"});
  EXPECT_EQ(MODL_ask_face_parm(face, from, parm, point), 56);
  host::armFault({"MODL_ask_face_props", 57, 1, 1, "return"});
  EXPECT_EQ(MODL_ask_face_props(face, parm, point, normal), 57);
}

TEST_F(ReflectionServices, TheConeArrowIsTemporaryDisplay) {
  const double at[3] = {1, 2, 3}, direction[3] = {0, 0, -1};
  SMDF_display_labeled_conehead(at, direction, nullptr);
  ASSERT_EQ(host::temporaryDisplay().size(), 1u);
  EXPECT_EQ(host::temporaryDisplay()[0]["conehead"], nlohmann::json({1, 2, 3}));
  EXPECT_EQ(host::temporaryDisplay()[0]["direction"], nlohmann::json({0, 0, -1}));
  host::armFault({"SMDF_display_labeled_conehead", 58, 1, 1, "throw"});
  EXPECT_THROW(SMDF_display_labeled_conehead(at, direction, "x"), Corvane::Error::Exception);
  EXPECT_EQ(host::temporaryDisplay().size(), 1u);
}

// One rule added to an instance without an update: the class does not
// build again (its outputs stay), the rule reads back, and a second call
// replaces it. A parent that names no instance is refused.
TEST_F(ReflectionServices, ARuleIsAddedToAnInstanceWithoutAnUpdate) {
  const char* names[] = {"Input_data"};
  const char* values[] = {"{}"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "rd1", "%kz_zr_reflection_data", 1, names, values), 0);
  host::RuleInstance* r = host::findRule(part, "rd1");
  ASSERT_NE(r, nullptr);
  host::setRuleOutput(*r, "error_no", "{9}");
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:rd1:", "%face_normal", "Vector", "Vector(0,0,1)", nullptr), 0);
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:rd1:", "%face_normal", "Vector", "Vector(1,0,0)", nullptr), 0);
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:rd1:", "%face_pnt", "Point", "Point(1.5,2,3)", nullptr), 0);
  EXPECT_EQ(*host::ruleValue(*r, "error_no"), "{9}");
  double v[3], p[3];
  ASSERT_EQ(ZR_RL_ask_vector("root:rd1:%face_normal:", v), 0);
  EXPECT_EQ(std::vector<double>(v, v + 3), std::vector<double>({1, 0, 0}));
  ASSERT_EQ(ZR_RL_ask_point("root:rd1:%face_pnt:", p), 0);
  EXPECT_EQ(std::vector<double>(p, p + 3), std::vector<double>({1.5, 2, 3}));
  // A point is no vector.
  EXPECT_NE(ZR_RL_ask_vector("root:rd1:%face_pnt:", v), 0);
  EXPECT_NE(ZR_RL_create_rule_no_update("root:", "x", "Number", "1", nullptr), 0);
  EXPECT_NE(ZR_RL_create_rule_no_update("root:none:", "x", "Number", "1", nullptr), 0);
  host::armFault({"ZR_RL_create_rule_no_update", 59, 1, 1, "return"});
  EXPECT_EQ(ZR_RL_create_rule_no_update("root:rd1:", "y", "Number", "1", nullptr), 59);
  EXPECT_EQ(host::ruleValue(*r, "y"), nullptr);
}

// The rule class gives back the objects used, from the list or the single
// collector, and one code per data object, which a session can override.
TEST_F(ReflectionServices, TheReflectionDataClassGivesBackWhatItUses) {
  const tag_t a = add(host::kTypePoint, 0, {}), b = add(host::kTypePoint, 0, {});
  const tag_t face = add(host::kTypeSolid, host::kSolidFace, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  const std::string list = "{" + std::to_string(a) + "," + std::to_string(b) + ",987654}";
  const std::string faces = "{" + std::to_string(face) + "}";
  const char* names[] = {"Windshield", "WindshieldCollector", "Input_data", "InputDataCollector"};
  const char* values[] = {faces.c_str(), "{}", list.c_str(), "{}"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "rd1", "%kz_zr_reflection_data", 4, names, values), 0);
  const host::RuleInstance* r = host::findRule(part, "rd1");
  EXPECT_EQ(*host::ruleValue(*r, "Windshield_used"), host::kit::tagList({face}));
  EXPECT_EQ(*host::ruleValue(*r, "InputData_used"), host::kit::tagList({a, b}));
  EXPECT_EQ(*host::ruleValue(*r, "error_no"), "{0,0}");
  host::session().outputs["%kz_zr_reflection_data"]["error_no"] = "{2,1}";
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "rd1", "%kz_zr_reflection_data", 4, names, values), 0);
  int count = 0;
  int* codes = nullptr;
  ASSERT_EQ(ZR_RL_ask_integer_list("root:rd1:error_no:", &count, &codes), 0);
  EXPECT_EQ(std::vector<int>(codes, codes + count), std::vector<int>({2, 1}));
  SM_free(codes);
}

}  // namespace reflection_services_test
