// The mirror certification wizard's vehicle parameter group and its point
// pages: the pages a run visits for each location and standard, points
// picked and stored with their objects (the last pick counts), the point
// dialog standing in for the toolbar, the loading illustration, a point
// the host cannot read reported and not stored, the navigator's children
// of the done steps, when the group opens and what Next from the backlite
// step needs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_vehicle_parameter_test {

using namespace mctest;
using namespace Corvane;

// A passenger-side standard whose run shows only the ground wide page in the vehicle group.
constexpr const char* kEuropeM1 = "Europe(M1/N1 only)...................71/127/EU - ECE R46.01(Superceded)";
// A second face, so the backlite selection is a different object from the mirror sheet.
constexpr const char* kBackliteFace = "backlite_face";

// Creates a named point at `at` in the work part and returns its tag. Picks name these points, as
// in "first", "second" and "wide".
tag_t addPoint(const char* name, const std::array<double, 3>& at) {
  host::Entity point;
  point.type = host::kTypePoint;
  point.name = name;
  for (int k = 0; k < 3; ++k) point.pos[k] = at[static_cast<std::size_t>(k)];
  return host::addObject(host::workPart().tag, point);
}

// The answer of a vehicle page shown for the first time: Next waits for
// the point or the faces.
json firstVisit(const std::string& label) {
  // `next_available` false expects Next to be disabled on a first showing, until the pick or
  // selection below is made.
  json answer = {{"dialog", label}, {"next_available", false}};
  if (label == "Backlite Sheet") answer["select"] = {kBackliteFace};
  else answer["pick"] = {100.0, -800.0, 0.0};
  answer["do"] = "next";
  return answer;
}

// The pages before the vehicle group for a standard that takes the eye
// from the hip point, with a fixed mirror.
json toVehicleGroup(bool inside) {
  // Uses pageAnswer's defaults. The mirror is kept fixed, so no Prime Point page appears, and
  // inside runs have no Bezel Curves page before the vehicle group.
  if (inside) return through({"Hip Point", "Mirror Sheet", "Pivot Point"});
  return through({"Hip Point", "Mirror Sheet", "Pivot Point", "Bezel Curves"});
}

// Each case runs Welcome, location and standard, and the mirror pages, then answers each vehicle
// page on its first showing. It then goes Back from Convex & Deviate, which shows the last vehicle
// page again, already done, and cancels there. Only the tail of the shown pages is compared.
TEST_F(McWizard, ARunVisitsTheVehiclePagesItsLocationAndStandardUse) {
  struct Case {
    const char* location;
    const char* standard;
    std::vector<std::string> pages;
  };
  // Passenger side with Japan adds the wheel protrusion page to ground wide; the Europe passenger
  // standard does not. Inside replaces both with ground point and backlite.
  const Case cases[] = {
      {"Driver Side", kJapan, {"Ground Wide Point"}},
      {"Passenger Side", kJapan, {"Ground Wide Point", "Wheel Protrusion Point"}},
      {"Passenger Side", kEuropeM1, {"Ground Wide Point"}},
      {"Inside", kJapan, {"Ground Point", "Backlite Sheet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.location) + " " + c.standard);
    start(0);
    // The faces are added after start(0) in each case, so each run's part holds both of them.
    addFace(kMirrorFace);
    addFace(kBackliteFace);
    const bool inside = std::string(c.location) == "Inside";
    json answers = concat({step("Welcome"), locstan(c.location, c.standard), toVehicleGroup(inside)});
    for (const std::string& page : c.pages) answers.push_back(firstVisit(page));
    // Back from the next group shows the last vehicle page, done: Next at once.
    answers.push_back(step("Convex & Deviate from Standard", "back"));
    answers.push_back(json({{"dialog", c.pages.back()}, {"next_available", true}, {"do", "cancel"}}));
    run(answers);
    std::vector<std::string> shown = shownSteps();
    // Pages, then Convex, then the last page again. For passenger side with Japan: 2 + 2 = 4,
    // giving Ground Wide, Wheel Protrusion, Convex and Wheel Protrusion.
    const std::size_t tail = c.pages.size() + 2;
    ASSERT_GE(shown.size(), tail);
    std::vector<std::string> expected = c.pages;
    expected.push_back("Convex & Deviate from Standard");
    expected.push_back(c.pages.back());
    EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<long>(tail), shown.end()), expected);
    // No case may produce a message.
    EXPECT_TRUE(testutil::messages().empty());
  }
}

