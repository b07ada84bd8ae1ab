// The manikin size dialog of the user-defined 2D manikin: the user types a
// human size, loads it from a definition file or saves it to one. The
// dialog works on a record its caller passes in, in the work part's unit.
#pragma once

#include <string>

#include "host/ui.h"
#include "occupant_checks/zr_2dmwiz_human_size.h"

// The dialog's items.
enum {
  ZR_2DM_SIZE_BITMAP = 0,
  ZR_2DM_SIZE_DIRECT_GROUP,
  ZR_2DM_SIZE_NAME,
  ZR_2DM_SIZE_THIGH,
  ZR_2DM_SIZE_LEG,
  ZR_2DM_SIZE_ARM,
  ZR_2DM_SIZE_FOREARM,
  ZR_2DM_SIZE_TORSO,
  ZR_2DM_SIZE_SHOULDER_TO_HIP,
  ZR_2DM_SIZE_HAND,
  ZR_2DM_SIZE_HAND_GRIP,
  ZR_2DM_SIZE_SAVE_LABEL,
  ZR_2DM_SIZE_SAVE_BUTTON,
  ZR_2DM_SIZE_DIRECT_END,
  ZR_2DM_SIZE_FILE_GROUP,
  ZR_2DM_SIZE_FILE_LABEL,
  ZR_2DM_SIZE_FILE,
  ZR_2DM_SIZE_OPEN_BUTTON,
  ZR_2DM_SIZE_FILE_END,
  ZR_2DM_SIZE_ITEM_COUNT
};

// A file box for definition files: the chosen path, or "" when the box was
// not accepted.
std::string ZR_2DMWIZ_choose_size_file(bool save);

// Runs the dialog modally over the record. OK (MT_FINISH) leaves the
// accepted values in the record; Cancel leaves the record as it was.
int ZR_2DMWIZ_size_dialog(ZR_2dm_size_dialog_s* record);

// The dialog's callbacks; `client` of the opening handler and the OK check
// is the caller's record.
void ZR_2DMWIZ_size_dialog_init_cb(MT_dialog_p dialog, void* client);
bool ZR_2DMWIZ_size_dialog_ok_cb(MT_dialog_p dialog, void* client);
void ZR_2DMWIZ_size_dialog_save_cb(MT_dialog_p dialog, int item, void* client);
void ZR_2DMWIZ_size_dialog_load_cb(MT_dialog_p dialog, int item, void* client);

// Reads the fields into the record (name, lengths, file name) and checks
// the lengths: 1 after the "Input Validation" dialog of the first length
// not greater than zero, else 0.
int ZR_2DMWIZ_size_dialog_read(MT_dialog_p dialog, ZR_2dm_size_dialog_s* record);
// Fills the fields from the record.
void ZR_2DMWIZ_size_dialog_fill(MT_dialog_p dialog, const ZR_2dm_size_dialog_s* record);
