// The stone impingement wizard's entries and launch road, its tree, the
// values a create run starts from (remembered from the last create that
// reached its finish), the reading of an edited instance, the navigator's
// "Edit" action, and the module state the steps share.
#include "occupant_checks/zr_siwiz_app.h"

#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/assembly.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"

namespace {

using namespace Corvane;
using tessun::ruleParameterFound;

// The stone impingement run: its mark is part of the run (a failed mark is
// reported as the run's failure), visible in edit mode; every failed mark
// call is an internal error naming the call; only a cancelled create is
// undone; the event loop follows every create launch.
const tessun::LaunchPolicy& kSiLaunch =
    tessun::declareLaunch("zr_siwiz_ui", "Stone Impingement", [](tessun::LaunchPolicy& p) {
      p.markInRun = true;
      p.markChecks = tessun::kNamedMarkErrors;
      p.helpContext = "DSN_zr_stone_impingement";
      p.hostExceptionsOnly = true;
      p.endMarkAfterFailure = true;
    });

// The launch hooks receive this pointer's address, and the launch code fills it with the running
// wizard; the Edit jump refuses to act while it is null.
ZR_WIZ_app* siRunningApp = nullptr;
// Handed out through ZR_SIWIZ_ask_selection; the Edit jump frees its list of selected objects
// before it leaves the step.
SEL_selection_s sharedSelection;

// Seeds every create run; ZR_SIWIZ_ask_remembered_values refills it with first-run values until a
// finish has been recorded.
ZR_SIWIZ_remembered_s remembered;
// Whether the record holds what a create run's finish left; until one does,
// it holds the first-run values in the units of the part being worked on.
bool rememberedFromFinish = false;

// Where the navigator's "Edit" action of a group goes.
struct JumpTarget {
  // Filled from the group's own number, and the step index is always 0, so Edit goes to the
  // group's first step.
  int group;
  int step;
};

// Moves the running wizard to the target step and ends the current dialog's event loop with 0, so
// the wizard shows the chosen step next; it depends on each step storing its dialog with
// setCurrentDialogData.
void ZR_SIWIZ_jump_to_step(JumpTarget* target) {
  SEL_free_list(SEL_ask_selected_objects(&sharedSelection));
  if (!siRunningApp) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  siRunningApp->setCurrentStepAt(target->group, target->step);
  mtEndEventLoop(static_cast<MT_dialog_p>(siRunningApp->askCurrentDialogData()), 0);
}

// Adapts the navigator's untyped client pointer to the stored target.
void ZR_SIWIZ_edit_action_cb(void* client) { ZR_SIWIZ_jump_to_step(static_cast<JumpTarget*>(client)); }

// The faces of a stored object list, as objects of the displayed part: when
// the work part is a component of it, each face the component shows stands
// for the work part's face.
void readFaces(const std::string& path, int* count, tag_t** faces) {
  *count = 0;
  *faces = nullptr;
  // A missing parameter or a null list leaves the count at 0 and the list null; when a list is
  // returned, the caller owns it.
  if (!ruleParameterFound(ZR_RL_ask_objs_list(path.c_str(), count, faces)) || !*faces) return;
  // When the work part is the displayed part, the stored faces are used as they are.
  if (CONTEXT_ask_work_part() == CONTEXT_ask_displayed_part()) return;
  const tag_t component = CONTEXT_ask_work_occurrence();
  for (int i = 0; i < *count; ++i)
    if (tag_t shown = OCC_find_occurrence(component, (*faces)[i])) (*faces)[i] = shown;
}

// The single collector of a stored list, or none.
tag_t readCollector(const std::string& path) {
  int count = 0;
  tag_t* objects = nullptr;
  tag_t collector = NULL_TAG;
  // Only a list of exactly one object counts as a collector; empty and longer lists give NULL_TAG,
  // and the list is freed in every case.
  if (ruleParameterFound(ZR_RL_ask_objs_list(path.c_str(), &count, &objects)) && count == 1) collector = objects[0];
  SM_free(objects);
  return collector;
}

// Reads the edited instance's parameters into the groups.
void siReadInstance(ZR_SIWIZ_app* app, const char* instance) {
  const std::string rulePath = std::string("root:") + instance + ":";
  auto path = [&](const char* parameter) { return rulePath + parameter + ":"; };
  // Reports whether the parameter was found; callers set a group value only then, so a missing
  // parameter keeps the group's current value.
  auto number = [&](const char* parameter, double* value) {
    return ruleParameterFound(ZR_RL_ask_number(path(parameter).c_str(), value));
  };
  // A missing flag leaves *value untouched, which is why each loop below first reads the group's
  // option into value and then writes it back.
  auto flag = [&](const char* parameter, int* value) {
    bool on = false;
    if (ruleParameterFound(ZR_RL_ask_boolean(path(parameter).c_str(), &on))) *value = on ? 1 : 0;
  };
  auto integer = [&](const char* parameter, int* value) {
    ruleParameterFound(ZR_RL_ask_integer(path(parameter).c_str(), value));
  };

  ZR_SIWIZ_tire_group* tire = app->askTireGroup();
  // Listed in tyre-data index order; each name must match the parameter name stored in the
  // instance.
  static const char* const kTireNames[] = {"Free_Tire_Diameter", "Static_Load_Radius", "Tire_Patch_Width",
                                           "Full_Thread_Width", "Pass_Ground_Height"};
  for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) {
    double value = 0.0;
    if (number(kTireNames[i], &value)) tire->setTireData(i, value);
  }
  double point[3];
  // The coordinates and the point object are read separately, so an instance may supply either one
  // or both.
  if (ruleParameterFound(ZR_RL_ask_point(path("Axle_Cl_Point").c_str(), point))) tire->setCenterPoint(point);
  tag_t pointObject = NULL_TAG;
  if (ruleParameterFound(ZR_RL_ask_object(path("Axle_Cl_Point_ID").c_str(), &pointObject)))
    tire->setCenterPointID(pointObject);

