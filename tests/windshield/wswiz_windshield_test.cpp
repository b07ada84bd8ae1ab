// The windshield vision zone wizard's windshield and dark band steps driven
// through the scripted user: the windshield picked and dropped with Next
// following it, the windshield type asked for SAE class B only, the offset
// at its bound, the host's shade band check with each of its answers and
// the warning it gives, and when the windshield group opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_windshield_test {

using namespace wstest;
using testutil::messages;

class WsSteps : public WsWizard {
 protected:
  // The dark band step's Next with the offset and (optionally) the curve
  // "BAND" picked, on a stored windshield; then the step that follows is
  // cancelled.
  std::string darkBandNext(double offset, bool curve, bool passes, const char* warning) {
    if (curve) addObject(host::kTypeLine, 0, "BAND");
    wsGroup()->setWindshieldObjs(1, &windshield);
    json band = {{"dialog", "Dark Band"}, {"set", {{"Offset Value", offset}}}, {"do", "next"}};
    if (curve) band["select"] = {"BAND"};
    json answers = json::array({band});
    if (*warning) answers.push_back({{"message", warning}, {"press", "OK"}});
    answers.push_back(step(passes ? "Wiper System" : "Dark Band", "cancel"));
    return attempt({3, 1}, answers);
  }
};

TEST_F(WsSteps, TheShadeBandCheckKeepsTheUserOnTheStepWithItsWarning) {
  struct Case {
    const char* id;
    json answer;  // the host check's answer (null: its own)
    bool curve;
    double offset;
    bool passes;
    std::vector<testutil::Message> shown;
  };
  const std::vector<testutil::Message> none;
  const Case cases[] = {
      {"the host's own check passes", nullptr, true, 25.4, true, none},
      {"an offset of 0 is taken", nullptr, false, 0.0, true, none},
      {"an offset just below 0", nullptr, false, -0.001, false,
       {{"Input Validation",
         {"Offset Value:", testutil::kOutside, "Offset Value must be more than or equal to 0.0."}}}},
      {"several loops", 1, true, 10.0, false,
       {{"Multiple Loops of Curves",
         {"The definition of the shade band curves is required to be one\nsingle loop of curves.",
          "The selected curves form mutilple loops of curves.",
          "Please modify your selection so that the curves form one loop."}}}},
      {"no sewing", 2, false, 10.0, false,
       {{"Failed to Sew",
         {"Fail to sew selected windshield faces into one piece.",
          "Please modify your selection of windshield faces so that\nthe faces form one piece."}}}},
      {"no projection", 3, true, 10.0, false,
       {{"No Projection Found",
         {"No projection when project shade band curves onto windshield.",
          "Please modify your selection so that the shade band curves can\nbe projected on windshield."}}}},
      {"no trim", 4, true, 10.0, false,
       {{"Failed to Trim",
         {"Fail to trim windshield by projected shade band curves.",
          "Please modify your selection so that the projected shade band\ncurves form a closed loop or form a open "
          "loop and reach the\nboundary of windshield."}}}},
      {"the borders' offset fails", 5, false, 10.0, false,
       {{"Failed to Offset Windshield Boundary Curves",
         {"Fail to offset boundary curves on windshield surface.",
          "Please modify your selection of windshield faces to avoid corner\nof small radius or decrease the offset "
          "value."}}}},
      {"the curves' offset fails", 5, true, 10.0, false,
       {{"Failed to Offset Shade Band Curves",
         {"Fail to offset effective shade band curves on windshield surface.",
          "Please modify your selection of shade band curves to avoid corner\nof small radius or decrease the "
          "offset value."}}}},
      {"a host error with its text", 640001, false, 10.0, false, {{"Error Occurred", {"No validation object"}}}},
      {"a host error without text", 987654, false, 10.0, false, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    loaded();
    if (!c.answer.is_null()) host::session().outputs["HK_ZR_WS_check_serigrafia_status"] = c.answer;
    const char* warning = c.shown.empty() ? "" : c.shown[0].title.c_str();
    EXPECT_EQ(darkBandNext(c.offset, c.curve, c.passes, warning), "");
    EXPECT_EQ(messages(), c.shown);
    EXPECT_EQ(stepAt(3, 1)->askResult(), c.passes);
    double offset = -1;
    wsGroup()->askOffsetValue(&offset);
    EXPECT_DOUBLE_EQ(offset, c.offset) << "the field is stored however the check ends";
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(WsSteps, AFailingHostCheckIsReportedAsItsCode) {
  loaded();
  wsGroup()->setWindshieldObjs(1, &windshield);
  host::armFault({"HK_ZR_WS_check_serigrafia_status", 640001, 1, 1, "return"});
  EXPECT_EQ(attempt({3, 1}, json::array({step("Dark Band"), {{"message", "Error Occurred"}, {"press", "OK"}},
                                          step("Dark Band", "cancel")})),
            "");
  EXPECT_FALSE(stepAt(3, 1)->askResult());
}

// Picking and dropping the windshield in the graphics window changes the
// stored list at once, and Next with it; the type is asked for SAE class B
// only (its customer default first), any other standard stores 0.
TEST_F(WsSteps, TheWindshieldPickDrivesNextAndTheTypeFollowsTheStandard) {
  struct Case {
    const char* id;
    int standard;
    bool typeShown;
    int storedType;
  };
  const Case cases[] = {{"SAE class B", 1, true, 1}, {"SAE class A", 0, false, 0}, {"ECE", 2, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().customerDefaults["ZR_WS_WINDSHIELD_TYPE"] = "1";
    loaded(c.standard);
    wsGroup()->setWindsheildType(1);
    // The closing callback stores the type however the dialog ends.
    EXPECT_EQ(attempt({3, 0}, json::array({{{"dialog", "Windshield"},
                                             {"next_available", false},
                                             {"select", {"WINDSHIELD"}}},
                                            {{"dialog", "Windshield"}, {"next_available", true}, {"do", "cancel"}}})),
              "");
    int count = 0;
    tag_t* tags = nullptr;
    wsGroup()->askWindshieldObjs(&count, &tags);
    EXPECT_EQ(count, 1);
    SM_free(tags);
    int type = -1;
    wsGroup()->askWindshieldType(&type);
    EXPECT_EQ(type, c.storedType);
    const json shown = shownItem("Windshield Type", 1);
    EXPECT_EQ(!shown.contains("visible"), c.typeShown) << shown.dump();
    // Shown again: the stored windshield is loaded, Next is open; dropping
    // it closes Next.
    stepAt(3, 0)->setStatus(true);
    EXPECT_EQ(attempt({3, 0}, json::array({{{"dialog", "Windshield"}, {"next_available", true}, {"deselect", {"WINDSHIELD"}}},
                                           {{"dialog", "Windshield"}, {"next_available", false}, {"do", "cancel"}}})),
              "");
    wsGroup()->askWindshieldObjs(&count, &tags);
    EXPECT_EQ(count, 0);
    OM_delete_object(app);
    app = nullptr;
  }
}

// What the dark band step writes is what the user sees: curves picked and
// left with Back are shown again when the step opens, listed and
// highlighted, so that the user can take out what the list holds; the
// stored list is the last one shown.
TEST_F(WsSteps, TheDarkBandShowsTheCurvesPickedBeforeTheUserWentBack) {
  const tag_t band = addObject(host::kTypeLine, 0, "BAND");
  const tag_t band2 = addObject(host::kTypeLine, 0, "BAND2");
  loaded();
  wsGroup()->setWindshieldObjs(1, &windshield);
  stepAt(3, 0)->setStatus(true);
  const std::size_t before = testutil::events("highlight").size();
  EXPECT_EQ(attempt({3, 1}, json::array({{{"dialog", "Dark Band"}, {"select", {"BAND", "BAND2"}}, {"do", "back"}},
                                         {{"dialog", "Windshield"}, {"do", "next"}},
                                         {{"dialog", "Dark Band"}, {"deselect", {"BAND"}}, {"do", "cancel"}}})),
            "");
  // The step opened again showed both curves.
  const std::vector<json> highlighted = testutil::events("highlight");
  bool shown = false;
  for (std::size_t i = before; i < highlighted.size(); ++i)
    shown = shown || highlighted[i]["highlight"] == json({band, band2});
  EXPECT_TRUE(shown);
  int count = 0;
  tag_t* tags = nullptr;
  wsGroup()->askDarkBandCurves(&count, &tags);
  const std::vector<tag_t> stored(tags, tags + count);
  SM_free(count > 0 ? tags : nullptr);
  EXPECT_EQ(stored, std::vector<tag_t>{band2});
}

TEST_F(WsSteps, TheWindshieldGroupOpensOnceTheEyesOrTheVPointsPassed) {
  struct Case {
    const char* id;
    int step;                        // the parameter step that passed (-1 none)
    bool status, result, method;     // its status and result, the method step's result
    bool open;
  };
  const Case cases[] = {
      {"nothing yet", -1, false, false, false, false},
      {"eyellipse checked", 2, true, true, false, true},
      {"eyellipse visited, failed", 2, true, false, false, false},
      {"eyellipse result without status", 2, false, true, false, false},
      {"calculated V points", 4, true, true, true, true},
      {"calculated V points, method unchecked", 4, true, true, false, false},
      {"selected V points", 5, true, true, true, true},
      {"EEC feature", 6, true, true, true, true},
      {"EEC feature never shown", 6, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    build();
    if (c.step >= 0) {
      stepAt(2, c.step)->setStatus(c.status);
      stepAt(2, c.step)->setResult(c.result);
    }
    stepAt(2, 3)->setResult(c.method);
    EXPECT_EQ(app->getGroupAtIndex(ZR_WSWIZ_WINDSHIELD_GROUP)->isAvailable(), c.open);
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace wswiz_windshield_test
