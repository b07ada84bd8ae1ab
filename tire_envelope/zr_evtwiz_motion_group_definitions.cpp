// The "Motion Path" group: its navigator node and, in its apply, the motion
// the user chose turned into wheel positions, the motion result and the
// work files in the temporary folder.
#include <string>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_articulation.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_motion.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"

namespace Corvane {

namespace {

constexpr int kMotionSelectionStep = 1;
constexpr int kMotionSpindleStep = 6;
constexpr int kMotionSpinLinesStep = 8;
constexpr int kMotionDriverStep = 9;

void motionCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

void motionError(const char* title, const char* text) {
  const char* lines[] = {text};
  mtErrorDialog(title, lines, 1);
}

// The spindle axis of a template: the part's first object of the
// template's axis name.
tag_t templateSpindleAxis(int templateType) {
  char* name = nullptr;
  if (templateType == 0)
    motionCheck(HK_ZR_MAC_SUSP_ask_nth_name(32, &name));
  else if (templateType == 1 || templateType == 2)
    motionCheck(HK_ZR_SLA_SUSP_ask_nth_name(32, &name));
  else if (templateType == 3)
    motionCheck(HK_ZR_FLA_SUSP_ask_nth_name(21, &name));
  if (!name) return NULL_TAG;
  tag_t axis = NULL_TAG;
  const int rc = HK_OBJ_cycle_by_name(name, &axis);
  SM_free(name);
  motionCheck(rc);
  return axis;
}

// What the driver step gives the generation.
struct DriverInputs {
  int graph = 0;
  bool xToY = true;
  double su = 0, sl = 0, ju = 0, jl = 0;
  int ns = 0, nj = 0;
  double jounce = 0, rebound = 0, roll = 0;
  int shockSteps = 0;
  double percent = 0, locationA = 0, locationB = 0;
  tag_t sketch = NULL_TAG;
  tag_t joint1 = NULL_TAG, joint2 = NULL_TAG;
};

DriverInputs driverInputs(ZR_EVTWIZ_driver_step* driver, bool fiveLink) {
  DriverInputs in;
  in.graph = driver->askGraphNo();
  if (fiveLink) {
    driver->askShockDriver(&in.jounce, &in.rebound, &in.shockSteps);
    in.roll = driver->askRollAngle();
  } else {
    driver->askSteering(&in.su, &in.sl, &in.ns);
    driver->askJouce(&in.ju, &in.jl, &in.nj);
  }
  in.percent = driver->askLocPercent();
  in.locationA = driver->askLocationA();
  in.locationB = driver->askLocationB();
  in.xToY = driver->askXtoY();
  in.sketch = in.graph == 5 ? driver->askSketch() : NULL_TAG;
  driver->askDriveJoints(&in.joint1, &in.joint2);
  return in;
}

// The five-link motion: the parallel jounce, the roll of side 1 and, when
// it succeeded, of side 2, and the drivers restored.
void runFiveLink(ZR_EVTWIZ_motion_group* group, ZR_EVTWIZ_driver_step* driver, const DriverInputs& in,
                 const char* spindleFile, const char* jointsFile, tag_t axis) {
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  m->five_link = 1;
  m->lower1 = m->upper1 = m->lower2 = m->upper2 = 0.0;
  m->jounce = in.jounce;
  m->rebound = in.rebound;
  // The jounce run lays out the positions; until then there are none.
  ZR_EVTWIZ_clear_positions(m);
  ZR_EVTWIZ_five_link_joints_s src{};
  if (group->askMotionOption() == 3) {
    src = ZR_EVTWIZ_five_link_template_joints();
  } else {
    int count = 0;
    tag_t* joints = nullptr;
    driver->askFLADrvJoints(&count, &joints);
    if (count < 4) {
      SM_free(joints);
      return;
    }
    src = ZR_EVTWIZ_five_link_scenario_joints(joints);
    SM_free(joints);
  }
  double travels[4] = {0, 0, 0, 0};
  ZR_EVTWIZ_run_five_link_jounce(spindleFile, jointsFile, axis, in.shockSteps, src, travels);
  double results[2] = {0, 0};
  if (ZR_EVTWIZ_run_five_link_roll(spindleFile, jointsFile, axis, 1, in.shockSteps, in.roll, travels[2], travels[3],
                                   src, results) == 0)
    ZR_EVTWIZ_run_five_link_roll(spindleFile, jointsFile, axis, 2, in.shockSteps, in.roll, travels[0], travels[1], src,
                                 results);
  ZR_EVTWIZ_restore_five_link_drivers(src);
}

// The driver step's generation. Returns false when nothing could be
// generated for want of its work files.
bool generateDriverMotion(ZR_EVTWIZ_motion_group* group, ZR_EVTWIZ_driver_step* driver) {
  const int option = group->askMotionOption();
  const bool fiveLink = (option == 2 || option == 3) && group->askTemplateType() == 3;
  const DriverInputs in = driverInputs(driver, fiveLink);
  // Both work files are made new for this generation; the helper tells the
  // user why when it cannot make one (no KZII_TMP_DIR among them).
  int counter = 0;
  std::string spindleFile, jointsFile;
  if (!ZR_EVTWIZ_create_work_file("spindle_file", &counter, &spindleFile) ||
      !ZR_EVTWIZ_create_work_file("joints_disp_file", &counter, &jointsFile))
    return false;
  if (option == 4 || (option == 2 && !fiveLink)) {
    auto* spindleStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(kMotionSpindleStep));
    ZR_EVTWIZ_run_two_driver_motion(spindleFile.c_str(), spindleStep ? spindleStep->askSpindle() : NULL_TAG,
                                    in.joint1, in.joint2, in.graph, in.xToY, in.su, in.sl, in.ns, in.ju, in.jl, in.nj,
                                    in.percent, in.locationA, in.locationB, in.sketch);
  } else if (option == 3 || option == 2) {
    tag_t axis = NULL_TAG;
    if (option == 3) {
      axis = templateSpindleAxis(group->askTemplateType());
    } else if (auto* spindleStep = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(kMotionSpindleStep))) {
      axis = spindleStep->askSpindle();
    }
    if (!axis) {
      motionError("Error", "Spindle Axis not found");
    } else if (!fiveLink) {
      ZR_EVTWIZ_run_two_driver_motion(spindleFile.c_str(), axis, in.joint1, in.joint2, in.graph, in.xToY, in.su, in.sl,
                                      in.ns, in.ju, in.jl, in.nj, in.percent, in.locationA, in.locationB, in.sketch);
    } else {
      runFiveLink(group, driver, in, spindleFile.c_str(), jointsFile.c_str(), axis);
    }
  }
  group->setMotionFile(spindleFile.c_str());
  group->setMotionOptionChanged(false);
  return true;
}

