// The registry of stand-in results, and the host functions' own stand-ins.
// The rule classes' outputs are declared by the classes themselves
// (host/rule_classes/), through the same registry.
#include "host/internal/standins.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "host/internal/rules.h"
#include "host/internal/session.h"

namespace host {
namespace {

// A function-local static built on first call, so any static initialiser, in any translation unit,
// that declares an entry finds the vector constructed. Allocating with new and never deleting
// keeps it usable while other statics are destroyed.
std::vector<StandIn>& registry() {
  static auto* all = new std::vector<StandIn>;
  return *all;
}

// Where each stand-in stands in the registry, by its owner and name without
// regard to case: the plug-in's load declares some hundreds, and each
// declaration and each session's lookup asks for one.
std::unordered_map<std::string, std::size_t>& byName() {
  // Maps each key to an index into registry(). Indices stay correct because this file only appends
  // to the vector and never removes or reorders it.
  static auto* index = new std::unordered_map<std::string, std::size_t>;
  return *index;
}
// Owner and name are lower-cased by host::lowerName and joined by a newline, so ("ab", "c") and
// ("a", "bc") give different keys. Host functions have an empty owner, so their keys begin with
// the newline.
std::string keyOf(const std::string& owner, const std::string& name) {
  return host::lowerName(owner) + '\n' + host::lowerName(name);
}

// The host functions' stand-ins: the session key is the function's name (or
// the service's key), the value's shape is given with each.
const StandIn kFunctionStandIns[] = {
    {"", "vehicle_csys",
     "the vehicle coordinate system a part without one gets: {\"origin\": [x, y, z], \"matrix\": [9 numbers, rows "
     "X, Y, Z]}",
     "the absolute system (origin 0, identity matrix)"},
    {"", "bui_Part_using_new_filenew",
     "whether the host creates parts through its newer File New dialog: true or false", "true"},
    {"", "bui_Part_needs_templates_installed",
     "whether part templates must be installed before the newer File New dialog runs: true or false", "false"},
    {"", "FileNew.app_types", "the application types of the File New template category: a list of names",
     "[\"Modeling\"]"},
    {"", "TOLER_ask_distance_tol", "the work part's distance tolerance, a number in the part's units",
     "0.01 mm (0.01 / 25.4 in an inch part)"},
    {"", "HK_ZR_APO_is_valid_limit_point", "the verdict on an A-pillar limit point: true or false",
     "valid eyellipse data and a limit point ahead of the eye (smaller X in the vehicle system)"},
    {"", "HK_ZR_GLAZE_check_glazing_face", "whether glazing faces lie where their glazing area lies: true or false",
     "computed from the faces' boundaries against the eyellipse centroids in the vehicle system"},
    {"", "HK_ZR_WS_check_serigrafia_status",
     "the windshield shade band check's code: 0 success, 1 several loops, 2 no sewing, 3 no projection, 4 no trim, "
     "5 no offset, another number a host error code",
     "computed on the windshield faces' boundaries and the curves' polylines: 2 for faces not sewn (or no live "
     "windshield), 1 for several chains of curves, 3 for a curve off the windshield, 4 for an open chain that does "
     "not reach its border, 5 for an offset that leaves the region in view (or a negative one), else 0"},
    {"", "HK_ZR_MC_check_prime_location",
     "where a mirror's prime point lies on the mirror sheet: -1 off, 2 on the surface, 1 on the perimeter",
     "computed on planar faces; 0 (accepted) for a sheet the host cannot judge"},
    {"", "HK_ZR_MC_check_curves_edges_loop", "whether bezel curves close into one loop: true or false",
     "computed from the curves' ends within the distance tolerance"},
    {"", "HK_ZR_MC_check_backlite", "whether backlite faces sew into one piece: true or false",
     "computed from the faces' shared boundary edges; true (one piece) for faces the host keeps no boundary for"},
    {"", "HK_ZR_MC_check_convex_value", "the convex radius of a mirror sheet, a number in the part's units",
     "the radius the caller gives (it agrees)"},
    {"", "TOLER_ask_angular_tol", "the angular tolerance in degrees", "0.5"},
    {"", "HK_ZR_MOTION_ask_mechanisms",
     "the mechanisms of the part's motion scenario, each the list of its link objects' names", "none"},
    {"", "HK_ZR_MOTION_locate_scenarios",
     "the motion scenarios found for parts: {\"<part name>\": [\"<scenario name>\", ...]}", "none"},
    {"", "HK_ZR_MOTION_ask_articulation_drive_joints",
     "the drive joints of the open scenario's mechanism: their number (named J1, J2, ...) or their names",
     "2"},
    {"", "ES_ask_creation_display_data",
     "creation colours by object type and selector: {\"<type>:<selector>\": colour}",
     "faces (70:2) 87, arcs (5) 36, datum axes (196) 108, points (2) 181, anything else 1"},
    {"", "DISP_ask_preselection_color", "the preselection colour index", "186"},
    {"", "DISP_ask_selection_color", "the selection colour index", "36"},
    {"", "SUP_ask_suppress_flag", "the names of the suppressed features: a list of names", "[] (none suppressed)"},
    // H-point design functions (host/hpd.h gives each value's shape).
    {"", "HK_ZR_HPD_ask_init_prp", "the initial pedal reference point: {\"prp\": [..], \"shoe_angle\": a}",
     "the centre of the pedal objects' bounding box; the shoe angle stays"},
    {"", "HK_ZR_HPD_combine_curves", "whether curves combine: false makes every combination fail",
     "the curves joined in list order"},
    {"", "HK_ZR_HPD_ask_shoe_target", "a passenger's shoe target: {\"shoe_angle\", \"ahp\", \"sgrp\"}",
     "shoe angle, heel point and SgRP stay as given"},
    {"", "HK_ZR_HPD_ask_occ_target", "the driver's accelerator shoe target: {\"shoe_angle\", \"ahp\", \"sgrp\"}",
     "shoe angle, heel point and SgRP stay as given"},
    {"", "HK_ZR_HPD_ask_right_shoe_target", "the standard right shoe target: {\"ahp\": [..], \"shoe_angle\": a}",
     "heel 850 mm forward of the SgRP and H30 below it; shoe angle 77 - 0.08 H30 (driver), 87 (passenger)"},
    {"", "HK_ZR_HPD_AskAnglesRoom", "the joint angles of a leg: [A46, A42, A44, A47, A57]",
     "[87, 95, 120, the given shoe angle, 22]: mid-range comfort angles of a seated adult"},
    {"", "HK_ZR_HPD_ask_sgrp_on_curve", "the SgRP on the SgRP curve: {\"sgrp\": [..]}",
     "computed from the heel point and H30 (class A and B SgRP curves)"},
    {"", "HK_ZR_HPD_ask_prp_by_ahp_no_offset", "the pedal reference point of a heel point: {\"prp\": [..]}",
     "200 mm along the shoe from the heel point"},
    {"", "HK_ZR_HPD_ask_ahp_by_prp_no_offset", "the heel point of a pedal reference point: {\"ahp\": [..]}",
     "200 mm back along the shoe from the pedal reference point"},
    {"", "HK_ZR_HPD_ask_pv_angle", "the plan-view angle the pedal geometry defines, in degrees", "0.0"},
    {"", "HK_ZR_HPD_reverse_engineering",
     "the reverse-engineered posture: {\"sgrp\", \"ahp\", \"shoe_angle\", \"seat_height\"}",
     "the lock values taken; the heel point H30 below the SgRP"},
    {"", "ZR_HPDWIZ_SGRPX_B", "the class B SgRP x distance from the heel point for a seat height, part units",
     "900.23 mm - 0.471 H30: the SAE J1517 SgRP line of a 50:50 driver population"},
    {"", "HK_ZR_HPD_ask_sgrp_curve", "whether the instance has an SgRP curve: false for none",
     "the curve built from the instance's heel point and shoe angle"},
    {"", "HK_ZR_HPD_check_hpd_length", "the leg-length check's result code", "0 when the SgRP is within reach"},
    {"", "HK_ZR_HPD_check_hpd_width", "the width check's result code", "0 when the heel is within 250 mm in y"},
    {"", "HK_ZR_HPD_ask_valid_h30_for_target_posture", "the valid seat-height range: [upper, lower] in part units",
     "405 to 127 mm (class A), 530 to 405 mm (class B)"},
    {"", "HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location",
     "a passenger's ankle lock by the ball of foot: {\"shoe_angle\", \"heel\": [..]} or a failure code",
     "values stay, result 0"},
    {"", "HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment",
     "a passenger's ankle lock by the shoe angle: {\"shoe_angle\", \"heel\": [..]} or a failure code",
     "values stay, result 0"},
    {"", "HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment",
     "a passenger's ankle lock by moving the heel point: {\"shoe_angle\", \"heel\": [..]} or a failure code",
     "values stay, result 0"},
    // 2D manikin reach checks (host/manikin.h).
    {"", "hk_zr_2dm_check_leg_positions", "whether the legs reach the heel point: true or false",
     "true when the heel point lies within leg + thigh length of the SgRP in the side view"},
    {"", "hk_zr_2dm_check_arm_positions", "whether the arms reach the steering wheel centre: true or false",
     "true when the steering wheel centre lies within arm + forearm + hand minus hand grip of the shoulder, "
     "which is the shoulder-to-hip length up the back line (tilted back by the back angle) from the SgRP"},
    // Default suspension templates (host/suspension.h).
    {"", "HK_ZR_MAC_SUSP_initial", "the MacPherson strut template's points: a list of [x, y, z] in millimetres",
     "a left-hand front strut, the opposite points at the origin"},
    {"", "HK_ZR_SLA_SUSP_initial", "the short/long arm template's points: a list of [x, y, z] in millimetres",
     "a left-hand front short/long arm, the opposite points at the origin"},
    {"", "HK_ZR_FLA_SUSP_initial", "the five-link axle template's points: a list of [x, y, z] in millimetres",
     "a left-hand five-link solid axle, the opposite points at the origin"},
};

// A static object whose constructor declares every entry of kFunctionStandIns during static
// initialisation. A duplicate among them aborts the program before main runs.
struct FunctionStandIns {
  FunctionStandIns() {
    for (const StandIn& s : kFunctionStandIns) declareStandIn(s);
  }
} functionStandIns;

}  // namespace

// Duplicates are judged on the case-folded key, so two declarations that differ only in letter
// case count as the same and abort the program with a message on stderr.
void declareStandIn(const StandIn& standIn) {
  if (findStandIn(standIn.owner, standIn.name)) {
    std::fprintf(stderr, "stand-in declared twice: \"%s\".\"%s\"\n", standIn.owner.c_str(), standIn.name.c_str());
    std::abort();
  }
  // The size taken before push_back is the slot the new entry fills. For example, the third
  // declaration is indexed 2. The index is written first, then the entry appended.
  byName().emplace(keyOf(standIn.owner, standIn.name), registry().size());
  registry().push_back(standIn);
}

// All entries in declaration order, the host functions' own among them.
const std::vector<StandIn>& standIns() { return registry(); }

// Matches owner and name without regard to case through the key; yields null when either differs.
const StandIn* findStandIn(const std::string& owner, const std::string& name) {
  auto it = byName().find(keyOf(owner, name));
  return it == byName().end() ? nullptr : &registry()[it->second];
}

// Checks a JSON object of configured outputs. A top-level key matching an entry with an empty
// owner is accepted. Otherwise the key must name some entry's owner and hold an object, each of
// whose names must be declared for that owner. Anything else, or a non-object argument, is handled
// as below.
std::vector<std::string> undeclaredOutputs(const nlohmann::json& outputs) {
  std::vector<std::string> names;
  // Outputs that are not a JSON object report nothing.
  if (!outputs.is_object()) return names;
  for (const auto& [key, value] : outputs.items()) {
    if (findStandIn("", key)) continue;
    bool isClass = false;
    // A linear pass over the whole registry for each key that is not a host function. The owner
    // comparison uses host::sameName, so "Door" matches an owner declared as "door".
    for (const StandIn& s : registry()) isClass = isClass || (!s.owner.empty() && host::sameName(s.owner, key));
    // An unknown key, or a class key whose value is not an object, is reported whole as "key",
    // without its inner names.
    if (!isClass || !value.is_object()) {
      names.push_back("\"" + key + "\"");
      continue;
    }
    // Each inner name is checked against that owner. With owner "door" declaring only "width",
    // {"Door": {"width": 1, "foo": 2}} yields "Door"."foo".
    for (const auto& [name, literal] : value.items())
      if (!findStandIn(key, name)) names.push_back("\"" + key + "\".\"" + name + "\"");
  }
  return names;
}

// Asking for an undeclared name throws std::logic_error instead of returning null. A null result
// therefore always means the session configured no override.
const nlohmann::json* standInOverride(const char* name) {
  if (!findStandIn("", name)) throw std::logic_error(std::string("no stand-in \"") + name + "\" is declared");
  const nlohmann::json& outputs = session().outputs;
  // With no outputs object in the session, every declared name reads as not overridden.
  if (!outputs.is_object()) return nullptr;
  // This lookup is nlohmann's exact, case-sensitive find, although the declaration check above
  // ignores case. Outputs keyed "disp_ask_selection_color" pass the check for
  // "DISP_ask_selection_color" but give null here.
  auto it = outputs.find(name);
  return it == outputs.end() ? nullptr : &*it;
}

}  // namespace host
