// The direct field of view wizard driven as a user drives it: what each
// configuration writes, the way Next and Back choose the steps, the range
// checks of the angles and the output, the aperture's closed-loop check,
// and the run as one transaction (cancel, failures, code 900000, edits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "host/error.h"
#include "host/internal/error.h"
#include "host/part.h"
#include "tests/assembly_util.h"
#include "host/internal/rules.h"
#include "tests/vision/dfvwiz_test_util.h"
#include "vision/zr_dfvwiz_rule.h"

namespace dfvwiz_wizard_test {

using dfvtest::json;
using testutil::concat;
using testutil::step;

// The fixture adds no members of its own, so each test uses the dfvtest::DfvWizard harness as it
// stands.
class DfvRun : public dfvtest::DfvWizard {};

// kMm is the exact requirement-source line that a run without requirement data writes. Tests find
// it second to last in the written list, just before Required_Data.
const char* const kMm = "Required_Source_Type=0";

// An individual driver limited by angles. Eye rotation is customised to left 20 and right 25, and
// head turn is left unchanged.
TEST_F(DfvRun, AnIndividualDriverLimitedByAnglesWritesItsParametersInOrder) {
  // concat joins the step lists into one answer script, and run replays it one dialog at a time.
  // The script is the welcome step, the individual-driver steps, the angle step and Finish on the
  // output step.
  run(concat({step("Welcome"), individual(), byAngles({{"Eye Rotation", "Customize"}, {"Left", "20"}, {"Right", "25"}}),
               step("Output Options", "finish")}));
  // Exactly one instance of the rule class is made, and it gets the name ZR_DFV1.
  ASSERT_EQ(instancesOf("%kz_zr_dfv"), std::vector<std::string>({"ZR_DFV1"}));
  // Only the first three written lines are fixed here. The left eye line shows the point that the
  // default individual() answers lead to, printed with six decimals, so (10, -30, 5) is written as
  // point(10.000000, -30.000000, 5.000000).
  const std::vector<std::string> expected = {"Group_or_Individual?=1", "Geometry_or_Angle?=1",
                                             "Left_E=point(10.000000, -30.000000, 5.000000)"};
  const std::vector<std::string> got = written("ZR_DFV1");
  // At least four lines are needed so that got[0..2] and got[got.size() - 2] stay in range.
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0], expected[0]);
  EXPECT_EQ(got[1], expected[1]);
  EXPECT_EQ(got[2], expected[2]);
  // The Customize choice is written as option "2"; the fixed-row test shows "0" for Maximum and
  // "1" for Easy. Typed angles are read back with one decimal, so "20" comes back as "20.0".
  EXPECT_EQ(value("ZR_DFV1", "EyeAngLimitType"), "2");
  EXPECT_EQ(value("ZR_DFV1", "CustomEyeRotationAng_left"), "20.0");
  EXPECT_EQ(value("ZR_DFV1", "CustomEyeRotationAng_Right"), "25.0");
  // Head turn that is not customised is written as option "0" with no custom head angle. edge? and
  // NoExtension? are absent because they are written only on the aperture path, as the golden text
  // below shows.
  EXPECT_EQ(value("ZR_DFV1", "HeadAngLimitType"), "0");
  EXPECT_EQ(value("ZR_DFV1", "CustomHeadRotationAng_left"), "<none>");
  EXPECT_EQ(value("ZR_DFV1", "edge?"), "<none>");
  EXPECT_EQ(value("ZR_DFV1", "NoExtension?"), "<none>");
  // CreateChecker? is written as "false" even though no answer touched the checker box.
  EXPECT_EQ(value("ZR_DFV1", "CreateChecker?"), "false");
  // The requirement source sits second to last, because Required_Data is always the final line.
  EXPECT_EQ(got[got.size() - 2], kMm);
}

