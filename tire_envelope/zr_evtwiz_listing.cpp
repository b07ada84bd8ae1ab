// The tire envelope's settings and inputs listing: the tire envelope keys
// of the defaults file, then every input as the running wizard's steps hold
// it, one listing-window write a line. A line is formatted whole (never cut
// at a buffer's length), so a long path or name lists as it is.
#include "tire_envelope/zr_evtwiz_listing.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/csys.h"
#include "host/curve.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_build.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_motion.h"

namespace {

using namespace Corvane;

// One line of the listing, formatted whole.
void listLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void listLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up `args`, so the second pass needs its own copy; reusing `args`
  // would be undefined.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // The extra byte holds the terminator that vsnprintf writes. A zero or negative (failed) size
  // gives an empty line.
  std::string text(size > 0 ? static_cast<std::size_t>(size) + 1 : 1, '\0');
  if (size > 0) std::vsnprintf(&text[0], text.size(), format, again);
  va_end(again);
  // Dropping the terminator leaves exactly the formatted characters for c_str.
  text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  HK_UI_write_listing_window(text.c_str());
}

const char* flagText(bool on) { return on ? "TRUE" : "FALSE"; }

// ---- the defaults --------------------------------------------------------------

enum class KeyKind { kText, kInteger, kReal };

// One key's line: its value as the wizard takes it, or that the file gives
// none, as for a missing key when its value is none the key's field takes
// (a layer outside the part's, a length of 0). Returns whether it gave one,
// with an integer's value.
bool listKey(const char* key, KeyKind kind, int* integer = nullptr) {
  // Each kind goes through its own default reader, and only a found value is printed. When nothing
  // is found, one "not found" line is written instead.
  bool found = false;
  if (kind == KeyKind::kText) {
    std::string text;
    found = ZR_EVTWIZ_read_default_text(key, &text);
    if (found) listLine("%s: %s\n", key, text.c_str());
  } else if (kind == KeyKind::kInteger) {
    int value = 0;
    found = ZR_EVTWIZ_read_default_integer(key, &value);
    if (found) listLine("%s: %d\n", key, value);
    // `integer` is written only when the key gave a value, so the caller's starting value stands
    // otherwise.
    if (found && integer) *integer = value;
  } else {
    double value = 0.0;
    found = ZR_EVTWIZ_read_default_real(key, &value);
    if (found) listLine("%s: %f\n", key, value);
  }
  if (!found) listLine("%s not found in default file.\n", key);
  return found;
}

// `inch` selects the _EU keys and otherwise the _MU keys. This applies to the sizes, the trim
// distance and the surface tolerance.
void listDefaults(bool inch) {
  listLine("\n --------  Tire Envelope Default Environment Settings -------- \n");
  listKey("ZR_TE_STANDARD_NAMES", KeyKind::kText);
  listKey(inch ? "ZR_TE_STANDARD_SIZES_EU" : "ZR_TE_STANDARD_SIZES_MU", KeyKind::kText);
  listKey("ZR_TE_RADIAL_ANGSTART", KeyKind::kReal);
  listKey("ZR_TE_RADIAL_ANGEND", KeyKind::kReal);
  int layerOption = 2;
  // A missing key leaves the option at 2. Any option other than 1 lists the six separate layer
  // keys, while 1 lists only the wireframe layer.
  if (!listKey("ZR_TE_LAYER_OPTION", KeyKind::kInteger, &layerOption)) layerOption = 2;
  if (layerOption == 1) {
    listKey("ZR_TE_WIREFRAME_LAYER", KeyKind::kInteger);
  } else {
    for (const char* key : {"ZR_TE_TEMPLATE_GEOMETRY_LAYER", "ZR_TE_WHEEL_CSYS_LAYER", "ZR_TE_SECTION_1_LAYER",
                            "ZR_TE_PROFILE_LAYER", "ZR_TE_SPINDLE_LINE_LAYER", "ZR_TE_COMMENTS_LAYER"})
      listKey(key, KeyKind::kInteger);
  }
  // The surface layer is listed under either layer option.
  listKey("ZR_TE_SURFACE_LAYER", KeyKind::kInteger);
  listKey(inch ? "ZR_TE_TRIM_DIST_SPINDLE_EU" : "ZR_TE_TRIM_DIST_SPINDLE_MU", KeyKind::kReal);
  listKey(inch ? "ZR_TE_SURFACE_TOL_EU" : "ZR_TE_SURFACE_TOL_MU", KeyKind::kReal);
  listKey("ZR_TE_CONCAVITY_SENS", KeyKind::kReal);
}

