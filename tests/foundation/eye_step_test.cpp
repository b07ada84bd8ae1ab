// Tests of the shared "Use Eye From" step: its registration and accessors,
// which eyellipses it lists in each scope (class, linked, edit order,
// suppression), the choice kept across showings, the percentile item, the
// scope menu, picks in the graphics window, the part file, the
// coordinate-system check and the link into the work part.
#include "foundation/zr_wiz_eye_step_definitions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/eyedata.h"
#include "host/internal/files.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"

namespace Corvane {

// An eye step as the wizards derive them: it lists what the common filter
// accepts.
class EYETEST_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(EYETEST_step)
 public:
  // Every candidate is passed straight to the base class's filterEyellipse, together with
  // allowLinked, so these tests exercise the shared filter and not a wizard's own rules.
  bool checkEyellipse(bool allowLinked, char* instance) override { return filterEyellipse(allowLinked, instance); }
};
ZR_PERSISTENT_CLASS_GLOBALS(EYETEST_step)
ZR_DEFINE_PERSISTENT_CLASS(EYETEST_step, ZR_WIZ_eye_step)
void EYETEST_step::registerClass() {
  // The class is registered under the base eye step as its parent and in its own schema, with the
  // create and size callbacks from the definition macro.
  const tessun::ClassSpec cls = {"Corvane::EYETEST_step", &EYETEST_stepClassId, 0x1, 0x1000,
                                 "Corvane::ZR_WIZ_eye_step", "Corvane::EYETEST", true,
                                 CreateEYETEST_stepCallback, SizeOfEYETEST_stepCallback};
  // The flag is static, so every call of registerClass is handed the same flag rather than a fresh
  // one.
  static bool filled = false;
  tessun::registerClass(cls, nullptr, 0, nullptr, filled);
}
namespace eye_step_test {
// A global object whose constructor registers the class during static initialisation, before any
// SetUp asks the object factory for an EYETEST_step.
struct Registrar {
  Registrar() { EYETEST_step::registerClass(); }
} registrar;

}  // namespace Corvane

namespace {

using nlohmann::json;
using Corvane::ZR_WIZ_eye_step;
using Names = std::vector<std::string>;

// The dialog title by which lastItems picks the step's showings out of the transcript.
constexpr const char* kTitle = "Eye";
// The three class names are the instance kinds that the work-part test expects in the list; any
// other class, such as hand reach, is left out.
constexpr const char* kEyellipse = "%kz_zr_eyellipse";
constexpr const char* kExtract = "%kz_zr_extract_eyellipse";
constexpr const char* kLinked = "%kz_zr_linked_eyellipse";

// Each test starts from a fresh host session with the work part "front" and an app with a single
// group that holds the step under test.
class EyeStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting the session first drops parts, scripted answers and transcript entries left by an
    // earlier test.
    host::resetSession();
    *ZR_WIZ_ask_eye_step_state() = ZR_WIZ_eye_step_state_s();
    work_ = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(work_);
    app_ = Corvane::ZR_WIZ_appFactory::object("Eye Test", "Eye Test", "small.bmp", "banner.bmp");
    auto* group = Corvane::ZR_WIZ_step_groupFactory::object(app_, "Eye", "small.bmp", "banner.bmp", false);
    app_->addGroup(group);
    const char* intro[] = {"Choose the eyellipse.", ""};
    // Creating by class id only works because the Registrar has already registered EYETEST_step;
    // the result is used through the base eye step interface.
    step_ = static_cast<ZR_WIZ_eye_step*>(
        Corvane::OM::ObjectFactory::CreateObject(Corvane::EYETEST_stepClassId, 1, nullptr));
    step_->init_object(app_, kTitle, "eye.bmp", 0, 1, true, 2, intro, 2);
    // Adding the step to the group is what makes askGroup and the group's ready-for-apply check
    // usable in the tests.
    group->addStep(step_);
  }
  void TearDown() override {
    OM_delete_object(app_);
    // Resetting again leaves no parts or answers behind for the next test.
    host::resetSession();
  }

  // An eyellipse instance of a part with one point of its geometry
  // ("<name>_pt") to pick; returns its feature.
  tag_t addEyellipse(tag_t part, const std::string& name, const char* cls = kEyellipse, int percentile = 0) {
    // Needed for parts other than the work part, such as assy_ or eyes_, before rules are created
    // in them.
    KBL_init_part(part);
    std::string value = std::to_string(percentile);
    const char* names[] = {"Population_Percentile"};
    const char* values[] = {value.c_str()};
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name.c_str(), cls, 1, names, values), 0);
    host::Entity point;
    point.type = host::kTypePoint;
    point.name = name + "_pt";
    // The point's name, for example "eye_b_pt", is what a scripted "select" answer uses to pick
    // it.
    tag_t p = host::addObject(part, point);
    host::RuleInstance* inst = host::findRule(part, name);
    // Listing the point among the instance's children is what ties a pick of that point back to
    // this instance.
    host::setRuleOutput(*inst, "children", "{" + std::to_string(p) + "}");
    // The feature is the value that the highlight check and FREC_create_record work with.
    return inst->feature;
  }

  // An assembly "assy" shown with the work part as component "FRONT" and a
  // second part "eyes" as component "EYES"; the work part stays "front".
  void makeAssembly() {
    assy_ = host::newPart("assy", PART_UNITS_MM, false);
    eyes_ = host::newPart("eyes", PART_UNITS_MM, false);
    // A single Entity serves for both components; its name and occurrenceOf are overwritten before
    // the second addObject.
    host::Entity c;
    c.type = host::kTypeComponent;
    c.name = "FRONT";
    c.occurrenceOf = work_;
    frontComp_ = host::addObject(assy_, c);
    c.name = "EYES";
    c.occurrenceOf = eyes_;
    eyesComp_ = host::addObject(assy_, c);
    // The assembly becomes the displayed part while the work occurrence is the FRONT component, so
    // the work part is still work_.
    host::session().model.displayPart = assy_;
    host::session().model.workOccurrence = frontComp_;
  }

  // Gives a part a coordinate system named VEHICLE_CSYS with nine values; the consistency tests
  // give one part a rotated matrix while the work part has none.
  void setCsys(tag_t part, const std::vector<double>& matrix) {
    host::Entity csys;
    csys.type = host::kTypeCsys;
    csys.name = "VEHICLE_CSYS";
    csys.data = matrix;
    host::addObject(part, csys);
  }

  // Queues a single scripted answer and returns uiMain's result, which is the item that ended the
  // showing (for example ZR_EYE_ITEM_SELECT_PART).
  int show(const json& answer) {
    host::user().add(answer);
    return step_->uiMain();
  }

  // The items the step's dialog showed the last time, by name or index.
  static json lastItems() {
    json items;
    for (const json& e : host::session().transcript)
      if (e.contains("dialog") && e["dialog"] == kTitle) items = e["items"];
    return items;
  }
  static json shownItem(int index) { return lastItems()[index]; }
  // A list item with no "choices" counts as an empty list, whereas scopesShown throws if its
  // choices are absent.
  static Names listShown() { return shownItem(ZR_EYE_ITEM_LIST).value("choices", Names()); }
  static Names scopesShown() { return shownItem(ZR_EYE_ITEM_SCOPE)["choices"].get<Names>(); }

  // Only the instance name is asked for; the feature pointer is null. A null result becomes "",
  // and the returned copy is released with SM_free.
  std::string choice() {
    char* instance = nullptr;
    step_->askEyellipse(nullptr, &instance);
    std::string s = instance ? instance : "";
    SM_free(instance);
    return s;
  }

  // Only entries that carry both "message" and "lines" count, so a message box has to have been
  // shown with its text.
  static std::vector<json> messages() {
    std::vector<json> found;
    for (const json& e : host::session().transcript)
      if (e.contains("message") && e.contains("lines")) found.push_back(e);
    return found;
  }

  static std::vector<json> events(const char* key) {
    std::vector<json> found;
    for (const json& e : host::session().transcript)
      if (e.contains(key)) found.push_back(e);
    return found;
  }

  Corvane::ZR_WIZ_app* app_ = nullptr;
  ZR_WIZ_eye_step* step_ = nullptr;
  tag_t work_ = NULL_TAG, assy_ = NULL_TAG, eyes_ = NULL_TAG, frontComp_ = NULL_TAG, eyesComp_ = NULL_TAG;
};

