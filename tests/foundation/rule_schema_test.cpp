// Parameters as rows: the writer writes the rows whose condition holds, in
// their order and form; the reader reads the field rows back, leaves the
// rows of literal text to readers of their own, and a text buffer takes
// what fits.
#include "foundation/zr_rule_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/part.h"
#include "host/rules.h"
#include "host/internal/session.h"
#include "testwiz/testwiz_app.h"

namespace rule_schema_test {

struct Sample {
  bool withPoint = false;
  int count = 0;
  double length = 0.0;
  bool on = false;
  double point[3] = {0.0, 0.0, 0.0};
  char name[8] = "";
  std::string list;
};

const std::vector<tessun::ParamRow<Sample>>& rows() {
  using L = tessun::Literal;
  static const std::vector<tessun::ParamRow<Sample>> kRows = {
      {"Count", L::kInteger, &Sample::count},
      {"Length", L::kNumber, &Sample::length},
      {"On?", L::kFlagUpper, &Sample::on},
      {"Where", L::kPointLower, &Sample::point, &Sample::withPoint},
      {"Name", L::kString, &Sample::name},
      {"Items", L::kText, &Sample::list},
      {"Twice", L::kInteger, [](const Sample& s) { return tessun::RuleValue(2 * s.count); }},
  };
  return kRows;
}

TEST(RuleSchema, TheWriterWritesTheRowsWhoseConditionHoldsInTheirForm) {
  Sample s;
  s.count = 3;
  s.length = 1.5;
  s.on = true;
  s.point[2] = 4.0;
  std::snprintf(s.name, sizeof s.name, "%s", "a\"b");
  s.list = "{1,2}";
  for (bool withPoint : {false, true}) {
    SCOPED_TRACE(withPoint);
    s.withPoint = withPoint;
    tessun::ParameterList list;
    tessun::writeRows(rows(), s, &list);
    std::vector<std::string> names = {"Count", "Length", "On?", "Name", "Items", "Twice"};
    std::vector<std::string> values = {"3", "1.500000", "TRUE", "\"a\\\"b\"", "{1,2}", "6"};
    if (withPoint) {
      names.insert(names.begin() + 3, "Where");
      values.insert(values.begin() + 3, "point(0.000000,0.000000,4.000000)");
    }
    EXPECT_EQ(list.names(), names);
    EXPECT_EQ(list.values(), values);
    EXPECT_EQ(tessun::rowNames(rows(), s), names);
  }
}

TEST(RuleSchema, TheReaderReadsTheFieldRowsBackAndNothingElse) {
  host::resetSession();
  const tag_t part = host::newPart("rows", PART_UNITS_MM);
  KBL_init_part(part);
  const char* names[] = {"Count", "Length", "On?", "Where", "Name", "Items"};
  const char* values[] = {"7", "2.25", "TRUE", "point(1,2,3)", "\"longer than eight\"", "{1,2}"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "S1", Corvane::kTestRuleClass, 6, names, values), 0);
  Sample s;
  s.list = "kept";
  std::vector<int> codes;
  tessun::readRows(
      rows(), {"Count", "Length", "On?", "Where", "Name", "Items", "Twice"},
      [](const char* parameter) { return std::string("root:S1:") + parameter + ":"; },
      [&](int rc) {
        codes.push_back(rc);
        return rc == 0;
      },
      &s);
  // The point row's condition does not hold yet, the rows of literal text
  // and of a computed value are not read.
  EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(s.count, 7);
  EXPECT_DOUBLE_EQ(s.length, 2.25);
  EXPECT_TRUE(s.on);
  EXPECT_STREQ(s.name, "longer ");
  EXPECT_EQ(s.list, "kept");
  s.withPoint = true;
  tessun::readRows(
      rows(), {"Where"}, [](const char* parameter) { return std::string("root:S1:") + parameter + ":"; },
      [](int rc) { return rc == 0; }, &s);
  EXPECT_DOUBLE_EQ(s.point[1], 2.0);
  host::resetSession();
}

// A value written in one of two forms, and a pair of parameters made
// together: the second form is left out while its flag holds, and the pair
// is made once, where its row stands, with both of its names.
struct Either {
  bool asText = false;
  bool withPair = true;
  int made = 0;  // how often the pair was made
};

