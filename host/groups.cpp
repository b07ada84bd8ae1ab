// Host groups, entity names, suppression and body references.
#include "host/groups.h"

#include "host/error.h"
#include "host/memory.h"
#include "host/session.h"

int GROUP_create(int count, const tag_t* members, tag_t* group) {
  *group = NULL_TAG;
  if (int rc = host::fault("GROUP_create", true)) return rc;
  host::Entity g;
  g.type = host::kTypeGroup;
  for (int i = 0; i < count; ++i) g.children.push_back(members[i]);
  *group = host::addObject(host::session().model.workPart, g);
  return 0;
}

int ES_add_entity_name(tag_t object, const char* name) {
  if (int rc = host::fault("ES_add_entity_name", true)) return rc;
  host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  e->name = name ? name : "";
  return 0;
}

int ZR_suppress_object(tag_t object, bool suppress) {
  host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  e->alive = !suppress;
  return 0;
}

int BREF_ask_curr_top_bref_of_frec(tag_t feature, tag_t* bref) {
  *bref = host::findObject(feature) ? feature : NULL_TAG;
  return *bref ? 0 : 630001;
}

int BREF_ask_kzeid_of_bref(tag_t bref, tag_t* entity) {
  *entity = bref;
  return bref ? 0 : 630001;
}

int ZR_ask_rule_class_of_object(tag_t object, char** ruleClass) {
  host::Entity* e = host::findObject(object);
  *ruleClass = SM_string_copy(e && e->type == host::kTypeExpression ? "kz_expression" : "");
  return e ? 0 : 630001;
}