// ---------------------------------------------------------------------------
// Registration and accessors.

TEST_F(EyeStepTest, RegistersItsStoredAttributesInTableOrder) {
  // Each row mirrors the fields of a registered attribute, compared one by one below.
  struct Row {
    const char* name;
    unsigned int number;
    int type;
    unsigned int flags;
    unsigned int elements;
  };
  // The rows are in the order of the registered attribute table, because the loop compares them by
  // index.
  const Row rows[] = {
      {"Feature_Name", 0x8000000B, 13, 0x201, 0},          {"Instance_Name", 0x8000000C, 13, 0x201, 0},
      {"FeatIDs", 0x80000012, 9, 0x1000201, 0xFFFFFFFF},   {"FeatNames", 0x80000013, 13, 0x201, 0xFFFFFFFF},
      {"EyePartTag", 0x8000000D, 9, 0x1000001, 0},         {"EyePartScope", 0x8000000E, 3, 0x1, 0},
      {"EyePercentile", 0x80000010, 3, 0x1, 0},            {"FeatNum", 0x80000011, 3, 0x1, 0},
      {"PercentItemOnoff", 0x8000000A, 0, 0x1, 0},         {"EyePartLoad", 0x8000000F, 0, 0x1, 0},
  };
  // This looks up the base eye step's own registration, not the test subclass.
  const Corvane::OM::ClassRegistrant* r = host::findClass("Corvane::ZR_WIZ_eye_step");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->classNumber, 0x80000017u);
  EXPECT_EQ(r->classFlags, 0x1000u);
  EXPECT_EQ(r->parentName, "Corvane::ZR_WIZ_design_step");
  EXPECT_EQ(r->schemaName, "Corvane::ZR_WIZ");
  EXPECT_EQ(r->oldNames, Names({"ZR_WIZ_eye_step"}));
  EXPECT_EQ(r->oldSchemas, Names({"Corvane::ZR_WIZ", "ZR_WIZ"}));
  // ASSERT rather than EXPECT, so that the loop never indexes past a shorter attribute table.
  ASSERT_EQ(r->numAttributes, 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(r->attributes[i].name, rows[i].name);
    EXPECT_EQ(r->attributes[i].number, rows[i].number);
    EXPECT_EQ(r->attributes[i].type, rows[i].type);
    EXPECT_EQ(r->attributes[i].flags, rows[i].flags);
    EXPECT_EQ(r->attributes[i].elements, rows[i].elements);
  }
  // A non-null size callback is required in the registration.
  EXPECT_NE(host::findClass("Corvane::ZR_WIZ_eye_step")->size, nullptr);
}

