// The emulator's own side of host/rules.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/internal/model.h"
#include "host/rules.h"

namespace host {

// A rule or parameter name in lower case: the rule engine matches names
// without regard to case.
std::string lowerName(std::string s);
// Whether two names are the same to the rule engine (without regard to
// case), compared in place: the engine asks this for every parameter of
// every lookup.
bool sameName(const std::string& a, const std::string& b);

// A parsed rule-language literal: the value the programming interface
// hands out.
using RuleValue = KBL_rule_value_t;
// compute: parses a literal; raises code 620005 for text that is none.
RuleValue parseRuleLiteral(const std::string& text);
// compute: a number or integer literal's value as an int, truncated; false
// (*out untouched) for another kind or a value beyond an int's range, which
// a saved part may hold.
bool intOfRuleValue(const RuleValue& value, int* out);

// A host rule function a formula may call: given its arguments as parsed
// literals, it gives its value as a literal. Rule classes register theirs
// at load (one name each; a second registration aborts).
using RuleFunction = std::string (*)(const std::vector<RuleValue>& args);
void registerRuleFunction(const char* name, RuleFunction function);
// compute: the value of a rule formula as a literal: a literal stands for
// itself (as written), `name(arg, ...)` is the registered function's value.
// Raises 620005 for a formula that is neither, 620007 for a function the
// host does not know.
std::string evaluateRuleFormula(const std::string& formula);

// The instance of a part by name (case-insensitive), null when none.
RuleInstance* findRule(tag_t part, const std::string& name);
// model: a dynamic rule of the work part's root ("root:NAME:" reads it)
// holding the literal, made or replaced as ZR_RL_create_rule makes it,
// without its fault point. Returns 0 or the rule engine's code.
int setRootRule(const std::string& name, const std::string& literal);
// model: removes the work part's dynamic rule NAME; false when there is none.
bool eraseRootRule(const std::string& name);
// The instance a path names ("root:NAME:..." with any case of "root", or
// "NAME:..." relative to the work part's root), and the parameter name
// after it ("" when the path ends at the instance).
RuleInstance* resolveRulePath(const std::string& path, std::string* param);
// The same, for an instance only read: unlike the two above, which keep the
// instance they hand out in the undo journal, it keeps nothing.
const RuleInstance* readRulePath(const std::string& path, std::string* param);
// The instance of the work part whose instance object is `tag`.
RuleInstance* findRuleByTag(tag_t tag);

// What a host rule class does when an instance is written or updated: it
// makes the feature's geometry and sets the outputs the plug-in reads back.
using RuleClassBuild = void (*)(Part& part, RuleInstance& instance);
// What of an instance's inputs is gone or is no longer what the instance was
// made with (another instance it names deleted, a choice that instance no
// longer offers), as the update says it: "" while the instance is up to date.
using RuleClassInputsCheck = std::string (*)(const Part& part, const RuleInstance& instance);
// What the model update brings up to date in an instance before it checks
// its inputs: a reference the class follows by the name written beside it,
// when the object it names is gone and another of that name lives (what
// made the first made it anew). It journals the instance before it changes
// it.
using RuleClassFollow = void (*)(Part& part, RuleInstance& instance);
// A host rule class as the engine dispatches to it (the classes declare
// themselves through host/rule_classes/kit.h).
struct RuleClass {
  std::string name;                      // "%kz_zr_eyellipse", ...
  RuleClassBuild build = nullptr;        // null: the instance holds its parameters only
  // Outputs listing the entities a build made: removed with the entities
  // before the next build and when the instance is deleted.
  std::vector<std::string> madeOutputs;
  // Outputs a build sets afresh (child instances): dropped before a build.
  std::vector<std::string> rebuiltOutputs;
  // Default outputs (name, literal) set before each build.
  std::vector<std::pair<std::string, std::string>> defaults;
  // The members HK_RL_is_rule_in_class answers for.
  std::vector<std::string> members;
  // The entities the made outputs list are the feature's own geometry:
  // deleting the instance deletes them too (otherwise they stay as plain
  // geometry).
  bool madeGoWithInstance = false;
  // The plug-in's entry the host calls by name when a user deletes an
  // instance, before removing it: it takes the instance's feature, an
  // unused pointer and a status block (int (*)(tag_t, void*, int[3])).
  // "" when the class has none.
  std::string deleteAction;
  // The check of the instance's inputs that the model update runs (null:
  // none).
  RuleClassInputsCheck inputs = nullptr;
  // What the model update follows by name before that check (null: none).
  RuleClassFollow follow = nullptr;
};
void registerRuleClass(const RuleClass& ruleClass);
// model: what the model update does after the entities logged for deletion
// went: it brings up to date what each instance of the work part follows by
// name (its class's follow), checks each instance whose class checks its
// inputs and each feature whose builder class does, and shows one warning,
// "Update Warnings", naming each instance or feature that went out of date
// since it was built (committed) or last checked, with what it lost. The
// instance's output "%out_of_date" (a feature's Entity::outOfDate) keeps
// what was found (none while nothing is lost), so that each change is
// reported once; a build sets it afresh without a report (an instance
// written with an input that is missing already is its writer's to refuse).
void reviewRuleInputs();
// model: sets the instance's "%out_of_date" from its class's check, without
// a report (what a build does).
void markRuleInputs(Part& part, RuleInstance& inst);
// model: sets a committed feature's out-of-date mark from its builder
// class's check, without a report (what a commit does).
void markFeatureInputs(tag_t part, tag_t feature);
// The class of that name (without regard to case), null when the host does
// not know it.
const RuleClass* findRuleClass(const std::string& name);
// The rule class whose delete action is the plug-in's entry `entry`; null
// when no class names it.
const RuleClass* classDeletedBy(const std::string& entry);
// Whether the plug-in bound `name` as a function the rule language calls
// (KBL_register_external_function).
bool isExternalFunction(const std::string& name);
// model: deletes an object of the work part as a user deletes it in the
// host: a rule instance (given by its instance object or its feature) goes
// with its feature, and its class's made entities when they are its own
// geometry; any object goes with what it owns: a body's faces and the
// objects a rule or feature lists as its children, the objects whose owner
// it is, and what those own in turn. Expressions stay. Returns the names of
// what went, the instance or object first. The caller calls the class's
// delete action first.
std::vector<std::string> deleteAsUser(tag_t object);
// The instance an output expression of the part belongs to: the instance
// whose output names it (`exists` true), else the one whose output it was
// when that instance was deleted (`exists` false; the expression keeps it,
// Expression::outputOf). False when the part has no expression of that
// name, or it is and was no instance's output.
struct ExpressionOwner {
  std::string instance;
  std::string ruleClass;
  bool exists = false;
};
bool expressionOwner(const Part& part, const std::string& expression, ExpressionOwner* owner);
// model: an instance about to be removed: each expression of the part that
// an output of the instance names stays, and keeps the instance's name and
// class (journaled first).
void keepOutputExpressionsOwner(Part& part, const RuleInstance& instance);
// Numbered names. A name the part gives out from a base ("eyellipse",
// "SEAT_BELT_ANCHORAGE(") is the base and a number. Like object numbers,
// such numbers never go back in a part: the highest one the part has given
// under each base stays in its automatic-name counters (saved, undone with
// the rest), so that what a delete left behind (output expressions, plain
// geometry, validation objects, step markers, datasets, all named from the
// name that made them) is never met by a new instance of its name. A part
// saved before the counters were kept has its leftovers' numbers read from
// their names when it is read (Part::namesWhenRead).
//
// The number a name carries after a base (matched without regard to
// case): "eyellipse12_origin_line" after "eyellipse" is 12. -1 when the
// name does not go on from the base with a digit, or carries a number past
// the largest whole number.
long long numberAfterBase(const std::string& name, const std::string& base);
// The lowest number the part may give under a base: past its counter,
// past every number a live instance's name carries after the base, and
// past every number the part's objects and expressions carried after it
// when the part was read. What a run makes under the name it was given
// before its instance (step markers, expressions) does not count: the run
// asks again at its finish and must be given the same name.
long long firstNumberFree(const Part& part, const std::string& base);
// model: notes that the part gave a name: the counter of the name's base
// (the name without its trailing digits) keeps the highest number. The
// caller journals the part's fields first.
void noteNumberedName(Part& part, const std::string& name);
// model: notes that the part gave a number under a base.
void noteNumberGiven(Part& part, const std::string& base, long long number);
// model: removes what the instance's class made for it: the entities its
// made outputs list, and the outputs a build sets afresh.
void removeMadeEntities(Part& part, RuleInstance& instance);
// Sets (or replaces) an output of an instance.
void setRuleOutput(RuleInstance& instance, const std::string& name, const std::string& value);
// The value of a literal as a number: a number, or the name of an
// expression of the part (its value). False for anything else.
bool ruleLiteralNumber(const Part& part, const std::string& literal, double* out);
// The literal of a parameter or output of an instance, null when none.
const std::string* ruleValue(const RuleInstance& instance, const std::string& name);
// model: deletes an entity of the model; an expression's entity takes its
// expression with it, a rule instance its feature, a coordinate system its
// orientation matrix when no other object holds that matrix.
void deleteEntity(tag_t tag);

}  // namespace host
