// The manikin size dialog: its items, the opening and OK callbacks over the
// caller's record, and the buttons that save the typed size to a
// definition file and load one into the fields.
#include "occupant_checks/zr_2dmwiz_size_dialog.h"

#include <cmath>
#include <initializer_list>

#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"

namespace {

// A length field: its item, its record field, the dialog's label and the
// label the range message names it by. In the order the check goes.
struct LengthField {
  int item;
  double ZR_2dm_human_size_s::*field;
  const char* label;
  const char* messageLabel;
};
const LengthField kSizeLengthFields[] = {
    {ZR_2DM_SIZE_THIGH, &ZR_2dm_human_size_s::thigh_length, "Thigh Length (L1)", "Thigh Length:"},
    {ZR_2DM_SIZE_LEG, &ZR_2dm_human_size_s::leg_length, "Leg Length (L2)", "Leg Length:"},
    {ZR_2DM_SIZE_ARM, &ZR_2dm_human_size_s::arm_length, "Arm Length (L3)", "Arm Length:"},
    {ZR_2DM_SIZE_FOREARM, &ZR_2dm_human_size_s::forearm_length, "Forearm Length (L4)", "Forearm Length:"},
    {ZR_2DM_SIZE_TORSO, &ZR_2dm_human_size_s::torso_length, "Torso Length (L5)", "Torso Length:"},
    {ZR_2DM_SIZE_SHOULDER_TO_HIP, &ZR_2dm_human_size_s::shoulder_to_hip_length, "Shoulder To Hip Length (L6)",
     "Shoulder to Hip Length:"},
    {ZR_2DM_SIZE_HAND, &ZR_2dm_human_size_s::hand_length, "Hand Length (L7)", "Hand Length:"},
    {ZR_2DM_SIZE_HAND_GRIP, &ZR_2dm_human_size_s::hand_grip_length, "Hand Grip Length (L8)", "Hand Grip Length:"},
};

const char kSaveText[] = "Save Current Values in File";
const char kFileText[] = "User Defined Manikin Size File";

void showError(const char* title, std::initializer_list<const char*> lines) {
  mtErrorDialog(title, lines.begin(), static_cast<int>(lines.size()));
}

void sizeBuildItems(MT_item_s items[ZR_2DM_SIZE_ITEM_COUNT]) {
  auto set = [&](int index, int kind, const char* label, const char* bitmap = "") {
    items[index].kind = kind;
    items[index].label = label;
    items[index].bitmap = bitmap;
  };
  set(ZR_2DM_SIZE_BITMAP, MT_BITMAP, "", "illu_manikin_size.bmp");
  set(ZR_2DM_SIZE_DIRECT_GROUP, MT_BEGIN_GROUP, "Direct Input");
  set(ZR_2DM_SIZE_NAME, MT_TEXT, "Name");
  for (const LengthField& f : kSizeLengthFields) set(f.item, MT_REAL, f.label);
  set(ZR_2DM_SIZE_SAVE_LABEL, MT_LABEL, kSaveText);
  set(ZR_2DM_SIZE_SAVE_BUTTON, MT_BUTTON, kSaveText, "filesave_lc.bmp");
  items[ZR_2DM_SIZE_SAVE_BUTTON].activate = ZR_2DMWIZ_size_dialog_save_cb;
  set(ZR_2DM_SIZE_DIRECT_END, MT_END_GROUP, "");
  set(ZR_2DM_SIZE_FILE_GROUP, MT_BEGIN_GROUP, "Input From File");
  set(ZR_2DM_SIZE_FILE_LABEL, MT_LABEL, kFileText);
  set(ZR_2DM_SIZE_FILE, MT_TEXT, "");
  set(ZR_2DM_SIZE_OPEN_BUTTON, MT_BUTTON, kFileText, "fileopen_lc.bmp");
  items[ZR_2DM_SIZE_OPEN_BUTTON].activate = ZR_2DMWIZ_size_dialog_load_cb;
  set(ZR_2DM_SIZE_FILE_END, MT_END_GROUP, "");
}

int workPartUnit() {
  return PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? ZR_2DM_UNIT_INCH : ZR_2DM_UNIT_MM;
}

}  // namespace

std::string ZR_2DMWIZ_choose_size_file(bool save) {
  const char* title = save ? kSaveText : "Choose User Defined Manikin Size File to Open";
  const char* button = save ? "Save File As" : "Choose A File";
  char* chosen = nullptr;
  int response = UI_FILEBOX_CANCEL;
  std::string path;
  // A file box the host could not show is its failure, not the user's
  // cancel: it is raised, and the dialog leaves the record as it was.
  if (int rc = UI_create_filebox(title, button, "*.def", "", &chosen, &response)) {
    SM_free(chosen);
    ERROR_raise(rc);
  }
  if (response == UI_FILEBOX_OK && chosen) path = chosen;
  SM_free(chosen);
  mtClearStatusArea();
  return path;
}