// One aperture of four curves with extension 500 must produce this exact parameter list, line for
// line and in order.
TEST_F(DfvRun, TheWholeParameterListOfAnApertureOfCurvesIsTheGoldenText) {
  // square("L", 0.0) gives the curves L0 to L3. The open-loop test below shows they close only
  // when all four are selected.
  square("L", 0.0);
  // The eye points lie at y = -32.5 and y = 32.5. The run limits the view by the aperture, then
  // finishes with extension allowed at 500.
  run(concat({step("Welcome"), individual({0, -32.5, 0}, {0, 32.5, 0}), step("View Limitation"),
               {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}},
               step("Output Options", "finish", {{"Allow Extension", true}, {"Extension Length =", "500"}})}));
  // The tag-valued lines (Left_E_ID, Right_E_ID and the collector) take their values from the
  // instance itself, since tags differ from run to run. Every other line is literal.
  const std::vector<std::string> golden = {
      "Group_or_Individual?=1",
      "Geometry_or_Angle?=0",
      "Left_E=point(0.000000, -32.500000, 0.000000)",
      "Left_E_ID=" + value("ZR_DFV1", "Left_E_ID"),
      "Right_E=point(0.000000, 32.500000, 0.000000)",
      "Right_E_ID=" + value("ZR_DFV1", "Right_E_ID"),
      "edge?=True",
      "openinglines={}",
      "openinglines_collector=" + value("ZR_DFV1", "openinglines_collector"),
      "NoExtension?=false",
      "Extension_Length=500.000000",
      "VisionBody?=false",
      "CreateChecker?=false",
      "VisionBody_Layer=1",
      "VisionBody_Color=87",
      "VisionBoundary?=false",
      "VisionBoundary_Layer=1",
      "VisionBoundary_Color=1",
      "Required_Source_Type=0",
      "Required_Data={0.000000, 0.000000, 0.000000, 0.000000}",
  };
  // The whole list is compared, so any added, dropped or reordered row fails.
  EXPECT_EQ(written("ZR_DFV1"), golden);
  // The rows the writer walks, for two eye points and an aperture of
  // opening lines, name the parameters before the requirement's.
  ZR_DFVWIZ_rule_data d;
  // These are the flags that choose which rows apply: eye points rather than an eyellipse, a
  // geometric limit rather than angles, and edges because curves were selected. The face test
  // writes edge?=False.
  d.eyePoints = true;
  d.eyellipseBased = false;
  d.geometryLimit = true;
  d.edges = true;
  // rowNames walks the row table under these flags. Appending the two requirement names must give
  // exactly the golden lines' names.
  std::vector<std::string> names = tessun::rowNames(ZR_DFVWIZ_rule_rows(), d);
  names.insert(names.end(), {"Required_Source_Type", "Required_Data"});
  std::vector<std::string> goldenNames;
  // Each name is the text before the first '=', so "Group_or_Individual?=1" gives
  // "Group_or_Individual?".
  for (const std::string& line : golden) goldenNames.push_back(line.substr(0, line.find('=')));
  EXPECT_EQ(names, goldenNames);
  // The changed selection of the work part's curves is kept as a collector.
  EXPECT_NE(value("ZR_DFV1", "openinglines_collector"), "{}");
  // A non-zero ID shows that the picked point is stored as an object reference, not only as
  // coordinates.
  EXPECT_NE(value("ZR_DFV1", "Left_E_ID"), "0");
}

// Aperture curves picked in the displayed assembly, some of them
// occurrences of the work part's own curves and one of another part, are
// written as the work part's curves and, for the other part's, its extract.
TEST_F(DfvRun, ApertureCurvesPickedAsOccurrencesAreWrittenAsTheWorkPartsCurves) {
  // addComponentPart returns the new part and fills openingComponent with its component in the
  // displayed part. Occurrences are then made through that component.
  tag_t openingComponent = NULL_TAG;
  const tag_t opening = testutil::addComponentPart(part, "opening", "OPENING_COMPONENT", &openingComponent);
  // These are the corners of a 100 by 100 square at z = 0. Curve i runs from corner i to corner
  // (i+1)%4, so i = 3 runs from (0,100,0) back to (0,0,0) and closes the loop.
  const std::vector<std::vector<double>> corners = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  std::vector<std::string> own;
  for (std::size_t i = 0; i < 4; ++i) {
    host::Entity e;
    e.type = host::kTypeCurve;
    e.name = "EDGE" + std::to_string(i);
    e.data = corners[i];
    // data holds six numbers: the start corner, then the end corner.
    e.data.insert(e.data.end(), corners[(i + 1) % 4].begin(), corners[(i + 1) % 4].end());
    // pos is set to the curve's start corner.
    for (int k = 0; k < 3; ++k) e.pos[k] = corners[i][static_cast<std::size_t>(k)];
    if (i == 3) {  // a curve of another part closes the loop, shown through its component
      tag_t frameComponent = NULL_TAG;
      // The fourth curve goes into a separate frame part and is shown as SHOWN3. The break keeps
      // it out of the opening part and out of own.
      const tag_t frame = testutil::addComponentPart(part, "frame", "FRAME_COMPONENT", &frameComponent);
      testutil::addOccurrence(part, frameComponent, host::addObject(frame, e), "SHOWN3");
      break;
    }
    // Curves 0 to 2 belong to the opening part. Their tags, as decimal text, are the first three
    // entries the instance must list, in selection order.
    const tag_t curve = host::addObject(opening, e);
    own.push_back(std::to_string(curve));
    // Each curve is shown in the displayed part as the occurrence SHOWN0, SHOWN1 or SHOWN2, which
    // are the names the selection answer picks.
    testutil::addOccurrence(part, openingComponent, curve, "SHOWN" + std::to_string(i));
  }
  // The opening part becomes the work part, so the rule is created there; findRule below searches
  // opening, not part.
  testutil::makeWork(opening, openingComponent);
  run(concat({step("Welcome"), individual(), step("View Limitation"),
              {{"dialog", "Aperture Geometry"}, {"select", {"SHOWN0", "SHOWN1", "SHOWN2", "SHOWN3"}}, {"do", "next"}},
              step("Output Options", "finish")}));
  const host::RuleInstance* r = host::findRule(opening, "ZR_DFV1");
  ASSERT_NE(r, nullptr);
  const std::string* lines = host::ruleValue(*r, "openinglines");
  ASSERT_NE(lines, nullptr);
  // listItems splits the written brace list. Four entries are expected: the three own curves, then
  // one object for the frame's curve.
  const std::vector<std::string> refs = testutil::listItems(*lines);
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(refs.begin(), refs.begin() + 3), own);
  // The fourth reference is parsed as a decimal tag. Its object must belong to the opening part,
  // which shows the frame's curve was brought in as an extract rather than referenced across
  // parts.
  const host::Entity* extract = host::findObject(static_cast<tag_t>(std::stoul(refs[3])));
  ASSERT_NE(extract, nullptr);
  EXPECT_EQ(extract->part, opening);
}

