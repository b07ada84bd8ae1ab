// Contract tests of the host expression service: the evaluator (numbers,
// precedence, names, unit suffixes, every failure code), creation of named
// expressions with their naming rule, and the last-failure record.
#include "host/expr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"

namespace expr_test {

// SetUp starts each test on a fresh session with a millimetre part named "test". Later tests
// evaluate in that part without naming it, which shows newPart makes it the work part. Created
// expressions land in this part_.
class ExprTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("test", PART_UNITS_MM);
  }

  // Puts an expression straight into a part's model, bypassing the checks of
  // creation, so that broken and circular formulas can be set up.
  static void put(tag_t part, const std::string& name, const std::string& formula,
                  const std::string& unit = "length") {
    // The entry is assigned over any existing one of the same name, so a later put replaces an
    // earlier formula. The evaluation cases rely on this to give "len" a different formula in inch
    // parts.
    host::findPart(part)->expressions[name] = host::Expression{name, formula, unit};
  }

  // Evaluates one text in the work part.
  static int eval(const std::string& text, double* value) {
    // The check call takes char* texts, so a modifiable copy is passed rather than the caller's
    // string.
    std::string copy = text;
    char* texts[] = {&copy[0]};
    int failing = 0;
    // The false flag makes an empty text a failure (see CheckFlagMakesEmptyTextsZero). The index
    // of the failing text is received but ignored here, because only one text is passed.
    return UI_FEAT_check_exp_strings(1, value, texts, &failing, false);
  }

  static std::string errorText() {
    char* text = nullptr;
    tag_t part = NULL_TAG;
    // The recorded text is allocated by the host and released with SM_free. A null text means no
    // failure is on record.
    EXP_ask_error_data(&text, &part);
    // Mapping null to "<null>" lets tests compare "no failure recorded" as an ordinary string.
    std::string result = text ? text : "<null>";
    SM_free(text);
    return result;
  }
  static tag_t errorPart() {
    char* text = nullptr;
    tag_t part = NULL_TAG;
    // The same query is made only for its part; the text is freed straight away.
    EXP_ask_error_data(&text, &part);
    SM_free(text);
    return part;
  }

  tag_t part_ = NULL_TAG;
};

struct ValueCase {
  const char* id;
  int units;
  const char* text;
  double expected;
};

