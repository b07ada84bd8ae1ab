// Session files: checking a session's JSON, applying its setup to the
// session, and calling its entries through the scripted user.
#include "host/internal/sessionfile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/filesystem.h"
#include "host/internal/jsontext.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/internal/vehicle.h"
#include "host/part.h"

namespace host {

namespace {

// Every refusal of a session goes out as a SessionFileError. readSessionText and guardedEntry let
// it through unchanged, so the message written here is what the user sees.
[[noreturn]] void bad(const std::string& what) { throw SessionFileError(what); }

// Checks only that each key present is in `keys`, not that any key is there. For example,
// onlyKeys(j, "part", {"units", "load", "name"}) given {"unit": "mm"} fails with `part: unknown
// key "unit"`. A value that is not an object is refused before any key is looked at.
void onlyKeys(const nlohmann::ordered_json& j, const std::string& where, std::initializer_list<const char*> keys) {
  if (!j.is_object()) bad(where + " must be an object");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) bad(where + ": unknown key \"" + key + "\"");
  }
}

// A relative path is taken against the session file's folder. An empty path, an absolute one or an
// empty folder leaves it as written. For example, dir "tests/s" with "a.prt" gives
// "tests/s/a.prt", while "/tmp/a.prt" stays as it is.
std::string resolvePath(const std::string& dir, const std::string& path) {
  if (path.empty() || path[0] == '/' || dir.empty()) return path;
  return dir + "/" + path;
}

