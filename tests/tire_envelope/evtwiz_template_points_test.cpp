// The suspension template point file: its lines, the placing of numbered
// and unnumbered points into the template's slots, every result code with
// its message, the symmetric flags of the opposite points, and that the
// template record changes only when every check passed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_template_points.h"

namespace evtwiz_template_points_test {

std::string writeFile(const std::string& text) {
  static int serial = 0;
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("evtwiz_tpl_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".txt"))
                               .string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Point n of the generated files: x = 10 n, y = 100 + n, z = n.
std::string pointLine(int n, bool numbered = true) {
  std::string line = std::to_string(10 * n) + " " + std::to_string(100 + n) + " " + std::to_string(n);
  return line + (numbered ? " " + std::to_string(n) : "") + "\n";
}

std::string numberedFile(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += pointLine(n);
  return text;
}

void expectPoint(int kind, int n, double x, double y, double z) {
  SCOPED_TRACE("point " + std::to_string(n));
  const double* p = ZR_EVTWIZ_template_point(kind, n);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(p[0], x);
  EXPECT_DOUBLE_EQ(p[1], y);
  EXPECT_DOUBLE_EQ(p[2], z);
}

// Every point of every record set to (1, 2, 3): what a failed load must leave.
void fillRecords() {
  for (int kind : {0, 1, 3})
    for (int n = 1; n <= ZR_EVTWIZ_template_slot_count(kind); ++n) {
      double* p = ZR_EVTWIZ_template_point(kind, n);
      p[0] = 1;
      p[1] = 2;
      p[2] = 3;
    }
  ZR_EVTWIZ_ask_macpherson()->symmetic_inner_joint = 7;
  ZR_EVTWIZ_ask_macpherson()->symmetic_bushing = 7;
  ZR_EVTWIZ_ask_fivelink()->symmetic_bumper = 7;
}

struct LineCase {
  const char* line;
  int result;
  bool numbered;
  int sequence;
  double x, y, z;
};

const LineCase kLines[] = {
    {"1 2 3\n", 0, false, -1, 1, 2, 3},
    {"1 2 3 4\n", 0, true, 4, 1, 2, 3},
    {"1\t2\t3\t12\r\n", 0, true, 12, 1, 2, 3},
    {"1.5 -2e1 3 ! a remark 9\n", 0, false, -1, 1.5, -20, 3},
    {"1.5 -2e1 3! a remark\n", 0, false, -1, 1.5, -20, 3},
    {"1 2 3 \n", 0, true, 0, 1, 2, 3},
    {"1 2 3 7 99\n", 0, true, 7, 1, 2, 3},
    {"abc 2 3 2\n", 0, true, 2, 0, 2, 3},
    {"1 2 3 x\n", 0, true, 0, 1, 2, 3},
    {"1 2 3 99999999999999999999\n", 0, true, 2147483647, 1, 2, 3},
    {"! only a remark\n", -2, false, -1, 0, 0, 0},
    {"!", -2, false, -1, 0, 0, 0},
    {"\n", -11, false, -1, 0, 0, 0},
    {"1 2\n", -11, false, -1, 0, 0, 0},
    {"  ! indented remark\n", -11, false, -1, 0, 0, 0},
};

TEST(EvtwizTemplatePoints, LinesGiveAPointTheirNumberOrTheirCode) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.line);
    char line[ZR_EVTWIZ_TEMPLATE_LINE_SIZE + 1];
    std::snprintf(line, sizeof line, "%s", c.line);
    double p[3] = {0, 0, 0};
    bool numbered = true;
    int sequence = 5;
    EXPECT_EQ(ZR_EVTWIZ_parse_template_point_line(line, p, &numbered, &sequence), c.result);
    EXPECT_EQ(numbered, c.numbered);
    EXPECT_EQ(sequence, c.sequence);
    if (c.result == 0) {
      EXPECT_DOUBLE_EQ(p[0], c.x);
      EXPECT_DOUBLE_EQ(p[1], c.y);
      EXPECT_DOUBLE_EQ(p[2], c.z);
    }
  }
}

// One file for the loader: the kind, the text, the result, the missing name
// and the message the template step shows.
struct FileCase {
  const char* name;
  int kind;
  std::string text;
  int result;
  const char* missing;
  const char* message;
};

