// Contract tests of the host rule classes: what each builds for typical
// parameters, its declared default outputs, a session override, a rebuild
// that removes what the previous build made, and instances of classes the
// host does not know.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/rule_classes/kit.h"
#include "host/validation.h"
#include "transcript_util.h"

namespace rule_classes_test {

using Params = std::vector<std::pair<std::string, std::string>>;

// One row of kCases. Each test reads only the fields it needs, so a row can leave outputs, made or
// overridden empty or null.
struct Case {
  // Passed to SCOPED_TRACE, so a failure inside a loop names the row that caused it.
  const char* id;
  // Passed unchanged to ZR_RL_create_child_rule, findRuleClass and findStandIn. The names keep
  // their leading '%'.
  const char* ruleClass;
  // Kept in order. create turns them into two parallel C-string arrays that point into these
  // strings, so the pairs must outlive the call.
  Params params;
  // Outputs expected after the build (literal as the class writes it).
  std::map<std::string, std::string> outputs;
  // Names of the entities the build makes ("<instance>_..."), in any order.
  std::set<std::string> made;
  // An output a session overrides.
  const char* overridden;
};

// The rows every loop test below walks through. A row's outputs name only some outputs; the
// defaults test covers the rest. An empty made set means the build may leave no object named
// "i1_...", and a null overridden keeps the row out of the override test. The expected numbers
// agree with the inputs. In hand reach, SgRP x 2950 is HR_L8 2100 plus HR_L53 850, and AHP z 330
// is H70 600 minus HR_H30 270. In stone impingement, the contact z of 163.9 is 481.9 minus the
// 318.0 load radius, and angles 10 to 20 by 5 give three contours.
const Case kCases[] = {
    {"eyellipse: surfaces, head contour and EEC by the display lists",
     "%kz_zr_eyellipse",
     {{"Options", "{True, True, False}"},
      {"entity_visible", "{True, False, False, True}"},
      {"entity_layer", "{5, 5, 5, 6}"},
      {"entity_color", "{87, 36, 108, 181}"},
      {"headp_visible", "{False, True}"},
      {"Hip_Point_X_exp_v1", "hip_exp"},
      {"Hip_Point_Y_exp_v1", "hip_y_exp"}},
     {{"Name", "\"EYELLIPSE\""},
      {"Driving_Side", "TRUE"},
      {"Hip_Point_X", "2950.000000"},
      {"W20", "-370.000000"},
      {"Head_Windshield_Point", "{100.000000}"},
      {"link_eyellipse_exps", "{}"}},
     {"i1_0", "i1_3", "i1_15", "i1_origin_line"},
     "Hip_Point_X"},
    {"extracted eyellipse builds as the eyellipse",
     "%kz_zr_extract_eyellipse",
     {{"Options", "{False, False, True}"}, {"eec_visible", "{True, True, True}"}},
     {{"Name", "\"EYELLIPSE\""}, {"Hip_Point_X", "0.000000"}, {"Head_Contour_Geom_list", "{}"}},
     {"i1_21", "i1_22", "i1_23", "i1_origin_line"},
     "Head_Backlight_Point"},
    {"linked eyellipse without its linked curve",
     "%kz_zr_linked_eyellipse",
     {{"pxform_feat", "0"}},
     {{"Name", "\"LINKED_EYELLIPSE\""}, {"children", "{}"}},
     {},
     "Eyellipse_Valid"},
    {"H-point design: the posture keeps the inputs",
     "%kz_zr_H_point_design_tool",
     {{"upper_leg_length", "452"},
      {"input_sgrp_x", "3000"},
      {"input_sgrp_z", "600"},
      {"rt_ahp_x", "2150"},
      {"rt_ahp_z", "330"},
      {"rt_shoe_angle", "57"},
      {"Input_Seat_Height", "270"},
      {"position_left_shoe?", "TRUE"}},
     {{"rcode", "0"},
      {"upper_leg_length_internal", "452.000000"},
      {"lower_leg_length_internal", "400.000000"},
      {"chair_height", "270.000000"},
      {"A47s", "{57.000000, 51.000000, 51.000000}"},
      {"HPD_geometry:rt_L31", "850.000000"},
      {"HPD_geometry:Left_Leg", "%hpd_leg"},
      {"sgrp_x_exp_output", "sgrp_x_exp_output"}},
     {"i1_SgRP", "i1_AHP", "i1_Right_Leg_thigh", "i1_Right_Leg_lower_leg", "i1_Right_Leg_shoe",
      "i1_Left_Leg_thigh", "i1_Left_Leg_lower_leg", "i1_Left_Leg_shoe"},
     "rcode"},
    {"occupant packaging: centre legs in display mode 1",
     "%kz_zr_occupant_packaging",
     {{"Display_Mode", "1"}, {"add_2nd_right_leg?", "TRUE"}},
     {{"HPD_geometry:Center_Leg", "%hpd_leg"}, {"HPD_geometry:Center_Leg_2nd", "%hpd_leg"}},
     {"i1_SgRP", "i1_AHP", "i1_Center_Leg_thigh", "i1_Center_Leg_lower_leg", "i1_Center_Leg_shoe",
      "i1_Center_Leg_2nd_thigh", "i1_Center_Leg_2nd_lower_leg", "i1_Center_Leg_2nd_shoe"},
     "referenceFrame"},
    {"hand reach: reference points and the chosen envelopes",
     "%kz_zr_hand_reach",
     {{"HR_H30_exp_v1", "270"},
      {"HR_L53_exp_v1", "850"},
      {"HR_L8_exp_v1", "2100"},
      {"HR_W20_exp_v1", "-370"},
      {"HR_H70_exp", "600"},
      {"HR_L11_exp_v1", "450"},
      {"HR_H17_exp_v1", "650"},
      {"Envelope_Type", "{True, False, False, True}"},
      {"Envelope_Color", "{11, 12, 13, 14}"}},
     {{"SgRP", "point(2950.000000, -370.000000, 600.000000)"},
      {"AHP", "point(2100.000000, -370.000000, 330.000000)"},
      {"SWC", "point(2550.000000, -370.000000, 980.000000)"},
      {"Chair_Height_Input", "270.000000"}},
     {"i1_three_finger", "i1_reference_csys"},
     "SWC"},
    {"2D manikin: a 50th percentile SAE J826 driver in the vehicle's posture",
     "%kz_zr_2dmanikin",
     {{"Occ_Location", "1"},
      {"Standard", "1"},
      {"Percentage_acc", "2"},
      {"L31_exp_v1", "3000"},
      {"W20_exp_v1", "-370"},
      {"H70_exp_v1", "600"},
      {"AHP_X_exp_v1", "2150"},
      {"AHP_Z_exp_v1", "330"},
      {"L40_exp_v1", "25"},
      {"Theta_AHP_exp_v1", "55"},
      {"L11_exp_v1", "400"},
      {"H17_exp_v1", "620"}},
     {{"Segment_Lengths",
       "{417.900000, 432.000000, 265.000000, 340.000000, 520.000000, 510.000000, 100.000000, 190.000000}"},
      {"SgRP", "point(3000.000000, -370.000000, 600.000000)"},
      {"AHP", "point(2150.000000, -370.000000, 330.000000)"},
      {"SWC", "point(2550.000000, -370.000000, 950.000000)"},
      {"Seat_Height", "270.000000"},
      {"Back_Angle_exp", "Back_Angle_exp"},
      {"Knee_Angle_exp", "Knee_Angle_exp"}},
     {"i1_head", "i1_shoulder", "i1_elbow", "i1_hand", "i1_hip", "i1_knee", "i1_heel", "i1_toe", "i1_head_hip",
      "i1_shoulder_elbow", "i1_elbow_hand", "i1_hip_knee", "i1_knee_heel", "i1_heel_toe"},
     "Seat_Height"},
    {"2D manikin: a passenger of a user-defined size has no steering wheel centre",
     "%kz_zr_2dmanikin",
     {{"Occ_Location", "2"},
      {"Standard", "2"},
      {"usr_def_para", "{436.82,469.26,268.83,296.12,563.0,442.0,123.2,244.09}"},
      {"H70_exp_v1", "700"},
      {"AHP_Z_exp_v1", "280"}},
     {{"Segment_Lengths",
       "{436.820000, 469.260000, 268.830000, 296.120000, 563.000000, 442.000000, 123.200000, 244.090000}"},
      {"Seat_Height", "420.000000"},
      {"SWC", "(none)"}},
     {"i1_head", "i1_shoulder", "i1_elbow", "i1_hand", "i1_hip", "i1_knee", "i1_heel", "i1_toe", "i1_head_hip",
      "i1_shoulder_elbow", "i1_elbow_hand", "i1_hip_knee", "i1_knee_heel", "i1_heel_toe"},
     "Segment_Lengths"},
    {"seat-belt anchorage zones: both standards for a right-hand child restraint",
     "%kz_zr_seat_belt_anchorage_zones",
     {{"standard", "2"},
      {"seat_position", "1"},
      {"L31_exp_v1", "2950"},
      {"W20_exp_v1", "-370"},
      {"H70_exp", "600"},
      {"A40_exp_v1", "22"},
      {"FLOOR_exp_v1", "300"}},
     {{"SgRP", "point(2950.000000, -370.000000, 600.000000)"},
      {"back_angle", "22.000000"},
      {"floor_height", "300.000000"},
      {"pelvic_angle_min", "30.0"},
      {"tether_a", "20.000000"},
      {"tether_B_length", "175.000000"}},
     {"i1_pelvic_zone", "i1_upper_torso_zone", "i1_tether_zone"},
     "SgRP"},
    {"seat-belt anchorage zones: SAE J383 alone sets no tether dimensions",
     "%kz_zr_seat_belt_anchorage_zones",
     {{"standard", "0"}, {"FLOOR_exp_v1", "280"}},
     {{"floor_height", "280.000000"}, {"tether_a", "(none)"}},
     {"i1_pelvic_zone", "i1_upper_torso_zone"},
     nullptr},
    {"seat position lines: one line per percentile from the reference point",
     "%kz_zr_seatlines",
     {{"Vehicle_Class", "1"}, {"X_AHP_exp_v1", "2150"}, {"Y_AHP_exp", "-370"}, {"Z_AHP_exp_v1", "330"}},
     {{"reference_point", "point(2150.000000, -370.000000, 330.000000)"}, {"seat_track_travel", "240.0"}},
     {"i1_line_2_5", "i1_line_5", "i1_line_10", "i1_line_50", "i1_line_90", "i1_line_95", "i1_line_97_5"},
     "seat_track_travel"},
    {"stone impingement: the faces used, the contact point and a contour per angle",
     "%kz_zr_stone_impingement",
     {{"Body_Faces", "{11,12}"},
      {"BodyFaceCollector", "{}"},
      {"Blocking_Faces", "{13}"},
      {"Blocked_Region", "false"},
      {"Blocked_Contour", "false"},
      {"Axle_Cl_Point", "point(1787.0, -794.0,481.9)"},
      {"Static_Load_Radius", "318.0"},
      {"Generate_Outer_Curves", "true"},
      {"Start_Angle", "10"},
      {"End_angle", "20"},
      {"Angle_Increment", "5"},
      {"contour_angle_color", "{15,75,37}"}},
     {{"Body_Faces_used", "{11, 12}"},
      {"Blocking_Faces_used", "{}"},
      {"Tire_Contact_Point", "point(1787.000000, -794.000000, 163.900000)"}},
     {"i1_contour_10", "i1_contour_15", "i1_contour_20", "i1_outer_tire_curves"},
     "Tire_Contact_Point"},
    {"A-pillar obstruction: points and geometry used, side, rcode",
     "%kz_zr_a_pillar_obstruction_area",
     {{"standard", "2"},
      {"EyeMethod", "1"},
      {"Existing_P_point_input", "point(1.000000,2.000000,3.000000)"},
      {"AnalysisMethod", "0"},
      {"A_pillar_geometry", "{11,12}"},
      {"APillarGeom_collector", "{}"},
      {"a_pillar_side_input", "1"}},
     {{"rcode", "0"},
      {"left_side_a_pillar?", "FALSE"},
      {"Existing_P_point", "point(1.000000, 2.000000, 3.000000)"},
      {"APillarGeom_used", "{11, 12}"},
      {"AdditionalGeometry_used", "{}"}},
     {},
     "rcode"},
    {"windshield vision zones: the windshield and dark band curves used, no checkers without the wiped area",
     "%kz_zr_windshield_vision_zones",
     {{"Standard", "0"},
      {"Windshield", "{11,12}"},
      {"windshield_collector", "{}"},
      {"Dark_Band_Curves", "{13}"},
      {"dark_band_collector", "{}"},
      {"Wiped_Area_visi", "False"}},
     {{"Windshield_used", "{11, 12}"}, {"Dark_Band_Curves_used", "{13}"}},
     {},
     "Dark_Band_Curves_used"},
    {"instrument panel visibility: the faces of a panel and the wheel centre without a centre point object",
     "%kz_zr_ip_visibility",
     {{"panel_type", "1"},
      {"panel", "{9011,9012}"},
      {"panel_collector", "{}"},
      {"sw_model_type", "0"},
      {"sw_center", "point(410.0,-360.0,640.0)"},
      {"sw_center_id", "0"}},
     {{"panel_used", "{}"},
      {"sw_outer_rim_used", "{}"},
      {"sw_center_coords", "point(410.000000, -360.000000, 640.000000)"}},
     {},
     "panel_used"},
    {"mirror certification: the objects it uses from lists or collectors, its error code and flag",
     "%kz_zr_mirror_certification",
     {{"location", "1"},
      {"standard", "0"},
      {"bezel_curves", "{11,12}"},
      {"bezel_section", "{}"},
      {"eye_mirror_sheets", "{13}"},
      {"eye_mirror_collector", "{}"},
      {"mirror_target_sheets", "{}"},
      {"mirror_target_collector", "{}"},
      {"Required_Source_Type", "0"}},
     {{"error_code", "0"},
      {"is_certify", "true"},
      {"bezel_curves_used", "{11, 12}"},
      {"backlite_sheet_used", "{}"},
      {"eye_mirror_sheets_used", "{13}"},
      {"mirror_target_sheets_used", "{}"}},
     {},
     "is_certify"},
    {"packaging guideline holds its parameters only",
     "%kz_zr_sae_packaging_guideline",
     {{"vehicle_class", "1"}},
     {},
     {},
     nullptr},
};

// The loop tests call SetUp themselves at the start of each row. gtest runs SetUp only once per
// test, so without that call the rules and objects of one row would still be there for the next.
class RuleClasses : public ::testing::Test {
 protected:
  // The order matters: the session is reset before the part is made, and KBL_init_part runs before
  // any instance is created. The two expressions are the ones the eyellipse row names in
  // Hip_Point_X_exp_v1 and Hip_Point_Y_exp_v1. Its expected Hip_Point_X of 2950 and W20 of -370
  // match their values.
  void SetUp() override {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
    host::workPart().expressions["hip_exp"] = host::Expression{"hip_exp", "2950", "length"};
    host::workPart().expressions["hip_y_exp"] = host::Expression{"hip_y_exp", "-370", "length"};
  }
  // Resetting here as well keeps the state of the last row from reaching the next test.
  void TearDown() override { host::resetSession(); }