// An unsaved template scenario whose part has no scenario left is removed.
void removeUnsavedScenarioFolder(ZR_EVTWIZ_motion_group* group) {
  if (group->askScenarioSave() || !group->askScenarioTag()) return;
  int count = 0;
  char** scenarios = nullptr;
  motionCheck(HK_ZR_MOTION_locate_scenarios(PART_ask_name(CONTEXT_ask_work_part()), &count, &scenarios));
  for (int i = 0; i < count; ++i) SM_free(scenarios[i]);
  SM_free(scenarios);
  if (count > 0) return;
  motionCheck(HK_ZR_MOTION_remove_scenario_folder(group->askScenarioTag()));
  group->setScenarioTag(NULL_TAG);
}

// The motion step and its generation undone: the step not done, no
// positions, no work file, so that nothing of an earlier motion is taken
// for this one and the user stays on the step.
void forgetMotion(ZR_EVTWIZ_motion_group* group, ZR_EVTWIZ_design_step* step) {
  step->setStatus(false);
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  ZR_EVTWIZ_clear_positions(m);
  m->failed = 1;
  group->setMotionFile("");
  group->setMotionOptionChanged(true);
}

}  // namespace

void ZR_EVTWIZ_motion_group::apply() {
  auto* app = dynamic_cast<ZR_EVTWIZ_app*>(askApp());
  auto* current = dynamic_cast<ZR_EVTWIZ_design_step*>(getCurrentStep());
  if (!app || !current) return;
  const int stepIndex = getCurrentStepInt();
  char* name = nullptr;
  app->askEnvelopeName(&name);
  std::string envelope = name ? name : "";
  SM_free(name);
  if (!envelope.empty() && envelope[0] == '%') envelope.erase(0, 1);
  current->setStatus(true);
  try {
    if (stepIndex == kMotionSelectionStep || stepIndex == kMotionSpinLinesStep) {
      tag_t expression = NULL_TAG;
      motionCheck(ZR_create_step_exp(envelope.c_str(), "EVT_SEL", true, &expression));
    }
    if (stepIndex != kMotionDriverStep) return;
    auto* driver = dynamic_cast<ZR_EVTWIZ_driver_step*>(current);
    if (driver && driver->askSymCheck() && !generateDriverMotion(this, driver)) {
      forgetMotion(this, current);
      return;
    }
    removeUnsavedScenarioFolder(this);
  } catch (const Error::Exception& e) {
    e.report(ZR_EVTWIZ_MOTION_SOURCE, __LINE__);
    if (stepIndex == kMotionDriverStep) forgetMotion(this, current);
  }
}

bool ZR_EVTWIZ_motion_group::isAvailable() {
  WIZARD_app* app = askApp();
  auto* objects = app ? dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2)) : nullptr;
  if (!objects) return false;
  auto* step = dynamic_cast<ZR_EVTWIZ_design_step*>(objects->getStepAtIndex(objects->askDefinition() ? 4 : 2));
  return step && step->askStatus();
}

void ZR_EVTWIZ_motion_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  auto* motionStep = dynamic_cast<ZR_EVTWIZ_design_step*>(getStepAtIndex(0));
  auto* app = dynamic_cast<ZR_EVTWIZ_app*>(askApp());
  if (!motionStep || !motionStep->askStatus() || !app) return;
  char* name = nullptr;
  app->askEnvelopeName(&name);
  std::string envelope = name ? name : "";
  SM_free(name);
  if (!envelope.empty() && envelope[0] == '%') envelope.erase(0, 1);
  tag_t expression = NULL_TAG;
  if (!ZR_ask_step_exp_exist(envelope.c_str(), "EVT_SEL", &expression)) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
  (*objects)[0] = expression;
  *count = 1;
}

const char* ZR_EVTWIZ_motion_group::askChildNodeIcon(unsigned int) { return SM_string_copy("motion_path_sc.bmp"); }

char* ZR_EVTWIZ_motion_group::askChildNodeName(unsigned int) { return SM_string_copy("Motion Definition"); }

}  // namespace Corvane
