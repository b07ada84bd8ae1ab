// The occupant packaging wizard's "Seat Dimension" step, driven through an
// edit run on an occupant of a vehicle packaging layout: what the dialog
// shows (defaults with the occupant's H56, the existing child, the values
// kept over "Illustration"), the seat dimension child it writes, rewrites
// and deletes with the occupant's D-point to floor distance, its check, the
// navigator icon and the class registration.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "host/internal/session.h"
#include "tests/registration_table.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_seat_dim.h"
#include "packaging/zr_vpack_util.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"
#include "tests/transcript_util.h"

namespace saewiz_seat_dim_test {

using json = nlohmann::ordered_json;
using testutil::Message;

constexpr const char* kOption = "Create Criteria Geometry for Basic Seat Dimensions";
constexpr const char* kH56 = "D-point to Floor(H56)";

// The eight fields in index order: label, the name the check gives, the
// parameter it lands in (the occupant's for H56) and the default shown
// (the general vehicle defaults; H56 the occupant's).
struct Field {
  const char* label;
  const char* name;
  const char* parameter;
  const char* shownDefault;
};
const Field kFields[] = {
    {"Cushion Depth(SL9)", "Cushion Depth(SL9)", "cushion_depth", "480.000000"},
    {"Effective Cushion Depth(SL10)", "Effective Cushion Depth(SL10)", "effective_cushion_depth", "430.000000"},
    {"Seat Back Thickness(SL14)", "Seat Back Thickness(SL14)", "seatback_thickness", "100.000000"},
    {"Seat Back Height(SH77)", "Seat Back Height(SH77)", "seatback_height", "600.000000"},
    {"Cushion Width(SW16)", "Cushion Width (SW16)", "cushion_width", "500.000000"},
    {"Cushion Height at front of seat", "Cushion Height at Front of Seat", "cushion_height", "120.000000"},
    {"Cushion Deflection(SH32)", "Cushion Deflection(SH32)", "cushion_deflection", "30.000000"},
    {kH56, "Distance from D-point to floor(H56)", "dis_dpoint_floor", "285.000000"},
};

class SeatDimStep : public saewiztest::OccupantStep {
 protected:
  SeatDimStep() : OccupantStep("Seat Dimension", ZR_SAEWIZ_SEAT_DIM_GROUP) {}

