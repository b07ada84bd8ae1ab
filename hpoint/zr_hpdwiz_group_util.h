// Stored-value and navigator-node mechanics the accelerator shoe group and
// the shoe groups share: tag arrays, option and parameter-text elements, and
// the child lists and node texts the host navigator asks for.
#pragma once

#include <string>
#include <vector>

#include "host/om.h"

namespace Corvane {

class ZR_HPDWIZ_app;

// The count of tag array `id`, and, when `tags` is not null and the count
// positive, a new array (SM_free) of its tags.
void ZR_HPDWIZ_ask_tags(const OM::Object* object, const OM::AttributeId& id, int* count, tag_t** tags);
// Replaces tag array `id` (a negative count, or tags missing, empties it).
void ZR_HPDWIZ_set_tags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags);
// The value of a stored number or expression text; 0 when it does not evaluate.
double ZR_HPDWIZ_evaluate(const char* text);

// Element `index` of integer array `id` of `size` elements; indices outside
// it are ignored.
void ZR_HPDWIZ_ask_option(const OM::Object* object, const OM::AttributeId& id, int size, int index, int* value);
void ZR_HPDWIZ_set_option(OM::Object* object, const OM::AttributeId& id, int size, int index, int value);
// Element `index` of string array `id` of `size` elements: its text (up to
// 133 characters) and value, each when asked for.
void ZR_HPDWIZ_ask_param_str(const OM::Object* object, const OM::AttributeId& id, int size, int index,
                             char text[133], double* value);
void ZR_HPDWIZ_set_param_str(OM::Object* object, const OM::AttributeId& id, int size, int index, const char* text);
void ZR_HPDWIZ_ask_param(const OM::Object* object, const OM::AttributeId& id, int size, int index, double* value);
// Writes the value as "%f" unless the stored one is within 1e-10 of it.
void ZR_HPDWIZ_set_param(OM::Object* object, const OM::AttributeId& id, int size, int index, double value);

// Navigator children: the objects of `children` as a new array (SM_alloc),
// the child at `index` (null tag past the end), and a node text as a new
// string of 133 characters (SM_free).
void ZR_HPDWIZ_child_objects(const std::vector<tag_t>& children, int* count, OM::Object*** objects);
tag_t ZR_HPDWIZ_child_at(const std::vector<tag_t>& children, unsigned int index);
char* ZR_HPDWIZ_node_text(const char* text);

// Whether step `step` of group `group` exists and is done, and the seating
// position of the tool's type group.
bool ZR_HPDWIZ_step_done(ZR_HPDWIZ_app* app, int group, int step);
int ZR_HPDWIZ_seating_position(ZR_HPDWIZ_app* app);

// A group's option, parameter value and parameter text by index, for the
// accelerator shoe group and the shoe groups alike (indices within the
// attribute's range).
template <class Group>
int ZR_HPDWIZ_group_option(Group* group, int index) {
  int value = 0;
  group->askOption(index, &value);
  return value;
}
template <class Group>
double ZR_HPDWIZ_group_param(Group* group, int index) {
  double value = 0.0;
  group->askParam(index, &value);
  return value;
}
template <class Group>
std::string ZR_HPDWIZ_group_param_text(Group* group, int index) {
  char text[133];
  group->askParamStr(index, text, nullptr);
  return text;
}

}  // namespace Corvane
