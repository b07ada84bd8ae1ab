// The A-pillar obstruction wizard's obstruction geometry steps, shown to the
// scripted user: the choices each eye method leaves, Next following the
// selected geometry, the limit point picked in the dialog or through the
// point dialog with the eyellipse check, the collectors kept until the user
// changes a list, and the EEC additional step that may stay empty.
#include <functional>

#include "host/internal/error.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "tests/vision/apowiz_test_util.h"

namespace apowiz_obstruction_step_test {

using apotest::ApoWizard;
using apotest::json;
using apotest::step;
using namespace Corvane;

// Dialog titles and item texts, matched exactly against the scripted user's events; kLimitItem
// ends in a space and shownItem compares names exactly.
constexpr const char* kStep = "Obstruction Geometry Step";
constexpr const char* kEec = "EEC Additional Obstruction Geometry Step";
constexpr const char* kAnalysisItem = "How would you like to do the obstruction analysis?";
constexpr const char* kMeasure = "Calculate and check obstruction angle by A-Pillar geometry";
constexpr const char* kCriteria = "Create criteria geometry by target obstruction angle";
constexpr const char* kByPoint = "Outer Point of A-Pillar Section";
constexpr const char* kByEdge = "Outer Edge of A-Pillar";
constexpr const char* kByAngles = "Eye/Head Turn Angle";
constexpr const char* kLimitItem = "Position Criteria Geometry by ";

// Builds one scripted answer: the dialog title plus the given fields, copied key by key, so a
// field named "dialog" would replace the title.
json answer(const char* dialog, json fields) {
  json a = {{"dialog", dialog}};
  for (auto& [k, v] : fields.items()) a[k] = v;
  return a;
}

// The item of the last shown dialog of that title with that name.
json shownItem(const char* dialog, const std::string& name) {
  // Items are matched by their name, or by their text when they have no name; a null json comes
  // back when nothing matches.
  json found;
  for (const json& e : testutil::events("dialog"))
    if (e["dialog"] == dialog)
      for (const json& item : e["items"])
        if (item.value("name", item.value("text", "")) == name) found = item;
  return found;
}

// Same setup as the check fixture, but it also keeps the EEC step of the same wizard.
class ObstructionStep : public ApoWizard {
 protected:
  void SetUp() override {
    ApoWizard::SetUp();
    app = ZR_APOWIZ_build_wizard();
    ZR_APOWIZ_init_values(app, 0, NULL_TAG);
    obstruction = app->askObstructionStep();
    eec = app->askEecStep();
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    ApoWizard::TearDown();
  }
  // Shows a step's dialog to the scripted user; returns its result.
  int show(ZR_WIZ_design_step* s, const json& answers) {
    // Answers are queued before uiMain runs the dialog, which consumes them; on failure the
    // message names the first unconsumed answer.
    host::user().addAll(answers);
    const int result = s->uiMain();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  // A curve of the work part: picked curves make a collector.
  tag_t curve(const char* name) {
    // A curve entity with fixed data; the name is what scripted selections refer to.
    host::Entity e;
    e.type = host::kTypeCurve;
    e.name = name;
    e.data = {0.0, 0.0, 0.0, 100.0, 0.0, 0.0};
    return host::addObject(part, e);
  }
  tag_t point(const char* name, double x, double y, double z) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.name = name;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
    return host::addObject(part, e);
  }
  // Calls one of the step's list getters through a member pointer and copies its result; a null
  // array gives an empty vector whatever the count, and the returned array is released with
  // SM_free.
  static std::vector<tag_t> tags(void (ZR_APOWIZ_obstruction_step::*ask)(int*, tag_t**),
                                 ZR_APOWIZ_obstruction_step* s) {
    int count = 0;
    tag_t* array = nullptr;
    (s->*ask)(&count, &array);
    std::vector<tag_t> out(array, array + (array ? count : 0));
    SM_free(array);
    return out;
  }
  std::vector<tag_t> pillar() { return tags(&ZR_APOWIZ_obstruction_step::askAPillarGeom, obstruction); }
  std::vector<tag_t> limitation() { return tags(&ZR_APOWIZ_obstruction_step::askLimitationGeom, obstruction); }
  // The same copy as tags, written out because the EEC step's getter is not a member of the
  // obstruction step class.
  std::vector<tag_t> additional() {
    int count = 0;
    tag_t* array = nullptr;
    eec->askAdditionalGeom(&count, &array);
    std::vector<tag_t> out(array, array + (array ? count : 0));
    SM_free(array);
    return out;
  }
  // An eyellipse for the eye from the eyellipse point closest to the pillar.
  void useEyellipse() {
    // Inside a void helper a failed ASSERT returns only from the helper, so the calling test goes
    // on.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "EYE", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
    char feature[] = "EYE", instance[] = "EYE";
    app->askEyellipseStep()->setEyellipse(feature, instance);
  }

