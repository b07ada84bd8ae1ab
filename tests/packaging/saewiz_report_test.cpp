// The packaging report: the text of a vehicle with a fully packaged driver
// against a golden file, the line rules each section follows, the HTML file
// (escaped paragraphs of any length, the path that is refused rather than
// cut, the file replaced without writing through a planted link, a page a
// browser shows as written) and the rule language's entry.
#include "packaging/zr_saewiz_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_record.h"
#include "foundation/zr_html_report.h"
#include "packaging/zr_vpack_util.h"
#include "tests/file_text.h"

namespace saewiz_report_test {

namespace fs = std::filesystem;

constexpr const char* kVehicle = "packaging_guideline1";
constexpr const char* kDriver = "driver_1";
constexpr const char* kPassenger = "passenger_1";
// A comment with markup characters and runs of blanks, as a user types it.
constexpr const char* kMarkupComment = "Check <b>seat & belt</b>  \"front\" 'row' &nbsp;";

// snprintf with a size of 133 copies at most 132 characters and always ends with a terminator, so
// longer texts are cut and every target must hold 133 bytes.
void setText(char* to, const char* text) { std::snprintf(to, 133, "%s", text); }

class Report : public ::testing::Test {
 protected:
  // Each test starts from an empty session and a fresh millimetre part, so features and listing
  // lines from an earlier test cannot leak in.
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("vehicle", PART_UNITS_MM);
    KBL_init_part(part_);
    // The folder name joins the process id and the test name, for example
    // saewiz_report_4321_HtmlReportIsWrittenAndShown, so parallel runs and different tests never
    // share a folder; remove_all then clears anything a crashed earlier run left behind.
    dir_ = fs::temp_directory_path() / ("saewiz_report_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // The session is reset again so that no armed fault or environment entry outlives the test, and
  // the per-test folder is removed with everything the report or the browser wrote into it.
  void TearDown() override {
    host::resetSession();
    fs::remove_all(dir_);
  }

  // The comments vector is taken by value because the char pointers handed to the vehicle writer
  // point into these strings, which must stay alive until ZR_VPACK_create_packaging_guideline has
  // returned.
  void addVehicle(bool jobHeader, std::vector<std::string> comments = {"First comment", kMarkupComment}) {
    ZR_vpack_vehicle_data_s v;
    ZR_VPACK_init_vehicle_data(&v);
    v.vehicle_class = 0;
    v.transmission_type = 1;
    v.driver_side = 0;
    v.job_header = jobHeader;
    setText(v.vehicle_code, "VX-7 <proto>");
    setText(v.analyst, "R. Okafor");
    setText(v.department, "Packaging & Ergonomics");
    setText(v.date, "2026-12-13");
    std::vector<char*> lines;
    // &c[0] gives a writable char pointer into each string, as the comments field needs;
    // lines.data() must not be used after lines goes out of scope.
    for (std::string& c : comments) lines.push_back(&c[0]);
    v.comment_count = static_cast<int>(lines.size());
    v.comments = lines.data();
    ZR_VPACK_create_packaging_guideline(&v, false);
    // A failed ASSERT inside a helper returns only from the helper, so the calling test goes on
    // unless it checks HasFatalFailure.
    ASSERT_TRUE(ZR_RL_ask_rule_exist("root:packaging_guideline1:"));
  }

  // An occupant as the H-point service writes it: the front row's first
  // seat is the driver's, the others a passenger's.
  void addOccupant(const char* name, int layoutPos) {
    // Seat position 0 gets restraint type 0 and the left SgRP at y -370; any other position gets
    // type 1 and y +370.
    ZR_HPD_values_ptr r = ZR_HPD_new_values();
    r->layout_row = 0;
    r->layout_pos = layoutPos;
    r->male_female_ratio = 1;
    r->seat_track_travel = 240.0;
    r->restraint_system_type = layoutPos == 0 ? 0 : 1;
    r->dpoint_floor_distance = 285.0;
    r->back_angle = 22.0;
    r->cushion_angle = 14.0;
    r->lumbar_support = 10.0;
    r->sgrp[0] = 3000.0;
    r->sgrp[1] = layoutPos == 0 ? -370.0 : 370.0;
    r->sgrp[2] = 600.0;
    r->seat_height = 270.0;
    r->right_shoe.heel_point[0] = 2150.0;
    // The heel point takes the SgRP's y, so the shoe sits in line with its seat on either side.
    r->right_shoe.heel_point[1] = r->sgrp[1];
    r->right_shoe.heel_point[2] = 330.0;
    r->right_shoe.shoe_angle = 55.4;
    r->right_shoe.ankle_angle = 87.0;
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, r.get(), name), 0);
    ASSERT_TRUE(ZR_RL_ask_rule_exist((std::string("root:") + name + ":").c_str()));
  }

