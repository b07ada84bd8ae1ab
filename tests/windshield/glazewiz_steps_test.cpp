// The glazing shade band wizard's steps as a user meets them: the class A
// eyellipse filter, the glazing types check, each glazing area's check with
// its messages and the host's face check behind it, Next and Finish
// following the selection, the rear upper view boundary (its switch and the
// picked point), the navigator's child nodes and jumps, a whole create run
// and an edit that changes an area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eyedata.h"
#include "foundation/zrint_util_select.h"
#include "host/internal/error.h"
#include "host/internal/select.h"
#include "host/memory.h"
#include "tests/windshield/glazewiz_test_util.h"

namespace glazewiz_steps_test {

using namespace glazetest;
using testutil::events;
using testutil::messages;

const json kOk = {{"message", "Input Validation"}, {"press", "OK"}};

class GlazeSteps : public GlazeWizard {
 protected:
  // Runs the built application's loop from (group, step) on the answers;
  // the script error's text, or "" when the answers were played out.
  std::string attempt(int group, int stepIndex, const json& answers) {
    app->setCurrentStepAt(group, stepIndex);
    host::user().addAll(answers);
    try {
      app->doWizard();
    } catch (const host::ScriptError& e) {
      return e.what();
    }
    return host::user().done() ? "" : "left over: " + host::user().describeNext();
  }
  // The area's faces, by name.
  void setFaces(int area, const std::vector<const char*>& faces) {
    std::vector<tag_t> tags;
    for (const char* f : faces) tags.push_back(tagOf(f));
    const auto setSurface = ZR_GLAZEWIZ_areas[area].setSurface;
    (ZR_GLAZEWIZ_geometry_group_of(app)->*setSurface)(static_cast<int>(tags.size()),
                                                      tags.empty() ? nullptr : tags.data());
  }
  double rearHeight() {
    double h = -1.0;
    ZR_GLAZEWIZ_geometry_group_of(app)->askRearViewHeight(&h);
    return h;
  }
  bool rearSwitch() {
    bool on = false;
    ZR_GLAZEWIZ_geometry_group_of(app)->askRearViewSwitch(&on);
    return on;
  }
};

// Only a class A eyellipse given as ellipses, and not of the 99th
// percentile alone, is offered.
TEST_F(GlazeSteps, TheEyellipseStepOffersClassAEllipsesNotOfThe99thPercentileAlone) {
  struct Case {
    const char* name;
    const char* options;
    const char* vehicleClass;
    const char* percentile;
    bool offered;
  };
  const Case cases[] = {
      {"a95", "{True, True, False}", "0", "0", true},
      {"a99", "{True, True, False}", "0", "1", false},
      {"a95and99", "{True, True, False}", "0", "2", true},
      {"classb", "{True, True, False}", "1", "0", false},
      {"nocurves", "{False, True, True}", "0", "0", false},
  };
  for (const Case& c : cases) {
    const char* names[] = {"Options", "Vehicle_Class", "Population_Percentile"};
    const char* values[] = {c.options, c.vehicleClass, c.percentile};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", c.name, "%kz_zr_eyellipse", 3, names, values), 0);
  }
  build();
  for (const Case& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(ZR_GLAZEWIZ_eye_step_of(app)->checkEyellipse(true, &name[0]), c.offered) << c.name;
  }
  // A session's verdict on the data wins over what the instance says.
  host::session().outputs["%kz_zr_eyellipse"] = {{"Eyellipse_Population_Percentile", 1}};
  const char* names[] = {"Options", "Vehicle_Class", "Population_Percentile"};
  const char* values[] = {"{True, True, False}", "0", "0"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "said99", "%kz_zr_eyellipse", 3, names, values), 0);
  std::string said = "said99";
  EXPECT_FALSE(ZR_GLAZEWIZ_eye_step_of(app)->checkEyellipse(true, &said[0]));
}

