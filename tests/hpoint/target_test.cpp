// Tests of the H-point design tool's targets step: what its check hands to
// the H-point target check (upper leg before lower leg), the standard back
// angle prompt, the dialog for a driver and a passenger, the plan-view angle
// the accelerator pedal defines, the buttons, and the group's label,
// availability and accessors.
#include "hpoint/zr_hpdwiz_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_checks.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "tests/hpoint/hpd_test_util.h"
#include "tests/transcript_util.h"

namespace target_test {

using testutil::Message;
using testutil::messages;

using Corvane::ZR_HPDWIZ_app;
using json = nlohmann::ordered_json;

// Tests for the targets step (group 2), driven through a fixture that rebuilds the H-point tool
// tree in a fresh session for each case. start(units) deletes any earlier tree, resets the session
// and the one-time back-angle offer, then stores a class A driver with SgRP leg lengths, four
// valid target texts and default occupant options. setTargets and targetText write and read the
// four target texts in the order back angle, lumbar support, cushion angle, plan-view angle. run
// queues one scripted answer addressed by the step's label, makes the targets step current and
// returns the code of its uiMain.
class HpdTargets : public hpdtest::HpdAppTest {
 protected:
  // Every test begins in a millimetre part; tests that need inches or a different occupant call
  // start again inside their case loop.
  void SetUp() override { start(0); }

  // A class A driver with the SgRP leg lengths and valid targets, in a new
  // part (0 millimetre, 1 inch).
  void start(int units) {
    // In the case loops start runs more than once, so the previous tree is deleted before the
    // session it lives in is reset.
    if (app) OM_delete_object(app);
    host::resetSession();
    part = host::newPart("t", units);
    // The standard back angle is offered only once while the library stays loaded, so clearing the
    // offer here lets each case see it again.
    ZR_HPD_reset_back_angle_prompt();
    app = ZR_HPDWIZ_build_tree();
    app->setRuleName("hpd1");
    type = app->askInitGroup();
    targets = app->askTargetGroup();
    occ = app->askOccGroup();
    type->setSeatPosition(0);
    type->setVehicleClass(0);
    type->setLegType(0);
    // Leg lengths are kept as text; index 0 is the upper leg and index 1 the lower leg.
    type->setLegLengthStr(0, "456.000000");
    type->setLegLengthStr(1, "459.000000");
    setTargets({"22.000000", "0.000000", "14.000000", "0.000000"});
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, 0);
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL, 0);
    occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE, "0.000000");
  }

  void setTargets(const std::vector<std::string>& texts) {
    // texts must hold at least four entries, indexed 0 to 3 in the target order.
    for (int i = 0; i < 4; ++i) targets->setTargetValueStr(i, texts[i].c_str());
  }
  std::string targetText(int index) {
    // The evaluated number lands in value and is ignored; only the stored text is returned.
    char text[133];
    double value = 0.0;
    targets->askTargetValueStr(index, text, &value);
    return text;
  }
  Corvane::ZR_HPDWIZ_target_step* step() {
    // Group 2, step 0 is the targets step; the cast yields null for any other step type.
    return dynamic_cast<Corvane::ZR_HPDWIZ_target_step*>(app->askStep(2, 0));
  }
  std::string title() { return step()->askLabel(); }
  int run(json answer) {
    // Scripted answers are matched to a dialog by its title, so the answer is addressed to this
    // step's label.
    answer["dialog"] = title();
    host::user().add(answer);
    app->setCurrentStepAt(2, 0);
    return step()->uiMain();
  }

  Corvane::ZR_HPDWIZ_init_group* type = nullptr;
  Corvane::ZR_HPDWIZ_target_group* targets = nullptr;
  Corvane::ZR_HPDWIZ_occ_group* occ = nullptr;
};

// ---------------------------------------------------------------------------
// What the check is given.