// Each output row shows the colour it is written with on its colour
// button, and a colour the user chooses there is the one written.
TEST_F(DfvRun, TheOutputRowsShowAndSetTheirColours) {
  // The expect answer checks that the colour buttons show 1 for the boundary row (Color) and 87
  // for the face row (Color#2), the same values the golden text writes. set then turns both rows
  // on with colours 5 and 6.
  run(concat({step("Welcome"), individual(), byAngles(),
              {{"dialog", "Output Options"},
               {"expect", {{"Color", 1}, {"Color#2", 87}}},
               {"set", {{"Boundary Curves", true}, {"Color", 5}, {"Vision Face", true}, {"Color#2", 6}}},
               {"do", "finish"}}}));
  // The boundary row's colour button is Color, and the face row's is Color#2.
  EXPECT_EQ(value("ZR_DFV1", "VisionBoundary_Color"), "5");
  EXPECT_EQ(value("ZR_DFV1", "VisionBody_Color"), "6");
}

// Three of the four square curves leave the loop open. Next is refused with a message, OK returns
// to the aperture dialog, and adding L3 closes the loop so the next Next moves on.
TEST_F(DfvRun, AnOpenLoopOfCurvesKeepsTheUserOnTheApertureStep) {
  square("L", 0.0);
  run(concat({step("Welcome"), individual(), step("View Limitation"),
               {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2"}}, {"do", "next"}},
               {{"message", "Open Loop of Curves"}, {"press", "OK"}},
               {{"dialog", "Aperture Geometry"}, {"select", {"L3"}}, {"do", "next"}},
               step("Output Options", "cancel")}));
  // Exactly one message is expected, so the second Next passes without one. The text is the title,
  // ": ", then the message line.
  EXPECT_EQ(messages(), std::vector<std::string>(
                            {"Open Loop of Curves: The definition of the aperture boundary is required to be a closed "
                             "loop of curves."}));
  // Cancelling on the output step leaves no instance behind.
  EXPECT_TRUE(instancesOf("%kz_zr_dfv").empty());
}

// Two squares 500 apart: each closes on its own, but together they are not one loop.
TEST_F(DfvRun, TwoDisjointLoopsAreNoAperture) {
  square("A", 0.0);
  square("B", 500.0);
  run(concat({step("Welcome"), individual(), step("View Limitation"),
               {{"dialog", "Aperture Geometry"},
                {"select", {"A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3"}},
                {"do", "next"}},
               {{"message", "Open Loop of Curves"}, {"press", "OK"}},
               step("Aperture Geometry", "cancel")}));
  // One message, from the single refused Next, before the aperture step is cancelled.
  EXPECT_EQ(messages().size(), 1u);
}

// The angle table: the first failing angle in the order eye left, head
// left, sum left, eye right, head right, sum right, eye up, eye down.
TEST_F(DfvRun, TheAnglesAreCheckedInTheirOrderAndOnlyTheFirstFailureIsShown) {
  // set holds the answers for the angle fields, and first is the line the single validation
  // message must show. A label with #2 names the second field of that label, the head turn's;
  // "Head   Turn" is matched with its spaces as written.
  struct Case {
    const char* id;
    json set;
    const char* first;
  };
  // Worked cases. Eye left 60 and head left 40 each pass, but their sum of 100 is over 90. Eye
  // left 90 passes while up 90.5 fails. A head right of -1 fails. Eye right 91 fails before up 95
  // is reached. Head left 95 fails before the sum on the right.
  const Case cases[] = {
      {"eye left with head left over 90",
       {{"Eye Rotation", "Customize"}, {"Left", "60"}, {"Head   Turn", "Customize"}, {"Left#2", "40"}},
       "(Eye Rotation Angle + Head Turn Angle) - Left:"},
      {"eye left 90 passes, up over 90", {{"Eye Rotation", "Customize"}, {"Left", "90"}, {"Up", "90.5"}, {"Head   Turn", "##01No"}},
       "Eye Rotation Angle - Up:"},
      {"negative head turn right", {{"Head   Turn", "Customize"}, {"Right#2", "-1"}}, "Head Turn Angle - Right:"},
      {"eye right before eye up", {{"Eye Rotation", "Customize"}, {"Right", "91"}, {"Up", "95"}, {"Head   Turn", "##01No"}},
       "Eye Rotation Angle - Right:"},
      {"head left before sum right", {{"Head   Turn", "Customize"}, {"Left#2", "95"}, {"Right#2", "95"}},
       "Head Turn Angle - Left:"},
      {"down alone", {{"Eye Rotation", "Customize"}, {"Down", "100"}, {"Head   Turn", "##01No"}}, "Eye Rotation Angle - Down:"},
  };
  // start(0) restarts before each case, so messages() holds only this case's message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    // Choosing "By Head Turn and Eye Rotation" leads from View Limitation to the Limitation Angles
    // step.
    run(concat({step("Welcome"), individual(), step("View Limitation", "next",
                                                     {{"Limitation Type", "By Head Turn and Eye Rotation"}}),
                 step("Limitation Angles", "next", c.set), {{"message", "Input Validation"}, {"press", "OK"}},
                 step("Limitation Angles", "cancel")}));
    // Only the first failing angle is reported, in a single message.
    EXPECT_EQ(messages(), std::vector<std::string>({std::string("Input Validation: ") + c.first}));
  }
}

