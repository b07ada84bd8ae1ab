// The suspension template point file: a text file of hard points, one per
// line ("x y z [number]", "!" starts a remark), read into the template
// record of a template kind (0 MacPherson strut, 1 short/long arm with
// steering, 2 without steering, 3 five-link solid axle), and the places of
// the template points in the three records.
#pragma once

#include "host/suspension.h"

// A line is read in pieces of at most this many characters.
constexpr int ZR_EVTWIZ_TEMPLATE_LINE_SIZE = 255;
// Each of the numbered and unnumbered collections of one read holds this
// many points; a file with more is refused.
constexpr int ZR_EVTWIZ_TEMPLATE_MAX_POINTS = 100;
// The missing-point name buffer: a name and its terminator.
constexpr int ZR_EVTWIZ_TEMPLATE_NAME_SIZE = 133;

// Result codes of the reader.
enum {
  ZR_EVTWIZ_TEMPLATE_OK = 0,
  ZR_EVTWIZ_TEMPLATE_NOT_OPENED = -1,
  ZR_EVTWIZ_TEMPLATE_COMMENT = -2,
  ZR_EVTWIZ_TEMPLATE_MISSING_POINT = -3,
  ZR_EVTWIZ_TEMPLATE_MISSING_VALUE = -11,
  ZR_EVTWIZ_TEMPLATE_REPEATED_NUMBER = -13,
  ZR_EVTWIZ_TEMPLATE_Y_SIGN = -20,
  // More than 100 numbered or 100 unnumbered point lines.
  ZR_EVTWIZ_TEMPLATE_TOO_MANY_POINTS = -30,
};

// The number of template points of a kind: 15, 18, 18 or 13; 0 for any
// other kind.
int ZR_EVTWIZ_template_slot_count(int kind);
// The number of points the template step's pages show (and the presence
// check asks for by name): 10, 13, 13 or 10; 0 for any other kind.
int ZR_EVTWIZ_template_dialog_point_count(int kind);

// The place of template point n (1 based) of a kind in the module's record
// of that kind; null outside 1 to the slot count.
double* ZR_EVTWIZ_template_point(int kind, int n);
// Whether template point n of a kind lies on the other side of the vehicle
// (an opposite point): it is left out of the Y-sign checks.
bool ZR_EVTWIZ_template_point_is_opposite(int kind, int n);

// Ends the line at its first "!".
void ZR_EVTWIZ_cut_comment(char* line);

// Parses one line (changed in place): -2 for a comment line, -11 for fewer
// than three fields, else 0 with the point and, with a fourth field, its
// sequence number (*numbered true); without, *sequence is -1.
int ZR_EVTWIZ_parse_template_point_line(char* line, double point[3], bool* numbered, int* sequence);

// Reads the file and places its points into the kind's slots: numbered
// point n into slot n, the slots no number names take the unnumbered points
// in file order, what is left stays empty (null). On 0, *slots is a new host
// array of *slotCount entries, each null or a new host array of three
// coordinates; free them with ZR_EVTWIZ_free_template_slots. On any other
// result *slots is null and *slotCount 0.
int ZR_EVTWIZ_read_template_point_file(const char* path, int kind, int* slotCount, double*** slots);
void ZR_EVTWIZ_free_template_slots(int slotCount, double** slots);

// The presence check of the named points: -3 with the name of the last
// missing one in `name` (ZR_EVTWIZ_TEMPLATE_NAME_SIZE), else 0.
int ZR_EVTWIZ_find_missing_template_point(int kind, int slotCount, double* const* slots, char* name);

// Reads, checks and, only when every check passes, stores the file's points
// and the symmetric flags of the opposite points in the kind's record.
// Returns one of the codes above; on -3 `name` holds the missing point's
// name.
int ZR_EVTWIZ_load_template_points(const char* path, int kind, char* name);

// The one line the template step shows for a load's result (none for 0 and
// -20, which has a dialog of its own); -3 formats the name into `buffer`
// (ZR_EVTWIZ_TEMPLATE_NAME_SIZE) and returns it.
const char* ZR_EVTWIZ_template_load_message(int code, const char* name, char* buffer);

// The Y-sign rule of a set of y values: false when one is above 0 and
// another below 0 (a 0 agrees with both).
bool ZR_EVTWIZ_y_signs_agree(int count, const double* ys);
