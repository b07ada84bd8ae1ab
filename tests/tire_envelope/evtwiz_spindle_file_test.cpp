// Spindle files: the host's readers and the wizard's check on a table of
// good and bad files, the two writers (records, point order, five-link
// appends, the motion result), and the work files of a generation: created
// owner-only and exclusively, never through a symbolic link, the next
// number on a collision, a clear message when KZII_TMP_DIR is not set, and
// a file-protection service that never opens a file to others.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/filesystem.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/spindle.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"

namespace evtwiz_spindle_file_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A fresh session with a running tire envelope application whose vehicle
// coordinate system is the absolute one moved to x = 1000, and a folder of
// its own for the files.
class SpindleFile : public ::testing::Test {
 protected:
  // Starts a new session and a millimetre part, then builds the wizard tree with the vehicle
  // system moved to x = 1000 with an identity matrix. It makes that tree the current application,
  // resets module state, and prepares an empty folder.
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
    double origin[3] = {1000, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    app->setVehicleCsys(origin, matrix);
    // The module's current application is set to the tree just built, so the functions under test
    // run against it.
    ZR_EVTWIZ_current_app = app;
    ZR_EVTWIZ_reset_module_state();
    // Adding the process id to the folder name keeps concurrent test processes out of each other's
    // files.
    dir = fs::temp_directory_path() / ("evtwiz_spindle_" + std::to_string(::getpid()));
    // Any leftovers from an earlier run are removed before the folder is recreated, so each test
    // starts with it empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    ZR_EVTWIZ_motion_results_s* r = ZR_EVTWIZ_ask_motion_results();
    // five_link lives in the module's motion results, which outlast a single test. The trace test
    // sets it to 1, so it is cleared here before the next test.
    r->five_link = 0;
    ZR_EVTWIZ_current_app = nullptr;
    OM_delete_object(app);
    host::resetSession();
    fs::remove_all(dir);
  }
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    // Writing in binary keeps "\r\n" and every other byte exactly as given in the case text.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Builds a line from a to b in the work part, with pos as its start and data as its end, and
  // returns the new object's tag.
  static tag_t line(const double a[3], const double b[3]) {
    host::Entity e;
    e.type = host::kTypeLine;
    for (int k = 0; k < 3; ++k) e.pos[k] = a[k];
    e.data = {b[0], b[1], b[2]};
    return host::addObject(host::session().model.workPart, e);
  }
  // Every message shown, "title: line | line".
  static std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const testutil::Message& m : testutil::messages()) {
      std::string text = m.title + ":";
      for (std::size_t i = 0; i < m.lines.size(); ++i) text += (i ? " | " : " ") + m.lines[i];
      out.push_back(text);
    }
    return out;
  }
  static mode_t permissions(const std::string& path) {
    struct stat info;
    // lstat reports a symbolic link's own mode rather than its target's. The 07777 mask drops the
    // file-type bits, leaving permission, set-id and sticky bits.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }
  ZR_EVTWIZ_app* app = nullptr;
  fs::path dir;
};

// ---- the host's readers -------------------------------------------------------

struct ReadCase {
  const char* name;
  const char* text;
  int rc;
  // These are three values per record, laid out one record after another.
  std::vector<double> wheel;    // the first three numbers of each record
  std::vector<double> spindle;  // the second three
};

// Good files return 0 and badly formed ones 650006. In the header case, the seven-number line sits
// inside the header and is skipped until a line of at least six "#" ends it; five "#" does not end
// it.
const ReadCase kReadCases[] = {
    {"no header", "1 2 3 4 5 6\n7 8 9 10 11 12\n", 0, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 10, 11, 12}},
    {"a header up to six #", "# front left\n2 2 2 2 2 2 2\n######## end\n1 2 3 4 5 6\n", 0, {1, 2, 3}, {4, 5, 6}},
    {"five # is no header end", "##### x\n1 2 3 4 5 6\n", 650006, {}, {}},
    {"carriage returns, commas, blank lines", "1,2,3,4,5,6\r\n\r\n  \n-1e2 0 0.5 1 1 1\r\n", 0, {1, 2, 3, -100, 0, 0.5},
     {4, 5, 6, 1, 1, 1}},
    {"only a header", "######\n", 650006, {}, {}},
    {"empty", "", 650006, {}, {}},
    {"five numbers", "1 2 3 4 5\n", 650006, {}, {}},
    {"seven numbers", "1 2 3 4 5 6 7\n", 650006, {}, {}},
    {"a word", "1 2 3 4 5 six\n", 650006, {}, {}},
    {"not finite", "1 2 3 4 5 1e999\n", 650006, {}, {}},
    {"nan", "1 2 3 nan 5 6\n", 650006, {}, {}},
};