// The rim size names: the standard names, each without trailing blanks,
// then "Custom".
std::vector<std::string> rimNames() {
  // The names are split at each comma, and only trailing blanks, tabs and carriage returns are
  // trimmed. For example, "R15 ,R16" gives "R15", "R16", "Custom". A missing key gives only
  // "Custom", and an empty text gives one empty name before it.
  std::vector<std::string> names;
  std::string all;
  if (ZR_EVTWIZ_read_default_text("ZR_TE_STANDARD_NAMES", &all)) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = all.find(',', start);
      std::string piece = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\r'))
        piece.pop_back();
      names.push_back(piece);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  names.push_back("Custom");
  return names;
}

// ---- the inputs -------------------------------------------------------------------

template <class T>
T* listGroup(ZR_EVTWIZ_app* app, int group) {
  // Null when the group at that index is not a T.
  return dynamic_cast<T*>(app->getGroupAtIndex(group));
}

template <class T>
T* listStep(ZR_EVTWIZ_app* app, int group, int step) {
  // Null when the group is missing or the step at that index is not a T.
  WIZARD_step_group* g = app->getGroupAtIndex(group);
  return g ? dynamic_cast<T*>(g->getStepAtIndex(step)) : nullptr;
}

template <typename Owner>
std::string listText(Owner* owner, void (Owner::*ask)(char**)) {
  // The holder frees the host string when the function returns. The returned std::string is built
  // from `text` before that happens, and a null text gives "".
  char* text = nullptr;
  (owner->*ask)(&text);
  tessun::HostString held(text);
  return text ? text : "";
}

void listPointLine(const char* label, const double p[3]) { listLine("%s: %f, %f, %f\n", label, p[0], p[1], p[2]); }

