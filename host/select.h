// Host selection services: the selected-object lists of dialog selections,
// smart collectors (objects that keep selection rules and re-evaluate them),
// the collector toolbar data, modelling tolerances, the model queries and
// deletions selection code needs, and the kernel view of solid bodies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/model.h"
#include "host/ui.h"

// ---------------------------------------------------------------------------
// Model queries and deletion.

// compute: 1 when the object exists and is a live member of its part, 0 for
// a missing object, NULL_TAG, a construction-only object or one logged for
// deletion.
int RM_ask_alive_state(tag_t object);
// compute: the host entity type and subtype. Returns 0, or 630001 for a
// missing object (type and subtype then 0).
[[nodiscard]] int RM_ask_entity_type_and_subtype(tag_t object, int* type, int* subtype);
// model: logs an object for deletion: it is no longer alive and goes at the
// next update (UPDATE_do_delete_no_update). A rule instance's tag logs the
// instance, which goes with its feature at the next model update
// (UPDATE_do_update). Returns 0 or 630001.
[[nodiscard]] int UPDATE_log_entity_to_delete(tag_t object);
// model: deletes every object logged for deletion and still not alive (an
// undo can bring one back to life, which cancels its deletion) without
// updating the model. Returns 0 or an error code.
[[nodiscard]] int UPDATE_do_delete_no_update();
// model: deletes one object of a part at once (a plane or point the
// plug-in made and no longer wants); a solid body goes with the faces it
// lists as its children, a coordinate system with its orientation matrix
// when no other object holds that matrix. Returns 0, 630001 for a tag that is
// no object, or an armed fault's code (fault name "HK_OBJ_delete_object").
// Transcript: {"delete": [tag]}.
[[nodiscard]] int HK_OBJ_delete_object(tag_t object);
// model: deletes objects of parts at once, in order (a coordinate system
// with its matrix, as HK_OBJ_delete_object deletes it); a tag that is no
// object stops the deletion with 630001 (those before it are gone), one
// that went with an object before it in the list is passed over. Returns
// 0 or an error code, or an armed fault's code before anything is deleted
// (fault name "HK_OBJ_delete_array_of_objects"). Transcript: {"delete": [tags]}.
[[nodiscard]] int HK_OBJ_delete_array_of_objects(int count, const tag_t* objects);


// ---------------------------------------------------------------------------
// Selected-object lists.

// One selected object: its tag, the selection rule that picked it ("" for a
// single pick, see the rule texts below) and whether it is highlighted.
struct SEL_selected_object_s {
  tag_t tag = NULL_TAG;
  std::string rule;
  bool highlighted = false;
};
struct SEL_list_s {
  std::vector<SEL_selected_object_s> entries;  // in selection order
};
typedef SEL_list_s* SEL_list_p;

// A dialog selection: what a selection item of a dialog carries
// (MT_item_s::selection) with its selected objects and the state of the
// collector toolbar while it is active.
struct UI_SC_data_s;
struct SEL_pick_s;  // graphics picking settings (SEL_set_defaults, end of file)
struct SEL_selection_s {
  SEL_list_s selected;
  bool collectorsEnabled = false;
  UI_SC_data_s* collectorData = nullptr;  // the data the collectors were enabled with
  int toolbarMethod = 0;                  // the method the collector toolbar shows
  std::shared_ptr<SEL_pick_s> pick;       // set by SEL_set_defaults
  SEL_list_s deselected;                  // what the current selection event deselected
  double pickPosition[3] = {0, 0, 0};     // where the last pick hit its object
};
typedef SEL_selection_s* SEL_selection_p;
// The same record under the name the dialog toolkit gives it.
typedef SEL_selection_s KZUI_selection_s;