TEST_F(EyeStepTest, AccessorsKeepTheChoiceAndTheListedFeatures) {
  // The non-null values act as sentinels, so the test proves that askEyellipse writes null for
  // empty texts and does not just leave the pointers untouched.
  char* feature = reinterpret_cast<char*>(1);
  char* instance = reinterpret_cast<char*>(1);
  step_->askEyellipse(&feature, &instance);
  EXPECT_EQ(feature, nullptr);  // empty texts come back as null
  EXPECT_EQ(instance, nullptr);
  // The arrays are writable because setEyellipse takes char*.
  char f[] = "EYELLIPSE(3)", n[] = "eyellipse1";
  step_->setEyellipse(f, n);
  step_->askEyellipse(&feature, &instance);
  EXPECT_STREQ(feature, "EYELLIPSE(3)");
  EXPECT_STREQ(instance, "eyellipse1");
  // The caller owns the copies that askEyellipse returned and frees them here.
  SM_free(feature);
  SM_free(instance);

  char a[] = "A", b[] = "B";
  char* names[] = {a, b};
  tag_t tags[] = {11, 12};
  step_->setListData(2, names, tags);
  // An empty call leaves the stored list alone: the two entries set just before are still there
  // afterwards.
  step_->setListData(0, nullptr, nullptr);  // nothing for an empty list
  int count = 0;
  char** gotNames = nullptr;
  tag_t* gotTags = nullptr;
  step_->askListData(&count, &gotNames, &gotTags);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(gotNames[1], "B");
  EXPECT_EQ(gotTags[0], 11u);
  // Each name is freed first, then the two arrays.
  for (int i = 0; i < count; ++i) SM_free(gotNames[i]);
  SM_free(gotNames);
  SM_free(gotTags);
}

TEST_F(EyeStepTest, CreateLinkWithTheEyellipseInTheWorkPartChangesNothing) {
  // An eyellipse that is already in the work part needs no link: the call returns 0, keeps the
  // name and adds no rule, so the part still has one.
  addEyellipse(work_, "eyellipse1");
  char n[] = "eyellipse1";
  step_->setEyellipse(nullptr, n);
  EXPECT_EQ(step_->createLinkEyellipse(nullptr), 0);
  EXPECT_EQ(choice(), "eyellipse1");
  EXPECT_EQ(host::findPart(work_)->rules.size(), 1u);
}

// ---------------------------------------------------------------------------
// What the work part lists.

TEST_F(EyeStepTest, WorkPartListsEyellipseExtractAndLinkedInstancesOnly) {
  addEyellipse(work_, "eye_a");
  // The hand-reach instance is the only one of the four that must not be listed, and the rest keep
  // their creation order.
  addEyellipse(work_, "hand1", "%kz_zr_hand_reach");
  addEyellipse(work_, "eye_x", kExtract);
  addEyellipse(work_, "eye_l", kLinked);
  show({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_EQ(listShown(), Names({"eye_a", "eye_x", "eye_l"}));
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_PART_NAME)["text"], "front");
  EXPECT_EQ(host::session().prompt, "Select Eye in work part or change scope to use Eye in other parts");
  // A first visit takes the first entry and finishes the step with it.
  EXPECT_EQ(choice(), "eye_a");
  EXPECT_TRUE(step_->askStatus());
  EXPECT_TRUE(step_->askGroup()->askReadyForApply());
  // Seeding the value with 95% shows that askEyePercentile overwrites it; here the percentile item
  // is off and the result is NONE.
  ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_95;
  step_->askEyePercentile(&percentile);
  EXPECT_EQ(percentile, ZR_EYE_PERCENTILE_NONE);
}

TEST_F(EyeStepTest, ListChoiceAndSecondShowingKeepTheChosenInstance) {
  addEyellipse(work_, "eye_a");
  addEyellipse(work_, "eye_b");
  // "@6" sets an item by its index rather than by its label, here choosing eye_b in the list.
  show({{"dialog", kTitle}, {"set", {{"@6", "eye_b"}}}, {"do", "next"}});
  EXPECT_EQ(choice(), "eye_b");
  // The second answer sets nothing, so the list value shown is the choice kept from the first
  // showing.
  show({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_LIST)["value"], "eye_b");
  // The chosen instance is highlighted.
  std::vector<json> highlights = events("highlight");
  ASSERT_FALSE(highlights.empty());
  // The most recent highlight contains only the chosen instance's feature.
  EXPECT_EQ(highlights.back()["highlight"], json::array({host::findRule(work_, "eye_b")->feature}));
}

TEST_F(EyeStepTest, ADeletedChoiceSelectsNothingAndWithholdsNext) {
  addEyellipse(work_, "eye_a");
  addEyellipse(work_, "eye_b");
  char n[] = "eye_gone";
  // The stored name matches no instance in the work part.
  step_->setEyellipse(nullptr, n);
  // With nothing chosen Next is not offered: the script's Next fails.
  host::user().add({{"dialog", kTitle}});
  host::user().add({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_THROW(step_->uiMain(), host::ScriptError);
  // No list value is shown at all, and the Information item is insensitive; the default of true
  // makes a missing key fail.
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_LIST).value("value", json()), json());
  EXPECT_FALSE(shownItem(ZR_EYE_ITEM_INFORMATION).value("sensitive", true));
  EXPECT_EQ(choice(), "");
}

TEST_F(EyeStepTest, ClosingWithoutAChoiceLeavesTheStepUndone) {
  // With no instances the list is empty, and cancelling leaves both the step and its group not
  // ready.
  show({{"dialog", kTitle}, {"do", "cancel"}});
  EXPECT_EQ(listShown(), Names());
  EXPECT_FALSE(step_->askStatus());
  EXPECT_FALSE(step_->askGroup()->askReadyForApply());
}