  int count = 0;
  tag_t* faces = nullptr;
  readFaces(path("Body_Faces_used"), &count, &faces);
  // Holds the body face list until this function returns; count and faces are then reused for the
  // blocking list.
  tessun::HostArray<tag_t> bodyFaces(faces);
  app->askBdfaceGroup()->setbdFaces(count, faces);
  readFaces(path("Blocking_Faces_used"), &count, &faces);
  tessun::HostArray<tag_t> blockingFaces(faces);
  ZR_SIWIZ_bkface_group* blocking = app->askBkfaceGroup();
  blocking->setbkFaces(count, faces);
  app->askBdfaceGroup()->setbdFaceCollector(readCollector(path("BodyFaceCollector")));
  blocking->setbkFaceCollector(readCollector(path("BlockingFaceCollector")));

  int value = 0;
  double real = 0.0;
  static const char* const kBlockNames[] = {"Blocked_Region", "Blocked_Contour"};
  // Each option is read from the group, overlaid with the stored flag when one exists, and then
  // written back.
  for (int i = 0; i < 2; ++i) {
    blocking->askBlockOptions(i, &value);
    flag(kBlockNames[i], &value);
    blocking->setBlockOptions(i, value);
  }
  if (number("Contour_Angle", &real)) blocking->setContourAngle(real);

  ZR_SIWIZ_display_group* display = app->askDisplayGroup();
  static const char* const kOption1Names[] = {"Use_Min_Length", "Generate_Stone_Path", "Generate_Outer_Curves"};
  for (int i = 0; i < 3; ++i) {
    display->askOption1(i, &value);
    flag(kOption1Names[i], &value);
    display->setOption1(i, value);
  }
  if (number("Min_Length", &real)) display->setMinLen(real);
  static const char* const kOption2Names[] = {"Apply_color", "Show_Crosshatch"};
  for (int i = 0; i < 2; ++i) {
    display->askOption2(i, &value);
    flag(kOption2Names[i], &value);
    display->setOption2(i, value);
  }
  static const char* const kAngleNames[] = {"Start_Angle", "End_angle", "Angle_Increment"};
  for (int i = 0; i < 3; ++i) {
    display->askAngle(i, &value);
    integer(kAngleNames[i], &value);
    display->setAngle(i, value);
  }
  int* colors = nullptr;
  if (ruleParameterFound(ZR_RL_ask_integer_list(path("contour_angle_color").c_str(), &count, &colors)))
    display->setColor(count, colors);
  // Freed whether or not a colour list was found.
  SM_free(colors);
}

