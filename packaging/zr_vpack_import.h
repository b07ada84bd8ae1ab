// The import workbook readers: a workbook's main worksheet into the vehicle
// record, an occupant worksheet into the H-point design record, and an
// occupant worksheet's feature blocks into the occupant's child instances.
//
// Every worksheet is a key/value table: the key in the name column, the
// value in a millimetre and an inch value column (customer defaults
// ZR_VPACK_IMPORT_NAME_COLUMN, ZR_VPACK_IMPORT_VALUE_COLUMN_MM and
// ZR_VPACK_IMPORT_VALUE_COLUMN_EN, read once: 1, 2 and 3 without them). An
// occupant worksheet of an inch part is read from the inch column; the main
// worksheet, and every worksheet of a millimetre part, from the millimetre
// column. A key that is missing or unreadable, and a worksheet that is not
// in the workbook, are shown in a "Spreadsheet Error" dialog and raised as
// the spreadsheet service's host error; the readers never catch them.
#pragma once

#include "host/hpd_record.h"
#include "host/sheet.h"
#include "packaging/zr_vpack_util.h"

// Host error code of a row or position count of 0 (or less).
enum { ZR_VPACK_ERR_INVALID_LAYOUT = 3770202 };

// The name, millimetre and inch column numbers.
void ZR_VPACK_ask_import_columns(int* nameColumn, int* mmColumn, int* inchColumn);
// Forgets the column numbers and the main worksheet, as loading the library
// afresh does: the next read takes the customer defaults again.
void ZR_VPACK_reset_import_state();
// With `listed` the readers write their errors to the listing window, as
// "Spreadsheet Error: " and the message, instead of showing the dialog: a
// silent import shows no modal dialog. Returns the previous setting.
bool ZR_VPACK_set_import_errors_listed(bool listed);

// The text of the key's value cell, host memory (SM_free); null for an
// empty cell.
char* ZR_VPACK_read_cell(SS_workbook_t book, int sheet, const char* key);
// The number the value's text begins with; 0 for an empty cell or a text
// that does not begin with one.
int ZR_VPACK_read_int(SS_workbook_t book, int sheet, const char* key);
double ZR_VPACK_read_double(SS_workbook_t book, int sheet, const char* key);

// Reads the main worksheet into the vehicle record and finds the occupant
// worksheets its `valid_occ` names: *sheets is host memory (SM_free), null
// when there are none. Class A vehicles get 4 rows of 3 positions; a row or
// position count of 0 or less raises ZR_VPACK_ERR_INVALID_LAYOUT. Returns 0.
int ZR_VPACK_read_vehicle_sheet(SS_workbook_t book, ZR_vpack_vehicle_data_s* vehicle, int* sheetCount,
                                int** sheets);
// Reads an occupant worksheet's H-point values into the record. Returns 0.
int ZR_VPACK_read_hpd_values(SS_workbook_t book, int sheet, HPD_apf_values_s* values);

// The feature blocks of an occupant worksheet.
void ZR_VPACK_read_steering_wheel(SS_workbook_t book, int sheet, ZR_vpack_steer_data_s* data);
void ZR_VPACK_read_eye(SS_workbook_t book, int sheet, ZR_vpack_eye_head_data_s* data);
void ZR_VPACK_read_rear_view(SS_workbook_t book, int sheet, ZR_vpack_rear_view_data_s* data);
void ZR_VPACK_read_side_view(SS_workbook_t book, int sheet, ZR_vpack_side_view_data_s* data);
void ZR_VPACK_read_head(SS_workbook_t book, int sheet, ZR_vpack_eye_head_data_s* data);
void ZR_VPACK_read_hand_reach(SS_workbook_t book, int sheet, bool* threeFinger, bool* extendedFinger,
                              bool* fullHand);
void ZR_VPACK_read_hip_travel(SS_workbook_t book, int sheet, ZR_vpack_hip_travel_data_s* data);
void ZR_VPACK_read_seat_dimension(SS_workbook_t book, int sheet, ZR_vpack_seat_dim_data_s* data);
void ZR_VPACK_read_seat_belt(SS_workbook_t book, int sheet, ZR_vpack_seat_belt_data_s* data);
void ZR_VPACK_read_vision_angle(SS_workbook_t book, int sheet, ZR_vpack_vision_angle_data_s* data);

// Writes, or deletes, the occupant's child instances from the worksheet's
// feature blocks that apply to its seat (the H-point record says which).
// A writer's failure, already reported and rolled back by the writer, ends
// the import. Returns 0.
int ZR_VPACK_import_occupant_features(const ZR_vpack_vehicle_data_s* vehicle, const HPD_apf_values_s* values,
                                      const char* occupant, SS_workbook_t book, int sheet);
