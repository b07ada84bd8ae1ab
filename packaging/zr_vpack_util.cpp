// The packaging writers. Each writer states its feature as a row (rule
// class, base name, undo mark, status text) and a list of parameters; the
// writing protocol, the search for the occupant's existing child and the
// rule-language formatting are shared below.
#include "packaging/zr_vpack_util.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/packaging.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"

namespace {

// The source name given with every error report and with the undo mark's set-failure report.
constexpr const char* kSourceName = "zr_vpack_util";
constexpr const char* kEyellipseClass = "%kz_zr_extract_eyellipse";
constexpr const char* kUtilSteeringClass = "%kz_zr_sae_steering_wheel_position";
constexpr const char* kOccupantStatus = "creating/updating H-Point Design Tool...";
constexpr const char* kNumberParameter = "Number Modifiable Parameter";
constexpr const char* kIntegerParameter = "Integer Modifiable Parameter";
// The code of a write refused before it reached the host: a referenced
// child the occupant does not have.
constexpr int kMissingReference = 3770301;

using UtilParams = std::vector<std::pair<std::string, std::string>>;

// Turns a nonzero host code into the host error; inside runProtected that error is reported and
// rolled back instead of reaching the caller.
void utilCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// The rule-language reference to an instance of the root, as the child classes' reference
// parameters take it.
std::string reference(const std::string& name) { return "Root:" + name + ":"; }

// Runs one writer inside its own important undo mark: a host failure is
// reported here, `onFailure` run and the model rolled back to the mark; the
// caller goes on as after a write, its own work kept. Only a mark that
// cannot be set (nothing written yet) or a roll-back that fails reaches the
// caller.
// True when the body ran to its end: false after a failure it reported and
// rolled back.
bool runProtected(const char* markName, const char* status, const std::function<void()>& body,
                  const std::function<void()>& onFailure = nullptr) {
  // Stays false unless the body ran to its end without an error.
  bool done = false;
  // The delete writers pass a null status and show no status text.
  if (status) mtStatusArea(status);
  try {
    // Nothing is written when the mark cannot be set: reported, and the
    // part is left as it is.
    tessun::InnerMark mark(markName, true, tessun::MarkSetFailure::kReport, kSourceName, __LINE__);
    mark.deletingLaterMarks();
    try {
      body();
      mark.restoreImportance();
      done = true;
    } catch (const Corvane::Error::Exception& e) {
      // The error is reported first, then the caller's clean-up runs, then the model is rolled
      // back to the mark; a failing roll-back becomes a new error that leaves through the outer
      // handler.
      e.report(kSourceName, __LINE__);
      if (onFailure) onFailure();
      if (int rc = mark.undo()) throw Corvane::Error::Exception(rc, "Operation failed to undo");
    }
    // Reached both after success and after a rolled-back failure, so the mark stays in the undo
    // list either way.
    mark.keep();
  } catch (...) {
    mtClearStatusArea();
    throw;
  }
  mtClearStatusArea();
  return done;
}

// A host name list, released on every way out.
struct NameList {
  // Filled by a host ask call; the destructor frees each name and then the array, even when the
  // ask raised.
  int count = 0;
  char** names = nullptr;
  ~NameList() {
    for (int i = 0; i < count; ++i) SM_free(names[i]);
    SM_free(names);
  }
  // Copies the names into owned strings, so the result outlives the list's release.
  std::vector<std::string> vec() const { return std::vector<std::string>(names, names + count); }
};

// The occupant's children of one rule class, as names without the "Root:" prefix; empty when it
// has none.
std::vector<std::string> children(const char* occupant, const char* ruleClass) {
  NameList list;
  utilCheck(ZR_SAEWIZ_ask_child_instance(occupant, ruleClass, &list.count, &list.names));
  return list.vec();
}

// Whether the element of the child's Options list is true.
bool hasRole(const std::string& child, int element) {
  int count = 0;
  bool* values = nullptr;
  // The child's Options is read as a boolean list; e.g. {False, True, False} with element 1 gives
  // true.
  int rc = ZR_RL_ask_boolean_list(("Root:" + child + ":Options:").c_str(), &count, &values);
  // An element past the list's end counts as false rather than reading outside it.
  bool result = rc == 0 && element < count && values[element];
  // The host list is freed before a failing code is raised, so a failed ask does not leak it.
  SM_free(values);
  utilCheck(rc);
  return result;
}

// The occupant's eyellipse-class child of a role (the element of its Options
// list that is true): the last one for the writers of that role, the first
// for the writers that refer to it. Empty when there is none.
std::string roleChild(const char* occupant, int element, bool last) {
  std::string found;
  // With `last` each match overwrites `found`, so the final match wins; without it the loop stops
  // at the first. E.g. children A and B both of role 0: last gives B, first gives A.
  for (const std::string& child : children(occupant, kEyellipseClass)) {
    if (!hasRole(child, element)) continue;
    found = child;
    if (!last) break;
  }
  return found;
}

// The reference to a child another one needs; a missing child refuses the
// write, which would otherwise refer to no instance.
std::string requiredReference(const std::string& child, const char* what) {
  // The thrown code is caught by runProtected like a host failure: reported, rolled back, and the
  // child left unwritten.
  if (child.empty()) throw Corvane::Error::Exception(kMissingReference, std::string("The occupant has no ") + what);
  return reference(child);
}

// The occupant's steering wheel when it has exactly one, else empty.
std::string soleSteeringWheel(const char* occupant) {
  std::vector<std::string> wheels = children(occupant, kUtilSteeringClass);
  // None, or two and more wheels, give an empty name: the callers then do without a wheel
  // reference.
  return wheels.size() == 1 ? wheels[0] : std::string();
}

std::string newName(const char* base) {
  char* name = nullptr;
  // Asks the host for the next free rule name built on the base name.
  int rc = CK_RL_auto_get_next_rule_name(base, &name);
  // The name is copied before it is freed; a success with a null name yields an empty string.
  std::string result = rc == 0 && name ? name : "";
  SM_free(name);
  utilCheck(rc);
  return result;
}

void writeInstance(const std::string& name, const char* ruleClass, const UtilParams& params) {
  // Parallel arrays of pointers into `params`, which outlives the create call; the count passed is
  // the number of pairs.
  std::vector<const char*> names, values;
  for (const auto& p : params) {
    names.push_back(p.first.c_str());
    values.push_back(p.second.c_str());
  }
  // Creates or overwrites the child rule of that name under the work part's root with every
  // parameter in one call.
  utilCheck(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "Root:", name.c_str(), ruleClass,
                                static_cast<int>(params.size()), names.data(), values.data()));
}

