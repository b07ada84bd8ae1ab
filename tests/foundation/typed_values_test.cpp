// Values that are no finite number ("1e999", "-1e999", "inf", "nan"),
// typed where a number goes, field by field through the scripted user: the
// field refuses them with its own message (or the "Expression" dialog where
// the field takes an expression, or the toolkit's refusal of a numeric
// item), nothing with such a value lands in the part, and the run goes on
// with a good value typed next. A length far beyond any vehicle's but still
// a number is written with all its digits.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/zr_library_state.h"
#include "host/internal/sessionfile.h"
#include "host/internal/session.h"
#include "mirrors/zr_rdwiz_app.h"
#include "occupant_checks/zr_2dmwiz_app.h"
#include "occupant_checks/zr_sbawiz_app.h"
#include "occupant_checks/zr_stlnwiz_app.h"
#include "packaging/zr_saewiz_app.h"
#include "tests/session_text.h"
#include "tests/transcript_util.h"
#include "vision/zr_dfvwiz_app.h"

namespace typed_values_test {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

const std::string kParts = std::string(TESSUN_SOURCE_DIR) + "/examples/parts/";

// The create entries the sessions call.
void* entry(const std::string& call) {
  static const std::map<std::string, void*> kEntries = {
      {"ZR_SBAWIZ_ui_main", reinterpret_cast<void*>(&ZR_SBAWIZ_ui_main)},
      {"ZR_STLNWIZ_create_ui", reinterpret_cast<void*>(&ZR_STLNWIZ_create_ui)},
      {"ZR_2DMWIZ_create_ui", reinterpret_cast<void*>(&ZR_2DMWIZ_create_ui)},
      {"ZR_SAEWIZ_ui_main", reinterpret_cast<void*>(&ZR_SAEWIZ_ui_main)},
      {"ZR_RDWIZ_ui_main", reinterpret_cast<void*>(&ZR_RDWIZ_ui_main)},
      {"ZR_DFVWIZ_create_ui", reinterpret_cast<void*>(&ZR_DFVWIZ_create_ui)},
  };
  auto it = kEntries.find(call);
  return it == kEntries.end() ? nullptr : it->second;
}

// Each "@BAD@" of the text in place of the value.
std::string withValue(std::string text, const std::string& value) {
  for (std::size_t at; (at = text.find("@BAD@")) != std::string::npos;) text.replace(at, 5, value);
  return text;
}

// A rule value as a number: element `element` of a list literal, the
// formula of the expression a name stands for, or the literal itself.
double numberOf(const host::Part& part, std::string value, int element) {
  if (element >= 0) {
    std::vector<std::string> items;
    std::string item;
    for (char c : value.substr(1, value.size() - 2)) {
      if (c == ',') {
        items.push_back(item);
        item.clear();
      } else {
        item += c;
      }
    }
    items.push_back(item);
    value = element < static_cast<int>(items.size()) ? items[element] : "";
  }
  auto named = part.expressions.find(value);
  if (named != part.expressions.end()) value = named->second.formula;
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  EXPECT_NE(end, value.c_str()) << "no number: " << value;
  return number;
}

// Every number the text holds is finite: no "inf" or "nan" word, no number
// beyond a double.
void expectFinite(const std::string& where, const std::string& text) {
  std::string word;
  auto check = [&] {
    if (word.empty()) return;
    std::string lower;
    for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string bare = lower.find_first_of("+-") == 0 ? lower.substr(1) : lower;
    EXPECT_TRUE(bare != "inf" && bare != "nan" && bare != "infinity") << where << ": " << text;
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') {
      EXPECT_TRUE(std::isfinite(number)) << where << ": " << text;
    }
    word.clear();
  };
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == '_')
      word += c;
    else
      check();
  }
  check();
}

