// The instrument panel visibility wizard's instrument panel step driven
// through the scripted user: the plane or faces it stores, the planes its
// filter takes, the plane it makes from the plane dialog and deletes again,
// the collector of changed faces, Next while nothing is chosen, and the
// check's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assembly_util.h"
#include "tests/wizard_fixture.h"
#include "host/select.h"
#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_ip_step_test {

using namespace ipvtest;
using namespace Corvane;

// The labels of the step's two choice toggles; a "set" answer naming one of them turns that choice
// on, and the stored option follows it.
const char* const kPlaneToggle = "Define Instrument Panel using a Plane";
const char* const kFacesToggle = "Define Instrument Panel using Faces";

// Fixture for the instrument panel step alone: each test gets the application built, reaches the
// step and its group through app, and can add faces, planes and assembly occurrences to pick.
class IpvPanel : public IpvWizard {
 protected:
  void SetUp() override {
    IpvWizard::SetUp();
    // build comes after the base setup, so every test can use app, group() and show() without
    // further preparation.
    build();
  }
  // A face of a part, a square of the size at x.
  tag_t face(const char* name, double x = 0, tag_t in = NULL_TAG) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.name = name;
    // Four corners of a 100 by 100 square starting at x; with x = 0, 200 and 400 the faces F1, F2
    // and F3 lie side by side without overlapping.
    e.data = {x, 0, 0, x + 100, 0, 0, x + 100, 100, 0, x, 100, 0};
    // With no part given the face goes into the work part, the case most tests want.
    return host::addObject(in ? in : part, e);
  }
  // A plane object of a part.
  tag_t plane(const char* name, tag_t in) {
    host::Entity e;
    e.type = 46;
    e.name = name;
    e.data = {0, 0, 1};
    return host::addObject(in, e);
  }
  // An object of another part as the assembly the work part is shown in
  // (as its component "IPV") shows it, through a component of that part:
  // an occurrence, which is not the work part's. A user picks it there.
  tag_t inAssembly(bool isPlane, const char* name) {
    // The assembly and its fixture component are made on the first call only; later calls add
    // further objects to the same fixture part.
    if (!other) {
      other = testutil::showWorkPartIn("assembly", "IPV");
      fixture = testutil::addComponentPart(other, "fixture", "FIXTURE", &fixtureComponent);
    }
    const tag_t prototype = isPlane ? plane(name, fixture) : face(name, 0, fixture);
    // The occurrence, not the prototype in the fixture part, is what is returned and what a
    // scripted pick of that name reaches.
    return testutil::addOccurrence(other, fixtureComponent, prototype, name);
  }

  // Shows the step's dialog once with the answers; its result.
  int show(const json& answers) {
    host::user().addAll(answers);
    int result = 0;
    // The step's dialog runs inside the scripted user, and uiMain's return value is the result.
    result = testutil::scripted([&] { return app->askStep(ZR_IPVWIZ_IP_GROUP, 0)->uiMain(); });
    // Each queued answer must be used up; a left-over one means the dialog closed before the
    // script expected, and the message names that answer.
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  // The step's dialog with one answer that must fail as a script error;
  // its text.
  std::string refused(const json& answer) {
    host::user().add(answer);
    try {
      // Unlike show, this call is not wrapped in the scripted user, so a refused answer reaches
      // the catch below as a ScriptError.
      app->askStep(ZR_IPVWIZ_IP_GROUP, 0)->uiMain();
    } catch (const host::ScriptError& e) {
      return e.what();
    }
    // An accepted answer yields the empty string, so the callers' search for the refusal text
    // fails and the test fails with it.
    return "";
  }
  static json dialog(json fields) {
    json a = {{"dialog", "Instrument Panel Step"}};
    // Fields are copied over the dialog title key, so a field named "dialog" would replace the
    // title.
    for (auto& [k, v] : fields.items()) a[k] = v;
    return a;
  }
  ZR_IPVWIZ_ip_group* group() { return app->askIPGroup(); }
  tag_t storedPlane() {
    // NULL_TAG is also the value the tests compare against when no plane is kept.
    tag_t p = NULL_TAG;
    group()->askIPplane(&p);
    return p;
  }
  bool temporary() {
    bool t = false;
    group()->askDefineTemp(&t);
    return t;
  }
  std::vector<tag_t> storedFaces() {
    int count = 0;
    tag_t* tags = nullptr;
    group()->askIPGraphics(&count, &tags);
    // The group's array is copied before SM_free releases it, so the vector owns its tags and a
    // count of zero gives an empty vector.
    std::vector<tag_t> out(tags, tags + count);
    SM_free(tags);
    return out;
  }
  tag_t collector() {
    tag_t c = NULL_TAG;
    group()->askIPCollector(&c);
    return c;
  }
  IP_Option_t option() {
    // Starts at the plane choice, the value the tests expect when nothing else is set.
    IP_Option_t o = IP_OPTION_PLANE;
    group()->askIPOption(&o);
    return o;
  }
  static tag_t named(const char* name) {
    // Scans every part of the session model and returns the first object with that name, so names
    // must be unique across parts; NULL_TAG when none matches.
    for (const auto& [tag, p] : host::session().model.parts)
      for (const auto& [t, e] : p.objects)
        if (e.name == name) return t;
    return NULL_TAG;
  }
  // Whether the picks of that name were accepted, in order.
  static std::vector<bool> accepted(const char* name) {
    std::vector<bool> out;
    for (const json& e : testutil::events("select"))
      if (e.contains("accepted") && e["select"] == name) out.push_back(e["accepted"].get<bool>());
    return out;
  }

  // The assembly, the fixture part and its component stay NULL_TAG until inAssembly first needs
  // them.
  tag_t other = NULL_TAG;
  tag_t fixture = NULL_TAG;
  tag_t fixtureComponent = NULL_TAG;
};

