// Host sketches, objects found by name, and linked curves.
#include "host/sketch.h"

#include <cmath>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace {

constexpr int kNoObject = 630001;

// Yields the entity only when host::viewObject finds it and its type is HK_SKETCH_TYPE, so callers
// report a missing tag and a non-sketch object alike with kNoObject.
const host::Entity* sketchOf(tag_t sketch) {
  const host::Entity* e = host::viewObject(sketch);
  return e && e->type == HK_SKETCH_TYPE ? e : nullptr;
}

// The first sketch (tag order) of a curve's part that holds the curve, 0
// when none.
tag_t sketchHolding(const host::Entity& c, tag_t curve) {
  // Scans every object of the part and every child of each sketch. A curve whose part findPart
  // cannot find yields NULL_TAG here, so both curve queries answer "in no sketch" rather than an
  // error.
  if (const host::Part* p = host::findPart(c.part))
    for (const auto& [tag, o] : p->objects)
      if (o.type == HK_SKETCH_TYPE)
        for (tag_t member : o.children)
          if (member == curve) return tag;
  return NULL_TAG;
}

}  // namespace

// Clears *object first, so every early return leaves it NULL_TAG.
int HK_OBJ_cycle_by_name_and_type(tag_t part, const char* name, int type, tag_t* object) {
  *object = NULL_TAG;
  // The armed fault is checked before any lookup, so it wins even for an unknown part.
  if (int rc = host::fault("HK_OBJ_cycle_by_name_and_type", true)) return rc;
  const host::Part* p = host::findPart(part);
  if (!p) return kNoObject;
  // A null name matches nothing and the call still returns 0. Objects with occurrenceOf set are
  // skipped, so only objects that are not occurrences of another are found. The break keeps the
  // first match in iteration order.
  for (const auto& [tag, o] : p->objects)
    if (o.type == type && name && o.name == name && o.occurrenceOf == NULL_TAG) {
      *object = tag;
      break;
    }
  // Also 0 when nothing matched; the caller tells the two apart by *object.
  return 0;
}

int HK_SKET_ask_geoms_of_sketch(tag_t sketch, int* count, tag_t** geoms) {
  *count = 0;
  *geoms = nullptr;
  if (int rc = host::fault("HK_SKET_ask_geoms_of_sketch", true)) return rc;
  const host::Entity* s = sketchOf(sketch);
  if (!s) return kNoObject;
  // An empty sketch allocates nothing: count 0 and geoms null.
  if (s->children.empty()) return 0;
  *count = static_cast<int>(s->children.size());
  *geoms = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * s->children.size()));
  for (std::size_t i = 0; i < s->children.size(); ++i) (*geoms)[i] = s->children[i];
  return 0;
}

// Unlike its neighbours, nothing is cleared first, so on a fault or kNoObject the caller's arrays
// keep their contents.
int HK_SKET_ask_sketch_info(tag_t sketch, double origin[3], double matrix[9]) {
  if (int rc = host::fault("HK_SKET_ask_sketch_info", true)) return rc;
  const host::Entity* s = sketchOf(sketch);
  if (!s) return kNoObject;
  for (int k = 0; k < 3; ++k) origin[k] = s->pos[k];
  // The stored orientation is used only when data holds exactly nine values. Otherwise k % 4 == 0
  // selects indices 0, 4 and 8, the diagonal of the row-major 3x3, giving identity. For example,
  // six stored values yield the absolute axes.
  for (int k = 0; k < 9; ++k) matrix[k] = s->data.size() == 9 ? s->data[k] : (k % 4 == 0 ? 1.0 : 0.0);
  return 0;
}

int ZR_EVT_is_curve_in_sketch(tag_t curve, bool* inSketch) {
  *inSketch = false;
  if (int rc = host::fault("ZR_EVT_is_curve_in_sketch", true)) return rc;
  // Only existence is checked; any object type is accepted, and one held by no sketch reports
  // false.
  const host::Entity* c = host::viewObject(curve);
  if (!c) return kNoObject;
  *inSketch = sketchHolding(*c, curve) != NULL_TAG;
  return 0;
}

int ZR_EVT_ask_curve_sketch(tag_t curve, tag_t* sketch) {
  *sketch = NULL_TAG;
  if (int rc = host::fault("ZR_EVT_ask_curve_sketch", true)) return rc;
  const host::Entity* c = host::viewObject(curve);
  if (!c) return kNoObject;
  *sketch = sketchHolding(*c, curve);
  return 0;
}

int HK_CSYS_ask_wcs(double origin[3], double matrix[9]) {
  if (int rc = host::fault("HK_CSYS_ask_wcs", true)) return rc;
  // Copies whatever frame the session holds, with no normalisation.
  const host::Session& s = host::session();
  for (int k = 0; k < 3; ++k) origin[k] = s.wcsOrigin[k];
  for (int k = 0; k < 9; ++k) matrix[k] = s.wcsMatrix[k];
  return 0;
}

int ZR_EVT_check_curve_in_XOY_plane(tag_t curve) {
  if (int rc = host::fault("ZR_EVT_check_curve_in_XOY_plane", true)) return rc;
  const host::Entity* c = host::viewObject(curve);
  if (!c) return kNoObject;
  // Absolute tolerance on every polyline point: z = 2e-6 gives 1, z = -5e-7 passes. A curve whose
  // polyline is empty returns 0.
  for (const host::geom::Vec3& p : host::geom::polylineOf(*c))
    if (std::fabs(p[2]) > 1e-6) return 1;
  return 0;
}

int HK_QUILLO_create_linked_curve(tag_t curve, tag_t part, tag_t* linked) {
  *linked = NULL_TAG;
  if (int rc = host::fault("HK_QUILLO_create_linked_curve", true)) return rc;
  const host::Entity* source = host::viewObject(curve);
  // The curve may live in any loaded part; only the target part must exist.
  if (!source || !host::findPart(part)) return kNoObject;
  // Non-finite geometry is rejected before anything is made, so *linked stays NULL_TAG.
  if (!host::geom::finite(*source)) return host::kNotFiniteCoordinate;
  // The copy keeps type and geometry. Name, children, occurrence links and owner are cleared, and
  // alive is set whatever the source's state.
  host::Entity copy = *source;
  copy.name.clear();
  copy.children.clear();
  copy.occurrenceOf = NULL_TAG;
  copy.partOccurrence = NULL_TAG;
  copy.owner = NULL_TAG;
  copy.alive = true;
  *linked = host::addObject(part, copy);
  // The transcript entry is written only after the object exists.
  host::record({{"linked_curve", *linked}, {"source", curve}});
  return 0;
}
