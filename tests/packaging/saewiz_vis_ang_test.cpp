// The occupant packaging wizard's "Vision Angle" step, driven through an
// edit run on the driver of a vehicle packaging layout: when the group is
// offered, what the dialog shows and greys, the vision angle and EEC
// children it writes and deletes, the range check of the four angles, the
// picture dialog and the navigator icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/om.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_vis_ang.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"

namespace saewiz_vis_ang_test {

using json = nlohmann::ordered_json;
using testutil::Message;

// Tests the occupant packaging wizard's "Vision Angle" step. Each test places a seat and the
// occupant's eye children, scripts the step's dialog answers through answer() and run(), and then
// checks two things: what each showing of the step displayed, read with shown(n), and how many
// vision angle, EEC windshield and EEC obstruction instances the part holds afterwards, read with
// children(). The availability and icon tests skip the run. They open the wizard object directly,
// query one group and delete the object with OM_delete_object.
constexpr const char* kStep = "Vision Angle";
// Item names of the three check boxes, looked up by itemNamed in a showing's items and set by name
// in answers.
constexpr const char* kGeometry = "Display Geometry";
constexpr const char* kWind = "Windshield Datum Points(EEC)";
constexpr const char* kObstruction = "No Obstruction Area in Direct Field of View(EEC)";

// The four angles in the order the check tests them, with their names in
// messages.
const struct Angle {
  // label is the dialog item name; name is how the angle appears in the first and last lines of
  // the Input Validation message.
  const char* label;
  const char* name;
} kAngles[] = {
    {"A60-1", "Vision Angle to Upper DLO - Windshield (A60-1)"},
    {"A60-2", "Vision Angle to Upper DLO - Backlight (A60-2)"},
    {"A61-1", "Vision Angle to Lower DLO - Windshield (A61-1)"},
    {"A61-2", "Vision Angle to Lower DLO - Backlight (A61-2)"},
};

// The four default angles as the dialog formats them, in kAngles order (A60-1, A60-2, A61-1,
// A61-2), not in the order the child stores them.
const std::vector<std::string> kDefaultAngles = {"14.000000", "10.000000", "7.000000", "5.000000"};

class VisAngStep : public saewiztest::OccupantStep {
 protected:
  VisAngStep() : OccupantStep(kStep, ZR_SAEWIZ_VISION_ANGLE_GROUP) {}

  // Collects the four angle fields of one showing in kAngles order, so the result compares
  // directly with kDefaultAngles.
  std::vector<std::string> angleValues(const json& items) const {
    std::vector<std::string> out;
    for (const Angle& a : kAngles) out.push_back(itemNamed(items, a.label)["value"]);
    return out;
  }
  // How many children of each of the three classes the occupant has.
  std::vector<size_t> children() const {
    // Counts are ordered vision angle, windshield datum, obstruction, matching the {geometry,
    // wind, obstruction} vectors the tests build.
    return {instances(ZR_SAEWIZ_VISION_ANGLE_CLASS).size(), instances(ZR_SAEWIZ_EEC_WIND_CLASS).size(),
            instances(ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS).size()};
  }
};

// ---------------------------------------------------------------------------
// When the group is offered, and its icon.

TEST_F(VisAngStep, TheGroupNeedsTheEyellipseWhateverTheSeat) {
  // Only an eyellipse-class child whose first option is True makes the group available; a head
  // contour or EEC points alone do not, and the seat's row and position make no difference.
  const struct {
    const char* id;
    int row, position;
    const char* options;  // of the occupant's eyellipse-class child; null: none
    bool available;
  } cases[] = {
      {"driver without an eyellipse", 0, 0, nullptr, false},
      {"driver with a head contour only", 0, 0, "{False,True,False}", false},
      {"driver with EEC points only", 0, 0, "{False,False,True}", false},
      {"driver with an eyellipse", 0, 0, "{True,False,False}", true},
      {"rear centre seat with an eyellipse", 2, 1, "{True,False,False}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    seat(c.row, c.position);
    // A null options field adds no eyellipse-class child at all.
    if (c.options) addChild("eye1", "%kz_zr_extract_eyellipse", {{"Options", c.options}});
    Corvane::ZR_SAEWIZ_app* app = open();
    EXPECT_EQ(app->getGroupAtIndex(ZR_SAEWIZ_VISION_ANGLE_GROUP)->isAvailable(), c.available);
    OM_delete_object(app);
  }
}

TEST_F(VisAngStep, TheIconFollowsAnyOfTheThreeChildren) {
  for (const char* ruleClass :
       {ZR_SAEWIZ_VISION_ANGLE_CLASS, ZR_SAEWIZ_EEC_WIND_CLASS, ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS}) {
    SCOPED_TRACE(ruleClass);
    seat(0, 0);
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_VISION_ANGLE_GROUP);
    Corvane::ZR_WIZ_design_step* step = app->askStepOfGroup(ZR_SAEWIZ_VISION_ANGLE_GROUP);
    // isAvailable is called before each askIcon, so every icon is read after the group has been
    // asked again. The expected sequence is questionmark with no status, unchecked box once the
    // status is set, then check once a child exists, even with the status cleared.
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "questionmark_sc");
    step->setStatus(true);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "checkbox_unchecked_sc");
    addChild("child1", ruleClass);
    step->setStatus(false);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "check_sc");
    OM_delete_object(app);
  }
}

