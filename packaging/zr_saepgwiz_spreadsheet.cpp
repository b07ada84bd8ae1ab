// The vehicle packaging wizard's workbook import: the dialog, the import of
// the vehicle and its occupants with their H-point data and children, the
// occupant a worksheet goes to, and the silent re-import the vehicle
// packaging instance's kept workbook allows.
#include "packaging/zr_saepgwiz_spreadsheet.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/sheet.h"
#include "host/undo.h"
#include "host/validation.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_saepgwiz_report.h"
#include "packaging/zr_saepgwiz_vehicle.h"
#include "packaging/zr_vpack_import.h"

namespace {

// The source name under which this file's failures are reported, together with the line that
// reports them.
const char* const kSheetSourceName = "zr_saepgwiz_spreadsheet";
const char* const kMarkName = "Import Spreadsheet";
const char* const kInputValidation = "Input Validation";
const char* const kInvalidOccupant = "Invalid parameters for occupant.";
const char* const kFileMissing = "File does not exist.";

// Module state: the feature name chosen in "Select Occupant Feature".
std::string chosenFeature;
// The chosen feature is cleared on a library reset, so a later session does not start with an
// earlier choice.
const tessun::LibraryStateReset sheetReset([] { chosenFeature.clear(); });

// The host's text for a code, or the code itself when the host has none.
std::string hostText(int code) {
  // The buffer is 133 bytes for the host's decoded text. If decoding fails, it holds a fallback
  // instead; for example, code 42 gives "Error code 42.".
  char text[133] = "";
  if (ERROR_decode(code, text) != 0) std::snprintf(text, sizeof text, "Error code %d.", code);
  return text;
}

// Why the workbook did not open: the host's text, and for a workbook past
// the spreadsheet service's limits the place and the limit it passed.
std::string openErrorText(int code) {
  std::string text = hostText(code);
  // Only the too-large code carries extra detail. The host string naming the passed limit is
  // appended and then freed with SM_free.
  if (code != SS_ERR_TOO_LARGE) return text;
  char* passed = nullptr;
  if (SS_ask_limit_passed(&passed) == 0 && passed) {
    text += std::string(": ") + passed;
    SM_free(passed);
  }
  return text;
}

// An error the user is shown: in a dialog, or for a silent import in the
// listing window, one line each after the title.
void showError(bool silent, const char* title, const std::vector<std::string>& lines) {
  // In silent mode, each line is written with the title in front; for example, "Input Validation:
  // File does not exist.".
  if (silent) {
    for (const std::string& line : lines) LW_write_line((std::string(title) + ": " + line).c_str());
    return;
  }
  // The pointers point into `lines`, which outlives the dialog call, so no copies are needed.
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  mtErrorDialog(title, texts.data(), static_cast<int>(texts.size()));
}

// The workbook reader's errors go where the import's own go for as long as
// the import runs.
class ReaderErrors {
 public:
  // The setter returns the previous setting. The destructor restores it, so the setting from
  // before the import comes back on every way out, including an exception.
  explicit ReaderErrors(bool listed) : previous_(ZR_VPACK_set_import_errors_listed(listed)) {}
  ~ReaderErrors() { ZR_VPACK_set_import_errors_listed(previous_); }
  ReaderErrors(const ReaderErrors&) = delete;
  ReaderErrors& operator=(const ReaderErrors&) = delete;

