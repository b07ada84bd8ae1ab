// The values an A-pillar obstruction run starts from: the tool's customer
// defaults (the same in millimetre and inch parts, the turn angles signed by
// the side), and the parameters of an edited instance, with fallbacks for
// the parameters the instance does not hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/om.h"
#include "tests/vision/apowiz_test_util.h"

namespace apowiz_init_test {

using namespace apotest;
using namespace Corvane;

// create() starts a create run, while editOf() starts an edit run (mode 1) from a rule instance's
// feature. Each stores the wizard in app, so every case loop deletes the previous one first.
class ApowizInit : public ApoWizard {
 protected:
  void TearDown() override {
    if (app) OM_delete_object(app);
    ApoWizard::TearDown();
  }
  ZR_APOWIZ_app* create() {
    app = ZR_APOWIZ_build_wizard();
    ZR_APOWIZ_init_values(app, 0, NULL_TAG);
    return app;
  }
  ZR_APOWIZ_app* editOf(const char* instance) {
    app = ZR_APOWIZ_build_wizard();
    host::RuleInstance* r = host::findRule(part, instance);
    // EXPECT_NE is non-fatal, so a missing instance still runs init_values with NULL_TAG.
    EXPECT_NE(r, nullptr);
    ZR_APOWIZ_init_values(app, 1, r ? r->feature : NULL_TAG);
    return app;
  }
  // A point object of the part, the pivot point an edited instance with a
  // picked pivot point refers to (its readiness check wants one).
  tag_t pivotPoint() {
    host::Entity e;
    e.type = host::kTypePoint;
    e.name = "PIVOT";
    return host::addObject(part, e);
  }
  // This takes a pointer to one of the obstruction step's list getters. It copies out the count
  // and the allocated list, ignores count when the list is null, and frees the list with SM_free.
  std::vector<tag_t> tags(void (ZR_APOWIZ_obstruction_step::*ask)(int*, tag_t**)) {
    int count = 0;
    tag_t* list = nullptr;
    (app->askObstructionStep()->*ask)(&count, &list);
    std::vector<tag_t> out(list, list + (list ? count : 0));
    SM_free(list);
    return out;
  }
  ZR_APOWIZ_app* app = nullptr;
};

// These are the expected start values. eyeMethods holds one entry per eye step, in step order.
struct Defaults {
  int standard;
  int eyeMethods[3];
  int analysis;
  int limit;
  double target;
  double head;
  double eye;
  int side;
};

TEST_F(ApowizInit, ACreateRunTakesTheCustomerDefaultsOrTheBuiltInValuesInEitherUnit) {
  struct Case {
    const char* id;
    int units;
    std::map<std::string, std::string> keys;
    Defaults expected;
  };
  // The left side (0) turns both angles positive: head -30 reads as 30 and eye 15 stays 15.
  const std::map<std::string, std::string> left = {{"ZR_APO_STANDARD", "2"},
                                                   {"ZR_APO_EYE_METHOD", "1"},
                                                   {"ZR_APO_ANALYSIS_METHOD", "1"},
                                                   {"ZR_APO_LIMIT_METHOD", "2"},
                                                   {"ZR_APO_TARGET_OBSTRUCTION_ANGLE", "5.5"},
                                                   {"ZR_APO_DEFAULT_HEAD_ANGLE", "-30"},
                                                   {"ZR_APO_DEFAULT_EYE_ANGLE", "15"},
                                                   {"ZR_APO_A_PILLAR_SIDE", "0"}};
  // The middle eye step always starts at 2. Eye method key 2 sets step 0 to 2 but leaves step 2 at
  // 0, as in "closest point" giving {2,2,0}. Key 1 reaches both, giving {1,2,1}.
  const Case cases[] = {
      {"no keys, mm", PART_UNITS_MM, {}, {0, {0, 2, 0}, 0, 0, 6.0, 0.0, 0.0, 0}},
      {"no keys, inch", PART_UNITS_INCH, {}, {0, {0, 2, 0}, 0, 0, 6.0, 0.0, 0.0, 0}},
      {"keys, mm", PART_UNITS_MM, left, {2, {1, 2, 1}, 1, 2, 5.5, 30.0, 15.0, 0}},
      {"keys, inch", PART_UNITS_INCH, left, {2, {1, 2, 1}, 1, 2, 5.5, 30.0, 15.0, 0}},
      {"right side", PART_UNITS_MM,
       {{"ZR_APO_A_PILLAR_SIDE", "1"}, {"ZR_APO_DEFAULT_HEAD_ANGLE", "20"}, {"ZR_APO_DEFAULT_EYE_ANGLE", "-7"}},
       {0, {0, 2, 0}, 0, 0, 6.0, -20.0, -7.0, 1}},
      {"closest point", PART_UNITS_MM, {{"ZR_APO_EYE_METHOD", "2"}}, {0, {2, 2, 0}, 0, 0, 6.0, 0.0, 0.0, 0}},
      {"unreadable keys", PART_UNITS_MM,
       {{"ZR_APO_STANDARD", "two"}, {"ZR_APO_TARGET_OBSTRUCTION_ANGLE", "wide"}},
       {0, {0, 2, 0}, 0, 0, 6.0, 0.0, 0.0, 0}},
      // A code is an item of its step's choice: the last one is taken, one
      // past it or below 0 reads as no value. The angles' fields take any
      // number.
      {"the last choices", PART_UNITS_MM,
       {{"ZR_APO_STANDARD", "3"},
        {"ZR_APO_EYE_METHOD", "2"},
        {"ZR_APO_ANALYSIS_METHOD", "1"},
        {"ZR_APO_LIMIT_METHOD", "2"},
        {"ZR_APO_A_PILLAR_SIDE", "1"}},
       {3, {2, 2, 0}, 1, 2, 6.0, 0.0, 0.0, 1}},
      {"one past the choices", PART_UNITS_MM,
       {{"ZR_APO_STANDARD", "4"},
        {"ZR_APO_EYE_METHOD", "3"},
        {"ZR_APO_ANALYSIS_METHOD", "2"},
        {"ZR_APO_LIMIT_METHOD", "3"},
        {"ZR_APO_A_PILLAR_SIDE", "2"},
        {"ZR_APO_DEFAULT_HEAD_ANGLE", "20"}},
       {0, {0, 2, 0}, 0, 0, 6.0, 20.0, 0.0, 0}},
      {"codes below 0", PART_UNITS_MM,
       {{"ZR_APO_STANDARD", "-1"},
        {"ZR_APO_EYE_METHOD", "-5"},
        {"ZR_APO_ANALYSIS_METHOD", "-1"},
        {"ZR_APO_LIMIT_METHOD", "-1"},
        {"ZR_APO_A_PILLAR_SIDE", "-1"},
        {"ZR_APO_DEFAULT_EYE_ANGLE", "7"}},
       {0, {0, 2, 0}, 0, 0, 6.0, 0.0, 7.0, 0}},
      {"any angle", PART_UNITS_MM,
       {{"ZR_APO_TARGET_OBSTRUCTION_ANGLE", "-5"},
        {"ZR_APO_DEFAULT_HEAD_ANGLE", "99999999"},
        {"ZR_APO_DEFAULT_EYE_ANGLE", "-5"}},
       {0, {0, 2, 0}, 0, 0, -5.0, 99999999.0, 5.0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (app) OM_delete_object(app);
    app = nullptr;
    // The "right side" case expects standard 0 after cases that set ZR_APO_STANDARD to 2, so
    // start() must clear earlier keys.
    start(c.units);
    for (const auto& [key, value] : c.keys) host::session().customerDefaults[key] = value;
    create();
    const Defaults& e = c.expected;
    EXPECT_EQ(app->askStandardStep()->askStandard(), e.standard);
    // All three eye steps are checked, and none starts with a picked point.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(app->askEyeStepAt(i)->askEyeMethod(), e.eyeMethods[i]) << "eye step " << i;
      EXPECT_EQ(app->askEyeStepAt(i)->askEyePointTag(), NULL_TAG);
    }
    ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
    EXPECT_EQ(obstruction->askObstructionMethod(), e.analysis);
    EXPECT_EQ(obstruction->askLimitMethod(), e.limit);
    EXPECT_DOUBLE_EQ(obstruction->askObstructionAngle(), e.target);
    EXPECT_EQ(obstruction->askAPillarGeomCollector(), NULL_TAG);
    EXPECT_EQ(obstruction->askLimitationGeomCollector(), NULL_TAG);
    EXPECT_EQ(app->askEecStep()->askAdditionalGeomCollector(), NULL_TAG);
    ZR_APOWIZ_report_step* report = app->askReportStep();
    EXPECT_DOUBLE_EQ(report->askHeadAngle(), e.head);
    EXPECT_DOUBLE_EQ(report->askEyeAngle(), e.eye);
    EXPECT_EQ(report->askAPillarSide(), e.side);
    // A create run: a new name, nothing done yet, the eyellipse from the
    // work part with its percentile choice on.
    char rule[ZR_APOWIZ_TEXT_SIZE];
    // The first create run in a fresh part is named apo1.
    app->askRuleName(rule);
    EXPECT_STREQ(rule, "apo1");
    EXPECT_FALSE(app->isEdit());
    for (int i = 0; i < app->askTotalNumSteps(); ++i)
      EXPECT_FALSE(static_cast<ZR_WIZ_design_step*>(app->getStepAtTotalIndex(i))->askStatus());
    ZR_APOWIZ_eyellipse_step* eyellipse = app->askEyellipseStep();
    EXPECT_TRUE(eyellipse->askPercentItemOnoff());
    // The outputs are seeded with values other than the expected ones, so each assertion proves
    // askEyePart wrote that output.
    tag_t eyePart = 1;
    ZR_eye_select_t scope = ZR_EYE_SELECT_PART;
    bool loaded = false;
    eyellipse->askEyePart(&eyePart, &scope, &loaded);
    EXPECT_EQ(eyePart, NULL_TAG);
    EXPECT_EQ(scope, ZR_EYE_SELECT_WORK_PART);
    EXPECT_TRUE(loaded);
    char* feature = nullptr;
    char* instance = nullptr;
    eyellipse->askEyellipse(&feature, &instance);
    EXPECT_EQ(feature, nullptr);
    EXPECT_EQ(instance, nullptr);
    SM_free(feature);
    SM_free(instance);
  }
}

TEST_F(ApowizInit, AnEditReadsTheInstanceAndFallsBackForWhatItDoesNotHold) {
  // An SAE class A eyellipse with its eye points and both percentiles, so
  // that the stored choice of the 99th is one it offers.
  {
    const char* names[] = {"Population_Percentile", "Eyellipse_Vehicle_Class", "Eyellipse_SAE_Eye_Points"};
    const char* values[] = {"5", "0", "True"};
    // All three parameters are passed, and a 0 return is required.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eye1", "%kz_zr_eyellipse", 3, names, values), 0);
  }
  // The pivot point's tag is stored as decimal text, in the form an instance holds for its picked
  // point.
  const std::string pivot = std::to_string(pivotPoint());
  struct Case {
    const char* id;
    std::vector<std::pair<std::string, std::string>> params;
    int standard, eyeMethod, analysis, limit;
    double target;
    std::vector<double> limitPoint;
    std::vector<double> eyePoint;
    std::string eyellipse;
    int percentile;
    int side;
    double head, eye;
  };
  // The eyellipse parameter "root:eye1:" reads back as the instance name eye1. With side 1, head
  // -20 and eye -5 are kept negative.
  const Case cases[] = {
      {"SAE A with an eyellipse, measuring",
       {{"standard", "0"},
        {"EyeMethod", "0"},
        {"eyellipse", "root:eye1:"},
        {"eyellipse_percentile", "1"},
        {"AnalysisMethod", "0"},
        {"a_pillar_side_input", "1"},
        {"head_angle_limit", "-20.000000"},
        {"eye_angle_limit", "-5.000000"}},
       0, 0, 0, 0, 6.0, {0, 0, 0}, {0, 0, 0}, "eye1", 1, 1, -20.0, -5.0},
      {"GB with a pivot point, criteria by a limit point",
       {{"standard", "3"},
        {"EyeMethod", "1"},
        {"Existing_P_point", "point(100.000000,-350.000000,900.000000)"},
        {"Existing_P_point_input", pivot},
        {"AnalysisMethod", "1"},
        {"LimitMethod", "0"},
        {"TargetAngle", "4.500000"},
        {"LimitPoint", "point(1200.000000,-600.000000,1100.000000)"},
        {"a_pillar_side_input", "0"},
        {"head_angle_limit", "30.000000"},
        {"eye_angle_limit", "10.000000"}},
       3, 1, 1, 0, 4.5, {1200, -600, 1100}, {100, -350, 900}, "", 0, 0, 30.0, 10.0},
      // Nothing stored: every reader falls back, not what a customer default
      // or an earlier reading left.
      {"an empty instance", {}, 0, 0, 0, 0, 6.0, {0, 0, 0}, {0, 0, 0}, "", 0, 0, 0.0, 0.0},
  };
  // These customer defaults differ from every fallback, so the empty instance, which expects
  // standard 0, head 0 and side 0, shows that an edit ignores them.
  host::session().customerDefaults["ZR_APO_STANDARD"] = "2";
  host::session().customerDefaults["ZR_APO_DEFAULT_HEAD_ANGLE"] = "40";
  host::session().customerDefaults["ZR_APO_A_PILLAR_SIDE"] = "1";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (app) OM_delete_object(app);
    app = nullptr;
    // Each case writes its own instance, named apo1, apo2 and so on.
    const std::string name = "apo" + std::to_string(++n);
    writeInstance(name.c_str(), c.params);
    // An instance that looks from an eyellipse but names none has its
    // eyellipse step reported by the readiness check.
    const bool lacksEyellipse = c.eyeMethod != ZR_APOWIZ_EYE_PIVOT && c.eyellipse.empty();
    host::user().addAll(lacksEyellipse ? json::array({{{"message", "Input Validation"}, {"press", "OK"}}})
                                       : json::array());
    editOf(name.c_str());
    EXPECT_TRUE(host::user().done());
    char rule[ZR_APOWIZ_TEXT_SIZE];
    app->askRuleName(rule);
    EXPECT_EQ(std::string(rule), name);
    EXPECT_TRUE(app->isEdit());
    // In an edit every step is marked done. Every result is true except the eyellipse step's when
    // the instance lacks an eyellipse.
    for (int i = 0; i < app->askTotalNumSteps(); ++i) {
      auto* step = static_cast<ZR_WIZ_design_step*>(app->getStepAtTotalIndex(i));
      EXPECT_TRUE(step->askStatus());
      EXPECT_EQ(step->askResult(), !(lacksEyellipse && step == app->askEyellipseStep())) << step->askLabel();
    }
    EXPECT_EQ(app->askStandardStep()->askStandard(), c.standard);
    EXPECT_EQ(app->askEyeStep()->askEyeMethod(), c.eyeMethod);
    double point[3];
    app->askEyeStep()->askEyePoint(point);
    // The eye point is parsed from the point(...) text in Existing_P_point, and it reads 0,0,0
    // when that text is absent.
    EXPECT_EQ(std::vector<double>(point, point + 3), c.eyePoint);
    char* feature = nullptr;
    char* instance = nullptr;
    app->askEyellipseStep()->askEyellipse(&feature, &instance);
    EXPECT_EQ(instance ? std::string(instance) : std::string(), c.eyellipse);
    SM_free(feature);
    SM_free(instance);
    // The percentile is compared only when an eyellipse is named. Case 1 stored choice 1, the
    // 99th.
    if (!c.eyellipse.empty()) {
      ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
      app->askEyellipseStep()->askEyePercentile(&percentile);
      EXPECT_EQ(percentile, c.percentile);
    }
    ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
    EXPECT_EQ(obstruction->askObstructionMethod(), c.analysis);
    EXPECT_EQ(obstruction->askLimitMethod(), c.limit);
    EXPECT_DOUBLE_EQ(obstruction->askObstructionAngle(), c.target);
    obstruction->askLimitPoint(point);
    EXPECT_EQ(std::vector<double>(point, point + 3), c.limitPoint);
    ZR_APOWIZ_report_step* report = app->askReportStep();
    EXPECT_EQ(report->askAPillarSide(), c.side);
    EXPECT_DOUBLE_EQ(report->askHeadAngle(), c.head);
    EXPECT_DOUBLE_EQ(report->askEyeAngle(), c.eye);
    // No case stores A-pillar geometry, so the list stays empty.
    EXPECT_TRUE(tags(&ZR_APOWIZ_obstruction_step::askAPillarGeom).empty());
  }
}

TEST_F(ApowizInit, AnEditTakesTheGeometryListsAndOnlyASingleCollector) {
  const tag_t a = face("A_PILLAR"), b = face("A_PILLAR_TRIM"), band = face("SHADE_BAND");
  const std::string pivot = std::to_string(pivotPoint());
  // The lambda formats tags as instance list text; for example, tags 5 and 7 become "{5,7}" and no
  // tags become "{}".
  auto list = [](std::vector<tag_t> tags) {
    std::string text = "{";
    for (std::size_t i = 0; i < tags.size(); ++i) text += (i ? "," : "") + std::to_string(tags[i]);
    return text + "}";
  };
  struct Case {
    const char* id;
    std::string standard;
    std::string collector;
    std::vector<tag_t> geometry;
    tag_t geometryCollector;
    std::vector<tag_t> additional;
    tag_t additionalCollector;
  };
  // A collector list with one tag gives that tag, and two tags or "{}" give NULL_TAG. SAE
  // (standard 0) reads no additional geometry, while standards 2 and 3 read the shade band as both
  // the list and its collector.
  const Case cases[] = {
      {"SAE reads no additional geometry", "0", list({a}), {a, b}, a, {}, NULL_TAG},
      {"two collectors are none", "2", list({a, b}), {a, b}, NULL_TAG, {band}, band},
      {"GB reads the additional geometry", "3", "{}", {a, b}, NULL_TAG, {band}, band},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (app) OM_delete_object(app);
    app = nullptr;
    const std::string name = "apo" + std::to_string(++n);
    writeInstance(name.c_str(), {{"standard", c.standard},
                                 {"EyeMethod", "1"},
                                 {"Existing_P_point_input", pivot},
                                 {"AnalysisMethod", "0"},
                                 {"APillarGeom_used", list({a, b})},
                                 {"APillarGeom_collector", c.collector},
                                 {"AdditionalGeometry_used", list({band})},
                                 {"AdditionalGeometry_collector", list({band})}});
    editOf(name.c_str());
    EXPECT_EQ(tags(&ZR_APOWIZ_obstruction_step::askAPillarGeom), c.geometry);
    EXPECT_EQ(app->askObstructionStep()->askAPillarGeomCollector(), c.geometryCollector);
    int count = 0;
    tag_t* extra = nullptr;
    app->askEecStep()->askAdditionalGeom(&count, &extra);
    // A null list reads as empty whatever count says.
    EXPECT_EQ(std::vector<tag_t>(extra, extra + (extra ? count : 0)), c.additional);
    SM_free(extra);
    EXPECT_EQ(app->askEecStep()->askAdditionalGeomCollector(), c.additionalCollector);
  }
}

}  // namespace apowiz_init_test
