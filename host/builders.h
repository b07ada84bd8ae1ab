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
// Seat belt anchorage: standard (option index), sgrpXvalDim, sgrpYvalDim,
// sgrpZvalDim (the SgRP in vehicle coordinates), backAngleDim (degrees),
// floorHeightDim, anchorageLocation, beltRouting, seatType, seatPosition
// (option indexes).
CORVANE_DECLARE_FEATURE_BUILDER(SeatBeltAnchorageBuilder)
// Vision planes: eyeType (option index), eyeFeature (the eyellipse
// feature), pointV1, pointV2, upperPlane, middlePlane, lowerPlane, baseDim,
// frontDim, visionType (option index), frontPlane, driverPlane,
// passengerPlane, midPlane (degrees), assoToggle.
CORVANE_DECLARE_FEATURE_BUILDER(VisionPlaneBuilder)
// Windshield datum points: eyeType, eyeFeature, pointV1, pointV2,
// showPoints, selectWindshield (faces), showRays, rayLength, visionType,
// topAngle, bottomAngle, horizontalAngle (degrees), assoToggle.
CORVANE_DECLARE_FEATURE_BUILDER(WindshieldDatumBuilder)

// Pedestrian protection: the standard ("standard", 0 to 3) and the analysis
// type ("type", 0 to 2), the selections, hinge and pop-up points, the
// pop-up distance, the output toggles, the standard's values and the output
// settings, each property named as the dialog block that binds to it.
// Per standard (0 Global Technical Regulation, 1 European, 2 Japanese,
// 3 Korean) it holds 8 lengths (part units), 16 angles (degrees), 3 WAD
// item indices and two WAD value lists (part units), of which its one-byte
// flag picks one. Where a published text fixes a value the lists hold it
// (host/builders.cpp names each source): headform diameter 165 mm, front
// reference 50, side reference 45, upper bumper 20, lower bumper 25 and
// corner 60 degrees, WAD lines every 100 mm from 1000 to 2100 mm with the
// child and adult zones meeting at 1700 mm (GTR No. 9, JNCAP) or 1500 mm
// (Euro NCAP); the rest are declared defaults (pop-up distance 60, step
// distance 100, zone offsets 20, 40, 25, 45 and marginal diameter 130 mm;
// HIC zone angles 65 adult and 50 child; marginal angles 40 front, 45
// side, 60 corner; the Korean programme as the regulation). The flagged
// WAD set is empty. The indices are the first line, the last and the
// boundary. A session's stand-in
// "PedestrianProtectionBuilder" {"flag": b, "standards": [{"lengths",
// "angles", "wad_indices", "wad_values", "wad_values_flagged"}, ...]}
// replaces any of them, in part units.
class PedestrianProtectionBuilder : public JA_FEATURE_BUILDER {
 public:
  PedestrianProtectionBuilder(int memoryType, void* data) : JA_FEATURE_BUILDER(memoryType, data) {}
  static int& ThisClassId;
  static const char* const TypeName;
  // The point objects picked as hinge and pop-up point; 0 when none was
  // picked (a point given by coordinates is no point object).
  tag_t GetHingePoint();
  tag_t GetPopupPoint();
  // The analysis type: 0 head and leg impact, 1 head impact, 2 leg impact.
  int GetAnalysisType();
  // The standard chosen ("standard").
  int GetStandard();
  // The lists of a standard (0 to 3): counts, and elements by position. A
  // standard or position outside a list raises 580015 (list position out of
  // range). Fault names "PedestrianProtectionBuilder::GetStandardLength",
  // "...::GetStandardAngle", "...::GetStandardWadIndex", "...::GetWadValue".
  int GetStandardLengthCount(int standard);
  double GetStandardLength(int standard, int position);
  int GetStandardAngleCount(int standard);
  double GetStandardAngle(int standard, int position);
  int GetStandardWadIndexCount(int standard);
  int GetStandardWadIndex(int standard, int position);
  // The one-byte flag that picks the WAD value list set.
  unsigned char GetWadValuesFlag();
  int GetWadValueCount(int standard, unsigned char flag);
  double GetWadValue(int standard, unsigned char flag, int position);
};
extern int PedestrianProtectionBuilderClassId;

}  // namespace ZR
}  // namespace Corvane

