// The eyellipse an H-point design associates, edited afterwards in the
// eyellipse wizard as a user edits it: an edit that changes nothing, or
// changes a value, keeps the instance's links to the design (the back
// angle, SgRP and heel point expressions that name the design's outputs),
// its male/female ratio and its display; an edit that changes the display
// writes that change and keeps the rest. An edit that changes the options,
// the standard, the class or the seat keeps them too, and writes the
// change and what the user typed. Once the design is deleted, its
// output expressions stay: the edit opens with a warning naming the design,
// and changes nothing until the user does.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_associated.h"
#include "hpoint/zr_hpd_checks.h"
#include "tests/part_compare.h"
#include "tests/transcript_util.h"

namespace associated_eyellipse_edit_test {

using json = nlohmann::ordered_json;

// The design's outputs each link of the associated eyellipse names.
const std::map<std::string, std::string> kLinks = {
    {"Back_Angle_exp_v1", "back_angle_exp_output"},   {"PRP_X_exp_v1", "prp_x_exp"},
    {"Hip_Point_X_exp_v1", "sgrp_x_exp_output"},      {"Hip_Point_Y_exp_v1", "sgrp_y_exp_output"},
    {"Hip_Point_Z_exp_v1", "sgrp_z_exp_output"},      {"Heel_Point_X_exp_v1", "rt_ahp_x_exp_output"},
    {"Heel_Point_Z_exp_v1", "rt_ahp_z_exp_output"},   {"Chair_Height_exp_v1", "seat_height_exp_output"},
};
const char* const kDisplayLists[] = {"entity_visible", "entity_color", "entity_layer",
                                     "headp_visible",  "headp_color",  "headp_layer"};

class AssociatedEyellipseEdit : public ::testing::Test {
 protected:
  // A millimetre part with the H-point design "hpd1" and the eyellipse
  // (with head contour) it associates, of a male/female ratio of 2.
  void SetUp() override {
    host::resetSession();
    ZR_HPD_reset_back_angle_prompt();
    part = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(part);
    // The vehicle coordinate system the eyellipse wizard works in.
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    const char* names[] = {"input_sgrp_x", "input_sgrp_y", "input_sgrp_z", "Input_Seat_Height", "rt_ahp_x",
                           "rt_ahp_z"};
    const char* values[] = {"3000.0", "-370.0", "600.0", "270.0", "2150.0", "330.0"};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%kz_zr_H_point_design_tool", 6, names, values), 0);
    ZR_HPD_associated_feature_s s;
    ZR_HPD_init_associated_feature(&s);
    std::strcpy(s.hpd_name, "hpd1");
    s.create_eyellipse = true;
    s.create_head_contour = true;
    s.male_female_ratio = 2;
    ASSERT_EQ(ZR_HPD_create_associated_eyellipse(&s), 0);
    host::session().transcript.clear();
  }
  void TearDown() override { host::resetSession(); }

  const host::RuleInstance& eyellipse() const { return *host::findRule(part, "eyellipse1"); }
  // What the instance holds for a parameter: its own value, or its class's.
  std::string value(const char* name) const {
    const std::string* v = host::ruleValue(eyellipse(), name);
    return v ? *v : std::string("(none)");
  }
  // The formula of the expression a parameter names; "(none)" when it
  // names none.
  std::string formula(const char* name) const {
    const std::string* v = host::ruleValue(eyellipse(), name);
    if (!v) return "(none)";
    auto it = host::workPart().expressions.find(*v);
    return it == host::workPart().expressions.end() ? "(none)" : it->second.formula;
  }
  // The names of the entities the instance made ("eyellipse1_<entity>"),
  // its display.
  std::set<std::string> display() const {
    std::set<std::string> names;
    for (const auto& [tag, o] : host::workPart().objects)
      if (o.type != host::kTypeExpression && o.name.rfind("eyellipse1_", 0) == 0) names.insert(o.name);
    return names;
  }

  // The edit walked through every step as the instance shows it, with the
  // changes given on the class A page 2 and on the eyellipse display step.
  int edit(const json& page2, const json& display) {
    const json answers = json::array({
        {{"dialog", "Welcome"}, {"do", "next"}},
        {{"dialog", "Name & Standard"}, {"do", "next"}},
        {{"dialog", "Class & Percentile"}, {"do", "next"}},
        {{"dialog", "Class A Parameter"}, {"do", "next"}},
        {{"dialog", "Class A Parameter"}, {"set", page2}, {"do", "next"}},
        {{"dialog", "Options"}, {"do", "next"}},
        {{"dialog", "Options"}, {"do", "next"}},
        {{"dialog", "Output & Disaply"}, {"set", display}, {"do", "next"}},
        {{"dialog", "Output & Disaply"}, {"do", "finish"}},
    });
    host::user().addAll(answers);
    int status[3] = {0, 0, 0};
    const int result = ZR_ELWIZ_edit_ui(eyellipse().feature, nullptr, status);
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }

  tag_t part = NULL_TAG;
};

TEST_F(AssociatedEyellipseEdit, AnEditKeepsTheLinksTheRatioAndTheDisplayItDoesNotChange) {
  struct Case {
    const char* id;
    json page2;
    json display;
    std::string l6;    // the formula of PRP_SWC_Length_exp_v1 after the edit
    bool leftSurface;  // the left eyellipse surface shown after the edit
  } cases[] = {
      {"no change", json::object(), json::object(), "609.000000", true},
      {"a value changed", {{"PRP to SWC Length (L6)", "650"}}, json::object(), "650", true},
      {"the display changed", json::object(), {{"Surface(3D)", false}}, "609.000000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const std::set<std::string> shownBefore = display();
    std::map<std::string, std::string> listsBefore;
    for (const char* list : kDisplayLists) listsBefore[list] = value(list);
    ASSERT_TRUE(shownBefore.count("eyellipse1_0")) << "the class shows the left surface of an instance without lists";

    EXPECT_EQ(edit(c.page2, c.display), -2);
    EXPECT_TRUE(testutil::messages().empty());

    for (const auto& [parameter, output] : kLinks) {
      SCOPED_TRACE(parameter);
      EXPECT_EQ(formula(parameter.c_str()), output) << "still a link to the design";
    }
    EXPECT_EQ(value("Male_Female_Ratio"), "2");
    EXPECT_EQ(formula("PRP_SWC_Length_exp_v1"), c.l6);
    for (const char* list : kDisplayLists) {
      SCOPED_TRACE(list);
      if (!c.leftSurface && std::string(list) == "entity_visible") continue;
      EXPECT_TRUE(host::sameLiteral(value(list), listsBefore[list])) << value(list);
    }
    std::set<std::string> expected = shownBefore;
    if (!c.leftSurface) expected.erase("eyellipse1_0");
    EXPECT_EQ(display(), expected);
  }
}

TEST_F(AssociatedEyellipseEdit, AnEditThatChangesTheRoadKeepsTheLinksAndTheRatioAndWritesTheChange) {
  // Each edit changes which parameters the instance's settings write (the
  // options, the standard, the class, the seat), walks the steps the change
  // leads to and finishes. The pages it leads to open on the links, so what
  // the edit now writes itself of the SgRP, back angle and heel point stays
  // a link unless the user types another value; what it does not write is
  // kept.
  const json kWelcome = {{"dialog", "Welcome"}, {"do", "next"}};
  auto step = [](const char* dialog, const json& set, const char* action) {
    json answer = {{"dialog", dialog}, {"do", action}};
    if (!set.empty()) answer["set"] = set;
    return answer;
  };
  const json none = json::object();
  // A change of standard or class empties the option and display steps too:
  // the walk goes on through them from the last vehicle-parameter page.
  auto walkOn = [&](json answers) {
    for (const char* dialog : {"Options", "Options", "Output & Disaply"}) answers.push_back(step(dialog, none, "next"));
    answers.push_back(step("Output & Disaply", none, "finish"));
    return answers;
  };
  const struct Case {
    const char* id;
    json answers;
    std::map<std::string, std::string> landed;  // parameters the change writes, as the instance holds them
    std::vector<std::string> messages = {};     // the titles of the messages shown
    // Links the user replaced by typing on a page the change leads to: the
    // formula written in their place.
    std::map<std::string, std::string> typed = {};
  } cases[] = {
      {"head contour off",
       json::array({kWelcome, step("Name & Standard", {{"Head Position Contour(SAE J1052)", false}}, "finish")}),
       {{"Options", "{True, False, False}"}}},
      {"EEC points on (the SgRP length they now write stays the link, not the 0 computed from it)",
       json::array({kWelcome, step("Name & Standard", {{"EEC Vision Points", true}}, "finish")}),
       {{"Options", "{True, True, True}"}}},
      {"EEC points alone",
       json::array({kWelcome,
                    step("Name & Standard",
                         {{"Eyellipse(SAE J941)", false},
                          {"Head Position Contour(SAE J1052)", false},
                          {"EEC Vision Points", true}},
                         "next"),
                    step("Class B Parameter", none, "next"), step("Output & Disaply", none, "finish")}),
       {{"Options", "{False, False, True}"}}},
      {"an older standard",
       walkOn(json::array({kWelcome, step("Name & Standard", {{"Revision", "JUN1997"}}, "next"),
                           {{"message", "Change Standard"}, {"press", "OK"}}, step("Class & Percentile", none, "next"),
                           step("Class A Parameter", none, "next")})),
       {{"Standard", "1"}},
       {"Change Standard"}},
      {"class B, with the back angle and heel height class B takes typed",
       walkOn(json::array({kWelcome, step("Name & Standard", none, "next"),
                           step("Class & Percentile", {{"class_b", true}}, "next"),
                           step("Class B Parameter", {{"Back Angle (A40)#2", "15"}}, "next"),
                           step("Class B Parameter", {{"AHP Height Coordinate (H8)", "150"}}, "next")})),
       {{"Vehicle_Class", "1"}},
       {},
       {{"Back_Angle_exp_v1", "15"}, {"Heel_Point_Z_exp_v1", "150"}}},
      {"a fixed seat",
       json::array({kWelcome, step("Name & Standard", none, "next"), step("Class & Percentile", none, "next"),
                    step("Class A Parameter", {{"Seat Track Travel (TL23)", "Fixed Seat"}}, "next"),
                    step("Class A Parameter", none, "finish")}),
       {{"Seat_Track_Travel", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    host::user().addAll(c.answers);
    int status[3] = {0, 0, 0};
    EXPECT_EQ(ZR_ELWIZ_edit_ui(eyellipse().feature, nullptr, status), -2);
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    std::vector<std::string> titles;
    for (const testutil::Message& m : testutil::messages()) titles.push_back(m.title);
    EXPECT_EQ(titles, c.messages);

    for (const auto& [parameter, literal] : c.landed) {
      SCOPED_TRACE(parameter);
      EXPECT_TRUE(host::sameLiteral(value(parameter.c_str()), literal)) << value(parameter.c_str());
    }
    for (const auto& [parameter, output] : kLinks) {
      SCOPED_TRACE(parameter);
      const auto typed = c.typed.find(parameter);
      EXPECT_EQ(formula(parameter.c_str()), typed == c.typed.end() ? output : typed->second)
          << "still a link to the design";
    }
    EXPECT_EQ(value("Male_Female_Ratio"), "2");
  }
}

TEST_F(AssociatedEyellipseEdit, AnEditAfterTheDesignIsDeletedNamesItAndChangesNothingUntilTheUserDoes) {
  const std::string kWarning =
      "The H-point design \"hpd1\" this eyellipse follows no longer exists; its position stays as it was.";
  const json kWarned = {{"message", "Edit Eyellipse"}, {"press", "OK"}};
  const json kWalk = json::array({
      {{"dialog", "Welcome"}, {"do", "next"}},
      {{"dialog", "Name & Standard"}, {"do", "next"}},
      {{"dialog", "Class & Percentile"}, {"do", "next"}},
      {{"dialog", "Class A Parameter"}, {"do", "next"}},
      {{"dialog", "Class A Parameter"}, {"set", {{"PRP to SWC Length (L6)", "650"}}}, {"do", "finish"}},
  });
  const struct Case {
    const char* id;
    json answers;  // after the warning
    int result;
    bool written;     // the instance written again (else the part is as it was)
    std::string l6;   // the formula of PRP_SWC_Length_exp_v1 after the edit
  } cases[] = {
      {"cancelled", json::array({{{"dialog", "Welcome"}, {"do", "cancel"}}}), -3, false, "609.000000"},
      {"finished with no change", json::array({{{"dialog", "Welcome"}, {"do", "finish"}}}), -2, false, "609.000000"},
      {"a value changed", kWalk, -2, true, "650"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    host::deleteAsUser(host::findRule(part, "hpd1")->tag);
    host::user().add({{"message", "Update Warnings"}, {"press", "OK"}});
    ASSERT_EQ(UPDATE_do_update(), 0);
    ASSERT_TRUE(host::user().done());
    host::session().transcript.clear();
    const nlohmann::json before = host::savedPartJson(part);

    host::user().add(kWarned);
    host::user().addAll(c.answers);
    int status[3] = {0, 0, 0};
    EXPECT_EQ(ZR_ELWIZ_edit_ui(eyellipse().feature, nullptr, status), c.result);
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();

    const std::vector<testutil::Message> shown = testutil::messages();
    ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
    EXPECT_EQ(shown[0].title, "Edit Eyellipse");
    EXPECT_EQ(shown[0].lines, std::vector<std::string>({kWarning}));
    const std::vector<std::string> changes = testutil::partChanges(before, host::savedPartJson(part));
    EXPECT_EQ(changes.empty(), !c.written) << testing::PrintToString(changes);
    EXPECT_EQ(formula("PRP_SWC_Length_exp_v1"), c.l6);
    for (const auto& [parameter, output] : kLinks) {
      SCOPED_TRACE(parameter);
      EXPECT_EQ(formula(parameter.c_str()), output) << "still a link to the design's expression";
    }
    EXPECT_EQ(value("Male_Female_Ratio"), "2");
  }
}

}  // namespace associated_eyellipse_edit_test