// Where each point page keeps its point and point object.
struct PointStep {
  // Group and step index as askStep takes them; `label` is the page's dialog title.
  int group;
  int step;
  const char* label;
  // Reads back the stored coordinates and point object of the page.
  std::function<void(ZR_MCWIZ_app*, double[3], tag_t*)> stored;
};

std::vector<PointStep> pointSteps() {
  // The first three entries read from the vehicle group cast to its class. The loading points are
  // read through askOptionsGroup.
  auto vehicle = [](ZR_MCWIZ_app* app) {
    return static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
  };
  // Step indices match the tree: ground wide 0, wheel protrusion 1 and ground point 2 in group 5;
  // design reference 2, front load 3 and rear load 4 in group 6.
  return {
      {5, 0, "Ground Wide Point",
       [=](ZR_MCWIZ_app* a, double p[3], tag_t* t) { vehicle(a)->askGroundWideP(p); vehicle(a)->askGroundWidePID(t); }},
      {5, 1, "Wheel Protrusion Point",
       [=](ZR_MCWIZ_app* a, double p[3], tag_t* t) {
         vehicle(a)->askWheelProtrusionP(p); vehicle(a)->askWheelProtrusionPID(t);
       }},
      {5, 2, "Ground Point",
       [=](ZR_MCWIZ_app* a, double p[3], tag_t* t) { vehicle(a)->askGroundPoint(p); vehicle(a)->askGroundPointID(t); }},
      {6, 2, "Design Reference Point",
       [](ZR_MCWIZ_app* a, double p[3], tag_t* t) {
         a->askOptionsGroup()->askDesignRefPoint(p); a->askOptionsGroup()->askDesignRefPointID(t);
       }},
      {6, 3, "Front Load Point",
       [](ZR_MCWIZ_app* a, double p[3], tag_t* t) {
         a->askOptionsGroup()->askFrontLoadPoint(p); a->askOptionsGroup()->askFrontLoadPointID(t);
       }},
      {6, 4, "Rear Load Point",
       [](ZR_MCWIZ_app* a, double p[3], tag_t* t) {
         a->askOptionsGroup()->askRearLoadPoint(p); a->askOptionsGroup()->askRearLoadPointID(t);
       }},
  };
}

std::array<double, 3> storedPoint(const PointStep& s, ZR_MCWIZ_app* app, tag_t* object) {
  // Pre-set to -1, so a getter that writes nothing is visible in the result.
  double p[3] = {-1, -1, -1};
  s.stored(app, p, object);
  return {p[0], p[1], p[2]};
}

// The texts of the markers' labels drawn so far.
std::vector<std::string> markerTexts() {
  std::vector<std::string> out;
  // Each recorded "text" event carries the drawn label under "text".
  for (const json& e : testutil::events("text")) out.push_back(e["text"].get<std::string>());
  return out;
}

// Runs each point page directly through uiMain. The first answer picks "first" and stays on the
// page; the second picks "second" and goes Next. Only the second point and its tag may be stored,
// each pick draws one marker labelled with the page title, and the group becomes ready for apply.
TEST_F(McWizard, EveryPointPageStoresTheLastPickedPointWithItsObjectAndShowsItAgain) {
  for (const PointStep& s : pointSteps()) {
    SCOPED_TRACE(s.label);
    start(0);
    addPoint("first", {1, 2, 3});
    // The fractional coordinate checks that the stored value is exact.
    const tag_t second = addPoint("second", {4000, -750.5, 12});
    build();
    ZR_WIZ_design_step* page = app->askStep(s.group, s.step);
    host::user().addAll(json::array({json({{"dialog", s.label}, {"next_available", false}, {"pick", "first"}}),
                                     json({{"dialog", s.label}, {"pick", "second"}, {"do", "next"}})}));
    EXPECT_EQ(page->uiMain(), MT_NEXT);
    tag_t object = NULL_TAG;
    // {4000, -750.5, 12} are the second point's coordinates; the first point {1, 2, 3} must not
    // remain.
    EXPECT_EQ(storedPoint(s, app, &object), (std::array<double, 3>{4000, -750.5, 12}));
    EXPECT_EQ(object, second);
    EXPECT_TRUE(page->askStatus());
    EXPECT_TRUE(page->askResult());
    EXPECT_EQ(markerTexts(), std::vector<std::string>({s.label, s.label}));
    // One stored point is enough for its group to report ready for apply.
    EXPECT_TRUE(page->askGroup()->askReadyForApply());

    // Shown again: the stored point's marker, and Next at once.
    host::user().addAll(json::array({json({{"dialog", s.label}, {"next_available", true}, {"do", "next"}})}));
    EXPECT_EQ(page->uiMain(), MT_NEXT);
    EXPECT_EQ(markerTexts(), std::vector<std::string>({s.label, s.label, s.label}));
    EXPECT_EQ(storedPoint(s, app, &object), (std::array<double, 3>{4000, -750.5, 12}));
    // Deleted and cleared before the next case, so TearDown does not delete this object again.
    OM_delete_object(app);
    app = nullptr;
  }
}

