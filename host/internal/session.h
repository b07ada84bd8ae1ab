// The host session: all host state a plug-in call can see or change. Tests
// build a fresh session each; the shell builds one per session file.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/mechanism.h"
#include "host/motion.h"

struct XS_application_s;  // host/sheet.cpp: the running spreadsheet application

namespace host {

class ScriptedUser;
struct ModelIndex;  // host/internal/modelindex.h

// An undo mark: where its step begins in the undo journal. Undoing to it
// undoes the journal's later entries, newest first.
struct UndoMark {
  int id = 0;
  std::string name;
  int visibility = 0;
  int importance = 0;
  std::size_t journalStart = 0;
  // Only while the journal is checked (Session::checkUndoJournal): the model
  // as it stood at the mark, compared with what undoing the journal gives.
  std::shared_ptr<const Model> checkCopy;
};

// One entry of the undo journal: a part of the model as it was before a
// change, enough to put it back. Objects and expressions are kept by their
// key (an absent value: the slot was empty); rule instances by their place
// in their part's list, which undoing in reverse order makes exact again;
// a whole part for its creation, removal or replacement; a part's own
// fields without its contents; the model's work and displayed part.
struct JournalEntry {
  enum Kind { kObject, kExpression, kRule, kRuleInserted, kRuleErased, kPart, kPartFields, kWorkParts };
  Kind kind = kObject;
  tag_t part = NULL_TAG;
  tag_t object = NULL_TAG;
  std::size_t index = 0;
  std::string name;
  std::shared_ptr<const Entity> entity;
  std::shared_ptr<const Expression> expression;
  std::shared_ptr<const RuleInstance> rule;
  std::shared_ptr<const Part> whole;  // kPart: the part; kPartFields: its fields, contents empty
  tag_t workPart = NULL_TAG, displayPart = NULL_TAG, workOccurrence = NULL_TAG;
};

// General vehicle defaults of the host's vehicle-design library, by role.
struct VehicleDefaults {
  int standard = 0;          // eyellipse standard revision index
  int vehicleClass = 0;      // 0 A, 1 B
  int seatPosition = 1;      // host seat position code (1 based, 0 = none)
  int eyellipsePercentile = 0;
  int headPercentile = 0;
  int transmissionType = 0;
  int maleFemaleRatio = 0;
  int occupant = 0;          // 0 the driver, any other value a passenger
  double backAngle = 25.0;   // A40
  double sgrp[3] = {3000.0, -370.0, 600.0};  // L31, W20, H70
  double prpX = 2200.0;      // L1
  double heelZ = 330.0;      // H8
  double seatHeight = 270.0; // H30
  double prpToSwc = 500.0;   // L6
  double heelX = 2150.0;     // L8
  double seatTrackTravel = 240.0;  // TL23
  double shoulderRoom = 1400.0;    // W3
  double steeringCenterY = -370.0; // W7
  double heelToSgrpX = 850.0;      // L53
  double steeringL11 = 400.0;      // L11, AHP to steering wheel centre, horizontal
  double steeringH17 = 620.0;      // H17, steering wheel centre above the AHP
  double steeringW9 = 380.0;       // W9, steering wheel diameter
  double steeringA18 = 23.0;       // A18, steering wheel angle, degrees
  double hipAngleA42 = 95.0;       // A42, hip angle, degrees
  double heelY = -370.0;           // W8
  double lumbarSupport = 0.0;      // L81
  double cushionAngle = 14.0;      // A27, degrees
  double pedalAngle = 52.0;        // A47, pedal plane angle, degrees
  // The seating layout: the occupant above is also the seating position
  // (0 driver, 1 outboard passenger, 2 inboard passenger).
  int driverSide = 0;               // 0 left-hand drive, 1 right-hand drive
  int positionsPerRow = 3;
  int rowCount = 4;                 // seat rows of the vehicle
  double rowSpacing = 850.0;        // fore-aft distance from one seat row to the next
  double dpointToFloor = 285.0;     // H56
  // Which occupant packaging features are made by default (1 made).
  int headOption = 1, seatDimOption = 1, hipTravelOption = 1, rearViewOption = 1;
  int floorCoveringOption = 1, kneeClearanceOption = 1, visionAngleOption = 1;
  int eecWindshieldDatumOption = 1, eecNoObstructionOption = 1, dpCheckerOption = 1;
  int stomachOption = 1, shinKneeOption = 1, seatlinesOption = 1;
  int visionFeatureOptions[4] = {1, 1, 1, 1};
  // Steering wheel.
  double steerTorsoClearance = 350.0;  // L7
  double steerThighClearance = 70.0;   // H13
  double rimSectionWidth = 30.0;       // rim cross-section width
  double rimSectionHeight = 35.0;      // rim cross-section height
  // Seat.
  double cushionDeflection = 30.0;       // SH32
  double seatbackHeight = 600.0;         // SH77
  double seatbackThickness = 100.0;      // SL14
  double cushionDepth = 480.0;           // SL9
  double effectiveCushionDepth = 430.0;  // SL10
  double cushionWidth = 500.0;           // SW16
  double cushionHeight = 120.0;
  // Hip-point travel.
  int hipTravelWhichWay = 0;      // 0 two-way, 1 four-way, 2 six-way
  double hipTravelLength = 240.0; // TL1
  double hipTravelHeight = 30.0;  // TH1
  double sgrpToRearLength = 200.0;  // TL2
  double sgrpToRearHeight = 20.0;   // TH2
  double seatTrackRiseAngle = 3.0;  // A19, degrees
  double hipTravelTlb = 0.0, hipTravelThc = 0.0, hipTravelThd = 0.0;
  // Rear view.
  double elbowRoom = 1450.0;     // W31
  double hipRoom = 1350.0;       // W5
  double beltHeight = 520.0;     // H25
  double armrestHeight = 220.0;
  double bodyWidthAtSgrp = 1750.0;  // W117
  double entranceHeight = 620.0;    // H11
  // Side view.
  double undepressedFloorCovering = 20.0;  // H67
  double depressedPercent = 50.0;          // per cent
  double kneeClearance = 60.0;             // L62
  // Vision angles, degrees.
  double a60_1 = 14.0, a60_2 = 10.0, a61_1 = 7.0, a61_2 = 5.0;
  // Class values (index 0 A, 1 B) that a reset by vehicle class applies.
  // Both classes keep the general SgRP, so that a class B vehicle's heel
  // point (SgRP height less H30, SgRP length less L53) is a valid one.
  double classBackAngle[2] = {25.0, 18.0};
  double classSeatHeight[2] = {270.0, 450.0};
  double classSgrpZ[2] = {600.0, 600.0};
  double classSgrpX[2] = {3000.0, 3000.0};
  double classHeelToSgrpX[2] = {850.0, 650.0};
};

// The mechanism of the open scenario as it articulates (host/mechanism.h):
// the motion services' open count, the
// drive joints' displacements and step sizes, and the state after each
// step of the articulation under way (sample 0 its start).
struct MechanismState {
  int motionOpen = 0;
  bool articulating = false;
  std::map<tag_t, double> displacement, stepSize;
  std::vector<std::map<tag_t, double>> samples;
  HK_MOTION_solver_params_s solver{0, 1e-6};
};

struct Session {
  Model model;
  tag_t nextTag = 1;
  std::vector<UndoMark> marks;
  int nextMarkId = 1;
  // The changes made since the oldest mark, in order (host/undo.h), and
  // what the current step (since the newest mark) has kept already, so that
  // a part of the model changed again in one step is kept once.
  std::vector<JournalEntry> journal;
  std::set<std::pair<tag_t, tag_t>> stepObjects;
  std::set<std::pair<tag_t, std::string>> stepExpressions;
  std::set<std::pair<tag_t, std::size_t>> stepRules;
  std::set<tag_t> stepParts, stepPartFields;
  bool stepWorkParts = false;
  // Calls under way that take back their own changes if they fail
  // (host::ModelSavepoint): the journal keeps changes while one is open, also
  // with no mark set.
  int savepoints = 0;
  // Whether each mark also keeps a copy of the model to check the journal
  // against when undone (TESSUN_CHECK_UNDO in the environment turns it on).
  bool checkUndoJournal = false;
  int undoLocked = 0;
  // Objects logged for undo in the current undo step (since the newest mark).
  std::vector<tag_t> undoLog;
  // Debug tokens the plug-in registered, in order; they change nothing.
  std::vector<std::string> debugTokens;
  bool udfLoadConfigured = false;  // the user-defined-feature library's loading is configured

