// Host rule engine: rule instances of host rule classes with their
// parameters as rule-language literals, paths "root:NAME:PARAM:", typed
// queries, automatic names, and the features the instances make. A path
// without the root prefix ("NAME:PARAM:", as a "%s:W20:" chain gives it) is
// relative to the root of the work part and names what "root:NAME:PARAM:"
// names; a bare name without a colon is no path.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"

// A parsed rule-language value as the programming interface hands it out
// (KLINK_ask_value_of_rule, KBL_evaluate_rule_to_value); the rule engine
// parses its literals into the same value.
struct KBL_rule_value_t {
  enum Kind { kNone, kNumber, kInteger, kString, kBoolean, kPoint, kVector, kList, kReference, kName };
  Kind kind = kNone;
  double number = 0.0;
  long integer = 0;
  bool boolean = false;
  std::string text;  // strings, references, names
  double xyz[3] = {0, 0, 0};
  std::vector<KBL_rule_value_t> items;
};

// model: makes the rule engine ready on a part (idempotent).
void KBL_init_part(tag_t part);
// model: writes an instance of a rule class under the parent ("root:",
// "Root:" or "@Root:") of a part, with parameters given as parallel lists of
// names and literal texts. An instance of the same name is replaced; child
// rules added to it with ZR_RL_create_rule stay unless the new parameters
// name them. The host rule class makes the instance's feature. Returns 0 or
// an error code; a build that fails (630007 for an entity it would make at
// a position, or an output it would write, that is not finite) answers its
// code with the part as the call found it (an instance replaced keeps its
// earlier form), recording {"rule_build_failed": name, "class": class,
// "code": code, "error": message}.
[[nodiscard]] int ZR_RL_create_child_rule(tag_t part, const char* parent, const char* name, const char* ruleClass,
                                          int count, const char* const* names, const char* const* values);
// compute: whether "root:NAME:" names an instance of the work part.
bool ZR_RL_ask_rule_exist(const char* path);
// compute: whether the rule `name` exists under `path`: with "root:" (or
// "Root:") an instance of that name, with an instance's path
// ("root:NAME:") a parameter or output of that name.
bool ZR_RL_ask_rule_exist(const char* path, const char* name);
// compute: the object a path evaluates to: "root:NAME:" an instance's
// feature, "root:NAME:PARAM:" a parameter that refers to an object. 0 when
// there is none. Returns 0 or an error code.
[[nodiscard]] int ZR_RL_ask_object(const char* path, tag_t* object);
// compute: typed parameter queries on "root:NAME:PARAM:". Return 0 or an
// error code (no instance, no parameter, wrong type).
[[nodiscard]] int ZR_RL_ask_integer(const char* path, int* value);
[[nodiscard]] int ZR_RL_ask_number(const char* path, double* value);
[[nodiscard]] int ZR_RL_ask_boolean(const char* path, bool* value);
// compute: the instance a reference parameter ("root:NAME:", or "NAME:"
// for an instance under the root) names, as its path "root:NAME:"; host
// memory. Another kind of value gives an error.
[[nodiscard]] int ZR_RL_ask_instance_namechain(const char* path, char** chain);
// The string's text, host memory the caller frees with SM_free.
[[nodiscard]] int ZR_RL_ask_string(const char* path, char** value);
// model: deletes the instance a path names ("root:NAME:") with its feature,
// under the parent, by name; `dynamic` is the host's dynamic-rules setting
// (KBL_ask_dynamic_rules) and `update` whether to update after it.
[[nodiscard]] int KBL_kz_delete_rule(const char* path, const char* parent, const char* name, int dynamic, bool update);
int KBL_ask_dynamic_rules();
// model: deletes the instance `name` under the parent "root:" with its
// feature. Returns 0, the code for no such instance, or an armed fault's
// code (fault name "HK_RL_delete_instance_rule").
[[nodiscard]] int HK_RL_delete_instance_rule(const char* parent, const char* name);
// model: the instance manager's delete of one rule of an instance: removes
// the parameter or child rule NAME (any case) from the instance a path
// names ("root:NAME:"). 0 also when the instance has no rule of that name;
// 620002 for no instance, or an armed fault's code (fault name
// "KBL_delete_instance_rule"). Transcript: {"call":
// "KBL_delete_instance_rule", "instance": path, "rule": name}.
[[nodiscard]] int KBL_delete_instance_rule(const char* path, const char* name);
// compute: the instance object a path names ("root:NAME:"); 0 when none.
[[nodiscard]] int KBL_ask_tag_from_name(const char* path, tag_t* instance);

