// The windshield shade band check as the host computes it from the
// session's geometry: the windshield's faces sewn into one piece, the shade
// band curves projected onto it, an open chain trimming it from border to
// border, and the offset that must stay in the region kept in view; a
// session's answer still wins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

#include "host/curvecheck.h"
#include "host/internal/session.h"
#include "host_test_util.h"

namespace shade_band_check_test {

using Point = std::array<double, 3>;

// A point of the windshield's plane: `y` across, `t` from 0 at its lower
// border to 1 at its upper one (500 mm up the glass).
Point at(double y, double t, double above = 0.0) {
  // The glass rises 300 mm back and 400 mm up; `above` leaves its plane
  // along its normal (0, -0.8, 0.6 scaled to x and z).
  return {1400 + 300 * t - 0.8 * above, y, 900 + 400 * t + 0.6 * above};
}

using Polyline = std::vector<Point>;

// The whole glass, 1200 mm across.
const Polyline kGlass = {at(-600, 0), at(600, 0), at(600, 1), at(-600, 1)};

// The closed rectangle of four curves from y0 to y1 and t0 to t1.
std::vector<Polyline> loop(double y0, double y1, double t0, double t1) {
  return {{at(y0, t0), at(y1, t0)}, {at(y1, t0), at(y1, t1)}, {at(y1, t1), at(y0, t1)}, {at(y0, t1), at(y0, t0)}};
}
std::vector<Polyline> twoLoops() {
  std::vector<Polyline> curves = loop(-500, -100, 0.2, 0.8);
  for (const Polyline& c : loop(100, 500, 0.2, 0.8)) curves.push_back(c);
  return curves;
}

class ShadeBandCheck : public hosttest::FreshPartTest {
 protected:
  // A face of the boundary, or a curve through the points.
  tag_t object(int type, int subtype, const Polyline& points) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    for (const Point& p : points) e.data.insert(e.data.end(), p.begin(), p.end());
    if (!points.empty()) e.pos[0] = points[0][0], e.pos[1] = points[0][1], e.pos[2] = points[0][2];
    return host::addObject(part, e);
  }
  int check(const std::vector<Polyline>& faces, const std::vector<Polyline>& curves, double offset) {
    std::vector<tag_t> windshield, band;
    for (const Polyline& f : faces) windshield.push_back(object(host::kTypeSolid, host::kSolidFace, f));
    for (const Polyline& c : curves) band.push_back(object(host::kTypeCurve, 0, c));
    return HK_ZR_WS_check_serigrafia_status(static_cast<int>(windshield.size()), windshield.data(),
                                            static_cast<int>(band.size()), band.empty() ? nullptr : band.data(),
                                            offset);
  }
};

TEST_F(ShadeBandCheck, TheCodeIsTheStepTheWindshieldsGeometryFails) {
  struct Case {
    const char* id;
    std::vector<Polyline> faces;
    std::vector<Polyline> curves;
    double offset;
    int code;
  };
  const Polyline left = {at(-600, 0), at(0, 0), at(0, 1), at(-600, 1)};
  const Polyline right = {at(0, 0), at(600, 0), at(600, 1), at(0, 1)};
  const Polyline apart = {at(-600, 0), at(-10, 0), at(-10, 1), at(-600, 1)};
  const Case cases[] = {
      {"the border offset by an inch", {kGlass}, {}, 25.4, 0},
      {"the border offset by more than half the glass", {kGlass}, {}, 260, 5},
      {"a negative offset", {kGlass}, {}, -1, 5},
      {"two halves sharing their middle edge", {left, right}, {}, 25.4, 0},
      {"two halves apart", {apart, right}, {}, 25.4, 2},
      {"a closed loop inside the glass", {kGlass}, loop(-500, 500, 0.2, 0.8), 20, 0},
      {"a closed loop offset past its middle", {kGlass}, loop(-500, 500, 0.2, 0.8), 160, 5},
      {"two closed loops", {kGlass}, twoLoops(), 20, 1},
      {"an open chain from border to border",
       {kGlass},
       {{at(-600, 0.85), at(0, 0.8)}, {at(0, 0.8), at(600, 0.85)}},
       25.4,
       0},
      {"an open chain that stops short of the border",
       {kGlass},
       {{at(-500, 0.85), at(0, 0.8)}, {at(0, 0.8), at(500, 0.85)}},
       25.4,
       4},
      {"an open chain offset off the glass", {kGlass}, {{at(-600, 0.8), at(600, 0.8)}}, 450, 5},
      {"a curve above the glass projects onto it", {kGlass}, {{at(-600, 0.8, 40), at(600, 0.8, 40)}}, 25.4, 0},
      {"a curve beyond the glass's upper border", {kGlass}, {{at(-600, 0.9), at(600, 1.1)}}, 25.4, 3},
      {"a curve of one point gives nothing to judge", {kGlass}, {{at(0, 0.5)}}, 25.4, 0},
      {"a face without a boundary: the offset's sign only", {{}}, {{at(0, 2), at(10, 2)}}, 25.4, 0},
      {"no windshield", {}, {}, 25.4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    EXPECT_EQ(check(c.faces, c.curves, c.offset), c.code);
  }
}

// A session's answer wins over the geometry, and a code that is not the
// check's passes through as the host's error.
TEST_F(ShadeBandCheck, ASessionsAnswerWins) {
  for (int answer : {0, 4, 640001}) {
    SCOPED_TRACE(answer);
    host::session().outputs["HK_ZR_WS_check_serigrafia_status"] = answer;
    EXPECT_EQ(check({kGlass}, {}, 260), answer);
  }
}

}  // namespace shade_band_check_test
