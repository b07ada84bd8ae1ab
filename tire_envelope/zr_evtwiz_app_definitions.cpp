// The tire envelope application: its wizard loop, the Next and Back rules
// that skip the steps a choice makes useless, the clean-up of a cancelled
// run and of the geometry the run made.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/filesystem.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "host/undo.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_envelope_rule.h"
#include "tire_envelope/zr_evtwiz_listing.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_scenario.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_steps.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace Corvane {

namespace {

constexpr const char* kAppSource = "zr_evtwiz_app_definitions";

// The groups by index, and the steps the navigation names.
enum NavGroup { kNavWelcome, kNavStudy, kNavObject, kNavMotion, kNavEnvelope, kNavTireBody, kNavClearance, kNavFinish };
// The CSYS and wheel options steps of the object definition group, and the
// radial angle step of the envelope options group.
constexpr int kNavCsysStep = 2;
constexpr int kNavWheelStep = 4;
constexpr int kNavAngleStep = 1;
enum NavMotionStep {
  kNavMotionPath,
  kNavSelection,
  kNavTemplate,
  kNavTemplate2,
  kNavOption,
  kNavStabilizer,
  kNavSpindleAxis,
  kNavChoose,
  kNavSpindleLines,
  kNavDriver
};

// The wizard loop's row: the window size for the run, and a finish that
// ends the loop whatever it achieved (the finish reports its own failure).
const ZR_WIZ_app::LoopPolicy kEvtLoop = {false, 150, 16, 0, 0, false, true, true};

template <class T>
T* navGroup(const WIZARD_app* app, int index) {
  return dynamic_cast<T*>(app->getGroupAtIndex(index));
}

template <class T>
T* navStep(const WIZARD_app* app, int group, int step) {
  WIZARD_step_group* g = app->getGroupAtIndex(group);
  return g ? dynamic_cast<T*>(g->getStepAtIndex(step)) : nullptr;
}

// The last step of the motion group for a motion option.
int lastMotionStepOf(int option) { return option == 0 ? kNavSelection : option == 1 ? kNavSpindleLines : kNavDriver; }

// Destroys a step's File New dialog object, if it holds one, and clears the
// reference.
template <class Step>
void dropFileNewObject(Step* step) {
  if (!step) return;
  Vestibel::FileNewUiType* fileNew = step->GetFileNewUi();
  if (!fileNew) return;
  OM_delete_object(reinterpret_cast<OM::Object*>(fileNew));
  step->SetFileNewUi(nullptr);
}

// Deletes objects inside a temporary unnamed undo mark, which is deleted
// again so that the deletion joins the user's current undo step. A failed
// deletion is undone to the mark before its error passes on. A mark that
// cannot be set is reported and nothing is deleted (one that cannot be
// deleted is reported too): the objects stay as leftovers rather than the
// run's work, the envelope a finish has just written among it, being undone
// for them.
void deleteInTemporaryMark(const std::vector<tag_t>& objects) {
  if (objects.empty()) return;
  const int mark = ZR_EVTWIZ_set_temporary_mark(kAppSource, __LINE__);
  if (mark == 0) return;
  if (int rc = HK_OBJ_delete_array_of_objects(static_cast<int>(objects.size()), objects.data())) {
    tessun::releaseQuietly([&] {
      (void)UNDO_KZ_undo_to_mark(mark, nullptr);
      (void)UNDO_KZ_delete_to_mark(mark, nullptr);
    });
    ERROR_raise(rc);
  }
  ZR_EVTWIZ_end_temporary_mark(mark, kAppSource, __LINE__);
}

// The objects a list parameter of the envelope rule names; none when the
// parameter is missing.
std::vector<tag_t> envelopeRuleObjects(const char* format, const std::string& name, bool firstOnly) {
  char path[512];
  std::snprintf(path, sizeof path, format, name.c_str());
  int count = 0;
  tag_t* objects = nullptr;
  std::vector<tag_t> out;
  if (ZR_RL_ask_objs_list(path, &count, &objects) == 0 && objects)
    out.assign(objects, objects + (firstOnly && count > 0 ? 1 : count));
  SM_free(objects);
  return out;
}

std::vector<tag_t> takeTags(int count, tag_t* tags) {
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

bool tagHeld(const std::vector<tag_t>& tags, tag_t tag) {
  return ZR_is_tag_in_list(tags.data(), static_cast<int>(tags.size()), tag);
}

// Whether a finish may write the envelope: in an edit whose motion could
// not be made again (its generation failed and left no motion file), the
// envelope would be written without the motion it has stored, so the
// wizard stays open and the user is told why.
bool keepsItsMotion(ZR_EVTWIZ_app* app) {
  if (!app->isEdit() || !navGroup<ZR_EVTWIZ_wel_group>(app, kNavWelcome)->askMotionEnvelope()) return true;
  auto* motion = navGroup<ZR_EVTWIZ_motion_group>(app, kNavMotion);
  if (motion->askMotionOption() == 4) return true;
  char* file = nullptr;
  motion->askMotionFile(&file);
  const bool hasFile = file && *file;
  SM_free(file);
  if (hasFile) return true;
  char* name = nullptr;
  app->askEnvelopeName(&name);
  const std::string parent = "Root:" + std::string(name ? name : "") + ":";
  SM_free(name);
  // The motion file the envelope names, if any.
  if (!ZR_RL_ask_rule_exist(parent.c_str(), "motion_file")) return true;
  char* stored = nullptr;
  const int rc = ZR_RL_ask_string((parent + "motion_file:").c_str(), &stored);
  const tessun::HostString storedHeld(stored);
  if (rc) ERROR_raise(rc);
  if (!stored || !*stored) return true;
  const char* lines[] = {"The motion of the envelope could not be generated again.",
                         "Define the motion again, or cancel to keep the envelope as it was."};
  mtWarningDialog("Tire Envelope", lines, 2);
  return false;
}

}  // namespace

int ZR_EVTWIZ_app::doWizard() {
  LoopHooks hooks;
  // Finish never writes a wheel value the wheel options step refuses (its
  // Next stays unavailable): the step tells its range again, and the user
  // is taken to it. Nor radial angles the radial angle step was left with
  // refused: the step opens on them with its check's message. An edit that
  // lost its motion stays open too. Only the steps the user's choices lead
  // through are checked: the wheel centreline shift is the object
  // definition group's, which the CSYS step shows for a tire of bodies.
  hooks.readyToFinish = [this](WIZARD_step*) {
    const std::vector<WIZARD_step*> road = roadOf(this, [this](WIZARD_step* step) { return stepAfter(step); });
    auto onRoad = [this, &road](int group, int step) -> WIZARD_step* {
      WIZARD_step* at = navStep<WIZARD_step>(this, group, step);
      return std::find(road.begin(), road.end(), at) != road.end() ? at : nullptr;
    };
    WIZARD_step* wheelOnRoad = onRoad(kNavObject, kNavWheelStep);
    WIZARD_step* shiftShown = wheelOnRoad ? wheelOnRoad : onRoad(kNavObject, kNavCsysStep);
    auto* wheel = navStep<ZR_EVTWIZ_wheel_step>(this, kNavObject, kNavWheelStep);
    if (wheel && shiftShown && !ZR_EVTWIZ_wheel_values_hold(wheel, wheelOnRoad != nullptr)) {
      setCurrentStep(shiftShown);
      return false;
    }
    if (onRoad(kNavEnvelope, kNavAngleStep) && !ZR_EVTWIZ_radial_angles_hold()) {
      setCurrentStepAt(kNavEnvelope, kNavAngleStep);
      return false;
    }
    return keepsItsMotion(this);
  };
  return runStepLoop(kEvtLoop, hooks);
}

void ZR_EVTWIZ_app::leaveScenario() {
  auto* motion = navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion);
  ZR_EVTWIZ_leave_scenario(CONTEXT_ask_root_part(), motion ? motion->askMasterPartTag() : NULL_TAG);
}

