// The occupant packaging wizard's "Vision - Front View" step, driven through
// an edit run on the driver of a vehicle packaging layout: when the group
// is offered, what the boxes offer with and without windshield geometry,
// the vision features "Create" and Next make (once for what the step holds,
// again only after a change), the class B glazing rule, and the
// registration of the classes of the rear view, vision angle and vision
// steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/internal/session.h"
#include "tests/assembly_util.h"
#include "tests/registration_table.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_vision.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"

namespace saewiz_vision_test {

using json = nlohmann::ordered_json;

constexpr const char* kStep = "Vision - Front View";
constexpr const char* kZones = "Windshield Vision Zones";
constexpr const char* kGlaze = "Front Glazing Shade Band";
constexpr const char* kDFV = "Direct Field of View";
constexpr const char* kAPO = "A Pillar Obstruction";

constexpr const char* kZonesClass = "%kz_zr_windshield_vision_zones";
constexpr const char* kGlazeClass = "%kz_zr_glazing_shade_bands";
constexpr const char* kDFVClass = "%kz_zr_dfv";
constexpr const char* kAPOClass = "%kz_zr_a_pillar_obstruction_area";

class VisionStep : public saewiztest::OccupantStep {
 protected:
  VisionStep() : OccupantStep(kStep, ZR_SAEWIZ_VISION_GROUP) {}

  // The driver with its eyellipse, and two faces of the windshield, in a
  // fresh part.
  void driver(int vehicleClass = 0) {
    seat(0, 0, vehicleClass);
    eyeChildren();
    glass = {windshield("WINDSHIELD", 2000.0), windshield("WINDSHIELD_TOP", 1800.0)};
  }
  tag_t windshield(const char* name, double x) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.name = name;
    e.pos[0] = x;
    e.pos[2] = 1100.0;
    return host::addObject(part, e);
  }
  // How many features of each of the four classes the part holds.
  static std::vector<size_t> features() {
    return {instances(kZonesClass).size(), instances(kGlazeClass).size(), instances(kDFVClass).size(),
            instances(kAPOClass).size()};
  }
  // The reference texts of the driver's two windshield faces as a list.
  std::string glassList() const {
    return "{" + std::to_string(glass[0]) + "," + std::to_string(glass[1]) + "}";
  }
  static json select(const std::vector<std::string>& names, const char* action) {
    json a = {{"dialog", kStep}, {"select", names}};
    if (action) a["do"] = action;
    return a;
  }

  std::vector<tag_t> glass;
};

// ---------------------------------------------------------------------------
// When the group is offered, and its icon.

TEST_F(VisionStep, TheGroupNeedsTheEyellipseAndHasNoDoneIcon) {
  const struct {
    const char* id;
    int row, position;
    bool eyes;
  } cases[] = {
      {"driver without an eyellipse", 0, 0, false},
      {"driver with an eyellipse", 0, 0, true},
      {"rear centre seat with an eyellipse", 2, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    seat(c.row, c.position);
    if (c.eyes) eyeChildren();
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_VISION_GROUP);
    Corvane::ZR_WIZ_design_step* step = app->askStepOfGroup(ZR_SAEWIZ_VISION_GROUP);
    step->setStatus(false);
    EXPECT_EQ(group->isAvailable(), c.eyes);
    EXPECT_STREQ(group->askIcon(), "questionmark_sc");
    step->setStatus(true);
    group->isAvailable();
    // Its features are no children of the occupant: never "check_sc".
    EXPECT_STREQ(group->askIcon(), "checkbox_unchecked_sc");
    OM_delete_object(app);
  }
}

// ---------------------------------------------------------------------------
// What the boxes offer.

TEST_F(VisionStep, WithoutGeometryOnlyTheAPillarObstructionCanBeChosen) {
  for (int apo : {1, 0}) {
    SCOPED_TRACE(apo);
    driver();
    host::session().vehicle.visionFeatureOptions[3] = apo;
    run({answer(nullptr, "cancel")});
    const json first = shown(0);
    for (const char* box : {kZones, kGlaze, kDFV}) {
      EXPECT_EQ(itemNamed(first, box)["value"], true) << box;
      EXPECT_FALSE(sensitive(first, box)) << box;
    }
    EXPECT_EQ(itemNamed(first, kAPO)["value"], apo == 1);
    EXPECT_TRUE(sensitive(first, kAPO));
    EXPECT_EQ(sensitive(first, "Create"), apo == 1);
  }
}

