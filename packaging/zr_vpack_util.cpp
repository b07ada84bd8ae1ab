// The packaging writers. Each writer states its feature as a row (rule
// class, base name, undo mark, status text) and a list of parameters; the
// writing protocol, the search for the occupant's existing child and the
// rule-language formatting are shared below.
#include "packaging/zr_vpack_util.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

void utilCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

std::string fmtInt(int v) { return std::to_string(v); }
std::string fmtReal(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}
const char* fmtBool(bool v) { return v ? "True" : "False"; }
std::string reference(const std::string& name) { return "Root:" + name + ":"; }

// Runs one writer inside its own important undo mark: a host failure is
// reported here, `onFailure` run and the model rolled back to the mark; the
// caller goes on as after a write, its own work kept. Only a mark that
// cannot be set (nothing written yet) or a roll-back that fails reaches the
// caller.
void runProtected(const char* markName, const char* status, const std::function<void()>& body,
                  const std::function<void()>& onFailure = nullptr) {
  if (status) mtStatusArea(status);
  int mark = 0, previous = 0;
  if (int rc = UNDO_KZ_set_mark(1, markName, &mark)) {
    // Nothing was written: report and leave the part as it is.
    Corvane::Error::Exception(rc).report(kSourceName, __LINE__);
    mtClearStatusArea();
    throw tessun::ReportedFailure(rc);
  }
  try {
    utilCheck(UNDO_KZ_set_mark_importance(mark, 1, &previous));
    body();
    utilCheck(UNDO_KZ_restore_mark_importance(mark, previous));
  } catch (const Corvane::Error::Exception& e) {
    e.report(kSourceName, __LINE__);
    if (onFailure) onFailure();
    if (int rc = UNDO_KZ_undo_to_mark_no_status(mark, markName)) {
      mtClearStatusArea();
      throw Corvane::Error::Exception(rc, "Operation failed to undo");
    }
  }
  // The mark goes on the way out; the model stays as written.
  if (UNDO_KZ_ask_mark_exist(mark)) (void)UNDO_KZ_delete_to_mark(mark, markName);
  mtClearStatusArea();
}

// A host name list, released on every way out.
struct NameList {
  int count = 0;
  char** names = nullptr;
  ~NameList() {
    for (int i = 0; i < count; ++i) SM_free(names[i]);
    SM_free(names);
  }
  std::vector<std::string> vec() const { return std::vector<std::string>(names, names + count); }
};

std::vector<std::string> children(const char* occupant, const char* ruleClass) {
  NameList list;
  utilCheck(ZR_SAEWIZ_ask_child_instance(occupant, ruleClass, &list.count, &list.names));
  return list.vec();
}

// Whether the element of the child's Options list is true.
bool hasRole(const std::string& child, int element) {
  int count = 0;
  bool* values = nullptr;
  int rc = ZR_RL_ask_boolean_list(("Root:" + child + ":Options:").c_str(), &count, &values);
  bool result = rc == 0 && element < count && values[element];
  SM_free(values);
  utilCheck(rc);
  return result;
}

// The occupant's eyellipse-class child of a role (the element of its Options
// list that is true): the last one for the writers of that role, the first
// for the writers that refer to it. Empty when there is none.
std::string roleChild(const char* occupant, int element, bool last) {
  std::string found;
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
  if (child.empty()) throw Corvane::Error::Exception(kMissingReference, std::string("The occupant has no ") + what);
  return reference(child);
}

// The occupant's steering wheel when it has exactly one, else empty.
std::string soleSteeringWheel(const char* occupant) {
  std::vector<std::string> wheels = children(occupant, kUtilSteeringClass);
  return wheels.size() == 1 ? wheels[0] : std::string();
}

std::string newName(const char* base) {
  char* name = nullptr;
  int rc = CK_RL_auto_get_next_rule_name(base, &name);
  std::string result = rc == 0 && name ? name : "";
  SM_free(name);
  utilCheck(rc);
  return result;
}

