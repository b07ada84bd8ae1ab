// The A-pillar obstruction wizard's report step: the instance's parameters
// for each configuration as the writer leaves them in the part, the rewrite
// of an existing instance, the angle limit form driven by the user (side,
// signs, clamps), the result table read from the validation checkers, and
// a failing rule or host call undone with the step going Back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_wiz_eye_step_definitions.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/om.h"
#include "host/validation.h"
#include "tests/vision/apowiz_test_util.h"
#include "vision/zr_apowiz_report.h"
#include "vision/zr_apowiz_rule.h"

namespace apowiz_report_test {

using apotest::ApoWizard;
using apotest::json;
using apotest::step;
using namespace Corvane;
using Params = std::vector<std::pair<std::string, std::string>>;

// Rule parameters carry object tags as plain decimal text, so expected values are built with
// to_string on the same tag.
std::string tagText(tag_t t) { return std::to_string(t); }

// The picture a status item of a dialog event shows: its name without the
// "#n" of a repeated picture; "" for an item that is no picture.
std::string picture(const json& item) {
  // value() gives "" when the item has no "name" key, so an item that shows no picture compares as
  // "".
  const std::string name = item.value("name", "");
  // find gives npos when there is no '#', and substr(0, npos) keeps the whole name. For example,
  // "delete_sc#2" becomes "delete_sc".
  return name.substr(0, name.find('#'));
}

// The writer on a wizard built outside a run, its steps set as the dialogs
// would leave them.
class ApowizWriter : public ApoWizard {
 protected:
  // These defaults are set before build, so they are the SAE criteria that the first writer test
  // expects in Required_Data as 6, 30 and 60.
  void SetUp() override {
    ApoWizard::SetUp();
    host::session().customerDefaults["ZR_APO_CRT_ANG_OBSTRUCTION_SAE"] = "6";
    host::session().customerDefaults["ZR_APO_CRT_ANG_EYE_ROTATION_SAE"] = "30";
    host::session().customerDefaults["ZR_APO_CRT_ANG_HEAD_TURN_SAE"] = "60";
    build();
  }
  // The pointer is nulled after deletion, so a later build or TearDown after a test that already
  // dropped the app (as fresh does) deletes nothing twice.
  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    ApoWizard::TearDown();
  }
  // A test that changes customer defaults calls this again, so the new wizard is built after the
  // change. Any earlier wizard is deleted first.
  void build() {
    if (app) OM_delete_object(app);
    app = ZR_APOWIZ_build_wizard();
    ZR_APOWIZ_init_values(app, 0, NULL_TAG);
  }
  // The point is added to the current part and its tag is returned. Tests compare either that tag
  // or the coordinates given here.
  tag_t point(const char* name, double x, double y, double z) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.name = name;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
    return host::addObject(part, e);
  }
  // This builds a smart collector holding one rule over the given objects. The owner may be a part
  // other than the work part, which the outside-objects test relies on.
  tag_t collector(tag_t owner, const std::vector<tag_t>& objects) {
    host::Entity e;
    e.type = host::kTypeSmartCollector;
    e.rules.push_back(host::ruleText(0, objects));
    return host::addObject(owner, e);
  }
  void standard(int s) { app->askStandardStep()->setStandard(s); }
  ZR_APOWIZ_obstruction_step* obstruction() { return app->askObstructionStep(); }
  // The parameters of instance "apo1" are read in their stored order. The list is empty when no
  // instance was written, so a comparison then fails instead of dereferencing null.
  Params written() {
    Params out;
    host::RuleInstance* r = host::findRule(part, "apo1");
    if (!r) return out;
    for (const host::RuleParam& p : r->params) out.emplace_back(p.name, p.value);
    return out;
  }
  ZR_APOWIZ_app* app = nullptr;
};

