// Tests of the host's engine roll envelope services: a child rule written
// under the root from its value text, the envelope rule class's body and
// load-case frames, the points list stored as root-level rules and written
// back, and the facet vertices of bodies and component occurrences.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/engineroll.h"
#include "host/face.h"
#include "host/internal/chull.h"
#include "host/internal/engineroll.h"
#include "host/internal/filesystem.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host_test_util.h"

namespace eve_envelope_test {

// Gives the eight corners of a cube of edge size at the origin as flat xyz triples. Bits 0, 1 and
// 2 of i pick x, y and z, so i = 6 (binary 110) gives (0, size, size).
std::vector<double> cubePoints(double size) {
  std::vector<double> xyz;
  for (int i = 0; i < 8; ++i)
    xyz.insert(xyz.end(), {(i & 1) * size, ((i >> 1) & 1) * size, ((i >> 2) & 1) * size});
  return xyz;
}

// The value text of an envelope instance. motion_path holds two load-case frames as origin, x
// point and y point, the second moved 100 along X. offset pairs each case number with an offset of
// 0. The comment's escaped quotes and semicolon check that splitting respects string literals.
const std::string kTwoCases =
    "{class;%kz_zr_eve_envelope;objs;{};motion_path;{{0,0,0,1,0,0,0,1,0},{100,0,0,101,0,0,100,1,0}};"
    "offset_method;ENLARGE;offset;{{1,0.0},{2,0.0}};comps;{\"block;1\"};objs_csys;{0,0,0,1,0,0,0,1,0};"
    "comment;{\"a \\\"quoted\\\" line; with a semicolon\"};ref_chain;\"Root:eve1:\";envelope_option;0}";

class EveEnvelopeHost : public hosttest::FreshPartTest {
 protected:
  void SetUp() override {
    hosttest::FreshPartTest::SetUp();
    // Prepares the fresh part for the rule services before every test.
    KBL_init_part(part);
  }
  // Saves the points as sampling points, asks for the points file's name and stores that file as
  // rules under the root. With a null name a new list name is taken. It returns the list's name,
  // or empty when none came back, and frees both strings it was handed.
  std::string storedList(const std::vector<double>& xyz, const char* name = nullptr) {
    EXPECT_EQ(ZR_EVE_save_sampling_points(static_cast<int>(xyz.size() / 3), 0, xyz.data(), nullptr), 0);
    char* file = nullptr;
    EXPECT_EQ(ZR_EVE_ask_points_list_filename(&file), 0);
    char* list = nullptr;
    EXPECT_EQ(ZR_EVE_store_points_list_into_rl(file, name, &list), 0);
    SM_free(file);
    std::string out = list ? list : "";
    SM_free(list);
    return out;
  }
};

TEST_F(EveEnvelopeHost, AChildSpecUnderTheRootWritesAnEnvelopeWhoseBodyHullsEveryLoadCase) {
  storedList(cubePoints(10));
  // The sampling points stored just before are the cube of edge 10 that the envelope sweeps
  // through both load cases.
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", kTwoCases.c_str(), nullptr), 0);
  host::RuleInstance* inst = host::findRule(part, "eve1");
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->ruleClass, "%kz_zr_eve_envelope");
  ASSERT_NE(host::ruleValue(*inst, "comment"), nullptr);
  EXPECT_EQ(host::parseRuleLiteral(*host::ruleValue(*inst, "comment")).items.at(0).text,
            "a \"quoted\" line; with a semicolon");
  EXPECT_EQ(host::parseRuleLiteral(*host::ruleValue(*inst, "comps")).items.at(0).text, "block;1");

