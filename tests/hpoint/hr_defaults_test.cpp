// Tests of the hand reach wizard's starting values (the host's general
// vehicle defaults, the built-in values by unit, the ZR_HR_* customer
// defaults) as they land in the steps, and of every range message by code
// in millimetre and inch parts, shown as input-validation messages.
#include "hpoint/zr_hrwiz_defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/zr_wiz_app.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "hpoint/zr_hrwiz_classes.h"

namespace hr_defaults_test {

using namespace Corvane;

// Each test starts from a fresh session; part(units) then builds one wizard app and the four steps
// that ZR_HRWIZ_set_default_values fills together.
class HrDefaults : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  // Units 0 is a millimetre part and 1 an inch part. Customer keys have to be stored before this
  // call and before fill(), as the keys test does: reset, keys, part, fill.
  void part(int units) {
    host::newPart("hand_reach", units);
    app = ZR_WIZ_appFactory::object("Hand Reach", "Hand Reach", "small", "banner");
    option = ZR_HRWIZ_option_stepFactory::object(app, "Options", "b", 0, 0, false, 0, nullptr, 0);
    sw = ZR_HRWIZ_sw_stepFactory::object(app, "Steering Wheel", "b", 0, 0, false, 0, nullptr, 0);
    occupant = ZR_HRWIZ_occupant_stepFactory::object(app, "Occupant", "b", 0, 0, false, 0, nullptr, 0);
    display = ZR_HRWIZ_display_stepFactory::object(app, "Display", "b", 0, 0, false, 0, nullptr, 0);
  }
  // Keys live in the session, so each case's resetSession clears the keys an earlier case set.
  void key(const char* name, const char* value) { host::session().customerDefaults[name] = value; }
  // One call fills all four steps, so every test reads the values only after calling it.
  void fill() { ZR_HRWIZ_set_default_values(option, sw, occupant, display); }
  // The buffer starts empty, so a value the step never set reads as "" and not as leftover bytes.
  std::string swText(int i) {
    char t[ZR_HRWIZ_TEXT_SIZE] = "";
    sw->askParaArray(i, t);
    return t;
  }
  std::string occText(int i) {
    char t[ZR_HRWIZ_TEXT_SIZE] = "";
    occupant->askParaArray(i, t);
    return t;
  }
  // Six decimals, as %f gives, match the step's own text. For example, 270 mm in an inch part is
  // 270/25.4 = 10.6299..., which prints as "10.629921".
  static std::string f(double v) {
    char t[64];
    std::snprintf(t, sizeof t, "%f", v);
    return t;
  }
  ZR_WIZ_app* app = nullptr;
  ZR_HRWIZ_option_step* option = nullptr;
  ZR_HRWIZ_sw_step* sw = nullptr;
  ZR_HRWIZ_occupant_step* occupant = nullptr;
  ZR_HRWIZ_display_step* display = nullptr;
};