TEST_F(McWizard, WhenTheToolbarCannotTakeAPickThePointDialogStandsInAndItsCancelKeepsThePage) {
  struct Case {
    json answer;
    bool stored;
  };
  const Case cases[] = {{json({{"point", {10.0, 20.0, 30.0}}}), true}, {json({{"point", "cancel"}}), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.dump());
    start(0);
    build();
    ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_GROUNDP_STEP);
    auto* vehicle = static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
    // Arms a fault on the toolbar's point selection. The user's single answer is then given to the
    // point dialog: coordinates in the first case, cancel in the second.
    host::armFault({"UI_POINT_activate_selection", 5, 1, 1, "return"});
    host::user().addAll(json::array({c.answer}));
    // The page ends at once and the wizard loop shows it again.
    EXPECT_EQ(page->uiMain(), 888);
    double point[3] = {-1, -1, -1};
    tag_t object = NULL_TAG;
    vehicle->askGroundPoint(point);
    vehicle->askGroundPointID(&object);
    EXPECT_EQ(page->askStatus(), c.stored);
    EXPECT_EQ(page->askResult(), c.stored);
    EXPECT_EQ(object != NULL_TAG, c.stored);
    // z = 30 can only come from the dialog. After a cancel the getter writes 0 over the -1 preset
    // rather than leaving it.
    EXPECT_EQ(point[2], c.stored ? 30.0 : 0.0);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Pre-stores a front load point and marks the page done, then presses Illustration >> and closes
// the Illustration dialog with OK. The page must end normally, not with 888, and keep its point
// and result.
TEST_F(McWizard, TheLoadingIllustrationShowsThePagesPictureAndTheLegendThenThePageAgain) {
  start(0);
  build();
  ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_FRONTLOAD_STEP);
  const double stored[3] = {3100, 0, 250};
  app->askOptionsGroup()->setFrontLoadPoint(stored);
  page->setResult(true);
  host::user().addAll(json::array({json({{"dialog", "Front Load Point"}, {"do", "press:Illustration >>"}}),
                                   json({{"dialog", "Illustration"}, {"do", "ok"}})}));
  const int result = page->uiMain();
  EXPECT_GT(result, 0);
  EXPECT_NE(result, 888);
  // The dialog's items are searched as one JSON text for each picture and legend line.
  const std::string items = lastItems("Illustration").dump();
  // The legend covers all three loading points, not only the page's own.
  for (const char* shown : {"illu_mirror_loading_p2.bmp", "dim_p1.bmp", "- Design Reference Point", "dim_p2.bmp",
                            "- Front Load Point", "dim_p3.bmp", "- Rear Load Point"})
    EXPECT_NE(items.find(shown), std::string::npos) << shown;
  double point[3];
  app->askOptionsGroup()->askFrontLoadPoint(point);
  // {3100, 0, 250} was set before the run; the illustration must leave it untouched.
  EXPECT_EQ(point[0], 3100);
  EXPECT_EQ(point[2], 250);
  EXPECT_TRUE(page->askResult());
}