// ---------------------------------------------------------------------------
// What the dialog shows and the children it writes.

TEST_F(VisAngStep, TheDefaultsAreShownAndFinishWritesTheThreeChildren) {
  seat(0, 0);
  eyeChildren();
  // The typed text "2+3.5" is evaluated, so the stored a61_2 below becomes 5.500000, while the
  // other three angles keep their defaults.
  run({answer({{"A61-2", "2+3.5"}}, "finish")});
  const json first = shown(0);
  EXPECT_EQ(angleValues(first), kDefaultAngles);
  for (const char* box : {kGeometry, kWind, kObstruction}) EXPECT_EQ(itemNamed(first, box)["value"], true) << box;

  // The child stores its angles as a60_1, a61_1, a60_2, a61_2, which differs from the dialog
  // order. Eye points at the eyellipse child that eyeChildren adds.
  EXPECT_EQ(params("sae_vision_angle1"),
            "hpd=Root:occupant_packaging1:\n"
            "isOccApp=True\n"
            "Eye=Root:sae_eyellipse1:\n"
            "a60_1=14.000000\n"
            "a61_1=7.000000\n"
            "a60_2=10.000000\n"
            "a61_2=5.500000\n");
  // Both EEC children reference the eec_vision1 points child rather than the eyellipse.
  for (const char* ruleClass : {ZR_SAEWIZ_EEC_WIND_CLASS, ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS}) {
    const std::vector<std::string> found = instances(ruleClass);
    ASSERT_EQ(found.size(), 1u) << ruleClass;
    EXPECT_EQ(value(found[0].c_str(), "hpd"), "Root:occupant_packaging1:");
    EXPECT_EQ(value(found[0].c_str(), "eec_points"), "Root:eec_vision1:");
  }
  // Finish marks this step's group done in the occupant's step-status list.
  EXPECT_EQ(value(kOccupant, "step_status"), stepStatus(true));
}