TEST_F(SpindleFile, TheHostReadsGoodFilesWholeAndRefusesBadOnesWithNothingHandedOut) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    // Every case rewrites the same read.txt, so no earlier case's text can leak into the next.
    const std::string path = file("read.txt", c.text);
    int count = -1;
    double* spindle = nullptr;
    double* wheel = nullptr;
    // count starts at -1 so that the check below proves the reader always sets it: to the record
    // count on success and to 0 on failure.
    EXPECT_EQ(ZR_EVTWIZ_read_spindle_file(path.c_str(), 0, &count, &spindle, &wheel), c.rc);
    int counted = -1;
    // The counting reader must agree with the full reader on both the return code and the number
    // of records.
    EXPECT_EQ(ZR_EVT_count_spindle_pts(path.c_str(), &counted), c.rc);
    EXPECT_EQ(count, static_cast<int>(c.wheel.size() / 3));
    EXPECT_EQ(counted, count);
    // The null guard avoids pointer arithmetic on a null array when a bad file hands nothing out.
    EXPECT_EQ(std::vector<double>(wheel, wheel + (wheel ? 3 * count : 0)), c.wheel);
    EXPECT_EQ(std::vector<double>(spindle, spindle + (spindle ? 3 * count : 0)), c.spindle);
    SM_free(spindle);
    SM_free(wheel);
  }
  int count = -1;
  double* spindle = nullptr;
  double* wheel = nullptr;
  // A path that does not exist and a path naming a folder both give 650004. The second call must
  // also leave count at 0 and spindle null.
  EXPECT_EQ(ZR_EVTWIZ_read_spindle_file((dir / "missing.txt").c_str(), 0, &count, &spindle, &wheel), 650004);
  EXPECT_EQ(ZR_EVTWIZ_read_spindle_file(dir.c_str(), 0, &count, &spindle, &wheel), 650004);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(spindle, nullptr);
}

// Traced on "1 2 3", a blank line, "4 5 6 7", "1 x 3". The reader returns 3 with status 0, then
// skips the blank line and returns 3 with status 1 for the extra number. It then returns 1 with
// status 1 at the word, and -1 at the end of the file.
TEST_F(SpindleFile, TheRecordReaderTellsTheEndACountAndAnError) {
  const std::string path = file("values.txt", "1 2 3\n\n4 5 6 7\n1 x 3\n");
  std::FILE* f = std::fopen(path.c_str(), "r");
  double values[6];
  int status = -1;
  EXPECT_EQ(readvalues(f, 3, values, &status), 3);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readvalues(f, 3, values, &status), 3);
  EXPECT_EQ(status, 1);  // a fourth number
  EXPECT_DOUBLE_EQ(values[2], 6);
  EXPECT_EQ(readvalues(f, 3, values, &status), 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readvalues(f, 3, values, &status), -1);
  std::fclose(f);
}

// ---- the check of a user's file ---------------------------------------------------

struct CheckCase {
  // Each expected message is written as "title: line | line", the same form shown() produces.
  const char* name;
  const char* text;
  bool ok;
  std::vector<std::string> messages;
};

// Points in absolute coordinates; the vehicle system only moves x.
const CheckCase kCheckCases[] = {
    {"good records after a header", "## x\n######\n0 -700 0 0 -550 0\n5 -700 5 5 -550 5\n", true, {}},
    {"only a header line", "######\n", false, {"Existing Spindle File: Existing spindle file has no data."}},
    {"first record of equal points", "1 -700 0 1 -700 0\n0 -700 0 0 -550 0\n", false,
     {"Spindle Vector: Error: First spindle vector has zero length!"}},
    {"first record parallel to XZ", "0 -700 0 50 -700 20\n0 -700 0 0 -550 0\n", false,
     {"Spindle Vector: Error: First spindle vector is parallel to XZ plane"}},
    {"later zero-length and parallel records warn", "0 -700 0 0 -550 0\n1 1 1 1 1 1\n0 -700 0 50 -700 20\n", true,
     {"Existing Spindle File: Existing spindle file had zero-length lines.",
      "Existing Spindle File: Existing spindle file has spindles parallel to XZ plane."}},
    {"five numbers", "0 -700 0 0 -550\n", false,
     {"Spindle Points Record: Badly formatted existing spindle file. | Spindle points record does not have 6 "
      "numbers."}},
    {"seven numbers", "0 -700 0 0 -550 0 9\n", false,
     {"Spindle Points Record: Badly formatted existing spindle file."}},
};