TEST_F(EyeStepTest, SuppressedEyellipsesAreListedOnlyInEditMode) {
  addEyellipse(work_, "eye_a");
  addEyellipse(work_, "eye_s");
  // The scripted output of SUP_ask_suppress_flag marks eye_s as suppressed.
  host::session().outputs["SUP_ask_suppress_flag"] = {"eye_s"};
  struct Case {
    const char* id;
    bool edit;
    Names listed;
  } cases[] = {{"create", false, {"eye_a"}}, {"edit", true, {"eye_a", "eye_s"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The same step is shown once in create mode and once in edit mode; only the edit lists the
    // suppressed instance.
    app_->setEdit(c.edit);
    show({{"dialog", kTitle}, {"do", "cancel"}});
    EXPECT_EQ(listShown(), c.listed);
  }
}

TEST_F(EyeStepTest, EditModeListsOnlyEyellipsesOlderThanTheEditedFeatureAndOffersOnlyTheWorkPart) {
  addEyellipse(work_, "eye_old");
  // The edited feature sits between the two eyellipses in creation order, so in edit mode only
  // eye_old, which comes before it, is listed.
  tag_t edited = addEyellipse(work_, "edited", "%kz_zr_hand_reach");
  addEyellipse(work_, "eye_new");
  makeAssembly();
  Corvane::FEATURE_RECORD* record = FREC_create_record(edited);
  app_->setEdit(true);
  // The record of the edited feature is what the step compares creation order against.
  app_->setFrec(record);
  show({{"dialog", kTitle}, {"do", "cancel"}});
  EXPECT_EQ(listShown(), Names({"eye_old"}));
  // In edit mode the scope menu offers only the work part, even though an assembly is displayed.
  EXPECT_EQ(scopesShown(), Names({"Work Part"}));
  EXPECT_TRUE(app_->askDialogDefinition()->da2);
}

TEST_F(EyeStepTest, ScopeMenuOffersWhatTheDisplayedPartAllows) {
  SCOPED_TRACE("piece part shown as itself");
  show({{"dialog", kTitle}, {"do", "cancel"}});
  EXPECT_EQ(scopesShown(), Names({"Work Part", "Part"}));
  SCOPED_TRACE("work part as a component of a shown assembly");
  makeAssembly();
  show({{"dialog", kTitle}, {"do", "cancel"}});
  // Display Part and Component are added only once the work part is a component of a displayed
  // assembly.
  EXPECT_EQ(scopesShown(), Names({"Work Part", "Display Part", "Component", "Part"}));
  // In the Work Part scope the Select Part button is insensitive.
  EXPECT_FALSE(shownItem(ZR_EYE_ITEM_SELECT_PART).value("sensitive", true));
}

// For example, in "offered, 95" the population is 0, so the item is hidden and the 99% set before
// the showing comes back as NONE; only "offered, both" keeps 99%.
TEST_F(EyeStepTest, PercentileItemOnlyForBothPercentilesWhenTheWizardOffersIt) {
  struct Case {
    const char* id;
    bool offered;
    int population;
    bool visible;
  } cases[] = {{"offered, both", true, 5, true},   {"offered, 95", true, 0, false},
               {"offered, 99", true, 1, false},    {"offered, inclusive", true, 2, false},
               {"not offered, both", false, 5, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case adds a new instance (eye1 to eye5), and those from earlier cases stay in the work
    // part.
    std::string name = "eye" + std::to_string(++n);
    addEyellipse(work_, name, kEyellipse, c.population);
    char buffer[32];
    // setEyellipse takes char*, so the name is first copied into a writable buffer.
    std::snprintf(buffer, sizeof buffer, "%s", name.c_str());
    step_->setEyellipse(nullptr, buffer);
    step_->setPercentItemOnoff(c.offered);
    step_->setEyePercentile(ZR_EYE_PERCENTILE_99);
    json answer = {{"dialog", kTitle}, {"set", {{"@6", name}}}, {"do", "next"}};
    show(answer);
    EXPECT_EQ(shownItem(ZR_EYE_ITEM_PERCENTILE).value("visible", true), c.visible);
    ZR_eye_percentile_type_t kept = ZR_EYE_PERCENTILE_95;
    step_->askEyePercentile(&kept);
    EXPECT_EQ(kept, c.visible ? ZR_EYE_PERCENTILE_99 : ZR_EYE_PERCENTILE_NONE);
  }
}

TEST_F(EyeStepTest, PercentileChosenInTheDialogIsStored) {
  addEyellipse(work_, "eye_both", kEyellipse, 5);
  step_->setPercentItemOnoff(true);
  // Here the item is addressed by its label instead of an index, and the chosen text is "99%".
  show({{"dialog", kTitle}, {"set", {{"Available Eyellipse Percentile", "99%"}}}, {"do", "next"}});
  ZR_eye_percentile_type_t kept = ZR_EYE_PERCENTILE_95;
  step_->askEyePercentile(&kept);
  EXPECT_EQ(kept, ZR_EYE_PERCENTILE_99);
}

// ---------------------------------------------------------------------------
// Graphics picks and information.

TEST_F(EyeStepTest, PickingEyellipseGeometryChoosesItsInstance) {
  addEyellipse(work_, "eye_a");
  addEyellipse(work_, "eye_b");
  addEyellipse(work_, "eye_l", kLinked);
  addEyellipse(work_, "hand1", "%kz_zr_hand_reach");
  // The picks are tried in order: hand1's point is refused and eye_b's point is accepted, which
  // also chooses eye_b.
  show({{"dialog", kTitle}, {"select", {"hand1_pt", "eye_b_pt"}}, {"do", "next"}});
  std::vector<json> picks = events("accepted");
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_FALSE(picks[0]["accepted"]);  // no eyellipse
  EXPECT_TRUE(picks[1]["accepted"]);
  EXPECT_EQ(choice(), "eye_b");
}

TEST_F(EyeStepTest, InformationShowsTheChosenFeatureAndKeepsTheDialogOpen) {
  addEyellipse(work_, "eye_a");
  // Queue order matters: the first showing presses Information and stays open, then the answer
  // from show presses Next.
  host::user().add({{"dialog", kTitle}, {"do", "press:Information"}});
  show({{"dialog", kTitle}, {"do", "next"}});
  std::vector<json> info = events("information");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0]["information"], "eye_a");
  // The information event is type 0 for the chosen eyellipse's name, and the listing shows it as a
  // feature.
  EXPECT_EQ(info[0]["type"], 0);
  EXPECT_EQ(host::session().listing.front(), "Feature: eye_a");
}

// ---------------------------------------------------------------------------
// Other scopes.

TEST_F(EyeStepTest, DisplayPartListsItsEyellipsesButNoLinkedOnesAndReturnsToTheWorkPart) {
  makeAssembly();
  addEyellipse(assy_, "assy_eye");
  // A linked eyellipse in the displayed part is not listed; linked instances appear only in the
  // work part list.
  addEyellipse(assy_, "assy_linked", kLinked);
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Display Part"}}}});
  show({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_EQ(listShown(), Names({"assy_eye"}));
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_PART_NAME)["text"], "assy");
  EXPECT_EQ(host::session().prompt, "Select Eye in display part or change scope to use Eye in other parts");
  tag_t part = NULL_TAG;
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  bool loaded = false;
  // The step keeps the assembly part together with the Display Part scope as the source of the
  // choice.
  step_->askEyePart(&part, &scope, &loaded);
  EXPECT_EQ(part, assy_);
  EXPECT_EQ(scope, ZR_EYE_SELECT_DISPLAY_PART);
  EXPECT_EQ(choice(), "assy_eye");
  // After the showing, the work part and the work occurrence are back to the values makeAssembly
  // set.
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
  EXPECT_EQ(CONTEXT_ask_work_occurrence(), frontComp_);
}

TEST_F(EyeStepTest, DisplayPartWithAnotherVehicleCoordinateSystemIsRefused) {
  makeAssembly();
  addEyellipse(assy_, "assy_eye");
  addEyellipse(work_, "eye_a");
  // The assembly's vehicle coordinate system is rotated, while the work part has none, so the
  // Display Part scope is refused.
  setCsys(assy_, {0, 1, 0, -1, 0, 0, 0, 0, 1});
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Display Part"}}}});
  // The OK answer for the warning is queued between the scope change and the final cancel, in the
  // order the dialogs appear.
  host::user().add({{"message", "Inconsistent Vehicle Coordinate System"}, {"press", "OK"}});
  show({{"dialog", kTitle}, {"do", "cancel"}});
  std::vector<json> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["message"], "Inconsistent Vehicle Coordinate System");
  EXPECT_EQ(shown[0]["lines"], json({"The Vehicle Coordinate System in selected part is inconsistnt with one in work "
                                     "part in assembly context.",
                                     "Please reselect the component part."}));
  EXPECT_EQ(choice(), "");
  // Seeding the scope with Part shows that the refusal writes the scope back to Work Part.
  ZR_eye_select_t scope = ZR_EYE_SELECT_PART;
  step_->askEyePart(nullptr, &scope, nullptr);
  EXPECT_EQ(scope, ZR_EYE_SELECT_WORK_PART);
}

