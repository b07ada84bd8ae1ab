// Tests of the two head clearance steps: their stored format and accessors,
// first-visit defaults in both unit systems, values kept across showings
// and illustrations, the availability rules of the second step's rows and
// its Next, point picking with its markers and positions, and both checks.
#include <gtest/gtest.h>

#include <string>

#include "eyellipse/zr_elwiz_clearance.h"
#include "foundation/zr_library_state.h"
#include "host/display.h"
#include "host/internal/display.h"
#include "host/internal/om.h"
#include "host/om.h"
#include "tests/eyellipse/elwiz_output_fixture.h"

namespace clearance_test {

using namespace elwiz_test;
using Corvane::ZR_ELWIZ_clearance_two_step;

// Checks what the two steps register with the object manager: class numbers, parent, flags, old
// name and, for the second step, six logical attributes in the order listed.
TEST(ClearanceRegistration, StepsRegisterTheirRows) {
  const Corvane::OM::ClassRegistrant* one = host::findClass("Corvane::ZR_ELWIZ_clearance_step");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->classNumber, 0x8000005bu);
  EXPECT_EQ(one->numAttributes, 0);
  EXPECT_EQ(one->parentName, "Corvane::ZR_WIZ_design_step");
  const Corvane::OM::ClassRegistrant* two = host::findClass("Corvane::ZR_ELWIZ_clearance_two_step");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->classNumber, 0x8000005cu);
  EXPECT_EQ(two->classFlags, 0x1000u);
  EXPECT_EQ(two->oldNames, std::vector<std::string>{"ZR_ELWIZ_clearance_two_step"});
  const char* names[] = {"H41Point", "L38Point", "L39Point", "SnapH41", "SnapL38", "SnapL39"};
  ASSERT_EQ(two->numAttributes, 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(two->attributes[i].name, names[i]);
    // Attribute numbers run consecutively, so H41Point has the base number and SnapL39 has the
    // base plus 5.
    EXPECT_EQ(two->attributes[i].number, 0x80000043u + i);
    EXPECT_EQ(two->attributes[i].type, Corvane::OM::kLogical);
    EXPECT_EQ(two->attributes[i].flags, 0x1u);
    EXPECT_EQ(two->attributes[i].elements, 0u);
  }
}

// The single message line of a check on a step that was never visited. Both steps share it through
// expectUnvisitedCheck.
const Lines kNoClearance = {"No parameters entered for the Head Clearance Step."};

// Fixture for both head clearance steps, with helpers that read back the stored values and run the
// checks.
class Clearance : public ElwizOutputTest {
 protected:
  // Builds the app in unit system `units` (0 or 1) and turns eyellipse and head on under standard
  // index 0.
  void buildHead(int units = 0) {
    build(units);
    setStandard(0, 1, 1, 0);
  }
  // Fills the switch and value arrays in W27, W35, H35, H61 order.
  void stored(bool on[4], double value[4]) { options()->askClearanceParameters(on, value); }
  // The second step's stored values per row, in H41, L38, L39 order: switch, position code, picked
  // point (x, y, z) and value.
  struct Two {
    bool on[3];
    int position[3];
    double points[3][3];
    double value[3];
  };
  // The three points come back as three separate rows of t.points.
  Two storedTwo() {
    Two t;
    options()->askClearanceTwoParameters(t.on, t.position, t.points[0], t.points[1], t.points[2], t.value);
    return t;
  }

  // The check of a visited step over the stored values: it passes exactly
  // when no message is expected, and otherwise shows that message alone.
  template <class Step>
  void expectCheck(Step* step, const Lines& message) {
    // The step is marked visited so the check judges the stored values instead of failing with
    // kNoClearance.
    step->setStatus(true);
    // An OK press is queued only when a message box is expected to need it.
    if (!message.empty()) ok("Input Validation");
    EXPECT_EQ(step->check_input(true), message.empty());
    if (message.empty()) {
      EXPECT_TRUE(messages().empty());
    } else {
      EXPECT_EQ(messages(), std::vector<Lines>{message});
    }
  }
  // The check of a step never visited fails: nothing was entered.
  template <class Step>
  void expectUnvisitedCheck(Step* step) {
    // An unvisited step's check must show exactly one message, kNoClearance.
    ok("Input Validation");
    EXPECT_FALSE(step->check_input(true));
    EXPECT_EQ(messages(), std::vector<Lines>{kNoClearance});
  }
};

