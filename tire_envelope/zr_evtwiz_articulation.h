// The articulation runs of the motion group: the two-driver run over the
// driver graph's positions, and the five-link axle's jounce run, roll runs
// and the roll displacement search. Every run opens and closes the host's
// motion services and its articulation, traces the spindle axis and writes
// the traced positions to the spindle file when one is given (a null file
// is not written); on every way out, a host failure's too, the trace goes
// and the articulation and the motion services are ended. Host failures
// are raised, except a failing articulation step, which is reported and
// ends the stepping with the motion result's `failed` set.
#pragma once

#include "host/mechanism.h"
#include "tire_envelope/zr_evtwiz_motion.h"

// The joints a five-link run moves and measures, and (from the template)
// the two points whose difference is the axle's reference direction.
struct ZR_EVTWIZ_five_link_joints_s {
  tag_t shock1, shock2;        // the two shock drivers
  tag_t measured1, measured2;  // the two measured joints
  bool fromTemplate;
  double reference[2][3];
};

// The template's joints: the first two and the seventh and eighth joints of
// the module's five-link record, and as reference points its wheel
// centreline point and that point's mirror through the record's mirror
// plane, the one of smaller y second (the reference direction, second
// minus first, points to -Y as the traced spindle's direction does).
ZR_EVTWIZ_five_link_joints_s ZR_EVTWIZ_five_link_template_joints();
// A scenario's four joints in the driver step's order: left shock, right
// shock, left bumper, right bumper.
ZR_EVTWIZ_five_link_joints_s ZR_EVTWIZ_five_link_scenario_joints(const tag_t joints[4]);

// |n| articulation steps, forward for positive n. A step that does not
// converge is reported (3185001 "Articulation failed") and its code
// returned; *done counts the steps made. 0 when all were made.
int ZR_EVTWIZ_articulate_steps(int n, int* done);

// The positions of the driver graph stepped through, the X driver joint 1
// with `xToY` (joint 2 without), one articulation step per position.
// Returns the host's result of ending the articulation, 0: an end that
// fails is a host failure and raised, as the run's other host failures
// are, rather than a motion generated silently short; a step that fails
// sets `failed`, stops the stepping and is told in the solver's failure
// dialog.
int ZR_EVTWIZ_run_two_driver_motion(const char* spindleFile, tag_t axis, tag_t joint1, tag_t joint2, int graph,
                                    bool xToY, double su, double sl, int ns, double ju, double jl, int nj,
                                    double percent, double locationA, double locationB, tag_t sketch);

// Both shock drivers together from the motion result's rebound to its
// jounce in `steps` positions; travels: the jounce and rebound travel of
// measured joint 1, then of measured joint 2 (left as they were when a step
// failed). Returns the host's result of ending the articulation, 0 (an
// end that fails is raised).
int ZR_EVTWIZ_run_five_link_jounce(const char* spindleFile, const char* jointsFile, tag_t axis, int steps,
                                   const ZR_EVTWIZ_five_link_joints_s& src, double travels[4]);

// The roll of one side: the shock displacement that gives the roll angle,
// a sweep to it, the displacement of the measured joint that brings the
// spindle back parallel to the axle and a sweep to that. results: the two
// displacements when both were found. Returns 0, -1 when the roll angle
// cannot be reached, or a failing step's code (an articulation whose end
// fails is raised, so that side 2 is not left out unsaid).
int ZR_EVTWIZ_run_five_link_roll(const char* spindleFile, const char* jointsFile, tag_t axis, int side, int steps,
                                 double rollAngle, double jounceTravel, double reboundTravel,
                                 const ZR_EVTWIZ_five_link_joints_s& src, double results[2]);

// The search of the searched driver's value between start and end (the held
// driver at heldValue) at which the traced spindle makes `target` with the
// axis: mode 0 an angle in degrees reached from below, mode 1 the smallest
// angle (radians, target 0). Returns 0 with *found, -1 when it cannot
// bracket or converge, or a failing step's code.
int ZR_EVTWIZ_search_roll_displacement(int mode, int steps, double target, tag_t searched, tag_t held, double start,
                                       double end, double heldValue, const double axis[3], double* found,
                                       double tolerance, const HK_MOTION_trace_desc_s& description,
                                       ZR_EVTWIZ_motion_results_s* m);

// Every drive joint free (driver kind 0), the two shock drivers moved
// (kind 4).
void ZR_EVTWIZ_restore_five_link_drivers(const ZR_EVTWIZ_five_link_joints_s& src);
