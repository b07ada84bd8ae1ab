// Host eyellipse services over the session model: eyellipse data and the
// satisfied tests read from instance outputs with documented defaults,
// features and linked curves as model objects, foreign expressions, the
// temporary curves of previews and 3x3 matrices.
#include "host/internal/eyedata.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "host/internal/display.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/internal/undo.h"
#include "host/vehicle.h"

namespace {

// Host codes returned by the calls below; kEyeNameTaken and kBadName use the same numbers as the
// expression codes 1050003 and 1050004.
enum {
  kEyeNoInstance = 620002,
  kEyeWrongType = 620004,
  kNoObject = 630001,
  kNoWorkPart = 630002,
  kNotEyellipse = 670001,
  kEyeNameTaken = 1050003,
  kBadName = 1050004,
};

// Rule classes that count as eyellipses; eyellipseDataOf compares them with host::lowerName of an
// instance's class, so they are written in lower case.
const char* const kEyellipseClasses[] = {"%kz_zr_eyellipse", "%kz_zr_extract_eyellipse", "%kz_zr_linked_eyellipse"};

// The work part's instance a bare name or "root:NAME:" names.
host::RuleInstance* instanceNamed(const char* instance) {
  // A null name becomes "", and a path not starting with "root:" is wrapped, so "EYE1" becomes
  // "root:EYE1:"; the parameter part that resolveRulePath reports is dropped.
  std::string path = instance ? instance : "";
  if (host::lowerName(path).rfind("root:", 0) != 0) path = "root:" + path + ":";
  std::string param;
  return host::resolveRulePath(path, &param);
}

// An output or parameter of an instance, parsed; null kind when absent or
// not a literal.
host::RuleValue valueOf(const host::RuleInstance& inst, const char* name) {
  // Absent values and literals that parseRuleLiteral rejects both give a default RuleValue, so
  // callers fall back to their defaults instead of failing.
  const std::string* v = host::ruleValue(inst, name);
  if (!v) return host::RuleValue();
  try {
    return host::parseRuleLiteral(*v);
  } catch (const Corvane::Error::Exception&) {
    return host::RuleValue();
  }
}

// Only a boolean value counts; an absent value, a number or a text gives `fallback`, as 1 or 0.
int flag(const host::RuleInstance& inst, const char* name, bool fallback) {
  host::RuleValue v = valueOf(inst, name);
  return (v.kind == host::RuleValue::kBoolean ? v.boolean : fallback) ? 1 : 0;
}

// An integer (or whole number) parameter or output, when the instance has one.
bool integerOf(const host::RuleInstance& inst, const char* name, int* out) {
  // Success or failure comes from host::intOfRuleValue on the parsed value, so an absent or
  // unparsable value gives false.
  return host::intOfRuleValue(valueOf(inst, name), out);
}

// The i-th item of a list of flags; false when the list has no such flag.
bool listFlag(const host::RuleValue& list, std::size_t i) {
  // Each condition guards the next: wrong kind, short list or non-boolean item all give false.
  return list.kind == host::RuleValue::kList && i < list.items.size() &&
         list.items[i].kind == host::RuleValue::kBoolean && list.items[i].boolean;
}

// What an eyellipse instance's own parameters say of its class, form and
// eye points, as the eyellipse wizard (and the packaging tools) write them:
// "Options" {eyellipse, head contour, EEC vision points}, "Vehicle_Class",
// "Standard" (the revision: 0 SEP2002, 1 JUN1997, 2 OCT1985),
// "Population_Percentile", "Seat_Track_Travel" and the display outputs
// "entity_visible" (entity 13 the SAE eye points) and "eec_visible" (the
// third the EEC E points). Each field is -1 where the parameters do not say.
struct WrittenEyellipse {
  // Each field starts at -1 so recordField can tell "not written" from a written 0.
  int ellipseForm = -1;
  int lineForm = -1;
  int vehicleClass = -1;
  int saeEyePoints = -1;
  int eecEyePoints = -1;
};

// Reads the parameters into a WrittenEyellipse; fields stay -1 where a parameter is missing, and
// recordField then uses its fallback.
WrittenEyellipse writtenEyellipse(const host::RuleInstance& inst) {
  WrittenEyellipse w;
  const host::RuleValue options = valueOf(inst, "Options");
  // A list with fewer than three items is treated like no list at all.
  const bool hasOptions = options.kind == host::RuleValue::kList && options.items.size() >= 3;
  // Without an options list an instance is taken as an eyellipse.
  const bool eyellipse = !hasOptions || listFlag(options, 0);
  // As with the eyellipse option, a missing options list counts as EEC vision points enabled.
  const bool eec = !hasOptions || listFlag(options, 2);
  // The forms are set only from a real list; without one they stay -1, and recordField falls back
  // to 1 and 0.
  if (hasOptions) {
    w.ellipseForm = eyellipse ? 1 : 0;  // the eyellipse option: left and right ellipses
    w.lineForm = eec ? 1 : 0;           // the EEC vision points: points and lines
  }
  // Starts at 0, so an instance without Vehicle_Class passes the class test below as class 0,
  // although w.vehicleClass stays -1.
  int vehicleClass = 0;
  if (integerOf(inst, "Vehicle_Class", &vehicleClass)) w.vehicleClass = vehicleClass;
  // The SAE eye and pivot points exist for a class A eyellipse of the
  // SEP2002 or JUN1997 revision, tangent cut-off 95 % (alone or with 99 %),
  // on an adjustable seat (a travel code of 2 is the fixed seat); the
  // eyellipse carries them when its display outputs the eye points.
  const host::RuleValue shown = valueOf(inst, "entity_visible");
  // saeEyePoints is decided only when entity_visible is a list; otherwise it stays -1.
  if (shown.kind == host::RuleValue::kList) {
    // Revision, percentile and travel start at 0, so an absent Standard or Population_Percentile
    // passes the test.
    int revision = 0, percentile = 0, travel = 0;
    integerOf(inst, "Standard", &revision);
    integerOf(inst, "Population_Percentile", &percentile);
    // Only a Seat_Track_Travel that is present and equal to 2 marks the seat as fixed.
    const bool fixedSeat = integerOf(inst, "Seat_Track_Travel", &travel) && travel == 2;
    const bool apply = eyellipse && vehicleClass == 0 && (revision == 0 || revision == 1) &&
                       (percentile == 0 || percentile == 5) && !fixedSeat;
    // Item 13 of entity_visible is the SAE eye points flag, and it counts only when every
    // condition in `apply` holds.
    w.saeEyePoints = apply && listFlag(shown, 13) ? 1 : 0;
  }
  const host::RuleValue eecShown = valueOf(inst, "eec_visible");
  // Item 2 of eec_visible gives the EEC E points, and only when the EEC option is on.
  if (eecShown.kind == host::RuleValue::kList) w.eecEyePoints = eec && listFlag(eecShown, 2) ? 1 : 0;
  return w;
}

// A record field: the instance's "Eyellipse_..." output when it has one (a
// session's stand-in value), else what its parameters say, else `fallback`.
int recordField(const host::RuleInstance& inst, const char* output, int written, int fallback) {
  // Order of precedence: a boolean output gives 1/0, an integer output gives its number, then
  // `written` when it is 0 or more, else `fallback`. For example, no output with written = -1 and
  // fallback 0 gives 0.
  const host::RuleValue v = valueOf(inst, output);
  if (v.kind == host::RuleValue::kBoolean) return v.boolean ? 1 : 0;
  int number = 0;
  if (host::intOfRuleValue(v, &number)) return number;
  return written >= 0 ? written : fallback;
}

// The i-th point (or vector) of a list output, when the list has it.
bool listXyz(const host::RuleValue& list, std::size_t i, double out[3]) {
  // On failure `out` is left untouched, so callers preset defaults and only overwrite them when
  // the list has the item.
  if (list.kind != host::RuleValue::kList || i >= list.items.size()) return false;
  const host::RuleValue& item = list.items[i];
  if (item.kind != host::RuleValue::kPoint && item.kind != host::RuleValue::kVector) return false;
  for (int k = 0; k < 3; ++k) out[k] = item.xyz[k];
  return true;
}

void set3(double out[3], double x, double y, double z) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// out = from + length * dir; from (0,0,0), dir (1,0,0) and length -99.45 give (-99.45,0,0).
void along(const double from[3], const double dir[3], double length, double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = from[k] + length * dir[k];
}

// A point as a three-number JSON array for recorded events.
nlohmann::json xyz(const double p[3]) { return {p[0], p[1], p[2]}; }

// The host's own feature record: a FEATURE_RECORD that knows its feature.
class FeatureRecord : public Corvane::FEATURE_RECORD {
 public:
  // Passes the memory type and data straight to the base record; `feature` is set by
  // FREC_create_record.
  FeatureRecord(int memoryType, void* data) : Corvane::FEATURE_RECORD(memoryType, data) {}
  // The feature this record was created for; NULL_TAG until FREC_create_record fills it.
  tag_t feature = NULL_TAG;
};

// Filled in by registerHostClass; FREC_create_record creates objects of this id.
int featureRecordClassId = 0;
// The factory's constructor callback: builds the record in place in the memory it is given, and
// gives null when there is none.
Corvane::OM::Object* createFeatureRecord(void* memory, int memoryType, void* data) {
  return memory ? new (memory) FeatureRecord(memoryType, data) : nullptr;
}
// Tells the factory how much memory a FeatureRecord needs.
std::size_t sizeOfFeatureRecord(void*) { return sizeof(FeatureRecord); }

// A file-scope object whose constructor registers HOST_FEATURE_RECORD as a subclass of
// FEATURE_RECORD during static initialisation, so featureRecordClassId is set before any call.
struct EyeDataClasses {
  EyeDataClasses() {
    host::registerHostClass("Corvane::HOST_FEATURE_RECORD", "Corvane::FEATURE_RECORD", &featureRecordClassId,
                            createFeatureRecord, sizeOfFeatureRecord);
  }
} eyeDataClasses;

// A linked-curve feature stores [line, from, to] as doubles in data. All three must match, and a
// null context matches only features made with NULL_TAG for both.
bool sameContext(const host::Entity& feature, tag_t line, const XFORM_context_s* context) {
  if (feature.data.size() != 3) return false;
  tag_t from = context ? context->from : NULL_TAG;
  tag_t to = context ? context->to : NULL_TAG;
  return static_cast<tag_t>(feature.data[0]) == line && static_cast<tag_t>(feature.data[1]) == from &&
         static_cast<tag_t>(feature.data[2]) == to;
}

// Linked-curve features are recognised by the name prefix that PACKAGING_create_linked_curve gives
// them.
bool isLinkedCurveFeature(const host::Entity& e) {
  return e.type == host::kTypeFeature && e.name.rfind("LINKED_CURVE(", 0) == 0;
}

// Records one temporary curve as a JSON event and keeps it in the session's temporaryDisplay until
// DISP_refresh or DISP_regenerate_display clears it.
void drawCurve(const ZR_curve_s& c, int context, int color, const DSS_view_spec_s& view) {
  static const char* const kinds[] = {"line", "ellipse", "bcurve"};
  nlohmann::json event = {{"curve", kinds[c.kind]}, {"shape", kinds[c.shape]}, {"color", color},
                          {"context", context}, {"view", view.view}};
  // Lines carry their end points; every other shape carries its centre and two axes, including a
  // bcurve, which keeps its source shape.
  if (c.shape == ZR_curve_s::kLine) {
    event["start"] = xyz(c.start);
    event["end"] = xyz(c.end);
  } else {
    event["center"] = xyz(c.center);
    event["axis1"] = xyz(c.axis1);
    event["axis2"] = xyz(c.axis2);
  }
  host::Session& s = host::session();
  // The recorded event gets a label only while a display label is open.
  if (s.openDisplayLabel) event["label"] = s.openDisplayLabel;
  host::record(event);
  event["label"] = s.openDisplayLabel;
  s.temporaryDisplay.push_back(event);
}

int overriddenColor(const char* call, int fallback) {
  const nlohmann::json* standIn = host::standInOverride(call);
  return standIn && standIn->is_number_integer() ? standIn->get<int>() : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// The eyellipse data without the call's fault point, for the host's own
// checks that read them.
int eyellipseDataOf(const host::RuleInstance* inst, int units, ZR_eyellipse_param_s* data) {
  *data = ZR_eyellipse_param_s();
  // The data is already zeroed, so an unknown instance or a non-eyellipse class returns with empty
  // data.
  if (!inst) return kEyeNoInstance;
  bool eyellipse = false;
  for (const char* c : kEyellipseClasses)
    if (host::lowerName(inst->ruleClass) == c) eyellipse = true;
  if (!eyellipse) return kNotEyellipse;

  // The built-in defaults below are in millimetres; for an inch part each is scaled, so 86 mm
  // becomes about 3.386. Values read from outputs are used as given.
  double mm = units == PART_UNITS_INCH ? 1.0 / 25.4 : 1.0;
  // An instance without Eyellipse_Valid counts as valid.
  data->valid = flag(*inst, "Eyellipse_Valid", true);
  const WrittenEyellipse written = writtenEyellipse(*inst);
  // Without an output or written value, an eyellipse defaults to the ellipse form on and the other
  // flags off.
  data->ellipseForm = recordField(*inst, "Eyellipse_Ellipse_Form", written.ellipseForm, 1);
  data->lineForm = recordField(*inst, "Eyellipse_Line_Form", written.lineForm, 0);
  data->saeEyePoints = recordField(*inst, "Eyellipse_SAE_Eye_Points", written.saeEyePoints, 0);
  data->eecEyePoints = recordField(*inst, "Eyellipse_EEC_Eye_Points", written.eecEyePoints, 0);
  data->vehicleClass = recordField(*inst, "Eyellipse_Vehicle_Class", written.vehicleClass, 0);
  // Reset to -1 after a failed read so recordField uses its fallback 0 and not a leftover value.
  int percentile = -1;
  if (!integerOf(*inst, "Population_Percentile", &percentile)) percentile = -1;
  data->populationPercentile = recordField(*inst, "Eyellipse_Population_Percentile", percentile, 0);
  // Written as a flag ("True"), or a number by an older writer.
  const host::RuleValue movement = valueOf(*inst, "Use_Head_Movement");
  // Any non-zero number counts as 1, so an older writer's 2 still enables head movement.
  int head = -1;
  if (movement.kind == host::RuleValue::kBoolean) head = movement.boolean ? 1 : 0;
  else if (host::intOfRuleValue(movement, &head)) head = head != 0 ? 1 : 0;
  data->useHeadMovement = recordField(*inst, "Eyellipse_Head_Movement", head, 0);

  // Item 0 is the common (vertical) length and items 1 and 2 are the two axis lengths; each
  // numeric item replaces only its own default.
  host::RuleValue lengths = valueOf(*inst, "Eyellipse_Axis_Lengths");
  double len[3] = {86.0 * mm, 198.9 * mm, 105.0 * mm};
  if (lengths.kind == host::RuleValue::kList)
    for (std::size_t i = 0; i < 3 && i < lengths.items.size(); ++i)
      if (lengths.items[i].kind == host::RuleValue::kNumber || lengths.items[i].kind == host::RuleValue::kInteger)
        len[i] = lengths.items[i].number;
  data->commonLength = len[0];
  data->axisLength[0] = len[1];
  data->axisLength[1] = len[2];

  host::RuleValue dirs = valueOf(*inst, "Eyellipse_Axis_Directions");
  // Default directions: the common axis along z, the first axis along x and the second along y;
  // listed vectors replace them one by one.
  set3(data->commonDir, 0, 0, 1);
  set3(data->axisDir[0], 1, 0, 0);
  set3(data->axisDir[1], 0, 1, 0);
  listXyz(dirs, 0, data->commonDir);
  listXyz(dirs, 1, data->axisDir[0]);
  listXyz(dirs, 2, data->axisDir[1]);

  // The hip point X is taken as written, without unit scaling, and is 0 when absent or not a
  // number.
  host::RuleValue hip = valueOf(*inst, "Hip_Point_X");
  double hipX = hip.kind == host::RuleValue::kNumber || hip.kind == host::RuleValue::kInteger ? hip.number : 0.0;
  // Default centroids lie 32.5 mm to either side of y = 0 at a height of 635 mm.
  set3(data->centroid[0], hipX, -32.5 * mm, 635.0 * mm);
  set3(data->centroid[1], hipX, 32.5 * mm, 635.0 * mm);
  host::RuleValue centroids = valueOf(*inst, "Eyellipse_Centroids");
  listXyz(centroids, 0, data->centroid[0]);
  listXyz(centroids, 1, data->centroid[1]);

  // p[2i] and p[2i+1] are the ends of ellipse i's first axis, and q[i] lies half the common length
  // above its centroid. Centroid (0,-32.5,635), axis (1,0,0), length 198.9 and common length 86
  // give p[0] = (-99.45,-32.5,635), p[1] = (99.45,-32.5,635) and q[0] = (0,-32.5,678).
  for (int i = 0; i < 2; ++i) {
    along(data->centroid[i], data->axisDir[0], -0.5 * data->axisLength[0], data->p[2 * i]);
    along(data->centroid[i], data->axisDir[0], 0.5 * data->axisLength[0], data->p[2 * i + 1]);
    along(data->centroid[i], data->commonDir, 0.5 * data->commonLength, data->q[i]);
  }
  // Items 0–3 of Eyellipse_Line_Points replace p and items 4–5 replace q, each only when the list
  // has that point or vector.
  host::RuleValue linePoints = valueOf(*inst, "Eyellipse_Line_Points");
  for (int i = 0; i < 4; ++i) listXyz(linePoints, i, data->p[i]);
  for (int i = 0; i < 2; ++i) listXyz(linePoints, 4 + i, data->q[i]);
  return 0;
}

int eyellipseDataOf(const char* instance, ZR_eyellipse_param_s* data) {
  // The instance is looked up in the work part, and its defaults are scaled to the work part's
  // units.
  return eyellipseDataOf(instanceNamed(instance), PART_ask_units(host::session().model.workPart), data);
}

// The mean of a face's boundary points and its unit normal (Newell's
// method over the boundary), in the vehicle system; false when the face
// keeps fewer than three boundary points.
bool glazeFacePlace(const host::Entity& face, const double origin[3], const double matrix[9], double place[3],
                    double normal[3]) {
  // The mean is the plain average of the boundary points. The normal accumulates Newell's sums: a
  // unit square traced counter-clockwise in the xy plane gives n = (0,0,2), twice its area along
  // +z.
  const host::geom::Polyline boundary = host::geom::polylineOf(face);
  if (boundary.size() < 3) return false;
  double mean[3] = {0, 0, 0}, n[3] = {0, 0, 0};
  for (std::size_t i = 0; i < boundary.size(); ++i) {
    const host::geom::Vec3& a = boundary[i];
    const host::geom::Vec3& b = boundary[(i + 1) % boundary.size()];
    for (int k = 0; k < 3; ++k) mean[k] += a[k] / static_cast<double>(boundary.size());
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  // The mean is a point, so it is mapped with the system's origin.
  ZR_map_point_abs2csys(origin, matrix, mean, place);
  // A direction turns with the system's axes only.
  for (int r = 0; r < 3; ++r) normal[r] = matrix[3 * r] * n[0] + matrix[3 * r + 1] * n[1] + matrix[3 * r + 2] * n[2];
  return true;
}

}  // namespace

// Looks the instance up by name in the work part and uses the work part's units.
int host::eyellipseData(const char* instance, ZR_eyellipse_param_s* data) { return eyellipseDataOf(instance, data); }

// Uses the given part's units and instance directly, with no name lookup.
int host::eyellipseData(const Part& part, const RuleInstance& instance, ZR_eyellipse_param_s* data) {
  return eyellipseDataOf(&instance, part.units, data);
}

// Clears the data before the fault point, so a fault returns zeroed data along with its code.
int ZR_ask_eyellipse_data(const char* instance, ZR_eyellipse_param_s* data) {
  *data = ZR_eyellipse_param_s();
  if (int rc = host::fault("ZR_ask_eyellipse_data", true)) return rc;
  return eyellipseDataOf(instance, data);
}

bool HK_ZR_GLAZE_check_glazing_face(int area, int count, const tag_t* faces, const char* eyellipse,
                                    const double origin[3], const double matrix[9]) {
  if (host::fault("HK_ZR_GLAZE_check_glazing_face", true)) return false;
  if (const nlohmann::json* answer = host::standInOverride("HK_ZR_GLAZE_check_glazing_face"))
    if (answer->is_boolean()) return answer->get<bool>();
  // Area must be 0, 1 or 2, and at least one face must be given.
  if (area < 0 || area > 2 || count <= 0 || !faces) return false;
  ZR_eyellipse_param_s data;
  if (eyellipseDataOf(eyellipse, &data) != 0) return false;
  // The centroids in the vehicle system.
  double eye[2][3];
  for (int i = 0; i < 2; ++i) ZR_map_point_abs2csys(origin, matrix, data.centroid[i], eye[i]);
  // The box spanned by the two eye centroids in vehicle X and Y is what each face is tested
  // against.
  const double minX = std::min(eye[0][0], eye[1][0]), maxX = std::max(eye[0][0], eye[1][0]);
  const double minY = std::min(eye[0][1], eye[1][1]), maxY = std::max(eye[0][1], eye[1][1]);
  // Every face must pass. A missing or dead face fails the whole check, while a face with fewer
  // than three boundary points is skipped, so a list of only such faces passes.
  for (int i = 0; i < count; ++i) {
    const host::Entity* face = host::viewObject(faces[i]);
    if (!face || !face->alive) return false;
    double place[3], normal[3];
    if (!glazeFacePlace(*face, origin, matrix, place, normal)) continue;
    bool placed = false;
    // Area 0 needs the face's mean at a lower X than both eyes and area 2 at a higher X. Area 1
    // needs it outside the eyes' Y span, with a normal whose largest component is Y.
    if (area == 0) placed = place[0] < minX;
    if (area == 2) placed = place[0] > maxX;
    if (area == 1)
      placed = (place[1] < minY || place[1] > maxY) && std::fabs(normal[1]) > std::fabs(normal[0]) &&
               std::fabs(normal[1]) > std::fabs(normal[2]);
    if (!placed) return false;
  }
  return true;
}

// Known message numbers show their own text; any other number shows a generic line, so 7 gives
// "...(message 7).".
void HK_ZR_APO_display_failmessage(int number) {
  if (host::fault("HK_ZR_APO_display_failmessage", true)) return;
  static const std::map<int, const char*> kTexts = {
      {4, "Select the A-pillar geometry to be analyzed."},
      {5, "Select the outer edge of the A-pillar that limits the criteria geometry."},
      {8, "The limit point lies where no sight line from the eyellipse reaches it."},
      {10, "Select the pivot point P."},
      {11, "Select the limit point of the A-pillar section."},
  };
  auto it = kTexts.find(number);
  const std::string line = it != kTexts.end() ? std::string(it->second)
                                              : "A-pillar obstruction input is incomplete (message " +
                                                    std::to_string(number) + ").";
  const char* lines[] = {line.c_str()};
  mtErrorDialog("A-Pillar Obstruction", lines, 1);
}

// Maps every point of the data into the vehicle system. Directions are mapped with a zero origin
// so that only the axes turn them; lengths are left as they are.
void ZR_eyllipse_apply_vehicle_csys(ZR_eyellipse_param_s* data, const double origin[3], const double matrix[9]) {
  const double none[3] = {0.0, 0.0, 0.0};
  auto point = [&](double p[3]) {
    double out[3];
    ZR_map_point_abs2csys(origin, matrix, p, out);
    for (int k = 0; k < 3; ++k) p[k] = out[k];
  };
  auto direction = [&](double v[3]) {
    double out[3];
    ZR_map_point_abs2csys(none, matrix, v, out);
    for (int k = 0; k < 3; ++k) v[k] = out[k];
  };
  direction(data->commonDir);
  for (int i = 0; i < 2; ++i) {
    direction(data->axisDir[i]);
    point(data->centroid[i]);
    point(data->q[i]);
  }
  for (int i = 0; i < 4; ++i) point(data->p[i]);
}

bool HK_ZR_APO_is_valid_limit_point(int, int, const ZR_eyellipse_param_s* data, int, const double eye[3],
                                    const double limit[3]) {
  if (host::fault("HK_ZR_APO_is_valid_limit_point", true)) return false;
  if (const nlohmann::json* verdict = host::standInOverride("HK_ZR_APO_is_valid_limit_point"))
    if (verdict->is_boolean()) return verdict->get<bool>();
  return data && data->valid && limit[0] < eye[0];
}

// A missing instance is unsatisfied, and an instance without a "satisfied" output counts as
// satisfied.
bool ZR_is_eyellipse_satisfied(const char* instance, int, void*) {
  if (host::fault("ZR_is_eyellipse_satisfied", true)) return false;
  host::RuleInstance* inst = instanceNamed(instance);
  return inst && flag(*inst, "satisfied", true);
}

// Lists the work part's instances of the class whose "satisfied" output is true or absent. A null
// class matches only an empty name, `module` is ignored, and each name is a host-memory copy.
int ZR_ask_all_rules_satisfied(const char* ruleClass, int module, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  if (int rc = host::fault("ZR_ask_all_rules_satisfied", true)) return rc;
  std::vector<std::string> found;
  if (host::Part* p = host::findPart(host::session().model.workPart))
    for (const host::RuleInstance& r : p->rules)
      if (host::sameName(r.ruleClass, ruleClass ? ruleClass : "") && flag(r, "satisfied", true))
        found.push_back(r.name);
  (void)module;
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * (found.size() + 1)));
  for (std::size_t i = 0; i < found.size(); ++i) (*names)[i] = SM_string_copy(found[i].c_str());
  *count = static_cast<int>(found.size());
  return 0;
}