// A picked point whose coordinates the host cannot give is never stored:
// the run reports the failure and the part is as before.
TEST_F(McWizard, APickedPointTheHostCannotReadIsReportedAndTheRunUndone) {
  // A first run, cancelled on the ground wide page, counts the coordinate reads made before that
  // page. A second, identical setup aims the fault past those reads, at the pick, and expects a
  // single reported exception, an unchanged model and no running application.
  start(0);
  addFace(kMirrorFace);
  addPoint("wide", {1500, -900, 0});
  const json toGroundWide = concat({step("Welcome"), locstan("Driver Side", kJapan), toVehicleGroup(false)});
  // The reads of point coordinates a run makes before the ground wide page.
  run(concat({toGroundWide, step("Ground Wide Point", "cancel")}));
  ASSERT_EQ(shownSteps().back(), "Ground Wide Point");
  const int readsBefore = host::callCount("HK_POINT_ask_coordinates");
  start(0);
  addFace(kMirrorFace);
  addPoint("wide", {1500, -900, 0});
  // Snapshot taken after setup, so the comparison shows that the failed run left nothing behind.
  const host::Model before = host::session().model;
  host::armFault({"HK_POINT_ask_coordinates", 4711, readsBefore + 1, 1, "return"});
  run(concat({toGroundWide, json({{"dialog", "Ground Wide Point"}, {"pick", "wide"}, {"do", "next"}})}));
  const std::vector<json> reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  // An empty list shows the armed fault was reached rather than skipped.
  EXPECT_TRUE(host::faultsNeverFired().empty());
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(ZR_MCWIZ_ask_running_app(), nullptr);
}

