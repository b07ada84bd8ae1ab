// What fills the pedestrian protection dialog: each standard's lists mapped
// onto the blocks in their order, a list too short for its positions, the
// hidden group's WAD items, the customer defaults with their built-in
// values, and keys whose value their field does not take.
#include "tests/feature_dialogs/pedpro_fixture.h"

namespace pedpro_standards_test {

using pedpro_fixture::Json;
using pedpro_fixture::PedproTest;

// The fixture's `ok()` adds the required ground, faces and windshield only for a dialog of exactly
// this title.
constexpr const char* kTitle = "Pedestrian Protection";

// Which list position each block takes.
const std::pair<const char*, int> kLengthPositions[] = {
    {"popupDistance", 0},      {"stepDistance", 1},       {"headDiameter", 2},       {"adultHic1000Offset", 3},
    {"adultHic1700Offset", 4}, {"childHic1000Offset", 5}, {"childHic1700Offset", 6}, {"headDiameterMarginal", 7}};
// These are the indices into a standard's 16-element angle list. `distinctLists` fills positions 0
// to 15, so each block's expected value follows from its index here.
const std::pair<const char*, int> kAnglePositions[] = {
    {"frontRefAngle", 0},          {"sideRefAngle", 1},         {"adultHic1000Angle", 2},
    {"adultHic1700Angle", 3},      {"childHic1000Angle", 4},    {"childHic1700Angle", 5},
    {"upperBumperAngle", 6},       {"lowerBumperAngle", 7},     {"cornerBumperAngle", 8},
    {"frontRefAngleMarginal", 9},  {"sideRefAngleMarginal", 10}, {"cornerBumperAngleMarginal", 11},
    {"frontRefAngleNCAP", 12},     {"sideRefAngleNCAP", 13},    {"frontRefAngleNCAPMarginal", 14},
    {"sideRefAngleNCAPMarginal", 15}};
// The order of a standard's `wad_indices` triple is start, end, boundary.
const std::pair<const char*, int> kWadPositions[] = {{"wadStartValue", 0}, {"wadEndValue", 1}, {"wadBoundaryValue", 2}};

// Lists whose every element tells its standard and position.
Json distinctLists(int shortLengthsOf = -1, int shortLength = 8) {
  // Four standards are built, indexed 0 to 3 as the `standard` property and the
  // `ZR_PEDPRO_STANDARD_OPTION` key number them.
  Json standards = Json::array();
  for (int s = 0; s < 4; ++s) {
    Json lengths = Json::array(), angles = Json::array();
    // Each length is 1000*(s+1)+p; for example, standard 2, position 3 gives 3003. Only the
    // standard equal to `shortLengthsOf` is cut to `shortLength` elements. The default of -1
    // matches none, so every list then has eight.
    for (int p = 0; p < (s == shortLengthsOf ? shortLength : 8); ++p) lengths.push_back(1000 * (s + 1) + p);
    // Each angle is 100*(s+1)+p, for example 215 for standard 1, position 15. Angles stay below
    // 500 and lengths start at 1000, so a value taken from the wrong list is never mistaken for a
    // right one.
    for (int p = 0; p < 16; ++p) angles.push_back(100 * (s + 1) + p);
    // The WAD indices are start s, end s+4, boundary s+2; standard 2 gives 2, 6, 4. The boundary
    // always lies between start and end.
    standards.push_back({{"lengths", lengths}, {"angles", angles}, {"wad_indices", {s, s + 4, s + 2}}});
  }
  // The lists sit under the builder's name, as the tests below place them in
  // `host::session().outputs`.
  return {{"PedestrianProtectionBuilder", {{"standards", standards}}}};
}

// Each pass of the loop calls `SetUp` again. `makePart` begins with `host::resetSession`, so each
// standard gets a new session and part.
TEST_F(PedproTest, EachStandardFillsItsBlocksFromItsOwnListPositions) {
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    SetUp();
    // The outputs and the default are set after `SetUp`, because `SetUp` starts a new session.
    host::session().outputs = distinctLists();
    setDefault("ZR_PEDPRO_STANDARD_OPTION", std::to_string(s).c_str());
    create(Json::array({ok(kTitle)}));
    EXPECT_EQ(property("standard"), std::to_string(s));
    // For standard 3, for example, `popupDistance` (position 0) must read 4000 and
    // `headDiameterMarginal` (position 7) 4007.
    for (const auto& [block, p] : kLengthPositions) EXPECT_EQ(number(block), 1000 * (s + 1) + p) << block;
    for (const auto& [block, p] : kAnglePositions) EXPECT_EQ(number(block), 100 * (s + 1) + p) << block;
    const int wad[] = {s, s + 4, s + 2};
    for (const auto& [block, p] : kWadPositions) EXPECT_EQ(number(block), wad[p]) << block;
  }
}

