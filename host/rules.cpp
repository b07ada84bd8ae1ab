// Host rule engine: instances, paths, literals and typed queries.
#include "host/internal/rules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "host/error.h"
#include "host/expr.h"
#include "host/internal/modelindex.h"
#include "host/internal/numbers.h"
#include "host/eyedata.h"
#include "host/internal/blockui.h"
#include "host/internal/error.h"
#include "host/internal/expr.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/ui.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"

namespace {

// Result codes of the rule calls, either returned directly or raised with ERROR_raise and turned
// back into a return code by guarded or by a catch in the caller.
enum RuleError {
  kNotReady = 620001,
  kNoInstance = 620002,
  kNoParameter = 620003,
  kWrongType = 620004,
  kBadLiteral = 620005,
  kUnknownClass = 620006,
  kUnknownFunction = 620007,
  kNameTaken = 620008,
  kNoKernelBody = 620010,
  kNoDataFile = 620011,
  kNoObjectNumberLeft = 620012,
};

// The plug-in's functions the rule language calls by name.
std::vector<std::pair<std::string, KBL_external_function_t>>& externalFunctions() {
  // Allocated on first use and never deleted, so the list lasts until the process ends.
  // KBL_register_external_function appends to it, and evaluateRuleFormula searches it only after
  // the host's own rule functions.
  static auto* functions = new std::vector<std::pair<std::string, KBL_external_function_t>>;
  return *functions;
}

// The rule engine in create mode for the scope of a creation call, with the
// instance whose rule it evaluates; restores what was before, so nested
// calls and exceptions leave the engine as they found it.
class CreateScope {
 public:
  // The old caller is saved before the depth is raised and the new caller installed.
  // KBL_is_create_mode reads that depth, and evaluateRuleFormula hands ruleCaller to external
  // functions.
  explicit CreateScope(tag_t caller) : previous_(host::session().ruleCaller) {
    ++host::session().ruleCreateDepth;
    host::session().ruleCaller = caller;
  }
  // Undoes the constructor's two changes, so the depth returns to its earlier value even when an
  // exception leaves the scope.
  ~CreateScope() {
    --host::session().ruleCreateDepth;
    host::session().ruleCaller = previous_;
  }
  // Copying would run the restore twice and lower the depth below its starting value, so copies
  // are refused.
  CreateScope(const CreateScope&) = delete;
  CreateScope& operator=(const CreateScope&) = delete;

 private:
  tag_t previous_;
};

// Recursive-descent reader of one literal: strings, braced lists, numbers, booleans, point and
// vector forms, references and bare names. It holds a reference to the text, so the string must
// outlive the parser, as it does within parseRuleLiteral.
class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  // The whole text must be a single value followed only by blanks, so "1 2" or "{1} x" raises
  // kBadLiteral.
  host::RuleValue parseAll() {
    host::RuleValue v = value();
    skipSpace();
    if (pos_ != s_.size()) ERROR_raise(kBadLiteral);
    return v;
  }

 private:
  void skipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Skips blanks even when it answers false, so the position can move past whitespace without a
  // character being consumed.
  bool peek(char c) {
    skipSpace();
    return pos_ < s_.size() && s_[pos_] == c;
  }
  void expect(char c) {
    if (!peek(c)) ERROR_raise(kBadLiteral);
    ++pos_;
  }
  // The caller has already seen a sign, a dot or a digit. strtod reads as far as a number goes,
  // e.g. "1.5,2" yields 1.5 and leaves the position on the comma.
  double number() {
    skipSpace();
    const char* start = s_.c_str() + pos_;
    char* end = nullptr;
    double d = std::strtod(start, &end);
    // "inf", "nan" and numbers beyond a double's range are no literal: such
    // a value saved in a part could not be read back.
    if (end == start || !std::isfinite(d)) ERROR_raise(kBadLiteral);
    // Advances by exactly the characters strtod consumed, so the next token starts right after the
    // number.
    pos_ += static_cast<std::size_t>(end - start);
    return d;
  }

  // Picks the kind from the first non-blank character; an empty or all-blank remainder is no value
  // and raises.
  host::RuleValue value() {
    skipSpace();
    if (pos_ >= s_.size()) ERROR_raise(kBadLiteral);
    char c = s_[pos_];
    host::RuleValue v;
    // A backslash takes the next character literally, so the text "a\"b" reads as a"b. An
    // unterminated string, or one ending in a lone backslash, runs off the end and raises.
    if (c == '"') {
      ++pos_;
      v.kind = host::RuleValue::kString;
      for (;;) {
        if (pos_ >= s_.size()) ERROR_raise(kBadLiteral);
        char d = s_[pos_++];
        if (d == '"') break;
        if (d == '\\' && pos_ < s_.size()) d = s_[pos_++];
        v.text += d;
      }
      return v;
    }
    // Items are separated by commas, and "{}" gives an empty list. A comma before the brace, as in
    // "{1,}", is accepted and yields one item. A missing '}' makes the next value() call raise at
    // the end of the text.
    if (c == '{') {
      ++pos_;
      v.kind = host::RuleValue::kList;
      while (!peek('}')) {
        v.items.push_back(value());
        if (peek(',')) ++pos_;
        else if (!peek('}')) ERROR_raise(kBadLiteral);
      }
      ++pos_;
      return v;
    }
    // The kind follows the written text, not the value. "12" is kInteger with number 12.0, while
    // "12.0" and "1.2e1" are kNumber, though their integer field also holds 12.
    if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t start = pos_;
      double d = number();
      std::string lit = s_.substr(start, pos_ - start);
      // A whole number is an integer while a long holds it; beyond that it
      // stays a number, and its integer reading is 0, never a wrapped value.
      const bool fitsLong = d >= -9.2233720368547758e18 && d < 9.2233720368547758e18;
      // The bound is 2^63 as a double. "9223372036854775807" rounds to exactly that bound, fails
      // the strict test and becomes kNumber with integer 0, and "1e19" does the same.
      bool integral = lit.find_first_of(".eE") == std::string::npos && fitsLong;
      v.kind = integral ? host::RuleValue::kInteger : host::RuleValue::kNumber;
      v.number = d;
      // The cast truncates toward zero, so "2.9" keeps integer 2 beside number 2.9, and "-2.9"
      // keeps -2.
      v.integer = fitsLong ? static_cast<long>(d) : 0;
      return v;
    }
    // A word may hold letters, digits, '_', ':', '%' and '@', so "root:A:len:" or "%Bolt" is read
    // as one word. A text starting with any other character, such as '#', leaves the word empty
    // and raises.
    std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
                                s_[pos_] == ':' || s_[pos_] == '%' || s_[pos_] == '@'))
      ++pos_;
    std::string word = s_.substr(start, pos_ - start);
    if (word.empty()) ERROR_raise(kBadLiteral);
    // Keywords match in any case: "TRUE" and "False" are booleans.
    std::string lw = host::lowerName(word);
    if (lw == "true" || lw == "false") {
      v.kind = host::RuleValue::kBoolean;
      v.boolean = lw == "true";
      return v;
    }
    // "point" or "vector" is a form only when '(' follows; alone it stays a name. Exactly three
    // numbers with two commas and a closing parenthesis are required, so "point(1,2)" raises.
    if ((lw == "point" || lw == "vector") && peek('(')) {
      ++pos_;
      v.kind = lw == "point" ? host::RuleValue::kPoint : host::RuleValue::kVector;
      for (int i = 0; i < 3; ++i) {
        v.xyz[i] = number();
        if (i < 2) expect(',');
      }
      expect(')');
      return v;
    }
    v.text = word;
    // Only words beginning with "root:" or "@root:" in any case are references; everything else,
    // including "Bolt1:" or "%Bolt", is a kName.
    v.kind = (lw.rfind("root:", 0) == 0 || lw.rfind("@root:", 0) == 0) ? host::RuleValue::kReference
                                                                       : host::RuleValue::kName;
    return v;
  }

  // A reference, not a copy: the parser reads the caller's string in place.
  const std::string& s_;
  std::size_t pos_ = 0;
};

// Resolves the instance and parameter through readRulePath, then looks the parameter up through
// ruleValue (parameters before outputs). It raises kNoInstance, kNoParameter or the parser's
// kBadLiteral. A path naming only the instance asks for the empty name, which is where a dynamic
// rule of the part keeps its value.
host::RuleValue paramValue(const char* path) {
  std::string param;
  const host::RuleInstance* inst = host::readRulePath(path ? path : "", &param);
  if (!inst) ERROR_raise(kNoInstance);
  const std::string* value = host::ruleValue(*inst, param);
  if (!value) ERROR_raise(kNoParameter);
  return host::parseRuleLiteral(*value);
}

// Registry of host-side rule classes, filled by registerRuleClass and searched by case-blind name
// in findRuleClass and classDeletedBy.
std::vector<host::RuleClass>& ruleClasses() {
  static auto* classes = new std::vector<host::RuleClass>;
  return *classes;
}

// Case-blind membership test used for the class's member, made-output and rebuilt-output lists.
bool listed(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (host::sameName(n, name)) return true;
  return false;
}

// Builds an instance by its class: what an earlier build made goes, the
// class's default outputs are set, the class builds, and the session's
// overrides (outputs[CLASS][NAME] = literal) win over all of it.
void build(host::Part& part, host::RuleInstance& inst) {
  // An instance whose class is not registered, such as a dynamic rule with an empty class, is left
  // as it is with nothing built.
  const host::RuleClass* c = host::findRuleClass(inst.ruleClass);
  if (!c) return;
  // Done first so the entities of an earlier build are gone and the class's rebuilt outputs
  // dropped before new ones are written.
  host::removeMadeEntities(part, inst);
  // Defaults come before the class's build, so the build can overwrite any of them.
  for (const auto& [name, literal] : c->defaults) host::setRuleOutput(inst, name, literal);
  if (c->build) c->build(part, inst);
  // Session overrides come last and so win over both. A JSON string is stored as its raw text; any
  // other JSON value is stored as its dump, e.g. 5 becomes "5" and [1,2] becomes "[1,2]".
  const nlohmann::json& outputs = host::session().outputs;
  // contains is checked before operator[] because the object is const and the key must already
  // exist.
  if (outputs.contains(inst.ruleClass) && outputs[inst.ruleClass].is_object())
    for (auto& [name, value] : outputs[inst.ruleClass].items())
      host::setRuleOutput(inst, name, value.is_string() ? value.get<std::string>() : value.dump());
  // What the instance is made from now is what a later update compares
  // with: only a change after this build is reported.
  host::session().rulesBeingRewritten.erase(inst.tag);
  // With the rewrite flag cleared, the class's input check runs now and sets or clears the
  // out-of-date mark without a report, since markRuleInputs ignores the change flag.
  host::markRuleInputs(part, inst);
}

// Runs a call's fault point first; a nonzero code there is returned without running the body.
// After that, a Corvane exception from the body becomes its code and a normal finish gives 0.
// Exceptions of other types pass through.
template <typename F>
int guarded(const char* call, F body) {
  // Output parameters reset by the caller before guarded keep their reset values whenever this or
  // a raise inside the body returns a code.
  if (int rc = host::fault(call, true)) return rc;
  try {
    body();
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return 0;
}

}  // namespace

namespace {
void placeInstance(host::Part& part, host::RuleInstance inst);
}  // namespace

// Unlike the other calls, the fault point's result is not returned, and an unknown part is raised
// rather than answered with a code.
void KBL_init_part(tag_t part) {
  host::fault("KBL_init_part", false);
  host::Part* p = host::findPart(part);
  if (!p) ERROR_raise(630001);
  // The part's fields are journaled before the flag changes, so an undo can restore the part to
  // not ready.
  host::journalPartFields(part);
  p->ruleEngineReady = true;
}

namespace {
int createInstance(tag_t part, const char* parent, const char* name, const char* ruleClass, int count,
                   const char* const* names, const char* const* values,
                   const char* call = "ZR_RL_create_child_rule");
}  // namespace

// The fault point sits here rather than in createInstance, so createRootChild can create an
// instance under another call's fault point without passing this one.
int ZR_RL_create_child_rule(tag_t part, const char* parent, const char* name, const char* ruleClass, int count,
                            const char* const* names, const char* const* values) {
  if (int rc = host::fault("ZR_RL_create_child_rule", true)) return rc;
  return createInstance(part, parent, name, ruleClass, count, names, values);
}

