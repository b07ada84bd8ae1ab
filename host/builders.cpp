// The vehicle-design feature builders (declarations of the builder kit),
// their factories and the per-dialog default readers.
#include "host/builders.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/blockui.h"
#include "host/internal/error.h"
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
CORVANE_DEFINE_FEATURE_BUILDER(PedestrianProtectionBuilder)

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
    host::declareFeatureBuilder({"Corvane::ZR::PedestrianProtectionBuilder",
                                 &Corvane::ZR::PedestrianProtectionBuilderClassId,
                                 Corvane::ZR::PedestrianProtectionBuilder::TypeName,
                                 "PEDESTRIAN_PROTECTION",
                                 "Pedestrian Protection",
                                 {
                                  {"standard", BuilderKind::kInteger, "0"},
                                  {"type", BuilderKind::kInteger, "0"},
                                  {"plane", BuilderKind::kObjects, "{}"},
                                  {"bonnetTop", BuilderKind::kObjects, "{}"},
                                  {"mirrorFaces", BuilderKind::kLogical, "true"},
                                  {"bonnetTopNotMirrored", BuilderKind::kObjects, "{}"},
                                  {"windshield", BuilderKind::kObjects, "{}"},
                                  {"hood", BuilderKind::kObjects, "{}"},
                                  {"hingePoint", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"popupPoint", BuilderKind::kPoint, "point(0,0,0)"},
                                  {"popupDistance", BuilderKind::kReal, "0"},
                                  {"component", BuilderKind::kObjects, "{}"},
                                  {"createWrapAroundDistanceLines", BuilderKind::kLogical, "true"},
                                  {"createReferenceLines", BuilderKind::kLogical, "true"},
                                  {"createHeadImpactZones", BuilderKind::kLogical, "true"},
                                  {"createImpactGrid", BuilderKind::kLogical, "true"},
                                  {"createLegImpact", BuilderKind::kLogical, "true"},
                                  {"displayInterferenceResult", BuilderKind::kLogical, "true"},
                                  {"processActiveHood", BuilderKind::kLogical, "true"},
                                  {"displayConstructionGeometry", BuilderKind::kLogical, "true"},
                                  {"useMarginal", BuilderKind::kLogical, "true"},
                                  {"stepDistance", BuilderKind::kReal, "0"},
                                  {"headDiameter", BuilderKind::kReal, "0"},
                                  {"headDiameterMarginal", BuilderKind::kReal, "0"},
                                  {"wadStartValue", BuilderKind::kInteger, "0"},
                                  {"wadEndValue", BuilderKind::kInteger, "0"},
                                  {"wadBoundaryValue", BuilderKind::kInteger, "0"},
                                  {"frontRefAngle", BuilderKind::kReal, "0"},
                                  {"frontRefAngleMarginal", BuilderKind::kReal, "0"},
                                  {"frontRefAngleNCAP", BuilderKind::kReal, "0"},
                                  {"frontRefAngleNCAPMarginal", BuilderKind::kReal, "0"},
                                  {"sideRefAngle", BuilderKind::kReal, "0"},
                                  {"sideRefAngleMarginal", BuilderKind::kReal, "0"},
                                  {"sideRefAngleNCAP", BuilderKind::kReal, "0"},
                                  {"sideRefAngleNCAPMarginal", BuilderKind::kReal, "0"},
                                  {"adultHic1000Angle", BuilderKind::kReal, "0"},
                                  {"adultHic1000Offset", BuilderKind::kReal, "0"},
                                  {"adultHic1700Angle", BuilderKind::kReal, "0"},
                                  {"adultHic1700Offset", BuilderKind::kReal, "0"},
                                  {"childHic1000Angle", BuilderKind::kReal, "0"},
                                  {"childHic1000Offset", BuilderKind::kReal, "0"},
                                  {"childHic1700Angle", BuilderKind::kReal, "0"},
                                  {"childHic1700Offset", BuilderKind::kReal, "0"},
                                  {"upperBumperAngle", BuilderKind::kReal, "0"},
                                  {"lowerBumperAngle", BuilderKind::kReal, "0"},
                                  {"cornerBumperAngle", BuilderKind::kReal, "0"},
                                  {"cornerBumperAngleMarginal", BuilderKind::kReal, "0"},
                                  {"wadOutputColor", BuilderKind::kInteger, "0"},
                                  {"wadOutputFont", BuilderKind::kInteger, "0"},
                                  {"wadOutputLayer", BuilderKind::kInteger, "1"},
                                  {"wadOutputWidth", BuilderKind::kInteger, "0"},
                                  {"referenceOutputColor", BuilderKind::kInteger, "0"},
                                  {"referenceOutputFont", BuilderKind::kInteger, "0"},
                                  {"referenceOutputLayer", BuilderKind::kInteger, "1"},
                                  {"referenceOutputWidth", BuilderKind::kInteger, "0"},
                                  {"adultHic1000OutputColor", BuilderKind::kInteger, "0"},
                                  {"adultHic1000OutputFont", BuilderKind::kInteger, "0"},
                                  {"adultHic1000OutputLayer", BuilderKind::kInteger, "1"},
                                  {"adultHic1000OutputWidth", BuilderKind::kInteger, "0"},
                                  {"adultHic1700OutputColor", BuilderKind::kInteger, "0"},
                                  {"adultHic1700OutputFont", BuilderKind::kInteger, "0"},
                                  {"adultHic1700OutputLayer", BuilderKind::kInteger, "1"},
                                  {"adultHic1700OutputWidth", BuilderKind::kInteger, "0"},
                                  {"childHic1000OutputColor", BuilderKind::kInteger, "0"},
                                  {"childHic1000OutputFont", BuilderKind::kInteger, "0"},
                                  {"childHic1000OutputLayer", BuilderKind::kInteger, "1"},
                                  {"childHic1000OutputWidth", BuilderKind::kInteger, "0"},
                                  {"childHic1700OutputColor", BuilderKind::kInteger, "0"},
                                  {"childHic1700OutputFont", BuilderKind::kInteger, "0"},
                                  {"childHic1700OutputLayer", BuilderKind::kInteger, "1"},
                                  {"childHic1700OutputWidth", BuilderKind::kInteger, "0"},
                                  {"gridPassColor", BuilderKind::kInteger, "0"},
                                  {"gridWarningColor", BuilderKind::kInteger, "0"},
                                  {"gridFailColor", BuilderKind::kInteger, "0"},
                                  {"gridOutputFont", BuilderKind::kInteger, "0"},
                                  {"gridOutputWidth", BuilderKind::kInteger, "0"},
                                  {"gridAdultFullOutputLayer", BuilderKind::kInteger, "1"},
                                  {"gridAdultPartialOutputLayer", BuilderKind::kInteger, "1"},
                                  {"gridChildFullOutputLayer", BuilderKind::kInteger, "1"},
                                  {"gridChildPartialOutputLayer", BuilderKind::kInteger, "1"},
                                  {"gridUntranslatedOutputLayer", BuilderKind::kInteger, "1"},
                                  {"legZonesOutputColor", BuilderKind::kInteger, "0"},
                                  {"legZonesOutputFont", BuilderKind::kInteger, "0"},
                                  {"legZonesOutputLayer", BuilderKind::kInteger, "1"},
                                  {"legZonesOutputWidth", BuilderKind::kInteger, "0"},
                                  {"interferenceColor", BuilderKind::kInteger, "0"},
                                  {"interferenceFont", BuilderKind::kInteger, "0"},
                                  {"interferenceLayer", BuilderKind::kInteger, "1"},
                                  {"interferenceWidth", BuilderKind::kInteger, "0"},
                                  {"constructGeometryColor", BuilderKind::kInteger, "0"},
                                  {"constructGeometryFont", BuilderKind::kInteger, "0"},
                                  {"constructGeometryLayer", BuilderKind::kInteger, "1"},
                                  {"constructGeometryWidth", BuilderKind::kInteger, "0"}},
                                 host::createBuilderOf<Corvane::ZR::PedestrianProtectionBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::PedestrianProtectionBuilder>});
    host::declareStandIn({"", "PedestrianProtectionBuilder",
                          "the pedestrian protection builder's per-standard lists, in part units: {\"flag\": b, "
                          "\"standards\": [{\"lengths\", \"angles\", \"wad_indices\", \"wad_values\", "
                          "\"wad_values_flagged\"}, ...]}",
                          "placeholder lists: 8 lengths, 16 angles, 3 WAD indices, 12/10/12/9 WAD values"});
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

