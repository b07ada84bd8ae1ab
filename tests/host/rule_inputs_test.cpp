// Contract of the model update's check of what instances are made from: an
// instance whose eyellipse went, can no longer be used by it (as its
// wizard's filter takes one for what the instance stores), or no longer
// offers the percentile it chose, is named once in the update's "Update
// Warnings" and stays marked until it is made again from what is there; a
// builder's feature is checked alike (its eyellipse feature or its picked
// eye point), and its mark is saved with it; an instance written with what
// is missing already is not reported; the reflection data's eye point is
// followed by its name to a live point; an eyellipse whose values follow an
// H-point design's output expressions is named once that design is
// deleted; and an undo takes the mark back with the rest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/rule_classes/kit.h"
#include "host/undo.h"
#include "transcript_util.h"

namespace rule_inputs_test {

using Params = std::vector<std::pair<std::string, std::string>>;

class RuleInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
  }
  void TearDown() override { host::resetSession(); }
  void write(const char* name, const char* cls, const Params& params) {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, cls, static_cast<int>(names.size()), names.data(),
                                      values.data()),
              0);
  }
  void eyellipse(const char* name, const char* percentile) {
    write(name, "%kz_zr_eyellipse", {{"Population_Percentile", percentile}});
  }
  // The model update with the warning answered; the lines it showed.
  std::vector<std::string> update() {
    host::session().transcript.clear();
    host::user().add({{"message", "Update Warnings"}, {"press", "OK"}});
    EXPECT_EQ(UPDATE_do_update(), 0);
    std::vector<std::string> lines;
    for (const testutil::Message& m : testutil::messages())
      if (m.title == "Update Warnings") lines = m.lines;
    // An update that reports nothing leaves its answer unused.
    if (lines.empty()) host::user().clear();
    return lines;
  }
  bool marked(const char* name) { return host::ruleValue(*host::findRule(part, name), "%out_of_date") != nullptr; }
  tag_t part = NULL_TAG;
};

constexpr const char* kAdvice = "Edit each feature named to bring it up to date.";

TEST_F(RuleInputs, AChangedPercentileOrAGoneEyellipseIsReportedOnceUntilTheInstanceIsMadeAgain) {
  eyellipse("eye1", "5");
  write("apo1", "%kz_zr_a_pillar_obstruction_area",
        {{"eyellipse", "root:eye1:"}, {"eyellipse_percentile", "1"}, {"EyeMethod", "2"}});
  write("dfv1", "%kz_zr_dfv", {{"Eye", "root:eye1:"}, {"dfv_percentile", "0"}});
  write("ws1", "%kz_zr_windshield_vision_zones", {{"Eyellipse_Instance_Name", "\"eye1\""}});
  EXPECT_TRUE(update().empty());
  // The 95% alone: the choice of the 99% is gone, the 95% is still there.
  eyellipse("eye1", "0");
  EXPECT_EQ(update(), std::vector<std::string>(
                          {"apo1 is out of date: its eyellipse \"eye1\" no longer offers the 99% eyellipse it was "
                           "made with.",
                           kAdvice}));
  EXPECT_TRUE(marked("apo1"));
  EXPECT_FALSE(marked("dfv1"));
  // Reported once.
  EXPECT_TRUE(update().empty());
  // Made again from what the eyellipse offers: up to date, unmarked.
  write("apo1", "%kz_zr_a_pillar_obstruction_area",
        {{"eyellipse", "root:eye1:"}, {"eyellipse_percentile", "-1"}, {"EyeMethod", "2"}});
  EXPECT_FALSE(marked("apo1"));
  EXPECT_TRUE(update().empty());
  // The eyellipse gone: everything made from it, whatever form names it.
  host::deleteEntity(host::findRule(part, "eye1")->tag);
  EXPECT_EQ(update(), std::vector<std::string>({"apo1 is out of date: its eyellipse \"eye1\" no longer exists.",
                                                "dfv1 is out of date: its eyellipse \"eye1\" no longer exists.",
                                                "ws1 is out of date: its eyellipse \"eye1\" no longer exists.",
                                                kAdvice}));
}

