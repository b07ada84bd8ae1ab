// Tests of the non-associate step: its registration, which eyellipse
// features it offers for a copy, the Method menu's Next and Finish, the
// choice by list and by a pick in the graphics window, what it stores in the
// welcome group, its check, the eye/head instance test and the last
// selected object.
#include "eyellipse/zr_elwiz_non_associate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "foundation/zrint_util_point.h"
#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/select.h"
#include "tests/eyellipse/elwiz_test_util.h"

namespace non_associate_test {

using nlohmann::json;
using elwiz_test::events;
using Names = std::vector<std::string>;

// The step's dialog name. Scripted answers are routed by it, and lastItems looks up the step's
// last showing by it.
constexpr const char* kTitle = "Welcome";
// Name of the list item, used as the key when an answer sets which feature is chosen.
constexpr const char* kList = "The Existing Eye/Head Feature";

// Each test gets a fresh session and a new millimetre part, with one app holding one welcome
// group, which in turn holds the non-associate step.
class NonAssociateTest : public ::testing::Test {
 protected:
  // The order matters: the session is reset before anything is created, so the transcript and
  // queued answers start empty. The group is added to the app before the step is added to the
  // group.
  void SetUp() override {
    // The non-associate state lives outside the fixture and outlives each test, so it is reset
    // here to a default-constructed value. Otherwise one test's listed count or selection would
    // leak into the next.
    host::resetSession();
    *ZR_ELWIZ_ask_non_associate_state() = ZR_ELWIZ_non_associate_state_s();
    work_ = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(work_);
    app_ = Corvane::ZR_ELWIZ_appFactory::object("Eyellipse", "Eyellipse", "eyellipse_sc.bmp",
                                                "wizard_eyellipse.bmp");
    group_ = Corvane::ZR_ELWIZ_wel_groupFactory::object(app_, "Welcome", "eyellipse_sc.bmp", "eyellipse_bc.bmp",
                                                        false);
    app_->addGroup(group_);
    const char* intro[] = {"This step allows you to choose the method for creating a non-associate eye/head geometry.",
                           ""};
    step_ = Corvane::ZR_ELWIZ_non_associate_stepFactory::object(app_, kTitle, "eyellipse_sc.bmp", 1, 1, true, 2,
                                                                intro, 2);
    group_->addStep(step_);
  }
  // Only app_ is deleted here; group_ and step_ are not deleted separately. The session is then
  // reset so that no faults or answers survive into the next test.
  void TearDown() override {
    OM_delete_object(app_);
    host::resetSession();
  }

  // An instance of a rule class with a point of its geometry ("<name>_pt").
  void addInstance(const std::string& name, const char* cls = "%kz_zr_eyellipse") {
    // ASSERT_EQ inside this void helper returns only from the helper, not from the calling test.
    // The caller then goes on without the instance.
    ASSERT_EQ(ZR_RL_create_child_rule(work_, "root:", name.c_str(), cls, 0, nullptr, nullptr), 0);
    // A point named "<name>_pt" is made the instance's only child. The pick test selects geometry
    // through these names, for example "hand1_pt" and "extract1_pt".
    host::Entity point;
    point.type = host::kTypePoint;
    point.name = name + "_pt";
    tag_t p = host::addObject(work_, point);
    host::setRuleOutput(*host::findRule(work_, name), "children", "{" + std::to_string(p) + "}");
  }

  // Queues one answer and runs the dialog. It returns what uiMain returns, such as MT_FINISH or
  // MT_NEXT.
  int show(const json& answer) {
    host::user().add(answer);
    return step_->uiMain();
  }

  // Two answers: one that only looks (the transcript then holds what the
  // dialog showed after the handlers ran) and the one that ends it.
  int showThen(const json& look, const json& end) {
    // The look answer is queued first, so the first showing consumes it. The transcript then
    // records the items as they stood after the handlers ran, and that is what shownItem reads.
    host::user().add(look);
    return show(end);
  }

