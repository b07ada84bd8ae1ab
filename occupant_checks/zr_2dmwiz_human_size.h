// Human sizes of the user-defined 2D manikin: the size record with its
// built-in value, its conversion to the application's eight segment
// lengths, and the human size definition files (*.def) with their key
// reader, file reader and writer.
#pragma once

#include <cstdio>
#include <string>

// Sizes of the definition-file reader: a line is read in pieces of at most
// ZR_2DM_DEF_LINE_SIZE - 1 characters, a value keeps at most
// ZR_2DM_DEF_VALUE_SIZE - 1 characters.
enum { ZR_2DM_DEF_LINE_SIZE = 1024, ZR_2DM_DEF_VALUE_SIZE = 133 };

// Units of a human size.
enum { ZR_2DM_UNIT_MM = 0, ZR_2DM_UNIT_INCH = 1, ZR_2DM_UNIT_INVALID = 2 };

// A human size: a name and eight segment lengths in its unit.
struct ZR_2dm_human_size_s {
  int unit;                                  // ZR_2DM_UNIT_*
  char percentile[ZR_2DM_DEF_VALUE_SIZE];    // the size's name
  double leg_length;
  double thigh_length;
  double forearm_length;
  double arm_length;
  double torso_length;
  double hand_length;
  double hand_grip_length;
  double shoulder_to_hip_length;
  bool valid;                                // set by the file reader
};

// What the size dialog works on: the size's file and the size.
struct ZR_2dm_size_dialog_s {
  std::string file;
  ZR_2dm_human_size_s size;
};

// Results of ZR_2DMWIZ_write_human_size_file.
enum { ZR_2DM_WRITE_OK = 0, ZR_2DM_WRITE_READ_ONLY = 1, ZR_2DM_WRITE_CANNOT_OPEN = 2 };

// The built-in size "SAE J826 99%", in millimetres.
void ZR_2DMWIZ_init_human_size(ZR_2dm_human_size_s* size);
// Copies a name into the record, cut to the record's size.
void ZR_2DMWIZ_set_size_name(ZR_2dm_human_size_s* size, const char* name);
// Converts the record's lengths to the work part's unit, in place, and gives
// it that unit. A record in the part's unit stays as it is.
void ZR_2DMWIZ_size_to_part_units(ZR_2dm_human_size_s* size);
// The eight segment lengths of the application, in the work part's unit:
// leg, thigh, forearm, arm, torso, shoulder to hip, hand minus hand grip,
// hand.
void ZR_2DMWIZ_human_size_to_para(const ZR_2dm_human_size_s* size, double para[8]);

// Looks a key up in an open definition file (rewound first): true and its
// value when a line holds the key with a value, false and an empty value
// otherwise. `continuation` lets a value ending in backslash and "n" go on
// over the next lines.
bool ZR_2DMWIZ_read_def_key(std::FILE* file, const char* key, bool continuation,
                            char value[ZR_2DM_DEF_VALUE_SIZE]);
// Reads a definition file into the record: its unit, name and lengths as
// the file gives them. Returns the record's valid flag; a failure goes to
// the host's defaults-file error report.
bool ZR_2DMWIZ_read_human_size_file(const char* path, ZR_2dm_human_size_s* size);
// Writes the dialog record's size to a definition file (the definition
// files' extension is added when the path lacks it): ZR_2DM_WRITE_*.
int ZR_2DMWIZ_write_human_size_file(const char* path, const ZR_2dm_size_dialog_s* record);
// Whether a name comes back unchanged from a written definition file. A
// name that does not (empty, with blanks at its ends, with a comment
// character outside double quotes, ending in backslash and "n") is refused
// by the writer's callers.
bool ZR_2DMWIZ_size_name_storable(const char* name);
