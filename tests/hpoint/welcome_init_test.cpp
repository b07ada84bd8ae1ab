// Tests of the H-point design tool's welcome and type steps: the welcome
// dialog and group, the type step's leg-type and ratio rules, what it
// stores (with the class B defaults), its leg-length check in millimetre and
// inch parts, the packaging lock, the type group's accessors, and the
// navigator "Edit" action the simple groups share; and the report step's
// dialog and stored choices.
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_welcome.h"
#include "hpoint/zr_hpdwiz_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpd_defaults.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_navigator.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_target.h"
#include "tests/hpoint/hpd_test_util.h"
#include "tests/transcript_util.h"

namespace welcome_init_test {

using testutil::Message;
using testutil::messages;

using Corvane::ZR_HPDWIZ_app;
using json = nlohmann::ordered_json;

// Tests for the welcome step (group 0), the type step (group 1) and the report step (group 9),
// using a fixture that rebuilds the tool tree in a fresh session each time start(units) runs.
// start stores a class A driver with ratio 0, SgRP leg lengths and four valid target texts, so
// each test changes only what it checks. runType queues one answer addressed to the type step's
// title, makes that step current and returns its uiMain code. legText, targetText and sgrpParam
// read back the leg texts, target texts and SgRP parameters that leaving a step writes. HpdReport
// reuses the fixture for the report step and its three toggles.
class HpdTypeSteps : public hpdtest::HpdAppTest {
 protected:
  // Every test starts in a millimetre part; start(1) gives an inch part.
  void SetUp() override { start(0); }

  // A fresh session with a part (0 millimetre, 1 inch) and the tool's tree:
  // a class A driver with the SgRP leg lengths and valid targets.
  void start(int units) {
    if (app) OM_delete_object(app);
    host::resetSession();
    host::newPart("t", units);
    // Clearing the one-time back-angle offer keeps a case from depending on whether an earlier
    // case already triggered it.
    ZR_HPD_reset_back_angle_prompt();
    app = ZR_HPDWIZ_build_tree();
    app->setRuleName("hpd1");
    type = app->askInitGroup();
    type->setSeatPosition(0);
    type->setVehicleClass(0);
    type->setMaleFemaleRatio(0);
    type->setLegType(0);
    type->setLegLengthStr(0, "456.000000");
    type->setLegLengthStr(1, "459.000000");
    const char* targets[] = {"22.000000", "0.000000", "14.000000", "0.000000"};
    // Targets go in the order back angle, lumbar support, cushion angle, plan-view angle.
    for (int i = 0; i < 4; ++i) app->askTargetGroup()->setTargetValueStr(i, targets[i]);
  }

  // The welcome step is group 0, step 0; the tests need only the base step interface.
  Corvane::ZR_WIZ_design_step* welcome() { return app->askStep(0, 0); }
  Corvane::ZR_HPDWIZ_init_step* typeStep() {
    return dynamic_cast<Corvane::ZR_HPDWIZ_init_step*>(app->askStep(1, 0));
  }
  // The step label is the dialog title that scripted answers are addressed to.
  std::string title(int group) { return app->askStep(group, 0)->askLabel(); }

  int runType(json answer) {
    answer["dialog"] = title(1);
    host::user().add(answer);
    app->setCurrentStepAt(1, 0);
    return typeStep()->uiMain();
  }

  std::string legText(int index) {
    char text[133];
    double value = 0.0;
    type->askLegLengthStr(index, text, &value);
    return text;
  }
  std::string targetText(int index) {
    char text[133];
    double value = 0.0;
    app->askTargetGroup()->askTargetValueStr(index, text, &value);
    return text;
  }
  // Groups 3 and 8 are the ones that receive the class seat height in parameter 4.
  double sgrpParam(int group, int index) {
    double value = 0.0;
    app->askSgrpGroup(group)->askParam(index, &value);
    return value;
  }

  // The items a dialog showed with its nth answer (0-based, over all dialogs).

