// The tire envelope's settings and inputs listing, line by line: the keys
// of the defaults file by the part's units and layer option, the inputs of
// the running wizard by tire format and motion, and the welcome step's
// button that writes it during an edit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_listing.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace evtwiz_listing_test {

using namespace Corvane;
using Lines = std::vector<std::string>;

// Casts the group at index g to T. The result is null if the tree built by buildEvtwizTree holds
// another type there, and the callers dereference it at once, so g must match that tree's layout.
template <class T>
T* listedGroup(ZR_EVTWIZ_app* app, int g) {
  return dynamic_cast<T*>(app->getGroupAtIndex(g));
}
// Same as listedGroup, one level down: casts step s of group g to T. A wrong pair of indices gives
// null rather than an error.
template <class T>
T* listedStep(ZR_EVTWIZ_app* app, int g, int s) {
  return dynamic_cast<T*>(app->getGroupAtIndex(g)->getStepAtIndex(s));
}

// Each test starts from a fresh session, a new part and a newly built wizard tree. The fixture
// owns that tree and publishes it through ZR_EVTWIZ_current_app, because
// ZR_EVTWIZ_output_to_listing_window takes no arguments.
class EvtListing : public ::testing::Test {
 protected:
  void SetUp() override { start(0); }
  // The global is cleared before the app is deleted, so it never points at a freed object once the
  // test ends.
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    if (app) OM_delete_object(app);
    host::resetSession();
  }
  // Deletes the old tree before the session reset, then builds a new part and tree. Units 0 makes
  // the listing use the _MU keys and units 1 the _EU keys, as the two halves of the first test
  // show.
  void start(int units) {
    if (app) OM_delete_object(app);
    app = nullptr;
    host::resetSession();
    host::newPart("front", units);
    // Clears the module-level state shared across wizard runs, so values set by one test do not
    // reach the next.
    ZR_EVTWIZ_reset_module_state();
    app = testutil::buildEvtwizTree();
    ZR_EVTWIZ_current_app = app;
  }
  // Every listing line written, in order.
  Lines listing() {
    // testutil::events returns every listing event in the session's transcript, not only this
    // call's. Calling listing() twice without clearing the transcript therefore returns both
    // listings one after the other.
    ZR_EVTWIZ_output_to_listing_window();
    Lines out;
    for (const auto& e : testutil::events("listing")) out.push_back(e["listing"].get<std::string>());
    return out;
  }
  // The lines after the inputs' header.
  Lines inputs() {
    // The header line itself is left out, because the flag is set after the push on the same pass.
    // For example, with the header at index 13 of 16 lines, only the last two lines are returned.
    const Lines all = listing();
    Lines out;
    bool after = false;
    for (const std::string& line : all) {
      if (after) out.push_back(line);
      if (line == " --------  Tire Envelope Inputs -------- ") after = true;
    }
    return out;
  }
  ZR_EVTWIZ_app* app = nullptr;
};

