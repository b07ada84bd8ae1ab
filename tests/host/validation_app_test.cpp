// Tests of the host validation application: validation objects created and
// found by name and rule class, requirements of every source, checkers
// evaluated against part expressions, what the checker records and
// requirement details say, the checker log, the source-type customer
// default, and that all of it is part of the part (saved, undone) while a
// requirement-server password is not.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/expr.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/validation.h"
#include "host/memory.h"
#include "host/pdm.h"
#include "host/undo.h"

namespace validation_app_test {

using nlohmann::json;

// Drives the validation calls end to end on a fresh part whose expression angle_exp has formula
// 25. Objects are made with create and given requirements through set_requirements, which hands
// back one handle per requirement. Checkers are then bound to those handles and to expressions by
// name or by tag, and read back as records that are freed after each read. In these cases 0 is the
// result the XML log shows as pass, and 3 is the failing one. Session outputs, customer defaults
// and queued user answers set what the host calls report, and SetUp and TearDown reset the
// session, so no test sees another's part.
const char kClass[] = "%kz_zr_2dmanikin";

class ValidationApp : public ::testing::Test {
 protected:
  // Resetting first clears anything a previous test left. angle_exp is written straight into the
  // work part's expression map, so every checker bound by that name reads 25.
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("p", 0);
    host::Expression e;
    e.name = "angle_exp";
    e.formula = "25";
    host::workPart().expressions[e.name] = e;
  }
  void TearDown() override { host::resetSession(); }

  // Every object is made with the same parent path, label and class, so calling this again with a
  // name already used returns that same object emptied, as the first test shows.
  tag_t create(const char* name = "m1_Joint_Angle") {
    tag_t object = NULL_TAG;
    EXPECT_EQ(ZR_create_validation_app_object("root:m1:", name, "Manikin_Joint_Angle", kClass, &object), 0);
    return object;
  }
  // Value-initialising zeroes every field not set here, so the value type keeps its zero value and
  // no server or login details are carried. The range cases below evaluate that zero value as a
  // numeric range.
  static VALIDATION_requirement_s range(double min, double max) {
    VALIDATION_requirement_s r{};
    r.source_type = REQ_SOURCE_DATA;
    r.property_name = "prop";
    r.min = min;
    r.max = max;
    return r;
  }
  // Evaluates one checker on angle_exp against one requirement; its result.
  int evalOne(tag_t object, const VALIDATION_requirement_s& r, const char* expression = "angle_exp") {
    // The handle from set_requirements binds the single Back_Angle checker. Each evaluation
    // replaces the object's earlier checkers, so exactly one record is expected back even when the
    // same object is evaluated many times.
    tag_t handle = NULL_TAG;
    EXPECT_EQ(VALIDATION_APPLICATION_set_requirements(object, 1, &r, &handle), 0);
    const char* names[] = {"Back_Angle"};
    const char* exps[] = {expression};
    EXPECT_EQ(VALIDATION_APPLICATION_eval_results(object, 1, &handle, exps, names), 0);
    int count = 0;
    VALIDATION_checker_s* checkers = nullptr;
    EXPECT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &checkers), 0);
    EXPECT_EQ(count, 1);
    // -1 marks a checker that came back with no result tag, which differs from both 0 and 3. The
    // records are freed in every case before returning.
    int result = -1;
    if (count == 1 && checkers[0].result) {
      EXPECT_EQ(JAX_VALIDATION_get_check_result(checkers[0].result, &result), 0);
    }
    VALIDATION_APPLICATION_free_checker_objects(count, checkers);
    return result;
  }
  tag_t part_ = NULL_TAG;
};

