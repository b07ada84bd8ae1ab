// Tests of the H-point design tool's shoe groups and their option, heel and
// floor steps: availability and labels, apply, navigator node and actions,
// the ankle angle limit, geometry and reach checks, leg removal, the steps'
// checks with their exact messages, and the dialogs.
#include "hpoint/zr_hpdwiz_shoe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/hpd.h"
#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_navigator.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe_steps.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "tests/hpoint/hpd_test_util.h"
#include "tests/transcript_util.h"

namespace shoe_test {

using testutil::Message;
using testutil::messages;
using testutil::kOutside;

using Corvane::ZR_HPDWIZ_app;
using Corvane::ZR_HPDWIZ_shoe_group;
using json = nlohmann::ordered_json;

// Fixture for the shoe groups: every test begins from start(0), and the helpers read values back
// through the app's group objects so each check sees what the group stores now.
class HpdShoe : public hpdtest::HpdAppTest {
 protected:
  void SetUp() override { start(0); }

  // A class A passenger with the SgRP leg lengths in a new part whose
  // vehicle frame is the absolute one; SgRP (3000, -370, 600), H30 300 in
  // both SgRP groups; each shoe's heel (2200, -370, 300) by dimensions with
  // the floor plane angle 87.
  void start(int units) {
    // Deleting the previous app lets per-case loops call start again and begin with no step
    // status, options or geometry left over from an earlier case.
    if (app) OM_delete_object(app);
    app = hpdtest::newDesignApp(units, &part);
    // In the cases below seat 1 gives the passenger and seat 0 the driver; the shoe groups'
    // availability, labels, ankle limit and reach checks all differ by seat.
    app->askInitGroup()->setSeatPosition(1);
    app->askInitGroup()->setVehicleClass(0);
    app->askInitGroup()->setLegType(0);
    // The two leg lengths decide reach: with the SgRP at x 3000, a heel at x 2200 is reachable and
    // one at x 1000 is not, as the heel-step and CheckAHP tests expect.
    app->askInitGroup()->setLegLengthStr(0, "456");
    app->askInitGroup()->setLegLengthStr(1, "459");
    const char* targets[] = {"22", "0", "14", "0"};
    for (int i = 0; i < 4; ++i) app->askTargetGroup()->setTargetValueStr(i, targets[i]);
    Corvane::ZR_HPDWIZ_occ_group* occ = app->askOccGroup();
    const char* occParams[] = {"60", "0", "90", "-370", "2100", "300", "0", "0"};
    for (int i = 0; i < 8; ++i) occ->setParamStr(i, occParams[i]);
    // All seven occupant options start at 0, so the position method and pedal use only change
    // where a case sets them.
    for (int i = 0; i < 7; ++i) occ->setOption(i, 0);
    // Both SgRP groups get the same point, so the shoe tests pass whichever one a check consults;
    // indices 1 to 3 are x, y and z, which the reach test reads back from group 3.
    for (int g : {3, 8}) {
      Corvane::ZR_HPDWIZ_sgrp_group* s = app->askSgrpGroup(g);
      const char* sp[] = {"0", "3000", "-370", "600", "300", "0"};
      for (int i = 0; i < 6; ++i) s->setParamStr(i, sp[i]);
      // The reach test expects "OK" to switch this type from by-point to by-dimensions, so it must
      // start as by-point.
      s->setSelectSgrpType(Corvane::ZR_HPDWIZ_SGRP_BY_POINT);
      s->setMoveAlong(0);
    }
    // Groups 5, 6 and 7 are the right, second right and left shoes, going by their labels. Param 0
    // is the angle the tests read as 87, params 2 to 4 are the heel x, y and z.
    for (int g : {5, 6, 7}) {
      ZR_HPDWIZ_shoe_group* s = shoe(g);
      for (int i = 0; i < 5; ++i) s->setOption(i, 0);
      // Set after the clearing loop, so the heel source keeps 2 even if its index is one of the
      // five just cleared.
      s->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, 2);
      const char* params[] = {"87", "0", "2200", "-370", "300", "0", "0"};
      for (int i = 0; i < 7; ++i) s->setParamStr(i, params[i]);
    }
  }

