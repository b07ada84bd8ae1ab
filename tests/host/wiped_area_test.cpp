// The windshield vision zones rule class's wiped percentages, computed from
// the session's geometry: the test areas seen from the eyes on the
// windshield's face, against the area the wiper blades sweep; a driver on
// the right sees the mirror image of one on the left; without geometry to
// judge by, the declared defaults stay, and a session's value still wins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

#include "host/internal/expr.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/rules.h"
#include "host_test_util.h"

namespace wiped_area_test {

using Point = std::array<double, 3>;

// A point of the glass: `y` across, `t` from its lower border (0) to its
// upper one (1), 1300 mm wide and 640 mm up the glass.
Point glass(double y, double t) { return {1400 + 500 * t, y, 900 + 400 * t}; }

// An ECE run on the driver's side `side` (-1 left, 1 right): V1 and V2, the
// pivots at the glass's outer lower corner and middle, the wiper's arms,
// blades and wipe, its park and blade angles the side's tandem defaults.
struct Glazing {
  int side = -1;
  double arm = 550, blade = 500, wipe = 90;
  bool pivots = true;
  bool face = true;         // the windshield face has its boundary
  double eyeX = 2450;       // the V points' length coordinate
};

class WipedArea : public hosttest::FreshPartTest {
 protected:
  void start(int units) override {
    FreshPartTest::start(units);
    KBL_init_part(part);
  }
  tag_t point(const Point& p) {
    host::Entity e;
    e.type = host::kTypePoint;
    e.pos[0] = p[0], e.pos[1] = p[1], e.pos[2] = p[2];
    return host::addObject(part, e);
  }
  tag_t face(bool boundary) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    if (boundary)
      for (const Point& p : {glass(-650, 0), glass(650, 0), glass(650, 1), glass(-650, 1)})
        e.data.insert(e.data.end(), p.begin(), p.end());
    return host::addObject(part, e);
  }
  // Writes the instance and answers its two percentages ("" for none).
  std::array<std::string, 2> percents(const Glazing& s) {
    const double y = s.side * 370;
    const std::string v1 = std::to_string(point({s.eyeX, y, 1150}));
    const std::string v2 = std::to_string(point({s.eyeX, y, 1074}));
    const std::string glassTag = std::to_string(face(s.face));
    const std::string left = s.pivots ? std::to_string(point(glass(s.side * 600, 0))) : "0";
    const std::string right = s.pivots ? std::to_string(point(glass(0, 0))) : "0";
    // The left-hand drive's tandem parks at 170 degrees with blades at 10,
    // its mirror image at 10 and -10; the outer wiper is the driver's.
    const std::string park = s.side < 0 ? "170" : "10", bladeAngle = s.side < 0 ? "10" : "-10";
    const std::string arm = std::to_string(s.arm), blade = std::to_string(s.blade), wipe = std::to_string(s.wipe);
    const std::vector<std::pair<std::string, std::string>> params = {
        {"Input_Method", "1"},
        {"ECE_Left_Side", s.side < 0 ? "True" : "False"},
        {"V1_Point", v1},
        {"V2_Point", v2},
        {"Standard", "2"},
        {"Windshield", "{" + glassTag + "}"},
        {"windshield_collector", "{}"},
        {"Wiped_Area_visi", "True"},
        {"Wiper_System_Type", "0"},
        {"Wiper_Left_Arm_Length", arm},
        {"Wiper_Right_Arm_Length", arm},
        {"Wiper_Left_Blade_Length", blade},
        {"Wiper_Right_Blade_Length", blade},
        {"Wiper_Left_Park_Angle", park},
        {"Wiper_Right_Park_Angle", park},
        {"Wiper_Left_Wipe_Angle", wipe},
        {"Wiper_Right_Wipe_Angle", wipe},
        {"Wiper_Left_Blade_Angle", bladeAngle},
        {"Wiper_Right_Blade_Angle", bladeAngle},
        {"Wiper_Left_Pivot_Point", s.side < 0 ? left : right},
        {"Wiper_Right_Pivot_Point", s.side < 0 ? right : left},
        {"Area_A_Required_Percent", "98"},
        {"Area_B_Required_Percent", "80"},
        {"Required_Percent_Source_Type", "0"},
        {"Required_Percent_Project_Name", "\"Pre-Defined Standard\""},
        {"Required_Percent_Property_Names", "{\"Percent Area A\",\"Percent Area B\"}"},
    };
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) names.push_back(n.c_str()), values.push_back(v.c_str());
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", "ws1", "%kz_zr_windshield_vision_zones",
                                      static_cast<int>(names.size()), names.data(), values.data()),
              0);
    std::array<std::string, 2> out;
    for (int i = 0; i < 2; ++i) {
      double value = 0;
      const std::string name = i == 0 ? "Percent_Wiped_A_exp" : "Percent_Wiped_B_exp";
      if (host::expressionValue(*host::findPart(part), name, &value) == 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        out[static_cast<std::size_t>(i)] = text;
      }
    }
    return out;
  }
};

TEST_F(WipedArea, ThePercentagesComeFromTheSweptAreaOverEachTestArea) {
  struct Case {
    const char* id;
    Glazing setup;
    std::array<std::string, 2> percents;  // fields A and B
  };
  Glazing shortArms;
  shortArms.arm = 60, shortArms.blade = 40;
  Glazing widerWipe;
  widerWipe.arm = 500, widerWipe.blade = 500, widerWipe.wipe = 110;
  Glazing noPivots;
  noPivots.pivots = false;
  Glazing noBoundary;
  noBoundary.face = false;
  Glazing eyesAhead;
  eyesAhead.eyeX = 1300;
  Glazing rightHand;
  rightHand.side = 1;
  const Case cases[] = {
      {"the example's wiper", Glazing(), {"87.89", "85.09"}},
      {"the mirror image for a driver on the right", rightHand, {"87.89", "85.09"}},
      {"arms too short to reach the fields", shortArms, {"0.00", "0.00"}},
      {"shorter arms wiping wider clear field A", widerWipe, {"100.00", "94.47"}},
      {"no pivots: the defaults", noPivots, {"98.50", "95.00"}},
      {"a face without a boundary: the defaults", noBoundary, {"98.50", "95.00"}},
      {"eyes ahead of the glass: no field on it, the defaults", eyesAhead, {"98.50", "95.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    EXPECT_EQ(percents(c.setup), c.percents);
  }
}

// A session's percentage wins over the computed one.
TEST_F(WipedArea, ASessionsPercentageWins) {
  host::session().outputs["%kz_zr_windshield_vision_zones"]["Percent_Wiped_A"] = "70";
  EXPECT_EQ(percents(Glazing()), (std::array<std::string, 2>{"70.00", "85.09"}));
}

}  // namespace wiped_area_test