namespace {
// The instance's creation once the caller's fault point has passed.
int createInstance(tag_t part, const char* parent, const char* name, const char* ruleClass, int count,
                   const char* const* names, const char* const* values, const char* call) {
  // Creation runs in create mode with no caller instance; the scope restores the previous state on
  // every return below.
  CreateScope creating(NULL_TAG);
  host::Part* p = host::findPart(part);
  if (!p) return 630001;
  if (!p->ruleEngineReady) return kNotReady;
  // Nothing in the part has changed yet, so each early return leaves the part untouched.
  if (!name || !*name || !ruleClass || !*ruleClass) return kBadLiteral;
  // An instance of a class the host does not know would build nothing the
  // plug-in could read back: refuse it before the part changes.
  if (!host::findRuleClass(ruleClass)) {
    // The error text names the calling entry point, which createRootChild passes as
    // ZR_RL_create_rule_no_update.
    host::record({{"call", call},
                  {"error", std::string("unknown rule class \"") + ruleClass + "\" (instance \"" + name + "\")"}});
    return kUnknownClass;
  }
  host::RuleInstance inst;
  inst.name = name;
  inst.ruleClass = ruleClass;
  // A null parent means the root, and "@root:" or "root:" in any case is stored as "root:". Any
  // other parent text is stored as given.
  std::string par = parent ? parent : "root:";
  if (host::sameName(par, "root:") || host::sameName(par, "@root:")) par = "root:";
  inst.parent = par;
  // Each value is parsed only to check it; the literal text, not the parsed value, is stored. The
  // first bad value returns its code before anything is placed. names and values must each hold
  // count entries.
  for (int i = 0; i < count; ++i) {
    try {
      host::parseRuleLiteral(values[i]);
    } catch (const Corvane::Error::Exception& e) {
      return e.askCode();
    }
    inst.params.push_back({names[i], values[i]});
  }
  // A build that fails (an entity at a position past what a number holds,
  // ...) leaves the part as the call found it, and the call answers its code.
  host::ModelSavepoint savepoint;
  // Both the replacement and the new-instance paths of placeInstance run inside the try, so a
  // raise from either path or from the class's build is caught here.
  try {
    placeInstance(*p, std::move(inst));
  } catch (const Corvane::Error::Exception& e) {
    // The savepoint taken before placing is rolled back only on a raise.
    savepoint.rollBack();
    host::record({{"rule_build_failed", name}, {"class", ruleClass}, {"code", e.askCode()}, {"error", e.what()}});
    return e.askCode();
  }
  return 0;
}

// Places a new instance in the part, or replaces the instance of the same
// name, keeping its feature, tag and outputs and the child rules added to it
// afterwards (display settings, sheet associations) that the new parameters
// do not name; the rule class then builds it.
void placeInstance(host::Part& part, host::RuleInstance inst) {
  // findRule journals the old instance before it is overwritten, so undo can bring back the
  // earlier parameters.
  if (host::RuleInstance* old = host::findRule(part.tag, inst.name)) {
    inst.feature = old->feature;
    inst.tag = old->tag;
    inst.outputs = old->outputs;
    // Only child parameters survive the replacement, and only those the new parameter list does
    // not name (case-blind); new parameters always replace same-named old ones.
    for (const host::RuleParam& q : old->params) {
      if (!q.child) continue;
      bool named = false;
      for (const host::RuleParam& n : inst.params) named = named || host::sameName(n.name, q.name);
      if (!named) inst.params.push_back(q);
    }
    *old = inst;
    // The old element is overwritten in place, so the instance keeps its position in part.rules
    // and its feature's tag.
    build(part, *old);
    return;
  }
  // A new instance gets a fresh tag; its feature entity is owned by that tag, which is how
  // KLINK_ask_klink_of_object and deleteAsUser find the instance from the feature.
  inst.tag = host::newTag();
  host::Entity feature;
  feature.type = host::kTypeFeature;
  feature.name = inst.name;
  feature.owner = inst.tag;
  inst.feature = host::addObject(part.tag, feature);
  // The part's fields are journaled before the object number advances, so undo restores the number
  // too.
  host::journalPartFields(part.tag);
  host::advanceObjectNumber(part);
  // Records the trailing number of the name under its base, e.g. "Bolt12" raises the counter for
  // "Bolt" to at least 12, so CK_RL_auto_get_next_rule_name will not give Bolt12 again.
  host::noteNumberedName(part, inst.name);
  part.rules.push_back(inst);
  // The insertion is journaled with the index it was given, the last one.
  host::journalRuleInserted(part, part.rules.size() - 1);
  // The build works on the stored element, not the local copy, so its outputs and marks stay with
  // the instance in the part.
  build(part, part.rules.back());
}
}  // namespace

bool ZR_RL_ask_rule_exist(const char* path) {
  std::string param;
  // True whenever the path names an instance of the work part, whatever parameter follows. For
  // example, "root:A:missing:" is true while A exists.
  return host::readRulePath(path ? path : "", &param) != nullptr;
}

bool ZR_RL_ask_rule_exist(const char* path, const char* name) {
  const std::string under = path ? path : "";
  const std::string rule = name ? name : "";
  // Under the root the question is whether the instance itself exists, asked with its "root:NAME:"
  // path.
  if (host::sameName(under, "root:")) return ZR_RL_ask_rule_exist(("root:" + rule + ":").c_str());
  std::string param;
  const host::RuleInstance* inst = host::readRulePath(under, &param);
  // Otherwise the path must name an instance with no parameter after it, and the answer is whether
  // one of its parameters or outputs carries the name.
  if (!inst || !param.empty()) return false;
  for (const std::vector<host::RuleParam>* list : {&inst->params, &inst->outputs})
    for (const host::RuleParam& p : *list)
      if (host::sameName(p.name, rule)) return true;
  return false;
}

int ZR_RL_ask_object(const char* path, tag_t* object) {
  *object = NULL_TAG;
  // A path naming no instance is not an error: the call answers 0 with the null object.
  return guarded("ZR_RL_ask_object", [&] {
    std::string param;
    const host::RuleInstance* inst = host::readRulePath(path ? path : "", &param);
    if (!inst) return;  // no such instance: the null object
    // A path with no parameter answers the instance's feature, not its own tag.
    if (param.empty()) {
      *object = inst->feature;
      return;
    }
    host::RuleValue v = paramValue(path);
    // Objects are stored as integer literals of their tags; a reference literal is followed to
    // another instance or parameter.
    if (v.kind == host::RuleValue::kInteger) *object = static_cast<tag_t>(v.integer);
    else if (v.kind == host::RuleValue::kReference) {
      // The nested call runs its own fault point and the same resolution, e.g. a reference
      // "root:B:" gives B's feature. Its nonzero code is raised again so guarded returns it.
      if (int rc = ZR_RL_ask_object(v.text.c_str(), object)) ERROR_raise(rc);
    }
    else ERROR_raise(kWrongType);
  });
}

int ZR_RL_ask_integer(const char* path, int* value) {
  return guarded("ZR_RL_ask_integer", [&] {
    host::RuleValue v = paramValue(path);
    // Only kInteger qualifies: "3.0" reads as kNumber and gives kWrongType. The long is narrowed
    // to int by a plain cast.
    if (v.kind != host::RuleValue::kInteger) ERROR_raise(kWrongType);
    *value = static_cast<int>(v.integer);
  });
}

int ZR_RL_ask_number(const char* path, double* value) {
  return guarded("ZR_RL_ask_number", [&] {
    host::RuleValue v = paramValue(path);
    // Integers are accepted as numbers too, since a parsed integer also holds its value in the
    // number field.
    if (v.kind != host::RuleValue::kInteger && v.kind != host::RuleValue::kNumber) ERROR_raise(kWrongType);
    *value = v.number;
  });
}

int ZR_RL_ask_boolean(const char* path, bool* value) {
  return guarded("ZR_RL_ask_boolean", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kBoolean) ERROR_raise(kWrongType);
    *value = v.boolean;
  });
}

int ZR_RL_ask_instance_namechain(const char* path, char** chain) {
  *chain = nullptr;
  return guarded("ZR_RL_ask_instance_namechain", [&] {
    // The parameter must hold a reference or a name ending with a colon. "Bolt1:" becomes
    // "root:Bolt1:", and "@root:Bolt1:" becomes "root:Bolt1:".
    host::RuleValue v = paramValue(path);
    // An instance's name with a colon names the instance under the root.
    const bool underRoot = v.kind == host::RuleValue::kName && !v.text.empty() && v.text.back() == ':';
    if (v.kind != host::RuleValue::kReference && !underRoot) ERROR_raise(kWrongType);
    std::string text = underRoot ? "root:" + v.text : v.text;
    // The text is never empty here, because a reference begins with "root:" or "@root:" and the
    // other case already has its prefix.
    if (text[0] == '@') text.erase(0, 1);
    // The chain is handed out only when it names a live instance of the work part.
    if (!host::readRulePath(text, nullptr)) ERROR_raise(kNoInstance);
    *chain = SM_string_copy(text.c_str());
  });
}

// Only a string literal qualifies; the copy is the unescaped text the parser produced.
int ZR_RL_ask_string(const char* path, char** value) {
  *value = nullptr;
  return guarded("ZR_RL_ask_string", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kString) ERROR_raise(kWrongType);
    *value = SM_string_copy(v.text.c_str());
  });
}

namespace {

// Removes an instance of the work part with its feature.
int eraseRuleInstance(const host::RuleInstance* inst) {
  // The instance is found by address, so the pointer must point into the work part's own rule
  // list; any other pointer gives kNoInstance.
  host::Part& p = host::workPart();
  for (auto it = p.rules.begin(); it != p.rules.end(); ++it) {
    if (&*it != inst) continue;
    // The entities the class made stay as plain geometry: that is how the
    // plug-in leaves non-associative geometry behind; a class whose made
    // entities are its feature's own geometry takes them along.
    const host::RuleClass* c = host::findRuleClass(it->ruleClass);
    // Only a class that marks its made entities as going with the instance has them removed here,
    // with the instance journaled first.
    if (c && c->madeGoWithInstance) {
      host::journalRule(p, *it);
      host::removeMadeEntities(p, *it);
    }
    // The output expressions keep the instance's name and class as their owner after the instance
    // is gone, for expressionOwner to report.
    host::keepOutputExpressionsOwner(p, *it);
    host::journalObject(p.tag, it->feature);
    p.objects.erase(it->feature);
    // The erasure is journaled with the instance's index before the erase moves the later
    // elements.
    host::journalRuleErased(p, static_cast<std::size_t>(it - p.rules.begin()));
    p.rules.erase(it);
    return 0;
  }
  return kNoInstance;
}

}  // namespace

int KBL_kz_delete_rule(const char* path, const char* parent, const char* name, int, bool) {
  if (int rc = host::fault("KBL_kz_delete_rule", true)) return rc;
  std::string param;
  // resolveRulePath journals the instance it finds. Any parameter part of the path does not change
  // which instance is erased.
  host::RuleInstance* inst = host::resolveRulePath(path ? path : "", &param);
  // A given name must match the instance's name, case-blind.
  if (!inst || (name && !host::sameName(inst->name, name))) return kNoInstance;
  (void)parent;
  return eraseRuleInstance(inst);
}

int HK_RL_delete_instance_rule(const char* parent, const char* name) {
  if (int rc = host::fault("HK_RL_delete_instance_rule", true)) return rc;
  const std::string root = parent ? parent : "";
  // Only instances directly under the root can be deleted this way.
  if (!host::sameName(root, "root:")) return kNoInstance;
  std::string param;
  host::RuleInstance* inst = host::resolveRulePath("root:" + std::string(name ? name : "") + ":", &param);
  // The built path must name the instance itself; a name holding a colon leaves a parameter and is
  // refused.
  if (!inst || !param.empty()) return kNoInstance;
  return eraseRuleInstance(inst);
}

int KBL_ask_dynamic_rules() { return 1; }

int KBL_delete_instance_rule(const char* path, const char* name) {
  if (int rc = host::fault("KBL_delete_instance_rule", true)) return rc;
  std::string param;
  host::RuleInstance* inst = host::resolveRulePath(path ? path : "", &param);
  if (!inst) return kNoInstance;
  // Reached only when the path resolved, so path is not null here.
  host::record({{"call", "KBL_delete_instance_rule"}, {"instance", path}, {"rule", name ? name : ""}});
  // Flags the instance as being rewritten, so reviewRuleInputs skips its input check until the
  // next build of the instance clears the flag.
  host::session().rulesBeingRewritten.insert(inst->tag);
  // Every parameter whose name matches (case-blind) is removed, duplicates included; outputs are
  // left alone, and no match still answers 0.
  auto& params = inst->params;
  for (auto it = params.begin(); it != params.end();)
    it = host::sameName(it->name, name ? name : "") ? params.erase(it) : it + 1;
  return 0;
}

int KBL_ask_tag_from_name(const char* path, tag_t* instance) {
  *instance = NULL_TAG;
  if (int rc = host::fault("KBL_ask_tag_from_name", true)) return rc;
  std::string param;
  // The answer is the instance's own tag, which differs from its feature's tag.
  const host::RuleInstance* inst = host::readRulePath(path ? path : "", &param);
  if (!inst) return kNoInstance;
  *instance = inst->tag;
  return 0;
}

namespace {
// An object found only to be read: unlike host::findObject it keeps nothing
// in the undo journal, so a search through every instance of a part costs no
// entry per instance.
const host::Entity* objectTagged(tag_t tag) {
  // The first part holding the tag wins, in the order of the session's part map.
  for (const auto& [t, part] : host::session().model.parts) {
    auto it = part.objects.find(tag);
    if (it != part.objects.end()) return &it->second;
  }
  return nullptr;
}

// Adds the names a literal holds, in lower case: each run of letters,
// digits and '_' (a reference "root:NAME:", a name, a string, the items of
// a list, a picked object's name).
void namesIn(const std::string& literal, std::set<std::string>* names) {
  // Every run of letters, digits and '_' becomes one lower-case name. For example, {root:Bolt3:,
  // "Nut_2"} gives "root", "bolt3" and "nut_2".
  std::string name;
  // The appended blank ends the last run, so a name at the very end of the literal is still added.
  for (char c : literal + " ") {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!name.empty()) {
      names->insert(name);
      name.clear();
    }
  }
}
}  // namespace

