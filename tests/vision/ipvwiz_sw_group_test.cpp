// The steering-wheel group: its navigator children by model type with
// their names, icons and "Edit" actions, the jump such an action makes in a
// run, the check its apply stores, when it is available, and the selection
// query of the solid steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory.h"
#include "host/part.h"
#include "tests/vision/ipvwiz_test_util.h"
#include "vision/zr_ipvwiz_selection.h"

namespace ipvwiz_sw_group_test {

using namespace ipvtest;
using namespace Corvane;

// One navigator child as the tests compare it: its shown name, its icon file and the step its Edit
// action jumps to; equality needs all three, so comparing vectors checks order and every field.
struct Node {
  std::string name;
  std::string icon;
  int step;  // where its "Edit" action goes
  bool operator==(const Node& o) const { return name == o.name && icon == o.icon && step == o.step; }
};
// Lets gtest print a Node in a failed expectation as its name, icon and step.
void PrintTo(const Node& n, std::ostream* os) { *os << n.name << " " << n.icon << " " << n.step; }

// Adds to the wizard fixture a reader of the steering-wheel group's navigator children.
class IpvSwGroup : public IpvWizard {
 protected:
  // The navigator's child nodes of the group, in order, with the tags.
  std::vector<Node> nodes(std::vector<tag_t>* tags = nullptr) {
    ZR_IPVWIZ_sw_group* group = app->askSWGroup();
    int count = 0;
    tag_t* objects = nullptr;
    // The group hands back an array of child objects that this method owns and frees after the
    // loop.
    group->askChildObjects(&count, &objects);
    // The child object count and the group's own child node count must agree, or the navigator
    // would show a different number of nodes than it has objects.
    EXPECT_EQ(static_cast<unsigned int>(count), group->askNumChildNodes());
    std::vector<Node> out;
    for (int i = 0; i < count; ++i) {
      if (tags) tags->push_back(objects[i]);
      // Each node built here belongs to the caller: its name, icon, action array and the action's
      // client are all freed before the next index.
      WIZ_wiznav_child_node_data_s* node = group->addChildNode(static_cast<unsigned int>(i));
      EXPECT_EQ(node->numLeafMb3Actions, 1);
      EXPECT_STREQ(node->leafMb3Actions[0].label, "Edit");
      EXPECT_EQ(node->leafMb3Actions[0].callback, ZR_IPVWIZ_navigator_edit_cb);
      // The Edit action's client is a jump record; it must name this child's object and the
      // steering-wheel group, so the jump lands on this part's step.
      const auto* jump = static_cast<const ZR_IPVWIZ_jump_s*>(node->leafMb3Actions[0].client);
      EXPECT_EQ(jump->node, objects[i]);
      EXPECT_EQ(jump->group, ZR_IPVWIZ_SW_GROUP);
      out.push_back({node->name, node->icon, jump->step});
      SM_free(node->name);
      SM_free(const_cast<char*>(node->icon));
      freeAction(node->leafMb3Actions);
      SM_free(node);
    }
    SM_free(objects);
    return out;
  }
};

TEST_F(IpvSwGroup, TheNavigatorListsTheDefinedPartsOfTheModelAndTheModelType) {
  build();
  ZR_IPVWIZ_sw_group* group = app->askSWGroup();
  // A curve wheel with only the outer rim and the centre defined.
  defineWheel();
  // defineWheel fills every part, so emptying these four leaves the outer rim and centre point as
  // the curve parts still defined.
  for (SW_GraphicType_t t : {SW_INNER_RIM, SW_RIM_SECTION, SW_HUB_CURVES, SW_SEETHRU_HOLES}) store(t, {});
  std::vector<tag_t> tags;
  EXPECT_EQ(nodes(&tags), std::vector<Node>({{"Center Point", "ipv_sw_center_point_sc.bmp", 4},
                                             {"Outer Rim", "ipv_sw_outer_rim_sc.bmp", 1},
                                             {"Model Type", "ipv_sw_curve_sc.bmp", 0}}));
  // The centre node's tag is the stored point, the outer rim's is its first line, and the model
  // type's is the work part.
  EXPECT_EQ(tags, std::vector<tag_t>({stored(SW_CENTER_POINT)[0], tagOf("outer_rim_1"), CONTEXT_ask_work_part()}));
  // Every curve part, in the navigator's order.
  defineWheel();
  std::vector<std::string> names;
  for (const Node& n : nodes()) names.push_back(n.name);
  EXPECT_EQ(names, std::vector<std::string>({"See-through Holes", "Hub Curves", "Center Point", "Rim Section",
                                             "Inner Rim", "Outer Rim", "Model Type"}));
  // A solid wheel lists its bodies only.
  group->setModelType(ZR_IPVWIZ_SW_SOLIDS);
  // With solids chosen, the same stored curves go unlisted; only the two bodies and the model type
  // remain.
  EXPECT_EQ(nodes(), std::vector<Node>({{"Solid Hub", "ipv_sw_solid_hub_sc.bmp", 8},
                                        {"Solid Rim", "ipv_sw_solid_rim_sc.bmp", 7},
                                        {"Model Type", "ipv_sw_solid_sc.bmp", 0}}));
  // A tag of no part names the model type.
  char* name = group->askChildNodeNameOfTag(tagOf("open_1"));
  EXPECT_STREQ(name, "Model Type");
  SM_free(name);
}

TEST_F(IpvSwGroup, TheEditActionOfAPartShowsItsStepInARun) {
  eyellipse("eye_a");
  run(concat({toPanel(), panelStep(), step("Steering Wheel Type Step"),
              picks("Steering Wheel Outer Rim Step", lineNames("outer_rim", 4)),
              {{"dialog", "Steering Wheel Inner Rim Step"},
               {"navigator", {{"node", "Steering Wheel"}, {"child", "Outer Rim"}, {"action", "Edit"}}}},
              step("Steering Wheel Outer Rim Step", "cancel")}));
  // The run opens Inner Rim, then Edit on Outer Rim; the last two shown dialogs prove the jump
  // went straight there.
  const std::vector<std::string> shown = shownSteps();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "Steering Wheel Inner Rim Step");
  EXPECT_EQ(shown.back(), "Steering Wheel Outer Rim Step");
}