// Each case starts from all three children present, changes the boxes, presses Update and
// finishes. The check is on the second showing and on which children are left afterwards.
TEST_F(VisAngStep, DisplayGeometryGreysTheGridAndEachBoxDecidesItsChild) {
  struct Case {
    bool geometry, wind, obstruction;
  } cases[] = {{false, true, true}, {false, false, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.geometry) + std::to_string(c.wind) + std::to_string(c.obstruction));
    seat(0, 0, 0, true);
    eyeChildren();
    addChild("sae_vision_angle1", ZR_SAEWIZ_VISION_ANGLE_CLASS);
    addChild("eec_vision_wind1", ZR_SAEWIZ_EEC_WIND_CLASS);
    addChild("eec_vision_obstruction1", ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS);
    run({answer({{kGeometry, c.geometry}, {kWind, c.wind}, {kObstruction, c.obstruction}}, "press:Update"),
         answer(nullptr, "finish")});
    // Showing 1 is the one redisplayed after Update.
    const json again = shown(1);
    // The angle fields follow Display Geometry, while the boxes and buttons stay usable whatever
    // is chosen.
    for (const Angle& a : kAngles) EXPECT_EQ(sensitive(again, a.label), c.geometry) << a.label;
    for (const char* usable : {kWind, kObstruction, "Update", "Illustration"}) EXPECT_TRUE(sensitive(again, usable));
    EXPECT_EQ(children(), std::vector<size_t>({c.geometry ? 1u : 0u, c.wind ? 1u : 0u, c.obstruction ? 1u : 0u}));
    // What stays is rewritten in place.
    if (c.geometry) {
      // The existing child keeps its name and receives the default 14 for a60_1.
      EXPECT_EQ(value("sae_vision_angle1", "a60_1"), "14.000000");
    }
  }
}

TEST_F(VisAngStep, AnEditShowsTheChildrenThatExist) {
  struct Case {
    bool angle, wind, obstruction;
  } cases[] = {{true, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + std::to_string(c.wind) + std::to_string(c.obstruction));
    seat(0, 0, 0, true);
    eyeChildren();
    if (c.angle)
      addChild("sae_vision_angle1", ZR_SAEWIZ_VISION_ANGLE_CLASS,
            {{"a60_1", "11"}, {"a61_1", "22"}, {"a60_2", "33"}, {"a61_2", "44"}});
    if (c.wind) addChild("eec_vision_wind1", ZR_SAEWIZ_EEC_WIND_CLASS);
    if (c.obstruction) addChild("eec_vision_obstruction1", ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS);
    run({answer(nullptr, "cancel")});
    const json first = shown(0);
    EXPECT_EQ(itemNamed(first, kGeometry)["value"], c.angle);
    EXPECT_EQ(itemNamed(first, kWind)["value"], c.wind);
    EXPECT_EQ(itemNamed(first, kObstruction)["value"], c.obstruction);
    // Maps the child's a60_1=11, a60_2=33, a61_1=22 and a61_2=44 into dialog order, giving 11, 33,
    // 22, 44.
    const std::vector<std::string> childAngles = {"11.000000", "33.000000", "22.000000", "44.000000"};
    EXPECT_EQ(angleValues(first), c.angle ? childAngles : kDefaultAngles);
    for (const Angle& a : kAngles) EXPECT_EQ(sensitive(first, a.label), c.angle) << a.label;
  }
}

TEST_F(VisAngStep, AStepNotDoneShowsTheDefaultsEvenWithChildren) {
  seat(0, 0);
  // With this option at 0, the obstruction box shows unchecked even though an obstruction child
  // exists.
  host::session().vehicle.eecNoObstructionOption = 0;
  eyeChildren();
  addChild("sae_vision_angle1", ZR_SAEWIZ_VISION_ANGLE_CLASS, {{"a60_1", "11"}});
  addChild("eec_vision_obstruction1", ZR_SAEWIZ_EEC_OBSTRUCTION_CLASS);
  run({answer(nullptr, "cancel")});
  EXPECT_EQ(angleValues(shown(0)), kDefaultAngles);
  EXPECT_EQ(itemNamed(shown(0), kObstruction)["value"], false);
}

// ---------------------------------------------------------------------------
// The range check.