int CK_RL_auto_get_next_rule_name(const char* prefix, char** name) {
  *name = nullptr;
  if (int rc = host::fault("CK_RL_auto_get_next_rule_name", true)) return rc;
  // Names are looked for only in the work part.
  tag_t part = host::session().model.workPart;
  // A rule class given as the base names its instances without the "%".
  std::string base = prefix ? prefix : "";
  // For example, "%Bolt" becomes "Bolt", so instances are named Bolt1, Bolt2 and so on.
  if (!base.empty() && base[0] == '%') base.erase(0, 1);
  // The names taken, read once (names match without regard to case): the
  // live instances' own, and every name a live instance's parameter or a
  // live builder feature's property still refers to. A feature whose
  // instance was deleted thus never takes up, unasked, a new one of the
  // same name: like object numbers, such a name is not given out again.
  std::set<std::string> taken;
  // With no work part, nothing is taken and the count starts at 1, so the answer is base followed
  // by 1.
  long long n = 1;
  if (const host::Part* p = host::findPart(part)) {
    for (const host::RuleInstance& r : p->rules) {
      taken.insert(host::lowerName(r.name));
      for (const host::RuleParam& q : r.params) namesIn(q.value, &taken);
    }
    // Only live builder features add names; other objects' properties do not.
    for (const auto& [t, o] : p->objects)
      if (o.alive && !o.builder.empty())
        for (const auto& [property, literal] : o.properties) namesIn(literal, &taken);
    // Nor is a number given again that the part gave before, or that what
    // a delete left still carries.
    n = host::firstNumberFree(*p, base);
  }
  // Counts up from the first free number until a name not taken turns up. With Bolt1 and Bolt3
  // placed and a parameter referring to bolt4, n starts at 4 and the answer is Bolt5. The taken
  // set is finite, so the loop ends.
  for (;; ++n) {
    // The number is not recorded as given here; placeInstance records it through noteNumberedName
    // when an instance of that name is placed.
    std::string candidate = base + std::to_string(n);
    if (!taken.count(host::lowerName(candidate))) {
      *name = SM_string_copy(candidate.c_str());
      return 0;
    }
  }
}

int ZR_ask_rule_string(const char* text, char** name) {
  std::string s = text ? text : "";
  std::string lowered = host::lowerName(s);
  // The prefix is stripped in any case. "root:Bolt1:" and "@ROOT:Bolt1:" both become Bolt1.
  if (lowered.rfind("@root:", 0) == 0) s = s.substr(6);
  else if (lowered.rfind("root:", 0) == 0) s = s.substr(5);
  // Only one trailing colon is removed, and a text without a prefix passes through unchanged apart
  // from that.
  if (!s.empty() && s.back() == ':') s.pop_back();
  *name = SM_string_copy(s.c_str());
  return 0;
}

int KLINK_ask_klink_of_object(tag_t object, tag_t* klink) {
  *klink = NULL_TAG;
  if (int rc = host::fault("KLINK_ask_klink_of_object", true)) return rc;
  // The klink of an instance is the instance's own tag.
  if (host::findRuleByTag(object)) {
    *klink = object;
    return 0;
  }
  const host::Entity* e = host::viewObject(object);
  // A feature owned by an instance answers its owner. A builder feature with no instance is its
  // own klink. Anything else answers NULL_TAG with code 0.
  if (e && e->type == host::kTypeFeature && host::findRuleByTag(e->owner)) *klink = e->owner;
  else if (e && e->type == host::kTypeFeature && !e->builder.empty()) *klink = object;
  return 0;
}

int KLINK_ask_feature_of_klink(tag_t klink, tag_t* feature) {
  *feature = NULL_TAG;
  if (int rc = host::fault("KLINK_ask_feature_of_klink", true)) return rc;
  // The reverse of the mapping above: an instance's tag gives its feature, and a builder feature
  // gives itself.
  if (const host::RuleInstance* r = host::findRuleByTag(klink)) {
    *feature = r->feature;
    return 0;
  }
  const host::Entity* e = host::viewObject(klink);
  if (e && e->type == host::kTypeFeature && !e->builder.empty()) *feature = klink;
  return 0;
}

// No fault point here; the tag is answered back only when it is an instance's.
int KLINK_ask_instance_of_klink(tag_t klink, tag_t* instance) {
  *instance = host::findRuleByTag(klink) ? klink : NULL_TAG;
  return 0;
}

namespace {
// The names tokens stand for, by token - 1.
std::vector<std::string>& tokenNames() {
  // Token n stands for the name at index n - 1, so 0 never stands for a name. Tokens are never
  // released.
  static auto* names = new std::vector<std::string>;
  return *names;
}
constexpr int kNoName = 620009;
}  // namespace

// A name is interned once, case-blind: "Length" and "LENGTH" get the same token, and a new name
// gets the next number.
int DFK_ask_token(const char* name, DFK_token_t* token) {
  *token = 0;
  if (int rc = host::fault("DFK_ask_token", true)) return rc;
  if (!name || !*name) return kNoName;
  std::vector<std::string>& names = tokenNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (host::sameName(names[i], name)) {
      *token = static_cast<DFK_token_t>(i + 1);
      return 0;
    }
  names.push_back(name);
  *token = static_cast<DFK_token_t>(names.size());
  return 0;
}

int KLINK_ask_value_of_rule(tag_t instance, DFK_token_t token, host::RuleValue** value, bool* owned) {
  *value = nullptr;
  *owned = false;
  if (int rc = host::fault("KLINK_ask_value_of_rule", true)) return rc;
  const host::RuleInstance* inst = host::findRuleByTag(instance);
  if (!inst) return kNoInstance;
  // 0 and any token past the names handed out give kNoName.
  if (token == 0 || token > tokenNames().size()) return kNoName;
  const std::string* literal = host::ruleValue(*inst, tokenNames()[token - 1]);
  // A name the instance lacks is no error: code 0 with a null value, so the caller must test the
  // pointer.
  if (!literal) return 0;
  host::RuleValue parsed;
  try {
    // A stored literal that fails to parse returns the parser's code, with the value still null.
    parsed = host::parseRuleLiteral(*literal);
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  *value = new host::RuleValue(std::move(parsed));
  *owned = true;
  return 0;
}

// Frees a value allocated by KLINK_ask_value_of_rule; owned is set true there to say so.
void KBL_free_rule_value(host::RuleValue* value) { delete value; }

// No fault point; the tag must be an instance's own tag, not its feature's.
int KBL_ask_instance_name(tag_t instance, char** name) {
  *name = nullptr;
  host::RuleInstance* inst = host::findRuleByTag(instance);
  if (!inst) return kNoInstance;
  *name = SM_string_copy(inst->name.c_str());
  return 0;
}

int ZR_ask_feature_tag_and_name(const char* instance, tag_t* feature, char** featureName) {
  *feature = NULL_TAG;
  if (featureName) *featureName = nullptr;
  std::string path = instance ? instance : "";
  // A bare name is wrapped into a root path. "Bolt1" becomes "root:Bolt1:", and a text already
  // starting with "root:" is used as given.
  if (host::lowerName(path).rfind("root:", 0) != 0) path = "root:" + path + ":";
  std::string param;
  const host::RuleInstance* inst = host::readRulePath(path, &param);
  if (!inst) return kNoInstance;
  *feature = inst->feature;
  if (featureName) {
    // The feature object's name is preferred, with the instance's name as the answer when the
    // feature object is missing.
    const host::Entity* e = host::viewObject(inst->feature);
    *featureName = SM_string_copy(e ? e->name.c_str() : inst->name.c_str());
  }
  return 0;
}

namespace {
// Shared tail of the name queries: a null instance gives kNoInstance with a null name.
int nameOf(host::RuleInstance* inst, char** name) {
  *name = nullptr;
  if (!inst) return kNoInstance;
  *name = SM_string_copy(inst->name.c_str());
  return 0;
}
}  // namespace

int ZR_ask_instance_name_by_feature_tag(tag_t feature, char** name) {
  const host::Entity* e = host::viewObject(feature);
  // Only a feature whose owner is an instance gives a name; any other object gives kNoInstance.
  return nameOf(e && e->type == host::kTypeFeature ? host::findRuleByTag(e->owner) : nullptr, name);
}

int ZR_ask_instance_name_by_feature_name(const char* featureName, char** name) {
  host::Part* p = host::findPart(host::session().model.workPart);
  if (p)
    for (host::RuleInstance& r : p->rules) {
      // objectTagged is used so that scanning every instance adds no journal entries. Feature
      // names compare case-sensitively, and the first instance in list order wins.
      const host::Entity* e = objectTagged(r.feature);
      if (e && e->name == (featureName ? featureName : "")) return nameOf(&r, name);
    }
  return nameOf(nullptr, name);
}

int ZR_ask_instance_name_by_child_object(tag_t object, char** name) {
  host::Part* p = host::findPart(host::session().model.workPart);
  if (p && object != NULL_TAG)
    for (host::RuleInstance& r : p->rules)
      for (const char* list : {"children", "Head_Contour_Geom_list"}) {
        const std::string* v = host::ruleValue(r, list);
        if (!v) continue;
        host::RuleValue value = host::parseRuleLiteral(*v);
        for (const host::RuleValue& item : value.items)
          if (item.kind == host::RuleValue::kInteger && static_cast<tag_t>(item.integer) == object)
            return nameOf(&r, name);
      }
  return nameOf(nullptr, name);
}

bool ZR_is_instance_of_class(const char* instance, const char* ruleClass) {
  std::string path = instance ? instance : "";
  // Bare names are wrapped into root paths as in ZR_ask_feature_tag_and_name, and the class name
  // compares case-blind.
  if (host::lowerName(path).rfind("root:", 0) != 0) path = "root:" + path + ":";
  std::string param;
  const host::RuleInstance* inst = host::readRulePath(path, &param);
  return inst && host::sameName(inst->ruleClass, ruleClass ? ruleClass : "");
}

int ZR_RL_ask_rules(const char* ruleClass, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  if (int rc = host::fault("ZR_RL_ask_rules", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  // The work part must exist; the code for its absence is distinct from the one for an unknown
  // part tag.
  if (!p) return 630002;
  std::vector<std::string> found;
  // Instances of the class are listed in the part's rule order; with a null class only instances
  // with an empty class, that is dynamic rules, match.
  for (const host::RuleInstance& r : p->rules)
    if (host::sameName(r.ruleClass, ruleClass ? ruleClass : "")) found.push_back(r.name);
  *count = static_cast<int>(found.size());
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * (found.size() + 1)));
  // The array has room for one more entry than count, so even an empty result is a real allocation
  // the caller can free.
  for (std::size_t i = 0; i < found.size(); ++i) (*names)[i] = SM_string_copy(found[i].c_str());
  return 0;
}

namespace {
template <typename T, typename F>
int askList(const char* call, const char* path, int* count, T** values, F convert) {
  *count = 0;
  *values = nullptr;
  // The outputs stay zero and null unless the whole list converts.
  return guarded(call, [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kList) ERROR_raise(kWrongType);
    // One spare element keeps the allocation nonzero for an empty list.
    T* out = static_cast<T*>(SM_alloc(sizeof(T) * (v.items.size() + 1)));
    try {
      for (std::size_t i = 0; i < v.items.size(); ++i) out[i] = convert(v.items[i]);
    } catch (...) {
      // The array is freed and the raise passed on when any item has the wrong kind, so a failing
      // call hands out no array.
      SM_free(out);
      throw;
    }
    *values = out;
    *count = static_cast<int>(v.items.size());
  });
}
}  // namespace

// Each item must be a boolean literal; "1" is an integer and fails.
int ZR_RL_ask_boolean_list(const char* path, int* count, bool** values) {
  return askList<bool>("ZR_RL_ask_boolean_list", path, count, values, [](const host::RuleValue& v) {
    if (v.kind != host::RuleValue::kBoolean) ERROR_raise(kWrongType);
    return v.boolean;
  });
}

// Integers only, each narrowed to int by a plain cast.
int ZR_RL_ask_integer_list(const char* path, int* count, int** values) {
  return askList<int>("ZR_RL_ask_integer_list", path, count, values, [](const host::RuleValue& v) {
    if (v.kind != host::RuleValue::kInteger) ERROR_raise(kWrongType);
    return static_cast<int>(v.integer);
  });
}

// Integers and numbers both pass, read from the number field.
int ZR_RL_ask_number_list(const char* path, int* count, double** values) {
  return askList<double>("ZR_RL_ask_number_list", path, count, values, [](const host::RuleValue& v) {
    if (v.kind != host::RuleValue::kInteger && v.kind != host::RuleValue::kNumber) ERROR_raise(kWrongType);
    return v.number;
  });
}

