// The mirror certification wizard's certification check and report step:
// the check as a decision table over location, standard, rotation, prime
// point and convex radius (the prime point check leaving the part as it
// was); the report's rows filled from the validation checkers the location
// and standard look at, each row from its own checker, the criteria by the
// requirement's type; the validation navigator and log buttons; a failing
// host call reported with the rows it kept from being filled left empty and
// the written instance kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/validation.h"
#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_report_test {

using mctest::json;
using mctest::McWizard;
using namespace Corvane;

constexpr const char* kRule = "mirror_certification1";
constexpr const char* kRuleClass = "%kz_zr_mirror_certification";
constexpr const char* kPass = "checkgreen_sc.bmp";
constexpr const char* kFail = "delete_sc.bmp";

enum { kPlanar = 0, kConvex = 1 };

// ---- the certification check ----------------------------------------------------

class McwizCertify : public McWizard {
 protected:
  // A built run with the inputs the check reads; an outside mirror has a
  // mirror sheet and a prime point.
  void inputs(int location, int code, bool rotation, int type, double radius) {
    build();
    app->askLocstanGroup()->setLocation(location);
    app->askLocstanGroup()->setStandard(code);
    static_cast<ZR_MCWIZ_sgrp_group*>(app->getGroupAtIndex(ZR_MCWIZ_SGRP_GROUP))->setEyeHeadRotate(rotation);
    app->askOptionsGroup()->setMirTypeOption(type);
    app->askOptionsGroup()->setConvexRadius(radius);
    const double prime[3] = {1900.0, -1000.0, 1050.0};
    app->askMirrorGroup()->setMirrorSheet(mctest::addFace(mctest::kMirrorFace));
    app->askMirrorGroup()->setPrimePoint(prime);
  }
};