// compute: the next free automatic name "<prefix><n>" of the work part;
// host memory. Numbers never go back: n is past the highest the part has
// given under the prefix (its instances' names, kept in the part's
// automatic-name counters), past every number a live instance's name
// carries, and past every number the part's objects and expressions
// carried after the prefix when the part was read; of those, the lowest n
// whose name no live instance's parameter or live builder feature's
// property names (as a whole name: a run of letters, digits and '_' in its
// literal). So what a deleted instance left behind never meets a new one
// of its name, and a name something still refers to is never given out
// again. Asking again before an instance takes the name gives the same
// name. A rule class as the prefix ("%kz_zr_stone_impingement") gives
// "<class without %><n>".
[[nodiscard]] int CK_RL_auto_get_next_rule_name(const char* prefix, char** name);
// compute: a rule name as the rule engine spells it: the instance name
// without "root:" and trailing colon; host memory.
[[nodiscard]] int ZR_ask_rule_string(const char* text, char** name);
// compute: the instance object a feature or instance object is linked to;
// a feature a feature builder committed is its own link.
[[nodiscard]] int KLINK_ask_klink_of_object(tag_t object, tag_t* klink);
[[nodiscard]] int KLINK_ask_instance_of_klink(tag_t klink, tag_t* instance);
// compute: the feature a knowledge link stands for: a rule instance's
// feature, or a builder's feature itself. 0 with feature 0 for a link that
// stands for none; or an armed fault's code (fault name
// "KLINK_ask_feature_of_klink").
[[nodiscard]] int KLINK_ask_feature_of_klink(tag_t klink, tag_t* feature);
// compute: an instance object's name; host memory.
[[nodiscard]] int KBL_ask_instance_name(tag_t instance, char** name);

// The rule language's token of a name: a handle that stands for the name in
// the value queries below.
typedef unsigned int DFK_token_t;
// compute: the token of a name. Names that differ only in case share one
// token (the rule engine matches names without regard to case); tokens are
// given out from 1 in the order names are first asked, and keep their
// meaning while the library is loaded. Returns 0; 620009 with token 0 for a
// null or empty name; or an armed fault's code (fault name "DFK_ask_token")
// with token 0.
[[nodiscard]] int DFK_ask_token(const char* name, DFK_token_t* token);
// compute: the value of the parameter (or the rule class's output) of an
// instance object that a token names, parsed. The value is new and handed
// over owned (`owned` true): the caller releases it with
// KBL_free_rule_value. An instance without a value for the name (no such
// parameter or output) gives 0 with a null value and `owned` false.
// Returns 620002 for an object that is no instance of the work part, 620009
// for a token no name was given, 620005 for a literal that does not parse,
// or an armed fault's code (fault name "KLINK_ask_value_of_rule"), each with
// a null value.
[[nodiscard]] int KLINK_ask_value_of_rule(tag_t instance, DFK_token_t token, KBL_rule_value_t** value, bool* owned);
// model: releases a value KLINK_ask_value_of_rule handed over; null is fine.
void KBL_free_rule_value(KBL_rule_value_t* value);
// compute: the feature of the instance "root:NAME:" and the feature's name.
[[nodiscard]] int ZR_ask_feature_tag_and_name(const char* instance, tag_t* feature, char** featureName);
// compute: the name of the instance behind a feature, a feature name, or an
// object the instance made (listed in its "children" output).
[[nodiscard]] int ZR_ask_instance_name_by_feature_tag(tag_t feature, char** name);
[[nodiscard]] int ZR_ask_instance_name_by_feature_name(const char* featureName, char** name);
[[nodiscard]] int ZR_ask_instance_name_by_child_object(tag_t object, char** name);
// compute: whether "root:NAME:" (or a bare name) is an instance of the class.
bool ZR_is_instance_of_class(const char* instance, const char* ruleClass);
// compute: the names of the work part's instances of a class, in creation
// order; host memory (each name and the array).
[[nodiscard]] int ZR_RL_ask_rules(const char* ruleClass, int* count, char*** names);

