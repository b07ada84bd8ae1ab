// The "Motion Path" group: its navigator node and, in its apply, the motion
// the user chose turned into wheel positions, the motion result and the
// work files in the temporary folder.
#include <string>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/curve.h"
#include "host/groups.h"
#include "host/motion.h"
#include "host/select.h"
#include "host/spindle.h"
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

// The object a stored persistent handle names, 0 for none.
tag_t objectOfHandle(const char* handle) {
  if (!handle || !*handle) return NULL_TAG;
  tag_t object = NULL_TAG;
  const int rc = ZR_ask_handle_tag(handle, &object);
  if (rc == 630001) return NULL_TAG;
  motionCheck(rc);
  return object;
}

std::string stepText(void (ZR_EVTWIZ_spindle_step::*ask)(char**), ZR_EVTWIZ_spindle_step* step) {
  char* text = nullptr;
  (step->*ask)(&text);
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

// The spindle axis step's line, from its handle.
tag_t spindleStepAxis(ZR_EVTWIZ_motion_group* group) {
  auto* step = dynamic_cast<ZR_EVTWIZ_spindle_step*>(group->getStepAtIndex(kMotionSpindleStep));
  if (!step) return NULL_TAG;
  return objectOfHandle(stepText(&ZR_EVTWIZ_spindle_step::askSpindleHandle, step).c_str());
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
  const std::string axisName = name;
  SM_free(name);
  tag_t axis = NULL_TAG;
  motionCheck(HK_OBJ_cycle_by_name(axisName.c_str(), &axis));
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
  if (in.graph == 5) {
    char* handle = nullptr;
    driver->askSketchHandle(&handle);
    const std::string text = handle ? handle : "";
    SM_free(handle);
    in.sketch = objectOfHandle(text.c_str());
  }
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
  const bool made = ZR_EVTWIZ_create_work_file("spindle_file", &counter, &spindleFile) &&
                    ZR_EVTWIZ_create_work_file("joints_disp_file", &counter, &jointsFile);
  // Each is the run's own, removed when nothing refers to it any more.
  ZR_EVTWIZ_note_work_file(spindleFile);
  ZR_EVTWIZ_note_work_file(jointsFile);
  if (!made) return false;
  // The joints-displacement file this generation writes, which the listing
  // and the finish take; none for a motion that writes none.
  ZR_EVTWIZ_set_joints_file(fiveLink ? jointsFile : std::string());
  if (option == 4 || (option == 2 && !fiveLink)) {
    ZR_EVTWIZ_run_two_driver_motion(spindleFile.c_str(), spindleStepAxis(group), in.joint1, in.joint2, in.graph, in.xToY, in.su, in.sl, in.ns, in.ju, in.jl, in.nj,
                                    in.percent, in.locationA, in.locationB, in.sketch);
  } else if (option == 3 || option == 2) {
    tag_t axis = NULL_TAG;
    if (option == 3) {
      axis = templateSpindleAxis(group->askTemplateType());
    } else {
      axis = spindleStepAxis(group);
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

// The selection step's existing spindle file: its name kept as the motion
// file and, when it changed, one line per record from its wheel end to its
// spindle end in place of the lines an earlier file made. A file the host
// cannot read is reported as the position step reports it; the lines of
// the earlier file stay, and the file still counts as changed, its lines
// not made.
void applyExistingFile(ZR_EVTWIZ_motion_group* group) {
  auto* selection = dynamic_cast<ZR_EVTWIZ_selection_step*>(group->getStepAtIndex(kMotionSelectionStep));
  if (!selection) return;
  char* file = nullptr;
  selection->askSpindleFile(&file);
  const std::string path = file ? file : "";
  SM_free(file);
  group->setMotionFile(path.c_str());
  if (path.empty() || !selection->askExistingFileChanged()) return;
  int oldCount = 0;
  tag_t* old = nullptr;
  group->askSpindles(&oldCount, &old);
  const std::vector<tag_t> oldLines(old, old + (old ? oldCount : 0));
  SM_free(old);
  int count = 0;
  double* spindlePoints = nullptr;
  double* wheelPoints = nullptr;
  if (ZR_EVTWIZ_read_spindle_file(path.c_str(), 0, &count, &spindlePoints, &wheelPoints) == 0) {
    std::vector<tag_t> lines;
    std::vector<std::string> handles;
    try {
      for (int i = 0; i < count; ++i) {
        HK_CURVE_line_s line;
        for (int k = 0; k < 3; ++k) {
          line.start_point[k] = wheelPoints[3 * i + k];
          line.end_point[k] = spindlePoints[3 * i + k];
        }
        tag_t made = NULL_TAG;
        motionCheck(HK_CURVE_create_line(&line, &made));
        lines.push_back(made);
        if (i == 0) motionCheck(HK_OBJ_set_color(made, 5));
        char* handle = nullptr;
        motionCheck(ZR_ask_tag_handle(made, &handle));
        handles.emplace_back(handle ? handle : "");
        SM_free(handle);
      }
    } catch (...) {
      SM_free(spindlePoints);
      SM_free(wheelPoints);
      throw;
    }
    SM_free(spindlePoints);
    SM_free(wheelPoints);
    std::vector<const char*> texts;
    for (const std::string& h : handles) texts.push_back(h.c_str());
    group->setSpindles(static_cast<int>(lines.size()), lines.data());
    group->setSpindlesHandle(static_cast<int>(texts.size()), texts.data());
  } else {
    ZR_EVTWIZ_warn_unreadable_spindle_file();
    return;
  }
  for (tag_t line : oldLines)
    if (line) motionCheck(UPDATE_log_entity_to_delete(line));
  motionCheck(ZR_UTIL_fit_view(NULL_TAG, 1.0));
  selection->setExistingFileChanged(false);
  group->setMotionOptionChanged(false);
}

// The spindle lines step's lines written into a new spindle work file.
bool applySpindleLines(ZR_EVTWIZ_motion_group* group) {
  auto* step = dynamic_cast<ZR_EVTWIZ_spinlines_step*>(group->getStepAtIndex(kMotionSpinLinesStep));
  if (!step) return true;
  int counter = 0;
  std::string spindleFile;
  if (!ZR_EVTWIZ_create_work_file("spindle_file", &counter, &spindleFile)) return false;
  ZR_EVTWIZ_note_work_file(spindleFile);
  char* designHandle = nullptr;
  step->askSpindleDesignHandle(&designHandle);
  const std::string design = designHandle ? designHandle : "";
  SM_free(designHandle);
  int count = 0;
  char** handles = nullptr;
  step->askSpinLinesHandle(&count, &handles);
  std::vector<std::string> lineHandles;
  for (int i = 0; i < count; ++i) {
    lineHandles.emplace_back(handles[i] ? handles[i] : "");
    SM_free(handles[i]);
  }
  SM_free(handles);
  std::vector<tag_t> lines;
  for (const std::string& handle : lineHandles) lines.push_back(objectOfHandle(handle.c_str()));
  ZR_EVTWIZ_write_spindle_lines(spindleFile.c_str(), objectOfHandle(design.c_str()), step->askWheelEnd(), lines.data(),
                                static_cast<int>(lines.size()));
  group->setMotionOptionChanged(false);
  group->setMotionFile(spindleFile.c_str());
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
  ZR_EVTWIZ_set_joints_file(std::string());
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
      // What the two steps make (their step expression, the lines of a
      // spindle file) stays whole or goes back to this mark when a part of
      // it fails.
      tessun::InnerMark mark(nullptr, false);
      tag_t expression = NULL_TAG;
      motionCheck(ZR_create_step_exp(envelope.c_str(), "EVT_SEL", true, &expression));
      if (stepIndex == kMotionSelectionStep && askMotionOption() == 0) applyExistingFile(this);
      if (stepIndex == kMotionSpinLinesStep && !applySpindleLines(this)) current->setStatus(false);
      mark.keep();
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
