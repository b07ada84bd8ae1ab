// The engine roll envelope wizard's entries and launch, the assembly of its
// tree, the navigator's "Edit" jump, the deletion of an envelope's point
// lists and the module state the steps share.
#include "engine_roll/zr_evewiz_ui.h"

#include <cstdio>
#include <string>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/ui.h"

using namespace Corvane;

ZR_EVEWIZ_app* ZR_EVEWIZ_current_app = nullptr;

namespace {

constexpr const char* kEveUiSource = "zr_evewiz_ui";

// The run: the mark "Engine Envelope", visible in an edit and important; a
// mark that cannot be set, undone to or deleted at the end is reported
// with the call's code and the launch goes on. The rule engine is left to
// the study part group, which starts it on the part it chooses; the
// envelope's help context is pushed for the run, the default selection
// scope is not. A cancelled run is undone to the mark: beyond what the
// wizard's quit removes (the instance and its point lists), a create
// leaves no clearance dataset, zone expression or master component behind.
// A finished create keeps the mark as the user's undo point, and the mark
// is resolved so after a failure too (which the failure's undo has deleted
// unless its code keeps the work). Every create launch ends in the host's
// event loop. The edit entry's status keeps the -2 it is given; the result
// is its return value.
const tessun::LaunchPolicy& kEveLaunch =
    tessun::declareLaunch(kEveUiSource, "Engine Envelope", [](tessun::LaunchPolicy& p) {
      p.markImportant = true;
      p.markInRun = true;
      p.markChecks.set = tessun::reported(tessun::kSetMarkError);
      p.markChecks.undo = tessun::reported(tessun::kUndoMarkError);
      p.markChecks.remove = tessun::reported(tessun::kDeleteMarkError);
      p.helpContext = "DSN_zr_engine_motion_envelope";
      p.selectionScope = false;
      p.endMarkAfterFailure = true;
      p.initRuleEngine = false;
      p.editStatusHoldsResult = false;
    });

SEL_selection_s eveSharedSelection;

void resetEveState() {
  eveSharedSelection = SEL_selection_s();
  ZR_EVEWIZ_current_app = nullptr;
  ZR_EVEWIZ_finish_ok = true;
}
const tessun::LibraryStateReset kEveReset(resetEveState);

const tessun::BasicLaunchHooks<ZR_EVEWIZ_app> kEveHooks = {
    [](int) { return ZR_EVEWIZ_build_wizard(); },
    [](ZR_EVEWIZ_app* app, int mode, tag_t instance) { app->ZR_EVEWIZ_init_wizard(mode, instance); }, nullptr,
    &ZR_EVEWIZ_current_app};

const tessun::TreeGroupRow kEveGroups[ZR_EVEWIZ_GROUP_COUNT] = {
    {tessun::groupFactory<ZR_EVEWIZ_wel_groupFactory>(), "Welcome", "engine_roll_sc", "engine_roll_bc"},
    {tessun::groupFactory<ZR_EVEWIZ_cs_groupFactory>(), "Construct study", "construct_study_sc.bmp",
     "engine_construct_bc.bmp"},
    {tessun::groupFactory<ZR_EVEWIZ_motion_groupFactory>(), "Motion Path", "motion_path_sc.bmp",
     "engine_motion_bc.bmp"},
    {tessun::groupFactory<ZR_EVEWIZ_envelope_groupFactory>(), "Envelope Options", "motion_envelope_sc.bmp",
     "engine_envelope_bc.bmp"},
    {tessun::groupFactory<ZR_EVEWIZ_analysis_groupFactory>(), "Envelope Analysis", "calculator_sc.bmp",
     "engine_analyze_bc.bmp"},
    {tessun::groupFactory<ZR_EVEWIZ_clearance_groupFactory>(), "Clearance Browser", "assy_clearance_sc.bmp",
     "engine_clearance_bc.bmp"},
    {tessun::groupFactory<ZR_EVEWIZ_report_groupFactory>(), "Report", "report", "sw_step_report.bmp"},
};

template <typename F>
tessun::StepFactoryOf<ZR_EVEWIZ_design_step> eveStep() {
  return tessun::stepFactory<F, ZR_EVEWIZ_design_step>();
}

// Every step with the wizard's bitmap and an empty second intro line.
constexpr const char* kEveBitmap = "engine_roll_sc.bmp";
const tessun::TreeStepRowOf<ZR_EVEWIZ_design_step> kEveSteps[] = {
    {0, eveStep<ZR_EVEWIZ_welcome_stepFactory>(), "Welcome Step", kEveBitmap, 0,
     "Welcome to the Engine Roll Wizard of Zarvan."},
    {0, eveStep<ZR_EVEWIZ_comments_stepFactory>(), "comments Step", kEveBitmap, 0, "Add comments of Engine Roll"},
    {1, eveStep<ZR_EVEWIZ_studyfile_stepFactory>(), "studyfile Step", kEveBitmap, 0, "Select study file"},
    {1, eveStep<ZR_EVEWIZ_partname_stepFactory>(), "partname Step", kEveBitmap, 0, "input master part name"},
    {1, eveStep<ZR_EVEWIZ_component_stepFactory>(), "component Step", kEveBitmap, 0,
     "Select engine assembly component"},
    {2, eveStep<ZR_EVEWIZ_orientation_stepFactory>(), "Engine Orientation Step", kEveBitmap, 0,
     "Select methods to indicate orientation of engine"},
    {2, eveStep<ZR_EVEWIZ_roll_file_stepFactory>(), "Select Roll File", kEveBitmap, 0, "Select roll file"},
    {2, eveStep<ZR_EVEWIZ_model_stepFactory>(), "Select Master Model", kEveBitmap, 0, "Select master model"},
    {3, eveStep<ZR_EVEWIZ_offset_stepFactory>(), "offset Step", kEveBitmap, 0, "Change load cases"},
    {4, eveStep<ZR_EVEWIZ_face_stepFactory>(), "Select faces", kEveBitmap, 0, "Select faces"},
    {5, eveStep<ZR_EVEWIZ_clranalysis_stepFactory>(), "Clearance Analysis", kEveBitmap, 0, "Select components"},
    {5, eveStep<ZR_EVEWIZ_zone_stepFactory>(), "Set Zone", kEveBitmap, 0, "Set zone value"},
    {6, eveStep<ZR_EVEWIZ_report_stepFactory>(), "Report Step", kEveBitmap, 0, "Select report style"},
    {6, eveStep<ZR_EVEWIZ_finish_stepFactory>(), "Finish Step", kEveBitmap, 0, "Finish"},
};
constexpr int kEveStepCount = static_cast<int>(sizeof kEveSteps / sizeof kEveSteps[0]);

// The study file step keeps its stored status; every other step starts
// not done.
constexpr int kStudyFileStep = 2;

// The rule path of the instance an object's link stands for; "" when the
// object has no link or the link no instance. A failed query raises.
std::string instancePathOf(tag_t object) {
  tag_t link = NULL_TAG, instance = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &link)) ERROR_raise(rc);
  if (link == NULL_TAG) return "";
  if (int rc = KLINK_ask_instance_of_klink(link, &instance)) ERROR_raise(rc);
  if (instance == NULL_TAG) return "";
  char* name = nullptr;
  if (int rc = KBL_ask_instance_name(instance, &name)) ERROR_raise(rc);
  if (!name) return "";
  std::string path = std::string("root:") + name + ":";
  SM_free(name);
  return path;
}

}  // namespace

