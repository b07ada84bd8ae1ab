// Rule parameters as the writers build them: the literal texts of every
// kind of value (numbers, integers, flags, points, references, lists), the
// list of names and literals a child rule is created from, and the rule
// path a reader asks a parameter by. One definition, so that every writer
// writes a value of a kind the same way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/model.h"

namespace tessun {

// How a word of the rule language is spelled in a literal: flags are
// written true, True or TRUE and points point(...) or Point(...), as each
// rule class's writer has always written them.
enum class Spelling { kLower, kTitle, kUpper };

// The literal texts of a parameter's value.
std::string ruleFlag(bool on, Spelling spelling);
std::string ruleInteger(int value);
// A real as "%f" writes it.
std::string ruleNumber(double value);
// A real in the given printf pattern (one double).
std::string ruleNumber(const char* pattern, double value);
// point(x,y,z), each coordinate as "%f" writes it.
std::string rulePoint(const double p[3], Spelling spelling);
// vector(x,y,z), each component as "%f" writes it.
std::string ruleVector(const double v[3]);
// The reference text of a part object (ZR_reference_object); a failure
// is raised with its code.
std::string ruleReference(tag_t object);
// {a,b,c}: elements already in their literal form, joined by `separator`.
std::string ruleList(const std::vector<std::string>& elements, const char* separator = ",");
// {1,2,3}: integers.
std::string ruleIntegerList(const int* values, int count, const char* separator = ",");
// {"a","b"}: texts as string literals.
std::string ruleStringList(const char* const* texts, int count, const char* separator = ",");
// The same of texts held in fixed-size buffers.
template <std::size_t N>
std::string ruleStringList(const char (*texts)[N], int count, const char* separator = ",") {
  std::vector<const char*> pointers;
  for (int i = 0; i < count; ++i) pointers.push_back(texts[i]);
  return ruleStringList(pointers.data(), count, separator);
}

// The names and literals of an instance's parameters, in the order they
// are written.
class ParameterList {
 public:
  void add(const std::string& name, const std::string& value);
  // An expression parameter: a named part expression of the instance made
  // from `formula`; the parameter's value is the created expression's
  // name. A failure raises `code` (the parameter's own code, which sends
  // the user to the step that holds the value).
  void addExpression(const std::string& instance, const char* parameter, const char* formula, int unitType, int code);
  // Creates the child rule `instance` of class `ruleClass` under `parent`
  // in `part` with these parameters; returns the host's code.
  int createChildRule(tag_t part, const char* parent, const std::string& instance, const char* ruleClass) const;

  int count() const { return static_cast<int>(names_.size()); }
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::string>& values() const { return values_; }
  // The value written for `name`; null when there is none.
  const std::string* find(const std::string& name) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> values_;
};

// The rule path of a parameter for a reader: the instance's name chain
// (ending in a colon), the parameter and a colon. A path that does not fit
// a name buffer of `size` has been shown to the user and ends the read as
// an internal failure already reported.
std::string readerRulePath(const char* chain, const char* parameter, int size);
// "PREFIX" + instance + ":" + parameter + ":", the path of a parameter of
// an instance under the root ("root:" or "Root:", as the reader asks).
std::string instanceRulePath(const char* root, const std::string& instance, const char* parameter);

}  // namespace tessun