// The template's points, labelled as the template step shows them.
void listTemplatePoints(int type) {
  // Type 0 reads the MacPherson record (11 points, then 4 stabilizer points numbered on from 12).
  // Types 1 and 2 both read the short-long-arm record (14 points plus 4). Type 3 reads the
  // five-link record (13 points). Any other type lists nothing.
  if (type == 0) {
    const sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
    const std::pair<const char*, const double*> points[] = {
        {"    (1) Bottom of Strut", r->bottom_of_strut},   {"    (2) Ball Joint", r->ball_joint},
        {"    (3) Outer Drive Joint", r->outer_drive_joint}, {"    (4) Inner Drive Joint", r->inner_drive_joint},
        {"    (5) Wheel Center Line", r->wheel_centerline}, {"    (6) Tirerod Outer", r->tirerod_outer},
        {"    (7) Tirerod Inner", r->tirerod_inner},       {"    (8) Strut Center", r->strut_center},
        {"    (9) Bushing Front", r->bushing_front},       {"    (10) Bushing Rear", r->bushing_rear},
        {"    (11) Opposite Inner Joint", r->opposite_inner_joint}};
    for (const auto& [label, p] : points) listPointLine(label, p);
    if (r->use_stabilizer_bar) {
      listLine("    Use Stabilizer Bar\n");
      listPointLine("    (12) Upper Stabilizer Link", r->upper_stabilizer_link);
      listPointLine("    (13) Lower Stabilizer Link", r->lower_stabilizer_link);
      listPointLine("    (14) Stabilizer Bushing", r->stabilizer_bushing);
      listPointLine("    (15) Opposite Bushing", r->opposite_bushing);
    } else {
      listLine("    Not Use Stabilizer Bar\n");
    }
  } else if (type == 1 || type == 2) {
    const sShortLongArm_Suspension* r = ZR_EVTWIZ_ask_sla();
    const std::pair<const char*, const double*> points[] = {
        {"    (1) Ball Joint (lower)", r->ball_joint_lower},   {"    (2) Front Bushing", r->front_bushing_lower},
        {"    (3) Rear Bushing", r->rear_bushing_lower},        {"    (4) Ball Joint (upper)", r->ball_joint_upper},
        {"    (5) Front Bushing", r->front_bushing_upper},      {"    (6) Rear Bushing", r->rear_bushing_upper},
        {"    (7) Lower Shock Center", r->lower_shock_center},  {"    (8) Upper Shock Center", r->upper_shock_center},
        {"    (9) Wheel Centerline", r->wheel_centerline},      {"    (10) Outer Drive Joint", r->outer_drive_joint},
        {"    (11) Tirerod Outer", r->tirerod_outer},           {"    (12) Tirerod Inner", r->tirerod_inner},
        {"    (13) Inner Drive Joint", r->inner_drive_joint},   {"    (14) Opposite Inner Joint", r->opposite_inner_joint}};
    for (const auto& [label, p] : points) listPointLine(label, p);
    if (r->use_stabilizer_bar) {
      listLine("    Use Stabilizer Bar\n");
      listPointLine("    (15) Upper Stabilizer Link", r->upper_stabilizer_link);
      listPointLine("    (16) Lower Stabilizer Link", r->lower_stabilizer_link);
      listPointLine("    (17) Stabilizer Bushing", r->stabilizer_bushing);
      listPointLine("    (18) Opposite Bushing", r->opposite_bushing);
    } else {
      listLine("    Not Use Stabilizer Bar\n");
    }
  } else if (type == 3) {
    const sFiveLinkAxle_Suspension* r = ZR_EVTWIZ_ask_fivelink();
    const std::pair<const char*, const double*> points[] = {
        {"      (1) LCA Front Bushing", r->front_bushing_lca},        {"      (2) LCA Rear Bushing", r->rear_bushing_lca},
        {"      (3) UCA Front Bushing", r->front_bushing_uca},        {"      (4) UCA Rear Bushing", r->rear_bushing_uca},
        {"      (5) Lower Shock Center", r->shock_center_lower},      {"      (6) Upper Shock Center", r->shock_center_upper},
        {"      (7) Lower Bumper Center", r->bumper_center_lower},    {"      (8) Upper Bumper Center", r->bumper_center_upper},
        {"      (9) Wheel Center Pointer", r->wheel_centerline},      {"      (10) Track Inner", r->track_inner},
        {"      (11) Opposite Track Inner", r->opposite_track_inner}, {"      (12) Opposite Lower Bumper", r->opposite_bumper_lower},
        {"      (13) Opposite Upper Bumper", r->opposite_bumper_upper}};
    for (const auto& [label, p] : points) listPointLine(label, p);
  }
}

// The driver steps' rows of the joints-displacement file this run's motion
// wrote (none before a generation made one): up to `pairs` pairs, read by
// the file's line rules; a row for each line that holds a number.
void listJointsFile(int pairs) {
  const std::string& path = ZR_EVTWIZ_ask_joints_file();
  // Nothing is listed when no joints file has been recorded, when the count is zero or negative,
  // or when the file is absent.
  if (path.empty() || pairs <= 0) return;
  int exists = 0;
  if (int rc = CFI_ask_file_exist(path.c_str(), &exists)) ERROR_raise(rc);
  if (!exists) return;
  // A line leaves what it does not hold: no number, no row; no second
  // number, Y 0.
  std::vector<double> x(static_cast<std::size_t>(pairs), std::numeric_limits<double>::quiet_NaN());
  std::vector<double> y(static_cast<std::size_t>(pairs), 0.0);
  // The reader moves one slot per line, blank lines included, and stops after `pairs` lines or at
  // the end of the file. For example, the lines "1 2", "" and "3" list row 0 as (1, 2) and row 2
  // as (3, 0), with no row 1.
  ZR_EVTWIZ_read_joints_file(path.c_str(), x.data(), y.data(), pairs);
  for (int j = 0; j < pairs; ++j)
    if (!std::isnan(x[static_cast<std::size_t>(j)]))
      listLine("  %d         %f          %f\n", j, x[static_cast<std::size_t>(j)], y[static_cast<std::size_t>(j)]);
}

