// A rule instance's parameters declared once, as rows: the parameter's
// name as the rule class reads it, the literal form it is written in,
// where its value comes from (a field of the tool's gathered data, or a
// value computed from it) and the condition under which it is written (a
// flag of the same data). The writer walks the rows, readers read the
// field rows back with them, and tests compare an instance against them.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_params.h"

namespace tessun {

// The literal form of a row's value.
enum class Literal {
  kInteger,     // 12
  kNumber,      // 12.500000
  kFlagLower,   // true, false
  kFlagTitle,   // True, False
  kFlagUpper,   // TRUE, FALSE
  kPointLower,  // point(x,y,z)
  kPointTitle,  // Point(x,y,z)
  kVector,      // vector(x,y,z), held in the value's point
  kString,      // "text", quoted and escaped
  kText,        // the value is its literal text already (a reference, a list, an instance chain)
  kExpression,  // the value is a formula, made a part expression of the instance; the name is written
};

// A value as a row's source gives it; the row's literal form says which
// member counts.
struct RuleValue {
  RuleValue(int v) : integer(v) {}
  RuleValue(double v) : number(v) {}
  RuleValue(bool v) : flag(v) {}
  RuleValue(const double (&p)[3]) : point{p[0], p[1], p[2]} {}
  RuleValue(std::string t) : text(std::move(t)) {}
  RuleValue(const char* t) : text(t ? t : "") {}
  int integer = 0;
  double number = 0.0;
  bool flag = false;
  double point[3] = {0.0, 0.0, 0.0};
  std::string text;
};

// The literal text of a value in a form.
std::string ruleLiteral(Literal literal, const RuleValue& value);

// Reads the parameter at `path` in the row's form into `value`: integers,
// numbers, flags, points and strings, and for an expression parameter the
// formula of the expression it names (into the text); returns the rule
// engine's code. A row of literal text is never read back (kNotReadBack).
constexpr int kNotReadBack = -1;
int readRuleValue(Literal literal, const std::string& path, RuleValue* value);

template <typename Data>
struct ParamRow {
  // A field of the data, written as `literal` when `when` (a flag of the
  // data) is true or absent, and read back into the same field.
  template <typename T>
  ParamRow(const char* rowName, Literal rowLiteral, T Data::*field, bool Data::*rowWhen = nullptr)
      : name(rowName),
        literal(rowLiteral),
        source([field](const Data& d) { return RuleValue(d.*field); }),
        sink([field](Data& d, const RuleValue& v) { store(d.*field, v); }),
        when(rowWhen) {}
  // A value computed from the data; not read back.
  ParamRow(const char* rowName, Literal rowLiteral, RuleValue (*computed)(const Data&), bool Data::*rowWhen = nullptr)
      : name(rowName), literal(rowLiteral), source(computed), when(rowWhen) {}
  // An expression parameter: the formula (a text field of the data, or a
  // text computed from it) made a part expression of the instance, of the
  // unit type; a formula that cannot be made raises `failureCode`, the
  // parameter's own code.
  template <typename Formula>
  static ParamRow expression(const char* rowName, Formula formula, int unitType, int failureCode,
                             bool Data::*rowWhen = nullptr) {
    ParamRow row(rowName, Literal::kExpression, formula, rowWhen);
    row.sink = nullptr;
    row.unit = unitType;
    row.code = failureCode;
    return row;
  }