// Each accessor pair of the head clearance two step reaches its own flag.
TEST_F(Clearance, TwoStepAccessorsReachTheirOwnAttribute) {
  // Each setter is turned on alone. All six askers and OM_ask_logical on all six ids must read
  // true only for the matching index. The flag is then turned off so the next pass starts with all
  // of them false.
  buildHead();
  ZR_ELWIZ_clearance_two_step* s = clearanceTwoStep();
  using Set = void (ZR_ELWIZ_clearance_two_step::*)(bool);
  using Ask = void (ZR_ELWIZ_clearance_two_step::*)(bool*);
  const struct {
    Set set;
    Ask ask;
    const Corvane::OM::AttributeId* id;
  } pairs[] = {
      {&ZR_ELWIZ_clearance_two_step::setIsH41Point, &ZR_ELWIZ_clearance_two_step::askIsH41Point,
       &ZR_ELWIZ_clearance_two_step::H41PointAttId},
      {&ZR_ELWIZ_clearance_two_step::setIsL38Point, &ZR_ELWIZ_clearance_two_step::askIsL38Point,
       &ZR_ELWIZ_clearance_two_step::L38PointAttId},
      {&ZR_ELWIZ_clearance_two_step::setIsL39Point, &ZR_ELWIZ_clearance_two_step::askIsL39Point,
       &ZR_ELWIZ_clearance_two_step::L39PointAttId},
      {&ZR_ELWIZ_clearance_two_step::setIsSnapH41, &ZR_ELWIZ_clearance_two_step::askIsSnapH41,
       &ZR_ELWIZ_clearance_two_step::SnapH41AttId},
      {&ZR_ELWIZ_clearance_two_step::setIsSnapL38, &ZR_ELWIZ_clearance_two_step::askIsSnapL38,
       &ZR_ELWIZ_clearance_two_step::SnapL38AttId},
      {&ZR_ELWIZ_clearance_two_step::setIsSnapL39, &ZR_ELWIZ_clearance_two_step::askIsSnapL39,
       &ZR_ELWIZ_clearance_two_step::SnapL39AttId},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    (s->*pairs[i].set)(true);
    for (std::size_t j = 0; j < 6; ++j) {
      bool value = false;
      (s->*pairs[j].ask)(&value);
      EXPECT_EQ(value, j == i) << j;
      EXPECT_EQ(OM_ask_logical(s, *pairs[j].id), j == i) << j;
    }
    (s->*pairs[i].set)(false);
  }
}

// ---------------------------------------------------------------------------
// The head clearance step.

TEST_F(Clearance, FirstVisitShowsDefaultsSwitchedOffInBothUnits) {
  // The unit 1 defaults are the unit 0 ones divided by 25.4 and rounded to two places: 150 gives
  // 5.91, 100 gives 3.94, 800 gives 31.5. In both units the toggles start off and their fields
  // unavailable.
  const struct {
    int units;
    double expected[4];
  } cases[] = {{0, {150.0, 150.0, 100.0, 800.0}}, {1, {5.91, 5.91, 3.94, 31.5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    host::resetSession();
    buildHead(c.units);
    answer("Options", nullptr, "next");
    EXPECT_EQ(clearanceStep()->uiMain(), MT_NEXT);
    json items = lastItems("Options");
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[0]["text"], "This step allows you to transform the head contour by head clearance criteria value.");
    EXPECT_EQ(items[2]["kind"], "group");
    EXPECT_EQ(items[11]["kind"], "end_group");
    EXPECT_EQ(items[12]["kind"], "button");
    EXPECT_EQ(items[12]["name"], "Illustration >>");
    const char* toggles[] = {"W27", "W35", "H35", "H61"};
    const char* fields[] = {"Head Clearance Diagonal (W27)", "Head Clearance Lateral (W35)",
                            "Head Clearance Vertical (H35)", "Effective Head Room (H61)"};
    // Toggle i sits at item 3+2i and its field at 4+2i, so W27 uses items 3 and 4 and H61 uses
    // items 9 and 10.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(items[3 + 2 * i]["name"], toggles[i]);
      EXPECT_EQ(items[3 + 2 * i]["value"], false);
      EXPECT_EQ(items[4 + 2 * i]["name"], fields[i]);
      EXPECT_DOUBLE_EQ(items[4 + 2 * i]["value"].get<double>(), c.expected[i]);
      EXPECT_FALSE(sensitive(items[4 + 2 * i]));
    }
    EXPECT_EQ(host::session().prompt, "Define optional parameters for the head contour");
    // Closing stores what the dialog showed.
    bool on[4];
    double value[4];
    stored(on, value);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(on[i]);
      EXPECT_DOUBLE_EQ(value[i], c.expected[i]);
    }
    EXPECT_TRUE(clearanceStep()->askStatus());
    EXPECT_TRUE(options()->askReadyForApply());
    // Each case deletes its app and clears the pointer before the next case builds its own.
    OM_delete_object(app);
    app = nullptr;
  }
}