  std::map<std::string, std::string> customerDefaults;
  std::map<std::string, std::string> env;
  VehicleDefaults vehicle;
  nlohmann::json outputs = nlohmann::json::object();  // stand-in overrides

  std::vector<ArmedFault> faults;
  // How many times each fault point was called; looked up by a plain name
  // (std::less<>), so that counting a call copies no name.
  std::map<std::string, int, std::less<>> calls;
  // What the fault sweep reads of a run with a fault armed: whether one has
  // fired, whether the model was then still as the newest undo mark keeps it
  // (nothing begun since the mark that a recovery would have to undo), the
  // undo marks open when the first one fired, and the marks undone to since
  // then, in order. A recovery that rolls back what the failed call began
  // undoes to a mark it had set before the call.
  bool faultFired = false;
  bool unchangedSinceMarkAtFault = false;
  std::vector<int> marksOpenAtFault;
  std::vector<int> marksUndoneAfterFault;

  std::unique_ptr<ScriptedUser> user;
  // Look-ups of the model by name, kept beside it (host/internal/modelindex.h).
  std::unique_ptr<ModelIndex> index;
  // The transcript: kept here, or, once a writer takes it (the shell's),
  // handed to the writer event by event and not kept.
  nlohmann::json transcript = nlohmann::json::array();
  std::function<void(const nlohmann::json&)> transcriptWriter;