// A saved part may hold any number where a percentile is chosen or
// offered: one that is no choice (out of range, not whole) is compared as
// it is, never cut to a whole number.
TEST_F(RuleInputs, APercentileThatIsNoChoiceIsComparedAsItIs) {
  eyellipse("eye1", "1e300");
  write("apo1", "%kz_zr_a_pillar_obstruction_area",
        {{"eyellipse", "root:eye1:"}, {"eyellipse_percentile", "1e300"}, {"EyeMethod", "2"}});
  write("dfv1", "%kz_zr_dfv", {{"Eye", "root:eye1:"}, {"dfv_percentile", "0.5"}});
  EXPECT_TRUE(update().empty());
  EXPECT_FALSE(marked("apo1"));
  EXPECT_FALSE(marked("dfv1"));
  // The 99% chosen from an eyellipse that offers no percentile it knows.
  write("mirror1", "%kz_zr_mirror_certification", {{"eyellipse", "root:eye1:"}, {"eye_percentile", "1"}});
  EXPECT_TRUE(marked("mirror1"));
  // Both offered: nothing is lost, the mark goes without a report.
  eyellipse("eye1", "5");
  EXPECT_EQ(update(), std::vector<std::string>());
  EXPECT_FALSE(marked("mirror1"));
}

// A choice or method a saved part holds beyond the range of a whole number
// reads as the class's default; a number within it is cut as before. Each
// class that reads one builds on such a value (the sanitizers stop a build
// that casts it).
TEST_F(RuleInputs, AWholeNumberBeyondRangeReadsAsTheDefault) {
  write("n1", "%kz_zr_eyellipse", {{"Population_Percentile", "2.7"}, {"Other", "-1e300"}});
  const host::RuleInstance& inst = *host::findRule(part, "n1");
  const host::Part& held = *host::findPart(part);
  EXPECT_EQ(host::kit::whole(held, inst, {"Population_Percentile"}, 7), 2);
  EXPECT_EQ(host::kit::whole(held, inst, {"Other"}, 7), 7);
  EXPECT_EQ(host::kit::whole(held, inst, {"Missing"}, 7), 7);
  const char* const huge = "1e300";
  write("apo1", "%kz_zr_a_pillar_obstruction_area",
        {{"AnalysisMethod", huge}, {"LimitMethod", huge}, {"Required_Source_Type", huge}, {"standard", huge}});
  write("dfv1", "%kz_zr_dfv", {{"Required_Source_Type", huge}});
  write("ws1", "%kz_zr_windshield_vision_zones",
        {{"Input_Method", huge}, {"Standard", huge}, {"Wiper_System_Type", huge}, {"Required_Percent_Source_Type", huge}});
  write("mirror1", "%kz_zr_mirror_certification", {{"location", huge}, {"standard", huge}, {"Required_Source_Type", huge}});
  write("m2d1", "%kz_zr_2dmanikin",
        {{"Standard", huge}, {"Percentage_acc", huge}, {"DP_Required_Source_Type", huge}, {"Occ_Location", huge}});
  write("hpd1", "%kz_zr_H_point_design_tool", {{"Display_Mode", huge}, {"layout_row", huge}, {"layout_pos", huge}});
  write("sw1", "%kz_zr_sae_steering_wheel_position", {{"swc_method", huge}});
  update();
}

// An eyellipse of class A with the eyellipse option, its SAE eye points
// shown and both percentiles, as the eyellipse wizard writes one; `changes`
// replace or add parameters.
Params eyellipseParams(const Params& changes) {
  Params params = {{"Options", "{True, False, False}"},
                   {"Vehicle_Class", "0"},
                   {"Standard", "0"},
                   {"Population_Percentile", "5"},
                   {"entity_visible", "{False,False,False,False,False,False,False,False,False,False,False,False,"
                                      "False,True}"},
                   {"eec_visible", "{True,True,True}"}};
  for (const auto& [name, value] : changes) {
    bool replaced = false;
    for (auto& [n, v] : params)
      if (n == name) {
        v = value;
        replaced = true;
      }
    if (!replaced) params.push_back({name, value});
  }
  return params;
}

