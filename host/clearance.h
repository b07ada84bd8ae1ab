// Host clearance analysis: clearance datasets built and analysed (their
// object lists, analysis mode, default and per-object clearance zones), the
// displaced datasets of the engine-roll service with one configuration per
// load case of a roll file and the engine's moving components, the
// interferences an analysis finds, and the print-outs of a dataset through
// the print callback. The datasets themselves (objects of their part, saved
// and undone with it), their listing, naming and deletion and the clearance
// navigator are in host/motion.h.
//
// What a dataset holds lives in the dataset object: its analysis mode, its
// default zone and each object's zone (the expression objects), its two
// object lists (list 1: what moves or is checked, list 2: what it must
// clear), for a displaced dataset its roll file, configurations and moving
// components, and the interferences of its last analysis. So an undo takes
// a dataset back with the model.
//
// Analysis: for every configuration (a static dataset has one, its own
// position; a displaced dataset one per load case), every object of list 1
// is measured against every object of list 2 that is not itself. An object
// is measured through its bodies: a solid or faceted body with a triangle
// mesh (its own, or the mesh of the body it shows), or every such body that
// lies in a component. In a displaced dataset a moving component's bodies
// stand at the configuration's position. The distance of two bodies is the
// smallest distance between a vertex of one and a triangle of the other.
// A pair nearer than the zone of its list-2 object (else the dataset's
// default zone, else 0) is an interference: "Hard" when they touch or
// overlap (distance 0 within 1e-9), "Soft" otherwise. Pairs without a body
// to measure give none.
#pragma once

#include "host/model.h"

// A clearance dataset's kind, as its object's subtype.
enum { ZR_CLEARANCE_STATIC = 0, ZR_CLEARANCE_DISPLACED = 1 };

// model: creates a static clearance dataset named `name` in a part, the name
// kept in capitals (another dataset of that name may exist; the caller
// deletes it first). Returns 0
// with *dataset, 630001 for a tag of no part, or an armed fault's code
// (fault name "CLEAR_create_dataset"; *dataset 0). Transcript:
// {"create_dataset": name}.
[[nodiscard]] int CLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset);
// model: creates a displaced dataset (for configurations and moving
// components) the same way (fault name "CLEAR_create_displaced_dataset").
// Transcript: {"create_dataset": name, "displaced": true}.
[[nodiscard]] int CLEAR_create_displaced_dataset(tag_t part, const char* name, tag_t* dataset);
// model: the dataset's default clearance zone: an expression object whose
// value is the zone. Returns 0, 630001 for a tag that is no dataset or no
// expression, or an armed fault's code (fault name
// "CLEAR_set_default_clear_zone").
[[nodiscard]] int CLEAR_set_default_clear_zone(tag_t dataset, tag_t expression);
// model: the dataset's analysis mode (kept and recorded only). Returns 0,
// 630001 for a tag that is no dataset, or an armed fault's code (fault name
// "HK_CLEAR_set_analysis_mode").
[[nodiscard]] int HK_CLEAR_set_analysis_mode(tag_t dataset, int mode);
// model: replaces object list 1 or 2 of a dataset; `rule` (the host's list
// rule) is kept. Returns 0, 630001 for a tag that is no dataset or a list
// other than 1 and 2, 630003 for an object that does not exist, or an
// armed fault's code (fault name "HK_CLEAR_set_obj_list"), the list as it
// was.
[[nodiscard]] int HK_CLEAR_set_obj_list(tag_t dataset, int list, int rule, int count, const tag_t* objects);
// model: the clearance zone of one object of the dataset (an expression
// object). Returns 0, 630001 for a tag that is no dataset or no
// expression, 630004 for an object in neither list, or an armed fault's
// code (fault name "HK_CLEAR_set_object_clear_zone").
[[nodiscard]] int HK_CLEAR_set_object_clear_zone(tag_t dataset, tag_t object, tag_t expression);
// The same under the name the engine roll wizard calls it by (fault name
// "CLEAR_set_object_clearance_zone").
[[nodiscard]] int CLEAR_set_object_clearance_zone(tag_t dataset, tag_t object, tag_t expression);
// model: analyses the dataset (see above) and keeps its interferences.
// Returns 0, 630001 for a tag that is no dataset, or an armed fault's code
// (fault name "HK_CLEAR_do_clearance_analysis"), the last analysis kept.
// Transcript: {"clearance_analysis": name, "interferences": n}.
[[nodiscard]] int HK_CLEAR_do_clearance_analysis(tag_t dataset);
// compute: whether an object is in either object list of the dataset.
// Returns 0, 630001 for a tag that is no dataset, or an armed fault's code
// (fault name "CLEAR_find_clear_object"; *found false).
[[nodiscard]] int CLEAR_find_clear_object(tag_t dataset, tag_t object, bool* found);

