// Host coordinate systems, matrix objects and 4x4 transforms.
#include "host/csys.h"

#include "host/internal/clearance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"

namespace {

// The code this file returns for a matrix, coordinate system or frame it cannot use, and for a tag
// of the wrong type.
constexpr int kBadCsysTag = 630001;

// True when the three rows of m are unit length and pairwise perpendicular within 1e-6. The
// identity passes; a row scaled by 2 (its dot with itself 4) fails; a dot that is not finite
// fails.
bool orthonormal(const double m[9]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0.0;
      for (int k = 0; k < 3; ++k) dot += m[3 * i + k] * m[3 * j + k];
      if (!std::isfinite(dot) || std::fabs(dot - (i == j ? 1.0 : 0.0)) > 1e-6) return false;
    }
  return true;
}

// The frame of an origin and two axes: rows X, Y, Z orthonormal; false when
// the axes are parallel or zero.
bool frameOf(const double x[3], const double y[3], double frame[9]) {
  // Gram-Schmidt: x is normalised, y loses its part along x and is normalised, and z is x cross y.
  // For x (2,0,0) and y (1,1,0): ax (1,0,0), d 1, ay (0,1,0), az (0,0,1).
  host::geom::Vec3 ax{x[0], x[1], x[2]}, ay{y[0], y[1], y[2]};
  const double nx = host::geom::norm(ax);
  // The negated test also rejects a length that is NaN.
  if (!(nx > 0.0)) return false;
  for (double& v : ax) v /= nx;
  const double d = host::geom::dot(ay, ax);
  for (int k = 0; k < 3; ++k) ay[k] -= d * ax[k];
  const double ny = host::geom::norm(ay);
  // A y with nothing left off x, such as y (3,0,0) against x (1,0,0), leaves ny 0 and fails here.
  if (!(ny > 1e-12)) return false;
  for (double& v : ay) v /= ny;
  const host::geom::Vec3 az = host::geom::cross(ax, ay);
  for (int k = 0; k < 3; ++k) {
    frame[k] = ax[k];
    frame[3 + k] = ay[k];
    frame[6 + k] = az[k];
  }
  return true;
}

}  // namespace

// *matrix is cleared before the fault check, so every failure leaves NULL_TAG. A value that is not
// finite returns the not-finite code before the orthonormal test is tried.
int HK_CSYS_create_matrix(const double values[9], tag_t* matrix) {
  *matrix = NULL_TAG;
  if (int rc = host::fault("HK_CSYS_create_matrix", true)) return rc;
  if (!host::geom::finite(values, 9)) return host::kNotFiniteCoordinate;
  if (!orthonormal(values)) return kBadCsysTag;
  host::Entity e;
  e.type = host::kTypeMatrix;
  e.data.assign(values, values + 9);
  *matrix = host::addObject(host::session().model.workPart, e);
  return 0;
}

// An armed fault is checked first; the rest of the work is done by createCsysObject.
int HK_CSYS_create_csys(const double origin[3], tag_t matrix, tag_t* csys) {
  *csys = NULL_TAG;
  if (int rc = host::fault("HK_CSYS_create_csys", true)) return rc;
  return host::createCsysObject(origin, matrix, csys);
}

// Builds the coordinate system without a fault check. It copies the matrix's nine values into its
// data and keeps the matrix tag as its first child, which HK_CSYS_ask_csys_info hands back. The
// tag must be a matrix object of nine values and the origin must be finite.
int host::createCsysObject(const double origin[3], tag_t matrix, tag_t* csys) {
  *csys = NULL_TAG;
  const host::Entity* m = host::viewObject(matrix);
  if (!m || m->type != host::kTypeMatrix || m->data.size() != 9) return kBadCsysTag;
  if (!host::geom::finite(origin)) return host::kNotFiniteCoordinate;
  host::Entity e;
  e.type = host::kTypeCsys;
  for (int k = 0; k < 3; ++k) e.pos[k] = origin[k];
  e.data = m->data;
  e.children.push_back(matrix);
  // The layer is the work part's work layer only when that part is found; otherwise the entity
  // keeps its default.
  if (const host::Part* work = host::findPart(host::session().model.workPart)) e.layer = work->workLayer;
  *csys = host::addObject(host::session().model.workPart, e);
  host::record({{"create_csys", {origin[0], origin[1], origin[2]}}, {"tag", *csys}});
  return 0;
}