TEST_F(ValidationApp, ObjectsAreFoundByNameAndClassAndACreateOfTheSameNameReusesAndEmptiesIt) {
  tag_t object = create();
  ASSERT_NE(object, NULL_TAG);
  tag_t found = NULL_TAG;
  EXPECT_EQ(ZR_find_validation_app_object("m1_Joint_Angle", kClass, &found), 0);
  EXPECT_EQ(found, object);
  EXPECT_EQ(ZR_find_validation_app_tag("m1_Joint_Angle", kClass), object);
  // A lookup that matches no object still succeeds and reports NULL_TAG, whether it is the class
  // or the name that differs.
  EXPECT_EQ(ZR_find_validation_app_object("m1_Joint_Angle", "%kz_zr_other", &found), 0);
  EXPECT_EQ(found, NULL_TAG);
  EXPECT_EQ(ZR_find_validation_app_object("m1_Driver_Posture", kClass, &found), 0);
  EXPECT_EQ(found, NULL_TAG);

  evalOne(object, range(0, 90));
  // Creating again with the same name returns the same tag but drops the requirement, checker and
  // result left from evalOne.
  EXPECT_EQ(create(), object);
  int count = -1;
  VALIDATION_checker_s* checkers = nullptr;
  EXPECT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &checkers), 0);
  EXPECT_EQ(count, 0);
  // Only the object is left of the first run: no requirement, checker or result.
  int owned = 0;
  // Counts every entity whose type value is kTypeValidationChecker or higher.
  for (const auto& [tag, e] : host::workPart().objects) owned += e.type >= host::kTypeValidationChecker;
  EXPECT_EQ(owned, 0);
  tag_t none = NULL_TAG;
  // An empty object name is refused with 640002.
  EXPECT_EQ(ZR_create_validation_app_object("root:m1:", "", "k", kClass, &none), 640002);
}

// An object set up again the same way (a rule instance written again with
// its own values) leaves the part exactly as it was: its requirement,
// checker and result take back the tags they had. Set up with none, it
// owns none.
TEST_F(ValidationApp, AnObjectSetUpAgainTheSameWayLeavesThePartAsItWas) {
  tag_t object = create();
  evalOne(object, range(0, 90));
  const auto first = host::workPart().objects;
  EXPECT_EQ(create(), object);
  evalOne(object, range(0, 90));
  // Whole maps are compared, tags included, so a requirement, checker or result given a fresh tag
  // the second time would fail here.
  EXPECT_TRUE(host::workPart().objects == first);

  EXPECT_EQ(create(), object);
  // With a count of zero, both calls accept null arrays.
  EXPECT_EQ(VALIDATION_APPLICATION_set_requirements(object, 0, nullptr, nullptr), 0);
  EXPECT_EQ(VALIDATION_APPLICATION_eval_results(object, 0, nullptr, nullptr, nullptr), 0);
  int owned = 0;
  for (const auto& [tag, e] : host::workPart().objects) owned += e.type >= host::kTypeValidationChecker;
  EXPECT_EQ(owned, 0);
}

TEST_F(ValidationApp, ADataRequirementPassesWhenTheValueLiesWithinItsRange) {
  struct Case {
    double min, max;
    int result;
  };
  // With angle_exp at 25, both bounds are inclusive: 25..25 passes, while 25.0001..40 and
  // 0..24.9999 miss by a ten-thousandth. 30..20, whose minimum exceeds its maximum, admits no
  // value.
  const Case cases[] = {{20, 30, 0}, {25, 25, 0}, {25.0001, 40, 3}, {0, 24.9999, 3}, {30, 20, 3}};
  tag_t object = create();
  for (const Case& c : cases) EXPECT_EQ(evalOne(object, range(c.min, c.max)), c.result) << c.min << ".." << c.max;
  // A text criterion passes; an expression that does not evaluate fails.
  VALIDATION_requirement_s text = range(0, 0);
  text.value_type = REQ_VALUE_TEXT;
  text.criterion = "comfortable";
  // The min and max of 0 do not fail the value once the value type is text.
  EXPECT_EQ(evalOne(object, text), 0);
  // The missing expression yields a stored failing result of 3, not the -1 of a checker without a
  // result.
  EXPECT_EQ(evalOne(object, range(0, 90), "no_such_exp"), 3);
}