  ZR_HPDWIZ_shoe_group* shoe(int group) { return app->askShoeGroup(group); }
  double param(int group, int index) {
    double value = 0.0;
    shoe(group)->askParam(index, &value);
    return value;
  }
  // Returns the stored text rather than the number, so a test can show that a field was left
  // untouched, e.g. "2200" after a pick that only moves the height.
  std::string text(int group, int index) {
    char t[133];
    double value = 0.0;
    shoe(group)->askParamStr(index, t, &value);
    return t;
  }
  int option(int group, int index) {
    // Starts at -1 so that an option the group fails to write shows up as -1 instead of passing as
    // 0.
    int value = -1;
    shoe(group)->askOption(index, &value);
    return value;
  }
  double sgrpParam(int group, int index) {
    double value = 0.0;
    app->askSgrpGroup(group)->askParam(index, &value);
    return value;
  }
  // A curve from a flat x, y, z list, so six numbers give a two-point curve; the returned tag is
  // what the geometry setters take.
  tag_t curve(const std::vector<double>& points) {
    host::Entity e;
    e.type = host::kTypeCurve;
    e.data = points;
    return host::addObject(part, e);
  }
  // A solid face whose boundary is given as a flat list of points.
  tag_t face(const std::vector<double>& boundary) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.data = boundary;
    return host::addObject(part, e);
  }
  // Creates the child rule "hpd1" with the given name/value pairs, which the groups read as the
  // model's values (AHPs, A47s, rt_ahp_*, Display_Mode, Algorithm_version).
  void makeInstance(const std::vector<std::pair<const char*, std::string>>& params) {
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first);
      values.push_back(p.second.c_str());
    }
    // The value pointers point into params, which lives until this call returns; the ASSERT ends
    // only this helper on failure, not the test.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%hpd_test_instance", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }
  // Marks a (group, step) as done, which the availability rules read.
  void setStatus(int group, int step, bool status) { app->askStep(group, step)->setStatus(status); }
  // Runs step `index` of shoe group `group` with the answers to its dialog
  // (messages and point dialogs pass as they are).
  int run(int group, int index, const std::vector<json>& answers) {
    // Messages and point answers are queued as they are; anything else is a dialog answer, e.g.
    // {"do": "next"} becomes {"dialog": "WelcomeStep", "do": "next"}.
    for (const json& a : answers) {
      if (a.contains("message") || a.contains("point")) {
        host::user().add(a);
        continue;
      }
      json dialog = {{"dialog", "WelcomeStep"}};
      for (const auto& [key, value] : a.items()) dialog[key] = value;
      host::user().add(dialog);
    }
    // The step must be the current one before uiMain, because the group's dialog and apply act on
    // the current step.
    app->setCurrentStepAt(group, index);
    int result = app->askStep(group, index)->uiMain();
    // Every queued answer must have been used; a leftover answer means the step showed fewer
    // dialogs or messages than the test expects.
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  // Emptying the transcript makes messages() list only what the next call shows.
  static void clearTranscript() { host::session().transcript = nlohmann::json::array(); }

};

// ---------------------------------------------------------------------------
// Registration and stored values.

TEST_F(HpdShoe, ClassesRegisterWithTheirNumbersAndTheGroupsSevenAttributes) {
  struct ClassRow {
    const char* name;
    unsigned int number;
  };
  // The expected class numbers are compared as they stand; each class also carries flags 0x1000
  // and one old name.
  const ClassRow classes[] = {{"Corvane::ZR_HPDWIZ_shoe_group", 0x80000025},
                              {"Corvane::ZR_HPDWIZ_shoe_option_step", 0x8000002F},
                              {"Corvane::ZR_HPDWIZ_shoe_floor_step", 0x80000030},
                              {"Corvane::ZR_HPDWIZ_shoe_heel_step", 0x80000031}};
  for (const ClassRow& c : classes) {
    SCOPED_TRACE(c.name);
    const Corvane::OM::ClassRegistrant* r = host::findClass(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classNumber, c.number);
    EXPECT_EQ(r->classFlags, 0x1000u);
    // The old name is the class name with its first nine characters, "Corvane::", removed.
    EXPECT_EQ(r->oldNames, std::vector<std::string>({std::string(c.name).substr(9)}));
  }
  struct Row {
    const char* name;
    unsigned int number;
    int type;
    unsigned int flags;
    unsigned int elements;
  };
  // The seven attributes in registration order: two runtime tag arrays for the geometry, seven
  // string params, five integer options and three single tags, whose element count is 0.
  const Row rows[] = {
      {"BOFGeometry", 0x80000015, Corvane::OM::kTag, 0x1000201, Corvane::OM::kRuntimeArray},
      {"FloorGeometry", 0x80000016, Corvane::OM::kTag, 0x1000201, Corvane::OM::kRuntimeArray},
      {"Param", 0x80000017, Corvane::OM::kString, 0x201, 7},
      {"Option", 0x80000014, Corvane::OM::kInteger, 0x1, 5},
      {"FRP_Point_tag", 0x80000018, Corvane::OM::kTag, 0x1000001, 0},
      {"bof_geometry_collector", 0x80000019, Corvane::OM::kTag, 0x1000001, 0},
      {"floor_geometry_collector", 0x8000001A, Corvane::OM::kTag, 0x1000001, 0},
  };
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::ZR_HPDWIZ_shoe_group");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->numAttributes, 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(r->attributes[i].name, rows[i].name);
    EXPECT_EQ(r->attributes[i].number, rows[i].number);
    EXPECT_EQ(r->attributes[i].type, rows[i].type);
    EXPECT_EQ(r->attributes[i].flags, rows[i].flags);
    EXPECT_EQ(r->attributes[i].elements, rows[i].elements);
  }
}

