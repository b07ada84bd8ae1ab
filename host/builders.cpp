// The vehicle-design feature builders (declarations of the builder kit),
// their factories and the per-dialog default readers.
#include "host/builders.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/blockui.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/part.h"
#include "host/rule_classes/kit.h"

namespace Corvane {
namespace ZR {

// Each expansion defines a zero-initialised class-id integer named after the builder and binds the
// class's static reference ThisClassId to it, so the two name one object. It also sets TypeName to
// the builder's fully qualified name. The integer's address goes into the builder's declaration in
// FeatureBuilders below.
#define CORVANE_DEFINE_FEATURE_BUILDER(Name)           \
  int Name##ClassId = 0;                              \
  int& Name::ThisClassId = Name##ClassId;             \
  const char* const Name::TypeName = "Corvane::ZR::" #Name;

// One expansion per builder class. Each class must declare the static members ThisClassId and
// TypeName, or these definitions do not compile.
CORVANE_DEFINE_FEATURE_BUILDER(HoodVisibilityBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(ReflectionDataBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(SeatBeltAnchorageBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(VisionPlaneBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(WindshieldDatumBuilder)
CORVANE_DEFINE_FEATURE_BUILDER(PedestrianProtectionBuilder)

}  // namespace ZR
}  // namespace Corvane

namespace {

using BuilderKind = Corvane::BlockValueKind;

// A committed feature's property literal, "" when it has none.
std::string propertyOf(const host::Entity& feature, const char* name) {
  // Linear scan over the committed properties; the first property with a matching name wins, and
  // its literal is returned as a copy.
  for (const auto& [property, literal] : feature.properties)
    if (property == name) return literal;
  // An absent property and one with an empty literal look the same to callers, which both treat as
  // "nothing picked".
  return "";
}

// What a feature lost of a point it was picked as: the point object, gone
// ("" for a point given by coordinates, or none).
std::string pointLost(const host::Part& part, const host::Entity& feature, const char* property, const char* what) {
  // A feature that never had this property, or left it empty, has nothing to lose, so the check
  // passes with "".
  const std::string literal = propertyOf(feature, property);
  if (literal.empty()) return "";
  try {
    // builderValue reads the literal as a point value in the feature's part. A non-empty
    // lostObject gives a message such as: its eye point "P7" no longer exists.
    const std::string lost = host::builderValue(BuilderKind::kPoint, literal, part.tag).lostObject;
    return lost.empty() ? "" : std::string("its ") + what + " \"" + lost + "\" no longer exists";
  } catch (const Corvane::Error::Exception&) {
    return "";  // a literal that is no point names no object
  }
}

// The model update's check of a feature whose eye is a picked point.
std::string eyePointInputs(const host::Part& part, const host::Entity& feature) {
  // Both the hood visibility line and the reflection data builders pass this function as their
  // update check, since each keeps its picked point under "eyePoint".
  return pointLost(part, feature, "eyePoint", "eye point");
}

// The model update's check of the vision planes and windshield datum
// points: the eye of the feature's eye type, the eyellipse feature it names
// (the dialogs' filter takes any eyellipse of valid data), or its V1 or V2
// point.
std::string eyeTypeInputs(const host::Part& part, const host::Entity& feature) {
  // atoi yields 0 for a missing or non-numeric literal. Type 0, the declared default, and any
  // value other than 1 or 2 therefore fall through to the eyellipse feature check.
  const int type = std::atoi(propertyOf(feature, "eyeType").c_str());
  if (type == 1) return pointLost(part, feature, "pointV1", "V1 point");
  if (type == 2) return pointLost(part, feature, "pointV2", "V2 point");
  // "{NAME}": the eyellipse's feature, named as its instance.
  const std::string names = propertyOf(feature, "eyeFeature");
  // Takes the first name between the opening brace and the first comma or closing brace. For
  // example, "{EYE(4)}" gives "EYE(4)", and "{A,B}" gives "A". "{}" is too short and gives "".
  // With neither character present, substr clamps and keeps everything after the brace.
  const std::string name = names.size() > 2 ? names.substr(1, names.find_first_of(",}") - 1) : "";
  // An empty name, or one beginning with '#', is not looked up, and the check passes.
  if (name.empty() || name[0] == '#') return "";
  // The eyellipse check runs with default-constructed needs; its result string is the message, or
  // "" when nothing was lost.
  return host::kit::eyellipseLost(part, name, host::kit::EyellipseNeeds());
}

// A namespace-scope object whose constructor runs during this file's static initialisation. All
// six builders and their session overrides are therefore declared before any code that runs after
// that initialisation.
struct FeatureBuilders {
  FeatureBuilders() {
    // Each declaration gives the registry name, the class-id address, the type name, the feature
    // type string, and the display name. It then lists the properties as name, value kind and
    // default literal in the builder-value syntax ("{}" for an empty object list or point). Last
    // come the factory, the size function and, optionally, the model update's input check.
    host::declareFeatureBuilder({"Corvane::ZR::HoodVisibilityBuilder",
                                 &Corvane::ZR::HoodVisibilityBuilderClassId,
                                 Corvane::ZR::HoodVisibilityBuilder::TypeName,
                                 "HOOD_VISIBILITY_LINE",
                                 "Hood Visibility Line",
                                 {{"eyePoint", BuilderKind::kPoint, "{}"},
                                  {"selectFace", BuilderKind::kObjects, "{}"},
                                  {"pitchAngle", BuilderKind::kReal, "0"},
                                  {"assoToggle", BuilderKind::kLogical, "true"}},
                                 host::createBuilderOf<Corvane::ZR::HoodVisibilityBuilder>,
                                 host::sizeOfBuilderOf<Corvane::ZR::HoodVisibilityBuilder>, eyePointInputs});
    // The reverse direction defaults to the +Z unit vector, and the refraction index to 1.
    // Reflection data shares eyePointInputs with the hood visibility line.
    host::declareFeatureBuilder({"Corvane::ZR::ReflectionDataBuilder",
                                 &Corvane::ZR::ReflectionDataBuilderClassId,
                                 Corvane::ZR::ReflectionDataBuilder::TypeName,
                                 "REFLECTION_DATA",
                                 "Reflection Data",
                                 {{"eyePoint", BuilderKind::kPoint, "{}"},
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
                                 host::sizeOfBuilderOf<Corvane::ZR::ReflectionDataBuilder>, eyePointInputs});
    // Declared without an input check, because this builder has no picked point or feature
    // property that could be lost.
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
    // Uses eyeTypeInputs because the eye here comes from eyeType together with eyeFeature, pointV1
    // or pointV2, not from a single eyePoint.
    host::declareFeatureBuilder({"Corvane::ZR::VisionPlaneBuilder",
                                 &Corvane::ZR::VisionPlaneBuilderClassId,
                                 Corvane::ZR::VisionPlaneBuilder::TypeName,
                                 "VISION_PLANES",
                                 "Vision Planes",
                                 {{"eyeType", BuilderKind::kInteger, "0"},
                                  {"eyeFeature", BuilderKind::kObjects, "{}"},
                                  {"pointV1", BuilderKind::kPoint, "{}"},
                                  {"pointV2", BuilderKind::kPoint, "{}"},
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
                                 host::sizeOfBuilderOf<Corvane::ZR::VisionPlaneBuilder>, eyeTypeInputs});
    // Has the same four eye properties as the vision planes, so it shares their update check.
    host::declareFeatureBuilder({"Corvane::ZR::WindshieldDatumBuilder",
                                 &Corvane::ZR::WindshieldDatumBuilderClassId,
                                 Corvane::ZR::WindshieldDatumBuilder::TypeName,
                                 "WINDSHIELD_DATUM_POINTS",
                                 "Windshield Datum Points",
                                 {{"eyeType", BuilderKind::kInteger, "0"},
                                  {"eyeFeature", BuilderKind::kObjects, "{}"},
                                  {"pointV1", BuilderKind::kPoint, "{}"},
                                  {"pointV2", BuilderKind::kPoint, "{}"},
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
                                 host::sizeOfBuilderOf<Corvane::ZR::WindshieldDatumBuilder>, eyeTypeInputs});
    // Declared without an input check, although it has point properties (hingePoint, popupPoint).
    // Every *OutputLayer property defaults to 1, and the other output attributes default to 0.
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
                                  {"hingePoint", BuilderKind::kPoint, "{}"},
                                  {"popupPoint", BuilderKind::kPoint, "{}"},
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
    // Declares the session override that pedproList and GetWadValuesFlag read. The last two
    // strings describe the expected JSON shape and the behaviour when no override is given.
    host::declareStandIn({"", "PedestrianProtectionBuilder",
                          "the pedestrian protection builder's per-standard lists, in part units: {\"flag\": b, "
                          "\"standards\": [{\"lengths\", \"angles\", \"wad_indices\", \"wad_values\", "
                          "\"wad_values_flagged\"}, ...]}",
                          "each programme's published values (GTR No. 9, Euro NCAP, JNCAP) and declared "
                          "defaults: 8 lengths, 16 angles, WAD lines 1000 to 2100 mm"});
    // Read by ZR_HoodVisi_read_default_value; only a numeric "pitch_angle" is honoured.
    host::declareStandIn({"", "ZR_HoodVisi_read_default_value",
                          "the hood visibility defaults: {\"pitch_angle\": degrees}", "pitch angle 3 degrees"});
    // Read by ZR_ReflectionData_read_default_value. Each listed key is honoured only when its
    // value is a JSON number.
    host::declareStandIn({"", "ZR_ReflectionData_read_default_value",
                          "the reflection data defaults: {\"refraction_index\", \"thickness\", \"resolution\", "
                          "\"accuracy\", \"reflect_data\", \"refract_data\", \"reflect_trace\", \"refract_trace\"}",
                          "index 1.52, thickness 5, Medium (accuracy 20), reflect data only"});
  }
} featureBuilders;

// These compile-time checks pin field offsets of the default-value record. If its declaration is
// reordered or resized, the build fails here instead of the fields being misread.
static_assert(offsetof(ZR_ReflectionData_default_value_t, refraction_index) == 8, "host record layout");
static_assert(offsetof(ZR_ReflectionData_default_value_t, resolution) == 24, "host record layout");
static_assert(offsetof(ZR_ReflectionData_default_value_t, reflect_data) == 32, "host record layout");
static_assert(offsetof(ZR_ReflectionData_default_value_t, refract_trace) == 56, "host record layout");

// Writes the field only when the override is an object holding a numeric value under this name.
// Any other case, a boolean or string value included, leaves the preset silently. When T is an
// integer type, get truncates a fractional number, so 2.7 becomes 2.
template <class T>
void overrideField(const nlohmann::json* given, const char* name, T* field) {
  if (given && given->is_object() && given->contains(name) && (*given)[name].is_number())
    *field = (*given)[name].get<T>();
}

}  // namespace

// The second string must match the registry name given to declareFeatureBuilder exactly; the first
// names this entry point. All arguments are passed through, and the host call's status is the
// return value.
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

// An illustration action that only records which action ran and returns 0; its argument is
// ignored.
int JA_SEAT_BELT_ANCHORAGE_BUILDER_j383_illu(void*) {
  host::record({{"builder_action", "j383_illu"}});
  return 0;
}

// Records its action name the same way as the j383 action and returns success.
int JA_SEAT_BELT_ANCHORAGE_BUILDER_j1369_illu(void*) {
  host::record({{"builder_action", "j1369_illu"}});
  return 0;
}

// Aggregate initialisation sets the first member, the pitch angle, to 3 degrees and zeroes any
// others before the override is applied.
void ZR_HoodVisi_read_default_value(ZR_HoodVisi_default_value_t* values) {
  *values = ZR_HoodVisi_default_value_t{3.0};
  overrideField(host::standInOverride("ZR_HoodVisi_read_default_value"), "pitch_angle", &values->pitch_angle);
}

// Value-initialisation zeroes every field first. Refract data and both trace flags therefore stay
// 0 unless the override sets them.
void ZR_ReflectionData_read_default_value(ZR_ReflectionData_default_value_t* values) {
  *values = ZR_ReflectionData_default_value_t{};
  values->refraction_index = 1.52;
  values->thickness = 5.0;
  // Resolution 1 with accuracy 20 is the preset the override's declaration describes as Medium.
  values->resolution = 1;
  values->accuracy = 20;
  values->reflect_data = 1;
  // The override is looked up once and shared by all eight fields. A null result makes every
  // overrideField call a no-op.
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
  // The key matched against the override's JSON keys.
  const char* name;
  // kLength values are scaled to inches in an inch part; kAngle values are never scaled. Both
  // kinds store into the real member.
  enum Kind { kInt, kBool, kLength, kAngle } kind;
  // Exactly one of the three member pointers is set, chosen by kind: integer for kInt, flag for
  // kBool, real for kLength and kAngle. The other two are null.
  int Record::*integer;
  bool Record::*flag;
  double Record::*real;
};

// Expects values already filled with millimetre defaults. The order matters: units are set and
// lengths scaled before the override is applied. For example, a 1000 mm base size in an inch part
// becomes about 39.37, while an override of 40 is taken as-is in part units.
template <typename Record>
void readDialogDefaults(const char* standIn, Record* values, const DefaultField<Record>* fields, std::size_t count) {
  // The unit test is made on the current work part, not on any part passed in.
  const bool inch = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH;
  // The record's units field is 2 for an inch part and 1 otherwise.
  values->units = inch ? 2 : 1;
  for (std::size_t i = 0; i < count; ++i)
    if (fields[i].kind == DefaultField<Record>::kLength && inch) values->*fields[i].real /= 25.4;
  const nlohmann::json* over = host::standInOverride(standIn);
  if (!over) return;
  // Unlike overrideField, a malformed override here is an error, not something to ignore.
  if (!over->is_object()) throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, std::string(standIn) + " must be an object");
  // Keys are applied in the object's iteration order. If a later key fails, the earlier keys have
  // already been written into values.
  for (const auto& [key, value] : over->items()) {
    const DefaultField<Record>* field = nullptr;
    // The whole table is scanned; since the names are distinct, at most one entry matches.
    for (std::size_t i = 0; i < count; ++i)
      if (key == fields[i].name) field = &fields[i];
    // kBool needs a JSON boolean, and kInt needs a JSON integer, so 3.0 is rejected. Lengths and
    // angles accept any number, integers included.
    const bool ok = field && (field->kind == DefaultField<Record>::kBool ? value.is_boolean()
                              : field->kind == DefaultField<Record>::kInt ? value.is_number_integer()
                                                                          : value.is_number());
    // An unknown key and a value of the wrong kind raise the same error, naming the offending key.
    if (!ok) throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, std::string(standIn) + "." + key + " is no field of it or has the wrong kind");
    // A plain reference: a structured binding in a template is a dependent
    // name to some compilers, whose member templates would need "template".
    const nlohmann::json& given = value;
    // The default branch covers both kLength and kAngle, which share the real member.
    switch (field->kind) {
      case DefaultField<Record>::kInt: values->*field->integer = given.get<int>(); break;
      case DefaultField<Record>::kBool: values->*field->flag = given.get<bool>(); break;
      default: values->*field->real = given.get<double>(); break;
    }
  }
}

using VisionField = DefaultField<ZR_VisionPlane_default_value_t>;
using VisionRecord = ZR_VisionPlane_default_value_t;
// Each entry sets only the member pointer its kind uses. Adding a field means adding one row here
// with its key and matching kind.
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
// Same layout as the vision planes table; ray_length is the only length and is therefore scaled in
// inch parts.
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

// Declares the two dialog-default overrides during static initialisation, as FeatureBuilders does
// for the builders.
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

// The braces fill the record's members in declaration order, so these twelve values depend on that
// order. readDialogDefaults then sets the units field, scales the lengths and applies any
// override.
void ZR_VisionPlane_read_default_value(ZR_VisionPlane_default_value_t* values) {
  *values = {0, 0, true, true, true, 1000.0, 500.0, 0, 10.0, 45.0, 45.0, 1.0};
  readDialogDefaults("ZR_VisionPlane_read_default_value", values, kVisionPlaneFields, std::size(kVisionPlaneFields));
}

// Nine positional defaults in the record's member order. The 2000 mm ray length is scaled in an
// inch part.
void ZR_WindDatum_read_default_value(ZR_WindDatum_default_value_t* values) {
  *values = {0, 0, true, true, 2000.0, 0, 7.0, 5.0, 17.0};
  readDialogDefaults("ZR_WindDatum_read_default_value", values, kWindDatumFields, std::size(kWindDatumFields));
}

// ---------------------------------------------------------------------------
// The pedestrian protection builder's lists

namespace {

// Standards are numbered 0 to 3, indexing kPedproWadBoundary and the override's "standards" array.
constexpr int kPedproStandards = 4;
// Raised for a standard or position out of range.
constexpr int kPedproListError = 580015;

// What the assessment programmes give the builder, in millimetres and
// degrees. A value a published text fixes is that value, its source named
// beside it; every other value is this host's declared default. The
// stand-in "PedestrianProtectionBuilder" replaces any list.
//
// The four programmes share their lengths and angles:
//  - headform diameter 165 mm: the child and the adult headform of the
//    Global Technical Regulation No. 9 on pedestrian safety (UN Regulation
//    No. 127) are both 165 mm across, as are the headforms Euro NCAP and
//    JNCAP fire;
//  - front reference 50 degrees: the bonnet leading edge reference line of
//    GTR No. 9 and Commission Regulation (EC) No 631/2009, Annex I 2.2 (a
//    1000 mm straight edge inclined rearwards by 50 degrees from the
//    vertical);
//  - side reference 45 degrees: the side reference line of GTR No. 9 and
//    Regulation (EC) No 631/2009 (a 700 mm straight edge inclined inwards by
//    45 degrees), the same in the Euro NCAP pedestrian testing protocol;
//  - upper bumper 20 degrees: the upper bumper reference line of GTR No. 9
//    (a 700 mm straight edge inclined rearwards by 20 degrees from the
//    vertical);
//  - lower bumper 25 degrees: the lower bumper reference line of GTR No. 9
//    (the straight edge inclined forwards by 25 degrees);
//  - corner 60 degrees: the corner of bumper of GTR No. 9 and Regulation
//    (EC) No 631/2009 (a vertical plane at 60 degrees to the vehicle's
//    vertical longitudinal plane).
// Declared defaults: the pop-up distance 60 mm, the step between sections
// 100 mm, the zone offsets, the HIC zone angles (the adult headform's
// 65 degrees and the child headform's 50 degrees of impact) and the
// marginal values (the front's 40 degrees is the regulation's straight
// edge for a bonnet itself inclined at 50 degrees).
//
// Pop-up distance, step distance, headform diameter, the adult HIC1000
// and HIC1700 and child HIC1000 and HIC1700 zone offsets, marginal
// headform diameter.
constexpr double kPedproLengths[8] = {60, 100, 165, 20, 40, 25, 45, 130};
// Front and side reference, adult HIC1000 and HIC1700, child HIC1000 and
// HIC1700, upper, lower and corner bumper, marginal front, side and
// corner, Euro NCAP front and side, Euro NCAP marginal front and side.
constexpr double kPedproAngles[16] = {50, 45, 65, 65, 50, 50, 20, 25, 60, 40, 45, 60, 50, 45, 40, 45};
// The head impact areas of GTR No. 9, Euro NCAP and JNCAP lie between the
// wrap-around distances 1000 and 2100 mm; the WAD lines run between them
// every 100 mm.
constexpr double kPedproWadStart = 1000.0;
// With the start at 1000, the end at 2100 and a 100 mm step, pedproList makes (2100 - 1000) / 100
// + 1 = 12 WAD lines.
constexpr double kPedproWadEnd = 2100.0;
// The step must divide the span evenly, or the truncating division in pedproList drops the last
// partial step.
constexpr double kPedproWadStep = 100.0;
// Where each programme's child headform zone meets its adult zone, by
// standard:
constexpr double kPedproWadBoundary[] = {
    1700.0,  // Global Technical Regulation: GTR No. 9, UN Regulation No. 127
    1500.0,  // European: the Euro NCAP pedestrian testing protocol
    1700.0,  // Japanese: JNCAP pedestrian head protection
    1700.0,  // Korean: as the regulation, a declared default
};
// Ties the row count to kPedproStandards, so adding a standard without a boundary fails to
// compile.
static_assert(sizeof kPedproWadBoundary / sizeof kPedproWadBoundary[0] == kPedproStandards, "one row a standard");

// A standard's list: the stand-in's when it gives one, else the programme's
// own, lengths in the part's units.
std::vector<double> pedproList(int standard, const char* which) {
  // A row from the override is used only when it exists for this standard and holds an array under
  // the requested name. Its numbers are returned as given, without unit scaling, and any
  // non-numbers are dropped. A row that lacks the list falls back to the built-in values.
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
  // Lengths and WAD values are scaled to inches in an inch part; angles and indices are not.
  const double scale = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? 1.0 / 25.4 : 1.0;
  // Evaluates to 12 with the constants above.
  const int lines = static_cast<int>((kPedproWadEnd - kPedproWadStart) / kPedproWadStep) + 1;
  std::vector<double> list;
  if (name == "lengths") {
    for (double l : kPedproLengths) list.push_back(l * scale);
  } else if (name == "angles") {
    list.assign(std::begin(kPedproAngles), std::end(kPedproAngles));
  } else if (name == "wad_indices") {
    // The index of the line where the child and adult zones meet. For example, (1700 - 1000) / 100
    // = 7, and the European 1500 gives 5.
    const double boundary = (kPedproWadBoundary[standard] - kPedproWadStart) / kPedproWadStep;
    // The first line, the last line and the boundary, so {0, 11, 7} for standard 0.
    list = {0.0, static_cast<double>(lines - 1), boundary};
  } else if (name == "wad_values") {
    // WAD values run 1000, 1100, up to 2100 mm. In an inch part the first becomes about 39.37.
    for (int i = 0; i < lines; ++i) list.push_back((kPedproWadStart + kPedproWadStep * i) * scale);
  }
  // "wad_values_flagged", or any other name, has no built-in values. Without an override it yields
  // an empty list: a count of 0, and a raise from any element request.
  return list;
}

// Validates the standard before building the list and the position after, raising kPedproListError
// for either. The list is rebuilt on every call, so one element costs a full list construction.
double pedproElement(const char* call, int standard, const char* which, int position) {
  host::fault(call, false);
  if (standard < 0 || standard >= kPedproStandards) ERROR_raise(kPedproListError);
  const std::vector<double> list = pedproList(standard, which);
  if (position < 0 || position >= static_cast<int>(list.size())) ERROR_raise(kPedproListError);
  return list[static_cast<std::size_t>(position)];
}

// Unlike pedproElement, an out-of-range standard gives a count of 0 instead of raising.
int pedproCount(int standard, const char* which) {
  if (standard < 0 || standard >= kPedproStandards) return 0;
  return static_cast<int>(pedproList(standard, which).size());
}

// Returns the first object of the named point property, or NULL_TAG when the property is absent or
// empty.
tag_t pickedPoint(Corvane::JA_FEATURE_BUILDER* b, const char* name) {
  const Corvane::BlockValue* v = b->askProperty(name);
  return v && !v->objects.empty() ? v->objects[0] : NULL_TAG;
}

// The first number of the property, truncated to int, or 0 when the property is absent or has no
// numbers.
int integerProperty(Corvane::JA_FEATURE_BUILDER* b, const char* name) {
  const Corvane::BlockValue* v = b->askProperty(name);
  return v && !v->numbers.empty() ? static_cast<int>(v->numbers[0]) : 0;
}

}  // namespace

namespace Corvane {
namespace ZR {

// Each getter reads the builder's current property value, so it reflects edits made through the
// builder before the call.
tag_t PedestrianProtectionBuilder::GetHingePoint() { return pickedPoint(this, "hingePoint"); }
tag_t PedestrianProtectionBuilder::GetPopupPoint() { return pickedPoint(this, "popupPoint"); }
int PedestrianProtectionBuilder::GetAnalysisType() { return integerProperty(this, "type"); }
int PedestrianProtectionBuilder::GetStandard() { return integerProperty(this, "standard"); }

// Callers pair each count with its element getter, looping positions 0 to count - 1 for the same
// standard. Both rebuild the list, so an override changed between calls changes what they see.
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
// The stored double is cast to int, so a fractional index given by the override is truncated.
int PedestrianProtectionBuilder::GetStandardWadIndex(int standard, int position) {
  return static_cast<int>(
      pedproElement("PedestrianProtectionBuilder::GetStandardWadIndex", standard, "wad_indices", position));
}
// Returns 1 only when the override is an object whose "flag" is JSON true. A missing override, a
// missing key or a non-boolean value all give 0.
unsigned char PedestrianProtectionBuilder::GetWadValuesFlag() {
  const nlohmann::json* given = host::standInOverride("PedestrianProtectionBuilder");
  return given && given->is_object() && given->contains("flag") && (*given)["flag"].is_boolean() &&
                 (*given)["flag"].get<bool>()
             ? 1
             : 0;
}
// A non-zero flag selects the flagged list, which only the override can supply.
int PedestrianProtectionBuilder::GetWadValueCount(int standard, unsigned char flag) {
  return pedproCount(standard, flag ? "wad_values_flagged" : "wad_values");
}
double PedestrianProtectionBuilder::GetWadValue(int standard, unsigned char flag, int position) {
  return pedproElement("PedestrianProtectionBuilder::GetWadValue", standard,
                       flag ? "wad_values_flagged" : "wad_values", position);
}

}  // namespace ZR
}  // namespace Corvane

// The registry name must match the PedestrianProtectionBuilder declaration in FeatureBuilders; the
// arguments and the status are passed through as for the other factories.
int JA_FEATURE_create_pedestrian_protection_builder(tag_t part, tag_t feature, tag_t* builder) {
  return host::createFeatureBuilder("JA_FEATURE_create_pedestrian_protection_builder",
                                    "Corvane::ZR::PedestrianProtectionBuilder", part, feature, builder);
}