 private:
  bool previous_;
};

// An open workbook, closed on every way out; the normal path closes it
// itself and checks the result.
class Workbook {
 public:
  Workbook() = default;
  ~Workbook() {
    // A destructor's release step: its failure is dropped.
    if (book_) tessun::releaseQuietly([this] { (void)SS_close_workbook(book_); });
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  // Gives the open call the slot to fill. Whatever it writes there is closed by the destructor
  // unless close() ran first.
  SS_workbook_t* out() { return &book_; }
  SS_workbook_t get() const { return book_; }
  int close() {
    // `book_` is cleared before closing, so the destructor never closes the workbook a second
    // time, even when this close fails.
    SS_workbook_t book = book_;
    book_ = nullptr;
    return SS_close_workbook(book);
  }

 private:
  SS_workbook_t book_ = nullptr;
};

// The part's instances of a class, in creation order.
std::vector<std::string> instancesOf(const char* ruleClass) {
  // `names` owns the host strings and frees them. The returned vector holds copies.
  tessun::HostStringArray names;
  zrvpack::check(ZR_RL_ask_rules(ruleClass, names.count(), names.strings()));
  return std::vector<std::string>(names.data(), names.data() + names.size());
}

// An occupant on a seat: its instance and feature names.
struct SeatOccupant {
  std::string instance;
  std::string feature;
};

std::vector<SeatOccupant> occupantsOnSeat(int row, int position) {
  std::vector<SeatOccupant> found;
  for (const std::string& name : instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS)) {
    // An instance without layout_row or layout_pos reads as -1, so it matches no seat with a
    // non-negative row and position.
    if (zrvpack::readInteger(name, "layout_row", -1) != row) continue;
    if (zrvpack::readInteger(name, "layout_pos", -1) != position) continue;
    tag_t feature = NULL_TAG;
    char* featureName = nullptr;
    const int rc = ZR_ask_feature_tag_and_name(name.c_str(), &feature, &featureName);
    // `held` takes the name before the check, so the name is freed even when the check throws.
    tessun::HostString held(featureName);
    zrvpack::check(rc);
    // A null feature name is stored as an empty name.
    found.push_back({name, featureName ? featureName : ""});
  }
  return found;
}

// The new occupant instance's name.
std::string newOccupantName() { return zrvpack::newName("occupant_packaging"); }

// The occupants of this import, in worksheet order.
struct MadeOccupants {
  std::vector<int> rows;
  std::vector<int> positions;
  std::vector<std::string> names;
};

// The "Import from Spreadsheet" dialog's values, read back when it ends.
struct ImportDialog {
  bool pdmActive = false;
  // 0 means native files and 1 means the product-data-management item; this follows the order of
  // the radio box choices.
  int fileSystem = 0;
  std::string name;
  // Keep Associativity: the vehicle packaging instance stores the workbook path for a later silent
  // re-import.
  bool keep = false;
  bool updateSame = true;
};

// The H-point targets of one worksheet within their ranges. The standard
// back angle question is not asked: its answer would not be used, and the
// result must not depend on whether it was asked before.
bool targetsValid(const HPD_apf_values_s* v, int vehicleClass, bool silent) {
  // The two seat-height limits are given in millimetres and converted to the work part's units. A
  // non-silent check shows its own messages, because the last argument is !silent.
  const int units = PART_ask_units(CONTEXT_ask_work_part());
  const double upper = zr_convert_unit(456.0, ZR_UNIT_MM, units);
  const double lower = zr_convert_unit(459.0, ZR_UNIT_MM, units);
  return ZR_HPD_check_target_ranges(v->seating_position, vehicleClass, v->seat_height, upper, lower, 0, v->back_angle,
                                    v->lumbar_support, v->cushion_angle, 0.0, !silent) &&
         ZR_HPD_check_seat_height(v->seating_position, vehicleClass, v->seat_height, v->upper_leg_length,
                                  v->lower_leg_length, v->leg_length_type, v->back_angle, !silent);
}

// Rolls the model back to the import's mark; a roll-back that fails is the
// host's severe error.
void rollBack(int mark) {
  // A failed roll-back raises a plain host exception rather than a ReportedFailure, so catching
  // code that is still active reports it.
  if (int rc = UNDO_KZ_undo_to_mark_no_status(mark, kMarkName)) throw Corvane::Error::Exception(rc, "Failed to undo");
}

// Ends the import's mark after the import: the changes stay. A mark that
// cannot be deleted leaves the part as before the import, and the failure
// is raised.
void endMark(int mark) {
  // If the mark no longer exists, there is nothing to end.
  if (!UNDO_KZ_ask_mark_exist(mark)) return;
  if (int rc = UNDO_KZ_delete_mark(mark, kMarkName)) {
    // The order is: report the failure, roll the part back to the mark, then try the delete again
    // so the mark does not remain.
    Corvane::Error::Exception(rc).report(kSheetSourceName, __LINE__);
    rollBack(mark);
    // The delete's failure is the one reported and passed on.
    (void)UNDO_KZ_delete_mark(mark, kMarkName);
    throw tessun::ReportedFailure(rc, "Can't delete undo mark");
  }
}

// What the wizard shows of the vehicle, taken before an import and put back
// when it fails: the import loads the application from the part only after
// the part holds the import, so a failure while loading must not leave the
// wizard with half of it (a later Finish would write it).
class WizardValues {
 public:
  explicit WizardValues(Corvane::ZR_SAEPGWIZ_app* app) : app_(app) {
    Corvane::ZR_SAEPGWIZ_vehicle_group* v = vehicle();
    // The layout_ slots, in order, are class, transmission type, driver side, row count and
    // position count. restore() writes them back in the same order.
    layout_[0] = v->askClass();
    layout_[1] = v->askTransType();
    layout_[2] = v->askDriverSide();
    layout_[3] = v->askRowNum();
    layout_[4] = v->askPosNum();
    // The pointers point into `header_`, so askJobHead writes the four header texts straight into
    // this object.
    char* texts[4] = {header_[0], header_[1], header_[2], header_[3]};
    report()->askJobHead(&jobHeader_, texts);
    int count = 0;
    char** lines = nullptr;
    report()->askRemarks(&count, &lines);
    for (int i = 0; i < count; ++i) {
      // Each remark is copied, with null stored as empty. Every line and the array itself are
      // freed with SM_free.
      remarks_.push_back(lines[i] ? lines[i] : "");
      SM_free(lines[i]);
    }
    SM_free(lines);
    tessun::HostString sheet(app->askSprshtName());
    sheetName_ = sheet ? sheet.get() : "";
    // `occupants_` is owned here and freed in the destructor with ZR_SAEPGWIZ_free_sht_instances.
    app->askShtInstances(&occupants_);
    mode_ = app->askTavomanagerMode();
    app->askRuleName(ruleName_);
  }
  ~WizardValues() { ZR_SAEPGWIZ_free_sht_instances(&occupants_); }
  WizardValues(const WizardValues&) = delete;
  WizardValues& operator=(const WizardValues&) = delete;

