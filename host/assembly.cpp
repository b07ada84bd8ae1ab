// Host assembly services over the occurrence fields of the session's
// objects: the occurrence test and the walk up the component tree.
#include "host/assembly.h"

#include <set>

#include "host/internal/session.h"

bool OCC_is_occurrence(tag_t object) {
  const host::Entity* o = host::findObject(object);
  return o && o->occurrenceOf != NULL_TAG;
}

tag_t OCC_ask_real_occurrence(tag_t occurrence) {
  return OCC_is_occurrence(occurrence) ? occurrence : NULL_TAG;
}

bool OCC_is_descendant_of_part_occ(tag_t occurrence, tag_t partOccurrence) {
  const host::Entity* o = host::findObject(occurrence);
  if (!o || o->occurrenceOf == NULL_TAG) return false;
  if (partOccurrence == NULL_TAG) return true;
  // The visited set ends a malformed cycle of parents.
  std::set<tag_t> seen;
  for (tag_t c = o->partOccurrence; c != NULL_TAG && seen.insert(c).second;) {
    if (c == partOccurrence) return true;
    const host::Entity* component = host::findObject(c);
    if (!component) return false;
    c = component->partOccurrence;
  }
  return false;
}

tag_t OCC_ask_part_occurrence(tag_t occurrence) {
  const host::Entity* o = host::findObject(occurrence);
  return o && o->occurrenceOf != NULL_TAG ? o->partOccurrence : NULL_TAG;
}

tag_t OCC_find_occurrence(tag_t partOccurrence, tag_t prototype) {
  if (prototype == NULL_TAG) return NULL_TAG;
  for (const auto& [partTag, part] : host::session().model.parts)
    for (const auto& [tag, o] : part.objects)
      if (o.occurrenceOf == prototype && o.partOccurrence == partOccurrence) return tag;
  return NULL_TAG;
}
