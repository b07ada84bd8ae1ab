// The session model: parts with their objects, rule instances and
// expressions. It is a plain value, so that undo marks can keep a copy of it
// and restore it exactly, and so that a saved part is its JSON form. The
// emulator's own (host/model.h is what the plug-in sees); plug-in code never
// includes it.
#pragma once

#include <climits>

#include <nlohmann/json_fwd.hpp>

#include "host/model.h"

namespace host {

// Host entity types the plug-in relies on, by number.
enum EntityType {
  kTypePart = 1,
  kTypePoint = ZR_TYPE_POINT,
  kTypeLine = ZR_TYPE_LINE,
  kTypeArc = 5,
  kTypeCsys = 45,
  kTypeMatrix = 55,                 // an orientation matrix object (host/csys.h)
  kTypeCurve = ZR_TYPE_CURVE,       // curves a curve rule can hold
  kTypePlane = ZR_TYPE_PLANE,       // plane objects: the same number; see host/plane.h
  kTypeSolid = ZR_TYPE_SOLID,       // subtype 0 a solid body, 2 a face
  kTypeComponent = ZR_TYPE_COMPONENT,   // a part occurrence in an assembly
  kTypeFeature = ZR_TYPE_FEATURE,
  kTypeDatumAxis = 196,
  kTypeSmartCollector = ZR_TYPE_SMART_COLLECTOR,
  kTypeExpression = 7,
  kTypeValidation = 300,
  kTypeBuilder = 301,
  kTypeGroup = 15,
  kTypeStepExpression = 302,
  kTypeValidationChecker = 303,      // a checker of a validation object
  kTypeValidationRequirement = 304,  // a requirement of a validation object
  kTypeValidationResult = 305,       // a checker's check result
};
enum SolidSubtype { kSolidBody = ZR_SOLID_BODY, kSolidFace = ZR_SOLID_FACE };

struct Entity {
  tag_t tag = NULL_TAG;
  int type = 0;
  int subtype = 0;
  std::string name;
  tag_t part = NULL_TAG;            // owning part
  double pos[3] = {0, 0, 0};        // point position, csys origin
  std::vector<double> data;         // further geometry (csys matrix, ...)
  std::vector<tag_t> children;      // faces of a body, objects of a rule
  std::vector<std::string> rules;   // selection rules of a smart collector
  tag_t occurrenceOf = NULL_TAG;    // an occurrence: the object it shows
  tag_t partOccurrence = NULL_TAG;  // an occurrence: its component
  // A component: the file of the part it shows, where that part is opened
  // when it is not loaded (saved as "part_file"; read relative to the
  // saved part's folder, kept as the full name).
  std::string partFile;
  tag_t owner = NULL_TAG;           // a feature: its rule's instance part
  // A feature a feature builder committed: the builder class's type name
  // and the builder's properties as rule-language literals, in the order
  // the class declares them.
  std::string builder;
  std::vector<std::pair<std::string, std::string>> properties;
  // Such a feature that the model update found out of date: what it lost
  // of its inputs, "" while it is up to date (saved as "out_of_date").
  std::string outOfDate;
  // A body's triangle mesh: its vertices (x, y, z each) and its triangles
  // (three vertex indexes each). Saved as "mesh": {"vertices": [[x, y, z],
  // ...], "triangles": [[i, j, k], ...]}; a body without one saves none.
  std::vector<double> meshVertices;
  std::vector<int> meshTriangles;
  int layer = 1;
  int color = 1;
  bool alive = true;
  bool operator==(const Entity& o) const;
};

struct RuleParam {
  std::string name;
  std::string value;  // the rule-language literal as written
  bool child = false;  // added as a child rule of an existing instance
};

struct RuleInstance {
  tag_t tag = NULL_TAG;  // the instance itself, as knowledge links name it
  std::string name;
  std::string ruleClass;
  std::string parent;  // "root:" for top-level instances
  std::vector<RuleParam> params;
  // What the host rule class computed: parameters of its own that the
  // plug-in reads back but never writes.
  std::vector<RuleParam> outputs;
  tag_t feature = NULL_TAG;
  bool operator==(const RuleInstance& o) const;
};

struct Expression {
  std::string name;
  std::string formula;
  std::string unitType;
  // Made by the rule engine for a child rule of an instance: a child-rule
  // expression (older parts hold them). The saved form marks it
  // "child_rule": true; an expression saved without the mark is none.
  bool childRule = false;
  // An output expression whose instance was deleted: the expressions stay,
  // and each keeps the name and class of the instance whose output it was,
  // so that what refers to it can tell what it followed (while the
  // instance lives, its output names the expression, and both are empty).
  // Saved as "output_of" and "output_of_class"; an expression saved
  // without them is no deleted instance's.
  std::string outputOf{};
  std::string outputOfClass{};
  bool operator==(const Expression& o) const;
};

// The highest tag a saved part may hold: the session gives out new tags
// after the highest one loaded, so a part cannot hold tags up to the end of
// the 32-bit range without new objects wrapping round to the tags of old ones.
constexpr tag_t kMaxSavedTag = 0x7FFFFFFF;

// Where older parts kept the increments of their object number: with the
// automatic-name counters, under a name no class has.
constexpr const char* kLegacyObjectNumberKey = "<object number>";

struct Part {
  tag_t tag = NULL_TAG;
  std::string name;
  std::string file;
  int units = 0;  // 0 millimetre, 1 inch
  bool ruleEngineReady = false;
  int workLayer = 1;
  std::map<tag_t, Entity> objects;
  std::vector<RuleInstance> rules;                // in creation order
  std::map<std::string, Expression> expressions;  // by name
  std::map<std::string, int> autoNameCounters;    // automatic names per class
  // The last object number of the part's rule-instance manager: it grows
  // with each rule instance made in the part and each increment, never goes
  // back when an instance is deleted (only an undo takes it back), and is
  // saved as "last_object_number". A part saved without it starts from the
  // count of its instances plus the increments it kept under the automatic
  // name kLegacyObjectNumberKey, which the reading folds in. Either way a
  // part read starts past every number a live instance's name carries
  // ("%Tire_Envelope_5": 6 at least), so that a name made from the number
  // never falls on a live instance. It stops at kObjectNumbersUsedUp, one
  // past the largest whole number (a live "%Tire_Envelope_2147483647"
  // puts it there): no number is left to hand out, and the ask and the
  // increment are refused.
  long long lastObjectNumber = 0;
  // The simple names of the files the part was known by before its current
  // one (its name before its first save included), saved as
  // "earlier_files": a persistent handle given out under one of them still
  // names the part's object after the part was saved under another name.
  std::vector<std::string> earlierFiles;
  // The names the part's objects and expressions bore when it was read
  // (with the instances whose outputs the expressions were): what a delete
  // left before the part was saved still carries the numbers of the names
  // it was made from, which an older part's automatic-name counters do not
  // hold. Not saved; it does not change while the part is open, so no
  // undo or comparison looks at it.
  std::vector<std::string> namesWhenRead;
  bool operator==(const Part& o) const;
  // Whether the two parts are equal but for what their saved form leaves
  // out (the file, whether the rule engine is ready): parts of equal
  // contents have equal saved forms, which cost far more to compare.
  bool sameContents(const Part& o) const;
};

// The file text a persistent handle carries for a part: the simple name of
// its file (without folder), its name while it has none.
std::string partFileName(const Part& part);
// Whether a handle's file text names the part: its current file or one it
// was known by before.
bool partKnownAs(const Part& part, const std::string& file);
// The part's earlier file names once it is saved as `path`: the name it
// has now joins them, the new one leaves them.
std::vector<std::string> earlierFilesAfterSave(const Part& part, const std::string& path);

// The last object number of a part that has given every whole number.
constexpr long long kObjectNumbersUsedUp = static_cast<long long>(INT_MAX) + 1;

// Advances a part's last object number by one; it stops at
// kObjectNumbersUsedUp rather than wrapping round to numbers already given.
void advanceObjectNumber(Part& part);

struct Model {
  std::map<tag_t, Part> parts;
  tag_t workPart = NULL_TAG;
  tag_t displayPart = NULL_TAG;
  tag_t workOccurrence = NULL_TAG;  // the work part's component, 0 at the top
  bool operator==(const Model& o) const;
};

// A part's JSON form that cannot be read: what() names the place, such as
// "objects[2].pos must be a list of 3 numbers".
class PartFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// JSON form of a part and back; the object-manager objects travel under their
// class and schema names (see om.h). partFromJson checks every field it
// reads and throws PartFormError for one of the wrong kind or length.
nlohmann::json partToJson(const Part& part);
Part partFromJson(const nlohmann::json& j);

}  // namespace host
