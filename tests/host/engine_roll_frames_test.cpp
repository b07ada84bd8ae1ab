// The engine-roll services' one frame convention and the envelope's
// offset: the displaced clearance dataset and the envelope rule class
// carry the engine from the first load case's frame to each case's alike
// (with a roll file whose first case is not the identity); an offset
// grows the engine by that distance within its stated bound (a box, a
// needle, a plate, a line, a point) and a negative one moves every face of
// the engine's hull in (a cone, a box, a plate).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "host/clearance.h"
#include "host/engineroll.h"
#include "host/internal/chull.h"
#include "host/internal/clearance.h"
#include "host/internal/engineroll.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host_test_util.h"

namespace engine_roll_frames_test {

const std::string kRollFile = std::string(TESSUN_SOURCE_DIR) + "/examples/rolls/engine-3-cases.roll";

std::vector<double> boxPoints(double a, double b, double c) {
  std::vector<double> xyz;
  for (int i = 0; i < 8; ++i) xyz.insert(xyz.end(), {(i & 1) * a, ((i >> 1) & 1) * b, ((i >> 2) & 1) * c});
  return xyz;
}

// The points turned by the rotation whose rows are `r`, then moved by t.
std::vector<double> moved(const std::vector<double>& xyz, const double r[9], const double t[3]) {
  std::vector<double> out;
  for (std::size_t i = 0; i < xyz.size(); i += 3)
    for (int k = 0; k < 3; ++k)
      out.push_back(r[3 * k] * xyz[i] + r[3 * k + 1] * xyz[i + 1] + r[3 * k + 2] * xyz[i + 2] + t[k]);
  return out;
}

std::string nine(const double v[9]) {
  std::string out = "{";
  for (int k = 0; k < 9; ++k) {
    char number[40];
    std::snprintf(number, sizeof number, "%s%.17g", k ? "," : "", v[k]);
    out += number;
  }
  return out + "}";
}

class EngineRollFrames : public hosttest::FreshPartTest {
 protected:
  void SetUp() override {
    hosttest::FreshPartTest::SetUp();
    KBL_init_part(part);
  }
  // Saves the engine's points as the points list the envelope builds from.
  void engine(const std::vector<double>& xyz) {
    ASSERT_EQ(ZR_EVE_save_sampling_points(static_cast<int>(xyz.size() / 3), 0, xyz.data(), nullptr), 0);
  }
  // Writes an envelope instance and gives its body.
  const host::Entity* envelope(const std::string& motionPath, const std::string& offset, const double reference[9]) {
    const std::string spec = "{class;%kz_zr_eve_envelope;objs;{};motion_path;" + motionPath +
                             ";offset_method;ENLARGE;offset;" + offset + ";comps;{};objs_csys;" + nine(reference) +
                             ";ref_chain;\"Root:eve1:\";envelope_option;0}";
    EXPECT_EQ(ZR_RL_create_rule_no_update("root:", "eve1", "child", spec.c_str(), nullptr), 0);
    int body = 0;
    EXPECT_EQ(ZR_RL_ask_integer("Root:eve1:target_obj_tag:", &body), 0);
    return host::viewObject(static_cast<tag_t>(body));
  }
};

TEST_F(EngineRollFrames, TheDisplacedDatasetAndTheEnvelopeCarryTheEngineAlike) {
  char** names = nullptr;
  ENGINE_ROLL_points_p* points = nullptr;
  int count = 0;
  ENGINE_ROLL_extract_displace_data(kRollFile.c_str(), &names, &points, &count);
  ASSERT_EQ(count, 3);
  std::vector<ENGINE_ROLL_points_s> cases;
  for (int i = 0; i < count; ++i) {
    cases.push_back(*points[i]);
    SM_free(names[i]);
    SM_free(points[i]);
  }
  SM_free(names);
  SM_free(points);
  // The first case is no identity: its frame is raised and tilted.
  double first[9];
  ASSERT_EQ(ZR_EVEWIZ_create_reference_csys(&cases[0], first), 0);
  ASSERT_GT(std::fabs(first[2]), 6);

  tag_t dataset = NULL_TAG;
  ASSERT_EQ(CLEAR_create_displaced_dataset(part, "EVE_NAV", &dataset), 0);
  ASSERT_EQ(ENGINE_ROLL_process_displace_file(dataset, kRollFile.c_str()), 0);
  const std::vector<host::ClearanceConfiguration> configurations =
      host::clearanceConfigurations(*host::viewObject(dataset));
  ASSERT_EQ(configurations.size(), 3u);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(configurations[0].matrix[k], k % 5 == 0 ? 1 : 0, 1e-12) << k;

  // The engine as modelled, where the first case has it; the envelope
  // rule class, given the frame of the first case as the wizard writes it
  // (origin, unit X, unit Y) and one load case at a time with no offset,
  // puts its corners where the dataset's configuration moves them.
  const std::vector<double> tetra = {1200, -350, 400, 1260, -350, 400, 1200, -290, 400, 1200, -350, 460};
  engine(tetra);
  for (std::size_t j = 0; j < cases.size(); ++j) {
    SCOPED_TRACE(configurations[j].name);
    const double* c = &cases[j].origin[0];
    const double values[9] = {c[0],
                              c[1],
                              c[2],
                              cases[j].x_point[0],
                              cases[j].x_point[1],
                              cases[j].x_point[2],
                              cases[j].y_point[0],
                              cases[j].y_point[1],
                              cases[j].y_point[2]};
    const host::Entity* body = envelope("{" + nine(values) + "}", "{{1,0}}", first);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->meshVertices.size(), tetra.size());
    const double* m = configurations[j].matrix;
    for (std::size_t i = 0; i < tetra.size(); i += 3) {
      double expected[3];
      for (int r = 0; r < 3; ++r)
        expected[r] = m[4 * r] * tetra[i] + m[4 * r + 1] * tetra[i + 1] + m[4 * r + 2] * tetra[i + 2] + m[4 * r + 3];
      bool found = false;
      for (std::size_t v = 0; v < body->meshVertices.size(); v += 3)
        found = found || (std::fabs(body->meshVertices[v] - expected[0]) < 1e-9 &&
                          std::fabs(body->meshVertices[v + 1] - expected[1]) < 1e-9 &&
                          std::fabs(body->meshVertices[v + 2] - expected[2]) < 1e-9);
      EXPECT_TRUE(found) << "corner " << i / 3 << " at " << expected[0] << " " << expected[1] << " " << expected[2];
    }
  }
}

