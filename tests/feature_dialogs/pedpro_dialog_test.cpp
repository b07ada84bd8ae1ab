// The pedestrian protection dialog driven through its entries: create, edit
// and cancel, the pop-up distance and the pop-up point checks, the hood's
// points, and what each analysis type shows.
#include "tests/feature_dialogs/pedpro_fixture.h"

#include "host/undo.h"

namespace pedpro_dialog_test {

using pedpro_fixture::Json;
using pedpro_fixture::PedproTest;

constexpr const char* kTitle = "Pedestrian Protection";

TEST_F(PedproTest, ACreateCommitsTheFeatureWithItsSelectionsAndTheStandardsValues) {
  create(Json::array({{{"dialog", kTitle},
                       {"set",
                        {{"Ground Line", "GROUND"},
                         {"Select Faces to Mirror", Json::array({"BONNET"})},
                         {"Select Windshield Face", Json::array({"WINDSHIELD"})},
                         {"Specify Hinge Point", "HINGE"}}},
                       {"do", "ok"}}}));
  ASSERT_EQ(features().size(), 1u);
  EXPECT_EQ(host::findObject(feature())->name, "PEDESTRIAN_PROTECTION(1)");
  EXPECT_EQ(property("plane"), "{GROUND}");
  EXPECT_EQ(property("bonnetTop"), "{BONNET}");
  EXPECT_EQ(property("windshield"), "{WINDSHIELD}");
  EXPECT_EQ(property("hingePoint"), "point(1250,-600,945)");
  EXPECT_EQ(property("standard"), "0");
  EXPECT_EQ(property("type"), "0");
  EXPECT_EQ(number("popupDistance"), 60) << "the standard's first length";
  EXPECT_EQ(number("stepDistance"), 100);
  // One mark covers the default vehicle coordinate system and the feature.
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Pedestrian Protection"});
}

TEST_F(PedproTest, ACancelledCreateLeavesThePartAsItWas) {
  const auto before = host::workPart().objects;
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Ground Line", "GROUND"}}}, {"do", "cancel"}}}));
  EXPECT_TRUE(features().empty());
  EXPECT_EQ(host::workPart().objects, before) << "the default coordinate system is undone too";
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(PedproTest, AnEditKeepsTheStoredValuesUntilTheStandardChanges) {
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Pop-up Distance", 90}}}, {"do", "ok"}}}));
  ASSERT_EQ(number("popupDistance"), 90);
  // Opening the feature does not reset it to its standard.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"expect", {{"Pop-up Distance", 90}}}, {"do", "ok"}}})), 1);
  EXPECT_EQ(number("popupDistance"), 90);
  EXPECT_EQ(features().size(), 1u) << "the edit writes into the same feature";
  // Changing the standard does.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"set", {{"Assessment Program", "European"}}}, {"do", "ok"}}})), 1);
  EXPECT_EQ(number("popupDistance"), 65);
  EXPECT_EQ(property("standard"), "1");
  // A cancelled edit changes nothing.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"set", {{"Pop-up Distance", 5}}}, {"do", "cancel"}}})), 2);
  EXPECT_EQ(number("popupDistance"), 65);
}

TEST_F(PedproTest, ThePopupDistanceIsRefusedBelowItsBoundAndThePreviousValueStays) {
  struct Case {
    double distance;
    bool accepted;
  };
  const Case cases[] = {{1e-10, true}, {0.0, false}, {-3, false}, {25, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    SetUp();
    Json answers = Json::array({{{"dialog", kTitle}, {"set", {{"Pop-up Distance", c.distance}}}}});
    if (!c.accepted) answers.push_back(press(kTitle));
    answers.push_back(ok(kTitle));
    create(answers);
    if (c.accepted) {
      EXPECT_TRUE(messageLines().empty());
      EXPECT_EQ(number("popupDistance"), c.distance);
    } else {
      EXPECT_EQ(messageLines(), std::vector<std::string>{text(tessun::kPedproPopupDistanceMessage)});
      EXPECT_EQ(number("popupDistance"), 60) << "the refused value never reaches the builder";
    }
  }
}

TEST_F(PedproTest, ThePopupPointBehindTheHingePointInVehicleXIsReportedAndKept) {
  struct Case {
    const char* what;
    double popupX;  // the hinge lies at X 1250
    bool hinge;
    bool reported;
  };
  const Case cases[] = {
      {"level", 1250, true, false},
      {"exactly the tolerance behind", 1250 - 1e-10, true, false},
      {"further behind", 1249.999, true, true},
      {"ahead", 1300, true, false},
      {"no hinge point", 1000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    addObject("POPUP", 2, 0, {c.popupX, -600, 1000});
    Json set = {{"Specify Pop-up Point", "POPUP"}};
    if (c.hinge) set = {{"Specify Hinge Point", "HINGE"}, {"Specify Pop-up Point", "POPUP"}};
    Json answers = Json::array({{{"dialog", kTitle}, {"set", set}}});
    if (c.reported) answers.push_back(press(kTitle));
    answers.push_back(ok(kTitle));
    create(answers);
    EXPECT_EQ(messageLines(), c.reported ? std::vector<std::string>{text(tessun::kPedproPopupBehindMessage)}
                                         : std::vector<std::string>{});
    EXPECT_EQ(property("popupPoint").substr(0, 6), "point(") << "the point stays";
  }
}

TEST_F(PedproTest, ThePopupCheckTakesVehicleXThroughTheVehicleCoordinateSystem) {
  // A vehicle system whose X runs against the absolute X: a pop-up point at a
  // larger absolute X lies behind the hinge in vehicle X.
  host::session().outputs = {{"vehicle_csys", {{"origin", {0, 0, 0}}, {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}}}};
  double origin[3], matrix[9];
  int type = 0;
  ASSERT_EQ(ZR_create_csys_by_default(part_, origin, matrix, &type), 0);
  addObject("POPUP", 2, 0, {1300, -600, 1000});
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Specify Hinge Point", "HINGE"}, {"Specify Pop-up Point", "POPUP"}}}},
                      press(kTitle), ok(kTitle)}));
  EXPECT_EQ(messageLines(), std::vector<std::string>{text(tessun::kPedproPopupBehindMessage)});
}

TEST_F(PedproTest, HoodFacesMakeTheHingeAndPopupPointsRequired) {
  // The dialog object itself, initialised as the framework would.
  auto* d = static_cast<Corvane::ZRUI::PedestrianProtection*>(Corvane::OM::ObjectFactory::CreateObject(
      Corvane::ZRUI::PedestrianProtection::ThisClassId, 1, nullptr));
  d->init(NULL_TAG);
  EXPECT_EQ(d->m_hingePoint->askNumber("StepStatus", -1), 1);
  EXPECT_EQ(d->m_popupPoint->askNumber("StepStatus", -1), 1);
  EXPECT_FALSE(d->m_subDialogsGroup->isVisible());
  tag_t hood = NULL_TAG;
  for (const auto& [tag, o] : host::workPart().objects)
    if (o.name == "HOOD") hood = tag;
  d->m_hood->setSelectedObjects(1, &hood);
  d->update(d->m_hood);
  EXPECT_EQ(d->m_hingePoint->askNumber("StepStatus", -1), 0);
  EXPECT_EQ(d->m_popupPoint->askNumber("StepStatus", -1), 0);
  d->m_hood->setSelectedObjects(0, nullptr);
  d->update(d->m_hood);
  EXPECT_EQ(d->m_hingePoint->askNumber("StepStatus", -1), 1);
  EXPECT_EQ(d->m_popupPoint->askNumber("StepStatus", -1), 1);
  Corvane::JA_BUILDER* builder = d->askBuilder();
  OM_delete_object(d);
  OM_delete_object(builder);
}

TEST_F(PedproTest, EachAnalysisTypeShowsItsBlocks) {
  struct Case {
    const char* type;
    std::vector<std::string> hidden;
  };
  const std::vector<std::string> headOnly = {"Windshield", "Select Windshield Face", "Active Hood System",
                                             "Interference Check", "Create Wrap Around Distance Lines",
                                             "Create Reference Lines", "Create Head Impact Zones", "Create Impact Grid",
                                             "Create Interference Results", "Process Active Hood",
                                             "Use Marginal Values"};
  const Case cases[] = {{"Head and Leg Impact", {}}, {"Head Impact", {"Create Leg Impact Zones"}}, {"Leg Impact", headOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    create(Json::array({{{"dialog", kTitle}, {"set", {{"Type", c.type}}}}, {{"dialog", kTitle}, {"do", "cancel"}}}));
    for (const char* always : {"Create Construction Geometry", "Assessment Program", "Ground Line",
                               "Select Faces to Mirror"})
      EXPECT_FALSE(shownItem(kTitle, always).is_null()) << always;
    for (const char* name : {"Windshield", "Active Hood System", "Interference Check", "Create Leg Impact Zones",
                             "Create Head Impact Zones", "Create Impact Grid"}) {
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
      EXPECT_EQ(shownItem(kTitle, name).is_null(), hidden) << name;
    }
  }
  // The type reaches the builder and the feature.
  SetUp();
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Type", "Leg Impact"}}}, {"do", "ok"}}}));
  EXPECT_EQ(property("type"), "2");
}

TEST_F(PedproTest, TheStandardsSubDialogRunsInCreateModeWhileCreatingAndInEditModeWhileEditing) {
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Edit Standards Settings", true}}}},
                      ok("Standards Settings"), ok(kTitle)}));
  std::vector<std::string> modes;
  for (const auto& e : testutil::events("block_dialog"))
    if (e["block_dialog"] == "Corvane::ZRUI::PedproDefaultSettings") modes.push_back(e["mode"]);
  EXPECT_EQ(modes, std::vector<std::string>{"create"});
  edit(Json::array({{{"dialog", kTitle}, {"set", {{"Edit Standards Settings", true}}}}, ok("Standards Settings"),
                    ok(kTitle)}));
  modes.clear();
  for (const auto& e : testutil::events("block_dialog"))
    if (e["block_dialog"] == "Corvane::ZRUI::PedproDefaultSettings") modes.push_back(e["mode"]);
  EXPECT_EQ(modes, (std::vector<std::string>{"create", "edit"}));
}

}  // namespace pedpro_dialog_test
