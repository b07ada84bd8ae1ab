// Object tags and entity types as the programming interface gives them;
// the session model behind them is host/internal/model.h.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

typedef unsigned int tag_t;
#define NULL_TAG 0u

// Entity types and solid subtypes as the programming interface gives them
// (RM_ask_entity_type_and_subtype, selection filters).
enum {
  ZR_TYPE_POINT = 2,
  ZR_TYPE_LINE = 3,
  ZR_TYPE_CURVE = 46,
  ZR_TYPE_PLANE = 46,
  ZR_TYPE_SOLID = 70,
  ZR_TYPE_COMPONENT = 63,
  ZR_TYPE_FEATURE = 205,
  ZR_TYPE_SMART_COLLECTOR = 197,
};
enum { ZR_SOLID_BODY = 0, ZR_SOLID_FACE = 2 };
