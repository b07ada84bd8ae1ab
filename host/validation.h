// Host validation application: the persistent validation objects of rule
// instances with their requirements, checkers and results, the part
// navigator's validation selection, the main menu bar, and the XML log of a
// validation object.
//
// Everything the application keeps belongs to the work part: a validation
// object, each requirement, each checker and each check result is an object
// of the part (saved with it, compared by expect_part, restored by undo).
// A requirement-server password is the one exception: the host keeps it in
// memory for the login only, never in the part, the transcript or a log.
#pragma once

#include <string>

#include "host/model.h"

// compute: the validation object of (instance name, rule class) in the work
// part, 0 when there is none.
tag_t ZR_find_validation_app_tag(const char* instance, const char* ruleClass);
// model: makes the validation object the part navigator's selection.
void VALIDATION_set_partnav_vo_to_select(tag_t validation);
// The host's main menu bar.
void* MB_ask_main_menubar();
// user: presses a button of a menu bar (10296 opens the validation navigator
// on the part navigator's validation selection).
void MB_activate_button(void* menubar, int button);
// model: writes a validation object's result as XML to a path.
[[nodiscard]] int MQC_log_xml_tavo_check_output(tag_t validation, const char* path);

// Requirement sources.
typedef enum {
  REQ_SOURCE_DATA = 0,         // minimum and maximum given with the requirement
  REQ_SOURCE_SPREADSHEET = 1,  // project, property, spreadsheet file
  REQ_SOURCE_SERVER = 2,       // project, property, server endpoint, account, password
  REQ_SOURCE_XML = 3,          // project, property, XML file
  REQ_SOURCE_PDM = 5,          // an item id with revision of the product-data manager
} REQ_source_types;

// Value types of a requirement: a numeric range, a one-sided comparison
// with a number (the value less than, greater than, at most or at least
// the requirement's number: its maximum for the first and third, its
// minimum for the others), or a criterion text.
enum {
  REQ_VALUE_RANGE = 0,
  REQ_VALUE_LESS = 1,
  REQ_VALUE_GREATER = 2,
  REQ_VALUE_AT_MOST = 5,
  REQ_VALUE_AT_LEAST = 6,
  REQ_VALUE_TEXT = 11
};

// A requirement as the caller hands it over. Null texts read as "".
struct VALIDATION_requirement_s {
  int source_type;
  const char* name;           // the requirement's name ("" takes the property name)
  const char* project_name;
  const char* property_name;
  const char* file;           // spreadsheet or XML file
  const char* server;         // requirement-server endpoint
  const char* account;
  const char* password;       // kept in memory for the login only
  bool login;
  int value_type;             // REQ_VALUE_RANGE or REQ_VALUE_TEXT (source 0)
  double min, max;            // source 0
  const char* min_text;       // source 0: the texts the numbers were given as
  const char* max_text;
  const char* criterion;      // source 0, value type REQ_VALUE_TEXT
};

// A checker of a validation object. A checker's value is a part expression,
// bound either by name (VALIDATION_APPLICATION_eval_results: `expression`
// is NULL_TAG and `expression_text` names it) or by tag
// (VALIDATION_APPLICATION_eval_results_by_tag: `expression` is the
// expression object and `expression_text` is null). A checker bound to no
// expression has neither.
struct VALIDATION_checker_s {
  char* name;
  tag_t result;        // NULL_TAG before the checker was evaluated
  tag_t requirement;   // NULL_TAG when none is bound
  tag_t expression;       // the expression object of a checker bound by tag
  char* expression_text;  // the expression name of a checker bound by name
};

// What a requirement says (VALIDATION_APPLICATION_ask_requirement_detail).
struct VALIDATION_requirement_detail_s {
  int value_type;   // REQ_VALUE_RANGE or REQ_VALUE_TEXT
  char* criterion;  // the criterion text (value type REQ_VALUE_TEXT), else ""
  double min, max;
};