TEST_F(HpdShoe, RemoveLegClearsTheShoesOptionsAndGeometry) {
  // Plain tag numbers; the geometry setters store them and nothing here creates objects for them.
  const tag_t tags[] = {21, 22};
  for (int g : {6, 7}) {
    SCOPED_TRACE(g);
    ZR_HPDWIZ_shoe_group* s = shoe(g);
    // Every option is set to 1 first, so the checks below show exactly which ones RemoveLeg
    // clears.
    for (int i = 0; i < 5; ++i) s->setOption(i, 1);
    s->setBOFGeometry(2, tags);
    s->setFloorGeometry(2, tags);
    s->RemoveLeg();
    int count = -1;
    // A null array asks only for the count, which RemoveLeg must have brought to 0 for both lists.
    s->askBOFGeometry(&count, nullptr);
    EXPECT_EQ(count, 0);
    s->askFloorGeometry(&count, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(option(g, 0), 0);
    EXPECT_EQ(option(g, 1), 0);
    // The left shoe is no longer positioned, the second right leg no longer
    // added; the other flag stays.
    EXPECT_EQ(option(g, 2), g == 7 ? 0 : 1);
    EXPECT_EQ(option(g, 4), g == 6 ? 0 : 1);
    EXPECT_EQ(option(g, 3), 1);
  }
}

// ---------------------------------------------------------------------------
// Availability, apply and the navigator node.

TEST_F(HpdShoe, AvailabilityAndLabelsByGroup) {
  struct Case {
    const char* id;
    int group;
    int seat;
    int method;
    int usePedal;
    // Each pair is a (group, step) marked done; group 3 step 0 is the SgRP step, group 4 holds the
    // pedal (0) and heel (1) steps the driver cases use.
    std::vector<std::pair<int, int>> done;  // steps whose status is set
    int displayMode;
    bool available;
    const char* label;
  };
  // The right shoe needs a passenger and a done SgRP step; for a driver group 5 is unavailable and
  // labelled "Left Shoe". The second right shoe's label changes with step (2, 0) done but it stays
  // unavailable. A driver's left shoe by pedal needs step (4, 0); without a pedal, (4, 1) is
  // enough. A nonzero display mode makes the left shoe unavailable.
  const Case cases[] = {
      {"right shoe, passenger, SgRP done", 5, 1, 0, 0, {{3, 0}}, 0, true, "Right Shoe"},
      {"right shoe, passenger, SgRP not done", 5, 1, 0, 0, {}, 0, false, "Right Shoe"},
      {"right shoe, driver", 5, 0, 0, 0, {{3, 0}}, 0, false, "Left Shoe"},
      {"second right, targets not done", 6, 1, 0, 0, {}, 0, false, "Second Right Shoe"},
      {"second right, no leg to judge by", 6, 1, 0, 0, {{2, 0}}, 0, false, "2nd Right Shoe"},
      {"left, passenger, SgRP done", 7, 1, 0, 0, {{3, 0}}, 0, true, "Left Shoe"},
      {"left, driver by SgRP, SgRP done", 7, 0, 1, 0, {{3, 0}}, 0, true, "Left Shoe"},
      {"left, driver by pedal, pedal done", 7, 0, 0, 1, {{4, 0}}, 0, true, "Left Shoe"},
      {"left, driver by pedal, heel only", 7, 0, 0, 1, {{4, 1}}, 0, false, "Left Shoe"},
      {"left, driver without pedal, heel done", 7, 0, 0, 0, {{4, 1}}, 0, true, "Left Shoe"},
      {"left, two-dimensional display", 7, 1, 0, 0, {{3, 0}}, 1, false, "Left Shoe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Rebuilding per case keeps step status from earlier cases from making a later one available.
    start(0);
    app->askInitGroup()->setSeatPosition(c.seat);
    app->askOccGroup()->setOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, c.method);
    app->askOccGroup()->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, c.usePedal);
    for (const auto& d : c.done) setStatus(d.first, d.second, true);
    if (c.displayMode != 0) makeInstance({{"Display_Mode", std::to_string(c.displayMode)}});
    EXPECT_EQ(shoe(c.group)->isAvailable(), c.available);
    EXPECT_STREQ(shoe(c.group)->askLabel(), c.label);
  }
}

TEST_F(HpdShoe, ALeftShoeCopyingTheRightOneFailsItsHeelAndFloorStepsOnApply) {
  // With the left shoe copying the right one, both the heel (1) and floor (2) steps get a false
  // result while their status is still set true.
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT, 1);
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_COPY_RIGHT, 1);
  for (int step : {1, 2}) {
    SCOPED_TRACE(step);
    // apply acts on the current step, so the current step is moved before each call.
    app->setCurrentStepAt(7, step);
    shoe(7)->apply();
    EXPECT_FALSE(app->askStep(7, step)->askResult());
    EXPECT_TRUE(app->askStep(7, step)->askStatus());
  }
  // The option step has nothing to check.
  app->setCurrentStepAt(7, 0);
  shoe(7)->apply();
  EXPECT_TRUE(app->askStep(7, 0)->askResult());
  // Without copying, the step's own check decides: dimensions within reach.
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_COPY_RIGHT, 0);
  app->setCurrentStepAt(7, 1);
  shoe(7)->apply();
  EXPECT_TRUE(app->askStep(7, 1)->askResult());
}

