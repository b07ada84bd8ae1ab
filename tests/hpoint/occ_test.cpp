// Tests of the H-point design tool's accelerator shoe group and its pedal,
// heel and lock steps: attributes, availability, navigator node, PRP and A47
// from a pedal, geometry checks, the bounded fixed-point loops, the steps'
// checks with their exact messages, and the dialogs.
#include "hpoint/zr_hpdwiz_occ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/hpd.h"
#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_navigator.h"
#include "hpoint/zr_hpdwiz_occ_steps.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "tests/hpoint/hpd_test_util.h"
#include "tests/transcript_util.h"

namespace occ_test {

using testutil::Message;
using testutil::messages;
using testutil::kOutside;

using Corvane::ZR_HPDWIZ_app;
using Corvane::ZR_HPDWIZ_occ_group;
using json = nlohmann::ordered_json;

// Fixture for the shoe group's tests. Each test starts from the class A driver built by start(0).
// The helpers read the group's values, add lines and faces to the part, and run a step's dialog
// against queued user answers.
class HpdOcc : public hpdtest::HpdAppTest {
 protected:
  // Every test begins in millimetres; tests that need inches or a fresh part call start again
  // themselves.
  void SetUp() override { start(0); }

  // A class A driver placed by targets with the SgRP leg lengths, in a new
  // part (0 millimetre, 1 inch) whose vehicle frame is the absolute one.
  // Heel (2100, -370, 300), A47 60; SgRP (3000, -370, 600), H30 300 in both
  // SgRP groups, not moved along the curve.
  void start(int units) {
    // Deleting the previous application first lets a test call start several times, as the case
    // loops do, without the earlier part's groups lingering.
    if (app) OM_delete_object(app);
    app = hpdtest::newDesignApp(units, &part);
    Corvane::ZR_HPDWIZ_init_group* type = app->askInitGroup();
    // Seat 0 is the driver and class 0 is class A, as the availability and seat-height cases rely
    // on. Leg type 0 keeps the SgRP adjustment on, which leg type 2 turns off.
    type->setSeatPosition(0);
    type->setVehicleClass(0);
    type->setLegType(0);
    // The two SgRP leg lengths, 456 and 459 mm, add to the 915 used in the lock step's Lmax
    // example.
    type->setLegLengthStr(0, "456");
    type->setLegLengthStr(1, "459");
    // Target index 0 is 22, the A40 that bounds A42 in the lock step cases. Index 3 is the
    // plan-view angle target, 0 here, which UpdatePVAngle reads while the pedal does not supply
    // the angle.
    const char* targets[] = {"22", "0", "14", "0"};
    for (int i = 0; i < 4; ++i) app->askTargetGroup()->setTargetValueStr(i, targets[i]);
    occ = app->askOccGroup();
    // All seven options start at 0; the group ignores index 7, as the SetParam test shows.
    for (int i = 0; i < 7; ++i) occ->setOption(i, 0);
    // Heel source 2 places the heel by typed dimensions, so no floor, face or point is needed
    // until a test changes the source.
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_HEEL_SOURCE, 2);
    // The A47 parameter holds "60" and the heel x holds "2100", as the texts read back in the
    // non-combining pedal test show.
    const char* params[] = {"60", "0", "90", "-370", "2100", "300", "0", "0"};
    for (int i = 0; i < 8; ++i) occ->setParamStr(i, params[i]);
    // Adjust variable "850" with kind 1, the L53 kind, so askAdjustVariable reads "850" until a
    // test or dialog overwrites it.
    occ->setAdjustVariable("850");
    occ->setVariableKind(1);
    // Both SgRP groups, 3 and 8, get x 3000, y -370, z 600 and H30 300. The lock step checks the
    // seat height of group 3, and the occ group moves group 8.
    for (int g : {3, 8}) {
      Corvane::ZR_HPDWIZ_sgrp_group* s = app->askSgrpGroup(g);
      const char* sp[] = {"0", "3000", "-370", "600", "300", "0"};
      for (int i = 0; i < 6; ++i) s->setParamStr(i, sp[i]);
      s->setSelectSgrpType(Corvane::ZR_HPDWIZ_SGRP_BY_DIMENSIONS);
      // MoveAlong 0 keeps the SgRP off the curve; tests that need it on the curve set 1 on group
      // 8.
      s->setMoveAlong(0);
    }
    // Canned answer the session returns for the host's valid-H30 query.
    host::session().outputs["HK_ZR_HPD_ask_valid_h30_for_target_posture"] = {700.0, 100.0};
  }

  // Returns the evaluated number of a parameter, not its text.
  double param(int index) {
    double value = 0.0;
    occ->askParam(index, &value);
    return value;
  }
  // Returns the stored text of a parameter, which may be an expression such as "2*30" rather than
  // its value; the buffer holds 132 characters plus the terminator.
  std::string text(int index) {
    char t[133];
    occ->askParamStr(index, t, nullptr);
    return t;
  }
  // Starts at -1, a value no test sets as an option.
  int option(int index) {
    int value = -1;
    occ->askOption(index, &value);
    return value;
  }
  // Reads a numeric parameter of SgRP group `group`; indices 1 to 3 are the SgRP's x, y and z, as
  // the on-curve tests compare.
  double sgrpParam(int group, int index) {
    double value = 0.0;
    app->askSgrpGroup(group)->askParam(index, &value);
    return value;
  }
  // Adds a line entity to the fixture's part and returns its tag; the start goes in pos and the
  // end in data.
  tag_t line(const double from[3], const double to[3]) {
    host::Entity e;
    e.type = host::kTypeLine;
    for (int i = 0; i < 3; ++i) e.pos[i] = from[i];
    e.data = {to[0], to[1], to[2]};
    return host::addObject(part, e);
  }
  // Adds a face whose boundary is a flat list of x, y, z triples; the floor face in the geometry
  // check gives three corners at z 280.
  tag_t face(const std::vector<double>& boundary) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.data = boundary;
    return host::addObject(part, e);
  }
  // A pedal line through (2200, -370, 400) rising at `angle` degrees.
  tag_t pedal(double angle) {
    // The pedal starts here and is 100 long, so its middle, the PRP the tests expect, lies 50
    // along it. At 60 degrees that is about (2225, -370, 443.30).
    const double from[3] = {2200, -370, 400};
    const double a = angle * M_PI / 180.0;
    const double to[3] = {2200 + 100 * std::cos(a), -370, 400 + 100 * std::sin(a)};
    return line(from, to);
  }
  // Looks up step `index` of the occ group and casts it to the wanted step class; a mismatched
  // class gives null.
  template <typename Step>
  Step* step(int index) {
    return dynamic_cast<Step*>(app->askStep(Corvane::ZR_HPDWIZ_OCC_GROUP, index));
  }
  // Runs step `index` with the answers to its dialog (messages and point
  // dialogs pass as they are).
  int run(int index, const std::vector<json>& answers) {
    // Answers are queued in the order given, and the dialog consumes them in that order.
    for (const json& a : answers) {
      if (a.contains("message") || a.contains("point")) {
        host::user().add(a);
        continue;
      }
      // Every other answer becomes a WelcomeStep dialog answer, with its keys, such as "set" and
      // "do", copied in beside the dialog name.
      json dialog = {{"dialog", "WelcomeStep"}};
      for (const auto& [key, value] : a.items()) dialog[key] = value;
      host::user().add(dialog);
    }
    // The step is made current before its dialog runs.
    app->setCurrentStepAt(Corvane::ZR_HPDWIZ_OCC_GROUP, index);
    int result = app->askStep(Corvane::ZR_HPDWIZ_OCC_GROUP, index)->uiMain();
    // Fails the test if the dialog left a queued answer unused, and names that answer.
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  // The items of the n-th dialog answer of the session.
  std::size_t objectCount() { return host::findPart(part)->objects.size(); }

  // Points to the app's occ group; start replaces it whenever it makes a new app.
  ZR_HPDWIZ_occ_group* occ = nullptr;
};

