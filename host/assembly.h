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

// The component an occurrence lies in; NULL_TAG for an object that is no
// occurrence or lies at the top.
tag_t OCC_ask_part_occurrence(tag_t occurrence);
// The occurrence of a prototype object in the component `partOccurrence`;
// NULL_TAG when the component shows none (none is made).
tag_t OCC_find_occurrence(tag_t partOccurrence, tag_t prototype);
