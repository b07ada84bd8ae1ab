// Host spreadsheet service: workbooks read whole into memory at open, from
// an xls file (in a child process) or from CSV files, and cells read back
// as text.
#include "host/sheet.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if __has_include(<freexl.h>)
#include <freexl.h>
// Defined only when the FreeXL header can be found; every xls path below depends on it, and
// without it an ".xls" open returns SS_ERR_UNSUPPORTED.
#define TESSUN_HAVE_FREEXL 1
#endif

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/memory.h"

// A whole workbook held in memory after one open: worksheets in file or name order, each a list of
// rows and each row a list of cells. CSV rows can have different lengths, while xls rows all have
// the sheet's column count. A handle is a pointer to this object and is valid only while it is
// registered in openBooks.
struct SS_workbook_s {
  struct Cell {
    // One of SS_CELL_EMPTY, SS_CELL_NUMBER or SS_CELL_TEXT; empty cells keep an empty text, and
    // number cells keep their value already formatted as text.
    int type = SS_CELL_EMPTY;
    std::string text;
  };
  struct Sheet {
    std::string name;
    std::vector<std::vector<Cell>> rows;
  };
  std::vector<Sheet> sheets;
};

namespace {

namespace fs = std::filesystem;

// The open workbooks, so that a stale or foreign handle is refused rather
// than followed.
std::set<SS_workbook_t>& openBooks() {
  // A function-local static, so the set is built on first use whatever the order in which statics
  // start.
  static std::set<SS_workbook_t> books;
  return books;
}

// Handles are matched by address, so a pointer that was closed and removed from the set is refused
// without being read.
bool isOpen(SS_workbook_t book) { return book && openBooks().count(book) > 0; }

// What the last open refused as too large passed: the place and the limit.
std::string& limitPassed() {
  // Cleared at the start of each SS_open_workbook; set by tooLarge in this process, or copied from
  // the xls child's reply in deserialize.
  static std::string passed;
  return passed;
}

// Refuses the workbook: the place (a worksheet's cell, a worksheet, the
// file) passed the limit.
int tooLarge(const std::string& place, const std::string& limit) {
  // For example: worksheet "Data", cell B3 is past the limit of N rows, with N the bound's value.
  limitPassed() = place + " is past the limit of " + limit;
  return SS_ERR_TOO_LARGE;
}

// A cell's name as the spreadsheet programs give it: the column's letters
// (A to Z, AA, AB, ...) and the row's number, both from 1.
std::string cellName(std::size_t row, std::size_t column) {
  std::string letters;
  // Bijective base 26 from the right: column 28 gives (27 % 26) = 'B', then c = 27 / 26 = 1 gives
  // 'A', then c = 0 stops, so "AB". Column 26 gives 'Z' alone and column 0 gives no letters.
  for (std::size_t c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

std::string cellPlace(const std::string& sheet, std::size_t row, std::size_t column) {
  return "worksheet \"" + sheet + "\", cell " + cellName(row, column);
}

int fileTooLarge(const fs::path& path) {
  return tooLarge("the file \"" + path.string() + "\"", std::to_string(SS_MAX_FILE_BYTES) + " bytes");
}

int tooManySheets(std::size_t sheet, const std::string& name) {
  return tooLarge("worksheet " + std::to_string(sheet) + " (\"" + name + "\")",
                  std::to_string(SS_MAX_SHEETS) + " worksheets");
}

// The cell at this row and column of the worksheet, when one of them passes
// its limit; 0 when neither does.
int cellOutside(const std::string& sheet, std::size_t row, std::size_t column) {
  // Rows are checked first, so a cell past both bounds is reported against the row limit.
  if (row > SS_MAX_ROWS) return tooLarge(cellPlace(sheet, row, column), std::to_string(SS_MAX_ROWS) + " rows");
  if (column > SS_MAX_COLUMNS)
    return tooLarge(cellPlace(sheet, row, column), std::to_string(SS_MAX_COLUMNS) + " columns");
  return 0;
}

int textTooLong(const std::string& sheet, std::size_t row, std::size_t column) {
  // Text is refused once its size reaches SS_MAX_CELL_TEXT, so the largest accepted text is one
  // byte shorter, and that is the limit named.
  return tooLarge(cellPlace(sheet, row, column) + "'s text",
                  std::to_string(SS_MAX_CELL_TEXT - 1) + " bytes");
}

// Only the text side is lowered, so the ending must be given in lower case, as ".csv" and ".xls"
// are.
bool endsWithNoCase(const std::string& text, const char* ending) {
  const std::size_t n = std::strlen(ending);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != ending[i]) return false;
  return true;
}

// The shortest text that reads back as the number.
std::string numberText(double value) {
  char text[64];
  // Fifteen significant digits first, for short text; if that does not read back exactly,
  // seventeen, which is enough for any double. For example 0.1 gives "0.1", but 0.1 + 0.2 prints
  // as "0.3", which reads back as a different double, so "0.30000000000000004" is used.
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Whether the whole text is a decimal number (blanks around it allowed):
// sign, digits with at most one point, an optional exponent.
bool isDecimalNumber(const std::string& text, double* value) {
  // Only spaces and tabs count as blanks. Accepted: "1.", ".5", " -3e2 ". Refused: ".", "+", "e5",
  // "1e", "0x10", "inf", "nan".
  std::size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // Integer and fraction digits are counted together, so a lone point or sign is refused, while
  // either side of the point may be empty.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  const std::size_t end = i;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != n) return false;
  // Parsing starts at the sign and stops before trailing blanks. A value that overflows, such as
  // "1e999", becomes infinite and is refused below, so that text stays a text cell.
  const double v = std::strtod(text.substr(start, end - start).c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Reads a whole file of at most SS_MAX_FILE_BYTES. Returns 0 or a code.
int readFile(const fs::path& path, std::string* bytes) {
  std::error_code ec;
  // The size is checked before anything is read, so a file over the limit is never loaded. Missing
  // paths and directories count as unopenable.
  if (!fs::is_regular_file(path, ec)) return SS_ERR_CANNOT_OPEN;
  const auto size = fs::file_size(path, ec);
  if (ec) return SS_ERR_CANNOT_OPEN;
  if (size > static_cast<std::uintmax_t>(SS_MAX_FILE_BYTES)) return fileTooLarge(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return SS_ERR_CANNOT_OPEN;
  bytes->assign(static_cast<std::size_t>(size), '\0');
  in.read(bytes->data(), static_cast<std::streamsize>(size));
  // Trimmed to what was actually read, in case the file shrank between the size query and the
  // read.
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  return 0;
}

// Puts a cell's text into the worksheet's next row, typed. Returns 0 or
// SS_ERR_TOO_LARGE.
int addCell(const SS_workbook_s::Sheet& sheet, std::vector<SS_workbook_s::Cell>* row, std::string text) {
  // The row and column numbers come from how much has already been stored: rows already pushed to
  // the sheet and cells already in this row, both counted from 1. So this must be called while the
  // row is still being built, before it is pushed.
  const std::size_t rowNumber = sheet.rows.size() + 1, column = row->size() + 1;
  if (int rc = cellOutside(sheet.name, rowNumber, column)) return rc;
  if (text.size() >= SS_MAX_CELL_TEXT) return textTooLong(sheet.name, rowNumber, column);
  SS_workbook_s::Cell cell;
  double value = 0;
  if (text.empty()) {
    cell.type = SS_CELL_EMPTY;
  } else if (isDecimalNumber(text, &value)) {
    cell.type = SS_CELL_NUMBER;
    cell.text = numberText(value);
  } else {
    cell.type = SS_CELL_TEXT;
    cell.text = std::move(text);
  }
  row->push_back(std::move(cell));
  return 0;
}

// Parses one CSV worksheet. Returns 0 or SS_ERR_TOO_LARGE.
int parseCsvSheet(const std::string& bytes, SS_workbook_s::Sheet* sheet) {
  // A byte-at-a-time state machine. quoted means the parser is inside quotes. wasQuoted means the
  // current cell began with a quote, so a later quote in it is literal, and a lone "" still counts
  // as a cell. Quoting does not force text: "12" in quotes still becomes a number cell in addCell.
  std::vector<SS_workbook_s::Cell> row;
  std::string cell;
  bool quoted = false, wasQuoted = false;
  // Stores the pending cell and closes the row; a blank line therefore becomes a row holding one
  // empty cell.
  auto endRow = [&]() -> int {
    if (int rc = addCell(*sheet, &row, std::move(cell))) return rc;
    cell.clear();
    wasQuoted = false;
    sheet->rows.push_back(std::move(row));
    row.clear();
    return 0;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoted) {
      if (c == '"') {
        // Inside quotes a doubled quote stands for one quote, so "a""b" gives a"b. Commas, line
        // feeds and carriage returns inside quotes are kept in the cell.
        if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
    } else if (c == '"' && cell.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == ',') {
      if (int rc = addCell(*sheet, &row, std::move(cell))) return rc;
      cell.clear();
      wasQuoted = false;
    } else if (c == '\n') {
      if (int rc = endRow()) return rc;
    } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      // Dropped before its line feed.
    } else {
      cell += c;
    }
    // Checked after every byte, so an oversized cell stops the parse as soon as it reaches the
    // limit, without reading the rest of the file. The position reported is the cell being built.
    if (cell.size() >= SS_MAX_CELL_TEXT) return textTooLong(sheet->name, sheet->rows.size() + 1, row.size() + 1);
  }
  // A last line without a final line feed still becomes a row, while a trailing line feed adds no
  // empty row. An empty file gives a sheet with no rows.
  if (!cell.empty() || !row.empty() || wasQuoted) return endRow();
  return 0;
}

int openCsvFile(const fs::path& path, SS_workbook_s* book) {
  std::string bytes;
  if (int rc = readFile(path, &bytes)) return rc;
  SS_workbook_s::Sheet sheet;
  std::string name = path.filename().string();
  // Drops the last four characters, the ".csv" ending both callers require, so "Sales.CSV" names
  // the sheet "Sales".
  sheet.name = name.substr(0, name.size() - 4);
  // Checked before parsing, so the sheet that would pass the limit is never parsed; sheets are
  // numbered from 1 in the message.
  if (book->sheets.size() >= SS_MAX_SHEETS) return tooManySheets(book->sheets.size() + 1, sheet.name);
  if (int rc = parseCsvSheet(bytes, &sheet)) return rc;
  book->sheets.push_back(std::move(sheet));
  return 0;
}

int openCsvFolder(const fs::path& folder, SS_workbook_s* book) {
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads end the loop on a listing error instead of throwing; that error is
  // then refused below.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    // The name must be longer than ".csv", so a file called just ".csv", which would give an empty
    // sheet name, is skipped, as are entries that are not regular files.
    if (leaf.size() > 4 && endsWithNoCase(leaf, ".csv") && it->is_regular_file(ec)) files.push_back(it->path());
    // Counted while listing, so a huge folder is refused as soon as one file too many is found.
    // The file named is the first over the limit in listing order, not in the sorted order used
    // below.
    if (files.size() > SS_MAX_SHEETS) return tooManySheets(files.size(), leaf.substr(0, leaf.size() - 4));
  }
  if (ec || files.empty()) return SS_ERR_CANNOT_OPEN;
  // Directory order is unspecified, so sheets are ordered by file name. The comparison is by bytes
  // and so case-sensitive: "B.csv" comes before "a.csv".
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  for (const fs::path& file : files)
    if (int rc = openCsvFile(file, book)) return rc;
  return 0;
}

#ifdef TESSUN_HAVE_FREEXL
// Closes the xls reader's handle when the reading ends.
struct XlsHandle {
  // Set by freexl_open. The destructor closes it on every return path of readXls, including early
  // error returns.
  const void* handle = nullptr;
  ~XlsHandle() {
    if (handle) freexl_close(handle);
  }
};

int readXls(const fs::path& path, SS_workbook_s* book) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return SS_ERR_CANNOT_OPEN;
  const auto size = fs::file_size(path, ec);
  if (ec) return SS_ERR_CANNOT_OPEN;
  if (size > static_cast<std::uintmax_t>(SS_MAX_FILE_BYTES)) return fileTooLarge(path);
  XlsHandle xls;
  if (freexl_open(path.c_str(), &xls.handle) != FREEXL_OK) return SS_ERR_CANNOT_OPEN;
  unsigned int sheetCount = 0;
  if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) return SS_ERR_CANNOT_OPEN;
  // The whole file is refused before any sheet is read. The name looked up is at index
  // SS_MAX_SHEETS, the first sheet past the limit, which is numbered SS_MAX_SHEETS + 1 in the
  // message. If the lookup fails, the name is left empty.
  if (sheetCount > SS_MAX_SHEETS) {
    const char* name = nullptr;
    freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(SS_MAX_SHEETS), &name);
    return tooManySheets(SS_MAX_SHEETS + 1, name ? name : "");
  }
  for (unsigned int s = 0; s < sheetCount; ++s) {
    SS_workbook_s::Sheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(s), &name) != FREEXL_OK)
      return SS_ERR_CANNOT_OPEN;
    sheet.name = name ? name : "";
    if (sheet.name.size() >= SS_MAX_CELL_TEXT)
      return tooLarge("worksheet " + std::to_string(s + 1) + "'s name", std::to_string(SS_MAX_CELL_TEXT - 1) + " bytes");
    // FreeXL reads dimensions and cells from its active worksheet, so each sheet must be selected
    // before those calls.
    if (freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(s)) != FREEXL_OK)
      return SS_ERR_CANNOT_OPEN;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) return SS_ERR_CANNOT_OPEN;
    // Checked once per sheet before any cell is read. The dimensions are clamped to one past each
    // bound, so the cell named is the first past the limit, not some far corner. For example,
    // three columns and rows well over the limit name column C of row SS_MAX_ROWS + 1.
    if (int rc = cellOutside(sheet.name, std::min<std::size_t>(rows, SS_MAX_ROWS + 1),
                             std::min<std::size_t>(columns, SS_MAX_COLUMNS + 1)))
      return rc;
    // Every row gets all columns, so xls sheets are stored dense, with absent cells kept as
    // SS_CELL_EMPTY.
    for (unsigned int r = 0; r < rows; ++r) {
      std::vector<SS_workbook_s::Cell> row;
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(xls.handle, r, c, &value) != FREEXL_OK) return SS_ERR_CANNOT_OPEN;
        SS_workbook_s::Cell cell;
        switch (value.type) {
          case FREEXL_CELL_INT:
            cell.type = SS_CELL_NUMBER;
            // Integers are written exactly with to_string, with no exponent.
            cell.text = std::to_string(value.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            // Non-finite doubles are left as empty cells.
            if (std::isfinite(value.value.double_value)) {
              cell.type = SS_CELL_NUMBER;
              cell.text = numberText(value.value.double_value);
            }
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          // Dates and times keep the text the library gives for them. An empty or null text leaves
          // the cell empty.
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            if (value.value.text_value && *value.value.text_value) {
              cell.type = SS_CELL_TEXT;
              cell.text = value.value.text_value;
              if (cell.text.size() >= SS_MAX_CELL_TEXT) return textTooLong(sheet.name, r + 1, c + 1u);
            }
            break;
          // Any other value type stays an empty cell.
          default:
            break;
        }
        row.push_back(std::move(cell));
      }
      sheet.rows.push_back(std::move(row));
    }
    book->sheets.push_back(std::move(sheet));
  }
  return 0;
}

