// Tests of the shared expression helpers: the lines of the "Expression"
// error dialog, what creation and the field check return and show, and the
// work-part test over parts and assembly occurrences.
#include "foundation/zrint_util_expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"

namespace expression_helpers_test {

using Lines = std::vector<std::string>;

// The messages of a run that showed one dialog with these lines.
std::vector<Lines> one(const Lines& lines) { return std::vector<Lines>(1, lines); }

// Each test starts from a fresh host session whose work part is "test", in millimetres. Tests that
// reset the session again build their own parts, and part_ is then no longer their work part.
class ExpressionHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("test", PART_UNITS_MM);
  }

  // Writes an expression straight into a part's table with the unit kind "length", replacing one
  // of the same name. A formula that names it then fails as it fails: with "e" set to "1/0", "e+1"
  // fails with division by zero.
  static void put(tag_t part, const std::string& name, const std::string& formula) {
    host::findPart(part)->expressions[name] = host::Expression{name, formula, "length"};
  }

  // Queues one press of OK for the next "Expression" message. It must be queued before the call
  // that shows the dialog, and host::user().done() then proves the answer was used.
  static void answerDialog() { host::user().add({{"message", "Expression"}, {"press", "OK"}}); }

  // The messages shown so far, as their lines; each must be the error
  // dialog titled "Expression" with its one OK button.
  static std::vector<Lines> shown() {
    std::vector<Lines> result;
    // Walks the whole transcript and skips events without a "message" key. Any message that is not
    // an error titled "Expression" with only an OK button fails the expectations inside the loop.
    for (const auto& event : host::session().transcript) {
      if (!event.contains("message")) continue;
      EXPECT_EQ(event["message"], "Expression");
      EXPECT_EQ(event["kind"], "error");
      EXPECT_EQ(event["buttons"], nlohmann::json({"OK"}));
      result.push_back(event["lines"].get<Lines>());
    }
    return result;
  }

  // Valid only until a test calls host::resetSession() itself.
  tag_t part_ = NULL_TAG;
};

// Where the recorded failure lies for a dialog case.
enum RecordPart { kNone, kWork, kOther };

// A null text passes a null pointer. kNone records no failure. Otherwise recordText becomes the
// session's last failing text, and recordPart picks whether the work part or "door" holds it.
struct DialogCase {
  const char* id;
  const char* text;
  int code;
  RecordPart recordPart;
  const char* recordText;
  Lines expected;
};