TEST_F(EyeStepTest, ComponentScopeWaitsForAComponentThenListsItsEyellipses) {
  makeAssembly();
  addEyellipse(eyes_, "comp_eye");
  // As with the display part, the linked instance inside the component is not listed.
  addEyellipse(eyes_, "comp_linked", kLinked);
  addEyellipse(work_, "eye_a");
  show({{"dialog", kTitle},
        {"set", {{"Use Eye From", "Component"}}},
        {"select", {"eye_a_pt", "FRONT", "EYES"}},
        {"do", "next"}});
  std::vector<json> picks = events("accepted");
  ASSERT_EQ(picks.size(), 3u);
  // The picks are tried in order: a point before any component is chosen is refused, the work
  // part's own component FRONT is refused, and EYES is accepted.
  EXPECT_FALSE(picks[0]["accepted"]);  // geometry while no component is chosen
  EXPECT_FALSE(picks[1]["accepted"]);  // the work part's own component
  EXPECT_TRUE(picks[2]["accepted"]);
  EXPECT_EQ(host::session().prompt, "Select Eye to use or Select another component");
  tag_t part = NULL_TAG;
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  step_->askEyePart(&part, &scope, nullptr);
  // The component occurrence is kept, not the part "eyes" that it shows.
  EXPECT_EQ(part, eyesComp_);
  EXPECT_EQ(scope, ZR_EYE_SELECT_COMPONENT);
  EXPECT_EQ(choice(), "comp_eye");
  // The work part is restored to the one the step started with.
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);  // back at the entry work part
}

TEST_F(EyeStepTest, ComponentWithAnotherVehicleCoordinateSystemIsRefused) {
  makeAssembly();
  addEyellipse(eyes_, "comp_eye");
  setCsys(eyes_, {0, 1, 0, -1, 0, 0, 0, 0, 1});
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Component"}}}, {"select", {"EYES"}}});
  host::user().add({{"message", "Inconsistent Vehicle Coordinate System"}, {"press", "OK"}});
  show({{"dialog", kTitle}, {"do", "cancel"}});
  std::vector<json> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"], json({"The Vehicle Coordinate System in selected part is inconsistent with one in work "
                                     "part in assembly context.",
                                     "Please reselect the component part."}));
  // After the refusal the step is still waiting for another component pick, in the shared step
  // state.
  EXPECT_TRUE(ZR_WIZ_ask_eye_step_state()->componentPickPending);
  EXPECT_EQ(choice(), "");
}

