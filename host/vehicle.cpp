// Host vehicle-design services: vehicle coordinate system.
#include "host/internal/vehicle.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"

namespace {

// Every lookup finds the vehicle coordinate system by this name together with the csys type; if
// several objects match, vehicleCsys returns the first the part's object map yields.
constexpr const char* kCsysName = "VEHICLE_CSYS";
// Each vehicle csys reports this type through the optional type out-parameter of copyOut.
constexpr int kCsysType = 1;

// Returns null for an unknown part as well as for a part without the named csys; the pointer
// refers to the part's stored entity, not a copy.
host::Entity* vehicleCsys(tag_t part) {
  host::Part* p = host::findPart(part);
  if (!p) return nullptr;
  for (auto& [tag, e] : p->objects)
    if (e.type == host::kTypeCsys && e.name == kCsysName) return &e;
  return nullptr;
}

// Exactly 9 stored numbers are required; otherwise the identity is written, since i % 4 == 0 picks
// entries 0, 4 and 8, the diagonal of a row-major 3x3.
void copyOut(const host::Entity& e, double origin[3], double matrix[9], int* type) {
  for (int i = 0; i < 3; ++i) origin[i] = e.pos[i];
  for (int i = 0; i < 9; ++i) matrix[i] = e.data.size() == 9 ? e.data[i] : (i % 4 == 0 ? 1.0 : 0.0);
  if (type) *type = kCsysType;
}

// Whether a value is a list of n numbers.
bool numbers(const nlohmann::json& v, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& x : v)
    if (!x.is_number()) return false;
  return true;
}

}  // namespace

// Returns a suffix for the caller to append to the value's name, or "" when acceptable; "origin"
// and "matrix" may each be absent, e.g. {"origin":[1,2]} yields ".origin must be a list of 3
// numbers".
std::string host::vehicleCsysProblem(const nlohmann::json& value) {
  if (!value.is_object()) return " must be an object with \"origin\" and \"matrix\"";
  if (value.contains("origin") && !numbers(value["origin"], 3)) return ".origin must be a list of 3 numbers";
  if (value.contains("matrix") && !numbers(value["matrix"], 9)) return ".matrix must be a list of 9 numbers";
  return std::string();
}

// Never creates a csys: a part without one reads as the absolute frame.
void host::vehicleFrame(tag_t part, double origin[3], double matrix[9]) {
  const host::Entity absolute;  // at the origin, with no matrix: the identity
  const host::Entity* e = vehicleCsys(part);
  copyOut(e ? *e : absolute, origin, matrix, nullptr);
}

int ZR_create_csys_by_default(tag_t part, double origin[3], double matrix[9], int* type) {
  if (int rc = host::fault("ZR_create_csys_by_default", true)) return rc;
  host::Entity* e = vehicleCsys(part);
  if (!e) {
    if (!host::findPart(part)) return 630001;
    host::Entity csys;
    csys.type = host::kTypeCsys;
    csys.name = kCsysName;
    csys.data = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (const nlohmann::json* standIn = host::standInOverride("vehicle_csys")) {
      const nlohmann::json& d = *standIn;
      // Sessions are checked when they are read; an override set any other
      // way is checked here before a coordinate is taken from it.
      std::string problem = host::vehicleCsysProblem(d);
      // A malformed override throws rather than returning an error code.
      if (!problem.empty()) throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, "vehicle_csys" + problem);
      if (d.contains("origin"))
        for (int i = 0; i < 3; ++i) csys.pos[i] = d["origin"][i].get<double>();
      if (d.contains("matrix"))
        for (int i = 0; i < 9; ++i) csys.data[i] = d["matrix"][i].get<double>();
    }
    // Re-fetched by the tag addObject returns, so the returned frame is the stored object.
    e = host::findObject(host::addObject(part, csys));
  }
  copyOut(*e, origin, matrix, type);
  return 0;
}

