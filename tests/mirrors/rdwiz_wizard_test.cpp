// The reflection data wizard driven as a user drives it: a whole create run
// and the instance it writes (the 23 parameters in order, the face point
// and direction added as rules), the thickness direction, the report of
// data the rule class did not reflect fully, a cancel that leaves the part
// as it was, host failures reported with the part as before, an edit that
// loads and rewrites the instance, and names too long for the buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/eyedata.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "mirrors/zr_rdwiz_rule.h"
#include "tests/mirrors/rdwiz_test_util.h"
#include "tests/part_compare.h"

namespace rdwiz_wizard_test {

using namespace rdtest;
using testutil::events;
using testutil::messages;

std::vector<std::string> paramNames(const host::RuleInstance& r) {
  std::vector<std::string> out;
  for (const host::RuleParam& q : r.params)
    if (!q.child) out.push_back(q.name);
  return out;
}

std::string param(const host::RuleInstance& r, const char* name) {
  for (const host::RuleParam& q : r.params)
    if (q.name == name) return q.value;
  return "<none>";
}

// The twenty-three parameters of the rule class, then the eye point's name,
// by which an edit finds the point again once it was made anew.
TEST_F(RdWizard, AWholeCreateRunWritesTheTwentyFourParametersInOrder) {
  run(wholeRun(json::array({"glass"}), dataNames(2),
               {{"Create Reflect Data", true},
                {"Create Refract Data", true},
                {"Create Refract Trace Curves", true},
                {"Layer#4", 7}}));
  EXPECT_EQ(shownSteps(), std::vector<std::string>({kWelcome, kEye, kTarget, kData, kDisplay}));
  const host::RuleInstance* r = written();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name, "kz_zr_reflection_data1");
  EXPECT_EQ(paramNames(*r),
            std::vector<std::string>({"Unit", "Eye_Point", "Windshield", "WindshieldCollector", "Thickness_Dir",
                                      "Refraction_Index", "Thickness", "Input_data", "InputDataCollector",
                                      "Resolution", "Create_Reflect_Data", "Reflect_Data_Color",
                                      "Reflect_Data_Layer", "Create_Refract_Data", "Refract_Data_Color",
                                      "Refract_Data_Layer", "Create_Reflect_Trace_Curves",
                                      "Reflect_Trace_Curves_Color", "Reflect_Trace_Curves_Layer",
                                      "Create_Refract_Trace_Curves", "Refract_Trace_Curves_Color",
                                      "Refract_Trace_Curves_Layer", "Accuracy", "Eye_Point_Name"}));
  // Single picks are no collector: the lists name the objects.
  const std::string eye = std::to_string(tagOf("eye"));
  const std::string data = "{" + std::to_string(tagOf("data_1")) + "," + std::to_string(tagOf("data_2")) + "}";
  const std::vector<std::pair<const char*, std::string>> expected = {
      {"Unit", "0"},
      {"Eye_Point", eye},
      {"Windshield", "{" + std::to_string(tagOf("glass")) + "}"},
      {"WindshieldCollector", "{}"},
      {"Thickness_Dir", "True"},
      {"Refraction_Index", "1.500000"},
      {"Thickness", "5.000000"},
      {"Input_data", data},
      {"InputDataCollector", "{}"},
      {"Resolution", "1"},
      {"Create_Reflect_Data", "True"},
      {"Reflect_Data_Color", "4"},
      {"Reflect_Data_Layer", "1"},
      {"Create_Refract_Data", "True"},
      {"Refract_Data_Color", "1"},
      {"Refract_Data_Layer", "1"},
      {"Create_Reflect_Trace_Curves", "False"},
      {"Reflect_Trace_Curves_Color", "1"},
      {"Reflect_Trace_Curves_Layer", "1"},
      {"Create_Refract_Trace_Curves", "True"},
      {"Refract_Trace_Curves_Color", "6"},
      {"Refract_Trace_Curves_Layer", "7"},
      {"Accuracy", "20"},
      {"Eye_Point_Name", "\"eye\""},
  };
  ASSERT_EQ(expected.size(), paramNames(*r).size());
  for (const auto& [name, value] : expected) EXPECT_EQ(param(*r, name), value) << name;
  // The rows declare the instance: the same names in the same order.
  EXPECT_EQ(tessun::rowNames(ZR_RDWIZ_rule_rows(), ZR_RDWIZ_rule_data()), paramNames(*r));
  // The rule class gives back what the instance uses.
  EXPECT_EQ(*host::ruleValue(*r, "InputData_used"),
            "{" + std::to_string(tagOf("data_1")) + ", " + std::to_string(tagOf("data_2")) + "}");
  // The face point nearest the pick on the face and its normal, as rules.
  EXPECT_EQ(param(*r, "%face_pnt"), "Point(50.000000,0.000000,0.000000)");
  EXPECT_EQ(param(*r, "%face_normal"), "Vector(0.000000,0.000000,1.000000)");
  EXPECT_TRUE(hasMark("Reflect Data"));
  EXPECT_TRUE(hasMark("Create Reflection Data"));
  EXPECT_EQ(ZR_RDWIZ_ask_running_app(), nullptr);
  EXPECT_TRUE(messages().empty());
}

