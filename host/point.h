// Host point constructor: the point dialog a tool opens to let the user give
// a position (typed, snapped or an existing point), its options, and the
// frame record that embeds point selection in a tool's own dialog.
#pragma once

#include <string>

#include "host/model.h"
#include "host/ui.h"

// Responses of UI_POINT_construct: accepted, cancelled, back.
enum { UI_POINT_OK = 1, UI_POINT_CANCEL = MT_CANCEL, UI_POINT_BACK = MT_BACK };

// Point-constructor options. The integer fields are the host's settings,
// named by what they switch.
struct UI_POINT_options_s {
  char prompt[133];          // cue shown with the dialog
  tag_t contextPart;         // part the point is made in (0: the work part)
  double start[3];           // start position, in the context part
  int associative;           // 1: a made point is a live, associative point of the part
  int showMethodList;        // 1: the list of construction methods is shown
  int allowInferred;         // 1: the inferred method is offered
  int inferredOnly;          // 1: only the inferred method is offered
  int snapLevel;             // 0 none, 1 end points, 2 all snap points
  int selectExisting;        // 1: the user may pick an existing point
  int offsetEnabled;         // 1: an offset from the position is offered
  int previewOnly;           // 1: nothing is made; the dialog returns a position only
};

// compute: fills the host's defaults: empty prompt, the work part, start at the origin,
// snapLevel 1, inferredOnly, offsetEnabled and previewOnly on, the other
// switches off.
void UI_POINT_init_options(UI_POINT_options_s* options);

// user: runs the point dialog with the options and takes the scripted
// user's next answer:
//   {"point": [x, y, z]}   a new point entity at that position in the
//                          context part (alive when `associative`, else a
//                          construction point the caller must delete);
//                          response UI_POINT_OK, its tag returned;
//   {"select": ["NAME"]}   the existing point of that name (context part
//                          first, then any part), only with
//                          `selectExisting`; response UI_POINT_OK;
//   {"point": "cancel"}    response -3, tag 0;
//   {"point": "back"}      response -4, tag 0.
// `point` receives the final position: the new or picked point's position,
// or the start position for cancel and back. With `previewOnly` a typed
// position makes no point and the tag is 0. A "select" answer the options
// do not allow, or no point of that name, is a script error. Transcript:
// {"point": prompt, "start": [x, y, z], "options": {...}, "answer": ...,
// "response": r, "tag": t}, `start` the position the dialog starts from.
tag_t UI_POINT_construct(const UI_POINT_options_s* options, double point[3], int* response);

struct UI_POINT_frame_s;
// Called for each point the user picks while a frame's selection is active:
// the frame, the picked position (work-part coordinates) and the client data.
typedef void (*UI_POINT_pick_cb_f)(UI_POINT_frame_s* frame, const double point[3], void* client);
// Decides whether a pick of a frame's point selection is taken: the frame,
// the pick's gesture (the host's number for how the user gave the point;
// its meaning is the host's) and the filter's client data. Non-zero takes
// the pick.
typedef int (*UI_POINT_filter_f)(UI_POINT_frame_s* frame, int gesture, void* client);

// A point-constructor frame: point selection embedded in a tool's dialog.
struct UI_POINT_frame_s {
  bool resetFrame = true;          // whether the dialog shows a reset of the frame
  MT_dialog_p dialog = nullptr;    // the dialog the selection serves
  int method = -1;                 // base construction method
  int pointType = -1;              // allowed point type
  UI_POINT_options_s options{};    // the options the selection uses
  bool toolbar = false;            // the snap toolbar is shown
  bool active = false;             // selection is active in the dialog
  std::string prompt;              // the cue of the active selection
  UI_POINT_pick_cb_f pick = nullptr;
  void* pickClient = nullptr;
  tag_t picked = NULL_TAG;         // the point object of the pick being delivered
  UI_POINT_filter_f filter = nullptr;  // null: every pick is taken
  void* filterClient = nullptr;
};
typedef UI_POINT_frame_s* UI_POINT_frame_p;

// compute: the frame's setters.
void UI_POINT_set_reset_frame(UI_POINT_frame_p frame, bool reset);
void UI_POINT_set_dialog_data(UI_POINT_frame_p frame, MT_dialog_p dialog);
void UI_POINT_set_method(UI_POINT_frame_p frame, int method);
void UI_POINT_set_point_type(UI_POINT_frame_p frame, int pointType);
// compute: the filter every pick of the frame's selection passes first
// (null: none); `client` is handed to it.
void UI_POINT_set_filter(UI_POINT_frame_p frame, UI_POINT_filter_f filter, void* client);
// compute: the frame's own options, for the caller to fill.
UI_POINT_options_s* UI_POINT_ask_options_ptr(UI_POINT_frame_p frame);

// user: shows the point-snap toolbar with the frame's dialog.
// Transcript: {"point_toolbar": true}.
void UI_POINT_show_toolbar(UI_POINT_frame_p frame);
// user: activates point selection in the frame's dialog with a cue: while
// it is active, a dialog answer {"pick": [x, y, z]} (work-part coordinates)
// calls `pick` with the point; {"pick": "NAME"} picks the existing point of
// that name (context part first, then any part) and calls `pick` with its
// position. The answer's "gesture" (a number, 0 when not given) is the
// pick's gesture: a pick the frame's filter refuses calls nothing and shows
// in the transcript with "refused": true. Returns 0, or an error code when selection
// cannot start (fault "UI_POINT_activate_selection"; also when the frame
// has no dialog). Transcript: {"point_selection": cue}.
[[nodiscard]] int UI_POINT_activate_selection(UI_POINT_frame_p frame, const char* prompt, UI_POINT_pick_cb_f pick,
                                              void* client);
// compute: while `pick` runs, the point object the user picked; 0 for a
// bare position.
tag_t UI_POINT_ask_picked_point(UI_POINT_frame_p frame);
// user: ends the frame's point selection.
void UI_POINT_deactivate_selection(UI_POINT_frame_p frame);

// compute: the coordinates of a point object (work-part coordinates of its
// part). Returns 0, 630001 when the object is no point (the coordinates
// untouched), or an armed fault's code (fault name "HK_POINT_ask_coordinates").
[[nodiscard]] int HK_POINT_ask_coordinates(tag_t point, double coordinates[3]);
// compute: the same query under the name the object services give it.
[[nodiscard]] int ES_ask_coordinates_of_point(tag_t point, double coordinates[3]);
// model: a new point object of the work part at the coordinates (work-part
// coordinates), an ordinary live point. Returns 0 with its tag, 630007 for a
// coordinate that is not finite, or an armed fault's code (fault name
// "HK_CURVE_create_point"), with tag 0 and nothing made. Transcript: {"create_point": [x, y, z], "tag": t}.
[[nodiscard]] int HK_CURVE_create_point(const double coordinates[3], tag_t* point);
