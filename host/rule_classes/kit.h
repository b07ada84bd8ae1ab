// The shared kit host rule classes are written on: a class declares itself
// (its outputs with their meaning and default, its members, what it makes)
// in one table, and builds with the readers and writers below. Each class
// lives in a file of its own in this folder.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"

namespace host {
namespace kit {

// What an output is to the engine.
enum class Output {
  kValue,    // a value the build sets (or its default)
  kMade,     // a list of entities the build made: they go before the next build and with the instance
  kRebuilt,  // set afresh by every build (child instances): dropped before a build
  kRebuiltMade,  // both: a child's list of entities made
};

// An output a class declares: the name the plug-in reads (and a session
// overrides under outputs[CLASS][NAME]), what it means, and its default
// literal, which the engine sets before each build; null when the build
// computes it (the meaning says how) or leaves it to the reader's default.
struct OutputDecl {
  std::string name;
  std::string meaning;
  const char* fallback = nullptr;
  Output kind = Output::kValue;
};

// A host rule class: its name, what it stands for, its outputs, its members
// (HK_RL_is_rule_in_class) and its build (null: the instance holds its
// parameters only).
struct ClassDecl {
  const char* name;
  const char* meaning;
  std::vector<OutputDecl> outputs;
  std::vector<std::string> members;
  RuleClassBuild build = nullptr;
  // The entities the made outputs list go when the instance is deleted.
  bool madeGoWithInstance = false;
  // The plug-in's entry the delete action of an instance calls (by name,
  // with the instance's feature, an unused pointer and a status block)
  // before the host removes the instance; null when the class has none.
  const char* deleteAction = nullptr;
  // The check of its inputs the model update runs (null: none).
  RuleClassInputsCheck inputs = nullptr;
  // What the model update follows by name before that check (null: none).
  RuleClassFollow follow = nullptr;
};

// Registers the class with the rule engine and declares its outputs as
// stand-ins. Called from a static registrar of the class's file.
void declareRuleClass(const ClassDecl& decl);

// ---------------------------------------------------------------------------
// Reading parameters. Names match without regard to case; a list of
// candidates is tried in order (the current "_exp_v1" name first or last as
// the class reads it, then older names).

// The first candidate that holds a number: a number literal, or the name of
// an expression of the part (its value). `fallback` when none does.
double number(const Part& part, const RuleInstance& inst, std::initializer_list<const char*> names,
              double fallback);
// A whole-number parameter (a choice, a method, a count) as `number` reads
// it, cut to a whole number; `fallback` too when the number stored is not
// finite or lies beyond the range of one (a saved part may hold any).
int whole(const Part& part, const RuleInstance& inst, std::initializer_list<const char*> names, int fallback);
// A flag parameter: true when its literal is True in any case.
bool flag(const RuleInstance& inst, const char* name);
// A list parameter or output; empty when absent or not a list.
std::vector<RuleValue> list(const RuleInstance& inst, const std::string& name);
// The text of a string (or name) parameter or output; "" when absent.
std::string text(const RuleInstance& inst, const char* name);
// A number output a class computes: the session's stand-in value of
// `output` (host.outputs) when it gives one, else `fallback`, a rule literal;
// false when that value is no number.
bool outputNumber(const Part& part, const RuleInstance& inst, const char* output, const char* fallback,
                  double* value);
// The texts of a list parameter or output's items; empty when absent.
std::vector<std::string> texts(const RuleInstance& inst, const char* name);
// The objects of a list that exist in the session, in the list's order.
std::vector<tag_t> existing(const std::vector<tag_t>& tags);
// An integer parameter or output taken as an object's tag; 0 when none.
tag_t tagOf(const RuleInstance& inst, const char* name);
// The objects a selection designates: those the rules of the single smart
// collector that the collector parameter names select, else the objects of
// the list parameter (a collector parameter that is not a list of one
// collector, or absent, leaves the list).
std::vector<tag_t> objectsUsed(const RuleInstance& inst, const char* objects, const char* collector);
// The formula of the first candidate that names an expression of the part,
// read as a number (0 when the formula is not one); `fallback` when no
// candidate names an expression.
double expressionFormula(const Part& part, const RuleInstance& inst, std::initializer_list<const char*> names,
                         double fallback);

// What a feature needs of the eyellipse it was made from, as its wizard's
// filter lists the eyellipses it can use: eyellipse data that are valid
// and, for each field other than -1, the data as the field says (1 yes, 0
// no; the vehicle class 0 for class A, 1 for class B).
struct EyellipseNeeds {
  int ellipseForm = -1;    // given as ellipses
  int lineForm = -1;       // given as lines (the EEC vision points)
  int vehicleClass = -1;   // made for that vehicle class
  int saeEyePoints = -1;   // carrying the SAE eye and pivot points
  int eecEyePoints = -1;   // carrying the EEC eye points
  bool offers95 = false;   // not made for the 99th percentile alone
  bool fixedHead = false;  // not moved for head movement
};

// What a feature lost of the eyellipse of the part named `name`: "its
// eyellipse "NAME" no longer exists", or "its eyellipse "NAME" can no
// longer be used by it" when its data no longer meet `needs`; "" when
// neither.
std::string eyellipseLost(const Part& part, const std::string& name, const EyellipseNeeds& needs);
// What an instance made from an eyellipse lost of it: the eyellipse the
// parameter `reference` names ("root:NAME:", "NAME:" or the name as a
// string) gone or no longer meeting `needs` (eyellipseLost), else the
// percentile the parameter `percentile` (null: none) chose, 0 the 95th and
// 1 the 99th, no longer offered: the eyellipse carries a single percentile
// ("Population_Percentile" other than 5, both) and not that one. "" when
// none of these, or when the instance names no eyellipse.
std::string eyellipseInputs(const Part& part, const RuleInstance& inst, const char* reference,
                            const char* percentile, const EyellipseNeeds& needs);

// ---------------------------------------------------------------------------
// Writing outputs. A number that is not finite is never written: the
// build raises 630007, and the instance's creation fails with that code,
// leaving the part as it was.

std::string fmt(double value);                      // "%f"
std::string pointLiteral(const double p[3]);        // point(x, y, z)
std::string tagList(const std::vector<tag_t>& tags);  // {t1, t2}
// An output expression: the output names a part expression holding the
// value. Writing the instance again gives the expression it already names
// the new value, so renames and prefixes made since stay; a new one takes
// the output's name (or "<name>_<n>" when taken).
void outputExpression(Part& part, RuleInstance& inst, const char* output, double value, const char* unitType);

// ---------------------------------------------------------------------------
// Entities a class makes.

// model: a plain entity of the part named "<instance>_<suffix>" at `pos`
// (null: the origin), owned by the instance when `owned`, with the further
// geometry `data` (a line's end point, ...). Raises 630007 for a position or
// geometry that is not finite, nothing made.
tag_t makeEntity(Part& part, const RuleInstance& inst, int type, const std::string& suffix,
                 const double* pos = nullptr, bool owned = false, std::vector<double> data = {});

}  // namespace kit
}  // namespace host

// Declares a host rule class at load: HOST_RULE_CLASS(registrarName, decl).
#define HOST_RULE_CLASS(id, ...)                                      \
  namespace {                                                         \
  struct id##Registrar {                                              \
    id##Registrar() { host::kit::declareRuleClass(__VA_ARGS__); }     \
  } id##Registrar_;                                                   \
  }