// Objects are integer items holding tags.
int ZR_RL_ask_objs_list(const char* path, int* count, tag_t** objects) {
  return askList<tag_t>("ZR_RL_ask_objs_list", path, count, objects, [](const host::RuleValue& v) {
    if (v.kind != host::RuleValue::kInteger) ERROR_raise(kWrongType);
    return static_cast<tag_t>(v.integer);
  });
}

// Each item is copied into its own string allocation.
int ZR_RL_ask_string_list(const char* path, int* count, char*** values) {
  int rc = askList<char*>("ZR_RL_ask_string_list", path, count, values, [](const host::RuleValue& v) {
    if (v.kind != host::RuleValue::kString) ERROR_raise(kWrongType);
    return SM_string_copy(v.text.c_str());
  });
  return rc;
}

int ZR_RL_ask_point_list(const char* path, int* count, double** points) {
  *count = 0;
  *points = nullptr;
  return guarded("ZR_RL_ask_point_list", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kList) ERROR_raise(kWrongType);
    // Every item is checked before anything is allocated, so a wrong item leaves no partial array.
    for (const host::RuleValue& item : v.items)
      if (item.kind != host::RuleValue::kPoint) ERROR_raise(kWrongType);
    // Points are flattened into x, y, z triples: {point(1,2,3), point(4,5,6)} gives count 2 and
    // 1,2,3,4,5,6.
    double* out = static_cast<double*>(SM_alloc(sizeof(double) * (3 * v.items.size() + 1)));
    for (std::size_t i = 0; i < v.items.size(); ++i)
      for (int k = 0; k < 3; ++k) out[3 * i + k] = v.items[i].xyz[k];
    *points = out;
    *count = static_cast<int>(v.items.size());
  });
}

// Only a point literal qualifies; a vector of the same numbers gives kWrongType.
int ZR_RL_ask_point(const char* path, double point[3]) {
  return guarded("ZR_RL_ask_point", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kPoint) ERROR_raise(kWrongType);
    for (int k = 0; k < 3; ++k) point[k] = v.xyz[k];
  });
}

int ZR_RL_ask_vector(const char* path, double vector[3]) {
  return guarded("ZR_RL_ask_vector", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kVector) ERROR_raise(kWrongType);
    for (int k = 0; k < 3; ++k) vector[k] = v.xyz[k];
  });
}

// The literal must be a four-item list: an origin point followed by three axis vectors. The
// outputs are written only after all four items pass.
int ZR_RL_ask_frame(const char* path, double origin[3], double matrix[9]) {
  return guarded("ZR_RL_ask_frame", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kList || v.items.size() != 4 || v.items[0].kind != host::RuleValue::kPoint)
      ERROR_raise(kWrongType);
    for (int axis = 1; axis < 4; ++axis)
      if (v.items[axis].kind != host::RuleValue::kVector) ERROR_raise(kWrongType);
    for (int k = 0; k < 3; ++k) origin[k] = v.items[0].xyz[k];
    // Rows of the matrix are the axes in order: matrix[0..2] from the first vector, [3..5] from
    // the second, [6..8] from the third.
    for (int axis = 0; axis < 3; ++axis)
      for (int k = 0; k < 3; ++k) matrix[3 * axis + k] = v.items[axis + 1].xyz[k];
  });
}

namespace {
// The expression a parameter names: a bare name of an expression of the
// work part.
bool namesExpression(const std::string& literal, std::string* name) {
  // A literal that does not parse answers false rather than raising, so callers can test any
  // stored value.
  try {
    host::RuleValue v = host::parseRuleLiteral(literal);
    if (v.kind != host::RuleValue::kName) return false;
    host::Part* p = host::findPart(host::session().model.workPart);
    // Only a bare name that is a key of the work part's expressions qualifies; a string such as
    // "len" in quotes does not.
    if (!p || !p->expressions.count(v.text)) return false;
    *name = v.text;
    return true;
  } catch (const Corvane::Error::Exception&) {
    return false;
  }
}
}  // namespace

int ZR_ask_rl_expression_str(const char* path, char** text) {
  *text = nullptr;
  return guarded("ZR_ask_rl_expression_str", [&] {
    std::string param;
    // The path must name an instance and a parameter or output, and the value must name an
    // expression.
    const host::RuleInstance* inst = host::readRulePath(path ? path : "", &param);
    if (!inst) ERROR_raise(kNoInstance);
    const std::string* value = host::ruleValue(*inst, param);
    if (!value) ERROR_raise(kNoParameter);
    std::string name;
    // The answer is the expression's formula text, not its value.
    if (!namesExpression(*value, &name)) ERROR_raise(kWrongType);
    *text = SM_string_copy(host::workPart().expressions[name].formula.c_str());
  });
}

int ZR_ask_expressions_of_rl_feature(const char* instance, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  return guarded("ZR_ask_expressions_of_rl_feature", [&] {
    std::string path = instance ? instance : "";
    // Names come in parameter order with duplicates kept; outputs are not searched.
    if (host::lowerName(path).rfind("root:", 0) != 0) path = "root:" + path + ":";
    std::string param;
    const host::RuleInstance* inst = host::readRulePath(path, &param);
    if (!inst) ERROR_raise(kNoInstance);
    std::vector<std::string> found;
    for (const host::RuleParam& q : inst->params) {
      std::string name;
      if (namesExpression(q.value, &name)) found.push_back(name);
    }
    *names = static_cast<char**>(SM_alloc(sizeof(char*) * (found.size() + 1)));
    for (std::size_t i = 0; i < found.size(); ++i) (*names)[i] = SM_string_copy(found[i].c_str());
    *count = static_cast<int>(found.size());
  });
}

int ZR_remove_unused_rl_feature_expressions(int count, char** names) {
  if (int rc = host::fault("ZR_remove_unused_rl_feature_expressions", true)) return rc;
  host::Part& p = host::workPart();
  // A name counts as used while any non-child parameter of any instance names it; child parameters
  // and outputs do not keep an expression.
  for (int i = 0; i < count; ++i) {
    std::string name = names[i] ? names[i] : "";
    bool used = false;
    for (const host::RuleInstance& r : p.rules)
      for (const host::RuleParam& q : r.params) {
        std::string named;
        if (!q.child && namesExpression(q.value, &named) && named == name) used = true;
      }
    // Used names and names that are no expression are skipped silently; the call still answers 0.
    if (used || !p.expressions.count(name)) continue;
    for (const auto& [tag, e] : p.objects)
      if (e.type == host::kTypeExpression && e.name == name) {
        // deleteEntity already drops the map entry for an expression object. The journal and erase
        // that follow also cover an expression that has no object.
        host::deleteEntity(tag);
        break;
      }
    host::journalExpression(p.tag, name);
    p.expressions.erase(name);
    // The expression index is told after each removal, so later lookups do not find the erased
    // name.
    host::indexForgetExpressions();
  }
  return 0;
}