// Each expected message gets a scripted OK keyed by its title, the text before the colon. done()
// then confirms every answer was used, so exactly these messages appeared, in this order.
TEST_F(SpindleFile, TheCheckRefusesWithOneMessageAndWarnsOfLaterBadRecords) {
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(c.name);
    // The transcript is cleared per case, so shown() holds only this case's messages.
    host::session().transcript.clear();
    const std::string path = file("check.txt", c.text);
    Json answers = Json::array();
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      answers.push_back({{"message", c.messages[i].substr(0, c.messages[i].find(':'))}, {"press", "OK"}});
    host::user().addAll(answers);
    EXPECT_EQ(ZR_EVTWIZ_check_spindle_file(path.c_str(), false), c.ok);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(shown(), c.messages);
  }
}

TEST_F(SpindleFile, AFileThatCannotBeOpenedIsRefusedQuietlyOnlyWhenAsked) {
  const std::string missing = (dir / "nowhere.spindle").string();
  // With the second argument true, an unreadable path returns false and shows nothing.
  EXPECT_FALSE(ZR_EVTWIZ_check_spindle_file(missing.c_str(), true));
  EXPECT_TRUE(shown().empty());
  host::user().addAll(Json::parse(R"([{"message": "Existing Spindle File", "press": "OK"}])"));
  EXPECT_FALSE(ZR_EVTWIZ_check_spindle_file(missing.c_str(), false));
  // With false, the same path shows one message that names the path on its second line.
  EXPECT_EQ(shown(), std::vector<std::string>{"Existing Spindle File: Cannot read file: | " + missing});
}

// ---- the writers --------------------------------------------------------------------

TEST_F(SpindleFile, TheLinesWriterPutsTheChosenWheelEndFirstAndLeavesTheMotionResult) {
  // Design runs a to b and the moved line c to d. The writer puts the design record first, then
  // the moved lines.
  const double a[3] = {0, -700, 300}, b[3] = {0, -550, 300}, c[3] = {10, -690, 320}, d[3] = {10, -545, 310};
  const tag_t design = line(a, b);
  const tag_t moved = line(c, d);
  const std::string path = (dir / "lines.txt").string();
  // A marker value shows the lines writer leaves the motion results untouched.
  ZR_EVTWIZ_ask_motion_results()->wheel_point[0] = 42;
  EXPECT_EQ(ZR_EVTWIZ_write_spindle_lines(path.c_str(), design, 0, &moved, 1), 0);
  EXPECT_EQ(read(path),
            "0.000000 -700.000000 300.000000 0.000000 -550.000000 300.000000\n"
            "10.000000 -690.000000 320.000000 10.000000 -545.000000 310.000000\n");
  // With wheel end 1, each record is written end point first. Both records in the file swap their
  // halves.
  EXPECT_EQ(ZR_EVTWIZ_write_spindle_lines(path.c_str(), design, 1, &moved, 1), 0);
  EXPECT_EQ(read(path),
            "0.000000 -550.000000 300.000000 0.000000 -700.000000 300.000000\n"
            "10.000000 -545.000000 310.000000 10.000000 -690.000000 320.000000\n");
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->wheel_point[0], 42);
  // The file must be readable and writable by its owner only.
  EXPECT_EQ(permissions(path), 0600u);
}