TEST_F(HpdTargets, TheCheckGetsTheUpperLegFirstAndTheClassSeatHeight) {
  struct Case {
    const char* id;
    int units;
    int vehicleClass;
    int pvByPedal;
    double seatHeight;
    double pvAngle;
  };
  // The seat height depends on the class alone: 325 for class A and 425 for class B, in
  // millimetres, so an inch part gets 325 / 25.4 ≈ 12.795. With pvByPedal 0 the plan-view angle is
  // target 3 ("3", giving 3.0); with 1 it is the occupant group's angle, -7.5.
  const Case cases[] = {
      {"class A, mm", 0, 0, 0, 325.0, 3.0},
      {"class B, mm", 0, 1, 0, 425.0, 3.0},
      {"class A, inch", 1, 0, 0, 325.0 / 25.4, 3.0},
      {"class B, inch", 1, 1, 0, 425.0 / 25.4, 3.0},
      {"plan-view angle from the pedal", 0, 0, 1, 325.0, -7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    type->setSeatPosition(1);
    type->setVehicleClass(c.vehicleClass);
    type->setLegType(2);
    // Distinct upper and lower lengths show that the check receives them in this order and not
    // swapped.
    type->setLegLengthStr(0, "431.5");  // "Upper Leg"
    type->setLegLengthStr(1, "417.25");  // "Lower Leg"
    setTargets({"24", "10", "13", "3"});
    occ->setOption(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL, c.pvByPedal);
    // Target 3 and the occupant angle differ so the pvAngle expectation reveals which source the
    // check used.
    occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE, "-7.5");

    ZR_HPDWIZ_target_check_s in{};
    ZR_HPDWIZ_ask_target_check_inputs(app, &in);
    EXPECT_EQ(in.seatPosition, 1);
    EXPECT_EQ(in.vehicleClass, c.vehicleClass);
    EXPECT_EQ(in.legType, 2);
    // A tolerance is needed because the inch seat height comes from a division.
    EXPECT_NEAR(in.seatHeight, c.seatHeight, 1e-12);
    EXPECT_EQ(in.upperLeg, 431.5);
    EXPECT_EQ(in.lowerLeg, 417.25);
    EXPECT_EQ(in.backAngle, 24.0);
    EXPECT_EQ(in.lumbarSupport, 10.0);
    EXPECT_EQ(in.cushionAngle, 13.0);
    EXPECT_EQ(in.pvAngle, c.pvAngle);
  }
}

