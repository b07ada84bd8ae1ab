// The instrument panel visibility wizard's finish: the instance's
// parameters for each configuration as they land in the part (collectors
// kept or dropped, objects of other parts linked into the work part), a
// whole run through the scripted user, and a failing write reported and
// undone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_transaction.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/om.h"
#include "tests/vision/ipvwiz_test_util.h"
#include "vision/zr_ipvwiz_rule.h"

namespace ipvwiz_finish_test {

using namespace ipvtest;
using namespace Corvane;
using Params = std::vector<std::pair<std::string, std::string>>;

using testutil::events;

// A plane of the host that is no plain plane object.
constexpr int kDatumPlane = 198;

// Renders a tag as its decimal number, the form the instance uses for a single tag such as
// sw_center_id.
std::string T(tag_t t) { return std::to_string(t); }
// Renders tags as a braced list separated by commas with no spaces. For example, tags 12 and 15
// give "{12,15}", and an empty list gives "{}", which is how every empty parameter is written.
std::string L(std::initializer_list<tag_t> tags) {
  std::string s = "{";
  // A comma goes in only once s holds more than the opening brace, so the first tag gets no
  // leading separator.
  for (tag_t t : tags) s += (s.size() > 1 ? "," : "") + T(t);
  return s + "}";
}

// The wizard built outside a run, its groups set as the step dialogs leave
// them, and what its finish writes.
class IpvFinish : public IpvWizard {
 protected:
  void SetUp() override {
    IpvWizard::SetUp();
    eyellipse("eye_a");
    // The second part holds the objects that the finish must link into the work part. It is
    // created and made the display part before build(), so the wizard is built in that session
    // state.
    other = host::newPart("other", 0, false);
    // The work part is a component of the assembly shown.
    host::session().model.displayPart = other;
    build();
    // An empty feature with instance eye_a is what head() expects to come back as the eyellipse
    // value "root:eye_a:".
    char feature[] = "", instance[] = "eye_a";
    app->askEllipseStep()->setEyellipse(feature, instance);
    // Percentile 1 is the ipv_percentile "1" that head() expects.
    app->askEllipseStep()->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(1));
    // Each output saves only when its index is odd, on layer 10 plus the index and colour 100 plus
    // the index. For example, output 1 gives save 1, layer 11, colour 101, which are the values
    // display() lists in output order.
    for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output)
      app->askDisplayGroup()->setDisplayOptions(output, output % 2, 10 + output, 100 + output);
  }
  // A fresh part and wizard for the next case of a table.
  void restart() {
    // Deletes the previous case's wizard before SetUp builds a new one, so no case of a table sees
    // options or collectors left by the one before.
    if (app) OM_delete_object(app);
    app = nullptr;
    SetUp();
  }
  // Adds a bare entity of the given type and subtype to owner and returns its tag; face, body and
  // curve are this with fixed types.
  tag_t object(tag_t owner, int type, int subtype = 0) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    return host::addObject(owner, e);
  }
  tag_t face(tag_t owner) { return object(owner, host::kTypeSolid, host::kSolidFace); }
  tag_t body(tag_t owner) { return object(owner, host::kTypeSolid, host::kSolidBody); }
  // Curves always go in the work part, so the finish writes them as they are, never as linked
  // copies.
  tag_t curve() { return object(part, host::kTypeLine); }
  tag_t plane(tag_t owner) {
    host::Entity e;
    e.type = host::kTypePlane;
    // Three data values keep a plane from ever matching linked(), which looks only at objects with
    // exactly one data value.
    e.data = {0.0, 0.0, 1.0};
    return host::addObject(owner, e);
  }
  // A smart collector in the work part whose single rule lists the given objects. The tests check
  // whether the finish keeps it or deletes it.
  tag_t collector(const std::vector<tag_t>& objects) {
    host::Entity e;
    e.type = host::kTypeSmartCollector;
    e.rules.push_back(host::ruleText(0, objects));
    return host::addObject(part, e);
  }
  // The work part's copy of an object of another part.
  tag_t linked(tag_t source) {
    // Finds the work-part object whose only data value is the source tag, skipping the source
    // itself. NULL_TAG means nothing was linked, so callers assert on it before building expected
    // lists from it.
    for (const auto& [tag, e] : host::workPart().objects)
      if (e.data.size() == 1 && e.data[0] == static_cast<double>(source) && tag != source) return tag;
    return NULL_TAG;
  }
  // True once the finish, or the update after it, has deleted the object.
  static bool gone(tag_t t) { return host::findObject(t) == nullptr; }
  ZR_IPVWIZ_ip_group* ip() { return app->askIPGroup(); }
  ZR_IPVWIZ_sw_group* sw() { return app->askSWGroup(); }
  ZR_IPVWIZ_ssl_group* ssl() { return app->askSSLGroup(); }
  // Chooses the faces option for the panel. Leaving coll at NULL_TAG sets no collector, so the
  // panel is written from the face list alone.
  void faces(std::vector<tag_t> tags, tag_t coll = NULL_TAG) {
    ip()->setIPOption(IP_OPTION_FACES);
    ip()->setIPGraphics(static_cast<int>(tags.size()), tags.data());
    ip()->setIPCollector(coll);
  }
  // Sets exactly one object for one of the sw group's graphic types.
  void wheelCurve(SW_GraphicType_t type, tag_t t) { sw()->setSWGraphics(type, 1, &t); }
  // Sets the analysis and the switch option together; between them they decide which ss_ rows the
  // finish writes.
  void switches(int analysis, SSL_Option_t option) {
    app->askAnalysisGroup()->setAnalysisOption(analysis);
    ssl()->setSSLOption(option);
  }
  void graphics(SSL_GraphicType_t type, tag_t t) { ssl()->setSSLGraphics(type, 1, &t); }
  void seeThru(int define) {
    static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP))
        ->setDefineSeeThrHoles(define);
  }
  void centre(double x, double y, double z) {
    const double p[3] = {x, y, z};
    static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP))->setPointData(p);
  }
  // Returns the named instance's parameters in the order the instance holds them. A missing
  // instance gives an empty list, so comparisons fail instead of dereferencing null.
  Params written(const char* name = "kz_zr_ipv1") {
    Params out;
    host::RuleInstance* r = host::findRule(part, name);
    if (!r) return out;
    for (const host::RuleParam& p : r->params) out.emplace_back(p.name, p.value);
    return out;
  }
  // The four rows every instance starts with. Faces give panel_type "1" and a plane gives "0" in
  // these tests.
  static Params head(const std::string& panelType) {
    return {{"Algorithm_version", "1"}, {"eyellipse", "root:eye_a:"}, {"ipv_percentile", "1"},
            {"panel_type", panelType}};
  }
  // The twelve display rows that SetUp's options produce, in output order.
  static Params display() {
    return {{"save_sw_obstruction", "0"},  {"layer_of_sw_obstruction", "10"}, {"color_of_sw_obstruction", "100"},
            {"save_sw_vision_face", "1"},  {"layer_of_sw_vision_face", "11"}, {"color_of_sw_vision_face", "101"},
            {"save_ss_obstruction", "0"},  {"layer_of_ss_obstruction", "12"}, {"color_of_ss_obstruction", "102"},
            {"save_ss_vision_face", "1"},  {"layer_of_ss_vision_face", "13"}, {"color_of_ss_vision_face", "103"}};
  }
  // The rows the finish walks, decided by the options the instance holds,
  // name its parameters in its order.
  static void expectTheRows(const Params& written) {
    ZR_IPVWIZ_rule_data d;
    // A missing parameter records a failure and yields 0, so the row check still runs and reports
    // its own mismatch.
    auto integer = [&](const char* name) {
      for (const auto& [parameter, value] : written)
        if (parameter == name) return std::stoi(value);
      ADD_FAILURE() << "no " << name;
      return 0;
    };
    d.panelType = integer("panel_type");
    d.wheelModelType = integer("sw_model_type");
    d.defineSeeThru = integer("define_seethru");
    d.analysisType = integer("analysis_type");
    d.switchModelType = integer("ss_model_type");
    // Decides the rows from the same five options the instance holds. The names the rule's row
    // table gives for that decision must equal the written names one for one, in order.
    ZR_IPVWIZ_rule_decide(&d);
    std::vector<std::string> names;
    for (const auto& entry : written) names.push_back(entry.first);
    EXPECT_EQ(tessun::rowNames(ZR_IPVWIZ_rule_rows(), d), names);
  }
  // Concatenates the lists in the order given, which is the order the instance's rows are compared
  // in.
  static Params join(std::initializer_list<Params> parts) {
    Params all;
    for (const Params& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  // Set in SetUp to the second part, which is also the display part.
  tag_t other = NULL_TAG;
};

// Faces with a collector keep the collector and write the face list empty. The outer rim likewise
// keeps its collector instead of its curve. Inner rim, rim section and hub have no collectors, so
// their curves are written.
TEST_F(IpvFinish, FacesThroughACollectorAndACurveWheelWithoutSeeThroughForTheWheelAlone) {
  const tag_t f1 = face(part), f2 = face(part);
  const tag_t panelCollector = collector({f1, f2});
  faces({f1, f2}, panelCollector);
  sw()->setModelType(ZR_IPVWIZ_SW_CURVES);
  const tag_t outer = curve(), inner = curve(), section = curve(), hub = curve(), hole = curve();
  const tag_t outerCollector = collector({outer});
  wheelCurve(SW_OUTER_RIM, outer);
  sw()->setOuterRimCollector(outerCollector);
  wheelCurve(SW_INNER_RIM, inner);
  wheelCurve(SW_RIM_SECTION, section);
  wheelCurve(SW_HUB_CURVES, hub);
  wheelCurve(SW_SEETHRU_HOLES, hole);
  const tag_t holeCollector = collector({hole});
  sw()->setSeeThruCollector(holeCollector);
  centre(1, 2, 3);
  // With see-through off, the hole curve and its collector are not written, and the collector is
  // deleted.
  seeThru(0);
  // The wheel-only analysis writes every ss_ list empty, so the switch collector is dropped too.
  switches(ZR_IPVWIZ_ANALYSIS_WHEEL, SSL_OPTION_PLANAR_CURVES);
  const tag_t switchCollector = collector({curve()});
  ssl()->setSSLCollector(switchCollector);

  app->onFinish();
  EXPECT_TRUE(app->askFinishResult());
  const Params expected = join({head("1"),
                                {{"panel", "{}"},
                                 {"panel_collector", L({panelCollector})},
                                 {"sw_model_type", "0"},
                                 {"sw_outer_rim", "{}"},
                                 {"sw_outer_rim_collector", L({outerCollector})},
                                 {"sw_inner_rim", L({inner})},
                                 {"sw_inner_rim_collector", "{}"},
                                 {"sw_rim_section", L({section})},
                                 {"sw_rim_section_collector", "{}"},
                                 {"sw_hub_curve", L({hub})},
                                 {"sw_hub_curve_collector", "{}"},
                                 {"sw_center", "point(1.000000,2.000000,3.000000)"},
                                 {"sw_center_id", "0"},
                                 {"define_seethru", "0"},
                                 {"sw_see_thru", "{}"},
                                 {"sw_rim_body", "{}"},
                                 {"sw_hub_body", "{}"},
                                 {"analysis_type", "0"},
                                 {"ss_model_type", "0"},
                                 {"ss_curves", "{}"},
                                 {"ss_faces", "{}"},
                                 {"ss_bodys", "{}"}},
                                display()});
  EXPECT_EQ(written(), expected);
  expectTheRows(written());
  EXPECT_EQ(host::findRule(part, "kz_zr_ipv1")->ruleClass, "%kz_zr_ip_visibility");
  // The collectors of what is not written went with the update; those
  // written stay.
  EXPECT_TRUE(gone(holeCollector));
  EXPECT_TRUE(gone(switchCollector));
  EXPECT_FALSE(gone(panelCollector));
  EXPECT_FALSE(gone(outerCollector));
  // Starting from 1 makes the checks prove that the group's collector was reset to NULL_TAG, not
  // just left unset.
  tag_t left = 1;
  sw()->askSeeThruCollector(&left);
  EXPECT_EQ(left, NULL_TAG);
  ssl()->askSSLCollector(&left);
  EXPECT_EQ(left, NULL_TAG);
  // A successful finish leaves no undo mark of that name behind.
  EXPECT_FALSE(hasMark("IPV analysis"));
}

TEST_F(IpvFinish, FacesOfAnotherPartAreLinkedAndASolidWheelWritesEmptyCurvesForEachSwitchOption) {
  struct Case {
    int analysis;
    SSL_Option_t option;
  };
  // One case writes only bodies and the other writes faces and curves, so both branches of the
  // switch rows are covered.
  const Case cases[] = {{ZR_IPVWIZ_ANALYSIS_SWITCHES, SSL_OPTION_SOLIDS},
                        {ZR_IPVWIZ_ANALYSIS_COMBINED, SSL_OPTION_CURVES_ON_FACE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    restart();
    // Panel faces in the other part are written as their linked copies in the work part, and the
    // panel collector is deleted.
    const tag_t f1 = face(other), f2 = face(other);
    const tag_t panelCollector = collector({f1, f2});
    faces({f1, f2}, panelCollector);
    sw()->setModelType(ZR_IPVWIZ_SW_SOLIDS);
    // The rim body is already in the work part and is written as it is. The hub body comes from
    // the other part and is written as its linked copy.
    const tag_t rim = body(part), hubBody = body(other);
    wheelCurve(SW_SOLID_RIM, rim);
    wheelCurve(SW_SOLID_HUB, hubBody);
    // A curve and an outer collector are set even though the wheel is solid. All four curve rows
    // are written empty and the collector is deleted.
    wheelCurve(SW_OUTER_RIM, curve());
    const tag_t outerCollector = collector({curve()});
    sw()->setOuterRimCollector(outerCollector);
    // See-through is turned on, yet a solid wheel writes define_seethru as "0".
    seeThru(1);
    switches(c.analysis, c.option);
    // All four kinds of switch graphics are set; only those of the case's option are written.
    const tag_t switchBody = body(part), switchFace = face(other), faceCurve = curve();
    graphics(SSL_BODIES, switchBody);
    graphics(SSL_FACES, switchFace);
    graphics(SSL_FACE_CURVES, faceCurve);
    graphics(SSL_PLANAR_CURVES, curve());
    const tag_t switchCollector = collector({curve()});
    ssl()->setSSLCollector(switchCollector);

    app->onFinish();
    EXPECT_TRUE(app->askFinishResult());
    ASSERT_NE(linked(f1), NULL_TAG);
    ASSERT_NE(linked(hubBody), NULL_TAG);
    // ss_model_type is the option's enum value written as an integer.
    Params switches = {{"analysis_type", std::to_string(c.analysis)},
                       {"ss_model_type", std::to_string(static_cast<int>(c.option))}};
    if (c.option == SSL_OPTION_SOLIDS) {
      switches.push_back({"ss_bodys", L({switchBody})});
    } else {
      // The switch face is in the other part, so ss_faces must name its linked copy.
      ASSERT_NE(linked(switchFace), NULL_TAG);
      switches.push_back({"ss_faces", L({linked(switchFace)})});
      switches.push_back({"ss_curves", L({faceCurve})});
    }
    const Params expected = join({head("1"),
                                  {{"panel", L({linked(f1), linked(f2)})},
                                   {"panel_collector", "{}"},
                                   {"sw_model_type", "1"},
                                   {"sw_outer_rim", "{}"},
                                   {"sw_inner_rim", "{}"},
                                   {"sw_rim_section", "{}"},
                                   {"sw_hub_curve", "{}"},
                                   {"define_seethru", "0"},
                                   {"sw_see_thru", "{}"},
                                   {"sw_rim_body", L({rim})},
                                   {"sw_hub_body", L({linked(hubBody)})}},
                                  switches,
                                  display()});
    EXPECT_EQ(written(), expected);
    expectTheRows(written());
    // No collector survives here: the panel, the wheel and the switch rows are all written as
    // object lists.
    EXPECT_TRUE(gone(panelCollector));
    EXPECT_TRUE(gone(outerCollector));
    EXPECT_TRUE(gone(switchCollector));
    tag_t left = 1;
    ip()->askIPCollector(&left);
    EXPECT_EQ(left, NULL_TAG);
  }
}

TEST_F(IpvFinish, APlanePanelAndACurveWheelWithSeeThroughAndACentrePointWithPlanarSwitchCurves) {
  struct Case {
    bool datum;  // a plane object of another kind, in another part
  };
  // The plain plane lies in the work part and is written as it is. The datum-kind plane lies in
  // the other part and must be written as its linked copy.
  for (const Case& c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.datum);
    restart();
    const tag_t panelPlane = c.datum ? object(other, kDatumPlane) : plane(part);
    ip()->setIPOption(IP_OPTION_PLANE);
    ip()->setIPplane(panelPlane);
    // A collector is set for the panel even though the option is plane.
    const tag_t panelCollector = collector({face(part)});
    ip()->setIPCollector(panelCollector);
    sw()->setModelType(ZR_IPVWIZ_SW_CURVES);
    const tag_t outer = curve(), hole = curve();
    wheelCurve(SW_OUTER_RIM, outer);
    wheelCurve(SW_SEETHRU_HOLES, hole);
    const tag_t holeCollector = collector({hole});
    sw()->setSeeThruCollector(holeCollector);
    host::Entity p;
    p.type = host::kTypePoint;
    p.pos[0] = 5;
    // With a centre point object chosen, sw_center is written as all zeros and sw_center_id holds
    // the point's tag. Neither pos[0] = 5 nor the centre typed below shows up in the instance.
    const tag_t centrePoint = host::addObject(part, p);
    wheelCurve(SW_CENTER_POINT, centrePoint);
    centre(7, 8, 9);
    // See-through on keeps the hole collector and writes sw_see_thru empty beside it.
    seeThru(1);
    switches(ZR_IPVWIZ_ANALYSIS_COMBINED, SSL_OPTION_PLANAR_CURVES);
    const tag_t switchCurve = curve();
    graphics(SSL_PLANAR_CURVES, switchCurve);
    const tag_t switchCollector = collector({switchCurve});
    ssl()->setSSLCollector(switchCollector);

    app->onFinish();
    EXPECT_TRUE(app->askFinishResult());
    const tag_t writtenPlane = c.datum ? linked(panelPlane) : panelPlane;
    ASSERT_NE(writtenPlane, NULL_TAG);
    // A plane panel has no panel_collector row, unlike the faces case.
    const Params expected = join({head("0"),
                                  {{"panel", L({writtenPlane})},
                                   {"sw_model_type", "0"},
                                   {"sw_outer_rim", L({outer})},
                                   {"sw_outer_rim_collector", "{}"},
                                   {"sw_inner_rim", "{}"},
                                   {"sw_inner_rim_collector", "{}"},
                                   {"sw_rim_section", "{}"},
                                   {"sw_rim_section_collector", "{}"},
                                   {"sw_hub_curve", "{}"},
                                   {"sw_hub_curve_collector", "{}"},
                                   {"sw_center", "point(0.000000,0.000000,0.000000)"},
                                   {"sw_center_id", T(centrePoint)},
                                   {"define_seethru", "1"},
                                   {"sw_see_thru", "{}"},
                                   {"sw_see_thru_collector", L({holeCollector})},
                                   {"sw_rim_body", "{}"},
                                   {"sw_hub_body", "{}"},
                                   {"analysis_type", "2"},
                                   {"ss_model_type", "0"},
                                   {"ss_curves", "{}"},
                                   {"ss_curves_collector", L({switchCollector})}},
                                  display()});
    EXPECT_EQ(written(), expected);
    expectTheRows(written());
    // A plane panel never keeps a collector.
    EXPECT_TRUE(gone(panelCollector));
    EXPECT_FALSE(gone(holeCollector));
  }
}

TEST_F(IpvFinish, AnEditWritesTheInstanceAgainUnderItsName) {
  // Gives the part an instance named ipv_kept for the edit to rewrite.
  editable("ipv_kept");
  app->setEdit(true);
  app->setRuleName("ipv_kept");
  app->onFinish();
  EXPECT_TRUE(app->askFinishResult());
  // The rewrite keeps the full 37 parameters under the kept name, and no instance under the
  // default name appears.
  EXPECT_EQ(written("ipv_kept").size(), 37u);
  EXPECT_EQ(host::findRule(part, "ipv_kept")->ruleClass, "%kz_zr_ip_visibility");
  EXPECT_EQ(host::findRule(part, "kz_zr_ipv1"), nullptr);
}

TEST_F(IpvFinish, AFailedWriteLeavesTheCollectorsItWouldDropForALaterUpdate) {
  sw()->setModelType(ZR_IPVWIZ_SW_SOLIDS);
  const tag_t outerCollector = collector({curve()});
  sw()->setOuterRimCollector(outerCollector);
  // Snapshot of the whole model, so the check after the failure can prove every change was undone.
  const host::Model before = host::session().model;
  // Arms a fault on creating the instance, with error code 4714.
  host::armFault({"ZR_RL_create_child_rule", 4714, 1, 1, "return"});
  // The failure reaches the caller as a reported failure, one exception event from the definitions
  // file. The finish result is false and no undo mark remains.
  EXPECT_THROW(app->onFinish(), tessun::ReportedFailure);
  EXPECT_FALSE(app->askFinishResult());
  EXPECT_TRUE(host::session().model == before);
  ASSERT_EQ(events("exception").size(), 1u);
  EXPECT_EQ(events("exception")[0]["file"], "zr_ipvwiz_app_definitions");
  EXPECT_FALSE(hasMark("IPV analysis"));
  // The next update of the part, whoever makes it, keeps the collector.
  ASSERT_EQ(UPDATE_do_update(), 0);
  EXPECT_FALSE(gone(outerCollector));
}

// The scripted user drives every step and the finish. The instance gets all 37 parameters and the
// chosen eyellipse, and no exception is reported.
TEST_F(IpvWizard, AWholeRunWritesTheInstanceWithTheEyellipseChosen) {
  eyellipse("eye_a");
  run(wholeRun());
  host::RuleInstance* r = host::findRule(part, "kz_zr_ipv1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ruleClass, "%kz_zr_ip_visibility");
  EXPECT_EQ(value("kz_zr_ipv1", "eyellipse"), "root:eye_a:");
  EXPECT_EQ(r->params.size(), 37u);
  EXPECT_TRUE(events("exception").empty());
}

TEST_F(IpvWizard, AFailingWriteIsReportedAndTheRunIsUndone) {
  struct Case {
    const char* call;
    int nth;
  };
  // The instance, the update after it.
  for (const Case& c : {Case{"ZR_RL_create_child_rule", 1}, Case{"UPDATE_do_update", 1}}) {
    SCOPED_TRACE(c.call);
    // Each case starts its own wizard, so the second fault is not affected by the first case's
    // undone run.
    start(0);
    eyellipse("eye_a");
    const host::Model before = host::session().model;
    host::armFault({c.call, 4711, c.nth, 1, "return"});
    run(wholeRun());
    std::vector<json> reported = events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["exception"], 4711);
    EXPECT_EQ(reported[0]["file"], "zr_ipvwiz_app_definitions");
    EXPECT_TRUE(host::session().model == before);
    EXPECT_TRUE(host::markNames().empty());
    EXPECT_EQ(ZR_IPVWIZ_ask_running_app(), nullptr);
  }
}

}  // namespace ipvwiz_finish_test