// The dialog opens on standard 1, so Pop-up Distance shows 2000 (1000*2 + 0). The answer then
// switches to Japanese, index 2, whose lists must replace every value before OK.
TEST_F(PedproTest, ChangingTheStandardReplacesAllItsValues) {
  host::session().outputs = distinctLists();
  setDefault("ZR_PEDPRO_STANDARD_OPTION", "1");
  create(Json::array({withRequired({{"dialog", kTitle},
                                    {"expect", {{"Pop-up Distance", 2000}}},
                                    {"set", {{"Assessment Program", "Japanese"}}},
                                    {"do", "ok"}})}));
  // Matches are counted rather than asserted one by one: 8 lengths, 16 angles and the 3 WAD blocks
  // (counted together) make 27.
  int replaced = 0;
  for (const auto& [block, p] : kLengthPositions) replaced += number(block) == 3000 + p;
  for (const auto& [block, p] : kAnglePositions) replaced += number(block) == 300 + p;
  // Standard 2's WAD triple is 2, 6, 4, and it only counts when all three are right.
  replaced += number("wadStartValue") == 2 && number("wadEndValue") == 6 && number("wadBoundaryValue") == 4 ? 3 : 0;
  EXPECT_EQ(replaced, 27);
}

TEST_F(PedproTest, AStandardWhoseListIsTooShortIsRefusedAndTheValuesStay) {
  // Japanese has four lengths: position 7 is missing.
  host::session().outputs = distinctLists(2, 4);
  // The first answer picks Japanese, which brings a message. After OK on the message, the dialog
  // must still show the standard it had, and OK then commits that one.
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Assessment Program", "Japanese"}}}}, press(kTitle),
                      withRequired({{"dialog", kTitle},
                                    {"expect", {{"Assessment Program", "Global Technical Regulation"}}},
                                    {"do", "ok"}})}));
  // Exactly one message line is shown, and it is the decoded text of error 580015.
  EXPECT_EQ(messageLines(), std::vector<std::string>{text(580015)});
  // Standard 0 and its values stay; for example, `wadEndValue` is 0 + 4.
  EXPECT_EQ(property("standard"), "0");
  for (const auto& [block, p] : kLengthPositions) EXPECT_EQ(number(block), 1000 + p) << block;
  for (const auto& [block, p] : kAnglePositions) EXPECT_EQ(number(block), 100 + p) << block;
  EXPECT_EQ(number("wadEndValue"), 4);

  // Read at the create, the error leaves the command and the part as it was.
  SetUp();
  // This time the default standard 0 has only seven lengths. The short list is met when the create
  // command reads it, not on a later choice.
  host::session().outputs = distinctLists(0, 7);
  // A copy of the object map is kept, so the whole part can be compared after the throw.
  const auto before = host::workPart().objects;
  // `ZR_PedestrianProtection_ui_main` must let `Corvane::Error::Exception` out with the same code.
  // Reaching `ADD_FAILURE` means the call returned normally.
  try {
    ZR_PedestrianProtection_ui_main();
    ADD_FAILURE() << "the create passes the error on";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 580015);
  }
  // The map must equal the copy, so the failed create left no object behind.
  EXPECT_EQ(host::workPart().objects, before);
}