// On any failure *matrix and origin are left untouched.
int HK_CSYS_ask_csys_info(tag_t csys, tag_t* matrix, double origin[3]) {
  if (int rc = host::fault("HK_CSYS_ask_csys_info", true)) return rc;
  const host::Entity* e = host::viewObject(csys);
  if (!e || e->type != host::kTypeCsys || e->children.empty()) return kBadCsysTag;
  *matrix = e->children[0];
  for (int k = 0; k < 3; ++k) origin[k] = e->pos[k];
  return 0;
}

int HK_CSYS_ask_matrix_values(tag_t matrix, double values[9]) {
  if (int rc = host::fault("HK_CSYS_ask_matrix_values", true)) return rc;
  const host::Entity* e = host::viewObject(matrix);
  if (!e || e->type != host::kTypeMatrix || e->data.size() != 9) return kBadCsysTag;
  for (int k = 0; k < 9; ++k) values[k] = e->data[k];
  return 0;
}

// Builds both frames from their x and y axes, so the given axes need not be unit or perpendicular.
// It then writes R = T^T F with translation to_origin - R from_origin. Example: both frames with
// axes X and Y, from at the origin and to at (1,2,3), give R the identity and last column (1,2,3).
// matrix is written only on success.
int HK_MTX4_csys_to_csys(const double from_origin[3], const double from_x[3], const double from_y[3],
                         const double to_origin[3], const double to_x[3], const double to_y[3], double matrix[16]) {
  using host::geom::finite;
  if (!finite(from_origin) || !finite(from_x) || !finite(from_y) || !finite(to_origin) || !finite(to_x) ||
      !finite(to_y))
    return host::kNotFiniteCoordinate;
  double from[9], to[9];
  if (!frameOf(from_x, from_y, from) || !frameOf(to_x, to_y, to)) return kBadCsysTag;
  double out[16];
  // A point p: its coordinates in `from` are c = F (p - o_from); the point
  // with those coordinates in `to` is o_to + T^T c.
  for (int i = 0; i < 3; ++i) {
    double shift = to_origin[i];
    for (int j = 0; j < 3; ++j) {
      double r = 0.0;
      // Entry (i,j) of T^T F: column i of `to` against column j of `from`, each taken down the
      // three rows.
      for (int k = 0; k < 3; ++k) r += to[3 * k + i] * from[3 * k + j];
      out[4 * i + j] = r;
      shift -= r * from_origin[j];
    }
    out[4 * i + 3] = shift;
  }
  out[12] = out[13] = out[14] = 0.0;
  out[15] = 1.0;
  // Origins far apart may shift past what a number holds.
  if (!finite(out, 16)) return host::kNotFiniteCoordinate;
  std::copy(out, out + 16, matrix);
  return 0;
}

// The result is gathered in r first, so vec and out may be the same array.
void HK_MTX4_vec3_multiply(const double vec[3], const double matrix[16], double out[3]) {
  double r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = matrix[4 * i] * vec[0] + matrix[4 * i + 1] * vec[1] + matrix[4 * i + 2] * vec[2] + matrix[4 * i + 3];
  for (int i = 0; i < 3; ++i) out[i] = r[i];
}

// ---- moving objects ----------------------------------------------------------------

namespace {

// Uses the rows of m with the translation in the last column; q holds the result so p can be
// overwritten.
void applyTransform(const double m[16], double p[3]) {
  double q[3];
  for (int r = 0; r < 3; ++r) q[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
  for (int r = 0; r < 3; ++r) p[r] = q[r];
}

// xyz is a flat run of x,y,z triples; one or two trailing values are left as they are.
void transformCoordinates(const double m[16], std::vector<double>& xyz) {
  for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) applyTransform(m, &xyz[i]);
}

// The points that define an object for a distance.
std::vector<double> distancePoints(const host::Entity& o) {
  // Solid bodies give their mesh vertices, other solids their data read as coordinates, and points
  // their position. Any other type gives nothing, which ZR_ask_minimum_distance refuses.
  if (o.type == host::kTypeSolid && o.subtype == host::kSolidBody) return o.meshVertices;
  if (o.type == host::kTypeSolid) return o.data;
  if (o.type == host::kTypePoint) return {o.pos[0], o.pos[1], o.pos[2]};
  return {};
}

}  // namespace

