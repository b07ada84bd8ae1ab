// The instrument panel visibility wizard's start values: the eye step's
// percentile from the vehicle defaults, an edited instance read back into
// the groups and steps with the steps' flags, a plane panel whose plane is
// gone rebuilt or left unset, the wheel's centre (the user's point while it
// lives), a feature without knowledge link, a name too
// long for the wizard's buffers, and the two rule value readers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/plane.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/om.h"
#include "tests/vision/ipvwiz_test_util.h"
#include "vision/zr_ipvwiz_rule.h"

namespace ipvwiz_edit_loader_test {

using namespace ipvtest;
using namespace Corvane;
using Params = std::vector<std::pair<std::string, std::string>>;

// L builds a brace list of decimal tags. "{" alone has size 1, so a comma goes before every tag
// but the first: L({3, 7}) gives "{3,7}" and L({}) gives "{}".
std::string L(std::initializer_list<tag_t> tags) {
  std::string s = "{";
  for (tag_t t : tags) s += (s.size() > 1 ? "," : "") + std::to_string(t);
  return s + "}";
}

// IpvEdit adds helpers that make objects and instances in the part and read the wizard's groups
// and steps back out of app.
class IpvEdit : public IpvWizard {
 protected:
  void SetUp() override {
    IpvWizard::SetUp();
    // Both percentiles, so that the stored choice of the 99th is offered.
    eyellipse("eye_a", true, "5");
  }
  // A fresh part for the next case of a table.
  void restart() {
    if (app) OM_delete_object(app);
    app = nullptr;
    start(0);
    // restart gives the eyellipse again because start(0) begins a fresh part.
    eyellipse("eye_a", true, "5");
  }
  // Which steps are marked done, the smart switch/lever group left out:
  // that group applies itself once the analysis step is done.
  std::vector<std::vector<bool>> doneBesideSwitches() {
    // Erasing at ZR_IPVWIZ_SSL_GROUP shifts each later group one place forward in the result.
    std::vector<std::vector<bool>> out = done();
    out.erase(out.begin() + ZR_IPVWIZ_SSL_GROUP);
    return out;
  }
  // object adds an entity of the given type and subtype at (x, y, z) to the part and returns its
  // tag.
  tag_t object(int type, int subtype = 0, double x = 0, double y = 0, double z = 0) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
    return host::addObject(part, e);
  }
  tag_t curve() { return object(host::kTypeLine); }
  tag_t face() { return object(host::kTypeSolid, host::kSolidFace); }
  tag_t body() { return object(host::kTypeSolid, host::kSolidBody); }
  // plane keeps its origin's z in pos[2] and the normal (0,1,0) in data. A rebuilt plane is
  // compared against both.
  tag_t plane(double z) {
    host::Entity e;
    e.type = host::kTypePlane;
    e.pos[2] = z;
    e.data = {0.0, 1.0, 0.0};
    return host::addObject(part, e);
  }
  // A collector holds one rule built from the listed objects. The loader reads a collector's
  // objects as the group's graphics.
  tag_t collector(const std::vector<tag_t>& objects) {
    host::Entity e;
    e.type = host::kTypeSmartCollector;
    e.rules.push_back(host::ruleText(0, objects));
    return host::addObject(part, e);
  }
  // names and values point into params' strings, which stay alive for the single call. A non-zero
  // return fails the test.
  void write(const char* name, const Params& params) {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n.c_str());
      values.push_back(v.c_str());
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_ip_visibility", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }
  // The parameters of a finished run, with the given values in place of
  // the defaults.
  static Params instance(const Params& given) {
    // Parameters not in the defaults are appended, and given values replace matching defaults. For
    // example, {"panel_type","0"} replaces "1", and sw_outer_rim is added.
    Params all = {{"Algorithm_version", "1"}, {"eyellipse", "root:eye_a:"}, {"ipv_percentile", "1"},
                  {"panel_type", "1"},        {"panel", "{}"},              {"panel_collector", "{}"},
                  {"sw_model_type", "0"},     {"sw_center", "point(0,0,0)"}, {"sw_center_id", "0"},
                  {"define_seethru", "0"},    {"analysis_type", "0"},        {"ss_model_type", "0"}};
    static const char* const kOutputs[] = {"sw_obstruction", "sw_vision_face", "ss_obstruction", "ss_vision_face"};
    // Output i is written with save i%2, layer 20+i and colour 200+i. For ss_obstruction (i=2)
    // that gives 0, 22 and 202, which are the values the display checks expect.
    for (int i = 0; i < 4; ++i) {
      all.push_back({std::string("save_") + kOutputs[i], std::to_string(i % 2)});
      all.push_back({std::string("layer_of_") + kOutputs[i], std::to_string(20 + i)});
      all.push_back({std::string("color_of_") + kOutputs[i], std::to_string(200 + i)});
    }
    for (const auto& g : given) {
      bool replaced = false;
      for (auto& a : all)
        if (a.first == g.first) a.second = g.second, replaced = true;
      if (!replaced) all.push_back(g);
    }
    return all;
  }
  void load(const char* name) {
    host::RuleInstance* r = host::findRule(part, name);
    ASSERT_NE(r, nullptr);
    // The loader works from the instance's feature, not from the instance tag.
    loadFeature(r->feature);
  }
  void loadFeature(tag_t feature) {
    if (app) OM_delete_object(app);
    // Argument 1 builds and loads the wizard for an edit. Any earlier app is deleted first so each
    // load starts clean.
    app = ZR_IPVWIZ_build_wizard(1);
    ZR_IPVWIZ_load_edit_values(app, 1, feature);
  }
  std::vector<tag_t> sw(SW_GraphicType_t type) {
    int count = 0;
    tag_t* tags = nullptr;
    app->askSWGroup()->askSWGraphics(type, &count, &tags);
    // The returned array is copied into a vector and then freed with SM_free. The ssl and
    // panelFaces readers below follow the same pattern.
    std::vector<tag_t> out(tags, tags + count);
    SM_free(tags);
    return out;
  }
  std::vector<tag_t> ssl(SSL_GraphicType_t type) {
    int count = 0;
    tag_t* tags = nullptr;
    app->askSSLGroup()->askSSLGraphics(type, &count, &tags);
    std::vector<tag_t> out(tags, tags + count);
    SM_free(tags);
    return out;
  }
  std::vector<tag_t> panelFaces() {
    int count = 0;
    tag_t* tags = nullptr;
    app->askIPGroup()->askIPGraphics(&count, &tags);
    std::vector<tag_t> out(tags, tags + count);
    SM_free(tags);
    return out;
  }
  tag_t panelPlane() {
    tag_t p = NULL_TAG;
    app->askIPGroup()->askIPplane(&p);
    return p;
  }
  bool temporary() {
    bool t = false;
    // This reports whether the panel plane is one the loader made. The plane tests expect it to be
    // true only for a rebuilt plane.
    app->askIPGroup()->askDefineTemp(&t);
    return t;
  }
  // Which steps are marked done, group by group.
  std::vector<std::vector<bool>> done() {
    std::vector<std::vector<bool>> out;
    // Steps are asked for by group and step index, for every step of every group.
    for (int g = 0; g < app->askNumGroups(); ++g) {
      out.emplace_back();
      for (int s = 0; s < app->getGroupAtIndex(g)->askNumSteps(); ++s)
        out.back().push_back(app->askStep(g, s)->askStatus());
    }
    return out;
  }
  bool allResults() {
    for (int g = 0; g < app->askNumGroups(); ++g)
      for (int s = 0; s < app->getGroupAtIndex(g)->askNumSteps(); ++s)
        if (!app->askStep(g, s)->askResult()) return false;
    return true;
  }
  std::string ruleName() {
    char name[ZR_IPVWIZ_TEXT_SIZE];
    // The buffer is ZR_IPVWIZ_TEXT_SIZE characters long, the size the wizard's names are read
    // into.
    app->askRuleName(name);
    return name;
  }
  std::string eyellipseName() {
    char *feature = nullptr, *instance = nullptr;
    // Only the instance name is returned, but both strings are freed.
    app->askEllipseStep()->askEyellipse(&feature, &instance);
    std::string out = instance ? instance : "";
    SM_free(feature);
    SM_free(instance);
    return out;
  }
  int planes() {
    int n = 0;
    // planes counts the plane objects in the work part, so a rebuilt plane shows up as one more.
    for (const auto& [tag, e] : host::workPart().objects) n += host::isPlane(e) ? 1 : 0;
    return n;
  }
};