void writeInstance(const std::string& name, const char* ruleClass, const UtilParams& params) {
  std::vector<const char*> names, values;
  for (const auto& p : params) {
    names.push_back(p.first.c_str());
    values.push_back(p.second.c_str());
  }
  utilCheck(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "Root:", name.c_str(), ruleClass,
                                static_cast<int>(params.size()), names.data(), values.data()));
}

// A child feature of an occupant.
struct ChildWriter {
  const char* ruleClass;
  const char* base;
  const char* mark;
  const char* status;
  bool updateWhenNew;  // the model update runs for a new instance whatever the flag
  int role;            // the Options element of the eyellipse-class role; -1 for other classes
};

// Writes the child: under the existing child's name (the last of its role
// for an eyellipse-class child, else the first) or under a new name. The
// parameters come from `build`, which may refuse the write by returning
// false (nothing is written).
void writeChild(const char* occupant, const ChildWriter& w, bool update,
                const std::function<bool(UtilParams&)>& build) {
  runProtected(w.mark, w.status, [&] {
    std::string name;
    if (w.role >= 0) {
      name = roleChild(occupant, w.role, true);
    } else {
      std::vector<std::string> existing = children(occupant, w.ruleClass);
      if (!existing.empty()) name = existing[0];
    }
    bool created = name.empty();
    if (created) name = newName(w.base);
    UtilParams params;
    if (!build(params)) return;
    writeInstance(name, w.ruleClass, params);
    if (update || (created && w.updateWhenNew)) utilCheck(UPDATE_do_update());
  });
}

UtilParams owned(const char* occupant) { return {{"isOccApp", "True"}, {"hpd", reference(occupant)}}; }

std::string quotedList(int count, char* const* texts) {
  std::string out = "{";
  for (int i = 0; i < count; ++i) {
    if (i) out += ",";
    out += tessun::ruleStringLiteral(texts && texts[i] ? texts[i] : "");
  }
  return out + "}";
}

std::string intList(int count, const int* values) {
  std::string out = "{";
  for (int i = 0; i < count; ++i) {
    if (i) out += ",";
    out += fmtInt(values ? values[i] : 0);
  }
  return out + "}";
}

// Writes one real parameter of the occupant when it differs from the
// instance's by more than the tolerance; true when it wrote.
bool writeNumberIfChanged(const std::string& occupant, const char* param, double value, double tolerance) {
  double current = 0.0;
  utilCheck(ZR_RL_ask_number(("root:" + occupant + ":" + param + ":").c_str(), &current));
  if (std::fabs(current - value) <= tolerance) return false;
  utilCheck(ZR_RL_create_rule(("root:" + occupant + ":").c_str(), param, kNumberParameter, fmtReal(value).c_str()));
  return true;
}

bool writeIntegerIfChanged(const std::string& occupant, const char* param, int value) {
  int current = 0;
  utilCheck(ZR_RL_ask_integer(("root:" + occupant + ":" + param + ":").c_str(), &current));
  if (current == value) return false;
  utilCheck(ZR_RL_create_rule(("root:" + occupant + ":").c_str(), param, kIntegerParameter, fmtInt(value).c_str()));
  return true;
}

void updateSingle(const char* occupant, const char* mark, const char* param, double value) {
  runProtected(mark, kOccupantStatus, [&] {
    if (writeNumberIfChanged(occupant ? occupant : "", param, value, 1e-10)) utilCheck(UPDATE_do_update());
  });
}

const ChildWriter kEyellipse = {kEyellipseClass, "sae_eyellipse", "Create SAE Eyellipse",
                                "creating/updating Eyellipse...", true, 0};
const ChildWriter kHeadContour = {kEyellipseClass, "head_contour", "Create HEAD CONOUTR",
                                  "creating/updating Head Contour or Head Clearance...", false, 1};
const ChildWriter kEecPoints = {kEyellipseClass, "eec_vision", "Create EEC Points",
                                "creating/updating EEC Vision Points...", false, 2};
