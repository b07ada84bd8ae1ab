// Cancelling a tire envelope run: the scenario left from a scenario step,
// the objects the run made deleted unless a rule uses them (the profile
// curves the user picked stay), the five step expressions and both File
// New objects gone; a cancelled edit keeps what the envelope rule uses.
// (The launch then undoes a cancelled create to its mark.)
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "host/error.h"
#include "host/filenew.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/motion.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/motion.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/undo.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace evtwiz_quit_test {

using namespace Corvane;

const char* const kStepKeys[] = {"EVT_OBJ", "EVT_CSYS", "EVT_PROF", "EVT_WHEEL", "EVT_SEL"};

class EvtwizQuit : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("chassis", 0);
    KBL_init_part(part);
    ZR_EVTWIZ_reset_module_state();
  }
  void TearDown() override { host::resetSession(); }

  tag_t point(double x) {
    const double xyz[3] = {x, 0, 0};
    tag_t t = NULL_TAG;
    EXPECT_EQ(HK_CURVE_create_point(xyz, &t), 0);
    return t;
  }
  static int liveFileNewObjects() {
    int n = 0;
    for (OM::Object* o : host::liveObjects())
      if (dynamic_cast<Vestibel::FileNewUiType*>(o)) ++n;
    return n;
  }
  // What the run left: its objects, step expressions, File New objects and
  // an open scenario on the driver step.
  ZR_EVTWIZ_app* runToDriverStep(int mode, const char* envelope, const std::vector<tag_t>& made) {
    app = testutil::buildEvtwizTree();
    app->setMode(mode);
    app->setEdit(mode == 1);
    app->setEnvelopeName(envelope);
    app->setCleanTags(static_cast<int>(made.size()), made.data());
    const std::string bare = envelope[0] == '%' ? envelope + 1 : envelope;
    for (const char* key : kStepKeys) {
      tag_t t = NULL_TAG;
      EXPECT_EQ(ZR_create_step_exp(bare.c_str(), key, false, &t), 0);
    }
    auto* partStep = dynamic_cast<ZR_EVTWIZ_part_step*>(app->getGroupAtIndex(1)->getStepAtIndex(0));
    auto* tireBodyStep = dynamic_cast<ZR_EVTWIZ_tirebody_step*>(app->getGroupAtIndex(5)->getStepAtIndex(0));
    partStep->SetFileNewUi(Vestibel::FileNewUiTypeFactory::Create());
    tireBodyStep->SetFileNewUi(Vestibel::FileNewUiTypeFactory::Create());
    auto* motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(3));
    motion->setMotionOption(3);
    motion->setMasterPartTag(part);
    tag_t scenario = host::newPart("suspension_sim", 0, false);
    host::openScenario(scenario, "suspension_sim");
    app->setCurrentStepAt(3, 9);
    return app;
  }
  void expectRunCleanedUp(const char* bare) {
    auto* partStep = dynamic_cast<ZR_EVTWIZ_part_step*>(app->getGroupAtIndex(1)->getStepAtIndex(0));
    auto* tireBodyStep = dynamic_cast<ZR_EVTWIZ_tirebody_step*>(app->getGroupAtIndex(5)->getStepAtIndex(0));
    EXPECT_EQ(partStep->GetFileNewUi(), nullptr);
    EXPECT_EQ(tireBodyStep->GetFileNewUi(), nullptr);
    EXPECT_EQ(liveFileNewObjects(), 0);
    for (const char* key : kStepKeys) {
      tag_t t = NULL_TAG;
      EXPECT_FALSE(ZR_ask_step_exp_exist(bare, key, &t)) << key;
    }
    SFMOD_scen_ui_s* ui = nullptr;
    ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
    EXPECT_EQ(ui, nullptr);
    EXPECT_EQ(CONTEXT_ask_root_part(), part);
  }

  tag_t part = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
};