TEST_F(IpvEdit, ACurveWheelInstanceWithFacesSwitchesAndSeeThroughIsReadBackWhole) {
  // Panel faces are given through a collector, so the loader must report both the faces and the
  // collector.
  const tag_t f1 = face(), f2 = face(), panelCollector = collector({f1, f2});
  const tag_t outer = curve(), inner = curve(), innerCollector = collector({inner}), section = curve(), hub = curve();
  const tag_t hole = curve(), centrePoint = object(host::kTypePoint, 0, 4, 5, 6);
  const tag_t switchCurve = curve(), switchCollector = collector({switchCurve}), switchFace = face();
  // This instance has curve wheel parts, see-through holes, combined analysis, switch curves
  // through a collector, and switch faces.
  write("ipv_e", instance({{"panel_collector", L({panelCollector})},
                           {"sw_outer_rim", L({outer})},
                           {"sw_inner_rim_collector", L({innerCollector})},
                           {"sw_rim_section", L({section})},
                           {"sw_hub_curve", L({hub})},
                           {"sw_center_id", std::to_string(centrePoint)},
                           {"define_seethru", "1"},
                           {"sw_see_thru", L({hole})},
                           {"analysis_type", "2"},
                           {"ss_curves_collector", L({switchCollector})},
                           {"ss_faces", L({switchFace})}}));
  // The object count before loading shows that no centre point is made while the given point
  // lives.
  const int points = static_cast<int>(host::workPart().objects.size());
  load("ipv_e");

  EXPECT_TRUE(app->isEdit());
  EXPECT_EQ(ruleName(), "ipv_e");
  EXPECT_EQ(eyellipseName(), "eye_a");
  ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
  app->askEllipseStep()->askEyePercentile(&percentile);
  // ipv_percentile "1" is read back as percentile 1.
  EXPECT_EQ(percentile, 1);
  IP_Option_t option = IP_OPTION_PLANE;
  app->askIPGroup()->askIPOption(&option);
  // panel_type "1" with faces reads back as the face option, with no plane.
  EXPECT_EQ(option, IP_OPTION_FACES);
  EXPECT_EQ(panelFaces(), (std::vector<tag_t>{f1, f2}));
  tag_t c = NULL_TAG;
  app->askIPGroup()->askIPCollector(&c);
  EXPECT_EQ(c, panelCollector);
  EXPECT_EQ(panelPlane(), NULL_TAG);
  EXPECT_EQ(app->askModelType(), ZR_IPVWIZ_SW_CURVES);
  EXPECT_EQ(sw(SW_OUTER_RIM), std::vector<tag_t>{outer});
  EXPECT_EQ(sw(SW_INNER_RIM), std::vector<tag_t>{inner});
  EXPECT_EQ(sw(SW_RIM_SECTION), std::vector<tag_t>{section});
  EXPECT_EQ(sw(SW_HUB_CURVES), std::vector<tag_t>{hub});
  EXPECT_EQ(sw(SW_SEETHRU_HOLES), std::vector<tag_t>{hole});
  ZR_IPVWIZ_sw_group* group = app->askSWGroup();
  // Only the inner rim was written through a collector. Its curves {inner} come from that
  // collector, and each other collector reads back as NULL_TAG.
  const std::vector<std::pair<void (ZR_IPVWIZ_sw_group::*)(tag_t*), tag_t>> collectors = {
      {&ZR_IPVWIZ_sw_group::askOuterRimCollector, NULL_TAG},
      {&ZR_IPVWIZ_sw_group::askInnerRimCollector, innerCollector},
      {&ZR_IPVWIZ_sw_group::askSectionCollector, NULL_TAG},
      {&ZR_IPVWIZ_sw_group::askHubCollector, NULL_TAG},
      {&ZR_IPVWIZ_sw_group::askSeeThruCollector, NULL_TAG}};
  for (const auto& [ask, expected] : collectors) {
    (group->*ask)(&c);
    EXPECT_EQ(c, expected);
  }
  // The centre: its coordinates and the user's point object itself; no
  // point is made.
  double xyz[3];
  static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP))->askPointData(xyz);
  EXPECT_EQ(std::vector<double>(xyz, xyz + 3), (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(sw(SW_CENTER_POINT), std::vector<tag_t>{centrePoint});
  EXPECT_EQ(static_cast<int>(host::workPart().objects.size()), points);
  int define = 0;
  static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP))
      ->askDefineSeeThrHoles(&define);
  EXPECT_EQ(define, 1);
  EXPECT_EQ(app->askAnalysisOption(), ZR_IPVWIZ_ANALYSIS_COMBINED);
  SSL_Option_t sslOption = SSL_OPTION_SOLIDS;
  app->askSSLGroup()->askSSLOption(&sslOption);
  EXPECT_EQ(sslOption, SSL_OPTION_PLANAR_CURVES);
  EXPECT_EQ(ssl(SSL_PLANAR_CURVES), std::vector<tag_t>{switchCurve});
  EXPECT_EQ(ssl(SSL_FACES), std::vector<tag_t>{switchFace});
  app->askSSLGroup()->askSSLCollector(&c);
  EXPECT_EQ(c, switchCollector);
  // Each output reads back as written by instance(): on/off i%2, layer 20+i and colour 200+i.
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output) {
    int onoff = -1, layer = -1, colour = -1;
    app->askDisplayGroup()->askDisplayOptions(output, &onoff, &layer, &colour);
    EXPECT_EQ(std::vector<int>({onoff, layer, colour}), std::vector<int>({output % 2, 20 + output, 200 + output}));
  }
  // Every step in use is done with a true result; the solid steps are not.
  const std::vector<std::vector<bool>> expected = {
      {true}, {true}, {true}, {true, true, true, true, true, true, true, false, false}, {true}, {true}, {true}};
  // There are seven groups, and the wheel group has nine steps. The two solid steps are not done
  // in a curve wheel.
  EXPECT_EQ(done(), expected);
  EXPECT_TRUE(allResults());
}