// ---------------------------------------------------------------------------
// Registration and stored values.

TEST_F(HpdOcc, ClassesRegisterWithTheirNumbersAndTheGroupsNineAttributes) {
  // For each class: its name, class number and attribute count. Only the group has attributes,
  // nine of them.
  struct ClassRow {
    const char* name;
    unsigned int number;
    int attributes;
  };
  const ClassRow classes[] = {
      {"Corvane::ZR_HPDWIZ_occ_group", 0x80000024, 9},       {"Corvane::ZR_HPDWIZ_occ_method_step", 0x8000002B, 0},
      {"Corvane::ZR_HPDWIZ_occ_pedal_step", 0x8000002C, 0},  {"Corvane::ZR_HPDWIZ_occ_heel_step", 0x8000002D, 0},
      {"Corvane::ZR_HPDWIZ_occ_lock_step", 0x8000002E, 0},
  };
  // Each class must report its number, flags 0x1000, the ZR_HPDWIZ schema and one old name. That
  // old name is the class name without its first nine characters, the "Corvane::" prefix.
  for (const ClassRow& c : classes) {
    SCOPED_TRACE(c.name);
    const Corvane::OM::ClassRegistrant* r = host::findClass(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classNumber, c.number);
    EXPECT_EQ(r->classFlags, 0x1000u);
    EXPECT_EQ(r->numAttributes, c.attributes);
    EXPECT_EQ(r->schemaName, "Corvane::ZR_HPDWIZ");
    ASSERT_EQ(r->oldNames.size(), 1u);
    EXPECT_EQ(r->oldNames[0], std::string(c.name).substr(9));
  }
  // The nine attributes in registration order, each with type, flags and element count. Param has
  // 8 elements and Option 7, while the two geometry lists are runtime arrays.
  struct Row {
    const char* name;
    unsigned int number;
    int type;
    unsigned int flags;
    unsigned int elements;
  };
  const Row rows[] = {
      {"Param", 0x8000000C, Corvane::OM::kString, 0x201, 8},
      {"PedalGeometry", 0x8000000E, Corvane::OM::kTag, 0x1000201, Corvane::OM::kRuntimeArray},
      {"FloorGeometry", 0x8000000F, Corvane::OM::kTag, 0x1000201, Corvane::OM::kRuntimeArray},
      {"adjust_variable", 0x80000011, Corvane::OM::kString, 0x201, 0},
      {"Option", 0x8000000B, Corvane::OM::kInteger, 0x1, 7},
      {"AHP_Point_tag", 0x8000000D, Corvane::OM::kTag, 0x1000001, 0},
      {"variable", 0x80000010, Corvane::OM::kInteger, 0x1, 0},
      {"pedal_geometry_collector", 0x80000012, Corvane::OM::kTag, 0x1000001, 0},
      {"floor_geometry_collector", 0x80000013, Corvane::OM::kTag, 0x1000001, 0},
  };
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::ZR_HPDWIZ_occ_group");
  ASSERT_NE(r, nullptr);
  // Registry entry i must match row i, so the attribute order itself is checked.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(rows[i].name);
    const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
    EXPECT_STREQ(a.name, rows[i].name);
    EXPECT_EQ(a.number, rows[i].number);
    EXPECT_EQ(a.type, rows[i].type);
    EXPECT_EQ(a.flags, rows[i].flags);
    EXPECT_EQ(a.elements, rows[i].elements);
  }
}

TEST_F(HpdOcc, TheOccupantMethodStepIsBuildableAndItsDialogReturnsZero) {
  // With these two empty intro lines, the step's dialog returns 0 and writes nothing to the
  // transcript.
  const char* intro[] = {"", ""};
  auto* s = Corvane::ZR_HPDWIZ_occ_method_stepFactory::object(app, "WelcomeStep", "x.bmp", 1, 1, true, 2, intro, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->uiMain(), 0);
  EXPECT_TRUE(host::session().transcript.empty());
  OM_delete_object(s);
}

TEST_F(HpdOcc, SetParamKeepsAnExpressionUnlessTheValueMovesBeyondTheTolerance) {
  occ->setParamStr(0, "2*30");
  // A change of 1e-11 keeps the expression text, while 2e-10 replaces it with the value printed to
  // six decimals.
  occ->setParam(0, 60.0 + 1e-11);
  EXPECT_EQ(text(0), "2*30");
  occ->setParam(0, 60.0 + 2e-10);
  EXPECT_EQ(text(0), "60.000000");
  // Texts that do not evaluate count as 0.
  occ->setParamStr(1, "no_such_expression");
  EXPECT_EQ(param(1), 0.0);
  // Indices outside the attributes are ignored.
  occ->setParamStr(8, "1");
  // Index 7 is one past the seven options, so the read leaves 42 untouched.
  occ->setOption(7, 5);
  int value = 42;
  occ->askOption(7, &value);
  EXPECT_EQ(value, 42);
  // The adjust variable still holds the "850" that start set.
  char* adjust = nullptr;
  occ->askAdjustVariable(&adjust);
  EXPECT_STREQ(adjust, "850");
}

TEST_F(HpdOcc, GeometryAccessorsHandOutCopiesInHostMemory) {
  // Three arbitrary tags; nothing here needs them to name real objects.
  const tag_t tags[] = {11, 12, 13};
  occ->setPedalGeometry(3, tags);
  int count = 0;
  tag_t* out = nullptr;
  // The group hands back a copy, which the caller frees with SM_free.
  occ->askPedalGeometry(&count, &out);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::vector<tag_t>(out, out + 3), std::vector<tag_t>(tags, tags + 3));
  SM_free(out);
  // Floor geometry was never set, so the count is 0 and the pointer is null.
  occ->askFloorGeometry(&count, &out);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(out, nullptr);
  // Clears the list with a count of 0 and a null array; asking with a null out-pointer still fills
  // in the count.
  occ->setPedalGeometry(0, nullptr);
  occ->askPedalGeometry(&count, nullptr);
  EXPECT_EQ(count, 0);
}

// ---------------------------------------------------------------------------
// Availability, apply and the navigator node.