  // The instance name defaults to "i1", the name that output() and made("i1") read. Calling this
  // again with the same name writes that instance again, which the rebuild test depends on. It
  // returns the host's status, and the tests expect 0 on success.
  int create(const char* ruleClass, const Params& params, const char* name = "i1") {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    // "root:" makes the new instance a direct child of the root. The count is cast to int to fit
    // the C signature.
    return ZR_RL_create_child_rule(part, "root:", name, ruleClass, static_cast<int>(names.size()), names.data(),
                                   values.data());
  }
  // The names of the entities the instance made (named after it), with the
  // type of each.
  std::map<std::string, int> made(const std::string& instance) const {
    // The map is keyed by name, so two objects with one name count once. The test is a prefix
    // match on instance plus "_". For example, "i10_x" does not match "i1", but "i1_0" does.
    std::map<std::string, int> names;
    for (const auto& [tag, e] : host::workPart().objects)
      if (e.name.rfind(instance + "_", 0) == 0) names[e.name] = e.type;
    return names;
  }
  // The lookup of "i1" is dereferenced without a check, so the instance must exist when this is
  // called. An output the instance lacks reads as "(none)". The tables use that text to require
  // that an output is absent, as with SWC for the passenger or tether_a under J383.
  std::string output(const char* name) const {
    const std::string* v = host::ruleValue(*host::findRule(part, "i1"), name);
    return v ? *v : "(none)";
  }
  // Set by SetUp; it stays NULL_TAG until SetUp runs.
  tag_t part = NULL_TAG;
};

// For each row, checks that the listed outputs have exactly the expected text and that the names
// of the objects made match the row's set.
TEST_F(RuleClasses, EachClassBuildsItsEntitiesAndOutputs) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // ASSERT stops the whole test, not only this row, so the rows after a failed create are not
    // run.
    ASSERT_EQ(create(c.ruleClass, c.params), 0);
    // Only the outputs the row lists are compared. The streamed name shows which output differs.
    for (const auto& [name, literal] : c.outputs) EXPECT_EQ(output(name.c_str()), literal) << name;
    std::set<std::string> names;
    // The object types are dropped; only names are compared. An extra, missing or renamed object
    // fails the row.
    for (const auto& [name, type] : made("i1")) names.insert(name);
    EXPECT_EQ(names, c.made);
  }
}

