// Host temporary display and coordinate contexts: the drawn items live in the
// session until erased, and each drawing goes on the transcript.
#include "host/internal/display.h"

#include <nlohmann/json.hpp>

#include <set>

#include "host/internal/error.h"
#include "host/internal/session.h"

namespace {

// The translation that places the work part in the displayed part.
void workOffset(double offset[3]) {
  // Returns zero while the work part is the displayed part. Otherwise it walks up from the work
  // occurrence through each component's partOccurrence and sums their pos. A tag that names
  // nothing ends the walk and keeps the partial sum.
  offset[0] = offset[1] = offset[2] = 0.0;
  const host::Model& m = host::session().model;
  if (m.workPart == m.displayPart) return;
  std::set<tag_t> seen;  // ends a malformed cycle of parents
  // seen.insert(c).second is false for a tag already visited, so a chain of parents that loops
  // back ends the walk instead of running forever.
  for (tag_t c = m.workOccurrence; c != NULL_TAG && seen.insert(c).second;) {
    const host::Entity* component = host::viewObject(c);
    if (!component) return;
    for (int i = 0; i < 3; ++i) offset[i] += component->pos[i];
    c = component->partOccurrence;
  }
}

// Gives +1 for absolute and -1 for the work part; any other context goes to ERROR_internal.
int direction(int context) {
  if (context == CONTEXT_ABSOLUTE) return 1;
  if (context == CONTEXT_WORK_PART) return -1;
  ERROR_internal(__FILE__, __LINE__, "unknown coordinate context %d", context);
}

// The transcript gets "label" only while a label is open. The stored copy always gets one (0 when
// none is open), so DSS_TEMP_delete_label can match on it.
void draw(nlohmann::json event) {
  host::Session& s = host::session();
  if (s.openDisplayLabel) event["label"] = s.openDisplayLabel;
  host::record(event);
  event["label"] = s.openDisplayLabel;
  s.temporaryDisplay.push_back(event);
}

nlohmann::json point(const double at[3]) { return {at[0], at[1], at[2]}; }

}  // namespace

void CONTEXT_adjust_point(const double in[3], int fromContext, int toContext, double out[3]) {
  // Functions that return nothing call host::fault with false and ignore its result; those that
  // return a code pass true and hand a non-zero result back.
  host::fault("CONTEXT_adjust_point", false);
  // +1 for absolute, -1 for the work part: the sign of the offset to add.
  int sign = (direction(toContext) - direction(fromContext)) / 2;
  double offset[3];
  workOffset(offset);
  // Work part to absolute gives (1 - (-1)) / 2 = 1, so the offset is added; the reverse gives -1;
  // equal contexts give 0 and out equals in. Each out[i] is written after in[i] is read, which
  // lets the arrays alias.
  for (int i = 0; i < 3; ++i) out[i] = in[i] + sign * offset[i];
}

void DSS_TEMP_open_label(int* label) {
  host::fault("DSS_TEMP_open_label", false);
  host::Session& s = host::session();
  // Labels come from an increasing counter. Opening one while another is open replaces it without
  // closing it.
  s.openDisplayLabel = s.nextDisplayLabel++;
  *label = s.openDisplayLabel;
  host::record({{"open_label", *label}});
}

void DSS_TEMP_close_label(int label) {
  host::Session& s = host::session();
  // Closing a label other than the open one leaves the open label as it is, but the close is still
  // recorded.
  if (s.openDisplayLabel == label) s.openDisplayLabel = 0;
  host::record({{"close_label", label}});
}

void DSS_TEMP_delete_label(int label) {
  host::Session& s = host::session();
  nlohmann::json kept = nlohmann::json::array();
  // Items stored without a label read as 0, so deleting label 0 erases what was drawn while no
  // label was open.
  for (const auto& e : s.temporaryDisplay)
    if (e.value("label", 0) != label) kept.push_back(e);
  s.temporaryDisplay = kept;
  host::record({{"erase_label", label}});
}

int HK_DISP_set_highlight(tag_t object, int on) {
  if (int rc = host::fault("HK_DISP_set_highlight", true)) return rc;
  if (!host::viewObject(object)) return 630001;
  host::record({{on ? "highlight" : "unhighlight", object}});
  return 0;
}

void DSS_TEMP_erase_temp_display() {
  // Clears items of every label; an open label stays open.
  host::session().temporaryDisplay = nlohmann::json::array();
  host::record({{"erase_temp_display", true}});
}

void DSS_TEMP_display_marker(const double at[3], int kind, const DSS_view_spec_s* view) {
  host::fault("DSS_TEMP_display_marker", false);
  // A null view spec falls back to view 0 and detail -1.
  DSS_view_spec_s v = view ? *view : DSS_view_spec_s();
  draw({{"marker", kind}, {"at", point(at)}, {"view", v.view}, {"detail", v.detail}});
}

void DSS_TEMP_display_text(const double at[3], const char* text, double height, const DSS_view_spec_s* view) {
  host::fault("DSS_TEMP_display_text", false);
  DSS_view_spec_s v = view ? *view : DSS_view_spec_s();
  draw({{"text", text ? text : ""}, {"height", height}, {"at", point(at)}, {"view", v.view}, {"detail", v.detail}});
}

void SMDF_display_labeled_conehead(const double at[3], const double direction[3], const char* label) {
  host::fault("SMDF_display_labeled_conehead", false);
  // A conehead item carries no view or detail; a null label is drawn as empty text.
  draw({{"conehead", point(at)}, {"direction", point(direction)}, {"text", label ? label : ""}});
}

namespace host {
const nlohmann::json& temporaryDisplay() { return session().temporaryDisplay; }
}  // namespace host
