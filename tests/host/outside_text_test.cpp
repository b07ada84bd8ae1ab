// Tests of the readers of text from outside the host: session files and
// saved parts refused with a message naming the place (deep nesting,
// numbers out of range, values of the wrong kind or length, answers the
// scripted user cannot take), `cadhost show` and a session's part load
// refusing the same parts, expression text nested too deep, and the entry
// reader of `cadhost entries` on damaged library files. The files under
// fuzz/regressions are the inputs that once crashed these readers.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/expr.h"
#include "host/internal/files.h"
#include "host/internal/jsontext.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "shell/elf_symbols.h"
#include "testwiz/testwiz_app.h"

namespace outside_text_test {

using nlohmann::json;
namespace fs = std::filesystem;

// The root of the source tree, from the build's TESSUN_SOURCE_DIR; every fixture below is read
// relative to it.
const fs::path kSource = TESSUN_SOURCE_DIR;

// Reads the whole file in binary mode so the bytes of a library image pass through unchanged; a
// file that cannot be opened gives an empty string.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Arrays nested depth levels deep, for example nested(3) is "[[[]]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The message a session text is refused with; "" when it is accepted.
std::string sessionProblem(const std::string& text) {
  // Only SessionFileError is turned into a message; any other exception escapes and fails the
  // calling test.
  try {
    host::readSessionText(text, ".", "s");
  } catch (const host::SessionFileError& e) {
    return e.what();
  }
  return std::string();
}

// In the 20,000-deep case the object is level 1 and the eight characters of {"run": put the first
// bracket at column 9, so the 256th bracket, at column 264, opens level 257 and is the one
// refused. One fewer level than kMaxJsonDepth inside the object passes the depth check and fails
// on the run's shape instead.
TEST(OutsideText, SessionsAreRefusedNamingThePlace) {
  // Opens a session with one run of ZR_TESTWIZ_ui_main and its answer list; each case appends its
  // answers and the closing ]}]}.
  const std::string run = R"({"run": [{"call": "ZR_TESTWIZ_ui_main", "answers": [)";
  struct Case {
    const char* id;
    std::string text;
    std::string message;  // "" accepted
  } cases[] = {
      {"nesting at the limit", "{\"run\": " + nested(host::kMaxJsonDepth - 1) + "}",
       "run 1 must be an object"},
      {"arrays nested 20,000 deep", "{\"run\": " + nested(20000) + "}",
       "nested deeper than 256 levels at line 1, column 264"},
      {"brackets inside texts do not nest", "{\"description\": \"" + std::string(1000, '[') + "\"}", ""},
      {"a number too large for a double", R"({"host": {"vehicle": {"backAngle": 1e999}}})",
       "not valid JSON: number overflow parsing '1e999'"},
      {"bad syntax keeps its place", "{\"run\": [}",
       "not valid JSON: parse error at line 1, column 10: syntax error while parsing value - unexpected '}'; "
       "expected '[', '{', or a literal"},
      {"an answer for nothing", run + R"({"do": "next"}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: needs one of \"dialog\", \"message\", \"point\", \"select\", \"file\", \"plane\", \"pdm\" or \"spreadsheet\""},
      {"a dialog named by a number", run + R"({"dialog": "Welcome"}, {"dialog": 5}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 2: \"dialog\" must be a text"},
      {"an action that is no text", run + R"({"dialog": "Welcome", "do": 1}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"do\" must be a text"},
      {"items set from a list", run + R"({"dialog": "Welcome", "set": [1]}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"set\" must be an object of item names and values"},
      {"a short point", run + R"({"point": [1, 2]}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"point\" must be [x, y, z], \"cancel\" or \"back\""},
      {"a pick of texts", run + R"({"dialog": "D", "pick": ["a", "b", "c"]}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"pick\" must be [x, y, z] or a point's name"},
      {"Next's state as a text", run + R"({"dialog": "D", "next_available": "yes"}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"next_available\" must be true or false"},
      {"Finish's state as a number", run + R"({"dialog": "D", "finish_available": 1}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"finish_available\" must be true or false"},
      {"a selection of numbers", run + R"({"select": [1]}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"select\" must be a name or a list of names"},
      {"a button pressed by number", run + R"({"message": "M", "press": 0}]}]})",
       "run 1 (ZR_TESTWIZ_ui_main): answer 1: \"press\" must be a text"},
      {"every kind of answer", run + R"({"dialog": "D", "set": {"A": 1}, "pick": [1, 2, 3], "select": "p",
          "next_available": true}, {"dialog": "D", "pick": "P1"}, {"dialog": "D",
          "navigator": {"node": "G", "action": "Import"}, "do": "next"}, {"message": "M", "press": "OK"},
          {"point": "cancel"}, {"point": [1, 2, 3]}, {"select": ["p1", "p2"]}, {"file": "a.csv"}]}]})",
       ""},
      {"a vehicle origin of one number", R"({"host": {"outputs": {"vehicle_csys": {"origin": [5]}}}})",
       "host.outputs.vehicle_csys.origin must be a list of 3 numbers"},
      {"a vehicle matrix of texts", R"({"host": {"outputs": {"vehicle_csys": {"matrix": ["1"]}}}})",
       "host.outputs.vehicle_csys.matrix must be a list of 9 numbers"},
      {"a vehicle system that is a list", R"({"host": {"outputs": {"vehicle_csys": [0, 0, 0]}}})",
       "host.outputs.vehicle_csys must be an object with \"origin\" and \"matrix\""},
  };
  // An empty message in a case means the text must be read without an error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(sessionProblem(c.text), c.message);
  }
}