TEST_F(ExpressionHelpersTest, ErrorDialogLines) {
  // The cases trace the line rule. Line one is the typed text, empty for null. Line two is the
  // message for the code, or "Unknown error code N.". After a blank line comes the recorded text,
  // but only if it is non-empty and differs from both lines. After another blank line comes "Part:
  // door" when the failure lies outside the work part. Both extras appear only for codes from
  // 1050000 to 1050056: 630002 and 1050057 ignore the record, while 1050056 still uses it.
  const DialogCase cases[] = {
      {"unknown code", "abc", 4242, kNone, nullptr, {"abc", "Unknown error code 4242."}},
      {"host code outside the expression range",
       "abc", 630002, kOther, "x=1/0", {"abc", "No work part"}},
      {"failing text equals the typed text",
       "1/0", 1050002, kWork, "1/0", {"1/0", "Division by zero in expression"}},
      {"failing text equals the message",
       "q", 1050000, kWork, "Expression syntax error", {"q", "Expression syntax error"}},
      {"failing text empty", "q", 1050007, kWork, "", {"q", "Empty expression"}},
      {"other failing text", "e+1", 1050002, kWork, "e=1/0",
       {"e+1", "Division by zero in expression", "", "e=1/0"}},
      {"raised in another part", "door::x", 1050002, kOther, "x=1/0",
       {"door::x", "Division by zero in expression", "", "x=1/0", "", "Part: door"}},
      {"same text in another part", "1/0", 1050002, kOther, "1/0",
       {"1/0", "Division by zero in expression", "", "Part: door"}},
      {"expression code without message", "t", 1050056, kOther, "y=t",
       {"t", "Unknown error code 1050056.", "", "y=t", "", "Part: door"}},
      {"last expression code", "t", 1050056, kNone, nullptr, {"t", "Unknown error code 1050056."}},
      {"first code after the range", "t", 1050057, kOther, "y=t", {"t", "Unknown error code 1050057."}},
      {"null text", nullptr, 1050001, kWork, "a", {"", "Unknown expression name", "", "a"}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    tag_t work = host::newPart("test", PART_UNITS_MM);
    // The name "door" is what the "Part: door" line reports.
    tag_t other = host::newPart("door", PART_UNITS_INCH, false);
    if (c.recordPart != kNone) {
      host::session().lastExpressionErrorText = c.recordText;
      host::session().lastExpressionErrorPart = c.recordPart == kWork ? work : other;
    }
    answerDialog();
    // Copies the text so that a writable char* can be passed, as the helper's signature asks.
    std::string text = c.text ? c.text : "";
    ZR_UTIL_show_expression_error(c.text ? &text[0] : nullptr, c.code);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(shown(), one(c.expected));
  }
}

TEST_F(ExpressionHelpersTest, CreateReturnsTheNameAndShowsNothing) {
  char formula[] = "2in";
  char* created = nullptr;
  // "2in" in a millimetre part evaluates to 2 × 25.4 = 50.8.
  EXPECT_EQ(ZR_UTIL_create_expression("eyellipse1", "L31_exp_v1", formula, EXP_UNIT_LENGTH, &created), 0);
  EXPECT_STREQ(created, "L31_exp_v1");
  double value = 0.0;
  EXPECT_EQ(EXP_ask_value(part_, created, &value), 0);
  EXPECT_NEAR(value, 50.8, 1e-9);
  SM_free(created);

  char* second = nullptr;
  tag_t tag = NULL_TAG;
  EXPECT_EQ(ZR_UTIL_create_expression_tag("eyellipse1", "L31_exp_v1", formula, EXP_UNIT_LENGTH, &created, &tag,
                                          &second),
            0);
  // The name "L31_exp_v1" is taken by the first create, so the second one gets the suffix "_1".
  // The extra output is that name qualified by the part, as "test::".
  EXPECT_STREQ(created, "L31_exp_v1_1");
  EXPECT_STREQ(second, "test::L31_exp_v1_1");
  EXPECT_EQ(EXP_ask_part_of_exp_part(tag), part_);
  SM_free(created);
  SM_free(second);
  EXPECT_TRUE(shown().empty());
}

struct CreateErrorCase {
  const char* id;
  bool withTag;
  const char* formula;
  int code;
  Lines expected;
};

TEST_F(ExpressionHelpersTest, CreateFailureShowsTheDialogAndReturnsTheCode) {
  const CreateErrorCase cases[] = {
      {"plain, error in the formula", false, "1/0", 1050002, {"1/0", "Division by zero in expression"}},
      {"tag, error in the formula", true, "1/0", 1050002, {"1/0", "Division by zero in expression"}},
      {"plain, error in a named expression", false, "e+1", 1050002,
       {"e+1", "Division by zero in expression", "", "e=1/0"}},
      {"tag, error in another part", true, "door::x*2", 1050002,
       {"door::x*2", "Division by zero in expression", "", "x=1/0", "", "Part: door"}},
      {"plain, unknown unit", false, "5 furlong", 1050005, {"5 furlong", "Unknown unit in expression"}},
  };
  for (const CreateErrorCase& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    tag_t work = host::newPart("test", PART_UNITS_MM);
    tag_t door = host::newPart("door", PART_UNITS_INCH, false);
    // Gives the formulas that name "e" or "door::x" a failing expression to point at, so the
    // dialog can show the recorded text and its part.
    put(work, "e", "1/0");
    put(door, "x", "1/0");
    answerDialog();
    std::string formula = c.formula;
    char* created = nullptr;
    char* second = nullptr;
    tag_t tag = NULL_TAG;
    int code = c.withTag ? ZR_UTIL_create_expression_tag("o", "v", &formula[0], EXP_UNIT_LENGTH, &created, &tag,
                                                         &second)
                         : ZR_UTIL_create_expression("o", "v", &formula[0], EXP_UNIT_LENGTH, &created);
    EXPECT_EQ(code, c.code);
    // On failure the helper leaves its output null and adds no "v" to the work part, whichever
    // variant ran.
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(host::findPart(work)->expressions.count("v"), 0u);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(shown(), one(c.expected));
  }
}

TEST_F(ExpressionHelpersTest, CreateFaultShowsTheHostMessageOnly) {
  // The host call fails with 1050003 before any formula is evaluated. No failing text is recorded,
  // so the dialog holds only the typed text and the host's message.
  host::armFault({"ZR_create_expression_value_units", 1050003});
  answerDialog();
  char formula[] = "10";
  char* created = nullptr;
  EXPECT_EQ(ZR_UTIL_create_expression("o", "v", formula, EXP_UNIT_LENGTH, &created), 1050003);
  EXPECT_EQ(shown(), one({"10", "Expression name already exists"}));
}

TEST_F(ExpressionHelpersTest, CheckShowsTheFailingTextOnlyWhenAsked) {
  std::string t0 = "2*3", t1 = "4/(1-1)", t2 = "1";
  char* texts[] = {&t0[0], &t1[0], &t2[0]};
  double values[3] = {0, 0, 0};
  int failing = 0;
  // With show false, the failing index is still 1, and the text before it already has its value,
  // 2*3 = 6. No dialog is shown.
  EXPECT_EQ(ZR_UTIL_check_expression_strings(3, values, texts, &failing, false), 1050002);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(values[0], 6.0);
  EXPECT_TRUE(shown().empty());

  answerDialog();
  EXPECT_EQ(ZR_UTIL_check_expression_strings(3, values, texts, &failing, true), 1050002);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(shown(), one({"4/(1-1)", "Division by zero in expression"}));
}

TEST_F(ExpressionHelpersTest, CheckCountsAnEmptyTextAsAnError) {
  std::string t0 = "1", t1 = "";
  char* texts[] = {&t0[0], &t1[0]};
  double values[2] = {0, 0};
  int failing = 0;
  answerDialog();
  // The empty second text counts as a failure of its own, 1050007, at index 1, with the empty
  // string as the dialog's first line.
  EXPECT_EQ(ZR_UTIL_check_expression_strings(2, values, texts, &failing, true), 1050007);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(shown(), one({"", "Empty expression"}));
}

TEST_F(ExpressionHelpersTest, CheckSucceedsSilently) {
  put(part_, "L31", "3000");
  std::string t0 = "L31 + 10", t1 = "1in";
  char* texts[] = {&t0[0], &t1[0]};
  double values[2] = {0, 0};
  int failing = 0;
  EXPECT_EQ(ZR_UTIL_check_expression_strings(2, values, texts, &failing, true), 0);
  // L31 is 3000, so "L31 + 10" gives 3010, and "1in" converts to 25.4 in the millimetre part.
  EXPECT_EQ(values[0], 3010.0);
  EXPECT_EQ(values[1], 25.4);
  EXPECT_TRUE(shown().empty());
}

// A failure that names no text is the host's, whatever its code: it is
// raised, shown or not, and no dialog blames a text for it.
TEST_F(ExpressionHelpersTest, CheckRaisesAFailureThatNamesNoText) {
  for (bool show : {false, true}) {
    SCOPED_TRACE(show ? "shown" : "quiet");
    // A host failure that names no text leaves the helper as an exception rather than a return
    // code. failing is set to -1, and no dialog is shown even with show true.
    host::armFault({"UI_FEAT_check_exp_strings", 1050000});
    std::string t0 = "1";
    char* texts[] = {&t0[0]};
    double values[1] = {7};
    int failing = 0;
    try {
      ZR_UTIL_check_expression_strings(1, values, texts, &failing, show);
      ADD_FAILURE() << "the failure was returned";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 1050000);
    }
    EXPECT_EQ(failing, -1);
    EXPECT_TRUE(shown().empty());
  }
  // Without a work part nothing can be evaluated.
  host::session().model.workPart = NULL_TAG;
  std::string t0 = "1";
  char* texts[] = {&t0[0]};
  double values[1] = {0};
  int failing = 0;
  EXPECT_THROW(ZR_UTIL_check_expression_strings(1, values, texts, &failing, true), Corvane::Error::Exception);
  EXPECT_TRUE(shown().empty());
}

