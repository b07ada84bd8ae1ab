// The occupant packaging wizard's "Seat Track Travel Graph" step through the
// scripted user, in edit runs on a front-row occupant: the input check of
// the nine values, the occupant's seat track travel, the travel graph and
// seat position curves children written and deleted, where the dialog's
// values come from (defaults, the graph child, the user's kept values), the
// sensitivity of the pathways, the calculated values, the illustration, and
// the group's availability, icons and navigator children.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "packaging/zr_saewiz_seat_travel.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"

namespace saewiz_seat_travel_test {

using json = nlohmann::ordered_json;
using testutil::Message;

// Title of the step's dialog; the fixture constructor receives it, and the shown(...) lookups read
// this dialog's displays by it.
constexpr const char* kDialog = "Seat Track Travel Graph";
// Label of the check box for the travel graph child; tests use it as an answer key and to read
// back whether the box is on.
constexpr const char* kTravel = "Display Hip Point Track Travel Path";
// Label of the check box for the seat position curves child; a passenger's dialog hides it.
constexpr const char* kSeatPos = "Display Seat Position Curves";
// Label of the pathway choice, whose choices are "2 way", "4 way" and "6 way"; the child stores
// the chosen index as hip_travel_which_way.
constexpr const char* kPathway = "Travel Pathway";
// The order matters: fields(), sensitivity() and messageNames follow it, and index 5 (TL23) is the
// occupant's own travel rather than a graph child parameter, which is why addGraph takes only
// eight values.
const char* const kFields[9] = {"TL1", "TH1", "TL2", "TH2", "A19", "TL23", "TLB", "THC", "THD"};

// Fixture bound to the seat travel dialog and group; its helpers turn a numbered display into
// plain vectors so that whole rows can be compared in one check.
class SeatTravel : public saewiztest::OccupantStep {
 protected:
  SeatTravel() : OccupantStep(kDialog, ZR_SAEWIZ_SEAT_TRAVEL_GROUP) {}
  // Left empty so that nothing is prepared before the test body; every test calls prepareDriver or
  // prepare itself, once per case in the looped tests, so each case starts from a fresh occupant.
  void SetUp() override {}