int ZR_2DMWIZ_size_dialog(ZR_2dm_size_dialog_s* record) {
  // The OK check reads the fields into the caller's record before it checks
  // them; a cancel after a refused OK must not leave those values behind.
  const ZR_2dm_size_dialog_s before = *record;
  MT_item_s items[ZR_2DM_SIZE_ITEM_COUNT];
  sizeBuildItems(items);
  MT_dialog_s dialog;
  dialog.title = "User Defined Manikin Size";
  dialog.items = items;
  dialog.count = ZR_2DM_SIZE_ITEM_COUNT;
  dialog.postConstructors.push_back({ZR_2DMWIZ_size_dialog_init_cb, record});
  dialog.okCheck = ZR_2DMWIZ_size_dialog_ok_cb;
  dialog.okClient = record;
  int result = MT_CANCEL;
  try {
    result = mtRunExtendedDialog("Define Manikin Size", &dialog);
  } catch (...) {
    *record = before;
    throw;
  }
  if (result != MT_FINISH) *record = before;
  return result;
}

void ZR_2DMWIZ_size_dialog_init_cb(MT_dialog_p dialog, void* client) {
  ZR_2DMWIZ_size_dialog_fill(dialog, static_cast<const ZR_2dm_size_dialog_s*>(client));
}

bool ZR_2DMWIZ_size_dialog_ok_cb(MT_dialog_p dialog, void* client) {
  return ZR_2DMWIZ_size_dialog_read(dialog, static_cast<ZR_2dm_size_dialog_s*>(client)) == 0;
}

void ZR_2DMWIZ_size_dialog_save_cb(MT_dialog_p dialog, int /*item*/, void* /*client*/) {
  ZR_2dm_size_dialog_s own;
  ZR_2DMWIZ_init_human_size(&own.size);
  if (ZR_2DMWIZ_size_dialog_read(dialog, &own) != 0) return;
  // A name the file cannot give back would come back as another size.
  if (!ZR_2DMWIZ_size_name_storable(own.size.percentile)) {
    showError("Input Validation", {"Name:", "", "The name cannot be kept in a human size definition file.",
                                   "Enter a name without blanks at its ends and without \"!\", \"#\" or \";\" "
                                   "outside double quotes."});
    return;
  }
  own.size.unit = workPartUnit();
  const std::string path = ZR_2DMWIZ_choose_size_file(true);
  if (path.empty()) return;
  const int written = ZR_2DMWIZ_write_human_size_file(path.c_str(), &own);
  if (written == ZR_2DM_WRITE_READ_ONLY)
    showError("Input Validation", {"Error existing in accessing the file.", "Attribute of the file may be read only."});
  else if (written == ZR_2DM_WRITE_CANNOT_OPEN)
    showError("Input Validation", {"Error existing in reading from file.",
                                   "Failed to read user defined mainikin size value, please check data input format."});
}

void ZR_2DMWIZ_size_dialog_load_cb(MT_dialog_p dialog, int /*item*/, void* /*client*/) {
  const std::string path = ZR_2DMWIZ_choose_size_file(false);
  if (path.empty()) return;
  ZR_2dm_size_dialog_s loaded;
  ZR_2DMWIZ_init_human_size(&loaded.size);
  loaded.file = path;
  if (!ZR_2DMWIZ_read_human_size_file(path.c_str(), &loaded.size)) {
    showError("Invalid Input File", {"Error existing in reading from file.", "",
                                     "The selected file does not include all required values."});
    return;
  }
  // The fields hold the work part's unit; a file of the other unit is
  // converted, never shown as if its numbers were in the part's unit.
  ZR_2DMWIZ_size_to_part_units(&loaded.size);
  ZR_2DMWIZ_size_dialog_fill(dialog, &loaded);
}

int ZR_2DMWIZ_size_dialog_read(MT_dialog_p dialog, ZR_2dm_size_dialog_s* record) {
  ZR_2DMWIZ_set_size_name(&record->size, mtAskItem(dialog, ZR_2DM_SIZE_NAME)->text.c_str());
  for (const LengthField& f : kSizeLengthFields) record->size.*f.field = mtAskItem(dialog, f.item)->dvalue;
  record->file = mtAskItem(dialog, ZR_2DM_SIZE_FILE)->text;
  for (const LengthField& f : kSizeLengthFields) {
    const double length = record->size.*f.field;
    if (std::isfinite(length) && length > 0.0) continue;
    showError("Input Validation",
              {f.messageLabel, "", "The value entered is outside the allowed range.", "Enter a value greater than zero."});
    return 1;
  }
  return 0;
}

void ZR_2DMWIZ_size_dialog_fill(MT_dialog_p dialog, const ZR_2dm_size_dialog_s* record) {
  mtAskItem(dialog, ZR_2DM_SIZE_NAME)->text = record->size.percentile;
  for (const LengthField& f : kSizeLengthFields) mtAskItem(dialog, f.item)->dvalue = record->size.*f.field;
  mtAskItem(dialog, ZR_2DM_SIZE_FILE)->text = record->file;
}