// The wheel's centre is the user's point while it lives, so that the
// instance keeps following it; a point at the stored centre is made only
// for one that is gone (deleted, logged for deletion, or never given).
TEST_F(IpvEdit, TheWheelCentreIsTheUsersPointWhileItLivesElseAPointAtTheStoredCentre) {
  struct Case {
    const char* id;
    bool given;   // the instance names the point
    int end;      // 0 it lives, 1 deleted, 2 logged for deletion
    bool made;    // a point is made at the centre
  };
  const Case cases[] = {
      {"a living point", true, 0, false},
      {"a deleted point", true, 1, true},
      {"a point logged for deletion", true, 2, true},
      {"coordinates alone", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    restart();
    // The user's point is at (7,8,9), the same centre the instance stores as coordinates.
    const tag_t user = object(host::kTypePoint, 0, 7, 8, 9);
    const tag_t panel = face(), panelCollector = collector({panel});
    write("ipv_c", instance({{"panel_collector", L({panelCollector})},
                             {"sw_outer_rim", L({curve()})},
                             {"sw_center", "point(7.000000,8.000000,9.000000)"},
                             {"sw_center_id", c.given ? std::to_string(user) : "0"}}));
    // A deleted point and one only logged for deletion both count as gone.
    if (c.end == 1) host::removeObject(user);
    if (c.end == 2) {
      ASSERT_EQ(UPDATE_log_entity_to_delete(user), 0);
    }
    // A made point must add exactly one object.
    const std::size_t objects = host::workPart().objects.size();
    load("ipv_c");
    const std::vector<tag_t> centre = sw(SW_CENTER_POINT);
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(host::workPart().objects.size(), objects + (c.made ? 1 : 0));
    if (!c.made) {
      EXPECT_EQ(centre[0], user);
      continue;
    }
    EXPECT_NE(centre[0], user);
    const host::Entity* made = host::findObject(centre[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, host::kTypePoint);
    // The made point sits at the stored centre (7,8,9).
    EXPECT_EQ(std::vector<double>(made->pos, made->pos + 3), (std::vector<double>{7, 8, 9}));
  }
}

TEST_F(IpvEdit, ASolidWheelOrAnalysisOfTheWheelAloneLeavesTheUnusedStepsNotDone) {
  struct Case {
    int analysis;
    int option;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{1, 2}}) {
    // The trace shows analysis and option as one number; for example, analysis 1 with option 2
    // shows 12.
    SCOPED_TRACE(c.analysis * 10 + c.option);
    restart();
    // Here the panel is given as a plain face list rather than a collector.
    const tag_t rim = body(), hub = body(), faceCurve = curve(), bodies = body(), panel = face();
    write("ipv_s", instance({{"panel", L({panel})},
                             {"sw_model_type", "1"},
                             {"sw_rim_body", L({rim})},
                             {"sw_hub_body", L({hub})},
                             {"analysis_type", std::to_string(c.analysis)},
                             {"ss_model_type", std::to_string(c.option)},
                             {"ss_curves", L({faceCurve})},
                             {"ss_bodys", L({bodies})}}));
    load("ipv_s");
    EXPECT_EQ(app->askModelType(), ZR_IPVWIZ_SW_SOLIDS);
    EXPECT_EQ(sw(SW_SOLID_RIM), std::vector<tag_t>{rim});
    EXPECT_EQ(sw(SW_SOLID_HUB), std::vector<tag_t>{hub});
    EXPECT_TRUE(sw(SW_OUTER_RIM).empty());
    EXPECT_TRUE(sw(SW_CENTER_POINT).empty());
    // Curves of a switch given on faces are its face curves.
    EXPECT_EQ(ssl(SSL_FACE_CURVES), c.option != 0 ? std::vector<tag_t>{faceCurve} : std::vector<tag_t>{});
    // With option 0 the switch curves are read as planar curves instead.
    EXPECT_EQ(ssl(SSL_PLANAR_CURVES), c.option == 0 ? std::vector<tag_t>{faceCurve} : std::vector<tag_t>{});
    EXPECT_EQ(ssl(SSL_BODIES), std::vector<tag_t>{bodies});
    // In the wheel group, the first step and the two solid steps are done, while the six curve
    // steps are not.
    const std::vector<std::vector<bool>> expected = {
        {true}, {true}, {true}, {true, false, false, false, false, false, false, true, true}, {true}, {true}};
    EXPECT_EQ(doneBesideSwitches(), expected);
    // The readiness check applies the switch group only when the analysis
    // uses it: for the wheel alone its step stays not done.
    EXPECT_EQ(app->askStep(ZR_IPVWIZ_SSL_GROUP, 0)->askStatus(), c.analysis != 0);
    // Every result is still true after the edit loads.
    EXPECT_TRUE(allResults());
  }
}

TEST_F(IpvEdit, APlanePanelIsReadBackOrRebuiltFromItsParametersOrLeftUnset) {
  enum Plane { kKept, kGone, kNeverThere, kUnreadable, kEngineFails };
  struct Case {
    Plane plane;
    bool rebuilt;
  };
  for (const Case& c : {Case{kKept, false}, Case{kGone, true}, Case{kNeverThere, false},
                        Case{kUnreadable, false}, Case{kEngineFails, false}}) {
    // The trace prints the enum as its number, kKept being 0.
    SCOPED_TRACE(c.plane);
    restart();
    // The plane has its origin at z 7 and normal (0,1,0). The rebuilt plane must match both.
    const tag_t p = plane(7);
    // A plane that is gone: the instance still knows its origin and normal
    // (unless it never had them).
    if (c.plane != kKept) host::removeObject(p);
    // For an unreadable case the stored parameter has a point but no vector, so no plane can be
    // rebuilt from it.
    if (c.plane != kNeverThere && c.plane != kKept)
      host::session().outputs["%kz_zr_ip_visibility"]["plane_param"] =
          c.plane == kUnreadable ? "{point(0,0,7)}" : "{point(0,0,7),vector(0,1,0)}";
    // panel_type "0" reads back as the plane option.
    write("ipv_p", instance({{"panel_type", "0"}, {"panel", L({p})}}));
    const int before = planes();
    if (c.plane == kEngineFails) {
      // An engine that fails to answer is no missing plane: the edit ends
      // with the failure, no plane made.
      host::armFault({"KBL_evaluate_rule_to_value", 4712, 1, 1, "return"});
      // The load must throw the engine's code 4712, not treat the failure as a missing plane.
      try {
        load("ipv_p");
        ADD_FAILURE() << "the failure was read as a missing plane";
      } catch (const Corvane::Error::Exception& e) {
        EXPECT_EQ(e.askCode(), 4712);
      }
      // Faults are cleared before the plane count and before the next case.
      host::clearFaults();
      EXPECT_EQ(planes(), before);
      continue;
    }
    // A plane left unset is what the readiness check then reports.
    const bool unset = c.plane == kNeverThere || c.plane == kUnreadable;
    // The warnings an unset plane raises are queued answers, and done() checks that each one was
    // used.
    if (unset) host::user().addAll(noPanelWarnings());
    load("ipv_p");
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(testutil::messages(), unset ? noPanelMessages() : std::vector<testutil::Message>());
    IP_Option_t option = IP_OPTION_FACES;
    app->askIPGroup()->askIPOption(&option);
    EXPECT_EQ(option, IP_OPTION_PLANE);
    EXPECT_TRUE(panelFaces().empty());
    EXPECT_EQ(planes(), before + (c.rebuilt ? 1 : 0));
    // Only a rebuilt plane is marked as temporary.
    EXPECT_EQ(temporary(), c.rebuilt);
    if (c.plane == kKept) {
      EXPECT_EQ(panelPlane(), p);
    } else if (c.rebuilt) {
      const host::Entity* made = host::findObject(panelPlane());
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->pos[2], 7);
      EXPECT_EQ(made->data, (std::vector<double>{0.0, 1.0, 0.0}));
    } else {
      // Never a plane from values not read: the step asks for one.
      EXPECT_EQ(panelPlane(), NULL_TAG);
    }
  }
}