TEST_F(DfvRun, TheFixedAngleRowsFillTheFieldsAndAreWrittenAsOptionsOnly) {
  // shown lists the numeric field values in dialog order: four eye fields, then two head fields.
  // eyeOption and headOption are the option values written.
  struct Case {
    const char* eye;
    const char* head;
    std::vector<double> shown;
    const char* eyeOption;
    const char* headOption;
  };
  // Every fixed row passes the range checks, maximum eye rotation with
  // maximum head turn (30 + 60) included.
  const Case cases[] = {{"Maximum", "Maximum", {30, 30, 45, 60, 60, 60}, "0", "0"},
                        {"Easy", "Easy", {15, 15, 15, 15, 45, 45}, "1", "1"},
                        {"Easy", "##01No", {15, 15, 15, 15, 0, 0}, "1", "3"}};
  // Worked rows. Maximum/Maximum shows eye 30, 30, 45, 60 and head 60, 60 and writes 0/0.
  // Easy/Easy shows eye 15 four times and head 45, 45 and writes 1/1. The third head choice zeroes
  // both head fields and writes 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.eye) + "/" + c.head);
    // The first visit customises eye left to 7 and goes Back. The fixed rows chosen on the second
    // visit must replace that 7, both in the fields and in what is written.
    start(0);
    // Shown again after Back, the step's fields hold the chosen rows.
    run(concat({step("Welcome"), individual(),
                step("View Limitation", "next", {{"Limitation Type", "By Head Turn and Eye Rotation"}}),
                step("Limitation Angles", "back", {{"Eye Rotation", "Customize"}, {"Left", "7"}}),
                step("View Limitation"),
                step("Limitation Angles", "next", {{"Eye Rotation", c.eye}, {"Head   Turn", c.head}}),
                step("Output Options", "back"), step("Limitation Angles"), step("Output Options", "finish")}));
    // lastItems gives the items of the last showing of the angle step. Only items whose value is a
    // number are collected, so labels and choice fields are skipped.
    std::vector<double> shown;
    for (const json& item : lastItems("Limitation Angles"))
      if (item.contains("value") && item["value"].is_number()) shown.push_back(item["value"].get<double>());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(value("ZR_DFV1", "EyeAngLimitType"), c.eyeOption);
    EXPECT_EQ(value("ZR_DFV1", "HeadAngLimitType"), c.headOption);
    // No custom eye angle is written with a fixed row, even though 7 was typed earlier in the run.
    EXPECT_EQ(value("ZR_DFV1", "CustomEyeRotationAng_left"), "<none>");
  }
}

