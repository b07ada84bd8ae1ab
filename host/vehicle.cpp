// Host vehicle-design services: vehicle coordinate system, and the
// defaults of the feature dialogs that start from the vehicle design.
#include "host/internal/vehicle.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <string>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/part.h"

namespace {

constexpr const char* kCsysName = "VEHICLE_CSYS";
constexpr int kCsysType = 1;

host::Entity* vehicleCsys(tag_t part) {
  host::Part* p = host::findPart(part);
  if (!p) return nullptr;
  for (auto& [tag, e] : p->objects)
    if (e.type == host::kTypeCsys && e.name == kCsysName) return &e;
  return nullptr;
}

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

std::string host::vehicleCsysProblem(const nlohmann::json& value) {
  if (!value.is_object()) return " must be an object with \"origin\" and \"matrix\"";
  if (value.contains("origin") && !numbers(value["origin"], 3)) return ".origin must be a list of 3 numbers";
  if (value.contains("matrix") && !numbers(value["matrix"], 9)) return ".matrix must be a list of 9 numbers";
  return std::string();
}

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
      if (!problem.empty()) throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, "vehicle_csys" + problem);
      if (d.contains("origin"))
        for (int i = 0; i < 3; ++i) csys.pos[i] = d["origin"][i].get<double>();
      if (d.contains("matrix"))
        for (int i = 0; i < 9; ++i) csys.data[i] = d["matrix"][i].get<double>();
    }
    e = host::findObject(host::addObject(part, csys));
  }
  copyOut(*e, origin, matrix, type);
  return 0;
}

int ZR_get_csys(tag_t part, double origin[3], double matrix[9], int* type) {
  if (int rc = host::fault("ZR_get_csys", true)) return rc;
  host::Entity* e = vehicleCsys(part);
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

bool ZR_csys_is_identity(const double matrix[9]) { return host::geom::isIdentity(matrix); }

int HK_ZR_SI_is_data_on_left(tag_t object, const double origin[3], const double matrix[9], bool* onLeft) {
  *onLeft = false;
  if (int rc = host::fault("HK_ZR_SI_is_data_on_left", true)) return rc;
  const host::Entity* e = host::findObject(object);
  if (!e) return 630001;
  double local[3];
  host::geom::toFrame(origin, matrix, e->pos, local);
  *onLeft = local[1] < 0.0;
  return 0;
}

namespace {

// One field of a dialog's default record a session may override.
template <typename Record>
struct DefaultField {
  const char* name;
  enum Kind { kInt, kBool, kLength, kAngle } kind;
  int Record::*integer;
  bool Record::*flag;
  double Record::*real;
};

template <typename Record>
void readDialogDefaults(const char* standIn, Record* values, const DefaultField<Record>* fields, std::size_t count) {
  const bool inch = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH;
  values->units = inch ? 2 : 1;
  for (std::size_t i = 0; i < count; ++i)
    if (fields[i].kind == DefaultField<Record>::kLength && inch) values->*fields[i].real /= 25.4;
  const nlohmann::json* over = host::standInOverride(standIn);
  if (!over) return;
  if (!over->is_object()) throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, std::string(standIn) + " must be an object");
  for (const auto& [key, value] : over->items()) {
    const DefaultField<Record>* field = nullptr;
    for (std::size_t i = 0; i < count; ++i)
      if (key == fields[i].name) field = &fields[i];
    const bool ok = field && (field->kind == DefaultField<Record>::kBool ? value.is_boolean()
                              : field->kind == DefaultField<Record>::kInt ? value.is_number_integer()
                                                                          : value.is_number());
    if (!ok) throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, std::string(standIn) + "." + key + " is no field of it or has the wrong kind");
    switch (field->kind) {
      case DefaultField<Record>::kInt: values->*field->integer = value.get<int>(); break;
      case DefaultField<Record>::kBool: values->*field->flag = value.get<bool>(); break;
      default: values->*field->real = value.get<double>(); break;
    }
  }
}