  ZR_APOWIZ_app* app = nullptr;
  ZR_APOWIZ_obstruction_step* obstruction = nullptr;
  ZR_APOWIZ_obstr_eec_step* eec = nullptr;
};

// With the closest-point eye the turn angles drop out of the limit choices: a stored angle limit
// then reads back as 0 with the point shown, while a stored edge limit stays 1. The eye points and
// pivot point methods list all three choices and keep 2. The measuring case hides the limit item
// and the target angle item, keeps its stored limit, and still expects only two choices.
TEST_F(ObstructionStep, TheEyeMethodDecidesWhetherTheTurnAnglesCanLimitTheCriteria) {
  struct Case {
    const char* id;
    int eyeMethod;
    int analysis;
    int storedLimit;
    std::vector<std::string> choices;
    const char* shown;  // null: the limit items are hidden
    int keptLimit;
  };
  const std::vector<std::string> all = {kByPoint, kByEdge, kByAngles}, two = {kByPoint, kByEdge};
  const Case cases[] = {
      {"eye points", ZR_APOWIZ_EYE_POINTS, ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_ANGLES, all, kByAngles, 2},
      {"pivot point", ZR_APOWIZ_EYE_PIVOT, ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_ANGLES, all, kByAngles, 2},
      {"closest point resets the angles", ZR_APOWIZ_EYE_CLOSEST, ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_ANGLES, two,
       kByPoint, 0},
      {"closest point keeps the edge", ZR_APOWIZ_EYE_CLOSEST, ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_GEOMETRY, two,
       kByEdge, 1},
      {"measuring hides the limits", ZR_APOWIZ_EYE_POINTS, ZR_APOWIZ_MEASURE, ZR_APOWIZ_LIMIT_GEOMETRY, two, nullptr,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    app->askEyeStep()->setEyeMethod(c.eyeMethod);
    obstruction->setObstructionMethod(c.analysis);
    obstruction->setLimitMethod(c.storedLimit);
    // Cancelling at once is enough, because the test reads only what the dialog showed and what
    // the step stored.
    show(obstruction, json::array({answer(kStep, {{"do", "cancel"}})}));
    const json limit = shownItem(kStep, kLimitItem);
    EXPECT_EQ(limit["choices"], json(c.choices));
    // A missing visible flag counts as shown.
    EXPECT_EQ(limit.value("visible", true), c.shown != nullptr);
    EXPECT_EQ(shownItem(kStep, "Target Obstruction Angle").value("visible", true), c.shown != nullptr);
    if (c.shown) {
      EXPECT_EQ(limit["value"], c.shown);
    }
    EXPECT_EQ(obstruction->askLimitMethod(), c.keptLimit);
  }
}

// Each answer's next_available is the state expected when that answer is taken, before its action:
// false before G1 and G2 are selected, true before they are deselected, false with the list empty
// before G2 is selected, and true before Next. The second case first switches to criteria by edge,
// so the selection goes to the limitation list.
TEST_F(ObstructionStep, NextIsAvailableExactlyWhileTheMethodsGeometryIsSelected) {
  struct Case {
    const char* id;
    json set;
    bool limitationList;
  };
  const Case cases[] = {
      {"A-pillar geometry", json::object(), false},
      {"limitation geometry", {{kAnalysisItem, kCriteria}, {kLimitItem, kByEdge}},
       true},
  };
  // Only its name is needed, since G1 ends deselected.
  face("G1");
  const tag_t g2 = face("G2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Both lists and both methods are reset each case, because the first case's run leaves G2
    // stored.
    obstruction->setAPillarGeom(0, nullptr);
    obstruction->setLimitationGeom(0, nullptr);
    obstruction->setObstructionMethod(ZR_APOWIZ_MEASURE);
    obstruction->setLimitMethod(ZR_APOWIZ_LIMIT_POINT);
    json first = answer(kStep, {{"next_available", false}, {"select", {"G1", "G2"}}});
    if (!c.set.empty()) first = answer(kStep, {{"set", c.set}, {"next_available", false}, {"select", {"G1", "G2"}}});
    const json emptied = answer(kStep, {{"next_available", true}, {"deselect", {"G1", "G2"}}});
    EXPECT_EQ(show(obstruction, json::array({first, emptied,
                                             answer(kStep, {{"next_available", false}, {"select", "G2"}}),
                                             answer(kStep, {{"next_available", true}, {"do", "next"}})})),
              MT_NEXT);
    // The active list holds only G2, and the other list stays empty.
    EXPECT_EQ(c.limitationList ? limitation() : pillar(), std::vector<tag_t>({g2}));
    EXPECT_TRUE((c.limitationList ? pillar() : limitation()).empty());
  }
}

// G1 is selected while measuring, then the criteria method with a 7.5 target angle is set; Next
// stays off until LP is picked. The pick stores the point's tag and coordinates, and the limit
// method ends as the point.
TEST_F(ObstructionStep, SwitchingToTheLimitPointKeepsTheAPillarSelection) {
  const tag_t g1 = curve("G1");
  const tag_t limit = point("LP", 1500.0, -700.0, 1300.0);
  EXPECT_EQ(show(obstruction,
                 json::array({answer(kStep, {{"select", "G1"}}),
                              answer(kStep, {{"set",
                                              {{kAnalysisItem, kCriteria},
                                               {"Target Obstruction Angle", 7.5}}}}),
                              answer(kStep, {{"next_available", false}, {"pick", "LP"}}),
                              answer(kStep, {{"next_available", true}, {"do", "next"}})})),
            MT_NEXT);
  EXPECT_EQ(pillar(), std::vector<tag_t>({g1}));
  EXPECT_NE(obstruction->askAPillarGeomCollector(), NULL_TAG);
  EXPECT_EQ(obstruction->askObstructionMethod(), ZR_APOWIZ_CRITERIA);
  EXPECT_EQ(obstruction->askLimitMethod(), ZR_APOWIZ_LIMIT_POINT);
  EXPECT_EQ(obstruction->askLimitPointTag(), limit);
  EXPECT_EQ(obstruction->askObstructionAngle(), 7.5);
  double stored[3];
  obstruction->askLimitPoint(stored);
  EXPECT_EQ(std::vector<double>(stored, stored + 3), std::vector<double>({1500.0, -700.0, 1300.0}));
  std::vector<json> cues = testutil::events("point_selection");
  // Two cues: the prompt set when picking starts, then an empty one that clears it.
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0]["point_selection"], "Define limit point");
  EXPECT_EQ(cues[1]["point_selection"], "");
  EXPECT_EQ(testutil::events("text").back()["text"], "Limit Point");