// Worked numbers: "len/2" with len = 2*25.4mm = 50.8 gives 25.4. In an inch part, "254cm" is 2540
// mm / 25.4 = 100, and "0.5rad" gives 90/π ≈ 28.65, so angles come back in degrees. A "//" comment
// runs to the end of its line, so "2 // two\n*3" continues with *3 and gives 6. A comment inside a
// named formula is ignored too, so flag+1 gives 2.
TEST_F(ExprTest, EvaluatesNumbersOperatorsNamesAndUnits) {
  const double inch = 25.4;
  const ValueCase cases[] = {
      {"integer", PART_UNITS_MM, "12", 12.0},
      {"decimal", PART_UNITS_MM, "2.5", 2.5},
      {"leading point", PART_UNITS_MM, ".5", 0.5},
      {"exponent", PART_UNITS_MM, "1e3", 1000.0},
      {"negative exponent", PART_UNITS_MM, "2.5E-1", 0.25},
      {"spaces", PART_UNITS_MM, "  7 ", 7.0},
      {"product before sum", PART_UNITS_MM, "1+2*3", 7.0},
      {"quotient before difference", PART_UNITS_MM, "10-6/3", 8.0},
      {"parentheses", PART_UNITS_MM, "(1+2)*3", 9.0},
      {"nested parentheses", PART_UNITS_MM, "((2))*(3-(1+1))", 2.0},
      {"difference left to right", PART_UNITS_MM, "10-4-3", 3.0},
      {"quotient left to right", PART_UNITS_MM, "8/4/2", 1.0},
      {"unary minus", PART_UNITS_MM, "-3+5", 2.0},
      {"unary minus of group", PART_UNITS_MM, "-(2+3)", -5.0},
      {"unary minus after operator", PART_UNITS_MM, "2*-3", -6.0},
      {"double minus", PART_UNITS_MM, "--4", 4.0},
      {"unary plus", PART_UNITS_MM, "+4", 4.0},
      {"name", PART_UNITS_MM, "a", 10.0},
      {"name through name", PART_UNITS_MM, "b+1", 21.0},
      {"name with unit formula", PART_UNITS_MM, "len/2", 25.4},
      {"mm in mm part", PART_UNITS_MM, "200mm", 200.0},
      {"inch in mm part", PART_UNITS_MM, "2in", 2 * inch},
      {"spaced mm", PART_UNITS_MM, "25.4 mm", 25.4},
      {"cm", PART_UNITS_MM, "1cm", 10.0},
      {"m", PART_UNITS_MM, "1.5m", 1500.0},
      {"ft", PART_UNITS_MM, "1ft", 12 * inch},
      {"units in a sum", PART_UNITS_MM, "2in+1mm", 2 * inch + 1.0},
      {"deg", PART_UNITS_MM, "90deg", 90.0},
      {"rad", PART_UNITS_MM, "0.5rad", 90.0 / std::acos(-1.0)},
      {"plain number in inch part", PART_UNITS_INCH, "10", 10.0},
      {"mm in inch part", PART_UNITS_INCH, "25.4 mm", 1.0},
      {"inch in inch part", PART_UNITS_INCH, "2in", 2.0},
      {"ft in inch part", PART_UNITS_INCH, "1ft", 12.0},
      {"cm in inch part", PART_UNITS_INCH, "254cm", 100.0},
      {"deg in inch part", PART_UNITS_INCH, "30deg", 30.0},
      {"name with unit formula in inch part", PART_UNITS_INCH, "len", 1.0},
      {"comment", PART_UNITS_MM, "1//step create or not", 1.0},
      {"comment after a sum", PART_UNITS_MM, "2 + 3 // five", 5.0},
      {"comment ends at its line", PART_UNITS_MM, "2 // two\n*3", 6.0},
      {"name whose formula has a comment", PART_UNITS_MM, "flag+1", 2.0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts a fresh session, so the part's units apply and names never leak between
    // cases.
    host::resetSession();
    tag_t part = host::newPart("test", c.units);
    put(part, "a", "10");
    put(part, "b", "a*2");
    put(part, "len", "2*25.4mm");
    put(part, "flag", "1//step create or not");
    // For inch parts, len is replaced by 25.4mm, so "len" evaluates to 1 inch.
    if (c.units == PART_UNITS_INCH) put(part, "len", "25.4mm");
    double value = -1.0;
    // On failure, the recorded text is printed to help explain it.
    ASSERT_EQ(eval(c.text, &value), 0) << errorText();
    EXPECT_NEAR(value, c.expected, 1e-9);
    // A successful evaluation must leave no failure on record.
    EXPECT_EQ(errorText(), "<null>");
  }
}

struct ErrorCase {
  const char* id;
  const char* text;
  int code;
  // When the failure lies inside a named expression, the record holds that expression as
  // "name=formula", not the caller's text. For example, evaluating c goes through d, whose formula
  // c closes the cycle, so "d=c" is recorded.
  const char* failing;  // the failing expression's text the host records
};

// A text holding only a comment counts as empty. A unit after a group or a name is a syntax error,
// but a name after a number ("3 a") is read as an unknown unit. Overflow can come from the literal
// itself, from a product, or from inside a named expression.
TEST_F(ExprTest, EachFailureGivesItsCodeAndTheFailingExpression) {
  const ErrorCase cases[] = {
      {"empty", "", 1050007, ""},
      {"blank", "   ", 1050007, "   "},
      {"comment alone", "// nothing", 1050007, "// nothing"},
      {"quotient with a comment for its divisor", "1/ //2", 1050000, "1/ //2"},
      {"dangling operator", "1+", 1050000, "1+"},
      {"open parenthesis", "(1+2", 1050000, "(1+2"},
      {"close parenthesis", "1+2)", 1050000, "1+2)"},
      {"leading operator", "*3", 1050000, "*3"},
      {"two numbers", "1 2", 1050000, "1 2"},
      {"two points", "1..2", 1050000, "1..2"},
      {"lone point", ".", 1050000, "."},
      {"stray character", "2#3", 1050000, "2#3"},
      {"unit after group", "(2)mm", 1050000, "(2)mm"},
      {"name after name", "a mm", 1050000, "a mm"},
      {"empty foreign name", "test::", 1050000, "test::"},
      {"unknown name", "nosuch+1", 1050001, "nosuch+1"},
      {"unknown part", "nopart::a", 1050001, "nopart::a"},
      {"unknown name of a part", "test::nosuch", 1050001, "test::nosuch"},
      {"division by zero", "1/0", 1050002, "1/0"},
      {"division by computed zero", "1/(2-2)", 1050002, "1/(2-2)"},
      {"unknown unit", "3kg", 1050005, "3kg"},
      {"name as unit", "3 a", 1050005, "3 a"},
      {"incomplete exponent", "2e", 1050005, "2e"},
      {"circular reference", "c", 1050006, "d=c"},
      {"self reference", "self*2", 1050006, "self=self+1"},
      {"failure inside a name", "broken+1", 1050002, "broken=1/0"},
      {"empty formula of a name", "blank", 1050007, "blank="},
      {"number beyond a double", "1e999", 1050009, "1e999"},
      {"overflowing product", "1e200*1e200", 1050009, "1e200*1e200"},
      {"overflow inside a name", "huge+1", 1050009, "huge=1e999"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    tag_t part = host::newPart("test", PART_UNITS_MM);
    put(part, "a", "10");
    put(part, "c", "d+1");
    put(part, "d", "c");
    put(part, "self", "self+1");
    put(part, "broken", "1/0");
    put(part, "blank", "");
    put(part, "huge", "1e999");
    double value = -1.0;
    EXPECT_EQ(eval(c.text, &value), c.code);
    // The value is zeroed on failure even though -1 was passed in.
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(errorText(), c.failing);
    // The failing part is recorded even when the failure comes from the work part's own text.
    EXPECT_EQ(errorPart(), part);
    char message[133];
    // ERROR_decode returning 0 shows that each failure code has a message.
    EXPECT_EQ(ERROR_decode(c.code, message), 0);
  }
}

// "door" is an inch part created with false as its third argument, so "test" stays the work part.
// door::width, 2in, reads as 50.8 in test's millimetres. ratio, whose unit type is none, keeps
// 2.0. A failure inside door's expression records door as the failing part.
TEST_F(ExprTest, ForeignNamesReadAnotherPartInTheCallersUnits) {
  tag_t inchPart = host::newPart("door", PART_UNITS_INCH, false);
  put(inchPart, "width", "2in");
  put(inchPart, "ratio", "2in", "none");
  put(inchPart, "broken", "1/0");
  double value = 0.0;
  EXPECT_EQ(eval("door::width", &value), 0);
  EXPECT_NEAR(value, 50.8, 1e-9);
  // Only lengths change with the units.
  EXPECT_EQ(eval("door::ratio", &value), 0);
  EXPECT_NEAR(value, 2.0, 1e-9);

  EXPECT_EQ(eval("door::broken*2", &value), 1050002);
  EXPECT_EQ(errorText(), "broken=1/0");
  EXPECT_EQ(errorPart(), inchPart);
  EXPECT_EQ(EXP_ask_part_of_exp_part(errorPart()), inchPart);
}

TEST_F(ExprTest, CreationNamesTheExpressionAfterTheFirstFreeName) {
  // Names are tried as base, then base_1, base_2, and so on.
  const char* expected[] = {"L31_exp_v1", "L31_exp_v1_1", "L31_exp_v1_2"};
  for (const char* name : expected) {
    char formula[] = "200mm";
    char* created = nullptr;
    ASSERT_EQ(ZR_create_expression_value_units("eyellipse1", "L31_exp_v1", formula, EXP_UNIT_LENGTH, &created), 0);
    EXPECT_STREQ(created, name);
    SM_free(created);
  }
  // A name freed in the middle of the sequence is taken again first.
  host::findPart(part_)->expressions.erase("L31_exp_v1_1");
  char formula[] = "1";
  char* created = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units("eyellipse1", "L31_exp_v1", formula, EXP_UNIT_LENGTH, &created), 0);
  EXPECT_STREQ(created, "L31_exp_v1_1");
  SM_free(created);
}

TEST_F(ExprTest, CreationStoresFormulaUnitTypeAndAnExpressionObject) {
  struct {
    int unitType;
    const char* stored;
  } cases[] = {{EXP_UNIT_NONE, "none"}, {EXP_UNIT_LENGTH, "length"}, {EXP_UNIT_ANGLE, "angle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string base = std::string("v_") + c.stored;
    char formula[] = "2in + 1";
    char* created = nullptr;
    char* second = nullptr;
    tag_t tag = NULL_TAG;
    ASSERT_EQ(ZR_create_expression_value_units2("owner", base.c_str(), formula, c.unitType, &created, &tag, &second),
              0);
    EXPECT_EQ(std::string(created), base);
    EXPECT_EQ(std::string(second), "test::" + base);
    const host::Expression& e = host::findPart(part_)->expressions.at(base);
    EXPECT_EQ(e.formula, "2in + 1");
    EXPECT_EQ(e.unitType, c.stored);
    const host::Entity* object = host::findObject(tag);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, host::kTypeExpression);
    EXPECT_EQ(object->name, base);
    EXPECT_EQ(EXP_ask_part_of_exp_part(tag), part_);

    double value = 0.0;
    EXPECT_EQ(EXP_ask_value(part_, created, &value), 0);
    EXPECT_NEAR(value, 51.8, 1e-9);
    char* stored = nullptr;
    EXPECT_EQ(EXP_ask_formula(part_, created, &stored), 0);
    EXPECT_STREQ(stored, "2in + 1");
    SM_free(stored);
    SM_free(created);
    SM_free(second);
  }
}

// Here the first part is "test", so the second name is "test::span". The new inch part "other"
// becomes the work part. 254mm is 10 in there, and *2 gives 20.
TEST_F(ExprTest, SecondNameReachesTheExpressionFromAnotherPart) {
  char formula[] = "254mm";
  char* created = nullptr;
  char* second = nullptr;
  tag_t tag = NULL_TAG;
  ASSERT_EQ(ZR_create_expression_value_units2("o", "span", formula, EXP_UNIT_LENGTH, &created, &tag, &second), 0);
  host::newPart("other", PART_UNITS_INCH);
  double value = 0.0;
  EXPECT_EQ(eval(std::string(second) + "*2", &value), 0);
  EXPECT_NEAR(value, 20.0, 1e-9);
  SM_free(created);
  SM_free(second);
}

struct CreateErrorCase {
  const char* id;
  const char* base;
  const char* formula;
  int unitType;
  int code;
};

// A base name is refused if it is null, empty, starts with a digit, holds a space or holds a part
// prefix. A formula that names the new expression gets the same code as an unknown name, because
// the expression does not exist yet.
TEST_F(ExprTest, FailedCreationChangesNothingAndGivesNothingBack) {
  const CreateErrorCase cases[] = {
      {"null base name", nullptr, "1", EXP_UNIT_LENGTH, 1050004},
      {"empty base name", "", "1", EXP_UNIT_LENGTH, 1050004},
      {"base name starts with digit", "1abc", "1", EXP_UNIT_LENGTH, 1050004},
      {"base name with space", "a b", "1", EXP_UNIT_LENGTH, 1050004},
      {"base name with part", "test::a", "1", EXP_UNIT_LENGTH, 1050004},
      {"unknown unit type", "a", "1", 7, 1050008},
      {"negative unit type", "a", "1", -1, 1050008},
      {"bad formula", "a", "1/0", EXP_UNIT_LENGTH, 1050002},
      {"null formula", "a", nullptr, EXP_UNIT_LENGTH, 1050007},
      {"formula naming the new expression", "a", "a+1", EXP_UNIT_LENGTH, 1050001},
  };
  for (const CreateErrorCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    tag_t part = host::newPart("test", PART_UNITS_MM);
    // A copy of the whole model is taken, so the check after the call can see that the failed call
    // changed nothing at all.
    host::Model before = host::session().model;
    std::string formula = c.formula ? c.formula : "";
    // The outputs are preset to non-null values, so the test can see the call reset them to null
    // and NULL_TAG on failure.
    char* created = reinterpret_cast<char*>(1);
    char* second = reinterpret_cast<char*>(1);
    tag_t tag = 99;
    EXPECT_EQ(ZR_create_expression_value_units2("o", c.base, c.formula ? &formula[0] : nullptr, c.unitType,
                                                &created, &tag, &second),
              c.code);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(tag, NULL_TAG);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(host::findPart(part)->expressions.size(), 0u);
    // The caller's formula is left as it was.
    if (c.formula) {
      EXPECT_EQ(formula, c.formula);
    }
  }
}

TEST_F(ExprTest, CreationWithoutWorkPartFails) {
  host::resetSession();
  char formula[] = "1";
  char* created = nullptr;
  // The fresh session has no part, so creation fails and leaves created null.
  EXPECT_EQ(ZR_create_expression_value_units("o", "a", formula, EXP_UNIT_NONE, &created), 630002);
  EXPECT_EQ(created, nullptr);
}

TEST_F(ExprTest, UndoToMarkRemovesCreatedExpressions) {
  char first[] = "1";
  char* created = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units("o", "kept", first, EXP_UNIT_NONE, &created), 0);
  SM_free(created);
  // The snapshot is taken after "kept" is created and before the mark, so undo must remove only
  // what came after the mark.
  host::Model before = host::session().model;
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "create", &mark), 0);
  char second[] = "kept*2";
  tag_t tag = NULL_TAG;
  char* secondName = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units2("o", "gone", second, EXP_UNIT_NONE, &created, &tag, &secondName), 0);
  SM_free(created);
  SM_free(secondName);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, "create"), 0);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::findPart(part_)->expressions.count("gone"), 0u);
  // Undo also removes the expression object, so its tag no longer resolves.
  EXPECT_EQ(host::findObject(tag), nullptr);
}

