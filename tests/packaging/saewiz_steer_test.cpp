// The occupant packaging wizard's steering wheel step through the scripted
// user, in an edit run on a driver's occupant whose first two groups are
// done: the range checks, the steering wheel child it writes and rewrites,
// what the dialog shows (defaults, the child's values, the values kept over
// a step button), the point picks, the buttons, the group's icon and
// availability, and the setters and check the wizard's finish uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/part.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_steer.h"
#include "packaging/zr_vpack_util.h"
#include "tests/registration_table.h"
#include "tests/wizard_fixture.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"
#include "tests/transcript_util.h"

namespace saewiz_steer_test {

using json = nlohmann::ordered_json;
using testutil::Message;
using testutil::messages;

// Rule name of the occupant that prepare creates and every edit run opens; prepare's step_status
// rule and the golden hpd value spell the same name out as literal paths, so renaming it means
// changing those too.
constexpr const char* kOccupant = "occupant_packaging1";
// wheels() compares each work-part rule's class against this with host::sameName, so the leading
// percent sign is part of the name as written.
constexpr const char* kWheelClass = "%kz_zr_sae_steering_wheel_position";
// Label of the method menu; its choices "Coordinates", "AHP" and "Torso/Thigh" are written to the
// child as swc_method 0, 1 and 2, as the per-method cases check.
constexpr const char* kMethod = "Define steering wheel center by";

// The occupant as the fixture places it: SgRP and accelerator heel point.
constexpr double kSgrp[3] = {2900.0, -370.0, 600.0};
// The heel point goes into the right shoe; the AHP defaults derive from it, e.g. L 2550 = 2150 +
// L11 400 and H 950 = 330 + H17 620, while W -370 is the SgRP's y.
constexpr double kAhp[3] = {2150.0, -370.0, 330.0};

// Each test starts from an edit-ready part built by prepare; tests needing another unit, class,
// seat or status call prepare again, often once per case in a loop.
class SteerStep : public testutil::WizardFixture {
 protected:
  // The fixture is bound to the "vehicle" context and the wizard's main and edit entry points,
  // which run() and the helpers drive through the scripted user.
  SteerStep() : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui) {}

  // SetUp builds the default case: millimetres, class 0, the driver's seat, and the steering wheel
  // group not yet done.
  void SetUp() override { prepare(); }