TEST_F(IpvEdit, AFeatureWithoutKnowledgeLinkOrParametersLeavesTheGroupsEmptyWithTheFlagsOfAnEdit) {
  struct Case {
    bool linked;  // an instance behind the feature, with none of the parameters
    const char* name;
  };
  for (const Case& c : {Case{false, ""}, Case{true, "ipv_x"}}) {
    SCOPED_TRACE(c.linked);
    restart();
    if (c.linked) editable("ipv_x");
    // An unlinked feature is a bare feature object. A linked one is the feature behind an instance
    // made by editable with none of the parameters.
    const tag_t feature = c.linked ? host::findRule(part, "ipv_x")->feature : object(host::kTypeFeature);
    const int objects = static_cast<int>(host::workPart().objects.size());
    // The empty panel's warnings are queued before the load, which shows them.
    host::user().addAll(noPanelWarnings());
    loadFeature(feature);
    // The readiness check reports the empty panel and the eyellipse that is
    // not there: the steps in use whose input it can judge without a
    // dialog.
    EXPECT_TRUE(host::user().done());
    // The second message starts with "Eyellipse Step", because the eyellipse is also missing.
    std::vector<testutil::Message> expectedMessages = noPanelMessages();
    expectedMessages[1].lines.insert(expectedMessages[1].lines.begin(), "Eyellipse Step");
    EXPECT_EQ(testutil::messages(), expectedMessages);
    EXPECT_TRUE(app->isEdit());
    EXPECT_EQ(ruleName(), c.name);
    EXPECT_EQ(eyellipseName(), "");
    EXPECT_EQ(app->askModelType(), ZR_IPVWIZ_SW_CURVES);
    EXPECT_EQ(app->askAnalysisOption(), ZR_IPVWIZ_ANALYSIS_WHEEL);
    EXPECT_EQ(panelPlane(), NULL_TAG);
    EXPECT_TRUE(panelFaces().empty());
    EXPECT_TRUE(sw(SW_OUTER_RIM).empty());
    // No centre read, no point made for it.
    EXPECT_TRUE(sw(SW_CENTER_POINT).empty());
    // The object count is unchanged, so the loader made nothing.
    EXPECT_EQ(static_cast<int>(host::workPart().objects.size()), objects);
    const std::vector<std::vector<bool>> expected = {
        {true}, {true}, {true}, {true, true, true, true, true, true, true, false, false}, {true}, {true}};
    EXPECT_EQ(doneBesideSwitches(), expected);
    // Only the eyellipse and panel steps have a false result. Setting those two true makes every
    // result true.
    EXPECT_FALSE(app->askStep(ZR_IPVWIZ_ELLIPSE_GROUP, 0)->askResult());
    EXPECT_FALSE(app->askStep(ZR_IPVWIZ_IP_GROUP, 0)->askResult());
    app->askStep(ZR_IPVWIZ_ELLIPSE_GROUP, 0)->setResult(true);
    app->askStep(ZR_IPVWIZ_IP_GROUP, 0)->setResult(true);
    EXPECT_TRUE(allResults());
  }
}

