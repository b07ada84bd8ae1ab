// Tests of the manikin size dialog, driven by the scripted user: its items,
// typed values and OK, the range messages in their order, Cancel leaving
// the caller's record as it was, loading a definition file (converted to
// the part's unit, or refused with its message) and saving the typed size
// (the file written, and the messages of a file that cannot be written).
#include "occupant_checks/zr_2dmwiz_size_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "occupant_test_util.h"
#include "transcript_util.h"

namespace size_dialog_test {

using json = nlohmann::ordered_json;
using testutil::Message;

// Title every scripted dialog answer is addressed to.
const char kDialog[] = "User Defined Manikin Size";
const char kSave[] = "press:Save Current Values in File";
// "#2" tells the load button from the text item of the same name shown before it.
const char kLoad[] = "press:User Defined Manikin Size File#2";

// An inch definition file. Its percentile holds quoted text, and its lengths are 10 to 70 with a
// grip of 5.
const char kInchFile[] =
    "UNIT: inch\n"
    "PERCENTILE: Tall \"#5\"\n"
    "LEG_LENGTH: 10\n"
    "THIGH_LENGTH: 20\n"
    "FOREARM_LENGTH: 30\n"
    "ARM_LENGTH: 40\n"
    "TORSO_LENGTH: 50\n"
    "HAND_LENGTH: 60\n"
    "HAND_GRIP_LENGTH: 5\n"
    "SHOULDER_TO_HIP_LENGTH: 70\n";

// Every length typed, in millimetres.
json typedSize() {
  // Millimetre lengths 401 to 407 and a grip of 108; the name contains double quotes.
  return {{"Name", "Typed \"A\""},          {"Thigh Length (L1)", 401},  {"Leg Length (L2)", 402},
          {"Arm Length (L3)", 403},         {"Forearm Length (L4)", 404}, {"Torso Length (L5)", 405},
          {"Shoulder To Hip Length (L6)", 406}, {"Hand Length (L7)", 407}, {"Hand Grip Length (L8)", 108}};
}

class SizeDialog : public occtest::OccupantTest {
 protected:
  // The record starts as the built-in size with file "old.def", the state expectRecordIsBuiltIn
  // checks.
  SizeDialog() {
    ZR_2DMWIZ_init_human_size(&record_.size);
    record_.file = "old.def";
  }

  static void answer(json a) { host::user().add(a); }
  static void ok() { answer({{"dialog", kDialog}, {"do", "ok"}}); }
  // "set" is added only when values are given, so a bare press types nothing.
  static void press(const char* button, json set = json::object()) {
    json a = {{"dialog", kDialog}};
    if (!set.empty()) a["set"] = set;
    a["do"] = button;
    answer(a);
  }
  static void messageOk(const char* title) { answer({{"message", title}, {"press", "OK"}}); }

  // Compares the file name, the percentile and four lengths with a freshly built-in size.
  void expectRecordIsBuiltIn() const {
    ZR_2dm_human_size_s builtIn;
    ZR_2DMWIZ_init_human_size(&builtIn);
    EXPECT_EQ(record_.file, "old.def");
    EXPECT_STREQ(record_.size.percentile, builtIn.percentile);
    EXPECT_EQ(record_.size.leg_length, builtIn.leg_length);
    EXPECT_EQ(record_.size.thigh_length, builtIn.thigh_length);
    EXPECT_EQ(record_.size.hand_grip_length, builtIn.hand_grip_length);
    EXPECT_EQ(record_.size.shoulder_to_hip_length, builtIn.shoulder_to_hip_length);
  }

