// The occupant packaging wizard's "Side View Dimension" step, driven through
// an edit run on an occupant of a vehicle packaging layout: what the dialog
// shows by seat and vehicle class (defaults, the existing children, the
// values kept over the picture dialog, H68), the side view, stomach and
// shin-knee children it writes, rewrites and deletes, its check, the
// navigator children and icons, and the class registration.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "tests/registration_table.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_side_view.h"
#include "packaging/zr_vpack_util.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"
#include "tests/transcript_util.h"

namespace saewiz_side_view_test {

using json = nlohmann::ordered_json;
using testutil::Message;

// Label of the floor covering display box; it controls whether the percentage, H67 and H68 are
// sensitive.
constexpr const char* kFloor = "Display Floor Covering Dimensions";
// The labels below key the scripted answers and the lookups in a display; kH68Label marks a label
// whose value is in the label after it, not a field.
constexpr const char* kPercent = "Depress Percentage %";
constexpr const char* kH67 = "Undepress Thickness(H67)";
constexpr const char* kKneeBox = "Display Knee Clearance";
constexpr const char* kKnee = "Minimum Knee Clearance(L62/L48)";
constexpr const char* kStomach = "Stomach Contour";
constexpr const char* kH68Label = "Depress Thickness(H68)";
constexpr const char* kShinKnee = "Shin-Knee";

class SideViewStep : public saewiztest::OccupantStep {
 protected:
  // Binds the fixture to the "Side View Dimension" dialog and the side view group, so shown(n)
  // returns that dialog's displays.
  SideViewStep() : OccupantStep("Side View Dimension", ZR_SAEWIZ_SIDE_VIEW_GROUP) {}

  // Instance names of the three child classes the step writes; the tests compare their counts and
  // read parameters through them.
  static std::vector<std::string> sideViews() { return instances(ZR_SAEWIZ_SIDE_VIEW_CLASS); }
  static std::vector<std::string> stomachs() { return instances(ZR_SAEWIZ_STOMACH_CLASS); }
  static std::vector<std::string> shinKnees() { return instances(ZR_SAEWIZ_SHIN_KNEE_CLASS); }
  // The label of a showing that follows the label with `text`; the H68
  // value follows "Depress Thickness(H68)".
  static json labelAfter(const json& items, const std::string& text) {
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].value("text", std::string()) == text) return items[i + 1];
    ADD_FAILURE() << "no label " << text;
    return json::object();
  }
  // H68's value is the text of the label that follows the "Depress Thickness(H68)" label.
  static std::string h68(const json& items) { return labelAfter(items, kH68Label).value("text", std::string()); }
  // Whether the two H68 labels are sensitive.
  static bool h68Sensitive(const json& items) {
    // Both the caption and its value label must be sensitive; an item with no "sensitive" key
    // counts as sensitive.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].value("text", std::string()) == kH68Label)
        return items[i].value("sensitive", true) && items[i + 1].value("sensitive", true);
    ADD_FAILURE() << "no H68 label";
    return false;
  }
};

// ---------------------------------------------------------------------------
// What the dialog shows.