// A run that ends right after an illustration leaves its flag set; the
// library's one reset puts it back as a fresh load has it, so that a host
// playing one session after another starts each alike.
TEST_F(Clearance, TheLibraryResetClearsTheIllustrationFlag) {
  // uiMain returns 12, the item number of the "Illustration >>" button, when that button closes
  // the dialog.
  buildHead();
  answer("Options", nullptr, "press:Illustration >>");
  answer("Illustration", nullptr, "ok");
  EXPECT_EQ(clearanceStep()->uiMain(), 12);
  // Flag index 0 belongs to the first clearance step; index 1 belongs to the second.
  ASSERT_TRUE(ZR_ELWIZ_ask_clearance_illustration_flag(0));
  ZR_reset_library_state();
  EXPECT_FALSE(ZR_ELWIZ_ask_clearance_illustration_flag(0));
}

// The first answer switches W35 on and enters 120 and switches H61 on without closing the dialog;
// the second presses the illustration button.
TEST_F(Clearance, ValuesKeptAcrossShowingsAndTheIllustration) {
  buildHead();
  answer("Options", {{"W35", true}, {"Head Clearance Lateral (W35)", 120}, {"H61", true}}, nullptr);
  answer("Options", nullptr, "press:Illustration >>");
  answer("Illustration", nullptr, "ok");
  EXPECT_EQ(clearanceStep()->uiMain(), 12);
  // The dialog showed W35's field available as soon as it was switched on.
  json before = lastItems("Options");
  // Item 6 is W35's field and item 4 is W27's, which stays unavailable because W27 was never
  // switched on.
  EXPECT_TRUE(sensitive(before[6]));
  EXPECT_FALSE(sensitive(before[4]));
  EXPECT_TRUE(ZR_ELWIZ_ask_clearance_illustration_flag(0));
  // The illustration: its header, title, label and pictures.
  std::vector<json> headers = events("header");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["header"], "Display illustration for head clearance");
  EXPECT_EQ(headers[0]["title"], "Illustration");
  json pictures = lastItems("Illustration");
  EXPECT_EQ(pictures[0]["text"], "Rear View");
  std::vector<std::string> bitmaps;
  for (const json& it : pictures)
    if (it["kind"] == "bitmap") bitmaps.push_back(it["name"]);
  EXPECT_EQ(bitmaps, (std::vector<std::string>{"illu_sae_w27.bmp", "illu_sae_w35.bmp", "illu_sae_h35.bmp",
                                               "illu_sae_h61.bmp"}));

  // On the next showing the values entered before the illustration are still there, and running
  // the step clears the illustration flag.
  answer("Options", nullptr, "next");
  clearanceStep()->uiMain();
  json again = lastItems("Options");
  EXPECT_EQ(again[5]["value"], true);
  EXPECT_EQ(again[6]["value"], 120.0);
  EXPECT_TRUE(sensitive(again[6]));
  EXPECT_EQ(again[9]["value"], true);
  EXPECT_TRUE(sensitive(again[10]));
  EXPECT_FALSE(sensitive(again[4]));
  EXPECT_FALSE(ZR_ELWIZ_ask_clearance_illustration_flag(0));
  bool on[4];
  double value[4];
  stored(on, value);
  // Only W35 (index 1) and H61 (index 3) are stored as switched on.
  EXPECT_EQ(std::vector<bool>(on, on + 4), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(value[1], 120.0);
}