// Back goes to the step that came before in the chosen path. From Output Options it goes to
// Limitation Angles for angles and to Aperture Geometry for an aperture; View Limitation goes back
// to Eye Points, and Eye Points to Eye Type.
TEST_F(DfvRun, BackFromTheOutputAndTheLimitationGroupsLandsOnTheChosenSteps) {
  square("L", 0.0);
  run(concat({step("Welcome"), individual(), byAngles(), step("Output Options", "back"),
               step("Limitation Angles", "back"), step("View Limitation", "back"), step("Eye Points", "back"),
               step("Eye Type", "next", {{"Type", "An Individual Driver"}}), step("Eye Points"),
               step("View Limitation", "next", {{"Limitation Type", "By an Aperture (Through A Window)"}}),
               {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}},
               step("Output Options", "back"), step("Aperture Geometry", "cancel")}));
  // The three Eye Points entries at the start are the showings caused by individual()'s answers.
  // After the Back chain the user returns to Eye Type and takes the aperture path this time.
  EXPECT_EQ(dialogsShown(),
            std::vector<std::string>({"Welcome", "Eye Type", "Eye Points", "Eye Points", "Eye Points",
                                      "View Limitation", "Limitation Angles", "Output Options", "Limitation Angles",
                                      "View Limitation", "Eye Points", "Eye Type", "Eye Points", "View Limitation",
                                      "Aperture Geometry", "Output Options", "Aperture Geometry"}));
}

TEST_F(DfvRun, NextOnTheOutputWithoutCheckersShowsTheStepAgainAndWithThemWritesOnceAndShowsTheReport) {
  square("L", 0.0);
  // The aperture prefix is kept as one json value so the run below can reuse it.
  const json aperture = concat({step("Welcome"), individual(), step("View Limitation"),
                                {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}},
                                 {"do", "next"}}});
  // With checkers on, Next on the output step writes the instance and shows the Check Report. Back
  // and Next again go through the writing a second time before Finish.
  run(concat({aperture, step("Output Options", "next", {{"Add Requirement Checkers", true}}),
               step("Check Report", "back"), step("Output Options", "next"), step("Check Report", "finish")}));
  // Back from the report and Next again rewrites the one instance.
  EXPECT_EQ(instancesOf("%kz_zr_dfv"), std::vector<std::string>({"ZR_DFV1"}));
  // The checker choice is written as "true".
  EXPECT_EQ(value("ZR_DFV1", "CreateChecker?"), "true");
}

TEST_F(DfvRun, TheOutputRefusesAZeroExtensionAndALayerOutOfRangeOfARowThatIsOn) {
  struct Case {
    const char* id;
    json set;
    const char* first;
  };
  // A layer is checked only when its row is on: 0 and 257 are refused, and Layer#2 is the face
  // row's field. In the last case both the extension -1 and the layer 0 are bad, and only the
  // extension is reported.
  const Case cases[] = {
      {"extension on with length 0", {{"Allow Extension", true}, {"Extension Length =", "0"}}, "Extension Length:"},
      {"boundary layer 0", {{"Boundary Curves", true}, {"Layer", "0"}}, "Layer:"},
      {"face layer 257", {{"Vision Face", true}, {"Layer#2", "257"}}, "Layer:"},
      {"extension first", {{"Allow Extension", true}, {"Extension Length =", "-1"}, {"Boundary Curves", true},
                           {"Layer", "0"}}, "Extension Length:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    // The square is rebuilt after start(0), which begins a fresh part.
    square("L", 0.0);
    run(concat({step("Welcome"), individual(), step("View Limitation"),
                {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}},
                step("Output Options", "finish", c.set), {{"message", "Input Validation"}, {"press", "OK"}},
                step("Output Options", "cancel")}));
    // Each refused Finish shows exactly one message and writes nothing; the run then cancels on
    // the output step.
    EXPECT_EQ(messages(), std::vector<std::string>({std::string("Input Validation: ") + c.first}));
    EXPECT_TRUE(instancesOf("%kz_zr_dfv").empty());
  }
  // Extension off with length 0 passes.
  start(0);
  square("L", 0.0);
  // The answer with an empty action only sets the fields, so the next answer applies to the same
  // showing. Turning the extension off lets length 0 pass, and it is still written as 0.000000.
  run(concat({step("Welcome"), individual(), step("View Limitation"),
              {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}},
              step("Output Options", "", {{"Allow Extension", true}, {"Extension Length =", "0"}}),
              step("Output Options", "finish", {{"Allow Extension", false}})}));
  EXPECT_EQ(value("ZR_DFV1", "Extension_Length"), "0.000000");
}

TEST_F(DfvRun, ACancelledRunIsUndoneInBothModes) {
  // The model is copied and compared whole, so any object or rule left behind by the cancelled run
  // fails the check.
  const host::Model before = host::session().model;
  run(concat({step("Welcome"), individual(), byAngles(), step("Output Options", "cancel")}));
  EXPECT_TRUE(host::session().model == before);

  // A finished run, then an edit cancelled on its first dialog. runEdit returns -3 for a cancel,
  // and the finished model must be left as it was.
  run(concat({step("Welcome"), individual(), byAngles(), step("Output Options", "finish")}));
  const host::Model written = host::session().model;
  EXPECT_EQ(runEdit("ZR_DFV1", json::array({step("Welcome", "cancel")})), -3);
  EXPECT_TRUE(host::session().model == written);
}

