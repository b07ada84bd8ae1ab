// The tire envelope rule instance (%kz_zr_evt_envelope) as the finish
// writes it and an edit reads it back: every input of the wizard gathered
// into one record, the instance's value text, and the child parameters
// declared once as rows (name, literal form, field, condition) that both
// the writer and the edit reader walk.
#pragma once

#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "host/model.h"

namespace Corvane {
class ZR_EVTWIZ_app;
}

// Every input the envelope rule holds, as the wizard's groups and steps
// and the module state give it. The flags below the values are the rows'
// conditions, settled from the values (ZR_EVTWIZ_settle_inputs).
struct ZR_EVTWIZ_envelope_inputs_s {
  // Welcome and Construct Study.
  bool motionEnvelope = true;
  bool clearanceBrowser = true;
  std::vector<std::string> comment;
  int partOption = 0;
  int studyPartUnit = 1;
  std::string studyPart;
  std::string masterPart;
  // Object Definition.
  int definition = 0;
  int profileOption = 0;
  std::string profilePart;
  int profileSelIndex = 0;
  int rimOption = 0;
  double rimDiameter = 0.0;
  bool rimMirror = false;
  int objFilter = 0;
  std::vector<tag_t> tireObjs;
  tag_t intPlane = NULL_TAG;
  std::vector<tag_t> profileCurves;
  double wheelOffset = 0.0;
  tag_t tireCsys = NULL_TAG;
  // Motion Path.
  int motionOption = 0;
  std::string spindleFile;  // the selection step's existing spindle file
  std::string motionFile;   // the motion group's motion file
  std::vector<tag_t> spindles;
  std::string spindleDesignHandle;
  int wheelEnd = 0;
  std::vector<tag_t> spinLines;
  std::string spindleHandle;
  int selIndex1 = 0;
  int selIndex2 = 0;
  int templateType = 0;
  bool scenarioSave = false;
  // The template's points in the vehicle coordinate system, in the order
  // the template kind writes them, its mirror plane's vector and its flags.
  double templatePoints[19][3] = {};
  double templateVector[3] = {0.0, 0.0, 0.0};
  bool templateFlags[3] = {false, false, false};
  std::vector<tag_t> centerLineCurves;
  std::vector<tag_t> rightLineCurves;
  std::string scenarioName;
  int selectionIndex = 0;
  std::string itemName;
  double rollAngle = 0.0;
  double shockJounce = 0.0;
  double shockRebound = 0.0;
  int shockSteps = 0;
  int graphNo = 0;
  std::string steeringJointName;
  std::string jouceJointName;
  bool xToY = false;
  int steeringSteps = 0;
  double steeringUpper = 0.0;
  double steeringLower = 0.0;
  int jouceSteps = 0;
  double jouceUpper = 0.0;
  double jouceLower = 0.0;
  double locationA = 0.0;
  double locationB = 0.0;
  double locPercent = 0.0;
  std::string sketchHandle;
  double spindlePoint[3] = {0.0, 0.0, 0.0};
  double wheelPoint[3] = {0.0, 0.0, 0.0};
  std::vector<double> xyValues;  // X, Y pairs of the wheel positions
  // Envelope Options and Finish.
  double concavSens = 0.0;
  double angleStart = 0.0;
  double angleEnd = 0.0;
  bool envelopeOffset = false;
  bool customerOffset = false;
  double offsetLeft = 0.0, offsetUp = 0.0, offsetRight = 0.0, offsetBottom = 0.0, offsetInboard = 0.0,
         offsetOutboard = 0.0;
  bool outputListWin = false;
  // Tire Body and Clearance Browser.
  bool newTireBody = false;
  std::string movingHandler;
  std::string tirePartName;
  std::vector<tag_t> compObjs;
  std::vector<tag_t> solidObjs;
  int clrFilter = 0;
  std::vector<double> zoneOffsets;