  // A part with the vehicle packaging instance (class, three seats a row)
  // and the occupant of seat `position` of the front row, whose step-status
  // list marks the Setting and H-Point Design groups done (and the steering
  // wheel group when `steerDone`).
  void prepare(int units = PART_UNITS_MM, int vehicleClass = 0, int position = 0, bool steerDone = false,
               const json& vehicleCsys = json()) {
    // start(units) comes first so each later rule is created in a part of the requested units; the
    // inch cases of the range test depend on it.
    start(units);
    // Only the pick test passes a vehicle_csys; its origin shifts picked points, while the other
    // tests run with none set.
    if (!vehicleCsys.is_null()) host::session().outputs["vehicle_csys"] = vehicleCsys;
    const std::string cls = std::to_string(vehicleClass);
    // The names and values arrays are paired by index and their length 5 is passed to the create
    // call, so adding a parameter means changing both arrays and the count.
    const char* names[] = {"vehicle_class", "transmission_type", "driver_side", "pos_acount", "row_acount"};
    const char* values[] = {cls.c_str(), "0", "0", "3", "2"};
    // An ASSERT inside this void helper returns only from prepare, so a failed setup is reported
    // but the calling test still goes on.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "vehicle_packaging1", ZR_SAEWIZ_VEHICLE_CLASS, 5, names, values),
              0);
    double origin[3], matrix[9];
    int type = 0;
    // The default coordinate system must exist before the occupant is created; origin, matrix and
    // type are outputs that nothing here reads.
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    // v owns the values; v.get() lends them to the occupant create call below.
    ZR_HPD_values_ptr v = ZR_HPD_new_values();
    v->vehicle_class = vehicleClass;
    v->layout_row = 0;
    v->layout_pos = position;
    // SgRP and accelerator heel point copied from the constants, so every derived display value
    // can be traced back to kSgrp and kAhp.
    for (int i = 0; i < 3; ++i) {
      v->sgrp[i] = kSgrp[i];
      v->right_shoe.heel_point[i] = kAhp[i];
    }
    // Creates the occupant from the vehicle-sheet values under the name kOccupant.
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, v.get(), kOccupant), 0);
    // One entry per group from index 0 up to ZR_SAEWIZ_GROUP_COUNT - 1: the first two are True,
    // the third follows steerDone, and the rest are False, e.g. "{True,True,False,False,...}".
    std::string status = "{True,True";
    status += steerDone ? ",True" : ",False";
    for (int g = 3; g < ZR_SAEWIZ_GROUP_COUNT; ++g) status += ",False";
    status += "}";
    ASSERT_EQ(ZR_RL_create_rule("root:occupant_packaging1:", "step_status", "List Modifiable Parameter",
                                status.c_str()),
              0);
    // The transcript is cleared so messages() and events() see only what the test's own run
    // produced, not the setup.
    host::session().transcript.clear();
  }

  // From the first step to the steering wheel step through the navigator.
  static json toSteer() {
    // On the Setting dialog, the navigator's Edit on the "Steering Wheel" node followed by next
    // lands on the steering wheel step.
    return {{"dialog", "Setting"}, {"navigator", {{"node", "Steering Wheel"}, {"action", "Edit"}}}, {"do", "next"}};
  }
  // One answer to the steering wheel dialog: expect lists displayed values to check, set lists
  // typed values, and action is "finish", "next", "cancel" or "press:" plus a button; a null or
  // empty set leaves the key out so nothing is typed.
  static json steer(json set, const char* action = "finish", json expect = json()) {
    json a = {{"dialog", "Steering Wheel"}};
    if (!expect.is_null()) a["expect"] = std::move(expect);
    if (!set.is_null() && !set.empty()) a["set"] = std::move(set);
    a["do"] = action;
    return a;
  }
  // Acknowledges a message box with this title by pressing OK; the range checks' default title is
  // "Input Validation".
  static json ok(const char* title = "Input Validation") { return {{"message", title}, {"press", "OK"}}; }

  // An edit run on the occupant with these answers after the jump.
  int run(json answers) {
    // The jump always comes first, then the given answers, each moved out of the by-value
    // argument.
    json all = json::array({toSteer()});
    for (json& a : answers) all.push_back(std::move(a));
    // A script that cannot be answered as written turns into a test failure that shows the last
    // transcript entry, and the run reports 0.
    try {
      return edit(kOccupant, all);
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what() << "\n" << host::session().transcript.back().dump();
      return 0;
    }
  }

  // The wizard's loop in edit mode on the occupant, started at the steering
  // wheel step, as the navigator's jump leaves it.
  int runFromSteer(json answers) {
    // Skips the navigator and the first step: it starts the loop at the steering group, as a jump
    // would, for tests that set up the child before the run.
    return saewiztest::StepReaders::runLoopFrom(part, kOccupant, ZR_SAEWIZ_STEER_GROUP, answers);
  }

  // Every work-part rule of the steering wheel class, in rule order; tests expect exactly one
  // after a finish or none after a refused input.
  std::vector<const host::RuleInstance*> wheels() const {
    std::vector<const host::RuleInstance*> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, kWheelClass)) out.push_back(&r);
    return out;
  }
  // The parameters of the one steering wheel child.
  std::vector<std::pair<std::string, std::string>> wheelParams() const {
    std::vector<std::pair<std::string, std::string>> out;
    const auto all = wheels();
    EXPECT_EQ(all.size(), 1u);
    if (all.size() == 1)
      for (const host::RuleParam& p : all[0]->params) out.push_back({p.name, p.value});
    return out;
  }
  std::string wheelValue(const char* name) const {
    for (const auto& [n, v] : wheelParams())
      if (n == name) return v;
    return "<none>";
  }
  // The items of the n-th display of the step (0 the first).
  static json display(std::size_t n) {
    std::vector<json> shown;
    for (const json& d : testutil::events("dialog"))
      if (d.contains("items") && d["dialog"] == "Steering Wheel") shown.push_back(d["items"]);
    return n < shown.size() ? shown[n] : json();
  }
  // First item with that name, or null when the items hold none.
  static json item(const json& items, const char* name) {
    for (const json& i : items)
      if (i.value("name", std::string()) == name) return i;
    return json();
  }
  // An item without a "sensitive" key counts as sensitive, so only items marked false read as
  // greyed out.
  static bool sensitive(const json& items, const char* name) { return item(items, name).value("sensitive", true); }
};

// What the step shows first on a driver of a class A vehicle: the general
// defaults with the centre by AHP.
json defaults() {
  // The text values use six decimals, as the step displays them; L and H are the AHP plus L11 and
  // H17, e.g. H 950 = 330 + 620.
  return {{"Create Steering Wheel Criteria Geometry", true},
          {kMethod, "AHP"},
          {"L", "2550.000000"},
          {"W", "-370.000000"},
          {"H", "950.000000"},
          {"AHP to SWC Length (L11)", "400.000000"},
          {"AHP to SWC Height (H17)", "620.000000"},
          {"SW Torso Clearance(L7)", "350.000000"},
          {"SW to Thigh Line(H13)", "70.000000"},
          {"Steering Wheel Angle (A18)", "23.000000"},
          {"Steering Wheel Diameter (W9)", "380.000000"},
          {"Cross Section Width", "30.000000"},
          {"Cross Section Height", "35.000000"}};
}

// Checks that the group and the step classes register under the schema with the expected parent
// classes and class numbers, and that the step's attributes come in the listed order.
TEST(SteerRegistration, TheGroupAndStepRegisterWithTheirAttributeRowsInOrder) {
  const char* const schema = "Corvane::ZR_SAEWIZ";
  const Corvane::OM::ClassRegistrant* group = testutil::expectClassRegistered(
      schema, "Corvane::ZR_SAEWIZ_steer_group", "Corvane::ZR_WIZ_step_group", 0x80000045);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->numAttributes, 0);
  const Corvane::OM::ClassRegistrant* step = testutil::expectClassRegistered(
      schema, "Corvane::ZR_SAEWIZ_steer_step", "Corvane::ZR_WIZ_design_step", 0x80000055);
  ASSERT_NE(step, nullptr);
  // Each row mirrors the fields of one ClassAttributeStruct; SteerValue has 11 elements, the
  // indexes 0 to 10 that setSteerValueStr accepts in the setter test.
  struct Row {
    const char* name;
    unsigned int number;
    int type;
    unsigned int flags;
    unsigned int elements;
  } rows[] = {
      {"SteerValue", 0x80000015, Corvane::OM::kString, 0x201, 11},
      {"SteerMethod", 0x80000017, Corvane::OM::kInteger, 0x1, 0},
      {"GeomOption", 0x80000016, Corvane::OM::kLogical, 0x1, 0},
  };
  // Asserted before the loop so attributes[0] to attributes[2] are in range.
  ASSERT_EQ(step->numAttributes, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    const Corvane::OM::ClassAttributeStruct& a = step->attributes[i];
    EXPECT_STREQ(a.name, rows[i].name);
    EXPECT_EQ(a.number, rows[i].number);
    EXPECT_EQ(a.type, rows[i].type);
    EXPECT_EQ(a.flags, rows[i].flags);
    EXPECT_EQ(a.elements, rows[i].elements);
    EXPECT_TRUE(a.attributeId->isSet());
  }
}

