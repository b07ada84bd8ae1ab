// The occupant packaging wizard's "Rear View Dimension" step, driven through
// an edit run on an occupant of a vehicle packaging layout: which seats get
// the group, what the dialog shows and greys, the rear view child it
// writes, rewrites and deletes, the range checks of its eight dimensions,
// the illustration and the navigator icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/om.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_rear_view.h"
#include "tests/packaging/saewiz_occupant_step_fixture.h"

namespace saewiz_rear_view_test {

using json = nlohmann::ordered_json;
using testutil::Message;

constexpr const char* kStep = "Rear View Dimension";
constexpr const char* kCriteria = "Display Criteria Geometry";
// The armrest box has no label: it answers to the intro line that heads it.
constexpr const char* kArmrest = "This step allows you to define the rear view and egress dimensions. ";

// The eight fields in the order the check tests them, with their names in
// messages and whether 0 passes.
const struct Field {
  const char* label;
  const char* name;
  bool zeroPasses;
} kFields[] = {
    {"Shoulder Room(W3)", "Shoulder Room (W3)", false},
    {"Elbow Room(W31)", "Elbow Room (W31)", false},
    {"Hip Room(W5)", "Hip Room (W5)", false},
    {"Vehicle Belt Height(H25)", "Vehicle Belt Height (H25)", false},
    {"Armrest Height", "Armrest Height", false},
    {"Body Width at SgRP L Plane (W117)", "Body Width (W117)", true},
    {"Entrance Height(H11)", "Entrance Height (H11)", true},
    {"B/R Plane W at SgRP L on Rocker", "B/R Plane", true},
};

class RearViewStep : public saewiztest::OccupantStep {
 protected:
  RearViewStep() : OccupantStep(kStep, ZR_SAEWIZ_REAR_VIEW_GROUP) {}

  std::vector<std::string> rearViews() const { return instances(ZR_SAEWIZ_REAR_VIEW_CLASS); }

  // The fields of one showing, in table order.
  std::vector<std::string> fieldValues(const json& items) const {
    std::vector<std::string> out;
    for (const Field& f : kFields) out.push_back(itemNamed(items, f.label)["value"]);
    return out;
  }
};

const std::vector<std::string> kDefaultValues = {"1400.000000", "1450.000000", "1350.000000", "520.000000",
                                                 "220.000000",  "1750.000000", "620.000000",  "810.000000"};

// ---------------------------------------------------------------------------
// Which seats get the group, and its icon.

TEST_F(RearViewStep, OnlyOutboardSeatsGetTheGroupAndItsIconFollowsTheChild) {
  const struct {
    int row, position;
    bool available;
  } cases[] = {
      {0, 0, true},   // the driver
      {0, 2, true},   // the front outboard passenger
      {0, 1, false},  // the front centre seat
      {1, 0, true},  {1, 2, true}, {1, 1, false}, {3, 0, true}, {3, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.position));
    seat(c.row, c.position);
    Corvane::ZR_SAEWIZ_app* app = open();
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(ZR_SAEWIZ_REAR_VIEW_GROUP);
    Corvane::ZR_WIZ_design_step* step = app->askStepOfGroup(ZR_SAEWIZ_REAR_VIEW_GROUP);
    step->setStatus(false);
    EXPECT_EQ(group->isAvailable(), c.available);
    EXPECT_STREQ(group->askIcon(), "questionmark_sc");
    step->setStatus(true);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "checkbox_unchecked_sc");
    addChild("sae_rear_view1", ZR_SAEWIZ_REAR_VIEW_CLASS);
    step->setStatus(false);
    group->isAvailable();
    EXPECT_STREQ(group->askIcon(), "check_sc");
    // Another occupant's name: no instance, so no group.
    app->setRuleName("occupant_packaging2");
    EXPECT_FALSE(group->isAvailable());
    OM_delete_object(app);
  }
}

// ---------------------------------------------------------------------------
// What the dialog shows and the child it writes.

