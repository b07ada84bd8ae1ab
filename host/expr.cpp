// Host expression service: a small recursive-descent evaluator over the
// parts' named expressions, creation of expressions in the work part, and
// the last-failure record the expression error dialog reads.
#include "host/internal/clearance.h"
#include "host/internal/expr.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/modelindex.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/internal/undo.h"

namespace {

constexpr int kSyntax = 1050000;
constexpr int kUnknownName = 1050001;
constexpr int kDivisionByZero = 1050002;
constexpr int kInvalidName = 1050004;
constexpr int kUnknownUnit = 1050005;
constexpr int kCircular = 1050006;
constexpr int kEmpty = 1050007;
constexpr int kUnknownUnitType = 1050008;
constexpr int kNotFinite = 1050009;
constexpr int kInvalidTag = 630001;
constexpr int kExprNoWorkPart = 630002;

const double kPi = std::acos(-1.0);

// Unit suffixes: the factor to millimetres for lengths, to degrees for angles.
struct UnitSuffix {
  const char* name;
  double factor;
  bool length;
};
const UnitSuffix kSuffixes[] = {
    {"mm", 1.0, true},   {"cm", 10.0, true},        {"m", 1000.0, true}, {"in", 25.4, true},
    {"ft", 304.8, true}, {"deg", 1.0, false}, {"rad", 180.0 / kPi, false},
};

const char* const kUnitTypeNames[] = {"none", "length", "angle"};

// A failure: the code, and the text and part of the expression that failed.
struct Failure {
  int code;
  std::string text;
  tag_t part;
};

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool validName(const char* name) {
  if (!name || !isNameStart(name[0])) return false;
  for (const char* p = name; *p; ++p)
    if (!isNameChar(*p)) return false;
  return true;
}

host::Part* partByName(const std::string& name) {
  for (auto& [tag, part] : host::session().model.parts)
    if (part.name == name) return &part;
  return nullptr;
}

// Evaluates one formula text in a part. Names are looked up and evaluated
// from their formulas as they are met; `active_` holds the expressions being
// evaluated, so that a name met again is a circular reference.
class Evaluator {
 public:
  // Evaluates `text` as the formula of the expression `name` of `part`
  // (an empty name for a text that is not a named expression).
  double evaluate(host::Part& part, const std::string& name, const std::string& text) {
    Frame outer = frame_;
    frame_ = Frame{&part, text, name, 0};
    double value = 0.0;
    try {
      skipSpace();
      if (atEnd()) fail(kEmpty);
      value = parseSum();
      skipSpace();
      if (!atEnd()) fail(kSyntax);
      // An overflowing number or product (1e999, 1e200 * 1e200) has no
      // value a part can keep.
      if (!std::isfinite(value)) fail(kNotFinite);
    } catch (...) {
      frame_ = outer;
      throw;
    }
    frame_ = outer;
    return value;
  }

 private:
  struct Frame {
    host::Part* part;
    std::string text;
    std::string name;
    std::size_t pos;
  };

  [[noreturn]] void fail(int code) {
    std::string shown = frame_.name.empty() ? frame_.text : frame_.name + "=" + frame_.text;
    throw Failure{code, shown, frame_.part->tag};
  }

  bool atEnd() const { return frame_.pos >= frame_.text.size(); }
  char peek() const { return atEnd() ? '\0' : frame_.text[frame_.pos]; }
  // Skips blanks and a "//" comment, which runs to the end of its line
  // ("1//step create or not" is 1).
  void skipSpace() {
    for (;;) {
      while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) ++frame_.pos;
      if (frame_.text.compare(frame_.pos, 2, "//") != 0) return;
      const std::size_t end = frame_.text.find('\n', frame_.pos);
      frame_.pos = end == std::string::npos ? frame_.text.size() : end;
    }
  }

  double parseSum() {
    double value = parseProduct();
    for (;;) {
      skipSpace();
      char op = peek();
      if (op != '+' && op != '-') return value;
      ++frame_.pos;
      double rhs = parseProduct();
      value = op == '+' ? value + rhs : value - rhs;
    }
  }

  double parseProduct() {
    double value = parseUnary();
    for (;;) {
      skipSpace();
      char op = peek();
      if (op != '*' && op != '/') return value;
      ++frame_.pos;
      double rhs = parseUnary();
      if (op == '*') {
        value *= rhs;
      } else {
        if (rhs == 0.0) fail(kDivisionByZero);
        value /= rhs;
      }
    }
  }