// Texts before the failing one keep their values, while the failing one and all later ones are
// zeroed. failing gives the index, 1 here, and only the failing text is recorded.
TEST_F(ExprTest, CheckStopsAtTheFirstFailingText) {
  std::string t0 = "1+1", t1 = "2*", t2 = "3";
  char* texts[] = {&t0[0], &t1[0], &t2[0]};
  double values[3] = {-1, -1, -1};
  int failing = 0;
  EXPECT_EQ(UI_FEAT_check_exp_strings(3, values, texts, &failing, false), 1050000);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(values[0], 2.0);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_EQ(values[2], 0.0);
  EXPECT_EQ(errorText(), "2*");

  t1 = "4";
  texts[1] = &t1[0];
  EXPECT_EQ(UI_FEAT_check_exp_strings(3, values, texts, &failing, false), 0);
  // On success, failing is set to -1, not left at its earlier value.
  EXPECT_EQ(failing, -1);
  EXPECT_EQ(values[1], 4.0);
  EXPECT_EQ(values[2], 3.0);
  // A success clears the record of the earlier failure.
  EXPECT_EQ(errorText(), "<null>");
  EXPECT_EQ(errorPart(), NULL_TAG);
}

// With the flag true, a blank text and a null pointer both evaluate to 0. With it false, the blank
// text at index 0 fails first.
TEST_F(ExprTest, CheckFlagMakesEmptyTextsZero) {
  std::string t0 = " ", t1 = "4";
  char* texts[] = {&t0[0], nullptr, &t1[0]};
  double values[3] = {-1, -1, -1};
  int failing = 0;
  EXPECT_EQ(UI_FEAT_check_exp_strings(3, values, texts, &failing, true), 0);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 0.0);
  EXPECT_EQ(values[2], 4.0);
  EXPECT_EQ(UI_FEAT_check_exp_strings(3, values, texts, &failing, false), 1050007);
  EXPECT_EQ(failing, 0);
}