// The xls reader library runs in a child process of its own: a workbook is
// outside data, and a fault the library has on a hostile file then ends
// that child only. The child sends the workbook back through a pipe as
// lengths and bytes, which are read here within the service's bounds.
void putNumber(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// The reply layout, with each number four bytes in host byte order (parent and child run on the
// same machine): the code, then either the limit message with its length, or the sheet count and,
// per sheet, the name with its length, the row count, and per row the cell count, then per cell
// one type byte plus the text with its length. Cell positions are implied by order only.
std::string serialize(int rc, const SS_workbook_s& book) {
  std::string out;
  putNumber(out, static_cast<std::uint32_t>(rc));
  if (rc == SS_ERR_TOO_LARGE) {
    const std::string& passed = limitPassed();
    putNumber(out, static_cast<std::uint32_t>(passed.size()));
    out += passed;
    return out;
  }
  putNumber(out, static_cast<std::uint32_t>(book.sheets.size()));
  for (const SS_workbook_s::Sheet& sheet : book.sheets) {
    putNumber(out, static_cast<std::uint32_t>(sheet.name.size()));
    out += sheet.name;
    putNumber(out, static_cast<std::uint32_t>(sheet.rows.size()));
    for (const auto& row : sheet.rows) {
      putNumber(out, static_cast<std::uint32_t>(row.size()));
      for (const SS_workbook_s::Cell& cell : row) {
        // The type fits in one byte because it is one of three small codes, which deserialize
        // checks.
        out += static_cast<char>(cell.type);
        putNumber(out, static_cast<std::uint32_t>(cell.text.size()));
        out += cell.text;
      }
    }
  }
  return out;
}

// Reads the reply forward from at. Each read first checks the bytes left, so at never passes
// bytes.size(), and the subtraction cannot wrap.
struct Cursor {
  const std::string& bytes;
  std::size_t at = 0;
  bool number(std::uint32_t* v, std::uint32_t limit) {
    if (bytes.size() - at < sizeof *v) return false;
    std::memcpy(v, bytes.data() + at, sizeof *v);
    at += sizeof *v;
    // On a value over the limit the number is still consumed; every caller abandons the reply on
    // false, so that does not matter.
    return *v <= limit;
  }
  bool text(std::string* t, std::uint32_t length) {
    if (bytes.size() - at < length) return false;
    t->assign(bytes, at, length);
    at += length;
    return true;
  }
};

// Every count and length is held to the same bounds the readers enforce. A reply that claims more
// sheets, rows, cells or text than these allow is refused as SS_ERR_CANNOT_OPEN before anything is
// allocated for it.
int deserialize(const std::string& bytes, SS_workbook_s* book) {
  Cursor in{bytes};
  std::uint32_t rc = 0, sheets = 0;
  // Any code is accepted at this point; its meaning is checked next.
  if (!in.number(&rc, 0xFFFFFFFFu)) return SS_ERR_CANNOT_OPEN;
  if (static_cast<int>(rc) == SS_ERR_TOO_LARGE) {
    // The place and limit the child found passed, within the bounds of a
    // message.
    std::uint32_t length = 0;
    std::string passed;
    // The message is bounded and must be the last thing in the reply.
    if (!in.number(&length, 4 * SS_MAX_CELL_TEXT) || !in.text(&passed, length) || in.at != bytes.size())
      return SS_ERR_CANNOT_OPEN;
    limitPassed() = passed;
    return SS_ERR_TOO_LARGE;
  }
  // Any other failure in the child, whatever its cause, reaches the caller as SS_ERR_CANNOT_OPEN.
  if (rc) return SS_ERR_CANNOT_OPEN;
  if (!in.number(&sheets, SS_MAX_SHEETS)) return SS_ERR_CANNOT_OPEN;
  for (std::uint32_t s = 0; s < sheets; ++s) {
    SS_workbook_s::Sheet sheet;
    std::uint32_t length = 0, rows = 0;
    if (!in.number(&length, SS_MAX_CELL_TEXT - 1) || !in.text(&sheet.name, length)) return SS_ERR_CANNOT_OPEN;
    if (!in.number(&rows, SS_MAX_ROWS)) return SS_ERR_CANNOT_OPEN;
    for (std::uint32_t r = 0; r < rows; ++r) {
      std::uint32_t cells = 0;
      if (!in.number(&cells, SS_MAX_COLUMNS)) return SS_ERR_CANNOT_OPEN;
      std::vector<SS_workbook_s::Cell> row(cells);
      for (SS_workbook_s::Cell& cell : row) {
        // The type byte itself needs one byte left.
        if (in.at >= bytes.size()) return SS_ERR_CANNOT_OPEN;
        cell.type = static_cast<unsigned char>(bytes[in.at++]);
        if (cell.type != SS_CELL_EMPTY && cell.type != SS_CELL_NUMBER && cell.type != SS_CELL_TEXT)
          return SS_ERR_CANNOT_OPEN;
        if (!in.number(&length, SS_MAX_CELL_TEXT - 1) || !in.text(&cell.text, length)) return SS_ERR_CANNOT_OPEN;
      }
      sheet.rows.push_back(std::move(row));
    }
    book->sheets.push_back(std::move(sheet));
  }
  // Trailing bytes after the last sheet refuse the whole reply.
  return in.at == bytes.size() ? 0 : SS_ERR_CANNOT_OPEN;
}

// Forks a child that reads the file, serializes the result and writes it to the pipe, then leaves
// with _exit. _exit skips the exit handlers and static destructors of the parent's copied state.
// The parent reads until end of file, reaps the child, and only then parses the reply.
int openXls(const fs::path& path, SS_workbook_s* book) {
  int fds[2];
  if (::pipe(fds) != 0) return SS_ERR_CANNOT_OPEN;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return SS_ERR_CANNOT_OPEN;
  }
  if (child == 0) {
    ::close(fds[0]);
    SS_workbook_s read;
    const int rc = readXls(path, &read);
    // On failure an empty workbook is serialized, so only the code (and, for SS_ERR_TOO_LARGE, the
    // limit message) is sent.
    const std::string out = serialize(rc, rc ? SS_workbook_s() : read);
    std::size_t sent = 0;
    while (sent < out.size()) {
      const ssize_t n = ::write(fds[1], out.data() + sent, out.size() - sent);
      // A failed write ends the child with status 1, which the parent turns into
      // SS_ERR_CANNOT_OPEN.
      if (n <= 0) ::_exit(1);
      sent += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  // What the child may send: every cell of the largest workbook the
  // bounds allow would be far more than any file of SS_MAX_FILE_BYTES holds.
  const std::size_t limit = static_cast<std::size_t>(SS_MAX_FILE_BYTES) * 16;
  std::string bytes;
  char buffer[65536];
  bool tooMuch = false;
  // read returns end of file only once every write end is closed. That is why the parent closed
  // its own copy before this loop. A child that dies mid-write also ends the loop, and its exit
  // status decides below.
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    // An interrupted read is retried; any other error ends reading as end of file does.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // The child is killed as soon as the reply would pass the limit, and what was read is
    // discarded.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      tooMuch = true;
      ::kill(child, SIGKILL);
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  // The child is reaped on every path, including after the kill, so no zombie is left; waits
  // interrupted by signals are retried.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Checked before the status, because a killed child's status reports the signal, which would
  // otherwise read as SS_ERR_CANNOT_OPEN.
  if (tooMuch) return tooLarge("the workbook's contents", std::to_string(limit) + " bytes");
  // A child ended by a signal, such as a crash inside the library, or with a nonzero status is
  // refused, and its reply is not parsed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return SS_ERR_CANNOT_OPEN;
  return deserialize(bytes, book);
}
#endif

// Sheet indexes are from 0 here. Callers have already checked that the book is open.
const SS_workbook_s::Sheet* sheetAt(SS_workbook_t book, int sheet) {
  if (sheet < 0 || static_cast<std::size_t>(sheet) >= book->sheets.size()) return nullptr;
  return &book->sheets[static_cast<std::size_t>(sheet)];
}

}  // namespace

// The output handle is cleared first, so every failure leaves null, and the limit message is reset
// so SS_ask_limit_passed describes only this open. The directory test comes first, so a folder
// named "x.csv" opens as a CSV folder. Otherwise the ending, in any case, chooses between a CSV
// file and an xls file. A partly read workbook is freed by the unique_ptr on any failure; the
// handle is released and registered only on success.
int SS_open_workbook(const char* path, SS_workbook_t* book) {
  if (book) *book = nullptr;
  limitPassed().clear();
  if (int rc = host::fault("SS_open_workbook", true)) return rc;
  if (!path || !*path || !book) return SS_ERR_CANNOT_OPEN;
  const fs::path where(path);
  std::error_code ec;
  auto opened = std::make_unique<SS_workbook_s>();
  int rc = 0;
  if (fs::is_directory(where, ec)) {
    rc = openCsvFolder(where, opened.get());
  } else if (endsWithNoCase(path, ".csv")) {
    rc = openCsvFile(where, opened.get());
  } else if (endsWithNoCase(path, ".xls")) {
#ifdef TESSUN_HAVE_FREEXL
    rc = openXls(where, opened.get());
#else
    rc = SS_ERR_UNSUPPORTED;
#endif
  } else {
    rc = SS_ERR_CANNOT_OPEN;
  }
  if (rc) return rc;
  *book = opened.release();
  openBooks().insert(*book);
  return 0;
}

// Gives null when the last open passed no limit, otherwise the result of SM_string_copy on the
// message.
int SS_ask_limit_passed(char** text) {
  *text = limitPassed().empty() ? nullptr : SM_string_copy(limitPassed().c_str());
  return 0;
}

// A null handle is accepted and does nothing. The handle is removed from the set before the
// delete, so later calls with it get SS_ERR_NOT_OPEN. The fault code is taken after freeing, so a
// nonzero result still means the workbook is gone.
int SS_close_workbook(SS_workbook_t book) {
  if (!book) return 0;
  if (!isOpen(book)) return SS_ERR_NOT_OPEN;
  openBooks().erase(book);
  delete book;
  return host::fault("SS_close_workbook", true);
}

int SS_ask_worksheet_count(SS_workbook_t book, int* count) {
  if (count) *count = 0;
  if (int rc = host::fault("SS_ask_worksheet_count", true)) return rc;
  if (!isOpen(book)) return SS_ERR_NOT_OPEN;
  *count = static_cast<int>(book->sheets.size());
  return 0;
}

// Sheets are indexed from 0; an index past the last sheet gives SS_ERR_SHEET_INDEX with the name
// left null.
int SS_ask_worksheet_name(SS_workbook_t book, int sheet, char** name) {
  if (name) *name = nullptr;
  if (int rc = host::fault("SS_ask_worksheet_name", true)) return rc;
  if (!isOpen(book)) return SS_ERR_NOT_OPEN;
  const SS_workbook_s::Sheet* s = sheetAt(book, sheet);
  if (!s) return SS_ERR_SHEET_INDEX;
  *name = SM_string_copy(s->name.c_str());
  return 0;
}

// Names are compared by exact bytes, so the match is case-sensitive, and the first of two
// same-named sheets wins. A null name finds nothing, and *sheet stays -1 on every failure.
int SS_ask_worksheet_index(SS_workbook_t book, const char* name, int* sheet) {
  if (sheet) *sheet = -1;
  if (int rc = host::fault("SS_ask_worksheet_index", true)) return rc;
  if (!isOpen(book)) return SS_ERR_NOT_OPEN;
  for (std::size_t i = 0; name && i < book->sheets.size(); ++i) {
    if (book->sheets[i].name == name) {
      *sheet = static_cast<int>(i);
      return 0;
    }
  }
  return SS_ERR_NO_SHEET;
}

// The column and the returned row are counted from 1. Empty cells never match, so "" is never
// found, and number cells match only their canonical text: "1000" matches a typed "1e3", but "1e3"
// does not. Rows too short to reach the column are skipped. The first matching row wins.
int SS_find_in_column(SS_workbook_t book, int sheet, int column, const char* text, int* row) {
  if (row) *row = 0;
  if (int rc = host::fault("SS_find_in_column", true)) return rc;
  if (!isOpen(book)) return SS_ERR_NOT_OPEN;
  const SS_workbook_s::Sheet* s = sheetAt(book, sheet);
  if (!s) return SS_ERR_SHEET_INDEX;
  if (column < 1 || column > SS_MAX_COLUMNS) return SS_ERR_CELL_INDEX;
  const std::size_t c = static_cast<std::size_t>(column - 1);
  for (std::size_t r = 0; text && r < s->rows.size(); ++r) {
    const auto& cells = s->rows[r];
    if (c < cells.size() && cells[c].type != SS_CELL_EMPTY && cells[c].text == text) {
      *row = static_cast<int>(r + 1);
      return 0;
    }
  }
  return SS_ERR_NOT_FOUND;
}

// The sheet is counted from 0, the row and column from 1. A position within the limits but beyond
// the stored data reads as an empty cell and returns 0, not an error. type and text may each be
// null when not wanted.
int SS_read_cell(SS_workbook_t book, int sheet, int row, int column, int* type, char** text) {
  if (type) *type = SS_CELL_EMPTY;
  if (text) *text = nullptr;
  if (int rc = host::fault("SS_read_cell", true)) return rc;
  if (!isOpen(book)) return SS_ERR_NOT_OPEN;
  const SS_workbook_s::Sheet* s = sheetAt(book, sheet);
  if (!s) return SS_ERR_SHEET_INDEX;
  if (row < 1 || row > SS_MAX_ROWS || column < 1 || column > SS_MAX_COLUMNS) return SS_ERR_CELL_INDEX;
  const std::size_t r = static_cast<std::size_t>(row - 1), c = static_cast<std::size_t>(column - 1);
  if (r >= s->rows.size() || c >= s->rows[r].size()) return 0;
  const SS_workbook_s::Cell& cell = s->rows[r][c];
  if (cell.type == SS_CELL_EMPTY) return 0;
  if (type) *type = cell.type;
  if (text) *text = SM_string_copy(cell.text.c_str());
  return 0;
}

// Splits at every comma or semicolon and trims spaces, tabs, carriage returns and line feeds from
// each piece. Pieces that are then empty are dropped: " a, ;b;" gives "a" and "b", with count 2.
// When nothing is found, nothing is allocated and *names stays null.
int ZR_phrase_string_to_string_list(const char* text, int* count, char*** names) {
  if (count) *count = 0;
  if (names) *names = nullptr;
  if (int rc = host::fault("ZR_phrase_string_to_string_list", true)) return rc;
  std::vector<std::string> found;
  std::string current;
  auto take = [&]() {
    const std::size_t first = current.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
      const std::size_t last = current.find_last_not_of(" \t\r\n");
      found.push_back(current.substr(first, last - first + 1));
    }
    current.clear();
  };
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == ',' || *p == ';') take();
    else current += *p;
  }
  take();
  if (found.empty()) return 0;
  char** list = static_cast<char**>(SM_alloc(found.size() * sizeof(char*)));
  for (std::size_t i = 0; i < found.size(); ++i) list[i] = SM_string_copy(found[i].c_str());
  *count = static_cast<int>(found.size());
  *names = list;
  return 0;
}