// One check case: switches and values in W27, W35, H35, H61 order, and the expected message lines,
// which are empty for a pass.
struct ClearanceCase {
  const char* id;
  bool on[4];
  double value[4];
  Lines message;
};

// Only switched-on values are checked, and 1e-12 passes, so the bound is strictly above zero.
// Dimensions are checked in W27, W35, H35, H61 order and only the first failure is reported: in
// "first of several" W35=5 passes, H35=0 fails and H61=0 goes unreported.
TEST_F(Clearance, CheckRefusesTheFirstSwitchedOnValueNotAboveZero) {
  const std::string outside = "The entered value is outside the allowed range.";
  const ClearanceCase cases[] = {
      {"all off", {false, false, false, false}, {0, -1, 0, -5}, {}},
      {"tiny positive", {true, true, true, true}, {1e-12, 1e-12, 1e-12, 1e-12}, {}},
      {"W27 zero", {true, false, false, false}, {0, 1, 1, 1},
       {"Head Clearance Diagonal - W27:", outside, "Head Clearance Diagonal must be greater than 0."}},
      {"W35 negative", {false, true, false, false}, {1, -1, 1, 1},
       {"Head Clearance lateral - W35:", outside, "Head Clearance lateral must be greater than 0."}},
      {"H35 zero", {false, false, true, false}, {1, 1, 0, 1},
       {"Head Clearance Vertical - H35:", outside, "Head Clearance Vertical must be greater than 0."}},
      {"H61 zero", {false, false, false, true}, {1, 1, 1, 0},
       {"Effective Head Room - H61:", outside, "Effective Head Room must be greater than 0."}},
      {"first of several", {false, true, true, true}, {0, 5, 0, 0},
       {"Head Clearance Vertical - H35:", outside, "Head Clearance Vertical must be greater than 0."}},
  };
  for (const ClearanceCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    buildHead();
    options()->setClearanceParameters(c.on, c.value);
    expectCheck(clearanceStep(), c.message);
    OM_delete_object(app);
    app = nullptr;
  }
  // A fresh app whose step was never visited.
  host::resetSession();
  buildHead();
  expectUnvisitedCheck(clearanceStep());
}

// ---------------------------------------------------------------------------
// The head clearance two step.

// Item numbers of the rows: switch, value, point button, snap toggle.
const int kOn[3] = {3, 10, 17}, kValue[3] = {4, 11, 18}, kButton[3] = {5, 12, 19}, kSnap[3] = {7, 14, 21};