TEST_F(HpdOcc, AvailableForADriverOnceTheStepBeforeItIsDone) {
  // Each case sets the seat, the position method and the done state of the targets step (group 2)
  // and the pre-SgRP step (group 3).
  struct Case {
    const char* id;
    int seat;
    int method;
    bool targetDone;
    bool preSgrpDone;
    bool available;
  };
  const Case cases[] = {
      {"driver by targets, targets done", 0, 0, true, false, true},
      {"driver by targets, targets not done", 0, 0, false, true, false},
      {"driver by SgRP, SgRP done", 0, 1, false, true, true},
      {"driver by SgRP, SgRP not done", 0, 1, true, false, false},
      {"unknown method", 0, 2, true, true, false},
      {"passenger by targets", 1, 0, true, true, false},
      {"passenger by SgRP", 1, 1, true, true, false},
  };
  // The cases share one app, so every field is set again in each case rather than carried over
  // from the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    app->askInitGroup()->setSeatPosition(c.seat);
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, c.method);
    // Only the step that the method needs counts: targets for method 0, pre-SgRP for method 1.
    // Method 2 and both passenger cases are unavailable even with both steps done.
    app->askStep(2, 0)->setStatus(c.targetDone);
    app->askStep(3, 0)->setStatus(c.preSgrpDone);
    EXPECT_EQ(occ->isAvailable(), c.available);
  }
}

TEST_F(HpdOcc, ApplyChecksTheCurrentStepWithItsMessageAndMarksItDone) {
  // 80 is above the 77 top of A47's range, so the check fails.
  occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_A47, "80");
  app->setCurrentStepAt(4, 0);
  // Apply acts only once the group is ready for apply, and it clears that flag afterwards.
  occ->setReadyForApply(true);
  // Queues the user's answer to the Input Validation message that the failing check shows.
  host::user().add({{"message", "Input Validation"}});
  occ->apply();
  // The check fails, yet the step is still marked done.
  EXPECT_FALSE(app->askStep(4, 0)->askResult());
  EXPECT_TRUE(app->askStep(4, 0)->askStatus());
  EXPECT_FALSE(occ->askReadyForApply());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines[0], "Pedal Plane Angle - A47:");
  // A step of another group: nothing is checked.
  app->setCurrentStepAt(8, 0);
  occ->apply();
  EXPECT_EQ(messages().size(), 1u);
  // A step of group 8 is neither checked nor marked done.
  EXPECT_FALSE(app->askStep(8, 0)->askStatus());
}

TEST_F(HpdOcc, NavigatorChildrenFollowTheMethodAndTheStepsDone) {
  // Creates the step expressions behind the children: pedal for step 0, floor for step 1 (the
  // heel) and lock for step 2.
  tag_t pedalObject = 0, heelObject = 0, lockObject = 0;
  ASSERT_EQ(ZR_create_step_exp("hpd1", "Occ_pedal", true, &pedalObject), 0);
  ASSERT_EQ(ZR_create_step_exp("hpd1", "Occ_floor", true, &heelObject), 0);
  ASSERT_EQ(ZR_create_step_exp("hpd1", "Occ_lock", true, &lockObject), 0);
  // Collects each child as "name|icon", with "-" for a missing part, and frees what the group
  // hands out.
  auto names = [&]() {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < occ->askNumChildNodes(); ++i) {
      char* name = occ->askChildNodeName(i);
      const char* icon = occ->askChildNodeIcon(i);
      out.push_back(std::string(name ? name : "-") + "|" + (icon ? icon : "-"));
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    return out;
  };
  // No step is done yet, so there are no children.
  EXPECT_TRUE(names().empty());
  app->askStep(4, 0)->setStatus(true);
  EXPECT_EQ(names(), std::vector<std::string>({"Pedal Geometry|hpd_occ_pedal_sc.bmp"}));
  // The heel is listed before the pedal, although the pedal step was done first.
  app->askStep(4, 1)->setStatus(true);
  EXPECT_EQ(names(), std::vector<std::string>(
                         {"Heel Point|hpd_occ_heel_sc.bmp", "Pedal Geometry|hpd_occ_pedal_sc.bmp"}));
  // By SgRP only the foot shows, once the lock step was applied.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, 1);
  // Method 1 hides the pedal and heel children even though their steps are done; the foot child
  // appears only once the lock step is done.
  EXPECT_TRUE(names().empty());
  app->askStep(4, 2)->setStatus(true);
  EXPECT_EQ(names(), std::vector<std::string>({"Foot|hpd_occ_lock_sc.bmp"}));
  int count = -1;
  Corvane::OM::Object** objects = nullptr;
  // The child object list has one entry, for the foot; the caller frees the array.
  occ->askChildObjects(&count, &objects);
  EXPECT_EQ(count, 1);
  SM_free(objects);

  // "Edit" on a child shows the step whose object it is.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, 0);
  // One leaf action. For the heel object, its data names group 4, step 1 and the heel object's tag
  // as the child.
  EXPECT_EQ(occ->askNumLeafMb3Actions(), 1);
  WIZ_wiznav_3mb_action_s* edit = occ->askLeafMb3ActionsOfTag(heelObject);
  ASSERT_NE(edit, nullptr);
  EXPECT_STREQ(edit->label, "Edit");
  auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(edit->client);
  EXPECT_EQ(data->group, 4);
  EXPECT_EQ(data->step, 1);
  EXPECT_EQ(data->child, static_cast<int>(heelObject));
  // Kind 0 tells this edit action apart from the leg action, whose kind is
  // ZR_HPDWIZ_NAV_LEG_ACTION.
  EXPECT_EQ(data->kind, 0);
  SM_free(edit->client);
  SM_free(edit);
}

TEST_F(HpdOcc, TheHostNavigatorShowsTheChildrenWithTheirEditActions) {
  // Only the pedal and floor expressions are created, so the node has two children.
  for (const char* key : {"Occ_pedal", "Occ_floor"}) {
    tag_t tag = 0;
    ASSERT_EQ(ZR_create_step_exp("hpd1", key, true, &tag), 0);
  }
  app->askStep(4, 0)->setStatus(true);
  app->askStep(4, 1)->setStatus(true);
  app->setCurrentStepAt(4, 0);
  // Two rounds check that the navigator can be set up again after cleanup and still gives the same
  // children.
  for (int round = 0; round < 2; ++round) {
    WIZ_navigator_s* navigator = app->setupNavigator();
    // The occ group is node 4 of the host navigator.
    const WIZ_navigator_s::Node& node = navigator->groups[4];
    ASSERT_EQ(node.children.size(), 2u);
    EXPECT_STREQ(node.children[0]->name, "Heel Point");
    EXPECT_STREQ(node.children[0]->icon, "hpd_occ_heel_sc.bmp");
    EXPECT_STREQ(node.children[1]->name, "Pedal Geometry");
    ASSERT_EQ(node.children[1]->numLeafMb3Actions, 1);
    auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(node.children[1]->leafMb3Actions[0].client);
    // The pedal child's edit action points at step 0.
    EXPECT_EQ(data->step, 0);
    app->cleanupNavigator();
  }
}