int ZR_RL_is_child_rule_expression(const char* name, bool* isChildRule) {
  *isChildRule = false;
  if (int rc = host::fault("ZR_RL_is_child_rule_expression", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return 630002;
  auto e = p->expressions.find(name ? name : "");
  // An unknown expression name gives its own code rather than false.
  if (e == p->expressions.end()) return 1050001;
  *isChildRule = e->second.childRule;
  return 0;
}

namespace {
int createRule(const char* parent, const char* name, const char* type, const char* value);
}  // namespace

// The fault point sits here, so ZR_RL_create_rule_no_update and setRootRule reach createRule
// without passing this one.
int ZR_RL_create_rule(const char* parent, const char* name, const char* type, const char* value) {
  if (int rc = host::fault("ZR_RL_create_rule", true)) return rc;
  return createRule(parent, name, type, value);
}

namespace {
// The rule's creation once the caller's fault point has passed.
int createRule(const char* parent, const char* name, const char* type, const char* value) {
  std::string literal;
  try {
    // The formula is evaluated for the parent instance (none for a rule of
    // the part), with the engine in create mode.
    tag_t caller = NULL_TAG;
    // When the parent path names an instance, that instance becomes the caller external functions
    // receive; a root parent names none and leaves NULL_TAG.
    std::string parentParam;
    if (const host::RuleInstance* owner = host::readRulePath(parent ? parent : "", &parentParam))
      caller = owner->tag;
    // Create mode lasts only for the evaluation; the scope ends with the try block, before the
    // part changes.
    CreateScope creating(caller);
    // A plain literal comes back as written, and a function call comes back as the text its
    // function returned.
    literal = host::evaluateRuleFormula(value ? value : "");
    // A "List" type, case-blind, requires the result to be a list literal; any other type accepts
    // any value.
    if (type && host::sameName(type, "List") && host::parseRuleLiteral(literal).kind != host::RuleValue::kList)
      return kWrongType;
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  std::string top = parent ? parent : "";
  // A leading '@' is dropped so that "@root:" also selects a rule of the part.
  if (!top.empty() && top[0] == '@') top.erase(0, 1);
  if (host::sameName(top, "root:")) {
    // A dynamic rule of the part: an instance of no class holding its value
    // under the empty name, so that "root:NAME:" reads it.
    if (!name || !*name) return kBadLiteral;
    // A dynamic rule needs a name and a work part; it gets no feature, and its name is not
    // recorded as a numbered name.
    host::Part* p = host::findPart(host::session().model.workPart);
    if (!p) return 630002;
    // findRule has already journaled the existing rule, so replacing its parameters wholesale can
    // be undone.
    if (host::RuleInstance* old = host::findRule(p->tag, name)) {
      // An instance of a class with the same name is refused rather than turned into a dynamic
      // rule.
      if (!old->ruleClass.empty()) return kWrongType;  // a class instance is no dynamic rule
      old->params = {{"", literal, true}};
      return 0;
    }
    host::RuleInstance rule;
    rule.tag = host::newTag();
    rule.name = name;
    rule.parent = "root:";
    rule.params.push_back({"", literal, true});
    // Part fields are journaled before the object number advances, and the insertion is journaled
    // with its index after the push.
    host::journalPartFields(p->tag);
    host::advanceObjectNumber(*p);
    p->rules.push_back(rule);
    host::journalRuleInserted(*p, p->rules.size() - 1);
    return 0;
  }
  std::string param;
  // The parameter part of the parent path is ignored; resolveRulePath journals the instance before
  // it changes.
  host::RuleInstance* inst = host::resolveRulePath(parent ? parent : "", &param);
  if (!inst) return kNoInstance;
  // An existing parameter of that name, case-blind, takes the new value and keeps its child flag.
  for (host::RuleParam& q : inst->params)
    if (host::sameName(q.name, name ? name : "")) {
      q.value = literal;
      return 0;
    }
  // A new parameter is added as a child rule; a null name becomes the empty name.
  inst->params.push_back({name ? name : "", literal, true});
  return 0;
}
}  // namespace

namespace {
// The top-level items of a compact child-rule value "{class;CLASS;NAME;
// VALUE;...}": the texts between its semicolons, outside nested braces,
// parentheses and strings. False when the text is no such value.
bool compactItems(const std::string& text, std::vector<std::string>* items) {
  // Blanks around the braces are trimmed, and anything not wrapped in braces is refused.
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // Text shorter than two characters cannot hold both braces.
  if (e - b < 2 || text[b] != '{' || text[e - 1] != '}') return false;
  int depth = 0;
  bool quoted = false;
  std::string item;
  // Items are split on top-level semicolons. For example, "{class;Bolt;len;5;pts;{1;2}}" gives
  // class, Bolt, len, 5, pts and {1;2}, with each item's blanks kept.
  for (std::size_t i = b + 1; i + 1 < e; ++i) {
    const char c = text[i];
    // Inside a string, semicolons and braces are plain text. A backslash copies the following
    // character too, so an escaped quote does not end the string.
    if (quoted) {
      item += c;
      if (c == '\\' && i + 2 < e) item += text[++i];
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    // Braces and parentheses share one depth count, so a semicolon inside either is not a
    // separator.
    if (c == '{' || c == '(') ++depth;
    if (c == '}' || c == ')') --depth;
    // A closing brace or parenthesis with no opener refuses the text.
    if (depth < 0) return false;
    if (c == ';' && depth == 0) {
      items->push_back(item);
      item.clear();
      continue;
    }
    item += c;
  }
  // An unclosed string or bracket refuses the text. "{a, b}" has no semicolon and gives the single
  // item "a, b", which createRootChild treats as no compact value.
  if (quoted || depth != 0) return false;
  items->push_back(item);
  return true;
}

// Blanks are trimmed from both ends; an all-blank item becomes empty.
std::string trimmedItem(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

// The top-level items of a list literal "{ a, b, ... }" as the texts they
// are written in (strings with their escapes, nested lists and point
// forms kept whole); false for a text that is no list.
bool splitListItems(const std::string& text, std::vector<std::string>* items) {
  // Leading blanks are skipped and the first other character must be '{'.
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i >= text.size() || text[i] != '{') return false;
  ++i;
  int depth = 0;
  std::string item;
  bool closed = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // A string is copied whole with its quotes and escapes, so "a,b" in quotes stays one item.
    if (c == '"') {
      item += c;
      for (++i; i < text.size(); ++i) {
        item += text[i];
        if (text[i] == '\\' && i + 1 < text.size()) {
          item += text[++i];
          continue;
        }
        if (text[i] == '"') break;
      }
      // Reaching the end inside a string refuses the text.
      if (i >= text.size()) return false;
      continue;
    }
    // Nested lists and point or vector forms are kept whole by the depth count, so the commas in
    // point(1,2,3) do not split.
    if (c == '{' || c == '(') ++depth;
    if ((c == '}' || c == ')') && depth > 0) {
      --depth;
      item += c;
      continue;
    }
    // At the top level, a comma or the closing brace ends an item, which is kept with its blanks
    // trimmed.
    if (depth == 0 && (c == ',' || c == '}')) {
      const std::size_t b = item.find_first_not_of(" \t\r\n");
      const std::size_t e = item.find_last_not_of(" \t\r\n");
      // An empty item before a comma, as in "{a,,b}", refuses the text. An empty item before the
      // brace is allowed, so "{}" gives no items and "{a,}" gives one.
      if (b != std::string::npos) items->push_back(item.substr(b, e - b + 1));
      else if (c == ',') return false;  // an empty item
      item.clear();
      // The closing brace ends the list; only blanks may follow.
      if (c == '}') {
        closed = true;
        ++i;
        break;
      }
      continue;
    }
    item += c;
  }
  for (; i < text.size(); ++i)
    if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
  // A list whose closing brace never came is refused.
  return closed;
}

// A child rule under the root: an instance of the class its value names,
// with its parameters in name/value pairs, in either spelling the engine
// reads ("{ class, CLASS, NAME, VALUE, ... }" or "{class;CLASS;NAME;VALUE;
// ...}"); written (or replaced) and built as ZR_RL_create_child_rule writes
// one.
int createRootChild(const char* name, const char* value) {
  // The compact form is tried first. Text that is not compact, or has fewer than two items, is
  // read as a comma list instead.
  const std::string text = value ? value : "";
  std::vector<std::string> items;
  if (!compactItems(text, &items) || items.size() < 2) {
    items.clear();
    if (!splitListItems(text, &items)) return kBadLiteral;
  }
  // Items are trimmed, so "{ class , Bolt }" and "{class;Bolt}" give the same items.
  for (std::string& item : items) item = trimmedItem(item);
  // A name is needed, the items must come in pairs, and the first must be "class" in any case. For
  // example, {class;Bolt;len;5} asks for an instance of Bolt with len set to 5.
  if (!name || !*name || items.size() < 2 || items.size() % 2 != 0 || !host::sameName(items[0], "class"))
    return kBadLiteral;
  std::vector<const char*> n, v;
  for (std::size_t i = 2; i < items.size(); i += 2) {
    try {
      // Each parameter name must read as a bare name: "len" passes, while "5" or a quoted "len"
      // gives kBadLiteral.
      if (host::parseRuleLiteral(items[i]).kind != host::RuleValue::kName) return kBadLiteral;
    } catch (const Corvane::Error::Exception& e) {
      return e.askCode();
    }
    // The pointers point into items, which is not changed again before createInstance returns.
    n.push_back(items[i].c_str());
    v.push_back(items[i + 1].c_str());
  }
  // createInstance checks each value, refuses an unknown class before the part changes, and
  // replaces an instance of the same name.
  return createInstance(host::session().model.workPart, "root:", name, items[1].c_str(), static_cast<int>(n.size()),
                        n.data(), v.data(), "ZR_RL_create_rule_no_update");
}

// The kinds of value the rule engine's parameter classes hold ("integer
// parameter modifiable", ...; the class name in any case); another type
// takes any value.
bool fitsParameterClass(const char* type, const std::string& literal) {
  // Matched case-blind against the whole type text; any other or null type accepts any value.
  static const std::pair<const char*, host::RuleValue::Kind> kClasses[] = {
      {"integer parameter modifiable", host::RuleValue::kInteger},
      {"boolean parameter modifiable", host::RuleValue::kBoolean},
      {"number parameter modifiable", host::RuleValue::kNumber},
      {"string parameter modifiable", host::RuleValue::kString},
      {"list parameter modifiable", host::RuleValue::kList},
      {"point parameter modifiable", host::RuleValue::kPoint},
      {"vector parameter modifiable", host::RuleValue::kVector},
  };
  for (const auto& [name, kind] : kClasses) {
    if (!type || !host::sameName(type, name)) continue;
    // The value must be a literal, so a formula such as "f(1)" raises kBadLiteral, which the
    // caller turns into its code.
    const host::RuleValue::Kind k = host::parseRuleLiteral(literal).kind;
    // A number class also accepts integers, so "5" fits "number parameter modifiable".
    return k == kind || (kind == host::RuleValue::kNumber && k == host::RuleValue::kInteger);
  }
  return true;
}

}  // namespace

int ZR_RL_create_rule_no_update(const char* parent, const char* name, const char* type, const char* value,
                                void* unused) {
  (void)unused;
  if (int rc = host::fault("ZR_RL_create_rule_no_update", true)) return rc;
  std::string top = parent ? parent : "";
  if (!top.empty() && top[0] == '@') top.erase(0, 1);
  // Under the root only the "child" type is taken, and it builds an instance of the class the
  // value names.
  if (host::sameName(top, "root:") && type && host::sameName(type, "child")) return createRootChild(name, value);
  // Any other type under the root gives kNoInstance, as does a parent path naming no instance.
  if (!parent || !host::readRulePath(parent, nullptr) || host::sameName(top, "root:")) return kNoInstance;
  try {
    // A value of the wrong kind for a known parameter class is refused before createRule evaluates
    // it.
    if (!fitsParameterClass(type, value ? value : "")) return kWrongType;
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return createRule(parent, name, type, value);
}

int ZR_RL_log_undo_point(const char* name, int* point) {
  if (point) *point = 0;
  if (int rc = host::fault("ZR_RL_log_undo_point", true)) return rc;
  // The mark's id is handed back for ZR_RL_undo_to_point; the point stays 0 when the fault point
  // answers a code.
  const int id = host::setMark(name, 0);
  if (point) *point = id;
  return 0;
}

int ZR_RL_undo_to_point(int point) {
  if (int rc = host::fault("ZR_RL_undo_to_point", true)) return rc;
  host::Session& s = host::session();
  // Marks are searched by id, not by position.
  for (std::size_t i = 0; i < s.marks.size(); ++i) {
    if (s.marks[i].id != point) continue;
    // The session is undone to the mark, and then only that one mark is deleted.
    host::undoToMarkAt(i);
    host::deleteMarks(i, i + 1);
    return 0;
  }
  return 610001;
}

// Answers 0 once UDF_configure_load has run in the session, 1 before that.
int UDF_ask_load_configuration() { return host::session().udfLoadConfigured ? 0 : 1; }

int UDF_configure_load(const char*, const char*, const char*) {
  if (int rc = host::fault("UDF_configure_load", true)) return rc;
  // The three arguments are not read; the call only records that loading is configured.
  host::session().udfLoadConfigured = true;
  host::record({{"udf_configured", true}});
  return 0;
}

int ZR_update_do_update() { return UPDATE_do_update(); }

// The number is read from the part whose tag is given, not from the work part.
int KBL_ask_last_object_number(tag_t part, int* number) {
  *number = 0;
  if (int rc = host::fault("KBL_ask_last_object_number", true)) return rc;
  const host::Part* p = host::findPart(part);
  // An unknown part answers its own code with the number left at 0.
  if (!p) return 630001;
  // The number past the largest whole number is none to give.
  if (p->lastObjectNumber >= host::kObjectNumbersUsedUp) return kNoObjectNumberLeft;
  *number = static_cast<int>(p->lastObjectNumber);
  return 0;
}

int IM_ask_instance_manager(tag_t part, tag_t* manager) {
  *manager = NULL_TAG;
  if (int rc = host::fault("IM_ask_instance_manager", true)) return rc;
  // The manager handed out is the part's own tag, which KBL_increment_object_num accepts back as a
  // part.
  if (!host::findPart(part)) return 630001;
  *manager = part;
  return 0;
}

int KBL_increment_object_num(tag_t manager) {
  if (int rc = host::fault("KBL_increment_object_num", true)) return rc;
  host::Part* p = host::findPart(manager);
  if (!p) return 630001;
  // Once the numbers are used up, the counter is left as it is and the call answers
  // kNoObjectNumberLeft.
  if (p->lastObjectNumber >= host::kObjectNumbersUsedUp) return kNoObjectNumberLeft;
  // The part's fields are journaled before the number advances, so an undo takes the increment
  // back.
  host::journalPartFields(p->tag);
  host::advanceObjectNumber(*p);
  return 0;
}

int HK_RL_evaluate_rule(const char* path, KBL_rule_value_t** value) {
  *value = nullptr;
  if (int rc = host::fault("HK_RL_evaluate_rule", true)) return rc;
  // The stored literal is parsed, not evaluated, and the new value is allocated with new.
  try {
    *value = new KBL_rule_value_t(paramValue(path));
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return 0;
}

int HK_RL_ask_integer(const KBL_rule_value_t* value, int* out) {
  *out = 0;
  if (int rc = host::fault("HK_RL_ask_integer", true)) return rc;
  // Both the integer kind and the int range are required; an integer beyond int answers
  // kWrongType.
  if (!value || value->kind != KBL_rule_value_t::kInteger || !host::intOfRuleValue(*value, out)) return kWrongType;
  return 0;
}

int HK_PS_ask_object_of_ps_tag(int psTag, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("HK_PS_ask_object_of_ps_tag", true)) return rc;
  // Tags of zero or below are refused without a lookup, and only a solid qualifies.
  const host::Entity* e = psTag > 0 ? host::viewObject(static_cast<tag_t>(psTag)) : nullptr;
  if (!e || e->type != host::kTypeSolid) return kNoKernelBody;
  *object = e->tag;
  return 0;
}

int ZR_EVT_convert_c_string_to_rl_string(const char* text, char** literal) {
  *literal = nullptr;
  if (int rc = host::fault("ZR_EVT_convert_c_string_to_rl_string", true)) return rc;
  std::string out = "\"";
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  out += '"';
  *literal = SM_string_copy(out.c_str());
  return 0;
}

int ZR_EVT_store_data_file_into_rl(const char* file, const char* instance, int kind) {
  if (int rc = host::fault("ZR_EVT_store_data_file_into_rl", true)) return rc;
  // 0 and 1 are the only kinds; each selects the parameter name the lines are stored under.
  if (kind != 0 && kind != 1) return kBadLiteral;
  std::string param;
  host::RuleInstance* inst = host::resolveRulePath(instance ? instance : "", &param);
  // The path must name an instance itself, with nothing after it.
  if (!inst || !param.empty()) return kNoInstance;
  // A null or unreadable file gives kNoDataFile before anything changes.
  std::FILE* f = file ? std::fopen(file, "rb") : nullptr;
  if (!f) return kNoDataFile;
  std::string content;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
  std::fclose(f);
  // The lines, each a string of the rule language.
  std::string list = "{";
  // Each newline ends a line, and a carriage return before it is dropped. "a\r\nb\n" gives
  // {"a","b"}, since a final newline adds no empty line, while "a\n\nb" gives {"a","","b"} and an
  // empty file gives {}.
  std::size_t start = 0;
  bool first = true;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string quoted = "\"";
    for (char c : line) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    // Lines are escaped as ZR_EVT_convert_c_string_to_rl_string does and joined with commas.
    list += (first ? "" : ",") + quoted + "\"";
    first = false;
    start = end + 1;
  }
  list += "}";
  const std::string name = kind == 0 ? "stored_motion_file" : "stored_joints_disp_file";
  // Only the part after the last '/' is recorded; file is not null here because the open
  // succeeded.
  const char* slash = std::strrchr(file, '/');
  host::record({{"call", "ZR_EVT_store_data_file_into_rl"}, {"file", slash ? slash + 1 : file}, {"rule", name}});
  for (host::RuleParam& q : inst->params)
    if (host::sameName(q.name, name)) {
      q.value = list;
      return 0;
    }
  // An existing parameter of that name takes the new list, and otherwise it is added as a child
  // rule.
  inst->params.push_back({name, list, true});
  return 0;
}

int UPDATE_do_update() {
  if (int rc = host::fault("UPDATE_do_update", true)) return rc;
  std::vector<tag_t> log;
  // The log is taken by swap, so it is empty from here on and UPDATE_ask_update_pending answers
  // false.
  log.swap(host::session().deleteLog);
  // Tags already gone are skipped; the count recorded is that of the whole log.
  for (tag_t t : log)
    if (host::viewObject(t) || host::findRuleByTag(t)) host::deleteEntity(t);
  host::record({{"update", log.size()}});
  // Input marks are reviewed after the deletions, so objects an instance lost in them can be
  // reported.
  host::reviewRuleInputs();
  return 0;
}

bool UPDATE_ask_update_pending() { return !host::session().deleteLog.empty(); }

namespace host {

namespace {
// The output name under which an instance's out-of-date text is kept; ruleValue finds it among the
// outputs.
constexpr const char* kOutOfDateMark = "%out_of_date";

// Marks the instance with what its class's check finds lost of its inputs
// (no mark while nothing is); true when that changed, so that the caller
// reports it. The instance is journaled first where the caller did not.
bool setInputsMark(Part& part, RuleInstance& inst, const std::string& lost, bool journal) {
  // The lost inputs are stored as a string literal. "axis" becomes "axis" in quotes, escaped like
  // any rule string.
  std::string literal = "\"";
  for (char ch : lost) {
    if (ch == '"' || ch == '\\') literal += '\\';
    literal += ch;
  }
  literal += '"';
  const std::string* marked = ruleValue(inst, kOutOfDateMark);
  // Nothing to do when no mark is wanted and none exists, or when the same text is already there;
  // then nothing is journaled either.
  if (lost.empty() ? !marked : marked && *marked == literal) return false;
  // The journal is taken before the change when the caller has not already journaled the instance.
  if (journal) journalRule(part, inst);
  // Setting or changing the mark is the only case reported as true; clearing it answers false.
  if (!lost.empty()) {
    setRuleOutput(inst, kOutOfDateMark, literal);
    return true;
  }
  for (auto it = inst.outputs.begin(); it != inst.outputs.end(); ++it)
    if (sameName(it->name, kOutOfDateMark)) {
      inst.outputs.erase(it);
      break;
    }
  return false;
}

// The same mark on a committed feature (Entity::outOfDate).
bool setFeatureMark(Part& part, tag_t feature, const std::string& lost) {
  // at throws for a missing feature, so callers check that the feature exists first.
  Entity& e = part.objects.at(feature);
  // An unchanged text is neither journaled nor reported.
  if (e.outOfDate == lost) return false;
  journalObject(part.tag, feature);
  e.outOfDate = lost;
  return !lost.empty();
}
}  // namespace

void markRuleInputs(Part& part, RuleInstance& inst) {
  const RuleClass* c = findRuleClass(inst.ruleClass);
  // The change flag is ignored, so a build sets the mark without a report.
  if (c && c->inputs) setInputsMark(part, inst, c->inputs(part, inst), false);
}

void markFeatureInputs(tag_t part, tag_t feature) {
  Part* p = findPart(part);
  if (p && p->objects.count(feature)) setFeatureMark(*p, feature, featureInputs(*p, p->objects.at(feature)));
}

void reviewRuleInputs() {
  Part* p = findPart(session().model.workPart);
  if (!p) return;
  std::vector<std::string> lines;
  // Only the work part's instances and features are reviewed.
  for (RuleInstance& inst : p->rules) {
    const RuleClass* c = findRuleClass(inst.ruleClass);
    // The class's follow hook runs for every instance of a class that has one, even one being
    // rewritten.
    if (c && c->follow) c->follow(*p, inst);
    // Instances flagged by KBL_delete_instance_rule keep their mark unchanged until they are built
    // again.
    if (!c || !c->inputs || session().rulesBeingRewritten.count(inst.tag)) continue;
    const std::string lost = c->inputs(*p, inst);
    // A line is added only when the mark is newly set or its text changed, e.g. "Bolt1 is out of
    // date: axis.".
    if (setInputsMark(*p, inst, lost, true)) lines.push_back(inst.name + " is out of date: " + lost + ".");
  }
  for (const auto& [tag, o] : p->objects) {
    // Only live builder features are checked, through featureInputs.
    if (!o.alive || o.builder.empty()) continue;
    const std::string lost = featureInputs(*p, o);
    if (setFeatureMark(*p, tag, lost)) lines.push_back(o.name + " is out of date: " + lost + ".");
  }
  // All findings go into one dialog with a closing line, and no dialog appears when nothing
  // changed.
  if (lines.empty()) return;
  lines.push_back("Edit each feature named to bring it up to date.");
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  mtWarningDialog("Update Warnings", texts.data(), static_cast<int>(texts.size()));
}

// Runs without a fault point and with no type, so the List check of createRule does not apply.
int setRootRule(const std::string& name, const std::string& literal) {
  return createRule("root:", name.c_str(), nullptr, literal.c_str());
}

bool eraseRootRule(const std::string& name) {
  Part* p = findPart(session().model.workPart);
  if (!p) return false;
  for (auto it = p->rules.begin(); it != p->rules.end(); ++it) {
    // Only classless instances, that is dynamic rules, match; these have no feature or made
    // entities to remove.
    if (!it->ruleClass.empty() || !sameName(it->name, name)) continue;
    journalRuleErased(*p, static_cast<std::size_t>(it - p->rules.begin()));
    p->rules.erase(it);
    return true;
  }
  return false;
}

// Lowers byte by byte; used to key counters and compare names.
std::string lowerName(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool intOfRuleValue(const RuleValue& value, int* out) {
  if (value.kind != RuleValue::kInteger && value.kind != RuleValue::kNumber) return false;
  const double v = value.number;
  // Written as a negated range so that NaN fails. The bounds are exclusive, and the cast
  // truncates, so 2147483647.5 gives 2147483647.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  *out = static_cast<int>(v);
  return true;
}

bool sameName(const std::string& a, const std::string& b) {
  // Lengths must match first; then the bytes compare case-blind one by one.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y && std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// Each call builds a parser over the caller's text and reads one whole value.
RuleValue parseRuleLiteral(const std::string& text) { return Parser(text).parseAll(); }

namespace {
// Host rule functions, allocated once and never freed, searched before external functions.
std::vector<std::pair<std::string, RuleFunction>>& ruleFunctions() {
  static auto* functions = new std::vector<std::pair<std::string, RuleFunction>>;
  return *functions;
}
}  // namespace

void registerRuleFunction(const char* name, RuleFunction function) {
  for (const auto& f : ruleFunctions())
    if (sameName(f.first, name)) {
      // A second registration of a name, case-blind, stops the process. External functions are not
      // checked here.
      std::fprintf(stderr, "rule function registered twice: \"%s\"\n", name);
      std::abort();
    }
  ruleFunctions().emplace_back(name, function);
}

std::string evaluateRuleFormula(const std::string& formula) {
  std::size_t open = formula.find('(');
  std::size_t start = formula.find_first_not_of(" \t");
  std::size_t end = formula.find_last_not_of(" \t");
  // A formula is a call when it starts with a letter or '_', has '(' after that start and ends
  // with ')'. Texts beginning with "point(" or "vector(" in any case stay literals.
  const bool call = open != std::string::npos && start < open && formula[end] == ')' &&
                    (std::isalpha(static_cast<unsigned char>(formula[start])) || formula[start] == '_') &&
                    !host::sameName(formula.substr(start, 6), "point(") &&
                    !host::sameName(formula.substr(start, 7), "vector(");
  // A non-call must parse as a literal and comes back exactly as written, blanks included; an
  // empty formula raises kBadLiteral.
  if (!call) {
    parseRuleLiteral(formula);
    return formula;
  }
  // The name is the text before '(' with trailing blanks removed; any other character in it, as in
  // "a.b(1)", raises.
  std::string name = formula.substr(start, open - start);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') ERROR_raise(kBadLiteral);
  // The arguments read as the items of a list literal.
  RuleValue args = parseRuleLiteral("{" + formula.substr(open + 1, end - open - 1) + "}");
  // The arguments are parsed as a list literal, e.g. "max(1, 2)" reads "{1, 2}". Host functions
  // receive the items; external functions get the current caller instead.
  for (const auto& f : ruleFunctions())
    if (sameName(f.first, name)) return f.second(args.items);
  for (const auto& f : externalFunctions())
    if (sameName(f.first, name)) {
      // An external function receives the caller set by CreateScope, a null second argument and a
      // zeroed status array; its result becomes text through std::to_string.
      int status[3] = {0, 0, 0};
      return std::to_string(f.second(session().ruleCaller, nullptr, status));
    }
  // A name in neither registry raises kUnknownFunction.
  ERROR_raise(kUnknownFunction);
}

// Every successful lookup journals the instance, even for a caller that only reads; readRulePath
// is the lookup that journals nothing.
RuleInstance* findRule(tag_t part, const std::string& name) {
  Part* p = findPart(part);
  if (!p) return nullptr;
  // The first instance whose name matches case-blind is the one returned.
  for (RuleInstance& r : p->rules)
    if (host::sameName(r.name, name)) {
      // The caller may change the instance: the journal keeps it first.
      journalRule(*p, r);
      return &r;
    }
  return nullptr;
}

RuleInstance* findRuleByTag(tag_t tag) {
  // The null tag never names an instance, so no search is made.
  if (tag == NULL_TAG) return nullptr;
  // All parts of the session are searched, not just the work part, and the found instance is
  // journaled.
  for (auto& [t, part] : session().model.parts)
    for (RuleInstance& r : part.rules)
      if (r.tag == tag) {
        journalRule(part, r);
        return &r;
      }
  return nullptr;
}

// A second class of the same name, case-blind, stops the process.
void registerRuleClass(const RuleClass& ruleClass) {
  if (findRuleClass(ruleClass.name)) {
    std::fprintf(stderr, "rule class registered twice: %s\n", ruleClass.name.c_str());
    std::abort();
  }
  ruleClasses().push_back(ruleClass);
}

// Returns a pointer into the registry; it stays valid only while no class is registered after it.
const RuleClass* findRuleClass(const std::string& name) {
  for (const RuleClass& c : ruleClasses())
    if (host::sameName(c.name, name)) return &c;
  return nullptr;
}

// The delete action compares case-sensitively and must be non-empty to match.
const RuleClass* classDeletedBy(const std::string& entry) {
  for (const RuleClass& c : ruleClasses())
    if (!c.deleteAction.empty() && c.deleteAction == entry) return &c;
  return nullptr;
}

// Case-blind test used to tell external functions from other names.
bool isExternalFunction(const std::string& name) {
  for (const auto& f : externalFunctions())
    if (sameName(f.first, name)) return true;
  return false;
}

// The object may be an instance's tag, the tag of its feature, or any other object of the work
// part.
std::vector<std::string> deleteAsUser(tag_t object) {
  Part& part = workPart();
  RuleInstance* inst = findRuleByTag(object);
  // Objects are looked up in the work part only.
  auto found = part.objects.find(object);
  if (!inst && found != part.objects.end() && found->second.type == kTypeFeature)
    inst = findRuleByTag(found->second.owner);
  // An object that is neither an instance nor in the work part deletes nothing and gives an empty
  // list.
  if (!inst && found == part.objects.end()) return {};

  // What goes: the instance's feature and its own geometry, or the object;
  // then, until nothing is added, what any of them owns.
  std::vector<tag_t> doomed;
  // The owners set doubles as the visited set: each tag is taken once. The instance's own tag is
  // in it, so its feature would be taken as an owned object too.
  std::set<tag_t> owners;
  // Only objects of the work part are taken.
  auto take = [&](tag_t t) {
    if (t == NULL_TAG || owners.count(t) || !part.objects.count(t)) return;
    owners.insert(t);
    doomed.push_back(t);
  };
  std::string first;
  if (inst) {
    first = inst->name;
    owners.insert(inst->tag);
    take(inst->feature);
    const RuleClass* c = findRuleClass(inst->ruleClass);
    // Made entities go along only for a class that says so. They are the integer items of its made
    // outputs, and an unparsable output is skipped.
    if (c && c->madeGoWithInstance)
      for (const RuleParam& q : inst->outputs) {
        if (!listed(c->madeOutputs, q.name)) continue;
        try {
          for (const RuleValue& v : parseRuleLiteral(q.value).items)
            if (v.kind == RuleValue::kInteger) take(static_cast<tag_t>(v.integer));
        } catch (const Corvane::Error::Exception&) {
        }
      }
  } else {
    first = found->second.name;
    take(object);
  }
  // Repeats until a pass adds nothing: children, except those of groups and smart collectors, and
  // objects whose owner has been taken.
  for (bool grew = true; grew;) {
    grew = false;
    const std::size_t before = doomed.size();
    // Only what was taken before this pass is walked; objects added during the pass are walked in
    // the next one.
    for (std::size_t i = 0; i < before; ++i) {
      const Entity& e = part.objects.at(doomed[i]);
      // A group's members and a collector's objects are only referred to.
      if (e.type != kTypeGroup && e.type != kTypeSmartCollector)
        for (tag_t child : e.children) take(child);
    }
    for (const auto& [t, o] : part.objects)
      if (o.owner != NULL_TAG && owners.count(o.owner)) take(t);
    grew = doomed.size() > before;
  }

  // Names are gathered before any deletion, since deleteEntity erases the objects. The instance's
  // or object's own name comes first, followed by the names of the other objects taken.
  std::vector<std::string> gone = {first};
  for (tag_t t : doomed)
    if (!(inst && t == inst->feature) && !(!inst && t == object)) gone.push_back(part.objects.at(t).name);
  // One may have gone with one deleted before it (a coordinate system's
  // matrix): it is deleted once.
  for (tag_t t : doomed)
    if (part.objects.count(t)) deleteEntity(t);
  if (inst)
    for (auto it = part.rules.begin(); it != part.rules.end(); ++it)
      if (&*it == inst) {
        // Output expressions keep the instance as their owner before the instance is erased and
        // its erasure journaled.
        keepOutputExpressionsOwner(part, *it);
        journalRuleErased(part, static_cast<std::size_t>(it - part.rules.begin()));
        part.rules.erase(it);
        break;
      }
  return gone;
}

bool expressionOwner(const Part& part, const std::string& expression, ExpressionOwner* owner) {
  auto e = part.expressions.find(expression);
  if (e == part.expressions.end()) return false;
  // A live instance that outputs the expression makes it owned with exists true.
  for (const RuleInstance& r : part.rules)
    for (const RuleParam& q : r.outputs)
      if (q.value == expression) {
        *owner = {r.name, r.ruleClass, true};
        return true;
      }
  // Otherwise the owner remembered by keepOutputExpressionsOwner is answered with exists false;
  // with no remembered owner the answer is false.
  if (e->second.outputOf.empty()) return false;
  *owner = {e->second.outputOf, e->second.outputOfClass, false};
  return true;
}

long long numberAfterBase(const std::string& name, const std::string& base) {
  // The name must be longer than the base and start with it, case-blind.
  if (name.size() <= base.size() || !sameName(name.substr(0, base.size()), base)) return -1;
  long long number = -1;
  // Digits are read right after the base up to the first non-digit: "Bolt12" gives 12, "Bolt7a"
  // gives 7, and "Boltx" gives -1.
  for (std::size_t i = base.size(); i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
    number = (number < 0 ? 0 : number) * 10 + (name[i] - '0');
    // A number past INT_MAX gives -1, as if no number were carried.
    if (number > INT_MAX) return -1;
  }
  return number;
}

// The answer is one past the highest of the remembered counter, the numbers in live instance names
// and the names recorded when the part was read. With Bolt2 and Bolt9 and a counter of 5, it gives
// 10.
long long firstNumberFree(const Part& part, const std::string& base) {
  long long highest = 0;
  auto counter = part.autoNameCounters.find(lowerName(base));
  if (counter != part.autoNameCounters.end()) highest = std::max<long long>(highest, counter->second);
  auto carries = [&](const std::string& name) { highest = std::max(highest, numberAfterBase(name, base)); };
  for (const RuleInstance& r : part.rules) carries(r.name);
  for (const std::string& name : part.namesWhenRead) carries(name);
  return highest + 1;
}

void noteNumberGiven(Part& part, const std::string& base, long long number) {
  // An empty base or a number outside 1..INT_MAX is not recorded.
  if (base.empty() || number <= 0 || number > INT_MAX) return;
  int& counter = part.autoNameCounters[lowerName(base)];
  // The counter only rises, so deleting the highest instance does not free its number.
  counter = std::max(counter, static_cast<int>(number));
}

void noteNumberedName(Part& part, const std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  // A name made only of digits, or with none at the end, records nothing.
  if (digits == 0 || digits == name.size()) return;
  // "Bolt12" records 12 under the base "Bolt".
  noteNumberGiven(part, name.substr(0, digits), numberAfterBase(name, name.substr(0, digits)));
}

void keepOutputExpressionsOwner(Part& part, const RuleInstance& instance) {
  for (const RuleParam& q : instance.outputs) {
    auto e = part.expressions.find(q.value);
    if (e == part.expressions.end()) continue;
    // Each output whose value names an expression records the instance's name and class on it,
    // journaled first.
    journalExpression(part.tag, q.value);
    e->second.outputOf = instance.name;
    e->second.outputOfClass = instance.ruleClass;
  }
}

void removeMadeEntities(Part& part, RuleInstance& instance) {
  const RuleClass* c = findRuleClass(instance.ruleClass);
  if (!c) return;
  std::vector<RuleParam> kept;
  for (const RuleParam& q : instance.outputs) {
    // The objects named by integer items of made outputs are erased straight from the part, each
    // journaled first; deleteEntity's follow-ups do not run.
    if (listed(c->madeOutputs, q.name)) {
      try {
        for (const RuleValue& v : parseRuleLiteral(q.value).items)
          if (v.kind == RuleValue::kInteger) {
            journalObject(part.tag, static_cast<tag_t>(v.integer));
            part.objects.erase(static_cast<tag_t>(v.integer));
          }
      } catch (const Corvane::Error::Exception&) {
      }
    }
    // Outputs in the rebuilt list are dropped, so the next build writes them afresh; all others
    // are kept.
    if (listed(c->rebuiltOutputs, q.name)) continue;
    kept.push_back(q);
  }
  instance.outputs = kept;
}

void setRuleOutput(RuleInstance& instance, const std::string& name, const std::string& value) {
  for (RuleParam& q : instance.outputs)
    if (host::sameName(q.name, name)) {
      q.value = value;
      return;
    }
  // An existing output keeps its name's spelling and takes the new value; a new one is appended.
  instance.outputs.push_back({name, value});
}

bool ruleLiteralNumber(const Part& part, const std::string& literal, double* out) {
  try {
    RuleValue v = parseRuleLiteral(literal);
    if (v.kind == RuleValue::kNumber || v.kind == RuleValue::kInteger) {
      *out = v.number;
      return true;
    }
    // A name of one of the part's expressions gives that expression's value when expressionValue
    // answers 0. The part is looked up again to get a changeable reference.
    if (v.kind == RuleValue::kName && part.expressions.count(v.text))
      if (Part* p = findPart(part.tag)) return expressionValue(*p, v.text, out) == 0;
  } catch (const Corvane::Error::Exception&) {
  }
  return false;
}

const std::string* ruleValue(const RuleInstance& instance, const std::string& name) {
  for (const RuleParam& q : instance.params)
    if (host::sameName(q.name, name)) return &q.value;
  // Parameters are searched before outputs, so a parameter hides an output of the same name.
  for (const RuleParam& q : instance.outputs)
    if (host::sameName(q.name, name)) return &q.value;
  return nullptr;
}

namespace {
// Whether an object of the session other than `except` holds `object`
// among its children.
bool heldByAnother(tag_t object, tag_t except) {
  // Every part of the session is searched, and the object except is not counted.
  for (const auto& [t, part] : session().model.parts)
    for (const auto& [tag, o] : part.objects)
      if (tag != except && std::find(o.children.begin(), o.children.end(), object) != o.children.end()) return true;
  return false;
}
}  // namespace

void deleteEntity(tag_t tag) {
  for (auto& [t, part] : session().model.parts) {
    auto it = part.objects.find(tag);
    if (it == part.objects.end()) continue;
    // An expression object takes its entry in the part's expression map with it, journaled first.
    if (it->second.type == kTypeExpression) {
      journalExpression(t, it->second.name);
      part.expressions.erase(it->second.name);
      indexForgetExpressions();
    }
    // A coordinate system takes its orientation matrix with it when no
    // other object (another coordinate system made on it) holds the matrix.
    std::vector<tag_t> matrices;
    // The matrices are chosen before the coordinate system is erased, and deleted after it.
    if (it->second.type == kTypeCsys)
      for (tag_t child : it->second.children) {
        const Entity* m = viewObject(child);
        if (m && m->type == kTypeMatrix && !heldByAnother(child, tag)) matrices.push_back(child);
      }
    // The object is journaled and removed from the index before it is erased, since the index is
    // given the entity itself.
    journalObject(t, tag);
    indexObjectRemoving(t, it->second);
    part.objects.erase(it);
    // Each matrix goes through deleteEntity in turn, so its own follow-ups apply.
    for (tag_t matrix : matrices) deleteEntity(matrix);
    return;
  }
  // A rule instance goes with its feature.
  for (auto& [t, part] : session().model.parts)
    for (auto it = part.rules.begin(); it != part.rules.end(); ++it)
      if (it->tag == tag) {
        // For an instance tag, the feature and the instance go; made entities stay, while output
        // expressions keep the instance as owner.
        keepOutputExpressionsOwner(part, *it);
        journalObject(t, it->feature);
        part.objects.erase(it->feature);
        journalRuleErased(part, static_cast<std::size_t>(it - part.rules.begin()));
        part.rules.erase(it);
        return;
      }
}

namespace {
// The instance's name a path gives and the parameter after it; false when
// the path names no instance.
bool rulePathName(const std::string& path, std::string* name, std::string* param) {
  // Examples: "root:Bolt1:len:" gives Bolt1 and len, "@root:Bolt1:" gives Bolt1 and nothing, and
  // "Bolt1:len" gives Bolt1 and len.
  std::string rest = path;
  // A single leading '@' is dropped before the prefix test.
  if (!rest.empty() && rest[0] == '@') rest = rest.substr(1);
  // A path without the root prefix ("NAME:PARAM:") is relative to the root
  // of the work part, as the rule language resolves a name chain that does
  // not start at the root: the same instance as "root:NAME:PARAM:".
  if (host::lowerName(rest.substr(0, 5)) == "root:")
    rest = rest.substr(5);
  else if (rest.empty() || rest[0] == ':' || rest.find(':') == std::string::npos)
    return false;
  // Everything after the first colon is the parameter, with one trailing colon dropped, so
  // "root:A:b:c:" gives the parameter "b:c".
  std::size_t colon = rest.find(':');
  *name = rest.substr(0, colon);
  // A root path without a further colon, such as "root:Bolt1", names the instance with no
  // parameter.
  std::string tail = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
  if (!tail.empty() && tail.back() == ':') tail.pop_back();
  if (param) *param = tail;
  return true;
}
}  // namespace

// The instance comes from findRule and is journaled for a change. The name is searched in the work
// part only.
RuleInstance* resolveRulePath(const std::string& path, std::string* param) {
  std::string name;
  return rulePathName(path, &name, param) ? findRule(session().model.workPart, name) : nullptr;
}

// A read-only lookup: it journals nothing and returns the first instance whose name matches
// case-blind.
const RuleInstance* readRulePath(const std::string& path, std::string* param) {
  std::string name;
  const Part* p = rulePathName(path, &name, param) ? findPart(session().model.workPart) : nullptr;
  if (p)
    for (const RuleInstance& r : p->rules)
      if (host::sameName(r.name, name)) return &r;
  return nullptr;
}

}  // namespace host

namespace {

// The instance's parameter or output `listed` and the expression it names.
host::RuleParam* outputExpression(const char* instance, const char* listed, host::Expression** expression) {
  // The instance is given by its bare name and wrapped into a root path.
  std::string path = std::string("root:") + (instance ? instance : "") + ":";
  std::string param;
  host::RuleInstance* inst = host::resolveRulePath(path, &param);
  if (!inst) return nullptr;
  // Parameters come before outputs, and the first name match decides; if its value names no
  // expression, the answer is null without searching further.
  for (std::vector<host::RuleParam>* list : {&inst->params, &inst->outputs})
    for (host::RuleParam& q : *list) {
      if (!host::sameName(q.name, listed ? listed : "")) continue;
      host::Part& part = host::workPart();
      auto it = part.expressions.find(q.value);
      // The expression is journaled before its pointer is handed out, since every caller may
      // change it.
      if (it == part.expressions.end()) return nullptr;
      // The caller may change the expression: the journal keeps it first.
      host::journalExpression(part.tag, q.value);
      *expression = &it->second;
      return &q;
    }
  return nullptr;
}

// from and to are copies because callers pass the name stored in the expression itself, which is
// erased below.
int renameExpression(host::RuleParam* param, std::string from, std::string to) {
  host::Part& part = host::workPart();
  if (from == to) return 0;
  // An existing expression of the target name refuses the rename.
  if (part.expressions.count(to)) return 1050003;
  host::Expression e = part.expressions[from];
  e.name = to;
  host::journalExpression(part.tag, from);
  // Both names are journaled, the new one as absent, so undo removes it and restores the old one.
  host::journalExpression(part.tag, to);
  part.expressions.erase(from);
  // The index forgets its contents before the map changes.
  host::indexForget();
  part.expressions[to] = e;
  // Expression objects of the old name are renamed too, each journaled first.
  for (auto& [tag, entity] : part.objects)
    if (entity.type == host::kTypeExpression && entity.name == from) {
      host::journalObject(part.tag, tag);
      entity.name = to;
    }
  // The parameter or output now names the new expression.
  param->value = to;
  return 0;
}

}  // namespace

int ZR_rename_rl_expression_name(const char* instance, const char* listedName, const char* newName) {
  if (int rc = host::fault("ZR_rename_rl_expression_name", true)) return rc;
  host::Expression* e = nullptr;
  host::RuleParam* q = outputExpression(instance, listedName, &e);
  if (!q) return kNoParameter;
  // The name comes through outputExpression, which has already journaled the expression.
  return renameExpression(q, e->name, newName ? newName : "");
}

int ZR_add_prefix_to_rl_expression_name(const char* instance, const char* listedName, const char* prefix) {
  if (int rc = host::fault("ZR_add_prefix_to_rl_expression_name", true)) return rc;
  host::Expression* e = nullptr;
  host::RuleParam* q = outputExpression(instance, listedName, &e);
  if (!q) return kNoParameter;
  // A null prefix gives just "_". For example, prefix "P" turns len into P_len.
  std::string head = std::string(prefix ? prefix : "") + "_";
  // An expression already carrying the prefix is left as it is, with code 0.
  if (e->name.rfind(head, 0) == 0) return 0;  // prefixed already
  return renameExpression(q, e->name, head + e->name);
}

int ZR_set_rl_expression_units(const char* instance, const char* listedName, int unitType) {
  if (int rc = host::fault("ZR_set_rl_expression_units", true)) return rc;
  host::Expression* e = nullptr;
  if (!outputExpression(instance, listedName, &e)) return kNoParameter;
  static const char* const names[] = {"none", "length", "angle"};
  // 0, 1 and 2 select the unit names; any other value sets "none".
  e->unitType = unitType >= 0 && unitType <= 2 ? names[unitType] : "none";
  return 0;
}

int ZR_ask_rl_expression_name(const char* instance, const char* listedName, char** name) {
  *name = nullptr;
  if (int rc = host::fault("ZR_ask_rl_expression_name", true)) return rc;
  host::Expression* e = nullptr;
  if (!outputExpression(instance, listedName, &e)) return kNoParameter;
  *name = SM_string_copy(e->name.c_str());
  return 0;
}

int ZR_ask_rl_expression_instance(const char* expression, char** instance, char** ruleClass, bool* exists) {
  *instance = nullptr;
  *ruleClass = nullptr;
  *exists = false;
  if (int rc = host::fault("ZR_ask_rl_expression_instance", true)) return rc;
  const host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return 630002;
  host::ExpressionOwner owner;
  // An expression with no owner is no error: 0, null texts and exists false.
  if (!host::expressionOwner(*p, expression ? expression : "", &owner)) return 0;
  *instance = SM_string_copy(owner.instance.c_str());
  *ruleClass = SM_string_copy(owner.ruleClass.c_str());
  *exists = owner.exists;
  return 0;
}

int ZR_ask_feature_tag_by_name(const char* instance, const char* ruleClass, tag_t* feature) {
  *feature = NULL_TAG;
  if (int rc = host::fault("ZR_ask_feature_tag_by_name", true)) return rc;
  // The instance must be of the class, case-blind, before its feature is looked up.
  if (!ZR_is_instance_of_class(instance, ruleClass)) return kNoInstance;
  return ZR_ask_feature_tag_and_name(instance, feature, nullptr);
}

int ZR_ask_all_rules_satisfied(const char* ruleClass, int module, int* count, char*** names, tag_t** features) {
  *features = nullptr;
  // The four-argument overload fills the count and names; its code is passed on.
  if (int rc = ZR_ask_all_rules_satisfied(ruleClass, module, count, names)) return rc;
  // With no names, no feature array is allocated.
  if (*count == 0) return 0;
  *features = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  // Each name is an instance the engine has just listed: its feature is there.
  for (int i = 0; i < *count; ++i) (void)ZR_ask_feature_tag_and_name((*names)[i], &(*features)[i], nullptr);
  return 0;
}

// ---------------------------------------------------------------------------
// Instance classes and members, input expressions and extractions.

int HK_RL_ask_instance_class(const char* path, char** ruleClass) {
  *ruleClass = nullptr;
  // Answers the instance's class, or with a parameter after the path, the text of an output of
  // that name whose value begins with '%'.
  if (int rc = host::fault("HK_RL_ask_instance_class", true)) return rc;
  std::string child;
  const host::RuleInstance* inst = host::readRulePath(path ? path : "", &child);
  if (!inst) return kNoInstance;
  if (child.empty()) {
    *ruleClass = SM_string_copy(inst->ruleClass.c_str());
    return 0;
  }
  for (const host::RuleParam& q : inst->outputs)
    if (host::sameName(q.name, child) && !q.value.empty() && q.value[0] == '%') {
      *ruleClass = SM_string_copy(q.value.c_str());
      return 0;
    }
  return kNoInstance;
}

// Whether the member is listed, case-blind, among the members of a registered class.
bool HK_RL_is_rule_in_class(const char* ruleClass, const char* member) {
  const host::RuleClass* c = host::findRuleClass(ruleClass ? ruleClass : "");
  return c && listed(c->members, member ? member : "");
}

int ZR_ask_input_expression_str(const char* instance, int version, const char* oldName, const char* newName,
                                const char* valueName, char** text, bool* isExpression) {
  *text = nullptr;
  *isExpression = false;
  if (int rc = host::fault("ZR_ask_input_expression_str", true)) return rc;
  std::string name = instance ? instance : "";
  // Both "root:Bolt1:" and "Bolt1" name the instance Bolt1; findRule journals it.
  if (host::lowerName(name).rfind("root:", 0) == 0) name = name.substr(5);
  if (!name.empty() && name.back() == ':') name.pop_back();
  host::Part* part = host::findPart(host::session().model.workPart);
  host::RuleInstance* inst = part ? host::findRule(part->tag, name) : nullptr;
  if (!inst) return kNoInstance;
  // Version 0 selects the old input name and any other version the new one.
  const char* inputName = version == 0 ? oldName : newName;
  const std::string* literal = nullptr;
  // Names compare in lower case, and the last matching parameter wins.
  for (const host::RuleParam& q : inst->params)
    if (host::lowerName(q.name) == host::lowerName(inputName ? inputName : "")) literal = &q.value;
  if (literal) {
    try {
      host::RuleValue v = host::parseRuleLiteral(*literal);
      // An input naming an expression answers its formula text, with isExpression set true.
      if (v.kind == host::RuleValue::kName && part->expressions.count(v.text)) {
        *text = SM_string_copy(part->expressions[v.text].formula.c_str());
        *isExpression = true;
        return 0;
      }
    } catch (const Corvane::Error::Exception&) {
    }
  }
  double value = 0.0;
  const std::string* computed = valueName ? host::ruleValue(*inst, valueName) : nullptr;
  // Otherwise a number is taken from the value name first, then from the input literal, and
  // answered as fixed text. When neither gives a number the call answers kNoParameter.
  if (!(computed && host::ruleLiteralNumber(*part, *computed, &value)) && !(literal && host::ruleLiteralNumber(*part, *literal, &value)))
    return kNoParameter;
  *text = SM_string_copy(host::fixedText(value).c_str());
  return 0;
}

namespace {
// Replaces the objects of other parts in the list by their extracts in the
// work part (made once per source) and records what it made.
int extractIntoWorkPart(int count, tag_t* objects, Corvane::FEATURE_RECORD* record, int* extracted) {
  *extracted = 0;
  host::Part* work = host::findPart(host::session().model.workPart);
  if (!work) return 630002;
  std::vector<tag_t> made;
  // Objects replaced in the caller's array are counted, and the extract tags are recorded at the
  // end.
  for (int i = 0; i < count; ++i) {
    const host::Entity* source = host::viewObject(objects[i]);
    // Unknown objects and objects of the work part are left as they are.
    if (!source || source->part == work->tag) continue;
    // An occurrence of a work-part object is the work part's own object
    // seen in the assembly: nothing of another part to extract.
    if (const host::Entity* shown = host::viewObject(source->occurrenceOf))
      if (source->occurrenceOf != NULL_TAG && shown->part == work->tag) continue;
    // An extract is the work-part object named "EXTRACT(" plus the source's name and ")" whose
    // single data value is the source's tag. An existing one is reused, so a source is extracted
    // once.
    std::string name = "EXTRACT(" + source->name + ")";
    tag_t extract = NULL_TAG;
    for (const auto& [tag, e] : work->objects)
      if (e.name == name && e.occurrenceOf == NULL_TAG && e.data.size() == 1 &&
          static_cast<tag_t>(e.data[0]) == objects[i])
        extract = tag;
    // A new extract copies the source's type, subtype and position and stores the source tag as
    // its data.
    if (extract == NULL_TAG) {
      host::Entity e;
      e.type = source->type;
      e.subtype = source->subtype;
      e.name = name;
      for (int k = 0; k < 3; ++k) e.pos[k] = source->pos[k];
      e.data = {static_cast<double>(objects[i])};
      extract = host::addObject(work->tag, e);
    }
    made.push_back(extract);
    // The caller's array entry now holds the extract in place of the source.
    objects[i] = extract;
    ++*extracted;
  }
  // The record is not used beyond noting whether one was given.
  host::record({{"extractions", made}, {"record", record ? 1 : 0}});
  return 0;
}
}  // namespace

int ZR_create_extractions(int count, tag_t* objects, Corvane::FEATURE_RECORD* record, int* extracted) {
  *extracted = 0;
  if (int rc = host::fault("ZR_create_extractions", true)) return rc;
  return extractIntoWorkPart(count, objects, record, extracted);
}

int DIEDES_UTILS_create_extraction_table(Corvane::FEATURE_RECORD* record, int count, const tag_t* objects,
                                         DIEDES_extraction_table_p* table) {
  *table = nullptr;
  if (int rc = host::fault("DIEDES_UTILS_create_extraction_table", true)) return rc;
  // The extraction runs on a copy, so the table pairs each original object with what it became by
  // index.
  std::vector<tag_t> extracts(objects, objects + count);
  int extracted = 0;
  if (int rc = extractIntoWorkPart(count, extracts.data(), record, &extracted)) return rc;
  *table = new DIEDES_extraction_table_s{std::vector<tag_t>(objects, objects + count), extracts};
  return 0;
}

int ZR_map_from_extraction_table(DIEDES_extraction_table_p table, int count, const tag_t* objects, tag_t* mapped) {
  if (int rc = host::fault("ZR_map_from_extraction_table", true)) return rc;
  if (!table) return 630001;
  for (int i = 0; i < count; ++i) {
    mapped[i] = objects[i];
    // Each object maps to the extract of its entry in the table, the last matching entry winning;
    // an object not in the table maps to itself.
    for (std::size_t k = 0; k < table->sources.size(); ++k)
      if (table->sources[k] == objects[i]) mapped[i] = table->extracts[k];
  }
  return 0;
}

void DIEDES_UTILS_free_extraction_table(DIEDES_extraction_table_p table) { delete table; }

int KBL_register_external_function(const char* name, KBL_external_function_t function) {
  // An empty name or null function is refused with the same code as a name clash.
  if (!name || !*name || !function) return kNameTaken;
  // A name already taken by a host rule function or an external function, case-blind, is refused.
  for (const auto& f : host::ruleFunctions())
    if (host::sameName(f.first, name)) return kNameTaken;
  for (const auto& f : externalFunctions())
    if (host::sameName(f.first, name)) return kNameTaken;
  externalFunctions().emplace_back(name, function);
  return 0;
}

// True while any CreateScope is open, nested ones included.
bool KBL_is_create_mode() { return host::session().ruleCreateDepth > 0; }

int KBL_ask_instance_namechain(tag_t instance, char** chain) {
  *chain = nullptr;
  if (int rc = host::fault("KBL_ask_instance_namechain", true)) return rc;
  host::RuleInstance* inst = host::findRuleByTag(instance);
  if (!inst) return kNoInstance;
  *chain = SM_string_copy(("root:" + inst->name + ":").c_str());
  return 0;
}

namespace {

// Whether a parsed rule value names the object, alone or in a list.
bool ruleValueNames(const host::RuleValue& value, tag_t object) {
  // An integer names the object it holds; lists are searched to any depth, so {1,{7}} names 7.
  if (value.kind == host::RuleValue::kInteger) return static_cast<tag_t>(value.integer) == object;
  if (value.kind == host::RuleValue::kList)
    for (const host::RuleValue& item : value.items)
      if (ruleValueNames(item, object)) return true;
  return false;
}

bool usedByRules(const host::Part& part, const char* rule, tag_t object) {
  for (const host::RuleInstance& instance : part.rules) {
    // The instance named by rule is left out, so geometry only it uses counts as unused.
    if (rule && host::sameName(instance.name, rule)) continue;
    for (const auto* params : {&instance.params, &instance.outputs})
      for (const host::RuleParam& param : *params) {
        host::RuleValue value;
        // Values that do not parse are skipped rather than failing the check.
        try {
          value = host::parseRuleLiteral(param.value);
        } catch (const Corvane::Error::Exception&) {
          continue;  // a formula, not a literal
        }
        if (ruleValueNames(value, object)) return true;
      }
  }
  return false;
}

}  // namespace

int ZR_EVT_check_geometry_used_by_rules(const char* rule, int count, const tag_t* candidates, int* unusedCount,
                                        tag_t** unused) {
  *unusedCount = 0;
  *unused = nullptr;
  if (int rc = host::fault("ZR_EVT_check_geometry_used_by_rules", true)) return rc;
  const host::Part* part = host::findPart(host::session().model.workPart);
  std::vector<tag_t> free;
  // Candidates that no longer exist are left out. With no work part, every existing candidate
  // counts as unused.
  for (int i = 0; candidates && i < count; ++i)
    if (host::viewObject(candidates[i]) && (!part || !usedByRules(*part, rule, candidates[i])))
      free.push_back(candidates[i]);
  // With nothing unused, no array is allocated and the count stays 0.
  if (free.empty()) return 0;
  *unused = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * free.size()));
  std::copy(free.begin(), free.end(), *unused);
  *unusedCount = static_cast<int>(free.size());
  return 0;
}