  Corvane::ZR_HPDWIZ_init_group* type = nullptr;
};

// The whole welcome body text, compared verbatim with the dialog's third item.
const std::string kWelcomeText =
    "This wizard enables you to create and modify HPD(H-Point Design Tool) as a feature according to the Driver "
    "Designated Seating Position Design Procedure and the Design Procedure for 2nd and 3rd Row Outboard Seating "
    "Position in J4002 Feb2004. \nThe HPD is a simplified CAD version of HPM(H-Point Machine), and is used during "
    "design to establish key reference points within the vehicle, including the SgRP(Seating Reference Point) for "
    "each occupant position, heel points(accelerator heel point for the driver and floor reference points for "
    "passengers). These points are then used to configure and measure many aspects of the interior "
    "compartment.\nIt meets the recommendation of SAE J4002 Feb2004. It applies to both Class A vehicle and Class "
    "B vehicle.";

// ---------------------------------------------------------------------------
// Welcome group and step.

TEST_F(HpdTypeSteps, WelcomeShowsItsTextAndReadiesTheGroup) {
  // Next on the welcome step returns MT_NEXT, readies group 0 for apply and sets the current
  // dialog data.
  host::user().add({{"dialog", title(0)}, {"do", "next"}});
  app->setCurrentStepAt(0, 0);
  EXPECT_EQ(welcome()->uiMain(), MT_NEXT);
  json items = shownItems(0);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]["text"], "Welcome to the H-Point Design Tool.");
  EXPECT_EQ(items[1]["kind"], "separator");
  EXPECT_EQ(items[2]["text"], kWelcomeText);
  EXPECT_EQ(host::session().prompt, "Choose Next > to begin the H-Point Design Tool");
  EXPECT_TRUE(app->getGroupAtIndex(0)->askReadyForApply());
  EXPECT_NE(app->askCurrentDialogData(), nullptr);
  // da2 stays false here and becomes true in edit mode, as the next test shows.
  EXPECT_FALSE(app->askDialogDefinition()->da2);
}

TEST_F(HpdTypeSteps, WelcomeUsesTheEditFormInEditMode) {
  app->setEdit(true);
  host::user().add({{"dialog", title(0)}, {"do", "cancel"}});
  EXPECT_EQ(welcome()->uiMain(), MT_CANCEL);
  EXPECT_TRUE(app->askDialogDefinition()->da2);
}

TEST_F(HpdTypeSteps, TheTypeGroupOpensOnceTheWelcomeGroupIsApplied) {
  // Result and status are cleared first so the assertions show that apply sets both.
  welcome()->setResult(false);
  welcome()->setStatus(false);
  EXPECT_TRUE(app->getGroupAtIndex(0)->isAvailable());
  // The type group stays closed until the welcome group has been applied.
  EXPECT_FALSE(app->askInitGroup()->isAvailable());
  app->getGroupAtIndex(0)->apply();
  EXPECT_TRUE(welcome()->askResult());
  EXPECT_TRUE(welcome()->askStatus());
  EXPECT_TRUE(app->askInitGroup()->isAvailable());
}

// ---------------------------------------------------------------------------
// Type step: leg lengths.

