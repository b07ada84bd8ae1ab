// Opening a rule instance's validation results and writing their log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/zrint_util_validation.h"
#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/internal/validation.h"
#include "host/memory.h"
#include "host/part.h"

namespace validation_helpers_test {

using nlohmann::json;

class ValidationHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("p", 0);
  }
  // Collects the transcript entries that carry the given key, in the order they were recorded, so
  // tests can count and inspect one kind of event.
  std::vector<json> events(const char* key) {
    std::vector<json> out;
    for (const json& e : host::session().transcript)
      if (e.contains(key)) out.push_back(e);
    return out;
  }
  // Writable char arrays, because the entry points and the client array below take char* and a
  // string literal cannot bind to char*.
  char instance[8] = "apo1";
  char ruleClass[40] = "%kz_zr_a_pillar_obstruction_area";
};

TEST_F(ValidationHelpers, OpenSelectsTheObjectPressesTheNavigatorButtonAndKeepsTheMark) {
  tag_t vo = host::addValidationObject("apo1", ruleClass, json::array());
  ZR_UTIL_open_validation(instance, ruleClass);
  // Exactly one selection in the part navigator, and it names the validation object's tag.
  ASSERT_EQ(events("partnav_select").size(), 1u);
  EXPECT_EQ(events("partnav_select")[0]["partnav_select"], vo);
  ASSERT_EQ(events("menu_button").size(), 1u);
  EXPECT_EQ(events("menu_button")[0]["menu_button"], 10296);
  // The undo mark made for the open stays after it succeeds.
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Validation menu entry"}));
}

// With no validation object for the instance, nothing is recorded and no mark is left.
TEST_F(ValidationHelpers, OpenWithoutValidationObjectDoesNothing) {
  ZR_UTIL_open_validation(instance, ruleClass);
  EXPECT_TRUE(host::session().transcript.empty());
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(ValidationHelpers, OpenFailureIsReportedUndoneAndTheMarkDeleted) {
  host::addValidationObject("apo1", ruleClass, json::array());
  // A copy of the model before the call, so the test can check the failed open left nothing
  // changed.
  host::Model before = host::session().model;
  // Makes MB_activate_button throw during the open.
  host::armFault({"MB_activate_button", 5150, 1, 1, "throw"});
  ZR_UTIL_open_validation(instance, ruleClass);
  // The throw is caught and recorded as one exception from zrint_util, not passed to the test.
  ASSERT_EQ(events("exception").size(), 1u);
  EXPECT_EQ(events("exception")[0]["file"], "zrint_util");
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(ValidationHelpers, LogIsWrittenAsXmlAnnouncedAndOpened) {
  host::addValidationObject("apo1", ruleClass, json::array({{{"check", "Obstruction"}, {"status", "pass"}}}));
  // The instance name and rule class reach the writer through this client array; the first two
  // arguments are unused here.
  char* client[] = {instance, ruleClass};
  ZR_UTIL_write_validation_log(nullptr, 0, client);
  ASSERT_EQ(events("browser").size(), 1u);
  std::string path = events("browser")[0]["browser"];
  EXPECT_EQ(path.substr(path.size() - 4), ".xml");
  EXPECT_EQ(host::session().status, "Generated Log File: " + path);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Each result is written as a check element carrying its name and status as attributes.
  EXPECT_NE(text.str().find("<check name=\"Obstruction\" status=\"pass\"/>"), std::string::npos);
}

TEST_F(ValidationHelpers, LogOfAnInstanceWithoutValidationObjectReturnsQuietly) {
  char* client[] = {instance, ruleClass};
  ZR_UTIL_write_validation_log(nullptr, 0, client);
  EXPECT_TRUE(host::session().transcript.empty());
}

// A checker's value: by the expression object it is bound to, wherever
// the object's name has gone; else by the expression's name; none for a
// checker bound to no expression.
TEST_F(ValidationHelpers, ACheckersValueIsReadByItsExpressionObjectElseByName) {
  char formula[] = "25";
  char* created = nullptr;
  char* second = nullptr;
  tag_t expression = NULL_TAG;
  ASSERT_EQ(ZR_create_expression_value_units2(nullptr, "tagged_exp", formula, EXP_UNIT_NONE, &created, &expression,
                                              &second),
            0);
  SM_free(created);
  SM_free(second);
  host::Expression named;
  named.name = "named_exp";
  named.formula = "12.5";
  host::workPart().expressions[named.name] = named;
  // The expression object is renamed after the binding.
  host::workPart().expressions["renamed_exp"] = host::workPart().expressions["tagged_exp"];
  host::workPart().expressions["renamed_exp"].name = "renamed_exp";
  host::workPart().expressions.erase("tagged_exp");
  host::findObject(expression)->name = "renamed_exp";

  VALIDATION_checker_s byTag{};
  byTag.expression = expression;
  VALIDATION_checker_s byName{};
  char name[] = "named_exp";
  byName.expression_text = name;
  VALIDATION_checker_s unbound{};
  double value = -1.0;
  EXPECT_TRUE(ZR_UTIL_ask_checker_value(byTag, &value));
  EXPECT_EQ(value, 25.0);
  EXPECT_TRUE(ZR_UTIL_ask_checker_value(byName, &value));
  EXPECT_EQ(value, 12.5);
  // Reset to -1 so the next check can show an unbound checker leaves the value untouched.
  value = -1.0;
  EXPECT_FALSE(ZR_UTIL_ask_checker_value(unbound, &value));
  EXPECT_EQ(value, -1.0);
  // An object that is no expression is the host's failure, raised.
  VALIDATION_checker_s wrong{};
  // The part's own tag is not an expression, so this read must throw Corvane::Error::Exception.
  wrong.expression = host::workPart().tag;
  EXPECT_THROW(ZR_UTIL_ask_checker_value(wrong, &value), Corvane::Error::Exception);
}

}  // namespace validation_helpers_test
