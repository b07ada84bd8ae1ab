// The A-pillar obstruction wizard's requirement settings read from the
// customer defaults, per standard and source type, with keys present and
// missing.
#include <gtest/gtest.h>

#include <string>

#include "host/internal/session.h"
#include "vision/zr_apowiz_report.h"

namespace apowiz_requirements_test {

using Corvane::ZR_APOWIZ_TEXT_SIZE;

// The "unset" texts and the -1 values mark entries the reader leaves untouched.
struct Settings {
  int returned = -1;
  int source = -1;
  char project[ZR_APOWIZ_TEXT_SIZE] = "unset";
  char properties[3][ZR_APOWIZ_TEXT_SIZE] = {"unset", "unset", "unset"};
  char ids[3][ZR_APOWIZ_TEXT_SIZE] = {"unset", "unset", "unset"};
  double criteria[3] = {-1.0, -1.0, -1.0};
};

// The returned value is checked against the source type that the call stores.
Settings read(int standard) {
  Settings s;
  s.returned = ZR_APOWIZ_read_requirement_settings(standard, &s.source, s.project, s.properties, s.ids, s.criteria);
  return s;
}

// Every key of every standard, set to a value naming its key, so that a
// read of the wrong key shows.
void setAll() {
  auto& d = host::session().customerDefaults;
  for (const char* family : {"SAE", "EEC", "GB"}) {
    const std::string f = family;
    d["ZR_APO_" + f + "_PROJ_NAME"] = f + " project";
    for (const char* item : {"OBSTRUCTION", "EYE_ROTATION", "HEAD_TURN"}) {
      const std::string i = item;
      d["ZR_APO_" + f + "_" + i + "_ANG_PROPERTY_NAME"] = f + " " + i + " property";
      d["ZR_APO_" + f + "_" + i + "_ANG_ID_REV"] = f + " " + i + " id";
    }
  }
  d["ZR_APO_CRT_ANG_OBSTRUCTION_SAE"] = "6.5";
  d["ZR_APO_CRT_ANG_EYE_ROTATION_SAE"] = "31";
  d["ZR_APO_CRT_ANG_HEAD_TURN_SAE"] = "61";
  d["ZR_APO_CRT_ANG_OBSTRUCTION_EEC"] = "6";
  d["ZR_APO_CRT_ANG_HEAD_TURN_EEC"] = "90";
  d["ZR_APO_CRT_ANG_EYE_ROTATION_EEC"] = "99";
  d["ZR_APO_CRT_ANG_OBSTRUCTION_GB"] = "7";
  d["ZR_APO_CRT_ANG_HEAD_TURN_GB"] = "80";
}

class ApowizRequirements : public ::testing::Test {
 protected:
  void SetUp() override { host::resetSession(); }
  void TearDown() override { host::resetSession(); }
};

// Standards 0 and 1 share the SAE keys and fill three entries. EEC and GB fill two, obstruction
// and head turn, and leave the third untouched.
TEST_F(ApowizRequirements, EachStandardReadsItsOwnKeysSaeThreeEntriesTheOthersTwo) {
  struct Case {
    int standard;
    const char* family;
    const char* items[3];  // the entries filled, null for untouched
    double criteria[3];
  };
  const Case cases[] = {
      {0, "SAE", {"OBSTRUCTION", "EYE_ROTATION", "HEAD_TURN"}, {6.5, 31.0, 61.0}},
      {1, "SAE", {"OBSTRUCTION", "EYE_ROTATION", "HEAD_TURN"}, {6.5, 31.0, 61.0}},
      {2, "EEC", {"OBSTRUCTION", "HEAD_TURN", nullptr}, {6.0, 90.0, -1.0}},
      {3, "GB", {"OBSTRUCTION", "HEAD_TURN", nullptr}, {7.0, 80.0, -1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    host::resetSession();
    setAll();
    // Source 3 makes the call return 3 as well.
    host::session().customerDefaults["ZR_REQUIREMENT_SETTING_APO_TYPE_UNX"] = "3";
    const Settings s = read(c.standard);
    EXPECT_EQ(s.returned, 3);
    EXPECT_EQ(s.source, 3);
    EXPECT_EQ(std::string(s.project), std::string(c.family) + " project");
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // An untouched entry expects "unset", so no prefix is built for it.
      const std::string prefix = c.items[i] ? std::string(c.family) + " " + c.items[i] : "";
      EXPECT_EQ(std::string(s.properties[i]), c.items[i] ? prefix + " property" : "unset");
      EXPECT_EQ(std::string(s.ids[i]), c.items[i] ? prefix + " id" : "unset");
      EXPECT_DOUBLE_EQ(s.criteria[i], c.criteria[i]);
    }
  }
}

// The UNX key is read first and the WIN key next; without either, the source type is 0. An
// unparsable UNX value such as "x" falls back to the WIN value, giving 1.
TEST_F(ApowizRequirements, TheSourceTypeComesFromThePlatformKeyThenTheOtherAndMissingKeysReadEmpty) {
  struct Case {
    const char* unx;
    const char* win;
    int source;
  };
  const Case cases[] = {{"5", "1", 5}, {nullptr, "2", 2}, {nullptr, nullptr, 0}, {"x", "1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unx ? c.unx : "-") + "/" + (c.win ? c.win : "-"));
    host::resetSession();
    auto& d = host::session().customerDefaults;
    if (c.unx) d["ZR_REQUIREMENT_SETTING_APO_TYPE_UNX"] = c.unx;
    if (c.win) d["ZR_REQUIREMENT_SETTING_APO_TYPE_WIN"] = c.win;
    const Settings s = read(0);
    EXPECT_EQ(s.returned, c.source);
    EXPECT_EQ(s.source, c.source);
    // No customer default of the standard: empty texts, zero criteria.
    EXPECT_STREQ(s.project, "");
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(s.properties[i], "");
      EXPECT_STREQ(s.ids[i], "");
      EXPECT_DOUBLE_EQ(s.criteria[i], 0.0);
    }
  }
}

// Standards -1 and 4 are outside 0 to 3, so only the source type is stored and everything else
// keeps its sentinel.
TEST_F(ApowizRequirements, AStandardOutsideTheKnownOnesReadsTheSourceTypeOnly) {
  for (int standard : {-1, 4}) {
    SCOPED_TRACE(standard);
    host::resetSession();
    setAll();
    host::session().customerDefaults["ZR_REQUIREMENT_SETTING_APO_TYPE_UNX"] = "1";
    const Settings s = read(standard);
    EXPECT_EQ(s.returned, 1);
    EXPECT_EQ(s.source, 1);
    EXPECT_STREQ(s.project, "unset");
    EXPECT_STREQ(s.properties[0], "unset");
    EXPECT_STREQ(s.ids[0], "unset");
    EXPECT_DOUBLE_EQ(s.criteria[0], -1.0);
  }
}

TEST_F(ApowizRequirements, ALongTextIsCutTo132Characters) {
  // The 200-character name is cut, and its first 132 characters remain.
  host::session().customerDefaults["ZR_APO_GB_PROJ_NAME"] = std::string(200, 'p');
  const Settings s = read(3);
  EXPECT_EQ(std::string(s.project), std::string(132, 'p'));
}

}  // namespace apowiz_requirements_test