// model: creates the validation object NAME of a rule class for the
// instance of a rule path ("root:NAME:"), with a kind text. An object of
// that name and class that exists already is reused, emptied of its
// requirements, checkers, results and log. Returns 0 with the object, or
// 640002 for a missing name, class or path.
[[nodiscard]] int ZR_create_validation_app_object(const char* instancePath, const char* name, const char* kind,
                                                  const char* ruleClass, tag_t* object);
// compute: the validation object of (name, rule class) in the work part;
// 0 with *object NULL_TAG when there is none.
[[nodiscard]] int ZR_find_validation_app_object(const char* name, const char* ruleClass, tag_t* object);
// model: replaces the object's requirements by `count` new ones and returns
// their handles (requirement objects) in order. 640001 for no validation
// object, 640003 for a source type the application does not know.
[[nodiscard]] int VALIDATION_APPLICATION_set_requirements(tag_t object, int count,
                                                          const VALIDATION_requirement_s* requirements, tag_t* handles);
// model: replaces the object's checkers by `count` checkers, checker i
// named checkerNames[i] and bound to requirements[i] and the part
// expression expressions[i], and evaluates them: each gets a check result
// (0 passed, 1 failed). A data requirement passes when the expression's
// value lies within min..max (text criteria pass). The other sources the
// host cannot reach: their requirement reads as the stand-in
// "VALIDATION_APPLICATION_external_requirement". A checker whose
// expression does not evaluate fails; one bound to no expression (null or
// "") gets no result. 640001 for no validation object,
// 640004 for a handle that is no requirement of the object.
[[nodiscard]] int VALIDATION_APPLICATION_eval_results(tag_t object, int count, const tag_t* requirements,
                                                      const char* const* expressions, const char* const* checkerNames);
// model: as VALIDATION_APPLICATION_eval_results, with checker i bound to
// the expression object expressions[i] (a tag of kTypeExpression) instead
// of a name: the checker follows the expression when it is renamed, and its
// record gives the tag back. A checker bound to NULL_TAG gets no result;
// one whose tag is no expression object of the part fails, as an
// expression that does not evaluate does.
[[nodiscard]] int VALIDATION_APPLICATION_eval_results_by_tag(tag_t object, int count, const tag_t* requirements,
                                                             const tag_t* expressions, const char* const* checkerNames);
// compute: the object's checkers in order (host memory; the caller frees
// them with VALIDATION_APPLICATION_free_checker_objects). 640001 for no
// validation object.
[[nodiscard]] int VALIDATION_APPLICATION_ask_all_checker_objects(tag_t object, int* count,
                                                                 VALIDATION_checker_s** checkers);
void VALIDATION_APPLICATION_free_checker_objects(int count, VALIDATION_checker_s* checkers);
// compute: a check result, 0 passed, 3 failed. 640005 for no result object.
int JAX_VALIDATION_get_check_result(tag_t result, int* value);
// compute: what a requirement says (criterion in host memory; the caller
// frees it with VALIDATION_APPLICATION_free_requirement_detail). Sources
// other than data read as the stand-in. 640004 for no requirement.
[[nodiscard]] int VALIDATION_APPLICATION_ask_requirement_detail(tag_t requirement,
                                                                VALIDATION_requirement_detail_s* detail);
void VALIDATION_APPLICATION_free_requirement_detail(VALIDATION_requirement_detail_s* detail);
// model: adds a line to a validation object's checker log (saved with the
// object and written into its XML log); with NULL_TAG, to the host's
// validation log of the session. Transcript: {"validation_log": line,
// "object": name or null}.
void VALIDATION_APPLICATION_add_checker_log(tag_t object, const char* line);
// compute: the requirement source a customer default sets. The host reads
// the key of its platform (the Unix key) and, when it is missing, the
// Windows key; 0 (data) when neither holds the number of a source of the
// host's (0, 1, 2, 3 or 5).
[[nodiscard]] int ZR_read_def_validation_req_source_type(const char* windowsKey, const char* unixKey, int* sourceType);
// stand-in "ZR_ask_pdm_mode": whether the host runs under its product-data
// manager (false unless a session says so).
bool ZR_ask_pdm_mode();