  double parseUnary() {
    // Every nesting (a parenthesis, a sign, a name evaluated from its
    // formula) passes here: a text nested deeper than kMaxNesting is refused
    // as a syntax error instead of running the evaluator out of stack.
    struct Nest {
      explicit Nest(int& depth) : depth_(depth) { ++depth_; }
      ~Nest() { --depth_; }
      int& depth_;
    } nest(depth_);
    if (depth_ > kMaxNesting) fail(kSyntax);
    skipSpace();
    if (peek() == '-') {
      ++frame_.pos;
      return -parseUnary();
    }
    if (peek() == '+') {
      ++frame_.pos;
      return parseUnary();
    }
    return parsePrimary();
  }

  double parsePrimary() {
    skipSpace();
    char c = peek();
    if (c == '(') {
      ++frame_.pos;
      double value = parseSum();
      skipSpace();
      if (peek() != ')') fail(kSyntax);
      ++frame_.pos;
      return value;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return parseNumber();
    if (isNameStart(c)) return parseName();
    fail(kSyntax);
  }

  std::string readName() {
    std::size_t start = frame_.pos;
    while (!atEnd() && isNameChar(peek())) ++frame_.pos;
    return frame_.text.substr(start, frame_.pos - start);
  }

  bool digitAt(std::size_t i) const {
    return i < frame_.text.size() && std::isdigit(static_cast<unsigned char>(frame_.text[i]));
  }

  double parseNumber() {
    const std::string& t = frame_.text;
    std::size_t start = frame_.pos, i = start;
    bool digits = false;
    while (digitAt(i)) ++i, digits = true;
    if (i < t.size() && t[i] == '.') {
      ++i;
      while (digitAt(i)) ++i, digits = true;
    }
    if (!digits) fail(kSyntax);
    // An exponent only when digits follow; "2em" is 2 with the suffix "em".
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
      std::size_t j = i + 1;
      if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
      if (digitAt(j)) {
        i = j;
        while (digitAt(i)) ++i;
      }
    }
    double value = std::strtod(t.substr(start, i - start).c_str(), nullptr);
    frame_.pos = i;
    skipSpace();
    if (!isNameStart(peek())) return value;
    std::string suffix = readName();
    for (const UnitSuffix& u : kSuffixes) {
      if (suffix != u.name) continue;
      if (!u.length) return value * u.factor;
      return frame_.part->units == PART_UNITS_INCH ? value * u.factor / 25.4 : value * u.factor;
    }
    fail(kUnknownUnit);
  }

  double parseName() {
    std::string first = readName();
    host::Part* part = frame_.part;
    std::string name = first;
    if (frame_.text.compare(frame_.pos, 2, "::") == 0) {
      frame_.pos += 2;
      if (!isNameStart(peek())) fail(kSyntax);
      name = readName();
      part = partByName(first);
      if (!part) fail(kUnknownName);
    }
    auto it = part->expressions.find(name);
    if (it == part->expressions.end()) fail(kUnknownName);
    std::pair<tag_t, std::string> key(part->tag, name);
    if (active_.count(key)) fail(kCircular);
    active_.insert(key);
    double value = evaluate(*part, name, it->second.formula);
    active_.erase(key);
    if (part != frame_.part && it->second.unitType == kUnitTypeNames[EXP_UNIT_LENGTH] &&
        part->units != frame_.part->units)
      value = zr_convert_unit(value, part->units == PART_UNITS_INCH ? ZR_UNIT_INCH : ZR_UNIT_MM,
                              frame_.part->units == PART_UNITS_INCH ? ZR_UNIT_INCH : ZR_UNIT_MM);
    return value;
  }

  static constexpr int kMaxNesting = 500;
  int depth_ = 0;
  Frame frame_{nullptr, std::string(), std::string(), 0};
  std::set<std::pair<tag_t, std::string>> active_;
};

void clearErrorData() {
  host::session().lastExpressionErrorText.clear();
  host::session().lastExpressionErrorPart = NULL_TAG;
}

// Evaluates a text in a part and records the failing expression for
// EXP_ask_error_data. Returns 0 or the code.
int evaluateIn(host::Part& part, const std::string& text, double* value) {
  Evaluator evaluator;
  try {
    *value = evaluator.evaluate(part, std::string(), text);
    return 0;
  } catch (const Failure& f) {
    host::session().lastExpressionErrorText = f.text;
    host::session().lastExpressionErrorPart = f.part;
    *value = 0.0;
    return f.code;
  }
}

std::string freeName(const host::Part& part, const std::string& base) {
  if (!part.expressions.count(base)) return base;
  return base + "_" + std::to_string(host::lowestFreeSuffix(part, base));
}