  // The pointer is valid only while this object lives. The import uses it to find stored seat
  // associations.
  const sht_instance_data_t* occupants() const { return &occupants_; }

  void restore() {
    Corvane::ZR_SAEPGWIZ_vehicle_group* v = vehicle();
    v->setClass(layout_[0]);
    v->setTransType(layout_[1]);
    v->setDriverSide(layout_[2]);
    v->setRowNum(layout_[3]);
    v->setPosNum(layout_[4]);
    const char* texts[4] = {header_[0], header_[1], header_[2], header_[3]};
    report()->setJobHead(jobHeader_, texts);
    std::vector<const char*> lines;
    for (const std::string& line : remarks_) lines.push_back(line.c_str());
    // When there are no remarks, a null array is passed instead of an empty vector's data.
    report()->setRemarks(static_cast<int>(lines.size()), lines.empty() ? nullptr : lines.data());
    app_->setSprshtName(sheetName_.c_str());
    app_->setShtInstances(occupants_);
    app_->setTavomanagerMode(mode_);
    app_->setRuleName(ruleName_);
  }

 private:
  Corvane::ZR_SAEPGWIZ_vehicle_group* vehicle() const {
    return static_cast<Corvane::ZR_SAEPGWIZ_vehicle_group*>(app_->getGroupAtIndex(ZR_SAEPGWIZ_VEHICLE_GROUP));
  }
  Corvane::ZR_SAEPGWIZ_report_group* report() const {
    return static_cast<Corvane::ZR_SAEPGWIZ_report_group*>(app_->getGroupAtIndex(ZR_SAEPGWIZ_REPORT_GROUP));
  }

  Corvane::ZR_SAEPGWIZ_app* app_;
  int layout_[5] = {};
  bool jobHeader_ = false;
  char header_[4][ZR_SAEPGWIZ_TEXT_SIZE] = {};
  std::vector<std::string> remarks_;
  std::string sheetName_;
  sht_instance_data_t occupants_ = {0, nullptr, nullptr, nullptr};
  int mode_ = 0;
  char ruleName_[ZR_SAEPGWIZ_TEXT_SIZE] = {};
};

}  // namespace