// An edit that passes through every step unchanged and finishes must write the same lines as the
// first run.
TEST_F(DfvRun, AnEditReadsTheInstanceBackAndWritesItAgainUnchanged) {
  square("L", 0.0);
  run(concat({step("Welcome"), individual({1, -20, 3}, {1, 20, 3}), step("View Limitation"),
               {{"dialog", "Aperture Geometry"}, {"select", {"L0", "L1", "L2", "L3"}}, {"do", "next"}},
               step("Output Options", "finish",
                    {{"Allow Extension", true}, {"Extension Length =", "750"}, {"Vision Face", true},
                     {"Layer#2", "12"}})}));
  const std::vector<std::string> first = written("ZR_DFV1");
  // -2 is what runEdit returns for an edit that finishes.
  EXPECT_EQ(runEdit("ZR_DFV1", json::array({step("Welcome"), step("Eye Type"), step("Eye Points"),
                                         step("View Limitation"), step("Aperture Geometry"),
                                         step("Output Options", "finish")})),
            -2);
  EXPECT_EQ(written("ZR_DFV1"), first);
  // The edit rewrites ZR_DFV1 in place rather than adding a second instance.
  EXPECT_EQ(instancesOf("%kz_zr_dfv"), std::vector<std::string>({"ZR_DFV1"}));
}

TEST_F(DfvRun, FinishOnAnEarlierStepOfAnEditWritesTheChangeButNeverARefusedValue) {
  // The instance written here is the one both edits below open.
  run(concat({step("Welcome"), individual(), byAngles(), step("Output Options", "finish")}));
  ASSERT_EQ(instancesOf("%kz_zr_dfv"), std::vector<std::string>({"ZR_DFV1"}));
  const std::vector<std::string> first = written("ZR_DFV1");

  // An angle the step refuses: the user stays on the step with its message,
  // and the cancelled edit writes nothing.
  host::session().transcript = json::array();
  // Finish on the angle step with down 100 is refused. OK returns to the step, and its cancel
  // returns -3 and leaves the written lines as they were.
  EXPECT_EQ(runEdit("ZR_DFV1", json::array({step("Welcome"), step("Eye Type"), step("Eye Points"),
                                         step("View Limitation"),
                                         step("Limitation Angles", "finish", {{"Eye Rotation", "Customize"}, {"Down", "100"}}),
                                         {{"message", "Input Validation"}, {"press", "OK"}},
                                         step("Limitation Angles", "cancel")})),
            -3);
  EXPECT_EQ(messages(), std::vector<std::string>({"Input Validation: Eye Rotation Angle - Down:"}));
  EXPECT_EQ(written("ZR_DFV1"), first);

  // The left eye picked again, Finish on the eye points step.
  host::session().transcript = json::array();
  // Finish on an earlier step writes the whole instance. The new left pick at (5,-40,0) replaces
  // the stored left eye, with no message shown.
  EXPECT_EQ(runEdit("ZR_DFV1", json::array({step("Welcome"), step("Eye Type"), step("Eye Points", "press:Push Button"),
                                         {{"point", {5, -40, 0}}}, step("Eye Points", "finish")})),
            -2);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(value("ZR_DFV1", "Left_E"), "point(5.000000, -40.000000, 0.000000)");
  EXPECT_EQ(instancesOf("%kz_zr_dfv"), std::vector<std::string>({"ZR_DFV1"}));
}

TEST_F(DfvRun, AFailedWriteIsReportedUndoneAndKeepsTheOutputStepOpen) {
  // The fault makes the rule-creation call return error 12345 on its first call, so the Finish
  // write fails.
  host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "return"});
  const host::Model before = host::session().model;
  // After the failed Finish the output step is still open, which is why a second answer for it,
  // Cancel, is needed.
  run(concat({step("Welcome"), individual(), byAngles(), step("Output Options", "finish"),
               step("Output Options", "cancel")}));
  EXPECT_TRUE(host::session().model == before);
  // The failure is recorded as an exception event, and the partial work is undone back to the
  // starting model.
  EXPECT_FALSE(testutil::events("exception").empty());
}