TEST_F(HpdShoe, NavigatorChildrenRunBackwardsAndOnlyTheOptionWhileNotPositioned) {
  // Step objects must exist in "hpd1" for their child nodes to be listed, as the deletion below
  // shows.
  const char* keys[] = {"Rtsh_heel", "Rtsh_floor", "Rtsh_2nd_option", "Rtsh_2nd_heel", "Rtsh_2nd_floor",
                        "Ltsh_option", "Ltsh_heel", "Ltsh_floor"};
  for (const char* key : keys) {
    tag_t tag = 0;
    ASSERT_EQ(ZR_create_step_exp("hpd1", key, true, &tag), 0);
  }
  // Lists each child as "name|icon", with "-" for a null; the caller owns both strings and frees
  // them with SM_free.
  auto children = [&](int g) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < shoe(g)->askNumChildNodes(); ++i) {
      char* name = shoe(g)->askChildNodeName(i);
      const char* icon = shoe(g)->askChildNodeIcon(i);
      out.push_back(std::string(name ? name : "-") + "|" + (icon ? icon : "-"));
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    return out;
  };
  // The right shoe has no option child, and its floor child comes before its heel child: children
  // are listed from the last step back.
  EXPECT_EQ(children(5), std::vector<std::string>({"Floor Geometry|hpd_shoe_floor_sc.bmp",
                                                   "Heel Point|hpd_shoe_heel_sc.bmp"}));
  // Until the second leg is added only its option step shows; once added, all three show in
  // reverse order.
  EXPECT_EQ(children(6), std::vector<std::string>({"Position Option|choose_options_sc.bmp"}));
  shoe(6)->setOption(Corvane::ZR_HPDWIZ_SHOE_ADD_SECOND, 1);
  EXPECT_EQ(children(6), std::vector<std::string>({"Floor Geometry|hpd_shoe_floor_sc.bmp",
                                                   "Heel Point|hpd_shoe_heel_sc.bmp",
                                                   "Position Option|choose_options_sc.bmp"}));
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT, 1);
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_COPY_RIGHT, 1);
  EXPECT_EQ(children(7), std::vector<std::string>({"Position Option|choose_options_sc.bmp"}));
  // A missing step object is left out.
  EXPECT_EQ(0, ZR_delete_step_exp("hpd1", "Ltsh_heel"));
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_COPY_RIGHT, 0);
  EXPECT_EQ(children(7), std::vector<std::string>({"Floor Geometry|hpd_shoe_floor_sc.bmp",
                                                   "Position Option|choose_options_sc.bmp"}));
  // "Edit" on the floor child of group 7 shows its step 2.
  tag_t floorObject = 0;
  ZR_ask_step_exp_exist("hpd1", "Ltsh_floor", &floorObject);
  // The action and its client data are allocated for the caller, who frees both below.
  WIZ_wiznav_3mb_action_s* edit = shoe(7)->askLeafMb3ActionsOfTag(floorObject);
  auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(edit->client);
  EXPECT_STREQ(edit->label, "Edit");
  EXPECT_EQ(data->group, 7);
  EXPECT_EQ(data->step, 2);
  SM_free(edit->client);
  SM_free(edit);
}

TEST_F(HpdShoe, GroupActionsByGroupWithoutLegs) {
  struct Expected {
    const char* label;
    bool active;
    int group;
    int step;
    int leg;
  };
  // Each case lists the expected actions in order; index i must match the action's own action
  // number.
  struct Case {
    const char* id;
    int group;
    int seat;
    std::vector<Expected> actions;
  };
  // The current step is the SgRP step (8, 0).
  const Case cases[] = {
      {"right shoe", 5, 1, {{"Show Right Leg", true, 8, 0, 0}}},
      {"second right shoe", 6, 1, {{"Add and Position", true, 6, 1, 2}, {"Show", false, 8, 0, 2}}},
      {"left shoe of a passenger",
       7,
       1,
       {{"Add and Position", true, 7, 1, 1}, {"Add as a Copy", true, 9, 0, 1}, {"Show", false, 8, 0, 1}}},
      {"left shoe of a driver by targets",
       7,
       0,
       {{"Add and Position", true, 7, 1, 1}, {"Add as a Copy", true, 8, 0, 1}, {"Show", false, 8, 0, 1}}},
  };
  // No start() between cases: only the seat changes, and the current step stays (8, 0), which the
  // "Show" and right-leg actions point at.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    app->askInitGroup()->setSeatPosition(c.seat);
    app->setCurrentStepAt(8, 0);
    // The count is asserted first, so a short array is never indexed.
    ASSERT_EQ(shoe(c.group)->askNumMb3Actions(), static_cast<int>(c.actions.size()));
    WIZ_wiznav_3mb_action_s* actions = shoe(c.group)->askMb3Actions();
    for (std::size_t i = 0; i < c.actions.size(); ++i) {
      SCOPED_TRACE(i);
      const Expected& e = c.actions[i];
      auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(actions[i].client);
      EXPECT_STREQ(actions[i].label, e.label);
      EXPECT_EQ((actions[i].flags & WIZ_3MB_ENABLED) != 0, e.active);
      EXPECT_EQ(data->group, e.group);
      EXPECT_EQ(data->step, e.step);
      EXPECT_EQ(data->leg, e.leg);
      // Every action, enabled or not, carries the leg-action kind and the group of the node it
      // came from.
      EXPECT_EQ(data->kind, ZR_HPDWIZ_NAV_LEG_ACTION);
      EXPECT_EQ(data->node_group, c.group);
      EXPECT_EQ(data->action, static_cast<int>(i));
      SM_free(actions[i].client);
    }
    SM_free(actions);
  }
}

// ---------------------------------------------------------------------------
// Ankle angle limit.