  ZR_2dm_size_dialog_s record_;
};

TEST_F(SizeDialog, ShowsItsItemsFilledFromTheRecord) {
  answer({{"dialog", kDialog}, {"do", "cancel"}});
  // Cancelled straight away; the single showing still records every item.
  EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_CANCEL);
  const auto shown = testutil::events("dialog");
  ASSERT_EQ(shown.size(), 1u);
  const json expected = json::parse(R"js([
    {"kind": "bitmap", "name": "illu_manikin_size.bmp"},
    {"kind": "group", "text": "Direct Input"},
    {"kind": "text", "name": "Name", "value": "SAE J826 99%"},
    {"kind": "real", "name": "Thigh Length (L1)", "value": 469.26},
    {"kind": "real", "name": "Leg Length (L2)", "value": 436.82},
    {"kind": "real", "name": "Arm Length (L3)", "value": 296.12},
    {"kind": "real", "name": "Forearm Length (L4)", "value": 268.83},
    {"kind": "real", "name": "Torso Length (L5)", "value": 563.0},
    {"kind": "real", "name": "Shoulder To Hip Length (L6)", "value": 442.0},
    {"kind": "real", "name": "Hand Length (L7)", "value": 244.09},
    {"kind": "real", "name": "Hand Grip Length (L8)", "value": 120.89},
    {"kind": "label", "text": "Save Current Values in File"},
    {"kind": "button", "name": "Save Current Values in File"},
    {"kind": "end_group"},
    {"kind": "group", "text": "Input From File"},
    {"kind": "label", "text": "User Defined Manikin Size File"},
    {"kind": "text", "name": "User Defined Manikin Size File", "value": "old.def"},
    {"kind": "button", "name": "User Defined Manikin Size File#2", "text": "User Defined Manikin Size File"},
    {"kind": "end_group"}
  ])js");
  EXPECT_EQ(shown[0]["items"], expected);
  std::vector<std::string> headers;
  for (const auto& e : testutil::events("header")) headers.push_back(e["header"]);
  // One header, shown once.
  EXPECT_EQ(headers, std::vector<std::string>{"Define Manikin Size"});
  expectRecordIsBuiltIn();
}

TEST_F(SizeDialog, OkKeepsTheTypedValues) {
  json set = typedSize();
  set["User Defined Manikin Size File"] = "/tmp/my \"quoted\" size.def";
  answer({{"dialog", kDialog}, {"set", set}, {"do", "ok"}});
  // OK keeps the typed values and returns MT_FINISH.
  EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_FINISH);
  EXPECT_STREQ(record_.size.percentile, "Typed \"A\"");
  EXPECT_EQ(record_.file, "/tmp/my \"quoted\" size.def");
  // Parameter order: leg, thigh, forearm, arm, torso, shoulder-to-hip, hand minus grip (407 - 108
  // = 299), hand.
  const double expected[8] = {402, 401, 404, 403, 405, 406, 407 - 108, 407};
  double para[8];
  ZR_2DMWIZ_human_size_to_para(&record_.size, para);
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(para[i], expected[i]) << i;
}

TEST_F(SizeDialog, ALengthNotGreaterThanZeroIsRefusedInTheCheckOrder) {
  struct Case {
    const char* field;
    const char* label;
  };
  const Case cases[] = {
      {"Thigh Length (L1)", "Thigh Length:"},     {"Leg Length (L2)", "Leg Length:"},
      {"Arm Length (L3)", "Arm Length:"},         {"Forearm Length (L4)", "Forearm Length:"},
      {"Torso Length (L5)", "Torso Length:"},     {"Shoulder To Hip Length (L6)", "Shoulder to Hip Length:"},
      {"Hand Length (L7)", "Hand Length:"},       {"Hand Grip Length (L8)", "Hand Grip Length:"},
  };
  // Case i zeroes its own length and every later one, with the last set to -1. For i = 2, arm
  // through hand are 0 and grip is -1, and the message must name "Arm Length:", the first in check
  // order.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].field);
    // A fresh session and built-in record for each case.
    start(PART_UNITS_MM);
    ZR_2DMWIZ_init_human_size(&record_.size);
    // This length and every later one zero (the last one negative): the
    // message names this one.
    json set = json::object();
    for (std::size_t j = i; j < std::size(cases); ++j) set[cases[j].field] = j + 1 == std::size(cases) ? -1 : 0;
    answer({{"dialog", kDialog}, {"set", set}, {"do", "ok"}});
    messageOk("Input Validation");
    // The dialog stays open; typed again, OK is taken.
    json fixed = json::object();
    // 10 + j is positive for every field, so the second OK is taken.
    for (std::size_t j = i; j < std::size(cases); ++j) fixed[cases[j].field] = 10 + j;
    answer({{"dialog", kDialog}, {"set", fixed}, {"do", "ok"}});
    EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_FINISH);
    EXPECT_EQ(testutil::messages(),
              (std::vector<Message>{{"Input Validation",
                                     {cases[i].label, "", "The value entered is outside the allowed range.",
                                      "Enter a value greater than zero."}}}));
    // Two showings: the refused one and the accepted one.
    EXPECT_EQ(testutil::events("dialog").size(), 2u);
  }
}