// An eyellipse edit that leaves an instance unable to use it, as its
// wizard's eyellipse step would no longer list it for what the instance
// stores (its standard, eye method), is reported once; a change it can use
// is not.
TEST_F(RuleInputs, AnEyellipseAnInstanceCanNoLongerUseIsReportedOnce) {
  constexpr const char* kApo = "%kz_zr_a_pillar_obstruction_area";
  const Params apoByEyePoints = {{"eyellipse", "root:eye1:"}, {"standard", "0"}, {"EyeMethod", "0"}};
  const struct Case {
    const char* id;
    const char* ruleClass;
    Params instance;
    Params before, after;  // the eyellipse's parameters changed from the class A one
    bool lost;
  } cases[] = {
      {"A-pillar obstruction by eye points, class A to class B", kApo, apoByEyePoints, {}, {{"Vehicle_Class", "1"}},
       true},
      {"A-pillar obstruction by eye points, the SAE eye points hidden", kApo, apoByEyePoints, {},
       {{"entity_visible", "{True}"}}, true},
      {"A-pillar obstruction by eye points, the 99% alone (no SAE eye points)", kApo, apoByEyePoints, {},
       {{"Population_Percentile", "1"}}, true},
      {"A-pillar obstruction by the closest eye, the SAE eye points hidden", kApo,
       {{"eyellipse", "root:eye1:"}, {"standard", "0"}, {"EyeMethod", "2"}}, {}, {{"entity_visible", "{True}"}},
       false},
      {"A-pillar obstruction of class B, class A", kApo,
       {{"eyellipse", "root:eye1:"}, {"standard", "1"}, {"EyeMethod", "2"}}, {{"Vehicle_Class", "1"}},
       {{"Vehicle_Class", "0"}}, true},
      {"A-pillar obstruction by EEC eye points, the E points hidden", kApo,
       {{"eyellipse", "root:eye1:"}, {"standard", "2"}, {"EyeMethod", "0"}}, {{"Options", "{False, False, True}"}},
       {{"Options", "{False, False, True}"}, {"eec_visible", "{True,True,False}"}}, true},
      {"mirror certification, class B", "%kz_zr_mirror_certification", {{"eyellipse", "eye1:"}}, {},
       {{"Vehicle_Class", "1"}}, true},
      {"mirror certification, the EEC points added", "%kz_zr_mirror_certification", {{"eyellipse", "eye1:"}}, {},
       {{"Options", "{True, False, True}"}}, true},
      {"direct field of view, the eyellipse option off", "%kz_zr_dfv", {{"Eye", "root:eye1:"}}, {},
       {{"Options", "{False, True, False}"}}, true},
      {"direct field of view, the head contours added", "%kz_zr_dfv", {{"Eye", "root:eye1:"}}, {},
       {{"Options", "{True, True, False}"}}, false},
      {"direct field of view, data no longer valid", "%kz_zr_dfv", {{"Eye", "root:eye1:"}}, {},
       {{"Eyellipse_Valid", "False"}}, true},
      {"instrument panel visibility, the eyellipse option off", "%kz_zr_ip_visibility",
       {{"eyellipse", "root:eye1:"}}, {}, {{"Options", "{False, False, True}"}}, true},
      {"windshield vision zones of SAE class A, the 99% alone", "%kz_zr_windshield_vision_zones",
       {{"Eyellipse_Instance_Name", "\"eye1\""}, {"Standard", "0"}}, {}, {{"Population_Percentile", "1"}}, true},
      {"windshield vision zones of SAE class A, moved for head movement", "%kz_zr_windshield_vision_zones",
       {{"Eyellipse_Instance_Name", "\"eye1\""}, {"Standard", "0"}}, {}, {{"Use_Head_Movement", "True"}}, true},
      {"windshield vision zones of SAE class B, class A", "%kz_zr_windshield_vision_zones",
       {{"Eyellipse_Instance_Name", "\"eye1\""}, {"Standard", "1"}}, {{"Vehicle_Class", "1"}},
       {{"Vehicle_Class", "0"}}, true},
      {"windshield vision zones of ECE, the EEC points off", "%kz_zr_windshield_vision_zones",
       {{"Eyellipse_Instance_Name", "\"eye1\""}, {"Standard", "2"}}, {{"Options", "{True, False, True}"}}, {}, true},
      {"glazing shade bands, class B", "%kz_zr_glazing_shade_bands", {{"eyellipse", "Root:eye1:"}}, {},
       {{"Vehicle_Class", "1"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    write("eye1", "%kz_zr_eyellipse", eyellipseParams(c.before));
    write("b1", c.ruleClass, c.instance);
    ASSERT_FALSE(marked("b1"));
    write("eye1", "%kz_zr_eyellipse", eyellipseParams(c.after));
    const std::vector<std::string> lines = update();
    if (c.lost) {
      EXPECT_EQ(lines, std::vector<std::string>(
                           {"b1 is out of date: its eyellipse \"eye1\" can no longer be used by it.", kAdvice}));
    } else {
      EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(marked("b1"), c.lost);
    EXPECT_TRUE(update().empty());
  }
}

// A builder's feature is checked as an instance is: by its eye type the
// eyellipse feature it names (gone, or its data no longer valid: the eye
// dialogs take any valid eyellipse) or the point it was picked as; the mark
// is saved with the feature, and a part read back keeps it.
TEST_F(RuleInputs, AFeatureWhoseEyeIsGoneOrUnusableIsReportedOnce) {
  constexpr const char* kVisionPlanes = "Corvane::ZR::VisionPlaneBuilder";
  constexpr const char* kDatum = "Corvane::ZR::WindshieldDatumBuilder";
  constexpr const char* kPicked = "{point(1,2,3),EYE_21}";
  enum Change { kDeleteEyellipse, kInvalidEyellipse, kNoEllipses, kDeletePoint };
  const struct Case {
    const char* id;
    const char* builder;
    Params properties;
    Change change;
    const char* line;  // "" for none
  } cases[] = {
      {"vision planes by the eye feature, the eyellipse deleted", kVisionPlanes,
       {{"eyeType", "0"}, {"eyeFeature", "{eye1}"}}, kDeleteEyellipse,
       "B(1) is out of date: its eyellipse \"eye1\" no longer exists."},
      {"vision planes by the eye feature, data no longer valid", kVisionPlanes,
       {{"eyeType", "0"}, {"eyeFeature", "{eye1}"}}, kInvalidEyellipse,
       "B(1) is out of date: its eyellipse \"eye1\" can no longer be used by it."},
      {"vision planes by the eye feature, the eyellipse option off", kVisionPlanes,
       {{"eyeType", "0"}, {"eyeFeature", "{eye1}"}}, kNoEllipses, ""},
      {"windshield datum points by the V1 point, the point gone", kDatum, {{"eyeType", "1"}, {"pointV1", kPicked}},
       kDeletePoint, "B(1) is out of date: its V1 point \"EYE_21\" no longer exists."},
      {"windshield datum points by the V2 point, the V1 point gone", kDatum,
       {{"eyeType", "2"}, {"pointV1", kPicked}, {"pointV2", "point(1,2,3)"}}, kDeletePoint, ""},
      {"windshield datum points by the V1 point, the eyellipse deleted", kDatum,
       {{"eyeType", "1"}, {"eyeFeature", "{eye1}"}, {"pointV1", kPicked}}, kDeleteEyellipse, ""},
      {"hood visibility line, its eye point gone", "Corvane::ZR::HoodVisibilityBuilder", {{"eyePoint", kPicked}},
       kDeletePoint, "B(1) is out of date: its eye point \"EYE_21\" no longer exists."},
      {"reflection data, its eye point gone", "Corvane::ZR::ReflectionDataBuilder", {{"eyePoint", kPicked}},
       kDeletePoint, "B(1) is out of date: its eye point \"EYE_21\" no longer exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    write("eye1", "%kz_zr_eyellipse", eyellipseParams({}));
    host::Entity point;
    point.type = host::kTypePoint;
    point.name = "EYE_21";
    const tag_t eye = host::addObject(part, point);
    host::Entity feature;
    feature.type = host::kTypeFeature;
    feature.name = "B(1)";
    feature.builder = c.builder;
    feature.properties = c.properties;
    const tag_t b = host::addObject(part, feature);
    ASSERT_TRUE(update().empty());
    switch (c.change) {
      case kDeleteEyellipse:
        host::deleteEntity(host::findRule(part, "eye1")->tag);
        break;
      case kInvalidEyellipse:
        write("eye1", "%kz_zr_eyellipse", eyellipseParams({{"Eyellipse_Valid", "False"}}));
        break;
      case kNoEllipses:
        write("eye1", "%kz_zr_eyellipse", eyellipseParams({{"Options", "{False, True, False}"}}));
        break;
      case kDeletePoint:
        host::deleteEntity(eye);
        break;
    }
    const std::vector<std::string> lines = update();
    if (*c.line) {
      EXPECT_EQ(lines, std::vector<std::string>({c.line, kAdvice}));
    } else {
      EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(host::viewObject(b)->outOfDate.empty(), !*c.line);
    EXPECT_TRUE(update().empty());
    // Saved and read back with its mark: not reported again.
    const std::string mark = host::viewObject(b)->outOfDate;
    const nlohmann::json saved = host::savedPartJson(part);
    host::resetSession();
    part = host::openSavedPart(saved, "again.part.json");
    EXPECT_EQ(host::viewObject(b)->outOfDate, mark);
    EXPECT_TRUE(update().empty());
  }
}

TEST_F(RuleInputs, AnInstanceWrittenWithWhatIsMissingAlreadyIsItsWritersToRefuse) {
  write("glaze1", "%kz_zr_glazing_shade_bands", {{"eyellipse", "Root:never:"}});
  write("mirror1", "%kz_zr_mirror_certification", {{"eyellipse", "never:"}, {"eye_percentile", "1"}});
  EXPECT_TRUE(marked("glaze1"));
  EXPECT_TRUE(update().empty());
}

TEST_F(RuleInputs, AnUndoTakesTheMarkBackWithTheChangeThatMadeIt) {
  eyellipse("eye1", "5");
  write("ipv1", "%kz_zr_ip_visibility", {{"eyellipse", "root:eye1:"}, {"ipv_percentile", "0"}});
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "edit", &mark), 0);
  eyellipse("eye1", "1");
  EXPECT_EQ(update().size(), 2u);
  EXPECT_TRUE(marked("ipv1"));
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_FALSE(marked("ipv1"));
}

TEST_F(RuleInputs, AReflectionEyePointMadeAgainIsFollowedByItsName) {
  host::Entity point;
  point.type = host::kTypePoint;
  point.name = "EYE_13";
  const tag_t first = host::addObject(part, point);
  write("rd1", "%kz_zr_reflection_data", {{"Eye_Point", std::to_string(first)}, {"Eye_Point_Name", "\"EYE_13\""}});
  host::deleteEntity(first);
  const tag_t again = host::addObject(part, point);
  ASSERT_NE(again, first);
  EXPECT_TRUE(update().empty());
  // The update follows it: the instance names the live point.
  EXPECT_EQ(*host::ruleValue(*host::findRule(part, "rd1"), "Eye_Point"), std::to_string(again));
  host::deleteEntity(again);
  EXPECT_EQ(update(), std::vector<std::string>(
                          {"rd1 is out of date: its eye point \"EYE_13\" no longer exists.", kAdvice}));
}

TEST_F(RuleInputs, AnEyellipseFollowingADeletedDesignIsReportedOnce) {
  const struct Case {
    const char* id;
    const char* designClass;
    // The formulas of the eyellipse's expression parameters, by parameter.
    Params links;
    bool deleted;
    std::vector<std::string> lines;  // of the update after the delete
  } cases[] = {
      {"the design alive",
       "%kz_zr_H_point_design_tool",
       {{"Back_Angle_exp_v1", "back_angle_exp_output"}, {"Hip_Point_X_exp_v1", "sgrp_x_exp_output"}},
       false,
       {}},
      {"the design deleted",
       "%kz_zr_H_point_design_tool",
       {{"Back_Angle_exp_v1", "back_angle_exp_output"}, {"Hip_Point_X_exp_v1", "sgrp_x_exp_output"}},
       true,
       {"eye1 is out of date: its H-point design \"hpd1\" no longer exists.", kAdvice}},
      {"one value following it",
       "%kz_zr_H_point_design_tool",
       {{"Back_Angle_exp_v1", "22"}, {"Hip_Point_X_exp_v1", "sgrp_x_exp_output"}},
       true,
       {"eye1 is out of date: its H-point design \"hpd1\" no longer exists.", kAdvice}},
      {"an occupant packaging design deleted",
       "%kz_zr_occupant_packaging",
       {{"Hip_Point_Z_exp_v1", "sgrp_z_exp_output"}},
       true,
       {"eye1 is out of date: its H-point design \"hpd1\" no longer exists.", kAdvice}},
      {"values of its own", "%kz_zr_H_point_design_tool", {{"Back_Angle_exp_v1", "22"}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    write("hpd1", c.designClass, {});
    Params params = {{"Population_Percentile", "5"}};
    for (const auto& [parameter, formula] : c.links) {
      std::string text = formula;
      char* made = nullptr;
      ASSERT_EQ(ZR_create_expression_value_units("eye1", parameter.c_str(), &text[0], 1, &made), 0);
      params.push_back({parameter, made});
      SM_free(made);
    }
    write("eye1", "%kz_zr_eyellipse", params);
    EXPECT_FALSE(marked("eye1"));
    if (c.deleted) host::deleteAsUser(host::findRule(part, "hpd1")->tag);
    EXPECT_EQ(update(), c.lines);
    EXPECT_EQ(marked("eye1"), !c.lines.empty());
    // Reported once.
    EXPECT_TRUE(update().empty());
  }
}

}  // namespace rule_inputs_test
