// The seat belt anchorage dialog driven as a user drives it: the blocks
// each standard shows, the back angle clamped to 5 to 40 with its scale
// following, the zone picture the J383 button shows (first rule wins), the
// tether illustration, the SgRP kept as dimensions and as a point through
// the vehicle coordinate system, and an edit on a part without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_SeatBeltAnchorage.h"
#include "host/builders.h"
#include "host/internal/blockui.h"
#include "occupant_checks/zr_sbawiz_defaults.h"
#include "tests/feature_dialogs/dialog_test_util.h"

namespace sba_dialog_test {

using dialogtest::Json;

constexpr const char* kTitle = "Seat Belt Anchorage";
constexpr const char* kEditTitle = "Edit Seat Belt Anchorage";

class SbaDialog : public dialogtest::DialogTest {
 protected:
  // A create that sets `set`, shows the dialog once more and cancels.
  void createAndLook(const Json& set, const Json& more = Json::array()) {
    Json answers = Json::array({{{"dialog", kTitle}, {"set", set}}});
    for (const Json& a : more) answers.push_back(a);
    answers.push_back({{"dialog", kTitle}, {"do", "cancel"}});
    EXPECT_EQ(run(ZR_SeatBeltAnchorage_launch, 0, NULL_TAG, answers), 2);
  }
  // A feature committed straight through the host's builder, with the
  // SgRP dimensions and back angle given.
  tag_t makeFeature(double x, double y, double z, double backAngle) {
    tag_t tag = NULL_TAG;
    EXPECT_EQ(JA_FEATURE_create_seat_belt_anchorage_builder(part, NULL_TAG, &tag), 0);
    auto* builder = static_cast<Corvane::JA_FEATURE_BUILDER*>(TAG_ask_pointer_of_tag(tag));
    builder->askProperty("sgrpXvalDim")->numbers = {x};
    builder->askProperty("sgrpYvalDim")->numbers = {y};
    builder->askProperty("sgrpZvalDim")->numbers = {z};
    builder->askProperty("backAngleDim")->numbers = {backAngle};
    EXPECT_EQ(host::commitFeatureBuilder(builder), 0);
    const tag_t feature = builder->askFeature();
    OM_delete_object(builder);
    return feature;
  }
  static void expectPoint(const Json& shown, const char* block, double x, double y, double z) {
    ASSERT_TRUE(shown.contains(block)) << block;
    EXPECT_NEAR(shown[block][0].get<double>(), x, 1e-9) << block;
    EXPECT_NEAR(shown[block][1].get<double>(), y, 1e-9) << block;
    EXPECT_NEAR(shown[block][2].get<double>(), z, 1e-9) << block;
  }
};

TEST_F(SbaDialog, EachStandardShowsItsButtonsAndOptions) {
  struct Case {
    const char* standard;
    bool j383, j1369, pelvic, position;
  } cases[] = {
      {"J383 Seat Belt Anchorage", true, false, true, false},
      {"J1369 Child Restraint Tether Straps", false, true, false, true},
      {"Both J383 and J1369", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    SetUp();
    createAndLook({{"Standard", c.standard}});
    const Json shown = this->shown(kTitle);
    EXPECT_EQ(shown.contains("J383 Illustration"), c.j383);
    EXPECT_EQ(shown.contains("J1369 Illustration"), c.j1369);
    for (const char* option : {"Anchorage Location", "Belt Routing", "Seat Type"})
      EXPECT_EQ(shown.contains(option), c.pelvic) << option;
    EXPECT_EQ(shown.contains("Seating Position"), c.position);
  }
}

TEST_F(SbaDialog, TheStandardFromTheCustomerDefaultsIsShownAtOnce) {
  host::session().customerDefaults["ZR_SBA_STANDARD"] = "1";
  host::session().customerDefaults["ZR_SBA_SEAT_POSITION"] = "2";
  EXPECT_EQ(run(ZR_SeatBeltAnchorage_launch, 0, NULL_TAG, Json::array({{{"dialog", kTitle}, {"do", "cancel"}}})), 2);
  const Json shown = this->shown(kTitle);
  EXPECT_EQ(shown["Standard"], "J1369 Child Restraint Tether Straps");
  EXPECT_EQ(shown["Seating Position"], "Not Outboard");
  EXPECT_FALSE(shown.contains("J383 Illustration"));
  EXPECT_FALSE(shown.contains("Seat Type"));
}

TEST_F(SbaDialog, TheBackAngleStaysWithinFiveAndFortyAndItsScaleFollows) {
  struct Case {
    const char* block;
    double typed;
    double angle, scale;
  } cases[] = {
      {"Back Angle (A40)", 3.0, 5.0, 5.0},
      {"Back Angle (A40)", 5.0 - 1e-10, 5.0, 5.0},
      {"Back Angle (A40)", 45.0, 40.0, 40.0},
      {"Back Angle (A40)", 40.0 + 1e-10, 40.0, 40.0},
      {"Back Angle (A40)", 27.5, 27.5, 27.5},
      {"back angle scale", 12.0, 12.0, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.typed));
    SetUp();
    createAndLook({{c.block, c.typed}});
    const Json shown = this->shown(kTitle);
    EXPECT_EQ(shown["Back Angle (A40)"].get<double>(), c.angle);
    EXPECT_EQ(shown["back angle scale"].get<double>(), c.scale);
  }
}

TEST_F(SbaDialog, TheJ383ButtonShowsTheZonePictureOfTheFirstRuleThatApplies) {
  struct Case {
    const char* id;
    const char* location;
    const char* routing;
    const char* seatType;
    const char* picture;
  } cases[] = {
      {"seat assembly, whatever else", "Seat Assembly", "To Anchorage", "Movable Rear", "seatbelt_zone_illustration_5"},
      {"vehicle structure, to anchorage", "Vehicle Structure", "To Anchorage", "Fixed", "seatbelt_zone_illustration_4"},
      {"outside seat, movable rear", "Vehicle Structure", "Outside Seat Thru Seat Spring", "Movable Rear",
       "seatbelt_zone_illustration_2"},
      {"outside seat, fixed", "Vehicle Structure", "Outside Seat Thru Seat Spring", "Fixed",
       "seatbelt_zone_illustration_3"},
      {"outside seat, movable front", "Vehicle Structure", "Outside Seat Thru Seat Spring", "Movable Front",
       "seatbelt_zone_illustration_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    createAndLook({{"Anchorage Location", c.location},
                   {"Belt Routing", c.routing},
                   {"Seat Type", c.seatType},
                   {"J383 Illustration", true}},
                  Json::array({{{"dialog", "Illustration"}, {"do", "ok"}}}));
    const std::vector<Json> dialogs = testutil::events("dialog");
    const Json* illustration = nullptr;
    for (const Json& d : dialogs)
      if (d["dialog"] == "Illustration") illustration = &d;
    ASSERT_NE(illustration, nullptr);
    std::vector<std::string> pictures;
    for (const Json& item : (*illustration)["items"])
      if (item.contains("name") && item["name"].get<std::string>().rfind("seatbelt_zone_illustration_", 0) == 0)
        pictures.push_back(item["name"]);
    EXPECT_EQ(pictures, (std::vector<std::string>{c.picture, "seatbelt_zone_illustration_6"}));
    EXPECT_EQ(testutil::events("header").back()["header"],
              "Display illustration for pelvic restraint and upper torso restraint.");
    EXPECT_EQ(testutil::events("builder_action").size(), 1u) << "the button's host action ran";
  }
}