TEST_F(McwizCertify, DecidesByLocationStandardRotationPrimePointAndRadius) {
  // `prime` is the host check's answer; kNoCheck marks a case that decides
  // without any prime point check.
  constexpr int kNoCheck = -9;
  struct Case {
    const char* id;
    int location, code;
    bool rotation;
    int type;
    double radius;
    int prime;
    bool certify;
  };
  const Case cases[] = {
      {"inside, planar: no mirror check", ZR_MCWIZ_INSIDE, 1, false, kPlanar, 0.0, kNoCheck, true},
      {"inside, convex: its legal range is 0 to 0", ZR_MCWIZ_INSIDE, 1, false, kConvex, 1000.0, kNoCheck, false},
      {"inside, angle standard, rotating eye", ZR_MCWIZ_INSIDE, 0, true, kPlanar, 0.0, kNoCheck, true},
      {"hip point standard with rotation", ZR_MCWIZ_DRIVER_SIDE, 4, true, kPlanar, 0.0, kNoCheck, false},
      {"hip point inside standard with rotation", ZR_MCWIZ_INSIDE, 1, true, kPlanar, 0.0, kNoCheck, false},
      {"driver, eye-based, rotation, planar", ZR_MCWIZ_DRIVER_SIDE, 0, true, kPlanar, 0.0, 1, true},
      {"driver, Australia, convex", ZR_MCWIZ_DRIVER_SIDE, 3, false, kConvex, 1400.0, 1, false},
      {"driver, eye-based, convex", ZR_MCWIZ_DRIVER_SIDE, 0, false, kConvex, 1016.0, 1, false},
      {"driver, code 4, convex at the legal minimum", ZR_MCWIZ_DRIVER_SIDE, 4, false, kConvex, 1000.0, 1, true},
      {"driver, code 4, convex below the legal minimum", ZR_MCWIZ_DRIVER_SIDE, 4, false, kConvex, 999.9, 1, false},
      {"driver, prime point on the surface only", ZR_MCWIZ_DRIVER_SIDE, 4, false, kPlanar, 0.0, 2, false},
      {"driver, prime point off the sheet: the step's concern", ZR_MCWIZ_DRIVER_SIDE, 4, false, kPlanar, 0.0, -1,
       true},
      {"passenger, eye-based, convex at the legal maximum", ZR_MCWIZ_PASSENGER_SIDE, 0, false, kConvex, 1650.0, 1,
       true},
      {"passenger, eye-based, convex above the legal maximum", ZR_MCWIZ_PASSENGER_SIDE, 0, false, kConvex, 1650.1, 1,
       false},
      {"passenger, prime point on the surface only", ZR_MCWIZ_PASSENGER_SIDE, 0, false, kConvex, 1400.0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    inputs(c.location, c.code, c.rotation, c.type, c.radius);
    if (c.prime != kNoCheck) host::session().outputs["HK_ZR_MC_check_prime_location"] = c.prime;
    const host::Model before = host::session().model;
    const int checks = host::callCount("HK_ZR_MC_check_prime_location");
    try {
      EXPECT_EQ(app->isCertify(), c.certify);
    } catch (const Error::Exception& e) {
      ADD_FAILURE() << "raised " << e.askCode();
    }
    EXPECT_EQ(host::callCount("HK_ZR_MC_check_prime_location") - checks, c.prime == kNoCheck ? 0 : 1);
    // Whatever the check extracted is gone with its mark.
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(hasMark("check prime location"));
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(McwizCertify, AFailingCallOfThePrimeCheckIsRaisedWithThePartAsItWas) {
  for (const char* call : {"DIEDES_UTILS_create_extraction_table", "ZR_map_from_extraction_table"}) {
    SCOPED_TRACE(call);
    start(0);
    inputs(ZR_MCWIZ_DRIVER_SIDE, 4, false, kPlanar, 0.0);
    const host::Model before = host::session().model;
    host::armFault({call, 4711, 1, 1, "return"});
    int raised = 0;
    try {
      app->isCertify();
    } catch (const Error::Exception& e) {
      raised = e.askCode();
    }
    EXPECT_EQ(raised, 4711);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(hasMark("check prime location"));
    OM_delete_object(app);
    app = nullptr;
  }
}

// ---- the report -------------------------------------------------------------------

// A checker of the instance's validation object: its name, its requirement
// (none, a range from `min`, a comparison with `min`, or a criterion
// text) and the formula of the expression it checks ("" for none).
enum Requirement { kNone, kRange, kGreater, kAtLeast, kText };
int valueType(Requirement r) {
  switch (r) {
    case kGreater:
      return REQ_VALUE_GREATER;
    case kAtLeast:
      return REQ_VALUE_AT_LEAST;
    case kText:
      return REQ_VALUE_TEXT;
    default:
      return REQ_VALUE_RANGE;
  }
}
struct Checker {
  std::string name;
  Requirement requirement;
  double min;
  std::string criterion;
  std::string formula;
};

// Dialog positions of the report: the first row's status, item, criteria
// and value, then the second row's; the two buttons.
constexpr int kFirstRow = 8;
constexpr int kViewButton = 19;

// What a row shows: the status picture ("" for none) and three labels.
struct Row {
  std::string status, item, criteria, value;
};
const Row kInitialFirst = {kPass, "Outboard Deviations", ">=0.0", "No Value"};
const Row kInitialSecond = {kPass, "Inboard Deviations", ">=0.0", "No Value"};

// The picture of a status item as the transcript names it, without the
// "#n" of a repeated picture; "" for an item that shows none.
std::string picture(const json& item) {
  const std::string name = item.value("name", "");
  const std::string base = name.substr(0, name.find('#'));
  return base == kPass || base == kFail ? base : "";
}

class McwizReport : public McWizard {
 protected:
  // A built run at the report step for the location and code.
  void at(int location, int code) {
    build();
    app->askLocstanGroup()->setLocation(location);
    app->askLocstanGroup()->setStandard(code);
    app->setCurrentStepAt(ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_REPORT_STEP);
  }
  ZR_WIZ_design_step* report() { return app->askStep(ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_REPORT_STEP); }

  // The instance's validation object with the checkers, made through the
  // host's validation service as the rule class makes them.
  tag_t validation(const std::vector<Checker>& checkers) {
    tag_t object = NULL_TAG;
    EXPECT_EQ(host::createValidation(host::workPart(), "root:mirror_certification1:", kRule, "mirror", kRuleClass,
                                     &object),
              0);
    std::vector<VALIDATION_requirement_s> requirements;
    for (const Checker& c : checkers) {
      if (c.requirement == kNone) continue;
      VALIDATION_requirement_s r{};
      r.source_type = REQ_SOURCE_DATA;
      r.name = c.name.c_str();
      r.value_type = valueType(c.requirement);
      r.min = c.min;
      r.max = 1e31;
      r.criterion = c.criterion.c_str();
      requirements.push_back(r);
    }
    std::vector<tag_t> made(requirements.size(), NULL_TAG);
    EXPECT_EQ(host::setValidationRequirements(object, static_cast<int>(requirements.size()), requirements.data(),
                                              made.data()),
              0);
    std::vector<tag_t> handles;
    std::vector<std::string> expressions;
    std::size_t next = 0;
    for (const Checker& c : checkers) {
      handles.push_back(c.requirement == kNone ? NULL_TAG : made[next++]);
      std::string name;
      if (!c.formula.empty()) {
        std::string formula = c.formula;
        char* created = nullptr;
        EXPECT_EQ(ZR_create_expression_value_units("", "mc_checked", &formula[0], EXP_UNIT_NONE, &created), 0);
        name = created ? created : "";
        SM_free(created);
      }
      expressions.push_back(name);
    }
    std::vector<const char*> expressionTexts, names;
    for (std::size_t i = 0; i < checkers.size(); ++i) {
      expressionTexts.push_back(expressions[i].c_str());
      names.push_back(checkers[i].name.c_str());
    }
    EXPECT_EQ(host::evalValidation(object, static_cast<int>(checkers.size()), handles.data(), expressionTexts.data(),
                                   names.data()),
              0);
    return object;
  }

  // Shows the report once, the user pressing `action`; returns its result.
  int show(const char* action = "next") {
    host::user().addAll(json::array({mctest::step("Report", action)}));
    const int result = report()->uiMain();
    EXPECT_TRUE(host::user().done());
    return result;
  }
  // The two rows of the last report shown.
  static std::vector<Row> rows() {
    const json items = lastItems("Report");
    std::vector<Row> out;
    if (items.size() != 24u) {
      ADD_FAILURE() << "report items: " << items.size();
      return out;
    }
    for (int row = 0; row < 2; ++row) {
      const int first = kFirstRow + row * 4;
      out.push_back({picture(items[first]), items[first + 1].value("text", ""), items[first + 2].value("text", ""),
                     items[first + 3].value("text", "")});
    }
    return out;
  }
};

bool operator==(const Row& a, const Row& b) {
  return a.status == b.status && a.item == b.item && a.criteria == b.criteria && a.value == b.value;
}
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.status << ", " << r.item << ", " << r.criteria << ", " << r.value << "}";
}

TEST_F(McwizReport, RowsShowTheCheckersTheLocationAndStandardLookAt) {
  struct Case {
    const char* id;
    int location, code;
    std::vector<Checker> checkers;
    std::vector<Row> shown;
  };
  const Checker upWidth = {"Up Target Width", kAtLeast, 20.0, "", "25.5"};
  const Checker downWidth = {"Down Target Width", kAtLeast, 30.0, "", "12.25"};
  const Checker upAngle = {"Up Ambinocular Angle", kGreater, 20.0, "", "20"};
  const Checker downAngle = {"Down Ambinocular Angle", kText, 0.0, "within the glass", "4.126"};
  const Checker outboard = {"Outboard Deviation", kAtLeast, 0.0, "", "-1.5"};
  const Checker inboard = {"Inboard Deviation", kAtLeast, 0.0, "", "2"};
  const Case cases[] = {
      {"inside, width standard", ZR_MCWIZ_INSIDE, 1, {upWidth, downWidth},
       {{kPass, "Up Target Width", ">=20.0", "25.50"}, {kFail, "Down Target Width", ">=30.0", "12.25"}}},
      {"inside, angle standard", ZR_MCWIZ_INSIDE, 3, {upAngle, downAngle},
       {{kPass, "Up Ambinocular Angle", ">=20.0", "20.00"},
        {kPass, "Down Ambinocular Angle", "within the glass", "4.13"}}},
      {"inside, angle standard, width checkers: not shown", ZR_MCWIZ_INSIDE, 0, {upWidth, downWidth},
       {kInitialFirst, kInitialSecond}},
      {"inside, width standard, angle checkers: not shown", ZR_MCWIZ_INSIDE, 5, {upAngle, downAngle},
       {kInitialFirst, kInitialSecond}},
      {"driver side", ZR_MCWIZ_DRIVER_SIDE, 4, {outboard, inboard},
       {{kFail, "Outboard Deviation", ">=0.0", "-1.50"}, {kPass, "Inboard Deviation", ">=0.0", "2.00"}}},
      {"passenger side, any code", ZR_MCWIZ_PASSENGER_SIDE, 12, {inboard, outboard},
       {{kPass, "Inboard Deviation", ">=0.0", "2.00"}, {kFail, "Outboard Deviation", ">=0.0", "-1.50"}}},
      {"outside, inside checkers: not shown", ZR_MCWIZ_DRIVER_SIDE, 0, {upWidth, upAngle},
       {kInitialFirst, kInitialSecond}},
      {"no checkers", ZR_MCWIZ_DRIVER_SIDE, 1, {}, {kInitialFirst, kInitialSecond}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    at(c.location, c.code);
    validation(c.checkers);
    EXPECT_EQ(show(), MT_NEXT);
    EXPECT_EQ(rows(), c.shown);
    EXPECT_EQ(host::session().prompt, "View report of checkers for angles");
    EXPECT_TRUE(report()->askGroup()->askReadyForApply());
    OM_delete_object(app);
    app = nullptr;
  }
}

// A checker bound to its expression object shows that expression's value,
// as one bound by the expression's name does.
TEST_F(McwizReport, ACheckerBoundByItsExpressionObjectShowsItsValue) {
  at(ZR_MCWIZ_DRIVER_SIDE, 4);
  tag_t object = NULL_TAG;
  ASSERT_EQ(host::createValidation(host::workPart(), "root:mirror_certification1:", kRule, "mirror", kRuleClass,
                                   &object),
            0);
  const char* formulas[] = {"-1.5", "2.25"};
  tag_t expressions[2] = {NULL_TAG, NULL_TAG};
  for (int i = 0; i < 2; ++i) {
    std::string formula = formulas[i];
    char* created = nullptr;
    char* second = nullptr;
    ASSERT_EQ(ZR_create_expression_value_units2("", "mc_checked", &formula[0], EXP_UNIT_NONE, &created,
                                                &expressions[i], &second),
              0);
    SM_free(created);
    SM_free(second);
  }
  const char* names[] = {"Outboard Deviation", "Inboard Deviation"};
  ASSERT_EQ(host::evalValidationByTag(object, 2, nullptr, expressions, names), 0);
  EXPECT_EQ(show(), MT_NEXT);
  const std::vector<Row> shown = rows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].value, "-1.50");
  EXPECT_EQ(shown[1].value, "2.25");
}

TEST_F(McwizReport, ARowIsTheCheckersPlaceInTheList) {
  // Another checker first: the first matching checker fills the second
  // row; a matching checker further down has no row.
  at(ZR_MCWIZ_DRIVER_SIDE, 4);
  validation({{"Mirror Area", kAtLeast, 0.0, "", "1"},
              {"Inboard Deviation", kAtLeast, 1.0, "", "3"},
              {"Outboard Deviation", kAtLeast, 5.0, "", "1"}});
  EXPECT_EQ(show(), MT_NEXT);
  EXPECT_EQ(rows(), std::vector<Row>({kInitialFirst, {kPass, "Inboard Deviation", ">=1.0", "3.00"}}));
}

TEST_F(McwizReport, ACheckerWithoutRequirementValueOrResultShowsItsOwnEmptyEntries) {
  // The row before it has all three; the second row shows none of them
  // rather than carrying them over.
  at(ZR_MCWIZ_INSIDE, 1);
  validation({{"Up Target Width", kAtLeast, 40.0, "", "12.5"}, {"Down Target Width", kNone, 0.0, "", ""}});
  EXPECT_EQ(show(), MT_NEXT);
  EXPECT_EQ(rows(), std::vector<Row>({{kFail, "Up Target Width", ">=40.0", "12.50"},
                                      {"", "Down Target Width", "No Value", "No Value"}}));
}

TEST_F(McwizReport, TheLogButtonWritesTheLogAndViewOpensTheNavigatorOnTheInstance) {
  at(ZR_MCWIZ_DRIVER_SIDE, 4);
  const tag_t object = validation({{"Outboard Deviation", kAtLeast, 0.0, "", "1"}});
  // The log button keeps the dialog; View ends it with its own result, so
  // that the wizard shows the step again.
  host::user().addAll(json::array({mctest::step("Report", "press:textfile"),
                                   mctest::step("Report", "press:vetmark_results")}));
  EXPECT_EQ(report()->uiMain(), kViewButton);
  EXPECT_TRUE(host::user().done());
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
  // Closed with Back, the report opens nothing more.
  EXPECT_EQ(show("back"), MT_BACK);
  menus = 0;
  for (const auto& e : host::session().transcript) menus += e.contains("menu_button");
  EXPECT_EQ(menus, 1);
}

// The criteria by the requirement's type: a number the value must exceed or
// reach shows as ">=" and the number; a criterion its text; any other type
// ">=" and the last number shown, 0 before any.
TEST_F(McwizReport, TheCriteriaFollowTheRequirementsType) {
  struct Case {
    const char* id;
    Requirement first, second;
    std::string firstShown, secondShown;
  };
  const Case cases[] = {
      {"greater and at least are numbers", kGreater, kAtLeast, ">=12.5", ">=7.0"},
      {"another type after a number takes that number", kAtLeast, kRange, ">=12.5", ">=12.5"},
      {"another type first takes 0", kRange, kGreater, ">=0.0", ">=7.0"},
      {"a text after a number", kGreater, kText, ">=12.5", "on the glass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    at(ZR_MCWIZ_DRIVER_SIDE, 4);
    validation({{"Outboard Deviation", c.first, 12.5, "on the glass", "20"},
                {"Inboard Deviation", c.second, 7.0, "on the glass", "20"}});
    EXPECT_EQ(show(), MT_NEXT);
    const std::vector<Row> shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].criteria, c.firstShown);
    EXPECT_EQ(shown[1].criteria, c.secondShown);
    OM_delete_object(app);
    app = nullptr;
  }
}