  static std::vector<std::string> children() { return instances(ZR_SAEWIZ_SEAT_DIM_CLASS); }
  // The eight fields of a showing, in index order.
  static std::vector<std::string> fields(const json& items) {
    std::vector<std::string> out;
    for (const Field& f : kFields) out.push_back(valueOf(items, f.label).get<std::string>());
    return out;
  }
  // Typed texts for the eight fields, in index order, while the box is on
  // (by default); then the box as given.
  static json typed(const std::vector<const char*>& texts, bool option = true) {
    json set = json::object();
    for (std::size_t i = 0; i < texts.size(); ++i) set[kFields[i].label] = texts[i];
    set[kOption] = option;
    return set;
  }
};

const std::vector<std::string> kDefaults = {"480.000000", "430.000000", "100.000000", "600.000000",
                                            "500.000000", "120.000000", "30.000000",  "285.000000"};

// ---------------------------------------------------------------------------
// What the dialog shows.

TEST_F(SeatDimStep, TheFirstShowTakesTheDefaultsAndTheOccupantsFloorDistance) {
  struct Case {
    const char* id;
    int row, position, vehicleClass;
    int seatDimOption;  // general default
  } cases[] = {
      {"driver", 0, 0, 0, 1},
      {"front passenger", 0, 2, 0, 1},
      {"rear seat, class B", 2, 1, 1, 1},
      {"box off by default", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    seat(c.row, c.position, c.vehicleClass);
    // The record's own floor distance differs: the dialog shows the
    // occupant's.
    host::session().vehicle.dpointToFloor = 250.0;
    host::session().vehicle.seatDimOption = c.seatDimOption;
    run({answer(nullptr, "cancel")});
    const json items = shown(0);
    EXPECT_EQ(valueOf(items, kOption), c.seatDimOption == 1);
    EXPECT_EQ(fields(items), kDefaults);
    for (const Field& f : kFields) EXPECT_EQ(sensitive(items, f.label), c.seatDimOption == 1) << f.label;
    // The cushion width is labelled as the width.
    EXPECT_FALSE(hasItem(items, "Cushion Height(SW16)"));
    EXPECT_TRUE(children().empty());
  }
}

TEST_F(SeatDimStep, TheBoxSwitchesTheFields) {
  seat(1, 0);
  // Switched off, the fields cannot be typed in.
  EXPECT_THROW(run({answer({{kOption, false}, {"Cushion Depth(SL9)", "1"}}, "cancel")}), host::ScriptError);
  const json left = host::session().transcript.back()["items"];
  for (const Field& f : kFields) EXPECT_FALSE(sensitive(left, f.label)) << f.label;
  // Off by default and switched on, they can.
  seat(1, 0);
  host::session().vehicle.seatDimOption = 0;
  run({answer({{kOption, true}, {"Cushion Depth(SL9)", "1"}}, "cancel")});
  EXPECT_FALSE(sensitive(shown(0), "Cushion Depth(SL9)"));
}

// ---------------------------------------------------------------------------
// What it writes.

TEST_F(SeatDimStep, EachFieldLandsInItsParameter) {
  seat(1, 0);
  run({answer(typed({"401", "402", "403", "404", "400+5", "406", "407", "300"}), "finish")});
  ASSERT_EQ(children(), std::vector<std::string>({"seat_dimension1"}));
  EXPECT_EQ(params("seat_dimension1"),
            "isOccApp=True\n"
            "hpd=Root:occupant_packaging1:\n"
            "cushion_deflection=407.000000\n"
            "seatback_height=404.000000\n"
            "seatback_thickness=403.000000\n"
            "cushion_depth=401.000000\n"
            "effective_cushion_depth=402.000000\n"
            "cushion_width=405.000000\n"
            "cushion_height=406.000000\n");
  EXPECT_EQ(value(kOccupant, "dis_dpoint_floor"), "300.000000");
  // The child takes its occupant's floor distance.
  const std::string* h56 = host::ruleValue(*host::findRule(part, "seat_dimension1"), "dis_dpoint_floor");
  ASSERT_NE(h56, nullptr);
  EXPECT_EQ(*h56, "300.000000");
  EXPECT_EQ(value(kOccupant, "step_status"), stepStatus(true));
}

TEST_F(SeatDimStep, UpdateRewritesTheChildInPlaceAndShowsTheStepAgain) {
  seat(1, 0);
  run({answer(typed({"401", "402", "403", "404", "405", "406", "407", "300"}), "press:Update"),
       answer({{"Cushion Depth(SL9)", "450"}, {kH56, "290"}}, "press:Update"), answer(nullptr, "cancel")});
  // The second show is the step's own values, the third the new ones.
  EXPECT_EQ(fields(shown(1)), std::vector<std::string>({"401.000000", "402.000000", "403.000000", "404.000000",
                                                        "405.000000", "406.000000", "407.000000", "300.000000"}));
  EXPECT_EQ(valueOf(shown(2), "Cushion Depth(SL9)"), "450.000000");
  EXPECT_EQ(valueOf(shown(2), kH56), "290.000000");
  // Cancel undoes the run: nothing of it stays.
  EXPECT_TRUE(children().empty());
  EXPECT_EQ(value(kOccupant, "dis_dpoint_floor"), "285.000000");

  seat(1, 0);
  run({answer(typed({"401", "402", "403", "404", "405", "406", "407", "300"}), "press:Update"),
       answer({{"Cushion Depth(SL9)", "450"}, {kH56, "290"}}, "finish")});
  ASSERT_EQ(children(), std::vector<std::string>({"seat_dimension1"}));
  EXPECT_EQ(value("seat_dimension1", "cushion_depth"), "450.000000");
  EXPECT_EQ(value(kOccupant, "dis_dpoint_floor"), "290.000000");
}

TEST_F(SeatDimStep, TheBoxOffDeletesTheChildAndKeepsTheFloorDistance) {
  seat(1, 0);
  run({answer(typed({"401", "402", "403", "404", "405", "406", "407", "300"}), "finish")});
  ASSERT_EQ(children().size(), 1u);
  // The next edit: the H56 typed before the box goes off is not written.
  run({answer({{kH56, "310"}, {kOption, false}}, "finish")});
  EXPECT_TRUE(children().empty());
  EXPECT_EQ(value(kOccupant, "dis_dpoint_floor"), "300.000000");
  // With no child left the delete changes nothing.
  run({answer(nullptr, "finish")});
  EXPECT_TRUE(children().empty());
}

TEST_F(SeatDimStep, AnEditStartsFromTheChildOnlyWhenTheStepWasDone) {
  seat(1, 0);
  run({answer(typed({"401", "402", "403", "404", "405", "406", "407", "300"}), "finish")});
  // Done: the first show is the child's, H56 from it.
  run({answer(nullptr, "cancel")});
  EXPECT_EQ(valueOf(shown(1), kOption), true);
  EXPECT_EQ(fields(shown(1)), std::vector<std::string>({"401.000000", "402.000000", "403.000000", "404.000000",
                                                        "405.000000", "406.000000", "407.000000", "300.000000"}));
  // Not done, although the child exists: the defaults with the occupant's
  // H56.
  setStepDone(false);
  run({answer(nullptr, "cancel")});
  std::vector<std::string> defaults = kDefaults;
  defaults[ZR_SAEWIZ_SEAT_DIM_H56] = "300.000000";
  EXPECT_EQ(fields(shown(2)), defaults);
  // Done without a child: the box off, the defaults with the occupant's H56.
  seat(1, 0, 0, true);
  run({answer(nullptr, "cancel")});
  EXPECT_EQ(valueOf(shown(0), kOption), false);
  EXPECT_EQ(fields(shown(0)), kDefaults);
}

TEST_F(SeatDimStep, TheIllustrationKeepsWhatWasTyped) {
  seat(1, 0);
  run({answer(typed({"401", "402", "403", "404", "405", "406", "407", "300"}, false), "press:Illustration"),
       {{"dialog", "Illustration"}, {"do", "ok"}}, answer(nullptr, "cancel")});
  EXPECT_EQ(shown(0, "Illustration")[0].value("name", std::string()), "vpack_seat_dimension_illustration.bmp");
  EXPECT_EQ(valueOf(shown(1), kOption), false);
  EXPECT_EQ(fields(shown(1)), std::vector<std::string>({"401.000000", "402.000000", "403.000000", "404.000000",
                                                        "405.000000", "406.000000", "407.000000", "300.000000"}));
  EXPECT_TRUE(children().empty());
}

// ---------------------------------------------------------------------------
// The check.

TEST_F(SeatDimStep, ANegativeValueIsRefusedUnderItsName) {
  for (std::size_t i = 0; i < 8; ++i) {
    for (bool option : {true, false}) {
      SCOPED_TRACE(std::string(kFields[i].label) + (option ? " box on" : " box off"));
      seat(1, 0);
      // The value is typed while the box is on (by default); the box then
      // goes off.
      json set = {{kFields[i].label, "-0.5"}, {kOption, option}};
      run({answer(set, "press:Update"), {{"message", "Input Validation"}, {"press", "OK"}},
           answer({{kOption, true}, {kFields[i].label, "0"}}, "finish")});
      const std::string name = kFields[i].name;
      const Message refused("Input Validation", {name + ":", testutil::kOutside, name + " must be more than 0.0."});
      EXPECT_EQ(testutil::messages(), std::vector<Message>({refused}));
      // The step showed again what was typed; zero passes and is written.
      EXPECT_EQ(valueOf(shown(1), kFields[i].label), "-0.500000");
      ASSERT_EQ(children().size(), 1u);
      if (i != ZR_SAEWIZ_SEAT_DIM_H56) {
        EXPECT_EQ(value(children()[0].c_str(), kFields[i].parameter), "0.000000");
      }
      EXPECT_EQ(value(kOccupant, "dis_dpoint_floor"), i == ZR_SAEWIZ_SEAT_DIM_H56 ? "0.000000" : "285.000000");
    }
  }
}

TEST_F(SeatDimStep, ATextThatIsNoNumberCountsAsZero) {
  seat(1, 0);
  run({answer({{"Cushion Width(SW16)", "not a number"}}, "finish")});
  ASSERT_EQ(children().size(), 1u);
  EXPECT_EQ(value(children()[0].c_str(), "cushion_width"), "0.000000");
  EXPECT_TRUE(testutil::messages().empty());
}

// ---------------------------------------------------------------------------
// Availability, icon and registration.

TEST_F(SeatDimStep, OfferedForEverySeatWithAnOccupantAndTheIconFollowsTheChild) {
  for (const auto& s : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {3, 2}}) {
    SCOPED_TRACE(std::to_string(s.first) + "/" + std::to_string(s.second));
    seat(s.first, s.second);
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_SEAT_DIM_GROUP);
    Corvane::ZR_WIZ_design_step* step = app->askStepOfGroup(ZR_SAEWIZ_SEAT_DIM_GROUP);
    EXPECT_TRUE(group->isAvailable());
    EXPECT_STREQ(group->askIcon(), "questionmark_sc");
    step->setStatus(true);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "checkbox_unchecked_sc");
    ZR_vpack_seat_dim_data_s data = {};
    ZR_VPACK_create_seat_dimension(kOccupant, &data, true);
    step->setStatus(false);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "check_sc");
    EXPECT_EQ(group->askNumChildNodes(), 0u);
    EXPECT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    EXPECT_STREQ(actions[0].label, "Edit");
    SM_free(actions[0].client);
    SM_free(actions);
    // Another occupant's name: no instance, so the group is not offered.
    app->setRuleName("occupant_packaging2");
    EXPECT_FALSE(group->isAvailable());
    EXPECT_STREQ(group->askIcon(), "questionmark_sc");
    OM_delete_object(app);
  }
}