// Answers a test hands the scripted user directly skip the session's
// checks: one the user cannot match still stops the run with a script
// error naming it, never reads past the answer.
TEST(OutsideText, UnmatchableAnswersGiveAScriptError) {
  // These answers go to host::user() directly, not through the session reader, so answers it would
  // refuse still reach take().
  struct Case {
    const char* id;
    nlohmann::ordered_json answer;
    std::string error;
  } cases[] = {
      {"no kind", nlohmann::ordered_json::object(), "unexpected dialog \"Welcome\": the script expected answer {}"},
      {"a dialog named by a number", {{"dialog", 5}},
       "unexpected dialog \"Welcome\": the script expected dialog 5"},
      {"a message named by null", {{"message", nullptr}},
       "unexpected message \"Welcome\": the script expected message null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    host::user().add(c.answer);
    // An answer with a "message" key is taken as a message prompt and any other as a dialog, so
    // each answer meets a prompt titled "Welcome" that it cannot match.
    const bool message = c.answer.contains("message");
    try {
      host::user().take(message ? "message" : "dialog", "Welcome");
      ADD_FAILURE() << "taken";
    } catch (const host::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    // answerProblem refuses every one of these answers too, the same check the session reader
    // applies.
    EXPECT_EQ(host::answerProblem(c.answer).empty(), false);
  }
  // Clears the answers queued by the last case so they cannot reach a later test.
  host::resetSession();
}

// A saved part of the test wizard with one object, one rule instance and a
// stored application, as the session tests open it.
json savedPart() { return json::parse(readText(kSource / "tests/sessions/parts/test1.json")); }

// The code and message a saved part is refused with.
std::pair<int, std::string> openProblem(const json& saved) {
  // Gives the code and message of the object manager's exception, or {0, ""} when the part opens.
  try {
    host::openSavedPart(saved, "x.part.json");
  } catch (const Corvane::Error::Exception& e) {
    return {e.askCode(), e.what()};
  }
  return {0, std::string()};
}

// The session is reset before and after each test so a part opened here stays out of other tests.
class SavedPartText : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  void TearDown() override { host::resetSession(); }
};

TEST_F(SavedPartText, PartsAreRefusedNamingThePlaceAndLeaveTheSessionAsItWas) {
  // Returns a fresh copy of the saved part with one value set at a JSON pointer; the cases rely on
  // the values in test1.json shown by their messages, such as part tag 1 and tag 8 for objects[0].
  auto with = [](const char* pointer, json value) {
    json j = savedPart();
    j[json::json_pointer(pointer)] = std::move(value);
    return j;
  };
  // Every refusal of a saved part starts with this text before the place and the rule it breaks.
  const std::string prefix = "The file is not a saved part: ";
  struct Case {
    const char* id;
    json saved;
    std::string message;
  } cases[] = {
      {"a short position", with("/objects/0/pos", {5}), "objects[0].pos must be a list of 3 numbers"},
      {"a position of texts", with("/objects/0/pos", {"1", "2", "3"}), "objects[0].pos must be a list of 3 numbers"},
      {"a name that is a number", with("/objects/0/name", 7), "objects[0].name must be a text"},
      {"an object without tag", with("/objects/0", json::object()), "objects[0] needs a \"tag\""},
      {"a negative tag", with("/objects/0/tag", -8),
       "objects[0].tag must be a tag (a whole number from 0 to 2147483647)"},
      // New objects take the tags after the highest one loaded: a tag at the
      // end of the range would make them wrap round to the old objects' tags.
      {"a part tag at the end of the range", with("/tag", 4294967295u),
       "part.tag must be a tag (a whole number from 0 to 2147483647)"},
      {"an object tag past the range", with("/objects/0/tag", 2147483648u),
       "objects[0].tag must be a tag (a whole number from 0 to 2147483647)"},
      {"a stored tag past the range", with("/stored_objects/0/tag", 4294967295u),
       "stored_objects[0].tag must be a tag (a whole number from 1 to 2147483647)"},
      {"an object with the part's tag", with("/objects/0/tag", 1u),
       "tag 1 is given to both the part and objects[0]"},
      {"a rule instance with an object's tag", with("/rules/0/tag", 8u),
       "tag 8 is given to both objects[0] and rules[0]"},
      {"a stored object with an object's tag", with("/stored_objects/0/tag", 8u),
       "tag 8 is given to both objects[0] and stored_objects[0]"},
      {"a layer with a fraction", with("/objects/0/layer", 1.5), "objects[0].layer must be a whole number"},
      {"a mesh vertex of two numbers", with("/objects/0/mesh", {{"vertices", {{0, 0}}}, {"triangles", json::array()}}),
       "objects[0].mesh.vertices[0] must be a list of 3 numbers"},
      {"a triangle naming a missing vertex",
       with("/objects/0/mesh", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {"triangles", {{0, 1, 3}}}}),
       "objects[0].mesh.triangles[0] must be 3 indexes of the mesh's vertices"},
      {"a mesh that is a list", with("/objects/0/mesh", {1}),
       "objects[0].mesh must be an object with \"vertices\" and \"triangles\""},
      {"children that are no tags", with("/objects/0/children", {"a"}), "objects[0].children must be a list of tags"},
      {"a short parameter", with("/rules/0/parameters/0", {"Length"}),
       "rules[0].parameters[0] must be [name, value] or [name, value, true]"},
      {"a rule that is a text", with("/rules/0", "test1"), "rules[0] must be an object"},
      {"expressions that are an object", with("/expressions", json::object()), "part.expressions must be a list"},
      {"a formula that is a number", with("/expressions/0/formula", 120), "expressions[0].formula must be a text"},
      {"a child-rule mark that is a text", with("/expressions/0/child_rule", "yes"),
       "expressions[0].child_rule must be true or false"},
      {"unknown units", with("/units", "cm"), "units must be \"mm\" or \"in\""},
      {"automatic names of texts", with("/auto_names", {{"x", "1"}}), "auto_names.x must be a whole number"},
      {"a negative object number", with("/last_object_number", -1),
       "part.last_object_number must be a whole number from 0"},
      {"an object number that is a text", with("/last_object_number", "3"),
       "part.last_object_number must be a whole number"},
      {"earlier files that are a text", with("/earlier_files", "a.prt"), "part.earlier_files must be a list"},
      {"an earlier file that is a number", with("/earlier_files", {"a.prt", 3}),
       "part.earlier_files must be a list of texts"},
      // An older part's increments, with its one instance, past what a
      // number holds.
      {"increments past the range", with("/auto_names", {{"<object number>", 2147483647}}),
       "auto_names.<object number> must leave an object number from 0"},
      {"a stored class that is a number", with("/stored_objects/0/class", 5), "stored_objects[0].class must be a text"},
      {"a stored object without tag", with("/stored_objects/0/tag", 0),
       "stored_objects[0].tag must be a tag (a whole number from 1 to 2147483647)"},
      {"stored attributes in a list", with("/stored_objects/0/attributes", {1}),
       "stored_objects[0].attributes must be an object"},
      {"a stored flag that is a text", with("/stored_objects/0/attributes/edit", "yes"),
       "stored_objects[0] (class \"TESTWIZ_app\"): attribute \"edit\" holds a value of the wrong kind"},
      {"a stored integer out of range", with("/stored_objects/0/attributes/type", 1e300),
       "stored_objects[0] (class \"TESTWIZ_app\"): attribute \"type\" holds a value of the wrong kind"},
      {"a stored text that is a number", with("/stored_objects/0/attributes/InstanceName", 3),
       "stored_objects[0] (class \"TESTWIZ_app\"): attribute \"InstanceName\" holds a value of the wrong kind"},
  };
  // The model and the count of live objects are taken before each open and compared after, so a
  // refused part must leave nothing half loaded; every refusal carries code 650002.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    const host::Model before = host::session().model;
    const std::size_t objects = host::liveObjects().size();
    auto [code, message] = openProblem(c.saved);
    EXPECT_EQ(code, 650002);
    EXPECT_EQ(message, prefix + c.message);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::liveObjects().size(), objects);
  }
  // The unchanged part opens.
  EXPECT_EQ(openProblem(savedPart()).first, 0);
}