std::vector<FileCase> failingFiles() {
  const char* repeat = "Repeat sequence set found! Please check the format!";
  const char* value = "Missing value for a point! Please check the format!";
  const char* fallback = "The suspension point file cannot be read. Please check the format!";
  std::string tooManyUnnumbered, tooManyNumbered;
  for (int i = 0; i < 101; ++i) tooManyUnnumbered += "1 2 3\n";
  for (int i = 0; i < 101; ++i) tooManyNumbered += "1 2 3 " + std::to_string(i + 200) + "\n";
  std::string mixedY = numberedFile(1, 15);
  mixedY.replace(mixedY.find("60 106 6 6"), 10, "60 -3 6 6");
  return {
      {"repeated number", 0, numberedFile(1, 15) + pointLine(4), -13, "", repeat},
      {"two values stop the reading", 0, numberedFile(1, 5) + "1 2\n" + numberedFile(6, 15), -11, "", value},
      {"an empty line", 0, numberedFile(1, 7) + "\n" + numberedFile(8, 15), -11, "", value},
      {"a line starting with NUL", 0, numberedFile(1, 7) + std::string(1, '\0') + "\n" + numberedFile(8, 15), -11,
       "", value},
      {"the first number repeated before a bad line", 0, pointLine(1) + pointLine(1) + "1 2\n", -13, "", repeat},
      {"a later number repeated before a bad line", 0, pointLine(1) + pointLine(2) + pointLine(2) + "1 2\n", -11, "",
       value},
      {"no numbered point and a bad line", 0, "1 2 3\n1 2\n", -11, "", value},
      {"missing named points: the later one is named", 0, numberedFile(1, 2) + numberedFile(4, 8) + pointLine(10),
       -3, "LCA bushing - front", "Missing point: \"LCA bushing - front\" in file!"},
      {"missing short/long arm point", 1, numberedFile(1, 12), -3, "Inner Drive Joint",
       "Missing point: \"Inner Drive Joint\" in file!"},
      {"missing five-link opposite track", 3, numberedFile(1, 10), -3, "Opposite track inner",
       "Missing point: \"Opposite track inner\" in file!"},
      {"mixed Y signs", 0, mixedY, -20, "", nullptr},
      {"101 unnumbered points", 0, tooManyUnnumbered, -30, "", fallback},
      {"101 numbered points", 0, tooManyNumbered, -30, "", fallback},
  };
}

TEST(EvtwizTemplatePoints, AFailedLoadReportsItsCodeAndMessageAndStoresNothing) {
  for (const FileCase& c : failingFiles()) {
    SCOPED_TRACE(c.name);
    host::resetSession();
    fillRecords();
    const sMacpherson_Suspension macBefore = *ZR_EVTWIZ_ask_macpherson();
    const sShortLongArm_Suspension slaBefore = *ZR_EVTWIZ_ask_sla();
    const sFiveLinkAxle_Suspension flaBefore = *ZR_EVTWIZ_ask_fivelink();
    const std::string path = writeFile(c.text);
    char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
    EXPECT_EQ(ZR_EVTWIZ_load_template_points(path.c_str(), c.kind, name), c.result);
    EXPECT_STREQ(name, c.missing);
    char buffer[ZR_EVTWIZ_TEMPLATE_NAME_SIZE];
    const char* message = ZR_EVTWIZ_template_load_message(c.result, name, buffer);
    if (c.message)
      EXPECT_STREQ(message, c.message);
    else
      EXPECT_EQ(message, nullptr);
    EXPECT_EQ(std::memcmp(&macBefore, ZR_EVTWIZ_ask_macpherson(), sizeof macBefore), 0);
    EXPECT_EQ(std::memcmp(&slaBefore, ZR_EVTWIZ_ask_sla(), sizeof slaBefore), 0);
    EXPECT_EQ(std::memcmp(&flaBefore, ZR_EVTWIZ_ask_fivelink(), sizeof flaBefore), 0);
    std::remove(path.c_str());
  }
  char buffer[ZR_EVTWIZ_TEMPLATE_NAME_SIZE];
  EXPECT_STREQ(ZR_EVTWIZ_template_load_message(-1, "", buffer),
               "Fail to open the suspension point file, please check the file!");
  char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
  EXPECT_EQ(ZR_EVTWIZ_load_template_points("/nonexistent/dir/points.txt", 0, name), -1);
  host::resetSession();
}

TEST(EvtwizTemplatePoints, NumberedLinesLoadIntoTheirOwnSlotsInAnyOrder) {
  host::resetSession();
  fillRecords();
  std::string text = "! MacPherson hard points\n";
  for (int n : {9, 3, 15, 1, 12, 7, 5, 11, 2, 14, 4, 8, 13, 6, 10}) text += pointLine(n);
  text += "! the end";
  const std::string path = writeFile(text);
  char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
  ASSERT_EQ(ZR_EVTWIZ_load_template_points(path.c_str(), 0, name), 0);
  for (int n = 1; n <= 15; ++n) expectPoint(0, n, 10 * n, 100 + n, n);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->symmetic_inner_joint, 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->symmetic_bushing, 0);
  std::remove(path.c_str());
  host::resetSession();
}

