// The hand reach wizard's groups and steps register under their names,
// numbers, parents and older names with their attribute rows in table order
// (the stored format of the wizard's objects); their factories and the
// accessors of the stored values, including the indices they must ignore.
#include "hpoint/zr_hrwiz_classes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "hpoint/zr_hrwiz_app.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "tests/registration_table.h"
#include "host/part.h"

namespace hr_registration_test {

using namespace Corvane;

// One row per wizard class: its name, its parent, its class number and how many attributes it
// declares. The last column matches the rows below: the app has 1 attribute, the option step 2,
// the sw step 4, the occupant step 9 and the display step 2, while the groups and the welcome step
// have none.
const testutil::SchemaClass kClasses[] = {
    {"Corvane::ZR_HRWIZ_app", "Corvane::ZR_WIZ_app", 0x80000012, 1},
    {"Corvane::ZR_HRWIZ_wel_group", "Corvane::ZR_WIZ_step_group", 0x80000013, 0},
    {"Corvane::ZR_HRWIZ_option_group", "Corvane::ZR_WIZ_step_group", 0x80000014, 0},
    {"Corvane::ZR_HRWIZ_occupant_group", "Corvane::ZR_WIZ_step_group", 0x80000015, 0},
    {"Corvane::ZR_HRWIZ_sw_group", "Corvane::ZR_WIZ_step_group", 0x80000016, 0},
    {"Corvane::ZR_HRWIZ_display_group", "Corvane::ZR_WIZ_step_group", 0x80000017, 0},
    {"Corvane::ZR_HRWIZ_welcome_step", "Corvane::ZR_WIZ_design_step", 0x80000018, 0},
    {"Corvane::ZR_HRWIZ_option_step", "Corvane::ZR_WIZ_design_step", 0x80000019, 2},
    {"Corvane::ZR_HRWIZ_sw_step", "Corvane::ZR_WIZ_design_step", 0x8000001a, 4},
    {"Corvane::ZR_HRWIZ_occupant_step", "Corvane::ZR_WIZ_design_step", 0x8000001b, 9},
    {"Corvane::ZR_HRWIZ_display_step", "Corvane::ZR_WIZ_design_step", 0x8000001c, 2},
};

// In table order within each class.
const testutil::AttributeRow kAttributes[] = {
    {"Corvane::ZR_HRWIZ_app", "rule_name", 0x80000000, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_option_step", "RestrainSystem", 0x80000001, 3, 0x1, 0},
    {"Corvane::ZR_HRWIZ_option_step", "M2FRatio", 0x80000002, 3, 0x1, 0},
    {"Corvane::ZR_HRWIZ_sw_step", "L11", 0x80000003, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_sw_step", "H17", 0x80000004, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_sw_step", "W9", 0x80000005, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_sw_step", "A18", 0x80000006, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "A40", 0x80000007, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "A42", 0x80000008, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "H30", 0x80000009, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "L53", 0x8000000a, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "L8", 0x8000000b, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "W20", 0x8000000c, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "H70", 0x8000000d, 13, 0x201, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "HpdTag", 0x8000000f, 9, 0x1000001, 0},
    {"Corvane::ZR_HRWIZ_occupant_step", "DriverSide", 0x8000000e, 0, 0x1, 0},
    {"Corvane::ZR_HRWIZ_display_step", "TypeArray", 0x80000010, 3, 0x1, 4},
    {"Corvane::ZR_HRWIZ_display_step", "ColorArray", 0x80000011, 3, 0x1, 4},
};

// The prefix is the part every class name in the table shares, so the helper can compare the
// registered classes under it with the rows of kClasses.
TEST(HrwizRegistration, EveryClassRegistersUnderItsNamesAndNumber) {
  testutil::expectSchemaClasses("Corvane::ZR_HRWIZ", kClasses);
}

// The rows are checked in the order written, so HpdTag must stay ahead of DriverSide even though
// its number, 0x8000000f, is one higher than DriverSide's 0x8000000e.
TEST(HrwizRegistration, AttributeRowsStandInTableOrderWithTheirNumbersTypesAndCounts) {
  testutil::expectAttributeRows(kAttributes);
}

// The schema's attributes take numbers 0 to 17, each once; the classes
// continue the sequence from 0x12.
TEST(HrwizRegistration, AttributeNumbersRunFromZeroToSeventeen) {
  // Row order does not follow number order, so this check asks only that 0x80000000 to 0x80000011
  // each appear once, 18 numbers in all, with nothing skipped or repeated.
  testutil::expectAttributeNumbersCover(kAttributes, 18);
}

// Each test gets a fresh session and part and a new application object, so values set in one test
// never reach another.
class HrwizObjects : public ::testing::Test {
 protected:
  // The session is reset before the part is made, so objects from earlier tests are gone before
  // anything new is built.
  void SetUp() override {
    host::resetSession();
    host::newPart("hand_reach", 0);
    // Every group and step built in these tests hangs off this application, and the tests compare
    // askApp() against it.
    app = ZR_WIZ_appFactory::object("Hand Reach", "Hand Reach", "small", "banner");
  }
  // Builds a step with the same fixed arguments for every class, so each step's label reads
  // "label".
  template <class Step, class Factory>
  Step* make() {
    return Factory::object(app, "label", "bitmap", 0, 0, false, 0, nullptr, 0);
  }
  ZR_WIZ_app* app = nullptr;
};

// Groups are built directly with their own titles and banner "b"; steps come from make(), which
// gives each one the label "label".
TEST_F(HrwizObjects, FactoriesBuildEachClassWithItsLabelAndApplication) {
  struct Case {
    const char* id;
    WIZARD_object* object;
    int classId;
  };
  const Case cases[] = {
      {"wel group", ZR_HRWIZ_wel_groupFactory::object(app, "Welcome", "s", "b", false), ZR_HRWIZ_wel_groupClassId},
      {"option group", ZR_HRWIZ_option_groupFactory::object(app, "Options", "s", "b", false),
       ZR_HRWIZ_option_groupClassId},
      {"occupant group", ZR_HRWIZ_occupant_groupFactory::object(app, "Occupant", "s", "b", false),
       ZR_HRWIZ_occupant_groupClassId},
      {"sw group", ZR_HRWIZ_sw_groupFactory::object(app, "Steering", "s", "b", false), ZR_HRWIZ_sw_groupClassId},
      {"display group", ZR_HRWIZ_display_groupFactory::object(app, "Display", "s", "b", false),
       ZR_HRWIZ_display_groupClassId},
      {"welcome step", make<ZR_HRWIZ_welcome_step, ZR_HRWIZ_welcome_stepFactory>(), ZR_HRWIZ_welcome_stepClassId},
      {"option step", make<ZR_HRWIZ_option_step, ZR_HRWIZ_option_stepFactory>(), ZR_HRWIZ_option_stepClassId},
      {"sw step", make<ZR_HRWIZ_sw_step, ZR_HRWIZ_sw_stepFactory>(), ZR_HRWIZ_sw_stepClassId},
      {"occupant step", make<ZR_HRWIZ_occupant_step, ZR_HRWIZ_occupant_stepFactory>(),
       ZR_HRWIZ_occupant_stepClassId},
      {"display step", make<ZR_HRWIZ_display_step, ZR_HRWIZ_display_stepFactory>(), ZR_HRWIZ_display_stepClassId},
  };
  // The trace names the case, so a failed check shows which class it came from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(c.object, nullptr);
    EXPECT_EQ(c.object->askClassId(), c.classId);
    // Groups and steps share no checked accessor other than askApp(), so each case is cast to find
    // its kind: a group is checked by its banner icon, anything else must be a step and is checked
    // by its label.
    if (auto* g = dynamic_cast<WIZARD_step_group*>(c.object)) {
      EXPECT_EQ(g->askApp(), app);
      EXPECT_STREQ(g->askBannerIcon(), "b");
    } else {
      auto* s = dynamic_cast<WIZARD_step*>(c.object);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->askApp(), app);
      EXPECT_STREQ(s->askLabel(), "label");
    }
  }
}

// A new step must start with its numbers at zero, its texts empty, its tag NULL_TAG and its flag
// false, whatever the caller's variables held before the call.
TEST_F(HrwizObjects, NewStepsStartZeroEmptyAndFalse) {
  auto* option = make<ZR_HRWIZ_option_step, ZR_HRWIZ_option_stepFactory>();
  auto* occupant = make<ZR_HRWIZ_occupant_step, ZR_HRWIZ_occupant_stepFactory>();
  auto* display = make<ZR_HRWIZ_display_step, ZR_HRWIZ_display_stepFactory>();
  int restrain = -1, ratio = -1;
  option->askRestrainSystem(&restrain);
  option->askM2FRatio(&ratio);
  EXPECT_EQ(restrain, 0);
  EXPECT_EQ(ratio, 0);
  // The buffer is filled beforehand, so an ask that leaves it alone fails instead of passing on an
  // empty start.
  char text[ZR_HRWIZ_TEXT_SIZE] = "junk";
  // Index 6 is the last of the occupant step's seven texts, A40 to H70.
  occupant->askParaArray(6, text);
  EXPECT_STREQ(text, "");
  tag_t tag = 99;
  bool left = true;
  occupant->askHpdTag(&tag);
  occupant->askDriverSide(&left);
  EXPECT_EQ(tag, NULL_TAG);
  EXPECT_FALSE(left);
  // Both arrays are checked at every envelope index, so a default missing at one position shows up
  // with that index.
  for (int i = 0; i < ZR_HRWIZ_ENVELOPE_COUNT; ++i) {
    int type = -1, colour = -1;
    display->askTypeSelected(i, &type);
    display->askColor(i, &colour);
    EXPECT_EQ(type, 0) << i;
    EXPECT_EQ(colour, 0) << i;
  }
}

// Each text is tagged with its own attribute name, so two indices that write to the same attribute
// show up as a mismatch.
TEST_F(HrwizObjects, ValueTextsLandOnTheirOwnAttributeByIndex) {
  auto* sw = make<ZR_HRWIZ_sw_step, ZR_HRWIZ_sw_stepFactory>();
  auto* occupant = make<ZR_HRWIZ_occupant_step, ZR_HRWIZ_occupant_stepFactory>();
  const char* swNames[] = {"L11", "H17", "W9", "A18"};
  const char* occNames[] = {"A40", "A42", "H30", "L53", "L8", "W20", "H70"};
  // Index i follows table order: for the sw step, 0 is L11 and 3 is A18; for the occupant step, 0
  // is A40 and 6 is H70.
  for (int i = 0; i < 4; ++i) sw->setParaArray(i, (std::string("sw ") + swNames[i]).c_str());
  for (int i = 0; i < 7; ++i) occupant->setParaArray(i, (std::string("occ ") + occNames[i]).c_str());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(swNames[i]);
    char text[ZR_HRWIZ_TEXT_SIZE];
    sw->askParaArray(i, text);
    EXPECT_EQ(std::string(text), std::string("sw ") + swNames[i]);
  }
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(occNames[i]);
    char text[ZR_HRWIZ_TEXT_SIZE];
    occupant->askParaArray(i, text);
    EXPECT_EQ(std::string(text), std::string("occ ") + occNames[i]);
  }
  // The attribute names of the table hold the same texts.
  EXPECT_STREQ(OM_ask_string(sw, ZR_HRWIZ_sw_step::W9AttId), "sw W9");
  EXPECT_STREQ(OM_ask_string(occupant, ZR_HRWIZ_occupant_step::L53AttId), "occ L53");
}

