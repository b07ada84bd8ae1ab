// The "Construct Study" group and its part and master steps, and the format
// step, driven as a user does: the study part by the work part, the File
// New dialog and the older create-part dialog; the study part settled by
// the group's apply with the wizard's vehicle coordinate system; the master
// part's units; the master component added, kept and replaced.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partcreate.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_study_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

const double kVehicleOrigin[3] = {1200.0, 0.0, 300.0};
const double kVehicleMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

class EvtStudy : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(work);
    app = testutil::buildEvtwizTree();
    double origin[3], matrix[9];
    for (int k = 0; k < 3; ++k) origin[k] = kVehicleOrigin[k];
    for (int k = 0; k < 9; ++k) matrix[k] = kVehicleMatrix[k];
    app->setVehicleCsys(origin, matrix);
    ZR_EVTWIZ_current_app = app;
    group = dynamic_cast<ZR_EVTWIZ_study_group*>(app->getGroupAtIndex(1));
    partStep = dynamic_cast<ZR_EVTWIZ_part_step*>(group->getStepAtIndex(0));
    masterStep = dynamic_cast<ZR_EVTWIZ_master_step*>(group->getStepAtIndex(1));
  }
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    OM_delete_object(app);
    host::resetSession();
  }
  int runPartStep(const char* answers) {
    host::user().addAll(Json::parse(answers));
    app->setCurrentStepAt(1, 0);
    const int result = scripted([&] { return partStep->uiMain(); });
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  int runMasterStep(const char* answers) {
    host::user().addAll(Json::parse(answers));
    app->setCurrentStepAt(1, 1);
    const int result = scripted([&] { return masterStep->uiMain(); });
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  void applyStep(int step) {
    app->setCurrentStepAt(1, step);
    group->setCurrentStepInt(step);
    scripted([&] {
      group->apply();
      return 0;
    });
  }
  // Runs a piece of the wizard; a script error or a host failure fails the
  // test with its text.
  template <class F>
  static int scripted(F f) {
    try {
      return f();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    return 99;
  }
  std::string studyPart() {
    char* text = nullptr;
    partStep->askStudyPart(&text);
    std::string s = text ? text : "";
    SM_free(text);
    return s;
  }
  static int fileNewObjects() {
    int n = 0;
    for (OM::Object* o : host::liveObjects())
      if (dynamic_cast<Vestibel::FileNewUiType*>(o)) ++n;
    return n;
  }
  static int components(tag_t part) {
    int n = 0;
    for (const auto& [tag, o] : host::findPart(part)->objects) n += o.type == host::kTypeComponent;
    return n;
  }
  tag_t work = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_study_group* group = nullptr;
  ZR_EVTWIZ_part_step* partStep = nullptr;
  ZR_EVTWIZ_master_step* masterStep = nullptr;
};

TEST_F(EvtStudy, TheWorkPartNeedsNoNameAndApplyingOnlyMarksTheStepDone) {
  EXPECT_EQ(runPartStep(R"([{"dialog": "Part Step", "expect": {"Where do you want the tire envelope?": "Work part"},
      "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(group->askPartOption(), 0);
  EXPECT_EQ(partStep->askStudyPartUnit(), 1);
  applyStep(0);
  EXPECT_TRUE(partStep->askStatus());
  EXPECT_EQ(CONTEXT_ask_work_part(), work);
  EXPECT_EQ(host::session().model.parts.size(), 1u);
}

// Without a work part only a new part will do: "Work part" is shown but
// cannot be chosen, and Next waits for a name.
TEST_F(EvtStudy, WithoutAWorkPartTheWorkPartCannotBeChosen) {
  host::session().model.workPart = NULL_TAG;
  EXPECT_EQ(runPartStep(R"([{"dialog": "Part Step", "expect": {"Where do you want the tire envelope?": "New part"},
      "next_available": false, "do": "cancel"}])"),
            MT_CANCEL);
  const std::vector<Json> shown = testutil::events("dialog");
  ASSERT_FALSE(shown.empty());
  Json radio;
  for (const Json& item : shown.back()["items"])
    if (item.value("name", "") == "Where do you want the tire envelope?") radio = item;
  EXPECT_EQ(radio["insensitive_choices"], Json::parse("[0]")) << radio.dump();
  host::user().addAll(Json::parse(R"([{"dialog": "Part Step",
      "set": {"Where do you want the tire envelope?": "Work part"}, "do": "next"}])"));
  app->setCurrentStepAt(1, 0);
  try {
    partStep->uiMain();
    ADD_FAILURE() << "the work part was chosen";
  } catch (const host::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("choice \"Work part\" of \"Where do you want the tire envelope?\" is not "
                                         "sensitive"),
              std::string::npos)
        << e.what();
  }
  host::user().clear();
  EXPECT_EQ(group->askPartOption(), 1);
}

