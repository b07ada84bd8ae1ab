// Tests of the human sizes and their definition files: the reader's line
// syntax (comments, quotes, separators, continuation, piece and value
// sizes, numbers) over one table of good and bad files, the error reports
// of a bad file, the writer's layout and round trip with names that hold
// quotes, its result codes and failing host calls, and the conversion to
// the application's segment lengths.
#include "occupant_checks/zr_2dmwiz_human_size.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "occupant_test_util.h"

namespace human_size_file_test {

using occtest::deffileErrors;
using Errors = std::vector<std::pair<std::string, int>>;

// Every key with a value, the lengths easy to tell apart.
const char kGoodFile[] =
    "UNIT: mm\n"
    "PERCENTILE: Tall\n"
    "LEG_LENGTH: 400\n"
    "THIGH_LENGTH: 450\n"
    "FOREARM_LENGTH: 260\n"
    "ARM_LENGTH: 290\n"
    "TORSO_LENGTH: 550\n"
    "HAND_LENGTH: 240\n"
    "HAND_GRIP_LENGTH: 120\n"
    "SHOULDER_TO_HIP_LENGTH: 440\n";

// The good file without the line of `key`.
std::string without(const std::string& key) {
  std::string text = kGoodFile;
  const std::size_t at = text.find(key + ":");
  // The erased span runs from the key to its line's line feed, that character included, so the
  // next line moves up. For example, without("UNIT") drops "UNIT: mm\n" and leaves the other nine
  // lines as they are.
  text.erase(at, text.find('\n', at) + 1 - at);
  return text;
}

// The good file with the line of `key` replaced by `line`s.
std::string with(const std::string& key, const std::string& lines) {
  std::string text = kGoodFile;
  const std::size_t at = text.find(key + ":");
  // The same span as in `without` is replaced, so each replacement in `lines` must carry its own
  // line feeds. An empty `lines` gives the same text as `without`.
  text.replace(at, text.find('\n', at) + 1 - at, lines);
  return text;
}

// A text with carriage return and line feed ending its lines.
std::string crlf(const std::string& text) {
  std::string out;
  // Each '\n' becomes "\r\n" and every other character is copied unchanged, so "A\nB" becomes
  // "A\r\nB".
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// One row of the reader table. `errors` lists the (key, code) pairs the definition-file error log
// must hold afterwards, and it is empty for every valid row. The lengths other than the leg are
// the same in every valid row and are checked in the loop.
struct ReadCase {
  const char* id;
  std::string text;
  bool valid;
  int unit;            // when valid
  std::string name;    // when valid
  double leg;          // when valid
  Errors errors;
};

class HumanSizeFile : public occtest::OccupantTest {};

TEST_F(HumanSizeFile, ReaderFollowsTheLineSyntax) {
  // At 2000 characters, this name is far over the 132 characters that long_value_cut expects to be
  // kept.
  const std::string longName(2000, 'x');
  // Code -2 marks a missing key or a blank first value. Code -3 marks a value that is present but
  // refused: a unit other than mm or inch, or a length that is not a positive finite number. In
  // long_line_read_in_pieces, the key after 1023 padding characters is still found, with 408 read
  // before the later 999. In long_continuation_cut, 131 'y' plus the line feed fill the 132
  // places, so "More" is lost.
  const std::vector<ReadCase> cases = {
      {"plain", kGoodFile, true, ZR_2DM_UNIT_MM, "Tall", 400, {}},
      {"unit_lower_case_equals_inch", with("UNIT", "unit = inch\n"), true, ZR_2DM_UNIT_INCH, "Tall", 400, {}},
      {"unit_mixed_case", with("UNIT", "Unit:Inch\n"), true, ZR_2DM_UNIT_INCH, "Tall", 400, {}},
      {"unit_cm_invalid", with("UNIT", "UNIT: cm\n"), false, 0, "", 0, {{"UNIT", -3}}},
      {"unit_missing", without("UNIT"), false, 0, "", 0, {{"UNIT", -2}}},
      {"empty_file", "", false, 0, "", 0, {{"UNIT", -2}}},
      {"quoted_comment_character_stays",
       with("PERCENTILE", "PERCENTILE: \"95% #1\" ! tall\n"), true, 0, "\"95% #1\"", 400, {}},
      {"comment_characters_cut", with("LEG_LENGTH", "LEG_LENGTH: 401 # note\n; comment\n# comment\n"), true, 0,
       "Tall", 401, {}},
      {"semicolon_cuts_name", with("PERCENTILE", "PERCENTILE: Short;ish\n"), true, 0, "Short", 400, {}},
      {"odd_quote_carries_to_later_lines",
       "NOTE: 5\" tall\n" + with("PERCENTILE", "PERCENTILE: Tall # x\n"), true, 0, "Tall # x", 400, {}},
      {"continuation", with("PERCENTILE", "PERCENTILE: Large\\n\n  Male\n"), true, 0, "Large\nMale", 400, {}},
      {"continuation_chain", with("PERCENTILE", "PERCENTILE: A\\n\n B\\n\nC ! end\n"), true, 0, "A\nB\nC", 400, {}},
      {"continuation_stops_at_comment_line", with("PERCENTILE", "PERCENTILE: Large\\n\n! c\nMale\n"), true, 0,
       "Large\n", 400, {}},
      {"continuation_stops_at_empty_line", with("PERCENTILE", "PERCENTILE: Large\\n\n   \nMale\n"), true, 0,
       "Large\n", 400, {}},
      {"continuation_at_end_of_file", without("PERCENTILE") + "PERCENTILE: Large\\n", true, 0, "Large\n", 400, {}},
      {"no_continuation_for_lengths", with("LEG_LENGTH", "LEG_LENGTH: 402\\n\n5\n"), true, 0, "Tall", 402, {}},
      {"leading_white_space", with("LEG_LENGTH", " \t LEG_LENGTH :  403  \n"), true, 0, "Tall", 403, {}},
      {"separator_at_line_start_skipped", with("LEG_LENGTH", "=:LEG_LENGTH= 404\n"), true, 0, "Tall", 404, {}},
      {"crlf_lines", crlf(kGoodFile), true, 0, "Tall", 400, {}},
      {"any_order_and_case_other_keys_ignored",
       "shoulder_to_hip_length: 440\nhand_grip_length=120\nCOLOR: red\nhand_length:240\ntorso_length:550\n"
       "arm_length:290\nforearm_length:260\nthigh_length:450\nleg_length:405\npercentile:Tall\nunit:MM\n",
       true, 0, "Tall", 405, {}},
      {"first_line_wins", with("LEG_LENGTH", "LEG_LENGTH: 406\nLEG_LENGTH: 999\n"), true, 0, "Tall", 406, {}},
      {"blank_first_value_is_missing", with("LEG_LENGTH", "LEG_LENGTH:    \nLEG_LENGTH: 999\n"), false, 0, "", 0,
       {{"LEG_LENGTH", -2}}},
      {"separator_last_is_skipped", with("LEG_LENGTH", "LEG_LENGTH:\nLEG_LENGTH: 407\n"), true, 0, "Tall", 407, {}},
      {"leg_zero", with("LEG_LENGTH", "LEG_LENGTH: 0\n"), false, 0, "", 0, {{"LEG_LENGTH", -3}}},
      {"leg_negative", with("LEG_LENGTH", "LEG_LENGTH: -5\n"), false, 0, "", 0, {{"LEG_LENGTH", -3}}},
      {"leg_text_after_number", with("LEG_LENGTH", "LEG_LENGTH: 450abc\n"), true, 0, "Tall", 450, {}},
      {"leg_exponent", with("LEG_LENGTH", "LEG_LENGTH: 4.5e2mm\n"), true, 0, "Tall", 450, {}},
      {"leg_fraction_only", with("LEG_LENGTH", "LEG_LENGTH: .5\n"), true, 0, "Tall", 0.5, {}},
      {"leg_hexadecimal_reads_zero", with("LEG_LENGTH", "LEG_LENGTH: 0x1A\n"), false, 0, "", 0, {{"LEG_LENGTH", -3}}},
      {"leg_infinite", with("LEG_LENGTH", "LEG_LENGTH: inf\n"), false, 0, "", 0, {{"LEG_LENGTH", -3}}},
      {"leg_beyond_double", with("LEG_LENGTH", "LEG_LENGTH: 1e400\n"), false, 0, "", 0, {{"LEG_LENGTH", -3}}},
      {"leg_no_number", with("LEG_LENGTH", "LEG_LENGTH: long\n"), false, 0, "", 0, {{"LEG_LENGTH", -3}}},
      {"hand_grip_missing", without("HAND_GRIP_LENGTH"), false, 0, "", 0, {{"HAND_GRIP_LENGTH", -2}}},
      {"percentile_missing", without("PERCENTILE"), false, 0, "", 0, {{"PERCENTILE", -2}}},
      {"long_value_cut", with("PERCENTILE", "PERCENTILE: " + longName + "\n"), true, 0, std::string(132, 'x'), 400,
       {}},
      {"long_line_read_in_pieces",
       with("LEG_LENGTH", std::string(1023, 'a') + "LEG_LENGTH: 408\nLEG_LENGTH: 999\n"), true, 0, "Tall", 408, {}},
      {"long_continuation_cut",
       with("PERCENTILE", "PERCENTILE: " + std::string(131, 'y') + "\\n\nMore\\n\nAnd more\n"), true, 0,
       std::string(131, 'y') + "\n", 400, {}},
  };
  // deffileErrors is compared case by case, so each case starts its own session in mm part units
  // before its file is written.
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    const std::string path = writeFile(std::string(c.id) + ".def", c.text);
    ZR_2dm_human_size_s size;
    ZR_2DMWIZ_init_human_size(&size);
    // The return value and size.valid must both match. The error log is checked for valid files
    // too, so a good file must leave it empty.
    EXPECT_EQ(ZR_2DMWIZ_read_human_size_file(path.c_str(), &size), c.valid);
    EXPECT_EQ(size.valid, c.valid);
    EXPECT_EQ(deffileErrors(), c.errors);
    // Fields of a refused size are not checked, because the rows give 0 for them.
    if (!c.valid) continue;
    EXPECT_EQ(size.unit, c.unit);
    EXPECT_EQ(std::string(size.percentile), c.name);
    EXPECT_DOUBLE_EQ(size.leg_length, c.leg);
    // Every valid row keeps these seven lengths from kGoodFile; the reordered row repeats the same
    // values in lower case.
    EXPECT_DOUBLE_EQ(size.thigh_length, 450);
    EXPECT_DOUBLE_EQ(size.forearm_length, 260);
    EXPECT_DOUBLE_EQ(size.arm_length, 290);
    EXPECT_DOUBLE_EQ(size.torso_length, 550);
    EXPECT_DOUBLE_EQ(size.hand_length, 240);
    EXPECT_DOUBLE_EQ(size.hand_grip_length, 120);
    EXPECT_DOUBLE_EQ(size.shoulder_to_hip_length, 440);
  }
}

// A file that cannot be opened is logged under its path with code -1, and exactly one syslog note
// names the path.
TEST_F(HumanSizeFile, AFileThatCannotBeOpenedIsReportedAndNoted) {
  const std::string path = dir_ + "/missing.def";
  ZR_2dm_human_size_s size;
  ZR_2DMWIZ_init_human_size(&size);
  EXPECT_FALSE(ZR_2DMWIZ_read_human_size_file(path.c_str(), &size));
  EXPECT_FALSE(size.valid);
  EXPECT_EQ(deffileErrors(), (Errors{{path, -1}}));
  std::vector<std::string> notes;
  // Only transcript entries with a "syslog" field count as notes.
  for (const auto& e : host::session().transcript)
    if (e.contains("syslog")) notes.push_back(e["syslog"]);
  EXPECT_EQ(notes, std::vector<std::string>{"The File " + path + " can not open or not found."});
}

// The second call finds PERCENTILE again after the first has read it, so a lookup does not depend
// on where the last call left the stream. The key argument " percentile " matches with its blanks
// trimmed and in any case.
TEST_F(HumanSizeFile, KeyReaderContinuesOnlyWhenAllowedAndClearsTheValueWhenMissing) {
  const std::string path = writeFile("keys.def", "PERCENTILE: Large\\n\n  Male\nEMPTY:   \n");
  std::FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char value[ZR_2DM_DEF_VALUE_SIZE] = "old";
  // Without continuation, the trailing backslash and 'n' stay as two literal characters.
  EXPECT_TRUE(ZR_2DMWIZ_read_def_key(file, " percentile ", false, value));
  EXPECT_STREQ(value, "Large\\n");
  // With continuation, the final "\n" becomes a real line feed and the next line joins without its
  // leading blanks, giving "Large\nMale".
  EXPECT_TRUE(ZR_2DMWIZ_read_def_key(file, "PERCENTILE", true, value));
  EXPECT_STREQ(value, "Large\nMale");
  // A key whose value is only blanks counts as missing: the call returns false and empties the
  // value.
  EXPECT_FALSE(ZR_2DMWIZ_read_def_key(file, "EMPTY", false, value));
  EXPECT_STREQ(value, "");
  // The buffer is reset so the next check shows that an absent key clears the value rather than
  // leaving an earlier one.
  std::snprintf(value, sizeof value, "old");
  EXPECT_FALSE(ZR_2DMWIZ_read_def_key(file, "ABSENT", true, value));
  EXPECT_STREQ(value, "");
  std::fclose(file);
}

// ---- The writer -------------------------------------------------------------

TEST_F(HumanSizeFile, WriterWritesTheLayoutAndAddsTheExtension) {
  ZR_2dm_size_dialog_s record;
  // After init the record holds the built-in size, which is what the expected layout below spells
  // out.
  ZR_2DMWIZ_init_human_size(&record.size);
  ASSERT_EQ(ZR_2DMWIZ_write_human_size_file((dir_ + "/j826").c_str(), &record), ZR_2DM_WRITE_OK);
  // Each key has a "!" comment line before it and a line of one space after it. Lengths are
  // printed with two decimals, so 563 becomes 563.00. The key order differs from kGoodFile.
  EXPECT_EQ(readFile(dir_ + "/j826.def"),
            "! This is a human size definition file\n \n! must be mm or inch\nUNIT:   mm\n \n!could be any string\n"
            "PERCENTILE:   SAE J826 99%\n \n!must be number\nTHIGH_LENGTH:   469.26\n \n!must be number\n"
            "LEG_LENGTH:   436.82\n \n!must be number\nARM_LENGTH:   296.12\n \n!must be number(calculated)\n"
            "FOREARM_LENGTH:   268.83\n \n!must be number(calculated)\nTORSO_LENGTH:   563.00\n \n!must be number\n"
            "SHOULDER_TO_HIP_LENGTH:   442.00\n \n!must be number\nHAND_LENGTH:   244.09\n \n!must be number\n"
            "HAND_GRIP_LENGTH:   120.89\n \n");
  // A path with the extension in any case keeps it; a non-zero unit is inch.
  record.size.unit = ZR_2DM_UNIT_INCH;
  // ".DEF" in upper case counts as the extension, so no ".def" is added; the stat of
  // "Tall.DEF.def" must fail.
  ASSERT_EQ(ZR_2DMWIZ_write_human_size_file((dir_ + "/Tall.DEF").c_str(), &record), ZR_2DM_WRITE_OK);
  EXPECT_NE(readFile(dir_ + "/Tall.DEF").find("\nUNIT:   inch\n"), std::string::npos);
  struct stat info;
  EXPECT_NE(::stat((dir_ + "/Tall.DEF.def").c_str(), &info), 0);
}

// Names with quotes, quoted comment characters and line feeds come back unchanged. Lengths come
// back rounded to two decimals: 436.826 is read as 436.83 and 120.8949 as 120.89.
TEST_F(HumanSizeFile, WrittenFilesReadBackWithTheirNamesAndRoundedLengths) {
  const std::vector<std::pair<const char*, std::string>> names = {
      {"built_in", "SAE J826 99%"},
      {"quoted_comment_character", "\"95% #1\""},
      {"odd_quote", "5'2\" Female"},
      {"quotes_inside", "Driver \"A\" tall"},
      {"line_feed", "Large\nMale"},
      {"trailing_line_feed", "Large\n"},
      {"longest", std::string(132, 'n')},
  };
  for (const auto& [id, name] : names) {
    SCOPED_TRACE(id);
    ZR_2dm_size_dialog_s record;
    ZR_2DMWIZ_init_human_size(&record.size);
    ZR_2DMWIZ_set_size_name(&record.size, name.c_str());
    record.size.leg_length = 436.826;
    record.size.hand_grip_length = 120.8949;
    // Every name in this table must pass the storable check that the next test refuses.
    EXPECT_TRUE(ZR_2DMWIZ_size_name_storable(name.c_str()));
    const std::string path = dir_ + "/" + id + ".def";
    ASSERT_EQ(ZR_2DMWIZ_write_human_size_file(path.c_str(), &record), ZR_2DM_WRITE_OK);
    ZR_2dm_human_size_s back;
    ZR_2DMWIZ_init_human_size(&back);
    ASSERT_TRUE(ZR_2DMWIZ_read_human_size_file(path.c_str(), &back));
    EXPECT_EQ(std::string(back.percentile), name);
    EXPECT_EQ(back.unit, ZR_2DM_UNIT_MM);
    EXPECT_DOUBLE_EQ(back.leg_length, 436.83);
    EXPECT_DOUBLE_EQ(back.hand_grip_length, 120.89);
    EXPECT_DOUBLE_EQ(back.thigh_length, 469.26);
    EXPECT_DOUBLE_EQ(back.shoulder_to_hip_length, 442.0);
  }
}

// Each name here would not come back unchanged. Blanks at either end are trimmed, and an empty or
// blank value is missing. An unquoted '#' starts a comment, a trailing "\\n" continues the line,
// and a line feed can start a line that reads as a key. 133 characters is one over the 132 kept.
TEST_F(HumanSizeFile, NamesAFileCannotGiveBackAreNotStorable) {
  const std::vector<std::pair<const char*, std::string>> names = {
      {"empty", ""},
      {"blank", "   "},
      {"leading_blank", " Tall"},
      {"trailing_blank", "Tall "},
      {"comment_character", "Tall #2"},
      {"ends_in_escape", "Tall\\n"},
      {"line_stands_for_a_key", "Tall\nLEG_LENGTH: 1"},
      {"too_long", std::string(133, 'n')},
  };
  for (const auto& [id, name] : names) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(ZR_2DMWIZ_size_name_storable(name.c_str()));
  }
}