const ChildWriter kSteeringWheel = {kUtilSteeringClass, "sae_steer", "Create SAE STEER",
                                    "creating/updating Steering Wheel...", true, -1};
const ChildWriter kDpChecker = {"%kz_zr_sae_dp_checker", "dp_checker", "Create TWOD MANIKIN",
                                "creating/updating Driver Position Checker...", false, -1};
const ChildWriter kSeatDimension = {"%kz_zr_sae_seat_position", "seat_dimension", "Create SEAT DIMENSION",
                                    "creating/updating Seat Dimension...", false, -1};
const ChildWriter kSeatlines = {"%kz_zr_extract_seatlines", "seatlines", "Create SEATLINES",
                                "creating/updating Driver Seat Position Curves...", false, -1};
const ChildWriter kHipTravel = {"%kz_zr_sae_hip_track_travel_graph", "hip_travel", "Create HIP TRAVEL",
                                "creating/updating Hip Point Track Travel...", false, -1};
const ChildWriter kSeatBelt = {"%kz_zr_extract_seatbelt", "seat_belt_anchorage", "Create SEAT BELT",
                               "creating/updating Seat Belt Anchorage...", false, -1};
const ChildWriter kHandReach = {"%kz_zr_extract_hand_reach", "hand_reach", "Create HAND REACH",
                                "creating/updating Hand Reach...", false, -1};
const ChildWriter kRearView = {"%kz_zr_sae_rear_view", "sae_rear_view", "Create Profiles",
                               "creating/updating Rear View Profile...", false, -1};
const ChildWriter kSideView = {"%kz_zr_sae_side_view", "sae_side_view", "Create Side View",
                               "creating/updating Floor Covering Dimension or Knee Clearance...", false, -1};
const ChildWriter kVisionAngle = {"%kz_zr_sae_vision_angle", "sae_vision_angle", "Create Front View",
                                  "creating/updating View Angle...", false, -1};
const ChildWriter kStomach = {"%kz_zr_extract_stomach", "stomach_contour", "Create STOMACH",
                              "creating/updating Stomach Contour...", false, -1};
const ChildWriter kShinKnee = {"%kz_zr_extract_shin_knee", "shin_knee_contour", "Create SHIN KNEE",
                               "creating/updating Shin Knee Contour...", false, -1};
const ChildWriter kEecWind = {"%kz_zr_eec_vision_wind", "eec_vision_wind", "Create EEC Wind",
                              "creating/updating Windshield Datum Points(EEC)...", false, -1};
const ChildWriter kEecObstruction = {"%kz_zr_eec_vision_obstruction", "eec_vision_obstruction",
                                     "Create EEC Obstruction", "creating/updating No Obstruction Area(EEC)...",
                                     false, -1};

// A child with the occupant's two ownership parameters only.
void writeOwnedOnly(const char* occupant, const ChildWriter& w, bool update) {
  writeChild(occupant, w, update, [&](UtilParams& p) {
    p = owned(occupant);
    return true;
  });
}

// The steering wheel reference of the eyellipse and head contour: only for
// the first standard and an occupant with exactly one steering wheel.
void addSteeringReference(const char* occupant, int standard, UtilParams& p) {
  if (standard != 0) return;
  std::string wheel = soleSteeringWheel(occupant);
  if (!wheel.empty()) p.push_back({"swc_instance", reference(wheel)});
}

// The EEC windshield children refer to the occupant's first EEC points.
void writeEecChild(const char* occupant, const ChildWriter& w, bool update) {
  writeChild(occupant, w, update, [&](UtilParams& p) {
    p = {{"hpd", reference(occupant)},
         {"isOccApp", "True"},
         {"eec_points", requiredReference(roleChild(occupant, 2, false), "EEC vision points")}};
    return true;
  });
}

}  // namespace

void ZR_VPACK_init_vehicle_data(ZR_vpack_vehicle_data_s* data) {
  *data = ZR_vpack_vehicle_data_s();
  data->row_count = 4;
  data->positions_per_row = 3;
}