TEST_F(ExprTest, QueriesOfUnknownPartsAndNames) {
  put(part_, "a", "c");
  put(part_, "c", "a");
  double value = -1;
  char* formula = reinterpret_cast<char*>(1);
  EXPECT_EQ(EXP_ask_value(part_, "nosuch", &value), 1050001);
  // Offsetting part_ by 100 gives a tag that names no part, which gets its own code, separate from
  // an unknown name.
  EXPECT_EQ(EXP_ask_value(part_ + 100, "a", &value), 630001);
  EXPECT_EQ(EXP_ask_value(part_, "a", &value), 1050006);
  // a and c name each other. Asking for a records "c=a", the member whose formula closes the
  // cycle.
  EXPECT_EQ(errorText(), "c=a");
  EXPECT_EQ(EXP_ask_formula(part_, "nosuch", &formula), 1050001);
  // formula was preset to non-null, so this shows a failed query sets it to null.
  EXPECT_EQ(formula, nullptr);
  EXPECT_EQ(EXP_ask_formula(part_ + 100, "a", &formula), 630001);
  EXPECT_EQ(EXP_ask_part_of_exp_part(NULL_TAG), NULL_TAG);
  EXPECT_EQ(EXP_ask_part_of_exp_part(part_ + 100), NULL_TAG);
  host::Entity point;
  point.type = host::kTypePoint;
  // Only expression objects have an owning part here; a null tag, an unknown tag and a point all
  // give NULL_TAG.
  EXPECT_EQ(EXP_ask_part_of_exp_part(host::addObject(part_, point)), NULL_TAG);
}