  // Two parameters made together as the row is written, such as a
  // geometry list and its collector whose objects are brought into the
  // part as they are written: `made` gives both values, in the rows' order
  // with the other rows' host calls.
  static ParamRow pair(const char* firstName, const char* secondName,
                       std::pair<std::string, std::string> (*made)(const Data&), bool Data::*rowWhen = nullptr) {
    ParamRow row(firstName, Literal::kText, static_cast<RuleValue (*)(const Data&)>(nullptr), rowWhen);
    row.second = secondName;
    row.madeTogether = made;
    return row;
  }
  // A value held inside the data, such as an element of an array field or
  // a member of a record the data points at: `place` (a function of the
  // data that gives a reference to it) says where it is; it is written from
  // there and read back into it. A flag held in an integer is written true
  // for any value but 0 and read back as 1 or 0.
  template <typename Place>
  static ParamRow held(const char* rowName, Literal rowLiteral, Place place, bool Data::*rowWhen = nullptr) {
    ParamRow row(rowName, rowLiteral, static_cast<RuleValue (*)(const Data&)>(nullptr), rowWhen);
    // Writing only reads the place.
    row.source = [place, rowLiteral](const Data& d) { return heldValue(rowLiteral, place(const_cast<Data&>(d))); };
    row.sink = [place, rowLiteral](Data& d, const RuleValue& v) { storeHeld(rowLiteral, place(d), v); };
    return row;
  }

  // The row left out while this flag of the data is true (besides `when`):
  // of a pair of rows that write a value in two forms, the second.
  ParamRow unless(bool Data::*flag) const {
    ParamRow row(*this);
    row.notWhen = flag;
    return row;
  }

  bool writtenFor(const Data& d) const { return (when == nullptr || d.*when) && (notWhen == nullptr || !(d.*notWhen)); }
  // Whether a reader reads the row back into its field: a field row of a
  // form the rule engine reads (literal text, such as references and
  // lists, has readers of its own).
  bool readsBack() const { return sink && literal != Literal::kText && literal != Literal::kExpression; }

  const char* name;
  Literal literal;
  std::function<RuleValue(const Data&)> source;
  std::function<void(Data&, const RuleValue&)> sink;  // empty: not read back
  bool Data::*when;
  int unit = 0;  // an expression's unit type
  int code = 0;  // an expression's failure code
  bool Data::*notWhen = nullptr;
  const char* second = nullptr;  // a pair's second name
  std::function<std::pair<std::string, std::string>(const Data&)> madeTogether;  // a pair's values

