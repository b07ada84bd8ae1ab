// The profile step driven as a user does: curves picked in the work part
// (kept in a sketch or in the XC-YC plane, refused otherwise), or the
// curves of a sketch of another part file linked into the work part, its
// sketches listed and chosen, a part of other units refused; switching the
// option throws the linked curves away; the Y-axis check on Next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/sketch.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_profile_dialog_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

class EvtProfileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
    group = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
    step = dynamic_cast<ZR_EVTWIZ_profile_step*>(group->getStepAtIndex(3));
    app->setCurrentStepAt(2, 3);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
    for (const std::string& f : files) std::remove(f.c_str());
  }
  int run(const std::string& answers) {
    return testutil::playStep(step, Json::parse(answers));
  }
  // A line of a part from (x0, y0, z) to (x1, y1, z), named.
  static tag_t line(tag_t part, const char* name, double x0, double y0, double x1, double y1, double z = 0.0) {
    host::Entity e;
    e.type = host::kTypeLine;
    e.name = name;
    e.pos[0] = x0;
    e.pos[1] = y0;
    e.pos[2] = z;
    e.data = {x1, y1, z};
    return host::addObject(part, e);
  }
  static tag_t sketch(tag_t part, const char* name, std::vector<tag_t> curves) {
    host::Entity e;
    e.type = HK_SKETCH_TYPE;
    e.name = name;
    e.children = std::move(curves);
    return host::addObject(part, e);
  }
  // A loaded part of a file that exists on disk.
  tag_t profilePart(const char* base, int units) {
    const std::string file =
        (std::filesystem::temp_directory_path() / (std::string(base) + "_" + std::to_string(::getpid()) + ".prt"))
            .string();
    std::ofstream(file) << "{}";
    files.push_back(file);
    const tag_t part = host::newPart(file, units, false);
    host::findPart(part)->file = file;
    return part;
  }
  std::vector<tag_t> profile() {
    int count = 0;
    tag_t* tags = nullptr;
    group->askProfileCurves(&count, &tags);
    std::vector<tag_t> out(tags, tags + (count > 0 ? count : 0));
    if (count > 0) SM_free(tags);
    return out;
  }
  std::string text(void (ZR_EVTWIZ_profile_step::*ask)(char**)) {
    char* value = nullptr;
    (step->*ask)(&value);
    std::string s = value ? value : "";
    SM_free(value);
    return s;
  }
  tag_t work = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_obj_group* group = nullptr;
  ZR_EVTWIZ_profile_step* step = nullptr;
  std::vector<std::string> files;
};