TEST_F(HrDefaults, WithoutKeysStepsStartFromVehicleAndBuiltInValuesInBothUnits) {
  struct Case {
    const char* id;
    int units;
    const char* sw[4];  // L11, H17, W9, A18
  };
  // Converts the built-in millimetre lengths to inches. For example, L11 400 mm gives 400/25.4 =
  // 15.748031, and H17 620 mm gives 24.409449. A18 is an angle and stays 23 in both units.
  const double in = 1.0 / 25.4;
  const Case cases[] = {
      {"millimetre", 0, {"400.000000", "620.000000", "380.000000", "23.000000"}},
      // The host gives the vehicle defaults in the part's units.
      {"inch", 1, {"15.748031", "24.409449", "14.960630", "23.000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // SetUp resets only once per test, so each case resets again before it makes its own part.
    host::resetSession();
    part(c.units);
    // The ratio is set on the host's vehicle defaults, and the option step must read back this 2,
    // not a built-in value.
    host::session().vehicle.maleFemaleRatio = 2;
    fill();
    // Only lengths are scaled. The first two occupant values are the angles 25 and 95, which stay
    // the same in an inch part.
    const double u = c.units == 1 ? in : 1.0;
    int restrain = -1, ratio = -1;
    option->askRestrainSystem(&restrain);
    option->askM2FRatio(&ratio);
    EXPECT_EQ(restrain, 0);
    EXPECT_EQ(ratio, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(swText(i), c.sw[i]) << "sw " << i;
    // These are A40, A42, H30, L53, L8, W20 and H70 in step order. In an inch part the five
    // lengths become, for example, 850 mm -> 33.464567 and -370 mm -> -14.566929.
    const std::string occ[7] = {f(25.0),          f(95.0),      f(270.0 * u), f(850.0 * u),
                                f(2150.0 * u), f(-370.0 * u), f(600.0 * u)};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(occText(i), occ[i]) << "occupant " << i;
    // The tag starts at a non-null value, so the check proves that filling writes NULL_TAG rather
    // than leaving the tag alone.
    tag_t tag = 1;
    occupant->askHpdTag(&tag);
    EXPECT_EQ(tag, NULL_TAG);
    // With no keys, every display type is off (0) and the colour of index i is i + 1, giving 1 to
    // 4.
    for (int i = 0; i < 4; ++i) {
      int type = -1, colour = -1;
      display->askTypeSelected(i, &type);
      display->askColor(i, &colour);
      EXPECT_EQ(type, 0) << "type " << i;
      EXPECT_EQ(colour, i + 1) << "colour " << i;
    }
  }
}

// None of these values is a length, so every case must give the same result in millimetre and inch
// parts.
TEST_F(HrDefaults, KeysSetRestraintTypesAndColoursTheSameInBothUnits) {
  struct Case {
    const char* id;
    std::vector<std::pair<const char*, const char*>> keys;
    int restrain;
    int type[4];
    int colour[4];
  };
  // The cases show which texts switch an option on: "true", "yes", "1", "on" and "TRUE". "false"
  // and "maybe" leave it off. A colour name such as "cyan" gives 6, colours are taken from 0 to
  // 255, and the restraint is taken only as 0 or 1.
  const Case cases[] = {
      {"none", {}, 0, {0, 0, 0, 0}, {1, 2, 3, 4}},
      {"unrestrained", {{"ZR_HR_RESRAIN_SYSTEM", "1"}}, 1, {0, 0, 0, 0}, {1, 2, 3, 4}},
      {"full hand on, colour 186",
       {{"ZR_HR_CREATE_OPTION_FULL_HAND", "true"}, {"ZR_HR_CREATE_COLOR_FULL_HAND", "186"}},
       0,
       {0, 0, 1, 0},
       {1, 2, 186, 4}},
      {"every key",
       {{"ZR_HR_RESRAIN_SYSTEM", "1"},
        {"ZR_HR_CREATE_OPTION_THREE_FINGER", "yes"},
        {"ZR_HR_CREATE_OPTION_EXTENDED_FINGER", "1"},
        {"ZR_HR_CREATE_OPTION_FULL_HAND", "on"},
        {"ZR_HR_CREATE_OPTION_REF_SYS", "TRUE"},
        {"ZR_HR_CREATE_COLOR_THREE_FINGER", "11"},
        {"ZR_HR_CREATE_COLOR_EXTENDED_FINGER", "cyan"},
        {"ZR_HR_CREATE_COLOR_FULL_HAND", "13"},
        {"ZR_HR_CREATE_COLOR_REF_SYS", "14"}},
       1,
       {1, 1, 1, 1},
       {11, 6, 13, 14}},
      {"false and unreadable keys keep the built-in values",
       {{"ZR_HR_RESRAIN_SYSTEM", "abc"},
        {"ZR_HR_CREATE_OPTION_THREE_FINGER", "false"},
        {"ZR_HR_CREATE_OPTION_REF_SYS", "maybe"},
        {"ZR_HR_CREATE_COLOR_EXTENDED_FINGER", "not a colour"}},
       0,
       {0, 0, 0, 0},
       {1, 2, 3, 4}},
      {"the last restraint and the ends of the colour table",
       {{"ZR_HR_RESRAIN_SYSTEM", "1"},
        {"ZR_HR_CREATE_COLOR_THREE_FINGER", "0"},
        {"ZR_HR_CREATE_COLOR_REF_SYS", "255"}},
       1,
       {0, 0, 0, 0},
       {0, 2, 3, 255}},
      {"a restraint no choice names and colours beyond the table keep the built-in values",
       {{"ZR_HR_RESRAIN_SYSTEM", "2"},
        {"ZR_HR_CREATE_COLOR_THREE_FINGER", "256"},
        {"ZR_HR_CREATE_COLOR_EXTENDED_FINGER", "99999999"},
        {"ZR_HR_CREATE_COLOR_FULL_HAND", "-5"}},
       0,
       {0, 0, 0, 0},
       {1, 2, 3, 4}},
      {"a negative restraint", {{"ZR_HR_RESRAIN_SYSTEM", "-1"}}, 0, {0, 0, 0, 0}, {1, 2, 3, 4}},
  };
  // The outer loop repeats every case in both units, so a unit-dependent result for a key would
  // fail here.
  for (int units : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.id) + (units ? " inch" : " mm"));
      host::resetSession();
      // Keys go in after the reset and before part(), so the steps built next and the fill that
      // follows both see them.
      for (const auto& k : c.keys) key(k.first, k.second);
      part(units);
      fill();
      int restrain = -1;
      option->askRestrainSystem(&restrain);
      EXPECT_EQ(restrain, c.restrain);
      for (int i = 0; i < 4; ++i) {
        int type = -1, colour = -1;
        display->askTypeSelected(i, &type);
        display->askColor(i, &colour);
        EXPECT_EQ(type, c.type[i]) << "type " << i;
        EXPECT_EQ(colour, c.colour[i]) << "colour " << i;
      }
    }
  }
}