// An assembly "car" holding the door and the seat; the door holds a hinge.
struct Assembly {
  // The car is the displayed part. Its components are door and seat, and hinge sits under the door
  // component.
  tag_t car, door, hinge, seat;
  tag_t carPoint, doorPoint, hingePoint, seatPoint;
  tag_t doorComp, hingeComp, seatComp;
  tag_t doorPointOcc, hingePointOcc, seatPointOcc;
};

tag_t addPoint(tag_t part) {
  host::Entity e;
  e.type = host::kTypePoint;
  return host::addObject(part, e);
}

// Adds to part `in` an object of the given type that is an occurrence of `of`. `component` is its
// parent component occurrence, or NULL_TAG for a top-level one.
tag_t addOccurrence(tag_t in, int type, tag_t of, tag_t component) {
  host::Entity e;
  e.type = type;
  e.occurrenceOf = of;
  e.partOccurrence = component;
  return host::addObject(in, e);
}

Assembly buildAssembly() {
  Assembly a{};
  a.car = host::newPart("car", PART_UNITS_MM);
  a.door = host::newPart("door", PART_UNITS_MM, false);
  a.hinge = host::newPart("hinge", PART_UNITS_MM, false);
  a.seat = host::newPart("seat", PART_UNITS_MM, false);
  a.carPoint = addPoint(a.car);
  a.doorPoint = addPoint(a.door);
  a.hingePoint = addPoint(a.hinge);
  a.seatPoint = addPoint(a.seat);
  a.doorComp = addOccurrence(a.car, host::kTypeComponent, a.door, NULL_TAG);
  a.hingeComp = addOccurrence(a.car, host::kTypeComponent, a.hinge, a.doorComp);
  a.seatComp = addOccurrence(a.car, host::kTypeComponent, a.seat, NULL_TAG);
  a.doorPointOcc = addOccurrence(a.car, host::kTypePoint, a.doorPoint, a.doorComp);
  a.hingePointOcc = addOccurrence(a.car, host::kTypePoint, a.hingePoint, a.hingeComp);
  a.seatPointOcc = addOccurrence(a.car, host::kTypePoint, a.seatPoint, a.seatComp);
  return a;
}

