// The vehicle-design feature builders (declarations of the builder kit),
// their factories and the per-dialog default readers.
#include "host/builders.h"

#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "host/internal/blockui.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/part.h"

namespace Corvane {
namespace ZR {

#define CORVANE_DEFINE_FEATURE_BUILDER(Name)           \
  int Name##ClassId = 0;                              \
  int& Name::ThisClassId = Name##ClassId;             \
  const char* const Name::TypeName = "Corvane::ZR::" #Name;

CORVANE_DEFINE_FEATURE_BUILDER(HoodVisibilityBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(ReflectionDataBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(SeatBeltAnchorageBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(VisionPlaneBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(WindshieldDatumBuilder)

}  // namespace ZR
}  // namespace Corvane

namespace {

using BuilderKind = Corvane::BlockValueKind;

struct FeatureBuilders {
  FeatureBuilders() {
    host::declareFeatureBuilder({"Corvane::ZR::HoodVisibilityBuilder",
                                 &Corvane::ZR::HoodVisibilityBuilderClassId,
                                 Corvane::ZR::HoodVisibilityBuilder::TypeName,
                                 "HOOD_VISIBILITY_LINE",
                                 "Hood Visibility Line",
                                 {{"eyePoint", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"selectFace", BuilderKind::kObjects, "{}"},
                                  {"pitchAngle", BuilderKind::kReal, "0"},
                                  {"assoToggle", BuilderKind::kLogical, "true"}},
                                 host::createBuilderOf<Corvane::ZR::HoodVisibilityBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::HoodVisibilityBuilder>});
    host::declareFeatureBuilder({"Corvane::ZR::ReflectionDataBuilder",
                                 &Corvane::ZR::ReflectionDataBuilderClassId,
                                 Corvane::ZR::ReflectionDataBuilder::TypeName,
                                 "REFLECTION_DATA",
                                 "Reflection Data",
                                 {{"eyePoint", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"targetObject", BuilderKind::kObjects, "{}"},
                                  {"reflectionObject", BuilderKind::kObjects, "{}"},
                                  {"thickness", BuilderKind::kReal, "0"},
                                  {"reverseDir", BuilderKind::kVector, "vector(0,0,1)"},
                                  {"refractionIndex", BuilderKind::kReal, "1"},
                                  {"resolution", BuilderKind::kInteger, "0"},
                                  {"reflectAccuracy", BuilderKind::kInteger, "10"},
                                  {"isReflectData", BuilderKind::kLogical, "false"},
                                  {"isReflectTraceCurve", BuilderKind::kLogical, "false"},
                                  {"isRefractData", BuilderKind::kLogical, "false"},
                                  {"isRefractTraceCurve", BuilderKind::kLogical, "false"}},
                                 host::createBuilderOf<Corvane::ZR::ReflectionDataBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::ReflectionDataBuilder>});
    host::declareFeatureBuilder({"Corvane::ZR::SeatBeltAnchorageBuilder",
                                 &Corvane::ZR::SeatBeltAnchorageBuilderClassId,
                                 Corvane::ZR::SeatBeltAnchorageBuilder::TypeName,
                                 "SEAT_BELT_ANCHORAGE",
                                 "Seat Belt Anchorage",
                                 {{"standard", BuilderKind::kInteger, "0"},
                                  {"sgrpXvalDim", BuilderKind::kReal, "0"},
                                  {"sgrpYvalDim", BuilderKind::kReal, "0"},
                                  {"sgrpZvalDim", BuilderKind::kReal, "0"},
                                  {"backAngleDim", BuilderKind::kReal, "22"},
                                  {"floorHeightDim", BuilderKind::kReal, "0"},
                                  {"anchorageLocation", BuilderKind::kInteger, "0"},
                                  {"beltRouting", BuilderKind::kInteger, "0"},
                                  {"seatType", BuilderKind::kInteger, "0"},
                                  {"seatPosition", BuilderKind::kInteger, "0"}},
                                 host::createBuilderOf<Corvane::ZR::SeatBeltAnchorageBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::SeatBeltAnchorageBuilder>});
    host::declareFeatureBuilder({"Corvane::ZR::VisionPlaneBuilder",
                                 &Corvane::ZR::VisionPlaneBuilderClassId,
                                 Corvane::ZR::VisionPlaneBuilder::TypeName,
                                 "VISION_PLANES",
                                 "Vision Planes",
                                 {{"eyeType", BuilderKind::kInteger, "0"},
                                  {"eyeFeature", BuilderKind::kObjects, "{}"},
                                  {"pointV1", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"pointV2", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"upperPlane", BuilderKind::kLogical, "false"},
                                  {"middlePlane", BuilderKind::kLogical, "false"},
                                  {"lowerPlane", BuilderKind::kLogical, "false"},
                                  {"baseDim", BuilderKind::kReal, "0"},
                                  {"frontDim", BuilderKind::kReal, "0"},
                                  {"visionType", BuilderKind::kInteger, "0"},
                                  {"frontPlane", BuilderKind::kReal, "0"},
                                  {"driverPlane", BuilderKind::kReal, "0"},
                                  {"passengerPlane", BuilderKind::kReal, "0"},
                                  {"midPlane", BuilderKind::kReal, "0"},
                                  {"assoToggle", BuilderKind::kLogical, "true"}},
                                 host::createBuilderOf<Corvane::ZR::VisionPlaneBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::VisionPlaneBuilder>});
    host::declareFeatureBuilder({"Corvane::ZR::WindshieldDatumBuilder",
                                 &Corvane::ZR::WindshieldDatumBuilderClassId,
                                 Corvane::ZR::WindshieldDatumBuilder::TypeName,
                                 "WINDSHIELD_DATUM_POINTS",
                                 "Windshield Datum Points",
                                 {{"eyeType", BuilderKind::kInteger, "0"},
                                  {"eyeFeature", BuilderKind::kObjects, "{}"},
                                  {"pointV1", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"pointV2", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"showPoints", BuilderKind::kLogical, "false"},
                                  {"selectWindshield", BuilderKind::kObjects, "{}"},
                                  {"showRays", BuilderKind::kLogical, "false"},
                                  {"rayLength", BuilderKind::kReal, "0"},
                                  {"visionType", BuilderKind::kInteger, "0"},
                                  {"topAngle", BuilderKind::kReal, "0"},
                                  {"bottomAngle", BuilderKind::kReal, "0"},
                                  {"horizontalAngle", BuilderKind::kReal, "0"},
                                  {"assoToggle", BuilderKind::kLogical, "true"}},
                                 host::createBuilderOf<Corvane::ZR::WindshieldDatumBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::WindshieldDatumBuilder>});
    host::declareStandIn({"", "ZR_HoodVisi_read_default_value",
                          "the hood visibility defaults: {\"pitch_angle\": degrees}", "pitch angle 3 degrees"});
    host::declareStandIn({"", "ZR_ReflectionData_read_default_value",
                          "the reflection data defaults: {\"refraction_index\", \"thickness\", \"resolution\", "
                          "\"accuracy\", \"reflect_data\", \"refract_data\", \"reflect_trace\", \"refract_trace\"}",
                          "index 1.52, thickness 5, Medium (accuracy 20), reflect data only"});
  }
} featureBuilders;

static_assert(offsetof(ZR_ReflectionData_default_value_t, refraction_index) == 8, "host record layout");
static_assert(offsetof(ZR_ReflectionData_default_value_t, resolution) == 24, "host record layout");
static_assert(offsetof(ZR_ReflectionData_default_value_t, reflect_data) == 32, "host record layout");
static_assert(offsetof(ZR_ReflectionData_default_value_t, refract_trace) == 56, "host record layout");

template <class T>
void overrideField(const nlohmann::json* given, const char* name, T* field) {
  if (given && given->is_object() && given->contains(name) && (*given)[name].is_number())
    *field = (*given)[name].get<T>();
}

}  // namespace

int JA_FEATURE_create_hood_visibility_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_hood_visibility_builder",
                                    "Corvane::ZR::HoodVisibilityBuilder", part, feature, builder);
}

int JA_FEATURE_create_reflection_data_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_reflection_data_builder",
                                    "Corvane::ZR::ReflectionDataBuilder", part, feature, builder);
}

