// The eyellipse data service: the data of an eyellipse instance from its
// outputs or their documented defaults, the satisfied tests, and suppression.
#include "host/eyedata.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/host_test_util.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"

namespace eyedata_test {

// Every looped test calls start once per case, so each case gets its own part; start runs the base
// start with the units and then KBL_init_part on the part that start leaves.
class EyellipseData : public hosttest::FreshPartTest {
 protected:
  void start(int units) override {
    FreshPartTest::start(units);
    KBL_init_part(part);
  }
  // An instance that says nothing of its class, form or eye points.
  void create(const char* name, const char* ruleClass) {
    // The single parameter names no class, form or eye points, so whatever the data service
    // returns for those comes from session outputs or from its defaults.
    const char* names[] = {"Unit"};
    const char* values[] = {"0"};
    // An ASSERT inside a helper returns only from the helper, so a failed creation does not stop
    // the calling test.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, ruleClass, 1, names, values), 0);
  }
  void create(const char* name, const std::vector<std::pair<std::string, std::string>>& params) {
    // The pointers borrow from the strings in params, so params must outlive the create call; a
    // temporary from wizardParams lives until the end of the full expression that makes the call.
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_eyellipse", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }
};

// The parameters the eyellipse wizard writes for an SEP2002 class A
// eyellipse on an adjustable seat, tangent cut-off 95 %, with the head
// contour, showing the SAE eye points; each case changes a few.
std::vector<std::pair<std::string, std::string>> wizardParams(
    const std::vector<std::pair<std::string, std::string>>& changes) {
  // These are the defaults each case starts from; the Options and visibility values are kept
  // exactly as written.
  std::vector<std::pair<std::string, std::string>> params = {
      {"Seat_Track_Travel", "0"},
      {"Standard", "0"},
      {"Options", "{True, True, False}"},
      {"Vehicle_Class", "0"},
      {"Population_Percentile", "0"},
      {"entity_visible", "{True,False,False,False,True,True,False,False,True,False,False,False,False,True}"},
      {"eec_visible", "{False,False,False}"},
  };
  // Each change overwrites every entry with its name, and a name that is not there is appended;
  // for example, Use_Head_Movement is not among the defaults, so it is added at the end.
  for (const auto& c : changes) {
    bool found = false;
    for (auto& p : params)
      if (p.first == c.first) {
        p.second = c.second;
        found = true;
      }
    if (!found) params.push_back(c);
  }
  return params;
}

// Each row lists the changes to the wizard's parameters and then the expected ellipseForm,
// lineForm, vehicleClass, saeEyePoints and eecEyePoints, in that order.
TEST_F(EyellipseData, ClassFormAndEyePointsFollowWhatTheEyellipseWizardWrote) {
  const struct {
    const char* id;
    std::vector<std::pair<std::string, std::string>> changes;
    int ellipseForm, lineForm, vehicleClass, saeEyePoints, eecEyePoints;
  } cases[] = {
      {"class A with the SAE eye points shown", {}, 1, 0, 0, 1, 0},
      {"SAE eye points not shown",
       {{"entity_visible", "{True,False,False,False,True,True,False,False,True,False,False,False,True,False}"}},
       1, 0, 0, 0, 0},
      {"class B", {{"Vehicle_Class", "1"}}, 1, 0, 1, 0, 0},
      {"fixed seat", {{"Seat_Track_Travel", "2"}}, 1, 0, 0, 0, 0},
      {"inclusive 95 %", {{"Population_Percentile", "2"}}, 1, 0, 0, 0, 0},
      {"both percentiles", {{"Population_Percentile", "5"}}, 1, 0, 0, 1, 0},
      {"JUN1997", {{"Standard", "1"}, {"Seat_Track_Travel", "1"}}, 1, 0, 0, 1, 0},
      {"OCT1985", {{"Standard", "2"}}, 1, 0, 0, 0, 0},
      {"head contour only", {{"Options", "{False, True, False}"}}, 0, 0, 0, 0, 0},
      {"eyellipse and EEC points with E points",
       {{"Options", "{True, False, True}"}, {"eec_visible", "{False,False,True}"}}, 1, 1, 0, 1, 1},
      {"EEC points without E points", {{"Options", "{False, False, True}"}, {"eec_visible", "{True,True,False}"}},
       0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    // Every case creates an instance with the same name, eye1, which works only because start gave
    // the case a new part.
    create("eye1", wizardParams(c.changes));
    ZR_eyellipse_param_s d;
    ASSERT_EQ(ZR_ask_eyellipse_data("eye1", &d), 0);
    EXPECT_EQ(d.valid, 1);
    EXPECT_EQ(d.ellipseForm, c.ellipseForm);
    EXPECT_EQ(d.lineForm, c.lineForm);
    EXPECT_EQ(d.vehicleClass, c.vehicleClass);
    EXPECT_EQ(d.saeEyePoints, c.saeEyePoints);
    EXPECT_EQ(d.eecEyePoints, c.eecEyePoints);
  }
}

// The expected value comes from the Use_Head_Movement parameter, unless the class's
// Eyellipse_Head_Movement output is set; when it is, the output decides.
TEST_F(EyellipseData, HeadMovementIsWhatTheInstanceSaysOrItsOutput) {
  const struct {
    const char* id;
    const char* written;  // null: not written
    const char* output;   // null: none
    int movement;
  } cases[] = {
      {"not written", nullptr, nullptr, 0}, {"written True", "True", nullptr, 1}, {"written False", "False", nullptr, 0},
      {"written as 1", "1", nullptr, 1},    {"output wins", "True", "False", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    // The output is set before the instance is created, and it is keyed by rule class, so it
    // applies to every instance of that class.
    if (c.output) host::session().outputs["%kz_zr_eyellipse"] = {{"Eyellipse_Head_Movement", c.output}};
    // In the "output wins" case, the written True loses to the output False, so the expected
    // movement is 0.
    create("eye1", wizardParams(c.written ? std::vector<std::pair<std::string, std::string>>{{"Use_Head_Movement",
                                                                                               c.written}}
                                          : std::vector<std::pair<std::string, std::string>>{}));
    ZR_eyellipse_param_s d;
    ASSERT_EQ(ZR_ask_eyellipse_data("eye1", &d), 0);
    EXPECT_EQ(d.useHeadMovement, c.movement);
  }
}

TEST_F(EyellipseData, TheEEConlyInstanceThePackagingToolsWriteIsPointsAndLines) {
  const char* names[] = {"Options"};
  const char* values[] = {"{False, False, True}"};
  // The instance belongs to the extract class and has Options as its only parameter, yet the data
  // service still answers for it.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eec1", "%kz_zr_extract_eyellipse", 1, names, values), 0);
  ZR_eyellipse_param_s d;
  ASSERT_EQ(ZR_ask_eyellipse_data("eec1", &d), 0);
  EXPECT_EQ(d.ellipseForm, 0);
  EXPECT_EQ(d.lineForm, 1);
  EXPECT_EQ(d.eecEyePoints, 0);
}

TEST_F(EyellipseData, ASessionsOutputsWinOverWhatTheInstanceWrote) {
  // Only three outputs are overridden; ellipseForm has no output here, so it keeps the 1 from the
  // wizard's Options.
  host::session().outputs["%kz_zr_eyellipse"] = {
      {"Eyellipse_Vehicle_Class", "1"},
      {"Eyellipse_SAE_Eye_Points", "False"},
      {"Eyellipse_Line_Form", "True"},
  };
  create("eye1", wizardParams({}));
  ZR_eyellipse_param_s d;
  ASSERT_EQ(ZR_ask_eyellipse_data("eye1", &d), 0);
  EXPECT_EQ(d.vehicleClass, 1);
  EXPECT_EQ(d.saeEyePoints, 0);
  EXPECT_EQ(d.lineForm, 1);
  EXPECT_EQ(d.ellipseForm, 1);
}

TEST_F(EyellipseData, DefaultsAreThe95thPercentileEyellipseAtTheHipPoint) {
  const struct {
    const char* id;
    int units;
    double scale;
  } cases[] = {{"millimetres", PART_UNITS_MM, 1.0}, {"inches", PART_UNITS_INCH, 1.0 / 25.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    // The hip point X is the only value given; the test expects it to come back unchanged as
    // centroid X in both unit systems, while every default length is scaled.
    host::session().outputs["%kz_zr_eyellipse"]["Hip_Point_X"] = "2950";
    create("eye1", "%kz_zr_eyellipse");
    ZR_eyellipse_param_s d;
    ASSERT_EQ(ZR_ask_eyellipse_data("eye1", &d), 0);
    EXPECT_EQ(d.valid, 1);
    EXPECT_EQ(d.ellipseForm, 1);
    EXPECT_EQ(d.lineForm, 0);
    // In inches, each length is the millimetre default divided by 25.4; for example, 86 mm becomes
    // about 3.386.
    EXPECT_DOUBLE_EQ(d.commonLength, 86.0 * c.scale);
    EXPECT_DOUBLE_EQ(d.axisLength[0], 198.9 * c.scale);
    EXPECT_DOUBLE_EQ(d.axisLength[1], 105.0 * c.scale);
    EXPECT_DOUBLE_EQ(d.centroid[0][0], 2950.0);
    EXPECT_DOUBLE_EQ(d.centroid[0][1], -32.5 * c.scale);
    EXPECT_DOUBLE_EQ(d.centroid[1][1], 32.5 * c.scale);
    EXPECT_DOUBLE_EQ(d.centroid[1][2], 635.0 * c.scale);
    // Line form: the ends of axis 0 through each centroid.
    EXPECT_NEAR(d.p[1][0] - d.p[0][0], 198.9 * c.scale, 1e-9);
    // 43 is half of the default commonLength of 86, added to the centroid height of 635.
    EXPECT_NEAR(d.q[0][2], (635.0 + 43.0) * c.scale, 1e-9);
  }
}

TEST_F(EyellipseData, OutputsOfTheInstanceReplaceTheDefaults) {
  // The tests here expect axisLength[0] to be the second list value, 200, and p[0][0] to be the
  // first centroid's X, 1, minus 100, which is half of that 200.
  host::session().outputs["%kz_zr_eyellipse"] = {
      {"Eyellipse_Valid", "False"},
      {"Eyellipse_Axis_Lengths", "{80.0, 200.0, 100.0}"},
      {"Eyellipse_Centroids", "{point(1, 2, 3), point(4, 5, 6)}"},
  };
  create("eye1", "%kz_zr_eyellipse");
  ZR_eyellipse_param_s d;
  // The full path root:eye1: finds the same instance that the bare name eye1 finds elsewhere.
  ASSERT_EQ(ZR_ask_eyellipse_data("root:eye1:", &d), 0);
  EXPECT_EQ(d.valid, 0);
  EXPECT_EQ(d.axisLength[0], 200.0);
  EXPECT_EQ(d.centroid[1][2], 6.0);
  EXPECT_EQ(d.p[0][0], 1.0 - 100.0);
}

TEST_F(EyellipseData, OnlyEyellipseInstancesHaveData) {
  create("eye1", "%kz_zr_eyellipse");
  create("hpd1", "%kz_zr_H_point_design_tool");
  const struct {
    const char* name;
    int code;
  } cases[] = {{"eye1", 0}, {"hpd1", 670001}, {"none", 620002}};
  for (const auto& c : cases) {
    ZR_eyellipse_param_s d;
    EXPECT_EQ(ZR_ask_eyellipse_data(c.name, &d), c.code) << c.name;
  }
}

TEST_F(EyellipseData, SatisfiedInstancesAreThoseNotMarkedOtherwise) {
  create("eye1", "%kz_zr_eyellipse");
  create("eye2", "%kz_zr_eyellipse");
  create("eye3", "%kz_zr_eyellipse");
  // An output named satisfied with the value False marks eye2 as unsatisfied; eye1 and eye3 have
  // no such output, so they count as satisfied.
  host::findRule(part, "eye2")->outputs.push_back({"satisfied", "False"});
  EXPECT_TRUE(ZR_is_eyellipse_satisfied("eye1", 0, nullptr));
  EXPECT_FALSE(ZR_is_eyellipse_satisfied("eye2", 0, nullptr));
  EXPECT_FALSE(ZR_is_eyellipse_satisfied("none", 0, nullptr));
  int count = 0;
  char** names = nullptr;
  tag_t* features = nullptr;
  // The list comes back in creation order with each instance's feature tag, and the caller frees
  // each name, then the name array, then the feature array.
  ASSERT_EQ(ZR_ask_all_rules_satisfied("%kz_zr_eyellipse", 0, &count, &names, &features), 0);
  std::vector<std::string> found;
  for (int i = 0; i < count; ++i) {
    found.push_back(names[i]);
    EXPECT_EQ(features[i], host::findRule(part, names[i])->feature);
    SM_free(names[i]);
  }
  SM_free(names);
  SM_free(features);
  EXPECT_EQ(found, (std::vector<std::string>{"eye1", "eye3"}));
}

TEST_F(EyellipseData, AFeatureIsSuppressedWhenTheSessionListsIt) {
  create("eye1", "%kz_zr_eyellipse");
  create("eye2", "%kz_zr_eyellipse");
  // The session output under this call's name lists the names of the suppressed instances, and the
  // flag is asked for by feature tag.
  host::session().outputs["SUP_ask_suppress_flag"] = {"eye2"};
  const struct {
    const char* name;
    int suppressed;
  } cases[] = {{"eye1", 0}, {"eye2", 1}};
  for (const auto& c : cases) {
    int suppressed = -1;
    ASSERT_EQ(SUP_ask_suppress_flag(host::findRule(part, c.name)->feature, &suppressed), 0);
    EXPECT_EQ(suppressed, c.suppressed) << c.name;
  }
  int suppressed = -1;
  // The null tag is not a feature, so the call fails with the same code that the unknown-object
  // cases in the face-services tests get.
  EXPECT_EQ(SUP_ask_suppress_flag(NULL_TAG, &suppressed), 630001);
}

}  // namespace eyedata_test
