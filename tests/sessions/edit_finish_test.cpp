// The most ordinary edit, on every tool that edits what it made, played as
// a user plays it: open the instance, change one value on an early step
// and press Finish there (OK in a feature dialog); and type a value that
// step refuses, then press Finish (OK). The first must end finished with
// the change in the part. The second must never write the value: a
// wizard shows the step's message and keeps the user on the step, who
// cancels there; a feature dialog shows its message and its OK commits
// the value it had before.
//
// Each row starts from an example session: its part, defaults and inputs,
// and its runs before its edit (the create that makes the instance), then
// plays the row's edit in their place. A row checks one rule parameter
// of the edited instance, the expression it names, or a feature's property.
//
// Every row also plays the other paths a user takes, judged by the part
// and by the files of the folder it is played in: a change on a later step
// left with Back, then Finish on an earlier one (written); a value a later
// step refuses, left with Back, then Finish (the step's message, the user
// taken to it, nothing written); an edit that changes nothing, finished on
// the first step that offers Finish, after Next to the last step, and on
// the part saved and opened again (the part and the folder as they were);
// two changes then Cancel, and a create cancelled halfway (the part and
// the folder as they were); a change on an early step, then Next through
// every step to Finish (written, and the next edit shows it). A feature
// dialog, which has no steps, plays OK with no change, changes then
// Cancel, a cancelled create and a change the next edit shows. Parts are
// compared as a user sees them (tests/part_compare.h): objects by name and
// type, tags ignored.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "tests/file_text.h"
#include "tests/example_play.h"
#include "tests/part_compare.h"
#include "tests/plugin_entries.h"
#include "tests/transcript_util.h"