struct Row {
  const char* field;
  const char* session;             // the session, "@BAD@" where the value is typed
  std::vector<const char*> values;  // the values typed
  // What the field shows for it ("@BAD@" in a line stands for the value);
  // no title: nothing is shown, the value is taken.
  const char* title;
  std::vector<std::string> lines;
  const char* refused;  // the toolkit's refusal of the answer, for a numeric item
  // What lands once the good value is typed: the instance's parameter (an
  // element of a list when element >= 0) and its value.
  const char* ruleClass;
  const char* parameter;
  int element;
  double good;
};

const char* const kFloor = R"js({"part": {"units": "mm"}, "run": [{"call": "ZR_SBAWIZ_ui_main", "answers": [
  {"dialog": "WelcomeStep", "do": "next"},
  {"dialog": "GeneralOptionsStep", "do": "next"},
  {"dialog": "ParametersStep", "set": {"Vertical Position of Floor": "@BAD@"}, "do": "finish"},
  {"message": "Expression", "press": "OK"},
  {"dialog": "ParametersStep", "set": {"Vertical Position of Floor": "300"}, "do": "finish"}]}]})js";

const char* const kL8 = R"js({"part": {"units": "mm"}, "run": [{"call": "ZR_STLNWIZ_create_ui", "answers": [
  {"dialog": "Welcome", "do": "next"},
  {"dialog": "Vehicle Class", "set": {"Class B": true}, "do": "next"},
  {"dialog": "Input Parameters", "set": {"AHP Length Coordinate (L8)": "@BAD@"}, "do": "finish"},
  {"message": "Expression", "press": "OK"},
  {"dialog": "Input Parameters", "set": {"AHP Length Coordinate (L8)": "2150"}, "do": "finish"}]}]})js";

const char* const kTL23 = R"js({"part": {"load": "vehicle-package.json"}, "run": [{"call": "ZR_SAEWIZ_ui_main", "answers": [
  {"dialog": "Setting", "set": {"Seat Track Travel(TL23)": "@BAD@"}, "do": "next"},
  {"message": "Input Validation", "press": "OK"},
  {"dialog": "Setting", "set": {"Seat Track Travel(TL23)": "250"}, "do": "next"},
  {"message": "Input Validation", "press": "&Standard Back Angle"},
  {"dialog": "H-Point Design", "do": "finish"}]}]})js";

// A travel far beyond any seat's but still a number: taken as it is.
const char* const kLargeTL23 = R"js({"part": {"load": "vehicle-package.json"}, "run": [{"call": "ZR_SAEWIZ_ui_main", "answers": [
  {"dialog": "Setting", "set": {"Seat Track Travel(TL23)": "@BAD@"}, "do": "next"},
  {"message": "Input Validation", "press": "&Standard Back Angle"},
  {"dialog": "H-Point Design", "do": "finish"}]}]})js";

const char* const kSL9 = R"js({"part": {"load": "vehicle-package.json"}, "run": [{"call": "ZR_SAEWIZ_ui_main", "answers": [
  {"dialog": "Setting", "do": "next"},
  {"message": "Input Validation", "press": "&Standard Back Angle"},
  {"dialog": "H-Point Design", "do": "next"},
  {"dialog": "Steering Wheel", "do": "next"},
  {"dialog": "Position Checker", "do": "next"},
  {"dialog": "Eye Position", "do": "next"},
  {"dialog": "Rear View Dimension", "do": "next"},
  {"dialog": "Side View Dimension", "do": "next"},
  {"dialog": "Head Position", "do": "next"},
  {"dialog": "Hand Reach Envelope", "do": "next"},
  {"dialog": "Seat Track Travel Graph", "do": "next"},
  {"dialog": "Seat Dimension", "set": {"Cushion Depth(SL9)": "@BAD@"}, "do": "next"},
  {"message": "Input Validation", "press": "OK"},
  {"dialog": "Seat Dimension", "set": {"Cushion Depth(SL9)": "500"}, "do": "finish"}]}]})js";

const char* const kL81 = R"js({"part": {"load": "vehicle-package.json"}, "run": [{"call": "ZR_SAEWIZ_ui_main", "answers": [
  {"dialog": "Setting", "do": "next"},
  {"message": "Input Validation", "press": "&Standard Back Angle"},
  {"dialog": "H-Point Design", "set": {"Target Lumbar Support (L81)": "@BAD@"}, "do": "next"},
  {"message": "Expression", "press": "OK"},
  {"dialog": "H-Point Design", "set": {"Target Lumbar Support (L81)": "10"}, "do": "finish"}]}]})js";

