// The engine roll wizard's "Construct study" group driven as a user drives
// it: the study part (the work part, or a new part through File New, the
// older new-part dialog or the product-data manager) and its rule name,
// the master part added as a component and replaced, the navigator's
// children; the engine component step with its list and graphics
// selection kept in step and its change detection; and the orientation
// step.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/files.h"
#include "host/memory.h"
#include "host/partload.h"
#include "tests/engine_roll/engine_assembly.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace evewiz_study_test {

using Json = nlohmann::ordered_json;
using namespace Corvane;

class EveStudy : public testutil::WizardFixture {
 protected:
  EveStudy() : WizardFixture("engine", ZR_EVEWIZ_create_ui, ZR_EVEWIZ_edit_ui) {
    editStatusHoldsResult_ = false;
  }
  void TearDown() override {
    drop();
    for (const std::string& f : files_) std::remove(f.c_str());
    WizardFixture::TearDown();
  }
  void drop() {
    if (app_) OM_delete_object(app_);
    app_ = nullptr;
  }
  // A built wizard at a step, with the earlier steps done.
  ZR_EVEWIZ_app* builtAt(int group, int step, bool edit = false) {
    drop();
    app_ = ZR_EVEWIZ_build_wizard();
    app_->ZR_EVEWIZ_init_wizard(edit ? 1 : 0, NULL_TAG);
    app_->setEdit(edit);
    for (int s = 0; s < step; ++s) app_->stepAt(group, s)->setStatus(true);
    app_->setCurrentStepAt(group, step);
    return app_;
  }
  ZR_EVEWIZ_cs_group* studyGroup() const {
    return static_cast<ZR_EVEWIZ_cs_group*>(app_->groupAt(ZR_EVEWIZ_STUDY_GROUP));
  }
  ZR_EVEWIZ_component_step* componentStep() const {
    return static_cast<ZR_EVEWIZ_component_step*>(app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2));
  }
  // Shows the current step with the answers; its result.
  int show(const Json& answers) {
    host::user().addAll(answers);
    const int result = testutil::scripted([&] { return app_->getCurrentStep()->uiMain(); }, 99);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  std::string ruleName() const {
    char name[kZrEvewizNameSize];
    app_->askRuleName(name);
    return name;
  }
  static Json answer(const char* dialog, Json more) {
    Json a = {{"dialog", dialog}};
    for (auto& [k, v] : more.items()) a[k] = v;
    return a;
  }
  // A saved master part holding an engine body (a one-triangle mesh) and
  // two components, written under `path` and closed again.
  std::string masterFile(const std::string& leaf, int units = 0, const std::string& folder = "/tmp") {
    const std::string path = folder + "/" + leaf + ".part.json";
    const tag_t work = host::session().model.workPart;
    const tag_t master = host::newPart(leaf, units, false);
    const tag_t piston = host::newPart(leaf + "_piston", units, false);
    const tag_t crank = eve_assembly::addEntity(master, host::kTypeComponent, "crank", piston, NULL_TAG);
    eve_assembly::addEntity(master, host::kTypeComponent, "piston", piston, crank);
    host::Entity body;
    body.type = host::kTypeSolid;
    body.name = "engine_body";
    body.meshVertices = {0, 0, 0, 100, 0, 0, 0, 100, 0};
    body.meshTriangles = {0, 1, 2};
    host::addObject(master, body);
    host::savePart(master, path);
    EXPECT_EQ(base_Part_Close(master, 0, 0), 0);
    EXPECT_EQ(base_Part_Close(piston, 0, 0), 0);
    EXPECT_EQ(host::session().model.workPart, work);
    files_.push_back(path);
    return path;
  }
  // The work part's components by name, in tag order.
  std::vector<std::string> componentNames() const {
    std::vector<std::string> out;
    for (const auto& [tag, o] : host::workPart().objects)
      if (o.type == host::kTypeComponent) out.push_back(o.name);
    return out;
  }
  void touch(const std::string& path) {
    std::ofstream(path) << "x";
    files_.push_back(path);
  }
  ZR_EVEWIZ_app* app_ = nullptr;
  std::vector<std::string> files_;
};