// Valid values go in first, so any write through an out-of-range index shows as a changed value
// later.
TEST_F(HrwizObjects, IndicesOutsideTheirRangeChangeNothing) {
  auto* sw = make<ZR_HRWIZ_sw_step, ZR_HRWIZ_sw_stepFactory>();
  auto* occupant = make<ZR_HRWIZ_occupant_step, ZR_HRWIZ_occupant_stepFactory>();
  auto* display = make<ZR_HRWIZ_display_step, ZR_HRWIZ_display_stepFactory>();
  for (int i = 0; i < 4; ++i) sw->setParaArray(i, "1");
  for (int i = 0; i < 7; ++i) occupant->setParaArray(i, "2");
  // Colours 10 to 13 differ at each index, so a write landing on a neighbouring index is caught.
  for (int i = 0; i < 4; ++i) display->setColor(i, 10 + i);
  for (int i = 0; i < 4; ++i) display->setTypeSelected(i, 1);

  struct Case {
    const char* id;
    int index;
  };
  // The occupant step holds texts 0 to 6, so 7 is the first index past the end.
  for (const Case& c : {Case{"-1", -1}, Case{"past the end", 7}, Case{"far", 100}}) {
    SCOPED_TRACE(c.id);
    char text[ZR_HRWIZ_TEXT_SIZE] = "untouched";
    occupant->askParaArray(c.index, text);
    EXPECT_STREQ(text, "untouched");
    occupant->setParaArray(c.index, "9");
  }
  // The sw step and the display step both stop at index 3, so one case list serves both, with 4 as
  // the first index past the end.
  for (const Case& c : {Case{"-1", -1}, Case{"past the end", 4}, Case{"far", 100}}) {
    SCOPED_TRACE(c.id);
    char text[ZR_HRWIZ_TEXT_SIZE] = "untouched";
    sw->askParaArray(c.index, text);
    EXPECT_STREQ(text, "untouched");
    sw->setParaArray(c.index, "9");
    int value = -7;
    display->askColor(c.index, &value);
    display->askTypeSelected(c.index, &value);
    // Both asks wrote into the same variable, so -7 here means neither of them touched it.
    EXPECT_EQ(value, -7);
    display->setColor(c.index, 186);
    display->setTypeSelected(c.index, 0);
  }
  // After the out-of-range sets with "9", every in-range text must still hold what was stored
  // before.
  for (int i = 0; i < 7; ++i) {
    char text[ZR_HRWIZ_TEXT_SIZE];
    occupant->askParaArray(i, text);
    EXPECT_STREQ(text, "2") << i;
  }
  for (int i = 0; i < 4; ++i) {
    char text[ZR_HRWIZ_TEXT_SIZE];
    sw->askParaArray(i, text);
    EXPECT_STREQ(text, "1") << i;
    int colour = 0, type = 0;
    display->askColor(i, &colour);
    display->askTypeSelected(i, &type);
    EXPECT_EQ(colour, 10 + i) << i;
    EXPECT_EQ(type, 1) << i;
  }
}

