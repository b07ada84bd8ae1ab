// The vehicle packaging wizard's occupant list driven through the scripted
// user: the seat grid of the vehicle's layout, the occupied seats, the
// chosen seat with its occupants and label, the hand-off of a seat or an
// occupant, Information and Delete, what the list leaves of the report's
// data, and host failures on the way.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/part.h"
#include "saepgwiz_test_util.h"

namespace saepgwiz_occ_test {

using saepgwiztest::kOccupants;
using saepgwiztest::kVehicle;
using saewiztest::backAngleQuestion;
using saewiztest::json;
using saewiztest::press;
using saewiztest::step;
using testutil::Message;

constexpr const char* kMenu = "Selected Occupant";
constexpr int kSeatLabelItem = 58;

// The item of a line's label (line 0 the header line) and of a cell.
int lineLabelItem(int line) { return 3 + 9 * line; }
int cellItem(int line, int column) { return lineLabelItem(line) + column; }
// The cell of a seat in a layout of `positions` per row: rows are columns,
// the leftmost position is the lowest line.
int seatItem(int row, int position, int positions) { return cellItem(positions - position, row + 1); }
// How an answer names a seat cell: by its place among the step's items
// after the introduction line.
std::string seatName(int row, int position, int positions) {
  return "@" + std::to_string(seatItem(row, position, positions) - 1);
}

class OccupantList : public saepgwiztest::VehicleWizard {
 protected:
  // Opens the occupant list of the part's vehicle through the edit entry
  // and plays the answers given to it; the run ends with `end` on it.
  int openList(const json& answers, const char* end = "cancel") {
    json all = json::array({step(kVehicle, "next")});
    for (const json& a : answers) all.push_back(a);
    if (end) all.push_back(step(kOccupants, end));
    return edit("packaging_guideline1", all);
  }
  static json click(int row, int position, int positions) {
    return step(kOccupants, nullptr, {{seatName(row, position, positions), true}});
  }
  // Every showing of the occupant list, as the user saw it before answering.
  static std::vector<json> lists() { return shows(kOccupants); }
  static const json& at(const json& items, int item) { return items[static_cast<std::size_t>(item)]; }
  static std::string cellPicture(const json& items, int line, int column) {
    return at(items, cellItem(line, column)).value("picture", std::string());
  }
  static std::string picture(const json& items, int row, int position, int positions) {
    return cellPicture(items, positions - position, row + 1);
  }
  static bool chosen(const json& items, int row, int position, int positions) {
    return at(items, seatItem(row, position, positions)).value("value", false);
  }
  static bool visible(const json& items, int item) { return at(items, item).value("visible", true); }
  static std::string text(const json& items, int item) { return at(items, item).value("text", std::string()); }
  // The seats whose cells are switched on.
  static std::vector<std::pair<int, int>> chosenSeats(const json& items, int positions) {
    std::vector<std::pair<int, int>> out;
    for (int row = 0; row < 8; ++row)
      for (int position = 0; position < positions; ++position)
        if (chosen(items, row, position, positions)) out.push_back({row, position});
    return out;
  }
  tag_t featureOf(const char* instance) { return host::findRule(part, instance)->feature; }
  // The objects each highlight showed, in order.
  static std::vector<json> highlights() {
    std::vector<json> out;
    for (const json& e : testutil::events("highlight")) out.push_back(e["highlight"]);
    return out;
  }
  // The occupants at a seat, in the part's order.
  std::vector<std::string> occupantsAt(int row, int position) {
    std::vector<std::string> out;
    for (const std::string& name : instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS))
      if (value(name.c_str(), "layout_row") == std::to_string(row) &&
          value(name.c_str(), "layout_pos") == std::to_string(position))
        out.push_back(name);
    return out;
  }
  // The rule instances of the part with their parameters.
  static std::string partRules() {
    std::string out;
    for (const host::RuleInstance& r : host::workPart().rules) {
      out += r.name + " " + r.ruleClass + "\n";
      for (const host::RuleParam& q : r.params) out += "  " + q.name + "=" + q.value + "\n";
    }
    return out;
  }
};