// Unlike HK_MTX4_csys_to_csys, all three axes of each frame are taken as given, with no
// normalising, so non-unit axes also scale.
int compute_transform(const HK_frame_s* from, const HK_frame_s* to, double matrix[16]) {
  if (int rc = host::fault("compute_transform", true)) return rc;
  const double* fa[3] = {from->x, from->y, from->z};
  const double* ta[3] = {to->x, to->y, to->z};
  double out[16];
  // p' = oTo + sum_k (axisFrom_k . (p - oFrom)) axisTo_k
  for (int r = 0; r < 3; ++r) {
    double t = to->origin[r];
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      // ta[k][r] * fa[k][c] is component r of to's axis k times component c of from's axis k. With
      // identity axes on both frames, from origin (1,0,0) and to origin 0, the translation is
      // (-1,0,0).
      for (int k = 0; k < 3; ++k) v += ta[k][r] * fa[k][c];
      out[4 * r + c] = v;
      t -= v * from->origin[c];
    }
    out[4 * r + 3] = t;
  }
  out[12] = out[13] = out[14] = 0;
  out[15] = 1;
  // A frame not finite, or a shift past what a number holds, moves nothing.
  if (!host::geom::finite(out, 16)) return host::kNotFiniteCoordinate;
  std::copy(out, out + 16, matrix);
  return 0;
}

// product = second * first, so applying product to a point applies first, then second. A shift by
// (1,0,0) as first and by (0,2,0) as second gives a shift by (1,2,0). Nothing is written when a
// sum is not finite.
int HK_MTX4_multiply(const double first[16], const double second[16], double product[16]) {
  double out[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += second[4 * r + k] * first[4 * k + c];
      out[4 * r + c] = v;
    }
  if (!host::geom::finite(out, 16)) return host::kNotFiniteCoordinate;
  for (int i = 0; i < 16; ++i) product[i] = out[i];
  return 0;
}

int hk5943(const double vector[3], double matrix[16]) {
  if (!host::geom::finite(vector)) return host::kNotFiniteCoordinate;
  // Indices 0, 5, 10 and 15 are the diagonal, so the matrix starts as the identity; its last
  // column then takes the vector.
  for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 1.0 : 0.0;
  for (int r = 0; r < 3; ++r) matrix[4 * r + 3] = vector[r];
  return 0;
}

// Mode 1 moves the objects in place, and each copies[i] is the object itself. Mode 2 leaves them
// and adds moved copies in the same part, named with "_copy" and with no owner. group and status
// are cleared first, and the two unnamed ints are ignored.
int hk5947(const double matrix[16], const tag_t* objects, int count, int mode, int, int, tag_t* copies, tag_t* group,
           int* status) {
  if (group) *group = NULL_TAG;
  if (status) *status = 0;
  if (int rc = host::fault("hk5947", true)) return rc;
  if (mode != 1 && mode != 2) return 630001;
  // Every object must exist before any placing is tried.
  for (int i = 0; i < count; ++i)
    if (!host::viewObject(objects[i])) return 630001;
  // Moves the mesh vertices of any entity, the data of solid faces, and the position of points and
  // coordinate systems.
  auto place = [&](host::Entity& e) {
    transformCoordinates(matrix, e.meshVertices);
    if (e.type == host::kTypeSolid && e.subtype == host::kSolidFace) transformCoordinates(matrix, e.data);
    if (e.type == host::kTypePoint || e.type == host::kTypeCsys) applyTransform(matrix, e.pos);
  };
  // Every object and face where it would go, before any moves: one carried
  // past what a number holds moves none.
  if (!host::geom::finite(matrix, 16)) return host::kNotFiniteCoordinate;
  // This first pass only checks. Each object and each of its children that is found are placed on
  // copies and tested for finite values, so a failure writes nothing.
  for (int i = 0; i < count; ++i) {
    const host::Entity* object = host::viewObject(objects[i]);
    host::Entity moved = *object;
    place(moved);
    if (!host::geom::finite(moved)) return host::kNotFiniteCoordinate;
    for (tag_t child : object->children)
      if (const host::Entity* face = host::viewObject(child)) {
        host::Entity f = *face;
        place(f);
        if (!host::geom::finite(f)) return host::kNotFiniteCoordinate;
      }
  }
  // This second pass writes. Each object is read as last written, so a tag listed twice in mode 1
  // moves twice.
  for (int i = 0; i < count; ++i) {
    host::Entity moved = *host::viewObject(objects[i]);
    place(moved);
    // Children whose tags no longer resolve are dropped, since only faces that are found enter
    // this list.
    std::vector<tag_t> faces;
    for (tag_t child : moved.children) {
      const host::Entity* face = host::viewObject(child);
      if (!face) continue;
      host::Entity f = *face;
      place(f);
      if (mode == 1) {
        *host::findObject(child) = f;
        faces.push_back(child);
      } else {
        f.name += "_copy";
        f.owner = NULL_TAG;
        // In mode 2 each face gets its own copy, and the copied body's children point to those
        // copies rather than to the originals.
        faces.push_back(host::addObject(f.part, f));
      }
    }
    moved.children = faces;
    if (mode == 1) {
      *host::findObject(objects[i]) = moved;
      if (copies) copies[i] = objects[i];
    } else {
      moved.name += "_copy";
      moved.owner = NULL_TAG;
      const tag_t copy = host::addObject(moved.part, moved);
      if (copies) copies[i] = copy;
    }
  }
  return 0;
}

