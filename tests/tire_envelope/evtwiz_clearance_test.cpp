// The clearance components: the work part's components listed for
// checking (the tire's own left out, names kept whole), the Components
// Checking Step driven by the scripted user (all rows chosen on the first
// visit, rows and picks that change the stored lists), and when the
// Clearance Browser group is open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_clearance_test {

using namespace Corvane;

const char* const kLongName = "FRONT_LEFT_WHEELHOUSE_LINER_ASSEMBLY_RH_2026_REV_C";

struct Assembly {
  tag_t work, shown;
  tag_t subframe, fender, chassis, tire, copy, unnamed, longName, self, bracket;
};

tag_t addTo(tag_t part, int type, const char* name, tag_t showing, tag_t within) {
  host::Entity e;
  e.type = type;
  e.name = name;
  e.occurrenceOf = showing;
  e.partOccurrence = within;
  return host::addObject(part, e);
}

// A work part whose components show the part "suspension"; the tire
// component lies under the chassis component.
Assembly makeAssembly() {
  host::resetSession();
  Assembly a{};
  a.shown = host::newPart("suspension", PART_UNITS_MM, false);
  a.work = host::newPart("front", PART_UNITS_MM);
  const int comp = host::kTypeComponent;
  a.subframe = addTo(a.work, comp, "SUBFRAME", a.shown, NULL_TAG);
  a.fender = addTo(a.work, comp, "FENDER", a.shown, NULL_TAG);
  a.chassis = addTo(a.work, comp, "CHASSIS", a.shown, NULL_TAG);
  a.tire = addTo(a.work, comp, "TIRE", a.shown, a.chassis);
  a.copy = addTo(a.work, comp, "ROLL_MOVING_COMP_COPY_0", a.shown, NULL_TAG);
  a.unnamed = addTo(a.work, comp, "", a.shown, NULL_TAG);
  a.longName = addTo(a.work, comp, kLongName, a.shown, NULL_TAG);
  a.self = addTo(a.work, comp, "FRONT_ITSELF", a.work, NULL_TAG);
  a.bracket = addTo(a.work, host::kTypeSolid, "BRACKET", NULL_TAG, NULL_TAG);
  return a;
}

std::vector<tag_t> held(ZR_EVTWIZ_clearance_group* group, bool components) {
  int count = 0;
  tag_t* tags = nullptr;
  if (components)
    group->askCompObjs(&count, &tags);
  else
    group->askSolidObjs(&count, &tags);
  std::vector<tag_t> out(tags, tags + (tags ? count : 0));
  SM_free(tags);
  return out;
}

TEST(EvtwizClearance, ListsNamedComponentsWithTheirWholeNames) {
  const Assembly a = makeAssembly();
  int count = 0;
  tag_t* tags = nullptr;
  char** names = nullptr;
  EXPECT_EQ(ZR_EVTWIZ_list_components(a.work, a.tire, a.fender, &count, &tags, &names), 0);
  std::vector<std::string> listed;
  for (int i = 0; i < count; ++i) {
    listed.push_back(names[i]);
    SM_free(names[i]);
  }
  EXPECT_EQ(std::vector<tag_t>(tags, tags + count), (std::vector<tag_t>{a.subframe, a.chassis, a.longName, a.self}));
  SM_free(tags);
  SM_free(names);
  EXPECT_EQ(listed, (std::vector<std::string>{"SUBFRAME", "CHASSIS", kLongName, "FRONT_ITSELF"}));
  host::resetSession();
}