// compute: the selection of a dialog's selection item; null for other items.
SEL_selection_p MT_ask_selection_ptr(MT_dialog_p dialog, int item);
// compute: the selection's own list of selected objects (owned by the selection).
SEL_list_p SEL_ask_selected_objects(SEL_selection_p selection);
// compute: the objects the current selection event of the selection
// deselected (owned by the selection); a pick deselects nothing.
SEL_list_p SEL_ask_deselected_objects(SEL_selection_p selection);
// compute: the position of the selection's last pick in absolute
// coordinates: where the pick hit the object, which this host takes as the
// mean of the object's polyline (a point's or plane's position, the middle
// of a face's boundary). The origin before the first pick.
void SEL_ask_pick_position(SEL_selection_p selection, double position[3]);
// compute: the number of objects of a list, and their tags in order (host
// memory, SM_free; null for an empty list). Return 0, 630001 for no list.
[[nodiscard]] int SEL_ask_num_objects_in_list(SEL_list_p list, int* count);
[[nodiscard]] int SEL_ask_tags_in_list(SEL_list_p list, tag_t** tags);
// compute: fills a selected object: tag and rule text (null for a single pick).
void SEL_initialize_selected_object_full(SEL_selected_object_s* object, tag_t tag, const char* rule);
// compute: the index of the list's entry for the object's tag, -1 if none.
int SEL_find_in_list(const SEL_list_s* list, const SEL_selected_object_s* object);
// compute: appends a selected object (duplicates are the caller's concern).
void SEL_add_to_list(SEL_list_p list, const SEL_selected_object_s* object);
// compute: appends a tag as a single pick.
void SEL_add_tag_to_list(SEL_list_p list, tag_t tag);
// user: highlights (unhighlights) every entry of the list.
// Transcript: {"highlight": [tags]} ({"unhighlight": [tags]}).
void SEL_highlight_list(SEL_list_p list);
void SEL_unhighlight_list(SEL_list_p list);
// user: highlights (unhighlights) one object. Transcript: {"highlight":
// [tag]} ({"unhighlight": [tag]}).
void DSS_HILT_highlight_object(tag_t object);
void DSS_HILT_unhighlight_object(tag_t object);

// ---------------------------------------------------------------------------
// Smart collectors.
//
// A collector is an object of type kTypeSmartCollector whose `rules` are
// rule texts and whose `children` are the objects its rules select. A rule
// text is "KIND:TAG,TAG,...": the rule's kind and the objects it selects,
// e.g. "28:12,14" for a curve rule of kind 28 holding curves 12 and 14.

// Selection rules handed out by the host; release with UI_SC_release_rules.
struct UI_SC_rules_s {
  std::vector<std::string> texts;
};
typedef UI_SC_rules_s* UI_SC_rules_p;

enum { SC_RULE_CURVES = 28 };

class SC_collector {
 public:
  explicit SC_collector(tag_t tag) : tag_(tag) {}
  tag_t tag() const { return tag_; }
  // compute: the collector's rules (host memory). Raises 630001 for an
  // object that is not a collector.
  UI_SC_rules_p ask_rules() const;

 private:
  tag_t tag_;
};

class SC_collectorFactory {
 public:
  // model: a new collector holding the rules, owned by `owner` and made in
  // the owner's part (the work part when the owner has none).
  static tag_t from_rules(tag_t owner, const UI_SC_rules_s* rules);
  // model: a new empty collector in the part.
  static tag_t object(tag_t part);
};

// The input of a rule: its kind.
struct SC_input_data_s {
  int kind = 0;
};
// compute: an input of the kind.
void SC_init_input_data(int kind, SC_input_data_s* input);

class SC_CURVEFactory {
 public:
  // model: adds a rule of the input's kind holding exactly the curves to the
  // collector. Raises 630001 for an object that is not a collector.
  static void sc_curve(tag_t collector, const SC_input_data_s* input, int count, const tag_t* curves);
};

// ---------------------------------------------------------------------------
// Collector toolbar data.

// Accepts (1) or rejects (0) an object offered for picking; `type` is the
// object's host type.
typedef int (*SEL_filter_cb_f)(tag_t object, int type, void* client);

struct UI_SC_data_s {
  int kind;                   // selection kind; the collector toolbar's method
  unsigned int mask;          // object-type mask
  int selectMultiple;         // 1: several objects per pick
  int filterType;             // filter triple: type, subtype, detail
  int filterSubtype;
  int filterDetail;
  int collectorType;          // what the collector collects
  double distanceTol;         // part units; 0: the part's modelling tolerance
  double chainingTol;
  double angularTol;          // degrees; 0: the part's modelling tolerance
  int stopAtIntersection;     // option flags
  int followFillets;
  int tangentOnly;
  int smartCollector;         // 1: picks are kept as selection rules
  SEL_selection_p selection;  // the selection the collectors serve
  int value;                  // the caller's value for the collectors
  int active;                 // 1: the data is in use
  // While the collectors are on, a pick in their selection must pass this
  // filter too (null: no filter); `filterClient` is handed to it.
  SEL_filter_cb_f filter;
  void* filterClient;
};