// A metric part with layer option 1 lists only the wireframe and surface layers. Keys missing from
// the defaults are listed as not found. Angles and tolerances print with six decimals, while names
// and layers print as given, including the odd spacing of "R15, R16 ,R17".
TEST_F(EvtListing, TheDefaultsFollowTheLayerOptionAndThePartsUnits) {
  host::session().customerDefaults = {{"ZR_TE_STANDARD_NAMES", "R15, R16 ,R17"},
                                      {"ZR_TE_RADIAL_ANGSTART", "-30"},
                                      {"ZR_TE_LAYER_OPTION", "1"},
                                      {"ZR_TE_WIREFRAME_LAYER", "12"},
                                      {"ZR_TE_SURFACE_TOL_MU", "0.5"}};
  // With both welcome choices off, the inputs section holds only the two choice lines.
  listedGroup<ZR_EVTWIZ_wel_group>(app, 0)->setMotionEnvelope(false);
  listedGroup<ZR_EVTWIZ_wel_group>(app, 0)->setClearanceBrowser(false);
  const Lines expected = {"",
                          " --------  Tire Envelope Default Environment Settings -------- ",
                          "ZR_TE_STANDARD_NAMES: R15, R16 ,R17",
                          "ZR_TE_STANDARD_SIZES_MU not found in default file.",
                          "ZR_TE_RADIAL_ANGSTART: -30.000000",
                          "ZR_TE_RADIAL_ANGEND not found in default file.",
                          "ZR_TE_LAYER_OPTION: 1",
                          "ZR_TE_WIREFRAME_LAYER: 12",
                          "ZR_TE_SURFACE_LAYER not found in default file.",
                          "ZR_TE_TRIM_DIST_SPINDLE_MU not found in default file.",
                          "ZR_TE_SURFACE_TOL_MU: 0.500000",
                          "ZR_TE_CONCAVITY_SENS not found in default file.",
                          "",
                          " --------  Tire Envelope Inputs -------- ",
                          "Create motion envelope: FALSE",
                          "Load clearance browser: FALSE"};
  EXPECT_EQ(listing(), expected);

  // An inch part lists the inch keys; without a layer option the six
  // layers of each item.
  start(1);
  // Skips the leading blank line and the settings header, then takes the fourteen key lines. With
  // no layer option, the six per-item layers appear where a layer option of 1 lists only the
  // wireframe layer.
  const Lines all = listing();
  const Lines head(all.begin() + 2, all.begin() + 16);
  const Lines expectedInch = {"ZR_TE_STANDARD_NAMES not found in default file.",
                              "ZR_TE_STANDARD_SIZES_EU not found in default file.",
                              "ZR_TE_RADIAL_ANGSTART not found in default file.",
                              "ZR_TE_RADIAL_ANGEND not found in default file.",
                              "ZR_TE_LAYER_OPTION not found in default file.",
                              "ZR_TE_TEMPLATE_GEOMETRY_LAYER not found in default file.",
                              "ZR_TE_WHEEL_CSYS_LAYER not found in default file.",
                              "ZR_TE_SECTION_1_LAYER not found in default file.",
                              "ZR_TE_PROFILE_LAYER not found in default file.",
                              "ZR_TE_SPINDLE_LINE_LAYER not found in default file.",
                              "ZR_TE_COMMENTS_LAYER not found in default file.",
                              "ZR_TE_SURFACE_LAYER not found in default file.",
                              "ZR_TE_TRIM_DIST_SPINDLE_EU not found in default file.",
                              "ZR_TE_SURFACE_TOL_EU not found in default file."};
  EXPECT_EQ(head, expectedInch);
}

// A value its key's field does not take (a layer outside the part's, a
// length of 0 or less) is listed as a key without a value, as the wizard
// reads it; values the steps take or cut themselves are listed as written.
TEST_F(EvtListing, AValueItsFieldRefusesIsListedAsNotFound) {
  // These values probe the edges. Layers 0, -5, 257 and 99999999 are refused while 256 and 7 are
  // kept, so the part's layers run from 1 to 256 here. Lengths of 0 and -5 are refused. The angle
  // of 99999999 and the concavity of 7 are listed as written.
  host::session().customerDefaults = {{"ZR_TE_RADIAL_ANGSTART", "99999999"},
                                      {"ZR_TE_LAYER_OPTION", "7"},
                                      {"ZR_TE_TEMPLATE_GEOMETRY_LAYER", "0"},
                                      {"ZR_TE_WHEEL_CSYS_LAYER", "-5"},
                                      {"ZR_TE_SECTION_1_LAYER", "256"},
                                      {"ZR_TE_PROFILE_LAYER", "257"},
                                      {"ZR_TE_SPINDLE_LINE_LAYER", "99999999"},
                                      {"ZR_TE_COMMENTS_LAYER", "7"},
                                      {"ZR_TE_SURFACE_LAYER", "0"},
                                      {"ZR_TE_TRIM_DIST_SPINDLE_MU", "0"},
                                      {"ZR_TE_SURFACE_TOL_MU", "-5"},
                                      {"ZR_TE_CONCAVITY_SENS", "7"}};
  listedGroup<ZR_EVTWIZ_wel_group>(app, 0)->setMotionEnvelope(false);
  listedGroup<ZR_EVTWIZ_wel_group>(app, 0)->setClearanceBrowser(false);
  const Lines all = listing();
  // Starts after the blank line, the header and the two standard keys. It ends with the blank line
  // that comes before the inputs header.
  const Lines head(all.begin() + 4, all.begin() + 18);
  const Lines expected = {"ZR_TE_RADIAL_ANGSTART: 99999999.000000",
                          "ZR_TE_RADIAL_ANGEND not found in default file.",
                          "ZR_TE_LAYER_OPTION: 7",
                          "ZR_TE_TEMPLATE_GEOMETRY_LAYER not found in default file.",
                          "ZR_TE_WHEEL_CSYS_LAYER not found in default file.",
                          "ZR_TE_SECTION_1_LAYER: 256",
                          "ZR_TE_PROFILE_LAYER not found in default file.",
                          "ZR_TE_SPINDLE_LINE_LAYER not found in default file.",
                          "ZR_TE_COMMENTS_LAYER: 7",
                          "ZR_TE_SURFACE_LAYER not found in default file.",
                          "ZR_TE_TRIM_DIST_SPINDLE_MU not found in default file.",
                          "ZR_TE_SURFACE_TOL_MU not found in default file.",
                          "ZR_TE_CONCAVITY_SENS: 7.000000",
                          ""};
  EXPECT_EQ(head, expected);
  // With the layer option 1, a wireframe layer of 0 is not one.
  host::session().customerDefaults = {{"ZR_TE_LAYER_OPTION", "1"}, {"ZR_TE_WIREFRAME_LAYER", "0"}};
  const Lines again = listing();
  EXPECT_NE(std::find(again.begin(), again.end(), "ZR_TE_WIREFRAME_LAYER not found in default file."), again.end());
}