using Refs = ZR_vpack_child_refs;
using RefRow = tessun::ParamRow<Refs>;
using RefRows = std::vector<RefRow>;

// The rows of a child's references: the ownership pair, the occupant's
// steering wheel under the names the classes read it by, the EEC points,
// the eyellipse and the hand reach's envelopes (the fourth, the classes'
// own, always off).
const RefRow kOccApp("isOccApp", tessun::Literal::kFlagTitle, [](const Refs&) { return tessun::RuleValue(true); });
// The occupant's reference, which writeChild sets before any refer callback runs.
const RefRow kHpd("hpd", tessun::Literal::kText, &Refs::occupant);
const RefRows kOwnedRows = {kOccApp, kHpd};
const RefRows kOwnedSteeredRows = {kOccApp, kHpd,
                                   {"swc_instance", tessun::Literal::kText, &Refs::wheel, &Refs::wheelGiven}};
const RefRows kEecPointsRows = {
    kOccApp, kHpd,
    {"Options", tessun::Literal::kText, [](const Refs&) { return tessun::RuleValue("{False, False, True}"); }}};
const RefRows kDpCheckerRows = {{"steer_wheel_instance", tessun::Literal::kText, &Refs::wheel, &Refs::wheelGiven},
                                kOccApp, kHpd};
// The hand reach takes the wheel without a given flag: its writer refuses before a write when
// there is no single wheel.
const RefRows kHandReachRows = {
    {"steering_wheel", tessun::Literal::kText, &Refs::wheel},
    kOccApp,
    kHpd,
    {"Envelope_Type", tessun::Literal::kText,
     [](const Refs& r) {
       // E.g. threeFinger only: a title-spelled true, two title-spelled falses, then the fourth
       // false spelled in upper case.
       std::vector<std::string> flags;
       for (bool on : r.envelopes) flags.push_back(tessun::ruleFlag(on, tessun::Spelling::kTitle));
       flags.push_back(tessun::ruleFlag(false, tessun::Spelling::kUpper));
       return tessun::RuleValue(tessun::ruleList(flags, ", "));
     }},
};
const RefRows kEecReferenceRows = {kHpd, kOccApp, {"eec_points", tessun::Literal::kText, &Refs::eecPoints}};
const RefRows kVisionAngleRefRows = {kHpd, kOccApp, {"Eye", tessun::Literal::kText, &Refs::eyellipse}};

// A child feature of an occupant.
struct ChildWriter {
  // The class searched for the existing child and written as the new one's class.
  const char* ruleClass;
  // The base of a new instance's name and the key of ZR_VPACK_child_reference_rows.
  const char* base;
  // The name of the undo mark runProtected sets for the write.
  const char* mark;
  // The status text shown while the write runs.
  const char* status;
  bool updateWhenNew;  // the model update runs for a new instance whatever the flag
  int role;            // the Options element of the eyellipse-class role; -1 for other classes
  const RefRows* refs;  // the parameters of its references, before its own
};