bool ZR_SAEPGWIZ_check_vehicle_data(const ZR_vpack_vehicle_data_s* vehicle) {
  // With no occupant in the part, any vehicle data may be imported, because nothing depends on the
  // old layout.
  if (instancesOf(ZR_SAEPGWIZ_OCCUPANT_CLASS).empty()) return true;
  const std::vector<std::string> vehicles = instancesOf(ZR_SAEPGWIZ_VEHICLE_CLASS);
  if (vehicles.empty()) return true;
  // Only the first vehicle packaging instance in creation order is compared.
  const std::string& name = vehicles[0];
  // A parameter the instance lacks differs from every workbook value.
  return zrvpack::readInteger(name, "vehicle_class", -1) == vehicle->vehicle_class &&
         zrvpack::readInteger(name, "driver_side", -1) == vehicle->driver_side &&
         zrvpack::readInteger(name, "row_acount", -1) == vehicle->row_count &&
         zrvpack::readInteger(name, "pos_acount", -1) == vehicle->positions_per_row;
}

std::string ZR_SAEPGWIZ_resolve_occupant_name(bool silent, bool updateSame, int row, int position,
                                              const sht_instance_data_t* occupants) {
  // When updateSame is off, every worksheet gets a fresh instance, even if its seat is taken.
  if (!updateSame) return newOccupantName();
  const std::vector<SeatOccupant> found = occupantsOnSeat(row, position);
  if (found.empty()) return newOccupantName();
  if (found.size() == 1) return found[0].instance;
  // With several occupants on the seat, a silent import uses the stored association. Example: at
  // seat (1,2), the stored names hold "occ_b", and "occ_b" is among those found, so "occ_b" is
  // returned.
  if (silent) {
    for (int i = 0; occupants && i < occupants->count; ++i) {
      if (occupants->rows[i] != row || occupants->positions[i] != position) continue;
      const char* stored = occupants->names[i] ? occupants->names[i] : "";
      for (const SeatOccupant& o : found)
        if (o.instance == stored) return o.instance;
      // Only the first stored entry for this seat is considered. If its name matches none of the
      // found occupants, a new instance is made.
      break;
    }
    return newOccupantName();
  }
  std::vector<const char*> features;
  for (const SeatOccupant& o : found) features.push_back(o.feature.c_str());
  // This may throw ZR_SAEPGWIZ_import_cancelled, which stops the whole import.
  const std::string chosen = ZR_SAEPGWIZ_select_occupant_feature(static_cast<int>(features.size()), features.data());
  for (const SeatOccupant& o : found)
    if (o.feature == chosen) return o.instance;
  // A chosen name that matches no feature, such as the empty name from an out-of-range selection,
  // falls back to the first occupant on the seat.
  return found[0].instance;
}

namespace {

struct SheetOccupantList {
  std::vector<std::string> features;
};

}  // namespace

void ZR_SAEPGWIZ_occ_list_init_cb(MT_dialog_p dialog, void* client) {
  const auto* list = static_cast<const SheetOccupantList*>(client);
  // Item 0 is the only item, the list. It is filled with the feature names and its first entry is
  // selected.
  MT_item_s& item = tessun::dialogItem(dialog, 0);
  item.choices = list->features;
  tessun::selectChoice(item, 0);
}

void ZR_SAEPGWIZ_occ_list_done_cb(DLG_cb_data_s* data, void*, KZUI_item_destruct_cb_t) {
  const MT_item_s& item = tessun::dialogItem(data->dialog, 0);
  // An index outside the choices yields an empty name, which the resolver maps to the first
  // occupant.
  chosenFeature = item.ivalue >= 0 && item.ivalue < static_cast<int>(item.choices.size())
                      ? item.choices[static_cast<std::size_t>(item.ivalue)]
                      : std::string();
}

std::string ZR_SAEPGWIZ_select_occupant_feature(int count, const char* const* featureNames) {
  // `list` lives on the stack for the whole dialog run, which the callbacks' client pointer
  // requires.
  SheetOccupantList list;
  for (int i = 0; i < count; ++i) list.features.push_back(featureNames[i] ? featureNames[i] : "");
  MT_item_s items[1];
  tessun::setChoice(items[0], MT_LIST, "", {}, -1);
  MT_dialog_s dialog;
  dialog.title = "Select Occupant Feature";
  dialog.items = items;
  dialog.count = 1;
  dialog.postConstructors.push_back({ZR_SAEPGWIZ_occ_list_init_cb, &list});
  dialog.destructors.push_back({ZR_SAEPGWIZ_occ_list_done_cb, &list});
  // Cleared before the run, so an earlier choice cannot stand in for this one.
  chosenFeature.clear();
  const int result = mtRunExtendedDialog("select the occupant feature to be updated", &dialog);
  // Cancelling the choice updates nothing: the import stops.
  if (result == MT_CANCEL) throw ZR_SAEPGWIZ_import_cancelled();
  return chosenFeature;
}