TEST_F(ValidationApp, CheckerRecordsKeepTheirOrderBindingsAndAMissingExpressionHasNoResult) {
  tag_t object = create();
  // handles[0] is the 0..90 requirement and handles[1] the 40..50 one.
  VALIDATION_requirement_s rs[2] = {range(0, 90), range(40, 50)};
  tag_t handles[2] = {};
  ASSERT_EQ(VALIDATION_APPLICATION_set_requirements(object, 2, rs, handles), 0);
  const char* names[] = {"Knee_Angle", "Back_Angle", "Hand_Angle"};
  const char* exps[] = {"angle_exp", "angle_exp", ""};
  // The bindings are crosswise. Knee_Angle gets 40..50, so 25 fails with 3; Back_Angle gets 0..90
  // and passes. Hand_Angle has neither a requirement nor an expression.
  tag_t bound[] = {handles[1], handles[0], NULL_TAG};
  ASSERT_EQ(VALIDATION_APPLICATION_eval_results(object, 3, bound, exps, names), 0);
  int count = 0;
  VALIDATION_checker_s* c = nullptr;
  ASSERT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &c), 0);
  ASSERT_EQ(count, 3);
  // Records come back in the order the checkers were given, not the order of the requirements.
  EXPECT_STREQ(c[0].name, "Knee_Angle");
  EXPECT_EQ(c[0].requirement, handles[1]);
  EXPECT_STREQ(c[0].expression_text, "angle_exp");
  // A checker bound by name records the text and leaves the expression tag at NULL_TAG.
  EXPECT_EQ(c[0].expression, NULL_TAG);
  int result = -1;
  EXPECT_EQ(JAX_VALIDATION_get_check_result(c[0].result, &result), 0);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(JAX_VALIDATION_get_check_result(c[1].result, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(c[2].requirement, NULL_TAG);
  // The empty expression text comes back as a null pointer.
  EXPECT_EQ(c[2].expression_text, nullptr);
  EXPECT_EQ(c[2].result, NULL_TAG);
  VALIDATION_APPLICATION_free_checker_objects(count, c);
  EXPECT_EQ(JAX_VALIDATION_get_check_result(NULL_TAG, &result), 640005);
  // A handle of another object's requirement is refused.
  tag_t other = create("m1_Driver_Posture");
  // The handles belong to m1_Joint_Angle, so binding them on m1_Driver_Posture gives 640004. A
  // NULL_TAG object gives 640001.
  EXPECT_EQ(VALIDATION_APPLICATION_eval_results(other, 1, handles, exps, names), 640004);
  EXPECT_EQ(VALIDATION_APPLICATION_eval_results(NULL_TAG, 1, handles, exps, names), 640001);
}

// A checker bound by tag reads its expression object wherever its name
// goes, gives the tag back in its record (and no name), and one whose tag is
// no expression of the part fails; a checker bound to no tag has no result.
TEST_F(ValidationApp, CheckersBoundByTagFollowTheirExpressionObjectAndGiveTheTagBack) {
  char formula[] = "25";
  char* created = nullptr;
  char* second = nullptr;
  tag_t expression = NULL_TAG;
  // Besides the new expression's tag, the call returns two strings, which are released with
  // SM_free right after.
  ASSERT_EQ(ZR_create_expression_value_units2(nullptr, "tagged_exp", formula, EXP_UNIT_NONE, &created, &expression,
                                              &second),
            0);
  SM_free(created);
  SM_free(second);
  tag_t object = create();
  VALIDATION_requirement_s rs[2] = {range(20, 30), range(40, 50)};
  tag_t handles[2] = {};
  ASSERT_EQ(VALIDATION_APPLICATION_set_requirements(object, 2, rs, handles), 0);
  // The name the checker was bound through goes; the object stays.
  host::Entity& named = *host::findObject(expression);
  // The entry is copied under the new key before the old one is erased, and the entity is renamed
  // as well, so a lookup by tagged_exp no longer finds the expression.
  host::workPart().expressions["renamed_exp"] = host::workPart().expressions["tagged_exp"];
  host::workPart().expressions["renamed_exp"].name = "renamed_exp";
  host::workPart().expressions.erase("tagged_exp");
  named.name = "renamed_exp";

  const char* names[] = {"In_Range", "Out_Of_Range", "No_Expression", "Not_An_Expression"};
  tag_t bound[] = {handles[0], handles[1], handles[0], handles[0]};
  // Not_An_Expression is bound to the validation object's own tag, which is no expression, and
  // fails with 3. No_Expression's NULL_TAG leaves it without a result, hence the -1 below.
  tag_t exps[] = {expression, expression, NULL_TAG, object};
  ASSERT_EQ(VALIDATION_APPLICATION_eval_results_by_tag(object, 4, bound, exps, names), 0);
  int count = 0;
  VALIDATION_checker_s* c = nullptr;
  ASSERT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &c), 0);
  ASSERT_EQ(count, 4);
  // The results follow the renamed expression's value of 25: 20..30 passes and 40..50 fails.
  const int expected[] = {0, 3, -1, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(c[i].name, names[i]);
    EXPECT_EQ(c[i].expression, exps[i]) << names[i];
    EXPECT_EQ(c[i].expression_text, nullptr) << names[i];
    int result = -1;
    if (c[i].result) { EXPECT_EQ(JAX_VALIDATION_get_check_result(c[i].result, &result), 0); }
    EXPECT_EQ(result, expected[i]) << names[i];
  }
  VALIDATION_APPLICATION_free_checker_objects(count, c);

  // Bound by name again, the record gives the name and no tag.
  evalOne(object, range(0, 90));
  // The four tag-bound checkers are replaced by evalOne's single named one.
  ASSERT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(object, &count, &c), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(c[0].expression, NULL_TAG);
  EXPECT_STREQ(c[0].expression_text, "angle_exp");
  VALIDATION_APPLICATION_free_checker_objects(count, c);
  // The by-tag call refuses a NULL_TAG object with the same 640001 as the by-name call.
  EXPECT_EQ(VALIDATION_APPLICATION_eval_results_by_tag(NULL_TAG, 1, handles, exps, names), 640001);
}