 private:
  static void store(int& out, const RuleValue& v) { out = v.integer; }
  static void store(double& out, const RuleValue& v) { out = v.number; }
  static void store(bool& out, const RuleValue& v) { out = v.flag; }
  static void store(double (&out)[3], const RuleValue& v) {
    for (int i = 0; i < 3; ++i) out[i] = v.point[i];
  }
  static void store(std::string& out, const RuleValue& v) { out = v.text; }
  static bool isFlag(Literal literal) {
    return literal == Literal::kFlagLower || literal == Literal::kFlagTitle || literal == Literal::kFlagUpper;
  }
  template <typename T>
  static RuleValue heldValue(Literal, const T& value) {
    return RuleValue(value);
  }
  static RuleValue heldValue(Literal literal, const int& value) {
    return isFlag(literal) ? RuleValue(value != 0) : RuleValue(value);
  }
  template <typename T>
  static void storeHeld(Literal, T& out, const RuleValue& v) {
    store(out, v);
  }
  static void storeHeld(Literal literal, int& out, const RuleValue& v) {
    out = isFlag(literal) ? (v.flag ? 1 : 0) : v.integer;
  }
  // A text buffer takes what fits, terminated.
  template <std::size_t N>
  static void store(char (&out)[N], const RuleValue& v) {
    const std::size_t n = v.text.size() < N - 1 ? v.text.size() : N - 1;
    v.text.copy(out, n);
    out[n] = '\0';
  }
};

// Adds the parameters the rows write for `data`, in the rows' order; the
// expressions are made for `instance` as their rows come.
template <typename Data>
void writeRows(const std::vector<ParamRow<Data>>& rows, const Data& data, ParameterList* list,
               const std::string& instance = std::string()) {
  for (const ParamRow<Data>& row : rows) {
    if (!row.writtenFor(data)) continue;
    if (row.madeTogether) {
      const std::pair<std::string, std::string> values = row.madeTogether(data);
      list->add(row.name, values.first);
      list->add(row.second, values.second);
    } else if (row.literal == Literal::kExpression)
      list->addExpression(instance, row.name, row.source(data).text.c_str(), row.unit, row.code);
    else
      list->add(row.name, ruleLiteral(row.literal, row.source(data)));
  }
}

// The names the rows write for `data`, in order.
template <typename Data>
std::vector<std::string> rowNames(const std::vector<ParamRow<Data>>& rows, const Data& data) {
  std::vector<std::string> names;
  for (const ParamRow<Data>& row : rows) {
    if (!row.writtenFor(data)) continue;
    names.push_back(row.name);
    if (row.second) names.push_back(row.second);
  }
  return names;
}

// An edit's write that keeps what the edited instance holds beyond it: the
// rows `data` does not write that the instance holds (a link to another
// tool's output, a value another tool wrote that this tool's pages do not
// show) are added to `list` as the instance holds them -- an expression
// row made again from its expression's formula, so that a link stays a
// link, a field row with the value read back. Rows of literal text, and
// names the list holds already, are left alone. `pathOf` gives a row's
// rule path in the edited instance; `found` judges the rule engine's code
// (a failure it raises ends the write); the expressions are made for
// `instance`. Call it after writeRows, while the edited instance is as it
// was.
template <typename Data>
void keepUnwrittenRows(const std::vector<ParamRow<Data>>& rows, const Data& data, const std::string& instance,
                       const std::function<std::string(const char*)>& pathOf, const std::function<bool(int)>& found,
                       ParameterList* list) {
  for (const ParamRow<Data>& row : rows) {
    if (row.writtenFor(data) || row.madeTogether || row.literal == Literal::kText || list->find(row.name)) continue;
    RuleValue value(0);
    if (!found(readRuleValue(row.literal, pathOf(row.name), &value))) continue;
    if (row.literal == Literal::kExpression)
      list->addExpression(instance, row.name, value.text.c_str(), row.unit, row.code);
    else
      list->add(row.name, ruleLiteral(row.literal, value));
  }
}

// Reads the field rows named in `names` that are written for `data` (as
// far as it is read so far) back into `data`, in the order of `names`.
// `pathOf` gives a parameter's rule path; `found` judges the rule engine's
// code: true stores the value, false leaves the field as it is (a
// parameter an older instance lacks), and a failure it raises ends the
// read.
template <typename Data>
void readRows(const std::vector<ParamRow<Data>>& rows, std::initializer_list<const char*> names,
              const std::function<std::string(const char*)>& pathOf, const std::function<bool(int)>& found,
              Data* data) {
  for (const char* wanted : names)
    for (const ParamRow<Data>& row : rows) {
      if (std::string(row.name) != wanted || !row.readsBack() || !row.writtenFor(*data)) continue;
      RuleValue value(0);
      if (found(readRuleValue(row.literal, pathOf(row.name), &value))) row.sink(*data, value);
    }
}

// Reads the field rows named in `names` that are written for `data` (as
// far as it is read so far) back into `data`, in the order of `names`,
// through the instance itself: `valueOf` asks the instance for a row's
// value by the row's name, in the row's literal form, as a reader does that
// holds the instance rather than its rule path; what it answers for a
// parameter the instance lacks is stored as it answers it, and a failure
// it raises ends the read.
template <typename Data>
void readRowsThrough(const std::vector<ParamRow<Data>>& rows, std::initializer_list<const char*> names,
                     const std::function<RuleValue(const ParamRow<Data>&)>& valueOf, Data* data) {
  for (const char* wanted : names)
    for (const ParamRow<Data>& row : rows) {
      if (std::string(row.name) != wanted || !row.readsBack() || !row.writtenFor(*data)) continue;
      row.sink(*data, valueOf(row));
    }
}

}  // namespace tessun