// compute: list parameters. Arrays are host memory.
[[nodiscard]] int ZR_RL_ask_boolean_list(const char* path, int* count, bool** values);
[[nodiscard]] int ZR_RL_ask_integer_list(const char* path, int* count, int** values);
[[nodiscard]] int ZR_RL_ask_number_list(const char* path, int* count, double** values);
// Points as x, y, z triples (3 x count doubles).
[[nodiscard]] int ZR_RL_ask_point_list(const char* path, int* count, double** points);
[[nodiscard]] int ZR_RL_ask_string_list(const char* path, int* count, char*** values);
[[nodiscard]] int ZR_RL_ask_objs_list(const char* path, int* count, tag_t** objects);
// compute: of the candidate objects that exist, those no rule instance of
// the work part uses (none of its parameters or outputs names the object, alone or in a
// list), in the candidates' order; `rule` (may be null) names an instance
// whose use does not count. The array is host memory (null for none).
// Returns 0 or an armed fault's code (fault name
// "ZR_EVT_check_geometry_used_by_rules"; *unused null, count 0).
[[nodiscard]] int ZR_EVT_check_geometry_used_by_rules(const char* rule, int count, const tag_t* candidates,
                                                      int* unusedCount, tag_t** unused);
// compute: a point parameter.
[[nodiscard]] int ZR_RL_ask_point(const char* path, double point[3]);
// compute: a vector parameter.
[[nodiscard]] int ZR_RL_ask_vector(const char* path, double vector[3]);
// compute: a frame parameter {point(origin), vector(X), vector(Y),
// vector(Z)}: its origin, and its axes as the rows of `matrix`.
[[nodiscard]] int ZR_RL_ask_frame(const char* path, double origin[3], double matrix[9]);

// compute: the formula of the expression a parameter names; host memory.
[[nodiscard]] int ZR_ask_rl_expression_str(const char* path, char** text);
// compute: the expressions the instance's parameters name; host memory.
[[nodiscard]] int ZR_ask_expressions_of_rl_feature(const char* instance, int* count, char*** names);
// model: deletes those of the listed expressions of the work part that no
// instance's parameter names. A child rule (added with ZR_RL_create_rule)
// is no use: a child-rule expression left in the list goes with the rest.
[[nodiscard]] int ZR_remove_unused_rl_feature_expressions(int count, char** names);
// compute: whether the work part's expression NAME is a child-rule
// expression, one the rule engine made for a child rule of an instance
// (host::Expression::childRule). Returns 0, 630002 without a work part,
// 1050001 when the work part has no expression of that name, or an armed
// fault's code (fault name "ZR_RL_is_child_rule_expression").
[[nodiscard]] int ZR_RL_is_child_rule_expression(const char* name, bool* isChildRule);
// model: creates or replaces a child rule (a parameter) of an instance:
// parent "root:NAME:", the parameter's name, its type and its formula. Under
// the parent "root:" it makes a dynamic rule of the part instead, read back
// at "root:NAME:" (as a number list for the type "List"). The formula is a
// literal, or a call of a host rule function with literal arguments
// (`kz_zr_2dmanikin_query_segment_length("95",0)`) or of an external
// function bound with KBL_register_external_function (called with the
// parent instance's object), whose value is kept. A
// "List" rule whose formula gives no list is refused (620004); a formula
// that is neither returns 620005, an unknown function 620007.
[[nodiscard]] int ZR_RL_create_rule(const char* parent, const char* name, const char* type, const char* value);
// model: creates or replaces one rule of the instance at `parent`
// ("root:NAME:") as ZR_RL_create_rule does, without updating the model (the
// instance's class does not build again). `unused` is not read. The rule
// engine's parameter classes take only their kind of value: "integer
// parameter modifiable" an integer, "boolean parameter modifiable" a flag,
// "number parameter modifiable" a number (or an integer), "string parameter
// modifiable" a string, "list parameter modifiable" a list, "point parameter
// modifiable" a point and "vector parameter modifiable" a vector (class
// names in any case; another value gives 620004); other types take any
// value.
// Under the parent "Root:" (or "root:", "@Root:") a rule of type "Child"
// is an instance of a host rule class named `name` in the work part, made
// from its value text "{ class, CLASS, NAME, VALUE, NAME, VALUE, ... }":
// the class, then the parameters as pairs of a name and a literal. An
// instance of that name is replaced as ZR_RL_create_child_rule replaces it
// (child rules added to it stay unless the value names them); the class
// builds it at once, so the update that follows finds nothing left to do.
// A value that is no such list, or whose literals do not parse, gives
// 620005; a class the host does not know 620006 (recorded as
// ZR_RL_create_child_rule records it); a part without the rule engine
// 620001.
// Returns 0, those codes, the code of a missing instance for a parent that
// names none (also "root:" with another type), or an armed fault's code
// (fault name "ZR_RL_create_rule_no_update"), nothing changed.
[[nodiscard]] int ZR_RL_create_rule_no_update(const char* parent, const char* name, const char* type, const char* value,
                                              void* unused);
