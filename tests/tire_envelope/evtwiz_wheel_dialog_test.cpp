// The wheel options step driven by the scripted user: the rim list of the
// defaults file, a standard rim's size, the range message in both unit
// systems, the mirror toggle that follows the profile, and the values
// stored whatever closes the dialog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "host/part.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace evtwiz_wheel_dialog_test {

using namespace Corvane;

struct Tree {
  ZR_EVTWIZ_app* app;
  ZR_EVTWIZ_obj_group* group;
  ZR_EVTWIZ_wheel_step* step;
};

Tree makeTree(int units) {
  host::resetSession();
  host::newPart("front", units);
  Tree t;
  t.app = testutil::buildEvtwizTree();
  t.group = dynamic_cast<ZR_EVTWIZ_obj_group*>(t.app->getGroupAtIndex(2));
  t.step = dynamic_cast<ZR_EVTWIZ_wheel_step*>(t.group->getStepAtIndex(4));
  t.app->setCurrentStepAt(2, 4);
  return t;
}

// The lines of every message shown so far, "title: line" each.
std::vector<std::string> messageLines() {
  std::vector<std::string> out;
  for (const nlohmann::ordered_json& m : testutil::events("message"))
    for (const auto& line : m["lines"]) out.push_back(m["message"].get<std::string>() + ": " + line.get<std::string>());
  return out;
}

tag_t profileCurve(double x) {
  host::Entity line;
  line.type = host::kTypeLine;
  line.pos[0] = x;
  line.pos[1] = 200;
  line.data = {x + 50, 300, 0};
  return host::addObject(host::session().model.workPart, line);
}

TEST(EvtwizWheelDialog, AStandardRimShowsItsSizeAndValuesOutOfRangeKeepNextOff) {
  Tree t = makeTree(PART_UNITS_MM);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("evtwiz_wheel_dlg_" + std::to_string(::getpid()) + ".def")).string();
  std::ofstream(path) << "ZR_TE_STANDARD_NAMES 13 inch,14 inch,15 inch\n"
                         "ZR_TE_STANDARD_SIZES_MU 330.2 355.6 381\n"
                         "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU 25\n";
  host::session().env["KZ_ZR_DEFAULTS_FILE"] = path;
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "expect": {"@1": "Custom", "@2": 381, "Wheel Centerline Shift:": 25},
     "set": {"@1": "14 inch"}, "do": "next"}])json"));
  EXPECT_EQ(t.step->uiMain(), MT_NEXT);
  EXPECT_EQ(t.step->askRimOption(), 1);
  EXPECT_DOUBLE_EQ(t.step->askRimDiameter(), 355.6);
  EXPECT_DOUBLE_EQ(t.group->askWheelOffset(), 25);
  EXPECT_TRUE(t.step->askStatus());
  EXPECT_FALSE(t.step->askRimMirror());

  // Back on the step: the stored choice; a typed 700 is out of range, is
  // stored, and Next is off, so the user goes back.
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "expect": {"@1": "14 inch", "@2": 355.6},
     "set": {"@1": "Custom", "@2": 700}, "do": "back"},
    {"message": "Rim Diameter", "press": "OK"}])json"));
  EXPECT_EQ(t.step->uiMain(), MT_BACK);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(messageLines(), std::vector<std::string>{"Rim Diameter: Enter a value between 0.0 and 635.0 mm."});
  EXPECT_EQ(t.step->askRimOption(), 3);
  EXPECT_DOUBLE_EQ(t.step->askRimDiameter(), 700);
  std::remove(path.c_str());
  OM_delete_object(t.app);
  host::resetSession();
}