TEST_F(SizeDialog, CancelAfterARefusedOkLeavesTheRecordAsItWas) {
  // The refused OK types a name and a zero leg; the cancel must not keep either.
  answer({{"dialog", kDialog}, {"set", {{"Name", "Refused"}, {"Leg Length (L2)", 0}}}, {"do", "ok"}});
  messageOk("Input Validation");
  answer({{"dialog", kDialog}, {"do", "cancel"}});
  EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_CANCEL);
  expectRecordIsBuiltIn();
}

TEST_F(SizeDialog, LoadFillsTheFieldsWithTheFileConvertedToThePartUnit) {
  struct Case {
    const char* id;
    int partUnits;
    double factor;
  };
  // Inch values scaled by the part unit: in a millimetre part, leg 10 becomes 254.
  const Case cases[] = {{"inch_file_mm_part", PART_UNITS_MM, 25.4}, {"inch_file_inch_part", PART_UNITS_INCH, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.partUnits);
    ZR_2DMWIZ_init_human_size(&record_.size);
    const std::string path = writeFile("tall.def", kInchFile);
    // Load, then the file box answer, then OK on the dialog.
    press(kLoad);
    answer({{"file", path}});
    ok();
    EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_FINISH);
    const auto boxes = testutil::events("file_box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["file_box"], "Choose A File");
    EXPECT_EQ(boxes[0]["cue"], "Choose User Defined Manikin Size File to Open");
    EXPECT_EQ(boxes[0]["filter"], "*.def");
    EXPECT_STREQ(record_.size.percentile, "Tall \"#5\"");
    // The record's file becomes the loaded path.
    EXPECT_EQ(record_.file, path);
    EXPECT_DOUBLE_EQ(record_.size.leg_length, 10 * c.factor);
    EXPECT_DOUBLE_EQ(record_.size.thigh_length, 20 * c.factor);
    EXPECT_DOUBLE_EQ(record_.size.hand_grip_length, 5 * c.factor);
    EXPECT_DOUBLE_EQ(record_.size.shoulder_to_hip_length, 70 * c.factor);
    EXPECT_TRUE(testutil::messages().empty());
  }
}

TEST_F(SizeDialog, AnInvalidFileIsRefusedAndTheFieldsStay) {
  // The file holds only a cm unit line and no lengths.
  const std::string path = writeFile("bad.def", "UNIT: cm\n");
  press(kLoad);
  answer({{"file", path}});
  messageOk("Invalid Input File");
  ok();
  EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_FINISH);
  EXPECT_EQ(testutil::messages(),
            (std::vector<Message>{{"Invalid Input File",
                                   {"Error existing in reading from file.", "",
                                    "The selected file does not include all required values."}}}));
  // One reader error, tagged UNIT with code -3.
  EXPECT_EQ(occtest::deffileErrors(), (std::vector<std::pair<std::string, int>>{{"UNIT", -3}}));
  expectRecordIsBuiltIn();
}

TEST_F(SizeDialog, AFileBoxNotAcceptedChangesNothing) {
  press(kLoad);
  // Both file boxes are cancelled, so nothing is loaded or written.
  answer({{"file", "cancel"}});
  press(kSave);
  answer({{"file", "cancel"}});
  ok();
  EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_FINISH);
  expectRecordIsBuiltIn();
  // No text file was written.
  EXPECT_TRUE(testutil::events("text_file").empty());
}

// A file box the host cannot show is its failure, not a cancel: it leaves
// the dialog raised, with the caller's record as it was.
TEST_F(SizeDialog, AFileBoxTheHostCannotShowIsRaisedAndTheRecordStays) {
  for (const char* button : {kLoad, kSave}) {
    SCOPED_TRACE(button);
    start(PART_UNITS_MM);
    ZR_2DMWIZ_init_human_size(&record_.size);
    // UI_create_filebox returns 650001, which the dialog raises with that code.
    host::armFault({"UI_create_filebox", 650001, 1, 1, "return"});
    press(button, {{"Name", "Typed"}});
    try {
      // Reaching the next line means the dialog returned instead of raising.
      ZR_2DMWIZ_size_dialog(&record_);
      ADD_FAILURE() << "the dialog returned";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 650001);
    }
    expectRecordIsBuiltIn();
    EXPECT_TRUE(testutil::events("text_file").empty());
  }
}

