// The reflection data wizard's entries and launch, its tree, the setting
// up of a run from the customer defaults (and in edit mode from the edited
// instance), and the module state the steps share.
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "host/eyedata.h"
#include "mirrors/zr_rdwiz_app.h"
#include "mirrors/zr_rdwiz_defaults.h"

namespace {

using namespace Corvane;

// The run: a mark visible in edit mode; a mark that cannot be set is
// reported as an internal error with its code and the run goes on without
// it. A cancelled run, create or edit, undoes nothing: its mark is only
// deleted, and what the steps made (an eye point, a collector) stays in
// the part. An edit deletes its mark however it ends, a finished create
// keeps it as the user's undo point, and every create launch ends in the
// host's event loop.
const tessun::LaunchPolicy& kRdLaunch =
    tessun::declareLaunch("zr_rdwiz_ui", "Reflect Data", [](tessun::LaunchPolicy& p) {
      p.markInRun = true;
      p.markChecks.set = tessun::reported(tessun::kSetMarkError);
      p.markChecks.remove = tessun::kDeleteMarkError;
      p.helpContext = "DSN_zr_reflect_data";
      p.endMarkAfterFailure = true;
    });

ZR_WIZ_app* rdRunningApp = nullptr;
SEL_selection_s rdSharedSelection;

void resetSelection() { rdSharedSelection = SEL_selection_s(); }
const tessun::LibraryStateReset kReset(resetSelection);

const tessun::LaunchHooks kRdHooks = {
    [](int mode) -> ZR_WIZ_app* { return ZR_RDWIZ_build_wizard(mode); },
    [](ZR_WIZ_app* app, int mode, tag_t feature) {
      ZR_RDWIZ_init_wizard(static_cast<ZR_RDWIZ_app*>(app), mode, feature);
    },
    tessun::releaseFeatureRecord, &rdRunningApp};

const tessun::TreeGroupRow kTreeGroups[ZR_RDWIZ_GROUP_COUNT] = {
    {tessun::groupFactory<ZR_RDWIZ_wel_groupFactory>(), "Welcome", "reflectdata_sc.bmp", "reflectdata_bc.bmp"},
    {tessun::groupFactory<ZR_RDWIZ_eye_groupFactory>(), "Eye Point", "reflectdata_eye_sc.bmp",
     "reflectdata_eye_bc.bmp"},
    {tessun::groupFactory<ZR_RDWIZ_face_groupFactory>(), "Target Face", "reflectdata_target_sc.bmp",
     "reflectdata_target_bc.bmp"},
    {tessun::groupFactory<ZR_RDWIZ_data_groupFactory>(), "Data to Reflect", "reflectdata_data_sc.bmp",
     "reflectdata_data_bc.bmp"},
    {tessun::groupFactory<ZR_RDWIZ_display_groupFactory>(), "Output & Display", "display_output_sc.bmp",
     "display_output_bc.bmp"},
};

// One step in each group, with its group's small bitmap; the welcome step
// starts the wizard (the four values are the host's).
const tessun::TreeStepRow kTreeSteps[ZR_RDWIZ_GROUP_COUNT] = {
    {0, tessun::stepFactory<ZR_RDWIZ_welcome_stepFactory>(), "Welcome", "reflectdata_sc.bmp", 1,
     "Welcome to Reflection Data of Zarvan."},
    {1, tessun::stepFactory<ZR_RDWIZ_eye_stepFactory>(), "Eye Point", "reflectdata_eye_sc.bmp", 0,
     "This step allows you to define the eye point."},
    {2, tessun::stepFactory<ZR_RDWIZ_face_stepFactory>(), "Target Face", "reflectdata_target_sc.bmp", 0,
     "This step allows you to select one or more target faces or planes."},
    {3, tessun::stepFactory<ZR_RDWIZ_data_stepFactory>(), "Input Data", "reflectdata_data_sc.bmp", 0,
     "This step allows you to select the data to be reflected."},
    {4, tessun::stepFactory<ZR_RDWIZ_display_stepFactory>(), "Output & Disaply", "display_output_sc.bmp", 0,
     "This step allows you to define the display and output options."},
};

}  // namespace

ZR_RDWIZ_app* ZR_RDWIZ_ask_running_app() { return static_cast<ZR_RDWIZ_app*>(rdRunningApp); }

SEL_selection_p ZR_RDWIZ_ask_selection() { return &rdSharedSelection; }

ZR_RDWIZ_app* ZR_RDWIZ_build_wizard(int mode) {
  ZR_RDWIZ_app* app = ZR_RDWIZ_appFactory::object(mode == 1 ? "Edit Reflection Data" : "Reflection Data",
                                                  "Reflection Data", "reflectdata_sc", "wizard_reflectdata");
  WIZARD_step_group* groups[ZR_RDWIZ_GROUP_COUNT];
  ZR_WIZ_design_step* steps[ZR_RDWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_RDWIZ_GROUP_COUNT; ++i)
    groups[i] = tessun::makeTreeGroup(app, kTreeGroups[i]);
  for (int i = 0; i < ZR_RDWIZ_GROUP_COUNT; ++i) steps[i] = tessun::makeTreeStep(app, kTreeSteps[i]);
  for (int i = 0; i < ZR_RDWIZ_GROUP_COUNT; ++i) groups[kTreeSteps[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_RDWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

void ZR_RDWIZ_init_wizard(ZR_RDWIZ_app* app, int mode, tag_t feature) {
  ZR_RDWIZ_read_default_values(ZR_RDWIZ_ask_default_values());
  const bool edit = mode == 1;
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  if (!edit) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    app->askFaceGroup()->setFaceCollector(NULL_TAG);
    app->askDataGroup()->setDataCollector(NULL_TAG);
    return;
  }
  app->setEdit(true);
  app->initAllStepStatus(true);
  app->initAllStepResult(true);
  ZR_RDWIZ_load_instance(app, feature);
  app->checkReadyforFinish(true);
}

int ZR_RDWIZ_launch(int mode, tag_t feature) { return tessun::launchWizard(kRdLaunch, kRdHooks, mode, feature); }

void ZR_RDWIZ_ui_main() { tessun::runCreateEntry(kRdLaunch, kRdHooks); }

int ZR_RDWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kRdLaunch, kRdHooks, object, status);
}