// The slots no number names take the unnumbered points in file order, also
// after the last numbered point; numbers beyond the template are not used.
TEST(EvtwizTemplatePoints, UnnumberedPointsFillTheSlotsNoNumberNames) {
  host::resetSession();
  fillRecords();
  std::string text = pointLine(2) + pointLine(5, false) + pointLine(40) + pointLine(1);
  for (int n = 3; n <= 15; ++n)
    if (n != 5) text += pointLine(n, false);
  const std::string path = writeFile(text);
  char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
  ASSERT_EQ(ZR_EVTWIZ_load_template_points(path.c_str(), 0, name), 0);
  // Slot 3 takes the first unnumbered line (point 5's values), slot 4 the
  // next (3), and so on.
  expectPoint(0, 1, 10, 101, 1);
  expectPoint(0, 2, 20, 102, 2);
  expectPoint(0, 3, 50, 105, 5);
  expectPoint(0, 4, 30, 103, 3);
  expectPoint(0, 5, 40, 104, 4);
  for (int n = 6; n <= 15; ++n) expectPoint(0, n, 10 * n, 100 + n, n);
  std::remove(path.c_str());

  // A file without any number loads line after line.
  fillRecords();
  std::string plain;
  for (int n = 1; n <= 13; ++n) plain += pointLine(n, false);
  const std::string plainPath = writeFile(plain);
  ASSERT_EQ(ZR_EVTWIZ_load_template_points(plainPath.c_str(), 3, name), 0);
  for (int n = 1; n <= 13; ++n) expectPoint(3, n, 10 * n, 100 + n, n);
  std::remove(plainPath.c_str());
  host::resetSession();
}

// A file holds up to 100 numbered and 100 unnumbered point lines: exactly
// 100 of either loads (101 is refused, above).
TEST(EvtwizTemplatePoints, AFileOfAHundredPointsLoads) {
  std::string numbered = numberedFile(1, 15);
  for (int i = 0; i < 85; ++i) numbered += "1 2 3 " + std::to_string(200 + i) + "\n";
  std::string unnumbered;
  for (int n = 1; n <= 15; ++n) unnumbered += pointLine(n, false);
  for (int i = 15; i < 100; ++i) unnumbered += "1 2 3\n";
  std::string both = numberedFile(1, 15);
  for (int i = 15; i < 100; ++i) both += "1 2 3 " + std::to_string(200 + i) + "\n";
  for (int i = 0; i < 100; ++i) both += "7 8 9\n";
  const struct {
    const char* id;
    std::string text;
  } cases[] = {{"100 numbered points", numbered},
               {"100 unnumbered points", unnumbered},
               {"100 numbered and 100 unnumbered points", both}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    fillRecords();
    const std::string path = writeFile(c.text);
    char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
    EXPECT_EQ(ZR_EVTWIZ_load_template_points(path.c_str(), 0, name), 0);
    for (int n = 1; n <= 15; ++n) expectPoint(0, n, 10 * n, 100 + n, n);
    std::remove(path.c_str());
  }
  host::resetSession();
}

TEST(EvtwizTemplatePoints, OppositePointsAtTheOriginMakeTheJointSymmetric) {
  host::resetSession();
  fillRecords();
  // Kind 3: point 12 at the origin, point 13 not: the bumper flag follows
  // point 13. Point 11 at the origin: the track is symmetric. Opposite
  // points may lie on either side.
  std::string text = numberedFile(1, 10) + "0 0 0 11\n0 0 0 12\n5 -300 5 13\n";
  const std::string path = writeFile(text);
  char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
  ASSERT_EQ(ZR_EVTWIZ_load_template_points(path.c_str(), 3, name), 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_fivelink()->symmetic_track_inner, 1);
  EXPECT_EQ(ZR_EVTWIZ_ask_fivelink()->symmetic_bumper, 0);
  expectPoint(3, 13, 5, -300, 5);
  std::remove(path.c_str());

  // Kind 2 with the opposite bushing at the origin and the stabilizer bar
  // points on the negative side like point 1.
  fillRecords();
  std::string sla;
  for (int n = 1; n <= 18; ++n)
    sla += n == 18 ? "0 0 0 18\n" : std::to_string(n) + " " + std::to_string(n == 14 ? 50 : -n) + " 1 " +
                                        std::to_string(n) + "\n";
  const std::string slaPath = writeFile(sla);
  ASSERT_EQ(ZR_EVTWIZ_load_template_points(slaPath.c_str(), 2, name), 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_sla()->symmetic_inner_joint, 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_sla()->symmetic_bushing, 1);
  expectPoint(2, 17, 17, -17, 1);
  std::remove(slaPath.c_str());
  host::resetSession();
}

TEST(EvtwizTemplatePoints, PointOneAtZeroYWantsEveryCheckedPointAtOrBelowZero) {
  for (const auto& [y6, result] : std::vector<std::pair<const char*, int>>{{"-3", 0}, {"0", 0}, {"4", -20}}) {
    SCOPED_TRACE(y6);
    host::resetSession();
    std::string text = "1 0 1 1\n";
    for (int n = 2; n <= 15; ++n) text += "1 " + std::string(n == 6 ? y6 : "-1") + " 1 " + std::to_string(n) + "\n";
    const std::string path = writeFile(text);
    char name[ZR_EVTWIZ_TEMPLATE_NAME_SIZE] = "";
    EXPECT_EQ(ZR_EVTWIZ_load_template_points(path.c_str(), 0, name), result);
    std::remove(path.c_str());
  }
  host::resetSession();
}

}  // namespace evtwiz_template_points_test