TEST_F(SteerStep, TheDefaultsAreWrittenAsTheSteeringWheelChild) {
  // Nothing typed: the step must show the defaults and write them unchanged.
  EXPECT_EQ(run(json::array({steer(json(), "finish", defaults())})), MT_FINISH);
  // Compared as an ordered vector, so the child's parameter order matters as well as its values;
  // swc_method 1 is the AHP method.
  const std::vector<std::pair<std::string, std::string>> golden = {
      {"isOccApp", "True"},
      {"hpd", "Root:occupant_packaging1:"},
      {"geom_option", "True"},
      {"swc_method", "1"},
      {"swc_input_x", "2550.000000"},
      {"swc_input_y", "-370.000000"},
      {"swc_input_z", "950.000000"},
      {"swc_y", "-370.000000"},
      {"ahp_swc_len", "400.000000"},
      {"ahp_swc_heg", "620.000000"},
      {"steer_torso_clearance", "350.000000"},
      {"steer_thigh_clearance", "70.000000"},
      {"steering_wheel_angle", "23.000000"},
      {"swc_outside_diameter", "380.000000"},
      {"cross_section_width", "30.000000"},
      {"cross_section_height", "35.000000"},
  };
  EXPECT_EQ(wheelParams(), golden);
  ASSERT_EQ(wheels().size(), 1u);
  // The first child is named sae_steer1; later writes keep this name.
  EXPECT_EQ(wheels()[0]->name, "sae_steer1");
  EXPECT_TRUE(messages().empty());
  // The first display: nothing to inquire yet; the centre by AHP takes W,
  // L11 and H17.
  const json first = display(0);
  // Information stays off until a child exists to inquire; with the AHP method, L, H, L7 and H13
  // are off while W, L11 and H17 take input.
  EXPECT_FALSE(sensitive(first, "Information"));
  for (const char* off : {"L", "H", "SW Torso Clearance(L7)", "SW to Thigh Line(H13)"})
    EXPECT_FALSE(sensitive(first, off)) << off;
  for (const char* on : {"W", "AHP to SWC Length (L11)", "AHP to SWC Height (H17)", "Update", "Illustration"})
    EXPECT_TRUE(sensitive(first, on)) << on;
}

