// The engine roll wizard's clearance browser driven as a user drives it:
// the components offered for clearance checking, the zone of each, and the
// displaced dataset the group builds from them when the zone step is left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/clearance.h"
#include "host/internal/motion.h"
#include "host/memory.h"
#include "tests/engine_roll/engine_assembly.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_clearance_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

class EveClearance : public testutil::WizardFixture {
 protected:
  EveClearance() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  void SetUp() override { start(0); }
  void start(int units) {
    WizardFixture::start(units);
    assembly = eve_assembly::buildEngineAssembly(part);
    radiator = eve_assembly::addEntity(part, host::kTypeComponent, "radiator", assembly.master, NULL_TAG);
    frame = eve_assembly::addEntity(part, host::kTypeComponent, "frame", assembly.master, NULL_TAG);
    std::ofstream(roll_, std::ios::binary | std::ios::trunc)
        << "A 0 0 0 1 0 0 0 1 0\nB 0 0 5 1 0 5 0 1 5\nC 10 0 0 11 0 0 10 1 0\n";
  }
  void TearDown() override {
    std::remove(roll_.c_str());
    WizardFixture::TearDown();
  }
  static Json step(const char* label, const char* action, Json set = Json()) {
    Json a = {{"dialog", label}};
    if (!set.is_null()) a["set"] = set;
    a["do"] = action;
    return a;
  }
  // The answers up to the clearance-analysis step, clearance work only, with
  // "block" as the engine.
  Json toClearance() const {
    return Json::array({step("Welcome Step", "next", {{"Create Motion Envelope", false}}), step("comments Step", "next"),
                        step("studyfile Step", "next"), step("partname Step", "next"),
                        step("component Step", "next", {{"@2", {"block"}}}), step("Engine Orientation Step", "next"),
                        step("Select Roll File", "next", {{"@2", roll_}})});
  }
  static const host::Entity* dataset(const std::string& name) {
    for (const auto& [tag, o] : host::workPart().objects)
      if (o.type == ZR_TYPE_CLEARANCE_DATASET && o.name == name) return &o;
    return nullptr;
  }
  eve_assembly::EngineAssembly assembly;
  tag_t radiator = NULL_TAG, frame = NULL_TAG;
  const std::string roll_ = "/tmp/tessun_eve_clearance_" + std::to_string(::getpid()) + ".roll";
};

TEST_F(EveClearance, OffersWhatDoesNotHoldOrLieInTheEngine) {
  Json answers = toClearance();
  // "engine" holds the engine's block, and "block" is the engine itself.
  answers.push_back({{"dialog", "Clearance Analysis"},
                     {"expect", {{"@2", {"head", "radiator", "frame"}}}},
                     {"do", "cancel"}});
  run(answers);
}

TEST_F(EveClearance, ZonesFollowTheDefaultThenSingleComponents) {
  Json answers = toClearance();
  answers.push_back(step("Clearance Analysis", "next", {{"@2", {"radiator", "frame"}}}));
  answers.push_back({{"dialog", "Set Zone"},
                     {"expect", {{"Default Clearance Value", 20.0}, {"radiator", 20.0}}},
                     {"set", {{"Default Clearance Value", "15"}, {"@3", "frame"}, {"frame", "7.5"}}},
                     {"do", "next"}});
  // Back from the report step: the stored values by row, the default field
  // at the unit's value again.
  answers.push_back(step("Report Step", "back"));
  answers.push_back({{"dialog", "Set Zone"},
                     {"expect", {{"Default Clearance Value", 20.0}, {"radiator", 15.0}}},
                     {"set", {{"@3", "frame"}}}});
  answers.push_back({{"dialog", "Set Zone"}, {"expect", {{"frame", 7.5}}}, {"do", "cancel"}});
  run(answers);
}