void ZR_EVTWIZ_app::backFromTireBody() {
  decrementGroup();
  if (getCurrentGroup()->isAvailable()) {
    getCurrentGroup()->setCurrentStepInt(2);
    return;
  }
  decrementGroup();
  getCurrentGroup()->setCurrentStepInt(
      lastMotionStepOf(navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion)->askMotionOption()));
}

void ZR_EVTWIZ_app::onNext() {
  WIZARD_step_group* group = getCurrentGroup();
  if (!group) return;
  const int g = group->askIndex();
  if (g < kNavWelcome || g >= kNavFinish) {
    WIZARD_app::onNext();
    return;
  }
  if (group->askReadyForApply()) group->apply();
  WIZARD_step* step = group->getCurrentStep();
  const int s = group->getCurrentStepInt();
  // What Next does on its way, and the checks that keep the user on the
  // step; the step it then leads to is stepAfter's.
  bool leavesScenario = false;
  switch (g) {
    case kNavStudy:
      if (s == 0) dropFileNewObject(navStep<ZR_EVTWIZ_part_step>(this, kNavStudy, 0));
      break;
    case kNavObject:
      // A profile of one point or none: back to the step that gives it.
      if ((s == 2 || s == 4) && ZR_EVTWIZ_ask_profile_table()->num_profile_points <= 1) {
        group->decrementStep();
        return;
      }
      break;
    case kNavMotion:
      if (s != kNavDriver) break;
      if (!navStep<ZR_EVTWIZ_driver_step>(this, kNavMotion, kNavDriver)->askSymCheck()) return;
      if (navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion)->askMotionOption() == 0) break;
      leavesScenario = true;
      // A failed articulation keeps the user on the driver step once.
      if (ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results(); results->failed) {
        results->failed = 0;
        leaveScenario();
        return;
      }
      break;
    case kNavTireBody:
      if (s == 0) dropFileNewObject(navStep<ZR_EVTWIZ_tirebody_step>(this, kNavTireBody, 0));
      break;
    default:
      break;
  }
  if (WIZARD_step* next = stepAfter(step)) {
    setCurrentStep(next);
    next->askGroup()->setCurrentStepInt(next->askIndex());
  }
  if (leavesScenario) leaveScenario();
}