// Writes the child: under the existing child's name (the last of its role
// for an eyellipse-class child, else the first) or under a new name. Its
// references come from `refer` (given: the occupant's), which may refuse
// the write by returning false (nothing is written); the child's own
// parameters after them from `own`.
// True when the child was written.
bool writeChild(const char* occupant, const ChildWriter& w, bool update, const std::function<bool(Refs&)>& refer,
                const std::function<void(UtilParams&)>& own = nullptr) {
  // Kept apart from runProtected's result: a refusing refer callback ends the body normally, so
  // the body counts as done although nothing was written.
  bool written = false;
  const bool done = runProtected(w.mark, w.status, [&] {
    std::string name;
    // The three eyellipse-class writers share one class and are told apart by their Options role,
    // so they look up their own role's last child.
    if (w.role >= 0) {
      name = roleChild(occupant, w.role, true);
    } else {
      std::vector<std::string> existing = children(occupant, w.ruleClass);
      if (!existing.empty()) name = existing[0];
    }
    // No existing child means a new instance under a fresh name.
    bool created = name.empty();
    if (created) name = newName(w.base);
    Refs refs;
    refs.occupant = reference(occupant);
    // A refusal returns before any parameter is built; the mark is still kept, with nothing in it.
    if (refer && !refer(refs)) return;
    UtilParams params;
    // Reference rows come first, then the child's own parameters, in the order of their row
    // tables.
    zrvpack::addRows(*w.refs, refs, params);
    if (own) own(params);
    writeInstance(name, w.ruleClass, params);
    // E.g. the eyellipse (updateWhenNew true) updates the model when it is created even with
    // `update` false; the head contour updates only when asked.
    if (update || (created && w.updateWhenNew)) utilCheck(UPDATE_do_update());
    written = true;
  });
  return done && written;
}

// Writes one real parameter of the occupant when it differs from the
// instance's by more than the tolerance; true when it wrote.
bool writeNumberIfChanged(const std::string& occupant, const char* param, double value, double tolerance) {
  double current = 0.0;
  // A missing parameter makes the ask fail and raises, before any comparison.
  utilCheck(ZR_RL_ask_number(("root:" + occupant + ":" + param + ":").c_str(), &current));
  // E.g. current 650.0 and value 650.00005 with tolerance 1e-4: the difference is within it and
  // nothing is written.
  if (std::fabs(current - value) <= tolerance) return false;
  // The parameter is rewritten as a number modifiable rule holding the new value.
  utilCheck(ZR_RL_create_rule(("root:" + occupant + ":").c_str(), param, kNumberParameter,
                              tessun::ruleNumber(value).c_str()));
  return true;
}

bool writeIntegerIfChanged(const std::string& occupant, const char* param, int value) {
  int current = 0;
  utilCheck(ZR_RL_ask_integer(("root:" + occupant + ":" + param + ":").c_str(), &current));
  // Integers are compared exactly: any difference writes.
  if (current == value) return false;
  utilCheck(ZR_RL_create_rule(("root:" + occupant + ":").c_str(), param, kIntegerParameter,
                              tessun::ruleInteger(value).c_str()));
  return true;
}

void updateSingle(const char* occupant, const char* mark, const char* param, double value) {
  runProtected(mark, kOccupantStatus, [&] {
    // A null occupant is read as an empty name; the model is updated only when the value was
    // written.
    if (writeNumberIfChanged(occupant ? occupant : "", param, value, 1e-10)) utilCheck(UPDATE_do_update());
  });
}

// The eyellipse and steering wheel writers update the model when they create; all others update
// only on request.
const ChildWriter kEyellipse = {kEyellipseClass, "sae_eyellipse", "Create SAE Eyellipse",
                                "creating/updating Eyellipse...", true, 0, &kOwnedSteeredRows};
const ChildWriter kHeadContour = {kEyellipseClass, "head_contour", "Create HEAD CONOUTR",
                                  "creating/updating Head Contour or Head Clearance...", false, 1, &kOwnedSteeredRows};
// Roles 0, 1 and 2 of the shared eyellipse class: eyellipse, head contour and EEC points.
const ChildWriter kEecPoints = {kEyellipseClass, "eec_vision", "Create EEC Points",
                                "creating/updating EEC Vision Points...", false, 2, &kEecPointsRows};
const ChildWriter kSteeringWheel = {kUtilSteeringClass, "sae_steer", "Create SAE STEER",
                                    "creating/updating Steering Wheel...", true, -1, &kOwnedRows};
const ChildWriter kDpChecker = {"%kz_zr_sae_dp_checker", "dp_checker", "Create TWOD MANIKIN",
                                "creating/updating Driver Position Checker...", false, -1, &kDpCheckerRows};
const ChildWriter kSeatDimension = {"%kz_zr_sae_seat_position", "seat_dimension", "Create SEAT DIMENSION",
                                    "creating/updating Seat Dimension...", false, -1, &kOwnedRows};
const ChildWriter kSeatlines = {"%kz_zr_extract_seatlines", "seatlines", "Create SEATLINES",
                                "creating/updating Driver Seat Position Curves...", false, -1, &kOwnedRows};
const ChildWriter kHipTravel = {"%kz_zr_sae_hip_track_travel_graph", "hip_travel", "Create HIP TRAVEL",
                                "creating/updating Hip Point Track Travel...", false, -1, &kOwnedRows};
const ChildWriter kSeatBelt = {"%kz_zr_extract_seatbelt", "seat_belt_anchorage", "Create SEAT BELT",
                               "creating/updating Seat Belt Anchorage...", false, -1, &kOwnedRows};
const ChildWriter kHandReach = {"%kz_zr_extract_hand_reach", "hand_reach", "Create HAND REACH",
                                "creating/updating Hand Reach...", false, -1, &kHandReachRows};
const ChildWriter kRearView = {"%kz_zr_sae_rear_view", "sae_rear_view", "Create Profiles",
                               "creating/updating Rear View Profile...", false, -1, &kOwnedRows};