TEST_F(HpdOcc, TheGroupActionTogglesTheRightLegAndIsInactiveWithoutIt) {
  // The current step is the heel step, so the action data carries step 1.
  app->setCurrentStepAt(4, 1);
  EXPECT_EQ(occ->askNumMb3Actions(), 1);
  WIZ_wiznav_3mb_action_s* actions = occ->askMb3Actions();
  ASSERT_NE(actions, nullptr);
  // No instance: the leg does not exist, its status reads as blanked.
  EXPECT_STREQ(actions[0].label, "Show");
  // The Show action is disabled because there is no leg to show.
  EXPECT_EQ(actions[0].flags & WIZ_3MB_ENABLED, 0u);
  auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(actions[0].client);
  EXPECT_EQ(data->group, 4);
  EXPECT_EQ(data->step, 1);
  EXPECT_EQ(data->kind, ZR_HPDWIZ_NAV_LEG_ACTION);
  EXPECT_EQ(data->node_group, 4);
  EXPECT_EQ(data->action, 0);
  EXPECT_EQ(data->leg, Corvane::ZR_HPDWIZ_RIGHT_LEG);
  // The caller frees both the client data and the action array.
  SM_free(actions[0].client);
  SM_free(actions);
}

// ---------------------------------------------------------------------------
// Pedal reference point, heel point and plan-view angle.

TEST_F(HpdOcc, InitLocationPlacesTheHeelBelowThePedalAndLeavesNoGeometry) {
  // Each case places the pedal, then checks A47 and the heel, and checks that nothing is left
  // behind.
  struct Case {
    const char* id;
    double pedalAngle;
    bool turned;  // a vehicle frame turned half round and moved
  };
  const Case cases[] = {
      {"pedal at 60 degrees", 60.0, false},
      {"pedal at 45 degrees", 45.0, false},
      {"turned vehicle frame", 60.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A fresh app for each case keeps an earlier case's vehicle frame from carrying over.
    start(0);
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (c.turned) {
      // A half turn about z negates x and y, and the origin then moves 1000 along x.
      const double turned[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
      for (int i = 0; i < 9; ++i) matrix[i] = turned[i];
      origin[0] = 1000.0;
    }
    app->setVehicleCsys(origin, matrix);
    tag_t p = pedal(c.pedalAngle);
    occ->setPedalGeometry(1, &p);
    // With the pedal in use, InitLocation takes A47 from the pedal's angle and the heel from the
    // pedal's middle.
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
    // Counted beforehand, so any temporary object that InitLocation leaves would show as a
    // difference.
    std::size_t before = objectCount();
    ASSERT_EQ(occ->InitLocation(), 0);
    EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_A47), c.pedalAngle, 1e-9);
    // The PRP is the middle of the pedal line, in the vehicle frame.
    const double a = c.pedalAngle * M_PI / 180.0;
    const double middle[3] = {2200 + 50 * std::cos(a), -370, 400 + 50 * std::sin(a)};
    double prp[3], ahp[3];
    ZR_map_point_abs2csys(origin, matrix, middle, prp);
    // The expected heel comes from the host's no-offset heel-from-PRP query, given the pedal's
    // angle.
    EXPECT_EQ(0, HK_ZR_HPD_ask_ahp_by_prp_no_offset(prp, c.pedalAngle, 0.0, ahp));
    EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_X), ahp[0], 1e-5);
    EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Y), ahp[1], 1e-5);
    EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Z), ahp[2], 1e-5);
    // Curves, copies and marks are all undone.
    EXPECT_EQ(objectCount(), before);
    EXPECT_TRUE(host::markNames().empty());
  }
}

TEST_F(HpdOcc, InitLocationMovesTheHeelByTheLateralOffsetAndKeepsTheSgrpOnItsCurve) {
  tag_t p = pedal(60.0);
  occ->setPedalGeometry(1, &p);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
  // A PW14 of 20 shifts the heel sideways.
  occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PW14, "20");
  // With group 8 on the curve, InitLocation also moves the SgRP.
  app->askSgrpGroup(8)->setMoveAlong(1);
  ASSERT_EQ(occ->InitLocation(), 0);
  const double a = M_PI / 3.0;
  const double prp[3] = {2200 + 50 * std::cos(a), -370, 400 + 50 * std::sin(a)};
  double ahp[3];
  EXPECT_EQ(0, HK_ZR_HPD_ask_ahp_by_prp_no_offset(prp, 60.0, 0.0, ahp));
  ahp[1] -= 20.0;  // cos(0) x PW14
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Y), ahp[1], 1e-5);
  double sgrp[3] = {3000, -370, 600};
  // Expected SgRP: the host's on-curve query from the shifted heel with A47 60, H30 300 and PW14
  // 20, starting from the SgRP that start set.
  EXPECT_EQ(0, HK_ZR_HPD_ask_sgrp_on_curve(ahp, 60.0, 300.0, 0.0, sgrp, 20.0, 0, 0));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(sgrpParam(8, 1 + i), sgrp[i], 1e-5) << i;
}

TEST_F(HpdOcc, APedalThatDoesNotCombineChangesNothingAndSaysSo) {
  tag_t p = pedal(60.0);
  occ->setPedalGeometry(1, &p);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
  // The host reports that the pedal's curves do not combine.
  host::session().outputs["HK_ZR_HPD_combine_curves"] = false;
  host::user().add({{"message", "Input Validation"}});
  // -2 means nothing changed: the heel and A47 texts keep the values start gave them.
  EXPECT_EQ(occ->InitLocation(), -2);
  EXPECT_EQ(text(Corvane::ZR_HPDWIZ_OCC_AHP_X), "2100");
  EXPECT_EQ(text(Corvane::ZR_HPDWIZ_OCC_A47), "60");
  std::vector<Message> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].lines,
            std::vector<std::string>({"The input curves or the intersection curves of the input faces \ncould not "
                                      "be combined into a single curve. \nPlease modify your selection making sure "
                                      "there are no gaps\nand there are intersection curves for the input faces "}));
  // No undo mark is left behind on this failure path either.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HpdOcc, AHostErrorWhileCombiningReleasesTheListAndTheTemporaryGeometry) {
  tag_t p = pedal(60.0);
  occ->setPedalGeometry(1, &p);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
  const std::size_t before = objectCount();
  // The host's combine call is armed to throw error 5555.
  host::armFault({"HK_ZR_HPD_combine_curves", 5555, 1, 1, "throw"});
  try {
    // The return value is never reached; the host's exception must pass through InitLocation with
    // its code.
    occ->InitLocation();
    ADD_FAILURE() << "the host's error did not reach the caller";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 5555);
  }
  // Every list made for the host was deleted on the way out.
  EXPECT_GE(host::callCount("change_array_to_list"), 1);
  // Every list converted for the host is deleted, so the two call counts match.
  EXPECT_EQ(host::callCount("HK_MODL_delete_list"), host::callCount("change_array_to_list"));
  EXPECT_EQ(objectCount(), before);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HpdOcc, TheHeelPointLoopRunsUntilTheHeelSettles) {
  // The host's target query gives this heel, and the loop copies it into the group.
  host::session().outputs["HK_ZR_HPD_ask_occ_target"] = {{"ahp", {2150.0, -380.0, 310.0}}};
  ASSERT_EQ(occ->InitLocation(), 0);
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_X), 2150.0, 1e-9);
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Y), -380.0, 1e-9);
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Z), 310.0, 1e-9);
  // One pass moves the heel, the second finds it settled.
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_occ_target"), 2);
}

