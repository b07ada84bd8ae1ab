// Tests of the point helpers: the pick through the host's point dialog (what
// is kept, what the caller's point holds, the markers drawn and erased),
// marker labels, rule-instance highlighting, the last selected object and
// the point-constructor options and frame the steps embed.
#include "foundation/zrint_util_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/display.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"

namespace point_picking_test {

using nlohmann::json;

// Each test starts from a reset host session and a new millimetre part named front; the helpers
// under test work in this part, as the options test shows by expecting it back as the context
// part.
class PointPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("front", PART_UNITS_MM);
  }

  // Adds a named point entity to the part and returns its tag; a scripted select answer refers to
  // the point by this name, as the SGRP test does.
  tag_t addPoint(const std::string& name, double x, double y, double z) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.name = name;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
    return host::addObject(part_, e);
  }

  // Shows the work part as a component of an assembly placed at `offset`.
  void showWorkPartInAssembly(double dx, double dy, double dz) {
    tag_t assembly = host::newPart("assembly", PART_UNITS_MM, false);
    host::Entity component;
    component.type = host::kTypeComponent;
    component.occurrenceOf = part_;
    component.pos[0] = dx;
    component.pos[1] = dy;
    component.pos[2] = dz;
    tag_t c = host::addObject(assembly, component);
    // Making the assembly the display part and the component the work occurrence makes the helpers
    // map work-part positions by the component offset: a start of (1,2,3) under an offset of
    // (100,0,-10) is marked at (101,2,-7).
    host::session().model.displayPart = assembly;
    host::session().model.workOccurrence = c;
  }

  // Collects the tag of every point object in the part, so a test can check whether a pick left a
  // point behind.
  std::vector<tag_t> pointsOfPart() const {
    std::vector<tag_t> tags;
    for (const auto& [tag, o] : host::findPart(part_)->objects)
      if (o.type == host::kTypePoint) tags.push_back(tag);
    return tags;
  }

  // The transcript events of the temporary display and the point dialog,
  // without the view setting.
  static json displayEvents() {
    json events = json::array();
    for (json e : host::session().transcript) {
      // Dialog events are cut down to prompt and response; their options are compared separately
      // through pointDialogOptions.
      if (e.contains("point")) {
        events.push_back({{"point", e["point"]}, {"response", e["response"]}});
        continue;
      }
      if (!e.contains("marker") && !e.contains("text") && !e.contains("open_label") &&
          !e.contains("close_label") && !e.contains("erase_label"))
        continue;
      // Every display event must use view 0 and detail -1, with an absent field counting as those
      // values; the fields are checked here and then erased so the expected arrays hold only
      // markers, text and labels.
      EXPECT_EQ(e.value("view", 0), 0);
      EXPECT_EQ(e.value("detail", -1), -1);
      e.erase("view");
      e.erase("detail");
      events.push_back(e);
    }
    return events;
  }

  // Returns the options of the first point dialog in the transcript; if none was shown it records
  // a failure and returns null json, so the caller's comparison fails too.
  static json pointDialogOptions() {
    for (const auto& e : host::session().transcript)
      if (e.contains("point")) return e["options"];
    ADD_FAILURE() << "no point dialog shown";
    return json();
  }

  tag_t part_ = NULL_TAG;
};

TEST_F(PointPickingTest, CancelledPlainPickReturnsNothingAndKeepsTheStartPosition) {
  // The scripted cancel gives response -3; the caller's array keeps its start values, no point is
  // created and every scripted answer is used up.
  host::user().add({{"point", "cancel"}});
  double point[3] = {1.0, 2.0, 3.0};
  int response = 0;
  EXPECT_EQ(ZR_UTIL_pick_point_location("Pick the heel", point, &response), NULL_TAG);
  EXPECT_EQ(response, -3);
  EXPECT_EQ(point[0], 1.0);
  EXPECT_EQ(point[1], 2.0);
  EXPECT_EQ(point[2], 3.0);
  EXPECT_TRUE(pointsOfPart().empty());
  EXPECT_TRUE(host::user().done());
}

TEST_F(PointPickingTest, PlainPickOfANewPositionGivesThePositionButKeepsNoPoint) {
  host::user().add({{"point", {10.0, -20.5, 30.25}}});
  double point[3] = {0.0, 0.0, 0.0};
  int response = 0;
  EXPECT_EQ(ZR_UTIL_pick_point_location("Pick the heel", point, &response), NULL_TAG);
  // Neither cancel (-3) nor back (-4) is reported for a position that was picked.
  EXPECT_NE(response, -3);
  EXPECT_NE(response, -4);
  EXPECT_EQ(point[0], 10.0);
  EXPECT_EQ(point[1], -20.5);
  EXPECT_EQ(point[2], 30.25);
  // The dialog's construction point is gone from the model, not just dead.
  EXPECT_TRUE(pointsOfPart().empty());
  // The delete log also stays empty.
  EXPECT_TRUE(host::session().deleteLog.empty());
}