// model: the rule engine's editing service logs an undo point NAME (the
// model as it is now) and gives its id; an armed fault (fault name
// "ZR_RL_log_undo_point") returns its code and logs nothing.
[[nodiscard]] int ZR_RL_log_undo_point(const char* name, int* point);
// model: rolls the model back to a logged undo point, which is used up (as
// are the undo marks set after it): the dynamic rules made since go.
// Returns 0, 610001 for a point that is not logged, or an armed fault's
// code (fault name "ZR_RL_undo_to_point").
[[nodiscard]] int ZR_RL_undo_to_point(int point);

// The user-defined-feature library, whose features some rule classes place.
// compute: whether its loading still needs configuring: non-zero until it
// is configured in the session.
int UDF_ask_load_configuration();
// model: configures how the library loads its features; null or empty
// settings take the host's defaults. Returns 0, or an armed fault's code
// (fault name "UDF_configure_load"; the library stays unconfigured).
// Transcript: {"udf_configured": true}.
[[nodiscard]] int UDF_configure_load(const char* libraryDir, const char* catalogue, const char* options);

// model: the host's model update: deletes what was logged for deletion and
// lets the rule classes bring their instances up to date.
[[nodiscard]] int UPDATE_do_update();
// model: the same update under the vehicle-design library's name.
[[nodiscard]] int ZR_update_do_update();
// compute: whether the update has work waiting: objects logged for deletion.
bool UPDATE_ask_update_pending();

// compute: the last object number of a part's rule-instance manager: it
// grows by one with each rule instance made in the part and each increment
// KBL_increment_object_num makes, never goes back when an instance is
// deleted, is saved with the part, and goes back only with an undo. Returns 0, 630001 for a tag of
// no part (number 0), 620012 when the part has given every whole number
// (number 0: no number beyond the range is handed out), or an armed fault's
// code (fault name "KBL_ask_last_object_number").
[[nodiscard]] int KBL_ask_last_object_number(tag_t part, int* number);
// compute: the rule-instance manager of a part (in this host the part's own
// tag stands for it). Returns 0, 630001 for a tag of no part (manager 0), or
// an armed fault's code (fault name "IM_ask_instance_manager").
[[nodiscard]] int IM_ask_instance_manager(tag_t part, tag_t* manager);
// model: advances the last object number of the instance manager's part by
// one (kept with the part, undone with it). Returns 0, 630001 for no such
// manager, 620012 when the part has given every whole number already, or
// an armed fault's code (fault name "KBL_increment_object_num"), nothing
// changed.
[[nodiscard]] int KBL_increment_object_num(tag_t manager);

// compute: the value of a rule path ("root:NAME:PARAM:"), parsed: a new
// value the caller releases with KBL_free_rule_value. Returns 0, 620002 no
// instance, 620003 no parameter or output, 620005 a literal that does not
// parse, or an armed fault's code (fault name "HK_RL_evaluate_rule"), each
// with a null value.
[[nodiscard]] int HK_RL_evaluate_rule(const char* path, KBL_rule_value_t** value);
// compute: an evaluated value as an integer. Returns 0, 620004 for a value
// that is no integer within an int (or none; *out 0), or an armed fault's
// code (fault name "HK_RL_ask_integer").
[[nodiscard]] int HK_RL_ask_integer(const KBL_rule_value_t* value, int* out);
// compute: the object of a geometry-kernel tag, as a rule class's integer
// output gives it (the envelope's "target_obj_tag"). In this host a kernel
// body's tag is the tag of its body object (type 70). Returns 0, 620010 for
// a number that is no body's (*object 0), or an armed fault's code (fault
// name "HK_PS_ask_object_of_ps_tag").
[[nodiscard]] int HK_PS_ask_object_of_ps_tag(int psTag, tag_t* object);