// A collector in use stands for its objects: the list is written empty and
// the collector named. Objects of another part cannot stand behind a
// collector of the work part: the list is written and the collector goes.
TEST_F(RdWizard, ACollectorInUseStandsForItsObjectsUnlessTheyLieInAnotherPart) {
  for (bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere);
    start(0);
    tag_t face = tagOf("glass");
    if (elsewhere) {
      const tag_t work = part;
      host::Entity other;
      other.type = host::kTypeSolid;
      other.subtype = host::kSolidFace;
      other.name = "other_glass";
      other.data = {0, 0, 0, 1, 0, 0, 0, 1, 0};
      const tag_t otherPart = host::newPart("other", 0, false);
      face = host::addObject(otherPart, other);
      // The work part is a component of the assembly shown.
      host::session().model.displayPart = otherPart;
      ASSERT_EQ(host::workPart().tag, work);
    }
    UI_SC_rules_s rules;
    rules.texts.push_back(host::ruleText(1, {face}));
    const tag_t collector = SC_collectorFactory::from_rules(face, &rules);
    build();
    tag_t data = tagOf("data_1");
    app->askEyeGroup()->setEyePoint(tagOf("eye"));
    app->askFaceGroup()->setFaceObjs(1, &face);
    app->askFaceGroup()->setFaceCollector(collector);
    const double point[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    app->askFaceGroup()->setFaceDir(point, normal);
    app->askFaceGroup()->setFaceParameters(1.5, 5.0);
    app->askDataGroup()->setDataObjs(1, &data);
    EXPECT_EQ(drive(Corvane::ZR_RDWIZ_DISPLAY_GROUP, json::array({step(kDisplay, "finish")})), MT_FINISH);
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    if (!elsewhere) {
      EXPECT_EQ(param(*r, "Windshield"), "{}");
      EXPECT_EQ(param(*r, "WindshieldCollector"), "{" + std::to_string(collector) + "}");
      EXPECT_EQ(*host::ruleValue(*r, "Windshield_used"), "{" + std::to_string(face) + "}");
      EXPECT_TRUE(host::findObject(collector)->alive);
    } else {
      EXPECT_EQ(param(*r, "WindshieldCollector"), "{}");
      EXPECT_EQ(host::parseRuleLiteral(param(*r, "Windshield")).items.size(), 1u);
      const host::Entity* gone = host::findObject(collector);
      EXPECT_TRUE(!gone || !gone->alive);
    }
  }
}

TEST(RdwizThicknessDirection, TrueExactlyWhenTheEyeLiesWhereTheDirectionPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* id;
    double direction[3];
    double eye[3];
    const char* expected;
  };
  const Case cases[] = {
      {"eye along the direction", {0, 0, 1}, {0, 0, 100}, "True"},
      {"eye against the direction", {0, 0, 1}, {0, 0, -100}, "False"},
      {"eye at a slant on the front", {0, 0, 1}, {100, 0, 1}, "True"},
      {"eye in the face's plane: a right angle", {0, 0, 1}, {100, 0, 0}, "False"},
      {"a long direction is held to a cosine of 1", {0, 0, 5}, {0, 0, 100}, "True"},
      {"and to -1", {0, 0, 5}, {0, 0, -100}, "False"},
      {"eye on the face point", {0, 0, 1}, {0, 0, 0}, "False"},
      {"a direction that is not a number", {nan, 0, 1}, {0, 0, 100}, "False"},
      {"no direction", {0, 0, 0}, {0, 0, 100}, "False"},
  };
  const double origin[3] = {0, 0, 0};
  for (const Case& c : cases) EXPECT_STREQ(ZR_RDWIZ_thickness_dir(origin, c.direction, c.eye), c.expected) << c.id;
}