int ZR_get_csys(tag_t part, double origin[3], double matrix[9], int* type) {
  if (int rc = host::fault("ZR_get_csys", true)) return rc;
  host::Entity* e = vehicleCsys(part);
  // Unlike ZR_create_csys_by_default, a missing csys is an error here, not created.
  if (!e) return 660001;
  copyOut(*e, origin, matrix, type);
  return 0;
}

void ZR_map_point_abs2csys(const double origin[3], const double matrix[9], const double point[3], double out[3]) {
  host::geom::toFrame(origin, matrix, point, out);
}

void ZR_map_point_csys2abs(const double origin[3], const double matrix[9], const double point[3], double out[3]) {
  host::geom::fromFrame(origin, matrix, point, out);
}

void ZR_map_vector_abs2csys(const double matrix[9], const double vector[3], double out[3]) {
  const double origin[3] = {0.0, 0.0, 0.0};
  host::geom::toFrame(origin, matrix, vector, out);
}

bool ZR_csys_is_identity(const double matrix[9]) { return host::geom::isIdentity(matrix); }

int HK_ZR_SI_is_data_on_left(tag_t object, const double origin[3], const double matrix[9], bool* onLeft) {
  *onLeft = false;
  // *onLeft is already false, so every error return leaves it false.
  if (int rc = host::fault("HK_ZR_SI_is_data_on_left", true)) return rc;
  const host::Entity* e = host::viewObject(object);
  if (!e) return 630001;
  double local[3];
  // Left means a negative local y of the object's position; y exactly 0 is not left.
  host::geom::toFrame(origin, matrix, e->pos, local);
  *onLeft = local[1] < 0.0;
  return 0;
}

namespace {
// Dot product of (point - origin) with row `axis` of the matrix; e.g. origin (1,0,0), identity
// matrix, point (3,2,0) gives x 2, y 2, z 0.
double localAxis(int axis, const double point[3], const double origin[3], const double matrix[9]) {
  const double* row = matrix + 3 * axis;
  return (point[0] - origin[0]) * row[0] + (point[1] - origin[1]) * row[1] + (point[2] - origin[2]) * row[2];
}
}  // namespace

double ZR_LOCAL_X(const double point[3], const double origin[3], const double matrix[9]) {
  return localAxis(0, point, origin, matrix);
}
double ZR_LOCAL_Y(const double point[3], const double origin[3], const double matrix[9]) {
  return localAxis(1, point, origin, matrix);
}
double ZR_LOCAL_Z(const double point[3], const double origin[3], const double matrix[9]) {
  return localAxis(2, point, origin, matrix);
}

// True also for an unknown part, because vehicleCsys returns null there.
bool ZR_csys_is_modifable(tag_t part) { return vehicleCsys(part) == nullptr; }

int ZR_update_csys(tag_t part, int type, const double origin[3], const double matrix[9]) {
  (void)type;
  if (int rc = host::fault("ZR_update_csys", true)) return rc;
  if (!host::findPart(part)) return 630001;
  // Non-finite input is rejected before the part changes.
  if (!host::geom::finite(origin) || !host::geom::finite(matrix, 9)) return host::kNotFiniteCoordinate;
  host::Entity csys;
  // The existing entity is copied before removal so its other fields survive, then re-added with
  // the new origin and matrix.
  if (host::Entity* e = vehicleCsys(part)) {
    csys = *e;
    host::removeObject(e->tag);
  } else {
    csys.type = host::kTypeCsys;
    csys.name = kCsysName;
  }
  for (int i = 0; i < 3; ++i) csys.pos[i] = origin[i];
  csys.data.assign(matrix, matrix + 9);
  host::addObject(part, csys);
  return 0;
}

// Differences up to 1e-4 per origin coordinate and 1e-6 per matrix entry count as equal; a
// difference exactly at the tolerance still passes.
bool ZR_csys_is_equal(const double origin1[3], const double matrix1[9], const double origin2[3],
                      const double matrix2[9]) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(origin1[i] - origin2[i]) > 1e-4) return false;
  for (int i = 0; i < 9; ++i)
    if (std::fabs(matrix1[i] - matrix2[i]) > 1e-6) return false;
  return true;
}