TEST_F(SideViewStep, TheFirstShowBySeatAndVehicleClass) {
  // A case gives a seat and vehicle class, and whether the stomach and shin-knee boxes are both
  // shown and on.
  struct Case {
    const char* id;
    int row, position, vehicleClass;
    bool contours;  // the two contour boxes shown, and on
  } cases[] = {
      {"class A driver", 0, 0, 0, false},
      {"class B driver", 0, 0, 1, true},
      {"class B front passenger", 0, 2, 1, false},
      {"class B rear seat", 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A fresh occupant for each case, at the given row, position and vehicle class.
    seat(c.row, c.position, c.vehicleClass);
    // The general defaults' own contour options play no part.
    host::session().vehicle.stomachOption = 0;
    host::session().vehicle.kneeClearanceOption = 0;
    run({answer(nullptr, "cancel")});
    const json items = shown(0);
    // The defaults: floor covering on at 50% with H67 20, which gives H68 10; the knee box is off
    // with a clearance of 60.
    EXPECT_EQ(valueOf(items, kFloor), true);
    EXPECT_EQ(valueOf(items, kPercent), "50.000000");
    EXPECT_EQ(valueOf(items, kH67), "20.000000");
    EXPECT_EQ(h68(items), "10.000000");
    EXPECT_EQ(valueOf(items, kKneeBox), false);
    EXPECT_EQ(valueOf(items, kKnee), "60.000000");
    for (const char* item : {kPercent, kH67}) EXPECT_TRUE(sensitive(items, item)) << item;
    EXPECT_TRUE(h68Sensitive(items));
    // The clearance field is greyed because the knee box is off by default.
    EXPECT_FALSE(sensitive(items, kKnee));
    // Only the class B driver gets the contour boxes, and they start on.
    for (const char* box : {kStomach, kShinKnee}) {
      EXPECT_EQ(visible(items, box), c.contours) << box;
      EXPECT_EQ(valueOf(items, box), c.contours) << box;
    }
    // The button frame (the first frame after the contour boxes) sits in
    // the layout row below the last row shown.
    int frameRow = -1;
    // The last group item that has a row wins; the expected row is 10 with the two contour rows
    // and 8 without, the same value ZR_SAEWIZ_side_view_ask_button_row returns below.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].value("kind", std::string()) == "group" && items[i].contains("row"))
        frameRow = items[i]["row"].get<int>();
    EXPECT_EQ(frameRow, c.contours ? 10 : 8);
  }
}

TEST_F(SideViewStep, EachBoxSwitchesItsFields) {
  struct Case {
    const char* box;
    std::vector<const char*> fields;
  } cases[] = {{kFloor, {kPercent, kH67}}, {kKneeBox, {kKnee}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // A class A rear seat, so no contour boxes; both options set to 0 start both display boxes
    // off.
    seat(1, 0);
    host::session().vehicle.floorCoveringOption = 0;
    host::session().vehicle.kneeClearanceOption = 0;
    // Off, the fields cannot be typed in; switched on, they can.
    EXPECT_THROW(run({answer({{c.fields[0], "1"}}, "cancel")}), host::ScriptError);
    for (const char* field : c.fields) EXPECT_FALSE(sensitive(shown(0), field)) << field;
    // Both boxes are off: H68 goes with the floor covering.
    EXPECT_FALSE(h68Sensitive(shown(0)));
    // A new occupant for the second run, again with both boxes off.
    seat(1, 0);
    host::session().vehicle.floorCoveringOption = 0;
    host::session().vehicle.kneeClearanceOption = 0;
    // The box switched on and the field typed in the same answer is accepted: no exception.
    run({answer({{c.box, true}, {c.fields[0], "1"}}, "cancel")});
  }
}

TEST_F(SideViewStep, H68FollowsTheValuesAtTheNextShow) {
  seat(1, 0);
  // H68 is not recomputed while the user types; the first display shows the default 10, and the
  // one after Update shows 8.
  run({answer({{kPercent, "20"}, {kH67, "10"}}, "press:Update"), answer(nullptr, "cancel")});
  EXPECT_EQ(h68(shown(0)), "10.000000");
  // The expected values fit H67 × (100 − percentage) / 100: 10 × 80 / 100 = 8 here, and 20 × 50 /
  // 100 = 10 for the defaults.
  EXPECT_EQ(h68(shown(1)), "8.000000");
}

// ---------------------------------------------------------------------------
// What it writes.

TEST_F(SideViewStep, FinishWritesTheChildrenTheSeatWants) {
  // Each case gives a seat and whether the stomach and shin-knee children are expected.
  struct Case {
    const char* id;
    int row, position, vehicleClass;
    bool contours;
  } cases[] = {
      {"class A driver", 0, 0, 0, false},
      {"class B driver", 0, 0, 1, true},
      {"class B rear seat", 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    seat(c.row, c.position, c.vehicleClass);
    // "5+10" is evaluated to 15; floor off with the knee box on (the default) gives options
    // {False, True}, and the side view is still written because one option is on.
    run({answer({{kPercent, "30"}, {kH67, "5+10"}, {kKnee, "70"}, {kFloor, false}}, "finish")});
    ASSERT_EQ(sideViews(), std::vector<std::string>({"sae_side_view1"}));
    EXPECT_EQ(params("sae_side_view1"),
              "isOccApp=True\n"
              "hpd=Root:occupant_packaging1:\n"
              "options={False, True}\n"
              "depressed_percent=30.000000\n"
              "undepressed_fct=15.000000\n"
              "knee_clearance=70.000000\n");
    // The two contour children are written only for the class B driver, whose contour boxes start
    // on.
    EXPECT_EQ(stomachs().size(), c.contours ? 1u : 0u);
    EXPECT_EQ(shinKnees().size(), c.contours ? 1u : 0u);
    if (c.contours) {
      // A stomach child carries only the two parameters that all the children share.
      EXPECT_EQ(params(stomachs()[0]), "isOccApp=True\nhpd=Root:occupant_packaging1:\n");
    }
    // Finishing marks the step done in the occupant's step_status.
    EXPECT_EQ(value(kOccupant, "step_status"), stepStatus(true));
  }
}

TEST_F(SideViewStep, EachChildFollowsItsOwnBoxes) {
  struct Case {
    const char* id;
    bool floor, knee, stomach, shinKnee;
  } cases[] = {
      {"all on", true, true, true, true},
      {"display boxes off", false, false, true, true},
      {"stomach off", true, false, false, true},
      {"shin-knee off", false, true, true, false},
      {"all off", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The class B driver, so all four boxes are offered in every case.
    seat(0, 0, 1);
    // A first finish with the defaults writes one child of each class, which the assertion below
    // checks.
    run({answer(nullptr, "finish")});
    ASSERT_EQ(sideViews().size() + stomachs().size() + shinKnees().size(), 3u);
    // The next edit starts from the children and changes the boxes.
    run({answer({{kFloor, c.floor}, {kKneeBox, c.knee}, {kStomach, c.stomach}, {kShinKnee, c.shinKnee}}, "finish")});
    // The side view survives if either display box is on and is deleted when both are off.
    EXPECT_EQ(sideViews().size(), c.floor || c.knee ? 1u : 0u);
    EXPECT_EQ(stomachs().size(), c.stomach ? 1u : 0u);
    EXPECT_EQ(shinKnees().size(), c.shinKnee ? 1u : 0u);
    if (c.floor || c.knee) {
      // options lists the floor box first and the knee box second.
      EXPECT_EQ(value(sideViews()[0].c_str(), "options"),
                std::string("{") + (c.floor ? "True" : "False") + ", " + (c.knee ? "True" : "False") + "}");
    }
  }
}

TEST_F(SideViewStep, AnEditStartsFromTheChildrenOnlyWhenTheStepWasDone) {
  seat(0, 0, 1);
  // A side view with the floor option off and the knee option on, plus a shin-knee contour but no
  // stomach contour.
  addChild("sae_side_view1", ZR_SAEWIZ_SIDE_VIEW_CLASS,
           {{"options", "{False, True}"}, {"depressed_percent", "25"}, {"undepressed_fct", "12"},
            {"knee_clearance", "80"}});
  addChild("shin_knee_contour1", ZR_SAEWIZ_SHIN_KNEE_CLASS, {});
  setStepDone(true);
  // Update followed by cancel gives two displays, so the test can check that Update keeps what the
  // children gave.
  run({answer(nullptr, "press:Update"), answer(nullptr, "cancel")});
  const json first = shown(0);
  EXPECT_EQ(valueOf(first, kFloor), false);
  EXPECT_EQ(valueOf(first, kKneeBox), true);
  EXPECT_EQ(valueOf(first, kPercent), "25.000000");
  EXPECT_EQ(valueOf(first, kH67), "12.000000");
  // 12 × (100 − 25) / 100 = 9, the same rule as the defaults.
  EXPECT_EQ(h68(first), "9.000000");
  EXPECT_EQ(valueOf(first, kKnee), "80.000000");
  // No stomach child, so its box is off; the shin-knee child turns its box on.
  EXPECT_EQ(valueOf(first, kStomach), false);
  EXPECT_EQ(valueOf(first, kShinKnee), true);
  // After "Update" the step shows what it holds, the same values.
  EXPECT_EQ(shown(1), first);

  // Not done, although the children exist: the defaults.
  setStepDone(false);
  run({answer(nullptr, "cancel")});
  const json defaults = shown(2);
  EXPECT_EQ(valueOf(defaults, kFloor), true);
  EXPECT_EQ(valueOf(defaults, kPercent), "50.000000");
  EXPECT_EQ(valueOf(defaults, kStomach), true);

  // Done without a side view child: both display boxes off, the record's
  // values.
  seat(0, 0, 1, true);
  run({answer(nullptr, "cancel")});
  const json none = shown(0);
  EXPECT_EQ(valueOf(none, kFloor), false);
  EXPECT_EQ(valueOf(none, kKneeBox), false);
  // With no side view child the clearance falls back to 60, while both display boxes and both
  // contour boxes show off.
  EXPECT_EQ(valueOf(none, kKnee), "60.000000");
  EXPECT_EQ(valueOf(none, kStomach), false);
  EXPECT_EQ(valueOf(none, kShinKnee), false);
}

// ---------------------------------------------------------------------------
// The check.

TEST_F(SideViewStep, RangesAreCheckedWhateverTheBoxes) {
  // A case gives the field, the typed text and the expected message parts; a null name means the
  // value passes.
  struct Case {
    const char* id;
    int row;
    const char* field;
    const char* typed;
    const char* name;  // null: it passes
    const char* rule;
  } cases[] = {
      {"percentage 0", 0, kPercent, "0", nullptr, nullptr},
      {"percentage 100", 0, kPercent, "100", nullptr, nullptr},
      {"percentage no number", 0, kPercent, "not a number", nullptr, nullptr},
      {"percentage above", 0, kPercent, "100.5", "Depress Percentage", " must be in the range - 0 - 100.0."},
      {"percentage below", 0, kPercent, "-1", "Depress Percentage", " must be in the range - 0 - 100.0."},
      {"H67 0", 0, kH67, "0", "Undepress Thickness (H67)", " must be more than 0."},
      {"H67 no number", 0, kH67, "x", "Undepress Thickness (H67)", " must be more than 0."},
      {"front knee clearance 0", 0, kKnee, "0", "Minimum Knee Clearance (L62)", " must be more than 0."},
      {"rear knee clearance", 1, kKnee, "-2", "Minimum Knee Clearance (L48)", " must be more than 0."},
  };
  for (const Case& c : cases) {
    // Each case is run with the boxes on and off, to show that the check does not depend on them.
    for (bool boxesOn : {true, false}) {
      SCOPED_TRACE(std::string(c.id) + (boxesOn ? ", boxes on" : ", boxes off"));
      // Position 1 of the given row; row 0 and row 1 give the L62 and L48 names in the knee
      // clearance message.
      seat(c.row, 1);
      // Typed while the boxes are on (by default); the boxes then go as the
      // case says.
      std::vector<json> answers = {answer({{c.field, c.typed}, {kFloor, boxesOn}, {kKneeBox, boxesOn}}, "finish")};
      // A refused value keeps the user on the step.
      if (c.name) {
        answers.push_back({{"message", "Input Validation"}, {"press", "OK"}});
        answers.push_back(answer(nullptr, "cancel"));
      }
      run(answers);
      if (!c.name) {
        EXPECT_TRUE(testutil::messages().empty());
        // With both boxes off, a passing finish writes no side view.
        EXPECT_EQ(sideViews().size(), boxesOn ? 1u : 0u);
        continue;
      }
      const std::string name = c.name;
      EXPECT_EQ(testutil::messages(),
                std::vector<Message>({Message("Input Validation", {name + ":", testutil::kOutside, name + c.rule})}));
      // A refused value writes no side view.
      EXPECT_TRUE(sideViews().empty());
    }
  }
}

// ---------------------------------------------------------------------------
// The picture dialog.

TEST_F(SideViewStep, ThePictureDialogShowsTheContoursToAClassBDriverAndKeepsWhatWasTyped) {
  // A case gives a seat and which of the four pictures the picture dialog shows.
  struct Case {
    const char* id;
    int row, position, vehicleClass;
    std::vector<bool> visible;  // floor covering, knee clearance, stomach, shin-knee
  } cases[] = {
      {"class A driver", 0, 0, 0, {true, true, false, false}},
      {"class B driver", 0, 0, 1, {true, true, true, true}},
      {"class B passenger", 0, 1, 1, {true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    seat(c.row, c.position, c.vehicleClass);
    // Values typed before Illustration is pressed must reappear after the picture dialog closes.
    run({answer({{kPercent, "20"}, {kKneeBox, true}, {kKnee, "75"}}, "press:Illustration"),
         {{"dialog", ""}, {"do", "ok"}}, answer(nullptr, "cancel")});
    const json pictures = shown(0, "");
    // Each picture and its caption, shown or hidden together.
    std::vector<std::string> names, captions;
    std::vector<bool> visible, captionVisible;
    // Bitmaps and labels are collected separately in their dialog order; items of other kinds are
    // skipped.
    for (const json& i : pictures) {
      if (i.value("kind", std::string()) == "bitmap") {
        names.push_back(i.value("name", std::string()));
        visible.push_back(i.value("visible", true));
      } else if (i.value("kind", std::string()) == "label") {
        captions.push_back(i.value("text", std::string()));
        captionVisible.push_back(i.value("visible", true));
      }
    }
    EXPECT_EQ(names, std::vector<std::string>({"vpack_floor_covering_illustration.bmp",
                                               "vpack_knee_clearance_illustration.bmp",
                                               "vpack_stomach_contour_illustration.bmp",
                                               "vpack_shinknee_contour_illustration.bmp"}));
    EXPECT_EQ(captions, std::vector<std::string>({"Floor Covering", "Knee Clearance", "Stomach Contour", "Shin Knee"}));
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(captionVisible, c.visible);
    // The second display of the step, after the picture dialog, keeps the three typed values; the
    // run ends in cancel, so nothing is written.
    const json again = shown(1);
    EXPECT_EQ(valueOf(again, kPercent), "20.000000");
    EXPECT_EQ(valueOf(again, kKneeBox), true);
    EXPECT_EQ(valueOf(again, kKnee), "75.000000");
    EXPECT_TRUE(sideViews().empty());
  }
}

// ---------------------------------------------------------------------------
// Availability, navigator children, icons and registration.

class SideViewGroup : public SideViewStep {
 protected:
  // The group's child nodes as "name icon", by the navigator's index.
  static std::vector<std::string> nodes(Corvane::ZR_SAEWIZ_side_view_group* group) {
    std::vector<std::string> out;
    const unsigned int count = group->askNumChildNodes();
    for (unsigned int i = 0; i < count; ++i) {
      char* name = group->askChildNodeName(i);
      const char* icon = group->askChildNodeIcon(i);
      out.push_back(std::string(name ? name : "-") + " " + (icon ? icon : "-"));
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    return out;
  }
};

// The markers list each child node's step expression, in the navigator's node order.
TEST_F(SideViewGroup, TheChildNodesBySeat) {
  struct Case {
    const char* id;
    int row, position, vehicleClass;
    std::vector<const char*> markers;
    std::vector<std::string> nodes;
  } cases[] = {
      {"class A driver", 0, 0, 0, {"FLOOR_COVERING", "KNEE_CLEARANCE"},
       {"Floor Covering questionmark_sc", "Knee Clearance questionmark_sc"}},
      {"class B rear seat", 2, 0, 1, {"FLOOR_COVERING", "KNEE_CLEARANCE"},
       {"Floor Covering questionmark_sc", "Knee Clearance questionmark_sc"}},
      {"class B driver", 0, 0, 1, {"SHIN_KNEE_CONTOUR", "STOMACH_CONTOUR", "KNEE_CLEARANCE", "FLOOR_COVERING"},
       {"Shin Knee Contour questionmark_sc", "Stomach Contour questionmark_sc", "Knee Clearance questionmark_sc",
        "Floor Covering questionmark_sc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    seat(c.row, c.position, c.vehicleClass);
    Corvane::ZR_SAEWIZ_app* app = open();
    auto* group = static_cast<Corvane::ZR_SAEWIZ_side_view_group*>(app->getGroupAtIndex(ZR_SAEWIZ_SIDE_VIEW_GROUP));
    EXPECT_TRUE(group->isAvailable());
    EXPECT_EQ(nodes(group), c.nodes);
    int count = 0;
    tag_t* objects = nullptr;
    // The group returns its child objects as a tag array that the caller frees.
    group->askChildObjects(&count, &objects);
    ASSERT_EQ(count, static_cast<int>(c.markers.size()));
    for (int i = 0; i < count; ++i) {
      tag_t marker = NULL_TAG;
      EXPECT_TRUE(ZR_ask_step_exp_exist(kOccupant, c.markers[i], &marker)) << c.markers[i];
      // Each child object is the tag of the occupant's step expression for that node, in the same
      // order.
      EXPECT_EQ(objects[i], marker) << c.markers[i];
    }
    // Another object is no child node.
    EXPECT_EQ(group->askChildNodeNameOfTag(objects[0] + 1000), nullptr);
    EXPECT_EQ(group->askChildNodeIconOfTag(objects[0] + 1000), nullptr);
    EXPECT_EQ(group->askChildNodeName(static_cast<unsigned int>(count)), nullptr);
    SM_free(objects);
    // The group's own node and its last child node: each "Edit" makes the
    // group's first step current, and a child's names that child.
    for (int leaf : {0, 1}) {
      // Pass 0 checks the group node's own actions, pass 1 those of the last child node.
      const int n = leaf ? group->askNumLeafMb3Actions() : group->askNumMb3Actions();
      EXPECT_EQ(n, 1);
      const unsigned int last = static_cast<unsigned int>(count - 1);
      WIZ_wiznav_3mb_action_s* actions = leaf ? group->askLeafMb3Actions(last) : group->askMb3Actions();
      EXPECT_STREQ(actions[0].label, "Edit");
      EXPECT_EQ(actions[0].callback, ZR_SAEWIZ_navigator_action_cb);
      const auto* record = static_cast<const ZR_SAEWIZ_action_s*>(actions[0].client);
      EXPECT_EQ(record->group, ZR_SAEWIZ_SIDE_VIEW_GROUP);
      EXPECT_EQ(record->step, 0);
      // The group node's action has child -1; a child node's action carries its index.
      EXPECT_EQ(record->child, leaf ? static_cast<int>(last) : -1);
      SM_free(actions[0].client);
      SM_free(actions);
    }
    // The button row is 10 when the two contour nodes are present and 8 otherwise, as in the
    // layout check of the first test.
    EXPECT_EQ(ZR_SAEWIZ_side_view_ask_button_row(app), c.markers.size() == 4 ? 10 : 8);
    // Another occupant's name: no instance, so the group is not offered and
    // lists no children.
    app->setRuleName("occupant_packaging2");
    EXPECT_FALSE(group->isAvailable());
    EXPECT_EQ(group->askNumChildNodes(), 0u);
    OM_delete_object(app);
  }
}

// The stages accumulate: each change adds to what the stages before it made, and the icons are
// read after each one.
TEST_F(SideViewGroup, IconsFollowTheChildrenAndTheVisit) {
  seat(0, 0, 1);
  Corvane::ZR_SAEWIZ_app* app = open();
  auto* group = static_cast<Corvane::ZR_SAEWIZ_side_view_group*>(app->getGroupAtIndex(ZR_SAEWIZ_SIDE_VIEW_GROUP));
  struct Stage {
    const char* id;
    std::function<void()> change;
    const char* icon;
    std::vector<std::string> nodes;  // shin-knee, stomach, knee clearance, floor covering
  } stages[] = {
      {"nothing", [] {}, "questionmark_sc",
       {"Shin Knee Contour questionmark_sc", "Stomach Contour questionmark_sc", "Knee Clearance questionmark_sc",
        "Floor Covering questionmark_sc"}},
      {"visited", [&] { app->askStepOfGroup(ZR_SAEWIZ_SIDE_VIEW_GROUP)->setStatus(true); }, "checkbox_unchecked_sc",
       {"Shin Knee Contour checkbox_unchecked_sc", "Stomach Contour checkbox_unchecked_sc",
        "Knee Clearance checkbox_unchecked_sc", "Floor Covering checkbox_unchecked_sc"}},
      {"a side view with both options off",
       [&] { addChild("sae_side_view1", ZR_SAEWIZ_SIDE_VIEW_CLASS, {{"options", "{False, False}"}}); }, "check_sc",
       {"Shin Knee Contour checkbox_unchecked_sc", "Stomach Contour checkbox_unchecked_sc",
        "Knee Clearance checkbox_unchecked_sc", "Floor Covering checkbox_unchecked_sc"}},
      {"a second side view with the knee clearance",
       [&] { addChild("sae_side_view2", ZR_SAEWIZ_SIDE_VIEW_CLASS, {{"options", "{False, True}"}}); }, "check_sc",
       {"Shin Knee Contour checkbox_unchecked_sc", "Stomach Contour checkbox_unchecked_sc", "Knee Clearance check_sc",
        "Floor Covering checkbox_unchecked_sc"}},
      {"the stomach contour", [&] { addChild("stomach_contour1", ZR_SAEWIZ_STOMACH_CLASS, {}); }, "check_sc",
       {"Shin Knee Contour checkbox_unchecked_sc", "Stomach Contour check_sc", "Knee Clearance check_sc",
        "Floor Covering checkbox_unchecked_sc"}},
      {"the shin-knee contour and the floor covering",
       [&] {
         addChild("shin_knee_contour1", ZR_SAEWIZ_SHIN_KNEE_CLASS, {});
         // A third side view with the floor option makes every node checked.
         addChild("sae_side_view3", ZR_SAEWIZ_SIDE_VIEW_CLASS, {{"options", "{True, False}"}});
       },
       "check_sc",
       {"Shin Knee Contour check_sc", "Stomach Contour check_sc", "Knee Clearance check_sc",
        "Floor Covering check_sc"}},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.id);
    // Each stage makes its change, then queries availability before the icon is read.
    s.change();
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), s.icon);
    EXPECT_EQ(nodes(group), s.nodes);
  }
  OM_delete_object(app);
}

// A stomach or shin-knee child alone, on a rear seat with no side view child, is enough for
// check_sc.
TEST_F(SideViewGroup, AnyContourChildMarksTheGroupDone) {
  for (const char* cls : {ZR_SAEWIZ_STOMACH_CLASS, ZR_SAEWIZ_SHIN_KNEE_CLASS}) {
    SCOPED_TRACE(cls);
    seat(1, 0);
    addChild("contour1", cls, {});
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_SIDE_VIEW_GROUP);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "check_sc");
    OM_delete_object(app);
  }
}

// The registered classes, their parents and their attribute descriptors are compared against a
// fixed table.
TEST(SideViewStepRegistration, ClassesAndAttributes) {
  testutil::expectClasses(
      "Corvane::ZR_SAEWIZ",
      {
          {"Corvane::ZR_SAEWIZ_side_view_group", "Corvane::ZR_WIZ_step_group", 0x80000049, {}},
          {"Corvane::ZR_SAEWIZ_side_view_step",
           "Corvane::ZR_WIZ_design_step",
           0x8000005c,
           {"DeprPer:80000029:13:201:0", "H67Str:8000002a:13:201:0", "KneeClearance:8000002c:13:201:0",
            "SH32Str:8000002e:13:201:0", "H56Str:8000002f:13:201:0", "A60Str:80000031:13:201:0",
            "A61Str:80000032:13:201:0", "FloorOption:80000028:0:1:0", "KneeOption:8000002b:0:1:0",
            "CushionOption:8000002d:0:1:0", "FVOption:80000030:0:1:0", "StomachOption:80000033:0:1:0",
            "ShinKneeOption:80000034:0:1:0"}},
      });
}

}  // namespace saewiz_side_view_test