TEST_F(SbaDialog, TheJ1369ButtonShowsTheTetherIllustration) {
  createAndLook({{"Standard", "J1369 Child Restraint Tether Straps"}, {"J1369 Illustration", true}},
                Json::array({{{"dialog", "Illustration"}, {"do", "ok"}}}));
  EXPECT_EQ(testutil::events("header").back()["header"], "Display illustration for child restraint tether straps.");
  const std::vector<Json> dialogs = testutil::events("dialog");
  const Json* illustration = nullptr;
  for (const Json& d : dialogs)
    if (d["dialog"] == "Illustration") illustration = &d;
  ASSERT_NE(illustration, nullptr);
  EXPECT_EQ((*illustration)["items"].size(), 35u);
}

// The vehicle faces the other way, its origin moved: X and Y turn over.
const Json kOrigin = {100.0, 20.0, 50.0};
const Json kMatrix = {-1, 0, 0, 0, -1, 0, 0, 0, 1};

TEST_F(SbaDialog, APickedPointFillsTheDimensionsAndTypedDimensionsMoveThePoint) {
  giveCsys(kOrigin, kMatrix);
  createAndLook({{"sgrpPoint", {-1150.0, 390.0, 690.0}}});
  Json shown = this->shown(kTitle);
  EXPECT_NEAR(shown["Length (L31)"].get<double>(), 1250.0, 1e-9);
  EXPECT_NEAR(shown["Width (W20)"].get<double>(), -370.0, 1e-9);
  EXPECT_NEAR(shown["Height (H70)"].get<double>(), 640.0, 1e-9);

  SetUp();
  giveCsys(kOrigin, kMatrix);
  createAndLook({{"Length (L31)", 1000.0}, {"Width (W20)", 300.0}, {"Height (H70)", 600.0}});
  expectPoint(this->shown(kTitle), "sgrpPoint", 100.0 - 1000.0, 20.0 - 300.0, 650.0);
}