TEST_F(HpdTargets, OutOfRangeTargetsAreToldWithTheirRanges) {
  const std::string outside = "The entered value is outside the allowed range.";
  struct Case {
    const char* id;
    int seat;
    std::vector<std::string> targets;
    std::vector<std::string> message;  // empty: valid
  };
  // Ranges seen here: back angle 5–40 deg for a class A driver and 0–90 for a passenger, lumbar
  // support -20–40 mm, cushion angle 0–45 deg. A value 1e-10 past a bound still passes, so the
  // comparison keeps a small tolerance.
  const Case cases[] = {
      {"valid driver", 0, {"22", "40", "45", "-90"}, {}},
      {"1e-10 beyond the bounds", 0, {"22", "40.0000000001", "45.0000000001", "-90.0000000001"}, {}},
      {"class A driver back angle 4", 0, {"4", "0", "14", "0"},
       {"Back Angle - A40:", outside, "The back angle must be in the range 5.0000 - 40.0000 deg."}},
      {"passenger back angle 91", 1, {"91", "0", "14", "0"},
       {"Back Angle - A40:", outside, "The back angle must be in the range 0.0000 - 90.0000 deg."}},
      {"lumbar support 41", 0, {"22", "41", "14", "0"},
       {"Lumbar Support - L81:", outside, "The lumbar support must be in the range -20.0000 - 40.0000 mm."}},
      {"cushion angle 46", 1, {"30", "0", "46", "0"},
       {"Cushion Angle - A27:", outside, "The cushion angle must be in the range 0.0000 - 45.0000 deg."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    setTargets(c.targets);
    // Without reporting the check only returns its verdict and shows no message box.
    EXPECT_EQ(step()->CheckInput(false), c.message.empty());
    EXPECT_TRUE(messages().empty());
    // The OK press is queued only when a message box is expected, so each box is answered exactly
    // once.
    if (!c.message.empty()) host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
    EXPECT_EQ(step()->CheckInput(true), c.message.empty());
    // The reporting check also records its verdict as the step result.
    EXPECT_EQ(step()->askResult(), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(messages().empty());
    } else {
      ASSERT_EQ(messages().size(), 1u);
      // The message has three lines: the field with its code, the generic text, then the range
      // with four decimals and its unit.
      EXPECT_EQ(messages()[0].lines, c.message);
    }
  }
}

TEST_F(HpdTargets, TheStandardBackAngleIsOfferedOnce) {
  struct Case {
    const char* id;
    const char* button;
    const char* backAngle;
  };
  // The typed back angle 25 differs from the standard one, so the offer appears; accepting writes
  // the standard angle as "22.000000", declining keeps the typed "25".
  const Case cases[] = {
      {"standard back angle", "&Standard Back Angle", "22.000000"},
      {"keep the typed angle", "&Input Back Angle", "25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    setTargets({"25", "0", "14", "0"});
    host::user().add({{"message", "Input Validation"}, {"press", c.button}});
    // The check fails after the offer whichever button is pressed.
    EXPECT_FALSE(step()->CheckInput(true));
    EXPECT_FALSE(step()->askResult());
    EXPECT_EQ(targetText(0), c.backAngle);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].lines[0].rfind("Back Angle(A40):", 0), 0u);
    // Asked only once while the library stays loaded.
    EXPECT_TRUE(step()->CheckInput(true));
    EXPECT_EQ(messages().size(), 1u);
  }
}

// ---------------------------------------------------------------------------
// The dialog.

TEST_F(HpdTargets, DriverAndPassengerSeeTheirOwnDialog) {
  struct Case {
    const char* id;
    int seat;
    const char* intro;
    const char* prompt;
    const char* label;
  };
  const Case cases[] = {
      {"driver", 0, "This step allows you to define the target values and the position method.",
       "Define target values and position method", "Targets & Options"},
      {"passenger", 1, "This step allows you to define the target values. ", "Define target values", "Targets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    type->setSeatPosition(c.seat);
    app->askStep(1, 0)->setStatus(true);
    EXPECT_TRUE(targets->isAvailable());
    EXPECT_STREQ(targets->askLabel(), c.label);
    EXPECT_EQ(run({{"do", "cancel"}}), MT_CANCEL);
    json items = shownItems(0);
    // Both seats get 13 items: the driver-only fields are hidden for a passenger, not removed, so
    // the count does not change.
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[0]["text"], c.intro);
    EXPECT_EQ(items[1]["kind"], "separator");
    EXPECT_EQ(itemNamed(items, "Target Back Angle (A40)")["value"], "22.000000");
    EXPECT_EQ(itemNamed(items, "Target Cushion Angle (A27)")["value"], "14.000000");
    EXPECT_EQ(visible(itemNamed(items, "Plan View Angle (PVA)")), c.seat == 0);
    EXPECT_EQ(visible(itemNamed(items, "Position Method")), c.seat == 0);
    EXPECT_EQ(host::session().prompt, c.prompt);
  }
  // Before the type step is done the group is closed.
  app->askStep(1, 0)->setStatus(false);
  EXPECT_FALSE(targets->isAvailable());
}

TEST_F(HpdTargets, TheIllustrationFitsTheOccupant) {
  for (int seat : {0, 1}) {
    SCOPED_TRACE(seat);
    start(0);
    type->setSeatPosition(seat);
    // Pressing the illustration button opens a nested dialog; its answer is queued next, and after
    // it the step returns 10.
    host::user().add({{"dialog", title()}, {"do", "press:Illustration >>"}});
    host::user().add({{"dialog", "Illustration"}, {"do", "ok"}});
    app->setCurrentStepAt(2, 0);
    int result = step()->uiMain();
    EXPECT_EQ(result, 10);
    json items;
    // The transcript is scanned to its end, so items holds the last Illustration dialog shown.
    for (const auto& e : host::session().transcript)
      if (e.value("dialog", std::string()) == "Illustration") items = e["items"];
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]["name"], seat == 0 ? "illu_hpd_target_driver.bmp" : "illu_hpd_target_passenger.bmp");
  }
}

TEST_F(HpdTargets, TypedTargetsAreStoredAndTheAcceleratorShoeGetsThePlanViewAngle) {
  // Lumbar support is typed as the expression "5+5" to show that texts are stored as typed, not as
  // their value.
  run({{"set",
        {{"Target Back Angle (A40)", "21"},
         {"Target Lumbar Support (L81)", "5+5"},
         {"Target Cushion Angle (A27)", "15"},
         {"Plan View Angle (PVA)", "2.5"},
         {"Position Method", "By Reverse Engineering from SgRP position"}}},
       {"do", "next"}});
  EXPECT_EQ(targetText(0), "21");
  EXPECT_EQ(targetText(1), "5+5");
  EXPECT_EQ(targetText(2), "15");
  EXPECT_EQ(targetText(3), "2.5");
  char text[133];
  double value = 0.0;
  // The plan-view angle typed in the targets dialog is also written into the occupant group's
  // angle parameter.
  occ->askParamStr(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE, text, &value);
  EXPECT_STREQ(text, "2.5");
  int method = -1;
  occ->askOption(Corvane::ZR_HPDWIZ_OCC_POSITION_METHOD, &method);
  // Choosing reverse engineering from the SgRP position stores option 1.
  EXPECT_EQ(method, 1);
  EXPECT_TRUE(targets->askReadyForApply());
}