  // The items the dialog showed the last time, by index.
  static json shownItem(int index) { return elwiz_test::lastItems(kTitle)[index]; }

  // Both buffers hold 133 chars, room for the strings askEyellipse writes. Empty strings mean that
  // nothing is stored.
  std::pair<std::string, std::string> stored() {
    char feature[133], instance[133];
    group_->askEyellipse(feature, instance);
    return {feature, instance};
  }

  // -1 stays when askCreateType writes nothing. The tests expect 1 after Input and 0 after Copy.
  int createType() {
    int type = -1;
    group_->askCreateType(&type);
    return type;
  }

  tag_t work_ = NULL_TAG;
  Corvane::ZR_ELWIZ_app* app_ = nullptr;
  Corvane::ZR_ELWIZ_wel_group* group_ = nullptr;
  Corvane::ZR_ELWIZ_non_associate_step* step_ = nullptr;
};

// The registrant agrees with the registration table's row: class 0x80000051, parent design_step,
// zero stored attributes and a null attribute array. Its old name is the name without "Corvane::".
TEST_F(NonAssociateTest, RegistersWithoutStoredAttributes) {
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::ZR_ELWIZ_non_associate_step");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->classNumber, 0x80000051u);
  EXPECT_EQ(r->classFlags, 0x1000u);
  EXPECT_EQ(r->parentName, "Corvane::ZR_WIZ_design_step");
  EXPECT_EQ(r->schemaName, "Corvane::ZR_ELWIZ");
  EXPECT_EQ(r->oldNames, Names({"ZR_ELWIZ_non_associate_step"}));
  EXPECT_EQ(r->numAttributes, 0);
  EXPECT_EQ(r->attributes, nullptr);
}

// With no eyellipse in the part, the look answer sets Method to Copy. The step puts it back to
// Input, and Next then stores create type 1 with empty feature and instance names.
TEST_F(NonAssociateTest, WithoutEyellipsesOnlyInputIsPossible) {
  showThen({{"dialog", kTitle}, {"set", {{"Method", "Copy"}}}}, {{"dialog", kTitle}, {"do", "next"}});
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_METHOD)["value"], "Input");  // Copy went back to Input
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_LIST).value("choices", Names()), Names());
  EXPECT_EQ(ZR_ELWIZ_ask_non_associate_state()->listedCount, 0);
  EXPECT_EQ(createType(), 1);
  EXPECT_EQ(stored(), std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(step_->askStatus());
  EXPECT_TRUE(step_->askResult());
  EXPECT_TRUE(group_->askReadyForApply());
  // Finish is not offered.
  host::user().add({{"dialog", kTitle}});
  host::user().add({{"dialog", kTitle}, {"do", "finish"}});
  EXPECT_THROW(step_->uiMain(), host::ScriptError);
}