// The groups from the remembered values of a create run.
void takeRemembered(ZR_SIWIZ_app* app, const ZR_SIWIZ_remembered_s& values) {
  // Loads a create run's starting values; the centre's point object is cleared because the record
  // keeps only coordinates.
  ZR_SIWIZ_tire_group* tire = app->askTireGroup();
  for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) tire->setTireData(i, values.tireData[i]);
  tire->setCenterPoint(values.centerPoint);
  tire->setCenterPointID(NULL_TAG);
  ZR_SIWIZ_bkface_group* blocking = app->askBkfaceGroup();
  for (int i = 0; i < 2; ++i) blocking->setBlockOptions(i, values.blockOptions[i]);
  blocking->setContourAngle(values.contourAngle);
  ZR_SIWIZ_display_group* display = app->askDisplayGroup();
  for (int i = 0; i < 3; ++i) display->setOption1(i, values.option1[i]);
  display->setMinLen(values.minLength);
  display->setOption2(0, values.option2[0]);
  for (int i = 0; i < 3; ++i) display->setAngle(i, values.angles[i]);
  display->setOption2(1, values.option2[1]);
  // Always passes the record's fixed colour count, whatever count the last run had.
  display->setColor(ZR_SIWIZ_REMEMBERED_COLORS, values.colors);
}


// Build, initialise and release callbacks for the shared launcher, plus the slot that receives the
// running app.
const tessun::LaunchHooks kSiHooks = {
    [](int mode) -> ZR_WIZ_app* { return ZR_SIWIZ_build_app(mode); },
    [](ZR_WIZ_app* app, int mode, tag_t feature) { ZR_SIWIZ_init_app(static_cast<ZR_SIWIZ_app*>(app), mode, feature); },
    tessun::releaseFeatureRecord, &siRunningApp};

}  // namespace

ZR_SIWIZ_app* ZR_SIWIZ_ask_running_app() { return static_cast<ZR_SIWIZ_app*>(siRunningApp); }

SEL_selection_p ZR_SIWIZ_ask_selection() { return &sharedSelection; }

// Returns one "Edit" action for a navigator group. The jump target is allocated with
// SM_alloc_persistent and is reachable only through the action's client pointer, so it must remain
// valid for as long as the action can be invoked.
WIZ_wiznav_3mb_action_s* ZR_SIWIZ_group_edit_actions(WIZARD_step_group* group) {
  auto* target = static_cast<JumpTarget*>(SM_alloc_persistent(sizeof(JumpTarget)));
  target->group = group->askGroupNumber();
  target->step = 0;
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc(sizeof(WIZ_wiznav_3mb_action_s)));
  // Value-initialises the action so that every field not set below starts zeroed.
  actions[0] = WIZ_wiznav_3mb_action_s();
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_SIWIZ_edit_action_cb;
  actions[0].client = target;
  actions[0].byteFlag2 = 1;
  return actions;
}

