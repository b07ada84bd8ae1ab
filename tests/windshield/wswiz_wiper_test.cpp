// The windshield vision zone wizard's wiper system step driven through the
// scripted user: every range check at and beyond its bounds with the
// message it gives, the checks that stop the rest and those that do not,
// the pivots' order and the pivots a pattern needs, the defaults of each
// pattern and driving side, a pattern change keeping the lengths typed, and
// the illustration returning to what was typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/windshield/wswiz_test_util.h"

namespace wswiz_wiper_test {

using namespace wstest;
using testutil::kOutside;
using testutil::messages;

// Fixture for the wiper step tests. Its prepare() writes the step's stored state straight onto the
// wiper object, so each case starts on the wiper dialog as if that step had been applied before,
// without scripting the earlier steps.
class WiperStep : public WsWizard {
 protected:
  // A loaded run on the wiper step as applied before: the pattern, the
  // wiped-area switch, the pivots at these vehicle Y (none: not picked).
  void prepare(int pattern, bool wiped, const std::vector<double>& pivotY) {
    // loaded() runs first, and the lines below then overwrite the wiper step's parameters and
    // pivots. The values a case starts from are therefore the ones passed here, not whatever
    // loading put there.
    loaded();
    // A pivot that is not picked stays NULL_TAG. With one Y value only the first slot is filled,
    // which gives a single-arm run its left pivot and no right one.
    tag_t pivots[2] = {NULL_TAG, NULL_TAG};
    // The first point is named LEFT_PIVOT and any later one RIGHT_PIVOT. All share X 1300 and Z
    // 900, so only Y tells them apart. In the cases, {-400, 100} is accepted as left then right,
    // and {100, -400} draws the reversed-order message.
    for (std::size_t i = 0; i < pivotY.size(); ++i) {
      host::Entity e;
      e.type = host::kTypePoint;
      e.name = i == 0 ? "LEFT_PIVOT" : "RIGHT_PIVOT";
      e.pos[0] = 1300.0;
      e.pos[1] = pivotY[i];
      e.pos[2] = 900.0;
      pivots[i] = host::addObject(part, e);
    }
    // The stored pairs are 500, 480, 170, 90 and 10, each twice, with 1.0 as the precision. These
    // match the tandem left-hand defaults checked further down. They lie inside every bound the
    // first test probes, so its "stored values" case passes, and each other case changes only the
    // fields in its set.
    wiper()->setOptionParameters(wiped, pattern, 1.0, 500, 500, 480, 480, 170, 170, 90, 90, 10, 10);
    wiper()->setOptionPoints(pivots[0], pivots[1]);
    // The select flags record how many pivots count as picked, taken from the number of Y values
    // given: two for both, one for the left only.
    wiper()->setSelectPoint1(pivotY.size() > 0);
    wiper()->setSelectPoint2(pivotY.size() > 1);
    // Step (4, 0) is marked as already applied before the script enters it.
    stepAt(4, 0)->setStatus(true);
  }
};

// Fetches step `index` of the parameter group cast to Step. static_cast does no runtime check, so
// the caller must name the step's real type.
template <typename Step>
Step* paraStep(Corvane::ZR_WSWIZ_app* app, int index) {
  return static_cast<Step*>(app->getGroupAtIndex(ZR_WSWIZ_PARAMETER_GROUP)->getStepAtIndex(index));
}

const char* const kArm = "The Wiper Arm Length must be greater than zero.";
const char* const kBlade = "The Wiper Blade Length must be greater than zero.";
const char* const kPark = "The Wiper Park Angle must be between -90 and 270.";
const char* const kWipe = "The Wiper Wipe Angle must be between 0 and 360.";
const char* const kBladeAngle = "The Wiper Blade Angle must be between -90 and 90.";

// Builds the message expected for a bad field: titled "Input Validation", holding the field label,
// the shared kOutside text and the rule, in that order.
testutil::Message range(const char* field, const char* rule) { return {"Input Validation", {field, kOutside, rule}}; }

TEST_F(WiperStep, TheChecksRefuseValuesAtAndBeyondTheirBounds) {
  // A "#2" key sets the second field of a pair, and both fields go through the same check. For
  // example, park 270 on the second field is refused just as -90.001 on the first is.
  struct Case {
    const char* id;
    int pattern;
    bool wiped;
    std::vector<double> pivots;
    json set;
    std::vector<testutil::Message> shown;  // none: the step passes
  };
  // Left pivot at Y -400 and right at Y 100, the order the step accepts.
  const std::vector<double> both = {-400, 100};
  // Read together, the cases show the bounds. The park angle accepts -90 but not 270 or -90.001,
  // so it is [-90, 270). The wipe angle refuses 0 and 360 but accepts 359.9. The blade angle
  // refuses ±90 but accepts 89.9. An arm length of 0 suppresses the park message, while a blade
  // length of 0 does not.
  const Case cases[] = {
      {"the stored values", 0, true, both, json::object(), {}},
      {"park angle -90", 0, true, both, {{"Park Angle", -90}}, {}},
      {"park angle 270", 0, true, both, {{"Park Angle#2", 270}}, {range("Wiper Park Angle:", kPark)}},
      {"park angle just below -90", 0, true, both, {{"Park Angle", -90.001}}, {range("Wiper Park Angle:", kPark)}},
      {"wipe angle 0", 0, true, both, {{"Wipe Angle", 0}}, {range("Wiper Wipe Angle:", kWipe)}},
      {"wipe angle 360", 0, true, both, {{"Wipe Angle#2", 360}}, {range("Wiper Wipe Angle:", kWipe)}},
      {"wipe angle 359.9", 0, true, both, {{"Wipe Angle", 359.9}}, {}},
      {"blade angle 90", 0, true, both, {{"Blade Angle", 90}}, {range("Wiper Blade Angle:", kBladeAngle)}},
      {"blade angle -90", 0, true, both, {{"Blade Angle#2", -90}}, {range("Wiper Blade Angle:", kBladeAngle)}},
      {"blade angle 89.9", 0, true, both, {{"Blade Angle", 89.9}}, {}},
      {"arm length 0 stops the rest", 0, true, both, {{"Arm Length", 0}, {"Park Angle", 300}},
       {range("Wiper Arm Length:", kArm)}},
      {"blade length 0 and park angle 300: two messages", 0, true, both,
       {{"Blade Length#2", 0}, {"Park Angle", 300}},
       {range("Wiper Blade Length:", kBlade), range("Wiper Park Angle:", kPark)}},
      {"precision 0", 0, true, both, {{"Analysis Precision(in degree)", 0}},
       {range("Wiper Angle Precision:", "The Wiper Angle Precision must be greater than zero.")}},
      {"pivots in the wrong order", 0, true, {100, -400}, json::object(),
       {range("Wiper Left Pivot Point, Wiper Right Pivot Point:",
              "The selected order of left and right pivot point must be reversed.")}},
      {"opposite pivots in the wrong order", 1, true, {100, -400}, json::object(),
       {range("Wiper Left Pivot Point, Wiper Right Pivot Point:",
              "The selected order of left and right pivot point must be reversed.")}},
      {"single arm with its one pivot", 2, true, {100}, json::object(), {}},
      {"the wiped area switched off takes anything", 0, true, {}, {{"Arm Length", -5}, {"Wipe Angle", 400}, {"Wiped Area", false}},
       {}},
  };
  // Each case gets a fresh app from start(0) and deletes it at the end, so no value set by one
  // case reaches the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    prepare(c.pattern, c.wiped, c.pivots);
    // The script enters the wiper dialog, applies the case's settings and presses Next.
    json answers = json::array({{{"dialog", "Wiper System"}, {"set", c.set}, {"do", "next"}}});
    // One OK is answered per expected message, in the order the messages are expected to appear.
    for (const testutil::Message& m : c.shown) answers.push_back({{"message", m.title}, {"press", "OK"}});
    const bool passes = c.shown.empty();
    // A passing step moves the wizard on to Output & Display. A refused one leaves it on Wiper
    // System. The script cancels from whichever dialog it is on.
    answers.push_back(step(passes ? "Output & Display" : "Wiper System", "cancel"));
    EXPECT_EQ(attempt({4, 0}, answers), "");
    // The message list is compared in order, so the blade-length message must come before the
    // park-angle one.
    EXPECT_EQ(messages(), c.shown);
    // The step's result is true exactly when no message was shown.
    EXPECT_EQ(stepAt(4, 0)->askResult(), passes);
    OM_delete_object(app);
    // app is cleared after deletion so it never points at a deleted object when the next case
    // calls start(0).
    app = nullptr;
  }
}

