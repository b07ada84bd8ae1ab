// Host groups, entity names, suppression and body references.
#include "host/groups.h"

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/modelindex.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/memory.h"

int GROUP_create(int count, const tag_t* members, tag_t* group) {
  *group = NULL_TAG;
  if (int rc = host::fault("GROUP_create", true)) return rc;
  host::Entity g;
  g.type = host::kTypeGroup;
  // Members are copied in the given order with no check for duplicates or validity. A count of 0
  // or less gives an empty group in the work part.
  for (int i = 0; i < count; ++i) g.children.push_back(members[i]);
  *group = host::addObject(host::session().model.workPart, g);
  return 0;
}

int ES_add_entity_name(tag_t object, const char* name) {
  if (int rc = host::fault("ES_add_entity_name", true)) return rc;
  host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  e->name = name ? name : "";
  host::indexForget();
  return 0;
}

int ZR_suppress_object(tag_t object, bool suppress) {
  host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  // Suppression only flips alive. An unknown tag gives 630001.
  e->alive = !suppress;
  return 0;
}

// The feature itself serves as its body reference when it can be viewed. Otherwise *bref is
// NULL_TAG and 630001 is returned.
int BREF_ask_curr_top_bref_of_frec(tag_t feature, tag_t* bref) {
  *bref = host::viewObject(feature) ? feature : NULL_TAG;
  return *bref ? 0 : 630001;
}

// The reference maps to itself. Only a tag that tests false gives 630001.
int BREF_ask_kzeid_of_bref(tag_t bref, tag_t* entity) {
  *entity = bref;
  return bref ? 0 : 630001;
}

int ZR_ask_rule_class_of_object(tag_t object, char** ruleClass) {
  // A string is always written: "kz_expression" for an expression, otherwise "", even for an
  // unknown object, which also returns 630001.
  const host::Entity* e = host::viewObject(object);
  *ruleClass = SM_string_copy(e && e->type == host::kTypeExpression ? "kz_expression" : "");
  return e ? 0 : 630001;
}

int HK_ZR_change_feat_to_obj(tag_t feature, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("HK_ZR_change_feat_to_obj", true)) return rc;
  if (!host::viewObject(feature)) return 630001;
  *object = feature;
  return 0;
}

int HK_OBJ_set_blank_status(tag_t object, int status) {
  if (int rc = host::fault("HK_OBJ_set_blank_status", true)) return rc;
  if (!host::viewObject(object)) return 630001;
  // Any nonzero status is stored as 1 and zero removes the entry, so the display properties report
  // blank_status as 1 or 0.
  if (status) host::session().blankStatus[object] = 1;
  else host::session().blankStatus.erase(object);
  return 0;
}

int HK_OBJ_ask_name(tag_t object, char** name) {
  if (int rc = host::fault("HK_OBJ_ask_name", true)) return rc;
  const host::Entity* e = host::viewObject(object);
  if (!e) return 630001;
  *name = SM_string_copy(e->name.c_str());
  return 0;
}

int HK_OBJ_ask_object_of_name(tag_t part, const char* name, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("HK_OBJ_ask_object_of_name", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return 630001;
  // The first match in the map's order wins: an alive object that is not an occurrence. A null
  // name matches nothing. No match still returns 0 with NULL_TAG.
  for (const auto& [tag, o] : p->objects)
    if (name && o.name == name && o.occurrenceOf == NULL_TAG && o.alive) {
      *object = tag;
      break;
    }
  return 0;
}

// Both outputs are zeroed before the fault check, so every failure leaves them at 0.
int HK_OBJ_ask_type_and_subtype(tag_t object, int* type, int* subtype) {
  *type = *subtype = 0;
  if (int rc = host::fault("HK_OBJ_ask_type_and_subtype", true)) return rc;
  const host::Entity* e = host::viewObject(object);
  if (!e) return 630001;
  *type = e->type;
  *subtype = e->subtype;
  return 0;
}

int HK_OBJ_set_name(tag_t object, const char* name) {
  if (int rc = host::fault("HK_OBJ_set_name", true)) return rc;
  host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  e->name = name ? name : "";
  return 0;
}

// All fields are zeroed first, so a fault or an unknown object leaves zeros. An object with no
// blank entry reports 0.
int HK_OBJ_ask_display_properties(tag_t object, HK_OBJ_disp_props_s* properties) {
  *properties = HK_OBJ_disp_props_s{0, 0, 0};
  if (int rc = host::fault("HK_OBJ_ask_display_properties", true)) return rc;
  const host::Entity* e = host::viewObject(object);
  if (!e) return 630001;
  properties->layer = e->layer;
  properties->color = e->color;
  auto it = host::session().blankStatus.find(object);
  properties->blank_status = it != host::session().blankStatus.end() ? it->second : 0;
  return 0;
}

int HK_OBJ_set_color(tag_t object, int color) {
  if (int rc = host::fault("HK_OBJ_set_color", true)) return rc;
  host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  // A call that leaves the colour the same records nothing. journalObject runs before the new
  // colour is stored.
  if (e->color != color) {
    host::journalObject(e->part, object);
    e->color = color;
  }
  return 0;
}