using VisionField = DefaultField<ZR_VisionPlane_default_value_t>;
using VisionRecord = ZR_VisionPlane_default_value_t;
const VisionField kVisionPlaneFields[] = {
    {"eye_type", VisionField::kInt, &VisionRecord::eye_type, nullptr, nullptr},
    {"upper_plane", VisionField::kBool, nullptr, &VisionRecord::upper_plane, nullptr},
    {"middle_plane", VisionField::kBool, nullptr, &VisionRecord::middle_plane, nullptr},
    {"lower_plane", VisionField::kBool, nullptr, &VisionRecord::lower_plane, nullptr},
    {"base_size", VisionField::kLength, nullptr, nullptr, &VisionRecord::base_size},
    {"front_size", VisionField::kLength, nullptr, nullptr, &VisionRecord::front_size},
    {"vision_type", VisionField::kInt, &VisionRecord::vision_type, nullptr, nullptr},
    {"front_angle", VisionField::kAngle, nullptr, nullptr, &VisionRecord::front_angle},
    {"driver_angle", VisionField::kAngle, nullptr, nullptr, &VisionRecord::driver_angle},
    {"passenger_angle", VisionField::kAngle, nullptr, nullptr, &VisionRecord::passenger_angle},
    {"middle_angle", VisionField::kAngle, nullptr, nullptr, &VisionRecord::middle_angle},
};

using DatumField = DefaultField<ZR_WindDatum_default_value_t>;
using DatumRecord = ZR_WindDatum_default_value_t;
const DatumField kWindDatumFields[] = {
    {"eye_type", DatumField::kInt, &DatumRecord::eye_type, nullptr, nullptr},
    {"show_points", DatumField::kBool, nullptr, &DatumRecord::show_points, nullptr},
    {"show_rays", DatumField::kBool, nullptr, &DatumRecord::show_rays, nullptr},
    {"ray_length", DatumField::kLength, nullptr, nullptr, &DatumRecord::ray_length},
    {"vision_type", DatumField::kInt, &DatumRecord::vision_type, nullptr, nullptr},
    {"top_angle", DatumField::kAngle, nullptr, nullptr, &DatumRecord::top_angle},
    {"bottom_angle", DatumField::kAngle, nullptr, nullptr, &DatumRecord::bottom_angle},
    {"horizontal_angle", DatumField::kAngle, nullptr, nullptr, &DatumRecord::horizontal_angle},
};

struct DialogDefaultStandIns {
  DialogDefaultStandIns() {
    host::declareStandIn({"", "ZR_VisionPlane_read_default_value",
                          "the vision planes dialog's defaults: {\"eye_type\", \"upper_plane\", \"middle_plane\", "
                          "\"lower_plane\", \"base_size\", \"front_size\", \"vision_type\", \"front_angle\", "
                          "\"driver_angle\", \"passenger_angle\", \"middle_angle\"}, lengths in part units",
                          "eye feature, all planes, base 1000 mm, front 500 mm, standard angles; custom 10, 45, 45, 1"});
    host::declareStandIn({"", "ZR_WindDatum_read_default_value",
                          "the windshield datum dialog's defaults: {\"eye_type\", \"show_points\", \"show_rays\", "
                          "\"ray_length\", \"vision_type\", \"top_angle\", \"bottom_angle\", \"horizontal_angle\"}, "
                          "lengths in part units",
                          "eye feature, points and rays shown, rays 2000 mm, standard angles; custom 7, 5, 17"});
  }
} dialogDefaultStandIns;

}  // namespace

void ZR_VisionPlane_read_default_value(ZR_VisionPlane_default_value_t* values) {
  *values = {0, 0, true, true, true, 1000.0, 500.0, 0, 10.0, 45.0, 45.0, 1.0};
  readDialogDefaults("ZR_VisionPlane_read_default_value", values, kVisionPlaneFields, std::size(kVisionPlaneFields));
}

void ZR_WindDatum_read_default_value(ZR_WindDatum_default_value_t* values) {
  *values = {0, 0, true, true, 2000.0, 0, 7.0, 5.0, 17.0};
  readDialogDefaults("ZR_WindDatum_read_default_value", values, kWindDatumFields, std::size(kWindDatumFields));
}
