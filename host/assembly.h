// Host assembly services: occurrences of objects and parts in the displayed
// assembly. A component is an object of type kTypeComponent whose
// `occurrenceOf` is its prototype part and whose `partOccurrence` is its
// parent component (NULL_TAG at the top); an object occurrence shows
// `occurrenceOf` and lies in the component `partOccurrence`.
#pragma once

#include "host/model.h"

// True for an object that is an occurrence (a component or an object
// occurrence).
bool OCC_is_occurrence(tag_t object);
// The real occurrence of an occurrence. This host keeps only real
// occurrences, so it is the occurrence itself; NULL_TAG for anything else.
tag_t OCC_ask_real_occurrence(tag_t occurrence);
// True when the occurrence lies under the part occurrence: its component,
// or a component above that, is `partOccurrence`. A component does not lie
// under itself. Every occurrence lies under NULL_TAG, the top of the
// displayed assembly.
bool OCC_is_descendant_of_part_occ(tag_t occurrence, tag_t partOccurrence);

// model: moves an instance to a new origin with the X and Y axes `axes`
// (six values; Z their cross product). Returns 0; 630001 for a tag that is
// no component or axes that are parallel or zero, 630007 for an origin or
// axes that are not finite, or an armed fault's code (fault name
// "HK_ASSEM_reposition_instance"), nothing moved. Transcript:
// {"reposition": name, "origin": [x, y, z]}.
[[nodiscard]] int HK_ASSEM_reposition_instance(tag_t instance, const double origin[3], const double axes[6]);

// The component an occurrence lies in; NULL_TAG for an object that is no
// occurrence or lies at the top.
tag_t OCC_ask_part_occurrence(tag_t occurrence);
// compute: what an occurrence shows: a component's part, an object
// occurrence's object; NULL_TAG for an object that is no occurrence.
tag_t HK_ASSEM_ask_prototype_of_occ(tag_t occurrence);
// The occurrence of a prototype object in the component `partOccurrence`;
// NULL_TAG when the component shows none (none is made).
tag_t OCC_find_occurrence(tag_t partOccurrence, tag_t prototype);

// Instances of a part: in this host a component of the part is its
// instance (the instance and its part occurrence are the one object).
// compute: the part's next component after `instance` (0: the first), in the
// order they were made; 0 after the last. An armed fault (fault name
// "HK_ASSEM_cycle_inst_of_part") raises its code.
tag_t HK_ASSEM_cycle_inst_of_part(tag_t part, tag_t instance);
// What HK_ASSEM_ask_component_data gives of an instance: its part's file
// (its name while it has none), its instance name, and its placement
// (origin and rotation, rows the axes).
struct HK_ASSEM_component_data_s {
  char part_name[257];
  char instance_name[133];
  double origin[3];
  double csys_matrix[9];
};
// compute: an instance's component data. Returns 0, 630001 for a tag that
// is no component (the record zeroed), or an armed fault's code (fault name
// "HK_ASSEM_ask_component_data").
[[nodiscard]] int HK_ASSEM_ask_component_data(tag_t instance, HK_ASSEM_component_data_s* data);
// model: removes an instance from its parent part: the component and the
// object occurrences lying in it (or in components below it). Returns 0,
// 630001 for a tag that is no component, or an armed fault's code (fault
// name "HK_ASSEM_remove_instance"). Transcript: {"remove_instance": name}.
[[nodiscard]] int HK_ASSEM_remove_instance(tag_t instance);
// compute: the components directly under a part occurrence of the displayed
// assembly (NULL_TAG: its top), in tag order; host memory (SM_free), null
// when none. Returns the count.
int HK_ASSEM_ask_part_occ_children(tag_t partOccurrence, tag_t** children);
// compute: the part occurrence of a part in the displayed assembly: the
// first component that shows it; NULL_TAG for the displayed part itself
// (the top) and for a part the assembly does not show.
tag_t PART_ask_occ_part_of_part(tag_t part);
// compute: the component named `name` directly under the part occurrence
// (NULL_TAG: the top of the displayed assembly); NULL_TAG when none.
tag_t OCC_ask_instance_of_name(tag_t partOccurrence, const char* name);
// compute: every component of the displayed assembly, the tree walked in
// depth-first order (each component followed by those under it, siblings
// in tag order), with its name. Tags and names in host memory: the names
// one by one and both arrays with SM_free; null when none. `option` is the
// host's (1: the whole tree) and recorded only. Returns 0, or an armed
// fault's code (fault name "ZR_ask_all_component_name").
[[nodiscard]] int ZR_ask_all_component_name(tag_t** tags, char*** names, int* count, int option);