void ZR_SAEPGWIZ_import_spreadsheet(const char* path, bool keep, bool updateSame, bool pdm, bool silent,
                                    const sht_instance_data_t* occupants) {
  // In silent mode, the workbook reader's errors go to the listing window for the rest of this
  // call.
  const ReaderErrors readerErrors(silent);
  const std::string file = path ? path : "";
  ZR_vpack_vehicle_data_s vehicle;
  ZR_VPACK_init_vehicle_data(&vehicle);
  ZR_HPD_values_ptr values = ZR_HPD_new_values();
  Workbook book;
  MadeOccupants made;
  try {
    // A product-data-management item is not a local file, so the existence check is made only for
    // native paths.
    const bool item = pdm && ZR_ask_pdm_integration_active();
    if (!item) {
      int exists = 0;
      zrvpack::check(CFI_ask_file_exist(file.c_str(), &exists));
      if (!exists) {
        showError(silent, kInputValidation, {kFileMissing});
        // The code is 0. The silent re-import maps it to -1 so that the failure is still nonzero.
        throw Corvane::Error::Exception(0, kFileMissing);
      }
    }
    if (int rc = SS_open_workbook(file.c_str(), book.out())) {
      const std::string text = openErrorText(rc);
      showError(silent, kInputValidation, {text});
      throw Corvane::Error::Exception(rc, text);
    }

    int sheetCount = 0;
    int* sheetArray = nullptr;
    ZR_VPACK_read_vehicle_sheet(book.get(), &vehicle, &sheetCount, &sheetArray);
    // `sheets` owns the array of occupant worksheet indices that the vehicle sheet read returned.
    const tessun::HostArray<int> sheets(sheetArray);

    // When silent, only the conflict line is written. The dialog adds the line saying the creation
    // stopped.
    if (!ZR_SAEPGWIZ_check_vehicle_data(&vehicle)) {
      if (!silent)
        showError(false, kInputValidation,
                  {"The vehicle data from spreadsheet are conflict with those from the existing feature.",
                   "Creating or Updating is stopped."});
      else
        showError(true, kInputValidation,
                  {"The vehicle data from spreadsheet are conflict with those from the existing feature."});
      throw Corvane::Error::Exception(ZR_SAEPGWIZ_ERR_VEHICLE_CONFLICT, hostText(ZR_SAEPGWIZ_ERR_VEHICLE_CONFLICT));
    }

    // The pointer refers to `file`, which outlives both guideline calls. A null pointer means the
    // path is not kept.
    vehicle.spreadsheet_path = keep ? const_cast<char*>(file.c_str()) : nullptr;
    // The first pass writes the vehicle packaging instance before any occupant is read. The second
    // pass, below, adds the list of occupants made.
    ZR_VPACK_create_packaging_guideline(&vehicle, false);

    for (int i = 0; i < sheetCount; ++i) {
      HPD_apf_values_s* v = values.get();
      ZR_VPACK_read_hpd_values(book.get(), sheets[i], v);
      const std::string name =
          ZR_SAEPGWIZ_resolve_occupant_name(silent, updateSame, v->layout_row, v->layout_pos, occupants);
      made.rows.push_back(v->layout_row);
      made.positions.push_back(v->layout_pos);
      made.names.push_back(name);
      if (!targetsValid(v, vehicle.vehicle_class, silent)) {
        // When not silent, targetsValid has already shown its messages, so only the silent case
        // writes a line here.
        if (silent) showError(true, kInputValidation, {kInvalidOccupant});
        throw Corvane::Error::Exception(-1, kInvalidOccupant);
      }
      if (int rc = ZR_HPD_create_occupant_packaging_rule(ZR_HPD_OCC_FROM_VEHICLE_SHEET, v, name.c_str()))
        throw Corvane::Error::Exception(rc, hostText(rc));
      ZR_VPACK_import_occupant_features(&vehicle, v, name.c_str(), book.get(), sheets[i]);
    }
    // The workbook is closed explicitly so that a close failure fails the import. After this, the
    // Workbook destructor does nothing.
    zrvpack::check(book.close());

    std::vector<char*> names;
    // The pointers point into the strings of made.names, which stay unchanged until the second
    // guideline call has run.
    for (std::string& name : made.names) names.push_back(&name[0]);
    vehicle.sheet_instance_count = static_cast<int>(made.names.size());
    vehicle.sheet_instance_rows = made.rows.data();
    vehicle.sheet_instance_positions = made.positions.data();
    vehicle.sheet_instances = names.data();
    // The manager mode is stored for the silent re-import, which reads it back as
    // tavomanager_mode.
    vehicle.manager_mode = pdm ? 1 : 0;
    ZR_VPACK_create_packaging_guideline(&vehicle, true);
  } catch (const ZR_SAEPGWIZ_import_cancelled&) {
    // A cancellation and an already-reported failure pass through unchanged.
    throw;
  } catch (const tessun::ReportedFailure&) {
    throw;
  } catch (const Corvane::Error::Exception& e) {
    // Any other host exception is reported once here and raised again as ReportedFailure with the
    // same code and text, so callers do not report it again.
    e.report(kSheetSourceName, __LINE__);
    throw tessun::ReportedFailure(e.askCode(), e.what());
  }
}