// A default shift outside the step's value limit is no default: the field
// shows 0, as for a key the file lacks, and Next stays available.
TEST(EvtwizWheelDialog, ADefaultShiftOutsideTheLimitShowsZero) {
  const struct {
    int units;
    const char* key;
    const char* value;
    double shown;
  } cases[] = {
      {PART_UNITS_MM, "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "-5", 0},
      {PART_UNITS_MM, "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "7", 7},
      {PART_UNITS_MM, "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "635", 635},
      {PART_UNITS_MM, "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "636", 0},
      {PART_UNITS_MM, "ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "99999999", 0},
      {PART_UNITS_INCH, "ZR_TE_WHEEL_CENTERLINE_SHIFT_EU", "25", 25},
      {PART_UNITS_INCH, "ZR_TE_WHEEL_CENTERLINE_SHIFT_EU", "26", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    Tree t = makeTree(c.units);
    host::session().customerDefaults[c.key] = c.value;
    nlohmann::ordered_json answer = {{"dialog", "Wheel Options Step"},
                                     {"expect", {{"Wheel Centerline Shift:", c.shown}}},
                                     {"next_available", true},
                                     {"do", "next"}};
    host::user().addAll(nlohmann::ordered_json::array({answer}));
    EXPECT_EQ(t.step->uiMain(), MT_NEXT);
    EXPECT_TRUE(host::user().done());
    EXPECT_DOUBLE_EQ(t.group->askWheelOffset(), c.shown);
    OM_delete_object(t.app);
    host::resetSession();
  }
}

TEST(EvtwizWheelDialog, WithoutDefaultsAnInchPartStartsAtFifteenAndTheMirrorFollowsTheProfile) {
  Tree t = makeTree(PART_UNITS_INCH);
  // No curve of the profile begins on the YC axis: the toggle starts off,
  // and turning it on says why Next stays off.
  tag_t off = profileCurve(10);
  t.group->setProfileCurves(1, &off);
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "expect": {"@1": "Custom", "@2": 15, "Mirror Profile about Centerline (Y)": false},
     "set": {"@2": 26, "Mirror Profile about Centerline (Y)": true}, "do": "back"},
    {"message": "Rim Diameter", "press": "OK"},
    {"message": "Profile Y Axis", "press": "OK"}])json"));
  EXPECT_EQ(t.step->uiMain(), MT_BACK);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(t.step->askRimMirror());
  EXPECT_DOUBLE_EQ(t.step->askRimDiameter(), 26);
  EXPECT_EQ(messageLines(), (std::vector<std::string>{"Rim Diameter: Enter a value between 0.0 and 25.0 inch.",
                                                      "Profile Y Axis: Profile must begin on YC axis of sketch."}));

  // A profile curve on the axis: the toggle is on when the dialog opens,
  // whatever was stored.
  tag_t curves[2] = {off, profileCurve(0)};
  t.group->setProfileCurves(2, curves);
  t.step->setRimMirror(false);
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "expect": {"Mirror Profile about Centerline (Y)": true}, "set": {"@2": 16},
     "do": "next"}])json"));
  EXPECT_EQ(t.step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(t.step->askRimMirror());
  OM_delete_object(t.app);
  host::resetSession();
}

// A profile check the host cannot make is no answer: it is raised (the
// run reports it), whether the host returns its code or throws, and the
// profile's curves are released on the way.
TEST(EvtwizWheelDialog, AProfileCheckTheHostCannotMakeIsRaised) {
  for (const char* mode : {"auto", "throw"}) {
    SCOPED_TRACE(mode);
    Tree t = makeTree(PART_UNITS_MM);
    tag_t curve = profileCurve(10);
    t.group->setProfileCurves(1, &curve);
    host::Fault fault;
    fault.call = "ZR_EVT_check_curve_begin_Y_axis";
    fault.code = 4711;
    fault.mode = mode;
    host::armFault(fault);
    host::user().addAll(nlohmann::ordered_json::parse(R"json([{"dialog": "Wheel Options Step", "do": "next"}])json"));
    try {
      t.step->uiMain();
      ADD_FAILURE() << "the failed check was taken as an answer";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 4711);
    }
    host::user().clear();
    OM_delete_object(t.app);
  }
  host::resetSession();
}

// "Illustration >>" shows the wheel's picture with the legend of both
// lengths and where the profile is drawn, then the step again with the
// values it showed.
TEST(EvtwizWheelDialog, TheIllustrationShowsTheLegendOfBothLengths) {
  Tree t = makeTree(PART_UNITS_MM);
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "set": {"@2": 400}, "do": "press:Illustration >>"},
    {"dialog": "Illustration", "do": "ok"}])json"));
  EXPECT_EQ(t.step->uiMain(), 5);
  EXPECT_TRUE(host::user().done());
  const std::vector<nlohmann::ordered_json> shown = testutil::events("header");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["header"], "Display illustration for vehicle parameters");
  const std::vector<nlohmann::ordered_json> dialogs = testutil::events("dialog");
  ASSERT_FALSE(dialogs.empty());
  const nlohmann::ordered_json& items = dialogs.back()["items"];
  EXPECT_EQ(dialogs.back()["dialog"], "Illustration");
  std::vector<std::string> pictures, labels;
  for (const auto& item : items) {
    if (item["kind"] == "bitmap") pictures.push_back(item["name"]);
    if (item["kind"] == "label") labels.push_back(item["text"]);
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"wheel_options_revisedXY.bmp", "dim_d_uppercase.bmp",
                                                "delta_12x12.bmp"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"- Rim Diameter.",
                                              "- Wheel Centerline Shift.\n  Wheel Centerline Shift\n  is a shift in "
                                              "the distance\n  between the mounting\n  face on the hub and\n  the "
                                              "wheel centerline.",
                                              "Tire Profile Sketch must be\n drawn in x-y plane."}));
  // The step shows its values again after the illustration.
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "expect": {"@2": 400}, "do": "next"}])json"));
  EXPECT_EQ(t.step->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  OM_delete_object(t.app);
  host::resetSession();
}

}  // namespace evtwiz_wheel_dialog_test