// With units 1 the customer default "ZR_HC_L38_EU" sets L38's shown value to 6.5; H41 and L39 show
// 4.13 and 7.09. Switches, positions, points and the L38 picked flag left over from earlier are
// all reset on a first visit.
TEST_F(Clearance, TwoFirstVisitShowsDefaultsAndStoresEverythingOff) {
  host::session().customerDefaults["ZR_HC_L38_EU"] = "6.5";
  buildHead(1);
  // Values a previous run might have left are replaced on a first visit.
  const bool on[3] = {true, true, true};
  const int position[3] = {1, 2, 2};
  const double p[3] = {1, 2, 3}, v[3] = {4, 5, 6};
  // The same array serves as all three points.
  options()->setClearanceTwoParameters(on, position, p, p, p, v);
  clearanceTwoStep()->setIsL38Point(true);
  answer("Options", nullptr, "next");
  EXPECT_EQ(clearanceTwoStep()->uiMain(), MT_NEXT);
  json items = lastItems("Options");
  ASSERT_EQ(items.size(), 23u);
  EXPECT_EQ(items[0]["text"], "This step allows you to identify the location relations between head contour and "
                              "vehicle geometry by head clearance criteria value.");
  const char* labels[][3] = {
      {"H41", "Head Clearance Vertical - Two(H41)", "Select a point to gain the value"},
      {"L38", "Head Clearance to Windshield Garnish (L38)", "Select a point to gain the direction or the value"},
      {"L39", "Head Clearance to Backlight Garnish (L39)", "Select a point to gain the direction or the value#2"}};
  const double defaults[3] = {4.13, 6.5, 7.09};
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(items[kOn[d]]["name"], labels[d][0]);
    EXPECT_EQ(items[kOn[d]]["value"], false);
    EXPECT_EQ(items[kValue[d]]["name"], labels[d][1]);
    EXPECT_DOUBLE_EQ(items[kValue[d]]["value"].get<double>(), defaults[d]);
    EXPECT_EQ(items[kButton[d]]["name"], labels[d][2]);
    EXPECT_EQ(items[kSnap[d]]["value"], false);
    // With the switch off, a row's value, button and snap toggle are all unavailable.
    for (int i : {kValue[d], kButton[d], kSnap[d]}) EXPECT_FALSE(sensitive(items[i])) << i;
    // Each row's group opens just before its switch and closes just after its button; the snap
    // toggle comes two items past the button.
    EXPECT_EQ(items[kOn[d] - 1]["kind"], "group");
    EXPECT_EQ(items[kButton[d] + 1]["kind"], "end_group");
  }
  // The three snap toggles have different names, so the set answers below must use each row's own
  // name.
  EXPECT_EQ(items[7]["name"], "Snap to actual point to gain the value");
  EXPECT_EQ(items[14]["name"], "Snap to an actual point to gain the value");
  EXPECT_EQ(items[22]["name"], "Illustration >>");
  bool picked = true;
  clearanceTwoStep()->askIsL38Point(&picked);
  EXPECT_FALSE(picked);
  Two t = storedTwo();
  for (int d = 0; d < 3; ++d) {
    EXPECT_FALSE(t.on[d]);
    EXPECT_EQ(t.position[d], 0);
    EXPECT_DOUBLE_EQ(t.value[d], defaults[d]);  // the dialog's values, stored on closing
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.points[d][i], 0.0);
  }
}

// Row availability: (dimension, switch, snap) -> value, button, snap available.
TEST_F(Clearance, TwoRowAvailabilityFollowsSwitchAndSnap) {
  // Traced from the cases: switched on without snap, H41 offers only its value while L38 and L39
  // offer value and button. Snapping swaps the value for the button. Switched off, nothing is
  // available even if snap was set.
  const struct {
    int d;
    bool on;
    bool snap;
    bool value, button, snapAvailable;
  } cases[] = {
      {0, true, false, true, false, true}, {0, true, true, false, true, true},
      {1, true, false, true, true, true},  {1, true, true, false, true, true},
      {2, true, false, true, true, true},  {2, true, true, false, true, true},
      {1, false, true, false, false, false},
      {0, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + (c.on ? " on" : " off") + (c.snap ? " snap" : ""));
    host::resetSession();
    buildHead();
    nlohmann::ordered_json set;
    const char* switches[] = {"H41", "L38", "L39"};
    const char* snaps[] = {"Snap to actual point to gain the value", "Snap to an actual point to gain the value",
                           "Snap to an actual point to gain the value#2"};
    set[switches[c.d]] = true;
    if (c.snap) set[snaps[c.d]] = true;
    answer("Options", set, nullptr);
    // Switched off again: the row's rules from the switch alone.
    if (!c.on) answer("Options", {{switches[c.d], false}}, nullptr);
    // "back" closes the dialog after the settings, so lastItems holds the showing with the final
    // state.
    answer("Options", nullptr, "back");
    clearanceTwoStep()->uiMain();
    json items = lastItems("Options");
    EXPECT_EQ(sensitive(items[kValue[c.d]]), c.value);
    EXPECT_EQ(sensitive(items[kButton[c.d]]), c.button);
    EXPECT_EQ(sensitive(items[kSnap[c.d]]), c.snapAvailable);
    OM_delete_object(app);
    app = nullptr;
  }
}