  std::vector<std::string> helpContexts;
  int selectionScopes = 0;
  // The work coordinate system (host/sketch.h): its origin and its rows X,
  // Y and Z; the absolute system until something reorients it.
  double wcsOrigin[3] = {0, 0, 0};
  double wcsMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int apiDepth = 0;          // programming-interface bracket depth
  int userExitDepth = 0;
  int runtimeMode = 5;
  // The rule engine (host/rules.h): how deep it is in creating rules, and
  // the instance whose rule it evaluates (0 none).
  int ruleCreateDepth = 0;
  tag_t ruleCaller = NULL_TAG;
  std::string status;
  bool working = false;  // the busy indicator (MT_set_working_indicator)
  std::string prompt;
  std::vector<std::string> listing;
  bool listingOpen = false;      // the listing window is open
  bool listingLineOpen = false;  // its last line waits for the rest of its text
  // Keys of the user-controlled messages the user switched off (host/ui.h).
  std::set<std::string> messagesSwitchedOff;
  std::string tempDir;       // the session's temporary folder, removed with the session
  std::string lastExpressionErrorText;
  tag_t lastExpressionErrorPart = NULL_TAG;
  int nextUniqueFile = 1;
  // Temporary display (host/display.h): what is drawn now, the next label
  // and the label open for drawing; entities logged for deletion.
  nlohmann::json temporaryDisplay = nlohmann::json::array();
  int nextDisplayLabel = 1;
  int openDisplayLabel = 0;
  std::vector<tag_t> deleteLog;
  // Rule instances a writer is replacing: some of their parameters deleted
  // (KBL_delete_instance_rule) and the instance not yet made again. The
  // model update does not judge their inputs from what is left half
  // written; the next build of the instance, or an undo, ends it.
  std::set<tag_t> rulesBeingRewritten;
  // Part loading (host/partload.h): the component load option, and the
  // files of parts closed in this session by tag, so they can be loaded again.
  int loadComponents = 1;
  std::map<tag_t, std::string> closedPartFiles;
  // Blanking (host/groups.h): the blank status of objects, 1 blanked;
  // display state kept beside the model, objects not listed are shown.
  std::map<tag_t, int> blankStatus;
  // Host memory whose release call failed (a fault): the host keeps it, by
  // its address, until the session ends or a later release succeeds, so a
  // failed release is no leak of the caller's.
  std::map<const void*, std::function<void()>> keptAfterFailedRelease;
  // Motion and clearance (host/motion.h): the scenario open now and the
  // clearance navigator open now, none when null.
  // Whether the motion service counts its mechanism as initialised.
  bool mechanismInitialized = false;
  std::unique_ptr<SFMOD_scen_ui_s> scenario;
  std::unique_ptr<CLNAV_nav_s> clearanceNavigator;
  // The interactive spreadsheet (host/sheet.h): the application running
  // now, none when null.
  std::shared_ptr<XS_application_s> spreadsheet;
  int nextSpreadsheetId = 1;
  // The clearance service's print callback and its data (host/clearance.h).
  void (*clearancePrint)(void* data, const char* text) = nullptr;
  void* clearancePrintData = nullptr;
  MechanismState mechanism;
  // Display switched off (host/display.h, HK_DISP_set_display): how many
  // switches off are still open.
  int displaySuppressed = 0;

  Session();
  ~Session();
};

Session& session();
// Ends the current session (deleting what the plug-in left alive and
// removing its temporary folder) and starts a new, empty one.
void resetSession();
// Ends the current session as resetSession does, without starting another
// until session() is next asked for one.
void endSession();

// The next tag, in order.
tag_t newTag();

// Records one transcript event.
void record(const nlohmann::json& event);
// The same, taking the event's own value: a dialog's event carries all its
// items, so the transcript keeps it without a copy.
void record(nlohmann::json&& event);
// Hands the transcript to a writer: the events kept so far, then each event
// as it is recorded; the session keeps none of them any more.
void writeTranscriptTo(std::function<void(const nlohmann::json&)> writer);

// Part helpers.
Part& workPart();
Part* findPart(tag_t part);
// The object of a tag, to change: the undo journal keeps it first. Null
// when no part holds it.
Entity* findObject(tag_t tag);
// The object of a tag, to read: nothing is journaled, so reading a large
// body costs no copy of it. Null when no part holds it.
const Entity* viewObject(tag_t tag);
// model: a new part, made the work and displayed part when `makeWork`.
tag_t newPart(const std::string& name, int units, bool makeWork = true);
// model: a new object in a part; returns its tag. Raises 630001 for a tag
// of no part, and 630007 for an object holding a number that is not finite
// (its position, further geometry or mesh), nothing made: a call that
// returns codes checks what it makes first and returns the code itself.
tag_t addObject(tag_t part, Entity object);
// model: removes an object from its part.
void removeObject(tag_t tag);
// model: closes a loaded part: its stored objects are deleted, it leaves the
// model (its file stays known by tag), and a work or displayed part closed
// is replaced as base_Part_Close says.
void closePart(tag_t part);

// The environment variable of the session, null when unset.
const char* envValue(const char* name);

}  // namespace host

