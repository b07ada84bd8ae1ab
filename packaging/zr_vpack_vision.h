// The front-view vision features of an occupant: top-level instances that
// refer to the occupant's eyellipse. Each call makes a new instance under a
// new name inside an undo mark of its own; a host failure is reported and
// rolled back, never passed on.
#pragma once

#include "host/part.h"

// The geometry writers take either a selection collector (a non-zero tag,
// which wins) or the list of objects.
void ZR_VPACK_create_vision_zones(const char* occupant, int count, const tag_t* objects, tag_t collector);
void ZR_VPACK_create_glazing_shade_bands(const char* occupant, int count, const tag_t* objects, tag_t collector);
void ZR_VPACK_create_dfv(const char* occupant, int count, const tag_t* objects, tag_t collector);
void ZR_VPACK_create_apo(const char* occupant);