// With SAE class A and the measure method, the picked pivot is written by its tag and the two
// faces as a brace list. The collector is written as {} because none was set. No source key is
// set, so source type 0 follows, with the defaults' three criteria and three fixed property names.
TEST_F(ApowizWriter, SaeClassAWithDataRequirementsWritesThreeValuesAndTheFixedNames) {
  standard(ZR_APOWIZ_SAE_CLASS_A);
  const tag_t pivot = point("P", 1, 2, 3);
  app->askEyeStepAt(0)->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
  app->askEyeStepAt(0)->setEyePointTag(pivot);
  const tag_t faces[2] = {face("F1"), face("F2")};
  obstruction()->setObstructionMethod(ZR_APOWIZ_MEASURE);
  obstruction()->setAPillarGeom(2, faces);
  // A return of 0 means the rule was written. The exception test below expects 9 for a host
  // exception and the rule's own rcode when the rule fails.
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  const Params expected = {
      {"standard", "0"},
      {"EyeMethod", "1"},
      {"Existing_P_point_input", tagText(pivot)},
      {"AnalysisMethod", "0"},
      {"A_pillar_geometry", "{" + tagText(faces[0]) + "," + tagText(faces[1]) + "}"},
      {"APillarGeom_collector", "{}"},
      {"a_pillar_side_input", "0"},
      {"head_angle_limit", "0.000000"},
      {"eye_angle_limit", "0.000000"},
      {"inTree?", "FALSE"},
      {"Required_Source_Type", "0"},
      {"Required_Data", "{6.000000, 30.000000, 60.000000}"},
      {"Required_Property_Names", "{\"Obstruction Angle\", \"Eye Rotation Angle\", \"Head Turn Angle\"}"},
  };
  // Params is a vector of pairs, so both the names and their order are checked.
  EXPECT_EQ(written(), expected);
  EXPECT_EQ(host::findRule(part, "apo1")->ruleClass, apotest::kRuleClass);
}

// GB with source type 1 writes a project name and property names instead of criteria. Each quote
// becomes \" and each backslash becomes \\, and each text is wrapped in quotes. GB gets two
// property names only: obstruction and head turn. Because a collector is set, it is written in
// braces and A_pillar_geometry is left as {}.
TEST_F(ApowizWriter, GbWithProjectRequirementsEscapesTheTextsAndKeepsTheCollectorInPlaceOfTheList) {
  auto& d = host::session().customerDefaults;
  d["ZR_REQUIREMENT_SETTING_APO_TYPE_UNX"] = "1";
  d["ZR_APO_GB_PROJ_NAME"] = "Car \"X\" \\ 1";
  d["ZR_APO_GB_OBSTRUCTION_ANG_PROPERTY_NAME"] = "obst\"";
  d["ZR_APO_GB_HEAD_TURN_ANG_PROPERTY_NAME"] = "head";
  // The wizard is rebuilt after the GB defaults are set, so the texts it writes are the ones given
  // above.
  build();
  standard(ZR_APOWIZ_GB);
  // The eye step at index 2 is the one this GB run uses. With the points method, the eyellipse
  // step's instance and percentile are written instead of a pivot point.
  app->askEyeStepAt(2)->setEyeMethod(ZR_APOWIZ_EYE_POINTS);
  char feature[] = "", instance[] = "ELL1";
  app->askEyellipseStep()->setEyellipse(feature, instance);
  app->askEyellipseStep()->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(1));
  const tag_t pillar = face("F1");
  const tag_t pillarCollector = collector(part, {pillar});
  obstruction()->setObstructionMethod(ZR_APOWIZ_MEASURE);
  obstruction()->setAPillarGeom(1, &pillar);
  obstruction()->setAPillarGeomCollector(pillarCollector);
  const tag_t band = face("B1");
  // The additional geometry has no collector, so its list is written and its collector parameter
  // stays {}.
  app->askEecStep()->setAdditionalGeom(1, &band);
  // Side 1 and a head angle of -45 are written as given. The eye angle was not set and is written
  // as 0.000000.
  app->askReportStep()->setAPillarSide(1);
  app->askReportStep()->setHeadAngle(-45.0);
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  const Params expected = {
      {"standard", "3"},
      {"EyeMethod", "0"},
      {"eyellipse", "root:ELL1:"},
      {"eyellipse_percentile", "1"},
      {"AnalysisMethod", "0"},
      {"A_pillar_geometry", "{}"},
      {"APillarGeom_collector", "{" + tagText(pillarCollector) + "}"},
      {"AdditionalGeometry", "{" + tagText(band) + "}"},
      {"AdditionalGeometry_collector", "{}"},
      {"a_pillar_side_input", "1"},
      {"head_angle_limit", "-45.000000"},
      {"eye_angle_limit", "0.000000"},
      {"inTree?", "FALSE"},
      {"Required_Source_Type", "1"},
      {"Required_Project_Name", "\"Car \\\"X\\\" \\\\ 1\""},
      {"Required_Property_Names", "{\"obst\\\"\", \"head\"}"},
  };
  // Index 14 is Required_Project_Name; the check below parses its escaped literal back to the
  // original text.
  EXPECT_EQ(written(), expected);
  // The rule engine reads the texts back as they were given.
  EXPECT_EQ(host::parseRuleLiteral(expected[14].second).text, "Car \"X\" \\ 1");
}