// Of the six instances, only eye1, extract1 and eye2 qualify, and they are listed in creation
// order. hand1 and linked1 have other classes, and invalid1 reports Eyellipse_Valid False.
TEST_F(NonAssociateTest, ListsCopyableEyellipsesInCreationOrderAndOffersFinish) {
  addInstance("eye1");
  addInstance("hand1", "%kz_zr_hand_reach");
  addInstance("extract1", "%kz_zr_extract_eyellipse");
  addInstance("linked1", "%kz_zr_linked_eyellipse");
  addInstance("invalid1");
  host::setRuleOutput(*host::findRule(work_, "invalid1"), "Eyellipse_Valid", "False");
  addInstance("eye2");
  EXPECT_EQ(show({{"dialog", kTitle}, {"do", "finish"}}), MT_FINISH);
  // The list shows three choices; its first entry is chosen, and Method opens on Copy.
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_LIST)["choices"], json({"eye1", "extract1", "eye2"}));
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_LIST)["value"], "eye1");
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_METHOD)["value"], "Copy");
  EXPECT_EQ(ZR_ELWIZ_ask_non_associate_state()->listedCount, 3);
  EXPECT_EQ(stored(), std::make_pair(std::string("eye1"), std::string("eye1")));
  // Copy stores create type 0, the reverse of the Input case above.
  EXPECT_EQ(createType(), 0);
  EXPECT_EQ(host::session().prompt, "Choose creating methods");
  std::vector<json> highlights = events("highlight");
  ASSERT_FALSE(highlights.empty());
  // The first highlight is the feature of the preselected eye1.
  EXPECT_EQ(highlights.front()["highlight"], json::array({host::findRule(work_, "eye1")->feature}));
  EXPECT_NE(app_->askCurrentDialogData(), nullptr);
  // Next is withheld while Copy is chosen.
  host::user().add({{"dialog", kTitle}});
  host::user().add({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_THROW(step_->uiMain(), host::ScriptError);
}

// Both cases run in one fixture in turn, so the Copy case starts from the step as the Input case
// left it.
TEST_F(NonAssociateTest, MethodMenuSwitchesBetweenNextAndFinish) {
  addInstance("eye1");
  struct Case {
    const char* method;
    const char* action;
    int type;
  } cases[] = {{"Input", "next", 1}, {"Copy", "finish", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    show({{"dialog", kTitle}, {"set", {{"Method", c.method}}}, {"do", c.action}});
    EXPECT_EQ(createType(), c.type);
  }
}

// The result is cleared first, so the true read after Finish shows that choosing from the list set
// it.
TEST_F(NonAssociateTest, ListChoiceStoresTheFeatureAndItsInstance) {
  addInstance("eye1");
  addInstance("eye2");
  step_->setResult(false);
  show({{"dialog", kTitle}, {"set", {{kList, "eye2"}}}, {"do", "finish"}});
  EXPECT_EQ(stored(), std::make_pair(std::string("eye2"), std::string("eye2")));
  EXPECT_TRUE(step_->askResult());
}

// A second visit reselects the stored eye2. Once eye2's rule is deleted, the next visit selects
// nothing and the stored names are emptied.
TEST_F(NonAssociateTest, ReturningToTheStepSelectsTheStoredFeatureOrNothingWhenItIsGone) {
  addInstance("eye1");
  addInstance("eye2");
  show({{"dialog", kTitle}, {"set", {{kList, "eye2"}}}, {"do", "finish"}});
  showThen({{"dialog", kTitle}}, {{"dialog", kTitle}, {"do", "finish"}});
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_LIST)["value"], "eye2");
  EXPECT_EQ(stored(), std::make_pair(std::string("eye2"), std::string("eye2")));

  // Deletes the eye2 rule so that the step's next visit finds its stored feature gone.
  EXPECT_EQ(0, KBL_kz_delete_rule("root:eye2:", "root:", "eye2", 1, false));
  showThen({{"dialog", kTitle}}, {{"dialog", kTitle}, {"do", "finish"}});
  // value() with a null default, because the list item has no "value" key once nothing is
  // selected.
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_LIST).value("value", json()), json());
  EXPECT_EQ(stored(), std::make_pair(std::string(), std::string()));
}

// Two picks arrive in one answer. hand1_pt belongs to an instance that is not listed and is
// refused; extract1_pt is accepted and selects extract1 in the list.
TEST_F(NonAssociateTest, PickingGeometryOfAListedEyellipseSelectsItsFeature) {
  addInstance("eye1");
  addInstance("hand1", "%kz_zr_hand_reach");
  addInstance("extract1", "%kz_zr_extract_eyellipse");
  step_->setResult(false);
  showThen({{"dialog", kTitle}, {"select", {"hand1_pt", "extract1_pt"}}}, {{"dialog", kTitle}, {"do", "finish"}});
  std::vector<json> picks = events("accepted");
  // One "accepted" event per pick, in the order the picks were made.
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_FALSE(picks[0]["accepted"]);
  EXPECT_TRUE(picks[1]["accepted"]);
  EXPECT_EQ(shownItem(ZR_ELWIZ_NA_ITEM_LIST)["value"], "extract1");
  EXPECT_EQ(stored(), std::make_pair(std::string("extract1"), std::string("extract1")));
  EXPECT_TRUE(step_->askResult());
  EXPECT_EQ(events("highlight").back()["highlight"],
            json::array({host::findRule(work_, "extract1")->feature}));
  // The selection is emptied when the dialog closes.
  EXPECT_TRUE(ZR_ELWIZ_ask_non_associate_state()->selection.selected.entries.empty());
}