// The steering wheel's centre width (no range of its own) and its angle.
const char* const kSteer = R"js({"part": {"load": "vehicle-package.json"}, "run": [{"call": "ZR_SAEWIZ_ui_main", "answers": [
  {"dialog": "Setting", "do": "next"},
  {"message": "Input Validation", "press": "&Standard Back Angle"},
  {"dialog": "H-Point Design", "do": "next"},
  {"dialog": "Steering Wheel", "set": {"@FIELD@": "@BAD@"}, "do": "next"},
  {"message": "@TITLE@", "press": "OK"},
  {"dialog": "Steering Wheel", "set": {"W": "-360", "Steering Wheel Angle (A18)": "24"}, "do": "finish"}]}]})js";

// The size file's thigh length is the value; the session brings the file.
const char* const kSizeFile = R"js({"part": {"units": "mm"}, "inputs": ["size.def"],
 "defaults": {"ZR_REQUIREMENT_SETTING_MJA_TYPE_UNX": "0"},
 "run": [{"call": "ZR_2DMWIZ_create_ui", "answers": [
  {"dialog": "Welcome", "set": {"Standard": "User Defined"}, "do": "next"},
  {"dialog": "Type and Percentile", "do": "press:Specify Manikin Size"},
  {"dialog": "User Defined Manikin Size", "do": "press:User Defined Manikin Size File#2"},
  {"file": "size.def"},
  @SHOWN@
  {"dialog": "User Defined Manikin Size", "do": "ok"},
  {"dialog": "Type and Percentile", "do": "next"},
  {"dialog": "Posture Definition", "do": "next"},
  {"dialog": "Posture Definition", "do": "next"},
  {"dialog": "Posture Definition Continue", "do": "next"},
  {"dialog": "Analysis Options", "set": {"Joint Angle Report (2D)": true}, "do": "next"},
  {"dialog": "Joint Angles Report", "do": "finish"}]}]})js";

const char* const kRefraction = R"js({"part": {"load": "windshield-glass.json"}, "run": [{"call": "ZR_RDWIZ_ui_main", "answers": [
  {"dialog": "Welcome", "do": "next"},
  {"dialog": "Eye Point", "pick": "EYE", "do": "next"},
  {"dialog": "Target Face", "select": ["WINDSHIELD"], "set": {"Index of refraction": "@BAD@"}, "do": "next"}]}]})js";

const char* const kThickness = R"js({"part": {"load": "windshield-glass.json"}, "run": [{"call": "ZR_RDWIZ_ui_main", "answers": [
  {"dialog": "Welcome", "do": "next"},
  {"dialog": "Eye Point", "pick": "EYE", "do": "next"},
  {"dialog": "Target Face", "select": ["WINDSHIELD"], "set": {"Thickness": "@BAD@"}, "do": "next"}]}]})js";

const char* const kExtension = R"js({"part": {"load": "windshield-opening.json"}, "run": [{"call": "ZR_DFVWIZ_create_ui", "answers": [
  {"dialog": "Welcome", "do": "next"},
  {"dialog": "Eye Type", "set": {"Type": "An Individual Driver"}, "do": "next"},
  {"dialog": "Eye Points", "do": "press:Push Button"},
  {"point": [2500.0, -400.0, 1150.0]},
  {"dialog": "Eye Points", "do": "press:Push Button#2"},
  {"point": [2500.0, -335.0, 1150.0]},
  {"dialog": "Eye Points", "do": "next"},
  {"dialog": "View Limitation", "do": "next"},
  {"dialog": "Aperture Geometry", "select": ["OPENING_LOWER", "OPENING_RIGHT", "OPENING_UPPER", "OPENING_LEFT"], "do": "next"},
  {"dialog": "Output Options", "set": {"Allow Extension": true, "Extension Length =": "@BAD@"}, "do": "next"}]}]})js";

