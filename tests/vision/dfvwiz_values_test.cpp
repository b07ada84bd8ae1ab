// The values a direct field of view run starts from (customer defaults in
// millimetre and inch parts, the creation colours), the angle tables of the
// limitation step, the requirement parameters per requirement source, and
// the readers' fallback for a parameter the instance lacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "tests/vision/dfvwiz_test_util.h"

namespace dfvwiz_values_test {

using Corvane::ZR_DFVWIZ_app;
using dfvtest::json;
using testutil::concat;
using testutil::step;

// Builds the application object directly, without the dialogs, so the loaded values and the helper
// functions can be checked on their own.
class DfvValues : public dfvtest::DfvWizard {
 protected:
  // A create run's application after its values are loaded.
  ZR_DFVWIZ_app* loaded(int units) {
    start(units);
    // Build and load with 0 and NULL_TAG is the create path: no instance to read, so the values
    // come from customer defaults or the built-in values.
    ZR_DFVWIZ_app* app = ZR_DFVWIZ_build_wizard(0);
    ZR_DFVWIZ_load_edit_values(app, 0, NULL_TAG);
    return app;
  }
  // Every test here that builds an application deletes it this way once it has been checked.
  void release(ZR_DFVWIZ_app* app) { OM_delete_object(app); }
  // What the navigator frees after it showed a group's actions.
  static void freeActions(WIZ_wiznav_3mb_action_s* actions, int count) {
    // Each action's client data is freed before the array that holds it.
    for (int i = 0; i < count; ++i) SM_free(actions[i].client);
    SM_free(actions);
  }
};

// Cases fill this by aggregate order. eye is left, right, up, down; head is left, right; side is
// the half spacing of the eye points across the car.
struct Expected {
  int eyeType, limitType, eyeOption, headOption, extension, on0, on1, check;
  double eye[4], head[2], length, side;
};

void expectValues(ZR_DFVWIZ_app* app, const Expected& e) {
  // Starting from -1 lets an accessor that writes nothing show as a mismatch instead of passing by
  // chance.
  int eyeType = -1, limitType = -1, eyeOption = -1, headOption = -1, extension = -1, check = -1, on0 = -1, on1 = -1;
  double eye[4], head[2], length = -1, left[3], right[3];
  app->askEyeTypeOption(&eyeType);
  app->askLimitTypeOption(&limitType);
  app->askAngLimitValue(&eyeOption, eye, &headOption, head);
  app->askExtensionOptions(&extension, &length);
  app->askCheckOption(&check);
  // Display index 0 is the boundary output and 1 the face output, as the colour test below also
  // reads them.
  app->askDisplayOptions(0, &on0, nullptr, nullptr);
  app->askDisplayOptions(1, &on1, nullptr, nullptr);
  app->askEyePoints(0, left);
  app->askEyePoints(1, right);
  EXPECT_EQ(eyeType, e.eyeType);
  EXPECT_EQ(limitType, e.limitType);
  EXPECT_EQ(eyeOption, e.eyeOption);
  EXPECT_EQ(headOption, e.headOption);
  EXPECT_EQ(extension, e.extension);
  EXPECT_EQ(on0, e.on0);
  EXPECT_EQ(on1, e.on1);
  EXPECT_EQ(check, e.check);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(eye[i], e.eye[i]) << i;
  for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(head[i], e.head[i]) << i;
  EXPECT_DOUBLE_EQ(length, e.length);
  // The eye points sit symmetrically at -side and +side in y, and the left one is at x 0.
  EXPECT_DOUBLE_EQ(left[1], -e.side);
  EXPECT_DOUBLE_EQ(right[1], e.side);
  EXPECT_DOUBLE_EQ(left[0], 0.0);
}

TEST_F(DfvValues, ACreateStartsFromTheCustomerDefaultsOrTheBuiltInValues) {
  struct Case {
    const char* id;
    int units;
    std::vector<std::pair<const char*, const char*>> keys;
    Expected expected;
  };
  // 32.5 mm in inches: 32.5 / 25.4 = 1.2795275590551183. The inch length 39.37007874015748 is
  // likewise 1000 / 25.4.
  const double inchSide = 1.2795275590551183;
  // Angle keys are read only when their type key is 2. Type 2 with no angle keys gives eye angles
  // 30, 60, 17, 4 and head angles 0, 0. In an inch part the length comes from
  // ZR_SIGHTLINE_LENGTH_EU (20) and the MU key (999) is ignored. "true", "1", "yes" and "on" all
  // read as switched on.
  const Case cases[] = {
      {"no keys, mm", 0, {}, {0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0}, 1000.0, 32.5}},
      {"no keys, inch", 1, {}, {0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0}, 39.37007874015748, inchSide}},
      {"custom types without angle keys",
       0,
       {{"ZR_DFV_EYE_ROTATION_TYPE", "2"}, {"ZR_DFV_HEAD_TURN_TYPE", "2"}},
       {0, 0, 2, 2, 0, 0, 0, 0, {30.0, 60.0, 17.0, 4.0}, {0, 0}, 1000.0, 32.5}},
      {"angle keys without custom types are not read",
       0,
       {{"ZR_DFV_EYE_ROTATION_ANG_LEFT", "11"}, {"ZR_DFV_HEAD_TURN_ANG_LEFT", "12"}},
       {0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0}, 1000.0, 32.5}},
      {"every key, inch",
       1,
       {{"ZR_DFV_EYE_TYPE", "1"},
        {"ZR_DFV_LIMIT_TYPE", "1"},
        {"ZR_DFV_EYE_ROTATION_TYPE", "2"},
        {"ZR_DFV_EYE_ROTATION_ANG_LEFT", "1"},
        {"ZR_DFV_EYE_ROTATION_ANG_RIGHT", "2"},
        {"ZR_DFV_EYE_ROTATION_ANG_UP", "3"},
        {"ZR_DFV_EYE_ROTATION_ANG_DOWN", "4.5"},
        {"ZR_DFV_HEAD_TURN_TYPE", "2"},
        {"ZR_DFV_HEAD_TURN_ANG_LEFT", "5"},
        {"ZR_DFV_HEAD_TURN_ANG_RIGHT", "6"},
        {"ZR_SIGHTLINE_LENGTH_MU", "999"},
        {"ZR_SIGHTLINE_LENGTH_EU", "20"},
        {"ZR_DFV_EXTENSION", "true"},
        {"ZR_DFV_BOUNDARY", "1"},
        {"ZR_DFV_VISION_FACE", "yes"},
        {"ZR_DFV_REQUIREMENT_CHECK", "on"}},
       {1, 1, 2, 2, 1, 1, 1, 1, {1, 2, 3, 4.5}, {5, 6}, 20.0, inchSide}},
      // Each key at the edge of what its field takes, then just past it:
      // a value the field refuses reads as no value.
      {"the last choices and the angles' bounds",
       0,
       {{"ZR_DFV_EYE_TYPE", "1"},
        {"ZR_DFV_LIMIT_TYPE", "1"},
        {"ZR_DFV_EYE_ROTATION_TYPE", "2"},
        {"ZR_DFV_EYE_ROTATION_ANG_LEFT", "0"},
        {"ZR_DFV_EYE_ROTATION_ANG_RIGHT", "90"},
        {"ZR_DFV_EYE_ROTATION_ANG_UP", "90"},
        {"ZR_DFV_EYE_ROTATION_ANG_DOWN", "0"},
        {"ZR_DFV_HEAD_TURN_TYPE", "3"},
        {"ZR_SIGHTLINE_LENGTH_MU", "0.001"}},
       {1, 1, 2, 3, 0, 0, 0, 0, {0, 90, 90, 0}, {0, 0}, 0.001, 32.5}},
      {"custom head turn at the angles' bounds",
       0,
       {{"ZR_DFV_HEAD_TURN_TYPE", "2"}, {"ZR_DFV_HEAD_TURN_ANG_LEFT", "90"}, {"ZR_DFV_HEAD_TURN_ANG_RIGHT", "0"}},
       {0, 0, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0}, {90, 0}, 1000.0, 32.5}},
      {"past the choices, the angles and the length",
       0,
       {{"ZR_DFV_EYE_TYPE", "2"},
        {"ZR_DFV_LIMIT_TYPE", "-1"},
        {"ZR_DFV_EYE_ROTATION_TYPE", "3"},
        {"ZR_DFV_HEAD_TURN_TYPE", "4"},
        {"ZR_SIGHTLINE_LENGTH_MU", "0"}},
       {0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0}, 1000.0, 32.5}},
      {"custom angles past their bounds",
       1,
       {{"ZR_DFV_EYE_ROTATION_TYPE", "2"},
        {"ZR_DFV_EYE_ROTATION_ANG_LEFT", "-0.5"},
        {"ZR_DFV_EYE_ROTATION_ANG_RIGHT", "90.5"},
        {"ZR_DFV_EYE_ROTATION_ANG_UP", "99999999"},
        {"ZR_DFV_EYE_ROTATION_ANG_DOWN", "-5"},
        {"ZR_DFV_HEAD_TURN_TYPE", "2"},
        {"ZR_DFV_HEAD_TURN_ANG_LEFT", "-1"},
        {"ZR_DFV_HEAD_TURN_ANG_RIGHT", "91"},
        {"ZR_SIGHTLINE_LENGTH_EU", "-5"}},
       {0, 0, 2, 2, 0, 0, 0, 0, {30.0, 60.0, 17.0, 4.0}, {0, 0}, 39.37007874015748, inchSide}},
  };
  // The cases share one fixture, so each one restarts with its own units before writing its keys;
  // a key left over from an earlier case would change what the next load reads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // The keys must be set before the build and load below, because the load is where they are
    // read.
    for (const auto& k : c.keys) host::session().customerDefaults[k.first] = k.second;
    ZR_DFVWIZ_app* app = ZR_DFVWIZ_build_wizard(0);
    ZR_DFVWIZ_load_edit_values(app, 0, NULL_TAG);
    expectValues(app, c.expected);
    release(app);
  }
}