// model: the engine-roll service fills a displaced dataset from a roll file
// (host/engineroll.h): one configuration per load case, named after it, at
// one position: the 4x4 transform (rows, translation in the last column)
// that carries the engine from the first load case's frame, where it stands
// as modelled, to the load case's frame (origin; X axis towards the X
// point; Y axis in the plane of the three points): the first load case's
// is the identity. The envelope rule class and the wizard's reports place
// the engine by the same frames. The dataset's earlier configurations go.
// Returns 0, 630001 for a tag that is no displaced dataset, 630005 for a
// file that gives no load case, 630007 for a load case whose transform is
// not finite (nothing changed), or an armed fault's code (fault name
// "ENGINE_ROLL_process_displace_file").
[[nodiscard]] int ENGINE_ROLL_process_displace_file(tag_t dataset, const char* roll_file);
// model: appends objects to object list 1 or 2 of a dataset (no object
// twice); with no objects it empties the list. Returns 0, 630001 for a tag
// that is no dataset or a list other than 1 and 2, 630003 for an object
// that does not exist, or an armed fault's code (fault name
// "ENGINE_ROLL_add_objects_to_list").
[[nodiscard]] int ENGINE_ROLL_add_objects_to_list(tag_t dataset, int list, int count, const tag_t* objects);
// The same under the tire envelope wizard's name (fault name
// "ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list").
[[nodiscard]] int ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list(tag_t dataset, int list, int count,
                                                            const tag_t* objects);
// model: the moving components of a displaced dataset: the components of
// the work part that move through its configurations (this host moves the
// components themselves in the analysis and makes no copy objects). They
// replace the earlier ones. Returns 0, 630001 for a tag that is no
// displaced dataset, 630003 for a tag that is no component, or an armed
// fault's code (fault name "ENGINE_ROLL_copy_moving_comp").
[[nodiscard]] int ENGINE_ROLL_copy_moving_comp(tag_t workPart, tag_t dataset, const tag_t* parts, int count);
// The same under the tire envelope wizard's name (fault name
// "ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp").
[[nodiscard]] int ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp(tag_t workPart, tag_t dataset, const tag_t* parts,
                                                         int count);

// compute: the object a dataset uses for a component: the component itself
// (this host analyses a component through the bodies in it); 0 for a tag
// that is no component. Returns 0, or an armed fault's code (fault name
// "ZR_EVEWIZ_ask_obj_tag_of_component"; *object 0).
[[nodiscard]] int ZR_EVEWIZ_ask_obj_tag_of_component(tag_t component, tag_t* object);
// compute: the part tags of an object: a component first, then every
// component under it in depth-first order (count 1 for a component with
// none under it); any other object alone. Host memory (SM_free). Returns
// 0, 630003 for a tag that does not exist, or an armed fault's code (fault
// name "ZR_EVEWIZ_ask_child_part_tags"); count 0 and null on a failure.
[[nodiscard]] int ZR_EVEWIZ_ask_child_part_tags(tag_t component, int* count, tag_t** tags);
// The same under the tire envelope wizard's name (fault name
// "ZR_EVTWIZ_ask_child_part_tags").
[[nodiscard]] int ZR_EVTWIZ_ask_child_part_tags(tag_t component, int* count, tag_t** tags);

// ---- services of the tire envelope's clearance set-up -----------------------------

// model: the object lists of a static dataset whose envelope is checked
// against components and solids. List A, the objects to check: the
// components in order, then the solids, each once. List B, the components
// that need a zone of their own: those whose zone offset (offset j for
// component j) differs from the dataset's default zone by more than 1e-9
// (every component with an offset when the dataset has no default); their
// offsets are kept with the dataset for ZR_EVTWIZ_add_objs_zone. Both lists
// in host memory (SM_free), null when empty. Returns 0, 630001 for a tag
// that is no dataset, or an armed fault's code (fault name
// "ZR_EVT_ask_clr_list_objs"), both lists empty.
[[nodiscard]] int ZR_EVT_ask_clr_list_objs(tag_t dataset, int zoneCount, const double* zones, int solidCount,
                                           const tag_t* solids, int compCount, const tag_t* comps, int* countA,
                                           tag_t** listA, int* countB, tag_t** listB);