// ---- assembly ------------------------------------------------------------------------

ZR_EVEWIZ_app* ZR_EVEWIZ_build_wizard() {
  ZR_EVEWIZ_app* app =
      ZR_EVEWIZ_appFactory::object("Engine Roll", "Engine Roll", "engine_roll_sc.bmp", "wizard_engine_roll.bmp");
  WIZARD_step_group* groups[ZR_EVEWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_EVEWIZ_GROUP_COUNT; ++i) {
    groups[i] = tessun::makeTreeGroup(app, kEveGroups[i]);
    if (i == ZR_EVEWIZ_STUDY_GROUP) static_cast<ZR_EVEWIZ_cs_group*>(groups[i])->setComponentsChange(false);
  }
  ZR_EVEWIZ_design_step* steps[kEveStepCount];
  for (int i = 0; i < kEveStepCount; ++i) {
    steps[i] = tessun::makeTreeStep(app, kEveSteps[i]);
    if (i != kStudyFileStep) steps[i]->setStatus(false);
  }
  for (int i = 0; i < kEveStepCount; ++i) groups[kEveSteps[i].group]->addStep(steps[i]);
  for (WIZARD_step_group* group : groups) app->addGroup(group);
  app->setEnvelopeDone(false);
  return app;
}

void ZR_EVEWIZ_app::ZR_EVEWIZ_init_wizard(int mode, tag_t instance) {
  static_cast<ZR_EVEWIZ_cs_group*>(groupAt(ZR_EVEWIZ_STUDY_GROUP))->SetFileNewUi(nullptr);
  if (mode != 1) {
    setEdit(false);
    setUpdate(true);
    return;
  }
  setEdit(true);
  setUpdate(false);
  const std::string path = instancePathOf(instance);
  if (path.empty()) return;
  char* name = nullptr;
  if (int rc = ZR_ask_rule_string(path.c_str(), &name)) throw Error::Exception(rc);
  setRuleName(name ? name : "");
  setEditName(name ? name : "");
  SM_free(name);
  restoreFromInstance(path);
}

