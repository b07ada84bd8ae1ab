// The wheel positions of the six driver graphs and the five-link sequences,
// on a table of cases with the positions worked out by hand, and the
// joints-displacement file written and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/session.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "tire_envelope/zr_evtwiz_motion.h"

namespace evtwiz_positions_test {

using Positions = std::vector<std::pair<double, double>>;

// One row of the table below; the fields from graph through b go to ZR_EVTWIZ_generate_positions
// in declaration order, and expected lists the positions in the order the call must produce them.
struct GraphCase {
  const char* name;
  int graph;
  double su, sl;
  int ns;
  double ju, jl;
  int nj;
  double percent, a, b;
  Positions expected;
};

// Pairs values1[i] with values2[i] for the first count entries, so a result with count 0 gives an
// empty list.
Positions positionsOf(const ZR_EVTWIZ_motion_results_s& m) {
  Positions out;
  for (int i = 0; i < m.count; ++i) out.emplace_back(m.values1[i], m.values2[i]);
  return out;
}

// Jounce is the outer loop and steering the inner one, so positions come row by row from the
// lowest jounce level; grid({-30, 0, 30}, {-50, 50}) gives (-30, -50), (0, -50), (30, -50), (-30,
// 50), (0, 50), (30, 50).
Positions grid(std::vector<double> steer, std::vector<double> jounce) {
  Positions out;
  for (double j : jounce)
    for (double s : steer) out.emplace_back(s, j);
  return out;
}

// Levels every 25 from -50 to 50, with the steering width narrowing linearly towards the ends:
// full ±30 at jounce 0, ±15 at ±25, and the centre alone at ±50.
const Positions kDiamond = {{0, -50}, {-15, -25}, {0, -25}, {15, -25}, {-30, 0}, {0, 0},
                            {30, 0},  {-15, 25},  {0, 25},  {15, 25},  {0, 50}};
// The same five levels, but the three middle rows keep the full ±30 and only the end rows shrink
// to the centre, which is what keeping 50 percent gives.
const Positions kFullMiddle = {{0, -50}, {-30, -25}, {0, -25}, {30, -25}, {-30, 0}, {0, 0},
                               {30, 0},  {-30, 25},  {0, 25},  {30, 25},  {0, 50}};

// With zero steps in both directions only the four corners come out, and a reversed range such as
// steering -30 to 30 is still laid out from low to high.
const GraphCase kGraphCases[] = {
    {"grid corners", 1, 30, -30, 0, 50, -50, 0, 0, 0, 0, {{-30, -50}, {30, -50}, {-30, 50}, {30, 50}}},
    {"grid steps", 1, 30, -30, 2, 50, -50, 1, 0, 0, 0, grid({-30, 0, 30}, {-50, 50})},
    {"grid reversed range sorted", 1, -30, 30, 1, 50, -50, 0, 0, 0, 0, {{-30, -50}, {30, -50}, {-30, 50}, {30, 50}}},
    {"taper diamond", 2, 30, -30, 2, 50, -50, 4, 0, 0, 0, kDiamond},
    {"taper half kept", 2, 30, -30, 2, 50, -50, 4, 50, 0, 0, kFullMiddle},
    {"taper 100 is the grid", 2, 30, -30, 0, 50, -50, 0, 100, 0, 0, {{-30, -50}, {30, -50}, {-30, 50}, {30, 50}}},
    {"taper above 100 is the grid", 2, 30, -30, 0, 50, -50, 0, 250, 0, 0,
     {{-30, -50}, {30, -50}, {-30, 50}, {30, 50}}},
    // Three jounce steps and no share kept: four intervals (an odd count
    // becomes even), levels every 25.
    {"taper odd steps", 2, 30, -30, 2, 50, -50, 3, 0, 0, 0, kDiamond},
    // The same diamond laid along the steering range.
    {"taper along steering", 3, 50, -50, 4, 30, -30, 2, 0, 0, 0,
     {{-50, 0}, {-25, -15}, {-25, 0}, {-25, 15}, {0, -30}, {0, 0}, {0, 30}, {25, -15}, {25, 0}, {25, 15}, {50, 0}}},
    {"narrowing above A", 4, 30, -30, 2, 50, -50, 4, 0, 50, 40,
     [] {
       // Rows up to 25 stay full; the top row at 50 is narrowed to ±12, which is 40 percent of the
       // ±30 steering half range, matching b = 40.
       Positions p = grid({-30, 0, 30}, {-50, -25, 0, 25});
       p.emplace_back(-12, 50);
       p.emplace_back(12, 50);
       return p;
     }()},
    {"narrowing B 100 is the grid", 4, 30, -30, 2, 50, -50, 4, 0, 50, 100, grid({-30, 0, 30}, {-50, -25, 0, 25, 50})},
    {"narrowing A at the top is the grid", 4, 30, -30, 2, 50, -50, 4, 0, 100, 40,
     grid({-30, 0, 30}, {-50, -25, 0, 25, 50})},
    // Location B 0: the taper row keeps ceil(2·0) = 0 intervals, one centre
    // position.
    {"narrowing to the centre", 4, 30, -30, 2, 50, -50, 4, 0, 50, 0,
     [] {
       // Only the top row changes; every row below it keeps the full three steering positions.
       Positions p = grid({-30, 0, 30}, {-50, -25, 0, 25});
       p.emplace_back(0, 50);
       return p;
     }()},
    {"steering sweep", 6, 30, -30, 2, 50, -50, 7, 25, 0, 0, {{-30, -25}, {0, -25}, {30, -25}}},
    {"no such graph", 7, 30, -30, 2, 50, -50, 2, 0, 0, 0, {}},
};

class EvtwizPositions : public ::testing::TestWithParam<GraphCase> {};

// Runs once for each row of kGraphCases; the fixture holds no state of its own.
TEST_P(EvtwizPositions, LayOutTheGraphInTheArticulationOrder) {
  const GraphCase& c = GetParam();
  ZR_EVTWIZ_motion_results_s m{};
  // A result holding an earlier generation is replaced.
  ASSERT_EQ(ZR_EVTWIZ_generate_positions(1, 1, -1, 3, 1, -1, 3, 0, 0, 0, NULL_TAG, &m), 0);
  ASSERT_EQ(ZR_EVTWIZ_generate_positions(c.graph, c.su, c.sl, c.ns, c.ju, c.jl, c.nj, c.percent, c.a, c.b, NULL_TAG,
                                         &m),
            0);
  const Positions got = positionsOf(m);
  // The sizes are checked first so that the element loop never indexes past either list.
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-9) << "position " << i;
    EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-9) << "position " << i;
  }
  // The bounds are stored as passed, not sorted: in the reversed-range case lower1 must equal 30
  // and upper1 -30, while the positions themselves still come out sorted.
  if (c.graph >= 1 && c.graph <= 6) {
    EXPECT_EQ(m.lower1, c.sl);
    EXPECT_EQ(m.upper1, c.su);
    EXPECT_EQ(m.lower2, c.jl);
    EXPECT_EQ(m.upper2, c.ju);
  }
  // Releases the arrays the generator filled, so each case starts from an empty result.
  ZR_EVTWIZ_clear_positions(&m);
}

