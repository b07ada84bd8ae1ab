// The mirror certification wizard's analysis options: the convex and
// deviation page driven through the scripted user (the standard's first
// values, the ladder of convex-radius checks with its messages and answers
// in millimetre and inch parts and after a customer change, a sheet radius
// the host cannot calculate), the vehicle loading page, and the group's
// apply, availability and navigator children.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_analysis_options_test {

using namespace mctest;
using namespace Corvane;

constexpr const char* kCondev = "Convex & Deviate from Standard";
constexpr const char* kLoading = "Vehicle Loading";
constexpr const char* kEuropeNear = "Europe (M1/N1 & Class III Mirror) near...2003/97/EC - ECE R46.02";

// A location and standard with the pages its route shows between the
// location-and-standard page and the convex and deviation page.
struct Route {
  const char* location;
  const char* standard;
  std::vector<const char*> pages;
};
// Driver side, standard code 5: the hip point route.
const Route kDriverNear = {"Driver Side", kEuropeNear,
                           {"Hip Point", "Mirror Sheet", "Pivot Point", "Bezel Curves", "Ground Wide Point"}};
// Driver side, codes 0 and 3: the eyellipse route.
const Route kDriverUsa = {"Driver Side", kUsa,
                          {"Eyellipse", "Eye Point Distance", "Mirror Sheet", "Pivot Point", "Bezel Curves",
                           "Ground Wide Point"}};
const Route kDriverAustralia = {"Driver Side", kAustralia, kDriverUsa.pages};
// Passenger side, code 4.
const Route kPassengerJapan = {"Passenger Side", kJapan,
                               {"Hip Point", "Mirror Sheet", "Pivot Point", "Bezel Curves", "Ground Wide Point",
                                "Wheel Protrusion Point"}};
// Inside, code 2.
const Route kInsideJapan = {"Inside", kJapan,
                            {"Hip Point", "Mirror Sheet", "Pivot Point", "Ground Point", "Backlite Sheet"}};

// The answers that take a new run to the convex and deviation page; the
// mirror sheet is the face kMirrorFace, which the mirror keeps fixed.
json toCondev(const Route& route) {
  return concat({step("Welcome"), locstan(route.location, route.standard), through(route.pages)});
}

// The page shown again: it shows what `expect` says; choosing "Planar"
// before the cancel leaves it without a further check.
json condevAgain(const json& expect) {
  return {{"dialog", kCondev}, {"expect", expect}, {"set", {{"Mirror Construction", "Planar"}}}, {"do", "cancel"}};
}

// A message's answer; without a button the message's only one.
json press(const std::string& title, const std::string& button) {
  json a = {{"message", title}};
  if (!button.empty()) a["press"] = button;
  return a;
}

class AnalysisOptions : public McWizard {
 protected:
  // A fresh part of the units with the mirror face, an eyellipse and the
  // customer keys.
  void begin(int units, const std::map<std::string, std::string>& customer = {}) {
    start(units);
    addFace(kMirrorFace);
    addEyellipse();
    for (const auto& k : customer) host::session().customerDefaults[k.first] = k.second;
  }
  // The items of the last convex and deviation page, by name.
  static json condevItem(const char* name) {
    for (const json& item : lastItems(kCondev))
      if (item.value("name", "") == name) return item;
    ADD_FAILURE() << "no item " << name;
    return json::object();
  }
};