const ChildWriter kSideView = {"%kz_zr_sae_side_view", "sae_side_view", "Create Side View",
                               "creating/updating Floor Covering Dimension or Knee Clearance...", false, -1,
                               &kOwnedRows};
const ChildWriter kVisionAngle = {"%kz_zr_sae_vision_angle", "sae_vision_angle", "Create Front View",
                                  "creating/updating View Angle...", false, -1, &kVisionAngleRefRows};
const ChildWriter kStomach = {"%kz_zr_extract_stomach", "stomach_contour", "Create STOMACH",
                              "creating/updating Stomach Contour...", false, -1, &kOwnedRows};
const ChildWriter kShinKnee = {"%kz_zr_extract_shin_knee", "shin_knee_contour", "Create SHIN KNEE",
                               "creating/updating Shin Knee Contour...", false, -1, &kOwnedRows};
const ChildWriter kEecWind = {"%kz_zr_eec_vision_wind", "eec_vision_wind", "Create EEC Wind",
                              "creating/updating Windshield Datum Points(EEC)...", false, -1, &kEecReferenceRows};
const ChildWriter kEecObstruction = {"%kz_zr_eec_vision_obstruction", "eec_vision_obstruction",
                                     "Create EEC Obstruction", "creating/updating No Obstruction Area(EEC)...",
                                     false, -1, &kEecReferenceRows};

// A child of the occupant's references only.
void writeReferencesOnly(const char* occupant, const ChildWriter& w, bool update) {
  // No refer and no own callback: the child gets its reference rows only.
  writeChild(occupant, w, update, nullptr);
}

// The steering wheel of the eyellipse and head contour: only for the first
// standard and an occupant with exactly one steering wheel.
bool referSteeringWheel(const char* occupant, int standard, Refs& r) {
  // Any standard but 0 writes no wheel, even when the occupant has exactly one.
  const std::string wheel = standard == 0 ? soleSteeringWheel(occupant) : std::string();
  r.wheelGiven = !wheel.empty();
  if (r.wheelGiven) r.wheel = reference(wheel);
  // Never refuses: a missing wheel only leaves wheelGiven false.
  return true;
}

// The EEC windshield children refer to the occupant's first EEC points.
void writeEecChild(const char* occupant, const ChildWriter& w, bool update) {
  writeChild(occupant, w, update, [&](Refs& r) {
    // The first EEC points child is the one referred to; without one the write is refused and
    // rolled back.
    r.eecPoints = requiredReference(roleChild(occupant, 2, false), "EEC vision points");
    return true;
  });
}

// Every child writer, for the look-up of its reference rows by base name.
const ChildWriter* const kChildWriters[] = {
    &kEyellipse, &kHeadContour, &kEecPoints,   &kSteeringWheel, &kDpChecker, &kSeatDimension,
    &kSeatlines, &kHipTravel,   &kSeatBelt,    &kHandReach,     &kRearView,  &kSideView,
    &kVisionAngle, &kStomach,   &kShinKnee,    &kEecWind,       &kEecObstruction,
};

using zrvpack::addRows;

// {a, b, c}: literals joined as the occupant's child classes read their lists.
std::string childList(const std::vector<std::string>& elements) { return tessun::ruleList(elements, ", "); }

// Each flag spelled in title case and joined into one rule list.
std::string titleFlags(std::initializer_list<bool> flags) {
  std::vector<std::string> elements;
  for (bool f : flags) elements.push_back(tessun::ruleFlag(f, tessun::Spelling::kTitle));
  return childList(elements);
}

using EyeHead = ZR_vpack_eye_head_data_s;
using ChildLiteral = tessun::Literal;
using ChildValue = tessun::RuleValue;

// The Options literal marks role 0, the element roleChild looks for when it finds eyellipses.
const std::vector<tessun::ParamRow<EyeHead>> kEyellipseRows = {
    {"Options", ChildLiteral::kText, [](const EyeHead&) { return ChildValue("{True,False,False}"); }},
    {"Standard", ChildLiteral::kInteger, &EyeHead::standard},
    {"Population_Percentile", ChildLiteral::kInteger, &EyeHead::eye_percentile},
};

// Role 1, the one ZR_VPACK_delete_head_contours removes.
const std::vector<tessun::ParamRow<EyeHead>> kHeadContourRows = {
    {"Options", ChildLiteral::kText, [](const EyeHead&) { return ChildValue("{False,True,False}"); }},
    {"Standard", ChildLiteral::kInteger, &EyeHead::standard},
    {"Headp_Percentile", ChildLiteral::kInteger, &EyeHead::head_percentile},
    {"Clearance_Onoff", ChildLiteral::kText,
     [](const EyeHead& d) {
       std::vector<std::string> on;
       for (bool f : d.clearance_on) on.push_back(tessun::ruleFlag(f, tessun::Spelling::kTitle));
       return ChildValue(childList(on));
     }},
    {"Clearance_value", ChildLiteral::kText,
     [](const EyeHead& d) {
       std::vector<std::string> values;
       for (double v : d.clearance_value) values.push_back(tessun::ruleNumber(v));
       return ChildValue(childList(values));
     }},
    {"Clearance_Position", ChildLiteral::kText,
     [](const EyeHead& d) { return ChildValue(tessun::ruleIntegerList(d.clearance_position, 3, ", ")); }},
    // Each point closed by a comma, the last one too, as the class reads it.
    {"Clearance_Point", ChildLiteral::kText,
     [](const EyeHead& d) {
       // E.g. two points give "{Point(a, b, c),Point(d, e, f),}".
       std::string points = "{";
       for (const auto& pt : d.clearance_point)
         points += "Point(" + tessun::ruleNumber(pt[0]) + ", " + tessun::ruleNumber(pt[1]) + ", " +
                   tessun::ruleNumber(pt[2]) + "),";
       return ChildValue(points + "}");
     }},
};

