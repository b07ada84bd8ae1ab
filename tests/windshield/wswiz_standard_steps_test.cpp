// The windshield vision zone wizard's standard, vehicle class, overall
// width and V points method pages as a user meets them: the customer
// default on a first visit and the stored choice after Back, the lists in
// the part's units with the row stored the same in both, the standard
// group's apply making the step expressions anew, its availability and
// navigator "Edit", and the shared callbacks the mirror wizards use too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory.h"
#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_standard_steps_test {

using namespace wstest;

// The choices and the chosen value of the list or choice item named.
struct Shown {
  // Stays empty when the item has no "choices" entry, so a missing item and an item without a list
  // look the same.
  std::vector<std::string> choices;
  // Stays empty when the item has no "value" entry.
  std::string value;
};

// Declaring shownItem here hides WsWizard's shownItem(name, back) in these tests, so every call
// takes a dialog name and an item name.
class StandardSteps : public WsWizard {
 protected:
  // Reads the items lastItems gives for the dialog named; if several items share the name, the
  // last one found wins, and an item that is not found leaves both fields empty.
  static Shown shownItem(const char* dialog, const char* item) {
    Shown out;
    for (const json& i : lastItems(dialog))
      if (i.value("name", std::string()) == item) {
        if (i.contains("choices")) out.choices = i["choices"].get<std::vector<std::string>>();
        if (i.contains("value")) out.value = i["value"].get<std::string>();
      }
    return out;
  }
};

TEST_F(StandardSteps, TheStandardStepShowsTheCustomerDefaultFirstAndTheStoredStandardAfterBack) {
  // Row 4 of the list checked below is "GB - Chinese Standard", so the first visit must show that
  // label; after Back the stored FMVSS choice must win over this default.
  host::session().customerDefaults["ZR_WS_STANDARD"] = "4";
  // FMVSS leads on to "Car Width"; going Back from there shows the standard page a second time,
  // now with the stored choice.
  run(concat({step("Welcome"),
              {{"dialog", "Standard & Vehicle Class"},
               {"expect", {{"Standard", "GB - Chinese Standard"}}},
               {"set", {{"Standard", "FMVSS - Standard No. 104"}}},
               {"do", "next"}},
              step("Car Width", "back"),
              {{"dialog", "Standard & Vehicle Class"},
               {"expect", {{"Standard", "FMVSS - Standard No. 104"}}},
               {"do", "cancel"}}}));
  // Read from the last showing of the page, the list must hold the five standards in this order,
  // which is the order the customer default's row counts in.
  EXPECT_EQ(shownItem("Standard & Vehicle Class", "Standard").choices,
            (std::vector<std::string>{"SAE (Class A) - US Standard", "SAE (Class B) - US Standard",
                                      "ECE - European Standard", "FMVSS - Standard No. 104",
                                      "GB - Chinese Standard"}));
  // Compared exactly, the trailing space included.
  EXPECT_EQ(host::session().prompt, "Choose a standard for windshield vision zones ");
}