TEST_F(DfvRun, AnExceptionInTheRunIsUndoneUnlessItsCodeAsksToKeepTheWork) {
  struct Case {
    int code;
    bool undone;
  };
  // Code 12345 is undone, while code 900000 keeps the model as the run left it.
  for (const Case c : {Case{12345, true}, Case{900000, false}}) {
    SCOPED_TRACE(c.code);
    start(0);
    const host::Model before = host::session().model;
    // The sixth dialog, after both eye points were picked (kept as points).
    host::armFault({"WIZ_dialog", c.code, 6, 1, "throw"});
    run(concat({step("Welcome"), individual()}));
    // Exactly one exception event per case: the throw ends the run, and no second failure follows.
    EXPECT_EQ(testutil::events("exception").size(), 1u);
    EXPECT_EQ(host::session().model == before, c.undone);
  }
}

TEST_F(DfvRun, ACancelledPointPickKeepsThePointAndNextWaitsForBothEyes) {
  // The first pick is cancelled and the second gives (5,-40,0). Each press shows Eye Points again,
  // and the last showing is cancelled.
  run(concat({step("Welcome"), step("Eye Type", "next", {{"Type", "An Individual Driver"}}),
               step("Eye Points", "press:Push Button"), {{"point", "cancel"}},
               step("Eye Points", "press:Push Button"), {{"point", json::array({5, -40, 0})}},
               step("Eye Points", "cancel")}));
  // Both picks, the cancelled one included, are recorded as point events.
  EXPECT_EQ(testutil::events("point").size(), 2u);
  // After the cancelled pick Next still waits for both eyes.
  const std::vector<std::string> shown = dialogsShown();
  // Each press of the button shows Eye Points once more; Next is never pressed.
  EXPECT_EQ(shown, std::vector<std::string>({"Welcome", "Eye Type", "Eye Points", "Eye Points", "Eye Points"}));
}

TEST_F(DfvRun, AGroupOfDriversWritesItsEyellipseAndPercentileAndAnEditKeepsThem) {
  const char* names[] = {"Population_Percentile"};
  const char* values[] = {"5"};
  // This makes an eyellipse instance eye_a under root with one parameter, Population_Percentile 5,
  // for the Eyellipse step to offer. A return of 0 is success.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eye_a", "%kz_zr_eyellipse", 1, names, values), 0);
  run(concat({step("Welcome"), step("Eye Type"),
              step("Eyellipse", "next", {{"@6", "eye_a"}, {"Available Eyellipse Percentile", "99%"}}),
              byAngles(), step("Output Options", "finish")}));
  EXPECT_EQ(value("ZR_DFV1", "Group_or_Individual?"), "0");
  // The eyellipse is written as its full instance path, and no eye point is written for a group.
  EXPECT_EQ(value("ZR_DFV1", "Eye"), "root:eye_a:");
  EXPECT_EQ(value("ZR_DFV1", "dfv_percentile"), "1");
  EXPECT_EQ(value("ZR_DFV1", "Left_E"), "<none>");
  const std::vector<std::string> first = written("ZR_DFV1");
  // An edit through the group path that changes nothing rewrites the same lines.
  EXPECT_EQ(runEdit("ZR_DFV1", json::array({step("Welcome"), step("Eye Type"), step("Eyellipse"),
                                            step("View Limitation"), step("Limitation Angles"),
                                            step("Output Options", "finish")})),
            -2);
  EXPECT_EQ(written("ZR_DFV1"), first);
}

TEST_F(DfvRun, OnlyEyellipsesDrawnAsEllipsesAreListed) {
  const char* names[] = {"Population_Percentile"};
  const char* values[] = {"0"};
  struct Case {
    const char* form;
    bool listed;
  };
  // The class output Eyellipse_Ellipse_Form is set before each eyellipse is made. eye_a is offered
  // only when that output is "True".
  for (const Case c : {Case{"True", true}, Case{"False", false}}) {
    SCOPED_TRACE(c.form);
    start(0);
    // start(0) gives a fresh part, so eye_a is created once per case without a clash.
    host::session().outputs["%kz_zr_eyellipse"]["Eyellipse_Ellipse_Form"] = c.form;
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "eye_a", "%kz_zr_eyellipse", 1, names, values), 0);
    run(concat({step("Welcome"), step("Eye Type"), step("Eyellipse", "cancel")}));
    bool listed = false;
    // Any item with choices is searched for "eye_a", so the result does not depend on which field
    // lists it.
    for (const json& item : lastItems("Eyellipse"))
      if (item.contains("choices"))
        for (const json& choice : item["choices"]) listed = listed || choice == "eye_a";
    EXPECT_EQ(listed, c.listed);
  }
}