// The number n of a name base_n (n >= 1, written without leading zeros), or 0.
int suffixOf(const std::string& name, const std::string& base) {
  if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '_')
    return 0;
  const std::string digits = name.substr(base.size() + 1);
  if (digits.size() > 9 || digits[0] == '0') return 0;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(digits);
}

// Whether the expression is named by a parameter of the owner instance and
// by no parameter of any other instance: the owner's own expression, which
// writing the owner again may reuse.
bool ownedBy(const host::Part& part, const std::string& name, const char* owner) {
  bool byOwner = false;
  for (const host::RuleInstance& r : part.rules)
    for (const host::RuleParam& q : r.params) {
      if (q.value != name) continue;
      if (owner && r.name == owner) byOwner = true;
      else return false;
    }
  return byOwner;
}

// Gives an owner's expression of this base name the new formula, unless the
// formula then refers to itself. Returns whether it did.
bool reuseOwned(host::Part& part, const std::string& base, const char* owner, const std::string& text,
                int unitType, std::string* created, tag_t* tag) {
  // Only a name a parameter of the owner gives can be the owner's: the
  // owner's names, read once, spare a look through every instance for each
  // of the base name's many expressions.
  std::set<std::string> namedByOwner;
  for (const host::RuleInstance& r : part.rules)
    if (owner && r.name == owner)
      for (const host::RuleParam& q : r.params) namedByOwner.insert(q.value);
  // The candidates: the base name, then base_1, base_2, ... up to the first
  // free one, in that order; only those the owner names can be taken.
  if (namedByOwner.empty()) return false;
  const int free = host::lowestFreeSuffix(part, base);
  std::map<int, std::string> candidates;
  for (const std::string& name : namedByOwner) {
    const int n = name == base ? 0 : suffixOf(name, base);
    if ((n > 0 || name == base) && n < free) candidates.emplace(n, name);
  }
  for (const auto& [n, name] : candidates) {
    if (!part.expressions.count(name) || !ownedBy(part, name, owner)) continue;
    host::Expression old = part.expressions[name];
    host::journalExpression(part.tag, name);
    part.expressions[name] = host::Expression{name, text, kUnitTypeNames[unitType]};
    double value = 0.0;
    if (evaluateIn(part, name, &value) != 0) {
      part.expressions[name] = old;
      continue;
    }
    *created = name;
    if (tag_t found = host::highestNamedObject(part, host::kTypeExpression, name)) *tag = found;
    return true;
  }
  return false;
}

int createExpression(const char* owner, const char* baseName, const char* formula, int unitType,
                     std::string* created, tag_t* tag) {
  host::Part* part = host::findPart(host::session().model.workPart);
  if (!part) return kExprNoWorkPart;
  if (!validName(baseName)) return kInvalidName;
  if (unitType < EXP_UNIT_NONE || unitType > EXP_UNIT_ANGLE) return kUnknownUnitType;
  std::string text = formula ? formula : "";
  double value = 0.0;
  if (int code = evaluateIn(*part, text, &value)) return code;
  if (reuseOwned(*part, baseName, owner, text, unitType, created, tag)) return 0;
  std::string name = freeName(*part, baseName);
  host::journalExpression(part->tag, name);
  part->expressions[name] = host::Expression{name, text, kUnitTypeNames[unitType]};
  host::indexExpressionAdded(part->tag);
  host::Entity object;
  object.type = host::kTypeExpression;
  object.name = name;
  *tag = host::addObject(part->tag, object);
  *created = name;
  return 0;
}

}  // namespace

int ZR_create_expression_value_units(const char* owner, const char* baseName, char* formula, int unitType,
                                     char** createdName) {
  *createdName = nullptr;
  clearErrorData();
  if (int code = host::fault("ZR_create_expression_value_units", true)) return code;
  std::string name;
  tag_t tag = NULL_TAG;
  int code = createExpression(owner, baseName, formula, unitType, &name, &tag);
  if (code == 0) *createdName = SM_string_copy(name.c_str());
  return code;
}

int ZR_create_expression_value_units2(const char* owner, const char* baseName, char* formula, int unitType,
                                      char** createdName, tag_t* expression, char** secondName) {
  *createdName = nullptr;
  *secondName = nullptr;
  *expression = NULL_TAG;
  clearErrorData();
  if (int code = host::fault("ZR_create_expression_value_units2", true)) return code;
  std::string name;
  tag_t tag = NULL_TAG;
  int code = createExpression(owner, baseName, formula, unitType, &name, &tag);
  if (code) return code;
  *createdName = SM_string_copy(name.c_str());
  *secondName = SM_string_copy((host::workPart().name + "::" + name).c_str());
  *expression = tag;
  return 0;
}