// Curves in the XC-YC plane or in a sketch are taken; one outside both is
// refused with "Profile Plane" and dropped from the selection; a
// deselected curve leaves the profile.
TEST_F(EvtProfileDialog, PickedCurvesMustLieInTheSketchPlane) {
  const tag_t flat = line(work, "flat", 0, 100, 50, 200);
  const tag_t tilted = line(work, "tilted", 50, 200, 80, 250, 5.0);
  const tag_t sketched = line(work, "sketched", 80, 250, 100, 300, 7.0);
  sketch(work, "SKETCH_000", {sketched});
  EXPECT_EQ(run(R"([{"dialog": "Profile Step", "next_available": false, "select": ["flat", "tilted"]},
      {"message": "Profile Plane", "press": "OK"},
      {"dialog": "Profile Step", "next_available": true, "select": ["sketched"], "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(profile(), (std::vector<tag_t>{flat, sketched}));
  EXPECT_EQ(step->askProfileOption(), 0);
  (void)tilted;
  // Back on the applied step the curves are listed; one taken out leaves.
  step->setStatus(true);
  EXPECT_EQ(run(R"([{"dialog": "Profile Step", "next_available": true, "deselect": ["flat"], "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(profile(), std::vector<tag_t>{sketched});
  EXPECT_TRUE(ZR_EVTWIZ_ask_selection()->selected.entries.empty());
}

// A profile crossing the YC axis twice keeps the user on the step.
TEST_F(EvtProfileDialog, TwoAxisCrossingsKeepTheStep) {
  line(work, "across", -10, 100, 10, 100);
  line(work, "back", 10, 200, -10, 200);
  EXPECT_EQ(run(R"([{"dialog": "Profile Step", "select": ["across", "back"], "do": "next"},
      {"message": "Profile Y Axis Intersections", "press": "OK"}])"),
            0);
  EXPECT_EQ(profile().size(), 2u);
}

// A part file: its sketches are listed, the first one's lines and arcs are
// linked into the work part as "TIRE_PROFILE_CURVE"; choosing another
// sketch replaces them; "Select curves" deletes them again.
TEST_F(EvtProfileDialog, ASketchOfAPartFileIsLinkedAndReplaced) {
  const tag_t other = profilePart("tire_profiles", PART_UNITS_MM);
  sketch(other, "HALF", {line(other, "", 0, 100, 60, 150), line(other, "", 60, 150, 80, 300)});
  host::Entity point;
  point.type = host::kTypePoint;
  const tag_t skipped = host::addObject(other, point);
  sketch(other, "FULL", {line(other, "", -80, 100, 80, 100), skipped});
  const std::string file = host::findPart(other)->file;
  EXPECT_EQ(run(R"([{"dialog": "Profile Step", "set": {"@0": "Part file", "Part File Name:": ")" + file +
                R"("}}, {"dialog": "Profile Step", "next_available": true, "expect": {"@6": "HALF"}, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(text(&ZR_EVTWIZ_profile_step::askProfilePart), file);
  EXPECT_EQ(text(&ZR_EVTWIZ_profile_step::askSketchName), "HALF");
  EXPECT_EQ(step->askSelIndex(), 0);
  EXPECT_EQ(step->askProfileOption(), 1);
  EXPECT_TRUE(step->askStatus());
  const std::vector<tag_t> half = profile();
  ASSERT_EQ(half.size(), 2u);
  for (tag_t curve : half) {
    const host::Entity* e = host::findObject(curve);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->part, work);
    EXPECT_EQ(e->name, "TIRE_PROFILE_CURVE");
  }

  // The applied step lists the part's sketches again; the second is chosen.
  EXPECT_EQ(run(R"([{"dialog": "Profile Step", "next_available": true, "expect": {"Part File Name:": ")" + file +
                R"(", "@6": "HALF"}, "set": {"@6": "FULL"}, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(text(&ZR_EVTWIZ_profile_step::askSketchName), "FULL");
  EXPECT_EQ(step->askSelIndex(), 1);
  const std::vector<tag_t> full = profile();
  ASSERT_EQ(full.size(), 1u);
  for (tag_t curve : half) EXPECT_EQ(host::findObject(curve), nullptr);

  // Back to "Select curves": the linked curve goes.
  EXPECT_EQ(run(R"([{"dialog": "Profile Step", "set": {"@0": "Select curves"}},
      {"dialog": "Profile Step", "next_available": false, "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(host::findObject(full[0]), nullptr);
  EXPECT_TRUE(profile().empty());
  EXPECT_EQ(step->askProfileOption(), 0);
}

// A part of other units is refused with "Part Units"; a file that does not
// exist and a part without sketches change nothing, without a message.
TEST_F(EvtProfileDialog, OtherUnitsMissingFilesAndEmptyPartsChangeNothing) {
  const tag_t inch = profilePart("tire_inch", PART_UNITS_INCH);
  sketch(inch, "HALF", {line(inch, "", 0, 1, 1, 2)});
  const tag_t empty = profilePart("tire_empty", PART_UNITS_MM);
  const std::string answers = R"([{"dialog": "Profile Step", "set": {"@0": "Part file", "Part File Name:": ")" +
                              host::findPart(inch)->file + R"("}}, {"message": "Part Units", "press": "OK"},
      {"dialog": "Profile Step", "set": {"Part File Name:": "/no/such/tire.prt"}},
      {"dialog": "Profile Step", "set": {"Part File Name:": ")" + host::findPart(empty)->file +
                              R"("}}, {"dialog": "Profile Step", "next_available": false, "do": "back"}])";
  EXPECT_EQ(run(answers), MT_BACK);
  EXPECT_EQ(text(&ZR_EVTWIZ_profile_step::askProfilePart), "");
  EXPECT_TRUE(profile().empty());
  const std::vector<Json> shown = testutil::events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"][0], "Mismatch part units, please reselect the part");
}

}  // namespace evtwiz_profile_dialog_test
