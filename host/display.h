// Host temporary display: markers and texts drawn over the graphics window
// until the next display refresh, grouped under labels so that a caller can
// erase what it drew, and the mapping of points between coordinate contexts.
// Everything drawn also goes on the session transcript.
#pragma once

#include "host/model.h"

// Coordinate contexts of CONTEXT_adjust_point.
enum { CONTEXT_ABSOLUTE = 3, CONTEXT_WORK_PART = 4 };

// compute: maps a point between the work part's coordinates (context 4) and
// the displayed part's absolute coordinates (context 3). While the work part
// is the displayed part the two agree. A work part shown as a component is
// placed by translation only: the `pos` of its component plus those of the
// components above it. `in` and `out` may be the same array. Other contexts
// raise an internal error.
void CONTEXT_adjust_point(const double in[3], int fromContext, int toContext, double out[3]);

// Where temporary display is drawn: view 0 is every view, detail -1 the
// host's default detail.
struct DSS_view_spec_s {
  int view = 0;
  int detail = -1;
};

// Marker kinds of the temporary display.
enum { DSS_MARKER_CROSS = 1, DSS_MARKER_CIRCLE = 3 };

// user: opens a new label; what is drawn until it is closed belongs to it.
// Transcript: {"open_label": n}.
void DSS_TEMP_open_label(int* label);
// user: closes the open label. Transcript: {"close_label": n}.
void DSS_TEMP_close_label(int label);
// user: erases everything drawn under the label. Transcript: {"erase_label": n}.
void DSS_TEMP_delete_label(int label);
// user: draws a marker of a kind at an absolute point.
// Transcript: {"marker": kind, "at": [x, y, z]} (and "label" when one is open).
void DSS_TEMP_display_marker(const double at[3], int kind, const DSS_view_spec_s* view);
// user: draws a text at an absolute point with a character height in the
// part's units. Transcript: {"text": ..., "height": h, "at": [x, y, z]}.
void DSS_TEMP_display_text(const double at[3], const char* text, double height, const DSS_view_spec_s* view);

// user: draws a temporary cone arrow at an absolute point pointing along
// `direction`, with a label text (null or empty: none). Transcript:
// {"conehead": [x, y, z], "direction": [x, y, z], "text": ...}. An armed
// fault (fault name "SMDF_display_labeled_conehead") throws, nothing drawn.
void SMDF_display_labeled_conehead(const double at[3], const double direction[3], const char* label);

// user: erases the whole temporary display. Transcript: {"erase_temp_display": true}.
void DSS_TEMP_erase_temp_display();
// user: highlights (1) or unhighlights (0) an object in the graphics window.
// Returns 0, 630001 for a tag that names nothing, or an armed fault's code
// (fault name "HK_DISP_set_highlight"). Transcript: {"highlight": tag} or
// {"unhighlight": tag}.
[[nodiscard]] int HK_DISP_set_highlight(tag_t object, int on);
