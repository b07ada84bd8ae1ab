// The clearance set-up of a tire envelope finish: the "TIRE_ENVELOPE"
// dataset of the swept body against the components and solids with their
// zones, the displaced "TIRE_BODY" dataset of the moving tire body, old
// datasets replaced, the browser opened on the result, and a failure rolled
// back to the dataset's own mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/clearance.h"
#include "host/internal/clearance.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/motion.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace evtwiz_clearance_setup_test {

using namespace Corvane;
namespace fs = std::filesystem;

class EvtClearance : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(work);
    app = testutil::buildEvtwizTree();
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    app->setVehicleCsys(origin, matrix);
    app->setEnvelopeName("%Tire_Envelope_0");
    ZR_EVTWIZ_current_app = app;
    spindleFile = (fs::temp_directory_path() / ("evtwiz_clearance_" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream(spindleFile) << "1000 800 300 1000 700 300\n1000 800 350 1000 700 330\n";
    dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3))->setMotionFile(spindleFile.c_str());
    welcome()->setClearanceBrowser(true);
    fender = body("FENDER_COMP", host::kTypeComponent);
    liner = body("LINER_COMP", host::kTypeComponent);
    frame = body("FRAME", host::kTypeSolid);
  }
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    OM_delete_object(app);
    host::resetSession();
    fs::remove(spindleFile);
  }
  ZR_EVTWIZ_wel_group* welcome() { return dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0)); }
  tag_t body(const char* name, int type) {
    host::Entity e;
    e.type = type;
    e.name = name;
    return host::addObject(work, e);
  }
  // The envelope rule with the swept body its class built.
  tag_t envelopeRule() {
    const tag_t swept = body("ENVELOPE_BODY", host::kTypeSolid);
    host::RuleInstance r;
    r.tag = host::newTag();
    r.name = "%Tire_Envelope_0";
    r.ruleClass = "%kz_zr_evt_envelope";
    r.parent = "root:";
    r.outputs.push_back({"target_obj_tag", std::to_string(swept)});
    host::findPart(work)->rules.push_back(r);
    return swept;
  }
  // A tire body component of a part with one component below it.
  tag_t tireComponent() {
    const tag_t tire = host::newPart("tire_body", PART_UNITS_MM, false);
    host::Entity c;
    c.type = host::kTypeComponent;
    c.name = "tire_body";
    c.occurrenceOf = tire;
    c.data = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const tag_t inst = host::addObject(work, c);
    auto* obj = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
    obj->setDefinition(1);
    dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5))->setMovingCompInstTag(inst);
    return inst;
  }
  void choose(std::vector<tag_t> comps, std::vector<tag_t> solids, std::vector<double> zones) {
    auto* clearance = dynamic_cast<ZR_EVTWIZ_clearance_group*>(app->getGroupAtIndex(6));
    clearance->setCompObjs(static_cast<int>(comps.size()), comps.data());
    clearance->setSolidObjs(static_cast<int>(solids.size()), solids.data());
    dynamic_cast<ZR_EVTWIZ_zone_step*>(app->getGroupAtIndex(6)->getStepAtIndex(1))
        ->setClearanceZoneOffset(static_cast<int>(zones.size()), zones.data());
  }
  // The work part's datasets by name.
  std::vector<const host::Entity*> datasets() {
    std::vector<const host::Entity*> out;
    for (const auto& [tag, o] : host::findPart(work)->objects)
      if (o.type == ZR_TYPE_CLEARANCE_DATASET) out.push_back(&o);
    return out;
  }
  static std::string property(const host::Entity* e, const std::string& name) {
    for (const auto& [key, value] : e->properties)
      if (key == name) return value;
    return "<none>";
  }
  // The formula of the expression object a dataset names by its tag.
  std::string formula(const std::string& tag) {
    const host::Entity* e = host::findObject(static_cast<tag_t>(std::stoul(tag)));
    return e ? host::findPart(work)->expressions.at(e->name).formula : "<none>";
  }
  tag_t work = NULL_TAG, fender = NULL_TAG, liner = NULL_TAG, frame = NULL_TAG;
  std::string spindleFile;
  ZR_EVTWIZ_app* app = nullptr;
};

std::string list(std::vector<tag_t> tags) {
  std::string text;
  for (std::size_t i = 0; i < tags.size(); ++i) text += (i ? " " : "") + std::to_string(tags[i]);
  return text;
}

TEST_F(EvtClearance, NothingChosenOpensAnEmptyBrowser) {
  host::addClearanceDataset(work, "TIRE_BODY");
  ZR_EVTWIZ_setup_clearance(app);
  EXPECT_EQ(datasets().size(), 1u);
  ASSERT_NE(CLNAV_ask_current_navigator(), nullptr);
  EXPECT_EQ(CLNAV_ask_current_navigator()->dataset, NULL_TAG);
}