// Next waits for the pivots the pattern needs; switching the wiped area
// off opens it whatever the pivots.
TEST_F(WiperStep, NextWaitsForThePivotsThePatternNeeds) {
  struct Case {
    const char* id;
    int pattern;
    std::vector<double> pivots;
    bool next;
  };
  // Tandem needs both pivots and single arm needs one; with opposite and no pivot picked, Next
  // stays closed.
  const Case cases[] = {{"tandem, both", 0, {-400, 100}, true},
                        {"tandem, the left one", 0, {-400}, false},
                        {"opposite, none", 1, {}, false},
                        {"single arm, its one", 2, {-400}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    prepare(c.pattern, true, c.pivots);
    // The first answer checks Next against the pivots. The second switches the wiped area off. The
    // third checks that Next is now open whatever was picked, then cancels.
    EXPECT_EQ(attempt({4, 0}, json::array({{{"dialog", "Wiper System"}, {"next_available", c.next}},
                                           {{"dialog", "Wiper System"}, {"set", {{"Wiped Area", false}}}},
                                           {{"dialog", "Wiper System"}, {"next_available", true}, {"do", "cancel"}}})),
              "");
    OM_delete_object(app);
    app = nullptr;
  }
}

// A fresh entry shows the pattern's defaults for the driving side; a
// pattern change replaces the angles and keeps the lengths typed.
TEST_F(WiperStep, DefaultsFollowThePatternAndTheDrivingSide) {
  // standard is the number passed to loaded(). leftHand is set on the parameter step before the
  // wiper dialog opens. The park, wipe and blade pairs give the first and second field of each
  // angle.
  struct Case {
    const char* id;
    int standard;
    bool leftHand;
    int pattern;
    double park[2], wipe[2], blade[2];
  };
  // Right-hand tandem mirrors left-hand tandem: park 170 becomes 10 and blade 10 becomes -10.
  // Opposite takes the left-hand value for the first field and the right-hand value for the
  // second. Single arm alone widens the wipe angle to 160.
  const Case cases[] = {
      {"tandem, left-hand drive", 0, true, 0, {170, 170}, {90, 90}, {10, 10}},
      {"tandem, right-hand drive", 2, false, 0, {10, 10}, {90, 90}, {-10, -10}},
      {"opposite", 2, false, 1, {170, 10}, {90, 90}, {10, -10}},
      {"single arm", 0, true, 2, {10, 10}, {160, 160}, {-10, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    // The customer defaults are set before loaded() so that loading reads them. The pattern is
    // stored as its number.
    host::session().customerDefaults["ZR_WS_WIPER_SYSTEM_TYPE"] = std::to_string(c.pattern);
    host::session().customerDefaults["ZR_WS_WIPED_AREA"] = "1";
    host::session().customerDefaults["ZR_WS_WIPER_SINGLE_ARM_LENGTH_MU"] = "450";
    loaded(c.standard);
    paraStep<Corvane::ZR_WSWIZ_ece_para_step>(app, 4)->setleftside(c.leftHand);
    // The 450 single-arm length applies only to pattern 2; the other patterns show 500 in both arm
    // fields.
    const double arm = c.pattern == 2 ? 450 : 500;
    const json expect = {{"Wiped Area", true},  {"Arm Length", arm},           {"Arm Length#2", arm},
                         {"Park Angle", c.park[0]}, {"Park Angle#2", c.park[1]}, {"Wipe Angle", c.wipe[0]},
                         {"Wipe Angle#2", c.wipe[1]}, {"Blade Angle", c.blade[0]}, {"Blade Angle#2", c.blade[1]}};
    // No pivot is picked on a fresh entry, so Next stays closed even though every shown value is
    // valid.
    EXPECT_EQ(attempt({4, 0}, json::array({{{"dialog", "Wiper System"}, {"expect", expect}, {"next_available", false},
                                            {"do", "cancel"}}})),
              "");
    OM_delete_object(app);
    app = nullptr;
  }
  // Tandem to opposite: the opposite angles, the typed lengths.
  start(0);
  host::session().customerDefaults["ZR_WS_WIPED_AREA"] = "1";
  loaded(0);
  // After typing arm 777 and switching to Opposite, the angles become the opposite ones (park 170
  // and 10, second blade -10) while the arm keeps 777.
  EXPECT_EQ(attempt({4, 0}, json::array({{{"dialog", "Wiper System"},
                                          {"set", {{"Arm Length", 777}, {"Pattern Type", "Opposite"}}}},
                                         {{"dialog", "Wiper System"},
                                          {"expect",
                                           {{"Arm Length", 777}, {"Park Angle", 170}, {"Park Angle#2", 10},
                                            {"Blade Angle#2", -10}}},
                                          {"do", "cancel"}}})),
            "");
}

// The illustration and the pivot picks end the dialog; it shows again with
// what was typed, also on a first visit, and the pivots picked.
TEST_F(WiperStep, TheIllustrationAndThePicksReturnToWhatWasTyped) {
  host::session().customerDefaults["ZR_WS_WIPED_AREA"] = "1";
  loaded(0);
  // Pressing Illustration, and then each pivot button, closes the wiper dialog. Each time it
  // reopens holding the typed blade length of 321. Next opens only after the right pivot is picked
  // too.
  EXPECT_EQ(attempt({4, 0}, json::array({{{"dialog", "Wiper System"},
                                          {"set", {{"Blade Length", 321}}},
                                          {"do", "press:Illustration >>"}},
                                         {{"dialog", "Illustration"}, {"do", "ok"}},
                                         {{"dialog", "Wiper System"}, {"expect", {{"Blade Length", 321}}},
                                          {"do", "press:Select Left Pivot Point"}},
                                         {{"point", {1300, -400, 900}}},
                                         {{"dialog", "Wiper System"}, {"next_available", false},
                                          {"do", "press:Select Right Pivot Point"}},
                                         {{"point", {1300, 100, 900}}},
                                         {{"dialog", "Wiper System"}, {"next_available", true},
                                          {"expect", {{"Blade Length", 321}}}, {"do", "next"}},
                                         step("Output & Display", "cancel")})),
            "");
  // The illustration flag and both pick flags stay set after the run.
  EXPECT_TRUE(wiper()->isIllustration());
  EXPECT_TRUE(wiper()->isSelectPoint1());
  EXPECT_TRUE(wiper()->isSelectPoint2());
  EXPECT_TRUE(stepAt(4, 0)->askResult());
  // The loop overwrites `illustrated` on each Illustration dialog, so only the last one shown
  // decides. Its recorded event must name the tandem bitmap.
  const std::vector<json> shown = testutil::events("dialog");
  bool illustrated = false;
  for (const json& d : shown)
    if (d["dialog"] == "Illustration") illustrated = d.dump().find("illu_wiper_system_tandem.bmp") != std::string::npos;
  EXPECT_TRUE(illustrated);
}

}  // namespace wswiz_wiper_test
