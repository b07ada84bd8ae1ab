// A part saved before parts kept their last object number: its number, read
// as its instances plus the increments it kept, can fall on a live
// envelope's name. The next envelope a user creates in it takes a fresh
// name, and every envelope the part held stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/rules.h"
#include "tests/file_text.h"
#include "tests/session_folder.h"
#include "tests/session_text.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace evtwiz_older_part_test {

void* entry(const std::string& call) {
  return call == "ZR_EVTWIZ_create_ui" ? reinterpret_cast<void*>(&ZR_EVTWIZ_create_ui) : nullptr;
}

// A create as a user makes it, with Next on every step: the 2D profile of
// the part's edge, the built-in wheel, a spindle file, no clearance browser.
const char* const kCreate = R"js({"part": {"load": "tire-front-older.json"}, "inputs": ["front-left.spindle"],
 "env": {"KZ_VPACK_DIR": "vpack", "KZII_TMP_DIR": "@TMP@"},
 "run": [{"call": "ZR_EVTWIZ_create_ui", "answers": [
  {"dialog": "Welcome Step", "set": {"Load Clearance Browser": false}, "do": "next"},
  {"dialog": "Comment Step", "do": "next"},
  {"dialog": "Part Step", "do": "next"},
  {"dialog": "Format Step", "do": "next"},
  {"dialog": "Profile Step", "select": ["PROFILE_EDGE"]},
  {"dialog": "Profile Step", "next_available": true, "do": "next"},
  {"dialog": "Wheel Options Step", "do": "next"},
  {"dialog": "Motion Path Step", "set": {"@1": "Existing Spindle File"}, "do": "next"},
  {"dialog": "Selection Step", "set": {"Existing Spindle File:": "front-left.spindle"},
   "enter": "Existing Spindle File:", "do": "next"},
  {"dialog": "Smoothness Step", "do": "next"},
  {"dialog": "Radial Angle Step", "do": "next"},
  {"dialog": "Offset Values Step", "do": "next"},
  {"dialog": "Finish Step", "do": "finish"}]}]})js";

class EvtOlderPart : public testutil::SessionFolderTest {
 protected:
  void SetUp() override {
    makeFolder("evt-older-part",
               {"tests/tire_envelope/parts/tire-front-older.json", "examples/spindles/front-left.spindle"});
  }
};

// The part holds %Tire_Envelope_2 and %Tire_Envelope_5 and three kept
// increments: two instances and three make 5, the live envelope's number.
TEST_F(EvtOlderPart, TheNextCreateTakesAFreshNameAndTheLiveEnvelopesStay) {
  const std::string text = withTmp(kCreate);
  // The envelopes as the part holds them when it is opened.
  host::resetSession();
  const tag_t opened =
      host::openSavedPart(nlohmann::json::parse(testutil::fileText((dir_ / "in" / "tire-front-older.json").string())),
                          "tire-front-older.json");
  int number = 0;
  ASSERT_EQ(KBL_ask_last_object_number(opened, &number), 0);
  EXPECT_EQ(number, 6);
  const std::vector<host::RuleInstance> before = host::findPart(opened)->rules;
  ASSERT_EQ(before.size(), 2u);

  ASSERT_EQ(testutil::playSessionText(text, (dir_ / "in").string(), "older-part", entry), "");
  std::vector<host::RuleInstance> envelopes;
  for (const host::RuleInstance& r : host::workPart().rules)
    if (r.ruleClass == "%kz_zr_evt_envelope") envelopes.push_back(r);
  ASSERT_EQ(envelopes.size(), 3u);
  // Both envelopes of the part, as they were (the session opened the part
  // anew, so the tags are compared as loaded), and the new one beside them.
  EXPECT_TRUE(envelopes[0] == before[0]);
  EXPECT_TRUE(envelopes[1] == before[1]);
  EXPECT_EQ(envelopes[2].name, "%Tire_Envelope_6");
  EXPECT_EQ(*host::ruleValue(envelopes[1], "comment"), "{ \"front left\" }");
  EXPECT_EQ(*host::ruleValue(envelopes[2], "motion_file"), "\"front-left.spindle\"");
  // Past the new envelope and the increment its finish adds.
  ASSERT_EQ(KBL_ask_last_object_number(host::workPart().tag, &number), 0);
  EXPECT_EQ(number, 8);
  EXPECT_TRUE(testutil::events("exception").empty());
}

// The part's envelope carries the largest whole number: no number is left
// past it for a new envelope's name, so a create is refused as it starts,
// in the host's words, and the envelope stays as it was (a name made from
// the last number would replace it).
TEST_F(EvtOlderPart, ACreateInAPartWithNoObjectNumberLeftIsRefusedAndTheEnvelopeStays) {
  nlohmann::json fixture =
      nlohmann::json::parse(testutil::fileText((dir_ / "in" / "tire-front-older.json").string()));
  const std::string last = "%Tire_Envelope_2147483647";
  for (nlohmann::json& r : fixture["rules"])
    if (r["name"] == "%Tire_Envelope_5") r["name"] = last;
  for (nlohmann::json& o : fixture["objects"])
    if (o["name"] == "%Tire_Envelope_5") o["name"] = last;
  std::ofstream(dir_ / "in" / "tire-front-last.json") << fixture.dump();
  host::resetSession();
  const nlohmann::json opened = host::savedPartJson(host::openSavedPart(fixture, "tire-front-last.json"));

  const std::string text = withTmp(R"js({"part": {"load": "tire-front-last.json"},
   "env": {"KZ_VPACK_DIR": "vpack", "KZII_TMP_DIR": "@TMP@"}, "run": [{"call": "ZR_EVTWIZ_create_ui"}]})js");
  ASSERT_EQ(testutil::playSessionText(text, (dir_ / "in").string(), "last-number", entry), "");
  const auto reported = testutil::events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["exception"], 620012);
  EXPECT_EQ(reported[0]["text"], "No rule object number is left in the part: the last one given is 2147483647");
  EXPECT_EQ(reported[0]["file"], "zr_evtwiz_ui");
  EXPECT_TRUE(testutil::events("dialog").empty());
  EXPECT_EQ(testutil::partChanges(opened, part()), std::vector<std::string>());
  ASSERT_NE(host::findRule(host::workPart().tag, last.c_str()), nullptr);
  EXPECT_EQ(*host::ruleValue(*host::findRule(host::workPart().tag, last.c_str()), "comment"),
            "{ \"front left\" }");
}

}  // namespace evtwiz_older_part_test