INSTANTIATE_TEST_SUITE_P(Graphs, EvtwizPositions, ::testing::ValuesIn(kGraphCases),
                         [](const ::testing::TestParamInfo<GraphCase>& info) {
                           // Test names may only hold letters, digits and underscores, so "grid
                           // corners" becomes grid_corners; the case names must stay distinct
                           // after this mapping.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(EvtwizPositionsFiveLink, SequencesNeedTheFlagAndTakeAtLeastTwoPositions) {
  ZR_EVTWIZ_motion_results_s m{};
  // With the five_link flag still 0 from value-initialisation, the call produces nothing.
  ZR_EVTWIZ_generate_five_link_positions(0, 80, -60, 5, 0, &m);
  EXPECT_EQ(m.count, 0) << "no five-link motion under way";
  m.five_link = 1;
  // A requested count of 1 is raised to two positions, the rebound -60 and the jounce 80, and in
  // mode 0 both values of a position are equal.
  ZR_EVTWIZ_generate_five_link_positions(0, 80, -60, 0, 1, &m);
  ASSERT_EQ(m.count, 2);
  EXPECT_EQ(positionsOf(m), (Positions{{-60, -60}, {80, 80}}));
  EXPECT_EQ(m.jounce, 80);
  EXPECT_EQ(m.rebound, -60);
  // In mode 1 the first value steps from 80 down to 20 over four positions, (80 - 20) / 3 = 20
  // apart, while the second value stays at 7.5.
  ZR_EVTWIZ_generate_five_link_positions(1, 80, 20, 7.5, 4, &m);
  EXPECT_EQ(positionsOf(m), (Positions{{80, 7.5}, {60, 7.5}, {40, 7.5}, {20, 7.5}}));
  // A mode of 3 clears the result instead of producing positions.
  ZR_EVTWIZ_generate_five_link_positions(3, 80, 20, 7.5, 4, &m);
  EXPECT_EQ(m.count, 0);
  ZR_EVTWIZ_clear_positions(&m);
}

TEST(EvtwizPositionsFiveLink, FileModesPerSideAndSweep) {
  const struct {
    int side;
    bool second;
    int rc, mode;
  } cases[] = {{0, false, 0, 0}, {0, true, 0, 0}, {1, false, 0, 1}, {1, true, 0, 2},
               {2, false, 0, 3}, {2, true, 0, 4}, {3, false, 1, -7}};
  // Side 0 maps to 0 either way, sides 1 and 2 map to 1/2 and 3/4 depending on second, and side 3
  // returns 1, leaving the -7 sentinel in mode untouched.
  for (const auto& c : cases) {
    int mode = -7;
    EXPECT_EQ(ZR_EVTWIZ_five_link_file_mode(c.side, c.second, &mode), c.rc);
    EXPECT_EQ(mode, c.mode) << "side " << c.side << (c.second ? " second" : "");
  }
}

// Graph 5 on a triangle sketch standing on the jounce -50 with its apex at
// (0, 0): the level -50 spans the base, the level 0 the apex alone, and the
// level 50, which no curve meets, gives no position.
TEST(EvtwizPositionsSketch, TheOutlineSkipsALevelNoCurveMeets) {
  host::resetSession();
  const tag_t part = host::newPart("chassis", 0);
  auto line = [&](double x0, double y0, double x1, double y1) {
    host::Entity e;
    e.type = host::kTypeLine;
    e.pos[0] = x0;
    e.pos[1] = y0;
    e.data = {x1, y1, 0};
    return host::addObject(part, e);
  };
  host::Entity sketch;
  sketch.type = ZR_TYPE_SKETCH;
  sketch.name = "OUTLINE";
  sketch.children = {line(-30, -50, 30, -50), line(30, -50, 0, 0), line(0, 0, -30, -50)};
  const tag_t sketchTag = host::addObject(part, sketch);
  // The object count is taken before generating so that the check below can show the temporary
  // cutting planes were removed.
  const std::size_t objects = host::findPart(part)->objects.size();
  ZR_EVTWIZ_motion_results_s m{};
  // Two steering steps across ±30 give -30, 0 and 30 on the base level, where the base line spans
  // the whole range.
  ASSERT_EQ(ZR_EVTWIZ_generate_positions(5, 30, -30, 2, 50, -50, 2, 0, 0, 0, sketchTag, &m), 0);
  EXPECT_EQ(positionsOf(m), (Positions{{-30, -50}, {0, -50}, {30, -50}, {0, 0}}));
  // The jounce upper bound stays at 50 even though that level yields no position.
  EXPECT_EQ(m.upper2, 50);
  // The cutting planes went with the mark.
  EXPECT_EQ(host::findPart(part)->objects.size(), objects);
  EXPECT_TRUE(host::session().marks.empty());
  ZR_EVTWIZ_clear_positions(&m);
  host::resetSession();
}

// ---- the joints-displacement file -----------------------------------------------

std::string tempPath(const char* name) {
  // The process id keeps the file names of concurrent test processes apart.
  return (std::filesystem::temp_directory_path() / (std::string("evtwiz_joints_") + std::to_string(::getpid()) + "_" + name))
      .string();
}

// A file that cannot be opened reads as an empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Fills the shared motion results that the save function writes out, clearing any earlier arrays
// first; with an empty list it returns right after the clear and allocates nothing.
void setPositions(const Positions& p) {
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  ZR_EVTWIZ_clear_positions(m);
  if (p.empty()) return;
  m->values1 = static_cast<double*>(SM_alloc(sizeof(double) * p.size()));
  m->values2 = static_cast<double*>(SM_alloc(sizeof(double) * p.size()));
  for (std::size_t i = 0; i < p.size(); ++i) {
    m->values1[i] = p[i].first;
    m->values2[i] = p[i].second;
  }
  m->count = static_cast<int>(p.size());
}

TEST(EvtwizJointsFile, PassesStartAndAppendBlocks) {
  host::resetSession();
  const std::string path = tempPath("passes.txt");
  std::filesystem::remove(path);
  setPositions({});
  // Pass 0 with no positions still creates the file, empty.
  EXPECT_EQ(ZR_EVT_save_joints_displacement_into_file_fla(path.c_str(), 0), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(contents(path), "");
  setPositions({{1.5, -2}, {3, 4.25}});
  EXPECT_EQ(ZR_EVT_save_joints_displacement_into_file_fla(path.c_str(), 0), 0);
  // Pass 0 again overwrites the file, writing each position as two six-decimal numbers on one
  // line.
  EXPECT_EQ(contents(path), "1.500000 -2.000000\n3.000000 4.250000\n");
  setPositions({{7, 8}});
  // Pass 1 appends to the existing file instead of overwriting it.
  EXPECT_EQ(ZR_EVT_save_joints_displacement_into_file_fla(path.c_str(), 1), 0);
  EXPECT_EQ(contents(path), "1.500000 -2.000000\n3.000000 4.250000\n7.000000 8.000000\n");
  // A later pass on a missing file starts it.
  std::filesystem::remove(path);
  EXPECT_EQ(ZR_EVT_save_joints_displacement_into_file_fla(path.c_str(), 2), 0);
  EXPECT_EQ(contents(path), "7.000000 8.000000\n");
  std::filesystem::remove(path);
  setPositions({});
  host::resetSession();
}

TEST(EvtwizJointsFile, ReadingFillsOnlyWhatTheFileHolds) {
  host::resetSession();
  const std::string path = tempPath("read.txt");
  // Three lines: a full pair, a line with a single number, and a line with an extra third number
  // that is ignored.
  std::ofstream(path) << "1 2\n1.5\n-3 4.5 9\n";
  double x[10], y[10];
  for (int i = 0; i < 10; ++i) x[i] = y[i] = -99;
  EXPECT_EQ(ZR_EVTWIZ_read_joints_file(path.c_str(), x, y, 10), 0);
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(y[0], 2);
  EXPECT_EQ(x[1], 1.5);
  EXPECT_EQ(y[1], -99) << "a line of one number leaves Y";
  EXPECT_EQ(x[2], -3);
  EXPECT_EQ(y[2], 4.5);
  // Only three lines were read, so entries 3 through 9 keep their sentinel.
  for (int i = 3; i < 10; ++i) EXPECT_EQ(x[i], -99);
  // The count bounds what is read.
  double a[1] = {0}, b[1] = {0};
  EXPECT_EQ(ZR_EVTWIZ_read_joints_file(path.c_str(), a, b, 1), 0);
  EXPECT_EQ(a[0], 1);
  std::filesystem::remove(path);
  host::resetSession();
}

}  // namespace evtwiz_positions_test