// For each default a class declares, checks that the literal parses, that findStandIn knows it for
// the class, and that the build leaves the output set.
TEST_F(RuleClasses, EveryDeclaredDefaultIsSetAndParses) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    SetUp();
    ASSERT_EQ(create(c.ruleClass, c.params), 0);
    // A row whose class the host cannot find stops the test here, before the defaults are walked.
    const host::RuleClass* declared = host::findRuleClass(c.ruleClass);
    ASSERT_NE(declared, nullptr);
    for (const auto& [name, literal] : declared->defaults) {
      SCOPED_TRACE(name);
      EXPECT_NO_THROW(host::parseRuleLiteral(literal));
      ASSERT_NE(host::findStandIn(c.ruleClass, name), nullptr) << "a default is a declared stand-in";
      // Outputs the row lists already get an exact check in the build test, so here only the
      // others are checked, and only for being present.
      if (!c.outputs.count(name)) {
        EXPECT_NE(output(name.c_str()), "(none)");
      }
    }
  }
}

// A value placed in the session for a class and output before the build must be the value read
// afterwards.
TEST_F(RuleClasses, ASessionOverrideWinsOverWhatTheClassSets) {
  for (const Case& c : kCases) {
    // Rows with a null overridden, the J383 row and the packaging guideline row, are skipped.
    if (!c.overridden) continue;
    SCOPED_TRACE(c.id);
    SetUp();
    ASSERT_NE(host::findStandIn(c.ruleClass, c.overridden), nullptr) << "only declared outputs are overridden";
    // The override is keyed by class and then by output, and it is set before create so the build
    // can see it. It is compared word for word, so "{42.0}" must come back as written, not
    // reformatted like "2950.000000".
    host::session().outputs[c.ruleClass][c.overridden] = "{42.0}";
    ASSERT_EQ(create(c.ruleClass, c.params), 0);
    EXPECT_EQ(output(c.overridden), "{42.0}");
  }
}