TEST_F(ValidationApp, RequirementDetailsBySourceWithTheStandInForSourcesTheHostCannotReach) {
  struct Case {
    int source;
    json outputs;
    int valueType;
    std::string criterion;
    double min, max;
  };
  // Only the data source keeps the requirement's own 10..35. Spreadsheet and server, with no
  // session entry, report 0..180. Session entries are keyed by property name, with * for any
  // property: XML takes 5..6 from *, and PDM takes the prop entry, a text criterion, over the *
  // one.
  const Case cases[] = {
      {REQ_SOURCE_DATA, json::object(), REQ_VALUE_RANGE, "", 10, 35},
      {REQ_SOURCE_SPREADSHEET, json::object(), REQ_VALUE_RANGE, "", 0, 180},
      {REQ_SOURCE_SERVER, json::object(), REQ_VALUE_RANGE, "", 0, 180},
      {REQ_SOURCE_XML, {{"*", {{"min", 5}, {"max", 6}}}}, REQ_VALUE_RANGE, "", 5, 6},
      {REQ_SOURCE_PDM, {{"prop", {{"criterion", "see drawing"}}}, {"*", {{"min", 1}}}}, REQ_VALUE_TEXT,
       "see drawing", 0, 0},
  };
  for (const Case& c : cases) {
    host::session().outputs = json::object();
    // When the case gives no entry, the key is left out entirely.
    if (!c.outputs.empty()) host::session().outputs["VALIDATION_APPLICATION_external_requirement"] = c.outputs;
    // Each pass reuses and empties the same m1_Joint_Angle object.
    tag_t object = create();
    VALIDATION_requirement_s r = range(10, 35);
    r.source_type = c.source;
    tag_t handle = NULL_TAG;
    ASSERT_EQ(VALIDATION_APPLICATION_set_requirements(object, 1, &r, &handle), 0);
    VALIDATION_requirement_detail_s d{};
    ASSERT_EQ(VALIDATION_APPLICATION_ask_requirement_detail(handle, &d), 0);
    EXPECT_EQ(d.value_type, c.valueType) << c.source;
    EXPECT_EQ(d.criterion, c.criterion) << c.source;
    // The bounds are compared only for range details.
    if (c.valueType == REQ_VALUE_RANGE) {
      EXPECT_EQ(d.min, c.min) << c.source;
      EXPECT_EQ(d.max, c.max) << c.source;
    }
    // Released before the next pass asks into a fresh d.
    VALIDATION_APPLICATION_free_requirement_detail(&d);
  }
  tag_t object = create();
  VALIDATION_requirement_s bad = range(0, 1);
  // Source 4 is refused with 640003, and the source-type default test also treats 4 as naming no
  // source.
  bad.source_type = 4;
  tag_t handle = NULL_TAG;
  EXPECT_EQ(VALIDATION_APPLICATION_set_requirements(object, 1, &bad, &handle), 640003);
  VALIDATION_requirement_detail_s d{};
  // Asking for the details of a tag that is not a requirement, here the object itself, gives
  // 640004.
  EXPECT_EQ(VALIDATION_APPLICATION_ask_requirement_detail(object, &d), 640004);
}

