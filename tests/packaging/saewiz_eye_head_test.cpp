// The occupant packaging wizard's "Eye Position" and "Head Position" steps
// through the scripted user, in an edit of an occupant made by the H-point
// service in a part with a vehicle packaging instance: what each dialog
// shows (defaults, the existing children, the user's kept values), the
// children written, rewritten and deleted with their parameters, the head
// clearance check, the point picking, the sensitivity rules, availability,
// icons and navigator children, and the classes' registration.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/hpd_record.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/stepexp.h"
#include "host/vehicle.h"
#include "hpoint/zr_hpd_record.h"
#include "tests/registration_table.h"
#include "tests/wizard_fixture.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_eye.h"
#include "packaging/zr_saewiz_head.h"
#include "packaging/zr_vpack_util.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"
#include "tests/transcript_util.h"

namespace saewiz_eye_head_test {

using json = nlohmann::ordered_json;
using testutil::Message;

constexpr const char* kOccupant = "occupant_1";
constexpr const char* kWheel = "sae_steer_1";
constexpr const char* kEyeRole = "{True,False,False}";
constexpr const char* kHeadRole = "{False,True,False}";
constexpr const char* kEecRole = "{False, False, True}";

// The step-status list with groups 0 and 1 done and the given ones.
std::string stepStatus(std::vector<int> done) {
  done.push_back(0);
  done.push_back(1);
  std::string text = "{";
  for (int g = 0; g < ZR_SAEWIZ_GROUP_COUNT; ++g) {
    bool on = false;
    for (int d : done) on = on || d == g;
    text += std::string(g ? "," : "") + (on ? "True" : "False");
  }
  return text + "}";
}

// Leaves the first step of the edit for a group through the navigator.
// The first step's dialog ends on the jump once it keeps its dialog as the
// wizard's current one; until then Next takes the wizard to the group made
// current, whose step has not been passed.
json enter(const char* group) {
  return {{"dialog", "Setting"}, {"navigator", {{"node", group}, {"action", "Edit"}}}, {"do", "next"}};
}

json jump(const char* dialog, const char* group, const char* child = nullptr) {
  json node = {{"node", group}};
  if (child) node["child"] = child;
  node["action"] = "Edit";
  return {{"dialog", dialog}, {"navigator", node}};
}

json answer(const char* dialog, json set, const char* action) {
  json a = {{"dialog", dialog}};
  if (!set.is_null()) a["set"] = std::move(set);
  a["do"] = action;
  return a;
}

json press(const char* title) { return {{"message", title}, {"press", "OK"}}; }

class SaeEyeHead : public testutil::WizardFixture, public saewiztest::StepReaders {
 protected:
  SaeEyeHead() : WizardFixture("vehicle", ZR_SAEWIZ_ui_main, ZR_SAEWIZ_edit_ui) {}

  void SetUp() override {
    WizardFixture::SetUp();
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
    // The vehicle: class A, driver on the left, four rows of three seats.
    ZR_vpack_vehicle_data_s vehicle;
    ZR_VPACK_init_vehicle_data(&vehicle);
    ZR_VPACK_create_packaging_guideline(&vehicle, false);
    int count = 0;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, "%kz_zr_sae_packaging_guideline")) ++count;
    ASSERT_EQ(count, 1) << host::session().transcript.dump();
  }

  // The occupant of a seat as the H-point service writes it, with the
  // groups of `done` (and 0 and 1) marked done, and its steering wheel.
  void addOccupant(int row, int pos, std::vector<int> done, bool wheel) {
    ZR_HPD_values_ptr rec = ZR_HPD_new_values();
    rec->seating_position = row == 0 && pos == 0 ? 0 : 1;
    rec->layout_row = row;
    rec->layout_pos = pos;
    ASSERT_EQ(ZR_HPD_create_occupant_packaging_rule(0, rec.get(), kOccupant), 0);
    ASSERT_EQ(ZR_RL_create_rule("root:occupant_1:", "step_status", "List Modifiable Parameter",
                                stepStatus(std::move(done)).c_str()),
              0);
    if (wheel) addChild(kWheel, "%kz_zr_sae_steering_wheel_position", {});
  }
  void addDriver(std::vector<int> done = {}) { addOccupant(0, 0, std::move(done), true); }

  // A child of the occupant, as an earlier run left it.
  void addChild(const char* name, const char* ruleClass, saewiztest::Params params) {
    ASSERT_EQ(saewiztest::createOccupantChild(part, kOccupant, name, ruleClass, std::move(params)), 0);
  }

  int editOccupant(const json& answers) { return edit(kOccupant, answers); }

  // The eyellipse-class instances of a role, in creation order.
  std::vector<const host::RuleInstance*> role(const char* options) const {
    std::vector<const host::RuleInstance*> out;
    for (const host::RuleInstance& r : host::workPart().rules)
      if (host::sameName(r.ruleClass, "%kz_zr_extract_eyellipse"))
        for (const host::RuleParam& q : r.params)
          if (q.name == "Options" && q.value == options) out.push_back(&r);
    return out;
  }

  static std::vector<std::pair<std::string, std::string>> params(const host::RuleInstance* r) {
    std::vector<std::pair<std::string, std::string>> out;
    if (r)
      for (const host::RuleParam& q : r->params) out.push_back({q.name, q.value});
    return out;
  }

  // The value an item showed at that display.
  static json shown(const char* dialog, int n, const std::string& name) { return valueOf(shownItems(dialog, n), name); }
};