void ZR_SAEPGWIZ_import_dialog_init_cb(MT_dialog_p dialog, void* client) {
  const auto* values = static_cast<const ImportDialog*>(client);
  // The items are filled from `values`. When the dialog is run again, it shows what the user last
  // entered.
  tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_FILE_SYSTEM).ivalue = values->fileSystem;
  tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_NAME).text = values->name;
  tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_KEEP).ivalue = values->keep ? 1 : 0;
  tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_UPDATE_SAME).ivalue = values->updateSame ? 1 : 0;
  // Without the product-data-management integration only files are used.
  mtChangeItemVisibility(dialog, ZR_SAEPGWIZ_IMPORT_FILE_SYSTEM, values->pdmActive);
}

void ZR_SAEPGWIZ_pdm_browse_done_cb(int response, const char* name, void* client) {
  auto dialog = static_cast<MT_dialog_p>(client);
  // Only an OK with a name replaces the field; otherwise the field keeps its text.
  if (response == MT_FINISH && name) tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_NAME).text = name;
}

void ZR_SAEPGWIZ_browse_cb(MT_dialog_p dialog, int, void*) {
  MT_item_s& name = tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_NAME);
  // The item browser is used only when the integration is active and the radio box is on its
  // second choice, 1.
  const bool pdm =
      ZR_ask_pdm_integration_active() && tessun::dialogItem(dialog, ZR_SAEPGWIZ_IMPORT_FILE_SYSTEM).ivalue == 1;
  char* chosen = nullptr;
  int response = UI_FILEBOX_CANCEL;
  // The item browser delivers its result through ZR_SAEPGWIZ_pdm_browse_done_cb. The file box
  // fills `chosen` and `response` directly.
  const int rc = pdm ? PDM_open_item_browser("Choose a File", "*.xls", ZR_SAEPGWIZ_pdm_browse_done_cb, dialog)
                     : UI_create_filebox("Choose spreadsheet file to import", "Choose a File", "*.xls",
                                         name.text.c_str(), &chosen, &response);
  // `held` frees the file box's string on every return path.
  tessun::HostString held(chosen);
  if (rc != 0) {
    // The name stays as it was; the user may type it or browse again.
    const std::string line = hostText(rc);
    const char* lines[] = {pdm ? "The item browser could not be opened." : "The file box could not be opened.",
                           line.c_str()};
    mtErrorDialog("Choose a File", lines, 2);
    return;
  }
  // Only the file box result is applied here; the browser's result goes into the field in its
  // completion callback.
  if (!pdm && response == UI_FILEBOX_OK && chosen) name.text = chosen;
}

