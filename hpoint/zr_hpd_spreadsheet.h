// H-point parameter files (comma-separated, one key a line): the import
// reader and its field and value helpers, the dialog that chooses the
// direction's mode and file, the file association kept in the H-point rule
// instance, and the HTML report of an instance.
#pragma once

struct HPD_apf_values_s;

namespace Corvane {
class ZR_HPDWIZ_app;
}

// Size of a parameter-file line buffer (at most 1023 characters) and of the
// dialog's file name.
enum { ZR_HPD_CSV_LINE_SIZE = 1024 };

// Results of the readers.
enum {
  ZR_HPD_CSV_OK = 0,
  ZR_HPD_CSV_CANNOT_OPEN = 1,
  ZR_HPD_CSV_NO_VALUE = 2,   // key missing, or the key's line has no value
  ZR_HPD_CSV_UNIT_ERROR = 29 // the file's units are not the work part's
};
// Value kinds of ZR_HPD_csv_read_value.
enum { ZR_HPD_CSV_TEXT = 0, ZR_HPD_CSV_INTEGER = 1, ZR_HPD_CSV_NUMBER = 2 };
// Spreadsheet dialog modes.
enum { ZR_HPD_ASSOCIATIVE = 0, ZR_HPD_NON_ASSOCIATIVE = 1 };

// The spreadsheet dialog's record.
struct ZR_HPD_spreadsheet_data_s {
  int mode;                         // ZR_HPD_ASSOCIATIVE or ZR_HPD_NON_ASSOCIATIVE
  char file[ZR_HPD_CSV_LINE_SIZE];  // the file name typed or chosen
  int import;                       // 1 import, 0 export
  Corvane::ZR_HPDWIZ_app* app;
};

// Reads a parameter file over the record (which holds the instance's
// current result): 0, 1 (cannot open), 2 (a required key missing or
// without value) or 29 (units differ from the work part's); the file
// messages are shown here.
int ZR_HPD_import_csv(const char* file, HPD_apf_values_s* record);
// Finds the first line whose key (field 1, its first quoted part when it has
// one) equals `key` ignoring case and converts its field 3 by kind: text
// (copied as is into a buffer of ZR_HPD_CSV_LINE_SIZE bytes), integer (int)
// or number (double). Returns 0, 1 (cannot open) or 2 (no usable value).
int ZR_HPD_csv_read_value(const char* file, const char* key, int kind, void* value);
// Field n (from 1) of a line, commas inside double quotes not separating and
// the quotes kept; `field` holds ZR_HPD_CSV_LINE_SIZE bytes. 0, or -1 when
// the line has fewer fields or field n is the empty last field.
int ZR_HPD_csv_field(const char* line, int n, char* field);
// The part of a text between its first double quote and the next one (to the
// end without a second), or a copy of the whole text without quotes; null for
// null. Host memory (SM_free).
char* ZR_HPD_unquote(const char* text);
// The file messages: 1 "Open File" naming the file, 2 "Read File" naming the
// key; other kinds show nothing.
void ZR_HPD_show_file_message(int kind, const char* file, const char* key);

// The "Import from Spreadsheet" (import 1) or "Export to Spreadsheet" dialog
// of the application's instance; runs the application's Import or Export on
// OK. Returns -2 (OK), -3 (cancel) or -4 (back).
int ZR_HPD_spreadsheet_dialog(Corvane::ZR_HPDWIZ_app* app, int import);
// The association decision when OK is pressed: stores, keeps or clears the
// instance's associated file of the direction, asking the user where the
// mode changes an existing association. False when the user refuses.
bool ZR_HPD_confirm_association(const char* instance, int import, int mode, const char* file);
// Stores the instance's associated file of a direction (empty: none) as its
// child rule "ImportAssociatedSheetName" or "ExportAssociatedSheetName".
void ZR_HPD_set_associated_sheet_name(const char* instance, int import, const char* file);

// Writes "report.html" of the instance in the folder named by KZII_TMP_DIR
// and opens it in the browser.
void ZR_HPD_write_html_report(const char* instance);
