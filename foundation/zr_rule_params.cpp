// Rule parameters: literal texts, the parameter list of a child rule and
// the rule paths readers ask by.
#include "foundation/zr_rule_params.h"

#include <cstdio>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/rules.h"

namespace tessun {

namespace {

// Picks the spelling's word from the three given; a value outside the three enumerators falls past
// the switch and gets the lower-case word.
const char* spelled(Spelling spelling, const char* lower, const char* title, const char* upper) {
  switch (spelling) {
    case Spelling::kLower:
      return lower;
    case Spelling::kTitle:
      return title;
    case Spelling::kUpper:
      return upper;
  }
  return lower;
}

}  // namespace

// For example, on with Spelling::kTitle gives "True", and off with Spelling::kUpper gives "FALSE".
std::string ruleFlag(bool on, Spelling spelling) {
  return on ? spelled(spelling, "true", "True", "TRUE") : spelled(spelling, "false", "False", "FALSE");
}

std::string ruleInteger(int value) { return std::to_string(value); }

// "%f" always writes six decimals, so 12.5 becomes "12.500000".
std::string ruleNumber(double value) { return ruleNumber("%f", value); }

// Sized to the text, so that a large value keeps all its digits.
std::string ruleNumber(const char* pattern, double value) {
  // A null buffer with size 0 only counts the characters. For example, 1e20 under "%f" counts 28:
  // 21 digits, the point and six decimals. A negative count (an encoding failure) or 0 gives an
  // empty string.
  const int size = std::snprintf(nullptr, 0, pattern, value);
  if (size <= 0) return std::string();
  // One byte more for the terminator snprintf writes; the resize then drops it from the string.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(&text[0], text.size(), pattern, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// For example, {1, 2, 3} in lower case gives "point(1.000000,2.000000,3.000000)".
std::string rulePoint(const double p[3], Spelling spelling) {
  return std::string(spelled(spelling, "point", "Point", "POINT")) + "(" + ruleNumber(p[0]) + "," + ruleNumber(p[1]) +
         "," + ruleNumber(p[2]) + ")";
}

std::string ruleVector(const double v[3]) {
  return "vector(" + ruleNumber(v[0]) + "," + ruleNumber(v[1]) + "," + ruleNumber(v[2]) + ")";
}

std::string ruleReference(tag_t object) {
  char* text = nullptr;
  const int rc = ZR_reference_object(object, &text);
  // The text goes to HostString before the code is checked, so it is held on the raise path too; a
  // null text on success gives "".
  HostString held(text);
  if (rc != 0) ERROR_raise(rc);
  return text ? text : "";
}

std::string ruleList(const std::vector<std::string>& elements, const char* separator) {
  std::string text = "{";
  // The separator goes before every element but the first, so {"1","2"} with "," gives "{1,2}" and
  // no elements give "{}".
  for (std::size_t i = 0; i < elements.size(); ++i) text += (i ? separator : "") + elements[i];
  return text + "}";
}

std::string ruleIntegerList(const int* values, int count, const char* separator) {
  std::vector<std::string> elements;
  // A null array writes `count` zeros.
  for (int i = 0; i < count; ++i) elements.push_back(ruleInteger(values ? values[i] : 0));
  return ruleList(elements, separator);
}

std::string ruleStringList(const char* const* texts, int count, const char* separator) {
  std::vector<std::string> elements;
  // A null array, or a null element, is written as the literal of an empty text.
  for (int i = 0; i < count; ++i) elements.push_back(ruleStringLiteral(texts && texts[i] ? texts[i] : ""));
  return ruleList(elements, separator);
}

void ParameterList::add(const std::string& name, const std::string& value) {
  names_.push_back(name);
  values_.push_back(value);
}

void ParameterList::addExpression(const std::string& instance, const char* parameter, const char* formula, int unitType,
                                  int code) {
  // The formula is copied into a string of its own because the host call takes a writable char*; a
  // null formula becomes empty. A failure raises the parameter's code, not the host's.
  std::string text = formula ? formula : "";
  char* created = nullptr;
  const int rc = ZR_UTIL_create_expression(instance.c_str(), parameter, &text[0], unitType, &created);
  HostString held(created);
  if (rc != 0) ERROR_raise(code);
  add(parameter, created ? created : "");
}

int ParameterList::createChildRule(tag_t part, const char* parent, const std::string& instance,
                                   const char* ruleClass) const {
  // The pointers stay valid through the call because this const list is not changed meanwhile; add
  // keeps names_ and values_ the same length, so index i pairs them.
  std::vector<const char*> names, values;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    names.push_back(names_[i].c_str());
    values.push_back(values_[i].c_str());
  }
  return ZR_RL_create_child_rule(part, parent, instance.c_str(), ruleClass, count(), names.data(), values.data());
}

const std::string* ParameterList::find(const std::string& name) const {
  // The first name that matches wins; a later duplicate is never found.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return &values_[i];
  return nullptr;
}

std::string readerRulePath(const char* chain, const char* parameter, int size) {
  // The buffer has room for at least one character; a path rulePath cannot fit ends the read as an
  // already reported failure.
  std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 1));
  if (!rulePath(chain, parameter, text.data(), size))
    throw ReportedFailure(ERROR_INTERNAL_CODE, "A rule path does not fit the wizard's name buffers");
  return text.data();
}

// For example, root "root:", instance "eye1" and parameter "size" give "root:eye1:size:"; a null
// root or parameter counts as empty.
std::string instanceRulePath(const char* root, const std::string& instance, const char* parameter) {
  return std::string(root ? root : "") + instance + ":" + (parameter ? parameter : "") + ":";
}

}  // namespace tessun