TEST_F(IpvEdit, AnEyellipseNameTooLongForTheEyeStepRefusesTheEdit) {
  // The name is 133 characters long, one more than the 132 the message allows.
  const std::string longName(133, 'e');
  eyellipse(longName.c_str());
  write("ipv_l", instance({{"eyellipse", "root:" + longName + ":"}}));
  const host::Model before = host::session().model;
  // runEdit returns 0 after the message. No step is shown, and the model is untouched.
  const int result = runEdit("ipv_l", json::array({{{"message", "Name Too Long"}, {"press", "OK"}}}));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(shownSteps().empty());
  EXPECT_TRUE(host::session().model == before);
  ASSERT_EQ(testutil::messages().size(), 1u);
  EXPECT_EQ(testutil::messages()[0].lines[1], "The name of the eyellipse may have at most 132 characters.");
}

TEST_F(IpvEdit, TheVehicleDefaultsPercentileGivesTheEyeStepsPercentileWithTwoAndFiveAsZero) {
  // Stored 0 gives 0 and stored 1 gives 1, while 2 and 5 both give 0.
  for (const auto& [stored, given] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}, {5, 0}}) {
    SCOPED_TRACE(stored);
    host::session().vehicle.eyellipsePercentile = stored;
    if (app) OM_delete_object(app);
    // build(0) makes a new wizard, not an edit; the percentile item stays on.
    build(0);
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    app->askEllipseStep()->askEyePercentile(&percentile);
    EXPECT_EQ(percentile, given);
    EXPECT_FALSE(app->isEdit());
    EXPECT_TRUE(app->askEllipseStep()->askPercentItemOnoff());
  }
}