// Status stands for "visited". An unvisited step fails the check with one message and a visited
// one passes silently. The transcript is cleared in each case so that the message count belongs to
// that case alone.
TEST_F(NonAssociateTest, CheckAsksForTheStepToBeVisited) {
  struct Case {
    const char* id;
    bool status;
    bool result;
    std::size_t messages;
  } cases[] = {{"not visited", false, false, 1}, {"visited", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    step_->setStatus(c.status);
    // The OK answer is queued only when a message is expected. The visited case therefore shows
    // that no message is raised.
    if (c.messages) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    EXPECT_EQ(step_->check_input(false), c.result);
    std::vector<json> shown = events("lines");
    ASSERT_EQ(shown.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(shown[0]["lines"], json({"No parameters entered for the Non-Associate Step."}));
    }
  }
}

// Only the eyellipse and extract-eyellipse classes count, and only when their data reads as valid.
// The linked, hand-reach, invalid and unknown names are refused. eye1 is refused too when its data
// query fails.
TEST_F(NonAssociateTest, EyeHeadInstanceNeedsAnEyellipseClassAndValidData) {
  addInstance("eye1");
  addInstance("extract1", "%kz_zr_extract_eyellipse");
  addInstance("linked1", "%kz_zr_linked_eyellipse");
  addInstance("hand1", "%kz_zr_hand_reach");
  addInstance("invalid1");
  host::setRuleOutput(*host::findRule(work_, "invalid1"), "Eyellipse_Valid", "False");
  struct Case {
    const char* name;
    bool fault;
    bool expected;
  } cases[] = {{"eye1", false, true},      {"extract1", false, true}, {"linked1", false, false},
               {"hand1", false, false},    {"invalid1", false, false}, {"missing", false, false},
               {"eye1", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.fault ? " (data query fails)" : ""));
    // The fault is armed on the data query only for the last case. It is cleared after every case,
    // so it cannot spill into a later one.
    if (c.fault) host::armFault({"ZR_ask_eyellipse_data", 1, 1, 1, "auto"});
    EXPECT_EQ(ZR_ELWIZ_is_eye_head_instance(c.name), c.expected);
    host::clearFaults();
  }
}

// Item 0 is a label, and the lookup gets past it to the selection item. An empty selection and a
// null dialog both give NULL_TAG; after tags 41 and 42 are added, the tail 42 is returned.
TEST_F(NonAssociateTest, LastSelectedObjectIsTheTailOfTheSelection) {
  SEL_selection_s selection;
  MT_item_s items[2];
  items[0].kind = MT_LABEL;
  items[1].kind = MT_SELECTION;
  items[1].selection = &selection;
  MT_dialog_s dialog;
  dialog.items = items;
  dialog.count = 2;
  EXPECT_EQ(ZR_ask_last_selected_object(&dialog), NULL_TAG);
  SEL_add_tag_to_list(&selection.selected, 41);
  SEL_add_tag_to_list(&selection.selected, 42);
  EXPECT_EQ(ZR_ask_last_selected_object(&dialog), 42u);
  // Asking for the last object only reads the list and leaves both entries in place.
  EXPECT_EQ(selection.selected.entries.size(), 2u);  // nothing changed
  EXPECT_EQ(ZR_ask_last_selected_object(nullptr), NULL_TAG);
}