TEST_F(GlazeSteps, NoGlazingAreaChosenKeepsTheUserOnTheTypesStepAndSaysWhy) {
  build();
  choose({true, false, false});
  EXPECT_EQ(attempt(2, 0,
                    json::array({step("Glazing Types", "next",
                                      {{"Forward Glazing", false}, {"Fixed Side Glazing", false},
                                       {"Rear Glazing", false}}),
                                 kOk, step("Glazing Types", "cancel")})),
            "");
  EXPECT_EQ(messages(), std::vector<testutil::Message>(
                            {{"Input Validation", {"You must choose one or more glazing areas to be analyzed."}}}));
  const std::vector<json> status = events("status");
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back()["status"], "No glazing area has been chosen to be analyzed");
  EXPECT_FALSE(ZR_GLAZEWIZ_type_step_of(app)->askResult());
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Glazing Types", "Glazing Types"}));

  // A types step never shown has no input.
  ZR_GLAZEWIZ_type_step_of(app)->setStatus(false);
  host::session().transcript.clear();
  host::user().add(kOk);
  EXPECT_FALSE(ZR_GLAZEWIZ_type_step_of(app)->check_input());
  EXPECT_EQ(messages(), std::vector<testutil::Message>(
                            {{"Input Validation", {"No parameters entered for the Type Step."}}}));
}