// Each case runs on a fresh part: label null means the input passes and a child is written,
// otherwise the named check fails with its rule text.
TEST_F(SteerStep, TheRangeChecksStopAtTheFirstFailureWithItsMessage) {
  struct Case {
    const char* id;
    int units;
    int vehicleClass;
    json set;
    const char* label;  // null: the input passes and the child is written
    // The inch cases convert before the millimetre limit, e.g. 17.7165 in × 25.4 ≈ 450.0 mm passes
    // while 17.72 in × 25.4 ≈ 450.09 mm fails; class B limits W9 to 450–560 mm, so even its
    // default 380 mm fails.
    const char* rule;
  } cases[] = {
      {"W9 450 mm, class A", PART_UNITS_MM, 0, {{"Steering Wheel Diameter (W9)", "450"}}, nullptr, nullptr},
      {"W9 450.01 mm, class A", PART_UNITS_MM, 0, {{"Steering Wheel Diameter (W9)", "450.01"}},
       "Outside Diameter (W9):", "Outside Diameter (W9) must be in the range - 0 - 450 mm."},
      {"W9 450 mm, class B", PART_UNITS_MM, 1, {{"Steering Wheel Diameter (W9)", "450"}}, nullptr, nullptr},
      {"W9 560 mm, class B", PART_UNITS_MM, 1, {{"Steering Wheel Diameter (W9)", "560"}}, nullptr, nullptr},
      {"W9 449.99 mm, class B", PART_UNITS_MM, 1, {{"Steering Wheel Diameter (W9)", "449.99"}},
       "Outside Diameter (W9):", "Outside Diameter (W9) must be in the range - 450 - 560 mm."},
      {"W9 560.01 mm, class B", PART_UNITS_MM, 1, {{"Steering Wheel Diameter (W9)", "560.01"}},
       "Outside Diameter (W9):", "Outside Diameter (W9) must be in the range - 450 - 560 mm."},
      {"class B defaults (W9 380 mm)", PART_UNITS_MM, 1, json::object(), "Outside Diameter (W9):",
       "Outside Diameter (W9) must be in the range - 450 - 560 mm."},
      {"W9 450 mm in inches, class A", PART_UNITS_INCH, 0, {{"Steering Wheel Diameter (W9)", "17.7165"}}, nullptr,
       nullptr},
      {"W9 over 450 mm in inches, class A", PART_UNITS_INCH, 0, {{"Steering Wheel Diameter (W9)", "17.72"}},
       "Outside Diameter (W9):", "Outside Diameter (W9) must be in the range - 0 - 450 mm."},
      {"A18 0", PART_UNITS_MM, 0, {{"Steering Wheel Angle (A18)", "0"}}, nullptr, nullptr},
      {"A18 90", PART_UNITS_MM, 0, {{"Steering Wheel Angle (A18)", "90"}}, nullptr, nullptr},
      {"A18 -0.1", PART_UNITS_MM, 0, {{"Steering Wheel Angle (A18)", "-0.1"}}, "Steering Wheel Angle (A18):",
       "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg."},
      {"A18 90.1", PART_UNITS_MM, 0, {{"Steering Wheel Angle (A18)", "90.1"}}, "Steering Wheel Angle (A18):",
       "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg."},
      {"L11 0 by coordinates", PART_UNITS_MM, 0,
       {{kMethod, "Coordinates"}, {"L", "2500"}}, nullptr, nullptr},
      {"L11 0 by AHP", PART_UNITS_MM, 0, {{"AHP to SWC Length (L11)", "0"}}, "AHP to SWC X (L11):",
       "AHP to SWC X(L11) must be more than 0.0."},
      {"H17 -1 by AHP", PART_UNITS_MM, 0, {{"AHP to SWC Height (H17)", "-1"}}, "AHP to SWC Z (H17):",
       "AHP to SWC Z(H17) must be more than 0.0."},
      {"L11 before A18", PART_UNITS_MM, 0,
       {{"AHP to SWC Length (L11)", "0"}, {"Steering Wheel Angle (A18)", "100"}}, "AHP to SWC X (L11):",
       "AHP to SWC X(L11) must be more than 0.0."},
      {"L7 0 by torso and thigh", PART_UNITS_MM, 0, {{kMethod, "Torso/Thigh"}, {"SW Torso Clearance(L7)", "0"}},
       "Steering Wheel Torso Clearance (L7):", "Steering Wheel Torso Clearance (L7) must be more than 0.0."},
      {"H13 -1 by torso and thigh", PART_UNITS_MM, 0, {{kMethod, "Torso/Thigh"}, {"SW to Thigh Line(H13)", "-1"}},
       "Steering Wheel to Thigh Line (H13):", "Steering Wheel to Thigh Line (H13) must be more than 0.0."},
      {"width 0", PART_UNITS_MM, 0, {{"Cross Section Width", "0"}}, "Cross Section Width:",
       "Cross Section Width must be more than 0.0."},
      {"width that is no expression", PART_UNITS_MM, 0, {{"Cross Section Width", "wide"}}, "Cross Section Width:",
       "Cross Section Width must be more than 0.0."},
      {"height 0", PART_UNITS_MM, 0, {{"Cross Section Height", "0"}}, "Cross Section Height:",
       "Cross Section Height must be more than 0.0."},
      {"an expression", PART_UNITS_MM, 0, {{"Cross Section Height", "2*20"}}, nullptr, nullptr},
  };
  // "L11 before A18" sets two bad values but expects only the L11 message, since the check stops
  // at its first failure and L11 is checked first; text that is no expression fails like 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Fresh part per case with its own units and class, so no child from an earlier case remains.
    prepare(c.units, c.vehicleClass);
    json answers = json::array({steer(c.set, "finish")});
    // A refused value keeps the user on the step.
    if (c.label) {
      answers.push_back(ok());
      // After OK the user is back on the step; cancel then ends the run, which must report
      // MT_CANCEL.
      answers.push_back(steer(nullptr, "cancel"));
    }
    EXPECT_EQ(run(answers), c.label ? MT_CANCEL : MT_FINISH);
    if (c.label) {
      // A refused value gives exactly one message: the field label, the shared kOutside text and
      // the rule.
      EXPECT_EQ(messages(), std::vector<Message>({{"Input Validation", {c.label, testutil::kOutside, c.rule}}}));
      // A refused value writes no child.
      EXPECT_TRUE(wheels().empty());
    } else {
      EXPECT_TRUE(messages().empty());
      EXPECT_EQ(wheels().size(), 1u);
    }
  }
}

// A91 is refused on next, OK returns to the step, and 45 then moves on to the Position Checker,
// whose finish ends the run; only one message is expected.
TEST_F(SteerStep, NextStaysOnTheStepWhileTheCheckFails) {
  EXPECT_EQ(run(json::array({steer({{"Steering Wheel Angle (A18)", "91"}}, "next"), ok(),
                             steer({{"Steering Wheel Angle (A18)", "45"}}, "next"),
                             {{"dialog", "Position Checker"}, {"do", "finish"}}})),
            MT_FINISH);
  EXPECT_EQ(wheelValue("steering_wheel_angle"), "45.000000");
  EXPECT_EQ(messages().size(), 1u);
  // The finish stores the step as visited.
  EXPECT_EQ(value(kOccupant, "step_status").rfind("{True,True,True,", 0), 0u) << value(kOccupant, "step_status");
}