// compute: the rule language's string literal of a text, as the
// product-data-management integration writes file and part names into
// rules: the text in double quotes, each double quote and backslash in it
// preceded by a backslash, whole however long. Host memory (SM_free).
// Returns 0, or an armed fault's code (fault name
// "ZR_EVT_convert_c_string_to_rl_string"; *literal null).
[[nodiscard]] int ZR_EVT_convert_c_string_to_rl_string(const char* text, char** literal);
// model: stores a data file's content in a rule instance (`instance`
// "Root:NAME:"), so that the instance carries the file with the part: its
// lines, as a list of strings, become the instance's child rule
// "stored_motion_file" (kind 0, the motion or spindle file) or
// "stored_joints_disp_file" (kind 1, the joints-displacement file),
// replacing what that rule held. Transcript: {"call":
// "ZR_EVT_store_data_file_into_rl", "file": the file's name without its
// folder, "rule": the child rule}. Returns 0, 620002 for a path that names
// no instance, 620005 for another kind, 620011 for a file that cannot be
// read, or an armed fault's code (fault name
// "ZR_EVT_store_data_file_into_rl"), nothing changed.
[[nodiscard]] int ZR_EVT_store_data_file_into_rl(const char* file, const char* instance, int kind);

namespace Corvane {
class FEATURE_RECORD;
}

// Child instances. Host rule classes (the H-point classes) build child instances
// inside their instance ("HPD_geometry", "HPD_geometry:Right_Leg", ...). A
// child is an output of the instance named by the child's path below it,
// whose literal is the child's class name (for example output
// "HPD_geometry:Right_Leg" = %hpd_leg); the child's members are outputs
// "CHILD:MEMBER". A path "root:NAME:CHILD:MEMBER:" therefore reaches a
// member like any parameter.

// compute: the class of the instance a path names: "root:NAME:" or a child
// instance "root:NAME:CHILD:" (any case of "root"); host memory (SM_free).
// Returns 0, 620002 when there is no such instance or child.
[[nodiscard]] int HK_RL_ask_instance_class(const char* path, char** ruleClass);
// compute: whether the rule class declares the member (compared without
// case). Classes declare their members when they are registered.
bool HK_RL_is_rule_in_class(const char* ruleClass, const char* member);

// compute: the text of an input of an instance (a bare name or
// "root:NAME:"), as an instance of this algorithm version stores it: version
// 0 under the old name, later versions under the new name. An input that
// names an expression gives the expression's formula and *isExpression true;
// an input stored as a plain number, or not stored under that name (the
// writer wrote it as a number under another name), gives "%f" of the
// instance's computed value `valueName` (else of the input's own number) and
// *isExpression false. Host memory (SM_free). Returns 0, 620002 without the
// instance, 620003 when there is neither an input nor a computed value.
[[nodiscard]] int ZR_ask_input_expression_str(const char* instance, int version, const char* oldName,
                                              const char* newName, const char* valueName, char** text,
                                              bool* isExpression);

// model: extracts the objects of the list that do not lie in the work part
// into the work part, each replaced in the list by its extract: an object of
// the work part of the same type and subtype named "EXTRACT(<name>)", made
// once per source object (an existing extract is reused). The feature
// record, when given, is the feature being edited, which the extracts are
// placed before; the host records it only. Null tags stay null. Returns 0,
// 630002 without a work part, or an armed fault's code (fault name
// "ZR_create_extractions"). *extracted gets the number of objects replaced.
[[nodiscard]] int ZR_create_extractions(int count, tag_t* objects, Corvane::FEATURE_RECORD* record, int* extracted);

// An extraction table: objects a feature uses, each with the work-part
// object that stands for it (its extract when it lies in another part, else
// itself).
struct DIEDES_extraction_table_s {
  std::vector<tag_t> sources;
  std::vector<tag_t> extracts;
};
typedef DIEDES_extraction_table_s* DIEDES_extraction_table_p;
// model: registers the objects with an extraction table for the feature
// record (recorded only, as for ZR_create_extractions): objects of other
// parts are extracted into the work part the same way. *table is the new
// table (DIEDES_UTILS_free_extraction_table), null on a failure. Returns 0,
// 630002 without a work part, or an armed fault's code (fault name
// "DIEDES_UTILS_create_extraction_table").
[[nodiscard]] int DIEDES_UTILS_create_extraction_table(Corvane::FEATURE_RECORD* record, int count, const tag_t* objects,
                                                       DIEDES_extraction_table_p* table);