// compute: the assembly's view of a component. In this host a component is
// its part's instance and its part occurrence at once, so each gives the
// object itself (NULL_TAG for an object that is no component).
tag_t HK_ASSEM_ask_part_occ_of_inst(tag_t instance);
tag_t HK_ASSEM_ask_inst_of_part_occ(tag_t partOccurrence);
// compute: OCC_is_occurrence under the assembly service's name.
bool HK_ASSEM_is_occurrence(tag_t object);

// Persistent handles: a text that names an object across save and load, as
// steps keep a selection to restore it in a later run. A handle carries
// the file of the object's part: "HANDLE:<kind>:<file>:<tag>:<type>", the
// kind 1 (an object of a part, or the part itself), the simple name of the
// part's file (without folder; its name while it has none), the object's
// tag (kept by save and load) and its type (1 for a part). A part saved
// under another name gives its objects handles of the new name, and a
// handle of the old name names nothing until it is remapped onto the new
// file (TAG_decompose_handle, TAG_compose_handle). A handle of an older
// part, "HANDLE:<tag>", names the object by its tag alone.
// compute: the handle of a live object or of a loaded part (host memory,
// SM_free). Returns 0, 630001 for neither (*handle null), or an armed
// fault's code (fault name "ZR_ask_tag_handle").
[[nodiscard]] int ZR_ask_tag_handle(tag_t object, char** handle);
// compute: the same under the tag service's name (fault name
// "TAG_ask_handle_of_tag").
[[nodiscard]] int TAG_ask_handle_of_tag(tag_t object, char** handle);
// compute: the live object of a handle: the object of its tag and type in
// the loaded part whose file the handle names; 0 with the tag 0 when there
// is none (deleted, a part of another file, a text that is no handle).
// Returns 0 or an armed fault's code (fault name "ZR_ask_handle_tag").
[[nodiscard]] int ZR_ask_handle_tag(const char* handle, tag_t* object);
// compute: the tag that stands for the work coordinate system. This host
// keeps that system as a frame of the session (HK_CSYS_ask_wcs), not as an
// object, so its tag is the work part's, whose handle names the current
// part; 0 without a work part.
tag_t WCS_ask_tag();
// compute: a handle's parts: its kind, its file text (host memory,
// SM_free) and its two numbers, the tag and the type. Returns 0, 630006 for
// a text that is no handle of the form above (an older handle included;
// the outputs 0 and null), or an armed fault's code (fault name
// "TAG_decompose_handle").
[[nodiscard]] int TAG_decompose_handle(const char* handle, int* kind, char** file, unsigned int* tag,
                                       unsigned int* type);
// compute: the handle of those parts (host memory, SM_free). Returns 0,
// 630006 for a kind outside 0 to 255 or no file text, or an armed fault's
// code (fault name "TAG_compose_handle").
[[nodiscard]] int TAG_compose_handle(int kind, const char* file, unsigned int tag, unsigned int type, char** handle);

// model: loads the parts of the given components fully so that their
// geometry can be checked. Every part of this host is loaded whole, so the
// call checks the tags only. Returns 0, 630001 when a tag is no component,
// or an armed fault's code (fault name "ZR_EVT_load_fixing_components_fully").
[[nodiscard]] int ZR_EVT_load_fixing_components_fully(int count, const tag_t* components);

// compute: the prototype of an occurrence while it is loaded: a
// component's part, a body occurrence's body; NULL_TAG when that part is
// not loaded or the object is no occurrence. Returns 0, or an armed
// fault's code (fault name "HK_ASSEM_ask_prototype_of_occ"), *prototype 0.
[[nodiscard]] int HK_ASSEM_ask_prototype_of_occ(tag_t occurrence, tag_t* prototype);
// compute: the part that owns an object; a loaded part owns itself.
// Returns 0; 630001 for a tag of nothing loaded; or an armed fault's code
// (fault name "HK_OBJ_ask_owning_part"), *part 0.
[[nodiscard]] int HK_OBJ_ask_owning_part(tag_t object, tag_t* part);