// ---------------------------------------------------------------------------

int KBL_evaluate_rule_to_value(const char* path, host::RuleValue* value) {
  *value = host::RuleValue();
  if (int rc = host::fault("KBL_evaluate_rule_to_value", true)) return rc;
  std::string param;
  const host::RuleInstance* inst = host::readRulePath(path ? path : "", &param);
  if (!inst) return kEyeNoInstance;
  const std::string* literal = host::ruleValue(*inst, param);
  if (!literal) return 620003;
  try {
    *value = host::parseRuleLiteral(*literal);
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return 0;
}

// An integer item is a tag and gives 0 even when no object has it, with *object left NULL_TAG. A
// reference text is resolved by ZR_RL_ask_object, and any other kind gives 620004.
int ZR_RL_ask_object_tag(const host::RuleValue& item, tag_t* object) {
  *object = NULL_TAG;
  if (item.kind == host::RuleValue::kInteger) {
    tag_t t = static_cast<tag_t>(item.integer);
    if (host::viewObject(t)) *object = t;
    return 0;
  }
  if (item.kind == host::RuleValue::kReference) return ZR_RL_ask_object(item.text.c_str(), object);
  return kEyeWrongType;
}

// The reference text is the tag in decimal, so tag 42 gives "42"; only existing objects can be
// referenced.
int ZR_reference_object(tag_t object, char** text) {
  *text = nullptr;
  if (!host::viewObject(object)) return kNoObject;
  *text = SM_string_copy(std::to_string(object).c_str());
  return 0;
}

// ---------------------------------------------------------------------------

Corvane::FEATURE_RECORD* FREC_create_record(tag_t feature) {
  // Built through the object factory with the class id registered at start-up, then tied to
  // `feature`.
  auto* record = static_cast<FeatureRecord*>(
      Corvane::OM::ObjectFactory::CreateObject(featureRecordClassId, 1, nullptr));
  record->feature = feature;
  return record;
}

tag_t FREC_ask_feature(Corvane::FEATURE_RECORD* record) {
  // Records of other classes carry no feature, so they give NULL_TAG.
  if (!record || !host::classIsA(record->askClassId(), "Corvane::HOST_FEATURE_RECORD")) return NULL_TAG;
  return static_cast<FeatureRecord*>(record)->feature;
}

// True when the record has no feature, or when `feature` has a smaller tag than the record's:
// edited 40 with feature 35 gives true, and 45 gives false.
bool MODL_check_eid_time_stamp(Corvane::FEATURE_RECORD* record, tag_t feature, int) {
  tag_t edited = FREC_ask_feature(record);
  return edited == NULL_TAG || feature < edited;
}

int SUP_ask_suppress_flag(tag_t feature, int* suppressed) {
  *suppressed = 0;
  const host::Entity* e = host::viewObject(feature);
  if (!e || e->type != host::kTypeFeature) return kNoObject;
  const nlohmann::json* it = host::standInOverride("SUP_ask_suppress_flag");
  if (it && it->is_array())
    for (const auto& name : *it)
      if (name.is_string() && name.get<std::string>() == e->name) *suppressed = 1;
  return 0;
}

// A set made here is released with TAG_SET_free.
TAG_set_s* TAG_SET_create() { return new TAG_set_s; }
void TAG_SET_free(TAG_set_s* set) { delete set; }

// Nothing is inserted into the model: the call records the list and, when a set is given, appends
// every tag to it.
int FREC_insert_feature_no_checking(Corvane::FEATURE_RECORD* record, tag_t feature, int count, const tag_t* list,
                                    int option, TAG_set_s* set) {
  if (int rc = host::fault("FREC_insert_feature_no_checking", true)) return rc;
  nlohmann::json listed = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    listed.push_back(list[i]);
    if (set) set->tags.push_back(list[i]);
  }
  host::record({{"insert_features", listed}, {"feature", feature}, {"record", FREC_ask_feature(record)},
                {"option", option}});
  return 0;
}

