// The reduction's reading of its vertex file: each line read as "%f %f %f"
// reads it, a block at a time; the progress over the whole file, never
// blank at a chunk's start; the chunk a session sets; and the chunks with
// their inner prefilter giving exactly the extreme points of the whole
// cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine_roll/zr_evewiz_envelope.h"
#include "host/internal/chull.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "tests/hull_distance.h"
#include "tests/transcript_util.h"

namespace evewiz_reduction_test {

using Triple = std::tuple<double, double, double>;

class EveReduction : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  void TearDown() override { host::resetSession(); }
  std::string folder() {
    char* dir = nullptr;
    EXPECT_EQ(CFI_ask_temporary_directory(&dir), 0);
    std::string out = dir ? dir : "";
    SM_free(dir);
    return out;
  }
  // The extreme points the reduction reads from `text` for `total`
  // vertices, with the modelling tolerance unless one is given.
  std::vector<double> extremes(const std::string& text, int total, double tolerance = 0.01, int* rc = nullptr) {
    const std::string path = folder() + "/vertices.dat";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    CFI_file_p file = nullptr;
    EXPECT_EQ(CFI_open_file(path.c_str(), CFI_READ, &file), 0);
    std::vector<double> out;
    const int result = ZR_EVEWIZ_extreme_points_of_file(file, total, tolerance, &out);
    if (rc) {
      *rc = result;
    } else {
      EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(CFI_close_file(file), 0);
    return out;
  }
  static std::set<Triple> asSet(const std::vector<double>& xyz) {
    std::set<Triple> out;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) out.insert({xyz[i], xyz[i + 1], xyz[i + 2]});
    return out;
  }
  static std::vector<std::string> statuses() {
    std::vector<std::string> out;
    for (const auto& s : testutil::events("status")) out.push_back(s["status"]);
    return out;
  }
};

// A cloud in general position, written as the host writes it ("%.6f").
std::string cloudText(int count, unsigned seed, std::vector<double>* floats) {
  std::string text;
  unsigned state = seed;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    double p[3];
    // A ball: points inside, a few near its surface.
    do {
      for (double& c : p) c = 2 * next() - 1;
    } while (p[0] * p[0] + p[1] * p[1] + p[2] * p[2] > 1);
    char line[100];
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", 300 * p[0] + 1000, 200 * p[1] - 50, 150 * p[2] + 400);
    text += line;
    float f[3];
    std::sscanf(line, "%f %f %f", &f[0], &f[1], &f[2]);
    floats->insert(floats->end(), {double(f[0]), double(f[1]), double(f[2])});
  }
  return text;
}

TEST_F(EveReduction, ALineIsReadAsPercentFReadsIt) {
  const char* const lines[] = {
      "1 2 3",
      "  -1.5\t2.25   3e2 trailing words",
      "+4.5 +0.1 -.5",
      "1.0000001 2.00000005 0.1",
      "3.4028235e38 0 0",
      "1e-50 -1e-46 2",
      "0x1p3 0 0",
      "1 2",
      "",
      "a b c",
      "1,2,3",
      "7 8 9\r",
      "inf 0 0",
      "nan 1 2",
      "1e39 0 0",
      "16777217 0.3 1e-3",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(std::string("\"") + line + "\"");
    float want[3] = {0, 0, 0}, got[3] = {0, 0, 0};
    const int read = std::sscanf(line, "%f %f %f", &want[0], &want[1], &want[2]);
    const bool finite = std::isfinite(want[0]) && std::isfinite(want[1]) && std::isfinite(want[2]);
    const bool hex = std::string(line).find("0x") != std::string::npos;
    const bool ok = ZR_EVEWIZ_parse_vertex(line, line + std::strlen(line), got);
    // Three finite numbers read alike; fewer, or one that is no finite
    // float, stop the reading (a hexadecimal float is not read).
    EXPECT_EQ(ok, read == 3 && finite && !hex);
    if (ok) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(got[k], want[k]) << k;
      }
    }
  }
}

TEST_F(EveReduction, TheProgressRunsOverTheWholeFileAndIsNeverBlankAtAChunksStart) {
  // 160000 vertices: chunks of 150000 and 10000, the twentieths 8000 each,
  // so the second chunk starts between two of them.
  std::string text;
  text.reserve(160000 * 12);
  for (int i = 0; i < 160000; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %d\n", i % 40, (i / 40) % 40, i / 1600);
    text += line;
  }
  host::session().transcript.clear();
  const std::vector<double> corners = extremes(text, 160000);
  EXPECT_EQ(corners.size(), 24u);
  const std::vector<std::string> shown = statuses();
  ASSERT_EQ(shown.size(), 20u);
  for (std::size_t k = 0; k < shown.size(); ++k)
    EXPECT_EQ(shown[k],
              "Computing extreme points in point cloud using convex hull: " + std::to_string(5 * k) + "% done");
}