  // Every child feature an occupant can have, written by the packaging
  // writers; the hip travel graph of the given path type.
  static void addChildren(const char* occupant, int hipTravelWay = 1) {
    // Value-initialising the struct zeroes every member the lines below leave unset.
    ZR_vpack_steer_data_s st{};
    st.swc_method = 0;
    st.swc_input_x = 2600.0;
    st.swc_input_y = -370.0;
    st.swc_input_z = 1000.0;
    st.swc_y = -370.0;
    st.ahp_swc_len = 450.0;
    st.ahp_swc_heg = 670.0;
    st.steer_torso_clearance = 380.0;
    st.steer_thigh_clearance = 120.0;
    st.steering_wheel_angle = 23.5;
    st.swc_outside_diameter = 375.0;
    st.cross_section_width = 30.0;
    st.cross_section_height = 35.0;
    ZR_VPACK_create_steering_wheel(occupant, &st, false);
    ZR_vpack_eye_head_data_s eh{};
    eh.standard = 0;
    eh.eye_percentile = 1;
    eh.head_percentile = 2;
    // Clearances 0, 2, 5 and 6 are switched on, and clearance i gets 100 + 10 i, so the third is
    // 120.
    const bool on[7] = {true, false, true, false, false, true, true};
    for (int i = 0; i < 7; ++i) {
      eh.clearance_on[i] = on[i];
      eh.clearance_value[i] = 100.0 + 10.0 * i;
    }
    ZR_VPACK_create_eyellipse(occupant, &eh, false);
    ZR_VPACK_create_head_contour(occupant, &eh, false);
    ZR_VPACK_create_eec_points(occupant, false);
    // These aggregates are positional, so each value lands in whichever member holds that place in
    // its struct.
    const ZR_vpack_rear_view_data_s rv = {true, true, 1400.0, 1450.0, 1350.0, 500.0, 250.0, 600.0, 700.0, 5.0};
    ZR_VPACK_create_rear_view(occupant, &rv, false);
    const ZR_vpack_side_view_data_s sv = {true, true, 20.0, 40.0, 60.0};
    ZR_VPACK_create_side_view(occupant, &sv, false);
    ZR_VPACK_create_stomach(occupant, false);
    ZR_VPACK_create_shin_knee(occupant, false);
    ZR_VPACK_create_hand_reach(occupant, true, false, true, false);
    // The second member is the path type taken from hipTravelWay; the default 1 gives the four way
    // path, as the hip travel test below shows.
    const ZR_vpack_hip_travel_data_s ht = {true, hipTravelWay, 240.0, 40.0, 180.0, 20.0, 7.5, 240.0,
                                           0.0,  11.0,         12.0,  13.0};
    ZR_VPACK_create_hip_travel(occupant, &ht, false);
    ZR_VPACK_create_seatlines(occupant, false);
    const ZR_vpack_seat_dim_data_s sd = {true, 10.5, 285.0, 800.0, 90.0, 500.0, 480.0, 520.0, 360.0};
    ZR_VPACK_create_seat_dimension(occupant, &sd, false);
    const ZR_vpack_seat_belt_data_s sb = {true, false, 2, 1};
    ZR_VPACK_create_seat_belt(occupant, &sb, false);
    const ZR_vpack_vision_angle_data_s va = {true, 14.0, 10.0, 7.0, 5.0, true, true};
    ZR_VPACK_create_vision_angle(occupant, &va, false);
    ZR_VPACK_create_eec_vision_wind(occupant, false);
    ZR_VPACK_create_eec_vision_obstruction(occupant, false);
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(reports().empty()) << reports().front();
  }

