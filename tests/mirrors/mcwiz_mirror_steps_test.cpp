// The mirror certification wizard's pivot point, prime point and bezel
// curves pages driven through the scripted user: what a pick stores, the
// point dialog when the page cannot pick, where the prime point lies on the
// mirror sheet (off it, on its surface, on its perimeter) and that judging
// it leaves the part as it was, the illustration of the mirror's side, and
// the bezel curves that must close into one loop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/memory.h"
#include "tests/assembly_util.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_mirror_steps_test {

using namespace mctest;
using namespace Corvane;

constexpr const char* kOffSheetTitle = "Point Not On Mirror Sheet's Periphery";
constexpr const char* kSurfaceTitle = "Point on Mirror Sheet's Surface";
constexpr const char* kOpenLoopTitle = "Open Loop of Curves";

// The mirror glass: a planar face 200 wide and 100 high in the plane
// x = 1900, in the given part.
tag_t addGlass(tag_t part, const char* name = kMirrorFace) {
  host::Entity face;
  face.type = host::kTypeSolid;
  face.subtype = host::kSolidFace;
  face.name = name;
  face.data = {1900, 800, 950, 1900, 1000, 950, 1900, 1000, 1050, 1900, 800, 1050};
  return host::addObject(part, face);
}

// A straight curve of the work part, as a smart collector's curve rule
// holds it.
tag_t addCurve(const char* name, const std::vector<double>& from, const std::vector<double>& to) {
  host::Entity e;
  e.type = host::kTypeCurve;
  e.name = name;
  e.data = from;
  e.data.insert(e.data.end(), to.begin(), to.end());
  return host::addObject(host::workPart().tag, e);
}

// Four curves around the glass, named bezel_0 to bezel_3.
void addBezel() {
  const std::vector<std::vector<double>> corners = {
      {1910, 790, 940}, {1910, 1010, 940}, {1910, 1010, 1060}, {1910, 790, 1060}};
  for (std::size_t i = 0; i < 4; ++i)
    addCurve(("bezel_" + std::to_string(i)).c_str(), corners[i], corners[(i + 1) % 4]);
}

tag_t addPoint(const char* name, double x, double y, double z) {
  host::Entity e;
  e.type = host::kTypePoint;
  e.name = name;
  e.pos[0] = x;
  e.pos[1] = y;
  e.pos[2] = z;
  return host::addObject(host::workPart().tag, e);
}

constexpr const char* kJapanDriver = "Driver Side";

// The pages up to the pivot point of a driver side mirror by a standard of
// the hip point, with a rotating mirror (so the prime point is asked for).
json toPivot() {
  return concat({step("Welcome"), locstan(kJapanDriver, kJapan),
                 json({{"dialog", "Hip Point"}, {"pick", {2800.0, -370.0, 620.0}}, {"do", "next"}}),
                 json({{"dialog", "Mirror Sheet"},
                       {"set", {{"Allow Mirror Rotation", true}}},
                       {"select", {kMirrorFace}},
                       {"do", "next"}})});
}

json pick(const char* page, json point, const char* action = "next") {
  return {{"dialog", page}, {"pick", point}, {"do", action}};
}

// Through the pivot and the prime point (on the glass's perimeter) to the
// bezel curves.
json toBezel() {
  return concat({toPivot(), pick("Pivot Point", {1900.0, 1000.0, 1000.0}),
                 pick("Prime Point", {1900.0, 1000.0, 1000.0})});
}