TEST_F(SpindleFile, TheTraceWriterWritesTheDesignRecordAndEverySampleAndFiveLinkAppends) {
  // The axis runs from the vehicle's middle out: its end is the wheel end.
  const double a[3] = {0, -550, 300}, b[3] = {0, -700, 300};
  const tag_t axis = line(a, b);
  host::Entity trace;
  trace.type = host::kTypeGroup;
  for (int k = 0; k < 3; ++k) {
    const double s[3] = {1.0 * k, -560, 300.0 + k}, e[3] = {1.0 * k, -710, 300.0 + k};
    trace.children.push_back(line(s, e));
  }
  // The tags are copied before the group is added, because the samples are checked afterwards to
  // be gone from the model.
  const std::vector<tag_t> samples = trace.children;
  const tag_t traceTag = host::addObject(host::session().model.workPart, trace);
  const std::string path = (dir / "trace.txt").string();
  EXPECT_EQ(ZR_EVTWIZ_write_spindle_trace(path.c_str(), axis, traceTag, 2, 0), 0);
  EXPECT_EQ(read(path),
            "0.000000 -700.000000 300.000000 0.000000 -550.000000 300.000000\n"
            "0.000000 -710.000000 300.000000 0.000000 -560.000000 300.000000\n"
            "1.000000 -710.000000 301.000000 1.000000 -560.000000 301.000000\n"
            "2.000000 -710.000000 302.000000 2.000000 -560.000000 302.000000\n");
  const ZR_EVTWIZ_motion_results_s* r = ZR_EVTWIZ_ask_motion_results();
  // The trace writer records the axis's wheel end (y = -700) and spindle end (y = -550) in the
  // motion results, unlike the lines writer.
  EXPECT_DOUBLE_EQ(r->wheel_point[1], -700);
  EXPECT_DOUBLE_EQ(r->spindle_point[1], -550);
  // Each sampled line is deleted from the model once it has been written.
  for (tag_t s : samples) EXPECT_EQ(host::findObject(s), nullptr) << "sample " << s << " kept";

  // A five-link roll sweep in mode 1 appends its samples, start first, with
  // no new design record.
  host::Entity roll;
  roll.type = host::kTypeGroup;
  const double s[3] = {7, -560, 300}, e[3] = {7, -710, 300};
  roll.children.push_back(line(s, e));
  const tag_t rollTag = host::addObject(host::session().model.workPart, roll);
  // Mode 1 is passed as the last argument, with five_link set. This makes the writer append to the
  // existing file instead of rewriting it.
  ZR_EVTWIZ_ask_motion_results()->five_link = 1;
  const std::string before = read(path);
  EXPECT_EQ(ZR_EVTWIZ_write_spindle_trace(path.c_str(), axis, rollTag, 0, 1), 0);
  // The appended record keeps the sample's start first, the reverse of the first pass, and no
  // design record is added.
  EXPECT_EQ(read(path), before + "7.000000 -560.000000 300.000000 7.000000 -710.000000 300.000000\n");
}

TEST_F(SpindleFile, AFileThatCannotBeOpenedFailsTheWriteWithAMessage) {
  const double a[3] = {0, -550, 300}, b[3] = {0, -700, 300};
  const tag_t design = line(a, b);
  const std::string path = (dir / "no such folder" / "spindle_file.txt").string();
  host::user().addAll(Json::parse(R"([{"message": "Spindle File", "press": "OK"}])"));
  // A folder that does not exist makes the write return 1 and show one message naming the path.
  EXPECT_EQ(ZR_EVTWIZ_write_spindle_lines(path.c_str(), design, 0, nullptr, 0), 1);
  EXPECT_EQ(shown(), std::vector<std::string>{"Spindle File: Cannot write file: | " + path});
  // Something that is no file at the name: the protection change fails and
  // is raised, nothing is written.
  fs::create_directories(dir / "folder.txt");
  const std::string folder = (dir / "folder.txt").string();
  // Here the write raises an error rather than returning a code. ADD_FAILURE marks the test failed
  // if the call returns normally instead.
  try {
    (void)ZR_EVTWIZ_write_spindle_lines(folder.c_str(), design, 0, nullptr, 0);
    ADD_FAILURE() << "no error raised";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 650004);
  }
}

// ---- work files ----------------------------------------------------------------------

TEST_F(SpindleFile, WorkFilesAreNewOwnerOnlyAndTakeTheNextNumberOnACollision) {
  // The value has no trailing slash, and the expected paths show a separator is still inserted.
  host::session().env["KZII_TMP_DIR"] = dir.string();  // no "/" at its end
  // spindle_file.txt is taken, and so is joints_disp_file.txt: the spindle
  // file becomes _0 and the joints file goes on with _1.
  const std::string old = file("spindle_file.txt", "someone's\n");
  file("joints_disp_file.txt", "");
  int counter = 0;
  std::string spindle, joints;
  ASSERT_TRUE(ZR_EVTWIZ_create_work_file("spindle_file", &counter, &spindle));
  ASSERT_TRUE(ZR_EVTWIZ_create_work_file("joints_disp_file", &counter, &joints));
  EXPECT_EQ(spindle, (dir / "spindle_file_0.txt").string());
  EXPECT_EQ(joints, (dir / "joints_disp_file_1.txt").string());
  EXPECT_EQ(counter, 2);
  // The file already holding the base name keeps its contents.
  EXPECT_EQ(read(old), "someone's\n");
  EXPECT_EQ(permissions(spindle), 0600u);
  EXPECT_EQ(permissions(joints), 0600u);
  EXPECT_TRUE(shown().empty());
  // A free name is taken as it is.
  int fresh = 0;
  std::string other;
  // With the base name free, no suffix is added and the counter stays at 0.
  ASSERT_TRUE(ZR_EVTWIZ_create_work_file("evt_onespindle_file", &fresh, &other));
  EXPECT_EQ(other, (dir / "evt_onespindle_file.txt").string());
  EXPECT_EQ(fresh, 0);
}