const std::vector<tessun::ParamRow<Either>>& eitherRows() {
  using L = tessun::Literal;
  using Row = tessun::ParamRow<Either>;
  static const std::vector<Row> kRows = {
      {"Value_text", L::kText, [](const Either&) { return tessun::RuleValue("{a}"); }, &Either::asText},
      Row{"Value", L::kInteger, [](const Either&) { return tessun::RuleValue(4); }}.unless(&Either::asText),
      Row::pair("Objects", "Objects_collector",
                [](const Either& e) {
                  ++const_cast<Either&>(e).made;
                  return std::make_pair(std::string("{o1,o2}"), std::string("{c}"));
                },
                &Either::withPair),
      {"After", L::kFlagTitle, [](const Either& e) { return tessun::RuleValue(e.made == 1); }},
  };
  return kRows;
}

TEST(RuleSchema, ARowInOneOfTwoFormsAndAPairMadeTogether) {
  struct Case {
    bool asText;
    bool withPair;
    std::vector<std::string> names;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {false, true, {"Value", "Objects", "Objects_collector", "After"}, {"4", "{o1,o2}", "{c}", "True"}},
      {true, true, {"Value_text", "Objects", "Objects_collector", "After"}, {"{a}", "{o1,o2}", "{c}", "True"}},
      {false, false, {"Value", "After"}, {"4", "False"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asText) + std::to_string(c.withPair));
    Either e;
    e.asText = c.asText;
    e.withPair = c.withPair;
    EXPECT_EQ(tessun::rowNames(eitherRows(), e), c.names);
    tessun::ParameterList list;
    tessun::writeRows(eitherRows(), e, &list);
    EXPECT_EQ(list.names(), c.names);
    EXPECT_EQ(list.values(), c.values);
    EXPECT_EQ(e.made, c.withPair ? 1 : 0);
  }
}

// A value held inside the data (an element of an array field) is written
// from its place and read back into it; a read through the instance stores
// what the instance answers for each field row written for the data, in the
// order asked, and asks nothing of rows of literal text or rows not written.
struct Held {
  bool withLast = false;
  int levels[3] = {0, 0, 0};
  int flag = 0;  // a flag kept as an integer
  std::string text;
};

TEST(RuleSchema, ARowHeldInsideTheDataAndAReadThroughTheInstance) {
  using L = tessun::Literal;
  using Row = tessun::ParamRow<Held>;
  const std::vector<Row> rows = {
      Row::held("First", L::kInteger, [](Held& h) -> int& { return h.levels[0]; }),
      Row::held("Second", L::kInteger, [](Held& h) -> int& { return h.levels[1]; }),
      Row::held("Last", L::kInteger, [](Held& h) -> int& { return h.levels[2]; }, &Held::withLast),
      {"Text", L::kText, &Held::text},
      Row::held("Flag?", L::kFlagUpper, [](Held& h) -> int& { return h.flag; }),
  };
  Held h;
  h.levels[0] = 4;
  h.levels[1] = 7;
  h.levels[2] = 9;
  h.flag = 2;
  tessun::ParameterList list;
  tessun::writeRows(rows, h, &list);
  EXPECT_EQ(list.names(), (std::vector<std::string>{"First", "Second", "Text", "Flag?"}));
  EXPECT_EQ(list.values(), (std::vector<std::string>{"4", "7", "", "TRUE"}));

  std::vector<std::string> asked;
  auto valueOf = [&](const Row& row) {
    asked.push_back(row.name);
    return tessun::RuleValue(static_cast<int>(10 * asked.size()));
  };
  Held back;
  tessun::readRowsThrough<Held>(rows, {"Second", "Text", "Last", "First"}, valueOf, &back);
  EXPECT_EQ(asked, (std::vector<std::string>{"Second", "First"}));
  EXPECT_EQ(back.levels[0], 20);
  EXPECT_EQ(back.levels[1], 10);
  EXPECT_EQ(back.levels[2], 0);
  back.withLast = true;
  tessun::readRowsThrough<Held>(rows, {"Last"}, valueOf, &back);
  EXPECT_EQ(back.levels[2], 30);
  // A flag kept as an integer reads back as 1 or 0.
  for (bool on : {true, false}) {
    tessun::RuleValue value(on);
    tessun::readRowsThrough<Held>(rows, {"Flag?"}, [&](const Row&) { return value; }, &back);
    EXPECT_EQ(back.flag, on ? 1 : 0);
  }
}

}  // namespace rule_schema_test
