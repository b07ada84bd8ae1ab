// The vehicle-design feature builders (declarations of the builder kit),
// their factories and the per-dialog default readers.
#include "host/builders.h"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "host/internal/blockui.h"
#include "host/internal/standins.h"

namespace Corvane {
namespace ZR {

#define CORVANE_DEFINE_FEATURE_BUILDER(Name)           \
  int Name##ClassId = 0;                              \
  int& Name::ThisClassId = Name##ClassId;             \
  const char* const Name::TypeName = "Corvane::ZR::" #Name;

CORVANE_DEFINE_FEATURE_BUILDER(HoodVisibilityBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(ReflectionDataBuilder)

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