// Each limit method writes its own parameters after LimitMethod: angles write none, a limit point
// writes its tag, and limitation geometry writes a list and an empty collector. Source 5 adds PQ
// ids. Source 7 is written as type 0 and adds the data and names.
TEST_F(ApowizWriter, LimitsWriteTheirPointsOrGeometryAndTheAngleLimitsNoRequirement) {
  struct Case {
    const char* id;
    int standard, limit, source;
    Params tail;  // from "LimitMethod" on
  };
  // Each case starts from a fresh part, so the objects have the same tags.
  auto fresh = [&] {
    // The app is dropped before start() replaces the part. Because the new part numbers its
    // objects from the same start, the point and face made next get the same tags each time.
    if (app) OM_delete_object(app);
    app = nullptr;
    start(PART_UNITS_MM);
    return std::make_pair(point("L", 4, 5, 6), face("LF"));
  };
  // These tags, taken before the loop, match the ones each case's fresh() creates again, so the
  // case table can use them.
  const auto [limitPoint, limitFace] = fresh();
  // The cases check that the point and the geometry, although both are set in every case, are
  // written only under the limit method that selects them.
  const Case cases[] = {
      {"angle limits: no requirement parameter", 1, ZR_APOWIZ_LIMIT_ANGLES, 0,
       {{"LimitMethod", "2"}, {"TargetAngle", "6.000000"}}},
      {"a limit point with ids", 2, ZR_APOWIZ_LIMIT_POINT, 5,
       {{"LimitMethod", "0"}, {"TargetAngle", "6.000000"}, {"LimitPoint_input", tagText(limitPoint)}}},
      // A number that names no source is no setting: the data source.
      {"limitation geometry, no source set", 0, ZR_APOWIZ_LIMIT_GEOMETRY, 7,
       {{"LimitMethod", "1"},
        {"TargetAngle", "6.000000"},
        {"LimitGeometry", "{" + tagText(limitFace) + "}"},
        {"LimitGeometry_collector", "{}"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fresh();
    // The source type changes per case. The two ID_REV keys are set in every case but appear only
    // when the source is 5, as Required_PQ_Ids.
    host::session().customerDefaults["ZR_REQUIREMENT_SETTING_APO_TYPE_UNX"] = std::to_string(c.source);
    host::session().customerDefaults["ZR_APO_EEC_OBSTRUCTION_ANG_ID_REV"] = "A/1";
    host::session().customerDefaults["ZR_APO_EEC_HEAD_TURN_ANG_ID_REV"] = "B/2";
    build();
    standard(c.standard);
    // The eye step page is chosen by standard, so each case sets the pivot on the page its
    // standard uses.
    ZR_APOWIZ_eye_step* eye = app->askEyeStepAt(ZR_APOWIZ_eye_step_of_standard(c.standard));
    eye->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
    const double at[3] = {1.0, 2.0, 3.0};
    // Only coordinates are set, with no tag, so the pivot is written as a point(...) literal
    // rather than a reference.
    eye->setEyePoint(at);
    obstruction()->setObstructionMethod(ZR_APOWIZ_CRITERIA);
    obstruction()->setLimitMethod(c.limit);
    obstruction()->setLimitPointTag(limitPoint);
    obstruction()->setLimitationGeom(1, &limitFace);
    ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0) << testutil::events("exception").back().dump();
    // The first four parameters are the same in every case; the case's tail and the common block
    // follow in that order.
    Params expected = {{"standard", std::to_string(c.standard)},
                       {"EyeMethod", "1"},
                       {"Existing_P_point_input", "point(1.000000,2.000000,3.000000)"},
                       {"AnalysisMethod", "1"}};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    const Params common = {{"a_pillar_side_input", "0"},
                           {"head_angle_limit", "0.000000"},
                           {"eye_angle_limit", "0.000000"},
                           {"inTree?", "FALSE"},
                           {"Required_Source_Type", std::to_string(c.source == 7 ? 0 : c.source)}};
    expected.insert(expected.end(), common.begin(), common.end());
    if (c.source == 5) expected.push_back({"Required_PQ_Ids", "{\"A/1\", \"B/2\"}"});
    // After fresh() the SAE criteria defaults from SetUp are gone, so the data written for source
    // 7 is three zeros.
    if (c.source == 7) {
      expected.push_back({"Required_Data", "{0.000000, 0.000000, 0.000000}"});
      expected.push_back(
          {"Required_Property_Names", "{\"Obstruction Angle\", \"Eye Rotation Angle\", \"Head Turn Angle\"}"});
    }
    EXPECT_EQ(written(), expected);
    // The rows declare the same instance.
    ZR_APOWIZ_rule_data d;
    d.standard = c.standard;
    d.eyeMethod = ZR_APOWIZ_EYE_PIVOT;
    d.analysisMethod = ZR_APOWIZ_CRITERIA;
    d.limitMethod = c.limit;
    d.requiredSourceType = c.source == 7 ? 0 : c.source;
    ZR_APOWIZ_rule_decide(&d);
    std::vector<std::string> names;
    for (const auto& p : expected) names.push_back(p.first);
    EXPECT_EQ(tessun::rowNames(ZR_APOWIZ_rule_rows(), d), names);
  }
}

// A point object picked in the eye step's dialog is the pivot point: the
// dialog stays open with Next available (no point dialog asks), and the
// rule follows the object by its reference.
TEST_F(ApowizWriter, APivotPointPickedInTheEyeDialogIsKeptAndWrittenByItsReference) {
  // The point is made before the dialog runs, so the scripted pick can find it by its name
  // "PIVOT".
  const tag_t pivot = point("PIVOT", 7, 8, 9);
  standard(ZR_APOWIZ_SAE_CLASS_A);
  ZR_APOWIZ_eye_step* eye = app->askEyeStepAt(0);
  eye->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
  // There are two scripted answers: the pick, then Next, which must already be available. Any
  // answer left over fails the check on done().
  host::user().addAll(json::array({{{"dialog", "Eye Definition Step"}, {"pick", "PIVOT"}},
                                   {{"dialog", "Eye Definition Step"}, {"next_available", true}, {"do", "next"}}}));
  EXPECT_EQ(eye->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  EXPECT_TRUE(testutil::events("point").empty()) << "no point dialog asked";
  EXPECT_EQ(eye->askEyePointTag(), pivot);
  double at[3];
  eye->askEyePoint(at);
  // The coordinates come from the picked object, here 7, 8 and 9.
  EXPECT_EQ(std::vector<double>(at, at + 3), std::vector<double>({7.0, 8.0, 9.0}));
  EXPECT_TRUE(eye->CheckInput());
  obstruction()->setObstructionMethod(ZR_APOWIZ_CRITERIA);
  obstruction()->setLimitMethod(ZR_APOWIZ_LIMIT_ANGLES);
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  const Params params = written();
  ASSERT_GE(params.size(), 3u);
  // Index 2 follows standard and EyeMethod. The pivot is written as the tag, not as a point
  // literal.
  EXPECT_EQ(params[2], Params::value_type("Existing_P_point_input", tagText(pivot)));
}

TEST_F(ApowizWriter, ObjectsOutsideTheWorkPartDropTheirCollectorAndAreWrittenAsTheirExtracts) {
  const tag_t work = part;
  // The face "OUT" is made in a second part, so it lies outside the work part.
  const tag_t body = host::newPart("body", PART_UNITS_MM, false);
  host::Entity e;
  e.type = host::kTypeSolid;
  e.subtype = host::kSolidFace;
  e.name = "OUT";
  const tag_t other = host::addObject(body, e);
  // The work part is a component of the assembly shown.
  host::session().model.displayPart = body;
  const tag_t inside = face("IN");
  const tag_t pillars[2] = {inside, other};
  // The collector lives in the work part but covers only one of the two listed faces.
  const tag_t dropped = collector(work, {inside});
  standard(ZR_APOWIZ_SAE_CLASS_A);
  app->askEyeStepAt(0)->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
  obstruction()->setObstructionMethod(ZR_APOWIZ_MEASURE);
  obstruction()->setAPillarGeom(2, pillars);
  obstruction()->setAPillarGeomCollector(dropped);
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  // Writing clears the step's collector, because a listed object came from outside the work part.
  EXPECT_EQ(obstruction()->askAPillarGeomCollector(), NULL_TAG);
  const Params params = written();
  ASSERT_GE(params.size(), 6u);
  EXPECT_EQ(params[4].first, "A_pillar_geometry");
  const host::RuleValue list = host::parseRuleLiteral(params[4].second);
  ASSERT_EQ(list.items.size(), 2u);
  // The inside face keeps its own tag in the list.
  EXPECT_EQ(list.items[0].integer, static_cast<long>(inside));
  // The outside face is replaced by an extract created in the work part and named after it.
  const host::Entity* extract = host::findObject(static_cast<tag_t>(list.items[1].integer));
  ASSERT_NE(extract, nullptr);
  EXPECT_EQ(extract->name, "EXTRACT(OUT)");
  EXPECT_EQ(extract->part, work);
  EXPECT_EQ(params[5], (std::pair<std::string, std::string>("APillarGeom_collector", "{}")));
}

// A rewrite deletes exactly the rules it is about to write again, in the same order. A rule added
// by hand to the instance survives with its value.
TEST_F(ApowizWriter, ARewriteDeletesOnlyTheRulesItWritesAgain) {
  standard(ZR_APOWIZ_SAE_CLASS_A);
  app->askEyeStepAt(0)->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
  obstruction()->setObstructionMethod(ZR_APOWIZ_CRITERIA);
  obstruction()->setLimitMethod(ZR_APOWIZ_LIMIT_ANGLES);
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  // The first write creates the instance, so its last call is no deletion.
  EXPECT_TRUE(testutil::events("call").empty() ||
              testutil::events("call").back()["call"] != "KBL_delete_instance_rule");
  // display_layer is a rule the wizard does not write; it must come through the rewrite.
  ASSERT_EQ(ZR_RL_create_rule("root:apo1:", "display_layer", "Integer", "7"), 0);
  app->askReportStep()->setHeadAngle(20.0);
  // Only the calls made by the second write are counted.
  const std::size_t before = testutil::events("call").size();
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  std::vector<std::string> deleted;
  const std::vector<json> calls = testutil::events("call");
  for (std::size_t i = before; i < calls.size(); ++i)
    if (calls[i]["call"] == "KBL_delete_instance_rule") {
      EXPECT_EQ(calls[i]["instance"], "root:apo1:");
      deleted.push_back(calls[i]["rule"]);
    }
  std::vector<std::string> names;
  for (const auto& [name, value] : written())
    if (name != "display_layer") names.push_back(name);
  EXPECT_EQ(deleted, names);
  Params params = written();
  EXPECT_EQ(params.back(), (std::pair<std::string, std::string>("display_layer", "7")));
}

// ---- the step in a run --------------------------------------------------------

// An edit of an instance with a pivot point, jumping to the report through
// the navigator.
class ApowizReportRun : public ApoWizard {
 protected:
  // The pivot is a face named "P", stored by its tag. The instance uses angle limits with a target
  // angle of -7.5, and the side, head and eye are given per test.
  void writeAngles(int standard, int side, double head, double eye) {
    pivot = face("P");
    writeInstance("apo1", {{"standard", std::to_string(standard)},
                           {"EyeMethod", "1"},
                           {"Existing_P_point_input", std::to_string(pivot)},
                           {"AnalysisMethod", "1"},
                           {"LimitMethod", "2"},
                           {"TargetAngle", "-7.5"},
                           {"a_pillar_side_input", std::to_string(side)},
                           {"head_angle_limit", std::to_string(head)},
                           {"eye_angle_limit", std::to_string(eye)}});
  }
  // This is the measure method with one pillar face and one additional face. The pillar is on side
  // 0.
  void writeMeasure(int standard) {
    pivot = face("P");
    const tag_t pillar = face("F1");
    const tag_t band = face("B1");
    writeInstance("apo1", {{"standard", std::to_string(standard)},
                           {"EyeMethod", "1"},
                           {"Existing_P_point_input", std::to_string(pivot)},
                           {"AnalysisMethod", "0"},
                           {"A_pillar_geometry", "{" + std::to_string(pillar) + "}"},
                           {"AdditionalGeometry", "{" + std::to_string(band) + "}"},
                           {"a_pillar_side_input", "0"}});
  }
  // The answer, given on the welcome step, jumps straight to the report step through the
  // navigator's Edit on the "Result" node.
  static json toReport() {
    return {{"dialog", "WelcomeStep"}, {"navigator", {{"node", "Result"}, {"action", "Edit"}}}};
  }
  // "(none)" marks a parameter the instance does not have. The instance itself must exist, because
  // findRule's result is dereferenced.
  std::string param(const char* name) {
    const std::string* v = host::ruleValue(*host::findRule(part, "apo1"), name);
    return v ? *v : "(none)";
  }
  // The items of the last report dialog shown.
  static json lastReport() {
    json last;
    for (const json& e : testutil::events("dialog"))
      if (e["dialog"] == "Report Step") last = e;
    return last.is_null() ? json() : last["items"];
  }
  tag_t pivot = NULL_TAG;
};

// Choosing the right side makes both angles negative: a head angle of 10 is written as -10, and
// the eye angle is written as -30 in place of the instance's 12. TargetAngle is written back as
// -7.500000, and Required_Data stays absent.
TEST_F(ApowizReportRun, SaeHeadTurnOnTheRightSignsBothAnglesAndLocksTheEye) {
  writeAngles(0, 0, 0.0, 12.0);
  EXPECT_EQ(edit("apo1", json::array({toReport(),
                                      {{"dialog", "Report Step"},
                                       {"set", {{"@35", "Right Side"}, {"@33", 10.0}}},
                                       {"do", "finish"}}})),
            MT_FINISH);
  EXPECT_EQ(param("a_pillar_side_input"), "1");
  EXPECT_EQ(param("head_angle_limit"), "-10.000000");
  EXPECT_EQ(param("eye_angle_limit"), "-30.000000");
  EXPECT_EQ(param("TargetAngle"), "-7.500000");
  EXPECT_EQ(param("Required_Data"), "(none)");
  const json items = lastReport();
  ASSERT_EQ(items.size(), 44u);
  // Shown as the dialog opened: the eye free while the head looks ahead;
  // the criteria the target's size; the table and buttons hidden.
  EXPECT_EQ(items[27]["text"], "7.50");
  // The target angle of -7.5 is shown as its size with two decimals, "7.50".
  EXPECT_EQ(items[30].value("value", json()), 12.0);
  EXPECT_EQ(items[30].value("sensitive", true), true);
  for (int hidden : {2, 7, 20, 37, 38}) EXPECT_EQ(items[hidden].value("visible", true), false) << hidden;
  EXPECT_EQ(items[0]["text"], "This step allows you to modify the head/eye angle to update criteria geometries.");
}

// The instance's head angle of -15 is shown as 15 in item 33. Because the head has turned, eye
// items 30 and 31 are insensitive.
TEST_F(ApowizReportRun, TheEyeScaleIsLockedOnceTheHeadTurns) {
  writeAngles(1, 1, -15.0, -30.0);
  EXPECT_EQ(edit("apo1", json::array({toReport(), step("Report Step", "cancel")})), MT_CANCEL);
  const json items = lastReport();
  ASSERT_EQ(items.size(), 44u);
  EXPECT_EQ(items[30].value("sensitive", true), false);
  EXPECT_EQ(items[31].value("sensitive", true), false);
  EXPECT_EQ(items[33]["value"], 15.0);
}

// EEC clamps a head value of 75 to 60 and writes an eye angle of 0, even though the instance had
// 12.
TEST_F(ApowizReportRun, EecWritesNoEyeAngleAndClampsTheHeadScaleAtSixty) {
  writeAngles(2, 0, 20.0, 12.0);
  EXPECT_EQ(edit("apo1", json::array({toReport(),
                                      {{"dialog", "Report Step"}, {"set", {{"@32", 75.0}}}, {"do", "finish"}}})),
            MT_FINISH);
  EXPECT_EQ(param("head_angle_limit"), "60.000000");
  EXPECT_EQ(param("eye_angle_limit"), "0.000000");
  EXPECT_EQ(param("a_pillar_side_input"), "0");
}

// Each result row spans four items starting at item 7: the picture at item 7+4r, the criterion at
// item 9+4r and the value at item 10+4r. The eye row starts at item 11 and is shown only for SAE.
TEST_F(ApowizReportRun, TheResultTableShowsEachCheckerAndHidesTheEyeRowOutsideSae) {
  struct Case {
    int standard;
    json rows;  // status, criteria, value per row
    bool eyeRow;
  };
  // GB's head criterion of 40 fails for 43.20, where SAE's 60 passes it. The hidden GB eye row
  // still carries text in a form different from the others.
  const Case cases[] = {
      {0,
       {{"delete_sc", "<= 6.00", "6.20"},
        {"checkgreen_sc", "<= 30.00", "30.00"},
        {"checkgreen_sc", "<= 60.00", "43.20"}},
       true},
      {3, {{"delete_sc", "<= 6.00", "6.20"}, {"checkgreen_sc", "<=30", "30"}, {"delete_sc", "<= 40.00", "43.20"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    start(PART_UNITS_MM);
    auto& d = host::session().customerDefaults;
    d["ZR_APO_CRT_ANG_OBSTRUCTION_SAE"] = "6";
    d["ZR_APO_CRT_ANG_EYE_ROTATION_SAE"] = "30";
    d["ZR_APO_CRT_ANG_HEAD_TURN_SAE"] = "60";
    d["ZR_APO_CRT_ANG_OBSTRUCTION_GB"] = "6";
    d["ZR_APO_CRT_ANG_HEAD_TURN_GB"] = "40";
    // With "obstruction?" set to FALSE, item 21 shows the no-obstruction text. Side 0 gives the
    // left-side text in item 20.
    host::session().outputs[apotest::kRuleClass]["obstruction?"] = "FALSE";
    writeMeasure(c.standard);
    EXPECT_EQ(edit("apo1", json::array({toReport(), step("Report Step", "finish")})), MT_FINISH);
    const json items = lastReport();
    ASSERT_EQ(items.size(), 44u);
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(picture(items[7 + row * 4]), c.rows[row][0]);
      EXPECT_EQ(items[9 + row * 4]["text"], c.rows[row][1]);
      EXPECT_EQ(items[10 + row * 4]["text"], c.rows[row][2]);
    }
    EXPECT_EQ(items[11].value("visible", true), c.eyeRow);
    EXPECT_EQ(items[20]["text"], "Selected A-Pillar is located at the left side of the eye.");
    EXPECT_EQ(items[21]["text"], "The A-pillar geometries do not form obstruction");
    // In measure runs, the angle item 30 is hidden and item 39 is shown.
    EXPECT_EQ(items[30].value("visible", true), false);
    EXPECT_EQ(items[39].value("visible", true), true);
  }
}

TEST_F(ApowizReportRun, ACheckerWithoutValueOrResultShowsItsOwnEmptyEntries) {
  // The quoted "none" output gives the eye checker neither a value nor a result.
  host::session().outputs[apotest::kRuleClass]["Eye_Rotation_Angle"] = "\"none\"";
  writeMeasure(0);
  EXPECT_EQ(edit("apo1", json::array({toReport(), step("Report Step", "finish")})), MT_FINISH);
  const json items = lastReport();
  ASSERT_EQ(items.size(), 44u);
  // The obstruction row before it has a value and a result; the eye row
  // shows none of them.
  EXPECT_EQ(items[10]["text"], "6.20");
  // Item 14 is the eye row's value. Its picture, item 11, is neither pass nor fail.
  EXPECT_EQ(items[14]["text"], "No Value");
  EXPECT_NE(picture(items[11]), "checkgreen_sc");
  EXPECT_NE(picture(items[11]), "delete_sc");
}

// The log button keeps the dialog open and writes a file. View ends the dialog, selects the
// validation object in the navigator and shows the step again.
TEST_F(ApowizReportRun, ViewOpensTheValidationNavigatorAndShowsTheStepAgainAndTheLogButtonWritesTheLog) {
  writeMeasure(0);
  EXPECT_EQ(edit("apo1", json::array({toReport(),
                                      {{"dialog", "Report Step"}, {"do", "press:textfile"}},
                                      {{"dialog", "Report Step"}, {"do", "press:vetmark_results"}},
                                      step("Report Step", "finish")})),
            MT_FINISH);
  // One answer each: the log button keeps the dialog, View ends it, and the
  // step shows again, checked and written once more.
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Report Step", "Report Step", "Report Step"}));
  // Each write of the existing instance deletes its "standard" rule, so counting those deletions
  // counts the writes. There are two here.
  int writes = 0;
  for (const json& c : testutil::events("call"))
    writes += c["call"] == "KBL_delete_instance_rule" && c["rule"] == "standard";
  EXPECT_EQ(writes, 2);
  tag_t object = NULL_TAG;
  ASSERT_EQ(ZR_find_validation_app_object("apo1", apotest::kRuleClass, &object), 0);
  json select;
  int files = 0, menus = 0;
  for (const auto& e : host::session().transcript) {
    if (e.contains("partnav_select")) select = e;
    files += e.contains("file_written");
    menus += e.contains("menu_button");
  }
  EXPECT_EQ(select["partnav_select"], object);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(files, 1);
}

// The instance is written when the step opens; changing the head to 20 writes again, and only that
// second write hits the fault.
TEST_F(ApowizReportRun, AChangeWhoseWritingFailsIsUndoneAndTheStepGoesBack) {
  writeAngles(0, 0, 0.0, 0.0);
  // The writings as the step opens pass; the one of the change fails.
  host::armFault({"ZR_RL_create_child_rule", 4711, 3, 1, "return"});
  // The step does not stay open after the failed write; it goes back to the obstruction step,
  // where the script cancels.
  EXPECT_EQ(edit("apo1", json::array({toReport(), {{"dialog", "Report Step"}, {"set", {{"@33", 20.0}}}},
                                      step("Obstruction Geometry Step", "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Report Step", "Obstruction Geometry Step"}));
  const std::vector<json> reported = testutil::events("exception");
  // The fault is reported once, from the report step definitions.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_apowiz_report_step_definitions");
}

// Each case lacks one input, so the run goes back to the step that owns it and nothing is written.
TEST_F(ApowizReportRun, MissingInputGoesBackFromTheFailingStepWithoutWriting) {
  struct Case {
    const char* id;
    Params params;
    json answers;
    std::vector<std::string> shown;
    json load;  // what the edit's readiness check shows before the first step
  };
  // With no pivot, the edit's readiness check shows these two messages before any step.
  const json missingPivot = json::array(
      {{{"message", "A-Pillar Obstruction"}, {"press", "OK"}}, {{"message", "Input Validation"}, {"press", "OK"}}});
  const Case cases[] = {
      {"no pivot point: to the standard step",
       {{"standard", "0"}, {"EyeMethod", "1"}, {"AnalysisMethod", "1"}, {"LimitMethod", "2"}},
       {{{"message", "A-Pillar Obstruction"}, {"press", "OK"}}, step("Standard Step", "cancel")},
       {"WelcomeStep", "Standard Step"},
       missingPivot},
      {"no limit point: to the eye step",
       {{"standard", "0"}, {"EyeMethod", "1"}, {"Existing_P_point_input", "point(1,2,3)"}, {"AnalysisMethod", "1"},
        {"LimitMethod", "0"}},
       {{{"message", "A-Pillar Obstruction"}, {"press", "OK"}}, step("Eye Definition Step", "cancel")},
       {"WelcomeStep", "Eye Definition Step"},
       json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    Params params = c.params;
    // Only the case that has a pivot parameter at index 2 gets a real face tag in place of the
    // literal.
    if (params[2].first == "Existing_P_point_input") params[2].second = std::to_string(face("P"));
    writeInstance("apo1", params);
    json answers = c.load;
    answers.push_back(toReport());
    for (const json& a : c.answers) answers.push_back(a);
    host::user().addAll(answers);
    host::RuleInstance* r = host::findRule(part, "apo1");
    // The status array is passed to edit_ui and is not checked afterwards.
    int status[3] = {0, 0, 0};
    ZR_APOWIZ_edit_ui(r->feature, nullptr, status);
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    EXPECT_EQ(shownSteps(), c.shown);
    // No KBL deletion call means no rule was rewritten.
    for (const json& call : testutil::events("call")) EXPECT_NE(call["call"], "KBL_delete_instance_rule");
  }
}

TEST_F(ApowizReportRun, ARuleThatFailsIsUndoneAndTheStepGoesBack) {
  writeMeasure(0);
  // The model is copied before the run and compared whole afterwards, so any leftover object or
  // rule would show.
  const host::Model before = host::session().model;
  // The rule's rcode of 5 marks a failure. The write is undone, and the step is never shown before
  // going back.
  host::session().outputs[apotest::kRuleClass]["rcode"] = "5";
  EXPECT_EQ(edit("apo1", json::array({toReport(), step("Obstruction Geometry Step", "cancel")})), MT_CANCEL);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Obstruction Geometry Step"}));
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(ApowizReportRun, AHostFailureWhileWritingIsReportedUndoneAndGoesBack) {
  writeMeasure(0);
  const host::Model before = host::session().model;
  // The first write, made as the step opens, fails, so the report step never appears. "back" from
  // the obstruction step reaches the eye step.
  host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
  EXPECT_EQ(edit("apo1", json::array({toReport(), step("Obstruction Geometry Step", "back"),
                                      step("Eye Definition Step", "cancel")})),
            MT_CANCEL);
  const std::vector<json> reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "zr_apowiz_report_step_definitions");
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Obstruction Geometry Step",
                                                    "Eye Definition Step"}));
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(ApowizWriter, AnExceptionWhileWritingGivesNineAndLeavesThePartAsBefore) {
  standard(ZR_APOWIZ_SAE_CLASS_A);
  app->askEyeStepAt(0)->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
  obstruction()->setObstructionMethod(ZR_APOWIZ_CRITERIA);
  obstruction()->setLimitMethod(ZR_APOWIZ_LIMIT_ANGLES);
  // The first write succeeds, so later failures undo a rewrite back to this model.
  ASSERT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 0);
  const host::Model before = host::session().model;
  app->askReportStep()->setHeadAngle(33.0);
  // Each host call fails in turn, and each failure must give 9 and restore the model.
  for (const char* call : {"ZR_RL_create_child_rule", "KBL_delete_instance_rule", "UPDATE_do_update"}) {
    SCOPED_TRACE(call);
    host::armFault({call, 4242, 1, 1, "return"});
    EXPECT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 9);
    // Faults are cleared after each call, so the next case faces only its own fault.
    host::clearFaults();
    EXPECT_TRUE(host::session().model == before);
    const std::vector<json> reported = testutil::events("exception");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back()["file"], "zr_apowiz_report_step_definitions");
  }
  // A rule that reports a failure is undone too.
  host::session().outputs[apotest::kRuleClass]["rcode"] = "3";
  EXPECT_EQ(ZR_APOWIZ_write_rule(app->askReportStep()), 3);
  EXPECT_TRUE(host::session().model == before);
}

}  // namespace apowiz_report_test