TEST_F(EvtStudy, ANewPartWithoutANameOffersNoNext) {
  EXPECT_EQ(runPartStep(R"([{"dialog": "Part Step", "set": {"Where do you want the tire envelope?": "New part"},
      "do": "press:Browse..."}, {"file": "cancel"},
      {"dialog": "Part Step", "next_available": false, "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(group->askPartOption(), 1);
}

// Each Browse replaces the File New object of the one before, which goes;
// the apply commits the last one into the new part, in its units, and
// gives the part the wizard's vehicle coordinate system.
TEST_F(EvtStudy, TheLastBrowsedFileNewMakesTheStudyPart) {
  EXPECT_EQ(runPartStep(R"([{"dialog": "Part Step", "set": {"Where do you want the tire envelope?": "New part"},
      "do": "press:Browse..."},
      {"file": "tire_a.prt", "units": "mm"},
      {"dialog": "Part Step", "do": "press:Browse..."},
      {"file": "tire_b.prt", "units": "in"},
      {"dialog": "Part Step", "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(fileNewObjects(), 1);
  EXPECT_EQ(studyPart(), "tire_b.prt");
  EXPECT_EQ(partStep->askStudyPartUnit(), 2);
  applyStep(0);
  const tag_t study = CONTEXT_ask_work_part();
  ASSERT_NE(study, work);
  EXPECT_EQ(host::findPart(study)->name, "tire_b.prt");
  EXPECT_EQ(PART_ask_units(study), PART_UNITS_INCH);
  EXPECT_EQ(partStep->GetFileNewUi(), nullptr);
  EXPECT_EQ(fileNewObjects(), 0);
  EXPECT_EQ(PART_ask_part_tag("tire_a.prt"), NULL_TAG);
  double origin[3], matrix[9];
  int type = 0;
  ASSERT_EQ(ZR_get_csys(study, origin, matrix, &type), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(origin[k], kVehicleOrigin[k]);
  EXPECT_TRUE(testutil::events("message").empty());
}

// The File New dialog makes the study part only for the name the user
// accepted it for: after a cancelled Browse, or a name typed after it, the
// typed name is made.
TEST_F(EvtStudy, ANameTypedAfterBrowsingIsTheStudyPart) {
  const struct {
    const char* id;
    const char* browsed;  // the File New dialog's answer
  } cases[] = {{"browse cancelled", R"({"file": "cancel"})"},
               {"another name accepted before", R"({"file": "tire_a.prt", "units": "mm"})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    const std::string answers = std::string(R"([{"dialog": "Part Step",
        "set": {"Where do you want the tire envelope?": "New part"}, "do": "press:Browse..."}, )") +
                                c.browsed + R"(, {"dialog": "Part Step", "set": {"New File Name:": "typed.prt"},
        "do": "next"}])";
    EXPECT_EQ(runPartStep(answers.c_str()), MT_NEXT);
    EXPECT_EQ(studyPart(), "typed.prt");
    applyStep(0);
    EXPECT_TRUE(testutil::events("exception").empty());
    const tag_t study = CONTEXT_ask_work_part();
    ASSERT_NE(study, work);
    EXPECT_EQ(host::findPart(study)->name, "typed.prt");
    EXPECT_EQ(PART_ask_part_tag("tire_a.prt"), NULL_TAG);
    EXPECT_EQ(partStep->GetFileNewUi(), nullptr);
    EXPECT_EQ(fileNewObjects(), 0);
  }
}

// The older create-part dialog: ".prt" is added to a name without it (in
// any letter case), and a name of an existing file is refused.
TEST_F(EvtStudy, TheOlderDialogAddsThePartEnding) {
  host::session().outputs["UI_file_new_mode"] = "create_part";
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case& c : {Case{"rear_tire", "rear_tire.prt"}, Case{"REAR.PRT", "REAR.PRT"}}) {
    SCOPED_TRACE(c.typed);
    const std::string answers = std::string(R"([{"dialog": "Part Step", "set": {"Where do you want the tire envelope?": "New part"}, "do": "press:Browse..."}, {"file": ")") +
                                c.typed + R"(", "units": "in"}, {"dialog": "Part Step", "do": "next"}])";
    EXPECT_EQ(runPartStep(answers.c_str()), MT_NEXT);
    EXPECT_EQ(studyPart(), c.stored);
    EXPECT_EQ(partStep->askStudyPartUnit(), 2);
  }
}