WIZARD_step* ZR_EVTWIZ_app::stepAfter(WIZARD_step* step) {
  WIZARD_step_group* group = step ? step->askGroup() : nullptr;
  if (!group) return nullptr;
  const int g = group->askIndex();
  if (g < kNavWelcome || g >= kNavFinish) return ZR_WIZ_app::stepAfter(step);
  const int s = step->askIndex();
  auto* welcome = navGroup<ZR_EVTWIZ_wel_group>(this, kNavWelcome);
  const bool clearanceBrowser = welcome->askClearanceBrowser();
  // Either welcome choice leads through the steps; neither, straight to the
  // finish.
  const bool either = welcome->askMotionEnvelope() || clearanceBrowser;
  auto at = [this](int toGroup, int toStep) { return navStep<WIZARD_step>(this, toGroup, toStep); };
  switch (g) {
    case kNavWelcome:
      if (s == 0) return either ? at(kNavWelcome, 1) : at(kNavFinish, 0);
      return s == 1 ? at(kNavStudy, 0) : nullptr;
    case kNavStudy:
      if (s == 0 && navGroup<ZR_EVTWIZ_study_group>(this, kNavStudy)->askPartOption() != 0) return at(kNavStudy, 1);
      return at(kNavObject, 0);
    case kNavObject:
      if (s == 0) return at(kNavObject, navGroup<ZR_EVTWIZ_obj_group>(this, kNavObject)->askDefinition() == 1 ? 3 : 1);
      if (s == 1 || s == 3) return at(kNavObject, s + 1);
      return s == 2 || s == kNavWheelStep ? at(kNavMotion, 0) : nullptr;
    case kNavMotion: {
      const int option = navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion)->askMotionOption();
      // Leaving the motion group as the welcome choices say.
      WIZARD_step* leave = either ? at(kNavEnvelope, 0) : at(kNavFinish, 0);
      switch (s) {
        case kNavMotionPath:
          return at(kNavMotion, option == 1 ? kNavSpindleLines : kNavSelection);
        case kNavSelection:
          if (option == 0) return leave;
          if (option == 1) return at(kNavMotion, kNavSpindleLines);
          if (option == 2) return at(kNavMotion, kNavSpindleAxis);
          return option == 3 || option == 4 ? at(kNavMotion, kNavTemplate) : nullptr;
        case kNavTemplate:
        case kNavTemplate2:
          return at(kNavMotion, s + 1);
        case kNavOption:
          return at(kNavMotion, navStep<ZR_EVTWIZ_option_step>(this, kNavMotion, kNavOption)->askUseStabBar()
                                    ? kNavStabilizer
                                    : kNavDriver);
        case kNavStabilizer:
        case kNavChoose:
          return at(kNavMotion, kNavDriver);
        case kNavSpindleAxis: {
          int count = 0;
          tag_t* joints = nullptr;
          if (int rc = HK_ZR_MOTION_ask_articulation_drive_joints(&count, &joints)) ERROR_raise(rc);
          SM_free(joints);
          return at(kNavMotion, count > 2 ? kNavChoose : kNavDriver);
        }
        case kNavSpindleLines:
          return leave;
        case kNavDriver:
          // The spindle file's driver step is the group's last.
          return option == 0 ? at(kNavMotion, kNavDriver + 1) : leave;
        default:
          return nullptr;
      }
    }
    case kNavEnvelope: {
      if (s == 0 || s == 1) return at(kNavEnvelope, s + 1);
      if (s != 2) return nullptr;
      if (!clearanceBrowser) return at(kNavFinish, 0);
      if (navGroup<ZR_EVTWIZ_obj_group>(this, kNavObject)->askDefinition() == 1) return at(kNavTireBody, 0);
      // A tire of bodies needs its tire body only for offsets that are on
      // and not all zero.
      bool offsets = false;
      if (navStep<ZR_EVTWIZ_offset_step>(this, kNavEnvelope, 2)->askEnvelopeOffset()) {
        const ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
        for (int i = 0; i < table->num_sections && !offsets; ++i)
          for (int k = 0; k < table->num_offset_values[i] && !offsets; ++k)
            offsets = table->offset_values[i][k] > 1e-10;
      }
      return at(kNavTireBody, offsets ? 0 : 1);
    }
    case kNavTireBody:
      return s == 0 ? at(kNavTireBody, 1) : s == 1 ? at(kNavClearance, 0) : nullptr;
    case kNavClearance:
      return s == 0 ? at(kNavClearance, 1) : s == 1 ? at(kNavFinish, 0) : nullptr;
    default:
      return nullptr;
  }
}