// model: gives each object of `zoned` that `objects` holds and the dataset
// lists a zone expression (a new "p<n>") of the offset ZR_EVT_ask_clr_list_objs
// kept for it, written with "%f", as its clearance zone. Returns 0, 630001
// for a tag that is no dataset, 630004 for such an object without a kept
// offset or not in the dataset's lists, or an armed fault's code (fault name
// "ZR_EVTWIZ_add_objs_zone"), no zone given.
[[nodiscard]] int ZR_EVTWIZ_add_objs_zone(tag_t dataset, int zonedCount, const tag_t* zoned, int count,
                                          const tag_t* objects);
// model: the configurations of a displaced dataset from a spindle file
// (host/spindle.h): one per record, named "LOAD <n>" from 1, at the rigid
// motion that carries the first record's spindle axis onto the record's: the
// wheel end onto the wheel end, the axis direction (spindle end to wheel
// end) onto the record's by the shortest turn. The vehicle coordinate system
// is recorded with them. The dataset's earlier configurations go. Returns 0,
// 630001 for a tag that is no displaced dataset, 630007 for an origin,
// matrix or configuration that is not finite, the spindle reader's codes
// for a file it cannot read (nothing changed), or an armed fault's code
// (fault name "ZR_EVTWIZ_build_clear_configurations").
[[nodiscard]] int ZR_EVTWIZ_build_clear_configurations(tag_t dataset, const char* motionFile, const double origin[3],
                                                       const double matrix[9]);

// model: an expression of the work part from a number text, named with
// the next free name "p<n>" (n from 1). Returns 0 with *expression, 630002
// without a work part, the expression codes for a text that does not
// evaluate, or an armed fault's code (fault name "HK_MODL_create_exp_tag").
[[nodiscard]] int HK_MODL_create_exp_tag(const char* text, tag_t* expression);
// compute: a text in upper case, into `out` (at least as long as `in`).
void ZR_convert_char_toupper(const char* in, char* out);

// ---- print-outs, interferences and configurations -----------------------------