std::string tmpName(const std::string& stem) { return "/tmp/tessun_eve_" + std::to_string(::getpid()) + "_" + stem; }

// ---- study part ---------------------------------------------------------------------------

TEST_F(EveStudy, TheWorkPartIsTheStudyPartAndTheApplyNamesANewEnvelopeOnly) {
  const char* names[] = {"note"};
  const char* values[] = {"\"x\""};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "EVE_ENVELOPE1", "%test", 1, names, values), 0);
  for (bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit" : "create");
    builtAt(ZR_EVEWIZ_STUDY_GROUP, 0, edit);
    EXPECT_EQ(show(Json::array({answer("studyfile Step", {{"expect", {{"part", "use current part"}}},
                                                          {"next_available", true},
                                                          {"do", "next"}})})),
              MT_NEXT);
    EXPECT_STREQ(studyGroup()->askfilename(), "engine");
    app_->onNext();
    EXPECT_EQ(app_->currentStepIndex(), 1);
    EXPECT_TRUE(app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 0)->askStatus());
    EXPECT_EQ(ruleName(), edit ? "" : "EVE_ENVELOPE2");
    EXPECT_EQ(host::session().model.workPart, part);
    EXPECT_EQ(host::session().model.parts.size(), 1u);
  }
}

TEST_F(EveStudy, WithoutAWorkPartOnlyANewPartIsOfferedAndATypedNameCreatesIt) {
  host::resetSession();
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 0);
  EXPECT_EQ(show(Json::array({answer("studyfile Step", {{"expect", {{"part", "create a new part"}}},
                                                        {"next_available", false},
                                                        {"set", {{"@5", "study_typed"}}},
                                                        {"next_available", true},
                                                        {"do", "next"}})})),
            MT_NEXT);
  const Json shown = testutil::events("dialog");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back()["items"][1]["insensitive_choices"], Json::array({0}));
  app_->onNext();
  const tag_t study = host::session().model.workPart;
  ASSERT_NE(study, NULL_TAG);
  EXPECT_EQ(host::findPart(study)->name, "study_typed");
  EXPECT_EQ(host::session().model.displayPart, study);
  EXPECT_TRUE(host::findPart(study)->ruleEngineReady);
  EXPECT_EQ(ruleName(), "EVE_ENVELOPE1");
}

