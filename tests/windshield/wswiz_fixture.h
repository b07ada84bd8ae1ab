// The windshield vision zone wizard's tree built through its factories in a
// fresh part, loaded as a create run, with helpers that fill its groups and
// steps as the step dialogs would and read back the instance the output
// group writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "windshield/zr_wswiz_classes.h"
#include "windshield/zr_wswiz_load.h"
#include "windshield/zr_wswiz_writer.h"

namespace wswiz_fixture {

using Params = std::vector<std::pair<std::string, std::string>>;

// The choices of a run the fixture fills in.
struct WsRun {
  int standard = 0;
  int method = 0;
  int windshieldType = 0;
  bool wipedArea = true;
  int pattern = 0;
  bool leftSide = false;
};

class WswizTree : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override {
    drop();
    host::resetSession();
  }

  // A fresh part of the units and customer defaults, and a new tree.
  void start(int units = 0, const Params& defaults = {}) {
    drop();
    host::resetSession();
    for (const auto& [key, value] : defaults) host::session().customerDefaults[key] = value;
    part = host::newPart("windshield_part", units);
    KBL_init_part(part);
    build();
  }
  void drop() {
    if (app) OM_delete_object(app);
    app = nullptr;
  }
  // A new tree on the same part (the next run).
  void rebuild() {
    drop();
    build();
  }

  void build() {
    using namespace Corvane;
    app = ZR_WSWIZ_appFactory::object("Windshield Vision Zones", "Windshield Vision Zones", "", "");
    const char* intro[] = {"", ""};
    auto step = [&](WIZARD_step_group* g, WIZARD_step* s) { g->addStep(s); };
#define WSWIZ_GROUP(Class) Class##Factory::object(app, #Class, "", "", false)
#define WSWIZ_STEP(Class) Class##Factory::object(app, #Class, "", 0, 1, true, 2, intro, 2)
    WIZARD_step_group* groups[7] = {WSWIZ_GROUP(ZR_WSWIZ_wel_group),    WSWIZ_GROUP(ZR_WSWIZ_sd_group),
                                    WSWIZ_GROUP(ZR_WSWIZ_para_group),   WSWIZ_GROUP(ZR_WSWIZ_ws_group),
                                    WSWIZ_GROUP(ZR_WSWIZ_option_group), WSWIZ_GROUP(ZR_WSWIZ_display_group),
                                    WSWIZ_GROUP(ZR_WSWIZ_report_group)};
    step(groups[0], WSWIZ_STEP(ZR_WSWIZ_welcome_step));
    step(groups[1], WSWIZ_STEP(ZR_WSWIZ_standard_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_sae_vclass_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_fmvss_std_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_sae_eye_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_ece_method_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_ece_para_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_ece_point_step));
    step(groups[2], WSWIZ_STEP(ZR_WSWIZ_ece_feature_step));
    step(groups[3], WSWIZ_STEP(ZR_WSWIZ_windshield_step));
    step(groups[3], WSWIZ_STEP(ZR_WSWIZ_dark_band_step));
    step(groups[4], WSWIZ_STEP(ZR_WSWIZ_option_step));
    step(groups[5], WSWIZ_STEP(ZR_WSWIZ_display_step));
    step(groups[6], WSWIZ_STEP(ZR_WSWIZ_report_step));
#undef WSWIZ_GROUP
#undef WSWIZ_STEP
    for (WIZARD_step_group* g : groups) app->addGroup(g);
  }

