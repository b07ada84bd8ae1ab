// The tire body of the tire envelope wizard and what it serves: the tire-body
// part with its rule and its one-position spindle file, the tire moved to a
// wheel position of the spindle file, and the clearance datasets the finish
// sets up for the envelope and the moving tire body.
#pragma once

#include <string>

#include "host/model.h"
#include "tire_envelope/zr_evtwiz_classes.h"

// The groups of the wizard by index, and a group or step of the running
// wizard by index (null when it is not of the class asked).
enum ZR_EVTWIZ_group_index {
  ZR_EVTWIZ_WELCOME_GROUP = 0,
  ZR_EVTWIZ_STUDY_GROUP = 1,
  ZR_EVTWIZ_OBJECT_GROUP = 2,
  ZR_EVTWIZ_MOTION_GROUP = 3,
  ZR_EVTWIZ_ENVELOPE_GROUP = 4,
  ZR_EVTWIZ_TIRE_BODY_GROUP = 5,
  ZR_EVTWIZ_CLEARANCE_GROUP = 6,
  ZR_EVTWIZ_FINISH_GROUP = 7
};

template <class T>
T* ZR_EVTWIZ_group_at(const Corvane::WIZARD_app* app, int group) {
  return app ? dynamic_cast<T*>(app->getGroupAtIndex(group)) : nullptr;
}

template <class T>
T* ZR_EVTWIZ_step_at(const Corvane::WIZARD_app* app, int group, int step) {
  Corvane::WIZARD_step_group* g = app ? app->getGroupAtIndex(group) : nullptr;
  return g ? dynamic_cast<T*>(g->getStepAtIndex(step)) : nullptr;
}

// Sets an unnamed undo mark (visibility 1) and returns it; a failure is
// reported as the internal error "Failed to set UNDO mark - code %d" of
// `source` and 0 is returned, the caller going on without the mark.
int ZR_EVTWIZ_set_temporary_mark(const char* source, int line);
// Undoes to a temporary mark and deletes it, quietly (the caller is already
// handling a failure); nothing for mark 0.
void ZR_EVTWIZ_roll_back_temporary_mark(int mark);
// Deletes a temporary mark, keeping the changes made after it; a failure is
// reported as an internal error of `source` and the caller goes on.
void ZR_EVTWIZ_end_temporary_mark(int mark, const char* source, int line);

// ---- spindle data ---------------------------------------------------------------

// The outboard spindle direction of a wheel point W and a spindle point S: W
// - S when W lies at least as far from the vehicle's centre plane as S (its
// y not below S's y minus 1e-10, the y values given by the caller), else S -
// W; made a unit vector (a zero vector stays zero).
void ZR_EVTWIZ_outboard_direction(const double wheel[3], const double spindle[3], double wheelY, double spindleY,
                                  double unit[3]);

// ---- the tire-body part ---------------------------------------------------------

// Writes the one-position spindle file from the first record of the
// wizard's spindle file: 0 with its path and the record's first (W) and
// second (S) point, or -1 when the spindle file cannot be opened or its
// first record is bad (the user told of a bad record; the path empty). A
// failure to protect the written file is raised.
int ZR_EVTWIZ_write_one_position_spindle_file(const char* spindleFile, std::string* path, double wheel[3],
                                              double spindle[3]);

// Makes the tire-body part of a file name: 0 with the part, or the host's
// code (the user told "Create Part" / "Creating new file fails" when a new
// part file cannot be made without product-data management).
int ZR_EVTWIZ_create_tire_body_part(const char* name, tag_t* part);

// Writes the `%evt_tirebody` rule in the work part, mode 1 for a part that
// existed before (the output curves of the previous rule are deleted after
// the update), 0 for a new one. Returns the rule creation's status, the
// body the rule built (0 until found) and the first record's W and S
// ((0,0,0) when the spindle file could not be read).
int ZR_EVTWIZ_create_tire_body_rule(Corvane::ZR_EVTWIZ_analysis_group* group, int mode, tag_t* body, double wheel[3],
                                    double spindle[3], bool* readSpindle);

// The value of the `%evt_tirebody` rule from its inputs (the rule-language
// list of name/value pairs). `motionFile` empty leaves the motion_file pair
// out.
struct ZR_EVTWIZ_tire_body_inputs_s {
  std::string motionFile;
  double concavSens = 0.0;
  double angleStart = 0.0;
  double angleEnd = 0.0;
  bool profile = false;  // Definition 1: the tire as a 2D profile
  double rimDiameter = 0.0;
  bool rimMirror = false;
  bool envelopeOffset = false;
  bool inch = false;  // the work part's unit system is 2
};
std::string ZR_EVTWIZ_tire_body_rule_value(const ZR_EVTWIZ_tire_body_inputs_s& inputs);

// ---- the tire at a wheel position ---------------------------------------------

// Moves the tire-body instance to position `index` of the spindle file
// (origin W_i + s·u_i, rotation carrying the design frame onto position i's)
// inside its own undo mark; nothing happens when the file cannot be read.
void ZR_EVTWIZ_move_tire_body_to_position(const char* spindleFile, int index, double shift, tag_t instance);
// Moves (or, with `add`, first adds) the copy of the user's tire component so
// that its wheel point w lies at W_i + s·u_i and its spindle direction (p to
// w) along u_i.
void ZR_EVTWIZ_move_tire_body_copy_to_position(const char* spindleFile, double shift, tag_t occurrence, bool add,
                                               int index, const double wheel[3], const double spindle[3],
                                               tag_t* instance);
// Adds the copy "tire_body_copy" of the tire occurrence's part to the work
// part: 0 with its instance, -1 when no instance was made.
int ZR_EVTWIZ_add_tire_body_copy(const double wheel[3], const double spindle[3], tag_t occurrence, tag_t* instance);

// ---- clearance at finish --------------------------------------------------------

// The clearance set-up of a finish that asked for the clearance browser,
// run after the finish's own undo mark is gone: the "tire_envelope" and
// "tire_body" datasets of the work part and the clearance browser on them.
// A host failure while building a dataset is undone to that dataset's
// temporary mark, reported and raised.
void ZR_EVTWIZ_setup_clearance(Corvane::ZR_EVTWIZ_app* app);
