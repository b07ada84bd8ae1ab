// The tire envelope wizard's launch through the foundation's wizard
// transaction (its row: the "Tire_Envelope" mark, its help context, no
// selection scope, failed mark calls reported while the run goes on), the
// checks that come before it, the entries, and the run's small services.
#include "tire_envelope/zr_evtwiz_ui.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "tire_envelope/zr_evtwiz_build.h"
#include "tire_envelope/zr_evtwiz_envelope_rule.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_motion.h"

namespace {

constexpr const char* kEvtSource = "zr_evtwiz_ui";
constexpr const char* kEvtMark = "Tire_Envelope";

// The launch's row: a failed set or delete of the mark is an internal error
// reported while the launch goes on; a failed undo of a cancelled create is
// an internal error, reported inside the launch after the run's work is
// undone once more (a new study part must not stay), and the event loop
// runs all the same; no selection scope; a failure is undone to the mark
// unless its code asks to keep the work, and an edit deletes the mark after
// it too; the wizard's result stays when it had returned. A cancelled run,
// create or edit, is undone to the mark, so that it leaves the part (and,
// with the quit handler putting back the files the run saved, the tire
// body part) as it was whatever the steps made.
const tessun::LaunchPolicy& evtLaunch() {
  static const tessun::LaunchPolicy& row = tessun::declareLaunch(kEvtSource, kEvtMark, [](tessun::LaunchPolicy& p) {
    p.markChecks = {tessun::reported(tessun::kSetMarkError), tessun::kUndoMarkError,
                    tessun::reported(tessun::kDeleteMarkError)};
    p.helpContext = "DSN_zr_tire_motion_envelope";
    p.selectionScope = false;
    p.endMarkAfterFailure = true;
    p.keepReturnedResult = true;
    p.markEndReported = true;
  });
  return row;
}
// Declared at load, with every other tool's row.
const tessun::LaunchPolicy& evtLaunchAtLoad = evtLaunch();

// The instance name of a rule instance object, without "root:" and colons.
std::string evtInstanceName(tag_t instance) {
  char* chain = nullptr;
  if (int rc = KBL_ask_instance_namechain(instance, &chain)) ERROR_raise(rc);
  char* name = nullptr;
  const int rc = ZR_ask_rule_string(chain, &name);
  SM_free(chain);
  if (rc) ERROR_raise(rc);
  std::string text = name ? name : "";
  SM_free(name);
  return text;
}

// The run's application: a new wizard with the module state reset first.
Corvane::ZR_WIZ_app* evtBuild(int) {
  ZR_EVTWIZ_reset_module_state();
  return ZR_EVTWIZ_build_wizard();
}

// The default name of a new envelope: "%Tire_Envelope" and the work part's
// last rule object number.
std::string evtDefaultName() {
  int number = 0;
  if (int rc = KBL_ask_last_object_number(CONTEXT_ask_work_part(), &number)) ERROR_raise(rc);
  char name[133];
  std::snprintf(name, sizeof name, "%s_%d", "%Tire_Envelope", number);
  return name;
}

// Fills the application for the mode: the vehicle coordinate system (the
// part's in an edit, a default one in a create), the envelope's name and
// the mode. An edit of an object that is no rule instance runs unfilled,
// as a create would, under a new envelope's name.
void evtInit(Corvane::ZR_WIZ_app* base, int mode, tag_t object) {
  auto* app = static_cast<Corvane::ZR_EVTWIZ_app*>(base);
  int type = 0;
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (mode == 1) {
    if (int rc = ZR_get_csys(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    app->setVehicleCsysType(type);
    // The edited envelope: the wizard edits it under its own name, with
    // every input its rule holds.
    app->setEdit(true);
    const std::string name = object != NULL_TAG ? evtInstanceName(object) : std::string();
    app->setEnvelopeName(name.empty() ? evtDefaultName().c_str() : name.c_str());
    ZR_EVTWIZ_read_envelope_rule(app, 1, object);
  } else {
    app->setEnvelopeName(evtDefaultName().c_str());
    if (int rc = ZR_create_csys_by_default(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    app->setVehicleCsysType(type);
  }
  app->setMode(mode);
}

// What the run leaves to release: the files of a run a failure ended (its
// work files go, the part files it saved hold again what they held; a
// finished or cancelled run has settled its own already) and the motion
// results' positions, their count with them, so that the next run starts
// without positions.
void evtRelease(Corvane::ZR_WIZ_app*) {
  ZR_EVTWIZ_put_back_run_files();
  ZR_EVTWIZ_clear_positions(ZR_EVTWIZ_ask_motion_results());
}

const tessun::LaunchHooks kEvtHooks = {evtBuild, evtInit, evtRelease, &ZR_EVTWIZ_current_app};

// The launch without KZ_VPACK_DIR: the rule engine, the mark (left in
// place) and the module state as a run starts them, and the status area's
// word; no wizard and no event loop.
int evtLaunchWithoutVpackDir(int mode) {
  KBL_init_part(CONTEXT_ask_work_part());
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(mode == 0 ? 0 : 1, kEvtMark, &mark)) {
    try {
      ERROR_internal(kEvtSource, __LINE__, "Error from UNDO_KZ_set_mark: %d.", rc);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(kEvtSource, __LINE__);
    }
  }
  ZR_EVTWIZ_reset_module_state();
  char text[133];
  std::snprintf(text, sizeof text, "Environment variable %s is not set.", "KZ_VPACK_DIR");
  mtStatusArea(text);
  return ZR_EVTWIZ_NO_VPACK_DIR;
}

// A warning titled "Tire Envelope".
void evtWarning(const char* const* lines, int count) { mtWarningDialog("Tire Envelope", lines, count); }

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void ZR_EVTWIZ_create_ui() { ZR_EVTWIZ_launch(0, NULL_TAG); }

int ZR_EVTWIZ_edit_ui(tag_t object, void*, int status[3]) {
  status[0] = 7;
  // The edit leaves -2 here whatever the run's result, which it returns.
  status[2] = -2;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  int rc = KLINK_ask_klink_of_object(object, &klink);
  if (rc == 0 && klink) rc = KLINK_ask_instance_of_klink(klink, &instance);
  if (rc) {
    // The rule engine could not be asked: reported, and nothing runs.
    tessun::reportRunFailure(Corvane::Error::Exception(rc), kEvtSource, __LINE__);
    return 0;
  }
  // An object without a rule link or instance gets an unfilled edit run.
  return ZR_EVTWIZ_launch(1, instance);
}

int ZR_EVTWIZ_launch(int mode, tag_t object) {
  const bool vpackDir = ENV_translate_variable("KZ_VPACK_DIR") != nullptr;
  try {
    if (ZR_EVTWIZ_is_tire_body_instance(mode, object)) return ZR_EVTWIZ_TIRE_BODY_EDIT;
  } catch (const Corvane::Error::Exception& failure) {
    // Nothing has begun: the failure is reported and the wizard not shown.
    failure.report(kEvtSource, __LINE__);
    return 0;
  }
  if (!vpackDir) return evtLaunchWithoutVpackDir(mode);
  return tessun::launchWizard(evtLaunch(), kEvtHooks, mode, object);
}

int ZR_EVTWIZ_is_tire_body_instance(int mode, tag_t object) {
  if (mode == 0) return 0;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
  if (!klink) return 0;
  if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  if (!instance) return 0;
  std::string name = evtInstanceName(instance);
  if (!name.empty() && name[0] == '%') name.erase(0, 1);
  return name == "evt_tirebody" ? 1 : 0;
}

int ZR_EVTWIZ_remove_tire_body(int skip) {
  if (skip != 0) return 0;
  static const char* const kDeleted = "The tire body component is deleted from the assembly part.";
  const tag_t part = CONTEXT_ask_work_part();
  int count = 0;
  if (int rc = CLEAR_count_datasets(part, &count)) ERROR_raise(rc);
  if (count == 0) {
    evtWarning(&kDeleted, 1);
    return 0;
  }
  tag_t* datasets = nullptr;
  if (int rc = CLEAR_ask_dataset_array(part, &datasets)) ERROR_raise(rc);
  const std::string bodyName = upper("tire_body"), envelopeName = upper("tire_envelope");
  bool deleted = false;
  tag_t envelope = NULL_TAG;
  try {
    for (int i = 0; i < count; ++i) {
      char* name = nullptr;
      int length = 0;
      if (int rc = CLEAR_ask_dataset_name(datasets[i], &name, &length)) ERROR_raise(rc);
      const std::string text = name ? name : "";
      SM_free(name);
      if (text == bodyName) {
        if (int rc = CLEAR_delete_dataset(datasets[i])) ERROR_raise(rc);
        deleted = true;
      } else if (text == envelopeName) {
        envelope = datasets[i];
      }
    }
  } catch (...) {
    SM_free(datasets);
    throw;
  }
  SM_free(datasets);
  if (!deleted) {
    evtWarning(&kDeleted, 1);
    return 0;
  }
  int status = 0;
  char copyName[133];
  std::snprintf(copyName, sizeof copyName, "%s_%d", "ROLL_MOVING_COMP_COPY", 0);
  for (tag_t inst = HK_ASSEM_cycle_inst_of_part(part, NULL_TAG); inst != NULL_TAG;
       inst = HK_ASSEM_cycle_inst_of_part(part, inst)) {
    HK_ASSEM_component_data_s data;
    status = HK_ASSEM_ask_component_data(inst, &data);
    if (status) ERROR_raise(status);
    if (std::strcmp(data.instance_name, copyName) == 0) {
      if (int rc = HK_ASSEM_remove_instance(inst)) ERROR_raise(rc);
      break;
    }
  }
  if (int rc = CLNAV_close()) ERROR_raise(rc);
  if (int rc = ZR_update_do_update()) ERROR_raise(rc);
  if (count > 1 && envelope != NULL_TAG) {
    if (int rc = CLNAV_open(envelope, 1)) ERROR_raise(rc);
    if (int rc = CLNAV_analyze_dataset(CLNAV_ask_current_navigator(), envelope)) ERROR_raise(rc);
  }
  const char* lines[] = {kDeleted, "The 'TIRE_BODY' dataset for the clearance browser is\nremoved by the wizard."};
  evtWarning(lines, 2);
  return status;
}

int ZR_EVTWIZ_ask_template_set() { return 3; }