TEST_F(ExprTest, InjectedFaultsReturnTheirCodeAndClearTheRecord) {
  struct {
    const char* call;
  } calls[] = {{"ZR_create_expression_value_units"}, {"ZR_create_expression_value_units2"},
               {"UI_FEAT_check_exp_strings"}, {"EXP_ask_value"}};
  put(part_, "a", "1");
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    double value = 0.0;
    // Each round first leaves a real failure on record, so the test can see the faulted call clear
    // it.
    ASSERT_EQ(eval("1/0", &value), 1050002);  // leaves a failure on record
    // armFault makes the named call return the given code. The checks below then expect no output,
    // no expression "b", and a cleared record.
    host::armFault({c.call, 1050001});
    char formula[] = "1";
    char* created = nullptr;
    char* second = nullptr;
    tag_t tag = NULL_TAG;
    char* texts[] = {formula};
    int failing = 0;
    int code = 0;
    std::string call = c.call;
    if (call == "ZR_create_expression_value_units")
      code = ZR_create_expression_value_units("o", "b", formula, EXP_UNIT_NONE, &created);
    else if (call == "ZR_create_expression_value_units2")
      code = ZR_create_expression_value_units2("o", "b", formula, EXP_UNIT_NONE, &created, &tag, &second);
    else if (call == "UI_FEAT_check_exp_strings")
      code = UI_FEAT_check_exp_strings(1, &value, texts, &failing, false);
    else
      code = EXP_ask_value(part_, "a", &value);
    EXPECT_EQ(code, 1050001);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(host::findPart(part_)->expressions.count("b"), 0u);
    EXPECT_EQ(errorText(), "<null>");
    // The fault is cleared at the end of each round so it cannot affect the next call.
    host::clearFaults();
  }
}