// Only a feature maps to itself; every other entity gives NULL_TAG.
tag_t MOD_UI_ask_frec_of_disp_entity(tag_t entity) {
  const host::Entity* e = host::viewObject(entity);
  return e && e->type == host::kTypeFeature ? entity : NULL_TAG;
}

// Three lookups in turn: the object is a feature, its owner is a feature, or a rule instance in
// any part lists its tag among the integers of its "children" output, in which case that
// instance's feature is returned.
int MODL_ask_object_feat(tag_t object, tag_t* feature) {
  *feature = NULL_TAG;
  const host::Entity* e = host::viewObject(object);
  if (!e) return kNoObject;
  if (e->type == host::kTypeFeature) {
    *feature = object;
    return 0;
  }
  const host::Entity* owner = host::viewObject(e->owner);
  if (owner && owner->type == host::kTypeFeature) {
    *feature = e->owner;
    return 0;
  }
  for (const auto& [tag, part] : host::session().model.parts)
    for (const host::RuleInstance& r : part.rules) {
      host::RuleValue children = valueOf(r, "children");
      for (const host::RuleValue& c : children.items)
        if (c.kind == host::RuleValue::kInteger && static_cast<tag_t>(c.integer) == object) {
          *feature = r.feature;
          return 0;
        }
    }
  return kNoObject;
}