// Sets an input in every group the listing visits: profile-curve tire, rim, wheel shift, template
// motion, driver, spindle axis, and the angle, offset and profile-table values.
TEST_F(EvtListing, AProfileTireWithATemplateMotionListsEveryInput) {
  host::session().customerDefaults = {{"ZR_TE_STANDARD_NAMES", "R15 ,R16"}};
  auto* welcome = listedGroup<ZR_EVTWIZ_wel_group>(app, 0);
  welcome->setMotionEnvelope(true);
  welcome->setClearanceBrowser(true);
  const char* comment[] = {"front left", "rev B"};
  // Each comment line is listed on its own, indented ten spaces, under "Comment: ".
  welcome->setComment(2, comment);
  listedGroup<ZR_EVTWIZ_study_group>(app, 1)->setPartOption(1);
  // The path is 7 + 180 + 4 = 191 characters. The expected line holds it whole, so the listing
  // must not cut a long study part name.
  const std::string longName = "/parts/" + std::string(180, 's') + ".prt";
  listedStep<ZR_EVTWIZ_part_step>(app, 1, 0)->setStudyPart(longName.c_str());
  listedStep<ZR_EVTWIZ_master_step>(app, 1, 1)->setMasterPart("front_end.prt");
  listedGroup<ZR_EVTWIZ_obj_group>(app, 2)->setDefinition(1);
  listedGroup<ZR_EVTWIZ_obj_group>(app, 2)->setWheelOffset(2.5);
  auto* wheel = listedStep<ZR_EVTWIZ_wheel_step>(app, 2, 4);
  wheel->setRimOption(2);  // one past the names: "Custom"
  wheel->setRimDiameter(400);
  wheel->setRimMirror(true);
  auto* motion = listedGroup<ZR_EVTWIZ_motion_group>(app, 3);
  motion->setMotionOption(3);
  motion->setTemplateType(3);
  listedStep<ZR_EVTWIZ_selection_step>(app, 3, 1)->setItemName("Five Link");
  // The joints buffer is freed before the struct is value-initialised, so the old allocation is
  // not left behind. Every suspension point then lists as zeros, except Track Inner, whose Y is
  // -500.
  sFiveLinkAxle_Suspension* fla = ZR_EVTWIZ_ask_fivelink();
  SM_free(fla->joints);
  *fla = sFiveLinkAxle_Suspension();
  fla->track_inner[1] = -500;
  auto* driver = listedStep<ZR_EVTWIZ_driver_step>(app, 3, 9);
  driver->setRollAngle(3);
  // Jounce 50, rebound -60 and 4 steps are listed as Jounce, Rebound and Steps.
  driver->setShockDriver(50, -60, 4);
  ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  // The spindle point is listed comma-separated and the wheel point space-separated, exactly as
  // the expected lines show.
  results->spindle_point[0] = 1;
  results->wheel_point[2] = 2;
  results->count = 2;  // the joints file is not there: the header alone
  // Points the temporary folder at a name this test never creates, so only the "Driver Steps"
  // header is listed.
  host::session().env["KZII_TMP_DIR"] = ::testing::TempDir() + "evt_listing_none";
  listedStep<ZR_EVTWIZ_smooth_step>(app, 4, 0)->setConCavSensi(0.2);
  listedStep<ZR_EVTWIZ_angle_step>(app, 4, 1)->setStartAngle(-90);
  listedStep<ZR_EVTWIZ_angle_step>(app, 4, 1)->setEndAngle(270);
  listedStep<ZR_EVTWIZ_offset_step>(app, 4, 2)->setEnvelopeOffset(true);
  std::vector<double> many;
  for (int k = 0; k < 40; ++k) many.push_back(k);
  // Adds one section at 45 degrees holding the values 0 to 39. The expected row is built with
  // std::to_string, whose six-decimal form matches the listing, e.g. "          45.000000,
  // 0.000000, 1.000000, …".
  ZR_EVTWIZ_add_section(ZR_EVTWIZ_ask_profile_table(), 45, static_cast<int>(many.size()), many.data());
  std::string row = "          45.000000";
  for (double v : many) row += ", " + std::to_string(v);

  const Lines lines = inputs();
  // The motion results are module state, so their count is set back before the comparison can fail
  // and leave two steps behind.
  results->count = 0;
  const Lines expected = {"Create motion envelope: TRUE",
                          "Load clearance browser: TRUE",
                          "Comment: ",
                          "          front left",
                          "          rev B",
                          "Create envelope in study part: " + longName,
                          "Master part is: front_end.prt",
                          "Select Tire Profile Curves from the part.",
                          "Rim diameter Name: Custom",
                          "Rim diameter: 400.000000",
                          "Mirror: TRUE",
                          "Wheel Centerline Shift: 2.500000",
                          "Create motion from suspension template.",
                          "Suspension template: Five Link",
                          "      (1) LCA Front Bushing: 0.000000, 0.000000, 0.000000",
                          "      (2) LCA Rear Bushing: 0.000000, 0.000000, 0.000000",
                          "      (3) UCA Front Bushing: 0.000000, 0.000000, 0.000000",
                          "      (4) UCA Rear Bushing: 0.000000, 0.000000, 0.000000",
                          "      (5) Lower Shock Center: 0.000000, 0.000000, 0.000000",
                          "      (6) Upper Shock Center: 0.000000, 0.000000, 0.000000",
                          "      (7) Lower Bumper Center: 0.000000, 0.000000, 0.000000",
                          "      (8) Upper Bumper Center: 0.000000, 0.000000, 0.000000",
                          "      (9) Wheel Center Pointer: 0.000000, 0.000000, 0.000000",
                          "      (10) Track Inner: 0.000000, -500.000000, 0.000000",
                          "      (11) Opposite Track Inner: 0.000000, 0.000000, 0.000000",
                          "      (12) Opposite Lower Bumper: 0.000000, 0.000000, 0.000000",
                          "      (13) Opposite Upper Bumper: 0.000000, 0.000000, 0.000000",
                          "Roll Angle: 3.000000",
                          "Jounce: 50.000000",
                          "Rebound: -60.000000",
                          "Steps: 4",
                          "Spindle Axis: ",
                          "    Spindle Point: 1.000000, 0.000000, 0.000000",
                          "    Wheel Point: 0.000000 0.000000 2.000000",
                          "Driver Steps: X                Y",
                          "ConCav Sensitivity: 0.200000",
                          "Start angle: -90.000000",
                          "End angle: 270.000000",
                          "Offset values:",
                          row};
  EXPECT_EQ(lines, expected);
}