TEST_F(HpdShoe, TheAnkleLimitAsksOnlyAbove130WithTheTolerance) {
  // The angle is printed with four decimals, so 130.0002 appears as given.
  const std::string question =
      "According to the standard, the ankle angle should be 130 degrees or less for\ndetermining FRP and floor "
      "plane angle. Current ankle angle is 130.0002\ndegrees and exceeds 130 degrees.\n\nDo you want to position "
      "the shoe by making ankle angle equal\n130 degree?";
  struct Case {
    const char* id;
    int group;
    int seat;
    int positionLeft;
    double a46;
    bool asks;
  };
  // 130.0001 passes and 130.0002 asks, so the limit's tolerance lies between them. A driver, the
  // second right shoe and a left shoe not positioned are never asked, even at 150.
  const Case cases[] = {
      {"right shoe at 130.0001", 5, 1, 0, 130.0001, false},
      {"right shoe at 130.0002", 5, 1, 0, 130.0002, true},
      {"driver", 5, 0, 0, 150.0, false},
      {"second right shoe", 6, 1, 0, 150.0, false},
      {"left shoe not positioned", 7, 1, 0, 150.0, false},
      {"left shoe positioned", 7, 1, 1, 130.0002, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    clearTranscript();
    app->askInitGroup()->setSeatPosition(c.seat);
    shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT, c.positionLeft);
    // The scripted host answers the angles query with c.a46, the angle the check compares with
    // 130.
    host::session().outputs["HK_ZR_HPD_AskAnglesRoom"] = {c.a46};
    if (c.asks) host::user().add({{"message", "Position Shoe by Ankle Angle Limit?"}, {"press", "&Yes"}});
    // failed starts true so the test shows the call writing false, whether or not it asked.
    bool failed = true;
    shoe(c.group)->CheckAnkleLimit(true, &failed);
    EXPECT_FALSE(failed);
    std::vector<Message> shown = messages();
    if (c.asks) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].lines, std::vector<std::string>({question}));
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST_F(HpdShoe, OverTheLimitTheShoeIsPositionedByTheSolverThatFitsItsGeometry) {
  tag_t floorCurve = curve({2000, -400, 280, 2400, -400, 280});
  tag_t bofCurve = curve({2300, -400, 300, 2400, -400, 300});
  struct Case {
    const char* id;
    bool bof;
    bool floor;
    const char* solver;
  };
  // The solver follows the selected geometry: none adjusts the coordinates, floor only adjusts the
  // shoe angle, ball of foot only keeps the ball-of-foot location.
  const Case cases[] = {
      {"neither", false, false, "HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment"},
      {"floor only", false, true, "HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment"},
      {"ball of foot only", true, false, "HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    shoe(5)->setBOFGeometry(c.bof ? 1 : 0, &bofCurve);
    shoe(5)->setFloorGeometry(c.floor ? 1 : 0, &floorCurve);
    host::session().outputs["HK_ZR_HPD_AskAnglesRoom"] = {140.0};
    // Only the expected solver has an output, so choosing another would leave the angle at 87 and
    // the heel at 2200, -370, 300; the right one writes 80 and its heel into params 0 and 2 to 4.
    host::session().outputs[c.solver] = {{"shoe_angle", 80.0}, {"heel", {2210.0, -360.0, 305.0}}};
    host::user().add({{"message", "Position Shoe by Ankle Angle Limit?"}, {"press", "&Yes"}});
    bool failed = true;
    shoe(5)->CheckAnkleLimit(true, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(param(5, 0), 80.0);
    EXPECT_EQ(param(5, 2), 2210.0);
    EXPECT_EQ(param(5, 3), -360.0);
    EXPECT_EQ(param(5, 4), 305.0);
  }
}

TEST_F(HpdShoe, OverTheLimitWithBothGeometriesOrAFailingSolverItFails) {
  // Both geometries rule out every solver, so the error is shown without the question; its angle
  // prints as 140.0000.
  const std::string error =
      "According to the standard, the ankle angle should be 130 degrees or less for\ndetermining FRP and floor "
      "plane angle. Current ankle angle is 140.0000\ndegrees and exceeds 130 degrees. \n\nSolution:\n1. Deselect "
      "floor geometries or BOF geometries \n2. Move the FRP rearward \n3. Move the SgRP forward ";
  tag_t floorCurve = curve({2000, -400, 280, 2400, -400, 280});
  host::session().outputs["HK_ZR_HPD_AskAnglesRoom"] = {140.0};
  // The same curve serves as ball-of-foot geometry; only the count of selected items matters for
  // the solver choice here.
  shoe(5)->setBOFGeometry(1, &floorCurve);
  shoe(5)->setFloorGeometry(1, &floorCurve);
  host::user().add({{"message", "Error Occured"}});
  bool failed = false;
  shoe(5)->CheckAnkleLimit(true, &failed);
  EXPECT_TRUE(failed);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines, std::vector<std::string>({error}));

  clearTranscript();
  shoe(5)->setBOFGeometry(0, nullptr);
  // A plain number instead of an angle-and-heel result makes the shoe-angle solver fail after
  // "Yes"; the error follows the question as the second message and the angle stays 87.
  host::session().outputs["HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment"] = 7;
  host::user().add({{"message", "Position Shoe by Ankle Angle Limit?"}, {"press", "&Yes"}});
  host::user().add({{"message", "Error Occured"}});
  shoe(5)->CheckAnkleLimit(true, &failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(param(5, 0), 87.0);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].lines, std::vector<std::string>({error}));
}