// There are two cases. Without builder outputs, the three WAD lists have 12 items. With a third
// standard carrying 15 flagged WAD values, they have 15.
TEST_F(PedproTest, TheHiddenWadListsTakeTheLongestOfTheBuildersEightLists) {
  struct Case {
    Json outputs;
    int items;
  };
  // The first two standards are empty objects, so only the third standard's list can raise the
  // count to 15.
  Json longFlagged = {{"PedestrianProtectionBuilder",
                       {{"standards", Json::array({Json::object(), Json::object(),
                                                   {{"wad_values_flagged", Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                                                        12, 13, 14, 15})}}})}}}};
  const Case cases[] = {{Json::object(), 12}, {longFlagged, 15}};
  for (const Case& c : cases) {
    SetUp();
    host::session().outputs = c.outputs;
    // The dialog is made through the object factory instead of the command, so its blocks can be
    // read after `init` without any user answers.
    auto* d = static_cast<Corvane::ZRUI::PedestrianProtection*>(Corvane::OM::ObjectFactory::CreateObject(
        Corvane::ZRUI::PedestrianProtection::ThisClassId, 1, nullptr));
    // `NULL_TAG` makes the dialog for a new feature rather than an existing one.
    d->init(NULL_TAG);
    std::vector<std::string> expected;
    // The expected titles are the index strings "0" up to `items`-1.
    for (int i = 0; i < c.items; ++i) expected.push_back(std::to_string(i));
    for (Corvane::UICOMP_block* b : {static_cast<Corvane::UICOMP_block*>(d->m_wadStartValue),
                                     static_cast<Corvane::UICOMP_block*>(d->m_wadEndValue),
                                     static_cast<Corvane::UICOMP_block*>(d->m_wadBoundaryValue)})
      EXPECT_EQ(b->askStrings("Titles"), expected);
    // The main dialog's width list has four items, starting with Default. The Output Settings
    // sub-dialog's list omits Default, which its own test checks.
    EXPECT_EQ(d->m_wadOutputWidth->askStrings("Titles"),
              (std::vector<std::string>{"Default", "Normal", "Thick", "Thin"}));
    // The grid font list has eight entries; the customer-default tests accept font 7 and refuse 8.
    EXPECT_EQ(d->m_gridOutputFont->askStrings("Titles").size(), 8u);
    // The builder is taken before the dialog is deleted and is deleted on its own afterwards.
    Corvane::JA_BUILDER* builder = d->askBuilder();
    OM_delete_object(d);
    OM_delete_object(builder);
  }
}

// No customer default is set, so every value read here is the dialog's built-in one.
TEST_F(PedproTest, WithoutCustomerDefaultsTheBuiltInValuesApply) {
  create(Json::array({withRequired(
      {{"dialog", kTitle},
       {"expect", {{"Assessment Program", "Global Technical Regulation"}, {"Type", "Head and Leg Impact"}}},
       {"do", "ok"}})}));
  EXPECT_EQ(property("mirrorFaces"), "true");
  for (const char* toggle :
       {"createWrapAroundDistanceLines", "createReferenceLines", "createHeadImpactZones", "createImpactGrid",
        "createLegImpact", "displayInterferenceResult", "processActiveHood", "displayConstructionGeometry",
        "useMarginal"})
    EXPECT_EQ(property(toggle), "true") << toggle;
  // Each of these nine output groups takes colour 101, layer 101, font 3 and width 2 when no key
  // is set.
  for (const char* prefix : {"wadOutput", "referenceOutput", "adultHic1000Output", "adultHic1700Output",
                             "childHic1000Output", "childHic1700Output", "legZonesOutput", "interference",
                             "constructGeometry"}) {
    const std::string p = prefix;
    EXPECT_EQ(property(p + "Color"), "101") << p;
    EXPECT_EQ(property(p + "Layer"), "101") << p;
    EXPECT_EQ(property(p + "Font"), "3") << p << ": Phantom";
    EXPECT_EQ(property(p + "Width"), "2") << p << ": Thick";
  }
  // The three grid colours are built in separately, unlike the shared 101 above; the single-key
  // test below relies on this.
  EXPECT_EQ(property("gridPassColor"), "36");
  EXPECT_EQ(property("gridWarningColor"), "6");
  EXPECT_EQ(property("gridFailColor"), "186");
  EXPECT_EQ(property("gridOutputFont"), "3");
  EXPECT_EQ(property("gridOutputWidth"), "2");
  const char* layers[] = {"gridAdultFullOutputLayer", "gridAdultPartialOutputLayer", "gridChildFullOutputLayer",
                          "gridChildPartialOutputLayer", "gridUntranslatedOutputLayer"};
  // The grid layers are consecutive from 114: adult full 114, adult partial 115, child full 116,
  // child partial 117, untranslated 118.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(number(layers[i]), 114 + i) << layers[i];
}