// The clearance service's print callback: every text the service prints
// (and what a caller prints through it) is handed to it formatted.
typedef void (*CLEAR_printf_cb_t)(void* data, const char* text);
// model: selects the print callback and its data (null: the service prints
// nothing). Kept by the session until the next call.
void CLEAR_set_printf_cb(CLEAR_printf_cb_t callback, void* data);
// model: prints a formatted text through the callback.
void CLEAR__call_printf_cb(const char* format, ...) __attribute__((format(printf, 1, 2)));
// model: prints a dataset's summary through the callback, one text a line:
// "Clearance Analysis Summary: NAME", the analysis mode, the names of the
// objects of list 1 and of list 2 (their object names, as
// CLEAR_build_name_string gives them, joined by ", "), the number of
// configurations, and the numbers of hard and soft interferences. Returns
// 0, 630001 for a tag that is no dataset, or an armed fault's code (fault
// name "CLEAR_print_summary"), nothing printed.
[[nodiscard]] int CLEAR_print_summary(tag_t dataset);
// model: prints every interference of the last analysis, one text each:
// "%-6d %-13d  %-30s     %-35s    %-10f     %s\n" with its number (from 1),
// its configuration, the names of its two objects, their distance and
// "Hard" or "Soft"; "No interferences\n" when there is none. Returns 0,
// 630001 for a tag that is no dataset, or an armed fault's code (fault name
// "CLEAR_print_all_interferences"), nothing printed.
[[nodiscard]] int CLEAR_print_all_interferences(tag_t dataset);
// compute: the number of interferences of the last analysis (`filter` is
// the host's kind of interference; every kind is counted). Returns 0,
// 630001 for a tag that is no dataset, or an armed fault's code (fault name
// "CLEAR_count_interferences"; count 0).
[[nodiscard]] int CLEAR_count_interferences(tag_t dataset, int filter, int* count);
// compute: the interference after `previous` (0: the first), numbered from
// 1 in the order found; *next 0 after the last. Returns 0, 630001 for a tag
// that is no dataset, or an armed fault's code (fault name
// "CLEAR_ask_next_interf"; *next 0).
[[nodiscard]] int CLEAR_ask_next_interf(tag_t dataset, int filter, int previous, int* next);
// What an interference holds.
struct CLEAR_interf_data_s {
  tag_t object1;
  tag_t object2;
  double point1[3];
  double point2[3];
  char text[16];  // "Hard" or "Soft"
  int configuration;  // from 1
};
// compute: an interference's data. Returns 0, 630001 for a tag that is no
// dataset or a number it does not have, or an armed fault's code (fault
// name "CLEAR_ask_interf_data").
[[nodiscard]] int CLEAR_ask_interf_data(tag_t dataset, int interference, CLEAR_interf_data_s* data);
// compute: one name per configuration, by configuration number from 1 in
// the array's first entry on (a static dataset has one, "Static"); names
// and array in host memory. Returns 0, 630001 for a tag that is no
// dataset, or an armed fault's code (fault name
// "CLEAR_ask_configuration_names"; count 0, null).
[[nodiscard]] int CLEAR_ask_configuration_names(tag_t dataset, int* count, char*** names);
// compute: the number of positions of a configuration (from 1): 1 for each
// configuration of a displaced dataset. Returns 0, 630001 for a tag that is
// no displaced dataset or a configuration it does not have (count 0), or an
// armed fault's code (fault name "CLEAR_ask_num_configuration_positions").
[[nodiscard]] int CLEAR_ask_num_configuration_positions(tag_t dataset, int configuration, int* count);
// compute: a position's 4x4 transform (rows, translation in the last
// column). Returns 0, 630001 as above, or an armed fault's code (fault name
// "CLEAR_ask_configuration_position_data").
[[nodiscard]] int CLEAR_ask_configuration_position_data(tag_t dataset, int configuration, int position,
                                                        double matrix[16]);
// compute: the name the clearance service shows for an object: its name,
// else "<type> <tag>"; host memory. Returns 0, 630001 for no object, or an
// armed fault's code (fault name "CLEAR_build_name_string"; null).
[[nodiscard]] int CLEAR_build_name_string(tag_t object, char** name);
// ZR_ask_minimum_distance (host/csys.h) measures two objects the same way
// where both have meshed bodies.

// ---- moving components and bodies -----------------------------------------------

// model: moves a component (and what lies in it) to a placement, a 4x4
// transform (the rotation's columns the component's axes, the translation
// in the last column; OCC_ask_transform_of_part_occ in host/partload.h
// gives the placement as rotation rows and translation). Returns 0,
// 630001 for a tag that is no component, 630007 for a transform that is not
// finite, or an armed fault's code (fault name "OCC_set_part_occ_transform"),
// nothing moved.
[[nodiscard]] int OCC_set_part_occ_transform(tag_t occurrence, const double matrix[16]);
// compute: a * b of two 4x4 transforms (rows).
void MTX4_multiply(const double a[16], const double b[16], double out[16]);
// compute: the next object lying in a component (or in one below it) after
// `previous` (0: the first), in tag order; 0 after the last.
tag_t OCC_cycle_ents_in_part_occ(tag_t occurrence, tag_t previous);
// model: a coordinate system of the work part at `origin` with the
// matrix object's axes, for the time of a report (undone with its mark).
// Returns and fails as HK_CSYS_create_csys does (fault name
// "HK_CSYS_create_temp_csys").
[[nodiscard]] int HK_CSYS_create_temp_csys(const double origin[3], tag_t matrix, tag_t* csys);
// model: moves solid bodies (their meshes) by the transform that takes the
// coordinate system `from` onto `to`. `mode` and `trace` are the host's
// (recorded only); *moved the number moved. Returns 0, 630001 when either
// tag is no coordinate system, 630003 for an object that is no solid body,
// 630007 when a body would move past what a number holds, or an armed
// fault's code (fault name "ZR_EVEWIZ_reposition_csys_to_csys"), nothing
// moved.
[[nodiscard]] int ZR_EVEWIZ_reposition_csys_to_csys(tag_t from, tag_t to, int count, const tag_t* objects, int mode,
                                                    int trace, int* moved);