namespace {
// Moves the heel 1 along x on each pass, so it never settles.
void creep(double ahp[3], void*) { ahp[0] += 1.0; }
// Halves the heel's x on each pass, so each move equals the new value.
void halve(double ahp[3], void*) { ahp[0] /= 2.0; }

TEST_F(HpdOcc, AHeelPointThatNeverSettlesStopsAfterTheMostPassesWithTheLastValue) {
  double ahp[3] = {0.0, 0.0, 0.0};
  // Bounded by kMaxPasses, the iteration returns the number of passes and leaves the heel where
  // the last pass put it: kMaxPasses steps of 1 from 0.
  int passes = Corvane::ZR_HPDWIZ_iterate_heel_point(ahp, ZR_HPDWIZ_occ_group::kMaxPasses, creep, nullptr);
  EXPECT_EQ(passes, ZR_HPDWIZ_occ_group::kMaxPasses);
  EXPECT_EQ(ahp[0], static_cast<double>(ZR_HPDWIZ_occ_group::kMaxPasses));
  // A settling heel stops at the first pass that moves it 1e-4 or less:
  // 2^-14 is the first halving step below it.
  double settling[3] = {1.0, 0.0, 0.0};
  // Trace: after pass 13 the move is 2^-13, about 1.22e-4, still above 1e-4. Pass 14 moves 2^-14,
  // about 6.1e-5, and the loop stops.
  EXPECT_EQ(Corvane::ZR_HPDWIZ_iterate_heel_point(settling, 100, halve, nullptr), 14);
}

TEST_F(HpdOcc, UpdateSgrpChangesNothingWithoutAdjustmentOrPedalPlanView) {
  // Leg type 2 turns the SgRP adjustment off; the plan-view angle is the
  // target's.
  app->askInitGroup()->setLegType(2);
  // Moving along the curve is on, yet with no adjustment nothing moves.
  app->askSgrpGroup(8)->setMoveAlong(1);
  host::session().outputs["HK_ZR_HPD_ask_occ_target"] = {{"ahp", {2150.0, -380.0, 310.0}}};
  occ->UpdateSgrp(false);
  EXPECT_EQ(text(Corvane::ZR_HPDWIZ_OCC_AHP_X), "2100");
  char sgrpX[133];
  double unused = 0.0;
  app->askSgrpGroup(8)->askParamStr(1, sgrpX, &unused);
  EXPECT_STREQ(sgrpX, "3000");
  // The target query is never asked, so the heel loop did not run.
  EXPECT_EQ(host::callCount("HK_ZR_HPD_ask_occ_target"), 0);
}

TEST_F(HpdOcc, UpdateSgrpWithoutAdjustmentKeepsTheSgrpBehindTheHeel) {
  // Leg type 2 turns the adjustment off; the plan-view angle follows the
  // pedal, so the SgRP is placed from the heel by its plan-view distance.
  app->askInitGroup()->setLegType(2);
  // Plan view follows the pedal, although no pedal geometry is set.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL, 1);
  occ->UpdateSgrp(false);
  // The heel stays at the 2100 that start set.
  double heelX = param(Corvane::ZR_HPDWIZ_OCC_AHP_X);
  // The SgRP stays at the heel's length coordinate plus the distance it had:
  // behind the heel, never mirrored in front of it.
  EXPECT_GT(sgrpParam(8, 1), heelX);
  // 3000 - 2100 = 900, the distance the SgRP had from the heel before.
  EXPECT_NEAR(sgrpParam(8, 1) - heelX, 3000.0 - 2100.0, 1e-6);
}

TEST_F(HpdOcc, UpdateSgrpOnTheCurveFollowsTheSettledHeel) {
  app->askSgrpGroup(8)->setMoveAlong(1);  // leg type 0: the SgRP is adjusted
  host::session().outputs["HK_ZR_HPD_ask_occ_target"] = {{"ahp", {2150.0, -380.0, 310.0}}};
  // Runs the heel loop with the canned target, then places the SgRP from the settled heel.
  occ->UpdateSgrp(false);
  double ahp[3] = {2150.0, -380.0, 310.0};
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_X), 2150.0, 1e-9);
  double sgrp[3] = {sgrpParam(8, 1), sgrpParam(8, 2), sgrpParam(8, 3)};
  double expected[3] = {0, 0, 0};
  // The SgRP from the heel: PRP x + 913.7 + 0.672316 H30 - 0.0019553 H30^2,
  // 148.5 inboard of the PRP, H30 above the heel; then on the curve.
  double prp[3];
  EXPECT_EQ(0, HK_ZR_HPD_ask_prp_by_ahp_no_offset(ahp, 60.0, 0.0, prp));
  // Worked: with H30 300, 913.7 + 201.6948 - 175.977 = 939.4178 is added to the PRP's x.
  expected[0] = 913.7 + 0.672316 * 300 - 0.0019553 * 300 * 300 + prp[0];
  expected[1] = prp[1] - 148.5;
  expected[2] = 310.0 + 300.0;
  // The expected point is then put on the curve by the host's on-curve query, here with PW14 0.
  EXPECT_EQ(0, HK_ZR_HPD_ask_sgrp_on_curve(ahp, 60.0, 300.0, 0.0, expected, 0.0, 0, 0));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(sgrp[i], expected[i], 1e-5) << i;
}