void listDriverBlock(ZR_EVTWIZ_app* app, bool shockDriver) {
  // The driver step is step 9 of group 3; its limits and steps are asked before the branch.
  auto* driver = listStep<ZR_EVTWIZ_driver_step>(app, 3, 9);
  const ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  double steeringUpper = 0, steeringLower = 0, jouceUpper = 0, jouceLower = 0;
  int steeringSteps = 0, jouceSteps = 0;
  driver->askSteering(&steeringUpper, &steeringLower, &steeringSteps);
  driver->askJouce(&jouceUpper, &jouceLower, &jouceSteps);
  const int graph = driver->askGraphNo();
  // The shock driver (the five-link template) lists its roll angle and shock travel. The other
  // drivers list the graph, the two joints and their limits.
  if (shockDriver) {
    double jounce = 0, rebound = 0;
    int steps = 0;
    driver->askShockDriver(&jounce, &rebound, &steps);
    listLine("Roll Angle: %f\n", driver->askRollAngle());
    listLine("Jounce: %f\n", jounce);
    listLine("Rebound: %f\n", rebound);
    listLine("Steps: %d\n", steps);
  } else {
    listLine("Select Graph No: %d\n", graph);
    const std::string steering = listText(driver, &ZR_EVTWIZ_driver_step::askSteeringJointName);
    const std::string jouce = listText(driver, &ZR_EVTWIZ_driver_step::askJouceJointName);
    const bool xToY = driver->askXtoY();
    listLine("%s joint associated with %s axis.\n", steering.c_str(), xToY ? "X" : "Y");
    listLine("%s joint associated with %s axis.\n", jouce.c_str(), xToY ? "Y" : "X");
    // The limits come from the last generation; X is the first pair.
    const double first[2] = {results->lower1, results->upper1};
    const double second[2] = {results->lower2, results->upper2};
    const double* steeringLimits = xToY ? first : second;
    const double* jouceLimits = xToY ? second : first;
    listLine("%s Lower Limit: %f\n", steering.c_str(), steeringLimits[0]);
    listLine("%s Upper Limit: %f\n", steering.c_str(), steeringLimits[1]);
    listLine("%s Steps: %d\n", steering.c_str(), xToY ? steeringSteps : jouceSteps);
    listLine("%s Lower Limit: %f\n", jouce.c_str(), jouceLimits[0]);
    listLine("%s Upper Limit: %f\n", jouce.c_str(), jouceLimits[1]);
    // Graph 6 lists no second step count. Its rows below repeat the single value values2[0].
    if (graph != 6) listLine("%s Steps: %d\n", jouce.c_str(), xToY ? jouceSteps : steeringSteps);
    if (graph == 2 || graph == 3 || graph == 6) listLine("Percentage: %f\n", driver->askLocPercent());
    if (graph == 4) {
      listLine("A: %f\n", driver->askLocationA());
      listLine("B: %f\n", driver->askLocationB());
    }
  }
  listLine("Spindle Axis: \n");
  listPointLine("    Spindle Point", results->spindle_point);
  listLine("    Wheel Point: %f %f %f\n", results->wheel_point[0], results->wheel_point[1], results->wheel_point[2]);
  if (results->count > 0) {
    listLine("Driver Steps: X                Y\n");
    if (shockDriver) {
      // The shock driver's rows come from the joints file, which holds the passes one after
      // another. Up to five times this run's position count are read.
      listJointsFile(5 * results->count);
    } else {
      for (int j = 0; j < results->count; ++j)
        listLine("  %d         %f          %f\n", j, results->values1[j],
                 graph == 6 ? results->values2[0] : results->values2[j]);
    }
  } else if (!shockDriver && app->askMode() == 1) {
    char* name = nullptr;
    app->askEnvelopeName(&name);
    tessun::HostString held(name);
    const std::string path = std::string("Root:") + (name ? name : "") + ":evt_driver_step_xy_value:";
    int count = 0;
    double* values = nullptr;
    const int rc = ZR_RL_ask_number_list(path.c_str(), &count, &values);
    tessun::HostArray<double> heldValues(values);
    // A parameter that is not found reads as no values, so no header or rows are written.
    if (!tessun::ruleParameterFound(rc)) count = 0;
    if (count > 0 && values) {
      listLine("Driver Steps: X                Y\n");
      // Values are taken in X, Y pairs, and row numbers count pairs. With 5 values, rows 0 and 1
      // use values 0 to 3, and value 4 is not listed.
      for (int j = 0; j + 1 < count; j += 2) listLine("  %d         %f          %f\n", j / 2, values[j], values[j + 1]);
    }
  }
}

