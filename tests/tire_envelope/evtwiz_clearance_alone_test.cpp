// A tire envelope run with the clearance browser alone, walked with Next
// through every step a user passes (the tire's 2D profile, a spindle file,
// the envelope options, the tire body, the clearance components) to Finish:
// the part keeps the user's clearance choices in an instance of the
// envelope's name that builds no envelope, and the work folder keeps no
// one-position spindle file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/rules.h"
#include "tests/session_folder.h"
#include "tests/session_text.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace evtwiz_clearance_alone_test {

namespace fs = std::filesystem;

void* entry(const std::string& call) {
  return call == "ZR_EVTWIZ_create_ui" ? reinterpret_cast<void*>(&ZR_EVTWIZ_create_ui) : nullptr;
}

// The walk, Next on every step; the Finish step is reached only once the
// components checking step has been passed.
const char* const kWalk = R"js({"part": {"load": "tire-front.json"}, "inputs": ["front-left.spindle"],
 "env": {"KZ_VPACK_DIR": "vpack", "KZII_TMP_DIR": "@TMP@"},
 "run": [{"call": "ZR_EVTWIZ_create_ui", "answers": [
  {"dialog": "Welcome Step", "set": {"Create Motion Envelope": false}, "do": "next"},
  {"dialog": "Comment Step", "set": {"Enter comments to be stored with the envelope feature.": ["front left"]},
   "do": "next"},
  {"dialog": "Part Step", "do": "next"},
  {"dialog": "Format Step", "expect": {"What is the format of the tire definition?": "2D Tire Profile"}, "do": "next"},
  {"dialog": "Profile Step", "next_available": false, "select": ["PROFILE_EDGE"]},
  {"dialog": "Profile Step", "do": "next"},
  {"dialog": "Wheel Options Step", "do": "next"},
  {"dialog": "Motion Path Step", "set": {"@1": "Existing Spindle File"}, "do": "next"},
  {"dialog": "Selection Step", "set": {"Existing Spindle File:": "front-left.spindle"},
   "enter": "Existing Spindle File:", "do": "next"},
  {"dialog": "Smoothness Step", "do": "next"},
  {"dialog": "Radial Angle Step", "do": "next"},
  {"dialog": "Offset Values Step", "do": "next"},
  {"dialog": "Tire Body Step", "set": {"New File Name:": "tire_body.prt"}},
  {"dialog": "Tire Body Step", "do": "next"},
  {"dialog": "Tire Position Step", "do": "next"},
  {"dialog": "Components Checking Step", "finish_available": false, "set": {"Filter": "Solids"}, "select": ["TIRE"]},
  {"dialog": "Components Checking Step", "do": "next"},
  {"dialog": "Clearance Tolerances Step", "do": "next"},
  {"dialog": "Finish Step", "do": "finish"}]}]})js";

class EvtClearanceAlone : public testutil::SessionFolderTest {
 protected:
  void SetUp() override {
    makeFolder("evt-clearance-alone", {"examples/parts/tire-front.json", "examples/spindles/front-left.spindle"});
  }
  // Plays the walk; the run error's text, or "" when it ran to its end.
  std::string play() {
    return testutil::playSessionText(withTmp(kWalk), (dir_ / "in").string(), "clearance-alone", entry);
  }
};

TEST_F(EvtClearanceAlone, TheFinishRecordsTheClearanceInputs) {
  ASSERT_EQ(play(), "");
  const host::RuleInstance* holder = host::findRule(host::workPart().tag, "%Tire_Envelope_0");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->ruleClass, "%kz_zr_evt_envelope");
  auto value = [&](const char* name) {
    const std::string* v = host::ruleValue(*holder, name);
    return v ? *v : std::string("<none>");
  };
  std::vector<std::string> children;
  for (const host::RuleParam& q : holder->params)
    if (q.child) children.push_back(q.name);
  // Only the clearance inputs, under the envelope's path.
  EXPECT_EQ(children, (std::vector<std::string>{"evt_analysis_group_newtirebody", "evt_analysis_group_movinghandler",
                                                "evt_tirebody_step_tirepartname", "evt_clearance_group_solidobjs",
                                                "evt_clearance_step_clrfilter"}));
  EXPECT_EQ(value("evt_analysis_group_newtirebody"), "TRUE");
  EXPECT_EQ(value("evt_tirebody_step_tirepartname"), "\"tire_body.prt\"");
  EXPECT_EQ(value("evt_clearance_group_solidobjs"), "{ " + std::to_string(testutil::objectTag("TIRE")) + " }");
  EXPECT_EQ(value("evt_clearance_step_clrfilter"), "1");
  EXPECT_EQ(value("comment"), "{ \"front left\"  }");
  // No envelope was asked for: the instance sweeps nothing.
  EXPECT_EQ(value("tire_points"), "<none>");
  EXPECT_EQ(value("target_obj_tag"), "0");
  // The next envelope takes the next name.
  int number = 0;
  ASSERT_EQ(KBL_ask_last_object_number(host::workPart().tag, &number), 0);
  EXPECT_EQ(number, 2);
  EXPECT_TRUE(testutil::events("exception").empty());
  // The tire body's one-position file went once its rule held it.
  for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "tmp"))
    EXPECT_NE(e.path().filename().string().rfind("evt_onespindle_file", 0), 0u) << e.path();
}

}  // namespace evtwiz_clearance_alone_test
