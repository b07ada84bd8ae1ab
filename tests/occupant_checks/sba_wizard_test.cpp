// The seat-belt anchorage wizard through the scripted user: its tree, the
// steps each standard leads through (forwards and back) with the rule
// instance each writes, the finish check, the back angle's ranges, the
// step markers and their navigator children, the illustrations and the
// pickers, reading an instance back in an edit, cancel, and host failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/stepexp.h"
#include "host/vehicle.h"
#include "occupant_checks/zr_sbawiz_app.h"
#include "occupant_checks/zr_sbawiz_rule.h"
#include "tests/part_compare.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace sba_wizard_test {

using json = nlohmann::ordered_json;
using testutil::events;
using testutil::Message;

// The label of the welcome step's J383 toggle, used as the key in scripted answers.
const char* const kJ383 = "J383 - Motor Vehicle Seat Belt Anchorages - Design Recommendations";
// The label of the J1369 toggle.
const char* const kJ1369 = "J1369 - Anchorage Provisions for Installation of Child Restraint Tether Straps";

// Builds one scripted answer for a step dialog. ordered_json keeps the keys in the order dialog,
// set, do, and "set" is added only when values are given.
json step(const char* label, const char* action = "next", json set = json()) {
  json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

// A scripted press of a button in a message box with the given title.
json press(const char* title, const char* button = "OK") { return {{"message", title}, {"press", button}}; }

// The toggles of the welcome step for a standard: 0 J383, 1 J1369, 2 both.
json standard(int s) { return {{kJ383, s == 0 || s == 2}, {kJ1369, s == 1 || s == 2}}; }

// A whole create run with the standard's steps and default values.
json session(int s, const char* last = "finish", json parameters = json()) {
  // The welcome step always comes first. GeneralOptionsStep appears when J383 is chosen (0 or 2),
  // ChildOptionsStep when J1369 is chosen (1 or 2), and the occupant step ends with the action in
  // last.
  json answers = json::array({step("WelcomeStep", "next", standard(s))});
  if (s == 0 || s == 2) answers.push_back(step("GeneralOptionsStep"));
  if (s == 1 || s == 2) answers.push_back(step("ChildOptionsStep"));
  answers.push_back(step("ParametersStep", last, std::move(parameters)));
  return answers;
}

// Each test works on a part named "belt", with the create entry point and the edit entry point
// given to the fixture.
class SbaWizard : public testutil::WizardFixture {
 protected:
  SbaWizard() : WizardFixture("belt", ZR_SBAWIZ_ui_main, ZR_SBAWIZ_edit_ui) {}
  // True when the rule name has a step expression under the key; the step markers are checked this
  // way.
  static bool marker(const char* rule, const char* key) { return ZR_ask_step_exp_exist(rule, key, nullptr); }
  // The step dialogs shown, in order.
  static std::vector<std::string> shownSteps() {
    // Keeps only dialog events that have both items and a group, so other dialog events such as
    // message boxes do not appear in the step order.
    std::vector<std::string> out;
    for (const json& d : events("dialog"))
      if (d.contains("items") && d.contains("group")) out.push_back(d["dialog"]);
    return out;
  }
  // Returns the first item with that name, or a null json when there is none. Callers read
  // "sensitive" with default true, so an item without the flag counts as enabled.
  static json itemNamed(const json& items, const std::string& name) {
    for (const json& i : items)
      if (i.value("name", std::string()) == name) return i;
    return json();
  }
};

// Create mode 0 and edit mode 1 build the same three groups and four steps; only the title
// differs.
TEST_F(SbaWizard, TheTreeHasThreeGroupsAndFourSteps) {
  struct Row {
    int group, step;
    const char* groupLabel;
    const char* banner;
    const char* label;
    const char* intro;
  } rows[] = {
      {0, 0, "Welcome & Standard", "seatbelt_welcome_bc.bmp", "WelcomeStep", "Welcome to the Seat Belt Anchorage Wizard."},
      {1, 0, "Options", "choose_options_bc.bmp", "GeneralOptionsStep",
       "This step allows you to choose the anchorage location on the vehicle structure or seat assembly and the type "
       "of seats being considered."},
      {1, 1, "Options", "choose_options_bc.bmp", "ChildOptionsStep",
       "This step allows you to choose the seating position for child restraint tether straps."},
      {2, 0, "Occupant Position", "geometry_manikin_bc.bmp", "ParametersStep",
       "This step allows you to define the seating position of the occupant."},
  };
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // The app built here is not run. It is freed with OM_delete_object at the end of each mode.
    Corvane::ZR_SBAWIZ_app* app = ZR_SBAWIZ_build_wizard(mode);
    EXPECT_STREQ(app->askTitle(), mode ? "Edit Seat Belt Anchorage" : "Seat Belt Anchorage");
    EXPECT_STREQ(app->askLabel(), "Seat Belt Anchorage");
    EXPECT_STREQ(app->askSmallBitmap(), "seatbelt_welcome_sc.bmp");
    EXPECT_STREQ(app->askBannerBitmap(), "wizard_seatbelt.bmp");
    ASSERT_EQ(app->askNumGroups(), 3);
    EXPECT_EQ(app->askTotalNumSteps(), 4);
    for (const Row& r : rows) {
      SCOPED_TRACE(r.label);
      Corvane::WIZARD_step_group* group = app->getGroupAtIndex(r.group);
      EXPECT_STREQ(group->askLabel(), r.groupLabel);
      EXPECT_STREQ(group->askBannerIcon(), r.banner);
      // The steps are read as design steps to get their label, bitmap, status and introduction.
      auto* s = static_cast<Corvane::ZR_WIZ_design_step*>(group->getStepAtIndex(r.step));
      ASSERT_NE(s, nullptr);
      EXPECT_STREQ(s->askLabel(), r.label);
      EXPECT_STREQ(s->askBitmap(), "seatbelt_welcome_sc.bmp");
      // A freshly built step has neither status nor result set.
      EXPECT_FALSE(s->askStatus());
      EXPECT_FALSE(s->askResult());
      const char** intro = nullptr;
      int count = 0;
      // Every step has a two-line introduction whose second line is empty.
      s->askIntro(&intro, &count);
      ASSERT_EQ(count, 2);
      EXPECT_STREQ(intro[0], r.intro);
      EXPECT_STREQ(intro[1], "");
    }
    OM_delete_object(app);
  }
}