TEST_F(HpdOcc, ThePlanViewAngleComesFromTheTargetOrThePedal) {
  // Target index 3 gives the plan-view angle while the pedal does not supply it.
  app->askTargetGroup()->setTargetValueStr(3, "4.5");
  occ->UpdatePVAngle();
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE), 4.5, 1e-12);
  tag_t p = pedal(60.0);
  occ->setPedalGeometry(1, &p);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL, 1);
  // The host's plan-view angle query answers 7.25 for the pedal.
  host::session().outputs["HK_ZR_HPD_ask_pv_angle"] = 7.25;
  occ->UpdatePVAngle();
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE), 7.25, 1e-12);
  // A pedal that does not combine gives 0.
  host::session().outputs["HK_ZR_HPD_combine_curves"] = false;
  occ->UpdatePVAngle();
  EXPECT_EQ(param(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE), 0.0);
  // The failure is silent: no message and no undo mark.
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HpdOcc, GeometryCheckRefusesFacesWithCurvesAndFloorsThatDoNotCombine) {
  // A floor line at z 280, and a face beneath it.
  const double a[3] = {2000, -400, 280}, b[3] = {2300, -400, 280};
  tag_t curve = line(a, b);
  tag_t floorFace = face({2000, -500, 280, 2300, -500, 280, 2300, -200, 280});
  const std::string mixed = "Only faces or curves, not both, can be selected.";
  struct Case {
    const char* id;
    std::vector<tag_t> floor;
    int source;
    bool combines;
    bool valid;
    std::string message;  // empty: none
  };
  // Source 2, by dimensions, still refuses faces mixed with curves but does not need the floor to
  // combine.
  const Case cases[] = {
      {"curves", {curve}, 0, true, true, ""},
      {"a face", {floorFace}, 0, true, true, ""},
      {"face and curve", {curve, floorFace}, 0, true, false, mixed},
      {"face and curve by dimensions", {curve, floorFace}, 2, true, false, mixed},
      {"no combination", {curve}, 0, false, false, "The input curves"},
      {"no combination by dimensions", {curve}, 2, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clearing the transcript lets messages() show only this case's messages.
    host::session().transcript = nlohmann::json::array();
    host::session().outputs["HK_ZR_HPD_combine_curves"] = c.combines;
    occ->setFloorGeometry(static_cast<int>(c.floor.size()), c.floor.data());
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_HEEL_SOURCE, c.source);
    if (!c.message.empty()) host::user().add({{"message", "Input Validation"}});
    // Index 1 checks the floor geometry and index 0 the pedal; the second argument turns reporting
    // on.
    EXPECT_EQ(occ->CheckGeomtry(1, true), c.valid);
    std::vector<Message> shown = messages();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      // Only the start of the message is compared; the pedal test checks the full combine text.
      EXPECT_EQ(shown[0].lines[0].substr(0, c.message.size()), c.message);
    }
    // Silent without reporting.
    EXPECT_EQ(occ->CheckGeomtry(1, false), c.valid);
    EXPECT_TRUE(host::markNames().empty());
  }
  // The pedal is checked only when it is used; a missing one fails silently.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 0);
  // With the pedal not in use, the check passes although no pedal is set.
  EXPECT_TRUE(occ->CheckGeomtry(0, true));
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
  host::session().transcript = nlohmann::json::array();
  // With the pedal in use but none set, the check fails without any message, even with reporting
  // on.
  EXPECT_FALSE(occ->CheckGeomtry(0, true));
  EXPECT_TRUE(messages().empty());
}

// ---------------------------------------------------------------------------
// Steps' checks.

TEST_F(HpdOcc, PedalStepChecksThePedalThenA47) {
  // Three lines: the field, the shared outside-range line and the range.
  const std::vector<std::string> range = {"Pedal Plane Angle - A47:", kOutside,
                                          "The pedal plane angle must be in the range 0.0000 - 77.0000 deg."};
  struct Case {
    const char* id;
    int usePedal;
    const char* a47;
    std::vector<std::string> message;
  };
  // The check allows 1e-10 past each end: 77.0000000001 passes, while 77.0000000002 and
  // -0.0000000002 fail.
  const Case cases[] = {
      {"lowest angle", 0, "0", {}},
      {"highest angle", 0, "77", {}},
      {"just within tolerance", 0, "77.0000000001", {}},
      {"beyond the highest", 0, "77.0000000002", range},
      {"below zero", 0, "-0.0000000002", range},
      {"pedal used but none selected", 1, "60", {"No pedal geometry is selected."}},
  };
  // Step 0 is the pedal step.
  auto* s = step<Corvane::ZR_HPDWIZ_occ_pedal_step>(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = nlohmann::json::array();
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, c.usePedal);
    occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_A47, c.a47);
    if (!c.message.empty()) host::user().add({{"message", "Input Validation"}});
    // The step's stored result follows the check's return value.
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

TEST_F(HpdOcc, HeelStepChecksSourceThenLateralOffset) {
  const double a[3] = {2000, -400, 280}, b[3] = {2300, -400, 280};
  // A floor curve for the face/curve source.
  tag_t floorCurve = line(a, b);
  struct Case {
    const char* id;
    int source;
    bool floor;
    tag_t point;
    const char* pw14;
    std::vector<std::string> message;
  };
  // Source 0 needs floor geometry, source 1 a selected point, and source 2 neither. PW14 may dip
  // 1e-10 below zero before it counts as negative.
  const Case cases[] = {
      {"dimensions", 2, false, 0, "0", {}},
      {"face/curve without floor", 0, false, 0, "0", {"No floor geometry selected"}},
      {"face/curve with floor", 0, true, 0, "0", {}},
      {"point without point", 1, false, 0, "0", {"No point selected."}},
      {"point with point", 1, false, 77, "0", {}},
      {"offset just below zero within tolerance", 2, false, 0, "-0.0000000001", {}},
      {"negative offset", 2, false, 0, "-0.0000000002",
       {"AHP to PRP lateral offset(PW14):\nThe entered value must be positive."}},
  };
  // Step 1 is the heel step.
  auto* s = step<Corvane::ZR_HPDWIZ_occ_heel_step>(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = nlohmann::json::array();
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_HEEL_SOURCE, c.source);
    // The count decides whether the floor is set; the curve's tag is passed either way.
    occ->setFloorGeometry(c.floor ? 1 : 0, &floorCurve);
    // A nonzero point tag, 77, satisfies the point source.
    occ->set_AHP_Point_tag(c.point);
    occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PW14, c.pw14);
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

TEST_F(HpdOcc, HeelStepAsksTheHostReachChecksOnlyForAnInstanceOffTheCurve) {
  auto* s = step<Corvane::ZR_HPDWIZ_occ_heel_step>(1);
  // A heel far out of reach.
  occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_AHP_X, "500");
  EXPECT_TRUE(s->CheckInput(true));  // no instance yet
  const char* names[] = {"Algorithm_version"};
  const char* values[] = {"2"};
  // Creates the child rule instance for hpd1 with Algorithm_version 2, after which the reach check
  // applies.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%hpd_test_instance", 1, names, values), 0);
  host::user().add({{"message", "Input Validation"}});
  // With an instance and the SgRP off the curve, the far heel fails with one message.
  EXPECT_FALSE(s->CheckInput(true));
  ASSERT_EQ(messages().size(), 1u);
  // With group 8 on the curve the reach check is skipped, and the same heel passes.
  app->askSgrpGroup(8)->setMoveAlong(1);
  EXPECT_TRUE(s->CheckInput(true));
}

