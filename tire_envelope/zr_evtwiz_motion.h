// The tire envelope wizard's motion generation: the wheel positions of the
// driver graphs and of the five-link axle's sequences, the joints
// displacement file, and the articulation runs that move the mechanism
// through the positions and trace the spindle axis.
#pragma once

#include "foundation/zr_export.h"
#include "host/model.h"
#include "tire_envelope/zr_evtwiz_module.h"

// The source name the motion generation reports host failures under.
constexpr const char* ZR_EVTWIZ_MOTION_SOURCE = "zr_evtwiz_motion_group_definitions";

// ---- wheel positions ----------------------------------------------------------

// Frees the result's value arrays (count back to 0), then lays out the
// positions of driver graph 1 to 6 from the steering (X) range su, sl, ns
// and the jounce (Y) range ju, jl, nj, the location percent, locations A
// and B and, for graph 5, the sketch. Any other graph leaves the result
// empty. Returns 0, or the failure of graph 5's undo mark; host failures of
// graph 5's cut are reported and end the layout with what it had.
int ZR_EVTWIZ_generate_positions(int graph, double su, double sl, int ns, double ju, double jl, int nj,
                                 double percent, double locationA, double locationB, tag_t sketch,
                                 ZR_EVTWIZ_motion_results_s* result);

// Graph 5 alone: the outline of the sketch (its X steering, its Y
// jounce) at the jounce levels, inside the undo mark "ZR_MOT_SAMPLE_PTS"
// that takes the cutting planes away again. Returns 0, or the mark's
// failure with nothing generated; a host failure of the cut is reported and
// the positions found before it are kept.
int ZR_EVTWIZ_generate_sketch_positions(double su, double sl, int ns, double ju, double jl, int nj, tag_t sketch,
                                        ZR_EVTWIZ_motion_results_s* result);

// The five-link sequences, only while the result's five-link flag is set:
// sequence 0 the parallel jounce (first value the jounce, second the
// rebound; both drivers from rebound to jounce), 1 and 2 the roll from the
// first value to the second with the second driver constant. At least two
// positions. Any other sequence leaves the result empty.
void ZR_EVTWIZ_generate_five_link_positions(int sequence, double first, double second, double constant, int count,
                                            ZR_EVTWIZ_motion_results_s* result);

// The joints-displacement file mode of a five-link sweep: side 0 gives 0,
// side 1 gives 1 (2 for the second sweep), side 2 gives 3 (4). Any other
// side returns 1 and leaves *mode; otherwise returns 0.
int ZR_EVTWIZ_five_link_file_mode(int side, bool secondSweep, int* mode);

// Drops the result's positions (arrays freed, count 0).
void ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_motion_results_s* result);

// ---- joints-displacement file -------------------------------------------------

// Writes the motion result's driver pairs, one "%f %f" line each. A pass of
// 0 or less, or a missing file, starts the file; a later pass appends to
// it. Returns 0; a host failure is raised with its code. The host finds it
// by its decorated name.
ZR_EXPORT int ZR_EVT_save_joints_displacement_into_file_fla(const char* path, int mode);
// Reads up to `count` pairs of such a file into x and y: a line's first
// number fills x, its second (when present) y; entries beyond the file's
// lines, and parts a line lacks, are left. Returns 0; a host failure is
// raised with its code.
int ZR_EVTWIZ_read_joints_file(const char* path, double* x, double* y, int count);