  int body = 0;
  // target_obj_tag gives the body's tag as an integer.
  ASSERT_EQ(ZR_RL_ask_integer("Root:eve1:target_obj_tag:", &body), 0);
  const host::Entity* b = host::findObject(static_cast<tag_t>(body));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type, host::kTypeSolid);
  // The hull of a cube at the origin and its copy 100 along X: the eight
  // outer corners, twelve triangles, each a face of the body.
  EXPECT_EQ(b->meshVertices.size(), 24u);
  // 36 indices are twelve triangles of three corners each, and 24 coordinates are eight vertices
  // of three.
  EXPECT_EQ(b->meshTriangles.size(), 36u);
  EXPECT_EQ(b->children.size(), 12u);
  // The X range of the mesh: the cube spans 0 to 10 and its copy 100 to 110, so the range is 0 to
  // 110.
  double lowX = 1e9, highX = -1e9;
  for (std::size_t i = 0; i < b->meshVertices.size(); i += 3) {
    lowX = std::min(lowX, b->meshVertices[i]);
    highX = std::max(highX, b->meshVertices[i]);
  }
  EXPECT_DOUBLE_EQ(lowX, 0);
  EXPECT_DOUBLE_EQ(highX, 110);
  // The body is reached three ways, and each must give the same tag: as owner of its first face,
  // as the feature's body, and through its kernel tag.
  tag_t face = b->children[0], owner = NULL_TAG;
  EXPECT_EQ(HK_MODL_ask_face_body(face, &owner), 0);
  EXPECT_EQ(owner, static_cast<tag_t>(body));
  tag_t feature = NULL_TAG, featureBody = NULL_TAG, psBody = NULL_TAG;
  ASSERT_EQ(ZR_RL_ask_object("Root:eve1:", &feature), 0);
  EXPECT_EQ(HK_MODL_ask_feat_body(feature, &featureBody), 0);
  EXPECT_EQ(featureBody, static_cast<tag_t>(body));
  EXPECT_EQ(HK_PS_ask_object_of_ps_tag(body, &psBody), 0);
  EXPECT_EQ(psBody, static_cast<tag_t>(body));

  double origin[3], matrix[9];
  // motion_path_frame is written by the class with one frame per load case. The second frame's
  // origin X is the 100 of the second case.
  const host::RuleValue frames = host::parseRuleLiteral(*host::ruleValue(*inst, "motion_path_frame"));
  ASSERT_EQ(frames.items.size(), 2u);
  EXPECT_DOUBLE_EQ(frames.items[1].items[0].xyz[0], 100);
  (void)origin;
  (void)matrix;

  // The body and its faces are the feature's: they go with the instance.
  ASSERT_EQ(HK_RL_delete_instance_rule("root:", "eve1"), 0);
  EXPECT_EQ(host::findObject(static_cast<tag_t>(body)), nullptr);
  EXPECT_EQ(host::findObject(face), nullptr);
}

TEST_F(EveEnvelopeHost, AnOffsetGrowsEachLoadCaseAndNoPointsGiveABodyWithoutAMesh) {
  storedList(cubePoints(10));
  std::string spec = kTwoCases;
  // The 17 characters replaced are exactly the offset list, so only case 2 gets offset 5.0.
  spec.replace(spec.find("{{1,0.0},{2,0.0}}"), 17, "{{1,0.0},{2,5.0}}");
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", spec.c_str(), nullptr), 0);
  int body = 0;
  ASSERT_EQ(ZR_RL_ask_integer("Root:eve1:target_obj_tag:", &body), 0);
  double highX = -1e9;
  const host::Entity* b = host::findObject(static_cast<tag_t>(body));
  for (std::size_t i = 0; i < b->meshVertices.size(); i += 3) highX = std::max(highX, b->meshVertices[i]);
  // The second cube grown by 5: its far face from 110 to 115, and no
  // farther than the offset's bound past it.
  EXPECT_GE(highX, 115 - 1e-9);
  // The hull may reach past 115 by at most five times host::offsetBound().
  EXPECT_LE(highX, 115 + 5 * host::offsetBound() + 1e-9);

  // With an empty points list, rewriting eve1 still yields a body, but one without a mesh.
  storedList({});
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", kTwoCases.c_str(), nullptr), 0);
  ASSERT_EQ(ZR_RL_ask_integer("Root:eve1:target_obj_tag:", &body), 0);
  EXPECT_TRUE(host::findObject(static_cast<tag_t>(body))->meshVertices.empty());
}

TEST_F(EveEnvelopeHost, ASpecThatIsNoChildRuleIsRefusedAndTheRootTakesNoOtherKind) {
  // 620005 means the value text is no child spec: the class pair is missing, or a name has no
  // value. 620006 means an unknown class, and 620002 a rule kind other than child under the root.
  // No refusal leaves a rule behind.
  EXPECT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", "{objs;{}}", nullptr), 620005);
  EXPECT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", "{class;%kz_zr_eve_envelope;objs}", nullptr),
            620005);
  EXPECT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", "{class;%kz_nothing;a;1}", nullptr), 620006);
  EXPECT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "Number", "1", nullptr), 620002);
  EXPECT_TRUE(host::workPart().rules.empty());
}