const std::vector<std::pair<std::string, std::string>> kOwned = {{"isOccApp", "True"}, {"hpd", "Root:occupant_1:"}};

std::vector<std::pair<std::string, std::string>> with(std::vector<std::pair<std::string, std::string>> more) {
  std::vector<std::pair<std::string, std::string>> out = kOwned;
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// ---------------------------------------------------------------- classes

TEST(SaeEyeHeadRegistration, GroupAndStepClassesWithTheirAttributeRows) {
  testutil::expectClasses("Corvane::ZR_SAEWIZ", {
      {"Corvane::ZR_SAEWIZ_eye_group", "Corvane::ZR_WIZ_step_group", 0x80000047, {}},
      {"Corvane::ZR_SAEWIZ_eye_step",
       "Corvane::ZR_WIZ_design_step",
       0x80000053,
       {"EyeStandard:80000009:3:1:0", "EyePercent:8000000a:3:1:0"}},
      {"Corvane::ZR_SAEWIZ_head_group", "Corvane::ZR_WIZ_step_group", 0x8000004a, {}},
      {"Corvane::ZR_SAEWIZ_head_step",
       "Corvane::ZR_WIZ_design_step",
       0x80000054,
       {"SnapValues:80000011:6:1:9", "ClearValue:8000000f:13:201:7", "HeadStandard:8000000c:3:1:0",
        "HeadPercent:8000000d:3:1:0", "SnapOptions:80000010:3:1:3", "HeadOption:8000000b:0:1:0",
        "ClearOptions:8000000e:0:1:7", "H41Point:80000012:0:1:0", "L38Point:80000013:0:1:0",
        "L39Point:80000014:0:1:0"}},
  });
}

// ------------------------------------------------------------ eye position

TEST_F(SaeEyeHead, EyeUpdateWritesBothChildrenAndFinishRewritesThemInPlace) {
  addDriver();
  editOccupant(json::array({enter("Eye Position"),
                            answer("Eye Position",
                                   {{"Eyellipse Standard", "J941 Sep 2002"},
                                    {"Eyellipse Percentile", "Tangent Cutoff Eyellipse 95% and 99%"}},
                                   "press:Update"),
                            answer("Eye Position", {{"Eyellipse Standard", "J941 Oct 1985"}}, "finish")}));
  // "Update" wrote both; the dialog came back with the user's values and
  // "Information" usable.
  EXPECT_EQ(shown("Eye Position", 1, "Eyellipse Percentile"), "Tangent Cutoff Eyellipse 95% and 99%");
  EXPECT_FALSE(sensitive(shownItems("Eye Position", 0), "Information"));
  EXPECT_TRUE(sensitive(shownItems("Eye Position", 1), "Information"));
  // Finish rewrote the same two instances: with a standard other than the
  // first the eyellipse carries no steering wheel.
  ASSERT_EQ(role(kEyeRole).size(), 1u);
  ASSERT_EQ(role(kEecRole).size(), 1u);
  EXPECT_EQ(params(role(kEyeRole)[0]),
            with({{"Options", kEyeRole}, {"Standard", "2"}, {"Population_Percentile", "5"}}));
  EXPECT_EQ(params(role(kEecRole)[0]), with({{"Options", kEecRole}}));
  // The finish made the head contour of the head position group, which the
  // user did not visit, from the defaults.
  EXPECT_EQ(role(kHeadRole).size(), 1u);
  EXPECT_TRUE(host::user().done());
}

TEST_F(SaeEyeHead, EyeWithTheFirstStandardRefersToTheSteeringWheel) {
  addDriver();
  editOccupant(json::array({enter("Eye Position"),
                            answer("Eye Position",
                                   {{"Eyellipse Standard", "J941 Sep 2002"},
                                    {"Eyellipse Percentile", "Tangent Cutoff Eyellipse 95%"}},
                                   "finish")}));
  ASSERT_EQ(role(kEyeRole).size(), 1u);
  EXPECT_EQ(params(role(kEyeRole)[0]), with({{"swc_instance", "Root:sae_steer_1:"},
                                             {"Options", kEyeRole},
                                             {"Standard", "0"},
                                             {"Population_Percentile", "0"}}));
  EXPECT_EQ(role(kEecRole).size(), 1u);
}

TEST_F(SaeEyeHead, EyeNextWritesBothChildrenInsideTheRunsMark) {
  addDriver();
  const host::Model before = host::session().model;
  const std::size_t start = host::session().transcript.size();
  // Next writes both children and leads the driver on; cancelling the edit
  // takes them back out of the part.
  editOccupant(json::array({enter("Eye Position"), answer("Eye Position", json(), "next"),
                            answer("Rear View Dimension", json(), "cancel")}));
  std::vector<std::string> writes;
  const auto& transcript = host::session().transcript;
  for (std::size_t i = start; i < transcript.size(); ++i)
    if (transcript[i].contains("status") && transcript[i]["status"].get<std::string>().rfind("creating/updating", 0) == 0)
      writes.push_back(transcript[i]["status"]);
  EXPECT_EQ(writes, std::vector<std::string>(
                        {"creating/updating Eyellipse...", "creating/updating EEC Vision Points..."}));
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(SaeEyeHead, EyeFirstEditDisplayShowsTheEyellipseAndAnyOtherPercentileIsWrittenAs95) {
  struct Case {
    const char* percentile;  // the child's Population_Percentile
    const char* shown;
    const char* written;
  } cases[] = {
      {"0", "Tangent Cutoff Eyellipse 95%", "0"},
      {"5", "Tangent Cutoff Eyellipse 95% and 99%", "5"},
      {"3", "Tangent Cutoff Eyellipse 95%", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percentile);
    SetUp();
    addDriver({ZR_SAEWIZ_EYE_GROUP});
    addChild("eyellipse_1", "%kz_zr_extract_eyellipse",
             {{"Options", kEyeRole}, {"Standard", "1"}, {"Population_Percentile", c.percentile}});
    // The head step (not yet passed) leads to the eye step, whose first
    // display of the edit reads the eyellipse.
    editOccupant(json::array({enter("Head Position"), jump("Head Position", "Eye Position", "Eyellipse"),
                              answer("Eye Position", json(), "finish")}));
    EXPECT_EQ(shown("Eye Position", 0, "Eyellipse Standard"), "J941 Jun 1997");
    EXPECT_EQ(shown("Eye Position", 0, "Eyellipse Percentile"), c.shown);
    ASSERT_EQ(role(kEyeRole).size(), 1u);
    EXPECT_EQ(role(kEyeRole)[0]->name, "eyellipse_1");
    EXPECT_EQ(params(role(kEyeRole)[0]),
              with({{"Options", kEyeRole}, {"Standard", "1"}, {"Population_Percentile", c.written}}));
  }
}

TEST_F(SaeEyeHead, EyeIllustrationKeepsTheUsersChoiceAndInformationOpensTheEyellipse) {
  addDriver();
  addChild("eyellipse_1", "%kz_zr_extract_eyellipse",
           {{"Options", kEyeRole}, {"Standard", "0"}, {"Population_Percentile", "0"}});
  const int inquiries = host::callCount("KBL_evaluate_rule_to_value");
  editOccupant(json::array({enter("Eye Position"),
                            answer("Eye Position", {{"Eyellipse Standard", "J941 Oct 1985"}}, "press:Illustration"),
                            {{"dialog", "Illustration"}, {"do", "ok"}},
                            answer("Eye Position", json(), "press:Information"),
                            answer("Eye Position", json(), "cancel")}));
  EXPECT_EQ(shown("Eye Position", 1, "Eyellipse Standard"), "J941 Oct 1985");
  // "Information" keeps nothing: the step, never applied, shows the
  // defaults again.
  EXPECT_EQ(shown("Eye Position", 2, "Eyellipse Standard"), "J941 Sep 2002");
  EXPECT_EQ(shownItems("Illustration", 0)[0].value("name", std::string()), "illu_eye_sae1.bmp");
  EXPECT_EQ(host::callCount("KBL_evaluate_rule_to_value"), inquiries + 1);
}

// ----------------------------------------------------------- head position

// The dialog's names of the clearances' switches and fields.
const char* const kSwitch[7] = {"Head Clearance Lateral",  "Head Clearance Diagonal",  "Head Clearance Vertical",
                                "Effective Head Room",     "Head Clearance Vertical#2", "To Windshield Garnish",
                                "To Backlight Garnish"};
const char* const kField[7] = {"W27", "W35", "H35", "H61", "H41", "L38", "L39"};
const char* const kCheckLabel[7] = {"Head Clearance Lateral (W27)",
                                    "Head Clearance Diagonal (W35)",
                                    "Head Clearance Vertical (H35)",
                                    "Effective Head Room (H61)",
                                    "Head Clearance Vertical - Two(H41)",
                                    "Head Clearance to Windshield Garnish (L38)",
                                    "Head Clearance to Backlight Garnish (L39)"};

TEST_F(SaeEyeHead, HeadClearanceCheckNamesTheFirstValueNotAboveZeroSwitchedOnOrNot) {
  struct Case {
    int index;
    const char* value;
    bool on;  // the switch as the user leaves it
  } cases[] = {
      {0, "0", false}, {1, "-1", true}, {2, "0.0", false}, {3, "abc", true},
      {4, "1-1", false}, {5, "-0.5", true}, {6, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    SetUp();
    addOccupant(1, 0, {}, false);
    // The value is typed with the switch on; the step is shown again with
    // it (the picture keeps the user's values), the switch set and Next
    // pressed. The failing check keeps the user on the step.
    editOccupant(json::array(
        {enter("Head Position"),
         answer("Head Position", {{"Display Head Contour", true}, {kSwitch[c.index], true}, {kField[c.index], c.value}},
                "press:Illustration"),
         {{"dialog", "Illustration"}, {"do", "ok"}},
         answer("Head Position", {{kSwitch[c.index], c.on}}, "next"), press("Input Validation"),
         answer("Head Position", json(), "cancel")}));
    const std::string label = kCheckLabel[c.index];
    EXPECT_EQ(testutil::messages(),
              std::vector<Message>({{"Input Validation", {label + ":", testutil::kOutside,
                                                          label + " must be more than 0.0."}}}));
  }
}

TEST_F(SaeEyeHead, HeadSwitchLabelsAgreeWithTheCheckW27LateralW35Diagonal) {
  addOccupant(1, 0, {}, false);
  editOccupant(json::array({enter("Head Position"),
                            answer("Head Position",
                                   {{"Display Head Contour", true}, {"Head Clearance Lateral", true}, {"W27", "0"}},
                                   "next"),
                            press("Input Validation"),
                            answer("Head Position", {{"W27", "150"}, {"Head Clearance Diagonal", true}, {"W35", "0"}},
                                   "next"),
                            press("Input Validation"), answer("Head Position", json(), "cancel")}));
  const json items = shownItems("Head Position", 0);
  std::vector<std::string> switches;
  for (const json& i : items)
    if (i["kind"] == "toggle" && i.value("name", std::string()) != "Display Head Contour" &&
        i.value("name", std::string()).rfind("Define by point", 0) != 0)
      switches.push_back(i["name"]);
  EXPECT_EQ(switches, std::vector<std::string>(std::begin(kSwitch), std::end(kSwitch)));
  std::vector<Message> shownMessages = testutil::messages();
  ASSERT_EQ(shownMessages.size(), 2u);
  EXPECT_EQ(shownMessages[0].lines[0], "Head Clearance Lateral (W27):");
  EXPECT_EQ(shownMessages[1].lines[0], "Head Clearance Diagonal (W35):");
}

TEST_F(SaeEyeHead, HeadWrittenRewrittenAndDeletedWithTheContourOnly) {
  addDriver();
  addChild("eyellipse_1", "%kz_zr_extract_eyellipse", {{"Options", kEyeRole}});
  addChild("eec_vision_1", "%kz_zr_extract_eyellipse", {{"Options", kEecRole}});
  // Switched-off clearances keep the head clearance defaults.
  const json set = {{"Display Head Contour", true}, {"Standard", "J1052 Apr 1997"},
                    {"Head Contour Percentile", "Both"}, {"Head Clearance Lateral", true},
                    {"W27", "120"}, {"Head Clearance Vertical", true},
                    {"H35", "100+10"}, {"To Windshield Garnish", true},
                    {"L38", "190"}};
  editOccupant(json::array({enter("Head Position"), answer("Head Position", set, "press:Update"),
                            answer("Head Position", json(), "finish")}));
  ASSERT_EQ(role(kHeadRole).size(), 1u);
  const std::string name = role(kHeadRole)[0]->name;
  EXPECT_EQ(params(role(kHeadRole)[0]),
            with({{"Options", kHeadRole},
                  {"Standard", "1"},
                  {"Headp_Percentile", "5"},
                  {"Clearance_Onoff", "{True, False, True, False, False, True, False}"},
                  {"Clearance_value",
                   "{120.000000, 150.000000, 110.000000, 800.000000, 105.000000, 190.000000, 180.000000}"},
                  {"Clearance_Position", "{0, 0, 0}"},
                  {"Clearance_Point", "{Point(0.000000, 0.000000, 0.000000),Point(0.000000, 0.000000, 0.000000),"
                                      "Point(0.000000, 0.000000, 0.000000),}"}}));
  // The second display showed the stored values; Both for percentile 5.
  EXPECT_EQ(shown("Head Position", 1, "Head Contour Percentile"), "Both");
  EXPECT_EQ(shown("Head Position", 1, "H35"), "110.000000");

  // Another edit (its first display reads the contour; the eye step, not
  // yet passed, leads there) rewrites it under its name with the first
  // standard, which refers to the steering wheel.
  editOccupant(json::array({enter("Eye Position"), jump("Eye Position", "Head Position"),
                            answer("Head Position", {{"Standard", "J1052 Aug 2002"}, {"Head Contour Percentile", "99%"}},
                                   "finish")}));
  EXPECT_EQ(shown("Head Position", 2, "W27"), "120.000000");
  ASSERT_EQ(role(kHeadRole).size(), 1u);
  EXPECT_EQ(role(kHeadRole)[0]->name, name);
  auto p = params(role(kHeadRole)[0]);
  ASSERT_GE(p.size(), 6u);
  EXPECT_EQ(p[2], std::make_pair(std::string("swc_instance"), std::string("Root:sae_steer_1:")));
  EXPECT_EQ(p[4], std::make_pair(std::string("Standard"), std::string("0")));
  EXPECT_EQ(p[5], std::make_pair(std::string("Headp_Percentile"), std::string("1")));

  // Switched off, the contour goes; the eyellipse and EEC points stay.
  editOccupant(json::array({enter("Eye Position"), jump("Eye Position", "Head Position"),
                            answer("Head Position", {{"Display Head Contour", false}}, "finish")}));
  EXPECT_EQ(role(kHeadRole).size(), 0u);
  EXPECT_EQ(role(kEyeRole).size(), 1u);
  EXPECT_EQ(role(kEecRole).size(), 1u);
}

TEST_F(SaeEyeHead, HeadFirstEditDisplayReadsTheContourAndMeasuredValues) {
  addDriver({ZR_SAEWIZ_HEAD_GROUP});
  addChild("head_contour_1", "%kz_zr_extract_eyellipse",
           {{"Options", kHeadRole},
            {"Standard", "1"},
            {"Headp_Percentile", "5"},
            {"Clearance_Onoff", "{True, True, False, False, True, True, True}"},
            {"Clearance_value", "{11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0}"},
            {"Clearance_Position", "{1, 1, 2}"}});
  // The eye step (not yet passed) leads to the head step.
  editOccupant(json::array({enter("Eye Position"), jump("Eye Position", "Head Position"),
                            answer("Head Position", json(), "cancel")}));
  const json items = shownItems("Head Position", 0);
  EXPECT_EQ(itemNamed(items, "Display Head Contour")["value"], true);
  EXPECT_EQ(itemNamed(items, "Standard")["value"], "J1052 Apr 1997");
  EXPECT_EQ(itemNamed(items, "Head Contour Percentile")["value"], "Both");
  // H41 by its point and L39 by its point show what the contour measured;
  // L38 (typed, in the point's direction) keeps its value.
  const char* values[7] = {"11.000000", "12.000000", "13.000000", "14.000000", "100.000000", "16.000000",
                           "100.000000"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(itemNamed(items, kField[i])["value"], values[i]) << kField[i];
  EXPECT_EQ(itemNamed(items, "Define by point")["value"], true);
  EXPECT_EQ(itemNamed(items, "Define by point#2")["value"], false);
  EXPECT_EQ(itemNamed(items, "Define by point#3")["value"], true);
  // Points defined by a point must be picked again before Next.
  EXPECT_FALSE(itemNamed(items, "H41").value("sensitive", true));
  EXPECT_TRUE(itemNamed(items, "L38").value("sensitive", true));
}

TEST_F(SaeEyeHead, HeadNextWaitsForAPickedPointAndPickingSetsTheMethod) {
  addOccupant(1, 0, {}, false);
  const json set = {{"Display Head Contour", true},   {"Head Clearance Vertical#2", true},
                    {"Define by point", true},        {"To Windshield Garnish", true},
                    {"To Backlight Garnish", true},   {"Define by point#3", true}};
  const json answers = json::array({
      enter("Head Position"),
      // Next is not offered while H41 and L39 wait for their points.
      answer("Head Position", set, "press:Select a point to gain the value"),
      {{"point", json::array({10.0, 20.0, 30.0})}},
      // L38 typed: a point gives it its direction (method 1).
      answer("Head Position", json(), "press:Select a point to gain direction or the value"),
      {{"point", json::array({1.0, 2.0, 3.0})}},
      // Cancelled: L39 keeps its method, point and flag.
      answer("Head Position", json(), "press:Select a point to gain direction or the value#2"),
      {{"point", "cancel"}},
      answer("Head Position", json(), "press:Select a point to gain direction or the value#2"),
      {{"point", json::array({4.0, 5.0, 6.0})}},
      answer("Head Position", json(), "finish"),
  });
  editOccupant(answers);
  ASSERT_EQ(role(kHeadRole).size(), 1u);
  auto p = params(role(kHeadRole)[0]);
  ASSERT_EQ(p.size(), 9u);
  EXPECT_EQ(p[5].second, "{False, False, False, False, True, True, True}");
  EXPECT_EQ(p[7].second, "{1, 1, 2}");
  EXPECT_EQ(p[8].second, "{Point(10.000000, 20.000000, 30.000000),Point(1.000000, 2.000000, 3.000000),"
                         "Point(4.000000, 5.000000, 6.000000),}");
  // A picked point is marked at every later display while its switch is
  // on: H41 at the four after its pick, L38 at three, L39 (the cancelled
  // pick marks nothing) only at the last.
  auto marks = [](const char* label) {
    int n = 0;
    for (const auto& e : host::session().transcript)
      if (e.value("text", std::string()) == label) ++n;
    return n;
  };
  EXPECT_EQ(marks("Clearance H41 Point"), 4);
  EXPECT_EQ(marks("Clearance L38 Point"), 3);
  EXPECT_EQ(marks("Clearance L39 Point"), 1);
}

TEST_F(SaeEyeHead, HeadNextIsRefusedUntilThePointIsPicked) {
  addOccupant(1, 0, {}, false);
  const json set = {{"Display Head Contour", true}, {"Head Clearance Vertical#2", true}, {"Define by point", true}};
  EXPECT_THROW(editOccupant(json::array({enter("Head Position"), answer("Head Position", set, "next")})),
               host::ScriptError);
  EXPECT_NE(testutil::events("dialog").back().value("error", std::string()).find("Next is not available"),
            std::string::npos);
  host::user().clear();
}

TEST_F(SaeEyeHead, HeadSensitivityFollowsTheToggles) {
  struct Case {
    const char* id;
    json set;
    std::vector<std::pair<std::string, bool>> expected;
  } cases[] = {
      {"contour off", {{"Display Head Contour", false}},
       {{"Standard", false}, {"Head Clearance Lateral", false}, {"Define by point#3", false}, {"Update", true},
        {"Illustration", true}}},
      {"typed switches", {{"Display Head Contour", true}, {"Head Clearance Lateral", true}},
       {{"W27", true}, {"W35", false}, {"Standard", true}}},
      {"H41 typed",
       {{"Display Head Contour", true}, {"Head Clearance Vertical#2", true}},
       {{"H41", true}, {"Select a point to gain the value", false}, {"Define by point", true}}},
      {"H41 by point",
       {{"Display Head Contour", true}, {"Head Clearance Vertical#2", true}, {"Define by point", true}},
       {{"H41", false}, {"Select a point to gain the value", true}}},
      {"L38 typed", {{"Display Head Contour", true}, {"To Windshield Garnish", true}},
       {{"L38", true}, {"Select a point to gain direction or the value", true}, {"Define by point#2", true}}},
      {"L38 by point",
       {{"Display Head Contour", true}, {"To Windshield Garnish", true}, {"Define by point#2", true}},
       {{"L38", false}, {"Select a point to gain direction or the value", true}}},
      {"L39 off", {{"Display Head Contour", true}},
       {{"L39", false}, {"Select a point to gain direction or the value#2", false}, {"Define by point#3", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    addOccupant(1, 0, {}, false);
    // The picture brings the step back as the toggles left it.
    editOccupant(json::array(
        {enter("Head Position"), answer("Head Position", c.set, "press:Illustration"),
         {{"dialog", "Illustration"}, {"do", "ok"}}, answer("Head Position", json(), "cancel")}));
    EXPECT_EQ(shownItems("Illustration", 0)[0].value("name", std::string()), "vpack_head_position_illustration.bmp");
    const json items = shownItems("Head Position", 1);
    for (const auto& [name, on] : c.expected) EXPECT_EQ(sensitive(items, name), on) << name;
  }
}

// ------------------------------------------------ availability and icons

class SaeEyeHeadApp : public SaeEyeHead {
 protected:
  // A wizard on the occupant as an edit builds it, outside a run.
  Corvane::ZR_SAEWIZ_app* open() {
    Corvane::ZR_SAEWIZ_app* app = ZR_SAEWIZ_build_app(1);
    ZR_SAEWIZ_init_app(app, 1, host::findRule(part, kOccupant)->feature);
    return app;
  }
};

TEST_F(SaeEyeHeadApp, AvailabilityBySeatAndSteeringWheel) {
  struct Case {
    int row, pos;
    bool wheel;
    bool eye, head;
  } cases[] = {
      {0, 0, true, true, true},    // the driver with a steering wheel
      {0, 0, false, false, false},  // the driver without
      {0, 2, true, false, true},   // a front passenger, also with a wheel
      {1, 0, false, false, true},  // a rear passenger
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "/" << c.pos << (c.wheel ? " wheel" : ""));
    SetUp();
    addOccupant(c.row, c.pos, {}, c.wheel);
    Corvane::ZR_SAEWIZ_app* app = open();
    EXPECT_EQ(app->getGroupAtIndex(ZR_SAEWIZ_EYE_GROUP)->isAvailable(), c.eye);
    // Only an available eye group lists (and makes) its two markers.
    EXPECT_EQ(app->getGroupAtIndex(ZR_SAEWIZ_EYE_GROUP)->askNumChildNodes(), c.eye ? 2u : 0u);
    EXPECT_EQ(ZR_ask_step_exp_exist(kOccupant, "EYE_NODE_STR", nullptr), c.eye);
    EXPECT_EQ(app->getGroupAtIndex(ZR_SAEWIZ_HEAD_GROUP)->isAvailable(), c.head);
    OM_delete_object(app);
  }
}

TEST_F(SaeEyeHeadApp, IconsFollowTheChildrenAndTheVisitedSteps) {
  addDriver();
  Corvane::ZR_SAEWIZ_app* app = open();
  auto* eye = static_cast<Corvane::ZR_SAEWIZ_eye_group*>(app->getGroupAtIndex(ZR_SAEWIZ_EYE_GROUP));
  auto* head = static_cast<Corvane::ZR_SAEWIZ_head_group*>(app->getGroupAtIndex(ZR_SAEWIZ_HEAD_GROUP));
  int count = 0;
  tag_t* markers = nullptr;
  eye->askChildObjects(&count, &markers);
  ASSERT_EQ(count, 2);
  tag_t eec = NULL_TAG, eyeMarker = NULL_TAG;
  ASSERT_TRUE(ZR_ask_step_exp_exist(kOccupant, "EEC_NODE_STR", &eec));
  ASSERT_TRUE(ZR_ask_step_exp_exist(kOccupant, "EYE_NODE_STR", &eyeMarker));
  EXPECT_EQ(markers[0], eec);
  EXPECT_EQ(markers[1], eyeMarker);
  SM_free(markers);
  auto nodes = [&] {
    std::vector<std::string> out;
    for (tag_t t : {eec, eyeMarker}) {
      char* name = eye->askChildNodeNameOfTag(t);
      char* icon = eye->askChildNodeIconOfTag(t);
      out.push_back(std::string(name ? name : "-") + " " + (icon ? icon : "-"));
      SM_free(name);
      SM_free(icon);
    }
    return out;
  };
  struct Stage {
    const char* id;
    std::function<void()> change;
    const char* eyeIcon;
    const char* headIcon;
    std::vector<std::string> children;
  } stages[] = {
      {"nothing", [] {}, "questionmark_sc", "questionmark_sc",
       {"EEC Vision Points questionmark_sc", "Eyellipse questionmark_sc"}},
      {"visited",
       [&] {
         app->askStepOfGroup(ZR_SAEWIZ_EYE_GROUP)->setStatus(true);
         app->askStepOfGroup(ZR_SAEWIZ_HEAD_GROUP)->setStatus(true);
       },
       "checkbox_unchecked_sc", "checkbox_unchecked_sc",
       {"EEC Vision Points checkbox_unchecked_sc", "Eyellipse checkbox_unchecked_sc"}},
      {"EEC points", [&] { addChild("eec_vision_1", "%kz_zr_extract_eyellipse", {{"Options", kEecRole}}); },
       "check_sc", "checkbox_unchecked_sc", {"EEC Vision Points check_sc", "Eyellipse checkbox_unchecked_sc"}},
      {"head contour", [&] { addChild("head_contour_1", "%kz_zr_extract_eyellipse", {{"Options", kHeadRole}}); },
       "check_sc", "check_sc", {"EEC Vision Points check_sc", "Eyellipse checkbox_unchecked_sc"}},
      {"eyellipse", [&] { addChild("eyellipse_1", "%kz_zr_extract_eyellipse", {{"Options", kEyeRole}}); },
       "check_sc", "check_sc", {"EEC Vision Points check_sc", "Eyellipse check_sc"}},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.id);
    s.change();
    eye->isAvailable();
    head->isAvailable();
    EXPECT_STREQ(eye->askIcon(), s.eyeIcon);
    EXPECT_STREQ(head->askIcon(), s.headIcon);
    EXPECT_EQ(nodes(), s.children);
  }
  EXPECT_EQ(eye->askChildNodeNameOfTag(eec + 1000), nullptr);
  EXPECT_EQ(eye->askChildNodeIconOfTag(eec + 1000), nullptr);
  for (Corvane::WIZARD_step_group* g : {static_cast<Corvane::WIZARD_step_group*>(eye),
                                        static_cast<Corvane::WIZARD_step_group*>(head)}) {
    EXPECT_EQ(g->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = g->askMb3Actions();
    EXPECT_STREQ(actions[0].label, "Edit");
    SM_free(actions[0].client);
    SM_free(actions);
  }
  OM_delete_object(app);
}

}  // namespace saewiz_eye_head_test