// A host call that fails while the rows are filled is reported; the rows it
// kept from being filled are empty (no picture, no text), the others are
// filled, and the page goes on as the user asks.
TEST_F(McwizReport, AFailingHostCallIsReportedAndLeavesTheRowsItKeptEmpty) {
  const Row empty = {"", "", "", ""};
  const Row inboard = {kPass, "Inboard Deviation", ">=0.0", "3.00"};
  struct Case {
    const char* call;
    std::vector<Row> shown;
  };
  const Case cases[] = {
      {"ZR_find_validation_app_object", {empty, empty}},
      {"VALIDATION_APPLICATION_ask_all_checker_objects", {empty, empty}},
      // The first checker's call fails: its row only.
      {"VALIDATION_APPLICATION_ask_requirement_detail", {empty, inboard}},
      {"EXP_ask_value", {empty, inboard}},
      {"JAX_VALIDATION_get_check_result", {empty, inboard}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    start(0);
    at(ZR_MCWIZ_DRIVER_SIDE, 4);
    validation({{"Outboard Deviation", kAtLeast, 0.0, "", "1"}, {"Inboard Deviation", kAtLeast, 0.0, "", "3"}});
    const host::Model before = host::session().model;
    host::armFault({c.call, 4711, 1, 1, "return"});
    try {
      EXPECT_EQ(show(), MT_NEXT);
    } catch (const Error::Exception& e) {
      ADD_FAILURE() << "raised " << e.askCode();
    }
    EXPECT_EQ(rows(), c.shown);
    const std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4711);
    EXPECT_EQ(reported[0]["file"], "zr_mcwiz_report_step");
    EXPECT_TRUE(host::session().model == before);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Through the whole wizard: the report that cannot list the checkers is
// reported, and the finish keeps the instance written before it and the
// run's mark.
TEST_F(McWizard, AReportThatCannotBeFilledKeepsTheWrittenInstance) {
  mctest::addFace(mctest::kMirrorFace);
  mctest::addEyellipse();
  host::armFault({"VALIDATION_APPLICATION_ask_all_checker_objects", 4711, 1, 1, "return"});
  run(testutil::concat({mctest::step("Welcome"), mctest::locstan("Driver Side", mctest::kUsa),
                        mctest::through({"Eyellipse", "Eye Point Distance", "Mirror Sheet", "Pivot Point",
                                         "Bezel Curves", "Ground Wide Point", "Convex & Deviate from Standard",
                                         "Vehicle Loading", "Eye-Mirror Restrictions", "Mirror-Target Restrictions",
                                         "Output Options", "Report"},
                                        "finish")}));
  const std::vector<json> reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_mcwiz_report_step");
  EXPECT_NE(host::findRule(part, kRule), nullptr);
  EXPECT_TRUE(hasMark("Mirror Certification"));
  EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
}

}  // namespace mcwiz_report_test