// Each text is evaluated on its own, and a text that fails to evaluate gives 0 without stopping
// the others.
TEST_F(HrwizObjects, AllValuesEvaluateEachTextAndZeroTheOnesThatFail) {
  auto* sw = make<ZR_HRWIZ_sw_step, ZR_HRWIZ_sw_stepFactory>();
  auto* occupant = make<ZR_HRWIZ_occupant_step, ZR_HRWIZ_occupant_stepFactory>();
  // "600 + 20" must evaluate to 620, "not a number" to 0 and "23.5" to 23.5.
  const char* swTexts[] = {"400", "600 + 20", "not a number", "23.5"};
  for (int i = 0; i < 4; ++i) sw->setParaArray(i, swTexts[i]);
  // The empty text at index 3 gives 0, and "2*300" at index 6 gives 600.
  const char* occTexts[] = {"25", "95", "270", "", "2150", "-370", "2*300"};
  for (int i = 0; i < 7; ++i) occupant->setParaArray(i, occTexts[i]);

  double sv[4] = {-1, -1, -1, -1};
  sw->askAllParaValue(sv);
  const double swExpected[] = {400.0, 620.0, 0.0, 23.5};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(sv[i], swExpected[i]) << swTexts[i];

  double ov[7];
  occupant->askAllParaValue(ov);
  const double occExpected[] = {25.0, 95.0, 270.0, 0.0, 2150.0, -370.0, 600.0};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(ov[i], occExpected[i]) << "index " << i;
  // Evaluating shows no error dialog: nothing was scripted and nothing shown.
  EXPECT_TRUE(host::user().done());
}