using Steer = ZR_vpack_steer_data_s;
// The parameters are written in this order after the reference rows.
const std::vector<tessun::ParamRow<Steer>> kSteeringWheelRows = {
    {"geom_option", ChildLiteral::kFlagTitle, &Steer::geom_option},
    {"swc_method", ChildLiteral::kInteger, &Steer::swc_method},
    {"swc_input_x", ChildLiteral::kNumber, &Steer::swc_input_x},
    {"swc_input_y", ChildLiteral::kNumber, &Steer::swc_input_y},
    {"swc_input_z", ChildLiteral::kNumber, &Steer::swc_input_z},
    {"swc_y", ChildLiteral::kNumber, &Steer::swc_y},
    {"ahp_swc_len", ChildLiteral::kNumber, &Steer::ahp_swc_len},
    {"ahp_swc_heg", ChildLiteral::kNumber, &Steer::ahp_swc_heg},
    {"steer_torso_clearance", ChildLiteral::kNumber, &Steer::steer_torso_clearance},
    {"steer_thigh_clearance", ChildLiteral::kNumber, &Steer::steer_thigh_clearance},
    {"steering_wheel_angle", ChildLiteral::kNumber, &Steer::steering_wheel_angle},
    {"swc_outside_diameter", ChildLiteral::kNumber, &Steer::swc_outside_diameter},
    {"cross_section_width", ChildLiteral::kNumber, &Steer::cross_section_width},
    {"cross_section_height", ChildLiteral::kNumber, &Steer::cross_section_height},
};

using SeatDim = ZR_vpack_seat_dim_data_s;
// The D-point height is the occupant's own parameter, not the child's.
const std::vector<tessun::ParamRow<SeatDim>> kSeatDimensionRows = {
    {"cushion_deflection", ChildLiteral::kNumber, &SeatDim::cushion_deflection},
    {"seatback_height", ChildLiteral::kNumber, &SeatDim::seatback_height},
    {"seatback_thickness", ChildLiteral::kNumber, &SeatDim::seatback_thickness},
    {"cushion_depth", ChildLiteral::kNumber, &SeatDim::cushion_depth},
    {"effective_cushion_depth", ChildLiteral::kNumber, &SeatDim::effective_cushion_depth},
    {"cushion_width", ChildLiteral::kNumber, &SeatDim::cushion_width},
    {"cushion_height", ChildLiteral::kNumber, &SeatDim::cushion_height},
};

using HipTravel = ZR_vpack_hip_travel_data_s;
// The same parameter names for every occupant's hip travel child.
const std::vector<tessun::ParamRow<HipTravel>> kHipTravelRows = {
    {"hip_travel_which_way", ChildLiteral::kInteger, &HipTravel::hip_travel_which_way},
    {"hip_travel_len", ChildLiteral::kNumber, &HipTravel::hip_travel_len},
    {"hip_travel_heg", ChildLiteral::kNumber, &HipTravel::hip_travel_heg},
    {"sgrp_rl_hip_len", ChildLiteral::kNumber, &HipTravel::sgrp_rl_hip_len},
    {"sgrp_rl_hip_heg", ChildLiteral::kNumber, &HipTravel::sgrp_rl_hip_heg},
    {"seat_track_rise_angle", ChildLiteral::kNumber, &HipTravel::seat_track_rise_angle},
    {"tlb", ChildLiteral::kNumber, &HipTravel::tlb},
    {"thc", ChildLiteral::kNumber, &HipTravel::thc},
    {"thd", ChildLiteral::kNumber, &HipTravel::thd},
};

using SeatBelt = ZR_vpack_seat_belt_data_s;
// Two flags joined in order: the j383 option first, then j1369.
const std::vector<tessun::ParamRow<SeatBelt>> kSeatBeltRows = {
    {"options", ChildLiteral::kText,
     [](const SeatBelt& d) { return ChildValue(titleFlags({d.j383_option, d.j1369_option})); }},
    {"anchorage_location", ChildLiteral::kInteger, &SeatBelt::anchorage_location},
    {"belt_routing_type", ChildLiteral::kInteger, &SeatBelt::belt_routing_type},
};