TEST_F(StandardSteps, TheVehicleListsFollowThePartsUnitsAndStoreTheSameRow) {
  struct Case {
    const char* id;
    int units;
    const char* standard;
    const char* page;
    const char* list;
    const char* defaultKey;
    // The default is stored as text and is read as a row of the list: for class B in millimetres,
    // "3" is expected to show "Buses, CBE-School and Commercial  (1270-1520 mm)".
    const char* defaultRow;
    const char* shownDefault;  // the label of the default row
    const char* chosen;        // the label the user takes
    // Row index into the shown choices: class B takes row 8 in both units, the last of its nine
    // rows, while the width in inches takes row 0, which is also its first label.
    int row;                   // its row
    const char* first;         // the list's first label
    const char* next;          // the page Next goes to
  };
  const Case cases[] = {
      {"class B in millimetres", 0, "SAE (Class B) - US Standard", "Detailed Vehicle Class",
       "Vehicle Classification  (F Dimension)", "ZR_WS_VEHICLE_TYPE", "3",
       "Buses, CBE-School and Commercial  (1270-1520 mm)", "Trucks, COE  (1020-Up mm)", 8,
       "Truck, CBE and CAE  (0-1020 mm)", "Eyellipse"},
      {"class B in inches", 1, "SAE (Class B) - US Standard", "Detailed Vehicle Class",
       "Vehicle Classification  (F Dimension)", "ZR_WS_VEHICLE_TYPE", "5", "Forward Control or Multipurpose  (All)",
       "Trucks, COE  (40-Up in)", 8, "Truck, CBE and CAE  (0-40 in)", "Eyellipse"},
      {"width in millimetres", 0, "FMVSS - Standard No. 104", "Car Width", "Vehicle Overall Width (W116)",
       "ZR_WS_VEHICLE_OVERALL_WIDTH", "1", "1520 mm <= W116 < 1630 mm", "W116 >=1730 mm", 3, "W116 < 1520 mm",
       "Eyellipse"},
      {"width in inches", 1, "FMVSS - Standard No. 104", "Car Width", "Vehicle Overall Width (W116)",
       "ZR_WS_VEHICLE_OVERALL_WIDTH", "2", "64 in <= W116 < 68 in", "W116 < 60 in", 0, "W116 < 60 in",
       "Eyellipse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A fresh part in this case's units (0 for the millimetre cases, 1 for the inch cases),
    // holding the windshield face again.
    start(c.units);
    host::session().customerDefaults[c.defaultKey] = c.defaultRow;
    // First visit: the default row; Next and Back: the row taken, shown
    // again also after going back to the standard.
    run(concat({step("Welcome"), step("Standard & Vehicle Class", "next", {{"Standard", c.standard}}),
                {{"dialog", c.page}, {"expect", {{c.list, c.shownDefault}}}, {"set", {{c.list, c.chosen}}},
                 {"do", "next"}},
                step(c.next, "back"),
                {{"dialog", c.page}, {"expect", {{c.list, c.chosen}}}, {"do", "back"}},
                step("Standard & Vehicle Class"),
                {{"dialog", c.page}, {"expect", {{c.list, c.chosen}}}, {"do", "cancel"}}}));
    // The last showing is the third visit, reached after Back from the standard page, so its list
    // is checked in the units of this case.
    const Shown shown = shownItem(c.page, c.list);
    ASSERT_FALSE(shown.choices.empty());
    EXPECT_EQ(shown.choices[0], c.first);
    // The chosen label must sit at the same row index as in the other unit's case, which is what
    // storing "the same row" means here.
    EXPECT_EQ(shown.choices[c.row], c.chosen);
    // The width page lists four ranges and the vehicle class page nine.
    EXPECT_EQ(shown.choices.size(), std::string(c.page) == "Car Width" ? 4u : 9u);
  }
}

TEST_F(StandardSteps, TheListPagesRunUnderTheVehicleClassBannerAndGiveTheGroupsBack) {
  build(1);
  // Both list pages are checked the same way, under the inch units that build(1) gives.
  for (int index : {ZR_WSWIZ_EXP_SAE_VCLASS, ZR_WSWIZ_EXP_FMVSS_STD}) {
    SCOPED_TRACE(index);
    Corvane::ZR_WIZ_design_step* page = stepAt(ZR_WSWIZ_PARAMETER_GROUP, index);
    WIZARD_dialog_definition_s* definition = page->askDialogDefinition();
    // A different banner is set before the run so that the check at the end can show the run
    // handing the original value back.
    definition->bannerIcon = "eyellipse_bc.bmp";
    app->setCurrentStepAt(ZR_WSWIZ_PARAMETER_GROUP, index);
    // Static because the captureless lambda below must turn into a plain function pointer and so
    // cannot capture a local.
    static std::string shown;
    // Cleared on each pass so that the second page cannot pass on the first page's value.
    shown.clear();
    // The hook records the banner the step's definition holds while its dialog is built.
    WIZ_add_post_constructor(
        page,
        [](MT_dialog_p dialog, void*) {
          const char* banner = dialog->step->askDialogDefinition()->bannerIcon;
          shown = banner ? banner : "";
        },
        nullptr);
    host::user().addAll(json::array({step(page->askLabel(), "cancel")}));
    // The only scripted answer cancels the page, so uiMain is expected to return MT_CANCEL.
    EXPECT_EQ(page->uiMain(), MT_CANCEL);
    // While shown, the page runs under the vehicle class banner, not the one set above.
    EXPECT_EQ(shown, "vehicle_class_bc.bmp");
    // After the run the definition holds the banner it had before again.
    EXPECT_STREQ(definition->bannerIcon, "eyellipse_bc.bmp");
  }
}

TEST_F(StandardSteps, TheStandardGroupsApplyMakesTheSevenStepExpressions) {
  build(2, 0);
  // The expressions are removed first, so that the apply has to make all seven anew.
  ZR_WSWIZ_delete_step_exps(kRule);
  // Makes the standard step current and its group ready for apply, as its dialog would leave it.
  at({1, 0});
  app->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP)->apply();
  // All seven are expected back at 0.
  EXPECT_EQ(flags(kRule), "0000000");
  EXPECT_EQ(expressionCount(kRule), 7);
  // build started every step unchecked, so true here comes from the apply.
  EXPECT_TRUE(stepAt(1, 0)->askStatus());
  EXPECT_TRUE(stepAt(1, 0)->askResult());
}