TEST_F(EyeStepTest, ARotatedComponentWhoseRotationUndoesItsCsysIsConsistent) {
  makeAssembly();
  addEyellipse(eyes_, "comp_eye");
  std::vector<double> rotation = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  setCsys(eyes_, rotation);
  // Giving the component the same rotation as its csys brings the two into line, so no warning
  // appears and the component's eyellipse is chosen.
  host::findObject(eyesComp_)->data = rotation;
  show({{"dialog", kTitle}, {"set", {{"Use Eye From", "Component"}}}, {"select", {"EYES"}}, {"do", "next"}});
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(choice(), "comp_eye");
}

// Adds helpers for the Part scope, where the step opens a part file chosen by the user.
class EyeStepPartFileTest : public EyeStepTest {
 protected:
  // Saves the part "eyes" with one eyellipse to a file and closes it.
  std::string savedEyesPart() {
    // The part is created, saved to a temporary file and closed again, so the step must open it
    // from the file.
    tag_t eyes = host::newPart("eyes", PART_UNITS_MM, false);
    addEyellipse(eyes, "file_eye");
    std::string file = ::testing::TempDir() + "eye_step_eyes.part.json";
    host::savePart(eyes, file);
    EXPECT_EQ(base_Part_Close(eyes, 1, 1), 0);
    return file;
  }

  // The scope and loaded outputs are optional and are passed through as null when not wanted.
  tag_t eyePart(ZR_eye_select_t* scope = nullptr, bool* loaded = nullptr) {
    tag_t part = NULL_TAG;
    step_->askEyePart(&part, scope, loaded);
    return part;
  }
};

TEST_F(EyeStepPartFileTest, SelectPartOpensTheFileAndTheNextShowingListsAndPreviewsIt) {
  std::string file = savedEyesPart();
  addEyellipse(work_, "eye_a");
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Part"}}}, {"do", "press:Select Part"}});
  host::user().add({{"file", file}});
  // Pressing Select Part ends this showing, and uiMain returns that item.
  EXPECT_EQ(step_->uiMain(), ZR_EYE_ITEM_SELECT_PART);
  EXPECT_EQ(events("part_chooser").at(0)["part_chooser"], "Choose the Eye part");
  // The assembly load-components setting reads 1 again once the chooser has closed.
  EXPECT_EQ(ASSY_ask_load_components(), 1);  // restored after the chooser
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  bool loaded = true;
  tag_t part = eyePart(&scope, &loaded);
  ASSERT_NE(part, NULL_TAG);
  EXPECT_EQ(scope, ZR_EYE_SELECT_PART);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
  // Opening the file changes neither the work part nor the displayed part.
  EXPECT_EQ(CONTEXT_ask_displayed_part(), work_);

  // Only the next showing lists the opened part's eyellipses and names the part.
  show({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_EQ(listShown(), Names({"file_eye"}));
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_PART_NAME)["text"], "eyes");
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_SCOPE)["value"], "Part");
  EXPECT_TRUE(shownItem(ZR_EYE_ITEM_INFORMATION).value("sensitive", true));
  EXPECT_EQ(host::session().prompt, "Select Eye to use or select another part");
  EXPECT_EQ(choice(), "file_eye");
  // The choice was previewed as four ellipses before the dialog showed.
  EXPECT_EQ(events("curve").size(), 4u);
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
  EXPECT_EQ(eyePart(), part);  // kept for the link at the group's apply
}

TEST_F(EyeStepPartFileTest, LeavingThePartScopeClosesAPartTheStepOpened) {
  std::string file = savedEyesPart();
  addEyellipse(work_, "eye_a");
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Part"}}}, {"do", "press:Select Part"}});
  host::user().add({{"file", file}});
  step_->uiMain();
  tag_t part = eyePart();
  // Switching back to Work Part makes the step close the part it opened, so findPart no longer
  // finds it.
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Work Part"}}}});
  show({{"dialog", kTitle}, {"do", "next"}});
  EXPECT_EQ(host::findPart(part), nullptr);
  // One close comes from savedEyesPart and the other from the step itself.
  EXPECT_EQ(events("close_part").size(), 2u);  // once by the test, once by the step
  EXPECT_EQ(listShown(), Names({"eye_a"}));
  EXPECT_EQ(choice(), "eye_a");
}

TEST_F(EyeStepPartFileTest, ChoosingTheWorkPartsOwnFileMeansTheWorkPart) {
  addEyellipse(work_, "eye_a");
  std::string file = ::testing::TempDir() + "eye_step_front.part.json";
  // The work part is saved to a file and then chosen as the Part source.
  host::savePart(work_, file);
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Part"}}}, {"do", "press:Select Part"}});
  host::user().add({{"file", file}});
  step_->uiMain();
  EXPECT_EQ(events("part_chooser").at(0)["parts"], json::array());  // the work part is not offered
  EXPECT_EQ(eyePart(), work_);
  show({{"dialog", kTitle}, {"do", "next"}});
  ZR_eye_select_t scope = ZR_EYE_SELECT_PART;
  // By the next showing the step has turned this into the Work Part scope with no separate part.
  EXPECT_EQ(eyePart(&scope), NULL_TAG);
  EXPECT_EQ(scope, ZR_EYE_SELECT_WORK_PART);
  EXPECT_EQ(shownItem(ZR_EYE_ITEM_SCOPE)["value"], "Work Part");
  EXPECT_EQ(listShown(), Names({"eye_a"}));
}