TEST_F(VisionStep, APickOpensTheWindshieldBoxesAndCreateFollows) {
  driver();
  host::session().vehicle.visionFeatureOptions[3] = 0;
  // Picked, the boxes open and "Create" with them.
  run({select({"WINDSHIELD"}, "press:Create"), answer(nullptr, "finish")});
  EXPECT_EQ(features(), std::vector<size_t>({1u, 1u, 1u, 0u}));
  // Unpicked, they close again with their values kept, and so does
  // "Create".
  driver();
  host::session().vehicle.visionFeatureOptions[3] = 0;
  EXPECT_THROW(run({select({"WINDSHIELD"}, nullptr),
                    {{"dialog", kStep}, {"deselect", {"WINDSHIELD"}}, {"do", "press:Create"}}}),
               host::ScriptError);
  const json items = host::session().transcript.back()["items"];
  for (const char* box : {kZones, kGlaze, kDFV}) {
    EXPECT_FALSE(sensitive(items, box)) << box;
    EXPECT_EQ(itemNamed(items, box)["value"], true) << box;
  }
  EXPECT_FALSE(sensitive(items, "Create"));
  EXPECT_EQ(features(), std::vector<size_t>({0u, 0u, 0u, 0u}));
}

TEST_F(VisionStep, AClassBVehicleNeverOffersTheGlazingBand) {
  driver(1);
  run({select({"WINDSHIELD"}, "press:Create"), answer(nullptr, "finish")});
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    const json items = shown(n);
    EXPECT_EQ(itemNamed(items, kGlaze)["value"], false);
    EXPECT_FALSE(sensitive(items, kGlaze));
  }
  EXPECT_TRUE(sensitive(shown(1), kZones));
  EXPECT_EQ(features(), std::vector<size_t>({1u, 0u, 1u, 1u}));
}

// ---------------------------------------------------------------------------
// The features it makes.

TEST_F(VisionStep, CreateMakesTheChosenFeaturesFromThePick) {
  driver();
  run({select({"WINDSHIELD", "WINDSHIELD_TOP"}, "press:Create"), answer(nullptr, "finish")});
  EXPECT_EQ(features(), std::vector<size_t>({1u, 1u, 1u, 1u}));
  const std::string zones = instances(kZonesClass)[0];
  EXPECT_EQ(value(zones.c_str(), "Standard"), "0");
  EXPECT_EQ(value(zones.c_str(), "Eyellipse_Instance_Name"), "\"Root:sae_eyellipse1\"");
  // Picked one by one, the faces make no collector: the features list them
  // in the order picked.
  EXPECT_EQ(value(zones.c_str(), "Windshield"), glassList());
  EXPECT_EQ(value(zones.c_str(), "windshield_collector"), "{}");
  EXPECT_EQ(value(instances(kGlazeClass)[0].c_str(), "forward_glazing_surface"), glassList());
  const std::string dfv = instances(kDFVClass)[0];
  EXPECT_EQ(value(dfv.c_str(), "windshield"), glassList());
  EXPECT_EQ(value(dfv.c_str(), "eye"), "Root:sae_eyellipse1:");
  const std::string apo = instances(kAPOClass)[0];
  EXPECT_EQ(value(apo.c_str(), "head_angle_limit"), "30");
  EXPECT_EQ(value(apo.c_str(), "eyellipse"), "Root:sae_eyellipse1:");
  // The step counts as done.
  EXPECT_EQ(value(kOccupant, "step_status"), stepStatus(true));
}

TEST_F(VisionStep, ObjectsOfOtherPartsAreLinkedIntoTheWorkPart) {
  driver();
  // The work part is the component "FRONT" of the displayed assembly, which
  // shows the glass of the part "body" through the component "BODY": the
  // user picks that occurrence.
  const tag_t car = testutil::showWorkPartIn("car", "FRONT");
  tag_t bodyComponent = NULL_TAG;
  const tag_t body = testutil::addComponentPart(car, "body", "BODY", &bodyComponent);
  host::Entity e;
  e.type = host::kTypeSolid;
  e.subtype = host::kSolidFace;
  e.name = "BODY_GLASS";
  e.pos[0] = 1900.0;
  const tag_t foreign = testutil::addOccurrence(car, bodyComponent, host::addObject(body, e), "BODY_GLASS");
  run({select({"WINDSHIELD", "BODY_GLASS"}, "press:Create"), answer(nullptr, "finish")});
  tag_t extract = NULL_TAG;
  for (const auto& [tag, object] : host::workPart().objects)
    if (object.name == "EXTRACT(BODY_GLASS)") extract = tag;
  ASSERT_NE(extract, NULL_TAG);
  ASSERT_NE(extract, foreign);
  const std::string list = "{" + std::to_string(glass[0]) + "," + std::to_string(extract) + "}";
  EXPECT_EQ(value(instances(kZonesClass)[0].c_str(), "Windshield"), list);
  EXPECT_EQ(value(instances(kZonesClass)[0].c_str(), "windshield_collector"), "{}");
  EXPECT_EQ(value(instances(kDFVClass)[0].c_str(), "windshield"), list);
}