// "Reverse Thickness Direction" turns the direction, so that the same
// geometry writes the other side; twice gives the first direction again.
TEST_F(RdWizard, ReversingTheThicknessDirectionWritesTheOtherSide) {
  for (int presses : {1, 2}) {
    SCOPED_TRACE(presses);
    start(0);
    json target = {{"dialog", kTarget}, {"select", json::array({"glass"})}};
    json answers = concat({step(kWelcome), {{"dialog", kEye}, {"pick", "eye"}, {"do", "next"}}});
    for (int i = 0; i < presses; ++i) {
      json press = target;
      press["do"] = "press:Reverse Thickness Direction";
      answers.push_back(i == 0 ? press : json{{"dialog", kTarget}, {"do", "press:Reverse Thickness Direction"}});
    }
    answers.push_back(step(kTarget));
    answers.push_back(picks(kData, dataNames(1)));
    answers.push_back(step(kDisplay, "finish"));
    run(answers);
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(param(*r, "Thickness_Dir"), presses == 1 ? "False" : "True");
    EXPECT_EQ(param(*r, "%face_normal"),
              presses == 1 ? "Vector(-0.000000,-0.000000,-1.000000)" : "Vector(0.000000,0.000000,1.000000)");
  }
}

TEST_F(RdWizard, TheFirstTargetGivesTheFacePointAndDirection) {
  struct Case {
    const char* id;
    json targets;
    const char* point;
    const char* normal;
  };
  const Case cases[] = {
      {"a plane: its origin and normal", {"target_plane"}, "Point(0.000000,0.000000,10.000000)",
       "Vector(0.000000,0.000000,1.000000)"},
      {"a face: its point nearest the pick and its normal", {"glass"}, "Point(50.000000,0.000000,0.000000)",
       "Vector(0.000000,0.000000,1.000000)"},
      {"a face after a plane keeps the plane's", {"target_plane", "glass"}, "Point(0.000000,0.000000,10.000000)",
       "Vector(0.000000,0.000000,1.000000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    run(wholeRun(c.targets));
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(param(*r, "%face_pnt"), c.point);
    EXPECT_EQ(param(*r, "%face_normal"), c.normal);
    // The cone arrow showed the direction at the point.
    std::vector<json> arrows = events("conehead");
    ASSERT_FALSE(arrows.empty());
  }
}

// The index of refraction must be greater than 1.0: the target step stays
// with the message until it is; any thickness is taken.
TEST_F(RdWizard, TheIndexOfRefractionMustBeAboveOne) {
  struct Case {
    const char* index;
    bool accepted;
  };
  for (const Case& c : {Case{"1.0", false}, Case{"0.5", false}, Case{"1.0001", true}}) {
    SCOPED_TRACE(c.index);
    start(0);
    json answers = concat({step(kWelcome), {{"dialog", kEye}, {"pick", "eye"}, {"do", "next"}},
                           {{"dialog", kTarget},
                            {"select", json::array({"glass"})},
                            {"set", {{"Index of refraction", c.index}, {"Thickness", "-2"}}},
                            {"do", "next"}}});
    if (!c.accepted)
      answers = concat({answers, {{"message", "Input Validation"}, {"press", "OK"}},
                        step(kTarget, "next", {{"Index of refraction", "1.33"}})});
    answers = concat({answers, picks(kData, dataNames(1)), step(kDisplay, "finish")});
    run(answers);
    std::vector<std::string> expected = {kWelcome, kEye, kTarget};
    if (!c.accepted) expected.push_back(kTarget);
    expected.insert(expected.end(), {kData, kDisplay});
    EXPECT_EQ(shownSteps(), expected);
    if (!c.accepted) {
      ASSERT_EQ(messages().size(), 1u);
      EXPECT_EQ(messages()[0], testutil::Message("Input Validation",
                                                 {"Index of refraction:", testutil::kOutside,
                                                  "The refraction index must be greater than 1.0."}));
    }
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(param(*r, "Refraction_Index"), c.accepted ? "1.000100" : "1.330000");
    EXPECT_EQ(param(*r, "Thickness"), "-2.000000");
  }
}

// After a new instance is written, the data the rule class did not reflect
// fully are shown: those that intersect the face, then those that missed
// it totally, then partially, each highlighted while its message shows.
TEST_F(RdWizard, MissedDataAreReportedByCodeInTheirOrder) {
  host::session().outputs["%kz_zr_reflection_data"]["error_no"] = "{1,0,3,2,3}";
  run(concat({toDisplay(json::array({"glass"}), dataNames(4)), step(kDisplay, "finish"),
              {{"message", "Input Data Validation"}, {"press", "OK"}},
              {{"message", "Input Data Validation"}, {"press", "OK"}},
              {{"message", "Input Data Validation"}, {"press", "OK"}}}));
  const std::vector<testutil::Message> expected = {
      {"Input Data Validation", {"The highlighted input data intersects the target face."}},
      {"Input Data Validation", {"The highlighted input data totally missed the face."}},
      {"Input Data Validation", {"The highlighted input data partially missed the face."}},
  };
  EXPECT_EQ(messages(), expected);
  std::vector<json> shown = events("message");
  EXPECT_EQ(shown[0]["kind"], "error");
  EXPECT_EQ(shown[2]["kind"], "warning");
  // The highlight of each group just before its message.
  std::vector<tag_t> highlighted;
  for (const auto& e : host::session().transcript) {
    if (e.contains("message")) break;
    if (e.contains("highlight") && e["highlight"].size() == 1) highlighted.push_back(e["highlight"][0].get<tag_t>());
  }
  EXPECT_EQ(highlighted.back(), tagOf("data_3"));
  EXPECT_NE(written(), nullptr);
}

// A cancelled run leaves the part as the user had it: the eye point made
// at a position the user gave in the step goes with a cancelled create, and
// with a cancelled edit, and the mark goes too.
TEST_F(RdWizard, ACancelledRunLeavesThePartAsItWas) {
  const nlohmann::json before = host::savedPartJson(part);
  run(json::array({step(kWelcome), {{"dialog", kEye}, {"pick", json::array({1, 2, 3})}, {"do", "next"}},
                   step(kTarget, "cancel")}));
  EXPECT_EQ(testutil::partChanges(before, host::savedPartJson(part)), std::vector<std::string>());
  EXPECT_FALSE(hasMark("Reflect Data"));
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(written(), nullptr);
  EXPECT_EQ(ZR_RDWIZ_ask_running_app(), nullptr);

  run(wholeRun());
  ASSERT_NE(written(), nullptr);
  const std::vector<std::string> marks = host::markNames();
  const nlohmann::json created = host::savedPartJson(part);
  EXPECT_EQ(runEdit("kz_zr_reflection_data1",
                    json::array({step(kWelcome), {{"dialog", kEye}, {"pick", json::array({4, 5, 6})}, {"do", "next"}},
                                 picks(kTarget, json::array({"target_plane"})),
                                 step(kData, "cancel")})),
            MT_CANCEL);
  EXPECT_EQ(testutil::partChanges(created, host::savedPartJson(part)), std::vector<std::string>());
  EXPECT_EQ(host::markNames(), marks);
}

// A host failure is reported; the part is as it was before the entry.
TEST_F(RdWizard, AHostFailureIsReportedWithThePartAsBefore) {
  struct Case {
    const char* id;
    host::Fault fault;
    const char* file;
  };
  const Case cases[] = {
      {"a step dialog throws", {"WIZ_dialog", 4242, 2, 1, "throw"}, "zr_rdwiz_ui"},
      {"the instance cannot be written", {"ZR_RL_create_child_rule", 4343, 1, 1, "return"},
       "zr_rdwiz_app_definitions"},
      {"its face point cannot be added", {"ZR_RL_create_rule_no_update", 4444, 1, 1, "return"},
       "zr_rdwiz_app_definitions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    const host::Model before = host::session().model;
    host::armFault(c.fault);
    json answers = wholeRun();
    if (c.fault.call == "WIZ_dialog") answers = json::array({step(kWelcome)});
    run(answers);
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], c.fault.code);
    EXPECT_EQ(reported[0]["file"], c.file);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(ZR_RDWIZ_ask_running_app(), nullptr);
  }
}