std::string sizeFile(const std::string& thigh) {
  return "UNIT: mm\nPERCENTILE: Tall driver\nTHIGH_LENGTH: " + thigh +
         "\nLEG_LENGTH: 470.0\nARM_LENGTH: 320.0\nFOREARM_LENGTH: 290.0\nTORSO_LENGTH: 590.0\n"
         "SHOULDER_TO_HIP_LENGTH: 470.0\nHAND_LENGTH: 200.0\nHAND_GRIP_LENGTH: 100.0\n";
}

class TypedValues : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("tessun-typed-values-" + std::to_string(::getpid()));
    // The sessions' folder holds the saved parts they open and the files
    // they bring; they are played in a folder of their own.
    fs::create_directories(dir_ / "in");
    fs::create_directories(dir_ / "run");
    for (const char* part : {"vehicle-package.json", "windshield-glass.json", "windshield-opening.json"})
      fs::copy_file(kParts + part, dir_ / "in" / part, fs::copy_options::overwrite_existing);
    fs::current_path(dir_ / "run");
  }
  void TearDown() override {
    host::resetSession();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  // Plays the session in a fresh host session; the run error's text, or ""
  // when every entry ran.
  std::string play(const std::string& text) {
    return testutil::playSessionText(text, (dir_ / "in").string(), "typed", entry);
  }
  fs::path home_, dir_;
};

