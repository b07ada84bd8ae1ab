// Tests of the session's delete entry ({"delete": NAME}) in-process: the
// host deletes a rule instance, feature or object as a user does, calling
// the class's delete action first; and of the run entries a session cannot
// call without the arguments they take, and of the transcript file that
// stays a whole list when the process ends on the way.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "host/internal/transcriptfile.h"
#include "host/rules.h"
#include "host_test_util.h"

namespace delete_entry_test {

using nlohmann::json;
namespace fs = std::filesystem;

// The plug-in's entries the tests bind: the engine roll's delete action
// only, or nothing.
void* engineRollEntries(const std::string& call) {
  return call == "ZR_EVEWIZ_on_delete" ? reinterpret_cast<void*>(&ZR_EVEWIZ_on_delete) : nullptr;
}
void* noEntries(const std::string&) { return nullptr; }

// A part as a user has it: an engine roll envelope with the point list it
// names (L, L_1 and their count) and an object it owns; an instance of a
// class without a delete action; a body with its two faces; a point in a
// group.
class DeleteEntry : public hosttest::FreshPartTest {
 protected:
  void SetUp() override {
    hosttest::FreshPartTest::SetUp();
    KBL_init_part(part);
    const char* names[] = {"points_list_attri_name"};
    const char* values[] = {"\"L\""};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "envelope", "%kz_zr_eve_envelope", 1, names, values), 0);
    for (const char* list : {"L", "L_1"}) ASSERT_EQ(ZR_RL_create_rule("root:", list, "List", "{1,2,3}"), 0);
    ASSERT_EQ(ZR_RL_create_rule("root:", "L_count", "Integer", "2"), 0);
    const char* other[] = {"note"};
    const char* text[] = {"\"kept\""};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "other", "%test", 1, other, text), 0);
    owned = add("owned_point", host::kTypePoint, host::findRule(part, "envelope")->tag);
    const tag_t face1 = add("face1", host::kTypeSolid);
    const tag_t face2 = add("face2", host::kTypeSolid);
    const tag_t body = add("bracket", host::kTypeSolid);
    host::findObject(body)->children = {face1, face2};
    eye = add("EYE", host::kTypePoint);
    const tag_t group = add("grp", host::kTypeGroup);
    host::findObject(group)->children = {eye};
    const tag_t matrix = add("csys_matrix", host::kTypeMatrix);
    const tag_t csys = add("TIRE_CSYS", host::kTypeCsys);
    host::findObject(csys)->children = {matrix};
    host::session().transcript.clear();
  }

  tag_t add(const char* name, int type, tag_t owner = NULL_TAG) {
    host::Entity e;
    e.type = type;
    e.subtype = type == host::kTypeSolid && std::string(name) != "bracket" ? host::kSolidFace : 0;
    e.name = name;
    e.owner = owner;
    return host::addObject(part, e);
  }

  // Plays the run entries on the part; a run that fails throws.
  void play(const json& runs, host::EntryResolver resolve = engineRollEntries) {
    host::runSessionEntries(host::parseSession({{"run", runs}}, ".", "delete"), resolve);
  }

  // The names of the part's instances and objects.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const host::RuleInstance& r : host::findPart(part)->rules) out.insert("rule " + r.name);
    for (const auto& [tag, o] : host::findPart(part)->objects) out.insert(o.name);
    return out;
  }

  tag_t owned = NULL_TAG;
  tag_t eye = NULL_TAG;
};