TEST_F(EveClearance, LeavingTheZoneStepBuildsTheDisplacedDatasetByLoadCase) {
  Json answers = toClearance();
  answers.push_back(step("Clearance Analysis", "next", {{"@2", {"radiator", "frame"}}}));
  answers.push_back(step("Set Zone", "next", {{"@3", "frame"}, {"frame", "4"}}));
  answers.push_back(step("Report Step", "next"));
  answers.push_back(step("Finish Step", "finish"));
  run(answers);
  // Clearance work only: no envelope body, so no static dataset.
  EXPECT_EQ(dataset("EVE_ENVELOPE1"), nullptr);
  const host::Entity* nav = dataset("EVE_ENVELOPE1_NAV");
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(host::clearanceList(*nav, 2), std::vector<tag_t>({radiator, frame}));
  EXPECT_EQ(host::clearanceList(*nav, 1), std::vector<tag_t>({assembly.block}));
  const std::vector<host::ClearanceConfiguration> configurations = host::clearanceConfigurations(*nav);
  ASSERT_EQ(configurations.size(), 3u);
  EXPECT_EQ(configurations[1].name, "B");
  EXPECT_DOUBLE_EQ(configurations[1].matrix[11], 5.0);   // z of B's origin
  EXPECT_DOUBLE_EQ(configurations[2].matrix[3], 10.0);   // x of C's origin
  // The first entry keeps the unit default, the second was typed; the
  // smallest is the default zone of the dataset.
  EXPECT_DOUBLE_EQ(host::clearanceZone(*nav, radiator), 20.0);
  EXPECT_DOUBLE_EQ(host::clearanceZone(*nav, frame), 4.0);
  EXPECT_DOUBLE_EQ(host::clearanceZone(*nav, assembly.head), 4.0);
}

TEST_F(EveClearance, AnInchPartStartsItsZonesAtOneInch) {
  start(1);
  Json answers = toClearance();
  answers.push_back(step("Clearance Analysis", "next", {{"@2", {"head"}}}));
  answers.push_back({{"dialog", "Set Zone"}, {"expect", {{"Default Clearance Value", 1.0}, {"head", 1.0}}},
                     {"do", "cancel"}});
  run(answers);
}

TEST_F(EveClearance, EarlierDatasetsOfTheNamesAreReplacedAndOthersStay) {
  host::addClearanceDataset(part, "EVE_ENVELOPE1_NAV");
  host::addClearanceDataset(part, "eve_envelope1_nav");
  Json answers = toClearance();
  answers.push_back(step("Clearance Analysis", "next", {{"@2", {"frame"}}}));
  answers.push_back(step("Set Zone", "next"));
  answers.push_back(step("Report Step", "next"));
  answers.push_back(step("Finish Step", "finish"));
  run(answers);
  int datasets = 0;
  for (const auto& [tag, o] : host::workPart().objects)
    if (o.type == ZR_TYPE_CLEARANCE_DATASET) ++datasets;
  // The one named exactly as the rule (upper case) went; the lower-case one
  // stays; the new one is made.
  EXPECT_EQ(datasets, 2);
  ASSERT_NE(dataset("eve_envelope1_nav"), nullptr);
  EXPECT_EQ(host::clearanceList(*dataset("EVE_ENVELOPE1_NAV"), 2), std::vector<tag_t>({frame}));
}

TEST_F(EveClearance, AFailingClearanceServiceIsReportedAndTheWizardGoesOnWithTheEarlierDatasets) {
  struct Case {
    const char* call;
    int nth;
    const char* mode;
  };
  for (const Case& c : {Case{"CLEAR_delete_dataset", 1, "auto"}, Case{"CLEAR_create_displaced_dataset", 1, "auto"},
                        Case{"ENGINE_ROLL_process_displace_file", 1, "throw"},
                        Case{"CLEAR_set_object_clearance_zone", 1, "auto"}}) {
    SCOPED_TRACE(c.call);
    start(0);
    // The displaced dataset of an earlier run, which the apply replaces.
    const tag_t earlier = host::addClearanceDataset(part, "EVE_ENVELOPE1_NAV");
    eve_assembly::armFault(c.call, c.nth, c.mode);
    Json answers = toClearance();
    answers.push_back(step("Clearance Analysis", "next", {{"@2", {"radiator"}}}));
    answers.push_back(step("Set Zone", "next"));
    answers.push_back(step("Report Step", "next"));
    answers.push_back(step("Finish Step", "finish"));
    EXPECT_EQ(eve_assembly::launchCreate(answers), -2);
    const std::vector<Json> failures = eve_assembly::reportedFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["exception"], 4711);
    EXPECT_EQ(failures[0]["file"], "zr_evewiz_clearance");
    const host::Entity* nav = dataset("EVE_ENVELOPE1_NAV");
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->tag, earlier);
    EXPECT_TRUE(host::clearanceList(*nav, 2).empty());
  }
}

}  // namespace evewiz_clearance_test