void ZR_EVTWIZ_app::onBack() {
  WIZARD_step_group* group = getCurrentGroup();
  if (!group) return;
  const int g = group->askIndex();
  const int s = group->getCurrentStepInt();
  auto* welcome = navGroup<ZR_EVTWIZ_wel_group>(this, kNavWelcome);
  const int definition = navGroup<ZR_EVTWIZ_obj_group>(this, kNavObject)->askDefinition();
  const int option = navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion)->askMotionOption();
  auto backTo = [this](int step) { getCurrentGroup()->setCurrentStepInt(step); };
  switch (g) {
    case kNavWelcome:
      if (s == 1) group->decrementStep();
      break;
    case kNavStudy:
      if (s == 0) {
        decrementGroup();
        backTo(1);
      } else if (s == 1) {
        group->decrementStep();
      }
      break;
    case kNavObject:
      if (s == 0) {
        decrementGroup();
        backTo(navGroup<ZR_EVTWIZ_study_group>(this, kNavStudy)->askPartOption() != 0 ? 1 : 0);
      } else if (s == 1 || s == 2 || s == 4) {
        group->decrementStep();
      } else if (s == 3) {
        backTo(0);
      }
      break;
    case kNavMotion:
      switch (s) {
        case kNavMotionPath:
          decrementGroup();
          backTo(definition == 1 ? 4 : 2);
          break;
        case kNavSelection:
        case kNavTemplate:
        case kNavTemplate2:
        case kNavOption:
        case kNavStabilizer:
        case kNavChoose:
          group->decrementStep();
          break;
        case kNavSpindleAxis:
          leaveScenario();
          backTo(kNavSelection);
          break;
        case kNavSpindleLines:
          backTo(kNavMotionPath);
          break;
        case kNavDriver:
          if (option == 3) {
            backTo(navStep<ZR_EVTWIZ_option_step>(this, kNavMotion, kNavOption)->askUseStabBar() ? kNavStabilizer
                                                                                                 : kNavOption);
            leaveScenario();
          } else {
            backTo(navStep<ZR_EVTWIZ_driver_step>(this, kNavMotion, kNavDriver)->askDriveJointCount() == 2
                       ? kNavSpindleAxis
                       : kNavChoose);
          }
          break;
        default:
          break;
      }
      break;
    case kNavEnvelope:
      if (s == 0) {
        decrementGroup();
        backTo(lastMotionStepOf(option));
      } else if (s == 1 || s == 2) {
        group->decrementStep();
      }
      break;
    case kNavTireBody:
      if (s == 0) {
        backFromTireBody();
      } else if (s == 1) {
        if (definition == 1 || navGroup<ZR_EVTWIZ_analysis_group>(this, kNavTireBody)->askNewTireBody())
          group->decrementStep();
        else
          backFromTireBody();
      }
      break;
    case kNavClearance:
      if (s == 0) {
        decrementGroup();
        if (getCurrentGroup()->isAvailable())
          backTo(1);
        else
          backFromTireBody();
      } else if (s == 1) {
        group->decrementStep();
      }
      break;
    case kNavFinish:
      if (!welcome->askMotionEnvelope() && !welcome->askClearanceBrowser()) {
        for (int i = 0; i < 7; ++i) decrementGroup();
        backTo(0);
        break;
      }
      decrementGroup();
      if (getCurrentGroup()->isAvailable()) {
        backTo(1);
        break;
      }
      decrementGroup();
      if (getCurrentGroup()->isAvailable()) {
        backTo(1);
        break;
      }
      decrementGroup();
      if (getCurrentGroup()->isAvailable()) {
        backTo(2);
        break;
      }
      decrementGroup();
      backTo(lastMotionStepOf(option));
      break;
    default:
      break;
  }
}