// The same instance is written three times. The second build must replace each object of the first
// one for one, and the third, with no parameters, must reuse no tag from either earlier build.
TEST_F(RuleClasses, WritingAnInstanceAgainRemovesWhatTheLastBuildMade) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    SetUp();
    ASSERT_EQ(create(c.ruleClass, c.params), 0);
    // The lambda reads the part at each call, so each call reports the "i1_" objects present at
    // that point.
    auto builtTags = [] {
      std::set<tag_t> tags;
      for (const auto& [tag, e] : host::workPart().objects)
        if (e.name.rfind("i1_", 0) == 0) tags.insert(tag);
      return tags;
    };
    const std::set<tag_t> first = builtTags();
    // This counts every object in the part, not only those named "i1_", so anything the rebuild
    // leaves behind or adds changes the count.
    const std::size_t objects = host::workPart().objects.size();
    ASSERT_EQ(create(c.ruleClass, c.params), 0);
    EXPECT_EQ(host::workPart().objects.size(), objects) << "the same entities, made afresh";
    std::set<tag_t> earlier = builtTags();
    // Each tag of the first build must no longer resolve, not merely carry a new name.
    for (tag_t t : first) EXPECT_EQ(host::findObject(t), nullptr) << "entity " << t << " of the first build";
    // Written again with other parameters: nothing of the earlier builds stays.
    ASSERT_EQ(create(c.ruleClass, {}), 0);
    // earlier now holds the tags of both earlier builds, so any reused tag fails.
    earlier.insert(first.begin(), first.end());
    // findObject cannot return null here, since t was just read from the part's own objects.
    for (tag_t t : builtTags()) EXPECT_EQ(earlier.count(t), 0u) << host::findObject(t)->name;
  }
}