  // Back on the step, the stored point is marked and the pillar list stays.
  show(obstruction, json::array({answer(kStep, {{"set", {{kAnalysisItem,
                                                         kMeasure}}},
                                                {"next_available", true},
                                                {"do", "next"}})}));
  // Reopening the step with a stored point marks it again under this exact text.
  EXPECT_EQ(testutil::events("text").back()["text"], "Limit point");
  EXPECT_EQ(pillar(), std::vector<tag_t>({g1}));
}

// The host verdict is consulted only for the closest-point eye, and a false verdict then shows the
// message. In every case the picked point's tag is still stored.
TEST_F(ObstructionStep, OnlyTheClosestEyellipsePointHasTheLimitPointCheckedAndABadOneIsStillTaken) {
  useEyellipse();
  point("LP", 2500.0, -700.0, 1300.0);
  struct Case {
    const char* id;
    int eyeMethod;
    bool verdict;
    bool message;
  };
  const Case cases[] = {
      {"eye points", ZR_APOWIZ_EYE_POINTS, false, false},
      {"pivot point", ZR_APOWIZ_EYE_PIVOT, false, false},
      {"closest point, valid", ZR_APOWIZ_EYE_CLOSEST, true, false},
      {"closest point, invalid", ZR_APOWIZ_EYE_CLOSEST, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    app->askEyeStep()->setEyeMethod(c.eyeMethod);
    obstruction->setObstructionMethod(ZR_APOWIZ_MEASURE);
    obstruction->setLimitMethod(ZR_APOWIZ_LIMIT_POINT);
    // Cleared each case so the check below proves that this run's pick stored a tag.
    obstruction->setLimitPointTag(NULL_TAG);
    host::session().outputs["HK_ZR_APO_is_valid_limit_point"] = c.verdict;
    const size_t before = testutil::events("message").size();
    json answers = json::array(
        {answer(kStep, {{"set", {{kAnalysisItem, kCriteria}}}, {"pick", "LP"}})});
    // The message appears right after the pick, so its OK press goes before Next.
    if (c.message) answers.push_back({{"message", "A-Pillar Obstruction"}, {"press", "OK"}});
    answers.push_back(answer(kStep, {{"next_available", true}, {"do", "next"}}));
    show(obstruction, answers);
    std::vector<json> messages = testutil::events("message");
    ASSERT_EQ(messages.size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(messages.back()["lines"],
                json({"The limit point lies where no sight line from the eyellipse reaches it."}));
    }
    EXPECT_NE(obstruction->askLimitPointTag(), NULL_TAG);
  }
}

// The armed fault makes in-dialog point selection fail, and the point dialog prompted "Define
// limit point" is used instead. A selected point stores its tag and coordinates, a typed position
// stores only the coordinates, and a cancel leaves the start values. Because the verdict is false,
// each taken point shows the message, and the step's result is expected as 888 in every case.
TEST_F(ObstructionStep, ADialogThatCannotPickAsksThePointDialogForTheLimitPoint) {
  const tag_t existing = point("LP", 1500.0, -700.0, 1300.0);
  useEyellipse();
  app->askEyeStep()->setEyeMethod(ZR_APOWIZ_EYE_CLOSEST);
  host::session().outputs["HK_ZR_APO_is_valid_limit_point"] = false;
  struct Case {
    const char* id;
    json answer;
    bool taken;
    bool keepsTag;
  };
  const Case cases[] = {
      {"an existing point", {{"select", {"LP"}}}, true, true},
      {"a typed position", {{"point", {1400.0, -650.0, 1250.0}}}, true, false},
      {"cancelled", {{"point", "cancel"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Start coordinates that no case picks, so the test can see that a cancel leaves them in
    // place.
    const double start[3] = {1.0, 2.0, 3.0};
    obstruction->setObstructionMethod(ZR_APOWIZ_MEASURE);
    obstruction->setLimitMethod(ZR_APOWIZ_LIMIT_POINT);
    obstruction->setLimitPoint(start);
    obstruction->setLimitPointTag(NULL_TAG);
    host::armFault({"UI_POINT_activate_selection", 1});
    json answers = json::array(
        {answer(kStep, {{"set", {{kAnalysisItem, kCriteria}}}}), c.answer});
    if (c.taken) answers.push_back({{"message", "A-Pillar Obstruction"}, {"press", "OK"}});
    EXPECT_EQ(show(obstruction, answers), 888);
    // Cleared so the fault is armed afresh for the next case only.
    host::clearFaults();
    EXPECT_EQ(testutil::events("point").back()["point"], "Define limit point");
    double stored[3];
    obstruction->askLimitPoint(stored);
    if (!c.taken) {
      EXPECT_EQ(std::vector<double>(stored, stored + 3), std::vector<double>(start, start + 3));
      EXPECT_EQ(obstruction->askLimitPointTag(), NULL_TAG);
      continue;
    }
    // A typed position has no entity, so the tag stays null.
    EXPECT_EQ(obstruction->askLimitPointTag(), c.keepsTag ? existing : NULL_TAG);
    const std::vector<double> expected = c.keepsTag ? std::vector<double>({1500.0, -700.0, 1300.0})
                                                    : std::vector<double>({1400.0, -650.0, 1250.0});
    EXPECT_EQ(std::vector<double>(stored, stored + 3), expected);
    EXPECT_EQ(testutil::events("text").back()["text"], "Limit Point");
  }
}

// For both steps, the first Next with G1 makes a collector, and a visit with no change keeps its
// tag. Selecting G2 yields a new tag that the host still finds as an object.
TEST_F(ObstructionStep, ACollectorIsRebuiltOnlyWhenTheUserChangedItsList) {
  struct Case {
    const char* id;
    ZR_WIZ_design_step* step;
    const char* dialog;
    std::function<tag_t()> collector;
  };
  // Curves, since picked curves make a collector.
  curve("G1");
  curve("G2");
  const Case cases[] = {
      {"A-pillar geometry", obstruction, kStep, [&] { return obstruction->askAPillarGeomCollector(); }},
      {"additional geometry", eec, kEec, [&] { return eec->askAdditionalGeomCollector(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    show(c.step, json::array({answer(c.dialog, {{"select", "G1"}, {"do", "next"}})}));
    const tag_t first = c.collector();
    ASSERT_NE(first, NULL_TAG);
    // A visit that changes nothing keeps the collector.
    show(c.step, json::array({answer(c.dialog, {{"do", "next"}})}));
    EXPECT_EQ(c.collector(), first);
    // A change replaces it.
    show(c.step, json::array({answer(c.dialog, {{"select", "G2"}, {"do", "next"}})}));
    EXPECT_NE(c.collector(), first);
    EXPECT_NE(host::findObject(c.collector()), nullptr);
  }
}

// On the EEC step, Next stays available before any selection, after selecting and after
// deselecting, and the additional list ends empty; the step also shows its illustration bitmap.
TEST_F(ObstructionStep, TheEecStepLetsTheUserGoOnWithNothingSelected) {
  face("G1");
  EXPECT_EQ(show(eec, json::array({answer(kEec, {{"next_available", true}, {"select", "G1"}}),
                                   answer(kEec, {{"next_available", true}, {"deselect", "G1"}}),
                                   answer(kEec, {{"next_available", true}, {"do", "next"}})})),
            MT_NEXT);
  EXPECT_TRUE(additional().empty());
  EXPECT_EQ(shownItem(kEec, "illu_apo_eec_additional_geometry.bmp")["kind"], "bitmap");
}

// The illustration dialog opened by the step's button shows the bitmap for the stored analysis
// method; the limit method is fixed at the angles in both cases.
TEST_F(ObstructionStep, TheIllustrationFollowsTheAnalysisMethod) {
  struct Case {
    int analysis;
    const char* bitmap;
  };
  const Case cases[] = {{ZR_APOWIZ_MEASURE, "illu_apo_a_pillar.bmp"}, {ZR_APOWIZ_CRITERIA, "illu_apo_limit.bmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bitmap);
    obstruction->setObstructionMethod(c.analysis);
    obstruction->setLimitMethod(ZR_APOWIZ_LIMIT_ANGLES);
    show(obstruction, json::array({answer(kStep, {{"do", "press:Illustration>>"}}),
                                   {{"dialog", "Illustration"}, {"do", "ok"}}}));
    EXPECT_EQ(shownItem("Illustration", c.bitmap)["kind"], "bitmap");
  }
}

// Plays the whole wizard. The eye method comes from the customer default, the standard is GB, and
// the eye is picked in the dialog and then given in the point dialog. One pillar face is selected,
// and the EEC step is passed with nothing selected.
TEST_F(ApoWizard, AnEecRunGoesThroughTheAdditionalStepWithNothingSelected) {
  // GB measuring A-pillar geometry asks for additional geometry, which may
  // stay empty.
  host::session().customerDefaults["ZR_APO_EYE_METHOD"] = "1";
  face("G1");
  play(json::array(
      {step("WelcomeStep"),
       {{"dialog", "Standard Step"}, {"set", {{"Standards", "GB - Chinese Standard"}}}, {"do", "next"}},
       {{"dialog", "Eye Definition Step"}, {"pick", {1500.0, -370.0, 1100.0}}},
       {{"point", {1500.0, -370.0, 1100.0}}}, step("Eye Definition Step"),
       {{"dialog", kStep}, {"next_available", false}, {"select", "G1"}, {"do", "next"}},
       {{"dialog", kEec}, {"next_available", true}, {"do", "next"}}, step("Report Step", "cancel")}));
  // shownSteps records each dialog shown, in order, so the eye step appears twice because of the
  // point dialog round trip.
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "Standard Step", "Eye Definition Step",
                                                    "Eye Definition Step", kStep, kEec, "Report Step"}));
}

}  // namespace apowiz_obstruction_step_test