// With the displayed car as work part, every tag counts as in the work part, even null and the
// unknown 9999.
TEST_F(ExpressionHelpersTest, EverythingIsInTheWorkPartWhenItIsTheDisplayedPart) {
  host::resetSession();
  Assembly a = buildAssembly();
  for (tag_t object : {NULL_TAG, a.carPoint, a.seatPoint, a.seatPointOcc, a.doorComp, tag_t(9999)}) {
    SCOPED_TRACE(object);
    EXPECT_TRUE(ZR_UTIL_is_in_work_part(object));
  }
}

TEST_F(ExpressionHelpersTest, WorkPartInsideTheAssembly) {
  host::resetSession();
  Assembly a = buildAssembly();
  // The door is the work part, shown through its component of the car.
  host::session().model.workPart = a.door;
  host::session().model.workOccurrence = a.doorComp;
  const struct {
    const char* id;
    tag_t object;
    bool expected;
  } cases[] = {
      {"null object", NULL_TAG, false},
      {"unknown tag", 9999, false},
      {"object of the work part", a.doorPoint, true},
      {"object of the displayed part", a.carPoint, false},
      {"object of another part", a.seatPoint, false},
      {"object of a part under the work part", a.hingePoint, false},
      {"occurrence in the work occurrence", a.doorPointOcc, true},
      {"occurrence in a component under the work occurrence", a.hingePointOcc, true},
      {"occurrence in another component", a.seatPointOcc, false},
      {"component under the work occurrence", a.hingeComp, true},
      {"the work occurrence itself", a.doorComp, false},
      {"another top component", a.seatComp, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ZR_UTIL_is_in_work_part(c.object), c.expected);
  }
}

TEST_F(ExpressionHelpersTest, WorkPartDeeperInTheAssembly) {
  host::resetSession();
  Assembly a = buildAssembly();
  // One level deeper, with hinge as the work part: its own point and its occurrence count. The
  // door above it, as part or as occurrence, does not.
  host::session().model.workPart = a.hinge;
  host::session().model.workOccurrence = a.hingeComp;
  EXPECT_TRUE(ZR_UTIL_is_in_work_part(a.hingePointOcc));
  EXPECT_TRUE(ZR_UTIL_is_in_work_part(a.hingePoint));
  EXPECT_FALSE(ZR_UTIL_is_in_work_part(a.doorPointOcc));
  EXPECT_FALSE(ZR_UTIL_is_in_work_part(a.doorPoint));
}

}  // namespace expression_helpers_test