// ---------------------------------------------------------------------------
// The interactive spreadsheet.

struct XS_application_s {
  // A number cell keeps its value with an empty text; a text cell keeps its text, and its value
  // stays 0.
  struct Cell {
    bool number = false;
    double value = 0.0;
    std::string text;
  };
  struct Sheet {
    std::string name;
    // Ordered by row, then column, which XS_ask_extent and the JSON of cells both depend on.
    std::map<std::pair<int, int>, Cell> cells;  // by (row, column)
  };
  struct Button {
    std::string label;
    XS_button_cb_f callback = nullptr;
  };
  struct Menu {
    std::string label;
    std::vector<Button> buttons;
  };
  int id = 0;
  std::string name;
  std::string title;
  // Starts with one unnamed sheet, so current = 0 is valid from the start.
  std::vector<Sheet> sheets{Sheet()};
  // An index from 0 into sheets, kept in range by XS_set_sheet_number.
  int current = 0;
  std::vector<Menu> menus;
};

namespace {

struct XsDeclarations {
  XsDeclarations() {
    host::declareStandIn({"", "XS_start_application",
                          "whether the host's spreadsheet can be started: true or false", "true"});
  }
} xsDeclarations;

// Null when no spreadsheet is running in the session.
XS_application_s* xsRunning() { return host::session().spreadsheet.get(); }

XS_application_s::Sheet* xsSheet() {
  XS_application_s* app = xsRunning();
  return app ? &app->sheets[static_cast<std::size_t>(app->current)] : nullptr;
}

// Interactive cells count from 0, from 0 to SS_MAX_ROWS - 1 and from 0 to SS_MAX_COLUMNS - 1,
// unlike SS_read_cell, which counts from 1.
bool xsCellInBounds(int row, int column) {
  return row >= 0 && row < SS_MAX_ROWS && column >= 0 && column < SS_MAX_COLUMNS;
}

// "R2C1": row 2, column 1, as the caller addresses cells.
std::string xsCellName(int row, int column) { return "R" + std::to_string(row) + "C" + std::to_string(column); }

bool xsParseCellName(const std::string& name, int* row, int* column) {
  int r = 0, c = 0;
  char tail = 0;
  // sscanf gives 3 when anything follows the column, so "R2C1x" is refused. The round trip through
  // xsCellName then refuses non-canonical forms such as "R02C1" or "R 2C1", which %d would
  // otherwise accept.
  if (std::sscanf(name.c_str(), "R%dC%d%c", &r, &c, &tail) != 2) return false;
  if (name != xsCellName(r, c) || !xsCellInBounds(r, c)) return false;
  *row = r;
  *column = c;
  return true;
}

// Empty text removes the cell. Text that reads as a number is stored as a number, so "007" is
// shown as "7". Any other text is kept, cut to SS_MAX_CELL_TEXT bytes.
void xsStore(XS_application_s::Sheet& sheet, int row, int column, const std::string& typed) {
  double value = 0.0;
  if (typed.empty()) {
    sheet.cells.erase({row, column});
  } else if (isDecimalNumber(typed, &value) && std::isfinite(value)) {
    sheet.cells[{row, column}] = XS_application_s::Cell{true, value, std::string()};
  } else {
    sheet.cells[{row, column}] =
        XS_application_s::Cell{false, 0.0, typed.substr(0, static_cast<std::size_t>(SS_MAX_CELL_TEXT))};
  }
}

// Numbers are shown through numberText, so 7.0 shows as "7".
std::string xsCellText(const XS_application_s::Cell& cell) { return cell.number ? numberText(cell.value) : cell.text; }

// Keys are "R<row>C<column>" names; numbers go out as JSON numbers and texts as strings.
nlohmann::json xsCellsJson(const XS_application_s::Sheet& sheet) {
  nlohmann::json cells = nlohmann::json::object();
  for (const auto& [at, cell] : sheet.cells) {
    const std::string name = xsCellName(at.first, at.second);
    if (cell.number)
      cells[name] = cell.value;
    else
      cells[name] = cell.text;
  }
  return cells;
}

// Only spaces are trimmed, not tabs.
std::string xsTrimmed(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The error propagates to XS_dispatcher, which records the closing state and rethrows it.
[[noreturn]] void xsScriptFailure(const std::string& title, const std::string& what) {
  throw host::ScriptError("spreadsheet \"" + title + "\": " + what);
}

// The cell an answer names, or the script's error.
std::pair<int, int> xsAnsweredCell(const std::string& title, const std::string& name) {
  int row = 0, column = 0;
  if (!xsParseCellName(name, &row, &column))
    xsScriptFailure(title, "\"" + name + "\" is no cell (cells are named \"R<row>C<column>\", such as \"R2C1\")");
  return {row, column};
}

// What an "expect" finds different, "" when nothing.
std::string xsShownDiffers(const XS_application_s::Sheet& sheet, const std::string& title,
                           const nlohmann::ordered_json& expect) {
  // ordered_json keeps the script's key order, so the first differing cell in that order is the
  // one reported. A malformed cell name throws rather than comparing.
  for (const auto& [name, want] : expect.items()) {
    const std::pair<int, int> at = xsAnsweredCell(title, name);
    auto it = sheet.cells.find(at);
    const std::string shown = it == sheet.cells.end() ? std::string("(empty)") : xsCellText(it->second);
    bool same = false;
    if (want.is_number()) {
      // Only number cells match numbers, within an absolute difference of 1e-9.
      same = it != sheet.cells.end() && it->second.number && std::fabs(it->second.value - want.get<double>()) < 1e-9;
    } else if (want.is_null() || (want.is_string() && want.get<std::string>().empty())) {
      same = it == sheet.cells.end();
    } else if (want.is_string()) {
      // Compared against the shown text, so "7" matches a number cell holding 7. Booleans, arrays
      // and objects never match, and the first of them fails the expect.
      same = it != sheet.cells.end() && xsCellText(it->second) == want.get<std::string>();
    }
    if (!same) return "cell " + name + " shows " + shown + ", expected " + want.dump();
  }
  return std::string();
}

// Each action is an object with exactly one key. It acts on the sheet that was current when the
// action began.
void xsPlayAction(XS_application_s& app, const std::string& title, const nlohmann::ordered_json& action) {
  if (!action.is_object() || action.size() != 1)
    xsScriptFailure(title, "an action is one of {\"set\": ...}, {\"press\": LABEL} or {\"expect\": ...}");
  XS_application_s::Sheet& sheet = app.sheets[static_cast<std::size_t>(app.current)];
  if (action.contains("set")) {
    if (!action["set"].is_object()) xsScriptFailure(title, "\"set\" must be an object of cells and values");
    for (const auto& [name, value] : action["set"].items()) {
      const std::pair<int, int> at = xsAnsweredCell(title, name);
      std::string typed;
      // Numbers pass through numberText and then xsStore, so they are stored as numbers again.
      // null leaves typed empty, which clears the cell.
      if (value.is_number()) {
        if (!std::isfinite(value.get<double>())) xsScriptFailure(title, "cell " + name + " takes a finite number");
        typed = numberText(value.get<double>());
      } else if (value.is_string()) {
        typed = value.get<std::string>();
      } else if (!value.is_null()) {
        xsScriptFailure(title, "cell " + name + " takes a number, a text or null");
      }
      xsStore(sheet, at.first, at.second, typed);
      // Recorded after storing, with the value exactly as the script gave it.
      host::record({{"spreadsheet_set", name}, {"value", value}});
    }
  } else if (action.contains("press")) {
    if (!action["press"].is_string()) xsScriptFailure(title, "\"press\" must be a button's label");
    const std::string label = action["press"].get<std::string>();
    XS_button_cb_f callback = nullptr;
    bool found = false;
    // Menus and buttons are searched in creation order, so among buttons with the same label only
    // the first can be pressed.
    for (const auto& menu : app.menus)
      for (const auto& button : menu.buttons)
        if (!found && button.label == label) {
          callback = button.callback;
          found = true;
        }
    if (!found) xsScriptFailure(title, "no menu button \"" + label + "\"");
    host::record({{"spreadsheet_press", label}});
    // A button without a callback is still recorded as pressed but runs nothing.
    if (callback) callback(app.id);
  } else if (action.contains("expect")) {
    if (!action["expect"].is_object()) xsScriptFailure(title, "\"expect\" must be an object of cells and values");
    const std::string wrong = xsShownDiffers(sheet, title, action["expect"]);
    if (!wrong.empty()) xsScriptFailure(title, wrong);
  } else {
    xsScriptFailure(title, "an action is one of {\"set\": ...}, {\"press\": LABEL} or {\"expect\": ...}");
  }
}

}  // namespace

int XS_init_module() { return host::fault("XS_init_module", true); }

int XS_start_application(const char* name, int mode) {
  host::fault("XS_start_application", false);
  const nlohmann::json* available = host::standInOverride("XS_start_application");
  host::Session& s = host::session();
  if ((available && available->is_boolean() && !available->get<bool>()) || s.spreadsheet) {
    host::record({{"spreadsheet_start", name ? name : ""}, {"mode", mode}, {"application", 0}});
    return 0;
  }
  auto app = std::make_shared<XS_application_s>();
  app->id = s.nextSpreadsheetId++;
  app->name = name ? name : "";
  s.spreadsheet = app;
  host::record({{"spreadsheet_start", app->name}, {"mode", mode}, {"application", app->id}});
  return app->id;
}

int XS_set_title(const char* title) {
  if (int rc = host::fault("XS_set_title", true)) return rc;
  XS_application_s* app = xsRunning();
  if (!app) return SS_ERR_NOT_OPEN;
  app->title = title ? title : "";
  return 0;
}

// count runs from 1 to SS_MAX_SHEETS, and current is an index from 0 below count. Resizing keeps
// the cells of kept sheets, drops the sheets past count, and adds new sheets unnamed and empty.
int XS_set_sheet_number(int count, int current) {
  if (int rc = host::fault("XS_set_sheet_number", true)) return rc;
  XS_application_s* app = xsRunning();
  if (!app) return SS_ERR_NOT_OPEN;
  if (count < 1 || count > SS_MAX_SHEETS || current < 0 || current >= count) return SS_ERR_SHEET_INDEX;
  app->sheets.resize(static_cast<std::size_t>(count));
  app->current = current;
  return 0;
}

// This sheet number counts from 1, unlike current in XS_set_sheet_number.
int XS_set_sheet_name(int sheet, const char* name) {
  if (int rc = host::fault("XS_set_sheet_name", true)) return rc;
  XS_application_s* app = xsRunning();
  if (!app) return SS_ERR_NOT_OPEN;
  if (sheet < 1 || sheet > static_cast<int>(app->sheets.size())) return SS_ERR_SHEET_INDEX;
  app->sheets[static_cast<std::size_t>(sheet - 1)].name = name ? name : "";
  return 0;
}

// A null text acts like an empty one and clears the cell. Text goes through xsStore, so "12"
// becomes a number.
int XS_set_value(int row, int column, const char* text) {
  if (int rc = host::fault("XS_set_value", true)) return rc;
  XS_application_s::Sheet* sheet = xsSheet();
  if (!sheet) return SS_ERR_NOT_OPEN;
  if (!xsCellInBounds(row, column)) return SS_ERR_CELL_INDEX;
  xsStore(*sheet, row, column, text ? text : "");
  return 0;
}

// The value is stored directly as a number, without the typing xsStore applies.
int XS_set_number(int row, int column, double value) {
  if (int rc = host::fault("XS_set_number", true)) return rc;
  XS_application_s::Sheet* sheet = xsSheet();
  if (!sheet) return SS_ERR_NOT_OPEN;
  if (!xsCellInBounds(row, column)) return SS_ERR_CELL_INDEX;
  sheet->cells[{row, column}] = XS_application_s::Cell{true, value, std::string()};
  return 0;
}

// The buffer is emptied first, so every failure leaves "". The text is cut to size - 1 bytes and
// always ended: with size 4, "hello" gives "hel".
int XS_ask_value(int row, int column, int size, char* text) {
  if (text && size > 0) text[0] = '\0';
  if (int rc = host::fault("XS_ask_value", true)) return rc;
  XS_application_s::Sheet* sheet = xsSheet();
  if (!sheet) return SS_ERR_NOT_OPEN;
  if (!xsCellInBounds(row, column)) return SS_ERR_CELL_INDEX;
  if (!text || size <= 0) return 0;
  auto it = sheet->cells.find({row, column});
  const std::string shown = it == sheet->cells.end() ? std::string() : xsCellText(it->second);
  const std::size_t n = std::min(shown.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(text, shown.data(), n);
  text[n] = '\0';
  return 0;
}

// Text cells and absent cells both give is_number 0 and value 0.
int XS_ask_number(int row, int column, double* value, int* is_number) {
  if (value) *value = 0.0;
  if (is_number) *is_number = 0;
  if (int rc = host::fault("XS_ask_number", true)) return rc;
  XS_application_s::Sheet* sheet = xsSheet();
  if (!sheet) return SS_ERR_NOT_OPEN;
  if (!xsCellInBounds(row, column)) return SS_ERR_CELL_INDEX;
  auto it = sheet->cells.find({row, column});
  if (it == sheet->cells.end() || !it->second.number) return 0;
  if (value) *value = it->second.value;
  if (is_number) *is_number = 1;
  return 0;
}

// An empty sheet gives first 0,0 and last -1,-1, so loops from first to last run zero times. Rows
// come from the map's first and last keys, because it is ordered by row, while columns need a full
// scan: cells (2,5) and (4,1) give rows 2 to 4 and columns 1 to 5.
int XS_ask_extent(int* first_row, int* first_column, int* last_row, int* last_column) {
  *first_row = *first_column = 0;
  *last_row = *last_column = -1;
  if (int rc = host::fault("XS_ask_extent", true)) return rc;
  XS_application_s::Sheet* sheet = xsSheet();
  if (!sheet) return SS_ERR_NOT_OPEN;
  if (sheet->cells.empty()) return 0;
  *first_row = sheet->cells.begin()->first.first;
  *last_row = sheet->cells.rbegin()->first.first;
  *first_column = SS_MAX_COLUMNS;
  for (const auto& [at, cell] : sheet->cells) {
    *first_column = std::min(*first_column, at.second);
    *last_column = std::max(*last_column, at.second);
  }
  return 0;
}

int XS_flush() {
  if (int rc = host::fault("XS_flush", true)) return rc;
  return xsRunning() ? 0 : SS_ERR_NOT_OPEN;
}

// Menus are numbered from 1 by their position in creation order.
int XS_create_menu(const char* label, int* menu) {
  *menu = 0;
  if (int rc = host::fault("XS_create_menu", true)) return rc;
  XS_application_s* app = xsRunning();
  if (!app) return SS_ERR_NOT_OPEN;
  app->menus.push_back(XS_application_s::Menu{label ? label : "", {}});
  *menu = static_cast<int>(app->menus.size());
  return 0;
}

// An unknown menu number gives SS_ERR_NOT_FOUND.
int XS_add_menu_button(int menu, const char* label, XS_button_cb_f callback) {
  if (int rc = host::fault("XS_add_menu_button", true)) return rc;
  XS_application_s* app = xsRunning();
  if (!app) return SS_ERR_NOT_OPEN;
  if (menu < 1 || menu > static_cast<int>(app->menus.size())) return SS_ERR_NOT_FOUND;
  app->menus[static_cast<std::size_t>(menu - 1)].buttons.push_back({label ? label : "", callback});
  return 0;
}

int XS_dispatcher(int application) {
  if (int rc = host::fault("XS_dispatcher", true)) return rc;
  // Kept alive while the user works in it, whatever a callback does.
  std::shared_ptr<XS_application_s> app = host::session().spreadsheet;
  // The id must be the one XS_start_application returned for the running spreadsheet.
  if (!app || app->id != application) return SS_ERR_NOT_OPEN;
  const std::string title = xsTrimmed(app->title);
  const XS_application_s::Sheet& shown = app->sheets[static_cast<std::size_t>(app->current)];
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& menu : app->menus)
    for (const auto& button : menu.buttons) buttons.push_back(menu.label + "/" + button.label);
  host::record({{"spreadsheet", title}, {"sheet", shown.name}, {"cells", xsCellsJson(shown)}, {"buttons", buttons}});
  // The user's script is looked up by the trimmed title, the same title recorded above.
  nlohmann::ordered_json a = host::user().take("spreadsheet", title);
  // Reads the current sheet again at closing, since a callback may have switched sheets while the
  // script played.
  auto closed = [&] {
    host::record({{"spreadsheet_closed", title},
                  {"cells", xsCellsJson(app->sheets[static_cast<std::size_t>(app->current)])}});
  };
  try {
    // Without "actions", nothing is played, and only the opening and closing are recorded.
    if (a.contains("actions")) {
      if (!a["actions"].is_array()) xsScriptFailure(title, "\"actions\" must be a list");
      for (const auto& action : a["actions"]) xsPlayAction(*app, title, action);
    }
  } catch (...) {
    closed();
    throw;
  }
  closed();
  return 0;
}

// The fault is checked first. Its code is returned even after the spreadsheet has ended; with no
// matching spreadsheet, it is returned in place of SS_ERR_NOT_OPEN when nonzero.
int XS_end_application(int application) {
  const int rc = host::fault("XS_end_application", true);
  host::Session& s = host::session();
  if (!s.spreadsheet || s.spreadsheet->id != application) return rc ? rc : SS_ERR_NOT_OPEN;
  s.spreadsheet.reset();
  host::record({{"spreadsheet_end", application}});
  return rc;
}