TEST_F(VisAngStep, EachAngleMustLieWithinZeroAndNinetyDegrees) {
  struct Case {
    const Angle* angle;
    const char* typed;
    bool geometry;
    bool passes;
  };
  // Four angles × geometry on/off × four values gives 32 cases. The bounds 0 and 90 pass, and -0.5
  // and 90.5 just outside them fail.
  std::vector<Case> cases;
  for (const Angle& a : kAngles)
    for (bool geometry : {true, false}) {
      cases.push_back({&a, "0", geometry, true});
      cases.push_back({&a, "90", geometry, true});
      cases.push_back({&a, "-0.5", geometry, false});
      cases.push_back({&a, "90.5", geometry, false});
    }
  // A text that does not evaluate counts as 0, and 0 passes.
  cases.push_back({&kAngles[3], "no angle", true, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.angle->label) + " = " + c.typed + (c.geometry ? "" : ", geometry off"));
    seat(0, 0);
    eyeChildren();
    // Typed first, then the box: a greyed angle is still checked.
    std::vector<json> answers = {answer({{c.angle->label, c.typed}, {kGeometry, c.geometry}}, "finish")};
    // A refused angle keeps the user on the step.
    if (!c.passes) {
      answers.push_back({{"message", "Input Validation"}, {"press", "OK"}});
      answers.push_back(answer(nullptr, "cancel"));
    }
    run(answers);
    if (c.passes) {
      EXPECT_TRUE(testutil::messages().empty());
      // After a pass, the vision angle child exists only with geometry on, and both EEC children
      // exist because their boxes start checked.
      EXPECT_EQ(children(), std::vector<size_t>({c.geometry ? 1u : 0u, 1u, 1u}));
    } else {
      const std::string name = c.angle->name;
      // The expected message has three lines: the angle's name with a colon, the fixture's
      // kOutside line, and this range rule.
      const std::string rule = name + " must be in the range - 0 - 90.0 degree.";
      EXPECT_EQ(testutil::messages(),
                std::vector<Message>({Message("Input Validation", {name + ":", testutil::kOutside, rule})}));
      // After a refusal the user cancels from the step, so nothing is written.
      EXPECT_EQ(children(), std::vector<size_t>({0u, 0u, 0u}));
    }
  }
}

TEST_F(VisAngStep, NextStaysOnTheStepUntilTheAnglesPass) {
  seat(0, 0);
  eyeChildren();
  // The first Next carries two bad angles but produces a single message. The corrected Next then
  // reaches the "Vision - Front View" dialog, which is cancelled.
  run({answer({{"A60-2", "95"}, {"A61-1", "-1"}}, "next"), {{"message", "Input Validation"}, {"press", "OK"}},
       answer({{"A60-2", "45"}, {"A61-1", "1"}}, "next"), {{"dialog", "Vision - Front View"}, {"do", "cancel"}}});
  ASSERT_EQ(testutil::messages().size(), 1u);
  // A60-2 is reported rather than A61-1 because it comes first in the check order.
  EXPECT_EQ(testutil::messages()[0].lines[0], "Vision Angle to Upper DLO - Backlight (A60-2):");
  // The redisplayed step keeps the refused value 95 as typed.
  EXPECT_EQ(itemNamed(shown(1), "A60-2")["value"], "95.000000");
}

// ---------------------------------------------------------------------------
// The picture dialog.

TEST_F(VisAngStep, TheIllustrationShowsThreePicturesAndKeepsTheValues) {
  seat(0, 0);
  eyeChildren();
  // The picture dialog has an empty label; OK returns to the step, which is then cancelled.
  run({answer({{"A60-1", "33"}, {kWind, false}}, "press:Illustration"), {{"dialog", ""}, {"do", "ok"}},
       answer(nullptr, "cancel")});
  std::vector<std::string> pictures;
  // Gathers the names of the bitmap items from every empty-labelled dialog, in the order they were
  // shown.
  for (const json& d : testutil::events("dialog"))
    if (d["dialog"] == "")
      for (const json& i : d["items"])
        if (i.value("kind", std::string()) == "bitmap") pictures.push_back(i.value("name", std::string()));
  EXPECT_EQ(pictures, std::vector<std::string>({"Vision Angle", "No Obstruction Area", "Windshield Datum Points"}));
  // The second showing keeps the 33 and the unchecked windshield box typed before the pictures
  // were opened.
  const json again = shown(1);
  EXPECT_EQ(itemNamed(again, "A60-1")["value"], "33.000000");
  EXPECT_EQ(itemNamed(again, kWind)["value"], false);
  // Opening the pictures and cancelling writes no children.
  EXPECT_EQ(children(), std::vector<size_t>({0u, 0u, 0u}));
}

}  // namespace saewiz_vis_ang_test