// The mesh measure is tried first; the point measure below is used only when that one measures
// nothing.
int ZR_ask_minimum_distance(tag_t a, tag_t b, double* distance, double pointA[3], double pointB[3]) {
  if (int rc = host::fault("ZR_ask_minimum_distance", true)) return rc;
  const host::Entity* oa = host::viewObject(a);
  const host::Entity* ob = host::viewObject(b);
  if (!oa || !ob) return 630001;
  // Meshed bodies (also those in components) are measured vertex against
  // triangle, as the clearance analysis measures them.
  const host::ClearanceDistance meshed =
      host::clearanceDistance(host::clearanceMeshes(a, nullptr), host::clearanceMeshes(b, nullptr));
  if (meshed.measured) {
    *distance = meshed.distance;
    for (int k = 0; k < 3; ++k) {
      pointA[k] = meshed.a[k];
      pointB[k] = meshed.b[k];
    }
    return 0;
  }
  // The closest pair among the two objects' points; each object needs at least one triple. A point
  // at (0,0,0) and one at (3,4,0) give 5, with those two returned as pointA and pointB.
  const std::vector<double> pa = distancePoints(*oa), pb = distancePoints(*ob);
  if (pa.size() < 3 || pb.size() < 3) return 630001;
  double best = -1;
  for (std::size_t i = 0; i + 2 < pa.size(); i += 3)
    for (std::size_t j = 0; j + 2 < pb.size(); j += 3) {
      const double d = std::sqrt((pa[i] - pb[j]) * (pa[i] - pb[j]) + (pa[i + 1] - pb[j + 1]) * (pa[i + 1] - pb[j + 1]) +
                                 (pa[i + 2] - pb[j + 2]) * (pa[i + 2] - pb[j + 2]));
      // The strict < keeps the first pair found when distances tie.
      if (best < 0 || d < best) {
        best = d;
        for (int k = 0; k < 3; ++k) {
          pointA[k] = pa[i + k];
          pointB[k] = pb[j + k];
        }
      }
    }
  *distance = best;
  return 0;
}
// matrix is set to the identity before any check, so each failure leaves the identity. A vector
// shorter than 1e-10, including zero, returns 630001.
int HK_MTX3_initialize_z(const double z[3], double matrix[9]) {
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) matrix[k] = identity[k];
  if (!host::geom::finite(z)) return host::kNotFiniteCoordinate;
  const double length = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  if (!(length >= 1e-10)) return 630001;
  double w[3] = {z[0] / length, z[1] / length, z[2] / length};
  // Example: z (1e200,0,0) squares to infinity, so the division above gives w (0,0,0). Scaled by
  // its largest component it becomes s (1,0,0), scaled is 1, and w is (1,0,0).
  if (!std::isfinite(length)) {
    // A vector whose squares overflow: scaled down first.
    const double largest = std::max({std::fabs(z[0]), std::fabs(z[1]), std::fabs(z[2])});
    const double s[3] = {z[0] / largest, z[1] / largest, z[2] / largest};
    const double scaled = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (int k = 0; k < 3; ++k) w[k] = s[k] / scaled;
  }
  // The seed axis is where w is smallest (the first on ties). That component's square is at most
  // 1/3, so xl is at least sqrt(2/3) and the division below is never near zero.
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(w[k]) < std::fabs(w[axis])) axis = k;
  double x[3] = {0, 0, 0};
  x[axis] = 1.0;
  const double along = x[0] * w[0] + x[1] * w[1] + x[2] * w[2];
  for (int k = 0; k < 3; ++k) x[k] -= along * w[k];
  const double xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  for (double& c : x) c /= xl;
  // y is w cross x, and the rows are x, y, w. For z (0,0,1) the seed axis is 0, x is (1,0,0) and y
  // is (0,1,0), so the result is the identity.
  const double y[3] = {w[1] * x[2] - w[2] * x[1], w[2] * x[0] - w[0] * x[2], w[0] * x[1] - w[1] * x[0]};
  for (int k = 0; k < 3; ++k) {
    matrix[k] = x[k];
    matrix[3 + k] = y[k];
    matrix[6 + k] = w[k];
  }
  return 0;
}