using RearView = ZR_vpack_rear_view_data_s;
// Only the armrest switch is written as an upper-spelled flag.
const std::vector<tessun::ParamRow<RearView>> kRearViewRows = {
    {"belt_height", ChildLiteral::kNumber, &RearView::belt_height},
    {"shoulder_room", ChildLiteral::kNumber, &RearView::shoulder_room},
    {"hip_room", ChildLiteral::kNumber, &RearView::hip_room},
    {"elbow_room", ChildLiteral::kNumber, &RearView::elbow_room},
    {"armrest_switch?", ChildLiteral::kFlagUpper, &RearView::armrest_switch},
    {"height_armrest", ChildLiteral::kNumber, &RearView::height_armrest},
    {"body_width_sgrp", ChildLiteral::kNumber, &RearView::body_width_sgrp},
    {"entrance_height", ChildLiteral::kNumber, &RearView::entrance_height},
    {"br_plane", ChildLiteral::kNumber, &RearView::br_plane},
};

using SideView = ZR_vpack_side_view_data_s;
// Floor covering first, then knee clearance, in the options list.
const std::vector<tessun::ParamRow<SideView>> kSideViewRows = {
    {"options", ChildLiteral::kText,
     [](const SideView& d) { return ChildValue(titleFlags({d.floor_covering_option, d.knee_clearance_option})); }},
    {"depressed_percent", ChildLiteral::kNumber, &SideView::depressed_percent},
    {"undepressed_fct", ChildLiteral::kNumber, &SideView::undepressed_fct},
    {"knee_clearance", ChildLiteral::kNumber, &SideView::knee_clearance},
};

using VisionAngle = ZR_vpack_vision_angle_data_s;
// The four vision angle values, each a plain number.
const std::vector<tessun::ParamRow<VisionAngle>> kVisionAngleRows = {
    {"a60_1", ChildLiteral::kNumber, &VisionAngle::a60_1},
    {"a61_1", ChildLiteral::kNumber, &VisionAngle::a61_1},
    {"a60_2", ChildLiteral::kNumber, &VisionAngle::a60_2},
    {"a61_2", ChildLiteral::kNumber, &VisionAngle::a61_2},
};

}  // namespace

// Searches the writers in table order for the base name.
const std::vector<tessun::ParamRow<ZR_vpack_child_refs>>& ZR_VPACK_child_reference_rows(const char* base) {
  for (const ChildWriter* w : kChildWriters)
    if (base && std::strcmp(w->base, base) == 0) return *w->refs;
  // A null or unknown base name gets the owned rows, the ownership pair only.
  return kOwnedRows;
}

void ZR_VPACK_init_vehicle_data(ZR_vpack_vehicle_data_s* data) {
  *data = ZR_vpack_vehicle_data_s();
  // The default layout is 4 rows of 3 positions.
  data->row_count = 4;
  data->positions_per_row = 3;
}

void ZR_VPACK_init_occupant_data(ZR_vpack_occupant_data_s* data) {
  *data = ZR_vpack_occupant_data_s();
  // An occupant starts as the driver, in a row of 3 positions.
  data->is_driver = 1;
  data->positions_in_row = 3;
}

const std::vector<tessun::ParamRow<ZR_vpack_vehicle_data_s>>& ZR_VPACK_vehicle_rows() {
  using D = ZR_vpack_vehicle_data_s;
  using L = tessun::Literal;
  using V = tessun::RuleValue;
  // Built once, on the first call, and shared by every later call.
  static const std::vector<tessun::ParamRow<D>> rows = {
      {"vehicle_class", L::kInteger, &D::vehicle_class},
      {"transmission_type", L::kInteger, &D::transmission_type},
      {"driver_side", L::kInteger, &D::driver_side},
      {"row_acount", L::kInteger, &D::row_count},
      {"pos_acount", L::kInteger, &D::positions_per_row},
      {"job_header?", L::kFlagTitle, &D::job_header},
      {"vehicle_code", L::kString, &D::vehicle_code},
      {"analyst", L::kString, &D::analyst},
      {"department", L::kString, &D::department},
      {"date", L::kString, &D::date},
      {"comments_num", L::kInteger, &D::comment_count},
      {"comments", L::kText, [](const D& d) { return V(tessun::ruleStringList(d.comments, d.comment_count)); }},
      {"spreadsheet_path", L::kString, [](const D& d) { return V(d.spreadsheet_path); }},
      {"sht_instance_num", L::kInteger, &D::sheet_instance_count},
      {"sht_instance_row", L::kText,
       [](const D& d) { return V(tessun::ruleIntegerList(d.sheet_instance_rows, d.sheet_instance_count)); }},
      {"sht_instance_pos", L::kText,
       [](const D& d) { return V(tessun::ruleIntegerList(d.sheet_instance_positions, d.sheet_instance_count)); }},
      {"sht_instances", L::kText,
       [](const D& d) { return V(tessun::ruleStringList(d.sheet_instances, d.sheet_instance_count)); }},
      {"tavomanager_mode", L::kInteger, &D::manager_mode},
  };
  return rows;
}