// With L38 snapping and no point picked, Next does not end the step: uiMain throws
// host::ScriptError rather than returning MT_NEXT. clear() drops whatever remains of the script.
TEST_F(Clearance, SnappingWithoutAPointHoldsNextUntilOneIsPicked) {
  buildHead();
  answer("Options", {{"L38", true}, {"Snap to an actual point to gain the value", true}}, "next");
  EXPECT_THROW(clearanceTwoStep()->uiMain(), host::ScriptError);
  host::user().clear();

  host::resetSession();
  buildHead();
  answer("Options", {{"L38", true}, {"Snap to an actual point to gain the value", true}},
         "press:Select a point to gain the direction or the value");
  // Answers the point dialog opened by the button; uiMain then returns 12, that button's item
  // number.
  host::user().add({{"point", {100.0, -350.0, 1100.0}}});
  EXPECT_EQ(clearanceTwoStep()->uiMain(), 12);
  std::vector<json> points = events("point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]["point"], "Snap to an actual point");
  bool picked = false;
  clearanceTwoStep()->askIsL38Point(&picked);
  EXPECT_TRUE(picked);
  Two t = storedTwo();
  // A snapping L38 with a picked point stores position 2, while H41 snapping stores 1, as the next
  // test shows.
  EXPECT_EQ(t.position[1], 2);  // snapping when the dialog closed
  EXPECT_EQ(t.points[1][0], 100.0);
  EXPECT_EQ(t.points[1][1], -350.0);
  EXPECT_EQ(t.points[1][2], 1100.0);

  // Shown again: the labelled marker at the point, Next available.
  answer("Options", nullptr, "next");
  EXPECT_EQ(clearanceTwoStep()->uiMain(), MT_NEXT);
  // The marker is a text labelled "Clearance L38 Point" of height 0.125 placed at the picked
  // point.
  bool labelled = false;
  for (const json& e : events("text"))
    if (e["text"] == "Clearance L38 Point" && e["at"] == json({100.0, -350.0, 1100.0})) {
      labelled = true;
      EXPECT_EQ(e["height"], 0.125);
    }
  EXPECT_TRUE(labelled);
  // Closing refreshes the display: the markers are gone.
  EXPECT_TRUE(host::temporaryDisplay().empty());
  EXPECT_EQ(storedTwo().position[1], 2);
}

// Position codes traced here: L39 with a point and no snap stores 1, and H41 snapping with a point
// stores 1. L38 with its point dialog cancelled stores 0, with no point and its picked flag false.
TEST_F(Clearance, PointsGiveDirectionPositionsAndCancelChangesNothing) {
  buildHead();
  // L39 on without snapping, a point picked: position 1 (the direction).
  answer("Options", {{"L39", true}, {"Head Clearance to Backlight Garnish (L39)", 150}},
         "press:Select a point to gain the direction or the value#2");
  host::user().add({{"point", {1.0, 2.0, 3.0}}});
  // 19 is kButton[2], L39's point button.
  EXPECT_EQ(clearanceTwoStep()->uiMain(), 19);
  Two t = storedTwo();
  EXPECT_EQ(t.position[2], 1);
  EXPECT_EQ(t.value[2], 150.0);
  EXPECT_EQ(t.points[2][0], 1.0);

  // H41 snapping, point picked: position 1, and H41's position is the snap.
  answer("Options", {{"H41", true}, {"Snap to actual point to gain the value", true}},
         "press:Select a point to gain the value");
  host::user().add({{"point", {4.0, 5.0, 6.0}}});
  EXPECT_EQ(clearanceTwoStep()->uiMain(), 5);
  t = storedTwo();
  EXPECT_EQ(t.position[0], 1);
  EXPECT_EQ(t.points[0][2], 6.0);

  // A cancelled point dialog leaves point and flag as they were.
  answer("Options", {{"L38", true}}, "press:Select a point to gain the direction or the value");
  host::user().add({{"point", "cancel"}});
  EXPECT_EQ(clearanceTwoStep()->uiMain(), 12);
  bool picked = true;
  clearanceTwoStep()->askIsL38Point(&picked);
  EXPECT_FALSE(picked);
  EXPECT_EQ(storedTwo().points[1][0], 0.0);
  EXPECT_EQ(storedTwo().position[1], 0);  // no point, no snapping

  // Unsnapping H41 on a later showing stores position 0.
  answer("Options", {{"Snap to actual point to gain the value", false}}, "next");
  clearanceTwoStep()->uiMain();
  json items = lastItems("Options");
  // It was shown snapping, from the stored position 1, with the point button
  // available and the value not.
  EXPECT_EQ(items[kSnap[0]]["value"], true);
  EXPECT_TRUE(sensitive(items[kButton[0]]));
  EXPECT_FALSE(sensitive(items[kValue[0]]));
  t = storedTwo();
  EXPECT_EQ(t.position[0], 0);
  EXPECT_EQ(t.position[2], 1);
  EXPECT_TRUE(t.on[0]);
  EXPECT_TRUE(t.on[2]);
}

// The second step's illustration shows three side view pictures and sets flag index 1. The next
// run clears the flag and keeps the 90 entered before the button was pressed.
TEST_F(Clearance, TwoIllustrationKeepsTheValuesJustEntered) {
  buildHead();
  answer("Options", {{"H41", true}, {"Head Clearance Vertical - Two(H41)", 90}}, "press:Illustration >>");
  answer("Illustration", nullptr, "ok");
  // 22 is the "Illustration >>" item, the last of the 23.
  EXPECT_EQ(clearanceTwoStep()->uiMain(), 22);
  json pictures = lastItems("Illustration");
  EXPECT_EQ(pictures[0]["text"], "Side View");
  std::vector<std::string> bitmaps;
  for (const json& it : pictures)
    if (it["kind"] == "bitmap") bitmaps.push_back(it["name"]);
  EXPECT_EQ(bitmaps, (std::vector<std::string>{"illu_sae_h41.bmp", "illu_sae_l38.bmp", "illu_sae_l39.bmp"}));
  EXPECT_TRUE(ZR_ELWIZ_ask_clearance_illustration_flag(1));
  answer("Options", nullptr, "next");
  clearanceTwoStep()->uiMain();
  json items = lastItems("Options");
  EXPECT_EQ(items[kOn[0]]["value"], true);
  EXPECT_EQ(items[kValue[0]]["value"], 90.0);
  EXPECT_FALSE(ZR_ELWIZ_ask_clearance_illustration_flag(1));
}

// Rows are checked in H41, L38, L39 order and only the first switched-on value not above zero is
// reported. Position codes play no part: snapped rows without points pass when their values are 1.
TEST_F(Clearance, TwoCheckRefusesTheFirstSwitchedOnValueNotAboveZero) {
  const std::string outside = "The entered value is outside the allowed range.";
  const struct {
    const char* id;
    bool on[3];
    double value[3];
    int position[3];
    Lines message;
  } cases[] = {
      {"all off", {false, false, false}, {0, 0, 0}, {0, 0, 0}, {}},
      {"tiny positive", {true, true, true}, {1e-12, 1e-12, 1e-12}, {0, 0, 0}, {}},
      {"snapped without point passes", {true, true, true}, {1, 1, 1}, {1, 2, 2}, {}},
      {"H41 zero", {true, false, false}, {0, 1, 1}, {0, 0, 0},
       {"Head Clearance Vertical Two - H41:", outside, "Head Clearance H41 must be greater than 0."}},
      {"L38 zero", {false, true, false}, {1, 0, 1}, {0, 0, 0},
       {"Head Clearance to Windshield Garnish - L38:", outside, "Head Clearance L38 must be greater than 0."}},
      {"L39 negative", {false, false, true}, {1, 1, -2}, {0, 0, 0},
       {"Head Clearance to Backlight Garnish - L39:", outside, "Head Clearance L39 must be greater than 0."}},
      {"first of several", {false, true, true}, {0, 0, 0}, {0, 0, 0},
       {"Head Clearance to Windshield Garnish - L38:", outside, "Head Clearance L38 must be greater than 0."}},
  };
  // All three points are the origin; the check cases depend only on switches, values and
  // positions.
  const double origin[3] = {0, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    buildHead();
    options()->setClearanceTwoParameters(c.on, c.position, origin, origin, origin, c.value);
    expectCheck(clearanceTwoStep(), c.message);
    OM_delete_object(app);
    app = nullptr;
  }
  // As in the first step's test, a fresh app with the second step never visited must fail with
  // kNoClearance.
  host::resetSession();
  buildHead();
  expectUnvisitedCheck(clearanceTwoStep());
}

}  // namespace clearance_test