TEST_F(RearViewStep, TheDefaultsAreShownAndFinishWritesThemAsTheChild) {
  seat(0, 0);
  run({answer({{"Shoulder Room(W3)", "1000+410"}}, "finish")});
  const json first = shown(0);
  EXPECT_EQ(fieldValues(first), kDefaultValues);
  EXPECT_EQ(itemNamed(first, kCriteria)["value"], true);
  EXPECT_EQ(itemNamed(first, kArmrest)["value"], false);
  // Without an armrest its height is greyed; the rest can be typed.
  for (const Field& f : kFields) EXPECT_EQ(sensitive(first, f.label), std::string(f.label) != "Armrest Height");
  EXPECT_TRUE(sensitive(first, kArmrest));
  for (const char* button : {"Update", "Illustration"}) EXPECT_TRUE(sensitive(first, button));

  ASSERT_EQ(rearViews(), std::vector<std::string>({"sae_rear_view1"}));
  EXPECT_EQ(params("sae_rear_view1"),
            "isOccApp=True\n"
            "hpd=Root:occupant_packaging1:\n"
            "belt_height=520.000000\n"
            "shoulder_room=1410.000000\n"
            "hip_room=1350.000000\n"
            "elbow_room=1450.000000\n"
            "armrest_switch?=FALSE\n"
            "height_armrest=220.000000\n"
            "body_width_sgrp=1750.000000\n"
            "entrance_height=620.000000\n"
            "br_plane=810.000000\n");
  EXPECT_EQ(value(kOccupant, "step_status"), stepStatus(true));
}

TEST_F(RearViewStep, TheBoxesGreyWhatTheyGovern) {
  seat(0, 0);
  // The armrest box opens its height (a greyed field cannot be typed in).
  run({answer({{kArmrest, true}, {"Armrest Height", "250"}}, "cancel")});
  // The criteria box off greys every field and the armrest box.
  seat(0, 0);
  EXPECT_THROW(run({answer({{kCriteria, false}, {"Hip Room(W5)", "1"}}, "cancel")}), host::ScriptError);
  const json off = host::session().transcript.back()["items"];
  for (const Field& f : kFields) EXPECT_FALSE(sensitive(off, f.label)) << f.label;
  EXPECT_FALSE(sensitive(off, kArmrest));
  EXPECT_TRUE(sensitive(off, "Update"));
  EXPECT_TRUE(sensitive(off, "Illustration"));
}

TEST_F(RearViewStep, AnEditStartsFromTheChildAndUncheckingDeletesIt) {
  seat(1, 2, 0, true);
  addChild("sae_rear_view1", ZR_SAEWIZ_REAR_VIEW_CLASS,
        {{"shoulder_room", "1300.5"}, {"elbow_room", "1301"}, {"hip_room", "1302"}, {"belt_height", "503"},
         {"height_armrest", "204"}, {"armrest_switch?", "FALSE"}, {"body_width_sgrp", "1705"},
         {"entrance_height", "606"}, {"br_plane", "707"}});
  run({answer({{kArmrest, true}, {"Armrest Height", "210"}}, "press:Update"),
       answer({{kCriteria, false}}, "press:Update"), answer(nullptr, "finish")});
  const json first = shown(0);
  EXPECT_EQ(fieldValues(first), std::vector<std::string>({"1300.500000", "1301.000000", "1302.000000", "503.000000",
                                                          "204.000000", "1705.000000", "606.000000", "707.000000"}));
  EXPECT_EQ(itemNamed(first, kCriteria)["value"], true);
  EXPECT_EQ(itemNamed(first, kArmrest)["value"], false);
  EXPECT_FALSE(sensitive(first, "Armrest Height"));
  // "Update" rewrote the child in place; the next showing is the step's.
  const json again = shown(1);
  EXPECT_EQ(itemNamed(again, kArmrest)["value"], true);
  EXPECT_EQ(itemNamed(again, "Armrest Height")["value"], "210.000000");
  // Then the criteria box off deleted it, and the finish left it deleted.
  EXPECT_EQ(itemNamed(shown(2), kCriteria)["value"], false);
  EXPECT_TRUE(rearViews().empty());
}

TEST_F(RearViewStep, UpdateRewritesTheChildInPlace) {
  seat(0, 0, 0, true);
  addChild("sae_rear_view1", ZR_SAEWIZ_REAR_VIEW_CLASS, {{"armrest_switch?", "TRUE"}, {"height_armrest", "230"}});
  run({answer({{"Armrest Height", "240"}, {"B/R Plane W at SgRP L on Rocker", "0"}}, "press:Update"),
       answer(nullptr, "finish")});
  ASSERT_EQ(rearViews(), std::vector<std::string>({"sae_rear_view1"}));
  EXPECT_EQ(value("sae_rear_view1", "armrest_switch?"), "TRUE");
  EXPECT_EQ(value("sae_rear_view1", "height_armrest"), "240.000000");
  EXPECT_EQ(value("sae_rear_view1", "br_plane"), "0.000000");
}

