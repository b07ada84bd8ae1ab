// The A-pillar obstruction wizard's eye steps: the choices each standard
// leaves, the pivot point check with the host's failure message, and the
// eyellipses the eyellipse step lists for a standard and eye method.
#include "host/om.h"
#include "host/rules.h"
#include "tests/vision/apowiz_test_util.h"

namespace apowiz_eye_step_test {

using apotest::ApoWizard;
using apotest::json;
using apotest::step;
using namespace Corvane;

// The first shown item of a dialog event whose text or name starts with
// `prefix`.
json itemOf(const json& event, const std::string& prefix) {
  // The text comes from "text", or from "name" when "text" is absent, and rfind at position 0
  // makes this a prefix test. The first matching item wins, and a null json comes back when no
  // item matches.
  for (const json& item : event["items"]) {
    const std::string text = item.value("text", item.value("name", ""));
    if (text.rfind(prefix, 0) == 0) return item;
  }
  return json();
}

// A fresh part is started for each standard. The run is driven to the eye step, cancelled there,
// and the last eye dialog event is checked for its method choices and for whether the analysis
// note is sensitive.
TEST_F(ApoWizard, EachStandardLeavesItsEyeChoicesAndSaeClassBNeedsNoPivot) {
  struct Case {
    const char* standard;
    std::vector<std::string> choices;
    bool noteSensitive;
  };
  const std::string points = "Use the Eye/Pivot Points in the Eyellipse/EEC points feature";
  const std::string pivot = "By selecting Pivot Point";
  const std::string closest = "Use the closest point on the Eyellipse to the A-pillar section";
  // SAE class B keeps three choice slots but blanks the first two, so only the closest-point
  // choice has text. EEC/ECE and GB offer just the points and pivot choices, and only class B
  // turns the note insensitive.
  const Case cases[] = {{"SAE - Class A Vehicle", {points, pivot, closest}, true},
                        {"SAE - Class B Vehicle", {"", "", closest}, false},
                        {"EEC/ECE", {points, pivot}, true},
                        {"GB - Chinese Standard", {points, pivot}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    start(PART_UNITS_MM);
    // The same customer eye method is set in every case, so the choices differ only by standard.
    host::session().customerDefaults["ZR_APO_EYE_METHOD"] = "0";
    play(json::array({step("WelcomeStep"),
                      {{"dialog", "Standard Step"}, {"set", {{"Standards", c.standard}}}, {"do", "next"}},
                      step("Eye Definition Step", "cancel")}));
    json eye;
    // The loop runs over every dialog event and keeps the last one from the eye step.
    for (const json& e : testutil::events("dialog"))
      if (e["dialog"] == "Eye Definition Step") eye = e;
    ASSERT_FALSE(eye.is_null());
    EXPECT_EQ(itemOf(eye, "How would you like")["choices"], json(c.choices));
    // A missing "sensitive" key reads as true, so only an explicit false counts as insensitive.
    EXPECT_EQ(itemOf(eye, "To analyze").value("sensitive", true), c.noteSensitive);
  }
}

// Each test gets a wizard built and initialised in create mode (0 with NULL_TAG), with no dialog
// played, and TearDown deletes it.
class ApowizEyeCheck : public ApoWizard {
 protected:
  void SetUp() override {
    ApoWizard::SetUp();
    app = ZR_APOWIZ_build_wizard();
    ZR_APOWIZ_init_values(app, 0, NULL_TAG);
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    ApoWizard::TearDown();
  }
  ZR_APOWIZ_app* app = nullptr;
};

TEST_F(ApowizEyeCheck, APivotMethodWithoutAPointFailsWithMessageTen) {
  ZR_APOWIZ_eye_step* eye = app->askEyeStepAt(0);
  eye->setEyeMethod(ZR_APOWIZ_EYE_PIVOT);
  eye->setEyePointTag(NULL_TAG);
  // One answer is queued: OK on the "A-Pillar Obstruction" message box. done() then proves the
  // check showed exactly that box.
  host::user().addAll(json::array({{{"message", "A-Pillar Obstruction"}, {"press", "OK"}}}));
  EXPECT_FALSE(eye->CheckInput());
  EXPECT_TRUE(host::user().done());
  std::vector<json> messages = testutil::events("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["lines"], json({"Select the pivot point P."}));

  // A picked point, or any other method, passes without a message.
  eye->setEyePointTag(face("P1"));
  EXPECT_TRUE(eye->CheckInput());
  eye->setEyePointTag(NULL_TAG);
  eye->setEyeMethod(ZR_APOWIZ_EYE_CLOSEST);
  EXPECT_TRUE(eye->CheckInput());
  // The count is still 1, so neither later check added a message.
  EXPECT_EQ(testutil::events("message").size(), 1u);
}

TEST_F(ApowizEyeCheck, TheEyellipseListFollowsTheStandardAndTheEyeMethod) {
  struct Eyellipse {
    const char* name;
    std::vector<std::pair<std::string, std::string>> params;
  };
  // The rules are named by what they model. ABSENT is marked not valid, and no case lists it.
  const Eyellipse eyellipses[] = {
      {"SAE_A", {{"Eyellipse_Vehicle_Class", "0"}}},
      {"SAE_A_POINTS", {{"Eyellipse_Vehicle_Class", "0"}, {"Eyellipse_SAE_Eye_Points", "True"}}},
      {"SAE_B", {{"Eyellipse_Vehicle_Class", "1"}}},
      {"EEC", {{"Eyellipse_Ellipse_Form", "False"}, {"Eyellipse_Line_Form", "True"}}},
      {"EEC_POINTS",
       {{"Eyellipse_Ellipse_Form", "False"}, {"Eyellipse_Line_Form", "True"}, {"Eyellipse_EEC_Eye_Points", "True"}}},
      {"ABSENT", {{"Eyellipse_Valid", "False"}}},
  };
  for (const Eyellipse& e : eyellipses) {
    // The c_str pointers stay valid because the strings live in the const array for the whole
    // loop.
    std::vector<const char*> names, values;
    for (const auto& [n, v] : e.params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    // Each eyellipse becomes a child rule of the root, and a 0 return is required before the cases
    // run.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", e.name, "%kz_zr_eyellipse", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }
  struct Case {
    int standard;
    int method;
    std::vector<std::string> listed;
  };
  // SAE class A with the closest point lists both class A eyellipses, while with the eye points it
  // keeps only the one holding them. Class B lists SAE_B whatever the method. GB with points lists
  // EEC_POINTS, the same as EEC/ECE.
  const Case cases[] = {
      {ZR_APOWIZ_SAE_CLASS_A, ZR_APOWIZ_EYE_CLOSEST, {"SAE_A", "SAE_A_POINTS"}},
      {ZR_APOWIZ_SAE_CLASS_A, ZR_APOWIZ_EYE_POINTS, {"SAE_A_POINTS"}},
      {ZR_APOWIZ_SAE_CLASS_B, ZR_APOWIZ_EYE_CLOSEST, {"SAE_B"}},
      {ZR_APOWIZ_SAE_CLASS_B, ZR_APOWIZ_EYE_POINTS, {"SAE_B"}},
      {ZR_APOWIZ_EEC, ZR_APOWIZ_EYE_PIVOT, {"EEC", "EEC_POINTS"}},
      {ZR_APOWIZ_EEC, ZR_APOWIZ_EYE_POINTS, {"EEC_POINTS"}},
      {ZR_APOWIZ_GB, ZR_APOWIZ_EYE_POINTS, {"EEC_POINTS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "standard " << c.standard << ", method " << c.method);
    app->askStandardStep()->setStandard(c.standard);
    app->askEyeStep()->setEyeMethod(c.method);
    std::vector<std::string> listed;
    for (const Eyellipse& e : eyellipses) {
      std::string name = e.name;
      // checkEyellipse takes a writable char*, so the name is copied into a string and its buffer
      // is passed instead of the literal.
      if (app->askEyellipseStep()->checkEyellipse(true, name.data())) listed.push_back(name);
    }
    EXPECT_EQ(listed, c.listed);
  }
}

}  // namespace apowiz_eye_step_test