// The fixture's SetUp runs once here. Writing i1 again with the left shoe off must drop both
// Left_Leg outputs and the Left_Leg lines, while the right leg's lines stay.
TEST_F(RuleClasses, ALegNoLongerShownLosesItsOutputsAndLines) {
  ASSERT_EQ(create("%kz_zr_H_point_design_tool", {{"position_left_shoe?", "TRUE"}}), 0);
  ASSERT_EQ(create("%kz_zr_H_point_design_tool", {{"position_left_shoe?", "FALSE"}}), 0);
  EXPECT_EQ(output("HPD_geometry:Left_Leg"), "(none)");
  EXPECT_EQ(output("HPD_geometry:Left_Leg:Display_Geometry"), "(none)");
  EXPECT_EQ(made("i1").count("i1_Left_Leg_thigh"), 0u);
  EXPECT_EQ(made("i1").count("i1_Right_Leg_thigh"), 1u);
}

// A misspelled class, whether for a new name or for the existing i1, must fail with code 620006,
// change neither the rules nor the objects, and log an error naming the class and the instance.
TEST_F(RuleClasses, AnInstanceOfAnUnknownClassFailsAndLeavesThePart) {
  ASSERT_EQ(create("%kz_zr_eyellipse", {{"Options", "{True}"}, {"entity_visible", "{True}"}}), 0);
  // A copy of the whole part taken by value, so both cases compare against the state from before
  // any failed call.
  const host::Part before = host::workPart();
  const std::pair<const char*, const char*> cases[] = {
      {"i2", "%kz_zr_eyelipse"},  // a new instance
      {"i1", "%kz_zr_mirror"},    // replacing an existing one
  };
  for (const auto& [name, ruleClass] : cases) {
    SCOPED_TRACE(ruleClass);
    EXPECT_EQ(create(ruleClass, {{"Percentile", "95"}}, name), 620006);
    EXPECT_EQ(host::workPart().rules, before.rules);
    EXPECT_EQ(host::workPart().objects, before.objects);
    // The last error event must come from this call. Each case checks its own text, so an error
    // left from the first case cannot satisfy the second.
    auto events = testutil::events("error");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["error"],
              std::string("unknown rule class \"") + ruleClass + "\" (instance \"" + name + "\")");
  }
}

