// The engine roll wizard's envelope steps driven as a user drives them: the
// offset step's offsets per load case (defaults by units, a default for all,
// single cases, a roll file whose case count changed, more cases than the
// list shows), the envelope options group's build (the instance and its
// point list, the failures that leave the wizard on the offset step), the
// reduction's vertex file, and the face step's load-case body.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_envelope.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/engineroll.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/partload.h"
#include "host/memory.h"
#include "host/rules.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_envelope_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

const char* const kThreeCases =
    "A 0 0 0 1 0 0 0 1 0\n"
    "B 0 0 10 1 0 10 0 1 10\n"
    "C 100 0 0 101 0 0 100 1 0\n";

class EveEnvelope : public testutil::WizardFixture {
 protected:
  EveEnvelope() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  void SetUp() override { start(0); }
  void start(int units) {
    drop();
    WizardFixture::start(units);
    host::Entity body;
    body.type = host::kTypeSolid;
    body.name = "bracket";
    body.meshVertices = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 10};
    body.meshTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    bracket = host::addObject(part, body);
    host::session().env["KZII_TMP_DIR"] = tmpDir();
  }
  void TearDown() override {
    drop();
    std::remove(roll_.c_str());
    WizardFixture::TearDown();
  }
  void drop() {
    if (app_) OM_delete_object(app_);
    app_ = nullptr;
  }
  static std::string tmpDir() {
    char* dir = nullptr;
    EXPECT_EQ(CFI_ask_temporary_directory(&dir), 0);
    std::string out = dir ? dir : "";
    SM_free(dir);
    return out;
  }
  const std::string& rollFile(const std::string& text) {
    std::ofstream(roll_, std::ios::binary | std::ios::trunc) << text;
    return roll_;
  }
  // A built wizard standing on the offset step: the roll file, the rule
  // name, the bracket as the engine and the earlier steps done.
  ZR_EVEWIZ_app* atOffsets(const std::string& roll, bool edit = false) {
    drop();
    app_ = ZR_EVEWIZ_build_wizard();
    app_->ZR_EVEWIZ_init_wizard(edit ? 1 : 0, NULL_TAG);
    app_->setEdit(edit);
    welcome()->setDefinition(ZR_EVEWIZ_PORTIONS_ENVELOPE);
    static_cast<ZR_EVEWIZ_motion_group*>(app_->groupAt(ZR_EVEWIZ_MOTION_GROUP))->setrollfilename(roll.c_str());
    app_->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->setStatus(true);
    app_->setRuleName("EVE_ENVELOPE1");
    component()->setEveObjs(1, &bracket);
    study()->setComponentsChange(true);
    app_->setCurrentStepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0);
    return app_;
  }
  ZR_EVEWIZ_wel_group* welcome() const {
    return static_cast<ZR_EVEWIZ_wel_group*>(app_->groupAt(ZR_EVEWIZ_WELCOME_GROUP));
  }
  ZR_EVEWIZ_cs_group* study() const { return static_cast<ZR_EVEWIZ_cs_group*>(app_->groupAt(ZR_EVEWIZ_STUDY_GROUP)); }
  ZR_EVEWIZ_component_step* component() const {
    return static_cast<ZR_EVEWIZ_component_step*>(app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2));
  }
  ZR_EVEWIZ_offset_step* offsetStep() const {
    return static_cast<ZR_EVEWIZ_offset_step*>(app_->stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0));
  }
  std::vector<double> offsets() const {
    int count = 0;
    double* values = nullptr;
    offsetStep()->askOffset(&count, &values);
    std::vector<double> out(values, values + count);
    SM_free(values);
    return out;
  }
  bool update() const {
    bool on = false;
    app_->isUpdate(&on);
    return on;
  }
  // Shows the current step with the answers; its result.
  int show(const Json& answers) {
    host::user().addAll(answers);
    const int result = testutil::scripted([&] { return app_->getCurrentStep()->uiMain(); }, 99);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  // The offset step shown and left with Next, then the group's apply, as
  // the wizard's Next runs them.
  // `during` answers what the build shows.
  void nextFromOffsets(Json answers, const Json& during = Json::array()) {
    answers.push_back({{"dialog", "offset Step"}, {"do", "next"}});
    EXPECT_EQ(show(answers), -5);
    host::user().addAll(during);
    testutil::scripted([&] {
      app_->onNext();
      return 0;
    });
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  std::string param(const char* name) const {
    const host::RuleInstance* r = host::findRule(part, "EVE_ENVELOPE1");
    const std::string* v = r ? host::ruleValue(*r, name) : nullptr;
    return v ? *v : "<none>";
  }
  std::vector<std::string> messageLines(const char* title) const {
    std::vector<std::string> out;
    for (const Json& m : testutil::events("message"))
      if (m["message"] == title)
        for (const Json& l : m["lines"]) out.push_back(l);
    return out;
  }
  ZR_EVEWIZ_app* app_ = nullptr;
  tag_t bracket = NULL_TAG;
  const std::string roll_ = "/tmp/tessun_eve_envelope_" + std::to_string(::getpid()) + ".roll";
};

// ---- offsets ------------------------------------------------------------------------------

TEST_F(EveEnvelope, TheOffsetStepListsTheLoadCasesWithTheDefaultOfTheUnits) {
  struct Case {
    int units;
    double offset;
  };
  for (const Case& c : {Case{0, 20.0}, Case{1, 1.0}}) {
    SCOPED_TRACE(c.units);
    start(c.units);
    atOffsets(rollFile(kThreeCases));
    EXPECT_EQ(show(Json::array({{{"dialog", "offset Step"},
                                 {"expect", {{"@2", "A"}, {"A", c.offset}, {"Default Clearance Value", c.offset}}},
                                 {"do", "cancel"}}})),
              -3);
    EXPECT_EQ(offsets(), std::vector<double>(3, c.offset));
  }
}

TEST_F(EveEnvelope, ADefaultForAllThenOneCaseChangedRaisesTheUpdateFlag) {
  atOffsets(rollFile(kThreeCases));
  app_->setUpdate(false);
  EXPECT_EQ(show(Json::array({{{"dialog", "offset Step"},
                               {"set", {{"Default Clearance Value", 15}}},
                               {"enter", "Default Clearance Value"}},
                              {{"dialog", "offset Step"}, {"expect", {{"A", 15}}}, {"set", {{"@2", "B"}}}},
                              {{"dialog", "offset Step"},
                               {"expect", {{"B", 15}}},
                               {"set", {{"B", 10}}},
                               {"enter", "B"},
                               {"do", "cancel"}}})),
            -3);
  EXPECT_EQ(offsets(), (std::vector<double>{15, 10, 15}));
  EXPECT_TRUE(update());

  // The same default again writes no flag; one raised earlier stays.
  offsetStep()->setStatus(true);
  app_->setUpdate(false);
  const double same[] = {15, 15, 15};
  offsetStep()->setOffset(3, same);
  EXPECT_EQ(show(Json::array({{{"dialog", "offset Step"},
                               {"expect", {{"A", 15}}},
                               {"set", {{"Default Clearance Value", "15.00000000001"}}},
                               {"enter", "Default Clearance Value"},
                               {"do", "cancel"}}})),
            -3);
  EXPECT_FALSE(update());
  EXPECT_EQ(offsets(), std::vector<double>(3, 15.00000000001));
}

TEST_F(EveEnvelope, AnEditWhoseRollFileChangedItsCaseCountKeepsTheStoredOffsetsItCan) {
  struct Case {
    const char* id;
    std::string roll;
    std::vector<double> expected;
  };
  const std::string five = std::string(kThreeCases) + "D 0 0 0 1 0 0 0 1 0\nE 0 0 0 1 0 0 0 1 0\n";
  const std::string three = kThreeCases;
  for (const Case& c : {Case{"five cases, four stored", five, {1, 2, 3, 4, 20}},
                        Case{"three cases, four stored", three, {1, 2, 3}}}) {
    SCOPED_TRACE(c.id);
    atOffsets(rollFile(c.roll), true);
    offsetStep()->setStatus(true);
    const double stored[] = {1, 2, 3, 4};
    offsetStep()->setOffset(4, stored);
    EXPECT_FALSE(update());
    EXPECT_EQ(show(Json::array({{{"dialog", "offset Step"}, {"expect", {{"A", 1}}}, {"do", "cancel"}}})), -3);
    EXPECT_EQ(offsets(), c.expected);
    EXPECT_TRUE(update());
  }
}

TEST_F(EveEnvelope, UpTo1024CasesAreListedWithoutAWarning) {
  struct Case {
    int cases;
    bool warned;
  };
  for (const Case& c : {Case{1, false}, Case{1024, false}, Case{1025, true}}) {
    SCOPED_TRACE(c.cases);
    host::session().transcript.clear();
    std::string roll;
    for (int i = 0; i < c.cases; ++i) roll += "case" + std::to_string(i) + " 0 0 " + std::to_string(i) + " 1 0 0 0 1 0\n";
    atOffsets(rollFile(roll));
    Json answers = Json::array();
    if (c.warned) answers.push_back({{"message", "Number of load cases"}, {"press", "OK"}});
    answers.push_back({{"dialog", "offset Step"}, {"do", "cancel"}});
    EXPECT_EQ(show(answers), -3);
    EXPECT_EQ(messageLines("Number of load cases").empty(), !c.warned);
    const Json items = lastItems("offset Step");
    ASSERT_TRUE(items.is_array());
    std::size_t listed = 0;
    for (const Json& item : items)
      if (item.contains("choices")) listed = item["choices"].size();
    EXPECT_EQ(listed, static_cast<std::size_t>(std::min(c.cases, 1024)));
    EXPECT_EQ(offsets().size(), static_cast<std::size_t>(c.cases));
  }
}

TEST_F(EveEnvelope, MoreThan1024CasesWarnListTheFirst1024AndKeepAnOffsetForEvery) {
  std::string many;
  for (int i = 0; i < 1500; ++i) many += "case" + std::to_string(i) + " 0 0 " + std::to_string(i) + " 1 0 0 0 1 0\n";
  atOffsets(rollFile(many));
  EXPECT_EQ(show(Json::array({{{"message", "Number of load cases"}, {"press", "OK"}},
                              {{"dialog", "offset Step"},
                               {"set", {{"Default Clearance Value", 7}}},
                               {"enter", "Default Clearance Value"},
                               {"do", "cancel"}}})),
            -3);
  EXPECT_EQ(messageLines("Number of load cases"),
            std::vector<std::string>{"Warning: too many load cases. \nOnly the first 1024 load cases are displayed."});
  const Json dialogs = testutil::events("dialog");
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(offsets(), std::vector<double>(1500, 7.0));
  // The envelope takes an offset for each of the 1500 cases.
  app_->stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0)->setStatus(true);
  app_->setUpdate(true);
  app_->groupAt(ZR_EVEWIZ_ENVELOPE_GROUP)->apply();
  const host::RuleValue offset = host::parseRuleLiteral(param("offset"));
  ASSERT_EQ(offset.items.size(), 1500u);
  EXPECT_EQ(offset.items[1499].items[0].integer, 1500);
  EXPECT_DOUBLE_EQ(offset.items[1499].items[1].number, 7.0);
}