// For standard 2 the steps go Welcome, General, Child, Parameters, then back through Child,
// General and Welcome, and forwards again through General, Child and Parameters to finish.
TEST_F(SbaWizard, EachStandardLeadsThroughItsStepsBothWaysAndWritesItsParameters) {
  // The five expression parameters that every standard writes after its own.
  const std::vector<std::string> exps = {"L31_exp_v1", "W20_exp_v1", "H70_exp_v1", "A40_exp_v1", "FLOOR_exp_v1"};
  struct Case {
    int standard;
    std::vector<std::string> options;  // the option steps in forward order
    std::vector<std::string> own;      // the parameters before the expressions
  } cases[] = {
      {0, {"GeneralOptionsStep"}, {"Algorithm_version", "standard", "anchorage_location", "belt_routing_type", "seat_type"}},
      {1, {"ChildOptionsStep"}, {"Algorithm_version", "standard", "seat_position"}},
      {2, {"GeneralOptionsStep", "ChildOptionsStep"},
       {"Algorithm_version", "standard", "anchorage_location", "belt_routing_type", "seat_type", "seat_position"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    // start(0) opens the part used by all create runs here; start(1) gives the inch part used
    // further down.
    start(0);
    // Forwards, back to the welcome step, and forwards again to finish.
    json answers = json::array({step("WelcomeStep", "next", standard(c.standard))});
    std::vector<std::string> expected = {"WelcomeStep"};
    for (const std::string& o : c.options) answers.push_back(step(o.c_str()));
    // Back from the occupant step, then back through the option steps in reverse order.
    answers.push_back(step("ParametersStep", "back"));
    for (auto o = c.options.rbegin(); o != c.options.rend(); ++o) answers.push_back(step(o->c_str(), "back"));
    answers.push_back(step("WelcomeStep"));
    for (const std::string& o : c.options) answers.push_back(step(o.c_str()));
    answers.push_back(step("ParametersStep", "finish"));
    for (const std::string& o : c.options) expected.push_back(o);
    expected.push_back("ParametersStep");
    for (auto o = c.options.rbegin(); o != c.options.rend(); ++o) expected.push_back(*o);
    expected.push_back("WelcomeStep");
    for (const std::string& o : c.options) expected.push_back(o);
    expected.push_back("ParametersStep");
    play(answers);
    EXPECT_EQ(shownSteps(), expected);
    // The parameters read back from sba1 are the case's own ones followed by the five expressions,
    // in that order.
    std::vector<std::string> written = c.own;
    written.insert(written.end(), exps.begin(), exps.end());
    EXPECT_EQ(names("sba1"), written);
    // The rows declare the instance the finish writes.
    ZR_SBAWIZ_rule_data d;
    d.standard = c.standard;
    ZR_SBAWIZ_rule_decide(&d);
    EXPECT_EQ(tessun::rowNames(ZR_SBAWIZ_rule_rows(), d), written);
    EXPECT_EQ(value("sba1", "standard"), std::to_string(c.standard));
    EXPECT_EQ(host::findRule(part, "sba1")->ruleClass, "%kz_zr_seat_belt_anchorage_zones");
    // The defaults: the vehicle's SgRP and back angle, the built-in floor.
    EXPECT_EQ(formula("sba1", "L31_exp_v1"), "3000.000000");
    EXPECT_EQ(formula("sba1", "W20_exp_v1"), "-370.000000");
    EXPECT_EQ(formula("sba1", "H70_exp_v1"), "600.000000");
    EXPECT_EQ(formula("sba1", "A40_exp_v1"), "25.000000");
    EXPECT_EQ(formula("sba1", "FLOOR_exp_v1"), "325.000000");
    // A finished create keeps the run's mark and the finish's.
    EXPECT_EQ(host::markNames(),
              std::vector<std::string>({"Seat Belt Anchorages Position", "Create Seat Belt Anchorage"}));
  }
}

TEST_F(SbaWizard, TheOptionsAreWrittenAsChosen) {
  // Typed values stay as typed ("2900", not "2900.000000"). Options not set keep their defaults.
  play(json::array({step("WelcomeStep", "next", standard(2)),
                    step("GeneralOptionsStep", "next",
                         {{"Belt Routing Type", "Seat Belt Routing to Anchorages"}}),
                    step("ChildOptionsStep", "next", {{"Seating Position", "Right"}}),
                    step("ParametersStep", "finish",
                         {{"SgRP Length Coordinate (L31)", "2900"}, {"Back Angle (A40)", "22"},
                          {"Vertical Position of Floor", "300"}})}));
  EXPECT_EQ(value("sba1", "anchorage_location"), "0");
  // "Seat Belt Routing to Anchorages" is entry 1 of the routing list, and "Right" is entry 1 of
  // the seating positions.
  EXPECT_EQ(value("sba1", "belt_routing_type"), "1");
  // Seat type stays 0; with routing 1 the seat type option is greyed.
  EXPECT_EQ(value("sba1", "seat_type"), "0");
  EXPECT_EQ(value("sba1", "seat_position"), "1");
  EXPECT_EQ(formula("sba1", "L31_exp_v1"), "2900");
  EXPECT_EQ(formula("sba1", "A40_exp_v1"), "22");
  EXPECT_EQ(formula("sba1", "FLOOR_exp_v1"), "300");
}

// The seat assembly greys both routing and seat type, and routing to anchorages greys seat type,
// in the same order of priority as the zone picture index.
TEST_F(SbaWizard, TheSensitivityOfThePelvicOptionsFollowsTheirPriority) {
  struct Case {
    const char* id;
    json set;
    bool routing, seatType;
  } cases[] = {
      {"vehicle structure, outside seat", json::object(), true, true},
      {"seat assembly", {{"Anchorage Location", "On Seat Assembly"}}, false, false},
      {"routing to anchorages", {{"Belt Routing Type", "Seat Belt Routing to Anchorages"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    // The options as they were left show again after Back.
    play(json::array({step("WelcomeStep"), step("GeneralOptionsStep", "next", c.set), step("ParametersStep", "back"),
                      step("GeneralOptionsStep", "cancel")}));
    json items = lastItems("GeneralOptionsStep");
    EXPECT_EQ(itemNamed(items, "Belt Routing Type").value("sensitive", true), c.routing);
    EXPECT_EQ(itemNamed(items, "Seat Type").value("sensitive", true), c.seatType);
  }
}

// standard(-1) clears both toggles.
TEST_F(SbaWizard, WithoutAStandardNextIsGreyedAndFinishWarnsAndStays) {
  // Next cannot be pressed, nor Finish before the step that offers it.
  for (const char* action : {"next", "finish"}) {
    SCOPED_TRACE(action);
    start(0);
    host::user().addAll(json::array({step("WelcomeStep", action, standard(-1))}));
    // The ScriptError shows the scripted Next or Finish could not be carried out from a welcome
    // step with no standard.
    EXPECT_THROW(ZR_SBAWIZ_ui_main(), host::ScriptError);
  }
  // Once the occupant position step has offered Finish, the welcome step
  // offers it too.
  start(0);
  // A snapshot of the model, compared at the end to show that the refused finish and the cancel
  // changed nothing.
  host::Model before = host::session().model;
  json back = step("WelcomeStep", "finish", standard(-1));
  // Asserts that the welcome step offers Finish here, after the occupant step has been reached.
  back["finish_available"] = true;
  run(json::array({step("WelcomeStep", "next", standard(0)), step("GeneralOptionsStep"),
                    step("ParametersStep", "back"), step("GeneralOptionsStep", "back"), back,
                    press("Select Standards To Be Used", "Ok"), press("Select Standards To Be Used", "Ok"),
                    step("WelcomeStep", "cancel")}));
  const std::vector<Message> warned = testutil::messages();
  ASSERT_FALSE(warned.empty());
  EXPECT_EQ(warned[0], Message("Select Standards To Be Used",
                               {"You have not chosen anything to be done, you must choose one or more standards."}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({"WelcomeStep", "GeneralOptionsStep", "ParametersStep",
                                                    "GeneralOptionsStep", "WelcomeStep", "WelcomeStep"}));
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(SbaWizard, TheBackAngleRange) {
  // Two messages for one rejected value: the typed-value check and the finish check, which word
  // the range differently ("degrees" and "degree").
  const Message typed("Input Validation", {"Back Angle - A40:", testutil::kOutside,
                                           "The Back Angle must be in the range 5-40 degrees."});
  const Message checked("Input Validation", {"Back Angle - A40:", testutil::kOutside,
                                             "The Back Angle (A40) must be in the range 5-40 degree."});
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {{"40", true}, {"5", true}, {"40.5", false}, {"4", false}, {"20+30", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    start(0);
    json answers = session(0, "finish", {{"Back Angle (A40)", c.text}});
    // A rejected angle needs both messages answered, and then the run is cancelled from the
    // occupant step.
    if (!c.accepted) {
      answers.push_back(press("Input Validation"));
      answers.push_back(press("Input Validation"));
      answers.push_back(step("ParametersStep", "cancel"));
    }
    play(answers);
    // The instance exists only for an accepted angle.
    EXPECT_EQ(host::findRule(part, "sba1") != nullptr, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(formula("sba1", "A40_exp_v1"), c.text);
      EXPECT_TRUE(testutil::messages().empty());
    } else {
      EXPECT_EQ(testutil::messages(), std::vector<Message>({typed, checked}));
    }
  }
}

TEST_F(SbaWizard, MovingTheScaleWritesTheBackAngle) {
  // The scale is the step's ninth item after the introduction.
  play(session(0, "finish", {{"@8", 30.0}}));
  EXPECT_EQ(formula("sba1", "A40_exp_v1"), "30.000000");
}

TEST_F(SbaWizard, AnInchPartStartsFromItsOwnFloorAndTheVehicleInInches) {
  // Part units 1 is an inch part.
  start(1);
  play(session(1));
  // The inch built-in floor 12.8, not 325 converted.
  EXPECT_EQ(formula("sba1", "FLOOR_exp_v1"), "12.800000");
  // The vehicle's 3000 mm SgRP length in inches is about 118.11.
  EXPECT_NEAR(std::stod(formula("sba1", "L31_exp_v1")), 3000.0 / 25.4, 1e-6);
  // The angle is not a length, so it stays 25.
  EXPECT_EQ(formula("sba1", "A40_exp_v1"), "25.000000");
}

TEST_F(SbaWizard, ATextThatDoesNotEvaluateStopsTheFinishAtTheOccupantStep) {
  // "width+" does not evaluate: one "Expression" message quoting the text, Finish stays on the
  // occupant step, and cancel leaves no instance.
  play(json::array({step("WelcomeStep"), step("GeneralOptionsStep"),
                    step("ParametersStep", "finish", {{"SgRP Width Coordinate (W20)", "width+"}}),
                    press("Expression"), step("ParametersStep", "cancel")}));
  EXPECT_EQ(host::findRule(part, "sba1"), nullptr);
  const std::vector<Message> shown = testutil::messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].lines.at(0), "width+");
}

TEST_F(SbaWizard, TheMarkersAndTheInstanceShareTheAutomaticName) {
  // The name given at the start names the markers; the finish asks again
  // and gets the same name, so that the markers belong to the instance.
  play(session(2));
  ASSERT_NE(host::findRule(part, "sba1"), nullptr);
  EXPECT_TRUE(marker("sba1", "SBA_GENERAL_OPTIONS"));
  EXPECT_TRUE(marker("sba1", "SBA_CHILD_OPTIONS"));
  // Standard 1 makes only the child options marker.
  play(session(1));
  ASSERT_NE(host::findRule(part, "sba2"), nullptr);
  EXPECT_TRUE(marker("sba2", "SBA_CHILD_OPTIONS"));
  EXPECT_FALSE(marker("sba2", "SBA_GENERAL_OPTIONS"));
  // A cancelled create leaves no marker of its name.
  play(json::array({step("WelcomeStep"), step("GeneralOptionsStep"), step("ParametersStep", "cancel")}));
  EXPECT_FALSE(marker("sba3", "SBA_GENERAL_OPTIONS"));
}

TEST_F(SbaWizard, DroppingAStandardDropsItsOptionStepAndItsNavigatorChild) {
  play(session(2));
  // In the edit both markers exist: the options group lists both, the
  // child options marker first, and its "Edit" action opens that step.
  EXPECT_EQ(edit("sba1", json::array({{{"dialog", "WelcomeStep"},
                                        {"navigator", {{"node", "Options"}, {"child", "Anchorage Location"}, {"action", "Edit"}}}},
                                       {{"dialog", "GeneralOptionsStep"},
                                        {"navigator", {{"node", "Options"}, {"child", "Seat Position"}, {"action", "Edit"}}}},
                                       step("ChildOptionsStep", "back"), step("GeneralOptionsStep", "back"),
                                       step("WelcomeStep", "next", standard(1)),
                                       // With J1369 alone the general options child is gone.
                                       {{"dialog", "ChildOptionsStep"},
                                        {"navigator", {{"node", "Options"}, {"child", "Seat Position"}, {"action", "Edit"}}}},
                                       step("ChildOptionsStep"), step("ParametersStep", "finish")})),
            MT_FINISH);
  // After the edit finishes with J1369 alone, the general marker is deleted and anchorage_location
  // no longer reads back.
  EXPECT_FALSE(marker("sba1", "SBA_GENERAL_OPTIONS"));
  EXPECT_TRUE(marker("sba1", "SBA_CHILD_OPTIONS"));
  EXPECT_EQ(value("sba1", "standard"), "1");
  EXPECT_EQ(value("sba1", "anchorage_location"), "<none>");

  // The general options child is no longer offered.
  host::user().addAll(json::array({{{"dialog", "WelcomeStep"},
                                     {"navigator", {{"node", "Options"}, {"child", "Anchorage Location"}, {"action", "Edit"}}}}}));
  host::RuleInstance* r = host::findRule(part, "sba1");
  int status[3] = {0, 0, 0};
  EXPECT_THROW(ZR_SBAWIZ_edit_ui(r->feature, nullptr, status), host::ScriptError);
}

TEST_F(SbaWizard, TheOptionsGroupListsTheChildOptionsMarkerFirst) {
  Corvane::ZR_SBAWIZ_app* app = ZR_SBAWIZ_build_wizard(0);
  // The group finds its children by this rule name.
  app->setRuleName("sba4");
  auto* group = static_cast<Corvane::ZR_SBAWIZ_options_group*>(app->getGroupAtIndex(1));
  int count = -1;
  tag_t* tags = nullptr;
  // Before any marker exists, the group has no children.
  group->askChildObjects(&count, &tags);
  EXPECT_EQ(count, 0);
  tag_t general = NULL_TAG, child = NULL_TAG;
  // The general marker is created first, yet after the child marker exists the child marker is
  // listed first.
  ASSERT_EQ(ZR_create_step_exp("sba4", "SBA_GENERAL_OPTIONS", true, &general), 0);
  group->askChildObjects(&count, &tags);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(tags[0], general);
  // Each returned array is freed with SM_free before the next query.
  SM_free(tags);
  ASSERT_EQ(ZR_create_step_exp("sba4", "SBA_CHILD_OPTIONS", true, &child), 0);
  group->askChildObjects(&count, &tags);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(tags[0], child);
  EXPECT_EQ(tags[1], general);
  SM_free(tags);
  struct Case {
    tag_t tag;
    const char* name;
    int step;
  } cases[] = {{general, "Anchorage Location", 0}, {child, "Seat Position", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name and icon come back as allocated strings that the caller frees.
    char* name = group->askChildNodeNameOfTag(c.tag);
    char* icon = group->askChildNodeIconOfTag(c.tag);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(icon, "choose_options_sc.bmp");
    SM_free(name);
    SM_free(icon);
    WIZ_wiznav_3mb_action_s* actions = group->askLeafMb3ActionsOfTag(c.tag);
    EXPECT_STREQ(actions[0].label, "Edit");
    // The action's client field is freed apart from the array that holds it.
    SM_free(actions[0].client);
    SM_free(actions);
  }
  // A tag that is not a child of the group gets no name.
  EXPECT_EQ(group->askChildNodeNameOfTag(general + 1000), nullptr);
  // With no wizard running the jump says so.
  host::user().add(press("Can Not Jump to Specified Step"));
  // With no wizard running, the jump shows the error message instead of changing steps.
  ZR_SBAWIZ_jump_to_step(1, 0);
  EXPECT_EQ(testutil::messages().back(),
            Message("Can Not Jump to Specified Step", {"Error occurred while jumping to selected step."}));
  OM_delete_object(app);
}

TEST_F(SbaWizard, TheIllustrationButtonsFollowTheStandardAndTheOptions) {
  struct Case {
    int standard;
    bool zone, tether;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    start(0);
    play(session(c.standard, "cancel"));
    json items = lastItems("ParametersStep");
    EXPECT_EQ(itemNamed(items, "Illustation(J383)>>").value("sensitive", true), c.zone);
    EXPECT_EQ(itemNamed(items, "Illustration(J1369)>>").value("sensitive", true), c.tether);
  }
  // On the seat assembly: picture 5.
  start(0);
  // On the seat assembly (location 1) the zone index is 4, which shows picture _5.
  play(json::array({step("WelcomeStep"), step("GeneralOptionsStep", "next", {{"Anchorage Location", "On Seat Assembly"}}),
                    step("ParametersStep", "press:Illustation(J383)>>"), step("Illustration", "ok"),
                    step("ParametersStep", "cancel")}));
  // The second item of the illustration dialog holds the picture.
  json picture = lastItems("Illustration").at(1);
  EXPECT_EQ(picture.value("name", std::string()), "seatbelt_zone_illustration_5");
}

TEST_F(SbaWizard, PickingTheFloorKeepsOnlyItsHeight) {
  // The picked point's third coordinate becomes the floor; its other two coordinates are dropped,
  // and L31 and W20 keep their defaults.
  play(json::array({step("WelcomeStep"), step("GeneralOptionsStep"),
                    step("ParametersStep", "press:Select a point to define the position"),
                    {{"point", json::array({1234.0, -50.0, 280.0})}}, step("ParametersStep", "finish")}));
  EXPECT_EQ(formula("sba1", "FLOOR_exp_v1"), "280.000000");
  EXPECT_EQ(formula("sba1", "L31_exp_v1"), "3000.000000");
  EXPECT_EQ(formula("sba1", "W20_exp_v1"), "-370.000000");
}

TEST_F(SbaWizard, APickedSgRPFillsTheThreeCoordinates) {
  // A "pick" on the finish answer fills L31, W20 and H70 from the three coordinates of the point.
  json pick = step("ParametersStep", "finish");
  pick["pick"] = json::array({2800.0, -400.0, 610.0});
  play(json::array({step("WelcomeStep"), step("GeneralOptionsStep"), pick}));
  EXPECT_EQ(formula("sba1", "L31_exp_v1"), "2800.000000");
  EXPECT_EQ(formula("sba1", "W20_exp_v1"), "-400.000000");
  EXPECT_EQ(formula("sba1", "H70_exp_v1"), "610.000000");
}

TEST_F(SbaWizard, AnEditReadsTheInstanceAndAVersionZeroOneFromItsOldNames) {
  // Version 0 instances name the expressions without the _v1 suffix.
  const std::pair<const char*, const char*> old[] = {
      {"L31_exp", "2950"}, {"W20_exp", "-360"}, {"H70_exp", "590"}, {"A40_exp", "21"}, {"FLOOR_exp", "310"}};
  std::vector<std::string> given = {"Algorithm_version", "standard", "anchorage_location", "belt_routing_type",
                                    "seat_type"};
  // Algorithm_version 0 and seat type 2 for the five own parameters.
  std::vector<std::string> values = {"0", "0", "0", "0", "2"};
  for (const auto& [name, number] : old) {
    // Each old value lives in a part expression named old_ plus the parameter name; the rule
    // parameter holds the name the host returns.
    std::string expression = std::string("old_") + name;
    std::string text = number;
    char* created = nullptr;
    // The value is passed as a writable buffer, so it goes through a std::string.
    ASSERT_EQ(ZR_create_expression_value_units("", expression.c_str(), &text[0], EXP_UNIT_LENGTH, &created), 0);
    given.push_back(name);
    values.push_back(created);
    SM_free(created);
  }
  // The pointers stay valid only while given and values are left unchanged until the rule is
  // created.
  std::vector<const char*> n, v;
  for (std::size_t i = 0; i < given.size(); ++i) {
    n.push_back(given[i].c_str());
    v.push_back(values[i].c_str());
  }
  ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", "sba7", "%kz_zr_seat_belt_anchorage_zones",
                                    static_cast<int>(n.size()), n.data(), v.data()),
            0);
  // The part has the vehicle coordinate system the release that wrote the
  // instance made.
  double origin[3], matrix[9];
  int type = 0;
  // Creates the vehicle coordinate system that the edit expects in the part.
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  // Every step the standard needs counts as visited: finish at once.
  EXPECT_EQ(edit("sba7", json::array({step("WelcomeStep", "finish")})), MT_FINISH);
  // The edit rewrites the instance as version 1: old names gone, values under the _v1 names, and
  // the old_ expressions deleted.
  EXPECT_EQ(value("sba7", "Algorithm_version"), "1");
  EXPECT_EQ(value("sba7", "seat_type"), "2");
  for (const auto& [name, number] : old) {
    SCOPED_TRACE(name);
    EXPECT_EQ(value("sba7", name), "<none>");
    EXPECT_EQ(formula("sba7", (std::string(name) + "_v1").c_str()), number);
    EXPECT_EQ(host::workPart().expressions.count(std::string("old_") + name), 0u);
  }
  // The edit's mark goes, and with it the finish's, which it holds.
  EXPECT_TRUE(host::markNames().empty());
  // Finishing the edit adds the general options marker that the version 0 instance lacked.
  EXPECT_TRUE(marker("sba7", "SBA_GENERAL_OPTIONS"));
}

// Cancel leaves the part as the user had it: a cancelled create leaves
// nothing, and a cancelled edit keeps the instance and the step markers
// the create left, whatever the edit changed and deleted on the way.
TEST_F(SbaWizard, CancellingACreateOrAnEditLeavesThePartAsItWas) {
  host::Model before = host::session().model;
  // A cancelled create leaves the model as it was and no undo marks.
  play(session(2, "cancel"));
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::markNames().empty());

  play(session(2));
  ASSERT_TRUE(marker("sba1", "SBA_GENERAL_OPTIONS"));
  ASSERT_TRUE(marker("sba1", "SBA_CHILD_OPTIONS"));
  std::vector<std::string> marks = host::markNames();
  // The saved part after the create, compared with the part after the cancelled edit.
  const nlohmann::json created = host::savedPartJson(part);
  // Two accepted changes, one of which drops the general options step and
  // its marker, then Cancel.
  EXPECT_EQ(edit("sba1", json::array({step("WelcomeStep", "next", standard(1)),
                                       step("ChildOptionsStep", "next", {{"Seating Position", "Right"}}),
                                       step("ParametersStep", "cancel")})),
            MT_CANCEL);
  // No difference between the two saved parts.
  EXPECT_EQ(testutil::partChanges(created, host::savedPartJson(part)), std::vector<std::string>());
  EXPECT_EQ(host::markNames(), marks);
  EXPECT_TRUE(marker("sba1", "SBA_GENERAL_OPTIONS"));
  EXPECT_TRUE(marker("sba1", "SBA_CHILD_OPTIONS"));
}

// The fault makes the nth expression creation return 1050001. Each expression reports its own
// code: L31 (1st) 3772106, A40 (4th) 3772123, floor (5th) 3772132.
TEST_F(SbaWizard, AnExpressionThatCannotBeMadeReturnsToTheOccupantStepOnce) {
  // The expressions are made in order L31, W20, H70, A40, floor.
  struct Case {
    int nth;
    int code;
  } cases[] = {{1, 3772106}, {4, 3772123}, {5, 3772132}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    start(0);
    host::Model before = host::session().model;
    // One failed creation gives exactly one reported exception and one message, and the model is
    // left as it was.
    host::armFault({"ZR_create_expression_value_units", 1050001, c.nth, 1, "return"});
    json answers = session(0);
    answers.push_back(press("Expression"));
    answers.push_back(step("ParametersStep", "cancel"));
    play(answers);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.code);
    EXPECT_EQ(reported[0]["file"], "zr_sbawiz_app_definitions");
    EXPECT_EQ(testutil::messages().size(), 1u);
    EXPECT_TRUE(host::session().model == before);
  }
}

TEST_F(SbaWizard, AFailedWriteShowsTheHostErrorAndKeepsTheWizardOpen) {
  host::Model before = host::session().model;
  // The rule creation returns code 12345; the message shows "Error code 12345" and the occupant
  // step stays open.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  json answers = session(1);
  answers.push_back(press("Error"));
  answers.push_back(step("ParametersStep", "cancel"));
  play(answers);
  ASSERT_EQ(testutil::messages().size(), 1u);
  EXPECT_EQ(testutil::messages()[0].lines, std::vector<std::string>({"Error code 12345"}));
  EXPECT_TRUE(host::session().model == before);
  // The cancel after the failed write leaves no undo marks.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(SbaWizard, AHostExceptionInTheRunIsReportedAndUndone) {
  // Creates sba1 first so that there is an instance to edit.
  play(session(0));
  host::Model before = host::session().model;
  std::vector<std::string> marks = host::markNames();
  // The transcript is cleared so that only the edit's exception events are counted.
  host::session().transcript.clear();
  // The second WIZ_dialog call throws 4242 during the edit.
  host::armFault({"WIZ_dialog", 4242, 2, 1, "throw"});
  // The edit returns 0 rather than MT_FINISH or MT_CANCEL, and the model and marks are restored.
  EXPECT_EQ(edit("sba1", json::array({step("WelcomeStep")})), 0);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), marks);
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4242);
  EXPECT_EQ(reported[0]["file"], "zr_sbawiz_ui");
  // The failed run no longer counts as the running app.
  EXPECT_EQ(ZR_SBAWIZ_ask_running_app(), nullptr);
}

}  // namespace sba_wizard_test

namespace sba_wizard_test {

// The defaults the wizard starts from cannot fail it: a vehicle-defaults
// read the host refuses is reported, and the user starts from the built-in
// back angle and an SgRP at the vehicle origin, which they type over.
TEST_F(SbaWizard, AVehicleDefaultsReadThatFailsIsReportedAndTheRunStartsFromBuiltInValues) {
  // The vehicle read returns 4711 at the start of the run.
  host::armFault({"ZR_read_general_default_value", 4711, 1, 1, "return"});
  play(session(0, "finish", {{"SgRP Length Coordinate (L31)", "3100"}}));
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_sbawiz_defaults");
  // The built-in back angle is written here as "22.000000", and the floor keeps its built-in 325.
  EXPECT_EQ(formula("sba1", "A40_exp_v1"), "22.000000");
  // The typed SgRP length replaces the origin value and is kept as typed.
  EXPECT_EQ(formula("sba1", "L31_exp_v1"), "3100");
  EXPECT_EQ(formula("sba1", "FLOOR_exp_v1"), "325.000000");
}

}  // namespace sba_wizard_test