// The classes the plug-in writes instances of, and the members the H-point
// classes declare.
// The mirror certification's validation object holds the two checkers its
// location and standard code call for, each passing with the class's
// default value.
TEST_F(RuleClasses, TheMirrorCertificationChecksWhatItsLocationAndStandardCallFor) {
  // location and standard are the codes passed to the class. checkers lists the names the
  // validation object must hold, in order.
  struct Row {
    const char* location;
    const char* standard;
    std::vector<std::string> checkers;
  };
  // Location 0 selects between angle and width checkers by standard: 0 and 3 give angles, and 1
  // and 5 give widths. Locations 1 and 2 give the deviation pair whatever their standard.
  const Row rows[] = {
      {"0", "0", {"Up Ambinocular Angle", "Down Ambinocular Angle"}},
      {"0", "3", {"Up Ambinocular Angle", "Down Ambinocular Angle"}},
      {"0", "1", {"Up Target Width", "Down Target Width"}},
      {"0", "5", {"Up Target Width", "Down Target Width"}},
      {"1", "3", {"Outboard Deviation", "Inboard Deviation"}},
      {"2", "12", {"Outboard Deviation", "Inboard Deviation"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.location) + "/" + row.standard);
    SetUp();
    ASSERT_EQ(create("%kz_zr_mirror_certification",
                     {{"location", row.location}, {"standard", row.standard}, {"Required_Source_Type", "0"}}),
              0);
    tag_t object = NULL_TAG;
    // The validation object is found by instance name and class, so the instance must be named
    // "i1" as create names it.
    ASSERT_EQ(ZR_find_validation_app_object("i1", "%kz_zr_mirror_certification", &object), 0);
    int count = 0;
    VALIDATION_checker_s* checkers = nullptr;
    // The array returned here is released by VALIDATION_APPLICATION_free_checker_objects after the
    // loop.
    ASSERT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &checkers), 0);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      names.emplace_back(checkers[i].name);
      // Starting at -1 means a get_check_result that writes nothing leaves a nonzero value, so the
      // check fails.
      int result = -1;
      ASSERT_NE(checkers[i].result, NULL_TAG);
      EXPECT_EQ(JAX_VALIDATION_get_check_result(checkers[i].result, &result), 0);
      EXPECT_EQ(result, 0) << checkers[i].name;
    }
    VALIDATION_APPLICATION_free_checker_objects(count, checkers);
    // A vector comparison, so the checkers must also come in the row's order.
    EXPECT_EQ(names, row.checkers);
  }
}