// Sets location and standard directly, creates the expressions of the done steps, and checks the
// vehicle group's child nodes. Only done steps used by that location and standard are listed, in
// the order given: the later step first. Standard code 4 adds wheel protrusion only on the
// passenger side; inside lists ground point and backlite, never the outside points.
TEST_F(McWizard, NavigatorListsTheDoneVehicleStepsTheLocationAndStandardUse) {
  struct Case {
    const char* what;
    int location;
    int standard;
    std::vector<int> done;
    std::vector<std::string> names;
  };
  const int kWide = ZR_MCWIZ_EXP_GROUNDWIDE, kWheel = ZR_MCWIZ_EXP_WHEELP, kGround = ZR_MCWIZ_EXP_GROUNDP,
            kBacklite = ZR_MCWIZ_EXP_BACKLITE;
  const Case cases[] = {
      {"dual targets", ZR_MCWIZ_PASSENGER_SIDE, 4, {kWide, kWheel}, {"Wheel Protrusion Point", "Ground Wide Point"}},
      {"dual targets, wheel not done", ZR_MCWIZ_PASSENGER_SIDE, 4, {kWide}, {"Ground Wide Point"}},
      {"other passenger standard", ZR_MCWIZ_PASSENGER_SIDE, 1, {kWide, kWheel}, {"Ground Wide Point"}},
      {"driver side with code 4", ZR_MCWIZ_DRIVER_SIDE, 4, {kWide, kWheel}, {"Ground Wide Point"}},
      {"outside never lists the inside steps", ZR_MCWIZ_DRIVER_SIDE, 0, {kGround, kBacklite}, {}},
      {"inside", ZR_MCWIZ_INSIDE, 0, {kGround, kBacklite, kWide, kWheel}, {"Backlite Sheet", "Ground Point"}},
      {"inside, ground point only", ZR_MCWIZ_INSIDE, 2, {kGround}, {"Ground Point"}},
      {"nothing done", ZR_MCWIZ_INSIDE, 0, {}, {}},
  };
  // Indexed by the jump's step index inside the vehicle group, 0 to 3.
  const char* const kIcons[] = {"mirror_groundwide_sc.bmp", "mirror_wheel_sc.bmp", "mirror_ground_sc.bmp",
                                "mirror_backlite_sc.bmp"};
  const char* const kNames[] = {"Ground Wide Point", "Wheel Protrusion Point", "Ground Point", "Backlite Sheet"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    build();
    app->askLocstanGroup()->setLocation(c.location);
    app->askLocstanGroup()->setStandard(c.standard);
    auto* group = static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
    // Creating a step's expression is what marks it done for the navigator.
    for (int e : c.done) ZR_MCWIZ_create_step_exp(app, e);
    ASSERT_EQ(group->askNumChildNodes(), c.names.size());
    int count = 0;
    tag_t* objects = nullptr;
    // The returned array is freed with SM_free below.
    group->askChildObjects(&count, &objects);
    ASSERT_EQ(count, static_cast<int>(c.names.size()));
    for (unsigned int i = 0; i < c.names.size(); ++i) {
      char* name = group->askChildNodeName(i);
      const char* icon = group->askChildNodeIcon(i);
      ASSERT_NE(name, nullptr);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(std::string(name), c.names[i]);
      // The Edit action jumps to the step the node stands for, whose
      // expression is the child.
      WIZ_wiznav_3mb_action_s* action = group->askLeafMb3Actions(i);
      // The action's client data is the jump target.
      const auto* jump = static_cast<const ZR_MCWIZ_jump_s*>(action[0].client);
      EXPECT_EQ(jump->group, ZR_MCWIZ_VEHICLE_GROUP);
      ASSERT_GE(jump->step, 0);
      ASSERT_LT(jump->step, 4);
      EXPECT_STREQ(kNames[jump->step], name);
      EXPECT_STREQ(icon, kIcons[jump->step]);
      // The child object is the step's expression. The id is found as GROUNDWIDE plus the step
      // index, which relies on the four vehicle expression ids following step order.
      EXPECT_EQ(objects[i], ZR_MCWIZ_ask_step_exp(app, ZR_MCWIZ_EXP_GROUNDWIDE + jump->step));
      freeAction(action);
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    SM_free(objects);
    // An index one past the last node yields null.
    EXPECT_EQ(group->askChildNodeName(static_cast<unsigned int>(c.names.size())), nullptr);
    EXPECT_EQ(group->askNumLeafMb3Actions(), 1);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Inside, whose mirror group ends at the pivot point, opens the vehicle group once the pivot is
// done; a done bezel there is not enough. Outside, the bezel alone opens it, while mirror, pivot
// and prime without the bezel do not.
TEST_F(McWizard, GroupOpensOnceTheMirrorGroupsLastStepOfTheLocationIsDone) {
  struct Case {
    int location;
    std::vector<int> done;
    bool available;
  };
  const Case cases[] = {
      {ZR_MCWIZ_INSIDE, {ZR_MCWIZ_EXP_PIVOT}, true},
      {ZR_MCWIZ_INSIDE, {ZR_MCWIZ_EXP_BEZEL}, false},
      {ZR_MCWIZ_DRIVER_SIDE, {ZR_MCWIZ_EXP_BEZEL}, true},
      {ZR_MCWIZ_PASSENGER_SIDE, {ZR_MCWIZ_EXP_BEZEL}, true},
      {ZR_MCWIZ_DRIVER_SIDE, {ZR_MCWIZ_EXP_MIRRORSHEET, ZR_MCWIZ_EXP_PIVOT, ZR_MCWIZ_EXP_PRIME}, false},
      {ZR_MCWIZ_PASSENGER_SIDE, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.location << " " << c.done.size());
    start(0);
    build();
    app->askLocstanGroup()->setLocation(c.location);
    for (int e : c.done) ZR_MCWIZ_create_step_exp(app, e);
    EXPECT_EQ(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP)->isAvailable(), c.available);
    OM_delete_object(app);
    app = nullptr;
  }
}

// Next leaves the backlite step only when it is done and holds faces.
TEST_F(McWizard, NextFromTheBackliteStepNeedsADoneStepWithFaces) {
  struct Case {
    bool status;
    int faces;
    bool leaves;
  };
  // Status true with no faces, one face but not done, and both: only the last leaves the page.
  for (const Case& c : {Case{true, 0, false}, Case{false, 1, false}, Case{true, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.faces);
    start(0);
    tag_t face = addFace(kBackliteFace);
    build();
    app->askLocstanGroup()->setLocation(ZR_MCWIZ_INSIDE);
    auto* group = static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
    // With zero faces a null array is passed.
    group->setBackliteSheet(c.faces, c.faces ? &face : nullptr);
    app->setCurrentStepAt(ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_BACKLITE_STEP);
    ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_BACKLITE_STEP);
    page->setStatus(c.status);
    // Next leads from the backlite step only through this check.
    app->onNext();
    // Encodes group * 10 + step: 60 is Convex & Deviate (group 6, step 0), and 53 is still the
    // backlite step (group 5, step 3).
    EXPECT_EQ(position().group * 10 + position().step, c.leaves ? 60 : 53);
    // A refused Next also clears status and result, including a status set to true with no faces.
    EXPECT_EQ(page->askStatus(), c.leaves);
    EXPECT_EQ(page->askResult(), c.leaves);
    // The backlite expression is created only when Next leaves the page.
    EXPECT_EQ(expressionExists("mirror_certification1", ZR_MCWIZ_EXP_BACKLITE), c.leaves);
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace mcwiz_vehicle_parameter_test
