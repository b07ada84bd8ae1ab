// Host feature builders of the vehicle-design feature dialogs, their
// factories, and the per-dialog default readers. Each builder class is a
// declaration of the builder kit (host/internal/blockui.h): a table of
// properties, named as the dialog blocks that bind to them.
#pragma once

#include "host/blockui.h"

namespace Corvane {
namespace ZR {

#define CORVANE_DECLARE_FEATURE_BUILDER(Name)                                        \
  class Name : public JA_FEATURE_BUILDER {                                          \
   public:                                                                           \
    Name(int memoryType, void* data) : JA_FEATURE_BUILDER(memoryType, data) {}       \
    static int& ThisClassId;                                                         \
    static const char* const TypeName;                                               \
  };                                                                                 \
  extern int Name##ClassId;

// Hood visibility line: eyePoint (point), selectFace (faces), pitchAngle
// (degrees), assoToggle (associative).
CORVANE_DECLARE_FEATURE_BUILDER(HoodVisibilityBuilder)
// Reflection data: eyePoint, targetObject (curves, edges, points),
// reflectionObject (faces, faceted bodies, datum planes), thickness,
// reverseDir (direction), refractionIndex, resolution (option index),
// reflectAccuracy, isReflectData, isReflectTraceCurve, isRefractData,
// isRefractTraceCurve.
CORVANE_DECLARE_FEATURE_BUILDER(ReflectionDataBuilder)

}  // namespace ZR
}  // namespace Corvane

// model: a builder on the work part `part`, for a new feature (feature 0)
// or the given feature. Returns 0 with the builder's tag; an armed fault's
// code (fault name: the function's); 630001 for a feature of another kind.
// Transcript: {"builder": type name, "feature": f, "tag": t}.
[[nodiscard]] int JA_FEATURE_create_hood_visibility_builder(tag_t part, tag_t feature, tag_t* builder);
[[nodiscard]] int JA_FEATURE_create_reflection_data_builder(tag_t part, tag_t feature, tag_t* builder);

// The hood visibility defaults: the dialog reads the first field.
struct ZR_HoodVisi_default_value_t {
  double pitch_angle;  // degrees
};
// stand-in: fills the hood visibility defaults: pitch angle 3 degrees, or
// the session's "ZR_HoodVisi_read_default_value" {"pitch_angle": a}.
void ZR_HoodVisi_read_default_value(ZR_HoodVisi_default_value_t* values);

// The reflection data defaults, laid out as the host's record.
struct ZR_ReflectionData_default_value_t {
  int version;              // 0
  int reserved0;
  double refraction_index;  // byte 8
  double thickness;         // byte 16, part units
  int resolution;           // byte 24: 0 Low, 1 Medium, 2 High, 3 Customized
  int accuracy;             // byte 28
  int reflect_data;         // byte 32, non-zero on
  int reserved1;
  int refract_data;         // byte 40
  int reserved2;
  int reflect_trace;        // byte 48
  int reserved3;
  int refract_trace;        // byte 56
  int reserved4;
};
// stand-in: fills the reflection data defaults: index of refraction 1.52
// (laminated windshield glass), thickness 5, resolution Medium with
// accuracy 20, reflect data on, reflect trace curves, refract data and
// refract trace curves off; the session's "ZR_ReflectionData_read_default_value"
// {"refraction_index", "thickness", "resolution", "accuracy", "reflect_data",
// "refract_data", "reflect_trace", "refract_trace"} overrides any of them.
void ZR_ReflectionData_read_default_value(ZR_ReflectionData_default_value_t* values);
