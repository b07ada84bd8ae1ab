// The clearance tolerances step driven by the scripted user: the component
// list and the values of a first visit, a default for all, one component's
// own value, and a return after a component was added.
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

namespace evtwiz_zone_dialog_test {

using namespace Corvane;

tag_t component(const char* name) {
  host::Entity e;
  e.type = host::kTypeComponent;
  e.name = name;
  return host::addObject(host::session().model.workPart, e);
}

std::vector<double> values(ZR_EVTWIZ_zone_step* step) {
  int count = 0;
  double* v = nullptr;
  step->askClearanceZoneOffset(&count, &v);
  std::vector<double> out(v, v + (v ? count : 0));
  SM_free(v);
  return out;
}

TEST(EvtwizZoneDialog, ValuesPerComponentFollowTheDefaultAndTheChosenComponent) {
  for (bool inch : {false, true}) {
    SCOPED_TRACE(inch ? "inch" : "mm");
    host::resetSession();
    host::newPart("front", inch ? PART_UNITS_INCH : PART_UNITS_MM);
    ZR_EVTWIZ_app* app = testutil::buildEvtwizTree();
    auto* group = dynamic_cast<ZR_EVTWIZ_clearance_group*>(app->getGroupAtIndex(6));
    auto* step = dynamic_cast<ZR_EVTWIZ_zone_step*>(group->getStepAtIndex(1));
    app->setCurrentStepAt(6, 1);
    std::vector<tag_t> comps = {component("SUBFRAME"), component("FENDER"), component("STRUT")};
    group->setCompObjs(3, comps.data());
    const std::string builtIn = inch ? "1" : "20";
    host::user().addAll(nlohmann::ordered_json::parse(R"({"a": [
      {"dialog": "Clearance Tolerances Step", "expect": {"@2": )" + builtIn + R"(, "@4": )" + builtIn + R"(},
       "set": {"@2": 5, "@3": "FENDER", "@4": 8}, "do": "next"}]})")["a"]);
    EXPECT_EQ(step->uiMain(), MT_NEXT);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(values(step), (std::vector<double>{5, 8, 5}));
    const std::string shown = testutil::events("dialog").back().dump();
    EXPECT_NE(shown.find("Clearance value for SUBFRAME"), std::string::npos) << shown;

    // Back on the step with a fourth component: the stored values stay by
    // position, the new one takes the built-in value, and the default field
    // shows the smallest stored value.
    step->setStatus(true);
    comps.push_back(component("BUMPER"));
    group->setCompObjs(4, comps.data());
    host::user().addAll(nlohmann::ordered_json::parse(R"([
      {"dialog": "Clearance Tolerances Step", "expect": {"@2": 5, "@4": 5}, "do": "back"}])"));
    EXPECT_EQ(step->uiMain(), MT_BACK);
    EXPECT_EQ(values(step), (std::vector<double>{5, 8, 5, inch ? 1.0 : 20.0}));
    // A component removed: the values are cut by position.
    group->setCompObjs(2, comps.data());
    host::user().addAll(nlohmann::ordered_json::parse(R"([{"dialog": "Clearance Tolerances Step", "do": "back"}])"));
    EXPECT_EQ(step->uiMain(), MT_BACK);
    EXPECT_EQ(values(step), (std::vector<double>{5, 8}));
    EXPECT_TRUE(host::user().done());
    OM_delete_object(app);
  }
  host::resetSession();
}

}  // namespace evtwiz_zone_dialog_test