TEST_F(SbaDialog, AnEditShowsTheStoredSgrpAsAPointThroughTheVehicleSystemAndTheAngleOnItsScale) {
  giveCsys(kOrigin, kMatrix);
  const tag_t feature = makeFeature(1250.0, -370.0, 640.0, 24.5);
  int status[3] = {0, 0, 0};
  host::user().addAll(Json::array({{{"dialog", kEditTitle}, {"do", "ok"}}}));
  EXPECT_EQ(ZR_SeatBeltAnchorage_edit_ui(feature, nullptr, status), 1);
  const Json shown = this->shown(kEditTitle);
  expectPoint(shown, "sgrpPoint", 100.0 - 1250.0, 20.0 + 370.0, 690.0);
  EXPECT_EQ(shown["back angle scale"].get<double>(), 24.5);
  EXPECT_EQ(property(feature, "sgrpXvalDim"), "1250");
}

// Without a vehicle coordinate system the dimensions are absolute
// coordinates, in an edit as in a create: a picked point does not set them
// to 0 and typed dimensions do not move the point to the origin.
TEST_F(SbaDialog, AnEditWithoutAVehicleSystemMapsTheSgrpThroughTheAbsoluteOne) {
  struct Case {
    const char* id;
    Json set;
    double dims[3];
    double point[3];
  } cases[] = {
      {"nothing changed", Json::object(), {1250.0, -370.0, 640.0}, {1250.0, -370.0, 640.0}},
      {"a picked point", {{"sgrpPoint", {1400.0, 380.0, 700.0}}}, {1400.0, 380.0, 700.0}, {1400.0, 380.0, 700.0}},
      {"a typed length", {{"Length (L31)", 1300.0}}, {1300.0, -370.0, 640.0}, {1300.0, -370.0, 640.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const tag_t feature = makeFeature(1250.0, -370.0, 640.0, 22.0);
    host::user().addAll(Json::array({{{"dialog", kEditTitle}, {"set", c.set}}, {{"dialog", kEditTitle}, {"do", "ok"}}}));
    int status[3] = {0, 0, 0};
    EXPECT_EQ(ZR_SeatBeltAnchorage_edit_ui(feature, nullptr, status), 1);
    const Json shown = this->shown(kEditTitle);
    EXPECT_EQ(shown["Length (L31)"].get<double>(), c.dims[0]);
    EXPECT_EQ(shown["Width (W20)"].get<double>(), c.dims[1]);
    EXPECT_EQ(shown["Height (H70)"].get<double>(), c.dims[2]);
    expectPoint(shown, "sgrpPoint", c.point[0], c.point[1], c.point[2]);
    EXPECT_EQ(property(feature, "sgrpXvalDim"), std::to_string(static_cast<int>(c.dims[0])));
  }
  double origin[3], matrix[9];
  int type = 0;
  EXPECT_NE(ZR_get_csys(part, origin, matrix, &type), 0) << "an edit makes no vehicle system";
}

// The vehicle system cannot be read when the user picks the SgRP: the
// failure is reported, the update goes on, and the point's coordinates
// reach L31, W20 and H70 (mapped through the absolute system, as on a part
// without one, never through a zeroed system), and OK commits them.
TEST_F(SbaDialog, AFailedVehicleSystemQueryIsReportedAndAPickedSgrpStillReachesTheDimensions) {
  giveCsys(kOrigin, kMatrix);
  // The launcher asks first; the dialog's update second.
  host::armFault({"ZR_get_csys", 4711, 2, 1, "return"});
  EXPECT_EQ(run(ZR_SeatBeltAnchorage_launch, 0, NULL_TAG,
                Json::array({{{"dialog", kTitle}, {"set", {{"sgrpPoint", {-1150.0, 390.0, 690.0}}}}},
                             {{"dialog", kTitle},
                              {"expect", {{"Length (L31)", -1150.0}, {"Width (W20)", 390.0}, {"Height (H70)", 690.0}}},
                              {"do", "ok"}}})),
            1);
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "ZRUI_SeatBeltAnchorage");
  EXPECT_TRUE(testutil::events("message").empty());
  const tag_t feature = features().at(0);
  EXPECT_EQ(property(feature, "sgrpXvalDim"), "-1150");
  EXPECT_EQ(property(feature, "sgrpYvalDim"), "390");
  EXPECT_EQ(property(feature, "sgrpZvalDim"), "690");
}

// The scale holds its limits: a value beyond them is refused by the
// framework with a message, the scale and the angle keep what they held,
// and the commit writes the angle the dialog showed.
TEST_F(SbaDialog, TheBackAngleScaleRefusesAValueBeyondItsLimits) {
  struct Case {
    double typed;
    bool taken;
  } cases[] = {{3.0, false}, {5.0 - 1e-10, false}, {5.0, true}, {40.0, true}, {40.0 + 1e-10, false}, {41.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    Json answers = Json::array({{{"dialog", kTitle}, {"set", {{"back angle scale", c.typed}}}}});
    if (!c.taken) answers.push_back({{"message", kTitle}, {"press", "OK"}});
    answers.push_back({{"dialog", kTitle}, {"do", "ok"}});
    EXPECT_EQ(run(ZR_SeatBeltAnchorage_launch, 0, NULL_TAG, answers), 1);
    ZR_sba_default_value_s defaults;
    ZR_SBAWIZ_read_default_values(&defaults);
    const double angle = c.taken ? c.typed : defaults.A40;
    EXPECT_EQ(this->shown(kTitle)["back angle scale"].get<double>(), angle);
    EXPECT_EQ(std::stod(property(features().at(0), "backAngleDim")), angle);
    const auto messages = testutil::events("message");
    ASSERT_EQ(messages.size(), c.taken ? 0u : 1u);
    if (!c.taken) {
      EXPECT_EQ(messages[0]["lines"], Json::array({"The value must lie between 5 and 40"}));
    }
  }
}

// An edit opens on a part whose vehicle system cannot be read: the failure
// is reported, the stored SgRP is shown through the absolute system, and
// OK keeps the stored dimensions.
TEST_F(SbaDialog, AnEditWhoseVehicleSystemCannotBeReadReportsItAndOpens) {
  giveCsys(kOrigin, kMatrix);
  const tag_t feature = makeFeature(1250.0, -370.0, 640.0, 24.5);
  host::armFault({"ZR_get_csys", 4711, 1, 1, "return"});
  int status[3] = {0, 0, 0};
  host::user().addAll(Json::array({{{"dialog", kEditTitle}, {"do", "ok"}}}));
  EXPECT_EQ(ZR_SeatBeltAnchorage_edit_ui(feature, nullptr, status), 1);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(status[2], 1);
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 4711);
  EXPECT_EQ(reported[0]["file"], "ZRUI_SeatBeltAnchorage");
  expectPoint(this->shown(kEditTitle), "sgrpPoint", 1250.0, -370.0, 640.0);
  EXPECT_EQ(property(feature, "sgrpXvalDim"), "1250");
  EXPECT_EQ(property(feature, "backAngleDim"), "24.5");
}

}  // namespace sba_dialog_test