TEST_F(HpdOcc, LockStepChecksThePostureAndTheAdjustableVariable) {
  // Lmax for H30 300 and the SgRP leg lengths.
  const double lmax = std::sqrt((456.0 + 459.0) * (456.0 + 459.0) - (300.0 - 107.0) * (300.0 - 107.0));
  // Prints twelve decimals, so the L53 text evaluates to Lmax within the check's tolerance.
  auto fixed = [](double v) {
    char t[64];
    std::snprintf(t, sizeof t, "%.12f", v);
    return std::string(t);
  };
  const std::vector<std::string> h30 = {"Seat Hight - H30:", kOutside,
                                        "The seat height must be in the range 127.0000 - 405.0000 mm."};
  const std::vector<std::string> a47 = {"Pedal Plane Angle - A47:", kOutside,
                                        "The pedal plane angle must be in the range 0.0000 - 77.0000 deg."};
  const std::vector<std::string> a46 = {"Ankle Plane Angle - A46:", kOutside,
                                        "The ankle angle must be in the range 30.0000 - 180.0000 deg."};
  const std::vector<std::string> l53 = {
      "L53:\nThe entered value is outside the allowed range.\n\nThe entered value must exceeds zero and smaller than "
      "leg length."};
  const std::vector<std::string> a42 = {
      "A42:\nThe entered value is outside the allowed range.\n\nThe entered value must exceeds back_angle and "
      "smaller than 180+back_angle degree."};
  const std::vector<std::string> a57 = {kOutside, "The A57 must be in the range -90 - 90 degree."};
  const std::vector<std::string> a44 = {kOutside, "The A44 must be in the range 0 - 180 degree."};
  // Posture 0 checks A46 and H30, 1 checks A47 and H30, 2 checks A46 and A47, and 3 checks H30
  // only. When deviating, kind 0 is the value the posture leaves free, and kinds 1 to 4 are L53,
  // A42, A57 and A44.
  struct Case {
    const char* id;
    int posture;
    const char* h30;
    const char* a46;
    const char* a47;
    int deviate;
    int variable;
    std::string value;
    std::vector<std::string> message;
  };
  // Limits: H30 127 to 405 mm for class A, A47 0 to 77, A46 30 to 180, A42 from 22 (A40) to 202,
  // A57 -90 to 90, A44 0 to 180, and L53 up to Lmax.
  const Case cases[] = {
      {"A46 & H30 within", 0, "300", "90", "60", 0, 0, "0", {}},
      {"H30 at the top", 0, "405", "90", "60", 0, 0, "0", {}},
      {"H30 beyond the top", 0, "405.0000000002", "90", "60", 0, 0, "0", h30},
      {"A46 & A47 ignores H30", 2, "900", "90", "60", 0, 0, "0", {}},
      {"A47 & H30 with A47 beyond", 1, "300", "90", "77.0000000002", 0, 0, "0", a47},
      {"A46 & A47 with A46 below", 2, "300", "29.9999999998", "60", 0, 0, "0", a46},
      {"H30 only ignores the angles", 3, "300", "0", "90", 0, 0, "0", {}},
      {"deviating: A47 of posture 0", 0, "300", "90", "60", 1, 0, "78", a47},
      {"deviating: A46 of H30 only", 3, "300", "90", "60", 1, 0, "20", a46},
      {"deviating: H30 of A46 & A47", 2, "300", "90", "60", 1, 0, "100", h30},
      {"L53 at Lmax", 0, "300", "90", "60", 1, 1, fixed(lmax), {}},
      {"L53 beyond Lmax", 0, "300", "90", "60", 1, 1, fixed(lmax + 2e-10), l53},
      {"A42 at A40", 0, "300", "90", "60", 1, 2, "22", {}},
      {"A42 beyond A40 + 180", 0, "300", "90", "60", 1, 2, "202.0000000002", a42},
      {"A57 at 90", 0, "300", "90", "60", 1, 3, "90", {}},
      {"A57 beyond 90", 0, "300", "90", "60", 1, 3, "90.0000000002", a57},
      {"A44 below 0", 0, "300", "90", "60", 1, 4, "-0.0000000002", a44},
      {"not deviating ignores the variable", 0, "300", "90", "60", 0, 3, "1000", {}},
  };
  // Step 2 is the lock step.
  auto* s = step<Corvane::ZR_HPDWIZ_occ_lock_step>(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = nlohmann::json::array();
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_LOCK_TYPE, c.posture);
    // H30 is read from SgRP group 3, not from the occ group.
    app->askSgrpGroup(3)->setParamStr(Corvane::ZR_HPDWIZ_SGRP_SEAT_HEIGHT, c.h30);
    occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_A46, c.a46);
    occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_A47, c.a47);
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_DEVIATE, c.deviate);
    // The variable and its value are set in every case, but the check reads them only when
    // deviating.
    occ->setVariableKind(c.variable);
    occ->setAdjustVariable(c.value.c_str());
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

TEST_F(HpdOcc, LockStepSeatHeightLimitsFollowTheClassAndTheUnits) {
  struct Case {
    const char* id;
    int units;
    int vehicleClass;
    const char* h30;
    std::string range;  // empty: valid
  };
  // Class B gives 405 to 530 mm. For class A in inches, 127/25.4 = 5 and 405/25.4 is about
  // 15.944881889763, printed to four decimals as 15.9449.
  const Case cases[] = {
      {"class B at 405 mm", 0, 1, "405", ""},
      {"class B below 405 mm", 0, 1, "404.9999999998",
       "The seat height must be in the range 405.0000 - 530.0000 mm."},
      {"class A inch, top", 1, 0, "15.944881889763", ""},
      {"class A inch, beyond", 1, 0, "15.95", "The seat height must be in the range 5.0000 - 15.9449 inch."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Units 1 makes an inch part, so the leg lengths are then given in inches.
    start(c.units);
    app->askInitGroup()->setVehicleClass(c.vehicleClass);
    app->askInitGroup()->setLegLengthStr(0, c.units ? "18" : "456");
    app->askInitGroup()->setLegLengthStr(1, c.units ? "18" : "459");
    // Posture 3, H30 only, so only the seat height is checked.
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_LOCK_TYPE, 3);
    app->askSgrpGroup(3)->setParamStr(Corvane::ZR_HPDWIZ_SGRP_SEAT_HEIGHT, c.h30);
    if (!c.range.empty()) host::user().add({{"message", "Input Validation"}});
    EXPECT_EQ(step<Corvane::ZR_HPDWIZ_occ_lock_step>(2)->CheckInput(true), c.range.empty());
    if (!c.range.empty()) {
      ASSERT_EQ(messages().size(), 1u);
      // Only the last message line, the range, is compared.
      EXPECT_EQ(messages()[0].lines.back(), c.range);
    }
  }
}

// ---------------------------------------------------------------------------
// Dialogs.

TEST_F(HpdOcc, UntickingThePedalWhilePlanViewComesFromItKeepsThePedal) {
  // The pedal is in use and plan view comes from it.
  tag_t p = pedal(60.0);
  occ->setPedalGeometry(1, &p);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL, 1);
  // The user unticks the pedal toggle, then cancels.
  int result = run(0, {{{"set", {{"Use Existing Accelerator Pedal Geometry", false}}}, {"do", "cancel"}}});
  EXPECT_EQ(result, MT_CANCEL);
  // The pedal stays in use, but plan view no longer comes from it. The cancelled dialog still
  // leaves the group ready for apply.
  EXPECT_EQ(option(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL), 1);
  EXPECT_EQ(option(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL), 0);
  EXPECT_TRUE(occ->askReadyForApply());
}