int ZR_SAEPGWIZ_import_from_spreadsheet(Corvane::ZR_SAEPGWIZ_app* app) {
  ImportDialog values;
  {
    tessun::HostString stored(app->askSprshtName());
    values.name = stored ? stored.get() : "";
  }
  // Keep Associativity starts on when the wizard already holds a workbook name.
  values.keep = !values.name.empty();
  values.updateSame = true;
  values.pdmActive = ZR_ask_pdm_integration_active();
  // The stored manager mode decides the file system only when the integration is active.
  values.fileSystem = values.pdmActive ? app->askTavomanagerMode() : 0;

  MT_item_s items[ZR_SAEPGWIZ_IMPORT_ITEM_COUNT];
  tessun::setChoice(items[ZR_SAEPGWIZ_IMPORT_FILE_SYSTEM], MT_RADIO_BOX, "File System",
                    {"Native", "Wardlin Integration for Tavo"}, 0);
  tessun::setTextField(items[ZR_SAEPGWIZ_IMPORT_NAME], "Spreadsheet Name", "");
  tessun::setButton(items[ZR_SAEPGWIZ_IMPORT_BROWSE], "Browse...", ZR_SAEPGWIZ_browse_cb, &values);
  // The initial states given here are replaced by the init callback from `values`.
  tessun::setToggle(items[ZR_SAEPGWIZ_IMPORT_KEEP], "Keep Associativity", false);
  tessun::setToggle(items[ZR_SAEPGWIZ_IMPORT_UPDATE_SAME],
                    "Update the occupant with same seating position if it exists", false);
  MT_dialog_s dialog;
  dialog.title = "Import from Spreadsheet";
  dialog.items = items;
  dialog.count = ZR_SAEPGWIZ_IMPORT_ITEM_COUNT;
  dialog.postConstructors.push_back({ZR_SAEPGWIZ_import_dialog_init_cb, &values});
  int result = 0;
  // Any result other than OK, Cancel or Back shows the dialog again, with the values entered so
  // far.
  for (;;) {
    result = mtRunExtendedDialog("Specify the file name to import", &dialog);
    values.fileSystem = items[ZR_SAEPGWIZ_IMPORT_FILE_SYSTEM].ivalue;
    // The name is kept to the field's 1024 characters.
    values.name = items[ZR_SAEPGWIZ_IMPORT_NAME].text.substr(0, 1024);
    values.keep = items[ZR_SAEPGWIZ_IMPORT_KEEP].ivalue != 0;
    values.updateSame = items[ZR_SAEPGWIZ_IMPORT_UPDATE_SAME].ivalue != 0;
    if (result == MT_FINISH || result == MT_CANCEL || result == MT_BACK) break;
  }
  // On Cancel or Back, nothing is imported and the dialog's code is returned.
  if (result != MT_FINISH) return result;

  int mark = 0;
  // A mark of 0 means no mark was set; the mark is then neither rolled back nor ended.
  if (int rc = UNDO_KZ_set_mark(1, kMarkName, &mark)) {
    // Nothing is imported; the step is shown again as it was.
    Corvane::Error::Exception(rc, "Can't set undo mark").report(kSheetSourceName, __LINE__);
    showError(false, kMarkName, {"The import could not start: " + hostText(rc)});
    return MT_FINISH;
  }
  // The wizard's values are captured after the mark is set and before the import changes the part.
  WizardValues before(app);
  bool failed = false;
  try {
    const bool pdm = values.pdmActive && values.fileSystem == 1;
    ZR_SAEPGWIZ_import_spreadsheet(values.name.c_str(), values.keep, values.updateSame, pdm, false, before.occupants());
    // This loads the wizard from the part. A failure here, too, restores the captured values and
    // rolls the part back.
    app->updateVpackData();
  } catch (const ZR_SAEPGWIZ_import_cancelled&) {
    failed = true;
  } catch (const tessun::ReportedFailure&) {
    failed = true;
  } catch (const Corvane::Error::Exception& e) {
    e.report(kSheetSourceName, __LINE__);
    failed = true;
  }
  if (failed) {
    // Restoring the wizard first means it no longer shows the half-loaded import when the part
    // rolls back.
    before.restore();
    rollBack(mark);
  }
  // The mark is ended after a success and after a roll-back alike. A failure to end it is raised
  // to the caller.
  endMark(mark);
  return MT_FINISH;
}