// ---- the envelope ------------------------------------------------------------------------------

TEST_F(EveEnvelope, NextFromTheOffsetsWritesTheEnvelopeItsPointListAndFindsItsBody) {
  atOffsets(rollFile(kThreeCases));
  const char* lines[] = {"quote \" and backslash \\ here", "x"};
  TEXT_lines_s comment;
  ZR_create_text_lines(2, lines, &comment);
  welcome()->setComment(&comment);
  TEXT_free_lines(&comment);
  nextFromOffsets(Json::array({{{"dialog", "offset Step"},
                                {"set", {{"@2", "C"}}}},
                               {{"dialog", "offset Step"}, {"set", {{"C", 2.5}}}, {"enter", "C"}}}));
  EXPECT_EQ(app_->currentGroupIndex(), ZR_EVEWIZ_ANALYSIS_GROUP);
  EXPECT_EQ(param("offset"), "{{1,20.000000},{2,20.000000},{3,2.500000}}");
  EXPECT_EQ(param("motion_path"),
            "{{0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000},"
            "{0.000000,0.000000,10.000000,1.000000,0.000000,10.000000,0.000000,1.000000,10.000000},"
            "{100.000000,0.000000,0.000000,101.000000,0.000000,0.000000,100.000000,1.000000,0.000000}}");
  EXPECT_EQ(param("objs_csys"), "{0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000}");
  EXPECT_EQ(param("objs"), "{" + std::to_string(bracket) + "}");
  EXPECT_EQ(param("comps"), "{}");
  EXPECT_EQ(host::parseRuleLiteral(param("comment")).items.at(0).text, "quote \" and backslash \\ here");
  EXPECT_EQ(param("ref_chain"), "\"Root:EVE_ENVELOPE1:\"");
  EXPECT_EQ(param("envelope_option"), "0");
  EXPECT_EQ(param("offset_method"), "ENLARGE");
  EXPECT_EQ(param("points_list_attri_name"), "\"eve_points_list1\"");
  int parts = 0;
  ASSERT_EQ(ZR_RL_ask_integer("root:eve_points_list1_count:", &parts), 0);
  EXPECT_EQ(parts, 1);
  EXPECT_EQ(host::parseRuleLiteral(*host::ruleValue(*host::findRule(part, "eve_points_list1"), "")).items.size(), 4u);
  const tag_t body = offsetStep()->askEveTag();
  ASSERT_NE(body, NULL_TAG);
  EXPECT_FALSE(host::findObject(body)->meshVertices.empty());
  EXPECT_FALSE(update());
  EXPECT_TRUE(app_->askEnvelopeDone());
  EXPECT_FALSE(study()->askComponentsChange());
}

