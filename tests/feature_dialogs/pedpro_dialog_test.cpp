// The pedestrian protection dialog driven through its entries: create, edit
// and cancel, the pop-up distance and the pop-up point checks, the hood's
// points, and what each analysis type shows.
#include "tests/feature_dialogs/pedpro_fixture.h"

#include "host/undo.h"

namespace pedpro_dialog_test {

using pedpro_fixture::Json;
using pedpro_fixture::PedproTest;

// Tests the pedestrian protection dialog by feeding the PedproTest fixture scripted answers
// (values set, messages answered, OK or cancel) and then reading the committed feature's
// properties, the messages raised and the items the dialog showed. Answers are taken in order, so
// a value that raises a message needs an answer to that message before the OK answer. The
// case-driven tests call SetUp() again for each case, so every case starts from a fresh part with
// no features. One test builds the dialog object itself and calls update() by hand, with no
// scripted user.
constexpr const char* kTitle = "Pedestrian Protection";

// A full create: every selection is given and nothing else is touched, so the standard, type and
// distances show the values the dialog starts with.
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
  EXPECT_EQ(property("hingePoint"), "{point(1250,-600,945),HINGE}") << "the point picked, with its object";
  EXPECT_EQ(property("standard"), "0");
  EXPECT_EQ(property("type"), "0");
  EXPECT_EQ(number("popupDistance"), 60) << "the standard's first length";
  EXPECT_EQ(number("stepDistance"), 100);
  // One mark covers the default vehicle coordinate system and the feature.
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Pedestrian Protection"});
}

TEST_F(PedproTest, ACancelledCreateLeavesThePartAsItWas) {
  // Copied before the dialog opens, so the comparison catches any object the cancelled create
  // leaves behind.
  const auto before = host::workPart().objects;
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Ground Line", "GROUND"}}}, {"do", "cancel"}}}));
  EXPECT_TRUE(features().empty());
  EXPECT_EQ(host::workPart().objects, before) << "the default coordinate system is undone too";
  EXPECT_TRUE(host::markNames().empty());
}

// The edits return 1 when they end with OK and 2 when they end with cancel, as the assertions
// below expect.
TEST_F(PedproTest, AnEditKeepsTheStoredValuesUntilTheStandardChanges) {
  create(Json::array({withRequired({{"dialog", kTitle}, {"set", {{"Pop-up Distance", 90}}}, {"do", "ok"}})}));
  ASSERT_EQ(number("popupDistance"), 90);
  // Opening the feature does not reset it to its standard.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"expect", {{"Pop-up Distance", 90}}}, {"do", "ok"}}})), 1);
  EXPECT_EQ(number("popupDistance"), 90);
  EXPECT_EQ(features().size(), 1u) << "the edit writes into the same feature";
  // Changing the standard does: Euro NCAP's child zone ends at WAD 1500.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"set", {{"Assessment Program", "European"}}}, {"do", "ok"}}})), 1);
  // Switching to European reloads that standard's values: the 90 typed at create gives way to 60,
  // and the WAD boundary becomes 5.
  EXPECT_EQ(number("popupDistance"), 60);
  EXPECT_EQ(number("wadBoundaryValue"), 5);
  EXPECT_EQ(property("standard"), "1");
  // A cancelled edit changes nothing.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"set", {{"Pop-up Distance", 5}}}, {"do", "cancel"}}})), 2);
  EXPECT_EQ(number("popupDistance"), 60);
}

