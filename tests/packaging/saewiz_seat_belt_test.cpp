// The occupant packaging wizard's "Seat Belt Anchorage" step, driven through
// an edit run on an occupant of a vehicle packaging layout: what the dialog
// offers by seat row and standard, the seat-belt child it writes, rewrites
// and deletes with the occupant's D-point to floor distance, its check, the
// illustrations, Next, the navigator icon and the class registration.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_design_step.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "tests/registration_table.h"
#include "tests/wizard_fixture.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_seat_belt.h"
#include "packaging/zr_vpack_util.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"
#include "tests/transcript_util.h"

namespace saewiz_seat_belt_test {

using json = nlohmann::ordered_json;
using testutil::Message;

constexpr const char* kOcc = "occupant_packaging1";
constexpr const char* kStep = "Seat Belt Anchorage";
constexpr const char* kLocation = "Anchorage Location";
constexpr const char* kRouting = "Belt Routing Type";
constexpr const char* kH56 = "D-point to Floor(H56)";

// The step-status list with every group done but this step's, or all done.
// The finish writes the features of the groups not done; with them done the
// part holds what this step wrote and nothing else.
std::string stepStatus(bool beltDone) {
  std::string text = "{";
  for (int i = 0; i < ZR_SAEWIZ_GROUP_COUNT; ++i)
    text += std::string(i ? "," : "") + (i != ZR_SAEWIZ_SEAT_BELT_GROUP || beltDone ? "True" : "False");
  return text + "}";
}

json belt(json set, const std::string& action) {
  json a = {{"dialog", kStep}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

class SeatBeltStep : public testutil::WizardFixture, public saewiztest::StepReaders {
 protected:
  SeatBeltStep() : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui) {}

  // The part's vehicle coordinate system and packaging layout (left-hand
  // drive, 4 rows of 3), and the occupant of one seat as the H-point design
  // service leaves it (H56 285), with its step-status list.
  void seat(int row, int position, bool beltDone = false) {
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    ZR_vpack_vehicle_data_s vehicle;
    ZR_VPACK_init_vehicle_data(&vehicle);
    ZR_VPACK_create_packaging_guideline(&vehicle, false);
    ZR_HPD_values_ptr values = ZR_HPD_new_values();
    values->layout_row = row;
    values->layout_pos = position;
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, values.get(), kOcc), 0);
    ASSERT_EQ(ZR_RL_create_rule((std::string("root:") + kOcc + ":").c_str(), "step_status",
                                "List Modifiable Parameter", stepStatus(beltDone).c_str()),
              0);
    ASSERT_EQ(UPDATE_do_update(), 0);
  }

  void child(const char* name, const char* ruleClass, const char* options) {
    ASSERT_EQ(saewiztest::createOccupantChild(part, kOcc, name, ruleClass, {{"Options", options}}), 0);
  }

  // An edit run that goes from the first step to this one through the
  // navigator's "Edit" action, then gives these answers. (The action ends
  // the dialog shown when that dialog registered itself as the wizard's
  // current one; one that did not stays, and its Next then goes on from the
  // step the action made current.)
  int run(const std::vector<json>& answers) {
    json all = json::array(
        {{{"dialog", "Setting"}, {"navigator", {{"node", kStep}, {"action", "Edit"}}}, {"do", "next"}}});
    for (const json& a : answers) all.push_back(a);
    return edit(kOcc, all);
  }

  // The occupant's seat-belt children.
  static std::vector<std::string> belts() { return instances(ZR_SAEWIZ_SEAT_BELT_CLASS); }
  // The items of the n-th showing of the step.
  static json shown(int n) { return shownItems(kStep, n); }
};

// ---------------------------------------------------------------------------
// What the dialog offers.

