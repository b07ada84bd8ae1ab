// Host rule engine: rule instances of host rule classes with their
// parameters as rule-language literals, paths "root:NAME:PARAM:", typed
// queries, automatic names, and the features the instances make.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"

// model: makes the rule engine ready on a part (idempotent).
void KBL_init_part(tag_t part);
// model: writes an instance of a rule class under the parent ("root:",
// "Root:" or "@Root:") of a part, with parameters given as parallel lists of
// names and literal texts. An instance of the same name is replaced. The
// host rule class makes the instance's feature. Returns 0 or an error code.
int ZR_RL_create_child_rule(tag_t part, const char* parent, const char* name, const char* ruleClass, int count,
                            const char* const* names, const char* const* values);
// compute: whether "root:NAME:" names an instance of the work part.
bool ZR_RL_ask_rule_exist(const char* path);
// compute: the object a path evaluates to: "root:NAME:" an instance's
// feature, "root:NAME:PARAM:" a parameter that refers to an object. 0 when
// there is none. Returns 0 or an error code.
int ZR_RL_ask_object(const char* path, tag_t* object);
// compute: typed parameter queries on "root:NAME:PARAM:". Return 0 or an
// error code (no instance, no parameter, wrong type).
int ZR_RL_ask_integer(const char* path, int* value);
int ZR_RL_ask_number(const char* path, double* value);
int ZR_RL_ask_boolean(const char* path, bool* value);
// The string's text, host memory the caller frees with SM_free.
int ZR_RL_ask_string(const char* path, char** value);
// model: deletes an instance and its feature.
int KBL_kz_delete_rule(tag_t part, const char* name);

namespace host {

// A parsed rule-language literal.
struct RuleValue {
  enum Kind { kNone, kNumber, kInteger, kString, kBoolean, kPoint, kVector, kList, kReference, kName };
  Kind kind = kNone;
  double number = 0.0;
  long integer = 0;
  bool boolean = false;
  std::string text;  // strings, references, names
  double xyz[3] = {0, 0, 0};
  std::vector<RuleValue> items;
};
// compute: parses a literal; raises code 620005 for text that is none.
RuleValue parseRuleLiteral(const std::string& text);

// The instance of a part by name (case-insensitive), null when none.
RuleInstance* findRule(tag_t part, const std::string& name);
// The instance a path names ("root:NAME:..." with any case of "root"), and
// the parameter name after it ("" when the path ends at the instance).
RuleInstance* resolveRulePath(const std::string& path, std::string* param);

}  // namespace host