TEST_F(EngineRollFrames, EveryFaceOfTheEnvelopeClearsTheEngineByTheOffset) {
  // A turn of 30 degrees about Z, then of 20 about X.
  const double cz = std::cos(0.5235987755982988), sz = std::sin(0.5235987755982988);
  const double cx = std::cos(0.3490658503988659), sx = std::sin(0.3490658503988659);
  const double turned[9] = {cz, -sz, 0, cx * sz, cx * cz, -sx, sx * sz, sx * cz, cx};
  const double at[3] = {250, -40, 95};
  struct Case {
    const char* id;
    std::vector<double> engine;
    std::string motionPath;  // one load case
  };
  const std::vector<Case> cases = {
      {"a box", boxPoints(100, 60, 40), "{{0,0,0,1,0,0,0,1,0}}"},
      {"a turned box", moved(boxPoints(100, 60, 40), turned, at), "{{0,0,0,1,0,0,0,1,0}}"},
      {"a box at a turned load case", boxPoints(100, 60, 40), "{{10,20,30,10.8,20.5,30.3,9.6,20.9,30.1}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine(c.engine);
    const double reference[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const host::Entity* body = envelope(c.motionPath, "{{1,20}}", reference);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->meshTriangles.empty());
    // The engine where the load case puts it: the frame of the motion path.
    std::vector<double> placed = c.engine;
    {
      const host::RuleValue path = host::parseRuleLiteral(c.motionPath);
      double v[9];
      for (int k = 0; k < 9; ++k) v[k] = path.items[0].items[static_cast<std::size_t>(k)].number;
      ENGINE_ROLL_points_s from{}, to{};
      for (int k = 0; k < 3; ++k) {
        from.origin[k] = 0;
        from.x_point[k] = k == 0 ? 1 : 0;
        from.y_point[k] = k == 1 ? 1 : 0;
        to.origin[k] = v[k];
        to.x_point[k] = v[3 + k];
        to.y_point[k] = v[6 + k];
      }
      double m[16];
      host::loadCaseMotion(from, to, m);
      const double r[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
      const double t[3] = {m[3], m[7], m[11]};
      placed = moved(c.engine, r, t);
    }
    // Each face: how far inside it the engine's nearest corner lies.
    double least = 1e300, most = -1e300;
    const std::vector<double>& v = body->meshVertices;
    for (std::size_t t = 0; t < body->meshTriangles.size(); t += 3) {
      const double* a = &v[3 * static_cast<std::size_t>(body->meshTriangles[t])];
      const double* b = &v[3 * static_cast<std::size_t>(body->meshTriangles[t + 1])];
      const double* d = &v[3 * static_cast<std::size_t>(body->meshTriangles[t + 2])];
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
      double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
      const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (double& k : n) k /= len;
      double clearance = 1e300;
      for (std::size_t i = 0; i < placed.size(); i += 3)
        clearance = std::min(clearance,
                             n[0] * (a[0] - placed[i]) + n[1] * (a[1] - placed[i + 1]) + n[2] * (a[2] - placed[i + 2]));
      least = std::min(least, clearance);
      most = std::max(most, clearance);
    }
    // Every face clears the engine by the offset, and none by more than
    // the offset's stated bound past it.
    EXPECT_GE(least, 20 - 1e-9);
    EXPECT_LE(most, 20 * (1 + host::offsetBound()) + 1e-9);
  }
}

// The distance from p to the hull of the points `e`, for p outside it:
// the least distance to a triangle of any three of them (or to a segment
// or a point), measured the slow way.
double outsideDistance(const double* p, const std::vector<double>& e) {
  auto segment = [&](const double* a, const double* b) {
    double d[3], w[3];
    for (int k = 0; k < 3; ++k) {
      d[k] = b[k] - a[k];
      w[k] = p[k] - a[k];
    }
    const double len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double t = len2 > 0 ? (w[0] * d[0] + w[1] * d[1] + w[2] * d[2]) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::sqrt(std::pow(w[0] - t * d[0], 2) + std::pow(w[1] - t * d[1], 2) + std::pow(w[2] - t * d[2], 2));
  };
  const std::size_t n = e.size() / 3;
  double best = 1e300;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i; j < n; ++j) {
      const double *a = &e[3 * i], *b = &e[3 * j];
      best = std::min(best, segment(a, b));
      for (std::size_t k = j + 1; k < n; ++k) {
        const double* c = &e[3 * k];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double nrm[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double n2 = nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2];
        if (n2 <= 0) continue;
        const double w[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
        const double h = (w[0] * nrm[0] + w[1] * nrm[1] + w[2] * nrm[2]) / n2;
        const double q[3] = {w[0] - h * nrm[0], w[1] - h * nrm[1], w[2] - h * nrm[2]};
        // The foot's barycentric weights of b and c.
        const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        const double uv = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
        const double qu = q[0] * u[0] + q[1] * u[1] + q[2] * u[2], qv = q[0] * v[0] + q[1] * v[1] + q[2] * v[2];
        const double det = uu * vv - uv * uv;
        const double s = (qu * vv - qv * uv) / det, t = (qv * uu - qu * uv) / det;
        if (s >= 0 && t >= 0 && s + t <= 1) best = std::min(best, std::fabs(h) * std::sqrt(n2));
        best = std::min({best, segment(b, c), segment(a, c)});
      }
    }
  return best;
}

// Directions spread evenly over the sphere.
std::vector<double> spread(int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    const double z = 1 - 2 * (i + 0.5) / count, r = std::sqrt(1 - z * z), f = i * 2.399963229728653;
    out.insert(out.end(), {r * std::cos(f), r * std::sin(f), z});
  }
  return out;
}

double highest(const std::vector<double>& xyz, const double* u) {
  double best = -1e300;
  for (std::size_t i = 0; i < xyz.size(); i += 3) best = std::max(best, xyz[i] * u[0] + xyz[i + 1] * u[1] + xyz[i + 2] * u[2]);
  return best;
}

TEST_F(EngineRollFrames, AGrownEngineHoldsEveryPointAtTheOffsetAndStaysWithinTheBound) {
  // The offset's bound is small: the ball of directions reaches at most 2%
  // past the offset.
  EXPECT_GT(host::offsetBound(), 0);
  EXPECT_LT(host::offsetBound(), 0.02);
  std::vector<double> needle;
  for (int i = 0; i < 12; ++i) {
    const double f = 2 * 3.14159265358979323846 * i / 12;
    needle.insert(needle.end(), {5 * std::cos(f), 5 * std::sin(f), 0});
  }
  needle.insert(needle.end(), {0, 0, 100});
  struct Case {
    const char* id;
    std::vector<double> engine;
  };
  const std::vector<Case> cases = {
      {"a box", boxPoints(10, 20, 30)},
      {"a needle of radius 5 and height 100", needle},
      {"a plate", {0, 0, 0, 50, 0, 0, 50, 40, 0, 0, 40, 0, 25, 20, 0}},
      {"a line", {0, 0, 0, 100, 0, 0}},
      {"a point", {5, 6, 7}},
      {"three points", {0, 0, 0, 30, 0, 0, 0, 30, 0}},
  };
  const double offset = 20;
  const std::vector<double> directions = spread(400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<double> grown = host::offsetHull(c.engine, offset);
    ASSERT_FALSE(grown.empty());
    // Every point at the offset's distance from the engine lies inside:
    // along every direction the grown hull reaches the offset past it.
    for (std::size_t k = 0; k < directions.size(); k += 3)
      EXPECT_GE(highest(grown, &directions[k]), highest(c.engine, &directions[k]) + offset - 1e-9) << "direction " << k / 3;
    // No point of the grown hull (its vertices bound it) lies farther than
    // the offset and its bound from the engine.
    double farthest = 0;
    for (std::size_t i = 0; i < grown.size(); i += 3) farthest = std::max(farthest, outsideDistance(&grown[i], c.engine));
    EXPECT_LE(farthest, offset * (1 + host::offsetBound()) + 1e-9);
    EXPECT_GE(farthest, offset);
  }
}

TEST_F(EngineRollFrames, AShrunkEngineMovesEveryFaceInAndIsEmptyOnlyWhenTheyLeaveNoRoom) {
  // A cone of radius 50 and height 100 at -3: its base moves up by 3, its
  // tip down by 3 over the sine of the half angle of its faces.
  std::vector<double> cone;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < 64; ++i) cone.insert(cone.end(), {50 * std::cos(2 * pi * i / 64), 50 * std::sin(2 * pi * i / 64), 0});
  cone.insert(cone.end(), {0, 0, 100});
  const std::vector<double> shrunk = host::offsetHull(cone, -3);
  ASSERT_GT(shrunk.size(), 3 * 64u);
  double low = 1e300, high = -1e300, wide = 0;
  for (std::size_t i = 0; i < shrunk.size(); i += 3) {
    low = std::min(low, shrunk[i + 2]);
    high = std::max(high, shrunk[i + 2]);
    wide = std::max(wide, std::hypot(shrunk[i], shrunk[i + 1]));
  }
  const double inner = 50 * std::cos(pi / 64), sine = inner / std::hypot(inner, 100);
  EXPECT_NEAR(low, 3, 1e-6);
  EXPECT_NEAR(high, 100 - 3 / sine, 1e-6);
  EXPECT_NEAR(wide, 50 * (1 - 3 / 100.0) - 3 * std::hypot(inner, 100) / 100 * 50 / inner, 0.1);
  // Every corner of the shrunk cone lies 3 inside every face of the cone.
  const std::vector<int> faces = host::hullTriangles(cone);
  for (std::size_t i = 0; i < shrunk.size(); i += 3)
    for (std::size_t t = 0; t < faces.size(); t += 3) {
      const double* a = &cone[3 * static_cast<std::size_t>(faces[t])];
      const double* b = &cone[3 * static_cast<std::size_t>(faces[t + 1])];
      const double* d = &cone[3 * static_cast<std::size_t>(faces[t + 2])];
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
      double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
      const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      const double depth = (n[0] * (a[0] - shrunk[i]) + n[1] * (a[1] - shrunk[i + 1]) + n[2] * (a[2] - shrunk[i + 2])) / len;
      EXPECT_GE(depth, 3 - 1e-6);
    }

  const std::vector<double> box = boxPoints(10, 20, 30);
  struct Case {
    const char* id;
    std::vector<double> engine;
    double offset;
    std::size_t vertices;
    double lowX, highX;
  };
  for (const Case& c : {Case{"no offset", box, 0, 8, 0, 10}, Case{"a box in by 3", box, -3, 8, 3, 7},
                        Case{"a box in by 4.9", box, -4.9, 8, 4.9, 5.1},
                        Case{"a box in past its half width", box, -5.5, 0, 0, 0},
                        Case{"a plate in by 1", {0, 0, 0, 50, 0, 0, 50, 40, 0, 0, 40, 0}, -1, 0, 0, 0}}) {
    SCOPED_TRACE(c.id);
    const std::vector<double> hull = host::offsetHull(c.engine, c.offset);
    ASSERT_EQ(hull.size(), 3 * c.vertices);
    if (hull.empty()) continue;
    double lowX = 1e300, highX = -1e300;
    for (std::size_t i = 0; i < hull.size(); i += 3) {
      lowX = std::min(lowX, hull[i]);
      highX = std::max(highX, hull[i]);
    }
    EXPECT_NEAR(lowX, c.lowX, 1e-9);
    EXPECT_NEAR(highX, c.highX, 1e-9);
  }
}

}  // namespace engine_roll_frames_test