// Each area's check: its faces must exist and lie where that glazing lies
// seen from the eyellipse (in the fixture: forward glass ahead of it, side
// glass outboard of it, rear glass behind it).
TEST_F(GlazeSteps, EachAreasCheckGivesItsOwnMessage) {
  struct Case {
    const char* id;
    int area;
    std::vector<const char*> faces;
    bool entered;
    const char* message;  // null: valid
  };
  const Case cases[] = {
      {"forward glass", 0, {"FORWARD_GLASS"}, true, nullptr},
      {"side glass", 1, {"SIDE_GLASS"}, true, nullptr},
      {"rear glass", 2, {"REAR_GLASS"}, true, nullptr},
      {"no forward", 0, {}, true, "You did not select any forward glazing geometry."},
      {"no side", 1, {}, true, "You did not select any fixed-side glazing geometry."},
      {"no rear", 2, {}, true, "You did not select rear glazing geometry."},
      {"rear glass as forward", 0, {"FORWARD_GLASS", "REAR_GLASS"}, true,
       "Some selected forward glazing geometries are located behind the selected Eyellipse."},
      {"forward glass as side", 1, {"FORWARD_GLASS"}, true,
       "Some selected fixed-side glazing geometries are in invalid positions related to the selected Eyellipse."},
      {"forward glass as rear", 2, {"FORWARD_GLASS"}, true,
       "Some selected rear glazing geometries are located in the front of the selected Eyellipse."},
      {"never shown", 1, {"SIDE_GLASS"}, false, "No parameters entered for the geometry Step."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    build();
    choose({true, true, true});
    setFaces(c.area, c.faces);
    auto* s = ZR_GLAZEWIZ_geometry_step_of(app, c.area);
    s->setStatus(c.entered);
    host::session().transcript.clear();
    if (c.message) host::user().add(kOk);
    EXPECT_EQ(s->check_input(c.area), c.message == nullptr);
    EXPECT_TRUE(host::user().done());
    if (c.message)
      EXPECT_EQ(messages(), std::vector<testutil::Message>({{"Input Validation", {c.message}}}));
    else
      EXPECT_TRUE(messages().empty());
  }
  // An area not chosen passes whatever it holds.
  build();
  choose({false, true, false});
  setFaces(0, {});
  EXPECT_TRUE(ZR_GLAZEWIZ_geometry_step_of(app, 0)->check_input(0));
}

// The host's check reads the faces in the vehicle system: moving the
// system's origin moves the eyellipse and the faces alike.
TEST_F(GlazeSteps, TheHostsFaceCheckJudgesInTheVehicleSystem) {
  const tag_t forward = tagOf(kFaces[0]), side = tagOf(kFaces[1]), rear = tagOf(kFaces[2]);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Turned half a turn about Z: the vehicle's X and Y point the other way.
  const double turned[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  const double origin[3] = {0, 0, 0}, moved[3] = {5000, 0, 0};
  struct Case {
    const char* id;
    int area;
    tag_t face;
    const double* matrix;
    const double* origin;
    const char* eyellipse;
    bool placed;
  };
  const Case cases[] = {
      {"forward ahead", 0, forward, identity, origin, "root:eyellipse1:", true},
      {"rear ahead", 2, forward, identity, origin, "root:eyellipse1:", false},
      {"rear behind", 2, rear, identity, origin, "root:eyellipse1:", true},
      {"side outboard", 1, side, identity, origin, "root:eyellipse1:", true},
      {"rear as side", 1, rear, identity, origin, "root:eyellipse1:", false},
      {"moved origin changes nothing", 0, forward, identity, moved, "root:eyellipse1:", true},
      {"turned: the forward glass lies behind", 0, forward, turned, origin, "root:eyellipse1:", false},
      {"turned: the rear glass lies ahead", 0, rear, turned, origin, "root:eyellipse1:", true},
      {"no such eyellipse", 0, forward, identity, origin, "root:nothing:", false},
      {"no such face", 0, 99999, identity, origin, "root:eyellipse1:", false},
      {"no such area", 3, forward, identity, origin, "root:eyellipse1:", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HK_ZR_GLAZE_check_glazing_face(c.area, 1, &c.face, c.eyellipse, c.origin, c.matrix), c.placed)
        << c.id;
  // At the centroids' X a face is neither ahead nor behind; a millimetre
  // off it is.
  struct Bound {
    double x;
    bool forward, rear;
  };
  for (const Bound& b : {Bound{0.0, false, false}, Bound{-1.0, true, false}, Bound{1.0, false, true}}) {
    host::Entity upright;
    upright.type = host::kTypeSolid;
    upright.subtype = host::kSolidFace;
    upright.data = {b.x, -500, 900, b.x, 500, 900, b.x, 500, 1200, b.x, -500, 1200};
    const tag_t t = host::addObject(part, upright);
    EXPECT_EQ(HK_ZR_GLAZE_check_glazing_face(0, 1, &t, "root:eyellipse1:", origin, identity), b.forward) << b.x;
    EXPECT_EQ(HK_ZR_GLAZE_check_glazing_face(2, 1, &t, "root:eyellipse1:", origin, identity), b.rear) << b.x;
  }
  EXPECT_FALSE(HK_ZR_GLAZE_check_glazing_face(0, 0, &forward, "root:eyellipse1:", origin, identity));
  host::session().outputs["HK_ZR_GLAZE_check_glazing_face"] = true;
  EXPECT_TRUE(HK_ZR_GLAZE_check_glazing_face(2, 1, &forward, "root:eyellipse1:", origin, identity));
  host::armFault({"HK_ZR_GLAZE_check_glazing_face", 31, 1, 1, "return"});
  EXPECT_FALSE(HK_ZR_GLAZE_check_glazing_face(0, 1, &forward, "root:eyellipse1:", origin, identity));
}

// Forward glazing alone: its step is the last, so it offers Finish and the
// selection drives it (Next is off); with the rear glazing chosen too it
// offers no Finish and the selection drives Next.
TEST_F(GlazeSteps, TheSelectionMakesFinishOrNextAvailable) {
  struct Case {
    const char* id;
    std::vector<bool> on;
    json answer;  // one answer, or a list of them
    bool available;
  };
  const json select = json::array({"FORWARD_GLASS"});
  const Case cases[] = {
      {"alone, nothing selected", {true, false, false}, {{"dialog", "Forward Glazing"}, {"do", "finish"}}, false},
      {"alone, selected", {true, false, false},
       {{"dialog", "Forward Glazing"}, {"select", select}, {"do", "finish"}}, true},
      {"alone, selected and taken out", {true, false, false},
       json::array({{{"dialog", "Forward Glazing"}, {"select", select}},
                    {{"dialog", "Forward Glazing"}, {"deselect", select}, {"do", "finish"}}}),
       false},
      {"alone, Next is off", {true, false, false},
       {{"dialog", "Forward Glazing"}, {"select", select}, {"do", "next"}}, false},
      {"with rear, nothing selected", {true, false, true}, {{"dialog", "Forward Glazing"}, {"do", "next"}}, false},
      {"with rear, selected", {true, false, true},
       {{"dialog", "Forward Glazing"}, {"select", select}, {"do", "next"}}, true},
      {"with rear, no Finish offered", {true, false, true},
       {{"dialog", "Forward Glazing"}, {"select", select}, {"do", "finish"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    build();
    choose(c.on);
    setFaces(0, {});
    json answers = c.answer.is_array() ? c.answer : json::array({c.answer});
    if (c.available && c.on[2]) answers.push_back(step("Rear Glazing", "cancel"));
    const std::string error = attempt(3, 0, answers);
    EXPECT_EQ(error.find("not available") != std::string::npos, !c.available) << error;
    if (c.available && !c.on[2]) { EXPECT_NE(written(), "<none>"); }
  }
}

// The rear step's upper view boundary: off, its field and button cannot be
// used; switching it on makes them usable and stores the switch.
TEST_F(GlazeSteps, TheUpperViewToggleSwitchesTheHeightAndItsPick) {
  build();
  choose({false, false, true}, false, 700.0);
  EXPECT_EQ(attempt(3, 2,
                    json::array({step("Rear Glazing", "press:Select upper boundary point")})),
            "dialog \"Rear Glazing\": button \"Select upper boundary point\" is not available");
  json items = lastItems("Rear Glazing");
  bool checked = false;
  for (const json& item : items)
    if (item.value("name", "") == "Rear View Height on Rear Windshield") {
      EXPECT_EQ(item.value("sensitive", true), false);
      checked = true;
    }
  EXPECT_TRUE(checked);

  build();
  choose({false, false, true}, false, 700.0);
  host::session().transcript.clear();
  EXPECT_EQ(attempt(3, 2,
                    json::array({step("Rear Glazing", "next", {{"@3", true}, {"Rear View Height on Rear Windshield", 880}}),
                                 step("Rear Glazing", "cancel")})),
            "");
  EXPECT_TRUE(rearSwitch());
  for (const json& item : lastItems("Rear Glazing"))
    if (item.value("name", "") == "Rear View Height on Rear Windshield") {
      EXPECT_EQ(item.value("sensitive", true), true);
      EXPECT_EQ(item["value"], 880);
    }
}

// The pick starts at the vehicle point (0, 0, stored height) and stores the
// picked point's vehicle Z; a cancelled pick changes nothing.
TEST_F(GlazeSteps, TheUpperViewPickStoresTheVehicleHeight) {
  build();
  choose({false, false, true}, true, 0.0);
  double origin[3] = {100, 0, 50}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  app->setVehicleCsys(origin, matrix);
  auto* rear = ZR_GLAZEWIZ_geometry_step_of(app, 2);
  rear->setStatus(false);
  host::user().add({{"point", {3700, 0, 950}}});
  ZR_GLAZEWIZ_pick_upper_view_point(rear);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(rearHeight(), 900.0);
  EXPECT_TRUE(rear->askStatus());
  const std::vector<json> markers = events("marker");
  ASSERT_FALSE(markers.empty());
  EXPECT_EQ(markers.front()["at"], json::array({100, 0, 50}));

  rear->setStatus(false);
  host::user().add({{"point", "cancel"}});
  ZR_GLAZEWIZ_pick_upper_view_point(rear);
  EXPECT_EQ(rearHeight(), 900.0);
  EXPECT_FALSE(rear->askStatus());
}

// The glazing surface group's children are the areas that passed, rear
// first, each with the icon and an "Edit" action to its step.
TEST_F(GlazeSteps, TheNavigatorShowsTheAreasThatPassedAndJumpsToThem) {
  build();
  choose({true, false, true});
  Corvane::ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);
  EXPECT_EQ(geometry->askNumChildNodes(), 0u);
  ZR_GLAZEWIZ_create_step_exp(kRule, 0);
  ZR_GLAZEWIZ_create_step_exp(kRule, 2);
  ASSERT_EQ(geometry->askNumChildNodes(), 2u);
  const char* names[] = {"Rear Glazing", "Forward Glazing"};
  const int steps[] = {2, 0};
  for (unsigned int i = 0; i < 2; ++i) {
    char* name = geometry->askChildNodeName(i);
    const char* icon = geometry->askChildNodeIcon(i);
    EXPECT_STREQ(name, names[i]);
    EXPECT_STREQ(icon, "glaze_select_sc.bmp");
    SM_free(name);
    SM_free(const_cast<char*>(icon));
    WIZ_wiznav_3mb_action_s* action = geometry->askLeafMb3Actions(i);
    EXPECT_STREQ(action[0].label, "Edit");
    const auto* jump = static_cast<const ZR_GLAZEWIZ_jump_s*>(action[0].client);
    EXPECT_EQ(jump->group, ZR_GLAZEWIZ_GEOMETRY_GROUP);
    EXPECT_EQ(jump->step, steps[i]);
    SM_free(action[0].client);
    SM_free(action);
  }
  EXPECT_EQ(geometry->askChildNodeName(5), nullptr);
  // The eyellipse and glazing types groups offer "Edit" to their step; the
  // welcome group offers nothing.
  EXPECT_EQ(app->getGroupAtIndex(ZR_GLAZEWIZ_WELCOME_GROUP)->askNumMb3Actions(), 0);
  for (int g : {ZR_GLAZEWIZ_EYE_GROUP, ZR_GLAZEWIZ_TYPE_GROUP}) {
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    ASSERT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* action = group->askMb3Actions();
    EXPECT_STREQ(action[0].label, "Edit");
    const auto* jump = static_cast<const ZR_GLAZEWIZ_jump_s*>(action[0].client);
    EXPECT_EQ(jump->group, g);
    EXPECT_EQ(jump->step, 0);
    SM_free(action[0].client);
    SM_free(action);
  }
  ZR_GLAZEWIZ_delete_step_exps(kRule);
  dropApp();

  // In a run: the rear area passes, Back to the forward step, then "Edit" on
  // the rear node opens the rear step again.
  run(json::array(
      {step("Welcome"), step("Eyellipse"),
       step("Glazing Types", "next", {{"Forward Glazing", true}, {"Fixed Side Glazing", false}, {"Rear Glazing", true}}),
       {{"dialog", "Forward Glazing"}, {"select", {"FORWARD_GLASS"}}, {"do", "next"}},
       {{"dialog", "Rear Glazing"}, {"select", {"REAR_GLASS"}}, {"do", "next"}}, step("Rear Glazing", "back"),
       {{"dialog", "Forward Glazing"},
        {"navigator", {{"node", "glazing surface"}, {"child", "Rear Glazing"}, {"action", "Edit"}}}},
       {{"dialog", "Rear Glazing"}, {"navigator", {{"node", "Eyellipse"}, {"action", "Edit"}}}},
       step("Eyellipse", "cancel")}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Eyellipse", "Glazing Types", "Forward Glazing",
                                                    "Rear Glazing", "Rear Glazing", "Forward Glazing",
                                                    "Rear Glazing", "Eyellipse"}));
  EXPECT_EQ(written(), "<none>");

  // Without a running wizard the jump says it cannot.
  host::session().transcript.clear();
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  const ZR_GLAZEWIZ_jump_s jump = {NULL_TAG, ZR_GLAZEWIZ_GEOMETRY_GROUP, 2};
  ZR_GLAZEWIZ_jump_to_step(const_cast<ZR_GLAZEWIZ_jump_s*>(&jump));
  EXPECT_EQ(messages(), std::vector<testutil::Message>(
                            {{"Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}}}));
}

// The eyellipse group's apply links an eyellipse of another part into the
// work part; one that cannot be linked leaves the step unchecked, and the
// glazing types stay out of reach.
TEST_F(GlazeSteps, AnEyellipseThatCannotBeLinkedLeavesTheStepUnchecked) {
  struct Case {
    const char* id;
    bool component;
    bool checked;
  };
  for (const Case& c : {Case{"work part", false, true}, Case{"component without link line", true, false}}) {
    SCOPED_TRACE(c.id);
    start(0);
    build();
    choose({true, false, false});
    auto* eye = ZR_GLAZEWIZ_eye_step_of(app);
    eye->setResult(false);
    if (c.component) {
      const tag_t assy = host::newPart("assy", PART_UNITS_MM, false);
      const tag_t eyes = host::newPart("eyes", PART_UNITS_MM, false);
      KBL_init_part(eyes);
      host::session().outputs["%kz_zr_eyellipse"]["link_origin_line"] = "0";
      const char* names[] = {"Population_Percentile"};
      const char* values[] = {"0"};
      ASSERT_EQ(ZR_RL_create_child_rule(eyes, "root:", "comp_eye", "%kz_zr_eyellipse", 1, names, values), 0);
      host::Entity comp;
      comp.type = host::kTypeComponent;
      comp.name = "FRONT";
      comp.occurrenceOf = part;
      const tag_t front = host::addObject(assy, comp);
      comp.name = "EYES";
      comp.occurrenceOf = eyes;
      const tag_t eyesComp = host::addObject(assy, comp);
      host::session().model.displayPart = assy;
      host::session().model.workOccurrence = front;
      eye->setEyePart(eyesComp, ZR_EYE_SELECT_COMPONENT, true);
      char chosen[] = "comp_eye";
      eye->setEyellipse(nullptr, chosen);
    }
    app->setCurrentStepAt(ZR_GLAZEWIZ_EYE_GROUP, 0);
    app->getGroupAtIndex(ZR_GLAZEWIZ_EYE_GROUP)->apply();
    EXPECT_EQ(eye->askResult(), c.checked);
    EXPECT_EQ(app->getGroupAtIndex(ZR_GLAZEWIZ_TYPE_GROUP)->isAvailable(), c.checked);
  }
}

// Faces of another part cannot stand behind a collector of the work part:
// the apply drops the area's collector and keeps the faces as brought into
// the work part.
TEST_F(GlazeSteps, FacesOfAnotherPartAreBroughtInAndTheirCollectorDropped) {
  build();
  choose({true, false, false});
  const tag_t other = host::newPart("glass", PART_UNITS_MM, false);
  host::Entity face;
  face.type = host::kTypeSolid;
  face.subtype = host::kSolidFace;
  face.name = "OTHER_GLASS";
  face.data = host::findObject(tagOf(kFaces[0]))->data;
  const tag_t foreign = host::addObject(other, face);
  // The work part and the glass part side by side in the displayed assembly.
  const tag_t assy = host::newPart("assy", PART_UNITS_MM, false);
  host::Entity comp;
  comp.type = host::kTypeComponent;
  comp.name = "FRONT";
  comp.occurrenceOf = part;
  const tag_t front = host::addObject(assy, comp);
  comp.name = "GLASS";
  comp.occurrenceOf = other;
  host::addObject(assy, comp);
  host::session().model.displayPart = assy;
  host::session().model.workOccurrence = front;
  Corvane::ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);
  geometry->setForwardSurface(1, const_cast<tag_t*>(&foreign));
  const tag_t own = tagOf(kFaces[0]);
  UI_SC_rules_s rules;
  rules.texts.push_back(host::ruleText(1, {own}));
  const tag_t collector = SC_collectorFactory::from_rules(own, &rules);
  geometry->setForwardCollector(collector);
  host::session().outputs["HK_ZR_GLAZE_check_glazing_face"] = true;
  app->setCurrentStepAt(ZR_GLAZEWIZ_GEOMETRY_GROUP, 0);
  geometry->apply();
  tag_t kept = 1;
  geometry->askForwardCollector(&kept);
  EXPECT_EQ(kept, NULL_TAG);
  EXPECT_EQ(host::session().deleteLog, std::vector<tag_t>({collector}));
  int count = 0;
  tag_t* tags = nullptr;
  geometry->askForwardSurface(&count, &tags);
  ASSERT_EQ(count, 1);
  EXPECT_NE(tags[0], foreign);
  EXPECT_TRUE(ZRINT_objs_is_in_work_part(1, tags, true));
  SM_free(tags);
  EXPECT_TRUE(ZR_GLAZEWIZ_geometry_step_of(app, 0)->askResult());
  EXPECT_EQ(stepExpressions(), std::vector<std::string>({"GLAZE_FORWARD"}));
  ZR_GLAZEWIZ_delete_step_exps(kRule);
}

// A whole create run through every step, then an edit that trades the
// forward glazing for the fixed side glazing.
TEST_F(GlazeSteps, ACreateRunSelectsTheFacesAndAnEditChangesAnArea) {
  run(json::array(
      {step("Welcome"), step("Eyellipse"),
       step("Glazing Types", "next", {{"Forward Glazing", true}, {"Fixed Side Glazing", false}, {"Rear Glazing", true}}),
       {{"dialog", "Forward Glazing"}, {"select", {"FORWARD_GLASS"}}, {"do", "next"}},
       {{"dialog", "Rear Glazing"},
        {"select", {"REAR_GLASS"}},
        {"set", {{"@3", true}}},
        {"do", "press:Select upper boundary point"}},
       {{"point", {1400, 0, 1150}}}, step("Rear Glazing", "finish")}));
  const std::string f = std::to_string(tagOf(kFaces[0])), s = std::to_string(tagOf(kFaces[1])),
                    r = std::to_string(tagOf(kFaces[2]));
  EXPECT_EQ(written(), "eyellipse=Root:eyellipse1:\n"
                       "glazing_switch={True,False,True}\n"
                       "forward_glazing_surface={" + f + "}\n"
                       "forward_collector={}\n"
                       "rear_glazing_surface={" + r + "}\n"
                       "rear_collector={}\n"
                       "upper_view_switch=True\n"
                       "upper_view_height=1150.000000\n");
  EXPECT_TRUE(hasMark("Glazing Shade Bands"));
  EXPECT_TRUE(stepExpressions().empty());

  host::session().transcript.clear();
  EXPECT_EQ(runEdit(kRule, json::array({step("Welcome"), step("Eyellipse"),
                                        step("Glazing Types", "next",
                                             {{"Forward Glazing", false}, {"Fixed Side Glazing", true}}),
                                        {{"dialog", "Fixed Side Glazing"}, {"select", {"SIDE_GLASS"}}, {"do", "next"}},
                                        step("Rear Glazing", "finish")})),
            MT_FINISH);
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"Welcome", "Eyellipse", "Glazing Types", "Fixed Side Glazing",
                                                    "Rear Glazing"}));
  EXPECT_EQ(written(), "eyellipse=Root:eyellipse1:\n"
                       "glazing_switch={False,True,True}\n"
                       "fixed_glazing_surface={" + s + "}\n"
                       "side_collector={}\n"
                       "rear_glazing_surface={" + r + "}\n"
                       "rear_collector={}\n"
                       "upper_view_switch=True\n"
                       "upper_view_height=1150.000000\n");
  EXPECT_TRUE(messages().empty());
}

}  // namespace glazewiz_steps_test