// The three roads to a new study part: File New (whose builder the group's
// apply commits), the older new-part dialog, and the product-data
// manager's template.
TEST_F(EveStudy, ANewStudyPartComesThroughFileNewTheOlderDialogOrTheProductDataManager) {
  struct Case {
    const char* road;
    bool newFileNew, pdm;
    Json file;  // the answer of the dialog Browse opens
    const char* part;
    int units;  // the new part's: 0 mm, 1 inch
  };
  const std::vector<Case> cases = {
      {"File New", true, false, {{"file", "study_fn"}, {"units", "in"}}, "study_fn", 1},
      {"older dialog", false, false, {{"file", "study_native"}}, "study_native", 0},
      {"product-data manager", false, true, {{"file", "@DB/ENG-001/A"}}, "ENG-001/A", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    drop();
    start(0);
    host::session().outputs = {{"bui_Part_using_new_filenew", c.newFileNew}, {"ZR_ask_pdm_mode", c.pdm}};
    builtAt(ZR_EVEWIZ_STUDY_GROUP, 0);
    EXPECT_EQ(show(Json::array({answer("studyfile Step",
                                       {{"set", {{"part", "create a new part"}}}, {"do", "press:Browse"}}),
                                c.file, answer("studyfile Step", {{"expect", {{"@5", c.file["file"]}}},
                                                                  {"next_available", true},
                                                                  {"do", "next"}})})),
              MT_NEXT);
    EXPECT_EQ(studyGroup()->GetFileNewUi() != nullptr, c.newFileNew);
    app_->onNext();
    const tag_t study = host::session().model.workPart;
    ASSERT_NE(study, part);
    EXPECT_EQ(host::findPart(study)->name, c.part);
    EXPECT_EQ(host::findPart(study)->units, c.units);
    EXPECT_EQ(host::session().model.displayPart, study);
    EXPECT_EQ(studyGroup()->GetFileNewUi(), nullptr);
    EXPECT_STREQ(studyGroup()->askpartname(), "");
  }
}

TEST_F(EveStudy, ANameOfAnExistingFileOrOfAnotherUnitSystemIsRefused) {
  host::session().outputs = {{"bui_Part_using_new_filenew", false}};
  const std::string taken = tmpName("taken");
  touch(taken + ".PRT");
  touch(taken + ".prt");
  struct Case {
    Json file;
    const char* warning;
    const char* shown;  // the name field afterwards
  };
  const std::vector<Case> cases = {
      {{{"file", taken}}, "Part already exists, Please input the part name again", ""},
      {{{"file", taken + ".PRT"}}, "Part already exists, Please input the part name again", ""},
      {{{"file", "study_inch"}, {"units", "in"}},
       "Study file has a different unit than the master part.\nPlease use the master part unit.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.dump());
    builtAt(ZR_EVEWIZ_STUDY_GROUP, 0);
    EXPECT_EQ(show(Json::array({answer("studyfile Step",
                                       {{"set", {{"part", "create a new part"}}}, {"do", "press:Browse"}}),
                                c.file, {{"message", "Create Study File"}, {"press", "&Ok"}},
                                answer("studyfile Step", {{"expect", {{"@5", c.shown}}},
                                                          {"next_available", false},
                                                          {"do", "cancel"}})})),
              MT_CANCEL);
    const Json messages = testutil::events("message");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back()["lines"][0], c.warning);
  }
  // A typed name whose file exists is refused at Next, and the step stays;
  // the name of a loaded part is taken, and the apply shows that part and
  // works in it.
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 0);
  EXPECT_EQ(show(Json::array({answer("studyfile Step", {{"set", {{"part", "create a new part"}, {"@5", taken}}},
                                                        {"do", "next"}}),
                              {{"message", "Create Study File"}, {"press", "&Ok"}}})),
            0);
  const tag_t loaded = host::newPart(taken, 0, false);
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 0);
  EXPECT_EQ(show(Json::array({answer("studyfile Step", {{"set", {{"part", "create a new part"}, {"@5", taken}}},
                                                        {"do", "next"}})})),
            MT_NEXT);
  app_->onNext();
  EXPECT_EQ(host::session().model.displayPart, loaded);
  EXPECT_EQ(host::session().model.workPart, loaded);
}

// ---- master part ------------------------------------------------------------------------------

TEST_F(EveStudy, AStudyPartHoldingTheEngineLetsTheMasterStepPassWithoutANameAndAddsNothing) {
  eve_assembly::buildEngineAssembly(part);
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 1);
  app_->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->setStatus(true);
  const std::vector<std::string> before = componentNames();
  EXPECT_EQ(show(Json::array({answer("partname Step", {{"next_available", true}, {"do", "next"}})})), MT_NEXT);
  app_->onNext();
  EXPECT_EQ(componentNames(), before);
  EXPECT_TRUE(testutil::events("add_component").empty());
  EXPECT_TRUE(app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 1)->askStatus());
  EXPECT_FALSE(app_->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->askStatus());
  EXPECT_EQ(app_->currentStepIndex(), 2);
}