// compute: the host's reset: kind 1, mask 0xFFFF, selectMultiple 0, filter
// (-1, -1, -1), collector type 0, tolerances 0, stopAtIntersection and
// followFillets on, tangentOnly and smartCollector off, no selection, value
// 0, not active.
void UI_SC_init_sc_data(UI_SC_data_s* data);
// user: switches the collector toolbar on for the data's selection; the
// toolbar then shows the data's kind. Transcript: {"collectors": "on", "kind": k}.
[[nodiscard]] int UI_SC_enable_collectors(UI_SC_data_s* data);
// user: switches it off for the selection. Transcript: {"collectors": "off"}.
[[nodiscard]] int UI_SC_disable_collectors(SEL_selection_p selection);
// compute: the method the selection's collector toolbar shows.
int UI_SC_ask_toolbar_method(SEL_selection_p selection, int* method);
// compute: adds the objects the rules select to the list, each with its
// rule and highlighted as the host shows a fresh selection; objects already
// in the list and objects no longer alive are left out.
[[nodiscard]] int UI_SC_ask_selection_list_from_rules(const UI_SC_rules_s* rules, SEL_list_p list);
// compute: the distinct rule texts of the list's entries, in order. With
// `singles` the single picks are added as one rule of kind 0.
UI_SC_rules_p UI_SC_ask_rules_from_selection_list_1(const SEL_list_s* list, bool singles);
// model: releases rules the host handed out.
void UI_SC_release_rules(UI_SC_rules_p rules);

// ---------------------------------------------------------------------------
// Modelling tolerances.

// stand-in: the work part's distance tolerance, 0.01 mm (0.01 / 25.4 in an
// inch part); outputs "TOLER_ask_distance_tol" (a number in the part's
// units) overrides it.
double TOLER_ask_distance_tol();
// compute: the same distance tolerance as the programming interface hands
// it out. Returns 0, or an armed fault's code (fault name
// "HK_MODL_ask_distance_tolerance") with the tolerance 0.
[[nodiscard]] int HK_MODL_ask_distance_tolerance(double* tolerance);
// stand-in: the angular tolerance, 0.5 degrees; outputs
// "TOLER_ask_angular_tol" overrides it.
double TOLER_ask_angular_tol();

// ---------------------------------------------------------------------------
// Kernel bodies. A kernel entity is the tag of the body or face of the part
// that defines it: a body occurrence's kernel body is its prototype's.

typedef tag_t KB_entity_t;

// compute: the kernel body of a solid body or of an occurrence of one;
// raises 630001 for anything else.
KB_entity_t es7010_occ(tag_t body);
// compute: the faces of a kernel body, in host memory the caller releases
// with SM_free (null for none). Returns 0 or 630001.
[[nodiscard]] int KB_BODY_ask_faces(KB_entity_t body, int* count, KB_entity_t** faces);
// compute: the object of a kernel entity, 0 when it has none.
tag_t pxlook(KB_entity_t entity);

// ---------------------------------------------------------------------------
// Graphics picking in a dialog's selection.
//
// A selection set up with SEL_set_defaults takes picks in the graphics
// window while its dialog runs: the scripted user's dialog answer
// {"select": ["NAME", ...]} picks objects by name (work part first, then the
// displayed part, then any part). A pick whose type matches none of the
// enabled filter triples, or that the filter rejects (the selection's, and
// the collectors' filter while they are on), selects nothing; an accepted
// pick is added to the selection's list, highlighted, and the
// selection callback runs. Transcript per pick: {"select": name, "tag": t,
// "accepted": bool}.

// Runs after an accepted pick with the dialog the selection serves.
typedef void (*SEL_select_cb_f)(MT_dialog_p dialog, void* client);
// An object-type filter triple: type, subtype (-1 any) and detail (-1 any;
// this host has no details).
struct SEL_filter_triple_s {
  int type;
  int subtype;
  int detail;
};
struct SEL_pick_s {
  int scope = 0;  // the host's selection scope and mode, recorded only
  int mode = 0;
  SEL_filter_cb_f filter = nullptr;
  SEL_select_cb_f select = nullptr;
  void* client = nullptr;
  std::vector<SEL_filter_triple_s> triples;  // none: every type
};

// compute: sets up graphics picking for a selection.
void SEL_set_defaults(SEL_selection_p selection, int scope, int mode, SEL_filter_cb_f filter,
                      SEL_select_cb_f select, void* client);
// compute: limits picking to objects matching one of the triples.
void SEL_enable_filter_triples(SEL_selection_p selection, int count, const SEL_filter_triple_s* triples);
// compute: the list's last entry (the object selected last), null when empty.
SEL_selected_object_s* SEL_find_tail_of_list(SEL_list_p list);
// user: empties a list of selected objects, unhighlighting what it held.
// Transcript: {"unhighlight": [tags]} when it held any.
void SEL_free_list(SEL_list_p list);

// compute: takes the entry of the object out of the list; returns whether
// the list held it.
bool SEL_find_and_remove_from_list(SEL_list_p list, tag_t tag);