// A jump to a step, with or without a running wizard, first empties what the
// non-associate step had selected.
TEST_F(NonAssociateTest, AJumpToAStepEmptiesTheStepsSelection) {
  // A jump to group 2 step 0 with no running wizard is refused with a message. The non-associate
  // selection is still emptied, because that happens before the jump is tried.
  addInstance("eye1");
  SEL_selection_s& selection = ZR_ELWIZ_ask_non_associate_state()->selection;
  // Puts eye1's geometry into the step's shared selection, so the later count of 0 is a real
  // change.
  ZR_UTIL_select_rule_instance("eye1", &selection);
  int count = 0;
  EXPECT_EQ(0, SEL_ask_num_objects_in_list(SEL_ask_selected_objects(&selection), &count));
  ASSERT_GT(count, 0);
  ZR_ELWIZ_jump_s jump = {2, 0};
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  ZR_ELWIZ_jump_to_step_cb(&jump);
  // done() confirms that the refusal message came up and consumed the queued OK.
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(0, SEL_ask_num_objects_in_list(SEL_ask_selected_objects(&selection), &count));
  EXPECT_EQ(count, 0);
}

// The conversion of an instance: once the instance is deleted, the
// expressions among its children are logged for deletion whether or not the
// group of its geometry can be made and named; the result is the first
// failure's code.
TEST_F(NonAssociateTest, ConversionLogsTheInstancesExpressionsEvenWhenTheGroupFails) {
  // Each case names the host call made to fail and the code it returns. It also says whether a
  // group is left afterwards: group creation failing leaves none, naming failing leaves an unnamed
  // group.
  struct Case {
    const char* id;
    const char* failing;  // the host call that fails, null for none
    int result;
    bool group;           // a group "eye_head" is left
  } cases[] = {
      {"group and name made", nullptr, 0, true},
      {"the group cannot be made", "GROUP_create", 4711, false},
      {"the group cannot be named", "ES_add_entity_name", 4712, true},
  };
  // The rules persist across the cases of this one test, so each case makes its own instance:
  // eye1, eye2 and eye3.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript = json::array();
    const std::string instance = "eye" + std::to_string(++n);
    ASSERT_EQ(ZR_RL_create_child_rule(work_, "root:", instance.c_str(), "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
    host::Entity point;
    point.type = host::kTypePoint;
    point.name = instance + "_pt";
    tag_t p = host::addObject(work_, point);
    char formula[] = "12";
    char* name = nullptr;
    char* second = nullptr;
    tag_t expression = NULL_TAG;
    // Makes expression "x" with formula "12" under the instance, then frees the returned name
    // strings the test does not keep.
    ASSERT_EQ(ZR_create_expression_value_units2(instance.c_str(), "x", formula, EXP_UNIT_LENGTH, &name, &expression,
                                                &second),
              0);
    SM_free(name);
    SM_free(second);
    // The children are the point and the expression, but only the expression should reach the
    // deletion log.
    host::setRuleOutput(*host::findRule(work_, instance), "children",
                        "{" + std::to_string(p) + ", " + std::to_string(expression) + "}");
    // The fault makes the named call return the case's code, 4711 or 4712, and that code becomes
    // the conversion's result.
    if (c.failing) host::armFault({c.failing, c.result, 1, 1, "return"});
    tag_t group = NULL_TAG;
    EXPECT_EQ(ZR_ELWIZ_make_non_associative("root:", "kz_base_part", instance.c_str(), "eye_head", &group), c.result);
    // The instance is gone in every case, even when the group step fails afterwards.
    EXPECT_EQ(host::findRule(work_, instance), nullptr);
    std::vector<tag_t> logged;
    for (const json& e : events("log_delete")) logged.push_back(e["log_delete"].get<tag_t>());
    // Exactly one deletion is logged, the expression's; the point geometry is not logged.
    EXPECT_EQ(logged, std::vector<tag_t>{expression});
    EXPECT_EQ(group != NULL_TAG, c.group);
    if (group != NULL_TAG) {
      // The group carries the name "eye_head" only when conversion succeeded. When naming failed,
      // the group exists with an empty name.
      EXPECT_EQ(host::findObject(group)->name, c.result == 0 ? "eye_head" : "");
    }
    host::clearFaults();
  }
}

}  // namespace non_associate_test
