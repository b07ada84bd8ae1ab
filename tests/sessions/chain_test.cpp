// Tools built on another tool's output, played as a user plays them: for
// each chain, the first tool's feature (A) and a feature made from it (B),
// then one of four things. A edited, B left alone: B follows A, or the
// update after A's edit names B as out of date. B edited after A's edit: B
// opens on what A offers now and says which stored choice is gone. A
// changed so that B can no longer use it, and A deleted: B's edit names
// what is missing, refuses a Finish (OK) without it, and B stays as it was
// until the user chooses another.
//
// Each row starts from an example session: its part, defaults and inputs,
// the example's runs the row keeps (with the answers it changes) and runs
// of its own that make A and B; each path then plays its own runs. A path
// is judged by the messages shown and by what the saved part holds of B.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/internal/sessionfile.h"
#include "tests/plugin_entries.h"
#include "tests/transcript_util.h"

namespace chain_test {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// Runs the rows and paths share, by name; a row's run {"use": NAME} takes
// one, with "object" for another instance and "then" for answers to add at
// its end (the model update's warning comes after the last dialog).
// DFV_REFUSED is the field of view's edit that finds its eyellipse lost:
// the warning, Finish on the eyellipse step refused, then Cancel.
const char* const kRuns = R"json({
"EL_CREATE": { "call": "ZR_ELWIZ_ui_main", "answers": [
  { "dialog": "Welcome", "do": "next" },
  { "dialog": "Name & Standard", "set": { "Eyellipse(SAE J941)": true, "Revision": "SEP2002",
    "Head Position Contour(SAE J1052)": true }, "do": "next" },
  { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Both" }, "do": "next" },
  { "dialog": "Class A Parameter", "do": "next" }, { "dialog": "Class A Parameter", "do": "next" },
  { "dialog": "Options", "do": "next" }, { "dialog": "Options", "do": "next" },
  { "dialog": "Output & Disaply", "set": { "Surface(3D)": true, "SAE Eye Points": true }, "do": "next" },
  { "dialog": "Output & Disaply", "do": "finish" } ] },
"EL95": { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
  { "dialog": "Welcome", "do": "next" }, { "dialog": "Name & Standard", "do": "next" },
  { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 95%" }, "do": "finish" } ],
  "expect": { "result": -2 } },
"EL99": { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
  { "dialog": "Welcome", "do": "next" }, { "dialog": "Name & Standard", "do": "next" },
  { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Tangent Cutoff Eyellipse 99%" }, "do": "finish" } ],
  "expect": { "result": -2 } },
"EL_HEAD": { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
  { "dialog": "Welcome", "do": "next" }, { "dialog": "Name & Standard", "do": "next" },
  { "dialog": "Class & Percentile", "set": { "Head Contour Percentile": "99% head position contour" }, "do": "finish" } ],
  "expect": { "result": -2 } },
"EL_NO_ELLIPSE": { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
  { "dialog": "Welcome", "do": "next" },
  { "dialog": "Name & Standard", "set": { "Eyellipse(SAE J941)": false }, "do": "finish" } ],
  "expect": { "result": -2 } },
"EL_NO_EEC": { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
  { "dialog": "Welcome", "do": "next" },
  { "dialog": "Name & Standard", "set": { "EEC Vision Points": false }, "do": "finish" } ],
  "expect": { "result": -2 } },
"EL_CLASS_B": { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
  { "dialog": "Welcome", "do": "next" }, { "dialog": "Name & Standard", "do": "next" },
  { "dialog": "Class & Percentile", "set": { "class_b": true }, "do": "next" },
  { "dialog": "Class B Parameter", "do": "next" }, { "dialog": "Class B Parameter", "do": "next" },
  { "dialog": "Options", "do": "next" }, { "dialog": "Options", "do": "next" },
  { "dialog": "Output & Disaply", "do": "next" }, { "dialog": "Output & Disaply", "do": "finish" } ],
  "expect": { "result": -2 } },
"DFV_REFUSED": { "call": "ZR_DFVWIZ_edit_ui", "object": "ZR_DFV1", "answers": [
  { "message": "Edit Direct Field of View", "press": "OK" },
  { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Type", "do": "next" },
  { "dialog": "Eyellipse", "next_available": false, "do": "finish" },
  { "message": "Input Data not Ready", "press": "OK" }, { "dialog": "Eyellipse", "do": "cancel" } ],
  "expect": { "result": -3 } },
"DELETE": { "delete": "eyellipse1" }
})json";