  // A travel graph child as an earlier run wrote it (TL23 is the occupant's).
  void addGraph(int pathway, const std::vector<std::string>& values) {
    // The eight parameter names in kFields order with TL23 left out; values[i] is written under
    // names[i], so values needs at least eight entries.
    const char* names[] = {"hip_travel_len", "hip_travel_heg", "sgrp_rl_hip_len", "sgrp_rl_hip_heg",
                           "seat_track_rise_angle", "tlb", "thc", "thd"};
    // The pathway goes in first; 0, 1 and 2 show as "2 way", "4 way" and "6 way", as the tests
    // below expect.
    saewiztest::Params p = {{"hip_travel_which_way", std::to_string(pathway)}};
    for (int i = 0; i < 8; ++i) p.push_back({names[i], values[i]});
    // The child is always named hip_travel1, which the tests then read through
    // value("hip_travel1", ...) and the "root:hip_travel1:" paths.
    addChild("hip_travel1", ZR_SAEWIZ_HIP_TRAVEL_CLASS, p);
  }
  // The nine fields of a display.
  std::vector<std::string> fields(int display) const {
    std::vector<std::string> out;
    // get<std::string>() throws if a field's value is not a string, so a field shown as a number
    // or boolean fails the test here.
    for (const char* f : kFields) out.push_back(valueOf(shown(display), f).get<std::string>());
    return out;
  }
  // Sensitivity of the nine fields in kFields order, all read from one copy of the display.
  std::vector<bool> sensitivity(int display) const {
    std::vector<bool> out;
    const json items = shown(display);
    for (const char* f : kFields) out.push_back(sensitive(items, f));
    return out;
  }
  // Reads a numeric rule attribute by path; a nonzero return records a failure that names the
  // path, and the helper then returns 0.0.
  static double number(const std::string& path) {
    double v = 0.0;
    EXPECT_EQ(ZR_RL_ask_number(path.c_str(), &v), 0) << path;
    return v;
  }
  // The four calculated labels of a display.
  std::vector<std::string> calculated(int display) const {
    // Keeps the labels in display order; rfind(prefix, 0) == 0 is a starts-with test, so spacing
    // after the prefix does not matter here.
    const std::vector<std::string> all = labels(shown(display));
    std::vector<std::string> out;
    for (const std::string& l : all)
      if (l.rfind("TH8", 0) == 0 || l.rfind("TH17", 0) == 0 || l.rfind("TL18", 0) == 0 || l.rfind("TH18", 0) == 0)
        out.push_back(l);
    return out;
  }
};

// ------------------------------------------------------------ input check

TEST_F(SeatTravel, ANegativeValueInAnyFieldBlocksTheGroupGreyedOrNot) {
  // Indexed like kFields; each name starts and ends the expected "Input Validation" message for
  // its field.
  const char* const messageNames[9] = {"Hip Point Travel Length (TL1)",
                                       "Hip Point Travel Height (TH1)",
                                       "SgRP to Rearmost lowest H-Point Length(TL2)",
                                       "SgRP to Rearmost lowest H-Point Height (TH2)",
                                       "Seat Track Rise Angle (A19)",
                                       "Seat Track Travel (TL23)",
                                       "Reference Length (TLB)",
                                       "Reference Length (THC)",
                                       "Reference Length (THD)"};
  // The graph child of a 2-way seat holds the negative value (TL23: the
  // occupant, whose one seat track travel the step shows); six of the
  // fields are greyed for that pathway and still checked.
  const int graphParam[9] = {0, 1, 2, 3, 4, -1, 5, 6, 7};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(kFields[i]);
    // A new driver for each case with the group marked visited, so the edit starts from the graph
    // child written below.
    prepareDriver({ZR_SAEWIZ_SEAT_TRAVEL_GROUP});
    // Every other value is 0, which passes the check (see ZeroPassesInEveryField), so the one
    // negative field is the only cause of the message.
    std::vector<std::string> values(8, "0");
    if (graphParam[i] >= 0) values[graphParam[i]] = "-0.5";
    else ZR_VPACK_update_seat_track_travel(kOccupant, -0.5);
    addGraph(0, values);
    // Snapshots taken before the run, so the checks after it show that the refused input changed
    // neither the child nor the travel.
    const saewiztest::Params graph = only(ZR_SAEWIZ_HIP_TRAVEL_CLASS);
    const std::string travel = value(kOccupant, "seat_track_travel");
    // Next fails the check, OK closes the message, and the step shown again is cancelled; a Next
    // that passed would not leave this script in step.
    loop(json::array({answer(json(), "next"), ok("Input Validation"), answer(json(), "cancel")}));
    const std::string name = messageNames[i];
    // Exactly one message per case, which shows that the check reports the first failing field and
    // no others.
    EXPECT_EQ(testutil::messages(),
              std::vector<Message>(
                  {{"Input Validation", {name + ":", testutil::kOutside, name + " must be more than 0.0."}}}));
    // The wizard stayed on the step and wrote nothing.
    EXPECT_EQ(showings(), 2);
    EXPECT_EQ(only(ZR_SAEWIZ_HIP_TRAVEL_CLASS), graph);
    EXPECT_EQ(value(kOccupant, "seat_track_travel"), travel);
  }
}