int JA_FEATURE_create_seat_belt_anchorage_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_seat_belt_anchorage_builder",
                                    "Corvane::ZR::SeatBeltAnchorageBuilder", part, feature, builder);
}

int JA_FEATURE_create_vision_plane_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_vision_plane_builder", "Corvane::ZR::VisionPlaneBuilder",
                                    part, feature, builder);
}

int JA_FEATURE_create_windshield_datum_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_windshield_datum_builder",
                                    "Corvane::ZR::WindshieldDatumBuilder", part, feature, builder);
}

int JA_SEAT_BELT_ANCHORAGE_BUILDER_j383_illu(void*) {
  host::record({{"builder_action", "j383_illu"}});
  return 0;
}

int JA_SEAT_BELT_ANCHORAGE_BUILDER_j1369_illu(void*) {
  host::record({{"builder_action", "j1369_illu"}});
  return 0;
}

void ZR_HoodVisi_read_default_value(ZR_HoodVisi_default_value_t* values) {
  *values = ZR_HoodVisi_default_value_t{3.0};
  overrideField(host::standInOverride("ZR_HoodVisi_read_default_value"), "pitch_angle", &values->pitch_angle);
}

void ZR_ReflectionData_read_default_value(ZR_ReflectionData_default_value_t* values) {
  *values = ZR_ReflectionData_default_value_t{};
  values->refraction_index = 1.52;
  values->thickness = 5.0;
  values->resolution = 1;
  values->accuracy = 20;
  values->reflect_data = 1;
  const nlohmann::json* given = host::standInOverride("ZR_ReflectionData_read_default_value");
  overrideField(given, "refraction_index", &values->refraction_index);
  overrideField(given, "thickness", &values->thickness);
  overrideField(given, "resolution", &values->resolution);
  overrideField(given, "accuracy", &values->accuracy);
  overrideField(given, "reflect_data", &values->reflect_data);
  overrideField(given, "refract_data", &values->refract_data);
  overrideField(given, "reflect_trace", &values->reflect_trace);
  overrideField(given, "refract_trace", &values->refract_trace);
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