TEST_F(EyeStepPartFileTest, AFileThatDoesNotOpenLeavesNoPart) {
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Part"}}}, {"do", "press:Select Part"}});
  host::user().add({{"file", ::testing::TempDir() + "no_such_part.part.json"}});
  step_->uiMain();
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  // The file is missing, so exactly one exception event is reported from the step's source file.
  EXPECT_EQ(reported[0]["exception"], 650004);
  EXPECT_EQ(reported[0]["file"], "zr_wiz_eye_step_definitions");
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  EXPECT_EQ(eyePart(&scope), NULL_TAG);
  // The Part scope stays selected with no part, and Select Part stays sensitive so that another
  // file can be chosen.
  EXPECT_EQ(scope, ZR_EYE_SELECT_PART);
  show({{"dialog", kTitle}, {"do", "cancel"}});
  EXPECT_EQ(listShown(), Names());
  EXPECT_TRUE(shownItem(ZR_EYE_ITEM_SELECT_PART).value("sensitive", true));
}

TEST_F(EyeStepPartFileTest, CreateLinkBringsTheFilesEyellipseInAndClosesTheFile) {
  tag_t eyes = host::newPart("eyes", PART_UNITS_MM, false);
  addEyellipse(eyes, "file_eye");
  host::Entity line;
  line.type = host::kTypeLine;
  line.name = "origin";
  tag_t origin = host::addObject(eyes, line);
  host::RuleInstance* source = host::findRule(eyes, "file_eye");
  // The link reads the source's link_origin_line, which here is the line "origin", and
  // link_eyellipse_exps, which here is an empty set.
  host::setRuleOutput(*source, "link_origin_line", std::to_string(origin));
  host::setRuleOutput(*source, "link_eyellipse_exps", "{}");
  std::string file = ::testing::TempDir() + "eye_step_link.part.json";
  host::savePart(eyes, file);
  EXPECT_EQ(0, base_Part_Close(eyes, 1, 1));
  host::user().add({{"dialog", kTitle}, {"set", {{"Use Eye From", "Part"}}}, {"do", "press:Select Part"}});
  host::user().add({{"file", file}});
  step_->uiMain();
  show({{"dialog", kTitle}, {"do", "next"}});
  ASSERT_EQ(choice(), "file_eye");

  // The link creates a linked instance in the work part and switches the choice to it, then resets
  // the part and scope and closes the file the step opened.
  EXPECT_EQ(step_->createLinkEyellipse(nullptr), 0);
  EXPECT_EQ(choice(), "linked_eyellipse1");
  EXPECT_TRUE(ZR_is_instance_of_class("linked_eyellipse1", kLinked));
  ZR_eye_select_t scope = ZR_EYE_SELECT_PART;
  EXPECT_EQ(eyePart(&scope), NULL_TAG);
  EXPECT_EQ(scope, ZR_EYE_SELECT_WORK_PART);
  EXPECT_EQ(host::findPart(eyes), nullptr);  // the file the step opened is closed again
}

TEST_F(EyeStepPartFileTest, CreateLinkFailureClearsTheChoice) {
  makeAssembly();
  // An eyellipse that publishes no origin line cannot be linked.
  host::session().outputs["%kz_zr_eyellipse"]["link_origin_line"] = "0";
  addEyellipse(eyes_, "comp_eye");
  // The component source is set directly, without a dialog.
  step_->setEyePart(eyesComp_, ZR_EYE_SELECT_COMPONENT, true);
  char n[] = "comp_eye";
  step_->setEyellipse(nullptr, n);
  // On failure the call returns 1, clears both the choice and the part, and leaves no rule in the
  // work part.
  EXPECT_EQ(step_->createLinkEyellipse(nullptr), 1);
  EXPECT_EQ(choice(), "");
  EXPECT_EQ(eyePart(), NULL_TAG);
  EXPECT_TRUE(host::findPart(work_)->rules.empty());
}


// ---------------------------------------------------------------------------
// The stored choice as an edit finds it.