TEST_F(McWizard, ThePrimePointIsJudgedAgainstTheMirrorSheetWhenThePageIsLeft) {
  struct Case {
    const char* id;
    std::vector<double> prime;
    const char* failingCall;  // a host call that fails, or null
    json answers;             // after the prime page
    std::vector<std::string> messages;
    bool accepted;
  };
  const Case cases[] = {
      {"on the perimeter", {1900, 1000, 1000}, nullptr, json::array(), {}, true},
      {"off the sheet", {1900, 1200, 1000}, nullptr, json::array({{{"message", kOffSheetTitle}}}), {kOffSheetTitle},
       false},
      {"on the surface, going on", {1900, 900, 1000}, nullptr,
       json::array({{{"message", kSurfaceTitle}, {"press", "&Yes"}}}), {kSurfaceTitle}, true},
      {"on the surface, refused", {1900, 900, 1000}, nullptr,
       json::array({{{"message", kSurfaceTitle}, {"press", "&No"}}}), {kSurfaceTitle}, false},
      // A check that fails refuses the point; it never lets it pass.
      {"the check fails", {1900, 1000, 1000}, "HK_ZR_MC_check_prime_location",
       json::array({{{"message", kOffSheetTitle}}}), {kOffSheetTitle}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    addGlass(host::workPart().tag);
    if (c.failingCall) host::armFault({c.failingCall, 1, 1, 1, "return"});
    json answers = concat({toPivot(), pick("Pivot Point", {1900.0, 1000.0, 1000.0}), pick("Prime Point", c.prime),
                           c.answers});
    if (c.accepted)
      answers.push_back(step("Bezel Curves", "cancel"));
    else
      answers.push_back({{"dialog", "Prime Point"}, {"next_available", false}, {"do", "cancel"}});
    run(answers);
    std::vector<std::string> titles;
    for (const testutil::Message& m : testutil::messages()) titles.push_back(m.title);
    EXPECT_EQ(titles, c.messages);
    if (!c.messages.empty() && c.messages[0] == kOffSheetTitle) {
      const std::string modify =
          "Please modify your definition so that the point is located somewhere on the perimeter of\nthe mirror "
          "sheet selected previously.";
      EXPECT_EQ(testutil::messages()[0].lines,
                std::vector<std::string>(
                    {"The definitions of the prime point are required to be on the perimeter of the mirror sheet.",
                     "The defined point does not meet this requirement.", modify}));
    }
    EXPECT_FALSE(hasMark("check prime location"));
  }
}

TEST_F(McWizard, TheSurfaceQuestionIsTheUsersToSwitchOff) {
  start(0);
  addGlass(host::workPart().tag);
  // Switched off with "&Yes", the question keeps accepting a point on the
  // surface without asking.
  run(concat({toPivot(), pick("Pivot Point", {1900.0, 1000.0, 1000.0}), pick("Prime Point", {1900.0, 900.0, 1000.0}),
              json({{"message", kSurfaceTitle}, {"press", "&Yes"}, {"switch_off", true}}), step("Bezel Curves", "back"),
              step("Prime Point"), step("Bezel Curves", "cancel")}));
  const std::vector<json> shown = testutil::events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["key"], "Automotive_MirrorAllowPrimePointOnSurface");
  EXPECT_EQ(shown[0]["buttons"], json({"&Yes", "&No"}));
  EXPECT_EQ(shown[0]["lines"][0],
            "The prime point you selected is not on the perimeter of the mirror sheet, \nbut it is on the surface of "
            "the mirror sheet. This prime point will be used \nfor study purpose only. Do you want to continue?");
  EXPECT_EQ(testutil::events("message_switched_off").size(), 1u);
}

// The sheet of another part is extracted into the work part for the check;
// the check's own mark takes the extract away again, so an edit cancelled
// after it leaves the part exactly as it was.
TEST_F(McWizard, JudgingThePrimePointLeavesThePartAsItWas) {
  start(0);
  // A glass of another part, picked where the displayed assembly shows it.
  const tag_t assembly = testutil::showWorkPartIn("car", "MIRROR");
  tag_t component = NULL_TAG;
  const tag_t other = testutil::addComponentPart(assembly, "mirror_parts", "MIRROR_PARTS", &component);
  testutil::addOccurrence(assembly, component, addGlass(other, "other_glass"), "other_glass");
  editable("mc1");
  const host::Model before = host::session().model;
  json toPrime = toPivot();
  toPrime[3]["select"] = {"other_glass"};
  EXPECT_EQ(runEdit("mc1", concat({toPrime, pick("Pivot Point", {1900.0, 1000.0, 1000.0}),
                                   pick("Prime Point", {1900.0, 1000.0, 1000.0}), step("Bezel Curves", "cancel")})),
            MT_CANCEL);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_FALSE(hasMark("check prime location"));
}