// A mark that cannot be set is reported with its code, and the run goes
// on without it: a finish writes the instance.
TEST_F(RdWizard, AMarkThatCannotBeSetIsReportedWithItsCodeAndTheRunGoesOn) {
  start(0);
  host::armFault({"UNDO_KZ_set_mark", 77, 1, 1, "return"});
  run(wholeRun());
  std::vector<json> internal = events("internal_error");
  ASSERT_EQ(internal.size(), 1u);
  EXPECT_EQ(internal[0]["internal_error"], "Error from UNDO_KZ_set_mark: 77.");
  std::vector<json> reported = events("exception");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["file"], "zr_rdwiz_ui");
  EXPECT_EQ(shownSteps(), std::vector<std::string>({kWelcome, kEye, kTarget, kData, kDisplay}));
  EXPECT_NE(written(), nullptr);
  const std::vector<std::string> marks = host::markNames();
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "Reflect Data"), 0);
  EXPECT_EQ(ZR_RDWIZ_ask_running_app(), nullptr);
}

// An edit loads the instance into every step, writes it again under its
// own name with its face rules, shows no report of missed data and
// deletes its mark.
TEST_F(RdWizard, AnEditLoadsTheInstanceAndRewritesItUnderItsName) {
  run(wholeRun(json::array({"target_plane"}), dataNames(2), {{"Resolution", "High"}, {"Create Refract Data", true}}));
  ASSERT_NE(written(), nullptr);
  host::session().outputs["%kz_zr_reflection_data"]["error_no"] = "{2,2}";
  host::session().transcript.clear();
  const int result = runEdit("kz_zr_reflection_data1",
                             json::array({step(kWelcome), step(kEye), step(kTarget), step(kData),
                                          step(kDisplay, "finish", {{"Create Refract Trace Curves", true}})}));
  EXPECT_EQ(result, MT_FINISH);
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(host::workPart().rules.size(), 1u);
  const host::RuleInstance* r = written();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name, "kz_zr_reflection_data1");
  EXPECT_EQ(param(*r, "Resolution"), "2");
  EXPECT_EQ(param(*r, "Accuracy"), "40");
  EXPECT_EQ(param(*r, "Create_Refract_Data"), "True");
  EXPECT_EQ(param(*r, "Create_Reflect_Trace_Curves"), "False");
  EXPECT_EQ(param(*r, "Create_Refract_Trace_Curves"), "True");
  EXPECT_EQ(param(*r, "Eye_Point"), std::to_string(tagOf("eye")));
  EXPECT_EQ(param(*r, "%face_pnt"), "Point(0.000000,0.000000,10.000000)");
  EXPECT_EQ(param(*r, "%face_normal"), "Vector(0.000000,0.000000,1.000000)");
  // Only the create's mark is left.
  const std::vector<std::string> marks = host::markNames();
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "Reflect Data"), 1);
  EXPECT_EQ(ZR_RDWIZ_ask_running_app(), nullptr);
}