TEST_F(HpdShoe, AnsweringNoPutsTheShoeWhereTheModelsRightLegHasIt) {
  // AHPs and A47s give the model's right leg: heel (2250, -380, 290) and angle 85.5.
  makeInstance({{"AHPs", "{point(2250, -380, 290)}"}, {"A47s", "{85.5}"}});
  host::session().outputs["HK_ZR_HPD_AskAnglesRoom"] = {140.0};
  // Answering "No" copies the model's values into the shoe and still reports failure.
  host::user().add({{"message", "Position Shoe by Ankle Angle Limit?"}, {"press", "&No"}});
  bool failed = false;
  shoe(5)->CheckAnkleLimit(true, &failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(param(5, 0), 85.5);
  EXPECT_EQ(param(5, 2), 2250.0);
  EXPECT_EQ(param(5, 3), -380.0);
  EXPECT_EQ(param(5, 4), 290.0);
}

TEST_F(HpdShoe, AFailingAnglesQueryShowsTheHostsFailMessage) {
  // The host's angles query is made to fail; each call then shows one message titled "H-Point
  // Design Tool" and leaves failed false for the right shoe.
  host::armFault({"HK_ZR_HPD_AskAnglesRoom", 5, 1, 2, "return"});
  host::user().add({{"message", "H-Point Design Tool"}});
  host::user().add({{"message", "H-Point Design Tool"}});
  bool failed = true;
  shoe(5)->CheckAnkleLimit(true, &failed);
  EXPECT_FALSE(failed);
  // The left shoe must be positioned or it would skip the check and show nothing.
  shoe(7)->setOption(Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT, 1);
  shoe(7)->CheckAnkleLimit(true, &failed);
  std::vector<Message> shown = messages();
  ASSERT_EQ(shown.size(), 2u);
  // Code 17 for the right shoe, 18 for the others.
  EXPECT_NE(shown[0].lines, shown[1].lines);
}

// ---------------------------------------------------------------------------
// Geometry and reach.

TEST_F(HpdShoe, GeometryCheckExaminesTheBallOfFootOnlyWhenUsed) {
  tag_t c = curve({2000, -400, 280, 2400, -400, 280});
  tag_t f = face({2000, -500, 280, 2400, -500, 280, 2400, -200, 280});
  const tag_t mixed[] = {c, f};
  // The same mixed list of a curve and a face goes in as both ball-of-foot and floor geometry.
  shoe(5)->setBOFGeometry(2, mixed);
  shoe(5)->setFloorGeometry(2, mixed);
  // Index 0 is the ball-of-foot list, which passes while it is not in use; index 1, the floor, is
  // always examined and fails on the mix.
  EXPECT_TRUE(shoe(5)->CheckGeomtry(0, true));
  host::user().add({{"message", "Input Validation"}});
  EXPECT_FALSE(shoe(5)->CheckGeomtry(1, true));
  shoe(5)->setOption(Corvane::ZR_HPDWIZ_SHOE_USE_BOF, 1);
  host::user().add({{"message", "Input Validation"}});
  EXPECT_FALSE(shoe(5)->CheckGeomtry(0, true));
  std::vector<Message> shown = messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].lines, std::vector<std::string>({"Only faces or curves, not both, can be selected."}));
  // Faces alone combine; a floor that does not gives message 26.
  shoe(5)->setFloorGeometry(1, &f);
  EXPECT_TRUE(shoe(5)->CheckGeomtry(1, true));
  host::session().outputs["HK_ZR_HPD_combine_curves"] = false;
  // With false as the second argument the failure shows no message, so the count stays 2; no marks
  // are left behind either.
  EXPECT_FALSE(shoe(5)->CheckGeomtry(1, false));
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HpdShoe, AHeelOutOfReachMovesTheSgrpOrGoesBack) {
  // The model's heel, which "Cancel" restores below.
  makeInstance({{"rt_ahp_x_internal", "2200.0"}, {"rt_ahp_y_internal", "-370.0"}, {"rt_ahp_z_internal", "300.0"}});
  // In reach and forward of the SgRP: nothing is asked.
  shoe(5)->CheckAHP();
  EXPECT_TRUE(messages().empty());

  // Rearward of the SgRP, "OK": the SgRP follows the heel.
  shoe(5)->setParamStr(2, "3100");
  // 3100 is past the SgRP's x 3000. "OK" moves the SgRP with the heel and keeps their x distance
  // 3000 − 2200 = 800, giving 3100 + 800 = 3900; its y takes the heel's -370.
  host::user().add({{"message", "Define the SGRP nad AHP"}, {"press", "OK"}});
  shoe(5)->CheckAHP();
  EXPECT_NEAR(sgrpParam(3, 1), 3900.0, 1e-9);
  EXPECT_NEAR(sgrpParam(3, 2), -370.0, 1e-9);
  int type = -1;
  app->askSgrpGroup(3)->askSelectSgrpType(&type);
  EXPECT_EQ(type, Corvane::ZR_HPDWIZ_SGRP_BY_DIMENSIONS);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines[1].substr(0, 56), "FRP:\nThe specified FRP location exceeds the leg length w");

  // Out of reach, "Cancel": the heel goes back to the model's.
  shoe(5)->setParamStr(2, "1000");
  // 1000 is out of reach; "Cancel" puts x back to 2200 and z to 300 from the model.
  host::user().add({{"message", "Define the SGRP nad AHP"}, {"press", "Cancel"}});
  shoe(5)->CheckAHP();
  EXPECT_EQ(param(5, 2), 2200.0);
  EXPECT_EQ(param(5, 4), 300.0);

  // A driver's shoe is never checked.
  app->askInitGroup()->setSeatPosition(0);
  // Still out of reach, but seat 0 skips the check: no message and no answer queued.
  shoe(5)->setParamStr(2, "1000");
  shoe(5)->CheckAHP();
  EXPECT_EQ(messages().size(), 2u);
}