// A study part that is loaded with another vehicle coordinate system:
// it becomes the work part and the user is warned.
TEST_F(EvtStudy, ALoadedStudyPartWithAnotherVehicleCsysIsFlagged) {
  const tag_t study = host::newPart("study.prt", PART_UNITS_MM, false);
  const double origin[3] = {0, 0, 0};
  ASSERT_EQ(ZR_update_csys(study, 0, origin, kVehicleMatrix), 0);
  group->setPartOption(1);
  partStep->setStudyPart("study.prt");
  host::user().addAll(Json::parse(R"([{"message": "Vehicle Coordinate System Mismatch", "press": "OK"}])"));
  applyStep(0);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(CONTEXT_ask_work_part(), study);
  const std::vector<Json> shown = testutil::events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["message"], "Vehicle Coordinate System Mismatch");
}

// The master part: other units are refused; the component is added once,
// and a new master replaces the old one's component and resets the object
// definition.
TEST_F(EvtStudy, TheMasterPartIsCheckedAddedAndReplaced) {
  tag_t inch = host::newPart("master_in.prt", PART_UNITS_INCH, false);
  host::findPart(inch)->file = "master_in.prt";
  for (const char* name : {"master_a.prt", "master_b.prt"}) host::findPart(host::newPart(name, PART_UNITS_MM, false))->file = name;
  EXPECT_EQ(runMasterStep(R"([{"dialog": "Master Step", "set": {"Master Part Name:": "master_in.prt"},
      "do": "press:Browse..."}, {"message": "Part Units", "press": "OK"}, {"file": "cancel"},
      {"dialog": "Master Step", "next_available": false, "do": "back"}])"),
            MT_BACK);
  const std::vector<Json> shown = testutil::events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["message"], "Part Units");

  EXPECT_EQ(runMasterStep(R"([{"dialog": "Master Step", "set": {"Master Part Name:": "master_a.prt"}, "do": "next"}])"),
            MT_NEXT);
  applyStep(1);
  applyStep(1);
  EXPECT_EQ(components(work), 1);
  tag_t instance = NULL_TAG;
  ASSERT_EQ(HK_ASSEM_ask_instance_of_name(work, "master_a", &instance), 0);
  EXPECT_NE(instance, NULL_TAG);

  auto* objects = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  auto* format = dynamic_cast<ZR_EVTWIZ_design_step*>(objects->getStepAtIndex(0));
  format->setStatus(true);
  EXPECT_EQ(runMasterStep(R"([{"dialog": "Master Step", "expect": {"Master Part Name:": "master_a.prt"},
      "set": {"Master Part Name:": "master_b.prt"}, "do": "next"}])"),
            MT_NEXT);
  applyStep(1);
  EXPECT_EQ(components(work), 1);
  ASSERT_EQ(HK_ASSEM_ask_instance_of_name(work, "master_a", &instance), 0);
  EXPECT_EQ(instance, NULL_TAG);
  ASSERT_EQ(HK_ASSEM_ask_instance_of_name(work, "master_b", &instance), 0);
  EXPECT_NE(instance, NULL_TAG);
  EXPECT_FALSE(format->askStatus());
}

// The format step: a first visit proposes the 2D profile and writes it; an
// edit shows the stored format only.
TEST_F(EvtStudy, TheFormatStepProposesTheProfileAndAnEditKeepsItsFormat) {
  auto* objects = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  auto* format = dynamic_cast<ZR_EVTWIZ_format_step*>(objects->getStepAtIndex(0));
  app->setCurrentStepAt(2, 0);
  objects->setDefinition(0);
  host::user().addAll(Json::parse(R"([{"dialog": "Format Step", "expect": {"What is the format of the tire definition?": "2D Tire Profile"}, "do": "next"}])"));
  EXPECT_EQ(format->uiMain(), MT_NEXT);
  EXPECT_EQ(objects->askDefinition(), 1);
  EXPECT_EQ(objects->askOriginChoice(), 1);
  app->setEdit(true);
  objects->setDefinition(0);
  host::user().addAll(Json::parse(R"([{"dialog": "Format Step", "expect": {"What is the format of the tire definition?": "Sheet/Solid/Solids"}, "do": "next"}])"));
  EXPECT_EQ(format->uiMain(), MT_NEXT);
  EXPECT_EQ(objects->askOriginChoice(), 0);
  EXPECT_TRUE(host::user().done());
}

}  // namespace evtwiz_study_test
