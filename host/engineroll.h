// Host engine-roll services: reading a roll file into its load cases.
//
// A roll file (extension ".roll") lists the positions an engine assembly
// takes under load: acceleration, braking, cornering. It is plain text, one
// load case per line:
//
//   # comment lines and blank lines are skipped
//   <name> <ox> <oy> <oz> <xx> <xy> <xz> <yx> <yy> <yz>
//
// The last nine fields are the load case's origin, a point on its X axis
// and a point on its Y axis (finite decimal numbers); everything before
// them, trimmed, is the load case's name (at least one character, at most
// ENGINE_ROLL_MAX_NAME). Fields are separated by spaces or tabs; a line
// may end in CR LF. A file with any other line, more than
// ENGINE_ROLL_MAX_CASES load cases or more than ENGINE_ROLL_MAX_BYTES bytes
// is not a roll file.
#pragma once

enum { ENGINE_ROLL_MAX_NAME = 132, ENGINE_ROLL_MAX_CASES = 1000, ENGINE_ROLL_MAX_BYTES = 1 << 20 };

// One load case's placement of the engine: three points of three values.
struct ENGINE_ROLL_points_s {
  double origin[3];
  double x_point[3];
  double y_point[3];
};
typedef ENGINE_ROLL_points_s* ENGINE_ROLL_points_p;

// compute: reads a roll file. *count is the number of load cases, in file
// order; below 1 when the file cannot be read as a roll file (0: it was
// read and is none, or holds no load case; -1: it cannot be opened), and
// then *names and *points are null. Otherwise *names is an array of *count
// texts and *points an array of *count records, every one of them and both
// arrays in host memory: the caller frees each text and record, then the
// two arrays (SM_free). Raises the code of an armed fault (fault name
// "ENGINE_ROLL_extract_displace_data"), with nothing allocated.
void ENGINE_ROLL_extract_displace_data(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points,
                                       int* count);