  // The rows' conditions.
  bool motion = false, studyPartRows = false, profile = false, profileFromPart = false, bodies = false;
  bool hasTireObjs = false, hasIntPlane = false, hasProfileCurves = false, hasTireCsys = false;
  bool spindleFileMotion = false, hasSpindles = false, spinLinesMotion = false, hasSpinLines = false;
  bool scenarioMotion = false, scenarioFiveLink = false, templateMotion = false;
  bool macpherson = false, shortLongArm = false, fiveLinkTemplate = false;
  bool hasCenterLines = false, hasRightLines = false;
  bool driver = false, scenarioDriver = false, fiveLink = false, twoDrivers = false, jouceStepsRow = false;
  bool graph4 = false, notGraph4 = false, graph5 = false, hasXyValues = false;
  bool clearance = false, hasMovingHandler = false, tireBodyPart = false, hasCompObjs = false,
       hasSolidObjs = false, hasZoneOffsets = false;
};
using ZR_EVTWIZ_envelope_row = tessun::ParamRow<ZR_EVTWIZ_envelope_inputs_s>;

// Settles the rows' conditions from the values.
void ZR_EVTWIZ_settle_inputs(ZR_EVTWIZ_envelope_inputs_s* inputs);

// The child parameters of the instance, in the order the finish writes
// them: those of the motion envelope, then those of the clearance browser.
const std::vector<ZR_EVTWIZ_envelope_row>& ZR_EVTWIZ_envelope_rows();
// The rule engine's parameter class a row is written as.
const char* ZR_EVTWIZ_parameter_class(const char* name, tessun::Literal literal);

// Gathers every input from the running wizard and the module state; the
// template points are mapped into the application's vehicle coordinate
// system. Host failures are raised.
void ZR_EVTWIZ_gather_inputs(Corvane::ZR_EVTWIZ_app* app, ZR_EVTWIZ_envelope_inputs_s* inputs);

// The tire-envelope defaults the instance's value holds.
struct ZR_EVTWIZ_envelope_defaults_s {
  int layerOption = 1, wireframeLayer = 1, section1Layer = 1, surfaceLayer = 101, profileLayer = 201,
      spindleLineLayer = 200, wheelCsysLayer = 1, templateGeometryLayer = 1;
  double trimDistSpindle = 75.0;
  double surfaceTol = 1.0;
};
// Reads them from the defaults file for the work part's units (inch keys
// for units 2); a key that gives no layer, or no positive length, keeps its
// built-in value.
ZR_EVTWIZ_envelope_defaults_s ZR_EVTWIZ_read_envelope_defaults(int units);

// A text as a string literal of the rule language, whole and escaped: with
// product-data management through the host's conversion, otherwise the
// library's own (the two agree). Host failures are raised.
std::string ZR_EVTWIZ_string_literal(const std::string& text);

struct ZR_EVTWIZ_profile_table_s;
// The profile table's points as the rule's "tire_points" list: "{ " then
// "{ x, y }, " per point, the last "{ x, y } ", then "}" (at most 100).
std::string ZR_EVTWIZ_tire_points_list(const ZR_EVTWIZ_profile_table_s* table);
// The table's offset sections as the rule's "offvalues" list: "{ ", each
// section "{ angle, value, ... }" separated by ", ", then " }" (at most 36
// sections of 80 values).
std::string ZR_EVTWIZ_offset_sections_list(const ZR_EVTWIZ_profile_table_s* table);

// The instance's value text: "{ class, %kz_zr_evt_envelope, ... }" with the
// comment, motion file, profile points, smoothness, radial angles, wheel
// offset, rim, offsets (when on) and the defaults.
std::string ZR_EVTWIZ_envelope_value(const ZR_EVTWIZ_envelope_inputs_s& inputs,
                                     const ZR_EVTWIZ_envelope_defaults_s& defaults);

// The value text of an instance that only holds the inputs of a run
// without the motion envelope: "{ class, %kz_zr_evt_envelope, comment, ...
// }" with the comment alone, from which the rule class builds nothing.
std::string ZR_EVTWIZ_inputs_holder_value(const ZR_EVTWIZ_envelope_inputs_s& inputs);

// Writes the child parameters the rows give for the inputs under the
// instance path `parent` ("Root:NAME:"): with `motion` those of the motion
// envelope (with the spindle lists), with `clearance` those of the
// clearance browser. A rule engine's non-zero result is raised.
void ZR_EVTWIZ_write_envelope_parameters(const std::string& parent, const ZR_EVTWIZ_envelope_inputs_s& inputs,
                                         bool motion, bool clearance);

// The edit reader: fills the wizard and the module state from the edited
// instance's parameters (mode 1 only) and marks every restored step done.
// A missing parameter leaves its default; other failures are raised.
void ZR_EVTWIZ_read_envelope_rule(Corvane::ZR_EVTWIZ_app* app, int mode, tag_t instance);