// The rows: the chain, the example session it starts from, the example's
// runs it keeps ("keep", by index, with "patch": [run, answer, new answer]
// where it answers otherwise, the answer after the last one added) after
// runs of its own ("before"), B ("rule"
// or "feature"), and its paths: each path's runs, the messages it must show
// (a title with a line it says, or a line that "contains" a text) and B's
// values in the saved part afterwards (a rule parameter's or a feature
// property's literal; "@tag:NAME" is the tag of the live object NAME,
// "@picked:NAME" a point picked as the object NAME).
// "unmarked" says B is not marked out of date afterwards, "marked" that it
// is; "not_shown" lists lines a title must not say; "expressions"
// gives formulas of the part's expressions B links to; "ok_refused" names a
// feature dialog that kept OK unavailable.
const char* const kChains = R"json([
{ "chain": "eyellipse under A-pillar obstruction", "session": "driver-vision-chain.json", "keep": [0, 1],
  "patch": [ [0, 2, { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Both" }, "do": "next" }],
             [1, 3, { "dialog": "Eyellipse Feature Selection Step", "set": { "Available Eyellipse Percentile": "99%" },
                      "do": "next" }] ],
  "rule": "apo1",
  "made": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "1" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL95", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "apo1 is out of date: its eyellipse \"eyellipse1\" no longer offers the 99% eyellipse it was made with." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "1" } },
  "B edited after": { "runs": [ { "use": "EL95", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_APOWIZ_edit_ui", "object": "apo1", "answers": [
        { "message": "A-Pillar Obstruction", "press": "OK" }, { "dialog": "WelcomeStep", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "A-Pillar Obstruction",
      "line": "The eyellipse \"eyellipse1\" no longer offers the 99% eyellipse this feature was made with." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "-1" }, "unmarked": true },
  "A unusable": { "runs": [ { "use": "EL99", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_APOWIZ_edit_ui", "object": "apo1", "answers": [
        { "message": "A-Pillar Obstruction", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Standard Step", "do": "next" },
        { "dialog": "Eye Definition Step", "do": "next" },
        { "dialog": "Eyellipse Feature Selection Step", "next_available": false, "do": "finish" },
        { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eyellipse Feature Selection Step", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "apo1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." },
      { "title": "A-Pillar Obstruction",
      "line": "The eyellipse \"eyellipse1\" this feature was made from can no longer be used by it." },
      { "title": "A-Pillar Obstruction",
        "line": "No other eyellipse of this part can be chosen for it; cancel the edit." },
      { "title": "Input Data not Ready", "line": "Eyellipse not defined." } ],
    "not_shown": [ { "title": "A-Pillar Obstruction",
      "line": "Choose another eyellipse in its step, or cancel the edit." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "1" } },
  "A made for class B": {
    "runs": [ { "use": "EL_CLASS_B", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "apo1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "1" }, "marked": true },
  "B edited, then A made for class B": {
    "note": "B's edit writes it anew; the update after A's change still judges it",
    "runs": [ { "call": "ZR_APOWIZ_edit_ui", "object": "apo1", "answers": [
        { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Standard Step", "do": "next" },
        { "dialog": "Eye Definition Step", "do": "next" },
        { "dialog": "Eyellipse Feature Selection Step", "set": { "Available Eyellipse Percentile": "95%" },
          "do": "next" },
        { "dialog": "Obstruction Geometry Step", "do": "next" }, { "dialog": "Report Step", "do": "finish" } ],
        "expect": { "result": -2 } },
      { "use": "EL_CLASS_B", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "apo1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "0" }, "marked": true },
  "A deleted": { "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_APOWIZ_edit_ui", "object": "apo1", "answers": [
        { "message": "A-Pillar Obstruction", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "WelcomeStep", "do": "next" }, { "dialog": "Standard Step", "do": "next" },
        { "dialog": "Eye Definition Step", "do": "next" },
        { "dialog": "Eyellipse Feature Selection Step", "next_available": false, "do": "finish" },
        { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eyellipse Feature Selection Step", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings", "line": "apo1 is out of date: its eyellipse \"eyellipse1\" no longer exists." },
      { "title": "A-Pillar Obstruction", "line": "The eyellipse \"eyellipse1\" this feature was made from no longer exists." },
      { "title": "Input Data not Ready", "line": "Eyellipse not defined." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "1" } },
  "A deleted, the report reached": { "note": "the navigator takes the edit to the report step, which writes the instance as it shows",
    "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_APOWIZ_edit_ui", "object": "apo1", "answers": [
        { "message": "A-Pillar Obstruction", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "WelcomeStep", "navigator": { "node": "Result", "action": "Edit" } },
        { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eye Definition Step", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Input Data not Ready", "line": "The eyellipse \"eyellipse1\" no longer exists." } ],
    "values": { "eyellipse": "root:eyellipse1:", "eyellipse_percentile": "1" } } } },

{ "chain": "eyellipse under direct field of view", "session": "driver-vision-chain.json", "keep": [0, 2],
  "patch": [ [0, 2, { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Both" }, "do": "next" }],
             [1, 2, { "dialog": "Eyellipse", "set": { "Available Eyellipse Percentile": "99%" }, "do": "next" }] ],
  "rule": "ZR_DFV1",
  "made": { "Eye": "root:eyellipse1:", "dfv_percentile": "1" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL95", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "ZR_DFV1 is out of date: its eyellipse \"eyellipse1\" no longer offers the 99% eyellipse it was made with." } ],
    "values": { "Eye": "root:eyellipse1:", "dfv_percentile": "1" } },
  "B edited after": { "runs": [ { "use": "EL95", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_DFVWIZ_edit_ui", "object": "ZR_DFV1", "answers": [
        { "message": "Edit Direct Field of View", "press": "OK" }, { "dialog": "Welcome", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "Edit Direct Field of View",
      "line": "The eyellipse \"eyellipse1\" no longer offers the 99% eyellipse this feature was made with." } ],
    "values": { "Eye": "root:eyellipse1:", "dfv_percentile": "-1" }, "unmarked": true },
  "A unusable": { "runs": [ { "use": "EL_NO_ELLIPSE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "use": "DFV_REFUSED" } ],
    "messages": [ { "title": "Update Warnings",
      "line": "ZR_DFV1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." },
      { "title": "Edit Direct Field of View",
      "line": "The eyellipse \"eyellipse1\" this feature was made from can no longer be used by it." },
      { "title": "Input Data not Ready", "line": "Eyellipse not defined." } ],
    "values": { "Eye": "root:eyellipse1:", "dfv_percentile": "1" } },
  "A deleted": { "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "use": "DFV_REFUSED" } ],
    "messages": [ { "title": "Update Warnings", "line": "ZR_DFV1 is out of date: its eyellipse \"eyellipse1\" no longer exists." },
      { "title": "Edit Direct Field of View",
        "line": "The eyellipse \"eyellipse1\" this feature was made from no longer exists." } ],
    "values": { "Eye": "root:eyellipse1:", "dfv_percentile": "1" } },
  "A deleted, another made": {
    "note": "the new eyellipse takes a name of its own: B stays out of date and lists none newer than itself",
    "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] }, { "use": "EL_CREATE" },
      { "use": "DFV_REFUSED" } ],
    "messages": [ { "title": "Edit Direct Field of View",
        "line": "The eyellipse \"eyellipse1\" this feature was made from no longer exists." },
      { "title": "Edit Direct Field of View",
        "line": "No other eyellipse of this part can be chosen for it; cancel the edit." } ],
    "not_shown": [ { "title": "Edit Direct Field of View",
      "line": "Choose another eyellipse in its step, or cancel the edit." } ],
    "values": { "Eye": "root:eyellipse1:", "dfv_percentile": "1" }, "marked": true } } },

{ "chain": "eyellipse under mirror certification", "session": "driver-vision-chain.json", "keep": [0, 3],
  "patch": [ [0, 2, { "dialog": "Class & Percentile", "set": { "Eyellipse Percentile": "Both" }, "do": "next" }],
             [1, 2, { "dialog": "Eyellipse", "set": { "Available Eyellipse Percentile": "99%" }, "do": "next" }] ],
  "rule": "mirror_certification1",
  "made": { "eyellipse": "eyellipse1:", "eye_percentile": "1" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL95", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "mirror_certification1 is out of date: its eyellipse \"eyellipse1\" no longer offers the 99% eyellipse it was made with." } ],
    "values": { "eyellipse": "eyellipse1:", "eye_percentile": "1" } },
  "B edited after": { "runs": [ { "use": "EL95", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_MCWIZ_edit_ui", "object": "mirror_certification1", "answers": [
        { "message": "Edit Mirror Certification", "press": "OK" }, { "dialog": "Welcome", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "Edit Mirror Certification",
      "line": "The eyellipse \"eyellipse1\" no longer offers the 99% eyellipse this feature was made with." } ],
    "values": { "eyellipse": "eyellipse1:", "eye_percentile": "-1" }, "unmarked": true },
  "A unusable": { "runs": [ { "use": "EL_NO_ELLIPSE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_MCWIZ_edit_ui", "object": "mirror_certification1", "answers": [
        { "message": "Edit Mirror Certification", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Location & Standard", "do": "next" },
        { "dialog": "Eyellipse", "next_available": false, "do": "finish" },
        { "message": "Input Data not Ready", "press": "OK" }, { "dialog": "Eyellipse", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "mirror_certification1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." },
      { "title": "Edit Mirror Certification",
      "line": "The eyellipse \"eyellipse1\" this feature was made from can no longer be used by it." },
      { "title": "Input Data not Ready", "line": "Eyellipse not defined." } ],
    "values": { "eyellipse": "eyellipse1:", "eye_percentile": "1" } },
  "A made for class B": {
    "runs": [ { "use": "EL_CLASS_B", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "mirror_certification1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." } ],
    "values": { "eyellipse": "eyellipse1:", "eye_percentile": "1" }, "marked": true },
  "A deleted": { "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_MCWIZ_edit_ui", "object": "mirror_certification1", "answers": [
        { "message": "Edit Mirror Certification", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Location & Standard", "do": "next" },
        { "dialog": "Eyellipse", "next_available": false, "do": "finish" },
        { "message": "Input Data not Ready", "press": "OK" }, { "dialog": "Eyellipse", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "mirror_certification1 is out of date: its eyellipse \"eyellipse1\" no longer exists." },
      { "title": "Edit Mirror Certification",
        "line": "The eyellipse \"eyellipse1\" this feature was made from no longer exists." } ],
    "values": { "eyellipse": "eyellipse1:", "eye_percentile": "1" } } } },

{ "chain": "eyellipse under reflection data", "session": "reflection-data.json", "keep": [0],
  "before": [ { "use": "EL_CREATE" } ],
  "patch": [ [1, 1, { "dialog": "Eye Point", "pick": "eyellipse1_13", "do": "next" }] ],
  "rule": "kz_zr_reflection_data1",
  "made": { "Eye_Point": "@tag:eyellipse1_13", "Eye_Point_Name": "\"eyellipse1_13\"" },
  "paths": {
  "A edited": { "note": "the eye point is made again under a new tag; the update follows it by its name",
    "runs": [ { "use": "EL_HEAD" } ], "messages": [],
    "values": { "Eye_Point": "@tag:eyellipse1_13", "Eye_Point_Name": "\"eyellipse1_13\"" }, "unmarked": true },
  "B edited after": { "runs": [ { "use": "EL_HEAD" },
      { "call": "ZR_RDWIZ_edit_ui", "object": "kz_zr_reflection_data1", "answers": [
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "next_available": true, "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [], "values": { "Eye_Point": "@tag:eyellipse1_13", "Eye_Point_Name": "\"eyellipse1_13\"" },
    "unmarked": true },
  "A unusable": { "note": "the eyellipse no longer makes its eye points: the user picks another",
    "runs": [ { "use": "EL_NO_ELLIPSE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_RDWIZ_edit_ui", "object": "kz_zr_reflection_data1", "answers": [
        { "message": "Edit Reflection Data", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "next_available": false, "pick": "EYE" },
        { "dialog": "Eye Point", "next_available": true, "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "kz_zr_reflection_data1 is out of date: its eye point \"eyellipse1_13\" no longer exists." },
      { "title": "Edit Reflection Data", "line": "The eye point \"eyellipse1_13\" of this feature no longer exists." } ],
    "values": { "Eye_Point": "@tag:EYE", "Eye_Point_Name": "\"EYE\"" }, "unmarked": true },
  "A deleted": { "note": "the eyellipse's geometry stays as plain geometry, the eye point with it",
    "runs": [ { "use": "DELETE" },
      { "call": "ZR_RDWIZ_edit_ui", "object": "kz_zr_reflection_data1", "answers": [
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Eye Point", "next_available": true, "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [], "values": { "Eye_Point": "@tag:eyellipse1_13", "Eye_Point_Name": "\"eyellipse1_13\"" } } } },

{ "chain": "eyellipse under windshield vision zones", "session": "windshield-sae-a.json", "keep": [0, 1],
  "rule": "windshield_vision_zones1",
  "made": { "Eyellipse_Instance_Name": "\"eyellipse1\"" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL_HEAD" } ], "messages": [],
    "values": { "Eyellipse_Instance_Name": "\"eyellipse1\"" } },
  "B edited after": { "runs": [ { "use": "EL_HEAD" },
      { "call": "ZR_WSWIZ_edit_ui", "object": "windshield_vision_zones1", "answers": [
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" },
        { "dialog": "Eyellipse", "expect": { "windshield-sae-a": "eyellipse1" }, "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [], "values": { "Eyellipse_Instance_Name": "\"eyellipse1\"" }, "unmarked": true },
  "A unusable": { "runs": [ { "use": "EL99", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_WSWIZ_edit_ui", "object": "windshield_vision_zones1", "answers": [
        { "message": "Windshield Vision Zones", "press": "OK" },
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Standard & Vehicle Class", "do": "next" },
        { "dialog": "Eyellipse", "next_available": false, "do": "finish" },
        { "message": "Input Data not Ready", "press": "OK" }, { "dialog": "Eyellipse", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "windshield_vision_zones1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." },
      { "title": "Windshield Vision Zones",
      "line": "The eyellipse \"eyellipse1\" this feature was made from can no longer be used by it." },
      { "title": "Input Data not Ready", "line": "Eyellipse not defined." } ],
    "values": { "Eyellipse_Instance_Name": "\"eyellipse1\"" } },
  "A deleted": { "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_WSWIZ_edit_ui", "object": "windshield_vision_zones1", "answers": [
        { "message": "Windshield Vision Zones", "press": "OK" },
        { "dialog": "Welcome", "do": "finish" }, { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eyellipse", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "windshield_vision_zones1 is out of date: its eyellipse \"eyellipse1\" no longer exists." },
      { "title": "Windshield Vision Zones",
        "line": "The eyellipse \"eyellipse1\" this feature was made from no longer exists." },
      { "title": "Input Data not Ready", "line": "The eyellipse \"eyellipse1\" no longer exists." } ],
    "values": { "Eyellipse_Instance_Name": "\"eyellipse1\"" } } } },

{ "chain": "eyellipse under glazing shade bands", "session": "glazing-edit.json", "keep": [],
  "rule": "glazing_shade_bands1",
  "made": { "eyellipse": "Root:eyellipse1:" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL_HEAD" } ], "messages": [], "values": { "eyellipse": "Root:eyellipse1:" } },
  "B edited after": { "runs": [ { "use": "EL_HEAD" },
      { "call": "ZR_GLAZEWIZ_edit_ui", "object": "glazing_shade_bands1", "answers": [
        { "dialog": "Welcome", "do": "next" }, { "dialog": "Eyellipse", "next_available": true, "do": "next" },
        { "dialog": "Glazing Types", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [], "values": { "eyellipse": "Root:eyellipse1:" }, "unmarked": true },
  "A unusable": { "runs": [ { "use": "EL99", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_GLAZEWIZ_edit_ui", "object": "glazing_shade_bands1", "answers": [
        { "message": "Edit Class A Vehicle Glazing Shade Bands", "press": "OK" },
        { "dialog": "Welcome", "do": "finish" }, { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eyellipse", "next_available": false, "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "glazing_shade_bands1 is out of date: its eyellipse \"eyellipse1\" can no longer be used by it." },
      { "title": "Edit Class A Vehicle Glazing Shade Bands",
      "line": "The eyellipse \"eyellipse1\" this feature was made from can no longer be used by it." },
      { "title": "Input Data not Ready", "line": "The eyellipse \"eyellipse1\" can no longer be used here." } ],
    "values": { "eyellipse": "Root:eyellipse1:" } },
  "A deleted": { "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_GLAZEWIZ_edit_ui", "object": "glazing_shade_bands1", "answers": [
        { "message": "Edit Class A Vehicle Glazing Shade Bands", "press": "OK" },
        { "dialog": "Welcome", "do": "finish" }, { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eyellipse", "next_available": false, "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "glazing_shade_bands1 is out of date: its eyellipse \"eyellipse1\" no longer exists." },
      { "title": "Edit Class A Vehicle Glazing Shade Bands",
        "line": "The eyellipse \"eyellipse1\" this feature was made from no longer exists." },
      { "title": "Input Data not Ready", "line": "The eyellipse \"eyellipse1\" no longer exists." } ],
    "values": { "eyellipse": "Root:eyellipse1:" } },
  "A deleted, the forward step reached": { "note": "the navigator takes the edit to the forward glazing, whose Next names the eyellipse that is gone, not glazing behind it",
    "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_GLAZEWIZ_edit_ui", "object": "glazing_shade_bands1", "answers": [
        { "message": "Edit Class A Vehicle Glazing Shade Bands", "press": "OK" },
        { "dialog": "Welcome", "navigator": { "node": "glazing surface", "child": "Forward Glazing", "action": "Edit" } },
        { "dialog": "Forward Glazing", "do": "next" }, { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Forward Glazing", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Input Data not Ready", "line": "The eyellipse \"eyellipse1\" no longer exists." } ],
    "values": { "eyellipse": "Root:eyellipse1:" } } } },

{ "chain": "eyellipse under IP visibility", "session": "ipv-wheel.json", "keep": [0],
  "before": [ { "use": "EL_CREATE" } ],
  "patch": [ [1, 1, { "dialog": "Eyellipse Step",
                      "set": { "instrument-panel": "eyellipse2", "Available Eyellipse Percentile": "99%" },
                      "do": "next" }] ],
  "rule": "kz_zr_ipv1",
  "made": { "eyellipse": "root:eyellipse2:", "ipv_percentile": "1" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL95", "object": "eyellipse2",
      "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "kz_zr_ipv1 is out of date: its eyellipse \"eyellipse2\" no longer offers the 99% eyellipse it was made with." } ],
    "values": { "eyellipse": "root:eyellipse2:", "ipv_percentile": "1" } },
  "B edited after": { "runs": [ { "use": "EL95", "object": "eyellipse2",
      "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_IPVWIZ_edit_ui", "object": "kz_zr_ipv1", "answers": [
        { "message": "Edit Instrument Panel Visibility", "press": "OK" }, { "dialog": "WelcomeStep", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "Edit Instrument Panel Visibility",
      "line": "The eyellipse \"eyellipse2\" no longer offers the 99% eyellipse this feature was made with." } ],
    "values": { "eyellipse": "root:eyellipse2:", "ipv_percentile": "-1" }, "unmarked": true },
  "A unusable": { "runs": [ { "use": "EL_NO_ELLIPSE", "object": "eyellipse2",
      "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_IPVWIZ_edit_ui", "object": "kz_zr_ipv1", "answers": [
        { "message": "Edit Instrument Panel Visibility", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "WelcomeStep", "do": "finish" }, { "message": "Input Data not Ready", "press": "OK" },
        { "dialog": "Eyellipse Step", "next_available": false, "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "kz_zr_ipv1 is out of date: its eyellipse \"eyellipse2\" can no longer be used by it." },
      { "title": "Edit Instrument Panel Visibility",
      "line": "The eyellipse \"eyellipse2\" this feature was made from can no longer be used by it." },
      { "title": "Input Data not Ready", "line": "The eyellipse \"eyellipse2\" can no longer be used here." } ],
    "values": { "eyellipse": "root:eyellipse2:", "ipv_percentile": "1" } },
  "A deleted": { "runs": [ { "use": "DELETE", "object": "eyellipse2",
      "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_IPVWIZ_edit_ui", "object": "kz_zr_ipv1", "answers": [
        { "message": "Edit Instrument Panel Visibility", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "WelcomeStep", "do": "next" },
        { "dialog": "Eyellipse Step", "next_available": false, "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "kz_zr_ipv1 is out of date: its eyellipse \"eyellipse2\" no longer exists." },
      { "title": "Edit Instrument Panel Visibility",
        "line": "The eyellipse \"eyellipse2\" this feature was made from no longer exists." } ],
    "values": { "eyellipse": "root:eyellipse2:", "ipv_percentile": "1" } },
  "A deleted, another chosen": { "runs": [ { "use": "DELETE", "object": "eyellipse2",
      "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_IPVWIZ_edit_ui", "object": "kz_zr_ipv1", "answers": [
        { "message": "Edit Instrument Panel Visibility", "press": "OK" }, { "message": "Input Validation", "press": "OK" },
        { "dialog": "WelcomeStep", "do": "next" },
        { "dialog": "Eyellipse Step", "next_available": false, "set": { "instrument-panel": "eyellipse1" } },
        { "dialog": "Eyellipse Step", "next_available": true, "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "Edit Instrument Panel Visibility",
      "line": "The eyellipse \"eyellipse2\" this feature was made from no longer exists." },
      { "title": "Edit Instrument Panel Visibility",
        "line": "Choose another eyellipse in its step, or cancel the edit." } ],
    "values": { "eyellipse": "root:eyellipse1:", "ipv_percentile": "-1" }, "unmarked": true } } },

{ "chain": "eyellipse under vision planes", "session": "vision-planes-dialog.json", "keep": [0],
  "feature": "VISION_PLANES(1)",
  "made": { "eyeFeature": "{eyellipse1}" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL_HEAD" } ], "messages": [], "values": { "eyeFeature": "{eyellipse1}" } },
  "B edited after": { "runs": [ { "use": "EL_HEAD" },
      { "call": "ZR_VisionPlane_edit_ui", "object": "VISION_PLANES(1)", "answers": [
        { "dialog": "Edit Vision Planes", "expect": { "Select Vision Points Feature": [ "eyellipse1" ] },
          "set": { "Base Size": 1200 }, "do": "ok" } ] } ],
    "messages": [], "values": { "eyeFeature": "{eyellipse1}", "baseDim": "1200" } },
  "A unusable": { "note": "the vision planes take any valid eyellipse: one without its ellipses still serves, and B follows",
    "runs": [ { "use": "EL_NO_ELLIPSE" },
      { "call": "ZR_VisionPlane_edit_ui", "object": "VISION_PLANES(1)", "answers": [
        { "dialog": "Edit Vision Planes", "expect": { "Select Vision Points Feature": [ "eyellipse1" ] },
          "set": { "Base Size": 1200 }, "do": "ok" } ] } ],
    "messages": [], "values": { "eyeFeature": "{eyellipse1}", "baseDim": "1200" } },
  "A deleted": { "note": "the dialog opens with the eye feature empty, named among the required input, and OK waits for another",
    "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_VisionPlane_edit_ui", "object": "VISION_PLANES(1)", "answers": [
        { "dialog": "Edit Vision Planes", "do": "cancel" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "VISION_PLANES(1) is out of date: its eyellipse \"eyellipse1\" no longer exists." } ],
    "values": { "eyeFeature": "{eyellipse1}" }, "ok_refused": "Edit Vision Planes", "marked": true },
  "A deleted, another made": { "note": "the new eyellipse takes a name of its own: B does not follow it",
    "runs": [ { "use": "DELETE", "then": [ { "message": "Update Warnings", "press": "OK" } ] }, { "use": "EL_CREATE" },
      { "call": "ZR_VisionPlane_edit_ui", "object": "VISION_PLANES(1)", "answers": [
        { "dialog": "Edit Vision Planes", "do": "cancel" } ] } ],
    "messages": [], "values": { "eyeFeature": "{eyellipse1}" }, "ok_refused": "Edit Vision Planes",
    "marked": true } } },

{ "chain": "eyellipse under hood visibility line", "session": "hood-visibility.json", "keep": [0],
  "before": [ { "use": "EL_CREATE" } ],
  "patch": [ [1, 0, { "dialog": "Hood Visibility Line", "expect": { "Pitch Angle": 3, "Associative": true },
                      "set": { "Specify Eye Point": "eyellipse1_13", "Hood": [ "HOOD_FRONT", "HOOD_REAR" ],
                               "Pitch Angle": 4.5 }, "do": "ok" }] ],
  "drop": [ [1, 1], [1, 1] ],
  "feature": "HOOD_VISIBILITY_LINE(1)",
  "made": { "eyePoint": "@picked:eyellipse1_13" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL_HEAD" } ], "messages": [], "values": { "eyePoint": "@picked:eyellipse1_13" } },
  "B edited after": { "runs": [ { "use": "EL_HEAD" },
      { "call": "ZR_HoodVisibility_edit_ui", "object": "HOOD_VISIBILITY_LINE(1)", "answers": [
        { "dialog": "Edit Hood Visibility Line", "set": { "Pitch Angle": 2 }, "do": "ok" } ] } ],
    "messages": [], "values": { "eyePoint": "@picked:eyellipse1_13", "pitchAngle": "2" } },
  "A unusable": { "note": "the eyellipse no longer makes its eye points: OK says the point is gone, and the user goes back",
    "runs": [ { "use": "EL_NO_ELLIPSE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_HoodVisibility_edit_ui", "object": "HOOD_VISIBILITY_LINE(1)", "answers": [
        { "dialog": "Edit Hood Visibility Line", "do": "ok" }, { "message": "Edit Hood Visibility Line", "press": "Back" },
        { "dialog": "Edit Hood Visibility Line", "do": "cancel" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "HOOD_VISIBILITY_LINE(1) is out of date: its eye point \"eyellipse1_13\" no longer exists." },
      { "title": "Edit Hood Visibility Line", "line": "The point \"eyellipse1_13\" of \"Specify Eye Point\" is gone." } ],
    "values": { "eyePoint": "@picked:eyellipse1_13" } },
  "A deleted": { "note": "the eyellipse's geometry stays as plain geometry, the eye point with it",
    "runs": [ { "use": "DELETE" },
      { "call": "ZR_HoodVisibility_edit_ui", "object": "HOOD_VISIBILITY_LINE(1)", "answers": [
        { "dialog": "Edit Hood Visibility Line", "set": { "Pitch Angle": 2 }, "do": "ok" } ] } ],
    "messages": [], "values": { "eyePoint": "@picked:eyellipse1_13", "pitchAngle": "2" } } } },

{ "chain": "eyellipse under windshield datum points", "session": "windshield-datum-dialog.json", "keep": [0],
  "before": [ { "use": "EL_CREATE" } ],
  "patch": [ [0, 1, { "dialog": "Name & Standard", "set": { "Eyellipse(SAE J941)": true, "Revision": "SEP2002",
                      "Head Position Contour(SAE J1052)": true, "EEC Vision Points": true }, "do": "next" }],
             [0, 8, { "dialog": "Output & Disaply", "do": "next" }],
             [0, 9, { "dialog": "Output & Disaply", "set": { "V Points": true }, "do": "finish" }],
             [1, 0, { "dialog": "Windshield Datum Points",
                      "set": { "Eye Definition Type": "V1 Point", "Specify Point V1": "eyellipse1_13",
                               "Select Face for Windshield": "WINDSHIELD", "Ray Length": 2500 }, "do": "ok" }] ],
  "drop": [ [1, 1], [1, 1] ],
  "feature": "WINDSHIELD_DATUM_POINTS(1)",
  "made": { "pointV1": "@picked:eyellipse1_13" },
  "paths": {
  "A edited": { "runs": [ { "use": "EL_HEAD" } ], "messages": [], "values": { "pointV1": "@picked:eyellipse1_13" } },
  "B edited after": { "runs": [ { "use": "EL_HEAD" },
      { "call": "ZR_WindshieldDatum_edit_ui", "object": "WINDSHIELD_DATUM_POINTS(1)", "answers": [
        { "dialog": "Edit Windshield Datum Points", "set": { "Ray Length": 3000 }, "do": "ok" } ] } ],
    "messages": [], "values": { "pointV1": "@picked:eyellipse1_13", "rayLength": "3000" } },
  "A unusable": { "note": "the eyellipse no longer makes its eye points: OK says the point is gone, and the user goes back",
    "runs": [ { "use": "EL_NO_ELLIPSE", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_WindshieldDatum_edit_ui", "object": "WINDSHIELD_DATUM_POINTS(1)", "answers": [
        { "dialog": "Edit Windshield Datum Points", "do": "ok" }, { "message": "Edit Windshield Datum Points", "press": "Back" },
        { "dialog": "Edit Windshield Datum Points", "do": "cancel" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "WINDSHIELD_DATUM_POINTS(1) is out of date: its V1 point \"eyellipse1_13\" no longer exists." },
      { "title": "Edit Windshield Datum Points", "line": "The point \"eyellipse1_13\" of \"Specify Point V1\" is gone." } ],
    "values": { "pointV1": "@picked:eyellipse1_13" } },
  "A unusable, its EEC V point": { "note": "B takes the eyellipse's EEC V point, then the EEC points are turned off",
    "runs": [ { "call": "ZR_WindshieldDatum_edit_ui", "object": "WINDSHIELD_DATUM_POINTS(1)", "answers": [
        { "dialog": "Edit Windshield Datum Points", "set": { "Specify Point V1": "eyellipse1_21" }, "do": "ok" } ] },
      { "use": "EL_NO_EEC", "then": [ { "message": "Update Warnings", "press": "OK" } ] } ],
    "messages": [ { "title": "Update Warnings",
      "line": "WINDSHIELD_DATUM_POINTS(1) is out of date: its V1 point \"eyellipse1_21\" no longer exists." } ],
    "values": { "pointV1": "@picked:eyellipse1_21" }, "marked": true },
  "A deleted": { "note": "the eyellipse's geometry stays as plain geometry, the eye point with it",
    "runs": [ { "use": "DELETE" },
      { "call": "ZR_WindshieldDatum_edit_ui", "object": "WINDSHIELD_DATUM_POINTS(1)", "answers": [
        { "dialog": "Edit Windshield Datum Points", "set": { "Ray Length": 3000 }, "do": "ok" } ] } ],
    "messages": [], "values": { "pointV1": "@picked:eyellipse1_13", "rayLength": "3000" } } } },
{ "chain": "H-point design under its associated eyellipse", "session": "hpoint-report.json", "keep": [0],
  "rule": "eyellipse1",
  "made": { "Male_Female_Ratio": "0", "Back_Angle_exp_v1": "Back_Angle_exp_v1" },
  "made_expressions": { "Back_Angle_exp_v1": "hpd1_back_angle_exp_output", "Hip_Point_X_exp_v1": "hpd1_sgrp_l_exp_output",
    "Hip_Point_Z_exp_v1": "hpd1_sgrp_h_exp_output", "Heel_Point_X_exp_v1": "hpd1_rt_ahp_l_exp_output" },
  "paths": {
  "A edited": { "runs": [ { "call": "ZR_HPDWIZ_edit_ui", "object": "hpd1", "answers": [
        { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" }, { "group": "Type", "dialog": "WelcomeStep", "do": "next" },
        { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "23" }, "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [], "values": { "Back_Angle_exp_v1": "Back_Angle_exp_v1" },
    "expressions": { "Back_Angle_exp_v1": "hpd1_back_angle_exp_output", "hpd1_back_angle_exp_output": "23" } },
  "B edited after": { "note": "an edit of the eyellipse that changes nothing keeps its links, its ratio and its display",
    "runs": [ { "call": "ZR_HPDWIZ_edit_ui", "object": "hpd1", "answers": [
        { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" }, { "group": "Type", "dialog": "WelcomeStep", "do": "next" },
        { "group": "Targets & Options", "dialog": "WelcomeStep", "set": { "Target Back Angle (A40)": "23" }, "do": "finish" } ],
        "expect": { "result": -2 } },
      { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [ { "dialog": "Welcome", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [], "values": { "Male_Female_Ratio": "0", "Back_Angle_exp_v1": "Back_Angle_exp_v1" },
    "expressions": { "Back_Angle_exp_v1": "hpd1_back_angle_exp_output", "Hip_Point_X_exp_v1": "hpd1_sgrp_l_exp_output",
      "Hip_Point_Z_exp_v1": "hpd1_sgrp_h_exp_output", "Heel_Point_X_exp_v1": "hpd1_rt_ahp_l_exp_output" } },
  "A unusable": { "note": "the design refuses a value outside the ranges the eyellipse takes (a seat height above 405 mm is refused there): at its limit the eyellipse follows",
    "runs": [ { "call": "ZR_HPDWIZ_edit_ui", "object": "hpd1", "answers": [
        { "group": "Welcome", "dialog": "WelcomeStep", "do": "next" }, { "group": "Type", "dialog": "WelcomeStep", "do": "next" },
        { "group": "Targets & Options", "dialog": "WelcomeStep", "do": "next" },
        { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
        { "group": "Accelerator Shoe", "dialog": "WelcomeStep", "do": "next" },
        { "group": "Left Shoe", "dialog": "WelcomeStep", "do": "next" },
        { "group": "SgRP", "dialog": "WelcomeStep", "set": { "Seat Height (H30)": "450" } },
        { "message": "Input Validation", "press": "OK" },
        { "group": "SgRP", "dialog": "WelcomeStep", "do": "finish" } ],
        "expect": { "result": -2 } } ],
    "messages": [ { "title": "Input Validation", "line": "The seat height must be in the range 127.0000 - 405.0000 mm." } ],
    "values": { "Back_Angle_exp_v1": "Back_Angle_exp_v1" },
    "expressions": { "Chair_Height_exp_v1": "hpd1_seat_height_exp_output" } },
  "A deleted": { "note": "the design's output expressions stay, so the eyellipse keeps its position",
    "runs": [ { "use": "DELETE", "object": "hpd1", "then": [ { "message": "Update Warnings", "press": "OK" } ] },
      { "call": "ZR_ELWIZ_edit_ui", "object": "eyellipse1", "answers": [
        { "message": "Edit Eyellipse", "press": "OK" }, { "dialog": "Welcome", "do": "cancel" } ],
        "expect": { "result": -3 } } ],
    "messages": [ { "title": "Update Warnings",
      "line": "eyellipse1 is out of date: its H-point design \"hpd1\" no longer exists." },
      { "title": "Edit Eyellipse",
      "line": "The H-point design \"hpd1\" this eyellipse follows no longer exists; its position stays as it was." } ],
    "values": { "Male_Female_Ratio": "0", "Back_Angle_exp_v1": "Back_Angle_exp_v1" },
    "expressions": { "Back_Angle_exp_v1": "hpd1_back_angle_exp_output" } } } }
])json";

// A row and one of its paths.
struct Path {
  // The whole row as kChains gives it: chain name, example session, keep, patch and drop lists,
  // B's rule or feature, its "made" values and every path. Each Path holds its own copy of the
  // row, so a row with five paths is copied five times, and the test reads its path back out of
  // row["paths"] by the key below.
  ordered_json row;
  // The key of this path inside the row's "paths" object, such as "A edited"; with the chain name
  // it makes the test's name and the name of the folder the test plays in.
  std::string path;
  // Chain name and path key joined by "_", with every character that is not a letter or digit
  // turned into "_". For example "eyellipse under A-pillar obstruction" with "A edited" gives
  // "eyellipse_under_A_pillar_obstruction_A_edited". gtest takes only letters, digits and
  // underscores in a parameterized test's name, so two rows whose names differ only in punctuation
  // would give the same name.
  std::string name() const {
    // row["chain"] on an ordered_json held by const member function reads an existing key; every
    // row in kChains has "chain", which this relies on.
    std::string id = row["chain"].get<std::string>() + "_" + path;
    // The cast to unsigned char keeps isalnum defined for bytes above 127, which a plain char may
    // hold as a negative value.
    for (char& c : id)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // The same text serves gtest's test name (through the instantiation below) and the folder name
    // under the starting directory, so the two always match.
    return id;
  }
};

// gtest finds this overload by argument-dependent lookup in chain_test and uses it whenever it
// prints a Path, in failure messages and in its list of tests, instead of dumping the object's
// bytes; it shows "chain: path".
void PrintTo(const Path& p, std::ostream* os) { *os << p.row["chain"].get<std::string>() << ": " << p.path; }

// Every path of every row, in the order kChains writes the rows and, inside a row, the order its
// "paths" keys are written, since ordered_json keeps keys in insertion order. It runs once, when
// the suite is instantiated.
std::vector<Path> paths() {
  // One Path per key of each row's "paths", so the number of tests is the sum of the rows' path
  // counts.
  std::vector<Path> out;
  // Malformed JSON in kChains makes parse throw here, while the test program sets up its tests,
  // before any test runs.
  for (const ordered_json& r : ordered_json::parse(kChains))
    for (const auto& [name, path] : r["paths"].items()) out.push_back({r, name});
  // The vector is copied by ValuesIn, so each Path owns its row independently of the others.
  return out;
}

// A run as a session file writes it: a shared one taken by "use".
ordered_json runOf(const ordered_json& given) {
  // A run without "use" is one the row writes out in full, and is played exactly as given;
  // "object" and "then" are applied only to shared runs.
  if (!given.contains("use")) return given;
  // The shared runs are parsed on the first call and kept for the rest of the program; each use
  // copies one of them out below, so an "object" or "then" applied for one row never reaches
  // another.
  static const ordered_json shared = ordered_json::parse(kRuns);
  // at() throws json's out_of_range for a name kRuns lacks, so a misspelled "use" fails the test
  // while its session is built instead of playing an empty run.
  ordered_json run = shared.at(given["use"].get<std::string>());
  // "object" names another instance for the shared run: for DELETE it replaces what is deleted
  // (the H-point row deletes "hpd1" this way), for a call it replaces the object the edit opens
  // ("eyellipse2" in the IP visibility row).
  if (given.contains("object")) {
    // A DELETE run has no "object" key of its own; the name sits under "delete", so that is the
    // key replaced.
    if (run.contains("delete")) run["delete"] = given["object"];
    else run["object"] = given["object"];
  }
  // Answers under "then" go after the shared run's own, in their order; the model update's warning
  // comes after the last dialog, so {"message": "Update Warnings", "press": "OK"} is appended to,
  // say, EL95's three answers as the fourth.
  if (given.contains("then")) {
    // DELETE holds no answers, so an empty array is made before the warning's answer is pushed;
    // pushing onto a missing key of a shared copy would otherwise create it as a non-array value.
    if (!run.contains("answers")) run["answers"] = ordered_json::array();
    // Each added answer is copied into the run; the row's own JSON is left as it was.
    for (const ordered_json& a : given["then"]) run["answers"].push_back(a);
  }
  // The result has the shape a session file's run has, so session() can put it among the example's
  // own runs without telling them apart.
  return run;
}

// The saved part's object of a name that lives, or null.
const json* objectNamed(const json& part, const std::string& name) {
  // A part without "objects" has no object to find; reading a missing key through operator[] of a
  // const json is not allowed in nlohmann::json, so the check comes first.
  if (!part.contains("objects")) return nullptr;
  // The first live object of the name wins. An object with "alive" false is passed over, so when
  // an object is deleted and made again under the same name the live one is found; an object with
  // no "alive" key counts as live.
  for (const json& o : part["objects"])
    if (o.value("name", "") == name && o.value("alive", true)) return &o;
  // Null also when every object of that name is dead, as after the DELETE run removes "eyellipse1"
  // without a new one.
  return nullptr;
}

// B's value of a parameter or property in the saved part, as its literal;
// null when B holds none.
json valueOf(const json& part, const ordered_json& row, const std::string& name) {
  // A row with "feature" keeps B's values as properties of the feature's object, each a [name,
  // value] pair; a row with "rule" keeps them as parameters of the rule instance named by "rule".
  if (row.contains("feature")) {
    // Only a live feature object counts, so once B's object is dead its values read as absent.
    const json* f = objectNamed(part, row["feature"].get<std::string>());
    // A property counts only when it is a two-element array whose first element equals the name;
    // the first match is returned.
    if (f)
      for (const json& p : f->value("properties", json::array()))
        if (p.is_array() && p.size() == 2 && p[0] == name) return p[1];
    // Null when the feature is gone or has no property of the name; checkValues then stops with "B
    // holds no".
    return nullptr;
  }
  // Rule instances are matched by name, and a parameter counts when it is an array of at least two
  // whose first element is the name; the first match over all rules of that name is returned.
  for (const json& r : part.value("rules", json::array()))
    if (r.value("name", "") == row["rule"].get<std::string>())
      for (const json& p : r.value("parameters", json::array()))
        if (p.is_array() && p.size() >= 2 && p[0] == name) return p[1];
  // Null when no rule has that name or none of its parameters does.
  return nullptr;
}

// Checks the formulas of the part's expressions.
void checkExpressions(const json& part, const ordered_json& expressions) {
  // Each wanted expression is looked up by name in the part and its formula compared with the
  // wanted one.
  for (const auto& [name, want] : expressions.items()) {
    // The trace names the expression in any failure reported below it.
    SCOPED_TRACE(name);
    // Stays null when no expression has the name; with several of the same name the last one wins,
    // since the loop below does not stop at the first.
    json found;
    // An expression without "formula" reads as the empty string, which still counts as found.
    for (const json& x : part.value("expressions", json::array()))
      if (x.value("name", "") == name) found = x.value("formula", "");
    // ASSERT returns only from this helper: the remaining expressions go unchecked, but the test
    // itself goes on to its later checks.
    ASSERT_FALSE(found.is_null()) << "no expression " << name;
    // Formulas are compared by host::sameLiteral rather than by plain string equality; for example
    // "Back_Angle_exp_v1" must read "hpd1_back_angle_exp_output".
    EXPECT_TRUE(host::sameLiteral(found.get<std::string>(), want.get<std::string>()))
        << "expected " << want << ", found " << found;
  }
}

// Whether B is marked out of date in the saved part.
bool markedOutOfDate(const json& part, const ordered_json& row) {
  // A feature's mark is an "out_of_date" key on its object, whatever its value; a rule instance's
  // mark is an output named "%out_of_date".
  if (row.contains("feature")) {
    // Only a live object is looked at, as in valueOf.
    const json* f = objectNamed(part, row["feature"].get<std::string>());
    // False when the feature object is gone, so a "marked" path whose feature was deleted fails.
    return f && f->contains("out_of_date");
  }
  // Every rule instance of B's name is searched; the mark on any of them counts.
  for (const json& r : part.value("rules", json::array()))
    if (r.value("name", "") == row["rule"].get<std::string>())
      for (const json& p : r.value("outputs", json::array()))
        if (p.is_array() && !p.empty() && p[0] == "%out_of_date") return true;
  // False also when no rule instance has B's name, so an "unmarked" check passes for a missing B;
  // the "values" check is what catches that.
  return false;
}

// Checks B's values: a literal, "@tag:NAME" (the tag of the live object
// NAME) or "@picked:NAME" (a point property picked as the object NAME).
void checkValues(const json& part, const ordered_json& row, const ordered_json& values) {
  // Keys are B's parameter or property names; the values are what the saved part must hold for
  // them, after this path or as B was made.
  for (const auto& [name, want] : values.items()) {
    // The trace names the value in any failure reported below it.
    SCOPED_TRACE(name);
    // B's value is read through valueOf, so rows with "feature" and rows with "rule" are checked
    // by the same code.
    const json found = valueOf(part, row, name);
    // ASSERT leaves this helper at the first missing value; later values go unchecked but the test
    // carries on.
    ASSERT_FALSE(found.is_null()) << "B holds no " << name;
    // Every literal in kChains is a string; found must be a string too, since get<std::string>
    // throws for any other JSON type.
    const std::string text = found.get<std::string>(), expected = want.get<std::string>();
    // rfind with position 0 checks only the start of the text, so this is a starts-with test.
    if (expected.rfind("@tag:", 0) == 0) {
      // The name follows the five characters of "@tag:"; a dead object of the name does not count.
      const json* o = objectNamed(part, expected.substr(5));
      // Without a live object of the name there is no tag to compare against, so the helper stops
      // here.
      ASSERT_NE(o, nullptr) << "no live object " << expected.substr(5);
      // The value must be the decimal text of the live object's tag: an object tagged 4711 must
      // give "4711". This is how the reflection data row sees that its eye point follows the newly
      // made object.
      EXPECT_EQ(text, std::to_string((*o)["tag"].get<long>()));
    } else if (expected.rfind("@picked:", 0) == 0) {
      // The name follows the eight characters of "@picked:".
      const std::string object = expected.substr(8);
      // The value must end with the object's name followed by "}" and hold at least one character
      // before that: for "eyellipse1_13", "…eyellipse1_13}" passes and a bare "eyellipse1_13}"
      // fails, since the size must exceed the name's plus one.
      EXPECT_TRUE(text.size() > object.size() + 1 && text.compare(text.size() - object.size() - 1, object.size() + 1,
                                                                  object + "}") == 0)
          << "expected a point picked as " << object << ", found " << text;
    } else {
      // Other literals are written as the part stores them, quotes included where it quotes them,
      // such as "\"eyellipse1\"", and compared by host::sameLiteral.
      EXPECT_TRUE(host::sameLiteral(text, expected)) << "expected " << expected << ", found " << text;
    }
  }
}

// One test per path of every row; each plays its row's session with the path's runs and judges the
// saved part and the messages shown.
class Chain : public ::testing::TestWithParam<Path> {
 protected:
  // The directory the test program started in; each test makes its folder under it and moves into
  // it, and TearDown moves back so the next test finds the same starting point.
  void SetUp() override { home_ = fs::current_path(); }
  // Runs even when the test body failed or threw, so a session left half played does not reach the
  // next path.
  void TearDown() override {
    // The session is reset before leaving the folder; the folder itself stays, and the next run of
    // the same test removes it at its start.
    host::resetSession();
    // Going back first makes home_ for the next test's SetUp the starting directory again, not
    // this test's folder.
    fs::current_path(home_);
  }

  // The row's session: the example with the runs it keeps (patched, with
  // its answers dropped) after the row's own, then the path's runs.
  ordered_json session(const ordered_json& row, const ordered_json& path) {
    // The example sessions lie in the source tree's examples folder; TESSUN_SOURCE_DIR must be
    // defined when this file is compiled.
    const fs::path examples = fs::path(TESSUN_SOURCE_DIR) / "examples";
    // The stream is not checked; a missing example makes parse below throw.
    std::ifstream in(examples / row["session"].get<std::string>());
    // ordered_json keeps the example's keys in order, so the session written back keeps the
    // example's layout.
    ordered_json doc = ordered_json::parse(in);
    // Runs go in this order: the row's "before" runs, then the kept runs, then the path's. Indexes
    // in "patch" and "drop" count from the start of this list: in the reflection data row, run 0
    // is EL_CREATE from "before" and run 1 is the example's run 0.
    ordered_json runs = ordered_json::array();
    // Rows with "before" make the eyellipse their kept run needs; each is expanded like a path
    // run.
    for (const ordered_json& r : row.value("before", ordered_json::array())) runs.push_back(runOf(r));
    // keep indexes point into the example's "run" array, and their order is the order they play;
    // "keep": [0, 2] plays the example's runs 0 and 2 only.
    for (const ordered_json& i : row["keep"]) runs.push_back(doc["run"][i.get<std::size_t>()]);
    // A patch replaces the answer at its index whole. At an index equal to the list's size,
    // operator[] on the array appends: EL_CREATE has nine answers, so the windshield datum row's
    // [0, 8] replaces the last one and [0, 9] adds a tenth after it.
    for (const ordered_json& p : row.value("patch", ordered_json::array()))
      runs[p[0].get<std::size_t>()]["answers"][p[1].get<std::size_t>()] = p[2];
    // Drops come after patches, so a patch's index refers to the answers before anything is
    // dropped.
    for (const ordered_json& d : row.value("drop", ordered_json::array())) {
      // The run is taken by reference, so the erase below changes the list being built.
      ordered_json& answers = runs[d[0].get<std::size_t>()]["answers"];
      // Each erase shifts the answers after it down by one; "drop": [[1, 1], [1, 1]] removes what
      // were answers 1 and 2 of run 1.
      answers.erase(answers.begin() + d[1].get<long>());
    }
    // The path's runs come last; the test counts them from the end to find the entry at which B is
    // made and about to change.
    for (const ordered_json& r : path["runs"]) runs.push_back(runOf(r));
    // The built list replaces the example's runs whole; runs the row does not keep are not played.
    doc["run"] = runs;
    // The example's save step is dropped; the test reads the work part directly after the runs.
    doc.erase("save");
    // The example's own expectations about its part are dropped too; the test checks B's values
    // itself, by the row's and path's lists.
    doc.erase("expect_part");
    return doc;
  }

  // Set in SetUp and used by TearDown and by the test body to place each path's folder.
  fs::path home_;
};

// Plays one path and checks B as the row's runs made it, B after the path's runs, B's out-of-date
// mark and the messages shown.
TEST_P(Chain, HoldsOnThePath) {
  // The row as copied into the parameter; the path's block is read out of it by the key below.
  const ordered_json& row = GetParam().row;
  // operator[] on a const ordered_json; the key comes from the row's own "paths", so it is always
  // there.
  const ordered_json& path = row["paths"][GetParam().path];
  // The folder is named by the same text as the test, so each path has a folder of its own under
  // the starting directory.
  const fs::path dir = home_ / GetParam().name();
  // Whatever an earlier run of this test left is removed, so files from it cannot be read as this
  // run's.
  fs::remove_all(dir);
  // The folder is made fresh before the session is parsed or played, since the session plays in
  // it.
  fs::create_directories(dir);
  // The current directory changes for the whole test; TearDown moves back to home_.
  fs::current_path(dir);
  // The host session and the plug-in's state are both reset before the session is parsed, so
  // nothing an earlier test made is found by this one.
  host::resetSession();
  // testutil::resetPluginState is shown no further; it is called once per test, before any entry
  // runs.
  testutil::resetPluginState();
  // The same examples folder session() reads from, passed to the parser below.
  const fs::path examples = fs::path(TESSUN_SOURCE_DIR) / "examples";
  // Built from the row and this path; an unknown "use" or a missing example throws here, which
  // fails the test.
  const ordered_json doc = session(row, path);
  // The test's name is given as the session's name, and the examples folder as where its files are
  // found.
  host::SessionFile file = host::parseSession(doc, examples.string(), GetParam().name());
  // B as its runs made it, before the path's runs.
  const std::size_t made = file.runs.size() - path["runs"].size();
  // B as it stands just before the path's first run. With three row runs and two path runs, made
  // is 3, so the part is taken as entry 3 begins. It stays null if that entry is never reached.
  json beforePath;
  // Only "before" is set; the hooks are handed to runSessionEntries below.
  host::EntryHooks hooks;
  // Called with the index of the entry about to run; only the index equal to made is acted on.
  hooks.before = [&](int entry) {
    // The part is taken in its saved form, the same form checkValues reads after the runs, so
    // "made" and the path's "values" are judged alike.
    if (entry == static_cast<int>(made)) beforePath = host::savedPartJson(host::session().model.workPart);
  };
  // The setup is applied before any entry runs, as playSessionText does.
  host::applySessionSetup(file);
  try {
    // Calls are resolved through testutil::pluginEntry; the hooks take the snapshot of B on the
    // way.
    host::runSessionEntries(file, testutil::pluginEntry, &hooks);
  } catch (const std::exception& e) {
    // A run that throws becomes a failure, and the checks below still run on whatever the part
    // holds, so one report shows both the error and the values it left.
    ADD_FAILURE() << e.what();
  }
  {
    // The trace marks failures from the snapshot so they are not mistaken for the path's own.
    SCOPED_TRACE("B as made");
    // The row's "made" values are checked against B before the path's runs, such as
    // "eyellipse_percentile": "1" for apo1.
    checkValues(beforePath, row, row["made"]);
    // A row without "made_expressions" passes an empty object, and the check does nothing.
    checkExpressions(beforePath, row.value("made_expressions", ordered_json::object()));
  }
  // The part after every entry, taken whether or not a run threw.
  const json part = host::savedPartJson(host::session().model.workPart);
  // The path's "values" list only what it names; other parameters of B are not checked.
  checkValues(part, row, path["values"]);
  // A path without "expressions" passes an empty object, and the check does nothing.
  checkExpressions(part, path.value("expressions", ordered_json::object()));
  // "unmarked" and "marked" are each checked only when the path sets them; a path with neither
  // leaves the mark unchecked.
  if (path.value("unmarked", false)) {
    // After B's edit has accepted the changed eyellipse, B must no longer carry the mark.
    EXPECT_FALSE(markedOutOfDate(part, row)) << "B is still marked out of date";
  }
  // A path marked "marked" expects B to keep or gain the out-of-date mark after its runs.
  if (path.value("marked", false)) {
    // For example, after the eyellipse is changed for class B, apo1 must carry the mark.
    EXPECT_TRUE(markedOutOfDate(part, row)) << "B is not marked out of date";
  }
  // Each message the path must show, with its line, and each line it must
  // not.
  const std::vector<testutil::Message> shown = testutil::messages();
  // A message matches when a shown message has the same title and one of its lines equals "line"
  // exactly, or, for an entry with "contains" instead, holds that text anywhere.
  const auto says = [&](const ordered_json& m) {
    // The title must match exactly; lines from other titles never count.
    const std::string title = m["title"].get<std::string>();
    // "line" wins when an entry has both keys; "contains" is read only when "line" is absent.
    const bool exact = m.contains("line");
    // Whichever key holds the text, it is compared against each line of every matching message.
    const std::string text = exact ? m["line"].get<std::string>() : m["contains"].get<std::string>();
    // found is or'ed across every message with the title, so a match in any one of them suffices.
    bool found = false;
    for (const testutil::Message& s : shown)
      if (s.title == title)
        for (const std::string& l : s.lines) found = found || (exact ? l == text : l.find(text) != std::string::npos);
    // False when no message had the title or none of its lines matched.
    return found;
  };
  // Each required message is checked on its own; a failure lists every message shown so the
  // wording can be compared.
  for (const ordered_json& m : path["messages"])
    EXPECT_TRUE(says(m)) << "no message saying " << m.dump() << "; shown: " << testing::PrintToString(shown);
  // "not_shown" uses the same matching, so with "line" it forbids only that exact line, not others
  // that hold the same words.
  for (const ordered_json& m : path.value("not_shown", ordered_json::array()))
    EXPECT_FALSE(says(m)) << "a message saying " << m.dump();
  // A feature dialog without its input keeps OK unavailable.
  if (path.contains("ok_refused")) {
    // Set when any event of the named dialog reported OK as unavailable.
    bool refused = false;
    // The dialog's title as the path names it, such as "Edit Vision Planes".
    const std::string dialog = path["ok_refused"].get<std::string>();
    // Only events that carry "ok_available" count; an event without it says nothing about OK, and
    // one with OK available does not undo an earlier refusal.
    for (const auto& e : testutil::events("dialog"))
      if (e.value("dialog", "") == dialog && e.contains("ok_available") && !e["ok_available"].get<bool>())
        refused = true;
    // Fails when no event of the dialog showed OK unavailable, including when the dialog never
    // opened.
    EXPECT_TRUE(refused) << "the dialog offered OK without the feature it needs";
  }
}

// One test per Path, named by Path::name; gtest rejects two tests with the same name, so each
// row's chain and path pair must stay distinct after punctuation becomes "_".
INSTANTIATE_TEST_SUITE_P(Chains, Chain, ::testing::ValuesIn(paths()),
                         [](const ::testing::TestParamInfo<Path>& info) { return info.param.name(); });

}  // namespace chain_test