TEST_F(SteerStep, UpdateWritesAtOnceAndTheStepThenShowsWhatTheChildComputed) {
  // Update writes the child at once; the next display then shows what it computed, e.g. L 2570 =
  // 2150 + 420, L7 330 = 2900 - 2570 and H13 350 = 950 - 600.
  EXPECT_EQ(run(json::array({steer({{"AHP to SWC Length (L11)", "420"}}, "press:Update"),
                             steer({{"Steering Wheel Angle (A18)", "30"}}, "finish",
                                   {{"L", "2570.000000"},
                                    {"W", "-370.000000"},
                                    {"H", "950.000000"},
                                    {"AHP to SWC Length (L11)", "420.000000"},
                                    {"AHP to SWC Height (H17)", "620.000000"},
                                    {"SW Torso Clearance(L7)", "330.000000"},
                                    {"SW to Thigh Line(H13)", "350.000000"}})})),
            MT_FINISH);
  // Rewritten under its name: one child, the later values.
  EXPECT_EQ(wheelValue("ahp_swc_len"), "420.000000");
  // The finish rewrites the same child with the later angle.
  EXPECT_EQ(wheelValue("steering_wheel_angle"), "30.000000");
  ASSERT_EQ(wheels().size(), 1u);
  // Still sae_steer1: Update and finish rewrite one child rather than adding a second one.
  EXPECT_EQ(wheels()[0]->name, "sae_steer1");
  // display(1), shown after Update, has Information on because the child now exists.
  EXPECT_TRUE(sensitive(display(1), "Information"));
}

TEST_F(SteerStep, TheGeometryOptionOffIsWrittenIntoTheChild) {
  // Unticking the geometry option is written as geom_option "False".
  EXPECT_EQ(run(json::array({steer({{"Create Steering Wheel Criteria Geometry", false}})})), MT_FINISH);
  EXPECT_EQ(wheelValue("geom_option"), "False");
}