// A tetrahedron with corners at the origin and 10 along each axis; the flat index list is saved as
// triples, so triangle 1 is elements 3 to 5, {0, 1, 3}.
TEST_F(SavedPartText, ABodysTriangleMeshIsSavedAndReadBackAsItWas) {
  host::Part part;
  part.tag = 1;
  host::Entity body;
  body.tag = 2;
  body.part = 1;
  body.type = host::kTypeSolid;
  body.meshVertices = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 10};
  body.meshTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  part.objects[2] = body;
  const json saved = host::partToJson(part);
  EXPECT_EQ(saved["objects"][0]["mesh"]["triangles"][1], json({0, 1, 3}));
  EXPECT_TRUE(host::partFromJson(saved) == part);
  // Reading back from the dumped text as well checks that the numbers survive being written as
  // text, not only the JSON value.
  EXPECT_TRUE(host::partFromJson(json::parse(saved.dump())) == part);
}

// readSavedPartText refuses text before it is a part: too deep, a number past a double, no tag, or
// not an object. The part header {"units": "mm", "tag": 1, "objects": is 37 characters, so the
// 256th bracket is at column 293 and opens level 257.
TEST_F(SavedPartText, TextTooDeepOrOutOfRangeIsNoSavedPart) {
  struct Case {
    const char* id;
    std::string text;
    std::string message;
  } cases[] = {
      {"objects nested 20,000 deep", "{\"units\": \"mm\", \"tag\": 1, \"objects\": " + nested(20000) + "}",
       "nested deeper than 256 levels at line 1, column 293"},
      {"a tag too large for a double", R"({"units": "mm", "tag": 1e999})",
       "not valid JSON: number overflow parsing '1e999'"},
      {"no tag", R"({"units": "mm"})", "it has no \"tag\""},
      {"a list", "[1, 2]", "it is no JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    try {
      host::readSavedPartText(c.text);
      ADD_FAILURE() << "read";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 650002);
      EXPECT_EQ(std::string(e.what()), "The file is not a saved part: " + c.message);
    }
  }
}