// 0 is the edge of the range: finishing with all nine fields at 0 gives no message and writes 0 to
// both the graph child and the occupant.
TEST_F(SeatTravel, ZeroPassesInEveryField) {
  prepareDriver({ZR_SAEWIZ_SEAT_TRAVEL_GROUP});
  // Pathway 2 (6 way) makes all nine fields sensitive, and the scripted user can type only into
  // sensitive fields.
  addGraph(2, std::vector<std::string>(8, "1"));
  json set = json::object();
  for (const char* f : kFields) set[f] = "0";
  // -2 is what the run returns after a finish, here and in the other finish tests.
  EXPECT_EQ(loop(json::array({answer(set, "finish")})), -2);
  EXPECT_TRUE(testutil::messages().empty());
  EXPECT_EQ(value("hip_travel1", "hip_travel_len"), "0.000000");
  EXPECT_EQ(value(kOccupant, "seat_track_travel"), "0.000000");
}

// ------------------------------------------------------------------ apply

TEST_F(SeatTravel, ApplyWritesTheTravelTheGraphAndTheSeatCurves) {
  // No group visited: the dialog opens with the defaults, in which both check boxes are on.
  prepareDriver();
  // "6 way" is the third choice, so the child below stores hip_travel_which_way as "2".
  json set = {{kPathway, "6 way"}};
  const char* typed[9] = {"250", "35", "210", "25", "4", "180", "1", "2", "3"};
  // Values are typed as text; the child stores them with six decimals (250 becomes "250.000000"),
  // and TL23's 180 goes to the occupant, not the child.
  for (int i = 0; i < 9; ++i) set[kFields[i]] = typed[i];
  // The defaults have both check boxes on.
  EXPECT_EQ(loop(json::array({answer(set, "finish")})), -2);
  EXPECT_EQ(only(ZR_SAEWIZ_HIP_TRAVEL_CLASS),
            (saewiztest::Params{{"isOccApp", "True"},
                                {"hpd", "Root:occupant_packaging1:"},
                                {"hip_travel_which_way", "2"},
                                {"hip_travel_len", "250.000000"},
                                {"hip_travel_heg", "35.000000"},
                                {"sgrp_rl_hip_len", "210.000000"},
                                {"sgrp_rl_hip_heg", "25.000000"},
                                {"seat_track_rise_angle", "4.000000"},
                                {"tlb", "1.000000"},
                                {"thc", "2.000000"},
                                {"thd", "3.000000"}}));
  EXPECT_EQ(value(kOccupant, "seat_track_travel"), "180.000000");
  // The seat curves box, on by default, writes one seatlines child for the driver.
  EXPECT_EQ(instances(ZR_SAEWIZ_SEATLINES_CLASS).size(), 1u);
}

// With both boxes off, finishing deletes both existing children and leaves the occupant's seat
// track travel untouched.
TEST_F(SeatTravel, UncheckedBoxesDeleteTheirChildrenAndLeaveTheTravel) {
  prepareDriver({ZR_SAEWIZ_SEAT_TRAVEL_GROUP});
  addGraph(0, std::vector<std::string>(8, "1"));
  addChild("seatlines1", ZR_SAEWIZ_SEATLINES_CLASS);
  const std::string travel = value(kOccupant, "seat_track_travel");
  EXPECT_EQ(loop(json::array({answer({{kTravel, false}, {kSeatPos, false}}, "finish")})), -2);
  EXPECT_TRUE(instances(ZR_SAEWIZ_HIP_TRAVEL_CLASS).empty());
  EXPECT_TRUE(instances(ZR_SAEWIZ_SEATLINES_CLASS).empty());
  EXPECT_EQ(value(kOccupant, "seat_track_travel"), travel);
}

// -------------------------------------------------------- what is shown