TEST_F(IpvEdit, AnIntegerParameterReadsAsZeroWhenTheInstanceHasNoneAndAFailingEngineIsRaised) {
  write("ipv_i", instance({{"sw_model_type", "1"}}));
  // The integer reader takes the instance's own tag, not its feature.
  const tag_t inst = host::findRule(part, "ipv_i")->tag;
  struct Case {
    const char* name;
    const char* fault;
    int value;  // the code raised when the engine fails
  };
  // Upper case finds the same parameter as lower case, and a missing one reads 0. Either engine
  // call failing raises 4713, which the case records in value.
  const Case cases[] = {{"sw_model_type", nullptr, 1},
                        {"SW_MODEL_TYPE", nullptr, 1},
                        {"no_such_parameter", nullptr, 0},
                        {"sw_model_type", "KLINK_ask_value_of_rule", 4713},
                        {"sw_model_type", "DFK_ask_token", 4713}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + (c.fault ? c.fault : ""));
    // The fault makes the call return 4713 on its first call.
    if (c.fault) host::armFault({c.fault, 4713, 1, 1, "return"});
    int got = 0;
    try {
      got = ZR_IPVWIZ_ask_rule_integer(inst, c.name);
      // This is reached only without an exception, so a faulted case that gets here has read its
      // failure as a value.
      EXPECT_EQ(c.fault, nullptr) << "the failure was read as a value";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_NE(c.fault, nullptr);
      got = e.askCode();
    }
    EXPECT_EQ(got, c.value);
    host::clearFaults();
  }
}

