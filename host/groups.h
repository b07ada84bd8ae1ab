// Host groups, entity names, suppression and body references: what turning
// a rule instance's geometry into plain objects needs.
#pragma once

#include "host/model.h"

// model: a group of objects in the work part; its tag goes to *group.
[[nodiscard]] int GROUP_create(int count, const tag_t* members, tag_t* group);
// model: names an object.
[[nodiscard]] int ES_add_entity_name(tag_t object, const char* name);
// model: suppresses or unsuppresses an object (suppressed objects are not
// alive).
[[nodiscard]] int ZR_suppress_object(tag_t object, bool suppress);
// compute: the current top body reference of a feature and the entity it
// refers to (the feature itself in this host: features carry no bodies).
[[nodiscard]] int BREF_ask_curr_top_bref_of_frec(tag_t feature, tag_t* bref);
[[nodiscard]] int BREF_ask_kzeid_of_bref(tag_t bref, tag_t* entity);
// compute: the rule class of the object a rule made ("kz_expression" for an
// expression, "" for plain geometry); host memory.
[[nodiscard]] int ZR_ask_rule_class_of_object(tag_t object, char** ruleClass);

// Blanking of objects: a blanked object stays in the model but is not drawn.
// Display properties of an object.
struct HK_OBJ_disp_props_s {
  int layer;
  int color;
  int blank_status;  // 0 shown, 1 blanked
};
// compute: the object that stands for a feature in the graphics (in this
// host a feature carries no body, so the feature itself; any other object is
// its own). Returns 0, or 630001 for an unknown tag.
[[nodiscard]] int HK_ZR_change_feat_to_obj(tag_t feature, tag_t* object);
// model: blanks (1) or shows (0) an object. Returns 0, or 630001 for an
// unknown tag.
[[nodiscard]] int HK_OBJ_set_blank_status(tag_t object, int status);
// compute: an object's layer, colour and blank status. Returns 0, or 630001
// for an unknown tag.
[[nodiscard]] int HK_OBJ_ask_display_properties(tag_t object, HK_OBJ_disp_props_s* properties);
// compute: an object's name (a component's is its own), a new copy in host
// memory. Returns 0, 630001 for an unknown tag, or an armed fault's code
// (fault name "HK_OBJ_ask_name"; *name untouched).
[[nodiscard]] int HK_OBJ_ask_name(tag_t object, char** name);
// compute: the first object of a part (tag order) named `name`, exactly;
// occurrences of other parts' objects are not the part's own and are
// skipped. Returns 0 with the object (0 when none), 630001 for a tag of no
// part, or an armed fault's code (fault name "HK_OBJ_ask_object_of_name").
[[nodiscard]] int HK_OBJ_ask_object_of_name(tag_t part, const char* name, tag_t* object);
// compute: an object's type and subtype. Returns 0, 630001 for a tag that
// names nothing (both 0), or an armed fault's code (fault name
// "HK_OBJ_ask_type_and_subtype").
[[nodiscard]] int HK_OBJ_ask_type_and_subtype(tag_t object, int* type, int* subtype);
// model: names an object. Returns 0, 630001 for an unknown tag, or an
// armed fault's code (fault name "HK_OBJ_set_name"), the name as it was.
[[nodiscard]] int HK_OBJ_set_name(tag_t object, const char* name);
// model: an object's colour (a host colour index). Returns 0, 630001 for
// a tag that is no object, or an armed fault's code (fault name
// "HK_OBJ_set_color").
[[nodiscard]] int HK_OBJ_set_color(tag_t object, int color);
