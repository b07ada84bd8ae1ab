// How the occupant packaging wizard's group and step classes are defined:
// every class registers under the ZR_SAEWIZ schema, with its unqualified
// name and the unqualified schema as the older names.
#pragma once

#include "foundation/zr_wiz_fields.h"

#define ZR_SAEWIZ_SCHEMA "Corvane::ZR_SAEWIZ"