// The grid has a column per row and a line per position, the leftmost
// position lowest and labelled "Left"; the rest is hidden. The list opens
// at the first row's leftmost seat.
TEST_F(OccupantList, TheGridShowsTheVehiclesLayout) {
  const char* const headers[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  const struct {
    const char* id;
    int vehicleClass;
    int rows;
    int positions;
    int driverSide;
    std::vector<std::string> lines;
    const char* seat;
  } cases[] = {
      {"one position", 1, 2, 1, 0, {"Left"}, "Front Driver"},
      {"two positions, right-hand drive", 1, 3, 2, 1, {"Right", "Left"}, "Front Left Passenger"},
      {"class A", 0, 4, 3, 0, {"Right", "Inboard", "Left"}, "Front Driver"},
      {"two rows of three", 1, 2, 3, 0, {"Right", "Inboard", "Left"}, "Front Driver"},
      {"the whole grid", 1, 8, 5, 0, {"Right", "Inboard", "Inboard", "Inboard", "Left"}, "Front Driver"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    restart();
    addVehicle(c.vehicleClass, c.rows, c.positions, "packaging_guideline1", c.driverSide);
    openList(json::array());
    const std::vector<json> shown = lists();
    ASSERT_EQ(shown.size(), 1u);
    const json& items = shown[0];
    for (int line = 0; line <= 5; ++line)
      for (int column = 0; column <= 8; ++column)
        EXPECT_EQ(visible(items, cellItem(line, column)), line <= c.positions && column <= c.rows)
            << "line " << line << " column " << column;
    for (int column = 0; column <= c.rows; ++column) EXPECT_EQ(text(items, cellItem(0, column)), headers[column]);
    for (int line = 1; line <= c.positions; ++line)
      EXPECT_EQ(text(items, lineLabelItem(line)), c.lines[static_cast<std::size_t>(line - 1)]) << line;
    EXPECT_EQ(chosenSeats(items, c.positions), (std::vector<std::pair<int, int>>{{0, 0}}));
    for (int line = 1; line <= 5; ++line)
      for (int column = 1; column <= 8; ++column) EXPECT_EQ(cellPicture(items, line, column), "blank");
    EXPECT_EQ(text(items, kSeatLabelItem), std::string("Selected Seat Position: ") + c.seat);
    // A free seat: one empty entry, nothing to edit, inquire or delete.
    const Item menu = item(items, kMenu);
    EXPECT_EQ(menu.value, "");
    EXPECT_FALSE(menu.sensitive);
    for (const char* button : {"Edit", "Information", "Delete"}) EXPECT_FALSE(item(items, button).sensitive);
    EXPECT_TRUE(item(items, "Create").sensitive);
  }
}

// Occupied seats show the manikin; occupants of seats the layout does not
// have are not shown anywhere (and mark no other item).
TEST_F(OccupantList, OccupiedSeatsShowTheManikin) {
  addVehicle(0, 4, 3, "packaging_guideline1");
  const struct {
    const char* name;
    int row;
    int position;
    bool inGrid;
  } occupants[] = {
      {"front_left", 0, 0, true},     {"second_right", 1, 2, true}, {"fourth_left", 3, 0, true},
      {"sixth_row", 5, 1, false},     {"fourth_position", 0, 3, false}, {"far_away", 8, 5, false},
      {"before_the_first", -1, -1, false},
  };
  for (const auto& o : occupants) addOccupant(o.name, o.row, o.position);
  openList(json::array());
  const std::vector<json> shown = lists();
  ASSERT_EQ(shown.size(), 1u);
  const json& items = shown[0];
  for (int line = 1; line <= 5; ++line)
    for (int column = 1; column <= 8; ++column) {
      const int row = column - 1, position = 3 - line;
      bool occupied = false;
      for (const auto& o : occupants) occupied = occupied || (o.inGrid && o.row == row && o.position == position);
      EXPECT_EQ(cellPicture(items, line, column), occupied ? "manikin" : "blank")
          << "line " << line << " column " << column;
    }
  // The first row's leftmost seat is chosen with its occupant listed and
  // highlighted.
  const Item menu = item(items, kMenu);
  EXPECT_EQ(menu.value, "front_left");
  EXPECT_TRUE(menu.sensitive);
  for (const char* button : {"Edit", "Information", "Delete"}) EXPECT_TRUE(item(items, button).sensitive);
  ASSERT_FALSE(highlights().empty());
  EXPECT_EQ(highlights()[0], json::array({featureOf("front_left")}));
}

// Choosing a seat lists its occupants in the part's order, highlights the
// first, names the seat and makes the occupant's actions available; a free
// seat takes them away. Choosing an entry highlights its occupant.
TEST_F(OccupantList, ChoosingASeatListsItsOccupants) {
  addVehicle(0, 4, 3, "packaging_guideline1");
  addOccupant("later_entry", 1, 2);
  addOccupant("front_left", 0, 0);
  addOccupant("earlier_entry", 1, 2);
  openList(json::array({click(1, 2, 3), step(kOccupants, nullptr, {{kMenu, "earlier_entry"}}), click(2, 1, 3)}));
  const std::vector<json> shown = lists();
  ASSERT_EQ(shown.size(), 4u);
  const json& seat = shown[1];
  EXPECT_EQ(chosenSeats(seat, 3), (std::vector<std::pair<int, int>>{{1, 2}}));
  for (const json& i : seat) {
    if (i.value("name", std::string()) == kMenu) {
      EXPECT_EQ(i["choices"], json::array({"later_entry", "earlier_entry"}));
    }
  }
  EXPECT_EQ(item(seat, kMenu).value, "later_entry");
  EXPECT_TRUE(item(seat, kMenu).sensitive);
  for (const char* button : {"Edit", "Information", "Delete"}) EXPECT_TRUE(item(seat, button).sensitive);
  EXPECT_EQ(text(seat, kSeatLabelItem), "Selected Seat Position: 2nd Right Passenger");
  EXPECT_EQ(item(shown[2], kMenu).value, "earlier_entry");

  const json& free = shown[3];
  EXPECT_EQ(chosenSeats(free, 3), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_EQ(item(free, kMenu).value, "");
  EXPECT_FALSE(item(free, kMenu).sensitive);
  for (const char* button : {"Edit", "Information", "Delete"}) EXPECT_FALSE(item(free, button).sensitive);
  EXPECT_EQ(text(free, kSeatLabelItem), "Selected Seat Position: 3rd Inboard Passenger");

  EXPECT_EQ(highlights(), (std::vector<json>{json::array({featureOf("front_left")}),
                                             json::array({featureOf("later_entry")}),
                                             json::array({featureOf("earlier_entry")})}));
}

// The seat label follows the driver side and the chosen seat.
TEST_F(OccupantList, TheSeatLabelNamesTheChosenSeat) {
  const struct {
    int driverSide;
    int row;
    int position;
    const char* label;
  } cases[] = {
      {0, 0, 2, "Front Right Passenger"}, {0, 0, 1, "Front Inboard Passenger"}, {0, 1, 0, "2nd Left Passenger"},
      {0, 3, 1, "4th Inboard Passenger"}, {1, 0, 2, "Front Driver"},            {1, 0, 0, "Front Left Passenger"},
      {1, 2, 2, "3rd Right Passenger"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    restart();
    addVehicle(0, 4, 3, "packaging_guideline1", c.driverSide);
    openList(json::array({click(c.row, c.position, 3)}));
    const std::vector<json> shown = lists();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(text(shown[1], kSeatLabelItem), std::string("Selected Seat Position: ") + c.label);
  }
}

// Create on a seat that holds an occupant hands off a new occupant of that
// seat; back at the list, the first row's leftmost seat is chosen again,
// and Create hands that one off.
TEST_F(OccupantList, CreateHandsOffANewOccupantOfTheChosenSeat) {
  addVehicle(0, 4, 3, "packaging_guideline1");
  addOccupant("second_right", 1, 2);
  openList(json::array({click(1, 2, 3), step(kOccupants, "press:Create"), step("Setting", "next"),
                        step("H-Point Design", "finish"), step(kOccupants, "press:Create"), step("Setting", "next"),
                        backAngleQuestion(false), step("H-Point Design", "finish")}),
           "finish");
  const std::vector<std::string> second = occupantsAt(1, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0], "second_right");
  EXPECT_EQ(occupantsAt(0, 0).size(), 1u);
  EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS).size(), 3u);
  const std::vector<json> shown = lists();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(chosenSeats(shown[2], 3), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(text(shown[2], kSeatLabelItem), "Selected Seat Position: Front Driver");
  EXPECT_EQ(picture(shown[2], 1, 2, 3), "manikin");
  EXPECT_EQ(picture(shown[2], 0, 0, 3), "blank");
  EXPECT_EQ(picture(shown[3], 0, 0, 3), "manikin");
}

// Edit hands off the occupant chosen in the list.
TEST_F(OccupantList, EditHandsOffTheChosenOccupant) {
  const struct {
    const char* chosen;
    const char* ratio;
  } cases[] = {{"first_driver", "50/50"}, {"second_driver", "90/10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    restart();
    addVehicle(0, 4, 3, "packaging_guideline1");
    addOccupant("first_driver", 0, 0, {{"male_female_ratio", "0"}, {"step_status", "{True}"}});
    addOccupant("second_driver", 0, 0, {{"male_female_ratio", "2"}, {"step_status", "{True}"}});
    openList(json::array({step(kOccupants, "press:Edit", {{kMenu, c.chosen}}), step("Setting", "cancel")}));
    const std::vector<json> settings = shows("Setting");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(item(settings[0], "Male/Female Ratio (for Hand Reach only)").value, c.ratio);
  }
}

// Delete asks first; the list shows again with the grid as the answer left
// it.
TEST_F(OccupantList, DeleteAsksAndTheListShowsAgain) {
  const Message ask("Notification",
                    {"Deleting Occupant Instance maybe affect the other features.", "Do you want to continue?"});
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    const bool deleted = std::string(button) == "OK";
    restart();
    addVehicle(0, 4, 3, "packaging_guideline1");
    addOccupant("front_left", 0, 0);
    addOccupant("second_left", 1, 0);
    openList(json::array({step(kOccupants, "press:Delete"), press("Notification", button)}), "finish");
    EXPECT_EQ(testutil::messages(), std::vector<Message>{ask});
    const std::vector<json> shown = lists();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(picture(shown[1], 0, 0, 3), deleted ? "blank" : "manikin");
    EXPECT_EQ(picture(shown[1], 1, 0, 3), "manikin");
    EXPECT_EQ(item(shown[1], kMenu).sensitive, !deleted);
    EXPECT_EQ(instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS),
              deleted ? std::vector<std::string>{"second_left"}
                      : (std::vector<std::string>{"front_left", "second_left"}));
  }
}

// Information writes the chosen occupant's report to the listing window
// and leaves the dialog open.
TEST_F(OccupantList, InformationReportsTheOccupantAndKeepsTheDialog) {
  addVehicle(0, 4, 3, "packaging_guideline1");
  addOccupant("bare_driver", 0, 0);
  openList(json::array({step(kOccupants, "press:Create"), step("Setting", "next"), backAngleQuestion(false),
                        step("H-Point Design", "finish"),
                        step(kOccupants, "press:Information", {{kMenu, "occupant_packaging1"}})}));
  std::vector<std::string> listing;
  for (const json& e : testutil::events("listing")) listing.push_back(e["listing"]);
  ASSERT_GE(listing.size(), 3u);
  EXPECT_EQ(listing[0], std::string(29, '-'));
  // The chosen occupant's section, headed by its name.
  EXPECT_NE(std::find(listing.begin(), listing.end(), "occupant_packaging1 "), listing.end());
  EXPECT_EQ(listing.back(), std::string(29, '-'));
  EXPECT_TRUE(testutil::events("exception").empty());
  // The list opened once after the hand-off: the answer after Information
  // went to the same dialog.
  const std::vector<json> shown = lists();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(item(shown[2], kMenu).value, "occupant_packaging1");
  // The first occupant at each opening, then the one chosen.
  EXPECT_EQ(highlights().size(), 3u);
}

// Two vehicle packaging instances: the list says so each time it opens.
TEST_F(OccupantList, TwoVehiclesAreReported) {
  addVehicle(1, 2, 3, "packaging_guideline1");
  addVehicle(1, 2, 3, "packaging_guideline2");
  play(json::array({press("Initializing Error"), step(kVehicle, "next"), press("Initializing Error"),
                    click(1, 0, 3), step(kOccupants, "cancel")}));
  const Message twoVehicles("Initializing Error", {"Only one Vehicle Packaging feature allowed in a part file."});
  EXPECT_EQ(testutil::messages(), (std::vector<Message>{twoVehicles, twoVehicles}));
  EXPECT_EQ(lists().size(), 2u);
}

// The report's job header and comments survive the occupant list and a
// hand-off from it: the vehicle is written with them.
TEST_F(OccupantList, TheReportDataSurvivesAHandOff) {
  const std::vector<std::pair<std::string, std::string>> report = {
      {"job_header?", "True"},      {"vehicle_code", "\"V-1\""}, {"analyst", "\"Ann\""},
      {"department", "\"Body\""},   {"date", "\"2026-12-13\""},  {"comments", "{\"first\",\"second\"}"},
  };
  addVehicle(0, 4, 3, "packaging_guideline1", 0, report);
  openList(json::array({step(kOccupants, "press:Create"), step("Setting", "cancel")}), "finish");
  EXPECT_EQ(dialogsShown(), (std::vector<std::string>{kVehicle, kOccupants, "Setting", kOccupants}));
  for (const auto& [name, literal] : report) EXPECT_EQ(vehicleValue(name.c_str()), literal) << name;
}

// A host call that fails while the list opens, a seat is chosen or an
// occupant deleted is reported, and the edit ends with the part as it was.
class OccupantListFailure : public OccupantList {
 protected:
  void setUpPart() {
    restart();
    addVehicle(0, 4, 3, "packaging_guideline1");
    addOccupant("front_left", 0, 0);
    addOccupant("second_right", 1, 2);
  }
  // How often `call` ran until the user was asked for the answer after
  // `answers`: the script runs out there and stops the run.
  int callsUntil(const char* call, const json& answers) {
    setUpPart();
    host::user().addAll(answers);
    int status[3] = {0, 0, 0};
    EXPECT_THROW(ZR_SAEPGWIZ_edit_ui(featureOf("packaging_guideline1"), nullptr, status), host::ScriptError);
    return host::callCount(call);
  }
};

TEST_F(OccupantListFailure, IsReportedAndThePartKept) {
  const json next = json::array({step(kVehicle, "next")});
  const struct {
    const char* id;
    const char* call;
    json before;
    json answers;
  } cases[] = {
      {"reading the seats as the list opens", "ZR_RL_ask_integer", json::array(), next},
      {"listing the occupants of a chosen seat", "ZR_RL_ask_rules", next, json::array({click(1, 2, 3)})},
      {"reading the seats for a chosen seat", "ZR_RL_ask_integer", next, json::array({click(1, 2, 3)})},
      {"finding the occupant to delete", "KBL_ask_tag_from_name", next,
       json::array({step(kOccupants, "press:Delete"), press("Notification")})},
      {"deleting the occupant", "UPDATE_do_update", next,
       json::array({step(kOccupants, "press:Delete"), press("Notification")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const int nth = callsUntil(c.call, c.before) + 1;
    setUpPart();
    const std::string before = partRules();
    host::armFault({c.call, 4711, nth, 1, "return"});
    json answers = c.before;
    for (const json& a : c.answers) answers.push_back(a);
    edit("packaging_guideline1", answers);
    EXPECT_TRUE(host::faultsNeverFired().empty());
    bool reported = false;
    for (const json& e : testutil::events("exception")) reported = reported || e["exception"] == 4711;
    EXPECT_TRUE(reported);
    EXPECT_EQ(partRules(), before);
  }
}

}  // namespace saepgwiz_occ_test