// Every value set here differs from its default. This shows fill() replaces the values, expression
// texts included, but leaves the driver side alone.
TEST_F(HrDefaults, FillingOverwritesEarlierValuesButNotTheDriverSide) {
  part(0);
  option->setRestrainSystem(1);
  // An expression text is replaced by the W9 default text, not evaluated or kept.
  sw->setParaArray(2, "L11 + 5");
  occupant->setParaArray(0, "99");
  occupant->setHpdTag(77);
  occupant->setDriverSide(true);
  display->setTypeSelected(1, 1);
  display->setColor(3, 200);
  fill();
  int restrain = -1, type = -1, colour = -1;
  option->askRestrainSystem(&restrain);
  display->askTypeSelected(1, &type);
  display->askColor(3, &colour);
  tag_t tag = 1;
  bool left = false;
  occupant->askHpdTag(&tag);
  occupant->askDriverSide(&left);
  EXPECT_EQ(restrain, 0);
  EXPECT_EQ(swText(2), "380.000000");
  EXPECT_EQ(occText(0), "25.000000");
  EXPECT_EQ(tag, NULL_TAG);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(colour, 4);
  // The driver side set to true survives the fill, unlike the HPD tag, which goes back to
  // NULL_TAG.
  EXPECT_TRUE(left);
}

TEST_F(HrDefaults, BuiltInValuesPassTheRangesTheMessagesState) {
  // L11, H17, W9, A18 and A42 have no host default: the built-in ones must
  // lie inside the ranges a check would hold them to.
  struct Range {
    const char* id;
    double value;
    double low, high;
  };
  for (int units : {0, 1}) {
    host::resetSession();
    host::newPart("p", units);
    ZR_HRWIZ_default_values_s d;
    // Filling every byte with 0xff makes each double a NaN. A field the reader leaves unwritten
    // then fails both EXPECT_GE and EXPECT_LE.
    std::memset(&d, 0xff, sizeof d);
    ZR_HRWIZ_read_default_values(&d);
    const bool inch = units == 1;
    // These bounds are the ones the range messages in HrMessages state, such as W9 330 to 600 mm
    // or 13 to 23.6 in.
    const Range ranges[] = {
        {"L11", d.sw[0], inch ? 6.0 : 152.0, inch ? 26.0 : 660.0},
        {"H17", d.sw[1], inch ? 20.87 : 530.0, inch ? 33.0 : 838.0},
        {"W9", d.sw[2], inch ? 13.0 : 330.0, inch ? 23.6 : 600.0},
        {"A18", d.sw[3], 10.0, 77.0},
        {"A42", d.occupant[1], 0.0, 180.0},
    };
    for (const Range& r : ranges) {
      SCOPED_TRACE(std::string(r.id) + (inch ? " inch" : " mm"));
      EXPECT_GE(r.value, r.low);
      EXPECT_LE(r.value, r.high);
    }
  }
}