// The fault point only records the call. Writes the feature's name and, when its owner is a rule
// instance, that instance's name and class to the listing window.
void JAX_INFORMATION_display_feature_details(tag_t feature, int type) {
  host::fault("JAX_INFORMATION_display_feature_details", false);
  const host::Entity* e = host::viewObject(feature);
  std::string name = e ? e->name : "";
  host::record({{"information", name}, {"type", type}});
  LW_write_line(("Feature: " + name).c_str());
  if (e && e->owner != NULL_TAG)
    if (const host::RuleInstance* r = host::findRuleByTag(e->owner)) {
      LW_write_line(("Rule instance: " + r->name).c_str());
      LW_write_line(("Rule class: " + r->ruleClass).c_str());
    }
}

// ---------------------------------------------------------------------------

int DIEDES_UTILS_exist_extract_tag(tag_t line, const XFORM_context_s* context, tag_t* extract) {
  *extract = NULL_TAG;
  // Without a work part or a line there is no extract, but the call still returns 0.
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p || line == NULL_TAG) return 0;
  for (const auto& [tag, e] : p->objects)
    if (isLinkedCurveFeature(e) && sameContext(e, line, context) && !e.children.empty()) {
      *extract = e.children.front();
      return 0;
    }
  return 0;
}

// Makes a LINKED_CURVE feature that stores [line, from, to] for sameContext, plus a line copied
// from the source and owned by that feature.
int PACKAGING_create_linked_curve(tag_t line, const XFORM_context_s* context, tag_t* curve) {
  *curve = NULL_TAG;
  if (int rc = host::fault("PACKAGING_create_linked_curve", true)) return rc;
  host::Session& s = host::session();
  if (!host::findPart(s.model.workPart)) return kNoWorkPart;
  const host::Entity* source = host::viewObject(line);
  if (!source) return kNoObject;
  if (!host::geom::finite(*source)) return host::kNotFiniteCoordinate;
  host::Entity feature;
  feature.type = host::kTypeFeature;
  // The number in the feature's name is the session's next tag at the moment of creation.
  feature.name = "LINKED_CURVE(" + std::to_string(s.nextTag) + ")";
  feature.data = {static_cast<double>(line), static_cast<double>(context ? context->from : NULL_TAG),
                  static_cast<double>(context ? context->to : NULL_TAG)};
  // The source is copied before addObject changes the model, so `source` is not read after that.
  host::Entity copy = *source;
  tag_t featureTag = host::addObject(s.model.workPart, feature);
  // The copy is always a line, owned by the feature, with no children and detached from any
  // occurrence.
  copy.type = host::kTypeLine;
  copy.name = "LINKED_LINE";
  copy.owner = featureTag;
  copy.children.clear();
  copy.occurrenceOf = NULL_TAG;
  copy.partOccurrence = NULL_TAG;
  copy.alive = true;
  *curve = host::addObject(s.model.workPart, copy);
  // The feature's first child is what DIEDES_UTILS_exist_extract_tag returns for the same line and
  // context.
  host::findObject(featureTag)->children.push_back(*curve);
  return 0;
}