TEST_F(SpindleFile, ALinkPlantedAtAWorkFileNameIsNeverFollowed) {
  host::session().env["KZII_TMP_DIR"] = dir.string() + "/";
  const std::string target = file("victim.txt", "keep me\n");
  ::chmod(target.c_str(), 0644);
  // A symbolic link at the base name counts as taken, so creation moves on to _0 instead of
  // writing through the link.
  fs::create_symlink(target, dir / "spindle_file.txt");
  int counter = 0;
  std::string path;
  ASSERT_TRUE(ZR_EVTWIZ_create_work_file("spindle_file", &counter, &path));
  EXPECT_EQ(path, (dir / "spindle_file_0.txt").string());
  // Neither the writer's open nor the protection service goes through it.
  const std::string link = (dir / "spindle_file.txt").string();
  EXPECT_EQ(ZR_EVTWIZ_open_work_file(link.c_str(), false), nullptr);
  // Called on the link itself, the protection service fails with 650004 rather than changing the
  // target.
  EXPECT_EQ(CFI_modify_file_protection(link.c_str(), 79, 13107, 0), 650004);
  // The target keeps both its content and its 0644 mode.
  EXPECT_EQ(read(target), "keep me\n");
  EXPECT_EQ(permissions(target), 0644u);
}

TEST_F(SpindleFile, TheProtectionServiceNeverOpensAFileToOthers) {
  const std::string path = file("shared.txt", "x");
  ::chmod(path.c_str(), 0466);
  // Traced: 0466 becomes 0644 and 0400 becomes 0600. The owner ends with read and write, group and
  // others lose any write bit, and they gain no bits they lacked.
  EXPECT_EQ(CFI_modify_file_protection(path.c_str(), 79, 13107, 0), 0);
  EXPECT_EQ(permissions(path), 0644u);
  ::chmod(path.c_str(), 0400);
  EXPECT_EQ(CFI_modify_file_protection(path.c_str(), 79, 13107, 0), 0);
  EXPECT_EQ(permissions(path), 0600u);
  // A missing path gives the same 650004 as the link case.
  EXPECT_EQ(CFI_modify_file_protection((dir / "missing").c_str(), 79, 13107, 0), 650004);
}

struct UnsetCase {
  const char* name;
  bool set;
  const char* value;
};

TEST_F(SpindleFile, WithoutATemporaryFolderNoWorkFileIsMadeAndTheUserIsTold) {
  const UnsetCase cases[] = {{"unset", false, ""}, {"empty", true, ""}};
  // The working folder moves to dir, so a file wrongly made at a relative name would land where
  // the check on the next-to-last line looks. It is restored at the end, and only non-fatal checks
  // come before that point.
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  for (const UnsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    host::session().transcript.clear();
    // Both cases begin with the variable erased. The empty case then sets it to "", and it must be
    // refused just like the unset case.
    host::session().env.erase("KZII_TMP_DIR");
    if (c.set) host::session().env["KZII_TMP_DIR"] = c.value;
    host::user().addAll(Json::parse(R"([{"message": "Work File", "press": "OK"}])"));
    int counter = 0;
    // The path starts as "unchanged" to show that a failed call clears the caller's string.
    std::string path = "unchanged";
    EXPECT_FALSE(ZR_EVTWIZ_create_work_file("spindle_file", &counter, &path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(shown(), std::vector<std::string>{"Work File: The environment variable KZII_TMP_DIR is not set. | It "
                                                "names the folder of the motion's work files."});
    EXPECT_FALSE(fs::exists(dir / "spindle_file.txt"));
  }
  fs::current_path(here);
}

TEST_F(SpindleFile, AFolderThatRefusesTheFileFailsTheSearchWithAMessage) {
  // The folder does not exist, so the first name cannot be created. The search stops there, and
  // the message names that first candidate without any suffix.
  host::session().env["KZII_TMP_DIR"] = (dir / "no such folder").string();
  host::user().addAll(Json::parse(R"([{"message": "Work File", "press": "OK"}])"));
  int counter = 0;
  std::string path;
  EXPECT_FALSE(ZR_EVTWIZ_create_work_file("spindle_file", &counter, &path));
  EXPECT_EQ(shown(), std::vector<std::string>{"Work File: Cannot create the work file: | " +
                                              (dir / "no such folder" / "spindle_file.txt").string()});
}

}  // namespace evtwiz_spindle_file_test