TEST_F(TypedValues, AreRefusedWithTheFieldsMessageAndNeverLandInThePart) {
  const std::string expressionFailed = "The expression's value is not a finite number";
  const std::vector<std::string> travel = {"Seat Track Travel(TL23):", testutil::kOutside,
                                           "The seat track travel(TL23) must be more than or equal to 0.0."};
  const std::vector<std::string> cushion = {"Cushion Depth(SL9):", testutil::kOutside,
                                            "Cushion Depth(SL9) must be more than 0.0."};
  const Row rows[] = {
      {"Vertical Position of Floor", kFloor, {"1e999", "-1e999"}, "Expression", {"@BAD@", expressionFailed},
       nullptr, "%kz_zr_seat_belt_anchorage_zones", "FLOOR_exp_v1", -1, 300.0},
      {"AHP Length Coordinate (L8)", kL8, {"1e999", "1e200*1e200"}, "Expression", {"@BAD@", expressionFailed},
       nullptr, "%kz_zr_seatlines", "X_AHP_exp_v1", -1, 2150.0},
      {"Seat Track Travel(TL23)", kTL23, {"1e999", "-1e999", "inf", "NaN", " -Infinity "}, "Input Validation",
       travel, nullptr, "%kz_zr_occupant_packaging", "seat_track_travel", -1, 250.0},
      {"Seat Track Travel(TL23)", kLargeTL23, {"1e300"}, nullptr, {}, nullptr, "%kz_zr_occupant_packaging",
       "seat_track_travel", -1, 1e300},
      {"Cushion Depth(SL9)", kSL9, {"1e999", "nan"}, "Input Validation", cushion, nullptr,
       "%kz_zr_sae_seat_position", "cushion_depth", -1, 500.0},
      {"Target Lumbar Support (L81)", kL81, {"1e999", "inf"}, "Expression", {"@BAD@", expressionFailed}, nullptr,
       "%kz_zr_occupant_packaging", "target_lumbar_support", -1, 10.0},
      {"W", kSteer, {"1e999", "-inf"}, "Expression", {"@BAD@", expressionFailed}, nullptr,
       "%kz_zr_sae_steering_wheel_position", "swc_y", -1, -360.0},
      {"Steering Wheel Angle (A18)", kSteer, {"1e999", "nan"}, "Input Validation",
       {"Steering Wheel Angle (A18):", testutil::kOutside,
        "Steering Wheel Angle (A18) must be in the range - 0 - 90.0 deg."},
       nullptr, "%kz_zr_sae_steering_wheel_position", "steering_wheel_angle", -1, 24.0},
      // A file length beyond a double reads as no length: the file is
      // refused and the built-in size stays.
      {"THIGH_LENGTH of a size file", kSizeFile, {"1e999"}, "Invalid Input File",
       {"Error existing in reading from file.", "", "The selected file does not include all required values."},
       nullptr, "%kz_zr_2dmanikin", "usr_def_para", 1, 469.26},
      // A length far beyond any vehicle's is still a number: it is written
      // with all its digits, never cut to a number of another magnitude.
      {"THIGH_LENGTH of a size file", kSizeFile, {"1e308"}, nullptr, {}, nullptr, "%kz_zr_2dmanikin",
       "usr_def_para", 1, 1e308},
      {"Index of refraction", kRefraction, {"1e999", "nan"}, nullptr, {},
       "real \"Index of refraction\" takes a finite number", "%kz_zr_reflection_data", nullptr, -1, 0.0},
      {"Thickness", kThickness, {"-1e999"}, nullptr, {}, "real \"Thickness\" takes a finite number",
       "%kz_zr_reflection_data", nullptr, -1, 0.0},
      {"Extension Length =", kExtension, {"1e999"}, nullptr, {}, "real \"Extension Length =\" takes a finite number",
       "%kz_zr_dfv", nullptr, -1, 0.0},
  };
  for (const Row& row : rows) {
    for (const char* value : row.values) {
      SCOPED_TRACE(std::string(row.field) + " = " + value);
      std::string session = withValue(row.session, value);
      for (std::size_t at; (at = session.find("@FIELD@")) != std::string::npos;) session.replace(at, 7, row.field);
      for (std::size_t at; (at = session.find("@TITLE@")) != std::string::npos;)
        session.replace(at, 7, row.title ? row.title : "");
      const bool sizeRow = session.find("@SHOWN@") != std::string::npos;
      if (sizeRow) {
        std::ofstream(dir_ / "in" / "size.def") << sizeFile(value);
        const std::string shown = row.title ? R"js({"message": "Invalid Input File", "press": "OK"},)js" : "";
        session.replace(session.find("@SHOWN@"), 7, shown);
      }
      const std::string error = play(session);
      host::Part& part = host::workPart();

      if (row.refused) {
        EXPECT_NE(error.find(row.refused), std::string::npos) << error;
      } else {
        EXPECT_EQ(error, "");
        EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
      }
      if (row.title) {
        std::vector<std::string> lines = row.lines;
        for (std::string& line : lines) line = withValue(line, value);
        const testutil::Message expected(row.title, lines);
        const std::vector<testutil::Message> shown = testutil::messages();
        const bool isShown = std::find(shown.begin(), shown.end(), expected) != shown.end();
        EXPECT_TRUE(isShown) << "not shown: " << ::testing::PrintToString(expected)
                           << "; shown: " << ::testing::PrintToString(shown);
      }

      // What the part holds: the good value where the run went on, no
      // instance where the toolkit refused the answer, and nowhere a number
      // that is not finite.
      std::vector<const host::RuleInstance*> found;
      for (const host::RuleInstance& r : part.rules)
        if (r.ruleClass == row.ruleClass) found.push_back(&r);
      if (row.refused) {
        EXPECT_TRUE(found.empty());
      } else if (found.size() == 1) {
        bool written = false;
        for (const host::RuleParam& p : found[0]->params)
          if (p.name == row.parameter) {
            written = true;
            EXPECT_EQ(numberOf(part, p.value, row.element), row.good) << p.value;
          }
        EXPECT_TRUE(written) << row.parameter;
      } else {
        ADD_FAILURE() << found.size() << " instances of " << row.ruleClass;
      }
      for (const host::RuleInstance& r : part.rules) {
        for (const host::RuleParam& p : r.params) expectFinite(r.name + ":" + p.name, p.value);
        for (const host::RuleParam& p : r.outputs) expectFinite(r.name + ":" + p.name, p.value);
      }
      for (const auto& [name, e] : part.expressions) expectFinite(name, e.formula);
    }
  }
}

}  // namespace typed_values_test