TEST_F(AnalysisOptions, FirstVisitShowsThePlanarMirrorWithTheStandardsRadiusAndTargets) {
  struct Case {
    const char* id;
    int units;
    Route route;
    double radius;
    double distance;
    double width;
    bool typeChangeable;
  };
  const Case cases[] = {
      {"driver code 5 mm", 0, kDriverNear, 1400, 4000, 1000, true},
      {"driver code 5 inch", 1, kDriverNear, 55.11811024, 157.48031496, 39.37007874, true},
      {"passenger code 4 mm", 0, kPassengerJapan, 1400, 20000, 4000, true},
      {"inside code 2 mm", 0, kInsideJapan, 0, 60000, 20000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    begin(c.units);
    run(concat({toCondev(c.route),
                json({{"dialog", kCondev},
                      {"expect",
                       {{"Mirror Construction", "Planar"},
                        {"Convex Radius", c.radius},
                        {"Deviate from Standard", false},
                        {"Target Distance", c.distance},
                        {"Target Width (Angular)", c.width}}},
                      {"do", "cancel"}})}));
    EXPECT_EQ(condevItem("Mirror Construction").value("sensitive", true), c.typeChangeable);
    for (const char* field : {"Convex Radius", "Target Distance", "Target Width (Angular)"})
      EXPECT_FALSE(condevItem(field).value("sensitive", true)) << field;
    EXPECT_TRUE(condevItem("Deviate from Standard").value("sensitive", true));
    EXPECT_TRUE(testutil::messages().empty());
  }
}

// "Convex" opens the radius and the deviation opens the two targets; what
// the user leaves the page with comes back when the page shows again.
TEST_F(AnalysisOptions, ConvexAndDeviationOpenTheirFieldsAndTheEntriesComeBack) {
  begin(0);
  run(concat({toCondev(kDriverNear),
              json({{"dialog", kCondev},
                    {"set",
                     {{"Mirror Construction", "Convex"},
                      {"Convex Radius", 2000.0},
                      {"Deviate from Standard", true},
                      {"Target Distance", 5000.0},
                      {"Target Width (Angular)", 1200.0}}},
                    {"do", "next"}}),
              step(kLoading, "back"),
              condevAgain({{"Mirror Construction", "Convex"},
                           {"Convex Radius", 2000.0},
                           {"Deviate from Standard", true},
                           {"Target Distance", 5000.0},
                           {"Target Width (Angular)", 1200.0}})}));
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(shownSteps().back(), kCondev);
  // Shown again with the stored choices, the fields they open are open.
  for (const char* field : {"Convex Radius", "Target Distance", "Target Width (Angular)"})
    EXPECT_TRUE(condevItem(field).value("sensitive", true)) << field;
}

// The convex radius checks in order, each with its message and the answers
// that stop or go on; "leaves" says whether Next left the page, `shown` is
// the radius the page shows when it comes back.
TEST_F(AnalysisOptions, TheConvexRadiusLadderStopsOrGoesOnByItsMessagesAndAnswers) {
  const std::vector<std::string> cannotCertify = {"The standard you chose doesn't certify a convex mirror.",
                                                  "A non-standard setup will be used for study purpose only."};
  auto illegal = [](const char* range) {
    return std::vector<std::string>{
        std::string("The legal range of the convex radius is between ") + range + ".",
        "The value you supplied is outside the legal range and does not permit \nthe mirror to be certified.",
        "Results can be used for study purposes only."};
  };
  auto system = [](const char* range) {
    return std::vector<std::string>{"Convex radius:", testutil::kOutside,
                                    std::string("The convex radius must between ") + range + "."};
  };
  auto different = [](const char* typed, const char* calculated) {
    return std::vector<std::string>{std::string("You entered a convex radius of  ") + typed + ".",
                                    std::string("The calculated value based on the selected mirror sheet is ") +
                                        calculated + ".",
                                    "Do you want to use the calculated convex radius?"};
  };
  struct Case {
    const char* id;
    int units;
    Route route;
    std::map<std::string, std::string> customer;
    double radius;
    json sheet;  // the sheet's radius, when it differs from the typed one
    bool fault;  // the host cannot calculate the sheet's radius
    std::vector<testutil::Message> messages;  // with the button pressed
    bool leaves;
    double shown;
  };
  const Case cases[] = {
      {"mm in range, sheet agrees", 0, kDriverNear, {}, 1400, json(), false, {}, true, 1400},
      {"mm below the system range", 0, kDriverNear, {}, 50, json(), false,
       {{"Input Validation", system("100.0 - 999999.0 mm")}}, false, 50},
      {"mm above the system range", 0, kDriverNear, {}, 1000000, json(), false,
       {{"Input Validation", system("100.0 - 999999.0 mm")}}, false, 1000000},
      {"mm below the legal range, Cancel", 0, kDriverNear, {}, 1000, json(), false,
       {{"Illegal Convex Radius", illegal("1200.0 - 999999.0 mm"), "Cancel"}}, false, 1000},
      {"mm below the legal range, Ok goes on to the sheet", 0, kDriverNear, {}, 1000, json(), false,
       {{"Illegal Convex Radius", illegal("1200.0 - 999999.0 mm"), "Ok"}}, true, 1000},
      {"mm sheet differs, Yes takes the sheet's", 0, kDriverNear, {}, 1500, 1600.0, false,
       {{"Different Convex Radius Found", different("1500.0000", "1600.0000"), "Yes"}}, true, 1600},
      {"mm sheet differs, No keeps the typed", 0, kDriverNear, {}, 1500, 1600.0, false,
       {{"Different Convex Radius Found", different("1500.0000", "1600.0000"), "No"}}, true, 1500},
      // The sheet's radius is offered, not required: a sheet the host
      // cannot measure keeps the typed radius, without a message.
      {"mm sheet not calculated", 0, kDriverNear, {}, 1500, json(), true, {}, true, 1500},
      {"code 0 Cancel keeps the page", 0, kDriverUsa, {}, 1016, json(), false,
       {{"Cannot Certify Convex Mirror", cannotCertify, "Cancel"}}, false, 1016},
      {"code 0 Ok goes on", 0, kDriverUsa, {}, 1016, json(), false,
       {{"Cannot Certify Convex Mirror", cannotCertify, "Ok"}}, true, 1016},
      {"code 3 Ok then the system range", 0, kDriverAustralia, {}, 50, json(), false,
       {{"Cannot Certify Convex Mirror", cannotCertify, "Ok"}, {"Input Validation", system("100.0 - 999999.0 mm")}},
       false, 50},
      {"inch in range, sheet agrees", 1, kDriverNear, {}, 55, json(), false, {}, true, 55},
      {"inch below the system range", 1, kDriverNear, {}, 2, json(), false,
       {{"Input Validation", system("3.9370 - 39370.0394 inch")}}, false, 2},
      {"inch below the legal range", 1, kDriverNear, {}, 40, json(), false,
       {{"Illegal Convex Radius", illegal("47.2441 - 39370.0394 inch"), "Cancel"}}, false, 40},
      {"inch sheet differs", 1, kDriverNear, {}, 55, 60.0, false,
       {{"Different Convex Radius Found", different("55.0000", "60.0000"), "Yes"}}, true, 60},
      {"customer system range, mm", 0, kDriverNear,
       {{"ZR_MC_SYSTEMRAD_MIN_MU", "500"}, {"ZR_MC_SYSTEMRAD_MAX_MU", "5000"}}, 300, json(), false,
       {{"Input Validation", system("500.0 - 5000.0 mm")}}, false, 300},
      {"customer legal range, mm", 0, kDriverNear,
       {{"ZR_MC_DRLEGMIN_RADIUS_14_MU", "2000"}, {"ZR_MC_DRLEGMAX_RADIUS_14_MU", "4000"}}, 1500, json(), false,
       {{"Illegal Convex Radius", illegal("2000.0 - 4000.0 mm"), "Cancel"}}, false, 1500},
      {"customer system range, inch", 1, kDriverNear,
       {{"ZR_MC_SYSTEMRAD_MIN_EU", "20"}, {"ZR_MC_SYSTEMRAD_MAX_EU", "200"}}, 10, json(), false,
       {{"Input Validation", system("20.0000 - 200.0000 inch")}}, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    begin(c.units, c.customer);
    if (!c.sheet.is_null()) host::session().outputs["HK_ZR_MC_check_convex_value"] = c.sheet;
    if (c.fault) host::armFault({"HK_ZR_MC_check_convex_value", 630010, 1, 1, "return"});
    json answers = concat({toCondev(c.route),
                           json({{"dialog", kCondev},
                                 {"set", {{"Mirror Construction", "Convex"}, {"Convex Radius", c.radius}}},
                                 {"do", "next"}})});
    for (const testutil::Message& m : c.messages) answers.push_back(press(m.title, m.press));
    if (c.leaves) answers.push_back(step(kLoading, "back"));
    answers.push_back(condevAgain({{"Mirror Construction", "Convex"}, {"Convex Radius", c.shown}}));
    run(answers);
    EXPECT_EQ(testutil::messages(), c.messages);
    const std::vector<std::string> shown = shownSteps();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], c.leaves ? kLoading : kCondev);
  }
}