void ZR_VPACK_init_occupant_data(ZR_vpack_occupant_data_s* data) {
  *data = ZR_vpack_occupant_data_s();
  data->is_driver = 1;
  data->positions_in_row = 3;
}

void ZR_VPACK_create_packaging_guideline(const ZR_vpack_vehicle_data_s* d, bool update) {
  runProtected("Create SAE Packaging Guideline", "creating/updating Vehicle Packaging...", [&] {
    std::string name;
    {
      NameList list;
      utilCheck(ZR_RL_ask_rules("%kz_zr_sae_packaging_guideline", &list.count, &list.names));
      if (list.count > 0) name = list.names[0];
    }
    bool created = name.empty();
    if (created) name = newName("packaging_guideline");
    const UtilParams params = {
        {"vehicle_class", fmtInt(d->vehicle_class)},
        {"transmission_type", fmtInt(d->transmission_type)},
        {"driver_side", fmtInt(d->driver_side)},
        {"row_acount", fmtInt(d->row_count)},
        {"pos_acount", fmtInt(d->positions_per_row)},
        {"job_header?", fmtBool(d->job_header)},
        {"vehicle_code", tessun::ruleStringLiteral(d->vehicle_code)},
        {"analyst", tessun::ruleStringLiteral(d->analyst)},
        {"department", tessun::ruleStringLiteral(d->department)},
        {"date", tessun::ruleStringLiteral(d->date)},
        {"comments_num", fmtInt(d->comment_count)},
        {"comments", quotedList(d->comment_count, d->comments)},
        {"spreadsheet_path", tessun::ruleStringLiteral(d->spreadsheet_path ? d->spreadsheet_path : "")},
        {"sht_instance_num", fmtInt(d->sheet_instance_count)},
        {"sht_instance_row", intList(d->sheet_instance_count, d->sheet_instance_rows)},
        {"sht_instance_pos", intList(d->sheet_instance_count, d->sheet_instance_positions)},
        {"sht_instances", quotedList(d->sheet_instance_count, d->sheet_instances)},
        {"tavomanager_mode", fmtInt(d->manager_mode)},
    };
    writeInstance(name, "%kz_zr_sae_packaging_guideline", params);
    if (update || created) utilCheck(UPDATE_do_update());
  });
}

void ZR_VPACK_update_occupant_parameters(const ZR_vpack_occupant_data_s* d, const char* occupant, int target,
                                         bool update) {
  const std::string occ = occupant ? occupant : "";
  runProtected("Create OCC Rules", kOccupantStatus, [&] {
    writeIntegerIfChanged(occ, "male_female_ratio", d->male_female_ratio);
    writeNumberIfChanged(occ, "seat_track_travel", d->seat_track_travel, 1e-4);
    writeIntegerIfChanged(occ, "restraint_system_type", d->restraint_system_type);
    if (target == 1) {
      writeNumberIfChanged(occ, "target_back_angle", d->target_back_angle, 1e-4);
      writeNumberIfChanged(occ, "target_lumbar_support", d->target_lumbar_support, 1e-4);
      writeNumberIfChanged(occ, "target_cushion_angle", d->target_cushion_angle, 1e-4);
      writeNumberIfChanged(occ, "dis_dpoint_floor", d->dis_dpoint_floor, 1e-4);
    }
    if (update) utilCheck(UPDATE_do_update());
  });
}

void ZR_VPACK_update_dpoint_floor(const char* occupant, double value) {
  updateSingle(occupant, "CREATE H56 RULE", "dis_dpoint_floor", value);
}

void ZR_VPACK_update_seat_track_travel(const char* occupant, double value) {
  updateSingle(occupant, "CREATE TL23 RULE", "seat_track_travel", value);
}

