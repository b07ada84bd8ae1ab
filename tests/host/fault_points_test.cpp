// Tests of the host's declared fault points: the table agrees with the names
// the host's sources ask host::fault() with, only declared calls can be
// armed or counted, and an armed fault keeps its semantics (code or throw,
// occurrences, modes) and says whether it fired.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"

namespace fault_points_test {

namespace fs = std::filesystem;

// ---- Reading the host's sources ---------------------------------------------

// A source with comments blanked out, so that a commented-out call is not
// read; string literals are kept.
std::string withoutComments(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' || out[i] == '\'') {
      char quote = out[i];
      for (++i; i < out.size() && out[i] != quote; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      std::size_t end = out.find("*/", i + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    }
  }
  return out;
}

// The text from the first '{' at or after `from` to its matching '}'.
std::string bodyFrom(const std::string& text, std::size_t from) {
  std::size_t open = text.find('{', from);
  if (open == std::string::npos) return std::string();
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '"' || text[i] == '\'') {
      char quote = text[i];
      for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == '\\') ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return text.substr(open, i - open + 1);
    }
  }
  return text.substr(open);
}

struct FaultNames {
  std::set<std::string> names;        // every name the sources ask with
  std::vector<std::string> unreadable;  // calls whose name is no literal
};

// The names host/*.cpp ask host::fault() with: literals given to fault()
// itself, and literals given to the host's forwarding helpers -- functions
// taking the name as "const char* call" that hand it on to fault() or to
// another such helper (undoTo, guarded, askList, ...).
FaultNames faultNamesInSources(const fs::path& hostDir) {
  std::vector<std::string> sources;
  for (const auto& entry : fs::directory_iterator(hostDir)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back(withoutComments(text.str()));
  }
  // Forwarding helpers, to a fixed point: a helper that calls a helper counts.
  // The helpers' definitions are read once; each round looks for calls of
  // every helper known so far with one pattern.
  const std::regex definition(R"(\b([A-Za-z_]\w*)\s*\(\s*const\s+char\s*\*\s*call\s*[,)])");
  std::vector<std::pair<std::string, std::string>> definitions;  // name, body
  for (const std::string& text : sources)
    for (std::sregex_iterator m(text.begin(), text.end(), definition), end; m != end; ++m)
      definitions.emplace_back((*m)[1], bodyFrom(text, static_cast<std::size_t>(m->position())));
  std::set<std::string> forwarders = {"fault"};
  auto anyOf = [&forwarders] {
    std::string names;
    for (const std::string& f : forwarders) names += (names.empty() ? "" : "|") + f;
    return "\\b(" + names + ")";
  };
  for (bool grew = true; grew;) {
    grew = false;
    const std::regex handsOn(anyOf() + R"(\s*(<[^>;]*>)?\s*\(\s*call\b)");
    std::set<std::string> found;
    for (const auto& [name, body] : definitions)
      if (!forwarders.count(name) && std::regex_search(body, handsOn)) found.insert(name);
    grew = !found.empty();
    forwarders.insert(found.begin(), found.end());
  }
  FaultNames found;
  // Every call of a helper, each match looked for again from one character
  // past its start, so that a call inside another's argument is read too.
  const std::regex use(anyOf() + R"(\s*(<[^>;]*>)?\s*\(\s*([^,)]*))");
  static const std::regex literal(R"re(^"([^"\\]*)"\s*$)re");
  for (const std::string& text : sources) {
    std::smatch m;
    for (auto from = text.cbegin(); std::regex_search(from, text.cend(), m, use); from = m[0].first + 1) {
      const std::string f = m[1];
      const std::string argument = m[3];
      std::smatch name;
      if (std::regex_match(argument, name, literal)) {
        found.names.insert(name[1]);
      } else if (argument != "call" && argument.rfind("const ", 0) != 0) {
        // Neither a literal, nor a helper handing on its own name, nor the
        // helper's definition.
        found.unreadable.push_back(f + "(" + argument);
      }
    }
  }
  return found;
}

TEST(FaultPoints, TheTableDeclaresExactlyTheNamesTheHostAsksWith) {
  const FaultNames sources = faultNamesInSources(fs::path(TESSUN_SOURCE_DIR) / "host");
  EXPECT_EQ(sources.unreadable, std::vector<std::string>())
      << "fault names the test cannot read; pass a literal, or forward it as \"const char* call\"";
  const std::vector<std::string>& table = host::faultPoints();
  const std::set<std::string> declared(table.begin(), table.end());
  EXPECT_EQ(declared.size(), table.size()) << "the table names a call twice";
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
  std::vector<std::string> undeclared, unused;
  for (const std::string& n : sources.names)
    if (!declared.count(n)) undeclared.push_back(n);
  for (const std::string& n : declared)
    if (!sources.names.count(n)) unused.push_back(n);
  EXPECT_EQ(undeclared, std::vector<std::string>()) << "asked for in host/*.cpp but not declared";
  EXPECT_EQ(unused, std::vector<std::string>()) << "declared but asked for nowhere in host/*.cpp";
  // The scan found the names forwarded through helpers as well.
  for (const char* forwarded : {"UNDO_KZ_undo_to_mark", "ZR_RL_ask_number", "ZR_RL_ask_number_list",
                                "HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location"})
    EXPECT_TRUE(sources.names.count(forwarded)) << forwarded;
}

// ---- Arming and firing ---------------------------------------------------------

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  void TearDown() override { host::resetSession(); }
};

TEST_F(FaultTest, OnlyDeclaredCallsCanBeArmedOrCounted) {
  struct Case {
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {"UNDO_KZ_set_mrk", "no fault point \"UNDO_KZ_set_mrk\" (did you mean \"UNDO_KZ_set_mark\"?)"},
      {"wiz_dialog", "no fault point \"wiz_dialog\" (did you mean \"WIZ_dialog\"?)"},
      {"NoSuchCall", "no fault point \"NoSuchCall\""},
      {"", "no fault point \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_FALSE(host::isFaultPoint(c.call));
    try {
      host::armFault({c.call, 1});
      ADD_FAILURE() << "armed";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW(host::callCount(c.call), std::invalid_argument);
  }
  EXPECT_TRUE(host::session().faults.empty());
  EXPECT_THROW(host::fault("NoSuchCall", true), std::logic_error) << "a host call must ask by a declared name";
}

TEST_F(FaultTest, TheRecorderListsReachedPointsAsAFaultArmedAtItsStartCountsThem) {
  host::fault("UNDO_KZ_set_mark", true);  // before recording: not listed, not counted
  host::startRecordingFaultPoints();
  host::fault("UNDO_KZ_set_mark", true);
  host::markFaultPoints(1);
  host::fault("WIZ_dialog", false);
  host::fault("UNDO_KZ_set_mark", true);
  std::vector<host::ReachedFaultPoint> reached = host::stopRecordingFaultPoints();
  ASSERT_EQ(reached.size(), 3u);
  struct Row {
    const char* call;
    int nth;
    bool returnsCode;
    int mark;
  };
  const Row rows[] = {{"UNDO_KZ_set_mark", 1, true, 0}, {"WIZ_dialog", 1, false, 1}, {"UNDO_KZ_set_mark", 2, true, 1}};
  for (std::size_t i = 0; i < reached.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reached[i].call, rows[i].call);
    EXPECT_EQ(reached[i].nth, rows[i].nth);
    EXPECT_EQ(reached[i].returnsCode, rows[i].returnsCode);
    EXPECT_EQ(reached[i].mark, rows[i].mark);
  }
  host::fault("UNDO_KZ_set_mark", true);
  EXPECT_TRUE(host::stopRecordingFaultPoints().empty()) << "recording stopped";

  // A fault armed where recording started fails the very occurrence listed.
  host::resetSession();
  host::fault("UNDO_KZ_set_mark", true);
  host::startRecordingFaultPoints();
  host::armFault({"UNDO_KZ_set_mark", 9, reached[2].nth});
  EXPECT_EQ(host::fault("UNDO_KZ_set_mark", true), 0);
  EXPECT_EQ(host::fault("UNDO_KZ_set_mark", true), 9);
  host::stopRecordingFaultPoints();
}

TEST_F(FaultTest, AnArmedFaultFailsItsOccurrencesInItsModeAndCountsFiring) {
  struct Case {
    const char* id;
    host::Fault fault;
    bool returnsCode;
    std::vector<int> outcomes;  // per call: 0 goes on, >0 the returned code, -1 thrown
  };
  const Case cases[] = {
      {"auto on a call with a code returns it", {"UNDO_KZ_set_mark", 77}, true, {77, 0, 0}},
      {"auto on a call without a code throws", {"WIZ_dialog", 77}, false, {-1, 0, 0}},
      {"throw on a call with a code throws", {"UNDO_KZ_set_mark", 77, 1, 1, "throw"}, true, {-1, 0, 0}},
      {"the second call, twice", {"UNDO_KZ_set_mark", 5, 2, 2, "return"}, true, {0, 5, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    host::fault(c.fault.call.c_str(), c.returnsCode);  // calls before arming do not count
    host::armFault(c.fault);
    ASSERT_EQ(host::faultsNeverFired().size(), 1u);
    std::vector<int> outcomes;
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
      try {
        outcomes.push_back(host::fault(c.fault.call.c_str(), c.returnsCode));
      } catch (const Corvane::Error::Exception& e) {
        EXPECT_EQ(e.askCode(), c.fault.code);
        outcomes.push_back(-1);
      }
    }
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_TRUE(host::faultsNeverFired().empty());
    EXPECT_EQ(host::session().faults[0].fired, c.fault.times);
    EXPECT_EQ(host::callCount(c.fault.call.c_str()), static_cast<int>(c.outcomes.size()) + 1);
  }
}

}  // namespace fault_points_test

namespace fault_points_test {

// The sweep takes a failed query or mark call as having begun nothing to
// undo: only calls whose names ask, get, read, find or tell whether, and
// setting or deleting marks.
TEST(FaultPoints, QueriesAndMarkBookkeepingLeaveTheModel) {
  const struct {
    const char* call;
    bool leaves;
  } cases[] = {
      {"ES_ask_creation_display_data", true}, {"ZR_RL_ask_number", true},
      {"AskAssociatedSheetName", true},       {"HK_ZR_HPD_AskAnglesRoom", true},
      {"ZR_RL_create_child_rule", false},     {"UNDO_KZ_set_mark", true},
      {"HK_CURVE_create_point", false},       {"ZR_DEFFILE_read_value", true},
      {"ZR_read_general_default_value", true}, {"ZR_find_validation_app_object", true},
      {"ZR_is_eyellipse_satisfied", true},    {"TEXT_write_line", false},
      {"UNDO_KZ_delete_mark", true},          {"UNDO_KZ_delete_to_mark", true},
      {"UNDO_KZ_undo_to_mark", false},        {"UNDO_KZ_undo_to_mark_no_status", false},
      {"ZR_get_csys", true},                  {"JAX_VALIDATION_get_check_result", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_TRUE(host::isFaultPoint(c.call));
    EXPECT_EQ(host::faultLeavesModel(c.call), c.leaves);
  }
}

}  // namespace fault_points_test