// "Vehicle Loading" chooses whether the load point pages follow; the page
// shows the stored choice when it comes back.
TEST_F(AnalysisOptions, VehicleLoadingChoosesTheLoadPointPagesAndComesBackAsStored) {
  struct Case {
    bool loading;
    const char* next;
  };
  const Case cases[] = {{true, "Design Reference Point"}, {false, "Eye-Mirror Restrictions"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loading);
    begin(0);
    run(concat({toCondev(kDriverNear), step(kCondev),
                json({{"dialog", kLoading},
                      {"expect", {{"Use Vehicle Loading", false}}},
                      {"set", {{"Use Vehicle Loading", c.loading}}},
                      {"do", "next"}}),
                step(c.next, "back"),
                json({{"dialog", kLoading}, {"expect", {{"Use Vehicle Loading", c.loading}}}, {"do", "cancel"}})}));
    const std::vector<std::string> shown = shownSteps();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 2], c.next);
  }
}

// What Next records for each step of the group.
TEST_F(AnalysisOptions, ApplyMarksEachStepAsItsRowSays) {
  struct Case {
    int step;
    bool statusBefore;
    bool statusAfter;
    bool result;
    const char* expression;  // null: none made
  };
  const Case cases[] = {
      {ZR_MCWIZ_CONDEV_STEP, false, false, true, "mc_Condev"},
      {ZR_MCWIZ_CONDEV_STEP, true, true, true, "mc_Condev"},
      {ZR_MCWIZ_LOADING_STEP, true, true, true, "mc_Loading"},
      {ZR_MCWIZ_DESIGNREF_STEP, false, false, false, nullptr},
      {ZR_MCWIZ_DESIGNREF_STEP, true, true, true, "mc_Designref"},
      {ZR_MCWIZ_FRONTLOAD_STEP, false, false, false, nullptr},
      {ZR_MCWIZ_FRONTLOAD_STEP, true, true, true, "mc_Frontload"},
      {ZR_MCWIZ_REARLOAD_STEP, false, false, false, nullptr},
      {ZR_MCWIZ_REARLOAD_STEP, true, true, true, "mc_Rearload"},
      {ZR_MCWIZ_EMRESTRICT_STEP, false, true, true, "mc_Emrestrict"},
      {ZR_MCWIZ_MTRESTRICT_STEP, false, true, true, "mc_Mtrestrict"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " status " << c.statusBefore);
    start(0);
    build();
    app->setCurrentStepAt(ZR_MCWIZ_OPTIONS_GROUP, c.step);
    ZR_WIZ_design_step* step = app->askStep(ZR_MCWIZ_OPTIONS_GROUP, c.step);
    step->setStatus(c.statusBefore);
    app->askOptionsGroup()->apply();
    EXPECT_EQ(step->askStatus(), c.statusAfter);
    EXPECT_EQ(step->askResult(), c.result);
    EXPECT_EQ(expressions("mirror_certification1"),
              c.expression ? std::vector<std::string>({c.expression}) : std::vector<std::string>());
    OM_delete_object(app);
    app = nullptr;
  }
}