// model: a builder on the work part `part`, for a new feature (feature 0)
// or the given feature. Returns 0 with the builder's tag; an armed fault's
// code (fault name: the function's); 630001 for a feature of another kind.
// Transcript: {"builder": type name, "feature": f, "tag": t}.
[[nodiscard]] int JA_FEATURE_create_hood_visibility_builder(tag_t part, tag_t feature, tag_t* builder);
[[nodiscard]] int JA_FEATURE_create_reflection_data_builder(tag_t part, tag_t feature, tag_t* builder);
[[nodiscard]] int JA_FEATURE_create_seat_belt_anchorage_builder(tag_t part, tag_t feature, tag_t* builder);
[[nodiscard]] int JA_FEATURE_create_vision_plane_builder(tag_t part, tag_t feature, tag_t* builder);
[[nodiscard]] int JA_FEATURE_create_windshield_datum_builder(tag_t part, tag_t feature, tag_t* builder);

// user: the seat belt anchorage builder's illustration actions, bound to
// the dialog's two illustration buttons with the dialog's builder as the
// handle. The dialog shows the illustrations itself; the host only records
// the press ({"builder_action": "j383_illu" or "j1369_illu"}). Return 0.
[[nodiscard]] int JA_SEAT_BELT_ANCHORAGE_BUILDER_j383_illu(void* builder);
[[nodiscard]] int JA_SEAT_BELT_ANCHORAGE_BUILDER_j1369_illu(void* builder);
[[nodiscard]] int JA_FEATURE_create_pedestrian_protection_builder(tag_t part, tag_t feature, tag_t* builder);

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

// The vision planes dialog's defaults. The dialog reads the fields from the
// eye definition type on; `units` is the part's unit system code (1 metric,
// 2 inch) the lengths are given in.
struct ZR_VisionPlane_default_value_t {
  int units;
  int eye_type;           // 0 eye feature, 1 V1 point, 2 V2 point
  bool upper_plane;       // create the upper plane
  bool middle_plane;      // create the middle plane
  bool lower_plane;       // create the lower plane
  double base_size;       // part units
  double front_size;      // part units
  int vision_type;        // 0 standard angles, 1 custom angles
  double front_angle;     // degrees
  double driver_angle;    // degrees
  double passenger_angle; // degrees
  double middle_angle;    // degrees
};
// stand-in: fills the vision planes defaults for the work part: eye feature,
// all three planes, base size 1000 mm, front size 500 mm, standard angles,
// custom angles front 10, driver side 45, passenger side 45, middle 1
// degrees; lengths converted for an inch part. A session overrides any of
// them by field name under outputs "ZR_VisionPlane_read_default_value"
// (lengths as given, in the part's units). Nothing fails.
void ZR_VisionPlane_read_default_value(ZR_VisionPlane_default_value_t* values);

// The windshield datum points dialog's defaults, laid out as the vision
// planes' are.
struct ZR_WindDatum_default_value_t {
  int units;
  int eye_type;             // 0 eye feature, 1 V1 point, 2 V2 point
  bool show_points;
  bool show_rays;
  double ray_length;        // part units
  int vision_type;          // 0 standard angles, 1 custom angles
  double top_angle;         // degrees
  double bottom_angle;      // degrees
  double horizontal_angle;  // degrees
};
// stand-in: fills the windshield datum defaults for the work part: eye
// feature, points and rays shown, ray length 2000 mm, standard angles,
// custom angles top 7, bottom 5, horizontal 17 degrees (the datum angles of
// the windshield vision zones); the length converted for an inch part. A
// session overrides any of them by field name under outputs
// "ZR_WindDatum_read_default_value". Nothing fails.
void ZR_WindDatum_read_default_value(ZR_WindDatum_default_value_t* values);
