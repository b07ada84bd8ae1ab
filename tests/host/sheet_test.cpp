// Tests of the host's spreadsheet service: CSV workbooks (a folder of
// sheets or one file), cell types and texts, lookups in a column, the
// bounds it keeps on outside text, its failures and fault points, the list
// splitter, and an xls file written here byte by byte.
#include "host/sheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace sheet_test {

namespace fs = std::filesystem;


// ---- A binary workbook, written here byte by byte ---------------------------

// Little-endian writers.
void put16(std::string& out, unsigned v) {
  // The low byte is written first: 0x0809 becomes the bytes 09 08.
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Two put16 calls, low half first, so 6 becomes 06 00 00 00.
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// A record is its 16-bit type, the 16-bit length of its data, then the data; record(0x000A, "") is
// therefore 4 bytes, which the offset arithmetic in workbookStream counts on.
std::string record(unsigned type, const std::string& data) {
  std::string out;
  put16(out, type);
  put16(out, static_cast<unsigned>(data.size()));
  return out + data;
}
// The 16-byte data of this opening record is the same for every substream except the kind field.
std::string bof(unsigned kind) {
  std::string d;
  put16(d, 0x0600);  // the format version of the binary workbooks read here
  put16(d, kind);    // 5 the workbook globals, 0x10 a worksheet
  put16(d, 0x0DBB);
  put16(d, 0x07CC);
  put32(d, 0);
  put32(d, 6);
  return record(0x0809, d);
}

// One cell of a generated worksheet: text when `text` is set, else number.
struct XlsCell {
  // row and column are zero-based here, while the service's cell reads are 1-based, so {2, 1} is
  // read back as row 3, column 2.
  unsigned row, column;
  const char* text;
  double number;
};
struct XlsSheet {
  std::string name;
  std::vector<XlsCell> cells;
};

// The workbook stream: globals (code page, sheet list, shared strings) and
// one substream per worksheet with its dimensions and cells.
std::string workbookStream(const std::vector<XlsSheet>& sheets) {
  // Distinct texts in first-seen order across all sheets; a text cell stores its position here, so
  // in the binary test "h30" gets index 3.
  std::vector<std::string> strings;
  for (const XlsSheet& s : sheets)
    for (const XlsCell& c : s.cells)
      if (c.text && std::find(strings.begin(), strings.end(), c.text) == strings.end()) strings.push_back(c.text);
  std::string sst;
  // The string table begins with two 32-bit counts, both set to the number of distinct texts.
  put32(sst, static_cast<std::uint32_t>(strings.size()));
  put32(sst, static_cast<std::uint32_t>(strings.size()));
  for (const std::string& t : strings) {
    // The length is t.size(), a byte count, which matches the character count only because the
    // flag byte marks 8-bit characters.
    put16(sst, static_cast<unsigned>(t.size()));
    sst += '\0';  // 8-bit characters
    sst += t;
  }
  const std::string sstRecord = record(0x00FC, sst);
  std::string code;
  put16(code, 1200);
  const std::string head = bof(5) + record(0x0042, code);
  std::size_t listSize = 0;
  // Each sheet-list record is a 4-byte record header, 8 bytes (offset, two zero bytes, name
  // length, zero flag) and the name, so "Driver" takes 18 bytes.
  for (const XlsSheet& s : sheets) listSize += 4 + 8 + s.name.size();
  // This is where the first sheet body starts: after the head, the sheet list, the string table
  // and the 4-byte closing record of the globals. It must be known before the list records are
  // built, since each one holds its sheet's offset.
  std::size_t position = head.size() + listSize + sstRecord.size() + 4;
  std::string list, bodies;
  for (const XlsSheet& s : sheets) {
    unsigned rows = 0, columns = 0;
    for (const XlsCell& c : s.cells) {
      // The dimensions are one past the largest zero-based row and column used: cells up to {3, 2}
      // give 4 rows and 3 columns.
      rows = std::max(rows, c.row + 1);
      columns = std::max(columns, c.column + 1);
    }
    std::string dim;
    put32(dim, 0);
    put32(dim, rows);
    put16(dim, 0);
    put16(dim, columns);
    put16(dim, 0);
    std::string body = bof(0x10) + record(0x0200, dim);
    for (const XlsCell& c : s.cells) {
      std::string d;
      put16(d, c.row);
      put16(d, c.column);
      put16(d, 0);
      // A text cell holds the index of its text in strings; a number cell holds the double's 8
      // bytes as they lie in memory.
      if (c.text) {
        put32(d, static_cast<std::uint32_t>(std::find(strings.begin(), strings.end(), c.text) - strings.begin()));
        body += record(0x00FD, d);
      } else {
        char bytes[8];
        std::memcpy(bytes, &c.number, 8);
        d.append(bytes, 8);
        body += record(0x0203, d);
      }
    }
    body += record(0x000A, "");
    std::string entry;
    put32(entry, static_cast<std::uint32_t>(position));
    entry += '\0';
    entry += '\0';
    entry += static_cast<char>(s.name.size());
    entry += '\0';
    list += record(0x0085, entry + s.name);
    bodies += body;
    // Advancing by each body's size makes the next list record point just past this sheet's body.
    position += body.size();
  }
  // The order here must match the sizes summed into position above, or the sheet offsets point
  // into the wrong bytes.
  return head + list + sstRecord + record(0x000A, "") + bodies;
}

// The compound file around the stream: header, one allocation sector, one
// directory sector, then the stream in sectors of 512 bytes (at least 4096
// bytes, so that it needs no small-stream container).
std::string binaryWorkbook(const std::vector<XlsSheet>& sheets) {
  std::string stream = workbookStream(sheets);
  // For example, a 5000-byte stream becomes 10 sectors, 5120 bytes, and anything under 4096 bytes
  // becomes 8 sectors.
  const std::size_t streamSize = std::max<std::size_t>(stream.size(), 4096);
  const std::uint32_t sectors = static_cast<std::uint32_t>((streamSize + 511) / 512);
  stream.resize(sectors * 512, '\0');
  const std::uint32_t end = 0xFFFFFFFE, none = 0xFFFFFFFF;
  std::string out = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  out += std::string(16, '\0');
  put16(out, 0x3E);
  put16(out, 3);
  put16(out, 0xFFFE);
  put16(out, 9);
  put16(out, 6);
  out += std::string(6, '\0');
  // With these nine fields, the zero below and the 108 filler entries, the header comes to exactly
  // 512 bytes (76 + 4 + 432), so the allocation sector starts at file offset 512.
  for (std::uint32_t v : {0u, 1u, 1u, 0u, 0x1000u, end, 0u, end, 0u}) put32(out, v);
  put32(out, 0);
  for (int i = 0; i < 108; ++i) put32(out, none);
  // Sector 0 (this table) gets its own marker, and sector 1 (the directory) is a chain of one
  // sector. Stream sector 2 + i then points to 3 + i, and the last one ends the chain.
  put32(out, 0xFFFFFFFD);
  put32(out, end);
  for (std::uint32_t i = 0; i + 1 < sectors; ++i) put32(out, 3 + i);
  put32(out, end);
  // The one allocation sector holds 128 four-byte entries, so streams here are limited to 126
  // sectors, 64512 bytes.
  for (std::uint32_t i = 2 + sectors; i < 128; ++i) put32(out, none);
  // Each directory entry is 128 bytes: the name as 16-bit characters padded to 64 bytes, the name
  // length, the type, a byte that is 1 for named entries, two sibling fields set to none, the
  // child, 36 zero bytes, the start sector, the size and 4 zero bytes.
  auto entry = [&](const char* name, unsigned type, std::uint32_t child, std::uint32_t start, std::uint32_t size) {
    std::string e;
    for (const char* p = name; *p; ++p) put16(e, static_cast<unsigned char>(*p));
    // The length counts a terminating 16-bit zero: "Workbook" is 16 bytes of characters, so 18; an
    // empty name gives 0.
    const unsigned nameBytes = *name ? static_cast<unsigned>(e.size()) + 2 : 0;
    e.resize(64, '\0');
    put16(e, nameBytes);
    e += static_cast<char>(type);
    e += static_cast<char>(*name ? 1 : 0);
    put32(e, none);
    put32(e, none);
    put32(e, child);
    e += std::string(36, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    out += e;
  };
  // The root's child is entry 1, the stream, which starts at sector 2 after the allocation and
  // directory sectors. The two empty entries fill the directory sector to 4 × 128 = 512 bytes.
  entry("Root Entry", 5, 1, end, 0);
  entry("Workbook", 2, none, 2, static_cast<std::uint32_t>(streamSize));
  entry("", 0, none, 0, 0);
  entry("", 0, none, 0, 0);
  return out + stream;
}

// Each test gets its own folder, named by process id and test name. The folder is removed, and the
// session reset, both before and after the test, so armed faults and limit texts do not carry
// over.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    dir = fs::temp_directory_path() / ("tessun_sheet_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // A test that closes the workbook itself sets book to nullptr first, so the close is not
    // repeated here.
    if (book) {
      EXPECT_EQ(0, SS_close_workbook(book));
    }
    fs::remove_all(dir);
    host::resetSession();
  }
  fs::path write(const std::string& leaf, const std::string& bytes) {
    fs::path p = dir / leaf;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // A cell's type and text ("<null>" for none).
  std::pair<int, std::string> cell(int sheet, int row, int column) {
    int type = -1;
    char* text = nullptr;
    EXPECT_EQ(SS_read_cell(book, sheet, row, column, &type, &text), 0);
    std::string out = text ? text : "<null>";
    SM_free(text);
    return {type, out};
  }
  // What the last open refused as too large passed ("" for nothing).
  static std::string limitPassed() {
    char* text = nullptr;
    EXPECT_EQ(SS_ask_limit_passed(&text), 0);
    std::string out = text ? text : "";
    SM_free(text);
    return out;
  }
  std::string sheetName(int sheet) {
    char* name = nullptr;
    EXPECT_EQ(SS_ask_worksheet_name(book, sheet, &name), 0);
    std::string out = name ? name : "<null>";
    SM_free(name);
    return out;
  }

  fs::path dir;
  SS_workbook_t book = nullptr;
};

// Only files whose names end in .csv, in any case, become sheets, named without the extension;
// notes.txt and the folder sub.csv are left out.
TEST_F(SheetTest, FolderWorkbookHasOneSheetPerCsvFileInNameOrder) {
  write("b sheet.csv", "x\n");
  write("A Sheet.CSV", "y\n");
  write("notes.txt", "not a sheet\n");
  fs::create_directories(dir / "sub.csv");
  ASSERT_EQ(SS_open_workbook(dir.c_str(), &book), 0);
  int count = 0;
  ASSERT_EQ(SS_ask_worksheet_count(book, &count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(sheetName(0), "A Sheet");
  EXPECT_EQ(sheetName(1), "b sheet");
  int index = 7;
  EXPECT_EQ(SS_ask_worksheet_index(book, "b sheet", &index), 0);
  EXPECT_EQ(index, 1);
  // The name lookup is case-sensitive, and a failed lookup sets the index to -1.
  EXPECT_EQ(SS_ask_worksheet_index(book, "B sheet", &index), SS_ERR_NO_SHEET);
  EXPECT_EQ(index, -1);
}

TEST_F(SheetTest, CellsAreTypedAndReadAsText) {
  // The file mixes a CRLF line end, spaces around a number, a quoted field with doubled quotes, a
  // comma and a newline, an empty field, and no final newline.
  const fs::path p = write("main.csv",
                           "key,value\r\n"
                           "plain,12\n"
                           "real, -1.50e2 \n"
                           "text,12abc\n"
                           "quoted,\"a, \"\"b\"\"\nc\"\n"
                           "empty,,tail\n"
                           "last,0.1");
  ASSERT_EQ(SS_open_workbook(p.c_str(), &book), 0);
  EXPECT_EQ(sheetName(0), "main");
  struct Case {
    int row, column;
    int type;
    const char* text;
  };
  // " -1.50e2 " is read as a number and given back as "-150", while "12abc" stays text; row 99 and
  // column 9, past the data, are empty rather than errors.
  const Case cases[] = {
      {1, 1, SS_CELL_TEXT, "key"},      {1, 2, SS_CELL_TEXT, "value"},
      {2, 2, SS_CELL_NUMBER, "12"},     {3, 2, SS_CELL_NUMBER, "-150"},
      {4, 2, SS_CELL_TEXT, "12abc"},    {5, 2, SS_CELL_TEXT, "a, \"b\"\nc"},
      {6, 2, SS_CELL_EMPTY, "<null>"},  {6, 3, SS_CELL_TEXT, "tail"},
      {7, 2, SS_CELL_NUMBER, "0.1"},    {7, 9, SS_CELL_EMPTY, "<null>"},
      {99, 1, SS_CELL_EMPTY, "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(cell(0, c.row, c.column), std::make_pair(c.type, std::string(c.text)));
  }
}

TEST_F(SheetTest, FindInColumnGivesTheFirstMatchingRow) {
  const fs::path p = write("s.csv", "a,x\nb,y\na,z\n,b\n");
  ASSERT_EQ(SS_open_workbook(p.c_str(), &book), 0);
  struct Case {
    int column;
    const char* text;
    int rc, row;
  };
  // Matches are exact and case-sensitive. A column past the data is not found; column 0 and
  // columns past SS_MAX_COLUMNS are index errors. Every failure sets row to 0.
  const Case cases[] = {
      {1, "a", 0, 1},  {1, "b", 0, 2},  {2, "b", 0, 4},  {2, "z", 0, 3},
      {1, "A", SS_ERR_NOT_FOUND, 0}, {1, "", SS_ERR_NOT_FOUND, 0}, {5, "a", SS_ERR_NOT_FOUND, 0},
      {0, "a", SS_ERR_CELL_INDEX, 0}, {SS_MAX_COLUMNS + 1, "a", SS_ERR_CELL_INDEX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.column));
    int row = -5;
    EXPECT_EQ(SS_find_in_column(book, 0, c.column, c.text, &row), c.rc);
    EXPECT_EQ(row, c.row);
  }
}

TEST_F(SheetTest, OutOfRangeAndClosedHandlesAreRefused) {
  const fs::path p = write("s.csv", "a\n");
  ASSERT_EQ(SS_open_workbook(p.c_str(), &book), 0);
  int type = 5, row = 5;
  // type and text start non-empty so that the checks below show a refused read sets them to empty
  // and null.
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(SS_read_cell(book, 1, 1, 1, &type, &text), SS_ERR_SHEET_INDEX);
  EXPECT_EQ(SS_read_cell(book, -1, 1, 1, &type, &text), SS_ERR_SHEET_INDEX);
  EXPECT_EQ(SS_read_cell(book, 0, 0, 1, &type, &text), SS_ERR_CELL_INDEX);
  EXPECT_EQ(SS_read_cell(book, 0, 1, 0, &type, &text), SS_ERR_CELL_INDEX);
  EXPECT_EQ(SS_read_cell(book, 0, SS_MAX_ROWS + 1, 1, &type, &text), SS_ERR_CELL_INDEX);
  EXPECT_EQ(type, SS_CELL_EMPTY);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(SS_find_in_column(book, 3, 1, "a", &row), SS_ERR_SHEET_INDEX);
  char* name = nullptr;
  EXPECT_EQ(SS_ask_worksheet_name(book, 1, &name), SS_ERR_SHEET_INDEX);
  EXPECT_EQ(name, nullptr);

  // book is cleared first so that TearDown does not close the handle again. Afterwards the stale
  // handle is refused as not open, with count set to 0.
  SS_workbook_t closed = book;
  book = nullptr;
  EXPECT_EQ(SS_close_workbook(closed), 0);
  int count = 3;
  EXPECT_EQ(SS_ask_worksheet_count(closed, &count), SS_ERR_NOT_OPEN);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(SS_read_cell(closed, 0, 1, 1, &type, &text), SS_ERR_NOT_OPEN);
  EXPECT_EQ(SS_close_workbook(closed), SS_ERR_NOT_OPEN);
  EXPECT_EQ(SS_close_workbook(nullptr), 0);
}

TEST_F(SheetTest, WorkbooksThatCannotBeReadOrExceedTheBoundsAreRefused) {
  // Each bound is passed by one. wideRow has SS_MAX_COLUMNS + 1 numbers, and its trailing comma
  // adds a further empty field. IW is column 257 (9 × 26 + 23), and manyRows puts its extra row at
  // A16385.
  const std::string longCell(SS_MAX_CELL_TEXT, 'x');
  std::string wideRow;
  for (int i = 0; i <= SS_MAX_COLUMNS; ++i) wideRow += "1,";
  std::string manyRows;
  for (int i = 0; i <= SS_MAX_ROWS; ++i) manyRows += "1\n";
  fs::create_directories(dir / "empty_folder");
  struct Case {
    const char* leaf;
    std::string bytes;  // written unless the leaf is a folder or missing
    int rc;
    std::string passed;  // the place and limit a workbook too large passed
  };
  // The places are 1-based: in long_quoted the long text is the second field of the second line,
  // hence B2.
  const Case cases[] = {
      {"long.csv", "a," + longCell + "\n", SS_ERR_TOO_LARGE,
       "worksheet \"long\", cell B1's text is past the limit of 1023 bytes"},
      {"long_quoted.csv", "1\n2,\"" + longCell + "\"", SS_ERR_TOO_LARGE,
       "worksheet \"long_quoted\", cell B2's text is past the limit of 1023 bytes"},
      {"wide.csv", "1\n2\n" + wideRow + "\n", SS_ERR_TOO_LARGE,
       "worksheet \"wide\", cell IW3 is past the limit of 256 columns"},
      {"tall.csv", manyRows, SS_ERR_TOO_LARGE, "worksheet \"tall\", cell A16385 is past the limit of 16384 rows"},
      {"missing.csv", "", SS_ERR_CANNOT_OPEN, ""},
      {"empty_folder", "", SS_ERR_CANNOT_OPEN, ""},
      {"book.txt", "a,b\n", SS_ERR_CANNOT_OPEN, ""},
      {"garbage.xls", "this is no binary workbook", SS_ERR_CANNOT_OPEN, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaf);
    // An empty bytes string writes nothing, so missing.csv stays absent and empty_folder is the
    // folder made above.
    if (!c.bytes.empty()) write(c.leaf, c.bytes);
    SS_workbook_t opened = reinterpret_cast<SS_workbook_t>(1);
    EXPECT_EQ(SS_open_workbook((dir / c.leaf).c_str(), &opened), c.rc);
    // opened starts non-null so the check shows that every refused open sets it to null; refusals
    // other than size limits leave the limit text empty.
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(limitPassed(), c.passed);
  }
  SS_workbook_t opened = nullptr;
  EXPECT_EQ(SS_open_workbook(nullptr, &opened), SS_ERR_CANNOT_OPEN);
  EXPECT_EQ(SS_open_workbook("", &opened), SS_ERR_CANNOT_OPEN);
}

TEST_F(SheetTest, ListSplitterDividesAtCommasAndSemicolons) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  // Pieces are trimmed and empty ones dropped, so " a ;b;;c , " gives three names; empty, blank
  // and null texts all give count 0.
  const Case cases[] = {
      {"Driver, Rear Right", {"Driver", "Rear Right"}},
      {" a ;b;;c , ", {"a", "b", "c"}},
      {"one", {"one"}},
      {"", {}},
      {" ,; ", {}},
      {nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "<null>");
    int count = -1;
    // names starts non-null so the count-0 check shows the splitter sets it to null.
    char** names = reinterpret_cast<char**>(1);
    ASSERT_EQ(ZR_phrase_string_to_string_list(c.text, &count, &names), 0);
    std::vector<std::string> got;
    for (int i = 0; i < count; ++i) {
      got.push_back(names[i]);
      SM_free(names[i]);
    }
    if (count == 0) {
      EXPECT_EQ(names, nullptr);
    }
    // The array itself is freed after its strings, including when it is null.
    SM_free(names);
    EXPECT_EQ(got, c.names);
  }
}

TEST_F(SheetTest, EveryCallFailsWithItsArmedFault) {
  const fs::path p = write("s.csv", "a,1\n");
  ASSERT_EQ(SS_open_workbook(p.c_str(), &book), 0);
  struct Case {
    const char* call;
    std::function<int()> run;
  };
  int count = 0, index = 0, row = 0, type = 0;
  char* text = nullptr;
  char** names = nullptr;
  const Case cases[] = {
      {"SS_open_workbook", [&] {
         SS_workbook_t other = nullptr;
         return SS_open_workbook(p.c_str(), &other);
       }},
      {"SS_ask_worksheet_count", [&] { return SS_ask_worksheet_count(book, &count); }},
      {"SS_ask_worksheet_name", [&] { return SS_ask_worksheet_name(book, 0, &text); }},
      {"SS_ask_worksheet_index", [&] { return SS_ask_worksheet_index(book, "s", &index); }},
      {"SS_find_in_column", [&] { return SS_find_in_column(book, 0, 1, "a", &row); }},
      {"SS_read_cell", [&] { return SS_read_cell(book, 0, 1, 2, &type, &text); }},
      {"ZR_phrase_string_to_string_list", [&] { return ZR_phrase_string_to_string_list("a,b", &count, &names); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The fault is matched by call name, and clearFaults runs after each case, so only one call
    // fails at a time. The shared text and names outputs are still null after each faulted call.
    host::Fault f;
    f.call = c.call;
    f.code = 4242;
    host::armFault(f);
    EXPECT_EQ(c.run(), 4242);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(names, nullptr);
    host::clearFaults();
  }
  // A close that fails has closed the workbook all the same.
  host::Fault f;
  f.call = "SS_close_workbook";
  f.code = 4243;
  host::armFault(f);
  // Even when the close returns the armed code, the handle is released, as the not-open answer
  // below shows.
  SS_workbook_t closing = book;
  book = nullptr;
  EXPECT_EQ(SS_close_workbook(closing), 4243);
  host::clearFaults();
  EXPECT_EQ(SS_ask_worksheet_count(closing, &count), SS_ERR_NOT_OPEN);
}

TEST_F(SheetTest, ServiceCodesHaveHostTexts) {
  for (int code : std::vector<int>{SS_ERR_CANNOT_OPEN, SS_ERR_TOO_LARGE, SS_ERR_NOT_OPEN, SS_ERR_NO_SHEET, SS_ERR_SHEET_INDEX,
                   SS_ERR_NOT_FOUND, SS_ERR_CELL_INDEX, SS_ERR_UNSUPPORTED, 3770202}) {
    char text[133];
    // Each code must decode to non-empty text in the 133-byte buffer.
    EXPECT_EQ(ERROR_decode(code, text), 0) << code;
    EXPECT_GT(std::strlen(text), 0u) << code;
  }
}

TEST_F(SheetTest, BinaryWorkbookSheetsAndCellsAreRead) {
  const std::vector<XlsSheet> sheets = {
      {"Basic Vehicle Dimension", {{0, 0, "vclass", 0}, {0, 1, nullptr, 1}, {1, 0, "valid_occ", 0},
                                   {1, 1, "Driver, Rear Right", 0}, {2, 0, "h30", 0}, {2, 1, nullptr, 283.5},
                                   {2, 2, nullptr, 11.16}}},
      {"Driver", {{0, 0, "isDriver", 0}, {0, 1, nullptr, 1}, {3, 2, nullptr, -0.25}}},
  };
  const fs::path p = write("book.xls", binaryWorkbook(sheets));
  const int rc = SS_open_workbook(p.c_str(), &book);
  // A host that reports the binary format as unsupported skips this test rather than failing it.
  if (rc == SS_ERR_UNSUPPORTED) GTEST_SKIP() << "host built without the xls reader";
  ASSERT_EQ(rc, 0);
  int count = 0;
  ASSERT_EQ(SS_ask_worksheet_count(book, &count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(sheetName(0), "Basic Vehicle Dimension");
  EXPECT_EQ(sheetName(1), "Driver");
  EXPECT_EQ(cell(0, 1, 1), std::make_pair(int(SS_CELL_TEXT), std::string("vclass")));
  EXPECT_EQ(cell(0, 1, 2), std::make_pair(int(SS_CELL_NUMBER), std::string("1")));
  EXPECT_EQ(cell(0, 2, 2), std::make_pair(int(SS_CELL_TEXT), std::string("Driver, Rear Right")));
  EXPECT_EQ(cell(0, 3, 2), std::make_pair(int(SS_CELL_NUMBER), std::string("283.5")));
  EXPECT_EQ(cell(0, 3, 3), std::make_pair(int(SS_CELL_NUMBER), std::string("11.16")));
  EXPECT_EQ(cell(1, 4, 3), std::make_pair(int(SS_CELL_NUMBER), std::string("-0.25")));
  EXPECT_EQ(cell(1, 2, 1), std::make_pair(int(SS_CELL_EMPTY), std::string("<null>")));
  int row = 0;
  EXPECT_EQ(SS_find_in_column(book, 0, 1, "h30", &row), 0);
  EXPECT_EQ(row, 3);

  // A file cut off inside its directory is refused, not read past its end.
  const std::string bytes = binaryWorkbook(sheets);
  // 1100 bytes keeps the 512-byte header and the 512-byte allocation sector but cuts the directory
  // 76 bytes in.
  const fs::path cut = write("cut.xls", bytes.substr(0, 1100));
  SS_workbook_t other = nullptr;
  EXPECT_EQ(SS_open_workbook(cut.c_str(), &other), SS_ERR_CANNOT_OPEN);
  EXPECT_EQ(other, nullptr);
  // Closing a null handle returns 0.
  EXPECT_EQ(0, SS_close_workbook(other));
}

// A binary workbook past a limit names the place and the limit as a CSV
// workbook does: what the reader found in its own process comes back.
TEST_F(SheetTest, BinaryWorkbookPastALimitNamesTheCellAndTheLimit) {
  const std::string longText(SS_MAX_CELL_TEXT, 'y');
  // The long text sits at zero-based row 1, column 2, which the limit text below names as C2.
  const fs::path p = write("big.xls", binaryWorkbook({{"Driver", {{0, 0, "isDriver", 0}, {1, 2, longText.c_str(), 0}}}}));
  SS_workbook_t opened = nullptr;
  const int rc = SS_open_workbook(p.c_str(), &opened);
  if (rc == SS_ERR_UNSUPPORTED) GTEST_SKIP() << "host built without the xls reader";
  EXPECT_EQ(rc, SS_ERR_TOO_LARGE);
  EXPECT_EQ(limitPassed(), "worksheet \"Driver\", cell C2's text is past the limit of 1023 bytes");
  // The next open that is not refused so clears it.
  EXPECT_EQ(SS_open_workbook((dir / "none.csv").c_str(), &opened), SS_ERR_CANNOT_OPEN);
  EXPECT_EQ(limitPassed(), "");
}

}  // namespace sheet_test