TEST_F(EveStudy, TheMasterPartIsAddedAsAComponentAndReplacedWhenItsNameChanges) {
  const std::string first = masterFile("engine_v1");
  const std::string second = masterFile("engine_v2");
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 1);
  EXPECT_EQ(show(Json::array({answer("partname Step", {{"next_available", false},
                                                       {"set", {{"@2", first}}},
                                                       {"next_available", true},
                                                       {"do", "next"}})})),
            MT_NEXT);
  app_->onNext();
  EXPECT_EQ(componentNames(), std::vector<std::string>({"engine_v1", "crank", "piston"}));
  // The master's body shows in the component, and its mesh came with the
  // saved part.
  const tag_t master = PART_ask_part_tag(first.c_str());
  ASSERT_NE(master, NULL_TAG);
  tag_t body = HK_OBJ_cycle_objs_in_part(master, ZR_TYPE_SOLID, NULL_TAG);
  ASSERT_NE(body, NULL_TAG);
  EXPECT_EQ(host::findObject(body)->meshTriangles, std::vector<int>({0, 1, 2}));
  EXPECT_EQ(testutil::events("fit_view").size(), 1u);

  // The same name again: nothing removed, nothing added.
  app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2)->setStatus(true);
  app_->setCurrentStepAt(ZR_EVEWIZ_STUDY_GROUP, 1);
  EXPECT_EQ(show(Json::array({answer("partname Step", {{"expect", {{"@2", first}}}, {"do", "next"}})})), MT_NEXT);
  bool changed = true;
  studyGroup()->isMasterChange(&changed);
  EXPECT_FALSE(changed);
  app_->onNext();
  EXPECT_EQ(componentNames(), std::vector<std::string>({"engine_v1", "crank", "piston"}));
  EXPECT_TRUE(app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2)->askStatus());

  // Another name: the old master leaves, the new one comes, the later
  // steps lose their status.
  app_->setCurrentStepAt(ZR_EVEWIZ_STUDY_GROUP, 1);
  EXPECT_EQ(show(Json::array({answer("partname Step", {{"set", {{"@2", second}}}, {"do", "next"}})})), MT_NEXT);
  studyGroup()->isMasterChange(&changed);
  EXPECT_TRUE(changed);
  app_->onNext();
  EXPECT_EQ(componentNames(), std::vector<std::string>({"engine_v2", "crank", "piston"}));
  EXPECT_FALSE(app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2)->askStatus());
}

TEST_F(EveStudy, AMasterNameLongerThanItsBufferIsKeptWholeAndStaysTheSame) {
  const std::string folder = tmpName(std::string(150, 'd'));
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string leaf = "engine_" + std::string(140, 'l');
  const std::string path = masterFile(leaf, 0, folder);
  ASSERT_GT(path.size(), 132u);
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 1);
  EXPECT_EQ(show(Json::array({answer("partname Step", {{"set", {{"@2", path}}}, {"do", "next"}})})), MT_NEXT);
  app_->onNext();
  // The component bears the whole leaf name.
  EXPECT_EQ(componentNames(), std::vector<std::string>({leaf, "crank", "piston"}));
  app_->setCurrentStepAt(ZR_EVEWIZ_STUDY_GROUP, 1);
  EXPECT_EQ(show(Json::array({answer("partname Step", {{"expect", {{"@2", path}}}, {"do", "next"}})})), MT_NEXT);
  bool changed = true;
  studyGroup()->isMasterChange(&changed);
  EXPECT_FALSE(changed);
  app_->onNext();
  EXPECT_TRUE(testutil::events("remove_component").empty());
  EXPECT_EQ(testutil::events("add_component").size(), 1u);
  std::remove(path.c_str());
  ::rmdir(folder.c_str());
}

TEST_F(EveStudy, AMissingMasterOrOneOfOtherUnitsIsRefusedWithItsMessage) {
  const std::string inch = masterFile("engine_inch", 1);
  struct Case {
    std::string name;
    const char* title;
    const char* line;
  };
  const std::vector<Case> cases = {
      {tmpName("nothing.part.json"), "Load Master Part", "Part do not exists, Please input the part name again"},
      {inch, "Mismatch Part Units",
       "The master part is in inches, the study part is in different unit.\nPlease close the parts and open the "
       "study part using the same unit\nas the master part."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    builtAt(ZR_EVEWIZ_STUDY_GROUP, 1);
    EXPECT_EQ(show(Json::array({answer("partname Step", {{"set", {{"@2", c.name}}}}),
                                {{"message", c.title}, {"press", "&Ok"}},
                                answer("partname Step", {{"next_available", false}, {"do", "cancel"}})})),
              MT_CANCEL);
    const Json messages = testutil::events("message");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back()["lines"][0], c.line);
  }
}