// ---------------------------------------------------------------------------
// The pedestrian protection builder's lists

namespace {

constexpr int kPedproStandards = 4;
constexpr int kPedproListError = 580015;

// A standard's list: the stand-in's when it gives one, else the placeholder.
std::vector<double> pedproList(int standard, const char* which) {
  if (const nlohmann::json* given = host::standInOverride("PedestrianProtectionBuilder"))
    if (given->is_object() && given->contains("standards") && (*given)["standards"].is_array() &&
        standard < static_cast<int>((*given)["standards"].size())) {
      const nlohmann::json& row = (*given)["standards"][standard];
      if (row.is_object() && row.contains(which) && row[which].is_array()) {
        std::vector<double> list;
        for (const auto& v : row[which])
          if (v.is_number()) list.push_back(v.get<double>());
        return list;
      }
    }
  const std::string name = which;
  const double scale = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? 1.0 / 25.4 : 1.0;
  static const int kWadCounts[kPedproStandards] = {12, 10, 12, 9};
  std::vector<double> list;
  if (name == "lengths") {
    static const double kLengths[8] = {60, 100, 165, 20, 40, 25, 45, 130};
    for (double l : kLengths) list.push_back((l + 5.0 * standard) * scale);
  } else if (name == "angles") {
    for (int p = 0; p < 16; ++p) list.push_back(20.0 + 2.0 * p + standard);
  } else if (name == "wad_indices") {
    const int n = kWadCounts[standard];
    list = {0.0, static_cast<double>(n - 1), static_cast<double>((n - 1) / 2)};
  } else if (name == "wad_values") {
    for (int i = 0; i < kWadCounts[standard]; ++i) list.push_back((1000.0 + 100.0 * i) * scale);
  }
  return list;
}

double pedproElement(const char* call, int standard, const char* which, int position) {
  host::fault(call, false);
  if (standard < 0 || standard >= kPedproStandards) ERROR_raise(kPedproListError);
  const std::vector<double> list = pedproList(standard, which);
  if (position < 0 || position >= static_cast<int>(list.size())) ERROR_raise(kPedproListError);
  return list[static_cast<std::size_t>(position)];
}

int pedproCount(int standard, const char* which) {
  if (standard < 0 || standard >= kPedproStandards) return 0;
  return static_cast<int>(pedproList(standard, which).size());
}

tag_t pickedPoint(Corvane::JA_FEATURE_BUILDER* b, const char* name) {
  const Corvane::BlockValue* v = b->askProperty(name);
  return v && !v->objects.empty() ? v->objects[0] : NULL_TAG;
}

int integerProperty(Corvane::JA_FEATURE_BUILDER* b, const char* name) {
  const Corvane::BlockValue* v = b->askProperty(name);
  return v && !v->numbers.empty() ? static_cast<int>(v->numbers[0]) : 0;
}

}  // namespace