// Builds the wizard tree: creates one group per table row, attaches each step to the group its row
// names, then adds the groups to the app in table order; edit == 1 changes only the title.
ZR_SIWIZ_app* ZR_SIWIZ_build_app(int edit) {
  static const tessun::TreeGroupRow groups[ZR_SIWIZ_GROUP_COUNT] = {
      {tessun::groupFactory<ZR_SIWIZ_wel_groupFactory>(), "Welcome", "stone_sc.bmp", "stone_bc.bmp"},
      {tessun::groupFactory<ZR_SIWIZ_tire_groupFactory>(), "Tire Data", "stone_tire_sc.bmp", "stone_tire_bc.bmp"},
      {tessun::groupFactory<ZR_SIWIZ_bdface_groupFactory>(), "Body Faces", "stone_body_sc.bmp", "stone_body_bc.bmp"},
      {tessun::groupFactory<ZR_SIWIZ_bkface_groupFactory>(), "Blocking Faces", "stone_blocking_sc.bmp",
       "stone_blocking_bc.bmp"},
      {tessun::groupFactory<ZR_SIWIZ_display_groupFactory>(), "Output Options", "display_output_sc.bmp",
       "display_output_bc.bmp"},
  };
  // Each row's group value indexes made[], so the group constants must match the order of the
  // group table; the display group receives two steps.
  static const tessun::TreeStepRow steps[] = {
      {ZR_SIWIZ_WELCOME_GROUP, tessun::stepFactory<ZR_SIWIZ_welcome_stepFactory>(), "WelcomeStep", "stone_sc.bmp", 1,
       "Welcome to Stone Impingement of Zarvan. "},
      {ZR_SIWIZ_TIRE_GROUP, tessun::stepFactory<ZR_SIWIZ_tire_stepFactory>(), "TireStep", "stone_sc.bmp", 0,
       "This step allows you to define tire data. "},
      {ZR_SIWIZ_BDFACE_GROUP, tessun::stepFactory<ZR_SIWIZ_bdface_stepFactory>(), "BdfaceStep", "stone_sc.bmp", 0,
       "This step allows you to select one or more body faces for the analysis."},
      {ZR_SIWIZ_BKFACE_GROUP, tessun::stepFactory<ZR_SIWIZ_bkface_stepFactory>(), "BkfaceStep", "stone_sc.bmp", 0,
       "This step allows you to choose blocking options."},
      {ZR_SIWIZ_DISPLAY_GROUP, tessun::stepFactory<ZR_SIWIZ_option1_stepFactory>(), "Option1Step", "stone_sc.bmp", 0,
       "This step allows you define output options. "},
      {ZR_SIWIZ_DISPLAY_GROUP, tessun::stepFactory<ZR_SIWIZ_option2_stepFactory>(), "Option2Step", "stone_sc.bmp", 0,
       "This step allows you to specify angle criteria for contour curves and color for interval area."},
  };
  ZR_SIWIZ_app* app = ZR_SIWIZ_appFactory::object(edit == 1 ? "Edit Stone Impingement" : "Stone Impingement",
                                                  "Stone Impingement", "stone_sc.bmp", "wizard_stone.bmp");
  WIZARD_step_group* made[ZR_SIWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_SIWIZ_GROUP_COUNT; ++i)
    made[i] = tessun::makeTreeGroup(app, groups[i]);
  for (const tessun::TreeStepRow& row : steps) {
    ZR_WIZ_design_step* step = tessun::makeTreeStep(app, row);
    // Every step starts unfinished; an edit run later marks every result true in
    // ZR_SIWIZ_init_app.
    step->setResult(false);
    made[row.group]->addStep(step);
  }
  for (int i = 0; i < ZR_SIWIZ_GROUP_COUNT; ++i) app->addGroup(made[i]);
  return app;
}

// Field order: five tyre values, the axle point, two block options, the contour angle, three
// output options, the minimum length, two more options, the angles (start, end, increment) and ten
// colours. With the angles 10, 30 and 5, contours fall at 10, 15, 20, 25 and 30.
void ZR_SIWIZ_init_remembered_values(ZR_SIWIZ_remembered_s* values) {
  // The built-in lengths are millimetres; an inch part starts from the same
  // tyre and axle point in inches.
  static const ZR_SIWIZ_remembered_s kFirstRun = {{686.0, 318.0, 169.4, 1588.0, 158.6},
                                                  {1787.0, 794.0, 481.9},
                                                  {0, 0},
                                                  15.0,
                                                  {0, 0, 0},
                                                  0.0,
                                                  {0, 0},
                                                  {10, 30, 5},
                                                  {161, 9, 11, 6, 48, 2, 14, 98, 134, 1}};
  *values = kFirstRun;
  // Only lengths are converted; for example, a 686 mm diameter becomes about 27.01 in an inch
  // part. The contour angle and the angles are left unchanged.
  for (double& length : values->tireData) length = tessun::fromMillimetres(length);
  for (double& coordinate : values->centerPoint) coordinate = tessun::fromMillimetres(coordinate);
  values->minLength = tessun::fromMillimetres(values->minLength);
}

ZR_SIWIZ_remembered_s* ZR_SIWIZ_ask_remembered_values() {
  // Filled again for each run until a finish is remembered, so a create in
  // an inch part after one in a millimetre part gets the first-run values in
  // inches.
  if (!rememberedFromFinish) ZR_SIWIZ_init_remembered_values(&remembered);
  return &remembered;
}