TEST_F(SeatBeltStep, OptionsBySeatRowAndStandard) {
  struct Case {
    const char* id;
    int row, position;
    const char* standard;  // ZR_SBA_STANDARD
    bool beltDone;         // the step counts as visited (no child: both off)
    bool j383, j1369, j1369Visible;
  } cases[] = {
      {"driver, J383", 0, 0, "0", false, true, false, false},
      {"driver, J1369 only", 0, 0, "1", false, false, false, false},
      {"driver, both", 0, 0, "2", false, true, false, false},
      {"front passenger, both", 0, 2, "2", false, true, false, false},
      {"rear outboard, J383", 1, 0, "0", false, true, false, true},
      {"rear outboard, J1369 only", 1, 0, "1", false, false, true, true},
      {"rear inboard, both", 2, 1, "2", false, true, true, true},
      {"rear, visited without a child", 1, 0, "2", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    host::session().customerDefaults["ZR_SBA_STANDARD"] = c.standard;
    host::session().customerDefaults["ZR_SBA_ANCHORAGE_LOCATION"] = "1";
    seat(c.row, c.position, c.beltDone);
    run({belt(nullptr, "cancel")});
    const json items = shown(0);
    EXPECT_EQ(itemNamed(items, "J383")["value"], c.j383);
    EXPECT_EQ(itemNamed(items, "J1369")["value"], c.j1369);
    EXPECT_EQ(itemNamed(items, "J1369").value("visible", true), c.j1369Visible);
    EXPECT_EQ(itemNamed(items, kLocation)["value"], "On Seat Assembly");
    EXPECT_EQ(itemNamed(items, kRouting)["value"], "Belt Outside Seat or Through Seat Springs");
    EXPECT_EQ(itemNamed(items, kH56)["value"], "285.000000");
    // J383 opens the pelvic-restraint options, either standard the floor
    // distance; each illustration follows its standard.
    EXPECT_EQ(itemNamed(items, kLocation).value("sensitive", true), c.j383);
    EXPECT_EQ(itemNamed(items, kRouting).value("sensitive", true), c.j383);
    EXPECT_EQ(itemNamed(items, kH56).value("sensitive", true), c.j383 || c.j1369);
    EXPECT_EQ(itemNamed(items, "Update").value("sensitive", true), true);
    EXPECT_EQ(itemNamed(items, "J383 Illustration").value("sensitive", true), c.j383);
    EXPECT_EQ(itemNamed(items, "J1369 Illustration").value("sensitive", true), c.j1369);
    EXPECT_TRUE(belts().empty());
  }
}

TEST_F(SeatBeltStep, TheTogglesSwitchWhatTheyGovern) {
  // Switched on, J383 opens the options at once.
  host::session().customerDefaults["ZR_SBA_STANDARD"] = "1";
  seat(1, 0);
  run({belt({{"J383", true}, {kLocation, "On Seat Assembly"}}, "cancel")});
  // Switched off, it closes them: the user cannot choose a location.
  start(0);
  seat(1, 0);
  EXPECT_THROW(run({belt({{"J383", false}, {"J1369", true}, {kLocation, "On Seat Assembly"}}, "cancel")}),
               host::ScriptError);
  const json left = host::session().transcript.back()["items"];
  EXPECT_FALSE(itemNamed(left, kLocation).value("sensitive", true));
  EXPECT_FALSE(itemNamed(left, kRouting).value("sensitive", true));
  EXPECT_TRUE(itemNamed(left, kH56).value("sensitive", true));
  EXPECT_FALSE(itemNamed(left, "J383 Illustration").value("sensitive", true));
  EXPECT_TRUE(itemNamed(left, "J1369 Illustration").value("sensitive", true));
}

// ---------------------------------------------------------------------------
// The child it writes.

TEST_F(SeatBeltStep, FinishWritesTheChildAndTheFloorDistance) {
  seat(1, 0);
  run({belt({{"J1369", true}, {kLocation, "On Seat Assembly"}, {kRouting, "Seat Belt Routing to Anchorages"},
             {kH56, "150+150"}},
            "finish")});
  ASSERT_EQ(belts(), std::vector<std::string>({"seat_belt_anchorage1"}));
  EXPECT_EQ(params("seat_belt_anchorage1"),
            "isOccApp=True\n"
            "hpd=Root:occupant_packaging1:\n"
            "options={True, True}\n"
            "anchorage_location=1\n"
            "belt_routing_type=1\n");
  EXPECT_EQ(value(kOcc, "dis_dpoint_floor"), "300.000000");
  // The finish records the step as done.
  EXPECT_EQ(value(kOcc, "step_status"), "{" + std::string("True,True,True,True,True,True,True,True,True,True,True,"
                                                           "True,True,True") + "}");
}

TEST_F(SeatBeltStep, AFrontSeatWritesOnlyTheAnchorageZones) {
  host::session().customerDefaults["ZR_SBA_STANDARD"] = "2";
  seat(0, 2);
  run({belt(nullptr, "finish")});
  ASSERT_EQ(belts().size(), 1u);
  EXPECT_EQ(value(belts()[0].c_str(), "options"), "{True, False}");
  EXPECT_EQ(value(kOcc, "dis_dpoint_floor"), "285.000000");
}

TEST_F(SeatBeltStep, AnEditStartsFromTheChildAndRewritesIt) {
  seat(1, 0);
  run({belt({{"J1369", true}, {kLocation, "On Seat Assembly"}, {kH56, "300"}}, "finish")});
  ASSERT_EQ(belts().size(), 1u);

  // Second run: the first show is the child's; after "Update" the step
  // shows what it holds.
  run({belt({{"J1369", false}, {kH56, "310"}}, "press:Update"), belt(nullptr, "finish")});
  json first = shown(1), again = shown(2);
  EXPECT_EQ(itemNamed(first, "J383")["value"], true);
  EXPECT_EQ(itemNamed(first, "J1369")["value"], true);
  EXPECT_EQ(itemNamed(first, kLocation)["value"], "On Seat Assembly");
  EXPECT_EQ(itemNamed(first, kH56)["value"], "300.000000");
  EXPECT_EQ(itemNamed(again, "J1369")["value"], false);
  EXPECT_EQ(itemNamed(again, kLocation)["value"], "On Seat Assembly");
  EXPECT_EQ(itemNamed(again, kH56)["value"], "310.000000");

  ASSERT_EQ(belts(), std::vector<std::string>({"seat_belt_anchorage1"}));
  EXPECT_EQ(value("seat_belt_anchorage1", "options"), "{True, False}");
  EXPECT_EQ(value("seat_belt_anchorage1", "anchorage_location"), "1");
  EXPECT_EQ(value(kOcc, "dis_dpoint_floor"), "310.000000");
}

TEST_F(SeatBeltStep, BothStandardsOffDeletesTheChildAndKeepsTheDistance) {
  seat(1, 0);
  run({belt({{"J1369", true}}, "finish")});
  ASSERT_EQ(belts().size(), 1u);
  run({belt({{kH56, "50"}, {"J383", false}, {"J1369", false}}, "press:Update"), belt(nullptr, "finish")});
  EXPECT_TRUE(belts().empty());
  EXPECT_EQ(value(kOcc, "dis_dpoint_floor"), "285.000000");
  // With nothing to delete the write changes nothing either.
  run({belt(nullptr, "finish")});
  EXPECT_TRUE(belts().empty());
}

TEST_F(SeatBeltStep, AFloorDistanceOfZeroOrLessIsRefused) {
  const Message refused("Input Validation", {"Distance from D-point to floor(H56):", testutil::kOutside,
                                             "Distance from D-point to floor(H56) must be more than 0.0."});
  struct Case {
    const char* typed;
    const char* shownAgain;
  } cases[] = {{"0", "0.000000"}, {"-5", "-5.000000"}, {"2-3", "-1.000000"}, {"not a number", "0.000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    start(0);
    seat(1, 0);
    // Refused, then left for the step before and finished there: the
    // finish takes the user back to the step with its message, who cancels.
    run({belt({{kH56, c.typed}}, "press:Update"), {{"message", "Input Validation"}, {"press", "OK"}},
         belt(nullptr, "back"), {{"dialog", "Seat Dimension"}, {"do", "finish"}},
         {{"message", "Input Validation"}, {"press", "OK"}}, belt(nullptr, "cancel")});
    EXPECT_EQ(testutil::messages(), std::vector<Message>({refused, refused}));
    EXPECT_EQ(itemNamed(shown(1), kH56)["value"], c.shownAgain);
    EXPECT_TRUE(belts().empty());
    EXPECT_EQ(value(kOcc, "dis_dpoint_floor"), "285.000000");
  }
}

// ---------------------------------------------------------------------------
// Illustrations, Next and the navigator icon.

TEST(SeatBeltPicture, FollowsTheOptionsTheRowAndTheTravel) {
  struct Case {
    int location, routing;
    bool frontRow;
    double travel;
    int picture;
  } cases[] = {
      {1, 0, true, 120.0, 4}, {1, 1, false, 0.0, 4}, {0, 1, true, 120.0, 3}, {0, 1, false, 0.0, 3},
      {0, 0, true, 120.0, 0}, {0, 0, true, 0.1, 2},  {0, 0, true, 0.0, 2},   {0, 0, false, 120.0, 2},
      {2, 0, false, 0.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZR_SAEWIZ_seat_belt_picture(c.location, c.routing, c.frontRow, c.travel), c.picture)
        << c.location << " " << c.routing << " " << c.frontRow << " " << c.travel;
}

TEST_F(SeatBeltStep, TheIllustrationsAndTheStepShownAgain) {
  struct Case {
    const char* location;
    const char* routing;
    const char* picture;
  } cases[] = {
      {"On Seat Assembly", "Belt Outside Seat or Through Seat Springs", "seatbelt_zone_illustration_5"},
      {"On Vehicle Structure", "Seat Belt Routing to Anchorages", "seatbelt_zone_illustration_4"},
      // A rear seat.
      {"On Vehicle Structure", "Belt Outside Seat or Through Seat Springs", "seatbelt_zone_illustration_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    start(0);
    seat(1, 0);
    run({belt({{"J1369", true}, {kLocation, c.location}, {kRouting, c.routing}, {kH56, "290"}},
              "press:J383 Illustration"),
         {{"dialog", "Illustration"}, {"do", "ok"}}, belt(nullptr, "press:J1369 Illustration"),
         {{"dialog", "Illustration"}, {"do", "ok"}}, belt(nullptr, "cancel")});
    std::vector<std::string> headers;
    for (const json& e : testutil::events("header")) headers.push_back(e["header"]);
    EXPECT_EQ(headers, std::vector<std::string>({"Display illustration for pelvic restraint and upper torso restraint.",
                                                 "Display illustration for child restraint tether straps."}));
    // The zone dialog's first picture is the one chosen.
    std::string picture;
    for (const json& d : testutil::events("dialog"))
      if (d["dialog"] == "Illustration" && picture.empty())
        for (const json& i : d["items"])
          if (picture.empty() && i.value("kind", std::string()) == "bitmap") picture = i.value("name", std::string());
    EXPECT_EQ(picture, c.picture);
    // Shown again after each illustration with the values it held, not the
    // defaults.
    for (int n : {1, 2}) {
      const json items = shown(n);
      EXPECT_EQ(itemNamed(items, "J1369")["value"], true);
      EXPECT_EQ(itemNamed(items, kLocation)["value"], c.location);
      EXPECT_EQ(itemNamed(items, kRouting)["value"], c.routing);
      EXPECT_EQ(itemNamed(items, kH56)["value"], "290.000000");
    }
    EXPECT_TRUE(belts().empty());
  }
}

TEST_F(SeatBeltStep, NextNeedsTheOccupantsEyellipse) {
  struct Case {
    const char* id;
    const char* options;  // of the occupant's eyellipse-class child; null: none
    bool next;
  } cases[] = {
      {"no eyellipse", nullptr, false},
      {"a head contour only", "{False,True,False}", false},
      {"an eyellipse", "{True,False,False}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    seat(0, 0);
    if (c.options) child("eye1", "%kz_zr_extract_eyellipse", c.options);
    if (c.next) {
      // The driver goes on to the vision angles, with the seat belt written.
      run({belt(nullptr, "next"), {{"dialog", "Vision Angle"}, {"do", "finish"}}});
      EXPECT_EQ(belts().size(), 1u);
    } else {
      EXPECT_THROW(run({belt(nullptr, "next")}), host::ScriptError);
      EXPECT_NE(host::session().transcript.back().value("error", std::string()).find("Next is not available"),
                std::string::npos);
    }
  }
}

TEST_F(SeatBeltStep, TheIconFollowsTheChildAndTheVisit) {
  seat(1, 0);
  Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
  ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOcc)->feature);
  Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_SEAT_BELT_GROUP);
  Corvane::ZR_WIZ_design_step* step = app->askStepOfGroup(ZR_SAEWIZ_SEAT_BELT_GROUP);
  EXPECT_TRUE(group->isAvailable());
  EXPECT_STREQ(group->askIcon(), "questionmark_sc");
  step->setStatus(true);
  group->isAvailable();
  EXPECT_STREQ(group->askIcon(), "checkbox_unchecked_sc");
  ZR_vpack_seat_belt_data_s data = {true, false, 0, 0};
  ZR_VPACK_create_seat_belt(kOcc, &data, true);
  step->setStatus(false);
  group->isAvailable();
  EXPECT_STREQ(group->askIcon(), "check_sc");
  // Another occupant's name: no instance, so the group is not offered.
  app->setRuleName("occupant_packaging2");
  EXPECT_FALSE(group->isAvailable());
  EXPECT_STREQ(group->askIcon(), "questionmark_sc");
  OM_delete_object(app);
}

// ---------------------------------------------------------------------------
// Registration.

TEST(SeatBeltStepRegistration, ClassesAndAttributes) {
  testutil::expectClasses("Corvane::ZR_SAEWIZ", {
      {"Corvane::ZR_SAEWIZ_seat_belt_group", "Corvane::ZR_WIZ_step_group", 0x8000004e, {}},
      {"Corvane::ZR_SAEWIZ_seat_belt_step",
       "Corvane::ZR_WIZ_design_step",
       0x80000059,
       {"DFDist:80000022:13:201:0", "AnchLoc:80000020:3:1:0", "RoutingType:80000021:3:1:0",
        "BeltStandard:8000001f:0:1:2"}},
  });
}

}  // namespace saewiz_seat_belt_test