// Only resets the session. Each test makes its own part, because the message texts depend on the
// part's units.
class HrMessages : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
};

TEST_F(HrMessages, EveryCodeShowsItsTitleAndTextInBothUnits) {
  struct Case {
    int code;
    int units;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {-100, 0, "Steering Wheel Diameter (W9)", "Enter a value between range 330.00 - 600.00 mm."},
      {-100, 1, "Steering Wheel Diameter (W9)", "Enter a value between range 13.00 - 23.60 in."},
      {-200, 0, "AHP to SWC Length (L11)", "Enter a value between range 152.00 - 660.00 mm."},
      {-200, 1, "AHP to SWC Length (L11)", "Enter a value between range 6.00 - 26.00 in."},
      {-300, 0, "AHP to SWC Height (H17)", "Enter a value between range 530.00 - 838.00 mm."},
      {-300, 1, "AHP to SWC Height (H17)", "Enter a value between range 20.87 - 33.00 in."},
      {-400, 0, "Seat Height (H30)", "Enter a value between range 130.00 - 520.00 mm."},
      {-400, 1, "Seat Height (H30)", "Enter a value between range 5.12 - 20.50 in."},
      {-500, 0, "Back Angle (A40)", "Enter a value between range 9.00 - 33.00 deg."},
      {-500, 1, "Back Angle (A40)", "Enter a value between range 9.00 - 33.00 deg."},
      {-600, 0, "Steering Wheel Angle (A18)", "Enter a value between range 10.00 - 77.00 deg."},
      {-600, 1, "Steering Wheel Angle (A18)", "Enter a value between range 10.00 - 77.00 deg."},
      {-700, 0, "Hip Angle (A42)", "Enter a value between range 0.00 - 180.00 deg."},
      {-700, 1, "Hip Angle (A42)", "Enter a value between range 0.00 - 180.00 deg."},
      {-800, 0, "SgRP to AHP (L53)", "Enter a value greater than zero."},
      {-800, 1, "SgRP to AHP (L53)", "Enter a value greater than zero."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.units ? " inch" : " mm"));
    host::resetSession();
    host::newPart("p", c.units);
    // The scripted user answers the message with this title by pressing OK. done() then proves the
    // message was actually shown and answered.
    host::user().add({{"message", c.title}, {"press", "OK"}});
    ZR_HRWIZ_show_input_message(c.code);
    EXPECT_TRUE(host::user().done());
    // The message is the last transcript entry, because nothing else is shown after it.
    const auto& e = host::session().transcript.back();
    EXPECT_EQ(e["message"], c.title);
    EXPECT_EQ(e["kind"], "input validation");
    EXPECT_EQ(e["lines"], nlohmann::json::array({c.text}));
    EXPECT_EQ(e["buttons"], nlohmann::json::array({"OK"}));
    EXPECT_EQ(e["press"], "OK");
  }
}

TEST_F(HrMessages, UnknownCodesShowNothing) {
  host::newPart("p", 0);
  // The codes tried are zero, -1, -150 (between two codes), -900 (past the last code) and the
  // positive 100.
  for (int code : {0, -1, -150, -900, 100}) {
    SCOPED_TRACE(code);
    const std::size_t before = host::session().transcript.size();
    ZR_HRWIZ_show_input_message(code);
    EXPECT_EQ(host::session().transcript.size(), before);
    // The strings are preset, so the test can see that a false answer from
    // ZR_HRWIZ_ask_input_message leaves them untouched.
    std::string title = "t", text = "x";
    EXPECT_FALSE(ZR_HRWIZ_ask_input_message(code, &title, &text));
    EXPECT_EQ(title, "t");
    EXPECT_EQ(text, "x");
  }
}

// With no scripted answer, the host throws ScriptError, and its message must name the title so a
// failing test shows which message went unanswered.
TEST_F(HrMessages, AValidationMessageWithoutAScriptedAnswerFailsNamingIt) {
  host::newPart("p", 0);
  try {
    MT_input_validation_message("Seat Height (H30)", "text");
    // This line is reached only if the call returned without throwing.
    FAIL() << "no answer was scripted";
  } catch (const host::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("Seat Height (H30)"), std::string::npos) << e.what();
  }
}

}  // namespace hr_defaults_test
