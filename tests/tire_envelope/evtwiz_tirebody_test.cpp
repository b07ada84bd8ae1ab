// The tire body step driven as a user does: the name typed or chosen
// through the File New dialog or the older new-part dialog, refused for an
// existing file or a loaded part (Next stays as it was), accepted at once
// under product-data management, read-only once taken in an edit; the
// group told where the tire body goes; a failing host query reported and
// nothing taken.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/filenew.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace evtwiz_tirebody_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

class EvtTireBody : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    app = testutil::buildEvtwizTree();
    group = dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5));
    step = dynamic_cast<ZR_EVTWIZ_tirebody_step*>(group->getStepAtIndex(0));
    app->setCurrentStepAt(5, 0);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
    if (!existing.empty()) std::remove(existing.c_str());
  }
  int run(const std::string& answers) {
    host::user().addAll(Json::parse(answers));
    const int result = step->uiMain();
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  std::string stored() {
    char* text = nullptr;
    step->askTireFilename(&text);
    std::string s = text ? text : "";
    SM_free(text);
    return s;
  }
  // A file on disk that a new part may not take the name of.
  std::string makeExisting() {
    existing = (std::filesystem::temp_directory_path() /
                ("evtwiz_tirebody_" + std::to_string(::getpid()) + ".prt"))
                   .string();
    std::ofstream(existing) << "{}";
    return existing;
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const Json& m : testutil::events("message"))
      for (const auto& line : m["lines"]) out.push_back(m["message"].get<std::string>() + ": " + line.get<std::string>());
    return out;
  }
  tag_t work = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_analysis_group* group = nullptr;
  ZR_EVTWIZ_tirebody_step* step = nullptr;
  std::string existing;
};

// A first visit offers no Next; opening the dialog tells the group that a
// new tire body goes into the work part; a typed name is taken.
TEST_F(EvtTireBody, ATypedNameIsTakenAndTheGroupKnowsWhereTheBodyGoes) {
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "next_available": false, "expect": {"New File Name:": ""},
      "set": {"New File Name:": "tire_body.prt"}}, {"dialog": "Tire Body Step", "next_available": true, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(stored(), "tire_body.prt");
  EXPECT_EQ(group->askAssemblyPartTag(), work);
  EXPECT_TRUE(group->askNewTireBody());
  EXPECT_TRUE(group->askReadyForApply());
  // Clearing the field takes Next away again.
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "set": {"New File Name:": "tire_b.prt"}},
      {"dialog": "Tire Body Step", "next_available": true, "set": {"New File Name:": ""}},
      {"dialog": "Tire Body Step", "next_available": false, "do": "back"}])"),
            MT_BACK);
}

// Without product-data management a name of an existing file or of a part
// loaded in the session is refused with its warning, and Next stays as it
// was; under product-data management the same names are taken at once.
TEST_F(EvtTireBody, ExistingFilesAndLoadedPartsAreRefusedOutsideTheDataManager) {
  const std::string file = makeExisting();
  host::newPart("loaded.prt", PART_UNITS_MM, false);
  struct Case {
    std::string name;
    const char* warning;
  };
  for (const Case& c : {Case{file, "New Part File: Part already exists, please reinput the part name."},
                        Case{"loaded.prt",
                             "New Part File: Part already is loaded in current session, please reinput the part name."}}) {
    SCOPED_TRACE(c.name);
    host::session().transcript = nlohmann::json::array();
    EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "set": {"New File Name:": ")" + c.name +
                  R"("}}, {"message": "New Part File", "press": "OK"},
                  {"dialog": "Tire Body Step", "next_available": false, "do": "back"}])"),
              MT_BACK);
    EXPECT_EQ(messages(), std::vector<std::string>{c.warning});
    EXPECT_EQ(stored(), "");
  }
  // A name once taken keeps Next on when the next one is refused.
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "set": {"New File Name:": "body_a.prt"}},
      {"dialog": "Tire Body Step", "set": {"New File Name:": "loaded.prt"}}, {"message": "New Part File", "press": "OK"},
      {"dialog": "Tire Body Step", "next_available": true, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(stored(), "body_a.prt");

  host::session().outputs["ZR_ask_pdm_mode"] = true;
  host::session().transcript = nlohmann::json::array();
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "set": {"New File Name:": "loaded.prt"}, "do": "next"}])"), MT_NEXT);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(stored(), "loaded.prt");
}