TEST_F(IpvPanel, ThePlaneFilterTakesPlanesOfTheWorkPartOnly) {
  face("F1");
  inAssembly(true, "FAR_PLANE");
  const struct {
    const char* pick;
    bool taken;
  } cases[] = {{kPanelPlane, true}, {"FAR_PLANE", false}, {"F1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    // Cleared before each case, so a plane kept by an earlier case cannot pass for this one's
    // pick.
    group()->setIPplane(NULL_TAG);
    // The dialog is cancelled, so what storedPlane reads afterwards was kept at the pick, not at
    // Next.
    show(json::array({dialog({{"select", {c.pick}}, {"do", "cancel"}})}));
    EXPECT_EQ(accepted(c.pick).back(), c.taken);
    EXPECT_EQ(storedPlane(), c.taken ? named(c.pick) : NULL_TAG);
    EXPECT_EQ(option(), IP_OPTION_PLANE);
  }
}

TEST_F(IpvPanel, PickingAnotherPlaneReplacesTheStoredOneAndDeselectingItLeavesNone) {
  const tag_t second = plane("SECOND", part);
  // Picking SECOND after the panel plane must replace it, since the group holds one plane.
  show(json::array({dialog({{"select", {kPanelPlane, "SECOND"}}, {"do", "cancel"}})}));
  EXPECT_EQ(accepted("SECOND"), std::vector<bool>({true}));
  EXPECT_EQ(storedPlane(), second);
  show(json::array({dialog({{"deselect", {"SECOND"}}, {"do", "cancel"}})}));
  // Deselecting the only stored plane leaves none rather than returning to the earlier one.
  EXPECT_EQ(storedPlane(), NULL_TAG);
}

TEST_F(IpvPanel, FacesAreStoredAsPickedAndDeselected) {
  const tag_t f1 = face("F1"), f2 = face("F2", 200), f3 = face("F3", 400);
  show(json::array({dialog({{"set", {{kFacesToggle, true}}}, {"select", {"F1", "F2", "F3"}}}),
                    dialog({{"deselect", {"F2"}}, {"do", "next"}})}));
  EXPECT_EQ(option(), IP_OPTION_FACES);
  // F2 was deselected, and F1 and F3 keep the order in which they were picked.
  EXPECT_EQ(storedFaces(), std::vector<tag_t>({f1, f3}));
  (void)f2;
}

TEST_F(IpvPanel, TheFaceCollectorIsRemadeOnlyWhenTheFacesChangedAndAllLieInTheWorkPart) {
  const tag_t f1 = face("F1"), f2 = face("F2", 200);
  face("F3", 400);
  inAssembly(false, "FAR");
  const struct {
    const char* what;
    json answers;
    bool kept;  // the old collector stays
    bool made;  // a new collector replaces it
  } cases[] = {
      {"unchanged", json::array({dialog({{"do", "next"}})}), true, false},
      {"a face of the work part added", json::array({dialog({{"select", {"F3"}}, {"do", "next"}})}), false, true},
      {"a face of the assembly added", json::array({dialog({{"select", {"FAR"}}, {"do", "next"}})}), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new collector over F1 and F2, stored as a finished run would leave
    // it.
    const tag_t old = collectorOf({f1, f2});
    group()->setIPOption(IP_OPTION_FACES);
    tag_t faces[] = {f1, f2};
    group()->setIPGraphics(2, faces);
    group()->setIPCollector(old);
    show(c.answers);
    // The dialog showed the collector's faces.
    const std::vector<json> lit = testutil::events("highlight");
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit.front()["highlight"], json::array({f1, f2}));
    // Cleared so that the next case's first highlight event comes from its own dialog and not from
    // this one's.
    host::session().transcript.clear();
    EXPECT_EQ(collector() == old, c.kept);
    EXPECT_EQ(alive(old), c.kept);
    // In the assembly case kept and made are both false, so the collector must read as NULL_TAG.
    EXPECT_EQ(collector() != old && collector() != NULL_TAG, c.made);
    if (c.made) {
      EXPECT_EQ(host::findObject(collector())->type, host::kTypeSmartCollector);
    }
  }
}

TEST_F(IpvPanel, EachChoiceKeepsItsSelectionAndOnlyFacesUseTheCollectors) {
  const tag_t f1 = face("F1");
  // One plane pick, a switch to faces with one face pick, then a switch back to the plane and
  // Next.
  show(json::array({dialog({{"select", {kPanelPlane}}}), dialog({{"set", {{kFacesToggle, true}}}, {"select", {"F1"}}}),
                    dialog({{"set", {{kPlaneToggle, true}}}, {"do", "next"}})}));
  EXPECT_EQ(option(), IP_OPTION_PLANE);
  EXPECT_EQ(storedPlane(), named(kPanelPlane));
  EXPECT_EQ(storedFaces(), std::vector<tag_t>({f1}));
  std::vector<std::string> collectors;
  for (const json& e : testutil::events("collectors")) collectors.push_back(e["collectors"]);
  // The collectors are switched on for the faces choice and off again when the plane is chosen.
  EXPECT_EQ(collectors, std::vector<std::string>({"on", "off"}));
  // Back on the plane, the selection shows the plane again.
  const std::vector<json> lit = testutil::events("highlight");
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(lit.back()["highlight"], json::array({named(kPanelPlane)}));
  // The plane function belongs to the plane choice.
  show(json::array({dialog({{"set", {{kFacesToggle, true}}}}), dialog({{"do", "cancel"}})}));
  json button;
  for (const json& i : lastItems("Instrument Panel Step"))
    if (i.value("name", std::string()) == "plane function") button = i;
  // The default of true makes a missing button fail the check.
  EXPECT_EQ(button.value("sensitive", true), false);
}

TEST_F(IpvPanel, NextWaitsForSomethingChosenUnderTheCurrentChoice) {
  const struct {
    const char* what;
    bool planeStored;
    json answer;
  } cases[] = {
      {"no plane", false, dialog({{"do", "next"}})},
      {"no faces, a plane stored", true, dialog({{"set", {{kFacesToggle, true}}}, {"do", "next"}})},
      {"the plane deselected", true, dialog({{"deselect", {kPanelPlane}}, {"do", "next"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    group()->setIPplane(c.planeStored ? named(kPanelPlane) : NULL_TAG);
    group()->setIPOption(IP_OPTION_PLANE);
    // The refusal text must contain the Next message; an empty string from refused fails here.
    EXPECT_NE(refused(c.answer).find("Next is not available"), std::string::npos);
  }
}

TEST_F(IpvPanel, ThePlaneDialogMakesAPlaneThatGoesWhenAnotherIsChosen) {
  show(json::array({dialog({{"do", "press:plane function"}}),
                    {{"plane", {{"origin", {1000, 0, 650}}, {"normal", {0, 0, 2}}}}}}));
  const tag_t made = storedPlane();
  ASSERT_NE(made, NULL_TAG);
  // The flag marks the plane as made by the wizard, which quit and the next choice delete.
  EXPECT_TRUE(temporary());
  const host::Entity* e = host::findObject(made);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->part, part);
  // Only the origin is checked; the normal given is not unit length, and its direction is not
  // tested here.
  EXPECT_EQ(std::vector<double>(e->pos, e->pos + 3), std::vector<double>({1000, 0, 650}));
  // A second plane from the dialog replaces the first, which goes at once.
  show(json::array({dialog({{"do", "press:plane function"}}),
                    {{"plane", {{"origin", {900, 0, 600}}, {"normal", {1, 0, 0}}}}}}));
  const tag_t second = storedPlane();
  EXPECT_NE(second, made);
  // The first plane either leaves the model or stays with its alive flag cleared.
  EXPECT_TRUE(host::findObject(made) == nullptr || !host::findObject(made)->alive);
  // Picking a plane of the part deletes the made one too.
  show(json::array({dialog({{"select", {kPanelPlane}}, {"do", "next"}})}));
  EXPECT_EQ(storedPlane(), named(kPanelPlane));
  // A plane of the part clears the temporary flag, so it is not deleted later.
  EXPECT_FALSE(temporary());
  EXPECT_TRUE(host::findObject(second) == nullptr || !host::findObject(second)->alive);
}

TEST_F(IpvPanel, ThePlaneDialogTakesExistingPlanesOfTheWorkPartAndIgnoresACancel) {
  inAssembly(true, "FAR_PLANE");
  const struct {
    const char* what;
    json answer;
    const char* stored;  // the plane stored after, null: none
    bool warned;
  } cases[] = {
      {"a plane of the work part", {{"select", kPanelPlane}}, kPanelPlane, false},
      {"a plane of another part", {{"select", "FAR_PLANE"}}, nullptr, true},
      {"cancelled", "cancel", kPanelPlane, false},
  };
  // The part's plane is kept first, so a cancel must leave it and a rejected plane must clear it.
  group()->setIPplane(named(kPanelPlane));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that messages() lists only this case's warning.
    host::session().transcript.clear();
    json answers = json::array({dialog({{"do", "press:plane function"}}), {{"plane", c.answer}}});
    // The warning is answered only where it is expected, or show's check for unused answers fails.
    if (c.warned) answers.push_back({{"message", "Plane in Assembly Context"}, {"press", "OK"}});
    show(answers);
    EXPECT_EQ(storedPlane(), c.stored ? named(c.stored) : NULL_TAG);
    EXPECT_FALSE(temporary());
    if (c.warned) {
      EXPECT_EQ(testutil::messages(), std::vector<testutil::Message>({{"Plane in Assembly Context",
                                                                       {"Only the existing plane in work part is supported."}}}));
    }
    // A case that cleared the plane restores it for the next one.
    if (!c.stored) group()->setIPplane(named(kPanelPlane));
  }
}

TEST_F(IpvPanel, TheCheckWantsThePlaneOrFacesOfTheChoice) {
  const tag_t f1 = face("F1");
  const struct {
    const char* what;
    IP_Option_t option;
    tag_t plane;
    int faces;
    bool passes;
  } cases[] = {
      {"a plane", IP_OPTION_PLANE, 101, 0, true},         {"no plane, faces stored", IP_OPTION_PLANE, 0, 1, false},
      {"faces", IP_OPTION_FACES, 0, 1, true},             {"no faces, a plane stored", IP_OPTION_FACES, 101, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host::session().transcript.clear();
    group()->setIPOption(c.option);
    group()->setIPplane(c.plane);
    tag_t faces[] = {f1};
    // The same one-face array serves every case; a count of zero stores no faces.
    group()->setIPGraphics(c.faces, faces);
    // Only a failing check shows the "No selection" message, so only then is an answer queued.
    if (!c.passes) host::user().add({{"message", "No selection"}, {"press", "OK"}});
    // The cast reaches the step's askResult, which the base step type does not offer here.
    auto* step = static_cast<ZR_IPVWIZ_ip_step*>(app->askStep(ZR_IPVWIZ_IP_GROUP, 0));
    group()->apply();
    EXPECT_EQ(step->askResult(), c.passes);
    // The status reads true whether or not the check passes; only the result and the session
    // status differ.
    EXPECT_TRUE(step->askStatus());
    EXPECT_EQ(host::session().status, c.passes ? "" : "No selection");
    if (!c.passes) {
      EXPECT_EQ(testutil::messages(),
                std::vector<testutil::Message>({{"No selection", {"No instrument panel selected."}}}));
    }
  }
}

// Whole runs: a made plane goes with a cancelled run, and an edit that is
// finished keeps it.
TEST_F(IpvPanel, ACancelledRunDeletesThePlaneItMade) {
  eyellipse("eye_a");
  const host::Model before = host::session().model;
  // The run makes a plane in the panel step, goes Next, then cancels on the steering wheel type
  // step.
  run(concat({toPanel(), dialog({{"do", "press:plane function"}}),
              json::array({{{"plane", {{"origin", {1000, 0, 650}}, {"normal", {0, 0, 1}}}}}}),
              step("Instrument Panel Step", "next"), step("Steering Wheel Type Step", "cancel")}));
  // The whole model equals the copy taken before, so the made plane and the run's other changes
  // are gone.
  EXPECT_TRUE(host::session().model == before);
  std::vector<std::string> shown = shownSteps();
  // The panel step appears twice: once for the press of the plane function and once more for Next
  // after the plane dialog.
  EXPECT_EQ(shown, std::vector<std::string>({"WelcomeStep", "Eyellipse Step", "Instrument Panel Step",
                                             "Instrument Panel Step", "Steering Wheel Type Step"}));
}

// A plane dialog or plane creation that fails ends the run as a reported
// failure, the part as it was.
TEST_F(IpvPanel, AFailedPlaneDialogOrPlaneEndsTheRunReportedAndUndone) {
  const struct {
    const char* call;
    bool asked;  // whether the user sees the plane dialog
  } cases[] = {{"HK_UI_specify_plane", false}, {"HK_MODL_create_plane", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Each case starts from a new session, so the first case's failure cannot affect the second.
    start(0);
    eyellipse("eye_a");
    const host::Model before = host::session().model;
    // The named host call fails with code 77, the code the report must carry.
    host::armFault({c.call, 77, 1, 1, "return"});
    json answers = concat({toPanel(), dialog({{"do", "press:plane function"}})});
    if (c.asked) answers.push_back({{"plane", {{"origin", {1000, 0, 650}}, {"normal", {0, 0, 1}}}}});
    run(answers);
    const std::vector<json> reported = testutil::events("exception");
    // Exactly one exception is reported per failure, carrying the failed call's code.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 77);
    EXPECT_TRUE(host::session().model == before);
  }
}

}  // namespace ipvwiz_ip_step_test