// A host failure while the picked objects are linked into the work part
// ends the run reported, with the part as it was before the entry.
TEST_F(VisionStep, AFailureLinkingThePickLeavesThePartAsItWas) {
  for (const char* call : {"DIEDES_UTILS_create_extraction_table", "ZR_map_from_extraction_table"}) {
    SCOPED_TRACE(call);
    driver();
    const host::Model before = host::session().model;
    host::armFault({call, 4711, 1, 1, "return"});
    run({select({"WINDSHIELD"}, "press:Create")});
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(features(), std::vector<size_t>({0u, 0u, 0u, 0u}));
  }
}

TEST_F(VisionStep, NextMakesTheFeaturesOnceForWhatTheStepHolds) {
  struct Case {
    const char* id;
    std::vector<json> answers;
    std::vector<size_t> features;
  };
  const json create = {{"dialog", kStep}, {"do", "press:Create"}};
  const json next = {{"dialog", kStep}, {"do", "next"}};
  const json finish = {{"dialog", kStep}, {"do", "finish"}};
  const Case cases[] = {
      {"Next", {next, finish}, {0, 0, 0, 1}},
      {"Create, then Next", {create, next, finish}, {0, 0, 0, 1}},
      {"Next twice", {next, next, finish}, {0, 0, 0, 1}},
      {"Create twice", {create, create, finish}, {0, 0, 0, 2}},
      {"Create, then a pick and Next", {create, select({"WINDSHIELD"}, "next"), finish}, {1, 1, 1, 2}},
      {"Create, then a box and Next", {create, answer({{kAPO, false}}, "next"), finish}, {0, 0, 0, 1}},
      {"a pick, Create, then Next", {select({"WINDSHIELD"}, "press:Create"), next, finish}, {1, 1, 1, 1}},
      // Finish on this step makes nothing of it.
      {"Finish", {finish}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    driver();
    run(c.answers);
    EXPECT_EQ(features(), c.features);
  }
}

TEST_F(VisionStep, AnEditStartsFromTheDefaultsWithNothingPicked) {
  seat(0, 0, 0, true);
  eyeChildren();
  windshield("WINDSHIELD", 2000.0);
  host::session().vehicle.visionFeatureOptions[0] = 0;
  run({select({"WINDSHIELD"}, "press:Create"), answer(nullptr, "finish")});
  EXPECT_EQ(features(), std::vector<size_t>({0u, 1u, 1u, 1u}));
  // A second edit: the defaults and no pick again.
  run({answer(nullptr, "finish")});
  const json first = shown(2);
  EXPECT_EQ(itemNamed(first, kZones)["value"], false);
  EXPECT_FALSE(sensitive(first, kGlaze));
  EXPECT_EQ(features(), std::vector<size_t>({0u, 1u, 1u, 1u}));
}

// ---------------------------------------------------------------------------
// Registration.

TEST(VisionStepsRegistration, GroupAndStepClassesWithTheirAttributeRows) {
  testutil::expectClasses("Corvane::ZR_SAEWIZ", {
      {"Corvane::ZR_SAEWIZ_rear_view_group", "Corvane::ZR_WIZ_step_group", 0x80000048, {}},
      {"Corvane::ZR_SAEWIZ_rear_view_step",
       "Corvane::ZR_WIZ_design_step",
       0x8000005b,
       {"ProfValue:80000024:13:201:5", "IngValue:80000025:13:201:3", "ProfOption:80000026:0:1:0",
        "ArmSwitch:80000027:0:1:0"}},
      {"Corvane::ZR_SAEWIZ_vis_ang_group", "Corvane::ZR_WIZ_step_group", 0x8000004f, {}},
      {"Corvane::ZR_SAEWIZ_vis_ang_step",
       "Corvane::ZR_WIZ_design_step",
       0x8000005d,
       {"A601Str:80000036:13:201:0", "A602Str:80000037:13:201:0", "A611Str:80000038:13:201:0",
        "A612Str:80000039:13:201:0", "FVOption:80000035:0:1:0", "EECWOption:8000003a:0:1:0",
        "EECOOption:8000003b:0:1:0"}},
      {"Corvane::ZR_SAEWIZ_vision_group", "Corvane::ZR_WIZ_step_group", 0x80000050, {}},
      {"Corvane::ZR_SAEWIZ_vision_step",
       "Corvane::ZR_WIZ_design_step",
       0x8000005e,
       {"WindshieldGeom:80000040:9:1000201:ffffffff", "WindCollector:80000041:9:1000001:0",
        "VisZoneOption:8000003c:0:1:0", "GlazeOption:8000003d:0:1:0", "DFVOption:8000003e:0:1:0",
        "APOOption:8000003f:0:1:0"}},
  });
}

}  // namespace saewiz_vision_test