namespace edit_finish_test {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// The rows: a tool, the example session it starts from, the edit entry and
// its instance (taken from the example's edit run when the row names
// none), the answers that "walk" to the early step both cases play on,
// what is checked (a rule's "parameter", an "expression" or a feature's
// "property"; a case may check another), and its two cases. "accept"
// gives the answers and the value that must land, with the edit's
// "result" where the entry gives one; "refuse" the answers, the title of
// the message shown (where there is one) with a "line" it says, and the
// edit's result, or "skip"
// with the reason the tool has no such case. A "note" says where a row
// departs from the plain path. The keys after these are the other paths'
// cases (see the tests below "The cases below").
const char* const kRows = R"json([
{ "tool": "eyellipse", "session": "eyellipse-edit.json", "check": { "rule": "eyellipse1", "parameter": "Population_Percentile" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Name & Standard", "do": "next" } ],
  "accept": { "value": "1", "result": -2, "answers": [
    { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 99%" },
      "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "must be in the range 127-405 mm.", "result": -3, "answers": [
    { "dialog": "Class & Percentile", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "set": { "Seat Height (H30)": "600" } },
    { "dialog": "Class A Parameter", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
    { "dialog": "Class A Parameter", "do": "cancel" } ] },
  "back": { "value": "280", "result": -2, "check": { "expression": "Chair_Height_exp_v1" }, "answers": [
    { "dialog": "Class & Percentile", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "set": { "Seat Height (H30)": "280" }, "do": "back" },
    { "dialog": "Class A Parameter", "do": "back" },
    { "dialog": "Class & Percentile", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "must be in the range 127-405 mm.", "result": -3,
    "check": { "expression": "Chair_Height_exp_v1" }, "answers": [
    { "dialog": "Class & Percentile", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "set": { "Seat Height (H30)": "600" }, "do": "back" },
    { "dialog": "Class A Parameter", "do": "back" },
    { "dialog": "Class & Percentile", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Class A Parameter", "expect": { "Seat Height (H30)": "600" }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Class & Percentile", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "do": "next" }, { "dialog": "Options", "do": "next" },
    { "dialog": "Options", "do": "next" }, { "dialog": "Output & Disaply", "do": "next" },
    { "dialog": "Output & Disaply", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 99%" }, "do": "next" },
    { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "set": { "Seat Height (H30)": "280" }, "do": "next" },
    { "dialog": "Options", "do": "cancel" } ] },
  "create_cancel": { "call": "ZR_ELWIZ_ui_main", "answers": [
    { "dialog": "Welcome", "do": "next" },
    { "dialog": "Name & Standard", "set": { "Eyellipse(SAE J941)": true, "Revision": "SEP2002", "Head Position Contour(SAE J1052)": true },
      "do": "next" },
    { "dialog": "Class & Percentile", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Class A Parameter", "set": { "Seat Height (H30)": "280" }, "do": "next" },
    { "dialog": "Options", "do": "cancel" } ] },
  "next": { "value": "1", "result": -2, "answers": [
    { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 99%" }, "do": "next" },
    { "dialog": "Class A Parameter", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
    { "dialog": "Options", "do": "next" }, { "dialog": "Options", "do": "next" },
    { "dialog": "Output & Disaply", "do": "next" }, { "dialog": "Output & Disaply", "do": "finish" } ],
    "again": [ { "dialog": "Class & Percentile", "expect": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 99%" },
      "do": "cancel" } ] } },
{ "tool": "H-point design tool", "session": "hpoint-import.json", "check": { "expression": "back_angle_exp_v1" },
  "walk": [ { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Type", "dialog": "WelcomeStep", "do": "next" } ],
  "accept": { "value": "23", "result": -2, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "23" },
      "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The back angle must be in the range 5.0000 - 40.0000 deg.", "result": -3, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "60" } },
    { "message": "Input Validation", "press": "OK" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "cancel" } ] },
  "back": { "value": "60", "result": -2, "check": { "expression": "rt_shoe_angle_exp_v1" }, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "set": { "Pedal Plane Angle (A47) ( 77-0.08*H30 = 55.4000 )": "60" },
      "do": "back" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The pedal plane angle must be in the range 0.0000 - 77.0000 deg.",
    "result": -3, "check": { "expression": "rt_shoe_angle_exp_v1" }, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "set": { "Pedal Plane Angle (A47) ( 77-0.08*H30 = 55.4000 )": "150" } },
    { "message": "Input Validation", "press": "OK" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "back" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [
    { "group": "Welcome", "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Left Shoe", "dialog": "WelcomeStep", "do": "next" }, { "group": "SgRP", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Report", "dialog": "WelcomeStep", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "23" }, "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "set": { "Pedal Plane Angle (A47) ( 77-0.08*H30 = 55.4000 )": "60" },
      "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" }, { "group": "Type", "dialog": "WelcomeStep", "do": "next" },
    { "message": "Input Validation", "press": "&Standard Back Angle" },
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "22" }, "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "cancel" } ] },
  "next": { "value": "23", "result": -2, "answers": [
    { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "23" }, "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Left Shoe", "dialog": "WelcomeStep", "do": "next" }, { "group": "SgRP", "dialog": "WelcomeStep", "do": "next" },
    { "group": "Report", "dialog": "WelcomeStep", "do": "finish" } ],
    "again": [ { "group": "Targets & Options", "dialog": "WelcomeStep", "expect": { "Target Back Angle (A40)": "23" },
      "do": "cancel" } ] } },
{ "tool": "hand reach", "session": "handreach.json", "check": { "expression": "HR_A40_exp_v1" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "OptionStep", "do": "next" } ],
  "accept": { "value": "23", "result": -2, "answers": [
    { "dialog": "OccupantStep", "set": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "23" }, "finish_available": true,
      "do": "finish" } ] },
  "refuse": { "message": "Back Angle (A40)", "line": "Enter a value between range 9.00 - 33.00 deg.", "result": -3, "answers": [
    { "dialog": "OccupantStep", "set": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "40" } },
    { "message": "Back Angle (A40)", "press": "OK" },
    { "dialog": "OccupantStep", "finish_available": true, "do": "finish" },
    { "message": "Back Angle (A40)", "press": "OK" },
    { "dialog": "OccupantStep", "do": "cancel" } ] },
  "back": { "value": "380", "result": -2, "check": { "expression": "HR_W9_exp_v1" }, "answers": [
    { "dialog": "OccupantStep", "do": "next" },
    { "dialog": "SwStep", "set": { "Steering Wheel Diameter (W9) ( 330.0 - 600.0 mm )": "380" }, "do": "back" },
    { "dialog": "OccupantStep", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Steering Wheel Diameter (W9)", "line": "Enter a value between range 330.00 - 600.00 mm.", "result": -3,
    "check": { "expression": "HR_W9_exp_v1" }, "answers": [
    { "dialog": "OccupantStep", "do": "next" },
    { "dialog": "SwStep", "set": { "Steering Wheel Diameter (W9) ( 330.0 - 600.0 mm )": "700" } },
    { "message": "Steering Wheel Diameter (W9)", "press": "OK" },
    { "dialog": "SwStep", "do": "back" },
    { "dialog": "OccupantStep", "finish_available": true, "do": "finish" },
    { "message": "Steering Wheel Diameter (W9)", "press": "OK" },
    { "dialog": "SwStep", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "OccupantStep", "do": "next" }, { "dialog": "SwStep", "do": "next" }, { "dialog": "DisplayStep", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "OccupantStep", "set": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "23" }, "do": "next" },
    { "dialog": "SwStep", "set": { "Steering Wheel Diameter (W9) ( 330.0 - 600.0 mm )": "380" }, "do": "next" },
    { "dialog": "DisplayStep", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "WelcomeStep", "do": "next" },
    { "dialog": "OptionStep", "set": { "Restraint Systems Types": "Unrestrained Reach" }, "do": "next" },
    { "dialog": "OccupantStep", "do": "next" }, { "dialog": "SwStep", "do": "cancel" } ] },
  "next": { "value": "23", "result": -2, "answers": [
    { "dialog": "OccupantStep", "set": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "23" }, "do": "next" },
    { "dialog": "SwStep", "do": "next" }, { "dialog": "DisplayStep", "do": "finish" } ],
    "again": [ { "dialog": "OccupantStep", "expect": { "Back Angle (A40) ( 9.0 - 33.0 deg )": "23" }, "do": "cancel" } ] } },
{ "tool": "2D manikin", "session": "manikin-j826.json", "check": { "expression": "L40_exp_v1" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Type and Percentile", "do": "next" } ],
  "accept": { "value": "23", "result": -2, "answers": [
    { "dialog": "Posture Definition", "set": { "Back Angle (A40)": "23" }, "finish_available": true,
      "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The back angle must be in the range 5.0 - 40 degree.", "result": -3, "answers": [
    { "dialog": "Posture Definition", "set": { "Back Angle (A40)": "60" } },
    { "dialog": "Posture Definition", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Posture Definition", "do": "cancel" } ] },
  "back": { "value": "2130", "result": -2, "check": { "expression": "AHP_X_exp_v1" }, "answers": [
    { "dialog": "Posture Definition", "do": "next" },
    { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "2130" }, "do": "back" },
    { "dialog": "Posture Definition", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The x of AHP must be smaller than the x of SGRP 3000.0.", "result": -3,
    "check": { "expression": "AHP_X_exp_v1" }, "answers": [
    { "dialog": "Posture Definition", "do": "next" },
    { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "3500" }, "do": "back" },
    { "dialog": "Posture Definition", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Posture Definition", "expect": { "AHP Length Coordinate (L8)": "3500" }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Posture Definition", "do": "next" }, { "dialog": "Posture Definition", "do": "next" },
    { "dialog": "Posture Definition Continue", "do": "next" }, { "dialog": "Analysis Options", "do": "next" },
    { "dialog": "Driving Posture Check", "do": "next" }, { "dialog": "Joint Angles Report", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Posture Definition", "set": { "Back Angle (A40)": "23" }, "do": "next" },
    { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "2130" }, "do": "next" },
    { "dialog": "Posture Definition Continue", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "Welcome", "set": { "Standard": "SAE J826 Jul 1995" }, "do": "next" },
    { "dialog": "Type and Percentile", "set": { "Type": "Driver", "Percentile (SAE J826 JUL95)": "95th Percentile" }, "do": "next" },
    { "dialog": "Posture Definition", "do": "next" }, { "dialog": "Posture Definition", "do": "cancel" } ] },
  "next": { "value": "23", "result": -2, "answers": [
    { "dialog": "Posture Definition", "set": { "Back Angle (A40)": "23" }, "do": "next" },
    { "dialog": "Posture Definition", "do": "next" }, { "dialog": "Posture Definition Continue", "do": "next" },
    { "dialog": "Analysis Options", "do": "next" }, { "dialog": "Driving Posture Check", "do": "next" },
    { "dialog": "Joint Angles Report", "do": "finish" } ],
    "again": [ { "dialog": "Posture Definition", "expect": { "Back Angle (A40)": "23" }, "do": "cancel" } ] } },
{ "tool": "seat-belt anchorage", "session": "seatbelt-anchorage.json", "check": { "rule": "sba1", "parameter": "seat_type" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" } ],
  "accept": { "value": "2", "result": -2, "answers": [
    { "dialog": "GeneralOptionsStep", "set": { "Seat Type": "Fixed Seats" }, "finish_available": true,
      "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The entered value is outside the allowed range.", "result": -3, "check": { "expression": "A40_exp_v1" }, "answers": [
    { "dialog": "GeneralOptionsStep", "do": "next" }, { "dialog": "ChildOptionsStep", "do": "next" },
    { "dialog": "ParametersStep", "set": { "Back Angle (A40)": "60" } },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "ParametersStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "ParametersStep", "do": "cancel" } ] },
  "back": { "value": "0", "result": -2, "check": { "rule": "sba1", "parameter": "seat_position" }, "answers": [
    { "dialog": "GeneralOptionsStep", "do": "next" },
    { "dialog": "ChildOptionsStep", "set": { "Seating Position": "Left" }, "do": "back" },
    { "dialog": "GeneralOptionsStep", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The entered value is outside the allowed range.", "result": -3,
    "check": { "expression": "A40_exp_v1" }, "answers": [
    { "dialog": "GeneralOptionsStep", "do": "next" }, { "dialog": "ChildOptionsStep", "do": "next" },
    { "dialog": "ParametersStep", "set": { "Back Angle (A40)": "60" } },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "ParametersStep", "do": "back" }, { "dialog": "ChildOptionsStep", "do": "back" },
    { "dialog": "GeneralOptionsStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "ParametersStep", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "GeneralOptionsStep", "do": "next" }, { "dialog": "ChildOptionsStep", "do": "next" },
    { "dialog": "ParametersStep", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "GeneralOptionsStep", "set": { "Seat Type": "Fixed Seats" }, "do": "next" },
    { "dialog": "ChildOptionsStep", "set": { "Seating Position": "Left" }, "do": "next" },
    { "dialog": "ParametersStep", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "WelcomeStep", "set": { "J1369 - Anchorage Provisions for Installation of Child Restraint Tether Straps": true },
      "do": "next" },
    { "dialog": "GeneralOptionsStep", "set": { "Seat Type": "Movable Rear Seats" }, "do": "next" },
    { "dialog": "ChildOptionsStep", "do": "cancel" } ] },
  "next": { "value": "2", "result": -2, "answers": [
    { "dialog": "GeneralOptionsStep", "set": { "Seat Type": "Fixed Seats" }, "do": "next" },
    { "dialog": "ChildOptionsStep", "do": "next" }, { "dialog": "ParametersStep", "do": "finish" } ],
    "again": [ { "dialog": "GeneralOptionsStep", "expect": { "Seat Type": "Fixed Seats" }, "do": "cancel" } ] } },
{ "tool": "seat position lines", "session": "seatlines.json", "check": { "rule": "ZR_STLN1", "parameter": "Vehicle_Class" },
  "walk": [ { "dialog": "Welcome", "do": "next" } ],
  "accept": { "value": "1", "result": -2, "answers": [
    { "dialog": "Vehicle Class", "set": { "Class B": true }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Expression", "line": "Unknown expression name", "result": -3, "check": { "expression": "Z_AHP_exp_v1" }, "answers": [
    { "dialog": "Vehicle Class", "do": "next" },
    { "dialog": "Input Parameters", "set": { "AHP Height Coordinate (H8)": "abc" } },
    { "dialog": "Input Parameters", "finish_available": true, "do": "finish" },
    { "message": "Expression", "press": "OK" },
    { "dialog": "Input Parameters", "do": "cancel" } ] },
  "back": { "value": "340", "result": -2, "check": { "expression": "Z_AHP_exp_v1" }, "answers": [
    { "dialog": "Vehicle Class", "do": "next" },
    { "dialog": "Input Parameters", "set": { "AHP Height Coordinate (H8)": "340" }, "do": "back" },
    { "dialog": "Vehicle Class", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Expression", "line": "Unknown expression name", "result": -3, "check": { "expression": "Z_AHP_exp_v1" },
    "answers": [
    { "dialog": "Vehicle Class", "do": "next" },
    { "dialog": "Input Parameters", "set": { "AHP Height Coordinate (H8)": "abc" }, "do": "back" },
    { "dialog": "Vehicle Class", "finish_available": true, "do": "finish" },
    { "message": "Expression", "press": "OK" },
    { "dialog": "Input Parameters", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Vehicle Class", "do": "next" }, { "dialog": "Input Parameters", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Vehicle Class", "set": { "Class B": true }, "do": "next" },
    { "dialog": "Input Parameters", "set": { "AHP Height Coordinate (H8)": "340" }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Vehicle Class", "do": "next" },
    { "dialog": "Input Parameters", "set": { "AHP Height Coordinate (H8)": "340" }, "do": "cancel" } ] },
  "next": { "value": "1", "result": -2, "answers": [
    { "dialog": "Vehicle Class", "set": { "Class B": true }, "do": "next" }, { "dialog": "Input Parameters", "do": "finish" } ],
    "again": [ { "dialog": "Vehicle Class", "expect": { "Class B": true }, "do": "cancel" } ] } },
{ "tool": "stone impingement", "session": "stone-impingement.json",
  "check": { "rule": "kz_zr_stone_impingement1", "parameter": "Free_Tire_Diameter" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" } ],
  "accept": { "value": "700", "result": -2, "answers": [
    { "dialog": "TireStep", "set": { "Free Tire Diameter": 700 }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The value must be positive.", "result": -3, "answers": [
    { "dialog": "TireStep", "set": { "Free Tire Diameter": -5 } },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "TireStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "TireStep", "do": "cancel" } ] },
  "back": { "value": "true", "result": -2, "check": { "rule": "kz_zr_stone_impingement1", "parameter": "Generate_Outer_Curves" },
    "answers": [
    { "dialog": "TireStep", "do": "next" }, { "dialog": "BdfaceStep", "do": "next" }, { "dialog": "BkfaceStep", "do": "next" },
    { "dialog": "Option1Step", "set": { "Generate Outer Tire Curves": true }, "do": "back" },
    { "dialog": "BkfaceStep", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The value must be positive.", "result": -3,
    "check": { "rule": "kz_zr_stone_impingement1", "parameter": "Min_Length" }, "note": "the step checks its values as Back leaves it too",
    "answers": [
    { "dialog": "TireStep", "do": "next" }, { "dialog": "BdfaceStep", "do": "next" }, { "dialog": "BkfaceStep", "do": "next" },
    { "dialog": "Option1Step", "set": { "Use Minimum Length": true,
      "Generate Stone Paths: Paths created on body faces from the stone emanating from horizontal paths across the tire.": -5 },
      "do": "back" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "BkfaceStep", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Option1Step", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "TireStep", "do": "next" }, { "dialog": "BdfaceStep", "do": "next" }, { "dialog": "BkfaceStep", "do": "next" },
    { "dialog": "Option1Step", "do": "next" }, { "dialog": "Option2Step", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "TireStep", "set": { "Free Tire Diameter": 700 }, "do": "next" }, { "dialog": "BdfaceStep", "do": "next" },
    { "dialog": "BkfaceStep", "set": { "Show Blocked Region": false }, "do": "next" },
    { "dialog": "Option1Step", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "WelcomeStep", "do": "next" },
    { "dialog": "TireStep", "set": { "Static Load Radius": 310 }, "pick": [ 1787.0, -794.0, 481.9 ], "do": "next" },
    { "dialog": "BdfaceStep", "select": [ "FENDER_OUTER", "FENDER_LIP" ], "do": "next" },
    { "dialog": "BkfaceStep", "do": "cancel" } ] },
  "next": { "value": "700", "result": -2, "answers": [
    { "dialog": "TireStep", "set": { "Free Tire Diameter": 700 }, "do": "next" }, { "dialog": "BdfaceStep", "do": "next" },
    { "dialog": "BkfaceStep", "do": "next" }, { "dialog": "Option1Step", "do": "next" }, { "dialog": "Option2Step", "do": "finish" } ],
    "again": [ { "dialog": "TireStep", "expect": { "Free Tire Diameter": 700 }, "do": "cancel" } ] } },
{ "tool": "vehicle packaging", "session": "vehicle-import.json", "call": "ZR_SAEPGWIZ_edit_ui",
  "object": "packaging_guideline1", "check": { "rule": "packaging_guideline1", "parameter": "transmission_type" },
  "note": "its edit offers Finish from the occupant list, the step after the vehicle setting",
  "accept": { "value": "1", "result": -2, "answers": [
    { "dialog": "vehicle setting", "set": { "Transmission Type": "Without Clutch Pedal" }, "do": "next" },
    { "dialog": "occupant list", "finish_available": true, "do": "finish" } ] },
  "refuse": { "skip": "in an edit the vehicle setting step's counts, its only values with a range, are unavailable, and the occupant list holds no value" },
  "back": { "value": "\"V12\"", "result": -2, "check": { "rule": "packaging_guideline1", "parameter": "vehicle_code" }, "answers": [
    { "dialog": "vehicle setting", "do": "next" }, { "dialog": "occupant list", "do": "next" },
    { "dialog": "report", "set": { "Job Header": true, "Vehicle Code": "V12" }, "do": "back" },
    { "dialog": "occupant list", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "skip": "no step after the vehicle setting holds a value with a range: the occupant list holds none, the report step texts only" },
  "unchanged": { "result": -2, "answers": [
    { "dialog": "vehicle setting", "finish_available": false, "do": "next" },
    { "dialog": "occupant list", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "vehicle setting", "do": "next" }, { "dialog": "occupant list", "do": "next" }, { "dialog": "report", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "vehicle setting", "set": { "Transmission Type": "Without Clutch Pedal" }, "do": "next" },
    { "dialog": "occupant list", "do": "next" },
    { "dialog": "report", "set": { "Job Header": true, "Vehicle Code": "V12" }, "do": "cancel" } ] },
  "create_cancel": { "call": "ZR_SAEPGWIZ_ui_main", "answers": [
    { "dialog": "vehicle setting", "navigator": "Import from Spreadsheet" },
    { "dialog": "Import from Spreadsheet", "set": { "Spreadsheet Name": "two-row-vehicle.xls", "Keep Associativity": true }, "do": "ok" },
    { "dialog": "vehicle setting", "do": "next" }, { "dialog": "occupant list", "do": "cancel" } ] },
  "next": { "value": "1", "result": -2, "answers": [
    { "dialog": "vehicle setting", "set": { "Transmission Type": "Without Clutch Pedal" }, "do": "next" },
    { "dialog": "occupant list", "do": "next" }, { "dialog": "report", "do": "finish" } ],
    "again": [ { "dialog": "vehicle setting", "expect": { "Transmission Type": "Without Clutch Pedal" }, "do": "cancel" } ] } },
{ "tool": "occupant packaging", "session": "occupant-driver.json",
  "check": { "rule": "occupant_packaging1", "parameter": "seat_track_travel" },
  "accept": { "value": "200", "result": -2, "answers": [
    { "dialog": "Setting", "set": { "Seat Track Travel(TL23)": "200" }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The seat track travel(TL23) must be more than or equal to 0.0.", "result": -3, "answers": [
    { "dialog": "Setting", "set": { "Seat Track Travel(TL23)": "-50" } },
    { "dialog": "Setting", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Setting", "do": "cancel" } ] },
  "back": { "value": "25", "result": -2, "check": { "rule": "sae_steer1", "parameter": "steering_wheel_angle" }, "answers": [
    { "dialog": "Setting", "do": "next" }, { "dialog": "H-Point Design", "do": "next" },
    { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "25" }, "do": "back" },
    { "dialog": "H-Point Design", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg.", "result": -3,
    "check": { "rule": "sae_steer1", "parameter": "steering_wheel_angle" }, "answers": [
    { "dialog": "Setting", "do": "next" }, { "dialog": "H-Point Design", "do": "next" },
    { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "95" }, "do": "back" },
    { "dialog": "H-Point Design", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Steering Wheel", "expect": { "Steering Wheel Angle (A18)": "95.000000" }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "answers": [ { "dialog": "Setting", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "note": "the steering wheel step refreshes L7 and H13 from the child under \"AHP\" as it is left",
    "refreshed": [ { "rule": "sae_steer1", "parameter": "steer_torso_clearance" },
                   { "rule": "sae_steer1", "parameter": "steer_thigh_clearance" } ], "answers": [
    { "dialog": "Setting", "do": "next" }, { "dialog": "H-Point Design", "do": "next" }, { "dialog": "Steering Wheel", "do": "next" },
    { "dialog": "Position Checker", "do": "next" }, { "dialog": "Eye Position", "do": "next" },
    { "dialog": "Rear View Dimension", "do": "next" }, { "dialog": "Side View Dimension", "do": "next" },
    { "dialog": "Head Position", "do": "next" }, { "dialog": "Hand Reach Envelope", "do": "next" },
    { "dialog": "Seat Track Travel Graph", "do": "next" }, { "dialog": "Seat Dimension", "do": "next" },
    { "dialog": "Seat Belt Anchorage", "do": "next" }, { "dialog": "Vision Angle", "do": "next" },
    { "dialog": "Vision - Front View", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Setting", "set": { "Seat Track Travel(TL23)": "200" }, "do": "next" }, { "dialog": "H-Point Design", "do": "next" },
    { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "25" }, "do": "next" },
    { "dialog": "Position Checker", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "Setting", "do": "next" }, { "message": "Input Validation", "press": "&Standard Back Angle" },
    { "dialog": "H-Point Design", "do": "next" }, { "dialog": "Steering Wheel", "do": "cancel" } ] },
  "next": { "value": "200", "result": -2, "answers": [
    { "dialog": "Setting", "set": { "Seat Track Travel(TL23)": "200" }, "do": "next" },
    { "dialog": "H-Point Design", "do": "next" }, { "dialog": "Steering Wheel", "do": "next" },
    { "dialog": "Position Checker", "do": "next" }, { "dialog": "Eye Position", "do": "next" },
    { "dialog": "Rear View Dimension", "do": "next" }, { "dialog": "Side View Dimension", "do": "next" },
    { "dialog": "Head Position", "do": "next" }, { "dialog": "Hand Reach Envelope", "do": "next" },
    { "dialog": "Seat Track Travel Graph", "do": "next" }, { "dialog": "Seat Dimension", "do": "next" },
    { "dialog": "Seat Belt Anchorage", "do": "next" }, { "dialog": "Vision Angle", "do": "next" },
    { "dialog": "Vision - Front View", "do": "finish" } ],
    "again": [ { "dialog": "Setting", "expect": { "Seat Track Travel(TL23)": "200.000000" }, "do": "cancel" } ] } },
{ "tool": "A-pillar obstruction", "session": "apillar-class-a.json",
  "check": { "rule": "apo1", "parameter": "A_pillar_geometry" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Standard Step", "do": "next" },
            { "dialog": "Eye Definition Step", "do": "next" },
            { "dialog": "Eyellipse Feature Selection Step", "do": "next" } ],
  "accept": { "value": "{40, 41}", "result": -2, "answers": [
    { "dialog": "Obstruction Geometry Step", "select": [ "A_PILLAR_INNER" ], "finish_available": true,
      "do": "finish" } ] },
  "refuse": { "note": "the step takes no typed value with a range; Next is unavailable while no pillar face is selected",
    "message": "A-Pillar Obstruction", "line": "Select the A-pillar geometry to be analyzed.", "result": -3, "answers": [
    { "dialog": "Obstruction Geometry Step", "deselect": [ "A_PILLAR_OUTER" ] },
    { "dialog": "Obstruction Geometry Step", "next_available": false, "finish_available": true, "do": "finish" },
    { "message": "A-Pillar Obstruction", "press": "OK" },
    { "dialog": "Obstruction Geometry Step", "do": "cancel" } ] },
  "back": { "value": "{40, 41}", "result": -2, "walk": [ { "dialog": "WelcomeStep", "do": "next" },
    { "dialog": "Standard Step", "do": "next" }, { "dialog": "Eye Definition Step", "do": "next" } ], "answers": [
    { "dialog": "Eyellipse Feature Selection Step", "do": "next" },
    { "dialog": "Obstruction Geometry Step", "select": [ "A_PILLAR_INNER" ], "do": "back" },
    { "dialog": "Eyellipse Feature Selection Step", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "A-Pillar Obstruction", "line": "Select the A-pillar geometry to be analyzed.", "result": -3,
    "walk": [ { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Standard Step", "do": "next" },
              { "dialog": "Eye Definition Step", "do": "next" } ], "answers": [
    { "dialog": "Eyellipse Feature Selection Step", "do": "next" },
    { "dialog": "Obstruction Geometry Step", "deselect": [ "A_PILLAR_OUTER" ], "do": "back" },
    { "dialog": "Eyellipse Feature Selection Step", "finish_available": true, "do": "finish" },
    { "message": "A-Pillar Obstruction", "press": "OK" },
    { "dialog": "Obstruction Geometry Step", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Obstruction Geometry Step", "do": "next" }, { "dialog": "Report Step", "do": "finish" } ] },
  "cancel": { "result": -3, "note": "its steps before the report hold nothing else a person can change here: the two changes are to the pillar faces", "answers": [
    { "dialog": "Obstruction Geometry Step", "select": [ "A_PILLAR_INNER" ], "do": "next" }, { "dialog": "Report Step", "do": "back" },
    { "dialog": "Obstruction Geometry Step", "deselect": [ "A_PILLAR_OUTER" ], "do": "next" },
    { "dialog": "Report Step", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Standard Step", "set": { "Standards": "SAE - Class A Vehicle" }, "do": "next" },
    { "dialog": "Eye Definition Step",
      "set": { "How would you like to define the Eye-Point?": "Use the closest point on the Eyellipse to the A-pillar section" },
      "do": "next" },
    { "dialog": "Eyellipse Feature Selection Step", "do": "next" },
    { "dialog": "Obstruction Geometry Step", "select": [ "A_PILLAR_OUTER" ], "do": "cancel" } ] },
  "next": { "value": "{40, 41}", "result": -2, "answers": [
    { "dialog": "Obstruction Geometry Step", "select": [ "A_PILLAR_INNER" ], "do": "next" },
    { "dialog": "Report Step", "do": "finish" } ],
    "again": [ { "dialog": "Obstruction Geometry Step", "deselect": [ "A_PILLAR_INNER" ], "do": "cancel" } ],
    "note": "a selection shows what it holds by letting the user take it out" } },
{ "tool": "direct field of view", "session": "dfv-aperture.json", "call": "ZR_DFVWIZ_edit_ui", "object": "ZR_DFV1",
  "check": { "rule": "ZR_DFV1", "parameter": "Left_E" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Type", "do": "next" } ],
  "accept": { "value": "point(2500, -420, 1150)", "result": -2, "answers": [
    { "dialog": "Eye Points", "do": "press:Push Button" }, { "point": [ 2500.0, -420.0, 1150.0 ] },
    { "dialog": "Eye Points", "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The value must be greater than 0.0", "result": -3, "check": { "rule": "ZR_DFV1", "parameter": "Extension_Length" },
    "answers": [
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "do": "next" },
    { "dialog": "Output Options", "set": { "Extension Length =": "-5" } },
    { "dialog": "Output Options", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Output Options", "do": "cancel" } ] },
  "back": { "value": "600", "result": -2, "check": { "rule": "ZR_DFV1", "parameter": "Extension_Length" }, "answers": [
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "do": "next" },
    { "dialog": "Output Options", "set": { "Extension Length =": "600" }, "do": "back" },
    { "dialog": "Aperture Geometry", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The value must be greater than 0.0", "result": -3,
    "check": { "rule": "ZR_DFV1", "parameter": "Extension_Length" }, "answers": [
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "do": "next" },
    { "dialog": "Output Options", "set": { "Extension Length =": "-5" }, "do": "back" },
    { "dialog": "Aperture Geometry", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Output Options", "expect": { "Extension Length =": -5 }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "do": "next" }, { "dialog": "Output Options", "do": "next" },
    { "dialog": "Check Report", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Eye Points", "do": "press:Push Button" }, { "point": [ 2500.0, -420.0, 1150.0 ] },
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "do": "next" },
    { "dialog": "Output Options", "set": { "Extension Length =": "600" }, "do": "next" },
    { "dialog": "Check Report", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Type", "set": { "Type": "An Individual Driver" }, "do": "next" },
    { "dialog": "Eye Points", "do": "press:Push Button" }, { "point": [ 2500.0, -400.0, 1150.0 ] },
    { "dialog": "Eye Points", "do": "press:Push Button#2" }, { "point": [ 2500.0, -335.0, 1150.0 ] },
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "select": [ "OPENING_LOWER", "OPENING_RIGHT", "OPENING_UPPER", "OPENING_LEFT" ], "do": "next" },
    { "dialog": "Output Options", "do": "cancel" } ] },
  "next": { "value": "point(2500, -420, 1150)", "result": -2, "answers": [
    { "dialog": "Eye Points", "do": "press:Push Button" }, { "point": [ 2500.0, -420.0, 1150.0 ] },
    { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
    { "dialog": "Aperture Geometry", "do": "next" }, { "dialog": "Output Options", "do": "next" },
    { "dialog": "Check Report", "do": "finish" } ],
    "again": [ { "dialog": "Eye Points", "do": "press:Push Button" }, { "point": "cancel" }, { "dialog": "Eye Points", "do": "cancel" } ],
    "again_point": [ 2500.0, -420.0, 1150.0 ] } },
{ "tool": "IP visibility", "session": "ipv-wheel.json", "check": { "rule": "kz_zr_ipv1", "parameter": "analysis_type" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Eyellipse Step", "do": "next" },
            { "dialog": "Instrument Panel Step", "do": "next" }, { "dialog": "Steering Wheel Type Step", "do": "next" },
            { "dialog": "Steering Wheel Outer Rim Step", "do": "next" },
            { "dialog": "Steering Wheel Inner Rim Step", "do": "next" },
            { "dialog": "Steering Wheel Rim Section Step", "do": "next" },
            { "dialog": "Steering Wheel Center Point Step", "do": "next" },
            { "dialog": "Steering Wheel Hub Curve Step", "do": "next" },
            { "dialog": "Steering Wheel Seethru Curves Step", "do": "next" } ],
  "accept": { "value": "0", "result": -2, "answers": [
    { "dialog": "Analysis Type Step", "set": { "Steering Wheel Obstruction Analysis": true }, "finish_available": true,
      "do": "finish" } ] },
  "refuse": { "message": "Invalid Layer", "line": "The value of layer entered is outside the allowed range.", "result": -3,
    "check": { "rule": "kz_zr_ipv1", "parameter": "layer_of_sw_obstruction" }, "answers": [
    { "dialog": "Analysis Type Step", "do": "next" }, { "dialog": "Steering Wheel Smart Swtich Step", "do": "next" },
    { "dialog": "Display Step", "set": { "Layer": 300 } },
    { "dialog": "Display Step", "finish_available": true, "do": "finish" },
    { "message": "Invalid Layer", "press": "OK" },
    { "dialog": "Display Step", "do": "cancel" } ] },
  "back": { "value": "25", "result": -2, "check": { "rule": "kz_zr_ipv1", "parameter": "layer_of_sw_obstruction" }, "answers": [
    { "dialog": "Analysis Type Step", "do": "next" }, { "dialog": "Steering Wheel Smart Swtich Step", "do": "next" },
    { "dialog": "Display Step", "set": { "Layer": 25 }, "do": "back" },
    { "dialog": "Steering Wheel Smart Swtich Step", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Invalid Layer", "line": "The value of layer entered is outside the allowed range.", "result": -3,
    "check": { "rule": "kz_zr_ipv1", "parameter": "layer_of_sw_obstruction" }, "answers": [
    { "dialog": "Analysis Type Step", "do": "next" }, { "dialog": "Steering Wheel Smart Swtich Step", "do": "next" },
    { "dialog": "Display Step", "set": { "Layer": 300 }, "do": "back" },
    { "dialog": "Steering Wheel Smart Swtich Step", "finish_available": true, "do": "finish" },
    { "message": "Invalid Layer", "press": "OK" },
    { "dialog": "Display Step", "expect": { "Layer": 300 }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "WelcomeStep", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Analysis Type Step", "do": "next" }, { "dialog": "Steering Wheel Smart Swtich Step", "do": "next" },
    { "dialog": "Display Step", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Analysis Type Step", "set": { "Steering Wheel Obstruction Analysis": true }, "do": "next" },
    { "dialog": "Display Step", "set": { "Layer": 25 }, "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Eyellipse Step", "set": { "instrument-panel": "eyellipse1" }, "do": "next" },
    { "dialog": "Instrument Panel Step", "select": [ "IP_PLANE" ], "do": "next" }, { "dialog": "Steering Wheel Type Step", "do": "next" },
    { "dialog": "Steering Wheel Outer Rim Step",
      "select": [ "WHEEL_OUTER_RIM_1", "WHEEL_OUTER_RIM_2", "WHEEL_OUTER_RIM_3", "WHEEL_OUTER_RIM_4" ], "do": "next" },
    { "dialog": "Steering Wheel Inner Rim Step",
      "select": [ "WHEEL_INNER_RIM_1", "WHEEL_INNER_RIM_2", "WHEEL_INNER_RIM_3", "WHEEL_INNER_RIM_4" ], "do": "next" },
    { "dialog": "Steering Wheel Rim Section Step", "select": [ "WHEEL_RIM_SECTION_1", "WHEEL_RIM_SECTION_2", "WHEEL_RIM_SECTION_3" ],
      "do": "next" },
    { "dialog": "Steering Wheel Center Point Step", "pick": "WHEEL_CENTER", "do": "next" },
    { "dialog": "Steering Wheel Hub Curve Step", "do": "cancel" } ] },
  "next": { "value": "0", "result": -2, "answers": [
    { "dialog": "Analysis Type Step", "set": { "Steering Wheel Obstruction Analysis": true }, "do": "next" },
    { "dialog": "Display Step", "do": "finish" } ],
    "again": [ { "dialog": "Analysis Type Step", "expect": { "Steering Wheel Obstruction Analysis": true }, "do": "cancel" } ] } },
{ "tool": "mirror certification", "session": "mirror-certified.json",
  "check": { "rule": "mirror_certification1", "parameter": "eye_point_distance" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Location & Standard", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" } ],
  "accept": { "value": "0", "result": -2, "answers": [
    { "dialog": "Eye Point Distance", "set": { "Method to Calculate the Eye Point Location": "Maximum distance" },
      "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The convex radius must between 100.0 - 999999.0 mm.", "result": -3,
    "check": { "rule": "mirror_certification1", "parameter": "convex_radiu" }, "answers": [
    { "dialog": "Eye Point Distance", "do": "next" }, { "dialog": "Mirror Sheet", "do": "next" },
    { "dialog": "Pivot Point", "do": "next" }, { "dialog": "Prime Point", "do": "next" },
    { "dialog": "Bezel Curves", "do": "next" }, { "dialog": "Ground Wide Point", "do": "next" },
    { "dialog": "Convex & Deviate from Standard", "set": { "Mirror Construction": "Convex", "Convex Radius": -5 } },
    { "dialog": "Convex & Deviate from Standard", "finish_available": true, "do": "finish" },
    { "message": "Cannot Certify Convex Mirror", "press": "Ok" }, { "message": "Input Validation", "press": "OK" },
    { "dialog": "Convex & Deviate from Standard", "do": "cancel" },
    { "message": "Cannot Certify Convex Mirror", "press": "Ok" }, { "message": "Input Validation", "press": "OK" } ],
    "note": "the step checks the radius again as its dialog closes, also on Cancel" },
  "back": { "value": "12000", "result": -2, "check": { "rule": "mirror_certification1", "parameter": "target_distance" }, "answers": [
    { "dialog": "Eye Point Distance", "do": "next" }, { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
    { "dialog": "Prime Point", "do": "next" }, { "dialog": "Bezel Curves", "do": "next" }, { "dialog": "Ground Wide Point", "do": "next" },
    { "dialog": "Convex & Deviate from Standard", "set": { "Deviate from Standard": true, "Target Distance": 12000 }, "do": "back" },
    { "dialog": "Ground Wide Point", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The convex radius must between 100.0 - 999999.0 mm.", "result": -3,
    "check": { "rule": "mirror_certification1", "parameter": "convex_radiu" },
    "note": "the step checks the radius as its dialog closes, with Back too; taken back to it, the user makes the mirror planar and cancels",
    "answers": [
    { "dialog": "Eye Point Distance", "do": "next" }, { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
    { "dialog": "Prime Point", "do": "next" }, { "dialog": "Bezel Curves", "do": "next" }, { "dialog": "Ground Wide Point", "do": "next" },
    { "dialog": "Convex & Deviate from Standard", "set": { "Mirror Construction": "Convex", "Convex Radius": 50 }, "do": "back" },
    { "message": "Cannot Certify Convex Mirror", "press": "Ok" }, { "message": "Input Validation", "press": "OK" },
    { "dialog": "Ground Wide Point", "finish_available": true, "do": "finish" },
    { "message": "Cannot Certify Convex Mirror", "press": "Ok" }, { "message": "Input Validation", "press": "OK" },
    { "dialog": "Convex & Deviate from Standard", "expect": { "Convex Radius": 50 }, "set": { "Mirror Construction": "Planar" },
      "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Eye Point Distance", "do": "next" }, { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
    { "dialog": "Prime Point", "do": "next" }, { "dialog": "Bezel Curves", "do": "next" }, { "dialog": "Ground Wide Point", "do": "next" },
    { "dialog": "Convex & Deviate from Standard", "do": "next" }, { "dialog": "Vehicle Loading", "do": "next" },
    { "dialog": "Design Reference Point", "do": "next" }, { "dialog": "Front Load Point", "do": "next" },
    { "dialog": "Rear Load Point", "do": "next" }, { "dialog": "Eye-Mirror Restrictions", "do": "next" },
    { "dialog": "Mirror-Target Restrictions", "do": "next" }, { "dialog": "Output Options", "do": "next" },
    { "dialog": "Report", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Eye Point Distance", "set": { "Method to Calculate the Eye Point Location": "Maximum distance" }, "do": "next" },
    { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
    { "dialog": "Prime Point", "do": "next" }, { "dialog": "Bezel Curves", "do": "next" }, { "dialog": "Ground Wide Point", "do": "next" },
    { "dialog": "Convex & Deviate from Standard", "do": "next" }, { "dialog": "Vehicle Loading", "do": "next" },
    { "dialog": "Design Reference Point", "do": "next" }, { "dialog": "Front Load Point", "do": "next" },
    { "dialog": "Rear Load Point", "do": "next" }, { "dialog": "Eye-Mirror Restrictions", "do": "next" },
    { "dialog": "Mirror-Target Restrictions", "do": "next" },
    { "dialog": "Output Options", "set": { "User Remarks": [ "Driver-side mirror, second release" ] }, "do": "next" },
    { "dialog": "Report", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "Welcome", "do": "next" },
    { "dialog": "Location & Standard",
      "set": { "Rearview Mirror Location": "Driver Side", "@3": "USA - Canada..........................FMVSS111 - CMVSS111" },
      "do": "next" },
    { "dialog": "Eyellipse", "do": "next" },
    { "dialog": "Eye Point Distance", "set": { "Method to Calculate the Eye Point Location": "Minimum distance" }, "do": "next" },
    { "dialog": "Mirror Sheet", "set": { "Allow Mirror Rotation": true }, "select": [ "MIRROR_GLASS" ], "do": "next" },
    { "dialog": "Pivot Point", "pick": [ 1905.0, -900.0, 1000.0 ], "do": "next" },
    { "dialog": "Prime Point", "pick": [ 1900.0, -800.0, 1000.0 ], "do": "next" },
    { "dialog": "Bezel Curves", "do": "cancel" } ] },
  "next": { "value": "0", "result": -2, "answers": [
    { "dialog": "Eye Point Distance", "set": { "Method to Calculate the Eye Point Location": "Maximum distance" }, "do": "next" },
    { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
    { "dialog": "Prime Point", "do": "next" }, { "dialog": "Bezel Curves", "do": "next" }, { "dialog": "Ground Wide Point", "do": "next" },
    { "dialog": "Convex & Deviate from Standard", "do": "next" }, { "dialog": "Vehicle Loading", "do": "next" },
    { "dialog": "Design Reference Point", "do": "next" }, { "dialog": "Front Load Point", "do": "next" },
    { "dialog": "Rear Load Point", "do": "next" }, { "dialog": "Eye-Mirror Restrictions", "do": "next" },
    { "dialog": "Mirror-Target Restrictions", "do": "next" }, { "dialog": "Output Options", "do": "next" },
    { "dialog": "Report", "do": "finish" } ],
    "again": [ { "dialog": "Eye Point Distance", "expect": { "Method to Calculate the Eye Point Location": "Maximum distance" },
      "do": "cancel" } ] } },
{ "tool": "reflection data", "session": "reflection-data.json",
  "check": { "rule": "kz_zr_reflection_data1", "parameter": "Thickness" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "do": "next" } ],
  "accept": { "value": "4", "result": -2, "answers": [
    { "dialog": "Target Face", "set": { "Thickness": 4 }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The refraction index must be greater than 1.0.", "result": -3,
    "check": { "rule": "kz_zr_reflection_data1", "parameter": "Refraction_Index" }, "answers": [
    { "dialog": "Target Face", "set": { "Index of refraction": 1.0 } },
    { "dialog": "Target Face", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Target Face", "do": "cancel" } ] },
  "back": { "value": "2", "result": -2, "check": { "rule": "kz_zr_reflection_data1", "parameter": "Resolution" }, "answers": [
    { "dialog": "Target Face", "do": "next" }, { "dialog": "Input Data", "do": "next" },
    { "dialog": "Output & Disaply", "set": { "Resolution": "High" }, "do": "back" },
    { "dialog": "Input Data", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The refraction index must be greater than 1.0.", "result": -3,
    "check": { "rule": "kz_zr_reflection_data1", "parameter": "Refraction_Index" },
    "walk": [ { "dialog": "Welcome", "do": "next" } ], "answers": [
    { "dialog": "Eye Point", "do": "next" },
    { "dialog": "Target Face", "set": { "Index of refraction": 1.0 }, "do": "back" },
    { "dialog": "Eye Point", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Target Face", "expect": { "Index of refraction": 1.0 }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Target Face", "do": "next" }, { "dialog": "Input Data", "do": "next" }, { "dialog": "Output & Disaply", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Target Face", "set": { "Thickness": 4 }, "do": "next" }, { "dialog": "Input Data", "do": "next" },
    { "dialog": "Output & Disaply", "set": { "Resolution": "High" }, "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "pick": "EYE", "do": "next" },
    { "dialog": "Target Face", "select": [ "WINDSHIELD" ], "set": { "Index of refraction": 1.52, "Thickness": 5 }, "do": "next" },
    { "dialog": "Input Data", "select": [ "HOOD_POINT_1", "HOOD_POINT_2" ], "do": "cancel" } ] },
  "next": { "value": "4", "result": -2, "answers": [
    { "dialog": "Target Face", "set": { "Thickness": 4 }, "do": "next" }, { "dialog": "Input Data", "do": "next" },
    { "dialog": "Output & Disaply", "do": "finish" } ],
    "again": [ { "dialog": "Target Face", "expect": { "Thickness": 4 }, "do": "cancel" } ] } },
{ "tool": "windshield vision zones", "session": "windshield-edit.json",
  "check": { "rule": "windshield_vision_zones1", "parameter": "Offset_Value" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Windshield", "do": "next" } ],
  "accept": { "value": "10", "result": -2, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "Offset Value must be more than or equal to 0.0.", "result": -3, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": -5 } },
    { "dialog": "Dark Band", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Dark Band", "do": "cancel" } ] },
  "back": { "value": "470", "result": -2, "check": { "rule": "windshield_vision_zones1", "parameter": "Wiper_Left_Blade_Length" },
    "answers": [
    { "dialog": "Dark Band", "do": "next" }, { "dialog": "Wiper System", "set": { "Blade Length": 470 }, "do": "back" },
    { "dialog": "Dark Band", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "The Wiper Arm Length must be greater than zero.", "result": -3,
    "check": { "rule": "windshield_vision_zones1", "parameter": "Wiper_Left_Arm_Length" }, "answers": [
    { "dialog": "Dark Band", "do": "next" }, { "dialog": "Wiper System", "set": { "Arm Length": -5 }, "do": "back" },
    { "dialog": "Dark Band", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Wiper System", "expect": { "Arm Length": -5 }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Dark Band", "do": "next" }, { "dialog": "Wiper System", "do": "next" }, { "dialog": "Output & Display", "do": "next" },
    { "dialog": "Report", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "next" },
    { "dialog": "Wiper System", "set": { "Blade Length": 470 }, "do": "next" }, { "dialog": "Output & Display", "do": "cancel" } ] },
  "create_cancel": { "call": "ZR_WSWIZ_ui_main", "answers": [
    { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" }, { "dialog": "Eyellipse", "do": "next" },
    { "dialog": "Windshield", "select": [ "WINDSHIELD" ], "do": "next" },
    { "dialog": "Dark Band", "set": { "Offset Value": 20.0 }, "do": "next" }, { "dialog": "Wiper System", "do": "cancel" } ] },
  "next": { "value": "10", "result": -2, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "next" }, { "dialog": "Wiper System", "do": "next" },
    { "dialog": "Output & Display", "do": "next" }, { "dialog": "Report", "do": "finish" } ],
    "again": [ { "dialog": "Dark Band", "expect": { "Offset Value": 10 }, "do": "cancel" } ] } },
{ "tool": "windshield vision zones without the wiped area", "session": "windshield-edit.json",
  "check": { "rule": "windshield_vision_zones1", "parameter": "Offset_Value" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Windshield", "do": "next" } ],
  "accept": { "value": "10", "result": -2, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "next" },
    { "dialog": "Wiper System", "set": { "Wiped Area": false }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "The Wiper Arm Length must be greater than zero.", "result": -3,
    "check": { "rule": "windshield_vision_zones1", "parameter": "Wiper_Left_Arm_Length" }, "answers": [
    { "dialog": "Dark Band", "do": "next" },
    { "dialog": "Wiper System", "set": { "Arm Length": -5 } },
    { "dialog": "Wiper System", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Wiper System", "do": "cancel" } ] },
  "back": { "value": "False", "result": -2, "check": { "rule": "windshield_vision_zones1", "parameter": "Wiped_Area_visi" }, "answers": [
    { "dialog": "Dark Band", "do": "next" }, { "dialog": "Wiper System", "set": { "Wiped Area": false }, "do": "back" },
    { "dialog": "Dark Band", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "Offset Value must be more than or equal to 0.0.", "result": -3,
    "check": { "rule": "windshield_vision_zones1", "parameter": "Offset_Value" },
    "note": "the dark band step checks the offset as Back leaves it; Finish two steps before it checks it again",
    "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" } ], "answers": [
    { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Windshield", "do": "next" },
    { "dialog": "Dark Band", "set": { "Offset Value": -5 }, "do": "back" },
    { "dialog": "Windshield", "do": "back" },
    { "dialog": "Eyellipse", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Dark Band", "expect": { "Offset Value": -5 }, "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Dark Band", "do": "next" }, { "dialog": "Wiper System", "do": "next" }, { "dialog": "Output & Display", "do": "next" },
    { "dialog": "Report", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "next" },
    { "dialog": "Wiper System", "set": { "Wiped Area": false }, "do": "next" }, { "dialog": "Output & Display", "do": "cancel" } ] },
  "create_cancel": { "call": "ZR_WSWIZ_ui_main", "answers": [
    { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" }, { "dialog": "Eyellipse", "do": "next" },
    { "dialog": "Windshield", "select": [ "WINDSHIELD" ], "do": "next" },
    { "dialog": "Dark Band", "set": { "Offset Value": 20.0 }, "do": "next" },
    { "dialog": "Wiper System", "set": { "Wiped Area": false }, "do": "next" }, { "dialog": "Output & Display", "do": "cancel" } ] },
  "next": { "value": "10", "result": -2, "answers": [
    { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "next" },
    { "dialog": "Wiper System", "set": { "Wiped Area": false }, "do": "next" },
    { "dialog": "Output & Display", "next_available": false, "do": "finish" } ],
    "note": "without the wiped area the output step is the last",
    "again": [ { "dialog": "Dark Band", "expect": { "Offset Value": 10 }, "do": "next" },
      { "dialog": "Wiper System", "expect": { "Wiped Area": false }, "do": "cancel" } ] } },
{ "tool": "glazing shade bands", "session": "glazing-edit.json",
  "check": { "rule": "glazing_shade_bands1", "parameter": "glazing_switch" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eyellipse", "do": "next" } ],
  "accept": { "value": "{True, False, False}", "result": -2, "answers": [
    { "dialog": "Glazing Types", "set": { "Rear Glazing": false }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Input Validation", "line": "You must choose one or more glazing areas to be analyzed.", "result": -3, "answers": [
    { "dialog": "Glazing Types", "set": { "Forward Glazing": false, "Rear Glazing": false } },
    { "dialog": "Glazing Types", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Glazing Types", "do": "cancel" } ] },
  "back": { "value": "1180", "result": -2, "check": { "rule": "glazing_shade_bands1", "parameter": "upper_view_height" }, "answers": [
    { "dialog": "Glazing Types", "do": "next" }, { "dialog": "Forward Glazing", "do": "next" },
    { "dialog": "Rear Glazing", "set": { "Rear View Height on Rear Windshield": 1180 }, "do": "back" },
    { "dialog": "Forward Glazing", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Input Validation", "line": "You did not select rear glazing geometry.", "result": -3,
    "check": { "rule": "glazing_shade_bands1", "parameter": "rear_glazing_surface" }, "answers": [
    { "dialog": "Glazing Types", "do": "next" }, { "dialog": "Forward Glazing", "do": "next" },
    { "dialog": "Rear Glazing", "deselect": [ "REAR_GLASS" ], "do": "back" },
    { "dialog": "Forward Glazing", "finish_available": true, "do": "finish" },
    { "message": "Input Validation", "press": "OK" },
    { "dialog": "Rear Glazing", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "Glazing Types", "do": "next" }, { "dialog": "Forward Glazing", "do": "next" }, { "dialog": "Rear Glazing", "do": "finish" } ] },
  "cancel": { "result": -3, "answers": [
    { "dialog": "Glazing Types", "set": { "Fixed Side Glazing": true }, "do": "next" }, { "dialog": "Forward Glazing", "do": "next" },
    { "dialog": "Fixed Side Glazing", "select": [ "SIDE_GLASS" ], "do": "next" },
    { "dialog": "Rear Glazing", "set": { "Rear View Height on Rear Windshield": 1180 }, "do": "cancel" } ] },
  "create_cancel": { "call": "ZR_GLAZEWIZ_ui_main", "answers": [
    { "dialog": "Welcome", "do": "next" }, { "dialog": "Eyellipse", "do": "next" },
    { "dialog": "Glazing Types", "set": { "Forward Glazing": true, "Fixed Side Glazing": true, "Rear Glazing": true }, "do": "next" },
    { "dialog": "Forward Glazing", "select": [ "FORWARD_GLASS" ], "do": "next" },
    { "dialog": "Fixed Side Glazing", "select": [ "SIDE_GLASS" ], "do": "cancel" } ] },
  "next": { "value": "{True, False, False}", "result": -2, "answers": [
    { "dialog": "Glazing Types", "set": { "Rear Glazing": false }, "do": "next" },
    { "dialog": "Forward Glazing", "next_available": false, "do": "finish" } ],
    "note": "without the rear glazing the forward glazing step is the last",
    "again": [ { "dialog": "Glazing Types", "expect": { "Rear Glazing": false }, "do": "cancel" } ] } },
{ "tool": "tire envelope", "session": "tire-envelope-edit.json",
  "check": { "rule": "%Tire_Envelope_1", "parameter": "comment" },
  "note": "its edit entry leaves -2 in the status whatever the run's result",
  "walk": [ { "dialog": "Welcome Step", "do": "next" } ],
  "accept": { "value": "{\"front left\"}", "answers": [
    { "dialog": "Comment Step", "set": { "Enter comments to be stored with the envelope feature.": [ "front left" ] },
      "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Rim Diameter", "line": "Enter a value between 0.0 and 635.0 mm.", "check": { "rule": "%Tire_Envelope_1", "parameter": "rim_diameter" },
    "answers": [
    { "dialog": "Comment Step", "do": "next" }, { "dialog": "Part Step", "do": "next" },
    { "dialog": "Format Step", "do": "next" }, { "dialog": "Profile Step", "do": "next" },
    { "dialog": "Wheel Options Step", "set": { "Rim Diameter:                                                                      #2": 700 } },
    { "message": "Rim Diameter", "press": "OK" },
    { "dialog": "Wheel Options Step", "next_available": false, "finish_available": true, "do": "finish" },
    { "message": "Rim Diameter", "press": "OK" },
    { "dialog": "Wheel Options Step", "do": "cancel" } ] },
  "back": { "value": "5", "session": "tire-envelope-create.json", "check": { "rule": "%Tire_Envelope_1", "parameter": "wheel_cl_offset" },
    "answers": [
    { "dialog": "Comment Step", "do": "next" }, { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
    { "dialog": "Profile Step", "do": "next" },
    { "dialog": "Wheel Options Step", "set": { "Wheel Centerline Shift:": 5 }, "do": "back" },
    { "dialog": "Profile Step", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Rim Diameter", "line": "Enter a value between 0.0 and 635.0 mm.", "session": "tire-envelope-create.json",
    "check": { "rule": "%Tire_Envelope_1", "parameter": "rim_diameter" }, "answers": [
    { "dialog": "Comment Step", "do": "next" }, { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
    { "dialog": "Profile Step", "do": "next" },
    { "dialog": "Wheel Options Step", "set": { "Rim Diameter:                                                                      #2": 700 } },
    { "message": "Rim Diameter", "press": "OK" },
    { "dialog": "Wheel Options Step", "do": "back" },
    { "dialog": "Profile Step", "finish_available": true, "do": "finish" },
    { "message": "Rim Diameter", "press": "OK" },
    { "dialog": "Wheel Options Step", "do": "cancel" } ] },
  "unchanged": { "session": "tire-envelope-create.json", "walk": [], "answers": [
    { "dialog": "Welcome Step", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "answers": [
    { "dialog": "Comment Step", "do": "next" }, { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
    { "dialog": "Profile Step", "do": "next" }, { "dialog": "Wheel Options Step", "do": "next" },
    { "dialog": "Motion Path Step", "do": "next" }, { "dialog": "Selection Step", "do": "next" },
    { "dialog": "Smoothness Step", "do": "next" }, { "dialog": "Radial Angle Step", "do": "next" },
    { "dialog": "Offset Values Step", "do": "next" }, { "dialog": "Tire Body Step", "do": "next" },
    { "dialog": "Tire Position Step", "do": "next" }, { "dialog": "Components Checking Step", "do": "next" },
    { "dialog": "Clearance Tolerances Step", "do": "next" }, { "dialog": "Finish Step", "do": "finish" } ] },
  "cancel": { "session": "tire-envelope-create.json", "answers": [
    { "dialog": "Comment Step", "set": { "Enter comments to be stored with the envelope feature.": [ "front left" ] }, "do": "next" },
    { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
    { "dialog": "Profile Step", "do": "next" }, { "dialog": "Wheel Options Step", "do": "next" },
    { "dialog": "Motion Path Step", "do": "next" }, { "dialog": "Selection Step", "do": "next" },
    { "dialog": "Smoothness Step", "do": "next" }, { "dialog": "Radial Angle Step", "set": { "Start Angle:": -60 }, "do": "next" },
    { "dialog": "Offset Values Step", "do": "next" }, { "dialog": "Tire Body Step", "do": "next" },
    { "dialog": "Tire Position Step", "do": "cancel" } ] },
  "create_cancel": { "session": "tire-envelope-create.json", "answers": [
    { "dialog": "Welcome Step", "do": "next" }, { "dialog": "Comment Step", "do": "next" }, { "dialog": "Part Step", "do": "next" },
    { "dialog": "Format Step", "do": "next" },
    { "dialog": "Profile Step", "next_available": false, "set": { "@0": "Part file", "Part File Name:": "tire-profile.json" } },
    { "dialog": "Profile Step", "set": { "Tire Profile Sketch": "TIRE_TOP" }, "do": "next" },
    { "dialog": "Wheel Options Step", "do": "next" }, { "dialog": "Motion Path Step", "do": "next" },
    { "dialog": "Selection Step", "set": { "Existing Spindle File:": "front-left.spindle" }, "enter": "Existing Spindle File:",
      "do": "next" },
    { "dialog": "Smoothness Step", "do": "next" }, { "dialog": "Radial Angle Step", "do": "next" },
    { "dialog": "Offset Values Step", "do": "next" },
    { "dialog": "Tire Body Step", "next_available": false, "set": { "New File Name:": "tire_body.prt" } },
    { "dialog": "Tire Body Step", "do": "next" }, { "dialog": "Tire Position Step", "do": "cancel" } ] },
  "next": { "value": "{\"front left\"}", "session": "tire-envelope-create.json", "answers": [
    { "dialog": "Comment Step", "set": { "Enter comments to be stored with the envelope feature.": [ "front left" ] }, "do": "next" },
    { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
    { "dialog": "Profile Step", "do": "next" }, { "dialog": "Wheel Options Step", "do": "next" },
    { "dialog": "Motion Path Step", "do": "next" }, { "dialog": "Selection Step", "do": "next" },
    { "dialog": "Smoothness Step", "do": "next" }, { "dialog": "Radial Angle Step", "do": "next" },
    { "dialog": "Offset Values Step", "do": "next" }, { "dialog": "Tire Body Step", "do": "next" },
    { "dialog": "Tire Position Step", "do": "next" }, { "dialog": "Components Checking Step", "do": "next" },
    { "dialog": "Clearance Tolerances Step", "do": "next" }, { "dialog": "Finish Step", "do": "finish" } ],
    "again": [ { "dialog": "Comment Step", "expect": { "Enter comments to be stored with the envelope feature.": [ "front left" ] },
      "do": "cancel" } ] } },
{ "tool": "engine roll envelope", "session": "engine-roll-edit.json",
  "check": { "rule": "EVE_ENVELOPE1", "parameter": "comment" },
  "walk": [ { "dialog": "Welcome Step", "do": "next" } ],
  "accept": { "value": "{\"Engine E5\"}", "result": -2, "answers": [
    { "dialog": "comments Step", "set": { "@1": [ "Engine E5" ] }, "finish_available": true, "do": "finish" } ] },
  "refuse": { "message": "Load Roll file", "line": "Roll file do not exists, Please input the file name again", "check": { "rule": "EVE_ENVELOPE1", "parameter": "roll_file" },
    "note": "its steps check no typed value against a range; the roll file step refuses a file it cannot read, and the edit entry leaves -2 in the status whatever the run's result",
    "answers": [
    { "dialog": "comments Step", "do": "next" }, { "dialog": "studyfile Step", "do": "next" },
    { "dialog": "partname Step", "do": "next" }, { "dialog": "component Step", "do": "next" },
    { "dialog": "Engine Orientation Step", "do": "next" },
    { "dialog": "Select Roll File", "set": { "What is the name of the .roll file?": "missing.roll" } },
    { "dialog": "Select Roll File", "finish_available": true, "do": "finish" },
    { "message": "Load Roll file", "press": "&Ok" }, { "message": "Load Roll file", "press": "&Ok" },
    { "dialog": "Select Roll File", "do": "cancel" } ] },
  "back": { "value": "{25, 25, 25}", "result": -2, "check": { "rule": "EVE_ENVELOPE1", "parameter": "obj_offset" }, "answers": [
    { "dialog": "comments Step", "do": "next" }, { "dialog": "studyfile Step", "do": "next" }, { "dialog": "partname Step", "do": "next" },
    { "dialog": "component Step", "do": "next" }, { "dialog": "Engine Orientation Step", "do": "next" },
    { "dialog": "Select Roll File", "do": "next" },
    { "dialog": "offset Step", "set": { "Default Clearance Value": 25 }, "enter": "Default Clearance Value", "do": "back" },
    { "dialog": "Select Roll File", "finish_available": true, "do": "finish" } ] },
  "back_refuse": { "message": "Load Roll file", "line": "Roll file do not exists, Please input the file name again",
    "check": { "rule": "EVE_ENVELOPE1", "parameter": "roll_file" }, "answers": [
    { "dialog": "comments Step", "do": "next" }, { "dialog": "studyfile Step", "do": "next" }, { "dialog": "partname Step", "do": "next" },
    { "dialog": "component Step", "do": "next" }, { "dialog": "Engine Orientation Step", "do": "next" },
    { "dialog": "Select Roll File", "set": { "What is the name of the .roll file?": "missing.roll" }, "do": "back" },
    { "dialog": "Engine Orientation Step", "finish_available": true, "do": "finish" },
    { "message": "Load Roll file", "press": "&Ok" }, { "message": "Load Roll file", "press": "&Ok" },
    { "dialog": "Select Roll File", "do": "cancel" } ] },
  "unchanged": { "result": -2, "walk": [], "answers": [ { "dialog": "Welcome Step", "finish_available": true, "do": "finish" } ] },
  "unchanged_through": { "result": -2, "answers": [
    { "dialog": "comments Step", "do": "next" }, { "dialog": "studyfile Step", "do": "next" }, { "dialog": "partname Step", "do": "next" },
    { "dialog": "component Step", "do": "next" }, { "dialog": "Engine Orientation Step", "do": "next" },
    { "dialog": "Select Roll File", "do": "next" }, { "dialog": "offset Step", "do": "next" }, { "dialog": "Select faces", "do": "next" },
    { "dialog": "Clearance Analysis", "do": "next" }, { "dialog": "Set Zone", "do": "next" }, { "dialog": "Report Step", "do": "next" },
    { "dialog": "Finish Step", "do": "finish" } ] },
  "cancel": { "answers": [
    { "dialog": "comments Step", "set": { "@1": [ "Engine E5" ] }, "do": "next" }, { "dialog": "studyfile Step", "do": "next" },
    { "dialog": "partname Step", "do": "next" }, { "dialog": "component Step", "do": "next" },
    { "dialog": "Engine Orientation Step", "do": "next" }, { "dialog": "Select Roll File", "do": "next" },
    { "dialog": "offset Step", "set": { "Default Clearance Value": 25 }, "enter": "Default Clearance Value", "do": "next" },
    { "dialog": "Select faces", "do": "cancel" } ] },
  "create_cancel": { "answers": [
    { "dialog": "Welcome Step", "do": "next" }, { "dialog": "comments Step", "set": { "@1": [ "Engine E4" ] }, "do": "next" },
    { "dialog": "studyfile Step", "do": "next" }, { "dialog": "partname Step", "do": "next" },
    { "dialog": "component Step", "set": { "Filter": "Solid" }, "select": [ "mount_bracket" ] },
    { "dialog": "component Step", "do": "next" }, { "dialog": "Engine Orientation Step", "do": "next" },
    { "dialog": "Select Roll File", "set": { "@2": "engine-3-cases.roll" }, "do": "next" },
    { "dialog": "offset Step", "do": "next" }, { "dialog": "Select faces", "do": "cancel" } ] },
  "next": { "value": "{\"Engine E5\"}", "result": -2, "answers": [
    { "dialog": "comments Step", "set": { "@1": [ "Engine E5" ] }, "do": "next" }, { "dialog": "studyfile Step", "do": "next" },
    { "dialog": "partname Step", "do": "next" }, { "dialog": "component Step", "do": "next" },
    { "dialog": "Engine Orientation Step", "do": "next" }, { "dialog": "Select Roll File", "do": "next" },
    { "dialog": "offset Step", "do": "next" }, { "dialog": "Select faces", "do": "next" },
    { "dialog": "Clearance Analysis", "do": "next" }, { "dialog": "Set Zone", "do": "next" }, { "dialog": "Report Step", "do": "next" },
    { "dialog": "Finish Step", "do": "finish" } ],
    "again": [ { "dialog": "comments Step", "expect": { "@1": [ "Engine E5" ] }, "do": "cancel" } ] } },
{ "tool": "hood visibility line dialog", "session": "hood-visibility.json",
  "check": { "feature": "HOOD_VISIBILITY_LINE(1)", "property": "pitchAngle" },
  "accept": { "value": "2", "result": 1, "answers": [
    { "dialog": "Edit Hood Visibility Line", "set": { "Pitch Angle": 2 }, "do": "ok" } ] },
  "refuse": { "message": "Edit Hood Visibility Line", "line": "The pitch angle must be greater than 0 and less than 90 degrees", "answers": [
    { "dialog": "Edit Hood Visibility Line", "set": { "Pitch Angle": 0 } },
    { "message": "Edit Hood Visibility Line", "press": "OK" },
    { "dialog": "Edit Hood Visibility Line", "do": "ok" } ] },
  "back": { "skip": "a feature dialog has no steps: there is no Back" },
  "back_refuse": { "skip": "a feature dialog has no steps: there is no Back" },
  "unchanged": { "result": 1, "answers": [ { "dialog": "Edit Hood Visibility Line", "do": "ok" } ] },
  "unchanged_through": { "skip": "a feature dialog has no steps to go Next through: OK with no change is its unchanged case" },
  "cancel": { "answers": [ { "dialog": "Edit Hood Visibility Line", "set": { "Pitch Angle": 2, "Hood": [ "HOOD_FRONT" ] }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Hood Visibility Line", "set": { "Specify Eye Point": "EYE", "Hood": [ "HOOD_FRONT", "HOOD_REAR" ], "Pitch Angle": 4.5 }, "do": "cancel" } ] },
  "next": { "value": "2", "result": 1, "answers": [ { "dialog": "Edit Hood Visibility Line", "set": { "Pitch Angle": 2 }, "do": "ok" } ],
    "again": [ { "dialog": "Edit Hood Visibility Line", "expect": { "Pitch Angle": 2 }, "do": "cancel" } ] } },
{ "tool": "reflection data dialog", "session": "reflection-data-dialog.json",
  "check": { "feature": "REFLECTION_DATA(1)", "property": "reflectAccuracy" },
  "accept": { "value": "50", "result": 0, "answers": [
    { "dialog": "Edit Reflection Data", "set": { "Resolution": "Customized", "Reflect Accuarcy": 50 }, "do": "ok" } ] },
  "refuse": { "message": "Edit Reflection Data", "line": "The reflect accuracy must be at least 1", "answers": [
    { "dialog": "Edit Reflection Data", "set": { "Resolution": "Customized", "Reflect Accuarcy": 0 } },
    { "message": "Edit Reflection Data", "press": "OK" },
    { "dialog": "Edit Reflection Data", "do": "ok" } ] },
  "back": { "skip": "a feature dialog has no steps: there is no Back" },
  "back_refuse": { "skip": "a feature dialog has no steps: there is no Back" },
  "unchanged": { "result": 0, "answers": [ { "dialog": "Edit Reflection Data", "do": "ok" } ] },
  "unchanged_through": { "skip": "a feature dialog has no steps to go Next through: OK with no change is its unchanged case" },
  "cancel": { "answers": [ { "dialog": "Edit Reflection Data", "set": { "Thickness": 4, "Create Refract Data": true }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Reflection Data", "set": { "Eye Point": "EYE", "Select Curve or Point": [ "HOOD_POINT_1", "HOOD_POINT_2" ], "Select Face or Plane": [ "WINDSHIELD" ] }, "do": "cancel" } ] },
  "next": { "value": "50", "result": 0, "answers": [ { "dialog": "Edit Reflection Data", "set": { "Resolution": "Customized", "Reflect Accuarcy": 50 }, "do": "ok" } ],
    "again": [ { "dialog": "Edit Reflection Data", "expect": { "Resolution": "Customized", "Reflect Accuarcy": 50 }, "do": "cancel" } ] } },
{ "tool": "seat belt anchorage dialog", "session": "seatbelt-anchorage-dialog.json",
  "check": { "feature": "SEAT_BELT_ANCHORAGE(1)", "property": "sgrpXvalDim" },
  "accept": { "value": "1300", "result": 1, "answers": [
    { "dialog": "Edit Seat Belt Anchorage", "set": { "Length (L31)": 1300 }, "do": "ok" } ] },
  "refuse": { "note": "the back angle block keeps itself within its range without a message",
    "check": { "feature": "SEAT_BELT_ANCHORAGE(1)", "property": "backAngleDim" }, "answers": [
    { "dialog": "Edit Seat Belt Anchorage", "set": { "Back Angle (A40)": 60 } },
    { "dialog": "Edit Seat Belt Anchorage", "do": "ok" } ] },
  "back": { "skip": "a feature dialog has no steps: there is no Back" },
  "back_refuse": { "skip": "a feature dialog has no steps: there is no Back" },
  "unchanged": { "result": 1, "answers": [ { "dialog": "Edit Seat Belt Anchorage", "do": "ok" } ] },
  "unchanged_through": { "skip": "a feature dialog has no steps to go Next through: OK with no change is its unchanged case" },
  "cancel": { "answers": [ { "dialog": "Edit Seat Belt Anchorage", "set": { "Length (L31)": 1300, "Seat Type": "Fixed" }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Seat Belt Anchorage", "set": { "sgrpPoint": [ 1350.0, -370.0, 690.0 ], "Back Angle (A40)": 45, "Floor Height": 300 }, "do": "cancel" } ] },
  "next": { "value": "1300", "result": 1, "answers": [ { "dialog": "Edit Seat Belt Anchorage", "set": { "Length (L31)": 1300 }, "do": "ok" } ],
    "again": [ { "dialog": "Edit Seat Belt Anchorage", "expect": { "Length (L31)": 1300 }, "do": "cancel" } ] } },
{ "tool": "vision planes dialog", "session": "vision-planes-dialog.json",
  "check": { "feature": "VISION_PLANES(1)", "property": "baseDim" },
  "accept": { "value": "1200", "result": 1, "answers": [
    { "dialog": "Edit Vision Planes", "set": { "Base Size": 1200 }, "do": "ok" } ] },
  "refuse": { "message": "Edit Vision Planes", "line": "The front plane angle must be greater than 0 and less than 90 degrees", "check": { "feature": "VISION_PLANES(1)", "property": "frontPlane" },
    "answers": [
    { "dialog": "Edit Vision Planes", "set": { "Front Plane": 90 } },
    { "message": "Edit Vision Planes", "press": "OK" },
    { "dialog": "Edit Vision Planes", "do": "ok" } ] },
  "back": { "skip": "a feature dialog has no steps: there is no Back" },
  "back_refuse": { "skip": "a feature dialog has no steps: there is no Back" },
  "unchanged": { "result": 1, "answers": [ { "dialog": "Edit Vision Planes", "do": "ok" } ] },
  "unchanged_through": { "skip": "a feature dialog has no steps to go Next through: OK with no change is its unchanged case" },
  "cancel": { "answers": [ { "dialog": "Edit Vision Planes", "set": { "Base Size": 1200, "Create Lower Plane": true }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Vision Planes", "set": { "Select Vision Points Feature": "eyellipse1", "Vision Angles": "Custom", "Front Plane": 12.5 }, "do": "cancel" } ] },
  "next": { "value": "1200", "result": 1, "answers": [ { "dialog": "Edit Vision Planes", "set": { "Base Size": 1200 }, "do": "ok" } ],
    "again": [ { "dialog": "Edit Vision Planes", "expect": { "Base Size": 1200 }, "do": "cancel" } ] } },
{ "tool": "windshield datum points dialog", "session": "windshield-datum-dialog.json",
  "check": { "feature": "WINDSHIELD_DATUM_POINTS(1)", "property": "rayLength" },
  "accept": { "value": "3000", "result": 1, "answers": [
    { "dialog": "Edit Windshield Datum Points", "set": { "Ray Length": 3000 }, "do": "ok" } ] },
  "refuse": { "message": "Edit Windshield Datum Points", "line": "The ray length must be greater than 0", "answers": [
    { "dialog": "Edit Windshield Datum Points", "set": { "Ray Length": 0 } },
    { "message": "Edit Windshield Datum Points", "press": "OK" },
    { "dialog": "Edit Windshield Datum Points", "do": "ok" } ] },
  "back": { "skip": "a feature dialog has no steps: there is no Back" },
  "back_refuse": { "skip": "a feature dialog has no steps: there is no Back" },
  "unchanged": { "result": 1, "answers": [ { "dialog": "Edit Windshield Datum Points", "do": "ok" } ] },
  "unchanged_through": { "skip": "a feature dialog has no steps to go Next through: OK with no change is its unchanged case" },
  "cancel": { "answers": [ { "dialog": "Edit Windshield Datum Points", "set": { "Ray Length": 3000, "Show Rays": false }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Windshield Datum Points", "set": { "Eye Definition Type": "V1 Point", "Specify Point V1": "EYE", "Select Face for Windshield": "WINDSHIELD", "Ray Length": 2500 }, "do": "cancel" } ] },
  "next": { "value": "3000", "result": 1, "answers": [ { "dialog": "Edit Windshield Datum Points", "set": { "Ray Length": 3000 }, "do": "ok" } ],
    "again": [ { "dialog": "Edit Windshield Datum Points", "expect": { "Ray Length": 3000 }, "do": "cancel" } ] } },
{ "tool": "pedestrian protection dialog", "session": "pedestrian-protection.json",
  "check": { "feature": "PEDESTRIAN_PROTECTION(1)", "property": "popupDistance" },
  "accept": { "value": "90", "result": 1, "answers": [
    { "dialog": "Pedestrian Protection", "set": { "Pop-up Distance": 90 }, "do": "ok" } ] },
  "refuse": { "message": "Pedestrian Protection", "line": "The pop-up distance must be greater than 0", "answers": [
    { "dialog": "Pedestrian Protection", "set": { "Pop-up Distance": -5 } },
    { "message": "Pedestrian Protection", "press": "OK" },
    { "dialog": "Pedestrian Protection", "do": "ok" } ] },
  "back": { "skip": "a feature dialog has no steps: there is no Back" },
  "back_refuse": { "skip": "a feature dialog has no steps: there is no Back" },
  "unchanged": { "result": 1, "answers": [ { "dialog": "Pedestrian Protection", "do": "ok" } ] },
  "unchanged_through": { "skip": "a feature dialog has no steps to go Next through: OK with no change is its unchanged case" },
  "cancel": { "answers": [ { "dialog": "Pedestrian Protection", "set": { "Pop-up Distance": 90, "Create Construction Geometry": false }, "do": "cancel" } ] },
  "create_cancel": { "answers": [ { "dialog": "Pedestrian Protection", "set": { "Assessment Program": "Japanese", "Type": "Head Impact", "Ground Line": "GROUND", "Select Windshield Face": [ "WINDSHIELD" ] }, "do": "cancel" } ] },
  "next": { "value": "90", "result": 1, "answers": [ { "dialog": "Pedestrian Protection", "set": { "Pop-up Distance": 90 }, "do": "ok" } ],
    "again": [ { "dialog": "Pedestrian Protection", "expect": { "Pop-up Distance": 90 }, "do": "cancel" } ] } }
])json";

using Files = std::map<std::string, std::string>;

// Turns the lines a comparison reports into one block for a failure message. Each line starts on a
// new line indented by two spaces, so {"a", "b"} gives "\n  a\n  b", which reads as an indented
// list after the colon of "the part differs from the part before:". An empty list gives an empty
// string; callers print it only when their expectation that the list is empty has already failed.
std::string joined(const std::vector<std::string>& lines) {
  // Built by appending, so the block keeps the order partChanges or folderDifferences returned.
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// Whether the events hold a message of that title saying that line.
bool messageShown(const nlohmann::json& events, const std::string& title, const std::string& line) {
  // Every event is scanned, not only the first message with that title. A refuse case often shows
  // the same message twice (its answers press OK on it twice), and any one of them saying the line
  // is enough. Title and line are matched exactly, so a line that differs by a space, a capital or
  // a final period is not found.
  for (const auto& e : events)
    if (e.contains("message") && e["message"] == title)
      for (const auto& l : e["lines"])
        if (l == line) return true;
  // No message matched. This includes empty events, which is what an entry leaves when it never
  // reached a message.
  return false;
}

// A row refers to its place in the rows, parsed once: each test takes a
// copy of its parameter, and the rows are long.
struct Row {
  // A reference, not a copy. It points into the array rows() parses into a function-local static,
  // which lives until the program ends, so it stays valid in every test gtest builds from it.
  // Copying a Row copies only the reference, never the row's long JSON.
  const ordered_json& doc;
  // Gives the test-name suffix from the tool: each character that is not a letter or digit becomes
  // an underscore, so "H-point design tool" becomes H_point_design_tool. gtest needs each instance
  // of the suite to have a distinct name. Two tools whose names differ only in spaces or
  // punctuation, such as "seat-belt anchorage" and "seat belt anchorage", would map to the same
  // name.
  std::string name() const {
    std::string id = doc["tool"].get<std::string>();
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127, which a plain char
    // may carry as a negative value.
    for (char& c : id)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return id;
  }
};

// gtest prints a parameter through this overload when it names a failing or listed test. Without
// it, a Row, which holds only a reference, would print as raw bytes. Only the tool is printed,
// because the row's JSON runs to dozens of lines.
void PrintTo(const Row& row, std::ostream* os) { *os << row.doc["tool"].get<std::string>(); }

// One Row per element of the kRows array, in the array's order, which is also the order the
// instances are listed in.
std::vector<Row> rows() {
  // Parsed once, on the first call, and kept. The Rows handed out hold references into it, so it
  // must outlive every test. A syntax error in kRows makes parse throw here, before any EditFinish
  // test has run.
  static const ordered_json all = ordered_json::parse(kRows);
  std::vector<Row> out;
  // Each element becomes a Row by aggregate initialization, binding the Row's reference to that
  // element of the static array.
  for (const ordered_json& r : all) out.push_back({r});
  return out;
}

// Fixture for every row's cases. Each test remembers the folder it started in, plays in folders
// made beneath it, and leaves the host session reset. There are two ways to play. play() serves
// the accept and refuse cases and leaves the judging of values to testutil::playInPlaceOf.
// playChain() serves the other paths and records the part, the folder's files and the events of
// every entry itself.
class EditFinish : public ::testing::TestWithParam<Row> {
 protected:
  // Remembers the folder the test starts in. Every play folder is made under it and named after
  // the case and the tool, such as accept-eyellipse or unchanged-hand_reach, and TearDown returns
  // to it.
  void SetUp() override { home_ = fs::current_path(); }
  // Runs after a test ends, including after a failed assertion or a skip partway through.
  void TearDown() override {
    // The next test must not start from this one's part, defaults or transcript, so the session is
    // dropped here even though playChain also resets before each sitting.
    host::resetSession();
    // playChain makes the play folder the working directory. Going back keeps the next test's
    // folders from being created inside this one's.
    fs::current_path(home_);
  }

  // Plays the row's example up to its edit, then the edit with the row's
  // walk and the case's answers; the part's checked value (the row's, or
  // the case's own) before and after the edit, and the edit's result.
  testutil::RunPlayed play(const char* which, const ordered_json& what) {
    // The row's whole JSON: the example's name, the walk, and the checked value used when a case
    // gives none.
    const ordered_json& row = GetParam().doc;
    // Each play in an empty folder of its own: the files an example brings
    // and what a run writes stay apart from the other plays'.
    const host::SessionFile file = testutil::openExample(home_ / (std::string(which) + "-" + GetParam().name()),
                                                         row["session"].get<std::string>());
    // Its call and object are filled from the example's first edit entry, then replaced by the
    // row's own where the row names them.
    host::RunEntry edit;
    // keep counts how many of the example's runs play before the row's edit. With no edit entry in
    // the example it stays at the number of runs, so every run plays first.
    std::size_t keep = file.runs.size();
    // Only the first edit entry counts. For runs [create, edit, edit], keep becomes 1: the create
    // plays, and the row's edit takes the place of the runs from index 1 on.
    for (std::size_t i = 0; i < file.runs.size(); ++i)
      if (host::isEditEntry(file.runs[i].call)) {
        keep = i;
        edit.call = file.runs[i].call;
        edit.object = file.runs[i].object;
        // Stopping at the first match keeps a later edit in the example from overwriting the call
        // or object just taken.
        break;
      }
    // A row's "call" and "object" win over the example's. The vehicle packaging and direct field
    // of view rows depend on this to name their edit entry and instance.
    if (row.contains("call")) edit.call = row["call"].get<std::string>();
    if (row.contains("object")) edit.object = row["object"].get<std::string>();
    // The steps walked to the row's early step, then the case's own answers.
    edit.answers = row.value("walk", ordered_json::array());
    // The row's walk comes first. With the eyellipse walk [Welcome next, Name & Standard next] and
    // its accept answers, the script is three answers, ending with Finish on Class & Percentile. A
    // row with no walk, like occupant packaging, starts its answers on the edit's first step.
    for (const ordered_json& a : what["answers"]) edit.answers.push_back(a);
    // The case's "check" wins over the row's, so a refuse case can judge a different value than
    // accept changes. The seat-belt anchorage refuse case judges the expression A40_exp_v1, while
    // the row checks seat_type.
    return testutil::playInPlaceOf(file, keep, edit, what.value("check", row["check"]));
  }

  // The new cases' plays. An entry of a chain: an edit (the row's edit
  // entry with its walk, then a case's answers) or a create.
  struct Entry {
    // call names the plugin entry to run and object the instance it edits. A create, as
    // CancelledCreate builds it, carries an empty object.
    std::string call, object;
    // The walk's answers, then the case's, in the order the entry's dialogs and messages are to be
    // answered.
    ordered_json answers;
  };
  // What one entry of a chain did: the part (in its saved form) and the
  // folder's files before and after it, its result and its events.
  struct Seen {
    // The work part in saved form just before and just after the entry, the shape
    // testutil::partChanges and savedValue read. before stays null for an entry that never
    // started, which is how the error handling in playChain tells started entries from unstarted
    // ones.
    json before, after;
    // Every file of the play folder, taken at the same moments as the parts, so a run that writes,
    // removes or rewrites a file shows up in folderDifferences.
    Files filesBefore, filesAfter;
    // The value of "result" on the last transcript event of this entry that carries an "entry"
    // key. It stays 0 when no such event appears.
    int result = 0;
    bool ran = false;  // it returned, its script played to the end
    std::size_t from = 0;       // where its events start in the transcript
    nlohmann::json transcript;  // its events (the session is gone once the play ends)
  };
  // Everything one playChain call saw.
  struct Chain {
    // One slot per entry across every sitting, in playing order. For the unchanged test that is 2
    // or 3 slots, the reopened sitting's entry last.
    std::vector<Seen> seen;  // one per entry of every sitting, in order
    std::string error;       // the run error that ended the play, if one did
  };

  // The row's example, as its file reads.
  host::SessionFile example(const ordered_json& where) const {
    // The case's "session" wins over the row's, so a case such as tire envelope's back or cancel
    // can start from another example.
    const ordered_json& row = GetParam().doc;
    const std::string name = where.value("session", row["session"].get<std::string>());
    // Read from the source tree's examples folder, not the play folder. The example file itself is
    // never changed here; playChain edits only this in-memory copy.
    return host::readSessionFile((fs::path(TESSUN_SOURCE_DIR) / "examples" / name).string());
  }

  // The row's edit with a case's answers: after the row's walk, or after
  // the case's own "walk" where it gives one ([] for none).
  Entry edit(const ordered_json& what, const ordered_json& answers) const {
    // Unlike play(), this honours a case's own "walk", and both cases of a chain share its rules
    // for call and object.
    const ordered_json& row = GetParam().doc;
    // Always the row's example, even when the case names another session. The edit entry's call
    // and object come from the example that edits. The case's example decides only what the runs
    // before it make: tire envelope's back case plays the edit of tire-envelope-edit.json on the
    // part tire-envelope-create.json's runs leave.
    const host::SessionFile file = example(row);
    Entry e;
    // The first edit entry in the example, as play() takes it.
    for (const host::RunEntry& r : file.runs)
      if (host::isEditEntry(r.call)) {
        e.call = r.call;
        e.object = r.object;
        // Stop at the first match so a later edit cannot replace the call or object.
        break;
      }
    // The row's names override the example's, as in play().
    if (row.contains("call")) e.call = row["call"].get<std::string>();
    if (row.contains("object")) e.object = row["object"].get<std::string>();
    // The case's walk replaces the row's; it is not added to it. "unchanged" gives [] so its
    // answers begin on the Welcome step. The A-pillar back case walks three steps instead of four,
    // so its answers begin on the Eyellipse Feature Selection Step, where it then presses Next.
    e.answers = what.value("walk", row.value("walk", ordered_json::array()));
    // The case's answers follow the walk. For the "next" case this builds both the changing edit
    // and, from "again", the edit that checks what the step shows.
    for (const ordered_json& a : answers) e.answers.push_back(a);
    // Returned by value; playChain copies each entry's fields into a RunEntry for the session.
    return e;
  }

  // Plays the example's runs before the first run of `keepBefore` (or
  // before its edit), then the chain's sittings: the entries of the first
  // in the same session; before each later one the part is saved, the
  // session ends, and a new one opens the saved part (with the example's
  // defaults, environment and host settings) and plays its entries. Every
  // sitting plays in the same folder, one of the play's own.
  Chain playChain(const char* which, const std::vector<std::vector<Entry>>& sittings,
                  const std::string& keepBefore = std::string(), const ordered_json& where = ordered_json::object()) {
    // Named like play's folders, such as back-eyellipse, and separate from them, because play()
    // uses the keys accept and refuse.
    const fs::path dir = home_ / (std::string(which) + "-" + GetParam().name());
    // Emptied first, so files from an earlier run of the same test cannot show up in folderFiles
    // or be taken for something this play wrote.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The runs write their files relative to the working directory. Making the play folder current
    // is what lets folderFiles(dir) see them, and TearDown goes back to home_.
    fs::current_path(dir);
    // The case's example when `where` names one, else the row's. Only this copy is trimmed and
    // pointed at the play folder below.
    host::SessionFile file = example(where);
    // The runs before the first of the call named, or else before the edit.
    std::size_t keep = file.runs.size(), firstEdit = file.runs.size();
    // Walks backwards so each index ends at the first match. With runs [open, create, edit,
    // create] and keepBefore "create", keep ends at 1 and firstEdit at 2.
    for (std::size_t i = file.runs.size(); i-- > 0;) {
      // An empty keepBefore matches nothing, so keep stays at the run count.
      if (!keepBefore.empty() && file.runs[i].call == keepBefore) keep = i;
      // Tested on every run, independent of keepBefore.
      if (host::isEditEntry(file.runs[i].call)) firstEdit = i;
    }
    // The earlier bound wins. With keepBefore empty, keep is the first edit's index. With a create
    // named, keep is that create's index unless an edit comes first. A name found in no run leaves
    // only the edit's bound, and an example with neither keeps all its runs.
    keep = std::min(keep, firstEdit);
    // Drops every run from keep on. The chain's entries are appended after the runs that remain.
    file.runs.resize(keep);
    // The example's save list and expected part are cleared, so the play is judged only by the
    // chain's own before and after records.
    file.save.clear();
    file.expectPart = host::PartExpectation();
    // A part the example opens is opened from a copy in the play's folder,
    // where the user saves it again: the references it keeps to its own
    // file stay what they were.
    if (sittings.size() > 1 && file.doc.contains("part") && file.doc["part"].contains("load")) {
      // Only a chain of more than one sitting saves and reopens the part, and only an example that
      // loads a part needs the copy. Joining file.dir with the load path leaves an absolute load
      // path as it is.
      const fs::path from = fs::path(file.dir) / file.doc["part"]["load"].get<std::string>();
      // Copied under its own file name into the play folder. overwrite_existing keeps copy_file
      // from throwing if that name is already present.
      fs::copy_file(from, dir / from.filename(), fs::copy_options::overwrite_existing);
      // The session now loads the copy. The part's own file then lies in the play folder, so the
      // save before a later sitting writes there and not into the source tree.
      file.doc["part"]["load"] = (dir / from.filename()).string();
    }
    Chain chain;
    // In the first sitting the chain's entries follow the kept runs, so its first entry runs at
    // index keep. A later sitting runs only its own entries, from 0.
    std::size_t first = keep;  // the index of the sitting's first chain entry among its runs
    // Stops after a sitting whose play threw. A later sitting would start from whatever part that
    // failure left, so it is not played, and its slots stay with ran false.
    for (std::size_t s = 0; s < sittings.size() && chain.error.empty(); ++s) {
      // Each later sitting first saves the part, ends the session and opens the saved part again.
      if (s > 0) {
        // The part saved as the user saves it (a new one under a name of
        // its own), opened again in a new session.
        const std::string own = host::workPart().file;
        // A part that came from a file is saved back over it, as a user's Save does. A part with
        // no file is saved to reopened.part.json in the play folder.
        const std::string saved = own.empty() ? (dir / "reopened.part.json").string() : own;
        // The part as the previous sitting left it, with whatever its entries wrote.
        host::savePart(host::session().model.workPart, saved);
        // The whole "part" object is replaced, so the new session only loads the saved file. Any
        // other part settings the example gave are dropped, while the rest of file.doc stays.
        file.doc["part"] = {{"load", saved}};
        // The example's runs have already played into the saved part. Only this sitting's entries
        // run now, so their run indexes start at 0.
        file.runs.clear();
        first = 0;
      }
      // Reset before every sitting, the first included. Nothing from the test's earlier state or
      // an earlier sitting leaks into this one's part or transcript.
      host::resetSession();
      // The plugins' own state is reset with the session, so a reopened part is played as if by a
      // fresh host.
      testutil::resetPluginState();
      // This sitting's entries are appended in order after any kept runs, so entry i of the
      // sitting runs at index first + i.
      for (const Entry& e : sittings[s]) {
        host::RunEntry r;
        r.call = e.call;
        r.object = e.object;
        r.answers = e.answers;
        file.runs.push_back(r);
      }
      // Where this sitting's slots begin: 0 for the first sitting. In the unchanged test's second
      // sitting it is 2 or 3, after the first sitting's entries.
      const std::size_t base = chain.seen.size();
      // Slots for every entry of the sitting exist before it plays. An entry that never starts
      // keeps a default Seen with a null part.
      chain.seen.resize(base + sittings[s].size());
      // Maps a run index to this sitting's slot, or to null for the example's runs before the
      // chain. With first 1 and base 0, run 1 fills slot 0 and run 2 slot 1. In a later sitting
      // first is 0, so run 0 fills slot base.
      auto seen = [&](int entry) -> Seen* {
        // The hooks pass the run's index as an int; it is widened before the comparison with
        // first.
        const std::size_t i = static_cast<std::size_t>(entry);
        return i >= first ? &chain.seen[base + i - first] : nullptr;
      };
      host::EntryHooks hooks;
      // Taken as each chain entry starts: the part, the folder's files, and the transcript length,
      // which is where the entry's own events will begin.
      hooks.before = [&](int entry) {
        // Runs the example's runs without recording them, since seen returns null for those.
        if (Seen* at = seen(entry)) {
          // Saved form, the same shape the after hook takes, so the two compare field for field.
          at->before = host::savedPartJson(host::session().model.workPart);
          at->filesBefore = testutil::folderFiles(dir);
          // Only the events from this index on belong to the entry. Earlier ones come from the
          // kept runs or from earlier entries of the sitting.
          at->from = host::session().transcript.size();
        }
      };
      // Taken when an entry returns.
      hooks.after = [&](int entry) {
        if (Seen* at = seen(entry)) {
          // Set only here, so ran stays false for an entry that threw or never started, and the
          // tests skip their comparison for it.
          at->ran = true;
          // The part after the entry, in the same saved form as before.
          at->after = host::savedPartJson(host::session().model.workPart);
          // The folder as the entry left it, including any file it wrote or removed.
          at->filesAfter = testutil::folderFiles(dir);
          const nlohmann::json& t = host::session().transcript;
          // Copies the entry's events out of the session: the transcript dies with the session
          // when a later sitting or TearDown resets it.
          for (std::size_t i = at->from; i < t.size(); ++i) {
            at->transcript.push_back(t[i]);
            // A later "entry" event overrides an earlier one. The result is the last one among the
            // entry's events, or 0 when none carries "result".
            if (t[i].contains("entry")) at->result = t[i].value("result", 0);
          }
        }
        // Returns true for every entry.
        return true;
      };
      // Sets the session up from the file before any run: the example's settings and its part, or
      // in a later sitting the saved part.
      host::applySessionSetup(file);
      try {
        // Plays the kept runs and then the chain's entries, with the hooks around each.
        host::runSessionEntries(file, testutil::pluginEntry, &hooks);
      } catch (const std::exception& e) {
        // A run error ends the sitting, and the for condition ends the chain. The message is what
        // the tests' EXPECT_EQ(c.error, "") prints.
        chain.error = e.what();
        // The entry that failed: what it left, for the judgement's message.
        for (std::size_t i = base; i < chain.seen.size(); ++i)
          if (!chain.seen[i].ran && !chain.seen[i].before.is_null()) {
            // The first of this sitting's slots that started but never returned is the one that
            // threw; an entry that never started has a null before and is passed over. Its events,
            // part and files are those at the moment of the throw.
            const nlohmann::json& t = host::session().transcript;
            for (std::size_t k = chain.seen[i].from; k < t.size(); ++k) chain.seen[i].transcript.push_back(t[k]);
            chain.seen[i].after = host::savedPartJson(host::session().model.workPart);
            chain.seen[i].filesAfter = testutil::folderFiles(dir);
            // Only one entry can have been mid-play when the throw came.
            break;
          }
      }
    }
    // Returned by value: the slots hold every part and event the tests judge after the session is
    // gone.
    return chain;
  }

  // Set in SetUp. Every play folder lives under it, and TearDown makes it current again.
  fs::path home_;
};

// One value changed on an early step, Finish (OK) there: the run ends
// finished and the part holds the new value.
TEST_P(EditFinish, FinishWritesTheAcceptedChange) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  const ordered_json& accept = row["accept"];
  // Plays in a folder named accept-<tool>. p carries the checked value before and after the edit
  // as text, or null where the instance holds none, and the edit's result.
  const testutil::RunPlayed p = play("accept", accept);
  // Labels every failure below with the checked value's name, the case's check or the row's.
  SCOPED_TRACE(testutil::savedValueName(accept.value("check", row["check"])));
  // A null before means the check names nothing the instance holds, such as a misspelled
  // parameter. Every check after this would then prove nothing.
  ASSERT_FALSE(p.before.is_null()) << "the instance holds no such value before the edit";
  // Guards the row itself. If the example already held the value, the edit would pass without
  // writing anything, so the value must differ from the start.
  EXPECT_FALSE(host::sameLiteral(p.before.get<std::string>(), accept["value"].get<std::string>()))
      << "the row changes nothing";
  // An edit that removed the value or the instance fails here, not in the comparison below.
  ASSERT_FALSE(p.after.is_null()) << "the instance holds no such value after the edit";
  // The same literal comparison as the guard above, so a value is judged by the same rule both
  // before and after.
  EXPECT_TRUE(host::sameLiteral(p.after.get<std::string>(), accept["value"].get<std::string>()))
      << "expected " << accept["value"] << ", found " << p.after;
  // Only rows that give a result have it checked. Tire envelope's accept gives none; its note says
  // its edit entry leaves -2 in the status whatever the run's result.
  if (accept.contains("result")) {
    EXPECT_EQ(p.result, accept["result"].get<int>());
  }
}

// A value the step refuses, Finish (OK): the step's message, and the part
// keeps its value. A wizard keeps the user on the step, who cancels there;
// a feature dialog takes the value back (or keeps OK from committing it).
TEST_P(EditFinish, FinishNeverWritesARefusedValue) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  const ordered_json& refuse = row["refuse"];
  // The vehicle packaging row skips here: its edit has no value with a range, and its reason is
  // what gtest prints.
  if (refuse.contains("skip")) GTEST_SKIP() << refuse["skip"].get<std::string>();
  // Played in its own refuse-<tool> folder, with the row's walk and then the refuse answers. Those
  // normally end with Cancel on the step that refused the value.
  const testutil::RunPlayed p = play("refuse", refuse);
  SCOPED_TRACE(testutil::savedValueName(refuse.value("check", row["check"])));
  // Some rows give no message. The seat belt anchorage dialog keeps its back angle within range
  // without one, so for it only the value is judged.
  if (refuse.contains("message")) {
    // A message of that title, saying the row's line.
    const std::string title = refuse["message"].get<std::string>(), line = refuse["line"].get<std::string>();
    bool shown = false;
    // testutil::events is read before TearDown resets the session, so it sees the events play()
    // left. Every message with the title is scanned and a match on any line counts.
    for (const auto& e : testutil::events("message"))
      if (e["message"] == title)
        for (const auto& l : e["lines"]) shown = shown || l == line;
    // Printed with the title and line, so a reworded message is easy to spot against the row.
    EXPECT_TRUE(shown) << "no message \"" << title << "\" saying \"" << line << "\"";
  }
  // Without a value before, the equality below would pass on two nulls.
  ASSERT_FALSE(p.before.is_null()) << "the instance holds no such value before the edit";
  // Exact JSON equality, not sameLiteral: a refused value must leave the saved value exactly as it
  // was. A value removed by the edit also fails here.
  EXPECT_EQ(p.after, p.before);
  // A wizard cancelled on the step gives -3 in these rows. Feature dialogs and tire envelope give
  // none, so for them it is not checked.
  if (refuse.contains("result")) {
    EXPECT_EQ(p.result, refuse["result"].get<int>());
  }
}

// The cases below play the paths a user takes through an edit besides
// the plain one. Each is a key of the row: "back", "back_refuse",
// "unchanged", "unchanged_through", "cancel", "create_cancel" and "next",
// or that key with "skip" and the reason the path does not apply to the
// tool. A case's answers follow the row's walk, or the case's own "walk"
// ([] for none); "check" and "result" as in "accept". A case may start
// from another example ("session"): the row's edit entry then plays on
// what that example's runs made (both unchanged cases on the first one's).
// An unchanged case may name rule parameters a step refreshes as it is
// left ("refreshed", with a "note" saying why), which are not compared.

// The checked value of an entry's part before and after it, judged as
// "accept" judges it: the case changes it, and the part holds the value.
void expectWritten(const ordered_json& row, const ordered_json& what, const json& before, const json& after) {
  // The case's check wins over the row's, so a back case can judge a later step's value. The
  // eyellipse back case judges Chair_Height_exp_v1, though the row checks Population_Percentile.
  const ordered_json check = what.value("check", row["check"]);
  // Names the value in every failure below.
  SCOPED_TRACE(testutil::savedValueName(check));
  // Both values are read from the saved parts playChain recorded, since the session that made them
  // may already be gone.
  const json was = testutil::savedValue(before, check), is = testutil::savedValue(after, check);
  // A null here means the check names nothing the instance holds before the entry.
  ASSERT_FALSE(was.is_null()) << "the instance holds no such value before the edit";
  // Guards the case: a value the example already holds would pass even if the edit wrote nothing.
  EXPECT_FALSE(host::sameLiteral(was.get<std::string>(), what["value"].get<std::string>())) << "the case changes nothing";
  // The entry must still leave the value in place before its text can be compared.
  ASSERT_FALSE(is.is_null()) << "the instance holds no such value after the edit";
  // Written means the saved value now reads as the case's "value", compared as a literal.
  EXPECT_TRUE(host::sameLiteral(is.get<std::string>(), what["value"].get<std::string>()))
      << "expected " << what["value"] << ", found " << is;
}

// A part without the rule parameters a case's "refreshed" lists: values a
// step refreshes from what they derive from as it is left, which an edit
// that changes nothing may write.
json withoutRefreshed(json part, const ordered_json& what) {
  // Every parameter the case lists is dropped from every rule with that name. part is taken by
  // value, so the caller's JSON is untouched. A case without "refreshed" gets its part back as
  // given.
  for (const ordered_json& r : what.value("refreshed", ordered_json::array()))
    for (json& rule : part["rules"])
      if (rule.value("name", "") == r["rule"].get<std::string>()) {
        // The rule's parameters rebuilt without the listed one; the others keep their order.
        json kept = json::array();
        // Parameters are [name, value] pairs, as the PartChanges test shows. A pair whose name
        // matches is dropped whatever its value, so a value the step rewrites, with the same or a
        // new value, is never reported.
        for (const json& p : rule["parameters"])
          if (p[0] != r["parameter"].get<std::string>()) kept.push_back(p);
        // The rule keeps every other parameter, so a change to any of them is still found.
        rule["parameters"] = kept;
      }
  // The same rules and parameters are removed from both parts, so the two still compare like for
  // like.
  return part;
}

// An entry that must leave the part and the folder's files as they were.
void expectUntouched(const char* which, const json& before, const json& after, const Files& filesBefore,
                     const Files& filesAfter, const ordered_json& what = ordered_json::object()) {
  // Both parts lose the same refreshed parameters first. The occupant packaging row's
  // steer_torso_clearance and steer_thigh_clearance may then differ while any other change still
  // fails. partChanges compares objects by name and type and ignores tags, as the PartChanges test
  // below shows.
  const std::vector<std::string> part =
      testutil::partChanges(withoutRefreshed(before, what), withoutRefreshed(after, what));
  // which names the entry in the failure, such as "the cancelled edit", followed by one indented
  // line per change.
  EXPECT_TRUE(part.empty()) << which << ": the part differs from the part before:" << joined(part);
  // Any difference folderDifferences reports between the two snapshots fails, such as a file an
  // edit writes though it changed nothing.
  const std::vector<std::string> files = testutil::folderDifferences(filesBefore, filesAfter);
  // Reported separately from the part, so one failure can show both.
  EXPECT_TRUE(files.empty()) << which << ": the folder differs from the folder before:" << joined(files);
}

// A change on a later step, left with Back, then Finish on an earlier
// step: the run ends finished with the change in the part.
TEST_P(EditFinish, BackThenFinishWritesTheLaterChange) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  // Fails rather than skips when the key is missing, so a new row must spell out every path, with
  // "skip" and a reason where one does not apply.
  ASSERT_TRUE(row.contains("back")) << "the row plays no \"back\" case";
  const ordered_json& back = row["back"];
  // Feature dialogs skip here, having no steps to go back from.
  if (back.contains("skip")) GTEST_SKIP() << back["skip"].get<std::string>();
  // One sitting of one entry. back is also `where`, so a back case's own "session" supplies the
  // runs played before the edit, as tire envelope's does.
  const Chain c = playChain("back", {{edit(back, back["answers"])}}, "", back);
  // An empty error means every run returned. A failing run shows here, and its slot still holds
  // the part as the failure left it, so expectWritten reports what it found.
  EXPECT_EQ(c.error, "");
  // Exactly one slot, since the chain had one entry; the ASSERT keeps the index below in range.
  ASSERT_EQ(c.seen.size(), 1u);
  // The change made on the later step must survive Back and the Finish on the earlier step.
  expectWritten(row, back, c.seen[0].before, c.seen[0].after);
  // Results are checked only where the case gives one.
  if (back.contains("result")) {
    EXPECT_EQ(c.seen[0].result, back["result"].get<int>());
  }
}

// A value a later step refuses, left with Back, then Finish on an earlier
// step: the step's message, the user on that step (who cancels there), and
// the value never written.
TEST_P(EditFinish, BackThenFinishNeverWritesARefusedValue) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  // Required like "back", so a new row cannot leave this path out by mistake.
  ASSERT_TRUE(row.contains("back_refuse")) << "the row plays no \"back_refuse\" case";
  const ordered_json& refuse = row["back_refuse"];
  // Vehicle packaging and the feature dialogs skip with their reason.
  if (refuse.contains("skip")) GTEST_SKIP() << refuse["skip"].get<std::string>();
  // The folder backrefuse keeps this play apart from the back case's.
  const Chain c = playChain("backrefuse", {{edit(refuse, refuse["answers"])}}, "", refuse);
  // A run that throws, such as an answer the dialogs never ask for, fails here.
  EXPECT_EQ(c.error, "");
  ASSERT_EQ(c.seen.size(), 1u);
  // The single entry's record: its events, parts and result.
  const Seen& s = c.seen[0];
  // The case's check wins, as in the other cases; several back_refuse cases judge a later step's
  // value.
  const ordered_json check = refuse.value("check", row["check"]);
  SCOPED_TRACE(testutil::savedValueName(check));
  // Only this entry's events are searched, not the whole session's, so a message shown by the
  // example's create cannot satisfy the check.
  EXPECT_TRUE(messageShown(s.transcript, refuse["message"], refuse["line"]))
      << "no message \"" << refuse["message"].get<std::string>() << "\" saying \"" << refuse["line"].get<std::string>()
      << "\"";
  // Without a value before, the equality below would pass on two nulls.
  ASSERT_FALSE(testutil::savedValue(s.before, check).is_null()) << "the instance holds no such value before the edit";
  // The value must read the same before and after. A refused value that reached the part through
  // Back, or a value the edit removed, fails here.
  EXPECT_EQ(testutil::savedValue(s.after, check), testutil::savedValue(s.before, check));
  // Where given, -3 in these rows: the user cancels on the step the message took them to.
  if (refuse.contains("result")) {
    EXPECT_EQ(s.result, refuse["result"].get<int>());
  }
}

// An edit that changes nothing, finished on the first step that offers
// Finish (OK), then one finished after Next to the last step, then, in a
// new session on the part saved and opened again, the first once more:
// each leaves the part and the folder's files as they were.
TEST_P(EditFinish, UnchangedEditLeavesThePartAndFolder) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  // Both keys are required together, because the two unchanged cases share one chain.
  ASSERT_TRUE(row.contains("unchanged") && row.contains("unchanged_through")) << "the row plays no \"unchanged\" case";
  // Played twice: first in the first sitting, then again on the part saved and opened again.
  const ordered_json& first = row["unchanged"];
  // May be "skip", as it is for every feature dialog.
  const ordered_json& through = row["unchanged_through"];
  // The first sitting plays the unchanged edit, then, unless skipped, the edit that goes through
  // every step, one after the other on the same part.
  std::vector<Entry> same = {edit(first, first["answers"])};
  // Labels for the failure messages, one per slot in playing order.
  std::vector<const char*> names = {"Finish on the first step that offers it"};
  // Feature dialogs skip unchanged_through, so their chain has two entries: the OK, and the OK
  // after saving and reopening.
  if (!through.contains("skip")) {
    same.push_back(edit(through, through["answers"]));
    names.push_back("Finish after Next to the last step");
  }
  // Always the last slot, whichever cases played before it.
  names.push_back("Finish on the first step, on the part saved and opened again");
  // Two sittings: the second saves the part, starts a new session on it and plays the unchanged
  // edit again. first is `where`, so its "session" (tire envelope's create example) supplies the
  // runs for both.
  const Chain c = playChain("unchanged", {same, {edit(first, first["answers"])}}, "", first);
  // A run that throws ends the chain, and the slots after it stay unplayed.
  EXPECT_EQ(c.error, "");
  // 2 or 3 slots, matching the labels; the ASSERT keeps the loop's indexes valid.
  ASSERT_EQ(c.seen.size(), names.size());
  // Every slot is judged the same way: part and folder as they were, and the result where the case
  // gives one.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Seen& s = c.seen[i];
    // A slot that never returned holds nothing after it to compare.
    if (!s.ran) continue;  // never ended: the error above says why
    // The through case's answers, result and refreshed list apply only to slot 1, and only when
    // three labels mean it played. Every other slot is the first case, the reopened one included.
    const ordered_json& what = i == 1 && names.size() == 3 ? through : first;
    // Passing the case lets its "refreshed" list, occupant packaging's, drop the values a step
    // rewrites as it is left.
    expectUntouched(names[i], s.before, s.after, s.filesBefore, s.filesAfter, what);
    // Tire envelope's unchanged cases give no result, so for them it is not checked.
    if (what.contains("result")) {
      EXPECT_EQ(s.result, what["result"].get<int>()) << names[i];
    }
  }
}

// Two accepted changes, then Cancel: the part and the folder's files as
// they were.
TEST_P(EditFinish, CancelledEditLeavesThePartAndFolder) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  // Required like the other keys.
  ASSERT_TRUE(row.contains("cancel")) << "the row plays no \"cancel\" case";
  const ordered_json& cancel = row["cancel"];
  if (cancel.contains("skip")) GTEST_SKIP() << cancel["skip"].get<std::string>();
  // One sitting of one edit: the two changes, then Cancel.
  const Chain c = playChain("cancel", {{edit(cancel, cancel["answers"])}}, "", cancel);
  EXPECT_EQ(c.error, "");
  // One slot for the one edit.
  ASSERT_EQ(c.seen.size(), 1u);
  // A run that threw has no after worth comparing; the non-empty error has already failed the
  // test.
  if (!c.seen[0].ran) return;  // the error above says why
  // No case is passed, so nothing is excluded from the comparison: a cancelled edit may not change
  // even the values a step refreshes.
  expectUntouched("the cancelled edit", c.seen[0].before, c.seen[0].after, c.seen[0].filesBefore,
                  c.seen[0].filesAfter);
  // -3 in most rows. Feature dialogs and tire envelope give none.
  if (cancel.contains("result")) {
    EXPECT_EQ(c.seen[0].result, cancel["result"].get<int>());
  }
}

// A create cancelled halfway (the example's create, or the case's "call"
// from its "session"): the part and the folder's files as they were.
TEST_P(EditFinish, CancelledCreateLeavesThePartAndFolder) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  // Required like the other keys.
  ASSERT_TRUE(row.contains("create_cancel")) << "the row plays no \"create_cancel\" case";
  const ordered_json& create = row["create_cancel"];
  if (create.contains("skip")) GTEST_SKIP() << create["skip"].get<std::string>();
  // Empty when the case names no call; the create is then found from the example.
  std::string call = create.value("call", "");
  if (call.empty()) {
    // The example's last run before its edit.
    const host::SessionFile file = example(create);
    // Keeps overwriting call, so it ends as the last run before the first edit. An example with no
    // edit gives its last run, and one that starts with an edit gives none.
    for (const host::RunEntry& r : file.runs) {
      if (host::isEditEntry(r.call)) break;
      call = r.call;
    }
  }
  // With no create to play, nothing below could be judged.
  ASSERT_FALSE(call.empty()) << "the example has no create; the case names none";
  // The create has no object and no walk, so its answers start on its first step. keepBefore is
  // the call, so the example's runs from the first run of that call on are dropped, and the
  // cancelled create plays on the part the runs before it left.
  const Chain c = playChain("create", {{Entry{call, "", create["answers"]}}}, call, create);
  // A run that throws fails here.
  EXPECT_EQ(c.error, "");
  // One slot for the one create.
  ASSERT_EQ(c.seen.size(), 1u);
  // A run that threw has no after worth comparing; the error has already been reported.
  if (!c.seen[0].ran) return;  // the error above says why
  // Files are compared as well, so a create that wrote a file before being cancelled fails even if
  // the part is unchanged.
  expectUntouched("the cancelled create", c.seen[0].before, c.seen[0].after, c.seen[0].filesBefore,
                  c.seen[0].filesAfter);
}

// A change on the row's step, then Next through every later step to
// Finish (OK): the change is written, and the next edit, opened on the
// same step, shows it (its "again" answers check what the step shows,
// then cancel; "again_point" is the point its first point dialog must
// start from, for a step that shows a point only there).
TEST_P(EditFinish, NextThroughEveryStepWritesAndTheNextEditShowsIt) {
  // The row's JSON, through the reference the Row parameter holds.
  const ordered_json& row = GetParam().doc;
  // Required like the other keys.
  ASSERT_TRUE(row.contains("next")) << "the row plays no \"next\" case";
  const ordered_json& next = row["next"];
  if (next.contains("skip")) GTEST_SKIP() << next["skip"].get<std::string>();
  // One sitting of two entries on the same part: the change and Next through every step, then the
  // same edit again with the "again" answers. Those check what the step shows and then cancel.
  const Chain c = playChain("next", {{edit(next, next["answers"]), edit(next, next["again"])}}, "", next);
  // A throw in either entry shows here.
  EXPECT_EQ(c.error, "");
  // Two slots: the changing edit, then the edit that looks.
  ASSERT_EQ(c.seen.size(), 2u);
  // Judged like accept: a value the example did not hold, written by the first entry.
  expectWritten(row, next, c.seen[0].before, c.seen[0].after);
  // Tire envelope's next case gives no result.
  if (next.contains("result")) {
    EXPECT_EQ(c.seen[0].result, next["result"].get<int>());
  }
  // Whether the again entry returned is the test that it found what its "expect" answers look for.
  // A failed play of it leaves ran false.
  EXPECT_TRUE(c.seen[1].ran) << "the next edit does not show the change";
  // Only the direct field of view row gives one. Its eye point is visible only as where its point
  // dialog starts, so its "again" answers open that dialog and cancel it.
  if (next.contains("again_point")) {
    // A point the step shows only in its point dialog, which starts there.
    json start;
    // The first point event with a start is taken; later point dialogs are ignored.
    for (const json& e : c.seen[1].transcript)
      if (e.contains("point") && e.contains("start") && start.is_null()) start = e["start"];
    // No point dialog means the again entry never pressed the button, or never recorded where the
    // dialog started.
    ASSERT_FALSE(start.is_null()) << "the next edit shows no point dialog";
    // x, y and z are each compared within 1e-9, so [2500, -420, 1150] must come back as the change
    // gave it.
    for (std::size_t i = 0; i < 3; ++i) {
      // The whole start is printed, so one failure shows every coordinate.
      EXPECT_NEAR(start[i].get<double>(), next["again_point"][i].get<double>(), 1e-9) << "the point dialog starts at " << start;
    }
  }
}

// The comparison the cases judge by: what a user sees differ, never the
// tags an object deleted and made again under the same name and type
// takes, nor the order of a rule's parameters.
TEST(PartChanges, ComparesObjectsByNameAndTypeAndIgnoresTags) {
  // The part before: a named object P of type 2 on layer 1, an unnamed type 55 object, and a type
  // 205 object owned by rule r1. r1's point parameter refers to P by its tag, 10.
  const json before = json::parse(R"({
    "name": "p", "units": "mm", "tag": 1, "work_layer": 1, "last_object_number": 1,
    "objects": [ { "tag": 10, "type": 2, "name": "P", "pos": [0, 0, 0], "layer": 1 },
                 { "tag": 11, "type": 55, "name": "", "data": [1, 0, 0] },
                 { "tag": 12, "type": 205, "name": "r1", "owner": 20 } ],
    "rules": [ { "tag": 20, "name": "r1", "class": "%c", "feature": 12,
                 "parameters": [ ["point", "10"], ["layer", "3"] ] } ],
    "expressions": [ { "name": "e", "formula": "5", "unit": "length" } ], "stored_objects": [] })");
  // Everything made again under new tags, the parameters in another order.
  const json again = json::parse(R"({
    "name": "p", "units": "mm", "tag": 1, "work_layer": 1, "last_object_number": 4,
    "objects": [ { "tag": 31, "type": 55, "name": "", "data": [1, 0, 0] },
                 { "tag": 30, "type": 2, "name": "P", "pos": [0, 0, 0], "layer": 1 },
                 { "tag": 32, "type": 205, "name": "r1", "owner": 40 } ],
    "rules": [ { "tag": 40, "name": "r1", "class": "%c", "feature": 32,
                 "parameters": [ ["layer", "3"], ["point", "30"] ] } ],
    "expressions": [ { "name": "e", "formula": "5", "unit": "length" } ], "stored_objects": [] })");
  // Nothing is reported, though every tag, the order of the objects, the order of the parameters
  // and last_object_number all differ. The point parameter's "10" before and "30" after both refer
  // to P.
  EXPECT_EQ(testutil::partChanges(before, again), std::vector<std::string>());

  // Four copies of the made-again part, each given one change, so each expectation below isolates
  // one kind of report.
  json moved = again, more = again, other = again, formula = again;
  // again's objects[1] is P (tag 30), so this moves P from layer 1 to layer 2.
  moved["objects"][1]["layer"] = 2;
  // A second unnamed type 55 object. With no name to tell the two apart, the change is reported as
  // a count: 1 before, 2 after.
  more["objects"].push_back({{"tag", 33}, {"type", 55}, {"name", ""}, {"data", {1, 0, 0}}});
  // again's parameters are [layer, point], so [1][1] is the point's value. "31" is the unnamed
  // type 55 object's tag.
  other["rules"][0]["parameters"][1][1] = "31";  // the matrix, not the point
  // Only the formula text changes; name and unit stay.
  formula["expressions"][0]["formula"] = "6";
  // Each change gives one line naming the object by name and type, what differs, and both values.
  EXPECT_EQ(testutil::partChanges(before, moved),
            std::vector<std::string>({"object \"P\" (type 2): layer 1 before, 2 after"}));
  // The count line has no field name, since what differs is how many objects share that name and
  // type.
  EXPECT_EQ(testutil::partChanges(before, more), std::vector<std::string>({"object \"\" (type 55): 1 before, 2 after"}));
  // The parameter's raw values are reported, "10" before and "31" after, not the objects they
  // refer to.
  EXPECT_EQ(testutil::partChanges(before, other),
            std::vector<std::string>({"rule r1 (%c): parameters point \"10\" before, \"31\" after"}));
  // An expression is named alone, without a type, and its formula is quoted both ways.
  EXPECT_EQ(testutil::partChanges(before, formula),
            std::vector<std::string>({"expression e: formula \"5\" before, \"6\" after"}));
}

// One instance per row, named from the tool, so a test reads as
// Tools/EditFinish.FinishWritesTheAcceptedChange/eyellipse. ValuesIn copies the Rows, which copies
// only their references into the static array.
INSTANTIATE_TEST_SUITE_P(Tools, EditFinish, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name(); });

}  // namespace edit_finish_test