void ZR_EVTWIZ_app::onQuit(bool) {
  auto* partStep = navStep<ZR_EVTWIZ_part_step>(this, kNavStudy, 0);
  auto* tireBodyStep = navStep<ZR_EVTWIZ_tirebody_step>(this, kNavTireBody, 0);
  WIZARD_step_group* group = getCurrentGroup();
  if (group && group->askIndex() == kNavMotion) {
    const int s = group->getCurrentStepInt();
    if (s == kNavSpindleAxis || s == kNavChoose || s == kNavDriver) leaveScenario();
  }
  char* name = nullptr;
  askEnvelopeName(&name);
  const std::string envelope = name ? name : "";
  SM_free(name);
  cleanupGeometry(false);
  ZR_EVTWIZ_delete_step_expressions(envelope[0] == '%' ? envelope.c_str() + 1 : envelope.c_str());
  dropFileNewObject(partStep);
  dropFileNewObject(tireBodyStep);
  // Nothing refers to the run's work files any more, and the part files it
  // saved hold again what they held before it.
  ZR_EVTWIZ_put_back_run_files();
  mtClearStatusArea();
}

void ZR_EVTWIZ_app::cleanupGeometry(bool keepRuleGeometry) {
  auto* objGroup = navGroup<ZR_EVTWIZ_obj_group>(this, kNavObject);
  const int definition = objGroup->askDefinition();
  int count = 0;
  tag_t* tags = nullptr;
  objGroup->askProfileCurves(&count, &tags);
  const std::vector<tag_t> profileCurves = takeTags(count, tags);
  const tag_t tireCsys = objGroup->askTireCSYS();
  const tag_t intPlane = definition == 1 ? NULL_TAG : navStep<ZR_EVTWIZ_csys_step>(this, kNavObject, 2)->askIntPlane();
  count = 0;
  tags = nullptr;
  askCleanTags(&count, &tags);
  const std::vector<tag_t> cleanTags = takeTags(count, tags);
  char* name = nullptr;
  askEnvelopeName(&name);
  const std::string envelope = name ? name : "";
  SM_free(name);

  // What the envelope rule already uses stays; in a cancelled create only
  // the profile curves the user picked in the work part do.
  std::vector<tag_t> kept;
  if (isEdit() || keepRuleGeometry) {
    kept = envelopeRuleObjects("Root:%s:evt_obj_group_profilecurves:", envelope, false);
    for (tag_t t : envelopeRuleObjects("Root:%s:evt_obj_group_tirecsys:", envelope, true)) kept.push_back(t);
    for (tag_t t : envelopeRuleObjects("Root:%s:evt_csys_step_intplane:", envelope, true)) kept.push_back(t);
  } else {
    auto* profileStep = navStep<ZR_EVTWIZ_profile_step>(this, kNavObject, 3);
    if (definition == 1 && profileStep->askStatus() && profileStep->askProfileOption() == 0) kept = profileCurves;
  }

  std::vector<tag_t> candidates;
  auto consider = [&](tag_t t) {
    if (t != NULL_TAG && !tagHeld(kept, t) && !tagHeld(candidates, t)) candidates.push_back(t);
  };
  for (tag_t t : cleanTags)
    if (!tagHeld(profileCurves, t) && t != tireCsys && t != intPlane) consider(t);
  for (tag_t t : profileCurves) consider(t);
  consider(tireCsys);
  consider(intPlane);

  if (!candidates.empty()) {
    int unusedCount = 0;
    tag_t* unused = nullptr;
    if (int rc = ZR_EVT_check_geometry_used_by_rules(nullptr, static_cast<int>(candidates.size()), candidates.data(),
                                                     &unusedCount, &unused))
      ERROR_raise(rc);
    deleteInTemporaryMark(takeTags(unusedCount, unused));
  }

  if (!isEdit() && !keepRuleGeometry) {
    auto* motion = navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion);
    if (motion->askMotionOption() == 0) {
      count = 0;
      tags = nullptr;
      motion->askSpindles(&count, &tags);
      std::vector<tag_t> spindles;
      for (tag_t t : takeTags(count, tags))
        if (RM_ask_alive_state(t) == 1) spindles.push_back(t);
      deleteInTemporaryMark(spindles);
    }
  }
}