// ---- navigator ---------------------------------------------------------------------------------

TEST_F(EveStudy, TheNavigatorShowsTheStudyMasterAndComponentNodesByProgress) {
  struct Case {
    int done;  // steps of the group done
    std::vector<std::string> nodes;
    std::vector<int> steps;  // the step each node's "Edit" reopens
  };
  const std::vector<Case> cases = {
      {0, {}, {}},
      {1, {"Study File"}, {0}},
      {2, {"Master File", "Study File"}, {1, 0}},
      {3, {"Component", "Master File", "Study File"}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    builtAt(ZR_EVEWIZ_STUDY_GROUP, c.done == 3 ? 2 : c.done);
    for (int s = 0; s < c.done; ++s) app_->stepAt(ZR_EVEWIZ_STUDY_GROUP, s)->setStatus(true);
    ZR_EVEWIZ_cs_group* group = studyGroup();
    ASSERT_EQ(group->askNumChildNodes(), c.nodes.size());
    for (unsigned int i = 0; i < c.nodes.size(); ++i) {
      WIZ_wiznav_child_node_data_s* node = group->addChildNode(i);
      ASSERT_NE(node, nullptr);
      EXPECT_STREQ(node->name, c.nodes[i].c_str());
      EXPECT_STREQ(node->icon, "block");
      ASSERT_EQ(node->numLeafMb3Actions, 1);
      EXPECT_STREQ(node->leafMb3Actions->label, "Edit");
      auto* target = static_cast<ZR_EVEWIZ_nav_target*>(node->leafMb3Actions->client);
      EXPECT_EQ(target->group, ZR_EVEWIZ_STUDY_GROUP);
      EXPECT_EQ(target->step, c.steps[i]);
      SM_free(target);
      SM_free(node->leafMb3Actions);
      SM_free(const_cast<char*>(node->icon));
      SM_free(node->name);
      SM_free(node);
    }
  }
  EXPECT_EQ(host::workPart().expressions.count("expression_name_0"), 1u);
  EXPECT_EQ(host::workPart().expressions.count("expression_name_1"), 1u);
  app_->stepAt(ZR_EVEWIZ_WELCOME_GROUP, 1)->setStatus(false);
  EXPECT_FALSE(studyGroup()->isAvailable());
  app_->stepAt(ZR_EVEWIZ_WELCOME_GROUP, 1)->setStatus(true);
  EXPECT_TRUE(studyGroup()->isAvailable());
}

// ---- engine components -------------------------------------------------------------------------

TEST_F(EveStudy, TheListAndTheGraphicsSelectionStayInStepAndSolidsFollowTheComponents) {
  const eve_assembly::EngineAssembly a = eve_assembly::buildEngineAssembly(part);
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 2);
  EXPECT_EQ(show(Json::array({
                answer("component Step", {{"next_available", false},
                                          {"expect", {{"@2", Json::array()}}},
                                          {"set", {{"@2", {"block"}}}},
                                          {"select", {"head"}}}),
                answer("component Step", {{"expect", {{"@2", {"block", "head"}}}},
                                          {"set", {{"Filter", "Solid"}}},
                                          {"select", {"bracket", "engine_body"}}}),
                answer("component Step",
                       {{"expect", {{"@2", {"block", "head"}}}}, {"next_available", true}, {"do", "next"}}),
            })),
            MT_NEXT);
  const Json shown = testutil::events("dialog");
  EXPECT_EQ(shown.back()["items"][2]["choices"], Json::array({"engine", "block", "head"}));
  int count = 0;
  tag_t* objects = nullptr;
  componentStep()->askEveObjs(&count, &objects);
  EXPECT_EQ(std::vector<tag_t>(objects, objects + count), std::vector<tag_t>({a.block, a.head, a.bracket}));
  SM_free(objects);
  EXPECT_EQ(componentStep()->askObjFilter(), 1);
  EXPECT_TRUE(studyGroup()->askComponentsChange());
  // The body that lies in a component was refused.
  bool refused = false;
  for (const Json& e : testutil::events("select"))
    if (e["select"] == "engine_body") refused = !e["accepted"].get<bool>();
  EXPECT_TRUE(refused);

  // A change in the list replaces every chosen object, solids too.
  builtAt(ZR_EVEWIZ_STUDY_GROUP, 2);
  EXPECT_EQ(show(Json::array({
                answer("component Step", {{"set", {{"@2", {"block"}}, {"Filter", "Solid"}}}, {"select", {"bracket"}}}),
                answer("component Step", {{"set", {{"@2", {"head"}}}}}),
                answer("component Step", {{"set", {{"@2", {"engine"}}}}, {"do", "next"}}),
            })),
            MT_NEXT);
  componentStep()->askEveObjs(&count, &objects);
  EXPECT_EQ(std::vector<tag_t>(objects, objects + count), std::vector<tag_t>({a.engine}));
  SM_free(objects);
}