TEST_F(HpdTypeSteps, FixedLegTypesShowTheirLengthsGreyedInThePartsUnits) {
  struct Case {
    const char* id;
    int units;
    int legType;
    const char* upper;
    const char* lower;
    bool editable;
  };
  // SgRP lengths are 456 and 459 mm and mid size male 431.5 and 417.5 mm; an inch part shows them
  // divided by 25.4, so 456 becomes 17.952756. Only "Other" keeps the typed texts and leaves the
  // fields editable.
  const Case cases[] = {
      {"SgRP, mm", 0, 0, "456.000000", "459.000000", false},
      {"mid size male, mm", 0, 1, "431.500000", "417.500000", false},
      {"other keeps the typed texts", 0, 2, "300+1", "400.5", true},
      {"SgRP, inch", 1, 0, "17.952756", "18.070866", false},
      {"mid size male, inch", 1, 1, "16.988189", "16.437008", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    type->setLegType(c.legType);
    // The texts are typed after the leg type is chosen, so a fixed type must override them when
    // the dialog is shown.
    type->setLegLengthStr(0, "300+1");
    type->setLegLengthStr(1, "400.5");
    EXPECT_EQ(runType({{"do", "next"}}), MT_NEXT);
    json items = shownItems(0);
    EXPECT_EQ(itemNamed(items, "Upper Leg")["value"], c.upper);
    EXPECT_EQ(itemNamed(items, "Lower Leg")["value"], c.lower);
    EXPECT_EQ(sensitive(itemNamed(items, "Upper Leg")), c.editable);
    EXPECT_EQ(sensitive(itemNamed(items, "Lower Leg")), c.editable);
    // Leaving the step stores what was shown.
    EXPECT_EQ(legText(0), c.upper);
    EXPECT_EQ(legText(1), c.lower);
    EXPECT_TRUE(app->getGroupAtIndex(1)->askReadyForApply());
  }
}

TEST_F(HpdTypeSteps, ChoosingALegTypeAppliesItsLengthsAtOnce) {
  // Each answer is a separate dialog round. Mid size male fills in its lengths greyed at once;
  // switching to Other makes the fields editable but keeps the lengths last shown, which is why
  // the lower leg ends at 417.5 while the upper becomes the typed 500.
  host::user().add({{"dialog", title(1)}, {"set", {{"Leg Lengths", "Mid Size Male(For Study Only)"}}}});
  host::user().add({{"dialog", title(1)}, {"set", {{"Leg Lengths", "Other(For Study Only)"}}}});
  host::user().add({{"dialog", title(1)}, {"set", {{"Upper Leg", "500"}}}, {"do", "next"}});
  app->setCurrentStepAt(1, 0);
  EXPECT_EQ(typeStep()->uiMain(), MT_NEXT);
  json second = shownItems(1);
  EXPECT_EQ(itemNamed(second, "Upper Leg")["value"], "431.500000");
  EXPECT_FALSE(sensitive(itemNamed(second, "Upper Leg")));
  json third = shownItems(2);
  EXPECT_TRUE(sensitive(itemNamed(third, "Upper Leg")));
  int legType = -1;
  type->askLegType(&legType);
  EXPECT_EQ(legType, 2);
  EXPECT_EQ(legText(0), "500");
  EXPECT_EQ(legText(1), "417.500000");
}

// One leg-length case: the units, both typed texts, the verdict and the expected message lines.
struct LegCase {
  const char* id;
  int units;
  const char* upper;
  const char* lower;
  bool valid;
  std::vector<std::string> message;  // empty: none
};

TEST_F(HpdTypeSteps, OtherLegLengthsMustLieWithin250And550Millimetres) {
  const std::string outside = "The entered value is outside the allowed range.";
  // Other lengths must lie in 250–550 mm, inclusive, with a 1e-10 tolerance: 249.9999999999 passes
  // while 249.999999999, 1e-9 short, fails. In an inch part the bounds are 250/25.4 = 9.842519685
  // and 550/25.4 = 21.653543307, shown with four decimals. When both legs are out of range only
  // the upper leg is reported.
  const LegCase cases[] = {
      {"both at the bounds", 0, "250", "550", true, {}},
      {"1e-10 beyond the bounds", 0, "249.9999999999", "550.0000000001", true, {}},
      {"upper 249", 0, "249", "400", false,
       {"Upper leg length:", outside, "The upper leg length must be in the range 250.0000 - 550.0000 mm."}},
      {"upper just below", 0, "249.999999999", "400", false,
       {"Upper leg length:", outside, "The upper leg length must be in the range 250.0000 - 550.0000 mm."}},
      {"lower 551", 0, "400", "551", false,
       {"Lower leg length:", outside, "The lower leg length must be in the range 250.0000 - 550.0000 mm."}},
      {"upper is told first", 0, "100", "600", false,
       {"Upper leg length:", outside, "The upper leg length must be in the range 250.0000 - 550.0000 mm."}},
      {"inch bounds", 1, "9.842519685", "21.653543307", true, {}},
      {"inch lower too long", 1, "15", "21.66", false,
       {"Lower leg length:", outside, "The lower leg length must be in the range 9.8425 - 21.6535 inch."}},
  };
  for (const LegCase& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    type->setLegType(2);
    type->setLegLengthStr(0, c.upper);
    type->setLegLengthStr(1, c.lower);
    // Without reporting nothing is shown.
    EXPECT_EQ(typeStep()->CheckInput(false), c.valid);
    EXPECT_TRUE(messages().empty());
    // The result is preset to the opposite of the verdict so the assertion below shows the
    // reporting check writes it.
    typeStep()->setResult(!c.valid);
    if (!c.message.empty()) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    EXPECT_EQ(typeStep()->CheckInput(true), c.valid);
    EXPECT_EQ(typeStep()->askResult(), c.valid);
    std::vector<Message> shown = messages();
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].title, "Input Validation");
      EXPECT_EQ(shown[0].lines, c.message);
    }
  }
}