// `cadhost show` reads a part through the same checks as a session's
// part.load: for each part both refuse it with the same text, or accept it.
TEST_F(SavedPartText, ShowAndASessionLoadAcceptAndRefuseTheSameParts) {
  // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer; the
  // directory is removed at the end.
  std::string pattern = (fs::path(::testing::TempDir()) / "outside-text-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  std::vector<fs::path> parts = {kSource / "tests/sessions/parts/test1.json"};
  // Every regression part joins test1.json; the count check stops the test passing with nothing to
  // check if that directory comes up empty.
  for (const auto& e : fs::directory_iterator(kSource / "fuzz/regressions/part")) parts.push_back(e.path());
  ASSERT_GE(parts.size(), 5u);
  for (const fs::path& part : parts) {
    SCOPED_TRACE(part.filename().string());
    const fs::path copy = dir / "part.json";
    // Each part is copied under one name, part.json, so the session file loads it and both
    // commands print the same file name whichever part is under test.
    fs::copy_file(part, copy, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "session.json") << R"({"part": {"load": "part.json"}})";
    // Runs cadhost in the directory with output discarded, its errors in err.txt and no input, and
    // returns the exit status (-1 when it did not exit normally) and the error text from "The
    // file" on, or all of it when that text is absent.
    auto shell = [&](const std::string& args) {
      std::string command = "cd '" + dir.string() + "' && '" + CADHOST_BIN + "' " + args +
                            " >/dev/null 2>err.txt </dev/null";
      int rc = std::system(command.c_str());
      std::string err = readText(dir / "err.txt");
      // The text after the file's name: "cadhost: FILE: TEXT".
      std::size_t at = err.find(": The file");
      // at + 2 skips the ": " before "The file", leaving the text both commands must share.
      return std::make_pair(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1,
                            at == std::string::npos ? err : err.substr(at + 2));
    };
    auto shown = shell("show part.json");
    auto played = shell("run session.json --plugin '" + std::string(TESTWIZ_PLUGIN) + "'");
    // Refused by both (2) with one text, or shown by show and loaded by
    // run: only the kinds of stored attributes are the plug-in's classes'
    // to check, and show loads no plug-in.
    if (shown.first == 2) {
      EXPECT_EQ(played.first, 2);
      EXPECT_EQ(shown.second, played.second);
    } else {
      EXPECT_EQ(shown.first, 0);
      // A part show accepts may still be refused by the run, but only for a stored attribute's
      // kind, which only the plug-in's classes check.
      EXPECT_TRUE(played.first == 0 || played.second.find("holds a value of the wrong kind") != std::string::npos)
          << played.second;
    }
  }
  // The overload taking an error_code keeps a failed clean-up from throwing after the checks.
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// Code 0 means the formula became an expression and 1050000 that it was refused; deep parentheses
// and long runs of signs are refused alike, while 100 parentheses and 400 signs still parse.
TEST_F(SavedPartText, ExpressionsNestedTooDeepAreSyntaxErrors) {
  host::newPart("p", PART_UNITS_MM);
  struct Case {
    const char* id;
    std::string formula;
    int code;
  } cases[] = {
      {"parentheses 100 deep", std::string(100, '(') + "2" + std::string(100, ')'), 0},
      {"parentheses 20,000 deep", std::string(20000, '('), 1050000},
      {"signs 200,000 deep", std::string(200000, '-') + "1", 1050000},
      {"signs 400 deep", std::string(400, '-') + "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The creating call takes a writable char pointer, so the formula is copied into a buffer
    // ending with a null character.
    std::vector<char> text(c.formula.begin(), c.formula.end());
    text.push_back('\0');
    char* name = nullptr;
    EXPECT_EQ(ZR_create_expression_value_units("", "deep", text.data(), EXP_UNIT_NONE, &name), c.code);
    SM_free(name);
  }
}

// ---------------------------------------------------------------------------
// The entry reader.

TEST(OutsideText, EntryReaderListsOnlyWhatTheFileHolds) {
  // The entry reader gets the image's bytes and the name "F" to use in its messages; it must
  // return true exactly when it sets no error.
  struct Case {
    const char* id;
    fs::path file;
    std::vector<std::string> names;
    std::string error;
  } cases[] = {
      {"the seed library", kSource / "fuzz/corpus/elf/tiny.so", {"ZR_decorated_ui", "ZR_plain_ui_main"}, ""},
      {"no sections", kSource / "fuzz/regressions/elf/no_sections.so", {}, "F has no dynamic symbol table"},
      {"a decorated length beyond any number", kSource / "fuzz/regressions/elf/decorated_length_overflow.so",
       {"ZR_plain_ui_main"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::string> names;
    std::string error;
    const bool ok = shell::exportedEntriesOfImage(readText(c.file), "F", &names, &error);
    EXPECT_EQ(ok, c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace outside_text_test