TEST_F(IpvEdit, PlaneParametersAreReadOnlyAsAPointAndAVector) {
  const tag_t p = plane(3);
  write("ipv_q", instance({{"panel_type", "0"}, {"panel", L({p})}}));
  struct Case {
    const char* path;
    int rc;
    bool filled;
  };
  // A plane parameter fills both outputs and returns 0. A non-plane parameter returns -1, and a
  // missing instance returns 620002. A path with extra bytes in the instance name returns -1.
  const Case cases[] = {{"root:ipv_q:plane_param:", 0, true},
                        {"root:ipv_q:panel_type:", -1, false},
                        {"root:nothing:plane_param:", 620002, false},
                        {"root:ipv_q\xc3\xa9:plane_param:", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The -1 values mark buffers the reader must leave untouched when it fails.
    double origin[3] = {-1, -1, -1}, normal[3] = {-1, -1, -1};
    EXPECT_EQ(ZR_IPVWIZ_ask_plane_param(c.path, origin, normal), c.rc);
    const std::vector<double> o(origin, origin + 3), n(normal, normal + 3);
    // Filled outputs give origin (0,0,3) from plane(3) and normal (0,1,0).
    EXPECT_EQ(o, c.filled ? std::vector<double>({0, 0, 3}) : std::vector<double>({-1, -1, -1}));
    EXPECT_EQ(n, c.filled ? std::vector<double>({0, 1, 0}) : std::vector<double>({-1, -1, -1}));
  }
}

TEST_F(IpvEdit, WhatAFinishWritesIsWhatAnEditReadsBack) {
  // The wizard is built and loaded for a new run (argument 0), with no feature to read from.
  app = ZR_IPVWIZ_build_wizard(0);
  ZR_IPVWIZ_load_edit_values(app, 0, NULL_TAG);
  char feature[] = "", eye[] = "eye_a";
  app->askEllipseStep()->setEyellipse(feature, eye);
  app->askEllipseStep()->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(1));
  tag_t f[2] = {face(), face()};
  app->askIPGroup()->setIPOption(IP_OPTION_FACES);
  app->askIPGroup()->setIPGraphics(2, f);
  tag_t outer = curve(), hole = curve(), switchCurve = curve();
  const tag_t outerCollector = collector({outer});
  app->askSWGroup()->setSWGraphics(SW_OUTER_RIM, 1, &outer);
  app->askSWGroup()->setOuterRimCollector(outerCollector);
  app->askSWGroup()->setSWGraphics(SW_SEETHRU_HOLES, 1, &hole);
  static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP))
      ->setDefineSeeThrHoles(1);
  const double at[3] = {1.5, 2.5, 3.5};
  static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP))->setPointData(at);
  app->askAnalysisGroup()->setAnalysisOption(ZR_IPVWIZ_ANALYSIS_SWITCHES);
  app->askSSLGroup()->setSSLGraphics(SSL_PLANAR_CURVES, 1, &switchCurve);
  // Each output is on, with layer 30+i and colour 40+i.
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output)
    app->askDisplayGroup()->setDisplayOptions(output, 1, 30 + output, 40 + output);
  // onFinish writes the instance kz_zr_ipv1, which load then reads back into a fresh edit wizard.
  app->onFinish();
  ASSERT_TRUE(app->askFinishResult());

  load("kz_zr_ipv1");
  EXPECT_EQ(ruleName(), "kz_zr_ipv1");
  EXPECT_EQ(eyellipseName(), "eye_a");
  EXPECT_EQ(panelFaces(), std::vector<tag_t>(f, f + 2));
  tag_t c = NULL_TAG;
  app->askSWGroup()->askOuterRimCollector(&c);
  EXPECT_EQ(c, outerCollector);
  EXPECT_EQ(sw(SW_OUTER_RIM), std::vector<tag_t>{outer});
  EXPECT_EQ(sw(SW_SEETHRU_HOLES), std::vector<tag_t>{hole});
  double xyz[3];
  static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP))->askPointData(xyz);
  EXPECT_EQ(std::vector<double>(xyz, xyz + 3), std::vector<double>(at, at + 3));
  EXPECT_EQ(app->askAnalysisOption(), ZR_IPVWIZ_ANALYSIS_SWITCHES);
  EXPECT_EQ(ssl(SSL_PLANAR_CURVES), std::vector<tag_t>{switchCurve});
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output) {
    int onoff = -1, layer = -1, colour = -1;
    app->askDisplayGroup()->askDisplayOptions(output, &onoff, &layer, &colour);
    EXPECT_EQ(std::vector<int>({onoff, layer, colour}), std::vector<int>({1, 30 + output, 40 + output}));
  }
  // The display values are rows the instance is read back through, as the
  // options are.
  const tag_t inst = host::findRule(part, "kz_zr_ipv1")->tag;
  // back receives only the listed rows, each read through the integer reader.
  ZR_IPVWIZ_rule_data back;
  tessun::readRowsThrough<ZR_IPVWIZ_rule_data>(
      ZR_IPVWIZ_rule_rows(),
      {"analysis_type", "save_sw_vision_face", "layer_of_ss_vision_face", "color_of_sw_obstruction"},
      [&](const tessun::ParamRow<ZR_IPVWIZ_rule_data>& row) {
        return tessun::RuleValue(ZR_IPVWIZ_ask_rule_integer(inst, row.name));
      },
      &back);
  // display is indexed by output, then by on/off, layer or colour. save_sw_vision_face is
  // display[1][0] = 1, layer_of_ss_vision_face is display[3][1] = 30+3 = 33, and
  // color_of_sw_obstruction is display[0][2] = 40.
  EXPECT_EQ(back.analysisType, ZR_IPVWIZ_ANALYSIS_SWITCHES);
  EXPECT_EQ(back.display[1][0], 1);
  EXPECT_EQ(back.display[3][1], 33);
  EXPECT_EQ(back.display[0][2], 40);
}

}  // namespace ipvwiz_edit_loader_test
