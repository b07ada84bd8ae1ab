// Face and plane queries computed from the session's geometry: planes give
// their stored origin and normal, planar faces the plane of their boundary.
#include "host/face.h"

#include <cmath>

#include "host/internal/error.h"
#include "host/internal/plane.h"
#include "host/internal/session.h"

namespace {

// The frame of a planar face: origin, unit axes u and v in its plane and
// its unit normal. False for an object that is no face with area.
struct FaceFrame {
  double origin[3];
  double u[3];
  double v[3];
  double normal[3];
};

// Derives the whole frame from the boundary points alone. The normal comes from Newell's sum and
// the origin is the first point. u is the first later point that still lies away from the origin
// once projected into the plane. v is normal × u, so (u, v, normal) is orthonormal and
// right-handed. On a false return *f may already hold a normal and origin.
bool faceFrame(tag_t face, FaceFrame* f) {
  const host::Entity* e = host::viewObject(face);
  if (!e || e->type != host::kTypeSolid || e->subtype != host::kSolidFace) return false;
  const std::size_t n = e->data.size() / 3;
  // Three points are the fewest that can enclose area, and a coordinate count that is not a
  // multiple of 3 is refused rather than cut short.
  if (n < 3 || e->data.size() % 3 != 0) return false;
  // Newell's normal: the boundary's area vector, whatever its shape.
  double nx = 0, ny = 0, nz = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double* a = &e->data[3 * i];
    // The modulo wraps the last point back to the first, so the closing edge is counted.
    const double* b = &e->data[3 * ((i + 1) % n)];
    // For the square (0,0,0),(1,0,0),(1,1,0),(0,1,0), nx and ny stay 0 and nz sums 0+0+2+0 = 2,
    // twice the area, giving normal (0,0,1) for this counter-clockwise order.
    nx += (a[1] - b[1]) * (a[2] + b[2]);
    ny += (a[2] - b[2]) * (a[0] + b[0]);
    nz += (a[0] - b[0]) * (a[1] + b[1]);
  }
  // This is the length of the area vector, twice the enclosed area. Collinear or coincident points
  // give about 0, and such a boundary has no normal.
  const double area = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (area < 1e-12) return false;
  f->normal[0] = nx / area;
  f->normal[1] = ny / area;
  f->normal[2] = nz / area;
  for (int k = 0; k < 3; ++k) f->origin[k] = e->data[k];
  // u: the first edge of some length, taken into the plane.
  double u[3] = {0, 0, 0};
  // Starts at 1 because point 0 is the origin. Removing the normal component keeps u in the plane
  // even when a point lies off it.
  for (std::size_t i = 1; i < n; ++i) {
    for (int k = 0; k < 3; ++k) u[k] = e->data[3 * i + k] - f->origin[k];
    const double along = u[0] * f->normal[0] + u[1] * f->normal[1] + u[2] * f->normal[2];
    for (int k = 0; k < 3; ++k) u[k] -= along * f->normal[k];
    if (std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]) > 1e-12) break;
  }
  const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  // Every later point sat on the origin once projected, so there is no direction for u.
  if (length < 1e-12) return false;
  for (int k = 0; k < 3; ++k) f->u[k] = u[k] / length;
  // Both factors are unit and perpendicular, so v needs no normalising: normal (0,0,1) and u
  // (1,0,0) give v (0,1,0).
  f->v[0] = f->normal[1] * f->u[2] - f->normal[2] * f->u[1];
  f->v[1] = f->normal[2] * f->u[0] - f->normal[0] * f->u[2];
  f->v[2] = f->normal[0] * f->u[1] - f->normal[1] * f->u[0];
  return true;
}

}  // namespace

// The fault check comes first, so an armed fault returns before any output is written. A plane
// keeps its origin in pos and its normal in the first three values of data.
int ES_ask_plane_data(tag_t plane, double origin[3], double normal[3]) {
  if (int rc = host::fault("ES_ask_plane_data", true)) return rc;
  const host::Entity* e = host::viewObject(plane);
  if (!e || !host::isPlane(*e)) return FACE_ERR_NOT_A_PLANE;
  for (int k = 0; k < 3; ++k) {
    origin[k] = e->pos[k];
    normal[k] = e->data[k];
  }
  return 0;
}