// An existing read-only file gives READ_ONLY and keeps its content; a path under missing
// directories gives CANNOT_OPEN.
TEST_F(HumanSizeFile, WriterRefusesReadOnlyAndUnopenableFiles) {
  ZR_2dm_size_dialog_s record;
  ZR_2DMWIZ_init_human_size(&record.size);
  const std::string readOnly = writeFile("fixed.def", "kept");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  EXPECT_EQ(ZR_2DMWIZ_write_human_size_file(readOnly.c_str(), &record), ZR_2DM_WRITE_READ_ONLY);
  EXPECT_EQ(readFile(readOnly), "kept");
  EXPECT_EQ(ZR_2DMWIZ_write_human_size_file((dir_ + "/no/such/dir/x.def").c_str(), &record),
            ZR_2DM_WRITE_CANNOT_OPEN);
}

TEST_F(HumanSizeFile, FailingHostCallsEndInTheWritersCodes) {
  struct Case {
    const char* call;
    bool existing;
    int result;
  };
  // Only a failing permission query maps to READ_ONLY; each of the other failing calls ends in
  // CANNOT_OPEN.
  const Case cases[] = {
      {"CFI_ask_file_exist", false, ZR_2DM_WRITE_CANNOT_OPEN},
      {"CFI_ask_file_write_permission", true, ZR_2DM_WRITE_READ_ONLY},
      {"TEXT_open_for_write", false, ZR_2DM_WRITE_CANNOT_OPEN},
      {"TEXT_write_line", false, ZR_2DM_WRITE_CANNOT_OPEN},
      {"TEXT_close", false, ZR_2DM_WRITE_CANNOT_OPEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    start(PART_UNITS_MM);
    const std::string path = dir_ + "/size.def";
    // Only the permission row starts with an existing file, and that file must still read "kept"
    // after the failed write.
    if (c.existing) writeFile("size.def", "kept");
    host::armFault({c.call, 650001, 1, 1, "return"});
    ZR_2dm_size_dialog_s record;
    ZR_2DMWIZ_init_human_size(&record.size);
    EXPECT_EQ(ZR_2DMWIZ_write_human_size_file(path.c_str(), &record), c.result);
    if (c.existing) {
      EXPECT_EQ(readFile(path), "kept");
    }
  }
}

// ---- Built-in size and conversion -------------------------------------------

TEST_F(HumanSizeFile, SizesConvertToTheSegmentLengthsOfThePart) {
  struct Case {
    const char* id;
    int partUnits;
    int sizeUnit;
    double factor;
  };
  // The factor takes the size's unit to the part's. An mm size on an inch part divides by 25.4, so
  // the leg length 436.82 becomes about 17.20.
  const Case cases[] = {
      {"mm_size_mm_part", PART_UNITS_MM, ZR_2DM_UNIT_MM, 1.0},
      {"mm_size_inch_part", PART_UNITS_INCH, ZR_2DM_UNIT_MM, 1.0 / 25.4},
      {"inch_size_mm_part", PART_UNITS_MM, ZR_2DM_UNIT_INCH, 25.4},
      {"inch_size_inch_part", PART_UNITS_INCH, ZR_2DM_UNIT_INCH, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.partUnits);
    ZR_2dm_human_size_s size;
    ZR_2DMWIZ_init_human_size(&size);
    EXPECT_STREQ(size.percentile, "SAE J826 99%");
    size.unit = c.sizeUnit;
    double para[8];
    ZR_2DMWIZ_human_size_to_para(&size, para);
    // The para slots hold leg, thigh, forearm, arm, torso, shoulder to hip, hand minus grip, and
    // hand. Slot 6 is 244.09 - 120.89 = 123.20.
    const double expected[8] = {436.82, 469.26, 268.83, 296.12, 563.0, 442.0, 244.09 - 120.89, 244.09};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(para[i], expected[i] * c.factor, 1e-9) << i;

    // The conversion rewrites the record itself in the part's unit, so its unit afterwards matches
    // the part's.
    ZR_2DMWIZ_size_to_part_units(&size);
    EXPECT_EQ(size.unit, c.partUnits == PART_UNITS_INCH ? ZR_2DM_UNIT_INCH : ZR_2DM_UNIT_MM);
    EXPECT_NEAR(size.leg_length, 436.82 * c.factor, 1e-9);
    EXPECT_NEAR(size.hand_grip_length, 120.89 * c.factor, 1e-9);
    EXPECT_NEAR(size.shoulder_to_hip_length, 442.0 * c.factor, 1e-9);
    // Converted, the record's lengths are taken as they are.
    ZR_2DMWIZ_human_size_to_para(&size, para);
    EXPECT_NEAR(para[0], 436.82 * c.factor, 1e-9);
  }
}

}  // namespace human_size_file_test