TEST_F(EveEnvelope, AnotherRollFileOrCaseCountAfterABuildBuildsTheEnvelopeAgainInANewEnvelopeToo) {
  const std::string two = roll_ + ".two";
  std::ofstream(two) << "P 0 0 0 1 0 0 0 1 0\nQ 0 0 50 1 0 50 0 1 50\n";
  atOffsets(rollFile(kThreeCases));
  nextFromOffsets(Json::array());
  ASSERT_EQ(host::parseRuleLiteral(param("offset")).items.size(), 3u);
  ASSERT_FALSE(update());
  // Back on the roll file step, another file: Next builds again from it.
  app_->setCurrentStepAt(ZR_EVEWIZ_MOTION_GROUP, 1);
  EXPECT_EQ(show(Json::array({{{"dialog", "Select Roll File"}, {"set", {{"@2", two}}}, {"do", "next"}}})), -5);
  EXPECT_TRUE(update());
  app_->setUpdate(false);
  // The offsets kept are three, the roll file gives two: that alone asks
  // for a new build too.
  app_->setCurrentStepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0);
  nextFromOffsets(Json::array());
  std::remove(two.c_str());
  EXPECT_EQ(param("offset"), "{{1,20.000000},{2,20.000000}}");
  EXPECT_EQ(host::parseRuleLiteral(param("motion_path")).items.size(), 2u);
  EXPECT_FALSE(update());
}