TEST_F(StandardSteps, TheStandardAndParameterGroupsOpenOneAfterTheOther) {
  build();
  Corvane::WIZARD_step_group* standard = app->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP);
  Corvane::WIZARD_step_group* parameter = app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP);
  struct Case {
    bool status, result;
  };
  // Each step is given the same pair, so both groups are expected available only for the true,
  // true case.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    stepAt(0, 0)->setStatus(c.status);
    stepAt(0, 0)->setResult(c.result);
    stepAt(1, 0)->setStatus(c.status);
    stepAt(1, 0)->setResult(c.result);
    EXPECT_EQ(standard->isAvailable(), c.status && c.result);
    EXPECT_EQ(parameter->isAvailable(), c.status && c.result);
  }
}

TEST_F(StandardSteps, EditOnTheStandardNodeShowsTheStandardStep) {
  // With ECE the page after the standard is "V Points Method", where the navigator's Edit on the
  // standard node is taken.
  run(concat({step("Welcome"), step("Standard & Vehicle Class", "next", {{"Standard", "ECE - European Standard"}}),
              {{"dialog", "V Points Method"},
               {"navigator", {{"node", "Standard & Vehicle Class"}, {"action", "Edit"}}}},
              step("Standard & Vehicle Class", "cancel")}));
  EXPECT_EQ(shownSteps(), (std::vector<std::string>{"Welcome", "Standard & Vehicle Class", "V Points Method",
                                                    "Standard & Vehicle Class"}));
}

// Customer default "1" is expected to show "Use Existing V-Points"; each case then takes another
// method, checks which page Next reaches and that Back shows the stored method.
TEST_F(StandardSteps, TheMethodStepShowsTheDefaultThenTheStoredMethodAndGoesToItsStep) {
  struct Case {
    const char* id;
    const char* choice;
    const char* page;
  };
  const Case cases[] = {
      {"calculate", "Use Hip Point and Back Angle", "Calculate V Points"},
      {"select", "Use Existing V-Points", "Select V Points"},
      {"feature", "Use Existing EEC Vision Points Feature", "Select EEC Points Feature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Fresh part in millimetres for each case, so no choice stored by an earlier case is carried
    // over.
    start(0);
    host::session().customerDefaults["ZR_WS_INPUT_METHOD"] = "1";
    run(concat({step("Welcome"), step("Standard & Vehicle Class", "next", {{"Standard", "GB - Chinese Standard"}}),
                {{"dialog", "V Points Method"},
                 {"expect", {{"Definition Method", "Use Existing V-Points"}}},
                 {"set", {{"Definition Method", c.choice}}},
                 {"do", "next"}},
                step(c.page, "back"),
                {{"dialog", "V Points Method"}, {"expect", {{"Definition Method", c.choice}}}, {"do", "cancel"}}}));
    // Compared exactly; unlike the standard page's prompt, this one has no trailing space.
    EXPECT_EQ(host::session().prompt, "Choose a method to define V points");
  }
}

// The parameter group's navigator children: the optional steps the run
// uses, in the navigator's order, each jumping to its step.
TEST_F(StandardSteps, TheParameterNodeListsTheStepsTheRunUses) {
  build(ZR_WSWIZ_ECE, ZR_WSWIZ_V_SELECT_FEATURE);
  auto* group = static_cast<Corvane::ZR_WSWIZ_para_group*>(app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP));
  // Lists each child as "name icon", with "<null>" where either is null, and frees both strings
  // once they are copied.
  auto children = [&] {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < group->askNumChildNodes(); ++i) {
      char* name = group->askChildNodeName(i);
      const char* icon = group->askChildNodeIcon(i);
      out.push_back(std::string(name ? name : "<null>") + " " + (icon ? icon : "<null>"));
      SM_free(name);
      // The icon is handed over as const but freed here, hence the const_cast.
      SM_free(const_cast<char*>(icon));
    }
    return out;
  };
  // build makes all seven flags 0, so no child is listed.
  EXPECT_TRUE(children().empty());
  // Flags 3 and 6 are set, and each lists its one step.
  setFlags(kRule, "0001001");
  EXPECT_EQ(children(), (std::vector<std::string>{"Select EEC Vision Points Feature eyellipse_sc.bmp",
                                                  "V Points Method windshield_ece_method_sc.bmp"}));
  // The other five flags are set, so the two settings together cover all seven.
  setFlags(kRule, "1110110");
  EXPECT_EQ(children(), (std::vector<std::string>{
                            "Select V Points windshield_ece_point_sc.bmp",
                            "Calculate V Points windshield_ece_para_sc.bmp", "Eyellipse eyellipse_sc.bmp",
                            "Vehicle Overall Width windshield_sae_vclass_sc.bmp",
                            "Detailed Vehicle Class windshield_sae_vclass_sc.bmp"}));
  // A step expression that is gone is no child.
  ASSERT_EQ(ZR_delete_step_exp(kRule, "ece_point"), 0);
  // One of the five steps listed above depended on "ece_point", so four remain.
  EXPECT_EQ(group->askNumChildNodes(), 4u);
  // An index past the children gives no name.
  EXPECT_EQ(group->askChildNodeName(9), nullptr);
  EXPECT_EQ(group->askNumLeafMb3Actions(), 1);
  // The caller owns the action and its client, and both are freed at the end.
  WIZ_wiznav_3mb_action_s* action = group->askLeafMb3Actions(1);
  ASSERT_NE(action, nullptr);
  EXPECT_STREQ(action->label, "Edit");
  // The client carries the group and step that Edit jumps to.
  const auto* jump = static_cast<const ZR_WSWIZ_jump_s*>(action->client);
  EXPECT_EQ(jump->group, ZR_WSWIZ_PARAMETER_GROUP);
  EXPECT_EQ(jump->step, ZR_WSWIZ_EXP_SAE_EYE);
  SM_free(action->client);
  SM_free(action);
}