int UI_FEAT_check_exp_strings(int count, double values[], char* texts[], int* failingIndex, bool emptyIsZero) {
  *failingIndex = -1;
  for (int i = 0; i < count; ++i) values[i] = 0.0;
  clearErrorData();
  if (int code = host::fault("UI_FEAT_check_exp_strings", true)) return code;
  host::Part* part = host::findPart(host::session().model.workPart);
  if (!part) return kExprNoWorkPart;
  for (int i = 0; i < count; ++i) {
    std::string text = texts[i] ? texts[i] : "";
    if (emptyIsZero && text.find_first_not_of(" \t") == std::string::npos) continue;
    if (int code = evaluateIn(*part, text, &values[i])) {
      *failingIndex = i;
      return code;
    }
  }
  return 0;
}

void EXP_ask_error_data(char** text, tag_t* expPart) {
  const host::Session& s = host::session();
  // The owner tells whether a failure is on record; its text may be empty.
  *text = s.lastExpressionErrorPart == NULL_TAG ? nullptr : SM_string_copy(s.lastExpressionErrorText.c_str());
  *expPart = s.lastExpressionErrorPart;
}

tag_t EXP_ask_part_of_exp_part(tag_t expPart) {
  if (host::findPart(expPart)) return expPart;
  const host::Entity* object = host::viewObject(expPart);
  if (object && object->type == host::kTypeExpression) return object->part;
  return NULL_TAG;
}

int EXP_ask_value(tag_t part, const char* name, double* value) {
  *value = 0.0;
  clearErrorData();
  if (int code = host::fault("EXP_ask_value", true)) return code;
  host::Part* p = host::findPart(part);
  if (!p) return kInvalidTag;
  if (!name || !p->expressions.count(name)) return kUnknownName;
  // Evaluated as a reference to the name, so that a cycle back to it is seen
  // and a failing formula is reported as "<name>=<formula>".
  return evaluateIn(*p, name, value);
}

int EXP_ask_exp_tag_of_var(tag_t part, const char* name, tag_t* expression) {
  *expression = NULL_TAG;
  if (int code = host::fault("EXP_ask_exp_tag_of_var", true)) return code;
  host::Part* p = host::findPart(part);
  if (!p) return kInvalidTag;
  if (name && p->expressions.count(name)) *expression = host::highestNamedObject(*p, host::kTypeExpression, name);
  return 0;
}

int EXP_create_exp_tag(tag_t part, const char* text, tag_t* expression) {
  *expression = NULL_TAG;
  if (int code = host::fault("EXP_create_exp_tag", true)) return code;
  return host::createExpressionObject(part, text, expression);
}

int host::createExpressionObject(tag_t part, const char* text, tag_t* expression) {
  *expression = NULL_TAG;
  host::Part* p = host::findPart(part);
  if (!p) return kInvalidTag;
  const std::string t = text ? text : "";
  const std::size_t equals = t.find('=');
  if (equals == std::string::npos) return kInvalidName;
  const std::string name = t.substr(0, equals), formula = t.substr(equals + 1);
  if (!validName(name.c_str()) || p->expressions.count(name)) return kInvalidName;
  double value = 0.0;
  if (int code = evaluateIn(*p, formula, &value)) return code;
  host::journalExpression(p->tag, name);
  p->expressions[name] = host::Expression{name, formula, kUnitTypeNames[EXP_UNIT_NONE]};
  host::indexExpressionAdded(p->tag);
  host::Entity object;
  object.type = host::kTypeExpression;
  object.name = name;
  *expression = host::addObject(p->tag, object);
  return 0;
}

int EXP_delete_exp_tag(tag_t expression) {
  if (int code = host::fault("EXP_delete_exp_tag", true)) return code;
  for (auto& [t, part] : host::session().model.parts) {
    auto it = part.objects.find(expression);
    if (it == part.objects.end()) continue;
    if (it->second.type != host::kTypeExpression) return kInvalidTag;
    host::deleteEntity(expression);
    return 0;
  }
  return kInvalidTag;
}

namespace host {
int expressionValue(Part& part, const std::string& name, double* value) {
  *value = 0.0;
  clearErrorData();
  if (!part.expressions.count(name)) return kUnknownName;
  return evaluateIn(part, name, value);
}
}  // namespace host

int EXP_ask_formula(tag_t part, const char* name, char** formula) {
  *formula = nullptr;
  if (int code = host::fault("EXP_ask_formula", true)) return code;
  host::Part* p = host::findPart(part);
  if (!p) return kInvalidTag;
  auto it = name ? p->expressions.find(name) : p->expressions.end();
  if (it == p->expressions.end()) return kUnknownName;
  *formula = SM_string_copy(it->second.formula.c_str());
  return 0;
}