TEST_F(EveEnvelope, AChangedCommentWritesTheEnvelopeAgainAtTheFinish) {
  struct Case {
    const char* id;
    std::vector<std::string> typed;
    bool update;
    const char* comment;
  };
  const std::vector<Case> cases = {
      {"another comment", {"second", "line"}, true, "{\"second\",\"line\"}"},
      {"the same comment", {"first"}, false, "{\"first\"}"},
      {"an empty box keeps the comment", {}, false, "{\"first\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    atOffsets(rollFile(kThreeCases));
    const char* first[] = {"first"};
    TEXT_lines_s comment;
    ZR_create_text_lines(1, first, &comment);
    welcome()->setComment(&comment);
    TEXT_free_lines(&comment);
    nextFromOffsets(Json::array());
    ASSERT_FALSE(update());
    app_->setCurrentStepAt(ZR_EVEWIZ_WELCOME_GROUP, 1);
    app_->stepAt(ZR_EVEWIZ_WELCOME_GROUP, 1)->setStatus(true);
    EXPECT_EQ(show(Json::array({{{"dialog", "comments Step"}, {"set", {{"@1", c.typed}}}, {"do", "next"}}})), -5);
    EXPECT_EQ(update(), c.update);
    testutil::scripted([&] {
      app_->onFinish();
      return 0;
    });
    EXPECT_TRUE(ZR_EVEWIZ_finish_ok);
    EXPECT_EQ(param("comment"), c.comment);
  }
}

TEST_F(EveEnvelope, ARuleNameLongerThanANameBufferIsWrittenReadAndDeletedWhole) {
  atOffsets(rollFile(kThreeCases));
  const std::string name = "EVE_ENVELOPE_" + std::string(180, 'x');
  app_->setRuleName(name.c_str());
  nextFromOffsets(Json::array());
  const host::RuleInstance* envelope = host::findRule(part, name.c_str());
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(*host::ruleValue(*envelope, "ref_chain"), "\"Root:" + name + ":\"");
  testutil::scripted([&] {
    app_->onFinish();
    return 0;
  });
  envelope = host::findRule(part, name.c_str());
  ASSERT_NE(envelope, nullptr);
  ASSERT_NE(host::ruleValue(*envelope, "eve_wel_def"), nullptr);
  EXPECT_EQ(*host::ruleValue(*envelope, "eve_wel_def"), "1");
  // A cancelled create's quit deletes it with its point list.
  testutil::scripted([&] {
    app_->onQuit(false);
    return 0;
  });
  EXPECT_EQ(host::findRule(part, name.c_str()), nullptr);
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:", "eve_points_list1"));
}

TEST_F(EveEnvelope, ALongCommentLineIsCutTo130CharactersAndKeepsBothQuotes) {
  atOffsets(rollFile(kThreeCases));
  const std::string longLine = std::string(129, 'a') + "\"tail";
  const char* lines[] = {longLine.c_str()};
  TEXT_lines_s comment;
  ZR_create_text_lines(1, lines, &comment);
  welcome()->setComment(&comment);
  TEXT_free_lines(&comment);
  nextFromOffsets(Json::array());
  EXPECT_EQ(host::parseRuleLiteral(param("comment")).items.at(0).text, std::string(129, 'a') + "\"");
}

TEST_F(EveEnvelope, WithoutAnUpdateNextOnlyMarksTheStepDone) {
  atOffsets(rollFile(kThreeCases));
  app_->setUpdate(false);
  nextFromOffsets(Json::array());
  EXPECT_EQ(app_->currentGroupIndex(), ZR_EVEWIZ_ANALYSIS_GROUP);
  EXPECT_TRUE(host::workPart().rules.empty());
}

TEST_F(EveEnvelope, WhatCannotBuildAnEnvelopeIsToldAndKeepsTheWizardOnTheOffsets) {
  struct Case {
    const char* id;
    std::string roll;
    bool noObjects;
    const char* tmp;  // null: unset
    std::vector<std::string> lines;
  };
  const std::string longDir = "/tmp/" + std::string(260, 'd');
  const std::vector<Case> cases = {
      {"a roll file without load cases", "# none\n", false, "", {}},
      {"no engine object", kThreeCases, true, "",
       {"Invalid Components", "No solid body is found in the selected components.",
        "Please reselect the components or change the reference set of the components."}},
      {"no temporary folder", kThreeCases, false, nullptr,
       {"The temporary folder KZII_TMP_DIR is not set:", "the engine's facet vertices cannot be written."}},
      {"a temporary path too long", kThreeCases, false, longDir.c_str(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    atOffsets(rollFile(c.roll));
    if (c.noObjects) {
      // A wizard whose component step holds no object.
      drop();
      app_ = ZR_EVEWIZ_build_wizard();
      app_->ZR_EVEWIZ_init_wizard(0, NULL_TAG);
      welcome()->setDefinition(ZR_EVEWIZ_PORTIONS_ENVELOPE);
      static_cast<ZR_EVEWIZ_motion_group*>(app_->groupAt(ZR_EVEWIZ_MOTION_GROUP))->setrollfilename(roll_.c_str());
      app_->setRuleName("EVE_ENVELOPE1");
      study()->setComponentsChange(true);
      app_->setCurrentStepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0);
    }
    if (!c.tmp)
      host::session().env.erase("KZII_TMP_DIR");
    else if (*c.tmp)
      host::session().env["KZII_TMP_DIR"] = c.tmp;
    nextFromOffsets(Json::array(), Json::array({{{"message", "Engine Roll"}, {"press", "OK"}}}));
    EXPECT_EQ(app_->currentGroupIndex(), ZR_EVEWIZ_ENVELOPE_GROUP);
    EXPECT_FALSE(offsetStep()->askStatus());
    EXPECT_TRUE(host::workPart().rules.empty());
    const std::vector<std::string> shown = messageLines("Engine Roll");
    if (!c.lines.empty()) { EXPECT_EQ(shown, c.lines); }
    EXPECT_FALSE(shown.empty());
  }
}

// A build whose reduction fails after it opened a component's part (the
// next part cannot be opened, or the hull fails) tells the user and leaves
// no part opened: what it began goes with its own mark.
TEST_F(EveEnvelope, AReductionThatFailsLeavesNoComponentPartItOpened) {
  struct Case {
    const char* id;
    host::Fault fault;
  };
  for (const Case& c : {Case{"the second part cannot be opened", {"BASE_open_part_quietly", 4721, 2}},
                        Case{"the hull fails", {"CHULL_convex_hull", 4722, 1}}}) {
    SCOPED_TRACE(c.id);
    start(0);
    // Two components, each showing a part of its own that a file holds and
    // the session has not loaded.
    std::vector<tag_t> components;
    std::vector<std::string> files;
    for (int k = 0; k < 2; ++k) {
      const std::string name = "engine_part_" + std::to_string(k);
      const tag_t shown = host::newPart(name, 0, false);
      host::Entity body;
      body.type = host::kTypeSolid;
      body.name = name + "_body";
      body.meshVertices = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 10};
      const tag_t prototype = host::addObject(shown, body);
      files.push_back(tmpDir() + "/" + name + ".part.json");
      host::savePart(shown, files.back());
      ASSERT_EQ(base_Part_Close(shown, 0, 0), 0);
      host::Entity component;
      component.type = host::kTypeComponent;
      component.name = name;
      component.occurrenceOf = shown;
      component.partFile = files.back();
      component.pos[0] = 50.0 * k;
      components.push_back(host::addObject(part, component));
      host::Entity occurrence = body;
      occurrence.meshVertices.clear();
      occurrence.occurrenceOf = prototype;
      occurrence.partOccurrence = components.back();
      host::addObject(part, occurrence);
    }
    atOffsets(rollFile(kThreeCases));
    component()->setEveObjs(2, components.data());
    const std::size_t parts = host::session().model.parts.size();
    host::armFault(c.fault);
    nextFromOffsets(Json::array(), Json::array({{{"message", "Engine Roll"}, {"press", "OK"}}}));
    EXPECT_EQ(app_->currentGroupIndex(), ZR_EVEWIZ_ENVELOPE_GROUP);
    EXPECT_FALSE(offsetStep()->askStatus());
    EXPECT_TRUE(host::workPart().rules.empty());
    EXPECT_EQ(host::session().model.parts.size(), parts);
    for (const std::string& f : files) {
      EXPECT_EQ(PART_ask_part_tag(f.c_str()), NULL_TAG) << f;
      std::remove(f.c_str());
    }
  }
}

// ---- the reduction's vertex file --------------------------------------------------------------

TEST_F(EveEnvelope, AVertexFileShorterThanItsCountUsesWhatItReadAndTheStatusChangesTwentyTimes) {
  const std::string path = tmpDir() + "/vertices.dat";
  {
    std::ofstream out(path);
    for (int i = 0; i < 8; ++i) out << (i & 1) * 10 << " " << ((i >> 1) & 1) * 10 << " " << ((i >> 2) & 1) * 10 << "\n";
    for (int i = 0; i < 92; ++i) out << "5 5 " << (i % 10) << "\n";
  }
  struct Case {
    int count;
    std::size_t extremes;
  };
  for (const Case& c : {Case{100, 8u}, Case{120, 8u}, Case{4, 4u}}) {
    SCOPED_TRACE(c.count);
    host::session().transcript.clear();
    CFI_file_p file = nullptr;
    ASSERT_EQ(CFI_open_file(path.c_str(), CFI_READ, &file), 0);
    std::vector<double> extremes;
    EXPECT_EQ(ZR_EVEWIZ_extreme_points_of_file(file, c.count, 0.01, &extremes), 0);
    ASSERT_EQ(CFI_close_file(file), 0);
    EXPECT_EQ(extremes.size(), 3 * c.extremes);
    if (c.count == 100) { EXPECT_EQ(testutil::events("status").size(), 20u); }
  }
}

TEST_F(EveEnvelope, MoreThanAChunkOfVerticesIsReducedChunkByChunk) {
  const std::string path = tmpDir() + "/many.dat";
  {
    std::ofstream out(path);
    for (int i = 0; i < 150001; ++i) out << (i % 50) << " " << ((i / 50) % 50) << " " << (i / 2500) << "\n";
  }
  CFI_file_p file = nullptr;
  ASSERT_EQ(CFI_open_file(path.c_str(), CFI_READ, &file), 0);
  std::vector<double> extremes;
  EXPECT_EQ(ZR_EVEWIZ_extreme_points_of_file(file, 150001, 0.01, &extremes), 0);
  ASSERT_EQ(CFI_close_file(file), 0);
  // The grid's eight corners: 49 along X and Y, 60 along Z (the last
  // vertex, alone in the second chunk, is a corner of the bottom face).
  EXPECT_EQ(extremes.size(), 24u);
  EXPECT_EQ(testutil::events("status").back()["status"],
            "Computing extreme points in point cloud using convex hull: 100% done");
}

// ---- the face step ---------------------------------------------------------------------------

TEST_F(EveEnvelope, TheFaceStepMovesTheLoadCaseBodyOrMakesItAnewAndLeavesNothing) {
  atOffsets(rollFile(kThreeCases));
  nextFromOffsets(Json::array());
  const std::size_t objects = host::workPart().objects.size();
  // Cases A and B share their offset: the body moves; C's differs.
  const double values[] = {20, 20, 5};
  offsetStep()->setOffset(3, values);
  host::session().transcript.clear();
  EXPECT_EQ(show(Json::array({{{"dialog", "Select faces"}, {"set", {{"@2", "A"}}}},
                              {{"dialog", "Select faces"}, {"set", {{"@2", "B"}}}},
                              {{"dialog", "Select faces"}, {"set", {{"@2", "C"}}}, {"do", "next"}}})),
            -5);
  std::vector<std::string> statuses;
  for (const Json& s : testutil::events("status")) statuses.push_back(s["status"]);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Transforming to load case 2"), statuses.end());
  int deletes = 0;
  for (const Json& d : testutil::events("delete")) deletes += static_cast<int>(d["delete"].size());
  EXPECT_EQ(deletes, 2);  // rebuilt once for C, dropped when the dialog closed
  EXPECT_FALSE(ZR_RL_ask_rule_exist("root:", "eve_envelope_loadcase"));
  EXPECT_EQ(host::workPart().objects.size(), objects);
}

TEST_F(EveEnvelope, APickedFaceSelectsTheLoadCaseThatMadeIt) {
  atOffsets(rollFile(kThreeCases));
  nextFromOffsets(Json::array());
  // A face of the envelope that lies wholly at case C (x beyond 50).
  std::string face;
  for (tag_t child : host::findObject(offsetStep()->askEveTag())->children) {
    const host::Entity* f = host::findObject(child);
    bool atC = true;
    for (std::size_t i = 0; i < f->data.size(); i += 3) atC = atC && f->data[i] > 50;
    if (atC) face = f->name;
  }
  ASSERT_FALSE(face.empty());
  EXPECT_EQ(show(Json::array({{{"dialog", "Select faces"}, {"select", {face}}},
                              {{"dialog", "Select faces"}, {"expect", {{"@2", "C"}}}, {"do", "next"}}})),
            -5);
  // A face of another body is refused.
  EXPECT_EQ(show(Json::array({{{"dialog", "Select faces"}, {"select", {"bracket"}}, {"do", "next"}}})), -5);
  EXPECT_EQ(testutil::events("select").back()["accepted"], false);
}

TEST_F(EveEnvelope, ALoadCaseBodyMadeAfterTheComponentsChangedRecordsItsPointList) {
  atOffsets(rollFile(kThreeCases));
  nextFromOffsets(Json::array());
  ASSERT_EQ(KBL_delete_instance_rule("root:EVE_ENVELOPE1:", "points_list_attri_name"), 0);
  study()->setComponentsChange(true);
  // Fewer offsets than cases: the last case takes the default.
  const double one[] = {3};
  offsetStep()->setOffset(1, one);
  EXPECT_EQ(show(Json::array({{{"dialog", "Select faces"}, {"set", {{"@2", "C"}}}, {"do", "next"}}})), -5);
  ASSERT_NE(param("points_list_attri_name"), "<none>");
  EXPECT_EQ(host::parseRuleLiteral(param("points_list_attri_name")).text, "eve_points_list2");
  EXPECT_TRUE(ZR_RL_ask_rule_exist("root:", "eve_points_list2_count"));
}

}  // namespace evewiz_envelope_test