TEST_F(RearViewStep, AStepNotDoneShowsTheDefaultsEvenWithAChild) {
  seat(0, 0);
  addChild("sae_rear_view1", ZR_SAEWIZ_REAR_VIEW_CLASS, {{"shoulder_room", "999"}, {"armrest_switch?", "TRUE"}});
  run({answer(nullptr, "cancel")});
  EXPECT_EQ(fieldValues(shown(0)), kDefaultValues);
  EXPECT_EQ(itemNamed(shown(0), kArmrest)["value"], false);
}

// ---------------------------------------------------------------------------
// The range checks.

TEST_F(RearViewStep, EachDimensionIsCheckedInOrder) {
  struct Case {
    const Field* field;
    const char* typed;
    bool passes;
  };
  std::vector<Case> cases;
  for (const Field& f : kFields) {
    cases.push_back({&f, "0", f.zeroPasses});
    cases.push_back({&f, "-0.1", false});
    // A text that does not evaluate counts as 0.
    cases.push_back({&f, "not a number", f.zeroPasses});
    cases.push_back({&f, "0.001", true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field->label) + " = " + c.typed);
    seat(0, 0);
    // The finish applies the group; a failed check writes nothing and the
    // user stays on the step.
    std::vector<json> answers = {answer({{kArmrest, true}, {c.field->label, c.typed}}, "finish")};
    if (!c.passes) {
      answers.push_back({{"message", "Input Validation"}, {"press", "OK"}});
      answers.push_back(answer(nullptr, "cancel"));
    }
    run(answers);
    const std::string rule = std::string(c.field->name) +
                             (c.field->zeroPasses ? " must be more than or equal to 0.0." : " must be more than 0.0.");
    if (c.passes) {
      EXPECT_TRUE(testutil::messages().empty());
      EXPECT_EQ(rearViews().size(), 1u);
    } else {
      EXPECT_EQ(testutil::messages(),
                std::vector<Message>({Message("Input Validation",
                                              {std::string(c.field->name) + ":", testutil::kOutside, rule})}));
      EXPECT_TRUE(rearViews().empty());
    }
  }
}

TEST_F(RearViewStep, TheFirstFailingDimensionIsTheOneReported) {
  seat(0, 0);
  run({answer({{"Hip Room(W5)", "0"}, {"Entrance Height(H11)", "-1"}}, "next"),
       {{"message", "Input Validation"}, {"press", "OK"}}, answer(nullptr, "cancel")});
  ASSERT_EQ(testutil::messages().size(), 1u);
  EXPECT_EQ(testutil::messages()[0].lines[0], "Hip Room (W5):");
  // Next stayed on the step with what was typed.
  EXPECT_EQ(itemNamed(shown(1), "Hip Room(W5)")["value"], "0.000000");
}

TEST_F(RearViewStep, AGreyedArmrestHeightIsStillChecked) {
  seat(0, 0);
  run({answer({{kArmrest, true}, {"Armrest Height", "0"}}, "press:Illustration"),
       {{"dialog", "Illustration"}, {"do", "ok"}},
       answer({{kArmrest, false}}, "press:Update"),
       {{"message", "Input Validation"}, {"press", "OK"}},
       answer(nullptr, "cancel")});
  ASSERT_EQ(testutil::messages().size(), 1u);
  EXPECT_EQ(testutil::messages()[0].lines[0], "Armrest Height:");
  // The illustration brought the step back with what was typed.
  EXPECT_EQ(itemNamed(shown(1), kArmrest)["value"], true);
  EXPECT_EQ(itemNamed(shown(1), "Armrest Height")["value"], "0.000000");
  EXPECT_TRUE(rearViews().empty());
}

TEST_F(RearViewStep, TheIllustrationIsTheRearViewPicture) {
  seat(0, 0);
  run({answer({{"Elbow Room(W31)", "1234"}}, "press:Illustration"), {{"dialog", "Illustration"}, {"do", "ok"}},
       answer(nullptr, "cancel")});
  std::string picture;
  for (const json& d : testutil::events("dialog"))
    if (d["dialog"] == "Illustration")
      for (const json& i : d["items"])
        if (i.value("kind", std::string()) == "bitmap") picture = i.value("name", std::string());
  // The illustration's one picture, named by its file.
  EXPECT_EQ(picture, "vpack_rear_view_illustration.bmp");
  EXPECT_EQ(itemNamed(shown(1), "Elbow Room(W31)")["value"], "1234.000000");
}

}  // namespace saewiz_rear_view_test