// ---------------------------------------------------------------------------

int EXP_ask_variable_name(tag_t expression, char** name) {
  *name = nullptr;
  // Non-expression objects give 630001; the name is a host-memory copy.
  const host::Entity* e = host::viewObject(expression);
  if (!e || e->type != host::kTypeExpression) return kNoObject;
  *name = SM_string_copy(e->name.c_str());
  return 0;
}

// Joins the part name and variable with "_", turns every other non-alphanumeric character into
// "_", then adds the smallest free "_n". "Seat Base" and "H1" give "Seat_Base_H1", or
// "Seat_Base_H1_1" when that is taken. Without a work part no check is made.
int EXP_generate_foreign_name(const char* partDisplayName, const char* variable, char** name) {
  std::string base = std::string(partDisplayName ? partDisplayName : "") + "_" + (variable ? variable : "");
  for (char& c : base)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  const host::Part* p = host::findPart(host::session().model.workPart);
  std::string candidate = base;
  for (int n = 1; p && p->expressions.count(candidate); ++n) candidate = base + "_" + std::to_string(n);
  *name = SM_string_copy(candidate.c_str());
  return 0;
}

// The text is split at its first "=", so "A=B=1" gives the name "A" with the formula "B=1". A
// missing "=" or an empty name gives 1050004 and a taken name 1050003; the formula is not
// evaluated.
int EXP_create_system_exp_tag(const char* text, tag_t* expression) {
  *expression = NULL_TAG;
  if (int rc = host::fault("EXP_create_system_exp_tag", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return kNoWorkPart;
  std::string t = text ? text : "";
  std::size_t eq = t.find('=');
  if (eq == std::string::npos || eq == 0) return kBadName;
  std::string name = t.substr(0, eq);
  std::string formula = t.substr(eq + 1);
  if (p->expressions.count(name)) return kEyeNameTaken;
  // Journalled before the change so an undo mark covers the new expression.
  host::journalExpression(p->tag, name);
  p->expressions[name] = host::Expression{name, formula, "length"};
  host::Entity e;
  e.type = host::kTypeExpression;
  e.name = name;
  *expression = host::addObject(p->tag, e);
  return 0;
}

// Only records the request; the expression itself is unchanged.
int EXP_set_exp_visibility(tag_t expression, bool visible) {
  const host::Entity* e = host::viewObject(expression);
  if (!e || e->type != host::kTypeExpression) return kNoObject;
  host::record({{"expression_visibility", e->name}, {"visible", visible}});
  return 0;
}

// ---------------------------------------------------------------------------

int ZR_create_ellipse(const double center[3], const double axis1[3], const double axis2[3], double start,
                      double end, ZR_curve_p* curve) {
  // Heap curve owned by the caller and released with ZR_free_curve; its start and end parameters
  // are kept as given.
  auto* c = new ZR_curve_s;
  c->kind = c->shape = ZR_curve_s::kEllipse;
  for (int k = 0; k < 3; ++k) {
    c->center[k] = center[k];
    c->axis1[k] = axis1[k];
    c->axis2[k] = axis2[k];
  }
  c->startParam = start;
  c->endParam = end;
  *curve = c;
  return 0;
}

// Heap line owned by the caller, released with ZR_free_curve.
int ZR_create_line(const double start[3], const double end[3], ZR_curve_p* curve) {
  auto* c = new ZR_curve_s;
  c->kind = c->shape = ZR_curve_s::kLine;
  for (int k = 0; k < 3; ++k) {
    c->start[k] = start[k];
    c->end[k] = end[k];
  }
  *curve = c;
  return 0;
}

// A copy whose kind is bcurve; its shape stays that of the source, so drawCurve still draws it
// from the source's points.
int EVC_convert_to_bcurve(const ZR_curve_s* curve, ZR_curve_p* bcurve) {
  auto* c = new ZR_curve_s(*curve);
  c->kind = ZR_curve_s::kBcurve;
  *bcurve = c;
  return 0;
}

void ZR_free_curve(ZR_curve_p curve) { delete curve; }

int DISP_ask_preselection_color() { return overriddenColor("DISP_ask_preselection_color", 186); }
int DISP_ask_selection_color() { return overriddenColor("DISP_ask_selection_color", 36); }

// The fault point only records the call. A null view uses a default spec, and null curves in the
// array are skipped.
void DSS_TEMP_display_curves(const DSS_view_spec_s* view, int count, const ZR_curve_p* curves, int context,
                             int color) {
  host::fault("DSS_TEMP_display_curves", false);
  DSS_view_spec_s v = view ? *view : DSS_view_spec_s();
  for (int i = 0; i < count; ++i)
    if (curves[i]) drawCurve(*curves[i], context, color, v);
}

// Suppression nests as a counter: two suppress calls then one other call leave the display off,
// and only the first off and the last on are recorded. Extra restores at 0 are ignored.
void HK_DISP_set_display(int state) {
  int& off = host::session().displaySuppressed;
  if (state == HK_DISP_SUPPRESS_DISPLAY) {
    if (off++ == 0) host::record({{"display", "off"}});
  } else if (off > 0 && --off == 0) {
    host::record({{"display", "on"}});
  }
}

bool HK_DISP_ask_display() { return host::session().displaySuppressed == 0; }

// Both refresh and regenerate drop every temporary curve drawn so far.
void DISP_refresh() {
  host::session().temporaryDisplay = nlohmann::json::array();
  host::record({{"refresh", true}});
}

void DISP_regenerate_display() {
  host::session().temporaryDisplay = nlohmann::json::array();
  host::record({{"regenerate", true}});
}