TEST_F(DeleteEntry, ADeleteRemovesWhatItNamesWithWhatItOwnsAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<std::string> removed;  // as the entry reports them
    std::set<std::string> gone;        // instances ("rule NAME") and objects that go
    bool action;                       // the engine roll's delete action runs
  };
  const Case cases[] = {
      // The delete action takes the point list; the host the instance, its
      // feature, its envelope body (its own geometry) and what it owns.
      {"envelope",
       {"envelope", "envelope_envelope", "owned_point"},
       {"rule envelope", "rule L", "rule L_1", "rule L_count", "envelope", "envelope_envelope", "owned_point"},
       true},
      {"other", {"other"}, {"rule other", "other"}, false},
      {"bracket", {"bracket", "face1", "face2"}, {"bracket", "face1", "face2"}, false},
      // A group's members are only referred to: they stay.
      {"grp", {"grp"}, {"grp"}, false},
      {"EYE", {"EYE"}, {"EYE"}, false},
      // A coordinate system goes with its matrix, which the host deletes
      // with it: named among what went, deleted once.
      {"TIRE_CSYS", {"TIRE_CSYS", "csys_matrix"}, {"TIRE_CSYS", "csys_matrix"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::set<std::string> before = names();
    play(json::array({json{{"delete", c.name}}}));
    std::set<std::string> left = before;
    for (const std::string& g : c.gone) EXPECT_EQ(left.erase(g), 1u) << g << " was not there";
    EXPECT_EQ(names(), left);
    std::vector<json> events;
    for (const json& e : host::session().transcript)
      if (e.contains("call") || e.contains("entry")) events.push_back(e);
    std::vector<json> expected = {{{"call", "delete"}, {"object", c.name}}};
    if (c.action) {
      expected.push_back({{"call", "ZR_EVEWIZ_on_delete"}, {"object", c.name}});
      expected.push_back({{"entry", "ZR_EVEWIZ_on_delete"}, {"result", 0}});
    }
    expected.push_back({{"entry", "delete"}, {"object", c.name}, {"removed", c.removed}});
    EXPECT_EQ(events, expected);
  }
}

TEST_F(DeleteEntry, ADeleteThatCannotBeMadeFailsNamingItAndRemovesNothing) {
  struct Case {
    const char* name;
    host::EntryResolver resolve;
    std::string error;
  };
  const Case cases[] = {
      {"nope", engineRollEntries,
       "delete nope (run 1): no rule instance or object named \"nope\" in the work part"},
      {"envelope", noEntries,
       "delete envelope (run 1): ZR_EVEWIZ_on_delete: the plug-in exports no entry of that name, the delete "
       "action of %kz_zr_eve_envelope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::set<std::string> before = names();
    try {
      play(json::array({json{{"delete", c.name}}}), c.resolve);
      ADD_FAILURE() << "played";
    } catch (const host::RunError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
    EXPECT_EQ(names(), before);
    ASSERT_FALSE(host::session().transcript.empty());
    const json& last = host::session().transcript.back();
    EXPECT_EQ(last["entry"], "delete");
    EXPECT_EQ(last["object"], c.name);
  }
}

// An entry that takes arguments, called without them, would read what is
// not there: the session is refused before it runs, naming the entry.
TEST_F(DeleteEntry, AnEntryCalledWithoutTheArgumentsItTakesIsRefusedNamingIt) {
  const std::pair<json, std::string> cases[] = {
      {{{"call", "ZR_EVEWIZ_on_delete"}},
       "run 1 (ZR_EVEWIZ_on_delete): the host calls ZR_EVEWIZ_on_delete with an instance of %kz_zr_eve_envelope and "
       "a status block when it deletes the instance: delete it with {\"delete\": NAME}"},
      {{{"call", "ZR_SAE_create_report"}},
       "run 1 (ZR_SAE_create_report): the rule language calls ZR_SAE_create_report with an instance and a status "
       "block, from a rule's formula: a session cannot call it"},
      {{{"call", "ZR_EVEWIZ_edit_ui"}},
       "run 1 (ZR_EVEWIZ_edit_ui): an edit entry takes the feature it edits: name it in \"object\""},
      {{{"delete", ""}}, "run 1: \"delete\" names the feature, rule instance or object to delete"},
      {{{"delete", "envelope"}, {"expect", {{"result", 0}}}}, "run 1: unknown key \"expect\""},
      {{{"delete", "envelope"}, {"object", "other"}}, "run 1: unknown key \"object\""},
  };
  for (const auto& [run, problem] : cases) {
    SCOPED_TRACE(problem);
    try {
      host::parseSession({{"run", json::array({run})}}, ".", "refused");
      ADD_FAILURE() << "accepted";
    } catch (const host::SessionFileError& e) {
      EXPECT_EQ(e.what(), problem);
    }
  }
  // A session built in code is refused as it plays, before the entry runs.
  host::SessionFile file;
  host::RunEntry call;
  call.call = "ZR_EVEWIZ_on_delete";
  file.runs.push_back(call);
  try {
    host::runSessionEntries(file, engineRollEntries);
    ADD_FAILURE() << "played";
  } catch (const host::SessionFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("entry ZR_EVEWIZ_on_delete (run 1): the host calls ZR_EVEWIZ_on_delete", 0),
              0u)
        << e.what();
  }
  EXPECT_TRUE(host::findRule(part, "L")) << "the delete action never ran";
}

// The transcript file is a whole list after every event, on disk at once:
// a process that ends on the way, flushing nothing, leaves what happened.
TEST(TranscriptFileTest, AProcessThatEndsOnTheWayLeavesTheListOfWhatHappened) {
  const fs::path path = fs::path(::testing::TempDir()) / ("transcript_file_" + std::to_string(getpid()) + ".json");
  const json events = json::array({{{"call", "ZR_EVEWIZ_create_ui"}},
                                   {{"dialog", "Welcome Step"}, {"items", json::array({{{"name", "a"}}})}},
                                   {{"message", "Error"}, {"lines", {"x"}}}});
  for (std::size_t kept = 0; kept <= events.size(); ++kept) {
    SCOPED_TRACE(kept);
    EXPECT_EXIT(
        {
          host::TranscriptFile file;
          if (!file.open(path.string())) std::_Exit(1);
          for (std::size_t i = 0; i < kept; ++i)
            if (!file.add(events[i])) std::_Exit(1);
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    std::ifstream in(path);
    const json written = json::parse(in);
    EXPECT_EQ(written, json(std::vector<json>(events.begin(), events.begin() + static_cast<long>(kept))));
  }
  // Closed, it reads as json::dump(2) writes the list.
  {
    host::TranscriptFile file;
    ASSERT_TRUE(file.open(path.string()));
    for (const json& e : events) ASSERT_TRUE(file.add(e));
    ASSERT_TRUE(file.close());
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), events.dump(2) + "\n");
  fs::remove(path);
}

}  // namespace delete_entry_test
