// What the envelope option steps decide apart from their dialogs: the
// radial angle check and defaults, the sensitivity's bounds, the comment
// default's lines, the default offset sections and which radial angles
// the sections cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_envelope_options_test {

// Each case pairs a start and end angle with the code the check returns; {90, 7.5} gives -1 and
// not -2, so when an input fails more than one check, the code of the earlier check is the one
// returned.
TEST(EvtwizEnvelopeOptions, RadialAnglesAreCheckedInOrder) {
  struct Case {
    double start, end;
    int result;
  };
  const Case cases[] = {
      {-75, 255, 0},  {0, 360, -3},  {-90, 255, 0},  {45, 45, -2},   {7.5, 90, -1}, {90, 7.5, -1},
      {60, 30, -2},   {-180, 180, -3}, {-165, 180, 0}, {15.9, 30, 0}, {14.9, 30, -1}, {-15.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    EXPECT_EQ(ZR_EVTWIZ_check_radial_angles(c.start, c.end), c.result);
  }
}

// The default is cut toward zero to a multiple of 15 (80 gives 75, -80 gives -75, 14.99 gives 0),
// and a huge input is held at 999999990.
TEST(EvtwizEnvelopeOptions, DefaultAnglesLoseTheirRemainderTowardZero) {
  EXPECT_EQ(ZR_EVTWIZ_radial_angle_default(80), 75);
  EXPECT_EQ(ZR_EVTWIZ_radial_angle_default(260), 255);
  EXPECT_EQ(ZR_EVTWIZ_radial_angle_default(-80), -75);
  EXPECT_EQ(ZR_EVTWIZ_radial_angle_default(-75.9), -75);
  EXPECT_EQ(ZR_EVTWIZ_radial_angle_default(14.99), 0);
  EXPECT_EQ(ZR_EVTWIZ_radial_angle_default(1e300), 999999990);
}

// Values are clamped to the range 0.01 to 1.0, and NaN also comes back as the lower bound 0.01.
TEST(EvtwizEnvelopeOptions, SensitivityIsHeldWithinItsScale) {
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_clamp_sensitivity(0.001), 0.01);
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_clamp_sensitivity(1.5), 1.0);
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_clamp_sensitivity(0.37), 0.37);
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_clamp_sensitivity(0.0 / 0.0), 0.01);
}

// The text is split at each newline and empty lines are dropped, so a trailing newline adds no
// line and "\n" alone gives an empty list.
TEST(EvtwizEnvelopeOptions, CommentDefaultDropsEmptyLines) {
  EXPECT_EQ(ZR_EVTWIZ_split_comment("front axle\n\nrev B\n"), (std::vector<std::string>{"front axle", "rev B"}));
  EXPECT_EQ(ZR_EVTWIZ_split_comment("\n"), std::vector<std::string>());
  EXPECT_EQ(ZR_EVTWIZ_split_comment("one"), std::vector<std::string>{"one"});
}

// Builds a zero-initialised table holding only the given section angles; the number of angles must
// fit in section_angles.
ZR_EVTWIZ_profile_table_s sectionsAt(std::vector<double> angles) {
  ZR_EVTWIZ_profile_table_s table{};
  table.num_sections = static_cast<int>(angles.size());
  for (std::size_t i = 0; i < angles.size(); ++i) table.section_angles[i] = angles[i];
  return table;
}

TEST(EvtwizEnvelopeOptions, DefaultSectionsCoverEveryAngle) {
  // The profile table is module-wide state, so it is reset before and after the test to keep other
  // tests from seeing it.
  ZR_EVTWIZ_reset_module_state();
  // The first four arguments become the middle values of sections at 0, 90, 180 and 270 degrees;
  // the last two are each section's first and third values.
  ZR_EVTWIZ_set_default_offset_sections(20, 6, 15, 7, 10, 11);
  const ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  ASSERT_EQ(t->num_sections, 4);
  const double radial[4] = {20, 6, 15, 7};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(t->section_angles[i], 90.0 * i);
    ASSERT_EQ(t->num_offset_values[i], 3);
    EXPECT_DOUBLE_EQ(t->offset_values[i][0], 10);
    EXPECT_DOUBLE_EQ(t->offset_values[i][1], radial[i]);
    EXPECT_DOUBLE_EQ(t->offset_values[i][2], 11);
  }
  // Every angle a start or end can take from a quarter turn below the first
  // section to the last (the circle closed once at 360).
  for (double a = -89.5; a < 360; a += 0.5) EXPECT_TRUE(ZR_EVTWIZ_is_angle_covered(t, a)) << a;
  ZR_EVTWIZ_reset_module_state();
}

TEST(EvtwizEnvelopeOptions, AnAngleNeedsASectionWithin90DegreesOnEachSide) {
  struct Case {
    std::vector<double> sections;
    double angle;
    bool covered;
  };
  // Coverage wraps around the circle and needs a section strictly less than 90 degrees away on
  // each side: {0, 180} at 90 is exactly 90 from both and fails, and -75 counts as 285, which sits
  // between 280 and 370.
  const Case cases[] = {
      {{0, 180}, 90, false},          {{0, 180}, 45, false},          {{0, 180}, 0.05, true},
      {{0, 180}, 179.95, true},       {{10, 100, 190, 280}, 355, true}, {{10, 100, 190, 280}, -75, true},
      {{10, 100, 190, 280}, 5, true}, {{}, 0, false},                 {{0, 90, 180, 270}, -75, true},
      {{0, 90, 180, 270}, 255, true}, {{0, 60}, 30, true},            {{0, 60}, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle));
    const ZR_EVTWIZ_profile_table_s t = sectionsAt(c.sections);
    EXPECT_EQ(ZR_EVTWIZ_is_angle_covered(&t, c.angle), c.covered);
  }
}

}  // namespace evtwiz_envelope_options_test
