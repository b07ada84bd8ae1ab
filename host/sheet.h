// Host spreadsheet service: workbooks a user exported from a spreadsheet
// program, opened whole, their worksheets (names, count) and their cells
// read as text; and the host's list splitter for names kept in one cell.
//
// A workbook is one of:
// - an ".xls" file (the binary format of the spreadsheet programs), read
//   through the system's xls reader library when the host was built with
//   it, in a child process, so that a hostile file can end only that child;
// - a folder holding one CSV file per worksheet: every regular file whose
//   name ends in ".csv" (any case) is a worksheet named after the file
//   without that ending, and the worksheets come in the byte order of those
//   names;
// - a single ".csv" file: a workbook of one worksheet named after the file
//   without its ending.
// CSV files: cells separated by commas, rows by line feeds (a carriage
// return before a line feed is dropped); a cell in double quotes may hold
// commas, line feeds and doubled quotes. A cell whose whole text is a
// decimal number is a number cell, an empty cell is empty, every other cell
// is text.
//
// Workbook contents are outside text: the service keeps them within bounds
// (SS_MAX_* below) and refuses a workbook beyond them; nothing in a cell is
// ever taken as a path. Every call that can fail returns 0 or a host code
// (ERROR_decode gives its text), or the code of an armed fault of the same
// name.
#pragma once

// Bounds of a workbook the service opens.
enum {
  SS_MAX_SHEETS = 256,
  SS_MAX_ROWS = 16384,
  SS_MAX_COLUMNS = 256,
  SS_MAX_CELL_TEXT = 1024,           // bytes of one cell's text
  SS_MAX_FILE_BYTES = 8 * 1024 * 1024  // one CSV file, or the xls file
};

// Host codes of the spreadsheet service.
enum {
  SS_ERR_CANNOT_OPEN = 670001,    // the workbook cannot be read
  SS_ERR_TOO_LARGE = 670002,      // the workbook exceeds the service's bounds
  SS_ERR_NOT_OPEN = 670003,       // no open workbook of that handle
  SS_ERR_NO_SHEET = 670004,       // no worksheet of that name
  SS_ERR_SHEET_INDEX = 670005,    // worksheet index out of range
  SS_ERR_NOT_FOUND = 670006,      // the text is not in the column
  SS_ERR_CELL_INDEX = 670007,     // row or column out of range
  SS_ERR_UNSUPPORTED = 670008,    // a workbook format this host does not read
};

// Cell types of SS_read_cell.
enum { SS_CELL_EMPTY = 0, SS_CELL_NUMBER = 1, SS_CELL_TEXT = 2 };

// An open workbook.
struct SS_workbook_s;
typedef SS_workbook_s* SS_workbook_t;

// model: opens a workbook (see above) and reads it whole; *book null on
// failure. Returns 0, SS_ERR_CANNOT_OPEN (no such file or folder, not a
// workbook, or a folder without CSV files), SS_ERR_TOO_LARGE or
// SS_ERR_UNSUPPORTED (".xls" in a host built without the xls reader).
[[nodiscard]] int SS_open_workbook(const char* path, SS_workbook_t* book);
// compute: what made the last SS_open_workbook return SS_ERR_TOO_LARGE: the
// place that passed a limit and the limit, such as `worksheet "Occupant 1",
// cell A16385 is past the limit of 16384 rows` (a worksheet's cell, its
// text, a worksheet beyond the count, or the file), a copy in host memory
// (SM_free); *text null when the last open was not refused so. Returns 0.
[[nodiscard]] int SS_ask_limit_passed(char** text);
// model: closes a workbook; a null book is ignored. Returns 0, or
// SS_ERR_NOT_OPEN for a handle that is not open; the workbook is closed
// whatever an armed fault returns.
[[nodiscard]] int SS_close_workbook(SS_workbook_t book);
// compute: the number of worksheets.
[[nodiscard]] int SS_ask_worksheet_count(SS_workbook_t book, int* count);
// compute: a worksheet's name by its index (0 the first worksheet), a copy
// in host memory (SM_free); *name null on failure.
[[nodiscard]] int SS_ask_worksheet_name(SS_workbook_t book, int sheet, char** name);
// compute: the index of the worksheet of that name (exact, case matters);
// *sheet -1 and SS_ERR_NO_SHEET when there is none.
[[nodiscard]] int SS_ask_worksheet_index(SS_workbook_t book, const char* name, int* sheet);
// compute: the first row (1 the worksheet's first row) whose cell in the
// column (1 the first column) holds exactly the text. *row 0 and
// SS_ERR_NOT_FOUND when no cell does; SS_ERR_CELL_INDEX for a column outside
// 1..SS_MAX_COLUMNS.
[[nodiscard]] int SS_find_in_column(SS_workbook_t book, int sheet, int column, const char* text, int* row);
// compute: one cell (rows and columns from 1): its type and its text, a
// copy in host memory (SM_free), null for an empty cell. A number cell's
// text is the shortest that gives the number back. A cell beyond the
// worksheet's data but within the bounds is empty; SS_ERR_CELL_INDEX for a
// row or column outside 1..SS_MAX_ROWS or 1..SS_MAX_COLUMNS. *type
// SS_CELL_EMPTY and *text null on failure.
[[nodiscard]] int SS_read_cell(SS_workbook_t book, int sheet, int row, int column, int* type, char** text);