// Fixed leg types skip the range check, so even 10 and 9000 pass.
TEST_F(HpdTypeSteps, FixedLegTypesAreAlwaysValid) {
  for (int legType : {0, 1}) {
    SCOPED_TRACE(legType);
    type->setLegType(legType);
    type->setLegLengthStr(0, "10");
    type->setLegLengthStr(1, "9000");
    EXPECT_TRUE(typeStep()->CheckInput(true));
  }
}

TEST_F(HpdTypeSteps, ABadLegLengthIsToldAndBlocksNextAndUpdate) {
  type->setLegType(2);
  type->setLegLengthStr(0, "400");
  type->setLegLengthStr(1, "400");
  // From the packaging wizard "Update" is offered whenever the input is valid.
  app->setFromSAE(true);
  // Setting the upper leg to 100 brings up the message box straight away, answered by the next
  // queued press.
  host::user().add({{"dialog", title(1)}, {"set", {{"Upper Leg", "100"}}}});
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  host::user().add({{"dialog", title(1)}, {"do", "next"}});
  app->setCurrentStepAt(1, 0);
  // With the bad length in place Next is refused, and the scripted host throws because the queued
  // Next cannot be carried out.
  EXPECT_THROW(typeStep()->uiMain(), host::ScriptError);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines[0], "Upper leg length:");
  // Update is sensitive in the first snapshot, while the input is valid, and greyed in the
  // snapshot after the bad length.
  EXPECT_TRUE(sensitive(itemNamed(shownItems(0), "Update")));
  EXPECT_FALSE(sensitive(itemNamed(shownItems(1), "Update")));
  EXPECT_NE(host::session().transcript.back().value("error", std::string()).find("Next is not available"),
            std::string::npos);
  EXPECT_EQ(legText(0), "100");
}

// ---------------------------------------------------------------------------
// Type step: seating, class and ratio.