// Per method: the fields it greys out, and the parameters it writes, with W always taking input.
TEST_F(SteerStep, EachMethodTakesItsOwnFieldsAndWritesThem) {
  struct Case {
    const char* method;
    json set;
    std::vector<const char*> insensitive;
    std::vector<std::pair<const char*, const char*>> written;
  } cases[] = {
      {"Coordinates",
       {{"L", "2600"}, {"W", "-380"}, {"H", "980"}},
       {"AHP to SWC Length (L11)", "AHP to SWC Height (H17)", "SW Torso Clearance(L7)", "SW to Thigh Line(H13)"},
       {{"swc_method", "0"}, {"swc_input_x", "2600.000000"}, {"swc_input_y", "-380.000000"},
        {"swc_input_z", "980.000000"}, {"swc_y", "-380.000000"}}},
      {"AHP",
       {{"W", "-360"}, {"AHP to SWC Length (L11)", "410"}, {"AHP to SWC Height (H17)", "630"}},
       {"L", "H", "SW Torso Clearance(L7)", "SW to Thigh Line(H13)"},
       {{"swc_method", "1"}, {"swc_y", "-360.000000"}, {"ahp_swc_len", "410.000000"}, {"ahp_swc_heg", "630.000000"}}},
      {"Torso/Thigh",
       {{"W", "-350"}, {"SW Torso Clearance(L7)", "340"}, {"SW to Thigh Line(H13)", "80"}},
       {"L", "H", "AHP to SWC Length (L11)", "AHP to SWC Height (H17)"},
       {{"swc_method", "2"},
        {"swc_y", "-350.000000"},
        {"steer_torso_clearance", "340.000000"},
        {"steer_thigh_clearance", "80.000000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    prepare();
    // The method goes into set first and ordered_json keeps that order, so the menu is changed
    // before its fields are typed.
    json set = {{kMethod, c.method}};
    for (const auto& [k, v] : c.set.items()) set[k] = v;
    // The method's fields take input only once the menu has made them
    // sensitive; the second display shows the stored method's sensitivity.
    EXPECT_EQ(run(json::array({steer(set, "press:Illustration"), {{"dialog", "Illustration"}, {"do", "ok"}},
                               steer(json(), "finish")})),
              MT_FINISH);
    for (const char* name : c.insensitive) EXPECT_FALSE(sensitive(display(1), name)) << name;
    EXPECT_TRUE(sensitive(display(1), "W"));
    for (const auto& [name, value] : c.written) EXPECT_EQ(wheelValue(name), value) << name;
  }
}

TEST_F(SteerStep, IllustrationKeepsTheTypedValuesForTheNextDisplay) {
  // "2*14" is typed as an expression and comes back as 28.000000, so kept values are evaluated,
  // not just echoed.
  EXPECT_EQ(run(json::array({steer({{"AHP to SWC Length (L11)", "123"}, {"Cross Section Width", "2*14"}},
                                   "press:Illustration"),
                             {{"dialog", "Illustration"}, {"do", "ok"}},
                             steer(json(), "finish",
                                   {{"AHP to SWC Length (L11)", "123.000000"}, {"Cross Section Width", "28.000000"}})})),
            MT_FINISH);
  // The illustration dialog's items must name the steering wheel bitmap.
  const json illustration = lastItems("Illustration");
  EXPECT_NE(illustration.dump().find("vpack_steering_wheel_illustration.bmp"), std::string::npos)
      << illustration.dump();
  EXPECT_EQ(wheelValue("ahp_swc_len"), "123.000000");
}

TEST_F(SteerStep, InformationShowsTheChildsInquiryOnceItExists) {
  // Press Information once after Update and the count of rule evaluations rises by exactly one.
  const int before = host::callCount("KBL_evaluate_rule_to_value");
  EXPECT_EQ(run(json::array({steer(json(), "press:Update"), steer(json(), "press:Information"),
                             steer(json(), "finish")})),
            MT_FINISH);
  EXPECT_FALSE(sensitive(display(0), "Information"));
  EXPECT_TRUE(sensitive(display(1), "Information"));
  EXPECT_EQ(host::callCount("KBL_evaluate_rule_to_value"), before + 1);
}

TEST_F(SteerStep, APointPickedInTheDialogGivesTheCentreInVehicleCoordinates) {
  // With the vehicle origin at {100, 0, 50}, the pick {2700, -400, 1050} becomes the centre {2600,
  // -400, 1000} in vehicle coordinates.
  prepare(PART_UNITS_MM, 0, 0, false, {{"origin", {100.0, 0.0, 50.0}}});
  EXPECT_EQ(run(json::array({{{"dialog", "Steering Wheel"},
                              {"set", {{kMethod, "Coordinates"}}},
                              {"pick", {2700.0, -400.0, 1050.0}},
                              {"do", "finish"}}})),
            MT_FINISH);
  std::vector<std::string> prompts;
  for (const json& e : testutil::events("point_selection")) prompts.push_back(e["point_selection"]);
  // Under Coordinates both selection prompts read "Define SWC Point".
  EXPECT_EQ(prompts, std::vector<std::string>({"Define SWC Point", "Define SWC Point"}));
  EXPECT_EQ(wheelValue("swc_input_x"), "2600.000000");
  EXPECT_EQ(wheelValue("swc_input_y"), "-400.000000");
  EXPECT_EQ(wheelValue("swc_input_z"), "1000.000000");
  // The picked point is labelled "Steering Wheel Center Point" somewhere in the transcript.
  bool labelled = false;
  for (const auto& e : host::session().transcript)
    labelled |= e.dump().find("Steering Wheel Center Point") != std::string::npos;
  EXPECT_TRUE(labelled);
}

TEST_F(SteerStep, APickFillsTheCentreFieldsEvenWhenTheMethodDoesNotTakeThem) {
  // No vehicle_csys here, so the picked values are written unchanged; the AHP method still stores
  // them in swc_input_x, _y, _z.
  EXPECT_EQ(run(json::array({{{"dialog", "Steering Wheel"}, {"pick", {2600.0, -380.0, 990.0}}, {"do", "finish"}}})),
            MT_FINISH);
  EXPECT_EQ(wheelValue("swc_input_x"), "2600.000000");
  EXPECT_EQ(wheelValue("swc_input_y"), "-380.000000");
  EXPECT_EQ(wheelValue("swc_input_z"), "990.000000");
  std::vector<std::string> prompts;
  for (const json& e : testutil::events("point_selection")) prompts.push_back(e["point_selection"]);
  // Under AHP the second prompt asks for the W coordinate instead.
  EXPECT_EQ(prompts, std::vector<std::string>({"Define SWC Point", "Define W Coordinate for SWC Point"}));
}

TEST_F(SteerStep, WithoutSelectionInTheDialogThePointDialogAsksAndTheStepShowsAgain) {
  struct Case {
    const char* id;
    json point;
    std::vector<std::string> written;  // swc_input_x, _y, _z
  } cases[] = {
      {"a point", {2610.0, -390.0, 940.0}, {"2610.000000", "-390.000000", "940.000000"}},
      {"cancel", "cancel", {"2550.000000", "-370.000000", "950.000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare();
    // The armed failure of UI_POINT_activate_selection leaves the dialog unable to select, so a
    // separate point dialog asks for the point before the step shows.
    host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
    // The point answer comes first; "cancel" keeps the default centre 2550, -370, 950, while a
    // point replaces all three values.
    EXPECT_EQ(run(json::array({{{"point", c.point}}, steer(json(), "finish")})), MT_FINISH);
    const auto asked = testutil::events("point");
    ASSERT_EQ(asked.size(), 1u);
    // Exactly one point dialog, prompting for the SWC Y coordinate.
    EXPECT_EQ(asked[0]["point"], "Define SWC Y Coordinate");
    EXPECT_EQ(wheelValue("swc_input_x"), c.written[0]);
    EXPECT_EQ(wheelValue("swc_input_y"), c.written[1]);
    EXPECT_EQ(wheelValue("swc_input_z"), c.written[2]);
  }
}

// An edit shows the child's values first, with the centre and the four
// position values the child computed. What the user types then survives
// "Illustration", a failed check and the point dialog: the next display
// shows it, and the finish writes it.
TEST_F(SteerStep, AnEditShowsTheChildsValuesFirstAndTheTypedOnesAfterAStepButton) {
  // noSelection arms the selection failure so the point dialog answers first; written lists the
  // parameters the finish must store.
  struct Case {
    const char* id;
    bool noSelection;  // the dialog cannot select: the point dialog asks
    json answers;
    std::vector<std::pair<const char*, const char*>> written;
  };
  const Case cases[] = {
      {"Illustration",
       false,
       json::array({steer({{"SW Torso Clearance(L7)", "280"}, {"W", "-355"}}, "press:Illustration"),
                    {{"dialog", "Illustration"}, {"do", "ok"}},
                    steer(json(), "finish",
                          {{"SW Torso Clearance(L7)", "280.000000"}, {"W", "-355.000000"}, {"L", "2600.000000"}})}),
       {{"steer_torso_clearance", "280.000000"}, {"swc_y", "-355.000000"}}},
      {"a failed check",
       false,
       json::array({steer({{"SW Torso Clearance(L7)", "280"}, {"Steering Wheel Angle (A18)", "91"}}, "next"), ok(),
                    steer({{"Steering Wheel Angle (A18)", "45"}}, "finish", {{"SW Torso Clearance(L7)", "280.000000"}})}),
       {{"steer_torso_clearance", "280.000000"}, {"steering_wheel_angle", "45.000000"}}},
      {"the point dialog",
       true,
       json::array({{{"point", {2610.0, -390.0, 940.0}}},
                    steer(json(), "finish", {{"L", "2610.000000"}, {"W", "-390.000000"}, {"H", "940.000000"}})}),
       {{"swc_input_x", "2610.000000"}, {"swc_y", "-390.000000"}, {"steer_torso_clearance", "300.000000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The status marks the steering group done, and the child is created before the run so the
    // edit starts from it.
    prepare(PART_UNITS_MM, 0, 0, true);
    ZR_vpack_steer_data_s data{};
    data.geom_option = false;
    data.swc_method = 2;
    // The centre inputs and L11, H17 hold values such as 1.0, 2.0, 3.0 and 4.0, yet the expected
    // first display shows computed values, so the step shows what the child computed, not what it
    // was given.
    data.swc_input_x = 1.0;
    data.swc_input_y = -360.0;
    data.swc_input_z = 2.0;
    data.swc_y = -360.0;
    data.ahp_swc_len = 3.0;
    data.ahp_swc_heg = 4.0;
    data.steer_torso_clearance = 300.0;
    data.steer_thigh_clearance = 90.0;
    data.steering_wheel_angle = 31.0;
    data.swc_outside_diameter = 390.0;
    data.cross_section_width = 28.0;
    data.cross_section_height = 33.0;
    // Created with the Torso/Thigh method (2), geometry off.
    ZR_VPACK_create_steering_wheel(kOccupant, &data, true);
    // Cleared so display(0) is this run's first showing of the step.
    host::session().transcript.clear();
    if (c.noSelection) host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
    // In the point-dialog case the picked centre is written, and L7 keeps the child's 300.
    EXPECT_EQ(runFromSteer(c.answers), MT_FINISH);
    // The torso line at the SgRP's length, the thigh line at its height.
    const json fromChild = {{"Create Steering Wheel Criteria Geometry", false},
                            {kMethod, "Torso/Thigh"},
                            {"L", "2600.000000"},
                            {"W", "-360.000000"},
                            {"H", "690.000000"},
                            {"AHP to SWC Length (L11)", "450.000000"},
                            {"AHP to SWC Height (H17)", "360.000000"},
                            {"SW Torso Clearance(L7)", "300.000000"},
                            {"SW to Thigh Line(H13)", "90.000000"},
                            {"Steering Wheel Angle (A18)", "31.000000"},
                            {"Steering Wheel Diameter (W9)", "390.000000"},
                            {"Cross Section Width", "28.000000"},
                            {"Cross Section Height", "33.000000"}};
    // (A dialog that cannot select ends before it is shown.)
    if (!c.noSelection) {
      // Torso/Thigh from the child: L 2600 = 2900 - L7 300, H 690 = 600 + H13 90, L11 450 = 2600 -
      // 2150 and H17 360 = 690 - 330.
      for (const auto& [name, value] : fromChild.items())
        EXPECT_EQ(item(display(0), name.c_str()).value("value", json()), value) << name;
    }
    // However many buttons were pressed, one child remains.
    EXPECT_EQ(wheels().size(), 1u);
    for (const auto& [name, value] : c.written) EXPECT_EQ(wheelValue(name), value) << name;
  }
}

// A write of the child that fails is reported and rolled back: the step
// then shows what the user typed, not the values the unchanged child
// computed before, and the finish writes them.
TEST_F(SteerStep, AFailedWriteOfTheChildKeepsTheTypedValuesForTheNextDisplay) {
  // An existing AHP child with the default values, so any change the test sees comes from the run.
  prepare(PART_UNITS_MM, 0, 0, true);
  ZR_vpack_steer_data_s data{};
  data.geom_option = true;
  data.swc_method = 1;
  data.swc_input_y = -360.0;
  data.swc_y = -360.0;
  data.ahp_swc_len = 400.0;
  data.ahp_swc_heg = 620.0;
  data.steering_wheel_angle = 23.0;
  data.swc_outside_diameter = 380.0;
  data.cross_section_width = 30.0;
  data.cross_section_height = 35.0;
  // Asserted here because the rest of the test needs the existing child.
  ASSERT_TRUE(ZR_VPACK_create_steering_wheel(kOccupant, &data, true));
  host::session().transcript.clear();
  // Arms ZR_RL_create_child_rule to fail with 4711; the Update's write fails and is reported,
  // while the finish's write must succeed.
  host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
  EXPECT_EQ(runFromSteer(json::array({steer({{"AHP to SWC Length (L11)", "420"}, {"W", "-355"}}, "press:Update"),
                                      steer(json(), "finish",
                                            {{"AHP to SWC Length (L11)", "420.000000"}, {"W", "-355.000000"}})})),
            MT_FINISH);
  // Exactly one exception event carrying the armed code.
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(wheels().size(), 1u);
  // Holding 420 and -355 shows that the rolled-back Update did not replace the typed values with
  // the old child's.
  EXPECT_EQ(wheelValue("ahp_swc_len"), "420.000000") << "the finish writes what the user typed";
  EXPECT_EQ(wheelValue("swc_y"), "-355.000000");
}

// The group is offered to the driver of an existing occupant only; its icon
// follows the child and the step's status.
TEST_F(SteerStep, TheGroupIsTheDriversAndItsIconFollowsTheChild) {
  // available is the group's isAvailable; icon is the one askIcon must name for the status and
  // child combination.
  struct Case {
    const char* id;
    int position;      // 0 the driver, 2 the outboard passenger
    bool steerDone;    // the step's status from the stored list
    bool child;        // a steering wheel child exists
    bool occupant;     // the occupant instance exists
    bool available;
    const char* icon;
  } cases[] = {
      {"driver, not visited", 0, false, false, true, true, "questionmark_sc"},
      {"driver, visited", 0, true, false, true, true, "checkbox_unchecked_sc"},
      {"driver with a steering wheel", 0, false, true, true, true, "check_sc"},
      {"passenger", 2, false, false, true, false, "questionmark_sc"},
      {"no occupant instance", 0, false, false, false, false, "questionmark_sc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(PART_UNITS_MM, 0, c.position, c.steerDone);
    if (c.child) {
      ZR_vpack_steer_data_s data{};
      // A zero-filled child; only its existence matters to the icon.
      ZR_VPACK_create_steering_wheel(kOccupant, &data, true);
    }
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    // The app is built and initialised on the occupant's feature, as the wizard does when editing
    // it.
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOccupant)->feature);
    // Points the app at a rule name that prepare never creates, so the occupant counts as missing.
    if (!c.occupant) app->setRuleName("occupant_packaging9");
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_STEER_GROUP);
    EXPECT_EQ(group->isAvailable(), c.available);
    EXPECT_STREQ(group->askIcon(), c.icon);
    // Each case offers one MB3 action, whatever the availability.
    ASSERT_EQ(group->askNumMb3Actions(), 1);
    // Each case deletes the app it built.
    OM_delete_object(app);
  }
}

// The finish fills a step the user never entered through its setters and
// writes the child when its check passes.
TEST_F(SteerStep, TheSettersKeepTheirValuesAndTheCheckJudgesThem) {
  // No dialog: the step is reached through the app's group index, as the wizard's finish fills a
  // step the user never opened.
  Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
  ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOccupant)->feature);
  auto* step = static_cast<Corvane::ZR_SAEWIZ_steer_step*>(app->askStepOfGroup(ZR_SAEWIZ_STEER_GROUP));
  step->setGeomOption(true);
  step->setSteerMethod(0);
  // Index 0 is swc_input_x and index 7 the angle, as the written values show; "20+5" is an
  // expression that evaluates to 25, and the zeros make the AHP check fail on L11.
  const char* const texts[11] = {"2500", "-370", "900", "0", "0", "0", "0", "20+5", "400", "30", "35"};
  for (int i = 0; i < 11; ++i) step->setSteerValueStr(i, texts[i]);
  // Index 11 is past the 11 stored values; the matching ask must leave its outputs untouched.
  step->setSteerValueStr(11, "999");  // no such value
  bool geom = false;
  int method = -1;
  step->askGeomOption(&geom);
  step->askSteerMethod(&method);
  EXPECT_TRUE(geom);
  EXPECT_EQ(method, 0);
  char text[ZR_SAEWIZ_TEXT_SIZE] = "";
  double value = -1.0;
  // The ask returns the text as stored and its evaluated value.
  step->askSteerValueStr(7, text, &value);
  EXPECT_STREQ(text, "20+5");
  EXPECT_DOUBLE_EQ(value, 25.0);
  std::snprintf(text, sizeof text, "untouched");
  value = -1.0;
  step->askSteerValueStr(11, text, &value);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(value, -1.0);

  // By coordinates the zero position values are not checked.
  EXPECT_TRUE(step->CheckInput());
  // Switching to AHP makes the zero L11 fail; the OK is queued before CheckInput because the check
  // shows its message box itself.
  step->setSteerMethod(1);
  host::user().add(ok());
  EXPECT_FALSE(step->CheckInput());
  EXPECT_EQ(messages(), std::vector<Message>({{"Input Validation",
                                                {"AHP to SWC X (L11):", testutil::kOutside,
                                                 "AHP to SWC X(L11) must be more than 0.0."}}}));
  // Back to Coordinates so the group's apply passes the check and writes the child.
  step->setSteerMethod(0);
  app->getGroupAtIndex(ZR_SAEWIZ_STEER_GROUP)->apply();
  // Both status and result must be true after the apply wrote the child.
  EXPECT_TRUE(step->askStatus());
  EXPECT_TRUE(step->askResult());
  EXPECT_EQ(wheelValue("swc_input_x"), "2500.000000");
  EXPECT_EQ(wheelValue("steering_wheel_angle"), "25.000000");
  // The app is deleted explicitly.
  OM_delete_object(app);
}

}  // namespace saewiz_steer_test