TEST_F(PointPickingTest, PlainPickOfAnExistingPointReturnsAndKeepsIt) {
  // Selecting an existing point returns its own tag, copies its position into the caller's array
  // and leaves it alive as the only point.
  tag_t existing = addPoint("SGRP", 5.0, 6.0, 7.0);
  host::user().add({{"select", {"SGRP"}}});
  double point[3] = {1.0, 1.0, 1.0};
  int response = 0;
  EXPECT_EQ(ZR_UTIL_pick_point_location("Pick the SgRP", point, &response), existing);
  EXPECT_NE(response, -3);
  EXPECT_EQ(point[0], 5.0);
  EXPECT_EQ(point[1], 6.0);
  EXPECT_EQ(point[2], 7.0);
  EXPECT_EQ(pointsOfPart(), std::vector<tag_t>{existing});
  EXPECT_EQ(RM_ask_alive_state(existing), 1);
}

TEST_F(PointPickingTest, AssociativePickKeepsTheNewPoint) {
  host::user().add({{"point", {4.0, 5.0, 6.0}}});
  double point[3] = {0.0, 0.0, 0.0};
  int response = 0;
  // The associative variant keeps the point the dialog built at the picked position and also fills
  // the caller's array.
  tag_t made = ZR_UTIL_pick_associative_point("Define heel point", point, &response);
  ASSERT_NE(made, NULL_TAG);
  EXPECT_EQ(pointsOfPart(), std::vector<tag_t>{made});
  EXPECT_EQ(RM_ask_alive_state(made), 1);
  const host::Entity* o = host::findObject(made);
  EXPECT_EQ(o->pos[0], 4.0);
  EXPECT_EQ(o->pos[1], 5.0);
  EXPECT_EQ(o->pos[2], 6.0);
  EXPECT_EQ(point[2], 6.0);
}

TEST_F(PointPickingTest, BackFromThePickReturnsNothing) {
  host::user().add({{"point", "back"}});
  double point[3] = {7.0, 8.0, 9.0};
  int response = 0;
  EXPECT_EQ(ZR_UTIL_pick_associative_point("Define heel point", point, &response), NULL_TAG);
  // Back gives -4 and, like cancel, leaves the array and the part untouched.
  EXPECT_EQ(response, -4);
  EXPECT_EQ(point[0], 7.0);
  EXPECT_TRUE(pointsOfPart().empty());
}