namespace {

// Writing an instance again keeps its own expressions; an expression another
// instance also names is left alone.
TEST(ExprOwner, AnInstancesOwnExpressionIsReusedByItsOwner) {
  host::resetSession();
  tag_t part = host::newPart("p", 0);
  // The part is set up for rules before the child rule is created.
  KBL_init_part(part);
  char formula[] = "100";
  char* first = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units("e1", "Hip_X", formula, EXP_UNIT_LENGTH, &first), 0);
  const char* names[] = {"Hip_X"};
  const char* values[] = {first};
  // The child rule of instance e1 names Hip_X as its parameter value, which ties that expression
  // to e1.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "e1", "%test", 1, names, values), 0);
  char again[] = "120";
  char* second = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units("e1", "Hip_X", again, EXP_UNIT_LENGTH, &second), 0);
  EXPECT_STREQ(second, first);
  EXPECT_EQ(host::workPart().expressions.at("Hip_X").formula, "120");
  // Another owner gets a name of its own.
  char* other = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units("e2", "Hip_X", again, EXP_UNIT_LENGTH, &other), 0);
  EXPECT_STREQ(other, "Hip_X_1");
  // A formula that would name its own expression gets a fresh one.
  char self[] = "Hip_X + 1";
  char* third = nullptr;
  ASSERT_EQ(ZR_create_expression_value_units("e1", "Hip_X", self, EXP_UNIT_LENGTH, &third), 0);
  EXPECT_STRNE(third, "Hip_X");
  EXPECT_EQ(host::workPart().expressions.at("Hip_X").formula, "120");
  SM_free(first);
  SM_free(second);
  SM_free(other);
  SM_free(third);
}

}  // namespace

}  // namespace expr_test
