// Host planes: plane objects of a part and the plane dialog in which the
// user picks an existing plane or gives one by an origin and a normal.
//
// A plane object is an entity of type 46 (ZR_TYPE_PLANE, subtype 0): its
// `pos` is its origin and its `data` its unit normal (three numbers), which
// is what tells it from the host's curves of the same type number.
#pragma once

#include "host/model.h"

// Responses of the plane dialog: back, cancel, OK.
enum { HK_UI_PLANE_BACK = 1, HK_UI_PLANE_CANCEL = 2, HK_UI_PLANE_OK = 3 };

// model: a new plane object of the work part through `origin` with the
// normal `normal` (stored as a unit vector). Returns 0 with its tag;
// 630001 for a zero normal, 630007 for an origin or normal that is not
// finite, or an armed fault's code (fault name
// "HK_MODL_create_plane"), with tag 0 and nothing made.
// Transcript: {"create_plane": {"origin": [...], "normal": [...]}, "tag": t}.
[[nodiscard]] int HK_MODL_create_plane(const double origin[3], const double normal[3], tag_t* plane);

// user: the plane dialog, with a cue, the host's mode and whether the
// dialog shows the plane itself (`display`; both recorded, not otherwise
// read). It takes the scripted user's next answer (session key "plane"):
//   {"plane": {"select": "NAME"}}   an existing plane object of that name
//                                   (work part first, then any part):
//                                   response 3, `plane` its tag, `origin`
//                                   its origin, `orientation` its frame;
//   {"plane": {"origin": [x, y, z], "normal": [x, y, z]}}
//                                   a plane given by the user: response 3,
//                                   `plane` 0 (the dialog makes no object),
//                                   `origin` and `orientation` as given;
//   {"plane": "cancel"}             response 2, plane 0;
//   {"plane": "back"}               response 1, plane 0.
// The orientation is a frame of three rows: two unit axes in the plane and,
// third, the unit normal. Cancel and back leave origin and orientation as
// they were. A name that is no plane, or a zero normal, is a script error.
// Returns 0, or an armed fault's code (fault name "HK_UI_specify_plane")
// with response 2 and plane 0, the user not asked.
// Transcript: {"plane": cue, "mode": m, "display": d, "answer": ...,
// "response": r, "tag": t}.
[[nodiscard]] int HK_UI_specify_plane(const char* cue, int mode, int display, int* response, double orientation[9],
                                      double origin[3], tag_t* plane);