void ZR_VPACK_create_eyellipse(const char* occupant, const ZR_vpack_eye_head_data_s* d, bool update) {
  writeChild(occupant, kEyellipse, update, [&](UtilParams& p) {
    p = owned(occupant);
    addSteeringReference(occupant, d->standard, p);
    p.push_back({"Options", "{True,False,False}"});
    p.push_back({"Standard", fmtInt(d->standard)});
    p.push_back({"Population_Percentile", fmtInt(d->eye_percentile)});
    return true;
  });
}

void ZR_VPACK_create_head_contour(const char* occupant, const ZR_vpack_eye_head_data_s* d, bool update) {
  writeChild(occupant, kHeadContour, update, [&](UtilParams& p) {
    p = owned(occupant);
    addSteeringReference(occupant, d->standard, p);
    p.push_back({"Options", "{False,True,False}"});
    p.push_back({"Standard", fmtInt(d->standard)});
    p.push_back({"Headp_Percentile", fmtInt(d->head_percentile)});
    std::string on = "{", values = "{";
    for (int i = 0; i < 7; ++i) {
      on += std::string(i ? ", " : "") + fmtBool(d->clearance_on[i]);
      values += (i ? ", " : "") + fmtReal(d->clearance_value[i]);
    }
    p.push_back({"Clearance_Onoff", on + "}"});
    p.push_back({"Clearance_value", values + "}"});
    p.push_back({"Clearance_Position", "{" + fmtInt(d->clearance_position[0]) + ", " +
                                           fmtInt(d->clearance_position[1]) + ", " +
                                           fmtInt(d->clearance_position[2]) + "}"});
    std::string points = "{";
    for (const auto& pt : d->clearance_point)
      points += "Point(" + fmtReal(pt[0]) + ", " + fmtReal(pt[1]) + ", " + fmtReal(pt[2]) + "),";
    p.push_back({"Clearance_Point", points + "}"});
    return true;
  });
}

void ZR_VPACK_create_eec_points(const char* occupant, bool update) {
  writeChild(occupant, kEecPoints, update, [&](UtilParams& p) {
    p = owned(occupant);
    p.push_back({"Options", "{False, False, True}"});
    return true;
  });
}

void ZR_VPACK_create_steering_wheel(const char* occupant, const ZR_vpack_steer_data_s* d, bool update) {
  writeChild(occupant, kSteeringWheel, update, [&](UtilParams& p) {
    p = owned(occupant);
    p.push_back({"geom_option", fmtBool(d->geom_option)});
    p.push_back({"swc_method", fmtInt(d->swc_method)});
    const std::pair<const char*, double> reals[] = {
        {"swc_input_x", d->swc_input_x},
        {"swc_input_y", d->swc_input_y},
        {"swc_input_z", d->swc_input_z},
        {"swc_y", d->swc_y},
        {"ahp_swc_len", d->ahp_swc_len},
        {"ahp_swc_heg", d->ahp_swc_heg},
        {"steer_torso_clearance", d->steer_torso_clearance},
        {"steer_thigh_clearance", d->steer_thigh_clearance},
        {"steering_wheel_angle", d->steering_wheel_angle},
        {"swc_outside_diameter", d->swc_outside_diameter},
        {"cross_section_width", d->cross_section_width},
        {"cross_section_height", d->cross_section_height},
    };
    for (const auto& r : reals) p.push_back({r.first, fmtReal(r.second)});
    return true;
  });
}

void ZR_VPACK_create_dp_checker(const char* occupant, bool update) {
  writeChild(occupant, kDpChecker, update, [&](UtilParams& p) {
    std::string wheel = soleSteeringWheel(occupant);
    if (!wheel.empty()) p.push_back({"steer_wheel_instance", reference(wheel)});
    for (auto& o : owned(occupant)) p.push_back(o);
    return true;
  });
}