// A failed host call of the check is reported and the run's work undone;
// a call that throws in the middle of the check leaves it the same way,
// with its extraction table freed (the leak checker of the sanitizer build
// sees a table left behind) and its own mark gone.
TEST_F(McWizard, AFailedExtractionForThePrimeCheckIsReportedAndUndone) {
  struct Case {
    const char* call;
    const char* mode;
  };
  const Case cases[] = {{"DIEDES_UTILS_create_extraction_table", "return"},
                        {"ZR_map_from_extraction_table", "return"},
                        {"ZR_map_from_extraction_table", "throw"},
                        {"HK_ZR_MC_check_prime_location", "throw"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + c.mode);
    start(0);
    addGlass(host::workPart().tag);
    const host::Model before = host::session().model;
    host::armFault({c.call, 4711, 1, 1, c.mode});
    run(concat({toPivot(), pick("Pivot Point", {1900.0, 1000.0, 1000.0}),
                pick("Prime Point", {1900.0, 1000.0, 1000.0})}));
    const std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4711);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_FALSE(hasMark("check prime location"));
    EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
  }
}

// The prime page shows the driver side illustration unless the pivot lies
// beyond the driver laterally (Y above W20, or the hip point's Y).
TEST_F(McWizard, ThePrimeIllustrationFollowsThePivotAgainstTheDriver) {
  struct Case {
    const char* id;
    const char* location;
    const char* standard;
    double pivotY;
    const char* bitmap;
  };
  const Case cases[] = {
      {"passenger, pivot at W20", "Passenger Side", kUsa, 900.0, "illu_mirror_prime.bmp"},
      {"passenger, pivot beyond W20", "Passenger Side", kUsa, 900.001, "illu_mirror_prime_passenger.bmp"},
      {"passenger, pivot inside W20", "Passenger Side", kUsa, 500.0, "illu_mirror_prime.bmp"},
      {"driver, pivot beyond the hip point", kJapanDriver, kJapan, -300.0, "illu_mirror_prime_passenger.bmp"},
      {"driver, pivot outside the hip point", kJapanDriver, kJapan, -900.0, "illu_mirror_prime.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    addGlass(host::workPart().tag);
    addEyellipse(kEye, 900.0);
    const bool hip = std::string(c.standard) == kJapan;
    json answers = concat({step("Welcome"), locstan(c.location, c.standard)});
    if (hip) {
      answers.push_back(pick("Hip Point", {2800.0, -370.0, 620.0}));
    } else {
      answers.push_back(step("Eyellipse"));
      answers.push_back(step("Eye Point Distance"));
    }
    answers.push_back({{"dialog", "Mirror Sheet"},
                       {"set", {{"Allow Mirror Rotation", true}}},
                       {"select", {kMirrorFace}},
                       {"do", "next"}});
    answers.push_back(pick("Pivot Point", {1900.0, c.pivotY, 1000.0}));
    answers.push_back(step("Prime Point", "cancel"));
    run(answers);
    std::vector<std::string> bitmaps;
    for (const json& item : lastItems("Prime Point"))
      if (item["kind"] == "bitmap") bitmaps.push_back(item.value("name", item.value("text", "")));
    EXPECT_EQ(bitmaps, std::vector<std::string>({c.bitmap}));
  }
}

// A built application's point pages, shown as the wizard loop shows them:
// what a pick stores in the mirror group.
TEST_F(McWizard, APickedPointIsStoredWithItsObjectAndShownAgain) {
  struct Case {
    int step;
    const char* label;
    void (ZR_MCWIZ_mpd_group::*askPoint)(double[3]);
    void (ZR_MCWIZ_mpd_group::*askPointID)(tag_t*);
  };
  const Case cases[] = {
      {ZR_MCWIZ_PIVOT_STEP, "Pivot Point", &ZR_MCWIZ_mpd_group::askPivotPoint,
       &ZR_MCWIZ_mpd_group::askPivotPointID},
      {ZR_MCWIZ_PRIME_STEP, "Prime Point", &ZR_MCWIZ_mpd_group::askPrimePoint,
       &ZR_MCWIZ_mpd_group::askPrimePointID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    start(0);
    const tag_t glass = addGlass(host::workPart().tag);
    const tag_t corner = addPoint("corner", 1900, 1000, 1050);
    build();
    // An inside mirror: the prime page needs no driver position for its
    // illustration.
    app->askLocstanGroup()->setLocation(ZR_MCWIZ_INSIDE);
    ZR_MCWIZ_mpd_group* group = app->askMirrorGroup();
    group->setMirrorSheet(glass);
    app->setCurrentStepAt(ZR_MCWIZ_MIRROR_GROUP, c.step);
    ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_MIRROR_GROUP, c.step);
    host::user().addAll(json::array(
        {{{"dialog", c.label}, {"next_available", false}, {"pick", "corner"}, {"do", "next"}}}));
    EXPECT_EQ(page->uiMain(), MT_NEXT);
    double point[3] = {0, 0, 0};
    tag_t object = NULL_TAG;
    (group->*c.askPoint)(point);
    (group->*c.askPointID)(&object);
    EXPECT_EQ(std::vector<double>(point, point + 3), std::vector<double>({1900, 1000, 1050}));
    EXPECT_EQ(object, corner);
    EXPECT_TRUE(page->askStatus());
    EXPECT_TRUE(page->askResult());
    // Shown again, the page marks the stored point and lets the user go on.
    host::user().addAll(json::array({{{"dialog", c.label}, {"next_available", true}, {"do", "next"}}}));
    EXPECT_EQ(page->uiMain(), MT_NEXT);
    EXPECT_TRUE(host::user().done());
    // Marked at the pick and again on the second visit.
    std::vector<json> marked;
    for (const json& e : testutil::events("text"))
      if (e["text"] == c.label) marked.push_back(e["at"]);
    EXPECT_EQ(marked, std::vector<json>(2, json({1900.0, 1000.0, 1050.0})));
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(McWizard, WithoutPointSelectionThePointDialogTakesThePivotAndThePageComesBack) {
  struct Case {
    const char* id;
    json point;
    bool nextAvailable;
  };
  const Case cases[] = {{"a point", {1900.0, 1000.0, 1000.0}, true}, {"cancel", "cancel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    addGlass(host::workPart().tag);
    // The hip point page activates its selection twice (on opening, after
    // the pick); the pivot page's first activation fails.
    host::armFault({"UI_POINT_activate_selection", 1, 3, 1, "return"});
    run(concat({toPivot(), json::array({{{"point", c.point}}}),
                json({{"dialog", "Pivot Point"}, {"next_available", c.nextAvailable}, {"do", "cancel"}})}));
    const std::vector<json> asked = testutil::events("point");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["point"], "Select a pivot point");
  }
}

// ---- bezel curves -------------------------------------------------------------------

TEST_F(McWizard, BezelCurvesAreOptionalButMustCloseIntoOneLoop) {
  struct Case {
    const char* id;
    std::vector<std::string> curves;
    const char* failingCall;
    bool warned;
  };
  const Case cases[] = {
      {"no curves", {}, nullptr, false},
      {"a closed loop", {"bezel_0", "bezel_1", "bezel_2", "bezel_3"}, nullptr, false},
      {"an open loop", {"bezel_0", "bezel_1", "bezel_2"}, nullptr, true},
      // A check that fails counts the loop as open; it never lets it pass.
      {"the check fails", {"bezel_0", "bezel_1", "bezel_2", "bezel_3"}, "HK_ZR_MC_check_curves_edges_loop", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    addGlass(host::workPart().tag);
    addBezel();
    if (c.failingCall) host::armFault({c.failingCall, 1, 1, 2, "return"});
    json bezel = {{"dialog", "Bezel Curves"}, {"do", "next"}};
    if (!c.curves.empty()) bezel["select"] = c.curves;
    json answers = concat({toBezel(), bezel});
    if (c.warned) {
      answers.push_back({{"message", kOpenLoopTitle}});
      answers.push_back(step("Bezel Curves", "cancel"));
      answers.push_back({{"message", kOpenLoopTitle}});
    } else {
      answers.push_back(step("Ground Wide Point", "cancel"));
    }
    run(answers);
    const std::vector<testutil::Message> messages = testutil::messages();
    ASSERT_EQ(messages.size(), c.warned ? 2u : 0u);
    if (c.warned) {
      EXPECT_EQ(messages[0].title, kOpenLoopTitle);
      EXPECT_EQ(messages[0].lines,
                std::vector<std::string>({"The definition of the Bezel Curves is required to be a closed loop.",
                                          "The selected curves form an open loop of curves.",
                                          "Please modify your selection so that the curves form a closed loop."}));
    }
  }
}

TEST_F(McWizard, ABezelCurveDeselectedOnASecondVisitOpensTheLoop) {
  start(0);
  addGlass(host::workPart().tag);
  addBezel();
  run(concat({toBezel(),
              json({{"dialog", "Bezel Curves"}, {"select", {"bezel_0", "bezel_1", "bezel_2", "bezel_3"}}, {"do", "next"}}),
              step("Ground Wide Point", "back"),
              json({{"dialog", "Bezel Curves"}, {"deselect", {"bezel_2"}}, {"do", "next"}}),
              json({{"message", kOpenLoopTitle}}), step("Bezel Curves", "cancel"), json({{"message", kOpenLoopTitle}})}));
  EXPECT_EQ(shownSteps().back(), "Bezel Curves");
}

// A built application's bezel page: the curves and the collector that
// stands for them, kept when nothing changes and read back from the
// collector on the next visit.
TEST_F(McWizard, TheBezelSelectionIsKeptAsACollectorAndReadBackFromIt) {
  start(0);
  addGlass(host::workPart().tag);
  addBezel();
  build();
  ZR_MCWIZ_mpd_group* group = app->askMirrorGroup();
  app->setCurrentStepAt(ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_BEZEL_STEP);
  ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_BEZEL_STEP);
  host::user().addAll(json::array(
      {{{"dialog", "Bezel Curves"}, {"select", {"bezel_0", "bezel_1", "bezel_2", "bezel_3"}}, {"do", "next"}}}));
  EXPECT_EQ(page->uiMain(), MT_NEXT);
  int count = 0;
  tag_t* curves = nullptr;
  group->askBezelCurves(&count, &curves);
  SM_free(curves);
  EXPECT_EQ(count, 4);
  tag_t collector = NULL_TAG;
  group->askBezelSection(&collector);
  ASSERT_NE(collector, NULL_TAG);
  EXPECT_TRUE(page->askStatus());
  page->setResult(true);
  // Nothing changed: the same collector stays.
  host::user().addAll(json::array({{{"dialog", "Bezel Curves"}, {"do", "next"}}}));
  EXPECT_EQ(page->uiMain(), MT_NEXT);
  tag_t kept = NULL_TAG;
  group->askBezelSection(&kept);
  EXPECT_EQ(kept, collector);
  EXPECT_TRUE(page->askStatus());
  // The list comes from the collector, not from the plain tags: with those
  // gone, the collector's curves are listed and one can be taken out.
  group->setBezelCurves(0, nullptr);
  host::user().addAll(json::array({{{"dialog", "Bezel Curves"}, {"deselect", {"bezel_3"}}, {"do", "next"}},
                                   {{"message", kOpenLoopTitle}}}));
  EXPECT_EQ(page->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  const std::vector<json> deselected = testutil::events("deselect");
  ASSERT_EQ(deselected.size(), 1u);
  EXPECT_EQ(deselected[0]["listed"], true);
  EXPECT_FALSE(page->askStatus());
}

}  // namespace mcwiz_mirror_steps_test

namespace mcwiz_mirror_steps_test {

// Bezel curves gathered by a smart collector, then a new standard whose
// reset the user accepts, and the curves left out on the second way: the
// instance has no bezel at all, neither the old curves nor their
// collector.
TEST_F(McWizard, ALossOfInputDataWritesNoBezelCollectorOfTheOldCurves) {
  addGlass(host::workPart().tag);
  addBezel();
  constexpr const char* kSaudi = "Saudi Arabia - Gulf States............SSA 770/771 GS 421/422";
  run(concat({toBezel(),
              json({{"dialog", "Bezel Curves"}, {"select", {"bezel_0", "bezel_1", "bezel_2", "bezel_3"}}, {"do", "next"}}),
              step("Ground Wide Point", "back"), step("Bezel Curves", "back"), step("Prime Point", "back"),
              step("Pivot Point", "back"), step("Mirror Sheet", "back"), step("Hip Point", "back"),
              locstan(kJapanDriver, kSaudi), json({{"message", "Loss of Input Data"}, {"press", "Yes"}}),
              through({"Hip Point", "Mirror Sheet", "Pivot Point", "Bezel Curves", "Ground Wide Point",
                       "Convex & Deviate from Standard", "Vehicle Loading", "Eye-Mirror Restrictions",
                       "Mirror-Target Restrictions", "Output Options", "Report"},
                      "finish")}));
  const host::RuleInstance* r = host::findRule(part, "mirror_certification1");
  ASSERT_NE(r, nullptr);
  std::map<std::string, std::string> params;
  for (const host::RuleParam& p : r->params) params[p.name] = p.value;
  EXPECT_EQ(params["standard"], "4");
  EXPECT_EQ(params["bezel_curve_num"], "0");
  EXPECT_EQ(params["bezel_curves"], "{}");
  EXPECT_EQ(params["bezel_section"], "{}");
}

// A point page whose selection cannot start again after a pick ends with
// the point dialog, as when it cannot start at all: the host's failure is
// reported, the pick is kept, the dialog's point replaces it (a cancelled
// dialog leaves it), and the page shows again, done. Nothing is raised and
// the run goes on.
TEST_F(McWizard, ASelectionThatCannotStartAgainAfterAPickAsksInThePointDialog) {
  struct Case {
    const char* id;
    int nth;  // the failing activation: each page activates once, then once per pick
    json answers;
    const char* page;
    const char* prompt;  // the point dialog's
    json picked;
  };
  const json hip = {2800.0, -370.0, 620.0};
  const json pivot = {1900.0, 1000.0, 1000.0};
  const json wide = {2000.0, 4000.0, 0.0};
  const Case cases[] = {
      {"hip point", 2,
       concat({step("Welcome"), locstan(kJapanDriver, kJapan),
               json({{"dialog", "Hip Point"}, {"pick", hip}, {"do", "next"}})}),
       "Hip Point", "Select hip point (SgRP)", hip},
      {"pivot point", 4, concat({toPivot(), pick("Pivot Point", pivot)}), "Pivot Point", "Select a pivot point",
       pivot},
      {"prime point", 6, concat({toPivot(), pick("Pivot Point", pivot), pick("Prime Point", pivot)}), "Prime Point",
       "Select Prime Point", pivot},
      {"ground wide point", 8, concat({toBezel(), step("Bezel Curves"), pick("Ground Wide Point", wide)}),
       "Ground Wide Point", "Ground Wide Point", wide},
  };
  for (const Case& c : cases) {
    for (const bool cancelled : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.id << (cancelled ? ", point dialog cancelled" : ""));
      start(0);
      addGlass(host::workPart().tag);
      host::armFault({"UI_POINT_activate_selection", 5151, c.nth, 1, "return"});
      // On the glass's perimeter, where a prime point may lie.
      const json given = {1900.0, 800.0, 1000.0};
      json answers = c.answers;
      answers.push_back({{"point", cancelled ? json("cancel") : given}});
      answers.push_back({{"dialog", c.page}, {"next_available", true}, {"do", "cancel"}});
      run(answers);
      EXPECT_TRUE(host::user().done());
      const std::vector<json> reported = testutil::events("exception");
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0]["exception"], 5151);
      EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
      const std::vector<json> asked = testutil::events("point");
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0]["point"], c.prompt);
      // The page shown again marks the point it holds.
      std::vector<std::string> pages = shownSteps();
      ASSERT_GE(pages.size(), 2u);
      EXPECT_EQ(pages[pages.size() - 2], c.page);
      EXPECT_EQ(pages.back(), c.page);
      json marked;
      for (const json& e : testutil::events("text"))
        if (e["text"] == c.page) marked = e["at"];
      EXPECT_EQ(marked, cancelled ? c.picked : given);
    }
  }
}

}  // namespace mcwiz_mirror_steps_test
