// Tests of the H-point parameter files, the spreadsheet dialog and the HTML
// report: the field, quote and value rules of the reader and its result
// codes, the import's key list by seating position, method and version, the
// association kept in the instance and the questions that change it, the
// dialog's modes, browsing and validation, and where and how the report is
// written.
#include "hpoint/zr_hpd_spreadsheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "host/filesystem.h"
#include "host/hpd.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpdwiz_app.h"

namespace spreadsheet_test {

using json = nlohmann::ordered_json;

class HpdSpreadsheet : public ::testing::Test {
 protected:
  // Every test starts with a fresh session holding a millimetre part. A test that needs an inch
  // part calls start again with PART_UNITS_INCH.
  void SetUp() override { start(PART_UNITS_MM); }
  // The tree is deleted before the session check, and before any later start, because it was built
  // against the session that is about to go away.
  void TearDown() override {
    if (app_) OM_delete_object(app_);
    app_ = nullptr;
    // Every scripted answer must have been used by the end of the test. A test that queues an
    // answer to a message which never appears fails here, as does one whose dialog asks for fewer
    // steps than were scripted.
    EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext();
  }

  // Restarts everything for a new part in the given units. The old tree is deleted first, then the
  // session is reset, the part is created, its rules are initialised, and the temporary folder is
  // fetched.
  void start(int units) {
    if (app_) OM_delete_object(app_);
    app_ = nullptr;
    host::resetSession();
    host::newPart("seat_a", units);
    KBL_init_part(host::session().model.workPart);
    char* dir = nullptr;
    // The folder comes back as an allocated string with result 0. It is copied into dir_ before
    // SM_free releases it, so dir_ stays valid for the whole test.
    EXPECT_EQ(0, CFI_ask_temporary_directory(&dir));
    dir_ = dir;
    SM_free(dir);
  }

  // The tool's tree, initialised for a new design named hpd1.
  Corvane::ZR_HPDWIZ_app* app() {
    // The tree is built only on the first call. Later calls return the same tree, so a test can
    // call app() before writing the instance and again when it opens the dialog.
    if (!app_) {
      app_ = ZR_HPDWIZ_build_tree();
      app_->InitRun(0, NULL_TAG);
    }
    return app_;
  }

  // Binary mode writes the text byte for byte, so the "\r\n" line in the reader test reaches the
  // reader unchanged.
  std::string file(const std::string& leaf, const std::string& text) {
    std::string path = dir_ + "/" + leaf;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Creates the instance as a child rule of "root:" with the given parameter names and values. The
  // c_str pointers point into params, which lives until the call returns. Because the function is
  // static and void, a failed ASSERT leaves only this helper, not the test.
  static void writeInstance(const char* name, std::vector<std::pair<std::string, std::string>> params = {}) {
    std::vector<const char*> n, v;
    // The comma operator pushes the name and its value together, so n and v always stay the same
    // length.
    for (const auto& p : params) n.push_back(p.first.c_str()), v.push_back(p.second.c_str());
    ASSERT_EQ(ZR_RL_create_child_rule(host::session().model.workPart, "root:", name, "%test_hpd",
                                      static_cast<int>(n.size()), n.data(), v.data()),
              0);
  }

  // The flag picks the slot: 1 reads the import association and 0 the export association. A null
  // answer becomes "<null>", so a test can tell "no name" apart from an empty name.
  static std::string associated(int import) {
    char* name = AskAssociatedSheetName("hpd1", import);
    std::string s = name ? name : "<null>";
    SM_free(name);
    return s;
  }

  // Returns the transcript entries that carry the given key, such as "message", "dialog",
  // "file_box" or "browser". Tests that loop over cases clear the transcript first, so each case
  // sees only its own entries.
  static std::vector<nlohmann::json> events(const char* kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : host::session().transcript)
      if (e.contains(kind)) out.push_back(e);
    return out;
  }

  static std::string read(const std::string& path) { return testutil::fileText(path); }

