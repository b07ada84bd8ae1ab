// The windshield vision zone wizard's output and report steps driven
// through the scripted user: the output's Next or Finish by the wiped area
// and the test areas shown, area C kept out for ECE and GB, and the report
// reading the instance's "Percent_Wiped_*" checkers into its rows, with
// the result marks, two decimals and a percent sign, and row C hidden for
// ECE and GB.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/validation.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_report_test {

using namespace wstest;

class OutputAndReport : public WsWizard {
 protected:
  void setWiped(bool on) {
    wiper()->setOptionParameters(on, 0, 1.0, 500, 500, 480, 480, 170, 170, 90, 90, 10, 10);
  }
  // The items of the last dialog shown.
  static json lastItems() { return testutil::events("dialog").back()["items"]; }
};

TEST_F(OutputAndReport, TheOutputOffersTheReportOnlyWithTheWipedAreaAndATestArea) {
  struct Case {
    const char* id;
    int standard;
    bool wiped;
    const char* a;
    const char* b;
    const char* c;  // customer defaults of the three toggles
    bool next;
    bool areaCShown;
  };
  const Case cases[] = {
      {"wiped area off", 0, false, "1", "1", "1", false, true},
      {"wiped area on, no test area", 0, true, "0", "0", "0", false, true},
      {"wiped area on, area A", 0, true, "1", "0", "0", true, true},
      {"wiped area on, area C alone", 3, true, "0", "0", "1", true, true},
      {"ECE, area C alone", 2, true, "0", "0", "1", false, false},
      {"GB, area B", 4, true, "0", "1", "1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().customerDefaults["ZR_WS_TEST_AREA_A"] = c.a;
    host::session().customerDefaults["ZR_WS_TEST_AREA_B"] = c.b;
    host::session().customerDefaults["ZR_WS_TEST_AREA_C"] = c.c;
    loaded(c.standard);
    setWiped(c.wiped);
    EXPECT_EQ(attempt({5, 0}, json::array({{{"dialog", "Output & Display"}, {"next_available", c.next},
                                            {"do", "cancel"}}})),
              "");
    const json items = lastItems();
    EXPECT_EQ(!items[ZR_WSWIZ_AREA_C_TOGGLE].contains("visible"), c.areaCShown);
    EXPECT_EQ(!items[15].contains("visible"), c.wiped) << "the wiped area's colour";
    // For ECE and GB the stored area C is off once the step is left.
    bool a, b, areaC, flat;
    int colors[7];
    display()->askDisplayParameters(&a, &colors[0], &b, &colors[1], &areaC, &colors[2], &flat, &colors[3],
                                    &colors[4], &colors[5]);
    EXPECT_EQ(areaC, c.areaCShown && std::string(c.c) == "1");
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(OutputAndReport, SwitchingATestAreaOffGreysItsColourAndTurnsToFinish) {
  host::session().customerDefaults["ZR_WS_TEST_AREA_A"] = "1";
  loaded(0);
  setWiped(true);
  EXPECT_EQ(attempt({5, 0}, json::array({{{"dialog", "Output & Display"}, {"next_available", true},
                                          {"set", {{"Test Area A", false}}}},
                                         {{"dialog", "Output & Display"}, {"next_available", false},
                                          {"do", "cancel"}}})),
            "");
  const json items = lastItems();
  EXPECT_EQ(items[5].value("sensitive", true), false);
}

// The report of a written SAE class A instance: the host's checkers give
// the actual and required percentages and the marks.
TEST_F(OutputAndReport, TheReportShowsTheCheckersOfTheWrittenInstance) {
  struct Case {
    const char* id;
    int standard;
    bool a, b, c;
    bool rowCShown;
  };
  const Case cases[] = {{"SAE class A, all areas", 0, true, true, true, true},
                        {"area B only", 0, false, true, false, true},
                        {"ECE", 2, true, true, true, false},
                        {"GB", 4, true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    loaded(c.standard);
    char rule[133];
    app->askRuleName(rule);
    wsGroup()->setWindshieldObjs(1, &windshield);
    static_cast<Corvane::ZR_WSWIZ_ece_para_step*>(app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP)->getStepAtIndex(4))
        ->setECEParameters("1200", "-370", "650", "25");
    setWiped(true);
    display()->setDisplayParameters(c.a, 2, c.b, 3, c.c, 4, false, 6, 5, 7);
    testutil::scripted([&] {
      display()->apply();
      return 0;
    });
    tag_t validation = NULL_TAG;
    ASSERT_EQ(ZR_find_validation_app_object(rule, "%kz_zr_windshield_vision_zones", &validation), 0);
    ASSERT_NE(validation, NULL_TAG);
    EXPECT_EQ(attempt({6, 0}, json::array({step("Report", "cancel")})), "");
    const json items = lastItems();
    const bool on[3] = {c.a, c.b, c.c};
    // The required percentages the customer defaults give.
    const bool eec = c.standard == 2 || c.standard == 4;
    const char* const kRequired[3] = {eec ? "98.00%" : "80.00%", eec ? "80.00%" : "94.00%", "99.00%"};
    for (int area = 0; area < 3; ++area) {
      SCOPED_TRACE(area);
      const int first = 8 + 5 * area;
      const bool shown = area < 2 || c.rowCShown;
      EXPECT_EQ(!items[first].contains("visible"), shown);
      const std::string actual = items[first + 2].value("text", "");
      const std::string required = items[first + 3].value("text", "");
      if (!shown) continue;
      if (on[area]) {
        EXPECT_NE(actual.find("%"), std::string::npos) << actual;
        EXPECT_EQ(required, kRequired[area]);
        EXPECT_EQ(items[first + 4]["name"].get<std::string>().rfind("checkgreen_sc", 0), 0u) << "passed";
      } else {
        EXPECT_EQ(actual, "");
        EXPECT_EQ(required, "");
      }
    }
    EXPECT_EQ(items[9].value("sensitive", true), false) << "the colours only show";
    OM_delete_object(app);
    app = nullptr;
  }
}

// The wiper group opens once both windshield steps passed; the report once
// the output passed with the wiped area computed and a test area shown.
TEST_F(OutputAndReport, TheWiperAndReportGroupsOpenInTurn) {
  struct Case {
    const char* id;
    bool windshield, darkBand;  // status and result of each
    bool wiped, areaB, output;
    bool wiperOpen, reportOpen;
  };
  const Case cases[] = {
      {"nothing passed", false, false, true, true, false, false, false},
      {"windshield only", true, false, true, true, false, false, false},
      {"both windshield steps", true, true, true, true, false, true, false},
      {"output passed", true, true, true, true, true, true, true},
      {"output passed, no test area", true, true, true, false, true, true, false},
      {"output passed, wiped area off", true, true, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    build();
    for (int s = 0; s < 2; ++s) {
      const bool passed = s == 0 ? c.windshield : c.darkBand;
      stepAt(3, s)->setStatus(passed);
      stepAt(3, s)->setResult(passed);
    }
    setWiped(c.wiped);
    setTestAreas(false, c.areaB, false);
    stepAt(5, 0)->setStatus(c.output);
    stepAt(5, 0)->setResult(c.output);
    EXPECT_EQ(app->getGroupAtIndex(ZR_WSWIZ_WIPER_GROUP)->isAvailable(), c.wiperOpen);
    EXPECT_EQ(app->getGroupAtIndex(ZR_WSWIZ_REPORT_GROUP)->isAvailable(), c.reportOpen);
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace wswiz_report_test