// Each case sets one key, commits, and reads the property it should move.
TEST_F(PedproTest, EachCustomerDefaultSetsItsOwnBlockByItsRule) {
  struct Case {
    const char* key;
    const char* value;
    const char* property;
    const char* expected;
  };
  // Width keys are stored one higher: -1 gives 0 and 2 gives 3. Fonts, layers and numeric colours
  // are stored as given, except that font -1 gives 0. The colour name "blue" is taken and stored
  // as 4. The booleans take "false", "off" and "0".
  const Case cases[] = {
      {"ZR_PEDPRO_WAD_Font", "-1", "wadOutputFont", "0"},
      {"ZR_PEDPRO_Reference_Font", "5", "referenceOutputFont", "5"},
      {"ZR_PEDPRO_Adult1000_Width", "-1", "adultHic1000OutputWidth", "0"},
      {"ZR_PEDPRO_Adult1700_Width", "0", "adultHic1700OutputWidth", "1"},
      {"ZR_PEDPRO_Child1000_Width", "2", "childHic1000OutputWidth", "3"},
      {"ZR_PEDPRO_Child1700_Layer", "33", "childHic1700OutputLayer", "33"},
      {"ZR_PEDPRO_Leg_Width", "1", "legZonesOutputWidth", "2"},
      {"ZR_PEDPRO_Interference_Color", "9", "interferenceColor", "9"},
      {"ZR_PEDPRO_Construction_Layer", "7", "constructGeometryLayer", "7"},
      {"ZR_PEDPRO_Grid_Pass_Color", "blue", "gridPassColor", "4"},
      {"ZR_PEDPRO_Grid_Warning_Color", "7", "gridWarningColor", "7"},
      {"ZR_PEDPRO_Grid_Fail_Color", "8", "gridFailColor", "8"},
      {"ZR_PEDPRO_Grid_Width", "-1", "gridOutputWidth", "0"},
      {"ZR_PEDPRO_ChildPartialGrid_Layer", "200", "gridChildPartialOutputLayer", "200"},
      {"ZR_PEDPRO_TYPE", "2", "type", "2"},
      {"ZR_PEDPRO_MIRROR", "false", "mirrorFaces", "false"},
      {"ZR_PEDPRO_DISPLAY_LEG_ZONES", "off", "createLegImpact", "false"},
      {"ZR_PEDPRO_USE_MARGINAL", "0", "useMarginal", "false"},
      {"ZR_PEDPRO_STANDARD_OPTION", "3", "standard", "3"},
      // The ends of what each field takes.
      {"ZR_PEDPRO_WAD_Layer", "1", "wadOutputLayer", "1"},
      {"ZR_PEDPRO_UntranslatedGrid_Layer", "256", "gridUntranslatedOutputLayer", "256"},
      {"ZR_PEDPRO_Leg_Color", "0", "legZonesOutputColor", "0"},
      {"ZR_PEDPRO_Grid_Fail_Color", "255", "gridFailColor", "255"},
      {"ZR_PEDPRO_Construction_Font", "7", "constructGeometryFont", "7"},
      {"ZR_PEDPRO_Grid_Font", "0", "gridOutputFont", "0"},
      {"ZR_PEDPRO_Interference_Width", "2", "interferenceWidth", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // `SetUp` clears the previous case's key, so each run sees only its own.
    SetUp();
    setDefault(c.key, c.value);
    // The leg impact type shows no windshield to give.
    create(Json::array({ok(kTitle, std::string(c.key) != "ZR_PEDPRO_TYPE")}));
    EXPECT_EQ(property(c.property), c.expected);
    // Only its own block moves: the grid colours each keep the others'.
    if (std::string(c.property).rfind("grid", 0) == 0 && std::string(c.property).find("Color") != std::string::npos) {
      int moved = 0;
      for (const auto& [p, builtIn] : {std::pair<const char*, const char*>{"gridPassColor", "36"},
                                       {"gridWarningColor", "6"}, {"gridFailColor", "186"}})
        moved += property(p) != builtIn;
      EXPECT_EQ(moved, 1);
    }
  }
}

// A value outside its field's range is treated as if the key were absent, so the built-in value
// stays.
TEST_F(PedproTest, AKeyItsFieldDoesNotTakeReadsAsAKeyWithoutAValue) {
  struct Case {
    const char* key;
    const char* value;
    const char* property;
    const char* builtIn;
  };
  // With the test above, these cases fix the ends of each range. The standard takes 0 to 3 and the
  // type 0 to 2. A width key takes -1 to 2 and a font -1 to 7. Layers take 1 to 256 and colours 0
  // to 255. For example, layer 1 and 256 pass while 0 and 257 fall back to 101.
  const Case cases[] = {
      {"ZR_PEDPRO_STANDARD_OPTION", "4", "standard", "0"},
      {"ZR_PEDPRO_STANDARD_OPTION", "-1", "standard", "0"},
      {"ZR_PEDPRO_TYPE", "3", "type", "0"},
      {"ZR_PEDPRO_TYPE", "-1", "type", "0"},
      {"ZR_PEDPRO_WAD_Width", "3", "wadOutputWidth", "2"},
      {"ZR_PEDPRO_Grid_Width", "-2", "gridOutputWidth", "2"},
      {"ZR_PEDPRO_Leg_Font", "8", "legZonesOutputFont", "3"},
      {"ZR_PEDPRO_Grid_Font", "-2", "gridOutputFont", "3"},
      {"ZR_PEDPRO_WAD_Layer", "0", "wadOutputLayer", "101"},
      {"ZR_PEDPRO_Reference_Layer", "257", "referenceOutputLayer", "101"},
      {"ZR_PEDPRO_Child1700_Layer", "-5", "childHic1700OutputLayer", "101"},
      {"ZR_PEDPRO_AdultFullGrid_Layer", "0", "gridAdultFullOutputLayer", "114"},
      {"ZR_PEDPRO_UntranslatedGrid_Layer", "99999999", "gridUntranslatedOutputLayer", "118"},
      {"ZR_PEDPRO_Interference_Color", "256", "interferenceColor", "101"},
      {"ZR_PEDPRO_Grid_Pass_Color", "99999999", "gridPassColor", "36"},
      {"ZR_PEDPRO_Grid_Warning_Color", "-1", "gridWarningColor", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    SetUp();
    setDefault(c.key, c.value);
    create(Json::array({ok(kTitle)}));
    // The built-in value here is the same one the no-defaults test reads, for example 114 for the
    // adult full grid layer.
    EXPECT_EQ(property(c.property), c.builtIn);
    // As for a key without a value, nothing is reported.
    EXPECT_TRUE(testutil::events("syslog").empty());
  }
  // The standard that replaced the bad key gives its values.
  EXPECT_EQ(number("popupDistance"), 60);
}

// The values the published texts fix, per programme, as the builder gives
// them and as a committed feature keeps them.
TEST_F(PedproTest, EachProgrammeGivesThePublishedValues) {
  // `source` only labels a failure. `block` is the property read, and `value` is what it must come
  // to.
  struct Row {
    const char* source;
    const char* block;
    double value;  // millimetres or degrees
  };
  // Shared by the four programmes.
  const Row shared[] = {
      {"GTR No. 9 headforms", "headDiameter", 165},
      {"bonnet leading edge reference line", "frontRefAngle", 50},
      {"side reference line", "sideRefAngle", 45},
      {"Euro NCAP side reference line", "sideRefAngleNCAP", 45},
      {"upper bumper reference line", "upperBumperAngle", 20},
      {"lower bumper reference line", "lowerBumperAngle", 25},
      {"corner of bumper", "cornerBumperAngle", 60},
      {"head impact area from", "wadStartValue", 1000},
      {"head impact area to", "wadEndValue", 2100},
  };
  // Three programmes are run, each on a new part and with no session outputs, unlike the tests
  // above.
  struct Programme {
    const char* standard;
    double boundary;  // where the child zone meets the adult zone
  } programmes[] = {
      {"Global Technical Regulation", 1700},  // GTR No. 9, UN Regulation No. 127
      {"European", 1500},                     // Euro NCAP
      {"Japanese", 1700},                     // JNCAP
  };
  for (const Programme& p : programmes) {
    SCOPED_TRACE(p.standard);
    SetUp();
    // Only the Assessment Program is chosen; everything else is the default.
    create(Json::array({withRequired({{"dialog", kTitle}, {"set", {{"Assessment Program", p.standard}}}, {"do", "ok"}})}));
    // The standard's index is read back from the committed feature, because `GetWadValue` takes it
    // as its first argument.
    const int standard = std::stoi(property("standard"));
    tag_t tag = NULL_TAG;
    // A second builder is made for the part with no feature, only so the WAD lines can be looked
    // up by index.
    ASSERT_EQ(JA_FEATURE_create_pedestrian_protection_builder(part_, NULL_TAG, &tag), 0);
    auto* b = static_cast<Corvane::ZR::PedestrianProtectionBuilder*>(TAG_ask_pointer_of_tag(tag));
    // A WAD block keeps an index into the programme's WAD lines.
    auto shown = [&](const char* block) {
      const std::string name = block;
      // A WAD block stores an index, which `GetWadValue(standard, 0, index)` turns into
      // millimetres; other blocks hold their value directly. With the GTR items 1000 to 2100 in
      // steps of 100, end index 11 gives 2100 and boundary index 7 gives 1700.
      return name.rfind("wad", 0) == 0 ? b->GetWadValue(standard, 0, static_cast<int>(number(block))) : number(block);
    };
    for (const Row& r : shared) EXPECT_EQ(shown(r.block), r.value) << r.source << ": " << r.block;
    EXPECT_EQ(shown("wadBoundaryValue"), p.boundary) << "the child and adult zones";
    // Only the builder made here is deleted; the committed feature stays in the part.
    OM_delete_object(b);
  }
}

}  // namespace pedpro_standards_test