  template <typename Step>
  Step* para(int index) {
    return ZR_WSWIZ_parameter_step<Step>(app, index);
  }
  Corvane::ZR_WIZ_design_step* stepAt(int group, int index) {
    return static_cast<Corvane::ZR_WIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(index));
  }
  Corvane::ZR_WSWIZ_display_group* output() { return ZR_WSWIZ_output_group(app); }

  // An object of the work part.
  tag_t object(int type, int subtype = 0, const char* name = "") {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.name = name;
    return host::addObject(part, e);
  }
  tag_t face() { return object(host::kTypeSolid, host::kSolidFace); }
  tag_t point() { return object(host::kTypePoint); }

  // An eyellipse instance of the work part with these parameters (a
  // standing one is written again).
  void eyellipse(const char* name, const std::vector<std::pair<const char*, const char*>>& params) {
    std::vector<const char*> names, values;
    for (const auto& [n, v] : params) {
      names.push_back(n);
      values.push_back(v);
    }
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_eyellipse", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
  }

  // How many windshield vision zone instances the part holds.
  std::size_t zoneInstances() {
    std::size_t n = 0;
    for (const host::RuleInstance& r : host::findPart(part)->rules)
      if (r.ruleClass == "%kz_zr_windshield_vision_zones") ++n;
    return n;
  }

  // A run's values as the steps would store them: the standard (with its
  // class, width, V points method and eyellipse), two windshield faces, a
  // tandem wiper with its pivot points and the output's toggles.
  void fill(const WsRun& r) {
    using namespace Corvane;
    ZR_WSWIZ_standard_group(app)->setStandard(r.standard);
    para<ZR_WSWIZ_sae_vclass_step>(0)->setVehicleType(2);
    para<ZR_WSWIZ_fmvss_std_step>(1)->setCarWidth(1);
    char feature[] = "";
    char eye[] = "eye1";
    char eec[] = "eec1";
    // The eyellipses the steps name, as the standard's steps list them: an
    // edit tells of one that is gone.
    eyellipse(eye, {{"Eyellipse_Vehicle_Class", r.standard == 1 ? "1" : "0"}, {"Population_Percentile", "0"}});
    eyellipse(eec, {{"Eyellipse_Ellipse_Form", "False"}, {"Eyellipse_Line_Form", "True"}});
    para<ZR_WSWIZ_sae_eye_step>(2)->setEyellipse(feature, eye);
    para<ZR_WSWIZ_ece_method_step>(3)->setVPointMethod(r.method);
    para<ZR_WSWIZ_ece_para_step>(4)->setECEParameters("1200", "-370", "650", "25");
    para<ZR_WSWIZ_ece_para_step>(4)->setleftside(r.leftSide);
    v1 = point();
    v2 = point();
    para<ZR_WSWIZ_ece_point_step>(5)->setECEVPoints(v1, v2);
    para<ZR_WSWIZ_ece_point_step>(5)->setleftside(r.leftSide);
    para<ZR_WSWIZ_ece_feature_step>(6)->setEyellipse(feature, eec);
    ZR_WSWIZ_ws_group* ws = ZR_WSWIZ_windshield_group(app);
    ws->setWindsheildType(r.windshieldType);
    faces = {face(), face()};
    ws->setWindshieldObjs(2, faces.data());
    curve = object(host::kTypeLine);
    ws->setDarkBandCurves(1, &curve);
    ws->setOffsetValue(20.0);
    ZR_WSWIZ_option_group* wiper = ZR_WSWIZ_wiper_group(app);
    wiper->setOptionParameters(r.wipedArea, r.pattern, 2.0, 500, 510, 480, 490, 170, 171, 90, 91, 10, 11);
    pivots[0] = point();
    pivots[1] = r.pattern == 2 ? NULL_TAG : point();
    wiper->setOptionPoints(pivots[0], pivots[1]);
    output()->setDisplayParameters(true, 2, true, 3, false, 4, false, 6, 5, 7);
  }

  // The create run's load, the values of `r` and the output group's apply.
  void write(const WsRun& r) {
    ZR_WSWIZ_load_parameters(app, 0, NULL_TAG);
    fill(r);
    output()->apply();
  }

  std::string ruleName() {
    char name[133];
    app->askRuleName(name);
    return name;
  }
  const host::RuleInstance* instance(const std::string& name) { return host::findRule(part, name.c_str()); }
  // The instance's parameters as written, in order.
  Params written(const std::string& name) {
    Params out;
    if (const host::RuleInstance* r = instance(name))
      for (const host::RuleParam& q : r->params) out.emplace_back(q.name, q.value);
    return out;
  }
  // The parameters from `first` up to (without) `end`.
  Params slice(const std::string& name, const char* first, const char* end) {
    Params all = written(name), out;
    bool in = false;
    for (const auto& p : all) {
      if (p.first == first) in = true;
      if (end && p.first == end) break;
      if (in) out.push_back(p);
    }
    return out;
  }
  static std::string tagText(tag_t t) { return std::to_string(t); }

  tag_t part = NULL_TAG;
  Corvane::ZR_WSWIZ_app* app = nullptr;
  tag_t v1 = NULL_TAG, v2 = NULL_TAG, curve = NULL_TAG;
  std::vector<tag_t> faces;
  tag_t pivots[2] = {NULL_TAG, NULL_TAG};
};

}  // namespace wswiz_fixture