TEST_F(PointPickingTest, PickSetsTheFixedDialogOptionsOfEachVariant) {
  struct Case {
    const char* id;
    bool associative;
    json options;
  };
  const Case cases[] = {
      {"plain", false,
       {{"associative", 0}, {"showMethodList", 0}, {"allowInferred", 0}, {"inferredOnly", 1}, {"snapLevel", 1},
        {"selectExisting", 1}, {"offsetEnabled", 0}, {"previewOnly", 0}}},
      {"associative", true,
       {{"associative", 1}, {"showMethodList", 1}, {"allowInferred", 1}, {"inferredOnly", 0}, {"snapLevel", 2},
        {"selectExisting", 1}, {"offsetEnabled", 0}, {"previewOnly", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The session is reset for each case, so the transcript holds only this case's dialog.
    SetUp();
    host::user().add({{"point", "cancel"}});
    double point[3] = {0.0, 0.0, 0.0};
    int response = 0;
    if (c.associative) ZR_UTIL_pick_associative_point("Select sgrp Point", point, &response);
    else ZR_UTIL_pick_point_location("Select sgrp Point", point, &response);
    EXPECT_EQ(pointDialogOptions(), c.options);
    // Index 3 is the dialog event, because the open label, start marker and close label come
    // before it.
    EXPECT_EQ(displayEvents()[3]["point"], "Select sgrp Point");
  }
}

TEST_F(PointPickingTest, PickMarksTheStartThenErasesItAndMarksTheChoiceInAbsoluteCoordinates) {
  // With the offset (100,0,-10), the start (1,2,3) is marked at (101,2,-7) inside label 1, and the
  // choice (4,5,6) is marked at (104,5,-4) after label 1 is erased; both markers are kind 3.
  showWorkPartInAssembly(100.0, 0.0, -10.0);
  host::user().add({{"point", {4.0, 5.0, 6.0}}});
  double point[3] = {1.0, 2.0, 3.0};
  int response = 0;
  ZR_UTIL_pick_point_location("Pick", point, &response);
  json expected = json::array({
      {{"open_label", 1}},
      {{"marker", 3}, {"at", {101.0, 2.0, -7.0}}, {"label", 1}},
      {{"close_label", 1}},
      {{"point", "Pick"}, {"response", response}},
      {{"erase_label", 1}},
      {{"marker", 3}, {"at", {104.0, 5.0, -4.0}}},
  });
  EXPECT_EQ(displayEvents(), expected);
  // The work-part position comes back unmapped.
  EXPECT_EQ(point[0], 4.0);
  // Only the marker at the choice stays on screen.
  ASSERT_EQ(host::temporaryDisplay().size(), 1u);
  EXPECT_EQ(host::temporaryDisplay()[0]["at"], json({104.0, 5.0, -4.0}));
}

TEST_F(PointPickingTest, PointLabelDrawsAMarkerAndItsTextAtTheAbsolutePoint) {
  // The offset (0,50,0) moves (1,2,3) to (1,52,3), where a kind-1 marker and the text at height
  // 0.125 are drawn.
  showWorkPartInAssembly(0.0, 50.0, 0.0);
  double point[3] = {1.0, 2.0, 3.0};
  char text[] = "SgRP";
  ZR_UTIL_display_point_label(point, text);
  json expected = json::array({
      {{"marker", 1}, {"at", {1.0, 52.0, 3.0}}},
      {{"text", "SgRP"}, {"height", 0.125}, {"at", {1.0, 52.0, 3.0}}},
  });
  EXPECT_EQ(displayEvents(), expected);
}

TEST_F(PointPickingTest, SelectRuleInstanceAddsTheInstanceObjectAndHighlights) {
  KBL_init_part(part_);
  ASSERT_EQ(ZR_RL_create_child_rule(part_, "root:", "eye1", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
  tag_t feature = host::findRule(part_, "eye1")->feature;
  ASSERT_NE(feature, NULL_TAG);
  tag_t earlier = addPoint("P", 0, 0, 0);

  struct Case {
    const char* id;
    const char* name;
    std::vector<tag_t> expected;  // the list afterwards
    bool highlighted;
  };
  // A null or empty name leaves the list and the transcript alone; any other name appends the
  // instance's feature, or NULL_TAG when no instance of that name exists, highlights every entry
  // and leaves one transcript event.
  const Case cases[] = {
      {"null name", nullptr, {earlier}, false},
      {"empty name", "", {earlier}, false},
      {"existing instance", "eye1", {earlier, feature}, true},
      {"missing instance", "eye2", {earlier, NULL_TAG}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts from a new selection that holds only the earlier point.
    SEL_selection_s selection;
    SEL_add_tag_to_list(&selection.selected, earlier);
    // The transcript is cleared so that the count checked below covers this call alone.
    host::session().transcript = json::array();
    ZR_UTIL_select_rule_instance(c.name, &selection);
    std::vector<tag_t> tags;
    for (const auto& e : selection.selected.entries) {
      tags.push_back(e.tag);
      EXPECT_EQ(e.highlighted, c.highlighted);
    }
    EXPECT_EQ(tags, c.expected);
    EXPECT_EQ(host::session().transcript.size(), c.highlighted ? 1u : 0u);
  }
}

TEST_F(PointPickingTest, AskLastSelectedGivesTheTailOfTheItemsSelection) {
  SEL_selection_s selection;
  MT_item_s items[2];
  items[0].kind = MT_LABEL;
  items[1].kind = MT_SELECTION;
  items[1].selection = &selection;
  MT_dialog_s dialog;
  dialog.items = items;
  dialog.count = 2;

  // Item 1 is the selection item, and with nothing selected it gives NULL_TAG.
  EXPECT_EQ(ZR_UTIL_ask_last_selected(&dialog, 1), NULL_TAG);
  SEL_add_tag_to_list(&selection.selected, 11);
  SEL_add_tag_to_list(&selection.selected, 12);
  EXPECT_EQ(ZR_UTIL_ask_last_selected(&dialog, 1), 12u);
  // Asking does not remove the tail entry.
  EXPECT_EQ(selection.selected.entries.size(), 2u);
  // An item that is no selection has nothing selected.
  EXPECT_EQ(ZR_UTIL_ask_last_selected(&dialog, 0), NULL_TAG);
}

TEST_F(PointPickingTest, EmbeddedPointOptionsAndFrame) {
  UI_POINT_options_s options;
  // The call returns the part it set as the context part.
  EXPECT_EQ(ZR_UTIL_init_point_options(&options), part_);
  EXPECT_EQ(options.contextPart, part_);
  EXPECT_STREQ(options.prompt, "");
  EXPECT_EQ(options.associative, 1);
  EXPECT_EQ(options.showMethodList, 1);
  EXPECT_EQ(options.allowInferred, 1);
  EXPECT_EQ(options.selectExisting, 1);
  EXPECT_EQ(options.inferredOnly, 0);
  EXPECT_EQ(options.snapLevel, 2);
  EXPECT_EQ(options.offsetEnabled, 0);
  EXPECT_EQ(options.previewOnly, 1);  // the host's default, untouched

  MT_dialog_s dialog;
  UI_POINT_frame_s frame;
  options.start[0] = 42.0;
  // The start value set before the call is seen in frame.options, together with method 0, point
  // type 2 and resetFrame false.
  ZR_UTIL_init_point_frame(&frame, &dialog, &options);
  EXPECT_FALSE(frame.resetFrame);
  EXPECT_EQ(frame.dialog, &dialog);
  EXPECT_EQ(frame.method, 0);
  EXPECT_EQ(frame.pointType, 2);
  EXPECT_EQ(frame.options.start[0], 42.0);
  EXPECT_EQ(frame.options.snapLevel, 2);
}

}  // namespace point_picking_test
