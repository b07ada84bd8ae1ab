// Tests of the eyellipse class and percentile step: first-visit values from
// the defaults, the stored codes behind the radio choices, the class
// toggles and the inclusive eyellipse, the reset of the later steps, the
// check, and the group's apply, availability and navigator action.
#include "eyellipse/zr_elwiz_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "tests/eyellipse/elwiz_test_util.h"

namespace class_percentile_test {

using json = nlohmann::ordered_json;
using elwiz_test::itemNamed;
using elwiz_test::shownItems;


// The eyellipse percentile choices when the inclusive one is not offered. expectClassShown
// compares the box's whole choice list with this or with kEyeChoices4 as ordered vectors, so order
// and spelling both count.
const std::vector<std::string> kEyeChoices3 = {"Tangent Cutoff Eyellipse 95%", "Tangent Cutoff Eyellipse 99%",
                                               "Both"};
// The same choices with the inclusive one added last. In the tables below it is offered only for
// class A under standard index 0; JUN1997 (index 1) with class A gets kEyeChoices3.
const std::vector<std::string> kEyeChoices4 = {"Tangent Cutoff Eyellipse 95%", "Tangent Cutoff Eyellipse 99%",
                                               "Both", "Inclusive Eyellipse 95%"};

// Each test starts from a reset host session, a new part "t" and a freshly created app. The steps
// are fetched by (group, step) position: the standard step at (1,0), the class and percentile step
// at (2,0) and the class A step at (3,0).
class ElwizClass : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("t", 0);
    app = ZR_ELWIZ_create_app(0);
    standardGroup = app->askStandardGroup();
    group = app->askClassGroup();
    standard = dynamic_cast<Corvane::ZR_ELWIZ_standard_step*>(app->askStep(1, 0));
    step = dynamic_cast<Corvane::ZR_ELWIZ_para_class_step*>(app->askStep(2, 0));
    classA = dynamic_cast<Corvane::ZR_ELWIZ_para_class_a_step*>(app->askStep(3, 0));

    // Baseline for every test: standard index 0 with eyellipse and head on and EEC off, stored
    // class options (0,0) and head code 0. rec is the defaults record the step reads on a first
    // visit; tests change its type and codes to pick what a first visit shows.
    setStandard(0, 1, 1, 0);
    group->setClassOptions(0, 0);
    group->setHeadPercentile(0);
    rec = ZR_ELWIZ_ask_default_parameters();
    rec->eyellipse_type = 4;
    rec->eyellipse_percentile = 0;
    rec->head_percentile = 0;
  }
  // The app is deleted through the object manager, which takes the steps and groups fetched above
  // with it.
  void TearDown() override { OM_delete_object(app); }

  // The standard is stored under the "EYELLIPSE" key, and the three flags are passed as one array
  // in eye, head, EEC order.
  void setStandard(int standardIndex, int eye, int head, int eec) {
    standardGroup->setStandardOptions("EYELLIPSE", standardIndex);
    int options[3] = {eye, head, eec};
    standardGroup->setEyeHeadOptions(options);
  }
  // (2,0) is made the current step before uiMain, as the navigator would do. The result is the
  // step's exit code, for example MT_NEXT when the scripted user presses next.
  int run() {
    app->setCurrentStepAt(2, 0);
    return step->uiMain();
  }
  // The class toggles and the eyellipse percentile box as `items` show them.
  static void expectClassShown(const json& items, bool classA, const std::string& eyeShown, bool inclusiveOffered) {
    // The two class toggles must always show opposite values, so one flag checks both.
    EXPECT_EQ(itemNamed(items, "class_a")["value"], classA);
    EXPECT_EQ(itemNamed(items, "class_b")["value"], !classA);
    json eye = itemNamed(items, "Eyellipse Percentile");
    EXPECT_EQ(eye["value"], eyeShown);
    EXPECT_EQ(eye["choices"].get<std::vector<std::string>>(), inclusiveOffered ? kEyeChoices4 : kEyeChoices3);
  }
  // Returns the group's stored codes as {class, eye code, head code}. The -1 starting values would
  // show through if an ask call left its output unset.
  std::vector<int> stored() {
    int vehicleClass = -1, eye = -1, head = -1;
    group->askClassOptions(&vehicleClass, &eye);
    group->askHeadPercentile(&head);
    return {vehicleClass, eye, head};
  }

  Corvane::ZR_ELWIZ_app* app = nullptr;
  Corvane::ZR_ELWIZ_sd_group* standardGroup = nullptr;
  Corvane::ZR_ELWIZ_para_class_group* group = nullptr;
  Corvane::ZR_ELWIZ_standard_step* standard = nullptr;
  Corvane::ZR_ELWIZ_para_class_step* step = nullptr;
  Corvane::ZR_ELWIZ_para_class_a_step* classA = nullptr;
  ZR_ELWIZ_param_s* rec = nullptr;
};

