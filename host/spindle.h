// Host spindle-file services: the value reader the tire envelope wizard
// reads spindle records with, and the readers of a whole spindle file.
//
// A spindle file is text, one record per line: six numbers, the wheel end
// (x, y, z) and then the spindle end (x, y, z) of one spindle axis, in
// absolute coordinates. A file may start with a header: every line up to and
// including the first line that begins with six "#" characters or more; a
// file with no such line has no header. Blank lines are skipped.
#pragma once

#include <cstdio>

// The longest spindle file these readers read whole, and the most records.
constexpr long SPINDLE_FILE_MAX_BYTES = 16L * 1024 * 1024;
constexpr int SPINDLE_FILE_MAX_RECORDS = 100000;

// compute: reads the next record of a text stream: the next line that is
// not blank, its numbers separated by blanks, tabs or commas (a carriage
// return before the line feed is ignored). Returns -1 at the end of the
// stream (no further record; *status 0), otherwise the count of numbers
// read into `values` (at most `wanted`) before anything that is not one.
// *status is 0 for a record of `wanted` finite numbers or fewer and nothing
// else; 1 when the line holds a token that is no finite number, more than
// `wanted` numbers or more than 4096 characters (the rest of the line is
// skipped either way), or an armed fault's code (fault name "readvalues",
// nothing read: count 0).
int readvalues(std::FILE* file, int wanted, double* values, int* status);

// compute: reads a spindle file: *count records, and two arrays of 3 *
// *count doubles in host memory (SM_free): `spindle_points` the spindle end
// of each record (its second three numbers), `wheel_points` its wheel end
// (its first three). `flag` is recorded only: every record is read. Returns
// 0 with at least one record; 650004 when the file cannot be opened,
// 650006 when it holds no record, a record that is not six finite numbers,
// or more than SPINDLE_FILE_MAX_BYTES or SPINDLE_FILE_MAX_RECORDS; or an
// armed fault's code (fault name "ZR_EVTWIZ_read_spindle_file"). On
// failure *count is 0 and both arrays null.
[[nodiscard]] int ZR_EVTWIZ_read_spindle_file(const char* path, int flag, int* count, double** spindle_points,
                                              double** wheel_points);

// compute: the number of records of a spindle file, read as
// ZR_EVTWIZ_read_spindle_file reads it. Returns 0 with the count, or that
// reader's codes with *count 0 (fault name "ZR_EVT_count_spindle_pts").
[[nodiscard]] int ZR_EVT_count_spindle_pts(const char* path, int* count);