// The three colour queries run in a fixed order: general ("0:0"), boundary ("3:0"), face ("70:2").
// A query that fails or gives an out-of-range value (0, 256 or 300 here) falls back to the general
// colour. If the general colour is itself unusable, the result is 2. Example: general 300 with
// boundary 0 gives a boundary colour of 2.
TEST_F(DfvValues, CreationColoursFallBackToTheGeneralColourAndThenToTwo) {
  struct Case {
    const char* id;
    json outputs;
    int boundary, face;
    std::vector<int> failing;  // the queries the host fails: 1 general, 2 boundary, 3 face
  };
  const Case cases[] = {
      {"host's colours", json::object(), 1, 87, {}},
      {"own colours", {{"3:0", 5}, {"70:2", 6}}, 5, 6, {}},
      {"own colours out of range take the general", {{"0:0", 9}, {"3:0", 0}, {"70:2", 300}}, 9, 9, {}},
      {"general out of range too gives 2", {{"0:0", 300}, {"3:0", 0}, {"70:2", 256}}, 2, 2, {}},
      {"own queries that fail take the general", {{"0:0", 9}, {"3:0", 5}, {"70:2", 6}}, 9, 9, {2, 3}},
      {"a general query that fails gives 2", {{"0:0", 9}, {"70:2", 300}}, 2, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().outputs["ES_ask_creation_display_data"] = c.outputs;
    // One fault is armed per listed query, numbered in the order the queries run, so {1, 2} fails
    // the general and boundary queries while the face query still answers 300.
    for (int nth : c.failing) host::armFault({"ES_ask_creation_display_data", 4242, nth, 1, "return"});
    ZR_DFVWIZ_app* app = ZR_DFVWIZ_build_wizard(0);
    ZR_DFVWIZ_load_edit_values(app, 0, NULL_TAG);
    int boundary = -1, face = -1, layer = -1;
    app->askDisplayOptions(0, nullptr, &layer, &boundary);
    app->askDisplayOptions(1, nullptr, nullptr, &face);
    EXPECT_EQ(boundary, c.boundary);
    EXPECT_EQ(face, c.face);
    // The layer is 1 in every case, whatever happens to the colours.
    EXPECT_EQ(layer, 1);
    // Each failed query is shown once, so the count of exceptions equals the number of armed
    // faults.
    EXPECT_EQ(testutil::events("exception").size(), c.failing.size()) << "each failed query is shown";
    release(app);
  }
}

// Option 0 and option 1 have their own fixed rows. Every other option tried here, including 3, 7
// and -1, gives eye angles of 15 and head angles of 0.
TEST(DfvAngleTables, TheFixedRowsOfEyeRotationAndHeadTurn) {
  struct Case {
    int option;
    std::vector<double> eye;
    std::vector<double> head;
  };
  const Case cases[] = {{0, {30, 30, 45, 60}, {60, 60}}, {1, {15, 15, 15, 15}, {45, 45}},
                        {3, {15, 15, 15, 15}, {0, 0}},   {7, {15, 15, 15, 15}, {0, 0}},
                        {-1, {15, 15, 15, 15}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const double* eye = ZR_DFVWIZ_eye_rotation_angles(c.option);
    const double* head = ZR_DFVWIZ_head_turn_angles(c.option);
    EXPECT_EQ(std::vector<double>(eye, eye + 4), c.eye);
    EXPECT_EQ(std::vector<double>(head, head + 2), c.head);
  }
}

// The function returns the index of the first angle that fails, or -1 if none does. Indices 0 to 3
// are eye left, right, up and down; 4 and 5 are head left and right; 6 and 7 are the left and
// right sums of eye and head. The cases below show the order of the checks: 0, 4, 6, 1, 5, 7, 2,
// 3.
TEST(DfvAngleTables, TheRangeChecksRunInTheirOrderInclusiveOfZeroAndNinety) {
  struct Case {
    const char* id;
    double eye[4];
    double head[2];
    int first;
  };
  // 0 and 90 both pass, and so does a sum of exactly 90 (90 + 0). A sum of 60 + 40 = 100 fails as
  // 6 even though eye right 95 also fails, because the left sum is checked first.
  const Case cases[] = {
      {"all bounds", {0, 90, 90, 0}, {0, 0}, -1},
      {"eye left first", {-1, 91, 91, 91}, {-1, -1}, 0},
      {"head left before sum left", {10, 0, 0, 0}, {95, 0}, 4},
      {"sum left before eye right", {60, 95, 0, 0}, {40, 0}, 6},
      {"eye right", {0, 95, 0, 0}, {0, 0}, 1},
      {"head right", {0, 0, 0, 0}, {0, -0.5}, 5},
      {"sum right", {0, 50, 0, 0}, {0, 41}, 7},
      {"up", {0, 0, 90.5, 100}, {0, 0}, 2},
      {"down", {0, 0, 0, 100}, {0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ZR_DFVWIZ_first_angle_error(c.eye, c.head), c.first);
  }
}

// The same settings are reused across every case and only source_type changes, so each case shows
// which fields that source writes. Source 0 writes the criteria as %f; sources 1 to 3 write the
// project and property names; 4 writes only the type; 5 writes the ids.
TEST(DfvRequirements, EachSourceWritesItsOwnParametersWithQuotedTexts) {
  ZR_DFVWIZ_requirement_settings_s s;
  // A quote in the project name must come out escaped as \" inside a quoted literal.
  std::snprintf(s.project_name, sizeof s.project_name, "%s", "Car \"A\"");
  const char* const properties[] = {"drv", "pas", "up\\x", "down"};
  const char* const ids[] = {"I1/A", "I2/A", "I3/A", "I4/A"};
  for (int i = 0; i < 4; ++i) {
    std::snprintf(s.property_names[i], sizeof s.property_names[i], "%s", properties[i]);
    std::snprintf(s.ids[i], sizeof s.ids[i], "%s", ids[i]);
    // These criteria give 10, 20, 30, 40, which source 0 writes as 10.000000 through 40.000000.
    s.criteria[i] = 10.0 * (i + 1);
  }
  struct Case {
    int source;
    std::vector<std::string> lines;
  };
  const std::string project = "Required_Project_Name=\"Car \\\"A\\\"\"";
  // The backslash in up\x is doubled inside the quoted literal, just as the quotes in the project
  // name are escaped.
  const std::string names = "Required_Property_Names={\"drv\", \"pas\", \"up\\\\x\", \"down\"}";
  const Case cases[] = {
      {0, {"Required_Source_Type=0", "Required_Data={10.000000, 20.000000, 30.000000, 40.000000}"}},
      {1, {"Required_Source_Type=1", project, names}},
      {2, {"Required_Source_Type=2", project, names}},
      {3, {"Required_Source_Type=3", project, names}},
      {4, {"Required_Source_Type=4"}},
      {5, {"Required_Source_Type=5", "Required_PQ_Ids={\"I1/A\", \"I2/A\", \"I3/A\", \"I4/A\"}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    s.source_type = c.source;
    std::vector<std::pair<std::string, std::string>> out;
    ZR_DFVWIZ_requirement_parameters(s, &out);
    std::vector<std::string> lines;
    for (const auto& p : out) lines.push_back(p.first + "=" + p.second);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(DfvValues, TheRuleReadersGiveZeroForAParameterTheInstanceLacks) {
  // The instance sets only these three parameters; the other names read below are absent from it.
  const char* names[] = {"Group_or_Individual?", "Extension_Length", "edge?"};
  const char* values[] = {"1", "250.5", "True"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "D", "%kz_zr_dfv", 3, names, values), 0);
  EXPECT_EQ(ZR_DFVWIZ_ask_rule_integer("root:D:", "Group_or_Individual?"), 1);
  // A parameter the instance lacks reads as 0 here, as 0.0 for a number and as false for a
  // boolean; it does not raise an error.
  EXPECT_EQ(ZR_DFVWIZ_ask_rule_integer("root:D:", "Geometry_or_Angle?"), 0);
  EXPECT_DOUBLE_EQ(ZR_DFVWIZ_ask_rule_number("root:D:", "Extension_Length"), 250.5);
  EXPECT_DOUBLE_EQ(ZR_DFVWIZ_ask_rule_number("root:D:", "CustomEyeRotationAng_Up"), 0.0);
  // The literal "True" reads as true.
  EXPECT_TRUE(ZR_DFVWIZ_ask_rule_boolean("root:D:", "edge?"));
  EXPECT_FALSE(ZR_DFVWIZ_ask_rule_boolean("root:D:", "CreateChecker?"));
}

TEST_F(DfvValues, TheNavigatorActionsJumpOnlyInARunningWizardAndInfoListsTheAngleCheckers) {
  ZR_DFVWIZ_app* app = ZR_DFVWIZ_build_wizard(0);
  ZR_DFVWIZ_load_edit_values(app, 0, NULL_TAG);
  struct Case {
    int group;
    std::vector<std::string> labels;
  };
  // The eye and limit groups offer Edit and Redefine, the output group only Edit, and the check
  // group View and Info.
  const Case cases[] = {{Corvane::ZR_DFVWIZ_EYE_GROUP, {"Edit", "Redefine"}},
                        {Corvane::ZR_DFVWIZ_LIMIT_GROUP, {"Edit", "Redefine"}},
                        {Corvane::ZR_DFVWIZ_OUTPUT_GROUP, {"Edit"}},
                        {Corvane::ZR_DFVWIZ_CHECK_GROUP, {"View", "Info"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(c.group);
    ASSERT_EQ(group->askNumMb3Actions(), static_cast<int>(c.labels.size()));
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    for (std::size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(std::string(actions[i].label), c.labels[i]);
    freeActions(actions, static_cast<int>(c.labels.size()));
  }
  // No wizard runs: the jump says it cannot.
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  // Each askMb3Actions call gives a new array, so every array is freed on its own, here with the
  // eye group's count of 2.
  WIZ_wiznav_3mb_action_s* edit = app->getGroupAtIndex(Corvane::ZR_DFVWIZ_EYE_GROUP)->askMb3Actions();
  edit[0].callback(edit[0].client);
  EXPECT_TRUE(host::user().done());
  freeActions(edit, 2);
  WIZ_wiznav_3mb_action_s* check = app->getGroupAtIndex(Corvane::ZR_DFVWIZ_CHECK_GROUP)->askMb3Actions();
  // Info is the check group's second action. It lists a title line and then the four angle
  // checkers' names on one line.
  check[1].callback(check[1].client);
  std::vector<std::string> listed;
  for (const json& e : testutil::events("listing")) listed.push_back(e["listing"]);
  EXPECT_EQ(listed, std::vector<std::string>({"Direct Field of View Checkers",
                                              "Driver Side Angle, Passenger Side Angle, Up Angle, Down Angle"}));
  freeActions(check, 2);
  release(app);
}

}  // namespace dfvwiz_values_test