// The scripted user cancels at once, so shownItems(0) is the single showing, which must hold
// exactly these ten items in this order.
TEST_F(ElwizClass, ItemsFollowTheLayout) {
  host::user().add({{"dialog", "Class & Percentile"}, {"do", "cancel"}});
  run();
  json items = shownItems(0);
  ASSERT_EQ(items.size(), 10u);
  const char* kinds[] = {"label", "separator", "group", "toggle", "label",
                         "toggle", "label", "end_group", "radio", "radio"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(items[i]["kind"], kinds[i]) << i;
  EXPECT_EQ(items[3]["name"], "class_a");
  EXPECT_EQ(items[4]["text"], "Class A Vehicle");
  EXPECT_EQ(items[5]["name"], "class_b");
  EXPECT_EQ(items[6]["text"], "Class B Vehicle");
  EXPECT_EQ(items[8]["name"], "Eyellipse Percentile");
  EXPECT_EQ(items[9]["name"], "Head Contour Percentile");
  // The head contour box never has an inclusive choice, only 95, 99 and Both.
  EXPECT_EQ(items[9]["choices"], json({"95% head position contour", "99% head position contour", "Both"}));
  EXPECT_EQ(host::session().prompt, "Choose vehicle class and eyellipse percentile");
}

// On a first visit the class comes from the defaults' eyellipse type and the shown choices from
// its codes. Traced from the cases: type 4 or 3 gives class A and type 7 gives class B. Eye code 2
// shows Inclusive only with type 4, and Both with type 3 or class B. Codes 0, 1 and 5 show 95%,
// 99% and Both, and head codes 0, 1 and 5 do the same.
TEST_F(ElwizClass, FirstVisitFollowsTheDefaults) {
  struct Case {
    const char* id;
    int standard, type, eyeCode, headCode;
    bool classA;
    std::string eyeShown;
    bool inclusiveOffered;
    std::string headShown;
  };
  const Case cases[] = {
      {"SEP2002 adjustable seat, inclusive", 0, 4, 2, 1, true, "Inclusive Eyellipse 95%", true,
       "99% head position contour"},
      {"SEP2002 adjustable seat, both", 0, 4, 5, 5, true, "Both", true, "Both"},
      {"SEP2002 fixed seat reads code 2 as a choice", 0, 3, 2, 0, true, "Both", true, "95% head position contour"},
      {"SEP2002 class B", 0, 7, 1, 0, false, "Tangent Cutoff Eyellipse 99%", false, "95% head position contour"},
      {"SEP2002 class B reads code 2 as Both", 0, 7, 2, 0, false, "Both", false, "95% head position contour"},
      {"JUN1997 class A never offers inclusive", 1, 2, 0, 0, true, "Tangent Cutoff Eyellipse 95%", false,
       "95% head position contour"},
      {"OCT1985 class B both", 2, 5, 5, 1, false, "Both", false, "99% head position contour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Clearing the transcript makes shownItems(0) this case's showing and not the first case's.
    host::session().transcript = json::array();
    // Marking the step unvisited makes it read the defaults record, not the group's stored codes.
    step->setStatus(false);
    setStandard(c.standard, 1, 1, 0);
    rec->eyellipse_type = c.type;
    rec->eyellipse_percentile = c.eyeCode;
    rec->head_percentile = c.headCode;
    host::user().add({{"dialog", "Class & Percentile"}, {"do", "cancel"}});
    run();
    json items = shownItems(0);
    expectClassShown(items, c.classA, c.eyeShown, c.inclusiveOffered);
    EXPECT_EQ(itemNamed(items, "Head Contour Percentile")["value"], c.headShown);
  }
}

// On a visited step the stored codes go through the choice tables to the shown text: eye 0, 1, 5
// and 2 become 95%, 99%, Both and Inclusive. Choosing the shown text again and pressing next must
// store the same code, so {0,2,0} comes back as {0,2,0}.
TEST_F(ElwizClass, StoredCodesShowAndStoreThroughTheChoiceTables) {
  struct Case {
    int vehicleClass, eyeCode, headCode;
    const char* eyeShown;
    const char* headShown;
  };
  const Case cases[] = {
      {0, 0, 0, "Tangent Cutoff Eyellipse 95%", "95% head position contour"},
      {0, 1, 1, "Tangent Cutoff Eyellipse 99%", "99% head position contour"},
      {0, 5, 5, "Both", "Both"},
      {0, 2, 0, "Inclusive Eyellipse 95%", "95% head position contour"},
      {1, 5, 1, "Both", "99% head position contour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eyeShown);
    host::session().transcript = json::array();
    step->setStatus(true);
    group->setClassOptions(c.vehicleClass, c.eyeCode);
    group->setHeadPercentile(c.headCode);
    // Shown, and stored unchanged by choosing what is shown.
    host::user().add({{"dialog", "Class & Percentile"},
                      {"set", {{"Eyellipse Percentile", c.eyeShown}, {"Head Contour Percentile", c.headShown}}},
                      {"do", "next"}});
    EXPECT_EQ(run(), MT_NEXT);
    json items = shownItems(0);
    EXPECT_EQ(itemNamed(items, "Eyellipse Percentile")["value"], c.eyeShown);
    EXPECT_EQ(itemNamed(items, "Head Contour Percentile")["value"], c.headShown);
    EXPECT_EQ(stored(), (std::vector<int>{c.vehicleClass, c.eyeCode, c.headCode}));
    EXPECT_TRUE(group->askReadyForApply());
  }
}

// The toggles behave as radio buttons: setting one clears the other, and clearing the set one
// leaves it set. Leaving class A drops an inclusive choice (code 2) and shows the default from
// rec, 99% here, while tangent choices such as Both are kept.
TEST_F(ElwizClass, ClassTogglesActAsRadioButtonsAndGateTheInclusiveChoice) {
  struct Case {
    const char* id;
    int standard;
    int startClass, startEyeCode;
    json set;
    bool classAAfter;
    std::string eyeAfter;
    bool inclusiveOffered;
  };
  const Case cases[] = {
      {"class B replaces the inclusive choice by the default", 0, 0, 2, {{"class_b", true}}, false,
       "Tangent Cutoff Eyellipse 99%", false},
      {"class B keeps a tangent choice", 0, 0, 5, {{"class_b", true}}, false, "Both", false},
      {"class A offers the inclusive choice again", 0, 1, 0, {{"class_a", true}}, true,
       "Tangent Cutoff Eyellipse 95%", true},
      {"clearing class A leaves it set", 0, 0, 0, {{"class_a", false}}, true, "Tangent Cutoff Eyellipse 95%", true},
      {"clearing class B leaves it set", 0, 1, 0, {{"class_b", false}}, false, "Tangent Cutoff Eyellipse 95%",
       false},
      {"JUN1997 class A has no inclusive choice", 1, 1, 0, {{"class_a", true}}, true,
       "Tangent Cutoff Eyellipse 95%", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    setStandard(c.standard, 1, 1, 0);
    // Code 1 is the default that the first case expects in place of the inclusive choice.
    rec->eyellipse_percentile = 1;
    step->setStatus(true);
    group->setClassOptions(c.startClass, c.startEyeCode);
    // The change is made on the first showing, which stays open, and the dialog is then shown
    // again and cancelled. shownItems(1) is that second showing, which carries the change.
    host::user().add({{"dialog", "Class & Percentile"}, {"set", c.set}});
    host::user().add({{"dialog", "Class & Percentile"}, {"do", "cancel"}});
    run();
    expectClassShown(shownItems(1), c.classAAfter, c.eyeAfter, c.inclusiveOffered);
  }
}

// With the head flag off the head box is hidden, yet Next still stores the head code it opened
// with, 5, unchanged.
TEST_F(ElwizClass, HiddenHeadBoxStillStoresItsOpeningValue) {
  setStandard(0, 1, 0, 0);
  step->setStatus(true);
  group->setClassOptions(0, 0);
  group->setHeadPercentile(5);
  host::user().add({{"dialog", "Class & Percentile"}, {"do", "next"}});
  run();
  EXPECT_EQ(itemNamed(shownItems(0), "Head Contour Percentile")["visible"], false);
  EXPECT_EQ(stored()[2], 5);
}

// Only a class change, or a move into or out of the inclusive choice (code 2), clears the class A
// step's status and result. Tangent percentile and head changes keep them. The class step itself
// stays visited in every case.
TEST_F(ElwizClass, OnlyAClassOrInclusiveChangeResetsTheLaterSteps) {
  struct Case {
    const char* id;
    int startClass, startEyeCode;
    json set;
    bool reset;
  };
  const Case cases[] = {
      {"95 to 99", 0, 0, {{"Eyellipse Percentile", "Tangent Cutoff Eyellipse 99%"}}, false},
      {"99 to both", 0, 1, {{"Eyellipse Percentile", "Both"}}, false},
      {"head percentile only", 0, 0, {{"Head Contour Percentile", "Both"}}, false},
      {"into inclusive", 0, 0, {{"Eyellipse Percentile", "Inclusive Eyellipse 95%"}}, true},
      {"out of inclusive", 0, 2, {{"Eyellipse Percentile", "Both"}}, true},
      {"class A to B", 0, 0, {{"class_b", true}}, true},
      {"class B to A", 1, 0, {{"class_a", true}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    setStandard(0, 1, 1, 0);
    step->setStatus(true);
    group->setClassOptions(c.startClass, c.startEyeCode);
    // The class A step starts visited and passed, so a reset shows as both turning false.
    classA->setStatus(true);
    classA->setResult(true);
    host::user().add({{"dialog", "Class & Percentile"}, {"set", c.set}, {"do", "next"}});
    run();
    EXPECT_EQ(classA->askStatus(), !c.reset);
    EXPECT_EQ(classA->askResult(), !c.reset);
    EXPECT_TRUE(step->askStatus());
  }
}

// Applying with the step unvisited fails its check, even though its result was set true
// beforehand, and shows one Input Validation message. Once the step is visited, apply passes.
// done() confirms the single scripted OK was used and nothing is left over.
TEST_F(ElwizClass, CheckNeedsAVisitAndApplyStoresIt) {
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  step->setResult(true);
  group->apply();
  EXPECT_FALSE(step->askResult());
  std::vector<std::string> lines;
  // Keeps the lines of the last message entry in the transcript.
  for (const auto& e : host::session().transcript)
    if (e.contains("message")) lines = e["lines"].get<std::vector<std::string>>();
  EXPECT_EQ(lines, std::vector<std::string>{"No parameters entered for the Parameter Class Step."});

  step->setStatus(true);
  group->apply();
  EXPECT_TRUE(step->askResult());
  EXPECT_TRUE(host::user().done());
}

// The group is available when the eyellipse or head flag is on and the standard step is both
// visited and passed. EEC alone is not enough.
TEST_F(ElwizClass, AvailableWhenEyeOrHeadIsChosenAndTheStandardStepPassed) {
  struct Case {
    const char* id;
    int eye, head, eec;
    bool status, result;
    bool available;
  };
  const Case cases[] = {
      {"eyellipse", 1, 0, 0, true, true, true},
      {"head contour", 0, 1, 1, true, true, true},
      {"EEC only", 0, 0, 1, true, true, false},
      {"standard step not checked", 1, 0, 0, true, false, false},
      {"standard step not visited", 1, 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    setStandard(0, c.eye, c.head, c.eec);
    standard->setStatus(c.status);
    standard->setResult(c.result);
    EXPECT_EQ(group->isAvailable(), c.available);
  }
}

// The group offers one MB3 action. Its jump target (2,0) is the class step's position, the same
// one run() selects.
TEST_F(ElwizClass, EditActionJumpsToTheStep) {
  EXPECT_EQ(group->askNumMb3Actions(), 1);
  ZR_ELWIZ_jump_s jump = elwiz_test::editJump(group);
  EXPECT_EQ(jump.group, 2);
  EXPECT_EQ(jump.step, 0);
}

}  // namespace class_percentile_test