void ZR_VPACK_create_packaging_guideline(const ZR_vpack_vehicle_data_s* d, bool update) {
  // The guideline is one instance of the part, not a child of an occupant.
  runProtected("Create SAE Packaging Guideline", "creating/updating Vehicle Packaging...", [&] {
    std::string name;
    {
      // The list is scoped so the host names are freed before anything is written.
      NameList list;
      utilCheck(ZR_RL_ask_rules("%kz_zr_sae_packaging_guideline", &list.count, &list.names));
      // The first guideline found is rewritten; further ones are left alone.
      if (list.count > 0) name = list.names[0];
    }
    bool created = name.empty();
    if (created) name = newName("packaging_guideline");
    UtilParams params;
    addRows(ZR_VPACK_vehicle_rows(), *d, params);
    writeInstance(name, "%kz_zr_sae_packaging_guideline", params);
    // A new guideline always updates the model.
    if (update || created) utilCheck(UPDATE_do_update());
  });
}

void ZR_VPACK_update_occupant_parameters(const ZR_vpack_occupant_data_s* d, const char* occupant, int target,
                                         bool update) {
  // A null occupant is read as an empty name.
  const std::string occ = occupant ? occupant : "";
  // All parameters share one undo mark, so a failure rolls back every one written before it.
  runProtected("Create OCC Rules", kOccupantStatus, [&] {
    writeIntegerIfChanged(occ, "male_female_ratio", d->male_female_ratio);
    writeNumberIfChanged(occ, "seat_track_travel", d->seat_track_travel, 1e-4);
    writeIntegerIfChanged(occ, "restraint_system_type", d->restraint_system_type);
    // Only target 1 writes the four target values.
    if (target == 1) {
      writeNumberIfChanged(occ, "target_back_angle", d->target_back_angle, 1e-4);
      writeNumberIfChanged(occ, "target_lumbar_support", d->target_lumbar_support, 1e-4);
      writeNumberIfChanged(occ, "target_cushion_angle", d->target_cushion_angle, 1e-4);
      writeNumberIfChanged(occ, "dis_dpoint_floor", d->dis_dpoint_floor, 1e-4);
    }
    // One model update after all the writes, and only when asked.
    if (update) utilCheck(UPDATE_do_update());
  });
}

void ZR_VPACK_update_dpoint_floor(const char* occupant, double value) {
  // A single parameter with its own undo mark, compared at 1e-10.
  updateSingle(occupant, "CREATE H56 RULE", "dis_dpoint_floor", value);
}

void ZR_VPACK_update_seat_track_travel(const char* occupant, double value) {
  updateSingle(occupant, "CREATE TL23 RULE", "seat_track_travel", value);
}

void ZR_VPACK_create_eyellipse(const char* occupant, const ZR_vpack_eye_head_data_s* d, bool update) {
  // The eyellipse refers to the wheel only for standard 0 and a single wheel.
  writeChild(
      occupant, kEyellipse, update, [&](Refs& r) { return referSteeringWheel(occupant, d->standard, r); },
      [&](UtilParams& p) { addRows(kEyellipseRows, *d, p); });
}

void ZR_VPACK_create_head_contour(const char* occupant, const ZR_vpack_eye_head_data_s* d, bool update) {
  writeChild(
      occupant, kHeadContour, update, [&](Refs& r) { return referSteeringWheel(occupant, d->standard, r); },
      [&](UtilParams& p) { addRows(kHeadContourRows, *d, p); });
}

void ZR_VPACK_create_eec_points(const char* occupant, bool update) {
  writeReferencesOnly(occupant, kEecPoints, update);
}

bool ZR_VPACK_create_steering_wheel(const char* occupant, const ZR_vpack_steer_data_s* d, bool update) {
  // Returns whether the wheel was written, false after a reported, rolled-back failure.
  return writeChild(occupant, kSteeringWheel, update, nullptr,
                    [&](UtilParams& p) { addRows(kSteeringWheelRows, *d, p); });
}

void ZR_VPACK_create_dp_checker(const char* occupant, bool update) {
  // The checker always asks for the wheel as standard 0 does.
  writeChild(occupant, kDpChecker, update, [&](Refs& r) { return referSteeringWheel(occupant, 0, r); });
}

void ZR_VPACK_create_seat_dimension(const char* occupant, const ZR_vpack_seat_dim_data_s* d, bool update) {
  writeChild(occupant, kSeatDimension, update, nullptr, [&](UtilParams& p) { addRows(kSeatDimensionRows, *d, p); });
}

void ZR_VPACK_create_seatlines(const char* occupant, bool update) {
  writeReferencesOnly(occupant, kSeatlines, update);
}

void ZR_VPACK_create_hip_travel(const char* occupant, const ZR_vpack_hip_travel_data_s* d, bool update) {
  writeChild(occupant, kHipTravel, update, nullptr, [&](UtilParams& p) { addRows(kHipTravelRows, *d, p); });
}

void ZR_VPACK_create_seat_belt(const char* occupant, const ZR_vpack_seat_belt_data_s* d, bool update) {
  writeChild(occupant, kSeatBelt, update, nullptr, [&](UtilParams& p) { addRows(kSeatBeltRows, *d, p); });
}

void ZR_VPACK_create_hand_reach(const char* occupant, bool threeFinger, bool extendedFinger, bool fullHand,
                                bool update) {
  // The envelope flags are set before the refusal test; a refusal leaves them unused.
  writeChild(occupant, kHandReach, update, [&](Refs& r) {
    // The envelopes hang on the steering wheel: without exactly one there is
    // nothing to write.
    referSteeringWheel(occupant, 0, r);
    r.envelopes[0] = threeFinger;
    r.envelopes[1] = extendedFinger;
    r.envelopes[2] = fullHand;
    return r.wheelGiven;
  });
}

