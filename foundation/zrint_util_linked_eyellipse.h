// Shared helpers: linked eyellipse. Bringing an eyellipse of another part
// (the displayed part, a component or a part file) into the work part as a
// linked-eyellipse rule instance over a linked origin line and foreign
// expressions, and previewing an eyellipse of another part as temporary curves.
#pragma once

#include "host/model.h"
#include "host/wizard.h"

// Links the eyellipse instance `name` of `eyePart` (a part or a component
// occurrence) seen in `scope` (ZR_eye_select_t) into the work part. An
// eyellipse linked before through the same origin line and context is
// reused. With a feature record the linked feature goes to the host's
// feature insertion. Returns 0 (feature and a copy of the instance name,
// SM_free, come back), 2 the eye part is no part, 3 it is the work part, 4
// its file cannot be loaded, the eyellipse is not satisfied there, or its
// origin line or link expressions cannot be read, or the host's code when
// making the linked curve, a foreign expression or the rule failed. A host
// query failing while the origin line, the link expressions or an earlier
// linked eyellipse are looked up is raised, with the work part restored.
int ZR_UTIL_create_linked_eyellipse(int scope, tag_t eyePart, const char* name, Corvane::FEATURE_RECORD* frec,
                                    tag_t* feature, char** linkedName);
// Draws the eyellipse instance `name` of `part` on the temporary display.
void ZR_UTIL_preview_eyellipse(tag_t part, const char* name);

// The names of the work part's rule instances of any of the classes, in
// creation order (ZR_RL_ask_rules per class, merged). Host memory: each name
// and the array. Returns 0 or the first failing query's code (a name whose
// instance object the engine cannot find sorts first; any other failure of
// that lookup is returned).
int ZR_UTIL_ask_rules_of_classes(int classCount, const char* const* classes, int* count, char*** names);

// The steps of the linking, for its callers' tests.
// The origin line of the instance in the current work part (for a
// component, its occurrence in that component). 1 when there is none; a
// failing host query is raised.
int ZR_UTIL_find_linked_origin_line(const char* name, tag_t eyePart, tag_t* line);
// The published expression pairs of the instance in the current work part:
// per pair its expressions (tags) and name. Arrays in host memory (SM_free
// each name, each tag array and the three arrays). 0, -1 for a malformed
// value or element, or the rule engine's code; a failing evaluation of an
// element is raised.
int ZR_UTIL_read_linked_expressions(const char* name, int* pairCount, int** expressionCounts, char*** names,
                                    tag_t*** expressions);
// A hidden foreign expression of the work part reading `source` of the eye part.
int ZR_UTIL_create_foreign_expression(tag_t eyePart, tag_t source, tag_t* expression);
// The feature of the satisfied linked eyellipse over the linked-curve
// feature, 0 for none. A failing host query is raised.
tag_t ZR_UTIL_find_linked_eyellipse(tag_t linkedCurveFeature);
