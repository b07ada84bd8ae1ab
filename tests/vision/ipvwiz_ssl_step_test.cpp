// The instrument panel visibility wizard's smart switch/lever step driven
// through the scripted user: each method keeps its own geometry, curves on a
// face are taken only on the face being worked on and go with their face,
// the filter and prompt follow the loop the curves form, changed planar
// curves become a collector, the check wants closed loops or bodies, and
// the finish writes only the chosen method's objects and drops a planar
// curves' collector that is not the method.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/rules.h"
#include "tests/wizard_fixture.h"
#include "host/select.h"
#include "tests/vision/ipvwiz_test_util.h"

namespace ipvwiz_ssl_step_test {

using namespace ipvtest;
using namespace Corvane;

const char* const kLabel = "Steering Wheel Smart Swtich Step";
const char* const kPlanar = "Smart Switches/Levers as Planar Curves";
const char* const kOnFace = "Smart Switches/Levers as Curves on a Face";
const char* const kSolid = "Toggle";

using Point = std::array<double, 3>;

class IpvSwitches : public IpvWizard {
 protected:
  void SetUp() override {
    IpvWizard::SetUp();
    build();
  }
  tag_t line(const std::string& name, const Point& a, const Point& b) {
    host::Entity e;
    e.type = host::kTypeLine;
    e.name = name;
    for (int k = 0; k < 3; ++k) e.pos[k] = a[static_cast<std::size_t>(k)];
    e.data = {b[0], b[1], b[2]};
    return host::addObject(part, e);
  }
  // The four sides of a square in z = 0 from (x, y), named PREFIX1 to
  // PREFIX4; `sides` leaves the last ones out.
  std::vector<tag_t> square(const std::string& prefix, double x, double y, double size, int sides = 4) {
    const Point c[4] = {{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}};
    std::vector<tag_t> out;
    for (int i = 0; i < sides; ++i) out.push_back(line(prefix + std::to_string(i + 1), c[i], c[(i + 1) % 4]));
    return out;
  }
  // A square face in z = 0 from (x, 0), 100 wide.
  tag_t face(const char* name, double x) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    e.name = name;
    e.data = {x, 0, 0, x + 100, 0, 0, x + 100, 100, 0, x, 100, 0};
    return host::addObject(part, e);
  }
  int show(const json& answers) {
    host::user().addAll(answers);
    int result = 0;
    result = testutil::scripted([&] { return app->askStep(ZR_IPVWIZ_SSL_GROUP, 0)->uiMain(); });
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    return result;
  }
  static json dialog(json fields) {
    json a = {{"dialog", kLabel}};
    for (auto& [k, v] : fields.items()) a[k] = v;
    return a;
  }
  ZR_IPVWIZ_ssl_group* group() { return app->askSSLGroup(); }
  std::vector<tag_t> stored(SSL_GraphicType_t type) {
    int count = 0;
    tag_t* tags = nullptr;
    group()->askSSLGraphics(type, &count, &tags);
    std::vector<tag_t> out(tags, tags + count);
    SM_free(tags);
    return out;
  }
  void store(SSL_GraphicType_t type, std::vector<tag_t> tags) {
    group()->setSSLGraphics(type, static_cast<int>(tags.size()), tags.data());
  }
  tag_t currentFace() {
    tag_t f = NULL_TAG;
    group()->askCurrentFace(&f);
    return f;
  }
  tag_t collector() {
    tag_t c = NULL_TAG;
    group()->askSSLCollector(&c);
    return c;
  }
  static std::vector<bool> accepted(const char* name) {
    std::vector<bool> out;
    for (const json& e : testutil::events("select"))
      if (e.contains("accepted") && e["select"] == name) out.push_back(e["accepted"].get<bool>());
    return out;
  }
  static std::vector<std::string> prompts() {
    std::vector<std::string> out;
    for (const json& e : testutil::events("prompt")) out.push_back(e["prompt"]);
    return out;
  }
  static std::vector<tag_t> join(std::vector<std::vector<tag_t>> parts) {
    std::vector<tag_t> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // Makes the group available: an analysis of the switches, its step done.
  void analysed(int option = ZR_IPVWIZ_ANALYSIS_SWITCHES) {
    app->askAnalysisGroup()->setAnalysisOption(option);
    app->askStep(ZR_IPVWIZ_ANALYSIS_GROUP, 0)->setStatus(true);
  }
};

TEST_F(IpvSwitches, TheCheckWantsClosedLoopsOfTheMethodsCurvesOrItsBodies) {
  const std::vector<tag_t> closed = square("S", 0, 0, 100);
  const std::vector<tag_t> second = square("T", 500, 0, 100);
  const std::vector<tag_t> open = square("U", 1000, 0, 100, 3);
  const tag_t body = 4242;
  const std::vector<std::string> noSelection = {"No smart switches have been selected. Please modify the analysis type",
                                                "or select smart switches geometry from screen."};
  const std::vector<std::string> openLoop = {"Please modify your selection so that the curves form a closed loop."};
  const struct {
    const char* what;
    SSL_Option_t method;
    SSL_GraphicType_t type;
    std::vector<tag_t> tags;
    const char* title;  // the message shown, null: the check passes
  } cases[] = {
      {"one planar loop", SSL_OPTION_PLANAR_CURVES, SSL_PLANAR_CURVES, closed, nullptr},
      {"two separate planar loops", SSL_OPTION_PLANAR_CURVES, SSL_PLANAR_CURVES, join({closed, second}), nullptr},
      {"an open planar chain", SSL_OPTION_PLANAR_CURVES, SSL_PLANAR_CURVES, open, "Open Loop of Curves"},
      {"a loop and an open chain", SSL_OPTION_PLANAR_CURVES, SSL_PLANAR_CURVES, join({closed, open}),
       "Open Loop of Curves"},
      {"no planar curves, bodies stored", SSL_OPTION_PLANAR_CURVES, SSL_BODIES, {body}, "No Selection"},
      {"a loop on a face", SSL_OPTION_CURVES_ON_FACE, SSL_FACE_CURVES, closed, nullptr},
      {"an open chain on a face", SSL_OPTION_CURVES_ON_FACE, SSL_FACE_CURVES, open, "Open Loop of Curves"},
      {"no curves on a face, planar curves stored", SSL_OPTION_CURVES_ON_FACE, SSL_PLANAR_CURVES, closed,
       "No Selection"},
      {"a body", SSL_OPTION_SOLIDS, SSL_BODIES, {body}, nullptr},
      {"no body, curves stored", SSL_OPTION_SOLIDS, SSL_FACE_CURVES, open, "No Selection"},
  };
  analysed();
  auto* step = static_cast<ZR_IPVWIZ_ssl_step*>(app->askStep(ZR_IPVWIZ_SSL_GROUP, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host::session().transcript.clear();
    for (SSL_GraphicType_t t : {SSL_PLANAR_CURVES, SSL_FACES, SSL_FACE_CURVES, SSL_BODIES}) store(t, {});
    store(c.type, c.tags);
    group()->setSSLOption(c.method);
    step->setStatus(false);
    if (c.title) host::user().add({{"message", c.title}, {"press", "OK"}});
    group()->apply();
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(step->askResult(), c.title == nullptr);
    EXPECT_TRUE(step->askStatus());
    if (!c.title) {
      EXPECT_TRUE(testutil::messages().empty());
      EXPECT_EQ(host::session().status, "");
      continue;
    }
    const bool none = std::string(c.title) == "No Selection";
    EXPECT_EQ(testutil::messages(), std::vector<testutil::Message>({{c.title, none ? noSelection : openLoop}}));
    EXPECT_EQ(host::session().status, none ? "No Selection" : "Open loop of curves");
  }
}

TEST_F(IpvSwitches, TheGroupIsUsedOnlyByAnAnalysisOfTheSwitchesOnceTheAnalysisIsChosen) {
  const struct {
    int analysis;
    bool analysisDone;
    bool available;
  } cases[] = {{0, true, false}, {1, true, true}, {2, true, true}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.analysis << " " << c.analysisDone);
    app->askAnalysisGroup()->setAnalysisOption(c.analysis);
    app->askStep(ZR_IPVWIZ_ANALYSIS_GROUP, 0)->setStatus(c.analysisDone);
    EXPECT_EQ(group()->isAvailable(), c.available);
    // Unavailable, its apply checks nothing and leaves the step as it was.
    ZR_WIZ_design_step* step = app->askStep(ZR_IPVWIZ_SSL_GROUP, 0);
    step->setStatus(false);
    if (c.available) host::user().add({{"message", "No Selection"}, {"press", "OK"}});
    group()->apply();
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(step->askStatus(), c.available);
  }
}

TEST_F(IpvSwitches, EachMethodKeepsItsGeometryAndChangedPlanarCurvesBecomeOneCollector) {
  const std::vector<tag_t> loop = square("S", 0, 0, 100);
  const tag_t extra = line("S5", {0, 0, 0}, {0, 0, 50});
  const tag_t old = collectorOf(loop);
  store(SSL_PLANAR_CURVES, loop);
  group()->setSSLCollector(old);
  show(json::array({dialog({{"select", {"S5"}}}), dialog({{"set", {{kSolid, true}}}, {"select", {kSwitchBody}}}),
                    dialog({{"set", {{kPlanar, true}}}, {"do", "next"}})}));
  SSL_Option_t method = SSL_OPTION_SOLIDS;
  group()->askSSLOption(&method);
  EXPECT_EQ(method, SSL_OPTION_PLANAR_CURVES);
  EXPECT_EQ(stored(SSL_PLANAR_CURVES), join({loop, {extra}}));
  ASSERT_EQ(stored(SSL_BODIES).size(), 1u);
  EXPECT_EQ(host::findObject(stored(SSL_BODIES)[0])->name, kSwitchBody);
  // Leaving the changed planar curves replaced their collector; coming
  // back showed the new collector's curves, and the unchanged rest of the
  // visit kept it.
  const tag_t made = collector();
  ASSERT_NE(made, NULL_TAG);
  EXPECT_NE(made, old);
  EXPECT_FALSE(alive(old));
  int collectors = 0;
  for (const auto& [tag, e] : host::workPart().objects)
    collectors += e.type == host::kTypeSmartCollector && e.alive ? 1 : 0;
  EXPECT_EQ(collectors, 1);
  const std::vector<json> lit = testutil::events("highlight");
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(lit.back()["highlight"], json(loop));
  // The collectors serve the planar curves only.
  std::vector<std::string> switched;
  for (const json& e : testutil::events("collectors")) switched.push_back(e["collectors"]);
  EXPECT_EQ(switched, std::vector<std::string>({"on", "off", "on", "off"}));
}

TEST_F(IpvSwitches, CurvesOnAFaceAreTakenOnTheCurrentFaceAndANewFaceOnlyOnceTheyClose) {
  const tag_t fa = face("FA", 0), fb = face("FB", 200);
  const std::vector<tag_t> onA = square("A", 10, 10, 80);
  line("OFF", {500, 0, 0}, {600, 0, 0});
  show(json::array({dialog({{"set", {{kOnFace, true}}}, {"select", {"A1", "FA", "OFF", "A1", "A2", "A3"}}}),
                    dialog({{"select", {"FB", "A4", "FB"}}, {"do", "next"}})}));
  // No face yet: only a face is offered; then curves on it; while they are
  // open, no new face.
  EXPECT_EQ(accepted("A1"), std::vector<bool>({false, true}));
  EXPECT_EQ(accepted("OFF"), std::vector<bool>({false}));
  EXPECT_EQ(accepted("FB"), std::vector<bool>({false, true}));
  EXPECT_EQ(stored(SSL_FACES), std::vector<tag_t>({fa, fb}));
  EXPECT_EQ(stored(SSL_FACE_CURVES), onA);
  EXPECT_EQ(currentFace(), fb);
  const std::vector<std::string> said = prompts();
  for (const char* p : {"Select a face", "Select curves on current selected face",
                        "Select a new face or curves on current selected face"}) {
    SCOPED_TRACE(p);
    EXPECT_NE(std::find(said.begin(), said.end(), p), said.end());
  }
}

TEST_F(IpvSwitches, DeselectingAFaceTakesItsCurvesAlongAndTheLastFaceLeftBecomesCurrent) {
  const tag_t fa = face("FA", 0), fb = face("FB", 200), fc = face("FC", 400);
  const std::vector<tag_t> onA = square("A", 10, 10, 80), onB = square("B", 210, 10, 80);
  group()->setSSLOption(SSL_OPTION_CURVES_ON_FACE);
  store(SSL_FACES, {fa, fb, fc});
  store(SSL_FACE_CURVES, join({onA, onB}));
  group()->setCurrentFace(fb);
  const struct {
    const char* deselect;
    std::vector<tag_t> faces;
    std::vector<tag_t> curves;
    tag_t current;
  } cases[] = {
      {"FB", {fa, fc}, onA, fc},
      // A face that is not current leaves the current one.
      {"FA", {fc}, {}, fc},
      {"FC", {}, {}, NULL_TAG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deselect);
    show(json::array({dialog({{"deselect", {c.deselect}}, {"do", "cancel"}})}));
    EXPECT_EQ(stored(SSL_FACES), c.faces);
    EXPECT_EQ(stored(SSL_FACE_CURVES), c.curves);
    EXPECT_EQ(currentFace(), c.current);
  }
}

TEST_F(IpvSwitches, NextWaitsForTheGeometryOfTheMethod) {
  const struct {
    const char* what;
    json answers;
    bool next;
  } cases[] = {
      {"nothing", json::array({dialog({{"do", "next"}})}), false},
      {"a body of the solids", json::array({dialog({{"set", {{kSolid, true}}}, {"select", {kSwitchBody}}, {"do", "next"}})}),
       true},
      {"the body deselected",
       json::array({dialog({{"set", {{kSolid, true}}}, {"select", {kSwitchBody}}}),
                    dialog({{"deselect", {kSwitchBody}}, {"do", "next"}})}),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store(SSL_BODIES, {});
    group()->setSSLOption(SSL_OPTION_PLANAR_CURVES);
    host::user().addAll(c.answers);
    std::string error;
    try {
      app->askStep(ZR_IPVWIZ_SSL_GROUP, 0)->uiMain();
    } catch (const host::ScriptError& e) {
      error = e.what();
    }
    EXPECT_EQ(error.find("Next is not available") != std::string::npos, !c.next) << error;
  }
}

// A curve picked on a face the host cannot judge (one that is not planar,
// or a query the host fails) is taken: the answer starts true and the
// host's code is no failure of the run.
TEST_F(IpvSwitches, ACurveOnAFaceTheHostCannotJudgeIsTaken) {
  host::Entity bent;
  bent.type = host::kTypeSolid;
  bent.subtype = host::kSolidFace;
  bent.name = "BENT";
  bent.data = {0, 0, 0, 100, 0, 0, 100, 100, 40, 0, 100, 0};
  const tag_t bentFace = host::addObject(part, bent);
  const tag_t flatFace = face("FA", 300);
  const tag_t curve = line("C1", {10, 10, 0}, {50, 10, 0});
  const struct {
    const char* what;
    const char* face;
    tag_t tag;
    bool fault;
  } cases[] = {{"a face that is not planar", "BENT", bentFace, false},
               {"a planar face whose query fails", "FA", flatFace, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store(SSL_FACES, {});
    store(SSL_FACE_CURVES, {});
    group()->setCurrentFace(NULL_TAG);
    host::session().transcript.clear();
    if (c.fault) host::armFault({"HK_ZR_ipv_is_curve_on_face", 77, 1, 1, "return"});
    show(json::array({dialog({{"set", {{kOnFace, true}}}, {"select", {c.face, "C1"}}, {"do", "cancel"}})}));
    EXPECT_EQ(accepted("C1"), std::vector<bool>({true}));
    EXPECT_EQ(stored(SSL_FACES), std::vector<tag_t>({c.tag}));
    EXPECT_EQ(stored(SSL_FACE_CURVES), std::vector<tag_t>({curve}));
    EXPECT_TRUE(testutil::events("exception").empty());
  }
}

// A chain query that fails while the step checks its curves ends the run
// as a reported failure, the part as it was.
TEST_F(IpvSwitches, AFailedCurveQueryEndsTheRunReportedAndUndone) {
  const struct {
    const char* call;
    int nth;  // the call that fails: the wheel's outer rim, inner rim, rim
              // section and hub steps check their chains first
    json answers;
  } cases[] = {
      {"HK_ZR_CURVE_ask_curve_chain_status", 5,
       json::array({dialog({{"select", {"S1", "S2", "S3", "S4"}}, {"do", "next"}})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    start(0);
    eyellipse("eye_a");
    face("FA", 0);
    square("S", 10, 10, 80);
    const host::Model before = host::session().model;
    host::armFault({c.call, 77, c.nth, 1, "return"});
    run(concat({toPanel(), panelStep(), throughWheel(),
                step("Analysis Type Step", "next", {{"Smart Switches/levers Obstruction Analysis", true}}), c.answers}));
    const std::vector<json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 77);
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
  }
}

// A rule list of tags; the host gives back what an instance uses with a
// blank after each comma.
std::string tagList(const std::vector<tag_t>& tags, const char* comma = ",") {
  std::string s;
  for (tag_t t : tags) s += (s.empty() ? "" : comma) + std::to_string(t);
  return "{" + s + "}";
}

// The smart switch parameters an instance of the work part was written
// with, in order.
std::vector<std::pair<std::string, std::string>> switchParameters(tag_t part, const char* instance) {
  std::vector<std::pair<std::string, std::string>> out;
  if (const host::RuleInstance* r = host::findRule(part, instance))
    for (const host::RuleParam& p : r->params)
      if (p.name.rfind("ss_", 0) == 0) out.emplace_back(p.name, p.value);
  return out;
}

// The planar curves an instance of the work part uses, as its rule class
// gives them back.
std::string curvesUsed(tag_t part, const char* instance) {
  if (const host::RuleInstance* r = host::findRule(part, instance))
    for (const host::RuleParam& p : r->outputs)
      if (p.name == "ss_curves_used") return p.value;
  return "<none>";
}

// Each method keeps its geometry while the user switches between them, but
// the instance carries only the chosen method's objects.
TEST_F(IpvSwitches, TheFinishWritesOnlyTheChosenMethodsObjectsAfterASwitchOfMethod) {
  const json planarCurves = {"P1", "P2", "P3", "P4"};
  const struct {
    const char* what;
    json answers;
    SSL_Option_t chosen;
  } cases[] = {
      {"planar curves, then solids",
       json::array({dialog({{"select", planarCurves}}),
                    dialog({{"set", {{kSolid, true}}}, {"select", {kSwitchBody}}, {"do", "next"}})}),
       SSL_OPTION_SOLIDS},
      {"planar curves, then curves on a face",
       json::array({dialog({{"select", planarCurves}}),
                    dialog({{"set", {{kOnFace, true}}}, {"select", {"FA", "S1", "S2", "S3", "S4"}}, {"do", "next"}})}),
       SSL_OPTION_CURVES_ON_FACE},
      {"solids, then planar curves",
       json::array({dialog({{"set", {{kSolid, true}}}, {"select", {kSwitchBody}}}),
                    dialog({{"set", {{kPlanar, true}}}, {"select", planarCurves}, {"do", "next"}})}),
       SSL_OPTION_PLANAR_CURVES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    eyellipse("eye_a");
    const tag_t fa = face("FA", 0);
    const std::vector<tag_t> onFace = square("S", 10, 10, 80), planar = square("P", 300, 0, 100);
    run(concat({toPanel(), panelStep(), throughWheel(),
                step("Analysis Type Step", "next", {{"Combined Obstruction Analysis", true}}), c.answers,
                step("Display Step", "finish")}));
    std::vector<std::pair<std::string, std::string>> expected = {
        {"ss_model_type", std::to_string(static_cast<int>(c.chosen))}};
    if (c.chosen == SSL_OPTION_SOLIDS) {
      expected.emplace_back("ss_bodys", tagList({tagOf(kSwitchBody)}));
    } else if (c.chosen == SSL_OPTION_CURVES_ON_FACE) {
      expected.emplace_back("ss_faces", tagList({fa}));
      expected.emplace_back("ss_curves", tagList(onFace));
    } else {
      // Curves picked one by one stay a plain list.
      expected.emplace_back("ss_curves", tagList(planar));
      expected.emplace_back("ss_curves_collector", "{}");
    }
    EXPECT_EQ(switchParameters(part, "kz_zr_ipv1"), expected);
    // The curves the instance uses are the chosen method's only.
    const std::vector<tag_t> used = c.chosen == SSL_OPTION_PLANAR_CURVES     ? planar
                                    : c.chosen == SSL_OPTION_CURVES_ON_FACE ? onFace
                                                                            : std::vector<tag_t>();
    EXPECT_EQ(curvesUsed(part, "kz_zr_ipv1"), tagList(used, ", "));
    EXPECT_TRUE(testutil::events("exception").empty());
  }
}

// An instance whose planar curves stand behind a collector, edited to
// solids: the instance is written with the bodies alone and the collector
// goes at the finish's update.
TEST_F(IpvSwitches, AnEditFromPlanarCurvesToSolidsDropsTheCurvesCollector) {
  start(0);
  eyellipse("eye_a");
  const std::vector<tag_t> planar = square("P", 300, 0, 100);
  const json planarCurves = {"P1", "P2", "P3", "P4"};
  const json toSwitches = concat({toPanel(), panelStep(), throughWheel(),
                                   step("Analysis Type Step", "next", {{"Combined Obstruction Analysis", true}})});
  run(concat({toSwitches, dialog({{"select", planarCurves}, {"do", "next"}}), step("Display Step", "finish")}));
  // The instance as a run that picked the curves through a collector
  // writes it.
  const host::RuleInstance* r = host::findRule(part, "kz_zr_ipv1");
  ASSERT_NE(r, nullptr);
  const tag_t curvesCollector = collectorOf(planar);
  std::vector<std::string> names, values;
  for (const host::RuleParam& p : r->params) {
    names.push_back(p.name);
    if (p.name == "ss_curves")
      values.push_back("{}");
    else if (p.name == "ss_curves_collector")
      values.push_back(tagList({curvesCollector}));
    else
      values.push_back(p.value);
  }
  std::vector<const char*> n, v;
  for (std::size_t i = 0; i < names.size(); ++i) {
    n.push_back(names[i].c_str());
    v.push_back(values[i].c_str());
  }
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "kz_zr_ipv1", "%kz_zr_ip_visibility", static_cast<int>(n.size()),
                                    n.data(), v.data()),
            0);
  ASSERT_EQ(curvesUsed(part, "kz_zr_ipv1"), tagList(planar, ", "));

  json answers = json::array();
  for (const char* label : {"WelcomeStep", "Eyellipse Step", "Instrument Panel Step"}) answers.push_back(step(label));
  for (const std::string& label : curveWheelSteps()) answers.push_back(step(label.c_str()));
  answers.push_back(step("Analysis Type Step"));
  answers.push_back(dialog({{"set", {{kSolid, true}}}, {"select", {kSwitchBody}}, {"do", "next"}}));
  answers.push_back(step("Display Step", "finish"));
  EXPECT_EQ(runEdit("kz_zr_ipv1", answers), MT_FINISH);
  EXPECT_EQ(switchParameters(part, "kz_zr_ipv1"),
            (std::vector<std::pair<std::string, std::string>>{{"ss_model_type", "2"},
                                                              {"ss_bodys", tagList({tagOf(kSwitchBody)})}}));
  EXPECT_EQ(curvesUsed(part, "kz_zr_ipv1"), "{}");
  EXPECT_FALSE(alive(curvesCollector));
  EXPECT_TRUE(testutil::events("exception").empty());
}

TEST_F(IpvSwitches, TheGraphicsArraysAddRemoveAndRefuseAnUnknownType) {
  store(SSL_FACES, {11, 12});
  tag_t face = 13;
  group()->addSSLGraphics(SSL_FACES, 1, &face);
  EXPECT_EQ(stored(SSL_FACES), std::vector<tag_t>({11, 12, 13}));
  tag_t missing = 99;
  store(SSL_FACE_CURVES, {21, 22});
  group()->removeSSLGraphics(SSL_FACE_CURVES, 1, &missing);
  group()->removeSSLGraphics(SSL_FACE_CURVES, 0, &face);
  EXPECT_EQ(stored(SSL_FACE_CURVES), std::vector<tag_t>({21, 22}));
  int index = 7;
  group()->AskBreakIdx(21, &index);
  EXPECT_EQ(index, 7);
  for (int type : {4, 7}) {
    SCOPED_TRACE(type);
    try {
      group()->addSSLGraphics(static_cast<SSL_GraphicType_t>(type), 1, &face);
      ADD_FAILURE() << "an unknown type was stored";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 3770901);
    }
  }
}

}  // namespace ipvwiz_ssl_step_test