extern "C" int ZR_SAE_vpack_external_update() {
  std::vector<std::string> vehicles;
  {
    tessun::HostStringArray names;
    // A failed query returns before any mark is set, so nothing needs to be undone.
    if (int rc = ZR_RL_ask_rules(ZR_SAEPGWIZ_VEHICLE_CLASS, names.count(), names.strings())) {
      Corvane::Error::Exception(rc).report(kSheetSourceName, __LINE__);
      LW_write_line(("Import Spreadsheet: the vehicle packaging feature could not be found: " + hostText(rc)).c_str());
      return rc;
    }
    // A part without a vehicle packaging instance has nothing to re-import, and this counts as
    // success.
    if (names.size() == 0) return 0;
    vehicles.assign(names.data(), names.data() + names.size());
  }
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(1, kMarkName, &mark)) {
    Corvane::Error::Exception(rc, "Can't set undo mark").report(kSheetSourceName, __LINE__);
    LW_write_line(("Import Spreadsheet: nothing was imported: " + hostText(rc)).c_str());
    return rc;
  }
  int failure = 0;
  std::string path;
  try {
    const std::string instance = vehicles[0];
    // Builds a rule parameter path. For example, instance "v1" with parameter "spreadsheet_path"
    // gives "root:v1:spreadsheet_path:".
    auto at = [&](const char* parameter) { return "root:" + instance + ":" + parameter + ":"; };
    {
      char* text = nullptr;
      const int rc = ZR_RL_ask_string(at("spreadsheet_path").c_str(), &text);
      tessun::HostString held(text);
      // A missing parameter or a null text leaves `path` empty. Nothing is imported, the mark is
      // ended, and 0 is returned.
      if (tessun::ruleParameterFound(rc) && text) path = text;
    }
    if (!path.empty()) {
      int rowCount = 0, posCount = 0;
      int* rows = nullptr;
      int* positions = nullptr;
      const bool haveRows =
          tessun::ruleParameterFound(ZR_RL_ask_integer_list(at("sht_instance_row").c_str(), &rowCount, &rows));
      const tessun::HostArray<int> heldRows(rows);
      const bool havePositions =
          tessun::ruleParameterFound(ZR_RL_ask_integer_list(at("sht_instance_pos").c_str(), &posCount, &positions));
      const tessun::HostArray<int> heldPositions(positions);
      tessun::HostStringArray names;
      const bool haveNames = tessun::ruleParameterFound(
          ZR_RL_ask_string_list(at("sht_instances").c_str(), names.count(), names.strings()));
      int mode = 0;
      // A missing manager mode stays 0, which selects native files.
      tessun::ruleParameterFound(ZR_RL_ask_integer(at("tavomanager_mode").c_str(), &mode));
      // The three lists describe the same occupants; a shorter one ends them.
      int count = haveNames ? names.size() : 0;
      if (!haveRows || !rows || rowCount < count) count = haveRows && rows ? rowCount : 0;
      if (!havePositions || !positions || posCount < count) count = havePositions && positions ? posCount : 0;
      const sht_instance_data_t occupants = {count, rows, positions, names.data()};
      // The re-import always keeps the path, updates same-seat occupants and runs silently.
      ZR_SAEPGWIZ_import_spreadsheet(path.c_str(), true, true, mode == 1, true, &occupants);
    }
  } catch (const ZR_SAEPGWIZ_import_cancelled& e) {
    failure = e.askCode();
  } catch (const tessun::ReportedFailure& e) {
    // A failure with code 0, such as a missing file, becomes -1, so the caller still sees a
    // failure.
    failure = e.askCode() ? e.askCode() : -1;
  } catch (const Corvane::Error::Exception& e) {
    e.report(kSheetSourceName, __LINE__);
    failure = e.askCode() ? e.askCode() : -1;
  }
  if (failure) {
    // A failed roll-back raises its host exception out of this function.
    rollBack(mark);
    LW_write_line(("Import Spreadsheet: the import of \"" + path + "\" failed (" + std::to_string(failure) +
                   "); the part is left as it was.")
                      .c_str());
  }
  try {
    // Ending the mark is tried whether or not the import failed.
    endMark(mark);
  } catch (const Corvane::Error::Exception& e) {
    LW_write_line("Import Spreadsheet: the undo mark could not be ended; the part is left as it was.");
    // A failure to end the mark returns its code, or -1 when it has none, taking precedence over
    // an import failure.
    return e.askCode() ? e.askCode() : -1;
  }
  return failure;
}