// A default's or variable's text: strings as written, other values as JSON.
std::string textOf(const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Flattens an object of scalars to text through textOf, so {"n": 3, "b": true, "s": "x"} gives
// n→"3", b→"true" and s→"x". Objects, lists and null are refused. The result is a std::map, so it
// comes back sorted by key rather than in file order.
std::map<std::string, std::string> textMap(const nlohmann::ordered_json& j, const std::string& where) {
  if (!j.is_object()) bad(where + " must be an object");
  std::map<std::string, std::string> m;
  for (const auto& [key, value] : j.items()) {
    if (value.is_object() || value.is_array() || value.is_null())
      bad(where + ": \"" + key + "\" must be a string, number or boolean");
    m[key] = textOf(value);
  }
  return m;
}

// The vehicle defaults a session may override, by field name.
struct VehicleFields {
  // Field name to a pointer to an int member of VehicleDefaults. applyVehicle writes through these
  // pointers, so an entry added here is all a session needs to set that field.
  std::map<std::string, int VehicleDefaults::*> integers = {
      {"standard", &VehicleDefaults::standard},
      {"vehicleClass", &VehicleDefaults::vehicleClass},
      {"seatPosition", &VehicleDefaults::seatPosition},
      {"eyellipsePercentile", &VehicleDefaults::eyellipsePercentile},
      {"headPercentile", &VehicleDefaults::headPercentile},
      {"transmissionType", &VehicleDefaults::transmissionType},
      {"maleFemaleRatio", &VehicleDefaults::maleFemaleRatio},
      {"occupant", &VehicleDefaults::occupant},
      {"driverSide", &VehicleDefaults::driverSide},
      {"positionsPerRow", &VehicleDefaults::positionsPerRow},
      {"rowCount", &VehicleDefaults::rowCount},
      {"headOption", &VehicleDefaults::headOption},
      {"seatDimOption", &VehicleDefaults::seatDimOption},
      {"hipTravelOption", &VehicleDefaults::hipTravelOption},
      {"rearViewOption", &VehicleDefaults::rearViewOption},
      {"floorCoveringOption", &VehicleDefaults::floorCoveringOption},
      {"kneeClearanceOption", &VehicleDefaults::kneeClearanceOption},
      {"visionAngleOption", &VehicleDefaults::visionAngleOption},
      {"eecWindshieldDatumOption", &VehicleDefaults::eecWindshieldDatumOption},
      {"eecNoObstructionOption", &VehicleDefaults::eecNoObstructionOption},
      {"dpCheckerOption", &VehicleDefaults::dpCheckerOption},
      {"stomachOption", &VehicleDefaults::stomachOption},
      {"shinKneeOption", &VehicleDefaults::shinKneeOption},
      {"seatlinesOption", &VehicleDefaults::seatlinesOption},
      {"hipTravelWhichWay", &VehicleDefaults::hipTravelWhichWay},
  };
  // The same for double members. Any JSON number, whole or not, is accepted for these.
  std::map<std::string, double VehicleDefaults::*> reals = {
      {"backAngle", &VehicleDefaults::backAngle},
      {"prpX", &VehicleDefaults::prpX},
      {"heelZ", &VehicleDefaults::heelZ},
      {"seatHeight", &VehicleDefaults::seatHeight},
      {"prpToSwc", &VehicleDefaults::prpToSwc},
      {"heelX", &VehicleDefaults::heelX},
      {"seatTrackTravel", &VehicleDefaults::seatTrackTravel},
      {"shoulderRoom", &VehicleDefaults::shoulderRoom},
      {"steeringCenterY", &VehicleDefaults::steeringCenterY},
      {"heelToSgrpX", &VehicleDefaults::heelToSgrpX},
      {"steeringL11", &VehicleDefaults::steeringL11},
      {"steeringH17", &VehicleDefaults::steeringH17},
      {"steeringW9", &VehicleDefaults::steeringW9},
      {"steeringA18", &VehicleDefaults::steeringA18},
      {"hipAngleA42", &VehicleDefaults::hipAngleA42},
      {"pedalAngle", &VehicleDefaults::pedalAngle},
      {"rowSpacing", &VehicleDefaults::rowSpacing},
      {"dpointToFloor", &VehicleDefaults::dpointToFloor},
      {"steerTorsoClearance", &VehicleDefaults::steerTorsoClearance},
      {"steerThighClearance", &VehicleDefaults::steerThighClearance},
      {"rimSectionWidth", &VehicleDefaults::rimSectionWidth},
      {"rimSectionHeight", &VehicleDefaults::rimSectionHeight},
      {"cushionDeflection", &VehicleDefaults::cushionDeflection},
      {"seatbackHeight", &VehicleDefaults::seatbackHeight},
      {"seatbackThickness", &VehicleDefaults::seatbackThickness},
      {"cushionDepth", &VehicleDefaults::cushionDepth},
      {"effectiveCushionDepth", &VehicleDefaults::effectiveCushionDepth},
      {"cushionWidth", &VehicleDefaults::cushionWidth},
      {"cushionHeight", &VehicleDefaults::cushionHeight},
      {"hipTravelLength", &VehicleDefaults::hipTravelLength},
      {"hipTravelHeight", &VehicleDefaults::hipTravelHeight},
      {"sgrpToRearLength", &VehicleDefaults::sgrpToRearLength},
      {"sgrpToRearHeight", &VehicleDefaults::sgrpToRearHeight},
      {"seatTrackRiseAngle", &VehicleDefaults::seatTrackRiseAngle},
      {"hipTravelTlb", &VehicleDefaults::hipTravelTlb},
      {"hipTravelThc", &VehicleDefaults::hipTravelThc},
      {"hipTravelThd", &VehicleDefaults::hipTravelThd},
      {"elbowRoom", &VehicleDefaults::elbowRoom},
      {"hipRoom", &VehicleDefaults::hipRoom},
      {"beltHeight", &VehicleDefaults::beltHeight},
      {"armrestHeight", &VehicleDefaults::armrestHeight},
      {"bodyWidthAtSgrp", &VehicleDefaults::bodyWidthAtSgrp},
      {"entranceHeight", &VehicleDefaults::entranceHeight},
      {"undepressedFloorCovering", &VehicleDefaults::undepressedFloorCovering},
      {"depressedPercent", &VehicleDefaults::depressedPercent},
      {"kneeClearance", &VehicleDefaults::kneeClearance},
      {"a60_1", &VehicleDefaults::a60_1},
      {"a60_2", &VehicleDefaults::a60_2},
      {"a61_1", &VehicleDefaults::a61_1},
      {"a61_2", &VehicleDefaults::a61_2},
  };
  // Members that are arrays of three doubles; setReals fills them from a list of exactly three
  // numbers.
  std::map<std::string, double (VehicleDefaults::*)[3]> triples = {
      {"sgrp", &VehicleDefaults::sgrp},
  };
  // Members that are arrays of two doubles, filled the same way from a list of two numbers.
  std::map<std::string, double (VehicleDefaults::*)[2]> pairs = {
      {"classBackAngle", &VehicleDefaults::classBackAngle},
      {"classSeatHeight", &VehicleDefaults::classSeatHeight},
      {"classSgrpZ", &VehicleDefaults::classSgrpZ},
      {"classSgrpX", &VehicleDefaults::classSgrpX},
      {"classHeelToSgrpX", &VehicleDefaults::classHeelToSgrpX},
  };
};

// Writes each element as soon as it is checked, so a bad element late in the list leaves the
// earlier ones written. parseSession runs this on a throwaway probe first, so the session's own
// vehicle is not left half set. For example, [1, 2] for "sgrp" fails with "host.vehicle.sgrp must
// be a list of 3 numbers".
void setReals(double* out, int n, const nlohmann::ordered_json& v, const std::string& where) {
  const std::string problem = where + " must be a list of " + std::to_string(n) + " numbers";
  if (!v.is_array() || static_cast<int>(v.size()) != n) bad(problem);
  for (int i = 0; i < n; ++i) {
    if (!v[i].is_number()) bad(problem);
    out[i] = v[i].get<double>();
  }
}

// Looks each key up in the integer, real, triple and pair maps in that order and refuses a name
// found in none. It is called twice: by parseSession on a probe, only to check, and by
// applySessionSetup on the session's vehicle.
void applyVehicle(const nlohmann::ordered_json& j, VehicleDefaults& vehicle) {
  // Static, so the four maps are built once, on the first call.
  static const VehicleFields fields;
  if (!j.is_object()) bad("host.vehicle must be an object");
  for (const auto& [key, v] : j.items()) {
    std::string where = "host.vehicle." + key;
    if (auto i = fields.integers.find(key); i != fields.integers.end()) {
      // Only a JSON integer passes. 2.0 is stored as a floating number and is refused.
      if (!v.is_number_integer()) bad(where + " must be a whole number");
      vehicle.*(i->second) = v.get<int>();
    } else if (auto r = fields.reals.find(key); r != fields.reals.end()) {
      if (!v.is_number()) bad(where + " must be a number");
      vehicle.*(r->second) = v.get<double>();
    } else if (auto t = fields.triples.find(key); t != fields.triples.end()) {
      setReals(vehicle.*(t->second), 3, v, where);
    } else if (auto p = fields.pairs.find(key); p != fields.pairs.end()) {
      setReals(vehicle.*(p->second), 2, v, where);
    } else {
      bad("host.vehicle: unknown field \"" + key + "\"");
    }
  }
}

// Builds the fault list in file order. parseSession calls it only to check, and applySessionSetup
// calls it again to arm each fault. "nth" and "times" keep Fault's own defaults when absent and
// must be 1 or more when given.
std::vector<Fault> faultsOf(const nlohmann::ordered_json& j) {
  if (!j.is_array()) bad("host.fail must be a list");
  std::vector<Fault> faults;
  for (const auto& f : j) {
    onlyKeys(f, "host.fail entry", {"call", "code", "nth", "times", "mode"});
    if (!f.contains("call") || !f["call"].is_string()) bad("host.fail entry needs \"call\", a host call's name");
    if (!f.contains("code") || !f["code"].is_number_integer()) bad("host.fail entry needs \"code\", a whole number");
    Fault fault;
    fault.call = f["call"].get<std::string>();
    // requireFaultPoint refuses a call name it has no fault point for. Its invalid_argument
    // becomes a refusal of the session file.
    try {
      requireFaultPoint(fault.call);
    } catch (const std::invalid_argument& e) {
      bad(std::string("host.fail: ") + e.what());
    }
    fault.code = f["code"].get<int>();
    if (f.contains("nth")) {
      if (!f["nth"].is_number_integer() || f["nth"].get<int>() < 1) bad("host.fail: \"nth\" must be 1 or more");
      fault.nth = f["nth"].get<int>();
    }
    if (f.contains("times")) {
      if (!f["times"].is_number_integer() || f["times"].get<int>() < 1) bad("host.fail: \"times\" must be 1 or more");
      fault.times = f["times"].get<int>();
    }
    if (f.contains("mode")) {
      // A mode that is not a string becomes empty, so the next check refuses it with the same
      // message.
      fault.mode = f["mode"].is_string() ? f["mode"].get<std::string>() : std::string();
      if (fault.mode != "auto" && fault.mode != "throw" && fault.mode != "return")
        bad("host.fail: \"mode\" must be \"auto\", \"throw\" or \"return\"");
    }
    faults.push_back(fault);
  }
  return faults;
}

// An object with "delete" is a deletion entry and takes only "delete" and "answers". Anything else
// is read as a call entry, so a value that is not an object is refused there by onlyKeys. `number`
// counts from 1 and only names the entry in messages.
RunEntry runEntryOf(const nlohmann::ordered_json& j, int number) {
  std::string where = "run " + std::to_string(number);
  RunEntry e;
  if (j.is_object() && j.contains("delete")) {
    onlyKeys(j, where, {"delete", "answers"});
    if (!j["delete"].is_string() || j["delete"].get<std::string>().empty())
      bad(where + ": \"delete\" names the feature, rule instance or object to delete");
    e.deletes = true;
    e.object = j["delete"].get<std::string>();
    where += " (delete " + e.object + ")";
  } else {
    onlyKeys(j, where, {"call", "object", "answers", "expect"});
    if (!j.contains("call") || !j["call"].is_string() || j["call"].get<std::string>().empty())
      bad(where + " needs \"call\", the name of an exported entry, or \"delete\", the name of what to delete");
    e.call = j["call"].get<std::string>();
    where += " (" + e.call + ")";
    if (j.contains("object")) {
      if (!j["object"].is_string()) bad(where + ": \"object\" must be a name");
      // Only edit entries receive an object tag from runSessionEntries, so "object" on any other
      // call is refused.
      if (!isEditEntry(e.call)) bad(where + ": \"object\" is for edit entries (names ending in _edit_ui)");
      e.object = j["object"].get<std::string>();
    }
  }
  // Each answer is checked by answerProblem and then kept as written. "group" is accepted only
  // beside a string "dialog".
  if (j.contains("answers")) {
    if (!j["answers"].is_array()) bad(where + ": \"answers\" must be a list");
    int n = 0;
    for (const auto& a : j["answers"]) {
      ++n;
      if (!a.is_object()) bad(where + ": every answer must be an object");
      std::string problem = answerProblem(a);
      if (!problem.empty()) bad(where + ": answer " + std::to_string(n) + ": " + problem);
      if (a.contains("group") && (!a["group"].is_string() || !a.contains("dialog") || !a["dialog"].is_string()))
        bad(where + ": \"group\" names the step group of a \"dialog\" answer");
    }
    e.answers = j["answers"];
  }
  if (j.contains("expect")) {
    onlyKeys(j["expect"], where + ": expect", {"result"});
    // Only edit and integer entries get a result in status[2], so only they can be checked. A
    // deletion entry never gets here, because onlyKeys refused "expect" for it.
    if (j["expect"].contains("result")) {
      if (!isEditEntry(e.call) && !isIntegerEntry(e.call))
        bad(where + ": \"expect.result\" needs an edit entry; " + e.call + " returns no result");
      if (!j["expect"]["result"].is_number_integer()) bad(where + ": \"expect.result\" must be a whole number");
      e.checkResult = true;
      e.expectedResult = j["expect"]["result"].get<int>();
    }
  }
  // The same check runSessionEntries repeats before calling the entry, so a session file that
  // passes here also passes there.
  const std::string problem = entryArgumentsProblem(e);
  if (!problem.empty()) bad(where + ": " + problem);
  return e;
}

// The tag an edit entry receives for `object`: a rule instance's feature,
// or else an object of the work part of that name.
tag_t objectTag(const std::string& object, const std::string& prefix) {
  // An empty name means no object: the edit entry then receives NULL_TAG.
  if (object.empty()) return NULL_TAG;
  tag_t part = session().model.workPart;
  // A rule instance's name wins over an object's name. The tag returned is the instance's feature,
  // not the instance itself.
  if (RuleInstance* r = findRule(part, object)) {
    if (r->feature == NULL_TAG) throw RunError(prefix + "rule instance \"" + object + "\" has no feature");
    return r->feature;
  }
  // Scans the work part's objects and returns the first one with that name. A missing work part
  // falls through to the error.
  if (Part* p = findPart(part))
    for (const auto& [tag, o] : p->objects)
      if (o.name == object) return tag;
  throw RunError(prefix + "no rule instance or object named \"" + object + "\" in the work part");
}

}  // namespace