TEST(EvtwizClearance, OnlyTheTiresOwnComponentsLeaveAnEmptyList) {
  host::resetSession();
  const tag_t shown = host::newPart("suspension", PART_UNITS_MM, false);
  const tag_t work = host::newPart("front", PART_UNITS_MM);
  const tag_t tire = addTo(work, host::kTypeComponent, "TIRE", shown, NULL_TAG);
  addTo(work, host::kTypeComponent, "ROLL_MOVING_COMP_COPY_0", shown, NULL_TAG);
  addTo(work, host::kTypeComponent, "ROLL_MOVING_COMP_COPY_1", shown, NULL_TAG);
  int count = -1;
  tag_t* tags = reinterpret_cast<tag_t*>(&count);
  char** names = nullptr;
  EXPECT_EQ(ZR_EVTWIZ_list_components(work, tire, NULL_TAG, &count, &tags, &names), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(tags, nullptr);
  EXPECT_EQ(names, nullptr);
  host::resetSession();
}

class EvtwizClearanceStep : public ::testing::Test {
 protected:
  void SetUp() override {
    a = makeAssembly();
    app = testutil::buildEvtwizTree();
    dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2))->setDefinition(1);
    dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5))->setMovingCompInstTag(a.tire);
    group = dynamic_cast<ZR_EVTWIZ_clearance_group*>(app->getGroupAtIndex(6));
    step = dynamic_cast<ZR_EVTWIZ_clearance_step*>(group->getStepAtIndex(0));
    app->setCurrentStepAt(6, 0);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
  }
  void answer(const char* json) { host::user().addAll(nlohmann::ordered_json::parse(json)); }

  Assembly a{};
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_clearance_group* group = nullptr;
  ZR_EVTWIZ_clearance_step* step = nullptr;
};

TEST_F(EvtwizClearanceStep, TheFirstVisitChoosesEveryListedComponent) {
  // The chassis holds the tire and the part's own occurrence shows the
  // work part: neither is listed.
  answer((R"([{"dialog": "Components Checking Step",
               "expect": {"Filter": "Components", "@2": ["SUBFRAME", "FENDER", ")" + std::string(kLongName) +
          R"("]}, "do": "next"}])")
             .c_str());
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(held(group, true), (std::vector<tag_t>{a.subframe, a.fender, a.longName}));
  EXPECT_TRUE(held(group, false).empty());
  EXPECT_TRUE(group->askReadyForApply());
  // Left: the selection list is emptied.
  EXPECT_TRUE(ZR_EVTWIZ_ask_selection()->selected.entries.empty());
  EXPECT_TRUE(ZR_EVTWIZ_clearance_list_tags.empty());
}

// Until the step is applied, each visit preselects the listed components:
// leaving it by Back, Cancel or a navigator jump and coming again chooses
// each component once, also the one the user had deselected.
TEST_F(EvtwizClearanceStep, EveryVisitBeforeTheApplyChoosesEachComponentOnce) {
  const std::string all = std::string(R"(["SUBFRAME", "FENDER", ")") + kLongName + R"("])";
  const std::string noFender = std::string(R"(["SUBFRAME", ")") + kLongName + R"("])";
  // The components in the order they were chosen: a component dropped and
  // chosen again comes last.
  const struct {
    const char* id;
    const char* leave;  // how the first visit is left
    std::string rows;   // the rows the first visit keeps, as JSON
    std::vector<tag_t> every;
  } cases[] = {
      {"back", "back", all, {a.subframe, a.fender, a.longName}},
      {"cancel", "cancel", all, {a.subframe, a.fender, a.longName}},
      {"fender dropped, then back", "back", noFender, {a.subframe, a.longName, a.fender}},
  };
  for (const auto& c : cases) {
    const std::vector<tag_t>& every = c.every;
    SCOPED_TRACE(c.id);
    const std::vector<tag_t> before = held(group, true);
    if (!before.empty()) group->removeCompObjs(static_cast<int>(before.size()), before.data());
    answer((R"([{"dialog": "Components Checking Step", "set": {"@2": )" + c.rows + R"(}, "do": ")" + c.leave +
            R"("}])")
               .c_str());
    step->uiMain();
    answer(R"([{"dialog": "Components Checking Step", "do": "next"}])");
    EXPECT_EQ(step->uiMain(), MT_NEXT);
    EXPECT_TRUE(host::user().done());
    EXPECT_FALSE(step->askStatus());
    EXPECT_EQ(held(group, true), every);
    // A third visit still lists and chooses each once.
    answer(R"([{"dialog": "Components Checking Step", "do": "next"}])");
    EXPECT_EQ(step->uiMain(), MT_NEXT);
    EXPECT_EQ(held(group, true), every);
  }
}