// A five-link motion lists the driver steps of the joints-displacement file
// its own generation wrote, by the file's line rules (a line without a
// number lists nothing, one number lists Y 0), up to five passes of its
// steps; not the fixed name an earlier run may have left in the folder.
TEST_F(EvtListing, TheShockDriverStepsAreThoseThisRunsMotionWrote) {
  namespace fs = std::filesystem;
  // The process id keeps parallel runs of the test binary out of each other's folder. Removing the
  // folder first drops leftovers from a crashed run.
  const fs::path folder = fs::temp_directory_path() / ("evt_listing_joints_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  host::session().env["KZII_TMP_DIR"] = folder.string();
  // A decoy under the fixed name, full of 9s. If any 9 appears in the rows, the listing read this
  // file instead of the one set through ZR_EVTWIZ_set_joints_file.
  std::ofstream(folder / "joints_disp_file.txt") << "9 9\n9 9\n9 9\n";
  std::ofstream(folder / "joints_disp_file_1.txt") << "1.5 -2\n\n3.25\n4 5 6\n7 8\n9 10\n11 12\n13 14\n15 16\n"
                                                   << "17 18\n19 20\n";
  listedGroup<ZR_EVTWIZ_wel_group>(app, 0)->setMotionEnvelope(true);
  auto* motion = listedGroup<ZR_EVTWIZ_motion_group>(app, 3);
  motion->setMotionOption(3);
  motion->setTemplateType(3);
  ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  results->count = 2;  // five passes of two steps: ten lines at most
  const struct {
    const char* id;
    std::string joints;
    Lines rows;
  } cases[] = {
      {"this run's file", (folder / "joints_disp_file_1.txt").string(),
       {"  0         1.500000          -2.000000", "  2         3.250000          0.000000",
        "  3         4.000000          5.000000", "  4         7.000000          8.000000",
        "  5         9.000000          10.000000", "  6         11.000000          12.000000",
        "  7         13.000000          14.000000", "  8         15.000000          16.000000",
        "  9         17.000000          18.000000"}},
      {"no generation in this run", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case clears the transcript so that inputs() sees only this case's listing.
    host::session().transcript.clear();
    ZR_EVTWIZ_set_joints_file(c.joints);
    const Lines lines = inputs();
    const auto header = std::find(lines.begin(), lines.end(), "Driver Steps: X                Y");
    ASSERT_NE(header, lines.end());
    Lines rows;
    // Collects the rows that follow the header while they start with two spaces. The first line
    // without that prefix ends the driver table.
    for (auto it = header + 1; it != lines.end() && it->rfind("  ", 0) == 0; ++it) rows.push_back(*it);
    EXPECT_EQ(rows, c.rows);
  }
  results->count = 0;
  fs::remove_all(folder);
}

// The two drivers by their axes: X to Y lists the steering joint on X
// with the first limits; the other way round it takes the second.
TEST_F(EvtListing, TheDriverBlockFollowsWhichJointDrivesX) {
  // Definition 0 with object filter 1 lists "Select Tire Objs from the part." and "Use Solid Type
  // to select Tire Objs."
  listedGroup<ZR_EVTWIZ_obj_group>(app, 2)->setDefinition(0);
  listedStep<ZR_EVTWIZ_object_step>(app, 2, 1)->setObjFilter(1);
  listedGroup<ZR_EVTWIZ_wel_group>(app, 0)->setClearanceBrowser(true);
  auto* motion = listedGroup<ZR_EVTWIZ_motion_group>(app, 3);
  motion->setMotionOption(4);
  listedStep<ZR_EVTWIZ_selection_step>(app, 3, 1)->setItemName("path1");
  auto* driver = listedStep<ZR_EVTWIZ_driver_step>(app, 3, 9);
  driver->setGraphNo(6);
  driver->setSteeringJointName("J_STEER");
  driver->setJouceJointName("J_JOUNCE");
  // In both cases the first joint named is J_STEER, but the limits and step count listed beside it
  // follow whichever joint is on X. With X to Y that is -30/30 and 3 steps; the other way it is
  // -70/80 and 5 steps.
  driver->setSteering(30, -30, 3);
  driver->setJouce(80, -70, 5);
  driver->setLocPercent(50);
  ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  results->lower1 = -30;
  results->upper1 = 30;
  results->lower2 = -70;
  results->upper2 = 80;
  // The results point at these local arrays, so the pointers are cleared before the test returns.
  double xs[] = {-30, 0, 30}, ys[] = {10, 20, 30};
  results->count = 3;
  results->values1 = xs;
  results->values2 = ys;
  for (const bool xToY : {true, false}) {
    SCOPED_TRACE(xToY);
    host::session().transcript.clear();
    driver->setXtoY(xToY);
    const Lines lines = inputs();
    // Skips the nine fixed lines (choices, comment, part, tire objects and motion path), which are
    // checked one by one at the end of the loop.
    const Lines block(lines.begin() + 9, lines.end());
    const Lines expected =
        xToY ? Lines{"Select Graph No: 6", "J_STEER joint associated with X axis.", "J_JOUNCE joint associated with Y axis.",
                     "J_STEER Lower Limit: -30.000000", "J_STEER Upper Limit: 30.000000", "J_STEER Steps: 3",
                     "J_JOUNCE Lower Limit: -70.000000", "J_JOUNCE Upper Limit: 80.000000", "Percentage: 50.000000"}
             : Lines{"Select Graph No: 6", "J_STEER joint associated with Y axis.", "J_JOUNCE joint associated with X axis.",
                     "J_STEER Lower Limit: -70.000000", "J_STEER Upper Limit: 80.000000", "J_STEER Steps: 5",
                     "J_JOUNCE Lower Limit: -30.000000", "J_JOUNCE Upper Limit: 30.000000", "Percentage: 50.000000"};
    // Requires at least 16 lines, so the nine-line head and the four-line tail taken from the end
    // cannot overlap.
    ASSERT_GE(block.size(), expected.size() + 7);
    EXPECT_EQ(Lines(block.begin(), block.begin() + static_cast<long>(expected.size())), expected);
    // Graph 6 repeats the first Y on every row.
    const Lines rows(block.end() - 4, block.end());
    EXPECT_EQ(rows, (Lines{"Driver Steps: X                Y", "  0         -30.000000          10.000000",
                           "  1         0.000000          10.000000", "  2         30.000000          10.000000"}));
    // These lines do not depend on the axis choice, so they are checked in both passes.
    EXPECT_EQ(lines[2], "Comment: ");
    EXPECT_EQ(lines[3], "Create envelope in current work part.");
    EXPECT_EQ(lines[4], "Select Tire Objs from the part.");
    EXPECT_EQ(lines[5], "Use Solid Type to select Tire Objs.");
    EXPECT_EQ(lines[7], "Select motion path object.");
    EXPECT_EQ(lines[8], "Motion path: path1");
  }
  results->count = 0;
  // Clears the pointers to the arrays on this test's stack, which would otherwise outlive them in
  // the shared results.
  results->values1 = results->values2 = nullptr;
}

// During an edit the welcome step offers the listing; its button writes it
// and the step stays.
class EvtListingButton : public testutil::WizardFixture {
 protected:
  EvtListingButton() : WizardFixture("front", ZR_EVTWIZ_create_ui, ZR_EVTWIZ_edit_ui, true) {}
};

TEST_F(EvtListingButton, TheWelcomeStepsButtonListsTheEditedInputs) {
  host::session().env["KZ_VPACK_DIR"] = "/vpack";
  double origin[3], matrix[9];
  int type = 0;
  // Each ASSERT stops the test if set-up fails; 0 means success.
  ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  // Creates the envelope instance that the edit opens, then two parameters under it. The clearance
  // browser parameter of FALSE shows as an unticked toggle. The concavity of 0.75 reaches the
  // listing. Create Motion Envelope has no rule and still shows ticked.
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child",
                                        "{ class, %kz_zr_evt_envelope, tire_points, { } }", nullptr),
            0);
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:%Tire_Envelope_0:", "evt_wel_group_clearancebrowser",
                                        "boolean parameter modifiable", "FALSE", nullptr),
            0);
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:%Tire_Envelope_0:", "concav_sens", "number parameter modifiable",
                                        "0.75", nullptr),
            0);
  // Pressing the button brings the Welcome Step back rather than moving on, and cancelling from it
  // ends the edit with -3.
  const int result = runEdit("%Tire_Envelope_0", nlohmann::ordered_json::parse(R"([
      {"dialog": "Welcome Step", "expect": {"Create Motion Envelope": true, "Load Clearance Browser": false},
       "do": "press:Write inputs to listing window"},
      {"dialog": "Welcome Step", "do": "cancel"}])"));
  EXPECT_EQ(result, -3);
  Lines lines;
  for (const auto& e : testutil::events("listing")) lines.push_back(e["listing"].get<std::string>());
  // The listing is checked only for a few lines, wherever they fall, so each one is looked up
  // regardless of its position.
  const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("Create motion envelope: TRUE"));
  EXPECT_TRUE(has("Load clearance browser: FALSE"));
  EXPECT_TRUE(has("ConCav Sensitivity: 0.750000"));
}

}  // namespace evtwiz_listing_test