TEST_F(EveEnvelopeHost, APointsListIsStoredInPartsUnderTheRootAndWrittenBack) {
  std::vector<double> many;
  // 1200 points are stored in three parts, the base name plus "_1" and "_2", with the part count
  // in a "_count" rule.
  for (int i = 0; i < 1200; ++i) many.insert(many.end(), {double(i), double(i % 7), 0.5});
  const std::string list = storedList(many);
  EXPECT_EQ(list, "eve_points_list1");
  int parts = 0;
  ASSERT_EQ(ZR_RL_ask_integer("root:eve_points_list1_count:", &parts), 0);
  EXPECT_EQ(parts, 3);
  for (const char* name : {"eve_points_list1", "eve_points_list1_1", "eve_points_list1_2"})
    EXPECT_TRUE(ZR_RL_ask_rule_exist("root:", name)) << name;
  // Stored again under its name with fewer points: the parts beyond go.
  EXPECT_EQ(storedList(cubePoints(1), "eve_points_list1"), "eve_points_list1");
  ASSERT_EQ(ZR_RL_ask_integer("root:eve_points_list1_count:", &parts), 0);
  EXPECT_EQ(parts, 1);
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:", "eve_points_list1_1"));
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:", "eve_points_list1_2"));
  // A second list takes the next name.
  EXPECT_EQ(storedList(cubePoints(2)), "eve_points_list2");

  // Written back from the instance that records the first list.
  ASSERT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", kTwoCases.c_str(), nullptr), 0);
  // points_list_attri_name records which stored list the instance uses.
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:eve1:", "points_list_attri_name", "string parameter modifiable",
                                        "\"eve_points_list1\"", nullptr),
            0);
  // With the points file emptied, whatever reads back after the write-back can only come from the
  // stored rules: the cube of edge 1.
  ASSERT_EQ(ZR_EVE_save_sampling_points(0, 0, nullptr, nullptr), 0);
  char* file = nullptr;
  ASSERT_EQ(ZR_EVEWIZ_save_points_list_file_from_rl("Root:eve1:", 1, 79, &file), 0);
  std::vector<double> back;
  ASSERT_TRUE(host::readPointsFile(file, &back));
  SM_free(file);
  EXPECT_EQ(back, cubePoints(1));
  // With 2 in place of 1, the call is refused with 620002 and leaves file null.
  EXPECT_EQ(ZR_EVEWIZ_save_points_list_file_from_rl("Root:eve1:", 2, 79, &file), 620002);
  EXPECT_EQ(file, nullptr);
}

TEST_F(EveEnvelopeHost, FacetVerticesOfBodiesAndOfTheBodiesInAComponent) {
  // Builds a master part with a one-triangle body, and a component of it placed 100 along X. It
  // adds an occurrence of that body under the component and a copy of the body owned by the work
  // part itself.
  const tag_t master = host::newPart("engine_master", 0, false);
  host::Entity body;
  body.type = host::kTypeSolid;
  body.name = "engine_body";
  body.meshVertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  body.meshTriangles = {0, 1, 2};
  const tag_t prototype = host::addObject(master, body);
  host::Entity component;
  component.type = host::kTypeComponent;
  component.name = "engine";
  component.occurrenceOf = master;
  component.pos[0] = 100;
  const tag_t engine = host::addObject(part, component);
  host::Entity occurrence;
  occurrence.type = host::kTypeSolid;
  occurrence.name = "engine_body";
  occurrence.occurrenceOf = prototype;
  occurrence.partOccurrence = engine;
  host::addObject(part, occurrence);
  const tag_t own = host::addObject(part, body);

  const std::string path = host::pointsListPath() + ".vertices";
  CFI_file_p file = nullptr;
  ASSERT_EQ(CFI_open_file(path.c_str(), CFI_WRITE, &file), 0);
  int count = 0;
  // The part's own body writes its three vertices.
  EXPECT_EQ(ask_obj_facet_vertices(1, &own, &count, file), 0);
  EXPECT_EQ(count, 3);
  // The component writes the prototype's three vertices moved by its position, so the X values
  // become 100 and 101.
  EXPECT_EQ(ask_assembly_facet_vertices(engine, &count, file), 0);
  EXPECT_EQ(count, 3);
  // A component handed in as an object is refused with 660002.
  EXPECT_EQ(ask_obj_facet_vertices(1, &engine, &count, file), 660002);
  ASSERT_EQ(CFI_close_file(file), 0);
  std::vector<double> written;
  ASSERT_TRUE(host::readPointsFile(path, &written));
  // The file holds the own body's vertices first, then the component's moved ones, in call order.
  EXPECT_EQ(written, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0, 100, 0, 0, 101, 0, 0, 100, 1, 0}));
  EXPECT_EQ(CFI_delete_file(path.c_str()), 0);
}

}  // namespace eve_envelope_test