TEST_F(SeatDimStep, TheStepsValueAccessorsHoldToTheirEightIndices) {
  seat(1, 0);
  Corvane::ZR_SAEWIZ_app* app = open();
  auto* step = static_cast<Corvane::ZR_SAEWIZ_seat_dim_step*>(app->askStepOfGroup(ZR_SAEWIZ_SEAT_DIM_GROUP));
  step->setSeatDimValueStr(7, "2*3");
  step->setSeatDimValueStr(8, "99");
  step->setSeatDimValueStr(-1, "99");
  char text[ZR_SAEWIZ_TEXT_SIZE] = "kept";
  double value = -1.0;
  step->askSeatDimValueStr(7, text, &value);
  EXPECT_STREQ(text, "2*3");
  EXPECT_EQ(value, 6.0);
  std::snprintf(text, sizeof text, "kept");
  value = -1.0;
  for (int index : {8, -1}) {
    step->askSeatDimValueStr(index, text, &value);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(value, -1.0);
  }
  OM_delete_object(app);
}

TEST(SeatDimStepRegistration, ClassesAndAttributes) {
  testutil::expectClasses("Corvane::ZR_SAEWIZ", {
      {"Corvane::ZR_SAEWIZ_seat_dim_group", "Corvane::ZR_WIZ_step_group", 0x8000004d, {}},
      {"Corvane::ZR_SAEWIZ_seat_dim_step",
       "Corvane::ZR_WIZ_design_step",
       0x80000058,
       {"SeatDimValue:8000001d:13:201:8", "SeatDimOption:8000001e:0:1:0"}},
  });
}

}  // namespace saewiz_seat_dim_test