TEST_F(IpvSwGroup, ApplyStoresTheCheckOfTheStepLeftAndTheGroupFollowsTheInstrumentPanel) {
  build();
  ZR_IPVWIZ_sw_group* group = app->askSWGroup();
  // The group stays unavailable until the instrument panel group's first step is marked done.
  EXPECT_FALSE(group->isAvailable());
  app->askStep(ZR_IPVWIZ_IP_GROUP, 0)->setStatus(true);
  EXPECT_TRUE(group->isAvailable());

  struct Case {
    int step;
    bool defined;
    bool result;
  };
  // Each case is a step index, whether its part is defined, and the check result apply must store.
  const Case cases[] = {{1, true, true}, {1, false, false}, {4, true, true}, {7, false, false}, {8, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    store(SW_OUTER_RIM, {});
    defineWheel();
    // A step's index minus one is its part's type, e.g. step 7 empties the solid rim.
    if (!c.defined) store(static_cast<SW_GraphicType_t>(c.step - 1), {});
    // An empty part other than the outer rim answers a "No selection" message; the outer rim fails
    // silently, and done() confirms no scripted answer is left over.
    if (!c.defined && c.step != 1) host::user().add({{"message", "No selection"}, {"press", "OK"}});
    auto* s = app->askStep(ZR_IPVWIZ_SW_GROUP, c.step);
    // Status false and the opposite result are set first, so the checks after apply prove apply
    // wrote both.
    s->setStatus(false);
    s->setResult(!c.result);
    app->setCurrentStepAt(ZR_IPVWIZ_SW_GROUP, c.step);
    group->apply();
    EXPECT_TRUE(s->askStatus());
    EXPECT_EQ(s->askResult(), c.result);
    EXPECT_TRUE(host::user().done());
  }
  // The type step's own dialog marks it; apply leaves it as it is.
  auto* typeStep = app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP);
  app->setCurrentStepAt(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_TYPE_STEP);
  group->apply();
  // Apply on the type step leaves its status untouched, still false from the case loop.
  EXPECT_FALSE(typeStep->askStatus());
}