// Copies the groups' current values into the record; when the record is the module's own, it is
// marked as coming from a finish, so later create runs stop using the first-run values.
void ZR_SIWIZ_remember_values(ZR_SIWIZ_app* app, ZR_SIWIZ_remembered_s* values) {
  if (values == &remembered) rememberedFromFinish = true;
  ZR_SIWIZ_tire_group* tire = app->askTireGroup();
  for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) tire->askTireData(i, &values->tireData[i]);
  tire->askCenterPoint(values->centerPoint);
  ZR_SIWIZ_bkface_group* blocking = app->askBkfaceGroup();
  for (int i = 0; i < 2; ++i) blocking->askBlockOptions(i, &values->blockOptions[i]);
  blocking->askContourAngle(&values->contourAngle);
  ZR_SIWIZ_display_group* display = app->askDisplayGroup();
  for (int i = 0; i < 3; ++i) display->askOption1(i, &values->option1[i]);
  display->askMinLen(&values->minLength);
  for (int i = 0; i < 3; ++i) display->askAngle(i, &values->angles[i]);
  for (int i = 0; i < 2; ++i) display->askOption2(i, &values->option2[i]);
  // A run may hold up to 89 colours; the record keeps the first ten, and
  // those it had beyond a shorter run's.
  int count = 0;
  int* colors = nullptr;
  display->askColor(&count, &colors);
  // Frees the colour list returned by the display group when this function returns.
  tessun::HostArray<int> held(colors);
  for (int i = 0; i < count && i < ZR_SIWIZ_REMEMBERED_COLORS; ++i) values->colors[i] = colors[i];
}

// Clears the record's finish mark so the next create starts from first-run values again, and
// resets the option and face state shared with other files.
void ZR_SIWIZ_reset_process_state() {
  rememberedFromFinish = false;
  ZR_SIWIZ_reset_option2_values();
  ZR_SIWIZ_reset_face_state();
}

namespace {
// Built at static initialisation, it hands the reset function to the library-state machinery.
const tessun::LibraryStateReset processStateReset(ZR_SIWIZ_reset_process_state);
}  // namespace

// Mode 0 is a create run that seeds the groups from the record and a new default coordinate
// system; any other mode is an edit that reads the feature's rule instance.
void ZR_SIWIZ_init_app(ZR_SIWIZ_app* app, int mode, tag_t feature) {
  // A feature record is made only for mode 1 with a feature; every other case gets none.
  app->setFrec(mode == 1 && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  if (mode == 0) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    takeRemembered(app, *ZR_SIWIZ_ask_remembered_values());
    double origin[3], matrix[9];
    int type = 0;
    if (int rc = ZR_create_csys_by_default(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    // A create run starts with no face collectors.
    app->askBdfaceGroup()->setbdFaceCollector(NULL_TAG);
    app->askBkfaceGroup()->setbkFaceCollector(NULL_TAG);
    return;
  }
  // Without a link or an instance, the groups are not read, yet the run below is still treated as
  // a complete edit.
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (feature != NULL_TAG) {
    if (int rc = KLINK_ask_klink_of_object(feature, &klink)) ERROR_raise(rc);
    if (klink != NULL_TAG)
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  if (klink != NULL_TAG && instance != NULL_TAG) {
    double origin[3], matrix[9];
    int type = 0;
    // An edit reads the work part's existing coordinate system, whereas a create makes a default
    // one.
    if (int rc = ZR_get_csys(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
    app->setVehicleCsys(origin, matrix);
    char* path = nullptr;
    // The instance path gives the rule name, which both addresses the parameters and is kept on
    // the app; both strings are released when this block ends.
    if (int rc = KBL_ask_instance_name(instance, &path)) ERROR_raise(rc);
    tessun::HostString heldPath(path);
    char* name = nullptr;
    if (int rc = ZR_ask_rule_string(path, &name)) ERROR_raise(rc);
    tessun::HostString heldName(name);
    app->setRuleName(name);
    siReadInstance(app, name);
  }
  // Every step is marked done and passing, so the user can go straight to finish.
  app->setEdit(true);
  app->initAllStepStatus(true);
  app->initAllStepResult(true);
  app->checkReadyforFinish(true);
}

// Every entry goes through the shared launcher with this wizard's policy and hooks.
int ZR_SIWIZ_launch(int mode, tag_t feature) { return tessun::launchWizard(kSiLaunch, kSiHooks, mode, feature); }

void ZR_SIWIZ_ui_main() { tessun::runCreateEntry(kSiLaunch, kSiHooks); }

// Edit entry for an existing object; status is passed on to the shared launcher unchanged.
int ZR_SIWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kSiLaunch, kSiHooks, object, status);
}