TEST_F(HpdTypeSteps, TheRatioIsOfferedOnlyToADriverInAClassBVehicle) {
  struct Case {
    const char* id;
    int seat, vehicleClass;
    bool offered;
  };
  // The Male/Female Ratio field is sensitive only for a driver in a class B vehicle.
  const Case cases[] = {
      {"driver, class A", 0, 0, false},
      {"driver, class B", 0, 1, true},
      {"passenger, class B", 1, 1, false},
      {"passenger, class A", 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    type->setVehicleClass(c.vehicleClass);
    runType({{"do", "cancel"}});
    EXPECT_EQ(sensitive(itemNamed(shownItems(0), "Male/Female Ratio")), c.offered);
  }
  // The rule follows the user's choices in the dialog.
  start(0);
  // The first answer makes the driver class B, which enables the ratio; the second makes the
  // occupant a passenger, which greys it again.
  host::user().add({{"dialog", title(1)}, {"set", {{"Vehicle Classification", "Class B"}}}});
  host::user().add({{"dialog", title(1)}, {"set", {{"Seating Position", "Passenger"}}}});
  runType({{"do", "cancel"}});
  EXPECT_TRUE(sensitive(itemNamed(shownItems(1), "Male/Female Ratio")));
  EXPECT_FALSE(sensitive(itemNamed(shownItems(2), "Male/Female Ratio")));
}

TEST_F(HpdTypeSteps, AClassBVehicleTakesItsDefaultsWhereTheUserHasNotBeen) {
  struct Case {
    const char* id;
    const char* seat;
    const char* vehicleClass;
    bool targetsDone;
    bool sgrpDone;
    bool classTargets;  // targets 0 to 2 become the class defaults
    bool classSeatHeight;
    bool pvZero;
  };
  // A class B choice writes the class defaults only into steps not yet done: targets 0–2 when the
  // targets step is not done, the seat height into groups 3 and 8 when those steps are not done. A
  // passenger also gets plan-view angle 0. Class A leaves everything as it was.
  const Case cases[] = {
      {"driver, class B, nothing visited", "Driver", "Class B", false, false, true, true, false},
      {"driver, class B, targets and SgRP visited", "Driver", "Class B", true, true, false, false, false},
      {"passenger, class B", "Passenger", "Class B", false, false, true, true, true},
      {"driver, class A", "Driver", "Class A", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    app->askTargetGroup()->setTargetValueStr(3, "5.000000");
    // 111 and a plan-view angle of 5 act as markers, so any overwrite by the defaults shows.
    for (int g : {3, 8}) app->askSgrpGroup(g)->setParamStr(4, "111.000000");
    app->askStep(2, 0)->setStatus(c.targetsDone);
    app->askStep(3, 0)->setStatus(c.sgrpDone);
    app->askStep(8, 0)->setStatus(c.sgrpDone);
    ZR_HPD_default_values_s d;
    // Passing 1 reads the class B defaults, the set the expectations compare against.
    ZR_HPD_read_default_values(&d, 1);
    runType({{"set", {{"Seating Position", c.seat}, {"Vehicle Classification", c.vehicleClass}}}, {"do", "next"}});
    double target[4];
    for (int i = 0; i < 4; ++i) app->askTargetGroup()->askTargetValue(i, &target[i]);
    if (c.classTargets) {
      EXPECT_DOUBLE_EQ(target[0], d.back_angle);
      EXPECT_DOUBLE_EQ(target[1], d.lumbar_support);
      EXPECT_DOUBLE_EQ(target[2], d.cushion_angle);
    } else {
      EXPECT_EQ(targetText(0), "22.000000");
      EXPECT_EQ(targetText(1), "0.000000");
      EXPECT_EQ(targetText(2), "14.000000");
    }
    EXPECT_EQ(targetText(3), c.pvZero ? "0.000000" : "5.000000");
    for (int g : {3, 8}) EXPECT_DOUBLE_EQ(sgrpParam(g, 4), c.classSeatHeight ? d.seat_height : 111.0);
  }
}

TEST_F(HpdTypeSteps, ThePackagingWizardFixesTheOccupant) {
  struct Case {
    const char* id;
    bool fromSae;
    bool occupantEditable;
    bool update;
  };
  // From the packaging wizard the seat and class are greyed and Update is offered; a plain run
  // with no rule instance offers no Update.
  const Case cases[] = {
      {"the tool's own run, no instance", false, true, false},
      {"from the packaging wizard", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    app->setFromSAE(c.fromSae);
    runType({{"do", "cancel"}});
    json items = shownItems(0);
    EXPECT_EQ(sensitive(itemNamed(items, "Seating Position")), c.occupantEditable);
    EXPECT_EQ(sensitive(itemNamed(items, "Vehicle Classification")), c.occupantEditable);
    EXPECT_EQ(sensitive(itemNamed(items, "Update")), c.update);
    EXPECT_EQ(host::session().prompt, "Define seating position and leg lengths");
  }
}

TEST_F(HpdTypeSteps, ANavigatorJumpLeavesTheGroupUntouched) {
  // In a context call the dialog's choices are not stored: the seat stays at driver (0) although
  // the answer picked passenger.
  app->SetIsContextCall(true);
  runType({{"set", {{"Seating Position", "Passenger"}}}, {"do", "cancel"}});
  int seat = -1;
  type->askSeatPosition(&seat);
  EXPECT_EQ(seat, 0);
  EXPECT_TRUE(app->getGroupAtIndex(1)->askReadyForApply());
}

// ---------------------------------------------------------------------------
// Type group accessors.

TEST_F(HpdTypeSteps, LegLengthValuesKeepTheTypedTextUnlessTheyChange) {
  struct Case {
    const char* id;
    const char* stored;
    double set;
    const char* after;
  };
  // A new length within 1e-10 of the stored one keeps the typed expression; any other value is
  // written with six decimals.
  const Case cases[] = {
      {"same value keeps the expression", "400+56", 456.0, "400+56"},
      {"1e-10 off keeps it", "456", 456.0 + 1e-10, "456"},
      {"a new value is written", "400+56", 457.25, "457.250000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    type->setLegLengthStr(0, c.stored);
    type->setLegLength(0, c.set);
    EXPECT_EQ(legText(0), c.after);
  }
  // A text that does not evaluate counts as 0; other indices do nothing.
  type->setLegLengthStr(1, "no_such_expression");
  double value = -1.0;
  type->askLegLength(1, &value);
  EXPECT_EQ(value, 0.0);
  // Index 2 is past the two legs, so both set calls are ignored and value keeps its -1.
  type->setLegLengthStr(2, "1");
  type->setLegLength(2, 1.0);
  value = -1.0;
  type->askLegLength(2, &value);
  EXPECT_EQ(value, -1.0);
}

// ---------------------------------------------------------------------------
// The navigator action of the simple groups.

TEST_F(HpdTypeSteps, SimpleGroupsOfferOneEditActionToTheirFirstStep) {
  // The welcome, type, targets, both SgRP and report groups each offer one enabled Edit action
  // whose client data points at the group's first step.
  for (int g : {0, 1, 2, 3, 8, 9}) {
    SCOPED_TRACE(g);
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    ASSERT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    ASSERT_NE(actions, nullptr);
    EXPECT_STREQ(actions[0].label, "Edit");
    EXPECT_EQ(actions[0].type, 1);
    EXPECT_EQ(actions[0].flags, WIZ_3MB_ENABLED);
    EXPECT_EQ(actions[0].byteFlag1, 0);
    EXPECT_EQ(actions[0].byteFlag2, 1);
    EXPECT_EQ(actions[0].callback, ZR_HPDWIZ_navigator_cb);
    auto* data = static_cast<ZR_HPDWIZ_nav_action_data*>(actions[0].client);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->group, g);
    EXPECT_EQ(data->step, 0);
    EXPECT_EQ(data->kind, 0);
    EXPECT_EQ(data->action, 0);
    EXPECT_EQ(data->root, 0);
    // The caller owns both the action array and its client data and frees each with SM_free.
    SM_free(data);
    SM_free(actions);
  }
}

// ---------------------------------------------------------------------------
// The report step (its dialog and stored choices).

namespace {

// Fixture for the report step, group 9; options reads its three toggles, which start at -1 so an
// unwritten toggle would show.
class HpdReport : public HpdTypeSteps {
 protected:
  Corvane::ZR_HPDWIZ_display_group* report() { return app->askDisplayGroup(); }
  int runReport(json answer) {
    answer["dialog"] = title(9);
    host::user().add(answer);
    app->setCurrentStepAt(9, 0);
    return app->askStep(9, 0)->uiMain();
  }
  std::vector<int> options() {
    int o[3] = {-1, -1, -1};
    report()->askOption(o);
    return {o[0], o[1], o[2]};
  }
};

TEST_F(HpdReport, TheReportIsOfferedOnceTheInstanceExists) {
  // The report group opens only once a rule instance of the tool exists in the work part.
  EXPECT_FALSE(report()->isAvailable());
  tag_t part = host::session().model.workPart;
  KBL_init_part(part);
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%kz_zr_H_point_design_tool", 0, nullptr, nullptr), 0);
  EXPECT_TRUE(report()->isAvailable());
}

TEST_F(HpdReport, TheTogglesAreKeptAndCreateNeedsOne) {
  report()->setOption(0, 1);
  report()->setOption(1, 0);
  report()->setOption(2, 1);
  // Index 3 is past the three toggles and is ignored.
  report()->setOption(3, 1);  // no such option
  // This answer turns off both enabled toggles, so the next snapshot shows Create greyed and all
  // options end at 0; Create needs at least one toggle on.
  host::user().add({{"dialog", title(9)}, {"set", {{"Eyellipse", false}, {"EEC Vision Points", false}}}});
  runReport({{"do", "next"}});
  json first = shownItems(0);
  EXPECT_EQ(itemNamed(first, "Eyellipse")["value"], true);
  EXPECT_EQ(itemNamed(first, "EEC Vision Points")["value"], true);
  EXPECT_TRUE(sensitive(itemNamed(first, "Create")));
  EXPECT_FALSE(sensitive(itemNamed(shownItems(1), "Create")));
  // Toggle 0 is Eyellipse, 1 Head Contour and 2 EEC Vision Points.
  EXPECT_EQ(options(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(report()->askReadyForApply());
  EXPECT_EQ(host::session().prompt,
            "Display information button or Choose associative features to create, and then click Finish to end the "
            "wizard.");
}

TEST_F(HpdReport, APassengerMayOnlyAskForTheHeadContour) {
  type->setSeatPosition(1);
  report()->setOption(0, 1);
  report()->setOption(2, 1);
  // A passenger can change only Head Contour; the greyed Eyellipse and EEC toggles keep their
  // stored 1, so all three read back as 1.
  runReport({{"set", {{"Head Contour", true}}}, {"do", "next"}});
  json items = shownItems(0);
  EXPECT_FALSE(sensitive(itemNamed(items, "Eyellipse")));
  EXPECT_FALSE(sensitive(itemNamed(items, "EEC Vision Points")));
  EXPECT_TRUE(sensitive(itemNamed(items, "Head Contour")));
  EXPECT_EQ(options(), (std::vector<int>{1, 1, 1}));
}

TEST_F(HpdReport, ThePackagingWizardSeesOnlyTheDisplayButtons) {
  app->setFromSAE(true);
  report()->setOption(1, 1);
  // Option 1 was set to 1, yet after this run it reads back as 0.
  runReport({{"do", "next"}});
  json items = shownItems(0);
  EXPECT_TRUE(visible(itemNamed(items, "Display in information window")));
  EXPECT_TRUE(visible(itemNamed(items, "Display in web browser")));
  for (const char* name : {"Eyellipse", "Head Contour", "EEC Vision Points", "Create"})
    EXPECT_FALSE(visible(itemNamed(items, name))) << name;
  // The choices count as off for the packaging wizard.
  EXPECT_EQ(options(), (std::vector<int>{0, 0, 0}));
}

TEST_F(HpdReport, CreateEndsTheDialogWithItsCodeAndApplyAcceptsTheStep) {
  report()->setOption(1, 1);
  // "Create" opens the associated-feature dialog; cancelled, nothing is made.
  host::user().add({{"dialog", title(9)}, {"do", "press:Create"}});
  host::user().add({{"dialog", "Create Associated Features"}, {"do", "cancel"}});
  app->setCurrentStepAt(9, 0);
  // Create ends the report dialog with code 12 once the nested dialog is cancelled, and every
  // queued answer has been used.
  EXPECT_EQ(app->askStep(9, 0)->uiMain(), 12);
  EXPECT_TRUE(host::user().done());
  app->askStep(9, 0)->setResult(false);
  // Applying the report group sets the step result and marks it done.
  report()->apply();
  EXPECT_TRUE(app->askStep(9, 0)->askResult());
  EXPECT_TRUE(app->askStep(9, 0)->askStatus());
}

}  // namespace

}  // namespace welcome_init_test