TEST_F(DfvRun, FacesPassWhenTheirOuterEdgesCloseIntoOneLoop) {
  // Each face is a solid of subtype 2 whose data holds four corners of a 100 by 100 square at z =
  // 0, starting at (x0, y0).
  auto face = [&](const char* name, double x0, double y0) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = 2;
    e.name = name;
    e.data = {x0, y0, 0, x0 + 100, y0, 0, x0 + 100, y0 + 100, 0, x0, y0 + 100, 0};
    return host::addObject(part, e);
  };
  // F1 and F2 share the edge from (100,0) to (100,100), so their outer edges form one 200 by 100
  // loop. FAR at x = 1000 shares no edge with F1.
  face("F1", 0, 0);
  face("F2", 100, 0);
  face("FAR", 1000, 0);
  struct Case {
    const char* id;
    std::vector<std::string> faces;
    bool closed;
  };
  const Case cases[] = {{"two faces side by side", {"F1", "F2"}, true}, {"two faces apart", {"F1", "FAR"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    json answers = concat({step("Welcome"), individual(), step("View Limitation"),
                           {{"dialog", "Aperture Geometry"},
                            {"set", {{"Filter", "Faces"}}},
                            {"select", c.faces},
                            {"do", "next"}}});
    // A closed pair finishes the run, while an open pair gets the message, OK, and a cancel on the
    // aperture step.
    if (c.closed) {
      answers.push_back(step("Output Options", "finish"));
    } else {
      answers.push_back({{"message", "Open Loop of Curves"}, {"press", "OK"}});
      answers.push_back(step("Aperture Geometry", "cancel"));
    }
    // No start(0) is called between cases, so messages are counted as the difference from before
    // this run.
    const std::size_t before = messages().size();
    run(answers);
    EXPECT_EQ(messages().size() - before, c.closed ? 0u : 1u);
    if (c.closed) {
      // Faces are written with edge? False and no opening-line list.
      EXPECT_EQ(value("ZR_DFV1", "edge?"), "False");
      EXPECT_EQ(value("ZR_DFV1", "openinglines"), "<none>");
    } else {
      // The second line of the message names the faces as the reason the loop is open.
      EXPECT_EQ(testutil::events("message").back()["lines"][1], "The edges of the selected faces form an open loop of curves.");
    }
  }
}

// Any answer of the host's loop check but a closed loop, a failed check
// included, is an open loop: the user sees why and stays on the step.
TEST_F(DfvRun, ALoopCheckTheHostFailsIsAnOpenLoopAndTheUserStays) {
  // F1 is the face whose loop edges the faces case asks for, and square gives the curves of the
  // curves case.
  host::Entity f;
  f.type = host::kTypeSolid;
  f.subtype = 2;
  f.name = "F1";
  f.data = {0, 0, 0, 100, 0, 0, 100, 100, 0, 0, 100, 0};
  host::addObject(part, f);
  square("L", 0.0);
  struct Case {
    const char* call;
    json select;
    const char* filter;
  };
  // Each case faults the host call that its filter leads to: the loop builder for curves, and the
  // loop-edge query for faces.
  const Case cases[] = {{"HK_ZR_CURVE_make_loop_curve_from_array", {"L0", "L1", "L2", "L3"}, "Curves/Edges"},
                        {"HK_ZR_get_loop_edges", {"F1"}, "Faces"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The transcript is cleared so the message and exception events below count this case only.
    host::session().transcript.clear();
    // The faulted call returns 630010 on its first call instead of a loop.
    host::armFault({c.call, 630010, 1, 1, "return"});
    run(concat({step("Welcome"), individual(), step("View Limitation"),
                {{"dialog", "Aperture Geometry"}, {"set", {{"Filter", c.filter}}}, {"select", c.select}, {"do", "next"}},
                {{"message", "Open Loop of Curves"}, {"press", "OK"}},
                step("Aperture Geometry", "cancel")}));
    // The failed check is shown as a single open-loop message, not raised as an exception, and
    // nothing is written.
    EXPECT_EQ(testutil::events("message").size(), 1u);
    EXPECT_TRUE(testutil::events("exception").empty());
    EXPECT_TRUE(instancesOf("%kz_zr_dfv").empty());
  }
}

// A value the rule engine fails to give is the edit's failure, reported and
// undone, never a zero put in place of the stored value.
TEST_F(DfvRun, AnEditWhoseInstanceCannotBeReadFailsReportedAndUndone) {
  // The finished model is kept so the failed edit can be compared against it.
  run(concat({step("Welcome"), individual(), byAngles(), step("Output Options", "finish")}));
  const host::Model written = host::session().model;
  // Reading a number from the instance returns 12345, so the edit cannot load its values.
  host::armFault({"ZR_RL_ask_number", 12345, 1, 1, "return"});
  // An edit that fails while loading returns 0, with one exception event and the written model
  // unchanged.
  EXPECT_EQ(runEdit("ZR_DFV1", json::array()), 0);
  EXPECT_EQ(testutil::events("exception").size(), 1u);
  EXPECT_TRUE(host::session().model == written);
}

}  // namespace dfvwiz_wizard_test