TEST_F(StandardSteps, EditOnAParameterChildShowsItsStep) {
  // Edit on the "V Points Method" child, taken from the page after it, must show that page again
  // with the method stored.
  run(concat({step("Welcome"), step("Standard & Vehicle Class", "next", {{"Standard", "ECE - European Standard"}}),
              step("V Points Method", "next", {{"Definition Method", "Use Existing V-Points"}}),
              {{"dialog", "Select V Points"},
               {"navigator", {{"node", "Parameter"}, {"child", "V Points Method"}, {"action", "Edit"}}}},
              {{"dialog", "V Points Method"}, {"expect", {{"Definition Method", "Use Existing V-Points"}}},
               {"do", "cancel"}}}));
}

// Which eyellipses the two eyellipse steps offer: the SAE step one of the
// standard's class, for the 95th percentile (alone or with the 99th),
// without head movement; the EEC step one that carries the EEC vision
// points.
TEST_F(StandardSteps, TheEyellipseStepsOfferOnlyWhatTheStandardTakes) {
  struct Eye {
    const char* name;
    const char* options;
    const char* vehicleClass;
    const char* percentile;
    const char* head;
  };
  // Each eyellipse varies from "a95" in one field or two: the percentile, the head movement, the
  // class or the options.
  const Eye eyes[] = {
      {"a95", "{True, False, False}", "0", "0", "False"},   {"a99", "{True, False, False}", "0", "1", "False"},
      {"a95and99", "{True, False, False}", "0", "2", "False"}, {"ahead", "{True, False, False}", "0", "0", "True"},
      {"b95", "{True, False, False}", "1", "0", "False"},   {"aeec", "{True, False, True}", "0", "0", "False"},
      {"eeconly", "{False, False, True}", "0", "1", "True"},
  };
  for (const Eye& e : eyes) {
    const char* names[] = {"Options", "Vehicle_Class", "Population_Percentile", "Use_Head_Movement"};
    const char* values[] = {e.options, e.vehicleClass, e.percentile, e.head};
    // Each one is made as a child rule of root with these four parameters; a nonzero return stops
    // the test.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", e.name, "%kz_zr_eyellipse", 4, names, values), 0);
  }
  struct Case {
    int standard;
    int step;
    const char* offered;  // the eyellipses offered, in the order above
  };
  // Class A and FMVSS 104 are expected to drop a99 (percentile 1), ahead (head movement) and b95
  // (class 1); class B is expected to keep b95 alone; ECE is expected to keep the two whose third
  // option is True.
  const Case cases[] = {
      {ZR_WSWIZ_SAE_CLASS_A, ZR_WSWIZ_EXP_SAE_EYE, "a95 a95and99 aeec"},
      {ZR_WSWIZ_FMVSS_104, ZR_WSWIZ_EXP_SAE_EYE, "a95 a95and99 aeec"},
      {ZR_WSWIZ_SAE_CLASS_B, ZR_WSWIZ_EXP_SAE_EYE, "b95"},
      {ZR_WSWIZ_ECE, ZR_WSWIZ_EXP_ECE_FEATURE, "aeec eeconly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    // Each standard gets its own built application.
    build(c.standard);
    auto* eye = static_cast<Corvane::ZR_WIZ_eye_step*>(stepAt(ZR_WSWIZ_PARAMETER_GROUP, c.step));
    std::string offered;
    for (const Eye& e : eyes) {
      // Copied into a writable string because checkEyellipse takes a char*.
      std::string name = e.name;
      if (eye->checkEyellipse(true, &name[0])) offered += (offered.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(offered, c.offered);
    // Deleting here and clearing the pointer keeps the next build from overwriting a live
    // application, and keeps TearDown from deleting it a second time.
    OM_delete_object(app);
    app = nullptr;
  }
}

}  // namespace wswiz_standard_steps_test
