// Tests of the host's roll-file reader: the load cases it reads, in file
// order with their names and nine numbers, the files it refuses as no roll
// file, and its fault point.
#include "host/engineroll.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/memory.h"
#include "host_test_util.h"

namespace engineroll_test {

// Holds what one read returned: the count as the reader reported it, and for each load case its
// name and nine numbers in the order origin, x point, y point.
struct Read {
  int count = 0;
  std::vector<std::string> names;
  std::vector<std::vector<double>> values;
};

class RollFileTest : public hosttest::FreshPartTest {
 protected:
  // Removes the roll file before the base teardown. A test that never wrote the file only makes
  // std::remove fail, which is ignored.
  void TearDown() override {
    std::remove(path_.c_str());
    hosttest::FreshPartTest::TearDown();
  }
  // Writes the text as a roll file and reads it back.
  Read read(const std::string& text) {
    {
      // The inner scope closes the stream, so the text is flushed before the reader opens the
      // path. Binary mode keeps "\r\n" bytes as given, and trunc drops any longer text an earlier
      // read left.
      std::ofstream out(path_, std::ios::binary | std::ios::trunc);
      out << text;
    }
    return readFile(path_.c_str());
  }
  // A count below 1 means nothing was read: 0 for a refused file, -1 for one that cannot be
  // opened. Both arrays must then stay null. Otherwise every name, every point record and both
  // arrays come from the reader and are released here with SM_free.
  static Read readFile(const char* path) {
    char** names = nullptr;
    ENGINE_ROLL_points_p* points = nullptr;
    Read r;
    ENGINE_ROLL_extract_displace_data(path, &names, &points, &r.count);
    if (r.count < 1) {
      EXPECT_EQ(names, nullptr);
      EXPECT_EQ(points, nullptr);
      return r;
    }
    for (int i = 0; i < r.count; ++i) {
      r.names.push_back(names[i]);
      const ENGINE_ROLL_points_s& p = *points[i];
      r.values.push_back({p.origin[0], p.origin[1], p.origin[2], p.x_point[0], p.x_point[1], p.x_point[2],
                          p.y_point[0], p.y_point[1], p.y_point[2]});
      SM_free(names[i]);
      SM_free(points[i]);
    }
    SM_free(names);
    SM_free(points);
    return r;
  }
  // The process id in the name keeps test processes running at once from sharing one file.
  const std::string path_ = "/tmp/tessun_roll_test_" + std::to_string(::getpid()) + ".roll";
};

TEST_F(RollFileTest, ReadsLoadCasesInFileOrderWithNamesAndPoints) {
  // The text covers a comment line, a blank line, a CRLF ending, leading blanks and a tab before a
  // name, exponent and plus signs, trailing blanks and a last line with no newline. Names may hold
  // spaces, as "Full throttle" shows.
  const Read r = read(
      "# engine positions\n"
      "\n"
      "Full throttle   0 0 6.5    100 0 7.2    0 100 6.1\r\n"
      "  Braking\t-1e-1 2 3 4 5 6 7 8 +9  \n"
      "Right cornering 0 3.2 0 100 3.2 0.4 0 103.2 -0.9");
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.names, (std::vector<std::string>{"Full throttle", "Braking", "Right cornering"}));
  EXPECT_EQ(r.values[0], (std::vector<double>{0, 0, 6.5, 100, 0, 7.2, 0, 100, 6.1}));
  // "-1e-1" reads as -0.1 and "+9" as 9.
  EXPECT_EQ(r.values[1], (std::vector<double>{-0.1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Index 7 is the y point's second coordinate, 103.2 on the third line.
  EXPECT_EQ(r.values[2][7], 103.2);
}

// Every case gives 0, not -1: the file opens but is refused whole. So one bad line among good ones
// also loses the good lines "A" and "C".
TEST_F(RollFileTest, RefusesWhatIsNoRollFile) {
  struct Case {
    const char* why;
    std::string text;
  };
  // Nine valid numbers, added after a name to make a complete line.
  const std::string nine = " 1 2 3 4 5 6 7 8 9\n";
  const std::vector<Case> cases = {
      {"empty", ""},
      {"comments only", "# nothing\n\n"},
      {"eight numbers", "Case 1 2 3 4 5 6 7 8\n"},
      {"no name", "1 2 3 4 5 6 7 8 9\n"},
      {"a word among the numbers", "Case 1 2 3 4 x 6 7 8 9\n"},
      {"a number too large", "Case 1 2 3 4 5 6 7 8 1e999\n"},
      {"not a number", "Case 1 2 3 4 5 6 7 8 nan\n"},
      {"one bad line among good ones", "A" + nine + "B 1 2\n" + "C" + nine},
      {"a name too long", std::string(ENGINE_ROLL_MAX_NAME + 1, 'n') + nine},
      {"a control character in the name", "Ca\x01se" + nine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(read(c.text).count, 0);
  }
  std::string many;
  // The loop runs ENGINE_ROLL_MAX_CASES + 1 times, one line over the limit.
  for (int i = 0; i <= ENGINE_ROLL_MAX_CASES; ++i) many += "C" + nine;
  EXPECT_EQ(read(many).count, 0);
  // A name of exactly ENGINE_ROLL_MAX_NAME characters is still read, which bounds the too-long
  // case from below.
  EXPECT_EQ(read(std::string(ENGINE_ROLL_MAX_NAME, 'n') + nine).count, 1);
}

TEST_F(RollFileTest, AMissingFileCannotBeOpened) {
  // An unopenable path gives -1, kept apart from the 0 of a refused file.
  EXPECT_EQ(readFile("/nonexistent/engine.roll").count, -1);
}

// The armed fault makes the reader throw an exception carrying code 4711. The count starts at 5 to
// show it is set below 1, and the arrays left null, before the throw.
TEST_F(RollFileTest, AnArmedFaultRaisesWithNothingRead) {
  host::Fault f;
  f.call = "ENGINE_ROLL_extract_displace_data";
  f.code = 4711;
  host::armFault(f);
  char** names = nullptr;
  ENGINE_ROLL_points_p* points = nullptr;
  int count = 5;
  try {
    ENGINE_ROLL_extract_displace_data("x.roll", &names, &points, &count);
    ADD_FAILURE() << "no exception";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 4711);
  }
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(points, nullptr);
  EXPECT_LT(count, 1);
}

}  // namespace engineroll_test