TEST_F(EveStudy, ChangedComponentsRaiseTheUpdateAndComponentsChangedFlags) {
  const eve_assembly::EngineAssembly a = eve_assembly::buildEngineAssembly(part);
  struct Case {
    const char* what;
    std::vector<tag_t> stored;
    Json answers;
    bool flagged;
    std::vector<tag_t> after;
  };
  const std::vector<Case> cases = {
      {"the same again", {a.block, a.head}, Json::array({answer("component Step", {{"do", "next"}})}), false,
       {a.block, a.head}},
      {"another order", {a.head, a.block}, Json::array({answer("component Step", {{"do", "next"}})}), true,
       {a.block, a.head}},
      {"one taken away in the graphics", {a.block, a.bracket},
       Json::array({answer("component Step", {{"deselect", {"bracket"}}, {"do", "next"}})}), true, {a.block}},
      {"everything deselected, then Back", {a.block, a.head},
       Json::array({answer("component Step", {{"set", {{"@2", Json::array()}}}, {"do", "back"}})}), true,
       {a.block, a.head}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    builtAt(ZR_EVEWIZ_STUDY_GROUP, 2, true);
    componentStep()->setStatus(true);
    componentStep()->setEveObjs(static_cast<int>(c.stored.size()), c.stored.data());
    studyGroup()->setComponentsChange(false);
    app_->setUpdate(false);
    show(c.answers);
    bool update = false;
    app_->isUpdate(&update);
    EXPECT_EQ(update, c.flagged);
    EXPECT_EQ(studyGroup()->askComponentsChange(), c.flagged);
    int count = 0;
    tag_t* objects = nullptr;
    componentStep()->askEveObjs(&count, &objects);
    EXPECT_EQ(std::vector<tag_t>(objects, objects + count), c.after);
    SM_free(objects);
  }
}

TEST_F(EveStudy, TheOrientationStepOffersTheRollFileOnly) {
  builtAt(ZR_EVEWIZ_MOTION_GROUP, 0);
  EXPECT_EQ(show(Json::array({answer("Engine Orientation Step",
                                     {{"expect", {{"@3", "Data form Roll File"}}}, {"do", "next"}})})),
            MT_NEXT);
  EXPECT_EQ(testutil::events("dialog").back()["items"][3]["insensitive_choices"], Json::array({1}));
  EXPECT_TRUE(app_->groupAt(ZR_EVEWIZ_MOTION_GROUP)->askReadyForApply());
}

}  // namespace evewiz_study_test