// ---- the navigator's jump --------------------------------------------------------------

void ZR_EVEWIZ_edit_at_step(const ZR_EVEWIZ_nav_target* target) {
  const int group = target->group;
  int step = target->step;
  SEL_free_list(&eveSharedSelection.selected);
  ZR_EVEWIZ_app* running = ZR_EVEWIZ_current_app;
  ZR_EVEWIZ_app* app = running ? running : ZR_EVEWIZ_build_wizard();
  const int portions = static_cast<ZR_EVEWIZ_wel_group*>(app->groupAt(ZR_EVEWIZ_WELCOME_GROUP))->askDefinition();
  if ((portions == ZR_EVEWIZ_PORTIONS_NONE || portions == ZR_EVEWIZ_PORTIONS_ENVELOPE) &&
      group == ZR_EVEWIZ_REPORT_GROUP)
    ++step;
  app->setCurrentStepAt(group, step);
  if (running) {
    mtEndEventLoop(static_cast<MT_dialog_p>(app->askCurrentDialogData()), 0);
    return;
  }
  ZR_EVEWIZ_current_app = app;
  app->doWizard();
  bool edit = false;
  app->isEdit(&edit);
  OM_delete_object(app);
  ZR_EVEWIZ_current_app = nullptr;
  if (!edit) UI_APP_event_loop();
}

void ZR_EVEWIZ_edit_action_cb(void* client) {
  ZR_EVEWIZ_edit_at_step(static_cast<const ZR_EVEWIZ_nav_target*>(client));
}

KZUI_selection_s* ZR_EVEWIZ_ask_selection() { return &eveSharedSelection; }

// ---- launch and entries ------------------------------------------------------------------

int ZR_EVEWIZ_launch(int mode, tag_t instance) {
  return tessun::launchWizard(kEveLaunch, kEveHooks, mode, instance);
}

void ZR_EVEWIZ_delete_root_rule(const std::string& name) {
  if (!ZR_RL_ask_rule_exist("root:", name.c_str())) return;
  if (int rc = HK_RL_delete_instance_rule("root:", name.c_str())) throw Error::Exception(rc);
}

void ZR_EVEWIZ_delete_point_lists_at(const std::string& path) {
  if (!ZR_RL_ask_rule_exist(path.c_str(), "points_list_attri_name")) return;
  char* list = nullptr;
  if (int rc = ZR_RL_ask_string((path + "points_list_attri_name:").c_str(), &list)) throw Error::Exception(rc);
  const std::string name = list ? list : "";
  SM_free(list);
  const std::string countRule = name + "_count";
  int count = 0;
  if (int rc = ZR_RL_ask_integer(("Root:" + countRule + ":").c_str(), &count)) throw Error::Exception(rc);
  for (int i = 0; i < count; ++i) ZR_EVEWIZ_delete_root_rule(i == 0 ? name : name + "_" + std::to_string(i));
  ZR_EVEWIZ_delete_root_rule(countRule);
}

int ZR_EVEWIZ_delete_points_lists(tag_t instance) {
  const std::string path = instancePathOf(instance);
  if (!path.empty()) ZR_EVEWIZ_delete_point_lists_at(path);
  return 0;
}

void ZR_EVEWIZ_create_ui() { tessun::runCreateEntry(kEveLaunch, kEveHooks); }

int ZR_EVEWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kEveLaunch, kEveHooks, object, status);
}

int ZR_EVEWIZ_on_delete(tag_t object, void*, int status[3]) {
  status[0] = 7;
  status[2] = MT_FINISH;
  // The host calls this entry by name: nothing may leave it. A failure is
  // reported and what the deletion began is undone to its own mark, so the
  // point lists stay whole; the answer is 0 in every case.
  try {
    tessun::InnerMark mark("Delete Points Lists", false, tessun::MarkSetFailure::kReport, kEveUiSource, __LINE__);
    // Its answer is 0 whatever it found; a failure raises.
    mark.write(kEveUiSource, __LINE__, [object] { (void)ZR_EVEWIZ_delete_points_lists(object); });
  } catch (const tessun::ReportedFailure&) {
  } catch (const std::exception& failure) {
    tessun::reportRunFailure(failure, kEveUiSource, __LINE__);
  }
  status[2] = 0;
  return 0;
}