// A plain TEST with no fixture: no session reset and no part are made, so the class lookups must
// work without either.
TEST(RuleClassNames, EveryClassThePlugInWritesIsKnownWithItsMembers) {
  // An empty member list checks only that the class exists and that it rejects an unknown member.
  const std::pair<const char*, std::vector<const char*>> classes[] = {
      {"%kz_zr_eyellipse", {}},
      {"%kz_zr_extract_eyellipse", {}},
      {"%kz_zr_linked_eyellipse", {}},
      {"%kz_zr_H_point_design_tool", {"rcode", "referenceFrame", "AHPs", "Output_Geometry", "HPD_geometry"}},
      {"%kz_zr_occupant_packaging", {"chair_height", "update_sgrp_x", "update_seat_height"}},
      {"%hpd_geometry", {"ReferenceFrame", "Init_center", "init_rt_ahp_to_sgrp_Y", "rt_L31"}},
      {"%hpd_leg", {"Display_Geometry", "angles_and_legroom"}},
      {"%kz_zr_hand_reach", {}},
      {"%kz_zr_stone_impingement", {}},
      {"%kz_zr_ip_visibility", {}},
      {"%kz_zr_2dmanikin",
       {"Algorithm_version", "occ_udf_version", "Occ_Location", "Standard", "Percentage_acc", "Vehicle_class",
        "add_report?", "add_validation_checker?", "add_checker?", "checker_instance", "DP_Required_Source_Type",
        "Joint_Required_PQ_Ids", "L31_exp_v1", "Theta_AHP_exp_v1", "H18_exp_v1", "L31_exp", "H18_exp",
        "usr_def_file", "Percentage_usr", "usr_def_para"}},
      {"%kz_zr_sae_packaging_guideline", {}},
      {"%kz_zr_seat_belt_anchorage_zones", {}},
      {"%kz_zr_seatlines", {}},
      {"%kz_zr_windshield_vision_zones", {}},
      {"%kz_zr_mirror_certification", {}},
  };
  for (const auto& [name, members] : classes) {
    SCOPED_TRACE(name);
    EXPECT_NE(host::findRuleClass(name), nullptr);
    for (const char* member : members) EXPECT_TRUE(HK_RL_is_rule_in_class(name, member)) << member;
    // A name no class declares must give false, so a check that always returns true fails here.
    EXPECT_FALSE(HK_RL_is_rule_in_class(name, "no_such_member"));
  }
  // Lookup ignores case: the upper-case name must find the same entry, compared by pointer.
  EXPECT_EQ(host::findRuleClass("%KZ_ZR_EYELLIPSE"), host::findRuleClass("%kz_zr_eyellipse")) << "any case";
}

// Every declaration must state a meaning and a fallback, and each pair of owner and name may
// appear only once. set::insert returns false as its second value on a repeat.
TEST(StandIns, EveryDeclarationSaysWhatItMeansAndItsDefault) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const host::StandIn& s : host::standIns()) {
    SCOPED_TRACE(s.owner + "." + s.name);
    EXPECT_FALSE(s.meaning.empty());
    EXPECT_FALSE(s.fallback.empty());
    EXPECT_TRUE(seen.insert({s.owner, s.name}).second) << "declared once";
  }
  // These names are looked up with an empty owner, so they must be declared apart from any rule
  // class.
  for (const char* function : {"vehicle_csys", "FileNew.app_types", "TOLER_ask_distance_tol",
                               "ES_ask_creation_display_data", "SUP_ask_suppress_flag", "HK_ZR_HPD_AskAnglesRoom"})
    EXPECT_NE(host::findStandIn("", function), nullptr) << function;
}

}  // namespace rule_classes_test
