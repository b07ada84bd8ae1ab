// Finish after Back, played as a user plays it on the tools that edit what
// they made: a value typed on a later step and left with Back, then Finish
// on an earlier step. An accepted change must be written; a value the step
// refuses must never be written: Finish takes the user to the step with its
// own message, who then cancels there or corrects the value and finishes.
// Some rows play the same paths in a create, and a row may check what a
// later step does with a change made on an earlier one.
//
// Each row starts from an example session: its part, defaults and inputs
// and its runs before the row's run (the create that makes the instance,
// for an edit row), then plays the row's run in their place.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "tests/example_play.h"
#include "tests/part_compare.h"
#include "tests/plugin_entries.h"
#include "tests/transcript_util.h"

namespace finish_after_back_test {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// The rows: the example "session", the entry "call" (an edit entry on its
// "object", or a create entry that takes the place of the example's run of
// that entry), the answers that "walk" to where the row's cases part, what
// is "check"ed (a rule's "parameter", by the rule's name or the first rule
// of its "class", or an "expression"; a case may check another), and the
// cases: their answers, the "value" that must be in the part afterwards
// (absent: the value before the run), the run's "result", and for a refused
// value the "message" shown with a "line" it says.
const char* const kRows = R"json([
{ "id": "2D manikin", "session": "manikin-j826.json", "call": "ZR_2DMWIZ_edit_ui", "object": "ZR_2DM1",
  "check": { "expression": "AHP_X_exp_v1" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Type and Percentile", "do": "next" },
            { "dialog": "Posture Definition", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "2130", "result": -2, "answers": [
      { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "2130" }, "do": "back" },
      { "dialog": "Posture Definition", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "AHP Length Coordinate (L8):", "answers": [
      { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "3500" }, "do": "back" },
      { "dialog": "Posture Definition", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Posture Definition", "expect": { "AHP Length Coordinate (L8)": "3500" }, "do": "cancel" } ] },
    { "name": "refused value left with Back, then corrected", "value": "2140", "result": -2,
      "message": "Input Validation", "line": "AHP Length Coordinate (L8):", "answers": [
      { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "3500" }, "do": "back" },
      { "dialog": "Posture Definition", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Posture Definition", "set": { "AHP Length Coordinate (L8)": "2140" }, "do": "finish" } ] } ] },
{ "id": "2D manikin, a road turned away from", "session": "manikin-j826.json", "call": "ZR_2DMWIZ_edit_ui",
  "object": "ZR_2DM1", "check": { "rule": "ZR_2DM1", "parameter": "Occ_Location" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Type and Percentile", "do": "next" },
            { "dialog": "Posture Definition", "do": "next" }, { "dialog": "Posture Definition", "do": "next" },
            { "dialog": "Posture Definition Continue", "set": { "Steering Wheel Angle (A18)": "200" }, "do": "back" },
            { "dialog": "Posture Definition", "do": "back" }, { "dialog": "Posture Definition", "do": "back" } ],
  "cases": [
    { "name": "a refused steering wheel left, Finish as a passenger", "value": "2", "result": -2, "answers": [
      { "dialog": "Type and Percentile", "set": { "Type": "Passenger" }, "do": "finish" } ] },
    { "name": "a refused steering wheel left, Finish as the driver", "result": -3,
      "message": "Input Validation", "line": "Steering Wheel Angle (A18):", "answers": [
      { "dialog": "Type and Percentile", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Posture Definition Continue", "expect": { "Steering Wheel Angle (A18)": "200" }, "do": "cancel" } ] } ] },
{ "id": "direct field of view, output options", "session": "dfv-aperture.json", "call": "ZR_DFVWIZ_edit_ui",
  "object": "ZR_DFV1", "check": { "rule": "ZR_DFV1", "parameter": "Extension_Length" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Type", "do": "next" },
            { "dialog": "Eye Points", "do": "next" }, { "dialog": "View Limitation", "do": "next" },
            { "dialog": "Aperture Geometry", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "50", "result": -2, "answers": [
      { "dialog": "Output Options", "set": { "Extension Length =": "50" }, "do": "back" },
      { "dialog": "Aperture Geometry", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "The value must be greater than 0.0", "answers": [
      { "dialog": "Output Options", "set": { "Extension Length =": "-5" }, "do": "back" },
      { "dialog": "Aperture Geometry", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Output Options", "expect": { "Extension Length =": -5 }, "do": "cancel" } ] },
    { "name": "refused value left with Back, then corrected", "value": "60", "result": -2,
      "message": "Input Validation", "line": "The value must be greater than 0.0", "answers": [
      { "dialog": "Output Options", "set": { "Extension Length =": "-5" }, "do": "back" },
      { "dialog": "Aperture Geometry", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Output Options", "set": { "Extension Length =": "60" }, "do": "finish" } ] } ] },
{ "id": "direct field of view, limitation angles", "session": "dfv-aperture.json", "call": "ZR_DFVWIZ_edit_ui",
  "object": "ZR_DFV1", "check": { "rule": "ZR_DFV1", "parameter": "Geometry_or_Angle?" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Type", "do": "next" },
            { "dialog": "Eye Points", "do": "next" },
            { "dialog": "View Limitation", "set": { "Limitation Type": "By Head Turn and Eye Rotation" },
              "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "20.0", "result": -2,
      "check": { "rule": "ZR_DFV1", "parameter": "CustomEyeRotationAng_left" }, "answers": [
      { "dialog": "Limitation Angles", "set": { "Eye Rotation": "Customize", "Left": 20 }, "do": "back" },
      { "dialog": "View Limitation", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "Eye Rotation Angle - Left:", "answers": [
      { "dialog": "Limitation Angles", "set": { "Eye Rotation": "Customize", "Left": 95 }, "do": "back" },
      { "dialog": "View Limitation", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Limitation Angles", "expect": { "Left": 95 }, "do": "cancel" } ] } ] },
{ "id": "direct field of view, a road turned away from", "session": "dfv-aperture.json", "call": "ZR_DFVWIZ_edit_ui",
  "object": "ZR_DFV1", "check": { "rule": "ZR_DFV1", "parameter": "Geometry_or_Angle?" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Type", "do": "next" },
            { "dialog": "Eye Points", "do": "next" },
            { "dialog": "View Limitation", "set": { "Limitation Type": "By Head Turn and Eye Rotation" },
              "do": "next" },
            { "dialog": "Limitation Angles", "set": { "Eye Rotation": "Customize", "Left": 95 }, "do": "back" } ],
  "cases": [
    { "name": "a refused angle left, Finish on the aperture road", "result": -2, "answers": [
      { "dialog": "View Limitation", "set": { "Limitation Type": "By an Aperture (Through A Window)" },
        "do": "finish" } ] },
    { "name": "a refused angle left, a change on the aperture road left with Back", "value": "50", "result": -2,
      "check": { "rule": "ZR_DFV1", "parameter": "Extension_Length" }, "answers": [
      { "dialog": "View Limitation", "set": { "Limitation Type": "By an Aperture (Through A Window)" },
        "do": "next" },
      { "dialog": "Aperture Geometry", "do": "next" },
      { "dialog": "Output Options", "set": { "Extension Length =": "50" }, "do": "back" },
      { "dialog": "Aperture Geometry", "do": "back" },
      { "dialog": "View Limitation", "do": "finish" } ] } ] },
{ "id": "mirror certification", "session": "mirror-certified.json", "call": "ZR_MCWIZ_edit_ui",
  "object": "mirror_certification1", "check": { "rule": "mirror_certification1", "parameter": "convex_radiu" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Location & Standard", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Eye Point Distance", "do": "next" },
            { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
            { "dialog": "Prime Point", "do": "next" }, { "dialog": "Bezel Curves", "do": "next" },
            { "dialog": "Ground Wide Point", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "12000", "result": -2,
      "check": { "rule": "mirror_certification1", "parameter": "target_distance" }, "answers": [
      { "dialog": "Convex & Deviate from Standard", "set": { "Deviate from Standard": true, "Target Distance": 12000 },
        "do": "back" },
      { "dialog": "Ground Wide Point", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "The convex radius must between 100.0 - 999999.0 mm.", "answers": [
      { "dialog": "Convex & Deviate from Standard", "set": { "Mirror Construction": "Convex", "Convex Radius": 50 },
        "do": "back" },
      { "message": "Cannot Certify Convex Mirror", "press": "Ok" }, { "message": "Input Validation", "press": "OK" },
      { "dialog": "Ground Wide Point", "do": "finish" },
      { "message": "Cannot Certify Convex Mirror", "press": "Ok" }, { "message": "Input Validation", "press": "OK" },
      { "dialog": "Convex & Deviate from Standard", "expect": { "Convex Radius": 50 }, "do": "cancel" },
      { "message": "Cannot Certify Convex Mirror", "press": "Ok" },
      { "message": "Input Validation", "press": "OK" } ] } ] },
{ "id": "reflection data", "session": "reflection-data.json", "call": "ZR_RDWIZ_edit_ui",
  "object": "kz_zr_reflection_data1", "check": { "rule": "kz_zr_reflection_data1", "parameter": "Refraction_Index" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "4", "result": -2,
      "check": { "rule": "kz_zr_reflection_data1", "parameter": "Thickness" }, "answers": [
      { "dialog": "Target Face", "set": { "Thickness": 4 }, "do": "back" },
      { "dialog": "Eye Point", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "The refraction index must be greater than 1.0.", "answers": [
      { "dialog": "Target Face", "set": { "Index of refraction": 1.0 }, "do": "back" },
      { "dialog": "Eye Point", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Target Face", "expect": { "Index of refraction": 1.0 }, "do": "cancel" } ] },
    { "name": "refused value left with Back, then corrected", "value": "1.6", "result": -2,
      "message": "Input Validation", "line": "The refraction index must be greater than 1.0.", "answers": [
      { "dialog": "Target Face", "set": { "Index of refraction": 1.0 }, "do": "back" },
      { "dialog": "Eye Point", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Target Face", "set": { "Index of refraction": 1.6 }, "do": "finish" } ] } ] },
{ "id": "windshield vision zones, wiper", "session": "windshield-edit.json", "call": "ZR_WSWIZ_edit_ui",
  "object": "windshield_vision_zones1",
  "check": { "rule": "windshield_vision_zones1", "parameter": "Wiper_Left_Arm_Length" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Windshield", "do": "next" },
            { "dialog": "Dark Band", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "640", "result": -2, "answers": [
      { "dialog": "Wiper System", "set": { "Arm Length": 640 }, "do": "back" },
      { "dialog": "Dark Band", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "The Wiper Arm Length must be greater than zero.", "answers": [
      { "dialog": "Wiper System", "set": { "Arm Length": -5 }, "do": "back" },
      { "dialog": "Dark Band", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Wiper System", "expect": { "Arm Length": -5 }, "do": "cancel" } ] } ] },
{ "id": "windshield vision zones, dark band", "session": "windshield-edit.json", "call": "ZR_WSWIZ_edit_ui",
  "object": "windshield_vision_zones1", "check": { "rule": "windshield_vision_zones1", "parameter": "Offset_Value" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Windshield", "do": "next" } ],
  "cases": [
    { "name": "change left with Back twice", "value": "10", "result": -2, "answers": [
      { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "back" },
      { "dialog": "Windshield", "do": "back" },
      { "dialog": "Eyellipse", "do": "finish" } ] },
    { "name": "refused value left with Back twice, then cancelled", "result": -3,
      "message": "Input Validation", "line": "Offset Value must be more than or equal to 0.0.", "answers": [
      { "dialog": "Dark Band", "set": { "Offset Value": -5 }, "do": "back" },
      { "dialog": "Windshield", "do": "back" },
      { "dialog": "Eyellipse", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Dark Band", "expect": { "Offset Value": -5 }, "do": "cancel" } ] },
    { "name": "refused value left with Back twice, then corrected", "value": "5", "result": -2,
      "message": "Input Validation", "line": "Offset Value must be more than or equal to 0.0.", "answers": [
      { "dialog": "Dark Band", "set": { "Offset Value": -5 }, "do": "back" },
      { "dialog": "Windshield", "do": "back" },
      { "dialog": "Eyellipse", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Dark Band", "set": { "Offset Value": 5 }, "do": "finish" } ] } ] },
{ "id": "occupant packaging", "session": "occupant-driver.json", "call": "ZR_SAEWIZ_edit_ui",
  "object": "occupant_packaging1",
  "check": { "class": "%kz_zr_sae_steering_wheel_position", "parameter": "steering_wheel_angle" },
  "walk": [ { "dialog": "Setting", "do": "next" }, { "dialog": "H-Point Design", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "25", "result": -2, "answers": [
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "25" }, "do": "back" },
      { "dialog": "H-Point Design", "do": "finish" } ] },
    { "name": "refused value left with Back, then cancelled", "result": -3,
      "message": "Input Validation", "line": "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg.",
      "answers": [
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "95" }, "do": "back" },
      { "dialog": "H-Point Design", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Steering Wheel", "expect": { "Steering Wheel Angle (A18)": "95.000000" }, "do": "cancel" } ] },
    { "name": "refused value left with Back, then corrected", "value": "26", "result": -2,
      "message": "Input Validation", "line": "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg.",
      "answers": [
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "95" }, "do": "back" },
      { "dialog": "H-Point Design", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "26" }, "do": "finish" } ] } ] },
{ "id": "occupant packaging create", "session": "occupant-driver.json", "call": "ZR_SAEWIZ_ui_main",
  "check": { "class": "%kz_zr_sae_steering_wheel_position", "parameter": "steering_wheel_angle" },
  "walk": [ { "dialog": "Setting", "do": "next" }, { "message": "Input Validation", "press": "&Standard Back Angle" },
            { "dialog": "H-Point Design", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "25", "answers": [
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "25" }, "do": "back" },
      { "dialog": "H-Point Design", "do": "finish" } ] },
    { "name": "refused value left with Back, then corrected", "value": "26",
      "message": "Input Validation", "line": "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg.",
      "answers": [
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "95" }, "do": "back" },
      { "dialog": "H-Point Design", "do": "finish" },
      { "message": "Input Validation", "press": "OK" },
      { "dialog": "Steering Wheel", "set": { "Steering Wheel Angle (A18)": "26" }, "do": "finish" } ] } ] },
{ "id": "occupant packaging, a later step", "session": "occupant-all-steps.json", "call": "ZR_SAEWIZ_edit_ui",
  "object": "occupant_packaging1", "check": { "rule": "occupant_packaging1", "parameter": "seat_track_travel" },
  "cases": [
    { "name": "travel changed on the Setting step, Next through every step", "value": "200", "result": -2,
      "answers": [
      { "dialog": "Setting", "set": { "Seat Track Travel(TL23)": "200" }, "do": "next" },
      { "dialog": "H-Point Design", "do": "next" }, { "dialog": "Steering Wheel", "do": "next" },
      { "dialog": "Position Checker", "do": "next" }, { "dialog": "Eye Position", "do": "next" },
      { "dialog": "Rear View Dimension", "do": "next" }, { "dialog": "Side View Dimension", "do": "next" },
      { "dialog": "Head Position", "do": "next" }, { "dialog": "Hand Reach Envelope", "do": "next" },
      { "dialog": "Seat Track Travel Graph", "expect": { "TL23": "200.000000" }, "do": "next" },
      { "dialog": "Seat Dimension", "do": "next" }, { "dialog": "Seat Belt Anchorage", "do": "next" },
      { "dialog": "Vision Angle", "do": "next" }, { "dialog": "Vision - Front View", "do": "finish" } ] } ] },
{ "id": "vehicle packaging", "session": "vehicle-import.json", "call": "ZR_SAEPGWIZ_edit_ui",
  "object": "packaging_guideline1", "check": { "rule": "packaging_guideline1", "parameter": "analyst" },
  "walk": [ { "dialog": "vehicle setting", "do": "next" }, { "dialog": "occupant list", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "\"A. Analyst\"", "result": -2, "answers": [
      { "dialog": "report", "set": { "Job Header": true, "Analyst": "A. Analyst" }, "do": "back" },
      { "dialog": "occupant list", "do": "finish" } ] } ] },
{ "id": "vehicle packaging create", "session": "vehicle-import.json", "call": "ZR_SAEPGWIZ_ui_main",
  "check": { "class": "%kz_zr_sae_packaging_guideline", "parameter": "analyst" },
  "walk": [ { "dialog": "vehicle setting", "do": "next" }, { "dialog": "occupant list", "do": "next" } ],
  "cases": [
    { "name": "change left with Back", "value": "\"A. Analyst\"", "answers": [
      { "dialog": "report", "set": { "Job Header": true, "Analyst": "A. Analyst" }, "do": "back" },
      { "dialog": "occupant list", "do": "finish" } ] } ] },
{ "id": "mirror certification, a road turned away from", "session": "mirror-certified.json",
  "call": "ZR_MCWIZ_edit_ui", "object": "mirror_certification1",
  "check": { "rule": "mirror_certification1", "parameter": "mirror_rotate_sw" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Location & Standard", "do": "next" },
            { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Eye Point Distance", "do": "next" },
            { "dialog": "Mirror Sheet", "do": "next" }, { "dialog": "Pivot Point", "do": "next" },
            { "dialog": "Prime Point", "pick": [1900.0, -2000.0, 1000.0], "do": "back" },
            { "message": "Point Not On Mirror Sheet's Periphery", "press": "OK" },
            { "dialog": "Pivot Point", "do": "back" } ],
  "cases": [
    { "name": "a refused prime point left, Finish without the rotation", "value": "false", "result": -2,
      "answers": [
      { "dialog": "Mirror Sheet", "set": { "Allow Mirror Rotation": false }, "do": "finish" } ] },
    { "name": "a refused prime point left, Finish without the rotation keeps the prime point", "result": -2,
      "check": { "rule": "mirror_certification1", "parameter": "prime_point" }, "answers": [
      { "dialog": "Mirror Sheet", "set": { "Allow Mirror Rotation": false }, "do": "finish" } ] },
    { "name": "a refused prime point left, a pivot point of the road without it left with Back",
      "value": "Point(1905.000000,-905.000000,1000.000000)", "result": -2,
      "check": { "rule": "mirror_certification1", "parameter": "pivot_point" }, "answers": [
      { "dialog": "Mirror Sheet", "set": { "Allow Mirror Rotation": false }, "do": "next" },
      { "dialog": "Pivot Point", "pick": [1905.0, -905.0, 1000.0], "do": "back" },
      { "dialog": "Mirror Sheet", "do": "finish" } ] } ] },
{ "id": "A-pillar obstruction, a road turned away from", "session": "apillar-class-a.json",
  "call": "ZR_APOWIZ_edit_ui", "object": "apo1", "check": { "rule": "apo1", "parameter": "standard" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" },
            { "dialog": "Standard Step", "set": { "Standards": "EEC/ECE" }, "do": "next" },
            { "dialog": "Eye Definition Step",
              "set": { "How would you like to define the Eye-Point?": "By selecting Pivot Point" },
              "pick": [2000.0, -500.0, 1100.0] },
            { "point": [2000.0, -500.0, 1100.0] },
            { "dialog": "Eye Definition Step", "do": "next" }, { "dialog": "Obstruction Geometry Step", "do": "next" },
            { "dialog": "EEC Additional Obstruction Geometry Step", "select": ["RIGHT_A_PILLAR_OUTER"], "do": "back" },
            { "dialog": "Obstruction Geometry Step", "do": "back" }, { "dialog": "Eye Definition Step", "do": "back" },
            { "dialog": "Standard Step", "set": { "Standards": "SAE - Class A Vehicle" }, "do": "next" },
            { "dialog": "Eye Definition Step",
              "set": { "How would you like to define the Eye-Point?": "By selecting Pivot Point" }, "do": "back" } ],
  "cases": [
    { "name": "a pivot without its point left on the class A road, Finish on the EEC road", "value": "{42}",
      "result": -2, "check": { "rule": "apo1", "parameter": "AdditionalGeometry" }, "answers": [
      { "dialog": "Standard Step", "set": { "Standards": "EEC/ECE" }, "do": "finish" } ] },
    { "name": "a pivot without its point, Finish on the class A road", "result": -3,
      "message": "A-Pillar Obstruction", "line": "Select the pivot point P.", "answers": [
      { "dialog": "Standard Step", "do": "finish" },
      { "message": "A-Pillar Obstruction", "press": "OK" },
      { "dialog": "Eye Definition Step", "do": "cancel" } ] } ] },
{ "id": "reflection data, a later step emptied", "session": "reflection-data.json", "call": "ZR_RDWIZ_edit_ui",
  "object": "kz_zr_reflection_data1", "check": { "rule": "kz_zr_reflection_data1", "parameter": "Input_data" },
  "walk": [ { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "do": "next" },
            { "dialog": "Target Face", "do": "next" },
            { "dialog": "Input Data", "deselect": ["HOOD_POINT_1", "HOOD_POINT_2"], "do": "back" },
            { "dialog": "Target Face", "set": { "Index of refraction": 1.0 }, "do": "next" },
            { "message": "Input Validation", "press": "OK" } ],
  "cases": [
    { "name": "data emptied, a refused index corrected, then cancelled", "result": -3, "answers": [
      { "dialog": "Target Face", "set": { "Index of refraction": 1.6 }, "do": "finish" },
      { "dialog": "Input Data", "do": "cancel" } ] },
    { "name": "data emptied, a refused index corrected, then data picked again", "value": "{12}", "result": -2,
      "answers": [
      { "dialog": "Target Face", "set": { "Index of refraction": 1.6 }, "do": "finish" },
      { "dialog": "Input Data", "select": ["HOOD_POINT_1"], "do": "finish" } ] } ] },
{ "id": "instrument panel visibility, a road turned away from", "session": "ipv-wheel.json",
  "call": "ZR_IPVWIZ_edit_ui", "object": "kz_zr_ipv1", "check": { "rule": "kz_zr_ipv1", "parameter": "analysis_type" },
  "walk": [ { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Eyellipse Step", "do": "next" },
            { "dialog": "Instrument Panel Step", "do": "next" }, { "dialog": "Steering Wheel Type Step", "do": "next" },
            { "dialog": "Steering Wheel Outer Rim Step", "do": "next" },
            { "dialog": "Steering Wheel Inner Rim Step", "do": "next" },
            { "dialog": "Steering Wheel Rim Section Step", "do": "next" },
            { "dialog": "Steering Wheel Center Point Step", "do": "next" },
            { "dialog": "Steering Wheel Hub Curve Step", "do": "next" },
            { "dialog": "Steering Wheel Seethru Curves Step", "do": "next" },
            { "dialog": "Analysis Type Step", "do": "next" },
            { "dialog": "Steering Wheel Smart Swtich Step", "deselect": ["WIPER_SWITCH_BODY"], "do": "back" } ],
  "cases": [
    { "name": "switches emptied, Finish on the wheel's road", "value": "0", "result": -2, "answers": [
      { "dialog": "Analysis Type Step", "set": { "Steering Wheel Obstruction Analysis": true }, "do": "finish" } ] },
    { "name": "switches emptied, Finish on the combined road", "result": -3, "message": "No Selection",
      "line": "or select smart switches geometry from screen.", "answers": [
      { "dialog": "Analysis Type Step", "do": "finish" },
      { "message": "No Selection", "press": "OK" },
      { "dialog": "Steering Wheel Smart Swtich Step", "do": "cancel" } ] } ] },
{ "id": "windshield vision zones, a road turned away from", "session": "windshield-edit.json",
  "call": "ZR_WSWIZ_edit_ui", "object": "windshield_vision_zones1",
  "check": { "rule": "windshield_vision_zones1", "parameter": "Standard" },
  "walk": [ { "dialog": "Welcome", "do": "next" },
            { "dialog": "Standard & Vehicle Class", "set": { "Standard": "ECE - European Standard" }, "do": "next" },
            { "dialog": "V Points Method", "do": "next" },
            { "dialog": "Calculate V Points", "set": { "Back Angle (A40)#2": "41" }, "do": "back" },
            { "dialog": "V Points Method", "do": "back" } ],
  "cases": [
    { "name": "a refused back angle left, Finish on the SAE class A road", "result": -2, "answers": [
      { "dialog": "Standard & Vehicle Class", "set": { "Standard": "SAE (Class A) - US Standard" }, "do": "finish" } ] },
    { "name": "a refused back angle left, a change on the SAE class A road left with Back", "value": "10",
      "result": -2, "check": { "rule": "windshield_vision_zones1", "parameter": "Offset_Value" }, "answers": [
      { "dialog": "Standard & Vehicle Class", "set": { "Standard": "SAE (Class A) - US Standard" }, "do": "next" },
      { "dialog": "Eyellipse", "do": "next" }, { "dialog": "Windshield", "do": "next" },
      { "dialog": "Dark Band", "set": { "Offset Value": 10 }, "do": "back" },
      { "dialog": "Windshield", "do": "back" }, { "dialog": "Eyellipse", "do": "back" },
      { "dialog": "Standard & Vehicle Class", "do": "finish" } ] } ] },
{ "id": "tire envelope, a road turned away from", "session": "tire-envelope-create.json",
  "call": "ZR_EVTWIZ_edit_ui", "object": "%Tire_Envelope_1",
  "check": { "rule": "%Tire_Envelope_1", "parameter": "rim_diameter" },
  "walk": [ { "dialog": "Welcome Step", "do": "next" }, { "dialog": "Comment Step", "do": "next" },
            { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
            { "dialog": "Profile Step", "do": "next" } ],
  "cases": [
    { "name": "a refused rim diameter left, Finish with neither welcome choice", "result": -2, "answers": [
      { "dialog": "Wheel Options Step",
        "set": { "Rim Diameter:                                                                      #2": 700 } },
      { "message": "Rim Diameter", "press": "OK" },
      { "dialog": "Wheel Options Step", "do": "back" }, { "dialog": "Profile Step", "do": "back" },
      { "dialog": "Format Step", "do": "back" }, { "dialog": "Part Step", "do": "back" },
      { "dialog": "Comment Step", "do": "back" },
      { "dialog": "Welcome Step", "set": { "Create Motion Envelope": false, "Load Clearance Browser": false },
        "do": "finish" } ] },
    { "name": "a refused radial angle left, Finish with neither welcome choice", "result": -2,
      "check": { "rule": "%Tire_Envelope_1", "parameter": "radial_angstart" }, "answers": [
      { "dialog": "Wheel Options Step", "do": "next" }, { "dialog": "Motion Path Step", "do": "next" },
      { "dialog": "Selection Step", "do": "next" }, { "dialog": "Smoothness Step", "do": "next" },
      { "dialog": "Radial Angle Step", "set": { "Start Angle:": -70 }, "do": "back" },
      { "dialog": "Smoothness Step", "do": "back" }, { "dialog": "Selection Step", "do": "back" },
      { "dialog": "Motion Path Step", "do": "back" }, { "dialog": "Wheel Options Step", "do": "back" },
      { "dialog": "Profile Step", "do": "back" }, { "dialog": "Format Step", "do": "back" },
      { "dialog": "Part Step", "do": "back" }, { "dialog": "Comment Step", "do": "back" },
      { "dialog": "Welcome Step", "set": { "Create Motion Envelope": false, "Load Clearance Browser": false },
        "do": "finish" } ] } ] },
{ "id": "tire envelope create, a road turned away from", "session": "tire-envelope-create.json",
  "call": "ZR_EVTWIZ_create_ui", "check": { "rule": "eyellipse1", "parameter": "Standard" },
  "walk": [ { "dialog": "Welcome Step", "do": "next" }, { "dialog": "Comment Step", "do": "next" },
            { "dialog": "Part Step", "do": "next" }, { "dialog": "Format Step", "do": "next" },
            { "dialog": "Profile Step", "set": { "@0": "Part file", "Part File Name:": "tire-profile.json" } },
            { "dialog": "Profile Step", "set": { "Tire Profile Sketch": "TIRE_TOP" }, "do": "next" } ],
  "cases": [
    { "name": "a refused rim diameter left, neither welcome choice, Finish on the finish step", "answers": [
      { "dialog": "Wheel Options Step",
        "set": { "Rim Diameter:                                                                      #2": 700 } },
      { "message": "Rim Diameter", "press": "OK" },
      { "dialog": "Wheel Options Step", "do": "back" }, { "dialog": "Profile Step", "do": "back" },
      { "dialog": "Format Step", "do": "back" }, { "dialog": "Part Step", "do": "back" },
      { "dialog": "Comment Step", "do": "back" },
      { "dialog": "Welcome Step", "set": { "Create Motion Envelope": false, "Load Clearance Browser": false },
        "do": "next" },
      { "dialog": "Finish Step", "do": "finish" } ] } ] },
{ "id": "H-point design tool, a road turned away from", "session": "hpoint-driver.json", "call": "ZR_HPDWIZ_edit_ui",
  "object": "hpd1", "check": { "rule": "hpd1", "parameter": "Display_Mode" },
  "walk": [ { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Type", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Left Shoe", "dialog": "WelcomeStep",
              "set": { "Would you like to position the left shoe profile also?": "Yes" }, "do": "next" },
            { "group": "Left Shoe", "dialog": "WelcomeStep", "set": { "FRP Length Coordinate (L98)": "1000" },
              "do": "back" },
            { "message": "Input Validation", "press": "OK" },
            { "group": "Left Shoe", "dialog": "WelcomeStep", "do": "back" },
            { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "navigator": "2D Model Display" } ],
  "cases": [
    { "name": "a heel out of reach left, Finish on the two-dimensional road", "value": "1", "result": -2,
      "answers": [
      { "group": "Report", "dialog": "WelcomeStep", "do": "finish" },
      { "message": "Check clearance in 3D model", "press": "OK" } ] },
    { "name": "a heel out of reach left, Finish on the two-dimensional road writes the heel the update reached",
      "value": "2139.115201", "result": -2, "check": { "expression": "lt_ahp_x_exp_v1" }, "answers": [
      { "group": "Report", "dialog": "WelcomeStep", "do": "finish" },
      { "message": "Check clearance in 3D model", "press": "OK" } ] },
    { "name": "a heel out of reach left, a change on the two-dimensional road left with Back", "value": "280",
      "result": -2, "check": { "expression": "seat_height_exp_v1" }, "answers": [
      { "group": "Report", "dialog": "WelcomeStep", "do": "back" },
      { "group": "SgRP", "dialog": "WelcomeStep", "set": { "Seat Height (H30)": "280" }, "do": "back" },
      { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "navigator": { "node": "Report", "action": "Edit" } },
      { "group": "Report", "dialog": "WelcomeStep", "do": "finish" },
      { "message": "Check clearance in 3D model", "press": "OK" } ] } ] },
{ "id": "H-point design tool create, a road turned away from", "session": "hpoint-driver.json",
  "call": "ZR_HPDWIZ_ui_main", "check": { "expression": "seat_height_exp_v1" },
  "walk": [ { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Type", "dialog": "WelcomeStep", "do": "next" },
            { "message": "Input Validation", "press": "&Standard Back Angle" },
            { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Left Shoe", "dialog": "WelcomeStep", "do": "next" },
            { "group": "SgRP", "dialog": "WelcomeStep", "do": "next" },
            { "group": "Report", "dialog": "WelcomeStep", "do": "back" },
            { "group": "SgRP", "dialog": "WelcomeStep", "do": "back" },
            { "group": "Left Shoe", "dialog": "WelcomeStep",
              "set": { "Would you like to position the left shoe profile also?": "Yes" }, "do": "next" },
            { "group": "Left Shoe", "dialog": "WelcomeStep", "set": { "FRP Length Coordinate (L98)": "1000" },
              "do": "back" },
            { "message": "Input Validation", "press": "OK" },
            { "group": "Left Shoe", "dialog": "WelcomeStep", "navigator": "2D Model Display" } ],
  "cases": [
    { "name": "a heel out of reach left, a change on the two-dimensional road", "value": "280", "answers": [
      { "group": "Report", "dialog": "WelcomeStep", "do": "back" },
      { "group": "SgRP", "dialog": "WelcomeStep", "set": { "Seat Height (H30)": "280" }, "do": "finish" },
      { "message": "Check clearance in 3D model", "press": "OK" } ] } ] }
])json";

// Turns a row id plus case name into text usable both as a googletest parameter name, which may
// hold only letters, digits and underscores, and as a folder name under the starting directory.
// Each character that is not a letter or digit becomes an underscore, so the length never changes:
// "2D manikin, a road" becomes "2D_manikin__a_road", the comma and the space each giving their own
// underscore. Texts that differ only in which punctuation stands where map to the same name.
std::string nameOf(const std::string& text) {
  // Works on a copy, so the caller's text is left as it was.
  std::string id = text;
  // The cast to unsigned char keeps std::isalnum defined for bytes above 127, which a plain char
  // may hold as negative values; such bytes are then judged by the current C locale.
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return id;
}

// One case of a row.
struct Case {
  // The whole row object, repeated in every Case made from that row, so play() reaches the row's
  // session, call, object, walk and default check without looking the row up again.
  ordered_json row;
  // The one entry of the row's "cases" array this test plays: its answers and, where given, its
  // own check, value, result, message and line.
  ordered_json play;
  // Joins row id and case name with a space before sanitising, so "reflection data" and "change
  // left with Back" give "reflection_data_change_left_with_Back"; the same string names the test
  // and the folder play() opens the example in. Both members must be present and hold strings.
  std::string name() const { return nameOf(row["id"].get<std::string>() + " " + play["name"].get<std::string>()); }
};

// googletest finds this overload by argument-dependent lookup and uses it whenever it prints a
// parameter, as in a failure report, so a failing case shows as its unsanitised row id and case
// name, "2D manikin: change left with Back", instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.row["id"].get<std::string>() << ": " << c.play["name"].get<std::string>();
}

// Flattens the table into one Case per entry of every row's "cases" array, in table order: rows as
// listed, and within a row its cases as listed. With ordered_json each object keeps the key order
// of the text. A row with three cases yields three Cases that each carry a copy of the same row.
std::vector<Case> cases() {
  std::vector<Case> out;
  // Parses kRows afresh on each call; text that is not valid JSON makes parse throw, so no Case
  // comes back at all. Every row is expected to carry a "cases" array.
  for (const ordered_json& r : ordered_json::parse(kRows))
    for (const ordered_json& c : r["cases"]) out.push_back({r, c});
  return out;
}

// Parameterised fixture with one test per Case. SetUp records the directory the test starts in,
// play() opens the example beneath that directory and replays the run, and TearDown resets the
// host session and returns to the recorded directory, so each case starts from the same place
// whatever the one before it did.
class FinishAfterBack : public ::testing::TestWithParam<Case> {
 protected:
  // The starting directory is taken before play() runs, so the per-case folder home_ / name() is
  // placed relative to where the tests began rather than wherever an earlier case left the
  // process.
  void SetUp() override { home_ = fs::current_path(); }
  // googletest calls TearDown even after a fatal ASSERT failure in the test body, so the reset and
  // the directory restore happen for failing cases too.
  void TearDown() override {
    // Resets the host session this case played in before the next case opens its own example.
    host::resetSession();
    // If anything during the case changed the working directory, the next SetUp would otherwise
    // record that directory as its home_, and the next case's folder would land beneath this
    // one's.
    fs::current_path(home_);
  }

  // Plays the row's example up to the row's run, then the run with the
  // row's walk and the case's answers.
  testutil::RunPlayed play() {
    // The row supplies the session file, the call, the optional object, the optional walk and the
    // default check.
    const ordered_json& row = GetParam().row;
    // The case supplies its answers and, optionally, a check that overrides the row's.
    const ordered_json& what = GetParam().play;
    // Each play in an empty folder of its own.
    const host::SessionFile file = testutil::openExample(home_ / GetParam().name(), row["session"].get<std::string>());
    // The example has just been opened in home_ / name(), for instance
    // home_/reflection_data_change_left_with_Back, and its runs read back; the run built here is
    // played in place of one of those runs.
    host::RunEntry run;
    run.call = row["call"].get<std::string>();
    // Only edit rows name an object; create rows such as "occupant packaging create" leave it out
    // and run.object keeps its default.
    if (row.contains("object")) run.object = row["object"].get<std::string>();
    // An edit takes the place of the example's first edit; a create that
    // of the example's run of the same entry.
    const bool edit = host::isEditEntry(run.call);
    // keep starts at runs.size(), meaning no run has matched; the loop below stops looking once
    // keep differs from that, so keep ends as the index of the first match. If nothing matches,
    // runs.size() is passed on as it is.
    std::size_t keep = file.runs.size();
    // For an edit call the first run whose call is any edit entry is chosen, whatever tool it
    // belongs to; for a create call, the first run with exactly the same call. For "occupant
    // packaging create", whose call is ZR_SAEWIZ_ui_main, the example's first run of
    // ZR_SAEWIZ_ui_main is the one replaced.
    for (std::size_t i = 0; i < file.runs.size() && keep == file.runs.size(); ++i)
      if (edit ? host::isEditEntry(file.runs[i].call) : file.runs[i].call == run.call) keep = i;
    // The walk is optional: "occupant packaging, a later step" has none and starts from an empty
    // array, so its case answers open the run. value returns a copy, so appending below leaves the
    // row itself untouched.
    run.answers = row.value("walk", ordered_json::array());
    // Case answers follow the walk in order; the walk brings the tool to the step where the row's
    // cases part and each case goes on from there. For "reflection data" that is two Next answers,
    // on Welcome and Eye Point, then the case's Target Face and Eye Point answers.
    for (const ordered_json& a : what["answers"]) run.answers.push_back(a);
    // A case's own "check" replaces the row's: in "direct field of view, limitation angles" the
    // row checks Geometry_or_Angle? but its first case checks CustomEyeRotationAng_left. The
    // returned RunPlayed carries the run's result and the checked value before and after the run,
    // which the test compares.
    return testutil::playInPlaceOf(file, keep, run, what.value("check", row["check"]));
  }

  // The directory the test started in, set in SetUp and restored in TearDown; each case's folder
  // is made beneath it.
  fs::path home_;
};

// The case's run ends as it says, with the value it says in the part (or
// the value from before the run), and a refused value shows its step's
// message.
TEST_P(FinishAfterBack, WritesEveryChangeAndNoRefusedValue) {
  // The case's fields decide which of the checks below run; the row is needed only for its default
  // check.
  const ordered_json& row = GetParam().row;
  const ordered_json& what = GetParam().play;
  // The whole case is played before anything is checked; every check below reads either the
  // returned before and after values and result, or what the host recorded during the run.
  const testutil::RunPlayed p = play();
  // Every failure below is reported with the name of the checked value, so a mismatch says which
  // parameter or expression was compared; the case's check wins over the row's, as in play().
  SCOPED_TRACE(testutil::savedValueName(what.value("check", row["check"])));
  // Every answer, walk and case alike, must have been used: one the run never asked for means the
  // tool took another path than the row describes, for instance never showing the message a case
  // expects to press OK on.
  EXPECT_TRUE(host::user().done()) << "answers left over";
  // Only cases that expect a refusal name a message, and those must give a line as well, since
  // line is read whenever message is present.
  if (what.contains("message")) {
    const std::string title = what["message"].get<std::string>(), line = what["line"].get<std::string>();
    // The search passes if any recorded message event has the expected title and any one of its
    // lines equals the expected line exactly; order and count do not matter. In "mirror
    // certification" the "Input Validation" message appears several times, and one matching
    // occurrence is enough.
    bool shown = false;
    for (const auto& e : testutil::events("message"))
      if (e["message"] == title)
        for (const auto& l : e["lines"]) shown = shown || l == line;
    EXPECT_TRUE(shown) << "no message \"" << title << "\" saying \"" << line << "\"";
  }
  // A case with "value" expects a change written: the checked value must exist after the run and
  // match the expected literal. Values are given as literals, so a string parameter keeps its
  // quotes, as "\"A. Analyst\"", and a point is written as
  // "Point(1905.000000,-905.000000,1000.000000)".
  if (what.contains("value")) {
    // ASSERT ends the test here when the value is missing, since get<std::string> below needs a
    // value to read.
    ASSERT_FALSE(p.after.is_null()) << "the part holds no such value after the run";
    // Compared through host::sameLiteral rather than plain string equality; the after value must
    // be held as a JSON string for get to succeed.
    EXPECT_TRUE(host::sameLiteral(p.after.get<std::string>(), what["value"].get<std::string>()))
        << "expected " << what["value"] << ", found " << p.after;
    // When the value existed before the run it must also differ from it, so a case whose expected
    // value equals what the example already held fails instead of passing without proving a write:
    // with "2130" expected, a part already holding 2130 would fail. A value absent before the run
    // skips this check.
    if (!p.before.is_null()) {
      EXPECT_NE(p.before, p.after) << "the case changes nothing";
    }
  } else {
    // Cases without "value" check that nothing was written: the value must exist before the run
    // and come out unchanged. "refused value left with Back, then cancelled" rests on this, as
    // does "a refused angle left, Finish on the aperture road", which finishes without writing the
    // refused angle.
    ASSERT_FALSE(p.before.is_null()) << "the part holds no such value before the run";
    // Both sides are JSON values, so a value that changed type, say from a string to null, fails
    // here as well.
    EXPECT_EQ(p.after, p.before);
  }
  // The result is compared only where the case gives one; the create rows give none, so their
  // run's return goes unchecked and only the written value and any message are tested.
  if (what.contains("result")) {
    EXPECT_EQ(p.result, what["result"].get<int>());
  }
}

// Registers one test per Case under the prefix Tools, named
// Tools/FinishAfterBack.WritesEveryChangeAndNoRefusedValue/<name>. googletest wants generated
// names made of letters, digits and underscores and distinct within the suite, which is why name()
// goes through nameOf and why two cases of one row need names that still differ after sanitising.
INSTANTIATE_TEST_SUITE_P(Tools, FinishAfterBack, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name(); });

}  // namespace finish_after_back_test
