// Tests of the eyellipse welcome and standard steps: the welcome toggle and
// its check, the standard step's revision lists and their reactions, what
// the step stores, the edit-mode warning, the old-standard check, and the
// two groups' apply, availability and navigator action.
#include "eyellipse/zr_elwiz_standard.h"
#include "eyellipse/zr_elwiz_welcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_non_associate.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "tests/eyellipse/elwiz_test_util.h"

namespace welcome_standard_test {

using Corvane::ZR_ELWIZ_app;
using Corvane::ZR_WIZ_design_step;

using json = nlohmann::ordered_json;
using elwiz_test::itemNamed;
using elwiz_test::Message;
using elwiz_test::shownItems;
using elwiz_test::titledMessages;

// Only the first entry, the intro sentence, is compared with the welcome dialog.
const char* kWelcomeIntro[] = {
    "This wizard helps you to create and manage SAE defined eyellipse, head contours and EEC vision points.", ""};

// The first four groups of the wizard with their steps, as the wizard
// builds them.
class ElwizStandard : public ::testing::Test {
 protected:
  // Each test starts from a fresh session, part and app. Steps are fetched by group and index: the
  // welcome group 0 holds the welcome and non-associate steps, followed by the standard (1), class
  // (2) and class A (3) groups.
  void SetUp() override {
    host::resetSession();
    host::newPart("t", 0);
    app = ZR_ELWIZ_create_app(0);
    welcomeGroup = app->askWelcomeGroup();
    standardGroup = app->askStandardGroup();
    classGroup = app->askClassGroup();
    welcome = dynamic_cast<Corvane::ZR_ELWIZ_welcome_step*>(app->askStep(0, 0));
    nonAssociate = dynamic_cast<Corvane::ZR_ELWIZ_non_associate_step*>(app->askStep(0, 1));
    standard = dynamic_cast<Corvane::ZR_ELWIZ_standard_step*>(app->askStep(1, 0));
    classStep = dynamic_cast<Corvane::ZR_ELWIZ_para_class_step*>(app->askStep(2, 0));
    classA = dynamic_cast<Corvane::ZR_ELWIZ_para_class_a_step*>(app->askStep(3, 0));

    // The start has name eyellipse1 at index 0 and no outputs chosen. The rec options are cleared
    // so first visits show nothing chosen unless a test sets them.
    int noOptions[3] = {0, 0, 0};
    standardGroup->setStandardOptions("eyellipse1", 0);
    standardGroup->setEyeHeadOptions(noOptions);
    rec = ZR_ELWIZ_ask_default_parameters();
    rec->option_eye = 0;
    rec->option_head = 0;
    rec->option_eec = 0;
    rec->eyellipse_type = 4;
  }
  void TearDown() override { OM_delete_object(app); }

  // Option order is eyellipse, head contour, EEC points.
  void setOptions(int eye, int head, int eec) {
    int options[3] = {eye, head, eec};
    standardGroup->setEyeHeadOptions(options);
  }
  // The stored index is what closing writes: JUN1997 and APR1997 give 1 and OCT1985 gives 2, as
  // the closing cases show.
  int storedStandard() {
    char name[133];
    int value = -1;
    standardGroup->askStandardOptions(name, &value);
    return value;
  }
  std::string storedName() {
    char name[133];
    int value = -1;
    standardGroup->askStandardOptions(name, &value);
    return name;
  }
  std::vector<int> storedOptions() {
    int options[3];
    standardGroup->askEyeHeadOptions(options);
    return {options[0], options[1], options[2]};
  }
  // A first visit of the standard step over these defaults, with a clean
  // transcript.
  void startFirstVisit(int eye, int head, int eec, int type) {
    host::session().transcript = json::array();
    // Unvisited status makes the step read rec instead of the stored options.
    standard->setStatus(false);
    rec->option_eye = eye;
    rec->option_head = head;
    rec->option_eec = eec;
    rec->eyellipse_type = type;
  }
  int runStandard() {
    // The standard step is made current so it runs as group 1's step.
    app->setCurrentStepAt(1, 0);
    return standard->uiMain();
  }
  int runWelcome() {
    app->setCurrentStepAt(0, 0);
    return welcome->uiMain();
  }