TEST_F(EvtwizClearanceStep, RowsAndPicksChangeTheStoredComponentsAndSolids) {
  answer(R"([{"dialog": "Components Checking Step", "set": {"@2": ["FENDER"]}, "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_EQ(held(group, true), (std::vector<tag_t>{a.fender}));
  step->setStatus(true);
  // Back on the step: the stored choice shows. No row left empties the
  // listed components; picking the tire's own component adds nothing,
  // picking the subframe adds it and selects its row; a solid picked with
  // the solids filter joins the solids, and deselected leaves them.
  answer(R"([{"dialog": "Components Checking Step", "expect": {"@2": ["FENDER"]}, "set": {"@2": []},
              "select": ["TIRE", "SUBFRAME", "SUBFRAME"]},
             {"dialog": "Components Checking Step", "expect": {"@2": ["SUBFRAME"]},
              "set": {"Filter": "Solids"}, "select": ["BRACKET", "SUBFRAME"]},
             {"dialog": "Components Checking Step", "deselect": ["BRACKET"], "select": ["BRACKET"]},
             {"dialog": "Components Checking Step", "set": {"Filter": "Components"}, "deselect": ["SUBFRAME"],
              "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(held(group, true).empty());
  EXPECT_EQ(held(group, false), (std::vector<tag_t>{a.bracket}));
  EXPECT_EQ(step->askClrObjFilter(), 0);
  // A pick the filter refuses is recorded as not accepted.
  int refused = 0;
  for (const auto& e : testutil::events("select"))
    if (e.contains("accepted") && !e["accepted"].get<bool>()) ++refused;
  EXPECT_EQ(refused, 1);  // SUBFRAME under the solids filter
}

TEST_F(EvtwizClearanceStep, ATireOfBodiesLeavesOutItsComponentOrItsBody) {
  // The tire's last body lies in the fender component: the fender is the
  // tire's own and is not listed, nor picked; the chassis and the component
  // under it are, now that no moving tire component is set.
  auto* objects = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  objects->setDefinition(0);
  dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5))->setMovingCompInstTag(NULL_TAG);
  const tag_t treadOcc = addTo(a.work, host::kTypeSolid, "TREAD_OCC", a.bracket, a.fender);
  objects->setTireObjs(1, &treadOcc);
  answer((R"([{"dialog": "Components Checking Step",
               "expect": {"@2": ["SUBFRAME", "CHASSIS", "TIRE", ")" + std::string(kLongName) + R"("]},
               "select": ["FENDER"], "do": "next"}])")
             .c_str());
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_EQ(held(group, true), (std::vector<tag_t>{a.subframe, a.chassis, a.tire, a.longName}));
  // A tire body of the work part itself: picking it adds no solid.
  step->setStatus(true);
  objects->setTireObjs(1, &a.bracket);
  answer(R"([{"dialog": "Components Checking Step", "set": {"Filter": "Solids"}, "select": ["BRACKET"],
              "do": "next"}])");
  EXPECT_EQ(step->uiMain(), MT_NEXT);
  EXPECT_TRUE(held(group, false).empty());
  EXPECT_TRUE(host::user().done());
}

TEST(EvtwizClearance, TheGroupOpensWithTheClearanceBrowserChosenAndTheTirePlaced) {
  struct Case {
    bool welcome, browser, position, available;
  };
  const Case cases[] = {
      {true, true, true, true}, {false, true, true, false}, {true, false, true, false}, {true, true, false, false}};
  for (const Case& c : cases) {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
    dynamic_cast<ZR_EVTWIZ_design_step*>(app->getGroupAtIndex(0)->getStepAtIndex(0))->setStatus(c.welcome);
    dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0))->setClearanceBrowser(c.browser);
    dynamic_cast<ZR_EVTWIZ_design_step*>(app->getGroupAtIndex(5)->getStepAtIndex(1))->setStatus(c.position);
    EXPECT_EQ(app->getGroupAtIndex(6)->isAvailable(), c.available)
        << c.welcome << c.browser << c.position;
    OM_delete_object(app);
  }
  host::resetSession();
}

}  // namespace evtwiz_clearance_test