TEST_F(EveReduction, ASessionSetsASmallerChunk) {
  std::vector<double> floats;
  const std::string text = cloudText(100, 7, &floats);
  struct Case {
    const char* value;  // null: unset
    int chunk;
  };
  const Case cases[] = {{nullptr, 150000}, {"7", 7},       {"150000", 150000}, {"1", 1},    {"0", 150000},
                        {"-5", 150000},    {"7x", 150000}, {"150001", 150000}, {"", 150000}};
  const std::set<Triple> whole = asSet(extremes(text, 100, 0.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value) {
      host::session().env["KZII_ZR_EVE_CHUNK_VERTICES"] = c.value;
    } else {
      host::session().env.erase("KZII_ZR_EVE_CHUNK_VERTICES");
    }
    EXPECT_EQ(ZR_EVEWIZ_chunk_vertices(), c.chunk);
    const int before = host::session().calls["CHULL_convex_hull"];
    EXPECT_EQ(asSet(extremes(text, 100, 0.0)), whole);
    const int hulls = host::session().calls["CHULL_convex_hull"] - before;
    // One hull for a cloud within a chunk; else one a chunk and the last.
    if (c.chunk >= 100) {
      EXPECT_EQ(hulls, 1);
    } else {
      EXPECT_GE(hulls, (100 + c.chunk - 1) / c.chunk + 1);
    }
  }
}

TEST_F(EveReduction, ChunksAndThePrefilterGiveExactlyTheWholeCloudsExtremePoints) {
  // Without tolerance the answer is exact: the hull's corners of the cloud
  // as read, however it is cut.
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::vector<double> floats;
    const std::string text = cloudText(3000, seed, &floats);
    std::vector<double> expected;
    for (int id : host::hullVertices(floats, 0.0, nullptr))
      expected.insert(expected.end(), floats.begin() + 3 * id, floats.begin() + 3 * id + 3);
    for (const char* chunk : {"150000", "997", "64"}) {
      SCOPED_TRACE(chunk);
      host::session().env["KZII_ZR_EVE_CHUNK_VERTICES"] = chunk;
      EXPECT_EQ(asSet(extremes(text, 3000, 0.0)), asSet(expected));
    }
  }
}

TEST_F(EveReduction, WithATolerancePointsStayNearTheExtremePointsHowEverTheCloudIsCut) {
  // A coarse tolerance: the prefilter leaves out the points deeper than
  // twice it inside the hull of the extremes so far; every point of the
  // cloud lies within twice the tolerance of a chunk's hull and that within
  // twice it of the answer's, and no extreme point lies within the
  // tolerance of the hull of the others.
  std::vector<double> floats;
  const std::string text = cloudText(600, 4, &floats);
  for (const char* chunk : {"150000", "150"}) {
    SCOPED_TRACE(chunk);
    host::session().env["KZII_ZR_EVE_CHUNK_VERTICES"] = chunk;
    const std::vector<double> kept = extremes(text, 600, 2.0);
    double farthest = 0, nearest = 0;
    testutil::measureReduction(floats, kept, &farthest, &nearest);
    EXPECT_LE(farthest, 4 * 2.0);
    EXPECT_GT(nearest, 2.0);
  }
}

TEST_F(EveReduction, LinesAreReadAcrossBlocksAndALongLineIsReadFromItsStart) {
  // A line longer than the reader's block (a megabyte) holds a vertex at
  // its start; the lines after it are read on; CR LF ends a line too.
  std::string text = "0 0 0\r\n10 0 0\r\n";
  text += "0 10 0 " + std::string(3 << 20, 'x') + "\n";
  for (int i = 0; i < 50000; ++i) text += "1 1 1\n";
  text += "0 0 10\n";
  const std::set<Triple> corners = asSet(extremes(text, 50004));
  EXPECT_EQ(corners, (std::set<Triple>{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}}));
  // A line that holds no vertex ends the reading: what came before is used.
  const std::set<Triple> before = asSet(extremes("0 0 0\n1 0 0\n0 1 0\n0 0 1\nno vertex\n9 9 9\n", 6));
  EXPECT_EQ(before.count({9, 9, 9}), 0u);
  EXPECT_EQ(before.size(), 4u);
  // A read that fails is the reduction's failure.
  host::armFault({"CFI_read_chars", 4712});
  int rc = 0;
  extremes("0 0 0\n", 1, 0.01, &rc);
  EXPECT_EQ(rc, 4712);
}

}  // namespace evewiz_reduction_test