TEST_F(HpdOcc, PedalDialogShowsTheRecommendedAngleAndFollowsTheToggle) {
  // The first dialog shows the starting state, and the second shows the state after the pedal
  // toggle is ticked.
  run(0, {{{"set", {{"Use Existing Accelerator Pedal Geometry", true}}}}, {{"do", "cancel"}}});
  json first = shownItems(0);
  // Item 5 is A47; its label carries the recommended value computed from H30.
  json a47 = first[5];
  // 77 - 0.08 x 300
  EXPECT_EQ(a47.value("name", std::string()), "Pedal Plane Angle (A47) ( 77-0.08*H30 = 53.0000 )");
  EXPECT_EQ(a47["value"], "60");
  EXPECT_TRUE(sensitive(a47));
  EXPECT_FALSE(visible(first[12]));
  EXPECT_FALSE(sensitive(first[3]));
  // With the pedal ticked, A47 becomes insensitive, item 3 becomes sensitive and item 12 is shown.
  json second = shownItems(1);
  EXPECT_FALSE(sensitive(second[5]));
  EXPECT_TRUE(sensitive(second[3]));
  EXPECT_TRUE(visible(second[12]));
  EXPECT_EQ(option(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL), 1);
  // The ankle angle of the host's angles query goes to this group and to
  // the left and second right shoes.
  EXPECT_EQ(param(Corvane::ZR_HPDWIZ_OCC_A46), 87.0);
  // Shoe group 7's parameter 1 gets the same angle.
  double a46 = 0.0;
  app->askShoeGroup(7)->askParam(1, &a46);
  EXPECT_EQ(a46, 87.0);
}

TEST_F(HpdOcc, ClearInterferenceOffResetsTheLateralOffset) {
  // Clear interference is on, with PW14 at 25.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE, 1);
  occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PW14, "25");
  run(1, {{{"set", {{"Clear Interference", false}}}, {"do", "cancel"}}});
  EXPECT_EQ(param(Corvane::ZR_HPDWIZ_OCC_PW14), 0.0);
  EXPECT_EQ(option(Corvane::ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE), 0);
  json first = shownItems(0);
  // The PW14 field is editable in the dialog shown before the untick.
  EXPECT_TRUE(sensitive(itemNamed(first, "AHP to PRP Lateral Offset(PW14)")));
}

TEST_F(HpdOcc, WithThePedalInUseTheHeelLengthAndWidthFollowIt) {
  // Pedal in use, with the heel placed by dimensions.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_USE_PEDAL, 1);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_HEEL_SOURCE, 2);
  run(1, {{{"do", "cancel"}}});
  json items = shownItems(0);
  // Items 5 and 6 follow the pedal and are not editable; item 7 is.
  EXPECT_FALSE(sensitive(items[5]));
  EXPECT_FALSE(sensitive(items[6]));
  EXPECT_TRUE(sensitive(items[7]));
  EXPECT_EQ(items[6].value("name", std::string()), "AHP Width Coordinate (W8 = W1 - PW14)");
  // Items 12 and 13 are hidden.
  EXPECT_FALSE(visible(items[12]));
  EXPECT_FALSE(visible(items[13]));
}

TEST_F(HpdOcc, HeelPointFromTheHostPointDialogWhenSelectionCannotStart) {
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_HEEL_SOURCE, 1);
  // Point selection fails to start, so the step falls back to the host's point dialog, which takes
  // the queued point.
  host::armFault({"UI_POINT_activate_selection", 1, 1, 1, "return"});
  host::user().add({{"point", {2120.0, -360.0, 290.0}}});
  int result = run(1, {});
  // The step's result is pinned at 888.
  EXPECT_EQ(result, 888);
  tag_t point = 0;
  occ->ask_AHP_Point_tag(&point);
  // A point object was made, and its coordinates were copied to the heel.
  EXPECT_NE(point, 0u);
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_X), 2120.0, 1e-9);
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Y), -360.0, 1e-9);
  EXPECT_NEAR(param(Corvane::ZR_HPDWIZ_OCC_AHP_Z), 290.0, 1e-9);
  // With source 1 and the stored point, the heel check passes silently.
  EXPECT_TRUE(step<Corvane::ZR_HPDWIZ_occ_heel_step>(1)->CheckInput(false));
}

TEST_F(HpdOcc, LockPostureH30OnlyHidesTheSecondControl) {
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_LOCK_TYPE, 0);
  // The "H30 only(A47 = alpha)" choice is posture 3.
  run(2, {{{"set", {{"Control Posture By", "H30 only(A47 = alpha)"}}}}, {{"do", "cancel"}}});
  json first = shownItems(0);
  // Before the change, item 4 is A46 and item 5 is shown. After it, item 4 is H30 with its value
  // 300, and item 5 is hidden.
  EXPECT_EQ(first[4].value("name", std::string()), "A46");
  EXPECT_TRUE(visible(first[5]));
  json second = shownItems(1);
  EXPECT_EQ(second[4].value("name", std::string()), "H30");
  EXPECT_EQ(second[4]["value"], "300");
  EXPECT_FALSE(visible(second[5]));
  // The adjustable-variable list for posture 3 puts A46, the free value, first.
  EXPECT_EQ(second[12]["choices"], json({"A46", "L53", "A42", "A57", "A44"}));
  EXPECT_EQ(option(Corvane::ZR_HPDWIZ_OCC_LOCK_TYPE), 3);
}

TEST_F(HpdOcc, LockStepGivesTheHostThePlanViewAngleNotTheLumbarSupport) {
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_DEVIATE, 1);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_LOCK_TYPE, 1);
  // PV angle 5 and lumbar support 77 differ, so the transcript shows which one the host was given.
  occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE, "5.0");
  app->askTargetGroup()->setTargetValueStr(1, "77.0");  // lumbar support
  // Choosing L53 while deviating makes the step call the host's reverse-engineering query.
  run(2, {{{"set", {{"Additional Adjustable Variable", "L53"}}}}, {{"do", "cancel"}}});
  bool asked = false;
  // Every such call in the transcript must carry pv_angle 5.
  for (const auto& e : host::session().transcript) {
    if (!e.contains("HK_ZR_HPD_reverse_engineering")) continue;
    asked = true;
    EXPECT_DOUBLE_EQ(e["HK_ZR_HPD_reverse_engineering"]["pv_angle"].get<double>(), 5.0);
  }
  EXPECT_TRUE(asked);
}

TEST_F(HpdOcc, DeviatingShowsTheChosenVariablesCurrentValue) {
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_DEVIATE, 1);
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_LOCK_TYPE, 1);
  // L53: SgRP x of the pre-SgRP group less the heel's x.
  run(2, {{{"set", {{"Additional Adjustable Variable", "L53"}}}}, {{"do", "cancel"}}});
  // Choosing L53 stores its current value with four decimals and sets kind 1.
  char* adjust = nullptr;
  occ->askAdjustVariable(&adjust);
  EXPECT_STREQ(adjust, "900.0000");
  int kind = -1;
  occ->askVariableKind(&kind);
  EXPECT_EQ(kind, 1);
  json second = shownItems(1);
  // Item 13 of the second dialog shows L53 with the same value.
  EXPECT_EQ(second[13].value("name", std::string()), "L53");
  EXPECT_EQ(second[13]["value"], "900.0000");
}

}  // namespace

}  // namespace occ_test