  ZR_ELWIZ_app* app = nullptr;
  Corvane::ZR_ELWIZ_wel_group* welcomeGroup = nullptr;
  Corvane::ZR_ELWIZ_sd_group* standardGroup = nullptr;
  Corvane::ZR_ELWIZ_para_class_group* classGroup = nullptr;
  Corvane::ZR_ELWIZ_welcome_step* welcome = nullptr;
  Corvane::ZR_ELWIZ_non_associate_step* nonAssociate = nullptr;
  Corvane::ZR_ELWIZ_standard_step* standard = nullptr;
  Corvane::ZR_ELWIZ_para_class_step* classStep = nullptr;
  Corvane::ZR_ELWIZ_para_class_a_step* classA = nullptr;
  ZR_ELWIZ_param_s* rec = nullptr;
};

const char* kToggle = "Create a non-associate Eye/Head geometry";

// ---------------------------------------------------------------------------
// Welcome step.

TEST_F(ElwizStandard, WelcomeStoresTheToggleAndShowsItAgainOnlyWhileChecked) {
  struct Case {
    const char* id;
    bool checkResult;
    bool stored;
    bool shown;
  };
  // The stored toggle is shown only while the step's last check passed. The answer then flips the
  // shown value, and next stores the flipped value.
  const Case cases[] = {
      {"checked, stored on", true, true, true},
      {"checked, stored off", true, false, false},
      {"unchecked shows the built value", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    welcomeGroup->setNonAssociate(c.stored);
    welcome->setResult(c.checkResult);
    welcome->setStatus(false);
    // Status and readiness are cleared so the run must set both again.
    welcomeGroup->setReadyForApply(false);
    host::user().add({{"dialog", "Welcome"}, {"set", {{kToggle, !c.shown}}}, {"do", "next"}});
    EXPECT_EQ(runWelcome(), MT_NEXT);
    EXPECT_EQ(itemNamed(shownItems(0), kToggle)["value"], c.shown);
    // The local starts opposite the expected stored value, so the assertion proves askNonAssociate
    // wrote it.
    bool stored = c.shown;
    welcomeGroup->askNonAssociate(&stored);
    EXPECT_EQ(stored, !c.shown);
    EXPECT_TRUE(welcome->askStatus());
    EXPECT_TRUE(welcomeGroup->askReadyForApply());
    EXPECT_EQ(host::session().prompt, "Choose next to begin");
    EXPECT_EQ(app->askCurrentDialogData() != nullptr, true);
  }
}

TEST_F(ElwizStandard, WelcomeItemsAreTheThreeTextsAndTheToggle) {
  host::user().add({{"dialog", "Welcome"}, {"do", "next"}});
  runWelcome();
  json items = shownItems(0);
  // Six items: the intro, a separator, three texts for the three outputs and the toggle, which
  // starts off.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]["text"], kWelcomeIntro[0]);
  EXPECT_EQ(items[1]["kind"], "separator");
  EXPECT_EQ(items[2]["text"],
            "The eyellipses are developed by the statistical analysis of photogrammetric data of the drivers' eye "
            "locations. The result meets the recommendations of SAE J941 Sep2002, Jun1997 and Oct1985.");
  EXPECT_EQ(items[3]["text"],
            "Head contours are useful in establishing accommodation requirements for head space. The result "
            "meets recommendations of SAE J1052 Aug02 and Apr97.");
  EXPECT_EQ(items[4]["text"],
            "The EEC Vision Points( V, P and E) are used for verifying compliance with the field of vision "
            "requirements. The result meets recommendations of EEC 77/649.");
  EXPECT_EQ(items[5]["kind"], "toggle");
  EXPECT_EQ(items[5]["value"], false);
}

// In edit mode the toggle is hidden and off, and the stored wish is cleared even though it was set
// and the check had passed.
TEST_F(ElwizStandard, WelcomeToggleIsHiddenAndOffInEditMode) {
  app->setEdit(true);
  welcomeGroup->setNonAssociate(true);
  welcome->setResult(true);
  host::user().add({{"dialog", "Welcome"}, {"do", "next"}});
  runWelcome();
  json toggle = itemNamed(shownItems(0), kToggle);
  EXPECT_EQ(toggle["visible"], false);
  EXPECT_EQ(toggle["value"], false);
  bool stored = true;
  welcomeGroup->askNonAssociate(&stored);
  EXPECT_FALSE(stored);
  EXPECT_TRUE(app->askDialogDefinition()->da2);
}

// Even with reporting off, an unvisited step shows the message. A visited step passes without
// adding another.
TEST_F(ElwizStandard, WelcomeCheckNeedsAVisit) {
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  EXPECT_FALSE(welcome->check_input(false));
  ASSERT_EQ(titledMessages().size(), 1u);
  EXPECT_EQ(titledMessages()[0].title, "Input Validation");
  EXPECT_EQ(titledMessages()[0].lines, std::vector<std::string>{"No parameters entered for the Welcome Step."});
  welcome->setStatus(true);
  EXPECT_TRUE(welcome->check_input(true));
  EXPECT_EQ(titledMessages().size(), 1u);
}

// Apply checks the welcome step only while it is current: unvisited it fails, visited it passes.
TEST_F(ElwizStandard, WelcomeGroupApplyChecksOnlyItsOwnCurrentStep) {
  host::user().lenient = true;
  welcome->setResult(true);
  app->setCurrentStepAt(0, 0);
  welcomeGroup->apply();
  EXPECT_FALSE(welcome->askResult());

  welcome->setStatus(true);
  welcomeGroup->apply();
  EXPECT_TRUE(welcome->askResult());

  // Another group's step is current: nothing is checked.
  welcome->setStatus(false);
  // With a standard-group step current, apply keeps the earlier true result although the welcome
  // step is now unvisited.
  app->setCurrentStepAt(1, 0);
  welcomeGroup->apply();
  EXPECT_TRUE(welcome->askResult());
  EXPECT_TRUE(welcomeGroup->isAvailable());
}

TEST_F(ElwizStandard, WelcomeGroupAccessorsKeepTheirValues) {
  welcomeGroup->setCreateType(1);
  welcomeGroup->setEyellipse("EYELLIPSE(3)", "eyellipse_3");
  int createType = 0;
  welcomeGroup->askCreateType(&createType);
  char feature[133], instance[133];
  welcomeGroup->askEyellipse(feature, instance);
  EXPECT_EQ(createType, 1);
  EXPECT_STREQ(feature, "EYELLIPSE(3)");
  EXPECT_STREQ(instance, "eyellipse_3");
}

// ---------------------------------------------------------------------------
// Standard step: opening.

TEST_F(ElwizStandard, FirstVisitShowsTheDefaults) {
  struct Case {
    const char* id;
    int eye, head, eec, type;
    std::vector<std::string> j941;
    json j941Selected, j1052Selected;
    bool j941Sensitive, j1052Sensitive, eecSensitive;
  };
  // A first visit selects its revision from rec. OCT1985 stays in the J941 list only while neither
  // head contour nor EEC is chosen, so OCT1985 with EEC falls back to SEP2002. Each revision list
  // is editable only while its output is chosen, and the EEC list always shows 77/649.
  const Case cases[] = {
      {"OCT1985 eyellipse only", 1, 0, 0, 1, {"SEP2002", "JUN1997", "OCT1985"}, "OCT1985", nullptr, true, false,
       false},
      {"JUN1997 class B with head", 1, 1, 0, 6, {"SEP2002", "JUN1997"}, "JUN1997", "APR1997", true, true, false},
      {"OCT1985 with EEC becomes SEP2002", 0, 0, 1, 5, {"SEP2002", "JUN1997"}, "SEP2002", "AUG2002", false, false,
       true},
      {"nothing chosen", 0, 0, 0, 3, {"SEP2002", "JUN1997", "OCT1985"}, "SEP2002", "AUG2002", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    startFirstVisit(c.eye, c.head, c.eec, c.type);
    host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
    runStandard();
    json items = shownItems(0);
    json j941 = itemNamed(items, "Revision");
    json j1052 = itemNamed(items, "Revision#2");
    json eec = itemNamed(items, "Revision#3");
    EXPECT_EQ(itemNamed(items, "Eyellipse(SAE J941)")["value"], c.eye == 1);
    EXPECT_EQ(itemNamed(items, "Head Position Contour(SAE J1052)")["value"], c.head == 1);
    EXPECT_EQ(itemNamed(items, "EEC Vision Points")["value"], c.eec == 1);
    EXPECT_EQ(j941["choices"].get<std::vector<std::string>>(), c.j941);
    // value("value", json()) gives null when nothing is selected, matching the nullptr cases.
    EXPECT_EQ(j941.value("value", json()), c.j941Selected);
    EXPECT_EQ(j1052.value("value", json()), c.j1052Selected);
    EXPECT_EQ(eec["value"], "77/649");
    // A missing sensitive key counts as editable.
    EXPECT_EQ(j941.value("sensitive", true), c.j941Sensitive);
    EXPECT_EQ(j1052.value("sensitive", true), c.j1052Sensitive);
    EXPECT_EQ(eec.value("sensitive", true), c.eecSensitive);
    EXPECT_EQ(host::session().prompt, "Choose what to create and choose an standard");
  }
}

TEST_F(ElwizStandard, ItemsFollowTheLayoutAndTheWindowIsNarrowedAfterwards) {
  host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
  runStandard();
  json items = shownItems(0);
  ASSERT_EQ(items.size(), 13u);
  const char* kinds[] = {"label", "separator", "group",  "label", "label", "toggle",   "list",
                         "toggle", "list",     "toggle", "list",  "end_group", "label"};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[3]["text"], "Standard");
  EXPECT_EQ(items[4]["text"], "Revision");
  EXPECT_EQ(items[12]["text"],
            "Note: If selected, the revision of head position contour (SAE J1052) must be at the same year as that "
            "of Eyellipse (SAE J941).");
  EXPECT_EQ(items[8]["choices"], json({"AUG2002", "APR1997"}));
  // The size is read after the run, so it is what the step leaves in the dialog definition.
  EXPECT_EQ(app->askDialogDefinition()->width, 160);
  EXPECT_EQ(app->askDialogDefinition()->height, 14);
}

// A visited step shows stored index 1 in both lists (JUN1997, APR1997) and the stored toggles. The
// J941 list is insensitive because the eyellipse option is off.
TEST_F(ElwizStandard, SecondVisitShowsTheStoredChoice) {
  standard->setStatus(true);
  standardGroup->setStandardOptions("EYELLIPSE", 1);
  setOptions(0, 1, 1);
  host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
  runStandard();
  json items = shownItems(0);
  EXPECT_EQ(itemNamed(items, "Revision")["value"], "JUN1997");
  EXPECT_EQ(itemNamed(items, "Revision#2")["value"], "APR1997");
  EXPECT_EQ(itemNamed(items, "Revision")["sensitive"], false);
  EXPECT_EQ(itemNamed(items, "Head Position Contour(SAE J1052)")["value"], true);
}

// ---------------------------------------------------------------------------
// Standard step: reactions. Each case is a run of answers; after each the
// next showing of the dialog is compared.

struct Shown {
  // What the last showing must hold: J941 choices and selection, J1052 selection, head toggle, and
  // whether the J1052 and EEC lists are editable.
  std::vector<std::string> j941;
  json j941Selected;
  json j1052Selected;
  bool headOn;
  bool j1052Sensitive;
  bool eecSensitive;
};

TEST_F(ElwizStandard, ReactionsKeepTheListsInStep) {
  struct Case {
    const char* id;
    int eye, head, eec, type;
    std::vector<json> sets;  // one answer each
    Shown after;             // what the dialog shows after the last set
  };
  const std::vector<std::string> all = {"SEP2002", "JUN1997", "OCT1985"};
  const std::vector<std::string> two = {"SEP2002", "JUN1997"};
  // Turning head contour or EEC on drops OCT1985 and moves an OCT1985 selection to SEP2002, while
  // JUN1997 stays. Turning it off again restores OCT1985 once, not twice, unless EEC still holds
  // it away. Choosing a revision in one list moves the other to the same year.
  const Case cases[] = {
      {"head on removes OCT1985 and moves to SEP2002", 1, 0, 0, 1,
       {{{"Head Position Contour(SAE J1052)", true}}},
       {two, "SEP2002", "AUG2002", true, true, false}},
      {"head on keeps a JUN1997 choice", 1, 0, 0, 2,
       {{{"Head Position Contour(SAE J1052)", true}}},
       {two, "JUN1997", "APR1997", true, true, false}},
      {"head on and off brings OCT1985 back once", 1, 0, 0, 2,
       {{{"Head Position Contour(SAE J1052)", true}}, {{"Head Position Contour(SAE J1052)", false}}},
       {all, "JUN1997", "APR1997", false, false, false}},
      {"EEC on and off brings OCT1985 back once", 1, 0, 0, 1,
       {{{"EEC Vision Points", true}}, {{"EEC Vision Points", false}}},
       {all, "SEP2002", nullptr, false, false, false}},
      {"head off keeps OCT1985 away while EEC is on", 1, 1, 1, 3,
       {{{"Head Position Contour(SAE J1052)", false}}},
       {two, "SEP2002", "AUG2002", false, false, true}},
      {"choosing OCT1985 switches the head contour off", 1, 0, 0, 2,
       {{{"Head Position Contour(SAE J1052)", true}}, {{"Head Position Contour(SAE J1052)", false}},
        {{"Revision", "OCT1985"}}},
       {all, "OCT1985", "APR1997", false, false, false}},
      {"APR1997 moves the J941 list to JUN1997", 1, 1, 0, 3,
       {{{"Revision#2", "APR1997"}}},
       {two, "JUN1997", "APR1997", true, true, false}},
      {"JUN1997 moves the J1052 list to APR1997", 1, 1, 0, 3,
       {{{"Revision", "JUN1997"}}},
       {two, "JUN1997", "APR1997", true, true, false}},
      {"J941 on without a J1052 revision starts both at SEP2002", 0, 0, 0, 1,
       {{{"Eyellipse(SAE J941)", true}}},
       {all, "SEP2002", "AUG2002", false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    startFirstVisit(c.eye, c.head, c.eec, c.type);
    // Each set is its own answer, so the dialog is shown once per set before the cancel, and
    // shownItems with the set count picks the last showing.
    for (const json& set : c.sets) host::user().add({{"dialog", "Name & Standard"}, {"set", set}});
    host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
    runStandard();
    json items = shownItems(static_cast<int>(c.sets.size()));
    json j941 = itemNamed(items, "Revision");
    json j1052 = itemNamed(items, "Revision#2");
    EXPECT_EQ(j941["choices"].get<std::vector<std::string>>(), c.after.j941);
    EXPECT_EQ(j941.value("value", json()), c.after.j941Selected);
    EXPECT_EQ(j1052.value("value", json()), c.after.j1052Selected);
    EXPECT_EQ(itemNamed(items, "Head Position Contour(SAE J1052)")["value"], c.after.headOn);
    EXPECT_EQ(j1052.value("sensitive", true), c.after.j1052Sensitive);
    EXPECT_EQ(itemNamed(items, "Revision#3").value("sensitive", true), c.after.eecSensitive);
  }
}

TEST_F(ElwizStandard, EecOffClearsItsListSelection) {
  rec->option_eec = 1;
  host::user().add({{"dialog", "Name & Standard"}, {"set", {{"EEC Vision Points", false}}}});
  host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
  runStandard();
  json eec = itemNamed(shownItems(1), "Revision#3");
  // Turning EEC off removes the list's selection and makes it insensitive.
  EXPECT_FALSE(eec.contains("value"));
  EXPECT_EQ(eec["sensitive"], false);
}

// ---------------------------------------------------------------------------
// Standard step: closing.

TEST_F(ElwizStandard, ClosingStoresNameStandardAndOptions) {
  struct Case {
    const char* id;
    json set;
    int standardAfter;
    std::string nameAfter;
    std::vector<int> options;
  };
  // Closing stores the index: 1 for JUN1997 or APR1997 and 2 for OCT1985, with the name EYELLIPSE.
  // With EEC points alone, the stored name eyellipse1 and index 2 stay as they were.
  const Case cases[] = {
      {"eyellipse JUN1997", {{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}, 1, "EYELLIPSE", {1, 0, 0}},
      {"head contour only takes the J1052 list",
       {{"Head Position Contour(SAE J1052)", true}, {"Revision#2", "APR1997"}}, 1, "EYELLIPSE", {0, 1, 0}},
      {"EEC points only keep the stored standard", {{"EEC Vision Points", true}}, 2, "eyellipse1", {0, 0, 1}},
      {"eyellipse OCT1985", {{"Eyellipse(SAE J941)", true}, {"Revision", "OCT1985"}}, 2, "EYELLIPSE", {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    standard->setStatus(false);
    // Each case starts from eyellipse1 at index 2, so any change the run makes shows.
    standardGroup->setStandardOptions("eyellipse1", 2);
    standardGroup->setReadyForApply(false);
    rec->eyellipse_type = 1;
    host::user().add({{"dialog", "Name & Standard"}, {"set", c.set}, {"do", "next"}});
    EXPECT_EQ(runStandard(), MT_NEXT);
    EXPECT_EQ(storedStandard(), c.standardAfter);
    EXPECT_EQ(storedName(), c.nameAfter);
    EXPECT_EQ(storedOptions(), c.options);
    EXPECT_TRUE(standard->askStatus());
    EXPECT_TRUE(standardGroup->askReadyForApply());
  }
}

// Moving from index 0 to 1 clears the class step's status and result and the class A step's
// status. The welcome and standard steps keep theirs.
TEST_F(ElwizStandard, AChangedStandardClearsTheLaterSteps) {
  standardGroup->setStandardOptions("eyellipse1", 0);
  classStep->setStatus(true);
  classStep->setResult(true);
  classA->setStatus(true);
  welcome->setStatus(true);
  host::user().add({{"dialog", "Name & Standard"},
                    {"set", {{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}},
                    {"do", "next"}});
  runStandard();
  EXPECT_EQ(storedStandard(), 1);
  EXPECT_FALSE(classStep->askStatus());
  EXPECT_FALSE(classStep->askResult());
  EXPECT_FALSE(classA->askStatus());
  EXPECT_TRUE(welcome->askStatus());
  EXPECT_TRUE(standard->askStatus());
}

TEST_F(ElwizStandard, TheSameStandardKeepsTheLaterSteps) {
  // Choosing JUN1997 again over stored index 1 leaves the later steps as they are.
  standardGroup->setStandardOptions("eyellipse1", 1);
  classStep->setStatus(true);
  host::user().add({{"dialog", "Name & Standard"},
                    {"set", {{"Eyellipse(SAE J941)", true}, {"Revision", "JUN1997"}}},
                    {"do", "next"}});
  runStandard();
  EXPECT_TRUE(classStep->askStatus());
}

TEST_F(ElwizStandard, EditModeWarnsOnlyWhenTheRevisionDiffers) {
  struct Case {
    const char* id;
    json set;
    bool warned;
  };
  // The stored standard is index 1 with eyellipse and head contour on. In edit mode, picking the
  // same JUN1997 is silent. Any other revision in either list brings the Change Standard warning
  // and clears the class step's status.
  const Case cases[] = {
      {"same J941 revision", {{"Revision", "JUN1997"}}, false},
      {"other J941 revision", {{"Revision", "SEP2002"}}, true},
      {"other J1052 revision", {{"Revision#2", "AUG2002"}}, true},
  };
  app->setEdit(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    standard->setStatus(true);
    standardGroup->setStandardOptions("eyellipse_7", 1);
    setOptions(1, 1, 0);
    classStep->setStatus(true);
    host::user().add({{"dialog", "Name & Standard"}, {"set", c.set}});
    // The warning's answer is queued after the set that causes it and before the cancel.
    if (c.warned) host::user().add({{"message", "Change Standard"}, {"press", "OK"}});
    host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
    runStandard();
    if (c.warned) {
      ASSERT_EQ(titledMessages().size(), 1u);
      EXPECT_EQ(titledMessages()[0].lines,
                (std::vector<std::string>{"If you change the standard associated with this eyellipse,",
                                          "all parameters used to define the eyellipse are reset to",
                                          "default values."}));
    } else {
      EXPECT_TRUE(titledMessages().empty());
    }
    EXPECT_EQ(classStep->askStatus(), !c.warned);
  }
}

TEST_F(ElwizStandard, CreateModeNeverWarns) {
  // Without setEdit, a different revision on a visited step shows no message.
  standard->setStatus(true);
  standardGroup->setStandardOptions("eyellipse1", 1);
  setOptions(1, 0, 0);
  host::user().add({{"dialog", "Name & Standard"}, {"set", {{"Revision", "SEP2002"}}}});
  host::user().add({{"dialog", "Name & Standard"}, {"do", "cancel"}});
  runStandard();
  EXPECT_TRUE(titledMessages().empty());
}

// ---------------------------------------------------------------------------
// Standard step: check.

TEST_F(ElwizStandard, CheckInputByCase) {
  struct Case {
    const char* id;
    bool status;
    std::vector<int> options;
    int standardIndex;
    bool report;
    const char* press;  // answer to "Choose Old Standard?", or null
    bool result;
    std::vector<std::string> messageLines;  // of an "Input Validation" error
    std::string status_text;
  };
  const std::string old97 =
      "You have chosen an old standard for the eyellipse (Jun 1997 SAE J941) and/or the head contour (APR 1997 SAE "
      "J1052)";
  const std::string old85 = "You have chosen an old standard for the eyellipse (Oct 1985 SAE J941)";
  // An unvisited step fails, and a visited one with no output chosen fails with two lines. EEC
  // alone and unreported checks pass. JUN1997 passes and sets the status line to old97. OCT1985
  // also asks Choose Old Standard?, where Yes passes and No fails.
  const Case cases[] = {
      {"not visited", false, {1, 0, 0}, 0, true, nullptr, false, {"No parameters entered for the Standard Step."}, ""},
      {"nothing chosen", true, {0, 0, 0}, 0, true, nullptr, false,
       {"No Standard has been chosen.", "You must choose one or more standards."}, ""},
      {"EEC only passes without a text", true, {0, 0, 1}, 2, true, nullptr, true, {}, ""},
      {"without report", true, {1, 0, 0}, 2, false, nullptr, true, {}, ""},
      {"SEP2002", true, {1, 1, 0}, 0, true, nullptr, true, {}, ""},
      {"JUN1997", true, {0, 1, 0}, 1, true, nullptr, true, {}, old97},
      {"OCT1985 confirmed", true, {1, 0, 0}, 2, true, "Yes", true, {}, old85},
      {"OCT1985 declined", true, {1, 0, 0}, 2, true, "No", false, {}, old85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    // The status line starts as "before", so a case expecting a text proves the check wrote it.
    host::session().status = "before";
    standard->setStatus(c.status);
    standardGroup->setStandardOptions("EYELLIPSE", c.standardIndex);
    int options[3] = {c.options[0], c.options[1], c.options[2]};
    standardGroup->setEyeHeadOptions(options);
    if (!c.messageLines.empty()) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    if (c.press) host::user().add({{"message", "Choose Old Standard?"}, {"press", c.press}});
    EXPECT_EQ(standard->check_input(c.report), c.result);
    std::vector<Message> shown = titledMessages();
    if (!c.messageLines.empty()) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].title, "Input Validation");
      EXPECT_EQ(shown[0].lines, c.messageLines);
    } else if (c.press) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].lines,
                (std::vector<std::string>{"You have chosen an old standard for the eyellipse (Oct 1985 SAE J941).",
                                          "Do you want to continue?"}));
    } else {
      EXPECT_TRUE(shown.empty());
    }
    if (!c.status_text.empty()) {
      EXPECT_EQ(host::session().status, c.status_text);
    }
    // Every queued answer must have been taken, so each expected message was actually shown.
    EXPECT_TRUE(host::user().done());
  }
}

TEST_F(ElwizStandard, StandardGroupApplySetsTheCheckResult) {
  host::user().lenient = true;
  standard->setResult(true);
  // Unvisited, apply fails the step; visited with the SEP2002 eyellipse chosen, it passes.
  standardGroup->apply();
  EXPECT_FALSE(standard->askResult());
  standard->setStatus(true);
  setOptions(1, 0, 0);
  standardGroup->setStandardOptions("EYELLIPSE", 0);
  standardGroup->apply();
  EXPECT_TRUE(standard->askResult());
}

TEST_F(ElwizStandard, StandardGroupIsAvailableAfterThePassedWelcomeStep) {
  struct Case {
    const char* id;
    bool nonAssociateWanted;
    bool welcomeStatus, welcomeResult, nonStatus, nonResult;
    bool available;
  };
  // Without the non-associate wish, the group needs the welcome step visited and passed. With the
  // wish, only the non-associate step's status and result count, whatever the welcome step shows.
  const Case cases[] = {
      {"welcome done", false, true, true, false, false, true},
      {"welcome not checked", false, true, false, true, true, false},
      {"welcome not visited", false, false, true, true, true, false},
      {"non-associate done", true, false, false, true, true, true},
      {"non-associate not checked", true, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    welcomeGroup->setNonAssociate(c.nonAssociateWanted);
    welcome->setStatus(c.welcomeStatus);
    welcome->setResult(c.welcomeResult);
    nonAssociate->setStatus(c.nonStatus);
    nonAssociate->setResult(c.nonResult);
    EXPECT_EQ(standardGroup->isAvailable(), c.available);
  }
}

TEST_F(ElwizStandard, StandardGroupEditActionJumpsToItsStep) {
  // The group offers one action, and it jumps to group 1, step 0.
  EXPECT_EQ(standardGroup->askNumMb3Actions(), 1);
  ZR_ELWIZ_jump_s jump = elwiz_test::editJump(standardGroup);
  EXPECT_EQ(jump.group, 1);
  EXPECT_EQ(jump.step, 0);
}

}  // namespace welcome_standard_test