TEST_F(SizeDialog, SaveWritesTheTypedSizeInThePartUnit) {
  for (int units : {PART_UNITS_MM, PART_UNITS_INCH}) {
    SCOPED_TRACE(units);
    start(units);
    ZR_2DMWIZ_init_human_size(&record_.size);
    // Given without extension; the file is read back at this path plus ".def".
    const std::string path = dir_ + "/typed";
    press(kSave, typedSize());
    answer({{"file", path}});
    answer({{"dialog", kDialog}, {"do", "cancel"}});
    // Save, then cancel: the file holds the typed size, the record stays built-in.
    EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_CANCEL);
    const auto boxes = testutil::events("file_box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["file_box"], "Save File As");
    EXPECT_EQ(boxes[0]["cue"], "Save Current Values in File");
    // Saved, then cancelled: the file holds the typed size, the record not.
    expectRecordIsBuiltIn();
    ZR_2dm_human_size_s saved;
    ZR_2DMWIZ_init_human_size(&saved);
    ASSERT_TRUE(ZR_2DMWIZ_read_human_size_file((path + ".def").c_str(), &saved));
    // The saved unit follows the part unit.
    EXPECT_EQ(saved.unit, units == PART_UNITS_INCH ? ZR_2DM_UNIT_INCH : ZR_2DM_UNIT_MM);
    EXPECT_STREQ(saved.percentile, "Typed \"A\"");
    // Saved as typed, 401 and 108, in either part unit.
    EXPECT_DOUBLE_EQ(saved.thigh_length, 401);
    EXPECT_DOUBLE_EQ(saved.hand_grip_length, 108);
  }
}

TEST_F(SizeDialog, SaveShowsWhyNothingWasWritten) {
  struct Case {
    const char* id;
    json set;
    bool fileBox;
    bool readOnly;
    const char* fault;
    Message message;
  };
  // The first two cases are refused before any file box. The read-only case makes the file 0444
  // before saving, and the last arms TEXT_open_for_write to fail.
  const std::vector<Case> cases = {
      {"zero_length", {{"Hand Length (L7)", 0}}, false, false, nullptr,
       {"Input Validation",
        {"Hand Length:", "", "The value entered is outside the allowed range.", "Enter a value greater than zero."}}},
      {"name_with_comment_character", {{"Name", "Tall #2"}}, false, false, nullptr,
       {"Input Validation",
        {"Name:", "", "The name cannot be kept in a human size definition file.",
         "Enter a name without blanks at its ends and without \"!\", \"#\" or \";\" outside double quotes."}}},
      {"read_only_file", json::object(), true, true, nullptr,
       {"Input Validation", {"Error existing in accessing the file.", "Attribute of the file may be read only."}}},
      {"cannot_open", json::object(), true, false, "TEXT_open_for_write",
       {"Input Validation",
        {"Error existing in reading from file.",
         "Failed to read user defined mainikin size value, please check data input format."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(PART_UNITS_MM);
    const std::string path = writeFile("kept.def", "kept");
    if (c.readOnly) {
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
    if (c.fault) host::armFault({c.fault, 650001, 1, 1, "return"});
    press(kSave, c.set);
    if (c.fileBox) answer({{"file", path}});
    messageOk(c.message.title.c_str());
    answer({{"dialog", kDialog}, {"do", "cancel"}});
    EXPECT_EQ(ZR_2DMWIZ_size_dialog(&record_), MT_CANCEL);
    EXPECT_EQ(testutil::messages(), std::vector<Message>{c.message});
    // A file box is shown only in the two file cases.
    EXPECT_EQ(testutil::events("file_box").size(), c.fileBox ? 1u : 0u);
    EXPECT_EQ(readFile(path), "kept");
  }
}

}  // namespace size_dialog_test