// compute: the work-part objects standing for `objects` in the table, into
// `mapped` (an object the table does not hold maps to itself). Returns 0,
// 630001 for no table, or an armed fault's code (fault name
// "ZR_map_from_extraction_table").
[[nodiscard]] int ZR_map_from_extraction_table(DIEDES_extraction_table_p table, int count, const tag_t* objects,
                                               tag_t* mapped);
// model: releases a table (null: nothing).
void DIEDES_UTILS_free_extraction_table(DIEDES_extraction_table_p table);

// Output expressions of an instance: a parameter or output of the instance
// whose literal names a part expression. Each returns 0, or an error code
// when the instance or the expression is missing.
// model: renames the expression `listedName` names to `newName`; the
// instance's output follows it.
[[nodiscard]] int ZR_rename_rl_expression_name(const char* instance, const char* listedName, const char* newName);
// model: puts "<prefix>_" before the expression's name.
[[nodiscard]] int ZR_add_prefix_to_rl_expression_name(const char* instance, const char* listedName, const char* prefix);
// model: sets the expression's unit type (EXP_UNIT_* of host/expr.h).
[[nodiscard]] int ZR_set_rl_expression_units(const char* instance, const char* listedName, int unitType);
// compute: the name of the part expression that an instance's parameter or
// output `listedName` names (for an H-point instance its output expressions,
// such as "sgrp_x_exp_output", under their current, possibly renamed and
// prefixed, names); host memory. Returns 0, or an error code when the
// instance or the listed name is missing or names no expression (*name null).
[[nodiscard]] int ZR_ask_rl_expression_name(const char* instance, const char* listedName, char** name);
// compute: the instance an output expression of the work part belongs to:
// the instance whose output names `expression`, or the one whose output it
// was when that instance was deleted (its output expressions stay, and keep
// it). *instance gets its name and *ruleClass its class (host memory,
// SM_free) and *exists whether it is still there; both null and *exists
// false when `expression` names no expression of the work part, or one that
// is and was no instance's output (a formula is no name). Returns 0, 630002
// without a work part, or an armed fault's code (fault name
// "ZR_ask_rl_expression_instance").
[[nodiscard]] int ZR_ask_rl_expression_instance(const char* expression, char** instance, char** ruleClass,
                                                bool* exists);
// compute: the feature of the work part's instance NAME (a bare name or
// "root:NAME:") when it is an instance of the rule class. Returns 0 with
// the feature, or 620002 with feature 0 when the work part has no instance
// of that class by that name.
[[nodiscard]] int ZR_ask_feature_tag_by_name(const char* instance, const char* ruleClass, tag_t* feature);
// stand-in: the satisfied instances of a class as the names-only form in
// host/eyedata.h finds them, with the feature of each: `features` parallel
// to `names` (host memory, SM_free; null when there are none). Returns 0 or
// an armed fault's code (fault name "ZR_ask_all_rules_satisfied").
[[nodiscard]] int ZR_ask_all_rules_satisfied(const char* ruleClass, int module, int* count, char*** names,
                                             tag_t** features);

// The rule language's external functions: functions a plug-in exports under
// their plain names for rules to call. The engine calls one with the object
// of the instance whose rule it evaluates (0 for a rule of the part), no
// second argument, and a status block of three integers; the rule's value
// is the function's result.
typedef int (*KBL_external_function_t)(tag_t instance, void* argument, int status[3]);
// model: binds an exported function to its name for rule formulas (the
// host binds a plug-in's exports as it loads it). Returns 0, or 620008 for
// a name the rule language knows already (a host rule function or another
// binding), or for a null name or function.
[[nodiscard]] int KBL_register_external_function(const char* name, KBL_external_function_t function);
// compute: whether the rule engine is creating rules now: true while
// ZR_RL_create_rule or ZR_RL_create_child_rule runs (their formulas'
// functions and the class builds see it), false on an update and outside.
bool KBL_is_create_mode();
// compute: the name chain of an instance object: "root:NAME:"; host memory
// (SM_free). Returns 0, 620002 for an object that is no instance of the
// work part (*chain null), or an armed fault's code (fault name
// "KBL_ask_instance_namechain").
[[nodiscard]] int KBL_ask_instance_namechain(tag_t instance, char** chain);