// The older new-part dialog: ".prt" is added unless the name ends in it
// in any case; an existing file gets the shorter warning; a cancel changes
// nothing.
TEST_F(EvtTireBody, TheOlderDialogAddsThePartEndingAndChecksTheName) {
  host::session().outputs["bui_Part_using_new_filenew"] = false;
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case& c : {Case{"rear", "rear.prt"}, Case{"REAR_TIRE.PRT", "REAR_TIRE.PRT"}, Case{"ab", "ab.prt"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(run(std::string(R"([{"dialog": "Tire Body Step", "do": "press:Browse..."}, {"file": ")") + c.typed +
                  R"(", "units": "mm"}, {"dialog": "Tire Body Step", "expect": {"New File Name:": ")" + c.stored +
                  R"("}, "do": "next"}])"),
              MT_NEXT);
    EXPECT_EQ(stored(), c.stored);
  }
  const std::string file = makeExisting();
  host::session().transcript = nlohmann::json::array();
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "do": "press:Browse..."}, {"file": ")" + file +
                R"("}, {"message": "New Part File", "press": "OK"},
                {"dialog": "Tire Body Step", "do": "press:Browse..."}, {"file": "cancel"},
                {"dialog": "Tire Body Step", "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(messages(), std::vector<std::string>{"New Part File: Part already exists, please reinput the part"});
  EXPECT_EQ(stored(), "ab.prt");

  // A part loaded in the session: its own warning, and the browse stops
  // there, without its closing prompt.
  host::newPart("loaded.prt", PART_UNITS_MM, false);
  host::session().transcript = nlohmann::json::array();
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "do": "press:Browse..."}, {"file": "loaded"},
      {"message": "New Part File", "press": "OK"}, {"dialog": "Tire Body Step", "do": "back"}])"),
            MT_BACK);
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "New Part File: Part already is loaded in current session, please reinput the part name."});
  for (const Json& p : testutil::events("prompt")) EXPECT_NE(p["prompt"], "Choose where to create the tire body");
  EXPECT_EQ(stored(), "ab.prt");
}

// The File New dialog: the object comes back and is kept whatever the
// answer (one object, the earlier one gone); a confirmed name is taken
// without checks. With the part templates missing Browse does nothing.
TEST_F(EvtTireBody, TheFileNewObjectIsKeptAndMissingTemplatesDisableBrowse) {
  const std::string file = makeExisting();
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "do": "press:Browse..."}, {"file": "cancel"},
      {"dialog": "Tire Body Step", "next_available": false, "do": "press:Browse..."}, {"file": ")" + file +
                R"(", "units": "in"},
      {"dialog": "Tire Body Step", "next_available": true, "do": "next"}])"),
            MT_NEXT);
  EXPECT_EQ(stored(), file);
  ASSERT_NE(step->GetFileNewUi(), nullptr);
  int fileNew = 0;
  for (OM::Object* o : host::liveObjects()) fileNew += dynamic_cast<Vestibel::FileNewUiType*>(o) != nullptr;
  EXPECT_EQ(fileNew, 1);
  EXPECT_TRUE(testutil::events("message").empty());

  step->setTireFilename("");
  host::session().outputs["bui_Part_needs_templates_installed"] = true;
  host::session().transcript = nlohmann::json::array();
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "do": "press:Browse..."},
      {"dialog": "Tire Body Step", "do": "cancel"}])"),
            MT_CANCEL);
  EXPECT_TRUE(testutil::events("file_new").empty());
}

// In an edit (or once the step was done) a stored name is shown read-only
// with Next on; an empty stored name leaves the field open and Next off.
TEST_F(EvtTireBody, AStoredNameIsReadOnlyInAnEdit) {
  app->setEdit(true);
  step->setTireFilename("tire_body.prt");
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "expect": {"New File Name:": "tire_body.prt"},
      "next_available": true, "do": "next"}])"),
            MT_NEXT);
  const std::vector<Json> shown = testutil::events("dialog");
  ASSERT_FALSE(shown.empty());
  bool fieldOff = false, browseOff = false;
  for (const Json& item : shown.back()["items"]) {
    if (item.value("name", "") == "New File Name:") fieldOff = item.value("sensitive", true) == false;
    if (item.value("name", "") == "Browse...") browseOff = item.value("sensitive", true) == false;
  }
  EXPECT_TRUE(fieldOff);
  EXPECT_TRUE(browseOff);
  step->setTireFilename("");
  EXPECT_EQ(run(R"([{"dialog": "Tire Body Step", "next_available": false, "do": "back"}])"), MT_BACK);
}

// A failing existence query is no answer: it passes on to the launch
// (which reports it and undoes the run) and no name is taken.
TEST_F(EvtTireBody, AFailingFileQueryTakesNoName) {
  host::armFault({"CFI_ask_file_exist", 999001});
  host::user().addAll(Json::parse(R"([{"dialog": "Tire Body Step", "set": {"New File Name:": "tire_body.prt"},
      "do": "next"}])"));
  EXPECT_THROW(step->uiMain(), Corvane::Error::Exception);
  EXPECT_EQ(stored(), "");
}

}  // namespace evtwiz_tirebody_test