TEST_F(HpdTargets, APlanViewAngleFromThePedalIsShownButNotTaken) {
  // With the angle defined by the pedal, the dialog shows the occupant group's angle and greys the
  // field.
  occ->setOption(Corvane::ZR_HPDWIZ_OCC_PV_BY_PEDAL, 1);
  occ->setParamStr(Corvane::ZR_HPDWIZ_OCC_PV_ANGLE, "4.25");
  targets->setTargetValueStr(3, "1.000000");
  run({{"set", {{"Target Back Angle (A40)", "20"}}}, {"do", "next"}});
  json pv = itemNamed(shownItems(0), "Plan View Angle (PVA)");
  EXPECT_EQ(pv["value"], "4.25");
  EXPECT_FALSE(sensitive(pv));
  // Leaving the step leaves target 3 as it was, while the other typed fields are still stored.
  EXPECT_EQ(targetText(3), "1.000000");
  EXPECT_EQ(targetText(0), "20");
}

TEST_F(HpdTargets, ATypedValueIsCheckedAtOnce) {
  // The first answer only sets the field, so the message comes from checking that field as it
  // changes, before the dialog is cancelled.
  host::user().add({{"dialog", title()}, {"set", {{"Target Cushion Angle (A27)", "50"}}}});
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  run({{"do", "cancel"}});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].lines[0], "Cushion Angle - A27:");
  // The out-of-range text is still stored; only the step result records the failure.
  EXPECT_EQ(targetText(2), "50");
  EXPECT_FALSE(step()->askResult());
}

TEST_F(HpdTargets, UpdateNeedsSomethingToWriteAndValidTargets) {
  struct Case {
    const char* id;
    bool fromSae;
    bool instance;
    const char* backAngle;
    bool update;
  };
  // Update is offered only when there is something to write (a rule instance in the part, or a run
  // from the packaging wizard) and the targets are valid; 41 exceeds the class A driver's
  // 40-degree back-angle limit.
  const Case cases[] = {
      {"nothing to write", false, false, "22", false},
      {"an instance, valid", false, true, "22", true},
      {"an instance, invalid", false, true, "41", false},
      {"packaging wizard, valid", true, false, "22", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    app->setFromSAE(c.fromSae);
    if (c.instance) {
      KBL_init_part(part);
      // The child rule takes the name "hpd1" that start gave the app, so the tool finds it as its
      // instance.
      ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "hpd1", "%kz_zr_H_point_design_tool", 0, nullptr, nullptr),
                0);
    }
    targets->setTargetValueStr(0, c.backAngle);
    run({{"do", "cancel"}});
    EXPECT_EQ(sensitive(itemNamed(shownItems(0), "Update")), c.update);
  }
}

// ---------------------------------------------------------------------------
// Group accessors and apply.

TEST_F(HpdTargets, TargetValuesKeepTheTypedTextUnlessTheyChange) {
  struct Case {
    const char* id;
    const char* stored;
    double set;
    const char* after;
  };
  // A new value within 1e-10 of the stored one keeps the typed text; any other value replaces it
  // with six decimals.
  const Case cases[] = {
      {"same value keeps the expression", "20+2", 22.0, "20+2"},
      {"1e-10 off keeps it", "22", 22.0 - 1e-10, "22"},
      {"a new value is written", "20+2", 23.5, "23.500000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    targets->setTargetValueStr(0, c.stored);
    targets->setTargetValue(0, c.set);
    EXPECT_EQ(targetText(0), c.after);
  }
  char text[133] = "untouched";
  double value = -1.0;
  // Index 4 lies past the four targets: setting it does nothing and asking leaves both the buffer
  // and value untouched.
  targets->setTargetValueStr(4, "1");
  targets->askTargetValueStr(4, text, &value);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(value, -1.0);
}

TEST_F(HpdTargets, ApplyRecordsTheCheck) {
  // A lumbar support of 41 is out of range, so apply shows one message, answered by the queued OK.
  setTargets({"22", "41", "14", "0"});
  host::user().add({{"message", "Input Validation"}, {"press", "OK"}});
  step()->setResult(true);
  step()->setStatus(false);
  // apply runs the reporting check, stores its verdict as the result and marks the step done even
  // when the check fails.
  targets->apply();
  EXPECT_FALSE(step()->askResult());
  EXPECT_TRUE(step()->askStatus());
  setTargets({"22", "40", "14", "0"});
  // With valid targets no message is queued or shown, and the result turns true.
  targets->apply();
  EXPECT_TRUE(step()->askResult());
}

}  // namespace target_test