namespace {

// The finish's own undo mark.
constexpr const char* kFinishMark = "CREATE RULE";

// The objects an envelope's rule made before: the curves of its previous
// build ("output_curve_list"), none when it has none.
std::vector<tag_t> previousOutputCurves(const std::string& parent) {
  int count = 0;
  tag_t* curves = nullptr;
  const int rc = ZR_RL_ask_objs_list((parent + "output_curve_list:").c_str(), &count, &curves);
  std::vector<tag_t> out = takeTags(rc == 0 ? count : 0, curves);
  if (!tessun::ruleParameterFound(rc)) return {};
  return out;
}

// Stores a work file in the rule when it exists, and notes it among the
// files the envelope keeps.
void storeWorkFile(const std::string& file, const std::string& parent, int kind, std::vector<std::string>* stored) {
  int exists = 0;
  if (int rc = CFI_ask_file_exist(file.c_str(), &exists)) ERROR_raise(rc);
  if (!exists) return;
  if (int rc = ZR_EVT_store_data_file_into_rl(file.c_str(), parent.c_str(), kind)) ERROR_raise(rc);
  stored->push_back(file);
}

// Runs a part of the finish that comes once the envelope is written (the
// clearance set-up, the listing, the deletion of the step expressions)
// inside a temporary mark: a failure is reported and undone to that mark,
// and the finish goes on with the envelope and the work files it keeps.
template <class Work>
void afterRule(int line, Work&& work) {
  const int mark = ZR_EVTWIZ_set_temporary_mark(kAppSource, line);
  try {
    work();
  } catch (const std::exception& failure) {
    tessun::reportRunFailure(failure, kAppSource, line);
    ZR_EVTWIZ_roll_back_temporary_mark(mark);
    return;
  }
  ZR_EVTWIZ_end_temporary_mark(mark, kAppSource, line);
}

// The temporary directory of the work files; empty when KZII_TMP_DIR is
// not set.
std::string temporaryDirectory() {
  const char* dir = ZR_ask_env_value("KZII_TMP_DIR");
  std::string path = dir ? dir : "";
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Advances the work part's rule object number, so that the next envelope
// gets the next default name.
void advanceObjectNumber() {
  tag_t manager = NULL_TAG;
  if (int rc = IM_ask_instance_manager(CONTEXT_ask_work_part(), &manager)) ERROR_raise(rc);
  if (int rc = KBL_increment_object_num(manager)) ERROR_raise(rc);
}

}  // namespace

void ZR_EVTWIZ_app::onFinish() {
  char* nameText = nullptr;
  askEnvelopeName(&nameText);
  const std::string name = nameText ? nameText : "";
  SM_free(nameText);
  const std::string parent = "Root:" + name + ":";
  const bool edit = askMode() == 1;
  auto* welcome = navGroup<ZR_EVTWIZ_wel_group>(this, kNavWelcome);
  const bool motionEnvelope = welcome->askMotionEnvelope();
  const bool clearanceBrowser = welcome->askClearanceBrowser();
  const bool listing = navStep<ZR_EVTWIZ_finish_step>(this, kNavFinish, 0)->askOutputListWin();
  const std::string temporary = temporaryDirectory();
  auto* motionGroup = navGroup<ZR_EVTWIZ_motion_group>(this, kNavMotion);
  const int motionOption = motionGroup->askMotionOption();
  // A five-link axle's positions are stored as its joints-displacement work
  // file, which lives in the temporary directory: without it the envelope
  // would lack its motion, so nothing is written and the user is told why.
  const bool jointsFile = motionEnvelope && (motionOption == 2 || motionOption == 3) &&
                          motionGroup->askTemplateType() == 3 && ZR_EVTWIZ_ask_motion_results()->count > 0;
  const bool write = !(jointsFile && temporary.empty());
  if (!write) {
    const char* lines[] = {"Environment variable KZII_TMP_DIR is not set: the joints displacement file of the "
                           "motion cannot be stored with the envelope."};
    mtErrorDialog("Error", lines, 1);
    setFinishResult(false);
  }

  // The work files the written envelope keeps.
  std::vector<std::string> stored;
  // What the finish writes inside its mark.
  auto writeRule = [&] {
    ZR_EVTWIZ_envelope_inputs_s inputs;
    ZR_EVTWIZ_gather_inputs(this, &inputs);
    std::vector<tag_t> oldCurves;
    if (motionEnvelope) {
      int units = 0;
      if (int rc = HK_PART_ask_units(CONTEXT_ask_work_part(), &units)) ERROR_raise(rc);
      const ZR_EVTWIZ_envelope_defaults_s defaults = ZR_EVTWIZ_read_envelope_defaults(units);
      if (inputs.motionOption != 4) {
        ZR_EVTWIZ_clean_profile_points();
        const std::string value = ZR_EVTWIZ_envelope_value(inputs, defaults);
        // An edit that started unfilled writes a new instance: no curves
        // of an earlier build.
        if (edit && ZR_RL_ask_rule_exist(parent.c_str())) oldCurves = previousOutputCurves(parent);
        if (int rc = ZR_RL_create_rule_no_update("Root:", name.c_str(), "Child", value.c_str(), nullptr))
          ERROR_raise(rc);
        if (!inputs.motionFile.empty()) storeWorkFile(inputs.motionFile, parent, 0, &stored);
        if (!edit) advanceObjectNumber();
      }
    } else if (clearanceBrowser && !ZR_RL_ask_rule_exist(parent.c_str())) {
      // The clearance browser alone: its inputs are kept by an instance of
      // the envelope's name that holds them and builds no envelope.
      if (int rc = ZR_RL_create_rule_no_update("Root:", name.c_str(), "Child",
                                               ZR_EVTWIZ_inputs_holder_value(inputs).c_str(), nullptr))
        ERROR_raise(rc);
      if (!edit) advanceObjectNumber();
    }
    // The parameters belong to the instance: without one (a motion path
    // object's envelope in a create) there is nothing to hold them.
    if (ZR_RL_ask_rule_exist(parent.c_str())) {
      ZR_EVTWIZ_write_envelope_parameters(parent, inputs, motionEnvelope, clearanceBrowser);
      // The joints-displacement file this run's motion wrote, not one an
      // earlier run left under the same folder.
      const std::string& joints = ZR_EVTWIZ_ask_joints_file();
      if (jointsFile && !joints.empty()) storeWorkFile(joints, parent, 1, &stored);
    }
    for (int pass = 0; pass < 2; ++pass)
      if (int rc = ZR_update_do_update()) ERROR_raise(rc);
    std::vector<tag_t> gone;
    for (tag_t t : oldCurves)
      if (RM_ask_alive_state(t) == 1) gone.push_back(t);
    if (!gone.empty())
      if (int rc = HK_OBJ_delete_array_of_objects(static_cast<int>(gone.size()), gone.data())) ERROR_raise(rc);
    cleanupGeometry(true);
  };

  if (write) {
    // The finish's own mark "CREATE RULE", made important. Any failure from
    // setting it to the clean-up is reported, undone to the mark when it
    // was set and shown in the "Error" dialog; the finish then goes on.
    int mark = 0;
    bool marked = false;
    try {
      if (int rc = UNDO_KZ_set_mark(1, kFinishMark, &mark))
        throw Error::Exception(rc, "Failed to set mark before create rule");
      marked = true;
      int previous = 0;
      if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previous))
        throw Error::Exception(rc, "Failed to make mark " + std::to_string(mark) + " important");
      writeRule();
      setFinishResult(true);
    } catch (const std::exception& failure) {
      // Undone: the envelope keeps no work file.
      stored.clear();
      const int code = tessun::reportRunFailure(failure, kAppSource, __LINE__);
      if (marked)
        if (int rc = UNDO_KZ_undo_to_mark_no_status(mark, kFinishMark)) ERROR_raise(rc);
      setFinishResult(false);
      char message[133];
      if (ERROR_decode(code, message) != 0) std::snprintf(message, sizeof message, "%s", failure.what());
      const char* lines[] = {message};
      mtErrorDialog("Error", lines, 1);
    }
    // The changes stay, as one undo step of the launch's mark.
    if (marked && UNDO_KZ_ask_mark_exist(mark))
      if (int rc = UNDO_KZ_delete_mark(mark, kFinishMark)) Error::Exception(rc).report(kAppSource, __LINE__);
  }

  // A view that cannot be fitted is reported; the envelope stays.
  if (int rc = ZR_UTIL_fit_view(NULL_TAG, 1.0)) Error::Exception(rc).report(kAppSource, __LINE__);
  if (clearanceBrowser) afterRule(__LINE__, [this] { ZR_EVTWIZ_setup_clearance(this); });
  if (listing) afterRule(__LINE__, [] { ZR_EVTWIZ_output_to_listing_window(); });
  afterRule(__LINE__, [&name] { ZR_EVTWIZ_delete_step_expressions(name[0] == '%' ? name.c_str() + 1 : name.c_str()); });
  // The run's work files the envelope does not keep are of no use now; the
  // part files it saved stay.
  ZR_EVTWIZ_keep_run_files(stored);
}

void ZR_EVTWIZ_delete_step_expressions(const char* name) {
  static const char* const kKeys[] = {"EVT_OBJ", "EVT_CSYS", "EVT_PROF", "EVT_WHEEL", "EVT_SEL"};
  for (const char* key : kKeys)
    if (int rc = ZR_delete_step_exp(name, key)) ERROR_raise(rc);
}

}  // namespace Corvane