// The eye point is found again by its name once it was made anew (under a
// new tag); an instance written before the name was kept holds the tag
// alone and loads its point while that lives. A point gone by both opens
// the eye step empty with a message, and the user picks again.
TEST_F(RdWizard, AnEditFindsItsEyePointByNameAndAsksAgainForOneThatIsGone) {
  struct Case {
    const char* id;
    bool named;       // the instance holds the eye point's name
    bool madeAnew;    // the point "eye" is made again under a new tag
    const char* line; // the message's first line; null: none
  };
  const Case cases[] = {
      {"made anew, found by its name", true, true, nullptr},
      {"older form, the point still there", false, false, nullptr},
      {"older form, the point gone", false, true, "The eye point of this feature no longer exists."},
      {"gone by its name too", true, false, "The eye point \"eye\" of this feature no longer exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    run(wholeRun());
    ASSERT_NE(written(), nullptr);
    host::RuleInstance* r = host::findRule(host::workPart().tag, "kz_zr_reflection_data1");
    ASSERT_EQ(param(*r, "Eye_Point_Name"), "\"eye\"");
    if (!c.named)
      r->params.erase(std::remove_if(r->params.begin(), r->params.end(),
                                     [](const host::RuleParam& q) { return q.name == "Eye_Point_Name"; }),
                      r->params.end());
    const tag_t first = tagOf("eye");
    const bool gone = c.line != nullptr;
    if (c.madeAnew || gone) host::deleteEntity(first);
    tag_t again = NULL_TAG;
    if (c.madeAnew && c.named) {
      host::Entity eye;
      eye.type = host::kTypePoint;
      eye.name = "eye";
      eye.pos[2] = 100;
      again = host::addObject(host::workPart().tag, eye);
    }
    host::session().transcript.clear();
    json answers = json::array({step(kWelcome)});
    if (gone) {
      answers = concat({json::array({{{"message", "Edit Reflection Data"}, {"press", "OK"}},
                                     {{"message", "Input Validation"}, {"press", "OK"}}}),
                        answers,
                        json::array({{{"dialog", kEye}, {"next_available", false}, {"pick", "data_1"}},
                                     {{"dialog", kEye}, {"next_available", true}, {"do", "finish"}}})});
    } else {
      answers.push_back({{"dialog", kEye}, {"next_available", true}, {"do", "finish"}});
    }
    EXPECT_EQ(runEdit("kz_zr_reflection_data1", answers), MT_FINISH);
    r = host::findRule(host::workPart().tag, "kz_zr_reflection_data1");
    ASSERT_NE(r, nullptr);
    const tag_t expected = gone ? tagOf("data_1") : c.madeAnew ? again : first;
    EXPECT_EQ(param(*r, "Eye_Point"), std::to_string(expected));
    EXPECT_EQ(param(*r, "Eye_Point_Name"), gone ? "\"data_1\"" : "\"eye\"");
    const std::vector<testutil::Message> shown = messages();
    if (gone) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0], testutil::Message("Edit Reflection Data",
                                            {c.line, "Pick the eye point again in the Eye Point step."}));
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

// Finish in an edit never writes an index of refraction the target step
// refuses: the user stays on the step with its message, and the cancelled
// edit leaves the instance as it was; an accepted one is written from the
// step Finish is pressed on.
TEST_F(RdWizard, FinishInAnEditWritesTheIndexOfRefractionOnlyWhenTheTargetStepTakesIt) {
  run(wholeRun());
  ASSERT_NE(written(), nullptr);
  const std::string before = param(*written(), "Refraction_Index");
  ASSERT_NE(before, "1.200000");
  struct Case {
    const char* index;
    bool accepted;
  };
  for (const Case& c : {Case{"1.0", false}, Case{"1.2", true}}) {
    SCOPED_TRACE(c.index);
    host::session().transcript.clear();
    json answers = json::array({step(kWelcome), step(kEye), step(kTarget, "finish", {{"Index of refraction", c.index}})});
    if (!c.accepted)
      answers = concat({answers, {{"message", "Input Validation"}, {"press", "OK"}}, step(kTarget, "cancel")});
    EXPECT_EQ(runEdit("kz_zr_reflection_data1", answers), c.accepted ? MT_FINISH : MT_CANCEL);
    const host::RuleInstance* r = written();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(param(*r, "Refraction_Index"), c.accepted ? "1.200000" : before);
    if (c.accepted) {
      EXPECT_TRUE(messages().empty());
    } else {
      ASSERT_EQ(messages().size(), 1u);
      EXPECT_EQ(messages()[0], testutil::Message("Input Validation",
                                                 {"Index of refraction:", testutil::kOutside,
                                                  "The refraction index must be greater than 1.0."}));
    }
  }
}

// The paths the edit reads ("root:<name>:Create_Refract_Trace_Curves:")
// fit up to a name of 98 characters; a longer one is refused, not cut.
TEST_F(RdWizard, AnEditedInstanceWhoseNameDoesNotFitIsRefusedNotCut) {
  struct Case {
    std::size_t length;
    bool refused;
    const char* rule;
  };
  const Case cases[] = {{98, false, ""},
                        {99, true, "The rule path may have at most 132 characters."},
                        {133, true, "The rule name may have at most 132 characters."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    start(0);
    run(wholeRun());
    const host::RuleInstance* made = written();
    ASSERT_NE(made, nullptr);
    // The instance under a name of the length.
    const std::string name(c.length, 'n');
    host::findRule(part, made->name)->name = name;
    const host::Model before = host::session().model;
    host::session().transcript.clear();
    const json answers = c.refused ? json::array({{{"message", "Name Too Long"}, {"press", "OK"}}})
                                   : json::array({step(kWelcome, "cancel")});
    const int result = runEdit(name.c_str(), answers);
    EXPECT_EQ(result, c.refused ? 0 : MT_CANCEL);
    EXPECT_EQ(shownSteps().empty(), c.refused);
    EXPECT_TRUE(host::session().model == before);
    if (!c.refused) continue;
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].lines[1], c.rule);
  }
}

}  // namespace rdwiz_wizard_test
