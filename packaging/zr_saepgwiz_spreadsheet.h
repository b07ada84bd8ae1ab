// The vehicle packaging wizard's import from a workbook: the dialog the
// navigator's "Import from Spreadsheet" opens, the import itself (the
// vehicle packaging instance from the main worksheet, one occupant
// packaging instance with its children per occupant worksheet), the choice
// of the occupant a worksheet updates, and the silent re-import of the
// workbook the vehicle packaging instance keeps.
#pragma once

#include <string>

#include "foundation/zr_export.h"
#include "host/error.h"
#include "host/ui.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_vpack_util.h"

// Host error code of workbook vehicle data that differ from the existing
// vehicle packaging instance while occupants exist.
enum { ZR_SAEPGWIZ_ERR_VEHICLE_CONFLICT = 3770201 };

// The items of the "Import from Spreadsheet" dialog.
enum ZR_SAEPGWIZ_import_item {
  ZR_SAEPGWIZ_IMPORT_FILE_SYSTEM = 0,
  ZR_SAEPGWIZ_IMPORT_NAME,
  ZR_SAEPGWIZ_IMPORT_BROWSE,
  ZR_SAEPGWIZ_IMPORT_KEEP,
  ZR_SAEPGWIZ_IMPORT_UPDATE_SAME,
  ZR_SAEPGWIZ_IMPORT_ITEM_COUNT,
};

// The user closed "Select Occupant Feature" without choosing: the import
// stops and its caller leaves the part as it was, without an error.
class ZR_SAEPGWIZ_import_cancelled : public Corvane::Error::Exception {
 public:
  ZR_SAEPGWIZ_import_cancelled() : Corvane::Error::Exception(MT_CANCEL, "The import was cancelled") {}
};

// The navigator's import: asks for the workbook and its options and imports
// it inside the undo mark "Import Spreadsheet"; a failure is reported and
// rolled back to that mark. Returns the dialog's code: -2 after OK (whether
// or not the import succeeded), -3 or -4 when the user left it.
int ZR_SAEPGWIZ_import_from_spreadsheet(Corvane::ZR_SAEPGWIZ_app* app);

// The import: the vehicle packaging instance from the main worksheet and an
// occupant per occupant worksheet, then the instance again with the
// occupants made. `occupants` are the spreadsheet occupants of the last
// import, by which a silent import finds a worksheet's occupant. A silent
// import shows no modal dialog: what would be shown goes to the listing
// window. Failures are raised as host exceptions already reported (the
// occupants written so far stay until the caller rolls back);
// ZR_SAEPGWIZ_import_cancelled when the user cancels the choice of an
// occupant.
void ZR_SAEPGWIZ_import_spreadsheet(const char* path, bool keep, bool updateSame, bool pdm, bool silent,
                                    const sht_instance_data_t* occupants);

// The silent re-import of the workbook the part's vehicle packaging
// instance keeps, inside the undo mark "Import Spreadsheet". Returns 0 when
// there is nothing to import or the import succeeded; on a failure the
// part is rolled back to the mark, the failure written to the listing
// window, and its host code returned (-1 for a failure without one).
extern "C" ZR_EXPORT int ZR_SAE_vpack_external_update();

// True when the workbook's vehicle data may be imported: the part holds no
// occupant or no vehicle packaging instance, or the first vehicle packaging
// instance has the same class, driver side, row count and positions per
// row. The transmission type may differ.
bool ZR_SAEPGWIZ_check_vehicle_data(const ZR_vpack_vehicle_data_s* vehicle);

// The occupant instance an occupant worksheet of that seat goes to: a new
// name unless `updateSame` finds occupants on the seat; with one, that one;
// with several, the stored association of the seat when silent, else the
// user's choice in "Select Occupant Feature".
std::string ZR_SAEPGWIZ_resolve_occupant_name(bool silent, bool updateSame, int row, int position,
                                              const sht_instance_data_t* occupants);

// The list dialog "Select Occupant Feature" over feature names; returns the
// chosen name. Raises ZR_SAEPGWIZ_import_cancelled when cancelled.
std::string ZR_SAEPGWIZ_select_occupant_feature(int count, const char* const* featureNames);

// Dialog callbacks of the two dialogs.
void ZR_SAEPGWIZ_import_dialog_init_cb(MT_dialog_p dialog, void* client);
void ZR_SAEPGWIZ_browse_cb(MT_dialog_p dialog, int item, void* client);
// The completion of the product-data-management browser (`client` is the
// import dialog): `name` goes into the name field when the browser ended
// with OK (-2).
void ZR_SAEPGWIZ_pdm_browse_done_cb(int response, const char* name, void* client);
void ZR_SAEPGWIZ_occ_list_init_cb(MT_dialog_p dialog, void* client);
void ZR_SAEPGWIZ_occ_list_done_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