TEST_F(EvtClearance, TheEnvelopeIsCheckedAgainstTheChosenObjects) {
  welcome()->setMotionEnvelope(true);
  const tag_t swept = envelopeRule();
  const tag_t oldOne = host::addClearanceDataset(work, "TIRE_ENVELOPE");
  const tag_t otherCase = host::addClearanceDataset(work, "Tire_Envelope");
  choose({fender, liner}, {frame}, {12.0, 8.0});
  ZR_EVTWIZ_setup_clearance(app);
  EXPECT_EQ(host::findObject(oldOne), nullptr);
  EXPECT_NE(host::findObject(otherCase), nullptr);
  std::vector<const host::Entity*> made;
  for (const host::Entity* e : datasets())
    if (e->name == "TIRE_ENVELOPE") made.push_back(e);
  ASSERT_EQ(made.size(), 1u);
  const host::Entity* d = made[0];
  EXPECT_EQ(property(d, "mode"), "3");
  EXPECT_EQ(formula(property(d, "default_zone")), "8.000000");
  EXPECT_EQ(property(d, "list1"), list({swept}));
  EXPECT_EQ(property(d, "list2"), list({fender, liner, frame}));
  EXPECT_EQ(formula(property(d, "zone:" + std::to_string(fender))), "12.000000");
  EXPECT_EQ(property(d, "zone:" + std::to_string(liner)), "<none>");
  EXPECT_TRUE(testutil::events("clearance_analysis").size() >= 1u);
  ASSERT_NE(CLNAV_ask_current_navigator(), nullptr);
  EXPECT_EQ(CLNAV_ask_current_navigator()->dataset, d->tag);
  EXPECT_EQ(CLNAV_ask_current_navigator()->analyses, 1);
}

TEST_F(EvtClearance, AFinishThatWroteNoEnvelopeChecksNoEnvelope) {
  // The finish's rule could not be written: no instance, so no body.
  welcome()->setMotionEnvelope(true);
  choose({fender}, {frame}, {4.0});
  ZR_EVTWIZ_setup_clearance(app);
  EXPECT_TRUE(datasets().empty());
  EXPECT_EQ(CLNAV_ask_current_navigator(), nullptr);
  EXPECT_TRUE(testutil::events("exception").empty());
}

TEST_F(EvtClearance, TheMovingTireBodyGetsADisplacedDataset) {
  const tag_t tire = tireComponent();
  choose({fender}, {}, {});
  ZR_EVTWIZ_setup_clearance(app);
  ASSERT_EQ(datasets().size(), 1u);
  const host::Entity* d = datasets()[0];
  EXPECT_EQ(d->name, "TIRE_BODY");
  EXPECT_EQ(d->subtype, ZR_CLEARANCE_DISPLACED);
  // One configuration per spindle record, the first the design position.
  const std::vector<host::ClearanceConfiguration> configurations = host::clearanceConfigurations(*d);
  ASSERT_EQ(configurations.size(), 2u);
  EXPECT_EQ(configurations[0].name, "LOAD 1");
  // The design wheel end goes to each record's wheel end.
  const double design[3] = {1000, 800, 300}, raised[3] = {1000, 800, 350};
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 3; ++r) {
      const double* m = configurations[c].matrix;
      const double at = m[4 * r] * design[0] + m[4 * r + 1] * design[1] + m[4 * r + 2] * design[2] + m[4 * r + 3];
      EXPECT_NEAR(at, c == 0 ? design[r] : raised[r], 1e-9);
    }
  EXPECT_EQ(formula(property(d, "default_zone")), "1.000000");
  EXPECT_EQ(property(d, "list1"), list({tire}));
  EXPECT_EQ(property(d, "list2"), list({fender}));
  EXPECT_EQ(property(d, "moving"), list({tire}));
  EXPECT_EQ(formula(property(d, "zone:" + std::to_string(fender))), "1.000000");
  EXPECT_EQ(CLNAV_ask_current_navigator()->dataset, d->tag);
}

TEST_F(EvtClearance, AnEditKeepsTheCopyItHas) {
  tireComponent();
  choose({fender}, {}, {4.0});
  host::Entity copy;
  copy.type = host::kTypeComponent;
  copy.name = "ROLL_MOVING_COMP_COPY_0";
  host::addObject(work, copy);
  // In an edit the copy the part holds serves: no copy is asked for.
  app->setMode(1);
  host::Fault f;
  f.call = "ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp";
  f.code = 777002;
  host::armFault(f);
  ZR_EVTWIZ_setup_clearance(app);
  EXPECT_EQ(datasets().size(), 1u);
  // A create always copies: the fault fires there.
  app->setMode(0);
  EXPECT_THROW(ZR_EVTWIZ_setup_clearance(app), Corvane::Error::Exception);
}

TEST_F(EvtClearance, AFailureInADatasetIsRolledBackToItsMark) {
  tireComponent();
  welcome()->setMotionEnvelope(true);
  envelopeRule();
  choose({fender}, {frame}, {4.0});
  host::Fault f;
  f.call = "ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp";
  f.code = 777001;
  host::armFault(f);
  EXPECT_THROW(ZR_EVTWIZ_setup_clearance(app), Corvane::Error::Exception);
  // The envelope's dataset stays; what the tire body's began is gone.
  ASSERT_EQ(datasets().size(), 1u);
  EXPECT_EQ(datasets()[0]->name, "TIRE_ENVELOPE");
  bool reported = false;
  for (const auto& e : testutil::events("exception"))
    reported = reported || (e["exception"] == 777001 && e["file"] == "zr_evtwiz_app_definitions");
  EXPECT_TRUE(reported);
}

}  // namespace evtwiz_clearance_setup_test