TEST_F(SeatTravel, TheDialogShowsTheDefaultsTheGraphChildOrTheUsersValues) {
  // A case gives whether the group was visited, whether a graph child exists, and what the first
  // display should show.
  struct Case {
    const char* id;
    bool visited;
    bool graph;
    bool travelShown;
    const char* pathwayShown;
    std::vector<std::string> fieldsShown;  // TL23 "*": the occupant's
  } cases[] = {
      {"never visited: the defaults", false, false, true, "2 way",
       {"240.000000", "30.000000", "200.000000", "20.000000", "3.000000", "*", "0.000000", "0.000000", "0.000000"}},
      {"never visited: the defaults even with a graph", false, true, true, "2 way",
       {"240.000000", "30.000000", "200.000000", "20.000000", "3.000000", "*", "0.000000", "0.000000", "0.000000"}},
      {"first edit display: the graph child", true, true, true, "4 way",
       {"11.000000", "12.000000", "13.000000", "14.000000", "15.000000", "*", "16.000000", "17.000000",
        "18.000000"}},
      {"first edit display without a graph: box off, the defaults", true, false, false, "2 way",
       {"240.000000", "30.000000", "200.000000", "20.000000", "3.000000", "*", "0.000000", "0.000000", "0.000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Row 0, position 0 is the driver; the group is marked visited only for the edit cases.
    prepare(0, 0, c.visited ? std::vector<int>{ZR_SAEWIZ_SEAT_TRAVEL_GROUP} : std::vector<int>{}, true);
    // A graph with pathway 1 and the values 11 to 18; its "4 way" shows only when the visited step
    // reads the child.
    if (c.graph) addGraph(1, {"11", "12", "13", "14", "15", "16", "17", "18"});
    std::vector<std::string> want = c.fieldsShown;
    // TL23 always shows the occupant's travel, whether the other fields come from the defaults or
    // from the child.
    want[5] = value(kOccupant, "seat_track_travel");
    // The illustration keeps what the user typed.
    loop(json::array({answer({{kTravel, true}, {kPathway, "6 way"}, {"THD", "7"}}, "press:Illustration"),
                      {{"dialog", "Illustration"}, {"do", "ok"}},
                      answer(json(), "cancel")}));
    // The first display, before Illustration is pressed: the box is off only when a visited step
    // finds no graph child.
    EXPECT_EQ(valueOf(shown(0), kTravel), c.travelShown);
    EXPECT_EQ(valueOf(shown(0), kPathway), c.pathwayShown);
    EXPECT_EQ(fields(0), want);
    // The second display, after the picture dialog, differs only in THD (7 typed becomes
    // "7.000000") and the pathway, which shows that typed values outlast the picture dialog.
    want[8] = "7.000000";
    EXPECT_EQ(fields(1), want);
    EXPECT_EQ(valueOf(shown(1), kPathway), "6 way");
    // The picture follows the pathway the user typed (6 way), not the one first shown.
    EXPECT_EQ(shownItems("Illustration", 0)[0].value("name", std::string()),
              "vpack_6way_seat_track_illustration.bmp");
    EXPECT_EQ(host::session().prompt, "Input dimension parameters of hip point travel path");
  }
}

// Each case pairs a pathway with its field sensitivity: 2 way leaves TL1, A19 and TL23; 4 way adds
// TH1 and TH2; 6 way opens all nine.
TEST_F(SeatTravel, ThePathwayDecidesWhichFieldsAreSensitive) {
  struct Case {
    int pathway;
    std::vector<bool> fields;
    const char* illustration;
  } cases[] = {
      {0, {true, false, false, false, true, true, false, false, false}, "vpack_2way_seat_track_illustration.bmp"},
      {1, {true, true, false, true, true, true, false, false, false}, "vpack_6way_seat_track_illustration.bmp"},
      {2, {true, true, true, true, true, true, true, true, true}, "vpack_6way_seat_track_illustration.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathway);
    prepareDriver({ZR_SAEWIZ_SEAT_TRAVEL_GROUP});
    // The graph child's pathway decides what the first display shows, since the group is visited.
    addGraph(c.pathway, std::vector<std::string>(8, "1"));
    // Illustration is pressed only to capture the picture for the pathway; 4 way and 6 way share
    // one picture.
    loop(json::array(
        {answer(json(), "press:Illustration"), {{"dialog", "Illustration"}, {"do", "ok"}}, answer(json(), "cancel")}));
    EXPECT_EQ(sensitivity(0), c.fields);
    EXPECT_TRUE(sensitive(shown(0), kPathway));
    // Each pathway is shown with its picture.
    const json pathway = itemNamed(shown(0), kPathway);
    EXPECT_EQ(pathway["choices"], json({"2 way", "4 way", "6 way"}));
    EXPECT_EQ(pathway["pictures"],
              json({"two_way_seat_track.bmp", "four_way_seat_track.bmp", "six_way_seat_track.bmp"}));
    EXPECT_EQ(shownItems("Illustration", 0)[0].value("name", std::string()), c.illustration);
  }
}

TEST_F(SeatTravel, TheCheckBoxGreysThePathwayAndTheFieldsAndSwitchingItOnAppliesThePathway) {
  prepareDriver();
  // The session default turns the travel box off, so the first display greys the pathway and all
  // nine fields.
  host::session().vehicle.hipTravelOption = 0;
  // Turned on, the 2-way fields take input at once and the others stay
  // greyed (the scripted user cannot type into a greyed field).
  loop(json::array({answer({{kTravel, true}, {"TL1", "5"}}, "press:Update"), answer(json(), "cancel")}));
  const json first = shown(0);
  EXPECT_FALSE(sensitive(first, kPathway));
  EXPECT_EQ(sensitivity(0), std::vector<bool>(9, false));
  // The second display, after Update with the box on, has the 2-way pattern, the same as pathway 0
  // in the test above.
  EXPECT_EQ(sensitivity(1), (std::vector<bool>{true, false, false, false, true, true, false, false, false}));
}

TEST_F(SeatTravel, TheCalculatedValuesAreTheGraphChildsOnceItExists) {
  prepareDriver();
  // No graph child yet, so the first display shows fixed calculated labels; Update then writes the
  // graph from the defaults.
  loop(json::array({answer(json(), "press:Update"), answer(json(), "cancel")}));
  // These labels are fixed text with one decimal, unlike the six-decimal values shown once a graph
  // child exists.
  EXPECT_EQ(calculated(0), (std::vector<std::string>{"TH8   = 70.0", "TH17 = 55.0", "TL18  = 25.0", "TH18 = 110.0"}));
  // Update wrote the graph from the defaults; the second display shows what
  // it computed.
  std::vector<std::string> want;
  // Each pair is the label format and the graph child's attribute it shows, formatted with six
  // decimals as the dialog does.
  const char* formats[4][2] = {{"TH8   = %.6f", "th8"}, {"TH17  = %.6f", "th17"}, {"TL18  = %.6f", "tl18"},
                               {"TH18  = %.6f", "th18"}};
  for (const auto& f : formats) {
    char text[64];
    // The path has the form root:hip_travel1:<attribute>:, as ZR_RL_ask_number expects it here.
    std::snprintf(text, sizeof text, f[0], number(std::string("root:hip_travel1:") + f[1] + ":"));
    want.push_back(text);
  }
  EXPECT_EQ(calculated(1), want);
  // Pins one number that Update computes from the defaults, so the comparison above cannot pass
  // with both sides wrong in the same way.
  EXPECT_EQ(want[2], "TL18  = 440.000000");
}

// ------------------------------------------- seats, navigator and icons

TEST_F(SeatTravel, APassengerHasNoSeatCurvesAndEveryApplyDeletesThem) {
  // Row 0, position 2 is the front passenger; the seatlines child added for it is deleted when the
  // run finishes.
  prepare(0, 2, {ZR_SAEWIZ_SEAT_TRAVEL_GROUP}, false);
  addChild("seatlines1", ZR_SAEWIZ_SEATLINES_CLASS);
  EXPECT_EQ(loop(json::array({answer(json(), "finish")})), -2);
  // The seat curves box is hidden and off for a passenger, so finishing never keeps the child.
  EXPECT_FALSE(visible(shown(0), kSeatPos));
  EXPECT_FALSE(valueOf(shown(0), kSeatPos).get<bool>());
  EXPECT_TRUE(instances(ZR_SAEWIZ_SEATLINES_CLASS).empty());
}

// Each case gives the seat, whether the group is offered, and the expected child nodes as "name
// icon".
TEST_F(SeatTravel, AvailabilityIconsAndNavigatorChildrenBySeat) {
  struct Case {
    const char* id;
    int row, pos;
    bool available;
    std::vector<std::string> nodes;  // name and icon of each child node
  } cases[] = {
      {"driver", 0, 0, true, {"Seat Position Curves check_sc", "Seat Track Travel Graph checkbox_unchecked_sc"}},
      {"front passenger", 0, 2, true, {"Seat Track Travel Graph checkbox_unchecked_sc"}},
      {"rear passenger", 1, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepare(c.row, c.pos, {ZR_SAEWIZ_SEAT_TRAVEL_GROUP}, false);
    Corvane::ZR_SAEWIZ_app* app = open();
    auto* group = static_cast<Corvane::ZR_SAEWIZ_seat_travel_group*>(app->getGroupAtIndex(ZR_SAEWIZ_SEAT_TRAVEL_GROUP));
    EXPECT_EQ(group->isAvailable(), c.available);
    // Before any child exists, the visited group shows the unchecked box.
    EXPECT_STREQ(group->askIcon(), "checkbox_unchecked_sc");
    addChild("seatlines1", ZR_SAEWIZ_SEATLINES_CLASS);
    // The group is queried again after the child is added and before the icon is read, in the same
    // order as at the first check.
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "check_sc");
    // A rear passenger's group lists no nodes; the driver alone also lists the seat position
    // curves.
    ASSERT_EQ(group->askNumChildNodes(), c.nodes.size());
    std::vector<std::string> nodes;
    for (unsigned int i = 0; i < c.nodes.size(); ++i) {
      // The caller owns both strings and frees them with SM_free; a null name or icon is recorded
      // as "-".
      char* name = group->askChildNodeName(i);
      const char* icon = group->askChildNodeIcon(i);
      nodes.push_back(std::string(name ? name : "-") + " " + (icon ? icon : "-"));
      SM_free(name);
      SM_free(const_cast<char*>(icon));
    }
    EXPECT_EQ(nodes, c.nodes);
    EXPECT_EQ(ZR_ask_step_exp_exist(kOccupant, "SEAT_TRAVEL_STR", nullptr), c.available);
    // The seat lines step expression exists only for an available driver seat (row 0, position 0).
    EXPECT_EQ(ZR_ask_step_exp_exist(kOccupant, "SEAT_LINES_STR", nullptr), c.available && c.row == 0 && c.pos == 0);
    EXPECT_EQ(group->askChildNodeNameOfTag(NULL_TAG), nullptr);
    EXPECT_EQ(group->askNumLeafMb3Actions(), 1);
    // Index of the last child node; its right-button actions are checked below.
    const unsigned int last = static_cast<unsigned int>(c.nodes.size()) - 1;
    WIZ_wiznav_3mb_action_s* actions = group->askLeafMb3Actions(last);
    EXPECT_STREQ(actions[0].label, "Edit");
    // The client record names the group and the child index that "Edit" opens.
    EXPECT_EQ(static_cast<ZR_SAEWIZ_action_s*>(actions[0].client)->group, ZR_SAEWIZ_SEAT_TRAVEL_GROUP);
    EXPECT_EQ(static_cast<ZR_SAEWIZ_action_s*>(actions[0].client)->child, static_cast<int>(last));
    // The caller owns the client record and the action array and frees both.
    SM_free(actions[0].client);
    SM_free(actions);
    // The app is deleted in each case because open() builds a new one every time.
    OM_delete_object(app);
  }
}

}  // namespace saewiz_seat_travel_test
