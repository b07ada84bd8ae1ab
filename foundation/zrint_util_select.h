// Shared helpers: select. Keeping a user's selection of many objects from
// one showing of a step to the next (loaded into the dialog's selection list,
// stored back as a smart collector or nothing), the collector toolbar and
// its presets, replacing solid bodies in a tag list by their faces, what a
// selection event changed, and picks between the work and displayed parts.
#pragma once

#include <vector>

#include "host/model.h"
#include "host/select.h"

// Stores the selection and the value in the collector data, marks it active
// and switches the host's collectors on with it. Returns the host's code
// (0 when the collectors are on).
int ZR_UTIL_enable_collectors(UI_SC_data_s* data, SEL_selection_p selection, int value);
// Writes the collector toolbar's current method to `toolbarMethod` (callers
// pass their collector data, whose first field receives it) and switches
// the selection's collectors off. A failure of either host call is raised
// (the collectors are switched off first).
void ZR_UTIL_disable_collectors(int* toolbarMethod, SEL_selection_p selection);

// Collector presets, each starting from the host's reset. The first two
// return the host's angular tolerance they set.
double ZR_UTIL_init_collector_data_a(UI_SC_data_s* data);
double ZR_UTIL_init_collector_data_b(UI_SC_data_s* data);
void ZR_UTIL_init_collector_data_c(UI_SC_data_s* data);

// Loads a stored selection into a dialog's list: plain tags are added as
// selected objects (skipping those already listed); one smart collector is
// expanded through its rules, left unhighlighted and returned in
// `collector`. Returns 0, or -1 for a count below 1 (the list untouched).
int ZR_UTIL_load_selection_list(SEL_list_p list, int count, tag_t* tags, tag_t* collector);
// Turns a dialog's list back into something storable: a smart collector in
// the work part built from the list's selection rules plus one curve rule
// for its curves, or no collector (0) when neither exists or the objects
// are not all in the work part. The old collector is deleted whenever it is
// replaced or dropped.
void ZR_UTIL_store_selection_list(SEL_list_p list, int count, tag_t* tags, tag_t oldCollector, tag_t* collector);

// Replaces each solid body of the list by its faces (occurrences of the
// faces for an occurrence body); other tags are kept. The new array is host
// memory the caller releases with SM_free; null with count 0 for an empty
// list.
void ZR_UTIL_expand_bodies_to_faces(int count, tag_t* tags, int* newCount, tag_t** newTags);

// True when the objects are in the work part: with `all` every one of them,
// otherwise at least one.
bool ZRINT_objs_is_in_work_part(int count, tag_t* tags, bool all);

// Selected objects into the work part (in place): occurrences of work-part
// objects become the objects themselves; anything else stays.
void ZRINT_convert_selected_objs_to_work_part(int count, tag_t* objects);
// Selected objects from the work part into the displayed part (in place):
// work-part objects become their occurrences when the work part is a
// component of the displayed part; anything else stays.
void ZRINT_get_selected_objs_in_display_part(int count, tag_t* objects);
// A rule instance's object list parameter (its full path) as objects of
// the displayed part; empty when the instance has none.
std::vector<tag_t> ZRINT_ask_rule_objs_in_display_part(const char* path);
// A collector list stands for its collector when it holds exactly one.
tag_t ZRINT_ask_rule_collector(const char* path);

// The objects selected in a dialog's selection (the selection a selection
// callback works on) and those the current selection event deselected.
// Both arrays are host memory (SM_free); null with a count of 0 when empty.
void ZR_ask_selected_and_deselected_objects(SEL_selection_p selection, int* numSelected, tag_t** selected,
                                            int* numDeselected, tag_t** deselected);

// Appends the objects to the array of entities a feature uses, each once
// (null tags are skipped).
void ZR_add_entities_to_array(int count, const tag_t* entities, std::vector<tag_t>* array);