void ZR_VPACK_create_rear_view(const char* occupant, const ZR_vpack_rear_view_data_s* d, bool update) {
  writeChild(occupant, kRearView, update, nullptr, [&](UtilParams& p) { addRows(kRearViewRows, *d, p); });
}

void ZR_VPACK_create_side_view(const char* occupant, const ZR_vpack_side_view_data_s* d, bool update) {
  writeChild(occupant, kSideView, update, nullptr, [&](UtilParams& p) { addRows(kSideViewRows, *d, p); });
}

void ZR_VPACK_create_vision_angle(const char* occupant, const ZR_vpack_vision_angle_data_s* d, bool update) {
  writeChild(
      occupant, kVisionAngle, update,
      [&](Refs& r) {
        // Refers to the first eyellipse; without one the write is refused, reported and rolled
        // back.
        r.eyellipse = requiredReference(roleChild(occupant, 0, false), "eyellipse");
        return true;
      },
      [&](UtilParams& p) { addRows(kVisionAngleRows, *d, p); });
}

void ZR_VPACK_create_stomach(const char* occupant, bool update) { writeReferencesOnly(occupant, kStomach, update); }

void ZR_VPACK_create_shin_knee(const char* occupant, bool update) {
  writeReferencesOnly(occupant, kShinKnee, update);
}

void ZR_VPACK_create_eec_vision_wind(const char* occupant, bool update) {
  writeEecChild(occupant, kEecWind, update);
}

void ZR_VPACK_create_eec_vision_obstruction(const char* occupant, bool update) {
  writeEecChild(occupant, kEecObstruction, update);
}

void ZR_VPACK_delete_child_instance(const char* occupant, const char* ruleClass, bool update) {
  runProtected("Delete APPLICATION", nullptr, [&] {
    std::vector<std::string> found = children(occupant, ruleClass);
    // Only the first child of the class is deleted; with none, only the requested update runs.
    if (!found.empty())
      utilCheck(KBL_kz_delete_rule(reference(found[0]).c_str(), "Root:", found[0].c_str(), KBL_ask_dynamic_rules(),
                               false));
    if (update) utilCheck(UPDATE_do_update());
  });
}

void ZR_VPACK_delete_head_contours(const char* occupant, bool update) {
  runProtected("Delete HEAD", nullptr, [&] {
    // Every child of role 1 goes, its Options read one by one.
    for (const std::string& child : children(occupant, kEyellipseClass))
      if (hasRole(child, 1))
        utilCheck(KBL_kz_delete_rule(reference(child).c_str(), "Root:", child.c_str(), KBL_ask_dynamic_rules(), false));
    if (update) utilCheck(UPDATE_do_update());
  });
}

// `which` 0 takes the first steering wheel and 1 the last eyellipse; any other value, or a missing
// child, returns without evaluating.
void ZR_VPACK_inquire_child_dialog(const char* occupant, int which) {
  std::string child;
  if (which == 0) {
    std::vector<std::string> wheels = children(occupant, kUtilSteeringClass);
    if (!wheels.empty()) child = wheels[0];
  } else if (which == 1) {
    child = roleChild(occupant, 0, true);
  }
  if (child.empty()) return;
  KBL_rule_value_t value;
  // Evaluates the child's %inquire_dialog rule; this call is not inside runProtected, so a failure
  // raises to the caller.
  utilCheck(KBL_evaluate_rule_to_value(("Root:" + child + ":%inquire_dialog:").c_str(), &value));
}

namespace zrvpack {

// Exposes the file's protected run to other files in the package.
void runProtected(const char* markName, const char* status, const std::function<void()>& body,
                  const std::function<void()>& onFailure) {
  ::runProtected(markName, status, body, onFailure);
}

void check(int rc) { ::utilCheck(rc); }

// Exposes the next-free-name look-up to other files in the package.
std::string newName(const char* base) { return ::newName(base); }

// Exposes the child rule writer to other files in the package.
void writeInstance(const std::string& name, const char* ruleClass, const Params& params) {
  ::writeInstance(name, ruleClass, params);
}

std::string eyellipseName(const char* occupant) {
  // Returns the first eyellipse's bare name, not its reference.
  std::string name = roleChild(occupant, 0, false);
  // Called only to raise kMissingReference when there is none; outside runProtected that error
  // reaches the caller.
  requiredReference(name, "eyellipse");
  return name;
}

// E.g. instance "sae_eyellipse_1" and "Standard" give "Root:sae_eyellipse_1:Standard:".
std::string rulePath(const std::string& instance, const char* parameter) {
  return "Root:" + instance + ":" + parameter + ":";
}

int readInteger(const std::string& instance, const char* parameter, int fallback) {
  int value = fallback;
  // A code that ruleParameterFound does not accept returns the fallback; the code is never raised
  // here.
  if (!tessun::ruleParameterFound(ZR_RL_ask_integer(rulePath(instance, parameter).c_str(), &value))) return fallback;
  return value;
}

}  // namespace zrvpack