TEST_F(EvtwizQuit, ACancelledCreateDeletesWhatTheRunMadeButTheProfileCurvesPicked) {
  const tag_t picked = point(1);  // a profile curve the user picked
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Tire_Envelope", &mark), 0);
  const nlohmann::json before = host::partToJson(*host::findPart(part));
  const tag_t made1 = point(2), made2 = point(3), csys = point(4);
  runToDriverStep(0, "%Tire_Envelope_7", {made1, made2, csys});
  auto* objects = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  objects->setDefinition(1);
  objects->setProfileCurves(1, &picked);
  objects->setTireCSYS(csys);
  auto* profile = dynamic_cast<ZR_EVTWIZ_profile_step*>(app->getGroupAtIndex(2)->getStepAtIndex(3));
  profile->setStatus(true);
  profile->setProfileOption(0);

  app->onQuit(false);

  expectRunCleanedUp("Tire_Envelope_7");
  EXPECT_NE(host::findObject(picked), nullptr);
  for (tag_t t : {made1, made2, csys}) EXPECT_EQ(host::findObject(t), nullptr) << t;
  // The step expressions and objects the run made are gone again.
  EXPECT_EQ(host::partToJson(*host::findPart(part)), before);
  OM_delete_object(app);
}

TEST_F(EvtwizQuit, ACancelledEditDeletesOnlyWhatNoRuleUses) {
  const tag_t profileCurve = point(1), csys = point(2), unused = point(3), usedElsewhere = point(4);
  const char* names[] = {"evt_obj_group_profilecurves", "evt_obj_group_tirecsys"};
  const std::string curves = "{" + std::to_string(profileCurve) + "}";
  const std::string frame = "{" + std::to_string(csys) + "}";
  const char* values[] = {curves.c_str(), frame.c_str()};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "Tire_Envelope_2", "%test", 2, names, values), 0);
  const char* otherNames[] = {"objs"};
  const std::string other = "{" + std::to_string(usedElsewhere) + "}";
  const char* otherValues[] = {other.c_str()};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "bracket", "%test", 1, otherNames, otherValues), 0);
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Tire_Envelope", &mark), 0);
  const tag_t study = host::newPart("tire_study", 0, false);
  runToDriverStep(1, "Tire_Envelope_2", {profileCurve, csys, unused, usedElsewhere});
  auto* objects = dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2));
  objects->setProfileCurves(1, &profileCurve);
  objects->setTireCSYS(csys);

  app->onQuit(false);

  expectRunCleanedUp("Tire_Envelope_2");
  EXPECT_NE(host::findObject(profileCurve), nullptr);
  EXPECT_NE(host::findObject(csys), nullptr);
  EXPECT_NE(host::findObject(usedElsewhere), nullptr);
  EXPECT_EQ(host::findObject(unused), nullptr);
  // An edit is not undone: what it made beside its objects stays.
  EXPECT_NE(host::findPart(study), nullptr);
  OM_delete_object(app);
}

TEST_F(EvtwizQuit, AnEmptyCleanUpListDeletesNothing) {
  const tag_t kept = point(1);
  runToDriverStep(1, "Tire_Envelope_4", {});
  app->setCurrentStepAt(4, 0);  // no scenario step: the scenario stays open
  app->onQuit(false);
  EXPECT_NE(host::findObject(kept), nullptr);
  SFMOD_scen_ui_s* ui = nullptr;
  ASSERT_EQ(SFMOD_ask_scen_ui(&ui), 0);
  EXPECT_NE(ui, nullptr);
  EXPECT_EQ(liveFileNewObjects(), 0);
  OM_delete_object(app);
}

// A deletion the host refuses is undone to its own temporary mark, which
// goes too, and the host's code reaches the launch.
TEST_F(EvtwizQuit, AFailedDeletionLeavesTheObjectsAndPassesTheHostsCodeOn) {
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Tire_Envelope", &mark), 0);
  const tag_t made1 = point(2), made2 = point(3);
  runToDriverStep(1, "Tire_Envelope_5", {made1, made2});
  host::armFault({"HK_OBJ_delete_array_of_objects", 777});
  int code = 0;
  try {
    app->onQuit(false);
  } catch (const Corvane::Error::Exception& e) {
    code = e.askCode();
  }
  EXPECT_EQ(code, 777);
  EXPECT_NE(host::findObject(made1), nullptr);
  EXPECT_NE(host::findObject(made2), nullptr);
  EXPECT_EQ(UNDO_KZ_ask_next_mark(mark), 0);
  OM_delete_object(app);
}

}  // namespace evtwiz_quit_test
