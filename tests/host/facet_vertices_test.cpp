// The facet-vertex writers at engine scale: reading a body, however large,
// keeps nothing in the undo journal (readers take the object manager's
// const lookup, which journals nothing), the text is "%.6f" to the digit,
// and an occurrence is placed by every component it lies in.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/engineroll.h"
#include "host/internal/engineroll.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/undo.h"
#include "host_test_util.h"

namespace facet_vertices_test {

std::string wholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FacetVertices : public hosttest::FreshPartTest {
 protected:
  std::string path() const { return host::pointsListPath() + ".vertices"; }
  // The text the writer gives for the objects (ask_obj_facet_vertices) or
  // for a component (ask_assembly_facet_vertices when `component`).
  std::string written(const std::vector<tag_t>& objects, tag_t component, int* count) {
    CFI_file_p file = nullptr;
    EXPECT_EQ(CFI_open_file(path().c_str(), CFI_WRITE, &file), 0);
    if (component != NULL_TAG) {
      EXPECT_EQ(ask_assembly_facet_vertices(component, count, file), 0);
    } else {
      EXPECT_EQ(ask_obj_facet_vertices(static_cast<int>(objects.size()), objects.data(), count, file), 0);
    }
    EXPECT_EQ(CFI_close_file(file), 0);
    const std::string text = wholeFile(path());
    std::remove(path().c_str());
    return text;
  }
  tag_t body(const std::vector<double>& vertices, tag_t inPart = NULL_TAG) {
    host::Entity b;
    b.type = host::kTypeSolid;
    b.name = "body";
    b.meshVertices = vertices;
    return host::addObject(inPart ? inPart : part, b);
  }
};

TEST_F(FacetVertices, ReadingAMillionVertexBodyKeepsNothingInTheUndoJournal) {
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Engine", &mark), 0);
  std::vector<double> mesh;
  mesh.reserve(3000000);
  for (int i = 0; i < 1000000; ++i)
    mesh.insert(mesh.end(), {double(i % 100), double(i / 100 % 100), double(i / 10000)});
  const tag_t big = body(mesh);
  // A new undo step: what the next calls journal would be kept for it.
  int step = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Reduce", &step), 0);
  const std::size_t before = host::journalSize();
  int count = 0;
  const std::string text = written({big}, NULL_TAG, &count);
  EXPECT_EQ(count, 1000000);
  EXPECT_EQ(host::journalSize(), before);
  EXPECT_EQ(text.compare(0, 28, "0.000000 0.000000 0.000000\n1"), 0);
  // The lookup itself: the same object, nothing journaled; the lookup to
  // change it journals it.
  EXPECT_EQ(host::viewObject(big), host::findObject(big));
  EXPECT_EQ(host::journalSize(), before + 1);
}

TEST_F(FacetVertices, TheTextIsWhatSixDecimalsOfPrintfGive) {
  const std::vector<double> values = {0.0,        -0.0,         1.0000005, -1.0000005, 2.5e-7, -4e-7,
                                      123456.789, -987654.3219, 1e-300,    0.1,        1e12,   -0.0000005};
  std::vector<double> mesh;
  for (std::size_t i = 0; i < values.size(); i += 3)
    mesh.insert(mesh.end(), values.begin() + i, values.begin() + i + 3);
  std::string expected;
  for (std::size_t i = 0; i < mesh.size(); i += 3) {
    char line[200];
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", mesh[i], mesh[i + 1], mesh[i + 2]);
    expected += line;
  }
  int count = 0;
  EXPECT_EQ(written({body(mesh)}, NULL_TAG, &count), expected);
  EXPECT_EQ(count, 4);
}

TEST_F(FacetVertices, AnOccurrenceIsPlacedByEveryComponentItLiesIn) {
  const tag_t master = host::newPart("master", 0, false);
  const tag_t prototype = body({1, 2, 3, -4, 0.5, 7}, master);
  // An outer component turned a quarter about Z and moved; an inner one
  // turned a quarter about X and moved.
  host::Entity outer;
  outer.type = host::kTypeComponent;
  outer.name = "outer";
  outer.occurrenceOf = master;
  outer.data = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // rows: the component's X, Y, Z axes
  outer.pos[0] = 100;
  const tag_t outerTag = host::addObject(part, outer);
  host::Entity inner = outer;
  inner.name = "inner";
  inner.data = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  inner.pos[0] = 0;
  inner.pos[2] = 10;
  inner.partOccurrence = outerTag;
  const tag_t innerTag = host::addObject(part, inner);
  host::Entity occurrence;
  occurrence.type = host::kTypeSolid;
  occurrence.name = "body";
  occurrence.occurrenceOf = prototype;
  occurrence.partOccurrence = innerTag;
  host::addObject(part, occurrence);
  // Inner: (x, y, z) -> (x, -z, y) + (0, 0, 10); outer: (x, y, z) -> (-y, x, z) + (100, 0, 0).
  // (1, 2, 3) -> (1, -3, 12) -> (103, 1, 12); (-4, 0.5, 7) -> (-4, -7, 10.5) -> (107, -4, 10.5).
  int count = 0;
  EXPECT_EQ(written({}, outerTag, &count), "103.000000 1.000000 12.000000\n107.000000 -4.000000 10.500000\n");
  EXPECT_EQ(count, 2);
}

}  // namespace facet_vertices_test