void ZR_VPACK_create_seat_dimension(const char* occupant, const ZR_vpack_seat_dim_data_s* d, bool update) {
  writeChild(occupant, kSeatDimension, update, [&](UtilParams& p) {
    p = owned(occupant);
    const std::pair<const char*, double> reals[] = {
        {"cushion_deflection", d->cushion_deflection},
        {"seatback_height", d->seatback_height},
        {"seatback_thickness", d->seatback_thickness},
        {"cushion_depth", d->cushion_depth},
        {"effective_cushion_depth", d->effective_cushion_depth},
        {"cushion_width", d->cushion_width},
        {"cushion_height", d->cushion_height},
    };
    for (const auto& r : reals) p.push_back({r.first, fmtReal(r.second)});
    return true;
  });
}

void ZR_VPACK_create_seatlines(const char* occupant, bool update) { writeOwnedOnly(occupant, kSeatlines, update); }

void ZR_VPACK_create_hip_travel(const char* occupant, const ZR_vpack_hip_travel_data_s* d, bool update) {
  writeChild(occupant, kHipTravel, update, [&](UtilParams& p) {
    p = owned(occupant);
    p.push_back({"hip_travel_which_way", fmtInt(d->hip_travel_which_way)});
    const std::pair<const char*, double> reals[] = {
        {"hip_travel_len", d->hip_travel_len},
        {"hip_travel_heg", d->hip_travel_heg},
        {"sgrp_rl_hip_len", d->sgrp_rl_hip_len},
        {"sgrp_rl_hip_heg", d->sgrp_rl_hip_heg},
        {"seat_track_rise_angle", d->seat_track_rise_angle},
        {"tlb", d->tlb},
        {"thc", d->thc},
        {"thd", d->thd},
    };
    for (const auto& r : reals) p.push_back({r.first, fmtReal(r.second)});
    return true;
  });
}

void ZR_VPACK_create_seat_belt(const char* occupant, const ZR_vpack_seat_belt_data_s* d, bool update) {
  writeChild(occupant, kSeatBelt, update, [&](UtilParams& p) {
    p = owned(occupant);
    p.push_back({"options", std::string("{") + fmtBool(d->j383_option) + ", " + fmtBool(d->j1369_option) + "}"});
    p.push_back({"anchorage_location", fmtInt(d->anchorage_location)});
    p.push_back({"belt_routing_type", fmtInt(d->belt_routing_type)});
    return true;
  });
}

void ZR_VPACK_create_hand_reach(const char* occupant, bool threeFinger, bool extendedFinger, bool fullHand,
                                bool update) {
  writeChild(occupant, kHandReach, update, [&](UtilParams& p) {
    // The envelopes hang on the steering wheel: without exactly one there is
    // nothing to write.
    std::string wheel = soleSteeringWheel(occupant);
    if (wheel.empty()) return false;
    p.push_back({"steering_wheel", reference(wheel)});
    for (auto& o : owned(occupant)) p.push_back(o);
    p.push_back({"Envelope_Type", std::string("{") + fmtBool(threeFinger) + ", " + fmtBool(extendedFinger) + ", " +
                                      fmtBool(fullHand) + ", FALSE}"});
    return true;
  });
}

void ZR_VPACK_create_rear_view(const char* occupant, const ZR_vpack_rear_view_data_s* d, bool update) {
  writeChild(occupant, kRearView, update, [&](UtilParams& p) {
    p = owned(occupant);
    p.push_back({"belt_height", fmtReal(d->belt_height)});
    p.push_back({"shoulder_room", fmtReal(d->shoulder_room)});
    p.push_back({"hip_room", fmtReal(d->hip_room)});
    p.push_back({"elbow_room", fmtReal(d->elbow_room)});
    p.push_back({"armrest_switch?", d->armrest_switch ? "TRUE" : "FALSE"});
    p.push_back({"height_armrest", fmtReal(d->height_armrest)});
    p.push_back({"body_width_sgrp", fmtReal(d->body_width_sgrp)});
    p.push_back({"entrance_height", fmtReal(d->entrance_height)});
    p.push_back({"br_plane", fmtReal(d->br_plane)});
    return true;
  });
}