// Each value is read back through its accessor and, for two of them, through the object store by
// attribute id, so the setters must write the attributes themselves.
TEST_F(HrwizObjects, SingleValuesRoundTrip) {
  auto* option = make<ZR_HRWIZ_option_step, ZR_HRWIZ_option_stepFactory>();
  auto* occupant = make<ZR_HRWIZ_occupant_step, ZR_HRWIZ_occupant_stepFactory>();
  option->setRestrainSystem(1);
  option->setM2FRatio(2);
  occupant->setHpdTag(4711);
  occupant->setDriverSide(true);
  int restrain = 0, ratio = 0;
  option->askRestrainSystem(&restrain);
  option->askM2FRatio(&ratio);
  tag_t tag = 0;
  bool left = false;
  occupant->askHpdTag(&tag);
  occupant->askDriverSide(&left);
  EXPECT_EQ(restrain, 1);
  EXPECT_EQ(ratio, 2);
  EXPECT_EQ(tag, 4711u);
  EXPECT_TRUE(left);
  // OM_ask_int and OM_ask_logical read the stored attributes directly, so they confirm that the
  // values sit under the table's attribute ids.
  EXPECT_EQ(OM_ask_int(option, ZR_HRWIZ_option_step::M2FRatioAttId), 2);
  EXPECT_TRUE(OM_ask_logical(occupant, ZR_HRWIZ_occupant_step::DriverSideAttId));
}

}  // namespace hr_registration_test