TEST_F(EyeStepTest, TheChoiceIsReadyOnlyWhileItsEyellipseExistsAndIsOneTheStepTakes) {
  addEyellipse(work_, "eyellipse1");
  addEyellipse(work_, "hand1", "%kz_zr_hand_reach");
  struct Case {
    const char* choice;
    ZR_WIZ_eye_step::ChoiceState state;
    const char* line;  // the first line of "Input Data not Ready"; null: none shown
  };
  const Case cases[] = {
      {"", ZR_WIZ_eye_step::ChoiceState::kNone, "Eyellipse not defined."},
      {"eyellipse1", ZR_WIZ_eye_step::ChoiceState::kReady, nullptr},
      {"gone1", ZR_WIZ_eye_step::ChoiceState::kGone, "The eyellipse \"gone1\" no longer exists."},
      {"hand1", ZR_WIZ_eye_step::ChoiceState::kUnusable, "The eyellipse \"hand1\" can no longer be used here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Clearing the transcript each time makes messages() count only the current case.
    host::session().transcript.clear();
    std::string name = c.choice;
    // An empty name is passed as null, just as askEyellipse returns null for empty text.
    step_->setEyellipse(nullptr, name.empty() ? nullptr : name.data());
    EXPECT_EQ(step_->askChoiceState(), c.state);
    // The OK answer is queued only when a warning is expected; user().done() then shows that the
    // warning appeared exactly when expected.
    if (c.line) host::user().add({{"message", "Input Data not Ready"}, {"press", "OK"}});
    step_->apply();
    EXPECT_TRUE(host::user().done());
    // apply always marks the step done; its result is true only in the kReady case, and only that
    // case links with 0.
    EXPECT_TRUE(step_->askStatus());
    EXPECT_EQ(step_->askResult(), c.line == nullptr);
    // A choice the wizard cannot use is no link either.
    EXPECT_EQ(step_->createLinkEyellipse(nullptr), c.line == nullptr ? 0 : 1);
    const std::vector<json> shown = messages();
    ASSERT_EQ(shown.size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(shown[0]["lines"],
                json::array({c.line, "Go to the eyellipse selection step to choose one."}));
    }
  }
}

TEST_F(EyeStepTest, AnEditsLoadedChoiceIsReviewedAgainstWhatTheEyellipseOffersNow) {
  addEyellipse(work_, "hand1", "%kz_zr_hand_reach");
  step_->setPercentItemOnoff(true);
  struct Case {
    const char* id;
    const char* choice;
    int offered;     // the eyellipse's Population_Percentile; -1: no eyellipse of that name
    int stored;      // the percentile the edited instance chose
    int after;       // the percentile the edit opens on
    bool result;     // the step's check result after the review
    const char* line;  // the warning's first line; null: none
  };
  const Case cases[] = {
      {"gone", "gone1", -1, 1, 1, false, "The eyellipse \"gone1\" this feature was made from no longer exists."},
      {"unusable", "hand1", -1, 1, 1, false,
       "The eyellipse \"hand1\" this feature was made from can no longer be used by it."},
      {"both still offered", "eye1", 5, 1, 1, true, nullptr},
      {"99% gone", "eye1", 0, 1, -1, true,
       "The eyellipse \"eye1\" no longer offers the 99% eyellipse this feature was made with."},
      {"99% alone", "eye1", 1, 1, -1, true, nullptr},
      {"95% gone", "eye1", 1, 0, -1, true,
       "The eyellipse \"eye1\" no longer offers the 95% eyellipse this feature was made with."},
      {"95% alone", "eye1", 0, 0, -1, true, nullptr},
      {"no choice made", "eye1", 0, -1, -1, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::session().transcript.clear();
    // A case of -1 adds no eyellipse, so "gone1" refers to nothing and "hand1" to the wrong class.
    if (c.offered >= 0) addEyellipse(work_, "eye1", kEyellipse, c.offered);
    std::string name = c.choice;
    step_->setEyellipse(nullptr, name.data());
    step_->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(c.stored));
    // Setting the result to true first lets the test see the review turn it to false for a missing
    // or unusable eyellipse.
    step_->setResult(true);
    if (c.line) host::user().add({{"message", "Edit Test"}, {"press", "OK"}});
    // For example, in "99% gone" the eyellipse offers 0 (95% only) while the stored 1 (99%) is
    // reset to -1, with a warning and the result still true.
    step_->reviewLoadedChoice("Edit Test");
    EXPECT_TRUE(host::user().done());
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    step_->askEyePercentile(&percentile);
    EXPECT_EQ(percentile, c.after);
    EXPECT_EQ(step_->askResult(), c.result);
    // The choice keeps its name, so that the edit says which is gone.
    EXPECT_EQ(choice(), c.choice);
    const std::vector<json> shown = messages();
    ASSERT_EQ(shown.size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(shown[0]["lines"][0], c.line);
    }
  }
}

TEST_F(EyeStepTest, AnEditChoosesNoEyellipseForTheUserWhereACreateTakesTheFirst) {
  addEyellipse(work_, "eye_a");
  addEyellipse(work_, "eye_b");
  struct Case {
    bool edit;
    const char* stored;
    const char* chosen;
  };
  // A create starts on the first; an edit whose eyellipse is gone lists the
  // others unchosen, and one that had none chooses none either.
  const Case cases[] = {{false, "", "eye_a"}, {true, "gone1", ""}, {true, "", ""}, {true, "eye_b", "eye_b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit ? "edit " : "create ") + c.stored);
    app_->setEdit(c.edit);
    std::string name = c.stored;
    step_->setEyellipse(nullptr, name.empty() ? nullptr : name.data());
    // next_available states whether Next is expected to be offered, which is only when a choice
    // exists.
    show({{"dialog", kTitle}, {"next_available", *c.chosen != '\0'}, {"do", "cancel"}});
    EXPECT_EQ(listShown(), Names({"eye_a", "eye_b"}));
    // A create with nothing stored takes the first instance, an edit keeps only a stored choice
    // that is still listed, and otherwise nothing is chosen.
    EXPECT_EQ(choice(), c.chosen);
  }
}

TEST_F(EyeStepTest, AReferenceNamesItsInstanceAlsoWhenThatIsGone) {
  addEyellipse(work_, "eye1");
  // The holder's parameters cover the forms of reference: absolute, capitalised "Root:", a leading
  // "@", relative, a quoted text and a number.
  const std::vector<std::pair<const char*, const char*>> params = {
      {"live", "root:eye1:"}, {"gone", "root:gone1:"}, {"upper", "Root:gone2:"},
      {"at", "@root:gone3:"}, {"relative", "gone4:"},  {"text", "\"gone5\""},
      {"number", "12"}};
  std::vector<const char*> names, values;
  for (const auto& [n, v] : params) {
    names.push_back(n);
    values.push_back(v);
  }
  // Holder is a rule of class "%test" under root that carries these parameters.
  ASSERT_EQ(ZR_RL_create_child_rule(work_, "root:", "holder", "%test", static_cast<int>(names.size()), names.data(),
                                    values.data()),
            0);
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"live", "eye1"},       {"gone", "gone1"}, {"upper", "gone2"}, {"at", "gone3"},
      {"relative", "gone4"}, {"text", ""},      {"number", ""},      {"absent", ""}};
  // References resolve to an instance name whether or not that instance still exists; text,
  // numbers and the parameter that was never created give "".
  for (const auto& [parameter, name] : expected) {
    SCOPED_TRACE(parameter);
    EXPECT_EQ(ZR_WIZ_ask_referenced_instance((std::string("root:holder:") + parameter + ":").c_str()), name);
  }
}

}  // namespace

}  // namespace eye_step_test