// The group applies nothing while another group's step is current.
TEST_F(AnalysisOptions, ApplyWithAStepOfAnotherGroupCurrentRecordsNothing) {
  build();
  app->setCurrentStepAt(ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_GROUNDWIDE_STEP);
  app->askOptionsGroup()->apply();
  EXPECT_TRUE(expressions("mirror_certification1").empty());
  for (int s = 0; s < app->askOptionsGroup()->askNumSteps(); ++s) EXPECT_FALSE(app->askStep(6, s)->askResult());
}

TEST_F(AnalysisOptions, GroupOpensOnceTheLastVehicleStepOfTheRouteIsDone) {
  struct Case {
    const char* id;
    int location;
    int standard;
    std::vector<int> done;
    bool available;
  };
  const Case cases[] = {
      {"inside after the backlite", ZR_MCWIZ_INSIDE, 1, {ZR_MCWIZ_EXP_GROUNDP, ZR_MCWIZ_EXP_BACKLITE}, true},
      {"inside not after the ground point", ZR_MCWIZ_INSIDE, 1, {ZR_MCWIZ_EXP_GROUNDP, ZR_MCWIZ_EXP_GROUNDWIDE},
       false},
      {"passenger code 4 after the wheel point", ZR_MCWIZ_PASSENGER_SIDE, 4,
       {ZR_MCWIZ_EXP_GROUNDWIDE, ZR_MCWIZ_EXP_WHEELP}, true},
      {"passenger code 4 not after the ground wide point", ZR_MCWIZ_PASSENGER_SIDE, 4, {ZR_MCWIZ_EXP_GROUNDWIDE},
       false},
      {"passenger other code after the ground wide point", ZR_MCWIZ_PASSENGER_SIDE, 1, {ZR_MCWIZ_EXP_GROUNDWIDE},
       true},
      {"driver code 4 after the ground wide point", ZR_MCWIZ_DRIVER_SIDE, 4, {ZR_MCWIZ_EXP_GROUNDWIDE}, true},
      {"driver not after the wheel point alone", ZR_MCWIZ_DRIVER_SIDE, 4, {ZR_MCWIZ_EXP_WHEELP}, false},
      {"nothing done", ZR_MCWIZ_DRIVER_SIDE, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    build();
    app->askLocstanGroup()->setLocation(c.location);
    app->askLocstanGroup()->setStandard(c.standard);
    for (int e : c.done) ZR_MCWIZ_create_step_exp(app, e);
    EXPECT_EQ(app->askOptionsGroup()->isAvailable(), c.available);
    OM_delete_object(app);
    app = nullptr;
  }
}

// The navigator's children of the group for a location and set of done
// steps: names newest first, icons by the mirror's side, and an Edit action
// that jumps to the step the node stands for.
TEST_F(AnalysisOptions, NavigatorListsTheDoneConvexLoadingAndRestrictionStepsNewestFirst) {
  struct Node {
    std::string name;
    std::string icon;
    int step;
  };
  const Node condev = {"Mirror Construction & Deviate from Standard", "mirror_condev_sc.bmp", 0};
  const Node loading = {"Vehicle Loading", "mirror_loading_sc.bmp", 1};
  const Node emOut = {"Eye-Mirrror Restrictions", "mirror_outer_restrict1_sc.bmp", 5};
  const Node emIn = {"Eye-Mirrror Restrictions", "mirror_inner_restrict1_sc.bmp", 5};
  const Node mtOut = {"Mirror-Target Restrictions", "mirror_outer_restrict2_sc.bmp", 6};
  const Node mtIn = {"Mirror-Target Restrictions", "mirror_inner_restrict2_sc.bmp", 6};
  struct Case {
    const char* id;
    int location;
    std::vector<int> done;
    std::vector<Node> nodes;
  };
  const Case cases[] = {
      {"convex and loading", ZR_MCWIZ_DRIVER_SIDE, {ZR_MCWIZ_EXP_CONDEV, ZR_MCWIZ_EXP_LOADING}, {loading, condev}},
      {"load points never show", ZR_MCWIZ_PASSENGER_SIDE,
       {ZR_MCWIZ_EXP_CONDEV, ZR_MCWIZ_EXP_LOADING, ZR_MCWIZ_EXP_DESIGNREF, ZR_MCWIZ_EXP_FRONTLOAD,
        ZR_MCWIZ_EXP_REARLOAD, ZR_MCWIZ_EXP_EMRESTRICT, ZR_MCWIZ_EXP_MTRESTRICT},
       {mtOut, emOut, loading, condev}},
      {"inside icons", ZR_MCWIZ_INSIDE,
       {ZR_MCWIZ_EXP_CONDEV, ZR_MCWIZ_EXP_LOADING, ZR_MCWIZ_EXP_EMRESTRICT, ZR_MCWIZ_EXP_MTRESTRICT},
       {mtIn, emIn, loading, condev}},
      {"a missing step on the way is left out", ZR_MCWIZ_DRIVER_SIDE,
       {ZR_MCWIZ_EXP_CONDEV, ZR_MCWIZ_EXP_EMRESTRICT}, {emOut, condev}},
      {"nothing done", ZR_MCWIZ_DRIVER_SIDE, {ZR_MCWIZ_EXP_DESIGNREF}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    build();
    app->askLocstanGroup()->setLocation(c.location);
    for (int e : c.done) ZR_MCWIZ_create_step_exp(app, e);
    ZR_MCWIZ_aod_group* group = app->askOptionsGroup();
    int count = 0;
    tag_t* objects = nullptr;
    group->askChildObjects(&count, &objects);
    SM_free(objects);
    ASSERT_EQ(count, static_cast<int>(c.nodes.size()));
    ASSERT_EQ(group->askNumChildNodes(), c.nodes.size());
    for (unsigned int i = 0; i < c.nodes.size(); ++i) {
      char* name = group->askChildNodeName(i);
      const char* icon = group->askChildNodeIcon(i);
      ASSERT_NE(name, nullptr);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(std::string(name), c.nodes[i].name);
      EXPECT_EQ(std::string(icon), c.nodes[i].icon);
      WIZ_wiznav_3mb_action_s* action = group->askLeafMb3Actions(i);
      const auto* jump = static_cast<const ZR_MCWIZ_jump_s*>(action[0].client);
      EXPECT_STREQ(action[0].label, "Edit");
      EXPECT_EQ(jump->group, ZR_MCWIZ_OPTIONS_GROUP);
      EXPECT_EQ(jump->step, c.nodes[i].step);
      freeAction(action);
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    EXPECT_EQ(group->askNumLeafMb3Actions(), 1);
    EXPECT_EQ(group->askChildNodeName(static_cast<unsigned int>(c.nodes.size())), nullptr);
    EXPECT_EQ(group->askChildNodeIcon(static_cast<unsigned int>(c.nodes.size())), nullptr);
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace mcwiz_analysis_options_test