// ---------------------------------------------------------------------------
// Steps' checks.

TEST_F(HpdShoe, FloorStepChecksTheBallOfFootThenTheFloorPlaneAngle) {
  // Both bounds are inclusive and there is no tolerance: 2e-10 past either one fails.
  const std::vector<std::string> range = {"Floor plane angle - A48:", kOutside,
                                          "The floor plane angle must be in the range -15.0000 - 90.0000 deg."};
  tag_t bof = curve({2300, -400, 300, 2400, -400, 300});
  struct Case {
    const char* id;
    int useBof;
    bool geometry;
    const char* a48;
    std::vector<std::string> message;
  };
  // The ball-of-foot check comes first and has its own message; with geometry present, the angle
  // range is still checked, so 91 fails.
  const Case cases[] = {
      {"lowest", 0, false, "-15", {}},
      {"highest", 0, false, "90", {}},
      {"beyond the highest", 0, false, "90.0000000002", range},
      {"below the lowest", 0, false, "-15.0000000002", range},
      {"ball of foot without geometry", 1, false, "60", {"No BOF geometry selected"}},
      {"ball of foot with geometry", 1, true, "60", {}},
      {"ball of foot with a stored angle out of range", 1, true, "91", range},
  };
  for (int g : {5, 6, 7}) {
    // The floor step is step 1 of the right shoe but step 2 of the groups that start with an
    // option step.
    auto* s = dynamic_cast<Corvane::ZR_HPDWIZ_shoe_floor_step*>(app->askStep(g, g == 5 ? 1 : 2));
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(g) + " " + c.id);
      clearTranscript();
      shoe(g)->setOption(Corvane::ZR_HPDWIZ_SHOE_USE_BOF, c.useBof);
      shoe(g)->setBOFGeometry(c.geometry ? 1 : 0, &bof);
      shoe(g)->setParamStr(Corvane::ZR_HPDWIZ_SHOE_A48, c.a48);
      if (!c.message.empty()) host::user().add({{"message", "Input Validation"}});
      // CheckInput returns the verdict and also stores it as the step's result.
      EXPECT_EQ(s->CheckInput(true), c.message.empty());
      EXPECT_EQ(s->askResult(), c.message.empty());
      std::vector<Message> shown = messages();
      if (c.message.empty()) {
        EXPECT_TRUE(shown.empty());
      } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Input Validation");
        EXPECT_EQ(shown[0].lines, c.message);
      }
    }
  }
}

TEST_F(HpdShoe, HeelStepChecksTheSourceThenTheHostReach) {
  tag_t floor = curve({2000, -400, 280, 2400, -400, 280});
  struct Case {
    const char* id;
    int source;
    bool floor;
    tag_t point;
    const char* x;
    std::vector<std::string> message;
  };
  // Source 2 is by dimensions and only needs reach; source 0 needs floor geometry and source 1 a
  // point tag, where any nonzero tag such as 99 passes. Reach is checked after the source, giving
  // a two-line message.
  const Case cases[] = {
      {"dimensions in reach", 2, false, 0, "2200", {}},
      {"face/curve without floor", 0, false, 0, "2200", {"No floor geometry selected"}},
      {"face/curve with floor", 0, true, 0, "2200", {}},
      {"point without point", 1, false, 0, "2200", {"No point selected."}},
      {"point with point", 1, false, 99, "2200", {}},
      {"out of reach", 2, false, 0, "1000",
       {"Leg Length:", "The SgRP is out of reach of the heel point for the given leg lengths."}},
  };
  auto* s = dynamic_cast<Corvane::ZR_HPDWIZ_shoe_heel_step*>(app->askStep(5, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    clearTranscript();
    shoe(5)->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, c.source);
    shoe(5)->setFloorGeometry(c.floor ? 1 : 0, &floor);
    shoe(5)->set_shoe_FRP_Point_tag(c.point);
    shoe(5)->setParamStr(Corvane::ZR_HPDWIZ_SHOE_FRP_X, c.x);
    if (!c.message.empty()) host::user().add({{"message", "Input Validation"}});
    EXPECT_EQ(s->CheckInput(true), c.message.empty());
    std::vector<Message> shown = messages();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].lines, c.message);
    }
  }
}

// ---------------------------------------------------------------------------
// Dialogs.

