// Host face and plane queries: a plane object's origin and normal, and the
// parameters, point and normal of a planar face. A face of a solid (type 70,
// subtype 2) holds its boundary as 3n coordinates in `data`; this host
// models planar faces only, whose plane the boundary gives.
#pragma once

#include "host/model.h"

// Errors of the face queries: the object is no plane, or no planar face.
enum { FACE_ERR_NOT_A_PLANE = 690001, FACE_ERR_NOT_A_FACE = 690002 };

// compute: the origin and unit normal of a plane object (host/plane.h).
// Returns 0; FACE_ERR_NOT_A_PLANE for another object; or an armed fault's
// code (fault name "ES_ask_plane_data"), the outputs untouched.
[[nodiscard]] int ES_ask_plane_data(tag_t plane, double origin[3], double normal[3]);

// compute: the parameters (u, v) of the face point nearest to `point` and
// that face point: the point's projection onto the face's plane. The
// parameters are coordinates in the face's frame: origin its first
// boundary point, u along its first edge, v completing the frame with the
// normal. Returns 0; FACE_ERR_NOT_A_FACE for an object that is no face, or
// a face with fewer than three boundary points or no area; or an armed
// fault's code (fault name "MODL_ask_face_parm"), the outputs untouched.
[[nodiscard]] int MODL_ask_face_parm(tag_t face, const double point[3], double parm[2], double facePoint[3]);

// compute: the face point at parameters (u, v) and the face's unit normal
// there (the boundary's orientation by the right-hand rule). Returns 0;
// FACE_ERR_NOT_A_FACE as above; or an armed fault's code (fault name
// "MODL_ask_face_props"), the outputs untouched.
[[nodiscard]] int MODL_ask_face_props(tag_t face, const double parm[2], double point[3], double normal[3]);

// compute: the point and unit normal a reflection data dialog shows for its
// first reflecting object: a planar face's boundary centre and its normal
// (the boundary's orientation by the right-hand rule), a datum plane's
// origin and normal. `count` is the number of objects selected. Returns 0;
// FACE_ERR_NOT_A_FACE for no object (count 0) or one that is neither; or an
// armed fault's code (fault name "ZR_ReflectionData_ask_face_normal"), the
// outputs untouched.
[[nodiscard]] int ZR_ReflectionData_ask_face_normal(tag_t face, int count, double point[3], double normal[3]);

// ---------------------------------------------------------------------------
// Bodies of features and faces. A rule instance's feature makes the solid
// bodies its class makes (owned by the instance); a body lists its faces
// as its children.

// compute: the first solid body the feature's instance made (tag order); 0
// when it made none. Returns 0; 630001 for an object that is no feature;
// or an armed fault's code (fault name "HK_MODL_ask_feat_body"), *body 0.
[[nodiscard]] int HK_MODL_ask_feat_body(tag_t feature, tag_t* body);
// compute: the body a face belongs to. Returns 0; FACE_ERR_NOT_A_FACE for
// an object that is no face of a body; or an armed fault's code (fault
// name "HK_MODL_ask_face_body"), *body 0.
[[nodiscard]] int HK_MODL_ask_face_body(tag_t face, tag_t* body);
// compute: the object of a modeller tag. This host's modeller tag of a
// body is the body's own tag: *object is that body, 0 when no solid body
// has it. Returns 0, or an armed fault's code (fault name
// "HK_PS_ask_object_of_ps_tag"), *object 0.
[[nodiscard]] int HK_PS_ask_object_of_ps_tag(int psTag, tag_t* object);