TEST_F(PedproTest, ThePopupDistanceIsRefusedBelowItsBoundAndThePreviousValueStays) {
  struct Case {
    double distance;
    bool accepted;
  };
  // 1e-10 is accepted and 0.0 refused, so the bound is exclusive: any distance greater than zero
  // passes, and zero and negatives raise the message.
  const Case cases[] = {{1e-10, true}, {0.0, false}, {-3, false}, {25, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    SetUp();
    Json answers = Json::array({{{"dialog", kTitle}, {"set", {{"Pop-up Distance", c.distance}}}}});
    // A refused distance raises a message that must be answered before the OK answer can be taken.
    if (!c.accepted) answers.push_back(press(kTitle));
    answers.push_back(ok(kTitle));
    create(answers);
    if (c.accepted) {
      EXPECT_TRUE(messageLines().empty());
      EXPECT_EQ(number("popupDistance"), c.distance);
    } else {
      EXPECT_EQ(messageLines(), std::vector<std::string>{text(tessun::kPedproPopupDistanceMessage)});
      // 60 is the value the dialog opened with, so the refused entry left the block at its
      // default.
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
  // The hinge lies at X 1250. 1250 - 1e-10 is still not reported, but 1249.999 is, so a pop-up
  // point is reported only when it lies more than a small tolerance behind the hinge. Without a
  // hinge point, no check is made.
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
    // Only a reported case gets a message answer; an unexpected message would find no answer to
    // take.
    if (c.reported) answers.push_back(press(kTitle));
    answers.push_back(ok(kTitle));
    create(answers);
    EXPECT_EQ(messageLines(), c.reported ? std::vector<std::string>{text(tessun::kPedproPopupBehindMessage)}
                                         : std::vector<std::string>{});
    // The report is only a warning: the pop-up point is committed either way.
    EXPECT_EQ(property("popupPoint").substr(0, 7), "{point(") << "the point stays, picked";
  }
}

TEST_F(PedproTest, ThePopupCheckTakesVehicleXThroughTheVehicleCoordinateSystem) {
  // A vehicle system whose X runs against the absolute X: a pop-up point at a
  // larger absolute X lies behind the hinge in vehicle X.
  host::session().outputs = {{"vehicle_csys", {{"origin", {0, 0, 0}}, {"matrix", {-1, 0, 0, 0, -1, 0, 0, 0, 1}}}}};
  double origin[3], matrix[9];
  int type = 0;
  // Makes the vehicle system from the session output above before the dialog opens, so the check
  // measures along its X.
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
  // With no hood selected, both point blocks report StepStatus 1 and the sub-dialogs group is
  // hidden.
  d->init(NULL_TAG);
  EXPECT_EQ(d->m_hingePoint->askNumber("StepStatus", -1), 1);
  EXPECT_EQ(d->m_popupPoint->askNumber("StepStatus", -1), 1);
  EXPECT_FALSE(d->m_subDialogsGroup->isVisible());
  tag_t hood = NULL_TAG;
  for (const auto& [tag, o] : host::workPart().objects)
    if (o.name == "HOOD") hood = tag;
  d->m_hood->setSelectedObjects(1, &hood);
  // update() is called by hand because no framework loop runs; selecting a hood switches both
  // points' StepStatus to 0, and clearing the selection switches them back to 1.
  d->update(d->m_hood);
  EXPECT_EQ(d->m_hingePoint->askNumber("StepStatus", -1), 0);
  EXPECT_EQ(d->m_popupPoint->askNumber("StepStatus", -1), 0);
  d->m_hood->setSelectedObjects(0, nullptr);
  d->update(d->m_hood);
  EXPECT_EQ(d->m_hingePoint->askNumber("StepStatus", -1), 1);
  EXPECT_EQ(d->m_popupPoint->askNumber("StepStatus", -1), 1);
  // The builder is fetched before the dialog object is deleted, since d cannot be used afterwards;
  // both are deleted.
  Corvane::JA_BUILDER* builder = d->askBuilder();
  OM_delete_object(d);
  OM_delete_object(builder);
}

TEST_F(PedproTest, EachAnalysisTypeShowsItsBlocks) {
  struct Case {
    const char* type;
    std::vector<std::string> hidden;
  };
  // Everything Leg Impact hides: the windshield, the active hood and interference options, and
  // every head-related output.
  const std::vector<std::string> headOnly = {"Windshield", "Select Windshield Face", "Active Hood System",
                                             "Interference Check", "Create Wrap Around Distance Lines",
                                             "Create Reference Lines", "Create Head Impact Zones", "Create Impact Grid",
                                             "Create Interference Results", "Process Active Hood",
                                             "Use Marginal Values"};
  const Case cases[] = {{"Head and Leg Impact", {}}, {"Head Impact", {"Create Leg Impact Zones"}}, {"Leg Impact", headOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    // Each case sets the type and then cancels, so nothing is committed and only the items the
    // dialog showed are checked.
    create(Json::array({{{"dialog", kTitle}, {"set", {{"Type", c.type}}}}, {{"dialog", kTitle}, {"do", "cancel"}}}));
    for (const char* always : {"Create Construction Geometry", "Assessment Program", "Ground Line",
                               "Select Faces to Mirror"})
      EXPECT_FALSE(shownItem(kTitle, always).is_null()) << always;
    for (const char* name : {"Windshield", "Active Hood System", "Interference Check", "Create Leg Impact Zones",
                             "Create Head Impact Zones", "Create Impact Grid"}) {
      // A block listed in c.hidden must be absent from what was shown, and any other block
      // present. Head and Leg Impact hides none, and Head Impact hides only the leg zones.
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
      EXPECT_EQ(shownItem(kTitle, name).is_null(), hidden) << name;
    }
  }
  // The type reaches the builder and the feature.
  SetUp();
  create(Json::array({withRequired({{"dialog", kTitle}, {"set", {{"Type", "Leg Impact"}}}, {"do", "ok"}}, false)}));
  // Leg Impact, third in the type list, is committed as 2, while the untouched default commits as
  // "0".
  EXPECT_EQ(property("type"), "2");
}

TEST_F(PedproTest, TheStandardsSubDialogRunsInCreateModeWhileCreatingAndInEditModeWhileEditing) {
  create(Json::array({{{"dialog", kTitle}, {"set", {{"Edit Standards Settings", true}}}},
                      ok("Standards Settings"), ok(kTitle)}));
  std::vector<std::string> modes;
  // The transcript is not cleared between the create and the edit, so the edit's events add to the
  // create's, giving the list "create", "edit".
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

// OK waits for the required input: the ground plane, the faces to mirror,
// the windshield for the head impact types, and the hinge and pop-up
// points once hood faces are chosen. A script that presses OK sooner fails
// naming what is missing, and nothing is committed.
TEST_F(PedproTest, OkWaitsForEveryRequiredInput) {
  // The two selections every analysis type needs before OK.
  const Json plane = {{"Ground Line", "GROUND"}, {"Select Faces to Mirror", Json::array({"BONNET"})}};
  // Copies each key of more into set, replacing a key already there.
  auto with = [](Json set, const Json& more) {
    for (auto& [k, v] : more.items()) set[k] = v;
    return set;
  };
  struct Case {
    const char* id;
    Json set;
    std::vector<std::string> missing;
  };
  // Every case except leg impact also needs a windshield. Hood faces add the hinge and pop-up
  // points, and a pop-up point typed as coordinates satisfies the requirement as well as a picked
  // one.
  const Case cases[] = {
      {"nothing given", Json::object(), {"Ground Line", "Select Faces to Mirror", "Select Windshield Face"}},
      {"no windshield", plane, {"Select Windshield Face"}},
      {"leg impact: no windshield asked for", with({{"Type", "Leg Impact"}}, plane), {}},
      {"hood faces without their points", with(plane, {{"Select Windshield Face", Json::array({"WINDSHIELD"})},
                                                       {"Select Hood face", Json::array({"HOOD"})}}),
       {"Specify Hinge Point", "Specify Pop-up Point"}},
      {"hood faces with a picked hinge and a typed pop-up point",
       with(plane, {{"Select Windshield Face", Json::array({"WINDSHIELD"})},
                    {"Select Hood face", Json::array({"HOOD"})},
                    {"Specify Hinge Point", "HINGE"},
                    {"Specify Pop-up Point", {1300.0, -600.0, 1000.0}}}),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const auto before = host::workPart().objects;
    host::user().addAll(Json::array({{{"dialog", kTitle}, {"set", c.set}, {"do", "ok"}}}));
    std::string error;
    // The entry is called directly, not through create(), so the ScriptError raised when OK is
    // unavailable can be caught and its text checked for each missing block.
    try {
      ZR_PedestrianProtection_ui_main();
    } catch (const host::ScriptError& e) {
      error = e.what();
    }
    // When nothing is missing, the run must end without error and with exactly one feature.
    if (c.missing.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(features().size(), 1u);
      continue;
    }
    EXPECT_NE(error.find("OK is not available"), std::string::npos) << error;
    for (const std::string& name : c.missing) EXPECT_NE(error.find("\"" + name + "\""), std::string::npos) << name;
    EXPECT_TRUE(features().empty());
    // A refused OK leaves the part's objects exactly as they were before the dialog ran.
    EXPECT_EQ(host::workPart().objects, before);
  }
}

// The committed feature keeps the hinge and pop-up points picked, and an
// edit hands them back: the pop-up check runs in the edit, and a pop-up
// point moved behind the hinge is reported there too.
TEST_F(PedproTest, AnEditHasThePickedPointsBackAndChecksThePopupPointAgainstTheHinge) {
  addObject("POPUP", 2, 0, {1300, -600, 1010});
  // POPUP lies 50 ahead of the hinge at X 1250, and POPUP_REAR 50 behind it, which the edit's
  // check must report.
  addObject("POPUP_REAR", 2, 0, {1200, -600, 1010});
  create(Json::array({withRequired({{"dialog", kTitle},
                                    {"set", {{"Select Hood face", Json::array({"HOOD"})},
                                             {"Specify Hinge Point", "HINGE"},
                                             {"Specify Pop-up Point", "POPUP"}}},
                                    {"do", "ok"}})}));
  ASSERT_EQ(features().size(), 1u);
  EXPECT_EQ(property("popupPoint"), "{point(1300,-600,1010),POPUP}");
  EXPECT_TRUE(messageLines().empty());
  // The edit switches to the rear point, answers the report it raises, then presses OK; the point
  // is still committed.
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"set", {{"Specify Pop-up Point", "POPUP_REAR"}}}},
                              press(kTitle),
                              {{"dialog", kTitle}, {"do", "ok"}}})),
            1);
  EXPECT_EQ(messageLines(), std::vector<std::string>{text(tessun::kPedproPopupBehindMessage)});
  // The edit dialog opened with the hinge block holding its picked object, not just its
  // coordinates.
  EXPECT_EQ(shownItem(kTitle, "Specify Hinge Point")["picked"], "HINGE");
  EXPECT_EQ(property("hingePoint"), "{point(1250,-600,945),HINGE}");
  EXPECT_EQ(property("popupPoint"), "{point(1200,-600,1010),POPUP_REAR}");
}

// A feature whose picked point was deleted since keeps the coordinates it
// was committed with; an older feature saved with coordinates only reads
// them back as a point given by coordinates.
TEST_F(PedproTest, AnEditOfAPointWhoseObjectIsGoneKeepsItsCoordinates) {
  create(Json::array({withRequired({{"dialog", kTitle}, {"set", {{"Specify Hinge Point", "HINGE"}}}, {"do", "ok"}})}));
  ASSERT_EQ(property("hingePoint"), "{point(1250,-600,945),HINGE}");
  // Marking the object not alive makes it unusable while it stays in the part's object map.
  for (auto& [tag, o] : host::session().model.parts.at(part_).objects)
    if (o.name == "HINGE") o.alive = false;
  EXPECT_EQ(edit(Json::array({{{"dialog", kTitle}, {"do", "ok"}}})), 1);
  const Json hinge = shownItem(kTitle, "Specify Hinge Point");
  EXPECT_EQ(hinge["value"], Json::array({1250.0, -600.0, 945.0}));
  EXPECT_FALSE(hinge.contains("picked"));
  // Without braces or a name: only the coordinates are committed once the object is gone.
  EXPECT_EQ(property("hingePoint"), "point(1250,-600,945)");
}

}  // namespace pedpro_dialog_test