TEST_F(ValidationApp, ObjectsRequirementsAndResultsAreSavedWithThePartAndUndone) {
  // A full copy of the part is kept so the part after the undo can be compared with it.
  const host::Part before = host::workPart();
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "m", &mark), 0);
  tag_t object = create();
  evalOne(object, range(0, 90));
  VALIDATION_APPLICATION_add_checker_log(object, "a line");
  const host::Part after = host::workPart();
  EXPECT_FALSE(after == before);
  const json saved = host::partToJson(after);
  // Saving, loading and saving again gives the same JSON, so nothing that is written gets lost on
  // load.
  EXPECT_EQ(host::partToJson(host::partFromJson(saved)), saved);
  // The saved part carries the checker's name together with its pass status.
  EXPECT_NE(saved.dump().find("Back_Angle=pass"), std::string::npos);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  // Undoing to the mark set before create removes the object, its requirement, checker and result,
  // and the log line.
  EXPECT_TRUE(host::workPart() == before);
}

TEST_F(ValidationApp, ARequirementServerPasswordIsKeptForTheLoginButNeverSavedOrShown) {
  tag_t object = create();
  VALIDATION_requirement_s r = range(0, 0);
  r.source_type = REQ_SOURCE_SERVER;
  r.server = "https://req.example/pqr";
  r.account = "alice";
  r.password = "Pa55-word";
  r.login = true;
  tag_t handle = NULL_TAG;
  ASSERT_EQ(VALIDATION_APPLICATION_set_requirements(object, 1, &r, &handle), 0);
  // The password is held per requirement handle for use at login.
  EXPECT_EQ(host::requirementPassword(handle), "Pa55-word");
  const std::string saved = host::partToJson(host::workPart()).dump();
  // The account and server address are saved, but the password appears neither in the saved part
  // nor in the session transcript.
  EXPECT_NE(saved.find("alice"), std::string::npos);
  EXPECT_NE(saved.find("https://req.example/pqr"), std::string::npos);
  EXPECT_EQ(saved.find("Pa55-word"), std::string::npos);
  EXPECT_EQ(host::session().transcript.dump().find("Pa55-word"), std::string::npos);
  // It lives no longer than its requirement.
  host::resetSession();
  host::newPart("q", 0);
  EXPECT_EQ(host::requirementPassword(handle), "");
}

TEST_F(ValidationApp, CheckerLogLinesGoToTheObjectsXmlLogOrWithoutAnObjectToTheSessionLog) {
  tag_t object = create();
  evalOne(object, range(0, 90));
  VALIDATION_APPLICATION_add_checker_log(object, "first <line>");
  VALIDATION_APPLICATION_add_checker_log(NULL_TAG, "Error happened during validation");
  // The log file is written into the session's temporary directory.
  const std::string path = host::session().tempDir + "/log.xml";
  ASSERT_EQ(MQC_log_xml_tavo_check_output(object, path.c_str()), 0);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The XML has a check element per checker with its name and status. Log text is escaped, so <
  // and > become entities.
  EXPECT_NE(text.str().find("<check name=\"Back_Angle\" status=\"pass\"/>"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("<log>first &lt;line&gt;</log>"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("@"), std::string::npos) << text.str();
  std::vector<json> logs;
  // Every log line also goes to the transcript. The line added with an object names that object,
  // and the line added with NULL_TAG has a null object.
  for (const json& e : host::session().transcript)
    if (e.contains("validation_log")) logs.push_back(e);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0]["object"], "m1_Joint_Angle");
  EXPECT_TRUE(logs[1]["object"].is_null());
  EXPECT_EQ(logs[1]["validation_log"], "Error happened during validation");
}

