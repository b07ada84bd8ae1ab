// The occupant packaging wizard's "Hand Reach Envelope" step through the
// scripted user, in edit runs on a driver's occupant: the hand reach child
// it writes with its four envelope flags or deletes, where the toggles come
// from (customer defaults, the child, the user's choice kept over the
// illustration), the general package factor and table the child computed,
// availability and icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory.h"
#include "packaging/zr_saewiz_hr.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"

namespace saewiz_hr_test {

using json = nlohmann::ordered_json;

// The step's dialog title and navigator node, handed to the fixture together with the hand reach
// group index.
constexpr const char* kDialog = "Hand Reach Envelope";
// The three toggle item names, in the order `toggles`, `shownToggles` and each case's `on` or
// `shown` vector use; index i pairs with `kKeys[i]`.
const char* const kToggles[3] = {"Three-finger Grasping Reach", "Extended-finger Operated Contol",
                                 "Full Hand Grasped Controls"};
// The customer-default keys, one per toggle, index for index with `kToggles`.
const char* const kKeys[3] = {"ZR_HR_CREATE_OPTION_THREE_FINGER", "ZR_HR_CREATE_OPTION_EXTENDED_FINGER",
                              "ZR_HR_CREATE_OPTION_FULL_HAND"};

class HandReach : public saewiztest::OccupantStep {
 protected:
  HandReach() : OccupantStep(kDialog, ZR_SAEWIZ_HAND_REACH_GROUP) {}
  // Left empty on purpose, so each loop iteration builds a fresh part itself through `prepare` or
  // `prepareDriver`.
  void SetUp() override {}
  // Builds the dialog's "set" object, mapping toggle i to on[i]; `on` must hold at least three
  // flags. The cast turns the vector<bool> proxy into a plain bool for the json.
  static json toggles(std::vector<bool> on) {
    json set = json::object();
    for (int i = 0; i < 3; ++i) set[kToggles[i]] = static_cast<bool>(on[i]);
    return set;
  }
  // Reads the three toggle values of one showing of the step's dialog, in `kToggles` order.
  std::vector<bool> shownToggles(int display) const {
    std::vector<bool> out;
    for (const char* t : kToggles) out.push_back(valueOf(shown(display), t).get<bool>());
    return out;
  }
  // The label after `heading` at a display.
  std::string after(int display, const char* heading) const {
    const std::vector<std::string> all = labels(shown(display));
    // Stops one short of the end so all[i + 1] exists; a heading that is the last label counts as
    // missing.
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
      if (all[i] == heading) return all[i + 1];
    ADD_FAILURE() << "no label " << heading;
    return "";
  }
};

TEST_F(HandReach, ApplyWritesTheEnvelopesOrDeletesTheChildWhenNoneIsWanted) {
  struct Case {
    const char* id;
    bool had;
    std::vector<bool> on;
    const char* envelopes;  // the child's Envelope_Type after, null none
  } cases[] = {
      {"all three", false, {true, true, true}, "{True, True, True, FALSE}"},
      {"full hand alone, rewritten in place", true, {false, false, true}, "{False, False, True, FALSE}"},
      {"none: the child goes", true, {false, false, false}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    prepareDriver({ZR_SAEWIZ_HAND_REACH_GROUP});
    // The earlier child has only the three-finger flag, so the full-hand case shows the same child
    // rewritten rather than a new one.
    if (c.had)
      addChild("hand_reach1", ZR_SAEWIZ_HAND_REACH_CLASS,
               {{"steering_wheel", "Root:sae_steer1:"}, {"Envelope_Type", "{True, False, False, FALSE}"}});
    // One answer sets the toggles and finishes; -2 is the loop result this test expects for that
    // finish.
    EXPECT_EQ(loop(json::array({answer(toggles(c.on), "finish")})), -2);
    const auto children = instances(ZR_SAEWIZ_HAND_REACH_CLASS);
    // ASSERT ends the case before children[0] is read when the count is wrong.
    ASSERT_EQ(children.size(), c.envelopes ? 1u : 0u);
    if (c.envelopes) {
      EXPECT_EQ(children[0], "hand_reach1");
      EXPECT_EQ(value("hand_reach1", "Envelope_Type"), c.envelopes);
      EXPECT_EQ(value("hand_reach1", "steering_wheel"), "Root:sae_steer1:");
    }
    // With the child gone the icon falls back to the visited step's.
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_HAND_REACH_GROUP);
    EXPECT_TRUE(group->isAvailable());
    EXPECT_STREQ(group->askIcon(), c.envelopes ? "check_sc" : "checkbox_unchecked_sc");
    // The app from `open` belongs to no run, so it is deleted here on each pass.
    OM_delete_object(app);
  }
}

TEST_F(HandReach, TheTogglesShowTheDefaultsTheChildOrTheUsersChoice) {
  struct Case {
    const char* id;
    bool visited;
    const char* child;  // the child's Envelope_Type, null no child
    std::vector<const char*> keys;
    std::vector<bool> shown;
  } cases[] = {
      {"never visited: the customer defaults", false, "{True, True, True, FALSE}", {"1", "0", "1"},
       {true, false, true}},
      {"never visited, no keys: all off", false, nullptr, {nullptr, nullptr, nullptr}, {false, false, false}},
      {"first edit display: the child's envelopes", true, "{False, True, False, FALSE}", {"1", "1", "1"},
       {false, true, false}},
      {"first edit display without a child: all off", true, nullptr, {"1", "1", "1"}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A visited step is marked done in the step-status list; the wheel is always present here.
    prepare(0, 0, c.visited ? std::vector<int>{ZR_SAEWIZ_HAND_REACH_GROUP} : std::vector<int>{}, true);
    for (int i = 0; i < 3; ++i)
      if (c.keys[i]) host::session().customerDefaults[kKeys[i]] = c.keys[i];
    if (c.child)
      addChild("hand_reach1", ZR_SAEWIZ_HAND_REACH_CLASS,
               {{"steering_wheel", "Root:sae_steer1:"}, {"Envelope_Type", c.child}});
    // The answer inverts each expected toggle, so the second showing differs in every flag. In the
    // first case, shown {true,false,true} is answered with {false,true,false}.
    std::vector<bool> flipped;
    for (bool b : c.shown) flipped.push_back(!b);
    // Set the toggles and open the illustration, confirm it, then cancel the step when it is shown
    // again.
    loop(json::array({answer(toggles(flipped), "press:Illustration"),
                      {{"dialog", "Illustration"}, {"do", "ok"}},
                      answer(json(), "cancel")}));
    EXPECT_EQ(shownToggles(0), c.shown);
    // The illustration keeps what the user chose.
    EXPECT_EQ(shownToggles(1), flipped);
    EXPECT_EQ(shownItems("Illustration", 0)[0].value("name", std::string()), "vpack_hand_reach_illustration.bmp");
  }
}

TEST_F(HandReach, ThePackageFactorAndTableAreTheChildsAndUpdateShowsThemAtOnce) {
  prepareDriver();
  // The values the host reports as computed for the hand reach class: G as a number, the table
  // name as a quoted literal.
  host::session().outputs[ZR_SAEWIZ_HAND_REACH_CLASS] = {{"G", "-1.25"}, {"table_name", "\"G-1\""}};
  loop(json::array({answer(toggles({true, false, false}), "press:Update"), answer(json(), "cancel")}));
  // Before Update, the first showing has no computed values: G reads 0.000000 and the table is
  // empty.
  EXPECT_EQ(after(0, "General Package Factor (G)"), "0.000000");
  EXPECT_EQ(after(0, "Applied Hand Reach Table(SAE J287)"), "");
  // After Update, the second showing has G with six decimals and the table name without its
  // quotes.
  EXPECT_EQ(after(1, "General Package Factor (G)"), "-1.250000");
  EXPECT_EQ(after(1, "Applied Hand Reach Table(SAE J287)"), "G-1");
  EXPECT_EQ(host::session().prompt, "Create hand reach vision zones");
}

TEST_F(HandReach, AvailableOnceTheOccupantHasASteeringWheel) {
  for (bool wheel : {false, true}) {
    SCOPED_TRACE(wheel);
    // No group besides Setting and H-Point Design is marked done, so the icon stays a question
    // mark in both passes.
    prepare(0, 0, {}, wheel);
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_HAND_REACH_GROUP);
    EXPECT_EQ(group->isAvailable(), wheel);
    EXPECT_STREQ(group->askIcon(), "questionmark_sc");
    EXPECT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    EXPECT_STREQ(actions[0].label, "Edit");
    // The caller frees both the action's client data and the array the group returned.
    SM_free(actions[0].client);
    SM_free(actions);
    OM_delete_object(app);
  }
}

}  // namespace saewiz_hr_test