  // What the listing window shows, each line ended by a line feed.
  static std::string listing() {
    // Every line, the last included, ends with a line feed, which is the form the golden file is
    // compared in.
    std::string text;
    for (const std::string& line : host::session().listing) text += line + "\n";
    return text;
  }
  static std::vector<std::string> lines() { return host::session().listing; }
  static bool hasLine(const std::string& line) {
    for (const std::string& l : host::session().listing)
      if (l == line) return true;
    return false;
  }
  // The item line of a label as the report writes it.
  static std::string item(const std::string& label, const std::string& value) {
    // The label is followed by the report's own padding, so a value starts in column 41; A27 gets
    // 37 blanks.
    return label + ZR_SAEWIZ_report_pad(label.c_str()) + value;
  }
  // Each transcript event that carries an exception is kept as its JSON dump, which lets tests
  // search for the "file" key as plain text.
  static std::vector<std::string> reports() {
    std::vector<std::string> out;
    for (const auto& e : host::session().transcript)
      if (e.contains("exception")) out.push_back(e.dump());
    return out;
  }
  static std::vector<std::string> browserOpened() {
    std::vector<std::string> out;
    for (const auto& e : host::session().transcript)
      if (e.contains("browser")) out.push_back(e["browser"].get<std::string>());
    return out;
  }
  // The entries come in directory order, so comparisons against more than one expected name would
  // depend on that order.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    return out;
  }
  std::string reportFile() const { return (dir_ / "report.html").string(); }

  tag_t part_ = NULL_TAG;
  fs::path dir_;
};

// ---------------------------------------------------------------------------
// The report text.