TEST_F(ValidationApp, TheSourceTypeDefaultReadsTheUnixKeyThenTheWindowsKeyAndTakesOnlyASource) {
  struct Case {
    const char* windows;
    const char* unixKey;
    int source;
  };
  // A number that names no source is no setting of its key.
  const Case cases[] = {{nullptr, nullptr, 0}, {"3", nullptr, 3}, {"3", "2", 2},  {nullptr, "5", 5},
                        {"1", "x", 1},         {"1", "4", 1},     {"1", "7", 1},  {nullptr, "-5", 0},
                        {"99999999", "0", 0},  {"99999999", nullptr, 0}};
  // The Unix key is read first and used only if it names a source: Unix 2 beats Windows 3, while
  // x, 4 and 7 fall through to Windows 1. Without a usable key the result is 0, as with -5 alone
  // or 99999999 alone. Unix 0 is itself a source, so it is taken over 99999999.
  for (const Case& c : cases) {
    host::session().customerDefaults.clear();
    if (c.windows) host::session().customerDefaults["K_WIN"] = c.windows;
    if (c.unixKey) host::session().customerDefaults["K_UNX"] = c.unixKey;
    int source = -1;
    // Reading succeeds in every case; only the source written back changes.
    EXPECT_EQ(ZR_read_def_validation_req_source_type("K_WIN", "K_UNX", &source), 0);
    EXPECT_EQ(source, c.source) << (c.windows ? c.windows : "-") << " " << (c.unixKey ? c.unixKey : "-");
  }
}

TEST_F(ValidationApp, TheProductDataManagerModeIsAStandInThatIsOffByDefault) {
  // SetUp resets the session, so no ZR_ask_pdm_mode output is set and both calls report off.
  EXPECT_FALSE(ZR_ask_pdm_mode());
  EXPECT_FALSE(ZR_ask_pdm_integration_active());
  // This one session output turns on both the mode and the integration.
  host::session().outputs["ZR_ask_pdm_mode"] = true;
  EXPECT_TRUE(ZR_ask_pdm_mode());
  EXPECT_TRUE(ZR_ask_pdm_integration_active());
}

// The item browser: refused without the integration (nothing asked, no
// completion); with it, the user's item or cancel reaches the completion
// once, and the transcript has the browser with the answer.
TEST_F(ValidationApp, TheItemBrowserAsksTheUserAndCallsItsCompletionOnce) {
  struct Done {
    int calls = 0;
    int response = 0;
    std::string name;
  } done;
  auto completion = [](int response, const char* name, void* client) {
    auto* d = static_cast<Done*>(client);
    ++d->calls;
    d->response = response;
    d->name = name ? name : "<none>";
  };
  // The refused call does not consume this queued answer, so the next browser call reads it.
  host::user().add({{"pdm", "ITEM-1/A"}});
  // Without the integration, the call returns 640010 before asking anything, so the completion
  // never runs.
  EXPECT_EQ(PDM_open_item_browser("Choose a File", "*.xls", completion, &done), 640010);
  EXPECT_EQ(done.calls, 0);
  EXPECT_FALSE(host::user().done());

  host::session().outputs["ZR_ask_pdm_mode"] = true;
  EXPECT_EQ(PDM_open_item_browser("Choose a File", "*.xls", completion, &done), 0);
  EXPECT_EQ(done.calls, 1);
  // An item answer reaches the completion with response -2 and the item text, while cancel gives
  // -3 and a null name.
  EXPECT_EQ(done.response, -2);
  EXPECT_EQ(done.name, "ITEM-1/A");
  host::user().add({{"pdm", "cancel"}});
  EXPECT_EQ(PDM_open_item_browser("Choose a File", "*.xls", completion, &done), 0);
  EXPECT_EQ(done.calls, 2);
  EXPECT_EQ(done.response, -3);
  EXPECT_EQ(done.name, "<none>");
  int browsers = 0;
  // Only the two calls made with the integration on add a browser entry, each with its title and
  // filter.
  for (const auto& e : host::session().transcript)
    if (e.contains("pdm_browser")) {
      ++browsers;
      EXPECT_EQ(e["pdm_browser"], "Choose a File");
      EXPECT_EQ(e["filter"], "*.xls");
    }
  EXPECT_EQ(browsers, 2);
  // Another kind of answer stops the script; a session's answer must be a text.
  host::user().add({{"file", "x.xls"}});
  // An answer of kind file, where a pdm answer is due, throws ScriptError instead of returning an
  // error code.
  EXPECT_THROW((void)PDM_open_item_browser("Choose a File", "*.xls", completion, &done), host::ScriptError);
  EXPECT_TRUE(host::answerProblem({{"pdm", "ITEM-1/A"}}).empty());
  // A pdm answer given as a number is rejected with a message, while a text one gives an empty
  // problem.
  EXPECT_EQ(host::answerProblem({{"pdm", 3}}), "\"pdm\" must be a text");
}

}  // namespace validation_app_test
