// Host expression service: named expressions of a part (host::Part::expressions),
// the evaluator behind them, and the record of the expression that failed last.
// Expressions live in the session model, so undo marks cover them.
#pragma once

#include "host/model.h"

// Unit types of an expression. The model keeps them by name: "none",
// "length" (values in the part's units, millimetre or inch) and "angle"
// (degrees).
enum { EXP_UNIT_NONE = 0, EXP_UNIT_LENGTH = 1, EXP_UNIT_ANGLE = 2 };

// Formula texts the evaluator reads:
//   numbers            12, 2.5, .5, 1e3
//   operators          + - * / with the usual precedence, unary minus and plus,
//                      parentheses
//   names              an expression of the same part, evaluated from its
//                      formula; "<part name>::<name>" names an expression of
//                      another part whose name is an identifier (a length
//                      of an inch part read from a millimetre part is
//                      converted, and the other way round)
//   unit suffixes      directly after a number, with or without a space:
//                      mm, cm, m, in, ft (lengths, converted to the part's
//                      units) and deg, rad (angles, in degrees)
// Each failure gives one host code:
//   1050000 syntax error (also for a text nested more than 500 deep in
//   parentheses, signs and names evaluated from their formulas), 1050001 unknown name (or unknown part of a
//   "<part>::<name>" reference), 1050002 division by zero, 1050004 invalid
//   expression name, 1050005 unknown unit suffix, 1050006 circular
//   reference, 1050007 empty text, 1050008 unknown unit type. 1050003 (name
//   taken) is never raised: creation picks a free name instead.

// model: creates a named expression in the work part from a formula, which
// must evaluate. When the owner (the rule instance the expression serves)
// already has its expression of this base name ("<baseName>" or
// "<baseName>_<n>", named by the owner's parameters and by no other
// instance's), that expression takes the new formula and keeps its name, so
// writing an instance again keeps its expressions. Otherwise the name is
// `baseName` when the work part has no expression of that name, else
// "<baseName>_<n>" with the smallest n >= 1 not taken. Every created
// expression is also an object of type kTypeExpression of the part, named
// like it, so it has a tag. Returns 0 or the expression error code (630002
// without a work part); *createdName gets the name in host memory (SM_free),
// or null on failure. Nothing of the caller's is released.
[[nodiscard]] int ZR_create_expression_value_units(const char* owner, const char* baseName, char* formula, int unitType,
                                                   char** createdName);
// model: the same, also giving the expression's tag and its second name: the
// name other parts use to refer to it, "<part name>::<name>" (host memory).
// On failure *expression is NULL_TAG and both names are null.
[[nodiscard]] int ZR_create_expression_value_units2(const char* owner, const char* baseName, char* formula,
                                                    int unitType, char** createdName, tag_t* expression,
                                                    char** secondName);

// compute: evaluates the texts of numeric fields in the work part, in
// order, into values[]. The first text that fails stops the check: its code
// is returned and its index goes to *failingIndex; it and the later values
// are 0.0. On success returns 0 and *failingIndex is -1. With `emptyIsZero`
// an empty (or null) text is 0.0; without it an empty text fails (1050007).
[[nodiscard]] int UI_FEAT_check_exp_strings(int count, double values[], char* texts[], int* failingIndex,
                                            bool emptyIsZero);

// The expression that failed in the last expression call of the session:
// its text (the text given to the call, or "<name>=<formula>" when an
// expression it refers to failed) as a copy in host memory (SM_free), and
// its expression owner. Each expression call clears the record first, so
// after a success, or a call that failed before evaluating, the text is
// null and the owner NULL_TAG.
void EXP_ask_error_data(char** text, tag_t* expPart);
// The part of an expression owner. In this host a part owns its expressions
// itself: a part's tag gives the part, an expression object's tag its part,
// anything else NULL_TAG.
tag_t EXP_ask_part_of_exp_part(tag_t expPart);

// compute: the value of a named expression of a part, in the part's units.
// Returns 0 or the expression error code (630001 for an unknown part).
[[nodiscard]] int EXP_ask_value(tag_t part, const char* name, double* value);
// compute: the expression object of a named expression of a part; NULL_TAG
// when the part has none of that name. Returns 0, 630001 for an unknown
// part, or an armed fault's code (fault name "EXP_ask_exp_tag_of_var").
[[nodiscard]] int EXP_ask_exp_tag_of_var(tag_t part, const char* name, tag_t* expression);
// model: creates an expression in a part from "NAME=FORMULA" (the formula
// as written, no unit type) and its expression object. Returns 0 with
// *expression the object; 630001 for an unknown part, the expression
// codes for a text without "=", a name that is no valid name or taken, or a
// formula that does not evaluate (nothing is made); or an armed fault's
// code (fault name "EXP_create_exp_tag").
[[nodiscard]] int EXP_create_exp_tag(tag_t part, const char* text, tag_t* expression);
// model: deletes an expression by its object. Returns 0, 630001 when the
// tag is no expression object, or an armed fault's code (fault name
// "EXP_delete_exp_tag").
[[nodiscard]] int EXP_delete_exp_tag(tag_t expression);
// The formula of a named expression of a part (host memory, SM_free).
// Returns 0, 1050001 for an unknown name or 630001 for an unknown part.
[[nodiscard]] int EXP_ask_formula(tag_t part, const char* name, char** formula);