// A curve's two ends, by its parameter range.
void curveEnds(tag_t curve, double start[3], double end[3]) {
  double range[2] = {0.0, 1.0};
  int periodic = 0;
  // The range comes from the host. Its two bounds give the points at the curve's start and end.
  if (int rc = HK_CURVE_ask_parameterization(curve, range, &periodic)) ERROR_raise(rc);
  if (int rc = HK_CURVE_evaluate_curve(curve, range[0], start)) ERROR_raise(rc);
  if (int rc = HK_CURVE_evaluate_curve(curve, range[1], end)) ERROR_raise(rc);
}

void listSpindleLines(ZR_EVTWIZ_app* app) {
  auto* step = listStep<ZR_EVTWIZ_spinlines_step>(app, 3, 8);
  // A wheel end of 1 puts the wheel point at the curve's end and the spindle point at its start;
  // any other value reverses this.
  const bool wheelAtEnd = step->askWheelEnd() == 1;
  double spindle[3] = {0, 0, 0}, wheel[3] = {0, 0, 0};
  tag_t design = NULL_TAG;
  const std::string handle = listText(step, &ZR_EVTWIZ_spinlines_step::askSpindleDesignHandle);
  if (int rc = ZR_ask_handle_tag(handle.c_str(), &design)) ERROR_raise(rc);
  // A handle that resolves to no tag lists both points as zeros.
  if (design != NULL_TAG) {
    double start[3], end[3];
    curveEnds(design, start, end);
    for (int k = 0; k < 3; ++k) {
      spindle[k] = wheelAtEnd ? start[k] : end[k];
      wheel[k] = wheelAtEnd ? end[k] : start[k];
    }
  }
  listLine("Spindle line in design position: \n");
  listPointLine("    Spindle Point", spindle);
  listPointLine("    Wheel Point", wheel);
  int count = 0;
  char** handles = nullptr;
  step->askSpinLinesHandle(&count, &handles);
  // The holder takes the handle array and its strings as they are returned, and frees them when
  // the function exits.
  tessun::HostStringArray held;
  *held.count() = count;
  *held.strings() = handles;
  if (held.size() == 0) return;
  listLine("Spindle Lines: X                Y                Z\n");
  for (int i = 0; i < held.size(); ++i) {
    tag_t line = NULL_TAG;
    if (int rc = ZR_ask_handle_tag(held.data()[i], &line)) ERROR_raise(rc);
    double s[3] = {0, 0, 0}, w[3] = {0, 0, 0};
    if (line != NULL_TAG) {
      double start[3], end[3];
      curveEnds(line, start, end);
      for (int k = 0; k < 3; ++k) {
        s[k] = wheelAtEnd ? start[k] : end[k];
        w[k] = wheelAtEnd ? end[k] : start[k];
      }
    }
    // Each row lists the wheel point's X, Y, Z first, then the spindle point's.
    listLine("  %d         %f     %f     %f     %f     %f     %f\n", i, w[0], w[1], w[2], s[0], s[1], s[2]);
  }
}

