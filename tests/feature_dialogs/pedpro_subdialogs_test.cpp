// The two sub-dialogs of the pedestrian protection dialog on its builder:
// the WAD items with their units and switches, the value, order and layer
// checks at and beyond their bounds (a refused value never committed), read-only values, the width list they
// share with the main dialog, and that they commit nothing and leave the
// builder to the main dialog.
#include <map>

#include "feature_dialogs/ZRUI_PedproDefaultSettings.h"
#include "feature_dialogs/ZRUI_PedproOutputSettings.h"
#include "tests/feature_dialogs/pedpro_fixture.h"

namespace pedpro_subdialogs_test {

using pedpro_fixture::Json;
using pedpro_fixture::PedproTest;

// The fixture's `ok()` adds the required main-dialog input only for a dialog of this title.
constexpr const char* kMain = "Pedestrian Protection";
constexpr const char* kStandards = "Standards Settings";
constexpr const char* kOutput = "Output Settings";

// Sets the named button on the main dialog to true. The answers queued after it address the
// sub-dialog that opens.
Json openSub(const char* button) { return {{"dialog", kMain}, {"set", {{button, true}}}}; }

TEST_F(PedproTest, TheWadItemsShowTheStandardsValuesInThePartsUnits) {
  struct Case {
    int units;
    const char* standard;
    std::vector<std::string> items;
  };
  // An inch part shows each millimetre value rounded to whole inches. For example, 1000/25.4 =
  // 39.37 shows 39in, 1700/25.4 = 66.9 shows 67in, and 2100/25.4 = 82.7 shows 83in.
  const Case cases[] = {
      {PART_UNITS_MM, "Global Technical Regulation",
       {"1000mm", "1100mm", "1200mm", "1300mm", "1400mm", "1500mm", "1600mm", "1700mm", "1800mm", "1900mm", "2000mm",
        "2100mm"}},
      {PART_UNITS_MM, "Korean ",
       {"1000mm", "1100mm", "1200mm", "1300mm", "1400mm", "1500mm", "1600mm", "1700mm", "1800mm", "1900mm", "2000mm",
        "2100mm"}},
      {PART_UNITS_INCH, "European",
       {"39in", "43in", "47in", "51in", "55in", "59in", "63in", "67in", "71in", "75in", "79in", "83in"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    // `makePart` resets the session and builds the part in the case's units, so `SetUp`'s
    // millimetre part is replaced.
    makePart(c.units);
    // The main dialog is cancelled, so no feature is made. Only the items shown by the last
    // Standards Settings dialog are read.
    create(Json::array({{{"dialog", kMain}, {"set", {{"Assessment Program", c.standard}, {"Edit Standards Settings", true}}}},
                        ok(kStandards), {{"dialog", kMain}, {"do", "cancel"}}}));
    // `shownItem` reads the last Standards Settings dialog event, so it shows the values after the
    // program was chosen.
    EXPECT_EQ(shownItem(kStandards, "Start")["value"], c.items.front());
    EXPECT_EQ(shownItem(kStandards, "End")["value"], c.items.back());
  }
  // The items themselves, with the switches of the first and last.
  SetUp();
  // The dialogs are built through the object factory so their blocks and options can be read
  // without user answers.
  auto* main = static_cast<Corvane::ZRUI::PedestrianProtection*>(Corvane::OM::ObjectFactory::CreateObject(
      Corvane::ZRUI::PedestrianProtection::ThisClassId, 1, nullptr));
  main->init(NULL_TAG);
  auto* sub = static_cast<Corvane::ZRUI::PedproDefaultSettings*>(Corvane::OM::ObjectFactory::CreateObject(
      Corvane::ZRUI::PedproDefaultSettings::ThisClassId, 1, nullptr));
  // The sub-dialog is given the main dialog's builder tag, so both work on one builder.
  sub->init(main->askBuilder()->askTag());
  // No outputs are set after `SetUp`, so these are the twelve GTR items in millimetres.
  EXPECT_EQ(sub->m_wadStartValue->askStrings("Titles"), cases[0].items);
  EXPECT_EQ(sub->m_wadBoundaryValue->askStrings("Titles"), cases[0].items);
  struct Switch {
    Corvane::UICOMP_block* block;
    bool first, last;
  };
  // Start's last item, end's first item, and both ends of the boundary list are switched off. Item
  // 5 stays on in all three lists.
  const Switch switches[] = {{sub->m_wadStartValue, true, false},
                             {sub->m_wadEndValue, false, true},
                             {sub->m_wadBoundaryValue, false, false}};
  for (const Switch& s : switches) {
    EXPECT_EQ(s.block->isItemSensitive(0), s.first) << s.block->askName();
    EXPECT_TRUE(s.block->isItemSensitive(5)) << s.block->askName();
    EXPECT_EQ(s.block->isItemSensitive(11), s.last) << s.block->askName();
  }
  EXPECT_EQ(sub->ask_title(), "Standards Settings");
  EXPECT_EQ(sub->askBuilder(), main->askBuilder()) << "the sub-dialog edits the main dialog's builder";
  EXPECT_FALSE(sub->ask_delete_builder_on_destroy());
  // The sub-dialog's options ask for a nested, logged dialog, unlike a command started on its own.
  EXPECT_EQ(sub->ask_ui_options()->nested, 1);
  EXPECT_TRUE(sub->ask_ui_options()->logged);
  // `on_okay` returns 0 here with no feature committed; the commit test below checks that through
  // the event log.
  EXPECT_EQ(sub->on_okay(), 0);
  // Of the Standards Settings groups, only the first reads as expanded.
  EXPECT_EQ(sub->m_stepDistanceGroup->askNumber("Expanded", 1), 1) << "only the first group stays expanded";
  EXPECT_EQ(sub->m_headFormGroup->askNumber("Expanded", 1), 0);
  EXPECT_EQ(sub->m_legGroup->askNumber("Expanded", 1), 0);
  auto* output = static_cast<Corvane::ZRUI::PedproOutputSettings*>(Corvane::OM::ObjectFactory::CreateObject(
      Corvane::ZRUI::PedproOutputSettings::ThisClassId, 1, nullptr));
  output->init(main->askBuilder()->askTag());
  EXPECT_EQ(output->ask_title(), "Output Settings");
  EXPECT_EQ(output->m_wadOutputGroup->askNumber("Expanded", 1), 1);
  EXPECT_EQ(output->m_constructGeometryGroup->askNumber("Expanded", 1), 0);
  // The sub-dialog's width list has no Default item, so item i stands for the builder's value i+1.
  EXPECT_EQ(output->m_wadOutputWidth->askStrings("Titles"), (std::vector<std::string>{"Normal", "Thick", "Thin"}));
  EXPECT_EQ(output->m_wadOutputWidth->askInteger(), 1) << "the builder's 2, Thick, is the sub-dialog's item 1";
  EXPECT_EQ(output->on_apply(), 0);
  // This dialog does not delete the shared builder, so it is taken now and deleted after all three
  // dialogs.
  Corvane::JA_BUILDER* builder = main->askBuilder();
  OM_delete_object(output);
  OM_delete_object(sub);
  OM_delete_object(main);
  OM_delete_object(builder);

  // Started without a builder, a sub-dialog makes one for no feature and
  // still leaves it.
  auto* alone = static_cast<Corvane::ZRUI::PedproOutputSettings*>(Corvane::OM::ObjectFactory::CreateObject(
      Corvane::ZRUI::PedproOutputSettings::ThisClassId, 1, nullptr));
  // Given `NULL_TAG`, the Output Settings dialog makes a builder of its own whose feature is
  // `NULL_TAG`.
  alone->init(NULL_TAG);
  ASSERT_NE(alone->askBuilder(), nullptr);
  EXPECT_EQ(static_cast<Corvane::ZR::PedestrianProtectionBuilder*>(alone->askBuilder())->askFeature(), NULL_TAG);
  // Even its own builder is not deleted with it, so the test deletes it after the dialog.
  EXPECT_FALSE(alone->ask_delete_builder_on_destroy());
  Corvane::JA_BUILDER* own = alone->askBuilder();
  OM_delete_object(alone);
  OM_delete_object(own);
}

TEST_F(PedproTest, WithoutTheAllowKeyTheStandardsValuesAreReadOnly) {
  struct Case {
    const char* allow;  // null: no key
    bool sensitive;
  };
  // Both no key and "false" leave the values read-only; only "true" unlocks them.
  const Case cases[] = {{nullptr, false}, {"false", false}, {"true", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allow ? c.allow : "no key");
    SetUp();
    if (c.allow) setDefault("ZR_PEDPRO_ALLOW_STANDARD_CHANGES", c.allow);
    create(Json::array({openSub("Edit Standards Settings"), ok(kStandards), {{"dialog", kMain}, {"do", "cancel"}}}));
    int insensitive = 0;
    // The test counts the items that carry a "sensitive" entry in the last Standards Settings
    // dialog event. Read-only gives 26 and allowed gives none.
    for (const auto& item : shown(kStandards)) insensitive += item.contains("sensitive");
    EXPECT_EQ(insensitive, c.sensitive ? 0 : 26);
  }
}

TEST_F(PedproTest, TheStandardsValuesAreCheckedAtAndBeyondTheirBounds) {
  struct Case {
    const char* block;
    double value;
    int message;  // 0: accepted
  };
  // Lengths must be above zero: Step Distance takes 1e-10 but not 0. Angles must be above zero and
  // at most 90: Side takes 1e-10, Front takes 90, and 90.0000000001 passes while 90.001 is
  // refused. Each group of blocks has its own message code.
  const Case cases[] = {
      {"Step Distance", 1e-10, 0},        {"Step Distance", 0, 3772503},
      {"Diameter", 0, 3772504},           {"Marginal Diameter", -1, 3772504},
      {"Adult HIC1000 Offset", 0, 3772509}, {"Child HIC1700 Offset", 0, 3772515},
      {"Front", 0, 3772506},              {"Front", 90, 0},
      {"Euro NCAP Marginal Front", 90.0000000001, 0}, {"Euro NCAP Marginal Front", 90.001, 3772506},
      {"Side", 1e-10, 0},                 {"Marginal Side", 90.001, 3772507},
      {"Adult HIC1000 Angle", 0, 3772508}, {"Adult HIC1700 Angle", 91, 3772510},
      {"Child HIC1000 Angle", 0, 3772512}, {"Child HIC1700 Angle", 100, 3772514},
      {"Upper", 0, 3772516},              {"Lower", 95, 3772517},
      {"Corner", 0, 3772518},             {"Marginal Corner", 90.5, 3772518},
  };
  // The map is named `property`, which hides the fixture's static `property()`. That is why the
  // calls below qualify it with the fixture name.
  const std::map<std::string, std::string> property = {
      {"Step Distance", "stepDistance"}, {"Diameter", "headDiameter"}, {"Marginal Diameter", "headDiameterMarginal"},
      {"Adult HIC1000 Offset", "adultHic1000Offset"}, {"Child HIC1700 Offset", "childHic1700Offset"},
      {"Front", "frontRefAngle"}, {"Euro NCAP Marginal Front", "frontRefAngleNCAPMarginal"}, {"Side", "sideRefAngle"},
      {"Marginal Side", "sideRefAngleMarginal"}, {"Adult HIC1000 Angle", "adultHic1000Angle"},
      {"Adult HIC1700 Angle", "adultHic1700Angle"}, {"Child HIC1000 Angle", "childHic1000Angle"},
      {"Child HIC1700 Angle", "childHic1700Angle"}, {"Upper", "upperBumperAngle"}, {"Lower", "lowerBumperAngle"},
      {"Corner", "cornerBumperAngle"}, {"Marginal Corner", "cornerBumperAngleMarginal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.value));
    SetUp();
    setDefault("ZR_PEDPRO_ALLOW_STANDARD_CHANGES", "true");
    // The value the standard gives, read from a first run.
    create(Json::array({ok(kMain)}));
    const std::string given = pedpro_fixture::PedproTest::property(property.at(c.block));
    SetUp();
    setDefault("ZR_PEDPRO_ALLOW_STANDARD_CHANGES", "true");
    // The second run types the case's value into the Standards Settings dialog, with changes
    // allowed as before.
    Json answers = Json::array({openSub("Edit Standards Settings"), {{"dialog", kStandards}, {"set", {{c.block, c.value}}}}});
    // A refused value brings a message, which must be answered before the sub-dialog's OK.
    if (c.message) answers.push_back(press(kStandards));
    answers.push_back(ok(kStandards));
    answers.push_back(ok(kMain));
    create(answers);
    if (c.message) {
      EXPECT_EQ(messageLines(), std::vector<std::string>{text(c.message)});
      // After a refusal, the committed value equals the first run's value, not the typed one.
      EXPECT_EQ(pedpro_fixture::PedproTest::property(property.at(c.block)), given) << "the refused value stays out";
    } else {
      EXPECT_TRUE(messageLines().empty());
      // An accepted value must reach the feature as typed, including 1e-10 and 90.0000000001.
      EXPECT_EQ(number(property.at(c.block)), c.value);
    }
  }
}

// A WAD item that breaks the order is refused as it is chosen: the message,
// the list keeps its item, and the main dialog commits that one.
TEST_F(PedproTest, TheWadIndicesOutOfOrderAreReportedAndRefused) {
  // GTR: 12 items; the standard gives start 0, end 11, boundary 7 (1700 mm).
  struct Case {
    const char* block;
    const char* item;
    bool reported;
    const char* property;
    // `committed` is the index into `kItems` that the list must show after the change and that the
    // feature must store.
    int committed;
  };
  // From start 0, end 11, boundary 7: boundary 10 and end 8 pass, and end 7 is refused and stays
  // 11. Start 8 passes, while start 9 is refused and stays 0.
  const Case cases[] = {
      {"Boundary Between Child and Adult", "2000mm", false, "wadBoundaryValue", 10},  // b = e - 1
      {"End", "1800mm", false, "wadEndValue", 8},                                      // e = b + 1
      {"End", "1700mm", true, "wadEndValue", 11},                                      // b > e - 1
      {"Start", "1800mm", false, "wadStartValue", 8},                                  // b + 1 = s
      {"Start", "1900mm", true, "wadStartValue", 0},                                   // b + 1 < s
  };
  // The GTR item labels, where each position is also the WAD index the feature stores.
  const char* kItems[] = {"1000mm", "1100mm", "1200mm", "1300mm", "1400mm", "1500mm",
                          "1600mm", "1700mm", "1800mm", "1900mm", "2000mm", "2100mm"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + c.item);
    SetUp();
    setDefault("ZR_PEDPRO_ALLOW_STANDARD_CHANGES", "true");
    Json answers = Json::array({openSub("Edit Standards Settings"), {{"dialog", kStandards}, {"set", {{c.block, c.item}}}}});
    if (c.reported) answers.push_back(press(kStandards));
    // This answer checks that the list shows the committed item before OK.
    answers.push_back({{"dialog", kStandards}, {"expect", {{c.block, kItems[c.committed]}}}, {"do", "ok"}});
    answers.push_back(ok(kMain));
    create(answers);
    // No message is expected for an accepted item; a refused one gives exactly the WAD order text.
    EXPECT_EQ(messageLines(), c.reported ? std::vector<std::string>{text(tessun::kPedproWadOrderMessage)}
                                         : std::vector<std::string>{});
    EXPECT_EQ(number(c.property), c.committed);
  }
  // A switched-off item cannot be chosen.
  SetUp();
  setDefault("ZR_PEDPRO_ALLOW_STANDARD_CHANGES", "true");
  // 2100mm is item 11, which Start's switches turn off. The scripted user cannot choose it, so the
  // run throws `host::ScriptError`.
  host::user().addAll(Json::array({openSub("Edit Standards Settings"), {{"dialog", kStandards}, {"set", {{"Start", "2100mm"}}}}}));
  EXPECT_THROW(ZR_PedestrianProtection_ui_main(), host::ScriptError);
}

// A layer outside 1 to 256 is refused as it is typed: the message, and the
// block keeps the layer it had, which the main dialog commits.
TEST_F(PedproTest, TheOutputLayersAreCheckedFrom1To256) {
  struct Case {
    const char* block;
    int layer;
    bool reported;
    const char* property;
    int committed;
  };
  // Layers 1 and 256 pass. Layers 0, 257, 300 and -4 are refused, and the block keeps its built-in
  // layer: 101 for the line groups and 114 for the adult full grid.
  const Case cases[] = {{"wadOutputLayer", 1, false, "wadOutputLayer", 1},
                        {"wadOutputLayer", 0, true, "wadOutputLayer", 101},
                        {"referenceOutputLayer", 256, false, "referenceOutputLayer", 256},
                        {"referenceOutputLayer", 257, true, "referenceOutputLayer", 101},
                        {"Full Adult Layer", -4, true, "gridAdultFullOutputLayer", 114},
                        {"Untranslated Layer", 256, false, "gridUntranslatedOutputLayer", 256},
                        {"constructGeometryLayer", 300, true, "constructGeometryLayer", 101}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.layer));
    SetUp();
    // Unlike Standards Settings, the Output Settings sub-dialog needs no allow key.
    Json answers = Json::array({openSub("Edit Output Settings"), {{"dialog", kOutput}, {"set", {{c.block, c.layer}}}}});
    if (c.reported) answers.push_back(press(kOutput));
    // This answer checks the layer the block holds after the change, then presses OK.
    answers.push_back({{"dialog", kOutput}, {"expect", {{c.block, c.committed}}}, {"do", "ok"}});
    answers.push_back(ok(kMain));
    create(answers);
    EXPECT_EQ(messageLines(), c.reported ? std::vector<std::string>{text(tessun::kPedproLayerMessage)}
                                         : std::vector<std::string>{});
    EXPECT_EQ(number(c.property), c.committed);
  }
}

// The first run presses Apply and OK in Output Settings and OK in Standards Settings, then cancels
// the main dialog. On reopening, Output Settings still shows layer 12, so the builder kept it
// between openings.
TEST_F(PedproTest, TheSubDialogsCommitNothingAndLeaveTheBuilderToTheMainDialog) {
  // Both sub-dialogs opened twice, OK and Apply pressed: no feature until
  // the main dialog's OK, which commits what they set.
  create(Json::array({openSub("Edit Output Settings"),
                      {{"dialog", kOutput}, {"set", {{"wadOutputLayer", 12}}}, {"do", "apply"}},
                      ok(kOutput),
                      openSub("Edit Standards Settings"),
                      ok(kStandards),
                      openSub("Edit Output Settings"),
                      {{"dialog", kOutput}, {"expect", {{"wadOutputLayer", 12}}}, {"set", {{"referenceOutputLayer", 13}}}},
                      {{"dialog", kOutput}, {"do", "ok"}},
                      {{"dialog", kMain}, {"do", "cancel"}}}));
  // `features()` finds objects built by `PedestrianProtectionBuilder`; none may exist after the
  // cancel.
  EXPECT_TRUE(features().empty()) << "neither sub-dialog commits";
  EXPECT_TRUE(testutil::events("commit").empty());

  // The second run sets the layer in the sub-dialog and lets the main dialog's OK commit it.
  SetUp();
  create(Json::array({openSub("Edit Output Settings"), {{"dialog", kOutput}, {"set", {{"wadOutputLayer", 12}}}, {"do", "ok"}},
                      ok(kMain)}));
  ASSERT_EQ(features().size(), 1u);
  EXPECT_EQ(property("wadOutputLayer"), "12");
  // The main dialog's OK makes the single commit; the sub-dialog's OK adds none.
  EXPECT_EQ(testutil::events("commit").size(), 1u);
}

TEST_F(PedproTest, AnEditedFeaturesOutputLayersAreGreyedOut) {
  // When a feature is first created, no Output Settings item is greyed out.
  create(Json::array({openSub("Edit Output Settings"), ok(kOutput), ok(kMain)}));
  int insensitive = 0;
  for (const auto& item : shown(kOutput)) insensitive += item.contains("sensitive");
  EXPECT_EQ(insensitive, 0);
  // `edit` reopens the committed feature through `ZR_PEDPRO_edit_ui`, with the same answers as the
  // create.
  edit(Json::array({openSub("Edit Output Settings"), ok(kOutput), ok(kMain)}));
  insensitive = 0;
  for (const auto& item : shown(kOutput))
    if (item.contains("sensitive")) {
      ++insensitive;
      EXPECT_EQ(item["kind"], "integer") << item.dump();
    }
  // On edit, 14 items carry the flag, and each is an integer block.
  EXPECT_EQ(insensitive, 14);
}

TEST_F(PedproTest, TheOutputWidthListShowsAndStoresTheValueTheMainDialogReads) {
  struct Case {
    const char* key;  // ZR_PEDPRO_WAD_Width
    const char* shown;
  };
  // Key 0 shows Normal and stores 1, key 1 Thick and 2, key 2 Thin and 3: the sub-dialog's item
  // plus one.
  const Case cases[] = {{"0", "Normal"}, {"1", "Thick"}, {"2", "Thin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    SetUp();
    setDefault("ZR_PEDPRO_WAD_Width", c.key);
    create(Json::array({openSub("Edit Output Settings"),
                        {{"dialog", kOutput}, {"expect", {{"wadOutputWidth", c.shown}}}, {"do", "ok"}}, ok(kMain)}));
    EXPECT_EQ(number("wadOutputWidth"), std::stoi(c.key) + 1);
  }
  // Each choice in the sub-dialog lands as the main dialog's item of that name.
  const char* widths[] = {"Normal", "Thick", "Thin"};
  // In the other direction, each name chosen in the sub-dialog is stored as an index into
  // `tessun::kPedproWidths`. Choosing Thick, for example, stores 2, and entry 2 of that list must
  // read Thick.
  for (int i = 0; i < 3; ++i) {
    SetUp();
    create(Json::array({openSub("Edit Output Settings"), {{"dialog", kOutput}, {"set", {{"gridOutputWidth", widths[i]}}}, {"do", "ok"}},
                        ok(kMain)}));
    EXPECT_EQ(tessun::kPedproWidths[static_cast<int>(number("gridOutputWidth"))], std::string(widths[i]));
  }
}

}  // namespace pedpro_subdialogs_test