// Dot products with the orthonormal u and v give the parameters, and rebuilding from them drops
// the normal part. With origin 0, u (1,0,0), v (0,1,0), point (2,3,5) gives parm (2,3) and
// facePoint (2,3,0).
int MODL_ask_face_parm(tag_t face, const double point[3], double parm[2], double facePoint[3]) {
  if (int rc = host::fault("MODL_ask_face_parm", true)) return rc;
  FaceFrame f;
  if (!faceFrame(face, &f)) return FACE_ERR_NOT_A_FACE;
  double d[3];
  for (int k = 0; k < 3; ++k) d[k] = point[k] - f.origin[k];
  parm[0] = d[0] * f.u[0] + d[1] * f.u[1] + d[2] * f.u[2];
  parm[1] = d[0] * f.v[0] + d[1] * f.v[1] + d[2] * f.v[2];
  for (int k = 0; k < 3; ++k) facePoint[k] = f.origin[k] + parm[0] * f.u[k] + parm[1] * f.v[k];
  return 0;
}

// Inverts the mapping of MODL_ask_face_parm. Any (u, v) maps onto the plane, inside the boundary
// or not, and the normal is the same everywhere.
int MODL_ask_face_props(tag_t face, const double parm[2], double point[3], double normal[3]) {
  if (int rc = host::fault("MODL_ask_face_props", true)) return rc;
  FaceFrame f;
  if (!faceFrame(face, &f)) return FACE_ERR_NOT_A_FACE;
  for (int k = 0; k < 3; ++k) {
    point[k] = f.origin[k] + parm[0] * f.u[k] + parm[1] * f.v[k];
    normal[k] = f.normal[k];
  }
  return 0;
}

// A plane is tried first because faceFrame refuses every object that is not a face.
int ZR_ReflectionData_ask_face_normal(tag_t face, int count, double point[3], double normal[3]) {
  if (int rc = host::fault("ZR_ReflectionData_ask_face_normal", true)) return rc;
  if (count < 1) return FACE_ERR_NOT_A_FACE;
  const host::Entity* e = host::viewObject(face);
  if (e && host::isPlane(*e)) {
    for (int k = 0; k < 3; ++k) {
      point[k] = e->pos[k];
      normal[k] = e->data[k];
    }
    return 0;
  }
  FaceFrame f;
  if (!faceFrame(face, &f)) return FACE_ERR_NOT_A_FACE;
  // The centre of the boundary: the face's middle, where the cone shows.
  const std::size_t n = e->data.size() / 3;
  for (int k = 0; k < 3; ++k) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += e->data[3 * i + k];
    point[k] = sum / static_cast<double>(n);
    normal[k] = f.normal[k];
  }
  return 0;
}

// *body is cleared before the fault check, so a fault return leaves it 0.
int HK_MODL_ask_feat_body(tag_t feature, tag_t* body) {
  *body = NULL_TAG;
  if (int rc = host::fault("HK_MODL_ask_feat_body", true)) return rc;
  const host::Entity* f = host::viewObject(feature);
  if (!f || f->type != host::kTypeFeature) return 630001;
  const host::Part* part = host::findPart(f->part);
  // A part or owner that is missing is not an error: the result is 0 with no body.
  if (!part || f->owner == NULL_TAG) return 0;
  // The body is matched by sharing the feature's owner, and the first match in the part's object
  // order wins.
  for (const auto& [tag, o] : part->objects)
    if (o.type == host::kTypeSolid && o.subtype == host::kSolidBody && o.owner == f->owner) {
      *body = tag;
      return 0;
    }
  return 0;
}

int HK_MODL_ask_face_body(tag_t face, tag_t* body) {
  *body = NULL_TAG;
  if (int rc = host::fault("HK_MODL_ask_face_body", true)) return rc;
  const host::Entity* f = host::viewObject(face);
  // A face that no body lists as a child is refused, even though it is a face.
  if (!f || f->type != host::kTypeSolid || f->subtype != host::kSolidFace) return FACE_ERR_NOT_A_FACE;
  const host::Part* part = host::findPart(f->part);
  if (part)
    for (const auto& [tag, o] : part->objects)
      if (o.type == host::kTypeSolid && o.subtype == host::kSolidBody)
        for (tag_t child : o.children)
          if (child == face) {
            *body = tag;
            return 0;
          }
  return FACE_ERR_NOT_A_FACE;
}

