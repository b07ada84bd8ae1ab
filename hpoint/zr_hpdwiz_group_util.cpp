// Stored-value and navigator-node mechanics shared by the accelerator shoe
// group and the shoe groups, so that both read and write their attributes
// and answer the navigator the same way.
#include "hpoint/zr_hpdwiz_group_util.h"

#include <cmath>
#include <cstdio>

#include "foundation/zrint_util.h"
#include "host/memory.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"

namespace Corvane {

void ZR_HPDWIZ_ask_tags(const OM::Object* object, const OM::AttributeId& id, int* count, tag_t** tags) {
  // The count is always written, even when the caller asks for no tags.
  int n = OM_ask_array_length(object, id);
  *count = n;
  if (!tags) return;
  *tags = nullptr;
  if (n <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * n));
  for (int i = 0; i < n; ++i) (*tags)[i] = OM_ask_tag_elem(object, id, i);
}

void ZR_HPDWIZ_set_tags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  // A negative count, or a positive count with no tags, empties the array instead of reading
  // through null.
  if (count < 0 || (count > 0 && !tags)) count = 0;
  // The length is set before the elements, so every index below count exists when it is written.
  OM_set_array_length(object, id, count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(object, id, i, tags[i]);
}

double ZR_HPDWIZ_evaluate(const char* text) {
  double value = 0.0;
  int failing = -1;
  char buffer[133];
  // A null text evaluates as an empty string, and longer texts are cut to 132 characters.
  std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
  char* texts[] = {buffer};
  // On failure the result is 0, so a text that will not evaluate reads the same as a stored zero.
  if (ZR_UTIL_check_expression_strings(1, &value, texts, &failing, false) != 0) return 0.0;
  return value;
}

void ZR_HPDWIZ_ask_option(const OM::Object* object, const OM::AttributeId& id, int size, int index, int* value) {
  // An index out of range leaves *value untouched, so the caller's starting value stands; the
  // group templates start at 0.
  if (index < 0 || index >= size) return;
  *value = OM_ask_int_elem(object, id, index);
}

void ZR_HPDWIZ_set_option(OM::Object* object, const OM::AttributeId& id, int size, int index, int value) {
  if (index < 0 || index >= size) return;
  OM_set_int_elem(object, id, index, value);
}

void ZR_HPDWIZ_ask_param_str(const OM::Object* object, const OM::AttributeId& id, int size, int index,
                             char text[133], double* value) {
  if (index < 0 || index >= size) return;
  const char* stored = OM_ask_string_elem(object, id, index);
  // Text and value are each optional; either may be null.
  if (text) std::snprintf(text, 133, "%s", stored);
  if (value) *value = ZR_HPDWIZ_evaluate(stored);
}

void ZR_HPDWIZ_set_param_str(OM::Object* object, const OM::AttributeId& id, int size, int index, const char* text) {
  if (index < 0 || index >= size) return;
  OM_set_string_elem(object, id, index, text);
}

void ZR_HPDWIZ_ask_param(const OM::Object* object, const OM::AttributeId& id, int size, int index, double* value) {
  if (index < 0 || index >= size) return;
  *value = ZR_HPDWIZ_evaluate(OM_ask_string_elem(object, id, index));
}

void ZR_HPDWIZ_set_param(OM::Object* object, const OM::AttributeId& id, int size, int index, double value) {
  if (index < 0 || index >= size) return;
  // The comparison is made against the evaluated text, so stored expressions survive when their
  // value is unchanged; for example, storing 25.4 over a text that evaluates to 25.4 writes
  // nothing.
  double current = ZR_HPDWIZ_evaluate(OM_ask_string_elem(object, id, index));
  if (std::fabs(current - value) <= 1e-10) return;
  char text[133];
  // Writes a plain number with six decimals, so 25.4 is stored as "25.400000" and any expression
  // there is replaced.
  std::snprintf(text, sizeof text, "%f", value);
  OM_set_string_elem(object, id, index, text);
}

void ZR_HPDWIZ_child_objects(const std::vector<tag_t>& children, int* count, OM::Object*** objects) {
  *count = static_cast<int>(children.size());
  // The count is still written when no objects are asked for; an empty list leaves *objects as it
  // was.
  if (!objects || children.empty()) return;
  *objects = static_cast<OM::Object**>(SM_alloc(sizeof(OM::Object*) * children.size()));
  // The caller owns the array and frees it with SM_free.
  for (std::size_t i = 0; i < children.size(); ++i) (*objects)[i] = OM_object_of_tag(children[i]);
}

tag_t ZR_HPDWIZ_child_at(const std::vector<tag_t>& children, unsigned int index) {
  // Past the end gives NULL_TAG rather than an out-of-range read.
  return index < children.size() ? children[index] : NULL_TAG;
}

char* ZR_HPDWIZ_node_text(const char* text) {
  // Always 133 bytes, with the text cut to fit; the navigator frees it with SM_free.
  char* out = static_cast<char*>(SM_alloc(133));
  std::snprintf(out, 133, "%s", text);
  return out;
}

bool ZR_HPDWIZ_step_done(ZR_HPDWIZ_app* app, int group, int step) {
  ZR_WIZ_design_step* s = app->askStep(group, step);
  // A missing step counts as not done.
  return s && s->askStatus();
}

int ZR_HPDWIZ_seating_position(ZR_HPDWIZ_app* app) {
  // The result is 0 whenever askSeatPosition leaves the value unwritten.
  int seat = 0;
  app->askInitGroup()->askSeatPosition(&seat);
  return seat;
}

}  // namespace Corvane