namespace Corvane {
namespace ZR {

tag_t PedestrianProtectionBuilder::GetHingePoint() { return pickedPoint(this, "hingePoint"); }
tag_t PedestrianProtectionBuilder::GetPopupPoint() { return pickedPoint(this, "popupPoint"); }
int PedestrianProtectionBuilder::GetAnalysisType() { return integerProperty(this, "type"); }
int PedestrianProtectionBuilder::GetStandard() { return integerProperty(this, "standard"); }

int PedestrianProtectionBuilder::GetStandardLengthCount(int standard) { return pedproCount(standard, "lengths"); }
double PedestrianProtectionBuilder::GetStandardLength(int standard, int position) {
  return pedproElement("PedestrianProtectionBuilder::GetStandardLength", standard, "lengths", position);
}
int PedestrianProtectionBuilder::GetStandardAngleCount(int standard) { return pedproCount(standard, "angles"); }
double PedestrianProtectionBuilder::GetStandardAngle(int standard, int position) {
  return pedproElement("PedestrianProtectionBuilder::GetStandardAngle", standard, "angles", position);
}
int PedestrianProtectionBuilder::GetStandardWadIndexCount(int standard) {
  return pedproCount(standard, "wad_indices");
}
int PedestrianProtectionBuilder::GetStandardWadIndex(int standard, int position) {
  return static_cast<int>(
      pedproElement("PedestrianProtectionBuilder::GetStandardWadIndex", standard, "wad_indices", position));
}
unsigned char PedestrianProtectionBuilder::GetWadValuesFlag() {
  const nlohmann::json* given = host::standInOverride("PedestrianProtectionBuilder");
  return given && given->is_object() && given->contains("flag") && (*given)["flag"].is_boolean() &&
                 (*given)["flag"].get<bool>()
             ? 1
             : 0;
}
int PedestrianProtectionBuilder::GetWadValueCount(int standard, unsigned char flag) {
  return pedproCount(standard, flag ? "wad_values_flagged" : "wad_values");
}
double PedestrianProtectionBuilder::GetWadValue(int standard, unsigned char flag, int position) {
  return pedproElement("PedestrianProtectionBuilder::GetWadValue", standard,
                       flag ? "wad_values_flagged" : "wad_values", position);
}

}  // namespace ZR
}  // namespace Corvane

int JA_FEATURE_create_pedestrian_protection_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_pedestrian_protection_builder",
                                    "Corvane::ZR::PedestrianProtectionBuilder", part, feature, builder);
}