void ZR_VPACK_create_side_view(const char* occupant, const ZR_vpack_side_view_data_s* d, bool update) {
  writeChild(occupant, kSideView, update, [&](UtilParams& p) {
    p = owned(occupant);
    p.push_back({"options", std::string("{") + fmtBool(d->floor_covering_option) + ", " +
                                fmtBool(d->knee_clearance_option) + "}"});
    p.push_back({"depressed_percent", fmtReal(d->depressed_percent)});
    p.push_back({"undepressed_fct", fmtReal(d->undepressed_fct)});
    p.push_back({"knee_clearance", fmtReal(d->knee_clearance)});
    return true;
  });
}

void ZR_VPACK_create_vision_angle(const char* occupant, const ZR_vpack_vision_angle_data_s* d, bool update) {
  writeChild(occupant, kVisionAngle, update, [&](UtilParams& p) {
    p = {{"hpd", reference(occupant)},
         {"isOccApp", "True"},
         {"Eye", requiredReference(roleChild(occupant, 0, false), "eyellipse")},
         {"a60_1", fmtReal(d->a60_1)},
         {"a61_1", fmtReal(d->a61_1)},
         {"a60_2", fmtReal(d->a60_2)},
         {"a61_2", fmtReal(d->a61_2)}};
    return true;
  });
}

void ZR_VPACK_create_stomach(const char* occupant, bool update) { writeOwnedOnly(occupant, kStomach, update); }

void ZR_VPACK_create_shin_knee(const char* occupant, bool update) { writeOwnedOnly(occupant, kShinKnee, update); }

void ZR_VPACK_create_eec_vision_wind(const char* occupant, bool update) {
  writeEecChild(occupant, kEecWind, update);
}

void ZR_VPACK_create_eec_vision_obstruction(const char* occupant, bool update) {
  writeEecChild(occupant, kEecObstruction, update);
}

void ZR_VPACK_delete_child_instance(const char* occupant, const char* ruleClass, bool update) {
  runProtected("Delete APPLICATION", nullptr, [&] {
    std::vector<std::string> found = children(occupant, ruleClass);
    if (!found.empty())
      utilCheck(KBL_kz_delete_rule(reference(found[0]).c_str(), "Root:", found[0].c_str(), KBL_ask_dynamic_rules(),
                               false));
    if (update) utilCheck(UPDATE_do_update());
  });
}

void ZR_VPACK_delete_head_contours(const char* occupant, bool update) {
  runProtected("Delete HEAD", nullptr, [&] {
    for (const std::string& child : children(occupant, kEyellipseClass))
      if (hasRole(child, 1))
        utilCheck(KBL_kz_delete_rule(reference(child).c_str(), "Root:", child.c_str(), KBL_ask_dynamic_rules(), false));
    if (update) utilCheck(UPDATE_do_update());
  });
}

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
  utilCheck(KBL_evaluate_rule_to_value(("Root:" + child + ":%inquire_dialog:").c_str(), &value));
}

namespace zrvpack {

void runProtected(const char* markName, const char* status, const std::function<void()>& body,
                  const std::function<void()>& onFailure) {
  ::runProtected(markName, status, body, onFailure);
}

void check(int rc) { ::utilCheck(rc); }

std::string newName(const char* base) { return ::newName(base); }

void writeInstance(const std::string& name, const char* ruleClass, const Params& params) {
  ::writeInstance(name, ruleClass, params);
}

std::string eyellipseName(const char* occupant) {
  std::string name = roleChild(occupant, 0, false);
  requiredReference(name, "eyellipse");
  return name;
}

std::string rulePath(const std::string& instance, const char* parameter) {
  return "Root:" + instance + ":" + parameter + ":";
}

int readInteger(const std::string& instance, const char* parameter, int fallback) {
  int value = fallback;
  if (!tessun::ruleParameterFound(ZR_RL_ask_integer(rulePath(instance, parameter).c_str(), &value))) return fallback;
  return value;
}

}  // namespace zrvpack
