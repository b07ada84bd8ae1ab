// The object step driven as a user does: bodies picked by the filter's
// kind (sheet or solid, an open or closed set of faces), kept in step with
// the group's tire bodies as the user picks and deselects, shown again on
// a later visit; the host's body query; and the group's navigator children
// (the step expressions of the format's steps) with their "Edit" jump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/curvecheck.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/stepexp.h"
#include "host/wizard.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_object_step_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

class EvtObjectStep : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
    app->setEnvelopeName("%Tire_Envelope_1");
    group = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
    step = dynamic_cast<ZR_EVTWIZ_object_step*>(group->getStepAtIndex(1));
    app->setCurrentStepAt(2, 1);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
  }
  int run(const std::string& answers) {
    return testutil::playStep(step, Json::parse(answers));
  }
  // A body of the faces of a unit cube at x0 (the first `faces` of its six:
  // six make a solid, fewer a sheet), named.
  tag_t body(const char* name, double x0, int faces) {
    const double c[8][3] = {{x0, 0, 0}, {x0 + 1, 0, 0}, {x0 + 1, 1, 0}, {x0, 1, 0},
                            {x0, 0, 1}, {x0 + 1, 0, 1}, {x0 + 1, 1, 1}, {x0, 1, 1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    host::Entity b;
    b.type = host::kTypeSolid;
    b.subtype = host::kSolidBody;
    b.name = name;
    const tag_t part = host::session().model.workPart;
    for (int f = 0; f < faces; ++f) {
      host::Entity face;
      face.type = host::kTypeSolid;
      face.subtype = host::kSolidFace;
      for (int k : quads[f]) face.data.insert(face.data.end(), c[k], c[k] + 3);
      b.children.push_back(host::addObject(part, face));
    }
    return host::addObject(part, b);
  }
  std::vector<tag_t> tireBodies() {
    int count = 0;
    tag_t* tags = nullptr;
    group->askTireObjs(&count, &tags);
    std::vector<tag_t> out(tags, tags + (count > 0 ? count : 0));
    if (count > 0) SM_free(tags);
    return out;
  }
  static std::vector<bool> accepted() {
    std::vector<bool> out;
    for (const Json& e : testutil::events("select")) out.push_back(e["accepted"].get<bool>());
    return out;
  }
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_obj_group* group = nullptr;
  ZR_EVTWIZ_object_step* step = nullptr;
};

TEST_F(EvtObjectStep, TheHostTellsSolidFromSheetBodies) {
  int kind = 0;
  ASSERT_EQ(HK_MODL_ask_body_type(body("solid", 0, 6), &kind), 0);
  EXPECT_EQ(kind, HK_MODL_SOLID_BODY);
  ASSERT_EQ(HK_MODL_ask_body_type(body("sheet", 5, 1), &kind), 0);
  EXPECT_EQ(kind, HK_MODL_SHEET_BODY);
  ASSERT_EQ(HK_MODL_ask_body_type(body("open box", 10, 5), &kind), 0);
  EXPECT_EQ(kind, HK_MODL_SHEET_BODY);
  kind = 0;
  EXPECT_EQ(HK_MODL_ask_body_type(0x7FFFFF00u, &kind), 630001);
  EXPECT_EQ(kind, 0);
}

// The filter takes the kind it names; picks and deselections change the
// group's bodies at once; Next needs a change or kept bodies.
TEST_F(EvtObjectStep, PicksFollowTheFilterAndKeepTheTireBodies) {
  const tag_t solidA = body("solid_a", 0, 6), solidB = body("solid_b", 3, 6), sheet = body("sheet", 6, 1);
  EXPECT_EQ(run(R"([{"dialog": "Object Step", "next_available": false, "expect": {"Filter": "Sheet"},
      "set": {"Filter": "Solid"}, "select": ["sheet", "solid_a", "solid_b"]},
      {"dialog": "Object Step", "next_available": true, "deselect": ["solid_a"], "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(accepted(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(tireBodies(), std::vector<tag_t>{solidB});
  EXPECT_EQ(step->askObjFilter(), 1);
  EXPECT_TRUE(group->askReadyForApply());
  // Leaving empties the shared selection.
  EXPECT_TRUE(ZR_EVTWIZ_ask_selection()->selected.entries.empty());

  // Back on the step (applied): the kept body is listed and Next is on; a
  // sheet is taken once the filter says so, the solid stays.
  step->setStatus(true);
  EXPECT_EQ(run(R"([{"dialog": "Object Step", "next_available": true, "expect": {"Filter": "Solid"},
      "set": {"Filter": "Sheet"}, "select": ["sheet"], "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(tireBodies(), (std::vector<tag_t>{solidB, sheet}));
  EXPECT_EQ(step->askObjFilter(), 0);
  (void)solidA;
}

// A first visit without a pick cannot go on: Next is off, and a Next that
// still came through shows the step again.
TEST_F(EvtObjectStep, NoBodyNoNext) {
  EXPECT_EQ(run(R"([{"dialog": "Object Step", "next_available": false, "do": "back"}])"), MT_BACK);
  step->setStatus(true);
  EXPECT_EQ(run(R"([{"dialog": "Object Step", "next_available": false, "do": "cancel"}])"), MT_CANCEL);
}

// The group's navigator children: none before the format step is done;
// then the format's step expressions, the later step's first; "Edit" on a
// child jumps to the group's current step.
TEST_F(EvtObjectStep, TheNavigatorShowsTheFormatsStepExpressions) {
  auto* format = dynamic_cast<ZR_EVTWIZ_design_step*>(group->getStepAtIndex(0));
  ASSERT_EQ(ZR_create_step_exp("Tire_Envelope_1", "EVT_OBJ", true), 0);
  EXPECT_EQ(group->askNumChildNodes(), 0u);
  format->setStatus(true);
  struct Case {
    int definition;
    std::vector<const char*> keys;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0, {}, {"Object Selection"}},
      {0, {"EVT_CSYS"}, {"Coordinate System", "Object Selection"}},
      {1, {}, {}},
      {1, {"EVT_PROF"}, {"Tire Profile"}},
      {1, {"EVT_WHEEL"}, {"Wheel Options", "Tire Profile"}},
  };
  for (const Case& c : cases) {
    group->setDefinition(c.definition);
    for (const char* key : c.keys) ASSERT_EQ(ZR_create_step_exp("Tire_Envelope_1", key, true), 0);
    std::vector<std::string> names;
    for (unsigned int i = 0; i < group->askNumChildNodes(); ++i) {
      char* name = group->askChildNodeName(i);
      names.push_back(name ? name : "(none)");
      SM_free(name);
      char* icon = const_cast<char*>(group->askChildNodeIcon(i));
      EXPECT_STREQ(icon, "tire_define_sc.bmp");
      SM_free(icon);
    }
    EXPECT_EQ(names, c.names) << c.definition;
    int count = -1;
    tag_t* objects = nullptr;
    group->askChildObjects(&count, &objects);
    EXPECT_EQ(count, static_cast<int>(c.names.size()));
    if (count > 0) {
      tag_t exp = NULL_TAG;
      EXPECT_TRUE(ZR_ask_step_exp_exist("Tire_Envelope_1", c.names[0] == "Wheel Options" ? "EVT_WHEEL"
                                                           : c.names[0] == "Tire Profile" ? "EVT_PROF"
                                                           : c.names[0] == "Coordinate System" ? "EVT_CSYS"
                                                                                                : "EVT_OBJ",
                                        &exp));
      EXPECT_EQ(objects[0], exp);
      SM_free(objects);
    } else {
      EXPECT_EQ(objects, nullptr);
    }
  }
  // "Edit" on the second child jumps to the group's current step.
  group->setCurrentStepInt(3);
  WIZ_wiznav_child_node_data_s* node = group->addChildNode(1);
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->name, "Tire Profile");
  ASSERT_EQ(node->numLeafMb3Actions, 1);
  EXPECT_STREQ(node->leafMb3Actions[0].label, "Edit");
  ZR_EVTWIZ_current_app = app;
  node->leafMb3Actions[0].callback(node->leafMb3Actions[0].client);
  ZR_EVTWIZ_current_app = nullptr;
  EXPECT_EQ(app->getCurrentStep(), group->getStepAtIndex(3));
  SM_free(node->leafMb3Actions[0].client);
  SM_free(node->leafMb3Actions);
  SM_free(node->name);
  SM_free(const_cast<char*>(node->icon));
  SM_free(node);
}

}  // namespace evtwiz_object_step_test