void listInputs(ZR_EVTWIZ_app* app) {
  listLine("\n --------  Tire Envelope Inputs -------- \n");
  auto* welcome = listGroup<ZR_EVTWIZ_wel_group>(app, 0);
  const bool motionEnvelope = welcome->askMotionEnvelope();
  listLine("Create motion envelope: %s\n", flagText(motionEnvelope));
  listLine("Load clearance browser: %s\n", flagText(welcome->askClearanceBrowser()));
  // With neither output chosen, only the two flags are listed.
  if (!motionEnvelope && !welcome->askClearanceBrowser()) return;
  listLine("Comment: \n");
  int count = 0;
  char** lines = nullptr;
  welcome->askComment(&count, &lines);
  tessun::HostStringArray comment;
  *comment.count() = count;
  *comment.strings() = lines;
  for (int i = 0; i < comment.size(); ++i) listLine("          %s\n", comment.data()[i] ? comment.data()[i] : "");

  // Part option 0 builds in the current work part. Any other value lists the study and master
  // parts.
  if (listGroup<ZR_EVTWIZ_study_group>(app, 1)->askPartOption() == 0) {
    listLine("Create envelope in current work part.\n");
  } else {
    listLine("Create envelope in study part: %s\n",
             listText(listStep<ZR_EVTWIZ_part_step>(app, 1, 0), &ZR_EVTWIZ_part_step::askStudyPart).c_str());
    listLine("Master part is: %s\n",
             listText(listStep<ZR_EVTWIZ_master_step>(app, 1, 1), &ZR_EVTWIZ_master_step::askMasterPart).c_str());
  }

  auto* object = listGroup<ZR_EVTWIZ_obj_group>(app, 2);
  // Definition 0 is the tire given as bodies; any other value lists the 2D profile and the rim.
  if (object->askDefinition() == 0) {
    listLine("Select Tire Objs from the part.\n");
    listLine(listStep<ZR_EVTWIZ_object_step>(app, 2, 1)->askObjFilter() == 0 ? "Use Sheet Type to select Tire Objs.\n"
                                                                              : "Use Solid Type to select Tire Objs.\n");
    if (const tag_t csys = object->askTireCSYS()) {
      tag_t matrixTag = NULL_TAG;
      // When the coordinate system has no matrix tag, the identity matrix is listed.
      double origin[3] = {0, 0, 0}, m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
      if (int rc = HK_CSYS_ask_csys_info(csys, &matrixTag, origin)) ERROR_raise(rc);
      if (matrixTag != NULL_TAG)
        if (int rc = HK_CSYS_ask_matrix_values(matrixTag, m)) ERROR_raise(rc);
      listLine("Tire Objs WCS origin: %f, %f, %f\n", origin[0], origin[1], origin[2]);
      listLine("Tire Objs WCS matrix: %f, %f, %f\n", m[0], m[1], m[2]);
      listLine("                      %f, %f, %f\n", m[3], m[4], m[5]);
      listLine("                      %f, %f, %f\n", m[6], m[7], m[8]);
    }
  } else {
    auto* profile = listStep<ZR_EVTWIZ_profile_step>(app, 2, 3);
    if (profile->askProfileOption() != 0) {
      listLine("Load profile curve from part: %s\n", listText(profile, &ZR_EVTWIZ_profile_step::askProfilePart).c_str());
      listLine("Selected sketch name: %s\n", listText(profile, &ZR_EVTWIZ_profile_step::askSketchName).c_str());
    } else {
      listLine("Select Tire Profile Curves from the part.\n");
    }
    auto* wheel = listStep<ZR_EVTWIZ_wheel_step>(app, 2, 4);
    const std::vector<std::string> names = rimNames();
    const int option = wheel->askRimOption();
    // A rim option beyond the names lists the last, "Custom".
    const std::string& rim = option >= 0 && option < static_cast<int>(names.size()) ? names[option] : names.back();
    listLine("Rim diameter Name: %s\n", rim.c_str());
    listLine("Rim diameter: %f\n", wheel->askRimDiameter());
    listLine("Mirror: %s\n", flagText(wheel->askRimMirror()));
  }
  listLine("Wheel Centerline Shift: %f\n", object->askWheelOffset());

  auto* motion = listGroup<ZR_EVTWIZ_motion_group>(app, 3);
  auto* selection = listStep<ZR_EVTWIZ_selection_step>(app, 3, 1);
  const int option = motion->askMotionOption();
  const int templateType = motion->askTemplateType();
  // The two chosen drive joints are listed only when the driver step reports more than two drive
  // joints.
  auto driveJointLines = [&] {
    if (listStep<ZR_EVTWIZ_driver_step>(app, 3, 9)->askDriveJointCount() <= 2) return;
    auto* choose = listStep<ZR_EVTWIZ_choose_step>(app, 3, 7);
    listLine("select drive joint1: %s\n", listText(choose, &ZR_EVTWIZ_choose_step::askSelName1).c_str());
    listLine("select drive joint2: %s\n", listText(choose, &ZR_EVTWIZ_choose_step::askSelName2).c_str());
  };
  const std::string item = listText(selection, &ZR_EVTWIZ_selection_step::askItemName);
  // The options: 0 is a spindle file, 1 is spindle lines, 2 is a scenario model, 3 is a suspension
  // template, and 4 is a motion path object. Any other value lists no motion.
  switch (option) {
    case 0:
      listLine("Load from existing Spindle File.\n");
      listLine("Spindle file: %s\n", listText(selection, &ZR_EVTWIZ_selection_step::askSpindleFile).c_str());
      break;
    case 1:
      listSpindleLines(app);
      break;
    case 2:
      listLine("Select existing scenario model.\n");
      listLine("scenario motion model: %s\n", item.c_str());
      driveJointLines();
      // Template type 3 (five-link) selects the shock driver block, also for a scenario. The
      // motion path option (case 4) never uses it.
      listDriverBlock(app, templateType == 3);
      break;
    case 3:
      listLine("Create motion from suspension template.\n");
      listLine("Suspension template: %s\n", item.c_str());
      listTemplatePoints(templateType);
      listDriverBlock(app, templateType == 3);
      break;
    case 4:
      listLine("Select motion path object.\n");
      listLine("Motion path: %s\n", item.c_str());
      driveJointLines();
      listDriverBlock(app, false);
      break;
    default:
      break;
  }

  // The smoothness, angle and offset lines appear only when the motion envelope is being created.
  if (!motionEnvelope) return;
  listLine("ConCav Sensitivity: %f\n", listStep<ZR_EVTWIZ_smooth_step>(app, 4, 0)->askConCavSensi());
  auto* angles = listStep<ZR_EVTWIZ_angle_step>(app, 4, 1);
  listLine("Start angle: %f\n", angles->askStartAngle());
  listLine("End angle: %f\n", angles->askEndAngle());
  const ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  if (listStep<ZR_EVTWIZ_offset_step>(app, 4, 2)->askEnvelopeOffset()) {
    if (table->num_sections > 0) {
      listLine("Offset values:\n");
      // The section and value counts are capped at the table's limits, so counts larger than the
      // arrays are never read past.
      for (int s = 0; s < std::min(table->num_sections, ZR_EVTWIZ_MAX_SECTIONS); ++s) {
        std::string row;
        char number[64];
        std::snprintf(number, sizeof number, "          %f", table->section_angles[s]);
        row += number;
        for (int k = 0; k < std::min(table->num_offset_values[s], ZR_EVTWIZ_MAX_SECTION_VALUES); ++k) {
          std::snprintf(number, sizeof number, ", %f", table->offset_values[s][k]);
          row += number;
        }
        listLine("%s\n", row.c_str());
      }
    }
  } else {
    listLine("Offsets are not used.\n");
  }
}

}  // namespace

void ZR_EVTWIZ_output_to_listing_window() {
  // The API bracket is closed on both the normal and the exception path.
  ZR_UTIL_begin_api();
  ZR_EVTWIZ_app* built = nullptr;
  try {
    HK_UI_open_listing_window();
    int units = 0;
    // Units 2 selects the inch keys of the defaults.
    if (int rc = HK_PART_ask_units(CONTEXT_ask_work_part(), &units)) ERROR_raise(rc);
    listDefaults(units == 2);
    ZR_EVTWIZ_app* app = ZR_EVTWIZ_ask_current_app();
    // Without a running wizard the listing shows a fresh wizard's values,
    // which exists for this call only.
    if (!app) app = built = ZR_EVTWIZ_build_wizard();
    listInputs(app);
  } catch (...) {
    // A wizard built just for this listing is deleted before the rethrow. The quiet release keeps
    // a failed delete from replacing the original exception.
    if (built) tessun::releaseQuietly([built] { OM_delete_object(built); });
    ZR_UTIL_end_api();
    throw;
  }
  if (built) OM_delete_object(built);
  ZR_UTIL_end_api();
}