TEST_F(Report, DriverWithEveryChildMatchesGoldenText) {
  addVehicle(true);
  addOccupant(kDriver, 0);
  addChildren(kDriver);
  // Clearing the transcript here keeps the check below to exceptions raised by the report itself,
  // not by the setup writers.
  host::session().transcript.clear();

  EXPECT_EQ(ZR_SAEWIZ_write_report(kVehicle, false), 0);

  EXPECT_TRUE(reports().empty()) << reports().front();
  const std::string golden = std::string(TESSUN_SOURCE_DIR) + "/tests/packaging/golden/saewiz_report_driver.txt";
  // With TESSUN_UPDATE_GOLDEN set, the golden file is first overwritten with the current listing,
  // so the comparison passes and the new text can be checked by eye; binary mode keeps the line
  // feeds unchanged.
  if (std::getenv("TESSUN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << listing();
  EXPECT_EQ(listing(), testutil::fileText(golden));
}

// With no occupants the listing holds the framing lines of 50 equals signs, the vehicle name
// followed by a blank, three item lines and a line of one blank.
TEST_F(Report, VehicleWithoutOccupantsHasVehicleSectionAndClosingLineOnly) {
  addVehicle(false);
  EXPECT_EQ(ZR_SAEWIZ_write_report(kVehicle, false), 0);
  const std::string equals(50, '=');
  EXPECT_EQ(lines(), (std::vector<std::string>{equals, std::string(kVehicle) + " ",
                                               item("Vehicle Classification", "Class A"),
                                               item("Transmission Type", "Automatic Transmission"),
                                               item("Driver Side", "Left"), " ", equals}));
  EXPECT_TRUE(LW_ask_window_open());
}

TEST_F(Report, JobHeaderOffLeavesOutHeaderAndStoredComments) {
  addVehicle(false, {"kept in the feature"});
  // The vehicle section is called directly with a null second argument, so it writes to the
  // listing alone.
  ZR_SAEWIZ_report_vehicle(kVehicle, nullptr);
  for (const std::string& l : lines()) {
    EXPECT_EQ(l.find("Vehicle code"), std::string::npos) << l;
    EXPECT_EQ(l.find("kept in the feature"), std::string::npos) << l;
  }
  EXPECT_FALSE(lines().empty());
}

TEST_F(Report, SeatSectionShowsTheDimensionsOfTheSeatRole) {
  addVehicle(false);
  addOccupant(kDriver, 0);
  addOccupant(kPassenger, 2);
  struct Case {
    const char* occupant;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {kDriver, {"A47", "H1", "H8", "L1", "L8", "L51", "W1", "W8"}, {"A48", "H98", "L34", "L98"}},
      {kPassenger, {"A48", "H98", "L34", "L98"}, {"A47", "H1", "H8", "L1", "L8", "L51", "W1", "W8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.occupant);
    // The listing is cleared before each occupant so that one seat's lines cannot satisfy the
    // other seat's checks.
    host::session().listing.clear();
    ZR_SAEWIZ_report_seat(c.occupant, nullptr);
    auto labelled = [](const char* label) {
      // Adding the trailing blank makes this a whole-label test: "H1 " matches a line for H1 but
      // not one starting with H11.
      const std::string start = std::string(label) + " ";
      for (const std::string& l : lines())
        if (l.rfind(start, 0) == 0) return true;
      return false;
    };
    for (const char* label : c.shown) EXPECT_TRUE(labelled(label)) << label;
    for (const char* label : c.absent) EXPECT_FALSE(labelled(label)) << label;
  }
}

TEST_F(Report, HipTravelSixWayAddsThcThdAndTlb) {
  addVehicle(false);
  addOccupant(kDriver, 0);
  struct Case {
    int way;
    const char* type;
    std::size_t items;
  };
  for (const Case& c : {Case{0, "two way", 9}, Case{1, "four way", 9}, Case{2, "six way", 12}}) {
    SCOPED_TRACE(c.type);
    // Writing the hip travel child again for each path type replaces the earlier one, so each case
    // reports only its own settings.
    const ZR_vpack_hip_travel_data_s ht = {true, c.way, 240.0, 40.0, 180.0, 20.0, 7.5, 240.0, 0.0, 11.0, 12.0, 13.0};
    ZR_VPACK_create_hip_travel(kDriver, &ht, false);
    host::session().listing.clear();
    ZR_SAEWIZ_report_hip_travel(kDriver, nullptr);
    const std::vector<std::string> l = lines();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[1], item("Hip Point Travel Path Type", c.type));
    // Heading, path type, the items, a blank line; no seatlines child.
    EXPECT_EQ(l.size(), 2 + c.items + 1);
    // THC shows the eleventh member, 12.0, and only the six way path lists it.
    EXPECT_EQ(hasLine(item("THC", "12.000000")), c.way == 2);
  }
}

// The padding is 40 minus the label length but never less than one blank: 0 gives 40, 38 gives 2,
// and both 39 and 45 give 1.
TEST_F(Report, PaddingStartsValuesInColumn41) {
  const struct {
    std::string label;
    std::size_t blanks;
  } cases[] = {{"", 40}, {"A27", 37}, {std::string(38, 'x'), 2}, {std::string(39, 'x'), 1}, {std::string(45, 'x'), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label.size());
    EXPECT_EQ(ZR_SAEWIZ_report_pad(c.label.c_str()), std::string(c.blanks, ' '));
  }
}

TEST_F(Report, HostFailureIsReportedAndEndsTheReport) {
  addVehicle(false);
  addOccupant(kDriver, 0);
  addChildren(kDriver);
  host::session().transcript.clear();
  // The fault is armed on the named host call, so the occupant section fails at that query.
  host::armFault({"HK_ZR_HPD_ask_result", 620002, 1, 1, "return"});
  ZR_SAEWIZ_report_occupant(kDriver, nullptr);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_NE(reports().front().find("\"file\":\"zr_saewiz_report\""), std::string::npos) << reports().front();
  // The dashed line went out; nothing after the failed query.
  EXPECT_EQ(lines(), std::vector<std::string>{std::string(29, '-')});
}

// ---------------------------------------------------------------------------
// The HTML report.

TEST_F(Report, ParagraphEscapesMarkupBeforeBlanksBecomeNbsp) {
  // The ampersand is escaped before blanks turn into &nbsp;, so a typed "&nbsp;" comes out as
  // &amp;nbsp; while the entities the escaping adds stay intact.
  EXPECT_EQ(tessun::htmlParagraph("a <b> & \"c\" 'd' &nbsp;\n"),
            "<p>a&nbsp;&lt;b&gt;&nbsp;&amp;&nbsp;&quot;c&quot;&nbsp;&#39;d&#39;&nbsp;&amp;nbsp;\n</p>");
}

TEST_F(Report, HtmlReportIsWrittenAndShown) {
  addVehicle(true);
  addOccupant(kDriver, 0);
  addChildren(kDriver);
  // KZII_TMP_DIR names the folder that report.html is written into.
  host::session().env["KZII_TMP_DIR"] = dir_.string();
  EXPECT_EQ(ZR_SAEWIZ_write_report(kVehicle, true), 0);
  EXPECT_EQ(browserOpened(), std::vector<std::string>{reportFile()});
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"report.html"});
  const std::string html = testutil::fileText(reportFile());
  // rfind at position 0 checks that the file begins with the doctype line and the head tag.
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML><HEAD>\n", 0), 0u);
  EXPECT_NE(html.find("<p>Check&nbsp;&lt;b&gt;seat&nbsp;&amp;&nbsp;belt&lt;/b&gt;&nbsp;&nbsp;&quot;front&quot;"),
            std::string::npos);
  // "Vehicle code" is 12 characters, and 28 blanks bring its value to column 41, the same layout
  // as in the text listing.
  std::string header = "<p>Vehicle&nbsp;code";
  for (int i = 0; i < 28; ++i) header += "&nbsp;";
  EXPECT_NE(html.find(header + "VX-7&nbsp;&lt;proto&gt;\n</p>"), std::string::npos);
  // The last 21 characters are the closing pre, body and html tags with their line feed.
  EXPECT_EQ(html.substr(html.size() - 21), "</pre></BODY></HTML>\n");
  // The HTML route writes only the file, not the listing window.
  EXPECT_TRUE(host::session().listing.empty());
}

TEST_F(Report, LongCommentIsWrittenWhole) {
  std::string longLine;
  // 600 words with markup make an escaped paragraph of more than 10000 characters, so the whole of
  // it is found only if no fixed-size buffer cuts it.
  for (int i = 0; i < 600; ++i) longLine += "word <" + std::to_string(i) + "> ";
  addVehicle(true, {longLine});
  host::session().env["KZII_TMP_DIR"] = dir_.string();
  ZR_SAEWIZ_write_report(kVehicle, true);
  const std::string html = testutil::fileText(reportFile());
  EXPECT_NE(html.find(tessun::htmlParagraph(longLine)), std::string::npos);
  EXPECT_GT(tessun::htmlParagraph(longLine).size(), 10000u);
}

TEST_F(Report, PathOverLimitIsRefusedNotCut) {
  addVehicle(false);
  // The folder and "/report.html" (12 characters) make 132 and 133.
  const std::string base = dir_.string() + "/";
  for (const std::size_t length : {std::size_t{132}, std::size_t{133}}) {
    SCOPED_TRACE(length);
    // The folder is padded with d's so that the folder plus "/report.html" comes to exactly length
    // characters; the file is written only while that path fits tessun::kMaxReportPath.
    const std::string folder = base + std::string(length - 12 - base.size(), 'd');
    fs::create_directories(folder);
    host::session().env["KZII_TMP_DIR"] = folder;
    host::session().transcript.clear();
    ZR_SAEWIZ_write_report(kVehicle, true);
    const bool written = length <= tessun::kMaxReportPath;
    EXPECT_EQ(fs::exists(folder + "/report.html"), written);
    EXPECT_EQ(browserOpened().size(), written ? 1u : 0u);
    // Nothing under a shortened name either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), written ? 1 : 0);
  }
}

TEST_F(Report, NoFolderOrUnwritableFolderWritesNothing) {
  addVehicle(false);
  const std::string locked = (dir_ / "locked").string();
  fs::create_directories(locked);
  ::chmod(locked.c_str(), 0500);
  // Root ignores the permission bits, so the locked case is skipped when the tests run as root.
  const bool root = ::geteuid() == 0;  // root writes anyway
  struct Case {
    const char* id;
    bool set;
    std::string folder;
  };
  for (const Case& c : {Case{"unset", false, ""}, Case{"empty", true, ""}, Case{"missing", true, dir_.string() + "/none"},
                        Case{"locked", true, locked}}) {
    if (root && std::string(c.id) == "locked") continue;
    SCOPED_TRACE(c.id);
    host::session().env.erase("KZII_TMP_DIR");
    if (c.set) host::session().env["KZII_TMP_DIR"] = c.folder;
    host::session().transcript.clear();
    // Every case still returns 0, opens no browser and does not fall back to the listing.
    EXPECT_EQ(ZR_SAEWIZ_write_report(kVehicle, true), 0);
    EXPECT_TRUE(browserOpened().empty());
    EXPECT_TRUE(host::session().listing.empty());
  }
  ::chmod(locked.c_str(), 0700);
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(Report, PlantedLinkIsReplacedNotWrittenThrough) {
  addVehicle(false);
  const std::string victim = (dir_ / "victim.txt").string();
  std::ofstream(victim) << "keep me\n";
  const std::string folder = (dir_ / "tmp").string();
  fs::create_directories(folder);
  // report.html starts out as a symbolic link to a file outside the report folder.
  fs::create_symlink(victim, folder + "/report.html");
  host::session().env["KZII_TMP_DIR"] = folder;

  ZR_SAEWIZ_write_report(kVehicle, true);

  // The target keeps its text and report.html ends up as a regular file holding the report, so the
  // writer replaced the link rather than writing through it.
  EXPECT_EQ(testutil::fileText(victim), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(folder + "/report.html"));
  EXPECT_NE(testutil::fileText(folder + "/report.html").find("<BODY><PRE>"), std::string::npos);
  EXPECT_EQ(browserOpened().size(), 1u);
}

TEST_F(Report, FailedHtmlReportLeavesNoFileAndOpensNoBrowser) {
  addVehicle(false);
  addOccupant(kDriver, 0);
  const std::string old = "<html>the earlier report</html>\n";
  std::ofstream(reportFile()) << old;
  host::session().env["KZII_TMP_DIR"] = dir_.string();
  // The fault makes the child lookup fail partway through the HTML report.
  host::armFault({"ZR_SAEWIZ_ask_child_instance", 630002, 1, 1, "return"});

  EXPECT_EQ(ZR_SAEWIZ_write_report(kVehicle, true), 0);

  EXPECT_EQ(reports().size(), 1u);
  EXPECT_TRUE(browserOpened().empty());
  // The earlier report is left as it was, and no half-written or temporary file remains beside it.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"report.html"});
  EXPECT_EQ(testutil::fileText(reportFile()), old);
}

// The page as a browser shows it: the user's texts stand as text, none of
// them as markup.
TEST_F(Report, BrowserShowsEscapedTexts) {
  const char* browsers[] = {"/usr/bin/chromium", "/usr/bin/chromium-browser"};
  std::string browser;
  // When both paths can be run, the later one is used.
  for (const char* b : browsers)
    if (::access(b, X_OK) == 0) browser = b;
  if (browser.empty()) GTEST_SKIP() << "no chromium";

  addVehicle(true);
  addOccupant(kDriver, 0);
  addChildren(kDriver);
  host::session().env["KZII_TMP_DIR"] = dir_.string();
  ZR_SAEWIZ_write_report(kVehicle, true);
  ASSERT_TRUE(fs::exists(reportFile()));

  const std::string dom = (dir_ / "dom.html").string();
  // --dump-dom prints the DOM as the browser parsed it, sent here into dom.html; a profile folder
  // under dir_ is removed along with it.
  const std::string command = browser + " --headless --no-sandbox --disable-gpu --user-data-dir=" +
                              (dir_ / "profile").string() + " --dump-dom file://" + reportFile() + " >" + dom +
                              " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string page = testutil::fileText(dom);
  EXPECT_NE(page.find("Check&nbsp;&lt;b&gt;seat&nbsp;&amp;&nbsp;belt&lt;/b&gt;"), std::string::npos) << page;
  EXPECT_NE(page.find("VX-7&nbsp;&lt;proto&gt;"), std::string::npos);
  // A literal <b> in the dump would mean the typed markup had been parsed as an element rather
  // than shown as text.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<proto>"), std::string::npos);
  // The dump writes element names in lowercase, so the page's PRE appears as pre, with a paragraph
  // opening directly inside it.
  EXPECT_NE(page.find("<pre><p>"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The rule language's entry.

TEST_F(Report, RuleLanguageEntryReportsTheCallingVehicleInCreateModeOnly) {
  addVehicle(false);
  // Called outside the rule engine's create mode: nothing.
  tag_t vehicle = NULL_TAG;
  ASSERT_EQ(KBL_ask_tag_from_name("root:packaging_guideline1:", &vehicle), 0);
  // The slots start at known values so the checks below can see which slots the call rewrites.
  int status[3] = {0, 5, -1};
  EXPECT_EQ(ZR_SAE_create_report(vehicle, nullptr, status), 0);
  EXPECT_EQ(status[0], 7);
  EXPECT_EQ(status[2], 0);
  EXPECT_TRUE(host::session().listing.empty());

  // A rule of the vehicle instance that calls it as the instance is made.
  ASSERT_EQ(ZR_RL_create_rule("root:packaging_guideline1:", "report", "Integer", "ZR_SAE_create_report()"), 0);
  EXPECT_EQ(lines().front(), std::string(50, '='));
  EXPECT_EQ(lines()[1], std::string(kVehicle) + " ");
  EXPECT_EQ(lines().back(), std::string(50, '='));
  int value = -1;
  EXPECT_EQ(ZR_RL_ask_integer("root:packaging_guideline1:report:", &value), 0);
  EXPECT_EQ(value, 0);
  // Create mode has ended once the rule has been made.
  EXPECT_FALSE(KBL_is_create_mode());
}

TEST_F(Report, RuleLanguageEntryReportsAFailedNameChain) {
  addVehicle(false);
  host::session().transcript.clear();
  // The name chain query is made to fail, so the entry raises one exception and writes no listing
  // lines, while the rule is still created.
  host::armFault({"KBL_ask_instance_namechain", 620002, 1, 1, "return"});
  ASSERT_EQ(ZR_RL_create_rule("root:packaging_guideline1:", "report", "Integer", "ZR_SAE_create_report()"), 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_NE(reports().front().find("\"file\":\"zr_saewiz_report\""), std::string::npos);
  EXPECT_TRUE(host::session().listing.empty());
}

}  // namespace saewiz_report_test