TEST_F(IpvSwGroup, EachPartOfTheWheelSelectsItsKindOfObjectWithItsPrompt) {
  struct Case {
    int type;
    int seeThru;  // the see-through step's choice
    std::vector<int> types;  // the filter's entity types, in order
    const char* prompt;
  };
  const std::vector<int> curves = {70, 3, 5, 6, 7, 9};
  const Case cases[] = {
      {0, 0, curves, "Select a closed loop of curves that defines the outer rim"},
      {1, 0, curves, "Select a closed loop of curves that defines the inner rim"},
      {2, 0, curves, "Select a closed loop of curves that defines the rim section"},
      {3, 0, {2}, "Define point for center of steering wheel"},
      {4, 0, curves, "Select an open loop of curves that defines the hub"},
      {5, 1, curves, "Select the closed loops of curves that define the see-through holes"},
      {5, 0, {}, "Click next to continue"},
      {6, 0, {70, 70}, "Select a solid that defines the steering wheel rim"},
      {7, 0, {70, 70}, "Select solids that define the steering wheel hub"},
  };
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.seeThru);
    // Set before each filter update because the see-through part depends on it: 1 gives the curve
    // filter, 0 an empty one.
    static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(3, 6))->setDefineSeeThrHoles(c.seeThru);
    app->askSWGroup()->UpdateFilter(static_cast<SW_GraphicType_t>(c.type));
    std::vector<int> types;
    for (const SEL_filter_triple_s& t : ZR_IPVWIZ_ask_selection()->pick->triples) types.push_back(t.type);
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(testutil::events("prompt").back()["prompt"], c.prompt);
  }
}

TEST_F(IpvSwGroup, TheSelectionQueryGivesTheSelectedAndTheDeselectedObjects) {
  struct Case {
    std::vector<tag_t> selected;
    std::vector<tag_t> deselected;
  };
  const Case cases[] = {{{11, 12}, {}}, {{11}, {12}}, {{}, {}}};
  for (const Case& c : cases) {
    SEL_selection_s selection;
    for (tag_t t : c.selected) SEL_add_tag_to_list(&selection.selected, t);
    for (tag_t t : c.deselected) SEL_add_tag_to_list(&selection.deselected, t);
    // Only items[1] is filled; the query is told to read index 1.
    MT_item_s items[2];
    items[1].kind = MT_SELECTION;
    items[1].selection = &selection;
    MT_dialog_s dialog;
    dialog.items = items;
    dialog.count = 2;
    int selectedCount = -1, deselectedCount = -1;
    tag_t *selected = nullptr, *deselected = nullptr;
    // The query returns the deselected count, e.g. one for the case {11} selected, {12}
    // deselected.
    EXPECT_EQ(ZR_IPV_ask_selected_and_deselected_objects(&dialog, 1, &selectedCount, &selected, &deselectedCount,
                                                         &deselected),
              static_cast<int>(c.deselected.size()));
    EXPECT_EQ(std::vector<tag_t>(selected, selected + selectedCount), c.selected);
    EXPECT_EQ(std::vector<tag_t>(deselected, deselected + deselectedCount), c.deselected);
    // Both returned arrays belong to the caller.
    SM_free(selected);
    SM_free(deselected);
  }
}

}  // namespace ipvwiz_sw_group_test
