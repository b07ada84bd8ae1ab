// The tire envelope wizard's spindle files: the two writers of a motion
// generation (a traced spindle axis, or the user's spindle lines) and the
// check of a spindle file the user brings.
//
// A spindle file holds one wheel position a line, "%f %f %f %f %f %f": the
// wheel end and then the spindle end of the spindle axis, absolute
// coordinates in part units. The host reads it back (host/spindle.h).
#pragma once

#include "host/model.h"

// Whether an object is a line or a spline, the curves a spindle can be.
// Host failures are raised.
bool ZR_EVTWIZ_is_line_or_spline(tag_t curve);

// The end points of a line or spline: its points at the start and at the
// end of its parameter range. Host failures are raised.
void ZR_EVTWIZ_ask_curve_ends(tag_t curve, double start[3], double end[3]);

// Writes the spindle file of a traced spindle axis: the design record of
// `axis` (a line or spline; only while the motion result's five-link flag
// is clear, or with `mode` 0), then one record per trace sample 0 to
// `steps`, each sample deleted once written. The design record goes into
// the motion result's wheel and spindle points. While the five-link flag is
// set, a `mode` above 0 appends to an existing file; otherwise the file is
// written anew. Point order: the end farther from the vehicle's XZ plane
// first (five-link: the start first). Returns 0; 1 when the file cannot be
// opened or written, after telling the user ("Spindle File"). A failed
// protection change or host query is raised.
int ZR_EVTWIZ_write_spindle_trace(const char* path, tag_t axis, tag_t trace, int steps, int mode);

// Writes the spindle file of spindle lines: the design record of `design`,
// then one record per line of `lines`, the wheel end first (`wheelEnd` 1:
// each curve's end point, else its start point). The motion result is not
// touched. Returns 0; 1 when the file cannot be opened or written, after
// telling the user ("Spindle File"). A failed protection change or host
// query is raised.
int ZR_EVTWIZ_write_spindle_lines(const char* path, tag_t design, int wheelEnd, const tag_t* lines, int count);

// Checks a spindle file the user brings: readable, every record six
// numbers, and a first record whose spindle vector is not zero and not
// parallel to the vehicle's XZ plane. Each refusal is one error dialog
// (with `quiet`, a file that cannot be opened gives none); zero-length and
// parallel records after the first good one give a warning each. Only
// while a wizard runs (the vehicle coordinate system is the application's).
bool ZR_EVTWIZ_check_spindle_file(const char* path, bool quiet);

// Tells the user that the host could not read a spindle file the wizard
// takes positions from: the warning "Spindle Points File".
void ZR_EVTWIZ_warn_unreadable_spindle_file();