  std::string dir_;
  Corvane::ZR_HPDWIZ_app* app_ = nullptr;
};

// A fresh record as the import receives it.
struct Record {
  // Pairs ZR_HPD_init_values with ZR_HPD_free_values, so each case in a loop gets its own
  // initialised record and releases it at the end of the iteration.
  Record() { ZR_HPD_init_values(&r); }
  ~Record() { ZR_HPD_free_values(&r); }
  HPD_apf_values_s r;
};

// ---------------------------------------------------------------------------
// Fields, quotes and values.

TEST_F(HpdSpreadsheet, FieldsSplitAtCommasOutsideQuotes) {
  // n is the 1-based index of the field. A result of 0 means the field was found and copied; -1
  // means the line has fewer fields. A trailing comma does not count as an empty last field, but
  // an empty field between commas does. Quotes stay in the field and blanks are not trimmed.
  struct Case {
    const char* id;
    const char* line;
    int n;
    int result;
    const char* field;
  } cases[] = {
      {"first", "SP,seat,1", 1, 0, "SP"},
      {"third", "SP,seat,1", 3, 0, "1"},
      {"last without comma", "A,B", 2, 0, "B"},
      {"too few fields", "A,B", 3, -1, ""},
      {"empty last field", "A,B,", 3, -1, ""},
      {"empty inner field", "A,B,,D", 3, 0, ""},
      {"quoted comma", "\"SP\",\"seat, front\",1", 3, 0, "1"},
      {"quotes stay", "\"SP\",\"seat, front\",1", 2, 0, "\"seat, front\""},
      {"open quote runs on", "A,\"B,C,D", 3, -1, ""},
      {"whole line", "no commas here", 1, 0, "no commas here"},
      {"blanks kept", " A , B ", 2, 0, " B "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The buffer is filled with "junk" first, so a found empty field must really overwrite it with
    // "". The field is compared only when the result is 0.
    char field[ZR_HPD_CSV_LINE_SIZE] = "junk";
    EXPECT_EQ(ZR_HPD_csv_field(c.line, c.n, field), c.result);
    if (c.result == 0) {
      EXPECT_STREQ(field, c.field);
    }
  }
}

// A text with no quote comes back whole. Otherwise the part from the first quote up to the next
// quote is returned, or up to the end when there is no closing quote. Each result is a new string
// freed with SM_free; null input gives null.
TEST_F(HpdSpreadsheet, UnquoteTakesTheFirstQuotedPart) {
  struct Case {
    const char* id;
    const char* text;
    const char* expected;
  } cases[] = {
      {"plain", "UNIT", "UNIT"},
      {"quoted", "\"SP\"", "SP"},
      {"text around", "a\"key\"b\"c\"", "key"},
      {"no closing quote", "x\"open", "open"},
      {"empty quotes", "\"\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    char* out = ZR_HPD_unquote(c.text);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, c.expected);
    SM_free(out);
  }
  EXPECT_EQ(ZR_HPD_unquote(nullptr), nullptr);
}

TEST_F(HpdSpreadsheet, ReadValueFollowsTheKeyAndValueRules) {
  // The file mixes an empty first line, a CRLF line, a key written in another case, a quoted
  // comma, two lines with the same key and values in several odd forms.
  const std::string path = file("values.csv",
                                "\n"
                                "unit,units,0\r\n"
                                "\"SP\",\"seat, front\",1\n"
                                "A40,first,25.5\n"
                                "A40,second,30\n"
                                "NOVALUE,text\n"
                                "TRAILING,text,\n"
                                "EMPTYMID,text,,more\n"
                                "QUOTED,text,\"12\"\n"
                                "BLANKS,text,   -7.25e1xyz\n"
                                "HEX,text,0x1F\n"
                                "INT,text, 42.9\n"
                                "TEXT,text,\"keep, as is\",tail\n"
                                " SPACED,text,3\n");
  // kind selects the output type: an int, a double or a text buffer. A result of 0 means the key
  // was found, 2 means the key is missing or its third field is absent or empty at the end of the
  // line, and 1 means the file could not be opened.
  struct Case {
    const char* id;
    const char* key;
    int kind;
    int result;
    double value;
  } cases[] = {
      {"key in another case", "UNIT", ZR_HPD_CSV_INTEGER, 0, 0},
      {"quoted key, quoted comma", "SP", ZR_HPD_CSV_INTEGER, 0, 1},
      {"first line counts", "A40", ZR_HPD_CSV_NUMBER, 0, 25.5},
      {"no third field", "NOVALUE", ZR_HPD_CSV_NUMBER, 2, 0},
      {"empty last field", "TRAILING", ZR_HPD_CSV_NUMBER, 2, 0},
      {"empty field before more", "EMPTYMID", ZR_HPD_CSV_NUMBER, 0, 0},
      {"quoted value reads 0", "QUOTED", ZR_HPD_CSV_NUMBER, 0, 0},
      {"leading blanks, trailing junk", "BLANKS", ZR_HPD_CSV_NUMBER, 0, -72.5},
      {"decimal only", "HEX", ZR_HPD_CSV_NUMBER, 0, 0},
      {"integer stops at the point", "INT", ZR_HPD_CSV_INTEGER, 0, 42},
      {"blanks are not trimmed from keys", "SPACED", ZR_HPD_CSV_INTEGER, 2, 0},
      {"missing key", "H30", ZR_HPD_CSV_NUMBER, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The sentinel -99 would show if the reader reported success but wrote nothing.
    int i = -99;
    double d = -99;
    // Each key is matched without regard to case, and the first matching line wins (A40 gives
    // 25.5, not 30). Numbers are read as a leading decimal prefix: blanks are skipped and trailing
    // junk is ignored, so "   -7.25e1xyz" gives -72.5. "0x1F" and a quoted "12" read 0, and an
    // integer stops at the point, so " 42.9" gives 42.
    void* out = c.kind == ZR_HPD_CSV_INTEGER ? static_cast<void*>(&i) : static_cast<void*>(&d);
    EXPECT_EQ(ZR_HPD_csv_read_value(path.c_str(), c.key, c.kind, out), c.result);
    if (c.result == 0) {
      if (c.kind == ZR_HPD_CSV_INTEGER) {
        EXPECT_EQ(i, static_cast<int>(c.value));
      } else {
        EXPECT_DOUBLE_EQ(d, c.value);
      }
    }
  }
  // A text value is the raw third field, quotes kept. It ends at the comma that follows the
  // closing quote, so ",tail" is dropped.
  char text[ZR_HPD_CSV_LINE_SIZE];
  ASSERT_EQ(ZR_HPD_csv_read_value(path.c_str(), "TEXT", ZR_HPD_CSV_TEXT, text), 0);
  EXPECT_STREQ(text, "\"keep, as is\"");
  int unused = 0;
  EXPECT_EQ(ZR_HPD_csv_read_value((dir_ + "/none.csv").c_str(), "UNIT", ZR_HPD_CSV_INTEGER, &unused), 1);
}

TEST_F(HpdSpreadsheet, RestOfAnOverLongLineIsDroppedNotReadAsALine) {
  // The reader takes 1023 characters of a line; the tail of this longer
  // line looks like a line of its own and must not be read as one.
  std::string line = "NOTE," + std::string(1018, 'x') + "SP,tail,7";
  // "NOTE," (5 characters) plus 1018 x makes exactly 1023 characters. The 1023-character read
  // therefore ends just before "SP,tail,7", which a careless reader would take as a line of its
  // own giving SP the value 7.
  ASSERT_EQ(line.size(), 1032u);
  const std::string path = file("long.csv", line + "\nUNIT,units,1\n");
  int value = -1;
  EXPECT_EQ(ZR_HPD_csv_read_value(path.c_str(), "SP", ZR_HPD_CSV_INTEGER, &value), 2);
  // The rest of the long line is skipped up to its newline. After that, reading goes on normally,
  // so the UNIT line after it is still found.
  EXPECT_EQ(ZR_HPD_csv_read_value(path.c_str(), "UNIT", ZR_HPD_CSV_INTEGER, &value), 0);
  EXPECT_EQ(value, 1);
  // A line of exactly 1023 characters keeps its line end apart.
  const std::string exact = "A," + std::string(1021, 'y');
  // Here the buffer fills just before the newline. A reader that always skipped to the next
  // newline after a full buffer would swallow the whole SP line.
  const std::string path2 = file("exact.csv", exact + "\nSP,seat,1\n");
  EXPECT_EQ(ZR_HPD_csv_read_value(path2.c_str(), "SP", ZR_HPD_CSV_INTEGER, &value), 0);
  EXPECT_EQ(value, 1);
}

// ---------------------------------------------------------------------------
// The import.

const char* const kDriverV2 =
    "UNIT,units,0\nVERSION,version,2\nSP,seat,0\nLLT,legs,2\nUPPER_LLT,upper,450\nLOWER_LLT,lower,410\n"
    "A27,cushion,15\nA40,back,24\nL81,lumbar,5\nPV,plan view,3\nPEDAL_LEG_MEGHOD,method,0\nA47,pedal,55\n"
    "L8,heel x,2150\nW1,prp y,-370\nH8,heel z,330\nPW14,offset,10\nReference Option,interference,1\n"
    "H30,seat height,270\nLEFT_LEG,left,1\nL98_L,left x,2160\nFRP_LY,left y,-518.5\nH98_L,left z,331\n"
    "A48_L,left angle,52\nL31,sgrp x,3000\nW20,sgrp y,-370\nH70,sgrp z,600\n";

// With LLT 2 the leg lengths come from UPPER_LLT and LOWER_LLT, and with method 0 the pedal keys
// fill right_shoe. W1 fills prp_values[1]. LEFT_LEG 1 turns on the left shoe and clears
// copy_right_shoe_orientation, even though the record was freshly initialised.
TEST_F(HpdSpreadsheet, DriverFileOfVersionTwoFillsTheRecord) {
  Record rec;
  ASSERT_EQ(ZR_HPD_import_csv(file("driver.csv", kDriverV2).c_str(), &rec.r), 0);
  const HPD_apf_values_s& r = rec.r;
  EXPECT_EQ(r.algorithm_version, 2);
  EXPECT_EQ(r.upper_leg_length, 450.0);
  EXPECT_EQ(r.lower_leg_length, 410.0);
  EXPECT_EQ(r.cushion_angle, 15.0);
  EXPECT_EQ(r.back_angle, 24.0);
  EXPECT_EQ(r.lumbar_support, 5.0);
  EXPECT_EQ(r.pv_angle, 3.0);
  EXPECT_EQ(r.right_shoe.shoe_angle, 55.0);
  EXPECT_EQ(r.right_shoe.heel_point[0], 2150.0);
  EXPECT_EQ(r.right_shoe.heel_point[2], 330.0);
  EXPECT_EQ(r.prp_values[1], -370.0);
  EXPECT_EQ(r.lateral_offset, 10.0);
  EXPECT_EQ(r.clear_interference, 1);
  EXPECT_EQ(r.move_along, 1);  // no LOCK_ON_SgRP_CURVE: the Reference Option's value
  EXPECT_EQ(r.seat_height, 270.0);
  EXPECT_TRUE(r.position_left_shoe);
  EXPECT_EQ(r.copy_right_shoe_orientation, 0);
  EXPECT_EQ(r.left_shoe.heel_point[1], -518.5);
  EXPECT_EQ(r.left_shoe.shoe_angle, 52.0);
  EXPECT_EQ(r.sgrp[2], 600.0);
  // A successful import shows no message at all.
  EXPECT_TRUE(events("message").empty());
}

// A file with the line of a key replaced (or removed when `line` is empty).
std::string edit(const std::string& text, const std::string& key, const std::string& line) {
  // The key's line is found either at the very start of the text or right after a newline, so a
  // key that is only the tail of another key is not matched. A key that is absent gets the new
  // line appended.
  std::size_t start = text.rfind(key + ",", 0) == 0 ? 0 : text.find("\n" + key + ",");
  if (start == std::string::npos) return text + line + "\n";
  // start is moved past the newline, so the prefix keeps the newline of the previous line.
  // Replacing a line keeps every line number, while removing one shifts the later lines up by one.
  if (start != 0) ++start;
  const std::size_t end = text.find('\n', start);
  return text.substr(0, start) + line + (line.empty() ? "" : "\n") + text.substr(end + 1);
}

// Each case removes one key, or empties its value, and expects result 2 and exactly one "Read
// File" message naming that key. PV is required for a driver, H30 and Reference Option for version
// 2, FRP_LY once LEFT_LEG is set, and LOWER_LLT under LLT 2. PW14 present with an empty value
// counts as missing.
TEST_F(HpdSpreadsheet, MissingRequiredKeysStopWithTheReadFileMessage) {
  struct Case {
    const char* id;
    std::string text;
    std::string key;  // the key the message names
  } cases[] = {
      {"driver without PV", edit(kDriverV2, "PV", ""), "PV"},
      {"version 2 driver without H30", edit(kDriverV2, "H30", ""), "H30"},
      {"version 2 without Reference Option", edit(kDriverV2, "Reference Option", ""), "Reference Option"},
      {"left leg without its heel", edit(kDriverV2, "FRP_LY", ""), "FRP_LY"},
      {"other legs without lengths", edit(kDriverV2, "LOWER_LLT", ""), "LOWER_LLT"},
      {"PW14 without value", edit(kDriverV2, "PW14", "PW14,offset,"), "PW14"},
      {"no SgRP height", edit(kDriverV2, "H70", ""), "H70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = nlohmann::json::array();
    host::user().add({{"message", "Read File"}, {"press", "OK"}});
    Record rec;
    EXPECT_EQ(ZR_HPD_import_csv(file("missing.csv", c.text).c_str(), &rec.r), 2);
    auto shown = events("message");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["lines"], nlohmann::json({"Required parameter " + c.key +
                                                 " is missing or no value is provided"}));
  }
}

// Unlike ZR_HPD_csv_read_value, the import checks each value strictly. A whole number takes no
// junk, no fraction and nothing beyond int. A decimal must be finite, written in decimal and
// unquoted. An empty value followed by more fields is refused as a value rather than reported as
// missing. Choice keys must be in their lists.
TEST_F(HpdSpreadsheet, ValuesThatAreNoWholeNumberOrNoChoiceAreRefusedNamingKeyAndLine) {
  struct Case {
    const char* id;
    std::string text;
    std::string message;  // "" imported
  } cases[] = {
      {"junk after an integer", edit(kDriverV2, "SP", "SP,seat,0xyz"),
       "Parameter SP on line 3: value \"0xyz\" is not a whole number"},
      {"an integer with a fraction", edit(kDriverV2, "LLT", "LLT,legs,2.5"),
       "Parameter LLT on line 4: value \"2.5\" is not a whole number"},
      {"an integer beyond int", edit(kDriverV2, "LEFT_LEG", "LEFT_LEG,left,99999999999"),
       "Parameter LEFT_LEG on line 19: value \"99999999999\" is not a whole number"},
      {"letters for a number", edit(kDriverV2, "A27", "A27,cushion,abc"),
       "Parameter A27 on line 7: value \"abc\" is not a finite decimal number"},
      {"junk after a number", edit(kDriverV2, "A40", "A40,back,23xyz"),
       "Parameter A40 on line 8: value \"23xyz\" is not a finite decimal number"},
      {"a number too large for a double", edit(kDriverV2, "H70", "H70,sgrp z,1e999"),
       "Parameter H70 on line 26: value \"1e999\" is not a finite decimal number"},
      {"a quoted number", edit(kDriverV2, "L81", "L81,lumbar,\"5\""),
       "Parameter L81 on line 9: value \"\"5\"\" is not a finite decimal number"},
      {"a hexadecimal number", edit(kDriverV2, "PV", "PV,plan view,0x1F"),
       "Parameter PV on line 10: value \"0x1F\" is not a finite decimal number"},
      {"an empty value before more fields", edit(kDriverV2, "W20", "W20,sgrp y,,more"),
       "Parameter W20 on line 25: value \"\" is not a finite decimal number"},
      {"junk in an optional key", edit(kDriverV2, "VERSION", "VERSION,version,2a"),
       "Parameter VERSION on line 2: value \"2a\" is not a whole number"},
      {"a seating position out of the list", edit(kDriverV2, "SP", "SP,seat,7"),
       "Parameter SP on line 3: value \"7\" is not one of 0 (driver) or 1 (passenger)"},
      {"a leg length type out of the list", edit(kDriverV2, "LLT", "LLT,legs,-1"),
       "Parameter LLT on line 4: value \"-1\" is not one of 0, 1 or 2"},
      {"a method out of the list", edit(kDriverV2, "PEDAL_LEG_MEGHOD", "PEDAL_LEG_MEGHOD,method,2"),
       "Parameter PEDAL_LEG_MEGHOD on line 11: value \"2\" is not one of 0 (forward) or 1 (reverse engineering)"},
      {"a lock type out of the list",
       edit(edit(kDriverV2, "PEDAL_LEG_MEGHOD", "PEDAL_LEG_MEGHOD,method,1"), "REVERSE_ENG_OPTION",
            "REVERSE_ENG_OPTION,lock,4"),
       "Parameter REVERSE_ENG_OPTION on line 27: value \"4\" is not one of 0, 1, 2 or 3"},
      {"blanks around whole values", edit(edit(kDriverV2, "SP", "SP,seat, 0 "), "A27", "A27,cushion,\t+1.5e1 "), ""},
      {"a left leg value outside 0 to 2 leaves the flags", edit(kDriverV2, "LEFT_LEG", "LEFT_LEG,left,5"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = nlohmann::json::array();
    // An answer is queued only for cases that are expected to fail, so TearDown catches a message
    // that appears without being expected.
    if (!c.message.empty()) host::user().add({{"message", "Read File"}, {"press", "OK"}});
    Record rec;
    EXPECT_EQ(ZR_HPD_import_csv(file("values.csv", c.text).c_str(), &rec.r), c.message.empty() ? 0 : 2);
    auto shown = events("message");
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]["lines"], nlohmann::json({c.message}));
    }
  }
}

TEST_F(HpdSpreadsheet, UnitsMustBeThoseOfThePart) {
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  Record rec;
  // A file in inches (UNIT 1) in a millimetre part is refused with result 29 and an "Input
  // Validation" message.
  EXPECT_EQ(ZR_HPD_import_csv(file("inch.csv", edit(kDriverV2, "UNIT", "UNIT,units,1")).c_str(), &rec.r), 29);
  ASSERT_EQ(events("message").size(), 1u);
  EXPECT_EQ(events("message")[0]["lines"],
            nlohmann::json({"Unit error:\nThe part unit of imported spreadsheet is different from current part unit."}));
}

TEST_F(HpdSpreadsheet, UnreadableFileGivesTheOpenFileMessage) {
  host::user().add({{"message", "Open File"}, {"press", "OK"}});
  Record rec;
  const std::string path = dir_ + "/absent.csv";
  EXPECT_EQ(ZR_HPD_import_csv(path.c_str(), &rec.r), 1);
  // A file that cannot be opened gives result 1 and a message with the full path.
  EXPECT_EQ(events("message")[0]["lines"], nlohmann::json({"Could not open file " + path}));
}

TEST_F(HpdSpreadsheet, StandardLegsInAnInchPart) {
  start(PART_UNITS_INCH);
  // Switches the file to inches and LLT 1 and removes both leg length keys. The import then fills
  // standard lengths in inches; the 5e-5 tolerance matches their four decimals.
  std::string text = edit(edit(edit(kDriverV2, "UNIT", "UNIT,units,1"), "LLT", "LLT,legs,1"), "UPPER_LLT", "");
  text = edit(text, "LOWER_LLT", "");
  Record rec;
  ASSERT_EQ(ZR_HPD_import_csv(file("inch.csv", text).c_str(), &rec.r), 0);
  EXPECT_NEAR(rec.r.upper_leg_length, 16.9882, 5e-5);
  EXPECT_NEAR(rec.r.lower_leg_length, 16.4370, 5e-5);
  Record std0;
  ASSERT_EQ(ZR_HPD_import_csv(file("inch0.csv", edit(text, "LLT", "LLT,legs,0")).c_str(), &std0.r), 0);
  // With LLT 0, the expected lengths are 456 and 459 millimetres divided by 25.4.
  EXPECT_NEAR(std0.r.upper_leg_length, 456 / 25.4, 1e-12);
  EXPECT_NEAR(std0.r.lower_leg_length, 459 / 25.4, 1e-12);
}

// A passenger file (SP 1) has no PV, no VERSION and no pedal method keys. It uses the right-side
// heel keys and a second right leg.
TEST_F(HpdSpreadsheet, PassengerFileNeedsNoPlanViewAngle) {
  const std::string text =
      "UNIT,u,0\nSP,s,1\nLLT,l,0\nA27,c,10\nA40,b,25\nL81,l,0\nL98_R,x,2800\nFRP_RY,y,370\nH98_R,z,320\n"
      "A48_R,a,80\n2ND_RIGHT_LEG,second,1\nL98_R_2ND,x,3600\nFRP_R_2NDY,y,370\nH98_R_2ND,z,350\n"
      "A48_R_2ND,a,82\nLEFT_LEG,l,2\nL98_L,x,2800\nFRP_LY,y,243\nH98_L,z,320\nA48_L,a,81\n"
      "L31,x,3700\nW20,y,370\nH70,z,650\n";
  Record rec;
  // These values are set before the import to show that it overwrites them: pv_angle becomes 0 and
  // copy_right_shoe_orientation becomes 0.
  rec.r.pv_angle = 12;
  rec.r.copy_right_shoe_orientation = 1;
  ASSERT_EQ(ZR_HPD_import_csv(file("passenger.csv", text).c_str(), &rec.r), 0);
  EXPECT_EQ(rec.r.algorithm_version, 1);  // no VERSION
  EXPECT_EQ(rec.r.pv_angle, 0.0);
  EXPECT_EQ(rec.r.right_shoe.heel_point[0], 2800.0);
  EXPECT_EQ(rec.r.right_shoe.shoe_angle, 80.0);
  EXPECT_TRUE(rec.r.add_second_right_leg);
  EXPECT_EQ(rec.r.second_right_shoe.heel_point[2], 350.0);
  EXPECT_EQ(rec.r.second_right_shoe.shoe_angle, 82.0);
  // LEFT_LEG 2 behaves like 1.
  EXPECT_TRUE(rec.r.position_left_shoe);
  EXPECT_EQ(rec.r.copy_right_shoe_orientation, 0);
  EXPECT_EQ(rec.r.left_shoe.heel_point[1], 243.0);
}

TEST_F(HpdSpreadsheet, OlderDriverFilesDeriveTheInterferenceFlag) {
  // Version 1 with Reference Option and H30 removed. The interference flag is then derived from
  // PW14: 5 gives 1, while 0 and 1e-11 give 0, so a tiny offset counts as none.
  std::string v1 = edit(edit(edit(kDriverV2, "VERSION", "VERSION,version,1"), "Reference Option", ""), "H30", "");
  struct Case {
    const char* id;
    std::string pw14;
    int interference;
  } cases[] = {{"no offset", "PW14,o,0", 0}, {"offset", "PW14,o,5", 1}, {"tiny offset", "PW14,o,1e-11", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Record rec;
    // seat_height is preset to 123 and must survive, since a version 1 file has no H30 for the
    // import to take.
    rec.r.seat_height = 123;
    ASSERT_EQ(ZR_HPD_import_csv(file("v1.csv", edit(v1, "PW14", c.pw14)).c_str(), &rec.r), 0);
    EXPECT_EQ(rec.r.clear_interference, c.interference);
    EXPECT_EQ(rec.r.move_along, 0);  // no curve lock: 0 for older files
    EXPECT_EQ(rec.r.seat_height, 123.0);
  }
  Record locked;
  // An appended LOCK_ON_SgRP_CURVE line of 1 is the only way to get move_along 1 in a version 1
  // file.
  ASSERT_EQ(ZR_HPD_import_csv(file("v1l.csv", v1 + "LOCK_ON_SgRP_CURVE,lock,1\n").c_str(), &locked.r), 0);
  EXPECT_EQ(locked.r.move_along, 1);
}

TEST_F(HpdSpreadsheet, ReverseEngineeringKeysByLockType) {
  // Method 1 with the forward pedal keys and PW14 removed. Reference Option is removed as well,
  // and the successful cases show it is not required under method 1.
  const std::string base = edit(edit(edit(edit(edit(edit(kDriverV2, "PEDAL_LEG_MEGHOD", "PEDAL_LEG_MEGHOD,m,1"),
                                                     "A47", ""),
                                                "L8", ""),
                                           "W1", ""),
                                      "H8", ""),
                                 "PW14", "");
  const std::string noRef = edit(base, "Reference Option", "");
  // By the case names, lock 0 needs A46, lock 1 needs A47, lock 2 needs both and lock 3 needs
  // neither. The first two cases give neither key and so fail with result 2.
  struct Case {
    const char* id;
    int lock;
    const char* extra;
    int result;
  } cases[] = {
      {"A46 and H30 needs A46", 0, "", 2},
      {"A47 and H30 needs A47", 1, "", 2},
      {"A46 and A47 with both", 2, "A46,a,95\nA47,p,60\n", 0},
      {"H30 only needs neither", 3, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.result != 0) host::user().add({{"message", "Read File"}, {"press", "OK"}});
    std::string text = noRef + "REVERSE_ENG_OPTION,o," + std::to_string(c.lock) + "\n" + c.extra +
                       "USE_DEVATE_VARIABLE,u,1\nREVERSE_ENG_DEVITE_VAR_NAME,n,3\n"
                       "REVERSE_ENG_DEVITE_VAR_VALUE,v,812.5\n";
    Record rec;
    EXPECT_EQ(ZR_HPD_import_csv(file("reverse.csv", text).c_str(), &rec.r), c.result);
    if (c.result == 0) {
      EXPECT_EQ(rec.r.lock_type, c.lock);
      EXPECT_EQ(rec.r.use_adjust_variable, 1);
      EXPECT_EQ(rec.r.variable_type, 3);
      EXPECT_EQ(rec.r.adjust_variable, 812.5);
      // H30 from the version 2 base still sets the seat height under method 1.
      EXPECT_EQ(rec.r.seat_height, 270.0);
    }
  }
}

TEST_F(HpdSpreadsheet, ExportedValuesImportBack) {
  writeInstance("hpd1", {{"Algorithm_version", "2"},
                         {"seating_position", "0"},
                         {"UI_leg_length_type", "2"},
                         {"upper_leg_length", "452"},
                         {"lower_leg_length", "411"},
                         {"target_pv_angle", "4"},
                         {"rt_ahp_x", "2150"},
                         {"rt_ahp_z", "330"},
                         {"rt_lateral_offset", "7"},
                         {"rt_clear_interference?", "TRUE"},
                         {"input_sgrp_x", "3000"},
                         {"Input_Seat_Height", "275"}});
  // Zero-initialised so that every field HK_ZR_HPD_ask_result does not set starts at zero,
  // including the adjust_variable_str freed at the end.
  HPD_apf_values_s result{};
  ASSERT_EQ(HK_ZR_HPD_ask_result("hpd1", &result), 0);
  const std::string path = dir_ + "/round.csv";
  // Writes the asked result as a spreadsheet, which the import must accept and read back to the
  // same values. prp_values[1] is not set on the instance, so it is compared with whatever
  // ask_result produced.
  ASSERT_EQ(HK_ZR_HPD_write_spreadsheet_value(path.c_str(), &result), 0);
  Record back;
  ASSERT_EQ(ZR_HPD_import_csv(path.c_str(), &back.r), 0);
  EXPECT_EQ(back.r.upper_leg_length, 452.0);
  EXPECT_EQ(back.r.lower_leg_length, 411.0);
  EXPECT_EQ(back.r.pv_angle, 4.0);
  EXPECT_EQ(back.r.right_shoe.heel_point[0], 2150.0);
  EXPECT_EQ(back.r.lateral_offset, 7.0);
  EXPECT_EQ(back.r.clear_interference, 1);
  EXPECT_EQ(back.r.seat_height, 275.0);
  EXPECT_EQ(back.r.sgrp[0], 3000.0);
  EXPECT_NEAR(back.r.prp_values[1], result.prp_values[1], 1e-6);
  SM_free(result.adjust_variable_str);
}

// ---------------------------------------------------------------------------
// Association.

TEST_F(HpdSpreadsheet, AssociationIsStoredEscapedAndOnlyWhenItChanges) {
  // Without an instance named hpd1, setting an association writes no rule.
  ZR_HPD_set_associated_sheet_name("hpd1", 1, "/a.csv");
  EXPECT_EQ(host::callCount("ZR_RL_create_rule"), 0);  // no instance, nothing stored

  writeInstance("hpd1");
  const std::string awkward = "/data/my \"seat\" \\ files/a.csv";
  ZR_HPD_set_associated_sheet_name("hpd1", 1, awkward.c_str());
  EXPECT_EQ(associated(1), awkward);
  EXPECT_EQ(associated(0), "");
  const host::RuleInstance* inst = host::findRule(host::session().model.workPart, "hpd1");
  // The name is stored as a quoted string in which each quote becomes \" and each backslash
  // becomes \\. AskAssociatedSheetName undoes this and returns the name as given.
  EXPECT_EQ(*host::ruleValue(*inst, "ImportAssociatedSheetName"), "\"/data/my \\\"seat\\\" \\\\ files/a.csv\"");

  const int writes = host::callCount("ZR_RL_create_rule");
  ZR_HPD_set_associated_sheet_name("hpd1", 1, awkward.c_str());
  // Setting the same name again writes no rule, so the rule count is unchanged.
  EXPECT_EQ(host::callCount("ZR_RL_create_rule"), writes);
  // An empty name clears the import slot. The export slot (0) is separate and is set on its own.
  ZR_HPD_set_associated_sheet_name("hpd1", 1, "");
  EXPECT_EQ(associated(1), "");
  ZR_HPD_set_associated_sheet_name("hpd1", 0, "/b.csv");
  EXPECT_EQ(associated(0), "/b.csv");
}

// Each case restarts the session and sets the export association first. An associative file that
// differs from the stored one asks "Change Associated File?". Non-associative with the stored file
// asks "Break association?". Non-associative with another file keeps the association without a
// question. Answering No returns false and changes nothing.
TEST_F(HpdSpreadsheet, AssociationDecisionByModeAndExistingFile) {
  struct Case {
    const char* id;
    const char* existing;  // "" none
    int mode;
    const char* file;
    const char* question;  // "" none
    const char* answer;
    bool goesOn;
    const char* after;
  } cases[] = {
      {"new associative", "", ZR_HPD_ASSOCIATIVE, "/x.csv", "", "", true, "/x.csv"},
      {"new non-associative", "", ZR_HPD_NON_ASSOCIATIVE, "/x.csv", "", "", true, ""},
      {"other file, non-associative", "/a.csv", ZR_HPD_NON_ASSOCIATIVE, "/x.csv", "", "", true, "/a.csv"},
      {"other file, yes", "/a.csv", ZR_HPD_ASSOCIATIVE, "/x.csv", "Change Associated File?", "&Yes, I do", true,
       "/x.csv"},
      {"other file, no", "/a.csv", ZR_HPD_ASSOCIATIVE, "/x.csv", "Change Associated File?",
       "&No, Abort the change", false, "/a.csv"},
      {"same file in another case", "/A.CSV", ZR_HPD_ASSOCIATIVE, "/a.csv", "", "", true, "/A.CSV"},
      {"break, yes", "/a.csv", ZR_HPD_NON_ASSOCIATIVE, "/a.csv", "Break association?", "&Yes, I do", true, ""},
      {"break, no", "/a.csv", ZR_HPD_NON_ASSOCIATIVE, "/a.csv", "Break association?", "&No, Abort the change",
       false, "/a.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    writeInstance("hpd1");
    ZR_HPD_set_associated_sheet_name("hpd1", 0, c.existing);
    if (*c.question) host::user().add({{"message", c.question}, {"press", c.answer}});
    EXPECT_EQ(ZR_HPD_confirm_association("hpd1", 0, c.mode, c.file), c.goesOn);
    EXPECT_EQ(associated(0), c.after);
    EXPECT_EQ(associated(1), "");
    EXPECT_TRUE(host::user().done());
  }
  // The questions' exact texts.
  start(PART_UNITS_MM);
  writeInstance("hpd1");
  // The import slot is used here, and both questions are queued in the order the two calls below
  // ask them.
  ZR_HPD_set_associated_sheet_name("hpd1", 1, "/a.csv");
  host::user().add({{"message", "Change Associated File?"}, {"press", "&No, Abort the change"}});
  host::user().add({{"message", "Break association?"}, {"press", "&No, Abort the change"}});
  ZR_HPD_confirm_association("hpd1", 1, ZR_HPD_ASSOCIATIVE, "/b.csv");
  ZR_HPD_confirm_association("hpd1", 1, ZR_HPD_NON_ASSOCIATIVE, "/a.csv");
  auto shown = events("message");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["lines"], nlohmann::json({"There is an existing spreadsheet file associated with current HPD\n\n"
                                               "Do you really want to change the associated file?"}));
  EXPECT_EQ(shown[1]["lines"], nlohmann::json({"The spreadsheet file is associated with current HPD. \n\n"
                                               "Do you really want to break the association?"}));
  EXPECT_EQ(shown[0]["kind"], "warning");
}

// ---------------------------------------------------------------------------
// The dialog.

TEST_F(HpdSpreadsheet, ExportProposesThePartNameAndWritesTheFile) {
  // The proposed export name is the part file's leaf with ".csv" in place of ".prt". The mode
  // starts as Non-associative, and OK returns -2.
  host::findPart(host::session().model.workPart)->file = "/parts/seat_a.prt";
  app();
  writeInstance("hpd1", {{"seating_position", "0"}});
  const std::string target = dir_ + "/out";
  host::user().add(json{{"dialog", "Export to Spreadsheet"}, {"set", {{"Spreadsheet Name", target}}}, {"do", "ok"}});
  EXPECT_EQ(ZR_HPD_spreadsheet_dialog(app(), 0), -2);
  auto dialogs = events("dialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["items"][1]["value"], "seat_a.csv");
  EXPECT_EQ(dialogs[0]["items"][0]["value"], "Non-associative");
  // The name was typed without an extension, so the file is written with ".csv" added.
  std::string text = read(target + ".csv");
  EXPECT_EQ(text.substr(0, 13), "UNIT,Part uni");
  EXPECT_EQ(associated(0), "");  // non-associative with no association: cleared, still none
  EXPECT_EQ(host::session().prompt, "Choose the associtivity mode and specify the file name to export");
}

// In associative mode the existing association fills the name field, so pressing OK writes to that
// file and leaves the association as it was.
TEST_F(HpdSpreadsheet, AssociativeModeShowsTheAssociatedFileAndKeepsTheChoice) {
  app();
  writeInstance("hpd1", {{"seating_position", "0"}});
  const std::string chosen = dir_ + "/kept.csv";
  ZR_HPD_set_associated_sheet_name("hpd1", 0, chosen.c_str());
  host::user().add(json{{"dialog", "Export to Spreadsheet"}, {"set", {{"Mode", "Associative"}}}, {"do", "ok"}});
  EXPECT_EQ(ZR_HPD_spreadsheet_dialog(app(), 0), -2);
  EXPECT_EQ(associated(0), chosen);
  EXPECT_FALSE(read(chosen).empty());
}

// OK with an empty name shows "Specify a spreadsheet file name." and reopens the dialog. Browse
// opens a file box filtered to *.csv, and the chosen path appears in the name field of the third
// showing. Cancel returns -3.
TEST_F(HpdSpreadsheet, InvalidNameKeepsTheDialogOpenAndBrowseFillsTheName) {
  app();
  writeInstance("hpd1", {{"seating_position", "0"}});
  const std::string existing = file("pick.csv", "UNIT,u,0\n");
  host::user().add(json{{"dialog", "Import from Spreadsheet"}, {"set", {{"Spreadsheet Name", ""}}}, {"do", "ok"}});
  host::user().add(json{{"message", "Input Validation"}, {"press", "OK"}});
  host::user().add(json{{"dialog", "Import from Spreadsheet"}, {"do", "press:Browse..."}});
  host::user().add(json{{"file", existing}});
  host::user().add(json{{"dialog", "Import from Spreadsheet"}, {"do", "cancel"}});
  EXPECT_EQ(ZR_HPD_spreadsheet_dialog(app(), 1), -3);
  auto shown = events("message");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], nlohmann::json({"Specify a spreadsheet file name."}));
  auto boxes = events("file_box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["file_box"], "Choose a File");
  EXPECT_EQ(boxes[0]["cue"], "Choose spreadsheet file to import");
  EXPECT_EQ(boxes[0]["filter"], "*.csv");
  auto dialogs = events("dialog");
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[2]["items"][1]["value"], existing);
  EXPECT_EQ(dialogs[0]["items"][1]["value"], "");  // an import proposes no name
}

// A No to the change question reopens the dialog rather than closing it. Back then returns -4,
// with the old association kept and no file written at the new name.
TEST_F(HpdSpreadsheet, RefusedAssociationChangeKeepsTheDialogOpen) {
  app();
  writeInstance("hpd1", {{"seating_position", "0"}});
  ZR_HPD_set_associated_sheet_name("hpd1", 0, (dir_ + "/old.csv").c_str());
  const std::string other = dir_ + "/new.csv";
  host::user().add(
      json{{"dialog", "Export to Spreadsheet"}, {"set", {{"Mode", "Associative"}, {"Spreadsheet Name", other}}},
           {"do", "ok"}});
  host::user().add(json{{"message", "Change Associated File?"}, {"press", "&No, Abort the change"}});
  host::user().add(json{{"dialog", "Export to Spreadsheet"}, {"do", "back"}});
  EXPECT_EQ(ZR_HPD_spreadsheet_dialog(app(), 0), -4);
  EXPECT_EQ(associated(0), dir_ + "/old.csv");
  EXPECT_NE(access(other.c_str(), F_OK), 0);
}

// ---------------------------------------------------------------------------
// The HTML report.

TEST_F(HpdSpreadsheet, ReportIsWrittenAndShownInTheBrowser) {
  writeInstance("hpd1", {{"seating_position", "0"}});
  // KZII_TMP_DIR picks the folder for report.html. The body gives the tool's title with the
  // instance name, then one "name = value" line for each parameter, and the file is opened in the
  // browser.
  host::session().env["KZII_TMP_DIR"] = dir_;
  ZR_HPD_write_html_report("hpd1");
  const std::string path = dir_ + "/report.html";
  EXPECT_EQ(read(path),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
            "<HTML><HEAD>\n"
            "<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\"></HEAD>\n"
            "<BODY><PRE>\n"
            "H-Point Design Tool Result: hpd1\nseating_position = 0\n"
            "</pre></BODY></HTML>\n");
  auto shown = events("browser");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["browser"], path);
}

// What the report shows of the design is text: a file name the user typed
// and texts of the instance come out as they read, never as markup, and
// escaped once; the page's own markup around them stays markup.
TEST_F(HpdSpreadsheet, ReportShowsTheDesignsTextsAsTextNotMarkup) {
  app();
  // The owner value is a quoted text with an ampersand, an apostrophe and tags. The file name
  // typed below holds markup, and the associative export stores it as ExportAssociatedSheetName,
  // which the report then lists.
  writeInstance("hpd1", {{"seating_position", "0"}, {"owner", "\"Tom & Jerry's <b>seat</b>\""}});
  const std::string name = dir_ + "/<img src=x onerror=alert(1)>.csv";
  host::user().add(
      json{{"dialog", "Export to Spreadsheet"}, {"set", {{"Mode", "Associative"}, {"Spreadsheet Name", name}}},
           {"do", "ok"}});
  ASSERT_EQ(ZR_HPD_spreadsheet_dialog(app(), 0), -2);
  ASSERT_EQ(associated(0), name);
  host::session().env["KZII_TMP_DIR"] = dir_;
  ZR_HPD_write_html_report("hpd1");
  const std::string report = read(dir_ + "/report.html");
  const std::string head =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
      "<HTML><HEAD>\n"
      "<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\"></HEAD>\n"
      "<BODY><PRE>\n";
  const std::string tail = "</pre></BODY></HTML>\n";
  ASSERT_GT(report.size(), head.size() + tail.size());
  EXPECT_EQ(report.substr(0, head.size()), head);
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  const std::string body = report.substr(head.size(), report.size() - head.size() - tail.size());
  // Between the fixed head and tail, no raw angle bracket may remain. Quotes, ampersands,
  // apostrophes and brackets all appear as entities.
  EXPECT_EQ(body.find_first_of("<>"), std::string::npos) << body;
  EXPECT_NE(body.find("owner = &quot;Tom &amp; Jerry&#39;s &lt;b&gt;seat&lt;/b&gt;&quot;\n"), std::string::npos)
      << body;
  EXPECT_NE(body.find("ExportAssociatedSheetName = &quot;" + dir_ + "/&lt;img src=x onerror=alert(1)&gt;.csv&quot;\n"),
            std::string::npos)
      << body;
  EXPECT_EQ(body.find("&amp;amp;"), std::string::npos) << "escaped once";
}

TEST_F(HpdSpreadsheet, ReportNeverFollowsALinkPlantedAtItsPath) {
  writeInstance("hpd1", {{"seating_position", "1"}});
  // A trailing slash on the folder must still lead to dir_/report.html.
  host::session().env["KZII_TMP_DIR"] = dir_ + "/";
  const std::string victim = file("victim.txt", "precious\n");
  const std::string path = dir_ + "/report.html";
  // A link planted at the report path beforehand must not redirect the write. The linked file
  // stays as it was, and the path ends up as a regular file holding the report.
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
  ZR_HPD_write_html_report("hpd1");
  EXPECT_EQ(read(victim), "precious\n");
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_NE(read(path).find("seating_position = 1"), std::string::npos);
  // An earlier report is replaced, not appended to.
  ZR_HPD_write_html_report("hpd1");
  EXPECT_EQ(read(path).find("<!DOCTYPE"), read(path).rfind("<!DOCTYPE"));
}

// An unset or empty KZII_TMP_DIR gives the same message. A folder whose report path would pass 132
// characters gives the length message. A missing folder gives no message, and in no case is the
// browser opened.
TEST_F(HpdSpreadsheet, ReportWithoutAUsableFolderSaysWhy) {
  writeInstance("hpd1");
  struct Case {
    const char* id;
    bool set;
    std::string folder;
    const char* message;  // "" none
  } cases[] = {
      {"unset", false, "", "The report cannot be written: the environment variable KZII_TMP_DIR is not set."},
      {"empty", true, "", "The report cannot be written: the environment variable KZII_TMP_DIR is not set."},
      {"too long", true, dir_ + "/" + std::string(140, 'd'),
       "The report cannot be written: its path is longer than 132 characters."},
      {"not there", true, dir_ + "/absent", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = nlohmann::json::array();
    // The variable is erased before each case, so the "unset" case is not affected by an earlier
    // one.
    host::session().env.erase("KZII_TMP_DIR");
    if (c.set) host::session().env["KZII_TMP_DIR"] = c.folder;
    if (*c.message) host::user().add({{"message", "H-Point Report"}, {"press", "OK"}});
    ZR_HPD_write_html_report("hpd1");
    auto shown = events("message");
    if (*c.message) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]["lines"], nlohmann::json({c.message}));
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_TRUE(events("browser").empty());
  }
}

TEST_F(HpdSpreadsheet, LongReportPathIsNotCutIntoAnotherPath) {
  writeInstance("hpd1");
  // Cut to 132 characters, this folder's report path would name a file
  // "ddd..." right in the temporary folder.
  const std::size_t keep = 132 - dir_.size() - 1;
  ASSERT_GT(keep, 0u);
  const std::string cut = dir_ + "/" + std::string(keep, 'd');
  host::session().env["KZII_TMP_DIR"] = dir_ + "/" + std::string(keep + 20, 'd');
  host::user().add({{"message", "H-Point Report"}, {"press", "OK"}});
  ZR_HPD_write_html_report("hpd1");
  EXPECT_NE(access(cut.c_str(), F_OK), 0);
  EXPECT_TRUE(events("browser").empty());
}

}  // namespace spreadsheet_test