TEST_F(HpdShoe, FloorDialogBallOfFootOnWithoutGeometryBlocksNext) {
  // Turning on the ball of foot and cancelling leaves the option at 1, the step's result false and
  // the group ready for apply.
  run(5, 1, {{{"set", {{"Use Floor Geometry for Ball of Foot", true}}}}, {{"do", "cancel"}}});
  json first = shownItems(0);
  EXPECT_TRUE(sensitive(first[4]));
  EXPECT_EQ(first[4]["value"], "87");
  // The ankle angle the application's computation gives (the host's 87).
  EXPECT_EQ(first[6]["text"], "87.0000");
  json second = shownItems(1);
  // With the ball of foot on and no ball-of-foot geometry, field 4 (which showed 87) and "Update"
  // become insensitive, which blocks moving on.
  EXPECT_FALSE(sensitive(second[4]));
  EXPECT_FALSE(sensitive(second[9]));  // "Update"
  EXPECT_EQ(option(5, Corvane::ZR_HPDWIZ_SHOE_USE_BOF), 1);
  EXPECT_FALSE(app->askStep(5, 1)->askResult());
  EXPECT_TRUE(shoe(5)->askReadyForApply());
}

TEST_F(HpdShoe, SecondRightOptionHidesTheCopyQuestionAndNoRemovesTheLeg) {
  shoe(6)->setOption(Corvane::ZR_HPDWIZ_SHOE_ADD_SECOND, 1);
  shoe(6)->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, 1);
  // ADD_SECOND at 1 makes the question show "Yes" at first; the copy question (field 3) is hidden
  // for this group.
  int result = run(6, 0, {{{"set", {{"Would you like to position the second right shoe profile?", "No"}}}},
                          {{"do", "next"}}});
  EXPECT_EQ(result, MT_NEXT);
  json first = shownItems(0);
  EXPECT_FALSE(visible(first[3]));
  EXPECT_EQ(first[2]["value"], "Yes");
  // "No" clears the add-second flag and resets the heel source from 1 to 0.
  EXPECT_EQ(option(6, Corvane::ZR_HPDWIZ_SHOE_ADD_SECOND), 0);
  EXPECT_EQ(option(6, Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE), 0);
}

TEST_F(HpdShoe, LeftOptionYesWithCopyAddsTheLegAsACopy) {
  makeInstance({{"AHPs", "{point(2250, -380, 290)}"}, {"A47s", "{85.5}"}});
  // With copying on, the left shoe takes the model's right-leg angle 85.5 and heel x 2250, but its
  // y comes from the SgRP's -370 less 127, i.e. -497, not the model's -380.
  int result = run(7, 0,
                   {{{"set",
                      {{"Would you like to position the left shoe profile also?", "Yes"},
                       {"Would you like to copy the right shoe orientation?", "Yes"}}}},
                    {{"do", "next"}}});
  EXPECT_EQ(result, MT_NEXT);
  EXPECT_EQ(option(7, Corvane::ZR_HPDWIZ_SHOE_POSITION_LEFT), 1);
  EXPECT_EQ(option(7, Corvane::ZR_HPDWIZ_SHOE_COPY_RIGHT), 1);
  // The copied right leg's shoe angle, the heel 127 mm inboard of the SgRP.
  EXPECT_EQ(param(7, 0), 85.5);
  EXPECT_EQ(param(7, 2), 2250.0);
  EXPECT_NEAR(param(7, 3), -370.0 - 127.0, 1e-9);
}

TEST_F(HpdShoe, HeelPointFromTheHostPointDialogWhenSelectionCannotStart) {
  // With an instance the application keeps the shoe's own heel.
  makeInstance({{"Algorithm_version", "2"}});
  shoe(5)->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, 1);
  // Point selection is made to fail, so the step falls back to the host point dialog and takes the
  // queued point.
  host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
  host::user().add({{"point", {2230.0, -365.0, 295.0}}});
  // 888 is the step's return value in this path; the point becomes the FRP point tag and the
  // heel's x, y and z.
  EXPECT_EQ(run(5, 0, {}), 888);
  tag_t point = 0;
  shoe(5)->ask_shoe_FRP_Point_tag(&point);
  EXPECT_NE(point, 0u);
  EXPECT_NEAR(param(5, 2), 2230.0, 1e-9);
  EXPECT_NEAR(param(5, 3), -365.0, 1e-9);
  EXPECT_NEAR(param(5, 4), 295.0, 1e-9);
}

TEST_F(HpdShoe, WithTheBallOfFootAPickedHeelChangesOnlyItsHeight) {
  makeInstance({{"Algorithm_version", "2"}});
  shoe(5)->setOption(Corvane::ZR_HPDWIZ_SHOE_HEEL_SOURCE, 2);
  // With the ball of foot in use a picked heel keeps the stored x and y text and takes only the
  // pick's height, 310.
  shoe(5)->setOption(Corvane::ZR_HPDWIZ_SHOE_USE_BOF, 1);
  run(5, 0, {{{"pick", {2500.0, -300.0, 310.0}}}, {{"do", "cancel"}}});
  EXPECT_EQ(text(5, 2), "2200");
  EXPECT_EQ(text(5, 3), "-370");
  EXPECT_NEAR(param(5, 4), 310.0, 1e-9);
}

}  // namespace shoe_test