// compute: the host's list splitter: divides a text into names at commas
// and semicolons, each name without its surrounding blanks; empty names are
// dropped. *names is a host-memory array of host-memory texts (SM_free each
// and the array), null when there are none. Returns 0, or the code of an
// armed fault ("ZR_phrase_string_to_string_list").
[[nodiscard]] int ZR_phrase_string_to_string_list(const char* text, int* count, char*** names);

// ---------------------------------------------------------------------------
// The interactive spreadsheet: one spreadsheet application at a time, which
// a plug-in fills with cells, gives a menu of buttons and then hands to the
// user until they close it.
//
// Cells are addressed by row and column as the caller passes them (both
// from 0), within 0..SS_MAX_ROWS-1 and 0..SS_MAX_COLUMNS-1; a cell holds a
// number, a text (at most SS_MAX_CELL_TEXT bytes, longer texts are cut) or
// nothing. Cell calls address the current sheet of the running application.
// Every call that can fail returns 0 or a host code, or the code of an
// armed fault of its own name; SS_ERR_NOT_OPEN when no application runs
// (or the id is not the running one's), SS_ERR_CELL_INDEX for a cell
// outside the bounds.
//
// The session's user answers the spreadsheet from XS_dispatcher with
//   {"spreadsheet": TITLE, "actions": [ACTION, ...]}
// TITLE is the application's title without its surrounding blanks. The
// actions play in order: {"set": {"R2C1": 12, "R6C0": "x", "R3C2": ""}}
// types cells (a number, or a text; a text that is one decimal number is a
// number cell, "" or null empties the cell); {"press": LABEL} presses a menu
// button, whose callback runs at once (a dialog or browser it opens takes
// the answers that follow in the script); {"expect": {"R1C0": "Radial
// Section", "R2C0": 0}} checks cells (numbers by value, "" an empty cell).
// Then the user closes the spreadsheet. Transcript: {"spreadsheet": TITLE,
// "sheet": NAME, "cells": {...}, "buttons": [...]} when it is shown, one
// event per action ({"spreadsheet_set": CELL, "value": v},
// {"spreadsheet_press": LABEL}) and {"spreadsheet_closed": TITLE, "cells":
// {...}}. The fault sweep's user closes a spreadsheet it did not expect
// at once.

// A menu button's callback: the id of the application whose menu it is.
typedef void (*XS_button_cb_f)(int application);

// compute: prepares the spreadsheet service. Returns 0.
[[nodiscard]] int XS_init_module();
// stand-in: starts the spreadsheet application (name and mode recorded
// only) with one empty sheet and no title: its id, above 0; 0 when the
// host's spreadsheet is unavailable (the stand-in
// "XS_start_application", true for available unless a session says false)
// or an application runs already. An armed fault throws its code.
int XS_start_application(const char* name, int mode);
// model: the title of the running application's window.
[[nodiscard]] int XS_set_title(const char* title);
// model: the running application has `count` sheets (1 to SS_MAX_SHEETS;
// sheets added are empty and unnamed, sheets beyond the count are dropped)
// and sheet `current` (0 the first) is the one its cell calls address.
// SS_ERR_SHEET_INDEX for a count or sheet outside those bounds.
[[nodiscard]] int XS_set_sheet_number(int count, int current);
// model: the name of sheet `sheet` (1 the first). SS_ERR_SHEET_INDEX for a
// sheet the application does not have.
[[nodiscard]] int XS_set_sheet_name(int sheet, const char* name);
// model: a cell of the current sheet holds the text (a text that is one
// decimal number is a number cell; an empty or null text empties it), or
// the number.
[[nodiscard]] int XS_set_value(int row, int column, const char* text);
[[nodiscard]] int XS_set_number(int row, int column, double value);
// compute: a cell's text, in at most `size` bytes with its ending zero
// (a number as its shortest text; an empty cell as ""; a longer text cut).
[[nodiscard]] int XS_ask_value(int row, int column, int size, char* text);
// compute: whether a cell holds a number (*is_number 1 and *value the
// number) or not (*is_number 0, *value 0).
[[nodiscard]] int XS_ask_number(int row, int column, double* value, int* is_number);
// compute: the rows and columns of the current sheet that hold cells: the
// first and last row and column holding anything. A sheet without cells
// gives first 0 and last -1 for both.
[[nodiscard]] int XS_ask_extent(int* first_row, int* first_column, int* last_row, int* last_column);
// model: shows the cells set so far (recorded only).
[[nodiscard]] int XS_flush();
// model: a menu of the running application with its label; *menu its
// number (from 1).
[[nodiscard]] int XS_create_menu(const char* label, int* menu);
// model: a button of a menu with its label and callback. SS_ERR_NOT_FOUND
// for a menu the application does not have.
[[nodiscard]] int XS_add_menu_button(int menu, const char* label, XS_button_cb_f callback);
// user: hands the application to the user (see the session form above)
// and returns when they close it. A callback's exception passes on after
// the spreadsheet is recorded as closed.
[[nodiscard]] int XS_dispatcher(int application);
// model: ends the application: its sheets, menus and buttons are gone and
// another may start. Returns 0, or SS_ERR_NOT_OPEN; the application ends
// whatever an armed fault returns.
[[nodiscard]] int XS_end_application(int application);
