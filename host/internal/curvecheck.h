// The emulator's own side of host/curvecheck.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <array>
#include <vector>

#include "host/curvecheck.h"
#include "host/internal/geometry.h"

namespace host {

// A windshield as the host's checks see it: the faces its objects give (a
// face, or the faces of a body), each a polygon of its boundary, all taken
// in the faces' mean plane (`origin`, unit `normal`, unit axes `u` and `v`
// in it); the boundaries and the outer edges (those no second face shares)
// in the plane's axes; and whether the faces join through shared edges into
// one piece.
struct WindshieldSheet {
  using Point2 = std::array<double, 2>;
  struct Edge {
    Point2 a, b;
  };
  geom::Vec3 origin{}, normal{}, u{}, v{};
  std::vector<std::vector<Point2>> faces;
  std::vector<Edge> outer;
  bool sewn = true;

  Point2 toPlane(const geom::Vec3& p) const;
  geom::Vec3 fromPlane(const Point2& q) const;
  // Whether a point of the plane lies on a face, within `tolerance` of a
  // boundary included.
  bool contains(const Point2& q, double tolerance) const;
  // The distance from a point of the plane to the nearest outer edge.
  double outerDistance(const Point2& q) const;
  // The smallest and largest axis values of the boundaries.
  void bounds(Point2* low, Point2* high) const;
};
// compute: the sheet the windshield objects give; false when none of them
// gives a face with a boundary of three points or more, or the faces have
// no area (the host cannot judge such a windshield). An object that is no
// live object gives nothing.
bool windshieldSheet(int count, const tag_t* objects, double tolerance, WindshieldSheet* sheet);
// The distance from a point to a segment, in a plane.
double segmentDistance(const WindshieldSheet::Point2& q, const WindshieldSheet::Edge& e);

// compute: the loops and chains that `count` curves form, as
// HK_ZR_CURVE_make_loop_curve_from_array counts them, for the host's other
// checks (no fault point of its own). Returns 0 or 630010.
int curveLoops(int count, const tag_t* curves, double tolerance, int* loops, int* chains);

// Where a point lies with respect to a planar face.
enum FacePlace { kOffFace = -1, kOnFaceBoundary = 1, kInsideFace = 2 };
// compute: the place of `point` on the planar face `face` (type 70, subtype
// 2): off it (off its plane by more than the tolerance, or outside its
// boundary), within the tolerance of its boundary, or inside. Returns 0
// with `place` set; 630010 for a tag that is no object, 630001 for no face
// with a boundary of three points, 630011 for a face that is not planar.
int placeOnPlanarFace(tag_t face, const double point[3], double tolerance, int* place);

}  // namespace host