// An empty result means the entry can be played. Deletions always pass. An edit entry needs
// "object". A class's delete action or a rule-language function would be called without the
// instance and status block it reads, so both are refused.
std::string entryArgumentsProblem(const RunEntry& e) {
  if (e.deletes) return std::string();
  if (isEditEntry(e.call) && e.object.empty())
    return "an edit entry takes the feature it edits: name it in \"object\"";
  if (const RuleClass* c = classDeletedBy(e.call))
    return "the host calls " + e.call + " with an instance of " + c->name +
           " and a status block when it deletes the instance: delete it with {\"delete\": NAME}";
  if (isExternalFunction(e.call))
    return "the rule language calls " + e.call +
           " with an instance and a status block, from a rule's formula: a session cannot call it";
  return std::string();
}

// The two entries whose int return value runSessionEntries stores as the entry's result.
bool isIntegerEntry(const std::string& call) {
  return call == "ZR_SAE_vpack_external_update" || call == "ZR_DFVWIZ_create_ui";
}

// Plain suffix match: "X_edit_ui" and "_edit_ui" itself match, "edit_ui" does not.
bool isEditEntry(const std::string& call) {
  static const std::string suffix = "_edit_ui";
  return call.size() >= suffix.size() && call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Splits the path at its last slash to get the folder and the session's name. The folder is "."
// when there is no slash and "/" for a file at the root. The name is the file's text up to its
// first dot: "a/b/run.v2.json" gives "a/b" and "run". A file name starting with a dot leaves an
// empty name, so "session" is used.
SessionFile readSessionFile(const std::string& path) {
  std::string text;
  const std::string problem = readRegularFile(path, &text);
  if (!problem.empty()) bad(problem == "cannot be read" ? "cannot read the session file" : "the session file " + problem);
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string name = file.substr(0, file.find('.'));
  return readSessionText(text, dir, name.empty() ? std::string("session") : name);
}

// JSON syntax errors and values the JSON library cannot convert both end as SessionFileError, like
// the checks' own refusals.
SessionFile readSessionText(const std::string& text, const std::string& dir, const std::string& name) {
  nlohmann::ordered_json doc;
  try {
    doc = parseOrderedJsonText(text);
  } catch (const JsonTextError& e) {
    bad(e.what());
  }
  try {
    return parseSession(doc, dir, name);
  } catch (const nlohmann::json::exception& e) {
    // The checks above name what they refuse; this is a value the checks
    // let through that the JSON library still cannot convert.
    bad(std::string("a value of the wrong kind: ") + e.what());
  }
}

// Checks the whole document but extracts only plugin, runs, save and expect_part. The rest is
// validated here and read again from `doc` by applySessionSetup, so its checks must stay in step
// with what setup reads.
SessionFile parseSession(const nlohmann::ordered_json& doc, const std::string& dir, const std::string& name) {
  onlyKeys(doc, "the session",
           {"plugin", "part", "defaults", "env", "inputs", "host", "run", "save", "expect_part", "description"});
  SessionFile s;
  s.name = name;
  s.dir = dir;
  s.doc = doc;
  if (doc.contains("plugin")) {
    if (!doc["plugin"].is_string() || doc["plugin"].get<std::string>().empty())
      bad("\"plugin\" must be a library file name");
    s.plugin = doc["plugin"].get<std::string>();
  }
  if (doc.contains("part")) {
    const nlohmann::ordered_json& p = doc["part"];
    onlyKeys(p, "part", {"units", "load", "name"});
    // Exactly one of "load" and "units": both, or neither, is refused.
    if (p.contains("load") == p.contains("units")) bad("part needs either \"units\" or \"load\"");
    if (p.contains("units")) {
      std::string units = p["units"].is_string() ? p["units"].get<std::string>() : std::string();
      if (units != "mm" && units != "in") bad("part.units must be \"mm\" or \"in\"");
    }
    if (p.contains("load") && !p["load"].is_string()) bad("part.load must be a file name");
    if (p.contains("name") && !p["name"].is_string()) bad("part.name must be a name");
  }
  // The maps are thrown away; textMap is called only for its checks.
  if (doc.contains("defaults")) textMap(doc["defaults"], "defaults");
  if (doc.contains("env")) textMap(doc["env"], "env");
  if (doc.contains("inputs")) {
    const nlohmann::ordered_json& in = doc["inputs"];
    if (!in.is_array()) bad("inputs must be a list of file names");
    for (const auto& f : in) {
      if (!f.is_string() || f.get<std::string>().empty()) bad("inputs must be a list of file names");
      const std::string path = resolvePath(dir, f.get<std::string>());
      // Checked at read time so that copying in applySessionSetup finds each file.
      if (!std::ifstream(path, std::ios::binary)) bad("inputs: cannot read \"" + path + "\"");
    }
  }
  if (doc.contains("host")) {
    const nlohmann::ordered_json& h = doc["host"];
    onlyKeys(h, "host", {"outputs", "fail", "vehicle"});
    if (h.contains("outputs") && !h["outputs"].is_object()) bad("host.outputs must be an object");
    if (h.contains("outputs")) {
      // A misspelt stand-in would silently keep its default: refuse it.
      std::string unknown;
      for (const std::string& name : undeclaredOutputs(h["outputs"]))
        unknown += (unknown.empty() ? "host.outputs: no stand-in " : ", ") + name;
      if (!unknown.empty()) bad(unknown);
      if (h["outputs"].contains("vehicle_csys")) {
        // The problem text is appended directly to the key path, so it carries its own separator.
        std::string problem = vehicleCsysProblem(nlohmann::json(h["outputs"]["vehicle_csys"]));
        if (!problem.empty()) bad("host.outputs.vehicle_csys" + problem);
      }
    }
    if (h.contains("fail")) faultsOf(h["fail"]);
    if (h.contains("vehicle")) {
      // A default VehicleDefaults used only as a target, so the check leaves the session
      // untouched.
      VehicleDefaults probe;
      applyVehicle(h["vehicle"], probe);
    }
  }
  if (doc.contains("run")) {
    if (!doc["run"].is_array()) bad("run must be a list of entries");
    int n = 0;
    // Entries are numbered from 1 in file order for their messages.
    for (const auto& e : doc["run"]) s.runs.push_back(runEntryOf(e, ++n));
  }
  if (doc.contains("save")) {
    if (!doc["save"].is_string() || doc["save"].get<std::string>().empty()) bad("save must be a file name");
    // The saved part is output: it goes where the session is played, not
    // beside the session file.
    s.save = doc["save"].get<std::string>();
  }
  if (doc.contains("expect_part")) {
    try {
      s.expectPart = readPartExpectation(doc["expect_part"]);
    } catch (const std::invalid_argument& e) {
      bad(std::string("expect_part: ") + e.what());
    }
  }
  return s;
}

// Defaults and env overwrite same-named session keys. Outputs are merged as a JSON merge patch,
// where a null value removes a key and objects merge key by key. Then come the vehicle, the input
// files, and the part, loaded or made new. Faults are armed last, after the part exists.
void applySessionSetup(const SessionFile& file) {
  const nlohmann::ordered_json& doc = file.doc;
  Session& s = session();
  if (doc.contains("defaults"))
    for (const auto& [k, v] : textMap(doc["defaults"], "defaults")) s.customerDefaults[k] = v;
  if (doc.contains("env"))
    for (const auto& [k, v] : textMap(doc["env"], "env")) s.env[k] = v;
  // A session without "host" gets an empty object, so the outputs, vehicle and fault steps are all
  // skipped.
  const nlohmann::ordered_json host = doc.value("host", nlohmann::ordered_json::object());
  if (host.contains("outputs")) s.outputs.merge_patch(host["outputs"]);
  if (host.contains("vehicle")) applyVehicle(host["vehicle"], s.vehicle);

  // The files a session brings (beside the session file) are put, under
  // their names, where the session is played, as a user would have them.
  if (doc.contains("inputs"))
    for (const auto& f : doc["inputs"]) {
      const std::string from = resolvePath(file.dir, f.get<std::string>());
      // The copy lands in the current folder under the file's base name: inputs ["data/t.csv"]
      // with dir "s" copies "s/data/t.csv" to "t.csv".
      const std::size_t slash = from.find_last_of('/');
      const std::string to = slash == std::string::npos ? from : from.substr(slash + 1);
      // A file already where the session is played is the user's own: copied
      // onto itself it would be emptied.
      std::error_code ignored;
      // With the error_code overload, a destination that does not exist yet gives false rather
      // than throwing, so the copy goes ahead.
      if (std::filesystem::equivalent(from, to, ignored)) continue;
      std::ifstream in(from, std::ios::binary);
      std::ofstream out(to, std::ios::binary | std::ios::trunc);
      if (!in || !out) bad("inputs: cannot copy \"" + from + "\" to \"" + to + "\"");
      // Streaming an empty buffer would set failbit on `out`. An empty input is left as the empty
      // file the truncating open already made.
      if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    }

  // Without "part", a new millimetre part is made.
  const nlohmann::ordered_json part = doc.value("part", nlohmann::ordered_json{{"units", "mm"}});
  if (part.contains("load")) {
    std::string path = resolvePath(file.dir, part["load"].get<std::string>());
    try {
      loadPart(path);
    } catch (const Corvane::Error::Exception& e) {
      bad("part: cannot open \"" + path + "\": " + e.what());
    }
  } else {
    int units = part.value("units", std::string("mm")) == "in" ? PART_UNITS_INCH : PART_UNITS_MM;
    // The part name defaults to the session's name, taken from the session file's name.
    newPart(part.value("name", file.name), units);
  }
  if (host.contains("fail"))
    for (const Fault& f : faultsOf(host["fail"])) armFault(f);
}

namespace {

// Calls an entry the way the host binds it, with the scripted user's
// answers already given, turning what escapes it into `fail(what)`; a
// RunError and an unplayable answer pass through, recorded as the end of
// the entry `head` ({"entry": name} and what else names it).
template <typename Call, typename Fail>
void guardedEntry(const std::string& prefix, const nlohmann::ordered_json& head, Call call, Fail fail) {
  // Records the entry's head with "error" added, so every ending is tied to the entry it belongs
  // to.
  auto failed = [&](const std::string& what) {
    nlohmann::ordered_json event = head;
    event["error"] = what;
    record(event);
  };
  try {
    call();
  } catch (const RunError& x) {
    const std::string what = x.what();
    // Strips the prefix when the message starts with it, since the recorded head already names the
    // entry.
    failed(what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what);
    throw;
  } catch (const UnplayableAnswer& x) {
    // The session cannot be played as written: refused as when it is read.
    failed(x.what());
    // Rethrown as a refusal of the session file, as if it had been caught while reading.
    throw SessionFileError(prefix + x.what());
  } catch (const SessionFileError&) {
    throw;
  } catch (const ScriptError& x) {
    // Every other exception goes to `fail`. Both callers pass a `fail` that records the error and
    // throws RunError.
    fail(x.what());
  } catch (const Corvane::Error::Exception& x) {
    fail("host exception " + std::to_string(x.askCode()) + ": " + x.what());
  } catch (const std::exception& x) {
    fail(std::string("exception: ") + x.what());
  }
}

using ObjectEntry = int (*)(tag_t, void*, int*);

// The delete of a run entry: the class's delete action, then the removal.
std::vector<std::string> deleteObject(const std::string& name, const EntryResolver& resolve,
                                      const std::string& prefix) {
  // A rule instance's name gives the instance's own tag here, unlike objectTag, which gives its
  // feature. Any other name goes through objectTag.
  tag_t object = NULL_TAG;
  if (RuleInstance* r = findRule(session().model.workPart, name))
    object = r->tag;
  else
    object = objectTag(name, prefix);
  // A feature owned by a rule instance leads back to that instance, so its class's delete action
  // still runs.
  RuleInstance* inst = findRuleByTag(object);
  if (!inst)
    if (const Entity* e = viewObject(object))
      if (e->type == kTypeFeature) inst = findRuleByTag(e->owner);
  const RuleClass* c = inst ? findRuleClass(inst->ruleClass) : nullptr;
  // Only a class with a delete action gets the plug-in call; any other object goes straight to
  // deleteAsUser.
  if (c && !c->deleteAction.empty()) {
    const std::string action = c->deleteAction;
    const tag_t feature = inst->feature;
    record({{"call", action}, {"object", name}});
    void* address = resolve ? resolve(action) : nullptr;
    auto fail = [&](const std::string& what) {
      record({{"entry", action}, {"error", what}});
      throw RunError(prefix + action + ": " + what);
    };
    // `fail` records and throws, so a missing export stops the deletion before anything is
    // removed.
    if (!address) fail("the plug-in exports no entry of that name, the delete action of " + c->name);
    // The action receives the instance's feature tag, null and a zeroed status block, the same
    // call shape an edit entry gets.
    int status[3] = {0, 0, 0};
    int result = 0;
    guardedEntry(prefix, {{"entry", action}},
                 [&] { result = reinterpret_cast<ObjectEntry>(address)(feature, nullptr, status); }, fail);
    record({{"entry", action}, {"result", result}});
    // The delete action may have taken the instance with it.
    if (!findRuleByTag(object) && !viewObject(object)) return {};
  }
  // deleteAsUser deletes as the user would and returns the names of what went.
  return deleteAsUser(object);
}

}  // namespace

std::vector<std::string> deleteNamed(const std::string& name, const EntryResolver& resolve) {
  return deleteObject(name, resolve, "delete " + name + ": ");
}

// First pass: an entry the plug-in does not export stops the run before any entry has run. Second
// pass: each entry runs in order, with its start, its end and any error recorded.
void runSessionEntries(const SessionFile& file, const EntryResolver& resolve, const EntryHooks* hooks) {
  // A call the plug-in has no entry for is refused before any entry runs,
  // so that the entries before it leave nothing behind.
  int number = 0;
  for (const RunEntry& e : file.runs) {
    ++number;
    // Deletions, resolvable calls and entries with an argument problem are passed over here. The
    // argument problem is reported when the second pass reaches that entry.
    if (e.deletes || !entryArgumentsProblem(e).empty() || (resolve && resolve(e.call))) continue;
    const std::string what = "the plug-in exports no entry of that name";
    record({{"entry", e.call}, {"error", what}});
    throw RunError("entry " + e.call + " (run " + std::to_string(number) + "): " + what);
  }
  number = 0;
  for (const RunEntry& e : file.runs) {
    // `before` gets the entry's index from 0. `number` is raised to count from 1 only on the next
    // line.
    if (hooks && hooks->before) hooks->before(number);
    const std::string entry = e.deletes ? std::string("delete") : e.call;
    std::string prefix = (e.deletes ? "delete " + e.object : "entry " + e.call) + " (run " +
                         std::to_string(++number) + "): ";
    nlohmann::ordered_json head = {{"entry", entry}};
    if (e.deletes) head["object"] = e.object;
    auto fail = [&](const std::string& what) {
      nlohmann::ordered_json failed = head;
      failed["error"] = what;
      record(failed);
      throw RunError(prefix + what);
    };
    nlohmann::ordered_json start = {{"call", entry}};
    if (!e.object.empty()) start["object"] = e.object;
    record(start);
    // An entry called without the arguments it takes would read what is
    // not there: the session cannot be played as written.
    if (const std::string problem = entryArgumentsProblem(e); !problem.empty()) {
      nlohmann::ordered_json refused = head;
      refused["error"] = problem;
      record(refused);
      throw SessionFileError(prefix + problem);
    }
    // Each entry gets only its own answers, so answers a previous entry left unused cannot leak
    // into this one.
    user().clear();
    user().addAll(e.answers);
    if (e.deletes) {
      std::vector<std::string> removed;
      // The update that follows names what the deletion left out of date.
      guardedEntry(
          prefix, head,
          [&] {
            removed = deleteObject(e.object, resolve, prefix);
            // Runs inside the guard, so errors in reviewing the rules that the deletion left out
            // of date end this entry like the deletion's own.
            reviewRuleInputs();
          },
          fail);
      if (!user().done() && !user().sweep) fail("answer left over after the delete: " + user().describeNext());
      record({{"entry", entry}, {"object", e.object}, {"removed", removed}});
      // `after` gets the same index as `before`. A false return stops the remaining entries
      // without an error.
      if (hooks && hooks->after && !hooks->after(number - 1)) return;
      continue;
    }
    void* address = resolve ? resolve(e.call) : nullptr;
    if (!address) fail("the plug-in exports no entry of that name");
    const bool edit = isEditEntry(e.call);
    const bool integer = isIntegerEntry(e.call);
    int status[3] = {0, 0, 0};
    guardedEntry(prefix, head,
                 [&] {
                   // Edit entries get the named object's tag, a null and the status block, and
                   // their result is read from status[2].
                   if (edit) {
                     tag_t object = objectTag(e.object, prefix);
                     reinterpret_cast<ObjectEntry>(address)(object, nullptr, status);
                   } else if (integer) {
                     // An integer entry's return value is put where an edit entry leaves its
                     // result, so the two are reported and checked alike.
                     status[2] = reinterpret_cast<int (*)()>(address)();
                   } else {
                     reinterpret_cast<void (*)()>(address)();
                   }
                 },
                 fail);
    // The sweep's user may have left its script; what it did not use is
    // no failure of the run.
    if (!user().done() && !user().sweep) fail("answer left over after the entry returned: " + user().describeNext());
    nlohmann::ordered_json done = {{"entry", e.call}};
    if (edit || integer) done["result"] = status[2];
    // For example, an expected result of 0 with status[2] of 1 records "result 1, expected 0" and
    // ends the run.
    if (e.checkResult && status[2] != e.expectedResult) {
      std::string what = "result " + std::to_string(status[2]) + ", expected " + std::to_string(e.expectedResult);
      done["error"] = what;
      record(done);
      throw RunError(prefix + what);
    }
    record(done);
    if (hooks && hooks->after && !hooks->after(number - 1)) return;
  }
}

void saveSessionPart(const SessionFile& file) {
  // No "save": nothing is written. A relative name is taken from the current folder, not from the
  // session file's folder.
  if (file.save.empty()) return;
  try {
    savePart(session().model.workPart, file.save);
  } catch (const Corvane::Error::Exception& e) {
    throw RunError("save \"" + file.save + "\": " + e.what());
  }
}

// Gathers every problem first, then throws one RunError with one problem per line.
void checkSessionExpectations(const SessionFile& file) {
  std::string problems;
  if (!file.expectPart.empty()) {
    std::vector<std::string> differences = partDifferences(file.expectPart, savedPartJson(session().model.workPart));
    // The number of expected items checked is recorded even when there are no differences.
    const std::size_t checked = file.expectPart.count();
    nlohmann::json event = {{"expect_part", checked}};
    if (!differences.empty()) event["differences"] = differences;
    record(event);
    for (const std::string& d : differences) problems += (problems.empty() ? "" : "\n") + ("expect_part: " + d);
  }
  for (const ArmedFault& f : faultsNeverFired()) {
    const Fault& asked = f.fault;
    // For example, nth 3 with times 1 reads "call 3", while nth 2 with times 3 reads "calls 2 to
    // 4".
    std::string calls = asked.times == 1 ? "call " + std::to_string(asked.nth)
                                         : "calls " + std::to_string(asked.nth) + " to " +
                                               std::to_string(asked.nth + asked.times - 1);
    // f.first − nth is taken as the number of calls before the fault was armed. With first 5, nth
    // 2 and a call count of 4, this gives 1 call after setup.
    int made = callCount(asked.call.c_str()) - (f.first - asked.nth);
    problems += (problems.empty() ? "" : "\n") + ("host.fail: the fault on " + asked.call + " (" + calls +
                                                  ") never fired; the call was made " + std::to_string(made) +
                                                  (made == 1 ? " time" : " times") + " after setup");
  }
  if (!problems.empty()) throw RunError(problems);
}

// Setup, entries, save, then checks, in that order. Any step's exception skips the steps after it.
void playSession(const SessionFile& file, const EntryResolver& resolve) {
  applySessionSetup(file);
  runSessionEntries(file, resolve);
  saveSessionPart(file);
  checkSessionExpectations(file);
}

}  // namespace host
